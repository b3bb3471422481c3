/*
 * Places small systems in global coordinates and compares the plot arrays and the two animation
 * files with values worked out by hand. A TestSystem owns the data-base arrays, its methods add
 * one curve, element or coupling at a time, and view() hands them as spans to GETGEO, which fills
 * a Plot. The expected lists rest on the order of the points: curves before elements, and elements
 * before wave points. In the animation test GETGEO has to run before GLPRI, which turns the places
 * in the plot arrays into displacements.
 */
#include "postproc/snapshot_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"

namespace orva::snapshot_geometry_test {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kc = sysdb::kcpl;

// The constructor stores these in isys and the builders use them as record strides and offsets, so
// both must take the same values. element() makes no check against kMaxelm; a test gives a body at
// most two elements.
constexpr I32 kNfixbd = 170, kMaxelm = 2, kNikbdy = 180, kNikcpl = 32;

// A system of data-base arrays held by the test: bodies with their curves, positioning elements
// and couplings, laid out as the snapshot reads them.
struct TestSystem {
  std::vector<I32> isys = std::vector<I32>(250, 0);
  std::vector<I32> kbdy;
  std::vector<float> posini, relm;
  std::vector<I32> kcpl;
  std::vector<double> rcpl;
  // 1-based start pointers with one entry more than there are items: a count is the difference of
  // two neighbours, and a lone 1 means nothing is stored yet.
  std::vector<I32> idcurv = {1}, idpnt = {1};
  std::vector<float> geom;

