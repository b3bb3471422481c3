/*
 * Drives READSTATICPAR call by call with small command files or typed input and checks the
 * returned words, the stored arguments, the status lines and the messages. The fixture sets up a
 * system of two bodies with one name in each other namespace it fills, and run plays the part of
 * the calling program. nline_, ok_ and unit_ carry the reader's position between calls, so a
 * second run within a test needs fresh first.
 */
#include "staticprog/static_batch_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/id_map.h"
#include "runadmin/static_batch_arguments.h"
#include "sysdesc/batch_body_count.h"

namespace orva::static_batch_commands_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrintUnit = 4;

class BatchCommandTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    init();
  }
  // A new run: every module reset, the print file anew, the identifiers of the system.
  void fresh() {
    restart();
    // With nline_ at 0 the next call connects its source again, just as at the start of a program
    // run.
    nline_ = 0;
    ok_ = true;
    unit_ = 0;
    init();
  }
  void init() {
    std::filesystem::remove("print.lis");
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
    I32 ierr = 0;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    const auto names = [&](I32 ns, std::vector<std::string> ids) {
      INIT_NAMESPACE(ns, static_cast<I32>(ids.size()), ORVA_NAMESPACE::kShapes.at(ns - 1).nwchid,
                     0, ierr);
      for (const std::string& id : ids) {
        I32 n = 0;
        ADD_ID(id, n, ns, ierr);
      }
    };
    // Numbers follow the order of adding: BARGE becomes 1 and TUG 2, which the tests below rely
    // on.
    names(ORVA_NAMESPACE::kBodies, {"BARGE", "TUG"});
    names(ORVA_NAMESPACE::kCouplings, {"HAWSER"});
    names(ORVA_NAMESPACE::kIrregularWaves, {"JONSWAP"});
    names(ORVA_NAMESPACE::kRegularWaves, {"REG1"});
    names(ORVA_NAMESPACE::kCurrents, {"CUR1"});
    names(ORVA_NAMESPACE::kWinds, {"WIND1"});
    names(ORVA_NAMESPACE::kTankNames, {"WBT1"});
    ASSERT_EQ(ierr, 0);
    // Has to match the number of bodies above, as CALC_EIG reads that many lines.
    BATCH_NBODY() = 2;
  }

  // The commands of `file` one call at a time until a call fails or `calls` calls were made;
  // returns the command words (the last one the failed call's, "!" + status).
  std::vector<std::string> run(const std::string& file, int calls, std::string source = "cmd.txt") {
    // Another source name leaves the folder alone, so absent.txt stays missing and gbatch reads
    // the typed input.
    if (source == "cmd.txt") write_file("cmd.txt", file);
    std::vector<std::string> words;
    for (int c = 0; c < calls; ++c) {
      std::string word;
      I32 ierr = 0;
      READSTATICPAR(source, nline_, ok_, unit_, kPrintUnit, word, ierr);
      if (ierr != 0) {
        words.push_back("!" + std::to_string(ierr));
        break;
      }
      words.push_back(std::string(rtrim(word)));
      // Set after each successful call, so only the first command of a run meets a system that is
      // not ready.
      STATIC_BATCH_ARGUMENTS().BATCH_SYSTEM_READY = true;  // as the driver after a read
    }
    return words;
  }
  std::string print_file() {
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  I32 nline_ = 0;
  bool ok_ = true;
  I32 unit_ = 0;
};

TEST_F(BatchCommandTest, ACommandBeforeAReadIsRefused) {
  EXPECT_EQ(run("CALC_EQ 100 0.1 0.1 1 10000 1\n", 2), (std::vector<std::string>{"!-1"}));
  EXPECT_NE(print_file().find("READSTATICPAR"), std::string::npos);
}

