#include "runadmin/file_admin.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "runadmin/defaults_file.h"
#include "runadmin/program_start.h"
#include "runadmin/run_mark.h"
#include "store/file_opener.h"

namespace orva {
namespace {

// FILOPN codes.
constexpr std::int32_t kNewOrExisting = 1;
constexpr std::int32_t kExisting = 2;
constexpr std::int32_t kSequential = 10;
constexpr std::int32_t kDirectRecords = 30;
constexpr std::int32_t kFormatted = 1;
constexpr std::int32_t kUnformatted = 2;

enum class Opening { Never, Existing, NewSequential, NewDirect };

struct FileType {
  std::string_view title;
  std::string_view prefix;  // "pr" and "pl" get the program letter
  std::string_view extension;
  std::int32_t unit_entry;  // ISETMC entry of the unit, 0 for none
  Opening opening;
  bool takes_iniid;  // the default name carries the initial-condition identifier
};

constexpr std::int32_t kTypes = 12;
constexpr std::array<FileType, kTypes> kFileTypes = {{
    {"INPUT FILE", "inp", ".dat", mc::kAsciiUnit, Opening::Never, false},
    {"ENVIRONMENT TIME SERIES FILE", "ets", ".ffi", mc::kAsciiUnit, Opening::Never, true},
    {"SYSTEM DESCRIPTION FILE", "sys", ".dat", mc::kSystemDescriptionUnit, Opening::Existing,
     false},
    {"INITIAL CONDITION FILE", "ini", ".qel", mc::kInitialConditionUnit, Opening::NewDirect, true},
    {"PRINT FILE", "pr", ".lis", mc::kPrintUnit, Opening::NewSequential, true},
    {"PLOT FILE", "pl", ".ffi", mc::kPlotUnit, Opening::NewDirect, true},
    {"PREGENERATED DATA FILE", "pre", ".qel", mc::kPregeneratedUnit, Opening::NewDirect, true},
    {"TIME SERIES FILE", "tsf", ".ffi", mc::kTimeSeriesUnit, Opening::NewDirect, true},
    {"ASCII FILE", "", "", mc::kAsciiUnit, Opening::NewSequential, true},
    {"TORKA FILE", "", "", mc::kTorkaUnit, Opening::NewSequential, true},
    {"", "", "", 0, Opening::Never, false},
    {"ASCII FILE", "", "", mc::kType12Unit, Opening::Never, false},
}};

constexpr std::string_view kProgramLetters = "kbfgh";
constexpr std::size_t kTitleLength = 30;
constexpr std::size_t kFieldLength = 10;
constexpr std::size_t kStandardNameLength = 60;

// Labels.
constexpr std::int32_t kLabelNoDefault = 1000;
constexpr std::int32_t kLabelBadIdentifier = 1100;
constexpr std::int32_t kLabelChangeQuestion = 2000;
constexpr std::int32_t kLabelNameQuestion = 2050;
constexpr std::int32_t kLabelType1 = 2100;
constexpr std::int32_t kLabelType2 = 2200;
constexpr std::int32_t kLabelUndefined = 2900;
constexpr std::int32_t kLabelOpenFailed = 3000;

// Lines meant for the print unit are written only when that unit is connected (or is the
// console): writing to an unconnected unit would leave a stray "fort.<unit>" file, for
// instance when the print file itself failed to open.
bool writable(std::int32_t unit) {
  return unit == kConsoleInput || unit == kConsoleOutput || units().connected(unit);
}

void put(std::int32_t unit, std::string_view line) {
  if (writable(unit)) write_line(unit, line);
}

void opening_box(std::int32_t unit, std::string_view fname, std::string_view title) {
  const std::string border = "+" + std::string(71, '-') + "+";
  put(unit, "");
  put(unit, "");
  put(unit, Line().x(5).a(border).str());
  put(unit, Line().x(5).a("!   File : ").a(pad(fname, 60)).a(" !").str());
  put(unit, Line().x(5).a("!   has been opened as ").a(title).x(19).a("!").str());
  put(unit, Line().x(5).a(border).str());
}

// Where the failure lines meant for the print unit go: the terminal takes them while the print
// unit is not open (for instance when the print file itself failed to open), so that a batch
// run still tells why it stopped.
struct FailureUnits {
  std::int32_t report;    // the print unit, or the terminal in its place
  bool echo_on_terminal;  // the terminal gets the lines as well (an interactive run)
};

// The input program's batch runs are answer files run at the screen: its failures (a file name
// mistyped in the answers) are shown there too.
FailureUnits failure_units(std::int32_t IPROG, std::int32_t IBATCH, std::int32_t ITERM,
                           std::int32_t IUNIT) {
  if (writable(IUNIT)) return {IUNIT, IBATCH == 0 || (IPROG == prog::kKorvel && ITERM != IUNIT)};
  return {ITERM, false};
}

// The failure lines of an opening, and `reason` below them when there is one: on the print
// unit, and on the terminal in an interactive run.
void opening_failure(std::string_view what, std::string_view title, const FailureUnits& to,
                     std::int32_t ITERM, std::string_view reason = {}) {
  std::vector<std::string> lines = {Line().x(1).a("*** ERROR ***  OPENING OF ").a(title).str(),
                                    Line().x(5).a(what).str()};
  if (!reason.empty()) lines.push_back(Line().x(5).a(reason).str());
  put(to.report, "");
  for (const std::string& line : lines) put(to.report, line);
  if (to.echo_on_terminal) {
    for (const std::string& line : lines) write_line(ITERM, line);
  }
}

void report(std::int32_t label, const FailureUnits& to, std::int32_t ierr) {
  if (writable(to.report)) ERRMES("FILADM", label, to.report, ierr);
}

// Why `name` could not be replaced by a file renamed over it, empty when it can: a folder of that
// name, or a folder that takes no new entry.
std::string replacement_refusal(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec)) return std::strerror(EISDIR);
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
    return std::strerror(errno);
  }
  return {};
}

