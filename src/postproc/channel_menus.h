// The older per-response-type channel menus (GCH1 .. GCH26): one routine driven by a table
// with a row per menu. No menu of the post-processing program reaches them; the channel
// selection (RIDCHA) took their place.
#pragma once

#include <cstdint>
#include <string>

#include "postproc/channel_selection.h"
#include "postproc/stored_series.h"

namespace orva {

// What an older menu hands back for the channel chosen.
struct OldChannelChoice {
  std::int32_t series = 0;  // series number (position in ICHST)
  std::int32_t idof = 0;    // code mod 10
  std::int32_t motion = 0;  // code / 10
  std::string label;        // "TS-" and the channel name
  std::string text;         // response type and channel name
  std::string unit;         // unit of the series
  std::string spectral_unit;  // unit of its spectral density
};

// The menu for the response types it serves: 1 (GCH1), 2, 3, 4, 7 (GCH7 for 7 to 19 and 27,
// 28), 20, 21, 23 (23 and 24), 25 and 26. Lists the channels of response type IRESP of object
// IBDY under the menu's own names (pausing after every 13 rows in GCH20 .. GCH26), asks
// "Channel to be analysed ", writes the identification to the print file when IFILE is 2 or
// more and fills `choice`. ierr 0; -1 with ERRMES and the menu's name for a response type no
// menu serves, a type not stored for the object, or a failed question.
void GCH(std::int32_t IBDY, std::int32_t IRESP, const ChannelTables& tables,
         std::int32_t NBDY, OldChannelChoice& choice, std::int32_t& IFILE, std::int32_t& IRESU,
         const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
