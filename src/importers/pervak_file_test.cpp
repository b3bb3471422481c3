// The two passes over PERVAK export files written here line by line: the heading's columns, the
// keyword rules, the element selection of the first added-mass matrix, and the failures that
// must end an import instead of reading on.
#include "importers/pervak_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"

namespace orva::pervak_file_test {
namespace {

constexpr std::int32_t kUnit = 44;
using Mat = std::array<double, 36>;

// Heading lines with `value` right-aligned in columns 33-40.
std::string count_line(const std::string& label, int value) {
  std::string l = label;
  l.resize(32, ' ');
  char buf[16];
  std::snprintf(buf, sizeof buf, "%8d", value);
  return l + buf + "\n";
}
std::string heading(int ndir, int nfreq) {
  return "Pervak export file for ORVA\nA test body\n" + count_line(" bodies", 1) +
         count_line(" directions", ndir) + count_line(" frequencies", nfreq);
}
// Six values a line, column by column.
std::string matrix(const Mat& m) {
  std::string s;
  for (std::size_t k = 0; k < m.size(); ++k) {
    char buf[24];
    std::snprintf(buf, sizeof buf, " %.6g", m[k]);
    s += buf;
    if (k % 6 == 5) s += "\n";
  }
  return s;
}
Mat with(std::initializer_list<std::tuple<int, int, double>> terms) {
  Mat m{};
  const Matrix1<double> mm(m, 6, 6);
  for (const auto& [i, j, v] : terms) mm(i, j) = v;
  return m;
}

class PervakFile : public test_support::FolderConsoleTest {
 protected:
  void open(const std::string& text) {
    units().close(kUnit);
    write_file("pervak.dat", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "pervak.dat", options), 0);
  }
  void TearDown() override {
    units().close(kUnit);
    test_support::FolderConsoleTest::TearDown();
  }
  // The first pass over `text`.
  std::int32_t first(const std::string& text) {
    open(text);
    sel.fill(0);
    std::int32_t ierr = 0;
    PERV1(kUnit, nfreq, ndir, found, nelem, mass, stiff, cog, id, sel, desc, isym, 6, 0, {}, {}, 6,
          ierr);
    return ierr;
  }
  bool marked(int i, int j) const { return Matrix1<const std::int32_t>(sel, 6, 6)(i, j) == 1; }