// The prefix of a default name: "pr" and "pl" get the program letter.
std::string name_prefix(std::int32_t IPROG, std::int32_t ITYPE) {
  std::string prefix = std::string(View1(kFileTypes)(ITYPE).prefix);
  if (ITYPE == ftype::kPrint || ITYPE == ftype::kPlot) {
    if (IPROG >= 1 && IPROG <= 5) prefix += View1(kProgramLetters)(IPROG);
  }
  return prefix;
}

bool carries_iniid(std::int32_t IPROG, std::int32_t ITYPE) {
  return View1(kFileTypes)(ITYPE).takes_iniid &&
         !(ITYPE == ftype::kPrint && (IPROG == 1 || IPROG == 2)) &&
         !(ITYPE == ftype::kPlot && IPROG == 1);
}

// A blank identifier and its dash are left out.
std::string joined_name(std::string_view prefix, std::string_view sysid, std::string_view iniid,
                        std::string_view extension) {
  std::string name(rtrim(prefix));
  if (!rtrim(sysid).empty()) name += "-" + std::string(rtrim(sysid));
  if (!rtrim(iniid).empty()) name += "-" + std::string(rtrim(iniid));
  return name + std::string(rtrim(extension));
}

}  // namespace

std::string default_file_name(std::int32_t IPROG, std::int32_t ITYPE, std::string_view SYSID,
                              std::string_view INIID) {
  if (ITYPE < 1 || ITYPE > ftype::kTimeSeries) return {};
  return joined_name(name_prefix(IPROG, ITYPE), SYSID,
                     carries_iniid(IPROG, ITYPE) ? INIID : std::string_view{},
                     View1(kFileTypes)(ITYPE).extension);
}

std::string temporary_file_name(std::string_view name) {
  return std::string(rtrim(name)) + ".tmp";
}

namespace {

// Closes the units of the replacements; false when one of them lost a write or its close.
bool close_replacements() {
  bool whole = true;
  for (const auto& [temporary, final_name] : file_admin_state().replacements) {
    const std::int32_t unit = units().unit_of(temporary);
    if (unit != 0 && units().close(unit) != 0) whole = false;
    std::error_code ec;
    const std::string absolute =
        std::filesystem::absolute(temporary, ec).lexically_normal().string();
    for (const UnitTable::WriteFailure& f : units().write_failures()) {
      if (f.name == absolute || f.name == temporary) whole = false;
    }
  }
  return whole;
}

}  // namespace

