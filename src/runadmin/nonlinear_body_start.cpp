#include "runadmin/nonlinear_body_start.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/stored_reals.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"

namespace orva {
namespace {

namespace sy = sysdb::isys;
namespace nb = sysdb::nbc_block;

// Length of the names of the identifier map's namespace of file names.
constexpr std::size_t kFileNameLength = 256;

NmrwfStartRoutines default_routines() {
  NmrwfStartRoutines r;
  r.SET_LOG_FILE_NMRWF_ORVA = [](std::int32_t, std::string_view, std::int32_t& ierr,
                                 std::string&) { ierr = 0; };
  r.INITIATE_NMRWF_ORVA = [](std::int32_t, float, float, std::span<const float>, std::int32_t, std::string_view,
                             std::span<const float>, std::span<const float>, std::int32_t,
                             std::int32_t& ierr, std::string&) {
    option_not_yet_implemented("INITIATE_NMRWF_ORVA", ISETMC(mc::kPrintUnit), ierr);
  };
  r.GET_NOPANEL_NMRWF_ORVA = [](std::int32_t, std::int32_t& n, std::int32_t& ierr, std::string&) {
    n = 0;
    ierr = 0;
  };
  r.GET_NOWLE_NMRWF_ORVA = r.GET_NOPANEL_NMRWF_ORVA;
  return r;
}

void reset_nmrwf_start_routines() { nmrwf_start_routines() = default_routines(); }

// The message text up to its NUL, without trailing blanks.
std::string_view message_text(const std::string& msg) {
  return rtrim(std::string_view(msg).substr(0, std::min(msg.find('\0'), msg.size())));
}

}  // namespace

NmrwfStartRoutines& nmrwf_start_routines() {
  NmrwfStartRoutines& r = module_instance<NmrwfStartRoutines>(reset_nmrwf_start_routines);
  if (!r.INITIATE_NMRWF_ORVA) r = default_routines();
  return r;
}

void INIT_NBC(std::int32_t IPROG, RealView /*RWA*/, IntView IWA,
              std::span<const std::int32_t> /*IPDMS*/, std::int32_t NIKBDY,
              std::span<std::int32_t> KBDY, std::int32_t NBDY, std::span<const float> SYSCON,
              std::int32_t& NMAX, std::int32_t LPU, std::int32_t& ierr) {
  const NmrwfStartRoutines& object = nmrwf_start_routines();
  const std::int32_t nin = ISETMC(mc::kAsciiUnit);
  ierr = 0;
  NMAX = 0;
  const auto isys = layout::record_view(
      sysdb::isys::kLayout, dms::array_view<const std::int32_t>(IWA.all(), sysdb::ipdms::ISYS));
  const View1<const std::int32_t> irbdy =
      dms::array_view<const std::int32_t>(IWA.all(), sysdb::ipdms::IRBDY);
  const View1<const float> blocks =
      dms::array_view<const float>(IWA.all(), sysdb::ipdms_reload::kNbcBlocks);
  const std::int32_t block_words = isys.get_or(sy::kNbcBlockWords, 0);

  // The log switch stands in the first block; an array too short for it asks for no log.
  const std::int32_t log_switch =
      cut_to_int32(layout::record_view(nb::kLayout, blocks).get_or(nb::kLogSwitch, 0.0f));
  const std::int32_t log_unit = log_switch > 0 ? ISETMC(mc::kNbcLogUnit) : 0;
  std::string msg(kNmrwfMessageLength, ' ');
  std::int32_t status = 0;
  object.SET_LOG_FILE_NMRWF_ORVA(log_unit, "nbc.log", status, msg);
  if (NBDY < 1) return;

  // The wave part of the correction: the dynamic run's own switch, or waves in the system.
  std::int32_t wave_switch = 0;
  if (IPROG == 3) {
    wave_switch = dms::array_view<const std::int32_t>(IWA.all(), dynarr::kSimulationParameters)
                      .get_or(2, 0);
  } else {
    wave_switch = isys.get_or(sy::NIRW, 0) != 0 || isys.get_or(sy::NREW, 0) != 0 ? 1 : 0;
  }
  const View1<const float> syscon(SYSCON);
  const View1<std::int32_t> kbdy(KBDY);
  std::int32_t corrected = 0;
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    const auto fail = [&] {
      ierr = -1;
      ERRMES("IN_NBC", i, LPU, ierr);
      write_line(LPU, "");
      write_line(LPU, " " + std::string(message_text(msg)));
    };
    status = 0;
    const auto body = sysdb::record(sysdb::kbdy::kLayout, kbdy, i, NIKBDY, status);
    if (status != 0) return fail();
    if (body.get_or(sysdb::kbdy_nbc::kNbcRecord, 0) <= 0) continue;
    ++corrected;
    const auto options =
        sysdb::record(sysdb::irbdy::kLayout, irbdy, i, isys.get_or(sy::NIRBDY, 0), status);
    const auto block = sysdb::record(nb::kLayout, blocks, corrected, block_words, status);
    if (status != 0 || options.size() < sysdb::irbdy::kDriftForces.position() ||
        block.size() < nb::kWords ||
        body.size() < sysdb::kbdy_nbc::kNbcWaterlineElements.position() || syscon.size() < 2) {
      msg = pad("THE BODY'S DATA DO NOT HOLD ITS PANEL CORRECTION RECORD", kNmrwfMessageLength);
      return fail();
    }
    // The wave-drift option word selects the incident-wave part (1) or still water (0).
    const std::int32_t option = std::min(options(sysdb::irbdy::kDriftForces), 1);
    const std::int32_t wave = wave_switch != 0 ? option : 0;

    std::string file(kFileNameLength, ' ');
    std::int32_t map_status = 0;
    GET_CHID(cut_to_int32(block(nb::kPanelFile)), file, ORVA_NAMESPACE::kFileNames, map_status);
    const std::array<float, 6> gtb = {block(nb::XGEO), block.at(nb::XGEO, 1),
                                      block.at(nb::XGEO, 2), 0.0f, 0.0f, 0.0f};
    object.INITIATE_NMRWF_ORVA(i, syscon(2), syscon(1), block.span(nb::kInitialPosition, 6), nin,
                               file, gtb, block.span(nb::ZMIN, 2), wave, status, msg);
    if (status != 0) return fail();
    std::int32_t npanel = 0;
    std::int32_t nwle = 0;
    object.GET_NOPANEL_NMRWF_ORVA(i, npanel, status, msg);
    if (status != 0) return fail();
    object.GET_NOWLE_NMRWF_ORVA(i, nwle, status, msg);
    if (status != 0) return fail();
    body(sysdb::kbdy_nbc::kNbcPanels) = npanel;
    body(sysdb::kbdy_nbc::kNbcWaterlineElements) = nwle;
    NMAX = std::max(NMAX, npanel + nwle);
  }
}

}  // namespace orva
