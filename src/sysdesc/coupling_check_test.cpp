/*
 * Runs CHCKCP on small system data bases built in memory and checks the numbers it writes, the
 * messages it prints and the label it stops at. A test calls bodies() first, then adds points and
 * couplings, ties ends to points or names a turbine, and ends with run(), which sizes the branch
 * array and makes the call. Identifiers go into the global identifier map, and the number the map
 * returns is also the record number in the vectors, so the order of the adds decides every
 * expected value. CHCKCP works on the fixture's own vectors, so results are read back through the
 * same accessors that set up the input. Loops over cases call fresh() to start each one with an
 * empty map and empty records.
 */
#include "sysdesc/coupling_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/test_support.h"
#include "base/views.h"
#include "lines/passive_tensioner.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva::coupling_check_test {
namespace {

namespace ns = ORVA_NAMESPACE;
namespace sy = sysdb::isys;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
constexpr std::int32_t kLpu = 6;
constexpr std::int32_t kNikbdy = 300;
constexpr std::int32_t kNirbdy = 70;
constexpr std::int32_t kNikcpl = 40;
constexpr std::int32_t kNikcpt = 20;
// Enough for the highest offset read below: with N = 4 the tensioner test reaches P + 6*4 + 23 + 6
// = P + 53.
constexpr std::int32_t kRealsPerCoupling = 60;
constexpr std::int32_t kRealsPerPoint = 20;
// The body's coupling list follows the fixed words and the element, force and thruster lists.
constexpr std::int32_t kFirstCouplingWord = 200 + 2 * (2 + 1 + 1) + 1;

// A system data base of bodies "B1".. "Bn", couplings and coupling points held in vectors, with
// the identifier map the readers leave behind.
class CouplingCheckTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    init();
  }
  // A new program: module state reset, the data base empty.
  void fresh() {
    // The map is module state, not a member, so clearing the vectors alone would leave old names
    // behind and the next body would not get number 1. The restart has to come before init(),
    // which fills the map again.
    restart();
    for (auto* v : {&isys_, &ikbdy_, &irbdy_, &kcpl_, &kcpt_, &kbra_, &kwturb_, &kvturb_})
      v->clear();
    posini_.clear();
    rcpt_.clear();
    rcpl_.clear();
    init();
  }
  void init() {
    std::int32_t ierr = 0;
    // The map must exist before its namespaces are added. Couplings, points and references each
    // have a namespace of their own, so "P1" can be a point and a reference to that point at once,
    // with different numbers.
    INIT_MAP(ns::kNamespaceCount, ierr);
    for (const std::int32_t n : {ns::kBodies, ns::kCouplings, ns::kControlReferences})
      INIT_NAMESPACE(n, 4, 2, 0, ierr);
    for (const std::int32_t n : {ns::kCouplingPoints, ns::kCouplingPointReferences})
      INIT_NAMESPACE(n, 4, 8, 0, ierr);
    ASSERT_EQ(ierr, 0);
    isys_.assign(250, 0);
    // These four sizes place the coupling list inside a body record and must agree with
    // kFirstCouplingWord: 200 + 2 * (2 + 1 + 1) + 1 = word 209. If one changes alone, attached()
    // reads the wrong words.
    sys(sy::NFIXBD) = 200;
    sys(sy::MAXELM) = 2;
    sys(sy::MAXSPF) = 1;
    sys(sy::MAXTHR) = 1;
    sys(sy::NIKCPL) = kNikcpl;
    sys(sy::NIKCPT) = kNikcpt;
  }

  // The reference points into isys_, so it is good until init() assigns that vector again.
  std::int32_t& sys(layout::word_t<sy::kLayout> w) {
    return layout::record_view(sy::kLayout, View1(isys_))(w);
  }
  // Returns the number the map gives the name. A name may be added twice to the reference
  // namespace: the simple wire in the first test refers to P1 as its end and as its guide point,
  // and both adds must succeed.
  static std::int32_t add(std::string_view name, std::int32_t ins) {
    std::int32_t id = 0, ierr = 0;
    ADD_ID(name, id, ins, ierr);
    EXPECT_EQ(ierr, 0);
    return id;
  }
  // Zeroes all body records, so it comes before turbine(), which writes a word into one of them.
  void bodies(std::int32_t n) {
    for (std::int32_t b = 1; b <= n; ++b) add("B" + std::to_string(b), ns::kBodies);
    sys(sy::NBDY) = n;
    ikbdy_.assign(static_cast<std::size_t>(n * kNikbdy), 0);
    irbdy_.assign(static_cast<std::size_t>(n * kNirbdy), 0);
    posini_.assign(static_cast<std::size_t>(6 * n), 0.0f);
    const View1 pos(posini_);
    // Multiples of 0.5 are exact in float and double, so copies can be compared with ==. Body 1
    // holds 0.5 to 3.0 and body 2 holds 3.5 to 6.0.
    for (std::int32_t k = 1; k <= 6 * n; ++k) pos(k) = 0.5f * static_cast<float>(k);
  }
  sysdb::kbdy::Record<std::int32_t> kbdy(std::int32_t b) {
    return sysdb::record(sysdb::kbdy::kLayout, View1(ikbdy_), b, kNikbdy);
  }
  sysdb::irbdy::Record<std::int32_t> irbdy(std::int32_t b) {
    return sysdb::record(sysdb::irbdy::kLayout, View1(irbdy_), b, kNirbdy);
  }
  // The record is a view into kcpl_. Adding another coupling resizes that vector and may move it,
  // so take the view again after each coupling().
  layout::RecordOf<kc::kLayout, std::int32_t> kcpl(std::int32_t c) {
    return sysdb::record(kc::kLayout, View1(kcpl_), c, kNikcpl);
  }
  layout::RecordOf<kp::kLayout, std::int32_t> kcpt(std::int32_t p) {
    return sysdb::record(kp::kLayout, View1(kcpt_), p, kNikcpt);
  }
  // Real at offset `offset` from the start P of coupling c's reals.
  double& rcpl(std::int32_t c, std::int32_t offset) {
    // Offset 0 is the real at P itself. P comes from the record, so coupling() must have run for
    // c: coupling 2 has P = 61, and offset 20 is then real 81.
    return View1(rcpl_)(kcpl(c)(kc::kRealStart) + offset);
  }
  float& rcpt(std::int32_t p, std::int32_t offset) {
    return View1(rcpt_)(kcpt(p)(kp::kRealStart) + offset);
  }

  // A coupling of `kind` between the bodies named; words 9-10 and 13-14 hold leftovers of the
  // reading that the check clears.
  std::int32_t coupling(std::string_view name, std::int32_t kind, std::string_view end1,
                        std::string_view end2) {
    // The number from the map is used as the record index and as the new NCPL, so couplings must
    // be added one after another in a fresh map. The resize keeps the earlier records and zeroes
    // the new one.
    const std::int32_t c = add(name, ns::kCouplings);
    sys(sy::NCPL) = c;
    kcpl_.resize(static_cast<std::size_t>(c * kNikcpl), 0);
    rcpl_.resize(static_cast<std::size_t>(c * kRealsPerCoupling), 0.0);
    const auto r = kcpl(c);
    r(kc::kType) = kind;
    r(kc::kRealStart) = (c - 1) * kRealsPerCoupling + 1;
    // The name is padded to 8 characters and fills two words of four characters. An empty name
    // becomes blanks, which is how an end that will sit at a coupling point is left.
    pack_text(pad(end1, 8), r.span(kc::kEnd1Name, 2));
    pack_text(pad(end2, 8), r.span(kc::kEnd2Name, 2));
    for (const std::int32_t w : {9, 10, 13, 14}) r.words()(w) = 77;
    // These two kinds also carry a connection word per end. An end without a name starts as 0, not
    // connected, and end_at() switches it on later; a wire left with both at 0 has no body at
    // either end.
    if (kind == kc::kSimpleWire || kind == kc::kLiftLine) {
      r(kc::kConnection1) = end1.empty() ? 0 : kc::kConnectedToBody;
      r(kc::kConnection2) = end2.empty() ? 0 : kc::kConnectedToBody;
    }
    return c;
  }
  // A coupling point on body b at local (x, y, z).
  std::int32_t point(std::string_view name, std::int32_t b, float x = 1.0f, float y = 2.0f,
                     float z = 3.0f) {
    // As with couplings, the map number is the record index, so the first point added is point 1
    // with its reals from 1 and the second is point 2 with its reals from 21.
    const std::int32_t p = add(name, ns::kCouplingPoints);
    sys(sy::NCPT) = p;
    kcpt_.resize(static_cast<std::size_t>(p * kNikcpt), 0);
    rcpt_.resize(static_cast<std::size_t>(p * kRealsPerPoint), 0.0f);
    kcpt(p)(kp::kRealStart) = (p - 1) * kRealsPerPoint + 1;
    kcpt(p)(kp::kBody) = b;
    rcpt(p, 0) = x;
    rcpt(p, 1) = y;
    rcpt(p, 2) = z;
    return p;
  }
  // End `end` of coupling c at the point named, as the reader leaves it: minus a reference.
  void end_at(std::int32_t c, std::int32_t end, std::string_view point_name) {
    // The minus sign marks a reference still to be resolved; CHCKCP replaces it with the positive
    // point number. The two numbers can differ: a case that refers to P2 alone stores -1, its
    // first reference, and must end up with 2.
    kcpl(c).at(kc::kPoint1, end - 1) = -add(point_name, ns::kCouplingPointReferences);
    const std::int32_t kind = kcpl(c)(kc::kType);
    if (kind == kc::kSimpleWire || kind == kc::kLiftLine)
      kcpl(c).at(kc::kConnection1, end - 1) = kc::kConnectedToBody;
  }
  // The wind turbine (or vertical-axis turbine) on body b naming coupling `name`, its record at
  // position 1.
  void turbine(std::int32_t b, std::string_view name, bool vertical = false) {
    // The array is assigned anew for one record at position 1, so a second call for the same
    // turbine type would replace the first. The name's reference goes into word 1 + 6 = 7, or 1 +
    // 7 = 8 for a vertical axis.
    auto& data = vertical ? kvturb_ : kwturb_;
    const std::int32_t q = 1;
    data.assign(12, 0);
    kbdy(b)(vertical ? sysdb::kbdy::kVerticalTurbine : sysdb::kbdy::kWindTurbine) = q;
    const View1 words(data);
    words(q + (vertical ? 7 : 6)) = add(name, ns::kControlReferences);
  }
  // The resolved coupling number is expected in the word after the reference: 8, or 9 for a
  // vertical axis.
  std::int32_t turbine_coupling(bool vertical = false) {
    return View1(vertical ? kvturb_ : kwturb_)(vertical ? 9 : 8);
  }

  // Without an argument the room is NCPL / 2 branches, which suffices because a valid branch has
  // at least two wires. Each branch takes NCPL + 6 words, so three couplings give 1 * (3 + 6) = 9
  // words.
  std::int32_t run(std::int32_t room = -1) {
    sys(sy::kBranchRoom) = room >= 0 ? room : sys(sy::NCPL) / 2;
    const std::int32_t ncpl = sys(sy::NCPL);
    kbra_.assign(static_cast<std::size_t>(std::max(1, sys(sy::kBranchRoom)) * (ncpl + 6)), 0);
    // A test without a turbine still passes one zero word; data set by turbine() is left alone.
    if (kwturb_.empty()) kwturb_.assign(1, 0);
    if (kvturb_.empty()) kvturb_.assign(1, 0);
    // Starts at a value that is neither result, so a return of 0 shows that CHCKCP set it.
    std::int32_t ierr = 5;
    CHCKCP(isys_, kNikbdy, ikbdy_, kNirbdy, irbdy_, posini_, kNikcpl, kcpl_, rcpl_, kNikcpt, kcpt_,
           rcpt_, ncpl, kbra_, kwturb_, kvturb_, 0, {}, {}, kLpu, ierr);
    return ierr;
  }
  // A message line of the 70-character kind.
  static std::string line70(std::string_view text) { return " " + pad(text, 70); }
  // The label is printed four wide and the comma is part of the match, so 700 is looked for as "
  // 700," and cannot match the start of a longer number.
  bool stopped_at(std::int32_t label) {
    return shown(" *** ERROR RETURN FROM ROUTINE - CHCKCP") &&
           shown(" *** AT OR NEAR LABEL " + fmt_i(label, 4) + ",");
  }
  // The couplings recorded on body b.
  std::vector<std::int32_t> attached(std::int32_t b) {
    // Reads as many entries as the body's own count word says, in the order recorded, so a
    // coupling recorded twice or in another order shows up in the comparison.
    std::vector<std::int32_t> list;
    for (std::int32_t k = 0; k < kbdy(b)(sysdb::kbdy::kCouplingEnds); ++k)
      list.push_back(kbdy(b).words()(kFirstCouplingWord + k));
    return list;
  }

  std::vector<std::int32_t> isys_, ikbdy_, irbdy_, kcpl_, kcpt_, kbra_, kwturb_, kvturb_;
  std::vector<float> posini_, rcpt_;
  std::vector<double> rcpl_;
};

