/*
 * Feeds RETDM card decks written as strings and compares the records, the status, the printed text
 * and the card it stops at with worked values. mass() runs the sizing pass and then the reading
 * pass over the same cards and returns the results of both in a Mass, which the tests look into
 * word by word. The ballast tests first write a mesh file and then examine the global body system,
 * because tanks of that sort are installed there and take no real words. The last two tests go
 * through the body reader, to see two records packed one after the other and an error counted.
 */
#include "sysdesc/time_dependent_mass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bodysystem/body_system.h"
#include "geometry/test_meshes.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/body_groups_test_fixture.h"

namespace orva::time_dependent_mass_test {
namespace {

namespace kt = sysdb::ktdm;
namespace rt = sysdb::rtdm;
using body_groups_test::body;

// Results of both passes over one sub-group. The two statuses are kept apart, so that a refusal
// when sizing can be told from one when reading, while tanks, ballast and maxpor go through both
// calls as one set of counters.
struct Mass {
  std::int32_t sized = 0, words = 0, ierr = 0, sized_ierr = 0, tanks = 0, ballast = 0;
  std::int32_t maxpor = 0;
  // The filler -7 shows which words RETDM leaves alone, since a word it does not write still reads
  // -7 afterwards. The longest record read into the 80 reals here is 49 words.
  std::vector<std::int32_t> ktdm = std::vector<std::int32_t>(10, -7);
  std::vector<double> rtdm = std::vector<double>(80, -7.0);
  std::string after;

