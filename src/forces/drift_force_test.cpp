#include "forces/drift_force.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/test_support.h"

namespace orva::drift_force_test {
namespace {

using I32 = std::int32_t;
constexpr std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(DriftForce, MeanDriftOnTheMaskedFreedoms) {
  const std::array<I32, 6> mask{1, 1, 0, 0, 0, 1};
  const std::array<float, 6> f0{1, 2, 3, 4, 5, 6}, df{10, 20, 30, 40, 50, 60};
  std::array<double, 6> d{};
  struct Case {
    I32 method;
    float psi;
    std::array<double, 6> want;
  };
  for (const Case& c : {Case{1, 0.3f, {1, 2, 0, 0, 0, 6}}, Case{2, 0.2f, {1, 2, 0, 0, 0, 6}},
                        Case{2, 0.3f, {2, 4, 0, 0, 0, 12}}}) {
    FOWA2(c.method, mask, f0, df, c.psi, 0.2f, d);
    for (std::size_t j = 0; j < 6; ++j) EXPECT_NEAR(d.at(j), c.want.at(j), 1e-5) << c.method;
  }
}

TEST(DriftForce, DriftDampingOfBothForms) {
  // Older form: moving along the waves at speed s, no current.
  const float beta = 0.5f, s = 2.0f;
  std::array<double, 12> state{};
  state[6] = s * std::cos(beta);
  state[7] = s * std::sin(beta);
  const std::array<double, 6> d{100, 200, 300, 400, 500, 600};
  const std::array<float, 6> c{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  std::array<float, 6> b{9, 9, 9, 9, 9, 9};
  I32 ierr = 0;
  FOWADD(0, 0.0, d, state, beta, c, b, 6, ierr);
  const std::array<float, 6> want{-20, -80, 0, 0, 0, -720};  // -D C s
  for (std::size_t j = 0; j < 6; ++j) EXPECT_NEAR(b.at(j), want.at(j), 1e-3);
  // Newer form: at rest without current nothing; pregenerated values turned by R' only.
  std::array<float, 9> bm{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<float, 6> vr{}, f{7, 7, 7, 7, 7, 7};
  FOWAD2(0, 0.0, std::array<double, 12>{}, 1, vr, bm, f, kIdentity, 6, ierr);
  for (float x : f) EXPECT_EQ(x, 0.0f);
  f = {1, 2, 7, 7, 7, 3};
  FOWAD2(0, 0.0, state, 2, vr, bm, f, kIdentity, 6, ierr);
  EXPECT_EQ(f, (std::array<float, 6>{1, 2, 0, 0, 0, 3}));
  // Mode 1: surge velocity u gives -B(:, 1) u on surge, sway, yaw.
  vr = {2, 0, 0, 0, 0, 0};
  FOWAD2(0, 0.0, std::array<double, 12>{}, 1, vr, bm, f, kIdentity, 6, ierr);
  EXPECT_EQ(f, (std::array<float, 6>{-2, -4, 0, 0, 0, -6}));
  EXPECT_EQ(ierr, 0);
}

}  // namespace
}  // namespace orva::drift_force_test
