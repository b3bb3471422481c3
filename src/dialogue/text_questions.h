// Text questions and display: INPTEX edits lines of free text under a ruler, DISTEX shows lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// Edits NLINES lines of text: line k is the LINELEN characters from (k - 1) * LINELEN of TEXT,
// of which the first min(LINELEN, 70) are edited. An empty answer or "/" keeps a line. QUESTION
// is compacted in place (first 64 characters). ierr 0, or negative when input ended in a batch
// run (the lines done so far are replaced). Under the batch lock every line is kept.
void INPTEX(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
            std::string& QUESTION, std::int32_t NLINES, std::int32_t LINELEN, std::string& TEXT,
            std::int32_t& ierr);
// The same on an array of lines.
void INPTEX(std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD,
            std::string& QUESTION, std::int32_t NLINES, std::int32_t LINELEN,
            std::span<std::string> TEXT, std::int32_t& ierr);
// The characters of the last line INPTEX took from an answer, counted before the line was cut
// to its field; 0 when the last INPTEX took none. A caller whose field is shorter than the
// answer line can say what was cut.
std::int32_t last_text_answer_length();

// Shows NLINES lines between NBEFORE and NAFTER blank lines on the terminal (nothing while a
// macro file is replayed without display).
void DISTEX(std::int32_t NBEFORE, std::int32_t NAFTER, std::int32_t NLINES,
            std::span<const std::string> LINES);

}  // namespace orva
