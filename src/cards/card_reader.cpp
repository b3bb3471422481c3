/*
 * Decodes free-format input cards: FRCARD loads a record into a buffer, and the typed entry points
 * then take integers, reals, names or text from it, item by item. FRITEM finds the next item and
 * treats "/", "&" and "$" as skipped item, continuation and end of data; the decoders start at the
 * column it leaves in the pointer. One shared CardReader holds the card, pointer, status and
 * options, so the result of a call depends on the calls before it. Errors lower the status and
 * mark a column instead of throwing, and callers ask FRSTAT or FREOF afterwards. Only repeated
 * ends of file stop the program.
 */
#include "cards/card_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "base/format.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

constexpr std::int32_t kColumns = frctrl::kColumns;
constexpr std::int32_t kBufferColumns = 300;  // card plus the sentinel columns 261..300
constexpr std::int32_t kMarkerPositions = 80;
constexpr std::int32_t kPrintedCardColumns = 259;
constexpr std::int32_t kPrintedMarkerPositions = 79;
constexpr std::int32_t kEof = frctrl::kEndOfFile;
constexpr std::int32_t kLanguageEnglish = 1;
constexpr std::int32_t kLanguageNorwegian = 2;

// Only Name is ever tested, to tell it from Integer, because both decode into a 32-bit integer;
// for the other kinds the argument type picks the decoder.
enum class ItemKind { Name = 1, Integer = 2, Real = 3, Double = 4 };

// The control block: control words, line buffer, marker line and options.
class CardReader {
 public:
  CardReader() { init(); }

  // Resets the control words, card, marks and group but not the options, which FRINIT sets through
  // their own functions.
  void init() {
    words_ = {0, 0, kConsoleInput, kConsoleOutput, 24, 0};
    columns_.fill(' ');
    const View1 columns(columns_);
    // Slashes go into columns 262, 264 and so on, with blanks between. The blank in 261 ends an
    // item that runs up to column 260, and each slash then reads as a skipped item, so arguments
    // beyond the end of the card keep their values.
    for (std::int32_t c = kColumns + 2; c <= kBufferColumns; c += 2) columns(c) = '/';
    clear_marks();
    group.clear();
  }

  std::int32_t& word(std::int32_t k) { return View1(words_)(k); }
  std::int32_t word(std::int32_t k) const { return View1(words_)(k); }
  std::int32_t& status() { return word(frctrl::kStatus); }
  std::int32_t& rest_absent() { return word(frctrl::kRestAbsent); }
  std::int32_t& pointer() { return word(frctrl::kColumnPointer); }
  std::int32_t input_unit() const { return word(frctrl::kInputUnit); }
  std::int32_t message_word() const { return word(frctrl::kMessageUnit); }
  std::int32_t name_bits() const { return word(frctrl::kNameBits); }

  // Character code of column c; beyond the buffer the sentinel slashes go on for ever, before
  // column 1 everything is blank.
  unsigned char column(std::int64_t c) const {
    // The column is 64-bit so that a pointer near the 32-bit limit can be stepped without
    // overflow.
    if (c < 1) return ' ';
    if (c > kBufferColumns) return '/';
    return static_cast<unsigned char>(View1<const char, std::int64_t>(columns_)(c));
  }
  std::string_view card() const { return std::string_view(columns_.data(), kColumns); }

  // Reads one record into columns 1..260, blank padded; characters beyond column 260 are not
  // read. Returns the I/O status; at the end of the file the buffer is left as it was.
  int read_record() {
    const int ios = units().read_line(input_unit(), record_);
    if (ios != 0) return ios;
    const std::size_t n = std::min<std::size_t>(record_.size(), kColumns);
    std::copy_n(record_.data(), n, columns_.data());
    // Filling stops at column 260; going further would wipe out the sentinel slashes that end the
    // searches.
    std::fill(columns_.begin() + static_cast<std::ptrdiff_t>(n), columns_.begin() + kColumns, ' ');
    return 0;
  }
  bool comment() const { return columns_[0] == '\''; }
  // Tabs and carriage returns become blanks, so they separate items and a record ending in CR LF
  // leaves no illegal character behind.
  void blank_controls() {
    for (std::int32_t c = 0; c < kColumns; ++c) {
      if (columns_[c] == '\t' || columns_[c] == '\r') columns_[c] = ' ';
    }
  }

  void lower_status() {
    // The status counts errors downwards and stops at the smallest integer instead of wrapping
    // round to a positive value.
    if (status() > std::numeric_limits<std::int32_t>::min()) --status();
  }
  void mark(std::int32_t c) {
    // Kept apart from mark_not_finite, since FRMARK chooses its heading by which of the two
    // happened.
    put_mark(c);
    illegal_ = true;
  }
  // A number that decoded to no finite value: marked at its first column and named in the
  // error block.
  void mark_not_finite(std::int32_t c, std::string_view item) {
    put_mark(c);
    // Only the first such number is kept for the message, although each one gets a star and lowers
    // the status.
    if (not_finite_.empty()) not_finite_ = item;
  }
  void clear_marks() {
    marker_.fill(' ');
    illegal_ = false;
    not_finite_.clear();
  }
  bool illegal() const { return illegal_; }
  const std::string& not_finite() const { return not_finite_; }
  std::string_view marks() const { return std::string_view(marker_.data(), marker_.size()); }

