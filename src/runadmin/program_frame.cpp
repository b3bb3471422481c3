#include "runadmin/program_frame.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "runadmin/defaults_file.h"
#include "runadmin/program_start.h"
#include "runadmin/run_lock.h"

namespace orva {
namespace {

constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

std::int32_t number(std::string_view text) {
  std::int64_t v = 0;
  return parse_int(text, v) && v >= 0 && v <= 9999 ? static_cast<std::int32_t>(v) : 0;
}

enum class CommandLine { Run, Help, Refused };

// The options on the command line: the first of help or an unknown option decides; the
// version query is PRIVER's. `refused` gets the unknown option.
CommandLine read_command_line(const std::vector<std::string>& arguments, std::string& refused) {
  for (const std::string& argument : arguments) {
    if (fixed_equal(argument, "-h") || fixed_equal(argument, "--help")) return CommandLine::Help;
    if (fixed_equal(argument, "-v") || fixed_equal(argument, "--version")) continue;
    if (argument.size() > 1 && argument[0] == '-') {
      refused = argument;
      return CommandLine::Refused;
    }
  }
  return CommandLine::Run;
}

// `text` broken into lines of at most kUsageWidth characters at blanks.
std::string wrapped(std::string_view text) {
  constexpr std::size_t kUsageWidth = 79;
  std::string out;
  std::size_t column = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    if (column > 0 && column + 1 + word.size() > kUsageWidth) {
      out += '\n';
      column = 0;
    } else if (column > 0) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out + "\n";
}

void write_text_lines(std::int32_t unit, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    write_line(unit, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::array<std::int32_t, 5> build_date_record(std::string_view date, std::string_view time) {
  std::array<std::int32_t, 5> record{};
  if (date.size() == 11) {
    const std::size_t m = kMonthNames.find(date.substr(0, 3));
    if (m != std::string_view::npos && m % 3 == 0) {
      record[0] = number(date.substr(7, 4));
      record[1] = static_cast<std::int32_t>(m / 3 + 1);
      record[2] = number(date.substr(4, 2));
    }
  }
  if (time.size() == 8) {
    record[3] = number(time.substr(0, 2));
    record[4] = number(time.substr(3, 2));
  }
  return record;
}

std::unique_ptr<WorkArray> allocate_work_array(std::int32_t iprog) {
  const std::int32_t nwords = GETNWIWA(iprog);
  std::unique_ptr<WorkArray> work = WorkArray::try_create(nwords);
  if (!work) {
    write_line(
        kConsoleOutput,
        Line().a(" *** ALLOCATION OF THE WORK ARRAY FAILED:").i(nwords, 11).a(" WORDS").str());
  }
  return work;
}

void start_run(RunSettings& run, std::string_view build_tag, std::int32_t& ierr) {
  INIMOD(run.iprog, run.run_date, run.link_date, kSuiteVersion, build_tag, kTestPrintCapacity,
         run.sysid, run.iniid, run.print_file, run.namopt, run.run_date_text, run.batch_file,
         run.runpar_file, run.ifile, run.iresu, run.ibatch, run.iterm, run.itin, run.nrpri,
         run.test_names, run.test_amounts, run.iunit, ierr);
}

std::int32_t end_only_main_menu(const StandardProgram& program, RunSettings& run,
                                WorkArray* /*work*/) {
  std::array<std::int32_t, 2> idword = {0, 0};
  for (;;) {
    std::string title(program.menu_title);
    std::int32_t choice = kMenuTerminate;
    std::int32_t status = 0;
    MENU(run.ifile, run.iresu, idword, title, 0, std::span<const std::string>{}, 2, choice, status);
    if (status < 0) return status;
    if (choice == kMenuTerminate) return 0;
  }
}

std::string usage_text(const StandardProgram& program) {
  const std::string name = to_lower(program_name(program.iprog));
  const auto megabytes = [](std::int64_t words) {
    return std::to_string(words / kWorkWordsPerMegabyte);
  };
  std::string text = "Usage: " + name + " [-h | --help] [-v | --version]\n\n";
  text += wrapped(name + " " + std::string(program.summary) +
                  " It asks its questions on the terminal; the answers may also come from a pipe"
                  " or a file on standard input, and a run whose answers run out ends with an"
                  " error.");
  text += "\nOptions:\n"
          "  -h, --help     show this text and end\n"
          "  -v, --version  show the version line and end\n\n"
          "Defaults file ORVA_DEF.DAT, read from the current folder when it is there:\n"
          "  line 1  BATCH for a batch run (no banner, fewer lines on the screen)\n"
          "  line 2  system identifier\n"
          "  line 3  initial-condition identifier\n"
          "  line 4  batch command file\n"
          "  line 5  run-parameter file\n"
          "An identifier takes up to 8 printable characters (a longer one is cut), and no\n"
          "\"/\" or \"..\": it becomes part of file names. A file named in line 4 or 5 makes\n"
          "the run ask no questions about file names.\n\n";
  text += program.uses_work_array
              ? "ORVA_MEM: size of the work array in megabytes, " + megabytes(kMinWorkWords) +
                    " to " + megabytes(kMaxWorkWords) + " (default " +
                    megabytes(default_work_words(program.iprog)) + ").\n"
              : "ORVA_MEM: size of the work array of baldix, fentar, grimso, hulvet and\n"
                "korvel in megabytes; " +
                    name + " does not use it.\n";
  return text;
}

int run_standard_program(const StandardProgram& program, int argc, const char* const* argv) {
  set_command_line(argc, argv);
  switch (std::string refused; read_command_line(start_state().arguments, refused)) {
    case CommandLine::Help:
      write_text_lines(kConsoleOutput, usage_text(program));
      return 0;
    case CommandLine::Refused:
      std::fprintf(stderr, "%s: unknown option '%s'\n\n%s",
                   to_lower(program_name(program.iprog)).c_str(), visible_text(refused).c_str(),
                   usage_text(program).c_str());
      return kUsageExitStatus;
    case CommandLine::Run:
      break;
  }
  set_resign_federate(program.resign_federate);
  // The run's one work array, sized at the entry as the program's items will use it; it lives
  // until the end of the run.
  std::unique_ptr<WorkArray> work;
  if (program.uses_work_array) {
    if (program.allocation_failed != nullptr) {
      const std::int32_t nwords = GETNWIWA(program.iprog);
      work = WorkArray::try_create(nwords);
      if (!work) program.allocation_failed(nwords);
    } else {
      work = allocate_work_array(program.iprog);
    }
    if (!work) return 1;
    // On the error channel: standard output may be the status channel of a supervising program.
    if (const std::string note = work_size_note(program.iprog); !note.empty()) {
      std::fprintf(stderr, "%s\n", note.c_str());
    }
  }

  RunSettings run;
  run.iprog = program.iprog;
  run.link_date = build_date_record(__DATE__, __TIME__);
  std::int32_t ierr = 0;
  start_run(run, "", ierr);
  if (run.ibatch == kVersionAnswered) return 0;
  // A start that failed has reported why; without a print file there is no run to end, unless
  // the program ends such a run its own way.
  if (ierr < 0 && program.start_failed == nullptr) return exit_status(ierr);

  // A start can fail before the print file opens.
  const bool print_open = ierr >= 0 || units().connected(run.iunit);
  std::int32_t istat = ierr < 0 ? program.start_failed(program, run, ierr)
                                : program.main_menu(program, run, work.get());
  const bool skips_end = program.skips_end != nullptr && program.skips_end(run);
  // A file that lost lines already (a full disk) makes the end an error end.
  units().flush_all();
  if (units().write_failed()) istat = std::min(istat, -1);
  if (program.iprog != prog::kHulvet && !skips_end) {
    if (print_open) {
      ENDMOD(program.iprog, run.ibatch, run.iterm, run.iunit, istat);
    } else {
      // The end frame on the screen, once: the print unit holds no file, and a write there would
      // leave a stray file behind. Unit 0 is no unit, so nothing is echoed.
      constexpr std::int32_t kNoUnit = 0;
      ENDMOD(program.iprog, run.ibatch, kNoUnit, run.iterm, istat);
    }
  }
  // Lines for the print file go out before it closes: a unit written after the close would
  // be connected to a stray file of its own.
  if (program.print_file_end != nullptr && units().connected(run.iunit)) {
    program.print_file_end(run, istat);
  }
  // Every file is whole only once it is closed: a file the system would not take to its end
  // (a full disk) is named on the screen and fails the run, whatever the run reported before.
  (void)units().close_files();
  (void)report_write_failures(kConsoleOutput);
  if (units().write_failed()) istat = std::min(istat, -1);
  if (program.after_end != nullptr) program.after_end(run, istat);
  release_run_lock();
  return exit_status(istat);
}

}  // namespace orva
