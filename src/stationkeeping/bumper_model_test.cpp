/*
 * Checks the bumper in both precisions and then through the records of the coupling and the
 * positioning element. The test tables fall linearly from 10 at distance 0 to 0 at distance 10, so
 * a force of 9.5 means a distance of 0.5 and each expected value can be worked out by hand. The
 * record tests replace the senders of the global co-simulation object by functions that append to
 * sent, and call record_cosimulation first to install them and empty the list.
 */
#include "stationkeeping/bumper_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "base/test_support.h"
#include "extlink/hla_objects.h"
#include "numerics/rotations.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::bumper_model_test {
namespace {

using I32 = std::int32_t;
using BumperTest = test_support::FolderConsoleTest;
using P3 = std::array<double, 3>;

struct Motion {
  std::array<double, 12> state{};
  std::array<double, 9> gamma{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<double, 6> velloc{};
  // Sets position and angles together and rebuilds gamma from the angles, so state and matrix
  // agree. The velocities stay zero, which leaves damping out of these tests.
  Motion& at(const P3& x, const P3& angles = {}) {
    for (I32 i = 1; i <= 3; ++i) {
      View1{state}(i) = View1{x}(i);
      View1{state}(3 + i) = View1{angles}(i);
    }
    D_TRAMAT(angles, gamma);
    return *this;
  }
  ContactEnd end() const { return {0, state, gamma, velloc}; }
};

// A bumper in one precision: segment A on body 1, segment B on body 2 (at rest at the origin),
// pushing 10 - delta at distance delta (0 from 10 on), without damping.
template <class R>
struct Bumper {
  std::array<R, 3> a1{}, a2{}, b1{}, b2{};
  R vlim = 0, exponent = 1;
  I32 method = 1;
  std::vector<R> d{0, 10}, f{10, 0}, c{0, 0};
  Bumper(const P3& pa1, const P3& pa2, const P3& pb1, const P3& pb2) {
    for (std::size_t i = 0; i < 3; ++i) {
      a1[i] = static_cast<R>(pa1[i]);
      a2[i] = static_cast<R>(pa2[i]);
      b1[i] = static_cast<R>(pb1[i]);
      b2[i] = static_cast<R>(pb2[i]);
    }
  }
  BumperResult<R> run(I32& ierr, const Motion& one = {}, const Motion& two = {}) const {
    // The initialisers follow the member order of BumperData. The spans point into this object,
    // and npt comes from d, so f and c must have the same length as d.
    const BumperData<R> bd{a1,       a2,     b1, b2, vlim, exponent, method,
                           static_cast<I32>(d.size()), d,  f,  c};
    BumperResult<R> out;
    if constexpr (std::is_same_v<R, double>) {
      D_FOBUMP(one.end(), two.end(), bd, out, 6, ierr);
    } else {
      FOBUMP(one.end(), two.end(), bd, out, 6, ierr);
    }
    return out;
  }
};

template <class R>
class BumperPrecisionTest : public BumperTest {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(BumperPrecisionTest, Precisions);

TYPED_TEST(BumperPrecisionTest, CrossingSegmentsPushAlongTheirCommonNormal) {
  // A along x through the origin (body 1 sits at x = -2), B along y 0.5 above it.
  const Bumper<TypeParam> b({1, 0, 0}, {3, 0, 0}, {0, -1, 0.5}, {0, 1, 0.5});
  I32 ierr = 0;
  const auto out = b.run(ierr, Motion{}.at({-2, 0, 0}));
  EXPECT_EQ(ierr, 0);
  // A lies in global axes from x = -1 to 1 and crosses B at a distance of 0.5, so the force is 10
  // - 0.5.
  const double fn = 9.5;
  EXPECT_NEAR(out.values[0], fn, 1e-5);
  EXPECT_NEAR(out.values[3], -fn, 1e-5);  // body 1 is pushed away from B
  EXPECT_NEAR(out.end1[2], -fn, 1e-5);
  EXPECT_NEAR(out.end1[4], 2 * fn, 1e-5);  // at 2 forward of body 1's origin
  EXPECT_NEAR(out.end2[2], fn, 1e-5);
  // The contact on body 2 is at (0, 0, 0.5), on the line of the force through its origin, so there
  // is no lever arm. The sum of squares checks both moments at once.
  EXPECT_NEAR(out.end2[3] * out.end2[3] + out.end2[4] * out.end2[4], 0.0, 1e-9);
  EXPECT_EQ(out.values[4], 0);
}

// The lines come closest at u = -1, before A's start, so the search over the ends has to find the
// contact.
TYPED_TEST(BumperPrecisionTest, AnEndOfANearTheInsideOfBActsAlongThePerpendicularToB) {
  const Bumper<TypeParam> b({1, 0, 0}, {2, 0, 0}, {0, -1, 0.5}, {0, 1, 0.5});
  I32 ierr = 0;
  const auto out = b.run(ierr);
  // From (1, 0, 0) to (0, 0, 0.5) the squared distance is 1 + 0.25.
  const double delta = std::sqrt(1.25);
  EXPECT_NEAR(out.values[0], 10.0 - delta, 1e-5);
  // From A's first end (1, 0, 0) to B's point (0, 0, 0.5).
  EXPECT_NEAR(out.values[1], (10.0 - delta) / delta, 1e-5);
  EXPECT_NEAR(out.values[3], -0.5 * (10.0 - delta) / delta, 1e-5);
  EXPECT_EQ(ierr, 0);
}

TYPED_TEST(BumperPrecisionTest, ParallelSegmentsMeetHalfwayBetweenTheStartOfBAndTheEndOfA) {
  // Reversing B makes U . W negative, which takes the branch that swaps B's ends. The contact must
  // stay at x = 3, midway between B's start at 2 and A's end at 4.
  for (const bool reversed : {false, true}) {
    const P3 s = {2, 0, 1}, e = {6, 0, 1};
    const Bumper<TypeParam> b({0, 0, 0}, {4, 0, 0}, reversed ? e : s, reversed ? s : e);
    I32 ierr = 0;
    const auto out = b.run(ierr);
    EXPECT_NEAR(out.values[0], 9.0, 1e-5) << reversed;
    EXPECT_NEAR(out.values[3], -9.0, 1e-5) << reversed;
    EXPECT_NEAR(out.end1[4], 3 * 9.0, 1e-4) << reversed;  // contact at x = 3
    EXPECT_NEAR(out.end2[4], -3 * 9.0, 1e-4) << reversed;
  }
}

TYPED_TEST(BumperPrecisionTest, SegmentsOnOneLineAreRefusedAndTouchingOnesPushNothing) {
  // B starts at (2, 0, 0), on A's own line, so Rv has no part perpendicular to A.
  const Bumper<TypeParam> line({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
  I32 ierr = 0;
  auto out = line.run(ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(this->shown("\n Lines are overlapping\n"));
  const std::string name = std::is_same_v<TypeParam, double> ? "D_FOBU" : "FOBUMP";
  EXPECT_TRUE(this->shown(name + "\n *** AT OR NEAR LABEL  110")) << this->output();
  EXPECT_EQ(out.values[0], 0);
  const Bumper<TypeParam> touching({-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0});
  // A successful run does not write ierr, so the -1 of the refused case must be cleared by hand.
  ierr = 0;
  out = touching.run(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(out.values[0], 0);
  EXPECT_EQ(out.end1, (std::array<TypeParam, 6>{}));
}

// The shortest distance equals what sampling both segments finds, within the sampling step.
TYPED_TEST(BumperPrecisionTest, TheDistanceIsTheShortestBetweenTheSegments) {
  // The fixed seed gives the same 25 pairs on every run.
  std::mt19937 gen(72);
  std::uniform_real_distribution<double> coord(-2.0, 2.0);
  const auto point = [&] { return P3{coord(gen), coord(gen), coord(gen)}; };
  constexpr I32 kSamples = 400;
  for (I32 pair = 0; pair < 25; ++pair) {
    const P3 a1 = point(), a2 = point(), b1 = point(), b2 = point();
    const Bumper<TypeParam> b(a1, a2, b1, b2);
    I32 ierr = 0;
    const auto out = b.run(ierr);
    ASSERT_EQ(ierr, 0);
    double nearest = 1e30;
    for (I32 i = 0; i <= kSamples; ++i) {
      const double s = static_cast<double>(i) / kSamples;
      for (I32 j = 0; j <= kSamples; ++j) {
        const double t = static_cast<double>(j) / kSamples;
        double sq = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
          const double v = b1[k] + t * (b2[k] - b1[k]) - a1[k] - s * (a2[k] - a1[k]);
          sq += v * v;
        }
        nearest = std::min(nearest, sq);
      }
    }
    nearest = std::sqrt(nearest);
    // Points with coordinates between -2 and 2 are less than 4 sqrt(3), about 6.93, apart. That is
    // inside the table's reach of 10, so the force can be turned back into the distance.
    const double delta = 10.0 - out.values[0];
    // Sampling overestimates by at most half a step of each segment.
    EXPECT_LE(delta, nearest + 1e-4) << "pair " << pair;
    // A segment is at most 4 sqrt(3) long, so half a sampling step on each of the two adds up to
    // at most 4 sqrt(3) / 400, about 0.017.
    EXPECT_GE(delta, nearest - 4.0 * std::sqrt(3.0) / kSamples) << "pair " << pair;
  }
}

// |U x W|^2 of about 1e-12: parallel for the coupling (contact halfway, at x = 0.5), skew for
// the element (contact at the ends, x = 0).
TEST_F(BumperTest, NearlyParallelSegmentsAreParallelForTheCouplingOnly) {
  // U x W is about 1e-6 along z. In single precision the lines then cross roughly half a million
  // lengths before A's start, so the contact falls to the ends.
  const P3 a1 = {0, 0, 0}, a2 = {1, 0, 0}, b1 = {0, 0.5, 0}, b2 = {1, 0.500001, 0};
  I32 ierr = 0;
  const auto coupling = Bumper<double>(a1, a2, b1, b2).run(ierr);
  const auto element = Bumper<float>(a1, a2, b1, b2).run(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(coupling.values[0], 9.5, 1e-5);
  EXPECT_NEAR(element.values[0], 9.5, 1e-5);
  // The contact at x = 0.5 with a force of -9.5 along y gives a moment of -4.75 about z; a contact
  // at x = 0 gives none.
  EXPECT_NEAR(coupling.end1[5], -0.5 * 9.5, 1e-4);
  EXPECT_NEAR(element.end1[5], 0.0, 1e-4);
}

TEST_F(BumperTest, PointToLineDistance) {
  struct Case {
    P3 x, a, u;
    double dist, t;
  };
  for (const Case& c : {Case{{0, 0, 2}, {0, 0, 0}, {1, 0, 0}, 2.0, 0.0},
                        Case{{3, 4, 0}, {0, 0, 0}, {0.6, 0.8, 0}, 0.0, 5.0},
                        Case{{0.1, 0.7, 0.3}, {0.1, 0.7, 0.3}, {0, 0, 1}, 0.0, 0.0}}) {
    // Starting from -1 shows that both outputs are written even where the answer is 0.
    double dist = -1.0, t = -1.0;
    const double t2 = D_PTL(c.x, c.a, c.u, dist, t);
    EXPECT_NEAR(dist, c.dist, 1e-12);
    EXPECT_NEAR(t, c.t, 1e-12);
    EXPECT_NEAR(t2, c.t * c.t, 1e-12);
  }
}

// ---- The coupling and the positioning element ----------------------------------------------

using coupling_test::CouplingSystem;
namespace kc = sysdb::kcpl;
namespace rb = sysdb::rcpl::words::bumper;

// One call of a sender; attribute 0 stands for the closing send, which carries no values.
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
// The factor of 1000 makes a force of 9.5 arrive as 9500, so a result published without scaling
// would show.
void record_cosimulation() {
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes.node_coordinates = 11;
  o.attributes.element_results = 12;
  o.senders = {record_update, record_send};
  sent.clear();
}

// Segment A on body 2 along x, body 2 0.5 above body 1, whose segment B runs along y: body 1's
// call computes and publishes; each call's values 2-4 hold the force on the other body.
TEST_F(BumperTest, TheCouplingBetweenBodiesTwoAndOne) {
  record_cosimulation();
  hla_objects().couplings.size(1);
  hla_objects().couplings.set(1, 1, 40);
  CouplingSystem sys(2, 1);
  const auto k = sys.kcpl_record(1);
  const auto r = sys.rcpl_record(1);
  k(kc::kType) = kc::kBumper;
  // The higher-numbered body is the first end, so the computing call for body 1 has to return end
  // 2's load and keep end 1's.
  k(kc::kBody1) = 2;
  k(kc::kBody2) = 1;
  k(kc::kPoints) = 2;
  k(kc::elongation::kInterpolation) = 1;
  k(kc::kHlaExport) = 1;
  r(rb::kDampingExponent) = 1.0;
  const std::array<double, 12> ends = {-1, 0, 0, 1, 0, 0, 0, -1, 0, 0, 1, 0};
  // The twelve numbers are written in one run from kSegment1, segment A's ends first and then
  // segment B's.
  for (I32 i = 1; i <= 12; ++i) r.at(rb::kSegment1, i - 1) = View1{ends}(i);
  const std::array<double, 6> table = {0, 10, 10, 0, 0, 0};
  // Index 1 is the word after the velocity limit, where FOCPL6 starts its table: distances 0 and
  // 10, forces 10 and 0, no damping.
  for (I32 i = 1; i <= 6; ++i) r.at(rb::kVelocityLimit, i) = View1{table}(i);
  sys.place(2, {0, 0, 0.5}, {0, 0, 0});
  sys.call.store = 1;
  sys.call.cosim = 1;
  std::array<double, 12> one{}, two{};
  I32 ierr = 0;
  // Body 1 must be called first, because the call for body 2 returns what this one keeps.
  FOCPL6(sys.model(1, 1, one), ierr);
  ASSERT_EQ(sent.size(), 3u);
  FOCPL6(sys.model(2, 1, two), ierr);
  EXPECT_EQ(ierr, 0);
  // The count stays at three, so the second call has published nothing.
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].values, (std::vector<double>{-1, 0, 0.5, 1, 0, 0.5, 0, -1, 0, 0, 1, 0}));
  EXPECT_EQ(sent[1].values, (std::vector<double>{9500.0, 9500.0}));
  EXPECT_NEAR(one[0], 9.5, 1e-12);
  EXPECT_NEAR(one[3], 9.5, 1e-12);   // body 2 (end 1) pushed up
  EXPECT_NEAR(one[6], -9.5, 1e-12);  // body 1 pushed down
  EXPECT_NEAR(two[0], 9.5, 1e-12);
  EXPECT_NEAR(two[3], -9.5, 1e-12);  // body 1
  EXPECT_NEAR(two[6], 9.5, 1e-12);
  EXPECT_EQ(two[10], 0.0);
}

TEST_F(BumperTest, TheElementAgainstEarthKeepsItsNormalForceAndPublishes) {
  record_cosimulation();
  hla_objects().positioning.size(1, 1);
  hla_objects().positioning.set(1, 1, 40);
  namespace kb = sysdb::kelm::bumper;
  namespace eb = sysdb::relm::bumper;
  std::vector<I32> k(30);
  // Seventeen words and three table columns of two points make 23.
  std::vector<float> rel(3 * 2 + 17);
  const auto kk = layout::record_view(sysdb::kelm::kLayout, View1<I32>(k));
  const auto rr = layout::record_view(sysdb::relm::kLayout, View1<float>(rel));
  kk(sysdb::kelm::ITYELM) = 7;
  kk(sysdb::kelm::NPTH) = 2;
  kk(kb::kInterpolation) = 1;
  kk(kb::kHlaExport) = 1;
  rr(eb::kDampingExponent) = 1.0f;
  const std::array<float, 12> ends = {-1, 0, 0, 1, 0, 0, 0, -1, 0.5f, 0, 1, 0.5f};
  for (I32 i = 1; i <= 6; ++i) {
    rr.at(eb::kBodySegment, i - 1) = View1{ends}(i);
    rr.at(eb::kEarthSegment, i - 1) = View1{ends}(6 + i);
  }
  const std::array<float, 6> table = {0, 10, 10, 0, 0, 0};
  for (I32 i = 1; i <= 6; ++i) rr.words()(eb::kTableBase + i) = View1{table}(i);
  Motion m;
  // Raising the body by 0.1 leaves 0.4 to the earth segment at 0.5, hence a force of 9.6.
  m.at({0, 0, 0.1});
  std::array<double, 9> res{};
  I32 ierr = 0;
  // IHLA is 1, IVIS 0 and MODULE 3, so publication depends on the export flag set above.
  FOELM3(0.0, k, rel, m.state, m.gamma, m.velloc, res, 0, 1, 0, 3, 1, 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(res[0], 9.6, 1e-5);
  EXPECT_NEAR(res[3], -9.6, 1e-5);
  EXPECT_EQ(res[7], 0.0);
  EXPECT_EQ(res[8], 0.0);
  EXPECT_NEAR(rr(eb::kNormalForce), 9.6f, 1e-5f);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].object, 40);
  const std::vector<double> points = {-1, 0, 0.1, 1, 0, 0.1, 0, -1, 0.5, 0, 1, 0.5};
  // The points are transformed in single precision, where 0.1 is not exact, so they are compared
  // with a tolerance.
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(sent[0].values[i], points[i], 1e-6);
  }
  EXPECT_NEAR(sent[1].values[0], 9600.0, 1e-2);
}

}  // namespace
}  // namespace orva::bumper_model_test