TEST_F(CouplingCheckTest, EveryKindResolvesItsEnds) {
  // Per kind: end words 15 and 16, the points at the ends (words 29, 30), the bodies recording
  // the coupling and, for the points, their words 11 and 16.
  struct Case {
    std::int32_t kind;
    bool point1, point2;
    std::int32_t body1, body2;
    std::int32_t point_end;  // KCPT 16 of the points: the end for wires, else left 0
  };
  // In the kind 7 row, for example, end 1 is named B1 and end 2 sits at P2 on body 2, so the
  // bodies must be 1 and 2, and P2 must record the coupling with end number 2.
  const Case cases[] = {{1, false, true, 1, 2, 0},  {2, true, false, 1, 2, 1},
                        {3, false, true, 1, 2, 0},  {4, true, true, 1, 2, 0},
                        {5, false, false, 1, 2, 0}, {6, false, false, 1, 2, 0},
                        {7, false, true, 1, 2, 2},  {8, true, false, 1, 2, 0},
                        {9, false, false, 1, 2, 0}, {10, false, false, 1, 2, 0}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.kind);
    fresh();
    bodies(2);
    point("P1", 1, 4.0f, 5.0f, 6.0f);
    point("P2", 2, 7.0f, 8.0f, 9.0f);
    // An end at a point gets no name, so its body can come from the point's record alone.
    const std::int32_t c = coupling("C1", t.kind, t.point1 ? "" : "B1", t.point2 ? "" : "B2");
    // End 1 of a multiple wire names a branch, so "B1" is here a branch that shares its name with
    // body 1. A branch needs two wires on two bodies: C1 ends at P2 on body 2 and C2 at body 1,
    // which is why body 1 later lists coupling 2 and body 2 lists coupling 1.
    if (t.kind == kc::kMultipleWire) coupling("C2", kc::kMultipleWire, "B1", "B1");
    if (t.point1) end_at(c, 1, "P1");
    if (t.point2) end_at(c, 2, "P2");
    // N = 2 also fixes where the fender's positions are expected below: 3 * 2 + 31 = 37 reals
    // after P.
    kcpl(c)(kc::kPoints) = 2;
    if (t.kind == kc::kSimpleWire) {
      // One guide point at the points' P1 (type 2, radius exactly 1.0E-8: not counted).
      kcpl(c)(kc::kGuidePoints) = 1;
      kcpt(1)(kp::kPointType) = kp::kGuide;
      rcpt(1, 3) = 1.0E-8f;
      // A guide reference is kept as a positive number among the coupling's reals, unlike the
      // negated reference of an end.
      rcpl(c, 20) = add("P1", ns::kCouplingPointReferences);
    }
    ASSERT_EQ(run(), 0) << output();
    const auto r = kcpl(c);
    if (t.kind == kc::kMultipleWire) {
      // For this kind the word holds the number of the branch, not of a body; the first branch is
      // 1.
      EXPECT_EQ(r(kc::kBody1), 1);  // the branch
      EXPECT_EQ(r(kc::kBody2), 2);
      EXPECT_EQ(r(kc::kEnd1Name), pack4("B1  "));  // a branch keeps its identifier
      // Word 9 keeps its leftover because the end 1 words of a multiple wire stay as read, while
      // words 11 to 14 of end 2 are cleared as for the other kinds.
      EXPECT_EQ(r.words()(9), 77);
      for (std::int32_t w = 11; w <= 14; ++w) EXPECT_EQ(r.words()(w), 0) << w;
      // The local coordinates of P2 are copied into the coupling's reals P + 2 to P + 4.
      EXPECT_EQ(rcpl(c, 2), 7.0);
      EXPECT_EQ(rcpl(c, 3), 8.0);
      EXPECT_EQ(rcpl(c, 4), 9.0);
      EXPECT_EQ(attached(1), (std::vector<std::int32_t>{2}));
      EXPECT_EQ(attached(2), (std::vector<std::int32_t>{1}));
    } else {
      EXPECT_EQ(r(kc::kBody1), t.body1);
      EXPECT_EQ(r(kc::kBody2), t.body2);
      for (std::int32_t w = 7; w <= 14; ++w) EXPECT_EQ(r.words()(w), 0) << w;
      EXPECT_EQ(attached(1), (std::vector<std::int32_t>{1}));
      EXPECT_EQ(attached(2), (std::vector<std::int32_t>{1}));
    }
    EXPECT_EQ(r(kc::kPoint1), t.point1 ? 1 : 0);
    EXPECT_EQ(r(kc::kPoint2), t.point2 ? 2 : 0);
    for (std::int32_t p = 1; p <= 2; ++p) {
      const bool used = p == 1 ? t.point1 : t.point2;
      EXPECT_EQ(kcpt(p)(kp::kCoupling), used ? c : 0) << p;
      EXPECT_EQ(kcpt(p)(kp::kCouplingEnd), used ? t.point_end : 0) << p;
    }
    EXPECT_EQ(irbdy(1)(sysdb::irbdy::kCouplingAttached), 1);
    EXPECT_EQ(irbdy(2)(sysdb::irbdy::kCouplingAttached), 1);
    if (t.kind == kc::kSimpleWire) {
      EXPECT_EQ(rcpl(c, 20), 1.0);
      EXPECT_EQ(r(kc::kGuidesCounted), 0);
    }
    if (t.kind == kc::kFender) {
      // P+3N+31 .. P+3N+42: both bodies' initial positions as doubles.
      for (std::int32_t k = 0; k < 12; ++k) EXPECT_EQ(rcpl(c, 37 + k), 0.5 * (k + 1)) << k;
    }
    // The whole namespace must be empty, whether or not this kind had an end at a point.
    EXPECT_EQ(GET_NID(ns::kCouplingPointReferences), 0);  // the references are gone
  }
}

