// The scan and the reader of MOSES hydrodynamic files written here line by line: the period and
// heading lists with their continuation reads and sentinels, the kinds found, the order of the
// blocks in storage, and the reports of a file that cannot be read.
#include "importers/moses_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "syswriter/body_storage.h"

namespace orva::moses_file_test {
namespace {

namespace bs = body_store;
constexpr std::int32_t kUnit = 44;

class MosesFile : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
  }
  void open(const std::string& text) {
    units().close(kUnit);
    write_file("hydro.hyd", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "hydro.hyd", options), 0);
  }
  void TearDown() override {
    units().close(kUnit);
    test_support::FolderConsoleTest::TearDown();
  }
  // The scan of `text`, answering yes to every question.
  std::int32_t scan(const std::string& text) {
    open(text);
    type("y\ny\ny\n");
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    MOSES1(kUnit, nfreq, 100, freq, ndir, 50, head, addm, excf, drift, depth, order, ifile, iresu,
           6, 6, ierr);
    return ierr;
  }
  // The reader over the file opened last, into arrays of the sizes the counts give.
  std::int32_t read(bool a, bool e, bool d, float grav = 9.81f) {
    const std::size_t f = static_cast<std::size_t>(nfreq), n = static_cast<std::size_t>(ndir);
    elements.assign(110, 0);
    am.assign(73 * f, 0.0f);
    ex.assign(n + f + 12 * n * f, 0.0f);
    dr.assign(n + f + 6 * n * f, 0.0f);
    stat.assign(70, 0);
    std::int32_t ierr = 0;
    MOSES2(kUnit, nfreq, ndir, a, nelem, e, d, order, mass, elements, am, ex, dr,
           View1<std::int32_t>(stat), grav, 0, 6, 6, ierr);
    return ierr;
  }

  std::int32_t nfreq = -1, ndir = -1, order = 7, nelem = 0;
  std::array<float, 100> freq{};
  std::array<float, 50> head{};
  bool addm = false, excf = false, drift = false;
  float depth = 0.0f;
  std::array<float, 7> mass{};
  std::vector<std::int32_t> elements, stat;
  std::vector<float> am, ex, dr;
};

// 36 values from `first` on, six a line, after `keyword`.
std::string block(const std::string& keyword, double first) {
  std::string s = keyword;
  for (int k = 0; k < 36; ++k) s += (k % 6 == 0 && k > 0 ? "\n " : " ") + std::to_string(first + k);
  return s + "\n";
}

