// The export program's series table: every stored channel of a dynamic run numbered (object,
// then response type, then channel), named and listed on the print file; and the text helpers
// its names and the variable names of the export files use.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orva {

// The stored tables the series table and the channel explanations read.
struct StoredTables {
  std::int32_t nbdy = 0;    // bodies; object NBDY + 1 is the origin "ORIGO"
  std::int32_t ngroups = 0;  // response types per object in IRSTOR (array 657 word 8)
  std::span<const std::int32_t> irstor;  // array 655: (count, first position) pairs
  std::span<const std::int32_t> ichst;   // array 656: channel codes
  std::span<const std::int32_t> isys;    // array 11
  std::int32_t nwbdy = 0;
  std::span<const std::int32_t> kbdy;  // body records
  std::int32_t nwcpl = 0;
  std::span<const std::int32_t> kcpl;  // coupling records
  std::int32_t ndir = 0;
  std::span<const float> dirs;          // array 686
  std::span<const std::int32_t> kdyn;  // array 43
};

// One entry per series number (1-based through the accessors' users; the vectors hold the
// capacity given to LISTO2).
struct SeriesTable {
  std::vector<std::int32_t> body, response, channel, ident, chosen, list;
  std::vector<std::string> name;  // CHANAM, 36 characters
  void allocate(std::int32_t capacity);
  // An empty table that LISTO2 grows, one entry per series it lists, up to `limit` entries: a
  // count read from a file sizes nothing before the series are there.
  void allow(std::int32_t limit);
  std::int32_t capacity() const { return static_cast<std::int32_t>(body.size()); }
  std::int32_t room = 0;
};

inline constexpr std::int32_t kSeriesNameLength = 36;

// The number of stored series: the channel counts of objects 1..NBDY + 1 and response types
// 1..35 summed (NGRP pairs per object in IRSTOR).
void F_NARR(std::int32_t& NTOT, std::int32_t NBDY, std::int32_t NGRP,
            std::span<const std::int32_t> IRSTOR);

// Builds the table (up to its capacity) and lists every series on the print file LPU; NSER the
// number of series listed. ierr 0, or -1 with ERRMES "LISTOR" label 300 when CHANID fails.
void LISTO2(SeriesTable& table, std::int32_t& NSER, const StoredTables& t, std::int32_t LPU,
            std::int32_t& ierr);

// Removes every blank from TEXT(1:N) (N cut to the text's length), the other characters moved
// to the front and the rest blanked; LEN the characters kept.
void KRYMP2(std::string& TEXT, std::int32_t N, std::int32_t& LEN);
// Replaces every OLD among the first N characters of TEXT by NEW.
void REPCHAR(std::string& TEXT, char OLD, char NEW_CHAR, std::int32_t N);
// Positions of the first and last non-blank characters of TEXT(1:LENGTH); LENGTH for both when
// they are all blank.
void INDTXT(std::string_view TEXT, std::int32_t& IFIRST, std::int32_t& ILAST, std::int32_t LENGTH);

// The 36-character series name of a channel explanation: blanks removed, "." and "-" made "_".
std::string series_name(std::string_view explanation);

}  // namespace orva
