#include "dialogue/answer_lines.h"

#include <algorithm>
#include <array>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/at_commands.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"

namespace orva {

using namespace vsw;

namespace {

std::string blank_text(std::size_t n) { return std::string(n, ' '); }

// The switches MACRO hands back: GETSWI's, without the terminal units.
void return_switches(std::int32_t& IWAIT, std::int32_t& IDISP, std::int32_t& IFILE,
                     std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD, std::int32_t& IBATCH,
                     std::int32_t& IMLEV, std::int32_t& IREAD, std::int32_t& IRECRD) {
  std::int32_t itin = 0;
  std::int32_t itout = 0;
  GETSWI(IWAIT, IDISP, IFILE, IRESU, IDWORD, IBATCH, IMLEV, IREAD, IRECRD, itin, itout);
}

// Splits a text into at most 5 words of 8 characters, as the identifier comparison takes them.
std::int32_t identifier_words(std::string_view text, std::int32_t length,
                              std::array<std::string, 5>& words) {
  for (auto& w : words) w.assign(8, ' ');
  std::int32_t count = 0;
  SPLIT(text, length, words, count, 5);
  return count;
}

// "." against "0..." and "-." against "-0...": the word gets the leading zero of the other.
void add_leading_zero(std::string& a, const std::string& b) {
  const std::string old = a;
  if (old[0] == '.' && b[0] == '0') a = "0" + old.substr(0, 7);
  if (old[0] == '-' && old[1] == '.' && b[0] == '-' && b[1] == '0') a = "-0" + old.substr(1, 6);
}

void compare_identifier(bool limit_to_nwck, std::int32_t nwck, std::int32_t INEW,
                        std::string_view IDTXT, std::int32_t& LID, std::string_view QUEST,
                        std::int32_t& LQ, std::int32_t& MATCH) {
  DialogueState& s = dialogue();
  LID = std::clamp<std::int32_t>(LID, 0, static_cast<std::int32_t>(IDTXT.size()));
  LQ = std::clamp<std::int32_t>(LQ, 0, static_cast<std::int32_t>(QUEST.size()));
  MATCH = 0;
  if (INEW == 1) {
    s.id_count = identifier_words(IDTXT, LID, s.id_words);
    if (limit_to_nwck) s.id_count = std::min(s.id_count, nwck);
  }
  const std::int32_t c = s.id_count;
  if (c <= 0) return;
  std::array<std::string, 5> question{};
  if (c > identifier_words(QUEST, LQ, question)) return;
  MATCH = 1;
  const View1 stored(s.id_words);
  const View1 asked(question);
  for (std::int32_t i = 1; i <= c; ++i) {
    std::string& a = stored(i);
    std::string& b = asked(i);
    if (a[0] == '*' && a[1] == ' ') continue;
    if (a[0] != b[0] || a[1] != b[1]) {
      add_leading_zero(a, b);
      add_leading_zero(b, a);
    }
    BIGCHR(a);
    BIGCHR(b);
    const std::size_t n = std::min<std::size_t>(a.find(' '), 8);
    for (std::size_t j = 0; j < n; ++j) {
      if (a[j] != b[j]) {
        MATCH = 0;
        return;
      }
    }
  }
}

}  // namespace

void MACRO(std::int32_t ITREAD, std::string& QUEST, std::string& CLINE, std::int32_t& LLEN,
           std::string_view C1, std::int32_t I1, std::int32_t& ICODE, std::int32_t& IWAIT,
           std::int32_t& IDISP, std::int32_t& IFILE, std::int32_t& IRESU,
           std::span<std::int32_t, 2> IDWORD, std::int32_t& IBATCH, std::int32_t& IMLEV,
           std::int32_t& IREAD, std::int32_t& IRECRD, std::int32_t& IUNOUT, std::int32_t& ierr) {
  DialogueState& s = dialogue();
  ierr = 0;
  ICODE = 0;
  const bool from_macro = s.sw(vsw::IREAD) == 1 && ITREAD != 1;
  const std::int32_t in_unit = from_macro ? s.macro_unit(s.sw(vsw::IMLEV)) : s.sw(ITIN);
  const std::int32_t out_unit =
      s.sw(vsw::IRECRD) == 1 ? s.macro_unit(s.sw(vsw::IMLEV)) : s.sw(ITOUT);
  LLEN = std::clamp<std::int32_t>(LLEN, 0, static_cast<std::int32_t>(CLINE.size()));
  std::int32_t nq = std::min<std::int32_t>(75, static_cast<std::int32_t>(QUEST.size()));
  std::int32_t q = 0;
  KRYMP(QUEST, nq, q);

  for (;;) {
    std::int32_t iost = 0;
    VOKARL(in_unit, C1, I1, CLINE, iost);
    if (iost == 0 && from_macro) {
      // Continuation: an "&" with no identifier before it joins the next record from its place.
      std::int32_t amp = 0, amp2 = 0, p1 = 0, p2 = 0;
      FCHAR(CLINE, LLEN, '&', amp, amp2);
      FCHAR(CLINE, LLEN, '\'', p1, p2);
      if (amp > 0 && (p1 == 0 || amp > p1)) {
        std::string rest = blank_text(CLINE.size() - static_cast<std::size_t>(amp) + 1);
        VOKARL(in_unit, C1, I1, rest, iost);
        if (iost == 0) CLINE.replace(static_cast<std::size_t>(amp - 1), rest.size(), rest);
      }
    }
    if (iost == 0) break;
    // The read failed: end of file or error.
    if (s.sw(vsw::IMLEV) >= 1 && s.sw(vsw::IREAD) != 0) {
      CLINE = pad("CLOSE", CLINE.size());
      s.command_from_terminal = false;
      MACOM(IFILE, IRESU, IDWORD, ICODE, CLINE, ierr);
      s.command_from_terminal = true;
      return_switches(IWAIT, IDISP, IFILE, IRESU, IDWORD, IBATCH, IMLEV, IREAD, IRECRD);
      IUNOUT = out_unit;
      return;
    }
    if (s.sw(vsw::IMLEV) == 0 && s.sw(vsw::IBATCH) > 0) {
      ierr = -1;
      const bool ended = iost == 1;  // the batch run's answers ran out
      if (s.sw(vsw::IBATCH) >= 2) {
        if (ended) stop_input_ended();
        VTSTOP();
      }
      if (ended) say_input_ended();
      return_switches(IWAIT, IDISP, IFILE, IRESU, IDWORD, IBATCH, IMLEV, IREAD, IRECRD);
      IUNOUT = out_unit;
      return;
    }
    CLINE.assign(CLINE.size(), ' ');
    VOKAPL("$", s.sw(ITOUT), " " + QUEST.substr(0, static_cast<std::size_t>(q)) + " :");
  }

  bool command = false;
  if (std::string_view(CLINE).substr(0, static_cast<std::size_t>(LLEN)).find('@') !=
      std::string_view::npos) {
    std::int32_t n = std::min<std::int32_t>(LLEN, 75);
    std::int32_t len = 0;
    KRYMP(CLINE, n, len);
    if (!CLINE.empty() && CLINE[0] == '@') {
      CLINE[0] = ' ';
      command = true;
    }
  }
  std::array<std::string, 4> words;
  for (auto& w : words) w.assign(50, ' ');
  std::int32_t nchar = LLEN;
  std::int32_t nword = 0;
  SPLIT(CLINE, nchar, words, nword, 4);
  const std::size_t l = static_cast<std::size_t>(std::min<std::int32_t>(LLEN, 77));
  if (command) {
    s.command_from_terminal = !from_macro;
    MACOM(IFILE, IRESU, IDWORD, ICODE, CLINE, ierr);
    s.command_from_terminal = true;
  } else if (nword >= 1 && words[0][0] == '\'') {
    ICODE = 1;
    if (s.sw(vsw::IRECRD) == 1) {
      VOKAPL(" ", out_unit, " " + CLINE.substr(0, l));
    } else if (s.sw(vsw::IREAD) == 1 && words[0][1] != '\'' && words[1][0] != '\'') {
      std::int32_t p1 = 0, p2 = 0;
      FCHAR(CLINE, LLEN, '\'', p1, p2);
      const std::int32_t k = std::min<std::int32_t>((p2 > 0 ? p2 : static_cast<std::int32_t>(l)) - 1,
                                                    static_cast<std::int32_t>(l));
      VOKAPL(" ", out_unit, " " + CLINE.substr(0, static_cast<std::size_t>(std::max(k, 0))));
    }
  } else if (nword == 0) {
    ICODE = 10;
  }
  return_switches(IWAIT, IDISP, IFILE, IRESU, IDWORD, IBATCH, IMLEV, IREAD, IRECRD);
  IUNOUT = out_unit;
}

void CCOMP(std::int32_t INEW, std::string_view IDTXT, std::int32_t& LID, std::string_view QUEST,
           std::int32_t& LQ, std::int32_t& MATCH) {
  MATCH = 1;
  const std::int32_t n = dialogue().sw(NWCK);
  if (n <= 0) return;
  compare_identifier(true, n, INEW, IDTXT, LID, QUEST, LQ, MATCH);
}

void CCOMP2(std::int32_t INEW, std::string_view IDTXT, std::int32_t& LID, std::string_view QUEST,
            std::int32_t& LQ, std::int32_t& MATCH) {
  compare_identifier(false, 5, INEW, IDTXT, LID, QUEST, LQ, MATCH);
}

void IDERR(std::int32_t IWHY, std::string& CLINE, std::int32_t& LLEN, std::string_view QUEST,
           std::int32_t& ICODE, std::int32_t& IWAIT, std::int32_t& IDISP, std::int32_t& IFILE,
           std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD, std::int32_t& IBATCH,
           std::int32_t& IMLEV, std::int32_t& IREAD, std::int32_t& IRECRD, std::int32_t& ITIN,
           std::int32_t& ITOUT, std::int32_t& ierr) {
  DialogueState& s = dialogue();
  auto give_back = [&] {
    return_switches(IWAIT, IDISP, IFILE, IRESU, IDWORD, IBATCH, IMLEV, IREAD, IRECRD);
    ITIN = s.sw(vsw::ITIN);
    ITOUT = s.sw(vsw::ITOUT);
  };
  ierr = 0;
  const std::int32_t out = s.sw(vsw::ITOUT);
  const std::int32_t print = s.sw(IPRUN);
  // A print file that is not open yet (a start question answered wrongly) gets no copy: the
  // write would leave a stray file in its place.
  const bool copies =
      s.sw(vsw::IBATCH) > 0 && print > 0 && print != out && units().connected(print);
  auto say = [&](std::string_view text) { VOKAPL(" ", out, text); };
  auto copy = [&](std::string_view text) {
    if (copies) units().write_line(print, " " + std::string(text));
  };
  LLEN = std::clamp<std::int32_t>(LLEN, 0, static_cast<std::int32_t>(CLINE.size()));
  std::int32_t len = 0;
  KRYMP(CLINE, LLEN, len);
  const std::string read_line(
      rtrim(std::string_view(CLINE).substr(0, static_cast<std::size_t>(LLEN))));

  for (;;) {
    const bool open = s.sw(vsw::IMLEV) >= 1;
    const std::string file =
        open ? std::string(rtrim(s.level(s.sw(vsw::IMLEV)).name)) : std::string();
    say(" ");
    if (open) {
      say(" *** MACRO file error              ***");
      copy(" *** MACRO file error ***");
    }
    if (IWHY == 1) {
      say(" *** Identifiers are not identical ***");
      copy(" *** Identifiers are not identical");
      say(" ");
      if (open) say(" Input is read from file : " + file);
      say(" ");
      const std::string expected = " Expected identifier   : " + std::string(rtrim(QUEST));
      say(expected);
      copy(expected);
    } else {
      say(" *** Wrong input                   ***");
      copy(" *** Wrong input ***");
      say(" ");
      if (open) {
        say(" Input is read from file : " + file);
        copy(" Input is read from file : " + file);
      }
      say(" ");
    }
    if (open) {
      say(" Read from macro file  : " + read_line);
      copy(" Read from macro file  : " + read_line);
    }
    if (s.sw(vsw::IBATCH) >= 1) {
      ierr = -1;
      if (s.sw(vsw::IBATCH) >= 2) VTSTOP();
      CLOMA();
      give_back();
      return;
    }
    if (!open) {
      // No macro file to go on with: the question is asked again, with what was wrong.
      const std::string answer = "\"" + std::string(trim(read_line)) + "\"";
      say(IWHY == 2   ? " The answer " + answer + " is not a number: give the value again."
          : IWHY == 3 ? " The answer " + answer + " is outside the valid range: give it again."
                      : " The answer " + answer + " is not taken: give it again.");
      ICODE = 4;
      break;
    }
    say(" ");
    say("I->   Alternatives");
    say("I");
    say("I       R = Read this parameter from keyboard");
    say("I       I = Ignore this line from macro file");
    say("I       S = Stop reading from macro file");
    if (IWHY == 1) say("I       A = Accept this input");
    say("I");
    VOKAPL("$", out, "I->  Select option : ");
    std::string answer = blank_text(80);
    std::int32_t iost = 0;
    VOKARL(s.sw(vsw::ITIN), " ", 0, answer, iost);
    const char c = answer[0] >= 'a' && answer[0] <= 'z' ? static_cast<char>(answer[0] - 32)
                                                          : answer[0];
    if (c == 'A') {
      ICODE = 1;
      if (IWHY == 1) break;
    } else if (c == 'I') {
      ICODE = 2;
      break;
    } else if (c == 'S') {
      ICODE = 3;
      CLOMA();
      break;
    } else if (c == 'R') {
      ICODE = 4;
      // With no macro level open there is no macro line to read again.
      if (s.sw(vsw::IMLEV) >= 1) units().backspace(s.macro_unit(s.sw(vsw::IMLEV)));
      break;
    }
  }
  give_back();
}

void CLOMA() {
  DialogueState& s = dialogue();
  while (s.sw(IMLEV) >= 1) {
    const std::int32_t l = s.sw(IMLEV);
    const DialogueState::MacroLevel& level = s.level(l);
    units().close(s.macro_unit(l));
    if (s.sw(IBATCH) < 2) {
      VOKAPL(" ", s.sw(ITOUT), " ** File " + pad(level.name, 16) + " is closed **");
      if (s.sw(IRECRD) == 0 && level.total > 1) {
        VOKAPL(" ", s.sw(ITOUT),
               Line().a("    Computations performed").i(level.total - level.remaining, 6)
                   .a(" times").str());
      }
    }
    --s.sw(IMLEV);
  }
  s.sw(IREAD) = 0;
  s.sw(IRECRD) = 0;
}

}  // namespace orva
