#include "turbines/vawt_setup.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <string>

#include "base/format.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "turbines/hawt_setup.h"
#include "turbines/regulator_config.h"
#include "turbines/turbine_control.h"
#include "turbines/turbine_results.h"
#include "turbines/vawt_description.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kv = sysdb::kvturb;
namespace rv = sysdb::rvturb;

constexpr std::string_view kResultFile = "VAWTResults.txt";

// A word of the system counters (data-base array ISYS).
I32 system_counter(std::span<const I32> iwa, layout::word_t<sysdb::isys::kLayout> word) {
  return layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(iwa, sysdb::ipdms::ISYS))(
      word);
}

void vturb_failed(I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "");
  write_line(LPU, " *** ERROR RETURN FROM ROUTINE: init_orva2_vturb ***");
}

void error_line(I32 LPU, const std::string& text) {
  write_line(LPU, "");
  write_line(LPU, "     " + text);
}

}  // namespace

VawtRecords vawt_records(std::span<I32> IWA, I32 IBODY, I32& IERR) {
  namespace ip = sysdb::ipdms;
  const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, dms::array_view<const I32>(IWA, ip::KBDY),
                                  IBODY, system_counter(IWA, sysdb::isys::NIKBDY), IERR);
  if (IERR < 0) return {};
  const I32 q = kbdy(sysdb::kbdy::kVerticalTurbine);
  const View1<const I32> kvturb = dms::array_view<const I32>(IWA, ip::KVTURB);
  // q comes from input: a q outside the array reads no record (n = -1, refused below).
  const auto turbine = q >= 1 && q <= kvturb.size() ? layout::record_at(kv::kLayout, kvturb, q - 1)
                                                    : layout::RecordOf<kv::kLayout, const I32>();
  const I32 n = turbine.get_or(kv::kRows, -1);
  if (q < 1 || n < 1 || n > std::numeric_limits<I32>::max() / 5 - 4) {
    IERR = -1;
    return {};
  }
  const View1<const I32> irec = kvturb.subview(q, static_cast<I32>(kv::int_words(n)), IERR);
  if (IERR < 0) return {};
  const View1<const float> rrec =
      dms::array_view<const float>(IWA, ip::RVTURB)
          .subview(layout::record_view(kv::kLayout, irec)(kv::kRealStart),
                   static_cast<I32>(kv::real_words(n)), IERR);
  if (IERR < 0) return {};
  return {irec.all(), rrec.all()};
}

void INIT_ORVA2_VTURBCNTRL(std::string_view FILE, I32 LPU, I32& ierr) {
  VawtControl& c = VAWT_CONTROL();
  c.GSTABLE = {};
  c.WSROTTABLE = {};
  const I32 unit = open_regulator_file(FILE, LPU, ierr);
  if (unit == 0) return;
  // The settings read replace the earlier ones; the gain schedule goes through a buffer of its
  // own, of which the pairs read are taken.
  VawtRegulatorSettings settings = c;
  READVAWTREGULATORCONFIGFILE(unit, kRegulatorTablePoints, settings, LPU, ierr);
  units().close(unit);
  const RegulatorTable buffer = settings.GSTABLE;
  settings.GSTABLE = {};
  const I32 pairs = std::clamp<I32>(settings.GSNUMBER, 0, kRegulatorTablePoints);
  std::copy_n(buffer.pairs.begin(), 2 * pairs, settings.GSTABLE.pairs.begin());
  static_cast<VawtRegulatorSettings&>(c) = settings;
  c.SPEEDINTEGRAL = 0.0;
  c.LASTTORQUE = 0.0;
}

void CHECK_ORVA2_VAWTMODEL(I32 IBODY, std::span<const I32> IWA, I32 LPU, I32& ierr) {
  check_docking_cones(IBODY, IWA, "check_orva2_vawtmodel", LPU, ierr);
}

void INIT_ORVA2_VTURB(std::span<I32> IWA, I32 IUNIT, std::span<const I32> IREC,
                      std::span<const float> RREC, std::string_view CONTROLFILE,
                      std::string_view AEROFILE, I32 IBODY, I32 LPU, I32& ierr) {
  // What an earlier set-up left (a reload, a second simulation) goes first.
  DEALLOC_VAWTBEM_VARIABLES(LPU, ierr);
  // The downwind stations pair with upwind ones, and a fixed tip-loss factor divides the
  // momentum balance: both must hold before anything is made.
  const I32 ng = layout::record_view(kv::kLayout, View1<const I32>(IREC)).get_or(kv::kColumns, 0);
  if (ng <= 0 || ng % 2 != 0) {
    error_line(LPU, "** ERROR ** number of azimuth stations must be even and positive:" +
                        fmt_i(ng, 6));
    ierr = -1;
    return vturb_failed(LPU);
  }
  if (layout::record_view(rv::kLayout, View1<const float>(RREC)).get_or(rv::PRANDT, 0.0f) == 0.0f) {
    error_line(LPU, "** ERROR ** fixed tip-loss factor must not be 0");
    ierr = -1;
    return vturb_failed(LPU);
  }
  INIT_ORVA2_VTURBCNTRL(CONTROLFILE, LPU, ierr);
  if (ierr >= 0) {
    const auto env = layout::record_view(
        sysdb::env::kLayout, dms::array_view<const float>(IWA, sysdb::ipdms::kEnvironment));
    INIT_ORVA2_VAWTBEM(IUNIT, env.get_or(sysdb::env::RHOA, 0.0f),
                       env.get_or(sysdb::env::AIDYVI, 0.0f), IREC, RREC, AEROFILE, LPU, ierr);
  }
  if (ierr >= 0) CHECK_ORVA2_VAWTMODEL(IBODY, IWA, LPU, ierr);
  if (ierr < 0) {
    ierr = -1;
    return vturb_failed(LPU);
  }

  // The file of an earlier set-up is replaced, not appended to; it has a unit of its own, apart
  // from the horizontal-axis turbine's file on the turbine unit.
  if (const I32 earlier = units().unit_of(kResultFile); earlier != 0) units().close(earlier);
  std::error_code ec;
  std::filesystem::remove(std::string(kResultFile), ec);
  const I32 unit = free_unit();
  OpenOptions options;
  options.status = FileStatus::New;
  const int open = units().open(unit, kResultFile, options);
  if (open != 0) {
    ierr = -2;
    vturb_failed(LPU);
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "      *** Error opening file: " + fmt_i(unit, 6));
    write_line(LPU, "          FSTAT = " + fmt_i(open, 6));
    return;
  }
  ORVA_VTURB_RESULTS().unit = unit;
  for (const std::string& line : vawt_results_header_lines()) write_line(unit, line);
}

}  // namespace orva
