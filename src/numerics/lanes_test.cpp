#include "numerics/lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace orva::lanes_test {
namespace {

// Every form is held to the plain scalar expressions, lane by lane, bit for bit; two forms that
// each give those bits give each other's.
struct OneLaneForm {
  using D2 = lanes::one_lane::D2;
  using F4 = lanes::one_lane::F4;
};
#if defined(__SSE2__)
struct Sse2Form {
  using D2 = lanes::sse2::D2;
  using F4 = lanes::sse2::F4;
};
using Forms = ::testing::Types<OneLaneForm, Sse2Form>;
#else
using Forms = ::testing::Types<OneLaneForm>;
#endif

// Values the compiler cannot fold, so that every expected value is computed as the machine
// computes it at run time.
template <class T>
T opaque(T x) {
  volatile T v = x;
  return v;
}

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

template <class D2>
std::array<double, 2> lanes_of(D2 x) {
  std::array<double, 2> r{};
  x.store(r.data());
  return r;
}
template <class F4>
std::array<float, 4> lanes_of_f(F4 x) {
  std::array<float, 4> r{};
  x.store(r.data());
  return r;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

// One quiet NaN only: with two NaNs of different payloads the result's payload would depend on
// which operand an instruction takes first, which no lane order fixes.
std::vector<double> double_table() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> t = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           1.0 / 3.0,
                           0.1,
                           -2.5,
                           3.141592653589793,
                           1e308,
                           -1e308,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           1.0 + std::ldexp(1.0, -52),
                           1.0 + std::ldexp(1.0, -24),      // a tie when rounded to single
                           1.0 + 3 * std::ldexp(1.0, -24),  // a tie the other way
                           3.4028235677973366e38,           // above the largest single
                           1e-46,                           // below the least single
                           -7.0e15 - 1.0,
                           kInf,
                           -kInf,
                           nan};
  for (double& x : t) x = opaque(x);
  return t;
}

std::vector<float> float_table() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> t = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          1.0f / 3.0f,
                          0.1f,
                          -2.5f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          1.0f + std::ldexp(1.0f, -23),
                          16777216.0f,
                          -3.0e-39f,
                          kInfF,
                          -kInfF,
                          nan};
  for (float& x : t) x = opaque(x);
  return t;
}

template <class Form>
class LanesTest : public ::testing::Test {};
TYPED_TEST_SUITE(LanesTest, Forms);

TYPED_TEST(LanesTest, DoubleOperationsGiveTheScalarBitsInEachLane) {
  using D2 = typename TypeParam::D2;
  const std::vector<double> t = double_table();
  for (const double x : t) {
    for (const double y : t) {
      SCOPED_TRACE(::testing::Message() << x << " " << y);
      const D2 a = D2::set(x, y), b = D2::set(y, x);
      const auto sum = lanes_of(a + b), product = lanes_of(a * b), negated = lanes_of(-a);
      EXPECT_EQ(bits(sum[0]), bits(x + y));
      EXPECT_EQ(bits(sum[1]), bits(y + x));
      EXPECT_EQ(bits(product[0]), bits(x * y));
      EXPECT_EQ(bits(product[1]), bits(y * x));
      EXPECT_EQ(bits(negated[0]), bits(-x));
      EXPECT_EQ(bits(negated[1]), bits(-y));
      EXPECT_EQ(bits(negated[0]), bits(x) ^ 0x8000000000000000u);  // the sign alone flipped
      EXPECT_EQ(bits(a.lo()), bits(x));
      EXPECT_EQ(bits(a.hi()), bits(y));
      const std::array<double, 2> from = {x, y};
      const auto loaded = lanes_of(D2::load(from.data()));
      EXPECT_EQ(bits(loaded[0]), bits(x));
      EXPECT_EQ(bits(loaded[1]), bits(y));
      const auto splat = lanes_of(D2::splat(x) * b);
      EXPECT_EQ(bits(splat[0]), bits(x * y));
      EXPECT_EQ(bits(splat[1]), bits(x * x));
      // Each lane rounded to single; the floats beside them untouched.
      std::array<float, 4> narrowed = {9.0f, 9.0f, 9.0f, 9.0f};
      a.store_narrowed(narrowed.data() + 1);
      EXPECT_EQ(bits(narrowed[1]), bits(static_cast<float>(x)));
      EXPECT_EQ(bits(narrowed[2]), bits(static_cast<float>(y)));
      EXPECT_EQ(narrowed[0], 9.0f);
      EXPECT_EQ(narrowed[3], 9.0f);
    }
  }
  const auto zero = lanes_of(D2::zero());
  EXPECT_EQ(bits(zero[0]), 0u);
  EXPECT_EQ(bits(zero[1]), 0u);
}