  // Message unit and language.
  bool messages() const { return message_word() != 0; }
  bool norwegian() const { return message_word() < 0; }
  // The sign of the message word picks the language and its size the unit: 6 writes English on
  // unit 6, -6 Norwegian on the same unit. Zero means no messages, so callers test messages()
  // before say. The smallest integer has no positive counterpart and is mapped to the largest.
  std::int32_t message_unit() const {
    const std::int32_t w = message_word();
    if (w >= 0) return w;
    return w == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                         : -w;
  }
  void say(std::string_view line) const { write_line(message_unit(), line); }
  void say(std::string_view english, std::string_view norsk) const {
    say(norwegian() ? norsk : english);
  }

  // Options.
  std::int32_t eof_limit = 10;
  std::int32_t eof_count = 0;
  std::int32_t eof_unit = 0;  // the input unit whose end of file set the status
  bool eof_warning = true;
  bool upper_names = false;
  bool upper_text = false;
  bool upper_verbatim = false;
  std::int32_t language = kLanguageEnglish;
  // The three switches count only when FRITEM is entered with a nonzero state, that is for text
  // items; numbers and names obey the control characters regardless.
  bool amp_switch = true;
  bool slash_switch = true;
  bool dollar_switch = true;
  // The data group the cards belong to, named in the error blocks (set_card_group).
  std::string group;

 private:
  void put_mark(std::int32_t c) {
    const View1 marker(marker_);
    // A column outside the marker line gets no star, but the error still lowers the status.
    if (c >= 1 && c <= kMarkerPositions) marker(c) = '*';
    lower_status();
  }

  bool illegal_ = false;
  std::string not_finite_;
  std::array<std::int32_t, 6> words_{};
  std::array<char, kBufferColumns> columns_{};
  std::array<char, kMarkerPositions> marker_{};
  std::string record_;
};

CardReader& reader() {
  // All functions here work on this one instance; the function handed over puts a freshly
  // constructed reader in its place.
  return module_instance<CardReader>([] { reader() = CardReader{}; });
}

bool is_digit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
bool is_letter(unsigned char ch) { return ch >= 'A' && ch <= 'Z'; }

std::int32_t upper(std::int32_t code) {
  FRUPPR(code);
  return code;
}

// Continuation: the next record replaces the card; the marks, status and "$" flag carry over.
// False at end of file (after the end-of-file handling) or a read error.
bool continuation() {
  CardReader& r = reader();
  // The search on the new record starts at column 1. Comment records are not skipped here as
  // FRCARD does: whatever record comes next becomes the card.
  r.pointer() = 0;
  if (r.read_record() != 0) {
    FREOFH();
    return false;
  }
  r.blank_controls();
  return true;
}

// First non-blank column after the pointer; the pointer is left on the column before it. Every
// search ends at the sentinel slash of column 262 at the latest.
std::int64_t next_nonblank() {
  CardReader& r = reader();
  // Only reads the pointer. FRITEM and FRONAM move it afterwards, while FRKEYL relies on it
  // staying at 0.
  std::int64_t c = static_cast<std::int64_t>(r.pointer()) + 1;
  while (r.column(c) == ' ') ++c;
  return c;
}

void set_pointer(std::int64_t c) {
  reader().pointer() = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(c, 0, std::numeric_limits<std::int32_t>::max()));
}

// Integer item from the column pointer to its ending blank; digits accumulate only while the
// card has no error, and a digit that would pass 2147483647 is an error.
std::int32_t decode_integer() {
  // FRITEM must have put the pointer on the first character. Once the status is nonzero no digit
  // counts: "12A4" marks the A and gives 12, and a later "57" on the same card gives 0. These
  // values still reach the arguments, so a caller has to check the status before using them.
  CardReader& r = reader();
  std::int64_t c = r.pointer();
  std::int32_t sign = 1;
  if (r.column(c) == '+') {
    ++c;
  } else if (r.column(c) == '-') {
    sign = -1;
    ++c;
  }
  std::int32_t value = 0;
  for (; c <= kColumns && r.column(c) != ' '; ++c) {
    set_pointer(c);
    const unsigned char ch = r.column(c);
    if (!is_digit(ch)) {
      r.mark(r.pointer());
      continue;
    }
    if (r.status() != 0) continue;
    const std::int32_t d = ch - '0';
    constexpr std::int32_t kTenth = std::numeric_limits<std::int32_t>::max() / 10;  // 214748364
    // 10 x 214748364 + 7 is exactly 2147483647, so a last digit above 7 would overflow. The sign
    // is applied afterwards, hence -2147483648 is refused as well.
    if (value > kTenth || (value == kTenth && d > 7)) {
      r.mark(r.pointer());
      continue;
    }
    value = 10 * value + d;
  }
  // Leaves the pointer on the blank after the item, from where the next search goes on.
  set_pointer(c);
  return sign * value;
}

