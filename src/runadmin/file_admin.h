// The file administrator: names, opens and closes the files of the file types that pass between
// the programs, and the print file of each run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orva {

// File types of FILE_TYPE_TABLE.
namespace ftype {
inline constexpr std::int32_t kInput = 1;
inline constexpr std::int32_t kEnvironmentSeries = 2;
inline constexpr std::int32_t kSystemDescription = 3;
inline constexpr std::int32_t kInitialCondition = 4;
inline constexpr std::int32_t kPrint = 5;
inline constexpr std::int32_t kPlot = 6;
inline constexpr std::int32_t kPregenerated = 7;
inline constexpr std::int32_t kTimeSeries = 8;
inline constexpr std::int32_t kAscii = 9;
inline constexpr std::int32_t kTorka = 10;
}  // namespace ftype

// Operations (MODE).
namespace fadm {
inline constexpr std::int32_t kOpen = 1;
inline constexpr std::int32_t kClose = 2;
inline constexpr std::int32_t kOpenQuietly = 3;
inline constexpr std::int32_t kOpenExisting = 4;
// As kOpen, but the file is written under its temporary name (temporary_file_name) and replaces
// the file of its name only when commit_replacements is called: a run that fails on the way
// leaves the earlier file as it was. FNAME keeps the final name.
inline constexpr std::int32_t kOpenReplacement = 5;
// As kOpenExisting, for a file a dynamic run writes with kOpenReplacement: when the file named
// is missing and its temporary is there (the run that wrote it did not finish), the temporary is
// opened and FNAME names it; FileAdminState::temporary_opened tells whether a temporary was
// opened (this one, or one the name given names).
inline constexpr std::int32_t kOpenRunResult = 6;
}  // namespace fadm

// Module state kept between calls (nothing of it is meaningful to a caller).
struct FileAdminState {
  std::int32_t unit = 0;
  std::string title = std::string(30, ' ');
  std::string prefix = std::string(10, ' ');
  std::string extension = std::string(10, ' ');
  std::string sysid = std::string(10, ' ');
  std::string iniid = std::string(10, ' ');
  // Files opened with kOpenReplacement and not yet committed: (temporary, final) names.
  std::vector<std::pair<std::string, std::string>> replacements;
  // The last kOpenRunResult opened the temporary of an unfinished run.
  bool temporary_opened = false;
};

FileAdminState& file_admin_state();
void reset_file_admin();

// Names and opens (MODE 1, 3 quietly, 4 an existing file) or closes (MODE 2) the file of type
// ITYPE for program IPROG. NAMOPT 0 opens FNAME as given; 1 forms the default name, shows it
// and offers to change it; 2 forms it and uses it. FNAME keeps its length (an empty text takes
// 60 characters). IFILE and IRESU are the print amounts (questions may change them), IBATCH the
// batch switch, ITERM the terminal and IUNIT the print unit. ierr: 0, or negative on failure.
// An identifier that would put a path separator, "..", or a character that is not printable
// ASCII into a default name is refused.
void FILADM(std::int32_t IPROG, std::int32_t MODE, std::int32_t NAMOPT, std::int32_t ITYPE,
            std::string_view SYSID, std::string_view INIID, std::string& FNAME, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t& ierr);

// The default name FILADM forms for a file of type ITYPE (1 to 8) of program IPROG with the
// identifiers SYSID and INIID: "sys.dat" for the system file with blank identifiers.
std::string default_file_name(std::int32_t IPROG, std::int32_t ITYPE, std::string_view SYSID,
                              std::string_view INIID);

// The temporary name under which a file that replaces `name` is written: "<name>.tmp".
std::string temporary_file_name(std::string_view name);

// Closes the units of the files opened with kOpenReplacement and renames each over its final
// name. A file that does not close whole, or a rename that fails, is named on ITERM and IUNIT
// (when connected), its temporaries and those not yet renamed are removed, and the result is
// false; the files already renamed stay.
bool commit_replacements(std::int32_t ITERM, std::int32_t IUNIT);

// As commit_replacements, for files that belong together (a run's pregenerated-data and
// time-series files, in that order): each earlier file but the last is linked to its backup
// name (backup_file_name) before the first rename, so that a rename that fails puts the earlier
// files back (and says so), and a run stopped between the renames leaves what settle_run_commit
// needs to finish or undo the commit. `placed` gets the final names put in place.
bool commit_paired_replacements(std::int32_t ITERM, std::int32_t IUNIT,
                                std::vector<std::string>& placed);

// Closes and removes the temporaries of the files opened with kOpenReplacement: the earlier
// files of their names stay as they were.
void discard_replacements();

// Closes the units of the files opened with kOpenReplacement and leaves them under their
// temporary names, beside the earlier files of their final names: what a run that stopped keeps
// of the steps it stored. `kept` gets the (temporary, final) names. When one of them does not
// close whole (the program's end names it), every temporary is removed, `kept` is empty and the
// result is false.
bool keep_replacements(std::vector<std::pair<std::string, std::string>>& kept);

// A replacement of `final_name` that its caller opens and writes itself (an export, a working
// copy of a file being edited): the temporary name it is to be written under, with a stale
// temporary of that name removed. Empty when `final_name` could not be replaced (a folder of
// that name, a folder that takes no new entry): `refusal` then says why. The replacement is
// committed or discarded by its final name, beside the others.
std::string begin_replacement(std::string_view final_name, std::string& refusal);

// As commit_replacements, for the replacements of the final names given only (the others stay
// pending): none replaces its earlier file unless every one of them closes whole. A file that
// did not close whole is named on ITERM and IUNIT (when connected) with the line of its failure,
// every one of the earlier files given stays as it was, and the result is false. A rename that
// fails is named too; the files renamed before it stay.
bool commit_replacements_of(const std::vector<std::string>& final_names, std::int32_t ITERM,
                            std::int32_t IUNIT);

// As discard_replacements, for the replacements of the final names given only.
void discard_replacements_of(const std::vector<std::string>& final_names);

// The line that refuses the identifier ID in a file name (shown with visible_text).
std::string identifier_refusal(std::string_view id);

}  // namespace orva
