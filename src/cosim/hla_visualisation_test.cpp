#include "cosim/hla_visualisation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "cosim/hla_test_records.h"
#include "cosim/hla_test_system.h"
#include "cosim/hla_waves.h"
#include "dialogue/switch_table.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "extlink/user_libraries.h"
#include "force_library.h"
#include "lines/catenary_test_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_layout.h"
#include "runadmin/test_store_fixture.h"

namespace orva::hla_visualisation_test {
namespace {

using hla_test_system::HlaTestSystem;
using hla_testing::FakeCall;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace kb = sysdb::kbdy;
namespace ke = sysdb::kelm;
namespace kc = sysdb::kcpl;
namespace re = sysdb::relm;
constexpr I32 kLpu = 6;

class HlaVisualisationTest : public test_support::FolderConsoleTest {
 protected:
  // BARGE1 at (10, 20, -3, 0.1, 0.2, 0.3) and TUG1 at (50, 0, -2, 0, 0, 1.5), identified by the
  // identifier map only (neither is exported to a co-simulation).
  static HlaTestSystem two_bodies(const std::string& unit = "Mg") {
    HlaTestSystem s({{"", false, false, 1}, {"", false, false, 1}}, unit);
    const std::vector<double> p{10, 20, -3, 0.1, 0.2, 0.3, 0, 0, 0, 0, 0, 0,
                                50, 0,  -2, 0,   0,   1.5, 0, 0, 0, 0, 0, 0};
    const View1<double> st = s.state();
    for (I32 i = 1; i <= 24; ++i) st(i) = View1<const double>(p)(i);
    I32 ierr = 0, id = 0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 10, 2, 0, ierr);
    ADD_ID("BARGE1", id, ORVA_NAMESPACE::kBodies, ierr);
    ADD_ID("TUG1", id, ORVA_NAMESPACE::kBodies, ierr);
    s.ok = s.ok && ierr == 0;
    return s;
  }
};

std::vector<std::string> first_texts(const std::vector<FakeCall>& calls) {
  std::vector<std::string> r;
  for (const FakeCall& c : calls) r.push_back(c.texts.empty() ? "" : c.texts[0]);
  return r;
}

TEST(VisLogName, BothIdentifiersOneOrNone) {
  const struct {
    std::string sys, ini, name;
  } cases[]{{"SYS1    ", "INI1    ", "vis-SYS1-INI1.ldat"},
            {"SYS1", "        ", "vis-SYS1.ldat"},
            {"        ", "INI1", "vis.ldat"},
            {"", "", "vis.ldat"},
            {"  SYS1", " INI1 ", "vis-SYS1-INI1.ldat"}};
  for (const auto& c : cases) EXPECT_EQ(vis_log_name(c.sys, c.ini), c.name) << c.sys << c.ini;
}

TEST_F(HlaVisualisationTest, StaticLogJoinsDeclaresRegistersEveryBodyAndSendsItsStaticState) {
  HlaTestSystem s = two_bodies();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  I32 ierr = 9;
  INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1    ", "INI1    ", 1, 2, 1, kLpu, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<FakeCall>& c = f.calls;
  ASSERT_FALSE(c.empty());
  // The join: log name, federation, the log written (-1 word: true), the time step.
  EXPECT_EQ(c[0].name, "JOINDUM");
  EXPECT_EQ(c[0].texts, (std::vector<std::string>{"vis-SYS1-INI1.ldat", "vis-orva"}));
  EXPECT_NE(c[0].ints[0], 0);
  EXPECT_EQ(c[0].reals[0], 1.0);
  EXPECT_EQ(first_texts(f.named("GETCLSH")),
            (std::vector<std::string>{"QAV.Body", "QAV.ExternalForce", "QAV.SlenderSystem",
                                      "QAV.IncidentWave", "QAV.DiffractedWave",
                                      "QAV.LongCrestedWave"}));
  const std::vector<std::string> attributes = first_texts(f.named("GETCLSAH"));
  ASSERT_EQ(attributes.size(), 29u);
  EXPECT_EQ(attributes[0], "position");
  EXPECT_EQ(attributes[10], "systemInfo");
  // The diffracted wave: iInfo, rInfo, position and z1 only; then the long-crested wave.
  EXPECT_EQ(std::vector<std::string>(attributes.begin() + 21, attributes.begin() + 26),
            (std::vector<std::string>{"iInfo", "rInfo", "position", "z1", "iInfo"}));
  // Six publications, the diffracted wave's of four attributes; nothing subscribed.
  const std::vector<FakeCall> pub = f.named("PUBLISHCA");
  ASSERT_EQ(pub.size(), 6u);
  const std::vector<I32> counts{5, 5, 8, 3, 4, 4};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(pub[i].ints[1], counts[i]) << i;
  EXPECT_TRUE(f.named("SUBSCRIBECA").empty());
  EXPECT_TRUE(f.named("GETOBJ").empty());
  // Every body under its identifier; no wave object in the static program.
  EXPECT_EQ(first_texts(f.named("REGISTEROBJ")), (std::vector<std::string>{"BARGE1", "TUG1"}));
  EXPECT_EQ(first_texts(f.named("SYNC")),
            (std::vector<std::string>{"Object_Registration_Completed",
                                      "Object_Initialization_Completed"}));
  // The registration ends before the first value; the first values before the second point.
  std::vector<std::string> order;
  for (const FakeCall& k : c) {
    if (k.name == "REGISTEROBJ" || k.name == "SYNC" || k.name == "SENDOBJUPDATES") {
      order.push_back(k.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"REGISTEROBJ", "REGISTEROBJ", "SYNC",
                                             "SENDOBJUPDATES", "SENDOBJUPDATES", "SYNC"}));
  // BARGE1's position and estimate at its static place, velocities and accelerations zero.
  const std::vector<FakeCall> dp = f.named("UPDATEDPA");
  ASSERT_EQ(dp.size(), 10u);
  const std::vector<double> p1{10, 20, -3, 0.1, 0.2, 0.3}, p2{50, 0, -2, 0, 0, 1.5}, zero(6, 0.0);
  const std::vector<std::vector<double>> expected{p1, zero, zero, p1, zero,
                                                  p2, zero, zero, p2, zero};
  for (std::size_t i = 0; i < dp.size(); ++i) EXPECT_EQ(dp[i].reals, expected[i]) << i;
  // The box, after two empty lines, 70 characters a line.
  const std::string rule = "     +" + std::string(63, '-') + "+";
  const std::string box = "\n\n" + rule + "\n" +
                          "     !   Visualization data is successfully written to:" +
                          std::string(14, ' ') + "!\n" + "     !   vis-SYS1-INI1.ldat" +
                          std::string(42, ' ') + "!\n" + rule + "\n";
  EXPECT_NE(output().find(box), std::string::npos) << output();
  // The static program keeps no object for any sender.
  EXPECT_EQ(hla_objects().exported_bodies.at(1), -1);
  EXPECT_EQ(hla_objects().exported_bodies.at(2), -1);
}

TEST_F(HlaVisualisationTest, RefusedBeforeAnyFederationCall) {
  const struct {
    std::string unit, sys, ini;
    I32 stage;
    std::string message;
  } cases[]{{"tonnes", "SYS1", "INI1", 1, "UNIT OF MASS NOT VALID FOR HLA SIMULATION"},
            {"Mg", "../SYS", "INI1", 1, "IDENTIFIER NOT ALLOWED IN A FILE NAME"},
            {"kG", "SYS1", "A/B", 1, "IDENTIFIER NOT ALLOWED IN A FILE NAME"},
            {"mG", "SYS1", "INI1", 2, "OPTION NOT YET IMPLEMENTED : INIT_VIS_COM"}};
  for (const auto& k : cases) {
    restart();
    HlaTestSystem s = two_bodies(k.unit);
    ASSERT_TRUE(s.ok);
    FakeFederation f;
    I32 ierr = 0;
    INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, k.sys, k.ini, k.stage, 2, 1, kLpu, kLpu, ierr);
    EXPECT_EQ(ierr, -1) << k.unit << k.sys << k.ini;
    EXPECT_TRUE(f.calls.empty());
    EXPECT_NE(output().find(k.message), std::string::npos) << output();
  }
}

