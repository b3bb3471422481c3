#include "geometry/string_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/test_support.h"
#include "geometry/exception_list.h"

namespace orva::string_conversions_test {
namespace {

using Conversions = test_support::FolderConsoleTest;

// The general form with d significant digits built from the C library's correctly rounded
// scientific form, as an independent reference (exact ties are not among the values used).
std::string reference_general(double v, int d) {
  if (v == 0.0) return "0." + std::string(static_cast<std::size_t>(d - 1), '0');
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", d - 1, std::fabs(v));
  const std::string text(buffer);
  std::string digits = text.substr(0, 1) + text.substr(2, static_cast<std::size_t>(d - 1));
  const int k = std::atoi(text.c_str() + text.find('e') + 1) + 1;  // digits before the point
  std::string out = v < 0 ? "-" : "";
  if (k >= 0 && k <= d) {
    if (k == 0) return out + "0." + digits;
    return out + digits.substr(0, static_cast<std::size_t>(k)) + "." +
           digits.substr(static_cast<std::size_t>(k));
  }
  char exponent[16];
  if (std::abs(k) <= 99) {
    std::snprintf(exponent, sizeof exponent, "E%c%02d", k < 0 ? '-' : '+', std::abs(k));
  } else {
    std::snprintf(exponent, sizeof exponent, "%c%03d", k < 0 ? '-' : '+', std::abs(k));
  }
  return out + "0." + digits + exponent;
}

TEST_F(Conversions, IntegerTexts) {
  EXPECT_EQ(TOSTRINGFROMINT32(1).TOCHARS(), "1");
  EXPECT_EQ(TOSTRINGFROMINT32(0).TOCHARS(), "0");
  EXPECT_EQ(TOSTRINGFROMINT32(-42).TOCHARS(), "-42");
  EXPECT_EQ(TOSTRINGFROMINT32(std::numeric_limits<std::int32_t>::min()).TOCHARS(), "-2147483648");
  EXPECT_EQ(TOSTRINGFROMINT8(-128).TOCHARS(), "-128");
  EXPECT_EQ(TOSTRINGFROMINT16(32767).TOCHARS(), "32767");
  EXPECT_EQ(TOSTRINGFROMINT64(std::numeric_limits<std::int64_t>::min()).TOCHARS(),
            "-9223372036854775808");
  EXPECT_EQ(TOSTRINGFROMINT64(std::numeric_limits<std::int64_t>::max()).TOCHARS(),
            "9223372036854775807");
  // Element names are built from a parent name, "_" and the number.
  EXPECT_EQ((STRING::INIT("line") + "_" + TOSTRINGFROMINT32(12)).TOCHARS(), "line_12");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);
}

TEST_F(Conversions, RealTexts) {
  struct Case {
    double value;
    bool single;
    const char* text;
  };
  for (const Case& c : {
           Case{0.0, true, "0.00000000"},
           Case{1.5, true, "1.50000000"},
           Case{0.25, true, "0.250000000"},
           Case{100.0, true, "100.000000"},
           Case{1.0e9, true, "0.100000000E+10"},
           Case{1.0e-5, true, "0.999999975E-05"},
           Case{-2.75, true, "-2.75000000"},
           Case{123456789.0, true, "123456792."},
           Case{0.1, true, "0.100000001"},
           Case{-0.0, true, "0.00000000"},
           // Ties round away from zero.
           Case{1234567.125, true, "1234567.13"},
           Case{-1234567.125, true, "-1234567.13"},
           Case{1.5, false, "1.5000000000000000"},
           Case{0.1, false, "0.10000000000000001"},
           Case{1.0e-300, false, "0.10000000000000000-299"},
           Case{1.0e300, false, "0.10000000000000001+301"},
           Case{0.0, false, "0.0000000000000000"},
           Case{std::ldexp(1.0, -25), false, "0.29802322387695313E-07"},
           Case{99999999999999999.0, false, "0.10000000000000000E+18"},
       }) {
    const STRING s =
        c.single ? TOSTRINGFROMREAL32(static_cast<float>(c.value)) : TOSTRINGFROMREAL64(c.value);
    EXPECT_EQ(s.TOCHARS(), c.text) << c.value << (c.single ? " (32-bit)" : " (64-bit)");
  }
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);
}

TEST_F(Conversions, RealTextsAgreeWithGeneralEditing) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::uniform_int_distribution<int> wide_exponent(-305, 305);
  for (int i = 0; i < 200; ++i) {
    // Every fifth value spans the whole double range; the others lie in the float range too.
    const double v = mantissa(random) *
                     std::pow(10.0, i % 5 == 4 ? wide_exponent(random) : exponent(random) % 37);
    const float f = static_cast<float>(v);
    if (i % 5 != 4) {
      const std::string single = TOSTRINGFROMREAL32(f).TOCHARS();
      EXPECT_EQ(single, std::string(trim(fmt_g(f, 16, 9)))) << v;
      EXPECT_EQ(single, reference_general(f, 9)) << v;
    }
    const std::string dbl = TOSTRINGFROMREAL64(v).TOCHARS();
    EXPECT_EQ(dbl, std::string(trim(fmt_g(v, 24, 17)))) << v;
    EXPECT_EQ(dbl, reference_general(v, 17)) << v;
  }
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);
}

TEST_F(Conversions, NonFiniteRealsFailIntoTheList) {
  for (double v :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_TRUE(TOSTRINGFROMREAL64(v).ISEMPTY());
    EXPECT_TRUE(TOSTRINGFROMREAL32(static_cast<float>(v)).ISEMPTY());
  }
  ASSERT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 6);
  const EXCEPTION e = EXCEPTION_MOD::CATCHNEXT();
  EXPECT_EQ(e.GETMESSAGE().substr(0, 41), "Failed to convert real number to string: ");
  EXPECT_GT(e.GETLINENUMBER(), 0);
  EXPECT_NE(e.GETFILENAME().trimmed().find("string_conversions"), std::string::npos);
}

TEST_F(Conversions, TextToInteger) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  for (const Case& c :
       {Case{" 42 ", 42}, Case{"-7,8", -7}, Case{"12 abc", 12}, Case{"+5/", 5},
        Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1}, Case{"007", 7}}) {
    EXPECT_EQ(TOINTEGER(STRING::INIT(c.text)), c.value) << c.text;
  }
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);

  std::int32_t expected_records = 0;
  for (const char* bad : {"", "    ", "abc", "1.5", "12abc", "-", "+ 3", ",5", "2147483648",
                          "-2147483649", "99999999999999999999"}) {
    TOINTEGER(STRING::INIT(bad));
    ++expected_records;
    ASSERT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), expected_records) << bad;
    const EXCEPTION e = EXCEPTION_MOD::CATCHNEXT(true);
    EXPECT_EQ(e.GETMESSAGE().substr(0, 37), "Failed to convert string to integer: ") << bad;
    EXCEPTION_MOD::CLEARALL();
    expected_records = 0;
  }
  TOINTEGER(STRING());
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
  EXPECT_FALSE(EXCEPTION_MOD::ANYERRORS());
}

}  // namespace
}  // namespace orva::string_conversions_test
