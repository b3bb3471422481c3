/*
 * Keeps text items and signal values in flat arrays addressed from position 1, and refuses a
 * transfer that would not fit instead of doing part of it. The packed string array holds no state:
 * the caller passes width, count and storage on each call. The signal buffer keeps one capacity
 * and one cursor for the whole module, shared by appending and reading, so a reset has to stand
 * between filling an array and reading it back. The specification is built by NEW_SPEC, then one
 * ADD_TO_SPEC per entry, then read out by GET_SPEC. It stores its two text lists through the
 * packed string array.
 */
#include "extlink/gec_buffers.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/bridge_text.h"

namespace orva {

namespace GEC_STRING_ARRAY_MOD {
namespace {

// Item i's characters, or an empty span with the status when it is refused.
template <class C>
std::span<C> item(std::span<C> string, std::int32_t L, std::int32_t n, std::int32_t i,
                  std::int32_t& ierr) {
  if (i < 1) {
    ierr = -1;
    return {};
  }
  const std::int64_t start = GET_ISTART(i, L);
  // Both tests are needed: with width 4 and n = 5, item 4 passes i <= n but covers positions 13 to
  // 16, which a string of 12 characters does not hold.
  if (i > n || L < 0 ||
      !check_input_range(start, L, std::ssize(string), Where::current(), OnFault::kRefuse)) {
    ierr = -2;
    return {};
  }
  ierr = 0;
  // The span aliases the caller's storage, so what ADD copies into it lands in the packed string
  // itself.
  return View1<C, std::int64_t>(string).span(start, L);
}

}  // namespace

void STR_ARRAY_CLEAR(std::span<char> string, std::int32_t L, std::int32_t n) {
  // The product is formed in 64 bits and a negative one counts as zero. The fill then stops at the
  // end of the string even if n * L is larger.
  const std::int64_t total = std::max<std::int64_t>(std::int64_t{L} * n, 0);
  std::fill_n(string.begin(), std::min<std::int64_t>(total, std::ssize(string)), ' ');
}

void STR_ARRAY_ADD(std::span<char> string, std::int32_t L, std::int32_t n, std::int32_t i,
                   std::string_view text, std::int32_t& ierr) {
  const std::span<char> dest = item(string, L, n, i, ierr);
  if (ierr != 0) return;
  // Padding to the item's full width overwrites what a longer earlier text left there. With L = 4,
  // "z" is stored as "z" and three blanks, and "abcdef" as "abcd".
  const std::string value = pad(text, dest.size());
  std::copy(value.begin(), value.end(), dest.begin());
}

void STR_ARRAY_GET(std::span<const char> string, std::int32_t L, std::int32_t n, std::int32_t i,
                   std::span<char> text, std::int32_t& ierr) {
  const std::span<const char> src = item(string, L, n, i, ierr);
  if (ierr != 0) return;
  const std::string value = pad(std::string_view(src.data(), src.size()), text.size());
  std::copy(value.begin(), value.end(), text.begin());
}

// Positions count from 1 and both ends belong to the item: item 3 of width 4 runs from 9 to 12.
std::int32_t GET_ISTART(std::int32_t i, std::int32_t L) { return (i - 1) * L + 1; }
std::int32_t GET_IEND(std::int32_t i, std::int32_t L) { return i * L; }

// The tests run in this order and the first that fails gives the status, so a bad index hides a
// length that is also too short. Nothing is read or written here.
std::int32_t VALIDATE_DATA(std::int32_t L, std::int32_t n, std::int32_t i,
                           std::int32_t required_length, std::int32_t text_length) {
  if (i < 1) return -1;
  if (std::int64_t{n} * L < required_length) return -2;
  if (L < text_length) return -3;
  return 0;
}

}  // namespace GEC_STRING_ARRAY_MOD

namespace GEC_SIGNAL_MOD {
namespace {

// The capacity starts at 0, so a transfer of one or more values is refused until
// RESET_SIGNAL_COUNTER has run.
struct SignalBuffer {
  std::int32_t capacity = 0;
  std::int32_t cursor = 1;
};

// Declared ahead because signal_buffer passes it to module_instance while its own body calls
// signal_buffer.
void reset_signal_buffer();

SignalBuffer& signal_buffer() { return module_instance<SignalBuffer>(reset_signal_buffer); }

void reset_signal_buffer() { signal_buffer() = SignalBuffer{}; }

// The m positions from the cursor, when they lie inside the capacity, the buffer and the
// caller's values; the cursor then moves past them.
bool take_range(std::size_t buffer_size, std::size_t values_size, std::int32_t m,
                std::int32_t& start, std::int32_t& ierr) {
  SignalBuffer& b = signal_buffer();
  // The last position touched, in 64 bits so that a large m cannot wrap. With the cursor on 6 and
  // capacity 10, m = 5 gives 10 and is accepted, while m = 6 gives 11 and is refused.
  const std::int64_t last = std::int64_t{b.cursor} + m - 1;
  // The negative test comes first because the last comparison casts m to an unsigned type. A
  // refusal leaves the cursor where it was, so a smaller request can still succeed.
  if (m < 0 || last > b.capacity || last > static_cast<std::int64_t>(buffer_size) ||
      static_cast<std::size_t>(m) > values_size) {
    ierr = -1;
    return false;
  }
  start = b.cursor;
  b.cursor += m;
  ierr = 0;
  return true;
}

}  // namespace

void RESET_SIGNAL_COUNTER(std::int32_t capacity) {
  signal_buffer().capacity = capacity;
  signal_buffer().cursor = 1;
}

void APPEND_SIGNAL_VALUES(std::span<double> buffer, std::span<const double> values, std::int32_t m,
                          std::int32_t& ierr) {
  std::int32_t start = 0;
  if (!take_range(buffer.size(), values.size(), m, start, ierr)) return;
  std::copy_n(values.begin(), m, View1<double>(buffer).ptr(start));
}

void GET_SIGNAL_VALUES(std::span<const double> buffer, std::span<double> values, std::int32_t m,
                       std::int32_t& ierr) {
  std::int32_t start = 0;
  if (!take_range(buffer.size(), values.size(), m, start, ierr)) return;
  std::copy_n(View1<const double>(buffer).ptr(start), m, values.begin());
}

std::int32_t signal_cursor() { return signal_buffer().cursor; }

}  // namespace GEC_SIGNAL_MOD

namespace GEC_SIGNAL_SPEC_MOD {
namespace {

// L1, L2 and n describe how the two lists are packed and must stay those given to NEW_SPEC while
// entries are added. Entries below next are stored; next = n + 1 means full, which is also the
// state before the first NEW_SPEC (n = 0, next = 1).
struct SignalSpec {
  // Each list one character longer than it holds, as every text store of the link.
  std::array<char, kSpecListLength + kStoreRoom> identifiers = blank();
  std::array<char, kSpecListLength + kStoreRoom> names = blank();
  std::vector<std::int32_t> counts;
  std::int32_t L1 = 0;
  std::int32_t L2 = 0;
  std::int32_t n = 0;
  std::int32_t next = 1;

