/*
 * Checks the result printers against exact text, blanks included, so a change of column width or
 * heading spacing fails here. Each test calls the printers with small arrays on unit 6 and reads
 * the captured text back, clearing it between steps where an earlier block would get in the way.
 * Covered are the number form, the cases that print nothing, the star fill of narrow columns and
 * the storage order of the stiffness matrix.
 */
#include "lines/cable_result_print.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/test_support.h"

namespace orva::cable_result_print_test {
namespace {

class CableResultPrint : public test_support::FolderConsoleTest {};

TEST_F(CableResultPrint, BlocksAndNumberForms) {
  // 1234.5 shows the one-digit form 1.2345E+03, and -100 fills its 11 columns so that no blank
  // separates it from the value before.
  const std::vector<double> x = {0, 0, -100, 1234.5, -2, 0.5};
  const std::vector<double> fel = {-1, 2, 3, 4, 5, 6};
  const std::vector<float> q = {0.25f, 0, -1};
  PERES3(1, x, fel, q, std::vector<std::int32_t>{1, 2}, 1, 1, 1, 6);
  EXPECT_EQ(
      output(),
      "\n     iel     x1          y1          z1          x2          y2          z2          \n\n"
      "      1    0.0000E+00 0.0000E+00-1.0000E+02 1.2345E+03-2.0000E+00 5.0000E-01\n"
      "\n     iel     Fx1         Fy1         Fz1         Fx2         Fy2         Fz2         \n\n"
      "      1   -1.0000E+00 2.0000E+00 3.0000E+00 4.0000E+00 5.0000E+00 6.0000E+00\n"
      "\n     iel     qx          qy          qz          \n\n"
      "      1    2.5000E-01 0.0000E+00-1.0000E+00\n");
  clear_output();
  // Three ways to print nothing: flags other than 1, no elements in spite of flags set to 1, and
  // no nodes.
  PERES3(1, x, fel, q, std::vector<std::int32_t>{1, 2}, 0, 2, -1, 6);
  PERES3(0, x, fel, q, std::vector<std::int32_t>{1, 2}, 1, 1, 1, 6);
  PCOOR3(0, x, 6);
  EXPECT_EQ(output(), "");
  PCOOR3(2, x, 6);
  EXPECT_EQ(output(),
            "\n     inod    x           y           z           \n\n"
            "      1    0.0000E+00 0.0000E+00-1.0000E+02\n"
            "      2    1.2345E+03-2.0000E+00 5.0000E-01\n");
}

TEST_F(CableResultPrint, ShortFormsShowHeadingsAlwaysAndStarsForWideNumbers) {
  PREFO6(std::vector<double>{}, 0, 6);
  PRIQV3(std::vector<float>{}, 0, 6);
  EXPECT_EQ(output(),
            "\n     IEL      FX1       FY1       FZ1       FX2       FY2       FZ2\n\n"
            "\n     IEL      QXV       QYV       QZV\n\n");
  clear_output();
  // 1000 is the first number that does not fit the 3-column field; below, 100000 is the first that
  // does not fit 5 columns. The values after the stars keep their places.
  std::vector<float> q(3 * 1000, 0.0f);
  PRIQV3(q, 1000, 6);
  EXPECT_EQ(output_lines().back(), "  ***    0.0000E+00 0.0000E+00 0.0000E+00");
  std::vector<double> x(3 * 100000, 0.0);
  clear_output();
  PCOOR3(100000, x, 6);
  EXPECT_EQ(output_lines().back(), "  *****    0.0000E+00 0.0000E+00 0.0000E+00");
}

TEST_F(CableResultPrint, StiffnessBesideForces) {
  std::vector<double> s(36, 0.0);
  // A step of 7 walks the diagonal of a 6 by 6 matrix: indices 0, 7, 14 up to 35.
  for (int i = 0; i < 6; ++i) s[static_cast<std::size_t>(i * 7)] = i + 1;
  s[6] = -2.5;  // row 1, column 2
  PRIEK6(s, std::vector<double>{1, 2, 3, 4, 5, 6}, 7, 6);
  const auto lines = output_lines();
  // An empty line, the heading, another empty line and six rows make nine, so the first matrix row
  // is lines[3].
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1],
            "     Element stiffness matrix, IEL=   7                             Element forces");
  EXPECT_EQ(lines[3],
            "    1.0000E+00-2.5000E+00 0.0000E+00 0.0000E+00 0.0000E+00 0.0000E+00     1.0000E+00");
}

}  // namespace
}  // namespace orva::cable_result_print_test