TYPED_TEST(LanesTest, FloatOperationsGiveTheScalarBitsInEachLane) {
  using D2 = typename TypeParam::D2;
  using F4 = typename TypeParam::F4;
  const std::vector<float> t = float_table();
  for (const float x : t) {
    for (const float y : t) {
      SCOPED_TRACE(::testing::Message() << x << " " << y);
      // (No sign flips: a NaN and its negation would be two NaNs; see double_table.)
      const std::array<float, 4> av = {x, y, 0.75f * y, 0.5f * x}, bv = {y, x, x, 2.0f * y};
      const F4 a = F4::load(av.data()), b = F4::load(bv.data());
      const auto sum = lanes_of_f(a + b), product = lanes_of_f(a * b);
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bits(sum[i]), bits(av[i] + bv[i]));
        EXPECT_EQ(bits(product[i]), bits(av[i] * bv[i]));
      }
      const auto low = lanes_of_f(zip_low(a, b)), high = lanes_of_f(zip_high(a, b));
      const std::array<float, 4> low_expected = {av[0], bv[0], av[1], bv[1]};
      const std::array<float, 4> high_expected = {av[2], bv[2], av[3], bv[3]};
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bits(low[i]), bits(low_expected[i]));
        EXPECT_EQ(bits(high[i]), bits(high_expected[i]));
      }
      // Widening is exact.
      const auto wl = lanes_of(a.widen_low()), wh = lanes_of(a.widen_high());
      EXPECT_EQ(bits(wl[0]), bits(static_cast<double>(av[0])));
      EXPECT_EQ(bits(wl[1]), bits(static_cast<double>(av[1])));
      EXPECT_EQ(bits(wh[0]), bits(static_cast<double>(av[2])));
      EXPECT_EQ(bits(wh[1]), bits(static_cast<double>(av[3])));
      const auto widened = lanes_of(D2::widen(av.data() + 1));
      EXPECT_EQ(bits(widened[0]), bits(static_cast<double>(av[1])));
      EXPECT_EQ(bits(widened[1]), bits(static_cast<double>(av[2])));
      // Two floats in, zeros above them; two out, the floats beside them untouched.
      const auto two = lanes_of_f(F4::load_two(av.data() + 2) * F4::splat(y));
      EXPECT_EQ(bits(two[0]), bits(av[2] * y));
      EXPECT_EQ(bits(two[1]), bits(av[3] * y));
      EXPECT_EQ(bits(two[2]), bits(0.0f * y));
      EXPECT_EQ(bits(two[3]), bits(0.0f * y));
      std::array<float, 4> out = {7.0f, 7.0f, 7.0f, 7.0f};
      b.store_two(out.data() + 1);
      EXPECT_EQ(bits(out[1]), bits(bv[0]));
      EXPECT_EQ(bits(out[2]), bits(bv[1]));
      EXPECT_EQ(out[0], 7.0f);
      EXPECT_EQ(out[3], 7.0f);
      // Greater in every lane; a NaN or an equal pair fails it.
      const bool greater = av[0] > bv[0] && av[1] > bv[1] && av[2] > bv[2] && av[3] > bv[3];
      EXPECT_EQ(all_greater(a, b), greater);
      EXPECT_EQ(all_greater(F4::splat(x), F4::splat(y)), x > y);
    }
  }
  const auto zero = lanes_of_f(F4::zero());
  for (const float z : zero) EXPECT_EQ(bits(z), 0u);
  const auto set = lanes_of_f(F4::set(1.0f, 2.0f, 3.0f, 4.0f));
  EXPECT_EQ(set, (std::array<float, 4>{1.0f, 2.0f, 3.0f, 4.0f}));
}

