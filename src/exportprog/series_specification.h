// The dialogue in which the user chooses the series of a statistics, plot or export run: by
// series numbers (method 1) or by body, response and channel (method 2, GBRC).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "exportprog/series_table.h"

namespace orva {

// One answer's outcome.
struct SeriesAnswer {
  bool end = false;                 // the choice ends (no series)
  bool all = false;                 // the answer was "ALL"
  float limit = 0.0f;               // plot limit of this answer's series
  std::vector<std::int32_t> list;   // series numbers, in order
};

// The specification help of METHOD on the screen ITERM.
void specification_help(std::int32_t METHOD, std::int32_t ITERM);

// One answer of method 1: asks until an answer chooses series or ends the choice.
// Chosen series are marked in TABLE.chosen; a series chosen before is reported and passed over.
// LIMIT is the settings' plot limit. ierr negative when the question failed.
void series_by_number(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
                      SeriesTable& TABLE, std::int32_t NSER, float LIMIT, bool FIRST,
                      std::int32_t ITERM, SeriesAnswer& answer, std::int32_t& ierr);

// One answer of method 2 (asks again after a body, response or channel not found): the list of
// series it names (not yet checked against those chosen before), the plot limit (-1 for one
// named channel) and the all-flag. A failed question or an answer without series ends.
void GBRC(std::int32_t ITERM, const SeriesTable& TABLE, std::int32_t NSER, float& PLIMIT,
          std::vector<std::int32_t>& LIST, std::int32_t& NLIST, std::int32_t& IALL);

// Method 2 in the main program: GBRC, then (unless it is "ALL" as the first answer of the run)
// every series chosen before reported and dropped; the rest marked as chosen.
void series_by_channel(SeriesTable& TABLE, std::int32_t NSER, float LIMIT, bool FIRST,
                       std::int32_t ITERM, SeriesAnswer& answer);

}  // namespace orva
