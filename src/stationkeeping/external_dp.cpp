#include "stationkeeping/external_dp.h"

#include <array>

#include "base/errmes.h"
#include "base/views.h"
#include "extlink/ext_states.h"
#include "base/units.h"
#include "extlink/user_libraries.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
constexpr I32 kLabel = 100;

// What every user routine receives before its own arguments: the work array's views, the
// state blocks, the user's current points (count and first column) and the per-body copies.
struct UserArguments {
  I32* ints;
  float* reals;
  double* doubles;
  std::array<I32, 2> nelem = {0, 1};
  float* elpos;
  float* elcur;
  std::array<float, 3> none = {0.0f, 0.0f, 0.0f};

  UserArguments(std::span<I32> iwa, I32 user, I32 ibdy)
      : ints(iwa.data()),
        reals(reinterpret_cast<float*>(iwa.data())),
        doubles(reinterpret_cast<double*>(iwa.data())),
        elpos(none.data()),
        elcur(none.data()) {
    if (EXTSTATES::allocated().nb >= ibdy && ibdy >= 1) EXTSTATES::UPD_EXT_BODY(ibdy);
    const View1<const I32> drlf = dms::array_view<const I32>(iwa, ip::DRLF);
    if (user >= 1 && user < drlf.size()) {
      nelem = {drlf(user + 1) - drlf(user), drlf(user) + 1};
    }
    const Matrix1<float> pos = EXTSTATES::EXT_ELEM_POS(), cur = EXTSTATES::EXT_ELEM_CUR();
    // The columns must lie inside the element storage; otherwise the routine sees no points.
    const std::int64_t last = std::int64_t{nelem[1]} + nelem[0] - 1;
    if (nelem[0] > 0 && pos.data() != nullptr && cur.data() != nullptr &&
        last <= EXTSTATES::allocated().ne) {
      elpos = pos.data() + 3 * static_cast<std::size_t>(nelem[1] - 1);
      elcur = cur.data() + 3 * static_cast<std::size_t>(nelem[1] - 1);
    } else {
      nelem[0] = 0;
    }
  }
};

EXTFUNC_HANDLE handle_of(I32 slot) {
  return EXTSTATES::EXTFUNC_HANDLES().get_or(slot, nullptr);
}

// Record b (from 1) of n words of a per-object array, or none (its words read as their
// fallbacks) when the array ends before the record starts.
template <class Kind, std::size_t N>
layout::Record<Kind, const I32> record_or_none(const layout::Table<Kind, N>& table,
                                               View1<const I32> array, I32 b, I32 n) {
  const std::int64_t before = std::int64_t{b - 1} * n;
  if (before >= array.size()) return {};
  return layout::record_at(table, array, before);
}

// The dpref_ slot of body IBDY: after the dpexfo_ slots of the bodies, the library forces of the
// bodies with external forces, the couplings and the coupling points.
I32 reference_slot(std::span<I32> iwa, I32 ibdy) {
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(iwa, ip::ISYS));
  const I32 nbdy = isys.get_or(sy::NBDY, 0);
  I32 slot = nbdy + isys.get_or(sy::NCPL, 0) + isys.get_or(sy::NCPT, 0) + ibdy;
  const View1<const I32> kbdy = dms::array_view<const I32>(iwa, ip::KBDY);
  const View1<const I32> irbdy = dms::array_view<const I32>(iwa, ip::IRBDY);
  if (irbdy.empty() || kbdy.empty()) return slot;
  const I32 nikbdy = isys(sy::NIKBDY), nirbdy = isys(sy::NIRBDY);
  for (I32 b = 1; b <= nbdy; ++b) {
    if (record_or_none(sysdb::irbdy::kLayout, irbdy, b, nirbdy)
            .get_or(sysdb::irbdy::kExternalForceGroup, 0) == 1) {
      slot += record_or_none(sysdb::kbdy::kLayout, kbdy, b, nikbdy)
                  .get_or(sysdb::kbdy::kExternalForceCount, 0);
    }
  }
  return slot;
}

}  // namespace

void EXDPFO(std::span<I32> IWA, I32 ENTRY, I32 IBDY, std::span<float> XB, std::span<float> RDYN,
            std::span<float> RDYN4, std::span<float> WORK, std::span<float> VREF,
            std::span<float> F, I32 IPRI, I32& ierr) {
  UserArguments u(IWA, ENTRY, IBDY);
  I32 call = 0, status = 0;
  ORVA_DPEXFO_FPROX(handle_of(IBDY), call, u.ints, u.reals, u.doubles, u.ints,
                    EXTSTATES::EXT_ISTATE().data(), EXTSTATES::EXT_RSTATE().data(), u.nelem.data(),
                    u.elpos, u.elcur, EXTSTATES::EXT_BODY_D12A().data(),
                    EXTSTATES::EXT_BODY_D9().data(), EXTSTATES::EXT_BODY_D6().data(), XB.data(),
                    RDYN.data(), RDYN4.data(), WORK.data(), VREF.data(), F.data(), &status);
  if (call < 0 || status < 0) {
    report_user_routine_failure(IBDY, extfunc::kDpexfo, call < 0 ? call : status, kConsoleOutput,
                                IPRI);
    ierr = -1;
    ERRMES("EXDPFO", kLabel, IPRI, ierr);
  }
}

void EXDPR(std::span<I32> IWA, I32 ENTRY, I32 IBDY, std::span<const float> XB,
           std::span<float> XREF, std::span<float> REF, std::span<float> VREF, I32 IPRI,
           I32& ierr) {
  UserArguments u(IWA, ENTRY, IBDY);
  I32 call = 0, status = 0;
  // The routine receives the measured position at the caller's address; it only reads it.
  void* position = const_cast<float*>(XB.data());
  ORVA_DPREF_FPROX(handle_of(reference_slot(IWA, IBDY)), call, u.ints, u.reals, u.doubles,
                   u.ints, EXTSTATES::EXT_ISTATE().data(), EXTSTATES::EXT_RSTATE().data(),
                   u.nelem.data(), u.elpos, u.elcur, EXTSTATES::EXT_BODY_D12A().data(),
                   EXTSTATES::EXT_BODY_D9().data(), EXTSTATES::EXT_BODY_D6().data(), position,
                   XREF.data(), REF.data(), VREF.data(), &status);
  if (call < 0 || status < 0) {
    report_user_routine_failure(reference_slot(IWA, IBDY), extfunc::kDpref,
                                call < 0 ? call : status, kConsoleOutput, IPRI);
    ierr = -1;
    ERRMES("EXDPR", kLabel, IPRI, ierr);
  }
}

}  // namespace orva
