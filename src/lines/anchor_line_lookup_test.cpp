#include "lines/anchor_line_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::anchor_line_lookup_test {
namespace {

using HdintTest = test_support::FolderConsoleTest;

// An element whose tension at distance H(j) = 100 j and level k is 10 j + k: the distance at
// tension t on level k is 10 (t - k).
struct Element {
  std::array<std::int32_t, 12> k{};
  std::vector<float> r;
  Element(std::int32_t npth, std::int32_t nptv) : r(14 + npth + nptv + 3 * npth * nptv, 0.0f) {
    k[3] = npth;
    k[4] = nptv;
    for (std::int32_t j = 1; j <= npth; ++j) r[static_cast<std::size_t>(13 + j)] = 100.0f * j;
    for (std::int32_t v = 1; v <= nptv; ++v) r[static_cast<std::size_t>(13 + npth + v)] = 10.0f * v;
    for (std::int32_t v = 1; v <= nptv; ++v) {
      for (std::int32_t j = 1; j <= npth; ++j) {
        r[static_cast<std::size_t>(13 + npth + nptv + (v - 1) * npth + j)] =
            static_cast<float>(10 * j + (nptv == 1 ? 0 : v));
      }
    }
  }
};

TEST_F(HdintTest, OneLevelInterpolatesInItsColumnAndRefusesItsLastTension) {
  const Element e(3, 1);
  std::int32_t ierr = 0;
  float h = 0;
  HDINT(e.k, e.r, 25.0f, 0.0f, h, 6, ierr);
  EXPECT_NEAR(h, 250.0f, 1e-3f);
  HDINT(e.k, e.r, 29.9f, 0.0f, h, 6, ierr);  // just below the last: the last three points
  EXPECT_NEAR(h, 299.0f, 1e-3f);
  EXPECT_EQ(ierr, 0);
  HDINT(e.k, e.r, 30.0f, 0.0f, h, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NEAR(h, 299.0f, 1e-3f);
  EXPECT_EQ(output(),
            "\n *** ERROR RETURN FROM ROUTINE - HDINT \n *** AT OR NEAR LABEL   20, IERR =   -1"
            "   ***\n\n");
  // Two points: linear, extrapolating.
  const Element two(2, 1);
  ierr = 0;
  HDINT(two.k, two.r, 40.0f, 0.0f, h, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(h, 400.0f, 1e-3f);
}

TEST_F(HdintTest, LevelsBracketTheVerticalDistanceFromTheFirstToBeforeTheLast) {
  for (const std::int32_t npth : {4, 3}) {  // parabolic steps, then linear ones
    const Element e(npth, 3);
    std::int32_t ierr = 0;
    float h = 0;
    HDINT(e.k, e.r, 26.0f, 10.0f, h, 6, ierr);
    EXPECT_NEAR(h, 250.0f, 1e-3f);
    HDINT(e.k, e.r, 26.0f, 15.0f, h, 6, ierr);
    EXPECT_NEAR(h, 245.0f, 1e-3f);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(output(), "");
    HDINT(e.k, e.r, 26.0f, 30.0f, h, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(take_output(),
              " *** ERROR in mooring line initialization :\n"
              " *** Vertical distance, VDIST, out of range\n"
              " *** Increase vertical range of line characteristics\n"
              "\n *** ERROR RETURN FROM ROUTINE - HDINT \n *** AT OR NEAR LABEL   25, IERR =   -1"
              "   ***\n\n");
  }
  // A tension below the upper level's column: label 60.
  const Element e(4, 2);
  std::int32_t ierr = 0;
  float h = 0;
  HDINT(e.k, e.r, 11.5f, 10.0f, h, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("LABEL   60"));
}

TEST_F(HdintTest, RefusesTablesThatDoNotFitTheRecord) {
  Element e(4, 3);
  e.r.resize(30);
  std::int32_t ierr = 0;
  float h = 5;
  HDINT(e.k, e.r, 26.0f, 15.0f, h, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(h, 5.0f);
}

// A characteristic over the distances XS and levels VS with tension TENSION(x, v) and angle ANGLE.
template <class Tension>
Element characteristic(const std::vector<float>& xs, const std::vector<float>& vs, Tension tension,
                       float angle) {
  const auto n = static_cast<std::int32_t>(xs.size()), m = static_cast<std::int32_t>(vs.size());
  Element e(n, m);
  const View1<float> r(e.r);
  for (std::int32_t j = 1; j <= n; ++j) r(14 + j) = View1{xs}(j);
  for (std::int32_t k = 1; k <= m; ++k) r(14 + n + k) = View1{vs}(k);
  for (std::int32_t k = 1; k <= m; ++k) {
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t at = 14 + n + m + (k - 1) * n + j;
      r(at) = tension(View1{xs}(j), View1{vs}(k));
      r(at + 2 * n * m) = angle;
    }
  }
  return e;
}

TEST_F(HdintTest, HdisteInvertsTheHorizontalTensionAndExtrapolatesBeyondItsSamples) {
  // Horizontal tension rising with slope 1 up to 100, then 3: the last samples lie on the
  // steeper part, the first ones on the flatter.
  const Element e = characteristic(
      {0, 100, 200}, {10}, [](float x, float) { return x <= 100 ? x : 3 * x - 200; }, 0.0f);
  struct Case {
    float htens, dist;
  };
  for (const Case c : {Case{250, 150}, Case{700, 300}, Case{-10, -10}, Case{50, 50}}) {
    std::int32_t ierr = 0;
    float h = 0;
    HDISTE(e.k, e.r, c.htens, 10.0f, h, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(h, c.dist, 1e-3f * std::max(1.0f, std::abs(c.dist))) << c.htens;
  }
  // The fairlead angle takes its share: T cos(A).
  const Element tilted = characteristic(
      {0, 200}, {10}, [](float x, float) { return 10 * x; }, 0.5f);
  std::int32_t ierr = 0;
  float h = 0;
  HDISTE(tilted.k, tilted.r, 1000.0f * std::cos(0.5f), 10.0f, h, 6, ierr);
  EXPECT_NEAR(h, 100.0f, 1e-3f);
  // A vertical distance beyond the levels extrapolates between them too.
  const Element levels = characteristic(
      {0, 200}, {10, 20}, [](float x, float v) { return x * v / 10; }, 0.0f);
  HDISTE(levels.k, levels.r, 300.0f, 30.0f, h, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(h, 100.0f, 1e-3f);
  EXPECT_EQ(output(), "");
}

TEST_F(HdintTest, HdisteRefusesASingleDistanceAndTablesBeyondTheRecord) {
  Element one = characteristic(
      {100}, {10}, [](float x, float) { return x; }, 0.0f);
  std::int32_t ierr = 0;
  float h = 7;
  HDISTE(one.k, one.r, 50.0f, 10.0f, h, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(h, 7.0f);
  EXPECT_TRUE(shown("LABEL  100"));
  Element cut = characteristic(
      {0, 100}, {10, 20}, [](float x, float) { return x; }, 0.0f);
  cut.r.resize(cut.r.size() - 3);  // the angle table ends beyond the record
  ierr = 0;
  HDISTE(cut.k, cut.r, 50.0f, 10.0f, h, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(h, 7.0f);
}

}  // namespace
}  // namespace orva::anchor_line_lookup_test