  std::int32_t k(layout::word_t<kt::kLayout> w) const {
    return layout::record_view(kt::kLayout, View1{ktdm})(w);
  }
  // The offset k counts from 0 at word w, so the ninth word of a portion is k = 8.
  double r(layout::word_t<rt::kLayout> w, std::int32_t k = 0) const {
    return layout::record_view(rt::kLayout, View1{rtdm}).at(w, k);
  }
  // Words by number, for the whole record.
  std::int32_t k(std::int32_t w) const { return View1{ktdm}(w); }
  double r(std::int64_t w) const { return View1{rtdm}(static_cast<std::int32_t>(w)); }
};

class RetdmTest : public body_groups_test::BodyGroupsTest {
 protected:
  void SetUp() override {
    BodyGroupsTest::SetUp();
    // The ballast tests look up bodies 1 and 2, so the body system has to be set up before RETDM
    // runs.
    KVORLIN_NEWORVA_MODULE::bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(2);
  }
  // The sizing pass, then the reading pass of the sub-group's cards and a keyword card.
  Mass mass(const std::string& cards, std::int32_t ifile = 2, std::int32_t ibdy = 1,
            bool fresh = true) {
    Mass m;
    // The added keyword card marks where the reader should stop: m.after is NEXT when it took its
    // own cards and no more. With fresh false the input already in place is read again.
    if (fresh) input(cards + "NEXT GROUP\n");
    // An empty record and mode 1 make this the sizing call. Its status is not tested here, so the
    // reading pass runs even after a refusal and a test can check both.
    RETDM(ibdy, m.ktdm, {}, m.sized, m.tanks, m.ballast, m.maxpor, 1.025f, 1, ifile, 6,
          m.sized_ierr);
    units().rewind(kIn);
    RETDM(ibdy, m.ktdm, m.rtdm, m.words, m.tanks, m.ballast, m.maxpor, 1.025f, 2, ifile, 6, m.ierr);
    m.after = current_card();
    return m;
  }
  // A tank of one box and one table row with the given axes.
  Mass tank(const std::string& axes) {
    // The axes are six numbers, the Z vector first and then the X vector. The rest of the deck is
    // valid, so an error can come from the axes alone.
    return mass("TANK 1\n0 0 0 1 2 0\n1 1.0 " + axes + "\n1 BOX 0 0 0 1 1 1\n0 0\n");
  }
};

// The size is 11 + 2 * 1 = 13 words. The card gives the initial, largest and smallest mass as 5 10
// 1, while the record holds the smallest before the largest, hence 5, 1, 10 in words 4 to 6. The
// last two words are the table row.
TEST_F(RetdmTest, APointMass) {
  const Mass m = mass("POIN 1 0\n1 2 3 5 10 1\n0 0.5\n");
  ASSERT_EQ(m.ierr, 0) << output();
  EXPECT_EQ(m.sized, 13);
  EXPECT_EQ(m.words, 13);
  EXPECT_EQ(m.after, "NEXT");
  EXPECT_EQ(m.k(kt::kType), kt::kPointMass);
  EXPECT_EQ(m.k(kt::NTTDM), 1);
  EXPECT_EQ(m.k(kt::kRealStart), -7);  // the caller's word
  EXPECT_EQ(m.k(kt::NPORT), -7);       // tanks only
  const std::vector<double> words = {1, 2, 3, 5, 1, 10, 0, 0, 1, 0, 5, 0, 0.5};
  for (std::int32_t w = 1; w <= 13; ++w) EXPECT_DOUBLE_EQ(m.r(w), View1{words}(w)) << w;
  EXPECT_EQ(m.tanks, 0);
}

// Two portions and three table rows need 25 + 9 * 2 + 2 * 3 = 49 words, in both passes.
TEST_F(RetdmTest, ATankOfTwoPortions) {
  const Mass m = mass(
      "TANK 3\n0 0 0 10 20 2\n2 1.025 0 0 2 3 0 0.5\n1 CONE 0 0 0 2 1 2\n"
      "-1 BOX 1 0 0 1 1 1 9\n0 0\n1 0.1\n2 0.2\n");
  ASSERT_EQ(m.ierr, 0) << output();
  EXPECT_EQ(m.sized, 49);
  EXPECT_EQ(m.words, 49);
  EXPECT_EQ(m.tanks, 1);
  EXPECT_EQ(m.maxpor, 2);
  EXPECT_EQ(m.after, "NEXT");
  const std::vector<std::int32_t> ints = {2, 3, -7, 0, -7, 1, 2, 9, 0, 1};
  for (std::int32_t w = 1; w <= 10; ++w) EXPECT_EQ(m.k(w), View1{ints}(w)) << w;
  // The volumes times the density are masses; the volume at time 0 stays a volume.
  EXPECT_NEAR(m.r(rt::kInitial), 10.0, 1e-6);
  // The card's volumes 10, 20 and 2 are the initial, largest and smallest. At density 1.025 the
  // limits become 20.5 and 2.05, and the initial mass 10.25 has a word of its own.
  EXPECT_NEAR(m.r(rt::kMinimum), 2.05, 1e-6);
  EXPECT_NEAR(m.r(rt::kMaximum), 20.5, 1e-6);
  EXPECT_NEAR(m.r(rt::kDensity), 1.025, 1e-6);
  EXPECT_NEAR(m.r(rt::kInitialMass), 10.25, 1e-5);
  // Number of table rows. The places of the rates, axes and portions depend on it, so the helpers
  // below need it, while the times start at a fixed word.
  const std::int64_t n = 3;
  EXPECT_EQ(
      (std::vector<double>{m.r(rt::time_word(1)), m.r(rt::time_word(2)), m.r(rt::time_word(3))}),
      (std::vector<double>{0, 1, 2}));
  EXPECT_NEAR(m.r(rt::rate_word(3, n)), 0.2, 1e-7);
  // Z as given, X as near the given one as orthogonality allows.
  const std::vector<double> axes = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Z is given as (0, 0, 2) and scales to (0, 0, 1). X is given as (3, 0, 0.5); without its part
  // along Z it is (3, 0, 0), which scales to (1, 0, 0). Y completes the set.
  for (std::int64_t a = 1; a <= 3; ++a) {
    for (std::int64_t c = 1; c <= 3; ++c) {
      EXPECT_NEAR(m.r(rt::axis_word(a, c, n)),
                  View1{axes}(static_cast<std::int32_t>(3 * (a - 1) + c)), 1e-7)
          << a << c;
    }
  }
  // The code is -1 for an upright tank whose X axis lies along the body's; TankAxes has the codes
  // of other directions.
  EXPECT_EQ(m.r(rt::orientation_word(n)), -1.0);
  // The cone without axis number takes axis 3; the box stores 0 whatever follows.
  const std::vector<double> cone = {1, 1, 0, 0, 0, 3, 2, 1, 2};
  // A portion's words are its type, the card's leading number, the position, the axis number and
  // three dimensions. The 9 after the box's dimensions leaves the axis word at 0.
  const std::vector<double> box = {2, -1, 1, 0, 0, 0, 1, 1, 1};
  for (std::int32_t j = 1; j <= 9; ++j) {
    EXPECT_DOUBLE_EQ(m.r(rt::portion_word(1, n), j - 1), View1{cone}(j)) << j;
    EXPECT_DOUBLE_EQ(m.r(rt::portion_word(2, n), j - 1), View1{box}(j)) << j;
  }
  // A cone of length 2 with end diameters 1 and 2 has the volume pi * 2 / 12 * (1 + 1 * 2 + 4) =
  // 3.665.
  EXPECT_TRUE(shown("Calculated VOLUME of CONE") && shown("3.665"));
  EXPECT_TRUE(shown("TANK with geometry"));
}

TEST_F(RetdmTest, TankAxes) {
  struct Case {
    std::string axes;
    std::int32_t ierr;
    double code;
    std::string message;
  };
  // Upright tanks with X along -y and +y get the codes -4 and -2, whatever the vector's length,
  // and a tilted Z gives 0. X parallel to Z has nothing left across Z, and a zero Z has no
  // direction, so both are illegal vectors. After an error the code word keeps its filler -7.
  const std::vector<Case> cases = {
      {"0 0 1 0 -1 0", 0, -4, ""},
      {"0 0 1 0 2 0", 0, -2, ""},
      {"0.1 0 1 1 0 0", 0, 0, ""},
      {"0 0 -1 1 0 0", -1, -7, "Unit vector in tank Z-dir. must have pos. Z-comp."},
      {"0 0 1 0 0 3", -1, -7, "Illegal vector : "},
      {"0 0 0 1 0 0", -1, -7, "Illegal vector : "},
  };
  for (const Case& c : cases) {
    // Without this a message printed by an earlier case could satisfy the check of a later one.
    clear_output();
    const Mass m = tank(c.axes);
    EXPECT_EQ(m.ierr, c.ierr) << c.axes << output();
    EXPECT_EQ(m.r(rt::orientation_word(1)), c.code) << c.axes;
    if (!c.message.empty()) {
      EXPECT_TRUE(shown(c.message)) << c.axes;
    }
    EXPECT_EQ(m.after, "NEXT") << c.axes;
  }
}

TEST_F(RetdmTest, RefusedPortionsAndCounts) {
  // ierr kUnread: the reading pass is not looked at (the sizing pass refused the sub-group).
  constexpr std::int32_t kUnread = 1;
  struct Case {
    std::string cards;
    std::int32_t sized_ierr, ierr;
    std::string message;
  };
  // A box of width 0 is refused, but a cone may start at diameter 0. The limits themselves are
  // allowed: width 200 about y = 0 spans -100 to 100, and height 299 from z = -100 ends at 199.
  // Width 250 reaches -125, and height 50 from z = 150 reaches 200, so both are refused. In the
  // last case the smallest mass, 3, lies above the largest, 2.
  const std::vector<Case> cases = {
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 BOX 0 0 0 1 0 1\n0 0\n", 0, -1,
       "Wrong dimension"},
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 CONE 0 0 0 1 0 1 2\n0 0\n", 0, 0, ""},
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 PIPE 0 0 0 1 1 1\n0 0\n", 0, -1,
       "Illegal input. CPOTYP = PIPE"},
      // NPORT outside 1-5 is refused when sizing too: no record of a wrong length.
      {"TANK 1\n0 0 0 1 2 0\n6 1.0 0 0 1 1 0 0\n0 0\n", -1, -1, "Illegal value of NPORT"},
      {"TANK 1\n0 0 0 1 2 0\n1 0.0 0 0 1 1 0 0\n1 BOX 0 0 0 1 1 1\n0 0\n", 0, -1,
       "Illegal value of DENSL"},
      // The region of the tank model, in the tank's axes: a box by its centre y and width (the
      // side named is the first one beyond), a cone along x by its start and length.
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 BOX 0 0 0 1 250 1\n0 0\n", 0, -1,
       "PORTION  1 (BOX ) reaches Y =    -125.000 in the TDM system\n"
       "     The tank model covers    -100.000 <= Y <=     100.000\n"},
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 BOX 0 10 0 1 200 1\n0 0\n", 0, -1,
       "reaches Y =     110.000"},
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 BOX 0 -10 0 1 200 1\n0 0\n", 0, -1,
       "reaches Y =    -110.000"},
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 BOX 150 0 -100 900 200 299\n0 0\n", 0, 0, ""},
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 BOX 0 0 150 1 1 50\n0 0\n", 0, -1,
       "reaches Z =     200.000 in the TDM system\n"
       "     The tank model covers    -100.000 <= Z <=     199.000\n"},
      {"TANK 1\n0 0 0 1 2 0\n1 1.0 0 0 1 1 0 0\n1 CONE 0 0 0 1000 1 1 1\n0 0\n", 0, -1,
       "PORTION  1 (CONE) reaches X =    1000.000 in the TDM system\n"
       "     The tank model covers     -99.999 <= X <=     999.999\n"},
      {"POIN 2 1\nexported mass\n0 0 0 1 2 0\n0 0\n1 0\n", -1, 0, "NTTDM must be 1 for IHLA=1"},
      {"POIN 0\n0 0 0 1 2 0\n", -1, kUnread, "NTTDM must be positive"},
      {"PIPE 1\n0 0 0 1 2 0\n", -1, kUnread, "Illegal input. CTDMTY = PIPE"},
      {"POIN 1\n0 0 0 1 2 3\n0 0\n", 0, -1, "Minimum mass/vol."},
  };
  for (const Case& c : cases) {
    clear_output();
    const Mass m = mass(c.cards);
    EXPECT_EQ(m.sized_ierr, c.sized_ierr) << c.cards << output();
    if (!c.message.empty()) {
      EXPECT_TRUE(shown(c.message)) << c.cards << output();
    }
    // A status starts at 0 and goes down, so the marker 1 cannot be mistaken for a real one.
    if (c.ierr == kUnread) continue;
    EXPECT_EQ(m.ierr, c.ierr) << c.cards << output();
    EXPECT_EQ(m.after, "NEXT") << c.cards;
  }
}