// The guides are referenced as G2, then G1, so the resolved numbers 2 and 1 show that the order of
// the wire is kept, not that of the points. A guide counts when its radius is above 1.0E-8: G1
// with 2.0E-8 does, G2 at the limit does not, which gives 1.
TEST_F(CouplingCheckTest, UnconnectedWireRecordsNoBodyAndGuideHolesAreCounted) {
  bodies(2);
  const std::int32_t c = coupling("W1", kc::kSimpleWire, "", "");
  point("G1", 1);
  point("G2", 1);
  kcpt(1)(kp::kPointType) = kp::kGuide;
  kcpt(2)(kp::kPointType) = kp::kGuide;
  rcpt(1, 3) = 2.0E-8f;
  rcpt(2, 3) = 1.0E-8f;
  kcpl(c)(kc::kGuidePoints) = 2;
  rcpl(c, 20) = add("G2", ns::kCouplingPointReferences);
  rcpl(c, 22) = add("G1", ns::kCouplingPointReferences);
  ASSERT_EQ(run(), 0) << output();
  EXPECT_EQ(kcpl(c)(kc::kBody1), 0);
  EXPECT_EQ(kcpl(c)(kc::kBody2), 0);
  EXPECT_TRUE(attached(1).empty());
  EXPECT_TRUE(attached(2).empty());
  EXPECT_EQ(irbdy(1)(sysdb::irbdy::kCouplingAttached), 0);
  EXPECT_EQ(rcpl(c, 20), 2.0);
  EXPECT_EQ(rcpl(c, 22), 1.0);
  EXPECT_EQ(kcpl(c)(kc::kGuidesCounted), 1);
  EXPECT_EQ(output(), "");
}

