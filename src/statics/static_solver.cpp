#include "statics/static_solver.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dynamics/equations_of_motion.h"
#include "dynamics/external_functions_run.h"
#include "dynamics/force_sum_hooks.h"
#include "dynamics/motion_prediction.h"
#include "dynamics/time_integration.h"
#include "extlink/ext_states.h"
#include "runadmin/body_mass.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/program_start.h"
#include "runadmin/stored_parameters.h"
#include "runadmin/sysdb_system.h"
#include "statics/eigen_analysis.h"
#include "statics/equilibrium_search.h"
#include "statics/mooring_optimisation.h"
#include "statics/trace_frame.h"
#include "stationkeeping/general_line_forces.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

constexpr I32 kStaticProgram = program_module::kStatic;
// Entries of the pointer table that the test print shows.
constexpr I32 kPointerTableEntries = 900;

// What the preparation keeps for the run: the external functions' state is set up once; the user
// libraries are loaded again whenever a computation has closed them, so that no external call
// ever reaches a closed library.
struct ForcePreparation {
  bool prepared = false;
  bool libraries_loaded = false;
};
ForcePreparation& preparation() {
  return module_instance<ForcePreparation>([] { preparation() = ForcePreparation{}; });
}

// A named array of the test print: its name, then its values eight to a line.
template <class T>
void print_named(std::string_view name, std::span<const T> values, I32 lpu) {
  if (lpu <= 0) return;
  write_line(lpu, "");
  write_line(lpu, Line().x(5).a(name).a(" :").str());
  Line line;
  I32 n = 0;
  for (const T v : values) {
    if constexpr (std::is_integral_v<T>) {
      line.i(v, 10);
    } else {
      line.g(v, 14, 6);
    }
    if (++n % 8 == 0) {
      write_line(lpu, line.str());
      line = Line();
    }
  }
  if (n % 8 != 0) write_line(lpu, line.str());
}

// The mass records of every body, and their attitude matrices from the static positions.
void prepare_mass_records(std::span<I32> iwa, I32 lpu, I32& ierr) {
  const auto isys =
      layout::record_view(sy::kLayout, View1<const I32>(dms::array_view<I32>(iwa, ip::ISYS)));
  const std::span<const I32> none_i;
  const std::span<const float> none_r;
  PRPEQM(isys(sy::NBDY), dms::array_view<I32>(iwa, ip::MOTMOD).all(), isys(sy::NIKBDY),
         dms::array_view<I32>(iwa, ip::KBDY).all(), isys(sy::NIRBDY),
         dms::array_view<I32>(iwa, ip::IRBDY).all(), dms::array_view<float>(iwa, ip::RMAS).all(),
         dms::array_view<float>(iwa, ip::AMAS).all(), dms::array_view<float>(iwa, ip::COG).all(),
         isys(sysdb::isys_reader::kSlenderInts),
         isys(sy::NIKDHF) > 0 ? dms::array_view<I32>(iwa, ip::KDHF).all() : none_i,
         isys(sysdb::isys_reader::kSlenderReals),
         isys(sy::NIRDHF) > 0 ? dms::array_view<float>(iwa, ip::RDHF).all() : none_r,
         dms::array_view<float>(iwa, ip::RSML).all(), dms::array_view<float>(iwa, ip::POSINI).all(),
         dms::array_view<float>(iwa, da::BODMAS).all(), none_i, none_r,
         dms::array_view<double>(iwa, da::BODTRA).all(), none_r, lpu, ierr);
}

// The static positions into the body state and its second copy, velocities 0 (MODE 1), or the
// state's positions back into the static positions (MODE 2).
void static_positions(std::span<I32> iwa, I32 mode, I32 lpu, I32& ierr) {
  STAPOS(layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, ip::ISYS))(sy::NBDY),
         dms::array_view<float>(iwa, ip::POSINI).all(),
         dms::array_view<double>(iwa, da::STATE).all(),
         dms::array_view<double>(iwa, da::STATOT).all(), mode, lpu, ierr);
}

