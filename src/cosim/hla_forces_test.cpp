#include "cosim/hla_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_test_records.h"
#include "extlink/ext_states.h"
#include "extlink/hla_object_model.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "extlink/user_libraries.h"
#include "force_library.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/test_store_fixture.h"

namespace orva::hla_forces_test {
namespace {

using hla_testing::FakeCall;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace kb = sysdb::kbdy;
constexpr I32 kLpu = 6;

// Bodies with room for 4 specified forces, 2 thrusters and 3 external forces each, their
// records appended in order, the object texts behind the body texts, and the identifier map
// with the bodies (namespace 1) and the input strings (9).
class ForceSystem : public test_store::TypedTestStore {
 public:
  static constexpr I32 kNfixbd = 200, kMaxspf = 4, kMaxthr = 2, kMaxxfo = 3;
  static constexpr I32 kNikbdy = 230, kSystemText = 300, kBodyText = 860, kObjectTexts = 40;
  const kb::Lists lists{kNfixbd, 0, kMaxthr, kMaxspf, 0, 0, kMaxxfo};

  explicit ForceSystem(const std::vector<std::string>& ids) : TypedTestStore(800'000) {
    I32 ierr = 0;
    open(ierr);
    const auto nbdy = static_cast<I32>(ids.size());
    bodies(nbdy, kNikbdy, 70, ierr, kNfixbd);
    define<I32>(ip::kTexts, kSystemText + kBodyText * nbdy + 30 * kObjectTexts, ierr);
    for (const I32 a : {ip::KSPF, ip::KTHR, ip::KXFO, ip::KDYN}) define<I32>(a, 400, ierr);
    for (const I32 a : {ip::RSPF, ip::RTHR, ip::RXFO}) define<float>(a, 400, ierr);
    define<float>(ip::POSINI, 6 * nbdy, ierr);
    for (const I32 a : {dynarr::STATEW, dynarr::STATE}) define<double>(a, 12 * nbdy, ierr);
    define<double>(dynarr::VELLOC, 6 * nbdy, ierr);
    define<double>(dynarr::BODTRA, 9 * nbdy, ierr);
    define<I32>(dynarr::kIntegrationInts, 20, ierr);
    ok = ierr == 0;
    pack_text("Mg", isys().part(sr::kMassUnitName, 2).all());
    sys(sr::kSystemTextWordCount) = kSystemText;
    sys(sy::NTXBDY) = kBodyText;
    sys(sy::MAXSPF) = kMaxspf;
    sys(sy::MAXTHR) = kMaxthr;
    sys(sy::MAXXFO) = kMaxxfo;
    sys(sr::kHlaLinked) = 1;
    text(181, "localhost");
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 10, 2, 0, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kExternalForceInputs, 10, 30, 0, ierr);
    for (I32 b = 1; b <= nbdy; ++b) {
      I32 id = 0;
      ADD_ID(View1<const std::string>(ids)(b), id, ORVA_NAMESPACE::kBodies, ierr);
      yaw(b, 0.0);
    }
    ok = ok && ierr == 0;
  }

