// The export program's file set-up: the three files of a dynamic run opened under the names
// the pregenerated-data file records, what the series table and the series reading need of
// them loaded into the work array; and the current directory for the plot title.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/keyed_records.h"

namespace orva {

// Opens the pregenerated-data file (default-name choice NAMOPT), loads its book-keeping and
// arrays 11, 12, 14, 650-658, 685 and 686, opens the initial-condition file under the name array
// 14 records and loads arrays 13, 15, 20, 22, 42, 43, 53, 54, 60, 65, 67 and 69, rebuilds the
// identifier map, creates arrays 18, 19 and 23, opens the time-series file under the name array
// 14 records and reads its KEY and entry table (array 659). IPDMS gets the start indexes,
// TSFNAM the first 23 characters of the time-series file's name. LPREG is set to true. ierr 0,
// or -1 with ERRMES "INIH4Q" and the label of the failing step (a negative ierr handed in fails
// at once, label 100).
void INIH4Q(std::string_view SYSID, std::string_view INIID, bool& LPREG,
            std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NWIWA,
            KeyRecord KEY, std::int32_t NAMOPT, std::string& TSFNAM, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr);

// The current directory from PWD (its automounter prefix "/tmp_mnt" dropped) into TEXT, cut to
// TEXT's length and blank padded; blank when PWD is unset.
void GET_CAT(std::string& TEXT);

}  // namespace orva
