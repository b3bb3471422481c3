# Blade-element momentum theory for the rotor of sys-ROTOR.dat, by hand (written apart from
# fentar's code): the four annuli of the blades' elements, each with its axial and tangential
# induction a and a' from the balance of the blade loads and the momentum through the annulus,
# with Prandtl's tip loss F.
#   awk -v omega=<rotor speed, rad/s> [-v wind=<m/s, 10>] [-v form=fentar] [-v verbose=1] -f bem.awk
# prints the thrust (kN), the torque (kNm) and the power (kW); verbose, first a line per annulus:
# r, a, a', the flow angle phi and the angle of attack alpha (degrees), F, dT and dQ.
# The textbook balance (form not given): dT = 2 rho A F a (1 - a) V^2 and
# dQ / r = 2 rho A F a' (1 - a) V omega r, F from the flow angle phi. form=fentar: the balance
# fentar's rotor model makes, dT = 2 rho A F a (1 - F a) V^2 (the tip loss also lowers the
# induction in the velocity through the annulus) and likewise for dQ, F from the flow angle
# without a'.
BEGIN {
  pi = 3.14159265358979; rho = 0.00125; B = 3; R = 10; c = 0.6; dr = 2
  if (wind == "") wind = 10
  split("3 5 7 9", radius, " "); split("14 6.5 3 1", twist, " ")
  T = 0; Q = 0
  for (k = 1; k <= 4; k++) {
    r = radius[k]; theta = twist[k] * pi / 180; A = pi * ((r + dr / 2) ^ 2 - (r - dr / 2) ^ 2)
    a = 0; ap = 0
    for (it = 1; it <= 2000; it++) {
      u = wind * (1 - a); v = omega * r * (1 + ap); w2 = u * u + v * v
      phi = atan2(u, v); alpha = phi - theta
      coefficients(alpha)
      cn = cl * cos(phi) + cd * sin(phi); ct = cl * sin(phi) - cd * cos(phi)
      dT = 0.5 * rho * w2 * c * cn * B * dr; dQ = 0.5 * rho * w2 * c * ct * B * r * dr
      s = form == "fentar" ? u / sqrt(u * u + omega * omega * r * r) : sin(phi)
      f = exp(-B / 2 * (R - r) / (r * s)); F = 2 / pi * atan2(sqrt(1 - f * f), f)
      g = form == "fentar" ? F * a : a
      an = dT / (2 * rho * A * F * wind * wind * (1 - g))
      apn = dQ / r / (2 * rho * A * F * wind * (1 - g) * omega * r)
      a += 0.3 * (an - a); ap += 0.3 * (apn - ap)
    }
    T += dT; Q += dQ
    if (verbose) printf "r %g a %.4f a' %.4f phi %.2f alpha %.2f F %.4f dT %.4f dQ %.4f\n", \
      r, a, ap, phi * 180 / pi, alpha * 180 / pi, F, dT, dQ
  }
  printf "%.4f %.4f %.4f\n", T, Q, Q * omega
}
# The thin airfoil of airfoils.dat: Cl = 2 pi alpha and Cd = 0.01 to 10 degrees, a flat plate
# beyond.
function coefficients(alpha) {
  if (alpha >= -10 * pi / 180 && alpha <= 10 * pi / 180) { cl = 2 * pi * alpha; cd = 0.01 }
  else { cl = sin(2 * alpha); cd = 0.01 + 2 * sin(alpha) ^ 2 }
}
