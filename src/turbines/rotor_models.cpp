/*
 * Keeps the replaceable table of rotor and regulator entries and puts its defaults back on reset.
 */
#include "turbines/rotor_models.h"

#include "base/module_state.h"

namespace orva {

namespace {
void reset_rotor_models();
}  // namespace

RotorModels& rotor_models() { return module_instance<RotorModels>(reset_rotor_models); }

namespace {
void reset_rotor_models() { rotor_models() = {}; }
}  // namespace

}  // namespace orva