// a b + c is a product rounded, then a sum rounded: never one fused operation with a single
// rounding (the cases are chosen so that the two differ).
TYPED_TEST(LanesTest, AProductAndASumAreTwoRoundings) {
  using D2 = typename TypeParam::D2;
  using F4 = typename TypeParam::F4;
  // (1 + 2^-27)(1 - 2^-27) = 1 - 2^-54 rounds to 1, so the sum with -1 is 0; fused: -2^-54.
  const double a = opaque(1.0 + std::ldexp(1.0, -27)), b = opaque(1.0 - std::ldexp(1.0, -27));
  const double c = opaque(-1.0);
  ASSERT_EQ(std::fma(a, b, c), -std::ldexp(1.0, -54));
  const auto d = lanes_of(D2::splat(a) * D2::set(b, b) + D2::splat(c));
  EXPECT_EQ(bits(d[0]), bits(0.0));
  EXPECT_EQ(bits(d[1]), bits(0.0));
  // The same in single: (1 + 2^-13)(1 - 2^-13) = 1 - 2^-26 rounds to 1; fused: -2^-26.
  const float x = opaque(1.0f + std::ldexp(1.0f, -13)), y = opaque(1.0f - std::ldexp(1.0f, -13));
  const float z = opaque(-1.0f);
  ASSERT_EQ(std::fma(x, y, z), -std::ldexp(1.0f, -26));
  const auto f = lanes_of_f(F4::splat(x) * F4::splat(y) + F4::splat(z));
  for (const float v : f) EXPECT_EQ(bits(v), bits(0.0f));
  // The build's own scalar expressions are not contracted either.
  EXPECT_EQ(bits(a * b + c), bits(0.0));
  EXPECT_EQ(bits(x * y + z), bits(0.0f));
}

// Inputs of many magnitudes and both signs, so that a sum taken in another order, or a product
// rounded otherwise, gives other bits.
float wild_float(int k) {
  const float scale[5] = {1e-3f, 0.37f, 1.0f, 41.0f, 3.1e4f};
  return opaque(static_cast<float>((k * 37) % 23 - 11) / 7.0f * scale[k % 5]);
}
double wild_double(int k) {
  return opaque(static_cast<double>((k * 29) % 19 - 9) / 3.0 * std::pow(10.0, k % 7 - 3));
}

// The damping form: rows side by side, each the sum from zero of a widened float times a
// double, in column order, negated.
TYPED_TEST(LanesTest, WidenedProductSumsAreTheScalarSumsInOrder) {
  using D2 = typename TypeParam::D2;
  std::array<float, 36> m{};
  std::array<double, 6> r{};
  for (int k = 0; k < 36; ++k) m[static_cast<std::size_t>(k)] = wild_float(k);
  for (int k = 0; k < 6; ++k) r[static_cast<std::size_t>(k)] = wild_double(k);
  std::array<double, 6> lanes{}, scalar{};
  for (std::size_t i = 0; i < 6; i += 2) {
    D2 sum = D2::zero();
    for (std::size_t k = 0; k < 6; ++k) sum = sum + D2::widen(&m[6 * k + i]) * D2::splat(r[k]);
    (-sum).store(&lanes[i]);
  }
  for (std::size_t i = 0; i < 6; ++i) {
    double sum = 0.0;
    for (std::size_t k = 0; k < 6; ++k) sum += static_cast<double>(m[6 * k + i]) * r[k];
    scalar[i] = -sum;
  }
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(bits(lanes[i]), bits(scalar[i])) << i;
}

