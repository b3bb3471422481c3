// Unit texts: generic unit texts such as "(F/L)" turned into the texts of the run's unit system
// when that system is metre, second and kilogram or megagram.
#pragma once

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

// The 12-character text of the generic unit text GENERIC in the run's unit system; the first
// 12 characters of GENERIC (blank padded) when no row of the table applies.
std::string UNITTX(std::string_view GENERIC);

}  // namespace orva
