#include "fields/current_input_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "fields/felkor.h"

namespace orva::current_input_file_test {
namespace {

class CurrentInputFileTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kUnit = 44;

  // Reads `text` as the current input file; the unit is closed again every time.
  std::int32_t read(const std::string& text, const std::string& name = "current.inp") {
    write_file(name, text);
    std::int32_t ierr = 0;
    FELKOR::INITIALIZE_FELKOR(kUnit, pad(name, 255), ierr);
    EXPECT_FALSE(units().connected(kUnit));
    return ierr;
  }
  static const FELKOR::State& s() { return FELKOR::state(); }
  static std::vector<float> column(const std::vector<float>& table, std::int32_t c) {
    const Matrix1<const float> m(table, s().npoints, 3);
    return {m.column(c).begin(), m.column(c).end()};
  }
};

TEST_F(CurrentInputFileTest, UniformCurrentAndTheEndCard) {
  const std::string uniform = "' a comment\nSTAT UNIF CURR\n0.8 -0.2\n";
  // A second set-up in the run opens and reads its file as the first did.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(read(uniform + "END\n"), 0);
    EXPECT_EQ(s().icurtype, FELKOR::kUniformCurrent);
    EXPECT_EQ(s().npoints, 1);
    EXPECT_EQ(s().velo, (std::vector<float>{0.8f, -0.2f, 0.0f}));
    float ux = 0, uy = 0, uz = 1;
    std::int32_t ierr = 0;
    FELKOR::GET_CURRENT(100.0f, -5.0f, -30.0f, 12.0f, ux, uy, uz, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ux, 0.8f);
    EXPECT_EQ(uy, -0.2f);
    EXPECT_EQ(uz, 0.0f);
  }
  EXPECT_EQ(read(uniform), -89);
  EXPECT_EQ(s().icurtype, FELKOR::kNoField);
  EXPECT_EQ(read(uniform + "ENDE\n"), 0);
  EXPECT_EQ(read("stat unif curr\n0.8 -0.2\nEND\n"), -1);
  EXPECT_EQ(read("STAT UNIF CURR\n0.8 x\nEND\n"), -10);
  EXPECT_EQ(read(""), -1);
  std::int32_t ierr = 0;
  FELKOR::INITIALIZE_FELKOR(kUnit, pad("absent.inp", 255), ierr);
  EXPECT_EQ(ierr, -99);
  EXPECT_EQ(s().curfile, pad("absent.inp", 255));
}

TEST_F(CurrentInputFileTest, ShearGivenFromTheBottomIsTurned) {
  EXPECT_EQ(read("STAT SHEA CURR\n3\n-100 0.2 0 0.01\n-50 0.5 0 0.02\n0 1.0 0 0.03\nEND\n"), 0);
  EXPECT_EQ(s().icurtype, FELKOR::kShearCurrent);
  EXPECT_EQ(column(s().points, 3), (std::vector<float>{0, -50, -100}));
  EXPECT_EQ(column(s().velo, 1), (std::vector<float>{1.0f, 0.5f, 0.2f}));
  EXPECT_EQ(column(s().velo, 3), (std::vector<float>{0.03f, 0.02f, 0.01f}));
  // End levels keep their vertical speed; between levels there is none.
  float ux = 0, uy = 0, uz = 0;
  std::int32_t ierr = 0;
  FELKOR::GET_CURRENT(0, 0, -100.0f, 0, ux, uy, uz, ierr);
  EXPECT_EQ(uz, 0.01f);
  FELKOR::GET_CURRENT(0, 0, -50.0f, 0, ux, uy, uz, ierr);
  EXPECT_FLOAT_EQ(ux, 0.5f);
  EXPECT_EQ(uz, 0.0f);
  EXPECT_EQ(ierr, 0);

  // Counts: none, absent, and more levels than the file has cards.
  EXPECT_EQ(read("STAT SHEA CURR\n0\nEND\n"), -13);
  EXPECT_EQ(read("STAT SHEA CURR\n/\nEND\n"), -13);
  EXPECT_EQ(read("STAT SHEA CURR\n50\n0 1 0 0\n"), -10);
  EXPECT_EQ(s().icurtype, FELKOR::kNoField);
}

TEST_F(CurrentInputFileTest, FluctuatingCurrentCounts) {
  struct Case {
    const char* text;
    std::int32_t ierr;
  };
  const Case cases[] = {
      {"FLUC CURR SPEC\n1\n0 0\nEND\n", -15},
      {"FLUC CURR SPEC\n2\n0 0\nEND\n", -13},
      {"FLUC CURR SPEC\n2\n1 2\nfile.ts\nEND\n", -17},
      {"FLUC CURR SPEC\n4\nEND\n", -3},
      {"FLUC CURR SPEC\n3\nEND\n", 0},
      {"FLUC CURR SPEC\n2\n3 2\n\nEND\n", -99},
      {"FLUC CURR SPEC\n2\n3 2\nmissing.ts\nEND\n", -1},
      {"STAT SPAT VARY\n0\nEND\n", -13},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.text), c.ierr) << c.text;
  // Method 3 keeps no arrays, and a query has nothing to answer.
  EXPECT_EQ(s().icurtype, FELKOR::kNoField);
  ASSERT_EQ(read("FLUC CURR SPEC\n3\nEND\n"), 0);
  EXPECT_TRUE(s().velo.empty());
  EXPECT_TRUE(s().points.empty());
  float ux = 4, uy = 4, uz = 4;
  std::int32_t ierr = 0;
  FELKOR::GET_CURRENT(0, 0, 0, 0, ux, uy, uz, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(ux + uy + uz, 12.0f);
}

