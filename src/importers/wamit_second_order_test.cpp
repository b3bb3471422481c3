// WAMIT's second-order files on records written in their two layouts: every value is looked for
// at the word the test computes from the packed upper-triangle rule, with the sign rule of
// difference frequencies, and the ".9" diagonal of single-heading difference files.
#include "importers/wamit_second_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "syswriter/body_storage.h"

namespace orva::wamit_second_order_test {
namespace {

constexpr float kRho = 1.025f, kG = 9.81f, kL = 2.0f;
constexpr double kTwoPi = 6.2831855;

std::string rec(std::vector<double> items) {
  std::string s;
  char buf[32];
  for (double v : items) {
    std::snprintf(buf, sizeof buf, " %.7g", v);
    s += buf;
  }
  return s;
}

// The packed position of heading pair (i1, i2) and slot pair (j1, j2), written out here.
std::int64_t packed(int i1, int i2, int j1, int j2, int nf, int nd, int ndx) {
  const int m = std::min(i1, i2), M = std::max(i1, i2);
  const int a = std::min(j1, j2), b = std::max(j1, j2);
  const std::int64_t K = static_cast<std::int64_t>(m - 1) * nf - m * (m - 1) / 2 + M;
  return b + static_cast<std::int64_t>(a - 1) * ndx - a * (a - 1) / 2 + ((K - 1) * nd * (ndx + 1)) / 2;
}

// A second-order file. periods: in file order; old layout: rows of the first period with the
// second running (diff_single: without the diagonal); new layout: rows of the second period,
// the first running from it to the shortest, modes 1, 3, 5, 2, 4, 6.
struct SecondFile {
  std::vector<double> periods;
  std::vector<double> headings = {0.0};
  bool bidirectional = false;
  bool diff_single = false;
  bool new_layout = false;
  bool heading_line = true;
  std::string eol = "\n";
  std::vector<int> modes = {1, 2, 3, 4, 5, 6};
  // Value of periods (a, b) as the file gives them (indexes in `periods`), headings, mode.
  std::function<std::pair<double, double>(int, int, int, int, int)> value =
      [](int a, int b, int h1, int h2, int m) {
        return std::pair<double, double>{100.0 * a + 10.0 * b + m, 10.0 * h1 + h2 + 0.5};
      };
  void group(std::string& s, int a, int b) const {
    const int nh = static_cast<int>(headings.size());
    for (int h1 = 1; h1 <= nh; ++h1)
      for (int h2 = 1; h2 <= (bidirectional ? nh : 1); ++h2)
        for (int m : modes) {
          const auto [re, im] = value(a, b, h1, h2, m);
          const double b1 = View1<const double>(headings)(h1);
          const double b2 = bidirectional ? View1<const double>(headings)(h2) : b1;
          s += rec({View1<const double>(periods)(a),
                    View1<const double>(periods)(b), b1, b2, double(m), 0.0, 0.0, re,
                    im}) + eol;
        }
  }
  std::string str() const {
    std::string s = heading_line ? " PER PER BETA BETA I MOD PHS RE IM" + eol : "";
    const int F = static_cast<int>(periods.size());
    if (!new_layout) {
      for (int r = 1; r <= F; ++r)
        for (int k = diff_single ? r + 1 : r; k <= F; ++k) group(s, r, k);
    } else {
      // Periods falling in the file: row of the longest second period first.
      for (int b = 1; b <= F; ++b)
        for (int a = b; a <= F; ++a) group(s, a, b);
    }
    return s;
  }
};

class SecondOrder : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
    SETVOK(1, 0);
  }
  // Pass 1 with menu choice `choice`, pass 2 into an array of the counts found.
  bool read(const std::string& choice) {
    type(choice + "\n" + std::string(10, '\n'));
    so_ = WamitSecondOrder{};
    std::int32_t ierr = 0;
    REWASOF(1, so_, "run", kL, kG, kRho, View1<std::int32_t>(stat_), View1<std::int32_t>(idx_),
            View1<float>(), dialog_, ierr);
    EXPECT_EQ(ierr, 0);
    if (so_.sum == 0 && so_.difference == 0) return false;
    const std::int64_t Q = static_cast<std::int64_t>(so_.NDIR1) * so_.NFREQ1 * (so_.NDIR2 + 1) *
                           (so_.NFREQ2 + 1) / 2;
    q_ = Q;
    qtf_.assign(static_cast<std::size_t>(so_.NDIR1 + so_.NFREQ1 + so_.M * Q), 0.0f);
    REWASOF(2, so_, "run", kL, kG, kRho, View1<std::int32_t>(stat_), View1<std::int32_t>(idx_),
            View1<float>(qtf_), dialog_, ierr);
    return so_.sum != 0 || so_.difference != 0;
  }
  float word(std::int64_t w) const { return View1<const float>(qtf_)(static_cast<std::int32_t>(w)); }
  float factor(int mode) const { return kRho * kG * (mode <= 3 ? kL : kL * kL); }
  // The word of the real part for mode block m, heading pair and slot pair.
  std::int64_t at(int m, int h1, int h2, int t1, int t2) const {
    const int F = so_.NFREQ1, D = so_.NDIR1;
    return F + D + (m - 1) * q_ + 2 * packed(h1, h2, t1, t2, so_.NDIR2, F, so_.NFREQ2) - 1;
  }

