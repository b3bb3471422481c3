/*
 * Solves each line system for one analysis call and turns the line end forces into loads on the
 * bodies. The work runs in passes, each finished for all systems or bodies before the next begins:
 * currents, end nodes, solution, body forces. The passes hand data on by writing in place in work
 * areas the caller supplies, which are found through start positions in KEYS. The only state kept
 * between calls is a pair of backup buffers, whose contents matter only within one system's
 * solution. An error ends the call at once, so the force pass runs only after every system has
 * been solved.
 */
#include "lines/line_system_solver.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "lines/cable_analysis.h"
#include "lines/cable_contact.h"
#include "lines/line_system_helpers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"

namespace orva {
namespace {

namespace gl = sysdb::gline;
namespace kb = sysdb::kbdy;

constexpr std::int32_t kBodyStateWords = 12;
constexpr std::int32_t kConnectionWords = 6;
// Equal to the seven values FEBODY writes per line end: tension, three forces and three moments.
constexpr std::int32_t kChannelWords = 7;
// Stride of the per-body block in IPELFO, a separate quantity from the channel length above
// although both are 7.
constexpr std::int32_t kChannelBaseWords = 7;
constexpr std::int32_t kTolerancePairWords = 2;
constexpr std::int32_t kExportLabel = 4080;
// The dynamic recovery: 100 constant increments with convergence control in all but the last.
constexpr std::int32_t kRecoveryIdiag = 99;
// Has to stay 1 / (kRecoveryIdiag + 1), the relation CABLE_RUNPARAM uses for constant increments.
constexpr float kRecoveryIncrement = 0.01f;

// Backups of one system's coordinates and bottom flags, kept between calls so that a call
// allocates only when a system is larger than any before (the set-up call sizes them).
struct LineSolverBackups {
  std::vector<double> coords;
  std::vector<std::int32_t> flags;
};
// Declared ahead because backups() passes it on while its own body calls backups().
void reset_backups();
LineSolverBackups& backups() { return module_instance<LineSolverBackups>(reset_backups); }
void reset_backups() { backups() = LineSolverBackups{}; }

// Grows v to at least n elements and never shrinks it; a negative n counts as zero. On a failed
// allocation it reports under the given label, sets ierr to -1 and returns false, and the caller
// has to return at once.
template <class T>
bool make_room(std::vector<T>& v, std::int32_t n, std::int32_t label, std::int32_t lpu,
               std::int32_t& ierr) {
  const auto need = static_cast<std::size_t>(std::max(n, 0));
  if (v.size() >= need) return true;
  try {
    v.resize(need);
  } catch (const std::bad_alloc&) {
    ierr = -1;
    write_line(lpu, "");
    write_line(lpu, Line().x(7).a("Error in array allocation: ISTAT = ").i(1, 5).str());
    write_line(lpu, Line().x(34).a("LAB   = ").i(label, 5).str());
    ERRMES("DP_CABLE_SOLVER", label, lpu, ierr);
    return false;
  }
  return true;
}

// The work-area array that starts at `start` (1-based), to the end of the area.
template <class T>
std::span<T> from(std::span<T> area, std::int32_t start) {
  // A start outside the area gives an empty span, and so does the position just past its end. The
  // span runs to the end of the whole area, not of the one array, so its size says nothing about
  // the array's length; that comes from the counts in the system's record.
  if (start < 1 || static_cast<std::size_t>(start) > area.size() + 1) return {};
  return area.subspan(static_cast<std::size_t>(start - 1));
}

// One line system's arrays in the work areas.
struct SystemArrays {
  // The order of the members must match the initializer list in system_arrays. Swapping two spans
  // of the same type would still compile and would hand the solver the wrong array.
  std::span<std::int32_t> bodies, flags, icrsmt, meqdof, idof, mnpc, spring, istage, fdof, botel,
      mpelnd, mpndof, mceqdf, mpmceq, mpar, msky;
  std::span<float> eleng, q, rstage, rincr, curlev, cux, cuy, cuz;
  std::span<double> x, fel, force, xprev, tceq, sprtab, r, sm, start, r0;
};

// Builds the views of system k from the start positions in its key blocks: block 1 points into the
// integer area, block 2 into the float area and block 3 into the double area. Nothing is copied,
// so each pass can build them again and sees what earlier passes wrote.
SystemArrays system_arrays(std::int32_t k, std::span<const std::int32_t> keys, std::int32_t width,
                           std::span<std::int32_t> iw, std::span<float> rw,
                           std::span<double> dw) {
  const View1<const std::int32_t> kv(keys);
  // The line's three key blocks, each from the word before its first.
  const auto key1 = layout::record_at(gl::kKey1Layout, kv, gl::key_word(k, 1, 0, width));
  const auto key2 = layout::record_at(gl::kKey2Layout, kv, gl::key_word(k, 2, 0, width));
  const auto key3 = layout::record_at(gl::kKey3Layout, kv, gl::key_word(k, 3, 0, width));
  const auto i = [&](layout::word_t<gl::kKey1Layout> w) { return from(iw, key1(w)); };
  const auto r = [&](layout::word_t<gl::kKey2Layout> w) { return from(rw, key2(w)); };
  const auto d = [&](layout::word_t<gl::kKey3Layout> w) { return from(dw, key3(w)); };
  return SystemArrays{
      i(gl::kLineBodies),    i(gl::kCableElementFlags), i(gl::kElementCrossSections),
      i(gl::kEquationOfDof), i(gl::kFixedDofs),         i(gl::kMnpc),
      i(gl::kSpringRecords), i(gl::kStageIntegers),     i(gl::kForceDofs),
      i(gl::kBottomElements), i(gl::kMpmnpc),           i(gl::kMpndof),
      i(gl::kDofStatus),     i(gl::kMpmceq),            i(gl::kMpar),
      i(gl::kSkyline),       r(gl::kElementLengths),    r(gl::kElementLoads),
      r(gl::kControlReals),  r(gl::kIncrementReals),    r(gl::kCurrentLevels),
      r(gl::kCurrentX),      r(gl::kCurrentY),          r(gl::kCurrentZ),
      d(gl::kCoordinates),   d(gl::kEndForces),         d(gl::kForceValues),
      d(gl::kSecondCoordinates), d(gl::kConstraintCoefficients), d(gl::kSpringTables),
      d(gl::kResidual),      d(gl::kSkylineMatrix),     d(gl::kStartVector),
      d(gl::kInitialImbalance)};
}

// Reports system k as failed. Callers return right after it, so later systems stay unsolved and
// the force pass does not run.
void failed_system(std::int32_t k, std::int32_t lpu, std::int32_t& ierr) {
  write_line(lpu, "");
  write_line(lpu,
             Line().x(7).a("FEM routine failed to converge for line system number").i(k, 4).str());
  ierr = -1;
  ERRMES("DP_CABLE_SOLVER", 4003, lpu, ierr);
}

}  // namespace

// MODE 0 is the static analysis and any other value the dynamic one. The body forces are cleared
// on entry and written only in the last pass, so a failure before that pass leaves FBODY at zero.
void DP_CABLE_SOLVER(std::int32_t MODE, std::int32_t IOPT, float TIME, float DT, std::int32_t I5,
                     std::int32_t I6, std::int32_t ISYS92, std::int32_t ISYS138, std::int32_t NL,
                     std::int32_t ISYS200, std::int32_t NHEAD, std::int32_t ISYS199,
                     std::int32_t NWIDTH, std::int32_t NBDY, std::int32_t /*NATT*/,
                     std::span<double> BSTATE, std::span<std::int32_t> IALLOC,
                     std::span<std::int32_t> IKBDY, std::int32_t NIKBDY,
                     std::span<std::int32_t> LINREC, std::span<std::int32_t> A7,
                     std::span<std::int32_t> A8, std::span<float> B1, std::span<float> B3,
                     std::span<float> B4, std::span<float> B8, std::span<std::int32_t> KEYS,
                     std::span<std::int32_t> IWORK, std::span<float> RWORK, std::span<double> DWORK,
                     std::span<std::int32_t> IATT, std::span<float> RATT, std::span<float> FBODY,
                     std::span<std::int32_t> IPELFO, std::span<float> FOUT,
                     std::span<std::int32_t> ISPARE, std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  // 1. Preparation.
  std::fill_n(FBODY.begin(),
              std::min<std::size_t>(FBODY.size(), 6 * static_cast<std::size_t>(std::max(NBDY, 0))),
              0.0f);
  // Comes after the clearing, so a model without line systems still gets zero line forces.
  if (NL <= 0) return;
  // With any other IOPT the current is taken at time zero, whatever TIME holds.
  const float time = IOPT == 3 ? TIME : 0.0f;
  // This word is the switch that lets CABLE_CURRENT move x into xprev; an empty IALLOC means no
  // update.
  const std::int32_t update = IALLOC.empty() ? 0 : View1<const std::int32_t>(IALLOC)(1);
  const std::int32_t export_all = ISPARE.empty() ? 0 : View1<const std::int32_t>(ISPARE)(1);
  const View1<std::int32_t> ikbdy(IKBDY), ipelfo(IPELFO);
  const View1<const std::int32_t> bottom_flag(A8);
  const auto record = [&](std::int32_t k) {
    return layout::record_view(
        gl::kRecordLayout,
        View1<std::int32_t>(LINREC.subspan(static_cast<std::size_t>(gl::kRecordWords) * (k - 1),
                                           gl::kRecordWords)));
  };
  const auto arrays = [&](std::int32_t k) {
    return system_arrays(k, KEYS, NWIDTH, IWORK, RWORK, DWORK);
  };
  const auto body_position = [&](std::int32_t j) {
    // Uses the first six of the body's twelve state words, position and angles, narrowed to the
    // float that FEBODY takes.
    std::array<float, 6> pos{};
    const View1<const double> s(BSTATE);
    const View1<float> p{std::span(pos)};
    for (std::int32_t c = 1; c <= 6; ++c) p(c) = static_cast<float>(s(kBodyStateWords * (j - 1) + c));
    return pos;
  };
  const auto connection = [&](std::int32_t c) {
    return IATT.subspan(static_cast<std::size_t>(kConnectionWords) * (c - 1), kConnectionWords);
  };
  const auto connection_record = [&](std::int32_t c) {
    return layout::record_view(gl::kConnectionLayout, View1<const std::int32_t>(connection(c)));
  };
  const auto result = [&](std::int32_t c) {
    return RATT.subspan(static_cast<std::size_t>(gl::kConnectionResultWords) * (c - 1),
                        gl::kConnectionResultWords);
  };
  const auto forces_of = [&](std::int32_t j) {
    return FBODY.subspan(6 * static_cast<std::size_t>(j - 1), 6);
  };

  // 2. Current pass.
  for (std::int32_t k = 1; k <= NL; ++k) {
    const auto rec = record(k);
    const SystemArrays s = arrays(k);
    // Must run before the attachment pass. The node velocity is x less xprev, and x still holds
    // what the previous solution left; with the end nodes already moved, their new positions would
    // enter both the velocity and the updated xprev.
    CABLE_CURRENT(MODE, rec(gl::LRELV), time, DT, update, ISYS92, s.x, s.xprev, rec(gl::kFeNodes),
                  rec(gl::LCUR), rec(gl::NCUR), s.curlev, s.cux, s.cuy, s.cuz, lpu, ierr);
    if (ierr < 0) return ERRMES("DP_CABLE_SOLVER", 1000, lpu, ierr);
  }

  // 3. Attachment pass.
  for (std::int32_t j = 1; j <= NBDY; ++j) {
    const std::array<float, 6> pos = body_position(j);
    const auto kbdy = layout::record_at(kb::kLayout, ikbdy, NIKBDY * (j - 1));
    const std::int32_t first = kbdy(kb::kFirstLineEnd);
    for (std::int32_t m = 1; m <= kbdy(kb::kLineEnds); ++m) {
      // The line ends of a body are numbered consecutively: first 4 with three ends means
      // connections 4, 5 and 6.
      const std::int32_t c = first + m - 1;
      const SystemArrays s = arrays(connection_record(c)(gl::kConnectedSystem));
      // Mode 1 touches no channel, so an empty span is enough.
      FEBODY(1, pos, connection(c), result(c), forces_of(j), s.x, s.fel, {}, lpu, ierr);
      if (ierr < 0) return ERRMES("DP_CABLE_SOLVER", 2000, lpu, ierr);
    }
  }

  // 4. Solution pass.
  LineSolverBackups& backup = backups();
  HlaObjects& hla = hla_objects();
  for (std::int32_t k = 1; k <= NL; ++k) {
    const auto rec = record(k);
    const SystemArrays s = arrays(k);
    const std::int32_t nel = rec(gl::kElements), nnod = rec(gl::kFeNodes),
                       nelem = rec(gl::kCableElements);
    const bool with_bottom = bottom_flag(k) > 0;
    const std::int32_t ibot = with_bottom ? 2 : 0;
    // Both buffers are sized before anything is copied into them. They are shared by all systems,
    // so what they hold is valid only within this turn of the loop.
    if (with_bottom && !make_room(backup.flags, nel, 4001, lpu, ierr)) return;
    if (!make_room(backup.coords, 3 * nnod, 4002, lpu, ierr)) return;
    const std::span<float> bottom =
        B1.subspan(static_cast<std::size_t>(gl::kBottomWords) * (k - 1), gl::kBottomWords);
    const std::span<float> tolpair =
        B8.subspan(static_cast<std::size_t>(kTolerancePairWords) * (k - 1), kTolerancePairWords);
    // Without a bottom CABLE_RUNPARAM leaves the lumping factors as set here.
    float tolnor = 0, acc = 0, rlfac0 = 1.0f, rlfacf = 1.0f;
    std::int32_t inorm = 0, icon = 0, iconst = 0, maxlump = 0;
    CABLE_RUNPARAM(MODE, ibot, rec.words().all(), bottom, tolpair, s.rincr, s.istage, s.rstage,
                   tolnor, acc, inorm, icon, iconst, rlfac0, rlfacf, maxlump);
    float lump = 1.0f, final_lump = 1.0f;
    std::int32_t iloadm = 0, iunit = lpu;
    if (with_bottom) {
      const auto b = layout::record_view(gl::kBottomLayout, View1<const float>(bottom));
      const double an = b(gl::XNBOT), bn = b(gl::YNBOT), cn = b(gl::ZNBOT);
      // Constant of the plane an * x + bn * y + cn * z + d = 0 through the given bottom point:
      // normal (0, 0, 1) and a point at z = -100 give d = 100.
      const double d = -(an * static_cast<double>(b(gl::XBOT)) +
                         bn * static_cast<double>(b(gl::YBOT)) + cn * static_cast<double>(b(gl::ZBOT)));
      final_lump = rlfacf;
      // The static analysis starts at the initial factor and works down to the final one; the
      // dynamic analysis uses the final factor from the start.
      lump = MODE == 0 ? rlfac0 : rlfacf;
      iloadm = 1;
      BOTLOAD(nnod, nelem, s.mnpc, s.x, an, bn, cn, d, b(gl::ZBLOAD), s.flags);
      // Taken after BOTLOAD, so that a restore brings back the flags the first solve started with.
      std::copy_n(s.flags.begin(), nel, backup.flags.begin());
      // Static solves with a bottom get unit 0 in place of lpu, as one of them may fail and be
      // tried again below; a final failure is still reported on lpu.
      iunit = MODE == 0 ? 0 : lpu;
    }
    // save and restore form a pair around a solve, which works on the coordinates in place.
    // Coordinates and flags go together, since a retry needs both from the same state.
    const auto save = [&] {
      std::copy_n(s.x.begin(), 3 * nnod, backup.coords.begin());
      if (with_bottom) std::copy_n(s.flags.begin(), nel, backup.flags.begin());
    };
    const auto restore = [&] {
      std::copy_n(backup.coords.begin(), 3 * nnod, s.x.begin());
      if (with_bottom) std::copy_n(backup.flags.begin(), nel, s.flags.begin());
    };
    std::copy_n(s.x.begin(), 3 * nnod, backup.coords.begin());
    const std::array<float, 1> no_body_types{0.0f};
    // Captures by reference, so lump, iconst and the stage arrays are read afresh at each call;
    // the recovery and the continuation change these and then simply solve again.
    const auto solve = [&] {
      std::int32_t status = 0, itotal = 0;
      ORVA_CASANA_2(0, nel, NHEAD, ISYS199, rec(gl::NCUR), s.icrsmt, B3, B4, s.eleng, s.cux, s.cuy,
                    s.cuz, s.curlev, rec(gl::LCUR), s.x, s.mnpc, s.meqdof, rec(gl::kDofs),
                    rec(gl::kEquations), rec(gl::kMatrixLength), s.mpar, s.mpndof, s.mpelnd, s.idof,
                    s.mpmceq, s.mceqdf, s.tceq, s.msky, ibot, bottom, nnod, ISYS200,
                    rec(gl::kNodalItems), s.spring, A7, s.sprtab, rec(gl::kZeroSecond), 0,
                    rec(gl::kZeroFirst), s.fdof, s.force, s.bodies, no_body_types, acc, inorm,
                    tolnor, s.istage, s.rstage, s.rincr, icon, s.fel, s.q, s.botel, iloadm, s.flags,
                    lump, s.r, s.sm, s.start, s.r0, rec(gl::kBottomNodes), nelem, 0, 2, itotal,
                    status, iunit, iconst);
      return status;
    };
    // Recovery of a failed solution.
    std::int32_t status = solve();
    // Allows one retry at most, because each branch changes the very condition it tests: lump
    // becomes 1, or the increment method becomes 1, and a second failure then ends the call.
    while (status < 0) {
      if (MODE == 0) {
        // Without a bottom lump is already 1, so the first static failure is final.
        if (lump >= 1.0f) return failed_system(k, lpu, ierr);
        lump = 1.0f;
      } else {
        // The first stage's words.
        const auto ints =
            layout::record_view(gl::kStageIntegerLayout, View1<std::int32_t>(s.istage));
        if (ints(gl::INCMET) != 2) return failed_system(k, lpu, ierr);
        // The change lasts for this solution only, as CABLE_RUNPARAM writes the stage arrays again
        // on the next call.
        ints(gl::INCMET) = 1;
        ints(gl::IDIAG) = kRecoveryIdiag;
        layout::record_view(gl::kStageControlLayout, View1<float>(s.rstage))(gl::COFAC) = 1.0f;
        const auto incr = layout::record_view(gl::kStageIncrementLayout, View1<float>(s.rincr));
        incr(gl::kIncrementStart) = incr(gl::kIncrementMin) = incr(gl::kIncrementMax) =
            kRecoveryIncrement;
        iconst = 1;
      }
      // The failed solve may have moved the coordinates, so the retry goes back to the saved
      // start.
      restore();
      status = solve();
    }
    // Lumping continuation: the bottom load brought down to its final factor.
    if (MODE == 0 && lump > final_lump) {
      // Halfway to the final factor first. From 1 to 0.01 the step is 0.495, so the tries are
      // 0.505 and then 0.01, and success at 0.01 completes the search.
      float step = 0.5f * (lump - final_lump);
      lump = std::max(lump - step, final_lump);
      save();
      bool complete = false;
      for (std::int32_t n = 1; n <= maxlump && !complete; ++n) {
        if (solve() < 0) {
          restore();
          // Back to the last solved state with half the step, to a factor between the one that
          // worked and the one that failed. If 0.01 fails after 0.505, the step becomes 0.2475 and
          // the next try is 0.2575.
          step *= 0.5f;
          lump += step;
        } else if (lump < 1.01f * final_lump) {
          complete = true;
        } else {
          lump = std::max(lump - step, final_lump);
          // Saves the state just solved, which the next, lower factor starts from and falls back
          // to.
          save();
        }
      }
      // Failed and successful solves both count towards maxlump, so running out of them before the
      // final factor is reached is a failure, even if the last solve converged.
      if (!complete) return failed_system(k, lpu, ierr);
    }
    // Makes x and xprev equal, so a dynamic call that follows with these coordinates starts from
    // zero node velocity.
    if (MODE == 0 && rec(gl::LRELV) == 1) std::copy_n(s.x.begin(), 3 * nnod, s.xprev.begin());
    // Co-simulation export.
    if (IOPT == 3 && I6 == 0 && I5 == 1 &&
        ((ISYS138 == 1 && rec(gl::kHlaExport) == 1) || export_all == 1)) {
      UPD_GLS_RESPONSES(s.x, s.fel, nnod, nel, 1, hla.line_nodes, hla.line_results, lpu, ierr);
      const std::int32_t object = hla.line_systems.at(k);
      // A negative handle counts as a failure. Each step below runs only while ierr is zero, so
      // the first error skips the rest of the export.
      if (ierr == 0 && object < 0) ierr = -1;
      const auto n3 = 3 * static_cast<std::size_t>(nnod);
      if (ierr == 0)
        hla_update(object, hla.attributes.node_coordinates,
                   std::span<const double>(hla.line_nodes).first(n3), ierr);
      if (ierr == 0)
        hla_update(object, hla.attributes.element_results,
                   std::span<const double>(hla.line_results).first(static_cast<std::size_t>(nel)),
                   ierr);
      if (ierr == 0) hla_send(object, ierr);
      // Any non-zero status, positive ones too, becomes -1, because callers in this code test for
      // negative values.
      if (ierr != 0) {
        // Bodies must never run on line forces the export left at zero.
        ierr = -1;
        return ERRMES("DP_CABLE_SOLVER", kExportLabel, lpu, ierr);
      }
    }
  }

  // 5. Force pass.
  for (std::int32_t j = 1; j <= NBDY; ++j) {
    // A separate pass, because one body may carry ends of several systems and all of their end
    // forces must be ready. FEBODY adds each end to the body's total.
    const std::array<float, 6> pos = body_position(j);
    const auto kbdy = layout::record_at(kb::kLayout, ikbdy, NIKBDY * (j - 1));
    const std::int32_t first = kbdy(kb::kFirstLineEnd);
    const std::int32_t cb = kChannelBaseWords * (j - 1);
    // The line channels follow three groups of seven-word channels. A base of 1 with counts 2, 0
    // and 1 gives 1 + 7 * 3 = 22 for the first line end and 29 for the second.
    const std::int32_t start =
        ipelfo(cb + 1) + kChannelWords * (ipelfo(cb + 2) + ipelfo(cb + 3) + ipelfo(cb + 4));
    for (std::int32_t m = 1; m <= kbdy(kb::kLineEnds); ++m) {
      const std::int32_t c = first + m - 1;
      const SystemArrays s = arrays(connection_record(c)(gl::kConnectedSystem));
      // FOUT needs seven values left from this position, since first() requires the span to be
      // that long.
      const std::span<float> chan = from(FOUT, start + kChannelWords * (m - 1)).first(kChannelWords);
      FEBODY(2, pos, connection(c), result(c), forces_of(j), s.x, s.fel, chan, lpu, ierr);
      if (ierr < 0) return ERRMES("DP_CABLE_SOLVER", 3000, lpu, ierr);
    }
  }
}

}  // namespace orva
