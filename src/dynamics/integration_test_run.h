// Test and benchmark helper (header only; not part of any program): a run ready to step. The data
// base of EquationSystem, the run set-up's arrays for a run without pregenerated waves or wind
// (positions, accelerations and velocities of every body stored: groups 29, 30 and 32), then the
// preparation of the integration and the equation arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "dynamics/equation_test_system.h"
#include "dynamics/integration_preparation.h"
#include "runadmin/result_buffers.h"

namespace orva::test_system {

struct RunSpec {
  I32 intmet = 2;
  I32 niter = 1;
  I32 nextra = 1;
  float dt = 0.1f;
  float beta = 0.16666667f, gamma = 0.5f;
  I32 nblk = 100;     // steps per result block
  I32 nsteps = 1000;  // steps of the run
  I32 ntcl = 0;       // load-ramp steps
};

class IntegrationRun : public EquationSystem {
 public:
  static constexpr I32 kGroups = 40;
  static constexpr I32 kStoredGroups[3] = {29, 30, 32};

  using EquationSystem::EquationSystem;

  // The data base, the run set-up arrays and PREINT; `before_preparation` may add data (words of
  // the system control array, retardation records) before the preparation runs.
  template <class Extra>
  void prepare(const std::vector<BodySpec>& bodies, const RunSpec& run, Extra before_preparation,
               I32& ierr, I32 lpu = 0) {
    lay_out_data_base(bodies, {}, ierr);
    if (ierr < 0) return;
    lay_out_run(static_cast<I32>(bodies.size()), run, ierr);
    if (ierr < 0) return;
    before_preparation(*this);
    I32 status = 0;
    PREINT(iwa(), lpu, status);
    if (status < 0) {
      ierr = status;
      return;
    }
    finish(ierr);
    if (ierr == 0) ierr = status;
  }
  void prepare(const std::vector<BodySpec>& bodies, const RunSpec& run, I32& ierr) {
    prepare(bodies, run, [](IntegrationRun&) {}, ierr);
  }

  // The data base, the run set-up's arrays and the equation arrays, as the set-up item leaves
  // them: the preparation of the integration is left to the simulation item.
  void lay_out(const std::vector<BodySpec>& bodies, const RunSpec& run, I32& ierr) {
    lay_out_data_base(bodies, {}, ierr);
    if (ierr < 0) return;
    lay_out_run(static_cast<I32>(bodies.size()), run, ierr);
    if (ierr < 0) return;
    finish(ierr);
  }

  template <class T>
  View1<T> define_array(I32 number, I32 n, I32& ierr) {
    return define<T>(number, n, ierr);
  }

 private:
  void lay_out_run(I32 nbdy, const RunSpec& run, I32& ierr) {
    namespace da = dynarr;
    using test_store::ints, test_store::reals;
    const I32 rows = nbdy + 1;
    const I32 nnchan = 18 * nbdy;
    define({ints(da::kSimulationParameters, 30), ints(da::kGroupCounts, kGroups),
            ints(da::kChannelKinds, rows * kGroups), ints(da::kMethodTable, 2 * kGroups * rows),
            ints(da::kChannelTable, 2 * kGroups * rows), ints(da::kIntegrationInts, 20),
            reals(da::kIntegrationReals, 20), reals(da::kDriftRecords, 18 * nbdy),
            ints(da::kDirectionCounts, 7 * nbdy), reals(da::kDirectionLists, 1),
            reals(da::kBodyRunReals, 36 * nbdy), reals(da::kBodyRunReals2, 8 * nbdy),
            ints(da::kComponentCodes, nnchan)},
           ierr);
    if (ierr < 0) return;
    const auto simpar =
        layout::record_view(dynarr::simpar::kLayout, array<I32>(da::kSimulationParameters));
    const View1<I32> kinds = array<I32>(da::kChannelKinds);
    const View1<I32> chan = array<I32>(da::kChannelTable);
    const auto ipar =
        layout::record_view(dynarr::intint::kLayout, array<I32>(da::kIntegrationInts));
    const auto rpar =
        layout::record_view(dynarr::intreal::kLayout, array<float>(da::kIntegrationReals));
    const View1<I32> comp = array<I32>(da::kComponentCodes);
    simpar(dynarr::simpar::kMaxSteps) = run.nsteps;
    simpar(dynarr::simpar::NT) = run.nsteps;
    I32 next = 1;
    for (I32 b = 1; b <= nbdy; ++b) {
      for (I32 g : kStoredGroups) {
        kinds((b - 1) * kGroups + g) = tsf_kind::kComputed;
        chan(2 * ((b - 1) * kGroups + g) - 1) = 6;
        chan(2 * ((b - 1) * kGroups + g)) = next;
        for (I32 j = 1; j <= 6; ++j) comp(next + j - 1) = j;
        next += 6;
      }
    }
    const I32 blocks = (run.nsteps + run.nblk - 1) / run.nblk;
    ipar(dynarr::intint::ISTART) = 1;
    ipar(dynarr::intint::kLastStep) = run.nsteps;
    ipar(dynarr::intint::NTSIM) = run.nsteps;
    ipar(dynarr::intint::NTCL) = run.ntcl;
    ipar(dynarr::intint::INTMET) = run.intmet;
    ipar(dynarr::intint::NITER) = run.niter;
    ipar(dynarr::intint::NEXTRA) = run.nextra;
    ipar(intpar::kGroupsPerObject) = kGroups;
    ipar(intpar::kChannels) = nnchan;
    ipar(intpar::kBlockLength) = run.nblk;
    ipar(intpar::kBlocks) = blocks;
    ipar(intpar::kLastBlockValues) = run.nsteps - (blocks - 1) * run.nblk;
    rpar(dynarr::intreal::DT) = run.dt;
    rpar(dynarr::intreal::BETA) = run.beta;
    rpar(dynarr::intreal::GAMMA) = run.gamma;
    define<I32>(dynarr::kTsfEntries, 2 * nnchan * blocks, ierr);
  }
};

}  // namespace orva::test_system
