#include "inputprog/current_conditions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "inputprog/environment_common.h"
#include "inputprog/environment_test_fixture.h"
#include "inputprog/wave_conditions.h"

namespace orva::current_conditions_test {
namespace {

using I32 = std::int32_t;

const std::string kEq = "'" + std::string(50, '=');

class CurrentConditions : public environment_test::EnvironmentFixture {
 protected:
  I32 current(const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    INPCUR(envfile::work_unit(), envfile::keys(), envfile::kKeys, ifile_, iresu_, 6, 0, {}, {}, 6,
           ierr);
    return ierr;
  }
  I32 regular(const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    INPREW(envfile::work_unit(), envfile::keys(), envfile::kKeys, ifile_, iresu_, 6, 0, {}, {}, 6,
           ierr);
    return ierr;
  }
};

// A current group as the editor writes it, with its levels' value lines.
std::vector<std::string> current_group(const std::string& id, const std::string& count,
                                       const std::vector<std::string>& levels) {
  std::vector<std::string> g = {
      " CURRENT SPECIFICATION",          kEq, "'  CHCURR", id, "'  NCUR", count,
      "'  CURVEL     CURDIR      CURLEV"};
  g.insert(g.end(), levels.begin(), levels.end());
  g.push_back(kEq);
  return g;
}

TEST_F(CurrentConditions, NewAppendsTheHeldConditionAfterTheHeading) {
  const std::vector<std::string> heading = {" ENVIRONMENT DATA SPECIFICATION", "'*", " ", kEq};
  open_work(heading);
  EXPECT_EQ(current("3\n0\n"), 0) << output();
  std::vector<std::string> expected = heading;
  const std::vector<std::string> group =
      current_group("        ", "      1", {"   1.000       0.000       0.000    "});
  expected.insert(expected.end(), group.begin(), group.end());
  EXPECT_EQ(work(), expected);
  EXPECT_TRUE(
      shown("\n\n     The current specification on file CURR.TMP\n"
            "     can now be edited.\n"));
  EXPECT_FALSE(std::filesystem::exists("CURR.TMP"));
  // The work file stands after its last line: the next condition follows.
  EXPECT_EQ(current("3\n0\n"), 0);
  EXPECT_EQ(work().size(), expected.size() + group.size());
}

TEST_F(CurrentConditions, TheEditFileIsReadBackByPosition) {
  open_work({"CURR SPEC", "C1", "2", "1.0 45 0", "0.5 45 -50"});
  // Line 9 holds the first level: its velocity is replaced.
  set_shell(
      "sed -n '1,8p' CURR.TMP > x\necho ' 2.5 45 0' >> x\nsed -n '10,$p' CURR.TMP >> x\n"
      "cp x CURR.TMP\n");
  EXPECT_EQ(current("2\n1\n0\n"), 0) << output();
  EXPECT_EQ(work(), current_group("C1      ", "      2",
                                  {"   2.500       45.00       0.000    ",
                                   "  0.5000       45.00      -50.00    "}));
  // An extra line before the identifier shifts everything by one line.
  set_shell("{ echo extra; cat CURR.TMP; } > x\ncp x CURR.TMP\n");
  EXPECT_EQ(current("2\n1\n0\n"), 0) << output();
  EXPECT_EQ(work().at(3), "'  CHCUR");  // the old line 4 became the identifier
  // A file removed in the shell is opened again empty: the condition keeps its values.
  set_shell("rm CURR.TMP\n");
  open_work({"CURR SPEC", "C2", "1", "0.7 10 -3"});
  EXPECT_EQ(current("2\n1\n0\n"), 0);
  EXPECT_EQ(work(), current_group("C2      ", "      1", {"  0.7000       10.00      -3.000    "}));
}

TEST_F(CurrentConditions, ALevelLineOfTwoWordsKeepsTheLevelHeld) {
  open_work({"CURR SPEC", "C1", "2", "1 10 -5", "2 20 -30", "' after C1", "CURR SPEC", "C2", "2",
             "3 30 -7", "4 40"});
  EXPECT_EQ(current("2\n1\n2\n2\n0\n"), 0) << output();
  const std::vector<std::string> w = work();
  // C1 first, its old closing comment kept after it, then C2 whose second level took -30.
  std::vector<std::string> expected = current_group(
      "C1      ", "      2",
      {"   1.000       10.00      -5.000    ", "   2.000       20.00      -30.00    "});
  expected.push_back("' after C1");
  const std::vector<std::string> c2 = current_group(
      "C2      ", "      2",
      {"   3.000       30.00      -7.000    ", "   4.000       40.00      -30.00    "});
  expected.insert(expected.end(), c2.begin(), c2.end());
  EXPECT_EQ(w, expected);
}

TEST_F(CurrentConditions, DeleteAndModifyBeyondTheCount) {
  const std::vector<std::string> start = {"' c", "CURR SPEC", "C1", "1", "1 0 0", kEq};
  open_work(start);
  EXPECT_EQ(current("4\n5\n0\n"), 0);
  EXPECT_EQ(work(), start);
  EXPECT_EQ(current("4\n1\n0\n"), 0);
  EXPECT_EQ(work(), (std::vector<std::string>{"' c", kEq}));
  // Modify of a group that is not there appends the held condition.
  open_work(start);
  EXPECT_EQ(current("2\n3\n0\n"), 0);
  std::vector<std::string> expected = start;
  const std::vector<std::string> g =
      current_group("        ", "      1", {"   1.000       0.000       0.000    "});
  expected.insert(expected.end(), g.begin(), g.end());
  EXPECT_EQ(work(), expected);
}

TEST_F(CurrentConditions, CountsAbove99AreRefused) {
  // In the edit file: 120 levels.
  std::string edited = "'\n CURRENT SPECIFICATION\n'\n'\nBIG\n'\n 120\n'\n";
  for (int k = 0; k < 120; ++k) edited += "1 0 -" + std::to_string(k) + "\n";
  write_file("big.edit", edited);
  set_shell("cp big.edit CURR.TMP\n");
  const std::vector<std::string> start = {"CURR SPEC", "C1", "1", "1 0 0"};
  open_work(start);
  // Refused, and not edited again: the condition stays as it was.
  EXPECT_EQ(current("2\n1\nN\n0\n"), 0);
  EXPECT_TRUE(
      shown("     *** ERROR, number of current levels    120 is above 99\n"
            "     The edited table is not taken\n"));
  EXPECT_EQ(work(), start);
  // In the work file.
  clear_output();
  set_shell("exit 0\n");
  const std::vector<std::string> big = {"CURR SPEC", "C9", "100", "1 0 0"};
  open_work(big);
  EXPECT_EQ(current("2\n1\n4\n1\n0\n"), 0);
  EXPECT_TRUE(shown("number of current levels    100 is above 99"));
  EXPECT_EQ(work(), big);
  // 99 levels fit the count field.
  std::vector<std::string> full = {"CURR SPEC", "C99", "99"};
  for (int k = 0; k < 99; ++k) full.push_back("1 0 -" + std::to_string(k));
  open_work(full);
  EXPECT_EQ(current("2\n1\n0\n"), 0);
  EXPECT_EQ(work().at(5), "     99");
  EXPECT_EQ(work().size(), 7u + 99u + 1u);
}

// Edited tables that do not match their count, or that the static reader would refuse: each is
// refused with its reason, and declined, the work file keeps the condition as it was.
TEST_F(CurrentConditions, EditedTablesTheReaderWouldRefuseAreRefusedWithTheReason) {
  const auto file = [](const std::string& count, const std::vector<std::string>& rows) {
    std::string t = kEq + "\n CURRENT SPECIFICATION\n" + kEq + "\n'  CHCURR\nT1\n'  NCUR\n" +
                    count + "\n'  CURVEL     CURDIR      CURLEV\n";
    for (const std::string& r : rows) t += r + "\n";
    return t + kEq + "\n";
  };
  struct Case {
    std::string edit, reason;
  };
  const std::vector<Case> cases = {
      {file(" 3", {"1 0 0", "1 0 -5"}), "NCUR =   3, but the table gives   2 current levels"},
      {file(" 3", {"1 0 0", "1 0 -5", "1 0"}), "NCUR =   3, but the table gives   2 current levels"},
      {file(" 1", {"1 0 0", "1 0 -5"}), "NCUR =   1, but the table gives more current levels"},
      {file(" 0", {}), "NCUR =   0: the table needs at least one current level"},
      {file(" two", {"1 0 0"}), "NCUR is not a whole number"},
      {file(" 2", {"1 0 0", "x 0 -5"}), "current level   2: a value is not a number"},
      {file(" 2", {"1 0 0", "1 0 5"}), "current level   2: CURRENT LEVEL CAN NOT BE POSITIVE"},
      {file(" 2", {"1 0 0", "-1 0 -5"}), "current level   2: CURRENT SPEED SHOULD NOT BE NEGATIVE"},
      {file(" 3", {"1 0 0", "1 0 -5", "1 0 -2"}),
       "current level   3: depths must be inreasing or decreasing"},
  };
  const std::vector<std::string> start = {"CURR SPEC", "C1", "1", "1 0 0"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    write_file("table.edit", c.edit);
    set_shell("cp table.edit CURR.TMP\n");
    open_work(start);
    clear_output();
    EXPECT_EQ(current("2\n1\nN\n0\n"), 0) << output();
    EXPECT_TRUE(shown("\n     *** ERROR, " + c.reason + "\n     The edited table is not taken\n"))
        << output();
    EXPECT_EQ(work(), start);
  }
  // The same table mended on the second edit is taken: the edit file is offered as the user
  // left it.
  write_file("good.edit", file(" 2", {"1 0 0", "0.5 0 -5"}));
  set_shell("if [ -f once ]; then sed -i 's/^ 3$/ 2/' CURR.TMP; else touch once; "
            "cp table.edit CURR.TMP; fi\n");
  write_file("table.edit", file(" 3", {"1 0 0", "0.5 0 -5"}));
  open_work(start);
  EXPECT_EQ(current("2\n1\nY\n0\n"), 0) << output();
  EXPECT_EQ(work(), current_group("T1      ", "      2",
                                  {"   1.000       0.000       0.000    ",
                                   "  0.5000       0.000      -5.000    "}));
}

TEST_F(CurrentConditions, RegularWavesCountTheirOwnGroups) {
  open_work({"CURR SPEC", "C1", "1", "1 0 0", "REGU WAVE SPEC", "R1", "1", "2 8 0 0"});
  EXPECT_EQ(regular("2\n1\n0\n"), 0) << output();
  EXPECT_EQ(work(),
            (std::vector<std::string>{
                "CURR SPEC", "C1", "1", "1 0 0", " REGULAR WAVE SPECIFICATION", kEq, "'  CHREWA",
                "R1      ", "'  NREGWA", "      1", "'  WAVAMP    WAVPER      PHASE       DIR",
                "   2.000       8.000       0.000       0.000    ", kEq}));
  EXPECT_TRUE(shown("     The regular wave specification on file REGW.TMP\n"));
}

TEST_F(CurrentConditions, ANewRegularWaveHasAmplitude1AndPeriod10) {
  open_work({});
  EXPECT_EQ(regular("3\n0\n"), 0);
  EXPECT_EQ(work().at(7), "   1.000       10.00       0.000       0.000    ");
  // A component line of three values takes the fourth from the next line.
  write_file("two.edit", "'\n'\n'\n'\nR2\n'\n 2\n'\n1 8 0\n45\n2 9 0 90\n'\n");
  set_shell("cp two.edit REGW.TMP\n");
  EXPECT_EQ(regular("2\n1\n0\n"), 0);
  EXPECT_EQ(work().at(7), "   1.000       8.000       0.000       45.00    ");
  EXPECT_EQ(work().at(8), "   2.000       9.000       0.000       90.00    ");
  // 120 components are refused.
  std::string edited = "'\n'\n'\n'\nBIG\n'\n 120\n'\n";
  for (int k = 0; k < 120; ++k) edited += "1 8 0 0\n";
  write_file("big.edit", edited);
  set_shell("cp big.edit REGW.TMP\n");
  const std::vector<std::string> before = work();
  EXPECT_EQ(regular("2\n1\nN\n0\n"), 0);
  EXPECT_TRUE(shown("number of wave components    120 is above 99"));
  EXPECT_EQ(work(), before);
}

}  // namespace
}  // namespace orva::current_conditions_test
