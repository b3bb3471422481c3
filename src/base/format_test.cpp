/*
 * Checks, character by character and bit by bit, how numbers are rendered into fixed fields and
 * read back from text. The rendering tests run tables of descriptor, value and expected text, with
 * one helper choosing the function for the real-number rows; the buffer form is held against fmt_f
 * itself instead of a table. Many reading tests start their output at a marker value, so a failed
 * or absent read that stores something shows up. The list-directed tests take one record apart by
 * successive calls on the same reader, so the order of those calls is part of the test. The tests
 * share constants and helpers but no changing state.
 */
#include "base/format.h"

#include "base/format_into.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace orva::format_test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so rows that use it can only be checked by their rendered
// text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One Iw.m row. An m of -1 is the default argument of fmt_i and stands for plain Iw, which differs
// from m = 0: zero prints as "0" in the first case and as blanks in the second.
struct IntCase {
  std::int64_t v;
  int w;
  int m;
  const char* want;
};

TEST(FormatInteger, MatchesReferenceOutput) {
  // The width counts the sign and the filled zeros: -5 as I3.3 needs four characters, "-005", and
  // so gives asterisks. The INT64_MIN rows matter because its magnitude, 9223372036854775808, is
  // one more than INT64_MAX, so a plain negation in 64 bits would overflow. With its sign it takes
  // 20 characters, which is why width 20 fits and width 19 does not.
  const IntCase cases[] = {
      {0, 5, -1, "    0"},
      {7, 5, -1, "    7"},
      {-7, 5, -1, "   -7"},
      {12345, 5, -1, "12345"},
      {-1234, 5, -1, "-1234"},
      {123456, 5, -1, "*****"},
      {-12345, 5, -1, "*****"},
      {5, 6, 3, "   005"},
      {-5, 6, 3, "  -005"},
      {0, 6, 3, "   000"},
      {12345, 6, 3, " 12345"},
      {0, 4, 0, "    "},
      {3, 4, 0, "   3"},
      {0, 1, -1, "0"},
      {-1, 1, -1, "*"},
      {42, 6, 6, "000042"},
      {-5, 3, 3, "***"},
      {INT64_MIN, 20, -1, "-9223372036854775808"},
      {INT64_MIN, 19, -1, "*******************"},
      {INT64_MAX, 19, -1, "9223372036854775807"},
  };
  // The label streamed after the comparison names the row that failed; a row of plain Iw shows
  // there with m as -1.
  for (const auto& c : cases) {
    EXPECT_EQ(fmt_i(c.v, c.w, c.m), c.want) << "I" << c.w << "." << c.m << " of " << c.v;
  }
}

// One row for any of the real descriptors. An e of 0 asks for the default exponent form, and k is
// passed on for "PE" rows only, so the k of other kinds has no effect.
struct RealCase {
  const char* kind;  // F, E, PE (kP scale), ES, D, G
  int w;
  int d;
  int e;
  int k;
  double v;
  const char* want;
};

// Turns a table row into the matching formatting call. Fields that a descriptor does not have are
// dropped here: the e of an F or D row, for example, is not passed on.
std::string render(const RealCase& c) {
  // Held as a std::string so that the comparisons below look at the characters; comparing the two
  // C strings directly would compare addresses.
  const std::string kind = c.kind;
  if (kind == "F") return fmt_f(c.v, c.w, c.d);
  // With e = 0 a three-digit exponent pushes out the letter: 1.0E100 in E11.4 is " 0.1000+101".
  // With e = 3 the letter stays and the digits are filled up, as in "0.12345E+005".
  if (kind == "E") return fmt_e(c.v, c.w, c.d, c.e);
  // A positive k puts k digits before the point and keeps d + 1 digits in all: 123.45 with k = 2,
  // d = 5 is 12.3450E+01. A k of zero or less puts -k zeros after the point and keeps d + k
  // digits: k = -1 gives 0.01235E+04.
  if (kind == "PE") return fmt_pe(c.v, c.w, c.d, c.k, c.e);
  if (kind == "ES") return fmt_es(c.v, c.w, c.d, c.e);
  if (kind == "D") return fmt_d(c.v, c.w, c.d);
  // The choice between F and E form depends on the value after rounding to d digits. In G10.3,
  // 99.95 becomes 100 and still prints as "100." with four blanks, while 999.5 becomes 1000, which
  // is 10**3, and moves to 0.100E+04.
  if (kind == "G") return fmt_g(c.v, c.w, c.d, c.e);
  // ADD_FAILURE records the failure without returning, so it can be used in a function with a
  // result; FAIL would need a void one. The empty string then lets the remaining rows run.
  ADD_FAILURE() << "unknown kind " << kind;
  return {};
}

