/*
 * Runs PRICAS on one small cable model and compares the text left on unit 6, either whole against
 * stored golden files or by selected lines. EchoModel owns the arrays and its echo method fixes
 * the scalar arguments, so a test changes a member first and then calls echo with the two output
 * flags. The result printers run on the same arrays against a golden file of their own. Output
 * accumulates across calls, so the order of the print calls is part of what a golden file checks.
 */
#include "lines/cable_input_echo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "lines/cable_result_print.h"

namespace orva::cable_input_echo_test {
namespace {

// Three elements of two types between four nodes, the first fixed; a spring on node 2's z
// freedom, two spring types, a clump and a buoy, a force, two current levels and a bed.
struct EchoModel {
  std::vector<std::int32_t> icrsmt{1, 2, 2};
  // Four values per type, matching the ldcrs of 4 passed in echo: type 2 starts at the fifth
  // value, 0.3.
  std::vector<float> crs{1.5f, 0.2f, 1.1f, 0.05f, 0.3f, 0.4f, 0.9f, 0.0f};
  std::vector<float> ea{1.0e6f, 2.5e5f};
  std::vector<float> eleng{30.0f, 25.0f, 25.5f};
  std::vector<float> cux{0.5f, 0.1f}, cuy{0.25f, -0.125f}, curlev{-100.0f, 0.0f};
  std::vector<double> x{0, 0, -100, 25, 0, -90, 50, 1.5, -60, 70, 0, 0};
  std::vector<std::int32_t> inod{1, 2, 2, 3, 3, 4};
  std::vector<std::int32_t> idof{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  std::vector<float> bottom{0, 0, -100, 0, 0, 1, 5.0e3f, 0.5f, 2.0f};
  // Freedoms count from 1, three to a node: 6 is direction 3 of node 2, and 7 is direction 1 of
  // node 3. Each sprtyp pair is a point count and a 1-based start in sprtab; type 1 has one point
  // and takes two values, so type 2 starts at 3.
  std::vector<std::int32_t> spring{6, 1, 7, 2}, sprtyp{1, 1, 2, 3};
  std::vector<double> sprtab{-1000.0, 0.0, -10.0, 10.0, -1.0, 1.0};
  std::vector<std::int32_t> fdof{8}, body{2, 1, 3, 2};
  std::vector<double> force{-2.5};
  std::vector<float> btypes{5.0f, 1.0f, 0.0f, 0.5f, 4.0f, 0.3f};
  std::vector<std::int32_t> istage{30, 1, 2, 50, 1, 1};
  std::vector<float> rstage{0.0f, 1.0f, 2.5f, 2.0f, 0.0f, 0.1f, 0.5f, 1.0f, 3.0f, 100.0f};
  std::vector<float> rincr{0.1f, 1.0e-3f, 0.01f, 0.5f, 0.2f, 1.0e-2f, 0.05f, 1.0f};
  std::vector<std::int32_t> linend{1, 2}, ielrng{1, 3};
  // Setting ibot to 0 drops the bed and with it the second load case; the longer arrays may stay
  // as they are.
  std::int32_t ncur = 2, ibot = 1, nlin = 0;

  void echo(std::int32_t iecho, std::int32_t igen) const {
    PRICAS(2, 3, 4, ncur, icrsmt, crs, ea, eleng, cux, cuy, curlev, x, inod, idof, ibot, bottom, 4,
           2, 2, spring, sprtyp, sprtab, 2, 2, 1, fdof, force, body, btypes, 1.0e-6f, 2, 1.0e-4f,
           istage, rstage, rincr, 1, nlin, 2, linend, ielrng, iecho, igen, 6);
  }
};

class CableInputEcho : public test_support::FolderConsoleTest {
 protected:
  void expect_golden(const std::string& name) {
    const std::string path = std::string(ORVA_TESTDATA_DIR) + "/" + name;
    EXPECT_EQ(output(), read_file(path)) << name;
  }
};

TEST_F(CableInputEcho, PrintedEchoAndGeneratedFile) {
  EchoModel().echo(1, 1);
  expect_golden("cable_echo.txt");
}

TEST_F(CableInputEcho, ResultPrintsOfTheSameModel) {
  const EchoModel m;
  const std::vector<double> fel{1, -2, 3, -4, 5, -6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  const std::vector<float> q{0.1f, 0.2f, -1.0f, 0, 0, -0.25f, 0, 0, -0.5f};
  PERES3(3, m.x, fel, q, m.inod, 1, 1, 1, 6);
  PCOOR3(4, m.x, 6);
  PREFO6(fel, 3, 6);
  PRIQV3(q, 3, 6);
  std::vector<double> s(36);
  // The 36 values run from -17.5 to 17.5 without a repeat, so a swapped row and column would show
  // in the golden text.
  for (std::size_t i = 0; i < 36; ++i) s[i] = static_cast<double>(i) - 17.5;
  PRIEK6(s, std::vector<double>(fel.begin(), fel.begin() + 6), 2, 6);
  expect_golden("cable_results.txt");
}

TEST_F(CableInputEcho, GeneratedFileAlone) {
  EchoModel m;
  m.ibot = 0;
  m.ncur = 1;
  m.nlin = 1;
  m.echo(0, 1);
  const auto lines = output_lines();
  // Must stop the test here: with fewer than two lines, size() - 2 below would wrap around.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "  Generated input file");
  EXPECT_EQ(lines[lines.size() - 2], " ANALYSE");
  EXPECT_EQ(lines.back(), " END");
  const auto count = [&](const std::string& s) {
    return std::count(lines.begin(), lines.end(), s);
  };
  EXPECT_EQ(count("     0     0"), 0);
  // One load case without a bed: one line under each control header.
  const auto after = [&](const std::string& header) {
    // A header that is not found yields an empty string, so the comparison fails instead of
    // reading past the end.
    const auto it = std::find(lines.begin(), lines.end(), header);
    return it == lines.end() ? std::string() : *(it + 1) + "|" + *(it + 2);
  };
  // ipred is stored as 2.5 in rstage and comes out as 3, so the half is rounded up, not cut off.
  EXPECT_EQ(
      after("** idiag   ipred       cofac       vafac        pred       astif"),
      "       1       3 0.0000E+00 1.0000E+00 2.0000E+00 0.0000E+00| INCREMENTATION PARAMETERS");
  // The spring on freedom 6 is node 2's z freedom.
  EXPECT_EQ(after("**  ispr    inod    idof  isprit"),
            "       1       2       3       1|       2       3       1       2");
  // ielrng {1, 3} and linend {1, 2} give the single row; the next heading follows at once because
  // nlin is 1.
  EXPECT_EQ(after("**  ilin    iel1    iel2   lino1   lino2"),
            "       1       1       3       1       2| SPRING DATA");
  EXPECT_EQ(count(" BOTTOM DATA"), 0);
  EXPECT_EQ(count("**** nfo"), 1);
}

TEST_F(CableInputEcho, NothingWithoutFlagsAndEmptyModels) {
  EchoModel().echo(0, 0);
  EXPECT_EQ(output(), "");
  // Even with no nodes or elements, the nine bottom values and one load case of control values (3,
  // 5 and 4) are supplied.
  PRICAS(0, 0, 4, 0, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, std::vector<float>(9), 0, 0, 0, {},
         {}, {}, 0, 0, 0, {}, {}, {}, {}, 1e-6f, 2, 1e-3f, std::vector<std::int32_t>(3),
         std::vector<float>(5), std::vector<float>(4), 0, 0, 0, {}, {}, 1, 1, 6);
  EXPECT_TRUE(shown("     Number of cross section types.............:   0\n"));
  EXPECT_TRUE(shown("     No current profile specified \n"));
  EXPECT_TRUE(shown("**icrsmt          ea           w           b         cdn         cdt\n"
                    " LINE SYSTEM") ||
              shown("**icrsmt          ea           w           b         cdn         cdt\n"
                    " INITIAL COORDINATES\n"));
}

}  // namespace
}  // namespace orva::cable_input_echo_test
