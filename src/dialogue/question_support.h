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

// Clears the batch lock so that the terminal is used where a default is missing or wrong.
void clear_batch_lock();

// Writes a recorded answer line on the recording unit.
void record(std::int32_t unit, std::string_view text);

}  // namespace orva::question
