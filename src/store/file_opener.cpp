#include "store/file_opener.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/process.h"
#include "base/units.h"
#include "store/direct_records.h"

namespace orva {
namespace {

// FILOPN's codes.
constexpr std::int32_t kStatusOld = 2;
constexpr std::int32_t kStatusNew = 3;
constexpr std::int32_t kStatusScratch = 4;
constexpr std::int32_t kStatusOldReadOnly = 5;
constexpr std::int32_t kAccessDirect = 20;
constexpr std::int32_t kAccessRecords = 30;
constexpr std::int32_t kFormFormatted = 1;
constexpr std::int32_t kFormUnformatted = 2;
constexpr std::int32_t kBlankZero = 1;
constexpr std::int32_t kBytesPerWord = 4;
constexpr std::int32_t kHighestUnit = 99;
// FILOPN's own failures.
constexpr std::int32_t kIllegalUnit = -901;
constexpr std::int32_t kIllegalRecordLength = -902;

void unit_line(std::int32_t iunit, std::int32_t imsg) {
  write_line(imsg, "");
  write_line(imsg, "");
  write_line(imsg, "");
  write_line(imsg, Line().a(" *** ERROR DURING OPENING OF FILE UNIT").i(iunit, 5).str());
}

}  // namespace

void FILOPN(std::string_view fname, std::int32_t iunit, std::int32_t istat, std::int32_t iacc,
            std::int32_t iform, std::int32_t iblank, std::int32_t lrec, std::int32_t iconf,
            std::int32_t imsg, std::int32_t& ierr) {
  ierr = 0;
  if (iunit < 1 || iunit > kHighestUnit) {
    if (imsg > 0) {
      unit_line(iunit, imsg);
      write_line(imsg, "     ILLEGAL FILE UNIT");
    }
    ierr = kIllegalUnit;
    return;
  }

  // The settings as texts of their fixed lengths, as the confirmation shows them.
  FixedText access(10, "SEQUENTIAL");
  FixedText status(7, "UNKNOWN");
  FixedText form(11, "FORMATTED");
  FixedText blank(4, "NULL");
  FixedText action(9, "READWRITE");
  OpenOptions options;
  switch (istat) {
    case kStatusOld:
      status = "OLD";
      options.status = FileStatus::Old;
      break;
    case kStatusNew:
      status = "NEW";
      options.status = FileStatus::New;
      break;
    case kStatusScratch:
      status = "SCRATCH";
      options.status = FileStatus::Scratch;
      break;
    case kStatusOldReadOnly:
      status = "OLD";
      action = "READ";
      options.status = FileStatus::Old;
      options.action = FileAction::Read;
      break;
    default:
      break;
  }
  bool unformatted = iacc == kAccessDirect || iacc == kAccessRecords;
  if (iform == kFormFormatted) unformatted = false;
  if (iform == kFormUnformatted) unformatted = true;
  if (unformatted) {
    form = "UNFORMATTED";
    options.form = FileForm::Unformatted;
  }

  std::int32_t record_length = 0;
  if (iacc == kAccessDirect) {
    if (lrec <= 0) {
      if (imsg > 0) {
        unit_line(iunit, imsg);
        write_line(imsg, Line().a("     ILLEGAL RECORD LENGTH =").i(lrec, 5).str());
      }
      ierr = kIllegalRecordLength;
      return;
    }
    record_length = lrec;
  } else if (iacc == kAccessRecords) {
    record_length = kRecordWords;
  }
  if (record_length > 0) {
    access = "DIRECT";
    options.access = FileAccess::Direct;
  }
  if (!unformatted && iblank == kBlankZero) {
    blank = "ZERO";
    options.blank_zero = true;
  }

  int iostat = 0;
  if (options.access == FileAccess::Direct) {
    // The file layer counts bytes for an unformatted record, characters for a formatted one.
    const std::int64_t units_of_record =
        static_cast<std::int64_t>(record_length) * (unformatted ? kBytesPerWord : 1);
    if (units_of_record > std::numeric_limits<std::int32_t>::max()) {
      iostat = kIoErrRecordLength;
    } else {
      options.record_length = static_cast<std::int32_t>(units_of_record);
    }
  }
  const bool scratch = options.status == FileStatus::Scratch;
  const std::string_view name = scratch ? std::string_view{} : rtrim(fname);
  if (iostat == 0) iostat = units().open(iunit, name, options);
  if ((iostat == EACCES || iostat == EROFS) && !scratch && options.status != FileStatus::New &&
      options.action == FileAction::ReadWrite) {
    // An existing file that may not be written is opened to be read (a read-only system
    // description, an input file on a read-only disk); a write to it then fails with a status.
    // A file that does not exist keeps the first failure: reading never creates one.
    OpenOptions read_only = options;
    read_only.action = FileAction::Read;
    if (units().open(iunit, name, read_only) == 0) iostat = 0;
  }
  if (iostat > 0) {
    if (imsg > 0) {
      unit_line(iunit, imsg);
      write_line(imsg, Line().a("     ERROR CODE =").i(iostat, 5).a("  (SYSTEM PARAMETER)").str());
    }
    ierr = -iostat;
    return;
  }

  if (iconf > 0 && imsg > 0) {
    write_line(imsg, "");
    write_line(imsg, "");
    write_line(imsg, "");
    if (scratch) {
      write_line(imsg, Line().a("     A SCRATCH FILE IS OPENED ON UNIT NO.").i(iunit, 4).str());
    } else {
      write_line(imsg, Line().a("     FILE  ").a(fname).str());
      write_line(imsg, Line().a("     IS OPENED ON UNIT NO.").i(iunit, 4).str());
    }
    write_line(imsg, "     FILE CHARACTERISTICS :");
    write_line(imsg, Line().a("          STATUS =").a(status.view()).str());
    write_line(imsg, Line().a("          ACCESS =").a(access.view()).str());
    write_line(imsg, Line().a("          FORM   =").a(form.view()).str());
    write_line(imsg, Line()
                         .a("          LENGTH =")
                         .i(record_length, 5)
                         .a(" WORDS/BYTES PER RECORD (SECTOR)")
                         .str());
    if (!unformatted) write_line(imsg, Line().a("          BLANK  =").a(blank.view()).str());
  }
}

std::string filopn_error_text(std::int32_t ierr) {
  switch (ierr) {
    case kIllegalUnit:
      return "unit outside 1.." + std::to_string(kHighestUnit);
    case kIllegalRecordLength:
      return "record length not positive";
    default:
      return io_error_text(-ierr);
  }
}

void SYSCMD(std::string_view command, std::int32_t& istat) {
  // The words of the line become the argument vector of the program named first; no shell
  // ever sees the line, so nothing in it is taken as shell syntax.
  std::vector<std::string> argv;
  std::size_t pos = 0;
  while (pos < command.size()) {
    while (pos < command.size() && (command[pos] == ' ' || command[pos] == '\t')) ++pos;
    const std::size_t start = pos;
    while (pos < command.size() && command[pos] != ' ' && command[pos] != '\t') ++pos;
    if (pos > start) argv.emplace_back(command.substr(start, pos - start));
  }
  istat = run_command(argv);
  // As a command processor answers a command it cannot start.
  if (istat == -1 && !argv.empty()) istat = 127;
}

void ENVGET(std::string_view name, std::string& value, std::int32_t& length) {
  const std::size_t field = value.size();
  const std::optional<std::string> v = env_get(trim(name));
  if (!v) {
    value.assign(field, ' ');
    length = 0;
    return;
  }
  value = pad(*v, field);
  length = static_cast<std::int32_t>(
      std::min<std::size_t>(v->size(), std::numeric_limits<std::int32_t>::max()));
}

void DTIME(std::int32_t& year, std::int32_t& month, std::int32_t& day, std::int32_t& hour,
           std::int32_t& minute, std::int32_t& second) {
  const LocalDateTime now = local_now();
  year = now.year;
  month = now.month;
  day = now.day;
  hour = now.hour;
  minute = now.minute;
  second = now.second;
}

float CPUTIM(float t0) { return static_cast<float>(cpu_seconds()) - t0; }

float WALLTM(float t0) {
  const LocalDateTime now = local_now();
  const float seconds = static_cast<float>(now.millisecond) * 0.001f +
                        static_cast<float>(now.second) + static_cast<float>(now.minute) * 60.0f +
                        static_cast<float>(now.hour) * 3600.0f;
  return seconds - t0;
}

void FLUSHO() { (void)units().flush(ISETMC(mc::kTerminalOut)); }

std::int32_t INQFIL(std::string_view fname) {
  const std::string_view name = rtrim(fname);
  if (name.empty()) return 0;
  return units().unit_of(name);
}

}  // namespace orva