// 10**n in the precision of T by repeated squaring, 1/10**|n| for a negative n.
template <class T>
T power_of_ten(std::int64_t n) {
  // For n = 13 (binary 1101) y starts as 10, x runs through 1e2, 1e4 and 1e8, and y picks up 1e4
  // and 1e8 to give 1e13. When the power overflows to infinity, a negative n gives 1/infinity = 0.
  std::uint64_t m = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
  T x = T(10);
  T y = (m % 2) ? x : T(1);
  while (m >>= 1) {
    x = x * x;
    if (m % 2) y = y * x;
  }
  return n < 0 ? T(1) / y : y;
}

// The value of a real item from its digits as decode_real gathers them: the integer digits
// kept and the count of those dropped, the fraction's examined digits, the exponent.
template <class T>
T real_item_value(T sign, T mantissa, std::int64_t dropped, T fraction, std::int32_t nfrac,
                  std::int64_t exponent) {
  // Trailing zeros go first so that a smaller power of ten is needed: "2.50" arrives as fraction
  // 50 with two digits and becomes 5 with one.
  while (nfrac > 0 && std::fmod(fraction, T(10)) == T(0)) {
    fraction = fraction / T(10);
    --nfrac;
  }
  T a = mantissa;
  // The whole sum is later multiplied by 10^dropped, so the fraction is scaled down by that much
  // beforehand. For 1234567890.5 the mantissa is 123456789 with one digit dropped, the fraction
  // adds 5 x 10^-2, and 123456789.05 x 10 gives the number.
  if (fraction != T(0)) a = a + fraction * power_of_ten<T>(-(nfrac + dropped));
  T value = sign * a;
  const std::int64_t p = dropped + exponent;
  // A zero stays zero whatever its exponent (0 times an overflowed power would be NaN).
  if (p != 0 && a != T(0)) value = value * power_of_ten<T>(p);
  return value;
}

// Real item: at most nine significant integer digits (the first dropped digit rounds), nine
// fraction digits (the rest are not examined), an exponent after "E" or "e".
template <class T>
T decode_real() {
  CardReader& r = reader();
  constexpr std::int64_t kExponentCap = 1000000;  // far beyond any power of ten of T
  const std::int64_t first = r.pointer();
  std::int64_t c = first;
  T mantissa = 0;
  std::int64_t dropped = 0;
  T fraction = 0;
  std::int32_t nfrac = 0;
  std::int64_t exponent = 0;
  T sign = 1;
  std::int64_t esign = 1;
  if (r.column(c) == '+') {
    ++c;
  } else if (r.column(c) == '-') {
    sign = -1;
    ++c;
  }
  // Only "E" and "e" lead to an exponent; a "D" here is an illegal character like any other
  // letter.
  auto ends_integer = [&](unsigned char ch) {
    return ch == '.' || ch == 'E' || ch == 'e' || ch == ' ';
  };
  for (; c <= kColumns && !ends_integer(r.column(c)); ++c) {
    set_pointer(c);
    const unsigned char ch = r.column(c);
    if (!is_digit(ch)) {
      r.mark(r.pointer());
      continue;
    }
    if (r.status() != 0) continue;
    const std::int32_t d = ch - '0';
    // Below 1e8 there is room for another digit, so nine significant ones fit and leading zeros
    // cost nothing. "1234567895" keeps 123456789, the dropped 5 rounds it to 123456790, and one
    // dropped digit makes the result 1234567900.
    if (mantissa < T(100000000)) {
      mantissa = T(10) * mantissa + T(d);
    } else {
      if (dropped == 0 && d >= 5) mantissa = mantissa + T(1);
      ++dropped;
    }
  }
  if (r.column(c) == '.') {
    ++c;
    for (; c <= kColumns; ++c) {
      const unsigned char ch = r.column(c);
      if (ch == 'E' || ch == 'e' || ch == ' ') break;
      // Characters after the ninth fraction digit are passed over unread up to the exponent or a
      // blank, so an illegal one among them is not marked.
      if (nfrac >= 9) continue;  // not examined
      set_pointer(c);
      ++nfrac;
      if (!is_digit(ch)) {
        r.mark(r.pointer());
        continue;
      }
      if (r.status() == 0) fraction = T(10) * fraction + T(ch - '0');
    }
  }
  if (r.column(c) == 'E' || r.column(c) == 'e') {
    ++c;
    if (r.column(c) == '+') {
      ++c;
    } else if (r.column(c) == '-') {
      esign = -1;
      ++c;
    }
    for (; c <= kColumns && r.column(c) != ' '; ++c) {
      set_pointer(c);
      const unsigned char ch = r.column(c);
      if (!is_digit(ch)) {
        r.mark(r.pointer());
        continue;
      }
      // The cap is tested before the digit is added, so the exponent stays below 10000000 and
      // cannot overflow however many digits follow.
      if (r.status() == 0 && exponent < kExponentCap) exponent = 10 * exponent + (ch - '0');
    }
  }
  set_pointer(c);

  T value = real_item_value<T>(sign, mantissa, dropped, fraction, nfrac, esign * exponent);
  // Beyond the range of T: no reader can use it, so the card fails here, at its item.
  if (!std::isfinite(value) && r.status() == 0) {
    std::string item;
    for (std::int64_t k = first; k < c && k <= kColumns; ++k) {
      item += static_cast<char>(r.column(k));
    }
    r.mark_not_finite(static_cast<std::int32_t>(first), item);
  }
  return value;
}

