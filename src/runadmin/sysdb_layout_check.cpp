// The checks of the data base's record layouts, made once for the whole build: every family's
// lists hold no two names on one position (ORVA_CHECK_ALL_LAYOUTS turns on the check each
// family header leaves out elsewhere), and across the families and the lists other headers add
// to a record, a position of one record kind has one name.
// This file is compiled alone (never in a unity batch), so the definition comes before any
// include of base/record_layout.h.
#define ORVA_CHECK_ALL_LAYOUTS
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_layout.h"

namespace orva::sysdb {

// One name per word: the lists that name the words of one record never share a position.
#define ORVA_SYSDB_POSITION(name, position, ...) ::orva::layout::Word{#name, position},
namespace one_name {
#define ORVA_SYSDB_NAMES(LIST) LIST(ORVA_SYSDB_POSITION)
// ISYS: the data base's lists and those of the run set-up, the integration and the static and
// post-processing programs.
inline constexpr auto kIsys = std::to_array<layout::Word>(
    {ORVA_SYSDB_NAMES(ORVA_SYSDB_ISYS_ALL) ORVA_SYSDB_NAMES(ORVA_SYSDB_ISYS_READER)
         ORVA_SYSDB_NAMES(ORVA_SYSDB_ISYS_BODIES) ORVA_SYSDB_NAMES(ORVA_SYSDB_ISYS_STATIC)
             ORVA_SYSDB_NAMES(ORVA_SYSDB_ISYS_SAVED) ORVA_SYSDB_NAMES(ORVA_ISYS_EQUATIONS)
                 ORVA_SYSDB_NAMES(ORVA_ISYS_INTEGRATION) ORVA_SYSDB_NAMES(ORVA_ISYS_STATIC)
                     ORVA_SYSDB_NAMES(ORVA_POSTSYS_WORDS)});
static_assert(layout::distinct_positions(kIsys), "two names on one word of ISYS");
// KBDY and RBDY: the data base's lists.
inline constexpr auto kKbdy = std::to_array<layout::Word>(
    {ORVA_SYSDB_NAMES(ORVA_SYSDB_KBDY) ORVA_SYSDB_NAMES(ORVA_SYSDB_KBDY_INTEGRATION)
         ORVA_SYSDB_NAMES(ORVA_SYSDB_KBDY_GROUPS) ORVA_SYSDB_NAMES(ORVA_SYSDB_KBDY_NBC)});
static_assert(layout::distinct_positions(kKbdy), "two names on one word of KBDY");
inline constexpr auto kIrbdy = std::to_array<layout::Word>(
    {ORVA_SYSDB_NAMES(ORVA_SYSDB_IRBDY) ORVA_SYSDB_NAMES(ORVA_SYSDB_IRBDY_GROUPS)});
static_assert(layout::distinct_positions(kIrbdy), "two names on one word of RBDY");
// The data base's arrays: those the readers build and those of a run or of the static program.
inline constexpr auto kIpdms = std::to_array<layout::Word>(
    {ORVA_SYSDB_NAMES(ORVA_SYSDB_IPDMS_ALL) ORVA_SYSDB_NAMES(ORVA_SYSDB_IPDMS_RELOAD)
         ORVA_SYSDB_NAMES(ORVA_SYSDB_IPDMS_ANALYSIS) ORVA_SYSDB_NAMES(ORVA_DYNAMIC_ARRAYS)
             ORVA_SYSDB_NAMES(ORVA_INTEGRATION_ARRAYS) ORVA_SYSDB_NAMES(ORVA_WAVE_TABLE_ARRAYS)
                 ORVA_SYSDB_NAMES(ORVA_WAVE_STEP_ARRAYS) ORVA_SYSDB_NAMES(ORVA_WAVE_LIST_ARRAYS)
                     ORVA_SYSDB_NAMES(ORVA_EQUATION_ARRAYS) ORVA_SYSDB_NAMES(ORVA_STATIC_ARRAYS)});
static_assert(layout::distinct_positions(kIpdms), "two names on one data-base array");
}  // namespace one_name

}  // namespace orva::sysdb