namespace {

// A test's way to stop the program at one rename of a commit: ORVA_TEST_SIGNAL_AT_RENAME set to
// "<n>:<signal>" raises the signal just before the commit's n-th rename.
void test_signal_before_rename(std::size_t n) {
  const std::optional<std::string> value = env_get("ORVA_TEST_SIGNAL_AT_RENAME");
  if (!value.has_value()) return;
  const std::size_t colon = value->find(':');
  if (colon == std::string::npos) return;
  std::int64_t at = 0, signal = 0;
  if (parse_int(value->substr(0, colon), at) && parse_int(value->substr(colon + 1), signal) &&
      at == static_cast<std::int64_t>(n) && signal > 0) {
    std::fflush(nullptr);
    ::raise(static_cast<int>(signal));
  }
}

void say_failure(const std::string& line, std::int32_t ITERM, std::int32_t IUNIT) {
  write_line(ITERM, line);
  if (IUNIT != ITERM && writable(IUNIT)) write_line(IUNIT, line);
}

// Closes and renames the replacements; with `paired`, each earlier file but the last is first
// linked to its backup name, so that a failing rename puts the earlier files back and a stop
// between the renames leaves what settle_run_commit needs.
bool commit(std::int32_t ITERM, std::int32_t IUNIT, bool paired,
            std::vector<std::string>* placed) {
  FileAdminState& s = file_admin_state();
  // Every file closes first: none replaces an earlier one unless all of them are whole.
  bool whole = close_replacements();
  std::vector<std::string> backups;  // empty: no backup
  std::vector<bool> earlier;         // the final name held a file
  if (whole && paired) {
    for (std::size_t k = 0; k + 1 < s.replacements.size(); ++k) {
      const std::string& final_name = s.replacements[k].second;
      const std::string backup = backup_file_name(final_name);
      std::error_code ec;
      std::filesystem::remove(backup, ec);
      earlier.push_back(std::filesystem::exists(final_name, ec));
      if (earlier.back() && ::link(final_name.c_str(), backup.c_str()) == 0) {
        backups.push_back(backup);
      } else {
        backups.emplace_back();
      }
    }
  }
  std::size_t done = 0;
  for (; whole && done < s.replacements.size(); ++done) {
    const auto& [temporary, final_name] = s.replacements[done];
    test_signal_before_rename(done + 1);
    std::error_code ec;
    std::filesystem::rename(temporary, final_name, ec);
    if (ec) {
      say_failure(" *** ERROR ***  " + visible_text(temporary) + " CANNOT REPLACE " +
                      visible_text(final_name) + " : " + ec.message(),
                  ITERM, IUNIT);
      whole = false;
      break;
    }
  }
  if (!whole && paired) {
    // The files already renamed give way to the earlier ones again.
    for (std::size_t k = done; k-- > 0;) {
      const std::string& final_name = s.replacements[k].second;
      std::error_code ec;
      if (k < backups.size() && !backups[k].empty()) {
        std::filesystem::rename(backups[k], final_name, ec);
        backups[k].clear();
      } else if (k >= earlier.size() || !earlier[k]) {
        std::filesystem::remove(final_name, ec);  // there was none
        continue;
      } else {
        say_failure(" *** ERROR ***  THE EARLIER " + visible_text(final_name) +
                        " IS REPLACED : IT HAD NO BACKUP",
                    ITERM, IUNIT);
        continue;
      }
      if (ec) {
        say_failure(" *** ERROR ***  THE EARLIER " + visible_text(final_name) +
                        " CANNOT BE PUT BACK : " + ec.message(),
                    ITERM, IUNIT);
      } else {
        say_failure("     THE EARLIER FILE IS KEPT : " + visible_text(final_name), ITERM, IUNIT);
      }
    }
    done = 0;
  }
  for (const std::string& backup : backups) {
    std::error_code ec;
    if (!backup.empty()) std::filesystem::remove(backup, ec);
  }
  if (placed != nullptr) {
    placed->clear();
    for (std::size_t k = 0; k < done; ++k) placed->push_back(s.replacements[k].second);
  }
  s.replacements.erase(s.replacements.begin(),
                       s.replacements.begin() + static_cast<std::ptrdiff_t>(done));
  discard_replacements();
  return whole;
}

}  // namespace

