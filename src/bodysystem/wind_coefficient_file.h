// The wind coefficient file: the text form of a drag-force table, kept by the user or embedded
// in the body-system save file. A block is nine label lines, the four axis counts and values
// (angles in degrees) and one line of six coefficients per table row:
//
//   'Length of wind direction array      count
//   'Values of wind direction array      one value a line
//   'Length of z array / 'Values of z array, the same for phi and theta
//   ' values of wind coefficients        rows: direction outermost, then z, roll, pitch
//
// Values are written right-justified in 16 columns with 6 decimals; a value that would not fit
// (or, in a row, would touch its neighbour) is written as 1PE16.8 instead, so every block
// written reads back. Readers take label lines whole and unexamined, counts and values as the
// first free-format number of the next non-empty line, and a row as six free-format numbers
// (blanks or commas) over as many lines as it needs. A block that ends early, holds text where
// a number is due, or has counts whose table cannot be held stops the run (ProgramStop) with a
// message naming the file and the line.
#pragma once

#include <cstdint>
#include <string>

#include "bodysystem/drag_force.h"
#include "bodysystem/owned_array.h"
#include "geometry/string_class.h"

namespace orva {

// Releases the caller's arrays, then reads the block of the file named (trailing blanks not
// counted), opened read-only on a free unit and closed again.
void READASCIIFILE(const STRING& fileName, OwnedArray<double>& head, OwnedArray<double>& z,
                   OwnedArray<double>& phi, OwnedArray<double>& theta, CoefficientTable& coef);
// The same from the current position of the open `unit`, which stays open.
void READDATAFROMASCIIFILE(std::int32_t unit, OwnedArray<double>& head, OwnedArray<double>& z,
                           OwnedArray<double>& phi, OwnedArray<double>& theta,
                           CoefficientTable& coef);

// A value in 16 columns with 6 decimals, or as 1PE16.8 when that would not fit; `in_row`: the
// field stands between others and must begin with a blank.
std::string wind_coefficient_field(double value, bool in_row);

}  // namespace orva
