// Word access to the per-record tables of the run set-up: the group counts GRPACT (one word per
// group), the calculation codes IACT (NGRP words per record), the method table IMETH (two words
// per group and record) and the body records. The group tables take a group only as a
// ChannelGroup, so every call names its group.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "base/fixed_text.h"
#include "base/record_layout.h"
#include "base/views.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_system.h"

namespace orva::setup {

// A word of the group tables, writable or read-only.
template <class T>
concept GroupWord = std::same_as<std::remove_const_t<T>, std::int32_t>;

// GRPACT: the number of records that compute each group, by group.
template <GroupWord T>
class GroupCounts {
 public:
  explicit GroupCounts(std::span<T> grpact) : v_(grpact) {}
  T& operator()(ChannelGroup g) const { return v_(group_number(g)); }

 private:
  View1<T> v_;
};
template <class T, std::size_t E>
GroupCounts(std::span<T, E>) -> GroupCounts<T>;

// IACT(g) of record r.
template <GroupWord T>
T& act(View1<T> iact, std::int32_t ngrp, std::int32_t r, ChannelGroup g) {
  return iact(static_cast<std::int32_t>(activation_word(r, ngrp, g)));
}
// Method word w (1 or 2) of group g of record r.
template <GroupWord T>
T& meth(View1<T> imeth, std::int32_t ngrp, std::int32_t r, ChannelGroup g, std::int32_t w) {
  return imeth(static_cast<std::int32_t>(method_word(r, ngrp, g, w)));
}
// Word w of record b of `words` words, a record of w's kind.
template <class T, class Kind>
T word(View1<T> a, std::int32_t words, std::int32_t b, layout::WordOf<Kind> w) {
  return layout::Record<Kind, T>(sysdb::record(a, b, words))(w);
}
// The 8-character identifier of body b.
inline std::string body_name(std::int32_t b, std::int32_t& st) {
  FixedText name(8);
  GET_CHID(b, name, ORVA_NAMESPACE::kBodies, st);
  return name.str();
}
inline std::string body_name(std::int32_t b) {
  std::int32_t st = 0;
  return body_name(b, st);
}

}  // namespace orva::setup
