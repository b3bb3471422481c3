/*
 * Runs one solver call for all line systems, then copies its results into the result buffers when
 * the step is one to store. GELIFO looks up its arrays in IWA by number and passes them to
 * DP_CABLE_SOLVER as views. The storage loop then reads the same end-result and body-force arrays,
 * so it has to follow a successful solve. A failure at any stage ends the call at once.
 */
#include "stationkeeping/general_line_forces.h"

#include <array>

#include "base/errmes.h"
#include "base/views.h"
#include "lines/line_system_solver.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "sysdesc/general_lines.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace gl = sysdb::gline;
namespace da = dynarr;

constexpr I32 kDynamicProgram = 3;
constexpr I32 kStoredOption = 2;    // storage option that stores them
constexpr I32 kEndValues = 7;       // tension, global force, body-axes force of a line end

// Gives a view into IWA, not a copy, so what the solver writes through these spans stays in the
// data base after the call.
template <class T>
std::span<T> arr(std::span<I32> iwa, I32 array) {
  return dms::array_view<T>(iwa, array).all();
}

}  // namespace

void GELIFO(I32 MODULE, I32 IDYN, std::span<I32> IWA, double TIME, float H, I32 ISUB, I32 ITER,
            I32 NEWTIM, I32 ISTORE, I32 IT, I32 LPU, I32& ierr) {
  I32 label = 1000;
  // Captures label by reference, so each stage sets label before its check and the message names
  // that stage. ierr is written only here; a successful call leaves it as the caller passed it.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("GELIFO", label, LPU, ierr);
  };
  const auto isys = layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY);
  const bool dynamic = MODULE == kDynamicProgram;
  const GeneralLineSections sect = general_line_sections(
      arr<I32>(IWA, ip::kGlOffsets), isys(sy::kGlOffsetWords), arr<I32>(IWA, ip::kGlIntegers),
      arr<float>(IWA, ip::kGlReals));
  // The previous node coordinates follow the solution from one time to the next.
  std::array<I32, 2> update = {NEWTIM, 0};
  // Every line system is exported with the visualisation file.
  std::array<I32, 4> export_all{};
  // The integration integers are read only for the dynamic program; otherwise the export flags
  // stay zero.
  if (dynamic) {
    export_all[0] =
        layout::record_view(da::intint::kLayout, dms::array_view<const I32>(IWA, da::kIntegrationInts))
            .get_or(da::intint::kVisualisationFile, 0);
  }
  const std::span<I32> ikbdy = arr<I32>(IWA, ip::KBDY);
  const std::span<I32> iatt = arr<I32>(IWA, ip::kGlEndRecords);
  const std::span<float> ratt = arr<float>(IWA, ip::kGlEndResults);
  const std::span<float> fbody = arr<float>(IWA, ip::kGlBodyForces);
  I32 status = 0;
  DP_CABLE_SOLVER(IDYN, MODULE, static_cast<float>(TIME), H, ISUB, ITER, isys(sy::ICUSTA),
                  isys(sysdb::isys_reader::kHlaLinked), isys(sy::NLGEN), isys(sy::kGlCountF),
                  layout::record_view(gl::kHeaderLayout, View1<const I32>(sect.a[0]))(
                      gl::kCrossSectionRecordLength),
                  isys(sy::kGlCountE),
                  isys(sy::kGlKeyBlockWidth), nbdy, isys(sy::kGlAttachments),
                  arr<double>(IWA, da::STATE), update, ikbdy, nikbdy, sect.a[1], sect.a[6],
                  sect.a[7], sect.b[0], sect.b[2], sect.b[3], sect.b[7],
                  arr<I32>(IWA, ip::kGlKeyBlocks), arr<I32>(IWA, ip::kGlIntWork),
                  arr<float>(IWA, ip::kGlRealWork), arr<double>(IWA, ip::kGlDoubleWork), iatt, ratt,
                  fbody, arr<I32>(IWA, ip::IPELFO), arr<float>(IWA, ip::kForceOutput), export_all,
                  LPU, status);
  if (status < 0) return fail();

  // Only bit 0 counts: ISTORE 1 or 3 stores, 2 does not. Leaving here also keeps the static
  // program away from the channel arrays below.
  if (!dynamic || isys(sy::kGlAttachments) < 1 || (ISTORE & 1) == 0) return;
  const auto ipar =
      layout::record_view(da::intint::kLayout, dms::array_view<const I32>(IWA, da::kIntegrationInts));
  const I32 ngrp = ipar(da::intint::kGroups), nblk = ipar(da::intint::kBlockLength);
  const View1<const I32> kinds = dms::array_view<const I32>(IWA, da::kChannelKinds);
  const std::span<const I32> ichan = arr<const I32>(IWA, da::kChannelTable);
  const std::span<const I32> icomp = arr<const I32>(IWA, da::kComponentCodes);
  const std::span<float> buffer = arr<float>(IWA, da::kResultBuffers);
  const View1<float> results(ratt), totals(fbody);
  for (I32 i = 1; i <= nbdy; ++i) {
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, View1<const I32>(ikbdy), i, nikbdy);
    const I32 nends = kbdy(kb::kLineEnds), first = kbdy(kb::kFirstLineEnd);
    // A body without line ends is skipped entirely, so its totals are not stored either. A missing
    // activation word counts as 0, which is not the storing option.
    if (nends < 1 || kinds.get_or(activation_word(i, ngrp, ChannelGroup::kGeneralLineForce), 0) !=
                         kStoredOption) {
      continue;
    }
    // A body's ends lie consecutively from its 1-based first end. With ten words per end, first =
    // 2 and nends = 2 give words 11 to 30.
    label = 2000;
    const View1<float> ends = results.subview(gl::kConnectionResultWords * (first - 1) + 1,
                                              gl::kConnectionResultWords * nends, status);
    if (status < 0) return fail();
    for (I32 j = 1; j <= nends; ++j) {
      std::array<I32, kEndValues> codes{};
      // End 1 takes codes 10 to 16 and end 2 takes 20 to 26, which keeps them clear of the totals'
      // codes 1 to 6.
      for (I32 c = 1; c <= kEndValues; ++c) View1{codes}(c) = 10 * j + c - 1;
      // The step between ends is the full record length, though only its first seven values are
      // passed on.
      IOBUFF(1, ends.span(gl::kConnectionResultWords * (j - 1) + 1, kEndValues), kEndValues, codes,
             ChannelGroup::kGeneralLineForce, i, IT, nblk, ichan, icomp, ngrp, buffer);
    }
    label = 2100;
    // Six words per body in body order: body 2 has words 7 to 12.
    const View1<float> body = totals.subview(6 * (i - 1) + 1, 6, status);
    if (status < 0) return fail();
    constexpr std::array<I32, 6> kTotalCodes = {1, 2, 3, 4, 5, 6};
    IOBUFF(1, body.all(), 6, kTotalCodes, ChannelGroup::kGeneralLineForce, i, IT, nblk, ichan,
           icomp, ngrp, buffer);
  }
}

}  // namespace orva
