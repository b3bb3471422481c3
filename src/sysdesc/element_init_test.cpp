#include "sysdesc/element_init.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/catenary_test_line.h"
#include "lines/catenary_test_records.h"
#include "runadmin/defaults_file.h"

namespace orva::element_init_test {
namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
constexpr std::int32_t kPrint = 10;  // the print file, apart from the screen (unit 6)

class ElementInitTest : public test_support::FolderConsoleTest {
 protected:
  std::string print_file() {
    units().flush(kPrint);
    return read_file("fort.10");
  }
};

// A force-elongation element of two points: fairlead (10, 0, 0), elongation 40 at force 0 and
// 60 at force 100, pretension 50.
struct Element {
  std::array<std::int32_t, 20> k{};
  std::array<float, 40> r{};
  Element(std::int32_t kind, std::int32_t mode) {
    k[0] = kind;
    k[3] = 2;  // NP
    k[4] = 1;  // NV
    k[5] = mode;
    r[3] = 50;  // pretension
    r[8] = 10;  // fairlead x
    r[15] = 40;
    r[16] = 60;
    r[18] = 0;
    r[19] = 100;
    r[11] = 1;  // far end as read
    r[12] = 2;
    r[13] = 3;
  }
  std::array<float, 3> far_end() const { return {r[11], r[12], r[13]}; }
};

const std::array<float, 6> kBody = {0, 0, 0, 0, 0, 30 * kDeg};

void expect_near(const std::array<float, 3>& got, const std::array<float, 3>& want) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << i;
}