// Expected strings produced once by a Fortran compiler with round-to-nearest, ties away from
// zero. They cover overflow to asterisks, ties (exact ties need the long expansion, near ties
// must not be taken for ties), the optional leading zero, three-digit exponents, scale factors,
// the G form switching on the rounded magnitude, and NaN and infinities.
TEST(FormatReal, MatchesReferenceOutput) {
  // Decimal constants that look like ties mostly are not, because the stored binary value lies to
  // one side. In F5.2, 0.125 is exact and goes up to 0.13, 0.005 is stored slightly above the tie
  // and gives 0.01, and 2.675 is stored slightly below it and gives 2.67. The zero before the
  // point is given up when the width is short by one: -0.5 is "-0.50" in F5.2, "-.50" in F4.2 and
  // asterisks in F3.2. For infinities the long word is used only where it fits with its sign, so
  // -Inf in F8.2 stays short.
  const RealCase cases[] = {
      {"F", 5, 2, 0, 0, 0.125, " 0.13"},
      {"F", 5, 2, 0, 0, -0.001, "-0.00"},
      {"F", 5, 2, 0, 0, 0.001, " 0.00"},
      {"F", 5, 2, 0, 0, -0.005, "-0.01"},
      {"F", 5, 2, 0, 0, 0.005, " 0.01"},
      {"F", 5, 2, 0, 0, 1.0, " 1.00"},
      {"F", 5, 2, 0, 0, -1.0, "-1.00"},
      {"F", 5, 2, 0, 0, 0.5, " 0.50"},
      {"F", 5, 2, 0, 0, -0.5, "-0.50"},
      {"F", 5, 2, 0, 0, 99.994, "99.99"},
      {"F", 5, 2, 0, 0, 99.995, "*****"},
      {"F", 5, 2, 0, 0, 999.99, "*****"},
      {"F", 5, 2, 0, 0, 100.0, "*****"},
      {"F", 5, 2, 0, 0, -9.99, "-9.99"},
      {"F", 5, 2, 0, 0, 0.0, " 0.00"},
      {"F", 5, 2, 0, 0, -0.0, "-0.00"},
      {"F", 5, 2, 0, 0, 0.015, " 0.01"},
      {"F", 5, 2, 0, 0, 0.045, " 0.04"},
      {"F", 5, 2, 0, 0, 1.005, " 1.00"},
      {"F", 5, 2, 0, 0, 2.675, " 2.67"},
      {"F", 4, 2, 0, 0, 0.5, "0.50"},
      {"F", 4, 2, 0, 0, -0.5, "-.50"},
      {"F", 4, 2, 0, 0, 0.125, "0.13"},
      {"F", 4, 2, 0, 0, 1.0, "1.00"},
      {"F", 4, 2, 0, 0, -0.004, "-.00"},
      {"F", 4, 2, 0, 0, 0.0, "0.00"},
      {"F", 4, 2, 0, 0, -0.0, "-.00"},
      {"F", 3, 2, 0, 0, 0.5, ".50"},
      {"F", 3, 2, 0, 0, -0.5, "***"},
      {"F", 3, 2, 0, 0, 0.0, ".00"},
      {"F", 3, 2, 0, 0, 1.0, "***"},
      {"F", 3, 0, 0, 0, 2.5, " 3."},
      {"F", 3, 0, 0, 0, 3.0, " 3."},
      {"F", 3, 0, 0, 0, -2.5, "-3."},
      {"F", 3, 0, 0, 0, 0.4, " 0."},
      {"F", 3, 0, 0, 0, 0.5, " 1."},
      {"F", 3, 0, 0, 0, -0.4, "-0."},
      {"F", 3, 0, 0, 0, 99.5, "***"},
      {"F", 3, 0, 0, 0, 0.0, " 0."},
      {"F", 3, 0, 0, 0, -0.0, "-0."},
      {"F", 2, 0, 0, 0, 0.4, "0."},
      {"F", 2, 0, 0, 0, 0.6, "1."},
      {"F", 2, 0, 0, 0, -0.4, "**"},
      {"F", 10, 3, 0, 0, 1.0E20, "**********"},
      {"F", 10, 3, 0, 0, 123456.789, "123456.789"},
      {"F", 10, 3, 0, 0, -12345.6785, "-12345.678"},
      {"F", 10, 3, 0, 0, 1.0E-300, "     0.000"},
      {"F", 10, 3, 0, 0, 0.0005, "     0.001"},
      {"F", 10, 3, 0, 0, 0.0004999, "     0.000"},
      {"F", 10, 3, 0, 0, 0.00049999999999999999, "     0.001"},
      {"F", 10, 3, 0, 0, 12345.6785, " 12345.678"},
      {"F", 8, 1, 0, 0, 0.05, "     0.1"},
      {"F", 8, 1, 0, 0, 0.15, "     0.1"},
      {"F", 8, 1, 0, 0, 0.25, "     0.3"},
      {"F", 8, 1, 0, 0, 0.35, "     0.3"},
      {"F", 8, 1, 0, 0, -0.05, "    -0.1"},
      {"F", 8, 1, 0, 0, -0.15, "    -0.1"},
      {"F", 25, 20, 0, 0, 0.1, "   0.10000000000000000555"},
      {"F", 25, 20, 0, 0, 1.0E-10, "   0.00000000010000000000"},
      {"F", 12, 5, 0, 0, 1.0E300, "************"},
      {"E", 11, 4, 0, 0, 12345.0, " 0.1235E+05"},
      {"E", 11, 4, 0, 0, -12345.0, "-0.1235E+05"},
      {"E", 11, 4, 0, 0, 0.0, " 0.0000E+00"},
      {"E", 11, 4, 0, 0, -0.0, "-0.0000E+00"},
      {"E", 11, 4, 0, 0, 1.0, " 0.1000E+01"},
      {"E", 11, 4, 0, 0, 0.1, " 0.1000E+00"},
      {"E", 11, 4, 0, 0, 9.99995, " 0.1000E+02"},
      {"E", 11, 4, 0, 0, 9.99994, " 0.1000E+02"},
      {"E", 11, 4, 0, 0, 1.0E100, " 0.1000+101"},
      {"E", 11, 4, 0, 0, 1.23456E-100, " 0.1235E-99"},
      {"E", 11, 4, 0, 0, 1.0E-5, " 0.1000E-04"},
      {"E", 11, 4, 0, 0, 0.5, " 0.5000E+00"},
      {"E", 11, 4, 0, 0, 123.45, " 0.1235E+03"},
      {"E", 11, 4, 0, 0, 0.0012345, " 0.1234E-02"},
      {"E", 10, 4, 0, 0, 12345.0, "0.1235E+05"},
      {"E", 10, 4, 0, 0, -12345.0, "-.1235E+05"},
      {"E", 10, 4, 0, 0, 0.0, "0.0000E+00"},
      {"E", 10, 4, 0, 0, 1.0E100, "0.1000+101"},
      {"E", 9, 4, 0, 0, 12345.0, ".1235E+05"},
      {"E", 9, 4, 0, 0, -12345.0, "*********"},
      {"E", 12, 5, 3, 0, 12345.0, "0.12345E+005"},
      {"E", 12, 5, 3, 0, 1.0E100, "0.10000E+101"},
      {"E", 12, 5, 3, 0, -1.0E-200, "-.10000E-199"},
      {"E", 12, 5, 3, 0, 0.0, "0.00000E+000"},
      {"E", 10, 3, 1, 0, 1.0E5, "  0.100E+6"},
      {"E", 10, 3, 1, 0, 1.0E10, "**********"},
      {"E", 13, 6, 0, 0, 1.0E300, " 0.100000+301"},
      {"E", 13, 6, 0, 0, 1.0E-310, " 0.100000-309"},
      {"E", 13, 6, 0, 0, 1.0E-323, " 0.988131-323"},
      {"E", 13, 6, 0, 0, 1.7976931348623157E308, " 0.179769+309"},
      {"E", 8, 1, 0, 0, 0.25, " 0.3E+00"},
      {"E", 8, 1, 0, 0, 0.35, " 0.3E+00"},
      {"E", 8, 1, 0, 0, -0.75, "-0.8E+00"},
      {"E", 8, 1, 0, 0, 0.05, " 0.5E-01"},
      {"E", 22, 15, 0, 0, 9.661471403547365, " 0.966147140354737E+01"},
      {"E", 20, 13, 0, 0, 8.9735502538195, " 0.8973550253819E+01"},
      {"E", 20, 13, 0, 0, 9.5367431640625E-07, " 0.9536743164063E-06"},
      {"PE", 12, 5, 0, 1, 123.45, " 1.23450E+02"},
      {"PE", 12, 5, 0, 1, -0.00123456, "-1.23456E-03"},
      {"PE", 12, 5, 0, 1, 0.0, " 0.00000E+00"},
      {"PE", 12, 5, 0, 1, 9.999995, " 1.00000E+01"},
      {"PE", 12, 5, 0, 1, 1.0E100, " 1.00000+100"},
      {"PE", 12, 5, 0, 0, 123.45, " 0.12345E+03"},
      {"PE", 12, 5, 0, 0, -0.00123456, "-0.12346E-02"},
      {"PE", 12, 5, 0, 0, 0.0, " 0.00000E+00"},
      {"PE", 12, 5, 0, 0, 9.999995, " 0.10000E+02"},
      {"PE", 12, 5, 0, 0, 1.0E100, " 0.10000+101"},
      {"PE", 12, 5, 0, 2, 123.45, " 12.3450E+01"},
      {"PE", 12, 5, 0, 2, -0.00123456, "-12.3456E-04"},
      {"PE", 12, 5, 0, 2, 0.0, " 00.0000E+00"},
      {"PE", 12, 5, 0, 2, 9.999995, " 10.0000E+00"},
      {"PE", 12, 5, 0, 2, 1.0E100, " 10.0000E+99"},
      {"PE", 12, 5, 0, -1, 123.45, " 0.01235E+04"},
      {"PE", 12, 5, 0, -1, -0.00123456, "-0.01235E-01"},
      {"PE", 12, 5, 0, -1, 0.0, " 0.00000E+00"},
      {"PE", 12, 5, 0, -1, 9.999995, " 0.01000E+03"},
      {"PE", 12, 5, 0, -1, 1.0E100, " 0.01000+102"},
      {"PE", 12, 5, 0, 3, 123.45, " 123.450E+00"},
      {"PE", 12, 5, 0, 3, -0.00123456, "-123.456E-05"},
      {"PE", 12, 5, 0, 3, 0.0, " 000.000E+00"},
      {"PE", 12, 5, 0, 3, 9.999995, " 100.000E-01"},
      {"PE", 12, 5, 0, 3, 1.0E100, " 100.000E+98"},
      {"PE", 10, 5, 0, 1, 123.45, "**********"},
      {"PE", 10, 5, 0, 1, -123.45, "**********"},
      {"PE", 14, 5, 3, 1, 123.45, "  1.23450E+002"},
      {"PE", 14, 5, 3, 1, 1.0E-100, "  1.00000E-100"},
      {"ES", 12, 4, 0, 0, 123.45, "  1.2345E+02"},
      {"ES", 12, 4, 0, 0, -0.00123456, " -1.2346E-03"},
      {"ES", 12, 4, 0, 0, 0.0, "  0.0000E+00"},
      {"ES", 12, 4, 0, 0, 9.99995, "  1.0000E+01"},
      {"ES", 12, 4, 0, 0, 1.0E100, "  1.0000+100"},
      {"ES", 12, 4, 0, 0, 1.0E-100, "  1.0000-100"},
      {"ES", 12, 4, 0, 0, 0.125, "  1.2500E-01"},
      {"ES", 10, 3, 3, 0, 123.45, "1.235E+002"},
      {"ES", 9, 3, 0, 0, -123.45, "*********"},
      {"ES", 9, 3, 0, 0, 123.45, "1.235E+02"},
      {"PE", 10, 3, 0, -2, 1.5, " 0.002E+03"},
      {"PE", 10, 3, 0, 4, 1.5, " 1500.E-03"},
      {"D", 12, 4, 0, 0, 12345.0, "  0.1235D+05"},
      {"D", 12, 4, 0, 0, -1.0E-100, " -0.1000D-99"},
      {"D", 12, 4, 0, 0, 0.0, "  0.0000D+00"},
      {"D", 12, 4, 0, 0, 1.0E200, "  0.1000+201"},
      {"G", 10, 3, 0, 0, 0.0, "  0.00    "},
      {"G", 10, 3, 0, 0, -0.0, " -0.00    "},
      {"G", 10, 3, 0, 0, 0.04, " 0.400E-01"},
      {"G", 10, 3, 0, 0, 0.09999, " 0.100    "},
      {"G", 10, 3, 0, 0, 0.099999, " 0.100    "},
      {"G", 10, 3, 0, 0, 0.0999999, " 0.100    "},
      {"G", 10, 3, 0, 0, 0.1, " 0.100    "},
      {"G", 10, 3, 0, 0, 0.12345, " 0.123    "},
      {"G", 10, 3, 0, 0, 1.0, "  1.00    "},
      {"G", 10, 3, 0, 0, 9.9949, "  9.99    "},
      {"G", 10, 3, 0, 0, 9.9951, "  10.0    "},
      {"G", 10, 3, 0, 0, 9.9999, "  10.0    "},
      {"G", 10, 3, 0, 0, 99.949, "  99.9    "},
      {"G", 10, 3, 0, 0, 99.95, "  100.    "},
      {"G", 10, 3, 0, 0, 999.4, "  999.    "},
      {"G", 10, 3, 0, 0, 999.5, " 0.100E+04"},
      {"G", 10, 3, 0, 0, 1000.0, " 0.100E+04"},
      {"G", 10, 3, 0, 0, 1.0E10, " 0.100E+11"},
      {"G", 10, 3, 0, 0, -1.234, " -1.23    "},
      {"G", 10, 3, 0, 0, -0.5, "-0.500    "},
      {"G", 10, 3, 0, 0, 0.5, " 0.500    "},
      {"G", 10, 3, 0, 0, 0.125, " 0.125    "},
      {"G", 10, 3, 0, 0, 1.0E-100, " 0.100E-99"},
      {"G", 10, 3, 0, 0, 1.0E100, " 0.100+101"},
      {"G", 10, 3, 0, 0, 123.0, "  123.    "},
      {"G", 10, 3, 0, 0, 0.0001, " 0.100E-03"},
      {"G", 12, 5, 0, 0, 0.0, "  0.0000    "},
      {"G", 12, 5, 0, 0, 12345.0, "  12345.    "},
      {"G", 12, 5, 0, 0, 123456.0, " 0.12346E+06"},
      {"G", 12, 5, 0, 0, 99999.5, " 0.10000E+06"},
      {"G", 12, 5, 0, 0, 99999.4, "  99999.    "},
      {"G", 12, 5, 0, 0, 0.1, " 0.10000    "},
      {"G", 12, 5, 0, 0, 0.099999, " 0.99999E-01"},
      {"G", 12, 5, 0, 0, 0.0999995, " 0.10000    "},
      {"G", 12, 5, 0, 0, -3.14159, " -3.1416    "},
      {"G", 12, 4, 2, 0, 1.0, "   1.000    "},
      {"G", 12, 4, 2, 0, 1.0E5, "  0.1000E+06"},
      {"G", 12, 4, 2, 0, 0.05, "  0.5000E-01"},
      {"G", 12, 4, 2, 0, 0.0, "   0.000    "},
      {"G", 7, 3, 0, 0, 1.0, "*******"},
      {"G", 7, 3, 0, 0, -1.0, "*******"},
      {"G", 7, 3, 0, 0, 1.0E5, "*******"},
      {"G", 14, 6, 0, 0, 3.14159265, "   3.14159    "},
      {"G", 14, 6, 0, 0, 1.0E-3, "  0.100000E-02"},
      {"G", 14, 6, 0, 0, 1.0E6, "  0.100000E+07"},
      {"G", 14, 6, 0, 0, 999999.5, "  0.100000E+07"},
      {"G", 14, 6, 0, 0, 1.0E-200, "  0.100000-199"},
      {"G", 8, 1, 0, 0, 0.95, "  1.    "},
      {"G", 8, 1, 0, 0, 0.94, " 0.9    "},
      {"G", 8, 1, 0, 0, 9.5, " 0.1E+02"},
      {"G", 8, 1, 0, 0, 0.0, "  0.    "},
      {"G", 15, 7, 3, 0, 1.0E200, " 0.1000000E+201"},
      {"G", 15, 7, 3, 0, 3.0, "  3.000000     "},
      {"F", 10, 3, 0, 0, kNaN, "       NaN"},
      {"F", 10, 3, 0, 0, kInf, "  Infinity"},
      {"F", 10, 3, 0, 0, -kInf, " -Infinity"},
      {"F", 3, 1, 0, 0, kNaN, "NaN"},
      {"F", 3, 1, 0, 0, kInf, "Inf"},
      {"F", 3, 1, 0, 0, -kInf, "***"},
      {"F", 4, 1, 0, 0, kNaN, " NaN"},
      {"F", 4, 1, 0, 0, kInf, " Inf"},
      {"F", 4, 1, 0, 0, -kInf, "-Inf"},
      {"E", 12, 4, 0, 0, kNaN, "         NaN"},
      {"E", 12, 4, 0, 0, kInf, "    Infinity"},
      {"E", 12, 4, 0, 0, -kInf, "   -Infinity"},
      {"G", 10, 3, 0, 0, kNaN, "       NaN"},
      {"G", 10, 3, 0, 0, kInf, "  Infinity"},
      {"G", 10, 3, 0, 0, -kInf, " -Infinity"},
      {"ES", 9, 2, 0, 0, kNaN, "      NaN"},
      {"ES", 9, 2, 0, 0, kInf, " Infinity"},
      {"ES", 9, 2, 0, 0, -kInf, "-Infinity"},
      {"F", 8, 2, 0, 0, kNaN, "     NaN"},
      {"F", 8, 2, 0, 0, kInf, "Infinity"},
      {"F", 8, 2, 0, 0, -kInf, "    -Inf"},
      {"F", 9, 2, 0, 0, kNaN, "      NaN"},
      {"F", 9, 2, 0, 0, kInf, " Infinity"},
      {"F", 9, 2, 0, 0, -kInf, "-Infinity"},
      {"F", 2, 0, 0, 0, kNaN, "**"},
      {"F", 2, 0, 0, 0, kInf, "**"},
      {"F", 2, 0, 0, 0, -kInf, "**"},
      {"F", 1, 0, 0, 0, kNaN, "*"},
      {"F", 1, 0, 0, 0, kInf, "*"},
      {"F", 1, 0, 0, 0, -kInf, "*"},
  };
  for (const auto& c : cases) {
    // EXPECT rather than ASSERT, so one wrong row does not hide the others. The label prints k
    // before the kind, in the place a Fortran scale factor has in front of its descriptor.
    EXPECT_EQ(render(c), c.want) << c.k << c.kind << c.w << "." << c.d << "E" << c.e << " of "
                                 << c.v;
  }
}

