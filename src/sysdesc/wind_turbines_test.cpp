/*
 * Runs both passes over small card decks and checks the word counts, the stored records, the
 * id-map names and the error count. The fixture's turbine() helper does the sizing call, rewinds
 * the input and does the reading call, then returns everything in a Turbine. The static deck
 * builders supply valid groups, in which a test varies one card at a time. The last test instead
 * reads whole bodies, to check where the coefficient words land.
 */
#include "sysdesc/wind_turbines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "sysdesc/body_groups_test_fixture.h"

namespace orva::wind_turbines_test {
namespace {

namespace kw = sysdb::kwturb;
namespace kv = sysdb::kvturb;
namespace rw = sysdb::rwturb;
namespace rv = sysdb::rvturb;

using body_groups_test::name_of;

// Results of the two passes, with the sized_ members from the first. The arrays are larger than
// the decks here need, and start at -7 so that a word the reader leaves alone can be told from one
// set to 0.
struct Turbine {
  std::int32_t sized_ints = 0, sized_reals = 0, ints = 0, reals = 0, ierr = 0, sized_ierr = 0;
  std::vector<std::int32_t> k = std::vector<std::int32_t>(80, -7);
  std::vector<float> r = std::vector<float>(120, -7.0f);
  std::vector<float> wico = std::vector<float>(2, -7.0f);
  std::string class_name, sized_to, after;
};

// Builds n rows with the same values and identifiers E1, E2 and so on; n = 2 with "1 2 90" gives
// "E1 1 2 90" and "E2 1 2 90".
std::string elements(std::int32_t n, const std::string& values) {
  std::string s;
  for (std::int32_t k = 1; k <= n; ++k) s += "E" + std::to_string(k) + " " + values + "\n";
  return s;
}

class TurbineTest : public body_groups_test::BodyGroupsTest {
 protected:
  // Both passes over the group's cards and a keyword card; the reading pass starts from ierr0.
  Turbine turbine(bool vertical, const std::string& cards, std::int32_t ierr0 = 0,
                  std::int32_t ifile = 2) {
    Turbine t;
    // The extra keyword card gives each pass something to stop on, so a pass that takes one card
    // too many or too few shows up in sized_to or after.
    input(cards + "NEXT GROUP\n");
    std::string unused;
    if (vertical) {
      // Empty spans are enough here, as sizing touches neither the records nor the coefficient
      // words.
      RETURV(1, t.sized_ints, t.sized_reals, {}, {}, {}, ifile, 6, t.sized_ierr);
    } else {
      REWITU(1, t.sized_ints, t.sized_reals, {}, {}, {}, ifile, unused, 6, t.sized_ierr);
    }
    t.sized_to = current_card();
    units().rewind(kIn);
    // Set only for the second pass, so errors of the sizing pass are counted apart in sized_ierr.
    t.ierr = ierr0;
    if (vertical) {
      RETURV(2, t.ints, t.reals, t.k, t.r, t.wico, ifile, 6, t.ierr);
    } else {
      REWITU(2, t.ints, t.reals, t.k, t.r, t.wico, ifile, t.class_name, 6, t.ierr);
    }
    t.after = current_card();
    return t;
  }
  // The blade count is fixed at 3, and ZCOEF 100 comes before WIAREA 5000 on the card. The rows
  // give length 1, chord 2 and a twist of 90 degrees.
  static std::string horizontal(const std::string& airfoil, const std::string& control,
                                const std::string& regulator, const std::string& rotor,
                                std::int32_t n = 2) {
    return airfoil + "\nTURB1\n100 5000\n" + control + "\n" + regulator + "\nMOMC1\n" + rotor +
           "\n3 " + std::to_string(n) + "\n" + elements(n, "1 2 90");
  }
  // The radius card "10 20 1" follows the counts here, and a final card with PRANDT 0.8 comes
  // after the rows.
  static std::string vertical(std::int32_t n, const std::string& control = "INTC") {
    return "NONE\nVTURB\n300\n" + control + "\nNONE\nMOMC2\n2 " + std::to_string(n) +
           " 4\n10 20 1\n" + elements(n, "5 6 7 0.5 90") + "0.8\n";
  }
};

TEST_F(TurbineTest, AHorizontalAxisTurbine) {
  const Turbine t = turbine(false, horizontal("NONE", "INTC", "NONE", "60 5", 20));
  ASSERT_EQ(t.ierr, 0) << output();
  EXPECT_EQ(t.sized_ierr, 0);
  EXPECT_EQ(t.sized_to, "NEXT");
  EXPECT_EQ(t.after, "NEXT");
  EXPECT_EQ(t.sized_ints, 32);
  EXPECT_EQ(t.sized_reals, 62);
  EXPECT_EQ(t.ints, 32);
  EXPECT_EQ(t.reals, 62);
  const auto k = layout::record_view(kw::kLayout, View1<const std::int32_t>(t.k));
  const View1<const float> r(t.r);
  EXPECT_EQ(k(kw::kAirfoilFile), -7);  // NONE stores nothing
  EXPECT_EQ(k(kw::kBlades), 3);
  EXPECT_EQ(k(kw::kElements), 20);
  EXPECT_EQ(name_of(k(kw::kCouplingRef), ORVA_NAMESPACE::kControlReferences), "MOMC1");
  EXPECT_EQ(k(kw::kCoupling), -1);
  EXPECT_EQ((std::vector<std::int32_t>{k(kw::kZero), k(kw::kControlCode), k(kw::kControlZero),
                                       k(kw::kControllerFile)}),
            (std::vector<std::int32_t>{0, 0, 0, 0}));
  // Offsets into the identifier words start at 0, so 19 is the twentieth element, the last one the
  // record has room for.
  EXPECT_EQ(name_of(k.at(kw::kElementIds, 19), ORVA_NAMESPACE::kBladeElements), "E20");
  const auto head = layout::record_view(rw::kLayout, r);
  EXPECT_FLOAT_EQ(head(rw::kRadius), 60.0f);
  EXPECT_FLOAT_EQ(head(rw::kCone), 5 * 0.017453292f);
  EXPECT_FLOAT_EQ(r(rw::length(20)), 1.0f);
  EXPECT_FLOAT_EQ(r(rw::chord(20, 20)), 2.0f);
  EXPECT_FLOAT_EQ(r(rw::twist(20, 20)), 1.5707963f);
  // The stored order is the reverse of the card's: word 1 takes WIAREA 5000, word 2 takes ZCOEF
  // 100.
  EXPECT_EQ(t.wico, (std::vector<float>{5000.0f, 100.0f}));
  EXPECT_TRUE(shown("No file for Foil force coeff. library specified"));
  EXPECT_TRUE(shown("== WIND TURBINE SPECIFICATION =="));
}

TEST_F(TurbineTest, AVerticalAxisTurbine) {
  const Turbine t = turbine(true, vertical(10));
  ASSERT_EQ(t.ierr, 0) << output();
  EXPECT_EQ(t.sized_ints, 20);
  EXPECT_EQ(t.sized_reals, 54);
  EXPECT_EQ(t.ints, 20);
  EXPECT_EQ(t.reals, 54);
  EXPECT_EQ(t.after, "NEXT");
  const auto k = layout::record_view(kv::kLayout, View1<const std::int32_t>(t.k));
  const View1<const float> r(t.r);
  EXPECT_EQ((std::vector<std::int32_t>{k(kv::kBlades), k(kv::kRows), k(kv::kColumns)}),
            (std::vector<std::int32_t>{2, 10, 4}));
  EXPECT_EQ(name_of(k(kv::kCouplingRef), ORVA_NAMESPACE::kControlReferences), "MOMC2");
  EXPECT_EQ(name_of(k(kv::kElementIds), ORVA_NAMESPACE::kBladeElements), "E1");
  const auto head = layout::record_view(rv::kLayout, r);
  EXPECT_FLOAT_EQ(head(rv::PRANDT), 0.8f);
  EXPECT_FLOAT_EQ(head(rv::kRadius), 10.0f);
  // Columns count from 0, so 3 is the chord 0.5 and 4 the twist, 90 degrees turned into radians.
  EXPECT_FLOAT_EQ(r(rv::element(3, 10, 10)), 0.5f);
  EXPECT_FLOAT_EQ(r(rv::element(4, 10, 10)), 1.5707963f);
  EXPECT_FLOAT_EQ(t.wico[0], 300.0f);
  // The starting value survives, because a vertical turbine has no ZCOEF to store.
  EXPECT_FLOAT_EQ(t.wico[1], -7.0f);

  // Only internal control.
  clear_output();
  // The helper runs the reading pass even after sizing has failed, so this shows that each pass
  // refuses EXTC by itself.
  const Turbine e = turbine(true, vertical(2, "EXTC"));
  EXPECT_EQ(e.sized_ierr, -1);
  EXPECT_EQ(e.ierr, -1);
  EXPECT_TRUE(shown("Foil force fomulation . . . . . . . . : EXTC"));
}

TEST_F(TurbineTest, RefusedRotorsAndRows) {
  struct Case {
    std::string rotor, values;
    std::int32_t ierr;
  };
  const std::vector<Case> cases = {
      {"60 0", "1 2 90", 0},    // a cone angle of 0 is accepted
      {"60", "1 2 90", -1},     // an absent one is refused
      {"0 5", "1 2 90", -1},    // so is a radius not above 0
      {"60 5", "1 2x 90", -1},  // a malformed row fails rather than storing half a number
  };
  for (const Case& c : cases) {
    clear_output();
    const std::string cards =
        "NONE\nTURB1\n100 5000\nINTC\nNONE\nMOMC1\n" + c.rotor + "\n3 2\n" + elements(2, c.values);
    const Turbine t = turbine(false, cards);
    // The faults sit on cards that sizing passes over undecoded for a horizontal axis, so these
    // errors come from the reading pass.
    EXPECT_EQ(t.ierr, c.ierr) << c.rotor << " " << c.values << output();
    if (c.ierr < 0) {
      EXPECT_TRUE(shown("REWITU")) << c.rotor;
    }
  }
  EXPECT_TRUE(shown("60"));
}

TEST_F(TurbineTest, NamedFiles) {
  std::filesystem::create_directories("dir");
  write_file("dir/foil$1.dat", "airfoils\n");
  write_file("regulator.cfg", "regulator\n");
  write_file("controller.cfg", "controller\n");

  // A name with "/" and "$" is taken whole; the next card has the special items again ("/").
  Turbine t = turbine(false,
                      "dir/foil$1.dat\nTURB1\n100 /\nEXTC\nregulator.cfg\n"
                      "my.pkg.Controller\ncontroller.cfg\nMOMC1\n60 5\n3 1\nE1 1 2 0\n");
  ASSERT_EQ(t.ierr, 0) << output();
  const auto k = layout::record_view(kw::kLayout, View1<const std::int32_t>(t.k));
  EXPECT_EQ(name_of(k(kw::kAirfoilFile), ORVA_NAMESPACE::kFileNames), "dir/foil$1.dat");
  EXPECT_EQ(name_of(k(kw::kRegulatorFile), ORVA_NAMESPACE::kFileNames), "regulator.cfg");
  EXPECT_EQ(name_of(k(kw::kControllerFile), ORVA_NAMESPACE::kFileNames), "controller.cfg");
  EXPECT_EQ(k(kw::kControlCode), 1);
  // The "/" ends the card after ZCOEF, so WIAREA keeps its default of 0.
  EXPECT_EQ(t.wico, (std::vector<float>{0.0f, 100.0f}));
  EXPECT_EQ(std::string(trim(t.class_name)), "my.pkg.Controller");
  EXPECT_EQ(t.after, "NEXT");

  // One file as airfoil library and regulator: a multiple specification.
  clear_output();
  // The file exists on disk, so it is the uniqueness test that refuses it, not the search for the
  // file.
  t = turbine(false, horizontal("regulator.cfg", "INTC", "regulator.cfg", "60 5"));
  EXPECT_EQ(t.ierr, -1);
  EXPECT_TRUE(shown("MULTIPLE SPECIFICATION:"));

  // A missing file after an earlier counted error: one more error, not the code as the count.
  clear_output();
  t = turbine(false, horizontal("absent.dat", "INTC", "NONE", "60 5"), -1);
  // The count goes from -1 to -2, although the code reported for a missing airfoil library is -7.
  EXPECT_EQ(t.ierr, -2);
  EXPECT_TRUE(shown("File does not exist:"));
  EXPECT_TRUE(shown("REWITU"));
}

TEST_F(TurbineTest, ATurbineBodyWithoutWindCoefficientsHasItsOwnWords) {
  // The first body has a turbine and no wind coefficients, the second has coefficients: the
  // turbine's WIAREA and ZCOEF must not land in the second body's words.
  const std::string located = "BODY LOCA DATA\n0 0 0\n";
  read(
      body_groups_test::body(
          "B1", "1", located + "WIND TURB SPEC\n" + horizontal("NONE", "INTC", "NONE", "60 5", 1)) +
      body_groups_test::body("B2", "1", located + "WIND FORC COEF\nw1\nw2\n1 0\n0 1 2 3 4 5 6\n"));
  // The turbine's body takes words 1 and 2 and the second body's coefficients start at word 3, for
  // 11 words in all.
  EXPECT_EQ(isys()(sysdb::isys::NIWICO), 2 + 9);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kWicoStart), 1);
  EXPECT_EQ(kbdy(2, sysdb::kbdy::kWicoStart), 3);
  const auto wico = layout::record_view(sysdb::wico::kLayout, reals(sysdb::ipdms::WICO));
  EXPECT_EQ(wico(sysdb::wico::WIAREA), 5000.0f);
  EXPECT_EQ(wico(sysdb::wico::ZCOEF), 100.0f);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kWindTurbine), 1);
}

}  // namespace
}  // namespace orva::wind_turbines_test
