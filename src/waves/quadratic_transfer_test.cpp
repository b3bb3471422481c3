// Quadratic transfer functions: storage and evaluation, the force series they give, and the
// ringing load on vertical cylinders. Physical checks use the amplitude of a bin c of the
// pre-generation grid, a = 2 |c| / sqrt(NT).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "numerics/qtf_packed_index.h"
#include "waves/newman_drift.h"
#include "waves/quadratic_transfer.h"
#include "waves/ringing.h"

namespace orva::quadratic_transfer_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;
using QTF_PACKED_INDEX::IPRQTF;

constexpr I32 kOut = 6;
constexpr I32 kNt = 256, kBins = kNt / 2 + 1;
constexpr float kDw = 0.05f, kPi = 3.1415927f;
const float kRoot = std::sqrt(static_cast<float>(kNt));

// The bin value of a component of amplitude a and phase p.
C bin(float a, float p = 0.0f) { return std::polar(a * kRoot / 2.0f, p); }
float time_of(I32 sample) { return static_cast<float>(sample) * 2.0f * kPi / (kNt * kDw); }

class QtfTest : public test_support::FolderConsoleTest {
 protected:
  std::vector<C> eval = std::vector<C>(64 * 64), grid = std::vector<C>(201 * 201),
                 out = std::vector<C>(kBins);

  // A diagonal QTF (one direction, NFR frequencies) of the real values d through QTFDRI.
  static std::vector<float> diagonal_qtf(const std::vector<float>& freqs,
                                         const std::vector<float>& d, I32& nfr) {
    const I32 nf = static_cast<I32>(freqs.size());
    std::vector<float> drift(freqs);
    drift.push_back(0.0f);
    drift.insert(drift.end(), d.begin(), d.end());
    std::array<I32, 6> db{nf + 2, 0, 0, 0, 0, 0}, df{1, 0, 0, 0, 0, 0}, qb{}, qf{};
    std::vector<float> qtf(drift.size() + 2 * d.size());
    I32 ndir = 1, nfrd = nf, nqdir = 0, nqdir2 = 0, nfr2 = 0;
    QTFDRI(2, ndir, nfrd, db, df, drift, nqdir, nqdir2, nfr, nfr2, qb, qf, qtf);
    EXPECT_EQ(qb[0], nf + 2);
    return qtf;
  }
  // The series of components amps from bin k through kind 11 of the diagonal QTF d.
  std::vector<float> series(const std::vector<float>& freqs, const std::vector<float>& d,
                            const std::vector<C>& amps, I32 k, I32 mode = 1, I32 nq = 201) {
    I32 nfr = 0, ierr = 0;
    const std::vector<float> qtf = diagonal_qtf(freqs, d, nfr);
    const std::span<const float> q(qtf);
    QTFDEF(0.0f, 0.0f, 11, mode, nfr, 1, 1, 1, q.subspan(static_cast<std::size_t>(nfr), 1),
           q.subspan(static_cast<std::size_t>(nfr + 1)), eval, kOut, ierr);
    EXPECT_EQ(ierr, 0);
    I32 last = k + static_cast<I32>(amps.size());
    QTFFOR(amps, 1, 1, 1, k, kBins, eval, q.first(static_cast<std::size_t>(nfr)), nfr, k + 1,
           last, mode, kDw, out, nq, grid, kOut, ierr);
    EXPECT_EQ(ierr, 0) << output();
    const float* r = reinterpret_cast<const float*>(out.data());
    return {r, r + kNt};
  }
};

