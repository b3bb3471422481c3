#include "lines/winch_work_area.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/views.h"
#include "base/work_array.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms.h"

namespace orva::winch_work_area_test {
namespace {

using I32 = std::int32_t;
namespace ke = sysdb::kelm;
namespace sy = sysdb::isys;

// A store too small for one of the two work arrays: the caller's error, and nothing left held.
TEST(WinchWorkAreaTest, AFailedAllocationFailsTheCallerAndLeavesTheStoreAsItWas) {
  struct Case {
    I32 c95, c96;
  };
  for (const Case c : {Case{100000, 1}, Case{1, 100000}}) {
    SCOPED_TRACE(c.c95);
    WorkArray wa{4000};
    I32 ierr = 0;
    DMSOPN(wa.all(), wa.nwords(), 200, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    const I32 free = DMSGET(wa.all(), dms::kPointers, dms::kFreePointer.position());
    std::vector<I32> isys(250, 0);
    const auto counters = layout::record_view(sy::kLayout, View1{isys});
    counters(sy::kLargestBuoyPoints) = c.c95;
    counters(sy::kLineStaticsCount) = c.c96;
    std::vector<I32> kelm(ke::NBUOY.position() + 8, 0);
    const auto k = layout::record_view(ke::kLayout, View1{kelm});
    k(ke::NPTH) = 3;
    k(ke::NPTV) = 2;
    k(ke::NSEGM) = 2;
    {
      WinchWorkArea work(wa.all(), isys, kelm, "MODEL4", 0, ierr);
      EXPECT_FALSE(work.ok());
      EXPECT_EQ(ierr, -1);
    }
    EXPECT_EQ(DMSINF(wa.all(), sysdb::ipdms::kWinchIntegers, 3), 0);
    EXPECT_EQ(DMSINF(wa.all(), sysdb::ipdms::kWinchReals, 3), 0);
    EXPECT_EQ(DMSGET(wa.all(), dms::kPointers, dms::kFreePointer.position()), free);
  }
}

}  // namespace
}  // namespace orva::winch_work_area_test