  // The body matrix of a heading of 0 or 90 degrees, exact.
  void yaw(I32 b, double degrees) {
    const double c = degrees == 90.0 ? 0.0 : 1.0, s = degrees == 90.0 ? 1.0 : 0.0;
    const std::vector<double> t{c, s, 0, -s, c, 0, 0, 0, 1};
    const View1<double> m = array<double>(dynarr::BODTRA);
    for (I32 i = 1; i <= 9; ++i) m(9 * (b - 1) + i) = View1<const double>(t)(i);
  }
  void text(std::int64_t first, const std::string& s) {
    pack_text(s, array<I32>(ip::kTexts).part(static_cast<I32>(first), 30).all());
  }
  void body_text(I32 b, layout::word_t<sysdb::body_texts::kLayout> offset, const std::string& s) {
    text(layout::word_index(sysdb::body_texts::start(kSystemText, kBodyText, b), offset), s);
  }
  void object_text(I32 k, const std::string& s) {
    text(kSystemText + static_cast<std::int64_t>(kBodyText) * nbdy() + 30 * (k - 1) + 1, s);
  }
  // Appends records to an array: their start.
  I32 append(I32 array_number, I32& used, const std::vector<I32>& words) {
    const View1<I32> a = array<I32>(array_number);
    const I32 start = used + 1;
    for (const I32 w : words) a(++used) = w;
    return start;
  }
  I32 append_real(I32 array_number, I32& used, const std::vector<float>& words) {
    const View1<float> a = array<float>(array_number);
    const I32 start = used + 1;
    for (const float w : words) a(++used) = w;
    return start;
  }
  // Specified force: kinds and components (start, end, amplitude, period, phase).
  struct Component {
    I32 kind;
    float start, end, amplitude, period, phase;
  };
  void add_spf(I32 b, I32 mode, I32 dof, bool exported, std::vector<float> point_direction,
               const std::vector<Component>& comps) {
    const auto n = static_cast<I32>(comps.size());
    std::vector<I32> k{n, 1, mode, dof, exported ? 1 : 0};
    for (const Component& c : comps) k.push_back(c.kind);
    std::vector<float> r = std::move(point_direction);
    // Blocks of n: start times, end times, amplitudes, periods, phases.
    for (float Component::*field : {&Component::start, &Component::end, &Component::amplitude,
                                    &Component::period, &Component::phase}) {
      for (const Component& c : comps) r.push_back(c.*field);
    }
    const I32 j = ++kbdy(b)(kb::kSpecifiedForceCount);
    kbdy(b)(lists.spf_int(j)) = append(ip::KSPF, kspf_, k);
    kbdy(b)(lists.spf_real(j)) =
        append_real(ip::RSPF, rspf_, r);
    sys(sy::NNSPF) += 1;
  }
  // Thruster at p, direction alpha, initial thrust, failure flag and time, scale R at word 24.
  void add_thruster(I32 b, std::vector<float> p, float thrust, I32 failure, float failure_time,
                    float scale) {
    std::vector<I32> k(20, 0);
    const auto kv = layout::record_view(sysdb::kthr::kLayout, View1<I32>(k));
    kv(sysdb::kthr::kFailureMode) = failure;
    kv(sysdb::kthr::kLimitSet) = 2;  // m: R at word 22 + m
    kv(sysdb::kthr::kHlaExport) = 1;
    std::vector<float> r(30, 0.0f);
    const auto rv = layout::record_view(sysdb::rthr::kLayout, View1<float>(r));
    rv(sysdb::rthr::kFailureTime) = failure_time;
    for (I32 i = 1; i <= 3; ++i) rv.at(sysdb::rthr::kPosition, i - 1) = View1<const float>(p)(i);
    rv(sysdb::rthr::kThrust) = thrust;
    rv.words()(24) = scale;
    const I32 j = ++kbdy(b)(kb::kThrusterCount);
    kbdy(b)(lists.thruster_int(j)) = append(ip::KTHR, kthr_, k);
    kbdy(b)(lists.thruster_real(j)) =
        append_real(ip::RTHR, rthr_, r);
    sys(sr::kThrusterTexts) += 1;
  }
  // External force of `kind`, frame, export flag, attack point and vector; input strings.
  void add_xfo(I32 b, I32 kind, I32 frame, I32 exported, std::vector<float> r,
               const std::vector<std::string>& strings = {}) {
    std::vector<I32> k{kind, frame, exported, 0, 0, 0, 0, 0, 0, static_cast<I32>(strings.size())};
    for (const std::string& s : strings) {
      I32 id = 0, ierr = 0;
      ADD_ID(s, id, ORVA_NAMESPACE::kExternalForceInputs, ierr);
      k.push_back(id);
    }
    const I32 j = ++kbdy(b)(kb::kExternalForceCount);
    kbdy(b)(lists.xfo_int(j)) = append(ip::KXFO, kxfo_, k);
    kbdy(b)(lists.xfo_real(j)) =
        append_real(ip::RXFO, rxfo_, r);
    sys(sr::kExternalForceTotal) += 1;
    irbdy(b)(sysdb::irbdy::kExternalForceGroup) = 1;
  }
  // A DP system with the manual-DP code and the commanded-force name.
  void dp(I32 b, I32 imadp, const std::string& name) {
    irbdy(b)(sysdb::irbdy::kDpGroup) = 1;
    std::vector<I32> k(30, 0);
    layout::record_view(sysdb::kdyn::kLayout, View1<I32>{k})(sysdb::kdyn::kManualDp) = imadp;
    kbdy(b)(kb::kDpRecord) = append(ip::KDYN, kdyn_, k);
    body_text(b, sysdb::body_texts::kPositioningText2, name);
  }

