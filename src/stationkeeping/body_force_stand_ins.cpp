#include "stationkeeping/body_force_stand_ins.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/views.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"

namespace orva {

namespace {
using I32 = std::int32_t;
constexpr I32 kOn = 2;
constexpr I32 kElementSwitch = 20;
constexpr I32 kThrusterSwitch = 26;
}  // namespace

void FOCPL(std::span<I32> IWA, I32 ITER, I32 IBODY, I32 ICPL, std::span<const double> STATE,
           std::span<const double> VELLOC, std::span<const double> GAMMA, double TIME, double DT,
           std::span<double> RESULT, I32 NSLOT, std::span<double> FTAB, I32 IPRI, std::string& CHID,
           I32 MODULE, I32 LPU, I32& ierr) {
  (void)IWA, (void)ITER, (void)IBODY, (void)ICPL, (void)STATE, (void)VELLOC, (void)GAMMA;
  (void)TIME, (void)DT, (void)NSLOT, (void)FTAB, (void)IPRI, (void)CHID, (void)MODULE;
  // Called only for a coupling the body has.
  std::fill(RESULT.begin(), RESULT.end(), 0.0);
  option_not_yet_implemented("FOCPL", LPU, ierr);
}

void FOPOSI(std::span<I32> IWA, I32 IBODY, std::span<const double> GAMMA,
            std::span<const double> STATE, std::span<const double> VELLOC, double TIME, double DT,
            double DTSUB, std::span<const I32> SWITCHES, I32 ISTORE, I32 ITER, I32 ISTEP, I32 ISUB,
            std::span<double> F, std::span<float> FTHR, I32 LPU, I32& ierr) {
  (void)GAMMA, (void)STATE, (void)VELLOC, (void)TIME, (void)DT, (void)DTSUB, (void)ISTORE;
  (void)ITER, (void)ISTEP, (void)ISUB;
  std::fill(F.begin(), F.end(), 0.0);
  std::fill(FTHR.begin(), FTHR.end(), 0.0f);
  const View1<const I32> isys = dms::array_view<const I32>(IWA, sysdb::ipdms::ISYS);
  const View1<const I32> kbdy = sysdb::record(dms::array_view<const I32>(IWA, sysdb::ipdms::KBDY),
                                              IBODY, isys(sysdb::isys::NIKBDY));
  const View1<const I32> s(SWITCHES);
  const bool elements = s.get_or(kElementSwitch, 0) == kOn && kbdy(sysdb::kbdy::NELM) > 0;
  const bool thrusters = s.get_or(kThrusterSwitch, 0) == kOn;
  if (elements || thrusters) option_not_yet_implemented("FOPOSI", LPU, ierr);
}

}  // namespace orva
