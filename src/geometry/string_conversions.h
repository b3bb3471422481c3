// Numbers to STRINGs and a STRING to an integer. A conversion that fails is not reported to the
// caller: it adds a record to the global exception list and returns an empty STRING (0 from
// TOINTEGER).
//
// Integer texts are the decimal digits with a leading "-" when negative. Real texts are the
// general form with 9 significant digits for 32-bit reals and 17 for 64-bit reals, without
// blanks: "1.50000000", "0.100000000E+10", "0.10000000000000001", "0.10000000000000000-299".
// Infinities and not-a-number have no text: they fail.
#pragma once

#include <cstdint>

#include "geometry/string_class.h"

namespace orva {

STRING TOSTRINGFROMINT8(std::int8_t value);
STRING TOSTRINGFROMINT16(std::int16_t value);
STRING TOSTRINGFROMINT32(std::int32_t value);
STRING TOSTRINGFROMINT64(std::int64_t value);
STRING TOSTRINGFROMREAL32(float value);
STRING TOSTRINGFROMREAL64(double value);

// The first value of the text in free form: leading blanks skipped, an optional sign and
// decimal digits, ended by a blank, a comma, a slash or the end of the text (what follows is
// not read). Fails on a text without a value, on a first value that is not an integer and on a
// value outside 32 bits.
std::int32_t TOINTEGER(const STRING& text);

}  // namespace orva
