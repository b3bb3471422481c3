/*
 * Drives both regulator readers with text files on one fixed unit and checks the status, the
 * filled settings and the echoed text. The fixture writes a test text to a file, opens it, calls
 * the reader and closes the unit again. Failing inputs are made from a good set of lines with a
 * small change, so a status and its message can be traced to that change. Text is compared
 * exactly, so wording, spacing and spelling of the messages are part of what is fixed here.
 */
#include "turbines/regulator_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::regulator_config_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrint = 6;
constexpr I32 kUnit = 81;
constexpr double kDeg = 3.141592653589793 / 180.0;

const std::string kHawtFile = std::string(ORVA_TESTDATA_DIR) + "/hawt_regulator.dat";
const std::string kVawtFile = std::string(ORVA_TESTDATA_DIR) + "/vawt_regulator.dat";

// The seven value lines of the horizontal-axis file, without comments.
std::vector<std::string> hawt_lines() {
  // The tests replace lines by index, so the order matters: 0 gear ratio and rated values, 1
  // region speeds, 2 the region 3 word, 3 torque limits, 4 pitch limits, 5 gains with the table
  // code, 6 sampling time.
  return {"50.0 100.0 200.0 1.0", "70 80 90 95 0.02", "POWER", "250 15", "0 90 8",
          "0.02 0.008 D 0.25",    "0.0125"};
}
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

class RegulatorFiles : public test_support::FolderConsoleTest {
 protected:
  I32 open(const std::string& name) {
    OpenOptions o;
    o.status = FileStatus::Old;
    o.action = FileAction::Read;
    return units().open(kUnit, name, o);
  }
  I32 read_hawt_file(const std::string& name, HawtRegulatorSettings& s) {
    EXPECT_EQ(open(name), 0);
    I32 status = 0;
    READREGULATORCONFIGFILE(kUnit, s, kPrint, status);
    // Closed whatever the status is, so that the next read can open the same unit number again.
    units().close(kUnit);
    return status;
  }
  I32 read_hawt(const std::string& text, HawtRegulatorSettings& s) {
    write_file("reg.dat", text);
    return read_hawt_file("reg.dat", s);
  }
  I32 read_vawt(const std::string& text, VawtRegulatorSettings& s) {
    write_file("vreg.dat", text);
    EXPECT_EQ(open("vreg.dat"), 0);
    I32 status = 0;
    READVAWTREGULATORCONFIGFILE(kUnit, kRegulatorTablePoints, s, kPrint, status);
    units().close(kUnit);
    return status;
  }
};

TEST_F(RegulatorFiles, HorizontalAxisFileEchoesEveryValue) {
  HawtRegulatorSettings s;
  ASSERT_EQ(read_hawt_file(kHawtFile, s), 0);
  const std::vector<std::string> expected = {
      "",
      "",
      "     Control system for blade pitch and electrical torque",
      "     ----------------------------------------------------",
      "",
      "       Gear box ratio  . . . . . . . . . . . . . . . . . . . :     50.00000",
      "       Rated generator speed [rad/T] . . . . . . . . . . . . :    100.00000",
      "       Rated generator torque [FL] . . . . . . . . . . . . . :    200.00000",
      "       Minimum pitch to stay in region 3 [deg] . . . . . . . :      1.00000",
      "",
      "       GSpeed between region 1 and 1 1/2 [rad/T] . . . . . . :     70.00000",
      "       GSpeed between region 1 1/2 and 2 [rad/T] . . . . . . :     80.00000",
      "       GSpeed between region 2 and 2 1/2 [rad/T] . . . . . . :     90.00000",
      "       GSpeed between region 2 1/2 and 3 [rad/T] . . . . . . :     95.00000",
      "       Generator torque constant in region 2 [FL/(rad/T)**2] :      0.02000",
      "",
      "       Constant power in region 3",
      "",
      "       Maximum generator torque [FL] . . . . . . . . . . . . :    250.00000",
      "       Maximum torque rate [FL/T]  . . . . . . . . . . . . . :     15.00000",
      "",
      "       Minimum blade pitch setting [deg] . . . . . . . . . . :      0.00000",
      "       Maximum blade pitch setting [deg] . . . . . . . . . . :     90.00000",
      "       Maximum absolute blade pitch rate [deg/T] . . . . . . :      8.00000",
      "",
      "       Proportional gain at zero blade pitch angle . . . . . :  0.20000E-01",
      "       Integral gain . . . . . . . . . . . . . . . . . . . . :      0.00800",
      "       Time constant in 1st order LP-filter  . . . . . . . . :      0.25000",
      "",
      "       Default gain schedule table will be applied",
      "       Number of points in GS table                :   6",
      "",
      "       Gain schedule table",
      "       blade pitch angle, Correction factor",
      "",
      "               0.00      1.0000",
      "               5.00      0.5600",
      "              10.00      0.3900",
      "              15.00      0.3000",
      "              20.00      0.2400",
      "              90.00      0.0500",
      "",
      "       Control sampling time [T] . . . . . . . . . . . . . . :      0.01250",
  };
  // Comparing the whole list, not single lines, also fixes the order of the echo and shows that
  // nothing else is printed on success.
  EXPECT_EQ(output_lines(), expected);
  EXPECT_EQ(s.GEARRATIO, 50.0);
  EXPECT_NEAR(s.REGION3PITCH, 0.017453292519943295, 1e-15);
  EXPECT_NEAR(s.MAXPITCHRATE, 8.0 * kDeg, 1e-15);
  EXPECT_EQ(s.REGION3MODE, 1);
  EXPECT_EQ(s.GSNUMBER, 6);
  // The default schedule holds its last pitch as 1.570796, so 90.0 * kDeg would not compare equal;
  // the echo still rounds it to 90.00.
  EXPECT_EQ(s.GSTABLE.view()(1, 6), 1.570796);
  EXPECT_EQ(s.GSTABLE.view()(2, 2), 0.56);
  EXPECT_EQ(s.CONTROLDT, 0.0125);
}