// The double 0.1 would print zeros in the places where these strings have 149, so the rows tell an
// exactly widened float from one that was first turned into short decimal text.
TEST(FormatReal, FloatIsWidenedExactly) {
  // 0.1f is 0.100000001490116119384765625 exactly.
  EXPECT_EQ(fmt_f(0.1f, 14, 11), " 0.10000000149");
  // Ten mantissa digits cut the expansion 0.10000000149... after 0.1000000014, and the 9 that
  // follows rounds the last digit up to 5.
  EXPECT_EQ(fmt_e(0.1f, 16, 10), "0.1000000015E+00");
  // 2.5f is exact, so its tie is rounded away from zero.
  EXPECT_EQ(fmt_f(2.5f, 3, 0), " 3.");
}

// The buffer form gives the characters of fmt_f, for every kind of field.
TEST(FormatReal, IntoABufferAsFmtF) {
  // The values aim at different paths and edges. 1/64 is 0.015625, an exact tie at five decimals;
  // 0.000004 rounds to zero there and its negative must keep the minus sign; 9.999995 carries into
  // a new digit as 10.00000, which fills F8.5 and overflows F7.5. The infinities and NaN are among
  // the values that are taken from fmt_f.
  const double values[] = {0.0,   -0.0,     1.0 / 64,  -1.0 / 64, 2.5,      0.000004,
                           -0.000004, 12.5,   123456.78, -3.14159, 1e13,     8796093022208.0,
                           1e22,  1e30,     kInf,      -kInf,     kNaN,     0.999995,
                           57.2957763671875, 9.999995, -99999999999999.0, 1e-30};
  // Width 70 lies beyond the 64 characters up to which fmt_f_to promises not to allocate, so the
  // wide case is compared too; the narrow fields bring out the asterisks and the dropped leading
  // zero.
  const int fields[][2] = {{20, 5}, {8, 5}, {7, 5}, {12, 3}, {3, 0}, {1, 0}, {70, 5}, {24, 2}};
  for (const double v : values) {
    for (const auto& f : fields) {
      // Room for the widest field, 70 characters, and for the byte behind it that is checked
      // below. A wider row in the table needs a larger buffer.
      char out[80];
      // Filled anew for each field with a character that no number field contains, so places left
      // unwritten show up as '#'.
      std::memset(out, '#', sizeof out);
      ASSERT_EQ(fmt_f_to(out, v, f[0], f[1]), f[0]);
      // The length is given explicitly because the buffer holds no terminating zero.
      EXPECT_EQ(std::string(out, static_cast<std::size_t>(f[0])), fmt_f(v, f[0], f[1]))
          << v << " F" << f[0] << "." << f[1];
      // The byte right after the field must be untouched: the function may write exactly w
      // characters, with no terminator and no scratch use of the space beyond.
      EXPECT_EQ(out[f[0]], '#');
    }
  }
}

