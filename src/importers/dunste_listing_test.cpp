// The DUNSTE listing parser on listings written here in the listing's own order and axes: the
// rigid-body mass matrix and restoring term come back as the dialogue defaults, and the values
// per frequency and direction land, dimensional, in the suite's order at the layout's words.
#include "importers/dunste_listing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"

namespace orva::dunste_listing_test {
namespace {

using Mat = std::array<double, 36>;
constexpr std::int32_t kUnit = 44;
constexpr float kRho = 1.025f, kG = 9.81f, kL = 2.0f;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " %.9g", v);
  return buf;
}
// Row r of the listing's matrix on line r.
std::string rows(const Mat& m) {
  const Matrix1<const double> mv(m, 6, 6);
  std::string s;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 6; ++c) s += num(mv(r, c));
    s += "\n";
  }
  return s;
}
// Six component lines in the listing's order: amplitude after "=", phase after "PHASE:   ".
std::string components(const std::array<double, 6>& amp) {
  std::string s;
  int k = 0;
  for (const double a : amp) s += "  " + std::to_string(++k) + "  AMPLITUDE =" + num(a) + "  PHASE:   0.0\n";
  return s;
}

struct Direction {
  double degrees;
  std::array<double, 6> amp;
  bool drift;
};
struct Frequency {
  double hz;
  Mat added;  // listing order and axes
  std::vector<Direction> dirs;
};

std::string listing(const Mat& mass, const Mat& restoring, const std::vector<Frequency>& freqs) {
  std::string s = " DUNSTE RESULTS\n MASS MATRIX\n" + rows(mass) +
                  " HYDROSTATICS\n BUOYANCY RESTORATION COEF\n" + rows(restoring);
  for (const Frequency& f : freqs) {
    s += " WAVE FREQUENCY =" + num(f.hz) + "\n";
    bool first = true;
    for (const Direction& d : f.dirs) {
      s += " INCIDENCE ANGLE =" + num(d.degrees) + "\n";
      s += " EXCITATION LOAD COEFFICIENTS:\n heading\n -------\n" + components(d.amp);
      if (first) {
        Mat b = f.added;
        for (double& v : b) v *= 2.0;
        s += " ADDED MASS COEF. MATRIX\n" + rows(f.added) + " DAMPING COEF. MATRIX\n" + rows(b);
      }
      first = false;
      s += " DYNAMIC RESPONSE TO WAVES\n heading\n" + components(d.amp);
      if (d.drift) s += " RADIATION POTENTIALS:\n heading\n FXSS= 1.0\n FZSS= 2.0\n MYSS= 3.0\n";
    }
  }
  return s;
}

class DunsteListingTest : public test_support::FolderConsoleTest {
 protected:
  void TearDown() override {
    units().close(kUnit);
    test_support::FolderConsoleTest::TearDown();
  }
  // Parses `text` with every kind selected.
  void parse(const std::string& text, std::int32_t nfreq, std::int32_t ndir, std::int32_t nelem) {
    write_file("dunste.out", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "dunste.out", options), 0);
    const std::size_t trf = static_cast<std::size_t>(nfreq + ndir + 12 * ndir * nfreq);
    ielem.assign(static_cast<std::size_t>(3 * nelem + 2), 0);
    amdamp.assign(static_cast<std::size_t>((2 * nelem + 1) * nfreq), 0.0f);
    f1tr.assign(trf, 0.0f);
    r1tr.assign(trf, 0.0f);
    wadr.assign(static_cast<std::size_t>(nfreq + ndir + 3 * ndir * nfreq), -7.0f);
    const std::array<bool, 2> lsel = {true, true};
    DUNSTE2(kUnit, nfreq, ndir, lsel, nelem, true, true, ielem, amdamp, f1tr, r1tr, wadr, kRho,
            kG, kL, bmass, rcoef, cog, 6, 0, {}, {}, 6, found, ierr);
  }
  std::vector<std::int32_t> ielem;
  std::vector<float> amdamp, f1tr, r1tr, wadr;
  std::array<float, 7> bmass{};
  std::array<float, 8> rcoef{};
  std::array<float, 3> cog{};
  DunsteFound found;
  std::int32_t ierr = 0;
};

