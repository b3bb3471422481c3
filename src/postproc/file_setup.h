// Item 1 of the post-processing program: the files that the static and the dynamic run left
// behind opened, what the later items need of them loaded into the work array, the identifier
// map rebuilt, the time-series file and the plot file opened.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/views.h"
#include "postproc/stored_series.h"
#include "records/keyed_records.h"
#include "runadmin/run_mark.h"
#include "runadmin/sysdb_system.h"

namespace orva {

// ISYS words: ORVA_POSTSYS_WORDS (runadmin/sysdb_system.h).
namespace postsys {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_POSTSYS_WORDS, sysdb::isys::kLayout)
}  // namespace postsys

// The data files of one run, for a set-up that asks "Do you want results from baldix only ?":
// answer no: the pregenerated-data file (its book-keeping, arrays 11, 12, 14, 650-658, 685 and
// 686), the initial-condition file under the name array 14 records (the system data base
// arrays 13, 15, 20, 22, 42, 43, 53, 54, 60, 65, 67, 69), the time-series file under the name
// array 14 records (KEY and the entry table into array 659) and the plot file; answer yes: the
// initial-condition file (book-keeping and arrays 11, 14 too) and the plot file only. IPDMS gets
// the start index of every array loaded or created, LDYN whether dynamic results were loaded,
// TSFNAM the first 23 characters of the time-series file's name (blank without dynamic
// results). IRUNDT is this run's date record (written to array 11). ierr 0, or -1 with ERRMES
// "INIOUT" and the label of the failing step.
void INIOUT(std::string_view SYSID, std::string_view INIID, bool& LDYN,
            std::span<const std::int32_t, 6> IRUNDT, IntView IWA, RealView RWA, DoubleView DWA,
            std::span<std::int32_t> IPDMS, std::int32_t NWIWA, KeyRecord KEY, std::int32_t NAMOPT,
            std::string& TSFNAM, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IBATCH,
            std::int32_t ITERM, const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

// A dynamic run writes its pregenerated-data and time-series files under temporary names
// ("<name>.tmp") and renames them over the old ones when it ends well; a run that is killed
// leaves its temporaries, which record the steps stored so far. The set-ups open the
// temporaries when the finished files are missing, and name a temporary left beside them.

// The time steps the loaded pregenerated data record as stored (0 when none).
std::int32_t stored_step_count(std::span<const std::int32_t> IWA);

// The steps that the unfinished run's pregenerated-data file TEMPORARY records as stored, read
// on UNIT with IWA (NWIWA words) as room, which is zeroed again after; the finished file
// FINISHED, open on UNIT before, is opened there again. -1 when TEMPORARY cannot be read.
std::int32_t unfinished_run_steps(std::span<std::int32_t> IWA, std::int32_t NWIWA,
                                  const std::string& TEMPORARY, const std::string& FINISHED,
                                  std::int32_t UNIT);

// A later run that did not finish, probed beside the finished pregenerated-data file PRENAME
// that is open on UNIT: the temporary's name and the steps it records (unfinished_run_steps,
// with IWA as room), or an empty name when there is no such temporary.
struct LaterUnfinishedRun {
  std::string name;
  std::int32_t steps = -1;
};
LaterUnfinishedRun later_unfinished_run(std::span<std::int32_t> IWA, std::int32_t NWIWA,
                                        std::string_view PRENAME, std::int32_t UNIT);

// The warning that the files opened are those of a run that did not finish (STEPS stored), or
// (LATER) that the finished files are read while a later run that did not finish left the
// temporary NAME with STEPS stored (-1: it cannot be read): on the screen and the print file.
// With HOLDER (run_lock_holder: the run that still holds the pair's lock) the run is said to be
// still going, by the process HOLDER names.
void unfinished_run_warning(bool LATER, std::string_view NAME, std::int32_t STEPS,
                            std::int32_t ITERM, std::int32_t LPU, std::string_view HOLDER = {});

// The refusal of the pregenerated-data file PRE and the time-series file TSF, whose run marks
// differ: they are not the files of one run. When the temporary of TSF holds the time series of
// PRE's run (its mark is PRE_MARK, read on UNIT, closed after), it is named: that run was
// stopped while its files were put in place. On the screen and the print file.
void mixed_runs_refusal(std::string_view PRE, std::string_view TSF, const RunMark& PRE_MARK,
                        std::int32_t UNIT, std::int32_t ITERM, std::int32_t LPU);

// The refusal of the files of a run that did not finish and stored no time step (its
// pregenerated-data file NAME): nothing to read. On the screen and the print file.
void no_stored_step_refusal(std::string_view NAME, std::int32_t ITERM, std::int32_t LPU);

// A run file that a batch set-up cannot open, said on the screen ITERM (the opener's lines go
// to the print file only): " *** Error OPENing file <NAME> (no such file)" or "(cannot be read)".
void batch_open_failure(std::int32_t ITERM, std::string_view NAME);

// Closes the four files that a set-up opens (initial-condition, pregenerated-data, time-series
// and plot file), so that another set-up can open other files on their units.
void close_setup_files();

}  // namespace orva