TEST_F(RetdmTest, TheFillingTable) {
  Mass m = mass("POIN 3\n0 0 0 1 2 0\n5e-9 1\n1 2\n2 3\n");
  EXPECT_EQ(m.ierr, 0) << output();
  // A first time of 5e-9 passes for zero and is stored as exactly 0, while 2e-8 below is refused.
  EXPECT_EQ(m.r(rt::time_word(1)), 0.0);

  clear_output();
  m = mass("POIN 3\n0 0 0 1 2 0\n2e-8 1\n1 2\n1 3\n");
  // One error is for the first time and one for the time 1 given twice, since equal times do not
  // count as increasing.
  EXPECT_EQ(m.ierr, -2);
  EXPECT_TRUE(shown("*** ERROR, First time value must be ZERO"));
  EXPECT_TRUE(shown("*** ERROR, Time values must be INCREASING"));
  // The table went on: the later rows were read and stored.
  EXPECT_DOUBLE_EQ(m.r(rt::rate_word(3, 3)), 3.0);
  EXPECT_EQ(m.after, "NEXT");
}

TEST_F(RetdmTest, OnlyTheHeadingAtPrintAmountOne) {
  const Mass m = mass("POIN 1\n1 2 3 5 10 1\n0 0.5\n", 1);
  ASSERT_EQ(m.ierr, 0);
  EXPECT_EQ(output().find("Number of time values"), std::string::npos);
  EXPECT_TRUE(shown("== TIME DEPENDENT MASS =="));
}