TEST_F(HlaVisualisationTest, RefusedCallEndsWithTheBridgeTextsAndNoBox) {
  HlaTestSystem s = two_bodies();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  f.refuse(9, -2, "no such class", "class not in the object model");  // an attribute handle
  I32 ierr = 0;
  INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1", "INI1", 1, 2, 1, kLpu, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("no such class"), std::string::npos);
  EXPECT_NE(output().find("class not in the object model"), std::string::npos);
  EXPECT_EQ(output().find("successfully written"), std::string::npos);
}

// --- A whole system: forces, positioning elements and couplings between two bodies -----------

// Bodies with room for one specified force, one thruster, three external forces and four
// positioning elements each; couplings and their identifiers; the bodies' state as the
// calling program holds it (STATE), the working state (STATEW) left stale.
class VisSystem : public test_store::TypedTestStore {
 public:
  static constexpr I32 kNfixbd = 200, kMaxelm = 4, kMaxthr = 1, kMaxspf = 1, kMaxxfo = 3;
  static constexpr I32 kNikbdy = 240, kSystemText = 300, kBodyText = 860, kNikcpl = 40;
  static constexpr I32 kRcplRoom = 80;
  const kb::Lists lists{kNfixbd, kMaxelm, kMaxthr, kMaxspf, 0, 0, kMaxxfo};

