#include "stationkeeping/fender_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "numerics/rotations.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::fender_model_test {
namespace {

using I32 = std::int32_t;
using FenderTest = test_support::FolderConsoleTest;

// One body's motion as the force sums hand it over.
struct Motion {
  std::array<double, 12> state{};
  std::array<double, 9> gamma{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<double, 6> velloc{};
  Motion& at(std::array<double, 3> x, std::array<double, 3> angles = {}) {
    for (I32 i = 1; i <= 3; ++i) {
      View1{state}(i) = View1{x}(i);
      View1{state}(3 + i) = View1{angles}(i);
    }
    D_TRAMAT(angles, gamma);
    return *this;
  }
  Motion& moving(std::array<double, 3> v, std::array<double, 3> w = {}) {
    for (I32 i = 1; i <= 3; ++i) {
      View1{state}(6 + i) = View1{v}(i);
      View1{velloc}(3 + i) = View1{w}(i);
    }
    return *this;
  }
  ContactEnd end() const { return {0, state, gamma, velloc}; }
};
const ContactEnd kEarth{1, {}, {}, {}};

// A fender's records in one precision: by default a point fender at the origin of body 1
// pressing the earth plane z = 0 from above, free beyond d = 0, pushing 100 per unit of
// compression, without damping or friction.
template <class R>
struct Fender {
  I32 contact = -2, free = 0, stick_flag = 0, first_call = 0;
  std::array<R, 3> stick{}, point{}, plane{}, normal{0, 0, 1}, xaxis{1, 0, 0}, yaxis{0, 1, 0};
  std::array<R, 3> roller{1, 0, 0};
  std::array<R, 6> ref1{}, ref2{};
  R hx = 1e8, hy = 1e8, vlim = 0, kf = 1, mus = 0, mud = 0, exponent = 1;
  I32 model = 1, method = 1, iter = 0;
  std::vector<R> d{-1, 0}, f{100, 0}, c{0, 0};

