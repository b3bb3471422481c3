#include "cosim/hla_slender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "cosim/hla_test_records.h"
#include "cosim/hla_test_system.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/sysdb_layout.h"

namespace orva::hla_slender_test {
namespace {

using hla_test_system::HlaTestSystem;
using hla_testing::FakeCall;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace kd = sysdb::kdhf;
namespace rd = sysdb::rdhf;
constexpr I32 kLpu = 6;
constexpr I32 kNikdhf = 10, kNirdhf = 24, kRoom = 3, kMaxElements = 8;

// A distributed element: strips (0 for a fixed-body element), size value and its two points.
struct Element {
  I32 strips;
  float size;
  std::array<float, 3> p1, p2;
};
struct Group {
  std::vector<Element> elements;
  bool exported;
  std::string name;
};

// One body at `origin`, yawed by `yaw_degrees` (0 or 90), with the distributed-element groups
// given; the mass unit `unit`.
class DistributedSystem : public HlaTestSystem {
 public:
  DistributedSystem(const std::vector<Group>& groups, std::array<double, 3> origin, bool yawed,
                    const std::string& unit = "Mg")
      : HlaTestSystem({{"BODY"}}, unit) {
    I32 ierr = 0;
    define<I32>(ip::KDHF, kNikdhf * kMaxElements, ierr);
    define<float>(ip::RDHF, kNirdhf * kMaxElements, ierr);
    define<I32>(ip::kSlenderGroups, 2 * kRoom, ierr);
    ok = ok && ierr == 0;
    View1<I32> s = isys();
    s(sy::NIKDHF) = kNikdhf;
    s(sy::NIRDHF) = kNirdhf;
    s(sy::kSlenderGroupRoom) = kRoom;
    s(sr::kSlenderGroupCount) = static_cast<I32>(groups.size());
    // Room for the object texts behind a shorter body block (the body exports nothing).
    s(sy::NTXBDY) = 500;
    kbdy(1)(kb::kSlenderStart) = 1;
    kbdy(1)(kb::kRdhfStart) = 1;
    kbdy(1)(kb::kSlenderGroups) = static_cast<I32>(groups.size());
    const View1<I32> k = array<I32>(ip::KDHF), g = array<I32>(ip::kSlenderGroups);
    const View1<float> r = array<float>(ip::RDHF);
    I32 e = 0, gi = 0;
    for (const Group& grp : groups) {
      ++gi;
      g(2 * gi - 1) = static_cast<I32>(grp.elements.size());
      g(2 * gi) = grp.exported ? 1 : 0;
      // The export name's block: the descriptions of all groups come first.
      text(300 + 500 + (static_cast<I32>(groups.size()) + gi - 1) * 30 + 1, grp.name);
      for (const Element& x : grp.elements) {
        k(kNikdhf * e + kd::NSTRIP) = x.strips;
        r(kNirdhf * e + rd::SPEVOL) = x.size;
        for (I32 i = 0; i < 3; ++i) {
          r(kNirdhf * e + rd::XEL1 + i) = x.p1[static_cast<std::size_t>(i)];
          r(kNirdhf * e + rd::XEL2 + i) = x.p2[static_cast<std::size_t>(i)];
        }
        ++e;
      }
    }
    const View1<double> t = array<double>(dynarr::BODTRA);
    if (yawed) {  // x of the body along global y, y of the body along global -x
      const std::array<double, 9> m{0, 1, 0, -1, 0, 0, 0, 0, 1};
      for (I32 i = 1; i <= 9; ++i) t(i) = View1<const double>(m)(i);
    }
    for (I32 i = 1; i <= 3; ++i) state()(i) = View1<const double>(origin)(i);
  }
};

class HlaSlenderTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    hla_objects().slender_groups.size(1, kRoom);
    hla_objects().line_systems.size(1);
  }
};