  static std::array<char, kSpecListLength + kStoreRoom> blank() {
    std::array<char, kSpecListLength + kStoreRoom> a;
    a.fill(' ');
    return a;
  }
};

void reset_signal_spec();

SignalSpec& signal_spec() { return module_instance<SignalSpec>(reset_signal_spec); }

void reset_signal_spec() { signal_spec() = SignalSpec{}; }

// The first `n` characters of `from` into `to`, after blanking `to` over `n` characters; both
// as far as `to` reaches.
void copy_list(std::span<const char> from, std::span<char> to, std::int64_t n) {
  // Characters of the output beyond n are left alone: two identifiers of width 3 change the first
  // 6 characters of an 8-character output.
  const std::span<char> part =
      to.first(n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), to.size()));
  std::ranges::fill(part, ' ');
  std::ranges::copy(from.first(std::min(part.size(), from.size())), part.begin());
}

}  // namespace

void NEW_SPEC(std::int32_t L1, std::int32_t L2, std::int32_t n, std::int32_t iunit,
              std::int32_t& ierr) {
  // Widened before multiplying so that the limit is tested on the true length: 256 * 75 = 19200
  // just fits, 256 * 76 = 19456 does not.
  const std::int64_t n1 = std::int64_t{L1} * n;
  const std::int64_t n2 = std::int64_t{L2} * n;
  // n has its own test because a negative width times a negative n gives a positive product. The
  // refusal comes before any store is touched, so the previous specification survives it.
  if (n1 > kSpecListLength || n2 > kSpecListLength || n1 < 0 || n2 < 0 || n < 0) {
    write_line(iunit,
               " ** ERROR: String too long. String length not supported in this ORVA build **");
    write_line(iunit, " ** ERROR in new_spec **");
    ierr = -1;
    return;
  }
  SignalSpec& s = signal_spec();
  s.identifiers.fill(' ');
  s.names.fill(' ');
  s.counts.assign(static_cast<std::size_t>(n), 0);
  s.L1 = L1;
  s.L2 = L2;
  s.n = n;
  s.next = 1;
  ierr = 0;
}

void ADD_TO_SPEC(std::string_view identifier, std::string_view name, std::int32_t m,
                 std::int32_t& ierr) {
  SignalSpec& s = signal_spec();
  if (s.next > s.n) {
    ierr = -1;
    return;
  }
  // If the name is refused after the identifier was stored, neither the count nor next changes, so
  // the next call writes over the same entry.
  GEC_STRING_ARRAY_MOD::STR_ARRAY_ADD(s.identifiers, s.L1, s.n, s.next, identifier, ierr);
  if (ierr == 0) GEC_STRING_ARRAY_MOD::STR_ARRAY_ADD(s.names, s.L2, s.n, s.next, name, ierr);
  if (ierr != 0) {
    // Either status of STR_ARRAY_ADD is reported as -1, the same as a full specification.
    ierr = -1;
    return;
  }
  View1<std::int32_t>(s.counts)(s.next) = m;
  s.next += 1;
}

std::int32_t GET_ARRAY_LENGTH() {
  const SignalSpec& s = signal_spec();
  // Entries not yet added count as 0, so the sum is also valid while the specification is being
  // built.
  return std::accumulate(s.counts.begin(), s.counts.end(), std::int32_t{0});
}

void GET_SPEC(std::span<char> identifiers, std::span<char> names, std::span<std::int32_t> counts) {
  const SignalSpec& s = signal_spec();
  copy_list(s.identifiers, identifiers, std::int64_t{s.L1} * s.n);
  copy_list(s.names, names, std::int64_t{s.L2} * s.n);
  // Elements of the output past the n stored counts keep their values.
  std::copy_n(s.counts.begin(), std::min(s.counts.size(), counts.size()), counts.begin());
}

}  // namespace GEC_SIGNAL_SPEC_MOD

}  // namespace orva
