/*
 * Runs the routines UNDIR and MUCOVI on small tables whose results can be worked out by hand, and
 * checks the numbers, the status and the printed error text. Tables are built so that
 * interpolation must return a known value, such as a constant, the abscissa itself or a sum of
 * both variables. Outputs are filled with marker values before a call, so a check can tell a
 * computed element from one left alone. Failure cases compare the label in the message, which
 * tells the different error exits apart.
 */
#include "numerics/force_spectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::force_spectra_test {
namespace {

using Complex = std::complex<float>;

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

class UndirTest : public test_support::FolderConsoleTest {
 protected:
  // UNDIR over the table (beta, coef) of nf frequencies; the results, the status and NDIR after.
  std::vector<float> undir(std::int32_t ispr, std::int32_t ndir, float theta0, float n,
                           const std::vector<float>& beta, const std::vector<float>& coef,
                           std::int32_t k1 = 1, std::int32_t k2 = 1, std::int32_t order = 1) {
    // The table sizes give nb and nf: 6 coefficients over 3 directions mean 2 frequencies. An
    // empty beta would divide by zero, so it counts as one frequency, which still leaves a result
    // element to inspect.
    const auto nb = static_cast<std::int32_t>(beta.size());
    const std::int32_t nf = nb == 0 ? 1 : static_cast<std::int32_t>(coef.size()) / nb;
    // The marker -99 survives in each element the routine does not write; the failure tests rely
    // on it.
    std::vector<float> result(static_cast<std::size_t>(nf), -99.0f);
    std::vector<float> work(static_cast<std::size_t>(5 * std::max(ndir, 1)), 0.0f);
    ndir_ = ndir;
    // Neither 0 nor -1, so either status seen afterwards was set by the call.
    ierr_ = 7;
    UNDIR(ispr, ndir_, std::vector<float>{theta0, n}, k1, nf, nb, beta, coef, k2, result, order,
          work, 6, ierr_);
    return result;
  }
  std::int32_t ndir_ = 0;
  std::int32_t ierr_ = 0;
};

// A table of nb + 1 directions from first to last, with the coefficient c(k) at every direction
// for each frequency k.
std::vector<float> directions(float first, float last, std::int32_t nb) {
  // Both ends are included, so nb steps give nb + 1 entries: 0 to 2 pi with nb = 24 gives 25
  // directions, 15 degrees apart. nb must be positive, because it is the divisor.
  std::vector<float> beta;
  for (std::int32_t i = 0; i <= nb; ++i) {
    beta.push_back(first + (last - first) * static_cast<float>(i) / static_cast<float>(nb));
  }
  return beta;
}
// Coefficients lie frequency after frequency, with the nb directions of one frequency next to each
// other: nb = 2 and c = (5, 7) give 5, 5, 7, 7.
std::vector<float> constant_columns(std::size_t nb, const std::vector<float>& c) {
  std::vector<float> coef;
  for (const float ck : c) coef.insert(coef.end(), nb, ck);
  return coef;
}

TEST_F(UndirTest, ConstantCoefficientAveragesToItself) {
  // A table over [0, 2 pi] and a main direction of -10 degrees: the spreading directions wrap
  // into [0, 2 pi) and are accepted.
  const auto beta = directions(0.0f, kTwoPi, 24);
  const auto coef = constant_columns(beta.size(), {2.5f, -1.0f});
  // The weights integrate to 1 by the trapezoid; Simpson's rule over them comes close.
  for (const std::int32_t order : {1, 2}) {
    // The tighter bound belongs to order 1, whose weights sum to 1 up to rounding; order 2 is only
    // close.
    const float tol = order == 1 ? 1e-5f : 1e-2f;
    const auto result = undir(1, 11, -10.0f / 57.29578f, 2.0f, beta, coef, 1, 1, order);
    EXPECT_EQ(ierr_, 0);
    EXPECT_NEAR(result[0], 2.5f, 2.5f * tol);
    EXPECT_NEAR(result[1], -1.0f, tol);
  }
  EXPECT_EQ(output(), "");
}

TEST_F(UndirTest, UnidirectionalTakesTheCoefficientAtTheMainDirection) {
  const std::vector<float> beta = {0, 1, 2};
  const std::vector<float> coef = {1, 2, 3, 0, 0, 4};  // 1 + beta; then 0, 0, 4
  // At direction 0.5 the first column interpolates to 1 + 0.5 = 1.5, and the result expected with
  // k1 = 3 and k2 = 2 is its square, 2.25. The second column is 0 at both neighbours, so its 4 at
  // direction 2 must not leak in.
  const auto result = undir(0, 5, 0.5f, 2.0f, beta, coef, 3, 2);
  EXPECT_EQ(ierr_, 0);
  // The count is passed by reference and comes back as 1, although 5 went in.
  EXPECT_EQ(ndir_, 1);
  EXPECT_FLOAT_EQ(result[0], 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(result[1], 0.0f);
}

TEST_F(UndirTest, DirectionFittingOnlyAWholeTurnUpIsInterpolatedThere) {
  // The table starts at 0.3; the main direction 0.2 fits it as 0.2 + 2 pi, not extrapolated.
  const std::vector<float> beta = {0.3f, 3.0f, kTwoPi + 0.5f};
  // With beta as its own coefficient table, the result is the direction at which the table was
  // read: 0.2 + 6.283 = 6.483, inside 0.3 to 6.783.
  const auto result = undir(0, 1, 0.2f, 2.0f, beta, beta);
  EXPECT_EQ(ierr_, 0);
  EXPECT_FLOAT_EQ(result[0], 0.2f + kTwoPi);
  // The same a whole turn down.
  const std::vector<float> low = {-kTwoPi + 0.1f, 0.0f, 0.3f};
  // Here 6.2 - 6.283 = -0.083, which falls between the entries -6.183 and 0.
  const auto wrapped = undir(0, 1, 6.2f, 2.0f, low, low);
  EXPECT_EQ(ierr_, 0);
  EXPECT_NEAR(wrapped[0], 6.2f - kTwoPi, 1e-6f);
}

TEST_F(UndirTest, DirectionOutsideTheTable) {
  const std::vector<float> beta = {0.0f, kPi / 2};
  const auto result = undir(1, 5, kPi, 2.0f, beta, {1.0f, 1.0f});
  EXPECT_EQ(ierr_, -1);
  EXPECT_EQ(result[0], -99.0f);
  // The first spreading direction is pi - pi/3 (120 degrees), tried a turn down.
  EXPECT_EQ(output(),
            "\n"
            " *** ERROR RETURN FROM ROUTINE - UNDIR \n"
            " *** AT OR NEAR LABEL  100, IERR =   -1   ***\n"
            "\n"
            "     Calculations for wave direction: -0.2400E+03 deg.\n"
            "     Coefficients given from  0.0000E+00 to  0.9000E+02 degrees\n");
}

TEST_F(UndirTest, NoDirectionsNoSpreadingAndEmptyTables) {
  undir(1, 0, 0.0f, 2.0f, {0.0f, 1.0f}, {1.0f, 1.0f});
  EXPECT_EQ(ierr_, -1);
  EXPECT_EQ(output(),
            "     NO OF DIRECTIONS FOR WHICH SPREADING FUNCTION ARE TO \n"
            "     BE CALCULATED, NDIR =     0\n"
            "     OUT OF RANGE, ALLOWED VALUES:  NDIR > 0 \n"
            "\n"
            " *** ERROR RETURN FROM ROUTINE - UNDIR \n"
            " *** AT OR NEAR LABEL   10, IERR =   -1   ***\n"
            "\n");

  // Output accumulates over calls, so it is cleared to keep one case's message from satisfying the
  // check of the next.
  clear_output();
  const auto none = undir(-1, 3, 0.0f, 2.0f, {0.0f, 1.0f}, {1.0f, 1.0f});
  EXPECT_EQ(ierr_, -1);
  EXPECT_EQ(none[0], -99.0f);
  EXPECT_TRUE(shown("ROUTINE - UNDIR \n *** AT OR NEAR LABEL  100"));

  clear_output();
  undir(0, 1, 0.0f, 2.0f, {}, {});
  EXPECT_EQ(ierr_, -1);
  EXPECT_TRUE(shown("ROUTINE - UNDIR \n *** AT OR NEAR LABEL  420"));

  // No frequencies: accepted, nothing computed.
  clear_output();
  // The status starts at 5, so the 0 expected below must come from the call; the work array has 5
  // * ndir = 15 elements, as in the helper.
  std::int32_t ndir = 3, ierr = 5;
  std::vector<float> work(15);
  UNDIR(1, ndir, std::vector<float>{1.0f, 2.0f}, 1, 0, 2, std::vector<float>{0.0f, 2.0f}, {}, 1, {},
        1, work, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(output(), "");
}

using MucoviTest = test_support::FolderConsoleTest;

TEST_F(MucoviTest, CodesOneToSevenOnOneRow) {
  // Tables over frequency only (NV = 1): H = (1, 1) and G = 4 at both frequencies, except code 7
  // and the negative half of code 6, which use G = -4.
  const std::vector<float> w = {0.5f}, v = {0.0f}, ftab = {0.0f, 1.0f}, vtab = {0.0f};
  const std::vector<Complex> h = {{1, 1}, {1, 1}};
  const std::vector<float> g_pos = {4, 4}, g_neg = {-4, -4};
  struct Case {
    std::int32_t code;
    Complex a;
    const std::vector<float>* g;
    std::vector<Complex> b;
  };
  // Worked values: code 2 gives |a|^2 = 9 + 16 = 25; code 3 gives a H = (1 + 2i)(1 + i) = -1 + 3i;
  // code 4 gives |a H|^2 = 5 * 2 = 10; code 5 gives |a|^2 G = 25 * 4 = 100. Code 6 puts a sqrt|G|
  // in the first or second half of b by the sign of G, with zero in the other. Code 7 turns a
  // negative G into an imaginary factor, sqrt(-4) = 2i.
  const Case cases[] = {
      {1, {3, 4}, &g_pos, {{3, 4}, {9, 9}}},   {2, {3, 4}, &g_pos, {{25, 0}, {9, 9}}},
      {3, {1, 2}, &g_pos, {{-1, 3}, {9, 9}}},  {4, {1, 2}, &g_pos, {{10, 0}, {9, 9}}},
      {5, {3, 4}, &g_pos, {{100, 0}, {9, 9}}}, {6, {1, 1}, &g_pos, {{2, 2}, {0, 0}}},
      {6, {1, 1}, &g_neg, {{0, 0}, {2, 2}}},   {7, {1, 0}, &g_neg, {{0, 2}, {9, 9}}},
      {7, {1, 0}, &g_pos, {{2, 0}, {9, 9}}},
  };
  for (const Case& c : cases) {
    // Two elements for one point, because code 6 fills two halves; for the other codes the second
    // must stay (9, 9).
    std::vector<Complex> b(2, Complex(9, 9));
    std::int32_t ierr = 3;
    MUCOVI(c.code, 1, w, v, std::vector<Complex>{c.a}, 1, vtab, 2, ftab, h, *c.g, b, 6, ierr);
    EXPECT_EQ(ierr, 0) << c.code;
    EXPECT_EQ(b, c.b) << c.code;
  }
  EXPECT_EQ(output(), "");
}

TEST_F(MucoviTest, InterpolatesOverFrequencyAndTheSecondVariable) {
  // Points in ascending frequency; code 3 steps its frequency interval forwards.
  const std::vector<float> w = {0.5f, 1.5f, 2.5f}, ftab = {0, 1, 2, 3};
  const std::vector<Complex> a(3, Complex(1, 0));
  // H equals the frequency and a is 1, so each result must equal its own w.
  const std::vector<Complex> h = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  std::vector<Complex> b(3);
  std::int32_t ierr = 0;
  MUCOVI(3, 3, w, w, a, 1, std::vector<float>{0}, 4, ftab, h, {}, b, 6, ierr);
  EXPECT_EQ(b, (std::vector<Complex>{{0.5f, 0}, {1.5f, 0}, {2.5f, 0}}));

  // Two rows over v = 0 and 2: g = v + w.
  const std::vector<float> vtab = {0, 2}, g = {0, 2, 1, 3, 2, 4, 3, 5};
  const std::vector<float> v = {1.0f, 0.0f, 2.0f};
  MUCOVI(5, 3, w, v, a, 2, vtab, 4, ftab, {}, g, b, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(b, (std::vector<Complex>{{1.5f, 0}, {1.5f, 0}, {4.5f, 0}}));
  std::vector<Complex> hc;
  // The same values as real H; code 4 squares them, so 4.5 becomes 20.25.
  for (const float gk : g) hc.emplace_back(gk, 0.0f);
  MUCOVI(4, 3, w, v, a, 2, vtab, 4, ftab, hc, {}, b, 6, ierr);
  EXPECT_EQ(b, (std::vector<Complex>{{2.25f, 0}, {2.25f, 0}, {20.25f, 0}}));
  EXPECT_EQ(output(), "");
}

TEST_F(MucoviTest, Failures) {
  const std::vector<float> w = {0.5f};
  const std::vector<Complex> a = {{1, 0}};
  std::vector<Complex> b(2, Complex(9, 9));
  std::int32_t ierr = 0;
  MUCOVI(8, 1, w, w, a, 1, w, 1, w, {}, {}, b, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output(),
            "     COMPUTATION CODE OUT OF RANGE, ICODE =     8\n"
            "\n"
            " *** ERROR RETURN FROM ROUTINE - MUCOVI\n"
            " *** AT OR NEAR LABEL   10, IERR =   -1   ***\n"
            "\n");

  clear_output();
  ierr = 0;
  MUCOVI(3, 1, w, w, a, 0, w, 1, w, {}, {}, b, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - MUCOVI\n *** AT OR NEAR LABEL   50"));

  // An interpolation that fails (an empty frequency table) reports the code's label.
  struct Case {
    std::int32_t code, nv;
    const char* label;
  };
  // The label starts with the code's digit, and its remainder differs between nv = 1 and nv = 2,
  // so both table shapes are covered for code 7.
  for (const Case& c : {Case{3, 1, "3200"}, Case{4, 2, "4400"}, Case{5, 1, "5200"},
                        Case{6, 2, "6400"}, Case{7, 1, "7200"}, Case{7, 2, "7500"}}) {
    clear_output();
    ierr = 0;
    b.assign(2, Complex(9, 9));
    MUCOVI(c.code, 1, w, w, a, c.nv, std::vector<float>{0, 1}, 0, {}, {}, {}, b, 6, ierr);
    EXPECT_EQ(ierr, -1) << c.code;
    EXPECT_TRUE(shown(std::string("ROUTINE - MUCOVI\n *** AT OR NEAR LABEL ") + c.label))
        << output();
    EXPECT_EQ(b[0], Complex(9, 9));
  }
}

}  // namespace
}  // namespace orva::force_spectra_test