// --- Ballast tank systems -----------------------------------------------------------------

std::string ballast_tank(const std::string& name, const std::string& file,
                         const std::string& density = "1.0", const std::string& damage = "0") {
  // Tanks built here differ in name, file, density and damage code but share their texts and tag,
  // so a refusal of a repeated tank is due to its name. The 90 is the rotation about X, in
  // degrees.
  return name + "\nfirst text\nsecond text\ntag1\n1 2 3\n1 100\n" + density +
         "\n0.001 1.0\ntriangularMesh\n" + file + "\n0 0 0 90 0 0\n" + damage + "\n";
}

class BallastTest : public RetdmTest {
 protected:
  void SetUp() override {
    RetdmTest::SetUp();
    // The tank cards name this mesh by file, so it must exist before the cards are read. It is a
    // closed box of 10 by 10 by 10.
    testing_meshes::write_file("tank.stl",
                               testing_meshes::stl_bytes(testing_meshes::box(-5, 5, -5, 5, 0, 10)));
  }
};

TEST_F(BallastTest, TanksInstalledInTheBodySystem) {
  const Mass m = mass("BALL\n2\n" + ballast_tank("FORE", "tank.stl") +
                      ballast_tank("AFT", "tank.stl", "1.0", "1") + "1\nprocedure.txt\n");
  ASSERT_EQ(m.ierr, 0) << output();
  EXPECT_EQ(m.sized, 0);
  EXPECT_EQ(m.words, 0);
  EXPECT_EQ(m.ballast, 1);
  EXPECT_EQ(m.k(kt::kType), kt::kBallast);
  EXPECT_EQ(m.after, "NEXT");
  const KVORLIN_FORCEMODEL_TDM& model =
      KVORLIN_NEWORVA_MODULE::bodySystem().body(1).tdmForceModel();
  ASSERT_TRUE(model.isInitialized());
  const auto& tanks = model.compartmentSystem().compartmentArray();
  ASSERT_EQ(tanks.count(), 2);
  // Both tanks are given density 1.0. The second has damage code 1 and so takes RHOW, which mass()
  // passes as the float 1.025f, hence the tolerance.
  EXPECT_EQ(tanks(1).fluidDensity(), 1.0);
  // The damaged tank takes the water density, and is echoed with it.
  EXPECT_NEAR(tanks(2).fluidDensity(), 1.025, 1e-6);
  EXPECT_TRUE(shown("TANK NAME: AFT"));
  // Rotations are given in degrees and passed on in radians; the echo shows them as given.
  EXPECT_NEAR(View1{tanks(1).geometry().localPosition()}(4), 1.5707963, 1e-7);
  EXPECT_TRUE(shown("GEOMETRY X-ROT IN TANK CS.. . . . . - xGRot  =   90.00"));
  EXPECT_TRUE(shown("Ballast procedure defined in file: procedure.txt"));
  EXPECT_EQ(body_groups_test::name_of(2, ORVA_NAMESPACE::kTankNames), "AFT");
}