TEST_F(CurrentInputFileTest, HarmonicComponentsInRadians) {
  ASSERT_EQ(read("FLUC CURR SPEC\n1\n2 2\n0\n-20\n10 20\n"
                 "1 2\n90 180\n0.1 0.2\n0 90\n"
                 "3 4\n0 45\n0.3 0.4\n180 0\nEND\n"),
            0);
  EXPECT_EQ(s().nper, 2);
  EXPECT_EQ(s().periods, (std::vector<float>{10, 20}));
  const Matrix1<const float> theta(s().theta, 2, 2), phi(s().phi, 2, 2), uamp(s().uamp, 2, 2);
  EXPECT_FLOAT_EQ(theta(1, 1), 3.1415927f / 2.0f);
  EXPECT_FLOAT_EQ(theta(1, 2), 3.1415927f);
  EXPECT_FLOAT_EQ(theta(2, 2), 3.1415927f / 4.0f);
  EXPECT_FLOAT_EQ(phi(2, 1), 3.1415927f);
  EXPECT_EQ(uamp(2, 2), 0.4f);
  EXPECT_EQ(column(s().points, 1), (std::vector<float>{0, 0}));
  EXPECT_EQ(column(s().points, 3), (std::vector<float>{0, -20}));
}

TEST_F(CurrentInputFileTest, FluctuatingFileFillsByLevelNumber) {
  write_file("steps.ts",
             "0\n-10\n"
             "0 2 0.2 0.02 0\n0 1 0.1 0.01 0\n"
             "5 1 1.1 1.01 0\n5 2 1.2 1.02 0\n");
  ASSERT_EQ(read("' the file\nFLUC CURR SPEC\n2\n2 2\nsteps.ts\n' after the name\nEND\n"), 0);
  EXPECT_EQ(s().itstep, 2);
  EXPECT_EQ(s().ttab, (std::vector<float>{0, 5}));
  EXPECT_EQ(column(s().points, 3), (std::vector<float>{0, -10}));
  const Matrix1<const float> records(s().velts, 6, 2);
  EXPECT_EQ(records(1, 1), 0.1f);
  EXPECT_EQ(records(2, 1), 0.2f);
  EXPECT_EQ(records(4, 1), 0.02f);
  EXPECT_EQ(records(3, 2), 1.01f);

  // A level number the table does not have, or none, is refused.
  write_file("bad.ts", "0\n-10\n0 1 0.1 0 0\n0 3 0.2 0 0\n5 1 0 0 0\n5 2 0 0 0\n");
  EXPECT_EQ(read("FLUC CURR SPEC\n2\n2 2\nbad.ts\nEND\n"), -10);
  write_file("none.ts", "0\n-10\n0 / 0.1 0 0\n");
  EXPECT_EQ(read("FLUC CURR SPEC\n2\n2 2\nnone.ts\nEND\n"), -10);
  EXPECT_EQ(s().icurtype, FELKOR::kNoField);
  // The END card is looked for after the file-name card of the current input file.
  EXPECT_EQ(read("FLUC CURR SPEC\n2\n2 2\nsteps.ts\n"), -89);
}

TEST_F(CurrentInputFileTest, ASpatialFieldFromTheFileAnswersBetweenItsVerticalLines) {
  // Two vertical lines, at x = 0 (speed along x) and x = 10 (along y), each with the levels 0
  // and -10.
  ASSERT_EQ(read("STAT SPAT VARY\n4\n"
                 "0 0 0 1 0 0.1\n0 0 -10 0.5 0 0\n"
                 "10 0 0 0 1 0\n10 0 -10 0 0.5 0\n"
                 "END\n"),
            0);
  EXPECT_EQ(s().icurtype, FELKOR::kSpatialCurrent);
  struct Case {
    float x, y, z;
    float ux, uy, uz;
  };
  // (2.5, 0, -2.5): weights 7.5/10 and 2.5/10 from the distances to the lines; both profiles
  // at a quarter of their depth: speed 0.25 * 0.5 + 0.75 * 1 = 0.875, vertical 0.75 * 0.1.
  // (15, 1, -5): past the last line, its profile alone at half depth: 0.75 along y.
  // (-3, 2, 4): before the first line and above the surface: its top level.
  const Case cases[] = {
      {2.5f, 0.0f, -2.5f, 0.75f * 0.875f, 0.25f * 0.875f, 0.75f * 0.075f},
      {15.0f, 1.0f, -5.0f, 0.0f, 0.75f, 0.0f},
      {-3.0f, 2.0f, 4.0f, 1.0f, 0.0f, 0.1f},
  };
  for (const Case& c : cases) {
    float ux = -9, uy = -9, uz = -9;
    std::int32_t ierr = 0;
    FELKOR::GET_CURRENT(c.x, c.y, c.z, 0.0f, ux, uy, uz, ierr);
    EXPECT_EQ(ierr, 0) << c.x;
    EXPECT_NEAR(ux, c.ux, 1e-6f) << c.x;
    EXPECT_NEAR(uy, c.uy, 1e-6f) << c.x;
    EXPECT_NEAR(uz, c.uz, 1e-6f) << c.x;
  }
}

TEST_F(CurrentInputFileTest, EkmanParameters) {
  ASSERT_EQ(read("EKMA VEER CURR\n1.2 45 0.01 1.0 0\n2\nEND\n"), 0);
  EXPECT_FLOAT_EQ(s().ekpar[1], 3.1415927f / 4.0f);
  EXPECT_EQ(s().iekman, 2);
  // A latitude without a positive sine gives no depth scale.
  EXPECT_EQ(read("EKMA VEER CURR\n1.2 45 0.01 0 0\n2\nEND\n"), -10);
  EXPECT_EQ(read("EKMA VEER CURR\n1.2 45 0.01 -1.0 0\n2\nEND\n"), -10);
}

}  // namespace
}  // namespace orva::current_input_file_test
