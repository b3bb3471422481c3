#include "cosim/hla_slender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/allocation_probe.h"
#include "base/allocation_probe_new.h"
#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/views.h"
#include "cosim/hla_test_records.h"
#include "cosim/hla_test_system.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "lines/catenary_test_records.h"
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

// The distributed-element groups of body 1 in store `s`, their export names from text word
// `first_name` on (one 30-word block a group).
void lay_groups(test_store::TestStore& s, const std::vector<Group>& groups, I32 first_name) {
  I32 ierr = 0;
  s.define<I32>(ip::KDHF, kNikdhf * kMaxElements, ierr);
  s.define<float>(ip::RDHF, kNirdhf * kMaxElements, ierr);
  s.define<I32>(ip::kSlenderGroups, 2 * kRoom, ierr);
  const auto y = layout::record_view(sy::kLayout, s.isys());
  y(sy::NIKDHF) = kNikdhf;
  y(sy::NIRDHF) = kNirdhf;
  y(sy::kSlenderGroupRoom) = kRoom;
  y(sr::kSlenderGroupCount) = static_cast<I32>(groups.size());
  const auto body = layout::record_view(kb::kLayout, s.kbdy(1));
  body(kb::kSlenderStart) = 1;
  body(kb::kRdhfStart) = 1;
  body(kb::kSlenderGroups) = static_cast<I32>(groups.size());
  const View1<I32> k = s.array<I32>(ip::KDHF), g = s.array<I32>(ip::kSlenderGroups);
  const View1<float> r = s.array<float>(ip::RDHF);
  I32 e = 0, gi = 0;
  for (const Group& grp : groups) {
    ++gi;
    g(2 * gi - 1) = static_cast<I32>(grp.elements.size());
    g(2 * gi) = grp.exported ? 1 : 0;
    pack_text(grp.name, s.array<I32>(ip::kTexts).part(first_name + (gi - 1) * 30, 30).all());
    for (const Element& x : grp.elements) {
      const auto ke = sysdb::record(kd::kLayout, k, e + 1, kNikdhf);
      const auto re = sysdb::record(rd::kLayout, r, e + 1, kNirdhf);
      ke(kd::NSTRIP) = x.strips;
      re(rd::SPEVOL) = x.size;
      for (I32 i = 0; i < 3; ++i) {
        re.at(rd::XEL1, i) = x.p1[static_cast<std::size_t>(i)];
        re.at(rd::XEL2, i) = x.p2[static_cast<std::size_t>(i)];
      }
      ++e;
    }
  }
}

// One body at `origin`, yawed by 90 degrees or not, with the distributed-element groups given;
// the mass unit `unit`.
class DistributedSystem : public HlaTestSystem {
 public:
  DistributedSystem(const std::vector<Group>& groups, std::array<double, 3> origin, bool yawed,
                    const std::string& unit = "Mg")
      : HlaTestSystem({{"BODY"}}, unit) {
    // Room for the object texts behind a shorter body block (the body exports nothing); the
    // export names behind the descriptions of all groups.
    isys()(sy::NTXBDY) = 500;
    lay_groups(*this, groups, 300 + 500 + static_cast<I32>(groups.size()) * 30 + 1);
    const View1<double> t = array<double>(dynarr::BODTRA);
    if (yawed) {  // x of the body along global y, y of the body along global -x
      const std::array<double, 9> m{0, 1, 0, -1, 0, 0, 0, 0, 1};
      for (I32 i = 1; i <= 9; ++i) t(i) = View1<const double>(m)(i);
    }
    for (I32 i = 1; i <= 3; ++i) {
      working(1).at(body_state::kX, i - 1) = View1<const double>(origin)(i);
    }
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
  DistributedSystem s(
      {{{{3, 1.0f, {0, 0, 0}, {3, 0, 0}}}, false, "FIRST"}, {{kSlender1, kSlender2}, true, "SPAR"}},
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
                                             "segmentDiameter", "segmentCapacity", "nodeElementMap",
                                             "elementSegmentMap", "elementLineMap", "send"}));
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
              {1, 0, -0.05, 1, 0, 0.05, -h8, 0, 0,  h8, 0, 0,    // the fixed-body elements
               0, 0, 0,     0, 0, -3,   0,   0, -6, 0,  0, -9},  // thirds of three strips
              2e-6);
  expect_near(dp(f, object, "segmentDiameter"), {0.1, d8, 2 * std::sqrt(0.01 / 3.1415927)}, 2e-6);
  EXPECT_EQ(dp(f, object, "segmentCapacity"), (std::vector<double>{100, 100, 100}));
  EXPECT_EQ(ints(f, object, "nodeElementMap"), (std::vector<I32>{1, 2, 3, 4, 5, 6, 6, 7, 7, 8}));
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
  INIT_GENLIN_SYSTEM(m.linrec, m.a3, m.a6, m.a11, m.a12, m.a13, m.crs, m.mnpc, m.mpmnpc, m.x, m.fel,
                     1, 1, 16, 16, 1, 6, 1000.0f, lines, segs, nodes, dia, cap, xb, rb, kLpu, ierr);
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
  INIT_GENLIN_SYSTEM(m.linrec, m.a3, m.a6, m.a11, m.a12, m.a13, m.crs, m.mnpc, m.mpmnpc, m.x, m.fel,
                     1, 1, 16, 16, 1, 6, 1000.0f, short_lines, segs, nodes, dia, cap, xb, rb, kLpu,
                     ierr);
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

