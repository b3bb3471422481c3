#include "dialogue/switch_table.h"

#include <gtest/gtest.h>

#include "base/machine_constants.h"
#include "base/process.h"
#include "base/units.h"
#include "dialogue/dialogue_test_support.h"

namespace orva::switch_table_test {
namespace {

using testing::DialogueTest;
using namespace vsw;

class SwitchTableTest : public DialogueTest {};

TEST_F(SwitchTableTest, VokiniSetsTheTableFromItsArgumentsAndStartValues) {
  const std::int32_t idword[2] = {7, 8};
  VOKINI(0, 1, 3, 0, idword, 1, 3, 46, 5, 6);
  const std::array<std::int32_t, 21> expected = {0, 1, 3, 0, 7, 8, 1, 0, 3, 46, 0,
                                                 0, 5, 6, 1, 5, 0, 49, 0, 0, 1};
  EXPECT_EQ(state().VOKA_SWITCH_TABLE, expected);
}

TEST_F(SwitchTableTest, FreshTableUsesTheUnitsOfTheMachineTable) {
  EXPECT_EQ(sw(MXLEV), ISETMC(mc::kMacroLevels));
  EXPECT_EQ(sw(IMUNIT), ISETMC(mc::kFirstMacroUnit));
  EXPECT_EQ(sw(ITIN), ISETMC(mc::kTerminalIn));
  EXPECT_EQ(sw(ITOUT), ISETMC(mc::kTerminalOut));
  EXPECT_EQ(sw(IMSGU), ISETMC(mc::kMacroLevels) + ISETMC(mc::kFirstMacroUnit));
}

TEST_F(SwitchTableTest, BatchLockIsLimitedWrittenBackAndHoldsTheBatchSwitch) {
  std::int32_t value = 5;
  SETVOK(IBLOCK, value);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(sw(IBLOCK), 1);
  EXPECT_EQ(sw(IBATCH), 1);
  SETVOK(IBATCH, 0);
  EXPECT_EQ(sw(IBATCH), 1);
  value = -3;
  SETVOK(IBLOCK, value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(sw(IBATCH), 1);
  SETVOK(IBATCH, 0);
  EXPECT_EQ(sw(IBATCH), 0);
}

TEST_F(SwitchTableTest, SetvokRefusesTheMessageUnitWhileAFileIsSetAndUnknownSwitches) {
  sw(IMSGF) = 2;
  SETVOK(IMSGU, 60);
  EXPECT_EQ(sw(IMSGU), 49);
  const auto before = state().VOKA_SWITCH_TABLE;
  SETVOK(0, 9);
  SETVOK(22, 9);
  EXPECT_EQ(state().VOKA_SWITCH_TABLE, before);
  sw(IMSGF) = 0;
  SETVOK(IMSGU, 60);
  EXPECT_EQ(sw(IMSGU), 60);
}

TEST_F(SwitchTableTest, VokapaReadsSwitchesOneToTwenty) {
  sw(IHIDE) = 1;
  sw(IPRUN) = 4;
  EXPECT_EQ(VOKAPA(IPRUN), 4);
  EXPECT_EQ(VOKAPA(IHIDE), 0);
  EXPECT_EQ(VOKAPA(0), 0);
  EXPECT_EQ(VOKAPA(ITOUT), 6);
}

TEST_F(SwitchTableTest, GetswiReturnsItsElevenSwitches) {
  const std::int32_t idword[2] = {11, 12};
  VOKINI(1, 0, 2, 4, idword, 1, 3, 46, 5, 6);
  sw(IMLEV) = 2;
  sw(IREAD) = 1;
  std::int32_t v[9];
  std::array<std::int32_t, 2> id{};
  std::int32_t itin = 0, itout = 0;
  GETSWI(v[0], v[1], v[2], v[3], id, v[4], v[5], v[6], v[7], itin, itout);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[2], 2);
  EXPECT_EQ(v[3], 4);
  EXPECT_EQ(id, (std::array<std::int32_t, 2>{11, 12}));
  EXPECT_EQ(v[4], 1);
  EXPECT_EQ(v[5], 2);
  EXPECT_EQ(v[6], 1);
  EXPECT_EQ(v[7], 0);
  EXPECT_EQ(itin, 5);
  EXPECT_EQ(itout, 6);
}

TEST_F(SwitchTableTest, VokaplWritesLinesPromptsAndNothingForClear) {
  VOKAPL(" ", 6, " ");
  VOKAPL(" ", 6, std::string(" Text  \0\0", 9));
  VOKAPL("CLEAR", 6, " anything");
  VOKAPL("$", 6, "  ");
  EXPECT_EQ(output(), " \n Text\n  ");
  VOKAPL("$", 6, " Give value :");
  EXPECT_EQ(output(), " \n Text\n   Give value : ");
}

TEST_F(SwitchTableTest, VokaplUnderTheBatchLockStillWritesFiles) {
  ASSERT_EQ(units().open(30, "list.txt", OpenOptions{}), 0);
  SETVOK(IBLOCK, 1);
  VOKAPL(" ", 6, " hidden");
  VOKAPL(" ", 5, " hidden");
  VOKAPL("$", 30, " kept");
  VOKAPL("CLEAR", 30, " not written");
  units().close(30);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(read_file("list.txt"), " kept\n");
}

TEST_F(SwitchTableTest, VokarlPadsOrCutsTheLine) {
  type("short\n" + std::string(100, 'x') + "\n");
  std::string line(10, '?');
  std::int32_t iost = 9;
  VOKARL(5, " ", 0, line, iost);
  EXPECT_EQ(line, "short     ");
  EXPECT_EQ(iost, 0);
  VOKARL(5, " ", 0, line, iost);
  EXPECT_EQ(line, std::string(10, 'x'));
}

TEST_F(SwitchTableTest, VokarlUnderTheBatchLockReadsNothing) {
  type("answer\n");
  SETVOK(IBLOCK, 1);
  std::string line = "kept";
  std::int32_t iost = 7;
  VOKARL(5, " ", 0, line, iost);
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(iost, 7);
  SETVOK(IBLOCK, 0);
  VOKARL(5, " ", 0, line, iost);
  EXPECT_EQ(line, "answ");
}

TEST_F(SwitchTableTest, TwentyFirstEndOfFileStopsTheProgram) {
  std::string line(8, ' ');
  std::int32_t iost = 0;
  for (int i = 0; i < 20; ++i) {
    VOKARL(5, " ", 0, line, iost);
    ASSERT_EQ(iost, 1);
  }
  // A line read in between starts the count again.
  type("x\n");
  VOKARL(5, " ", 0, line, iost);
  EXPECT_EQ(iost, 0);
  for (int i = 0; i < 20; ++i) VOKARL(5, " ", 0, line, iost);
  EXPECT_EQ(output(), "");
  try {
    VOKARL(5, " ", 0, line, iost);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_NE(stop.code(), 0);
    EXPECT_TRUE(stop.shown());  // main adds no second message
  }
  EXPECT_EQ(output(), "\n\n     Program terminated by routine VOKARL\n\n");
}

TEST_F(SwitchTableTest, VokarlReportsReadErrorsNegated) {
  std::string line(8, ' ');
  std::int32_t iost = 0;
  VOKARL(77, " ", 0, line, iost);
  EXPECT_EQ(iost, -kIoErrNotConnected);
}

}  // namespace
}  // namespace orva::switch_table_test
