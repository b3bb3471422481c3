/*
 * Checks the motion solver at three levels: CMOTV against a separate complex elimination, MATINS
 * on 2 x 2 matrices that can be worked by hand, and RAOCAL on a body excited in heave only.
 * HeaveBody fills a body store whose answer follows from a one-degree-of-freedom formula; its run
 * has to come before x3, which reads the motions RAOCAL stored.
 */
#include "inputprog/motion_transfer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::motion_transfer {
namespace {

using I32 = std::int32_t;
using cd = std::complex<double>;
namespace arr = body_store::array;
namespace idx = body_store::BodyIdx;
namespace st = body_store::BodyStat;

class MotionTransfer : public test_support::FolderConsoleTest {};

// Complex Gaussian elimination with partial pivoting, independent of the code under test.
std::array<cd, 6> complex_solve(std::array<std::array<cd, 6>, 6> z, std::array<cd, 6> f) {
  // z and f are copies, so the caller's matrix survives the elimination. The matrix has to be
  // regular, since the pivot is divided by without a test for zero.
  for (int c = 0; c < 6; ++c) {
    int p = c;
    for (int r = c + 1; r < 6; ++r) {
      if (std::abs(z[r][c]) > std::abs(z[p][c])) p = r;
    }
    std::swap(z[c], z[p]);
    std::swap(f[c], f[p]);
    for (int r = c + 1; r < 6; ++r) {
      const cd q = z[r][c] / z[c][c];
      for (int k = c; k < 6; ++k) z[r][k] -= q * z[c][k];
      f[r] -= q * f[c];
    }
  }
  std::array<cd, 6> x{};
  for (int r = 5; r >= 0; --r) {
    cd s = f[r];
    for (int k = r + 1; k < 6; ++k) s -= z[r][k] * x[k];
    x[r] = s / z[r][r];
  }
  return x;
}

TEST_F(MotionTransfer, FullSystemEqualsAComplexSolve) {
  std::array<float, 36> a{}, b{}, c{}, zero{};
  std::array<std::array<cd, 6>, 6> z{};
  const double w = 0.8;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      // Off the diagonal a and c are unsymmetric, for example a(1, 2) = 2.5 but a(2, 1) = 4, so a
      // mix-up of rows and columns changes the answer.
      const int e = i + 6 * j;
      a[e] = static_cast<float>(i == j ? 100.0 + 10 * i : 3.0 + i - 0.5 * j);
      b[e] = static_cast<float>(i == j ? 20.0 : 1.0 + 0.25 * (i + j));
      c[e] = static_cast<float>(i == j ? 500.0 + 7 * j : 2.0 * (i - j));
      z[i][j] = cd(c[e] - w * w * a[e], w * b[e]);
    }
  }
  std::array<std::complex<float>, 6> f{}, f2{}, x{};
  std::array<cd, 6> fd{};
  for (int k = 0; k < 6; ++k) {
    f[k] = {1.0f + k, -0.5f * k};
    fd[k] = cd(f[k].real(), f[k].imag());
  }
  I32 ising = 0;
  CMOTV(static_cast<float>(w), a, b, zero, c, f, f2, 0, 6, x, ising);
  EXPECT_EQ(ising, 0);
  const std::array<cd, 6> xe = complex_solve(z, fd);
  for (int k = 0; k < 6; ++k) {
    // The bound is relative and not tighter because the motions come back as floats and w is
    // narrowed from 0.8 on the way in.
    EXPECT_LT(std::abs(cd(x[k].real(), x[k].imag()) - xe[k]), 1e-5 * std::abs(xe[k])) << k;
  }
}

TEST_F(MotionTransfer, SingularMatrixIsReported) {
  std::array<double, 4> a = {1.0, 2.0, 2.0, 4.0};
  std::array<double, 2> b = {1.0, 1.0};
  std::array<I32, 6> work{};
  double det = 0.0;
  I32 istat = 0;
  MATINS(a, 2, 2, b, 2, 1, det, istat, work);
  EXPECT_EQ(istat, 2);
  std::array<double, 4> g = {0.0, 2.0, 3.0, 1.0};  // [[0, 3], [2, 1]] by columns
  std::array<double, 2> r = {3.0, 3.0};
  // The largest element, 3, lies in row 1 and column 2, so this case goes through the row swap.
  // The flags left in work by the first call do no harm, as MATINS resets them.
  MATINS(g, 2, 2, r, 2, 1, det, istat, work);
  EXPECT_EQ(istat, 1);
  EXPECT_NEAR(r[0], 1.0, 1e-12);
  EXPECT_NEAR(r[1], 1.0, 1e-12);
  EXPECT_NEAR(det, -6.0, 1e-12);
}