// The general-line model `m` in store `s`, exported under the name at text word `name`.
constexpr I32 kKeyWidth = 20;
bool lay_line_system(test_store::TestStore& s, const LineModel& m, I32 name) {
  namespace gl = sysdb::gline;
  I32 ierr = 0;
  std::vector<std::vector<I32>> a(gl::kIntegerSections);
  a[0] = {6, 3, 6, 2};
  a[1] = m.linrec, a[2] = m.a3, a[5] = m.a6, a[10] = m.a11, a[11] = m.a12, a[12] = m.a13;
  std::vector<std::vector<float>> b(gl::kRealSections);
  b[2] = m.crs;
  const View1<I32> off = s.define<I32>(ip::kGlOffsets, 2 * 15, ierr);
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
  const View1<I32> ai = s.define<I32>(ip::kGlIntegers, static_cast<I32>(ints.size()), ierr);
  std::copy(ints.begin(), ints.end(), ai.begin());
  const View1<float> ar = s.define<float>(ip::kGlReals, static_cast<I32>(reals.size()), ierr);
  std::copy(reals.begin(), reals.end(), ar.begin());
  const View1<I32> keys = s.define<I32>(ip::kGlKeyBlocks, 3 * kKeyWidth, ierr);
  std::vector<I32> iw(m.mnpc);
  const auto key1 = layout::record_at(gl::kKey1Layout, keys, gl::key_word(1, 1, 1, kKeyWidth) - 1);
  const auto key3 = layout::record_at(gl::kKey3Layout, keys, gl::key_word(1, 3, 1, kKeyWidth) - 1);
  key1(gl::kMnpc) = 1;
  key1(gl::kMpmnpc) = static_cast<I32>(iw.size()) + 1;
  iw.insert(iw.end(), m.mpmnpc.begin(), m.mpmnpc.end());
  const View1<I32> wi = s.define<I32>(ip::kGlIntWork, static_cast<I32>(iw.size()), ierr);
  std::copy(iw.begin(), iw.end(), wi.begin());
  std::vector<double> dw(m.x);
  key3(gl::kCoordinates) = 1;
  key3(gl::kEndForces) = static_cast<I32>(dw.size()) + 1;
  dw.insert(dw.end(), m.fel.begin(), m.fel.end());
  const View1<double> wd = s.define<double>(ip::kGlDoubleWork, static_cast<I32>(dw.size()), ierr);
  std::copy(dw.begin(), dw.end(), wd.begin());
  const auto y = layout::record_view(sy::kLayout, s.isys());
  y(sy::NLGEN) = 1;
  y(sy::kGlOffsetWords) = 15;
  y(sy::kGlKeyBlockWidth) = kKeyWidth;
  pack_text("RISER", s.array<I32>(ip::kTexts).part(name, 30).all());
  return ierr == 0;
}

