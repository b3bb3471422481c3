/*
 * Prepares a run: INIMOD combines the machine settings, the defaults file and the user's answers
 * into the run's settings, then opens the print file and writes its heading. The command line must
 * be stored by set_command_line beforehand, because PRIVER searches the stored arguments and a
 * version query ends INIMOD before the defaults file is read. StartState carries the version text
 * and link date from the early steps to the banner and the heading. The test-print table that
 * INIMOD fills is what IPRINT and RIFPRI search for the print amount of a routine.
 */
#include "runadmin/program_start.h"

#include <algorithm>
#include <array>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"
#include "dialogue/value_questions.h"
#include "runadmin/block_letters.h"
#include "runadmin/defaults_file.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_heading.h"
#include "runadmin/print_pages.h"
#include "runadmin/run_lock.h"

namespace orva {
namespace {

constexpr std::string_view kProduct = "ORVA";
// The position is the program number, counted from 1, so the order must not change.
constexpr std::array<std::string_view, 5> kProgramNames = {"KORVEL", "BALDIX", "FENTAR", "GRIMSO",
                                                           "HULVET"};
constexpr std::size_t kArgumentLength = 128;
constexpr std::size_t kNameLength = 6;
// INIMOD starts the screen amount at 3 or 0, so the test-print questions appear only after the
// amount has been raised to this value.
constexpr std::int32_t kTestPrintScreenAmount = 5;

// Labels of INIMOD's reports.
constexpr std::int32_t kLabelQuestion = 1800;
constexpr std::int32_t kLabelPages = 1800;
// Also reported for a refused identifier and a refused run lock, where a line on the screen before
// it gives the reason.
constexpr std::int32_t kLabelPrintFile = 2000;
constexpr std::int32_t kLabelCount = 6010;
constexpr std::int32_t kLabelEntry = 7010;
constexpr std::int32_t kLabelNegativeCount = 810;

// Only an empty text gets the standard width. A text that already has a length keeps it, and that
// length then serves as the width of its field.
void fit(std::string& text, std::size_t standard) {
  if (text.empty()) text.assign(standard, ' ');
}

// Until the print file is open, reports go to the screen: a line written to the print unit
// before that would leave a stray file in place of the print file.
std::int32_t report_unit(std::int32_t iunit, std::int32_t iterm) {
  return units().connected(iunit) ? iunit : iterm;
}

// Each framed row is 48 characters wide, which is why the fields are padded: the version row is 14
// + 32 + 2 and the link row 23 + 17 + 8. A changed label needs a changed pad width, or the
// right-hand star moves out of line.
void screen_banner(std::int32_t IPROG, std::string_view sysid, std::string_view iniid,
                   std::int32_t minor, std::int32_t iterm) {
  const StartState& s = start_state();
  const std::string frame(48, '*');
  const std::string empty = "*" + std::string(46, ' ') + "*";
  const std::string_view name = program_name(IPROG);
  const auto out = [iterm](std::string_view line) {
    write_line(iterm, "     " + std::string(line));
  };
  write_line(iterm, "");
  write_line(iterm, "");
  out(frame);
  out(empty);
  for (int row = 0; row < kBlockRows; ++row) {
    out("*   " + pad(block_letter_row(name, row, 2), 40) + "   *");
  }
  out(empty);
  out("*     Version " + pad(s.version, 32) + " *");
  out(empty);
  if (development_version(minor)) {
    out(empty);
    out("*     WARNING: this is a development version   *");
  }
  out(empty);
  out("*     Module linked at " + pad(s.link_date, 17) + "       *");
  out(frame);
  write_line(iterm, "");
  write_line(iterm, "");
  write_line(iterm, "");
  out("System identifier  . . . . . . . . : " + std::string(sysid));
  out("Initial condition identifier . . . : " + std::string(iniid));
}

// A run started without a defaults file says so, and names the file it will look for first,
// so that a newcomer sees why it asks for "sys.dat".
void no_defaults_note(std::int32_t IPROG, std::string_view sysid, std::string_view iniid,
                      std::int32_t iterm) {
  const std::int32_t first_file = IPROG == prog::kFentar ? ftype::kInitialCondition
                                  : IPROG == prog::kGrimso || IPROG == prog::kHulvet
                                      ? ftype::kPregenerated
                                      : ftype::kSystemDescription;
  write_line(iterm, "");
  write_line(iterm,
             "     No ORVA_DEF.DAT in the current folder: interactive run, blank identifiers");
  write_line(iterm, "     File looked for first . . . . . . : " +
                        default_file_name(IPROG, first_file, sysid, iniid));
}

}  // namespace

std::string_view program_name(std::int32_t IPROG) {
  // A number outside the table gives an empty name, so callers need no range check of their own.
  return View1(kProgramNames).get_or(IPROG, "");
}

StartState& start_state() {
  return module_instance<StartState>(reset_program_start);
}

// This also drops the stored command line, so a reset has to come before set_command_line.
void reset_program_start() { start_state() = StartState{}; }

// Clearing first keeps the options of an earlier run in the same process from being seen again.
// Index 0, the program name, is left out, and a null entry becomes an empty text because a string
// cannot be built from a null pointer.
void set_command_line(int argc, const char* const* argv) {
  std::vector<std::string>& args = start_state().arguments;
  args.clear();
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
}

// IFLAG comes back as -1 when the version line was written and 0 otherwise. The search stops at
// the first match, so giving both spellings still prints one line.
void PRIVER(std::int32_t& IFLAG, std::string_view PRODUCT, std::string_view VERTXT,
            std::string_view LNKDAT) {
  IFLAG = 0;
  for (const std::string& argument : start_state().arguments) {
    const std::string arg = pad(argument, kArgumentLength);
    if (fixed_equal(arg, "-v") || fixed_equal(arg, "--version")) {
      write_line(kConsoleOutput, std::string(rtrim(PRODUCT)) + " " + std::string(rtrim(VERTXT)) +
                                     " " + std::string(rtrim(LNKDAT)));
      IFLAG = -1;
      return;
    }
  }
}

// Builds the version text in the width that VERTXT already has. The numbers {0, 1, 0} without a
// tag give "0.1.0", and a tag "rc1" would give "0.1.0.rc1", each filled up with blanks.
void MODVERS(std::span<const std::int32_t, 3> IVERS, std::string_view BUILDTAG, std::string& VERTXT,
             std::int32_t& ierr) {
  fit(VERTXT, 42);
  const bool in_range =
      std::all_of(IVERS.begin(), IVERS.end(), [](std::int32_t v) { return v >= 0 && v <= 99; });
  // The longest plain version, "99.99.99", takes 8 characters, which explains both the least width
  // and the upper limit of 99. Anything else gives dashes and status -1; INIMOD does not act on
  // that status, so the start goes on with the dashes.
  if (VERTXT.size() < 8 || !in_range) {
    VERTXT = pad("--------", VERTXT.size());
    ierr = -1;
    return;
  }
  std::string text;
  for (std::size_t i = 0; i < IVERS.size(); ++i) {
    if (i > 0) text += ".";
    // The two-place format puts a blank before a single digit; trimming it keeps the blank out of
    // the version text.
    text += trim(fmt_i(IVERS[i], 2));
  }
  if (!trim(BUILDTAG).empty()) text += "." + std::string(trim(BUILDTAG));
  VERTXT = pad(text, VERTXT.size());
  ierr = 0;
}

// Returns the print amount of ROUTINE, or 0 when the table does not name it. The first matching
// entry decides. ierr is set only for a negative count and is otherwise left as the caller had it.
std::int32_t IPRINT(std::int32_t NRPRI, std::span<const std::string> PRINAM,
                    std::span<const std::int32_t> IPRAMT, std::string_view ROUTINE,
                    std::int32_t IUNIT, std::int32_t& ierr) {
  if (NRPRI == 0) return 0;
  if (NRPRI < 0) {
    ierr = -1;
    ERRMES("IPRINT", kLabelNegativeCount, IUNIT, ierr);
    write_line(IUNIT,
               Line().x(3).a("NRPRI = ").i(NRPRI, 10).a(" Limitation of NRPRI : >= 0. !").str());
    return 0;
  }
  const std::string name = pad(ROUTINE, kNameLength);
  // Negative counts have returned above, so the conversion to an unsigned size is sound. The
  // smallest of the three sizes keeps the loop inside both tables.
  const std::size_t n = std::min({static_cast<std::size_t>(NRPRI), PRINAM.size(), IPRAMT.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (pad(PRINAM[i], kNameLength) == name) return IPRAMT[i];
  }
  return 0;
}

// Sets the first N levels to the print amount of CALLEE, or to 0 when the table does not name it.
// IFLAG1 and IFLAG2 always come back as 0 and 1.
void RIFPRI(std::int32_t ICALL, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::string_view CALLEE, std::int32_t N,
            std::span<std::int32_t> LEVELS, std::int32_t& IFLAG1, std::int32_t& IFLAG2,
            [[maybe_unused]] std::int32_t IUNIT, [[maybe_unused]] std::int32_t& ierr) {
  // A negative N must become 0 before the conversion, since -1 as an unsigned size would be huge
  // and the whole of LEVELS would be filled.
  const std::size_t nlev = std::min(static_cast<std::size_t>(std::max(N, 0)), LEVELS.size());
  // The levels are cleared before ICALL is tested, so a call with ICALL 0 also returns defined
  // values.
  std::fill_n(LEVELS.begin(), nlev, 0);
  IFLAG1 = 0;
  IFLAG2 = 1;
  if (ICALL == 0) return;
  const std::string name = pad(CALLEE, kNameLength);
  const std::size_t n =
      std::min({static_cast<std::size_t>(std::max(NRPRI, 0)), PRINAM.size(), IPRAMT.size()});
  // The loop runs on after a match, so with a duplicate name the last entry decides, unlike in
  // IPRINT.
  for (std::size_t i = 0; i < n; ++i) {
    if (pad(PRINAM[i], kNameLength) == name) std::fill_n(LEVELS.begin(), nlev, IPRAMT[i]);
  }
}

// The steps depend on their order: the units come first because reports need them, the dialogue
// must be ready before a question is asked, and the identifiers must be known before the print
// file is named. Each failing step sets ierr to -1 and returns at once, leaving the outputs of
// later steps at their starting values.
void INIMOD(std::int32_t IPROG, std::span<std::int32_t> IRUNDT, std::span<std::int32_t> LNKDT,
            std::span<const std::int32_t, 3> IVERS, std::string_view BUILDTAG, std::int32_t MAXPRI,
            std::string& SYSID, std::string& INIID, std::string& PRFILE, std::int32_t& NAMOPT,
            std::string& RUNDAT, std::string& BATFIL, std::string& RUNFIL, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t& IBATCH, std::int32_t& ITERM, std::int32_t& ITIN,
            std::int32_t& NRPRI, std::span<std::string> PRINAM, std::span<std::int32_t> IPRAMT,
            std::int32_t& IUNIT, std::int32_t& ierr) {
  StartState& s = start_state();
  // Callers may pass empty strings; from here on each one has the width its field needs.
  fit(SYSID, 8);
  fit(INIID, 8);
  fit(PRFILE, 60);
  fit(RUNDAT, 17);
  fit(BATFIL, 72);
  fit(RUNFIL, 72);
  NRPRI = 0;
  NAMOPT = 1;

  // 1. Units.
  IUNIT = ISETMC(mc::kPrintUnit);
  ITIN = ISETMC(mc::kTerminalIn);
  ITERM = ISETMC(mc::kTerminalOut);
  s.first_macro_unit = ISETMC(mc::kFirstMacroUnit);
  s.macro_levels = ISETMC(mc::kMacroLevels);

  // 2.-5. Print amounts, link date and version; the version query ends the start at once.
  IFILE = IPROG == prog::kBaldix || IPROG == prog::kFentar ? 3 : 1;
  // The starting amount for the print file. Values below 2 matter later: FILADM is then given 0,
  // and no test-print names are asked for.
  IRESU = 0;
  IBATCH = 0;
  ierr = 0;
  // The link date and the version text must both exist before PRIVER, which prints them.
  CREDAT(LNKDT, s.link_date);
  std::int32_t status = 0;
  MODVERS(IVERS, BUILDTAG, s.version, status);
  std::int32_t answered = 0;
  // The product word and the program's name, so the line says which program answered.
  PRIVER(answered, std::string(kProduct) + " " + to_lower(program_name(IPROG)), s.version,
         s.link_date);
  if (answered != 0) {
    // ierr stays 0 here, so the caller must test IBATCH for this value to learn that there is no
    // run to carry on with.
    IBATCH = kVersionAnswered;
    return;
  }

  // 6.-8. Defaults file; its problems never fail the start, but an identifier holding a
  // character that cannot be printed can name no file and would reach the screen as it is:
  // refused before anything is shown or asked.
  DEFLT(SYSID, INIID, BATFIL, RUNFIL, IBATCH, report_unit(IUNIT, ITERM), status);
  for (const std::string* id : {&SYSID, &INIID}) {
    if (!printable_ascii(rtrim(*id))) {
      write_line(ITERM, "");
      write_line(ITERM, identifier_refusal(*id));
      ierr = -1;
      ERRMES("INIMOD", kLabelPrintFile, ITERM, ierr);
      return;
    }
  }
  RunFlags& flags = run_flags();
  // Clearing the flag lets the questions about file names and test print be asked even when the
  // defaults file asks for a batch run. IBATCH itself is not changed here.
  if (IPROG == prog::kFentar && flags.RUNPAR_FILE_GIVEN) flags.DEFAULTS_BATCH = false;
  // A batch run starts with screen amount 0, an interactive one with 3; both lie below the amount
  // that opens the test-print questions.
  IRESU = IBATCH == 0 ? 3 : 0;

  // 9. Dialogue.
  const std::array<std::int32_t, 2> no_ids = {0, 0};
  VOKINI(1, 1, IFILE, IRESU, no_ids, IBATCH, s.macro_levels, s.first_macro_unit, ITIN, ITERM);
  SETVOK(vsw::IPRUN, IUNIT);
  if (IPROG == prog::kFentar && flags.RUNPAR_FILE_GIVEN) SETVOK(vsw::IBLOCK, 1);

  // 10. Screen banner.
  if (IBATCH == 0) screen_banner(IPROG, SYSID, INIID, IVERS[1], ITERM);
  if (!flags.DEFAULTS_FILE_FOUND) no_defaults_note(IPROG, SYSID, INIID, ITERM);

  // 11. Default file names.
  std::int32_t yes = 1;
  // A batch run skips the question and keeps yes at 1, so it works with the default file names.
  if (!flags.DEFAULTS_BATCH) {
    std::array<std::int32_t, 2> idword = {0, 0};
    std::int32_t idef = 1;
    status = 0;
    YESNO(IFILE, IRESU, idword, "Use default file names ?", idef, yes, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("INIMOD", kLabelQuestion, report_unit(IUNIT, ITERM), ierr);
      return;
    }
  }
  // Reads the batch switch back from the dialogue, so that the following steps use its present
  // value and not the one that DEFLT returned.
  IBATCH = VOKAPA(vsw::IBATCH);
  // NAMOPT 2 stands for the default file names and 1 for names that are not the defaults.
  NAMOPT = yes == 1 ? 2 : 1;

  // 12. Page heading.
  status = 0;
  INIPAG(IPROG, IRUNDT, RUNDAT, IUNIT, status);
  // Any status other than 0 ends the start here, a positive one included, whereas the dialogue and
  // the print file fail only below 0.
  if (status != 0) {
    ierr = -1;
    ERRMES("INIMOD", kLabelPages, report_unit(IUNIT, ITERM), ierr);
    return;
  }

  // Two dynamic runs of one system and condition in one folder would write the same files at
  // once: the second is refused before it opens any of them (its print file included).
  if (IPROG == prog::kFentar && !unsafe_in_file_name(rtrim(SYSID)) &&
      !unsafe_in_file_name(rtrim(INIID))) {
    std::string holder;
    // The lock must be held before FILADM runs. When it is refused, holder has the line for the
    // screen, and the report goes to ITERM because the print file is not open yet.
    if (!take_run_lock(SYSID, INIID, holder)) {
      write_line(ITERM, "");
      write_line(ITERM, holder);
      ierr = -1;
      ERRMES("INIMOD", kLabelPrintFile, ITERM, ierr);
      return;
    }
  }

  // 13. Print file.
  std::int32_t file_amount = IFILE < 2 ? 0 : IFILE;
  status = 0;
  // hulvet's print file replaces the earlier one only at the run's end (its exports likewise).
  FILADM(IPROG, IPROG == prog::kHulvet ? fadm::kOpenReplacement : fadm::kOpen, NAMOPT,
         ftype::kPrint, SYSID, INIID, PRFILE, file_amount, IRESU, IBATCH, ITERM, IUNIT, status);
  // An amount below 2 was passed to FILADM as 0, so it is not copied back: IFILE 1 stays 1, while
  // a 3 takes over whatever FILADM returned.
  if (IFILE >= 2) IFILE = file_amount;
  if (status < 0) {
    ierr = -1;
    ERRMES("INIMOD", kLabelPrintFile, report_unit(IUNIT, ITERM), ierr);
    return;
  }

  // 14. Print-file heading; its status goes back as it is.
  std::int32_t heading_status = 0;
  HEADFI(IPROG, IFILE, s.link_date, IVERS, s.version, IUNIT, heading_status);
  // Set before the test-print step, so that each early return below hands back the heading's
  // status unless a question fails.
  ierr = heading_status;

  // 15. Test print, only when asked for by a raised screen amount.
  if (IPROG == prog::kHulvet || IRESU < kTestPrintScreenAmount) return;
  // The table can hold no more than its shortest part: with MAXPRI 10 and two arrays of 10 the
  // capacity is 10, and a negative MAXPRI gives 0.
  const std::int32_t capacity = static_cast<std::int32_t>(
      std::min({static_cast<std::size_t>(std::max(MAXPRI, 0)), PRINAM.size(), IPRAMT.size()}));
  if (IBATCH == 0) {
    write_line(ITERM, "");
    write_line(ITERM, Line()
                          .x(1)
                          .a("The module allows test print from maximum ")
                          .i(capacity, 3)
                          .a(" routines")
                          .str());
  }
  // A batch run from the defaults file is asked nothing more, so its table stays empty and NRPRI
  // stays 0.
  if (flags.DEFAULTS_BATCH) return;

  std::array<std::int32_t, 2> idword = {0, 0};
  {
    const std::array<std::string, 1> prompts = {"Specify number of routines"};
    // Lowest and highest count accepted; 0 is allowed and means no test print.
    const std::array<float, 2> limits = {0.0F, static_cast<float>(capacity)};
    std::array<float, 1> rval = {0.0F};
    std::array<std::int32_t, 1> ival = {0};
    std::array<std::string, 1> cval = {std::string(kNameLength, ' ')};
    status = 0;
    INPUT(IFILE, IRESU, idword, "Specify number of routines", 1, "I", prompts, limits, rval, ival,
          cval, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("INIMOD", kLabelCount, IUNIT, ierr);
      return;
    }
    // The question's range keeps the count within the table, unless its check was switched
    // off: the table never takes more entries than it holds.
    std::int32_t count = std::clamp(ival[0], 0, capacity);
    // Without names asked (count 0, or nothing printed to the print file) the table stays empty.
    if (count < 1 || IFILE < 2) return;

    PRILFD(2, IUNIT);
    PRITEX("Test print is wanted from the following routines:", IUNIT);
    PRITEX("-------------------------------------------------", IUNIT);
    PRITEX("NAME      PRINT AMOUNT", IUNIT);
    PRITEX("----      ------------", IUNIT);
    const std::array<std::string, 2> entry_prompts = {"Routine name", "Print amount"};
    // One pair of limits for each answer, in the order of "CI": the name is text and has 0 and 0,
    // the print amount must lie from 1 to 5.
    const std::array<float, 4> entry_limits = {0.0F, 0.0F, 1.0F, 5.0F};
    const View1 names(PRINAM);
    const View1 amounts(IPRAMT);
    for (std::int32_t i = 1; i <= count; ++i) {
      // Fresh answers in each turn keep the previous routine from showing through; the amount
      // begins at 1, the lowest one allowed.
      std::array<float, 2> rvals = {0.0F, 0.0F};
      std::array<std::int32_t, 2> ivals = {0, 1};
      std::array<std::string, 2> cvals = {std::string(kNameLength, ' '),
                                          std::string(kNameLength, ' ')};
      status = 0;
      INPUT(IFILE, IRESU, idword, "Specify routines and print amount", 2, "CI", entry_prompts,
            entry_limits, rvals, ivals, cvals, status);
      if (status < 0) {
        ierr = -1;
        ERRMES("INIMOD", kLabelEntry, IUNIT, ierr);
        return;
      }
      // IPRINT and RIFPRI pad the name they look for to the same width, so the stored name has to
      // be padded too or it would not match.
      std::string name = pad(cvals[0], kNameLength);
      BIGCHR(name);
      names(i) = name;
      amounts(i) = ivals[1];
      // The count rises only once the name and the amount are both stored. If the third question
      // fails, NRPRI is 2 and the first two entries are complete.
      NRPRI = i;
      write_line(IUNIT, Line().x(5).a(name).x(8).i(ivals[1], 2).str());
    }
  }
  ierr = heading_status;
}

}  // namespace orva
