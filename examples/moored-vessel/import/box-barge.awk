# box-barge.awk: writes box-barge.out, the output listing of a box barge in the layout of the
# WAMIT output file that korvel imports (run: awk -f box-barge.awk > box-barge.out).
#
# The barge: 100 m x 30 m, draught 5 m, origin at midship on the still water line (x forward,
# y to port, z up), in deep water; sea water 1.025 t/m3, g = 9.81 m/s2. The listing is
# non-dimensional with the length scale ULEN = 10 m, as the format is:
#   added mass A / (rho ULEN^k), damping B / (rho w ULEN^k), k = 3, 4 or 5 as the pair holds
#   no, one or two rotations; exciting force X / (rho g ULEN^m) per metre of wave amplitude,
#   m = 2 for forces, 3 for moments; mean drift F / (rho g ULEN^m) per square metre of wave
#   amplitude, m = 1 for forces, 2 for moments; restoring C / (rho g ULEN^m), m = 2 for C33,
#   4 for C44 and C55.
# Volumes, centre of gravity and radii of gyration are dimensional (m3, m).
#
# The numbers are one consistent linear model of the barge:
# - exciting forces: the incident wave's pressure rho g exp(kz) exp(-ik(x cos b + y sin b))
#   (time factor exp(iwt), b the direction the waves travel in, measured from x) integrated in
#   closed form over the bottom and the four walls (Froude-Krylov forces); the heave force is
#   rho g Awp = C33 in long waves and falls off as exp(-kT) and with the wave length along the
#   hull;
# - damping: from the exciting forces by the Haskind relation of deep water,
#   B_ij(w) = w^3 / (4 pi rho g^3) int_0^2pi Re(X_i X_j*) db, the integral over the full circle
#   of headings (so B vanishes in long waves and is positive semi-definite);
# - added mass: from the damping by the Kramers-Kronig relation,
#   A_ij(w) = A_ij(inf) + 2/pi int_0^inf (B_ij(v) - B_ij(w)) / (v^2 - w^2) dv,
#   with the infinite-frequency added masses below; so A and B are the transform pair of one
#   retardation function, and korvel's retardation functions give back the listed curves;
# - mean drift (momentum conservation): the wave reflected by the walls,
#   F1 = rho g / 2 R^2 B cos b |cos b|, F2 = rho g / 2 R^2 L sin b |sin b|, yaw moment 0,
#   with the reflected part R^2 = (1 - exp(-2kT))^2 of the wave's energy.
# Periods: the zero-frequency limit (written as -1) and the infinite-frequency limit
# (written as 0), with the added mass only, then 40 wave periods from 2 pi / 2.10 s to
# 2 pi / 0.15 s (frequencies 0.15 to 2.10 rad/s in steps of 0.05), ascending. Headings 0 to
# 180 degrees every 30 degrees; the listing names the symmetry plane y = 0.

