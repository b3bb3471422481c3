/*
 * Runs the layout on small stores and compares the result with the size table and with numbers
 * worked out by hand. The fixture opens a store whose free words hold a pattern and sets a few
 * counters; the tests change counters, lay out, and read counts, pointers, contents or messages
 * back. A store takes one layout, so tests that need several open a fresh store before each.
 */
#include "base/views.h"
#include "sysdesc/sysdb_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "base/test_support.h"
#include "base/work_array.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva::sysdb_storage_test {
namespace {

namespace sy = sysdb::isys;
constexpr std::int32_t kPattern = 0x5a5a5a5a;
// No start index is negative, so a position word still at -7 was never written.
constexpr std::int32_t kUnwritten = -7;
constexpr std::int32_t kLpu = 6;

// A store of 200 arrays over a work array whose free words hold a pattern, and the counters of
// a small system.
class DmssysTest : public test_support::FolderConsoleTest {
 protected:
  void open_store(std::int32_t nwords) {
    wa_ = std::make_unique<WorkArray>(nwords);
    std::int32_t ierr = 0;
    DMSOPN(wa_->all(), nwords, 200, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    // The pattern begins at the first free word, counted from 1, since the words before it belong
    // to the store that DMSOPN has just set up.
    const std::int32_t first_free = DMSGET(wa_->all(), dms::kPointers, 1);
    std::fill(wa_->all().begin() + first_free - 1, wa_->all().end(), kPattern);
  }
  void SetUp() override {
    FolderConsoleTest::SetUp();
    open_store(20000);
    isys_.assign(250, 0);
    sys(sy::NBDY) = 2;
    sys(sy::NIKBDY) = 200;
    sys(sy::NIRBDY) = 70;
    sys(sy::NTXARR) = 30;
  }
  layout::RecordOf<sysdb::isys::kLayout, std::int32_t> counters() {
    return layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(isys_));
  }
  std::int32_t& sys(layout::word_t<sysdb::isys::kLayout> w) { return counters()(w); }
  std::int32_t run() {
    std::int32_t ierr = 0;
    DMSSYS(wa_->all(), isys_, ipdms_, kLpu, ierr);
    return ierr;
  }
  std::int32_t count(std::int32_t array) { return DMSINF(wa_->all(), array, 1); }
  std::int32_t pointer(std::int32_t array) { return DMSINF(wa_->all(), array, 3); }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> isys_;
  std::vector<std::int32_t> ipdms_ = std::vector<std::int32_t>(200, kUnwritten);
};

TEST_F(DmssysTest, LaysOutEveryArrayInTableOrderAndClearsIt) {
  ASSERT_EQ(run(), 0);
  std::set<std::int32_t> numbers;
  std::int32_t previous = 0;
  for (const auto& rule : sysdb_storage::kRules) {
    SCOPED_TRACE(rule.array);
    numbers.insert(rule.array);
    const std::int32_t p = pointer(rule.array);
    EXPECT_GT(p, previous);  // in table order
    previous = p;
    const std::int32_t n = count(rule.array);
    // The two rows without a minimum take the count NBDY = 2 as it is.
    if (rule.array == 153 || rule.array == 169) {
      EXPECT_EQ(n, 2);
    } else {
      EXPECT_GE(n, 1);
    }
    const std::int32_t wpe = DMSINF(wa_->all(), rule.array, 2);
    EXPECT_EQ(wpe, rule.kind == sysdb_storage::Kind::kDouble ? 2 : 1);
    if (wpe == 2) {
      EXPECT_EQ((p - 1) % 2, 0);  // doubles start on an 8-byte boundary
    }
    // The position word counts in elements, the pointer in words: a double array at word 101 has
    // position (101 - 1) / 2 + 1 = 51.
    EXPECT_EQ(View1{ipdms_}(rule.array), (p - 1) / wpe + 1);
    const dms::Extent e = dms::array_extent(wa_->all(), rule.array);
    for (std::int64_t w = e.first; w < e.first + e.nwords; ++w) {
      const std::int32_t v = View1{wa_->all()}(static_cast<std::int32_t>(w));
      if (rule.array == sysdb::ipdms::kTexts) {
        // 0x20 is the blank, four to a word.
        ASSERT_EQ(v, 0x20202020);
      } else if (rule.array == sysdb::ipdms::DRLF && w == e.first) {
        ASSERT_EQ(v, 1);
      } else {
        ASSERT_EQ(v, 0) << "word " << w - e.first + 1;
      }
    }
  }
  // A repeated array number would make the set smaller than the table's 97 rows.
  EXPECT_EQ(numbers.size(), 97u);
  for (std::int32_t k = 1; k <= 200; ++k) {
    if (numbers.count(k) == 0) {
      EXPECT_EQ(View1{ipdms_}(k), kUnwritten) << k;
    }
  }
  EXPECT_EQ(count(sysdb::ipdms::kTexts), 30);
  EXPECT_EQ(count(sysdb::ipdms::KBDY), 400);
  EXPECT_EQ(count(sysdb::ipdms::IRBDY), 140);
  EXPECT_EQ(count(sysdb::ipdms::KHCMAT), 4);
  // kDrlfWords is 0 here, and the rule adds 1.
  EXPECT_EQ(count(sysdb::ipdms::DRLF), 1);
}

TEST_F(DmssysTest, NoBodiesLeaveArrays153And169Empty) {
  sys(sy::NBDY) = 0;
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(count(153), 0);
  EXPECT_EQ(count(169), 0);
  EXPECT_EQ(count(sysdb::ipdms::POSINI), 1);
}

TEST_F(DmssysTest, BranchArrayHasRoomForAtLeastOneBranch) {
  struct Case {
    std::int32_t ncpl, room, words;
  };
  // Room 0 counts as one branch of 1 + 6 words; room 2 with four couplings gives 2 * (4 + 6) = 20.
  for (const Case& t : {Case{1, 0, 7}, Case{4, 2, 20}}) {
    restart();
    open_store(20000);
    sys(sy::NCPL) = t.ncpl;
    sys(sy::kBranchRoom) = t.room;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(count(sysdb::ipdms::KBRA), t.words);
  }
}

TEST_F(DmssysTest, GeneralLineOffsetTables) {
  // The eight counters follow one another from NLGEN in the order n, a, b, lt, d, e, f, g of
  // general_line_offsets.
  const std::int32_t counts[] = {2, 4, 5, 1, 2, 1, 3, 2};
  for (std::int32_t k = 0; k < 8; ++k) counters().at(sy::NLGEN, k) = counts[k];
  sys(sy::kGlOffsetWords) = 15;
  ASSERT_EQ(run(), 0);
  const View1<std::int32_t> t = dms::array_view<std::int32_t>(wa_->all(), 73);
  ASSERT_EQ(t.size(), 30);
  // Words 1-15 are the integer starts with their end, 16-23 the real ones; the remaining seven of
  // the 30 words are not compared.
  const std::vector<std::int32_t> got(t.begin(), t.begin() + 23);
  const std::vector<std::int32_t> want = {1,   5,   55,  59, 67, 75, 83, 89, 91, 101, 106, 108,
                                          112, 114, 120, 1,  25, 40, 46, 47, 49, 53,  55};
  EXPECT_EQ(got, want);
}

TEST_F(DmssysTest, NoGeneralLineLeavesTheOffsetTablesClear) {
  sys(sy::NLGEN) = 0;
  // Segments are counted although there is no line, so only the test on NLGEN keeps the starts
  // from being written.
  sys(sy::kGlSegments) = 3;
  sys(sy::kGlOffsetWords) = 15;
  ASSERT_EQ(run(), 0);
  const View1<std::int32_t> t = dms::array_view<std::int32_t>(wa_->all(), 73);
  EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](std::int32_t v) { return v == 0; }));
}

