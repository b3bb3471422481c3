// One dynamic solution of a general line system per time step: four 80-element chains from
// anchors on a flat bed to a body moving in surge, read and set up from a system description
// file, then solved by DP_CABLE_SOLVER as the force evaluations solve it. The allocation probe
// checks that the solutions allocate nothing once the set-up is done.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "lines/line_system_solver.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "sysdesc/general_lines.h"
#include "sysdesc/system_reader.h"

namespace {

namespace gl = orva::sysdb::gline;
namespace sy = orva::sysdb::isys;
namespace ip = orva::sysdb::ipdms;
using I32 = std::int32_t;

constexpr I32 kPrint = 41;

constexpr char kSystem[] =
    "SYST DESC ORVA\nfour chains\nbenchmark\nof the line-system solver\n"
    "m s Mg 9.81 1.025 0.00125 1.2177E-6 2.28E-8\n100. 0. 0.\n"
    "BODY DATA SPEC\n1\n"
    "GENE LINE DATA\n"
    "LINE SYST DEFI\nLS1\nLINE TOPO DATA\n"
    "L1 T1 N1 F1\nL2 T1 N2 F2\nL3 T1 N3 F3\nL4 T1 N4 F4\n"
    "BOTT CONT DATA\n0 0 -100 0 0 1 1000 0.5 1.0 0.01 10\n"
    "LINE NODE DEFI\n"
    "N1 FIXED GLOBAL -690 0 -100\nN2 FIXED GLOBAL 690 0 -100\n"
    "N3 FIXED GLOBAL 0 -690 -100\nN4 FIXED GLOBAL 0 690 -100\n"
    "F1 BODY LOCAL -10 0 0 BARGE\nF2 BODY LOCAL 10 0 0 BARGE\n"
    "F3 BODY LOCAL 0 -10 0 BARGE\nF4 BODY LOCAL 0 10 0 BARGE\n"
    "LINE TYPE DEFI\nT1\nsegment C1 700 80\n"
    "CROS SECT DEFI\nC1 1.0 2.0E6 1.0 1.0 0.87 0 0 1\n"
    "END\n";

// The system read and set up (its lines solved once, statically), and the solver's arguments.
struct MooredBody {
  orva::WorkArray wa{2000000};
  std::vector<I32> ipdms = std::vector<I32>(200, 0);
  std::vector<double> states = std::vector<double>(12, 0.0);
  std::array<I32, 2> allocation{1, 0};
  std::array<I32, 4> spare{};
  bool ready = false;

  MooredBody() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "orva_general_lines_bench";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "sys.dat").string();
    std::ofstream(file) << kSystem;
    orva::units().close(kPrint);
    orva::units().open(kPrint, (dir / "print.lis").string(), {});
    orva::GroupReaders readers = orva::default_group_readers();
    readers.body = [](orva::ReaderContext& ctx, I32, I32&) {
      if (ctx.scan == 2) {
        I32 status = 0, id = 0;
        orva::INIT_NAMESPACE(orva::ORVA_NAMESPACE::kBodies, 1, 2, 0, status);
        orva::ADD_ID("BARGE", id, orva::ORVA_NAMESPACE::kBodies, status);
      }
      orva::ReaderContext::skip_to_next_group();
    };
    orva::SystemFileRequest request{"", "", 0, file};
    I32 iprog = 0, ifile = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<I32, 6> date{2026, 12, 17, 0, 0, 0};
    orva::REASYS(wa.all(), wa.nwords(), 1000, ipdms, date, request, iprog, filnam, ifile, iresu,
                 1, kPrint, 0, {}, {}, kPrint, ierr, readers);
    ready = ierr == 0 && isys()(sy::NLGEN) == 1;
  }
  orva::layout::RecordOf<sy::kLayout, I32> isys() {
    return orva::layout::record_view(sy::kLayout, orva::dms::array_view<I32>(wa.all(), 11));
  }
  std::span<I32> ints(I32 a) { return orva::dms::array_view<I32>(wa.all(), a).all(); }
  std::span<float> reals(I32 a) { return orva::dms::array_view<float>(wa.all(), a).all(); }

  // One dynamic solution with the body at surge x.
  I32 solve(float time, float x) {
    const auto s = isys();
    const orva::GeneralLineSections sect = orva::general_line_sections(
        ints(ip::kGlOffsets), s(sy::kGlOffsetWords), ints(ip::kGlIntegers), reals(ip::kGlReals));
    states[0] = x;
    I32 ierr = 0;
    orva::DP_CABLE_SOLVER(
        1, 3, time, 0.1f, 0, 0, s(sy::ICUSTA), s(orva::sysdb::isys_reader::kHlaLinked),
        s(sy::NLGEN),
        s(sy::kGlCountF), orva::layout::record_view(gl::kHeaderLayout, orva::View1<I32>(sect.a[0]))(
            gl::kCrossSectionRecordLength), s(sy::kGlCountE),
        s(sy::kGlKeyBlockWidth), s(sy::NBDY), s(sy::kGlAttachments), states, allocation,
        ints(ip::KBDY), s(sy::NIKBDY), sect.a[1], sect.a[6], sect.a[7], sect.b[0], sect.b[2],
        sect.b[3], sect.b[7], ints(ip::kGlKeyBlocks), ints(96), reals(97),
        orva::dms::array_view<double>(wa.all(), 98).all(), ints(77), reals(78), reals(76),
        ints(ip::IPELFO), reals(ip::kForceOutput), spare, kPrint, ierr);
    return ierr;
  }
};

void BM_GeneralLinesDynamicStep(benchmark::State& state) {
  MooredBody body;
  if (!body.ready) {
    state.SkipWithError("the line system was not set up");
    return;
  }
  // The first step after the set-up, outside the count.
  if (body.solve(0.0f, 0.0f) != 0) {
    state.SkipWithError("the first step failed");
    return;
  }
  const std::int64_t before = orva::allocation_probe::allocations;
  float time = 0.0f;
  std::int64_t steps = 0;
  for (auto _ : state) {
    time += 0.1f;
    // Surge of 5 m amplitude over a period of 60 s.
    if (body.solve(time, 5.0f * std::sin(0.10471976f * time)) != 0) {
      state.SkipWithError("a step failed");
      break;
    }
    ++steps;
  }
  const std::int64_t allocations = orva::allocation_probe::allocations - before;
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["surge_force"] = orva::View1<float>(body.reals(76))(1);
  if (allocations != 0) state.SkipWithError("the steps allocated");
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_GeneralLinesDynamicStep)->Unit(benchmark::kMillisecond);

}  // namespace
