// Small routines the tank model shares: tolerant equality, linear and three-point
// interpolation, points on a segment, and the text routines that write and read plane names.
// Reals are single precision unless said.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// a equals b within 1e-6 absolute; a value below 1e-10 counts as zero.
bool EQU4(float a, float b);
// Double precision: within 1e-10; a value below 1e-10 equals only another such value.
bool EQU8(double a, double b);
// y at x on the line through (x1, y1), (x2, y2); y1 when x1 equals x2 or x, y2 when x2 equals x.
float RLINT(float x1, float x, float x2, float y1, float y2);
// The parabola through three points at x, by repeated linear interpolation.
float AKIP(float x1, float x2, float x3, float y1, float y2, float y3, float x);
// Table lookup in X(1..n) ascending: the end values outside, linear between.
void LO_LIN(std::int32_t n, std::span<const float> X, std::span<const float> Y, float x, float& y);
// Point of the segment at parameter t (the ends for t outside 0..1).
void FPTLIN(float x1, float y1, float x2, float y2, double t, float& x, float& y);
void FPTLIN3(float x1, float y1, float z1, float x2, float y2, float z2, double t, float& x,
             float& y, float& z);
// Whether the n characters of text1 from position1 equal those of text2 from position2,
// letter case aside (n at most 80; false for n <= 0). Positions count from 1; characters past
// a text's end count as blanks.
bool TXTEQU(std::string_view text1, std::int32_t position1, std::string_view text2,
            std::int32_t position2, std::int32_t n);
// A real from the digits of the first 25 characters of text: the first "-" makes it negative,
// the first "." is the decimal point, other characters are skipped ("x12" reads 12).
void CHREAL(std::string_view text, float& value);
// Writes value right-aligned in n characters at text positions position..position+n-1 (the part
// inside the text).
void INTPUT(std::int32_t value, std::string& text, std::int32_t position, std::int32_t n);

// The integer nearest to a code held as a real, halves away from zero.
std::int32_t nearest_code(float v);

}  // namespace orva
