#include "lines/anchor_line_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"

namespace orva {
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

}  // namespace
}  // namespace orva
