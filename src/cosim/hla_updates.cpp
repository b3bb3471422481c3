/*
 * Wraps each time step in an exchange with the federation, working on arrays looked up in IWA by
 * number. The call before the step only takes in commands; the call after it computes the
 * federation time, then runs waves, bodies and the time-advance request in that order, stopping at
 * the first failure. The time is kept in the shared HLA objects, where the error report also reads
 * it. The stop request is read separately from the simulation manager object.
 */
#include "cosim/hla_updates.h"

#include <array>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cosim/hla_bodies.h"
#include "cosim/hla_commands.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_waves.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;

// The label tells which stage failed: 1001 the waves, 1002 the bodies, 2000 the time advance,
// otherwise the one hla_command_updates returned. The time printed is the stored one, which MODE 1
// does not renew, so a failure before a step shows the time set earlier.
void report(I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES("ORVA_HLA_UPDATES", label, lpu, ierr);
  write_line(lpu, "");
  write_line(lpu, Line().a("     HLA_Time = ").g(hla_objects().federation_time, 20, 12).str());
  write_line(lpu, "");
  hla_bridge_failure(120, lpu, ierr);
}

}  // namespace

void ORVA_HLA_UPDATES(I32 N, double DT, std::span<I32> IWA, I32 K, I32 MODE, I32 LPU, I32& ierr) {
  ierr = 0;
  if (MODE != 1 && MODE != 2) return;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 cosim = isys(sr::kHlaLinked);
  const I32 visual = layout::record_view(dynarr::intint::kLayout,
                                         dms::array_view<const I32>(IWA, dynarr::kIntegrationInts))(
      dynarr::intint::kVisualisationFile);
  if (MODE == 1) {
    if (cosim != 1) return;
    // Ballast, tensioners, controllable connections, line ends, the pipe route (1003-1007).
    const I32 label = hla_command_updates(IWA, LPU, ierr);
    if (ierr != 0) return report(label, LPU, ierr);
    return;
  }
  if (cosim != 1 && visual != 1) return;
  HlaObjects& o = hla_objects();
  // Set before the exchanges because they and the report all use it. Step 3 with DT 0.05 gives 3 x
  // 500 / 10000 = 0.15.
  o.federation_time = hla_federation_time(N, DT);
  // The waves and the bodies work on the held state: after the step it is the bodies' state in
  // global axes (the working state may hold a pitched body's angles in the step's turned
  // frame), and the next step starts from it, so a driven body's received motion takes effect.
  {
    const auto ipar = layout::record_view(
        dynarr::intint::kLayout, dms::array_view<const I32>(IWA, dynarr::kIntegrationInts));
    UPD_HLA_DIFFWAV(isys(sy::NIKBDY), dms::array_view<const I32>(IWA, ip::KBDY).all(),
                    isys(sy::NBDY), dms::array_view<const double>(IWA, dynarr::STATE).all(),
                    dms::array_view<const double>(IWA, dynarr::STATOT).all(),
                    dms::array_view<const I32>(IWA, ip::KDWE).all(),
                    dms::array_view<const float>(IWA, ip::RDWE).all(), K, o.federation_time,
                    ipar(dynarr::intint::kBlockLength),
                    dms::array_view<const I32>(IWA, dynarr::kChannelTable).all(),
                    dms::array_view<const I32>(IWA, dynarr::kComponentCodes).all(),
                    ipar(dynarr::intint::kGroups),
                    dms::array_view<float>(IWA, dynarr::kResultBuffers).all(), LPU, ierr);
  }
  if (ierr != 0) return report(1001, LPU, ierr);
  // Leaves with ierr 0 and the waves already handled; no time advance is requested on this path.
  if (isys(sysdb::isys_static::kCoupledAnalysis) != 0) return;
  const auto d = [&](I32 a) { return dms::array_view<double>(IWA, a).all(); };
  UPD_HLA_BODY(dms::array_view<const I32>(IWA, ip::ISYS).all(), isys(sy::NIKBDY),
               dms::array_view<const I32>(IWA, ip::KBDY).all(), isys(sy::NBDY), d(dynarr::STATE),
               d(dynarr::VELLOC), d(dynarr::VELTOT), d(dynarr::ACCGLB), d(dynarr::ACCLOC),
               d(dynarr::STATOT), d(dynarr::BODTRA),
               dms::array_view<const I32>(IWA, ip::kTexts).all(), DT, o.federation_time, visual,
               LPU, ierr);
  // Brings STATEW into line with STATE for driven bodies, since routines before the next step read
  // STATEW before it is rebuilt. It runs ahead of the status test, so also when the body exchange
  // failed.
  hla_copy_driven_bodies(isys(sy::NIKBDY), dms::array_view<const I32>(IWA, ip::KBDY).all(),
                         isys(sy::NBDY), d(dynarr::STATE), d(dynarr::STATEW));
  if (ierr != 0) return report(1002, LPU, ierr);
  // Comes last, so time is requested only once the waves and bodies of this step have gone
  // through.
  REQUEST_TIME_ADVANCE(o.federation_time, ierr);
  if (ierr != 0) return report(2000, LPU, ierr);
}

// A failed read gives stop 0, the same as no request, so the caller must look at ierr to tell them
// apart. Nothing is printed here.
void hla_stop_requested(I32& stop, I32& ierr) {
  const HlaObjects& o = hla_objects();
  std::array<I32, 1> value{0};
  GET_INTEGER_ATTRIBUTE(o.sim_manager, o.attribute_handle(HlaClass::SimManager, "stopRequested"),
                        value, ierr);
  stop = ierr == 0 ? value[0] : 0;
}

}  // namespace orva
