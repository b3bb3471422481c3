// Word access to the per-record tables of the run set-up: the calculation codes IACT (NGRP words
// per record), the method table IMETH (two words per group and record) and the body records.
#pragma once

#include <cstdint>
#include <string>

#include "base/fixed_text.h"
#include "base/views.h"
#include "runadmin/id_map.h"

namespace orva::setup {

// IACT(g) of record r.
inline std::int32_t& act(View1<std::int32_t> iact, std::int32_t ngrp, std::int32_t r,
                         std::int32_t g) {
  return iact(static_cast<std::int32_t>(static_cast<std::int64_t>(r - 1) * ngrp + g));
}
// Method word w (1 or 2) of group g of record r.
inline std::int32_t& meth(View1<std::int32_t> imeth, std::int32_t ngrp, std::int32_t r,
                          std::int32_t g, std::int32_t w) {
  return imeth(static_cast<std::int32_t>(static_cast<std::int64_t>(r - 1) * 2 * ngrp + 2 * g - 2 + w));
}
// Word w of record b of `words` words.
template <class T>
T word(View1<T> a, std::int32_t words, std::int32_t b, std::int32_t w) {
  return a(static_cast<std::int32_t>(static_cast<std::int64_t>(b - 1) * words + w));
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