TEST_F(CouplingCheckTest, SameBodyAtBothEnds) {
  struct Case {
    std::int32_t kind;
    std::string end2;
    std::int32_t label;
    std::string text;
  };
  const Case cases[] = {
      {kc::kFixedElongation, "B1", 501,
       "\n*** ERROR, Body identifier <B1      > is used for both bodies\n"
       "     in coupling <C1      >\n"},
      {kc::kUserCoupling, "B1", 4000, "*** ERROR, Body identifier <B1      > is used"},
      {kc::kFender, "B1", 501,
       "\n" + line70("*** ERROR, BODY IDENTIFIER <B1      > IS USED FOR BOTH BODIES") +
           "\n \n     IN COUPLING <C1      >\n"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.kind);
    fresh();
    bodies(2);
    coupling("C1", t.kind, "B1", t.end2);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(shown(t.text)) << output();
    EXPECT_TRUE(stopped_at(t.label)) << output();
  }
  // Equal identifiers with one end at a coupling point are no fault.
  fresh();
  bodies(2);
  point("P1", 2);
  // End 2 carries the name B1 as well as a point on body 2, so the equal names alone must not stop
  // the run.
  const std::int32_t c = coupling("C1", kc::kSimpleWire, "B1", "B1");
  end_at(c, 2, "P1");
  EXPECT_EQ(run(), 0) << output();
}

