/*
 * Runs the simulation from first to last step and keeps the result files in step with it. TIMINT
 * starts what the run needs (co-simulation, visualisation log, turbines, control systems) and then
 * goes block by block: in each slot ORVA_PRE_STEP brings the surroundings up to date and STEP
 * integrates. Two result buffers take turns, one being filled while the next block is fetched into
 * the other, so each change of IBUF must stay matched to its transfer. Errors travel as a negative
 * status, and the label set ahead of a part tells ERRMES where it failed.
 */
#include "dynamics/time_loop.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_updates.h"
#include "cosim/hla_visualisation.h"
#include "cosim/hla_waves.h"
#include "dynamics/external_functions_run.h"
#include "dynamics/motion_prediction.h"
#include "dynamics/pre_timestep.h"
#include "dynamics/time_integration.h"
#include "extlink/gec_cycle.h"
#include "extlink/gec_data.h"
#include "extlink/hla_federate.h"
#include "extlink/inijvm.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/result_buffers.h"
#include "runadmin/run_views.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "stationkeeping/dp_step.h"
#include "stationkeeping/kril_link.h"
#include "store/dms.h"
#include "turbines/hawt_setup.h"
#include "waves/gust_model.h"
#include "waves/time_domain_waves.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;

// The print unit CTRL_SYS_INIT keeps for the step and the finish.
struct ControlSystemsAdmin {
  I32 lpu = 0;
};
ControlSystemsAdmin& control_systems_admin() {
  return module_instance<ControlSystemsAdmin>([] { control_systems_admin() = {}; });
}

// The steps the files of the last time loop hold.
struct StoredSteps {
  I32 steps = 0;
};
StoredSteps& stored_steps() {
  return module_instance<StoredSteps>([] { stored_steps() = {}; });
}

bool has_array(std::span<const I32> iwa, I32 number) {
  return dms::array_extent(iwa, number).nwords > 0;
}

GEC_DATA_MOD::Record gec_ints(std::span<I32> iwa) {
  return dms::array_view<I32>(iwa, sysdb::ipdms::KGEC);
}
GEC_DATA_MOD::RealRecord gec_reals(std::span<I32> iwa) {
  const View1<float> r = dms::array_view<float>(iwa, sysdb::ipdms::RGEC);
  return GEC_DATA_MOD::RealRecord(r.all());
}

// The wind model of the selected wind condition, 0 when none is selected.
I32 selected_wind_model(std::span<I32> iwa) {
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, sysdb::ipdms::ISYS));
  const I32 icond = isys(sy::IWISTA);
  if (icond <= 0) return 0;
  return sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<I32>(iwa, sysdb::ipdms::IWINPA),
                       icond, sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
}

void print_frame(I32 lpu) {
  write_line(lpu, "");
  write_line(lpu, "");
  const char* rule = "============================";
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);
  PRITEX("== TIME DOMAIN SIMULATION ==", lpu);
  PRITEX(rule, lpu);
  PRITEX(rule, lpu);
}

}  // namespace

// Set to 0 at the start of TIMINT and raised as blocks are written, so after a failure in mid-run
// it still tells how many steps are on file.
std::int32_t timint_stored_steps() { return stored_steps().steps; }

void write_status_line(std::string_view text, std::int64_t n1, std::int64_t n2) {
  write_line(kConsoleOutput,
             Line().a("@STATUS \"").a(text).a("\"").i(n1, 10).a(" ").i(n2, 10).str());
}

// The distance between reports roughly doubles up to 500 and then settles at 1000 steps: 250 and
// 500 report, 600 does not, 1000 and 2000 do, 1500 does not.
bool progress_step(std::int64_t n) {
  switch (n) {
    case 1: case 2: case 4: case 8: case 16: case 32: case 64: case 125: case 250: case 500:
      return true;
    default:
      return n >= 1000 && n % 1000 == 0;
  }
}

