/*
 * Checks the unit texts against a table of unit systems and generic texts, the change UNITTX makes
 * to the stored mass name, and the scales of the mass units.
 */
#include "runadmin/unit_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::unit_texts_test {
namespace {

struct UnitCase {
  std::string length, time, mass;
  std::string generic;
  std::string expected;  // blank padded to 12 by the test
};

using UnitTextsTest = test_support::FolderConsoleTest;

TEST_F(UnitTextsTest, Table) {
  const std::vector<UnitCase> cases = {
      {"m", "s", "kg", "(F/L)", "(N/m)"},
      {"M", "S", "KG", "(F/L)", "(N/m)"},
      {"m", "s", "Mg", "(F/L)", "(kN/m)"},
      {"m", "s", "mg", "(F)", "(kN)"},
      {"m", "s", "kg", "(F/L2)", "(F/L2)"},  // no row in the kilogram system
      {"m", "s", "Mg", "(F/L2)", "(kN/m2)"},
      {"mm", "s", "kg", "(F/L)", "(F/L)"},
      {"m", "h", "kg", "(F/L)", "(F/L)"},
      {"m", "s", "t", "(F/L)", "(F/L)"},
      {"m", "s", "tonne", "(M)", "(M)"},
      {"m", "s", "Mg", "(M)", "(tonne)"},
      {"m", "s", "kg", "(Deg)", "(Deg)"},  // case-sensitive
      {"m", "s", "kg", "(L**2/T*rad)", "(m2/(s rad))"},
      {"m", "s", "kg", "Force (F)", "(N)"},
      {"m", "s", "kg", "(F(T/L)**2)", "(Ns2/m2)"},
      {"m", "s", "kg", "(1/T)", "(Hz)"},
      {"m", "s", "kg", "unknown unit text xx", "unknown unit"},
      {"", "", "", "(F/L)", "(F/L)"},
  };
  for (const UnitCase& c : cases) {
    // Each case sets all three names again, since UNITTX rewrites the stored mass name in
    // capitals.
    set_unit_names(c.length, c.time, c.mass);
    std::string expected = c.expected;
    expected.resize(12, ' ');
    EXPECT_EQ(UNITTX(c.generic), expected)
        << c.length << "/" << c.time << "/" << c.mass << " " << c.generic;
  }
}

TEST_F(UnitTextsTest, MassNameIsRaisedToCapitalsInPlace) {
  set_unit_names("m", "s", "kg");
  // Called for its effect on the module state; the returned text is not looked at.
  UNITTX("(F)");
  EXPECT_EQ(unit_names().mass, "KG      ");
}

// The co-simulation's scale: a megagram is 1000 kg, and the reference modulus 7.0e10 N/m2 is
// 7.0e7 kN/m2 in a megagram system.
TEST_F(UnitTextsTest, MassUnitsOfTheCoSimulation) {
  // The last spelling is blank padded to 8 characters, the form in which the unit names are kept.
  for (const char* mg : {"Mg", "mg", "MG", "mG      "}) {
    MassUnitScale s;
    ASSERT_TRUE(classify_mass_unit(mg, s)) << mg;
    EXPECT_EQ(s.factor, 1000.0f);
    EXPECT_EQ(s.modulus, 7.0e7f);
  }
  for (const char* kg : {"kg      ", "Kg", "KG", "kG"}) {
    MassUnitScale s;
    ASSERT_TRUE(classify_mass_unit(kg, s)) << kg;
    EXPECT_EQ(s.factor, 1.0f);
    EXPECT_EQ(s.modulus, 7.0e10f);
  }
  // Blank and empty units, a leading blank and the unit written in full are refused along with
  // other units.
  for (const char* other : {"t", "tonne", "", "        ", " kg", "KILOGRAM"}) {
    // Starts with values that no unit gives, so that the 5 left after the call shows the refusal
    // writes no factor.
    MassUnitScale s{5.0f, 6.0f};
    EXPECT_FALSE(classify_mass_unit(other, s)) << other;
    EXPECT_EQ(s.factor, 5.0f);
  }
}

}  // namespace
}  // namespace orva::unit_texts_test
