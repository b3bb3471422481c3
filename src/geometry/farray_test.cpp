#include "geometry/farray.h"

#include <gtest/gtest.h>

#include <string>

namespace orva::farray_test {
namespace {

TEST(FArrayTest, FirstIndexVariesFastest) {
  FArray<int, 3> f(2, 3, 4);
  f(2, 1, 1) = 1;
  f(1, 2, 1) = 2;
  f(1, 1, 2) = 3;
  EXPECT_EQ(f.data()[1], 1);
  EXPECT_EQ(f.data()[2], 2);
  EXPECT_EQ(f.data()[6], 3);
  EXPECT_EQ(f.extent(3), 4);
  EXPECT_EQ(f.extent(4), 0);
}

#ifdef ORVA_CHECKED_VIEWS
TEST(FArrayDeathTest, IndexOutsideItsExtentNamesTheDimensionAndTheCaller) {
  const auto at = [](int line) {
    return " AT src/geometry/farray_test.cpp:" + std::to_string(line);
  };
  FArray<int, 3> f(2, 3, 4);
  EXPECT_DEATH(f(1, 4, 1), "INDEX 4 OF DIMENSION 2 OUTSIDE 1..3" + at(__LINE__));
  const FArray<double, 1> g(2);
  EXPECT_DEATH(g(0), "INDEX 0 OF DIMENSION 1 OUTSIDE 1..2" + at(__LINE__));
}
#endif

}  // namespace
}  // namespace orva::farray_test
