#include "numerics/propeller_polynomials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::propeller_polynomials_test {
namespace {

constexpr std::int32_t kScreen = 6;

class PropellerTest : public test_support::FolderConsoleTest {};

bool same_term(const BSeriesTerm& a, const BSeriesTerm& b) {
  return a.c == b.c && a.s == b.s && a.t == b.t && a.u == b.u && a.v == b.v;
}

// The rows of the published regression that anchor the table, as printed there.
TEST_F(PropellerTest, RegressionTableHoldsThePublishedRows) {
  struct Row {
    bool kt;
    int row;
    BSeriesTerm term;
  };
  const Row rows[] = {
      {true, 1, {0.00880496f, 0, 0, 0, 0}},     {true, 2, {-0.204554f, 1, 0, 0, 0}},
      {true, 3, {0.166351f, 0, 1, 0, 0}},       {true, 17, {0.168496f, 3, 0, 1, 0}},
      {true, 39, {-0.00146564f, 0, 3, 2, 2}},   {false, 1, {0.00379368f, 0, 0, 0, 0}},
      {false, 2, {0.00886523f, 2, 0, 0, 0}},    {false, 8, {0.188561f, 0, 2, 1, 0}},
      {false, 47, {0.0000554194f, 1, 6, 2, 2}},
  };
  for (const Row& r : rows) {
    const View1<const BSeriesTerm> table = r.kt ? View1<const BSeriesTerm>(kBSeriesKt) : kBSeriesKq;
    const BSeriesTerm& have = table(r.row);
    EXPECT_TRUE(same_term(have, r.term)) << (r.kt ? "KT" : "KQ") << " row " << r.row;
  }
}

// P/D = 1, AE/A0 = 0.55, Z = 4: the values the curves of this propeller give.
TEST_F(PropellerTest, OpenPropellerValues) {
  struct Case {
    float j, kt, kq;
  };
  for (const Case& c : {Case{0.0f, 0.4243f, 0.06129f}, Case{0.5f, 0.2652f, 0.04178f}}) {
    SCOPED_TRACE(c.j);
    float kt = -1.0f, kq = -1.0f;
    std::int32_t ierr = 3;
    KT_KQ(c.j, 1.0f, 0.55f, 4, 1, kt, kq, kScreen, ierr);
    EXPECT_EQ(ierr, 3);
    EXPECT_NEAR(kt, c.kt, 5e-5);
    EXPECT_NEAR(kq, c.kq, 2e-5);
    EXPECT_EQ(kt, KTOPEN(c.j, 1.0f, 0.55f, 4));
    EXPECT_EQ(kq, KQOPEN(c.j, 1.0f, 0.55f, 4));
  }
  // At the origin only the constant terms remain (0^0 = 1).
  EXPECT_EQ(KTOPEN(0.0f, 0.0f, 0.0f, 0), 0.00880496f);
  EXPECT_EQ(KQOPEN(0.0f, 0.0f, 0.0f, 0), 0.00379368f);
  // Outside the series' range the polynomials are still evaluated.
  EXPECT_TRUE(std::isfinite(KTOPEN(2.0f, 2.0f, 1.5f, 9)));
  EXPECT_EQ(output(), "");
}

TEST_F(PropellerTest, NozzlePropellerValues) {
  struct Case {
    std::int32_t z;
    float kt, kq;
  };
  for (const Case& c : {Case{4, 0.525678f, 0.044244f}, Case{3, 0.517074f, 0.042841f}}) {
    SCOPED_TRACE(c.z);
    float kt = 0.0f, kq = 0.0f;
    std::int32_t ierr = 0;
    KT_KQ(0.0f, 1.0f, 0.7f, c.z, 2, kt, kq, kScreen, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(kt, c.kt);
    EXPECT_FLOAT_EQ(kq, c.kq);
    for (int i = 0; i <= 100; ++i) {
      const float j = 0.01f * static_cast<float>(i);
      KT_KQ(j, 1.0f, 0.0f, c.z, 2, kt, kq, kScreen, ierr);
      ASSERT_TRUE(std::isfinite(kt) && std::isfinite(kq)) << j;
      EXPECT_EQ(kt, KTNOZ(j, 1.0f, c.z));
      EXPECT_EQ(kq, KQNOZ(j, 1.0f, c.z));
    }
  }
  // Terms in J and high powers of P/D: J = 1, P/D = 2 by hand for four blades.
  const float kt4 = 0.03055f - 0.148687f - 0.391137f - 0.432612f * 2 + 0.667657f * 4 +
                    0.285076f * 4 - 0.172529f * 8 - 0.017293f * 64;
  EXPECT_NEAR(KTNOZ(1.0f, 2.0f, 4), kt4, 2e-6);
  EXPECT_EQ(KTNOZ(0.5f, 1.0f, 5), 0.0f);
  EXPECT_EQ(KQNOZ(0.5f, 1.0f, 5), 0.0f);
  EXPECT_EQ(output(), "");
}

TEST_F(PropellerTest, WrongBladeCountOrTypeIsReportedAndLeavesTheCoefficients) {
  struct Case {
    std::int32_t z, type;
    const char* text;
    const char* label;
  };
  const std::string indent(15, ' ');
  for (const Case& c : {Case{5, 2, " Number of thruster bladess must be 3 or 4", "   1"},
                        Case{2, 2, " Number of thruster bladess must be 3 or 4", "   1"},
                        Case{4, 3, " Thruster must be open or nozzle", "   2"},
                        Case{4, 0, " Thruster must be open or nozzle", "   2"}}) {
    SCOPED_TRACE(c.text);
    clear_output();
    float kt = 7.0f, kq = 8.0f;
    std::int32_t ierr = 0;
    KT_KQ(0.3f, 1.0f, 0.55f, c.z, c.type, kt, kq, kScreen, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(kt, 7.0f);
    EXPECT_EQ(kq, 8.0f);
    const std::vector<std::string> expected = {
        indent + " Module WAGBPOL: ",
        indent + c.text,
        "",
        " *** ERROR RETURN FROM ROUTINE - KT_KQ",
        std::string(" *** AT OR NEAR LABEL ") + c.label + ", IERR =   -1   ***",
        ""};
    EXPECT_EQ(output_lines(), expected);
  }
}

}  // namespace
}  // namespace orva::propeller_polynomials_test