  std::int32_t ifile_ = 1, iresu_ = 1;
  WamitDialog dialog_{ifile_, iresu_, 6, 0, {}, {}, 6};
  WamitSecondOrder so_;
  std::int64_t q_ = 0;
  std::vector<float> qtf_;
  std::vector<std::int32_t> stat_ = std::vector<std::int32_t>(70, 0);
  std::vector<std::int32_t> idx_ = std::vector<std::int32_t>(320, 0);
};

TEST_F(SecondOrder, BidirectionalSumFileStoresThePairsOfRisingHeadings) {
  SecondFile f;
  f.periods = {10.0, 8.0};
  f.headings = {0.0, 90.0};
  f.bidirectional = true;
  write_file("run.12s", f.str());
  ASSERT_TRUE(read("3")) << output();
  EXPECT_EQ(so_.sum, -1);
  EXPECT_EQ(so_.NFREQ1, 2);
  EXPECT_EQ(so_.NDIR1, 2);
  EXPECT_EQ(so_.NDIR2, 2);
  EXPECT_EQ(so_.M, 6);
  for (int m = 1; m <= 6; ++m)
    for (int h1 = 1; h1 <= 2; ++h1)
      for (int h2 = h1; h2 <= 2; ++h2)
        for (int r = 1; r <= 2; ++r)
          for (int k = r; k <= 2; ++k) {
            const std::int64_t w = at(m, h1, h2, r, k);
            EXPECT_FLOAT_EQ(word(w), (100.0f * r + 10.0f * k + m) * factor(m)) << m << h1 << h2;
            EXPECT_FLOAT_EQ(word(w + 1), (10.0f * h1 + h2 + 0.5f) * factor(m));
          }
  EXPECT_FLOAT_EQ(word(1), static_cast<float>(kTwoPi / 10.0));
  EXPECT_FLOAT_EQ(word(4), 90.0f / 57.295776f);
  // Group words: status 47 the mode count and 48-53 set, index 103-108 the block starts.
  EXPECT_EQ(View1<const std::int32_t>(stat_)(47), 6);
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(View1<const std::int32_t>(stat_)(47 + c), 1);
    EXPECT_EQ(View1<const std::int32_t>(idx_)(102 + c), 2 + 2 + 1 + (c - 1) * q_);
  }
}