// The parts build on each other: the empty system installed on body 1 is what makes the second one
// there a repeat, and body 2 is used afterwards because it has none yet.
TEST_F(BallastTest, EmptySystemsRepeatedNamesAndASecondSystem) {
  // No tanks: an empty system is installed and the procedure card follows the count.
  Mass m = mass("BALL\n0\n0\n");
  ASSERT_EQ(m.ierr, 0) << output();
  EXPECT_EQ(m.after, "NEXT");
  EXPECT_TRUE(shown("Ballast procedure: No ballast procedure"));
  const KVORLIN_FORCEMODEL_TDM& model =
      KVORLIN_NEWORVA_MODULE::bodySystem().body(1).tdmForceModel();
  ASSERT_TRUE(model.isInitialized());
  EXPECT_EQ(model.compartmentSystem().compartmentArray().count(), 0);

  // A second system for the body is refused after its tanks were read.
  clear_output();
  m = mass("BALL\n1\n" + ballast_tank("AFT", "tank.stl") + "0\n");
  EXPECT_EQ(m.ierr, -999);
  EXPECT_TRUE(
      shown("     *** ERROR ***  A BALLAST TANK SYSTEM HAS ALREADY\n"
            "     BEEN DEFINED FOR BODY NO.    1"));
  EXPECT_TRUE(shown("8040"));

  // A name used twice stops the reading where it stands.
  clear_output();
  m = mass(
      "BALL\n2\n" + ballast_tank("FORE", "tank.stl") + ballast_tank("FORE", "tank.stl") + "0\n", 2,
      2);
  EXPECT_EQ(m.ierr, -999);
  EXPECT_TRUE(shown(" *** ERROR ***  MULTIPLE USE OF NAME : FORE"));
  EXPECT_TRUE(shown("8050"));
  // After this fatal error the cards are not passed over, so the current card is still the name
  // card of the second tank.
  EXPECT_EQ(m.after, "FORE");
  EXPECT_FALSE(KVORLIN_NEWORVA_MODULE::bodySystem().body(2).tdmForceModel().isInitialized());

  // A negative count is an input error, not a system of that size.
  clear_output();
  // Body 2 is free to use here, as the failed deck before installed nothing on it.
  m = mass("BALL\n-1\n0\n", 2, 2);
  EXPECT_EQ(m.ierr, -1);
  EXPECT_EQ(m.after, "NEXT");
}