  explicit TestSystem(I32 nbdy) {
    const auto s = layout::record_view(sy::kLayout, View1<I32>(isys));
    s(sy::NBDY) = nbdy;
    s(sy::NIKBDY) = kNikbdy;
    s(sy::NFIXBD) = kNfixbd;
    s(sy::MAXELM) = kMaxelm;
    s(sy::NIKCPL) = kNikcpl;
    kbdy.assign(static_cast<std::size_t>(nbdy * kNikbdy), 0);
    posini.assign(static_cast<std::size_t>(6 * nbdy), 0.0f);
    idcurv.assign(static_cast<std::size_t>(nbdy + 1), 1);
  }
  // A curve of body b (bodies in number order); points in body axes.
  void curve(I32 b, const std::vector<std::array<float, 3>>& points) {
    for (const auto& p : points) geom.insert(geom.end(), p.begin(), p.end());
    idpnt.push_back(idpnt.back() + static_cast<I32>(points.size()));
    // Every body after b now starts one curve later: with two bodies, a curve of body 1 takes
    // idcurv from {1, 1, 1} to {1, 2, 2}. Points are appended at the end, so adding to body 1
    // after body 2 would exchange their curves.
    View1<I32> c(idcurv);
    for (I32 k = b + 1; k <= c.size(); ++k) ++c(k);
  }
  void element(I32 b, std::array<float, 3> fairlead, std::array<float, 3> anchor) {
    // The 1-based first word of the new record, taken before the resize changes the size.
    const I32 s = static_cast<I32>(relm.size()) + 1;
    relm.resize(relm.size() + 20, 0.0f);
    View1<float> r(relm);
    for (I32 k = 0; k < 3; ++k) {
      r(static_cast<I32>(layout::word_index(s, sysdb::relm::kFairlead, k))) =
          fairlead.at(static_cast<std::size_t>(k));
      r(static_cast<I32>(layout::word_index(s, sysdb::relm::kAnchor, k))) =
          anchor.at(static_cast<std::size_t>(k));
    }
    View1<I32> w(kbdy);
    // Raising NELM first makes n the number of the new element, which selects the word of the body
    // record that keeps its start.
    const I32 n = ++sysdb::record(kb::kLayout, w, b, kNikbdy)(kb::NELM);
    sysdb::record(kb::kLayout, w, b, kNikbdy)(kb::element_real_word(kNfixbd, kMaxelm, n)) = s;
  }
  void coupling(I32 type, I32 b1, I32 b2, std::array<double, 3> e1, std::array<double, 3> e2) {
    // The stored start is the number of words in front of the record, 0 for the first coupling and
    // 20 for the second, where element() stores a 1-based start.
    const I32 p = static_cast<I32>(rcpl.size());
    rcpl.resize(rcpl.size() + 20, 0.0);
    // The fixed elongation kind has its own offsets for the ends; every other kind is written with
    // the wire offsets, kind 5 included, whose ends are not drawn.
    const bool fixed = type == kc::kFixedElongation;
    View1<double> r(rcpl);
    for (I32 k = 0; k < 3; ++k) {
      r(static_cast<I32>(layout::word_index(
          p, fixed ? sysdb::rcpl::fixed::kEnd1X : sysdb::rcpl::wire::kEnd1X, k))) =
          e1.at(static_cast<std::size_t>(k));
      r(static_cast<I32>(layout::word_index(
          p, fixed ? sysdb::rcpl::fixed::kEnd2X : sysdb::rcpl::wire::kEnd2X, k))) =
          e2.at(static_cast<std::size_t>(k));
    }
    std::vector<I32> rec(kNikcpl, 0);
    const auto c = layout::record_view(kc::kLayout, View1<I32>(rec));
    c(kc::kType) = type;
    c(kc::kRealStart) = p;
    c(kc::kBody1) = b1;
    c(kc::kBody2) = b2;
    kcpl.insert(kcpl.end(), rec.begin(), rec.end());
    ++layout::record_view(sy::kLayout, View1<I32>{isys})(sy::NCPL);
  }
  void place(I32 b, std::array<float, 6> pose) {
    for (I32 k = 1; k <= 6; ++k) View1<float>{posini}(6 * (b - 1) + k) = pose.at(static_cast<std::size_t>(k - 1));
  }
  // The spans point into the vectors, so a later curve(), element() or coupling() can leave them
  // dangling; take a new view after each change.
  SnapshotSystem view() const {
    return {isys, kbdy, posini, relm, kcpl, rcpl, idcurv, idpnt, geom};
  }
};

struct Plot {
  // No expected point has the value -99, so a place still holding it was not written.
  explicit Plot(I32 n) : x(n, -99.0f), y(n, -99.0f), z(n, -99.0f) {}
  std::vector<float> x, y, z;
  SnapshotPlot view() { return {x, y, z}; }
};

class SnapshotGeometryTest : public test_support::FolderConsoleTest {};

TEST_F(SnapshotGeometryTest, StaticPlacementTurnsTheBodyAndKeepsTheAnchor) {
  TestSystem sys(1);
  sys.curve(1, {{1, 0, 0}, {0, 0, 0}});
  sys.element(1, {2, 0, -1}, {100, 50, -20});
  // The yaw of 90 degrees turns curve point (1, 0, 0) into (0, 1, 0), which lands at (10, 6, 0);
  // the fairlead (2, 0, -1) lands at (10, 7, -1). The anchor is already global and stays where it
  // is.
  sys.place(1, {10, 5, 0, 0, 0, 3.14159265f / 2});
  std::vector<float> pos(6), mat(9);
  const std::vector<I32> isel(6, 0);
  struct Case {
    I32 iproj;
    std::vector<float> x, y;
  };
  for (const Case& c : std::vector<Case>{
           {3, {10, 10, 10, 100}, {6, 5, 7, 50}},    // (x, y)
           {1, {6, 5, 7, 50}, {0, 0, -1, -20}},      // (y, z)
           {2, {10, 10, 10, 100}, {0, 0, -1, -20}},  // (x, z)
       }) {
    Plot plot(4);
    I32 ierr = 7;
    GETGEO(0, c.iproj, 2, 1, 0, 1, 1, sys.view(), isel, {}, 1, pos, mat, plot.view(), {}, false,
           {}, {}, 25, 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(plot.x[k], c.x[k], 1e-5) << c.iproj << " point " << k + 1;
      EXPECT_NEAR(plot.y[k], c.y[k], 1e-5) << c.iproj << " point " << k + 1;
    }
  }
  // Without the elements only the curve is placed: nothing is written beyond its points.
  Plot plot(4);
  I32 ierr = 0;
  GETGEO(0, 3, 2, 0, 0, 1, 1, sys.view(), isel, {}, 1, pos, mat, plot.view(), {}, false, {}, {},
         25, 6, ierr);
  EXPECT_EQ(plot.x[2], -99.0f);
}

TEST_F(SnapshotGeometryTest, OnlyCouplingsWithAttachmentPointsAreCountedAndDrawn) {
  TestSystem sys(2);
  sys.place(2, {0, 20, 0, 0, 0, 0});
  sys.coupling(kc::kFixedElongation, 1, 2, {1, 2, 3}, {4, 5, 6});
  // Standing between the two drawn kinds, this one also shows that a skipped coupling leaves no
  // gap in the plot arrays.
  sys.coupling(5, 1, 2, {0, 0, 0}, {0, 0, 0});
  sys.coupling(kc::kSimpleWire, 2, 1, {7, 8, 9}, {1, 1, 1});
  EXPECT_EQ(drawn_couplings(sys.view()), 2);
  std::vector<float> pos(12), mat(18);
  const std::vector<I32> isel(12, 0);
  Plot plot(4);
  I32 ierr = 0;
  GETGEO(0, 4, 2, 0, drawn_couplings(sys.view()), 1, 2, sys.view(), isel, {}, 1, pos, mat,
         plot.view(), {}, false, {}, {}, 25, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // Body 2 lies 20 along y, so its ends (4, 5, 6) and (7, 8, 9) come to y = 25 and y = 28; ends on
  // body 1 keep their values.
  EXPECT_EQ(plot.x, (std::vector<float>{1, 4, 7, 1}));
  EXPECT_EQ(plot.y, (std::vector<float>{2, 25, 28, 1}));
  EXPECT_EQ(plot.z, (std::vector<float>{3, 6, 9, 1}));
  // One shown body draws no coupling.
  Plot one(4);
  GETGEO(1, 4, 2, 0, 2, 1, 2, sys.view(), isel, {}, 1, pos, mat, one.view(), {}, false, {}, {},
         25, 6, ierr);
  EXPECT_EQ(one.x[0], -99.0f);
  // More points than the plot arrays hold is refused.
  Plot small(3);
  GETGEO(0, 4, 2, 0, 2, 1, 2, sys.view(), isel, {}, 1, pos, mat, small.view(), {}, false, {}, {},
         25, 6, ierr);
  EXPECT_EQ(ierr, -1);
}

// E12.5 texts of the values the animation files below hold.
std::string e(float v) {
  static const std::map<float, std::string> texts = {
      {0.0f, " 0.00000E+00"},  {1.0f, " 0.10000E+01"},  {2.0f, " 0.20000E+01"},
      {3.0f, " 0.30000E+01"},  {4.0f, " 0.40000E+01"},  {5.0f, " 0.50000E+01"},
      {6.0f, " 0.60000E+01"},  {7.0f, " 0.70000E+01"},  {8.0f, " 0.80000E+01"},
      {9.0f, " 0.90000E+01"},  {10.0f, " 0.10000E+02"}, {50.0f, " 0.50000E+02"},
      {-1.0f, "-0.10000E+01"}, {-20.0f, "-0.20000E+02"}};
  // at() throws for a value without a text, so a new number in the expected lists needs an entry
  // here.
  return texts.at(v);
}
std::string e_lines(const std::vector<float>& values) {
  std::string out;
  for (std::size_t k = 0; k < values.size(); ++k) {
    out += e(values[k]);
    // Six values to a line; a count divisible by six still gets a single line end.
    if (k % 6 == 5 || k + 1 == values.size()) out += "\n";
  }
  return out;
}

TEST_F(SnapshotGeometryTest, AnimationFilesOfTwoInstants) {
  TestSystem sys(1);
  std::vector<std::array<float, 3>> ten;
  for (I32 k = 1; k <= 10; ++k) ten.push_back({static_cast<float>(k), 0, 0});
  sys.curve(1, ten);
  sys.curve(1, {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}});
  sys.element(1, {0, 0, -1}, {50, 0, -20});
  // Wave points (along-line point j, parallel line i) = j + 2 (i - 1); two instants each.
  const std::vector<float> points = {0, 0, 10, 0, 0, 10, 10, 10};
  const std::vector<float> elevations = {1, 2, 3, 4, 5, 6, 7, 8};
  SnapshotWaves waves{true, 2, 2, elevations, points};
  // Surge channel 1 (rows of LDIM 3): 0 at the first instant, 1 at the second.
  std::vector<I32> isel(6, 0);
  isel[0] = 1;
  // One column of three rows; with two instants the third row is not used.
  const std::vector<float> series = {0, 1, 0};
  std::vector<float> pos(6), mat(9);
  // An instant has 13 curve points, 2 element ends and 4 wave points, 19 in all, and two instants
  // take 38.
  Plot plot(38);
  std::vector<I32> parts(8, 0), conn(19, 0);
  I32 ierr = 7;
  GETGEO(0, 4, 3, 1, 0, 2, 1, sys.view(), isel, series, 3, pos, mat, plot.view(), waves, true,
         parts, conn, 25, 6, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<float> first = {1, 0, 0, 2, 0, 0, 3, 0, 0, 4,  0,  0,  5,  0,  0,  6, 0, 0, 7, 0,
                              0, 8, 0, 0, 9, 0, 0, 10, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0,
                              0, -1, 50, 0, -20, 0, 0, 1, 0, 10, 5, 10, 0, 3, 10, 10, 7};
  // The 4 polygons are two curves, one element line and one wave cell, and the pairs 1-2, 3-3 and
  // 4-4 give each part its range. A negative point number closes a polygon. The cell runs 16, 17,
  // 19, 18 to go round its edge instead of crossing it.
  EXPECT_EQ(read_file("ani.geo"),
            "       3      19       4      19\n"
            "       1       2       3       3       4       4\n" +
                e_lines(first) +
                "       1       2       3       4       5       6       7       8       9     -10\n"
                "      11      12     -13      14     -15      16      17      19     -18\n");
  EXPECT_FALSE(std::filesystem::exists("ani.geo.tmp"));

  GLPRI(2, 38, plot.view(), 25, 6, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<float> moves(57, 0.0f);
  const View1<float> move(moves);
  // Points 1 to 13 are the curves and 14 is the fairlead; 15 is the anchor, which does not follow
  // the surge.
  for (I32 p = 1; p <= 14; ++p) move(3 * p - 2) = 1;  // with the body
  for (I32 p = 16; p <= 19; ++p) move(3 * p) = 1;     // the sea
  // Values run on from one instant to the next without a new line: 57 values are nine lines and
  // three more, so the tenth line holds the end of the first instant and the start of the second.
  std::vector<float> all(57, 0.0f);
  all.insert(all.end(), moves.begin(), moves.end());
  EXPECT_EQ(read_file("ani.txt"), "       2      19\n" + e_lines(all));

  // One instant: only zeros.
  Plot again(19);
  GETGEO(0, 4, 3, 1, 0, 1, 1, sys.view(), isel, series, 3, pos, mat, again.view(), waves, true,
         parts, conn, 25, 6, ierr);
  ASSERT_EQ(ierr, 0);
  GLPRI(1, 19, again.view(), 25, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(read_file("ani.txt"), "       1      19\n" + e_lines(std::vector<float>(57, 0.0f)));
}

}  // namespace
}  // namespace orva::snapshot_geometry_test
