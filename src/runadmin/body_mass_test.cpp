/*
 * Checks the mass matrices, depth factors, strip kinematics and equation numbering on cases small
 * enough to work out by hand. Most tests fill a Body, whose vectors stand for the program's
 * arrays, and call masmat, which hands spans of them to MASMAT and returns the 108 result words.
 * Expected values are then picked out by 3 x 3 block: the structural matrix starts at word 1, the
 * added mass at 37 and the structural copy at 73. Tests that need a print unit or the channel
 * buffer use the folder fixture instead.
 */
#include "runadmin/body_mass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"

namespace orva::body_mass_test {
namespace {

using I32 = std::int32_t;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;

// Record lengths in words: integers and reals per element, then the two integer records per body.
// element() writes up to r[19] and k[4], so kNir cannot go below 20 nor kNik below 5.
constexpr I32 kNik = 5, kNir = 20, kNikbdy = 140, kNirbdy = 43;

// Element (i, j) of block `b` (1 M11, 2 M21, 3 M12, 4 M22) of a 36-value body matrix.
float block(const std::vector<float>& m, I32 b, I32 i, I32 j, I32 first = 1) {
  // `first` is the matrix's first word, counted from 1. Element (3, 3) of block 1 with first 37 is
  // index 36 + 0 + 6 + 2 = 44. An index past the end throws instead of reading stray memory.
  return m.at(static_cast<std::size_t>(first - 1 + 9 * (b - 1) + 3 * (j - 1) + i - 1));
}

// One body with distributed elements, built field by field.
struct Body {
  std::vector<I32> kbdy = std::vector<I32>(kNikbdy, 0), rbdy = std::vector<I32>(kNirbdy, 0);
  std::vector<float> rmas = {100, 0, 0, 0, 0, 0, 0}, cog = {0, 0, 0};
  std::vector<float> posini = {0, 0, 0, 0, 0, 0}, amas = std::vector<float>(36, 0.0f);
  std::vector<I32> kdhf, iddc = {0};
  std::vector<float> rdhf, rsml = std::vector<float>(40, 0.0f), rddc = {0}, te;
  std::array<double, 9> bodtra = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  Body() {
    // Start words count from 1, so 1 places this body's data at the head of each array.
    const auto k = layout::record_view(kb::kLayout, View1<I32>(kbdy));
    for (const auto w : {kb::kAmasStart, kb::kRsmlStart, kb::kSlenderStart, kb::kRdhfStart,
                         kb::kDepthHeaderStart, kb::kDepthTableStart, kb::kElementMatrixStart}) {
      k(w) = 1;
    }
  }
  // An element from p1 to p2 (a point when nstrip is 0) with unit frame.
  void element(I32 nstrip, float mass, std::array<float, 3> p1, std::array<float, 3> p2,
               std::array<float, 3> added, I32 volume = 1, I32 table = 0) {
    std::vector<I32> k(kNik, 0);
    k[0] = nstrip;
    // Table numbers also count from 1; 0 means that the element has no depth table.
    k[2] = table;
    k[4] = volume;
    kdhf.insert(kdhf.end(), k.begin(), k.end());
    std::vector<float> r(kNir, 0.0f);
    r[1] = mass;
    for (std::size_t i = 0; i < 3; ++i) {
      // The ends fill r[2..4] and r[5..7], the three added masses r[17..19].
      r[2 + i] = p1[i];
      r[5 + i] = p2[i];
      r[17 + i] = added[i];
    }
    rdhf.insert(rdhf.end(), r.begin(), r.end());
    // The unit frame makes element axes equal body axes, so `added` acts directly along body x, y
    // and z.
    te.insert(te.end(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
    // The count must grow with kdhf, rdhf and te, since an element is found by its position in all
    // three.
    ++layout::record_view(kb::kLayout, View1<I32>(kbdy))(kb::kSlenderCount);
    layout::record_view(rb::kLayout, View1<I32>(rbdy))(rb::kSlenderElements) = 1;
  }
  // The spans point into this Body, so it must outlive the result, and its vectors must not grow
  // while the result is in use.
  BodyMassData data(I32 motmod = 1) const {
    BodyMassData d;
    d.motmod = motmod;
    d.kbdy = kbdy;
    d.rbdy = rbdy;
    d.rmas = rmas;
    d.amas = amas;
    d.cog = cog;
    d.nikdhf = kNik;
    d.kdhf = kdhf;
    d.nirdhf = kNir;
    d.rdhf = rdhf;
    d.rsml = rsml;
    d.posini = posini;
    d.iddc = iddc;
    d.rddc = rddc;
    d.bodtra = bodtra;
    d.te = te;
    return d;
  }
  std::vector<float> masmat(I32 motmod, I32& ierr) const {
    // Filled with -1 so that a word MASMAT fails to write shows up instead of passing for a zero.
    std::vector<float> out(108, -1.0f);
    MASMAT(data(motmod), out, 1, 0, ierr);
    return out;
  }
};

TEST(BodyMass, RigidBodyWithCentreOfGravityAboveOrigin) {
  Body b;
  // The off-diagonal inertias 2, 4 and 5 differ, so a mix-up in the storage order would show.
  b.rmas = {15375, 1e6, 2, 3e6, 4, 5, 6e6};
  b.cog = {0, 0, 1.5};
  I32 ierr = 0;
  const std::vector<float> m = b.masmat(1, ierr);
  ASSERT_EQ(ierr, 0);
  const float mz = 15375 * 1.5f;
  EXPECT_EQ(block(m, 1, 1, 1), 15375.0f);
  // With r = (0, 0, z), S(r) has -z at (1, 2) and z at (2, 1). M21 is m S(r) and M12 its
  // transpose, hence the opposite signs below; mz is 23062.5.
  EXPECT_EQ(block(m, 2, 2, 1), mz);
  EXPECT_EQ(block(m, 2, 1, 2), -mz);
  EXPECT_EQ(block(m, 3, 2, 1), -mz);
  EXPECT_EQ(block(m, 3, 1, 2), mz);
  // Inertia as stored: I11, I21, I22, I31, I32, I33.
  EXPECT_EQ(block(m, 4, 2, 1), 2.0f);
  EXPECT_EQ(block(m, 4, 1, 2), 2.0f);
  EXPECT_EQ(block(m, 4, 3, 1), 4.0f);
  EXPECT_EQ(block(m, 4, 2, 3), 5.0f);
  // AMAS is all zero and the body has no elements, so nothing reaches the added mass.
  for (I32 k = 37; k <= 72; ++k) EXPECT_EQ(View1{std::span(m)}(k), 0.0f);
  // The third matrix is the structural one.
  EXPECT_TRUE(std::equal(m.begin(), m.begin() + 36, m.begin() + 72));
}

TEST(BodyMass, SlenderElementKeepsItsMassAndHasStripInertia) {
  const float length = 6.0f, per_length = 2.0f, mass = length * per_length;
  for (const I32 n : {1, 2, 5}) {
    Body b;
    // Without a body mass the whole matrix comes from the element.
    b.rmas[0] = 0;
    b.element(n, per_length, {-3, 0, 0}, {3, 0, 0}, {0, 0, 0});
    I32 ierr = 0;
    const std::vector<float> m = b.masmat(1, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(block(m, 1, 1, 1), mass) << n;
    // Strips are point masses at their midpoints. For n = 2 that is 6 at -1.5 and 6 at 1.5, giving
    // 2 * 6 * 2.25 = 27, which equals 36 * (1 - 1/4). A single strip sits at the centre and gives
    // 0.
    const float expected = mass * length * length / 12 * (1 - 1.0f / static_cast<float>(n * n));
    EXPECT_NEAR(block(m, 4, 3, 3), expected, 1e-4f) << n;
    EXPECT_TRUE(std::equal(m.begin(), m.begin() + 36, m.begin() + 72));
  }
}

TEST(BodyMass, AddedMassOfStripsAtAndAboveTheWater) {
  // A point element with added mass 3 along z in the still-water plane counts; 1 mm above not.
  for (const auto& [z, expected] : {std::pair{0.0f, 3.0f}, std::pair{0.001f, 0.0f}}) {
    Body b;
    // The body is at the origin and not rotated, so z in body axes is also the height above still
    // water.
    b.element(0, 1, {0, 0, z}, {0, 0, 0}, {0, 0, 3});
    I32 ierr = 0;
    const std::vector<float> m = b.masmat(1, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(block(m, 1, 3, 3, 37), expected) << z;
  }
}

TEST(BodyMass, ElementWithoutVolumeForcesIsPassedOver) {
  // Switches 1, 0, 1: elements 1 and 3 add their added mass; every element's mass counts.
  Body b;
  b.element(0, 1, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, 1);
  b.element(0, 1, {0, 0, -1}, {0, 0, 0}, {10, 0, 0}, 0);
  b.element(0, 1, {0, 0, -1}, {0, 0, 0}, {100, 0, 0}, 1);
  I32 ierr = 0;
  const std::vector<float> m = b.masmat(1, ierr);
  ASSERT_EQ(ierr, 0);
  // The added masses 1, 10 and 100 show in the sum which elements were counted: 1 + 100 = 101.
  EXPECT_EQ(block(m, 1, 1, 1, 37), 101.0f);
  // The body's own 100 plus a mass of 1 from each of the three point elements.
  EXPECT_EQ(block(m, 1, 1, 1), 103.0f);
}

TEST(BodyMass, DepthTableScalesTheAddedMass) {
  // One element at z = -2 with a depth table: reference level 0, depths -4 and 0, RAM1 from 0.5
  // to 1.5, so 1.0 at the element.
  Body b;
  b.element(0, 1, {0, 0, -2}, {0, 0, 0}, {4, 0, 0}, 1, 1);
  b.iddc = {2, 1, 1};
  const I32 n = 2;
  b.rddc = {0, -4, 0};
  // Curve 1 is RVOL, so c == 2 is RAM1, the only curve that varies.
  for (I32 c = 1; c <= 10; ++c) {
    b.rddc.push_back(c == 2 ? 0.5f : 1.0f);
    b.rddc.push_back(c == 2 ? 1.5f : 1.0f);
  }
  // One reference level, then n depths and ten curves of n values: 1 + 11 * 2 = 23.
  ASSERT_EQ(b.rddc.size(), static_cast<std::size_t>(1 + 11 * n));
  I32 ierr = 0;
  const std::vector<float> m = b.masmat(1, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(block(m, 1, 1, 1, 37), 4.0f);
}

TEST(BodyMass, SmallBodyAddedMassFromItsDepthTable) {
  // Reference level 0, depths -10 and -5; RAM factors 0.5 at -10 and 1 at -5.
  Body b;
  b.rmas[0] = 50;
  layout::record_view(kb::kLayout, View1<I32>(b.kbdy))(kb::NDEPTH) = 2;
  layout::record_view(rb::kLayout, View1<I32>(b.rbdy))(rb::kSmallBody) = 1;
  const View1<float> r(b.rsml);
  r(2) = 20;
  r(3) = 30;
  r(4) = 40;
  r(23) = -10;
  r(24) = -5;
  // The curves follow the two depths: curve c takes words 25 + 2(c - 1) and the next, so the
  // fourth ends at word 32.
  for (I32 c = 1; c <= 4; ++c) {
    r(25 + 2 * (c - 1)) = 0.5f;
    r(26 + 2 * (c - 1)) = 1.0f;
  }
  // Below the deepest depth the first value holds (-12 gives 0.5), and -7.5 lies halfway and gives
  // 0.75. Above the last depth, at -4, the factor is 0 instead of a held 1.0.
  for (const auto& [z, factor] : {std::pair{-12.0f, 0.5f}, std::pair{-5.0f, 1.0f},
                                  std::pair{-7.5f, 0.75f}, std::pair{-4.0f, 0.0f}}) {
    b.posini[2] = z;
    I32 ierr = 0;
    const std::vector<float> m = b.masmat(2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(block(m, 1, 1, 1, 37), 20 * factor) << z;
    EXPECT_FLOAT_EQ(block(m, 1, 3, 3, 37), 40 * factor) << z;
    EXPECT_EQ(block(m, 1, 2, 2), 50.0f);
    EXPECT_EQ(block(m, 2, 2, 1), 0.0f);
  }
}

// A small body without small-body data (a load hung from a wire) has no record in the
// small-body array, whose store then holds one word: it keeps its mass and no added mass.
TEST(BodyMass, SmallBodyWithoutItsDataKeepsItsMassAlone) {
  Body b;
  b.rsml = {0.0f};
  b.posini[2] = -20;
  I32 ierr = 0;
  const std::vector<float> m = b.masmat(2, ierr);
  ASSERT_EQ(ierr, 0);
  for (I32 i = 1; i <= 3; ++i) {
    EXPECT_EQ(block(m, 1, i, i), 100.0f) << i;
    EXPECT_EQ(block(m, 1, i, i, 73), 100.0f) << i;
  }
  EXPECT_EQ(std::count(m.begin() + 36, m.begin() + 72, 0.0f), 36);
  // Only the three diagonal masses are nonzero; the default inertia is zero.
  EXPECT_EQ(std::count(m.begin(), m.begin() + 36, 0.0f), 33);
}

class BodyMassReport : public test_support::FolderConsoleTest {};

TEST_F(BodyMassReport, DepthsThatDoNotIncreaseFailTheBody) {
  const I32 lpu = ISETMC(mc::kPrintUnit);
  ASSERT_EQ(units().open(lpu, "print.lis", OpenOptions{}), 0);
  std::array<float, 4> fact{};
  I32 ierr = 0;
  // The depths -1, -3, 0 fall at the second value, and the 12 ones are four curves of three. The
  // error names curve 1, the first one interpolated.
  CALVMD(3, std::vector<float>{-1, -3, 0}, std::vector<float>(12, 1.0f), -0.5f, lpu, fact, ierr);
  EXPECT_EQ(ierr, -1);
  // Flushed first so that the message is in the file when it is read back.
  units().flush(lpu);
  EXPECT_NE(read_file("print.lis").find("*** ERROR in routine CALVMD.  ILAB =  1"),
            std::string::npos);
  // Without depths every factor is 1.
  ierr = 0;
  CALVMD(0, {}, {}, 3.0f, lpu, fact, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(fact, (std::array<float, 4>{1, 1, 1, 1}));
}

TEST_F(BodyMassReport, StripKinematicsComeFromTheirChannels) {
  // Object 1, group 4 (of 4): seven channels of element 2, strip 3.
  std::vector<I32> chan(16, 0), comp;
  chan[6] = 7;
  chan[7] = 1;
  // Codes are element * 10000 + strip * 10 + k, so these run from 20031 to 20037.
  for (I32 k : {1, 2, 3, 4, 5, 6, 7}) comp.push_back(20000 + 30 + k);
  SET_NNCHAN(7);
  SET_IBUF(1);
  std::vector<float> buffer(2 * 7 * 2, 0.0f);
  std::vector<float> values = {1, 2, 3, 4, 5, 6, 7};
  IOBUFF(1, values, 7, comp, ChannelGroup::kElementWaveKinematics, 1, 2, 2, chan, comp, 4, buffer);
  // The -1 values reveal whether the NVAL 4 call leaves the acceleration alone.
  std::array<float, 3> vel{}, acc = {-1, -1, -1};
  float elev = 0;
  DHFKIN(vel, acc, elev, 4, buffer, chan, comp, 4, 2, 1, 2, 2, 3);
  EXPECT_EQ(vel, (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(acc, (std::array<float, 3>{-1, -1, -1}));
  EXPECT_EQ(elev, 7.0f);
  DHFKIN(vel, acc, elev, 7, buffer, chan, comp, 4, 2, 1, 2, 2, 3);
  EXPECT_EQ(acc, (std::array<float, 3>{4, 5, 6}));
  EXPECT_EQ(elev, 7.0f);
}

TEST(BodyMass, DragFactorsAtTheReferenceOfTheirFlag) {
  // Depths 0 and 10; every curve from 1 to 2, drag curves from 10 to 20.
  std::vector<float> tab = {0, 0, 10};
  for (I32 c = 1; c <= 10; ++c) {
    tab.push_back(c <= 4 ? 1.0f : 10.0f);
    tab.push_back(c <= 4 ? 2.0f : 20.0f);
  }
  float vq = 0, vr = 0;
  std::array<float, 3> ramq{}, ramr{};
  std::array<float, 6> drag{};
  I32 ierr = 0;
  // Q = 5 is halfway, giving 1.5. R = 20 lies past the last depth and takes the end values 2 and
  // 20.
  GETDDC(1, 5, 20, tab, 2, vq, vr, ramq, ramr, drag, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(vq, 1.5f);
  EXPECT_EQ(vr, 2.0f);
  EXPECT_FLOAT_EQ(ramq[2], 1.5f);
  EXPECT_EQ(drag[5], 20.0f);
  GETDDC(0, 5, 20, tab, 2, vq, vr, ramq, ramr, drag, 0, ierr);
  // With IREF 0 the drag is read at Q: 10 + 0.5 * 10 = 15.
  EXPECT_FLOAT_EQ(drag[0], 15.0f);
}

TEST(BodyMass, PrpeqmBuildsRotationsAndEveryBody) {
  Body b;
  std::vector<I32> kbdy = b.kbdy, rbdy = b.rbdy;
  kbdy.insert(kbdy.end(), b.kbdy.begin(), b.kbdy.end());
  rbdy.insert(rbdy.end(), b.rbdy.begin(), b.rbdy.end());
  const std::vector<float> rmas = {10, 1, 0, 1, 0, 0, 1, 20, 1, 0, 1, 0, 0, 1};
  // The sixth value is body 1's yaw; body 2 is not rotated.
  const std::vector<float> cog(6, 0.0f), posini = {0, 0, 0, 0, 0, 1.5707963f, 0, 0, 0, 0, 0, 0};
  std::vector<float> bodmas(216, -1.0f);
  std::vector<double> bodtra(18, 0.0);
  I32 ierr = 0;
  // The element arrays can be empty because both bodies have an element count of 0.
  PRPEQM(2, std::vector<I32>{1, 1}, kNikbdy, kbdy, kNirbdy, rbdy, rmas, b.amas, cog, kNik, {},
         kNir, {}, b.rsml, posini, bodmas, b.iddc, b.rddc, bodtra, {}, 0, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(bodtra[1], 1.0, 1e-7);  // yaw 90 degrees: T21 = 1
  // Body 2's matrix starts at index 9, and zero angles give exactly 1.
  EXPECT_EQ(bodtra[9], 1.0);
  EXPECT_EQ(bodmas[0], 10.0f);
  EXPECT_EQ(bodmas[108], 20.0f);
}

TEST(FakeMprass, NumbersEveryDofAsPrescribed) {
  std::vector<I32> mpar(20, 0), meqdof(3, 0);
  FAKE_MPRASS(mpar, 3, meqdof);
  EXPECT_EQ(meqdof, (std::vector<I32>{-1, -2, -3}));
  // Indices 8 and 15 are words 9 and 16 counted from 1.
  EXPECT_EQ(mpar[8], 3);
  EXPECT_EQ(mpar[15], 3);
}

}  // namespace
}  // namespace orva::body_mass_test