// --- Through the body reader -------------------------------------------------------------

std::string mass_group(const std::string& subgroups) {
  // Wraps time-dependent masses in the location and mass groups the body reader expects, after a
  // MASS COEF sub-group.
  return "BODY LOCA DATA\n0 0 0\nBODY MASS DATA\nmass text\nsecond line\n0 0 1\nMASS COEF\n"
         "100 1 0 1 0 0 1\n" +
         subgroups;
}

TEST_F(BallastTest, TwoMassesOfOneBodyFollowEachOther) {
  const std::string point = "TIME DEPE MASS\nPOIN 1\n1 2 3 5 10 1\n0 0.5\n";
  const std::string tank =
      "TIME DEPE MASS\nTANK 3\n0 0 0 10 20 2\n2 1.025 0 0 2 3 0 0.5\n1 CONE 0 0 0 2 1 2\n"
      "-1 BOX 1 0 0 1 1 1\n0 0\n1 0.1\n2 0.2\n";
  ASSERT_EQ(read(body("B1", "1", mass_group(point + tank))), 0) << output();
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kTdmGroups), 2);
  // The point mass takes words 1 to 13 and the tank words 14 to 62. KTDM keeps the start word
  // counted from 1, while record_at takes an offset counted from 0, so the tank is found at 13.
  EXPECT_EQ(isys()(sysdb::isys::kTdmWords), 13 + 49);
  const View1<std::int32_t> ktdm = ints(sysdb::ipdms::KTDM);
  const auto first = sysdb::record(kt::kLayout, ktdm, 1, kt::kWords);
  const auto second = sysdb::record(kt::kLayout, ktdm, 2, kt::kWords);
  EXPECT_EQ(first(kt::kType), kt::kPointMass);
  EXPECT_EQ(first(kt::kRealStart), 1);
  EXPECT_EQ(second(kt::kType), kt::kTank);
  EXPECT_EQ(second(kt::kRealStart), 14);
  const View1<double> rtdm = dms::array_view<double>(wa_->all(), sysdb::ipdms::RTDM);
  EXPECT_DOUBLE_EQ(layout::record_at(rt::kLayout, rtdm, 0)(rt::kInitial), 5.0);
  EXPECT_DOUBLE_EQ(rtdm(13), 0.5);
  EXPECT_DOUBLE_EQ(layout::record_at(rt::kLayout, rtdm, 13)(rt::kInitial), 10.0);
}

TEST_F(BallastTest, ACompartmentThatFailsCountsOneError) {
  const std::string ballast =
      "TIME DEPE MASS\nBALL\n1\n" + ballast_tank("T1", "missing.stl") + "0\n";
  // The mesh file was not written by the fixture. The reader's status shows a single counted
  // error, not the fatal -999.
  EXPECT_EQ(read(body("B1", "1", mass_group(ballast))), -1) << output();
  EXPECT_TRUE(shown("Error in"));
}

}  // namespace
}  // namespace orva::time_dependent_mass_test