// Name item: the first character must be a letter "A".."Z"; characters are packed while
// 8 x (characters stored) does not exceed the packing limit, at most four.
std::int32_t decode_name() {
  CardReader& r = reader();
  std::int64_t c = r.pointer();
  auto code_of = [&](std::int64_t col) {
    std::int32_t code = r.column(col);
    // Only with names folded to upper case does a lower-case first letter pass the letter test.
    if (r.upper_names) code = upper(code) & 0xFF;
    return code;
  };
  if (!is_letter(static_cast<unsigned char>(code_of(c)))) r.mark(r.pointer());
  char bytes[4] = {' ', ' ', ' ', ' '};
  std::int64_t k = 0;
  for (; c <= kColumns && r.column(c) != ' '; ++c) {
    // With a limit of 24, k = 0 to 3 gives 0, 8, 16 and 24, so four characters are stored; a limit
    // of 16 stores three. The rest of a longer name is skipped, not refused.
    if (k < 4 && 8 * k <= r.name_bits()) {
      bytes[k] = static_cast<char>(code_of(c));
      ++k;
    }
  }
  set_pointer(c);
  return pack4(std::string_view(bytes, 4));
}

// The body shared by the 24 typed entry points.
template <class T, std::size_t N>
void typed_items(ItemKind kind, const std::array<T*, N>& args) {
  CardReader& r = reader();
  // At end of file, or once "$" has been met on this card, the arguments keep what the caller put
  // in them, which is how default values work.
  if (r.status() == kEof) return;
  if (r.rest_absent() == 0) {
    for (T* arg : args) {
      // State 0 makes FRITEM obey all three control characters. With the card "1 / 3", three
      // arguments get 1, their old value, and 3.
      std::int32_t state = 0;
      FRITEM(state);
      if (state == -1) break;
      if (state == 0) continue;
      if constexpr (std::is_same_v<T, std::int32_t>) {
        *arg = kind == ItemKind::Name ? decode_name() : decode_integer();
      } else {
        *arg = decode_real<T>();
      }
    }
  }
  // Printed once after the last argument, so one error block shows the stars of all items in the
  // call.
  if (r.status() < 0 && r.status() != kEof) FRMARK(2);
}

template <class... A>
void int_items(ItemKind kind, A&... a) {
  typed_items<std::int32_t, sizeof...(A)>(kind, {&a...});
}

void two_empty_lines() {
  reader().say("");
  reader().say("");
}

// Text of length `length` assigned through a scratch copy of a FixedText.
template <class F>
void with_fixed(FixedText& text, F&& f) {
  // Works on a copy that starts with the old text, so characters the decoder does not touch
  // survive; if it throws, the original is unchanged.
  std::string scratch = text.str();
  f(std::span<char>(scratch));
  text = scratch;
}