TEST(FormatReal, WideAndTinyFields) {
  // The largest double in a field wide enough for all its 309 digits.
  const std::string big = fmt_f(1.7976931348623157e308, 320, 2);
  // 309 digits, the point and two decimals make 312 characters, which leaves 8 blanks in a field
  // of 320. The digits are the exact integer value of the double, not the 17 that identify it
  // followed by zeros.
  EXPECT_EQ(big, std::string(8, ' ') +
                     "1797693134862315708145274237317043567980705675258449965989174768031572"
                     "6078002853876058955863276687817154045895351438246423432132688946418276"
                     "8467546703537516986049910576551282076245490090389328944075868508455133"
                     "9423045832369032229481658085593321233482747978262041447231687381771809"
                     "19299881250404026184124858368"
                     ".00");
  // The smallest subnormal, whose exact expansion is the longest, rounds to zero or to its
  // leading digits.
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(fmt_f(tiny, 8, 3), "   0.000");
  // The sign survives although every printed digit is zero.
  EXPECT_EQ(fmt_f(-tiny, 8, 3), "  -0.000");
  // The value is about 4.94066E-324. With e = 3 the letter stays in front of the three exponent
  // digits; the E form next to it has its mantissa below one, so its exponent is one higher and
  // the letter gives way.
  EXPECT_EQ(fmt_es(tiny, 12, 4, 3), " 4.9407E-324");
  EXPECT_EQ(fmt_e(tiny, 12, 4), "  0.4941-323");
  // With k = -2 and d = 4, two zeros follow the point and only d + k = 2 significant digits
  // remain: 4.94E-324 becomes 0.0049-321.
  EXPECT_EQ(fmt_pe(tiny, 12, 4, -2), "  0.0049-321");
  // Exponents wider than the Ee form allows, and scale factors outside -d < k < d + 2.
  EXPECT_EQ(fmt_e(1e100, 12, 4, 2), "************");
  // With d = 2 the scale factor may run from -1 to 3. Four digits before the point would leave d -
  // k + 1 = -1 decimals.
  EXPECT_EQ(fmt_pe(1.5, 9, 2, 4), "*********");
  // Here d + k is 0, so no significant digit would be left to print.
  EXPECT_EQ(fmt_pe(1.5, 9, 2, -2), "*********");
}

