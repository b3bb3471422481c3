/*
 * Turns a body's mass, stiffness, added mass, damping and wave excitation into motions by solving
 * one 6 x 6 complex system per frequency and direction. RAOCAL reads the tables from the store,
 * assembles the matrices of each frequency and hands the force of each direction to CMOTV. CMOTV
 * recasts the complex system as a real 12 x 12 one, which MATINS solves in place. The motion array
 * has the same layout as the excitation array, and its index and status words are written only
 * once all frequencies are done.
 */
#include "inputprog/motion_transfer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "signal/interpolation.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace idx = body_store::BodyIdx;
namespace st = body_store::BodyStat;

// Element (i, j) of a matrix by columns with leading dimension n.
constexpr I32 at(I32 i, I32 j, I32 n) { return i + n * (j - 1); }

// Words of the stiffness record before its 6 x 6 matrix.
constexpr I32 kStiffnessOffset = 6;

}  // namespace

// Each pass takes the largest element left in the unused rows and columns as pivot, brings it to
// the diagonal by a row swap and clears the rest of its column. For [[0, 3], [2, 1]] the pivots
// are 3 and then 2 with one swap, so DET is -6.
void MATINS(std::span<double> A, I32 NDIM, I32 N, std::span<double> B, I32 NDIMB, I32 M,
            double& DET, I32& ISTAT, std::span<I32> IWORK) {
  const View1<double> a(A), b(B);
  const View1<I32> w(IWORK);
  // Work columns: the pivot column of each pass, its row, and whether a column was used.
  const auto ipiv = [&](I32 k) -> I32& { return w(2 * NDIM + k); };
  const auto irow = [&](I32 k) -> I32& { return w(k); };
  const auto icol = [&](I32 k) -> I32& { return w(NDIM + k); };
  for (I32 k = 1; k <= N; ++k) ipiv(k) = 0;
  DET = 1.0;
  // The result counts as singular until the last line is reached, so every early return reports 2.
  ISTAT = 2;
  for (I32 pass = 1; pass <= N; ++pass) {
    double big = 0.0;
    I32 r = 0, c = 0;
    for (I32 i = 1; i <= N; ++i) {
      if (ipiv(i) == 1) continue;
      for (I32 j = 1; j <= N; ++j) {
        if (ipiv(j) == 1) continue;
        if (ipiv(j) > 1) return;
        if (std::fabs(a(at(i, j, NDIM))) > big) {
          big = std::fabs(a(at(i, j, NDIM)));
          r = i;
          c = j;
        }
      }
    }
    // Only an exact zero ends the solution here: [[1, 2], [2, 4]] leaves 1 - 2 * 0.5 = 0 after the
    // pivot 4.
    if (big == 0.0) {
      DET = 0.0;
      return;
    }
    if (++ipiv(c) > 1) return;
    if (r != c) {
      DET = -DET;
      for (I32 l = 1; l <= N; ++l) std::swap(a(at(r, l, NDIM)), a(at(c, l, NDIM)));
      for (I32 l = 1; l <= M; ++l) std::swap(b(at(r, l, NDIMB)), b(at(c, l, NDIMB)));
    }
    irow(pass) = r;
    icol(pass) = c;
    const double piv = a(at(c, c, NDIM));
    DET *= piv;
    // The pivot's own place is reused for the inverse: set to 1 before the division, it ends as 1
    // / piv. Zeroing a(i, c) below works the same way and leaves -f / piv, which is why f is saved
    // first.
    a(at(c, c, NDIM)) = 1.0;
    for (I32 l = 1; l <= N; ++l) a(at(c, l, NDIM)) /= piv;
    for (I32 l = 1; l <= M; ++l) b(at(c, l, NDIMB)) /= piv;
    for (I32 i = 1; i <= N; ++i) {
      if (i == c) continue;
      const double f = a(at(i, c, NDIM));
      a(at(i, c, NDIM)) = 0.0;
      for (I32 l = 1; l <= N; ++l) a(at(i, l, NDIM)) -= a(at(c, l, NDIM)) * f;
      for (I32 l = 1; l <= M; ++l) b(at(i, l, NDIMB)) -= b(at(c, l, NDIMB)) * f;
    }
  }
  // The row swaps are undone as column swaps, last one first, which turns A into the inverse of
  // the matrix passed in. B needs no such step, since its rows already stand in the order of the
  // unknowns.
  for (I32 pass = N; pass >= 1; --pass) {
    if (irow(pass) == icol(pass)) continue;
    for (I32 k = 1; k <= N; ++k) {
      std::swap(a(at(k, irow(pass), NDIM)), a(at(k, icol(pass), NDIM)));
    }
  }
  for (I32 k = 1; k <= N; ++k) {
    if (ipiv(k) != 1) return;
  }
  ISTAT = 1;
}

