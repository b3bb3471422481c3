// Stored-record layouts: each record kind names its words in one list, and that list generates
// both the word-position constants code reads with and the table of names that dumps print, so
// a name is written once and the two can never drift apart.
//
// A list is a macro that applies X to every word, X(name, position, ...):
//
//   #define ORVA_KELM_WORDS(X) X(ITYELM, 1) X(NPTH, 4) X(NPTV, 5)
//   namespace kelm {
//   ORVA_RECORD_LAYOUT(kLayout, ORVA_KELM_WORDS)
//   }
//
// gives kelm::ITYELM == 1, ... and kelm::kLayout == {{"ITYELM", 1}, {"NPTH", 4}, {"NPTV", 5}},
// in list order. A list may carry further columns after the position for the one reader that
// needs them (a dump's way of printing the word); the layout itself ignores them. Positions are
// 1-based word numbers (ORVA_RECORD_LAYOUT) or offsets from the record's first word
// (ORVA_RECORD_LAYOUT_FROM0), as the record kind counts them; no two names of one list may share
// a position (checked at compile time).
//
// Each name is a word of its record kind (layout::WordOf), not a bare number: a record view
// (layout::Record, made by layout::record_view or sysdb::record) takes only its own kind's
// words and converts the base inside, so a number, or a word of another record, does not
// compile there. A list whose words belong to a record another list already names
// (ORVA_RECORD_LAYOUT_OF) shares that list's kind. A word is no number: a plain view refuses
// it, and position() gives its position where a number is meant (a dump, a word count). Only the
// store's array numbers (ORVA_ARRAY_NUMBER_LAYOUT) read as numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/views.h"

namespace orva::layout {

struct Word {
  std::string_view name;
  std::int32_t position;
};

// The name of the word at `position`; empty when the table names none.
constexpr std::string_view name_of(std::span<const Word> table, std::int32_t position) {
  for (const Word& w : table) {
    if (w.position == position) return w.name;
  }
  return {};
}

constexpr bool distinct_positions(std::span<const Word> table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      if (table[i].position == table[j].position) return false;
    }
  }
  return true;
}

// True when the positions rise through the table (a list of consecutive blocks).
constexpr bool ascending(std::span<const Word> table) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i].position <= table[i - 1].position) return false;
  }
  return true;
}

// Words of block k of a table of consecutive blocks that ends at `end`: up to the next block.
constexpr std::int32_t block_words(std::span<const Word> table, std::size_t k, std::int32_t end) {
  return (k + 1 < table.size() ? table[k + 1].position : end) - table[k].position;
}

// The kind of a record whose words count from `Base` (1: word numbers, 0: offsets).
template <std::int32_t Base>
struct RecordKind {
  static constexpr std::int32_t base = Base;
};

// Words of an array-number list (ORVA_ARRAY_NUMBER_LAYOUT) read as their position.
template <class Kind>
concept ByPosition = requires(Kind* k) { orva_words_by_position(k); };

// A word of records of `Kind`: only a layout list makes one.
template <class Kind>
class WordOf {
 public:
  using kind = Kind;
  static constexpr WordOf at(std::int64_t position) {
    // A position past 32 bits comes only from damaged counts: it must stay outside every
    // record, never wrap onto a word inside one.
    constexpr std::int64_t kOutside = std::int64_t{1} << 30;
    return WordOf(static_cast<std::int32_t>(position > kOutside    ? kOutside
                                            : position < -kOutside ? -kOutside
                                                                   : position));
  }
  // Its position as a number: for a dump, a block count or a word handed to a peer's file.
  constexpr std::int32_t position() const { return position_; }
  // Array numbers read as their position; record words only through position().
  constexpr operator std::int32_t() const requires ByPosition<Kind> { return position_; }

 private:
  constexpr explicit WordOf(std::int32_t position) : position_(position) {}
  std::int32_t position_;
};