// A word other than ON or OFF leaves the switch as it was.
bool switch_value(std::string_view onoff, bool& sw) {
  if (fixed_equal(onoff, "ON")) {
    sw = true;
  } else if (fixed_equal(onoff, "OFF")) {
    sw = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// --- Cards and items ----------------------------------------------------------------------------

void FRCARD() {
  // The card state is cleared before reading, because FREOFH sets the end-of-file status during
  // the read and a later reset would lose it.
  CardReader& r = reader();
  r.clear_marks();
  r.status() = 0;
  r.rest_absent() = 0;
  r.pointer() = 0;
  for (;;) {
    // A read error is handled as an end of file, so that a reader looping to the end of its
    // input still comes to the end-of-file limit.
    if (r.read_record() != 0) {
      FREOFH();
      return;
    }
    if (!r.comment()) break;
  }
  r.blank_controls();
}

void FRITEM(std::int32_t& state) {
  // On entry state is 0 for numbers and names, 1 for text. On return 1 means an item starts at the
  // pointer, 0 that it was skipped or the file ended, -1 that the rest of the card is absent. If
  // the file had already ended, state comes back unchanged, so callers check the status first.
  CardReader& r = reader();
  if (r.status() == kEof) return;
  for (;;) {
    const std::int64_t c = next_nonblank();
    const unsigned char ch = r.column(c);
    if (ch == '/') {
      set_pointer(c);
      // With the slash switch off a slash on the card is text, but a sentinel slash beyond column
      // 260 still ends the card.
      state = (state == 1 && !r.slash_switch && c <= kColumns) ? 1 : 0;
      return;
    }
    // After a continuation the loop searches the new record from column 1, so several "&" records
    // can follow each other.
    if (ch == '&' && (state == 0 || r.amp_switch)) {
      if (!continuation()) {
        state = 0;
        return;
      }
      continue;
    }
    set_pointer(c);
    if (ch == '$' && (state == 0 || r.dollar_switch)) {
      state = -1;
      r.rest_absent() = 1;
      return;
    }
    state = 1;
    return;
  }
}

// Successive calls go on from the pointer, so FRINT2 followed by FRINT1 reads the same items as
// one FRINT3.
void FRINT1(std::int32_t& a1) { int_items(ItemKind::Integer, a1); }
void FRINT2(std::int32_t& a1, std::int32_t& a2) { int_items(ItemKind::Integer, a1, a2); }
void FRINT3(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3) {
  int_items(ItemKind::Integer, a1, a2, a3);
}
void FRINT4(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4) {
  int_items(ItemKind::Integer, a1, a2, a3, a4);
}
void FRINT5(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5) {
  int_items(ItemKind::Integer, a1, a2, a3, a4, a5);
}
void FRINT6(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5, std::int32_t& a6) {
  int_items(ItemKind::Integer, a1, a2, a3, a4, a5, a6);
}

void FRNAM1(std::int32_t& a1) { int_items(ItemKind::Name, a1); }
void FRNAM2(std::int32_t& a1, std::int32_t& a2) { int_items(ItemKind::Name, a1, a2); }
void FRNAM3(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3) {
  int_items(ItemKind::Name, a1, a2, a3);
}
void FRNAM4(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4) {
  int_items(ItemKind::Name, a1, a2, a3, a4);
}
void FRNAM5(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5) {
  int_items(ItemKind::Name, a1, a2, a3, a4, a5);
}
void FRNAM6(std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4,
            std::int32_t& a5, std::int32_t& a6) {
  int_items(ItemKind::Name, a1, a2, a3, a4, a5, a6);
}

// The arithmetic is done in float from the first digit, so rounding and range are those of a
// float, not of a double narrowed afterwards.
void FRREA1(float& a1) { typed_items<float, 1>(ItemKind::Real, {&a1}); }
void FRREA2(float& a1, float& a2) { typed_items<float, 2>(ItemKind::Real, {&a1, &a2}); }
void FRREA3(float& a1, float& a2, float& a3) {
  typed_items<float, 3>(ItemKind::Real, {&a1, &a2, &a3});
}
void FRREA4(float& a1, float& a2, float& a3, float& a4) {
  typed_items<float, 4>(ItemKind::Real, {&a1, &a2, &a3, &a4});
}
void FRREA5(float& a1, float& a2, float& a3, float& a4, float& a5) {
  typed_items<float, 5>(ItemKind::Real, {&a1, &a2, &a3, &a4, &a5});
}
void FRREA6(float& a1, float& a2, float& a3, float& a4, float& a5, float& a6) {
  typed_items<float, 6>(ItemKind::Real, {&a1, &a2, &a3, &a4, &a5, &a6});
}

// Converts a string with the arithmetic of decode_real but without the shared reader: no marks and
// no status. The whole string must be a finite number, otherwise the result is false and value is
// untouched. "5." and ".5" are accepted; ".", "1E", "1E39" and anything with a trailing blank are
// refused.
bool card_real_value(std::string_view item, float& value) {
  constexpr std::int64_t kExponentCap = 1000000;
  std::size_t c = 0;
  // Reading past the end gives a blank, which ends each digit loop, so the steps below need no
  // length checks.
  const auto at = [&](std::size_t k) { return k < item.size() ? item[k] : ' '; };
  float sign = 1;
  if (at(c) == '+' || at(c) == '-') sign = at(c++) == '-' ? -1.0f : 1.0f;
  float mantissa = 0, fraction = 0;
  std::int64_t dropped = 0, exponent = 0, esign = 1;
  std::int32_t nfrac = 0;
  bool digits = false;
  for (; is_digit(static_cast<unsigned char>(at(c))); ++c) {
    digits = true;
    const std::int32_t d = at(c) - '0';
    if (mantissa < 100000000.0f) {
      mantissa = 10.0f * mantissa + static_cast<float>(d);
    } else {
      if (dropped == 0 && d >= 5) mantissa = mantissa + 1.0f;
      ++dropped;
    }
  }
  if (at(c) == '.') {
    for (++c; is_digit(static_cast<unsigned char>(at(c))); ++c) {
      digits = true;
      if (nfrac >= 9) continue;  // not examined
      ++nfrac;
      fraction = 10.0f * fraction + static_cast<float>(at(c) - '0');
    }
  }
  if (!digits) return false;
  if (at(c) == 'E' || at(c) == 'e') {
    ++c;
    if (at(c) == '+' || at(c) == '-') esign = at(c++) == '-' ? -1 : 1;
    if (!is_digit(static_cast<unsigned char>(at(c)))) return false;
    for (; is_digit(static_cast<unsigned char>(at(c))); ++c) {
      if (exponent < kExponentCap) exponent = 10 * exponent + (at(c) - '0');
    }
  }
  if (c != item.size()) return false;
  const float v =
      real_item_value<float>(sign, mantissa, dropped, fraction, nfrac, esign * exponent);
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

void FRDBL1(double& a1) { typed_items<double, 1>(ItemKind::Double, {&a1}); }
void FRDBL2(double& a1, double& a2) { typed_items<double, 2>(ItemKind::Double, {&a1, &a2}); }
void FRDBL3(double& a1, double& a2, double& a3) {
  typed_items<double, 3>(ItemKind::Double, {&a1, &a2, &a3});
}
void FRDBL4(double& a1, double& a2, double& a3, double& a4) {
  typed_items<double, 4>(ItemKind::Double, {&a1, &a2, &a3, &a4});
}
void FRDBL5(double& a1, double& a2, double& a3, double& a4, double& a5) {
  typed_items<double, 5>(ItemKind::Double, {&a1, &a2, &a3, &a4, &a5});
}
void FRDBL6(double& a1, double& a2, double& a3, double& a4, double& a5, double& a6) {
  typed_items<double, 6>(ItemKind::Double, {&a1, &a2, &a3, &a4, &a5, &a6});
}

void DECC1(std::span<char> text, std::int32_t nw) {
  CardReader& r = reader();
  if (r.status() == kEof) return;
  // A bad width lowers the status without marking a column, since no character on the card is at
  // fault.
  if (nw < 1 || nw > kColumns) {
    r.lower_status();
    if (r.messages()) {
      two_empty_lines();
      r.say(" *** ERROR IN DECC1 ***", " *** FEIL I DECC1 ***");
      r.say("     PARAMETER NW OUT OF RANGE", "     PARAMETER NW HAR ULOVLIG VERDI");
    }
    return;
  }
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), kColumns));
  std::int32_t count = nw;
  if (static_cast<std::size_t>(nw) > text.size()) {
    if (r.messages()) {
      two_empty_lines();
      r.say(" *** WARNING FROM DECC1", " *** ADVARSEL FRA DECC1");
      r.say(Line()
                .a(r.norwegian() ? "     VIRKELIG LENGDE P] INNDATA STRENG:"
                                 : "     ACTUAL LENGTH OF INPUT STRING IS:")
                .i(length, 5)
                .str());
      r.say(Line()
                .a(r.norwegian() ? "     SPESIFISERT LENGDE (NW)          :"
                                 : "     SPECIFIED LENGTH (NW)           :")
                .i(nw, 5)
                .str());
      r.say(Line()
                .a("  ")
                .i(length, 5)
                .a(r.norwegian() ? " TEGN TOLKES" : " CHARACTERS ARE DECODED")
                .str());
    }
    // A width beyond the text is only a warning; decoding goes on with the characters that fit.
    count = length;
  }
  std::int32_t state = 1;
  FRITEM(state);
  if (state != 1) return;
  // Reached only when an item was found, so a skipped item leaves the text as it was. Characters
  // past count are not blanked.
  std::fill_n(text.begin(), count, ' ');
  std::int64_t c = r.pointer();
  const View1 chars(text);
  for (std::int32_t i = 1; i <= count && c <= kColumns && r.column(c) != ' '; ++i, ++c) {
    std::int32_t code = r.column(c);
    if (r.upper_text) code = upper(code);
    chars(i) = static_cast<char>(code);
  }
  while (c <= kColumns && r.column(c) != ' ') ++c;
  // The item is consumed whole: with nw = 4, "ABCDEF" stores ABCD, and the next search starts
  // after the F.
  set_pointer(c);
}