TEST_F(MosesFile, PeriodsEitherWayGiveTheSameFrequenciesAndBlocksFollowTheirPeriods) {
  const std::array<float, 3> expected = {0.3141593f, 0.4188790f, 0.6283185f};
  for (const std::string periods : {"20.0 15.0 10.0", "10.0 15.0 20.0"}) {
    SCOPED_TRACE(periods);
    // Block n holds the values 100 n + k.
    std::string text = "-dimen Meters\n-PERIOD " + periods + "\n-HEADING 0.0 90.0 180.0\n" +
                       "HYDRODYNAMICS\nI_TOTAL a b 2.0\n";
    for (int n = 1; n <= 3; ++n)
      text += block("H_DAMP", 100 * n + 50) + block("H_AMASS", 100 * n);
    ASSERT_EQ(scan(text), 0) << output();
    ASSERT_EQ(nfreq, 3);
    EXPECT_EQ(order, periods[0] == '2' ? -1 : 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(freq.at(k), expected.at(k), 1e-6);
    EXPECT_EQ(ndir, 3);
    EXPECT_FLOAT_EQ(head[0], -180.0f);
    EXPECT_FLOAT_EQ(head[1], -90.0f);
    EXPECT_FLOAT_EQ(head[2], 0.0f);
    EXPECT_FLOAT_EQ(depth, 9999.0f);
    ASSERT_TRUE(addm);
    EXPECT_FALSE(excf || drift);
    ASSERT_EQ(read(true, false, false), 0) << output();
    EXPECT_FLOAT_EQ(mass[0], 2.0f);
    EXPECT_EQ(nelem, 36);
    EXPECT_EQ(bs::body_status(View1<const std::int32_t>(stat))(bs::BodyStat::kFrequencyAddedMass),
              1);
    // Element 1 (1,1) starts at word F + 1; block n at index n, or F + 1 - n when ascending.
    const View1<const float> a(am);
    for (int n = 1; n <= 3; ++n) {
      const int t = order == -1 ? n : 4 - n;
      EXPECT_FLOAT_EQ(a(3 + t), 2.0f * (100 * n)) << n;
      EXPECT_FLOAT_EQ(a(6 + t), 2.0f * (100 * n + 50)) << n;
    }
    // Element 36 (6,6): start word 71 F + 1.
    const View1<const std::int32_t> list(elements);
    EXPECT_EQ(list(106), 6);
    EXPECT_EQ(list(107), 6);
    EXPECT_EQ(list(108), 71 * 3 + 1);
  }
}

TEST_F(MosesFile, ListRulesOfTheScan) {
  struct Case {
    const char* what;
    std::string text;
    std::int32_t nfreq, ndir, order;
    bool addm, excf, drift;
  };
  const std::vector<Case> cases = {
      // The period list ends on its line; its read still takes the next line, which is read again.
      {"list on the keyword line", "-PERIOD 20 15\n-HEADING 0 90\nH_FORCE 1\n", 2, 2, -1, false,
       true, false},
      {"one period", "-PERIOD 12.0\n-HEADING 0\nM_DRIFT 1\n", 1, 1, -1, false, false, true},
      {"sentinel ends the list", "-PERIOD 20 -999.0 10\n-HEADING 0 30 -999.0 60\n", 1, 2, -1,
       false, false, false},
      {"continued over lines", "-PERIOD\n 5 6,\n 7 /\n-HEADING 45\n", 3, 1, 0, false, false,
       false},
      // The line that ends the heading list is scanned for the kinds too.
      {"damping right after the headings", "-PERIOD 20\n-HEADING 0\nH_DAMP 1\nH_AMASS 2\n", 1, 1,
       -1, true, false, false},
      {"no headings", "-PERIOD 20\nH_DAMP 1\nH_AMASS 2\n", 1, 0, -1, false, false, false},
      {"no periods", "-HEADING 0\nH_FORCE 1\n", 0, 0, 0, false, false, false},
      {"kinds before the headings", "H_FORCE 1\n-PERIOD 20\n-HEADING 0\n", 1, 1, -1, false,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(scan(c.text), 0) << output();
    EXPECT_EQ(nfreq, c.nfreq);
    EXPECT_EQ(ndir, c.ndir);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(addm, c.addm);
    EXPECT_EQ(excf, c.excf);
    EXPECT_EQ(drift, c.drift);
  }
}

TEST_F(MosesFile, ScanRefusals) {
  std::string many = "-PERIOD\n";
  for (int k = 1; k <= 101; ++k) many += std::to_string(k) + (k % 10 == 0 ? "\n" : " ");
  many += "\n-HEADING 0\n";
  EXPECT_EQ(scan(many), -1);
  EXPECT_TRUE(shown("More than 100 periods")) << output();
  clear_output();
  EXPECT_EQ(scan("-PERIOD 10 0\n-HEADING 0\n"), -1);
  EXPECT_TRUE(shown("is not positive")) << output();
  clear_output();
  EXPECT_EQ(scan("-PERIOD 10\n-HEADING 0\nH_FORCE 1 \\ 2\n"), -1);
  const std::string report = "     *** ERROR ***\n"
                             "     Error detected at line     3 of the MOSES output file\n"
                             "     All backslashes must be removed from file\n";
  EXPECT_TRUE(shown(report)) << output();
  EXPECT_FALSE(excf);
}

TEST_F(MosesFile, ReaderScalesAndReportsWhatItCannotRead) {
  // Excitation of one period and two headings; the force scale applies, the mass does not.
  std::string x;
  for (int k = 1; k <= 25; ++k) x += " " + std::to_string(k);
  const std::string head = "-dimen Meters M-Tons\n-PERIOD 10\n-HEADING 0 90\nHYDRODYNAMICS\n"
                           "I_TOTAL a b 3.0\n";
  // A list complete on its keyword line still takes the next line ("$").
  ASSERT_EQ(scan(head + "H_FORCE" + x + "\n$\nH_FORCE" + x + "\n$\nM_DRIFT\n" + x + "\n" + x +
                 "\n"),
            0);
  ASSERT_EQ(read(false, true, true, 9.81f), 0) << output();
  EXPECT_TRUE(shown("Results will be scaled with:  9.81")) << output();
  // F = 1, D = 2: degree of freedom d at heading j: ((x(1+d) + x(13+d)) S, (x(7+d) + x(19+d)) S).
  const View1<const float> e(ex), r(dr);
  for (int d = 1; d <= 6; ++d) {
    for (int j = 1; j <= 2; ++j) {
      const int w = 3 + 4 * (d - 1) + 2 * j;  // the imaginary part
      EXPECT_FLOAT_EQ(e(w - 1), static_cast<float>((1 + d) + (13 + d)) * 9.81f);
      EXPECT_FLOAT_EQ(e(w), static_cast<float>((7 + d) + (19 + d)) * 9.81f);
      // Drift x(12 (j - 1) + 2d) S at word F + D + DF(d - 1) + j.
      EXPECT_FLOAT_EQ(r(3 + 2 * (d - 1) + j), static_cast<float>(12 * (j - 1) + 2 * d) * 9.81f);
    }
  }
  const auto st = bs::body_status(View1<const std::int32_t>(stat));
  EXPECT_EQ(st(bs::BodyStat::kWaveTrf), 6);
  EXPECT_EQ(st(bs::BodyStat::kDriftForces), 6);
  EXPECT_EQ(st(bs::BodyStat::kFrequencyAddedMass), 0);

  struct Case {
    const char* what;
    std::string text;
    bool excitation;
    std::vector<std::string> report;
  };
  const std::vector<Case> cases = {
      {"too few force lines", head + "H_FORCE" + x + "\n$\n", true,
       {" *** AT OR NEAR LABEL 2000", "     Error detected at line     6 of the MOSES output file"}},
      {"no SI units", "-dimen Feet\n", false,
       {" *** AT OR NEAR LABEL  300", "     *** MOSES has to be run with SI-units ***",
        "      \"-dimen\" at file *.hyd has to be \"Meters\""}},
      {"no number in a force line", head + "H_FORCE 1 2\n 3 x\n", true,
       {"     Error in reading the following line:", " 3 x",
        "     Error detected at line     6 of the MOSES output file"}},
      {"mass that is no number", "-dimen Meters\nHYDRODYNAMICS\nI_TOTAL a b heavy\n", false,
       {" *** AT OR NEAR LABEL  500", "I_TOTAL a b heavy"}},
      {"no HYDRODYNAMICS", "-dimen Meters\nI_TOTAL a b 1\n", false,
       {" *** AT OR NEAR LABEL  400", "     Error detected at line     2 of the MOSES output file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.text);
    nfreq = 1;
    ndir = 2;
    order = -1;
    clear_output();
    EXPECT_EQ(read(false, c.excitation, false), -1);
    for (const std::string& l : c.report) EXPECT_TRUE(shown(l)) << l << "\n" << output();
  }
}

}  // namespace
}  // namespace orva::moses_file_test