TEST_F(DmssysTest, FailureReportsTheStepsLabel) {
  struct Case {
    const char* what;
    std::int32_t nwords;
    layout::word_t<sysdb::isys::kLayout> counter;
    std::int32_t value;
    const char* label_line;
  };
  // Each case must fail at its own step. Two bodies with 2000 words each overrun the 2000-word
  // store; 2 * 2 * 2^30 = 2^32 is held at the largest 32-bit count; and NBDY = -1 passes the
  // earlier rows, whose counts are raised to at least 1, until label 2390, the first row without a
  // minimum.
  const Case cases[] = {
      {"work array too small for array 20", 2000, sy::NIKBDY, 2000,
       " *** AT OR NEAR LABEL 1100, IERR =   -1   ***"},
      {"count beyond 32 bits", 20000, sy::kSlenderGroupRoom, 1 << 30,
       " *** AT OR NEAR LABEL 2380, IERR =   -1   ***"},
      {"negative count of a row without minimum", 20000, sy::NBDY, -1,
       " *** AT OR NEAR LABEL 2390, IERR =   -1   ***"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    restart();
    open_store(t.nwords);
    sys(sy::NBDY) = 2;
    sys(t.counter) = t.value;
    EXPECT_EQ(run(), -1);
    const std::string out = take_output();
    EXPECT_NE(out.find(" *** ERROR RETURN FROM ROUTINE - DMSSYS"), std::string::npos) << out;
    EXPECT_NE(out.find(t.label_line), std::string::npos) << out;
    sys(t.counter) = 0;
  }
}

TEST_F(DmssysTest, SecondLayoutIsRefusedAndChangesNothing) {
  ASSERT_EQ(run(), 0);
  // The store's error counter counts the refusal; the arrays keep every word.
  const auto first = wa_->all().begin() + pointer(sysdb::ipdms::kTexts) - 1;
  // The copy starts at the first array of the table, so the store's own words before it, which the
  // refusal changes, stay out of the comparison.
  const std::vector<std::int32_t> words(first, wa_->all().end());
  const std::vector<std::int32_t> positions = ipdms_;
  clear_output();
  EXPECT_EQ(run(), -1);
  EXPECT_NE(output().find(" *** AT OR NEAR LABEL 1100, IERR =   -1   ***"), std::string::npos);
  EXPECT_TRUE(std::equal(words.begin(), words.end(), first));
  EXPECT_EQ(ipdms_, positions);
}

}  // namespace
}  // namespace orva::sysdb_storage_test