// Finds the control and aerodynamic file names of turbine record Q, counted from 1, in the array
// ARRAY. AERO_FIRST only sets the order; if the first look-up fails, its message is printed and
// the other string is left as it came.
bool turbine_file_names(std::span<std::int32_t> IWA, std::int32_t ARRAY, std::int32_t Q,
                        bool AERO_FIRST, std::string& CONTROL, std::string& AERO,
                        std::int32_t LPU) {
  // Both turbine records hold the two files at the same offsets.
  static_assert(sysdb::kwturb::kAirfoilFile.position() == sysdb::kvturb::kAirfoilFile.position() &&
                sysdb::kwturb::kRegulatorFile.position() ==
                    sysdb::kvturb::kRegulatorFile.position());
  constexpr I32 kFileNamespace = 27;
  constexpr std::size_t kFileChars = 256;
  const auto turbine =
      layout::record_at(sysdb::kwturb::kLayout, dms::array_view<I32>(IWA, ARRAY), Q - 1);
  const auto look_up = [&](layout::word_t<sysdb::kwturb::kLayout> w, std::string& name,
                           const char* what) {
    FixedText text(kFileChars);
    I32 st = 0;
    const I32 id = turbine(w);
    if (id > 0) GET_CHID(id, text, kFileNamespace, st);
    name = text.str();
    if (id > 0 && st >= 0 && !rtrim(name).empty()) return true;
    write_line(LPU, "");
    write_line(LPU, "     ** ERROR **");
    write_line(LPU, std::string("Name of ") + what + " not found");
    return false;
  };
  const auto control = [&] {
    return look_up(sysdb::kwturb::kRegulatorFile, CONTROL, "ControlFile");
  };
  const auto aero = [&] { return look_up(sysdb::kwturb::kAirfoilFile, AERO, "AeroDataFile"); };
  return AERO_FIRST ? aero() && control() : control() && aero();
}

// Serves as the switch for the control systems: it is 0 if the array is missing, too short to
// reach NGEC or holds a negative count, so callers need only test for a positive value.
std::int32_t control_system_count(std::span<const std::int32_t> IWA) {
  if (!has_array(IWA, sysdb::ipdms::KGEC)) return 0;
  const View1<const I32> kgec = dms::array_view<const I32>(IWA, sysdb::ipdms::KGEC);
  return kgec.size() >= kgec::NGEC.position()
             ? std::max(layout::record_view(kgec::kLayout, kgec)(kgec::NGEC), 0)
             : 0;
}

// H is the interval between control steps, one sub-step as TIMINT passes it. This has to come
// before CTRL_SYS_STEP and CTRL_SYS_FINISH, which get no print unit and use the one saved here.
void CTRL_SYS_INIT(double H, std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  control_systems_admin().lpu = LPU;
  GEC_HLA_WRAPPER::GEC_INIT(H, gec_ints(IWA), gec_reals(IWA), LPU, ierr);
  if (ierr < 0) write_line(LPU, "** ERROR in ctrl_sys_init **");
}

void CTRL_SYS_STEP(double TIME, std::span<std::int32_t> IWA, std::int32_t& ierr) {
  const IntView iv(IWA);
  const RealView rv(reinterpret_cast<float*>(IWA.data()), static_cast<I32>(IWA.size()));
  const DoubleView dv(reinterpret_cast<double*>(IWA.data()), static_cast<I32>(IWA.size() / 2));
  GEC_HLA_WRAPPER::GEC_STEP(gec_ints(IWA), gec_reals(IWA), TIME, iv, rv, dv, {}, ierr);
  if (ierr < 0) write_line(control_systems_admin().lpu, "** ERROR in ctrl_sys_step **");
}

void CTRL_SYS_FINISH(std::span<std::int32_t> IWA, std::int32_t& ierr) {
  ierr = 0;
  GEC_HLA_WRAPPER::GEC_FINISH(gec_ints(IWA), ierr);
  if (ierr < 0) write_line(control_systems_admin().lpu, "** ERROR in ctrl_sys_finish **");
}

// Called for sub-step M of NEXTRA; it does nothing and leaves ierr alone when the run has no
// control systems. PREMO1 goes first, and only if it succeeds are the controllers stepped at time
// T. Label 100 or 200 tells which of the two failed.
void ORVA_PRE_TIMESTEP(double T, const RunViews& V, std::int32_t N,
                       std::int32_t KSTEP, float DT, std::int32_t M, double H, std::int32_t NEXTRA,
                       std::int32_t LPU, std::int32_t& ierr) {
  (void)H;
  const std::span<I32> IWA = V.iwa;
  if (control_system_count(IWA) <= 0) return;
  I32 label = 100;
  I32 status = 0;
  const I32 ntcl = layout::record_view(da::intint::kLayout, V.ipar)(da::intint::NTCL);
  PREMO1(V, DT, KSTEP, N, M, NEXTRA, ntcl, 0, LPU, status);
  if (status >= 0) {
    label = 200;
    CTRL_SYS_STEP(T, IWA, status);
  }
  if (status < 0) {
    ierr = -1;
    ERRMES("ORVA_PRE_TIME_STEP", label, LPU, ierr);
  }
}

