#include "dynamics/simulation_item.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dynamics/integration_parameters.h"
#include "dynamics/integration_preparation.h"
#include "dynamics/pregenerated_data.h"
#include "dynamics/store_access.h"
#include "extlink/gec_cycle.h"
#include "extlink/hla_federate.h"
#include "extlink/socket_link.h"
#include "forces/velocity_filter.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "turbines/turbine_stand_ins.h"
#include "waves/wave_wind_stand_ins.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using dyn::arr;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;

constexpr I32 kFilterMethod = 17;  // record 657
constexpr I32 kFilterPeriod = 12;  // record 658
constexpr I32 kVisualisation = 15; // record 657
constexpr I32 kWindMethod = 8;     // record 650
constexpr I32 kWindSeed = 10;      // record 650: the seed of the wind
constexpr I32 kWindState = 11;     // record 650: the running wind random state
constexpr I32 kSelectedWind = 93;  // system record
constexpr I32 kCoupledAnalysis = 223;
constexpr I32 kWindRecordWords = 16;
constexpr I32 kWindModel = 5;

}  // namespace

AdmTimintState& adm_timint_state() {
  return module_instance<AdmTimintState>([] { adm_timint_state() = {}; });
}

void import_series(std::span<std::int32_t> IWA, std::span<const float> SAMPLES,
                   std::int32_t NSAMP, float DTIN, std::int32_t CHANNEL, KeyRecord KEY,
                   std::int32_t LPU, std::int32_t& ierr) {
  const View1<I32> simpar = arr<I32>(IWA, da::kSimulationParameters);
  const View1<I32> ipar = arr<I32>(IWA, da::kIntegrationInts);
  const float dt = arr<float>(IWA, da::kIntegrationReals)(da::intreal::DT);
  const I32 istart = ipar(da::intint::ISTART);
  const I32 capacity = std::max(ipar(da::intint::kLastStep), 0);
  const I32 held = std::max(capacity, ipar(intpar::kBlocks) * ipar(intpar::kBlockLength));
  const I32 nin = std::clamp<I32>(NSAMP, 0, static_cast<I32>(SAMPLES.size()));
  // The series is held as long as the blocks the writer reads, zeros after its samples.
  std::vector<float> series(static_cast<std::size_t>(std::max(held, 1)), 0.0f);
  I32 nout = 0;
  if (nin > 0 && std::abs(DTIN - dt) > 1e-4f * dt) {
    INTPOA(SAMPLES, DTIN, nin, dt, capacity, series, nout);
  } else {
    nout = std::min(nin, capacity);
    std::copy_n(SAMPLES.begin(), nout, series.begin());
  }
  if (nout < istart) {
    write_line(LPU, "");
    write_line(LPU, Line()
                        .a("     *** ERROR *** The imported time series ends at step")
                        .i(nout, 8)
                        .a(", before the first step")
                        .i(istart, 8)
                        .a(" of the run")
                        .str());
    ierr = -1;
    return;
  }
  if (nout < simpar(da::simpar::kMaxSteps)) {
    simpar(da::simpar::kMaxSteps) = nout;
    ipar(da::intint::kLastStep) = nout;
    ipar(da::intint::NTSIM) = nout - istart + 1;
  }
  ARRTSF(CHANNEL, series, ipar.all(), arr<I32>(IWA, da::kTsfEntries).all(), KEY, LPU, ierr);
}

void compare_motion_start(std::span<std::int32_t> IWA, std::int32_t IBODY,
                          std::span<const float, 6> FIRST, std::int32_t LPU, std::int32_t ITERM,
                          std::int32_t& WARNING) {
  const View1<const float> start = sysdb::record(
      View1<const float>(arr<float>(IWA, sysdb::ipdms::POSINI)), IBODY, 6);
  const View1<const float> first(FIRST);
  for (I32 dof = 1; dof <= 6; ++dof) {
    if (std::abs(first(dof) - start(dof)) <= 0.001f) continue;
    WARNING = 1;
    for (const I32 unit : {LPU, ITERM}) {
      write_line(unit, "");
      write_line(unit, "     *** WARNING");
      write_line(unit, Line()
                           .a("     Body")
                           .i(IBODY, 3)
                           .a(". Position at t=0. read from file with motions")
                           .str());
      write_line(unit,
                 Line().a("     differs from position read from \"sys-file\". IDOF =").i(dof, 3).str());
      write_line(unit, "     Position read from file with motions will be used.");
      write_line(unit, "");
    }
  }
}

