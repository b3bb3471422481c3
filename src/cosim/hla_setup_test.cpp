#include "cosim/hla_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_test_system.h"
#include "extlink/ext_states.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "extlink/inijvm.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva::hla_setup_test {
namespace {

using hla_test_system::HlaTestSystem;
using hla_testing::FakeCall;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
constexpr I32 kLpu = 6;

class HlaSetupTest : public test_support::FolderConsoleTest {
 protected:
  // SHIP exported at (1, 2, 3, 0.1, 0.2, 0.3); TUG driven, its federate's TUG at heave 2.0.
  static HlaTestSystem two_bodies(const std::string& unit = "Mg",
                                  const std::string& host = "localhost") {
    HlaTestSystem s({{"SHIP", true, false, 1}, {"TUG", false, true, 4}}, unit, host);
    const auto ship = s.working(1);
    for (I32 i = 1; i <= 6; ++i) ship.at(body_state::kX, i - 1) = 0.5 * i;
    return s;
  }
  // The other federates: "simManager" with stopRequested `stop`, TUG with all five attributes.
  static void play(FakeFederation& f, I32 stop = 0) {
    const I32 sim = f.play_object("simManager", "QAV.SimManager");
    f.set_int(sim, "stopRequested", {stop});
    const I32 tug = f.play_object("TUG", "QAV.Body");
    f.set_dp(tug, "position", {0, 0, 1.5, 0, 0, 0});
    f.set_dp(tug, "velocity", {0, 0, 0, 0, 0, 0});
    f.set_dp(tug, "acceleration", {0, 0, 0, 0, 0, 0});
    f.set_dp(tug, "est_position", {5, 6, 2.0, 0.01, 0.02, 0.03});
    f.set_dp(tug, "est_velocity", {0, 0, 0, 0, 0, 0});
  }
};

std::vector<std::string> names(const std::vector<FakeCall>& calls) {
  std::vector<std::string> r;
  for (const FakeCall& c : calls) r.push_back(c.name);
  return r;
}

TEST_F(HlaSetupTest, TwoBodiesJoinDeclareRegisterSendDiscoverInTheFederationsOrder) {
  HlaTestSystem s = two_bodies();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  play(f);
  I32 ierr = 9;
  INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<FakeCall>& c = f.calls;
  std::size_t k = 0;
  // The join: host, port, federation, federate, the time step as a double.
  ASSERT_EQ(c[k].name, "JOIN");
  EXPECT_EQ(c[k].texts, (std::vector<std::string>{"localhost", "ORVAFED", "fentar"}));
  EXPECT_EQ(c[k].ints[0], 8989);
  EXPECT_EQ(c[k].reals[0], static_cast<double>(0.1f));
  ++k;
  const std::vector<std::string> classes{"QAV.Body", "QAV.ExternalForce", "QAV.ReferencePoint",
      "QAV.OneAxisControllable", "QAV.SlenderSystem", "QAV.IncidentWave", "QAV.DiffractedWave",
      "QAV.LongCrestedWave", "QAV.ControllableConnection", "QAV.ConnectionPoint",
      "QAV.ConnectableLineEnd", "QAV.ActivePipeRoute", "QAV.SimManager"};
  for (const std::string& name : classes) {
    EXPECT_EQ(c[k].name, "GETCLSH");
    EXPECT_EQ(c[k++].texts[0], name);
  }
  std::vector<std::string> attributes;
  for (std::size_t a = 0; a < 57; ++a, ++k) {
    EXPECT_EQ(c[k].name, "GETCLSAH");
    attributes.push_back(c[k].texts[0]);
  }
  // The diffracted wave (class handle 106) has iInfo, rInfo, position, then z1 .. z10.
  EXPECT_EQ(attributes[29], "iInfo");
  EXPECT_EQ(attributes[31], "position");
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(attributes[static_cast<std::size_t>(31 + n)], "z" + std::to_string(n));
  EXPECT_EQ(attributes[56], "stopRequested");
  // Publication (12) then subscription (9): class handle, count, handles, type codes.
  const std::vector<I32> pub{100, 102, 103, 101, 104, 105, 106, 107, 108, 109, 110, 111};
  const std::vector<I32> sub{101, 102, 103, 106, 108, 111, 110, 100, 112};
  const std::vector<I32> sizes{5, 5, 3, 5, 8, 3, 13, 4, 3, 1, 2, 4, 1};
  for (const auto& [list, name] : {std::pair{pub, "PUBLISHCA"}, std::pair{sub, "SUBSCRIBECA"}}) {
    for (const I32 h : list) {
      ASSERT_EQ(c[k].name, name);
      EXPECT_EQ(c[k].ints[0], h);
      const I32 n = sizes[static_cast<std::size_t>(h - 100)];
      EXPECT_EQ(c[k].ints[1], n);
      EXPECT_EQ(c[k].ints.size(), static_cast<std::size_t>(2 + 2 * n));
      ++k;
    }
  }
  // The Body list: handles 1000..1004, all doubles.
  const FakeCall body_pub = f.named("PUBLISHCA")[0];
  EXPECT_EQ(body_pub.ints, (std::vector<I32>{100, 5, 1000, 1001, 1002, 1003, 1004, 3, 3, 3, 3, 3}));
  // The simulation manager's one integer attribute.
  EXPECT_EQ(f.named("SUBSCRIBECA")[8].ints, (std::vector<I32>{112, 1, 1056, 1}));

  const std::vector<std::string> rest{"REGISTEROBJ", "INITIALIZEOBJA", "SYNC", "UPDATEDPA",
      "UPDATEDPA", "UPDATEDPA", "UPDATEDPA", "UPDATEDPA", "SENDOBJUPDATES", "SYNC", "GETOBJ",
      "GETINTA", "GETOBJ", "GETDPA", "GETDPA", "GETDPA", "GETDPA", "GETDPA", "SYNC"};
  EXPECT_EQ(names(std::vector<FakeCall>(c.begin() + static_cast<std::ptrdiff_t>(k), c.end())), rest);
  EXPECT_EQ(c[k].texts[0], "SHIP");
  EXPECT_EQ(c[k + 1].ints, (std::vector<I32>{c[k + 1].ints[0], 5, 1000, 1001, 1002, 1003, 1004,
                                             6, 6, 6, 6, 6}));
  EXPECT_EQ(c[k + 2].texts[0], "Object_Registration_Completed");
  const std::vector<double> p{0.5, 1.0, 1.5, 2.0, 2.5, 3.0}, zero(6, 0.0);
  const std::vector<std::pair<std::string, std::vector<double>>> first{
      {"position", p}, {"velocity", zero}, {"acceleration", zero}, {"est_position", p},
      {"est_velocity", zero}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(c[k + 3 + i].texts[0], first[i].first);
    EXPECT_EQ(c[k + 3 + i].reals, first[i].second);
  }
  EXPECT_EQ(c[k + 9].texts[0], "Object_Initialization_Completed");
  EXPECT_EQ(c[k + 10].texts[0], "simManager");
  EXPECT_EQ(c[k + 11].texts[0], "stopRequested");
  EXPECT_EQ(c[k + 12].texts[0], "TUG");
  EXPECT_EQ((std::vector<std::string>{c[k + 13].texts[0], c[k + 14].texts[0], c[k + 15].texts[0],
                                      c[k + 16].texts[0], c[k + 17].texts[0]}),
            (std::vector<std::string>{"est_position", "est_velocity", "position", "velocity",
                                      "acceleration"}));
  EXPECT_EQ(c[k + 18].texts[0], "Object_Discovery_Completed");
  EXPECT_EQ(EXTSTATES::istate_record()(EXTSTATES::istate::kMode), 4);

  // TUG takes its sent estimate: POSINI in single precision, state 1-6.
  const View1<float> posini = s.array<float>(sysdb::ipdms::POSINI);
  const std::vector<double> est{5, 6, 2.0, 0.01, 0.02, 0.03};
  const View1<const double> estv(est);
  for (I32 i = 1; i <= 6; ++i) {
    EXPECT_EQ(posini(6 + i), static_cast<float>(estv(i)));
    EXPECT_EQ(s.working(2).at(body_state::kX, i - 1), estv(i));
  }
  const HlaObjects& o = hla_objects();
  EXPECT_EQ(o.HLA_FORCE_FACTOR, 1000.0f);
  EXPECT_EQ(o.reference_modulus, 7.0e7f);
  EXPECT_EQ(o.exported_bodies.at(1), 3);  // after the two played objects
  EXPECT_EQ(o.exported_bodies.at(2), -1);
  EXPECT_EQ(o.driven_bodies.at(2), 2);
  EXPECT_EQ(o.sim_manager, 1);
  EXPECT_EQ(hla_com_link().log_file_flag, 0);
}

// Before the first step the run holds its bodies in the held state only; the working state is
// rebuilt from it at the start of every step. SHIP (exported, yawed by 90 degrees, with an
// exported group of one slender element of one strip from its origin 10 ahead in body axes)
// and TUG (driven) start away from the origin: the first values show them there, and TUG's
// received start position is where the first step finds it.
TEST_F(HlaSetupTest, FirstValuesAndADrivenBodysStartAreTheHeldState) {
  HlaTestSystem s({{"SHIP", true, false, 1}, {"TUG", false, true, 4}});
  const double yaw = 1.5707963267948966;
  const std::vector<double> held{100, -20, -4, 0, 0, yaw, 0.5, 0.25, 0, 0, 0, 0.01,
                                 30,  5,   -1, 0, 0, 0,   0.2, 0,    0, 0, 0, 0};
  const View1<double> h = s.held_state();
  for (I32 i = 1; i <= 24; ++i) h(i) = View1<const double>(held)(i);
  const std::vector<double> ship_matrix{0, 1, 0, -1, 0, 0, 0, 0, 1};  // body x along global y
  for (I32 i = 1; i <= 9; ++i) {
    s.array<double>(dynarr::BODTRA)(i) = View1<const double>(ship_matrix)(i);
  }
  I32 ierr = 0;
  const auto kdhf = layout::record_view(sysdb::kdhf::kLayout, s.define<I32>(ip::KDHF, 10, ierr));
  const auto rdhf = layout::record_view(sysdb::rdhf::kLayout, s.define<float>(ip::RDHF, 24, ierr));
  const View1<I32> groups = s.define<I32>(ip::kSlenderGroups, 2 * 2, ierr);
  ASSERT_TRUE(s.ok && ierr == 0);
  s.sys(sy::NIKDHF) = 10;
  s.sys(sy::NIRDHF) = 24;
  s.sys(sy::kSlenderGroupRoom) = 1;
  s.sys(sr::kSlenderGroupCount) = 1;
  s.kbdy(1)(kb::kSlenderStart) = 1;
  s.kbdy(1)(kb::kRdhfStart) = 1;
  s.kbdy(1)(kb::kSlenderGroups) = 1;
  groups(1) = 1;  // one element, exported
  groups(2) = 1;
  kdhf(sysdb::kdhf::NSTRIP) = 1;
  rdhf(sysdb::rdhf::SPEVOL) = 0.0314159f;
  rdhf(sysdb::rdhf::XEL2) = 10.0f;
  // The group's name behind the body blocks and the group's description block.
  s.text(HlaTestSystem::kSystemTextWords + 2 * HlaTestSystem::kBodyTextWords + 30 + 1, "RISER");
  FakeFederation f;
  play(f);
  ierr = 9;
  INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();

  const HlaObjects& o = hla_objects();
  const auto sent = [&](I32 object, const std::string& attribute) {
    const std::vector<double>* v = f.dp_value(object, attribute);
    return v != nullptr ? *v : std::vector<double>{};
  };
  const std::vector<double> ship_at(held.begin(), held.begin() + 6), zeros(6, 0.0);
  const I32 ship = o.exported_bodies.at(1);
  EXPECT_EQ(sent(ship, "position"), ship_at);
  EXPECT_EQ(sent(ship, "est_position"), ship_at);
  EXPECT_EQ(sent(ship, "velocity"), zeros);
  // The element's ends: SHIP's origin, and 10 along its x axis, which points along global y.
  EXPECT_EQ(sent(o.slender_groups.at(1, 1), "nodeCoordinates"),
            (std::vector<double>{100, -20, -4, 100, -10, -4}));

  // TUG takes the estimate it was sent into the held state, where the step starts from, and
  // into the working state; its held velocities stay. SHIP's held state is left as it was.
  const std::vector<double> est{5, 6, 2.0, 0.01, 0.02, 0.03};
  const View1<const double> estv(est), heldv(held);
  for (I32 i = 1; i <= 6; ++i) {
    EXPECT_EQ(h(12 + i), estv(i)) << i;
    EXPECT_EQ(s.working(2).at(body_state::kX, i - 1), estv(i)) << i;
    EXPECT_EQ(s.array<float>(ip::POSINI)(6 + i), static_cast<float>(estv(i))) << i;
    EXPECT_EQ(h(18 + i), heldv(18 + i)) << i;
  }
  for (I32 i = 1; i <= 12; ++i) EXPECT_EQ(h(i), heldv(i)) << i;
}

TEST_F(HlaSetupTest, MassUnitsChooseTheFactorOrEndTheSetUpBeforeAnyCall) {
  const std::vector<std::tuple<std::string, float, float>> good{
      {"Mg", 1000.0f, 7.0e7f}, {"mg", 1000.0f, 7.0e7f}, {"MG", 1000.0f, 7.0e7f},
      {"mG", 1000.0f, 7.0e7f}, {"kg", 1.0f, 7.0e10f}, {"Kg", 1.0f, 7.0e10f},
      {"KG", 1.0f, 7.0e10f}, {"kG", 1.0f, 7.0e10f}};
  for (const auto& [unit, factor, modulus] : good) {
    restart();
    HlaTestSystem s = two_bodies(unit);
    FakeFederation f;
    play(f);
    I32 ierr = 9;
    INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
    EXPECT_EQ(ierr, 0) << unit;
    EXPECT_EQ(hla_objects().HLA_FORCE_FACTOR, factor) << unit;
    EXPECT_EQ(hla_objects().reference_modulus, modulus) << unit;
  }
  for (const std::string unit : {"t", "tonne", ""}) {
    restart();
    HlaTestSystem s = two_bodies(unit);
    FakeFederation f;
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
    EXPECT_EQ(ierr, -1) << unit;
    EXPECT_TRUE(f.calls.empty()) << unit;
    EXPECT_EQ(output(), "     UNIT OF MASS NOT VALID FOR HLA SIMULATION\n") << unit;
  }
}

// Every call refused in turn: the set-up prints the two bridge texts once and stops there. The
// optional reads of the driven body (its estimates and acceleration) are the exception: their
// refusal is not a failure.
TEST_F(HlaSetupTest, ARefusedCallPrintsTheTwoBridgeTextsAndEndsTheSetUp) {
  std::size_t total = 0;
  {
    HlaTestSystem s = two_bodies();
    FakeFederation f;
    play(f);
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    total = f.calls.size();
  }
  for (std::size_t k = 1; k <= total; ++k) {
    restart();
    HlaTestSystem s = two_bodies();
    FakeFederation f;
    play(f);
    f.refuse(static_cast<I32>(k), -5, "the error", "the detail");
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
    const FakeCall& refused = View1<const FakeCall>(f.calls)(static_cast<I32>(k));
    const bool optional = refused.name == "GETDPA" &&
                          (refused.texts[0] == "est_position" ||
                           refused.texts[0] == "est_velocity" ||
                           refused.texts[0] == "acceleration");
    if (optional) {
      EXPECT_EQ(ierr, 0) << k;
      EXPECT_EQ(f.error_reads, 0) << k;
      continue;
    }
    EXPECT_EQ(ierr, -1) << k << " " << refused.name;
    EXPECT_EQ(f.calls.size(), k) << k;
    EXPECT_EQ(f.error_reads, 2) << k;
    EXPECT_EQ(output(), "     the error\n     the detail\n") << k;
  }
}

TEST_F(HlaSetupTest, AStopRequestedAtDiscoveryFailsTheSetUp) {
  HlaTestSystem s = two_bodies();
  FakeFederation f;
  play(f, 1);
  I32 ierr = 0;
  INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f.calls.back().name, "GETINTA");
  EXPECT_EQ(f.error_reads, 2);
}