// The listing's form of a suite matrix: P S M S P (P swaps 2/3 and 5/6, S flips 2 and 5).
Mat to_listing(const Mat& m) {
  const std::array<int, 6> perm = {1, 3, 2, 4, 6, 5};
  const std::array<double, 6> sign = {1, -1, 1, 1, -1, 1};
  Mat out{};
  const Matrix1<const double> mv(m, 6, 6);
  const Matrix1<double> ov(out, 6, 6);
  const View1<const int> p(perm);
  const View1<const double> sg(sign);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) ov(i, j) = sg(p(i)) * sg(p(j)) * mv(p(i), p(j));
  return out;
}

TEST_F(DunsteListingTest, RigidBodyMassAndHeaveRestoring) {
  // m = 2.0E6 kg with the centre of gravity at (3, -1, 2): the coupling block m [c]x^T.
  const double m = 2.0e6, xc = 3, yc = -1, zc = 2;
  Mat suite{};
  const Matrix1<double> sv(suite, 6, 6);
  for (int i = 1; i <= 3; ++i) sv(i, i) = m;
  sv(4, 4) = 1e9, sv(5, 5) = 2e9, sv(6, 6) = 3e9;
  // Column by column: the block's (i, j) term at 3 (j - 1) + i.
  const std::array<double, 9> block = {0, -m * zc, m * yc, m * zc, 0, -m * xc, -m * yc, m * xc, 0};
  const Matrix1<const double> r(block, 3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      sv(i, j + 3) = r(i, j);
      sv(j + 3, i) = r(i, j);
    }
  Mat restoring{};
  const Matrix1<double> rv(restoring, 6, 6);
  rv(2, 2) = 1.0;  // the listing's heave
  parse(listing(to_listing(suite), restoring, {}), 0, 0, 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(bmass[0], 2000.0f);
  EXPECT_FLOAT_EQ(bmass[1], 1e6f);
  EXPECT_FLOAT_EQ(bmass[6], 3e6f);
  EXPECT_FLOAT_EQ(cog[0], 3.0f);
  EXPECT_FLOAT_EQ(cog[1], -1.0f);
  EXPECT_FLOAT_EQ(cog[2], 2.0f);
  // C33 = rho g L^2 = 1.025 * 9.81 * 4.
  EXPECT_NEAR(rcoef[0], 40.221f, 1e-4f);
  for (std::size_t k = 1; k < rcoef.size(); ++k) EXPECT_EQ(rcoef[k], 0.0f);
}

TEST_F(DunsteListingTest, ZeroSurgeMassKeepsCentreOfGravityZeroWithWarning) {
  Mat mass{};
  mass[35] = 5.0;
  parse(listing(mass, Mat{}, {}), 0, 0, 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(cog, (std::array<float, 3>{}));
  EXPECT_NE(take_output().find("WARNING"), std::string::npos);
}

// Two frequencies, two directions; listing components 3 and 5 have amplitude 2, phase 0.
std::vector<Frequency> two_by_two(Mat added1, Mat added2, bool drift_dir1) {
  const std::array<double, 6> amp = {0, 0, 2, 0, 2, 0};
  return {{0.1, added1, {{90.0, amp, drift_dir1}, {0.0, amp, true}}},
          {0.2, added2, {{90.0, amp, true}, {0.0, amp, true}}}};
}

TEST_F(DunsteListingTest, ValuesAtTheirWords) {
  Mat added1{}, added2{};
  added1[0] = 1.0;   // listing (1,1): surge-surge
  added1[6] = 0.5;   // listing (1,2) = suite (1,3)
  added2 = added1;
  added2[35] = 4.0;  // zero at the first frequency: never stored
  parse(listing(Mat{}, Mat{}, two_by_two(added1, added2, false)), 2, 2, 18);
  EXPECT_EQ(ierr, 0);
  const View1<float> f1(f1tr), r1(r1tr), am(amdamp), wd(wadr);
  const View1<std::int32_t> el(ielem);
  EXPECT_FLOAT_EQ(f1(1), 0.62831855f);
  EXPECT_FLOAT_EQ(f1(2), 1.2566371f);
  EXPECT_FLOAT_EQ(f1(3), 1.5707964f);
  EXPECT_FLOAT_EQ(f1(4), 0.0f);
  // R = 4, block = 2 NDIR NFREQ = 8: sway (k 2) of h 1, i 1 at word 13; yaw (k 6) at 45.
  EXPECT_NEAR(f1(13), 80.442f, 1e-3f);
  EXPECT_EQ(f1(14), 0.0f);
  EXPECT_NEAR(f1(45), -160.884f, 2e-3f);
  EXPECT_LT(std::fabs(f1(46)), 2e-5f);
  // Motions unscaled; the yaw rotation divided by L.
  EXPECT_FLOAT_EQ(r1(13), 2.0f);
  EXPECT_NEAR(r1(45), -1.0f, 1e-6f);
  // Added mass: suite (1,1) then (1,3), rho L^3 = 8.2; damping twice that times omega.
  EXPECT_EQ(el(1), 1);
  EXPECT_EQ(el(2), 1);
  EXPECT_EQ(el(3), 3);
  EXPECT_EQ(el(4), 1);
  EXPECT_EQ(el(5), 3);
  EXPECT_EQ(el(6), 7);
  EXPECT_EQ(found.elements, 2);
  EXPECT_FLOAT_EQ(am(1), 0.62831855f);
  EXPECT_FLOAT_EQ(am(3), 8.2f);
  EXPECT_FLOAT_EQ(am(5), 2.0f * 8.2f * 0.62831855f);
  EXPECT_FLOAT_EQ(am(7), 4.1f);
  EXPECT_EQ(el(7), 0);  // the yaw term of the second frequency was not stored
  // Drift: direction 1 of frequency 1 has none (kept), the others FXSS rho g L = 20.1105.
  const std::int32_t r = 4;
  EXPECT_EQ(wd(r + 1), -7.0f);
  EXPECT_NEAR(wd(r + 2), 20.1105f, 1e-4f);
  EXPECT_NEAR(wd(r + 2 + 4), 2.0f * 20.1105f, 1e-3f);
  EXPECT_NEAR(wd(r + 2 + 8), 3.0f * 40.221f, 1e-3f);
  EXPECT_NEAR(wd(r + 3), 20.1105f, 1e-4f);
  EXPECT_EQ(found.frequencies, 2);
  EXPECT_EQ(found.directions, 2);
  EXPECT_NE(take_output().find("No drift forces found for frequency 1, direction 1"),
            std::string::npos);
}

TEST_F(DunsteListingTest, FailuresAndEarlyEnd) {
  Mat many{};
  for (std::size_t k = 0; k < 19; ++k) many[k] = 1.0;
  parse(listing(Mat{}, Mat{}, two_by_two(many, many, true)), 2, 2, 18);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("AT OR NEAR LABEL 1400"), std::string::npos);

  // "1 x 3" in the restoring matrix: reported with the search in progress and its line (the
  // search read "HYDROSTATICS" and the heading before the row).
  std::string text = listing(Mat{}, Mat{}, {});
  text.replace(text.find(" 0 0 0 0 0 0\n", text.find("BUOYANCY")), 13, " 1 x 3 0 0 0\n");
  units().close(kUnit);
  ierr = 0;
  parse(text, 0, 0, 0);
  EXPECT_EQ(ierr, -1);
  const std::string out = take_output();
  EXPECT_NE(out.find("AT OR NEAR LABEL  119"), std::string::npos) << out;
  EXPECT_NE(out.find("Error detected at line     3 of the DUNSTE output file"),
            std::string::npos)
      << out;

  // A listing that ends in the second frequency: no error, the counts found tell.
  Mat added{};
  added[0] = 1.0;
  std::string cut = listing(Mat{}, Mat{}, two_by_two(added, added, true));
  cut.resize(cut.rfind(" INCIDENCE ANGLE ="));
  units().close(kUnit);
  ierr = 0;
  parse(cut, 2, 2, 18);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(found.frequencies, 2);
  EXPECT_EQ(found.directions, 1);
  EXPECT_FALSE(found.complete);
}

TEST_F(DunsteListingTest, FixtureListingParsesWhole) {
  parse(read_file(std::string(ORVA_TESTDATA_DIR) + "/dunste.out"), 2, 2, 3);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(found.frequencies, 2);
  EXPECT_EQ(found.directions, 2);
  EXPECT_EQ(found.elements, 3);
  EXPECT_TRUE(found.complete);
  EXPECT_FLOAT_EQ(bmass[0], 2000.0f);
  // Listing (4,4) is roll, (6,6) pitch: 0.1 and 0.2 times rho g L^4 = 160.884.
  EXPECT_NEAR(rcoef[3], 16.0884f, 1e-4f);
  EXPECT_NEAR(rcoef[6], 32.1768f, 1e-4f);
}

}  // namespace
}  // namespace orva::dunste_listing_test
