#include "numerics/direction_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

#include "base/test_support.h"

namespace orva::direction_tables_test {
namespace {

using DirectionTablesTest = test_support::FolderConsoleTest;
constexpr float kPi = 3.1415927f;

float deg(float d) { return d * kPi / 180.0f; }

TEST(Transpose, RealAndComplexTablesEqualAPlainTranspose) {
  for (const auto& [n, m] : {std::pair{7, 5}, std::pair{5, 7}, std::pair{4, 4}, std::pair{1, 6},
                             std::pair{6, 1}, std::pair{2, 9}}) {
    std::vector<std::complex<float>> c(static_cast<std::size_t>(n * m));
    std::vector<float> r(c.size());
    for (std::size_t k = 0; k < c.size(); ++k) {
      c[k] = {float(k), -float(k)};
      r[k] = float(k);
    }
    std::vector<std::complex<float>> expected(c.size());
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < m; ++j) expected[j + i * m] = c[i + j * n];
    }
    std::int32_t ierr = 7;
    CTRANS(c, n, m, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(c, expected) << n << " x " << m;
    ATRANS2(r, n, m);
    for (std::size_t k = 0; k < r.size(); ++k) EXPECT_EQ(r[k], expected[k].real());
  }
}

// Table of NF = 2 values per direction, column j holding j and 10 j.
std::vector<float> columns(int ndir, int room) {
  std::vector<float> t(static_cast<std::size_t>(2 * room), -99.0f);
  for (int j = 1; j <= ndir; ++j) {
    t[2 * (j - 1)] = float(j);
    t[2 * (j - 1) + 1] = 10.0f * float(j);
  }
  return t;
}

TEST_F(DirectionTablesTest, SymtriMirrorsWithTheSignsOfTheComponent) {
  const std::vector<float> given = {0, kPi / 4, kPi / 2};
  std::vector<float> table = columns(3, 12), out(12);
  std::int32_t nout = 0, ierr = 5;
  SYMTRI(0, 2, 2, 1, 3, given, table, 2, out, nout, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(nout, 9);
  const std::vector<float> first = {1, 2, 3, 2, 1, -2, -3, -2, -1};
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(table[2 * j], first[j]) << j;
    EXPECT_EQ(table[2 * j + 1], 10 * first[j]) << j;
    EXPECT_NEAR(out[j], j * kPi / 4, 1e-6) << j;
  }

  const std::vector<float> sixths = {0, kPi / 6, kPi / 3};
  table = columns(3, 12);
  SYMTRI(0, 2, 2, 1, 3, sixths, table, 2, out, nout, 6, ierr);
  EXPECT_EQ(nout, 11);
  EXPECT_NEAR(out[10], 2 * kPi, 1e-6);

  // Closing a full-circle table copies the first column; the notice is printed.
  const std::vector<float> full = {0.1f, 3.0f, 6.0f};
  table = columns(3, 4);
  SYMTRI(1, 1, 0, 2, 3, full, std::span(table).first(8), 1, out, nout, 6, ierr);
  EXPECT_EQ(nout, 4);
  EXPECT_NEAR(out[3], 0.1f + 2 * kPi, 1e-6);
  EXPECT_EQ(table[6], 1.0f);
  EXPECT_EQ(table[7], 10.0f);
  EXPECT_TRUE(shown("to ensure correct interpolation for all directions."));
}

TEST_F(DirectionTablesTest, SymtriRefusesLeavingTheTable) {
  struct Case {
    std::int32_t code, kind, component;
    float last;
    const char* label;
  };
  for (const Case& c : {Case{2, 2, 7, 1.0f, "LABEL 7003"}, Case{0, 1, 1, 6.3f, "LABEL 7000"},
                        Case{2, 4, 1, 1.0f, "LABEL 7002"}, Case{5, 1, 1, 1.0f, "LABEL 7001"}}) {
    clear_output();
    const std::vector<float> given = {0, c.last};
    std::vector<float> table = columns(2, 8), out(8, -5);
    const std::vector<float> before = table;
    std::int32_t nout = 0, ierr = 0;
    SYMTRI(0, c.component, c.code, c.kind, 2, given, table, 2, out, nout, 6, ierr);
    EXPECT_EQ(ierr, -1) << c.label;
    EXPECT_EQ(nout, 2);
    EXPECT_EQ(table, before);
    EXPECT_TRUE(shown(c.label)) << output();
  }
  // Kind 3 takes component 9; a table without room for the result is refused untouched.
  const std::vector<float> given = {0, kPi / 2};
  std::vector<float> table = columns(2, 8), out(8);
  std::int32_t nout = 0, ierr = 0;
  SYMTRI(0, 9, 0, 3, 2, given, table, 2, out, nout, 6, ierr);
  EXPECT_EQ(ierr, 0);
  std::vector<float> small = columns(2, 3);
  const std::vector<float> before = small;
  SYMTRI(0, 1, 2, 1, 2, given, small, 2, out, nout, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(small, before);
}

TEST_F(DirectionTablesTest, ExptraClosesBothEndsOrChangesNothing) {
  // Two components, kind 3 (one word per frequency), NF = 2; the second is absent.
  std::vector<float> dir = {deg(10), deg(180), deg(350), 0, 0};
  std::vector<float> data(20, 0);
  for (int b = 0; b < 3; ++b) {
    data[2 * b] = float(b + 1);
    data[2 * b + 1] = 10.0f * float(b + 1);
  }
  const std::vector<std::int32_t> start = {1, 11}, flag = {1, 0};
  std::int32_t n = 3, ierr = 0;
  EXPTRA(3, 2, n, 5, 2, dir, start, flag, data, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(n, 5);
  EXPECT_NEAR(dir[0], deg(-10), 1e-5);
  EXPECT_NEAR(dir[4], deg(370), 1e-5);
  EXPECT_EQ(std::vector<float>(data.begin(), data.begin() + 10),
            (std::vector<float>{3, 30, 1, 10, 2, 20, 3, 30, 1, 10}));
  EXPECT_EQ(std::vector<float>(data.begin() + 10, data.end()), std::vector<float>(10, 0.0f));

  // One short of capacity: refused, nothing moved.
  dir = {deg(10), deg(180), deg(350), 0, 0};
  std::vector<float> kept = data;
  n = 3;
  EXPTRA(3, 2, n, 4, 2, dir, start, flag, data, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(data, kept);
  EXPECT_EQ(dir[0], deg(10));
  EXPECT_TRUE(shown("LABEL 3000"));

  // Kind 1 moves two words per frequency; one direction becomes three.
  dir = {deg(45), 0, 0};
  std::vector<float> complex_data = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  n = 1;
  EXPTRA(1, 2, n, 3, 1, dir, std::vector<std::int32_t>{1}, std::vector<std::int32_t>{1},
         complex_data, 6, ierr);
  EXPECT_EQ(n, 3);
  EXPECT_NEAR(dir[0], deg(-315), 1e-5);
  EXPECT_NEAR(dir[2], deg(405), 1e-5);
  EXPECT_EQ(complex_data, (std::vector<float>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));

  // A table that already covers 0 to 360 degrees stays as it is.
  std::vector<float> whole(13);
  for (int k = 0; k < 13; ++k) whole[k] = deg(30.0f * float(k));
  n = 13;
  EXPTRA(3, 2, n, 13, 0, whole, {}, {}, data, 6, ierr);
  EXPECT_EQ(n, 13);
  EXPECT_EQ(ierr, 0);
}

TEST_F(DirectionTablesTest, SymcodCountsAndRanges) {
  struct Case {
    std::int32_t code;
    std::vector<float> degrees;
    std::int32_t count;
  };
  for (const Case& c : {Case{1, {0, 45, 90, 135, 180}, 9}, Case{1, {10, 50, 90, 130, 170}, 12},
                        Case{2, {0, 45, 90}, 9}, Case{2, {0, 30, 60}, 11},
                        Case{2, {15, 45, 75}, 14}, Case{2, {0, 30, 60, 90}, 13},
                        Case{2, {15, 45, 90}, 12}, Case{1, {10, 180}, 5}, Case{0, {5, 7}, 2}}) {
    std::int32_t nout = 0, ierr = 0;
    SYMCOD(deg(c.degrees.front()), deg(c.degrees.back()), c.code,
           static_cast<std::int32_t>(c.degrees.size()), nout, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nout, c.count) << c.code << " " << c.degrees.front();
  }
  std::int32_t nout = -7, ierr = 0;
  SYMCOD(deg(-5), deg(90), 1, 3, nout, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(nout, -7);
  EXPECT_TRUE(shown("\n *** ERROR, LOWEST DIRECTION IS 0 DEG FOR SYMMETRY\n"));
  SYMCOD(0, deg(100), 2, 3, nout, 6, ierr);
  EXPECT_TRUE(shown(" *** ERROR, LARGEST DIRECTION IS 90 DEG FOR DOUBLE SYMMETRY"));
}

// The coefficients of a body with a vertical plane of symmetry along its axis and one across.
std::array<float, 6> closed_form(float b) {
  return {std::cos(b),       std::sin(b),       1.0f + 0.5f * std::cos(2 * b),
          0.5f * std::sin(b), 0.5f * std::cos(b), std::sin(2 * b)};
}

TEST_F(DirectionTablesTest, SymcofCompletesToTheSameFunctionsEverywhere) {
  struct Case {
    std::int32_t code;
    float first, last, step;
  };
  for (const Case& c : {Case{1, 0, 180, 45}, Case{1, 15, 165, 30}, Case{2, 0, 90, 30},
                        Case{2, 15, 75, 30}, Case{2, 15, 90, 25}, Case{1, 15, 180, 55}}) {
    std::vector<float> given;
    for (float d = c.first; d <= c.last + 0.01f; d += c.step) given.push_back(deg(d));
    const auto n = static_cast<std::int32_t>(given.size());
    std::int32_t nexp = 0, ierr = 0;
    SYMCOD(given.front(), given.back(), c.code, n, nexp, 6, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<float> d(static_cast<std::size_t>(nexp));
    std::array<std::vector<float>, 6> coef;
    for (auto& a : coef) a.assign(d.size(), 0.0f);
    for (std::int32_t i = 0; i < n; ++i) {
      d[i] = given[i];
      for (int k = 0; k < 6; ++k) coef[k][i] = closed_form(given[i])[k];
    }
    SYMCOF(c.code, n, nexp, d, coef[0], coef[1], coef[2], coef[3], coef[4], coef[5], 6, ierr);
    ASSERT_EQ(ierr, 0) << c.code << " " << c.first;
    EXPECT_LT(d.front(), 0.01f);
    EXPECT_GT(d.back(), 2 * kPi - 0.01f);
    for (std::size_t i = 0; i < d.size(); ++i) {
      if (i > 0) {
        EXPECT_GT(d[i], d[i - 1]);
      }
      const auto expected = closed_form(d[i]);
      for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(coef[k][i], expected[k], 1e-5) << "code " << c.code << " array " << k + 1
                                                   << " at " << d[i] * 180 / kPi;
      }
      EXPECT_GT(coef[2][i], 0.0f);
    }
  }
}

TEST_F(DirectionTablesTest, SymcofRefusesWithoutTouching) {
  std::vector<float> d = {0, deg(100), 0, 0, 0, 0, 0, 0, 0, 0}, c(10, 1.0f);
  const std::vector<float> before = d;
  std::int32_t ierr = 0;
  SYMCOF(2, 2, 7, d, c, c, c, c, c, c, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("90 DEG FOR DOUBLE SYMMETRY"));
  d = {0, deg(90), 0, 0};
  ierr = 0;
  SYMCOF(2, 2, 4, d, c, c, c, c, c, c, 6, ierr);  // 5 expected
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(d[2], 0.0f);
  EXPECT_TRUE(shown("LABEL 4000"));
}

TEST(Trfder, TimeDerivativeOfComplexValues) {
  const std::vector<float> w = {2, 3};
  const std::vector<float> in = {1, 0, 0, 1, 2, -1, 0, 0};
  std::vector<float> out(8);
  TRFDER(2, 2, w, in, out);
  EXPECT_EQ(out, (std::vector<float>{0, 2, -2, 0, 3, 6, 0, 0}));
}

}  // namespace
}  // namespace orva::direction_tables_test