std::vector<double> dp(const FakeFederation& f, I32 object, const std::string& name) {
  const auto* v = f.dp_value(object, name);
  return v == nullptr ? std::vector<double>{} : *v;
}
std::vector<I32> ints(const FakeFederation& f, I32 object, const std::string& name) {
  const auto it = f.ints.find({object, name});
  return it == f.ints.end() ? std::vector<I32>{} : it->second;
}
void expect_near(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "at " << i;
}

// Registration and first values of the groups of `s`: ierr of both, the fake's record kept.
I32 publish(DistributedSystem& s, FakeFederation& f, float factor = 1000.0f) {
  hla_test_records::model_handles(f);
  hla_objects().HLA_FORCE_FACTOR = factor;
  I32 ierr = 9;
  hla_register_slender_systems(s.iwa(), kLpu, ierr);
  if (ierr != 0) return ierr;
  hla_first_values_slender_systems(s.iwa(), kLpu, ierr);
  return ierr;
}

const Element kSlender1{2, 0.0314159f, {0, 0, 0}, {10, 0, 0}};
const Element kSlender2{2, 0.005f, {0, 5, 0}, {10, 5, 0}};

// Only the second group is exported: the cursor passes the first group's element, and the
// second group's two slender elements of two strips each are drawn on the yawed body.
TEST_F(HlaSlenderTest, SecondGroupOfAYawedBodyIsPublishedWithItsOwnElements) {
  DistributedSystem s({{{{3, 1.0f, {0, 0, 0}, {3, 0, 0}}}, false, "FIRST"},
                       {{kSlender1, kSlender2}, true, "SPAR"}},
                      {100, 0, 0}, true);
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  ASSERT_EQ(publish(s, f), 0) << output();
  HlaObjects& o = hla_objects();
  const auto reg = f.named("REGISTEROBJ");
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].texts[0], "SPAR");
  const I32 object = o.slender_groups.at(1, 2);
  EXPECT_GE(object, 1);
  EXPECT_EQ(o.slender_groups.at(1, 1), -1);
  const auto h = o.class_attribute_handles(HlaClass::SlenderSystem);
  std::vector<I32> init{object, 8};
  init.insert(init.end(), h.begin(), h.end());
  for (I32 n : {5, 18, 4, 2, 2, 8, 4, 2}) init.push_back(n);
  EXPECT_EQ(f.named("INITIALIZEOBJA")[0].ints, init);

  EXPECT_EQ(ints(f, object, "systemInfo"), (std::vector<I32>{6, 4, 2, 1, 1}));
  expect_near(dp(f, object, "nodeCoordinates"),
              {100, 0, 0, 100, 5, 0, 100, 10, 0, 95, 0, 0, 95, 5, 0, 95, 10, 0}, 1e-4);
  EXPECT_EQ(dp(f, object, "elementResults"), (std::vector<double>{0, 0, 0, 0}));
  expect_near(dp(f, object, "segmentDiameter"), {0.2, 0.1}, 1e-6);
  EXPECT_EQ(dp(f, object, "segmentCapacity"), (std::vector<double>{100000, 100000}));
  EXPECT_EQ(ints(f, object, "nodeElementMap"), (std::vector<I32>{1, 2, 2, 3, 4, 5, 5, 6}));
  EXPECT_EQ(ints(f, object, "elementSegmentMap"), (std::vector<I32>{1, 2, 3, 4}));
  EXPECT_EQ(ints(f, object, "elementLineMap"), (std::vector<I32>{1, 4}));

  // The order of the first values, each array exactly its declared length.
  std::vector<std::string> order;
  std::vector<std::size_t> lengths;
  for (const FakeCall& c : f.calls) {
    if (c.name == "UPDATEINTA") order.push_back(c.texts[0]), lengths.push_back(c.ints.size() - 2);
    if (c.name == "UPDATEDPA") order.push_back(c.texts[0]), lengths.push_back(c.reals.size());
    if (c.name == "SENDOBJUPDATES") order.push_back("send");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"systemInfo", "nodeCoordinates", "elementResults",
                                             "segmentDiameter", "segmentCapacity",
                                             "nodeElementMap", "elementSegmentMap",
                                             "elementLineMap", "send"}));
  EXPECT_EQ(lengths, (std::vector<std::size_t>{5, 18, 4, 2, 2, 8, 4, 2}));
  // The shared buffers hold the largest object: 3 x 6 node values, 4 element values.
  EXPECT_EQ(o.points.size(), 18u);
  EXPECT_EQ(o.values.size(), 4u);
}