  bool ok = false;

 private:
  I32 kspf_ = 0, rspf_ = 0, kthr_ = 0, rthr_ = 0, kxfo_ = 0, rxfo_ = 0, kdyn_ = 0;
};

// Class handles 100 + class number, attribute handles 1000 + place; the megagram factor; every
// table sized for two bodies.
void model_handles(FakeFederation& f) {
  hla_test_records::model_handles(f);
  HlaObjects& o = hla_objects();
  o.specified_forces.size(2, 4);
  o.thrusters.size(2, 2);
  o.external_forces.size(2, 3);
  o.manual_dp.size(2);
}

// The values of the calls named `name` on `object` for `attribute`, in order.
std::vector<std::vector<double>> values(const FakeFederation& f, I32 object,
                                        const std::string& attribute) {
  std::vector<std::vector<double>> r;
  for (const FakeCall& c : f.named("UPDATEDPA")) {
    if (c.ints[0] == object && c.texts[0] == attribute) r.push_back(c.reals);
  }
  return r;
}

void expect_near(const std::vector<double>& got, const std::vector<double>& want, double tol,
                 const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], tol * std::max(1.0, std::fabs(want[i]))) << what << " " << i;
  }
}

class HlaForcesTest : public test_support::FolderConsoleTest {
 protected:
  // B1 (export name SHIP, yawed 90 degrees): four specified forces, three external forces
  // (only the second of kind 1 and exported), a DP system that may not be run by hand.
  // B2 (no export name): two exported thrusters, manual DP "B2_DP" (IMADP 1).
  static ForceSystem system() {
    ForceSystem s({"B1", "B2"});
    s.body_text(1, sysdb::body_texts::kExportNameText, "SHIP");
    s.yaw(1, 90.0);
    using C = ForceSystem::Component;
    s.add_spf(1, 1, 3, true, {3, 4, 0, 0, 0, 0},
              {C{1, 0, 1e6, 100, 0, 0}, C{2, 0, 1e6, 50, 10, 0}, C{1, -1, 0.0f, 7, 0, 0}});
    s.add_spf(1, 2, 0, true, {0, 2, 0, 1, 0, 0}, {C{1, 0, 1e6, 10, 0, 0}});
    s.add_spf(1, 2, 1, true, {1, 1, 0, 0, 0, 1}, {C{1, 0, 1e6, 10, 0, 0}});
    s.add_spf(1, 1, 5, true, {0, 0, 0, 0, 0, 0}, {C{1, 0, 1e6, -4, 0, 0}, C{3, 0, 1e6, 6, 0, 0}});
    for (I32 k = 1; k <= 4; ++k) s.object_text(4 + k, "SPF" + std::to_string(k));
    s.add_xfo(1, 3, 0, 0, std::vector<float>(9, 0.0f));
    s.add_xfo(1, 1, 1, 1, {3, 4, 0, 100, 0, 0, 0, 0, 50});
    s.add_xfo(1, 2, 0, 0, std::vector<float>(9, 0.0f));
    s.add_thruster(2, {-40, 0, -5}, 200, 1, 100, 1.5f);
    s.add_thruster(2, {-40, 0, -5}, 200, 0, 100, 1.5f);
    // Thruster texts behind 2 x 4 specified-force and 2 x 3 external-force texts.
    s.object_text(15, "THR1");
    s.object_text(16, "THR2");
    s.object_text(4 + 4 + 3 + 1, "OTHER3");  // the kind-3 force's co-simulation name
    s.dp(1, 0, "B1_DP");
    s.dp(2, 1, "B2_DP");
    return s;
  }
};

