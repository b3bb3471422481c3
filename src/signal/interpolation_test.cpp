#include "signal/interpolation.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <span>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::interpolation_test {
namespace {

using InterpolationTest = test_support::FolderConsoleTest;

TEST(Locatf, AscendingDescendingAndEmptyTables) {
  const std::vector<float> up = {1, 2, 3}, down = {3, 2, 1};
  struct Case {
    float xv;
    std::int32_t j;
  };
  for (const Case& c : {Case{0.5f, 0}, Case{1.0f, 1}, Case{2.5f, 2}, Case{3.0f, 3}, Case{4.0f, 3}}) {
    EXPECT_EQ(LOCATF(up, 3, c.xv), c.j) << c.xv;
  }
  EXPECT_EQ(LOCATF(down, 3, 2.5f), 1);
  EXPECT_EQ(LOCATF(down, 3, 3.5f), 0);
  EXPECT_EQ(LOCATF(down, 3, 0.5f), 3);
  EXPECT_EQ(LOCATF(up, 0, 2.0f), 0);
}

// Tables of 41 arguments with runs of equal ones, rising and falling, at every argument, between
// them and beyond both ends: j is the number of arguments at or below the point (rising) or at
// or above it (falling), the one place of a monotone table. A point that compares with nothing
// (NaN) lands at the end.
TEST(Locatf, LongTablesWithEqualArguments) {
  constexpr std::int32_t kN = 41;
  std::vector<float> up, down;
  for (std::int32_t i = 1; i <= kN; ++i) up.push_back(static_cast<float>(i / 3));
  down.assign(up.rbegin(), up.rend());
  std::vector<float> points = {-1.0f, 14.0f, 20.0f};
  for (std::int32_t v = 0; v <= 13; ++v) {
    points.push_back(static_cast<float>(v));
    points.push_back(static_cast<float>(v) + 0.5f);
  }
  for (const float xv : points) {
    std::int32_t at_or_below = 0, at_or_above = 0;
    for (std::int32_t i = 0; i < kN; ++i) {
      at_or_below += up[static_cast<std::size_t>(i)] <= xv ? 1 : 0;
      at_or_above += down[static_cast<std::size_t>(i)] >= xv ? 1 : 0;
    }
    EXPECT_EQ(LOCATF(up, kN, xv), at_or_below) << xv;
    EXPECT_EQ(LOCATF(down, kN, xv), at_or_above) << xv;
  }
  EXPECT_EQ(LOCATF(up, kN, std::nanf("")), kN);
  EXPECT_EQ(LOCATF(down, kN, std::nanf("")), kN);
}

TEST_F(InterpolationTest, Lint1InterpolatesExtrapolatesAndKeepsStatus) {
  const std::vector<float> x = {0, 1, 3}, y = {1, 3, 4};
  struct Case {
    float xv, yv, slope;
  };
  for (const Case& c : {Case{0.5f, 2.0f, 2.0f}, Case{2.0f, 3.5f, 0.5f}, Case{5.0f, 5.0f, 0.5f},
                        Case{-1.0f, -1.0f, 2.0f}, Case{3.0f, 4.0f, 0.5f}}) {
    float yv = 0, dydx = 0;
    std::int32_t ierr = 3;  // left unchanged on success
    LINT1(x, y, 3, 0, c.xv, yv, dydx, 6, ierr);
    EXPECT_FLOAT_EQ(yv, c.yv) << c.xv;
    EXPECT_FLOAT_EQ(dydx, c.slope) << c.xv;
    EXPECT_EQ(ierr, 3);
  }
  // One point: the value, and the slope of the line through the origin.
  const std::vector<float> x1 = {2}, y1 = {4};
  float yv = 0, dydx = -7;
  std::int32_t ierr = 0;
  LINT1(x1, y1, 1, 0, 10.0f, yv, dydx, 6, ierr);
  EXPECT_EQ(yv, 4.0f);
  EXPECT_EQ(dydx, 2.0f);
  const std::vector<float> x0 = {0};
  dydx = -7;
  LINT1(x0, y1, 1, 0, 10.0f, yv, dydx, 6, ierr);
  EXPECT_EQ(dydx, -7.0f);
  EXPECT_EQ(ierr, 0);
}

TEST_F(InterpolationTest, Lint1ReportsAnEmptyTableBeforeTheErrorLines) {
  float yv = 0, dydx = 0;
  std::int32_t ierr = 0;
  LINT1({}, {}, 0, 0, 1.0f, yv, dydx, 6, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string out = output();
  const auto own = out.find("       ERROR INPUT TO ROUTINE, DIMENSION OF ARRAY FOR\n"
                            "       INTERPOLATION,  NX1 =     0\n");
  const auto report = out.find("*** ERROR RETURN FROM ROUTINE - LINT1  - ***");
  ASSERT_NE(own, std::string::npos) << out;
  ASSERT_NE(report, std::string::npos) << out;
  EXPECT_LT(own, report);
  EXPECT_NE(out.find("LABEL 7000, IERR =   -1"), std::string::npos) << out;
}

TEST_F(InterpolationTest, Lint1WithEqualEndAbscissaeGivesAStatusNotANaN) {
  const std::vector<float> x = {0, 1, 1}, y = {0, 2, 5};
  float yv = 0, dydx = 0;
  std::int32_t ierr = 0;
  LINT1(x, y, 3, 0, 2.0f, yv, dydx, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(yv, 5.0f);
  EXPECT_EQ(dydx, 0.0f);
  EXPECT_NE(output().find("LABEL 7020"), std::string::npos);
  // Inside the table the vertical step is never used.
  ierr = 0;
  LINT1(x, y, 3, 0, 0.5f, yv, dydx, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(yv, 1.0f);
}

// z = 2x + 3y + xy is reproduced exactly by the bilinear scheme, with its slopes.
TEST_F(InterpolationTest, Lint2OnABilinearSurface) {
  const std::vector<float> x = {0, 1, 3}, y = {-1, 0, 2, 5};
  const std::int32_t ndim = 4;  // leading dimension larger than NX
  std::vector<float> z(ndim * y.size(), 999.0f);
  for (std::size_t j = 0; j < y.size(); ++j) {
    for (std::size_t i = 0; i < x.size(); ++i) z[i + ndim * j] = 2 * x[i] + 3 * y[j] + x[i] * y[j];
  }
  for (float xv : {0.5f, 2.0f, 4.0f}) {
    for (float yv : {-2.0f, -0.5f, 1.0f, 3.5f, 6.0f}) {
      float zv = 0, dzdx = 0, dzdy = 0;
      std::int32_t ierr = 0;
      LINT2(x, y, z, 3, ndim, 4, xv, yv, zv, dzdx, dzdy, 6, ierr);
      ASSERT_EQ(ierr, 0);
      EXPECT_NEAR(zv, 2 * xv + 3 * yv + xv * yv, 1e-4) << xv << " " << yv;
      EXPECT_NEAR(dzdx, 2 + yv, 1e-4) << xv << " " << yv;
      EXPECT_NEAR(dzdy, 3 + xv, 1e-4) << xv << " " << yv;
    }
  }
  // One column: its value and x slope, and z / Y(1) as the y slope.
  float zv = 0, dzdx = 0, dzdy = 0;
  std::int32_t ierr = 0;
  const std::vector<float> y1 = {2};
  LINT2(x, y1, std::span<const float>(z).subspan(2 * ndim), 3, ndim, 1, 1.0f, 7.0f, zv, dzdx,
        dzdy, 6, ierr);
  EXPECT_FLOAT_EQ(zv, 10.0f);
  EXPECT_FLOAT_EQ(dzdx, 4.0f);
  EXPECT_FLOAT_EQ(dzdy, 5.0f);
}

// One search kept for several tables on one grid at one point (each point inside, between and
// beyond the grid lines starting with a fresh search): the second table's value and slopes are
// those of its own surface (z = x - y), not of the first's (z = 2x + 3y + xy).
TEST_F(InterpolationTest, Lint2SearchKeptAcrossTables) {
  const std::vector<float> x = {0, 1, 3}, y = {-1, 0, 2, 5};
  std::vector<float> a(x.size() * y.size()), b(a.size());
  for (std::size_t j = 0; j < y.size(); ++j) {
    for (std::size_t i = 0; i < x.size(); ++i) {
      a[i + 3 * j] = 2 * x[i] + 3 * y[j] + x[i] * y[j];
      b[i + 3 * j] = x[i] - y[j];
    }
  }
  struct Case {
    float xv, yv;
  };
  for (const Case c : {Case{0.5f, -0.5f}, Case{2.0f, 3.5f}, Case{4.0f, 6.0f}}) {
    Lint2Search search;
    float zv = 0, dzdx = 0, dzdy = 0;
    std::int32_t ierr = 0;
    LINT2(x, y, a, 3, 3, 4, c.xv, c.yv, zv, dzdx, dzdy, 6, ierr, search);
    EXPECT_NEAR(zv, 2 * c.xv + 3 * c.yv + c.xv * c.yv, 1e-4);
    EXPECT_GE(search.column, 1);
    EXPECT_GE(search.row, 0);
    LINT2(x, y, b, 3, 3, 4, c.xv, c.yv, zv, dzdx, dzdy, 6, ierr, search);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(zv, c.xv - c.yv, 1e-5);
    EXPECT_NEAR(dzdx, 1.0f, 1e-5);
    EXPECT_NEAR(dzdy, -1.0f, 1e-5);
  }
}

// Two tables on one grid (3 x 4 in rows of 4, unused words 999): the surface z = 2x + 3y + xy
// and the plane z = 0.1x - 0.7y.
struct GridTables {
  std::vector<float> x = {0, 1, 3}, y = {-1, 0, 2, 5};
  std::int32_t ndim = 4;
  std::vector<float> a = std::vector<float>(16, 999.0f), b = a;
  GridTables() {
    for (std::size_t j = 0; j < y.size(); ++j) {
      for (std::size_t i = 0; i < x.size(); ++i) {
        a[i + 4 * j] = 2 * x[i] + 3 * y[j] + x[i] * y[j];
        b[i + 4 * j] = 0.1f * x[i] - 0.7f * y[j];
      }
    }
  }
};

// The value alone, for tables sharing a grid and a search: the surface's value (z = 2x + 3y + xy
// inside, bilinear beyond the grid) with LINT2's very bits, a one-column table included; where
// LINT2 would report or take its equal-arguments path it declines, silently, leaving ZV alone.
TEST_F(InterpolationTest, Lint2ValueGivesLint2sBitsOrDeclines) {
  const GridTables grid;
  const std::vector<float>&x = grid.x, &y = grid.y, &a = grid.a, &b = grid.b;
  const std::int32_t ndim = grid.ndim;
  struct Case {
    float xv, yv;
  };
  for (const Case c : {Case{0.5f, -0.5f}, Case{2.3f, 3.7f}, Case{0.1f, 1.9f}, Case{4.0f, 6.0f},
                       Case{-1.0f, -2.0f}}) {
    Lint2Search search, fresh;
    for (const std::vector<float>* t : {&a, &b}) {
      float zv = 0, ref = 0, dzdx = 0, dzdy = 0;
      std::int32_t ierr = 0;
      ASSERT_TRUE(lint2_value(x, y, *t, 3, ndim, 4, c.xv, c.yv, zv, search));
      LINT2(x, y, *t, 3, ndim, 4, c.xv, c.yv, ref, dzdx, dzdy, 6, ierr, fresh);
      ASSERT_EQ(ierr, 0);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(zv), std::bit_cast<std::uint32_t>(ref))
          << c.xv << " " << c.yv;
      if (t == &a && c.xv >= 0 && c.xv <= 3 && c.yv >= -1 && c.yv <= 5) {
        EXPECT_NEAR(zv, 2 * c.xv + 3 * c.yv + c.xv * c.yv, 1e-4);
      }
    }
    EXPECT_EQ(search.column, fresh.column);
    EXPECT_EQ(search.row, fresh.row);
  }
  // One column (Y(1) = 2): z = 4x + 6 along it, at x = 1.5.
  const std::vector<float> y1 = {2};
  const std::span<const float> column = std::span<const float>(a).subspan(2 * ndim);
  Lint2Search search;
  float zv = 0;
  ASSERT_TRUE(lint2_value(x, y1, column, 3, ndim, 1, 1.5f, 7.0f, zv, search));
  EXPECT_FLOAT_EQ(zv, 12.0f);
  // Declined: one point along X, no column, equal Y or equal X around the point.
  const std::vector<float> flat_y = {0, 0}, flat_x = {0, 0}, z = {1, 2, 3, 4};
  struct Refused {
    std::span<const float> x, y;
    std::int32_t nx, ny;
  };
  for (const Refused r : {Refused{x, y, 1, 2}, Refused{x, y, 2, 0}, Refused{x, flat_y, 2, 2},
                          Refused{flat_x, y, 2, 2}}) {
    Lint2Search s;
    float kept = -5.0f;
    EXPECT_FALSE(lint2_value(r.x, r.y, z, r.nx, 2, r.ny, 0.5f, 1.0f, kept, s));
    EXPECT_EQ(kept, -5.0f);
  }
  EXPECT_EQ(output(), "");
}

// Several tables in one pass: each value has the bits of lint2_value on its own table (the
// surface z = 2x + 3y + xy and a plane, on one grid, inside and beyond it; one column too), the
// search comes back as lint2_value leaves it, and where lint2_value declines so does the pass,
// leaving every value alone.
TEST_F(InterpolationTest, Lint2ValuesGiveEachTablesBits) {
  const GridTables grid;
  const std::vector<float>&x = grid.x, &y = grid.y, &a = grid.a, &b = grid.b;
  const std::int32_t ndim = grid.ndim;
  const std::array<std::span<const float>, 2> tables = {a, b};
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  struct Case {
    float xv, yv;
  };
  for (const Case c : {Case{0.5f, -0.5f}, Case{2.3f, 3.7f}, Case{0.1f, 1.9f}, Case{4.0f, 6.0f},
                       Case{-1.0f, -2.0f}, Case{3.0f, 5.0f}}) {
    Lint2Search both, one;
    std::array<float, 2> zv{};
    ASSERT_TRUE(lint2_values(x, y, tables, 3, ndim, 4, c.xv, c.yv, zv, both));
    for (std::size_t t = 0; t < 2; ++t) {
      float ref = 0;
      ASSERT_TRUE(lint2_value(x, y, tables[t], 3, ndim, 4, c.xv, c.yv, ref, one));
      EXPECT_EQ(bits(zv[t]), bits(ref)) << c.xv << " " << c.yv << " table " << t + 1;
    }
    EXPECT_EQ(both.column, one.column);
    EXPECT_EQ(both.row, one.row);
  }
  // One column (Y(1) = 2): z = 4x + 6 and 0.1x - 1.4 along it, at x = 1.5.
  const std::vector<float> y1 = {2};
  const std::array<std::span<const float>, 2> columns = {std::span<const float>(a).subspan(8),
                                                         std::span<const float>(b).subspan(8)};
  Lint2Search search;
  std::array<float, 2> zv{};
  ASSERT_TRUE(lint2_values(x, y1, columns, 3, ndim, 1, 1.5f, 7.0f, zv, search));
  EXPECT_FLOAT_EQ(zv[0], 12.0f);
  EXPECT_FLOAT_EQ(zv[1], 0.15f - 1.4f);
  // Declined: one point along X, no column, equal Y or equal X around the point.
  const std::vector<float> flat_y = {0, 0}, flat_x = {0, 0}, z = {1, 2, 3, 4};
  const std::array<std::span<const float>, 2> small = {z, z};
  struct Refused {
    std::span<const float> x, y;
    std::int32_t nx, ny;
  };
  for (const Refused r : {Refused{x, y, 1, 2}, Refused{x, y, 2, 0}, Refused{x, flat_y, 2, 2},
                          Refused{flat_x, y, 2, 2}}) {
    Lint2Search s;
    std::array<float, 2> kept = {-5.0f, -6.0f};
    EXPECT_FALSE(lint2_values(r.x, r.y, small, r.nx, 2, r.ny, 0.5f, 1.0f, kept, s));
    EXPECT_EQ(kept[0], -5.0f);
    EXPECT_EQ(kept[1], -6.0f);
  }
  EXPECT_EQ(output(), "");
}

TEST_F(InterpolationTest, Lint2Failures) {
  const std::vector<float> x = {0, 1}, y = {0, 0}, z = {1, 2, 3, 4};
  float zv = 0, dzdx = 0, dzdy = 0;
  std::int32_t ierr = 0;
  LINT2(x, y, z, 2, 2, 0, 0.5f, 0.5f, zv, dzdx, dzdy, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("INTERPOLATION,  NX2 =     0"), std::string::npos);
  EXPECT_NE(output().find("LABEL 7010"), std::string::npos);
  ierr = 0;
  LINT2(x, y, z, 0, 2, 2, 0.5f, 0.5f, zv, dzdx, dzdy, 6, ierr);  // empty columns
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("ROUTINE - LINT2  - ***\n   *** AT OR NEAR LABEL 7000"),
            std::string::npos)
      << output();
  ierr = 0;
  LINT2(x, y, z, 2, 2, 2, 0.5f, 1.0f, zv, dzdx, dzdy, 6, ierr);  // equal Y values
  EXPECT_EQ(ierr, -1);
  EXPECT_FALSE(std::isnan(zv));
  EXPECT_FLOAT_EQ(zv, 3.5f);
  EXPECT_NE(output().find("LABEL 7030"), std::string::npos);
}

TEST_F(InterpolationTest, LinintCurveWithChecksOnce) {
  const std::vector<float> x = {0, 1, 3}, y = {1, 3, 4};
  const std::vector<float> xout = {-1, 0, 0.5f, 1, 2, 3, 5};
  std::vector<float> yout(xout.size());
  std::int32_t ichk = 0, ierr = 7;
  LININT(y, yout, x, xout, 3, static_cast<std::int32_t>(xout.size()), ichk, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ichk, 1);
  const std::vector<float> want = {-1, 1, 2, 3, 3.5f, 4, 5};
  for (std::size_t j = 0; j < want.size(); ++j) EXPECT_FLOAT_EQ(yout[j], want[j]) << xout[j];
  // A one-point curve is flat, and the checks stay to be done.
  ichk = 0;
  LININT(std::vector<float>{2}, yout, std::vector<float>{1}, xout, 1, 3, ichk, 6, ierr);
  EXPECT_EQ(ichk, 0);
  EXPECT_EQ(yout[0], 2.0f);
  EXPECT_EQ(yout[2], 2.0f);
}

// The two-part form over one table, the curve (0, 0), (1, 2), (3, 8): where each point lies
// (0 below, 2..3 inside, 4 at or above the last argument) and the value there, by hand: slopes
// 2 and 3, extrapolated with the end slopes.
TEST(LinintParts, PlacesPointsAndGivesTheCurvesValue) {
  const std::vector<float> x = {0, 1, 3}, y = {0, 2, 8};
  struct Case {
    float at;
    std::int32_t where;
    float value;
  };
  for (const Case& c : {Case{-1.0f, 0, -2.0f}, Case{0.0f, 2, 0.0f}, Case{0.5f, 2, 1.0f},
                        Case{1.0f, 3, 2.0f}, Case{2.0f, 3, 5.0f}, Case{3.0f, 4, 8.0f},
                        Case{4.0f, 4, 11.0f}}) {
    EXPECT_EQ(linint_interval(x, 3, c.at), c.where) << c.at;
    EXPECT_EQ(linint_value(y, x, 3, c.where, c.at), c.value) << c.at;
  }
}

// Directions 0, 10, .., 360: a point's place is where the arguments above it begin (2..37), 0
// below the first and 38 at or above the last, at every direction, between them and beyond; a
// point that compares with nothing (NaN) lands in the last interval, as LININT's scan puts it.
// The value there has LININT's bits.
TEST(LinintParts, PlacesOnALongTableAsLinintsScan) {
  constexpr std::int32_t kN = 37;
  std::vector<float> x, y;
  for (std::int32_t i = 0; i < kN; ++i) {
    x.push_back(10.0f * static_cast<float>(i));
    y.push_back(std::sin(0.1f * static_cast<float>(i)));
  }
  std::vector<float> points = {-5.0f, 365.0f, 400.0f};
  for (std::int32_t i = 0; i < kN; ++i) {
    points.push_back(10.0f * static_cast<float>(i));
    points.push_back(10.0f * static_cast<float>(i) + 3.0f);
  }
  for (const float at : points) {
    std::int32_t above = 0;  // arguments above the point
    for (const float a : x) above += a > at ? 1 : 0;
    const std::int32_t want = at < x.front() ? 0 : above == 0 ? kN + 1 : kN - above + 1;
    const std::int32_t where = linint_interval(x, kN, at);
    EXPECT_EQ(where, want) << at;
    std::array<float, 1> out{};
    std::int32_t ichk = 1, ierr = 0;
    LININT(y, out, x, std::array<float, 1>{at}, kN, 1, ichk, 6, ierr);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(linint_value(y, x, kN, where, at)),
              std::bit_cast<std::uint32_t>(out[0]))
        << at;
  }
  EXPECT_EQ(linint_interval(x, kN, std::nanf("")), kN);
}

TEST_F(InterpolationTest, LinintRefusesArgumentsNotIncreasing) {
  std::vector<float> yout(2);
  std::int32_t ichk = 0, ierr = 0;
  LININT(std::vector<float>{1, 2, 3}, yout, std::vector<float>{1, 1, 2}, std::vector<float>{1, 2},
         3, 2, ichk, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(ichk, 0);
  const std::string out = output();
  EXPECT_NE(out.find("LABEL 1011"), std::string::npos);
  EXPECT_NE(out.find("       ARGUMENTS NOT IN INCREASING ORDER\n       ARGUMENTS:\n\n"
                     "                     0.10000E+01\n                     0.10000E+01\n"
                     "                     0.20000E+01\n"),
            std::string::npos)
      << out;
  LININT(std::vector<float>{1, 2}, yout, std::vector<float>{1, 2}, std::vector<float>{2, 1}, 2, 2,
         ichk, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("LABEL 1012"), std::string::npos);
  LININT({}, yout, {}, std::vector<float>{2, 1}, 0, 2, ichk, 6, ierr);
  EXPECT_EQ(ierr, -1);
}

struct SplineOut {
  std::vector<float> y, dy;  // dy: first derivatives, then second derivatives
  std::int32_t ierr = 0;
};

SplineOut spline(const std::vector<float>& x, const std::vector<float>& y, std::vector<float>& work,
                 float& ypp1, float& yppn, std::int32_t iext, std::int32_t icalc,
                 const std::vector<float>& xout, float dydx1 = 0, float dydxn = 0) {
  SplineOut o;
  const auto n = static_cast<std::int32_t>(x.size());
  const auto nout = static_cast<std::int32_t>(xout.size());
  o.y.assign(xout.size(), 0.0f);
  o.dy.assign(2 * xout.size(), 0.0f);
  SPLIN3(n, static_cast<std::int32_t>(work.size() / 2), x, y, work, ypp1, yppn, iext, dydx1,
         dydxn, icalc, nout, nout, xout, o.y, o.dy, 6, o.ierr);
  return o;
}

TEST_F(InterpolationTest, Splin3ReproducesAStraightLineInsideAndOutside) {
  const std::vector<float> x = {0, 1, 2.5f, 3, 5}, y = {1, 3, 6, 7, 11};  // y = 2x + 1
  const std::vector<float> xout = {-2, 0, 0.7f, 2.9f, 5, 8};
  for (std::int32_t icalc : {0, -1}) {
    std::vector<float> work(2 * 6);
    float ypp1 = 0, yppn = 0;
    const SplineOut o = spline(x, y, work, ypp1, yppn, 1, icalc, xout);
    ASSERT_EQ(o.ierr, 0);
    for (std::size_t j = 0; j < xout.size(); ++j) {
      EXPECT_NEAR(o.y[j], 2 * xout[j] + 1, 2e-5) << icalc << " " << xout[j];
      EXPECT_NEAR(o.dy[j], 2.0f, 2e-5);
      EXPECT_NEAR(o.dy[xout.size() + j], 0.0f, 2e-5);
    }
  }
}

// A cubic is reproduced when the end conditions hold for it: its second derivative 6x - 4 is
// linear, so both the given end curvatures and the linear end condition fit it.
TEST_F(InterpolationTest, Splin3ReproducesACubicWithEitherEndCondition) {
  const auto f = [](float t) { return t * t * t - 2 * t * t + t; };
  const std::vector<float> x = {-1, -0.2f, 0.5f, 1.5f, 2, 3.2f};
  std::vector<float> y;
  for (float t : x) y.push_back(f(t));
  const std::vector<float> xout = {-1, -0.6f, 0.1f, 1.0f, 1.9f, 3.2f};
  for (std::int32_t icalc : {0, -1}) {
    std::vector<float> work(2 * x.size());
    float ypp1 = 6 * x.front() - 4, yppn = 6 * x.back() - 4;
    const SplineOut o = spline(x, y, work, ypp1, yppn, 1, icalc, xout);
    ASSERT_EQ(o.ierr, 0);
    if (icalc == -1) {
      EXPECT_EQ(ypp1, 0.0f);
      EXPECT_EQ(yppn, 0.0f);
    }
    for (std::size_t j = 0; j < xout.size(); ++j) {
      const float t = xout[j];
      EXPECT_NEAR(o.y[j], f(t), 1e-4) << icalc << " " << t;
      EXPECT_NEAR(o.dy[j], 3 * t * t - 4 * t + 1, 1e-4) << icalc << " " << t;
      EXPECT_NEAR(o.dy[xout.size() + j], 6 * t - 4, 1e-3) << icalc << " " << t;
    }
    // ICALC = 1 evaluates with the coefficients already in WORK.
    const SplineOut again = spline(x, y, work, ypp1, yppn, 1, 1, xout);
    EXPECT_EQ(again.y, o.y);
  }
}

TEST_F(InterpolationTest, Splin3ExtrapolationSlopeByIext) {
  const std::vector<float> x = {0, 1, 2, 3}, y = {0, 1, 4, 9};
  const std::vector<float> xout = {-1, 4};
  std::vector<float> work(8);
  float ypp1 = 2, yppn = 2;
  const SplineOut own = spline(x, y, work, ypp1, yppn, 1, 0, xout);
  EXPECT_NEAR(own.dy[0], 0.0f, 1e-5);  // the spline of x^2 has slope 0 and 6 at the ends
  EXPECT_NEAR(own.dy[1], 6.0f, 1e-5);
  const SplineOut quotient = spline(x, y, work, ypp1, yppn, 2, 1, xout);
  EXPECT_FLOAT_EQ(quotient.dy[0], 1.0f);
  EXPECT_FLOAT_EQ(quotient.dy[1], 5.0f);
  EXPECT_FLOAT_EQ(quotient.y[0], -1.0f);
  EXPECT_FLOAT_EQ(quotient.y[1], 14.0f);
  const SplineOut given = spline(x, y, work, ypp1, yppn, 3, 1, xout, -0.5f, 7.0f);
  EXPECT_FLOAT_EQ(given.dy[0], -0.5f);
  EXPECT_FLOAT_EQ(given.y[1], 16.0f);
  EXPECT_EQ(given.dy[2], 0.0f);
  EXPECT_EQ(given.dy[3], 0.0f);
}

TEST_F(InterpolationTest, Splin3Failures) {
  std::vector<float> work(8);
  float ypp1 = 0, yppn = 0;
  const SplineOut few = spline({0, 1, 2}, {0, 1, 2}, work, ypp1, yppn, 1, 0, {0.5f});
  EXPECT_EQ(few.ierr, -1);
  EXPECT_NE(output().find("       LESS THAN 4 INPUT POINTS GIVEN - NO OF POINTS :  3\n\n\n"),
            std::string::npos)
      << output();
  const SplineOut order = spline({0, 1, 1, 2}, {0, 1, 2, 3}, work, ypp1, yppn, 1, 0, {0.5f});
  EXPECT_EQ(order.ierr, -2);
  EXPECT_NE(output().find("       X(IN) =  0.10000000000000E+01 X(IN+1) =  0.10000000000000E+01"),
            std::string::npos)
      << output();
  const SplineOut one = spline({2}, {5}, work, ypp1, yppn, 1, 0, {0.0f, 9.0f});
  EXPECT_EQ(one.ierr, 0);
  EXPECT_EQ(one.y, (std::vector<float>{5, 5}));
  EXPECT_EQ(one.dy, (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(InterpolationTest, DoublePrecisionSearchAndInterpolation) {
  const std::vector<double> x = {1, 2, 3};
  for (const auto& [xv, j] : {std::pair{0.5, 0}, std::pair{2.0, 2}, std::pair{3.0, 3},
                              std::pair{5.0, 3}}) {
    EXPECT_EQ(DP_LOCATF(x, 3, xv), j) << xv;
  }
  const std::vector<double> x2 = {1, 2}, y2 = {10, 20};
  double yv = 0, slope = 0;
  std::int32_t ierr = 0;
  DP_LINT1(x2, y2, 2, 2, 3.0, yv, slope, 6, ierr);
  EXPECT_EQ(yv, 30.0);
  EXPECT_EQ(slope, 10.0);
  const std::vector<double> one_x = {2}, one_y = {6};
  DP_LINT1(one_x, one_y, 1, 1, 9.0, yv, slope, 6, ierr);
  EXPECT_EQ(yv, 6.0);
  EXPECT_EQ(slope, 3.0);
  EXPECT_EQ(ierr, 0);

  // A zero-width interval is refused, not turned into an infinite slope.
  const std::vector<double> flat = {1, 1};
  DP_LINT1(flat, y2, 2, 2, 3.0, yv, slope, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(std::isfinite(slope));
  EXPECT_TRUE(shown("LABEL 7020"));

  const std::vector<double> lx = {0, 1}, ly = {0, 1};
  const std::vector<float> xo = {-1, 2};
  std::vector<float> yo(2);
  std::int32_t ichk = 0;
  DP_LININT(ly, yo, lx, xo, 2, 2, ichk, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ichk, 1);
  EXPECT_EQ(yo, (std::vector<float>{-1, 2}));
  // A one-point table with the check flag already set gives its ordinate, reading nothing else.
  DP_LININT(std::vector<double>{4}, yo, std::vector<double>{7}, xo, 1, 2, ichk, 6, ierr);
  EXPECT_EQ(yo, (std::vector<float>{4, 4}));
  ichk = 0;
  const std::vector<double> down = {1, 0};
  DP_LININT(ly, yo, down, xo, 2, 2, ichk, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ARGUMENTS NOT IN INCREASING ORDER"));
}

}  // namespace
}  // namespace orva::interpolation_test