  FenderData<R> data() {
    return {contact, free,   stick_flag, first_call, stick,  ref1, ref2,
            point,   plane,  normal,     xaxis,      yaxis,  hx,   hy,
            roller,  vlim,   kf,         mus,        mud,    exponent, model,
            method,  iter,   static_cast<I32>(d.size()), d,   f,    c};
  }
  FenderResult<R> run(const ContactEnd& one, const ContactEnd& two, I32& ierr) {
    FenderData<R> fd = data();
    FenderResult<R> out;
    if constexpr (std::is_same_v<R, double>) {
      D_FOFEN(one, two, fd, out, 6, ierr);
    } else {
      FOFEN(one, two, fd, out, 6, ierr);
    }
    return out;
  }
};

TEST_F(FenderTest, AtTheLastDistanceThereIsNoForceAndTheFenderIsNotFreeYet) {
  struct Case {
    double z;
    I32 free;
    double force;
  };
  for (const Case& c : {Case{0.0, 0, 0.0}, Case{0.1, 1, 0.0}, Case{-0.25, 0, 25.0}}) {
    Fender<double> f;
    f.contact = 0;
    f.first_call = 1;
    I32 ierr = 0;
    const auto out = f.run(Motion{}.at({0, 0, c.z}).end(), kEarth, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(f.free, c.free) << c.z;
    EXPECT_DOUBLE_EQ(out.values[4], c.force) << c.z;
    EXPECT_DOUBLE_EQ(out.end1[2], c.force) << c.z;  // pushed up, away from the plane
  }
}

// A fender is active again only after it has been free at a state update and has come back
// inside the rectangle at a distance of at least d(1); that evaluation gives no force yet.
TEST_F(FenderTest, AnInactiveFenderWaitsUntilItHasBeenFree) {
  struct Step {
    double x, z;
    I32 contact;
    double force;
  };
  const std::vector<Step> below = {{0, -1.2, -1, 0},   // starts behind its characteristic
                                   {0, -1.5, -1, 0},   // pressed harder: still nothing
                                   {0, -0.5, -1, 0},   // not free since
                                   {0, 0.1, -1, 0},    // free at this update
                                   {0, -0.5, 0, 0},    // back inside: active, no force yet
                                   {0, -0.5, 0, 50}};  // the force starts
  const std::vector<Step> outside = {{2, -0.5, -1, 0},    // reaches the plane outside
                                     {0, -1.2, -1, 0},    // enters below d(1)
                                     {0, -0.5, -1, 0},    // so it has not been free
                                     {2, -0.5, -1, 0},    // outside again: free
                                     {0, -0.5, 0, 0},     // enters at d >= d(1)
                                     {0, -0.5, 0, 50}};
  for (const auto* steps : {&below, &outside}) {
    Fender<double> f;
    f.hx = f.hy = 1.0;
    I32 i = 0;
    for (const Step& s : *steps) {
      ++i;
      I32 ierr = 0;
      const auto out = f.run(Motion{}.at({s.x, 0, s.z}).end(), kEarth, ierr);
      EXPECT_EQ(f.contact, s.contact) << "step " << i;
      EXPECT_DOUBLE_EQ(out.values[0], s.force) << "step " << i;
    }
  }
}

TEST_F(FenderTest, DampingIsLinearBelowTheVelocityLimitAndAddsWhileClosing) {
  struct Case {
    double vz, damping;
  };
  const double c = 10.0;
  for (const Case& k : {Case{-0.05, c * std::sqrt(0.1) / 0.1 * 0.05},
                        Case{-0.2, c * std::sqrt(0.2)}, Case{0.2, -c * std::sqrt(0.2)},
                        Case{0.0, 0.0}}) {
    Fender<double> f;
    f.c = {c, c};
    f.exponent = 0.5;
    f.vlim = 0.1;
    I32 ierr = 0;
    const auto out = f.run(Motion{}.at({0, 0, -0.5}).moving({0.3, 0, k.vz}).end(), kEarth, ierr);
    EXPECT_NEAR(out.values[4], 50.0 + k.damping, 1e-5) << k.vz;
    // Without friction the force stays normal to the plane, whatever the sliding speed.
    EXPECT_EQ(out.values[5], 0.0);
    EXPECT_EQ(out.values[1], 0.0);
    EXPECT_NEAR(out.values[3], out.values[4], 1e-12);
  }
}

// A block pressed with Fn = 100 sticks until the spring reaches mu_s Fn = 50, then slides at
// mu_d Fn = 30 with its stick point dragged along; it sticks again when the spring falls below
// the sliding force. Trial evaluations (switch 1) change no state.
TEST_F(FenderTest, StickSlipFrictionIsCoulomb) {
  struct Step {
    double x;
    I32 iter;
    double friction, fx;
    I32 stick_flag;
  };
  Fender<double> f;
  f.f = {200, 0};
  f.mus = 0.5;
  f.mud = 0.3;
  f.kf = 100;
  I32 i = 0;
  for (const Step& s : {Step{0.0, 0, 0, 0, 0}, Step{0.2, 0, 20, -20, 0},
                        Step{0.6, 1, 30, -30, 0},  // a trial beyond the limit keeps sticking
                        Step{0.45, 0, 45, -45, 0}, Step{0.6, 0, 30, -30, 1},
                        Step{0.7, 0, 30, -30, 1},  // dragged: stick point now at 0.4
                        Step{0.5, 0, 10, -10, 0}, Step{0.3, 0, 10, 10, 0}}) {
    ++i;
    f.iter = s.iter;
    I32 ierr = 0;
    const auto out = f.run(Motion{}.at({s.x, 0, -0.5}).end(), kEarth, ierr);
    EXPECT_NEAR(out.values[4], 100.0, 1e-9) << "step " << i;
    EXPECT_NEAR(out.values[5], s.friction, 1e-9) << "step " << i;
    EXPECT_NEAR(out.values[1], s.fx, 1e-9) << "step " << i;
    EXPECT_NEAR(out.values[0], std::hypot(100.0, s.fx), 1e-9) << "step " << i;
    EXPECT_EQ(f.stick_flag, s.stick_flag) << "step " << i;
  }
  // Leaving the plane resets: sliding, stick point under the fender point.
  I32 ierr = 0;
  f.run(Motion{}.at({0.9, 0.0, 0.5}).end(), kEarth, ierr);
  EXPECT_EQ(f.stick_flag, 1);
  EXPECT_EQ(f.stick, (std::array<double, 3>{0.9, 0.0, 0.0}));
}

TEST_F(FenderTest, ARollerHasNoFrictionAcrossItsAxis) {
  Fender<double> f;
  f.model = 2;
  f.mus = f.mud = 0.5;
  f.kf = 100;
  I32 ierr = 0;
  f.run(Motion{}.at({0, 0, -0.5}).end(), kEarth, ierr);
  auto out = f.run(Motion{}.at({0, 0.2, -0.5}).end(), kEarth, ierr);
  EXPECT_EQ(out.values[5], 0.0);
  EXPECT_EQ(out.values[2], 0.0);
  out = f.run(Motion{}.at({0.2, 0.2, -0.5}).end(), kEarth, ierr);
  EXPECT_NEAR(out.values[5], 20.0, 1e-9);
  EXPECT_NEAR(out.values[1], -20.0, 1e-9);
  EXPECT_EQ(out.values[2], 0.0);
  EXPECT_EQ(ierr, 0);
}

// With a gap the fender acts before the point reaches the plane; its friction spring stretches
// with the motion of the contact point since the last update.
TEST_F(FenderTest, WithAGapTheFrictionSpringFollowsTheContactPoint) {
  Fender<double> f;
  f.d = {0, 1};
  f.f = {100, 0};
  f.mus = f.mud = 0.5;
  f.kf = 100;
  I32 ierr = 0;
  auto out = f.run(Motion{}.at({0, 0, 0.5}).end(), kEarth, ierr);
  EXPECT_NEAR(out.values[4], 50.0, 1e-9);
  EXPECT_EQ(out.values[5], 0.0);
  // The spring stretches by the step of the contact point and keeps sticking below mu_s Fn.
  out = f.run(Motion{}.at({0.1, 0, 0.5}).end(), kEarth, ierr);
  EXPECT_NEAR(out.values[5], 10.0, 1e-9);
  EXPECT_NEAR(out.values[1], -10.0, 1e-9);
  EXPECT_EQ(f.stick_flag, 0);
  EXPECT_NEAR(f.stick[0], -0.1, 1e-12);
  out = f.run(Motion{}.at({0.2, 0, 0.5}).end(), kEarth, ierr);
  EXPECT_NEAR(out.values[5], 20.0, 1e-9);
  // Leaving clears the elongation.
  f.run(Motion{}.at({0.2, 0, 1.5}).end(), kEarth, ierr);
  EXPECT_EQ(f.stick, (std::array<double, 3>{}));
  EXPECT_EQ(ierr, 0);
}

TEST_F(FenderTest, BothPrecisionsAgree) {
  struct Case {
    bool gap, roller;
    std::array<double, 3> x, angles, v, w;
  };
  const std::vector<Case> cases = {
      {false, false, {0.1, 0.2, -0.4}, {0.05, -0.02, 0.3}, {0.1, 0.0, -0.05}, {0.01, 0.0, 0.02}},
      {false, true, {0.3, -0.1, -0.6}, {0.0, 0.03, -0.2}, {0.0, 0.2, 0.1}, {0.0, 0.01, 0.0}},
      {true, false, {-0.2, 0.4, 0.3}, {0.02, 0.02, 1.0}, {0.05, -0.05, -0.1}, {0.0, 0.0, 0.05}},
      {true, false, {0.0, 0.0, 1.5}, {}, {}, {}}};
  for (const Case& c : cases) {
    Fender<double> fd;
    Fender<float> ff;
    const auto setup = [&](auto& f) {
      f.point = {0.1f, 0.0f, -0.1f};
      f.vlim = 0.2f;
      f.exponent = 0.7f;
      f.mus = 0.4f;
      f.mud = 0.3f;
      f.kf = 500.0f;
      f.model = c.roller ? 2 : 1;
      f.method = 2;
      f.c = {5.0f, 5.0f, 5.0f};
      if (c.gap) {
        f.d = {0.0f, 0.5f, 1.0f};
        f.f = {200.0f, 60.0f, 0.0f};
      } else {
        f.d = {-1.0f, -0.5f, 0.0f};
        f.f = {300.0f, 80.0f, 0.0f};
      }
    };
    setup(fd);
    setup(ff);
    for (I32 step = 0; step < 3; ++step) {
      Motion m;
      std::array<double, 3> x = c.x;
      x[0] += 0.05 * step;
      m.at(x, c.angles).moving(c.v, c.w);
      I32 e1 = 0, e2 = 0;
      const auto od = fd.run(m.end(), kEarth, e1);
      const auto of = ff.run(m.end(), kEarth, e2);
      EXPECT_EQ(e1, 0);
      EXPECT_EQ(e2, 0);
      EXPECT_EQ(fd.contact, ff.contact);
      EXPECT_EQ(fd.stick_flag, ff.stick_flag);
      for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(of.values[i], od.values[i], 1e-4 * (1.0 + std::abs(od.values[i])))
            << "case gap " << c.gap << " step " << step << " value " << i + 1;
        EXPECT_NEAR(of.end1[i], od.end1[i], 1e-4 * (1.0 + std::abs(od.end1[i])));
      }
    }
  }
}

TEST_F(FenderTest, FailuresAreReported) {
  Fender<double> f;
  I32 ierr = 0;
  f.run(kEarth, kEarth, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR - Both bodies cannot be \"earth\""));
  EXPECT_TRUE(shown("FOFEN \n *** AT OR NEAR LABEL  100"));
  EXPECT_EQ(f.contact, -2);  // nothing stored
  // A table that does not increase fails the linear force interpolation; the state is kept.
  take_output();
  f.d = {0, -1};
  f.f = {0, 100};
  f.contact = 0;
  ierr = 0;
  f.run(Motion{}.at({0, 0, -2}).end(), kEarth, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("LABEL  112"));
  EXPECT_EQ(f.first_call, 1);
}

// ---- The coupling and the positioning element ----------------------------------------------

using coupling_test::CouplingSystem;
namespace kc = sysdb::kcpl;
namespace rf = sysdb::rcpl::words::fender;

// A fender coupling with the fender point at the origin of body FENDER and the plane z = 0 of
// body PLANE, the characteristic of Fender<double>.
void fender_coupling(CouplingSystem& sys, I32 fender, I32 plane, double mus = 0.0) {
  const auto k = sys.kcpl_record(1);
  const auto r = sys.rcpl_record(1);
  const I32 n = 2;
  const std::int64_t b = rf::b(n);
  k(kc::kType) = kc::kFender;
  k(kc::kBody1) = fender;
  k(kc::kBody2) = plane;
  k(kc::kPoints) = n;
  k(kc::elongation::kInterpolation) = 1;
  k(kc::fender::kFenderModel) = 1;
  k(kc::fender::kContactState) = -2;
  r(rf::kDampingExponent) = 1.0;
  const std::array<double, 6> table = {-1, 0, 100, 0, 0, 0};
  for (I32 i = 1; i <= 6; ++i) r.at(rf::kVelocityLimit, i) = View1{table}(i);
  const auto at = [&](layout::word_t<rf::tail::kLayout> w) -> double& {
    return r.words()(static_cast<I32>(layout::word_index(b + 1, w)));
  };
  at(rf::tail::kStaticFriction) = mus;
  at(rf::tail::kSlidingFriction) = mus;
  const auto tail = layout::record_at(rf::tail::kLayout, r.words(), b);
  tail(rf::tail::kStiffness) = 100.0;
  tail.at(rf::tail::kNormal, 2) = 1.0;
  tail(rf::tail::kPlaneX) = 1.0;
  tail.at(rf::tail::kPlaneY, 1) = 1.0;
  tail(rf::tail::kHalfLengths) = tail.at(rf::tail::kHalfLengths, 1) = 1e8;
}

using Result = std::array<double, 12>;
Result run(CouplingSystem& sys, I32 body, I32& ierr) {
  Result r{};
  FOCPL5(sys.model(body, 1, r), ierr);
  return r;
}

TEST_F(FenderTest, TheCouplingComputesInTheLowerBodysCallAndKeepsTheForceOnTheFenderBody) {
  // The fender on body 2, 0.5 into the plane of body 1, with a sideways offset.
  CouplingSystem sys(2, 1);
  fender_coupling(sys, 2, 1);
  sys.rcpl_record(1)(rf::kFenderPoint) = 1.0;  // the fender point 1 forward of body 2's origin
  sys.place(2, {0, 0, -0.5}, {0, 0, 0});
  I32 ierr = 0;
  const Result one = run(sys, 1, ierr);
  const Result two = run(sys, 2, ierr);
  EXPECT_EQ(ierr, 0);
  for (const Result* r : {&one, &two}) {
    EXPECT_NEAR((*r)[0], 50.0, 1e-9);
    EXPECT_NEAR((*r)[3], 50.0, 1e-9);  // values 2-4: the force on the fender body
    EXPECT_NEAR((*r)[10], 50.0, 1e-9);
    EXPECT_EQ((*r)[11], 0.0);
  }
  EXPECT_NEAR(one[6], -50.0, 1e-9);  // the plane body is pushed down ...
  EXPECT_NEAR(one[8], 50.0, 1e-9);   // ... at x = 1: moment about y = -(1 x -50)
  EXPECT_NEAR(two[6], 50.0, 1e-9);
  EXPECT_NEAR(two[8], -50.0, 1e-9);  // the fender point at x = 1 on body 2
  EXPECT_EQ(sys.kcpl_record(1)(kc::fender::kContactState), 0);
  EXPECT_EQ(sys.kcpl_record(1)(kc::fender::kFirstCall), 1);
}

// Publication recorders.
struct Sent {
  I32 object, attribute;
  std::vector<double> values;
};
std::vector<Sent> sent;
void record_update(I32 object, I32 attribute, std::span<const double> values, I32& ierr) {
  sent.push_back({object, attribute, {values.begin(), values.end()}});
  ierr = 0;
}
void record_send(I32 object, I32& ierr) {
  sent.push_back({object, 0, {}});
  ierr = 0;
}
void record_cosimulation() {
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes.node_coordinates = 11;
  o.attributes.element_results = 12;
  o.senders = {record_update, record_send};
  sent.clear();
}

TEST_F(FenderTest, TheHigherBodysCallPublishesTheFenderAndItsForce) {
  record_cosimulation();
  hla_objects().couplings.size(1);
  hla_objects().couplings.set(1, 1, 40);
  CouplingSystem sys(2, 1);
  fender_coupling(sys, 1, 2);
  sys.place(1, {0, 0, -0.5}, {0, 0, 0});
  sys.call.store = 1;
  sys.call.visual = 1;
  I32 ierr = 0;
  run(sys, 1, ierr);
  EXPECT_TRUE(sent.empty());
  run(sys, 2, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].object, 40);
  EXPECT_EQ(sent[0].values, (std::vector<double>{0, 0, -0.5, 0, 0, 0.5, 0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(sent[1].values, (std::vector<double>{50000.0, 50000.0}));
  // An object the table does not hold fails the coupling.
  hla_objects().couplings.set(1, 1, -1);
  run(sys, 2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FOCPL5\n *** AT OR NEAR LABEL  100"));
}

// A berthing fender element as its reader leaves it, the point fender of Fender<float>.
struct Element {
  std::vector<I32> k = std::vector<I32>(30);
  std::vector<float> r = std::vector<float>(3 * 2 + 38);
  explicit Element(I32 location, float mus = 0.0f) {
    namespace kf = sysdb::kelm::fender;
    namespace ef = sysdb::relm::fender;
    const auto kk = layout::record_view(sysdb::kelm::kLayout, View1<I32>(k));
    const auto rr = layout::record_view(sysdb::relm::kLayout, View1<float>(r));
    kk(sysdb::kelm::ITYELM) = 2;
    kk(sysdb::kelm::NPTH) = 2;
    kk(kf::kFenderModel) = 1;
    kk(kf::kInterpolation) = 1;
    kk(kf::kPointFixed) = location;
    kk(kf::kContactState) = -2;
    rr(ef::kDampingExponent) = 1.0f;
    rr(ef::kStaticFriction) = rr(ef::kSlidingFriction) = mus;
    rr(ef::kStiffness) = 100.0f;
    rr.at(ef::kNormal, 2) = 1.0f;
    rr(ef::kPlaneX) = 1.0f;
    rr.at(ef::kPlaneY, 1) = 1.0f;
    rr(ef::kHalfLengths) = rr.at(ef::kHalfLengths, 1) = 1e8f;
    const std::array<float, 6> table = {-1, 0, 100, 0, 0, 0};
    for (I32 i = 1; i <= 6; ++i) rr.words()(ef::kTableBase + i) = View1{table}(i);
  }
  std::array<double, 9> run(const Motion& m, I32& ierr, I32 ihla = 0, I32 nobj = 1) {
    std::array<double, 9> res{};
    FOELM2(0.0, k, r, m.state, m.gamma, m.velloc, res, 0, ihla, 0, 3, 1, nobj, 6, ierr);
    return res;
  }
};

TEST_F(FenderTest, AnElementOnABodyPressingTheEarthPlaneGetsTheNormalForce) {
  Element e(1, 0.5f);
  Motion m;
  m.at({0, 0, -0.5});
  I32 ierr = 0;
  auto res = e.run(m, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(res[0], 50.0, 1e-4);
  EXPECT_NEAR(res[3], 50.0, 1e-4);
  EXPECT_NEAR(res[7], 50.0, 1e-4);
  EXPECT_EQ(res[8], 0.0);
  m.at({0.1, 0, -0.5});  // friction against the sideways step
  res = e.run(m, ierr);
  EXPECT_NEAR(res[8], 10.0, 1e-4);
  EXPECT_NEAR(res[1], -10.0, 1e-4);
  // The plane on the body instead: the body (plane at z = 0, normal up) under an earth point
  // 0.5 below its plane is pushed down.
  Element below(0);
  res = below.run(Motion{}.at({0, 0, 0.5}), ierr);
  EXPECT_NEAR(res[3], -50.0, 1e-4);
  EXPECT_NEAR(res[7], 50.0, 1e-4);
  EXPECT_EQ(ierr, 0);
}

TEST_F(FenderTest, TheElementPublishesInEveryCall) {
  record_cosimulation();
  hla_objects().positioning.size(1, 2);
  hla_objects().positioning.set(1, 1, 40);
  Element e(1);
  layout::record_view(sysdb::kelm::kLayout, View1{e.k})(sysdb::kelm::fender::kHlaExport) = 1;
  I32 ierr = 0;
  e.run(Motion{}.at({0, 0, -0.5}), ierr, 1);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].values, (std::vector<double>{0, 0, -0.5, 0, 0, 0.5, 0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(sent[1].values, (std::vector<double>{50000.0, 50000.0}));
  e.run(Motion{}.at({0, 0, -0.5}), ierr, 1, 2);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - FOELM2"));
  EXPECT_FALSE(shown("OPTION NOT YET IMPLEMENTED"));
}

}  // namespace
}  // namespace orva::fender_model_test