TEST_F(HlaForcesTest, RegistrationNamesAndOrderAndOneObjectPerExportedForce) {
  ForceSystem s = system();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  model_handles(f);
  I32 ierr = 9;
  hla_register_forces(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  hla_register_manual_dp(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  std::vector<std::string> names;
  for (const FakeCall& c : f.named("REGISTEROBJ")) {
    names.push_back(c.texts[0]);
    EXPECT_EQ(c.ints[0], 102);  // QAV.ExternalForce
  }
  EXPECT_EQ(names, (std::vector<std::string>{"SPF1", "SPF2", "SPF3", "SPF4", "THR1", "THR2",
                                             "ExtFor   2_B1", "B2_DP"}));
  // Every object declares attackPoint, force, iInfo, dInfo, cInfo with 3, 6, 1, 2, 120.
  for (const FakeCall& c : f.named("INITIALIZEOBJA")) {
    EXPECT_EQ(std::vector<I32>(c.ints.begin() + 1, c.ints.end()),
              (std::vector<I32>{5, 1005, 1006, 1007, 1008, 1009, 3, 6, 1, 2, 120}));
  }
  const HlaObjects& o = hla_objects();
  EXPECT_EQ(o.external_forces.at(1, 1), -1);
  EXPECT_EQ(o.external_forces.at(1, 2), 7);
  EXPECT_EQ(o.external_forces.at(1, 3), -1);
  EXPECT_EQ(o.manual_dp.at(1), -1);  // IMADP 0
  EXPECT_EQ(o.manual_dp.at(2), 8);
}

TEST_F(HlaForcesTest, FirstValuesOfEachKindAndTheManualDpObject) {
  ForceSystem s = system();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  model_handles(f);
  I32 ierr = 0;
  hla_register_forces(s.iwa(), kLpu, ierr);
  hla_register_manual_dp(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  hla_first_values_forces(s.iwa(), 0.0f, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  hla_first_values_manual_dp(s.iwa(), kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const double tol = 1e-6;
  struct Want {
    I32 object;
    std::vector<double> force, info, point;
  };
  // Heave: s = 100 + 50 cos 0 (the third component ended at 0), a = 157, r = 5. A body-x force
  // of 10 at (0, 2, 0) turned 90 degrees; a moment of 10 about body z; pitch at the origin
  // (r taken as 1): s = -4, a = 10. The thrusters: r = sqrt(1625); the second one has not its
  // failure flag set, so no thrust. The external force (100, 0, 0, 0, 0, 50) in body axes.
  const double r = 1500.0 * std::sqrt(1625.0);
  const std::vector<Want> want{{1, {0, 0, 150000, 0, 0, 0}, {157000, 785000}, {3, 4, 0}},
                               {2, {0, 10000, 0, 0, 0, -20000}, {10000, 20000}, {0, 2, 0}},
                               {3, {0, 0, 0, 0, 0, 10000}, {0, 10000}, {1, 1, 0}},
                               {4, {0, 0, 0, 4000, 0, 0}, {10000, 10000}, {0, 0, 0}},
                               {5, {200000, 0, 0, 0, -1000000, 0}, {1500, r}, {-40, 0, -5}},
                               {6, {0, 0, 0, 0, 0, 0}, {1500, r}, {-40, 0, -5}},
                               {7, {0, 100000, 0, 0, 0, 50000}, {100000, 500000}, {3, 4, 0}},
                               {8, {0, 0, 0, 0, 0, 0}, {3000, 2 * r}, {1, 0, 0}}};
  for (const Want& w : want) {
    const std::string what = "object " + std::to_string(w.object);
    ASSERT_EQ(values(f, w.object, "force").size(), 1u) << what;
    expect_near(values(f, w.object, "force")[0], w.force, tol, what);
    expect_near(values(f, w.object, "dInfo")[0], w.info, tol, what);
    expect_near(values(f, w.object, "attackPoint")[0], w.point, tol, what);
  }
  // Each object: iInfo 120, dInfo, cInfo, attackPoint, force, send; SHIP's forces name it,
  // B2's have no export name.
  std::vector<std::string> order;
  for (const FakeCall& c : f.calls) {
    if (c.name == "REGISTEROBJ" || c.name == "INITIALIZEOBJA") continue;
    if (!c.ints.empty() && c.ints[0] == 1)
      order.push_back(c.name + (c.texts.empty() ? "" : ":" + c.texts[0]));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"UPDATEINTA:iInfo", "UPDATEDPA:dInfo",
                                             "UPDATECHARA:cInfo", "UPDATEDPA:attackPoint",
                                             "UPDATEDPA:force", "SENDOBJUPDATES"}));
  for (const FakeCall& c : f.named("UPDATEINTA")) EXPECT_EQ(c.ints[2], 120);
  const std::vector<FakeCall> info = f.named("UPDATECHARA");
  ASSERT_EQ(info.size(), 8u);
  EXPECT_EQ(info[0].texts[1], "SHIP" + std::string(116, '\0'));
  EXPECT_EQ(info[4].texts[1], std::string(120, '\0'));
  EXPECT_EQ(info[7].texts[1], std::string(120, '\0'));
  // The manual-DP object then gives up dInfo, attackPoint and force, in that order.
  std::vector<std::string> divested;
  for (const FakeCall& c : f.named("DIVESTAO")) {
    EXPECT_EQ(c.ints[0], 8);
    EXPECT_EQ(c.ints[2], 1);
    divested.push_back(c.texts[0]);
  }
  EXPECT_EQ(divested, (std::vector<std::string>{"dInfo", "attackPoint", "force"}));
}

TEST_F(HlaForcesTest, VisualisationTakesEveryForceNamedByKindPlaceAndBodyIdentifier) {
  ForceSystem s = system();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  model_handles(f);
  I32 ierr = 9;
  hla_register_forces(s.iwa(), kLpu, ierr, true);
  ASSERT_EQ(ierr, 0) << output();
  // Export flags do not matter; of B1's external forces of kinds 3, 1 and 2 the second and the
  // third, under their places in the body's list.
  std::vector<std::string> names;
  for (const FakeCall& c : f.named("REGISTEROBJ")) names.push_back(c.texts[0]);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "SpecifiedForce_1_B1", "SpecifiedForce_2_B1", "SpecifiedForce_3_B1",
                       "SpecifiedForce_4_B1", "Thruster_1_B2", "Thruster_2_B2", "ExtFor_2_B1",
                       "ExtFor_3_B1"}));
  hla_first_values_forces(s.iwa(), 0.0f, kLpu, ierr, true);
  ASSERT_EQ(ierr, 0) << output();
  // cInfo the body's identifier (not SHIP, its export name), NUL bytes to 120.
  const std::vector<FakeCall> info = f.named("UPDATECHARA");
  ASSERT_EQ(info.size(), 8u);
  EXPECT_EQ(info[0].texts[1], "B1" + std::string(118, '\0'));
  EXPECT_EQ(info[4].texts[1], "B2" + std::string(118, '\0'));
  EXPECT_EQ(f.named("SENDOBJUPDATES").size(), 8u);
}

