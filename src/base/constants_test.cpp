#include "base/constants.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace orva::constants_test {
namespace {

// Each name holds, bit for bit, the literal the routines were written with (every spelling of it
// that they used), so that a routine that names it computes what it computed before.
TEST(Constants, SinglePrecisionNamesHoldTheLiteralsTheRoutinesUsed) {
  struct Case {
    float name, literal;
    std::uint32_t bits;
  };
  for (const Case& c : {Case{kPiF, 3.1415927f, 0x40490fdb}, Case{kPiF, 3.14159265f, 0x40490fdb},
                        Case{kPiF, 3.1415926535897932384626434f, 0x40490fdb},
                        Case{kTwoPiF, 6.2831855f, 0x40c90fdb}, Case{kTwoPiF, 6.2831853f, 0x40c90fdb},
                        Case{kTwoPiF, 6.28318530717958647692f, 0x40c90fdb},
                        Case{kHalfPiF, 1.5707964f, 0x3fc90fdb}, Case{kQuarterPiF, 0.7853982f, 0x3f490fdb},
                        Case{kThreeHalfPiF, 4.712389f, 0x4096cbe4},
                        Case{kRadiansPerDegreeF, 0.017453292f, 0x3c8efa35},
                        Case{kDegreesPerRadianF, 57.295776f, 0x42652ee0},
                        Case{kDegreesPerRadianF, 57.2957763671875f, 0x42652ee0},
                        Case{kNearestDegreesPerRadianF, 57.29578f, 0x42652ee1},
                        Case{kShearDegreesPerRadianF, 57.2958f, 0x42652ee6}}) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c.name), c.bits) << c.literal;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c.literal), c.bits) << c.literal;
  }
}

TEST(Constants, DoublePrecisionNamesHoldTheLiteralsTheRoutinesUsed) {
  struct Case {
    double name, literal;
  };
  for (const Case& c : {Case{kPi, 3.14159265358979323846}, Case{kPi, 3.141592653589793},
                        Case{kTwoPi, 6.283185307179586}, Case{kHalfPi, 1.5707963267948966},
                        Case{kDegreesPerRadian, 57.29577951308232},
                        Case{kDegreesPerRadian, 180.0 / 3.141592653589793},
                        Case{kRadiansPerDegree, 3.141592653589793 / 180.0},
                        Case{kPiSingle, 3.1415927410125732},
                        Case{kHalfPiSingle, 1.5707963705062866},
                        Case{kDegreesPerRadianSingle, 57.29577791868205},
                        Case{kPiFourDecimals, 3.1415998935699463}}) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.name), std::bit_cast<std::uint64_t>(c.literal))
        << c.literal;
  }
}

// The three single-precision degrees per radian are neighbours, not one value: the two that
// stored figures depend on lie one unit in the last place apart.
TEST(Constants, TheDegreesPerRadianRoundingsStayApart) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(kNearestDegreesPerRadianF),
            std::bit_cast<std::uint32_t>(kDegreesPerRadianF) + 1);
  EXPECT_EQ(kNearestDegreesPerRadianF, static_cast<float>(kDegreesPerRadian));
  EXPECT_NE(kShearDegreesPerRadianF, kNearestDegreesPerRadianF);
}

}  // namespace
}  // namespace orva::constants_test
