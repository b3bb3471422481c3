// Sections of an old TANDRE mooring-input file: vessel position, line data, line
// characteristics and buoy data, each read line by line into the caller's tables.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/views.h"
#include "importers/outside_text_file.h"

namespace orva {

// Words of the dimension record MOODIM: room given by the caller, counts written by the reader.
namespace moodim {
inline constexpr std::int32_t kWords = 22;
inline constexpr std::int32_t kLineRoom = 1;
inline constexpr std::int32_t kLinesRead = 2;
inline constexpr std::int32_t kCharRoom = 3;
inline constexpr std::int32_t kCharsRead = 4;
inline constexpr std::int32_t kPointRoom = 5;
inline constexpr std::int32_t kSegmentRoom = 6;
inline constexpr std::int32_t kSegmentsRead = 7;
inline constexpr std::int32_t kBuoyRoom = 8;
inline constexpr std::int32_t kBuoysRead = 9;
inline constexpr std::int32_t kMostElements = 10;
inline constexpr std::int32_t kMostSegments = 11;
inline constexpr std::int32_t kMostCurvePoints = 14;
inline constexpr std::int32_t kLiniItems = 15;
inline constexpr std::int32_t kLinrItems = 16;
inline constexpr std::int32_t kChriItems = 17;
inline constexpr std::int32_t kChrrItems = 18;
inline constexpr std::int32_t kSegiItems = 19;
inline constexpr std::int32_t kSegrItems = 20;
inline constexpr std::int32_t kBuoiItems = 21;
inline constexpr std::int32_t kBuorItems = 22;
}  // namespace moodim

// The caller's tables: column-major blocks, each at least as long as MOODIM gives its extent.
struct MooringTables {
  View1<std::int32_t> MOODIM;
  View1<std::int32_t> LINORD, LINI, CHRI, SEGI, BUOI;
  View1<float> LINR, CHRR, CHRTAB, SEGR, BUOR;

  std::int32_t word(std::int32_t w) const { return MOODIM(w); }
  Matrix1<std::int32_t> lini() const;
  Matrix1<float> linr() const;
  Matrix1<std::int32_t> chri() const;
  Matrix1<float> chrr() const;
  // CHRTAB(point, characteristics, value) as (point, characteristics + room * (value - 1)).
  Matrix1<float> chrtab() const;
  Matrix1<std::int32_t> segi() const;
  Matrix1<float> segr() const;
  Matrix1<std::int32_t> buoi() const;
  Matrix1<float> buor() const;
};

// What every section routine reads with: the open file, the message unit, the line buffer
// (80 characters) and the decoder's scratch arrays (8 elements, LIMITS 2 x 8, CVAL elements of
// at least 16 characters).
struct MooringScratch {
  OutsideTextFile& file;
  std::int32_t IMSG;
  std::string& LINE;
  View1<char> TYPES;
  View1<float> RVAL;
  View1<std::int32_t> IVAL;
  View1<std::string> CVAL;
  Matrix1<float> LIMITS;
};

// The print-amount and question-identifier words a routine of the reader pauses with.
struct MooringPauseWords {
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
  std::array<std::int32_t, 2> idword{};
};
// The pause after a message: the return key, asked with the routine's own words.
void mooring_pause(MooringPauseWords& words);
// Writes each text as one line on `unit`.
void mooring_lines(std::int32_t unit, std::initializer_list<std::string> text);

// Each reads its section after the keyword line. ierr: 0; 1 when the last data line was not
// decoded (it begins with an at-sign); -1 after a reported error.
void RTAN1(MooringScratch& x, float& X1VES, float& X2VES, float& X3VES, float& HEAD,
           std::string& VESTXT, std::int32_t& ierr);
// n: the ordinal of the section among its kind. RTAN3 also carries the running segment count and
// the largest number of elements of one characteristic.
void RTAN2(MooringScratch& x, std::int32_t n, const MooringTables& t, std::int32_t& ierr);
void RTAN3(MooringScratch& x, std::int32_t n, std::int32_t& NSEG, std::int32_t& NEMAX,
           const MooringTables& t, std::int32_t& ierr);
void RTAN4(MooringScratch& x, std::int32_t n, const MooringTables& t, std::int32_t& ierr);

}  // namespace orva
