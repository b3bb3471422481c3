/*
 * Settles what a run starts with: DEFLT reads run mode, identifiers and file names from the
 * defaults file, and GETNWIWA turns ORVA_MEM into a work array size. DEFLT returns its results
 * through its arguments and also leaves flags in the shared run_flags(). work_size_note() asks
 * GETNWIWA for the size, so its message names the one really taken.
 */
#include "runadmin/defaults_file.h"

#include <algorithm>
#include <optional>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "dialogue/text_helpers.h"
#include "store/file_opener.h"

namespace orva {
namespace {

constexpr std::string_view kDefaultsFile = "ORVA_DEF.DAT";
constexpr std::int32_t kReadLabel = 2000;
constexpr std::int32_t kCompactLimit = 120;

// FILOPN codes: an existing file opened for reading only, sequential, formatted.
constexpr std::int32_t kOldReadOnly = 5;
constexpr std::int32_t kSequential = 10;
constexpr std::int32_t kFormatted = 1;

constexpr std::int32_t kStaticProgram = 2;
constexpr std::int64_t kStaticDefaultWords = 2'000'000;
constexpr std::int64_t kDefaultWords = 4'000'000;

// Only an empty text gets the standard length. Otherwise the caller's length stays and is the
// width to which DEFLT pads or cuts the line.
void ensure_length(std::string& text, std::size_t standard) {
  if (text.empty()) text.assign(standard, ' ');
}

}  // namespace

RunFlags& run_flags() {
  return module_instance<RunFlags>(reset_run_flags);
}

void reset_run_flags() { run_flags() = RunFlags{}; }

// ierr is 0 after a normal read, the FILOPN status when the file could not be opened, and -1 after
// a read error.
void DEFLT(std::string& SYSID, std::string& INIID, std::string& BATFIL, std::string& RUNFIL,
           std::int32_t& IBATCH, std::int32_t IUNIT, std::int32_t& ierr) {
  ensure_length(SYSID, 8);
  ensure_length(INIID, 8);
  ensure_length(BATFIL, 72);
  ensure_length(RUNFIL, 72);
  IBATCH = 0;
  // Blanked before the file is opened, so a missing or short file leaves blanks rather than the
  // caller's old values.
  SYSID.assign(SYSID.size(), ' ');
  INIID.assign(INIID.size(), ' ');
  BATFIL.assign(BATFIL.size(), ' ');
  RUNFIL.assign(RUNFIL.size(), ' ');
  ierr = 0;

  const std::int32_t unit = ISETMC(mc::kFirstMacroUnit) + ISETMC(mc::kMacroLevels);
  std::int32_t open_status = 0;
  FILOPN(kDefaultsFile, unit, kOldReadOnly, kSequential, kFormatted, 0, 0, 0, -1, open_status);
  if (open_status == 0) {
    // Line 1 is read into a scratch text of the identifier's length, so that a file holding
    // only the run mode leaves the system identifier blank.
    std::string* const targets[5] = {nullptr, &SYSID, &INIID, &BATFIL, &RUNFIL};
    std::string line;
    for (int k = 0; k < 5; ++k) {
      const int io = units().read_line(unit, line);
      // A short file is no error. With the lines BATCH and SYS1 only, IBATCH is 1, SYSID is SYS1
      // padded, and the other three stay blank.
      if (io == kIoEnd) break;
      if (io != 0) {
        ierr = -1;
        ERRMES("DEFLT ", kReadLabel, IUNIT, ierr);
        units().close(unit);
        // This return bypasses the flag settings at the end, so flags of an earlier call are
        // cleared here. Texts already read from earlier lines stay in the arguments.
        reset_run_flags();
        run_flags().DEFAULTS_FILE_FOUND = true;
        return;
      }
      if (k == 0) {
        // Only all upper or all lower case counts: Batch leaves IBATCH 0.
        const std::string mode = pad(line, SYSID.size());
        if (fixed_equal(mode, "BATCH") || fixed_equal(mode, "batch")) IBATCH = 1;
      } else {
        *targets[k] = pad(line, targets[k]->size());
        // An identifier is part of every file name: cut silently, it would name other files
        // than the user's.
        const std::string_view given = rtrim(line);
        // Trailing blanks are already trimmed and do not count. With a width of 8, PLATFORM10 is
        // stored as PLATFORM and warned about.
        if (k <= 2 && given.size() > targets[k]->size()) {
          write_line(IUNIT, "");
          write_line(IUNIT, std::string(" *** WARNING ***  THE ") +
                                (k == 1 ? "SYSTEM" : "INITIAL CONDITION") + " IDENTIFIER " +
                                visible_text(given) + " (" + std::string(kDefaultsFile) + " LINE " +
                                std::to_string(k + 1) + ") IS LONGER THAN " +
                                std::to_string(targets[k]->size()) + " CHARACTERS: CUT TO " +
                                visible_text(rtrim(*targets[k])));
        }
      }
    }
    units().close(unit);
  } else {
    // No return here: the names are blank, so the code below clears the batch flags as well.
    ierr = open_status;
  }

  // The count passed to KRYMP never exceeds the text's own length: 72 for a standard name, 120 for
  // a longer one of 200.
  std::int32_t nchar =
      std::min<std::int32_t>(kCompactLimit, static_cast<std::int32_t>(BATFIL.size()));
  std::int32_t batfil_length = 0;
  KRYMP(BATFIL, nchar, batfil_length);
  nchar = std::min<std::int32_t>(kCompactLimit, static_cast<std::int32_t>(RUNFIL.size()));
  std::int32_t runfil_length = 0;
  KRYMP(RUNFIL, nchar, runfil_length);
  RunFlags& flags = run_flags();
  flags.DEFAULTS_FILE_FOUND = open_status == 0;
  if (batfil_length == 0 && runfil_length == 0) {
    flags.DEFAULTS_BATCH = false;
    flags.RUNPAR_FILE_GIVEN = false;
  } else {
    flags.DEFAULTS_BATCH = true;
    flags.RUNPAR_FILE_GIVEN = true;
    IBATCH = 1;
  }
}

std::int64_t default_work_words(std::int32_t IPROG) {
  return IPROG == kStaticProgram ? kStaticDefaultWords : kDefaultWords;
}

std::int32_t GETNWIWA(std::int32_t IPROG) {
  const std::int64_t fallback = default_work_words(IPROG);
  std::int64_t megabytes = 0;
  {
    // The value's text lives only for the reading.
    const std::optional<std::string> value = env_get("ORVA_MEM");
    if (!value.has_value() || !parse_int(value.value(), megabytes)) {
      return static_cast<std::int32_t>(fallback);
    }
  }
  // Compared in megabytes, before multiplying, so a huge value cannot overflow the product or the
  // 32-bit result. Zero and negative values end at the minimum below.
  if (megabytes >= kMaxWorkWords / kWorkWordsPerMegabyte) {
    return static_cast<std::int32_t>(kMaxWorkWords);
  }
  if (megabytes <= kMinWorkWords / kWorkWordsPerMegabyte) {
    return static_cast<std::int32_t>(kMinWorkWords);
  }
  return static_cast<std::int32_t>(megabytes * kWorkWordsPerMegabyte);
}

// Empty when ORVA_MEM is unset or was taken as given; otherwise one line saying why the size
// differs.
std::string work_size_note(std::int32_t IPROG) {
  const std::optional<std::string> value = env_get("ORVA_MEM");
  if (!value.has_value()) return {};
  const std::int32_t words = GETNWIWA(IPROG);
  const std::string taken = std::to_string(words) + " words (" +
                            std::to_string(words / kWorkWordsPerMegabyte) + " MB)";
  std::int64_t megabytes = 0;
  if (!parse_int(value.value(), megabytes)) {
    // At most 40 characters are shown, and each byte outside printable ASCII becomes a question
    // mark, a tab for example, so the value cannot disturb the message line.
    std::string shown = value.value().substr(0, 40);
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    }
    return " *** ORVA_MEM \"" + shown +
           "\" is not a whole number of megabytes: the work array takes its default, " + taken;
  }
  const std::int64_t low = kMinWorkWords / kWorkWordsPerMegabyte;
  const std::int64_t high = kMaxWorkWords / kWorkWordsPerMegabyte;
  // The limits themselves give no note, because GETNWIWA returns just that size for them.
  if (megabytes < low || megabytes > high) {
    return " *** ORVA_MEM " + std::to_string(megabytes) + " is outside " + std::to_string(low) +
           " to " + std::to_string(high) + " megabytes: the work array takes " + taken;
  }
  return {};
}

}  // namespace orva
