// Unit texts: generic unit texts such as "(F/L)" turned into the texts of the run's unit system
// when that system is metre, second and kilogram or megagram.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The unit names of the run (module state): three texts of 8 characters, blank padded.
struct UnitNames {
  std::string length = std::string(8, ' ');
  std::string time = std::string(8, ' ');
  std::string mass = std::string(8, ' ');
};

UnitNames& unit_names();
// Sets the three names (each padded or cut to 8 characters).
void set_unit_names(std::string_view length, std::string_view time, std::string_view mass);
void reset_unit_names();
// Sets the three names from the system control array ISYS, where the system reader keeps them
// (two words each).
void set_unit_names_from_system(std::span<const std::int32_t> isys);

// The 12-character text of the generic unit text GENERIC in the run's unit system; the first
// 12 characters of GENERIC (blank padded) when no row of the table applies.
std::string UNITTX(std::string_view GENERIC);

// What a system's mass unit means to the co-simulation: the factor masses and forces are scaled
// by on their way out (in for the way back) and the reference modulus of the slender diameter
// rules. The unit is compared blank padded: the four spellings of "Mg" give the megagram
// (1000.0, 7.0e7), the four of "kg" the kilogram (1.0, 7.0e10); false for any other unit.
struct MassUnitScale {
  float factor = 0.0f;
  float modulus = 0.0f;
};
bool classify_mass_unit(std::string_view unit, MassUnitScale& scale);

}  // namespace orva
