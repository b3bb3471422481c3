// The mark that ties the two result files of one dynamic run together: the run writes one mark
// into its pregenerated-data file (store array kRunMarkArray) and its time-series file (words 8
// and 9 of the control record KEY) when it makes them, so that no reader takes the pregenerated
// data of one run with the time series of another. Files written before runs were marked have
// neither (no array, KEY words 8 and 9 zero): they read as "no mark", which two such files share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/keyed_records.h"

namespace orva {

using RunMark = std::array<std::int32_t, 2>;
inline constexpr RunMark kNoRunMark = {0, 0};
// The store array of the pregenerated data that holds the mark (two integers).
inline constexpr std::int32_t kRunMarkArray = 880;

// A mark no other run has: the time in nanoseconds and the process, never "no mark".
RunMark new_run_mark();

// The mark in (or into) the control record of a time-series file.
RunMark tsf_key_mark(std::span<const std::int32_t, keyed::kKeyWords> key);
void set_tsf_key_mark(KeyRecord key, const RunMark& mark);

// Defines store array kRunMarkArray in IWA holding MARK; ierr 0 or negative.
void define_run_mark(std::span<std::int32_t> IWA, const RunMark& mark, std::int32_t& ierr);

// The mark of the pregenerated data whose book-keeping is loaded in IWA: the array is read from
// its file when the book-keeping has it, kNoRunMark when it has not. nullopt when it is there but
// cannot be read.
std::optional<RunMark> loaded_run_mark(std::span<std::int32_t> IWA);

// The marks of the files themselves, read (only) on UNIT, which is closed before and after;
// nullopt when the file is missing or cannot be read. The pregenerated-data file takes IWA
// (NWIWA words) as room, zeroed again after.
std::optional<RunMark> time_series_file_mark(const std::string& NAME, std::int32_t UNIT);
std::optional<RunMark> pregenerated_file_mark(std::span<std::int32_t> IWA, std::int32_t NWIWA,
                                              const std::string& NAME, std::int32_t UNIT);

// The name a file that belongs with another keeps its earlier version under while a commit puts
// the pair in place: "<name>.old".
std::string backup_file_name(std::string_view name);

// A commit of the pregenerated-data file PRE and the time-series file TSF (their final names)
// that a run stopped half done: when the later run's time series wait in their temporary beside
// its pregenerated data, they are put in place (the commit is finished); when they are gone, the
// earlier pregenerated data kept under backup_file_name are put back (the commit is undone). The
// lines that say which, empty when there was nothing half done. IWA (NWIWA words) is room for
// reading the marks and is zeroed again after; UNIT1 and UNIT2 are closed units to read them on.
std::vector<std::string> settle_run_commit(std::span<std::int32_t> IWA, std::int32_t NWIWA,
                                           const std::string& PRE, const std::string& TSF,
                                           std::int32_t UNIT1, std::int32_t UNIT2);

}  // namespace orva