// Diameters of slender and fixed-body elements, the fixed-body element drawn centred on its
// position along its axis, inner nodes of three strips, and the kilogram capacity.
TEST_F(HlaSlenderTest, DiametersStripsAndFixedBodyElements) {
  const double d8 = std::cbrt(4.0 * 0.0008 / 3.1415927);  // the cylinder of volume 0.0008
  EXPECT_NEAR(d8, 0.10062, 1e-5);
  DistributedSystem s({{{{0, 0.000785f, {1, 0, 0}, {1, 0, 7}},
                         {0, 0.0008f, {0, 0, 0}, {4, 0, 0}},
                         {3, 0.01f, {0, 0, 0}, {0, 0, -9}}},
                        true,
                        "MIX"}},
                      {0, 0, 0}, false, "kg");
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  ASSERT_EQ(publish(s, f, 1.0f), 0) << output();
  const I32 object = hla_objects().slender_groups.at(1, 1);
  EXPECT_EQ(ints(f, object, "systemInfo"), (std::vector<I32>{8, 5, 3, 1, 1}));
  const double h8 = d8 / 2;
  expect_near(dp(f, object, "nodeCoordinates"),
              {1, 0, -0.05, 1, 0, 0.05, -h8, 0, 0, h8, 0, 0,  // the fixed-body elements
               0, 0, 0, 0, 0, -3, 0, 0, -6, 0, 0, -9},       // thirds of three strips
              2e-6);
  expect_near(dp(f, object, "segmentDiameter"), {0.1, d8, 2 * std::sqrt(0.01 / 3.1415927)},
              2e-6);
  EXPECT_EQ(dp(f, object, "segmentCapacity"), (std::vector<double>{100, 100, 100}));
  EXPECT_EQ(ints(f, object, "nodeElementMap"),
            (std::vector<I32>{1, 2, 3, 4, 5, 6, 6, 7, 7, 8}));
  EXPECT_EQ(ints(f, object, "elementSegmentMap"), (std::vector<I32>{1, 1, 2, 2, 3, 5}));
}

// A refused registration ends the walk with the bridge's texts; nothing is registered after.
TEST_F(HlaSlenderTest, RefusedRegistrationStopsTheWalk) {
  DistributedSystem s({{{kSlender1}, true, "A"}, {{kSlender2}, true, "B"}}, {0, 0, 0}, false);
  FakeFederation f;
  hla_test_records::model_handles(f);
  f.refuse(1, -2, "no such class");
  I32 ierr = 0;
  hla_register_slender_systems(s.iwa(), kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f.named("REGISTEROBJ").size(), 1u);
  EXPECT_TRUE(shown("no such class")) << output();
}