TEST_F(HlaSetupTest, AFileHostJoinsTheLogFileFederationAndOtherSpellingsAreHostNames) {
  {
    HlaTestSystem s = two_bodies("Mg", "   file://runs/cosim.ldat");
    FakeFederation f;
    play(f);
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(f.calls[0].name, "JOINDUM");
    EXPECT_EQ(f.calls[0].texts, (std::vector<std::string>{"runs/cosim.ldat", "ORVAFED"}));
    EXPECT_EQ(f.calls[0].ints[0], 1);  // the log is written
    EXPECT_EQ(hla_com_link().log_file_flag, -1);
  }
  restart();
  HlaTestSystem s = two_bodies("Mg", "FILE://x");
  FakeFederation f;
  play(f);
  I32 ierr = 0;
  INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(f.calls[0].name, "JOIN");
  EXPECT_EQ(f.calls[0].texts[0], "FILE://x");
  EXPECT_EQ(hla_com_link().log_file_flag, 0);
}

TEST_F(HlaSetupTest, AStepBelowTheFederationResolutionAndOtherStagesAreRefused) {
  for (const auto& [dt, stage] : {std::pair{0.00004f, 1}, std::pair{0.1f, 2}, std::pair{0.1f, 0}}) {
    restart();
    HlaTestSystem s = two_bodies();
    FakeFederation f;
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), dt, 0.0f, stage, kLpu, ierr);
    EXPECT_EQ(ierr, -1) << dt << " " << stage;
    EXPECT_TRUE(f.calls.empty());
    EXPECT_FALSE(output().empty());
  }
}

TEST_F(HlaSetupTest, FederationTimeIsAWholeNumberOfTenthMillisecondsIn64Bits) {
  // 0.05 s is 500 units: step n ends at 500 n / 10000.
  for (std::int64_t n = 1; n <= 3; ++n) {
    EXPECT_EQ(hla_federation_time(n, 0.05), static_cast<double>(500 * n) / 10000.0);
  }
  EXPECT_EQ(hla_federation_time(2, 0.05), 0.1);
  EXPECT_EQ(hla_federation_time(3, 0.05), 0.15);
  // 0.03333 s rounds to 333 units: step 3 at 999 units.
  EXPECT_EQ(hla_federation_time(3, 0.03333), 0.0999);
  // 6,450,000 steps of 500 units are 3.225e9 units, past 2^31: 322500 s exactly.
  EXPECT_EQ(hla_federation_time(6'450'000, 0.05), 322500.0);
  EXPECT_EQ(hla_time_units(0.00004), 0);
}

}  // namespace
}  // namespace orva::hla_setup_test