// The eigenvalue analysis over its six pieces of the scratch area.
void eigenvalues(std::span<I32> iwa, const StaticDialogue& dia, std::string_view sysid,
                 std::string_view iniid, std::string_view rundat, const TestPrint& tp, I32 iterm,
                 I32 lpu, I32& ierr) {
  const I32 nbdy = layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, ip::ISYS))(sy::NBDY);
  const I32 m = 6 * nbdy;
  const View1<float> scratch = dms::array_view<float>(iwa, da::kStaticScratch);
  const View1<I32> flags = dms::array_view<I32>(iwa, da::kStaticScratch);
  const I32 need = 3 * m * m + 3 * m;
  if (scratch.size() < need) {
    write_line(lpu, Line().x(5).a("*** ERROR *** Scratch area of").i(scratch.size(), 10)
                        .a(" words, the eigenvalue analysis needs").i(need, 10).str());
    ierr = -1;
    return;
  }
  I32 at = 1;
  const auto piece = [&](I32 n) {
    const std::span<float> s = scratch.span(at, n);
    at += n;
    return s;
  };
  const std::span<float> eima = piece(m * m), eist = piece(m * m), eigv = piece(m);
  const std::span<float> eivec = piece(m * m), excur = piece(m);
  EIGVAL(iwa, nbdy, eima, eist, eigv, eivec, excur, flags.span(at, m), dia, sysid, iniid, rundat,
         tp, iterm, lpu, ierr);
}

}  // namespace

void close_static_libraries(std::span<std::int32_t> IWA, std::int32_t ITERM, std::int32_t LPU,
                            std::int32_t& ierr) {
  if (!preparation().libraries_loaded) return;
  preparation().libraries_loaded = false;
  external_libraries(IWA, false, ITERM, LPU, ierr);
}

void PRPFOCAL(std::span<std::int32_t> IWA, const TestPrint& TP, std::int32_t ITERM,
              std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "PRPFOCAL", LPU);
  I32 label = 300;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("PRPFOCAL", label, LPU, ierr);
  };
  ForcePreparation& prep = preparation();
  if (!prep.prepared) {
    allocate_external_state(IWA, LPU, status);
    if (status < 0) return fail();
    const I32 nbdy =
        layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS))(sy::NBDY);
    const float grav = REGET1(IWA, ip::kEnvironment, sysdb::env::GRAV.position(), status);
    const float rhow = REGET1(IWA, ip::kEnvironment, sysdb::env::RHOW.position(), status);
    const float rhoa = REGET1(IWA, ip::kEnvironment, sysdb::env::RHOA.position(), status);
    const float depth = REGET1(IWA, ip::kEnvironment, sysdb::env::DEPTH.position(), status);
    if (status < 0) return fail();
    const std::span<const float> rwa(reinterpret_cast<const float*>(IWA.data()), IWA.size());
    const std::span<const I32> pointers = external_pointers(IWA);
    EXTSTATES::UPD_EXT_STA(
        IWA, rwa, pointers,
        layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS))(sy::NIKBDY),
        dms::array_view<I32>(IWA, ip::KBDY).all(), kStaticProgram, nbdy, 1, 1, 1.0f, rhow, rhoa,
        grav, depth);
    EXTSTATES::UPD_EXT_DYN(IWA, rwa, pointers, 0.0f, 0, 0, 0, 0);
    label = 600;
    fill_external_library_names(IWA, status);
    if (status < 0) return fail();
  }
  if (!prep.libraries_loaded) {
    label = 700;
    external_libraries(IWA, true, ITERM, LPU, status);
    if (status < 0) return fail();
    prep.libraries_loaded = true;
    prep.prepared = true;
  }
  label = 800;
  prepare_mass_records(IWA, LPU, status);
  if (status < 0) return fail();
}

