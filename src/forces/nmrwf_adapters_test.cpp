// The program adapters of the panel correction: panel files, images, band, bodies, messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "forces/force_sum_test_system.h"
#include "forces/nmrwf_adapters.h"
#include "forces/nmrwf_object.h"
#include "forces/nmrwf_test_body.h"
#include "forces/nmrwf_test_panels.h"
#include "forces/restoring_force.h"
#include "runadmin/sysdb_body.h"

namespace orva::nmrwf_adapters_test {
namespace {

using I32 = std::int32_t;
using Vec = Vector3<float>;
using NmrwfAdapterTest = test_support::FolderConsoleTest;

constexpr std::array<float, 6> kAtRest{};
constexpr std::array<float, 6> kNoGtb{};
constexpr std::array<float, 2> kBand{-100, 100};

std::string text(const std::string& msg) { return msg.substr(0, msg.find('\0')); }

// Ten panels in x > 0, y > 0 around the water line.
std::vector<Quad3<float>> quarter_hull() {
  std::vector<Quad3<float>> p;
  for (int k = 0; k < 10; ++k) {
    const float x = 1.0f + static_cast<float>(k);
    p.push_back({{{x, 1, -1}, {x + 1, 1, -1}, {x + 1, 1, 1}, {x, 1, 1}}});
  }
  return p;
}

I32 initiate(I32 body, const std::string& file, std::string& msg, I32 wave = 1,
             std::array<float, 2> band = kBand, std::array<float, 6> bte = kAtRest) {
  I32 ierr = -9;
  INITIATE_NMRWF_ORVA(body, 1.025f, 9.81f, bte, 44, file, kNoGtb, band, wave, ierr, msg);
  return ierr;
}

TEST_F(NmrwfAdapterTest, SymmetryImagesCompleteTheHull) {
  write_panel_file("hull.pnl", 1, 1, quarter_hull());
  std::string msg;
  ASSERT_EQ(initiate(1, "hull.pnl", msg), 0) << text(msg);
  I32 n = 0, w = -1, ierr = -1;
  GET_NOPANEL_NMRWF_ORVA(1, n, ierr, msg);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 40);
  GET_NOWLE_NMRWF_ORVA(1, w, ierr, msg);
  EXPECT_EQ(w, 40);
  const NmrwfObject& o = *nmrwf_object_of(1);
  // Images keep the outward sense: the vertices are reversed with the mirrored coordinate.
  const QuadElement<float>& p1 = o.PC_QE_BFCS[0];
  const QuadElement<float>& p11 = o.PC_QE_BFCS[10];
  const QuadElement<float>& p21 = o.PC_QE_BFCS[20];
  const QuadElement<float>& p31 = o.PC_QE_BFCS[30];
  EXPECT_EQ(p11.CENTROID, (Vec{-p1.CENTROID.X, p1.CENTROID.Y, p1.CENTROID.Z}));
  EXPECT_EQ(p11.AREA, (Vec{-p1.AREA.X, p1.AREA.Y, p1.AREA.Z}));
  EXPECT_EQ(p21.AREA, (Vec{p1.AREA.X, -p1.AREA.Y, p1.AREA.Z}));
  EXPECT_EQ(p31.CENTROID, (Vec{p11.CENTROID.X, -p11.CENTROID.Y, p11.CENTROID.Z}));
  EXPECT_EQ(p31.AREA, (Vec{p11.AREA.X, -p11.AREA.Y, p11.AREA.Z}));
  // Still water: no elements counted.
  ASSERT_EQ(initiate(1, "hull.pnl", msg, 0), 0);
  GET_NOWLE_NMRWF_ORVA(1, w, ierr, msg);
  EXPECT_EQ(w, 0);
}

TEST_F(NmrwfAdapterTest, TheBandTakesWholePanelsOnly) {
  const float top = 1.0f;
  std::vector<Quad3<float>> p = quarter_hull();
  View1{std::span(p[3].NODE)}(3).Z = std::nextafter(top, 2.0f);
  for (Vec& v : p[4].NODE) v.Z = -1.0f;
  write_panel_file("band.pnl", 0, 0, p);
  std::string msg;
  ASSERT_EQ(initiate(1, "band.pnl", msg, 1, {-1.0f, top}), 0) << text(msg);
  I32 n = 0, ierr = 0;
  GET_NOPANEL_NMRWF_ORVA(1, n, ierr, msg);
  EXPECT_EQ(n, 9);
}

TEST_F(NmrwfAdapterTest, BrokenFilesAndArgumentsAreRefused) {
  std::string msg;
  EXPECT_EQ(initiate(1, "missing.pnl", msg), 100);
  EXPECT_EQ(text(msg), "Can not open No.  1 NMRWF geometry file in INITIATE_NMRWF_ORVA.");
  std::vector<Quad3<float>> six = quarter_hull();
  six.resize(6);
  write_panel_file("short.pnl", 0, 0, six, 10);
  EXPECT_EQ(initiate(1, "short.pnl", msg), 200);
  EXPECT_EQ(text(msg),
            "An error occurred while reading No.  1 NMRWF geometry file in INITIATE_NMRWF_ORVA. "
            "LINE=    11");
  // A count the file cannot hold costs nothing before the file ends.
  six.resize(3);
  write_panel_file("huge.pnl", 0, 0, six, 2000000000LL);
  EXPECT_EQ(initiate(1, "huge.pnl", msg), 200);
  EXPECT_NE(text(msg).find("LINE=     8"), std::string::npos);
  write_panel_file("none.pnl", 0, 0, six, 0);
  EXPECT_EQ(initiate(1, "none.pnl", msg), 200);
  EXPECT_NE(text(msg).find("LINE=     4"), std::string::npos);
  // Symmetry flags that are no whole number within the integers are refused at their line.
  for (const std::string flags : {"1 55555555555555551", "1E+30 0", "0 NaN", "-2147483649 0"}) {
    SCOPED_TRACE(flags);
    write_panel_file("flags.pnl", 0, 0, six);
    std::string text_of_file = read_file("flags.pnl");
    text_of_file.replace(text_of_file.find(" 0 0\n"), 5, " " + flags + "\n");
    write_file("flags.pnl", text_of_file);
    EXPECT_EQ(initiate(1, "flags.pnl", msg), 200);
    EXPECT_NE(text(msg).find("LINE=     3"), std::string::npos) << text(msg);
  }
  // A band that holds no panel leaves the object nothing to set up.
  write_panel_file("hull.pnl", 0, 0, quarter_hull());
  EXPECT_EQ(initiate(1, "hull.pnl", msg, 1, {5, 6}), 4);
  EXPECT_EQ(text(msg), " NOTPC<1 in function INITIATE_NMRWF. (INITIATE_NMRWF_ORVA)");
  I32 ierr = 0;
  INITIATE_NMRWF_ORVA(1, 0, 9.81f, kAtRest, 44, "missing.pnl", kNoGtb, kBand, 1, ierr, msg);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(text(msg), " RHO.LE.0.0 in subroutine INITIATE_NMRWF_ORVA.");
}

TEST_F(NmrwfAdapterTest, EachCorrectedBodyHasItsOwnObject) {
  write_panel_file("small.pnl", 0, 0, box_panels({-1, -1, -1}, {1, 1, 1}, 2, 2, 2, true));
  write_panel_file("large.pnl", 0, 0, box_panels({-5, -2, -2}, {5, 2, 1}, 10, 4, 3, true));
  std::string msg;
  ASSERT_EQ(initiate(2, "small.pnl", msg, 0), 0) << text(msg);
  ASSERT_EQ(initiate(5, "large.pnl", msg, 1, kBand, {0, 0, 0.5f, 0, 0, 0}), 0) << text(msg);
  I32 n2 = 0, n5 = 0, ierr = 0;
  GET_NOPANEL_NMRWF_ORVA(2, n2, ierr, msg);
  GET_NOPANEL_NMRWF_ORVA(5, n5, ierr, msg);
  EXPECT_EQ(n2, 24);
  EXPECT_EQ(n5, 2 * (40 + 30 + 12));
  // Body 2 in still water, its step sized by its own counts.
  std::vector<float> gpp(3 * 24), zeta(24);
  const std::array<float, 6> sunk{0, 0, -0.5f, 0, 0, 0};
  PANEL_POSITION_NMRWF_ORVA(2, 24, sunk, gpp, ierr, msg);
  ASSERT_EQ(ierr, 0) << text(msg);
  std::array<float, 6> f{};
  NMFORCE_NMRWF_ORVA(2, 24, 0, gpp, zeta, {}, {}, f, ierr, msg);
  ASSERT_EQ(ierr, 0);
  // The step of body 5 is refused with body 2's counts.
  PANEL_POSITION_NMRWF_ORVA(5, 24, sunk, gpp, ierr, msg);
  EXPECT_EQ(ierr, 6);
  EXPECT_EQ(text(msg),
            " NOPANEL.NE.NOPC(BN) in function GLOBAL_PANEL_POSITION_NMRWF. "
            "(PANEL_POSITION_NMRWF_ORVA)");
  FREE_NMRWF_MEM_ORVA(ierr, msg);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nmrwf_object_of(2), nullptr);
  FREE_NMRWF_MEM_ORVA(ierr, msg);
  EXPECT_EQ(ierr, 0);
}

