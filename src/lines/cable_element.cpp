/*
 * Computes the elastic catenary element of the cable model and assembles its forces and stiffness
 * into the band equations. Weight, buoyancy and current drag become a uniform load q per unit
 * length for each element; part of it may then be moved to the nodes, and the assembly loop reads
 * what is left in q, so these steps must run in that order. For each element the load and the
 * chord span a local plane, in which a Newton iteration finds the end forces that give the chord;
 * the result is turned back to global axes. A failure travels up as a nonzero ierr, each level
 * adding its own heading to the report.
 */
#include "lines/cable_element.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/band_equations.h"
#include "lines/interpolation.h"

namespace orva {
namespace {

// The single-precision constants of the element iteration, as their double values.
constexpr double kVertical = static_cast<double>(1.0e-12f);
// Chord over length up to which an element counts as slack and starts from the catenary estimate.
constexpr double kSlack = static_cast<double>(0.95f);
constexpr double kSteep = static_cast<double>(0.1f);
constexpr double kTautTension = static_cast<double>(0.8f);
constexpr double kSeries1 = static_cast<double>(1.2f);
constexpr double kSeries2 = static_cast<double>(0.2f);
// Error, as a fraction of the length, that is still accepted once the iteration has stopped
// improving.
constexpr double kStall = static_cast<double>(1.5e-6f);
// One third rounded to single precision, so cube_root(8) gives about 2.00000004 rather than 2.
constexpr double kThird = static_cast<double>(1.0f / 3.0f);
constexpr std::int32_t kMaxEval = 60;

void say(std::int32_t iunit, std::string_view text) { write_line(iunit, text); }

// pow does not take a negative base with a fractional exponent, so the root is taken of the
// magnitude and the sign put back.
double cube_root(double y) { return std::copysign(std::pow(std::fabs(y), kThird), y); }

// The real root of the depressed cubic u^3 + p3 u + q2 (p3 = p, q2 = q in Cardano's form with
// D = q^2 + p^3), Cardano for D >= 0 and the trigonometric root otherwise.
double cubic_root(double p, double q) {
  // The equation solved is u^3 + 3 p u + 2 q = 0.
  const double D = q * q + p * p * p;
  if (D >= 0.0) return cube_root(-q + std::sqrt(D)) + cube_root(-q - std::sqrt(D));
  // D < 0 implies p < 0, so the roots are real. Of the three real solutions this is the largest: p
  // = -1, q = 0 gives 2 cos(30 deg) = 1.732, the positive root of u^3 - 3 u.
  return 2.0 * std::sqrt(-p) * std::cos(std::acos(-q / std::sqrt(-p * p * p)) / 3.0);
}

float current_mean(View1<const float> c, std::int32_t n1, std::int32_t n2) {
  return (c(n1) + c(n2)) / 2.0f;
}

// Start value of the element iteration from the two-term inverse of sinh(l)/l = r, for the
// cable length Lp.
void lambda_estimate(double w, double X, double Z, double Lp, double& H, double& V) {
  // Lp must exceed the chord, which makes r > 1; at r = 1 lambda is 0 and H has no finite value.
  const double r = std::sqrt(Lp * Lp - Z * Z) / std::fabs(X);
  // Solves 1 + l^2/6 + l^4/120 = r for l. For Lp = 10, X = 8, Z = 0, r is 1.25 and lambda 1.184,
  // where sinh(l)/l is about 1.2506.
  const double lambda = std::sqrt(10.0 * (std::sqrt(kSeries1 * r - kSeries2) - 1.0));
  H = -(w / 2.0) * X / lambda;
  V = (w / 2.0) * (Lp - Z / std::tanh(lambda));
}

void invert2(const std::array<double, 4>& F, std::span<double, 4> K) {
  const double det = F[0] * F[3] - F[1] * F[2];
  K[0] = F[3] / det;
  K[1] = -F[1] / det;
  K[2] = -F[2] / det;
  K[3] = F[0] / det;
}

// An element without load is a straight elastic bar: the limit of a light element, taut when
// its chord exceeds its length, force-free and without stiffness otherwise.
void weightless_element(double L, double EA, double X, double Z, std::int32_t icode, double& H,
                        double& V, double& H2, double& V2, std::span<double, 4> K) {
  // H and V are the forces that hold the element at end 1, so for a taut bar they point away from
  // end 2. The slack case returns the zeros set here.
  const double S = std::sqrt(X * X + Z * Z);
  std::fill(K.begin(), K.end(), 0.0);
  H = V = 0.0;
  if (S > L && L > 0.0) {
    const double T = EA * (S / L - 1.0);
    H = -T * X / S;
    V = -T * Z / S;
    const double c = L / (T * T * T);
    // Derivatives of X and Z with respect to H and V, a flexibility; its inverse is the stiffness.
    // icode 2 returns the flexibility itself.
    const std::array<double, 4> F = {-(L / T + L / EA) + c * H * H, c * H * V, c * H * V,
                                     -(L / T + L / EA) + c * V * V};
    if (icode == 2)
      std::copy(F.begin(), F.end(), K.begin());
    else
      invert2(F, K);
  }
  H2 = -H;
  V2 = -V;
}

void report_no_convergence(std::int32_t iunit, double N, double tol, double EA, double X, double Z,
                           double S, double L, double w) {
  cable_error_heading(iunit, "LOCAFX");
  say(iunit, "");
  say(iunit, "     No convergence in element iteration");
  say(iunit, "");
  const auto value = [&](std::string_view label, double v) {
    say(iunit, Line().a("     ").a(label).e(v, 15, 8).str());
  };
  value("Error..................: ", N);
  value("Specified error limit..: ", tol);
  value("Axial stiffness........: ", EA);
  value("Local X-coord..........: ", X);
  value("Local Z-coord..........: ", Z);
  value("Cord length............: ", S);
  value("Element length.........: ", L);
  value("Local load ............: ", w);
  say(iunit, Line().a("     Max. no of iterations..: ").i(kMaxEval, 2).str());
  say(iunit, "");
}

}  // namespace

void cable_error_heading(std::int32_t iunit, std::string_view routine) {
  say(iunit, "");
  say(iunit, Line().a("     ** Error in routine ").a(routine).a(" **").str());
}

void ZCURINT2(std::span<const float> ux, std::span<const float> uy, std::span<const float> lev,
              std::int32_t ncur, float z, float& cx, float& cy) {
  cx = cy = 0.0f;
  // There is no current above the surface; z = 0 still counts as water.
  if (z > 0.0f || ncur <= 0) return;
  // A single row holds at every depth, so its level is not looked at.
  if (ncur == 1) {
    cx = ux[0];
    cy = uy[0];
    return;
  }
  LINI2Y(lev, ux, uy, ncur, z, 0.0f, 0.0f, 2, 2, cx, cy);
}

void ZCURINT3(std::span<const float> ux, std::span<const float> uy, std::span<const float> uz,
              std::span<const float> lev, std::int32_t ncur, float z, float& cx, float& cy,
              float& cz) {
  cx = cy = cz = 0.0f;
  if (z > 0.0f || ncur <= 0) return;
  if (ncur == 1) {
    cx = ux[0];
    cy = uy[0];
    cz = uz[0];
    return;
  }
  LINI3Y(lev, ux, uy, uz, ncur, z, 0.0f, 0.0f, 2, 2, cx, cy, cz);
}

void TESLO3C3(float x1, float x2, float y1, float y2, float z1, float z2, float weight,
              float buoyancy, float cdn, float cdt, float ux, float uy, float uz, float& qx,
              float& qy, float& qz) {
  std::array<float, 3> t = {x2 - x1, y2 - y1, z2 - z1};
  // Splits the current into a part A along the chord and a part of size B across it, since the two
  // have different drag coefficients. A chord of zero length has no direction: t and n stay zero
  // and only weight and buoyancy are left.
  const float c = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
  float A = 0.0f;
  float B = 0.0f;
  std::array<float, 3> n = {0.0f, 0.0f, 0.0f};
  if (c > 0.0f) {
    for (float& v : t) v /= c;
    A = ux * t[0] + uy * t[1] + uz * t[2];
    n = {ux - A * t[0], uy - A * t[1], uz - A * t[2]};
    B = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (B > 0.0f)
      for (float& v : n) v /= B;
  } else {
    t = {0.0f, 0.0f, 0.0f};
  }
  float C = 0.0f;
  // C is the submerged fraction of the element. Ends at z = -3 and 1 give 3/4; an end exactly on
  // the surface with the other below gives 1 through the second branch.
  if (z1 * z2 < 0.0f)
    C = -std::min(z1, z2) / std::fabs(z2 - z1);
  else if (std::min(z1, z2) < 0.0f)
    C = 1.0f;
  const float normal = cdn * C * B * B;
  // A times its magnitude keeps the sign, so the drag follows the current whichever way the
  // element is numbered.
  const float tangential = cdt * C * A * std::fabs(A);
  qx = normal * n[0] + tangential * t[0];
  qy = normal * n[1] + tangential * t[1];
  // Buoyancy counts for the submerged part only, weight for the whole length; upwards is positive.
  qz = normal * n[2] + tangential * t[2] + (C * buoyancy - weight);
}

void STALO3(std::int32_t nel, std::span<const std::int32_t> icrsmt, std::span<const double> x,
            std::span<const float> cuxvel, std::span<const float> cuyvel,
            std::span<const float> cuzvel, std::span<const float> curlev, std::int32_t ncur,
            std::int32_t icurty, std::span<const float> crs, std::int32_t lrec,
            std::span<const std::int32_t> inod, std::span<float> q) {
  const View1<const std::int32_t> types(icrsmt);
  const View1<const double> xv(x);
  const View1<const float> table(crs);
  const View1<const std::int32_t> nodes(inod);
  const View1<float> load(q);
  for (std::int32_t iel = 1; iel <= nel; ++iel) {
    // Each cross-section type owns lrec consecutive values, of which the first four are used here:
    // weight, buoyancy, normal drag and tangential drag.
    const std::int32_t base = (types(iel) - 1) * lrec;
    const std::int32_t n1 = nodes(2 * iel - 1);
    const std::int32_t n2 = nodes(2 * iel);
    const auto coord = [&](std::int32_t n, std::int32_t k) {
      return static_cast<float>(xv(3 * (n - 1) + k));
    };
    const float z1 = coord(n1, 3);
    const float z2 = coord(n2, 3);
    float ux = 0.0f;
    float uy = 0.0f;
    float uz = 0.0f;
    if (ncur > 0) {
      float zm = (z1 + z2) / 2.0f;
      // An element that crosses the surface with its middle in the air still has a wet part. Ends
      // at -1 and 3 put zm at 1, where the current would be zero, so it is read just below the
      // surface instead.
      if (z1 * z2 < 0.0f && zm > 0.0f) zm = -0.001f;
      if (icurty == 1) {
        ZCURINT2(cuxvel, cuyvel, curlev, ncur, zm, ux, uy);
      } else if (icurty == 2) {
        ZCURINT3(cuxvel, cuyvel, cuzvel, curlev, ncur, zm, ux, uy, uz);
      } else if (icurty == -1 && zm < 0.0f) {
        // Here the current is given per node rather than per level, so the element takes the mean
        // of its two ends.
        ux = current_mean(cuxvel, n1, n2);
        uy = current_mean(cuyvel, n1, n2);
        uz = current_mean(cuzvel, n1, n2);
      }
    }
    float qx = 0.0f;
    float qy = 0.0f;
    float qz = 0.0f;
    TESLO3C3(coord(n1, 1), coord(n2, 1), coord(n1, 2), coord(n2, 2), z1, z2, table(base + 1),
             table(base + 2), table(base + 3), table(base + 4), ux, uy, uz, qx, qy, qz);
    load(3 * iel - 2) = qx;
    load(3 * iel - 1) = qy;
    load(3 * iel) = qz;
  }
}

void split_element_load(std::span<float> q, std::int32_t iel, float f, float L,
                        std::span<double, 6> nodal) {
  const View1<float> load(q);
  for (std::int32_t k = 1; k <= 3; ++k) {
    const float qk = load(3 * (iel - 1) + k);
    // The share 1 - f goes in equal halves to the two ends. With q = -2, L = 10 and f = 0.255 each
    // node gets -7.45 and q keeps -0.51 per unit length, together still -20.
    const double share = static_cast<double>((1.0f - f) * qk) * L / 2.0;
    View1{nodal}(k) = share;
    nodal[static_cast<std::size_t>(k + 2)] = share;
    // q is changed in place, so a second call on the same load would scale it by f again; the full
    // load must be set up anew first.
    load(3 * (iel - 1) + k) = f * qk;
  }
}

void LOADMOD(std::int32_t nel, std::span<const std::int32_t> inod, float f,
             std::span<const std::int32_t> flags, std::span<const std::int32_t> eqn,
             std::span<const float> eleng, std::span<double> r, std::span<float> q) {
  const View1<const std::int32_t> nodes(inod);
  const View1<const std::int32_t> flag(flags);
  const View1<const float> len(eleng);
  std::array<std::int32_t, 6> list{};
  std::array<double, 6> nodal{};
  for (std::int32_t iel = 1; iel <= nel; ++iel) {
    // Any positive flag moves load to the nodes, not only 1.
    if (flag(iel) <= 0) continue;
    split_element_load(q, iel, f, len(iel), nodal);
    GEMEFA(eqn, nodes.span(2 * iel - 1, 2), 2, 6, list);
    DADEF(list, 6, nodal, r);
  }
}

void DDVXZ(double qx, double qy, double qz, double x1, double y1, double z1, double x2, double y2,
           double z2, std::span<double, 3> ex, std::span<double, 3> ez, double& w, double& X,
           double& Z) {
  w = std::sqrt(qx * qx + qy * qy + qz * qz);
  // The local z axis points against the load, so the load is always w >= 0 along -ez. Without load
  // there is no such direction and global z serves.
  if (w > 0.0) {
    ez[0] = -qx / w;
    ez[1] = -qy / w;
    ez[2] = -qz / w;
  } else {
    ez[0] = 0.0;
    ez[1] = 0.0;
    ez[2] = 1.0;
  }
  const std::array<double, 3> d = {x2 - x1, y2 - y1, z2 - z1};
  Z = ez[0] * d[0] + ez[1] * d[1] + ez[2] * d[2];
  const std::array<double, 3> rem = {d[0] - Z * ez[0], d[1] - Z * ez[1], d[2] - Z * ez[2]};
  // X is a length and so never negative; ex takes up the direction.
  X = std::sqrt(rem[0] * rem[0] + rem[1] * rem[1] + rem[2] * rem[2]);
  if (X > 0.0) {
    for (int k = 0; k < 3; ++k)
      ex[static_cast<std::size_t>(k)] = rem[static_cast<std::size_t>(k)] / X;
  } else if (ez[2] == 0.0) {
    // The chord lies along the load, so any direction across ez will do. With ez horizontal,
    // global z is one.
    ex[0] = 0.0;
    ex[1] = 0.0;
    ex[2] = 1.0;
  } else {
    // (ez3, 0, -ez1) is perpendicular to ez, and h cannot be 0 because ez3 is not.
    const double h = std::sqrt(ez[0] * ez[0] + ez[2] * ez[2]);
    ex[0] = ez[2] / h;
    ex[1] = 0.0;
    ex[2] = -ez[0] / h;
  }
}

void DDVXYZ(double qx, double qy, double qz, double x1, double y1, double z1, double x2, double y2,
            double z2, std::span<double, 3> ex, std::span<double, 3> ey, std::span<double, 3> ez,
            double& w, double& X, double& Z) {
  DDVXZ(qx, qy, qz, x1, y1, z1, x2, y2, z2, ex, ez, w, X, Z);
  // ey = ez x ex completes a right-handed frame, normal to the plane of the element.
  ey[0] = ez[1] * ex[2] - ez[2] * ex[1];
  ey[1] = ez[2] * ex[0] - ez[0] * ex[2];
  ey[2] = ez[0] * ex[1] - ez[1] * ex[0];
}

void DLOCAB(double H, double V, double w, double L, double EA, double& H2, double& V2, double& X,
            double& Z) {
  // A negative load is solved as its mirror image with positive load, and all results are turned
  // back at the end. H and V are copies, so the caller's values stay as they were.
  const double sign = w < 0.0 ? -1.0 : 1.0;
  H *= sign;
  V *= sign;
  const double aw = std::fabs(w);
  const double W = L * aw;
  H2 = -H;
  V2 = W - V;
  const double T1 = std::sqrt(H * H + V * V);
  const double T2 = std::sqrt(H2 * H2 + V2 * V2);
  // Compares the load with the tensions. For a very light or very taut element T2 - T1 and the
  // logarithm would be small differences of large numbers, so the straight-bar form below takes
  // over.
  if (W / (T1 + T2) >= 1.0e-4) {
    // Both logarithms are equal, since (T1 + V)(T1 - V) = (T2 + V2)(T2 - V2) = H^2. When both end
    // forces are steep in this sense, T1 - V and T2 + V2 lose their digits, and the form with the
    // sums T1 + V and T2 - V2 is used. The floor in the other form keeps the divisor above zero
    // when H vanishes.
    if (V / T1 >= 0.9 && V2 / T2 <= -0.9)
      X = -H * (L / EA + std::log((V + T1) / (T2 - V2)) / aw);
    else
      X = -H * (L / EA + std::log((V2 + T2) / std::max(1e-14 * T1, T1 - V)) / aw);
    // The first factor is the height of the rigid catenary, the second adds the elastic stretch.
    Z = ((T2 - T1) / aw) * (1.0 + (T1 + T2) / (2.0 * EA));
  } else {
    // The chord direction is the mean of the tangents at the two ends.
    double ex = -H / T1 - H / T2;
    double ez = -V / T1 + V2 / T2;
    const double len = std::sqrt(ex * ex + ez * ez);
    ex /= len;
    ez /= len;
    const double s = (W / (T1 + T2)) * ex;
    // Stretched length under the mean tension, less the shortening by sag: (W/2T)^2/6 is the
    // W^2/(24 T^2) of a shallow parabola.
    const double l = L * (1.0 + (T1 + T2) / (2.0 * EA)) * (1.0 - s * s / 6.0);
    X = ex * l;
    Z = ez * l;
  }
  H2 *= sign;
  V2 *= sign;
  X *= sign;
  Z *= sign;
}

// Derivatives of DLOCAB's X and Z with respect to H and V. X, H2 and V2 must come from DLOCAB for
// the same H and V, and with a load H must not be 0.
void DCAJAC(double w, double L, double EA, double X, double H, double V, double H2, double V2,
            double& F11, double& F12, double& F21, double& F22) {
  const double T1 = std::sqrt(H * H + V * V);
  const double T2 = std::sqrt(H2 * H2 + V2 * V2);
  if (w == 0.0) {
    // The limit of a light element: a straight bar.
    const double c = L / (T1 * T1 * T1);
    F11 = -(L / T1 + L / EA) + c * H * H;
    F12 = F21 = c * H * V;
    F22 = -(L / T1 + L / EA) + c * V * V;
    return;
  }
  const double c = (V / T1 + V2 / T2) / w;
  F11 = X / H + c;
  F12 = F21 = H * (1.0 / T2 - 1.0 / T1) / w;
  F22 = -c - L / EA;
}

void CAELAR(double w, double L, double EA, double S, double& T) {
  // Coefficients of a cubic in 1/T that joins sag and stretch of a shallow element. w stands in
  // the divisors and must not be 0. As w goes to 0 with S > L the terms in a1 and a0 dominate and
  // T tends to EA (S - L)/L, the tension of a bar.
  const double a2 = -3.0 * std::pow(L / S, 3) / EA;
  const double a1 = 24.0 * (S - L) / (S * S * S * w * w);
  const double a0 = -24.0 * L / (EA * S * S * S * w * w);
  const double p = a1 / 3.0 - a2 * a2 / 9.0;
  const double q = a2 * a2 * a2 / 27.0 - a1 * a2 / 6.0 + a0 / 2.0;
  // a2/3 undoes the shift that removed the square term before the cubic was solved.
  T = 1.0 / (cubic_root(p, q) - a2 / 3.0);
}

void CAELA(double w, double L, double EA, double S, double& T) {
  // Solves for t = S w / (2 T) instead of 1/T. When the chord is well over the length, 6 d t = 3 a
  // dominates and T again tends to EA (S - L)/L.
  const double d = (S - L) / S;
  const double a = w * L / EA;
  // t^3 + 6 d t - 3 a = 0 in Cardano's form: p = 2 d, q = -1.5 a.
  T = S * w / (2.0 * cubic_root(2.0 * d, -1.5 * a));
}

void LOCAFX(double w, double L, double EA, double& X, double Z, double acc, std::int32_t icode,
            double& H, double& V, double& H2, double& V2, std::span<double, 4> K,
            std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  // The catenary formulas divide by w, so the element without load is solved directly, without
  // iteration.
  if (w == 0.0) return weightless_element(L, EA, X, Z, icode, H, V, H2, V2, K);
  const double tol = std::fabs(acc * L);
  const double tol2 = kStall * L;
  const double X_given = X;
  // At X = 0 the horizontal force is 0 and the derivative X/H undefined. A tiny offset of 1e-12 L
  // keeps the iteration regular; the forces are scaled back at the end.
  const bool replaced = X / L <= kVertical;
  if (replaced) X = kVertical * L;
  const double S = std::sqrt(X * X + Z * Z);
  if (S <= kSlack * L) {
    lambda_estimate(w, X, Z, L, H, V);
  } else {
    const double cx = X / S;
    const double cz = Z / S;
    double T = 0.0;
    CAELAR(std::fabs(w * cx), L, EA, S, T);
    // Le is the length stretched by the load component along the chord, e the further stretch
    // under the estimated tension.
    const double Le = L + L * L * std::fabs(w * cz) / (2.0 * EA);
    const double half = w * cx * L / 2.0;
    const double e = std::sqrt(half * half + T * T) * L / EA;
    // The taut start, with the tension along the chord and half the load at each end, is taken
    // only for a chord longer than Le that is also not too steep or is tight compared with its own
    // load. Otherwise the catenary estimate is used with the stretched length.
    if (S > Le && (cx >= kSteep || T / (std::fabs(w) * L) >= kTautTension)) {
      H = -T * cx;
      V = -T * cz + w * L / 2.0;
    } else {
      lambda_estimate(w, X, Z, Le + e, H, V);
    }
  }
  std::array<double, 4> F{};
  double N = 0.0;
  double N_prev = 0.0;
  bool converged = false;
  // Newton's method on the two forces: each pass computes the position of end 2 from H and V and
  // corrects them by the miss in X and Z.
  for (std::int32_t it = 1; it <= kMaxEval && !converged; ++it) {
    double Xc = 0.0;
    double Zc = 0.0;
    DLOCAB(H, V, w, L, EA, H2, V2, Xc, Zc);
    const double dx = X - Xc;
    const double dz = Z - Zc;
    N = std::sqrt(dx * dx + dz * dz);
    DCAJAC(w, L, EA, Xc, H, V, H2, V2, F[0], F[2], F[1], F[3]);
    const double det = F[0] * F[3] - F[2] * F[1];
    H += (F[3] * dx - F[2] * dz) / det;
    V += (-F[1] * dx + F[0] * dz) / det;
    // The correction is already applied when the error is tested, so H and V are one step better
    // than N tells. Where rounding stops progress short of tol, an error that no longer falls is
    // accepted within tol2. A NaN passes neither test and ends as no convergence.
    converged = N <= tol || (it >= 2 && N >= N_prev && N <= tol2);
    N_prev = N;
  }
  if (!converged) {
    ierr = -1;
    if (iunit >= 1) report_no_convergence(iunit, N, tol, EA, X, Z, S, L, w);
    X = X_given;
    return;
  }
  H2 = -H;
  // The loop left H2 and V2 from before the last correction; they are set again so that both ends
  // balance the load w L exactly.
  V2 = w * L - V;
  if (icode == 2)
    std::copy(F.begin(), F.end(), K.begin());
  else
    invert2(F, K);
  if (replaced) {
    // Near the vertical H is proportional to X, so an offset of 0 gives H = 0. V and K stay those
    // of the replaced offset.
    const double scale = X_given / X;
    H *= scale;
    H2 *= scale;
    X = X_given;
  }
}

void CAST3D(double qx, double qy, double qz, double x1, double y1, double z1, double x2, double y2,
            double z2, std::int32_t icode, double L, double EA, double acc, std::span<double, 36> s,
            double& f1x, double& f1y, double& f1z, double& f2x, double& f2y, double& f2z,
            std::int32_t iunit, std::int32_t& ierr) {
  std::array<double, 3> ex{};
  std::array<double, 3> ey{};
  std::array<double, 3> ez{};
  double w = 0.0;
  double X = 0.0;
  double Z = 0.0;
  DDVXYZ(qx, qy, qz, x1, y1, z1, x2, y2, z2, ex, ey, ez, w, X, Z);
  double H = 0.0;
  double V = 0.0;
  double H2 = 0.0;
  double V2 = 0.0;
  std::array<double, 4> K{};
  LOCAFX(w, L, EA, X, Z, acc, icode, H, V, H2, V2, K, iunit, ierr);
  if (ierr != 0) {
    if (iunit > 0) cable_error_heading(iunit, "CAST3D");
    return;
  }
  // Both ends turn from the local plane to global axes; there is no force along ey.
  f1x = H * ex[0] + V * ez[0];
  f1y = H * ex[1] + V * ez[1];
  f1z = H * ex[2] + V * ez[2];
  f2x = H2 * ex[0] + V2 * ez[0];
  f2y = H2 * ex[1] + V2 * ez[1];
  f2z = H2 * ex[2] + V2 * ez[2];
  // With icode 0 only the forces are wanted and s is left untouched.
  if (icode == 0) return;
  // Out of the element's plane a sideways move of node 2 turns the frame about ez by its
  // distance over X: the force H ex gains H/X per unit move; a vertical chord is symmetric
  // about ez and takes the in-plane value.
  const double kt = X > 0.0 ? H / X : K[0];
  const Matrix1<double> m(s, 6, 6);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      const double k = K[0] * ex[i] * ex[j] + K[2] * (ex[i] * ez[j] + ez[i] * ex[j]) +
                       K[3] * ez[i] * ez[j] + kt * ey[i] * ey[j];
      const auto r = static_cast<std::int32_t>(i + 1);
      const auto c = static_cast<std::int32_t>(j + 1);
      // K tells how the force at end 1 changes when end 2 moves. Moving end 1 has the opposite
      // effect, hence the minus on the diagonal blocks, which makes them positive for a taut
      // element.
      m(r, c) = -k;
      m(r + 3, c + 3) = -k;
      m(r, c + 3) = k;
      m(r + 3, c) = k;
    }
  }
}

