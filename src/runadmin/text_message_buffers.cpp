#include "runadmin/text_message_buffers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/format_into.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/views.h"

namespace orva {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kNul = '\0';
constexpr char kComma = ',';
constexpr char kChecksumMark = '*';
constexpr std::size_t kFieldWidth = 24;      // writer's work field
constexpr std::size_t kTokenReadWidth = 48;  // characters of a token read as a number
constexpr std::int32_t kMinCapacity = 10;

// --- Writer state ---------------------------------------------------------------------------

struct Writer {
  std::vector<char> buffer;  // capacity C = buffer.size()
  std::int32_t p = 1;        // next free character
  char& at(std::int32_t c) { return View1(buffer)(c); }
  bool line_has_items = false;
  std::string field = std::string(kFieldWidth, ' ');
};

Writer& writer() {
  return module_instance<Writer>(CHAR_ARRAY_WRITER::reset_writer);
}

std::int32_t writer_capacity() { return static_cast<std::int32_t>(writer().buffer.size()); }

// Places `text` (cut to the field) in the blank-filled work field, in place.
void set_field(std::string_view text) {
  std::string& field = writer().field;
  field.assign(kFieldWidth, ' ');
  std::copy_n(text.begin(), std::min(text.size(), kFieldWidth), field.begin());
}

// --- Reader state ---------------------------------------------------------------------------

struct Token {
  std::int32_t first = 0;  // character positions from 1; last < first for an empty token
  std::int32_t last = -1;
};

struct Reader {
  std::vector<char> text;
  std::int32_t n = 0;  // usable length
  std::vector<Token> tokens;
  std::int32_t t = 0;  // number of tokens
  std::int32_t k = 1;  // next token
};

Reader& reader() {
  return module_instance<Reader>(CHAR_ARRAY_READER::reset_reader);
}

// Usable length of a received text: the text ends at its first NUL (the writer hands its
// message over with one), and before the last asterisk that stands at character 2 or later of
// what is left (a checksum follows that asterisk).
std::int32_t usable_length(const std::vector<char>& text) {
  const auto end = std::find(text.begin(), text.end(), kNul);
  const auto rbegin = std::make_reverse_iterator(end);
  const auto star = std::find(rbegin, text.rend(), kChecksumMark);
  if (star != text.rend()) {
    const auto position = static_cast<std::int32_t>(std::distance(star, text.rend()));  // from 1
    if (position >= 2) return position - 1;
  }
  return static_cast<std::int32_t>(std::distance(text.begin(), end));
}

void split(std::int32_t& ierr) {
  Reader& r = reader();
  r.t = 0;
  r.k = 1;
  r.tokens.assign(static_cast<std::size_t>(r.n), Token{});
  const View1 at(r.text);
  const View1 tokens(r.tokens);
  std::int32_t s = 1;
  while (s <= r.n) {
    std::int32_t e = s;
    while (e <= r.n && at(e) != kComma && at(e) != kNul) ++e;
    std::int32_t end;
    bool last;
    if (e >= r.n) {
      // The last token: it ends at the last non-blank character of the whole text.
      last = true;
      end = r.n;
      while (end >= 1 && at(end) == ' ') --end;
    } else {
      end = e - 1;
      last = at(e) == kNul;
    }
    ++r.t;
    tokens(r.t) = Token{s, std::max(end, s - 1)};
    if (end < s) {
      ierr = -2;
      return;
    }
    if (last) return;
    s = e + 1;
  }
}

// The next token's characters, or nullptr (ierr -1) when none is left.
const Token* next_token(std::int32_t& ierr) {
  Reader& r = reader();
  if (r.k > r.t) {
    ierr = -1;
    return nullptr;
  }
  return &View1(r.tokens)(r.k);
}

std::string_view token_text(const Token& token) {
  const Reader& r = reader();
  const auto chars = View1(r.text).span(token.first, token.last - token.first + 1);
  return {chars.data(), chars.size()};
}

// A token that is one plain number (digits, sign, point and exponent letters, blanks around it)
// is its own value item: read without copying, as every token of a well-formed reply is.
bool plain_number(std::string_view text, std::string_view& item) {
  if (text.size() > kTokenReadWidth) return false;
  item = trim(text);
  if (item.empty()) return false;
  return std::all_of(item.begin(), item.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' ||
           c == 'D' || c == 'd' || c == 'Q' || c == 'q';
  });
}