  VisSystem(const std::vector<std::string>& bodies_ids, const std::vector<std::string>& couplings_ids)
      : TypedTestStore(800'000) {
    I32 ierr = 0;
    open(ierr);
    const auto nbdy = static_cast<I32>(bodies_ids.size());
    const auto ncpl = static_cast<I32>(couplings_ids.size());
    bodies(nbdy, kNikbdy, 70, ierr, kNfixbd);
    elements(kMaxelm, 400, ierr);
    define<I32>(ip::kTexts, kSystemText + kBodyText * nbdy + 30 * 40, ierr);
    for (const I32 a : {ip::KSPF, ip::KTHR, ip::KXFO}) define<I32>(a, 200, ierr);
    for (const I32 a : {ip::RSPF, ip::RTHR, ip::RXFO}) define<float>(a, 200, ierr);
    define<float>(ip::kLineProfiles, 4000, ierr);
    define<float>(ip::POSINI, 6 * nbdy, ierr);
    for (const I32 a : {dynarr::STATE, dynarr::STATEW, dynarr::STATOT}) {
      define<double>(a, 12 * nbdy, ierr);
    }
    define<double>(dynarr::VELLOC, 6 * nbdy, ierr);
    const View1<double> t = define<double>(dynarr::BODTRA, 9 * nbdy, ierr);
    for (I32 b = 0; b < nbdy; ++b) {
      for (I32 i : {1, 5, 9}) t(9 * b + i) = 1.0;
    }
    define<I32>(dynarr::kIntegrationInts, 20, ierr);
    if (ncpl > 0) couplings(ncpl, kNikcpl, kRcplRoom, ierr);
    ok = ierr == 0;
    pack_text("Mg", isys().part(sr::kMassUnitName, 2).all());
    sys(sr::kSystemTextWordCount) = kSystemText;
    sys(sy::NTXBDY) = kBodyText;
    sys(sy::MAXSPF) = kMaxspf;
    sys(sy::MAXTHR) = kMaxthr;
    sys(sy::MAXXFO) = kMaxxfo;
    // Stale working state: the log must not show it.
    for (I32 i = 1; i <= 12 * nbdy; ++i) array<double>(dynarr::STATEW)(i) = 99.0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 10, 2, 0, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kCouplings, 10, 2, 0, ierr);
    for (const std::string& id : bodies_ids) {
      I32 n = 0;
      ADD_ID(id, n, ORVA_NAMESPACE::kBodies, ierr);
    }
    for (const std::string& id : couplings_ids) {
      I32 n = 0;
      ADD_ID(id, n, ORVA_NAMESPACE::kCouplings, ierr);
    }
    ok = ok && ierr == 0;
  }

  // Body b's held state: its position, at rest.
  void place(I32 b, const std::vector<double>& position) {
    for (I32 i = 1; i <= 6; ++i) {
      array<double>(dynarr::STATE)(12 * (b - 1) + i) = View1<const double>(position)(i);
    }
  }
  // A constant heave force of 100 at the body's origin.
  void add_spf(I32 b) {
    const I32 j = ++kbdy(b)(kb::kSpecifiedForceCount);
    kbdy(b)(lists.spf_int(j)) =
        append(ip::KSPF, std::vector<I32>{1, 1, 1, 3, 0, 1}, kspf_);
    kbdy(b)(lists.spf_real(j)) =
        append(ip::RSPF, std::vector<float>{0, 0, 0, 0, 0, 0, 0, 1e6f, 100, 0, 0}, rspf_);
    sys(sy::NNSPF) += 1;
  }
  // A thruster at the stern pushing ahead with 200, never failing.
  void add_thruster(I32 b) {
    std::vector<I32> k(20, 0);
    layout::record_view(sysdb::kthr::kLayout, View1<I32>{k})(sysdb::kthr::kLimitSet) = 2;
    std::vector<float> r(30, 0.0f);
    const auto rv = layout::record_view(sysdb::rthr::kLayout, View1<float>(r));
    rv(sysdb::rthr::kPosition) = -40.0f;
    rv(sysdb::rthr::kThrust) = 200.0f;
    rv.words()(24) = 1.0f;
    const I32 j = ++kbdy(b)(kb::kThrusterCount);
    kbdy(b)(lists.thruster_int(j)) = append(ip::KTHR, k, kthr_);
    kbdy(b)(lists.thruster_real(j)) =
        append(ip::RTHR, r, rthr_);
    sys(sr::kThrusterTexts) += 1;
  }
  // An external force of `kind` in body axes, not exported, without input strings.
  void add_xfo(I32 b, I32 kind) {
    const I32 j = ++kbdy(b)(kb::kExternalForceCount);
    kbdy(b)(lists.xfo_int(j)) =
        append(ip::KXFO, std::vector<I32>{kind, 1, 0, 0, 0, 0, 0, 0, 0, 0}, kxfo_);
    kbdy(b)(lists.xfo_real(j)) =
        append(ip::RXFO, std::vector<float>(9, 0.0f), rxfo_);
    sys(sr::kExternalForceTotal) += 1;
    irbdy(b)(sysdb::irbdy::kExternalForceGroup) = 1;
  }
  // A catenary line given by its characteristic, from (x, 0, 0) on the body to an anchor.
  void add_catenary_line(I32 b, float x) {
    std::vector<I32> k(ke::kContactWords, 0);
    layout::record_view(ke::kLayout, View1<I32>{k})(ke::ITYELM) = ke::kCatenaryCharacteristic;
    std::vector<float> r(20, 0.0f);
    const auto rv = layout::record_view(re::kLayout, View1<float>(r));
    rv(re::kBreakingStrength) = 400.0f;
    rv(re::kPretension) = 2.0f;
    rv(re::kFairlead) = x;
    rv(re::kAnchor) = 10.0f * x;
    rv.at(re::kAnchor, 2) = -50.0f;
    add_element(b, k, r);
    ++kbdy(b)(kb::kCatenaryLines);
  }
  // A fender with its point on the body, characteristic from 0.2 to 1.2 (forces 0 and 500).
  void add_fender(I32 b) {
    namespace ef = re::fender;
    std::vector<I32> k(ke::kContactWords, 0);
    const auto kv = layout::record_view(ke::kLayout, View1<I32>(k));
    kv(ke::ITYELM) = ke::kBerthingFender, kv(ke::NPTH) = 2, kv(ke::fender::kPointFixed) = 1;
    std::vector<float> r(static_cast<std::size_t>(ef::record_words(2)), 0.0f);
    const auto rv = layout::record_view(re::kLayout, View1<float>(r));
    rv.at(ef::kFenderPoint, 1) = -15.0f;
    rv.at(ef::kPlanePoint, 1) = -17.0f;
    rv.at(ef::kNormal, 1) = -1.0f;
    const std::vector<float> table{0.2f, 1.2f, 0.0f, 500.0f};
    // The characteristic table follows the fixed words.
    for (I32 i = 1; i <= 4; ++i) rv.words()(ef::kTableBase + i) = View1<const float>(table)(i);
    add_element(b, k, r);
  }
  // Coupling c of `type` from body 1 to body 2 (a wire whose ends are not yet connected).
  void coupling(I32 c, I32 type) {
    kcpl(c)(kc::kType) = type;
    kcpl(c)(kc::kBody1) = 1;
    kcpl(c)(kc::kBody2) = 2;
  }

  bool ok = false;

 private:
  I32 kspf_ = 1, rspf_ = 1, kthr_ = 1, rthr_ = 1, kxfo_ = 1, rxfo_ = 1;
};

