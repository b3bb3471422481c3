/*
 * Sums the loads of one body's positioning elements and thrusters into a six-component force.
 * FOPOSI clears its outputs, then walks the body's elements and after them its thrusters, handing
 * each record to the model for its type and adding the result to a running total. Storing
 * evaluations also send each item's values and the group totals to the result buffers. Catenary
 * line states and the notes on thrust limits live in module state between calls, indexed by body
 * and item, so the array limits must stay the same during a run. A failing model ends the call
 * before any force is handed out.
 */
#include "stationkeeping/positioning_forces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "records/array_helpers.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/bumper_model.h"
#include "stationkeeping/catenary_force.h"
#include "stationkeeping/elongation_element.h"
#include "stationkeeping/fender_model.h"
#include "stationkeeping/lift_surface_force.h"
#include "stationkeeping/thruster_forces.h"
#include "stationkeeping/thruster_models.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace kb = sysdb::kbdy;
namespace ke = sysdb::kelm;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;
namespace da = dynarr;
constexpr std::string_view kName = "FOPOSI";
// The element and thruster groups are computed only at exactly this switch value; the estimator
// group is tested with >= 1 instead.
constexpr I32 kOn = 2;
constexpr I32 kModule = 3;  // the dynamic program

// What the print file was last told of one thruster's thrust limits in a run.
struct ThrusterNote {
  float time = -1.0f;  // of the last look; a look at an earlier time starts a new run
  I32 side = 0;        // 1 beyond the largest thrust, -1 below the least, 0 within
  I32 lines = 0;
};
// Lines per thruster and run; a demand that swings about a limit would fill the file.
constexpr I32 kMaxNoteLines = 10;

// The catenary lines' state records of every body, kElementStates words per element, and the
// thrusters' notes (MAXTHR per body).
struct PositioningState {
  std::vector<float> line_states;
  std::vector<ThrusterNote> thruster_notes;
};
// Declared ahead because the accessor passes this function on while its body calls the accessor.
void reset_positioning_state();
PositioningState& positioning_state() {
  return module_instance<PositioningState>(reset_positioning_state);
}
void reset_positioning_state() { positioning_state() = {}; }

// Tells the print file when thruster T of body IBODY comes to its thrust limit (its demand lies
// beyond what it may give) and when it leaves it, with the time.
void note_thrust_limit(I32 IBODY, I32 T, I32 MAXTHR, std::span<const I32> KTHR,
                       std::span<const float> RTHR, I32 MODEL, float TIME, I32 LPU, I32& ierr) {
  if (IBODY < 1 || T < 1 || T > MAXTHR) return;
  std::vector<ThrusterNote>& notes = positioning_state().thruster_notes;
  // Zero-based slot with MAXTHR places per body: with MAXTHR 4, thruster 3 of body 2 gets 1 * 4 +
  // 2 = 6. The list grows on demand, and the reference into it is taken only after the resize,
  // which may move the elements.
  const std::size_t i = static_cast<std::size_t>(IBODY - 1) * static_cast<std::size_t>(MAXTHR) +
                        static_cast<std::size_t>(T - 1);
  if (notes.size() <= i) notes.resize(i + 1);
  ThrusterNote& n = notes[i];
  // Time running backwards means a new run: after a last look at 500, a look at 0 clears the side
  // and the line count, so the new run has its full number of messages.
  if (TIME < n.time) n = {};
  n.time = TIME;
  float command = 0.0f, limit = 0.0f;
  I32 status = 0;
  const I32 side = thrust_beyond_limit(KTHR, RTHR, MODEL, command, limit, LPU, status);
  if (status < 0) {
    ierr = -1;
    return;
  }
  // Only a change of side is worth a line. A new note starts at side 0, so a thruster that begins
  // within its limits prints nothing.
  if (side == n.side) return;
  n.side = side;
  // Ten changes are printed, the eleventh prints the closing notice instead, and from then on this
  // test returns. The side and the time are still kept up to date above.
  if (n.lines > kMaxNoteLines) return;
  ++n.lines;
  FixedText id(8);
  I32 st = 0;
  GET_CHID(IBODY, id, ORVA_NAMESPACE::kBodies, st);
  Line l;
  // A body whose name cannot be looked up is printed as "?"; the failed lookup does not fail the
  // evaluation.
  l.x(5).a("Thruster").i(T, 4).a(" of ").a(st >= 0 ? std::string(id.trimmed()) : "?");
  if (n.lines > kMaxNoteLines) {
    l.a(": its further changes at its thrust limits are not printed");
  } else if (side != 0) {
    l.a(side > 0 ? " is at its largest thrust " : " is at its least thrust   ")
        .g(limit, 12, 5)
        .a(" (F) from time")
        .g(TIME, 12, 5)
        .a(": demanded")
        .g(command, 12, 5)
        .a(" (F)");
  } else {
    l.a(" is within its thrust limits again from time").g(TIME, 12, 5);
  }
  write_line(LPU, "");
  write_line(LPU, l.str());
}