// Called once per step, before STEP. The order is currents, gusts, positioning, waves, and the
// first failure ends it. Labels 200, 300 and 600 mark the last three; a failure in the currents
// returns -1 without an ERRMES from here.
void ORVA_PRE_STEP(std::int32_t N, std::int32_t NEXTRA, std::int32_t KSTEP, std::int32_t NBLK,
                   float DT, double TIME, const RunViews& V, std::int32_t LPU,
                   std::int32_t& ierr) {
  check_run_views(V);
  const std::span<I32> IWA = V.iwa;
  const auto isys = layout::record_view(sy::kLayout, V.isys);
  const auto simpar = layout::record_view(da::simpar::kLayout, V.simpar);
  const auto ipar = layout::record_view(da::intint::kLayout, V.ipar);
  I32 label = 0;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("ORVA_PRE_STEP", label, LPU, ierr);
  };
  update_point_currents(V, TIME, LPU, status);
  if (status < 0) {
    ierr = -1;
    return;
  }

  if (simpar(da::simpar::kWindMethod) == 2) {
    label = 200;
    const I32 order = gust_model_order(selected_wind_model(IWA));
    if (order > 0) {
      I32 seed = simpar(da::simpar::kWindState);
      status = 0;
      step_gust_models(IWA, KSTEP, order, seed, LPU, status);
      if (status < 0) return fail();
      // The stored seed moves on only after status 0, and the next step continues from it; a
      // positive status leaves it as it was.
      if (status == 0) simpar(da::simpar::kWindState) = seed;
    }
  }

  const bool dp = isys(sr::kDpInUse) == 1;
  const bool link = isys(sr::kKrilLinked) == 1;
  // Both users share one PREMO1 call, made for the whole step (sub-step 1 of 1). The link is
  // served before ORVADP, which is skipped if the link fails.
  if (dp || link) {
    label = 300;
    PREMO1(V, DT, KSTEP, N, 1, 1, ipar(da::intint::NTCL), 0, LPU, status);
    if (status < 0) return fail();
    if (link) KRILCOMMUNICATION_MOD::KRILCO(IWA, N, KSTEP, LPU, status);
    if (status >= 0 && dp) ORVADP(IWA, DT, N, KSTEP, LPU, status);
    if (status < 0) return fail();
  }

  const I32 wave = simpar(da::simpar::METWAV);
  if (wave >= 2) {
    label = 600;
    I32 count = 1;
    // With sub-steps, slots after KSTEP are filled as well, each at its own later time. For NBLK
    // 100, KSTEP 1 fills slots 1 to 3, KSTEP 50 fills 50 and 51, and KSTEP 100 fills only itself,
    // so nothing is written past the block.
    if (NEXTRA > 1) count = KSTEP == 1 ? 3 : (KSTEP == NBLK ? 1 : 2);
    for (I32 i = 1; i <= count && status >= 0; ++i) {
      const double t = (N - 1) * static_cast<double>(DT) + (i - 1) * static_cast<double>(DT);
      if (wave == 4) {
        WTDVIS(IWA, t, KSTEP + i - 1, LPU, status);
      } else {
        WTDRES(IWA, t, KSTEP + i - 1, LPU, status);
      }
    }
    if (status < 0) return fail();
  }
}

