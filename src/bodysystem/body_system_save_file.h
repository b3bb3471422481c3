// The fixed-point fields of the body-system save file: ten columns each, with nothing between
// them, read back by column.
#pragma once

#include <string>

namespace orva {

// A value as F10.5; a value that field cannot hold, or rounds more than 5e-4 of itself away
// (0.000001 would read back as 0), as 1PE10.3, which the same column reader reads.
std::string save_file_field(double value);

}  // namespace orva