void DECC1(FixedText& text, std::int32_t nw) {
  with_fixed(text, [&](std::span<char> t) { DECC1(t, nw); });
}

void DECT1(std::span<char> text, std::int32_t nw) {
  CardReader& r = reader();
  if (r.status() == kEof) return;
  if (nw < 0) {
    if (r.messages()) {
      two_empty_lines();
      r.say(" *** ERROR IN DECT1", " *** FEIL I DECT1");
      r.say(Line()
                .a(r.norwegian() ? " *** NEGATIV VERDI P] NW (=" : " *** NEGATIVE VALUE OF NW (=")
                .i(nw, 8)
                .a(")")
                .str());
    }
    r.lower_status();
    return;
  }
  std::int32_t state = 1;
  FRITEM(state);
  if (state != 1) return;
  // Checked after the search, so an empty text counts as an error only if the card has an item for
  // it.
  if (text.empty()) {
    if (r.messages()) {
      two_empty_lines();
      r.say(" *** ERROR IN DECT1", " *** FEIL I DECT1");
      r.say(" *** ACTUAL LENGTH OF CTEXT IS ZERO OR NEGATIVE",
            " *** CTEXT HAR LENGDE NULL ELLER NEGATIV");
    }
    r.lower_status();
    return;
  }
  const std::size_t length = text.size();
  std::size_t count = length;
  if (nw >= 1 && static_cast<std::size_t>(nw) < length) count = static_cast<std::size_t>(nw);
  const std::int64_t start = r.pointer();
  // Copies columns as they stand, blanks included; nw = 0 means the full text length. The pointer
  // lands on the column after the field, and searches begin one further: a field of 3 from column
  // 5 takes 5 to 7, and the next item is looked for from column 9.
  const std::int64_t advance = nw == 0 ? static_cast<std::int64_t>(length) : nw;
  set_pointer(std::min<std::int64_t>(start + advance, kColumns));
  std::fill_n(text.begin(), count, ' ');
  // Columns past 260 are not copied, so a field reaching over the card's end stays blank there.
  for (std::size_t i = 0; i < count && start + static_cast<std::int64_t>(i) <= kColumns; ++i) {
    std::int32_t code = r.column(start + static_cast<std::int64_t>(i));
    if (r.upper_verbatim) code = upper(code);
    text[i] = static_cast<char>(code);
  }
}

void DECT1(FixedText& text, std::int32_t nw) {
  with_fixed(text, [&](std::span<char> t) { DECT1(t, nw); });
}

