/*
 * Builds the rotor-to-section rotation of each blade element at each ghost blade. Nodes and
 * outward directions are first turned to the blade's azimuth, a normal is derived from them, and
 * its angles plus pitch and twist give the frame. Results depend only on the arguments, so the
 * blade geometry has to be filled in beforehand.
 */
#include "turbines/vawt_section_frames.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/views.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_section_models.h"

namespace orva::vawt_bem {

namespace {

using I32 = std::int32_t;
using Mat3 = std::array<double, 9>;  // column first
using Vec3 = std::array<double, 3>;

// A blade-input vector turned to azimuth psi, in the rotor frame.
Vec3 turn(View1<const double> v, double psi) {
  // At psi = 90 degrees, radius 5, height 2 and offset 0 become (0, 5, 2).
  const double c = std::cos(psi), s = std::sin(psi);
  return {c * v(1) - s * v(3), s * v(1) + c * v(3), v(2)};
}

// The matrix of the rows given.
Mat3 rows(Vec3 r1, Vec3 r2, Vec3 r3) {
  // Rows are interleaved because Mat3 is stored by columns: r1[1] lands at index 3.
  return {r1[0], r2[0], r3[0], r1[1], r2[1], r3[1], r1[2], r2[2], r3[2]};
}

// Turn about the third axis with the rows (c, s, 0), (-s, c, 0), (0, 0, 1).
Mat3 about_third(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return rows({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

Mat3 product(const Mat3& a, const Mat3& b) {
  Mat3 c{};
  MATMATMULT(Matrix1<double>(c, 3, 3), Matrix1<const double>(a, 3, 3),
             Matrix1<const double>(b, 3, 3), 3, 3);
  return c;
}

}  // namespace

void PREPVAWTBEMTIMESTEP(I32 NELEMBLADE, I32 NGHOST, double AZIMUTH0,
                         std::span<const double> GHOSTPITCH, std::span<const double> ELEMTWIST,
                         std::span<const double> NODECOORD,
                         std::span<const double> ELEMDIRECTION, std::span<double> TSECTION,
                         I32& ierr) {
  // Leaves TSECTION and ierr untouched; ierr is not cleared on success either.
  if (NGHOST <= 0 || NELEMBLADE <= 0) return;
  const Matrix1<const double> nodes(NODECOORD, 3, NELEMBLADE + 1);
  const Matrix1<const double> outward(ELEMDIRECTION, 3, NELEMBLADE);
  const Matrix1<const double> pitch(GHOSTPITCH, NELEMBLADE, NGHOST);
  const View1<const double> twist(ELEMTWIST);
  const Matrix1<double> frames(TSECTION, 9, NELEMBLADE * NGHOST);
  const Mat3 quarter = rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1});
  for (I32 g = 1; g <= NGHOST; ++g) {
    const double psi = AZIMUTH0 + (g - 1) * 2.0 * kPi / NGHOST;
    for (I32 e = 1; e <= NELEMBLADE; ++e) {
      const Vec3 a = turn(nodes.column(e), psi), b = turn(nodes.column(e + 1), psi);
      const Vec3 span{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      const auto [G, H, I] = turn(outward.column(e), psi);
      // Perpendicular to the span, since the products cancel in the dot product, and in the
      // vertical plane through the outward direction.
      Vec3 n{G * span[2], H * span[2], -(G * span[0] + H * span[1])};
      // Makes the normal point outward whichever way the nodes are numbered.
      if (G * n[0] + H * n[1] + I * n[2] < 0.0) n = {-n[0], -n[1], -n[2]};
      const double length = MAGNITUDE(n);
      // The test precedes the division by length; frames already written stay, later ones keep
      // their old values.
      if (length < 1e-6) {
        ierr = -1;
        LOGERROR(vawt_error_log(), kDeepStallAngle);
        return;
      }
      const Vec3 unit{n[0] / length, n[1] / length, n[2] / length};
      const double theta = std::atan2(H, G);
      const double phi = std::atan2(-unit[2], std::sqrt(unit[0] * unit[0] + unit[1] * unit[1]));
      const double beta = pitch(e, g) + twist(e);
      const double cp = std::cos(phi), sp = std::sin(phi);
      const Mat3 tilt = rows({cp, 0, -sp}, {0, 1, 0}, {sp, 0, cp});
      // The rightmost factor acts first: theta and phi bring the normal onto the first axis, beta
      // turns it about the third, quarter moves the first axis to the second. A vertical span of
      // 2.5 with outward direction (5, 0, 0) gives n = (12.5, 0, 0), which at zero beta maps to
      // (0, 1, 0).
      const Mat3 t = product(product(product(quarter, about_third(beta)), tilt),
                             about_third(theta));
      const View1<double> out = frames.column(e + (g - 1) * NELEMBLADE);
      for (I32 i = 1; i <= 9; ++i) out(i) = View1<const double>(t)(i);
    }
  }
}

}  // namespace orva::vawt_bem
