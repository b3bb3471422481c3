/*
 * Drives the element dialogs MODEL1, MODEL3 and MODEL4 with typed console answers and checks the
 * records, the print file and the console text afterwards. Each test first builds a small integer
 * and real record, then queues the menu choice and the value, and then runs the dialog. Where
 * nothing may change, copies taken beforehand are compared with the records word by word. The
 * winch tests add a store, because MODEL4 takes its work arrays from it, and check that these are
 * gone after success and failure alike.
 */
#include "staticprog/positioning_modification.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "lines/catenary_test_records.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"

namespace orva::positioning_modification_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrintUnit = 4;

class PositioningTest : public test_support::FolderConsoleTest {
 protected:
  // The base set-up comes first, and the print unit must be open before a dialog writes its
  // report.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
  }
  std::string print() {
    // Without the flush, text still held in the unit's buffer could be absent from the file that
    // is read back.
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  // A force-elongation element: fairlead (10, 0, 0), end point (60, 0, 0), distances 0, 10, 20
  // with forces 0, 1000, 2000.
  void elongation_element() {
    // Thirty words are more than the 16 + 2 * 3 = 22 that MODEL1 demands for three points. Words 4
    // and 5 of the integer record are the numbers of distances and of levels.
    k_.assign(30, 0);
    r_.assign(30, 0.0f);
    View1{k_}(1) = 1;
    View1{k_}(4) = 3;
    View1{k_}(5) = 1;
    const View1<float> r{r_};
    r(4) = 500.0f;
    r(9) = 10.0f;
    r(12) = 60.0f;
    for (I32 j = 1; j <= 3; ++j) {
      r(15 + j) = 10.0f * static_cast<float>(j - 1);
      // The forces start at word 20, since word 19 is the spare one between the two columns.
      r(16 + 3 + j) = 1000.0f * static_cast<float>(j - 1);
    }
  }
  // A tabulated catenary line: fairlead at the body origin, anchor 115 along x and 50 below,
  // distances 100, 110, 120 with tensions 100, 200, 400 at one level.
  void tabulated_line() {
    k_.assign(30, 0);
    r_.assign(40, 0.0f);
    View1{k_}(1) = 3;
    View1{k_}(4) = 3;
    View1{k_}(5) = 1;
    const View1<float> r{r_};
    r(4) = 150.0f;
    r(12) = 115.0f;
    r(14) = -50.0f;
    const std::array<float, 3> d = {100.0f, 110.0f, 120.0f}, t = {100.0f, 200.0f, 400.0f};
    for (I32 j = 1; j <= 3; ++j) {
      // Here the distances start at word 15, right after the anchor's z, one word earlier than in
      // the force-elongation record.
      r(14 + j) = View1{std::span(d)}(j);
      r(18 + j) = View1{std::span(t)}(j);
    }
    // The level equals the vertical distance between fairlead and anchor, so the lookup falls
    // exactly on the tabulated level.
    r(18) = 50.0f;
  }
  I32 model1() {
    I32 ierr = 0;
    // Element number 7 is what the expected titles and messages contain.
    MODEL1(7, k_, r_, pos_, ifile_, iresu_, kPrintUnit, ierr);
    return ierr;
  }
  I32 model3() {
    I32 ierr = 0;
    MODEL3(7, k_, r_, pos_, ifile_, iresu_, kConsoleOutput, kPrintUnit, ierr);
    return ierr;
  }

  std::vector<I32> k_;
  std::vector<float> r_;
  // With zero position and angles, body axes and global axes coincide, so the fairlead coordinates
  // can be used directly in the expected values.
  std::array<float, 6> pos_{};
  I32 ifile_ = 0, iresu_ = 0;
};