TEST_F(BatchCommandTest, TheExampleCommandsAndTheirArguments) {
  const std::string file =
      "# the moored barge\n"
      "READ_SYS\n"
      "CALC_EQ 100 0.1 0.1 1 10000 1   ! search\n"
      "PRINT_RES 1\n"
      "WRITE_INI STORMY_WEATHER\n"
      "MODIFY_ENV REG1 NONE CUR1\n"
      "MOD_BALL_VOL TUG WBT1 2 55.5\n"
      "PRINT_RES\n"
      "STA_EXIT\n";
  EXPECT_EQ(run(file, 8), (std::vector<std::string>{"READ_SYS", "CALC_EQ", "PRINT_RES", "WRITE_INI",
                                                    "MODIFY_ENV", "MOD_BALL_VOL", "PRINT_RES",
                                                    "STA_EXIT"}));
  const StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  EXPECT_EQ(a.BATCH_EQ_PERIOD, 100.0f);
  EXPECT_EQ(a.BATCH_EQ_TIME_STEP, 1.0f);
  EXPECT_EQ(a.BATCH_EQ_MAX_STEPS, 10000);
  EXPECT_EQ(a.BATCH_EQ_DAMPING, 1);
  EXPECT_EQ(a.BATCH_INI_ID, "STORMY_W");
  // REG1 is not among the irregular waves, so the second lookup finds it as number 1 and the
  // irregular field stays 0.
  EXPECT_EQ(a.BATCH_REGULAR_WAVE, 1);
  EXPECT_EQ(a.BATCH_IRREGULAR_WAVE, 0);
  EXPECT_EQ(a.BATCH_WIND, 0);
  EXPECT_EQ(a.BATCH_CURRENT, 1);
  EXPECT_EQ(a.BATCH_BODY, 2);
  EXPECT_EQ(rtrim(a.BATCH_COMPARTMENT), "WBT1");
  EXPECT_EQ(a.BATCH_FILL_MODE, 2);
  EXPECT_EQ(a.BATCH_FILL_VALUE, 55.5);
  EXPECT_EQ(a.BATCH_PRINT_SWITCH, 0);
  // A status line before each command after the first: the search found no equilibrium.
  EXPECT_EQ(output(), "           0\n           1\n           0\n           0\n           0\n"
                      "           0\n           0\n");
}

TEST_F(BatchCommandTest, StatusLinesInGbatchMode) {
  type("READ_SYS\nCALC_EQ 100 0.1 0.1 1 1 1\nWRITE_RESULTS\nPRINT_RES\nSTA_EXIT\n");
  input_from_pipe();
  std::vector<std::string> words;
  for (int c = 0; c < 5; ++c) {
    std::string word;
    I32 ierr = 0;
    READSTATICPAR("gbatch", nline_, ok_, unit_, kPrintUnit, word, ierr);
    ASSERT_EQ(ierr, 0);
    words.push_back(std::string(rtrim(word)));
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    a.BATCH_SYSTEM_READY = true;
    if (words.back() == "CALC_EQ") a.BATCH_EQUILIBRIUM_FOUND = false;  // stopped at the limit
    if (words.back() == "WRITE_RESULTS") ok_ = false;                  // always fails
  }
  // Five lines for five commands, since STA_EXIT adds its own in gbatch mode. The -1 belongs to
  // WRITE_RESULTS and is written by the call for PRINT_RES, which also sets ok_ back to true, so
  // the next line is 0 again.
  EXPECT_EQ(output(), "           0\n           1\n          -1\n           0\n           0\n");
  EXPECT_TRUE(ok_);
}