TEST_F(SecondOrder, RisingPeriodsOfADifferenceFileAndTheirDiagonal) {
  SecondFile f;
  for (int p = 5; p <= 20; ++p) f.periods.push_back(p);
  f.diff_single = true;
  f.modes = {1, 3, 6};
  write_file("run.12d", f.str());
  // The ".9" values of period i: (1000 i + mode, 2000 i + mode).
  std::string nine;
  for (int i = 1; i <= 16; ++i)
    for (int m : {1, 2, 3, 6})
      nine += rec({View1<const double>(f.periods)(i), 0.0, 0.0, double(m), 0.0, 0.0,
                   1000.0 * i + m, 2000.0 * i + m}) + "\n";
  write_file("run.9", nine);
  ASSERT_TRUE(read("4")) << output();
  EXPECT_EQ(so_.NFREQ1, 16);
  EXPECT_EQ(so_.NFREQ2, 16);
  EXPECT_EQ(so_.rising, 1);
  EXPECT_FLOAT_EQ(word(1), static_cast<float>(kTwoPi / 20.0));
  EXPECT_FLOAT_EQ(word(16), static_cast<float>(kTwoPi / 5.0));
  std::int32_t ierr = 0;
  RESOFDI("run", so_, kL, kG, kRho, View1<float>(qtf_), 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<int> modes = {1, 3, 6};
  for (int m = 1; m <= 3; ++m) {
    const int mode = View1<const int>(modes)(m);
    for (int r = 1; r <= 16; ++r) {
      // The diagonal from the ".9" file, its sign kept.
      const std::int64_t d = at(m, 1, 1, 17 - r, 17 - r);
      EXPECT_FLOAT_EQ(word(d), (1000.0f * r + mode) * factor(mode));
      EXPECT_FLOAT_EQ(word(d + 1), (2000.0f * r + mode) * factor(mode));
      for (int k = r + 1; k <= 16; ++k) {
        const std::int64_t w = at(m, 1, 1, 17 - r, 17 - k);
        EXPECT_FLOAT_EQ(word(w), (100.0f * r + 10.0f * k + mode) * factor(mode)) << r << "," << k;
        EXPECT_FLOAT_EQ(word(w + 1), -(11.5f) * factor(mode)) << r << "," << k;
      }
    }
  }
}

TEST_F(SecondOrder, SingleHeadingDifferenceFilesOfTwoAndThreePeriodsLandUnshifted) {
  for (const int F : {2, 3}) {
    SCOPED_TRACE(F);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    SecondFile f;
    for (int p = 0; p < F; ++p) f.periods.push_back(10.0 - 2.0 * p);
    f.diff_single = true;
    f.modes = {2};
    write_file("run.11d", f.str());
    std::string nine;
    for (int i = 1; i <= F; ++i)
      nine += rec({View1<const double>(f.periods)(i), 0, 0, 2, 0, 0, 7.0 * i, 0.0}) +
              "\n";
    write_file("run.9", nine);
    ASSERT_TRUE(read("2")) << output();
    EXPECT_EQ(so_.NFREQ1, F);
    std::int32_t ierr = 0;
    RESOFDI("run", so_, kL, kG, kRho, View1<float>(qtf_), 6, ierr);
    ASSERT_EQ(ierr, 0) << output();
    for (int r = 1; r <= F; ++r) {
      EXPECT_FLOAT_EQ(word(at(1, 1, 1, r, r)), 7.0f * r * factor(2));
      for (int k = r + 1; k <= F; ++k)
        EXPECT_FLOAT_EQ(word(at(1, 1, 1, r, k)), (100.0f * r + 10.0f * k + 2) * factor(2));
    }
    for (int t = 1; t <= F; ++t)
      EXPECT_FLOAT_EQ(word(t), static_cast<float>(kTwoPi / (10.0 - 2.0 * (t - 1))));
  }
}

TEST_F(SecondOrder, CurrentLayoutGivesTheSameArrayAsTheOlderOne) {
  for (const bool difference : {true, false}) {
    SCOPED_TRACE(difference);
    const std::vector<double> periods = {20.0, 15.0, 10.0, 5.0};
    // Older layout (and ".9" for the diagonal of the difference file).
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    SecondFile old_file;
    old_file.periods = periods;
    old_file.diff_single = difference;
    write_file(difference ? "run.11d" : "run.11s", old_file.str());
    std::string nine;
    for (int i = 1; i <= 4; ++i)
      for (int m = 1; m <= 6; ++m) {
        const auto [re, im] = old_file.value(i, i, 1, 1, m);
        nine += rec({View1<const double>(periods)(i), 0, 0, double(m), 0, 0, re, im}) +
                "\n";
      }
    write_file("run.9", nine);
    ASSERT_TRUE(read(difference ? "2" : "1")) << output();
    if (difference) {
      std::int32_t ierr = 0;
      RESOFDI("run", so_, kL, kG, kRho, View1<float>(qtf_), 6, ierr);
      ASSERT_EQ(ierr, 0) << output();
    }
    const std::vector<float> expected = qtf_;
    // The current layout of the same data: pairs written the other way round (the difference
    // file's value then the conjugate), diagonal included, modes 1, 3, 5, 2, 4, 6, CRLF.
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    SecondFile current;
    current.periods = periods;
    current.new_layout = true;
    current.heading_line = false;
    current.eol = "\r\n";
    current.modes = {1, 3, 5, 2, 4, 6};
    current.value = [&](int a, int b, int h1, int h2, int m) {
      auto v = old_file.value(b, a, h1, h2, m);
      if (difference && a != b) v.second = -v.second;
      return v;
    };
    write_file(difference ? "run.11d" : "run.11s", current.str());
    ASSERT_TRUE(read(difference ? "2" : "1")) << output();
    EXPECT_TRUE(so_.has_diagonal);
    EXPECT_EQ(qtf_, expected);
    // Every value where the rule puts it: pair (period a, period b) of the older file at
    // slots (a, b) with the frequencies rising (periods falling).
    for (int m = 1; m <= 6; ++m)
      for (int a = 1; a <= 4; ++a)
        for (int b = a; b <= 4; ++b)
          EXPECT_FLOAT_EQ(word(at(m, 1, 1, a, b)), (100.0f * a + 10.0f * b + m) * factor(m));
  }
}

TEST_F(SecondOrder, ChoiceZeroOrAStopOpensNoFile) {
  write_file("run.12s", "bad");
  for (const std::string& answer : {std::string("0")}) {
    ASSERT_FALSE(read(answer));
    EXPECT_EQ(so_.sum, 0);
    EXPECT_EQ(so_.difference, 0);
    EXPECT_FALSE(shown("run.12s")) << output();
  }
  // A stop in the menu (no more answers) ends it too, without opening the default choice.
  type("");
  so_ = WamitSecondOrder{};
  std::int32_t ierr = 0;
  try {
    REWASOF(1, so_, "run", kL, kG, kRho, View1<std::int32_t>(stat_), View1<std::int32_t>(idx_),
            View1<float>(), dialog_, ierr);
  } catch (...) {
  }
  EXPECT_EQ(so_.sum, 0);
  EXPECT_EQ(so_.difference, 0);
  EXPECT_FALSE(shown("Failure in opening file"));
}

TEST_F(SecondOrder, DiagonalOfAnotherRunIsRefused) {
  SecondFile f;
  f.periods = {10.0, 8.0, 6.0};
  f.diff_single = true;
  f.modes = {1};
  write_file("run.12d", f.str());
  write_file("run.9", rec({9.0, 0, 0, 1, 0, 0, 1, 1}) + "\n" + rec({8.0, 0, 0, 1, 0, 0, 1, 1}) +
                          "\n" + rec({6.0, 0, 0, 1, 0, 0, 1, 1}) + "\n");
  ASSERT_TRUE(read("4"));
  std::int32_t ierr = 0;
  RESOFDI("run", so_, kL, kG, kRho, View1<float>(qtf_), 6, ierr);
  EXPECT_EQ(ierr, 3);
  EXPECT_TRUE(shown("is not of the run of the second-order file")) << output();
  EXPECT_FALSE(units().connected(13));
}

TEST_F(SecondOrder, TooManyPeriodsAreRefused) {
  SecondFile f;
  for (int p = 1; p <= 71; ++p) f.periods.push_back(100.0 - p);
  f.modes = {1};
  write_file("run.12s", f.str());
  EXPECT_FALSE(read("3"));
  EXPECT_TRUE(shown("More than 70 periods")) << output();
}


TEST_F(SecondOrder, AModeOfTheFirstGroupThatIsNoPositiveWholeNumberIsRefused) {
  for (const double mode : {1.0e30, -2147483648.0, 0.0}) {
    SCOPED_TRACE(mode);
    restart();
    input_from_pipe();
    SETVOK(1, 0);
    write_file("run.12s", rec({10, 10, 0, 0, 1, 0, 0, 1, 1}) + "\n" +
                              rec({10, 10, 0, 0, mode, 0, 0, 1, 1}) + "\n");
    EXPECT_FALSE(read("3"));
    EXPECT_TRUE(shown("Mode not a positive whole number")) << output();
  }
}

TEST_F(SecondOrder, ADiagonalRecordOfNoModeIsLeftOut) {
  // The ".9" record of mode 2 at period 8 numbered 1E+30: every other value stored as given,
  // that one left 0.
  write_file("run.11d", read_file(ORVA_TESTDATA_DIR "/wamit_run.11d"));
  std::string diagonal = read_file(ORVA_TESTDATA_DIR "/wamit_run.9");
  const std::size_t at8 = diagonal.find(" 8 0 0 2 ");
  ASSERT_NE(at8, std::string::npos);
  diagonal.replace(at8, 9, " 8 0 0 1E+30 ");
  write_file("run.9", diagonal);
  ASSERT_TRUE(read("2")) << output();
  std::int32_t ierr = 0;
  RESOFDI("run", so_, kL, kG, kRho, View1<float>(qtf_), 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 3; ++r)
      EXPECT_FLOAT_EQ(word(at(m, 1, 1, r, r)), m == 2 && r == 2 ? 0.0f : 7.0f * r * factor(m));
}

TEST_F(SecondOrder, FixturesOfBothLayoutsAndTheirDiagonal) {
  // Three periods 10, 8, 6 without the diagonal, then the ".9" with 7 t on (t, t).
  write_file("run.11d", read_file(ORVA_TESTDATA_DIR "/wamit_run.11d"));
  write_file("run.9", read_file(ORVA_TESTDATA_DIR "/wamit_run.9"));
  ASSERT_TRUE(read("2")) << output();
  EXPECT_EQ(so_.M, 2);
  std::int32_t ierr = 0;
  RESOFDI("run", so_, kL, kG, kRho, View1<float>(qtf_), 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 3; ++r) {
      EXPECT_FLOAT_EQ(word(at(m, 1, 1, r, r)), 7.0f * r * factor(m));
      for (int k = r + 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(word(at(m, 1, 1, r, k)), (100.0f * r + 10.0f * k + m) * factor(m));
        EXPECT_FLOAT_EQ(word(at(m, 1, 1, r, k) + 1), 1.5f * factor(m));
      }
    }
  // The current layout's file: pair (a, b) with the longer period b second; value 100 b + 10 a
  // + mode, imaginary -1.5, conjugated on storage off the diagonal.
  restart();
  input_from_pipe();
  SETVOK(1, 0);
  write_file("run.11d", read_file(ORVA_TESTDATA_DIR "/wamit_current.11d"));
  ASSERT_TRUE(read("2")) << output();
  EXPECT_TRUE(so_.has_diagonal);
  EXPECT_EQ(so_.M, 6);
  for (int mode = 1; mode <= 6; ++mode)
    for (int b = 1; b <= 3; ++b)
      for (int a = b; a <= 3; ++a) {
        EXPECT_FLOAT_EQ(word(at(mode, 1, 1, b, a)), (100.0f * b + 10.0f * a + mode) * factor(mode));
        EXPECT_FLOAT_EQ(word(at(mode, 1, 1, b, a) + 1), (a == b ? -1.5f : 1.5f) * factor(mode));
      }
}

}  // namespace
}  // namespace orva::wamit_second_order_test