// The general-line model of LineModel in the work array as the line set-up leaves it (sections
// of arrays 74 and 75 placed by the offsets of array 73, the connectivity in the integer work
// area and the solution in the double one, both placed by the key blocks), exported as "RISER".
class LineSystem : public HlaTestSystem {
 public:
  explicit LineSystem(const LineModel& m) : HlaTestSystem({{"BODY"}}) {
    isys()(sy::NTXBDY) = 500;
    ok = lay_line_system(*this, m, 300 + 500 + 1) && ok;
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
  // The line record follows the four words of the first section.
  layout::record_at(sysdb::gline::kRecordLayout, s.array<I32>(ip::kGlIntegers),
                    4)(sysdb::gline::kHlaExport) = 0;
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

// --- Positioning systems and couplings -------------------------------------------------------
namespace ke = sysdb::kelm;
namespace kc = sysdb::kcpl;
namespace rc = sysdb::rcpl::words;
using V = std::array<float, 3>;
constexpr I32 kBodyText = 500, kMaxelm = 8, kNikcpl = 40, kRcplRoom = 80, kNikcpt = 30;
constexpr float kPi = 3.1415927f;
constexpr double kEref = 7.0e7;

// Bodies with their element lists, couplings and coupling points; object names by text block.
class SlenderStore : public test_store::TestStore {
 public:
  explicit SlenderStore(I32 nbdy, I32 ncpl = 0, I32 npoints = 0) : TestStore(600'000) {
    I32 ierr = 0;
    open(ierr);
    bodies(nbdy, kb::kFixedWords + 2 * kMaxelm, 70, ierr, kb::kFixedWords);
    define<I32>(ip::kTexts, 300 + kBodyText * nbdy + 30 * 20, ierr);
    define<double>(dynarr::STATEW, 12 * nbdy, ierr);
    const View1<double> t = define<double>(dynarr::BODTRA, 9 * nbdy, ierr);
    for (I32 b = 0; b < nbdy; ++b) {
      for (I32 i : {1, 5, 9}) t(9 * b + i) = 1.0;
    }
    elements(kMaxelm, 4000, ierr);
    define<float>(ip::kLineProfiles, 4000, ierr);
    if (ncpl > 0) couplings(ncpl, kNikcpl, kRcplRoom, ierr);
    define<I32>(ip::KCPT, kNikcpt * std::max(npoints, 1), ierr);
    define<float>(ip::RCPT, 40 * std::max(npoints, 1), ierr);
    define<float>(ip::RBRA, 30, ierr);
    sys(sr::kSystemTextWordCount) = 300;
    sys(sy::NTXBDY) = kBodyText;
    sys(sy::NIKCPT) = kNikcpt;
    for (I32 p = 1; p <= npoints; ++p) kcpt(p)(sysdb::kcpt::kRealStart) = 40 * (p - 1) + 1;
    ok = ierr == 0;
  }
  // The first text word of object-text block k.
  I32 name_word(I32 block) { return 300 + kBodyText * nbdy() + (block - 1) * 30 + 1; }
  void name(I32 block, const std::string& s) {
    pack_text(s, array<I32>(ip::kTexts).part(name_word(block), 30).all());
  }
  // Body b at `origin`, its x axis along global y when yawed.
  void place(I32 b, std::array<double, 3> origin, bool yawed = false) {
    const View1<double> t = array<double>(dynarr::BODTRA).part(9 * (b - 1) + 1, 9);
    if (yawed) {
      const std::array<double, 9> m{0, 1, 0, -1, 0, 0, 0, 0, 1};
      std::copy(m.begin(), m.end(), t.begin());
    }
    for (I32 i = 1; i <= 3; ++i) {
      array<double>(dynarr::STATEW)(12 * (b - 1) + i) = View1<const double>(origin)(i);
    }
  }
  layout::RecordOf<rc::kCommonLayout, double> rcpl(I32 c) {
    return layout::record_view(rc::kCommonLayout,
                               array<double>(ip::RCPL).part(kcpl(c)(kc::kRealStart), kRcplRoom));
  }
  layout::RecordOf<sysdb::kcpt::kLayout, I32> kcpt(I32 p) {
    return sysdb::record(sysdb::kcpt::kLayout, array<I32>(ip::KCPT), p, kNikcpt);
  }
  // The system word, and body b's and coupling c's records, by their layouts' words.
  I32& sys(layout::word_t<sy::kLayout> w) {
    return layout::record_view(sy::kLayout, TestStore::isys())(w);
  }
  layout::RecordOf<kb::kLayout, I32> kbdy(I32 b) {
    return layout::record_view(kb::kLayout, TestStore::kbdy(b));
  }
  layout::RecordOf<kc::kLayout, I32> kcpl(I32 c) {
    return layout::record_view(kc::kLayout, TestStore::kcpl(c));
  }
  // Coupling c of `type` between bodies b1 and b2, exported.
  void coupling(I32 c, I32 type, I32 b1, I32 b2) {
    kcpl(c)(kc::kType) = type;
    kcpl(c)(kc::kBody1) = b1;
    kcpl(c)(kc::kBody2) = b2;
    kcpl(c)(kc::kHlaExport) = 1;
  }
  bool ok = false;
};

void put3(View1<float> r, I32 at, const V& v) {
  for (I32 i = 0; i < 3; ++i) r(at + i) = v[static_cast<std::size_t>(i)];
}
// The three words from word k (from 0) of the block at w.
template <class Kind, class T>
void put3(layout::Record<Kind, T> r, layout::WordOf<Kind> w, const V& v, I32 k = 0) {
  for (I32 i = 0; i < 3; ++i) r.at(w, k + i) = static_cast<T>(v[static_cast<std::size_t>(i)]);
}

struct Records {
  std::vector<I32> k = std::vector<I32>(ke::kContactWords, 0);
  std::vector<float> r;
  layout::RecordOf<ke::kLayout, I32> kv() {
    return layout::record_view(ke::kLayout, View1<I32>(k));
  }
  layout::RecordOf<sysdb::relm::kLayout, float> rv() {
    return layout::record_view(sysdb::relm::kLayout, View1<float>(r));
  }
};
// A force-elongation element from P (body axes) to Q (global) of strength c and force t.
Records elongation(const V& p, const V& q, float c, float t) {
  Records e;
  e.r.assign(static_cast<std::size_t>(sysdb::cone::Layout{2, 1, sysdb::cone::kElementBase}.words()),
             0.0f);
  e.kv()(ke::ITYELM) = ke::kForceElongation, e.kv()(ke::NPTH) = 2, e.kv()(ke::NPTV) = 1;
  e.kv()(ke::IMODE) = 1, e.kv()(ke::elongation::kHlaExport) = 1;
  e.rv()(sysdb::relm::kBreakingStrength) = c, e.rv()(sysdb::relm::kPretension) = t;
  put3(e.rv(), sysdb::relm::kFairlead, p);
  put3(e.rv(), sysdb::relm::kAnchor, q);
  return e;
}
// A fender of location `ifix`: point, plane point and normal as read, characteristic from 0.2
// to 1.2 (span 1.0) with forces 0 and 500.
Records fender(I32 ifix, const V& point, const V& plane, const V& normal) {
  namespace ef = sysdb::relm::fender;
  Records e;
  e.r.assign(static_cast<std::size_t>(ef::record_words(2)), 0.0f);
  e.kv()(ke::ITYELM) = ke::kBerthingFender, e.kv()(ke::NPTH) = 2;
  e.kv()(ke::fender::kPointFixed) = ifix, e.kv()(ke::fender::kHlaExport) = 1;
  put3(e.rv(), ef::kFenderPoint, point);
  put3(e.rv(), ef::kPlanePoint, plane);
  put3(e.rv(), ef::kNormal, normal);
  const std::array<float, 4> table{0.2f, 1.2f, 0.0f, 500.0f};
  std::copy(table.begin(), table.end(), e.rv().words().part(ef::kTableBase + 1, 4).begin());
  return e;
}
// A bumper: segment (a1, a2) on the body, (b1, b2) in earth, normal force 2.
Records bumper(const V& a1, const V& a2, const V& b1, const V& b2) {
  namespace eb = sysdb::relm::bumper;
  Records e;
  e.r.assign(static_cast<std::size_t>(eb::record_words(2)), 0.0f);
  e.kv()(ke::ITYELM) = ke::kBumper, e.kv()(ke::NPTH) = 2, e.kv()(ke::bumper::kHlaExport) = 1;
  put3(e.rv(), eb::kBodySegment, a1);
  put3(e.rv(), eb::kBodySegment, a2, 3);
  put3(e.rv(), eb::kEarthSegment, b1);
  put3(e.rv(), eb::kEarthSegment, b2, 3);
  e.rv()(eb::kNormalForce) = 2.0f;
  const std::array<float, 4> table{0.0f, 0.5f, 0.0f, 300.0f};
  std::copy(table.begin(), table.end(), e.rv().words().part(eb::kTableBase + 1, 4).begin());
  return e;
}

class SlenderKindsTest : public HlaSlenderTest {
 protected:
  void SetUp() override {
    HlaSlenderTest::SetUp();
    f = std::make_unique<FakeFederation>();
    hla_test_records::model_handles(*f);
    hla_objects().reference_modulus = static_cast<float>(kEref);
  }
  // Registration and first values of every exported item of `s`.
  I32 publish(SlenderStore& s) {
    HlaObjects& o = hla_objects();
    o.positioning.size(s.nbdy(), kMaxelm);
    o.couplings.size(s.sys(sy::NCPL));
    I32 ierr = 9;
    hla_register_slender_systems(s.iwa(), kLpu, ierr);
    if (ierr == 0) hla_first_values_slender_systems(s.iwa(), kLpu, ierr);
    return ierr;
  }
  std::vector<double> nodes(I32 object) { return dp(*f, object, "nodeCoordinates"); }
  std::unique_ptr<FakeFederation> f;
};

// Force-elongation elements by the strength rule, a docking cone and a fender of location 0
// on a body at (10, 0, 0) yawed 90 degrees: one object a slot, named by its slot.
TEST_F(SlenderKindsTest, ElementsDockingConeAndFenderOfLocationZero) {
  SlenderStore s(1);
  ASSERT_TRUE(s.ok);
  s.place(1, {10, 0, 0}, true);
  const float c05 = 0.014f * 7.0e7f * kPi / 4.0f * 0.05f * 0.05f;
  EXPECT_NEAR(c05, 1924.23f, 0.01f);
  Records e1 = elongation({1, 0, 0}, {50, 0, -20}, c05, 3.0f);
  Records e2 = elongation({0, 0, 0}, {0, 0, -1}, 0.0f, 0.0f);
  // The cone: N = 2 points at A = 2 stations (0 and 1.5), radial size 0.5, direction down.
  Records cone;
  const sysdb::cone::Layout t{2, 2, sysdb::cone::kElementBase};
  cone.r.assign(static_cast<std::size_t>(t.words()), 0.0f);
  cone.kv()(ke::ITYELM) = ke::kForceElongation, cone.kv()(ke::NPTH) = 2, cone.kv()(ke::NPTV) = 2;
  cone.kv()(ke::IMODE) = ke::kDockingCone, cone.kv()(ke::elongation::kHlaExport) = 1;
  put3(cone.rv(), sysdb::relm::kFairlead, {0, 0, -2});
  put3(cone.rv(), sysdb::relm::kAnchor, {10, 0, -10});
  put3(cone.rv().words(), static_cast<I32>(t.direction()), {0, 0, -1});
  cone.rv().words()(static_cast<I32>(t.station(2))) = 1.5f;
  cone.rv().words()(static_cast<I32>(t.radmax())) = 0.5f;
  cone.rv().words()(static_cast<I32>(t.force(2, 2))) = 800.0f;
  cone.rv()(sysdb::relm::kPretension) = 4.0f;
  Records fen = fender(0, {20, 5, 0}, {2, 0, 0}, {1, 0, 0});
  for (Records* e : {&e1, &e2, &cone, &fen}) s.add_element(1, e->k, e->r);
  for (I32 k = 1; k <= 4; ++k) s.name(k, "E" + std::to_string(k));
  ASSERT_EQ(publish(s), 0) << output();

  const auto reg = f->named("REGISTEROBJ");
  ASSERT_EQ(reg.size(), 4u);
  HlaObjects& o = hla_objects();
  for (I32 k = 1; k <= 4; ++k) EXPECT_EQ(View1{reg}(k).texts[0], "E" + std::to_string(k));
  const I32 a = o.positioning.at(1, 1), b = o.positioning.at(1, 2);
  const I32 c = o.positioning.at(1, 3), d = o.positioning.at(1, 4);
  // Element 1: attachment (1, 0, 0) of the yawed body at (10, 1, 0); diameter 0.05.
  EXPECT_EQ(ints(*f, a, "systemInfo"), (std::vector<I32>{2, 1, 1, 1, 1}));
  expect_near(nodes(a), {10, 1, 0, 50, 0, -20}, 1e-5);
  EXPECT_EQ(dp(*f, a, "elementResults"), (std::vector<double>{3000}));
  expect_near(dp(*f, a, "segmentDiameter"), {0.05}, 1e-6);
  expect_near(dp(*f, a, "segmentCapacity"), {1924.23e3}, 10.0);
  EXPECT_EQ(ints(*f, a, "nodeElementMap"), (std::vector<I32>{1, 2}));
  EXPECT_EQ(ints(*f, a, "elementSegmentMap"), (std::vector<I32>{1, 1}));
  EXPECT_EQ(ints(*f, a, "elementLineMap"), (std::vector<I32>{1, 1}));
  // Strength 0: diameter 0.03 and what it carries at 1.4 %, 692.72 kN.
  expect_near(dp(*f, b, "segmentDiameter"), {0.03}, 1e-7);
  expect_near(dp(*f, b, "segmentCapacity"), {692721.0}, 1.0);
  // The cone: P, P - v, Q, Q + (a + 1) v; diameters 0.2 R and 2.4 R; its largest force.
  EXPECT_EQ(ints(*f, c, "systemInfo"), (std::vector<I32>{4, 2, 2, 2, 1}));
  expect_near(nodes(c), {10, 0, -2, 10, 0, -1, 10, 0, -10, 10, 0, -12.5}, 1e-5);
  EXPECT_EQ(dp(*f, c, "elementResults"), (std::vector<double>{4000, 4000}));
  expect_near(dp(*f, c, "segmentDiameter"), {0.1, 1.2}, 1e-6);
  EXPECT_EQ(dp(*f, c, "segmentCapacity"), (std::vector<double>{800000, 800000}));
  EXPECT_EQ(ints(*f, c, "nodeElementMap"), (std::vector<I32>{1, 2, 3, 4}));
  EXPECT_EQ(ints(*f, c, "elementSegmentMap"), (std::vector<I32>{1, 1, 2, 2}));
  EXPECT_EQ(ints(*f, c, "elementLineMap"), (std::vector<I32>{1, 1, 2, 2}));
  // Location 0: the fender point as read, the plane point (2, 0, 0) on the body at (10, 2, 0),
  // its normal turned to global y; node 2 = node 1 + D u, node 4 = node 3 - D u with D 1.0.
  expect_near(nodes(d), {20, 5, 0, 20, 6, 0, 10, 2, 0, 10, 1, 0}, 1e-5);
  expect_near(dp(*f, d, "segmentDiameter"), {1.0, 20.0}, 1e-6);
  EXPECT_EQ(dp(*f, d, "segmentCapacity"), (std::vector<double>{500000, 500000}));
}

// A catenary line given by its characteristic (3), a computed line without saved profiles and
// one with profiles of three segments of ten elements.
struct Moorings {
  Records line3;
  test_support::CatTestRecords chord{chord_spec()}, profile{profile_spec()};
  static test_support::CatTestSpec chord_spec() {
    test_support::CatTestSpec s;
    s.segments = {test_support::CatTestSegment{}, test_support::CatTestSegment{}};
    s.segments[1].dia = 0.08f, s.segments[1].emod = 1.0e8f, s.segments[1].emfact = 1.5f;
    return s;
  }
  static test_support::CatTestSpec profile_spec() {
    test_support::CatTestSpec s;
    s.npth = 2, s.save = 1;
    s.segments.assign(3, test_support::CatTestSegment{});
    for (auto& g : s.segments) g.nel = 10;
    return s;
  }
  Moorings() {
    line3.r.assign(20, 0.0f);
    line3.kv()(ke::ITYELM) = ke::kCatenaryCharacteristic;
    line3.kv()(sysdb::kelm_catenary::kHlaExport) = 1;
    line3.rv()(sysdb::relm::kBreakingStrength) = 400.0f;
    line3.rv()(sysdb::relm::kPretension) = 2.0f;
    put3(line3.rv(), sysdb::relm::kFairlead, {1, 0, 0});
    put3(line3.rv(), sysdb::relm::kAnchor, {100, 0, -50});
    const auto c = layout::record_view(sysdb::relm::kLayout, View1<float>(chord.r));
    put3(c, sysdb::relm::kFairlead, {0, 1, 0});
    put3(c, sysdb::relm::kAnchor, {0, 100, -50});
    c(sysdb::relm::kPretension) = 3.0f;
    // The profile line: anchor (0, 0, -50), fairlead 300 ahead; both saved profiles the same,
    // node i at 10 (i - 1) from the anchor and (i - 1) up, every element of tension 7.
    const auto p = layout::record_view(sysdb::relm::kLayout, View1<float>(profile.r));
    put3(p, sysdb::relm::kFairlead, {300, 0, 0});
    put3(p, sysdb::relm::kAnchor, {0, 0, -50});
    p(sysdb::relm::kBreakingStrength) = 5000.0f;
    p.words()(profile.rec.dist_h(1)) = 100.0f;
    p.words()(profile.rec.dist_h(2)) = 400.0f;
    View1<I32>(profile.k)(profile.rec.profile_start()) = 1;
    View1<float> store(profile.profiles);
    for (I32 ih = 1; ih <= 2; ++ih) {
      const I32 at = profile.rec.profile(1, ih);
      for (I32 i = 1; i <= 31; ++i) {
        store(at + i - 1) = 10.0f * static_cast<float>(i - 1);
        store(at + 2 * 31 + i - 1) = -50.0f + static_cast<float>(i - 1);
        if (i < 31) store(at + 3 * 31 + i - 1) = 7.0f;
      }
    }
  }
};

// A body with a fender, three catenary lines and a bumper has three slots; the lines are one
// object of three lines whose elements, segments and nodes run on from line to line.
TEST_F(SlenderKindsTest, CatenarySystemTakesOneSlotBetweenItsNeighbours) {
  SlenderStore s(1);
  ASSERT_TRUE(s.ok);
  Moorings m;
  const std::vector<float>& profiles = m.profile.profiles;
  std::copy(profiles.begin(), profiles.end(), s.array<float>(ip::kLineProfiles).begin());
  const Records fen = fender(1, {0, -1, 0}, {0, -3, 0}, {0, -1, 0});
  const Records bump = bumper({1, 0, 0}, {2, 0, 0}, {1, -1, 0}, {2, -1, 0});
  s.add_element(1, fen.k, fen.r);
  s.add_element(1, m.line3.k, m.line3.r);
  s.add_element(1, m.chord.k, m.chord.r);
  s.add_element(1, m.profile.k, m.profile.r);
  s.add_element(1, bump.k, bump.r);
  s.kbdy(1)(kb::kCatenaryLines) = 3;
  ASSERT_EQ(publish(s), 0) << output();
  HlaObjects& o = hla_objects();
  EXPECT_EQ(f->named("REGISTEROBJ").size(), 3u);
  EXPECT_EQ(o.positioning.at(1, 4), -1);
  const I32 lines = o.positioning.at(1, 2), last = o.positioning.at(1, 3);
  ASSERT_GE(lines, 1);
  // L 3, S 1 + 1 + 3, E 1 + 1 + 30, N = E + L.
  EXPECT_EQ(ints(*f, lines, "systemInfo"), (std::vector<I32>{35, 32, 5, 3, 1}));
  const std::vector<double> x = nodes(lines);
  ASSERT_EQ(x.size(), 105u);
  // Anchor and fairlead of the chord lines.
  expect_near({x.begin(), x.begin() + 12}, {100, 0, -50, 1, 0, 0, 0, 100, -50, 0, 1, 0}, 1e-6);
  // The profile from node 5: along x from the anchor, the last node the fairlead itself.
  for (I32 i = 1; i <= 30; ++i) {
    const auto at = static_cast<std::size_t>(3 * (4 + i - 1));
    EXPECT_NEAR(x[at], 10.0 * (i - 1), 1e-4) << i;
    EXPECT_NEAR(x[at + 2], -50.0 + (i - 1), 1e-4) << i;
  }
  EXPECT_EQ(std::vector<double>(x.end() - 3, x.end()), (std::vector<double>{300, 0, 0}));
  const std::vector<double> r = dp(*f, lines, "elementResults");
  ASSERT_EQ(r.size(), 32u);
  EXPECT_EQ(r[0], 2000.0);
  EXPECT_EQ(r[1], 3000.0);
  EXPECT_EQ(std::vector<double>(r.begin() + 2, r.end()), std::vector<double>(30, 7000.0));
  const std::vector<I32> map = ints(*f, lines, "nodeElementMap");
  ASSERT_EQ(map.size(), 64u);
  EXPECT_EQ(std::vector<I32>(map.begin(), map.begin() + 8),
            (std::vector<I32>{1, 2, 3, 4, 5, 6, 6, 7}));
  EXPECT_EQ(std::vector<I32>(map.end() - 2, map.end()), (std::vector<I32>{34, 35}));
  EXPECT_EQ(ints(*f, lines, "elementSegmentMap"),
            (std::vector<I32>{1, 1, 2, 2, 3, 12, 13, 22, 23, 32}));
  EXPECT_EQ(ints(*f, lines, "elementLineMap"), (std::vector<I32>{1, 1, 2, 2, 3, 32}));
  // Type 3, strength 400: sqrt(1000) / 832 and 1000 kN. The chord of a computed line: its last
  // segment's DIA x EMFACT, and for strength 0 what 1.4 % of EMFACT x EMOD carries. The
  // profile's segments: DIA x EMFACT and the line's strength.
  const double dc = 0.08 * 1.5, cc = 0.014 * 1.5 * 1.0e8 * kPi / 4 * dc * dc;
  expect_near(dp(*f, lines, "segmentDiameter"), {0.038008, dc, 0.1, 0.1, 0.1}, 1e-6);
  expect_near(dp(*f, lines, "segmentCapacity"), {1.0e6, cc * 1000, 5.0e6, 5.0e6, 5.0e6}, 5.0);
  // The bumper keeps its own slot after the lines: its segment on the body, then the earth's.
  expect_near(nodes(last), {1, 0, 0, 2, 0, 0, 1, -1, 0, 2, -1, 0}, 1e-6);
  EXPECT_EQ(dp(*f, last, "elementResults"), (std::vector<double>{2000, 2000}));
  expect_near(dp(*f, last, "segmentDiameter"), {0.5, 0.5}, 1e-7);
  EXPECT_EQ(dp(*f, last, "segmentCapacity"), (std::vector<double>{300000, 300000}));
}

// A fender of a location other than 0 or 1 after a bumper is drawn as location 1 (the point on
// the body, the plane in earth), not with what the bumper left behind.
TEST_F(SlenderKindsTest, FenderOfAnUnknownLocationAfterABumperIsDrawnAsLocationOne) {
  SlenderStore s(1);
  ASSERT_TRUE(s.ok);
  s.place(1, {0, 100, 0});
  const Records bump = bumper({1, 0, 0}, {2, 0, 0}, {1, -1, 0}, {2, -1, 0});
  const Records fen = fender(2, {1, 0, 0}, {5, 5, 5}, {0, 0, 1});
  s.add_element(1, bump.k, bump.r);
  s.add_element(1, fen.k, fen.r);
  ASSERT_EQ(publish(s), 0) << output();
  const I32 object = hla_objects().positioning.at(1, 2);
  expect_near(nodes(object), {1, 100, 0, 1, 100, 1, 5, 5, 5, 5, 5, 4}, 1e-5);
  expect_near(dp(*f, object, "segmentDiameter"), {1.0, 20.0}, 1e-6);
  EXPECT_EQ(dp(*f, object, "segmentCapacity"), (std::vector<double>{500000, 500000}));
}

// Couplings between body 1 at the origin and body 2 at (100, 0, 0): simple wires without and
// with guide points, moment couplings, a ratchet and an external coupling.
TEST_F(SlenderKindsTest, CouplingsByTypeAndTheirRules) {
  SlenderStore s(2, 6, 2);
  ASSERT_TRUE(s.ok);
  s.place(2, {100, 0, 0});
  namespace rw = rc::wire;
  for (I32 c : {1, 2}) {
    s.coupling(c, kc::kSimpleWire, 1, 2);
    s.kcpl(c)(kc::kConnection1) = s.kcpl(c)(kc::kConnection2) = kc::kConnectedToBody;
    put3(s.rcpl(c), rw::kEnd1, {1, 0, 0});
    put3(s.rcpl(c), rw::kEnd2, {-1, 0, 0});
    s.rcpl(c)(rw::kStiffness) = 1.5708e6;
    s.rcpl(c)(rw::kTension) = 4.0;
  }
  // Wire 2 runs through guide point 1 (coupling point 1, on body 2 at (0, 0, 5)) and passes
  // guide point 2 by (not active).
  s.kcpl(2)(kc::kGuidePoints) = 2;
  s.rcpl(2)(rw::guide_word(1)) = 1, s.rcpl(2).at(rw::guide_word(1), 1) = 2.0;
  s.rcpl(2)(rw::guide_word(2)) = 2, s.rcpl(2).at(rw::guide_word(2), 1) = -1.0;
  s.kcpt(1)(sysdb::kcpt::kBody) = 2;
  layout::record_at(sysdb::rcpt::kLayout, s.array<float>(ip::RCPT),
                    s.kcpt(1)(sysdb::kcpt::kRealStart) - 1)(sysdb::rcpt::kZ) = 5.0f;
  for (const auto& [c, m] : {std::pair{3, -5000.0}, std::pair{4, 500.0}}) {
    s.coupling(c, kc::kMoment, 1, 2);
    s.rcpl(c)(rc::moment::kInitialMoment) = m;
  }
  s.coupling(5, kc::kRatchet, 1, 2);
  s.rcpl(5)(rc::ratchet::kForce) = 1.5;
  s.coupling(6, kc::kUserCoupling, 1, 2);
  put3(s.rcpl(6), rc::line::kEnd2, {0, 0, -10});
  ASSERT_EQ(publish(s), 0) << output();
  HlaObjects& o = hla_objects();
  const auto obj = [&](I32 c) { return o.couplings.at(c); };

  // EA 1.5708E6: diameter sqrt(4 EA / (pi E_ref)); strength 0: 0.014 EA in newtons.
  EXPECT_EQ(ints(*f, obj(1), "systemInfo"), (std::vector<I32>{2, 1, 1, 1, 1}));
  expect_near(nodes(obj(1)), {1, 0, 0, 99, 0, 0}, 1e-5);
  expect_near(dp(*f, obj(1), "segmentDiameter"), {0.169031}, 1e-6);
  expect_near(dp(*f, obj(1), "segmentCapacity"), {2.19912e7}, 2.0e2);
  EXPECT_EQ(ints(*f, obj(2), "systemInfo"), (std::vector<I32>{4, 3, 1, 1, 1}));
  expect_near(nodes(obj(2)), {1, 0, 0, 100, 0, 5, 100, 0, 5, 99, 0, 0}, 1e-5);
  EXPECT_EQ(dp(*f, obj(2), "elementResults"), (std::vector<double>{4000, 4000, 4000}));
  EXPECT_EQ(ints(*f, obj(2), "nodeElementMap"), (std::vector<I32>{1, 2, 2, 3, 3, 4}));
  EXPECT_EQ(ints(*f, obj(2), "elementSegmentMap"), (std::vector<I32>{1, 3}));
  EXPECT_EQ(ints(*f, obj(2), "elementLineMap"), (std::vector<I32>{1, 3}));
  // Moment capacities: |M| u, or 20000 u below 1000; the body origins.
  expect_near(nodes(obj(3)), {0, 0, 0, 100, 0, 0}, 0.0);
  EXPECT_EQ(dp(*f, obj(3), "segmentCapacity"), (std::vector<double>{5.0e6}));
  EXPECT_EQ(dp(*f, obj(4), "segmentCapacity"), (std::vector<double>{2.0e7}));
  expect_near(dp(*f, obj(4), "segmentDiameter"), {0.1}, 1e-7);
  // Ratchet of strength 0: 1000 u.
  EXPECT_EQ(dp(*f, obj(5), "segmentCapacity"), (std::vector<double>{1.0e6}));
  EXPECT_EQ(dp(*f, obj(5), "elementResults"), (std::vector<double>{1500}));
  // External coupling: three nodes, the middle one half way; no diameter or modulus given:
  // 0.1 of the reference material.
  EXPECT_EQ(ints(*f, obj(6), "systemInfo"), (std::vector<I32>{3, 2, 1, 1, 1}));
  expect_near(nodes(obj(6)), {0, 0, 0, 50, 0, -5, 100, 0, -10}, 1e-5);
  EXPECT_EQ(ints(*f, obj(6), "nodeElementMap"), (std::vector<I32>{1, 2, 2, 3}));
  EXPECT_EQ(ints(*f, obj(6), "elementSegmentMap"), (std::vector<I32>{1, 2}));
  expect_near(dp(*f, obj(6), "segmentDiameter"), {0.1}, 1e-7);
  expect_near(dp(*f, obj(6), "segmentCapacity"), {0.014 * kEref * kPi / 4 * 0.01 * 1000}, 5.0);
}

// A simple wire with an end not connected, registered after a ratchet: zero coordinates and
// results, its full maps, and the stiffness rule's diameter and capacity (not the ratchet's).
TEST_F(SlenderKindsTest, UnconnectedWireAfterARatchetTakesTheStiffnessRule) {
  SlenderStore s(2, 2);
  ASSERT_TRUE(s.ok);
  s.place(2, {100, 0, 0});
  s.coupling(1, kc::kRatchet, 1, 2);
  s.rcpl(1)(rc::ratchet::kForce) = 1.5;
  s.coupling(2, kc::kSimpleWire, 1, 2);
  s.kcpl(2)(kc::kConnection1) = kc::kConnectedToBody;  // end 2 free
  s.kcpl(2)(kc::kGuidePoints) = 1;
  put3(s.rcpl(2), rc::wire::kEnd1, {1, 0, 0});
  s.rcpl(2)(rc::wire::kStiffness) = 1.5708e6;
  s.rcpl(2)(rc::wire::kTension) = 4.0;
  s.rcpl(2)(rc::kBreakingStrength) = 3.0e4;
  ASSERT_EQ(publish(s), 0) << output();
  const I32 object = hla_objects().couplings.at(2);
  EXPECT_EQ(ints(*f, object, "systemInfo"), (std::vector<I32>{3, 2, 1, 1, 1}));
  EXPECT_EQ(nodes(object), std::vector<double>(9, 0.0));
  EXPECT_EQ(dp(*f, object, "elementResults"), (std::vector<double>{0, 0}));
  EXPECT_EQ(ints(*f, object, "nodeElementMap"), (std::vector<I32>{1, 2, 2, 3}));
  EXPECT_EQ(ints(*f, object, "elementSegmentMap"), (std::vector<I32>{1, 2}));
  EXPECT_EQ(ints(*f, object, "elementLineMap"), (std::vector<I32>{1, 2}));
  expect_near(dp(*f, object, "segmentDiameter"), {0.169031}, 1e-6);
  EXPECT_EQ(dp(*f, object, "segmentCapacity"), (std::vector<double>{3.0e7}));
}

// One exported item of each kind: registered in the order positioning, couplings, distributed
// elements, general lines, each with its eight sizes; every array sent exactly its declared
// length; the buffers sized once at registration, the first values allocating nothing.
TEST_F(SlenderKindsTest, OneItemOfEachKindInTheWalksOrder) {
  SlenderStore s(1, 1);
  ASSERT_TRUE(s.ok);
  const Records e = elongation({1, 0, 0}, {50, 0, -20}, 0.0f, 1.0f);
  s.add_element(1, e.k, e.r);
  s.sys(sr::kPositioningTexts) = 1;
  s.coupling(1, kc::kRatchet, 1, 1);
  // Blocks: the coupling texts (3), the positioning text, the group's description and name,
  // the line system's name.
  s.name(3, "CPL");
  s.name(4, "POS");
  lay_groups(s, {{{kSlender1}, true, "GRP"}}, s.name_word(6));
  LineModel m;
  ASSERT_TRUE(lay_line_system(s, m, s.name_word(7)));
  ASSERT_EQ(publish(s), 0) << output();

  std::vector<std::string> names;
  for (const FakeCall& c : f->named("REGISTEROBJ")) names.push_back(c.texts[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"POS", "CPL", "GRP", "RISER"}));
  // Declared sizes by object and attribute handle.
  std::map<std::pair<I32, I32>, std::size_t> declared;
  std::vector<std::vector<I32>> sizes;
  for (const FakeCall& c : f->named("INITIALIZEOBJA")) {
    ASSERT_EQ(c.ints.size(), 18u);
    sizes.emplace_back(c.ints.begin() + 10, c.ints.end());
    for (std::size_t a = 0; a < 8; ++a) {
      declared[{c.ints[0], c.ints[2 + a]}] = static_cast<std::size_t>(c.ints[10 + a]);
    }
  }
  EXPECT_EQ(sizes, (std::vector<std::vector<I32>>{{5, 6, 1, 1, 1, 2, 2, 2},
                                                  {5, 6, 1, 1, 1, 2, 2, 2},
                                                  {5, 9, 2, 1, 1, 4, 2, 2},
                                                  {5, 48, 16, 2, 2, 32, 4, 2}}));
  std::size_t sent = 0;
  for (const FakeCall& c : f->calls) {
    if (c.name != "UPDATEINTA" && c.name != "UPDATEDPA") continue;
    const std::size_t n = c.name == "UPDATEINTA" ? c.ints.size() - 2 : c.reals.size();
    EXPECT_EQ(n, declared.at({c.ints[0], c.ints[1]})) << c.texts[0];
    ++sent;
  }
  EXPECT_EQ(sent, 4u * 8u);
  EXPECT_EQ(f->named("SENDOBJUPDATES").size(), 4u);

  // The shared buffers as registration sized them, for the largest object (the line system),
  // kept through the first values; with a federation that records nothing, the first values
  // allocate nothing.
  HlaObjects& o = hla_objects();
  EXPECT_EQ(o.points.size(), 48u);
  EXPECT_EQ(o.values.size(), 16u);
  EXPECT_EQ(o.node_element_map.size(), 32u);
  f.reset();
  hla_testing::NullFederation null;
  I32 ierr = 9;
  hla_register_slender_systems(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<const void*> before = {o.points.data(), o.values.data(),
                                           o.segment_diameters.data(), o.node_element_map.data()};
  const std::int64_t allocations =
      allocation_probe::count([&] { hla_first_values_slender_systems(s.iwa(), kLpu, ierr); });
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(before,
            (std::vector<const void*>{o.points.data(), o.values.data(), o.segment_diameters.data(),
                                      o.node_element_map.data()}));
}

}  // namespace
}  // namespace orva::hla_slender_test