// BARGE1 (at (0, 0, -1.5)) with a specified force, a thruster, three catenary lines and then a
// fender; TUG1 (at (60, 0, -1)) with nothing; couplings C1 and C2 of type 1 and W1 of type 2.
VisSystem barge_and_tug() {
  VisSystem s({"BARGE1", "TUG1"}, {"C1", "C2", "W1"});
  s.place(1, {0, 0, -1.5, 0, 0, 0});
  s.place(2, {60, 0, -1, 0, 0, 0.5});
  s.add_spf(1);
  s.add_thruster(1);
  for (const float x : {20.0f, -20.0f, 30.0f}) s.add_catenary_line(1, x);
  s.add_fender(1);
  s.coupling(1, kc::kFixedElongation);
  s.coupling(2, kc::kFixedElongation);
  s.coupling(3, kc::kSimpleWire);
  return s;
}

// The sizes each registered object declared, by its name.
std::vector<std::pair<std::string, std::vector<I32>>> declared(const FakeFederation& f) {
  const std::vector<FakeCall> reg = f.named("REGISTEROBJ"), init = f.named("INITIALIZEOBJA");
  std::vector<std::pair<std::string, std::vector<I32>>> r;
  for (std::size_t i = 0; i < reg.size() && i < init.size(); ++i) {
    const std::vector<I32>& v = init[i].ints;  // object, n, n handles, n sizes
    r.emplace_back(reg[i].texts[0], std::vector<I32>(v.end() - v.at(1), v.end()));
  }
  return r;
}

