#include "extlink/hla_federate.h"

#include "base/module_state.h"
#include "extlink/bridge_text.h"
#include "extlink/fp_guard.h"

namespace orva {
namespace {

struct HlaState {
  bool ambassador_initialized = false;
};

void reset_hla_state();

HlaState& hla_state() { return module_instance<HlaState>(reset_hla_state); }

void reset_hla_state() { hla_state() = HlaState{}; }

}  // namespace

void INIT_HLA_AMBASSADOR(std::string_view class_path, bool log_file_mode, std::int32_t& ierr) {
  FloatingPointGuard guard;
  const std::vector<char> path = CINTEROPUTILITIES::TOCSTRINGCHARS(class_path);
  ierr = initHLAAmbassador(path.data(), log_file_mode ? 1 : 0);
  if (ierr == 0) hla_state().ambassador_initialized = true;
}

bool AMBASSADOR_INITIALIZED() {
  FloatingPointGuard guard;
  return hla_state().ambassador_initialized;
}

bool IS_HLA_ENABLED() {
  FloatingPointGuard guard;
  return HLAF_ENABLED();
}

void GET_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = HLAF_GETERROR(text.data(), static_cast<std::int32_t>(text.size()));
  HLA_UTILITIES::REMOVE_NULL_TERMINATION(text);
}

void GET_DETAILED_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = HLAF_GETDETAILEDERROR(text.data(), static_cast<std::int32_t>(text.size()));
  HLA_UTILITIES::REMOVE_NULL_TERMINATION(text);
}

void RESIGN_FEDERATE(std::int32_t& ierr) {
  FloatingPointGuard guard;
  const Ambassador& a = ambassador();
  if (!a.initialized) {
    recordBridgeState("ERROR: System NOT initialized", "Check path to 'Traxom.jar'");
    ierr = -2;
    return;
  }
  const jint answer = a.env->CallIntMethod(a.object, a.method(AmbassadorMethod::kResignFederate));
  if (checkJavaException("resignFederate - CallIntMethod")) {
    ierr = -2;
    return;
  }
  bridge_error().status = 0;
  ierr = answer;
}

namespace hla_inert {

bool IS_HLA_ENABLED() { return false; }

void RESIGN_FEDERATE(std::int32_t& ierr) { ierr = 0; }

}  // namespace hla_inert

}  // namespace orva