TEST_F(CouplingCheckTest, FirstFaultEndsTheCheck) {
  // A kind-1 end body missing among three bodies; the bad coupling after it goes unreported.
  bodies(3);
  coupling("C1", kc::kFixedElongation, "B2", "NOBODY");
  // This coupling would stop a run by itself. The comparison with the complete output below proves
  // that C1 ended the check before it was reached.
  coupling("C2", kc::kFender, "B1", "B1");
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(output(), "\n" + line70("*** ERROR, Nonexisting body <NOBODY  >") +
                          "\n \n"
                          "     defined in coupling <C1      >\n"
                          "\n"
                          " *** ERROR RETURN FROM ROUTINE - CHCKCP\n"
                          " *** AT OR NEAR LABEL 1103, IERR =   -1   ***\n"
                          "\n");
}

// Each case spoils one thing in otherwise valid data, and the wire of the guide case has no end
// connected, so its guide point is checked even then.
TEST_F(CouplingCheckTest, PointFaults) {
  struct Case {
    const char* what;
    std::int32_t kind;
    std::string text;
    std::int32_t label;
  };
  const Case cases[] = {
      {"point not found", kc::kFixedElongation,
       "\n" + line70("*** ERROR, Illegal coupling point <NOPOINT>") +
           "\n \n     defined in coupling <C1>\n",
       1200},
      {"tensioners at both ends", kc::kSimpleWire,
       " \n     *** ERROR, Coupling <C1> has TENSIONER in both ends\n", 2200},
      {"guide of another type", kc::kSimpleWire,
       "\n*** ERROR, Guide point <P1" + std::string(30, ' ') + ">\n      must be type GUIDE\n",
       2921},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    fresh();
    bodies(2);
    point("P1", 1);
    point("P2", 2);
    const std::int32_t c = coupling("C1", t.kind, "", "");
    const std::string what = t.what;
    if (what == "point not found") {
      end_at(c, 1, "NOPOINT");
    } else if (what == "tensioners at both ends") {
      kcpt(1)(kp::kTensioner) = 1;
      kcpt(2)(kp::kTensioner) = 1;
      end_at(c, 1, "P1");
      end_at(c, 2, "P2");
    } else {
      // P1 keeps point type 0 here, so it is found by name but refused as a guide.
      kcpl(c)(kc::kGuidePoints) = 1;
      rcpl(c, 20) = add("P1", ns::kCouplingPointReferences);
    }
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(shown(t.text)) << output();
    EXPECT_TRUE(stopped_at(t.label)) << output();
  }
}