TEST_F(RegulatorFiles, HorizontalAxisFailuresAndVariants) {
  const std::string kUnreadable1 = "     *** Error return from routine: ReadRegulatorConfigFile";
  const std::string kUnreadable2 =
      "       Unexepected endof file encountered reading GSConfigFile       IERR =";
  struct Case {
    const char* what;
    std::string text;
    I32 status;
    std::vector<std::string> lines;  // each must be a whole line of the output
  };
  // The replacement may itself hold several lines, which is how a table count and its rows are
  // slipped in after the gains.
  auto with = [](std::size_t line, const std::string& replacement) {
    std::vector<std::string> l = hawt_lines();
    l[line] = replacement;
    return joined(l);
  };
  // A blank line is not a comment: it reaches the reader as the value line for the region 3 word
  // and gives -3 instead of being skipped.
  std::vector<std::string> blank_between = hawt_lines();
  blank_between.insert(blank_between.begin() + 2, "");
  std::vector<std::string> truncated = hawt_lines();
  // Four value lines remain, so the request for the pitch limits meets the end of the file.
  truncated.resize(4);
  // Counts 0 and 31 are the nearest values outside 1 to 30, so both ends of the range are tested.
  // Gear ratio 0 expects its echo line besides the error, since the value is printed before it is
  // refused.
  const std::vector<Case> cases = {
      {"blank line between value lines", joined(blank_between), -3,
       {kUnreadable1, kUnreadable2}},
      {"too few values", with(3, "250"), -3, {kUnreadable1, kUnreadable2}},
      {"table count 0", with(5, "0.02 0.008 T 0.25\n0"), -3,
       {" ***Error : Range value for GSNumber is [1 30]", kUnreadable1, kUnreadable2}},
      {"table count 31", with(5, "0.02 0.008 T 0.25\n31"), -3,
       {" ***Error : Range value for GSNumber is [1 30]", kUnreadable1}},
      {"table line not a number", with(5, "0.02 0.008 T 0.25\n1\nx 1"), -3, {kUnreadable2}},
      {"code X", with(5, "0.02 0.008 X 0.25"), -1,
       {" ***Error : GainScheduling should be D or T"}},
      {"gear ratio 0", with(0, "0 100 200 1"), -1,
       {"       Gear box ratio  . . . . . . . . . . . . . . . . . . . :      0.00000",
        " ***Error : Gear box ratio must be greater than 0"}},
      {"early end of file", joined(truncated), -1,
       {"     Unexpected end of file", "     Error retrurn from routine: Get_Input",
        "     called by routine: ReadRegulatorConfigFile"}},
  };
  for (const Case& c : cases) {
    restart();
    HawtRegulatorSettings s;
    EXPECT_EQ(read_hawt(c.text, s), c.status) << c.what;
    const std::vector<std::string> out = output_lines();
    // Lines are looked up one by one: other output is allowed and the order is not checked.
    for (const std::string& l : c.lines) {
      EXPECT_NE(std::find(out.begin(), out.end(), l), out.end()) << c.what << ": " << l;
    }
  }
}