TEST_F(BatchCommandTest, ErrorsEndTheRunWithTheirStatus) {
  struct Case {
    const char* line;
    std::string expected;
  };
  // -4 stands for a token that is no number (x), -2 for an identifier the system lacks, and -1 for
  // the rest: too few tokens, a value outside its range such as 7 where 1 to 6 is allowed, or an
  // unknown word.
  const std::vector<Case> cases = {
      {"PRINT_RES 2", "!-1"},
      {"CALC_EQ 100 0.1", "!-1"},
      {"CALC_EQ 100 0.1 0.1 1 0 1", "!-1"},
      {"CALC_EQ 100 0.1 x 1 10 1", "!-4"},
      {"MOD_INI_POS BARGE 7 1.0", "!-1"},
      {"MOD_INI_POS SHIP 1 1.0", "!-2"},
      {"MODIFY_DOF TUG 3 2", "!-1"},
      {"MODIFY_CPL NOSUCH 10", "!-2"},
      {"MOD_BALL_VOL TUG WBT1 3 5", "!-1"},
      {"MOD_BALL_VOL TUG", "!-1"},
      {"FLY_AWAY", "!-1"},
  };
  for (const Case& c : cases) {
    fresh();
    const std::vector<std::string> w = run(std::string("READ_SYS\n") + c.line + "\n", 2);
    EXPECT_EQ(w.back(), c.expected) << c.line;
  }
  fresh();
  run("READ_SYS\nMOD_BALL_VOL TUG\n", 2);
  EXPECT_NE(print_file().find("1001"), std::string::npos);
}

TEST_F(BatchCommandTest, UnknownIdentifierAndMissingFileMessages) {
  run("READ_SYS\nMOD_ACT_DP SHIP 1\n", 2);
  EXPECT_NE(print_file().find("     Reference to unspecified id:SHIP     detected"),
            std::string::npos);
  fresh();
  EXPECT_EQ(run("", 1, "absent.txt"), (std::vector<std::string>{"!-3"}));
  EXPECT_NE(print_file().find("     Error OPENing file absent.txt"), std::string::npos);
}

TEST_F(BatchCommandTest, EigenvalueLinesPerBodyAnyOrderEachOnce) {
  // Three calls cover the five lines, as CALC_EIG takes the two body lines itself. TUG comes first
  // in the file but is stored in column 2, its own number.
  run("READ_SYS\nCALC_EIG\nTUG 1 0 1 0 0 1 0.5 0 2 0 0 3\nBARGE 1 1 1 1 1 1 1 1 1 1 1 1\n"
      "STA_EXIT\n",
      3);
  StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  EXPECT_EQ(a.eig_modes()(2, 2), 0);
  EXPECT_EQ(a.eig_modes()(6, 2), 1);
  EXPECT_EQ(a.eig_excursions()(3, 2), 2.0f);
  EXPECT_EQ(a.eig_modes()(2, 1), 1);
  fresh();
  // The second line for TUG is refused, although the number of lines is right.
  EXPECT_EQ(run("READ_SYS\nCALC_EIG\nTUG 1 0 1 0 0 1 0.5 0 2 0 0 3\nTUG 1 1 1 1 1 1 1 1 1 1 1 1\n",
                2).back(),
            "!-1");
  fresh();
  EXPECT_EQ(run("READ_SYS\nCALC_EIG\nTUG 1 0 1 0 0 1 0.5 0 2 0 0\n", 2).back(), "!-1");
}

TEST_F(BatchCommandTest, GbatchErrorsArePrecededByAStatusLine) {
  type("READ_SYS\nCALC_EQ 100 0.1\n");
  input_from_pipe();
  const std::vector<std::string> w = run("", 3, "gbatch");
  EXPECT_EQ(w.back(), "!-1");
  // The 0 is for READ_SYS and the single -1 for the refused CALC_EQ; no later call follows to add
  // another.
  EXPECT_EQ(output(), "           0\n          -1\n");
}

TEST_F(BatchCommandTest, TheEndOfTheFileWithoutStaExitIsAnError) {
  // The first call succeeds; the second finds no line left and fails before any command word is
  // set.
  EXPECT_EQ(run("READ_SYS\n", 3).back(), "!-1");
  EXPECT_NE(print_file().find("READLINE"), std::string::npos);
}

}  // namespace
}  // namespace orva::static_batch_commands_test