// With Z = R + iS the system becomes [[R, -S], [S, R]] acting on the real parts followed by the
// imaginary parts. Float input is widened to double before the products are formed. F is changed
// by each call, so a caller that passed the same F twice would add F2 twice.
void CMOTV(float W, std::span<const float> A, std::span<const float> B, std::span<const float> B2,
           std::span<const float> C, std::span<std::complex<float>> F,
           std::span<const std::complex<float>> F2, I32 IPRI, I32 IUNIT,
           std::span<std::complex<float>> X, I32& ISING) {
  if (IPRI > 9) write_line(IUNIT, Line().x(100).a("ENTER CMOTV").str());
  const View1<const float> a(A), b(B), b2(B2), c(C);
  const View1<std::complex<float>> f(F), x(X);
  const View1<const std::complex<float>> f2(F2);
  for (I32 k = 1; k <= 6; ++k) f(k) += f2(k);
  std::array<double, 144> z{};
  std::array<double, 12> rhs{};
  const View1<double> zz{std::span(z)}, rr{std::span(rhs)};
  const double w = W;
  for (I32 j = 1; j <= 6; ++j) {
    for (I32 i = 1; i <= 6; ++i) {
      const I32 e = at(i, j, 6);
      const double re = static_cast<double>(c(e)) - w * w * static_cast<double>(a(e));
      const double im = w * (static_cast<double>(b(e)) + static_cast<double>(b2(e)));
      // Element (1, 1) of the complex matrix fills words 1 and 79 with re, word 73 with -im and
      // word 7 with im.
      zz(at(i, j, 12)) = re;
      zz(at(i, j + 6, 12)) = -im;
      zz(at(i + 6, j, 12)) = im;
      zz(at(i + 6, j + 6, 12)) = re;
    }
  }
  for (I32 k = 1; k <= 6; ++k) {
    rr(k) = f(k).real();
    rr(k + 6) = f(k).imag();
  }
  std::array<I32, 36> work{};
  double det = 0.0;
  I32 istat = 0;
  MATINS(z, 12, 12, rhs, 12, 1, det, istat, work);
  ISING = 0;
  if (istat != 1) {
    for (I32 k = 1; k <= 4; ++k) write_line(IUNIT, "");
    write_line(IUNIT, Line().x(5).a("*** THE COEFFICIENT MATRIX IN CMOT IS").a(" SINGULAR ***")
                          .str());
    write_line(IUNIT, "");
    ISING = 1;
    for (I32 k = 1; k <= 6; ++k) x(k) = {0.0f, 0.0f};
  } else {
    for (I32 k = 1; k <= 6; ++k) {
      x(k) = {static_cast<float>(rr(k)), static_cast<float>(rr(k + 6))};
    }
  }
  if (IPRI > 9) write_line(IUNIT, Line().x(100).a("LEAVE CMOTV").str());
}

