// Text strings of a plot: the numbered strings of the current plot's 384-word text block (title,
// axis texts, curve labels, parameter lines) and, as string 0, the plot's 32-character
// identification text. Positions, lengths and default alignments depend on the plot type; the
// plotting program that reads the plot file uses the same layout.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Blanks the current plot's text block and sets its layout for plot type itype.
void reset_plot_text(std::int32_t itype);

// Puts `text` into string is, aligned by the first character of `align` ("L", "R", "C" in
// either case; anything else takes the string's default). Status 2 when the text was cut to the
// string's room; -1 (plot abandoned) when the plot type does not use the string.
void PITX01(std::int32_t is, std::string_view text, std::string_view align, std::int32_t lunpri,
            std::int32_t& ierr);
// text1, ival written with the edit descriptor fmt (such as "I7"), and text2, as one string.
void PITX02(std::int32_t is, std::string_view text1, std::int32_t ival, std::string_view text2,
            std::string_view fmt, std::string_view align, std::int32_t lunpri,
            std::int32_t& ierr);
// The same with the single-precision value rval (fmt such as "G11.5").
void PITX03(std::int32_t is, std::string_view text1, float rval, std::string_view text2,
            std::string_view fmt, std::string_view align, std::int32_t lunpri,
            std::int32_t& ierr);

}  // namespace orva
