#include "geometry/string_conversions.h"

#include <cmath>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "base/format.h"
#include "geometry/exception_list.h"

namespace orva {
namespace {

constexpr std::string_view kIntegerFailure = "Failed to convert integer to string: ";
constexpr std::string_view kRealFailure = "Failed to convert real number to string: ";
constexpr std::string_view kToIntegerFailure = "Failed to convert string to integer: ";
// The description of a failure is held in a field of this many characters.
constexpr std::size_t kMessageBufferLength = 200;
// How much of an offending text a description quotes.
constexpr std::size_t kQuotedTextLength = 120;

void record_failure(std::string_view fixed, std::string_view description,
                    const SOURCELOCATION& location) {
  EXCEPTION_MOD::THROW_MESSAGE(
      std::string(fixed) + std::string(rtrim(pad(description, kMessageBufferLength))), location);
}

// A rendered field without its blanks, or a failure when the field overflowed.
STRING from_field(const std::string& field, std::string_view fixed,
                  const SOURCELOCATION& location) {
  if (field.find('*') != std::string::npos) {
    record_failure(fixed, "the value does not fit its field", location);
    return {};
  }
  return STRING::INIT(trim(field));
}

constexpr int kIntegerWidth = 24;

STRING integer_text(std::int64_t value, const Where& at) {
  return from_field(fmt_i(value, kIntegerWidth), kIntegerFailure, SOURCELOCATION(at));
}

STRING real_text(double value, int width, int digits, const Where& at) {
  if (std::isnan(value)) {
    record_failure(kRealFailure, "the value is not a number", SOURCELOCATION(at));
    return {};
  }
  if (std::isinf(value)) {
    record_failure(kRealFailure, "the value is infinite", SOURCELOCATION(at));
    return {};
  }
  // A zero is written without a sign, whichever sign bit it carries.
  if (value == 0.0) value = 0.0;
  return from_field(fmt_g(value, width, digits), kRealFailure, SOURCELOCATION(at));
}

std::string quoted(std::string_view text) {
  const std::string_view shown = rtrim(text);
  return "'" + std::string(shown.substr(0, kQuotedTextLength)) +
         (shown.size() > kQuotedTextLength ? "...'" : "'");
}

}  // namespace

STRING TOSTRINGFROMINT8(std::int8_t value) {
  return integer_text(value, Where::current());
}

STRING TOSTRINGFROMINT16(std::int16_t value) {
  return integer_text(value, Where::current());
}

STRING TOSTRINGFROMINT32(std::int32_t value) {
  return integer_text(value, Where::current());
}

STRING TOSTRINGFROMINT64(std::int64_t value) {
  return integer_text(value, Where::current());
}

STRING TOSTRINGFROMREAL32(float value) {
  return real_text(static_cast<double>(value), 16, 9, Where::current());
}

STRING TOSTRINGFROMREAL64(double value) {
  return real_text(value, 24, 17, Where::current());
}

std::int32_t TOINTEGER(const STRING& text) {
  const std::string held = text.TOCHARS();
  const std::string_view s(held);
  auto fail = [&](std::string_view description) {
    record_failure(kToIntegerFailure, description, SOURCELOCATION(Where::current()));
    return 0;
  };
  std::size_t pos = s.find_first_not_of(' ');
  if (pos == std::string_view::npos) return fail("the text holds no value");
  bool negative = false;
  if (s[pos] == '+' || s[pos] == '-') {
    negative = s[pos] == '-';
    ++pos;
  }
  const std::size_t first_digit = pos;
  std::int64_t magnitude = 0;
  bool overflow = false;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
    magnitude = magnitude * 10 + (s[pos] - '0');
    if (magnitude > 2147483648LL) {
      overflow = true;
      magnitude = 2147483648LL;
    }
    ++pos;
  }
  const bool ended = pos == s.size() || s[pos] == ' ' || s[pos] == ',' || s[pos] == '/';
  if (pos == first_digit || !ended) return fail("bad integer in text " + quoted(s));
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (overflow || value > 2147483647LL) return fail("integer overflow in text " + quoted(s));
  return static_cast<std::int32_t>(value);
}

}  // namespace orva
