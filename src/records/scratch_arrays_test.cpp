#include "records/scratch_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/test_support.h"
#include "records/store_shorthands.h"
#include "store/dms.h"

namespace orva::scratch_arrays_test {
namespace {

using I32 = std::int32_t;

class ScratchArraysTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    // Zero flag off: the store itself leaves released words alone, the guard must not.
    DMSOPN(iwa_, static_cast<I32>(iwa_.size()), -950, 0, 6, ierr);
    ASSERT_EQ(ierr, 0);
    I32 p = 0;
    DEFAL1(iwa_, 11, 5, 1, p, 11, ierr);
    ASSERT_EQ(ierr, 0);
    std::fill_n(iwa_.begin() + p - 1, 5, 77);
  }
  I32 free_word() const { return DMSGET(iwa_, dms::kPointers, dms::kFreePointer); }
  std::vector<I32> iwa_ = std::vector<I32>(6000, 0);
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
};

TEST_F(ScratchArraysTest, EveryPathGivesBackTheWordsZeroedAndTheStartIndexesCleared) {
  const I32 before = free_word();
  // A normal end (release), an error end (an allocation that fails, then the guard's
  // destructor) and a second use with other sizes.
  for (const I32 tail : {3, 100000, 40}) {
    SCOPED_TRACE(tail);
    {
      ScratchArrays guard(iwa_, ipdms_, 900);
      I32 ierr = 0;
      DEFAL1(iwa_, 900, 10, 1, View1{ipdms_}(900), 900, ierr);
      DEFAL1(iwa_, 901, 4, 2, View1{ipdms_}(901), 901, ierr);
      ASSERT_EQ(ierr, 0);
      std::fill(iwa_.begin() + before - 1, iwa_.begin() + free_word() - 1, -1);
      DEFAL1(iwa_, 902, tail, 1, View1{ipdms_}(902), 902, ierr);
      if (tail < 1000) {
        ASSERT_EQ(ierr, 0);
        std::fill(iwa_.begin() + before - 1, iwa_.begin() + free_word() - 1, -1);
        guard.release();
      } else {
        ASSERT_LT(ierr, 0);
      }
    }
    EXPECT_EQ(free_word(), before);
    EXPECT_TRUE(std::all_of(iwa_.begin() + before - 1, iwa_.end(), [](I32 w) { return w == 0; }));
    EXPECT_EQ(View1{ipdms_}(900), 0);
    EXPECT_EQ(View1{ipdms_}(901), 0);
    EXPECT_EQ(View1{ipdms_}(902), 0);
    EXPECT_EQ(DMSINF(iwa_, 900, 3), 0);
    // What lay below the noted word is untouched.
    const View1<const I32> kept = dms::array_view<I32>(std::span<I32>(iwa_), 11);
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](I32 w) { return w == 77; }));
  }
}

}  // namespace
}  // namespace orva::scratch_arrays_test
