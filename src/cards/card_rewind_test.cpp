// FRRWND after an end of file: the exhausted unit stays at its end, an end met on a file read in
// the middle of another does not stop the outer one.
#include <gtest/gtest.h>

#include <string>

#include "base/test_support.h"
#include "base/units.h"
#include "cards/card_reader.h"

namespace orva::card_rewind_test {
namespace {

constexpr std::int32_t kUnset = -99;
constexpr std::int32_t kInner = 31;

class CardRewindTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    FRINIT();
    FREOFW(0);
  }
};

TEST_F(CardRewindTest, TheExhaustedUnitStaysAtItsEnd) {
  type("1 2\n");
  FRCARD();
  FRCARD();  // end of file
  ASSERT_TRUE(FREOF());
  FRRWND();
  EXPECT_TRUE(FREOF());
  std::int32_t a = kUnset;
  std::int32_t b = kUnset;
  FRINT2(a, b);  // nothing is decoded from the last card again
  EXPECT_EQ(a, kUnset);
  EXPECT_EQ(b, kUnset);
  EXPECT_FALSE(FRKEYL());
}

TEST_F(CardRewindTest, AnEndOfAnotherUnitIsClearedForTheOuterFile) {
  type("OUTER 1\n7 8\n");
  write_file("inner.dat", "5\n");
  OpenOptions read_only;
  read_only.status = FileStatus::Old;
  read_only.action = FileAction::Read;
  ASSERT_EQ(units().open(kInner, "inner.dat", read_only), 0);

  FRCARD();  // the outer card that names the inner file
  std::int32_t outer = kConsoleInput;
  FRGETW(3, outer);
  FRSETW(3, kInner);
  std::int32_t v = kUnset;
  FRCARD();
  FRINT1(v);
  EXPECT_EQ(v, 5);
  FRCARD();  // the inner file ends
  ASSERT_TRUE(FREOF());
  FRSETW(3, outer);
  FRRWND();
  EXPECT_FALSE(FREOF());
  FRCARD();
  std::int32_t a = kUnset;
  std::int32_t b = kUnset;
  FRINT2(a, b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
}

}  // namespace
}  // namespace orva::card_rewind_test
