/*
 * Checks the directional sums against hand-worked values, the phase shifts against each other, and
 * the refused calls against ierr and the printed lines. The sum tests use small tables that are
 * linear in direction and frequency, so interpolation should add nothing beyond rounding. The
 * shift test runs PHAPOS forward and back, then compares it with PHAPO2. Error texts are looked up
 * with the fixture's shown().
 */
#include "waves/transfer_sums.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "signal/wave_spectra.h"

namespace orva::transfer_sums_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;

constexpr I32 kOut = 6;

class TransferSumsTest : public test_support::FolderConsoleTest {};

void expect_near(C a, C b, float tol = 1e-5f) {
  EXPECT_NEAR(a.real(), b.real(), tol);
  EXPECT_NEAR(a.imag(), b.imag(), tol);
}

TEST_F(TransferSumsTest, EveryCodeOnATwoDirectionTable) {
  // Tables 1 + beta + 2 w at directions 0, 1 and frequencies 0.5, 1.5 (bilinear, so the hand
  // values are exact); waves at 0.25 and 0.75 rad, frequencies 0.75 and 1.25.
  const std::array<float, 2> tdir{0.0f, 1.0f}, tfreq{0.5f, 1.5f}, dir{0.25f, 0.75f};
  // Directions run fastest: 2 and 3 belong to frequency 0.5, 4 and 5 to frequency 1.5.
  const std::array<float, 4> d{2.0f, 3.0f, 4.0f, 5.0f};
  const std::array<C, 4> h{C(2), C(3), C(4), C(5)};
  const std::array<float, 2> freq{0.5f, 0.75f};
  const std::array<C, 4> c{C(1, 1), C(2, 0), C(-1, 0), C(0, 1)};
  const auto r = [](float v) { return std::sqrt(v); };
  // One row per code. At w = 0.75 the coefficients are 2.75 and 3.25, so code 3 gives 2.75 (1 + i)
  // + 3.25 * 2 = 9.25 + 2.75i and code 5 gives 2.75 * 2 + 3.25 * 4 = 18.5. No coefficient is
  // negative, so the second half of code 6 is zero and its first half equals code 7.
  const std::vector<std::vector<C>> expected = {
      {C(3, 1), C(-1, 1)},
      {C(6), C(2)},
      {C(9.25f, 2.75f), C(-3.75f, 4.25f)},
      {C(57.375f), C(32.125f)},
      {C(18.5f), C(8.0f)},
      {r(2.75f) * C(1, 1) + 2.0f * r(3.25f), C(-r(3.75f), r(4.25f)), C(0), C(0)},
      {r(2.75f) * C(1, 1) + 2.0f * r(3.25f), C(-r(3.75f), r(4.25f))},
  };
  for (I32 code = 1; code <= 7; ++code) {
    // Four places because code 6 writes two per frequency; the other codes fill the first two.
    std::vector<C> out(4, C(99));
    I32 ierr = 0;
    UNDIRC(code, 2, dir, 2, freq, c, 2, tdir, 2, tfreq, h, d, out, kOut, ierr);
    ASSERT_EQ(ierr, 0) << code;
    const auto& e = View1{std::span(expected)}(code);
    for (std::size_t j = 0; j < e.size(); ++j) expect_near(out[j], e[j], 1e-4f);
  }
}

