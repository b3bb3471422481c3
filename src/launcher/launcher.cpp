#include "launcher/launcher.h"

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/process.h"
#include "base/units.h"
#include "launcher/saved_defaults.h"
#include "runadmin/print_heading.h"
#include "runadmin/program_frame.h"

namespace orva {
namespace {

constexpr std::string_view kRule = "*********************************************************";
constexpr std::string_view kEmptyRow = "*                                                       *";
constexpr std::string_view kGreetingHeading =
    "*   WELCOME TO                                          *";
constexpr std::string_view kClosingHeading =
    "*   WELCOME BACK TO                                     *";
constexpr std::string_view kSlogan = "*   DYNAMICS OF FLOATING AND MOORED OBJECTS             *";
constexpr std::array<std::string_view, 10> kLetters = {
    "*    OOOOOOOO    RRRRRRRRR    VVV    VVV      AAAA      *",
    "*   OOOOOOOOOO   RRRRRRRRRR   VVV    VVV     AAAAAA     *",
    "*   OOO    OOO   RRR    RRR   VVV    VVV    AAA  AAA    *",
    "*   OOO    OOO   RRR    RRR   VVV    VVV   AAA    AAA   *",
    "*   OOO    OOO   RRRRRRRRRR    VVV  VVV    AAA    AAA   *",
    "*   OOO    OOO   RRRRRRRRR     VVV  VVV    AAAAAAAAAA   *",
    "*   OOO    OOO   RRR  RRR       VVVVVV     AAAAAAAAAA   *",
    "*   OOO    OOO   RRR   RRR      VVVVVV     AAA    AAA   *",
    "*   OOOOOOOOOO   RRR    RRR      VVVV      AAA    AAA   *",
    "*    OOOOOOOO    RRR    RRR       VV       AAA    AAA   *",
};

constexpr std::array<std::string_view, 20> kMenu = {
    "I-> Selection of program module",
    "I",
    "I      INP  - ORVA KORVEL",
    "I      STA  - ORVA BALDIX",
    "I      DYN  - ORVA FENTAR",
    "I      OUT  - ORVA GRIMSO",
    "I      H4Q  - ORVA HULVET",
    "I      DUD  - ORVA JOSTRA",
    "I",
    "I      TAB  - GRIMSO TABLE GENERATOR (ifile=1)",
    "I",
    "I      PINP - Print postscript korvel/baldix/grimso file (orva.plt)",
    "I      PPLO - Print postscript jostra file (pscr-meta.dat)",
    "I      PTAB - Print grimso table of time series statistics",
    "I",
    "I      DEF  - Redefine identifiers (for default file names)",
    "I      LIS  - List identifiers (for default file names)",
    "I",
    "I      TERM - Terminate",
    "I",
};

enum class Action { Start, PrintPlot, PrintMeta, PrintTable, Define, List, Terminate };

struct Command {
  std::string_view name;  // upper case; the all-lower-case spelling is taken too
  Action action;
  std::string_view program;  // the run script's program word
};

constexpr std::array<Command, 13> kCommands = {{
    {"INP", Action::Start, "korvel"},
    {"STA", Action::Start, "baldix"},
    {"DYN", Action::Start, "fentar"},
    {"OUT", Action::Start, "grimso"},
    {"H4Q", Action::Start, "hulvet"},
    {"DUD", Action::Start, "jostra"},
    {"TAB", Action::Start, "table"},
    {"PINP", Action::PrintPlot, ""},
    {"PPLO", Action::PrintMeta, ""},
    {"PTAB", Action::PrintTable, ""},
    {"DEF", Action::Define, ""},
    {"LIS", Action::List, ""},
    {"TERM", Action::Terminate, ""},
}};

// What the launcher keeps for its run.
struct Session {
  std::string sysid;
  std::string iniid;
  std::string sys_suffix;
  std::string ini_suffix;
  std::string printer;
  std::string bindir;
};

void say(std::string_view line) { units().write_line(kConsoleOutput, line); }

// One answer line; false (and an empty answer) at the end of the input.
bool read_answer(std::string& answer) {
  if (units().read_line(kConsoleInput, answer) == 0) return true;
  answer.clear();
  return false;
}

std::string ask(std::string_view prompt) {
  units().write_text(kConsoleOutput, prompt);
  std::string answer;
  read_answer(answer);
  return answer;
}

void wait_for_line() {
  say("Press a key to continue ....");
  say("");
  say("");
  std::string ignored;
  read_answer(ignored);
}

void show_box(std::string_view heading, bool empty_row_after_slogan) {
  say(kRule);
  say(heading);
  say(kEmptyRow);
  for (const std::string_view row : kLetters) say(row);
  say(kEmptyRow);
  say(kSlogan);
  if (empty_row_after_slogan) say(kEmptyRow);
  say(kRule);
}

std::string suffix_of(const std::string& identifier) {
  return identifier.empty() ? std::string() : "-" + identifier;
}

void form_suffixes(Session& s) {
  s.sys_suffix = suffix_of(s.sysid);
  s.ini_suffix = suffix_of(s.iniid);
}

// Characters that a command interpreter would read as syntax, and control characters; a value
// holding one was never meant as a name.
bool holds_refused_character(std::string_view value) {
  constexpr std::string_view kInterpreterCharacters = " \"&|<>^%()";
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || kInterpreterCharacters.find(c) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// Identifiers become parts of file names in every program, so no path may hide in them.
bool identifier_valid(std::string_view id) {
  return id.find('/') == std::string_view::npos && id.find("..") == std::string_view::npos &&
         !holds_refused_character(id);
}

bool identifiers_valid(const Session& s) {
  bool valid = true;
  for (const std::string* id : {&s.sysid, &s.iniid}) {
    if (!identifier_valid(*id)) {
      say("Identifier not valid: " + *id);
      valid = false;
    }
  }
  return valid;
}

bool printer_valid(const Session& s) {
  if (!holds_refused_character(s.printer)) return true;
  say("Printer name not valid: " + s.printer);
  return false;
}

// Runs a command; one that could not be started at all is said, with the system's reason and,
// when given, a hint of what to set right.
void start_command(const std::vector<std::string>& argv, std::string_view what,
                   std::string_view hint = {}) {
  std::string why;
  if (run_command(argv, &why) != -1) return;
  say("");
  say("*** ERROR *** " + std::string(what) + " could not be started:");
  say("    " + argv.front() + ": " + why);
  if (!hint.empty()) say("    " + std::string(hint));
}

void start_program(Session& s, std::string_view program) {
  // The replacement stays: a later LIS shows it, the suffixes keep their form.
  if (s.sysid.empty()) s.sysid = "dummy";
  if (s.iniid.empty()) s.iniid = "dummy";
  if (!identifiers_valid(s)) return;
  // Its exit status is the program's own business: the menu comes back whatever happened.
  start_command({s.bindir + "/rorva", s.sysid, s.iniid, std::string(program), "interactive"},
                program, "ORVA_BINDIR names the folder that holds the run script rorva");
}

void print_file(const Session& s, const std::string& file) {
  std::vector<std::string> argv = {"lp"};
  if (!s.printer.empty()) {
    argv.emplace_back("-d");
    argv.push_back(s.printer);
  }
  argv.push_back(file);
  start_command(argv, "the print command for " + file);
}

bool matches(std::string_view answer, std::string_view name) {
  if (answer == name) return true;
  if (answer.size() != name.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k) {
    const char c = name.at(k);
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (answer.at(k) != lower) return false;
  }
  return true;
}

const Command* find_command(std::string_view answer) {
  for (const Command& command : kCommands) {
    if (matches(answer, command.name)) return &command;
  }
  return nullptr;
}

// Carries out one command; false for TERM.
bool act(Session& s, const Command& command) {
  switch (command.action) {
    case Action::Start:
      start_program(s, command.program);
      break;
    case Action::PrintPlot:
      if (s.printer.empty()) {
        say("");
        say("Set environment variable PSCRPR to a valid postscript printer name");
        say("");
        wait_for_line();
      } else if (printer_valid(s)) {
        print_file(s, "orva.plt");
        say("on printer " + s.printer);
        say("");
      }
      break;
    case Action::PrintMeta:
      if (printer_valid(s)) print_file(s, "pscr-meta.dat");
      break;
    case Action::PrintTable: {
      const bool valid = identifiers_valid(s);
      if (printer_valid(s) && valid) print_file(s, "prg" + s.sys_suffix + s.ini_suffix + ".tab");
      break;
    }
    case Action::Define:
      say("");
      s.sysid = ask("Enter system identifier >  ");
      s.iniid = ask("Enter initial condition identifier >  ");
      say("");
      say("");
      form_suffixes(s);
      break;
    case Action::List:
      say("");
      say("System identifier            : " + s.sysid);
      say("System condition identifier  : " + s.iniid);
      say("");
      wait_for_line();
      break;
    case Action::Terminate:
      return false;
  }
  return true;
}

constexpr std::string_view kUsage =
    "Usage: orva [-h | --help] [-v | --version] [system-id [initial-condition-id]]\n"
    "\n"
    "orva starts the programs of the suite from one menu, for a pair of identifiers given on\n"
    "the command line or asked for, and prints the plot and table files. It asks on the\n"
    "terminal; the answers may also come from a pipe or a file on standard input, and the\n"
    "end of the input ends it as TERM does.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this text and end\n"
    "  -v, --version  show the version line and end\n"
    "\n"
    "ORVA_BINDIR: the folder that holds the run script rorva (default: bin beside the\n"
    "folder of orva). PSCRPR: the printer of the print commands.\n";

std::string version_line() {
  std::array<std::int32_t, 5> date = build_date_record(__DATE__, __TIME__);
  std::string text;
  CREDAT(date, text);
  std::string version;
  for (const std::int32_t v : kSuiteVersion) {
    version += (version.empty() ? "" : ".") + std::to_string(v);
  }
  return "ORVA orva " + version + " " + text;
}

enum class Options { Run, Help, Version, Refused };

// As in the other programs: the first of help or an unknown option decides, else a version
// query; anything else is an identifier.
Options read_options(const std::vector<std::string>& args, std::string& refused) {
  bool version = false;
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") return Options::Help;
    if (a == "-v" || a == "--version") {
      version = true;
    } else if (a.size() > 1 && a.front() == '-') {
      refused = a;
      return Options::Refused;
    }
  }
  return version ? Options::Version : Options::Run;
}

}  // namespace

int run_launcher(const std::vector<std::string>& args, const std::string& own_directory) {
  switch (std::string refused; read_options(args, refused)) {
    case Options::Help:
      units().write_text(kConsoleOutput, kUsage);
      return 0;
    case Options::Version:
      say(version_line());
      return 0;
    case Options::Refused:
      units().flush_all();
      std::fprintf(stderr, "orva: unknown option '%s'\n\n%s", refused.c_str(),
                   std::string(kUsage).c_str());
      return kUsageExitStatus;
    case Options::Run:
      break;
  }
  say("");
  say("");
  show_box(kGreetingHeading, true);
  say("");
  say("");
  for (const std::string& line : put_back_saved_defaults()) say(line);

  Session s;
  s.bindir = env_get("ORVA_BINDIR").value_or("");
  if (s.bindir.empty()) {
    s.bindir = own_directory + "/../bin/";
    // In the launcher's own environment, so that every command started inherits it.
    setenv("ORVA_BINDIR", s.bindir.c_str(), 1);
  }
  s.printer = env_get("PSCRPR").value_or("");

  const bool sysid_given = !args.empty() && !args.front().empty();
  const bool iniid_given = args.size() >= 2 && !args.at(1).empty();
  if (sysid_given) {
    s.sysid = args.front();
  } else {
    s.sysid = ask("Enter system identifier > ");
  }
  if (iniid_given) {
    s.iniid = args.at(1);
  } else {
    s.iniid = ask("Enter initial condition identifier > ");
    say("");
    say("");
  }
  form_suffixes(s);

  for (;;) {
    say("");
    for (const std::string_view line : kMenu) say(line);
    say("");
    units().write_text(kConsoleOutput, "Select option > ");
    std::string answer;
    // The end of the input ends the launcher as TERM does.
    if (!read_answer(answer)) break;
    const Command* command = find_command(answer);
    if (command != nullptr && !act(s, *command)) break;
  }

  say("");
  show_box(kClosingHeading, false);
  say("");
  return 0;
}

std::string executable_directory(std::string_view argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.parent_path().string();
  const std::filesystem::path folder = std::filesystem::path(argv0).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace orva