void FRONAM(std::int32_t& name, std::int32_t& iflag) {
  CardReader& r = reader();
  // The flag stays 0 at end of file too, with name unchanged, so the caller needs FREOF to tell
  // that from a decoded name.
  iflag = 0;
  if (r.status() == kEof) return;
  std::int64_t c;
  for (;;) {
    c = next_nonblank();
    set_pointer(c);
    if (r.column(c) != '&') break;
    if (!continuation()) return;
  }
  std::int32_t code = r.column(c);
  if (r.upper_names || r.upper_text) code = upper(code);
  // Stepping back one column lets FRNAM1 find the same item again, or, when the flag is -1, leaves
  // a number, slash or "$" for the caller's next call.
  set_pointer(c - 1);
  if (is_letter(static_cast<unsigned char>(code & 0xFF))) {
    FRNAM1(name);
  } else {
    iflag = -1;
  }
}

bool FRKEYL() {
  CardReader& r = reader();
  // Asks whether the card starts with a letter and leaves the pointer at 0, so the keyword can
  // still be decoded. An empty card meets the sentinel slash and gives false.
  r.pointer() = 0;
  if (r.status() == kEof) return false;
  const std::int64_t c = next_nonblank();
  std::int32_t code = r.column(c);
  if (r.upper_names || r.upper_text) code = upper(code);
  return is_letter(static_cast<unsigned char>(code & 0xFF));
}

void FRSKIP(std::int32_t iflag) {
  CardReader& r = reader();
  // The faulty card has to be printed before the loop, since FRCARD overwrites the buffer.
  if (iflag != 0 && r.messages()) {
    two_empty_lines();
    r.say(" *** ERROR - THIS CARD IMAGE IS ILLEGAL :", " *** FEIL - DETTE KORTBILDET ER ULOVLIG :");
    r.say(" " + std::string(r.card().substr(0, kPrintedMarkerPositions)));
  }
  std::int32_t count = 0;
  for (;;) {
    FRCARD();
    if (FREOF()) return;
    // Stops with the keyword card loaded and its pointer at 0, ready for decoding. Cards before it
    // are counted; at end of file the count is not reported.
    if (FRKEYL()) break;
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
  }
  if (iflag != 0 && count > 0 && r.messages()) {
    r.say(Line()
              .a(r.norwegian() ? " DE" : " THE")
              .i(count, 5)
              .a(r.norwegian() ? " ETTERFOLGENDE KORTBILDER ER HOPPET OVER"
                               : " CARD IMAGES SUBSEQUENT TO THIS ARE SKIPPED")
              .str());
  }
}

// --- Control, options and messages ------------------------------------------------------------

void FRINIT() {
  reader().init();
  FREOFN(10);
  FREOFW(1);
  FRMODE("OFF", "OFF", "OFF", "ENG");
  FROPT("ALL", "ON");
}

void FRSETW(std::int32_t k, std::int32_t v) {
  if (k >= 1 && k <= 6) reader().word(k) = v;
}

void FRGETW(std::int32_t k, std::int32_t& v) {
  CardReader& r = reader();
  // Words 1 to 6 are the control words, and the range from kFirstColumnWord gives the card's
  // columns, one character each. For other numbers v is left alone.
  if (k >= 1 && k <= 6) {
    v = r.word(k);
  } else if (k >= frctrl::kFirstColumnWord && k < frctrl::kFirstColumnWord + kColumns) {
    const char ch = static_cast<char>(r.column(k - frctrl::kFirstColumnWord + 1));
    v = pack4(std::string_view(&ch, 1));
  }
}

std::int32_t FRSTAT() { return reader().status(); }

bool FREOF() { return reader().status() == kEof; }

void set_card_group(std::string_view group) {
  // For an all-blank name find_last_not_of returns npos, and npos + 1 wraps to 0, which gives an
  // empty group.
  reader().group = group.substr(0, group.find_last_not_of(' ') + 1);
}

void FRRWND() {
  CardReader& r = reader();
  // Nothing is read: the card in the buffer is made decodable again from column 1, with earlier
  // errors forgotten.
  r.clear_marks();
  // An exhausted input unit has no card to decode again: its end of file stays. One met on
  // another unit (a file read in the middle of this one) belongs to that file and is cleared.
  if (!(r.status() == kEof && r.eof_unit == r.input_unit())) r.status() = 0;
  r.rest_absent() = 0;
  r.pointer() = 0;
}

void FROPT(std::string_view which, std::string_view onoff) {
  CardReader& r = reader();
  const bool all = fixed_equal(which, "ALL");
  if (all || fixed_equal(which, "$")) switch_value(onoff, r.dollar_switch);
  if (all || fixed_equal(which, "/")) switch_value(onoff, r.slash_switch);
  if (all || fixed_equal(which, "&")) switch_value(onoff, r.amp_switch);
}

void FRMODE(std::string_view names, std::string_view text, std::string_view verbatim,
            std::string_view language) {
  CardReader& r = reader();
  switch_value(names, r.upper_names);
  switch_value(text, r.upper_text);
  switch_value(verbatim, r.upper_verbatim);
  // This language affects only which characters FRUPPR folds; the language of messages follows the
  // sign of the message word.
  if (fixed_equal(language, "ENG")) {
    r.language = kLanguageEnglish;
  } else if (fixed_equal(language, "NOR")) {
    r.language = kLanguageNorwegian;
  }
}

