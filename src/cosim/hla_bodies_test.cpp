/*
 * Checks the per-step body exchange against a fake federation that plays the other federates'
 * objects and logs the calls made to it. A test first runs the full set-up, which then empties the
 * log, so call number 0 is the first one of the update under test. The update works on the test
 * system's own arrays, with STATEW in the place of STATE and VELTOT in the place of VELCOPY, and
 * the results are read back from there.
 */
#include "cosim/hla_bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_test_system.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_system.h"

namespace orva::hla_bodies_test {
namespace {

using hla_test_system::BodySpec;
using hla_test_system::HlaTestSystem;
using hla_testing::FakeCall;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
constexpr I32 kLpu = 6;

class HlaBodiesTest : public test_support::FolderConsoleTest {
 protected:
  // The set-up against the fake, with the driven bodies' objects played at rest.
  static void set_up(HlaTestSystem& s, FakeFederation& f, const std::vector<BodySpec>& bodies) {
    f.set_int(f.play_object("simManager", "QAV.SimManager"), "stopRequested", {0});
    for (const BodySpec& b : bodies) {
      if (!b.driven) continue;
      // Played before INIT_HLA_COM, because a driven body without a position and a velocity is
      // refused. Estimates and acceleration stay absent until a test gives them.
      const I32 h = f.play_object(b.name, "QAV.Body");
      f.set_dp(h, "position", std::vector<double>(6, 0.0));
      f.set_dp(h, "velocity", std::vector<double>(6, 0.0));
    }
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), 0.1f, 0.0f, 1, kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    f.calls.clear();
  }
  // visual becomes IVISUAL. The tests here pass 0, so only bodies marked for export are sent.
  static void update(HlaTestSystem& s, double dt, double t, I32 visual, I32& ierr) {
    const auto d = [&](I32 a) { return s.array<double>(a).all(); };
    UPD_HLA_BODY(s.isys().words().all(), HlaTestSystem::kNikbdy,
                 s.array<I32>(sysdb::ipdms::KBDY).all(), s.nbdy(), d(dynarr::STATEW),
                 d(dynarr::VELLOC), d(dynarr::VELTOT), d(dynarr::ACCGLB), d(dynarr::ACCLOC),
                 d(dynarr::STATOT), d(dynarr::BODTRA), s.array<I32>(sysdb::ipdms::kTexts).all(), dt,
                 t, visual, kLpu, ierr);
  }
};

void expect_near(const std::vector<double>& got, const std::vector<double>& want, double tol,
                 const std::string& what) {
  // The sizes are asserted first because the loop indexes both vectors by the length of got. A
  // tolerance of 0.0 asks for equal values.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << i;
}

// A body yawed 90 degrees: body x is global y. Body-axis velocity (1, 0, 0, 0, 0, 0.1) is
// global (0, 1, 0, 0, 0, 0.1); body-axis acceleration (0, 0.5, 0, ...) is global (-0.5, 0, 0);
// one step of 0.1 ahead: position + 0.1 V, velocity + 0.1 A.
TEST_F(HlaBodiesTest, AnExportedBodySendsItsMotionInGlobalAxesWithTheOneStepEstimates) {
  const std::vector<BodySpec> bodies{{"SHIP", true, false, 1}};
  HlaTestSystem s(bodies);
  FakeFederation f;
  set_up(s, f, bodies);
  const double half_pi = std::numbers::pi / 2;
  const std::vector<double> t{0, 1, 0, -1, 0, 0, 0, 0, 1};
  const std::vector<double> pos{10, 20, 0, 0, 0, half_pi};
  const View1<const double> tv(t), posv(pos);
  for (I32 i = 1; i <= 9; ++i) s.array<double>(dynarr::BODTRA)(i) = tv(i);
  for (I32 i = 1; i <= 6; ++i) s.working(1).at(body_state::kX, i - 1) = posv(i);
  const std::vector<double> vb{1, 0, 0, 0, 0, 0.1}, ab{0, 0.5, 0, 0, 0, 0};
  const View1<const double> vbv(vb), abv(ab);
  for (I32 i = 1; i <= 6; ++i) {
    s.array<double>(dynarr::VELLOC)(i) = vbv(i);
    s.array<double>(dynarr::ACCLOC)(i) = abv(i);
  }
  // Starts at 9 so that the 0 checked below proves the routine cleared it.
  I32 ierr = 9;
  update(s, 0.1, 0.3, 0, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Five attribute updates and one send for the single exported body.
  ASSERT_EQ(f.calls.size(), 6u);
  // Listed in the order of the calls, so the sequence is checked too. In est_position y is 20 + 1
  // * 0.1 = 20.1 and the yaw gains 0.1 * 0.1 = 0.01; in est_velocity x is 0 - 0.5 * 0.1 = -0.05.
  const std::vector<std::pair<std::string, std::vector<double>>> sent{
      {"position", pos},
      {"velocity", {0, 1, 0, 0, 0, 0.1}},
      {"acceleration", {-0.5, 0, 0, 0, 0, 0}},
      {"est_position", {10, 20.1, 0, 0, 0, half_pi + 0.01}},
      {"est_velocity", {-0.05, 1, 0, 0, 0, 0.1}}};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(f.calls[i].texts[0], sent[i].first);
    expect_near(f.calls[i].reals, sent[i].second, 1e-15, sent[i].first);
  }
  EXPECT_EQ(f.calls[5].name, "SENDTSOBJUPDATES");
  // The send carries the time stamp, here the t given to update, not the step length 0.1.
  EXPECT_EQ(f.calls[5].reals[0], 0.3);
}

// Roll 0.1, pitch 0.2 and global angular velocity (0.01, 0.02, 0.03) with the body's matrix
// the identity: Euler rates roll' = p + (q sin r + r cos r) tan p, pitch' = q cos - r sin, yaw'
// = (q sin + r cos) / cos pitch.
TEST_F(HlaBodiesTest, ADrivenBodyTakesTheEstimatesOnlyWhenBothCame) {
  const std::vector<BodySpec> bodies{{"TUG", false, true, 4}};
  const double phi = 0.1, theta = 0.2, p = 0.01, q = 0.02, r = 0.03;
  // The term that the roll and yaw rates share, about 0.0318468 here. Roll is then 0.01 +
  // 0.0318468 * 0.20271 = 0.0164557, and yaw 0.0318468 / 0.980067 = 0.0324945.
  const double sr = q * std::sin(phi) + r * std::cos(phi);
  const std::vector<double> rates{p + sr * std::tan(theta),
                                  q * std::cos(phi) - r * std::sin(phi), sr / std::cos(theta)};
  // Both sources carry the same angles and angular velocity, so the expected rates hold in each
  // case and only the linear parts tell which source was taken.
  const std::vector<double> plain{1, 2, 3, phi, theta, 0.3}, est{4, 5, 6, phi, theta, 0.3};
  const std::vector<double> vel{0.5, 0.6, 0.7, p, q, r}, est_vel{0.8, 0.9, 1.0, p, q, r};
  struct Case {
    const char* what;
    bool est_position, est_velocity, acceleration;
  };
  // The first case also leaves out the acceleration and so covers the zero fill. The second shows
  // that a lone estimate is dropped and the plain pair used whole, not mixed with it.
  for (const Case& c : {Case{"plain only", false, false, false},
                        Case{"est_position alone", true, false, true},
                        Case{"both estimates", true, true, true}}) {
    restart();
    HlaTestSystem s(bodies);
    // A new fake for each case, so an estimate given in one is not there in the next.
    FakeFederation f;
    set_up(s, f, bodies);
    // Elements 1, 5 and 9 are the diagonal. With the identity, body axes and global axes agree, so
    // VELLOC and VELTOT must repeat V exactly.
    for (I32 i : {1, 5, 9}) s.array<double>(dynarr::BODTRA)(i) = 1.0;
    const I32 tug = f.objects.at("TUG").handle;
    f.set_dp(tug, "position", plain);
    f.set_dp(tug, "velocity", vel);
    if (c.est_position) f.set_dp(tug, "est_position", est);
    if (c.est_velocity) f.set_dp(tug, "est_velocity", est_vel);
    if (c.acceleration) f.set_dp(tug, "acceleration", {0.1, 0.2, 0.3, 0, 0, 0});
    I32 ierr = 9;
    update(s, 0.1, 0.1, 0, ierr);
    ASSERT_EQ(ierr, 0) << c.what;
    const bool both = c.est_position && c.est_velocity;
    const std::vector<double>& P = both ? est : plain;
    const std::vector<double>& V = both ? est_vel : vel;
    std::vector<double> st(12);
    const View1<double> stv(st);
    for (I32 i = 1; i <= 12; ++i) stv(i) = s.state()(i);
    expect_near(std::vector<double>(st.begin(), st.begin() + 6), P, 0.0, c.what);
    expect_near(std::vector<double>(st.begin() + 6, st.begin() + 9),
                std::vector<double>(V.begin(), V.begin() + 3), 0.0, c.what);
    expect_near(std::vector<double>(st.begin() + 9, st.end()), rates, 1e-15, c.what);
    // Written-out numbers beside the formula above, so that a mistake in the test's own formula
    // would show as well.
    expect_near(std::vector<double>(st.begin() + 9, st.end()), {0.0164557, 0.0169051, 0.0324945},
                1e-7, c.what);
    const View1<double> acc = s.array<double>(dynarr::ACCGLB);
    const double a1 = c.acceleration ? 0.1 : 0.0;
    EXPECT_EQ(acc(1), a1) << c.what;
    const View1<const double> Vv(V);
    for (I32 i = 1; i <= 6; ++i) {
      EXPECT_EQ(s.array<double>(dynarr::VELLOC)(i), Vv(i)) << c.what;
      EXPECT_EQ(s.array<double>(dynarr::VELTOT)(i), Vv(i)) << c.what;
    }
  }
}

TEST_F(HlaBodiesTest, TheThirdDrivenBodyFailingLeavesTwoUpdatedAndSendsNothing) {
  // SHIP gives the send pass something to do, so an empty log of updates shows that the failure
  // stopped the routine before that pass.
  const std::vector<BodySpec> bodies{{"A", false, true, 4}, {"B", false, true, 4},
                                     {"C", false, true, 4}, {"SHIP", true, false, 1}};
  HlaTestSystem s(bodies);
  FakeFederation f;
  set_up(s, f, bodies);
  for (const char* name : {"A", "B"}) {
    f.set_dp(f.objects.at(name).handle, "position", {7, 7, 7, 0, 0, 0});
  }
  // Takes back the position played at set-up. C can still be found by name, and it is the required
  // read that is refused.
  f.clear_dp(f.objects.at("C").handle, "position");
  f.error_text = "no position";
  f.detail_text = "C sent nothing";
  I32 ierr = 0;
  update(s, 0.1, 0.1, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(s.working(1)(body_state::kX), 7.0);
  EXPECT_EQ(s.working(2)(body_state::kX), 7.0);
  // Still the zero position received during set-up, as C fails before its state is written.
  EXPECT_EQ(s.working(3)(body_state::kX), 0.0);
  EXPECT_TRUE(f.named("UPDATEDPA").empty());
  EXPECT_TRUE(f.named("SENDTSOBJUPDATES").empty());
  // One read for the error text and one for the longer detail text.
  EXPECT_EQ(f.error_reads, 2);
}

TEST_F(HlaBodiesTest, AnExportedSeparatedBodySendsItsSeparatedPosition) {
  const std::vector<BodySpec> bodies{{"SEP", true, false, 2}};
  HlaTestSystem s(bodies);
  // The state gets 1 to 6 and STATOT 10 to 60, so the values sent reveal which array was read.
  for (I32 i = 1; i <= 6; ++i) {
    s.working(1).at(body_state::kX, i - 1) = i;
    s.array<double>(dynarr::STATOT)(i) = 10.0 * i;
  }
  FakeFederation f;
  set_up(s, f, bodies);
  I32 ierr = 0;
  update(s, 0.1, 0.1, 0, ierr);
  ASSERT_EQ(ierr, 0);
  // The first logged call is the position update.
  EXPECT_EQ(f.calls[0].reals, (std::vector<double>{10, 20, 30, 40, 50, 60}));
}

}  // namespace
}  // namespace orva::hla_bodies_test
