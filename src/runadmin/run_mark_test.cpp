#include "runadmin/run_mark.h"

#include <gtest/gtest.h>

#include <array>

#include "runadmin/test_store_fixture.h"

namespace orva::run_mark_test {
namespace {

// Pregenerated data and a time-series control record written before runs were marked (no mark
// array, KEY words 8 and 9 zero) share "no mark", so such a pair reads as before; a marked run's
// two files carry the same mark, which is never "no mark" and differs from run to run.
TEST(RunMarkTest, UnmarkedFilesShareNoMarkAndAMarkedRunsFilesShareItsMark) {
  test_store::TestStore store(20000);
  std::int32_t ierr = 0;
  store.open(ierr);
  ASSERT_EQ(ierr, 0);
  std::array<std::int32_t, keyed::kKeyWords> key{};
  EXPECT_EQ(loaded_run_mark(store.iwa()), kNoRunMark);
  EXPECT_EQ(tsf_key_mark(key), kNoRunMark);

  const RunMark mark = new_run_mark();
  EXPECT_NE(mark, kNoRunMark);
  EXPECT_NE(new_run_mark(), mark);
  define_run_mark(store.iwa(), mark, ierr);
  ASSERT_EQ(ierr, 0);
  set_tsf_key_mark(key, mark);
  EXPECT_EQ(loaded_run_mark(store.iwa()), mark);
  EXPECT_EQ(tsf_key_mark(key), mark);
  // The library's own words of the control record are not touched.
  EXPECT_EQ(keyed::key_word(key, keyed::kMaxEntries), 0);
  EXPECT_EQ(keyed::key_word(key, keyed::kWriterUnit), 0);
}

}  // namespace
}  // namespace orva::run_mark_test