TEST_F(HlaForcesTest, DiscoveryFindsTheOtherFederatesForcesAndTakesAKind4AttackPoint) {
  ForceSystem s = system();
  ASSERT_TRUE(s.ok);
  // The first external force becomes kind 4.
  const I32 kpos = s.kbdy(1)(s.lists.xfo_int(1));
  s.array<I32>(ip::KXFO)(kpos) = 4;
  {
    FakeFederation f;
    model_handles(f);
    const I32 h = f.play_object("OTHER3", "QAV.ExternalForce");
    f.set_dp(h, "force", {1, 2, 3, 4, 5, 6});
    f.set_dp(h, "attackPoint", {1.5, 2.5, 3.5});
    I32 ierr = 9;
    hla_discover_forces(s.iwa(), kLpu, ierr);
    ASSERT_EQ(ierr, 0) << output();
    EXPECT_EQ(hla_objects().external_forces.at(1, 1), h);
    const View1<float> rxfo = s.array<float>(ip::RXFO);
    const I32 rpos = s.kbdy(1)(s.lists.xfo_real(1));
    EXPECT_EQ(rxfo(rpos), 1.5f);
    EXPECT_EQ(rxfo(rpos + 1), 2.5f);
    EXPECT_EQ(rxfo(rpos + 2), 3.5f);
  }
  // An unknown name fails the set-up with the two bridge texts.
  s.array<I32>(ip::KXFO)(kpos) = 3;
  restart();
  FakeFederation f;
  model_handles(f);
  I32 ierr = 0;
  hla_discover_forces(s.iwa(), kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f.error_reads, 2);
  EXPECT_EQ(f.calls.back().name, "GETOBJ");
}