TEST_F(CouplingCheckTest, BranchesChooseTheirReferenceWire) {
  bodies(3);
  coupling("M1", kc::kMultipleWire, "BR", "B3");
  coupling("M2", kc::kMultipleWire, "BR", "B2");
  coupling("M3", kc::kMultipleWire, "BR", "B2");
  // A stale count that must be replaced by the one branch found; without multiple wires the same 9
  // has to survive.
  sys(sy::NBRA) = 9;
  ASSERT_EQ(run(), 0) << output();
  EXPECT_EQ(kcpl(1)(kc::kReferenceWire), 0);
  // The mark falls on M2, the first wire that ends on a different body from M1. M3 ends on the
  // same body as M2 and stays at 0.
  EXPECT_EQ(kcpl(2)(kc::kReferenceWire), 1);
  EXPECT_EQ(kcpl(3)(kc::kReferenceWire), 0);
  EXPECT_EQ(sys(sy::NBRA), 1);
  const View1<std::int32_t> br(kbra_);
  // Word 5 of a branch record is its number of wires, and the wires themselves follow from word 7
  // in coupling order.
  EXPECT_EQ(br(5), 3);
  EXPECT_EQ(br(6), 1);
  EXPECT_EQ(br(7), 1);
  EXPECT_EQ(br(8), 2);
  EXPECT_EQ(br(9), 3);
  for (std::int32_t c = 1; c <= 3; ++c) EXPECT_EQ(kcpl(c)(kc::kBody1), 1);
}

TEST_F(CouplingCheckTest, BranchFaults) {
  // All wires on body 3.
  bodies(3);
  // Two wires satisfy the wire count, so the message about bodies is the one reached.
  coupling("M1", kc::kMultipleWire, "BR", "B3");
  coupling("M2", kc::kMultipleWire, "BR", "B3");
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown("\n" + line70("*** ERROR, Branch <BR      >") +
                    "\n \n     must be conn. to at least two bodies\n"))
      << output();
  // A branch of one wire.
  fresh();
  bodies(2);
  coupling("M1", kc::kMultipleWire, "BR", "B1");
  // The fender is no wire of the branch, but it raises NCPL to 2, so run() sets the branch room to
  // 2 / 2 = 1.
  coupling("F1", kc::kFender, "B1", "B2");
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown(" *** ERROR, BRANCH <BR      >")) << output();
  EXPECT_TRUE(shown("\n     MUST BE CONN. TO AT LEAST TWO WIRES\n")) << output();
  // Without multiple wires the branch count keeps its value.
  fresh();
  bodies(2);
  coupling("F1", kc::kFender, "B1", "B2");
  sys(sy::NBRA) = 9;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(sys(sy::NBRA), 9);
}

TEST_F(CouplingCheckTest, BranchBeyondTheRoomIsRefusedBeforeAnyWord) {
  bodies(2);
  coupling("M1", kc::kMultipleWire, "BR1", "B1");
  coupling("M2", kc::kMultipleWire, "BR1", "B2");
  // BR1 is complete and fills the single place. The array has 1 * (3 + 6) = 9 words, so a record
  // for BR2 would begin at word 10, past its end.
  const std::int32_t c = coupling("M3", kc::kMultipleWire, "BR2", "B1");
  EXPECT_EQ(run(1), -1);
  EXPECT_TRUE(shown(" *** ERROR, BRANCH <BR2     >")) << output();
  EXPECT_TRUE(shown("     THE BRANCH ARRAY HAS ROOM FOR    1 BRANCHES ONLY\n")) << output();
  EXPECT_TRUE(stopped_at(503)) << output();
  // The refused wire has been given no branch number, and word 5 still shows the two wires of BR1.
  EXPECT_EQ(kcpl(c)(kc::kBody1), 0);
  EXPECT_EQ(kbra_.size(), 9u);
  EXPECT_EQ(View1(kbra_)(5), 2);
}