bool commit_replacements(std::int32_t ITERM, std::int32_t IUNIT) {
  return commit(ITERM, IUNIT, false, nullptr);
}

bool commit_paired_replacements(std::int32_t ITERM, std::int32_t IUNIT,
                                std::vector<std::string>& placed) {
  return commit(ITERM, IUNIT, true, &placed);
}

void discard_replacements() {
  FileAdminState& s = file_admin_state();
  for (const auto& [temporary, final_name] : s.replacements) {
    if (const std::int32_t unit = units().unit_of(temporary); unit != 0) {
      units().close(unit, true);
    } else {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
    }
  }
  s.replacements.clear();
}

bool keep_replacements(std::vector<std::pair<std::string, std::string>>& kept) {
  kept.clear();
  if (!close_replacements()) {
    discard_replacements();
    return false;
  }
  kept.swap(file_admin_state().replacements);
  return true;
}

namespace {

// The pending replacements of `final_names`, taken out of the list.
std::vector<std::pair<std::string, std::string>> take_replacements_of(
    const std::vector<std::string>& final_names) {
  std::vector<std::pair<std::string, std::string>> taken;
  auto& all = file_admin_state().replacements;
  for (auto it = all.begin(); it != all.end();) {
    if (std::find(final_names.begin(), final_names.end(), it->second) != final_names.end()) {
      taken.push_back(*it);
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

// The first write failure the unit table kept of `temporary`, null for none.
const UnitTable::WriteFailure* failure_of(const std::vector<UnitTable::WriteFailure>& failures,
                                          const std::string& temporary) {
  std::error_code ec;
  const std::string absolute =
      std::filesystem::absolute(temporary, ec).lexically_normal().string();
  for (const UnitTable::WriteFailure& f : failures) {
    if (f.name == absolute || f.name == temporary) return &f;
  }
  return nullptr;
}

void remove_temporary(const std::string& temporary) {
  if (const std::int32_t unit = units().unit_of(temporary); unit != 0) {
    units().close(unit, true);
  } else {
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
  }
}

}  // namespace

std::string begin_replacement(std::string_view final_name, std::string& refusal) {
  const std::string name(rtrim(final_name));
  refusal = replacement_refusal(name);
  if (!refusal.empty()) return {};
  const std::string temporary = temporary_file_name(name);
  FileAdminState& s = file_admin_state();
  std::erase_if(s.replacements, [&](const auto& r) { return r.first == temporary; });
  remove_temporary(temporary);
  s.replacements.emplace_back(temporary, name);
  return temporary;
}

bool commit_replacements_of(const std::vector<std::string>& final_names, std::int32_t ITERM,
                            std::int32_t IUNIT) {
  const auto taken = take_replacements_of(final_names);
  std::vector<std::string> lines;
  for (const auto& [temporary, final_name] : taken) {
    const std::int32_t unit = units().unit_of(temporary);
    const int closed = unit != 0 ? units().close(unit) : 0;
    const std::vector<UnitTable::WriteFailure> failures = units().write_failures();
    if (const UnitTable::WriteFailure* f = failure_of(failures, temporary); f != nullptr) {
      lines.push_back(write_failure_line(*f));
    } else if (closed != 0) {
      lines.push_back(" *** ERROR ***  WRITING OF FILE " + visible_text(temporary) +
                      " FAILED : " + io_error_text(closed));
    }
  }
  std::size_t done = 0;
  for (; lines.empty() && done < taken.size(); ++done) {
    const auto& [temporary, final_name] = taken[done];
    std::error_code ec;
    std::filesystem::rename(temporary, final_name, ec);
    if (ec) {
      lines.push_back(" *** ERROR ***  " + visible_text(temporary) + " CANNOT REPLACE " +
                      visible_text(final_name) + " : " + ec.message());
      break;
    }
  }
  for (std::size_t k = done; k < taken.size(); ++k) remove_temporary(taken[k].first);
  for (const std::string& line : lines) {
    write_line(ITERM, line);
    if (IUNIT != ITERM && writable(IUNIT)) write_line(IUNIT, line);
  }
  return lines.empty();
}

void discard_replacements_of(const std::vector<std::string>& final_names) {
  for (const auto& r : take_replacements_of(final_names)) remove_temporary(r.first);
}

std::string identifier_refusal(std::string_view id) {
  return Line()
      .x(1)
      .a("*** ERROR ***  IDENTIFIER NOT ALLOWED IN A FILE NAME : ")
      .a(visible_text(rtrim(id)))
      .str();
}

FileAdminState& file_admin_state() {
  return module_instance<FileAdminState>(reset_file_admin);
}

void reset_file_admin() { file_admin_state() = FileAdminState{}; }

void FILADM(std::int32_t IPROG, std::int32_t MODE, std::int32_t NAMOPT, std::int32_t ITYPE,
            std::string_view SYSID, std::string_view INIID, std::string& FNAME, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t& ierr) {
  FileAdminState& s = file_admin_state();
  if (FNAME.empty()) FNAME.assign(kStandardNameLength, ' ');
  const FailureUnits failure_to = failure_units(IPROG, IBATCH, ITERM, IUNIT);
  const bool known = ITYPE >= 1 && ITYPE <= kTypes;
  const FileType* type = known ? &View1(kFileTypes)(ITYPE) : nullptr;

  // Type 11 (and any type outside the table) keeps the unit and title of the last request.
  if (type != nullptr && type->unit_entry != 0) s.unit = ISETMC(type->unit_entry);
  if (MODE == fadm::kClose) {
    if (s.unit > 0) units().close(s.unit);
    return;
  }
  if (type != nullptr && !type->title.empty()) s.title = pad(type->title, kTitleLength);

  if (NAMOPT != 0) {
    if (ITYPE < 1 || ITYPE > ftype::kTorka) {
      ierr = -1;
      report(kLabelNoDefault, failure_to, ierr);
      return;
    }
    if (ITYPE != ftype::kAscii && ITYPE != ftype::kTorka) {
      s.prefix = pad(name_prefix(IPROG, ITYPE), kFieldLength);
      s.extension = pad(type->extension, kFieldLength);
      s.sysid = pad(SYSID, kFieldLength);
      s.iniid = pad(INIID, kFieldLength);
      if (!carries_iniid(IPROG, ITYPE)) s.iniid.assign(kFieldLength, ' ');
      // Identifiers become part of a file name: a path separator or ".." would put the file
      // somewhere else than the run folder.
      const std::string_view refused = unsafe_in_file_name(rtrim(s.sysid))   ? rtrim(s.sysid)
                                       : unsafe_in_file_name(rtrim(s.iniid)) ? rtrim(s.iniid)
                                                                             : std::string_view{};
      if (!refused.empty()) {
        const std::string line = identifier_refusal(refused);
        put(failure_to.report, "");
        put(failure_to.report, line);
        if (failure_to.echo_on_terminal) write_line(ITERM, line);
        ierr = -1;
        report(kLabelBadIdentifier, failure_to, ierr);
        return;
      }
      FNAME = pad(joined_name(s.prefix, s.sysid, s.iniid, s.extension), FNAME.size());
    }
    if (NAMOPT == 1) {
      if (IBATCH == 0) {
        write_line(ITERM, "");
        write_line(
            ITERM,
            Line().x(1).a("Default file name for ").a(s.title).x(1).a("is : ").a(FNAME).str());
      }
      if (!run_flags().DEFAULTS_BATCH) {
        std::int32_t idword[2] = {0, 0};
        std::int32_t idef = 0;
        std::int32_t ians = 0;
        std::int32_t status = 0;
        YESNO(IFILE, IRESU, idword, "Change default file name ?", idef, ians, status);
        if (status < 0) {
          ierr = -1;
          report(kLabelChangeQuestion, failure_to, ierr);
          return;
        }
        if (ians == 1) {
          std::string question = "Specify file name :";
          idword[0] = 0;
          idword[1] = 0;
          INPTEX(IFILE, IRESU, idword, question, 1, static_cast<std::int32_t>(FNAME.size()), FNAME,
                 status);
          if (status < 0) {
            ierr = -1;
            report(kLabelNameQuestion, failure_to, ierr);
            return;
          }
        }
      }
    }
  }

  // Opening.
  std::int32_t label = 0;
  if (ITYPE == ftype::kInput) {
    label = kLabelType1;
  } else if (ITYPE == ftype::kEnvironmentSeries) {
    label = kLabelType2;
  } else if (ITYPE < 1 || ITYPE > ftype::kTorka) {
    label = kLabelUndefined;
  }
  if (label != 0) {
    opening_failure("HAS NOT BEEN DEFINED", s.title, failure_to, ITERM);
    ierr = -1;
    report(label, failure_to, ierr);
    return;
  }

  std::int32_t istat = kNewOrExisting;
  std::int32_t iacc = kSequential;
  std::int32_t iform = kFormatted;
  switch (type->opening) {
    case Opening::Existing:
      istat = kExisting;
      break;
    case Opening::NewDirect:
      iacc = kDirectRecords;
      iform = kUnformatted;
      break;
    default:
      break;
  }
  if (MODE == fadm::kOpenExisting || MODE == fadm::kOpenRunResult) istat = kExisting;
  // A replacement is written beside the file it replaces; a temporary left by a run that
  // never ended is started afresh.
  const bool replacement = MODE == fadm::kOpenReplacement;
  std::string open_name(rtrim(FNAME));
  if (MODE == fadm::kOpenRunResult) {
    s.temporary_opened = false;
    std::error_code ec;
    const std::string temporary = temporary_file_name(open_name);
    if (!std::filesystem::exists(open_name, ec) && std::filesystem::exists(temporary, ec)) {
      open_name = temporary;
      FNAME = pad(open_name, std::max(FNAME.size(), open_name.size()));
      s.temporary_opened = true;
    } else if (open_name.ends_with(".tmp")) {
      // A temporary named by the user.
      s.temporary_opened = true;
    }
  }
  if (replacement) {
    const std::string final_name = open_name;
    // What would stop the rename at the end of the run is refused now, before the run.
    if (const std::string why = replacement_refusal(final_name); !why.empty()) {
      ierr = -1;
      opening_failure("HAS FAILED", s.title, failure_to, ITERM,
                      visible_text(final_name) + " : " + why);
      report(kLabelOpenFailed, failure_to, ierr);
      return;
    }
    open_name = temporary_file_name(final_name);
    if (units().unit_of(open_name) == s.unit) units().close(s.unit);
    std::error_code ec;
    std::filesystem::remove(open_name, ec);
    std::erase_if(s.replacements, [&](const auto& r) { return r.first == open_name; });
    s.replacements.emplace_back(open_name, final_name);
  }
  // The opener's own failure lines go to the print unit, unless the opening is quiet or that
  // unit is not open yet.
  const std::int32_t print_unit = ISETMC(mc::kPrintUnit);
  const std::int32_t imsg =
      MODE == fadm::kOpenQuietly || !units().connected(print_unit) ? -1 : print_unit;
  std::int32_t open_status = 0;
  FILOPN(open_name, s.unit, istat, iacc, iform, 0, 0, -1, imsg, open_status);
  if (open_status < 0) {
    if (replacement) s.replacements.pop_back();
    ierr = open_status;
    if (MODE == fadm::kOpenQuietly) return;
    // Which file, and why the system would not open it.
    opening_failure("HAS FAILED", s.title, failure_to, ITERM,
                    visible_text(open_name) + " : " + filopn_error_text(open_status));
    report(kLabelOpenFailed, failure_to, ierr);
    return;
  }

  if (IFILE == 1) {
    put(IUNIT, "");
    put(IUNIT, Line().x(9).a(s.title).a(": ").a(pad(FNAME, 30)).str());
  } else if (IFILE >= 2) {
    opening_box(IUNIT, FNAME, s.title);
  }
  if (IBATCH == 0) opening_box(ITERM, FNAME, s.title);
}

}  // namespace orva
