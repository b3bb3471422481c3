#include "lines/winch_work_area.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/machine_constants.h"
#include "lines/line_characteristic.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace ke = sysdb::kelm;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;

void fail(std::string_view name, I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
}

}  // namespace

WinchWorkArea::WinchWorkArea(std::span<std::int32_t> IWA, std::span<const std::int32_t> ISYS,
                             std::span<const std::int32_t> KELM, std::string_view name,
                             std::int32_t lpu, std::int32_t& ierr)
    : iwa_(IWA) {
  const auto k = layout::record_view(ke::kLayout, View1<const I32>(KELM));
  const auto isys = layout::record_view(sy::kLayout, View1<const I32>(ISYS));
  const std::int64_t npth = k.get_or(ke::NPTH, 0), nptv = k.get_or(ke::NPTV, 0);
  const std::int64_t nseg = k.get_or(ke::NSEGM, 0), nbuoy = k.get_or(ke::NBUOY, 0);
  const std::int64_t c95 = isys(sy::kLargestBuoyPoints), c96 = isys(sy::kLineStaticsCount);
  const I32 n104 = static_cast<I32>(std::max<std::int64_t>(1, 2 * c95 + 8 * nseg));
  const I32 n105 =
      static_cast<I32>(std::max<std::int64_t>(1, 11 * nseg + nptv + npth + 2 * c96 * c95 + 5));
  npth_ = static_cast<I32>(npth);
  nptv_ = static_cast<I32>(nptv);
  nbuoyw_ = static_cast<I32>(c96);

  I32 st = 0, iptr = 0;
  held_ = true;
  DEFAL1(IWA, ip::kWinchIntegers, n104, ISETMC(mc::kWordsPerInteger), iptr, 104, st);
  if (st < 0) {
    fail(name, 104, lpu, ierr);
    return;
  }
  iwork_ = dms::array_view<I32>(IWA, ip::kWinchIntegers);
  DEFAL1(IWA, ip::kWinchReals, n105, ISETMC(mc::kWordsPerReal), iptr, 105, st);
  if (st < 0) {
    fail(name, 105, lpu, ierr);
    return;
  }
  rwork_ = dms::array_view<float>(IWA, ip::kWinchReals);

  // The line's entry in the profile array, when the system keeps profiles.
  const View1<float> all_profiles = dms::array_view<float>(IWA, ip::kLineProfiles);
  const auto entry_word = ke::ip1_word(nseg, nbuoy);
  if (all_profiles.size() > 0 && entry_word.position() <= k.size()) {
    const I32 at = std::max<I32>(1, k(entry_word));
    if (at <= all_profiles.size()) profiles_ = all_profiles.from(at).all();
  }
  ok_ = true;
}

WinchWorkArea::~WinchWorkArea() { release(); }

void WinchWorkArea::release() {
  if (!held_) return;
  RZERO(rwork_.all(), rwork_.size());
  IZERO(iwork_.all(), iwork_.size());
  // Freeing the integer array frees the real array defined after it.
  DMSREL(iwa_, ip::kWinchIntegers);
  held_ = ok_ = false;
  iwork_ = {};
  rwork_ = {};
  profiles_ = {};
}

void WinchWorkArea::run(std::int32_t IELM, std::span<std::int32_t> KELM, std::span<float> RELM,
                        std::span<const float> POS, std::span<const float> ENV, std::int32_t lscr,
                        std::int32_t IQUIET, std::int32_t lpu, std::int32_t& ierr) {
  // The fairlead levels' z first, then the copy of the horizontal distances, then scratch.
  CONADM(IELM, KELM, RELM, profiles_, POS, rwork_.all(), rwork_.from(nptv_ + 1).all(),
         layout::record_view(sysdb::env::kLayout, View1<const float>{ENV})(sysdb::env::RHOW), ENV, iwork_.all(),
         rwork_.from(nptv_ + npth_ + 1).all(), nbuoyw_, lscr, IQUIET, lpu, ierr);
}

}  // namespace orva