  std::int32_t nfreq = -1, ndir = -1, nelem = -1, isym = -1;
  PervakContents found;
  std::array<float, 7> mass{};
  std::array<float, 36> stiff{};
  std::array<float, 3> cog{};
  std::string id;
  std::array<std::int32_t, 36> sel{};
  bool desc = true;
};

TEST_F(PervakFile, ThresholdsOfTheFirstAddedMassMatrix) {
  // A(1,1) = 100 and A(4,4) = 10000: thresholds 1 (translation), 100 (rotation), 10 (coupling).
  struct Case {
    int i, j;
    double value;
    bool marked;
  };
  const std::vector<Case> cases = {{2, 2, 1.5, true},  {2, 2, 1.0, false}, {5, 5, 150, true},
                                   {5, 5, 100, false}, {2, 6, 11, true},   {2, 6, 9, false},
                                   {6, 2, -11, true},  {3, 1, 0.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << "," << c.j << " = " << c.value);
    const Mat a = with({{1, 1, 100.0}, {4, 4, 10000.0}, {c.i, c.j, c.value}});
    ASSERT_EQ(first(heading(1, 1) + " ADDED MASS\n group 1\n 0.5\n" + matrix(a)), 0) << output();
    EXPECT_EQ(marked(c.i, c.j), c.marked);
    EXPECT_TRUE(marked(1, 1));
    EXPECT_TRUE(marked(4, 4));
    EXPECT_EQ(nelem, c.marked ? 3 : 2);
  }
  // The coupling threshold is a hundredth of sqrt(|A(1,1) A(4,4)|): 10 for a negative surge
  // term too, and 0 (no NaN) for a zero one.
  ASSERT_EQ(first(heading(1, 1) + " ADDED MASS\n g\n 0.5\n" +
                  matrix(with({{1, 1, -100.0}, {4, 4, 10000.0}, {2, 6, 9.0}, {3, 4, 11.0}}))),
            0);
  EXPECT_FALSE(marked(2, 6));
  EXPECT_TRUE(marked(3, 4));
  EXPECT_EQ(nelem, 3);
  ASSERT_EQ(first(heading(1, 1) + " ADDED MASS\n g\n 0.5\n" +
                  matrix(with({{4, 4, 10000.0}, {2, 6, 1e-3}, {1, 4, 0.0}}))),
            0);
  EXPECT_TRUE(marked(2, 6));
  EXPECT_FALSE(marked(1, 4));
  EXPECT_EQ(nelem, 2);
}

TEST_F(PervakFile, HeadingColumnsKeywordsAndTheOrderOfFrequencies) {
  // "12345" in columns 31-35: only columns 33-40 count.
  std::string line4(30, ' ');
  line4 += "12345\n";
  const Mat a = with({{1, 1, 1.0}});
  const std::string text = "Pervak export file for ORVA\nA test body\n" +
                           count_line(" bodies", 1) + line4 + count_line(" frequencies", 2) +
                           "Some title, ADDED MASS (descending)\n g1\n 2.0\n" + matrix(a) +
                           " g2\n 1.5\n" + matrix(a) + std::string(75, ' ') +
                           "ADDED DAMPING\n" + " RESPONSE: MOTION TRANSFER FUNCTIONS\n x\n";
  ASSERT_EQ(first(text), 0) << output();
  EXPECT_EQ(ndir, 345);
  EXPECT_EQ(nfreq, 2);
  EXPECT_TRUE(desc);
  EXPECT_TRUE(found.motion);
  // "ADDED DAMPING" in columns 76-88 lies beyond column 80.
  EXPECT_FALSE(found.added_mass_damping);
  EXPECT_EQ(id, "A test body" + std::string(109, ' '));
  EXPECT_EQ(isym, 0);
  EXPECT_TRUE(shown("RESPONSE: MOTION TRANSFER FUNCTIONS"));

  // One frequency: no second frequency is read, so a damping block right after is found.
  ASSERT_EQ(first(heading(1, 1) + " ADDED MASS\n g\n 2.0\n" + matrix(a) + " ADDED DAMPING\n g\n"),
            0);
  EXPECT_TRUE(found.added_mass_damping);
  EXPECT_FALSE(desc);
}

TEST_F(PervakFile, MassMatrixGivesMassAndCentreOfGravity) {
  const Mat m = with({{1, 1, 1000.0}, {2, 2, 1000.0}, {3, 3, 1000.0}, {6, 2, 5000.0},
                      {4, 3, -2000.0}, {5, 1, 1500.0}, {4, 4, 7.0}, {5, 4, 8.0}, {6, 6, 9.0}});
  const Mat k = with({{3, 3, 1.0e6}, {3, 5, 2.0}});
  ASSERT_EQ(first(heading(1, 1) + " MASS MATRIX\n" + matrix(m) + " STIFFNESS MATRIX\n" + matrix(k)),
            0);
  EXPECT_FLOAT_EQ(mass[0], 1000.0f);
  EXPECT_FLOAT_EQ(mass[1], 7.0f);
  EXPECT_FLOAT_EQ(mass[2], 8.0f);
  EXPECT_FLOAT_EQ(mass[6], 9.0f);
  EXPECT_FLOAT_EQ(cog[0], 5.0f);
  EXPECT_FLOAT_EQ(cog[1], -2.0f);
  EXPECT_FLOAT_EQ(cog[2], 1.5f);
  EXPECT_TRUE(found.mass_matrix && found.stiffness);
  const Matrix1<const float> km(stiff, 6, 6);
  EXPECT_FLOAT_EQ(km(3, 3), 1.0e6f);
  EXPECT_FLOAT_EQ(km(3, 5), 2.0f);
  EXPECT_FLOAT_EQ(km(5, 3), 0.0f);
}

TEST_F(PervakFile, FailuresEndThePass) {
  const Mat a = with({{1, 1, 1.0}});
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no ORVA on line 1", "Pervak export file\nx\n", "no PERVAK export file"},
      {"empty file", "", "no PERVAK export file"},
      {"blank count", "Pervak ORVA\nx\n1\n2\n3\n", "No count in columns 33-40 of line 3"},
      {"second block of a kind", heading(1, 1) + " MEAN DRIFT\n MEAN DRIFT\n",
       "a second \"MEAN DRIFT\" block"},
      {"matrix cut short", heading(1, 1) + " STIFFNESS MATRIX\n 1 2 3\n", "ends early"},
      {"no number", heading(1, 2) + " ADDED MASS\n g\n 2.0\n" + matrix(a) + " g\n one\n",
       "No number can be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    EXPECT_EQ(first(c.text), -1);
    EXPECT_TRUE(shown(c.message)) << output();
  }
}

TEST_F(PervakFile, SecondPassStoresComplexValuesTimesTheImaginaryUnit) {
  // Two frequencies in file order, one direction: (3,4) of surge at the second frequency.
  const std::string group1 = " g\n 0.5 0.0\n (1,0) (0,0) (0,0) (0,0) (0,0) (0,0)\n";
  const std::string group2 = " g\n 1.0 0.0\n (3.0,4.0) (0,0)\n (0,0) (0,0) (0,0) (0,2)\n";
  const std::string text = heading(1, 2) + " WAVE EXCITATION\n" + group1 + group2 +
                           " MOTION TRANSF\n" + group1 + group2;
  ASSERT_EQ(first(text), 0) << output();
  ASSERT_TRUE(found.excitation && found.motion);
  // F + D + 12 D F = 27 words each.
  std::vector<float> excf(27, -1.0f), rao(27, -1.0f);
  std::int32_t ierr = 0;
  PERV2(kUnit, nfreq, ndir, found, desc, 0.001f, 0, sel, {}, {}, excf, rao, {}, 6, 0, {}, {}, 6,
        ierr);
  ASSERT_EQ(ierr, 0) << output();
  const View1<const float> e(excf), r(rao);
  EXPECT_FLOAT_EQ(e(1), 0.5f);
  EXPECT_FLOAT_EQ(e(2), 1.0f);
  EXPECT_FLOAT_EQ(e(3), 0.0f);
  // Surge at frequency 2: words F + D + 2D(t - 1) + 2j - 1 and + 2j = 6, 7.
  EXPECT_FLOAT_EQ(e(6), -0.004f);
  EXPECT_FLOAT_EQ(e(7), 0.003f);
  EXPECT_FLOAT_EQ(r(6), -4.0f);
  EXPECT_FLOAT_EQ(r(7), 3.0f);
  EXPECT_FLOAT_EQ(r(4), 0.0f);
  EXPECT_FLOAT_EQ(r(5), 1.0f);
  // Yaw at frequency 2 (0, 2): block 6 starts at word F + D + 2DF 5 + 1 = 24.
  EXPECT_FLOAT_EQ(r(26), -2.0f);
  EXPECT_FLOAT_EQ(r(27), 0.0f);
}

}  // namespace
}  // namespace orva::pervak_file_test