TEST_F(HlaVisualisationTest, StaticLogOfTwoBodiesTheirForcesPositioningAndCouplings) {
  VisSystem s = barge_and_tug();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  I32 ierr = 9;
  INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1", "INI1", 1, 2, 1, kLpu, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Names from kind, number and owner; the sizes of each class's attributes: 6 values each of a
  // body; 3, 6, 1, 2, 120 of a force; 5, 3 N, E, S, S, 2 E, 2 S, 2 L of a slender system with L
  // lines, S segments, E elements and N nodes: three lines given by their characteristic (one
  // element and segment each), the fender's two lines of one element, a fixed elongation and a
  // wire without guide points (one line of one element).
  const std::vector<I32> body(5, 6), force{3, 6, 1, 2, 120};
  const std::vector<I32> lines3{5, 18, 3, 3, 3, 6, 6, 6}, lines2{5, 12, 2, 2, 2, 4, 4, 4};
  const std::vector<I32> line1{5, 6, 1, 1, 1, 2, 2, 2};
  EXPECT_EQ(declared(f), (std::vector<std::pair<std::string, std::vector<I32>>>{
                             {"BARGE1", body},
                             {"TUG1", body},
                             {"SpecifiedForce_1_BARGE1", force},
                             {"Thruster_1_BARGE1", force},
                             {"Positioning_1_BARGE1_CatenarySystem", lines3},
                             {"Positioning_2_BARGE1_Fender", lines2},
                             {"Coupling_1_FixedElong_C1", line1},
                             {"Coupling_2_FixedElong_C2", line1},
                             {"Coupling_3_SimpleWire_W1", line1}}));
  // The classes: two bodies, two forces, five slender systems; no wave object.
  std::vector<I32> classes;
  for (const FakeCall& c : f.named("REGISTEROBJ")) classes.push_back(c.ints[0]);
  const I32 b = f.classes.at("QAV.Body"), x = f.classes.at("QAV.ExternalForce");
  const I32 l = f.classes.at("QAV.SlenderSystem");
  EXPECT_EQ(classes, (std::vector<I32>{b, b, x, x, l, l, l, l, l}));
  // Registration, the first point, one send an object, the second point.
  std::vector<std::string> order;
  for (const FakeCall& c : f.calls) {
    if (c.name == "REGISTEROBJ" || c.name == "SYNC" || c.name == "SENDOBJUPDATES") {
      if (order.empty() || order.back() != c.name) order.push_back(c.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"REGISTEROBJ", "SYNC", "SENDOBJUPDATES", "SYNC"}));
  EXPECT_EQ(f.named("SENDOBJUPDATES").size(), 9u);
  EXPECT_TRUE(f.named("SENDTSOBJUPDATES").empty());
  // The bodies where the program holds them (not the stale working state), at rest.
  const auto values = [&](I32 object, const std::string& attribute) {
    const std::vector<double>* v = f.dp_value(object, attribute);
    return v != nullptr ? *v : std::vector<double>{};
  };
  const std::vector<double> zeros(6, 0.0);
  EXPECT_EQ(values(1, "position"), (std::vector<double>{0, 0, -1.5, 0, 0, 0}));
  EXPECT_EQ(values(1, "est_position"), (std::vector<double>{0, 0, -1.5, 0, 0, 0}));
  EXPECT_EQ(values(2, "position"), (std::vector<double>{60, 0, -1, 0, 0, 0.5}));
  for (const I32 object : {1, 2}) {
    for (const char* a : {"velocity", "acceleration", "est_velocity"}) {
      EXPECT_EQ(values(object, a), zeros) << object << a;
    }
  }
  // The coupling's first node at BARGE1's origin, its second at TUG1's: drawn where they are.
  const std::vector<double> nodes = values(7, "nodeCoordinates");
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_EQ(nodes[2], -1.5);
  EXPECT_EQ(nodes[3], 60.0);
  EXPECT_EQ(nodes[5], -1.0);
  // The box, and the tables released: nothing is left for a sender.
  EXPECT_NE(output().find("     !   vis-SYS1-INI1.ldat" + std::string(42, ' ') + "!"),
            std::string::npos);
  const HlaObjects& o = hla_objects();
  EXPECT_EQ(o.exported_bodies.at(1), -1);
  EXPECT_EQ(o.specified_forces.at(1, 1), -1);
  EXPECT_EQ(o.positioning.at(1, 1), -1);
  EXPECT_EQ(o.couplings.at(3), -1);
}

