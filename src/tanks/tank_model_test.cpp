/*
 * These tests check how TDM_DEF sizes the shared tank model and what a second call does to data
 * already stored. Each writes through one reference from tank_model(), calls TDM_DEF again and
 * reads back through the same reference, so resizing has to happen in that object. Markers sit at
 * the ends of the index ranges, where a wrong extent shows first.
 */
#include "tanks/tank_model.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace orva::tank_model_test {
namespace {

using TankModelTest = test_support::FolderConsoleTest;

TEST_F(TankModelTest, FirstDefinitionSizesAndZeroFillsALaterSmallerOneChangesNothing) {
  TDM_DEF(2, 3);
  TankModel& m = tank_model();
  EXPECT_EQ(m.NTANK, 2);
  EXPECT_EQ(m.MAXPOR, 3);
  // Two places per portion, not one per tank and portion: 2 * 3 gives 6 here, and the growth test
  // expects 10 for three tanks of five portions.
  EXPECT_EQ(m.MAXPLP, 6);
  EXPECT_EQ(m.MAXCPE, 6);
  EXPECT_EQ(m.MAXSTA, 48);
  EXPECT_EQ(m.MAXSPT, 25);
  EXPECT_EQ(m.CNWRK1_.size(), 3u * 2u);
  EXPECT_EQ(m.PSCC01_.size(), 6u * 48u * 25u * 2u * 2u);
  EXPECT_EQ(m.CMPLST_.size(), 6u * 2u);
  EXPECT_EQ(m.CNCENT_.size(), 3u * 12u * 2u * 2u);
  for (std::int32_t t = 1; t <= 2; ++t) {
    for (std::int32_t c = 1; c <= 3; ++c) EXPECT_EQ(m.CNWRK1(c, t), 0.0f);
    for (std::int32_t p = 1; p <= 6; ++p) {
      EXPECT_EQ(m.PPCDON(p, t), 0);
      for (std::int32_t s = 1; s <= 48; ++s) EXPECT_EQ(m.PSCC03(p, s, t), 0);
      for (std::int32_t k = 1; k <= 6; ++k) EXPECT_EQ(m.PLMC09(p, k, t), 0);
    }
  }
  // The last place of the array for these sizes, so shrinking to one tank or clearing again would
  // lose it.
  m.PSCC03(6, 48, 2) = 7;
  m.CNWRK1(3, 2) = 1.5f;
  TDM_DEF(1, 1);
  EXPECT_EQ(m.NTANK, 2);
  EXPECT_EQ(m.MAXPOR, 3);
  EXPECT_EQ(m.PSCC01_.size(), 6u * 48u * 25u * 2u * 2u);
  EXPECT_EQ(m.PSCC03(6, 48, 2), 7);
  EXPECT_EQ(m.CNWRK1(3, 2), 1.5f);
}

// A system with more tanks or portions than the first build sized for: the arrays grow and keep
// what the tanks built so far hold (run under AddressSanitizer in CI).
TEST_F(TankModelTest, ALargerSystemGrowsTheArraysKeepingEveryBuiltTank) {
  TDM_DEF(1, 2);
  TankModel& m = tank_model();
  for (std::int32_t p = 1; p <= 4; ++p) {
    for (std::int32_t s = 1; s <= 48; ++s) {
      // 100 * p + s differs for every pair in these ranges (101 to 448), so a value moved to
      // another place is noticed.
      m.PSCC01(p, s, 25, 2, 1) = static_cast<float>(100 * p + s);
      m.PSCC03(p, s, 1) = p + s;
    }
    m.PLMC09(p, 6, 1) = 10 + p;
  }
  m.CNCENT(2, 12, 2, 1) = 3.5f;
  m.CMPLST(1, 4, 1) = -4;
  m.TKXREF(1) = 9.0f;

  // Both the first index (portion) and the last (tank) get longer, so old values cannot stay at
  // their flat offsets; they have to be moved by index.
  TDM_DEF(3, 5);
  EXPECT_EQ(m.NTANK, 3);
  EXPECT_EQ(m.MAXPOR, 5);
  EXPECT_EQ(m.MAXPLP, 10);
  for (std::int32_t p = 1; p <= 4; ++p) {
    for (std::int32_t s = 1; s <= 48; ++s) {
      EXPECT_EQ(m.PSCC01(p, s, 25, 2, 1), static_cast<float>(100 * p + s));
      EXPECT_EQ(m.PSCC03(p, s, 1), p + s);
    }
    EXPECT_EQ(m.PLMC09(p, 6, 1), 10 + p);
  }
  EXPECT_EQ(m.CNCENT(2, 12, 2, 1), 3.5f);
  EXPECT_EQ(m.CMPLST(1, 4, 1), -4);
  EXPECT_EQ(m.TKXREF(1), 9.0f);
  // The new places start at zero and the last tank's last portion is there to write.
  EXPECT_EQ(m.PSCC01(10, 48, 25, 2, 1), 0.0f);
  m.PSCC01(10, 48, 25, 2, 3) = 1.0f;
  m.CSCC01(5, 48, 25, 2, 3) = 2.0f;
  m.CNCENT(5, 12, 2, 3) = 3.0f;
  m.CMPKND(1, 10, 3) = 3;
  m.PLMC09(10, 6, 3) = 1;
  m.CPRF04(14, 3, 3) = 4.0f;
  EXPECT_EQ(m.PSCC01(10, 48, 25, 2, 3), 1.0f);
  EXPECT_EQ(m.CSCC01(5, 48, 25, 2, 3), 2.0f);
}

}  // namespace
}  // namespace orva::tank_model_test
