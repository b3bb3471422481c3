#include "dialogue/text_questions.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/views.h"
#include "dialogue/question_support.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"

namespace orva {

namespace {

using question::Switches;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The length of the last answer line taken, before it was cut to its field.
struct TextAnswerState {
  std::int32_t length = 0;
};
void reset_text_answer_state();
TextAnswerState& text_answer_state() {
  return module_instance<TextAnswerState>(reset_text_answer_state);
}
void reset_text_answer_state() { text_answer_state() = TextAnswerState{}; }

// Line k (1-based) of the text being edited, as its first LL characters.
struct TextLines {
  std::function<std::string(std::int32_t)> get;
  std::function<void(std::int32_t, const std::string&)> set;
};

void edit_text(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
               std::string& QUESTION, std::int32_t NLINES, std::size_t ll,
               const TextLines& text, std::int32_t& ierr) {
  Switches sw;
  question::fetch(sw, IFILE, IRESU, IDWORD);
  SwitchWriteBack write_back(IFILE, IRESU, IDWORD);
  ierr = 0;
  text_answer_state().length = 0;
  auto say = [&](std::string_view line) { VOKAPL(" ", sw.itout, line); };
  std::int32_t n64 = std::min<std::int32_t>(64, static_cast<std::int32_t>(QUESTION.size()));
  std::int32_t ql = 0;
  KRYMP(QUESTION, n64, ql);
  std::string qline = pad(std::string_view(QUESTION).substr(0, std::min<std::size_t>(64, QUESTION.size())), 64);
  const std::string ruler(ll, '-');
  const std::int32_t llen = static_cast<std::int32_t>(ll);
  if (sw.iread == 0 || sw.idisp == 1) {
    say(" ");
    say(" " + qline);
    say(blanks(9) + ruler);
  }
  // One character more than a line: a replayed record carries the blank of its first column.
  std::string aline = blanks(71);
  bool star = false;
  bool star_from_macro = false;
  for (std::int32_t k = 1; k <= NLINES; ++k) {
    const std::string field = NLINES == 1 ? std::string("  ") : fmt_i(k, 2);
    for (;;) {
      const bool from_macro = sw.iread == 1 && !star;
      const char prompt_char = from_macro ? '>' : ':';
      if (!from_macro) {
        say(" Old" + field + "  (" + text.get(k) + ")");
        VOKAPL("$", sw.itout, " New" + field + " " + prompt_char);
      }
      // Under the batch lock nothing is read and the blank answer keeps the line.
      aline.assign(aline.size(), ' ');
      const question::Answer answer = question::read_answer(sw, star, qline, aline, llen, " ", 0,
                                                            IFILE, IRESU, IDWORD);
      if (sw.irecrd == 1 && star_from_macro) {
        star = false;
        star_from_macro = false;
      }
      std::string copy = aline.substr(0, ll);
      std::int32_t nc = llen;
      std::int32_t cl = 0;
      KRYMP(copy, nc, cl);
      const std::int32_t code = answer.icode == 10 ? 0 : answer.icode;
      const bool slash = copy[0] == '/' && (copy.size() == 1 || copy[1] == ' ');
      // A recorded line holds one blank before the text: it is not part of the text.
      const std::string whole = from_macro && aline[0] == ' ' ? aline.substr(1) : aline;
      const std::string typed = whole.substr(0, ll);
      if (!slash && !trim(typed).empty() && code == 0 && copy[0] != '*') {
        text.set(k, typed);
        text_answer_state().length = static_cast<std::int32_t>(rtrim(whole).size());
      }
      if (sw.ibatch > 0 && answer.ierr < 0) {
        ierr = answer.ierr;
        return;
      }
      if (code > 0) continue;
      if (from_macro && sw.idisp == 1) say(" Txt" + field + " " + prompt_char + " " + text.get(k));
      if (copy[0] == '*') {
        star = true;
        star_from_macro = from_macro;
        continue;
      }
      if (sw.irecrd == 1) {
        if (star) {
          question::record(answer.iunout, " *");
        } else if (answer.icode == 10) {
          question::record(answer.iunout, " /");
        } else {
          question::record(answer.iunout, " " + std::string(rtrim(text.get(k))));
        }
      }
      std::string line = text.get(k);
      if (!line.empty() && line[0] == '>') line[0] = ' ';
      if (line.size() > 1 && line[1] == '>') line[1] = ' ';
      text.set(k, line);
      star = false;
      star_from_macro = false;
      break;
    }
  }
}

}  // namespace

std::int32_t last_text_answer_length() { return text_answer_state().length; }

void INPTEX(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
            std::string& QUESTION, std::int32_t NLINES, std::int32_t LINELEN, std::string& TEXT,
            std::int32_t& ierr) {
  const std::size_t ll = static_cast<std::size_t>(std::clamp<std::int32_t>(LINELEN, 0, 70));
  const std::size_t stride = static_cast<std::size_t>(std::max<std::int32_t>(LINELEN, 0));
  if (LINELEN < 1 ||
      (NLINES > 0 && TEXT.size() < stride * static_cast<std::size_t>(NLINES - 1) + ll)) {
    ierr = -1;
    return;
  }
  // Lines stand LINELEN apart, also when only their first 70 characters are edited.
  const TextLines lines{
      [&](std::int32_t k) { return TEXT.substr(stride * static_cast<std::size_t>(k - 1), ll); },
      [&](std::int32_t k, const std::string& s) {
        TEXT.replace(stride * static_cast<std::size_t>(k - 1), ll, pad(s, ll));
      }};
  edit_text(IFILE, IRESU, IDWORD, QUESTION, NLINES, ll, lines, ierr);
}

void INPTEX(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
            std::string& QUESTION, std::int32_t NLINES, std::int32_t LINELEN,
            std::span<std::string> TEXT, std::int32_t& ierr) {
  const std::size_t ll = static_cast<std::size_t>(std::clamp<std::int32_t>(LINELEN, 0, 70));
  if (LINELEN < 1 || (NLINES > 0 && TEXT.size() < static_cast<std::size_t>(NLINES))) {
    ierr = -1;
    return;
  }
  const TextLines lines{
      [&](std::int32_t k) { return pad(View1(TEXT)(k), ll); },
      [&](std::int32_t k, const std::string& s) {
        std::string& line = View1(TEXT)(k);
        line.replace(0, std::min(ll, line.size()), s.substr(0, std::min(ll, line.size())));
      }};
  edit_text(IFILE, IRESU, IDWORD, QUESTION, NLINES, ll, lines, ierr);
}

void DISTEX(std::int32_t NBEFORE, std::int32_t NAFTER, std::int32_t NLINES,
            std::span<const std::string> LINES) {
  Switches sw;
  std::int32_t ifile = 0, iresu = 0;
  std::array<std::int32_t, 2> idword{};
  question::fetch(sw, ifile, iresu, idword);
  if (sw.iread == 1 && sw.idisp == 0) return;
  for (std::int32_t i = 0; i < NBEFORE; ++i) VOKAPL(" ", sw.itout, " ");
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(NLINES, 0)),
                                              LINES.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& line = LINES[i];
    const std::int32_t last = std::max<std::int32_t>(
        LENNTO(line, static_cast<std::int32_t>(line.size())), 1);
    VOKAPL(" ", sw.itout, " " + line.substr(0, static_cast<std::size_t>(last)));
  }
  for (std::int32_t i = 0; i < NAFTER; ++i) VOKAPL(" ", sw.itout, " ");
}

}  // namespace orva
