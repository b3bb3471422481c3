// The static retardation, the critical damping and the characteristic wave period.
#include "statics/static_force_terms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva::static_force_terms_test {
namespace {

using I32 = std::int32_t;
using StaticTermsTest = test_support::FolderConsoleTest;
// WAVETP takes only the gravity, the first word, from this record.
const std::array<float, 12> kEnv = {9.81f, 1.025f};

// The same f goes through each call without being cleared in between, which also shows that both
// routines overwrite their result.
TEST_F(StaticTermsTest, RetardationAndCriticalDamping) {
  const std::array<double, 6> v = {1.5, -2.0, 0.0, 0.0, 0.0, 0.25};
  std::array<double, 6> f{};
  I32 ierr = 0;
  // Dt 0.5; a term from surge into heave (k0 3) and one from yaw into surge (k0 -2).
  const std::vector<float> retf = {0.5f, 3.0f, 1.0f, -2.0f};
  const std::vector<I32> terms = {1, 3, 2, 2, 6, 1, 1, 4};
  // With no terms the list is not read, and f is only set to zero.
  FORETS(0, terms, retf, 7, v, f, {}, 6, ierr);
  EXPECT_EQ(f, (std::array<double, 6>{}));
  // Only the first term counts here, although the list holds two. The factor 4 Dt is 2, so heave
  // becomes -3 x 1.5 x 2 = -9.
  FORETS(1, terms, retf, 7, v, f, {}, 6, ierr);
  EXPECT_EQ(f, (std::array<double, 6>{0, 0, -3.0 * 1.5 * 4 * 0.5, 0, 0, 0}));
  FORETS(2, terms, retf, 7, v, f, {}, 6, ierr);
  // The second term starts at sample 4, which is -2. Its negative sign turns the force positive: 2
  // x 0.25 x 2 = 1.
  EXPECT_EQ(View1{f}(1), 2.0 * 0.25 * 4 * 0.5);
  EXPECT_EQ(ierr, 0);

  const std::array<float, 6> c = {7, 1, 2, 3, 4, 5};
  FOCRT(c, v, f);
  EXPECT_EQ(f, (std::array<double, 6>{-10.5, 2.0, 0, 0, 0, -1.25}));
  FOCRT(c, std::array<double, 6>{}, f);
  // The products are negative zeros, which still compare equal to 0.0.
  for (const double x : f) EXPECT_EQ(x, 0.0);
}

TEST_F(StaticTermsTest, PeriodOfTheLargestRegularComponent) {
  // The scratch is filled with -1 so that a write by the regular-wave branch would show.
  std::vector<float> scratch(2000, -1.0f);
  float tp = 5.0f;
  I32 ierr = 0;
  // Amplitudes 1, 2, 2: the first of the two largest gives the period.
  const std::vector<float> waves = {1.0f, 2.0f, 2.0f, 6.0f, 9.0f, 12.0f};
  WAVETP(1, 0, 3, waves, {}, {}, 1000, scratch, 0.02f, kEnv, tp, 6, 6, ierr);
  EXPECT_EQ(tp, 9.0f);
  // No amplitude is above zero, so tp must keep the 9 of the call before.
  const std::vector<float> flat = {0.0f, 0.0f, 6.0f, 9.0f};
  WAVETP(1, 0, 2, flat, {}, {}, 1000, scratch, 0.02f, kEnv, tp, 6, 6, ierr);
  EXPECT_EQ(tp, 9.0f);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(scratch.front(), -1.0f);  // regular waves leave the scratch alone
  // With neither wave kind chosen, WAVETP returns at once and tp stays.
  WAVETP(0, 0, 0, {}, {}, {}, 1000, scratch, 0.02f, kEnv, tp, 6, 6, ierr);
  EXPECT_EQ(tp, 9.0f);
}

TEST_F(StaticTermsTest, PeriodAndSpectrumOfASeaState) {
  std::vector<float> scratch(2000, 0.0f);
  std::array<I32, 14> sea{};
  namespace iw = sysdb::iirwav;
  layout::record_view(sysdb::iirwav::kLayout, View1{sea})(iw::kWindSpectrum) = 23;
  layout::record_view(sysdb::iirwav::kLayout, View1{sea})(iw::kWindDirections) = 1;
  float tp = 0.0f;
  I32 ierr = 0;
  WAVETP(0, 1, 0, {}, sea, std::vector<float>{4.0f, 10.0f, 3.3f}, 1000, scratch, 0.02f, kEnv, tp,
         6, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // The period can only come from a grid frequency. The peak near 0.628 rad/s may lie half a step,
  // 0.01, from the nearest point, which shifts the period by about 0.16 s, within the tolerance.
  EXPECT_NEAR(tp, 10.0f, 0.2f);
  // The grid follows the ordinates; the largest ordinate sits at 2 pi / tp.
  const View1<const float> s(scratch);
  I32 peak = 1;
  for (I32 j = 1; j <= 1000; ++j) {
    // The strict comparison picks the first of equal ordinates, as the search in WAVETP does, so
    // both settle on the same grid point.
    if (s(j) > s(peak)) peak = j;
  }
  EXPECT_FLOAT_EQ(s(1000 + peak), 6.2831855f / tp);
  EXPECT_NEAR(s(1002) - s(1001), 0.02f, 1e-6f);
  // A spectrum without energy leaves the period.
  WAVETP(0, 1, 0, {}, sea, std::vector<float>{0.0f, 10.0f, 3.3f}, 1000, scratch, 0.02f, kEnv, tp,
         6, 6, ierr);
  // The expected value is the one left by the previous call, since tp is passed in again and no
  // ordinate exceeds zero.
  EXPECT_NEAR(tp, 10.0f, 0.2f);

  // A numeric table of three directions: the third direction's peak stands.
  layout::record_view(sysdb::iirwav::kLayout, View1{sea})(iw::kWindSpectrum) = 100;
  layout::record_view(sysdb::iirwav::kLayout, View1{sea})(iw::kWindDirections) = 3;
  layout::record_view(sysdb::iirwav::kLayout, View1{sea})(iw::kNumericFrequencies) = 4;
  // Four frequencies come first, then three words that WAVETP skips, then a column of four
  // ordinates per direction. The third column is 0, 5, 1, 0, so its peak lies at 0.4 rad/s, a
  // period of about 15.7 s.
  const std::vector<float> table = {0.2f, 0.4f, 0.6f, 0.8f, 0.0f, 1.0f, 2.0f,
                                    0.0f, 1.0f, 2.0f, 0.0f, 3.0f, 1.0f, 0.0f, 1.0f,
                                    0.0f, 5.0f, 1.0f, 0.0f};
  WAVETP(0, 1, 0, {}, sea, table, 1000, scratch, 0.02f, kEnv, tp, 6, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_NEAR(tp, 6.2831855f / 0.4f, 0.1f);
}

TEST_F(StaticTermsTest, BothWaveKindsOrNoDirectionsAreRefused) {
  std::vector<float> scratch(2000, 0.0f);
  std::array<I32, 14> sea{};
  // A nonzero start value makes it visible that the refused calls leave tp alone.
  float tp = 7.0f;
  I32 ierr = 0;
  WAVETP(2, 3, 1, {}, sea, {}, 1000, scratch, 0.02f, kEnv, tp, 6, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(tp, 7.0f);
  EXPECT_TRUE(shown("       ERROR in wave parameters, IREW =     2 IIRW =     3")) << output();
  EXPECT_TRUE(shown("       One of the parameters must be > 0 and the other = 0"));
  EXPECT_TRUE(shown("WAVETP"));
  clear_output();
  // WAVETP does not clear ierr itself. Without this reset the -1 of the previous refusal would
  // satisfy the next check.
  ierr = 0;
  WAVETP(0, 1, 0, {}, sea, {}, 1000, scratch, 0.02f, kEnv, tp, 6, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("       NDIR1 =     0 Number of direction(s) for wind sea")) << output();
  EXPECT_TRUE(shown("       description must be > 0"));
  clear_output();
  ierr = 0;
  // The directions are tested before the grid size, so one direction must be set for the call to
  // reach the message about frequencies.
  layout::record_view(sysdb::iirwav::kLayout, View1{sea})(sysdb::iirwav::kWindDirections) = 1;
  WAVETP(0, 1, 0, {}, sea, {}, 0, scratch, 0.02f, kEnv, tp, 6, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("       No. of frequencies =     0 must be > 0")) << output();
  EXPECT_EQ(tp, 7.0f);
}

}  // namespace
}  // namespace orva::static_force_terms_test
