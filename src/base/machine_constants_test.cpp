#include "base/machine_constants.h"

#include <gtest/gtest.h>

#include <limits>

namespace orva::machine_constants_test {
namespace {

TEST(MachineConstantsTest, OutsideTheTableIsZero) {
  for (std::int32_t i : {0, 91, -1, -89, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(ISETMC(i), 0) << i;
  }
  EXPECT_EQ(ISETMC(1), 3);
  EXPECT_EQ(ISETMC(90), 48);
  EXPECT_EQ(ISETMC(mc::kLargestInteger), 2147483647);
}

TEST(MachineConstantsTest, EntriesOfTheRoles) {
  struct Case {
    std::int32_t index;
    std::int32_t value;
  };
  const Case cases[] = {
      {mc::kPrintUnit, 4},
      {mc::kFirstRecord, 1},
      {mc::kWordsPerInteger, 1},
      {mc::kWordsPerReal, 1},
      {mc::kWordsPerDouble, 2},
      {mc::kCharsPerWord, 4},
      {mc::kWordsPerComplex, 2},
      {mc::kDoubleDigits, 15},
      {mc::kRealMaxExponent, 38},
      {mc::kTerminalIn, 5},
      {mc::kTerminalOut, 6},
      {mc::kPlotUnit, 14},
      {mc::kInitialConditionUnit, 16},
      {mc::kPregeneratedUnit, 17},
      {mc::kTimeSeriesUnit, 18},
      {mc::kBatchCommandUnit, 41},
      {mc::kSystemDescriptionUnit, 42},
      {mc::kSeriesTextUnit, 43},
      {mc::kAsciiUnit, 44},
      {mc::kDialogueUnit, 45},
      {mc::kFirstMacroUnit, 46},
      {mc::kMacroLevels, 3},
      {mc::kType12Unit, 49},
      {mc::kTorkaUnit, 50},
      {mc::kAsciiSeriesUnit, 77},
      {mc::kStaticResultUnit, 78},
      {mc::kEigenResultUnit, 81},
      {mc::kWindFile1Unit, 58},
      {mc::kWindFile2Unit, 59},
      {mc::kWindFile3Unit, 60},
      {mc::kNbcLogUnit, 61},
  };
  for (const Case& c : cases) EXPECT_EQ(ISETMC(c.index), c.value) << "entry " << c.index;
  // The defaults file is read on the unit after the last macro level.
  EXPECT_EQ(ISETMC(mc::kFirstMacroUnit) + ISETMC(mc::kMacroLevels), 49);
}

TEST(MachineConstantsTest, UnitEntriesAreDistinct) {
  // Entries 21..90 are units (entry 51 is a count): no two roles share a unit.
  bool seen[100] = {};
  for (std::int32_t i = 21; i <= 90; ++i) {
    if (i == mc::kMacroLevels) continue;
    const std::int32_t u = ISETMC(i);
    ASSERT_GT(u, 0);
    ASSERT_LT(u, 100);
    EXPECT_FALSE(seen[u]) << "unit " << u << " at entry " << i;
    seen[u] = true;
  }
}

}  // namespace
}  // namespace orva::machine_constants_test