// Carries a run from its records in IWA to the saved files. ierr is written only on failure, so
// the caller hands it in cleared. Failures take two ways: one around the step returns at once
// through fail, while a failed STEP or a stop signal leaves the loops, saves what was computed and
// returns -1 at the end.
void TIMINT(std::span<std::int32_t> IWA, KeyRecord KEY, const RunOutput& out, std::int32_t& ierr) {
  const I32 lpu = out.lpu;
  const bool interactive = out.ibatch == 0;
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, sysdb::ipdms::ISYS));
  const auto ipar =
      layout::record_view(da::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  const auto rpar =
      layout::record_view(da::intreal::kLayout, dms::array_view<float>(IWA, da::kIntegrationReals));
  const I32 istart = ipar(da::intint::ISTART);
  const I32 last = ipar(da::intint::kLastStep);
  const I32 ntsim = ipar(da::intint::NTSIM);
  const I32 ngrp = ipar(intpar::kGroupsPerObject);
  const I32 nnchan = ipar(intpar::kChannels);
  const I32 nblk = ipar(intpar::kBlockLength);
  const I32 blocks_on_file = ipar(intpar::kBlocks);
  // At least 1, since the control interval below is divided by it.
  const I32 nextra = std::max(ipar(da::intint::NEXTRA), 1);
  I32 visual = ipar(da::intint::kVisualisationFile);
  const float dt = rpar(da::intreal::DT);
  const I32 nbdy = isys(sy::NBDY);
  const I32 cosim = isys(sr::kHlaLinked);
  const I32 ngec = control_system_count(IWA);

  I32 label = 0;
  // Reads label when it is called, not where it is defined, so label must be set before the part
  // that can fail.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("TIMINT", label, lpu, ierr);
  };
  // A failure before the first block is stored must report 0 steps and not those of an earlier
  // run.
  stored_steps() = {};
  print_frame(lpu);

  // Wind turbines: the names of their files, and the class path of the external controllers.
  I32 status = 0;
  // The turbines are gathered before INIJVM, because the class path has to be complete by then;
  // they are started from this list further down.
  struct Turbine {
    I32 body;
    std::string control, aero;
  };
  std::vector<Turbine> turbines;
  std::string classpath;
  I32 controllers = 0;
  const bool with_turbines = isys(sr::kWindTurbines) > 0;
  if (with_turbines) {
    label = 450;
    const View1<I32> kbdy = dms::array_view<I32>(IWA, sysdb::ipdms::KBDY);
    for (I32 b = 1; b <= nbdy; ++b) {
      const I32 q =
          sysdb::record(sysdb::kbdy::kLayout, kbdy, b, isys(sy::NIKBDY))(sysdb::kbdy::kWindTurbine);
      if (q <= 0) continue;
      Turbine t{b, {}, {}};
      if (!turbine_file_names(IWA, sysdb::ipdms::KWTURB, q, false, t.control, t.aero, lpu)) {
        return fail();
      }
      const I32 type =
          layout::record_at(sysdb::kwturb::kLayout, dms::array_view<I32>(IWA, sysdb::ipdms::KWTURB),
                            q - 1)(sysdb::kwturb::kControlCode);
      if (type == 1) classpath += std::string(rtrim(t.control)) + ";";
      controllers += type;
      turbines.push_back(std::move(t));
    }
  }
  label = 460;
  if (cosim == 1 && visual == 1) {
    // The visualisation log needs the log-file ambassador of its own federation; in a
    // co-simulation the one ambassador belongs to the federation's join.
    ipar(da::intint::kVisualisationFile) = 0;
    visual = 0;
    write_line(lpu, "     NOTE: NO VISUALISATION FILE IN A CO-SIMULATION RUN");
  }
  if (cosim == 1 || visual == 1 || ngec > 0 || controllers > 0) {
    // The ambassador is chosen once, here: a co-simulation whose host names a log file joins a
    // log-file federation.
    hla_com_link().log_file_flag =
        cosim == 1 ? (hla_host(hla_host_text(IWA)).log_file ? -1 : 0) : -1;
    INIJVM(gec_ints(IWA), ngec, controllers, classpath, static_cast<I32>(classpath.size()),
           out.ibatch, lpu, out.iterm, status);
    if (status < 0) return fail();
  }
  // Both the federation's wave objects and the log's carry the run's wave condition.
  const HlaWaveCondition wave = hla_wave_condition(IWA);
  hla_set_wave_condition(wave.count, wave.value);
  if (cosim == 1) {
    label = 500;
    INIT_HLA_COM(IWA, dt, 0.0f, 1, lpu, status);
    if (status < 0) return fail();
  }
  if (visual == 1) {
    label = 600;
    INIT_VIS_COM(IWA, 0.0f, dt, out.sysid, out.iniid, 1, 3, out.ibatch, lpu, out.iterm, status);
    if (status < 0) return fail();
  }
  if (with_turbines) {
    for (const Turbine& t : turbines) {
      const HawtRecords rec = hawt_records(IWA, t.body, status);
      if (status >= 0) {
        INIT_ORVA2_SENKIL(IWA, ISETMC(mc::kEigenResultUnit), dt, rec.irec, rec.rrec, t.control,
                          t.aero, t.body, 2, lpu, status);
      }
      if (status < 0) {
        write_line(lpu, "");
        write_line(lpu, "     ** ERROR ** return from routine INIT_ORVA2_SENKIL");
        return fail();
      }
    }
  }
  label = 700;
  if (ngec > 0) {
    // The controllers are stepped in each sub-step, so their interval is the sub-step's length:
    // 0.1 s with NEXTRA 4 gives 0.025 s.
    CTRL_SYS_INIT(static_cast<double>(dt) / nextra, IWA, lpu, status);
    if (status < 0) return fail();
  }

  const std::int64_t steps = static_cast<std::int64_t>(last) - istart + 1;
  // Rounds up, as blocks and steps count from 1. For NBLK 100, ISTART 201 and last step 450 the
  // blocks run from 3 to 5, and steps is 250.
  const I32 first_block = (istart + nblk - 1) / nblk;
  const I32 last_block = (last + nblk - 1) / nblk;
  write_line(out.iterm, "");
  write_line(out.iterm, "");
  const View1<I32> kinds = dms::array_view<I32>(IWA, da::kChannelKinds);
  const View1<I32> chan = dms::array_view<I32>(IWA, da::kChannelTable);
  const View1<I32> mfp = dms::array_view<I32>(IWA, da::kTsfEntries);
  const View1<float> buffers = dms::array_view<float>(IWA, da::kResultBuffers);
  const auto transfer = [&](bool write, I32 block, I32& st) {
    if (write) {
      BUFTSF(nblk, block, kinds.all(), chan.all(), KEY, mfp.all(), nnchan, buffers.all(), nbdy,
             ngrp, lpu, st);
    } else {
      TSFBUF(nblk, block, kinds.all(), chan.all(), KEY, mfp.all(), nnchan, buffers.all(), nbdy,
             ngrp, lpu, st);
    }
  };
  const auto file_block = [&](I32 b) {
    // Fetches start again at block 1 when the run is longer than the file: with 4 blocks on file,
    // block 5 reads 1, block 8 reads 4 and block 9 reads 1. Stores use the block's own number.
    return blocks_on_file > 0 && b > blocks_on_file ? (b - 1) % blocks_on_file + 1 : b;
  };
  // The integrators set up their working state only inside the first step; what reads it before
  // that (the positioning link's first message) must see where the bodies start.
  hla_take_held_state(IWA, nbdy);
  label = 100;
  SET_IBUF(1);
  transfer(false, file_block(first_block), status);
  if (status < 0) return fail();

  // Counts from 1 whatever ISTART is and runs on through the passes of an infinite run, so the
  // time does not jump back when the blocks repeat.
  std::int64_t n = 0;
  std::int64_t last_percent = 0;
  // Kept apart from status, so that a failed step can leave the loops and have its block saved
  // instead of returning at once.
  I32 step_status = 0;
  bool stop = false;
  bool signalled = false;  // a stop signal ended the run after the step of slot k - 1
  // The steps the files hold when the run ends early.
  I32 stored = 0;
  label = 150;
  const bool infinite = RUNTIMEPARAMETERS().infinite_simulation.value == 1;
  // Nothing in the loop changes where the store's arrays lie: their views are made once.
  const RunViews views = make_run_views(IWA);
  // Nor the channel tables: the fetches and stores of the run go by plans made of them here.
  const ChannelPlanScope plans(chan.all(), dms::array_view<I32>(IWA, da::kComponentCodes).all(),
                               ngrp, nbdy + 1);
  I32 pass = 0;
  // An infinite run goes through the same blocks again and overwrites them, until a stop request,
  // a signal or a failure ends it.
  do {
    ++pass;
    for (I32 b = first_block; b <= last_block && !stop && !signalled && step_status >= 0; ++b) {
      // The slots of block b that belong to the run: with steps 201 to 450 and NBLK 100, block 3
      // uses slots 1 to 100 and block 5 only 1 to 50.
      const I32 first_slot = std::max(istart - (b - 1) * nblk, 1);
      const I32 last_slot = std::min(last - (b - 1) * nblk, nblk);
      const I32 middle = (first_slot + last_slot) / 2;
      I32 k = first_slot;
      for (; k <= last_slot; ++k) {
        ++n;
        // Halfway through, the next block is fetched into the other buffer, to be ready at the
        // change of blocks; until then that buffer keeps the block before this one. IBUF is turned
        // only for the fetch and must be back before STEP stores its results. A block of one slot
        // fetches in that slot.
        if (k == middle) {
          SET_IBUF(3 - GET_IBUF());
          transfer(false, file_block(b + 1), status);
          SET_IBUF(3 - GET_IBUF());
          if (status < 0) return fail();
        }
        const double time = static_cast<double>(n - 1) * dt;
        if (n > 1) {
          ORVA_HLA_UPDATES(static_cast<I32>(n), dt, IWA, k, 1, lpu, status);
          if (status < 0) return fail();
        }
        ORVA_PRE_STEP(static_cast<I32>(n), nextra, k, nblk, dt, time, views, lpu, status);
        if (status < 0) return fail();
        STEP(views, static_cast<I32>(n), k, out.iterm, lpu, step_status);
        if (step_status < 0) break;
        if (!out.status_lines) {
          if (progress_step(n)) {
            write_line(out.iterm, Line()
                                      .a(" Step no. ")
                                      .i(n, 12)
                                      .a(" of ")
                                      .i(ntsim, 12)
                                      .a(" is completed")
                                      .str());
          }
        } else if (n == 1) {
          write_status_line("Time domain simulation", n, steps);
        } else if (const std::int64_t percent = 100 * n / steps; percent > last_percent) {
          // One line per full percent: of 250 steps, step 3 reaches 1 percent and step 5 reaches
          // 2. The product needs 64 bits, as 100 n leaves the 32-bit range at about 21.5 million
          // steps.
          last_percent = percent;
          write_status_line("Time domain simulation", n, steps);
        }
        ORVA_HLA_UPDATES(static_cast<I32>(n), dt, IWA, k, 2, lpu, status);
        if (status != 0) {
          status = -1;
          return fail();
        }
        if (cosim == 1) {
          // Another federate's simulation manager may end the run after this step.
          label = 170;
          I32 stop_value = 0;
          hla_stop_requested(stop_value, status);
          if (status != 0) return fail();
          // A requested stop is a regular end: the block is still stored below like a full one,
          // and neither outer loop goes on.
          if (stop_value != 0) {
            stop = true;
            break;
          }
        }
        if (stop_signal() != 0) {
          signalled = true;
          // The step of slot k is complete, so k moves on to the first slot without results; after
          // a failed step k already stands there.
          ++k;
          break;
        }
      }
      if (step_status < 0 || signalled) {
        // The computed channels of the slots from the failed step on would hold the values of
        // two blocks ago.
        const I32 ibuf = GET_IBUF();
        for (I32 row = 1; row <= nbdy + 1; ++row) {
          for (I32 g = 1; g <= ngrp; ++g) {
            const auto kind_word = static_cast<I32>(activation_word(row, ngrp, RowGroup(g)));
            if (kinds(kind_word) != tsf_kind::kComputed) continue;
            const auto count_word = static_cast<I32>(channel_word(row, ngrp, RowGroup(g), 1));
            const auto first_word = static_cast<I32>(channel_word(row, ngrp, RowGroup(g), 2));
            for (I32 c = chan(first_word); c < chan(first_word) + chan(count_word); ++c) {
              for (I32 s = k; s <= nblk; ++s) {
                // The buffers lie one after the other, each channel by channel with NBLK values.
                // With 10 channels, NBLK 100, buffer 2, channel 3 and slot 5 the place is (10 + 2)
                // * 100 + 5 = 1205.
                buffers(((ibuf - 1) * nnchan + (c - 1)) * nblk + s) = 0.0f;
              }
            }
          }
        }
        transfer(true, b, status);
        if (step_status < 0) {
          const Line where =
              Line().a(" *** ERROR DETECTED AT STEP").i(k, 7).a(" OF SEQUENCE ").i(b, 3);
          write_line(lpu, "");
          write_line(lpu, where.str());
          if (interactive) {
            write_line(out.iterm, "");
            write_line(out.iterm, where.str());
          }
          ERRMES("TIMINT", 160, lpu, step_status);
        } else {
          const std::string where =
              Line().a(" *** RUN STOPPED BY ").a(signal_name(stop_signal())).a(" AFTER STEP")
                  .i(n, 12).str();
          for (const I32 unit : {lpu, out.iterm}) {
            write_line(unit, "");
            write_line(unit, where);
          }
        }
        // The files hold the steps before slot k: the run's records say so, as a killed run's.
        const std::int64_t done =
            pass == 1 ? std::int64_t{b - 1} * nblk + k - 1 : std::int64_t{last};
        // Block 5, k = 31 and NBLK 100 give done = 430; with ISTART 201, stored is 230 and the
        // last step 430. In a later pass the file is already full from the first one, so done is
        // last. A failure in the run's very first slot gives 0.
        stored = static_cast<I32>(std::max<std::int64_t>(done - istart + 1, 0));
        ipar(da::intint::kLastStep) = static_cast<I32>(istart + stored - 1);
        ipar(da::intint::NTSIM) = stored;
        break;
      }
      label = 150;
      transfer(true, b, status);
      if (status < 0) return fail();
      if (pass == 1 && b < last_block) {
        // A run stopped from outside (killed) leaves its pregenerated-data file saying how far
        // the time-series file is written: its last step and step count are those of the blocks
        // done. The end of the run writes the array again with the run's own values.
        label = 155;
        const I32 keep_last = ipar(da::intint::kLastStep), keep_ntsim = ipar(da::intint::NTSIM);
        ipar(da::intint::kLastStep) =
            static_cast<I32>(std::min<std::int64_t>(last, std::int64_t{b} * nblk));
        ipar(da::intint::NTSIM) = ipar(da::intint::kLastStep) - istart + 1;
        DMSOUT(IWA, da::kIntegrationInts, 0, 0, 0, 0, label, status);
        const I32 written = ipar(da::intint::NTSIM);
        // Put back before status is tested, so that a failed write still leaves the run's own
        // values in the record.
        ipar(da::intint::kLastStep) = keep_last;
        ipar(da::intint::NTSIM) = keep_ntsim;
        if (status < 0) return fail();
        stored_steps().steps = written;
      }
      if (!out.status_lines) {
        write_line(out.iterm, "");
        write_line(out.iterm,
                   Line().a(" Time series file block no. ").i(b, 3).a(" is completed").str());
        write_line(out.iterm, "");
      }
      // The block fetched halfway becomes the current one, and the one just stored stays as the
      // previous block until the next fetch.
      SET_IBUF(3 - GET_IBUF());
    }
  } while (infinite && !stop && !signalled && step_status >= 0);

  // A failed or signalled run passes through here like a complete one, so the controllers are
  // finished and the arrays saved before the error is returned.
  label = 300;
  if (ngec > 0) {
    CTRL_SYS_FINISH(IWA, status);
    if (status < 0) return fail();
  }
  status = 0;
  const I32 unit = ISETMC(mc::kPregeneratedUnit);
  struct Group {
    I32 label, a1, a2, a3, a4;
  };
  for (const Group& g : {Group{300, 11, 14, 0, 0}, Group{305, 650, -658, 661, -664},
                         Group{306, 666, -670, 0, 0}, Group{307, 685, 686, 0, 0},
                         Group{308, 716, 717, 0, 0}}) {
    label = g.label;
    DMSOUT(IWA, g.a1, g.a2, g.a3, g.a4, 0, g.label, status);
    if (status < 0) return fail();
  }
  label = 310;
  I32 adr = 1;
  DMSSAV(IWA, unit, adr, label, status);
  if (status < 0) return fail();
  const bool ended_early = step_status < 0 || signalled;
  stored_steps().steps = ended_early ? stored : static_cast<I32>(steps);
  if (ended_early) {
    // The arrays are saved by now; -1 with label 400 tells the caller that the run did not reach
    // its end.
    label = 400;
    return fail();
  }
  // The file is whole only once its last bytes are taken (a full disk shows at the close).
  label = 310;
  if (units().close(unit) != 0) return fail();
}

}  // namespace orva
