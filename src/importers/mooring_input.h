// Reader of old TANDRE mooring-input files: the line reader that passes over blank and comment
// lines, the item decoder that checks a data line against types and limits before it stores
// anything, and the array setters of the reader's tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/views.h"
#include "importers/outside_text_file.h"

namespace orva {

// Most items one data line is decoded into, and the characters of one item.
inline constexpr std::int32_t kMooringMaxItems = 12;
inline constexpr std::int32_t kMooringItemLength = 16;

// The next line of `file` that carries something, squeezed (first word in column 1, one blank
// between words) into LINE (80 characters). ierr: 0; -1 at the end of the file; minus the unit
// table's error number after a read error.
void RLINE(OutsideTextFile& file, std::string& LINE, std::int32_t& ierr);

// Decodes the first N (1..12) items of LINE against TYPES ('I', 'R', 'C'; other letters are
// converted and not stored) and LIMITS (2 x N: lower, upper). Items given as "/" or missing keep
// the value on entry. A line with a word that is not a number or a value outside its limits
// stores nothing: its messages go to IMSG and ierr becomes -1. A line that begins with an
// apostrophe, an at-sign or a blank is not decoded: ierr 1. Otherwise ierr is left as passed.
void TOLK(std::string_view LINE, std::int32_t INDERR, std::int32_t IMSG, std::int32_t N,
          View1<const char> TYPES, Matrix1<const float> LIMITS, View1<float> RVAL,
          View1<std::int32_t> IVAL, View1<std::string> CVAL, std::int32_t& ierr);

// Elements 1..NP of IA (RA) become VALUE; NP below 1 writes the error line on IMSG and sets
// ierr to -1, else ierr is not touched.
void CISET(View1<std::int32_t> IA, std::int32_t NP, std::int32_t VALUE, std::int32_t IMSG,
           std::int32_t& ierr);
void CRSET(View1<float> RA, std::int32_t NP, float VALUE, std::int32_t IMSG, std::int32_t& ierr);

}  // namespace orva
