/*
 * Turns the counts stored in a line's integer record into a CatenaryRecord whose methods give the
 * word positions. The counts are tested before they are used to index K, and the totals gathered
 * over segments and buoys must then agree with the stored curve words and the length of the real
 * record.
 */
#include "lines/catenary_record.h"

#include <limits>

#include "runadmin/sysdb_positioning.h"

namespace orva {

bool catenary_record(View1<const std::int32_t> K, std::int32_t rwords, CatenaryRecord& rec) {
  namespace kelm = sysdb::kelm;
  namespace kcat = sysdb::kelm_catenary;
  // The limits built on kMax keep the 32-bit positions in the real record from overflowing; the
  // sums here are formed in 64 bits.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max() / 8;
  rec = CatenaryRecord{};
  if (K.size() < kelm::NBUOY.position()) return false;
  const auto named = layout::record_view(kelm::kLayout, K);
  const std::int64_t npth = named(kelm::NPTH), nptv = named(kelm::NPTV), n = named(kelm::NSEGM),
                     nb = named(kelm::NBUOY);
  if (npth < 2 || nptv < 1 || nptv > 9 || n < 1 || nb < 0 || npth > kMax / 64 || n > kMax / 16 ||
      nb > kMax)
    return false;
  // The integer record: everything up to the profile-save flag.
  if (nb + 4 * n + 16 > K.size()) return false;
  // nel(), nfz() and the other positions are computed from NSEGM and NBUOY, so the counts must be
  // in rec before the loops.
  rec.NPTH = static_cast<std::int32_t>(npth);
  rec.NPTV = static_cast<std::int32_t>(nptv);
  rec.NSEGM = static_cast<std::int32_t>(n);
  rec.NBUOY = static_cast<std::int32_t>(nb);
  std::int64_t nnel = 0, curves = 0, buoys = 0;
  for (std::int32_t j = 1; j <= rec.NSEGM; ++j) {
    const std::int64_t nel = K(rec.nel(j)), nea = K(rec.nea(j)), ib = K(rec.ibuoy(j));
    if (nel < 1 || nea < 0 || nea == 1 || nea > kMax || ib < 0 || ib > nb) return false;
    nnel += nel;
    curves += 2 * nea;
  }
  for (std::int32_t b = 1; b <= rec.NBUOY; ++b) {
    const std::int64_t nfz = K(rec.nfz(b));
    if (nfz < 1 || nfz > kMax) return false;
    buoys += 2 * nfz;
    if (nfz > rec.largest_nfz) rec.largest_nfz = static_cast<std::int32_t>(nfz);
  }
  if (nnel > kMax / 8 || curves > kMax || buoys > kMax || curves != named(kcat::kCurveWords))
    return false;
  rec.NNEL = static_cast<std::int32_t>(nnel);
  rec.curve_words = static_cast<std::int32_t>(curves);
  rec.buoy_words = static_cast<std::int32_t>(buoys);
  if (K(rec.profile_flag()) == 1 && K(rec.element_count()) != rec.NNEL) return false;
  // With NPTH 20, NPTV 1, one segment and no curves or buoys: 20 + 1 + 80 + 15 + 9 + 5 = 130
  // words.
  const std::int64_t real_words =
      npth + nptv + 4 * npth * nptv + 15 + 9 * n + 5 + curves + buoys;
  return real_words <= rwords && rec.real_words() == real_words;
}

}  // namespace orva