// The line runs along x from the fairlead at 10, so the new end point is 10 + 30 = 40 and the
// other two coordinates must stay exactly zero.
TEST_F(PositioningTest, NewPretensionMovesTheEndPointAlongTheLine) {
  elongation_element();
  type("3\n3000\n");
  EXPECT_EQ(model1(), 0) << output();
  EXPECT_TRUE(shown("Modification of line 7")) << output();
  const View1<float> r{r_};
  EXPECT_EQ(r(4), 3000.0f);
  EXPECT_FLOAT_EQ(r(12), 40.0f);  // extrapolated from the last two points to d = 30
  EXPECT_EQ(r(13), 0.0f);
  EXPECT_EQ(r(14), 0.0f);
  const std::string p = print();
  EXPECT_NE(p.find("New initial tension for positioning element number   7"), std::string::npos)
      << p;
  EXPECT_NE(p.find("caused by tangential motion of anchor in line direction"), std::string::npos);
  EXPECT_NE(p.find(std::string(55, '-')), std::string::npos);
  EXPECT_NE(p.find("TENINI"), std::string::npos);
  EXPECT_NE(p.find("DIFDIS"), std::string::npos);
  // The printed motion: the old length 50 minus the new distance 30, positive towards the
  // fairlead.
  EXPECT_NE(p.find("20.0"), std::string::npos) << p;
}

TEST_F(PositioningTest, NoModificationAndDummyLeaveTheRecordsBitForBit) {
  for (const char* answer : {"1\n", "2\n"}) {
    for (const bool tabulated : {false, true}) {
      if (tabulated) {
        tabulated_line();
      } else {
        elongation_element();
      }
      const std::vector<I32> k = k_;
      const std::vector<float> r = r_;
      type(answer);
      EXPECT_EQ(tabulated ? model3() : model1(), 0);
      EXPECT_EQ(k_, k);
      EXPECT_EQ(r_, r);
    }
  }
  // None of the four runs may print even a heading.
  EXPECT_EQ(print(), "");
}

TEST_F(PositioningTest, EndPointAtTheFairleadFailsAndKeepsTheRecord) {
  elongation_element();
  // Moves the end point onto the fairlead, which makes the line length zero. The dialog notices
  // this only after the force has been typed, hence the full answer below.
  View1{r_}(12) = 10.0f;
  const std::vector<float> r = r_;
  type("3\n3000\n");
  EXPECT_EQ(model1(), -1);
  EXPECT_EQ(r_, r);
  EXPECT_NE(print().find("MODEL1"), std::string::npos);
}

// A tension of 200 is the table's second point, so the anchor must go from 115 to 110 without
// interpolation error, while its z stays at -50.
TEST_F(PositioningTest, TabulatedTensionPutsTheAnchorAtItsDistance) {
  tabulated_line();
  pos_[5] = 0.0f;
  type("3\n200\n");
  EXPECT_EQ(model3(), 0) << output();
  const View1<float> r{r_};
  EXPECT_EQ(r(4), 200.0f);
  EXPECT_FLOAT_EQ(r(12), 110.0f);
  EXPECT_EQ(r(13), 0.0f);
  EXPECT_EQ(r(14), -50.0f);
  EXPECT_NE(print().find("caused by horizontal motion of anchor in line direction"),
            std::string::npos);
}

// The table ends at 400, but 900 is well within the dialogue's limit, so the failure comes from
// the lookup and not from the question.
TEST_F(PositioningTest, ATensionOutsideTheTableKeepsTheWholeRecord) {
  tabulated_line();
  const std::vector<float> r = r_;
  type("3\n900\n");
  EXPECT_EQ(model3(), -1);
  EXPECT_EQ(r_, r);
  const std::string p = print();
  // The leading line break checks the blank line written before the message, and the two blanks
  // before 7 come from the field width of 3.
  EXPECT_NE(p.find("\n *** ERROR in re-initialization of positioning element no. :  7\n"),
            std::string::npos)
      << p;
  EXPECT_TRUE(shown("*** ERROR in re-initialization of positioning element no. :  7"));
}

