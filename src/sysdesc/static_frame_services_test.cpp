/*
 * Checks the tokenizer on plain token vectors, then the flush and the matrix inversion under a
 * fixture that gives access to files, units and printed output. The flush test reads the file back
 * while its unit is still open, and the inversion test presets the result array so that untouched
 * words can be told from written ones.
 */
#include "sysdesc/static_frame_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::static_frame_services_test {
namespace {

using StaticFrameServicesTest = test_support::FolderConsoleTest;
using STRING_TOKENIZER_MOD::TOKENIZE;

TEST(Tokenize, SplitsAtBlanksTabsAndReturnsUpToTheMaximum) {
  std::vector<FixedText> tokens(3, FixedText(4));
  std::int32_t n = -1;
  // The vector has room for three tokens, but a maximum of 2 ends the split before C.
  TOKENIZE("A  B\tC", 2, tokens, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(tokens[0].str(), "A   ");
  EXPECT_EQ(tokens[1].str(), "B   ");
  TOKENIZE(" LONGTOKEN\r x ", 3, tokens, n);  // cut to the token length
  EXPECT_EQ(n, 2);
  EXPECT_EQ(tokens[0].str(), "LONG");
  EXPECT_EQ(tokens[1].str(), "x   ");
  for (const char* blank : {"", "   ", "\t \r"}) {
    TOKENIZE(blank, 3, tokens, n);
    EXPECT_EQ(n, 0);
  }
}

TEST_F(StaticFrameServicesTest, FlushOutputPutsTheLineInTheFile) {
  ASSERT_EQ(units().open(21, "answers.lis", OpenOptions{}), 0);
  write_line(21, "ANSWER 1");
  FLUSH_OUTPUT(21);
  EXPECT_EQ(read_file("answers.lis"), "ANSWER 1\n");
}

TEST_F(StaticFrameServicesTest, MasinvInvertsTheSumOrReportsIt) {
  // B = diag(1..6), C = I: the inverse is diag(1/2, ..., 1/7).
  const std::vector<float> zero(9, 0.0f);
  const auto diag = [](float a, float b, float c) {
    return std::vector<float>{a, 0, 0, 0, b, 0, 0, 0, c};
  };
  const auto b11 = diag(1, 2, 3), b22 = diag(4, 5, 6), eye = diag(1, 1, 1);
  // The preset 9 matches no expected result, so a word MASINV leaves alone shows up.
  std::vector<float> inv(36, 9.0f);
  std::int32_t ierr = 0;
  MASINV(b11, zero, zero, b22, eye, zero, zero, eye, 6, inv, 6, ierr);
  EXPECT_EQ(ierr, 0);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      // Diagonal i of B + C is (i + 1) + 1, so i = 0 gives 1/2 and i = 5 gives 1/7.
      EXPECT_NEAR(inv[i + 6 * j], i == j ? 1.0f / float(i + 2) : 0.0f, 1e-6) << i << j;
    }
  }

  // N = 3: only the upper-left block is formed and inverted.
  inv.assign(36, 9.0f);
  MASINV(b11, zero, zero, b22, eye, zero, zero, eye, 3, inv, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(inv[0], 0.5f, 1e-6);
  EXPECT_NEAR(inv[7], 1.0f / 3, 1e-6);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      if (i >= 3 || j >= 3) {
        EXPECT_EQ(inv[i + 6 * j], 9.0f) << i << j;
      }
    }
  }

  // An indefinite sum: refused, the sum left in the array and printed.
  const auto negative = diag(-3, 1, 1);
  inv.assign(36, 9.0f);
  MASINV(b11, zero, zero, b22, negative, zero, zero, eye, 3, inv, 6, ierr);
  EXPECT_EQ(ierr, -1);
  // 1 + (-3) = -2 makes the block indefinite; word 7 is row 1, column 1 counted from 0, where 2 +
  // 1 = 3.
  EXPECT_EQ(inv[0], -2.0f);
  EXPECT_EQ(inv[7], 3.0f);
  EXPECT_TRUE(shown("*** ERROR in Mass matrix\n"));
  EXPECT_TRUE(shown("MASS"));
}

}  // namespace
}  // namespace orva::static_frame_services_test