TEST_F(CouplingCheckTest, HlaConnectability) {
  // A connectable point at end 2 of a wire whose end 2 has no connection control.
  bodies(2);
  point("P1", 2);
  kcpt(1)(kp::kHlaConnectable) = 1;
  std::int32_t c = coupling("W1", kc::kSimpleWire, "B1", "");
  end_at(c, 2, "P1");
  // Control is set at end 1 alone, while the connectable point is at end 2, so the message must
  // name end 2.
  kcpl(c)(kc::kHlaControl1) = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown("\n*** ERROR, Line <W1> <end 2> is NOT HLA connectable\n")) << output();
  // A lift line whose controlled end sits at a point that is not connectable.
  fresh();
  bodies(2);
  point("P1", 2);
  c = coupling("L1", kc::kLiftLine, "B1", "B2");
  end_at(c, 2, "P1");
  kcpl(c)(kc::kHlaControl2) = 1;
  // Controlled but at the body itself: nothing to check.
  kcpl(c)(kc::kHlaControl1) = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown("\n*** ERROR, Coupl. point <P1> is NOT HLA connectable\n")) << output();
}

// Both halves use the same tensioner layout and differ in the force table and the stiffness. The
// built flag tells them apart afterwards: 0 when PTCHA1 failed, 1 when the new tables were stored.
TEST_F(CouplingCheckTest, TensionerCharacteristic) {
  // A table PTCHA1 cannot interpolate (all forces 0) stops the check.
  bodies(2);
  point("T1", 2);
  kcpt(1)(kp::kTensioner) = 1;
  kcpt(1)(kp::kTensionerPlace) = 1;  // the tensioner reals at IP + 15
  rcpt(1, 15) = 100.0f;
  rcpt(1, 17) = 50.0f;
  rcpt(1, 18) = 2.0f;
  const std::int32_t c = coupling("C1", kc::kFixedElongation, "B1", "");
  end_at(c, 2, "T1");
  kcpl(c)(kc::kPoints) = 4;
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - PTCHA1\n")) << output();
  EXPECT_TRUE(stopped_at(7910)) << output();
  EXPECT_EQ(kcpl(c)(kc::kTensionerBuilt), 0);

  // A sound table: the characteristic with the tensioner lands in the coupling's tables.
  fresh();
  bodies(2);
  point("T1", 2);
  kcpt(1)(kp::kTensioner) = 1;
  kcpt(1)(kp::kTensionerPlace) = 1;
  rcpt(1, 15) = 100.0f;
  // The stiffness is below 1 and gets raised to 1. With pretension 100 and stroke 2 the tensioner
  // then works over a force range of 1 * 2 = 2 centred on 100, which is the band 99 to 101
  // expected below.
  rcpt(1, 17) = 0.5f;
  rcpt(1, 18) = 2.0f;
  coupling("C1", kc::kFixedElongation, "B1", "");
  end_at(1, 2, "T1");
  const std::int32_t n = 4;
  kcpl(1)(kc::kPoints) = n;
  // Three input tables of N = 4 reals start at P + 14, P + 18 and P + 22: elongations, forces and
  // a third left at zero. The results follow from P + 26 in tables of N + 3 = 7 values, so the
  // forces begin at P + 33 and the strokes at P + 47.
  const double table[3][4] = {{0.0, 1.0, 2.0, 3.0}, {0.0, 90.0, 110.0, 300.0}, {0, 0, 0, 0}};
  for (std::int32_t t = 0; t < 3; ++t) {
    for (std::int32_t i = 0; i < n; ++i) rcpl(1, 14 + t * n + i) = table[t][i];
  }
  ASSERT_EQ(run(), 0) << output();
  EXPECT_EQ(kcpl(1)(kc::kTensionerBuilt), 1);
  EXPECT_EQ(rcpt(1, 17), 1.0f);  // the stiffness raised to 1, written back
  // Band 99..101 (moved off no input force): forces 0, 90, 99, 101, 110, 300 and the last.
  const double force[] = {0.0, 90.0, 99.0, 101.0, 110.0, 300.0};
  for (std::int32_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(rcpl(1, 4 * n + 17 + i), force[i]);
  EXPECT_DOUBLE_EQ(rcpl(1, 3 * n + 14 + 4), 2.0 + 2.0);  // the point at 110, one stroke on
  EXPECT_DOUBLE_EQ(rcpl(1, 6 * n + 23 + 6), 2.0);        // the last point's stroke
}

// Neither point has its tensioner word set; having points at both ends is enough to stop a fixed
// elongation coupling at label 7910.
TEST_F(CouplingCheckTest, BothEndsOfAFixedElongationAtPoints) {
  bodies(2);
  point("P1", 1);
  point("P2", 2);
  const std::int32_t c = coupling("C1", kc::kFixedElongation, "", "");
  end_at(c, 1, "P1");
  end_at(c, 2, "P2");
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown("\n*** ERROR, Both ends of coupling line C1       has TENSIONER\n"))
      << output();
  EXPECT_TRUE(stopped_at(7910)) << output();
}