TEST_F(RegulatorFiles, HorizontalAxisWordsCountsAndSamplingTime) {
  {
    HawtRegulatorSettings s;
    EXPECT_EQ(read_hawt(joined([] {
                auto l = hawt_lines();
                // The word is matched by case: "power" is not taken as "POWER" and gives constant
                // torque, mode 2.
                l[2] = "power";
                // The count 2.6 is rounded to 3; cutting it to 2 would lose the last row. The
                // comment lines stand before the count and between the rows to show that they are
                // skipped there too.
                l[5] = "0.02 0.008 T 0.25\n' the table\n2.6\n0 1.0\n10 0.5\n' last\n20 0.25";
                return l;
              }()),
                        s),
              0);
    EXPECT_EQ(s.REGION3MODE, 2);
    EXPECT_TRUE(shown("       Constant torque in region 3\n"));
    EXPECT_EQ(s.GSNUMBER, 3);
    // A given table has its pitches in degrees in the file: 20 is stored as about 0.349 rad.
    EXPECT_NEAR(s.GSTABLE.view()(1, 3), 20.0 * kDeg, 1e-15);
    EXPECT_EQ(s.GSTABLE.view()(2, 3), 0.25);
    EXPECT_TRUE(shown("       Number of points in GS table                :   3\n"));
    EXPECT_TRUE(shown("\n GS table has been successfully written (given table)\n"));
    EXPECT_TRUE(shown("              20.00      0.2500\n"));
  }
  restart();
  {
    HawtRegulatorSettings s;
    auto l = hawt_lines();
    l[6] = "0";
    EXPECT_EQ(read_hawt(joined(l), s), -1);
    const std::string out = output();
    const auto table = out.find("      0.0500");
    const auto message = out.find(" ***Error : Control time step must be greater than 0");
    ASSERT_NE(message, std::string::npos);
    // The last row of the default table must come before the message. If that row were missing,
    // find would give npos, the largest value, and this comparison would fail as well.
    EXPECT_LT(table, message);
    // The settings are filled despite the -1, so a caller has to go by the status and not by the
    // contents.
    EXPECT_EQ(s.GEARRATIO, 50.0);
    EXPECT_EQ(s.FILTERTIME, 0.25);
    EXPECT_EQ(s.GSNUMBER, 6);
    EXPECT_EQ(s.MAXGENTORQUE, 250.0);
  }
}

TEST_F(RegulatorFiles, VerticalAxisDefaultsAndTableCapacity) {
  {
    VawtRegulatorSettings s;
    EXPECT_EQ(read_vawt(read_file(kVawtFile), s), 0);
    EXPECT_EQ(s.SWNUMBER, 4);
    EXPECT_EQ(s.GSNUMBER, 4);
    EXPECT_EQ(s.WSROTTABLE.view()(2, 2), 0.544);
    // This speed and the next are the single-precision 0.55 and 0.6 widened to double. The
    // comparison is exact, so a table holding the double 0.55 would fail.
    EXPECT_EQ(s.GSTABLE.view()(1, 2), 0.550000011920929);
    EXPECT_EQ(s.GSTABLE.view()(1, 3), 0.6000000238418579);
    EXPECT_EQ(s.GSTABLE.view()(2, 3), 1.5);
    EXPECT_EQ(s.FINALKPKI, 8.0);
    EXPECT_TRUE(shown("       Number of points in ws-rot speed table      :   4\n"));
    EXPECT_TRUE(shown("              35.00      0.2000\n"));
  }
  // Builds a file with a given wind-speed table of n rows and the default gain schedule (codes T
  // and D). Row k pairs wind speed k with rotor speed 0.01 k, so row 30 is "30 0.300000".
  auto table_file = [](int n) {
    std::string t = "0.05 20\n2 10 0 0.5\n1 5000 1000\n1.5e4 4 8 30\nT D\n" +
                    std::to_string(n) + "\n";
    for (int k = 1; k <= n; ++k) t += std::to_string(k) + " " + std::to_string(0.01 * k) + "\n";
    return t;
  };
  restart();
  {
    VawtRegulatorSettings s;
    EXPECT_EQ(read_vawt(table_file(30), s), 0);
    EXPECT_EQ(s.SWNUMBER, 30);
    EXPECT_EQ(s.WSROTTABLE.view()(1, 30), 30.0);
    // The text carries six decimals, so the value read is 0.3 itself, free of any rounding in the
    // product 0.01 * 30.
    EXPECT_EQ(s.WSROTTABLE.view()(2, 30), 0.3);
    EXPECT_TRUE(shown(" Wind speed-rotor speed table has been successfully written (given table)\n"));
  }
  restart();
  {
    VawtRegulatorSettings s;
    EXPECT_EQ(read_vawt(table_file(31), s), -3);
    EXPECT_TRUE(shown("\n ***Error : Range value for SWNumber is [1 30]\n"));
    EXPECT_TRUE(shown(
        "\n       Unexepected end of file encountered reading GSConfigFile       IERR =    -3\n"));
  }
  // Ratios that would make the integral gain infinite, and a gear ratio of 0.
  for (const char* bad : {"1.5e4 0 8 30", "1.5e4 4 0 30"}) {
    restart();
    VawtRegulatorSettings s;
    std::string t = "0.05 20\n2 10 0 0.5\n1 5000 1000\n" + std::string(bad) + "\nD D\n";
    EXPECT_EQ(read_vawt(t, s), -1) << bad;
    EXPECT_TRUE(shown("\n ***Error : KP/KI ratios must be greater than 0\n")) << bad;
  }
  restart();
  VawtRegulatorSettings s;
  EXPECT_EQ(read_vawt("0.05 20\n2 10 0 0.5\n0 5000 1000\n1 4 8 30\nD D\n", s), -1);
  EXPECT_TRUE(shown("\n ***Error : Gear box ratio must be greater than 0\n"));
}

}  // namespace
}  // namespace orva::regulator_config_test