function sinc2(q, a) {  # int_-a^a exp(-iqx) dx
  if (q * a < 1e-9 && q * a > -1e-9) return 2 * a
  return 2 * sin(q * a) / q
}
function jmom(q, a,    u) {  # int_-a^a x exp(-iqx) dx = i jmom(q, a)
  u = q * a
  if (u < 1e-3 && u > -1e-3) return -2 * a * a * (u / 3 - u * u * u / 30)
  return -2 * a * a * (sin(u) - u * cos(u)) / (u * u)
}
# The six Froude-Krylov forces per metre of wave amplitude at wave number k and direction b
# (radians): xr[i] + i xi[i].
function forces(k, b,    c, s, q1, q2, ek, z0, z1, i1, i2, j1, j2, s1, s2) {
  c = cos(b); s = sin(b); q1 = k * c; q2 = k * s
  ek = exp(-k * T)
  z0 = (1 - ek) / k
  z1 = -1 / (k * k) + ek * (T / k + 1 / (k * k))
  i1 = sinc2(q1, hl); i2 = sinc2(q2, hb)
  j1 = jmom(q1, hl); j2 = jmom(q2, hb)
  s1 = sin(q1 * hl); s2 = sin(q2 * hb)
  xr[1] = 0; xi[1] = 2 * rg * z0 * i2 * s1
  xr[2] = 0; xi[2] = 2 * rg * z0 * i1 * s2
  xr[3] = rg * ek * i1 * i2; xi[3] = 0
  xr[4] = 0; xi[4] = rg * i1 * (ek * j2 - 2 * z1 * s2)
  xr[5] = 0; xi[5] = rg * i2 * (-ek * j1 + 2 * z1 * s1)
  xr[6] = -2 * rg * z0 * (j1 * s2 - j2 * s1); xi[6] = 0
}
# Haskind damping of the listed pairs at frequency w into bw[p].
function haskind(w,    k, m, b, p, sum) {
  k = w * w / g
  for (p = 1; p <= np; p++) sum[p] = 0
  for (m = 0; m < nbeta; m++) {
    b = 2 * pi * (m + 0.5) / nbeta
    forces(k, b)
    for (p = 1; p <= np; p++)
      sum[p] += xr[pi_[p]] * xr[pj[p]] + xi[pi_[p]] * xi[pj[p]]
  }
  for (p = 1; p <= np; p++) bw[p] = w * w * w / (4 * pi * rho * g * g * g) * sum[p] * 2 * pi / nbeta
}
function power(i, j) { return 3 + (i > 3) + (j > 3) }
function e(v) { return sprintf("%15.6E", v) }
BEGIN {
  rho = 1.025; g = 9.81; pi = atan2(0, -1)
  L = 100; B = 30; T = 5; hl = L / 2; hb = B / 2; zg = 1
  rxx = 10.5; ryy = 25; rzz = 26
  ulen = 10
  rg = rho * g
  V = L * B * T; awp = L * B
  # The pairs of the added-mass table (both halves of the symmetric couplings) and the
  # infinite-frequency added masses (t, t m, t m2).
  np = split("1 1 2 2 3 3 4 4 5 5 6 6 1 5 2 4", pairs, " ") / 2
  for (p = 1; p <= np; p++) { pi_[p] = pairs[2 * p - 1]; pj[p] = pairs[2 * p] }
  ainf[1] = 1500; ainf[2] = 8000; ainf[3] = 30000
  ainf[4] = 7.0e5; ainf[5] = 2.2e7; ainf[6] = 5.0e6
  ainf[7] = -3750; ainf[8] = -20000
  if (!nbeta) nbeta = 720
  # Damping on the Kramers-Kronig grid: midpoints of steps dv up to vmax.
  if (!dv) dv = 0.005
  if (!vmax) vmax = 8
  nv = int(vmax / dv + 0.5)
  for (m = 1; m <= nv; m++) {
    v[m] = (m - 0.5) * dv
    haskind(v[m])
    for (p = 1; p <= np; p++) bv[p, m] = bw[p]
  }
  # The listed frequencies, the damping there and the added mass.
  nw = 40
  for (n = 1; n <= nw; n++) {
    w[n] = 0.15 + 0.05 * (n - 1)
    haskind(w[n])
    for (p = 1; p <= np; p++) {
      bl[p, n] = bw[p]
      s = 0
      for (m = 1; m <= nv; m++) s += (bv[p, m] - bw[p]) / (v[m] * v[m] - w[n] * w[n]) * dv
      s -= bw[p] * log((vmax + w[n]) / (vmax - w[n])) / (2 * w[n])
      al[p, n] = ainf[p] + 2 / pi * s
    }
  }
  for (p = 1; p <= np; p++) {
    s = 0
    for (m = 1; m <= nv; m++) s += bv[p, m] / (v[m] * v[m]) * dv
    azero[p] = ainf[p] + 2 / pi * s
  }
  if (diagnose) {
    for (n = 1; n <= nw; n++) {
      line = sprintf("%5.2f", w[n])
      for (p = 1; p <= np; p++) line = line sprintf(" %10.4g %10.4g", al[p, n], bl[p, n])
      print line
    }
    line = " zero"
    for (p = 1; p <= np; p++) line = line sprintf(" %10.4g", azero[p])
    print line
    exit
  }
  # The header.
  print " WAMIT  Version 6.4"
  print ""
  printf " Length scale:   %12.6f\n", ulen
  print " Water depth:  infinite"
  print " Water density:   1025.000"
  print " Gravity:     9.81"
  print " Symmetry planes: Y=0"
  print " XBODY =    0.0000 YBODY =    0.0000 ZBODY =    0.0000 PHIBODY =   0.0000"
  print " Volumes (VOLX,VOLY,VOLZ):  " e(V) e(V) e(V)
  printf " Center of Gravity  (Xg,Yg,Zg):  %.1f  %.1f  %.1f\n", 0, 0, zg
  print " Hydrostatic and gravitational restoring coefficients:"
  # C33 = rho g Awp; C44, C55 = rho g V GM (GMt = -T/2 + B^2/(12 T) - zg, GMl with L).
  c33 = awp / ulen ^ 2
  c44 = V * (-T / 2 + B * B / (12 * T) - zg) / ulen ^ 4
  c55 = V * (-T / 2 + L * L / (12 * T) - zg) / ulen ^ 4
  print " C(3,3),C(3,4),C(3,5):  " e(c33) e(0) e(0)
  print " C(4,4),C(4,5),C(4,6):  " e(c44) e(0) e(0)
  print " C(5,5),C(5,6):         " e(c55) e(0)
  print " Radii of gyration:    " e(rxx) e(0) e(0)
  print "                       " e(0) e(ryy) e(0)
  print "                       " e(0) e(0) e(rzz)
  print " Output from  WAMIT"
  print ""
  printf "%40s%s\n", "", "Box barge 100 x 30 m, draught 5 m"
  print ""
  printf "%16s%s\n", "", "in deep water"
  print ""
  print ""
  print ""
  print ""
  # The added-mass table: (I, J) and the pair it lists.
  nt = split("1 1 1  1 5 7  2 2 2  2 4 8  3 3 3  4 2 8  4 4 4  5 1 7  5 5 5  6 6 6", tab, " ") / 3
  # The two limits, then the periods.
  for (lim = 1; lim <= 2; lim++) {
    print ""
    print " Wave period (sec) = " e(lim == 1 ? -1 : 0)
    print ""
    print "    ADDED-MASS AND DAMPING COEFFICIENTS"
    print ""
    print "     I     J         A(I,J)"
    print ""
    for (t = 1; t <= nt; t++) {
      i = tab[3 * t - 2]; j = tab[3 * t - 1]; p = tab[3 * t]
      a = lim == 1 ? azero[p] : ainf[p]
      printf "%6d%6d%s\n", i, j, e(a / (rho * ulen ^ power(i, j)))
    }
    print ""
  }
  for (n = nw; n >= 1; n--) {
    print ""
    print " Wave period (sec) = " e(2 * pi / w[n])
    print ""
    print "    ADDED-MASS AND DAMPING COEFFICIENTS"
    print ""
    print "     I     J         A(I,J)         B(I,J)"
    print ""
    for (t = 1; t <= nt; t++) {
      i = tab[3 * t - 2]; j = tab[3 * t - 1]; p = tab[3 * t]
      s = rho * ulen ^ power(i, j)
      printf "%6d%6d%s%s\n", i, j, e(al[p, n] / s), e(bl[p, n] / (s * w[n]))
    }
    print ""
    print ""
    print "    DIFFRACTION EXCITING FORCES AND MOMENTS"
    print ""
    k = w[n] * w[n] / g
    for (h = 0; h <= 180; h += 30) {
      print "  Wave Heading (deg) :" e(h)
      print ""
      print "     I     Mod[Xh(I)]     Pha[Xh(I)]"
      print ""
      forces(k, h * pi / 180)
      for (i = 1; i <= 6; i++) {
        s = rg * ulen ^ (i <= 3 ? 2 : 3)
        mod = sqrt(xr[i] * xr[i] + xi[i] * xi[i]) / s
        pha = mod > 0 ? atan2(xi[i], xr[i]) * 180 / pi : 0
        printf "%6d%s%s\n", i, e(mod), e(pha)
      }
      print ""
    }
    print ""
    print "    SURGE, SWAY & YAW DRIFT FORCES (Momentum Conservation)"
    print ""
    r2 = (1 - exp(-2 * k * T)) ^ 2
    for (h = 0; h <= 180; h += 30) {
      b = h * pi / 180
      f[1] = rg / 2 * r2 * B * cos(b) * (cos(b) < 0 ? -cos(b) : cos(b))
      f[2] = rg / 2 * r2 * L * sin(b) * (sin(b) < 0 ? -sin(b) : sin(b))
      f[6] = 0
      print "  Wave Heading (deg) :" e(h) e(h)
      print ""
      print "     I     Mod[F(I)]      Pha[F(I)]"
      print ""
      for (i = 1; i <= 6; i += (i == 2 ? 4 : 1)) {
        s = rg * ulen ^ (i <= 3 ? 1 : 2)
        v1 = f[i] / s
        # Values below 1E-9 of the largest are round-off of the cosine at 90 degrees.
        if (v1 < 1e-9 * rg * B / s && v1 > -1e-9 * rg * B / s) v1 = 0
        printf "%6d%s%s\n", i, e(v1 < 0 ? -v1 : v1), e(v1 < 0 ? 180 : 0)
      }
      print ""
    }
  }
}