void CABSK3(std::int32_t istif, std::int32_t ires, std::int32_t iforc, std::int32_t imat,
            std::int32_t nel, std::span<const float> eleng, std::span<const std::int32_t> icrsmt,
            std::span<const float> ea, std::int32_t neq, std::span<const float> q,
            std::span<const std::int32_t> inod, std::span<const double> x, double acc,
            std::span<const std::int32_t> eqn, std::span<double> band, std::span<double> r,
            std::span<double> fel, std::span<double> emat, std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  const View1<const float> len(eleng);
  const View1<const std::int32_t> types(icrsmt);
  const View1<const float> stiff(ea);
  const View1<const float> load(q);
  const View1<const std::int32_t> nodes(inod);
  const View1<const double> xv(x);
  std::array<double, 36> s{};
  std::array<double, 6> f{};
  std::array<std::int32_t, 6> list{};
  for (std::int32_t iel = 1; iel <= nel; ++iel) {
    const std::int32_t n1 = nodes(2 * iel - 1);
    const std::int32_t n2 = nodes(2 * iel);
    const double L = len(iel);
    const double EA = stiff(types(iel));
    const auto c = [&](std::int32_t n, std::int32_t k) { return xv(3 * (n - 1) + k); };
    CAST3D(load(3 * iel - 2), load(3 * iel - 1), load(3 * iel), c(n1, 1), c(n1, 2), c(n1, 3),
           c(n2, 1), c(n2, 2), c(n2, 3), istif, L, EA, acc, s, f[0], f[1], f[2], f[3], f[4], f[5],
           iunit, ierr);
    // The loop stops at the first element that fails; the elements before it are already added to
    // band and r.
    if (ierr != 0) {
      if (iunit > 0) {
        cable_error_heading(iunit, "CABSK3");
        say(iunit, "");
        const auto ints = [&](std::string_view a, std::int64_t u, std::string_view b,
                              std::int64_t v) {
          say(iunit, Line().a(a).i(u, 16).a(b).i(v, 16).str());
        };
        const auto reals = [&](std::string_view a, double u, std::string_view b, double v) {
          say(iunit, Line().a(a).e(u, 16, 8).a(b).e(v, 16, 8).str());
        };
        ints(" iel   = ", iel, " icrsmt = ", types(iel));
        ints(" inod1 = ", n1, " inod2  = ", n2);
        reals(" QX    = ", load(3 * iel - 2), " QY     = ", load(3 * iel - 1));
        say(iunit, Line().a(" QZ    = ").e(load(3 * iel), 16, 8).str());
        reals(" X1    = ", c(n1, 1), " X2     = ", c(n2, 1));
        reals(" Y1    = ", c(n1, 2), " Y2     = ", c(n2, 2));
        reals(" Z1    = ", c(n1, 3), " Z2     = ", c(n2, 3));
        reals(" SEL   = ", L, " EA     = ", EA);
      }
      return;
    }
    // The forces are stored here, before their signs are turned for the residual.
    if (iforc == 1) std::ranges::copy(f, View1<double>(fel).span(6 * iel - 5, 6).begin());
    if (imat == 1) std::copy_n(s.begin(), 9, View1<double>(emat).span(9 * iel - 8, 9).begin());
    if (ires == 1) {
      // f holds the element at its ends, so the nodes receive the opposite.
      for (double& v : f) v = -v;
      GEMEFA(eqn, nodes.span(2 * iel - 1, 2), 2, 6, list);
      if (istif == 1)
        DADESF(list, 6, neq, s, band, f, r);
      else
        DADEF(list, 6, f, r);
    } else if (istif == 1) {
      GEMEFA(eqn, nodes.span(2 * iel - 1, 2), 2, 6, list);
      DADES(list, 6, neq, s, band);
    }
  }
}

}  // namespace orva