// The first value item of the token's first 48 characters read free-format, "" when the token
// gives none (blanks, an absent value, a slash).
std::string value_item(const Token& token) {
  const std::string field = pad(token_text(token).substr(0, kTokenReadWidth), kTokenReadWidth);
  ListDirected list(field);
  std::string item;
  if (!list.next_text(item)) item.clear();
  return item;
}

// The item as single precision, rounded once from its decimal value. The double conversion
// decides, except for a double that falls exactly halfway between two floats, where rounding
// twice could go the wrong way; that item is converted to float directly.
bool item_to_float(std::string_view item, float& x) {
  double d = 0;
  if (!parse_real(item, d)) return false;
  float f = static_cast<float>(d);
  if (!std::isfinite(f)) return false;
  const float up = std::nextafter(f, std::numeric_limits<float>::infinity());
  const float down = std::nextafter(f, -std::numeric_limits<float>::infinity());
  const bool halfway = (static_cast<double>(f) + static_cast<double>(up)) / 2 == d ||
                       (static_cast<double>(f) + static_cast<double>(down)) / 2 == d;
  if (halfway) {
    // The same number in the form from_chars takes: exponent letter E, no plus sign in front.
    std::string s;
    bool digits_seen = false;
    bool exponent = false;
    for (char c : item) {
      if (c == ' ') continue;
      if (c == 'D' || c == 'd' || c == 'Q' || c == 'q' || c == 'e') c = 'E';
      if (c == 'E') exponent = true;
      if ((c == '+' || c == '-') && digits_seen && !exponent && s.back() != 'E') {
        s += 'E';
        exponent = true;
      }
      if (c >= '0' && c <= '9') digits_seen = true;
      if (c == '+' && (s.empty() || s.back() == 'E')) continue;
      s += c;
    }
    float direct = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), direct);
    if (res.ec == std::errc() && res.ptr == s.data() + s.size()) f = direct;
  }
  x = f;
  return true;
}

}  // namespace

// --- Writer ---------------------------------------------------------------------------------

namespace CHAR_ARRAY_WRITER {

void INITIALIZE_WRITER(std::int32_t& n) {
  if (n < kMinCapacity) n = kMinCapacity;
  Writer& w = writer();
  if (writer_capacity() < n) {
    try {
      std::vector<char>(static_cast<std::size_t>(n), ' ').swap(w.buffer);
    } catch (const std::bad_alloc&) {
      throw ProgramStop(1, "no memory for the message buffer");
    }
  }
  w.p = 1;
  w.line_has_items = false;
}

void ENSURE_CAPACITY(std::int32_t required) {
  Writer& w = writer();
  const std::int64_t c = writer_capacity();
  if (c >= required) return;
  const std::int64_t grown = std::max<std::int64_t>(required, 3 * c / 2 + 1);
  const std::int64_t capped =
      std::min<std::int64_t>(grown, std::numeric_limits<std::int32_t>::max());
  try {
    w.buffer.resize(static_cast<std::size_t>(capped), ' ');
  } catch (const std::bad_alloc&) {
    throw ProgramStop(1, "no memory for the message buffer");
  }
}

void PUTSTR() {
  Writer& w = writer();
  const std::string_view item = rtrim(trim(w.field));
  const auto a = static_cast<std::int32_t>(item.size());
  if (w.p + a + 1 > writer_capacity()) ENSURE_CAPACITY(w.p + a + 1);
  std::copy(item.begin(), item.end(), View1(w.buffer).ptr(w.p));
  w.at(w.p + a) = kComma;
  w.p += a + 1;
  w.line_has_items = true;
}

void PUT_INT(std::int32_t i) {
  set_field(fmt_i(i, 8));
  PUTSTR();
}

void PUT_REALSP(float x) {
  char text[20];
  set_field({text, static_cast<std::size_t>(fmt_f_to(text, x, 20, 5))});
  PUTSTR();
}

void PUT_REALDP(double x) { PUT_REALSP(static_cast<float>(x)); }

void PUT_STRING(std::string_view text) {
  set_field(text);
  PUTSTR();
}

void NEWLINE() {
  Writer& w = writer();
  if (w.line_has_items) {
    // The comma after the last item becomes the carriage return; there is always room for the
    // line feed, as an item leaves one character free behind it.
    w.at(w.p - 1) = kCr;
    w.at(w.p) = kLf;
    w.p += 1;
  } else {
    if (w.p + 2 > writer_capacity()) ENSURE_CAPACITY(w.p + 2);
    w.at(w.p) = kCr;
    w.at(w.p + 1) = kLf;
    w.p += 2;
  }
  w.line_has_items = false;
}

void GET_ARRAYSIZE(std::int32_t& size) { size = writer().p - 2; }

void WRITE_ARRAY(std::span<char> arr, std::int32_t n) {
  const Writer& w = writer();
  const std::int64_t k = std::min<std::int64_t>(
      {n, static_cast<std::int64_t>(w.p) - 2, static_cast<std::int64_t>(arr.size())});
  if (k < 1) return;
  std::copy_n(w.buffer.begin(), k - 1, arr.begin());
  const View1<char, std::int64_t> out(arr);
  out(k) = kNul;
}

std::int32_t capacity() { return writer_capacity(); }

std::string_view message() {
  const Writer& w = writer();
  return {w.buffer.data(), static_cast<std::size_t>(w.p - 1)};
}

void reset_writer() { writer() = Writer{}; }

}  // namespace CHAR_ARRAY_WRITER