// A layout's table of names, which also carries the kind its words belong to.
template <class Kind, std::size_t N>
struct Table : std::array<Word, N> {
  using kind = Kind;
  using word = WordOf<Kind>;
};
template <class Kind, std::size_t N>
constexpr Table<Kind, N> make_table(const std::array<Word, N>& words) {
  return {words};
}
template <const auto& table>
using word_t = typename std::remove_cvref_t<decltype(table)>::word;

// One record of `Kind` over `words` (word 1 of the view is the record's first word), read and
// written by its kind's words alone.
template <class Kind, class T>
class Record {
 public:
  using word = WordOf<Kind>;
  constexpr Record() = default;
  constexpr explicit Record(View1<T> words) : words_(words) {}
  // A read-only view of a writable record.
  template <class U>
  requires(std::is_same_v<const U, T> && !std::is_same_v<U, T>)
  constexpr Record(const Record<Kind, U>& r) : words_(r.words()) {}

  [[gnu::always_inline]] constexpr T& operator()(word w, Where where = Where::current()) const {
    return words_(index(w), where);
  }
  // Word k (from 0) of the block that starts at w.
  [[gnu::always_inline]] constexpr T& at(word w, std::int32_t k,
                                         Where where = Where::current()) const {
    return words_(index(w) + k, where);
  }
  constexpr std::remove_const_t<T> get_or(word w, std::remove_const_t<T> fallback) const {
    return words_.get_or(index(w), fallback);
  }
  // n words from w.
  constexpr View1<T> part(word w, std::int32_t n, Where where = Where::current()) const {
    return words_.part(index(w), n, where);
  }
  constexpr std::span<T> span(word w, std::int32_t n, Where where = Where::current()) const {
    return words_.span(index(w), n, where);
  }
  // The words from w to the record's end; from word k (from 0) of the block that starts at w.
  constexpr View1<T> from(word w, Where where = Where::current()) const {
    return words_.from(index(w), where);
  }
  constexpr View1<T> from(word w, std::int32_t k, Where where = Where::current()) const {
    return words_.from(index(w) + k, where);
  }
  // n words from w, where n comes from input: a range outside the record sets ierr.
  View1<T> subview(word w, std::int32_t n, std::int32_t& ierr,
                   Where where = Where::current()) const {
    return words_.subview(index(w), n, ierr, where);
  }
  constexpr T* ptr(word w, Where where = Where::current()) const {
    return words_.ptr(index(w), where);
  }
  // The record as a plain view, for a routine that takes the whole record.
  constexpr View1<T> words() const { return words_; }
  constexpr std::int32_t size() const { return words_.size(); }
  constexpr bool empty() const { return words_.empty(); }

 private:
  static constexpr std::int32_t index(word w) { return w.position() + 1 - Kind::base; }
  View1<T> words_;
};

// The type of a record of `table`'s kind over words of T, for a routine that takes one.
template <const auto& table, class T>
using RecordOf = Record<typename std::remove_cvref_t<decltype(table)>::kind, T>;

// The record of `table`'s kind whose first word is word 1 of `words`.
template <class Kind, std::size_t N, class T>
constexpr Record<Kind, T> record_view(const Table<Kind, N>&, View1<T> words) {
  return Record<Kind, T>(words);
}
// The record of `table`'s kind that starts `offset` words into `array` (word offset + 1), to
// the array's end.
template <class Kind, std::size_t N, class T>
constexpr Record<Kind, T> record_at(const Table<Kind, N>&, View1<T> array, std::int64_t offset,
                                    Where where = Where::current()) {
  return Record<Kind, T>(array.from(static_cast<std::int32_t>(offset + 1), where));
}

