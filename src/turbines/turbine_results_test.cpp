/*
 * Checks the header lines of the result file and the airfoil profile module against hand-worked
 * values. The profile is one module-wide struct, so the expansion test creates its tables first,
 * fills them by hand and reads the results back from the same struct. The last test makes a
 * creation fail and reads the report from the console.
 */
#include "turbines/turbine_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"

namespace orva::turbine_results_test {
namespace {

using I32 = std::int32_t;
using Test = test_support::FolderConsoleTest;

TEST_F(Test, HeaderLinesOfTheResultFile) {
  const auto lines = wind_turbine_header_lines();
  // The 19 labels over their columns, then the frame of the wind and the loads.
  const std::string frame = "    Rotor frame: x = body y, y = body z, z = body x (the spin axis)";
  EXPECT_EQ(lines[0].size(), 227u + frame.size());
  EXPECT_EQ(lines[1].size(), 224u);
  EXPECT_EQ(lines[0].substr(0, 22), "      Time       Omega");
  EXPECT_EQ(lines[0].substr(215, 12), "      Defl_z");
  EXPECT_EQ(lines[0].substr(227), frame);
  EXPECT_EQ(lines[1].substr(0, 22), "        T        rad/T");
  EXPECT_EQ(lines[1].substr(lines[1].size() - 12), "           L");
  EXPECT_NE(lines[0].find("PitchAngle  ElecTorque    GenPwr      RotPwr     WiVel_x"),
            std::string::npos);
}

TEST_F(Test, ExpansionMirrorsThePointsTwiceAndReversesAWrongTurn) {
  I32 status = 0;
  INIT_ORVA_FOIL_PROFILE(2, 5, 6, status);
  ASSERT_EQ(status, 0);
  FoilProfile& p = ORVA_FOIL_PROFILE();
  // Element 1: (1, 0), (0, 1): x1 y2 - y1 x2 = 1 > 0, reversed. Element 2: (0, 1), (1, 0), (2, 2).
  p.index = {0, 2, 2, 3};
  // Pairs x, y in storage order. Element 2 turns by 0 * 0 - 1 * 1 = -1, so it keeps its order.
  p.points = {1, 0, 0, 1, 0, 1, 1, 0, 2, 2};
  p.stored = 5;
  const std::vector<I32> list = {2, 1};
  EXPECT_EQ(static_cast<int>(p.capacity), 5);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p.nelements, 2);
  EXPAND_ORVA_FOIL_PROFILE(2, 2, list, 0, 6, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p.outline_capacity, 10);
  // Element 2 comes first in the list and takes points 1 to 6, its second copy starting at 1 + 3 =
  // 4; element 1 follows at 7 with its second copy at 7 + 2 = 9.
  EXPECT_EQ(p.outline_index, (std::vector<I32>{7, 9, 2, 1, 4, 3}));
  const std::vector<double> expected = {-0.0, 1, -1, 0, -2, 2,  -0.0, 1, -1, 0, -2, 2,
                                        -0.0, 1, -1, 0, -0.0, 1, -1, 0};
  EXPECT_EQ(p.outline, expected);
  SCALE_ORVA_FOIL_PROFILE(2, std::vector<double>{2, 10});
  EXPECT_EQ(p.points, (std::vector<double>{2, 0, 0, 2, 0, 10, 10, 0, 20, 20}));
}

TEST_F(Test, AFailedCreationNamesItsLabel) {
  I32 status = 0;
  allocation_probe::fail_in = 2;  // the point table
  INIT_ORVA_FOIL_PROFILE(2, 5, 6, status);
  // Set back before the checks, since they build strings that may allocate too.
  allocation_probe::fail_in = 0;
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(shown("\n\n       *** Error in dynamic allocation ***\n       status =     -1\n"
                    "       near label   1002\n"
                    "       Error return from routine init_orva_foil_profile\n"));
}

}  // namespace
}  // namespace orva::turbine_results_test
