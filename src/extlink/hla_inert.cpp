#include "extlink/hla_inert.h"

#include "base/module_state.h"

namespace orva::hla_inert {
namespace {

struct InertState {
  bool ambassador_initialized = false;
};
InertState& state() { return module_instance<InertState>(&reset_hla_inert); }

}  // namespace

void reset_hla_inert() { state() = InertState{}; }

bool AMBASSADOR_INITIALIZED() { return state().ambassador_initialized; }

void INIT_HLA_AMBASSADOR(std::string_view /*class_path*/, bool /*log_file_mode*/,
                         std::int32_t& ierr) {
  state().ambassador_initialized = true;
  ierr = 0;
}

void GET_ERROR_MESSAGE(std::span<char> /*text*/, std::int32_t& ierr) { ierr = 0; }
void GET_DETAILED_ERROR_MESSAGE(std::span<char> /*text*/, std::int32_t& ierr) { ierr = 0; }

void JOIN_FEDERATION(std::string_view, std::int32_t, std::string_view, std::string_view, double,
                     std::int32_t& ierr) {
  ierr = 0;
}
void JOIN_FEDERATION_DUMMY(std::string_view, std::string_view, bool, double, std::int32_t& ierr) {
  ierr = 0;
}
void SYNCHRONIZATION_POINT_ACHIEVED(std::string_view, std::int32_t& ierr) { ierr = 0; }
void PUBLISH_CLASS_ATTRIBUTES(std::int32_t, std::span<const std::int32_t>,
                              std::span<const std::int32_t>, std::int32_t, std::int32_t& ierr) {
  ierr = 0;
}
void SUBSCRIBE_CLASS_ATTRIBUTES(std::int32_t, std::span<const std::int32_t>,
                                std::span<const std::int32_t>, std::int32_t, std::int32_t& ierr) {
  ierr = 0;
}
void INITIALIZE_OBJECT_ATTRIBUTES(std::int32_t, std::span<const std::int32_t>,
                                  std::span<const std::int32_t>, std::int32_t, std::int32_t& ierr) {
  ierr = 0;
}
void SEND_OBJECT_UPDATES(std::int32_t, std::int32_t& ierr) { ierr = 0; }
void SEND_TS_OBJECT_UPDATES(std::int32_t, double, std::int32_t& ierr) { ierr = 0; }
void DIVEST_ATTRIBUTE_OWNERSHIP(std::int32_t, std::int32_t, std::int32_t, std::int32_t& ierr) {
  ierr = 0;
}
void ACQUIRE_ATTRIBUTE_OWNERSHIP(std::int32_t, std::int32_t, std::int32_t, std::int32_t& ierr) {
  ierr = 0;
}
void REQUEST_TIME_ADVANCE(double, std::int32_t& ierr) { ierr = 0; }

void GET_CLASS_HANDLE(std::string_view, std::int32_t& class_handle, std::int32_t& ierr) {
  class_handle = 0;
  ierr = 0;
}
void GET_CLASS_ATTRIBUTE_HANDLE(std::int32_t, std::string_view, std::int32_t& attribute_handle,
                                std::int32_t& ierr) {
  attribute_handle = 0;
  ierr = 0;
}
void REGISTER_OBJECT(std::string_view, std::int32_t, std::int32_t& object, std::int32_t& ierr) {
  object = 0;
  ierr = 0;
}
void GET_OBJECT(std::string_view, std::int32_t, std::int32_t& object, std::int32_t& ierr) {
  object = 0;
  ierr = 0;
}
void GET_ATTRIBUTE_SIZE(std::int32_t, std::int32_t, std::int32_t& size, std::int32_t& ierr) {
  size = 0;
  ierr = 0;
}
void IS_ATTRIBUTE_UPDATED(std::int32_t, std::int32_t, std::int32_t& updated, std::int32_t& ierr) {
  updated = 0;
  ierr = 0;
}
void INQUIRE_ATTRIBUTE_OWNED(std::int32_t, std::int32_t, std::int32_t& owned, std::int32_t& ierr) {
  owned = 0;
  ierr = 0;
}
void GET_ATTRIBUTE_UPDATE_TIME(std::int32_t, std::int32_t, double& time, std::int32_t& ierr) {
  time = 0.0;
  ierr = 0;
}

void GET_INTEGER_ATTRIBUTE(std::int32_t, std::int32_t, std::span<std::int32_t>,
                           std::int32_t& ierr) {
  ierr = 0;
}
void GET_REAL_ATTRIBUTE(std::int32_t, std::int32_t, std::span<float>, std::int32_t& ierr) {
  ierr = 0;
}
void GET_DP_ATTRIBUTE(std::int32_t, std::int32_t, std::span<double>, std::int32_t& ierr) {
  ierr = 0;
}
void GET_CHARACTER_ATTRIBUTE(std::int32_t, std::int32_t, std::span<char>, std::int32_t& ierr) {
  ierr = 0;
}
void UPDATE_INTEGER_ATTRIBUTE(std::int32_t, std::int32_t, std::span<const std::int32_t>,
                              std::int32_t& ierr) {
  ierr = 0;
}
void UPDATE_REAL_ATTRIBUTE(std::int32_t, std::int32_t, std::span<const float>, std::int32_t& ierr) {
  ierr = 0;
}
void UPDATE_DP_ATTRIBUTE(std::int32_t, std::int32_t, std::span<const double>, std::int32_t& ierr) {
  ierr = 0;
}
void UPDATE_CHARACTER_ATTRIBUTE(std::int32_t, std::int32_t, std::span<const char>,
                                std::int32_t& ierr) {
  ierr = 0;
}

void GECF_INIT(std::int32_t, std::int32_t, const char*, double, std::int32_t, std::int32_t,
               const char*, std::span<const std::int32_t>, std::int32_t, const char*,
               std::span<const double>, std::int32_t, const char*, const char*, std::int32_t,
               const char*, const char*, std::span<const std::int32_t>, std::int32_t, const char*,
               const char*, std::span<const std::int32_t>, std::int32_t, std::int32_t&) {}
void GECF_STEP(std::int32_t, double, std::span<const double>, std::int32_t, std::span<double>,
               std::int32_t, std::int32_t&) {}
void GECF_FINISH(std::int32_t, std::int32_t&) {}
void WINDF_INIT(const char*, std::int32_t, const char*, std::int32_t&) {}
void WINDF_STEP(double, std::span<const double>, std::span<double>, std::int32_t&) {}
void WINDF_FINISH(std::int32_t&) {}

}  // namespace orva::hla_inert
