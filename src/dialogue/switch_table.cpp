#include "dialogue/switch_table.h"

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {

using namespace vsw;

namespace {

int run_shell(const std::vector<std::string>& argv) { return run_command(argv); }

void set_start_values(DialogueState& s) {
  const std::int32_t idword[2] = {0, 0};
  s.levels.clear();
  s.eof_count = 0;
  for (auto& w : s.id_words) w.assign(8, ' ');
  s.id_count = 0;
  s.command_from_terminal = true;
  s.shell_runner = run_shell;
  VOKINI(1, 1, 1, 3, idword, 0, ISETMC(mc::kMacroLevels), ISETMC(mc::kFirstMacroUnit),
         ISETMC(mc::kTerminalIn), ISETMC(mc::kTerminalOut));
}

DialogueState& state_instance() {
  return module_instance<DialogueState>(reset_dialogue);
}

}  // namespace

DialogueState::MacroLevel& DialogueState::level(std::int32_t l) {
  const std::int32_t need = l < 1 ? 1 : l;
  if (levels.size() < static_cast<std::size_t>(need)) levels.resize(static_cast<std::size_t>(need));
  return View1(levels)(need);
}

DialogueState& dialogue() {
  DialogueState& s = state_instance();
  if (!s.started) {
    s.started = true;
    set_start_values(s);
  }
  return s;
}

void reset_dialogue() {
  DialogueState& s = dialogue();
  for (std::int32_t l = s.sw(IMLEV); l >= 1; --l) units().close(s.macro_unit(l));
  if (s.sw(IMSGF) == 2) units().close(s.sw(IMSGU));
  set_start_values(s);
}

void VOKINI(std::int32_t IWAIT, std::int32_t IDISP, std::int32_t IFILE, std::int32_t IRESU,
            std::span<const std::int32_t, 2> IDWORD, std::int32_t IBATCH, std::int32_t MXLEV,
            std::int32_t IMUNIT, std::int32_t ITIN, std::int32_t ITOUT) {
  DialogueState& s = state_instance();
  // A program's first dialogue call may be this one, before any start values were set.
  if (!s.shell_runner) s.shell_runner = run_shell;
  s.started = true;
  s.sw(vsw::IWAIT) = IWAIT;
  s.sw(vsw::IDISP) = IDISP;
  s.sw(vsw::IFILE) = IFILE;
  s.sw(vsw::IRESU) = IRESU;
  s.sw(IDWORD1) = IDWORD[0];
  s.sw(IDWORD2) = IDWORD[1];
  s.sw(vsw::IBATCH) = IBATCH;
  s.sw(vsw::IMLEV) = 0;
  s.sw(vsw::MXLEV) = MXLEV;
  s.sw(vsw::IMUNIT) = IMUNIT;
  s.sw(IREAD) = 0;
  s.sw(IRECRD) = 0;
  s.sw(vsw::ITIN) = ITIN;
  s.sw(vsw::ITOUT) = ITOUT;
  s.sw(IRCK) = 1;
  s.sw(NWCK) = 5;
  s.sw(IBLOCK) = 0;
  s.sw(IMSGU) = MXLEV + IMUNIT;
  s.sw(IMSGF) = 0;
  s.sw(IPRUN) = 0;
  s.sw(IHIDE) = 1;
  s.msg_base_unit = s.sw(IMSGU);
}

void SETVOK(std::int32_t K, std::int32_t& NEWVAL) {
  DialogueState& s = dialogue();
  if (K < 1 || K > kCount) return;
  if (K == vsw::IBATCH && s.sw(IBLOCK) == 1) return;
  if (K == IMSGU && s.sw(IMSGF) != 0) return;
  if (K == IBLOCK) {
    NEWVAL = NEWVAL >= 1 ? 1 : 0;
    s.sw(IBLOCK) = NEWVAL;
    if (NEWVAL == 1) s.sw(vsw::IBATCH) = 1;
    return;
  }
  s.sw(K) = NEWVAL;
  if (K == IMSGU) s.msg_base_unit = NEWVAL;
}

std::int32_t VOKAPA(std::int32_t K) {
  if (K < 1 || K > 20) return 0;
  return dialogue().sw(K);
}

void GETSWI(std::int32_t& IWAIT, std::int32_t& IDISP, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t& IBATCH, std::int32_t& IMLEV,
            std::int32_t& IREAD, std::int32_t& IRECRD, std::int32_t& ITIN, std::int32_t& ITOUT) {
  DialogueState& s = dialogue();
  IWAIT = s.sw(vsw::IWAIT);
  IDISP = s.sw(vsw::IDISP);
  IFILE = s.sw(vsw::IFILE);
  IRESU = s.sw(vsw::IRESU);
  IDWORD[0] = s.sw(IDWORD1);
  IDWORD[1] = s.sw(IDWORD2);
  IBATCH = s.sw(vsw::IBATCH);
  IMLEV = s.sw(vsw::IMLEV);
  IREAD = s.sw(vsw::IREAD);
  IRECRD = s.sw(vsw::IRECRD);
  ITIN = s.sw(vsw::ITIN);
  ITOUT = s.sw(vsw::ITOUT);
}

void VOKAPL(std::string_view CTRL, std::int32_t IUNIT, std::string_view CLINE) {
  DialogueState& s = dialogue();
  const bool terminal = IUNIT == s.sw(vsw::ITIN) || IUNIT == s.sw(vsw::ITOUT);
  if (s.sw(IBLOCK) == 1 && terminal) return;
  if (fixed_equal(CTRL, "CLEAR")) return;
  std::size_t n = CLINE.size();
  while (n > 0 && (CLINE[n - 1] == ' ' || CLINE[n - 1] == '\0')) --n;
  const std::string text = n == 0 ? std::string(" ") : std::string(CLINE.substr(0, n));
  if (IUNIT == s.sw(vsw::ITOUT) && fixed_equal(CTRL, "$")) {
    units().write_text(IUNIT, text + " ");
  } else {
    units().write_line(IUNIT, text);
  }
}

void say_input_ended() {
  DialogueState& s = dialogue();
  const std::int32_t out = s.sw(ITOUT);
  const std::int32_t print = s.sw(IPRUN);
  // The line that ended a prompt's cursor line first, so the message stands on its own line.
  VOKAPL(" ", out, "");
  VOKAPL(" ", out, kInputEndedLine);
  if (s.sw(vsw::IBATCH) > 0 && print > 0 && print != out && units().connected(print)) {
    units().write_line(print, kInputEndedLine);
  }
}

namespace {

// A stop signal that came while the program waited for an answer: said as the stop it is, not as
// input that ended, on the terminal and, in a batch run, on the open print unit.
[[noreturn]] void stop_at_question(int signal) {
  DialogueState& s = dialogue();
  const std::int32_t out = s.sw(ITOUT);
  const std::int32_t print = s.sw(IPRUN);
  const std::string line =
      " *** STOPPED BY " + signal_name(signal) + " WHILE WAITING FOR AN ANSWER";
  VOKAPL(" ", out, "");
  VOKAPL(" ", out, line);
  if (s.sw(vsw::IBATCH) > 0 && print > 0 && print != out && units().connected(print)) {
    units().write_line(print, line);
  }
  throw ProgramStop(128 + signal, "stopped by " + signal_name(signal),
                    ProgramStop::Report::AlreadyShown);
}

}  // namespace

void stop_input_ended() {
  if (stop_signal() != 0) stop_at_question(stop_signal());
  say_input_ended();
  throw ProgramStop(1, "the input ended", ProgramStop::Report::AlreadyShown);
}

void VOKARL(std::int32_t IUNIT, std::string_view /*C1*/, std::int32_t /*I1*/, std::string& CLINE,
            std::int32_t& IOST) {
  DialogueState& s = dialogue();
  if (s.sw(IBLOCK) != 1) {
    IOST = 0;
    CLINE.assign(CLINE.size(), ' ');
    std::string line;
    const int status = units().read_line(IUNIT, line);
    // A read that a stop signal ended holds no answer, and waiting again would hold the stop.
    if (status != 0 && stop_signal() != 0) stop_at_question(stop_signal());
    if (status == kIoEnd) {
      ++s.eof_count;
      IOST = 1;
      // A pipe or file that ended has no answer left: asking again would only repeat the
      // question. A batch run takes its end-of-input status to the caller instead.
      if (IUNIT == s.sw(vsw::ITIN) && s.sw(vsw::IBATCH) == 0 && !units().reads_terminal(IUNIT)) {
        stop_input_ended();
      }
    } else {
      s.eof_count = 0;
      if (status > 0) {
        IOST = -status;
      } else {
        CLINE.replace(0, std::min(line.size(), CLINE.size()), line, 0, CLINE.size());
      }
    }
  }
  if (s.eof_count > 20) {
    const std::int32_t out = ISETMC(mc::kTerminalOut);
    write_line(out, "");
    write_line(out, "");
    write_line(out, "     Program terminated by routine VOKARL");
    write_line(out, "");
    throw ProgramStop(1, "program terminated by routine VOKARL",
                      ProgramStop::Report::AlreadyShown);
  }
}

void VTSTOP() { throw ProgramStop(1, "program stopped by the dialogue"); }

SwitchWriteBack::~SwitchWriteBack() {
  DialogueState& s = dialogue();
  ifile_ = s.sw(vsw::IFILE);
  iresu_ = s.sw(vsw::IRESU);
  idword_[0] = s.sw(IDWORD1);
  idword_[1] = s.sw(IDWORD2);
}

}  // namespace orva
