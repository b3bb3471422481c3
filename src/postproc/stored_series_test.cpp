#include "postproc/stored_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "postproc/spectral_kernels.h"
#include "records/keyed_records.h"
#include "records/scratch_arrays.h"
#include "runadmin/id_map.h"
#include "small_run.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::stored_series_test {
namespace {

using I32 = std::int32_t;

// A run of 3 series in blocks of 10 steps over 35 steps (the last block holds 5), value 1000 s
// + n at step n of series s, its time-series file open for reading.
class TsfarrTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    e2e::SmallRunPlan plan;
    plan.groups = {{1, 29, {1, 2, 3}}};
    e2e::SmallRunFiles files;
    std::string error;
    ASSERT_TRUE(e2e::write_small_run(plan, files, error)) << error;
    I32 ierr = 0;
    FILOPN(files.time_series, 18, 5, 30, 2, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    GETKAR(18, key_, {}, {}, 1, ierr);
    const auto key = layout::record_view(keyed::kKeyLayout, View1<I32>(std::span<I32>(key_)));
    mfp_.assign(static_cast<std::size_t>(2 * key(keyed::kMaxEntries)), 0);
    GETKAR(18, key_, {}, mfp_, 3, ierr);
    ASSERT_EQ(ierr, 0);
    clear_output();
  }

  I32 read(std::vector<I32> series, I32 istart, I32 nspan, I32 iskip, I32 ldim) {
    buf_.assign(10, 0.0f);
    out_.assign(static_cast<std::size_t>(ldim) * series.size(), -1.0f);
    I32 ierr = 0;
    TSFARR(static_cast<I32>(series.size()), series, istart, nspan, iskip, ldim, buf_, out_, 10, 3,
           35, key_, mfp_, {}, 6, ierr);
    return ierr;
  }

  std::array<I32, 10> key_{};
  std::vector<I32> mfp_;
  std::vector<float> buf_, out_;
};

TEST_F(TsfarrTest, WindowsAcrossBlockBordersTakeEveryIskipthStep) {
  struct Case {
    std::vector<I32> series;
    I32 istart, nspan, iskip;
    std::vector<I32> steps;
  };
  const Case cases[] = {
      {{2}, 8, 25, 4, {8, 12, 16, 20, 24, 28, 32}},  // four blocks
      {{1, 3}, 1, 35, 13, {1, 14, 27}},              // a step more than a block apart
      {{3}, 33, 3, 1, {33, 34, 35}},                 // the last, shorter block only
      {{1}, 10, 2, 1, {10, 11}},                     // the last step of a block and the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.istart);
    const I32 m = static_cast<I32>(c.steps.size());
    ASSERT_EQ(read(c.series, c.istart, c.nspan, c.iskip, m + 1), 0) << output();
    for (std::size_t i = 0; i < c.series.size(); ++i) {
      for (I32 j = 1; j <= m; ++j) {
        EXPECT_EQ(
            out_.at(i * static_cast<std::size_t>(m + 1) + static_cast<std::size_t>(j - 1)),
            static_cast<float>(1000 * c.series[i] + c.steps.at(static_cast<std::size_t>(j - 1))));
      }
      // The row past M is not written.
      EXPECT_EQ(out_.at(i * static_cast<std::size_t>(m + 1) + static_cast<std::size_t>(m)), -1.0f);
    }
  }
}

TEST_F(TsfarrTest, AWindowBeyondTheStoredStepsOrTheOutputIsRefusedBeforeAnythingIsWritten) {
  // Steps 30-39 of a file of 35 steps; 7 values into a column of 6.
  for (const auto& [istart, nspan, iskip, ldim] :
       std::vector<std::array<I32, 4>>{{30, 10, 1, 10}, {8, 25, 4, 6}, {1, 1, 0, 5}}) {
    clear_output();
    EXPECT_EQ(read({1}, istart, nspan, iskip, ldim), -1);
    EXPECT_TRUE(std::all_of(out_.begin(), out_.end(), [](float v) { return v == -1.0f; }));
    EXPECT_NE(output().find("ROUTINE - TSFARR"), std::string::npos);
  }
  // A last block that the entry table records with 3 steps: steps 31-35 are not all stored.
  View1<I32>{mfp_}(2 * 10) = 3;
  EXPECT_EQ(read({1}, 31, 5, 1, 5), -1);
  EXPECT_TRUE(std::all_of(out_.begin(), out_.end(), [](float v) { return v == -1.0f; }));
  EXPECT_EQ(read({1}, 31, 3, 1, 5), 0);
  // Block 2 of series 1 (entry 4) on the file with length 0: it holds none of steps 11-15.
  View1<I32>{mfp_}(2 * 4) = 0;
  clear_output();
  EXPECT_EQ(read({1}, 11, 5, 1, 5), -1);
  EXPECT_TRUE(std::all_of(out_.begin(), out_.end(), [](float v) { return v == -1.0f; }));
  EXPECT_NE(output().find("Steps beyond the stored length of the series"), std::string::npos)
      << output();
}

