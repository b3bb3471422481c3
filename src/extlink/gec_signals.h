// What a generic external control system measures and drives, and its parameters:
//  - GEC_SIMULATION_HOOKS_MOD: the fixed tables of measurement entities (bodies, couplings) and
//    feedback entities (winches) with their quantities, and the reading and writing of their
//    values in the model arrays of the system data base;
//  - GEC_SIGNALS_MOD: the signal specifications (identifier, quantity name and value count per
//    entry) of the current system's measurements and feedbacks, and the value arrays gathered
//    from and written back into the model;
//  - GEC_PARAMETERS_MOD: the current system's parameters as packed name lists and values.
// All of them work on the system under the cursor of the KGEC record (gec_data.h). Messages are
// list-directed lines on the module's print unit; every failure answers a negative status.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "extlink/gec_data.h"

namespace orva {

// Lengths of a signal identifier and of a quantity, parameter or class name.
inline constexpr std::int32_t kGecIdLength = 8;
inline constexpr std::int32_t kGecNameLength = 256;

// The model a control system measures and drives: the whole work array (its data-management
// store bounds every data array read or written). The arrays used are the body states 684
// (12 per body), 715 (6), 718 (6) and 714 (9), the coupling end forces 172 (6 per coupling, all
// double) and the winch run speed in the coupling-point reals 158 (single), found through the
// coupling-point records 157 and the system control words 153 and 154.
struct GecModel {
  std::span<std::int32_t> iwa;
};

namespace GEC_SIMULATION_HOOKS_MOD {

struct QuantityDef {
  std::string name;  // trimmed; compared and handed over padded to kGecNameLength
  std::int32_t nvalues;
};

struct EntityDef {
  std::string name;
  std::int32_t id;
  std::int32_t ins;  // identifier-map namespace of the entity's objects
  std::vector<QuantityDef> quantities;
};

// Keeps the print unit and builds the two tables.
void INIT_GEC_SIMULATION_HOOKS(std::int32_t iunit);
std::span<const EntityDef> measurement_entities();
std::span<const EntityDef> feedback_entities();

// Appends all quantities of object `object` of entity `entity` to the measurement buffer (the
// signal buffer's cursor, gec_buffers.h). ierr -1 for an unknown entity, an object outside its
// array or a full buffer (the last two with the programming-error line).
void ADD_TO_MEASUREMENTS_ARRAY(std::int32_t entity, std::int32_t object, const GecModel& model,
                               std::span<double> buffer, std::int32_t& ierr);
// Winch entity: appends the winch's current run speed; other entities -1.
void ADD_TO_FEEDBACK_ARRAY(std::int32_t entity, std::int32_t object, const GecModel& model,
                           std::span<double> buffer, std::int32_t& ierr);
// Winch entity: takes the next buffer value and stores it, in single precision, as the winch's
// run speed; other entities -1. A winch without a coupling-point record: -1.
void SET_FROM_FEEDBACK_ARRAY(std::int32_t entity, std::int32_t object, const GecModel& model,
                             std::span<const double> buffer, std::int32_t& ierr);

void ADD_BODY_MEASUREMENTS(std::int32_t body, const GecModel& model, std::span<double> buffer,
                           std::int32_t& ierr);
void ADD_COUPLING_MEASUREMENTS(std::int32_t coupling, const GecModel& model,
                               std::span<double> buffer, std::int32_t& ierr);
void ADD_WINCH_FEEDBACK(std::int32_t winch, const GecModel& model, std::span<double> buffer,
                        std::int32_t& ierr);
void SET_WINCH_FROM_FEEBACK(std::int32_t winch, const GecModel& model,
                            std::span<const double> buffer, std::int32_t& ierr);

}  // namespace GEC_SIMULATION_HOOKS_MOD

namespace GEC_SIGNALS_MOD {

using GEC_SIMULATION_HOOKS_MOD::EntityDef;

void INIT_GEC_SIGNALS(std::int32_t iunit);

// The first table entry with that id (index from 1); ierr -1 when none.
void GET_ENTITY_DEF_INDEX_FROM_ID(std::int32_t id, std::span<const EntityDef> table,
                                  std::int32_t& index, std::int32_t& ierr);
// The first entry whose name equals `name`, trailing blanks ignored; ierr -1 when none.
void GET_ENTITY_DEF_INDEX_FROM_NAME(std::string_view name, std::span<const EntityDef> table,
                                    std::int32_t& index, std::int32_t& ierr);

// Specification entries of the current system's measurements (feedbacks); -1 when an entity id
// has no table entry.
std::int32_t GET_NUM_MEASUREMENT_COMPONENTS(GEC_DATA_MOD::Record kgec);
std::int32_t GET_NUM_FEEDBACK_COMPONENTS(GEC_DATA_MOD::Record kgec);

// The identifier of the object of measurement (feedback) k, in its entity's namespace.
void GET_MEASUREMENT_CHID(GEC_DATA_MOD::Record kgec, std::int32_t k, FixedText& id,
                          std::int32_t& ierr);
void GET_FEEDBACK_CHID(GEC_DATA_MOD::Record kgec, std::int32_t k, FixedText& id,
                       std::int32_t& ierr);

// The specification into packed lists of identifiers (kGecIdLength) and names
// (kGecNameLength) and the value counts; the total value count becomes the record's
// measurement (feedback) array size.
void GET_MEASUREMENTS_SPEC(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec,
                           std::span<char> ids, std::span<char> names,
                           std::span<std::int32_t> counts, std::int32_t& ierr);
void GET_FEEDBACK_SPEC(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec,
                       std::span<char> ids, std::span<char> names, std::span<std::int32_t> counts,
                       std::int32_t& ierr);
// One entry per quantity of table entry `index` for object `id`.
void ADD_ENTITY_TO_SPEC(std::span<const EntityDef> table, std::int32_t index, std::string_view id,
                        std::int32_t& ierr);

// The value arrays of `size` values: gathered from the model, the driven quantities' current
// values, and written back into the model.
void GET_MEASUREMENTS(GEC_DATA_MOD::Record kgec, const GecModel& model, std::span<double> values,
                      std::int32_t size, std::int32_t& ierr);
void GET_FEEDBACK(GEC_DATA_MOD::Record kgec, const GecModel& model, std::span<double> values,
                  std::int32_t size, std::int32_t& ierr);
void SET_FROM_FEEDBACK(GEC_DATA_MOD::Record kgec, const GecModel& model,
                       std::span<const double> values, std::int32_t size, std::int32_t& ierr);

}  // namespace GEC_SIGNALS_MOD

namespace GEC_PARAMETERS_MOD {

void INIT_GEC_PARAMETERS(std::int32_t iunit);

// The current system's parameters: names as packed lists of kGecNameLength characters (their
// first 256 * count characters blanked first), integer values, real values in double
// precision, string values as a packed list. On a failure the messages name the system and the
// failing loop's label (100, 200, 300).
void GET_PARAMETERS(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec,
                    std::span<char> int_names, std::span<std::int32_t> int_values,
                    std::int32_t nints, std::span<char> real_names, std::span<double> real_values,
                    std::int32_t nreas, std::span<char> str_names, std::span<char> str_values,
                    std::int32_t nstrs, std::int32_t& ierr);

}  // namespace GEC_PARAMETERS_MOD

}  // namespace orva
