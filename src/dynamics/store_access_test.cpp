#include "dynamics/store_access.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "store/dms.h"

namespace orva::store_access_test {
namespace {

using I32 = std::int32_t;

class StoreAccessTest : public test_support::FolderConsoleTest {
 protected:
  // A store of 20 arrays in 400 words: array 11 at words 61..66 (three elements of two words),
  // array 12 at 67..68, array 13 at 69.
  std::span<I32> open() {
    wa_ = std::make_unique<WorkArray>(400);
    I32 ierr = 0;
    DMSOPN(wa_->all(), 400, 20, 0, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, 0);
    define(11, 3, 2);
    define(12, 2, 1);
    define(13, 1, 1);
    return wa_->all();
  }
  void define(I32 iarr, I32 n, I32 nwpe) {
    I32 ierr = 0, iptr = 0;
    DMSDEF(wa_->all(), iarr, n, nwpe, 10, ierr);
    DMSALC(wa_->all(), iarr, iptr, 20, ierr);
    EXPECT_EQ(ierr, 0) << "array " << iarr;
  }
  std::unique_ptr<WorkArray> wa_;
};

// A view is the store's own: its first element, its size, none for a double view of an array on
// an even word or for an array number outside the store, none for a released array.
TEST_F(StoreAccessTest, ViewsAreTheStoresOwn) {
  const std::span<I32> iwa = open();
  EXPECT_EQ(dms::array_view<I32>(iwa, 11).data(), &iwa[60]);
  EXPECT_EQ(dms::array_view<I32>(iwa, 11).size(), 6);
  EXPECT_EQ(dms::array_view<double>(iwa, 11).size(), 3);
  EXPECT_EQ(dms::array_view<float>(iwa, 12).data(), reinterpret_cast<float*>(&iwa[66]));
  EXPECT_EQ(dms::array_view<float>(iwa, 12).size(), 2);
  EXPECT_TRUE(dms::array_view<double>(iwa, 13).empty());
  EXPECT_TRUE(dms::array_view<I32>(iwa, 21).empty());
  EXPECT_TRUE(dms::array_view<I32>(iwa.first(50), 11).empty());
  DMSREL(iwa, 12);  // 12 and every array after it
  EXPECT_TRUE(dms::array_view<I32>(iwa, 12).empty());
  EXPECT_TRUE(dms::array_view<I32>(iwa, 13).empty());
  EXPECT_EQ(dms::array_view<I32>(iwa, 11).size(), 6);
}

}  // namespace
}  // namespace orva::store_access_test
