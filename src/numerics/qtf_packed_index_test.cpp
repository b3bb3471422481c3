#include "numerics/qtf_packed_index.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/views.h"

namespace orva::qtf_packed_index_test {
namespace {

using QTF_PACKED_INDEX::IPRQTF;
using QTF_PACKED_INDEX::IQTFSN;

TEST(QtfPackedIndex, EntryNumbers) {
  EXPECT_EQ(IPRQTF(1, 1, 1, 1, 4, 3, 3), 1);
  EXPECT_EQ(IPRQTF(2, 1, 1, 1, 4, 3, 3), 7);
  EXPECT_EQ(IPRQTF(1, 2, 1, 1, 4, 3, 3), 7);
  EXPECT_EQ(IPRQTF(1, 1, 3, 2, 4, 3, 3), 5);
  EXPECT_EQ(IPRQTF(1, 1, 2, 3, 4, 3, 3), 5);
}

// Every pair (i1 <= i2, j1 <= j2) gets its own entry, and the entries fill 1..count without a
// gap, in the order of the pairs.
TEST(QtfPackedIndex, PairsFillTheStorageOnceEachInOrder) {
  struct Case {
    std::int32_t nf, nd, ndx, count;
  };
  for (const Case& c :
       {Case{4, 3, 3, 60}, Case{4, 3, 1, 30}, Case{1, 5, 5, 15}, Case{3, 1, 1, 6}}) {
    std::vector<int> seen(static_cast<std::size_t>(c.count), 0);
    const View1 times(seen);
    std::int32_t expected = 0;
    for (std::int32_t i1 = 1; i1 <= c.nf; ++i1) {
      for (std::int32_t i2 = i1; i2 <= c.nf; ++i2) {
        for (std::int32_t j1 = 1; j1 <= c.ndx; ++j1) {
          // With one direction index (NDX = 1) the direction runs over the ND directions.
          for (std::int32_t j2 = j1; j2 <= (c.ndx == 1 ? c.nd : c.ndx); ++j2) {
            const std::int32_t k = IPRQTF(i1, i2, j1, j2, c.nf, c.nd, c.ndx);
            EXPECT_EQ(k, ++expected) << i1 << i2 << j1 << j2;
            if (k >= 1 && k <= c.count) ++times(k);
          }
        }
      }
    }
    EXPECT_EQ(expected, c.count);
    for (std::int32_t k = 1; k <= c.count; ++k) EXPECT_EQ(times(k), 1);
  }
}

TEST(QtfPackedIndex, SignOfTheSwappedPair) {
  EXPECT_EQ(IQTFSN(1, 2, 1, 1, 1, 4, 3), -1);
  EXPECT_EQ(IQTFSN(1, 2, 1, 2, 1, 4, 3), 1);   // both pairs swapped
  EXPECT_EQ(IQTFSN(1, 1, 2, 2, 1, 4, 3), -1);  // directions swapped
  EXPECT_EQ(IQTFSN(1, 1, 2, 1, 2, 4, 3), 1);
  EXPECT_EQ(IQTFSN(2, 2, 1, 1, 1, 4, 3), 1);  // mode 2
  EXPECT_EQ(IQTFSN(2, 2, 1, 2, 1, 4, 3), 1);
  EXPECT_EQ(IQTFSN(1, 2, 1, 1, 1, 1, 3), 1);  // one frequency: its order is ignored
  EXPECT_EQ(IQTFSN(1, 1, 1, 2, 1, 4, 1), 1);  // one direction index: likewise
}

}  // namespace
}  // namespace orva::qtf_packed_index_test