// A heave body: mass 15375, added mass 5000 and damping 2000 in heave, stiffness 30165.75 in
// heave only, a unit-amplitude heave excitation equal to the stiffness.
struct HeaveBody {
  body_store_test::BodyStorage s;
  std::vector<float> freqs;
  explicit HeaveBody(std::vector<float> w) : freqs(std::move(w)) {
    const I32 nf = static_cast<I32>(freqs.size());
    View1<float> cog = s.define<float>(arr::kCog, 3);
    (void)cog;
    View1<float> mass = s.define<float>(arr::kMassCoefficients, 7);
    // Words 2, 4 and 7 are the diagonal moments (4, 4), (5, 5) and (6, 6). With the mass they keep
    // the matrix regular at nonzero frequencies, where stiffness acts in heave alone.
    mass(1) = 15375.0f;
    mass(2) = 1.0e5f;
    mass(4) = 1.0e5f;
    mass(7) = 1.0e5f;
    View1<float> stiff = s.define<float>(arr::kStiffness, 42);
    // Element (3, 3) is word 3 + 6 * 2 = 15 of the matrix, which starts after 6 other words.
    stiff(6 + 3 + 6 * 2) = 30165.75f;
    View1<I32> k73 = s.define<I32>(arr::kAddedMassEntries, 3);
    // One term at row 3, column 3, with its values from word 3 of array 74. Equal values at
    // frequencies 0 and 3 make added mass and damping constant between them.
    k73(1) = 3;
    k73(2) = 3;
    k73(3) = 3;
    View1<float> r74 = s.define<float>(arr::kAddedMassValues, 6);
    r74(1) = 0.0f;
    r74(2) = 3.0f;
    r74(3) = 5000.0f;
    r74(4) = 5000.0f;
    r74(5) = 2000.0f;
    r74(6) = 2000.0f;
    const I32 n = nf + 1 + 2 * nf;
    View1<float> f32 = s.define<float>(arr::kWaveForceTrf, n);
    for (I32 k = 1; k <= nf; ++k) {
      f32(k) = freqs.at(static_cast<std::size_t>(k - 1));
      f32(nf + 1 + 2 * k - 1) = 30165.75f;
    }
    f32(nf + 1) = 0.0f;
    s.define<float>(arr::kMotionTrf, n);
    s.kbdy()(idx::kWaveTrfDirections) = 1;
    s.kbdy()(idx::kWaveTrfFrequencies) = nf;
    // Heave has offset 2 in the index but offset 3 in the status table, where offset 0 is the
    // overall status.
    s.kbdy().at(idx::kWaveTrfDofs, 2) = nf + 2;
    s.kbdy()(idx::kAddedMassFrequencies) = 2;
    s.kbdy()(idx::kAddedMassTerms) = 1;
    s.irbdy()(st::kWaveTrf) = 1;
    s.irbdy().at(st::kWaveTrf, 3) = 1;
  }
  I32 run() {
    I32 ierr = 0;
    std::span<I32> k(s.idx().data(), static_cast<std::size_t>(s.idx().size()));
    std::span<I32> t(s.stat().data(), static_cast<std::size_t>(s.stat().size()));
    RAOCAL(s.iwa(), k, t, 6, ierr);
    return ierr;
  }
  std::complex<float> x3(I32 f) {
    const View1<float> x = s.view<float>(arr::kMotionTrf);
    const I32 nf = static_cast<I32>(freqs.size());
    return {x(nf + 2 + 2 * (f - 1)), x(nf + 3 + 2 * (f - 1))};
  }
};

TEST_F(MotionTransfer, HeaveBodyMatchesTheOneDegreeOfFreedomForm) {
  const float wn = std::sqrt(30165.75f / (15375.0f + 5000.0f));
  HeaveBody h({0.01f, wn, 2.0f});
  EXPECT_EQ(h.run(), 0);
  // The expected size is k / |k - w^2 M + i w B| with M = 20375 and B = 2000. At wn only damping
  // is left: 30165.75 / (1.21677 * 2000) = 12.396, with a phase of -90 degrees.
  EXPECT_NEAR(std::abs(h.x3(1)), 1.0001, 1e-4);
  EXPECT_NEAR(std::abs(h.x3(2)), 12.396, 2e-3);
  EXPECT_NEAR(std::arg(h.x3(2)) * 180.0 / std::acos(-1.0), -90.0, 0.05);
  EXPECT_NEAR(std::abs(h.x3(3)), 0.58586, 1e-4);
  EXPECT_EQ(h.s.kbdy().at(idx::kMotionTrfDofs, 2), h.s.kbdy().at(idx::kWaveTrfDofs, 2));
  EXPECT_EQ(h.s.irbdy()(st::kMotionTrf), 1);
  const std::vector<float> first(h.s.view<float>(arr::kMotionTrf).data(),
                                 h.s.view<float>(arr::kMotionTrf).data() + 10);
  EXPECT_EQ(h.run(), 0);
  const std::vector<float> second(h.s.view<float>(arr::kMotionTrf).data(),
                                  h.s.view<float>(arr::kMotionTrf).data() + 10);
  EXPECT_EQ(first, second);
}

TEST_F(MotionTransfer, SingularFrequencyStoresZerosAndWarns) {
  // At frequency 0 nothing holds the body in surge.
  HeaveBody h({0.0f, 1.0f});
  EXPECT_EQ(h.run(), 1);
  // Heave alone would have a solution here, but the whole 6 x 6 system is singular, so its motion
  // is zeroed too.
  EXPECT_EQ(h.x3(1), std::complex<float>(0.0f, 0.0f));
  EXPECT_GT(std::abs(h.x3(2)), 0.0f);
  EXPECT_TRUE(shown("*** THE COEFFICIENT MATRIX IN CMOT IS SINGULAR ***"));
}

}  // namespace
}  // namespace orva::motion_transfer
