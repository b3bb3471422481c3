#include "fields/line_current.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "fields/felkor.h"

namespace orva::line_current_test {
namespace {

// One vertical line: its position and its levels from the top down, each with an x speed.
struct Line {
  float x, y;
  std::vector<float> levels, ux;
};

// The lines' points and velocities as the field holds them (n x 3 each, column major).
struct Field {
  std::int32_t n = 0;
  std::vector<float> points, velo;
  explicit Field(const std::vector<Line>& lines) {
    for (const Line& l : lines) n += static_cast<std::int32_t>(l.levels.size());
    points.assign(3 * static_cast<std::size_t>(n), 0.0f);
    velo.assign(3 * static_cast<std::size_t>(n), 0.0f);
    const Matrix1<float> p(points, n, 3), v(velo, n, 3);
    std::int32_t i = 0;
    for (const Line& l : lines) {
      for (std::size_t k = 0; k < l.levels.size(); ++k) {
        ++i;
        p(i, 1) = l.x;
        p(i, 2) = l.y;
        p(i, 3) = l.levels[k];
        v(i, 1) = l.ux[k];
      }
    }
  }
  std::array<float, 3> at(float x, float y, float z) {
    std::array<float, 3> result{};
    std::int32_t ierr = 5;
    STAT_SPAT_LINECURR(n, Matrix1<const float>(points, n, 3), Matrix1<const float>(velo, n, 3), x,
                       y, z, result, work, ierr);
    EXPECT_EQ(ierr, 0);
    return result;
  }
  LineCurrentWork work;
};

TEST(FlowAngleTest, QuadrantsAndAxes) {
  const float pi = 3.1415927f;
  struct Case {
    float ux, uy, angle;
  };
  const Case cases[] = {{1, 0, 0},           {0, 1, pi / 2},         {-1, 0, pi},
                        {0, -1, 4.712389f},  {0, 0, 0},              {1, 1, pi / 4},
                        {-1, 1, 3 * pi / 4}, {-1, -1, 5 * pi / 4},   {1, -1, 7 * pi / 4},
                        {1e-7f, -3, 4.712389f}};
  for (const Case& c : cases) {
    const float angle = FLOWANGLE_GORVAL(c.ux, c.uy);
    EXPECT_NEAR(angle, c.angle, 1e-6) << c.ux << " " << c.uy;
    EXPECT_GE(angle, 0.0f);
    // Speed and angle give the vector back.
    const float speed = std::sqrt(c.ux * c.ux + c.uy * c.uy);
    EXPECT_NEAR(speed * std::cos(angle), c.ux, 1e-6);
    EXPECT_NEAR(speed * std::sin(angle), c.uy, 1e-6);
  }
}

TEST(LineCurrentTest, WeightsAlongAStraightPolyline) {
  Field f({{0, 0, {0, -10}, {1, 1}}, {10, 0, {0, -10}, {3, 3}}, {20, 0, {0, -10}, {5, 5}}});
  struct Case {
    float x, y, ux;
  };
  const Case cases[] = {
      {5, 0, 2},    // midway on the segment: halves
      {5, 7, 2},    // off the line, still midway between the normal lines
      {10, 4, 3},   // on the normal line through the second vertex: that line alone
      {-5, 3, 1},   // before the first vertex
      {30, -2, 5},  // beyond the last
      {17.5f, 0, 4.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(f.at(c.x, c.y, -5)[0], c.ux, 1e-6) << c.x << " " << c.y;
  EXPECT_EQ(f.work.query[0], 17.5);
  EXPECT_NEAR(f.work.result[0], 4.5, 1e-6);
}

TEST(LineCurrentTest, EachLineIsSampledAtTheSameFractionOfItsDepth) {
  // 1 at the surface down to 0 at each line's bottom, 40 and 80 deep.
  Field f({{0, 0, {0, -40}, {1, 0}}, {10, 0, {0, -80}, {1, 0}}});
  EXPECT_NEAR(f.at(5, 0, -30)[0], 0.5f, 1e-6);
  EXPECT_NEAR(f.at(5, 0, 2)[0], 1.0f, 1e-6);     // above the surface: the first levels
  EXPECT_NEAR(f.at(5, 0, -200)[0], 0.0f, 1e-6);  // below: the deepest
  EXPECT_NEAR(f.at(-1, 0, -20)[0], 0.5f, 1e-6);  // the first line alone, at half its depth
}

TEST(LineCurrentTest, DegenerateGeometryGivesFiniteAnswers) {
  // The polyline turns back onto its first vertex (a new line there), one line has a single
  // level, one has two equal levels at the surface.
  Field f({{0, 0, {0, -10}, {1, 2}},
           {10, 0, {-5}, {3}},
           {0, 0, {0, 0}, {4, 6}},
           {0, 10, {0, -10}, {1, 1}}});
  for (const float x : {-5.0f, 0.0f, 5.0f, 10.0f, 15.0f}) {
    for (const float y : {-5.0f, 0.0f, 5.0f, 12.0f}) {
      for (const float z : {1.0f, 0.0f, -5.0f, -50.0f}) {
        const auto v = f.at(x, y, z);
        EXPECT_TRUE(std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]))
            << x << " " << y << " " << z;
      }
    }
  }
  // A single line of one level: that level everywhere.
  Field one({{3, 3, {-5}, {2}}});
  EXPECT_EQ(one.at(-100, 40, -70)[0], 2.0f);
}

TEST(LineCurrentTest, FieldOfVerticalLinesAnswersTheQuery) {
  FELKOR::reset();
  const std::array<std::int32_t, 3> lineptr = {1, 3, 5};
  const std::array<float, 4> linexy = {0, 0, 10, 0};
  const std::array<float, 4> dir = {3.1415927f, 3.1415927f, 3.1415927f, 3.1415927f};
  const std::array<float, 8> speed = {1, 1, 3, 3, 0, 0, 0, 0};
  const std::array<float, 4> zlev = {0, -10, 0, -10};
  std::int32_t ierr = 0;
  FELKOR::SET_CURRENT(2, 4, {}, 2, lineptr, dir, speed, zlev, linexy, ierr);
  ASSERT_EQ(ierr, 0);
  float ux = 0, uy = 0, uz = 0;
  FELKOR::GET_CURRENT(5, 0, -5, 0, ux, uy, uz, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(ux, -2.0f, 1e-6);
  EXPECT_NEAR(uy, 0.0f, 1e-6);
  FELKOR::reset();
}

}  // namespace
}  // namespace orva::line_current_test