TEST_F(QtfTest, DifferenceFrequencyLoadAgainstNewman) {
  // One component of amplitude 1.5 at 0.5 rad/s (a grid node) and a coefficient 2 + w: D a^2.
  const std::vector<float> freqs{0.2f, 0.5f, 1.0f}, d{2.2f, 2.5f, 3.0f};
  std::vector<float> s = series(freqs, d, {bin(1.5f, 0.7f)}, 10);
  for (const float v : s) ASSERT_NEAR(v, 2.5f * 1.5f * 1.5f, 1e-4f * 5.625f);

  // Two components on grid nodes with D 2 and 8: the cross term takes the arithmetic mean 5.
  std::vector<C> two(11, C{});
  two.front() = bin(1.0f);
  two.back() = bin(0.5f);
  s = series({0.5f, 1.0f}, {2.0f, 8.0f}, two, 10);
  for (I32 n = 0; n < kNt; n += 7) {
    const float want = 2.0f + 8.0f * 0.25f + 2.0f * 5.0f * 0.5f * std::cos(0.5f * time_of(n));
    ASSERT_NEAR(View1{s}(n + 1), want, 1e-4f * 4.5f) << n;
  }

  // A coefficient constant over frequency: the series of Newman's approximation.
  std::vector<C> sea(40);
  for (std::size_t j = 0; j < sea.size(); ++j) {
    sea[j] = bin(0.3f + 0.02f * static_cast<float>(j % 7), 0.37f * static_cast<float>(j * j));
  }
  s = series({0.2f, 3.0f}, {3.0f, 3.0f}, sea, 8);
  std::vector<float> newman(kNt + 2), b(kNt + 2), work(kNt + 2), coef(sea.size(), 3.0f);
  I32 ierr = 0;
  NEWMAN(0, kNt, 8, kBins, static_cast<I32>(sea.size()), sea, coef, newman, b, work, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  float peak = 0.0f;
  for (I32 n = 0; n < kNt; ++n) peak = std::max(peak, std::abs(View1{newman}(n + 1)));
  for (I32 n = 0; n < kNt; ++n) ASSERT_NEAR(View1{s}(n + 1), View1{newman}(n + 1), 1e-4f * peak);
}

TEST_F(QtfTest, SumFrequencyIgnoresComponentsAboveHalfTheBins) {
  std::vector<C> sea(10);
  for (std::size_t j = 0; j < sea.size(); ++j) sea[j] = bin(0.5f, static_cast<float>(j));
  const std::vector<float> freqs{1.0f, 6.0f}, d{1.0f, 2.0f};
  // Bins 61..70 of 129: the last lies above 65, so only five components count.
  const std::vector<float> all = series(freqs, d, sea, 60, 2);
  sea.resize(5);
  EXPECT_EQ(series(freqs, d, sea, 60, 2), all);
  I32 nfr = 0, ierr = 0, last = 70;
  const std::vector<float> qtf = diagonal_qtf(freqs, d, nfr);
  QTFFOR(sea, 1, 1, 1, 60, kBins, eval, std::span(qtf).first(2), 2, 61, last, 2, kDw, out, 201,
         grid, kOut, ierr);
  EXPECT_EQ(last, 65);
}

TEST_F(QtfTest, DriftTableConversions) {
  // Two directions, three frequencies, degrees of freedom 1 and 3, a gap between the blocks.
  std::vector<float> drift{0.2f, 0.5f, 1.0f, 0.0f, 1.5f};
  drift.resize(40, 0.0f);
  std::array<I32, 6> db{6, 0, 20, 0, 0, 0}, df{1, 0, 1, 0, 0, 0}, qb{}, qf{};
  for (I32 k = 0; k < 6; ++k) {
    View1{drift}(6 + k) = 1.0f + static_cast<float>(k);
    View1{drift}(20 + k) = -2.0f * static_cast<float>(k);
  }
  std::vector<float> qtf(80, 0.0f), back(40, -9.0f);
  I32 ndir = 2, nfrd = 3, nqdir = 0, nqdir2 = 0, nfr = 0, nfr2 = 0;
  QTFDRI(2, ndir, nfrd, db, df, drift, nqdir, nqdir2, nfr, nfr2, qb, qf, qtf);
  EXPECT_EQ((std::array<I32, 4>{nqdir, nqdir2, nfr, nfr2}), (std::array<I32, 4>{2, 1, 3, 1}));
  std::array<I32, 6> db2{}, df2{};
  I32 ndir2 = 0, nfrd2 = 0;
  QTFDRI(1, ndir2, nfrd2, db2, df2, back, nqdir, nqdir2, nfr, nfr2, qb, qf, qtf);
  EXPECT_EQ(ndir2, 2);
  EXPECT_EQ(nfrd2, 3);
  EXPECT_EQ(db2, db);
  EXPECT_EQ(df2, df);
  for (I32 w : {1, 2, 3, 4, 5, 6, 11, 20, 25}) EXPECT_EQ(View1{back}(w), View1{drift}(w)) << w;

  // A full QTF of 30 frequencies and one direction: its diagonal fits 30 + 1 + 6 * 30 words.
  const I32 n = 30, words = 2 * n * (n + 1) / 2;
  std::vector<float> full(static_cast<std::size_t>(n + 1 + 6 * words), 0.5f);
  std::array<I32, 6> fb{}, ff{1, 1, 1, 1, 1, 1};
  for (I32 d = 1; d <= 6; ++d) {
    View1{fb}(d) = n + 2 + (d - 1) * words;
    for (I32 j = 1; j <= n; ++j) {
      View1{full}(View1{fb}(d) + 2 * IPRQTF(1, 1, j, j, 1, n, n) - 2) = 100.0f * d + j;
    }
  }
  std::vector<float> table(static_cast<std::size_t>(n + 1 + 6 * n), -1.0f);
  std::array<I32, 6> tb{}, tf{};
  I32 fd = 1, fd2 = 1, fn = n, fn2 = n, td = 0, tn = 0;
  QTFDRI(1, td, tn, tb, tf, table, fd, fd2, fn, fn2, fb, ff, full);
  for (I32 d = 1; d <= 6; ++d) {
    ASSERT_LE(View1{tb}(d) + n - 1, static_cast<I32>(table.size())) << d;
    for (I32 j = 1; j <= n; ++j) EXPECT_EQ(View1{table}(View1{tb}(d) + j - 1), 100.0f * d + j);
  }
}

TEST_F(QtfTest, EvaluationByKind) {
  // Three frequencies, three directions (0, 1, 2 rad) each with itself; a diagonal table whose
  // value at direction k is 10 k + frequency, and the same values in a full table.
  const I32 nf = 3, nd = 3;
  const std::vector<float> dirs{0.0f, 1.0f, 2.0f};
  std::vector<float> diag(static_cast<std::size_t>(2 * nf * nd)),
      full(static_cast<std::size_t>(2 * nd * nf * (nf + 1) / 2));
  for (I32 k = 1; k <= nd; ++k) {
    for (I32 i = 1; i <= nf; ++i) {
      View1{diag}(2 * IPRQTF(k, 1, i, 1, 1, nf, 1) - 1) = 10.0f * k + i;
      for (I32 j = i; j <= nf; ++j) {
        const I32 e = IPRQTF(k, 1, i, j, 1, nf, nf);
        View1{full}(2 * e - 1) = i == j ? 10.0f * k + i : 0.3f * k + j;
        View1{full}(2 * e) = i == j ? 0.0f : 0.1f * i;
      }
    }
  }
  std::vector<C> a(9), b(9);
  I32 ierr = 0;
  QTFDEF(0.5f, 0.0f, 11, 1, nf, 1, nd, 1, dirs, diag, a, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  QTFDEF(0.5f, 0.0f, 11, 1, nf, nf, nd, 1, dirs, full, b, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a[1].real(), (15.0f + 1.0f + 15.0f + 2.0f) / 2.0f);  // pair (1, 2) at 0.5 rad
  // The last table direction is read from the last interval.
  QTFDEF(2.0f, 0.0f, 11, 1, nf, 1, nd, 1, dirs, diag, a, kOut, ierr);
  EXPECT_FLOAT_EQ(a[8].real(), 33.0f);
  // Kind 12: (d, i) the conjugate of (i, d) in mode 1, the same value in a sum mode.
  for (const I32 mode : {1, 2}) {
    QTFDEF(1.0f, 0.0f, 12, mode, nf, nf, nd, 1, dirs, full, a, kOut, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NE(a[1].imag(), 0.0f);
    EXPECT_EQ(a[3], mode == 1 ? std::conj(a[1]) : a[1]) << mode;
  }
  // Refused: an unknown kind, a pair of directions on one table direction, kind 12 on a
  // diagonal.
  QTFDEF(0.0f, 0.0f, 13, 1, nf, 1, nd, 1, dirs, diag, a, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  QTFDEF(0.0f, 0.0f, 21, 1, nf, 1, 1, 1, dirs, diag, a, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  300")) << output();
  QTFDEF(0.0f, 0.0f, 12, 1, nf, 1, nd, 1, dirs, diag, a, kOut, ierr);
  EXPECT_EQ(ierr, -1);
}

TEST_F(QtfTest, ShortCrestedSeaRefusedForSingleDirectionKinds) {
  I32 nfr = 0;
  std::vector<float> qtf = diagonal_qtf({0.2f, 2.0f}, {1.0f, 1.0f}, nfr);
  // Two wave directions, both on the table's one direction.
  std::vector<float> dir{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
  std::vector<C> amps(20, bin(0.1f));
  std::vector<float> slots(2 * (kNt + 2), 1.0f), rwork(13 * kNt);
  std::vector<C> fwork(kBins), kwork(kBins);
  const std::array<float, 2> freq{kDw, 10 * kDw};
  const std::array<I32, 6> blocks{nfr + 2, 0, 0, 0, 0, 0};
  I32 ierr = 0;
  // No channel of a degree of freedom: nothing added, no error.
  WAVQTF(kNt, 9.81f, 1.025f, 100.0f, 0.0f, 0.0f, 0.0f, 10, kBins, 10, 2, dir, amps, freq, 2,
         std::array<I32, 2>{7, 10}, 11, nfr, 1, 1, 1, 1, blocks, qtf, {}, 0, 1, eval, 201, grid,
         slots, fwork, kwork, rwork, kOut, ierr);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](float v) { return v == 1.0f; }));
  WAVQTF(kNt, 9.81f, 1.025f, 100.0f, 0.0f, 0.0f, 0.0f, 10, kBins, 10, 2, dir, amps, freq, 2,
         std::array<I32, 2>{7, 11}, 11, nfr, 1, 1, 1, 1, blocks, qtf, {}, 0, 1, eval, 201, grid,
         slots, fwork, kwork, rwork, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("\n\n     *** ERROR, Linear superposition of QTF forces in\n"
                    "     short crested seas is not allowed\n"))
      << output();
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - WAVQTF"));
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  112"));
}

TEST_F(QtfTest, SumFrequencyRunAddsTheRingingOfTheCylinders) {
  I32 nfr = 0;
  const std::vector<float> qtf = diagonal_qtf({0.2f, 2.0f}, {1.0f, 2.0f}, nfr);
  std::vector<float> dir{0.0f, 0.0f, 1.0f};
  std::vector<C> amps(10);
  for (std::size_t j = 0; j < amps.size(); ++j) amps[j] = bin(0.4f, 0.9f * static_cast<float>(j));
  const std::vector<float> cyl{4.0f, 2.0f, 3.0f, 15.0f};
  const std::array<float, 2> freq{kDw, 10 * kDw};
  const std::array<I32, 6> blocks{nfr + 2, 0, 0, 0, 0, 0};
  std::vector<C> fwork(kBins), kwork(kBins);
  std::vector<float> rwork(13 * kNt);
  const auto run = [&](I32 mode, I32 ncyl) {
    std::vector<float> slot(kNt + 2, 0.0f);
    I32 ierr = 0;
    WAVQTF(kNt, 9.81f, 1.025f, 100.0f, 0.0f, 0.0f, 0.0f, 10, kBins, 10, 1, dir, amps, freq, 1,
           std::array<I32, 1>{1}, 11, nfr, 1, 1, 1, mode, blocks, qtf, cyl, ncyl, 4, eval, 201,
           grid, slot, fwork, kwork, rwork, kOut, ierr);
    EXPECT_EQ(ierr, 0) << output();
    return slot;
  };
  const std::vector<float> plain = run(2, 0), with = run(2, 1);
  std::vector<float> ring(kNt + 2);
  I32 ierr = 0;
  RING3(amps, 1, 1, kNt, 1, 10, 10, cyl, dir, 9.81f, freq, ring, kwork, rwork, kOut, ierr,
        100.0f, 1.025f);
  ASSERT_EQ(ierr, 0);
  float peak = 0.0f;
  for (I32 n = 1; n <= kNt; ++n) peak = std::max(peak, std::abs(View1{ring}(n)));
  ASSERT_GT(peak, 0.0f);
  for (I32 n = 1; n <= kNt; ++n) {
    ASSERT_NEAR(View1{with}(n) - View1{plain}(n), View1{ring}(n), 1e-4f * peak) << n;
  }
  // A difference-frequency QTF adds no ringing.
  EXPECT_EQ(run(1, 1), run(1, 0));
}

TEST(RingingTest, DepthCoefficients) {
  struct Case {
    float z, beta, gamma;
  };
  for (const Case c : {Case{0.05f, 0.2524416f, 0.01216615f}, Case{50.0f, 3.99829f, 4.93392f},
                       Case{50.5f, 4.0f, 4.95037f}, Case{0.0f, 0.0f, 0.0f},
                       Case{-1.0f, 0.0f, 0.0f}, Case{2.0f, 3.35189f, 1.99956f},
                       Case{9.0f, (3.93433f + 3.95743f) / 2.0f, (4.04605f + 4.2515f) / 2.0f}}) {
    float b = -1.0f, g = -1.0f;
    BETAGAM(c.z, b, g);
    EXPECT_NEAR(b, c.beta, 2e-7f) << c.z;
    EXPECT_NEAR(g, c.gamma, 2e-7f) << c.z;
  }
}

TEST(RingingTest, KinematicsOfOneComponent) {
  // One component of amplitude 0.8 at 0.5 rad/s from bin 10; a component at frequency 0 is
  // left out (K = 0 with a first amplitude that would otherwise add a mean).
  const float a = 0.8f, w = 0.5f;
  std::vector<float> kin(13 * kNt), rwork(kNt + 2);
  std::vector<C> cwork(kBins);
  const std::array<float, 2> freq{kDw, 0.0f};
  std::vector<C> amps(11, C{});
  amps.front() = bin(5.0f);
  amps.back() = bin(a);
  I32 ierr = 0;
  WAVKIN(13, 11, kNt, 0, freq, 9.81f, amps, kin, cwork,
         std::span<float>(reinterpret_cast<float*>(cwork.data()), kNt + 2), kOut, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<const float> k(kin);
  for (I32 n = 0; n < kNt; n += 5) {
    const float t = time_of(n);
    const float eta = a * std::cos(w * t);
    EXPECT_NEAR(k(13 * n + 11), eta, 1e-5f) << n;
    EXPECT_NEAR(k(13 * n + 1), w * eta, 1e-5f) << n;
    // w leads the elevation by a quarter period.
    EXPECT_NEAR(k(13 * n + 7), w * a * std::cos(w * t + kPi / 2.0f), 1e-5f) << n;
  }
}

TEST(RingingTest, LoadSeriesZerosAndTheFirstDirection) {
  const std::array<float, 2> freq{kDw, 10 * kDw};
  const std::vector<float> cyl{5.0f, -3.0f, 4.0f, 20.0f};
  std::vector<float> out(kNt + 2, 7.0f), kin(13 * kNt);
  std::vector<C> cwork(kBins);
  std::vector<C> one(10);
  for (std::size_t j = 0; j < one.size(); ++j) one[j] = bin(0.5f, 0.3f * static_cast<float>(j));
  std::vector<float> dir1{0.3f, std::sin(0.3f), std::cos(0.3f)};
  I32 ierr = 0;
  // No cylinders, and degree of freedom 3: zeros.
  RING3(one, 1, 0, kNt, 1, 10, 10, cyl, dir1, 9.81f, freq, out, cwork, kin, kOut, ierr, 100.0f,
        1.025f);
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + kNt, [](float v) { return v == 0.0f; }));
  RING3(one, 1, 1, kNt, 3, 10, 10, cyl, dir1, 9.81f, freq, out, cwork, kin, kOut, ierr, 100.0f,
        1.025f);
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + kNt, [](float v) { return v == 0.0f; }));
  // Two directions, the second empty: the series of the first alone.
  std::vector<float> alone(kNt + 2);
  RING3(one, 1, 1, kNt, 1, 10, 10, cyl, dir1, 9.81f, freq, alone, cwork, kin, kOut, ierr, 100.0f,
        1.025f);
  ASSERT_EQ(ierr, 0);
  EXPECT_GT(*std::max_element(alone.begin(), alone.begin() + kNt), 0.0f);
  std::vector<C> two(20);
  for (I32 j = 1; j <= 10; ++j) View1{two}(2 * j - 1) = View1{one}(j);
  std::vector<float> dir2{0.3f, 1.2f, std::sin(0.3f), std::sin(1.2f), std::cos(0.3f),
                          std::cos(1.2f)};
  RING3(two, 2, 1, kNt, 1, 10, 10, cyl, dir2, 9.81f, freq, out, cwork, kin, kOut, ierr, 100.0f,
        1.025f);
  ASSERT_EQ(ierr, 0);
  // (The shifts to the cylinder and back round the amplitudes a little at each call.)
  for (I32 n = 1; n <= kNt; ++n) {
    ASSERT_NEAR(View1{out}(n), View1{alone}(n), 1e-5f * std::abs(View1{alone}(n)) + 1e-5f) << n;
  }
}

}  // namespace
}  // namespace orva::quadratic_transfer_test