// Names of the other kinds: of external forces of kinds 3, 1 and 4 only the one of a library
// (kind 1) has an object, under its place in the list; a coupling of an unknown type has no
// type text; a distributed-element group and a general-line system.
TEST_F(HlaVisualisationTest, NamesOfExternalForcesUnknownCouplingsGroupsAndLineSystems) {
  VisSystem s({"BARGE1", "TUG1"}, {"C1", "C2", "W1", "W2"});
  ASSERT_TRUE(s.ok);
  for (const I32 kind : {3, 1, 4}) s.add_xfo(1, kind);
  s.coupling(1, kc::kFixedElongation);
  s.coupling(2, kc::kFixedElongation);
  s.coupling(3, kc::kSimpleWire);
  s.coupling(4, 11);
  // BARGE1's one group of one slender element of two strips, not exported.
  I32 ierr = 0;
  s.define<I32>(ip::KDHF, 10, ierr);
  s.define<float>(ip::RDHF, 24, ierr);
  const View1<I32> groups = s.define<I32>(ip::kSlenderGroups, 2 * 2, ierr);
  ASSERT_EQ(ierr, 0);
  s.sys(sy::NIKDHF) = 10;
  s.sys(sy::NIRDHF) = 24;
  s.sys(sy::kSlenderGroupRoom) = 1;
  s.sys(sr::kSlenderGroupCount) = 1;
  s.kbdy(1)(kb::kSlenderStart) = 1;
  s.kbdy(1)(kb::kRdhfStart) = 1;
  s.kbdy(1)(kb::kSlenderGroups) = 1;
  groups(1) = 1;
  layout::record_view(sysdb::kdhf::kLayout, s.array<I32>(ip::KDHF))(sysdb::kdhf::NSTRIP) = 2;
  layout::record_view(sysdb::rdhf::kLayout, s.array<float>(ip::RDHF))(sysdb::rdhf::XEL2) = 10.0f;
  // One general-line system, not exported.
  s.sys(sy::NLGEN) = 1;
  FakeFederation f;
  ierr = 9;
  INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1", "INI1", 1, 2, 1, kLpu, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(first_texts(f.named("REGISTEROBJ")),
            (std::vector<std::string>{"BARGE1", "TUG1", "ExtFor_2_BARGE1",
                                      "Coupling_1_FixedElong_C1", "Coupling_2_FixedElong_C2",
                                      "Coupling_3_SimpleWire_W1", "Coupling_4__W2",
                                      "DistrElemGroup_1_BARGE1", "GeneralLineSystem_1"}));
}