// A computed line of two segments, the second (the winch segment) 100 long, in a store.
class WinchTest : public PositioningTest {
 protected:
  void SetUp() override {
    PositioningTest::SetUp();
    I32 ierr = 0;
    store_.open(ierr, 200, 0, 0, kPrintUnit);
    ASSERT_EQ(ierr, 0);
    // The first free word before any work array exists, kept as the mark to which the store must
    // return.
    free_ = DMSGET(wa_.all(), dms::kPointers, dms::kFreePointer.position());
    key_.assign(250, 0);
    View1{key_}(95) = 2;
    View1{key_}(96) = 1;
  }
  test_support::CatTestRecords line(float tmax) {
    test_support::CatTestSpec spec;
    spec.tmax = tmax;
    spec.segments.push_back(test_support::CatTestSegment{});
    spec.segments.back().length = 100.0f;
    spec.fairlead = {0.0f, 0.0f, 0.0f};
    test_support::CatTestRecords rec(spec);
    return rec;
  }
  I32 model4(test_support::CatTestRecords& rec) {
    I32 ierr = 0;
    MODEL4(7, rec.k, rec.r, key_, env_, pos_, wa_.all(), ifile_, iresu_, 1, kConsoleOutput,
           kPrintUnit, ierr);
    return ierr;
  }
  // Returns a reference into the record, so it must be called again after the record is replaced.
  float& winch_segment(test_support::CatTestRecords& rec) {
    return View1{rec.r}(rec.rec.segment(CatSegmentData::SLENG, 2));
  }
  void expect_released() {
    EXPECT_EQ(DMSINF(wa_.all(), 104, 3), 0);
    EXPECT_EQ(DMSINF(wa_.all(), 105, 3), 0);
    const View1<I32> words{wa_.all()};
    // Beyond the old free word the store must be all zeros: released arrays may leave no values
    // behind. The assertion stops at the first word that differs instead of reporting thousands.
    for (I32 w = free_; w <= words.size(); ++w) ASSERT_EQ(words(w), 0) << w;
  }

  // Declared before wa_, which is initialised from it; members are built in this order.
  test_store::TestStore store_{40000};
  WorkArray& wa_ = store_.work();
  I32 free_ = 0;
  std::vector<I32> key_;
  std::array<float, 6> env_ = {9.81f, 1.025f, 0.0f, 100.0f, 0.0f, 0.0f};
};

// The segment is 100 long, so -99 is exactly the lower limit 1 - 100 and must still be accepted,
// leaving a length of 1.
TEST_F(WinchTest, ARunDownToOneUnitRecomputesTheCharacteristic) {
  test_support::CatTestRecords rec = line(2000.0f);
  const std::vector<float> before = rec.r;
  type("2\n-99\n");
  EXPECT_EQ(model4(rec), 0) << output() << print();
  EXPECT_EQ(winch_segment(rec), 1.0f);
  EXPECT_NE(rec.r, before);  // new tables
  const std::string p = print();
  EXPECT_NE(p.find("Winch has been run for element number   7"), std::string::npos) << p;
  EXPECT_NE(p.find("WINRUN"), std::string::npos);
  expect_released();
}

// The run of -50 passes the range check and changes the record before the recomputation fails, so
// it tests the restoring. The run of 0 returns successfully before anything is touched.
TEST_F(WinchTest, AFailedRecomputationOrARunOfNothingKeepsTheRecords) {
  for (const char* answer : {"2\n-50\n", "2\n0\n"}) {
    test_support::CatTestRecords rec = line(1.0f);  // no tension sweep up to 1 is possible
    const std::vector<I32> k = rec.k;
    const std::vector<float> r = rec.r;
    type(answer);
    EXPECT_EQ(model4(rec), std::string(answer) == "2\n0\n" ? 0 : -1);
    EXPECT_EQ(rec.k, k);
    EXPECT_EQ(rec.r, r);
    expect_released();
  }
}

}  // namespace
}  // namespace orva::positioning_modification_test