TEST(FormatText, AAndL) {
  EXPECT_EQ(fmt_a("ABC", 5), "  ABC");
  // Text that is too long is cut on the right; unlike a number it does not turn into asterisks.
  EXPECT_EQ(fmt_a("ABCDEF", 4), "ABCD");
  EXPECT_EQ(fmt_a("ABCD", 4), "ABCD");
  EXPECT_EQ(fmt_a("", 2), "  ");
  // Plain A keeps the trailing blank, which belongs to the text.
  EXPECT_EQ(fmt_a("WHOLE TEXT "), "WHOLE TEXT ");
  EXPECT_EQ(fmt_l(true, 3), "  T");
  EXPECT_EQ(fmt_l(false, 1), "F");
  EXPECT_EQ(fmt_x(3), "   ");
  // fmt_x clamps a negative count to zero; passed on unclamped it would convert to a huge string
  // length.
  EXPECT_EQ(fmt_x(-1), "");
}

TEST(FormatLine, BuildsFieldsInOrder) {
  // str() returns a reference into the temporary Line, which lives until the end of the full
  // expression. That is long enough for the comparison, but the reference must not be kept.
  EXPECT_EQ(Line().x(1).a("*** AT OR NEAR LABEL ").i(500, 4).a(", IERR =").i(-1, 5).str(),
            " *** AT OR NEAR LABEL  500, IERR =   -1");
  // The four blanks after 1.00 belong to the G field and are written as text, so they stay at the
  // end of the record, where blanks from x() would not.
  EXPECT_EQ(Line().a("X=").f(1.5, 6, 2).e(12345.0, 11, 4).g(1.0, 10, 3).str(),
            "X=  1.50 0.1235E+05  1.00    ");
  // pe is called without k here, so its default of 1 gives one digit before the point.
  EXPECT_EQ(Line().pe(123.45, 12, 5).es(0.125, 10, 2).l(true, 2).a("AB", 3).str(),
            " 1.23450E+02  1.25E-01 T AB");
}

