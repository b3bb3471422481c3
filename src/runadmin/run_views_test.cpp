#include "runadmin/run_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "runadmin/test_store_fixture.h"

namespace orva::run_views_test {
namespace {

using I32 = std::int32_t;

class RunViewsTest : public test_support::FolderConsoleTest {
 protected:
  // A store of 900 arrays with three of the run's: the system record (3 integers), the state (4
  // doubles) and the older drift damping coefficients (6 reals); the others are not defined.
  std::span<I32> open() {
    store_ = std::make_unique<test_store::TestStore>(6000);
    I32 ierr = 0;
    store_->open(ierr, 900, 3, 0, kConsoleOutput);
    store_->allocate(dynarr::STATE, 4, 2, ierr);
    store_->allocate(dynarr::kDriftDampingCoefficients, 6, 1, ierr);
    EXPECT_EQ(ierr, 0);
    return store_->iwa();
  }
  std::unique_ptr<test_store::TestStore> store_;
};

// Each view is the store's own look-up of its array: the same first element and size, empty for
// an array the store does not hold.
TEST_F(RunViewsTest, TheViewsAreTheStoresOwn) {
  const std::span<I32> iwa = open();
  const RunViews v = make_run_views(iwa);
  EXPECT_EQ(v.iwa.data(), iwa.data());
  EXPECT_EQ(v.iwa.size(), iwa.size());
  const View1<I32> isys = dms::array_view<I32>(iwa, sysdb::ipdms::ISYS);
  EXPECT_EQ(v.isys.data(), isys.data());
  EXPECT_EQ(v.isys.size(), 3);
  const View1<double> state = dms::array_view<double>(iwa, dynarr::STATE);
  EXPECT_EQ(v.state.data(), state.data());
  EXPECT_EQ(v.state.size(), 4);
  EXPECT_EQ(v.drift_damping.data(),
            dms::array_view<float>(iwa, dynarr::kDriftDampingCoefficients).data());
  EXPECT_EQ(v.drift_damping.size(), 6);
  EXPECT_TRUE(v.kbdy.empty());
  EXPECT_TRUE(v.buffer.empty());
  EXPECT_TRUE(v.statot.empty());
}

// A routine handed views works with them; one handed none makes them from the store as it is.
TEST_F(RunViewsTest, ARoutineTakesTheViewsHandedOrMakesThem) {
  const std::span<I32> iwa = open();
  const RunViews v = make_run_views(iwa);
  const RunViewsOf given(&v, iwa);
  EXPECT_EQ(given.get(), &v);
  DMSREL(iwa, dynarr::kDriftDampingCoefficients);
  const RunViewsOf made(nullptr, iwa);
  EXPECT_NE(made.get(), &v);
  EXPECT_EQ(made->state.data(), v.state.data());
  EXPECT_TRUE(made->drift_damping.empty());
}

// The extents the views were made with are compared with the store's: an unchanged store
// passes, an array released since stops the program with the kept words and the array's now.
TEST_F(RunViewsTest, AStoreChangedSinceTheViewsStops) {
  const std::span<I32> iwa = open();
  const RunViews v = make_run_views(iwa);
  check_extents(v);
  const dms::Extent kept = dms::array_extent(iwa, dynarr::kDriftDampingCoefficients);
  ASSERT_EQ(kept.nwords, 6);
  DMSREL(iwa, dynarr::kDriftDampingCoefficients);
  const std::string range =
      std::to_string(kept.first) + "\\.\\." + std::to_string(kept.first + 5) + " OUTSIDE";
  EXPECT_DEATH(check_extents(v), "INDEX RANGE " + range);
}

}  // namespace
}  // namespace orva::run_views_test
