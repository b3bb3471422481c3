/*
 * Turns each drawing entry into a GraphicsCall and hands it to the one installed device. Entries
 * that answer something work out a default first, put it in the call's out list, and read the list
 * back after the device has had its chance to change it. The device pointer and the package's own
 * PostScript device are the shared state, held in a module instance. Calls can also be written as
 * text, with names taken from the same list that defines the enumeration.
 */
#include "plotting/graphics_package.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "base/module_state.h"
#include "plotting/postscript_device.h"

namespace orva {

namespace {

// The entry list is expanded a second time, as strings, so the names stand in enumerator order and
// can be indexed by the enum value. More entries than kGraphicsEntryCount would not compile.
#define ORVA_GRAPHICS_NAME(name) #name,
constexpr std::array<std::string_view, kGraphicsEntryCount> kEntryNames = {
    ORVA_GRAPHICS_ENTRIES(ORVA_GRAPHICS_NAME)};
#undef ORVA_GRAPHICS_NAME

// Owns the default device and remembers which device is in use.
struct GraphicsPackageState {
  // The package's own device draws the plot files; a test may put another in its place.
  std::unique_ptr<PostScriptDevice> postscript = std::make_unique<PostScriptDevice>();
  // A plain pointer without ownership. It must be declared after postscript, because members are
  // initialised in order of declaration and this one reads the other.
  GraphicsDevice* device = postscript.get();
};

// Declared ahead because package() and this function refer to each other.
void reset_graphics_package();

GraphicsPackageState& package() {
  return module_instance<GraphicsPackageState>(reset_graphics_package);
}

// The old default device is destroyed and a new one made. The device pointer stays right through
// the move, since moving a unique_ptr leaves the object it owns at the same address.
void reset_graphics_package() { package() = GraphicsPackageState{}; }

// A float holds integers exactly up to 2^24 = 16777216 in magnitude; larger ones may be rounded.
float as_real(std::int32_t v) { return static_cast<float>(v); }

// The first n elements of a table, never more than it holds.
std::vector<float> first(std::span<const float> table, std::int32_t n) {
  // A negative n is raised to 0 before the cast, as it would otherwise turn into a huge unsigned
  // count and take the whole table. For 5 values, n = 9 gives 5 and n = -1 gives none.
  const std::size_t count = std::min(table.size(), static_cast<std::size_t>(std::max(n, 0)));
  return {table.begin(), table.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Adds only the table elements, limited as in first(); the callers add the count themselves.
void append_words(std::vector<float>& args, std::span<const std::int32_t> table, std::int32_t n) {
  const std::size_t count = std::min(table.size(), static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t i = 0; i < count; ++i) args.push_back(as_real(table[i]));
}

// Hands a call to the installed device; false when there is none (nothing to do).
bool send(GraphicsCall& call) {
  GraphicsDevice* device = package().device;
  if (device == nullptr) return false;
  // The call goes by reference, so what the device writes into out is seen by the entry that built
  // it.
  device->receive(call);
  return true;
}

// Shorthand for entries that have scalar arguments only and expect no answer.
void send(GraphicsEntry entry, std::initializer_list<float> args) {
  if (package().device == nullptr) return;
  GraphicsCall call{entry, args, {}, {}, {}, {}};
  send(call);
}

// The text is cut to the given length, but the argument carries that length unchanged: "ABC" with
// length 10 is sent as "ABC" and 10, with length 2 as "AB" and 2.
void send_text(GraphicsEntry entry, std::string_view text, std::int32_t length) {
  if (package().device == nullptr) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
  GraphicsCall call{entry, {as_real(length)}, {}, {}, std::string(text.substr(0, n)), {}};
  send(call);
}

// The arguments are n followed by the entry's own ones. Each table is limited to its own size, so
// a device should go by the sizes of x and y, which can be smaller than n.
void send_curve(GraphicsEntry entry, std::span<const float> x, std::span<const float> y,
                std::int32_t n, std::initializer_list<float> args) {
  if (package().device == nullptr) return;
  GraphicsCall call{entry, {as_real(n)}, first(x, n), first(y, n), {}, {}};
  call.args.insert(call.args.end(), args);
  send(call);
}

// Answer i of a call, or the empty package's when the device left it out.
float answer(const GraphicsCall& call, std::size_t i, float fallback) {
  return i < call.out.size() ? call.out[i] : fallback;
}

void append_number(std::string& s, float v) {
  std::array<char, 32> buf{};
  // Without a format or precision, to_chars writes the shortest digits that read back to the same
  // float, independent of the locale: 1.0F becomes 1. The 32 characters are ample for that.
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  s.append(buf.data(), result.ptr);
}

void append_table(std::string& s, std::string_view label, const std::vector<float>& table) {
  // An empty table leaves out its label as well.
  if (table.empty()) return;
  s += label;
  for (const float v : table) {
    s += ' ';
    append_number(s, v);
  }
}

// Least and greatest of n values taken at every increment-th place; both are 0 when nothing is
// read. For 4, 9, 1, 7 with n = 2 and increment 2 the values read are 4 and 1.
void null_extremes(std::span<const float> table, std::int32_t n, std::int32_t increment,
                   float& least, float& greatest) {
  least = 0.0F;
  greatest = 0.0F;
  // A zero or negative increment counts as 1, so the index always advances; 64 bits keep it from
  // overflowing with large increments.
  const std::int64_t step = std::max(increment, 1);
  bool any = false;
  for (std::int64_t i = 0, k = 0; k < n && i < static_cast<std::int64_t>(table.size());
       ++k, i += step) {
    const float v = table[static_cast<std::size_t>(i)];
    // The first value read replaces the starting 0, which would otherwise count as data and give a
    // table of positive values a least value of 0.
    least = any ? std::min(least, v) : v;
    greatest = any ? std::max(greatest, v) : v;
    any = true;
  }
}

}  // namespace

// Tries steps in rising order and takes the first that covers the data. For 0.05 to 5.0000005 in 5
// intervals the search starts at 0.1, finds 0.1, 0.2 and 0.5 too short, and ends with 0 to 5 in
// steps of 1.
void rounded_axis_range(double least, double greatest, std::int32_t intervals, float& low,
                        float& high, float& step) {
  const int n = std::max(intervals, 1);
  // The logarithm and the search below need finite limits, so others get the plain range 0 to n.
  if (!std::isfinite(least) || !std::isfinite(greatest)) {
    low = 0.0F;
    high = static_cast<float>(n);
    step = 1.0F;
    return;
  }
  if (greatest < least) std::swap(least, greatest);
  // A single value is widened by a tenth of its size, 50 to 45..55, and zero to -1..1, since a
  // zero width has no logarithm to start from.
  if (!(greatest > least)) {
    const double half = least != 0.0 ? std::abs(least) * 0.1 : 1.0;
    least -= half;
    greatest += half;
  }
  // The power of ten at or below the exact interval width. A smaller step could not cover the
  // data, so nothing is missed by starting here.
  double s = std::pow(10.0, std::floor(std::log10((greatest - least) / n)));
  // The power can underflow to 0 or become infinite for extreme widths; multiplying such a start
  // by ten would never change it.
  if (!(s > 0.0) || !std::isfinite(s)) s = 1.0;
  // Data that pass a multiple of the step by a hair end on it: single-precision values such as
  // 2 pi / T of a listed period come out a few units of the last digit off the round number,
  // and a thousandth of a step is a fraction of a line's width on the page. Without this, 0.05
  // to 5.0000005 took steps of 2 to 10, twice the data.
  constexpr double kHair = 1.0e-3;
  constexpr std::array<double, 3> kMantissas = {1.0, 2.0, 5.0};
  // The loop has no end condition of its own: the mantissas repeat 1, 2, 5 and s grows tenfold
  // after each round, until a candidate is wide enough.
  for (std::size_t k = 0;; k = (k + 1) % kMantissas.size()) {
    const double candidate = s * kMantissas[k];
    // The tolerance lets a least value just under a multiple start on it: 0.9999 with step 1 gives
    // floor(1.0009) = 1, not 0.
    const double lo = std::floor(least / candidate + kHair) * candidate;
    if (lo + (n + kHair) * candidate >= greatest) {
      low = static_cast<float>(lo);
      // The upper end is n whole steps without the tolerance, so the greatest value may lie up to
      // a thousandth of a step above it.
      high = static_cast<float>(lo + n * candidate);
      step = static_cast<float>(candidate);
      // A step too small for single precision turns into 0 here; the search then goes on to larger
      // ones, which overwrite the three results.
      if (step > 0.0F) return;
    }
    if (k + 1 == kMantissas.size()) s *= 10.0;
  }
}

std::string_view graphics_entry_name(GraphicsEntry entry) {
  return kEntryNames[static_cast<std::size_t>(entry)];
}

std::string call_text(const GraphicsCall& call) {
  std::string s(graphics_entry_name(call.entry));
  s += '(';
  bool first_arg = true;
  // Writes the comma before each argument but the first, so the branches below need not know what
  // came before.
  auto separate = [&] {
    if (!first_arg) s += ", ";
    first_arg = false;
  };
  if (call.entry == GraphicsEntry::CHARC || call.entry == GraphicsEntry::AXTIT ||
      call.entry == GraphicsEntry::NITTTY) {
    // The text stands where the entry takes it: first, before its length or after the code.
    if (call.entry == GraphicsEntry::NITTTY && !call.args.empty()) {
      separate();
      append_number(s, call.args[0]);
    }
    separate();
    s += '\'' + call.text + '\'';
    // NITTTY has already written its code, args[0], ahead of the file name, so its loop starts at
    // 1. The forms are CHARC('AB', 2) and NITTTY(1, 'name').
    for (std::size_t i = call.entry == GraphicsEntry::NITTTY ? 1 : 0; i < call.args.size(); ++i) {
      separate();
      append_number(s, call.args[i]);
    }
  } else {
    for (const float v : call.args) {
      separate();
      append_number(s, v);
    }
  }
  s += ')';
  return s;
}

std::string call_record(const GraphicsCall& call) {
  std::string s = call_text(call);
  append_table(s, " x:", call.x);
  append_table(s, " y:", call.y);
  return s;
}

// The pointer is kept beyond this call, so a foreign device must stay alive until another is
// installed or the state is reset.
void install_graphics_device(GraphicsDevice* device) {
  GraphicsPackageState& p = package();
  p.device = device != nullptr ? device : p.postscript.get();
}

void VANT() { send(GraphicsEntry::VANT, {}); }

std::int32_t NITTTY(std::int32_t code, std::string_view file) {
  if (package().device == nullptr) return 1;
  // The handle 1 is put in out beforehand, so a device that ignores the answer leaves it standing.
  GraphicsCall call{GraphicsEntry::NITTTY, {as_real(code)}, {}, {}, std::string(file), {1.0F}};
  send(call);
  return static_cast<std::int32_t>(answer(call, 0, 1.0F));
}

void NITOPT(std::span<const std::int32_t> words, std::int32_t count) {
  if (package().device == nullptr) return;
  GraphicsCall call{GraphicsEntry::NITOPT, {}, {}, {}, {}, {}};
  append_words(call.args, words, count);
  // The count follows the words and is sent as given, even if the table held fewer.
  call.args.push_back(as_real(count));
  send(call);
}

// The entries from here to PLOLIN only forward their arguments in order; no range is checked on
// the way.
void NITDEV(std::int32_t code) { send(GraphicsEntry::NITDEV, {as_real(code)}); }
void CLRDEV(std::int32_t code, std::int32_t mode) {
  send(GraphicsEntry::CLRDEV, {as_real(code), as_real(mode)});
}
void SELDEV(std::int32_t code) { send(GraphicsEntry::SELDEV, {as_real(code)}); }
void RLSDEV(std::int32_t code) { send(GraphicsEntry::RLSDEV, {as_real(code)}); }
void VPORT(float x1, float x2, float y1, float y2) { send(GraphicsEntry::VPORT, {x1, x2, y1, y2}); }
void WINDW(float x1, float x2, float y1, float y2) { send(GraphicsEntry::WINDW, {x1, x2, y1, y2}); }
void BGNPIC(std::int32_t picture) { send(GraphicsEntry::BGNPIC, {as_real(picture)}); }
void ENDPIC() { send(GraphicsEntry::ENDPIC, {}); }
void SOFCHA(std::int32_t mode) { send(GraphicsEntry::SOFCHA, {as_real(mode)}); }
void ROTAD(float angle, std::int32_t axis) { send(GraphicsEntry::ROTAD, {angle, as_real(axis)}); }
void LINE(float x, float y, std::int32_t pen) { send(GraphicsEntry::LINE, {x, y, as_real(pen)}); }
void PLOLIN(float x, float y, std::int32_t pen) {
  send(GraphicsEntry::PLOLIN, {x, y, as_real(pen)});
}

void PAGPLO(float x, float y, float& ax, float& ay) {
  // x and y are copies, so a caller may pass the same variables for the point and for the answer.
  ax = x;
  ay = y;
  if (package().device == nullptr) return;
  GraphicsCall call{GraphicsEntry::PAGPLO, {x, y}, {}, {}, {}, {x, y}};
  send(call);
  ax = answer(call, 0, x);
  ay = answer(call, 1, y);
}

void PLOTAB(std::span<const float> x, std::span<const float> y, std::int32_t n, std::int32_t line) {
  send_curve(GraphicsEntry::PLOTAB, x, y, n, {as_real(line)});
}
// The device receives n, subdivisions and line in that order, after which come the two tables in x
// and y.
void PLOSMO(std::span<const float> x, std::span<const float> y, std::int32_t n,
            std::int32_t subdivisions, std::int32_t line) {
  send_curve(GraphicsEntry::PLOSMO, x, y, n, {as_real(subdivisions), as_real(line)});
}
void PLOMAR(std::span<const float> x, std::span<const float> y, std::int32_t n,
            std::int32_t marker) {
  send_curve(GraphicsEntry::PLOMAR, x, y, n, {as_real(marker)});
}

void MSIZE(float size) { send(GraphicsEntry::MSIZE, {size}); }
void COTIND(std::int32_t index) { send(GraphicsEntry::COTIND, {as_real(index)}); }
void CSIZES(float width, float height) { send(GraphicsEntry::CSIZES, {width, height}); }
void CSIZEL(float fx, float fy) { send(GraphicsEntry::CSIZEL, {fx, fy}); }
void CSHEA(float tangent) { send(GraphicsEntry::CSHEA, {tangent}); }
void CFONT(std::int32_t font) { send(GraphicsEntry::CFONT, {as_real(font)}); }
void CROTAD(float angle) { send(GraphicsEntry::CROTAD, {angle}); }
void CHARC(std::string_view text, std::int32_t length) {
  send_text(GraphicsEntry::CHARC, text, length);
}
void DEFPAG(float from, float to, std::int32_t axis) {
  send(GraphicsEntry::DEFPAG, {from, to, as_real(axis)});
}

void MIMATB(std::span<const float> table, std::int32_t n, std::int32_t increment, float& least,
            float& greatest) {
  null_extremes(table, n, increment, least, greatest);
  if (package().device == nullptr) return;
  // The whole table is sent, not just its first n values, because with an increment above 1 the n
  // values reach further into it.
  GraphicsCall call{
      GraphicsEntry::MIMATB, {as_real(n), as_real(increment)}, {table.begin(), table.end()}, {}, {},
      {least, greatest}};
  send(call);
  least = answer(call, 0, least);
  greatest = answer(call, 1, greatest);
}

void NICLAB(float least, float greatest, std::int32_t intervals, float& low, float& high,
            float& step) {
  // The rounded range is worked out before the call is built, so the device sees it in out next to
  // the unrounded limits in args and may replace any of the three.
  rounded_axis_range(least, greatest, intervals, low, high, step);
  if (package().device == nullptr) return;
  GraphicsCall call{GraphicsEntry::NICLAB, {least, greatest, as_real(intervals)}, {}, {}, {},
                    {low, high, step}};
  send(call);
  low = answer(call, 0, low);
  high = answer(call, 1, high);
  step = answer(call, 2, step);
}

void DEFAX(float low, float high, float step, std::int32_t axis) {
  send(GraphicsEntry::DEFAX, {low, high, step, as_real(axis)});
}

// The table goes in x, cut to n values, while args keep n as asked and the axis. DEFAXX differs
// only in the entry it names.
void DEFAXA(std::span<const float> table, std::int32_t n, std::int32_t axis) {
  if (package().device == nullptr) return;
  GraphicsCall call{
      GraphicsEntry::DEFAXA, {as_real(n), as_real(axis)}, first(table, n), {}, {}, {}};
  send(call);
}

void DEFAXX(std::span<const float> table, std::int32_t n, std::int32_t axis) {
  if (package().device == nullptr) return;
  GraphicsCall call{
      GraphicsEntry::DEFAXX, {as_real(n), as_real(axis)}, first(table, n), {}, {}, {}};
  send(call);
}

void AXIS(std::int32_t kind, std::int32_t axis) {
  send(GraphicsEntry::AXIS, {as_real(kind), as_real(axis)});
}
void AXTIC(std::int32_t partition) { send(GraphicsEntry::AXTIC, {as_real(partition)}); }
void AXGTIC(std::int32_t partition) { send(GraphicsEntry::AXGTIC, {as_real(partition)}); }
void AXALAB() { send(GraphicsEntry::AXALAB, {}); }
void AXTIT(std::string_view text, std::int32_t length) {
  send_text(GraphicsEntry::AXTIT, text, length);
}
void AXGRD(std::int32_t spacing, std::int32_t mode) {
  send(GraphicsEntry::AXGRD, {as_real(spacing), as_real(mode)});
}
void AXLAB(std::int32_t i1, std::int32_t i2, std::int32_t i3) {
  send(GraphicsEntry::AXLAB, {as_real(i1), as_real(i2), as_real(i3)});
}

void WRITOL(std::int32_t code, std::span<const std::int32_t> table, std::int32_t n, std::int32_t i4,
            std::int32_t i5) {
  if (package().device == nullptr) return;
  GraphicsCall call{GraphicsEntry::WRITOL, {as_real(code)}, {}, {}, {}, {}};
  append_words(call.args, table, n);
  // The table stands between code and n, so the places of the last three arguments depend on its
  // length; they are best found from the end. Code 7 with the table 1, 2 gives 7, 1, 2, 2, i4, i5.
  call.args.insert(call.args.end(), {as_real(n), as_real(i4), as_real(i5)});
  send(call);
}

void XLAT(float dx, float dy) { send(GraphicsEntry::XLAT, {dx, dy}); }

void DATDEV(std::int32_t i1, std::int32_t i2, std::span<const std::int32_t> table, std::int32_t n) {
  if (package().device == nullptr) return;
  GraphicsCall call{GraphicsEntry::DATDEV, {as_real(i1), as_real(i2)}, {}, {}, {}, {}};
  append_words(call.args, table, n);
  // As in WRITOL the count comes after its table, here as the last argument.
  call.args.push_back(as_real(n));
  send(call);
}

void CLICTL(std::int32_t mode) { send(GraphicsEntry::CLICTL, {as_real(mode)}); }
void AUTINC(float increment, std::int32_t mode) {
  send(GraphicsEntry::AUTINC, {increment, as_real(mode)});
}
void HISCHA() { send(GraphicsEntry::HISCHA, {}); }
void CLSTTY() { send(GraphicsEntry::CLSTTY, {}); }

}  // namespace orva