// Result codes of the six total components. Item codes start at 10 or above, so they cannot clash
// with these in the same group.
constexpr std::array<I32, 6> kTotalCodes = {1, 2, 3, 4, 5, 6};

}  // namespace

void FOPOSI(std::span<I32> IWA, I32 IBODY, std::span<const double> GAMMA,
            std::span<const double> STATE, std::span<const double> VELLOC, double TIME, double DT,
            double DTSUB, std::span<const I32> SWITCHES, I32 ISTORE, I32 ITER, I32 ISTEP, I32 ISUB,
            I32 IT, std::span<double> F, std::span<float> FTHR, I32 LPU, I32& ierr) {
  // Cleared first, so that the early return below and every failure leave zeros in both outputs;
  // the sums are copied in only at the end.
  std::fill(F.begin(), F.end(), 0.0);
  std::fill(FTHR.begin(), FTHR.end(), 0.0f);
  const View1<const I32> s(SWITCHES);
  const bool elements = s.get_or(group_number(ChannelGroup::kPositioningForce), 0) == kOn;
  const bool thrusters = s.get_or(group_number(ChannelGroup::kThrusterForce), 0) == kOn;
  if (!elements && !thrusters) return;

  const auto isys = layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, dms::array_view<I32>(IWA, ip::KBDY), IBODY,
                                  isys(sy::NIKBDY));
  const kb::Lists lists{isys(sy::NFIXBD), isys(sy::MAXELM), isys(sy::MAXTHR), isys(sy::MAXSPF),
                        isys(sy::MAXCPL), isys(sy::MAXJNT), isys(sy::MAXXFO)};
  const auto ipar = layout::record_view(da::intint::kLayout,
                                        View1<const I32>(dms::array_view<I32>(IWA, da::kIntegrationInts)));
  const I32 ngrp = ipar(da::intint::kGroups), nblk = ipar(da::intint::kBlockLength);
  // Only the lowest bit asks for storing: ISTORE 1 and 3 store, 0 and 2 do not.
  const bool storing = (ISTORE & 1) != 0;
  // The models publish in storing evaluations only.
  const I32 ihla = storing ? isys(sr::kHlaLinked) : 0;
  const I32 ivis = storing ? ipar(da::intint::kVisualisationFile) : 0;
  const View1<I32> ichan = dms::array_view<I32>(IWA, da::kChannelTable);
  const View1<I32> icomp = dms::array_view<I32>(IWA, da::kComponentCodes);
  const View1<float> buffer = dms::array_view<float>(IWA, da::kResultBuffers);
  // Does nothing outside storing evaluations, so the callers below need no test of their own.
  const auto store = [&](ChannelGroup g, std::span<float> values, std::span<const I32> codes) {
    if (!storing) return;
    IOBUFF(1, values, static_cast<I32>(values.size()), codes, g, IBODY, IT, nblk, ichan.all(),
           icomp.all(), ngrp, buffer.all());
  };
  const float time = static_cast<float>(TIME), dt = static_cast<float>(DT);
  const float dtsub = static_cast<float>(DTSUB);
  // The fail lambda reads this by reference, so each section sets it before the call that may
  // fail, and the message then points to that section.
  I32 label = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES(kName, label, LPU, ierr);
  };
  // The sum is kept in single precision: each double component is rounded as it is added, and F
  // gets the rounded sums.
  std::array<float, 6> total{};
  // Written out: the loop cost more than the six sums it did.
  const auto add = [](std::array<float, 6>& to, std::span<const double> f) {
    to[0] += static_cast<float>(f[0]);
    to[1] += static_cast<float>(f[1]);
    to[2] += static_cast<float>(f[2]);
    to[3] += static_cast<float>(f[3]);
    to[4] += static_cast<float>(f[4]);
    to[5] += static_cast<float>(f[5]);
  };

  // Positioning elements: consecutive catenary lines share one object number.
  const I32 nelm = kbdy(kb::NELM);
  if (elements && nelm > 0) {
    const View1<I32> kelm = dms::array_view<I32>(IWA, ip::KELM);
    const View1<float> relm = dms::array_view<float>(IWA, ip::RELM);
    // The saved line profiles, which the exported lines are drawn from.
    const View1<const float> profiles = dms::array_view<float>(IWA, ip::kLineProfiles);
    const I32 ncat = kbdy(kb::kCatenaryLines);
    const I32 maxelm = lists.maxelm;
    std::vector<float>& states = positioning_state().line_states;
    const std::size_t need = static_cast<std::size_t>(isys(sy::NBDY)) *
                             static_cast<std::size_t>(std::max(maxelm, 1)) * kLineStateWords;
    // Sized once, at the first evaluation.
    if (states.size() < need) states.resize(need, 0.0f);
    // kcat counts the catenary lines met so far, nobj the objects. Two lines followed by a fender
    // give objects 1, 1, 2.
    I32 kcat = 0, nobj = 0;
    bool shared = false;  // the element goes on the previous catenary line's object
    for (I32 i = 1; i <= nelm; ++i) {
      if (!shared) ++nobj;
      // The spans run from the element's first word to the end of the whole array, not to the end
      // of the record, so their size is no check on a model's reads. The start words come from the
      // body's own record.
      const std::span<I32> k =
          kelm.from(kbdy(kb::element_int_word(lists.nfixbd, i))).all();
      const std::span<float> r =
          relm.from(kbdy(kb::element_real_word(lists.nfixbd, maxelm, i)))
              .all();
      const I32 type = layout::record_view(ke::kLayout, View1{k})(ke::ITYELM);
      std::array<double, 9> res{};
      // The force is a window on words 1 to 6 of res, so a model that fills f fills res too.
      // Fenders and bumpers get the whole of res, which has room for two more values behind the
      // force.
      const std::span<double> f = std::span(res).subspan(1, 6);
      I32 status = 0;
      const bool line = type == ke::kCatenaryCharacteristic ||
                        (type >= ke::kFirstCatenaryLine && type <= ke::kLastCatenaryLine);
      if (line) {
        // Taken before the count goes up: the first line fails under label 1400, the second under
        // 1401.
        label = 1400 + kcat;
        ++kcat;
        // Each element has a fixed slot, whatever its type: with maxelm 5, element 3 of body 2
        // starts at (1 * 5 + 2) * kLineStateWords. Counting lines only would mix up the states of
        // different bodies.
        const std::size_t at = ((static_cast<std::size_t>(IBODY) - 1) *
                                    static_cast<std::size_t>(maxelm) +
                                static_cast<std::size_t>(i) - 1) *
                               kLineStateWords;
        FOCAT(time, i, k, r, STATE.first(3), GAMMA, f, res[0], dtsub,
              std::span(states).subspan(at, kLineStateWords), type == 5 ? 2 : 1, ISTEP, ITER,
              kModule, IBODY, nobj, ncat, kcat, ihla, ivis, profiles.all(), LPU, status);
      } else if (type == ke::kForceElongation) {
        label = 1100;
        FOELM1(TIME, k, r, STATE, GAMMA, VELLOC, f, res[0], ITER, ihla, ivis, kModule, IBODY,
               nobj, LPU, status);
      } else if (type == ke::kBerthingFender) {
        label = 1200;
        FOELM2(TIME, k, r, STATE, GAMMA, VELLOC, res, ITER, ihla, ivis, kModule, IBODY, nobj, LPU,
               status);
      } else if (type == ke::kBumper) {
        label = 1500;
        FOELM3(TIME, k, r, STATE, GAMMA, VELLOC, res, ITER, ihla, ivis, kModule, IBODY, nobj, LPU,
               status);
      } else {
        label = 1050;
        // An unknown element type stops the evaluation rather than leaving a force out of the sum
        // unnoticed.
        return fail();
      }
      if (status < 0) return fail();
      add(total, f);
      std::array<float, 6> v = {static_cast<float>(res[0]), static_cast<float>(res[1]),
                                static_cast<float>(res[2]), static_cast<float>(res[3]),
                                static_cast<float>(res[7]), static_cast<float>(res[8])};
      // Ten codes per element: element 2 uses 20 to 23, and a fender also 27 and 28. The order
      // must match the values in v.
      const std::array<I32, 6> codes = {10 * i, 10 * i + 1, 10 * i + 2, 10 * i + 3, 10 * i + 7,
                                        10 * i + 8};
      store(ChannelGroup::kPositioningForce,
            std::span(v).first(type == ke::kBerthingFender ? 6 : 4), codes);
      // True while more lines are due, so the next element keeps this object number. This relies
      // on a body's lines standing next to each other in its list.
      shared = line && kcat < ncat;
    }
    // At this point the total holds the elements alone. The copy goes to the buffer routine, and
    // the thrusters are added to the total itself afterwards.
    std::array<float, 6> v = total;
    store(ChannelGroup::kPositioningForce, v, kTotalCodes);
  }

  // Thrusters.
  if (thrusters) {
    const View1<I32> kthr_all = dms::array_view<I32>(IWA, ip::KTHR);
    const View1<float> rthr_all = dms::array_view<float>(IWA, ip::RTHR);
    const I32 nthr = kbdy(kb::kThrusterCount), model = kbdy(kb::kThrusterModel);
    // Finds thruster t's integer and real records through the start positions in the body's
    // record. The views write through to the shared arrays, so a change made here lasts beyond
    // this call.
    const auto records = [&](I32 t) {
      return std::pair{
          layout::record_view(kt::kLayout,
                              kthr_all.from(kbdy(lists.thruster_int(t)))),
          layout::record_view(rt::kLayout,
                              rthr_all.from(kbdy(lists.thruster_real(t))))};
    };
    for (I32 t = 1; t <= nthr; ++t) {
      const auto [k, r] = records(t);
      // Runs before the models, so that they see the thruster as stopped in the very evaluation
      // that reaches its failure time: with a failure time of 100, the one at 100 already counts.
      // The working flag makes this happen once.
      if (k(kt::kFailureMode) == 1 && k(kt::kWorking) == 1 && time >= r(rt::kFailureTime)) {
        k(kt::kWorking) = 0;
        r(rt::kThrust) = 0.0f;
        if (model == 1) r(rt::kThrustState) = 0.0f;
      }
    }
    // Marks the one evaluation of a step in which the thruster dynamics may advance: first
    // substep, iteration 0, estimators on. Repeated evaluations within the step pass 0.
    const I32 idyn =
        s.get_or(group_number(ChannelGroup::kDpEstimators), 0) >= 1 && ISUB == 1 && ITER == 0 ? 1
                                                                                              : 0;
    const float rho =
        layout::record_view(sysdb::env::kLayout, dms::array_view<float>(IWA, ip::kEnvironment))(
            sysdb::env::RHOW);
    std::array<float, 9> g4{};
    std::array<float, 6> v4{};
    std::array<float, 3> p4{};
    // Single precision copies of the axes, velocities and position for the second thruster model,
    // which takes them beside the double GAMMA.
    for (I32 i = 1; i <= 9; ++i) View1{g4}(i) = static_cast<float>(View1{GAMMA}(i));
    for (I32 i = 1; i <= 6; ++i) View1{v4}(i) = static_cast<float>(View1{VELLOC}(i));
    for (I32 i = 1; i <= 3; ++i) View1{p4}(i) = static_cast<float>(View1{STATE}(i));
    const WaveKinematicsSlot slot{IT, nblk, ichan.all(), icomp.all(), ngrp, buffer.all()};
    const View1<const I32> klsu_all = dms::array_view<I32>(IWA, sysdb::klsu::kArray);
    const View1<const float> rlsu_all = dms::array_view<float>(IWA, sysdb::klsu::kRealArray);
    // Sum of the thrusters alone, kept beside the total because FTHR, the stored totals and the DP
    // record need it without the elements.
    std::array<float, 6> thr{};
    for (I32 t = 1; t <= nthr; ++t) {
      const auto [k, r] = records(t);
      std::array<double, 6> f{};
      float thrust = 0.0f, direction = 0.0f;
      I32 status = 0;
      // Set again for each thruster, because the lift surface of the one before may have left 1700
      // here.
      label = 1600;
      if (model == 2) {
        std::array<float, 2> pair{};
        FOTHR2(k.words().all(), r.words().all(), f, pair, dt, time, rho, GAMMA, g4, v4, p4,
               isys.words().all(), s.get_or(group_number(ChannelGroup::kThrusterWaveKinematics), 0),
               slot, kModule, idyn, IBODY, t, ihla, ivis, LPU, status);
        thrust = pair[0];
        direction = pair[1];
      } else {
        std::array<double, 2> pair{};
        FOTHR(k.words().all(), r.words().all(), f, pair, dt, GAMMA, kModule, idyn, IBODY, t, ihla,
              ivis, LPU, status);
        thrust = static_cast<float>(pair[0]);
        direction = static_cast<float>(pair[1]);
      }
      if (status < 0) return fail();
      // Once a step, where the dynamics follow the DP's demand.
      if (idyn == 1) {
        note_thrust_limit(IBODY, t, isys(sy::MAXTHR), k.words().all(), r.words().all(), model,
                          time, LPU, status);
        if (status < 0) return fail();
      }
      std::array<float, 2> stored{thrust, direction};
      const I32 surface = k(kt::kLiftSurface);
      if (surface > 0) {
        label = 1700;
        // Stays zero unless the thruster pushes forward; the lift surface is still computed then,
        // from the body's motion alone.
        std::array<float, 3> slip{};
        if (thrust > 0.0f) {
          float v = 0.0f;
          THRVEL(rho, r.words().all(), thrust, v);
          const float a = r(rt::kDirection);
          // The stream runs against the thrust: with direction 0 and speed 5 the slip is (-5, 0,
          // 0).
          slip = {-v * std::cos(a), -v * std::sin(a), 0.0f};
        }
        const I32 niklsu = isys(sy::NIKLSU);
        // The surfaces of a body are numbered from 1 and stand one after another: with a start of
        // 101 and 20 words each, surface 3 begins at 141.
        const auto kl = layout::record_view(
            sysdb::klsu::kLayout,
            klsu_all.part(kbdy(kb::kLiftSurfaceStart) + (surface - 1) * niklsu, niklsu));
        const View1<float> work = dms::array_view<float>(IWA, da::kRetardationWork);
        std::array<double, 6> fs{};
        FOLSU(isys(sy::ICUSTA), time, GAMMA, kl.words().all(),
              rlsu_all.from(kl(sysdb::klsu::kRealStart)).all(), isys(sr::NIRLSU), slip,
              STATE.first(3), VELLOC, isys(da::isys::kResampleWords), work.all(), fs, LPU,
              status);
        if (status < 0) return fail();
        // Added to the thruster's own force, so the totals and the stored thrust below include the
        // surface.
        for (std::size_t c = 0; c < 6; ++c) f[c] += fs[c];
        // Now the size of the combined force, which has no sign: components 3, 4 and 0 are stored
        // as 5.
        stored[0] = static_cast<float>(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]));
        const I32 type = k(kt::kType);
        if (type == 4 || type == 5) {
          // For these two types the stored direction follows the combined force; the others keep
          // the direction from the model.
          stored[1] = ARCTAN(static_cast<float>(f[1]), static_cast<float>(f[0]));
        }
      }
      add(total, f);
      add(thr, f);
      // Thruster 1 stores under 11 and 12, thruster 2 under 21 and 22.
      const std::array<I32, 2> codes = {10 * t + 1, 10 * t + 2};
      store(ChannelGroup::kThrusterForce, stored, codes);
    }
    store(ChannelGroup::kThrusterForce, thr, kTotalCodes);
    // Unlike the dynamics flag this does not ask for the first substep, so the record is renewed
    // at iteration 0 of later substeps too.
    if (ITER == 0 && s.get_or(group_number(ChannelGroup::kDpEstimators), 0) >= 1) {
      // KBDY word 73 is the position of the record's word 1.
      namespace rd = sysdb::rdyn;
      const auto rdyn = layout::record_at(rd::kLayout, dms::array_view<float>(IWA, ip::RDYN),
                                          kbdy(kb::kDpRealRecord) - 1);
      // The first, second and sixth components go into three consecutive words.
      rdyn(rd::kThrusterTotal) = thr[0];
      rdyn.at(rd::kThrusterTotal, 1) = thr[1];
      rdyn.at(rd::kThrusterTotal, 2) = thr[5];
    }
    std::copy(thr.begin(), thr.end(), FTHR.begin());
  }
  // Reached only when every model succeeded. F then holds elements and thrusters together, so a
  // caller must not add FTHR to it again.
  for (std::size_t c = 0; c < 6; ++c) F[c] = total[c];
}

}  // namespace orva
