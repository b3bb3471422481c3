// Laying out the system data base in the data-management store between the two reading passes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/record_layout.h"
#include "runadmin/sysdb_system.h"

namespace orva {

namespace sysdb_storage {

// How an array's elements are sized: by the machine-constant entry of its kind.
enum class Kind { kInteger, kReal, kDouble };

// Read access to the system counters for the size rules: c(w) is counter word w.
struct Counters {
  std::span<const std::int32_t> words;
  std::int64_t operator()(layout::word_t<sysdb::isys::kLayout> w) const;
};

// One array of the data base: its number, element kind, the label of the step that allocates
// it, its element count from the system counters, and whether that count may stay below 1.
struct Rule {
  std::int32_t array;
  Kind kind;
  std::int32_t label;
  std::int64_t (*count)(const Counters&);
  bool no_minimum = false;
};

// Every array in allocation order; consecutive rows of one label and kind are one store call.
extern const std::array<Rule, 97> kRules;

// Highest array number the layout writes into the position array.
inline constexpr std::int32_t kHighestArray = 176;
// Highest system counter word the size rules read.
inline constexpr std::int32_t kHighestCounter = 246;

// Element count of a rule: formed without wrapping, raised to 1 unless the row has no minimum,
// and held at the largest 32-bit count (which no store can hold) when beyond it.
std::int32_t element_count(const Rule& rule, const Counters& c);

// The two offset tables of the general-line data (array 73) for counter words 194-201 and
// table length c204: the integer sections, then the real sections from word c204 + 1.
void general_line_offsets(const Counters& c, std::span<std::int32_t> table);

}  // namespace sysdb_storage

// Defines and allocates every array of the system data base in the store held by the work
// array `iwa`, sized from the system counters `isys` (array 11); writes each array's typed start
// index into word k of the position array `ipdms` for array k, clears every array (array 13
// then holds blanks and DRLF word 1 the integer 1) and fills the general-line offset tables.
// Called once per reading. ierr: 0, or -1 after a failure, reported by ERRMES "DMSSYS" with the
// failing step's label; the arrays allocated before it stay allocated.
void DMSSYS(std::span<std::int32_t> iwa, std::span<const std::int32_t> isys,
            std::span<std::int32_t> ipdms, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
