// The records of the system data base that the co-simulation's devices and connections read
// and change: views over the work array, so that the set-up blocks and their tests share one
// shape. A view of an array the system does not hold is empty.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/views.h"
#include "extlink/hla_object_model.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_system.h"

namespace orva {

struct HlaRecords {
  layout::RecordOf<sysdb::isys::kLayout, const std::int32_t> isys;
  View1<std::int32_t> kbdy;           // body records, NIKBDY words each
  View1<const std::int32_t> irbdy;    // body real records read as integers (the DP flag)
  View1<const std::int32_t> kdyn;     // DP records, placed by KBDY word 72
  View1<const float> rdyn;            // DP reals, placed by KBDY word 73
  View1<const std::int32_t> texts;    // the packed text array
  View1<std::int32_t> kcpt;           // coupling points, NIKCPT words each
  View1<float> rcpt;                  // their single-precision reals
  View1<const std::int32_t> ktdm;     // time-dependent masses, ten words each
  View1<double> rtdm;                 // their double-precision reals
  View1<std::int32_t> kcpl;           // couplings, NIKCPL words each
  View1<double> rcpl;
  View1<const double> state;          // STATEW, 12 per body
  View1<float> rsml;                  // small-body reals
};

// The views of the work array IWA.
HlaRecords hla_records(std::span<std::int32_t> IWA);

// Word w of record r of a table of n-word records; 0 (or nothing set) outside the table.
template <class Kind>
inline std::int32_t hla_word(View1<const std::int32_t> a, std::int32_t r, std::int32_t n,
                             layout::WordOf<Kind> w) {
  return layout::word_or(a, static_cast<std::int64_t>(r - 1) * n + 1, w, 0);
}

// The 120-character name of identifier `id` in the co-simulation namespace (19), without trailing
// blanks, in `buf`. A number the map does not hold: ierr -1 and a line on LPU.
std::string_view hla_name(std::int32_t id, std::array<char, 120>& buf, std::int32_t LPU,
                          std::int32_t& ierr);

// REGISTER_OBJECT of `name` in class `c` and INITIALIZE_OBJECT_ATTRIBUTES with the class's
// attributes in the model's order and `sizes`; the handle in `object`. ierr: 0, or -1 after
// the bridge's two texts (120 and 1000 characters).
void hla_register(std::string_view name, HlaClass c, std::span<const std::int32_t> sizes,
                  std::int32_t& object, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
