/*
 * Gathers a control system's measured values from the model's arrays, writes the values it returns
 * into winch run speeds, and describes both, with the system's parameters, as packed lists. A
 * signal's entity id selects a table entry, whose quantities become specification entries, and
 * also the hook that moves the values. Specification and values come from separate walks over the
 * same signals, so positions match only while tables and hooks agree in order and size. Values
 * pass through the signal buffer's shared cursor, reset before each value walk. The INIT routines
 * should run first, as they name the print units.
 */
#include "extlink/gec_signals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/gec_buffers.h"
#include "runadmin/id_map.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"

namespace orva {
namespace {

// Where the winch entity names its objects.
constexpr std::int32_t kWinchNamespace = ORVA_NAMESPACE::kCosimulationNames;

// The tests compare this text whole, with the blank that message() puts in front, so both have to
// change together.
constexpr std::string_view kProgrammingError = "** Possible programming error. Please report **";

// Each module's INIT routine sets its own field, so the two lines about one failure, one from a
// hook and one from the walk around it, can land on different units. Zero stands for a unit not
// yet named.
struct Units {
  std::int32_t hooks = 0;
  std::int32_t signals = 0;
  std::int32_t parameters = 0;
};

// Declared ahead because the two functions below refer to each other: the accessor passes the
// reset on, and the reset assigns through the accessor.
void reset_units();

Units& units_state() { return module_instance<Units>(reset_units); }

void reset_units() { units_state() = Units{}; }

// One list-directed message line; before a unit is named, on the error channel.
void message(std::int32_t unit, std::string_view text) {
  // The leading blank is what Fortran list-directed output puts at the start of a record; the
  // tests expect it in each line.
  const std::string line = " " + std::string(text);
  if (unit > 0) {
    write_line(unit, line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// Where a quantity's values lie: `nvalues` values from value `first` of the object's group of
// `group` values in data array `array`.
struct Source {
  std::int32_t array;
  // Also the distance from one object to the next, which can exceed the values used: position
  // takes 3 of the 12 values a body has in its array.
  std::int32_t group;
  // Counted from 1 within the group: 4 lets end2force start right behind the three values of
  // end1force.
  std::int32_t first;
};

struct Quantity {
  std::string_view name;
  std::int32_t nvalues;
  Source source;
};

// The order here is the order of the entries in the specification and of the values in the buffer,
// 3 + 6 + 6 + 9 = 24 per body. Reordering or resizing an entry changes what the control system
// receives at each position.
constexpr std::array kBodyQuantities = {
    Quantity{"position", 3, {dynarr::STATOT, 12, 1}},
    Quantity{"velocity", 6, {dynarr::VELTOT, 6, 1}},
    Quantity{"acceleration", 6, {dynarr::ACCTOT, 6, 1}},
    Quantity{"T", 9, {dynarr::TRATOT, 9, 1}},
};
// Both forces share one group of 6 per coupling, so coupling 2 has its first end in values 7 to 9
// and its second in 10 to 12.
constexpr std::array kCouplingQuantities = {
    Quantity{"end1force", 3, {sysdb::ipdms::kCouplingEndForces, 6, 1}},
    Quantity{"end2force", 3, {sysdb::ipdms::kCouplingEndForces, 6, 4}},
};

// Derives the published names and counts from the same array that add_quantities() reads, so the
// specification cannot drift from the values appended.
template <std::size_t N>
std::vector<GEC_SIMULATION_HOOKS_MOD::QuantityDef> definitions(const std::array<Quantity, N>& q) {
  std::vector<GEC_SIMULATION_HOOKS_MOD::QuantityDef> defs;
  for (const Quantity& x : q) defs.push_back({std::string(x.name), x.nvalues});
  return defs;
}

// The values of object `object` that `source` names, as the store bounds its array; empty
// when the object lies outside it.
View1<double> object_values(const GecModel& model, std::int32_t object, const Source& source,
                            std::int32_t nvalues) {
  const View1<double> array = dms::array_view<double>(model.iwa, source.array);
  // The integer division counts whole groups only: an array of 30 values in groups of 12 holds
  // objects 1 and 2, and object 3 is refused although 6 values are left over. An empty array
  // refuses every object.
  if (object < 1 || object > array.size() / source.group) return {};
  // Positions count from 1. Velocity of body 2 gives (2 - 1) * 6 + 1 = 7, hence values 7 to 12.
  return array.part((object - 1) * source.group + source.first, nvalues);
}

// The run speed of winch `winch`: the coupling-point record whose winch word holds it names
// the place of its reals. nullptr when no sound record does.
float* run_speed(const GecModel& model, std::int32_t winch) {
  // The result points into the model's own work array, so a write through it changes the model.
  // That is how SET_WINCH_FROM_FEEBACK() drives a winch, although the model is passed as const:
  // only the span is const, not its elements.
  const auto isys = layout::record_view(
      sysdb::isys::kLayout, dms::array_view<const std::int32_t>(model.iwa, sysdb::ipdms::ISYS));
  const std::int32_t nik = isys.get_or(sysdb::isys::NIKCPT, 0);
  const std::int32_t npoints = isys.get_or(sysdb::isys::NCPT, 0);
  // A record shorter than the position of the winch word could not be asked for its winch. Control
  // words that are absent read as 0 and end here too.
  if (nik < sysdb::kcpt::kWinchName.position() || npoints < 1) return nullptr;
  const View1<const std::int32_t> kcpt =
      dms::array_view<const std::int32_t>(model.iwa, sysdb::ipdms::KCPT);
  const View1<float> rcpt = dms::array_view<float>(model.iwa, sysdb::ipdms::RCPT);
  std::int32_t status = 0;
  // The search covers the records announced by the control words, cut to what the array holds.
  // With nik 10, 3 points and 25 stored values, min(30, 25) leaves 25 values and the loop below
  // visits 2 whole records. The product is formed in 64 bits because two 32-bit factors could
  // overflow.
  const View1<const std::int32_t> records = kcpt.subview(
      1,
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{nik} * npoints, kcpt.size())),
      status);
  for (std::int32_t r = 1; r <= records.size() / nik; ++r) {
    const auto record =
        layout::record_view(sysdb::kcpt::kLayout, records.part((r - 1) * nik + 1, nik));
    // The first record that names the winch decides. If its place lies outside the reals, the
    // answer is nullptr and later records are not tried.
    if (record(sysdb::kcpt::kWinchName) != winch) continue;
    // The winch words are offsets from the point's first real.
    const std::int64_t place =
        layout::word_index(std::int64_t{record(sysdb::kcpt::kRealStart)}, sysdb::rcpt::kRunSpeed);
    if (place < 1 || place > rcpt.size()) return nullptr;
    return rcpt.ptr(static_cast<std::int32_t>(place));
  }
  return nullptr;
}

// Appends the values of every quantity of an object.
template <std::size_t N>
void add_quantities(const std::array<Quantity, N>& quantities, std::int32_t object,
                    const GecModel& model, std::span<double> buffer, std::int32_t& ierr) {
  for (const Quantity& q : quantities) {
    const View1<double> values = object_values(model, object, q.source, q.nvalues);
    // Set afresh for each quantity, so a view of the wrong size, such as the empty one for an
    // object out of range, counts as a failure without a call to the buffer.
    ierr = -1;
    if (values.size() == q.nvalues) {
      GEC_SIGNAL_MOD::APPEND_SIGNAL_VALUES(buffer, values.all(), q.nvalues, ierr);
    }
    if (ierr != 0) {
      message(units_state().hooks, kProgrammingError);
      // Quantities appended before the failing one stay in the buffer; the caller has to go by
      // ierr, not by the buffer's content.
      return;
    }
  }
}

}  // namespace

namespace GEC_SIMULATION_HOOKS_MOD {

void INIT_GEC_SIMULATION_HOOKS(std::int32_t iunit) { units_state().hooks = iunit; }

std::span<const EntityDef> measurement_entities() {
  // Built once, on the first call, and kept for the rest of the program, so the returned span
  // stays valid. The ids 1 and 2 are the case labels of ADD_TO_MEASUREMENTS_ARRAY(); a new entity
  // needs an entry here and a case there.
  static const std::vector<EntityDef> table = {
      {"BODY", 1, ORVA_NAMESPACE::kBodies, definitions(kBodyQuantities)},
      {"COUPLING", 2, ORVA_NAMESPACE::kCouplings, definitions(kCouplingQuantities)},
  };
  return table;
}

std::span<const EntityDef> feedback_entities() {
  // Id 1 is also what the two feedback hooks test for. The single quantity has one value, matching
  // the count of 1 they pass to the signal buffer.
  static const std::vector<EntityDef> table = {
      {"WINCH", 1, kWinchNamespace, {{"runSpeed", 1}}},
  };
  return table;
}

void ADD_TO_MEASUREMENTS_ARRAY(std::int32_t entity, std::int32_t object, const GecModel& model,
                               std::span<double> buffer, std::int32_t& ierr) {
  switch (entity) {
    case 1:
      return ADD_BODY_MEASUREMENTS(object, model, buffer, ierr);
    case 2:
      return ADD_COUPLING_MEASUREMENTS(object, model, buffer, ierr);
    default:
      // No line is printed for an unknown entity; the walk that called adds only the line naming
      // its routine.
      ierr = -1;
  }
}

void ADD_TO_FEEDBACK_ARRAY(std::int32_t entity, std::int32_t object, const GecModel& model,
                           std::span<double> buffer, std::int32_t& ierr) {
  if (entity != 1) {
    ierr = -1;
    return;
  }
  ADD_WINCH_FEEDBACK(object, model, buffer, ierr);
}

void SET_FROM_FEEDBACK_ARRAY(std::int32_t entity, std::int32_t object, const GecModel& model,
                             std::span<const double> buffer, std::int32_t& ierr) {
  if (entity != 1) {
    ierr = -1;
    return;
  }
  SET_WINCH_FROM_FEEBACK(object, model, buffer, ierr);
}

void ADD_BODY_MEASUREMENTS(std::int32_t body, const GecModel& model, std::span<double> buffer,
                           std::int32_t& ierr) {
  add_quantities(kBodyQuantities, body, model, buffer, ierr);
}

void ADD_COUPLING_MEASUREMENTS(std::int32_t coupling, const GecModel& model,
                               std::span<double> buffer, std::int32_t& ierr) {
  add_quantities(kCouplingQuantities, coupling, model, buffer, ierr);
}

void ADD_WINCH_FEEDBACK(std::int32_t winch, const GecModel& model, std::span<double> buffer,
                        std::int32_t& ierr) {
  // Stays -1 when run_speed() finds no place, so a missing record and a refused append end in the
  // same message below.
  ierr = -1;
  if (const float* speed = run_speed(model, winch)) {
    // The model keeps the speed in single precision while the signal buffer takes doubles, hence
    // the one-element copy.
    const std::array<double, 1> value = {*speed};
    GEC_SIGNAL_MOD::APPEND_SIGNAL_VALUES(buffer, value, 1, ierr);
  }
  if (ierr != 0) message(units_state().hooks, kProgrammingError);
}

void SET_WINCH_FROM_FEEBACK(std::int32_t winch, const GecModel& model,
                            std::span<const double> buffer, std::int32_t& ierr) {
  ierr = -1;
  float* speed = run_speed(model, winch);
  std::array<double, 1> value = {0.0};
  // The next buffer value is taken only when there is a place to store it. With no place ierr is
  // still -1, so the return below also keeps the null pointer from being dereferenced.
  if (speed != nullptr) GEC_SIGNAL_MOD::GET_SIGNAL_VALUES(buffer, value, 1, ierr);
  if (ierr != 0) {
    message(units_state().hooks, kProgrammingError);
    return;
  }
  *speed = static_cast<float>(value[0]);
}

}  // namespace GEC_SIMULATION_HOOKS_MOD

namespace GEC_SIGNALS_MOD {
namespace {

using GEC_SIMULATION_HOOKS_MOD::feedback_entities;
using GEC_SIMULATION_HOOKS_MOD::measurement_entities;

// Selects the table, the record's getters and the array size to set, so that one set of routines
// serves both directions.
enum class Kind { kMeasurement, kFeedback };

std::span<const EntityDef> table_of(Kind kind) {
  return kind == Kind::kMeasurement ? measurement_entities() : feedback_entities();
}

std::int32_t signal_count(GEC_DATA_MOD::Record kgec, Kind kind) {
  return kind == Kind::kMeasurement ? GEC_DATA_MOD::GET_NMEAS(kgec) : GEC_DATA_MOD::GET_NFEED(kgec);
}

// Signals count from 1. The object is asked for only after the entity was found, so ierr keeps the
// first failure and object is then left as it was.
void entity_and_object(GEC_DATA_MOD::Record kgec, Kind kind, std::int32_t k, std::int32_t& entity,
                       std::int32_t& object, std::int32_t& ierr) {
  if (kind == Kind::kMeasurement) {
    GEC_DATA_MOD::GET_MEASUREMENT_ENTITY_ID(kgec, k, entity, ierr);
    if (ierr == 0) GEC_DATA_MOD::GET_MEASUREMENT_ID(kgec, k, object, ierr);
  } else {
    GEC_DATA_MOD::GET_FEEDBACK_ENTITY_ID(kgec, k, entity, ierr);
    if (ierr == 0) GEC_DATA_MOD::GET_FEEDBACK_ID(kgec, k, object, ierr);
  }
}

// Counts entries, not values: two bodies and one coupling give 4 + 4 + 2 = 10, although they carry
// 54 values. One unresolved signal makes the whole count -1 rather than a partial sum.
std::int32_t num_components(GEC_DATA_MOD::Record kgec, Kind kind) {
  const std::span<const EntityDef> table = table_of(kind);
  std::int32_t total = 0;
  for (std::int32_t k = 1; k <= signal_count(kgec, kind); ++k) {
    std::int32_t entity = 0, object = 0, index = 0, ierr = 0;
    entity_and_object(kgec, kind, k, entity, object, ierr);
    if (ierr == 0) GET_ENTITY_DEF_INDEX_FROM_ID(entity, table, index, ierr);
    if (ierr != 0) return -1;
    total += static_cast<std::int32_t>(View1(table)(index).quantities.size());
  }
  return total;
}

// Hands back the table index along with the identifier, so build_spec() can add the entity's
// quantities without a second search.
void signal_chid(GEC_DATA_MOD::Record kgec, Kind kind, std::int32_t k, FixedText& id,
                 std::int32_t& index, std::int32_t& ierr) {
  std::int32_t entity = 0, object = 0;
  const std::span<const EntityDef> table = table_of(kind);
  entity_and_object(kgec, kind, k, entity, object, ierr);
  if (ierr == 0) GET_ENTITY_DEF_INDEX_FROM_ID(entity, table, index, ierr);
  if (ierr != 0) return;
  GET_CHID(object, id, View1(table)(index).ins, ierr);
}

void build_spec(GEC_DATA_MOD::Record kgec, Kind kind, std::span<char> ids, std::span<char> names,
                std::span<std::int32_t> counts, std::int32_t& ierr) {
  const std::string_view routine = kind == Kind::kMeasurement
                                       ? "** ERROR in get_measurements_spec **"
                                       : "** ERROR in get_feedback_spec **";
  const std::int32_t unit = units_state().signals;
  // An entity without table entry counts -1: the walk below finds it and says so.
  const std::int32_t count = std::max(num_components(kgec, kind), 0);
  // The shared specification has to be started before entries are added, and read out only after
  // the last one. It is sized by the entry count found above.
  GEC_SIGNAL_SPEC_MOD::NEW_SPEC(kGecIdLength, kGecNameLength, count, unit, ierr);
  if (ierr != 0) {
    message(unit, routine);
    return;
  }
  for (std::int32_t k = 1; k <= signal_count(kgec, kind); ++k) {
    FixedText id(kGecIdLength);
    std::int32_t index = 0;
    signal_chid(kgec, kind, k, id, index, ierr);
    if (ierr == 0) ADD_ENTITY_TO_SPEC(table_of(kind), index, id.trimmed(), ierr);
    if (ierr != 0) {
      message(unit, kProgrammingError);
      message(unit, routine);
      return;
    }
  }
  // Reached only when every signal was added. After a failure this routine returns earlier,
  // leaving the caller's lists and the array size in the record untouched by the steps below.
  GEC_SIGNAL_SPEC_MOD::GET_SPEC(ids, names, counts);
  const std::int32_t size = GEC_SIGNAL_SPEC_MOD::GET_ARRAY_LENGTH();
  if (kind == Kind::kMeasurement) {
    GEC_DATA_MOD::SET_MEASUREMENTS_ARRAY_SIZE(kgec, size);
  } else {
    GEC_DATA_MOD::SET_FEEDBACK_ARRAY_SIZE(kgec, size);
  }
}

// The walk of GET_MEASUREMENTS, GET_FEEDBACK and SET_FROM_FEEDBACK: `hook` per signal.
template <class Hook>
void walk(GEC_DATA_MOD::Record kgec, Kind kind, std::int32_t size, std::string_view routine,
          Hook hook, std::int32_t& ierr) {
  const std::int32_t unit = units_state().signals;
  // The cursor is shared by all signals of a walk: each hook continues where the previous one
  // stopped. Without the reset, a walk would go on from the position the last one left.
  GEC_SIGNAL_MOD::RESET_SIGNAL_COUNTER(size);
  for (std::int32_t k = 1; k <= signal_count(kgec, kind); ++k) {
    std::int32_t entity = 0, object = 0;
    entity_and_object(kgec, kind, k, entity, object, ierr);
    if (ierr != 0) {
      message(unit, kProgrammingError);
      message(unit, routine);
      return;
    }
    hook(entity, object, ierr);
    // The walk ends at the first failing signal. When values are being written back, the winches
    // before it already have their new speeds.
    if (ierr != 0) {
      message(unit, routine);
      return;
    }
  }
}

}  // namespace

void INIT_GEC_SIGNALS(std::int32_t iunit) { units_state().signals = iunit; }

void GET_ENTITY_DEF_INDEX_FROM_ID(std::int32_t id, std::span<const EntityDef> table,
                                  std::int32_t& index, std::int32_t& ierr) {
  const auto it = std::ranges::find(table, id, &EntityDef::id);
  ierr = it == table.end() ? -1 : 0;
  // Turns the offset from 0 into an index from 1, as View1 expects; the first entry gives 1.
  // Without a match the caller's index is left alone.
  if (ierr == 0) index = static_cast<std::int32_t>(it - table.begin()) + 1;
}

void GET_ENTITY_DEF_INDEX_FROM_NAME(std::string_view name, std::span<const EntityDef> table,
                                    std::int32_t& index, std::int32_t& ierr) {
  const auto it =
      std::ranges::find_if(table, [&](const EntityDef& e) { return fixed_equal(e.name, name); });
  ierr = it == table.end() ? -1 : 0;
  if (ierr == 0) index = static_cast<std::int32_t>(it - table.begin()) + 1;
}

std::int32_t GET_NUM_MEASUREMENT_COMPONENTS(GEC_DATA_MOD::Record kgec) {
  return num_components(kgec, Kind::kMeasurement);
}

std::int32_t GET_NUM_FEEDBACK_COMPONENTS(GEC_DATA_MOD::Record kgec) {
  return num_components(kgec, Kind::kFeedback);
}

void GET_MEASUREMENT_CHID(GEC_DATA_MOD::Record kgec, std::int32_t k, FixedText& id,
                          std::int32_t& ierr) {
  std::int32_t index = 0;
  signal_chid(kgec, Kind::kMeasurement, k, id, index, ierr);
}

void GET_FEEDBACK_CHID(GEC_DATA_MOD::Record kgec, std::int32_t k, FixedText& id,
                       std::int32_t& ierr) {
  std::int32_t index = 0;
  signal_chid(kgec, Kind::kFeedback, k, id, index, ierr);
}

void GET_MEASUREMENTS_SPEC(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord, std::span<char> ids,
                           std::span<char> names, std::span<std::int32_t> counts,
                           std::int32_t& ierr) {
  build_spec(kgec, Kind::kMeasurement, ids, names, counts, ierr);
}

void GET_FEEDBACK_SPEC(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord, std::span<char> ids,
                       std::span<char> names, std::span<std::int32_t> counts, std::int32_t& ierr) {
  build_spec(kgec, Kind::kFeedback, ids, names, counts, ierr);
}

void ADD_ENTITY_TO_SPEC(std::span<const EntityDef> table, std::int32_t index, std::string_view id,
                        std::int32_t& ierr) {
  // The table is indexed from 1 through View1, so 0, the value callers start their index with, is
  // refused here.
  if (index < 1 || index > std::ssize(table)) {
    ierr = -1;
    return;
  }
  for (const auto& q : View1(table)(index).quantities) {
    GEC_SIGNAL_SPEC_MOD::ADD_TO_SPEC(id, q.name, q.nvalues, ierr);
    if (ierr != 0) return;
  }
}

void GET_MEASUREMENTS(GEC_DATA_MOD::Record kgec, const GecModel& model, std::span<double> values,
                      std::int32_t size, std::int32_t& ierr) {
  // The lambda only binds the model and the value array; order, cursor reset and messages are
  // those of walk(), shared with the two feedback routines.
  walk(
      kgec, Kind::kMeasurement, size, "** ERROR in get_measurements **",
      [&](std::int32_t entity, std::int32_t object, std::int32_t& status) {
        GEC_SIMULATION_HOOKS_MOD::ADD_TO_MEASUREMENTS_ARRAY(entity, object, model, values, status);
      },
      ierr);
}

void GET_FEEDBACK(GEC_DATA_MOD::Record kgec, const GecModel& model, std::span<double> values,
                  std::int32_t size, std::int32_t& ierr) {
  walk(
      kgec, Kind::kFeedback, size, "** ERROR in get_feedback **",
      [&](std::int32_t entity, std::int32_t object, std::int32_t& status) {
        GEC_SIMULATION_HOOKS_MOD::ADD_TO_FEEDBACK_ARRAY(entity, object, model, values, status);
      },
      ierr);
}

void SET_FROM_FEEDBACK(GEC_DATA_MOD::Record kgec, const GecModel& model,
                       std::span<const double> values, std::int32_t size, std::int32_t& ierr) {
  walk(
      kgec, Kind::kFeedback, size, "** ERROR in set_from_feedback **",
      [&](std::int32_t entity, std::int32_t object, std::int32_t& status) {
        GEC_SIMULATION_HOOKS_MOD::SET_FROM_FEEDBACK_ARRAY(entity, object, model, values, status);
      },
      ierr);
}

}  // namespace GEC_SIGNALS_MOD

namespace GEC_PARAMETERS_MOD {
namespace {

using GEC_STRING_ARRAY_MOD::STR_ARRAY_ADD;
using GEC_STRING_ARRAY_MOD::STR_ARRAY_CLEAR;

}  // namespace

void INIT_GEC_PARAMETERS(std::int32_t iunit) { units_state().parameters = iunit; }

void GET_PARAMETERS(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec,
                    std::span<char> int_names, std::span<std::int32_t> int_values,
                    std::int32_t nints, std::span<char> real_names, std::span<double> real_values,
                    std::int32_t nreas, std::span<char> str_names, std::span<char> str_values,
                    std::int32_t nstrs, std::int32_t& ierr) {
  const std::int32_t L = kGecNameLength;
  // Clearing comes before any lookup, so after a failure the slots not reached read as blank
  // instead of keeping old text.
  STR_ARRAY_CLEAR(int_names, L, nints);
  STR_ARRAY_CLEAR(real_names, L, nreas);
  STR_ARRAY_CLEAR(str_names, L, nstrs);
  STR_ARRAY_CLEAR(str_values, L, nstrs);
  ierr = 0;
  FixedText name(kGecNameLength), value(kGecNameLength);
  // Names the loop at work for the error message. It moves on only when the loop before ended
  // without failure, so a failure among the reals reports 200.
  std::int32_t label = 100;
  // Each value lands in the caller's array only when it has room for it.
  const auto store = [&](auto values, std::int32_t k, auto v) {
    if (k > std::ssize(values)) {
      ierr = -1;
      return;
    }
    const View1 view(values);
    view(k) = v;
  };
  // In all three loops ierr chains the steps: after a failure the remaining steps, the rest of the
  // loop and the later loops are skipped, and ierr still holds the first failing status.
  for (std::int32_t k = 1; k <= nints && ierr == 0; ++k) {
    std::int32_t v = 0;
    GEC_DATA_MOD::GET_INT_CHID(kgec, k, name, ierr);
    if (ierr == 0) STR_ARRAY_ADD(int_names, L, nints, k, name.str(), ierr);
    if (ierr == 0) GEC_DATA_MOD::GET_INT_PARAMETER(kgec, k, v, ierr);
    if (ierr == 0) store(int_values, k, v);
  }
  if (ierr == 0) label = 200;
  for (std::int32_t k = 1; k <= nreas && ierr == 0; ++k) {
    float v = 0.0F;
    GEC_DATA_MOD::GET_REAL_CHID(kgec, k, name, ierr);
    if (ierr == 0) STR_ARRAY_ADD(real_names, L, nreas, k, name.str(), ierr);
    if (ierr == 0) GEC_DATA_MOD::GET_REAL_PARAMETER(kgec, rgec, k, v, ierr);
    // Widening is exact but does not recover decimals: a stored 0.1F arrives as about
    // 0.1000000015, not as 0.1.
    if (ierr == 0) store(real_values, k, static_cast<double>(v));
  }
  if (ierr == 0) label = 300;
  for (std::int32_t k = 1; k <= nstrs && ierr == 0; ++k) {
    GEC_DATA_MOD::GET_STR_CHID(kgec, k, name, ierr);
    if (ierr == 0) STR_ARRAY_ADD(str_names, L, nstrs, k, name.str(), ierr);
    if (ierr == 0) GEC_DATA_MOD::GET_STR_PARAMETER(kgec, k, value, ierr);
    // Slot k of the value list belongs to slot k of the name list, and both lists use the same
    // item length.
    if (ierr == 0) STR_ARRAY_ADD(str_values, L, nstrs, k, value.str(), ierr);
  }
  if (ierr == 0) return;
  const std::int32_t unit = units_state().parameters;
  const std::int32_t failing = ierr;
  message(unit, kProgrammingError);
  FixedText id(kGecNameLength);
  // The name lookup for the message gets its own status, so it cannot replace the failure that is
  // being reported to the caller.
  std::int32_t status = 0;
  GEC_DATA_MOD::GET_GEC_CHID(kgec, id, status);
  message(unit,
          "** ERROR in get_parameters() for control system '" + std::string(id.trimmed()) + "' **");
  message(unit, "** Error at or near label " + std::to_string(label) + " **");
  ierr = failing;
}

}  // namespace GEC_PARAMETERS_MOD

}  // namespace orva