void FREOFN(std::int32_t n) {
  reader().eof_limit = n;
  // Setting a limit also restarts the count; reading a card successfully does not.
  reader().eof_count = 0;
}

void FREOFW(std::int32_t k) { reader().eof_warning = k > 0; }

void FREOFH() {
  CardReader& r = reader();
  r.status() = kEof;
  // Remembered so that FRRWND can tell the end of this unit from that of another one read in
  // between.
  r.eof_unit = r.input_unit();
  if (r.eof_count < std::numeric_limits<std::int32_t>::max()) ++r.eof_count;
  if (r.eof_warning && r.messages()) {
    two_empty_lines();
    r.say(" *** WARNING FROM FREAD - END OF FILE", " *** ADVARSEL FRA FREAD - SLUTT P] FIL");
    r.say("     NO DECODING OF THIS CARD IMAGE", "     INGEN DEKODING AV DETTE KORTBILDET");
  }
  // The stop comes when the count exceeds the limit: with 10, the eleventh end of file throws. A
  // negative limit turns the stop off.
  if (r.eof_limit >= 0 && r.eof_count > r.eof_limit) {
    const bool shown = r.messages();
    if (shown) r.say(" *** PROGRAM ABORTED BY FREAD!", " *** PROGRAMMET AVBRUTT AV FREAD!");
    throw ProgramStop(1, "program aborted by the card reader after repeated end of file",
                      shown ? ProgramStop::Report::AlreadyShown : ProgramStop::Report::ToPrint);
  }
}

void FRMARK(std::int32_t k) {
  CardReader& r = reader();
  if (k == 1) {
    r.mark(r.pointer());
  } else if (k == 2) {
    if (!r.messages()) return;
    r.say("");
    // This heading also serves when the status was lowered without any mark, as by a bad width in
    // DECC1, so the block never lacks one.
    if (r.illegal() || r.not_finite().empty()) {
      r.say(" *** ERROR IN FREAD *** ILLEGAL CHARACTER", " *** FEIL I FREAD *** ULOVLIG TEGN");
    }
    if (!r.not_finite().empty()) {
      r.say(" *** ERROR IN FREAD *** NUMBER OUT OF RANGE : " + r.not_finite(),
            " *** FEIL I FREAD *** TALL UTENFOR OMRAADET : " + r.not_finite());
    }
    if (!r.group.empty()) {
      r.say("     IN DATA GROUP : " + r.group, "     I DATAGRUPPE : " + r.group);
    }
    // Both lines get the same leading blank, which keeps each star under its column.
    r.say(" " + std::string(r.card().substr(0, kPrintedCardColumns)));
    r.say(" " + std::string(r.marks().substr(0, kPrintedMarkerPositions)));
    r.say("");
  } else {
    r.clear_marks();
  }
}

void FRUPPR(std::int32_t& code) {
  const std::int32_t low = code & 0xFF;
  const std::int32_t bound = reader().language == kLanguageNorwegian ? 125 : 122;
  // Only the low byte is tested and the upper bytes of the word stay as they are. In Norwegian
  // mode codes 123 to 125 also fold, to 91 to 93, where the Norwegian 7-bit character set has its
  // three extra letters.
  if (low >= 97 && low <= bound) code -= 32;
}

std::int32_t FRCHAR(std::int32_t k, std::int32_t /*unused*/, std::int32_t w) {
  if (k < 1 || k > 4) return 0;
  const std::string chars = unpack4(w);
  return static_cast<unsigned char>(View1(chars)(k));
}

void NOOPCH(std::string_view /*text*/, std::int32_t /*count*/, std::int32_t /*length*/) {}

void NOOPIA(std::span<const std::int32_t> /*iarr*/, std::int32_t /*count*/) {}

// --- Line cursor ---------------------------------------------------------------------------------

int card_read_line(std::string& line) {
  // Bypasses the card buffer: the record goes to the caller, while the current card, pointer and
  // status stay.
  return units().read_line(reader().input_unit(), line);
}

int card_step_back() { return units().backspace(reader().input_unit()); }

// A view into the buffer, not a copy; the next card read changes the text behind it.
std::string_view card_image() { return reader().card(); }

void read_verbatim_item(std::span<char> text, std::int32_t nw) {
  CardReader& r = reader();
  // Saved one by one, because FROPT("ALL", "OFF") overwrites all three and they may have differed.
  // With "&" off, DECT1 reads no further record and stays on this card.
  const bool dollar = r.dollar_switch;
  const bool slash = r.slash_switch;
  const bool amp = r.amp_switch;
  FROPT("ALL", "OFF");
  DECT1(text, nw);
  r.dollar_switch = dollar;
  r.slash_switch = slash;
  r.amp_switch = amp;
}

struct CardReaderGuard::Saved {
  CardReader block;
};

// Copies the whole reader, so a nested read can change units, options and card freely and the
// destructor brings everything back, end-of-file count included. The position of the input unit is
// not part of the copy.
CardReaderGuard::CardReaderGuard() : saved_(std::make_unique<Saved>(Saved{reader()})) {}

CardReaderGuard::~CardReaderGuard() { reader() = saved_->block; }

}  // namespace orva