// --- Reader ---------------------------------------------------------------------------------

namespace CHAR_ARRAY_READER {

void INITIALIZE(std::span<const char> arr, std::int32_t& ierr) {
  Reader& r = reader();
  r.text.assign(arr.begin(), arr.end());
  r.n = usable_length(r.text);
  split(ierr);
}

void PARSE(std::int32_t& ierr) { split(ierr); }

void GET_INT(std::int32_t& i, std::int32_t& ierr) {
  const Token* token = next_token(ierr);
  if (token == nullptr) return;
  ++reader().k;
  std::string_view item;
  std::string copied;
  if (!plain_number(token_text(*token), item)) {
    copied = value_item(*token);
    item = copied;
  }
  std::int64_t v = 0;
  if (item.empty() || !parse_int(item, v) || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    ierr = -2;
    return;
  }
  i = static_cast<std::int32_t>(v);
  ierr = 0;
}

void GET_REAL(float& x, std::int32_t& ierr) {
  const Token* token = next_token(ierr);
  if (token == nullptr) return;
  ++reader().k;
  std::string_view item;
  std::string copied;
  if (!plain_number(token_text(*token), item)) {
    copied = value_item(*token);
    item = copied;
  }
  if (item.empty() || !item_to_float(item, x)) {
    ierr = -2;
    return;
  }
  ierr = 0;
}

void GET_STRING(std::span<char> text, std::int32_t& ierr) {
  const Token* token = next_token(ierr);
  if (token == nullptr) return;
  ++reader().k;
  const std::string_view t = token_text(*token);
  std::fill(text.begin(), text.end(), ' ');
  std::copy_n(t.begin(), std::min(t.size(), text.size()), text.begin());
  ierr = 0;
}

void GET_STRING(FixedText& text, std::int32_t& ierr) {
  const Token* token = next_token(ierr);
  if (token == nullptr) return;
  ++reader().k;
  text = token_text(*token);
  ierr = 0;
}

void SKIP(std::int32_t& ierr) {
  if (next_token(ierr) == nullptr) return;
  ++reader().k;
  ierr = 0;
}

void RESET() { reader().k = 1; }

void GET_NTOKEN(std::int32_t& ntoken) { ntoken = reader().t; }

void reset_reader() { reader() = Reader{}; }

}  // namespace CHAR_ARRAY_READER

}  // namespace orva