TEST(FormatLine, PositioningOnlyMovesTheColumn) {
  // Trailing positioning writes nothing; a field after it is preceded by blanks.
  EXPECT_EQ(Line().a("ab").x(5).str(), "ab");
  EXPECT_EQ(Line().a("ab").t(10).str(), "ab");
  // After x(2) the position is 4 while the text has 2 characters. The write of "c" finds the two
  // unequal, goes through place and fills the gap with blanks.
  EXPECT_EQ(Line().a("ab").x(2).a("c").str(), "ab  c");
  // Column 4 is position 3, hence three blanks, even on an empty record.
  EXPECT_EQ(Line().t(4).a("x").str(), "   x");
  // Tabbing back overwrites and keeps what lies beyond.
  EXPECT_EQ(Line().a("abcdef").t(10).a("X").t(2).a("YZ").str(), "aYZdef   X");
  // Overwriting has to advance the position as well; otherwise "R" would land on top of "Q".
  EXPECT_EQ(Line().a("abcdef").t(1).a("Q").a("R").str(), "QRcdef");
  EXPECT_EQ(Line().a("abc").t(0).a("Z").str(), "Zbc");  // columns start at 1
  Line line;
  line.a("q");
  // The conversion yields a reference to the text inside the Line, so the Line is a named variable
  // here and has to outlive s.
  const std::string& s = line;
  EXPECT_EQ(s, "q");
}

// --- Reading --------------------------------------------------------------------------------