TEST_F(ElementInitTest, ForceElongationElementPlacedByMode) {
  std::int32_t ierr = 0;
  Element e1(1, 1);
  INIEL1(e1.k, e1.r, kBody, 6, ierr);
  expect_near(e1.far_end(), {51.962f, 30.0f, 0.0f});
  Element e2(1, 2);  // the direction in global axes
  INIEL1(e2.k, e2.r, kBody, 6, ierr);
  expect_near(e2.far_end(), {58.660f, 5.0f, 0.0f});
  for (const std::int32_t mode : {3, 4, 5}) {
    Element e(1, mode);
    INIEL1(e.k, e.r, kBody, 6, ierr);
    EXPECT_EQ(e.far_end(), (std::array<float, 3>{1, 2, 3}));
  }
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(output(), "");
  // A vertical angle splits the distance; Z goes down by its vertical part.
  Element e3(1, 2);
  e3.r[5] = 90 * kDeg;
  INIEL1(e3.k, e3.r, std::array<float, 6>{0, 0, 0, 0, 0, 0}, 6, ierr);
  expect_near(e3.far_end(), {10.0f, 0.0f, -50.0f});
  struct Case {
    std::int32_t mode, levels, label;
  };
  for (const Case& c : {Case{0, 1, 100}, Case{6, 1, 100}, Case{1, 2, 200}}) {
    Element e(1, c.mode);
    e.k[4] = c.levels;
    ierr = 0;
    INIEL1(e.k, e.r, kBody, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(e.far_end(), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(take_output(), "\n *** ERROR RETURN FROM ROUTINE - INIEL1\n *** AT OR NEAR LABEL " +
                                 std::string(c.label == 100 ? " 100" : " 200") +
                                 ", IERR =   -1   ***\n\n");
  }
}

// A catenary line with a one-level characteristic: distances 100, 200, 300 at tensions 10, 20,
// 30; pretension 25 gives 250.
Element catenary(std::int32_t kind, std::int32_t mode) {
  Element e(kind, mode);
  e.k[3] = 3;
  e.k[4] = 1;
  e.r = {};
  e.r[3] = 25;
  e.r[6] = 70;  // the given distance
  e.r[8] = 10;
  e.r[11] = 1;
  e.r[12] = 2;
  e.r[13] = -40;
  const std::array<float, 7> table = {100, 200, 300, 0, 10, 20, 30};
  for (std::size_t j = 0; j < table.size(); ++j) e.r[14 + j] = table[j];
  return e;
}

TEST_F(ElementInitTest, CatenaryLinesPlacedFromTensionOrGivenDistance) {
  const float c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
  std::int32_t ierr = 0;
  Element a = catenary(3, 1);
  INIEL3(a.k, a.r, kBody, 100.0f, 6, ierr);
  expect_near(a.far_end(), {10 * c + 250 * c, 10 * s + 250 * s, -100.0f});
  Element b = catenary(3, 2);  // the given distance, still turned with the body
  INIEL3(b.k, b.r, kBody, 100.0f, 6, ierr);
  expect_near(b.far_end(), {10 * c + 70 * c, 10 * s + 70 * s, -100.0f});
  Element m3 = catenary(3, 3);  // only the anchor depth
  INIEL3(m3.k, m3.r, kBody, 100.0f, 6, ierr);
  EXPECT_EQ(m3.far_end(), (std::array<float, 3>{1, 2, -100}));
  Element d = catenary(4, 1);  // the anchor depth as given
  INIEL4(d.k, d.r, kBody, 6, ierr);
  expect_near(d.far_end(), {10 * c + 250 * c, 10 * s + 250 * s, -40.0f});
  Element f = catenary(6, 3);
  INIEL4(f.k, f.r, kBody, 6, ierr);
  EXPECT_EQ(f.far_end(), (std::array<float, 3>{1, 2, -40}));
  EXPECT_EQ(ierr, 0);
  // A tension outside the table fails at 500 after HDINT's own report; mode 4 at 100.
  Element g = catenary(3, 1);
  g.r[3] = 35;
  INIEL3(g.k, g.r, kBody, 100.0f, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("HDINT"));
  EXPECT_TRUE(shown("FROM ROUTINE - INIEL3\n *** AT OR NEAR LABEL  500"));
  Element h = catenary(5, 4);
  ierr = 0;
  INIEL4(h.k, h.r, kBody, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FROM ROUTINE - INIEL4\n *** AT OR NEAR LABEL  100"));
}

// Bodies and elements in the data base's layout: NFIXBD 200, MAXELM 4, KELM records of 20
// words and RELM records of 40.
struct System {
  static constexpr std::int32_t kNik = 220, kNfix = 200, kMaxelm = 4;
  std::vector<std::int32_t> ikbdy;
  std::vector<float> posini;
  std::vector<std::int32_t> kelm;
  std::vector<float> relm;
  std::vector<std::int32_t> isys = std::vector<std::int32_t>(250, 0);
  std::array<float, 6> rsys = {9.81f, 1025, 1.2f, 100, 0, 0};
  std::vector<float> lchar = std::vector<float>(10, 0.0f);
  std::vector<std::int32_t> iwork = std::vector<std::int32_t>(10, 0);
  std::vector<float> rwork = std::vector<float>(10, 0.0f);
  explicit System(std::int32_t nbdy) : ikbdy(kNik * nbdy, 0), posini(6 * nbdy, 0.0f) {
    isys[45] = 20;
    isys[46] = 40;
  }
  void add(std::int32_t body, const Element& e) {
    const std::size_t b = static_cast<std::size_t>(body - 1) * kNik;
    const std::int32_t n = ++ikbdy[b + 70];
    ikbdy[b + kNfix + n - 1] = static_cast<std::int32_t>(kelm.size()) + 1;
    ikbdy[b + kNfix + kMaxelm + n - 1] = static_cast<std::int32_t>(relm.size()) + 1;
    kelm.insert(kelm.end(), e.k.begin(), e.k.end());
    relm.insert(relm.end(), e.r.begin(), e.r.end());
  }
  std::array<float, 3> far_end(std::int32_t element) const {
    const std::size_t p = static_cast<std::size_t>(element - 1) * 40 + 11;
    return {relm[p], relm[p + 1], relm[p + 2]};
  }
  void run(std::int32_t nbdy, std::int32_t& ierr) {
    INIELM(nbdy, kNik, kNfix, kMaxelm, lchar, ikbdy, posini, kelm, relm, isys, rsys, iwork, rwork,
           6, 0, kPrint, ierr);
  }
};

// The element records of these tests hold no segments: a cable line among them is refused by
// its characteristic.
TEST_F(ElementInitTest, CableLineWithoutSegmentsRefused) {
  System sys(2);
  sys.add(1, Element(2, 1));  // fender and bumper: nothing
  sys.add(1, Element(7, 1));
  sys.add(2, catenary(6, 1));
  std::int32_t ierr = 0;
  sys.run(2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(sys.far_end(1), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(sys.far_end(2), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(output(), "\n     Calculating line characteristics of line   1 of body  2\n");
  EXPECT_EQ(print_file(),
            "\n       *** ERROR INPUT PARAMETERS ***\n"
            "       Number of segments   =     0\n"
            "\n *** ERROR RETURN FROM ROUTINE - CHARL2\n"
            " *** AT OR NEAR LABEL  100, IERR =   -1   ***\n\n"
            "\n *** ERROR RETURN FROM ROUTINE - CONADM\n"
            " *** AT OR NEAR LABEL  200, IERR =   -1   ***\n\n"
            "\n     *** ERROR***\n     Not possible to calculate line characteristics\n"
            "     for positioning element number  1\n\n"
            "\n     *** ERROR in initialization of positioning\n\nelement no. :  1\n"
            "\n *** ERROR RETURN FROM ROUTINE - INIELM\n"
            " *** AT OR NEAR LABEL 4000, IERR =   -1   ***\n\n");
}

// Two computed lines of one body (the 700 m line, 100 m deep, profiles saved), a catenary line
// and a finite-element cable line, get complete tables, then their anchors: one from its
// pretension, one at its given distance.
TEST_F(ElementInitTest, CatenaryLinesGetTheirCharacteristicsThenTheirAnchors) {
  run_flags().DEFAULTS_BATCH = true;
  constexpr std::int32_t kNik = 220, kNfix = 200, kMaxelm = 4, kNikelm = 40, kNirelm = 140;
  test_support::CatTestSpec spec;
  spec.save = 1;
  std::vector<std::int32_t> ikbdy(kNik, 0), kelm, isys(250, 0), iwork(8, 0);
  std::vector<float> relm, posini(6, 0.0f), rwork(40, 0.0f);
  const std::array<float, 6> rsys = {9.81f, 1.025f, 0.0f, 100.0f, 0.0f, 0.0f};
  std::int32_t profile_words = 0;
  for (std::int32_t i = 1; i <= 2; ++i) {
    test_support::CatTestRecords line(spec);
    profile_words = static_cast<std::int32_t>(line.rec.profile_store_words());
    line.k.resize(kNikelm, 0);
    line.r.resize(kNirelm, 0.0f);
    const View1<std::int32_t> k(line.k);
    const View1<float> r(line.r);
    k(1) = i == 1 ? 4 : 6;
    k(6) = i;                                                   // 1 pretension, 2 distance
    k(line.rec.profile_start()) = 1 + (i - 1) * profile_words;  // its place in the store
    r(4) = 500.0f;
    r(7) = 680.0f;
    ikbdy[70] = i;
    ikbdy[kNfix + i - 1] = static_cast<std::int32_t>(kelm.size()) + 1;
    ikbdy[kNfix + kMaxelm + i - 1] = static_cast<std::int32_t>(relm.size()) + 1;
    kelm.insert(kelm.end(), line.k.begin(), line.k.end());
    relm.insert(relm.end(), line.r.begin(), line.r.end());
  }
  isys[45] = kNikelm;
  isys[46] = kNirelm;
  std::vector<float> store(2 * static_cast<std::size_t>(profile_words), 0.0f);
  std::int32_t ierr = 9;
  INIELM(1, kNik, kNfix, kMaxelm, store, ikbdy, posini, kelm, relm, isys, rsys, iwork, rwork, 6,
         0, kPrint, ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  EXPECT_EQ(output(),
            "          Computing point     1 to    20 of    20 in line characteristics ...\n");
  // Both tables from THMIN to TMAX, ascending; both lines saved their profiles.
  test_support::CatTestRecords layout(spec);
  for (std::int32_t i = 0; i < 2; ++i) {
    const View1<const float> r(relm.data() + i * kNirelm, kNirelm);
    for (std::int32_t ih = 2; ih <= 20; ++ih) {
      EXPECT_GT(r(layout.rec.dist_h(ih)), r(layout.rec.dist_h(ih - 1)));
      EXPECT_GT(r(layout.rec.ordinate(CatOrdinate::TENSION, 1, ih)),
                r(layout.rec.ordinate(CatOrdinate::TENSION, 1, ih - 1)));
    }
    EXPECT_NEAR(r(layout.rec.ordinate(CatOrdinate::TENSION, 1, 20)), 2000.0f, i == 0 ? 0.0f : 2.0f);
    const float fairlead_x =
        store[static_cast<std::size_t>(i * profile_words + layout.rec.profile(1, 20) - 1 + 20)];
    EXPECT_EQ(fairlead_x, r(layout.rec.dist_h(20)));
  }
  // Line 1 where its tension is 500, line 2 at 680 m; the anchors stay 100 m down.
  const double at_500 = test_support::bisect(
      [](double x) {
        return test_support::elastic_catenary(700.0, 0.87, 1.5708e6, 100.0, x).fairlead - 500.0;
      },
      660.0, 690.0);
  EXPECT_NEAR(relm[11], at_500, 0.5);
  EXPECT_NEAR(relm[12], 0.0f, 1e-4f);
  EXPECT_EQ(relm[13], -100.0f);
  EXPECT_NEAR(relm[kNirelm + 11], 680.0f, 1e-3f);
  EXPECT_EQ(relm[kNirelm + 13], -100.0f);
}

// Computed lines of one body (the 700 m line of the test above, type 4, profiles saved), each
// with its own direction and profile place, all found from a pretension of 500: the records and
// profile arrays after INIELM, and how many characteristics it computed.
struct LineRun {
  static constexpr std::int32_t kNik = 220, kNfix = 200, kMaxelm = 6, kNikelm = 40,
                                kNirelm = 140;
  std::vector<std::int32_t> kelm;
  std::vector<float> relm, store;
  std::int64_t computed = 0;
  std::int32_t ierr = 9;
  std::int32_t profile_words = 0;

  // Line n (from 0) takes direction 1.5 (first + n).
  LineRun(const std::vector<test_support::CatTestSpec>& specs, const std::array<float, 6>& body,
          std::int32_t first = 0) {
    std::vector<std::int32_t> ikbdy(kNik, 0), isys(250, 0), iwork(8, 0);
    std::vector<float> posini(body.begin(), body.end()), rwork(60, 0.0f);
    const std::array<float, 6> rsys = {9.81f, 1.025f, 0.0f, 100.0f, 0.0f, 0.0f};
    for (std::size_t n = 0; n < specs.size(); ++n) {
      const auto i = static_cast<std::int32_t>(n) + 1;
      test_support::CatTestRecords line(specs[n]);
      profile_words = static_cast<std::int32_t>(line.rec.profile_store_words());
      line.k.resize(kNikelm, 0);
      line.r.resize(kNirelm, 0.0f);
      const View1<std::int32_t> k(line.k);
      const View1<float> r(line.r);
      k(6) = 1;
      k(line.rec.profile_start()) = 1 + (i - 1) * profile_words;
      r(4) = 500.0f;
      r(5) = static_cast<float>(first + i - 1) * 1.5f;  // directions apart
      ikbdy[70] = i;
      ikbdy[kNfix + n] = static_cast<std::int32_t>(kelm.size()) + 1;
      ikbdy[kNfix + kMaxelm + n] = static_cast<std::int32_t>(relm.size()) + 1;
      kelm.insert(kelm.end(), line.k.begin(), line.k.end());
      relm.insert(relm.end(), line.r.begin(), line.r.end());
    }
    isys[45] = kNikelm;
    isys[46] = kNirelm;
    store.assign(specs.size() * static_cast<std::size_t>(profile_words), 0.0f);
    units().write_line(kPrint, "print file");  // a print file of its own: sharing needs one
    element_init_state() = {};
    INIELM(1, kNik, kNfix, kMaxelm, store, ikbdy, posini, kelm, relm, isys, rsys, iwork, rwork, 6,
           0, kPrint, ierr);
    computed = element_init_state().characteristics_computed;
  }

  std::span<const float> record(std::size_t n) const {
    return std::span<const float>(relm).subspan(n * kNirelm, kNirelm);
  }
  std::span<const float> profiles(std::size_t n) const {
    return std::span<const float>(store).subspan(n * profile_words, profile_words);
  }
};

test_support::CatTestSpec line_at(float x, float y, float z) {
  test_support::CatTestSpec spec;
  spec.save = 1;
  spec.fairlead = {x, y, z};
  return spec;
}

std::vector<std::uint32_t> bits(std::span<const float> v) {
  std::vector<std::uint32_t> b;
  for (const float f : v) b.push_back(std::bit_cast<std::uint32_t>(f));
  return b;
}

// Lines that agree in everything the characteristic reads share one computation; a line that
// differs in one input (its fairlead's global height, through its own z or the body's roll,
// or the table's maximum tension) gets its own. Every line ends with the records and profiles
// that computing it alone gives, bit for bit, and its own anchor.
TEST_F(ElementInitTest, LinesOfTheSameInputsShareOneCharacteristic) {
  run_flags().DEFAULTS_BATCH = true;
  const std::array<float, 6> level = {0, 0, 0, 0, 0, 0.3f};
  const std::array<float, 6> rolled = {0, 0, 0, 2 * kDeg, 0, 0.3f};
  test_support::CatTestSpec low_tmax = line_at(30, 10, -5);
  low_tmax.tmax = 1800.0f;
  struct Case {
    const char* what;
    std::vector<test_support::CatTestSpec> lines;
    std::array<float, 6> body;
    std::int64_t computed;
  };
  const std::vector<Case> cases = {
      {"four corners, one height",
       {line_at(30, 10, -5), line_at(-30, 10, -5), line_at(-30, -10, -5), line_at(30, -10, -5)},
       level, 1},
      {"one fairlead lower", {line_at(30, 10, -5), line_at(-30, 10, -6), line_at(-30, -10, -5)},
       level, 2},
      {"the body rolled: port and starboard heights differ",
       {line_at(30, 10, -5), line_at(-30, 10, -5), line_at(30, -10, -5)}, rolled, 2},
      {"another maximum tension", {line_at(30, 10, -5), low_tmax, line_at(-30, 10, -5)}, level, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LineRun together(c.lines, c.body);
    ASSERT_EQ(together.ierr, 0) << print_file();
    EXPECT_EQ(together.computed, c.computed);
    for (std::size_t n = 0; n < c.lines.size(); ++n) {
      SCOPED_TRACE(n);
      // The line alone, in the direction it had.
      const LineRun by_itself({c.lines[n]}, c.body, static_cast<std::int32_t>(n));
      ASSERT_EQ(by_itself.ierr, 0);
      EXPECT_EQ(by_itself.computed, 1);
      EXPECT_EQ(bits(together.record(n)), bits(by_itself.record(0)));
      EXPECT_EQ(bits(together.profiles(n)), bits(by_itself.profiles(0)));
    }
    // The top of the table is the maximum tension, and the anchors lie apart.
    const View1<const float> first(together.record(0));
    test_support::CatTestRecords layout(c.lines[0]);
    EXPECT_EQ(first(layout.rec.ordinate(CatOrdinate::TENSION, 1, 20)), c.lines[0].tmax);
    EXPECT_NE(first(12), View1<const float>(together.record(1))(12));
  }
}

TEST_F(ElementInitTest, LinesPlacedAfterTheirCharacteristicAndFailuresStopTheRest) {
  run_flags().DEFAULTS_BATCH = true;
  System sys(1);
  sys.posini[5] = 30 * kDeg;
  sys.add(1, catenary(3, 1));
  sys.add(1, Element(1, 0));  // fails: mode 0
  sys.add(1, Element(1, 1));
  std::int32_t ierr = 0;
  sys.run(1, ierr);
  EXPECT_EQ(ierr, -1);
  const float c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
  expect_near(sys.far_end(1), {260 * c, 260 * s, -100.0f});
  EXPECT_EQ(sys.far_end(3), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(output(), "");  // no progress line in batch
  // The label is the one the last catenary or cable line left: none here.
  EXPECT_EQ(print_file(),
            "\n *** ERROR RETURN FROM ROUTINE - INIEL1\n *** AT OR NEAR LABEL  100, IERR =   -1"
            "   ***\n\n"
            "\n     *** ERROR in initialization of positioning\n\nelement no. :  2\n"
            "\n *** ERROR RETURN FROM ROUTINE - INIELM\n"
            " *** AT OR NEAR LABEL    0, IERR =   -1   ***\n\n");
}

}  // namespace
}  // namespace orva::element_init_test