// An exported coupling: its kind's values are not built, so the set-up says so before it
// registers anything of the walk.
TEST_F(HlaSlenderTest, ExportedCouplingIsReportedNotYetBuilt) {
  DistributedSystem s({{{kSlender1}, true, "A"}}, {0, 0, 0}, false);
  I32 ierr = 0;
  s.couplings(1, 40, 10, ierr);
  ASSERT_EQ(ierr, 0);
  s.kcpl(1)(sysdb::kcpl::kHlaExport) = 1;
  FakeFederation f;
  hla_test_records::model_handles(f);
  hla_register_slender_systems(s.iwa(), kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(f.named("REGISTEROBJ").empty());
  EXPECT_TRUE(shown("OPTION NOT YET IMPLEMENTED : HLA_SLENDER_SYSTEMS")) << output();
}

// --- General lines ---------------------------------------------------------------------------
// One system of one line (line type 1) whose segment list holds a kind-1 segment of 10
// elements, a nodal part and a kind-1 segment of 5; cross section 1: diameter 0.1, capacity
// 2000. 15 cable elements in a chain and the nodal part's element on node 11.
struct LineModel {
  std::vector<I32> linrec = std::vector<I32>(sysdb::gline::kRecordWords, 0);
  std::vector<I32> a3{1}, a6{1, 15}, a11{1, 3}, a12{1, 10, 0, 1, 1, 5}, a13{1, 0, 1};
  std::vector<float> crs{0, 0, 0, 0, 0.1f, 2000};
  std::vector<I32> mnpc, mpmnpc;
  std::vector<double> x, fel;
  LineModel() {
    View1<I32> r(linrec);
    r(1) = 1, r(2) = 1, r(4) = 16, r(6) = 16, r(12) = 1;
    for (I32 e = 1; e <= 15; ++e) {
      mpmnpc.push_back(static_cast<I32>(mnpc.size()) + 1);
      mnpc.push_back(e), mnpc.push_back(e + 1);
    }
    mpmnpc.push_back(static_cast<I32>(mnpc.size()) + 1);
    mnpc.push_back(11);
    mpmnpc.push_back(static_cast<I32>(mnpc.size()) + 1);
    for (I32 n = 0; n < 16; ++n) x.insert(x.end(), {1.0 * n, 0.5, -2.0});
    fel.assign(6 * 16, 0.0);
    const std::vector<double> e1{3, 4, 0, 0, 0, 5}, e2{7, 0, 0, 0, -7, 0};
    std::copy(e1.begin(), e1.end(), fel.begin());
    std::copy(e2.begin(), e2.end(), fel.begin() + 6);
  }
};

TEST_F(HlaSlenderTest, GeneralLineSystemInfoAndFirstValues) {
  LineModel m;
  I32 iexp = 0, nlin = -7, nseg = -7, nel = -7, nnod = -7, copy = 0;
  GET_SYSTEMINFO_GLSY(42, m.linrec, m.a3, m.a11, m.a12, 1, 0, iexp, nlin, nseg, nel, nnod, copy);
  EXPECT_EQ((std::vector<I32>{iexp, nlin, nseg, nel, nnod, copy}),
            (std::vector<I32>{1, 1, 2, 16, 16, 42}));

  std::vector<I32> lines(2), segs(4), nodes(32);
  std::vector<double> dia(2), cap(2), xb(48), rb(16);
  I32 ierr = 9;
  INIT_GENLIN_SYSTEM(m.linrec, m.a3, m.a6, m.a11, m.a12, m.a13, m.crs, m.mnpc, m.mpmnpc, m.x,
                     m.fel, 1, 1, 16, 16, 1, 6, 1000.0f, lines, segs, nodes, dia, cap, xb, rb,
                     kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(segs, (std::vector<I32>{1, 10, 11, 15}));
  EXPECT_EQ(lines, (std::vector<I32>{1, 15}));
  EXPECT_EQ(dia, (std::vector<double>{0.1f, 0.1f}));  // unscaled
  EXPECT_EQ(cap, (std::vector<double>{2.0e6, 2.0e6}));
  EXPECT_EQ(std::vector<I32>(nodes.begin(), nodes.begin() + 4), (std::vector<I32>{1, 2, 2, 3}));
  EXPECT_EQ(std::vector<I32>(nodes.end() - 2, nodes.end()), (std::vector<I32>{11, 11}));
  EXPECT_EQ(xb, m.x);
  // (3, 4, 0) and (0, 0, 5): 5000; equal ends of 7: 7000; unloaded: 0.
  EXPECT_EQ(std::vector<double>(rb.begin(), rb.begin() + 3), (std::vector<double>{5000, 7000, 0}));
  // Outputs too short for the counts: refused with a line, nothing written past them.
  std::vector<I32> short_lines(1);
  INIT_GENLIN_SYSTEM(m.linrec, m.a3, m.a6, m.a11, m.a12, m.a13, m.crs, m.mnpc, m.mpmnpc, m.x,
                     m.fel, 1, 1, 16, 16, 1, 6, 1000.0f, short_lines, segs, nodes, dia, cap, xb,
                     rb, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
}

TEST_F(HlaSlenderTest, GeneralLineSystemsNotExportedOrWithoutLines) {
  LineModel m;
  View1<I32>(m.linrec)(12) = 0;
  I32 iexp = 5, nlin = -7, nseg = -7, nel = -7, nnod = -7, copy = 0;
  // Not exported and not requested: the counts keep what they held.
  GET_SYSTEMINFO_GLSY(3, m.linrec, m.a3, m.a11, m.a12, 1, 0, iexp, nlin, nseg, nel, nnod, copy);
  EXPECT_EQ((std::vector<I32>{iexp, nlin, nseg, nel, nnod, copy}),
            (std::vector<I32>{0, -7, -7, -7, -7, 3}));
  // Requested: counted all the same. Without lines: no segments.
  View1<I32>(m.linrec)(2) = 0;
  GET_SYSTEMINFO_GLSY(3, m.linrec, m.a3, m.a11, m.a12, 1, 1, iexp, nlin, nseg, nel, nnod, copy);
  EXPECT_EQ(nlin, 0);
  EXPECT_EQ(nseg, 0);
}

// The general-line model of LineModel in the work array as the line set-up leaves it (sections
// of arrays 74 and 75 placed by the offsets of array 73, the connectivity in the integer work
// area and the solution in the double one, both placed by the key blocks), exported as "RISER".
class LineSystem : public HlaTestSystem {
 public:
  static constexpr I32 kWidth = 20;
  explicit LineSystem(const LineModel& m) : HlaTestSystem({{"BODY"}}) {
    namespace gl = sysdb::gline;
    I32 ierr = 0;
    std::vector<std::vector<I32>> a(gl::kIntegerSections);
    a[0] = {6, 3, 6, 2};
    a[1] = m.linrec, a[2] = m.a3, a[5] = m.a6, a[10] = m.a11, a[11] = m.a12, a[12] = m.a13;
    std::vector<std::vector<float>> b(gl::kRealSections);
    b[2] = m.crs;
    const View1<I32> off = define<I32>(ip::kGlOffsets, 2 * 15, ierr);
    std::vector<I32> ints;
    std::vector<float> reals;
    for (I32 k = 1; k <= gl::kIntegerSections; ++k) {
      off(k) = static_cast<I32>(ints.size()) + 1;
      const auto& section = View1{std::span(a)}(k);
      ints.insert(ints.end(), section.begin(), section.end());
    }
    for (I32 k = 1; k <= gl::kRealSections; ++k) {
      off(15 + k) = static_cast<I32>(reals.size()) + 1;
      const auto& section = View1{std::span(b)}(k);
      reals.insert(reals.end(), section.begin(), section.end());
    }
    ints.push_back(0);  // the last sections hold a word
    reals.push_back(0.0f);
    const View1<I32> ai = define<I32>(ip::kGlIntegers, static_cast<I32>(ints.size()), ierr);
    std::copy(ints.begin(), ints.end(), ai.begin());
    const View1<float> ar = define<float>(ip::kGlReals, static_cast<I32>(reals.size()), ierr);
    std::copy(reals.begin(), reals.end(), ar.begin());
    const View1<I32> keys = define<I32>(ip::kGlKeyBlocks, 3 * kWidth, ierr);
    std::vector<I32> iw(m.mnpc);
    keys(static_cast<I32>(gl::key_word(1, 1, gl::kMnpc, kWidth))) = 1;
    keys(static_cast<I32>(gl::key_word(1, 1, gl::kMpmnpc, kWidth))) = static_cast<I32>(iw.size()) + 1;
    iw.insert(iw.end(), m.mpmnpc.begin(), m.mpmnpc.end());
    const View1<I32> wi = define<I32>(ip::kGlIntWork, static_cast<I32>(iw.size()), ierr);
    std::copy(iw.begin(), iw.end(), wi.begin());
    std::vector<double> dw(m.x);
    keys(static_cast<I32>(gl::key_word(1, 3, gl::kCoordinates, kWidth))) = 1;
    keys(static_cast<I32>(gl::key_word(1, 3, gl::kEndForces, kWidth))) = static_cast<I32>(dw.size()) + 1;
    dw.insert(dw.end(), m.fel.begin(), m.fel.end());
    const View1<double> wd = define<double>(ip::kGlDoubleWork, static_cast<I32>(dw.size()), ierr);
    std::copy(dw.begin(), dw.end(), wd.begin());
    ok = ok && ierr == 0;
    isys()(sy::NLGEN) = 1;
    isys()(sy::kGlOffsetWords) = 15;
    isys()(sy::kGlKeyBlockWidth) = kWidth;
    isys()(sy::NTXBDY) = 500;
    text(300 + 500 + 1, "RISER");
  }
};

// The set-up walk over an exported general-line system: its name, sizes and first values.
TEST_F(HlaSlenderTest, ExportedGeneralLineSystemIsRegisteredAndFilled) {
  LineModel m;
  LineSystem s(m);
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  hla_test_records::model_handles(f);
  I32 ierr = 9;
  hla_register_slender_systems(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  hla_first_values_slender_systems(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const auto reg = f.named("REGISTEROBJ");
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].texts[0], "RISER");
  const I32 object = hla_objects().line_systems.at(1);
  const auto init = f.named("INITIALIZEOBJA")[0].ints;
  EXPECT_EQ(std::vector<I32>(init.end() - 8, init.end()),
            (std::vector<I32>{5, 48, 16, 2, 2, 32, 4, 2}));
  EXPECT_EQ(ints(f, object, "systemInfo"), (std::vector<I32>{16, 16, 2, 1, 1}));
  EXPECT_EQ(ints(f, object, "elementSegmentMap"), (std::vector<I32>{1, 10, 11, 15}));
  EXPECT_EQ(ints(f, object, "elementLineMap"), (std::vector<I32>{1, 15}));
  EXPECT_EQ(dp(f, object, "segmentCapacity"), (std::vector<double>{2.0e6, 2.0e6}));
  EXPECT_EQ(dp(f, object, "nodeCoordinates"), m.x);
  const auto r = dp(f, object, "elementResults");
  ASSERT_EQ(r.size(), 16u);
  EXPECT_EQ(std::vector<double>(r.begin(), r.begin() + 3), (std::vector<double>{5000, 7000, 0}));
  // Not exported: never registered or filled.
  f.calls.clear();
  hla_objects().line_systems.size(1);
  s.array<I32>(ip::kGlIntegers)(4 + sysdb::gline::kHlaExport) = 0;
  hla_register_slender_systems(s.iwa(), kLpu, ierr);
  hla_first_values_slender_systems(s.iwa(), kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(f.calls.empty());
}

// The refresh of an exported system during the run: the mean of both end tensions.
TEST_F(HlaSlenderTest, LineResponsesTakeTheMeanOfBothEndTensions) {
  hla_objects().HLA_FORCE_FACTOR = 1.0f;
  const std::vector<double> x{1, 2, 3, 4, 5, 6}, fel{3, 4, 0, 0, 0, 5, 6, 8, 0, 0, 0, 0};
  std::vector<double> xb(6), rb(2);
  I32 ierr = 9;
  UPD_GLS_RESPONSES(x, fel, 2, 2, 1, xb, rb, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(xb, x);
  EXPECT_EQ(rb, (std::vector<double>{5, 5}));
}

}  // namespace
}  // namespace orva::hla_slender_test