// The saved profile of a catenary line listed on the print file, and noted on the screen of an
// interactive run, when the screen print amount is 5.
TEST_F(HlaVisualisationTest, ProfileOfASavedLineIsListedFromTheFairleadToTheAnchor) {
  VisSystem s({"BARGE1", "TUG1"}, {});
  ASSERT_TRUE(s.ok);
  s.add_fender(1);
  // Line 2 of the element list: anchor (0, 0, -50), fairlead (300, 0, 0) on BARGE1 at the
  // origin; both saved profiles the same: node i at 10 (i - 1) from the anchor and (i - 1) up,
  // every element of tension 7; the line's own tension (word 4) 12.5.
  test_support::CatTestSpec spec;
  spec.npth = 2, spec.save = 1;
  spec.segments.assign(3, test_support::CatTestSegment{});
  for (auto& g : spec.segments) g.nel = 10;
  test_support::CatTestRecords line(spec);
  const auto r = layout::record_view(re::kLayout, View1<float>(line.r));
  r(re::kFairlead) = 300.0f;
  r.at(re::kAnchor, 2) = -50.0f;
  r(re::kPretension) = 12.5f;
  r(re::kBreakingStrength) = 5000.0f;
  r.words()(line.rec.dist_h(1)) = 100.0f;
  r.words()(line.rec.dist_h(2)) = 400.0f;
  View1<I32>(line.k)(line.rec.profile_start()) = 1;
  View1<float> store(line.profiles);
  for (I32 ih = 1; ih <= 2; ++ih) {
    const I32 at = line.rec.profile(1, ih);
    for (I32 i = 1; i <= 31; ++i) {
      store(at + i - 1) = 10.0f * static_cast<float>(i - 1);
      store(at + 2 * 31 + i - 1) = -50.0f + static_cast<float>(i - 1);
      if (i < 31) store(at + 3 * 31 + i - 1) = 7.0f;
    }
  }
  std::copy(line.profiles.begin(), line.profiles.end(),
            s.array<float>(ip::kLineProfiles).begin());
  s.add_element(1, line.k, line.r);
  s.kbdy(1)(kb::kCatenaryLines) = 1;
  SETVOK(4, 5);
  FakeFederation f;
  I32 ierr = 9;
  INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1", "INI1", 1, 2, 0, kLpu, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // (5G14.6): 0 as F10.5, 7 and 12.5 as F10.5 and F10.4, tens as F10.4, hundreds as F10.3, each
  // with four blanks behind. The fairlead first, then node 30 (10 from it, 21 up from the
  // anchor) ... node 1, the anchor, 300 away.
  const std::string title = "     Body  1  Line profile for positioning element  2";
  const std::string heading = "    Hdist  " + std::string(9, ' ') + "Xg" + std::string(12, ' ') +
                              "Yg" + std::string(12, ' ') + "Zg" + std::string(10, ' ') + "Tens";
  const std::string listing =
      "\n" + title + "\n" + heading + "\n" +
      "   0.00000       300.000       0.00000       0.00000       12.5000    \n" +
      "   10.0000       290.000       0.00000      -21.0000       7.00000    \n" +
      "   20.0000       280.000       0.00000      -22.0000       7.00000    \n";
  const std::string out = output();
  EXPECT_NE(out.find(listing), std::string::npos) << out;
  EXPECT_NE(out.find("   300.000       0.00000       0.00000      -50.0000       7.00000    \n"
                     "\n" + title + "\n     written to \".lis\" file\n\n"),
            std::string::npos)
      << out;
  // An interactive run shows the box on the screen as well.
  std::size_t boxes = 0;
  for (std::size_t at = out.find("successfully written to:"); at != std::string::npos;
       at = out.find("successfully written to:", at + 1)) {
    ++boxes;
  }
  EXPECT_EQ(boxes, 2u);
  // The amount is what asks for it.
  restart();
  SETVOK(4, 1);
  VisSystem quiet({"BARGE1", "TUG1"}, {});
  ASSERT_TRUE(quiet.ok);
  quiet.add_element(1, line.k, line.r);
  quiet.kbdy(1)(kb::kCatenaryLines) = 1;
  std::copy(line.profiles.begin(), line.profiles.end(),
            quiet.array<float>(ip::kLineProfiles).begin());
  FakeFederation g;
  INIT_VIS_COM(quiet.iwa(), 0.0f, 1.0f, "SYS1", "INI1", 1, 2, 0, kLpu, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(output().find("Line profile"), std::string::npos);
}

// A force library that knows the co-simulation behind BARGE1's kind-1 force.
class VisLibraryTest : public HlaVisualisationTest {
 protected:
  static force_library::Log& library_log() {
    return force_library::loaded_log(ORVA_FORCE_LIBRARY);
  }
};

TEST_F(VisLibraryTest, AFailedSecondCallNamesTheLibraryOrTheBridge) {
  const struct {
    I32 status;
    bool bridge;
  } cases[]{{-3, false}, {-901, true}};
  for (const auto& k : cases) {
    restart();
    VisSystem s({"BARGE1", "TUG1"}, {});
    ASSERT_TRUE(s.ok);
    s.add_xfo(1, 1);
    namespace es = EXTSTATES;
    I32 ierr = 0;
    // Slots: one per body, then BARGE1's external force.
    es::ALLOCATE_STOR(2, 1, 3, 1, 4, kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    LOAD_EXTFUNC(es::EXTFUNC_HANDLES()(3), ierr, ORVA_FORCE_LIBRARY, "gfexfo_");
    ASSERT_EQ(ierr, 0);
    es::table_word(es::EXTFUNC_TABLE(), 3, es::table::kHasInit) = 1;
    force_library::Log& log = library_log();
    log = {};
    log.status[2] = k.status;
    FakeFederation f;
    f.error_text = "bridge error";
    f.detail_text = "bridge detail";
    ierr = 9;
    INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1", "INI1", 1, 2, 1, kLpu, kLpu, ierr);
    EXPECT_EQ(ierr, -1) << k.status;
    // Both phases called, the second failing: no second point and no box.
    ASSERT_EQ(log.count, 2) << k.status;
    EXPECT_EQ(log.calls[0].mode, 1);
    EXPECT_EQ(log.calls[1].mode, 2);
    EXPECT_EQ(first_texts(f.named("SYNC")),
              (std::vector<std::string>{"Object_Registration_Completed"}));
    const std::string out = output();
    EXPECT_EQ(out.find("EXTERNAL FORCE DLL FAILED") != std::string::npos, !k.bridge) << out;
    EXPECT_EQ(out.find("bridge error") != std::string::npos, k.bridge) << out;
    EXPECT_EQ(out.find("bridge detail") != std::string::npos, k.bridge) << out;
    EXPECT_EQ(out.find("successfully written"), std::string::npos);
  }
}

// --- The dynamic program's diffracted waves ---------------------------------------------------

// One body with result buffers storing the elevations (group 5) of patch points 5 to 8 (codes
// 10 k + 7), its diffracted-wave export records and its patch name; wave method 4 with the
// wave-visualisation switch on.
class WaveBody : public test_store::ForceSumStore {
 public:
  // A system word, by its layout's word.
  I32& sys(layout::word_t<sysdb::isys::kLayout> w) {
    return layout::record_view(sysdb::isys::kLayout, TestStore::isys())(w);
  }
  WaveBody() {
    I32 ierr = 0;
    build(1, {{{5, {57, 67, 77, 87}}}}, ierr);
    define_missing({test_store::ints(ip::kTexts, 300 + 860), test_store::ints(ip::KDWE, 7),
                    test_store::reals(ip::RDWE, 5), test_store::doubles(dynarr::STATEW, 12),
                    test_store::doubles(dynarr::STATOT, 12)},
                   ierr);
    sys(sr::kSystemTextWordCount) = 300;
    sys(sy::NTXBDY) = 860;
    pack_text(
        "PATCH1",
        array<I32>(ip::kTexts)
            .part(static_cast<I32>(layout::word_index(sysdb::body_texts::start(300, 860, 1),
                                                      sysdb::body_texts::kDiffractedExportText)),
                  30)
            .all());
    layout::record_view(dynarr::simpar::kLayout,
                        array<I32>(dynarr::kSimulationParameters))(dynarr::simpar::METWAV) = 4;
    layout::record_view(dynarr::intint::kLayout,
                        array<I32>(dynarr::kIntegrationInts))(dynarr::intint::kWaveFlag) = 1;
    ok = ierr == 0;
  }
  // Master data (NX, NY, workers) with spacing 2 x 3, and worker data (W, NP).
  void master(I32 nx, I32 ny, I32 nw) {
    const View1<I32> k = array<I32>(ip::KDWE);
    k(1) = 1, k(2) = nw, k(3) = nx, k(4) = ny;
    array<float>(ip::RDWE)(1) = 2.0f;
    array<float>(ip::RDWE)(2) = 3.0f;
  }
  void worker(I32 w, I32 np) {
    const View1<I32> k = array<I32>(ip::KDWE);
    k(5) = 1, k(6) = w, k(7) = np;
  }
  void step(I32 slot, double time, I32& ierr) {
    namespace da = dynarr;
    UPD_HLA_DIFFWAV(sys(sy::NIKBDY), array<const I32>(ip::KBDY).all(), 1,
                    array<const double>(da::STATEW).all(), array<const double>(da::STATOT).all(),
                    array<const I32>(ip::KDWE).all(), array<const float>(ip::RDWE).all(), slot,
                    time, kNblk, array<const I32>(da::kChannelTable).all(),
                    array<const I32>(da::kComponentCodes).all(), kNgrp,
                    array<float>(da::kResultBuffers).all(), kLpu, ierr);
  }
  bool ok = false;
};

// A master of a 4 x 4 patch that is also worker 2 of 4 points: the log's object holds the whole
// patch in z1, first as 16 zeros; each step the body's own points go to patch places 5-8, the
// others stay zero; nobody is given or asked for an attribute.
TEST_F(HlaVisualisationTest, AWorkersElevationsTakeTheirPatchPlacesInTheLogsOneAttribute) {
  WaveBody s;
  ASSERT_TRUE(s.ok);
  s.master(4, 4, 4);
  s.worker(2, 4);
  const std::vector<float> z{1.5f, -0.5f, 2.25f, 0.75f};
  for (I32 k = 5; k <= 8; ++k) {
    s.set_channel(1, ChannelGroup::kDiffractedWave, 10 * k + 7, 2, View1<const float>(z)(k - 4));
    s.set_channel(1, ChannelGroup::kDiffractedWave, 10 * k + 7, 1, 99.0f);  // another step's slot
  }
  FakeFederation f;
  hla_test_records::model_handles(f);
  hla_objects().diffracted_waves.size(1);
  I32 ierr = 9;
  hla_register_visualised_diffracted_waves(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  hla_first_values_visualised_diffracted_waves(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<FakeCall> init = f.named("INITIALIZEOBJA");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(std::vector<I32>(init[0].ints.end() - 4, init[0].ints.end()),
            (std::vector<I32>{3, 2, 3, 16}));
  const std::vector<FakeCall> info = hla_test_records::calls(f, "UPDATEINTA", "iInfo");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(std::vector<I32>(info[0].ints.end() - 3, info[0].ints.end()),
            (std::vector<I32>{4, 4, 1}));
  std::vector<FakeCall> z1 = hla_test_records::calls(f, "UPDATEFLOATA", "z1");
  ASSERT_EQ(z1.size(), 1u);
  EXPECT_EQ(z1[0].reals, std::vector<double>(16, 0.0));
  EXPECT_TRUE(f.named("DIVESTAO").empty());
  EXPECT_TRUE(f.named("ACQUIREAO").empty());

  f.calls.clear();
  s.step(2, 0.3, ierr);
  ASSERT_EQ(ierr, 0) << output();
  z1 = hla_test_records::calls(f, "UPDATEFLOATA", "z1");
  ASSERT_EQ(z1.size(), 1u);
  std::vector<double> patch(16, 0.0);
  for (std::size_t k = 4; k < 8; ++k) patch[k] = z[k - 4];
  EXPECT_EQ(z1[0].reals, patch);
  EXPECT_EQ(f.named("UPDATEFLOATA").size(), 1u);  // no z2
  const std::vector<FakeCall> sends = f.named("SENDTSOBJUPDATES");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].reals[0], 0.3);
}

}  // namespace
}  // namespace orva::hla_visualisation_test