void INTPRP(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            const RunOutput& out, std::int32_t& WARNING, std::int32_t& ierr) {
  const I32 lpu = out.lpu;
  I32 label = 0;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INTPRP", label, lpu, ierr);
  };
  write_line(lpu, "");
  write_line(lpu, "");
  const char* rule = "===========================================";
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);
  PRITEX("== PREPARATION OF TIME DOMAIN SIMULATION ==", lpu);
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);

  const View1<I32> isys = arr<I32>(IWA, sysdb::ipdms::ISYS);
  const View1<I32> simpar = arr<I32>(IWA, da::kSimulationParameters);
  const View1<I32> ipar = arr<I32>(IWA, da::kIntegrationInts);
  const View1<float> rpar = arr<float>(IWA, da::kIntegrationReals);
  label = 100;
  std::array<I32, 2> idword = {0, 0};
  INTPAR(simpar.all(), ipar.all(), rpar.all(), IFILE, IRESU, idword, out.ibatch, out.iterm, lpu,
         status);
  if (status < 0) return fail();

  label = 300;
  status = 0;
  PREINT(IWA, lpu, status);
  if (status < 0) return fail();
  if (status > 0) WARNING = 1;

  label = 310;
  status = 0;
  const I32 nbdy = isys(sy::NBDY);
  const float dt = rpar(da::intreal::DT);
  const I32 nextra = std::max(ipar(da::intint::NEXTRA), 1);
  INIT_LPFILT(ipar(kFilterMethod), nbdy, rpar(kFilterPeriod), dt / static_cast<float>(nextra), lpu,
              status);
  if (status < 0) return fail();

  INIT_DMP(isys(sy::NIKCPL), arr<I32>(IWA, sysdb::ipdms::KCPL).all(), isys(sy::NCPL));

  if (simpar(kWindMethod) == 2) {
    label = 700;
    const I32 icond = isys(kSelectedWind);
    const I32 model =
        icond > 0 ? sysdb::record(arr<I32>(IWA, 69), icond, kWindRecordWords)(kWindModel) : 0;
    if (model != 2 && model != 3 && model != 5) return fail();
    simpar(kWindState) = simpar(kWindSeed);
    label = 750;
    INITIALIZE_WIND(0, model == 5 ? 3 : 2, 0.0f, dt, lpu, status);
    if (status < 0) return fail();
  }

  if (isys(sr::kVerticalTurbines) > 0) {
    label = 780;
    INIT_ORVA2_VTURB(0, "", "", lpu, status);
    if (status < 0) {
      write_line(lpu, "");
      write_line(lpu, "     ** ERROR ** return from routine INIT_ORVA2_VTURB");
      return fail();
    }
  }

  if (isys(sr::kKrilLinked) == 1) {
    label = 800;
    if (!AMBASSADOR_INITIALIZED()) {
      std::string path(255, ' ');
      I32 length = 0;
      ENVGET("TRAXOM_PATH", path, length);
      const std::string value(rtrim(path.substr(0, static_cast<std::size_t>(std::max(length, 0)))));
      if (value.empty()) {
        PRITEX("TRAXOM_PATH ENVIRONMENT VARIABLE NOT SET", lpu);
        ierr = -2;
        return;
      }
      for (const I32 unit : {lpu, out.iterm}) {
        write_line(unit, "");
        write_line(unit, "     TRAXOM_PATH = " + value);
        write_line(unit, "");
      }
      INIT_HLA_AMBASSADOR(value, ipar(kVisualisation) == 1, status);
    }
    if (status >= 0) {
      const bool programmatic = out.status_lines || isys(kCoupledAnalysis) == 1;
      KRIL_GM::INIT_KRIL_COMMUNICATION(isys(sr::kKrilPort), programmatic, lpu, status);
    }
    if (status < 0) {
      std::string text(120, ' ');
      std::string detail(1000, ' ');
      I32 st = 0;
      GET_ERROR_MESSAGE(std::span<char>(text.data(), text.size()), st);
      GET_DETAILED_ERROR_MESSAGE(std::span<char>(detail.data(), detail.size()), st);
      PRITEX(text, lpu);
      PRITEX(detail, lpu);
      ierr = -3;
      ERRMES("INTPRP", label, lpu, ierr);
      return;
    }
  }

  if (control_system_count(IWA) > 0) {
    label = 900;
    const View1<const float> rgec = arr<float>(IWA, 174);
    GEC_MOD::INIT_GEC_MODULES(arr<I32>(IWA, 173), rgec, lpu, status);
    if (status < 0) return fail();
  }
}

void ADM_TIMINT(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NWIWA,
                std::int32_t& IFILE, std::int32_t& IRESU, const RunOutput& out,
                std::int32_t& WARNING, std::int32_t& ierr) {
  AdmTimintState& s = adm_timint_state();
  I32 status = 0;
  REA_INIPRE(IWA, IPDMS, NWIWA, s.KEY, out.ibatch, out.iterm, out.lpu, status);
  if (status >= 0) {
    s.NIKBDY = arr<I32>(IWA, sysdb::ipdms::ISYS)(sy::NIKBDY);
    s.groups_per_object = arr<I32>(IWA, da::kIntegrationInts)(intpar::kGroupsPerObject);
    s.word28 = arr<I32>(IWA, da::kSimulationParameters)(28);
    INTPRP(IWA, IFILE, IRESU, out, WARNING, status);
  }
  if (status >= 0) TIMINT(IWA, s.KEY, out, status);
  if (status < 0) {
    ierr = -1;
    ERRMES("ADM_TIMINT", 0, out.lpu, ierr);
  }
}

}  // namespace orva