TEST_F(NmrwfAdapterTest, RestoringForceAddsTheCorrection) {
  // A 2 x 2 x 2 box, half immersed, and no restoring matrix: the force is the correction.
  write_panel_file("box.pnl", 0, 0, box_panels({-1, -1, -1}, {1, 1, 1}, 2, 2, 2, true));
  std::string msg;
  ASSERT_EQ(initiate(1, "box.pnl", msg, 0), 0) << text(msg);
  std::vector<float> points(3 * 24), elev(24);
  RestoringCall call;
  call.ibody = 1;
  call.correction = 1;
  call.nopanel = 24;
  call.nowle = 0;
  call.points = points;
  call.elevations = elev;
  std::array<float, 42> stif{};
  std::array<float, 36> kout{};
  std::array<double, 6> f{};
  constexpr std::array<double, 9> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  I32 ierr = 0;
  // Raised by 1.25 the bottom (area (0, 0, -4), centroid now at z = 0.25) has come out of the
  // water and adds rho g (zeta - z) AREA = rho g (0, 0, 1); the side panels that came out cancel.
  FOSTI1(call, stif, std::array<double, 12>{0, 0, 1.25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, identity,
         kout, f, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_NEAR(f[2], 1.025 * 9.81 * 1.0, 1e-4);
  EXPECT_NEAR(f[0], 0, 1e-4);
  EXPECT_NEAR(f[1], 0, 1e-4);
}

// The dynamic force sum hands the corrected body its counts and the shared point arrays: sunk
// by 0.5 with no restoring matrix, it is held up by its wetted keel panels alone, while the
// other body, whose restoring is on too, gets nothing from them.
TEST_F(NmrwfAdapterTest, TheDynamicForceSumHoldsTheCorrectedBodyUp) {
  force_test::ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(2, {}, ierr);
  ASSERT_EQ(ierr, 0);
  nmrwf_test::correct_box_body(sys.iwa(), 2, ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (const I32 b : {1, 2}) {
    sys.switch_of(b, 9) = 2;
    sys.state(b)(body_state::kZ) = -0.5;
  }
  std::vector<double> force;
  sys.evaluate(sys.call(), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const double up = nmrwf_test::box_buoyancy(0.5);
  for (I32 c = 1; c <= 6; ++c) {
    EXPECT_NEAR(sys.table(2, 4)(c), c == 3 ? up : 0.0, 1e-5 * up) << c;
    EXPECT_NEAR(View1<const double>(force)(18 + c), c == 3 ? up : 0.0, 1e-5 * up) << c;
    EXPECT_EQ(sys.table(1, 4)(c), 0.0) << c;
  }
  // A count beyond the shared arrays is refused, never read past their ends.
  layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(2))(sysdb::kbdy_nbc::kNbcPanels) += 1;
  sys.evaluate(sys.call(), force, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FORES"));
}

std::string read_all(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small run with the log on: set-up, counts, one step with a failing call, release. The log
// must not change by a byte.
TEST_F(NmrwfAdapterTest, TheLogOfASmallRunIsTheRecordedOne) {
  std::string msg;
  I32 ierr = -1;
  SET_LOG_FILE_NMRWF_ORVA(77, "nbc.log", ierr, msg);
  ASSERT_EQ(ierr, 0);
  // Two vertical panels through the water, outward along -y and +y.
  write_panel_file("pair.pnl", 0, 0,
                   {{{{0, -1, -1}, {2, -1, -1}, {2, -1, 1}, {0, -1, 1}}},
                    {{{2, 1, -1}, {0, 1, -1}, {0, 1, 1}, {2, 1, 1}}}});
  ASSERT_EQ(initiate(1, "pair.pnl", msg), 0) << text(msg);
  I32 np = 0, nw = 0;
  GET_NOPANEL_NMRWF_ORVA(1, np, ierr, msg);
  GET_NOWLE_NMRWF_ORVA(1, nw, ierr, msg);
  ASSERT_EQ(np + nw, 4);
  std::array<float, 6> gpp{}, gwp{}, zeta{0.5f, 0.2f}, f{};
  const std::array<float, 6> pose{0, 0, -0.25f, 0, 0, 0};
  PANEL_POSITION_NMRWF_ORVA(1, np, pose, gpp, ierr, msg);
  WLE_POSITION_NMRWF_ORVA(1, nw, pose, gwp, ierr, msg);
  NMFORCE_NMRWF_ORVA(1, np, nw, gpp, zeta, gwp, zeta, f, ierr, msg);
  ASSERT_EQ(ierr, 0) << text(msg);
  NMFORCE_NMRWF_ORVA(1, np + 1, nw, gpp, zeta, gwp, zeta, f, ierr, msg);
  EXPECT_EQ(ierr, 7);
  FREE_NMRWF_MEM_ORVA(ierr, msg);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(read_all("nbc.log"), read_all(std::string(ORVA_TESTDATA_DIR) + "/nbc_small_run.log"));
}

}  // namespace
}  // namespace orva::nmrwf_adapters_test
