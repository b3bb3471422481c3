# heave-frequency-domain.awk: the standard deviation of the heave of the imported barge in a
# long-crested JONSWAP sea, computed in the frequency domain from the listing korvel imports:
#
#   awk -v hs=2.5 -v tp=9 -v gamma=3.3 -v heading=180 -v blin=20000 \
#       -f heave-frequency-domain.awk import/box-barge.out
#
# prints sqrt(int S(w) |F3(w) / (C33 - w^2 (m + A33(w)) + i w (B33(w) + blin))|^2 dw) in metres.
# S is the JONSWAP spectrum of significant height hs (m), peak period tp (s) and peakedness
# gamma (sigma 0.07 below the peak, 0.09 above); F3, A33 and B33 are the listing's heave
# exciting force at the sea's heading (degrees, the direction the waves travel in), added mass
# and damping, made dimensional as korvel makes them (rho = 1.025 t/m3, g = 9.81 m/s2, the
# listing's length scale) and interpolated linearly between the listed frequencies (the real
# and imaginary parts of F3 also between the listed headings; a heading above the last listed
# one, 180 degrees, is mirrored about the symmetry plane y = 0); outside the listed frequencies
# they keep their end values. C33 and the mass m are those of the listing's header (rho g
# C33bar ULEN^2 and rho (VOLX + VOLY + VOLZ) / 3) unless given with -v c33= (kN/m) and
# -v mass= (t); blin is a linear heave damping (kN s/m) added to B33, 0 unless given. The
# mooring lines' heave stiffness is left out: it is small beside C33 (a few hundred kN/m
# beside 30166 kN/m for chain lines). The integral is the midpoint rule in steps of
# 0.0005 rad/s up to 10 rad/s.
function interp(x, n, xs, ys,    k) {
  if (x <= xs[1]) return ys[1]
  if (x >= xs[n]) return ys[n]
  for (k = 2; k < n && xs[k] < x; k++) {}
  return ys[k - 1] + (ys[k] - ys[k - 1]) * (x - xs[k - 1]) / (xs[k] - xs[k - 1])
}
BEGIN {
  pi = 3.14159265358979
  if (rho == "") rho = 1.025
  if (g == "") g = 9.81
  if (gamma == "") gamma = 3.3
  if (heading == "") heading = 180
  if (blin == "") blin = 0
}
/Length scale:/ { ulen = $3 }
/VOLX,VOLY,VOLZ/ { vol = ($3 + $4 + $5) / 3 }
/C\(3,3\),C\(3,4\),C\(3,5\):/ { c33bar = $2 }
/Wave period/ {
  section = ""
  t = $NF + 0
  if (t > 0) { n++; w[n] = 2 * pi / t }
  next
}
/ADDED-MASS AND DAMPING/ { section = "added"; next }
/EXCITING FORCES/ { section = "force"; nh = 0; next }
/DRIFT FORCES|RESPONSE AMPLITUDE/ { section = ""; next }
section == "force" && /Wave Heading/ { h = ++nh; hd[h] = $NF + 0; next }
t > 0 && section == "added" && $1 == 3 && $2 == 3 && NF == 4 {
  a[n] = $3 * rho * ulen ^ 3; b[n] = $4 * rho * w[n] * ulen ^ 3
}
t > 0 && section == "force" && $1 == 3 && NF == 3 {
  f = $2 * rho * g * ulen ^ 2; ph = $3 * pi / 180
  fr[n, h] = f * cos(ph); fi[n, h] = f * sin(ph)
}
END {
  if (n < 1 || nh < 1 || ulen == "") { print "no periods, headings or length scale read" > "/dev/stderr"; exit 1 }
  if (c33 == "") c33 = c33bar * rho * g * ulen ^ 2
  if (mass == "") mass = rho * vol
  # The heading within the listed ones.
  beta = heading - 360 * int(heading / 360)
  if (beta < 0) beta += 360
  if (beta > hd[nh] && hd[nh] <= 180) beta = 360 - beta
  for (k = 2; k < nh && hd[k] < beta; k++) {}
  if (nh == 1) { k = 1; u = 0 }
  else { u = (beta - hd[k - 1]) / (hd[k] - hd[k - 1]); if (u < 0) u = 0; if (u > 1) u = 1 }
  # The periods in the order of their frequencies, rising.
  for (i = 1; i <= n; i++) order[i] = i
  for (i = 2; i <= n; i++)
    for (j = i; j > 1 && w[order[j]] < w[order[j - 1]]; j--) {
      x = order[j]; order[j] = order[j - 1]; order[j - 1] = x
    }
  for (i = 1; i <= n; i++) {
    q = order[i]
    ws[i] = w[q]; as[i] = a[q]; bs[i] = b[q]
    hi = nh == 1 ? 1 : k; lo = nh == 1 ? 1 : k - 1
    re[i] = (1 - u) * fr[q, lo] + u * fr[q, hi]
    im[i] = (1 - u) * fi[q, lo] + u * fi[q, hi]
  }
  wp = 2 * pi / tp; dw = 0.0005
  for (x = dw / 2; x < 10; x += dw) {
    sigma = x <= wp ? 0.07 : 0.09
    s = 5 / 16 * hs * hs * wp ^ 4 / x ^ 5 * exp(-1.25 * (wp / x) ^ 4) * \
        (1 - 0.287 * log(gamma)) * gamma ^ exp(-(x - wp) ^ 2 / (2 * sigma * sigma * wp * wp))
    fre = interp(x, n, ws, re); fim = interp(x, n, ws, im)
    dre = c33 - x * x * (mass + interp(x, n, ws, as))
    dim = x * (interp(x, n, ws, bs) + blin)
    z0 += s * (fre * fre + fim * fim) / (dre * dre + dim * dim) * dw
  }
  printf "%.4f\n", sqrt(z0)
}