// The whole set-up with a library that knows the co-simulation behind B1's kind-1 force.
class HlaForceLibraryTest : public HlaForcesTest {
 protected:
  static void load(I32 nbdy) {
    namespace es = EXTSTATES;
    I32 ierr = 0;
    // Slots: one per body, then B1's three external forces; the kind-1 force is slot nbdy + 2.
    es::ALLOCATE_STOR(nbdy, 1, nbdy + 3, 1, 4, kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    LOAD_EXTFUNC(es::EXTFUNC_HANDLES()(nbdy + 2), ierr, ORVA_FORCE_LIBRARY, "gfexfo_");
    ASSERT_EQ(ierr, 0);
    es::table_word(es::EXTFUNC_TABLE(), nbdy + 2, es::table::kHasInit) = 1;
  }
  // The library's log, through its exported entry.
  static force_library::Log& library_log() {
    return force_library::loaded_log(ORVA_FORCE_LIBRARY);
  }
};

TEST_F(HlaForceLibraryTest, ThePhasesSeeModes123InTheirPlacesAndABadStatusEndsTheSetUp) {
  for (const I32 failing : {0, 2}) {
    restart();
    ForceSystem s = system();
    ASSERT_TRUE(s.ok);
    // B1's kind-1 force with two input strings.
    const I32 kpos = s.kbdy(1)(s.lists.xfo_int(2));
    I32 id = 0, st = 0;
    ADD_ID("WIND_SPEED", id, ORVA_NAMESPACE::kExternalForceInputs, st);
    ADD_ID("SEA_STATE", id, ORVA_NAMESPACE::kExternalForceInputs, st);
    const auto kxfo = layout::record_at(sysdb::kxfo::kLayout, s.array<I32>(ip::KXFO), kpos - 1);
    kxfo(sysdb::kxfo::NSTR) = 2;
    kxfo(sysdb::kxfo::kParameters) = 1;
    kxfo.at(sysdb::kxfo::kParameters, 1) = 2;
    s.array<I32>(ip::KXFO)(s.kbdy(1)(s.lists.xfo_int(1))) =
        2;  // no discovery
    load(2);
    force_library::Log& log = library_log();
    log = {};
    if (failing != 0) log.status[failing] = -3;
    FakeFederation f;
    const I32 sim = f.play_object("simManager", "QAV.SimManager");
    f.set_int(sim, "stopRequested", {0});
    // The library calls made when each synchronisation point is reached.
    std::vector<int> at_sync;
    int at_first_register = -1;
    f.on_call = [&](FakeFederation&, const FakeCall& c) {
      if (c.name == "SYNC") at_sync.push_back(log.count);
      if (c.name == "REGISTEROBJ" && at_first_register < 0) at_first_register = log.count;
    };
    I32 ierr = 9;
    INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
    if (failing == 2) {
      EXPECT_EQ(ierr, -1);
      EXPECT_EQ(log.count, 2);
      EXPECT_EQ(f.error_reads, 2);
      EXPECT_EQ(at_sync, (std::vector<int>{1}));
      continue;
    }
    ASSERT_EQ(ierr, 0) << output();
    ASSERT_EQ(log.count, 3);
    EXPECT_EQ(at_first_register, 0);
    EXPECT_EQ(at_sync, (std::vector<int>{1, 2, 3}));  // phase 3 just before the last point
    for (int k = 0; k < 3; ++k) {
      const force_library::Call& c = log.calls[k];
      EXPECT_EQ(c.mode, k + 1);
      EXPECT_EQ(c.body, 1);
      EXPECT_EQ(c.strings, 2);
      EXPECT_EQ(std::string(c.text[0]), "WIND_SPEED" + std::string(110, ' '));
      EXPECT_EQ(std::string(c.text[1]), "SEA_STATE" + std::string(111, ' '));
    }
    EXPECT_EQ(EXTSTATES::istate_record()(EXTSTATES::istate::kMode), 4);
  }
}

}  // namespace
}  // namespace orva::hla_forces_test