TEST_F(TsfarrTest, AnEntryNotOnTheFileIsAReadError) {
  // Block 2 of series 1 (entry 4) is marked as not stored.
  View1<I32>{mfp_}(2 * 4 - 1) = 0;
  View1<I32>{mfp_}(2 * 4) = 0;
  EXPECT_EQ(read({1}, 1, 20, 1, 20), -1);
  EXPECT_NE(output().find("ROUTINE - TSFARR"), std::string::npos);
  EXPECT_NE(output().find("LABEL    0"), std::string::npos) << output();
}

class TsalocTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    DMSOPN(iwa_, static_cast<I32>(iwa_.size()), 1000, 0, 6, ierr);
    ASSERT_EQ(ierr, 0);
  }
  std::vector<I32> iwa_ = std::vector<I32>(60000, 0);
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
};

TEST_F(TsalocTest, TheArraysOfOneAnalysisHoldTheirSizesAndGoBackWithTheGuard) {
  const I32 before = DMSGET(iwa_, dms::kPointers, dms::kFreePointer.position());
  for (const I32 kind : {3, 1}) {
    SCOPED_TRACE(kind);
    ScratchArrays guard(iwa_, ipdms_, 900);
    I32 ierr = 0;
    TSALOC(iwa_, ipdms_, 10, 2, 5, kind, 1024, {}, 6, ierr);
    ASSERT_EQ(ierr, 0);
    const auto count = [&](I32 a) { return DMSINF(iwa_, a, 1); };
    EXPECT_EQ(count(900), 10);
    EXPECT_EQ(count(901), 2050);  // (1024 + 1) x 2 = 1024 x 2 + 2
    for (I32 a = 902; a <= 908; ++a) EXPECT_EQ(count(a), 5);
    EXPECT_EQ(count(909), kind == 3 ? 513 : 1);
    EXPECT_EQ(count(910), kind == 3 ? 513 : 1);
    EXPECT_EQ(count(911), 3 * 1024);
    EXPECT_EQ(count(918), 1024);
    EXPECT_EQ(DMSINF(iwa_, 918, 2), 2);
    for (const I32 a : {900, 901, 902, 906, 911, 918}) {
      EXPECT_GT(View1<I32>{ipdms_}(a), 0) << a;
    }
  }
  EXPECT_EQ(DMSGET(iwa_, dms::kPointers, dms::kFreePointer.position()), before);
  EXPECT_EQ(View1<I32>{ipdms_}(901), 0);
}

