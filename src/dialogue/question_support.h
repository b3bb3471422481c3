// Pieces shared by the question routines (value questions, menus, yes/no, text questions).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva::question {

// The switches a question routine works with, as GETSWI and MACRO hand them back.
struct Switches {
  std::int32_t iwait = 0;
  std::int32_t idisp = 0;
  std::int32_t ibatch = 0;
  std::int32_t imlev = 0;
  std::int32_t iread = 0;
  std::int32_t irecrd = 0;
  std::int32_t itin = 0;
  std::int32_t itout = 0;
};

// GETSWI into `sw` and the caller's IFILE, IRESU and IDWORD.
void fetch(Switches& sw, std::int32_t& ifile, std::int32_t& iresu,
           std::span<std::int32_t, 2> idword);

struct Answer {
  std::int32_t icode = 0;   // MACRO's line code
  std::int32_t iunout = 0;  // unit to record the answer on
  std::int32_t ierr = 0;    // the line reader's status
};

// One answer line through MACRO (from the terminal when `terminal`).
Answer read_answer(Switches& sw, bool terminal, std::string& quest, std::string& line,
                   std::int32_t llen, std::string_view c1, std::int32_t i1, std::int32_t& ifile,
                   std::int32_t& iresu, std::span<std::int32_t, 2> idword);

// One answer line through MACRO as a question reads it. While recording, a "*" that came from a
// replayed line holds for one answer only, so `star` and `star_from_macro` are dropped (`star`
// may be the very flag passed as `terminal`). False when input ended or failed in a batch run:
// the question returns with `ierr`.
bool read_reply(Switches& sw, bool terminal, bool& star, bool& star_from_macro,
                std::string& quest, std::string& line, std::int32_t llen, std::string_view c1,
                std::int32_t i1, std::int32_t& ifile, std::int32_t& iresu,
                std::span<std::int32_t, 2> idword, Answer& answer, std::int32_t& ierr);

// An answer line compacted in place over its first `columns` characters: its length, the
// positions of its first two apostrophes (0 when absent) and its answer part.
struct Reply {
  std::int32_t length = 0;
  std::int32_t p1 = 0;
  std::int32_t p2 = 0;
  std::string part;
};
Reply compact_reply(std::string& line, std::int32_t columns);

// Splits the answer part into at most `most` words, each first set to `width` blanks; returns
// how many were found.
std::int32_t split_words(std::string_view part, std::span<std::string> words, std::size_t width,
                         std::int32_t most);

// The answer part of a compacted answer line: the text before the first apostrophe (p1, 0 when
// none), without trailing blanks.
std::string answer_part(const std::string& line, std::int32_t length, std::int32_t p1);

// Whether the identifier of a replayed line fits the question. Lines with no apostrophe, or
// with an identifier of one to three characters between two apostrophes, are not checked; a
// single apostrophe takes the identifier up to `last_column`.
bool identifier_fits(const std::string& line, std::int32_t p1, std::int32_t p2,
                     std::int32_t last_column, std::string_view question);

// IDERR with the switches kept current; returns its status and sets `choice`.
std::int32_t explain(std::int32_t why, std::string& line, std::int32_t llen,
                     std::string_view quest, Switches& sw, std::int32_t& ifile,
                     std::int32_t& iresu, std::span<std::int32_t, 2> idword,
                     std::int32_t& choice);

// The wrong-input dialogue with its usual outcome: choice 4 sends the next answer to the
// terminal (`terminal` set). Returns the choice, or -1 when the dialogue failed: the question
// returns with `ierr`.
std::int32_t wrong_answer(std::int32_t why, std::string& line, std::int32_t llen,
                          std::string_view quest, Switches& sw, std::int32_t& ifile,
                          std::int32_t& iresu, std::span<std::int32_t, 2> idword,
                          bool& terminal, std::int32_t& ierr);

// Clears the batch lock so that the terminal is used where a default is missing or wrong.
void clear_batch_lock();

// Writes a recorded answer line on the recording unit.
void record(std::int32_t unit, std::string_view text);

}  // namespace orva::question
