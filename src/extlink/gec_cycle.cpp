/*
 * Runs the generic external control systems through initialisation, time steps and finish, passing
 * data between the model's records and the external controller. Each phase goes through walk,
 * which moves the cursor of the kgec record from system to system and stops at the first failure.
 * GEC_INIT has to come before GEC_STEP: it stores the print unit and sizes the value arrays that
 * the steps reuse. In a step, measurements and feedback are read from the model, handed to the
 * controller, and the feedback is then written back.
 */
#include "extlink/gec_cycle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "extlink/bridge_text.h"
#include "extlink/controller_bridges.h"
#include "extlink/gec_buffers.h"

namespace orva {
namespace {

using GEC_SIGNAL_SPEC_MOD::kSpecListLength;

// A packed list with room for its NUL.
using List = std::vector<char>;

// Lives from one call to the next. The text lists and value arrays are shared by all systems, so
// their contents belong to the system being served and are overwritten by the next one.
struct CycleState {
  std::int32_t iunit = 0;
  // GEC_INIT's lists: integer, real and string parameter names, string values, measurement
  // identifiers and names, feedback identifiers and names; and the class name.
  std::vector<List> lists = std::vector<List>(8, List(kSpecListLength + kStoreRoom, ' '));
  List class_name = List(kGecNameLength + kStoreRoom, ' ');
  // The step's value arrays, sized at GEC_INIT for the largest system.
  std::vector<double> measurements;
  std::vector<double> feedback;
};

// Positions in CycleState::lists. The order must match the comment there, and a new enumerator
// needs the vector of 8 lists to grow with it.
enum ListIndex {
  kIntNames,
  kRealNames,
  kStrNames,
  kStrValues,
  kMeasIds,
  kMeasNames,
  kFeedIds,
  kFeedNames
};

void reset_cycle();

CycleState& cycle() { return module_instance<CycleState>(reset_cycle); }

void reset_cycle() { cycle() = CycleState{}; }

// Puts one blank in front of the text, so callers pass their lines without it.
void message(std::int32_t unit, std::string_view text) {
  write_line(unit, " " + std::string(text));
}

// The line of a failing controller, on the terminal and the print unit.
void external_failure(std::int32_t unit) {
  constexpr std::string_view kLine = "** ERROR in external control system **";
  message(ISETMC(mc::kTerminalOut), kLine);
  message(unit, kLine);
}

// "** ERROR in <routine>() for control system '<id>' **" for the system under the cursor.
void system_failure(GEC_DATA_MOD::Record kgec, std::string_view routine, std::int32_t unit) {
  FixedText id(kGecNameLength);
  // A status of its own, so that looking up the id for the message cannot replace the failure
  // being reported.
  std::int32_t status = 0;
  GEC_DATA_MOD::GET_GEC_CHID(kgec, id, status);
  message(unit, "** ERROR in " + std::string(routine) + "() for control system '" +
                    std::string(id.trimmed()) + "' **");
}

std::span<char> list(ListIndex k) { return cycle().lists[k]; }

// The count checks of one system, in their order: -1 and two lines for the first above the
// limit.
bool counts_fit(const std::array<std::int32_t, 5>& counts, std::int32_t unit) {
  constexpr std::array<std::string_view, 5> kWhat = {"int parameters", "real parameters",
                                                     "string parameters", "measurement entities",
                                                     "feedback entities"};
  for (std::size_t k = 0; k < counts.size(); ++k) {
    // A count equal to kGecMaxItems is accepted. The counts must arrive in the order of kWhat, or
    // the message names the wrong kind.
    if (counts[k] <= kGecMaxItems) continue;
    const std::string what(kWhat[k]);
    message(unit, "** ERROR: Too many " + what + ". **");
    message(unit, "** Number of " + what + " unsupported in this ORVA build **");
    return false;
  }
  return true;
}

// Initialises the controller of the system under the cursor.
void init_system(double dt, GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec,
                 std::int32_t ngec, std::int32_t& ierr) {
  CycleState& s = cycle();
  // Negative counts become 0 because they size vectors below, where a cast of a negative number
  // would ask for an enormous length.
  const std::int32_t nints = std::max(GEC_DATA_MOD::GET_NINTS(kgec), 0);
  const std::int32_t nreas = std::max(GEC_DATA_MOD::GET_NREAS(kgec), 0);
  const std::int32_t nstrs = std::max(GEC_DATA_MOD::GET_NSTRS(kgec), 0);
  const std::int32_t nmeas = GEC_SIGNALS_MOD::GET_NUM_MEASUREMENT_COMPONENTS(kgec);
  const std::int32_t nfeed = GEC_SIGNALS_MOD::GET_NUM_FEEDBACK_COMPONENTS(kgec);
  // Tested before the lists are filled, so a system with too many items is refused with the stores
  // untouched.
  if (!counts_fit({nints, nreas, nstrs, nmeas, nfeed}, s.iunit)) {
    ierr = -1;
    return;
  }
  // The previous system's texts are still in the lists. Without blanking, what it left behind a
  // shorter list could be passed on as part of this system's.
  for (List& l : s.lists) std::ranges::fill(l, ' ');
  std::vector<std::int32_t> int_values(static_cast<std::size_t>(nints));
  std::vector<double> real_values(static_cast<std::size_t>(nreas));
  std::vector<std::int32_t> meas_counts(static_cast<std::size_t>(std::max(nmeas, 0)));
  std::vector<std::int32_t> feed_counts(static_cast<std::size_t>(std::max(nfeed, 0)));

  FixedText class_name(kGecNameLength);
  GEC_DATA_MOD::GET_CLASSNAME(kgec, class_name, ierr);
  // Here and after the collecting calls below, a failure returns before GECF_INIT, so the
  // controller is not started with incomplete data. walk then prints the line naming the system.
  if (ierr != 0) return;
  GEC_PARAMETERS_MOD::GET_PARAMETERS(kgec, rgec, list(kIntNames), int_values, nints,
                                     list(kRealNames), real_values, nreas, list(kStrNames),
                                     list(kStrValues), nstrs, ierr);
  if (ierr != 0) return;
  GEC_SIGNALS_MOD::GET_MEASUREMENTS_SPEC(kgec, rgec, list(kMeasIds), list(kMeasNames), meas_counts,
                                         ierr);
  if (ierr != 0) return;
  GEC_SIGNALS_MOD::GET_FEEDBACK_SPEC(kgec, rgec, list(kFeedIds), list(kFeedNames), feed_counts,
                                     ierr);
  if (ierr != 0) return;

  // The store is longer than kGecNameLength by kStoreRoom, which leaves a place for the
  // terminator.
  std::ranges::copy(class_name.str(), s.class_name.begin());
  HLA_UTILITIES::NULL_TERMINATE(s.class_name);
  // Done after all lists are collected, since GECF_INIT receives them as bare pointers with no
  // length of the storage behind them.
  for (List& l : s.lists) HLA_UTILITIES::NULL_TERMINATE(l);
  // The number and count vectors are local and end with this function, while the lists and the
  // class name stay in the module state.
  GECF_INIT(GEC_DATA_MOD::GET_IGEC(kgec), ngec, s.class_name.data(), dt, kGecIdLength,
            kGecNameLength, list(kIntNames).data(), int_values, nints, list(kRealNames).data(),
            real_values, nreas, list(kStrNames).data(), list(kStrValues).data(), nstrs,
            list(kMeasIds).data(), list(kMeasNames).data(), meas_counts, nmeas,
            list(kFeedIds).data(), list(kFeedNames).data(), feed_counts, nfeed, ierr);
  // Printed just for a failure of the controller itself. It comes before walk's line, so such a
  // failure gives both, and a failure in collecting the data gives walk's line without this one.
  if (ierr != 0) external_failure(s.iunit);
}

// Calls `serve` for every system in record order; the first failure names its system with
// `routine` and ends the walk.
template <class Serve>
void walk(GEC_DATA_MOD::Record kgec, std::string_view routine, Serve serve, std::int32_t& ierr) {
  // With no systems the loop does not run and the result is success.
  ierr = 0;
  GEC_DATA_MOD::FIRST(kgec);
  const std::int32_t ngec = GEC_DATA_MOD::GET_NGEC(kgec);
  for (std::int32_t i = 1; i <= ngec; ++i) {
    // The cursor moves between systems and not after the last. serve finds its system through this
    // cursor, so it must leave the cursor in place; system_failure relies on the same position.
    if (i > 1) GEC_DATA_MOD::NEXT(kgec);
    serve(ngec, ierr);
    if (ierr != 0) {
      const std::int32_t failing = ierr;
      system_failure(kgec, routine, cycle().iunit);
      ierr = failing;
      return;
    }
  }
}

}  // namespace

namespace GEC_MOD {

void INIT_GEC_MODULES(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec, std::int32_t iunit,
                      std::int32_t& ierr) {
  // The data module goes first, and its failure ends the call before the hooks, signals and
  // parameters modules are set up. Those three return no status.
  GEC_DATA_MOD::INIT_GEC_DATA(kgec, rgec, iunit, ierr);
  if (ierr != 0) {
    message(iunit, "** ERROR while initializing Generic **");
    message(iunit, "** External Control.                **");
    return;
  }
  GEC_SIMULATION_HOOKS_MOD::INIT_GEC_SIMULATION_HOOKS(iunit);
  GEC_SIGNALS_MOD::INIT_GEC_SIGNALS(iunit);
  GEC_PARAMETERS_MOD::INIT_GEC_PARAMETERS(iunit);
}

}  // namespace GEC_MOD

namespace GEC_HLA_WRAPPER {

void GEC_INIT(double dt, GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec,
              std::int32_t iunit, std::int32_t& ierr) {
  CycleState& s = cycle();
  // Stored before the walk because the messages of init_system and walk go to this unit, as do
  // those of later steps and of the finish.
  s.iunit = iunit;
  std::int32_t nmeas = 0, nfeed = 0;
  walk(
      kgec, "gec_init",
      [&](std::int32_t ngec, std::int32_t& status) {
        init_system(dt, kgec, rgec, ngec, status);
        // Keeps the largest size over the systems. Sizes 4, 9 and 6 give an array of 9, of which
        // the third system later uses the first 6 elements.
        nmeas = std::max(nmeas, GEC_DATA_MOD::GET_MEASUREMENTS_ARRAY_SIZE(kgec));
        nfeed = std::max(nfeed, GEC_DATA_MOD::GET_FEEDBACK_ARRAY_SIZE(kgec));
      },
      ierr);
  // Runs after a failed walk too, with the sizes of the systems reached up to then. Sizing here
  // once means a step needs no allocation for these arrays.
  s.measurements.assign(static_cast<std::size_t>(nmeas), 0.0);
  s.feedback.assign(static_cast<std::size_t>(nfeed), 0.0);
}

// Systems are served one after the other, so the second reads its measurements after the first
// one's feedback has been set in the model. Changing the record order can therefore change the
// results.
void GEC_STEP(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord, double time, IntView iwa,
              RealView, DoubleView, std::span<const std::int32_t>, std::int32_t& ierr) {
  CycleState& s = cycle();
  const GecModel model{iwa.all()};
  walk(
      kgec, "gec_step",
      [&](std::int32_t, std::int32_t& status) {
        const std::int32_t nmeas = GEC_DATA_MOD::GET_MEASUREMENTS_ARRAY_SIZE(kgec);
        const std::int32_t nfeed = GEC_DATA_MOD::GET_FEEDBACK_ARRAY_SIZE(kgec);
        // Sizes other than GEC_INIT stored mean a step without its init.
        if (nmeas < 0 || nfeed < 0 || nmeas > std::ssize(s.measurements) ||
            nfeed > std::ssize(s.feedback)) {
          // Ends the step before first() is asked for more elements than the arrays have. No
          // controller was called, so external_failure is not used and walk's line is the message.
          status = -1;
          return;
        }
        const std::span<double> meas = std::span(s.measurements).first(nmeas);
        const std::span<double> feed = std::span(s.feedback).first(nfeed);
        GEC_SIGNALS_MOD::GET_MEASUREMENTS(kgec, model, meas, nmeas, status);
        if (status != 0) return;
        // The feedback array is loaded from the model before the controller runs, so it starts
        // from the current values and not from those of the system served before.
        GEC_SIGNALS_MOD::GET_FEEDBACK(kgec, model, feed, nfeed, status);
        if (status != 0) return;
        GECF_STEP(GEC_DATA_MOD::GET_IGEC(kgec), time, meas, nmeas, feed, nfeed, status);
        // Leaves before SET_FROM_FEEDBACK, so a failed controller's feedback does not reach the
        // model. Feedback of systems served earlier in the same step has already been set and
        // stays.
        if (status != 0) return external_failure(s.iunit);
        GEC_SIGNALS_MOD::SET_FROM_FEEDBACK(kgec, model, feed, nfeed, status);
      },
      ierr);
}

void GEC_FINISH(GEC_DATA_MOD::Record kgec, std::int32_t& ierr) {
  walk(
      kgec, "gec_finish",
      [&](std::int32_t, std::int32_t& status) {
        // A failure ends the walk, so the systems after it get no GECF_FINISH from this call.
        GECF_FINISH(GEC_DATA_MOD::GET_IGEC(kgec), status);
        // The unit is the one GEC_INIT stored, as this call receives none.
        if (status != 0) external_failure(cycle().iunit);
      },
      ierr);
}

}  // namespace GEC_HLA_WRAPPER

}  // namespace orva
