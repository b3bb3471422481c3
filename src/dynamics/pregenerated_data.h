// The initialisation of a simulation and the pregenerated-data file: SIMINI opens that file and
// creates the time-series file (with the pre-generation of waves and wind), WRIPRE writes the
// run's arrays into the pregenerated-data file, and REA_INIPRE rebuilds the work array from it
// at the start of the simulation item.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "records/keyed_records.h"

namespace orva {

// What the initialisation names files and talks with.
struct SimulationFiles {
  std::string_view sysid;
  std::string_view iniid;
  std::int32_t namopt = 2;
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
  std::int32_t ibatch = 0;
  std::int32_t iterm = 0;
  std::int32_t lpu = 0;
  // Print amounts of the print file and of the screen (iterm) in the wave pre-generation.
  std::int32_t print_amount = 1;
  std::int32_t screen_amount = 1;
  // Both files are written under their temporary names, to replace the earlier ones only when
  // the run ends well (commit_replacements).
  bool replacement = false;
};

// The pregenerated-data file opened (its name into store array 14 words 61..75), the time-series
// file created for the channels and blocks of record 657 (KEY and the entry table 659 filled),
// the nonlinear correction started and the wave and wind pre-generation of the run's methods. A
// failure: ierr -1 and ERRMES "SIMINI" with the stage (200, 750, 760, 500, 600, 7800).
void SIMINI(std::span<std::int32_t> IWA, KeyRecord KEY, SimulationFiles& files,
            std::int32_t& ierr);

// Writes the book-keeping image at record 1 of the pregenerated-data file, then arrays 11, 14,
// 20, 38, 57, 60, 65, 69, 87, 12 and every array of 650..899 after it, and the image again. A
// failure: ierr -1 and ERRMES "WRIPRE" with the stage (200, 210, 215, 220, 230, 240).
void WRIPRE(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

// Rebuilds the store of NWIWA words in IWA from the pregenerated-data file: the book-keeping
// image, arrays 11..899 from their files, the start-index table IPDMS (at least 899 entries),
// the body system when the data base holds one (the save file checked first), the identifier
// map, and KEY with the entry table (store array 659) of the time-series file. A failure: ierr
// -1 and ERRMES "REA_INIPRE" with the stage (1000, 1010, 1020, 400, 416, 1100).
void REA_INIPRE(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NWIWA,
                KeyRecord KEY, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
                std::int32_t& ierr);

}  // namespace orva