TEST_F(CouplingCheckTest, TurbineLinks) {
  struct Case {
    const char* what;
    double axis;
    std::int32_t turbine_body;
    bool vertical;
    std::string text;
  };
  const Case cases[] = {
      {"passes", 1.0, 1, false, ""},
      {"axis", 0.9, 1, false,
       "\n*** ERROR, Axis in coupling: M1      \n has to be (1. , 0., 0. )\n"},
      {"body", 1.0, 2, false,
       "\n*** ERROR, Body ( B2       )\n has to be body 1 in coupling: M1      \n"},
      {"vertical axis", 1.0, 1, true,
       "\n*** ERROR, Axis in coupling: M1      \n has to be (0. , 0., 1. )\n"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    fresh();
    bodies(2);
    const std::int32_t c = coupling("M1", kc::kMoment, "B1", "B2");
    // The axis is the first three reals of the coupling. (1, 0, 0) suits a wind turbine but fails
    // for a vertical-axis one, which needs (0, 0, 1), so the last case uses the axis that passes
    // in the first.
    rcpl(c, 0) = t.axis;
    rcpl(c, 2) = 0.0;
    turbine(t.turbine_body, "M1", t.vertical);
    const std::int32_t ierr = run();
    // The coupling number must be stored even in the cases that stop, since the name is resolved
    // before axis and body are checked.
    EXPECT_EQ(turbine_coupling(t.vertical), 1);
    if (t.text.empty()) {
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(output(), "");
    } else {
      EXPECT_EQ(ierr, -1);
      EXPECT_TRUE(shown(t.text)) << output();
      EXPECT_TRUE(stopped_at(t.vertical ? 800 : 700)) << output();
    }
  }
}

TEST_F(CouplingCheckTest, TurbineWithoutItsCoupling) {
  bodies(2);
  turbine(2, "MOM");
  // With no coupling at all the turbine links must still be checked, otherwise this missing
  // coupling would pass unnoticed.
  sys(sy::NCPL) = 0;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(output(),
            "\n"
            "*** ERROR, Coupling:     MOM     \n"
            " specified in WIND TURBINE ( body  2 B2    ) not found\n"
            "\n"
            " *** ERROR RETURN FROM ROUTINE - CHCKCP\n"
            " *** AT OR NEAR LABEL  700, IERR =   -1   ***\n"
            "\n");
  // A turbine naming a coupling of another kind.
  fresh();
  bodies(2);
  coupling("F1", kc::kFender, "B1", "B2");
  turbine(1, "F1", true);
  // Taken after turbine(), which assigns the vector; an earlier view could point to released
  // memory.
  const View1 vturb(kvturb_);
  vturb(9) = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown("\n*** ERROR, Coupling:     F1      \n has to be MOMENT COUPLING\n"))
      << output();
}

TEST_F(CouplingCheckTest, TestPrintFramesTheCheck) {
  bodies(1);
  const std::vector<std::string> names = {"CHCKCP"};
  const std::vector<std::int32_t> amounts = {1};
  std::int32_t ierr = 0;
  kbra_.assign(7, 0);
  kwturb_.assign(1, 0);
  kvturb_.assign(1, 0);
  // Called directly because run() passes no print names. One routine name with amount 1 switches
  // the test print on, and NCPL = 0 shows that both frame lines appear even with nothing to
  // resolve.
  CHCKCP(isys_, kNikbdy, ikbdy_, kNirbdy, irbdy_, posini_, kNikcpl, kcpl_, rcpl_, kNikcpt, kcpt_,
         rcpt_, 0, kbra_, kwturb_, kvturb_, 1, names, amounts, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(shown("--- ENTERING ROUTINE  - C H C K C P  -")) << output();
  EXPECT_TRUE(shown("--- LEAVING ROUTINE   - C H C K C P  -")) << output();
}

}  // namespace
}  // namespace orva::coupling_check_test