// Word k (from 0) of the block that starts at w, or `fallback` when it lies outside the record;
// k counted in 64 bits, for offsets that come from the record's own counts.
template <class Kind, class T>
constexpr std::remove_const_t<T> get_or(const Record<Kind, T>& record, WordOf<Kind> w,
                                        std::int64_t k, std::remove_const_t<T> fallback) {
  return record.words().get_or(std::int64_t{w.position()} + 1 - Kind::base + k, fallback);
}
// Word w (and k from 0 after it) of the record of w's kind whose first word is element `first`
// of `array`, or `fallback` when it lies outside the array: for record starts that come from
// the records (KBDY kDpRecord, kDpRealRecord).
template <class Kind, class T, class I>
constexpr std::remove_const_t<T> word_or(View1<T, I> array, std::int64_t first, WordOf<Kind> w,
                                         std::remove_const_t<T> fallback, std::int64_t k = 0) {
  return array.get_or(first + w.position() - Kind::base + k, fallback);
}
// The index in the whole array of that word: for a routine that checks the index itself.
template <class Kind>
constexpr std::int64_t word_index(std::int64_t first, WordOf<Kind> w, std::int64_t k = 0) {
  return first + w.position() - Kind::base + k;
}

}  // namespace orva::layout

// Every layout checks that no two of its names share a position. A header of many large
// layouts (the data base's record families) checks them once, in the one translation unit that
// defines ORVA_CHECK_ALL_LAYOUTS before its first include, rather than in every unit that
// includes it: around its layouts it defines ORVA_LAYOUT_CHECK as ORVA_LAYOUT_CHECKED_ONCE.
#define ORVA_LAYOUT_DISTINCT(table) \
  static_assert(::orva::layout::distinct_positions(table), #table ": two names on one position");
#define ORVA_LAYOUT_CHECK(table) ORVA_LAYOUT_DISTINCT(table)
#ifdef ORVA_CHECK_ALL_LAYOUTS
#define ORVA_LAYOUT_CHECKED_ONCE(table) ORVA_LAYOUT_DISTINCT(table)
#else
#define ORVA_LAYOUT_CHECKED_ONCE(table) static_assert(true);
#endif

#define ORVA_LAYOUT_CONSTANT(name, position, ...) \
  inline constexpr ::orva::layout::WordOf<Kind> name = ::orva::layout::WordOf<Kind>::at(position);
#define ORVA_LAYOUT_ENTRY(name, pos, ...) ::orva::layout::Word{#name, name.position()},

#define ORVA_RECORD_LAYOUT_WITH(table, LIST, KIND)                                   \
  inline namespace table##_words {                                                   \
  using Kind = KIND;                                                                 \
  LIST(ORVA_LAYOUT_CONSTANT)                                                         \
  }                                                                                  \
  inline constexpr auto table = ::orva::layout::make_table<table##_words::Kind>(     \
      std::to_array<::orva::layout::Word>({LIST(ORVA_LAYOUT_ENTRY)}));               \
  ORVA_LAYOUT_CHECK(table)

// The words of LIST in the enclosing namespace, of a record kind of their own counted from word
// 1, and their table of names `table`.
#define ORVA_RECORD_LAYOUT(table, LIST)                      \
  struct table##_kind : ::orva::layout::RecordKind<1> {}; \
  ORVA_RECORD_LAYOUT_WITH(table, LIST, table##_kind)
// The same for a record whose words are offsets from its first word (offset 0 is word 1).
#define ORVA_RECORD_LAYOUT_FROM0(table, LIST)                \
  struct table##_kind : ::orva::layout::RecordKind<0> {}; \
  ORVA_RECORD_LAYOUT_WITH(table, LIST, table##_kind)
// The words of LIST as further words of the record `other` (a layout table) names.
#define ORVA_RECORD_LAYOUT_OF(table, LIST, other) \
  ORVA_RECORD_LAYOUT_WITH(table, LIST, typename std::remove_cvref_t<decltype(other)>::kind)

// LIST's words are array numbers the store takes as numbers: a layout like ORVA_RECORD_LAYOUT
// whose words read as their position. The mark comes before the words, so that every compiler
// sees it wherever a word is used.
#define ORVA_ARRAY_NUMBER_LAYOUT(table, LIST)                                       \
  struct table##_kind : ::orva::layout::RecordKind<1> {};                        \
  constexpr bool orva_words_by_position(table##_kind*) { return true; }          \
  ORVA_RECORD_LAYOUT_WITH(table, LIST, table##_kind)