// ierr is not cleared on success, so the caller sets it to 0 beforehand. After an error return the
// motion table's index and status words keep their former values, even if part of array 33 has
// been filled.
void RAOCAL(std::span<I32> iwa, std::span<I32> IDX, std::span<I32> ISTAT, I32 IUNIT, I32& ierr) {
  const auto kidx = body_store::body_index(View1<I32>(IDX));
  const auto stat = body_store::body_status(View1<I32>(ISTAT));
  const std::span<const I32> ciwa(iwa);
  const View1<const float> cog = dms::array_view<const float>(ciwa, arr::kCog);
  const View1<const float> mass = dms::array_view<const float>(ciwa, arr::kMassCoefficients);
  const View1<const float> stiff = dms::array_view<const float>(ciwa, arr::kStiffness);
  const View1<const float> f32 = dms::array_view<const float>(ciwa, arr::kWaveForceTrf);
  const View1<float> x33 = dms::array_view<float>(iwa, arr::kMotionTrf);
  const bool linear_damping = stat(st::kLinearDamping) > 0;
  // Rigid-body mass matrix about the body's origin.
  std::array<float, 36> mm{};
  const View1<float> m{std::span(mm)};
  const float ms = mass(1), xg = cog(1), yg = cog(2), zg = cog(3);
  for (I32 k = 1; k <= 3; ++k) m(at(k, k, 6)) = ms;
  m(at(1, 5, 6)) = ms * zg;
  m(at(1, 6, 6)) = -ms * yg;
  m(at(2, 4, 6)) = -ms * zg;
  m(at(2, 6, 6)) = ms * xg;
  m(at(3, 4, 6)) = ms * yg;
  m(at(3, 5, 6)) = -ms * xg;
  // The lower left block is the transpose of the upper right one, which keeps the matrix
  // symmetric: m(5, 1) = m(1, 5) = ms * zg.
  for (I32 i = 1; i <= 3; ++i) {
    for (I32 j = 1; j <= 3; ++j) m(at(j + 3, i, 6)) = m(at(i, j + 3, 6));
  }
  // Inertia moments 11, 12, 22, 13, 23, 33.
  static constexpr I32 kInertia[6][3] = {{4, 4, 2}, {4, 5, 3}, {5, 5, 4},
                                         {4, 6, 5}, {5, 6, 6}, {6, 6, 7}};
  // A row of kInertia gives matrix row, matrix column and word of the mass record: {4, 6, 5} puts
  // word 5 into (4, 6) and (6, 4). The moments are used as stored, with no shift by the centre of
  // gravity.
  for (const auto& q : kInertia) {
    m(at(q[0], q[1], 6)) = mass(q[2]);
    m(at(q[1], q[0], 6)) = mass(q[2]);
  }
  std::array<float, 36> cc{}, zero{};
  for (I32 e = 1; e <= 36; ++e) View1{std::span(cc)}(e) = stiff(kStiffnessOffset + e);
  const I32 nfreq = kidx(idx::kAddedMassFrequencies), nterm = kidx(idx::kAddedMassTerms);
  const I32 nd = kidx(idx::kWaveTrfDirections), nf = kidx(idx::kWaveTrfFrequencies);
  std::array<I32, 6> pk{};
  // A start word of 0 or less marks a degree of freedom without excitation: its force stays zero
  // and its motion is not stored.
  for (I32 k = 1; k <= 6; ++k) View1{std::span(pk)}(k) = kidx.at(idx::kWaveTrfDofs, k - 1);
  const View1<const I32> p{std::span<const I32>(pk)};
  // The counts and start words come from a file: every block written or read must lie in both
  // arrays, or nothing is computed.
  {
    // A block has a real and an imaginary word per frequency and direction. With one direction,
    // three frequencies and start word 5, the last word used is 4 + 6 = 10. The 64-bit product
    // keeps large counts from overflowing before the comparison.
    const std::int64_t block = 2LL * nd * nf;
    bool fits = nd >= 0 && nf >= 0 && std::int64_t{nd} + nf <= f32.size() &&
                std::int64_t{nd} + nf <= x33.size();
    for (I32 k = 1; k <= 6 && fits; ++k) {
      if (p(k) <= 0) continue;
      fits = p(k) - 1 + block <= f32.size() && p(k) - 1 + block <= x33.size();
    }
    if (!fits) {
      write_line(IUNIT, Line().x(5).a("The excitation's blocks do not lie within the excitation")
                            .a(" and motion arrays").str());
      ierr = -1;
      ERRMES("RAOCAL", 10, IUNIT, ierr);
      return;
    }
  }
  std::span<const I32> k73;
  std::span<const float> r74;
  if (nterm > 0) {
    k73 = dms::array_view<const I32>(ciwa, arr::kAddedMassEntries).all();
    r74 = dms::array_view<const float>(ciwa, arr::kAddedMassValues).all();
  }
  const View1<const I32> ent(k73);
  const View1<const float> v74(r74);
  std::span<const float> bl;
  if (linear_damping) bl = dms::array_view<const float>(ciwa, arr::kLinearDamping).all();
  const View1<const float> vbl(bl);
  bool singular = false;
  for (I32 fi = 1; fi <= nf; ++fi) {
    const float w = f32(fi);
    x33(fi) = w;
    std::array<float, 36> aa{}, bb{};
    const View1<float> a{std::span(aa)}, b{std::span(bb)};
    for (I32 e = 1; e <= nterm; ++e) {
      const I32 i = ent(3 * e - 2), j = ent(3 * e - 1), pe = ent(3 * e);
      std::array<float, 1> out{}, wo = {w};
      I32 ichk = 0, s = 0;
      // Array 74 opens with its nfreq frequencies; pe is the one-based word where the term's added
      // mass starts, and its damping follows nfreq words later. With nfreq = 2 and pe = 3 these
      // are words 3-4 and 5-6.
      LININT(r74.subspan(static_cast<std::size_t>(pe - 1)), out, r74, wo, nfreq, 1, ichk, IUNIT,
             s);
      a(at(i, j, 6)) = out[0];
      if (s >= 0) {
        LININT(r74.subspan(static_cast<std::size_t>(pe - 1 + nfreq)), out, r74, wo, nfreq, 1,
               ichk, IUNIT, s);
      }
      if (s < 0) {
        ierr = -1;
        ERRMES("RAOCAL", 0, IUNIT, ierr);
        return;
      }
      b(at(i, j, 6)) = out[0];
    }
    // The rigid-body mass is added after the interpolated terms, because those are assigned, not
    // summed, and would overwrite it.
    for (I32 e = 1; e <= 36; ++e) {
      a(e) += m(e);
      if (linear_damping) b(e) += vbl(e);
    }
    for (I32 d = 1; d <= nd; ++d) {
      x33(nf + d) = f32(nf + d);
      std::array<std::complex<float>, 6> ff{}, f2{}, xx{};
      const View1<std::complex<float>> fv{std::span(ff)};
      // Directions run fastest within a block, then frequencies. With nd = 3 and p(k) = 10,
      // direction 2 of frequency 2 starts at 10 + 2 + 6 = 18.
      const auto pos = [&](I32 k) { return p(k) + 2 * (d - 1) + 2 * nd * (fi - 1); };
      for (I32 k = 1; k <= 6; ++k) {
        if (p(k) > 0) fv(k) = {f32(pos(k)), f32(pos(k) + 1)};
      }
      I32 ising = 0;
      CMOTV(w, aa, bb, zero, cc, ff, f2, 0, IUNIT, xx, ising);
      // A singular case does not stop the loop: CMOTV has set the motions to zero, they are stored
      // below, and the next case follows.
      if (ising != 0) {
        singular = true;
        write_line(IUNIT, Line().x(5).a("No motions at frequency").g(w, 12, 5)
                              .a(" rad/s, direction").g(f32(nf + d), 12, 5).str());
      }
      for (I32 k = 1; k <= 6; ++k) {
        if (p(k) <= 0) continue;
        x33(pos(k)) = View1{std::span(xx)}(k).real();
        x33(pos(k) + 1) = View1{std::span(xx)}(k).imag();
      }
    }
  }
  for (I32 k = 1; k <= 6; ++k) {
    kidx.at(idx::kMotionTrfDofs, k - 1) = kidx.at(idx::kWaveTrfDofs, k - 1);
    stat.at(st::kMotionTrf, k) = stat.at(st::kWaveTrf, k);
  }
  kidx(idx::kMotionTrfDirections) = nd;
  kidx(idx::kMotionTrfFrequencies) = nf;
  kidx(idx::kMotionTrfSymmetry) = kidx(idx::kWaveTrfSymmetry);
  stat(st::kMotionTrf) = stat(st::kWaveTrf);
  // The warning does not replace an error code that was already in ierr.
  if (singular && ierr >= 0) ierr = 1;
}

}  // namespace orva