void EQUILI(std::span<std::int32_t> IWA, std::int32_t MODE, const StaticDialogue& DIA,
            std::string_view SYSID, std::string_view INIID, std::string_view RUNDAT,
            const TestPrint& TP, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "EQUILI", LPU);
  const I32 nbdy = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS))(sy::NBDY);
  I32 status = 0;
  PRPFOCAL(IWA, TP, ITERM, LPU, status);
  if (status < 0) {
    ierr = -1;
    ERRMES("EQUILI", 100, LPU, ierr);
    return;
  }
  I32 label = 0;
  const auto run_mode = [&]() -> bool {
    switch (MODE) {
      case equili_mode::kNothing:
        return true;
      case equili_mode::kEigenvalues:
        label = 2000;
        static_positions(IWA, 1, LPU, status);
        if (status < 0) return false;
        label = 4100;
        eigenvalues(IWA, DIA, SYSID, INIID, RUNDAT, TP, ITERM, LPU, status);
        return status >= 0;
      case equili_mode::kMooringOptimisation:
        label = 2050;
        static_positions(IWA, 1, LPU, status);
        if (status < 0) return false;
        ADMOPT(IWA, DIA, TP, ITERM, LPU, status);
        return status >= 0;
      default:
        break;
    }
    label = 501;
    GEN_EQAMS(IWA, LPU, status);
    if (status < 0) return false;
    label = 1050;
    static_positions(IWA, 1, LPU, status);
    if (status >= 0) {
      label = 1100;
      EQUINT(IWA, DIA, TP, ITERM, LPU, status);
    }
    if (status >= 0) {
      label = 1200;
      static_positions(IWA, 2, LPU, status);
    }
    // The equation structure is rebuilt by every search.
    DMSREL(IWA, da::kEqControl);
    return status >= 0;
  };
  if (!run_mode()) {
    ierr = -1;
    ERRMES("EQUILI", label, LPU, ierr);
  }
  I32 closing = 0;
  close_static_libraries(IWA, ITERM, LPU, closing);
  if (closing < 0) {
    ierr = -1;
    ERRMES("EQUILI", 7200, LPU, ierr);
  }
  if (frame.amount() >= 2) {
    std::vector<I32> pointers(kPointerTableEntries, 0);
    for (I32 k = dms::kFirstDataArray; k <= kPointerTableEntries; ++k) {
      View1{pointers}(k) = std::max(DMSINF(IWA, k, 3), 0);
    }
    print_named<I32>("IPDMS", pointers, LPU);
    const View1<const float> vmass = dms::array_view<float>(IWA, da::BODMAS);
    print_named<float>("VMASS", vmass.span(1, std::min(36 * nbdy, vmass.size())), LPU);
  }
  if (frame.amount() >= 5) DMSPRT(IWA, 0);
}

void CALCFOR(std::span<std::int32_t> IWA, const TestPrint& TP, std::int32_t ITERM,
             std::int32_t LPU, std::int32_t& ierr) {
  const TraceFrame frame(TP, "CALCFOR", LPU);
  I32 label = 50;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("CALCFOR", label, LPU, ierr);
  };
  PRPFOCAL(IWA, TP, ITERM, LPU, status);
  if (status < 0) return fail();
  label = 100;
  static_positions(IWA, 1, LPU, status);
  if (status < 0) return fail();
  label = 900;
  const auto isys =
      layout::record_view(sy::kLayout, View1<const I32>(dms::array_view<I32>(IWA, ip::ISYS)));
  const I32 nbdy = isys(sy::NBDY);
  PREPAC(nbdy, dms::array_view<I32>(IWA, ip::MOTMOD).all(),
         dms::array_view<double>(IWA, da::STATE).all(),
         dms::array_view<double>(IWA, da::BODTRA).all(),
         dms::array_view<double>(IWA, da::VELLOC).all());
  if (isys(sy::kGlAttachments) > 0) {
    label = 600;
    GELIFO(kStaticProgram, 0, IWA, 0.0, 1000.0f, 1, 0, 1, 0, 0, LPU, status);
    if (status < 0) return fail();
  }
  label = 1000;
  EvaluationContext ctx;
  ctx.iwa = IWA;
  ctx.module = kStaticProgram;
  ctx.time = 0.0;
  ctx.h = 1000.0f;
  ctx.iterm = ITERM;
  ctx.lpu = LPU;
  std::array<double, 18> parts{};
  std::array<float, 36> matrix{};
  for (I32 b = 1; b <= nbdy; ++b) {
    parts.fill(0.0);
    matrix.fill(0.0f);
    force_sum_hooks().FORESS(ctx, b, parts, matrix, status);
    if (status < 0) return fail();
  }
  label = 7200;
  close_static_libraries(IWA, ITERM, LPU, status);
  if (status < 0) return fail();
}

}  // namespace orva