TEST_F(TransferSumsTest, OneTableDirectionAndTheTableEnds) {
  const std::array<float, 1> tdir{0.0f};
  const std::array<float, 2> tfreq{0.5f, 1.5f}, d{1.0f, 2.0f}, neg{-4.0f, -4.0f};
  const std::array<C, 2> h{C(1), C(2)};
  const std::array<C, 1> c{C(1, 1)};
  std::array<C, 2> out{};
  I32 ierr = 0;
  // 0.005 rad off the single direction is taken as equal; code 7 of a negative coefficient.
  const std::array<float, 1> near{0.005f}, far{0.02f};
  const std::array<float, 2> at1{0.5f, 1.0f};
  // The root of -4 is 2i. H may be empty here because code 7 reads D alone.
  UNDIRC(7, 1, near, 1, at1, c, 1, tdir, 2, tfreq, {}, neg, out, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  expect_near(out[0], C(0, 2) * C(1, 1));
  // Above the table: code 5 holds the last frequency, code 3 extrapolates.
  const std::array<float, 2> at25{0.5f, 2.5f};
  // D held at its last value 2, times |1 + i|^2 = 2, gives 4.
  UNDIRC(5, 1, near, 1, at25, c, 1, tdir, 2, tfreq, {}, d, out, kOut, ierr);
  expect_near(out[0], C(4));
  // H rises by 1 per unit of frequency, so at w = 2.5 it is 1 + 2 = 3.
  UNDIRC(3, 1, near, 1, at25, c, 1, tdir, 2, tfreq, h, {}, out, kOut, ierr);
  expect_near(out[0], C(3, 3));
  // Code 6: a coefficient of exactly 0 belongs to the first half.
  const std::array<float, 2> zero{0.0f, 0.0f};
  // Preset to 9 so that the zeros below prove both OUT(1) and OUT(NFREQ + 1) were written.
  out = {C(9), C(9)};
  UNDIRC(6, 1, near, 1, at1, c, 1, tdir, 2, tfreq, {}, zero, out, kOut, ierr);
  expect_near(out[0], C(0));
  expect_near(out[1], C(0));
  ASSERT_EQ(ierr, 0);
  UNDIRC(3, 1, far, 1, at1, c, 1, tdir, 2, tfreq, h, {}, out, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     COEFFICENTS ARE GIVEN FOR DIRECTION   0.000     ONLY")) << output();
  EXPECT_TRUE(shown("     WAVE DIRECTION IS  0.2000E-01"));
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  305"));
}

TEST_F(TransferSumsTest, EmptySumsAndRefusedCalls) {
  const std::array<float, 2> freq{0.5f, 1.0f};
  std::array<C, 2> out{C(7), C(7)};
  I32 ierr = 0;
  // No frequency: nothing written; no direction: zero sums.
  UNDIRC(1, 1, std::array<float, 1>{}, 0, freq, {}, 0, {}, 0, {}, {}, {}, out, kOut, ierr);
  EXPECT_EQ(out[0], C(7));
  UNDIRC(2, 0, {}, 2, freq, {}, 0, {}, 0, {}, {}, {}, out, kOut, ierr);
  EXPECT_EQ(out[0], C(0));
  EXPECT_EQ(out[1], C(0));
  ASSERT_EQ(ierr, 0);
  UNDIRC(8, 0, {}, 2, freq, {}, 0, {}, 0, {}, {}, {}, out, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ICODE =     8")) << output();
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL   10"));
  // UNDIRC does not clear ierr, so the -1 of the refused code has to go before the next check can
  // tell anything.
  ierr = 0;
  UNDIRC(3, 0, {}, 2, freq, {}, 0, {}, 0, {}, {}, {}, out, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL   50"));
}

TEST_F(TransferSumsTest, PhaseShiftsUndoAndAgree) {
  // Three directions by four frequencies.
  const std::array<float, 3> dir{0.3f, 1.9f, 4.0f};
  const std::array<float, 2> freq{0.1f, 0.4f};
  std::vector<C> c, orig;
  for (I32 k = 0; k < 12; ++k) c.emplace_back(std::cos(0.7f * k), 1.0f + 0.1f * k);
  orig = c;
  I32 ierr = 0;
  PHAPOS(9.81f, 50.0f, 30.0f, -40.0f, 4, 3, dir, c, freq, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<C> shifted = c;
  PHAPOS(9.81f, 50.0f, -30.0f, 40.0f, 4, 3, dir, c, freq, kOut, ierr);
  for (std::size_t k = 0; k < c.size(); ++k) expect_near(c[k], orig[k]);
  // The same shift with the wave numbers and the sines and cosines given.
  std::array<float, 9> t{};
  std::array<float, 4> wk{};
  for (std::size_t i = 0; i < 3; ++i) {
    t[i] = dir[i];
    t[3 + i] = std::sin(dir[i]);
    t[6 + i] = std::cos(dir[i]);
  }
  for (std::size_t j = 0; j < 4; ++j) {
    I32 st = 0;
    // The frequencies repeat those PHAPOS steps through: 0.4, 0.5, 0.6 and 0.7.
    wk[j] = WAVNUM(3.1415927f, 0.4f + 0.1f * static_cast<float>(j), 9.81f, 50.0f, kOut, st);
  }
  std::vector<C> second = orig;
  PHAPO2(30.0f, -40.0f, 4, 3, t, second, wk);
  // The tolerance is wider than for the undo check: PHAPOS adds up its frequencies while the list
  // above multiplies, so the wave numbers may differ in their last digits.
  for (std::size_t k = 0; k < c.size(); ++k) expect_near(second[k], shifted[k], 1e-4f);
  // A wave number that does not converge stops the shift.
  const std::array<float, 2> bad{0.1f, std::numeric_limits<float>::quiet_NaN()};
  // The first frequency is already NaN, so the call stops before it changes an amplitude.
  PHAPOS(9.81f, 50.0f, 30.0f, 0.0f, 4, 3, dir, c, bad, kOut, ierr);
  EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace orva::transfer_sums_test