std::uint64_t bits(double v) {
  // Gives the stored bit pattern. Comparing patterns is stricter than ==, which takes 0.0 and -0.0
  // as equal. The copy through memcpy avoids reading a double through a pointer of another type,
  // which the language leaves undefined.
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

TEST(ParseReal, AcceptsFreeFormNumbersExactly) {
  struct Case {
    const char* text;
    double want;
  };
  // A number too small for a double is accepted and becomes zero ("1E-400"), whereas one too large
  // is refused in the next test. The rows near 2.2E-308, 1.8E308 and 4.9E-324 are the smallest
  // normal, the largest and the smallest subnormal double, where a result scaled in several steps
  // would easily lose a bit.
  const Case cases[] = {
      {"0.1", 0.1},
      {"  -2.5  ", -2.5},
      {"+.5", 0.5},
      {"5.", 5.0},
      {"12", 12.0},
      {"1.5E3", 1500.0},
      {"1.5e-3", 1.5e-3},
      {"1.5D3", 1500.0},
      {"1.5d+3", 1500.0},
      {"2Q2", 200.0},
      {"1.5+3", 1500.0},
      {"1.5-3", 1.5e-3},
      {"000123.4500", 123.45},
      {"0.000001234", 1.234e-6},
      {"2.2250738585072014E-308", 2.2250738585072014e-308},
      {"1.7976931348623157D308", 1.7976931348623157e308},
      {"4.9406564584124654E-324", 4.9406564584124654e-324},
      {"1E-400", 0.0},
      {"0.30000000000000004", 0.30000000000000004},
      {"9007199254740993", 9007199254740992.0},  // halfway: nearest even
      {"\t7\t", 7.0},
  };
  for (const auto& c : cases) {
    double v = -99;
    // ASSERT stops here when the text is refused, since v would still be the marker and the bit
    // comparison would say nothing.
    ASSERT_TRUE(parse_real(c.text, v)) << c.text;
    EXPECT_EQ(bits(v), bits(c.want)) << c.text;
  }
  double v = 0;
  ASSERT_TRUE(parse_real("-0.0", v));
  // Checked by its sign bit because -0.0 == 0.0 holds.
  EXPECT_TRUE(std::signbit(v));
}

TEST(ParseReal, RejectsWhatIsNotANumber) {
  for (const char* text :
       {"",    "   ", "+",    "-",   ".",     "E5",    "1E",  "1E+",   "1.5+", "1.2.3",
        "1 2", "1,5", "0x10", "abc", "1.5F3", "1e400", "--1", "1E3.5", "inf",  "nan"}) {
    // The marker is set again for each text, so a rejected field that still stored a partial
    // result, such as 1.2 from "1.2.3", is caught.
    double v = 42;
    EXPECT_FALSE(parse_real(text, v)) << "'" << text << "'";
    EXPECT_EQ(v, 42) << text;
  }
}

TEST(ParseInt, AcceptsOnlyIntegersIn64Bits) {
  std::int64_t v = 0;
  EXPECT_TRUE(parse_int("  -42 ", v));
  EXPECT_EQ(v, -42);
  EXPECT_TRUE(parse_int("+7", v));
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(parse_int("9223372036854775807", v));
  EXPECT_EQ(v, INT64_MAX);
  // The negative limit has a magnitude that does not fit a positive int64_t, so it must be
  // accepted without passing through that value.
  EXPECT_TRUE(parse_int("-9223372036854775808", v));
  EXPECT_EQ(v, INT64_MIN);
  // Set once before the loop: none of the texts may change it, and the check after each one shows
  // which did.
  v = 5;
  for (const char* text :
       {"9223372036854775808", "-9223372036854775809", "1.0", "", "-", "1 2", "12a", "1e3"}) {
    EXPECT_FALSE(parse_int(text, v)) << text;
    EXPECT_EQ(v, 5) << text;
  }
}

TEST(ReadField, IntegerBlanksIgnoredOrZero) {
  struct Case {
    const char* field;
    bool blank_zero;
    bool ok;
    std::int64_t want;
  };
  // Under blank_zero, blanks before the number change nothing, while those inside or behind it
  // become digits: "  12 3" reads as 1203 and "  -1 " as -10. An empty or all-blank field is 0,
  // but a sign without digits is an error. The want of a row with ok false is only a filler.
  const Case cases[] = {
      {"  12 3", false, true, 123}, {"  12 3", true, true, 1203}, {"  -1 ", false, true, -1},
      {"  -1 ", true, true, -10},   {"     ", false, true, 0},    {"", true, true, 0},
      {" 1.0 ", false, false, 0},   {" - ", false, false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t v = 77;
    EXPECT_EQ(read_field_int(c.field, c.blank_zero, v), c.ok) << "'" << c.field << "'";
    // The value is compared only for accepted fields.
    if (c.ok) {
      EXPECT_EQ(v, c.want) << "'" << c.field << "'";
    }
  }
}

TEST(ReadField, RealWithImpliedPoint) {
  struct Case {
    const char* field;
    int d;
    bool blank_zero;
    double want;
  };
  // The implied point is placed in the digits before the exponent acts: "12345E2" with d = 2 is
  // 123.45 times 100, and "123-2" with d = 1 is 12.3 times 0.01. Blanks are settled first: "  1 5"
  // with d = 1 is 15 and so 1.5, or 105 and so 10.5 when blanks count as zeros.
  const Case cases[] = {
      {"12345", 2, false, 123.45},    {"  1.5", 2, false, 1.5},  // a point in the field wins
      {"  1 5", 1, false, 1.5},       {"  1 5", 1, true, 10.5},      {"-5", 2, false, -0.05},
      {"12345E2", 2, false, 12345.0}, {"1.5D+03", 4, false, 1500.0}, {"123-2", 1, false, 0.123},
      {"    ", 3, false, 0.0},        {"7", 0, false, 7.0},          {"0.1", 5, false, 0.1},
      {" 15 ", 0, true, 150.0},
  };
  for (const auto& c : cases) {
    double v = -1;
    ASSERT_TRUE(read_field_real(c.field, c.d, c.blank_zero, v)) << "'" << c.field << "'";
    // Bits are compared so that an error in the last place from applying the implied point in a
    // separate rounding step would show.
    EXPECT_EQ(bits(v), bits(c.want)) << "'" << c.field << "' d=" << c.d;
  }
  double v = 3;
  EXPECT_FALSE(read_field_real(" 1.2x", 2, false, v));
  EXPECT_FALSE(read_field_real("1..2", 2, false, v));
  EXPECT_EQ(v, 3);
}

TEST(ListDirected, SeparatorsRepeatsAndNulls) {
  // The record yields 1.5, 2, three times 4.0, one absent value from the double comma, two more
  // from "2*", and 7. A comma with blanks around it is a single separator, and the 99 behind the
  // slash is never delivered.
  ListDirected in("1.5, 2 3*4.0 ,, 2*  7 / 99");
  double v = 0;
  EXPECT_TRUE(in.next_real(v));
  EXPECT_EQ(v, 1.5);
  // The type is chosen per call, so integer and real reads can be mixed on one record.
  std::int64_t n = 0;
  EXPECT_TRUE(in.next_int(n));
  EXPECT_EQ(n, 2);
  for (int i = 0; i < 3; ++i) {
    v = 0;
    EXPECT_TRUE(in.next_real(v)) << i;
    EXPECT_EQ(v, 4.0);
  }
  // The empty item between two commas and the two of "2*" are absent: v stays as it was.
  v = -8;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(in.next_real(v)) << i;
  EXPECT_EQ(v, -8);
  // A false return alone does not tell an absent value from the end of the record; at_end makes
  // the difference, and here the 7 is still to come.
  EXPECT_FALSE(in.at_end());
  EXPECT_TRUE(in.next_real(v));
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(in.at_end());  // the slash ends the values
  EXPECT_FALSE(in.next_real(v));
  EXPECT_EQ(v, 7);
  // Neither absent values nor reading past the end counts as an error.
  EXPECT_TRUE(in.ok());
}

TEST(ListDirected, LeadingCommaEndsAndExponents) {
  // The comma in front of the 5 makes the first value absent, the blank before -3d-1 separates as
  // well as a comma does, and "2*" directly before the closing comma stands for two absent values.
  ListDirected in(" ,5,1.0D2 -3d-1,  6.02E23 2*,");
  double v = -1;
  EXPECT_FALSE(in.next_real(v));  // absent first value
  EXPECT_EQ(v, -1);
  ASSERT_TRUE(in.next_real(v));
  EXPECT_EQ(v, 5);
  ASSERT_TRUE(in.next_real(v));
  EXPECT_EQ(v, 100);
  ASSERT_TRUE(in.next_real(v));
  EXPECT_EQ(v, -0.3);
  ASSERT_TRUE(in.next_real(v));
  EXPECT_EQ(v, 6.02e23);
  EXPECT_FALSE(in.next_real(v));
  EXPECT_FALSE(in.next_real(v));
  EXPECT_TRUE(in.at_end());  // a comma closing the record adds no value
  EXPECT_FALSE(in.next_real(v));
  EXPECT_TRUE(in.ok());
}

TEST(ListDirected, QuotedTextsAndWords) {
  // Blanks inside quotes do not separate, a doubled quote stands for one, and a repeat count
  // applies to a quoted text as a whole. The quoted word behind the slash must not be read.
  ListDirected in(R"('it''s', "a ""b"" c"  WORD 2*'x y' '' /'after')");
  std::string s;
  ASSERT_TRUE(in.next_text(s));
  EXPECT_EQ(s, "it's");
  ASSERT_TRUE(in.next_text(s));
  EXPECT_EQ(s, R"(a "b" c)");
  ASSERT_TRUE(in.next_text(s));
  EXPECT_EQ(s, "WORD");
  ASSERT_TRUE(in.next_text(s));
  EXPECT_EQ(s, "x y");
  ASSERT_TRUE(in.next_text(s));
  EXPECT_EQ(s, "x y");
  // Two quotes with nothing between them are a present, empty text: the call returns true and
  // replaces the former "x y", unlike an absent item.
  ASSERT_TRUE(in.next_text(s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(in.next_text(s));
  EXPECT_TRUE(in.at_end());
  EXPECT_TRUE(in.ok());
}

TEST(ListDirected, ComplexItems) {
  // Parentheses hold the comma; blanks around the parts; repeats and absent values as for reals.
  ListDirected in("(3.0,4.0) ( -1.5E2 , 2 ),2*(0,1) , (1,2)/ (5,6)");
  double re = 9, im = 9;
  ASSERT_TRUE(in.next_complex(re, im));
  EXPECT_EQ(re, 3.0);
  EXPECT_EQ(im, 4.0);
  ASSERT_TRUE(in.next_complex(re, im));
  EXPECT_EQ(re, -150.0);
  EXPECT_EQ(im, 2.0);
  // The repeat covers the whole parenthesized item, so its inner comma must not end the first
  // copy.
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(in.next_complex(re, im));
    EXPECT_EQ(re, 0.0);
    EXPECT_EQ(im, 1.0);
  }
  ASSERT_TRUE(in.next_complex(re, im));
  EXPECT_EQ(im, 2.0);
  EXPECT_FALSE(in.next_complex(re, im));  // the slash ends the values
  EXPECT_TRUE(in.ok());
  // In order: no closing parenthesis, a wrong separator, one part only, a plain real, a part that
  // is no number, and one part too many.
  const char* bad[] = {"(1,2", "(1;2)", "(1)", "3.0", "(a,2)", "(1,2,3)"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // A new reader for each text, so that ok, once cleared by one item, cannot make the check of
    // the next one pass.
    ListDirected b(text);
    // Both parts are watched: in "(1,2" and "(1,2,3)" the first part is a good number, yet neither
    // output may be set.
    re = im = 7;
    EXPECT_FALSE(b.next_complex(re, im));
    EXPECT_FALSE(b.ok());
    EXPECT_EQ(re, 7);
    EXPECT_EQ(im, 7);
  }
  // A complex item is no real.
  ListDirected c("(1,2)");
  EXPECT_FALSE(c.next_real(re));
  EXPECT_FALSE(c.ok());
}

TEST(ListDirected, BadItemsClearOk) {
  {
    ListDirected in("1 abc 3");
    double v = 0;
    EXPECT_TRUE(in.next_real(v));
    // The first read left 1 in v, so a fresh marker is needed to see that the bad item stored
    // nothing.
    v = 9;
    EXPECT_FALSE(in.next_real(v));
    EXPECT_EQ(v, 9);
    EXPECT_FALSE(in.ok());
  }
  {
    ListDirected in("2.5");
    std::int64_t n = 4;
    EXPECT_FALSE(in.next_int(n));  // a real is not an integer
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(in.ok());
  }
  {
    // A repeat count has to be at least one; zero is an error, not a way to skip the item.
    ListDirected in("0*5");
    double v = 0;
    EXPECT_FALSE(in.next_real(v));
    EXPECT_FALSE(in.ok());
  }
  {
    ListDirected in("'open");
    std::string s;
    // The return value is left unchecked on purpose of the assertion below: the test settles only
    // that an unclosed quote clears ok.
    in.next_text(s);
    EXPECT_FALSE(in.ok());
  }
  {
    ListDirected in("   ");
    double v = 0;
    // A blank record is at its end before any read, and the read that follows fails without
    // clearing ok, so a caller can tell an empty record from a faulty one.
    EXPECT_TRUE(in.at_end());
    EXPECT_FALSE(in.next_real(v));
    EXPECT_TRUE(in.ok());
  }
}

}  // namespace
}  // namespace orva::format_test