// The restoring form: q = K u in single, rows 1-4 in one F4 and rows 5-6 in the low half of
// another, each row from zero in column order.
TYPED_TEST(LanesTest, SingleRowSumsAreTheScalarSumsInOrder) {
  using F4 = typename TypeParam::F4;
  std::array<float, 36> k{};
  std::array<float, 6> u{};
  for (int i = 0; i < 36; ++i) k[static_cast<std::size_t>(i)] = wild_float(i + 5);
  for (int i = 0; i < 6; ++i) u[static_cast<std::size_t>(i)] = wild_float(3 * i + 1);
  F4 top = F4::zero(), low = F4::zero();
  for (std::size_t j = 0; j < 6; ++j) {
    const F4 uj = F4::splat(u[j]);
    top = top + F4::load(&k[6 * j]) * uj;
    low = low + F4::load_two(&k[6 * j + 4]) * uj;
  }
  std::array<float, 6> lanes{}, scalar{};
  top.store(lanes.data());
  low.store_two(lanes.data() + 4);
  for (std::size_t i = 0; i < 6; ++i) {
    float sum = 0.0f;
    for (std::size_t j = 0; j < 6; ++j) sum += k[6 * j + i] * u[j];
    scalar[i] = sum;
  }
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(bits(lanes[i]), bits(scalar[i])) << i;
}

// The retardation form: two sums of single products widened to double, four lags at a time
// zipped so that each lane adds its own products one lag after the other.
TYPED_TEST(LanesTest, ZippedLagProductsAreTheScalarSumsInOrder) {
  using D2 = typename TypeParam::D2;
  using F4 = typename TypeParam::F4;
  constexpr int kLags = 48;
  std::array<std::array<float, kLags>, 2> a{}, b{};
  for (std::size_t l = 0; l < 2; ++l) {
    for (int k = 0; k < kLags; ++k) {
      a[l][static_cast<std::size_t>(k)] = wild_float(k + 11 * static_cast<int>(l));
      b[l][static_cast<std::size_t>(k)] = wild_float(3 * k + 2 + static_cast<int>(l));
    }
  }
  const std::array<double, 2> start = {opaque(0.25), opaque(-1e3)};
  D2 acc = D2::set(start[0], start[1]);
  for (std::size_t k = 0; k < kLags; k += 4) {
    const F4 p0 = F4::load(&a[0][k]) * F4::load(&b[0][k]);
    const F4 p1 = F4::load(&a[1][k]) * F4::load(&b[1][k]);
    const F4 lo = zip_low(p0, p1), hi = zip_high(p0, p1);
    acc = acc + lo.widen_low();
    acc = acc + lo.widen_high();
    acc = acc + hi.widen_low();
    acc = acc + hi.widen_high();
  }
  const std::array<double, 2> lanes = {acc.lo(), acc.hi()};
  for (std::size_t l = 0; l < 2; ++l) {
    double s = start[l], reversed = start[l];
    for (std::size_t k = 0; k < kLags; ++k) s += static_cast<double>(a[l][k] * b[l][k]);
    for (std::size_t k = kLags; k-- > 0;) reversed += static_cast<double>(a[l][k] * b[l][k]);
    EXPECT_EQ(bits(lanes[l]), bits(s)) << l;
    // The inputs tell the orders apart, so a reordering would show above.
    EXPECT_NE(bits(reversed), bits(s)) << l;
  }
}

TEST(Lanes, TheSse2FormIsTheOneUsedWhereThereIsOne) {
#if defined(__SSE2__) && !defined(ORVA_ONE_LANE)
  EXPECT_TRUE((std::is_same_v<lanes::D2, lanes::sse2::D2>));
  EXPECT_TRUE((std::is_same_v<lanes::F4, lanes::sse2::F4>));
#else
  EXPECT_TRUE((std::is_same_v<lanes::D2, lanes::one_lane::D2>));
  EXPECT_TRUE((std::is_same_v<lanes::F4, lanes::one_lane::F4>));
#endif
}

}  // namespace
}  // namespace orva::lanes_test