TEST_F(TsalocTest, OneSeriesOfAWholeSpectrumHasRoomForItsTwoExtraWords) {
  // The spectrum of N = LDIM = 1024 values transforms them in place in N + 2 words of array
  // 901, seen through its checked view: a unit sine at frequency bin 64.
  ScratchArrays guard(iwa_, ipdms_, 900);
  I32 ierr = 0;
  TSALOC(iwa_, ipdms_, 10, 1, 1024, 3, 1024, {}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<float> series = dms::array_view<float>(std::span<I32>(iwa_), 901);
  constexpr float kDt = 0.5f;
  constexpr double kTwoPi = 6.283185307179586;
  for (I32 n = 1; n <= 1024; ++n) {
    series(n) = static_cast<float>(std::sin(kTwoPi * 64.0 * (n - 1) / 1024.0));
  }
  float frq1 = -1.0f, df = -1.0f;
  I32 ns = 0;
  SPECTX(1024, kDt, frq1, df, series.all(), 0, ns, 0, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  ASSERT_EQ(ns, 512);
  // All of the variance 1/2 of the sine lies in its bin.
  const double dw = kTwoPi / (1024 * kDt);
  EXPECT_NEAR(df, dw, 1e-6);
  EXPECT_NEAR(series(65) * dw, 0.5, 5e-3);
  double total = 0.0;
  for (I32 i = 1; i <= ns; ++i) total += series(i) * dw;
  EXPECT_NEAR(total, 0.5, 5e-3);
}

TEST_F(TsalocTest, AnArrayThatDoesNotFitIsReportedWithItsNumber) {
  I32 ierr = 0;
  ScratchArrays guard(iwa_, ipdms_, 900);
  TSALOC(iwa_, ipdms_, 10, 1, 5, 1, 30000, {}, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("ROUTINE - TSALOC"), std::string::npos);
  EXPECT_NE(output().find("LABEL  911"), std::string::npos) << output();
}

// The listing of a run whose first body stores global positions, total and low- and
// high-frequency, and local positions, stored in the order 29, 33, 31 (the series numbers are
// the positions in ICHST); the tests add the other objects.
class ListorTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    add(1, 29, {1, 2, 3, 4, 5, 6});
    add(1, 33, {15, 25});
    add(1, 31, {11});
    I32 ierr = 0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(1, 1, 2, 0, ierr);
    I32 id = 0;
    ADD_ID("BARGE", id, 1, ierr);
    ASSERT_EQ(ierr, 0);
    input_from_pipe();
  }
  void add(I32 object, I32 type, std::vector<I32> codes) {
    const I32 at = 2 * ((object - 1) * kL + type) - 1;
    View1<I32>{irstor_}(at) = static_cast<I32>(codes.size());
    View1<I32>{irstor_}(at + 1) = static_cast<I32>(ichst_.size()) + 1;
    ichst_.insert(ichst_.end(), codes.begin(), codes.end());
  }
  I32 listor(I32 nbdy) {
    I32 ierr = 0, ifile = 1, iresu = 0;
    LISTOR(100, kL, nbdy, kbdy_, irstor_, ichst_, isys_, 40, {}, 1, dirs_, {}, false, ifile, iresu,
           6, {}, 6, ierr);
    return ierr;
  }
  static constexpr I32 kL = 36;
  std::vector<I32> irstor_ = std::vector<I32>(2 * 3 * kL, 0);
  std::vector<I32> ichst_;
  std::vector<I32> kbdy_ = std::vector<I32>(100, 0);
  std::vector<I32> isys_ = std::vector<I32>(200, 0);
  std::vector<float> dirs_ = std::vector<float>(7, 0.0f);
};

TEST_F(ListorTest, TheSummaryNumbersTheSeriesAndNamesTheModes) {
  // Body 2 stores only a type above 35 and is not listed; the origin (object 3) stores one wave
  // elevation.
  add(2, 36, {1});
  add(3, 2, {0});
  type("0\n");
  EXPECT_EQ(listor(2), 0);
  const std::string screen = output();
  const std::string head =
      " IBDY    CHBDY  IRESP      RESPONSE                    MODE   # CHANNELS  Series no.";
  ASSERT_EQ(head.size(), 84u);
  EXPECT_NE(screen.find("\n " + head + "\n"), std::string::npos) << screen;
  for (const char* line :
       {"    1   BARGE    29   Global position time series       Total     6        1 :     6",
        "    1   BARGE    31   Local position time series        HF        1        9 :     9",
        "    1   BARGE    33   Global position time series       LF        2        7 :     8",
        "    3   ORIGO     2   Wave elevation                              1       11 :    11"}) {
    EXPECT_NE(screen.find(std::string("\n ") + line + "\n"), std::string::npos) << line << screen;
  }
  EXPECT_EQ(screen.find("\n     2   "), std::string::npos);
  EXPECT_NE(screen.find("Further information is obtained by specifying"), std::string::npos);
}

TEST_F(ListorTest, ChannelListsAskAgainForBodiesTheRunDoesNotHave) {
  // Body 9 of a one-body run, then a lone body, then a type the body lacks (the summary
  // again), then the channels of type 33, then the end.
  add(2, 2, {0});
  type("9 29\n1\n1 5\n1 33\n0\n");
  EXPECT_EQ(listor(1), 0);
  const std::string screen = output();
  std::size_t summaries = 0;
  for (std::size_t at = screen.find("Summary of responses"); at != std::string::npos;
       at = screen.find("Summary of responses", at + 1)) {
    ++summaries;
  }
  EXPECT_EQ(summaries, 2u);
  EXPECT_NE(screen.find("Global position time series for body BARGE contains:"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\n     1      15    YL rotation    LF motion"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\n     2      25    YL rotation    HF motion"), std::string::npos);
  EXPECT_EQ(listor_state().body, 0);
}

}  // namespace
}  // namespace orva::stored_series_test
