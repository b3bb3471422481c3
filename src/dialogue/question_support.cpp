#include "dialogue/question_support.h"

#include <algorithm>

#include "base/fixed_text.h"
#include "base/units.h"
#include "dialogue/answer_lines.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"

namespace orva::question {

void fetch(Switches& sw, std::int32_t& ifile, std::int32_t& iresu,
           std::span<std::int32_t, 2> idword) {
  GETSWI(sw.iwait, sw.idisp, ifile, iresu, idword, sw.ibatch, sw.imlev, sw.iread, sw.irecrd,
         sw.itin, sw.itout);
}

Answer read_answer(Switches& sw, bool terminal, std::string& quest, std::string& line,
                   std::int32_t llen, std::string_view c1, std::int32_t i1, std::int32_t& ifile,
                   std::int32_t& iresu, std::span<std::int32_t, 2> idword) {
  Answer a;
  MACRO(terminal ? 1 : 0, quest, line, llen, c1, i1, a.icode, sw.iwait, sw.idisp, ifile, iresu,
        idword, sw.ibatch, sw.imlev, sw.iread, sw.irecrd, a.iunout, a.ierr);
  return a;
}

bool read_reply(Switches& sw, bool terminal, bool& star, bool& star_from_macro,
                std::string& quest, std::string& line, std::int32_t llen, std::string_view c1,
                std::int32_t i1, std::int32_t& ifile, std::int32_t& iresu,
                std::span<std::int32_t, 2> idword, Answer& answer, std::int32_t& ierr) {
  answer = read_answer(sw, terminal, quest, line, llen, c1, i1, ifile, iresu, idword);
  if (sw.irecrd == 1 && star_from_macro) {
    star = false;
    star_from_macro = false;
  }
  if (sw.ibatch > 0 && answer.ierr < 0) {
    ierr = answer.ierr;
    return false;
  }
  return true;
}

Reply compact_reply(std::string& line, std::int32_t columns) {
  Reply r;
  KRYMP(line, columns, r.length);
  FCHAR(line, r.length, '\'', r.p1, r.p2);
  r.part = answer_part(line, r.length, r.p1);
  return r;
}

std::int32_t split_words(std::string_view part, std::span<std::string> words, std::size_t width,
                         std::int32_t most) {
  for (auto& w : words) w = std::string(width, ' ');
  std::int32_t nchar = static_cast<std::int32_t>(part.size());
  std::int32_t nword = 0;
  SPLIT(part, nchar, words, nword, most);
  return nword;
}

std::string answer_part(const std::string& line, std::int32_t length, std::int32_t p1) {
  const std::size_t n = static_cast<std::size_t>(p1 > 0 ? p1 - 1 : std::max(length, 0));
  return std::string(rtrim(std::string_view(line).substr(0, n)));
}

bool identifier_fits(const std::string& line, std::int32_t p1, std::int32_t p2,
                     std::int32_t last_column, std::string_view question) {
  if (p1 <= 0) return true;
  const std::int32_t gap = p2 - p1;
  if (gap >= 1 && gap <= 3) return true;
  const std::int32_t end = p2 > 0 ? p2 - 1 : last_column;
  const std::size_t from = static_cast<std::size_t>(p1);
  std::string id = from < line.size() && end > p1
                       ? line.substr(from, static_cast<std::size_t>(end - p1))
                       : std::string();
  std::int32_t lid = static_cast<std::int32_t>(id.size());
  std::int32_t lq = static_cast<std::int32_t>(question.size());
  std::int32_t match = 0;
  CCOMP(1, id, lid, question, lq, match);
  return match == 1;
}

std::int32_t explain(std::int32_t why, std::string& line, std::int32_t llen,
                     std::string_view quest, Switches& sw, std::int32_t& ifile,
                     std::int32_t& iresu, std::span<std::int32_t, 2> idword,
                     std::int32_t& choice) {
  std::int32_t ierr = 0;
  choice = 0;
  IDERR(why, line, llen, quest, choice, sw.iwait, sw.idisp, ifile, iresu, idword, sw.ibatch,
        sw.imlev, sw.iread, sw.irecrd, sw.itin, sw.itout, ierr);
  return ierr;
}

std::int32_t wrong_answer(std::int32_t why, std::string& line, std::int32_t llen,
                          std::string_view quest, Switches& sw, std::int32_t& ifile,
                          std::int32_t& iresu, std::span<std::int32_t, 2> idword,
                          bool& terminal, std::int32_t& ierr) {
  std::int32_t choice = 0;
  const std::int32_t status = explain(why, line, llen, quest, sw, ifile, iresu, idword, choice);
  if (status < 0) {
    ierr = status;
    return -1;
  }
  if (choice == 4) terminal = true;
  return choice;
}

void clear_batch_lock() { SETVOK(vsw::IBLOCK, 0); }

void record(std::int32_t unit, std::string_view text) { units().write_line(unit, text); }

}  // namespace orva::question
