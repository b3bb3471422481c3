/*
 * Runs the body group writers on small hand-made arrays and compares the collected lines, the
 * status and the console text. The fixture supplies a body store whose slots provide packed
 * description text, a line sink and a status that starts at 0. Expected line counts and indices
 * follow from the card layout, where groups with a description begin with three lines for it, so a
 * change to a writer's blocks shifts them. Refusals are tested for status -1, an empty sink and a
 * message naming the field or the writer.
 */
#include "syswriter/body_group_writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/format.h"
#include "base/test_support.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::body_group_writers_test {
namespace {

using body_store_test::BodyStorage;

// Ruler without the blanks that put_block adds up to 60 characters; it is compared with trimmed
// lines.
const std::string kRuler = "'" + std::string(57, '-');

using body_store_test::numbers;
using body_store_test::trimmed;

class Writers : public test_support::FolderConsoleTest {
 protected:
  BodyStorage store;
  VectorSink out;
  // The writers leave this alone on success, so a check for 0 also covers the earlier calls of the
  // same test that used it.
  int ierr = 0;
};

TEST_F(Writers, BargeMassAndLocation) {
  store.describe(body_store::slot::kMassText, "Rigid-body mass of the barge",
                 "Radii of gyration 0.35 B, 0.25 L, 0.26 L about the origin");
  const float cog[] = {0, 0, 1};
  const float rmass[] = {15375.0f, 1.6951E6f, 0, 9.6094E6f, 0, 0, 1.0393E7f};
  // Body type 1 with IAMFLG and IAMLST at 0 gives no added-mass block, so the empty matrix and
  // list spans are accepted; IGRAV 1 adds the gravity heading.
  WRMASS(store.slot(body_store::slot::kMassText), 1, cog, rmass, {}, 0, 0, 0, {}, {}, 0, 0, 0, {},
         {}, 1, 4, out, 6, ierr);
  EXPECT_EQ(ierr, 0);
  // G10.4 keeps four significant digits and turns to an exponent from 10000 on, so 15375 comes out
  // as 0.1538E+05 while 1 comes out as 1.000.
  const std::vector<std::string> expected = {
      "'txmass, 2 lines",
      "Rigid-body mass of the barge",
      "Radii of gyration 0.35 B, 0.25 L, 0.26 L about the origin",
      "'xcog    ycog    zcog",
      "  0.000      0.000      1.000",
      kRuler,
      " MASS COEFFICIENTS",
      kRuler,
      "'   rm        rixx       riyx       riyy       rizx       rizy       rizz",
      " 0.1538E+05 0.1695E+07  0.000     0.9609E+07  0.000      0.000     0.1039E+08",
      kRuler,
      " GRAVITY FORCE INCLUDED",
      kRuler};
  EXPECT_EQ(trimmed(out.lines), expected);

  VectorSink loc;
  const float location[] = {10, 20, 0, 5, 0, 190};
  WRLOCA(location, loc, 6, ierr);
  ASSERT_EQ(loc.lines.size(), 2u);
  EXPECT_EQ(trimmed(loc.lines)[1],
            "  10.0000      20.0000      0.00000      5.00000      0.00000      190.000");
  EXPECT_EQ(loc.lines[0].size(), 80u);
}

TEST_F(Writers, SmallCases) {
  const auto txt = store.slot(body_store::slot::kStiffnessText);
  {
    std::vector<float> stif(42, 0.0f);
    VectorSink s;
    WRSTIF(txt, stif, 0, 4, s, 6, ierr);
    ASSERT_GE(s.lines.size(), 5u);
    EXPECT_EQ(s.lines[3], "'istmod");
    EXPECT_EQ(s.lines[4], "   1");
  }
  // Quadratic current: the strip code truncated toward zero (columns 17-20 of the header).
  for (const auto& [stored, written] : {std::pair{2.9f, "   2"}, std::pair{-2.9f, "  -2"}}) {
    // Three header reals and no directions. The negative value tells truncation from rounding
    // down, which would turn -2.9 into -3.
    const std::vector<float> coef = {stored, 100.0f, 50.0f};
    VectorSink s;
    WRCOEF(3, txt, coef, 0, 0, 4, s, 6, ierr);
    ASSERT_EQ(s.lines.size(), 6u);
    // The strip code follows 2X,I3,3X,I4,4X, so 2 + 3 + 3 + 4 + 4 = 16 characters stand before it.
    EXPECT_EQ(s.lines[4].substr(16, 4), written);
  }
  {
    // Wind with no directions: header and field comment only.
    const std::vector<float> coef = {500.0f, 10.0f};
    VectorSink s;
    WRCOEF(1, txt, coef, 0, 0, 4, s, 6, ierr);
    ASSERT_EQ(s.lines.size(), 6u);
    EXPECT_EQ(s.lines[3], "'nwidir   iwisym     wiarea       zcoef");
    EXPECT_EQ(s.lines[5].substr(0, 6), "' dir ");
  }
  {
    // Linear current: the header holds NDIR and ISYM only.
    std::vector<float> coef(7 * 2, 0.0f);
    VectorSink s;
    WRCOEF(2, txt, coef, 2, 1, 4, s, 6, ierr);
    ASSERT_EQ(s.lines.size(), 8u);
    EXPECT_EQ(trimmed(s.lines)[4], "    2      1");
  }
  // Retardation: five values a line, "&" on every line but the element's last.
  struct Ret {
    std::int32_t n;
    std::vector<std::string> ends;  // last character of each value line ('\0': empty line)
  };
  for (const Ret& c : {Ret{5, {" "}}, Ret{6, {"&", " "}}, Ret{0, {""}}}) {
    // Position 1 is the time step, so the values start at position 2, the last word of the IRET
    // record.
    std::vector<float> rret(1 + static_cast<std::size_t>(c.n), 1.5f);
    const std::int32_t iret[] = {1, 1, c.n, 2};
    VectorSink s;
    WRRETA(txt, iret, rret, 1, 4, s, 6, ierr);
    ASSERT_EQ(ierr, 0);
    // Ten lines come before the values: three of description, two for the time step, three of
    // block heading and two for the element's count and indices.
    ASSERT_EQ(s.lines.size(), 10 + c.ends.size()) << c.n;
    for (std::size_t k = 0; k < c.ends.size(); ++k) {
      const std::string& l = s.lines[10 + k];
      EXPECT_EQ(l.empty() ? "" : l.substr(l.size() - 1), c.ends[k]) << c.n;
      if (!l.empty()) {
        EXPECT_EQ(static_cast<int>(numbers(l).size()), k == 0 ? std::min(c.n, 5) : c.n - 5);
      }
    }
  }
  // Added-mass block by body type.
  const float cog[3] = {}, rmass[7] = {};
  // One entry: row 1, column 1, value at position 1. Type 3 takes no entries even though IAMLST is
  // 1, so no block is expected for it.
  const std::int32_t ind[] = {1, 1, 1};
  const float val[] = {4.0f};
  for (const auto& [type, title] : {std::pair{2, " ADDED MASS ZERO"}, std::pair{3, ""}}) {
    VectorSink s;
    WRMASS(txt, type, cog, rmass, {}, 0, 0, 0, {}, {}, 1, 1, 1, ind, val, 0, 4, s, 6, ierr);
    bool any = false;
    for (const std::string& l : s.lines) any = any || l.find("ADDED MASS") != std::string::npos;
    EXPECT_EQ(any, type == 2);
    if (type == 2) {
      EXPECT_EQ(trimmed(s.lines)[11], title);
    }
  }
}

TEST_F(Writers, AddedMassEntriesTakeTheFrequencyOfTheBodyType) {
  // Array 74 as the importers fill it: three frequencies per entry, the entry's position at its
  // first; word 87 (the offset of type 1) = 3 selects the third.
  const std::int32_t ind[] = {1, 1, 1, 3, 5, 4};
  const float val[] = {10, 11, 12, 30, 31, 32};
  const float cog[3] = {}, rmass[7] = {};
  // Type 1 reads positions 3 + 1 - 1 = 3 and 3 + 4 - 1 = 6; type 2 reads 1 and 4.
  for (const auto& [type, a11, a35] : {std::tuple{1, 12.0, 32.0}, std::tuple{2, 10.0, 30.0}}) {
    VectorSink s;
    WRMASS(store.slot(180), type, cog, rmass, {}, 0, 0, 0, {}, {}, 1, 3, 2, ind, val, 0, 4, s, 6,
           ierr);
    ASSERT_EQ(s.lines.size(), 10u + 3 + 1 + 6);
    const std::vector<double> r1 = numbers(s.lines[14]), r3 = numbers(s.lines[16]);
    ASSERT_EQ(r1.size(), 6u);
    ASSERT_EQ(r3.size(), 6u);
    EXPECT_EQ(r1[0], a11) << type;
    EXPECT_EQ(r3[4], a35) << type;
    EXPECT_EQ(r1[1] + r1[2] + r3[0] + r3[2], 0.0);
  }
}

TEST_F(Writers, OverflowingFixedFieldsFallBackOrRefuse) {
  // One period; coefficient k at 1 + k.
  std::vector<float> wadd = {10.0f, 123456.789f, -123456.789f, 1.5f, 0, 0, 98765432.0f};
  WRWADD(store.slot(2220), wadd, 1, 1, 0, 4, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const std::string& line = out.lines.back();
  // 1X,F6.2,1X,5(1X,F9.3),1X,F12.3
  EXPECT_EQ(line.substr(1, 6), " 10.00");
  // 123456.789 needs ten characters, one more than F9.3 has; the minus sign costs the next value
  // one more digit.
  EXPECT_EQ(line.substr(9, 9), "1.235E+05");
  EXPECT_EQ(line.substr(19, 9), "-1.23E+05");
  EXPECT_EQ(line.substr(29, 9), "    1.500");
  // This value fills all twelve characters. It is a multiple of 8, so a float of this size holds
  // it exactly.
  EXPECT_EQ(line.substr(59, 12), "98765432.000");
  const std::vector<double> back = numbers(line);
  ASSERT_EQ(back.size(), 7u);
  const double expected[] = {10, 123456.789, -123456.789, 1.5, 0, 0, 98765432.0};
  for (int k = 0; k < 7; ++k) {
    // The negative value keeps three digits: 123000 against 123456.789 is off by about 0.0037 of
    // its size, hence the wider tolerance. The added 1e-3 leaves room where the expected value is
    // 0.
    const double tol = (k == 2 ? 5e-3 : 5e-4) * std::fabs(expected[k]) + 1e-3;
    EXPECT_NEAR(back[k], expected[k], tol) << k;
  }
  // A period of 1000 s cannot be written in F6.2, not even as 1.0E+03.
  VectorSink refused;
  int status = 0;
  wadd[0] = 1000.0f;
  WRWADD(store.slot(2220), wadd, 1, 1, 0, 4, refused, 6, status);
  EXPECT_EQ(status, -1);
  // The heading lines were already collected when the period failed, so this also shows that they
  // are held back.
  EXPECT_TRUE(refused.lines.empty());
  EXPECT_TRUE(shown("period")) << output();
  EXPECT_TRUE(shown("WRWADD")) << output();
}

TEST_F(Writers, GeometryCurvesAndTimeDependentMass) {
  // Two curves: points 1-2 and points 3-4.
  const std::int32_t pair[] = {1, 3}, first[] = {1, 3, 5};
  const float xyz[] = {1, 2, 3, 4, 5, 6, -7, 8.5f, 0, 2.5f, 0, -1};
  WRGEOM(pair, first, xyz, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<std::string> t = trimmed(out.lines);
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0], "CURVE DATA");
  EXPECT_EQ(t[1], "  1.00000      2.00000      3.00000");
  EXPECT_EQ(numbers(t[2]), (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(t[3], "CURVE DATA");
  EXPECT_EQ(numbers(t[4]), (std::vector<double>{-7, 8.5, 0}));
  EXPECT_EQ(numbers(t[5]), (std::vector<double>{2.5, 0, -1}));
  {
    // A curve of one point, which the geometry reader refuses, is not written.
    const std::int32_t single[] = {1, 3, 4};
    VectorSink g;
    int status = 0;
    // Curve 2 has point 3 only. Curve 1 is accepted and collected first, so the empty sink shows
    // that a late failure discards the whole group.
    WRGEOM(pair, single, xyz, g, 6, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(g.lines.empty());
    EXPECT_TRUE(shown("curve points")) << output();
  }

  // A point mass at (1, 2, 3) whose mass goes 500, 600, 500 at 0, 10, 30 s: mass 500 at time 0,
  // bounds 600 and 500, rates 100 / 10 = 10, -100 / 20 = -5, and 0 after the last point.
  const std::int32_t itdm[] = {3, 1};
  const float rtdm[] = {1, 2, 3, 0, 10, 30, 500, 600, 500};
  const float cog[3] = {}, rmass[7] = {};
  VectorSink m;
  WRMASS(store.slot(180), 3, cog, rmass, {}, 0, 1, 1, itdm, rtdm, 0, 0, 0, {}, {}, 0, 4, m, 6,
         ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<std::string> l = trimmed(m.lines);
  const std::vector<std::string> tdm = {
      " TIME DEPENDENT MASS",
      kRuler,
      "'ctdmty  nttdm",
      " POIN      3",
      "'  xtdm        ytdm        ztdm         rmas0         rmamax        rmamin",
      "  1.0000      2.0000      3.0000      500.0000      600.0000      500.0000",
      "'     Time         Rate",
      "    0.000000      10.00000",
      "    10.00000     -5.000000",
      "    30.00000      0.000000"};
  ASSERT_EQ(l.size(), 11u + tdm.size());
  EXPECT_EQ(l[10], kRuler);
  EXPECT_EQ(std::vector<std::string>(l.begin() + 11, l.end()), tdm);

  // Refused before any line: points past the array, no points, a history that does not start at
  // 0 or whose times do not increase.
  struct Refused {
    std::int32_t nt;
    std::vector<float> values;
  };
  // The first case claims four points, which need 3 + 2 * 4 = 11 values, and has nine. The last
  // repeats time 10, which would make an interval of zero.
  for (const Refused& c :
       {Refused{4, {1, 2, 3, 0, 10, 30, 500, 600, 500}}, Refused{0, {1, 2, 3}},
        Refused{2, {1, 2, 3, 1, 10, 500, 600}}, Refused{3, {1, 2, 3, 0, 10, 10, 500, 600, 500}}}) {
    clear_output();
    const std::int32_t rec[] = {c.nt, 1};
    VectorSink r;
    int status = 0;
    WRMASS(store.slot(180), 3, cog, rmass, {}, 0, 1, 1, rec, c.values, 0, 0, 0, {}, {}, 0, 4, r, 6,
           status);
    EXPECT_EQ(status, -1) << c.nt;
    EXPECT_TRUE(r.lines.empty()) << c.nt;
    EXPECT_TRUE(shown("time-dependent mass")) << output();
  }
}

TEST_F(Writers, CountsThatDoNotFitTheirArraysRefuseTheGroup) {
  struct Case {
    const char* name;
    std::function<void(LineSink&, int&)> call;
  };
  const auto txt = store.slot(180);
  const std::vector<float> small(10, 1.0f);
  const std::int32_t iret[] = {1, 1, 20, 1};
  // The first four calls need more than the ten values in small: 2 + 7 * 5 = 37 for wind, 7 * 2 =
  // 14 for drift damping, 20 for the retardation element and 42 for stiffness. The damping call
  // has its 36 values and fails on the empty description instead.
  const Case cases[] = {
      {"WRCOEF", [&](LineSink& s, int& e) { WRCOEF(1, txt, small, 5, 0, 4, s, 6, e); }},
      {"WRWADD", [&](LineSink& s, int& e) { WRWADD(txt, small, 2, 1, 0, 4, s, 6, e); }},
      {"WRRETA", [&](LineSink& s, int& e) { WRRETA(txt, iret, small, 1, 4, s, 6, e); }},
      {"WRSTIF", [&](LineSink& s, int& e) { WRSTIF(txt, small, 1, 4, s, 6, e); }},
      {"WRDMPL", [&](LineSink& s, int& e) { WRDMPL({}, std::vector<float>(36), 4, s, 6, e); }},
  };
  for (const Case& c : cases) {
    clear_output();
    VectorSink s;
    int status = 0;
    c.call(s, status);
    EXPECT_EQ(status, -1) << c.name;
    EXPECT_TRUE(s.lines.empty()) << c.name;
    EXPECT_TRUE(shown(c.name)) << c.name;
  }
}

}  // namespace
}  // namespace orva::body_group_writers_test
