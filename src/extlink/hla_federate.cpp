#include "extlink/hla_federate.h"

#include <algorithm>
#include <array>

#include "base/fixed_text.h"
#include "base/module_state.h"
#include "extlink/bridge_text.h"
#include "extlink/fp_guard.h"
#include "extlink/hla_bridge_seam.h"

namespace orva {
namespace {

constexpr std::size_t kFirstText = 544;
constexpr std::size_t kOtherText = 260;

struct HlaState {
  bool ambassador_initialized = false;
  // The prepared texts of an operation, each with room for its NUL.
  std::array<char, kFirstText + kStoreRoom> first{};
  std::array<char, kOtherText + kStoreRoom> second{};
  std::array<char, kOtherText + kStoreRoom> third{};
};

void reset_hla_state();

HlaState& hla_state() { return module_instance<HlaState>(reset_hla_state); }

void reset_hla_state() { hla_state() = HlaState{}; }

// `text` without its leading and trailing blanks, cut to the store's length, blank padded, with
// a NUL after it.
const char* prepare(std::span<char> store, std::string_view text) {
  const std::string_view content = trim(text).substr(0, store.size() - kStoreRoom);
  std::fill(store.begin(), store.end(), ' ');
  std::copy(content.begin(), content.end(), store.begin());
  HLA_UTILITIES::NULL_TERMINATE(store);
  return store.data();
}

const char* first_text(std::string_view text) { return prepare(hla_state().first, text); }
const char* second_text(std::string_view text) { return prepare(hla_state().second, text); }
const char* third_text(std::string_view text) { return prepare(hla_state().third, text); }

// The value rule: r >= 0 is the value and status 0; else value -1 and status r.
void value_rule(std::int32_t answer, std::int32_t& value, std::int32_t& ierr) {
  value = answer >= 0 ? answer : -1;
  ierr = answer >= 0 ? 0 : answer;
}

// The flat entries, Java's unless a test federation stands in for them.
const HlaBridgeEntries& bridge() { return hla_bridge_entries(); }

}  // namespace

void INIT_HLA_AMBASSADOR(std::string_view class_path, bool log_file_mode, std::int32_t& ierr) {
  FloatingPointGuard guard;
  const std::vector<char> path = CINTEROPUTILITIES::TOCSTRINGCHARS(class_path);
  ierr = bridge().init_ambassador(path.data(), log_file_mode ? 1 : 0);
  if (ierr == 0) hla_state().ambassador_initialized = true;
}

bool AMBASSADOR_INITIALIZED() {
  FloatingPointGuard guard;
  return hla_state().ambassador_initialized;
}

bool IS_HLA_ENABLED() {
  FloatingPointGuard guard;
  return bridge().ENABLED();
}

void GET_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().GETERROR(text.data(), static_cast<std::int32_t>(text.size()));
  HLA_UTILITIES::REMOVE_NULL_TERMINATION(text);
}

void GET_DETAILED_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().GETDETAILEDERROR(text.data(), static_cast<std::int32_t>(text.size()));
  HLA_UTILITIES::REMOVE_NULL_TERMINATION(text);
}

void JOIN_FEDERATION(std::string_view host, std::int32_t port, std::string_view federation,
                     std::string_view federate, double time, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().JOIN(first_text(host), port, second_text(federation), third_text(federate), time);
}

void JOIN_FEDERATION_DUMMY(std::string_view log_file, std::string_view federation, bool log_flag,
                           double time, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().JOINDUM(first_text(log_file), second_text(federation), log_flag ? 1 : 0, time);
}

void RESIGN_FEDERATE(std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().RESIGN();
}

void SYNCHRONIZATION_POINT_ACHIEVED(std::string_view label, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().SYNC(first_text(label));
}

void GET_CLASS_HANDLE(std::string_view class_name, std::int32_t& class_handle, std::int32_t& ierr) {
  FloatingPointGuard guard;
  value_rule(bridge().GETCLSH(first_text(class_name)), class_handle, ierr);
}

void GET_CLASS_ATTRIBUTE_HANDLE(std::int32_t class_handle, std::string_view attribute_name,
                                std::int32_t& attribute_handle, std::int32_t& ierr) {
  FloatingPointGuard guard;
  value_rule(bridge().GETCLSAH(class_handle, first_text(attribute_name)), attribute_handle, ierr);
}

void PUBLISH_CLASS_ATTRIBUTES(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                              std::span<const std::int32_t> types, std::int32_t n,
                              std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().PUBLISHCA(class_handle, attributes, types, n);
}

void SUBSCRIBE_CLASS_ATTRIBUTES(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                                std::span<const std::int32_t> types, std::int32_t n,
                                std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().SUBSCRIBECA(class_handle, attributes, types, n);
}

void REGISTER_OBJECT(std::string_view object_name, std::int32_t class_handle, std::int32_t& object,
                     std::int32_t& ierr) {
  FloatingPointGuard guard;
  value_rule(bridge().REGISTEROBJ(first_text(object_name), class_handle), object, ierr);
}

void INITIALIZE_OBJECT_ATTRIBUTES(std::int32_t object, std::span<const std::int32_t> attributes,
                                  std::span<const std::int32_t> sizes, std::int32_t n,
                                  std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().INITIALIZEOBJA(object, attributes, sizes, n);
}

void GET_ATTRIBUTE_SIZE(std::int32_t object, std::int32_t attribute, std::int32_t& size,
                        std::int32_t& ierr) {
  FloatingPointGuard guard;
  value_rule(bridge().GETASIZE(object, attribute), size, ierr);
}

void GET_INTEGER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                           std::span<std::int32_t> values, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().GETINTA(object, attribute, values);
}

void GET_REAL_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<float> values,
                        std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().GETFLOATA(object, attribute, values);
}

void GET_DP_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<double> values,
                      std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().GETDPA(object, attribute, values);
}

void GET_CHARACTER_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<char> text,
                             std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().GETCHARA(object, attribute, text);
}

void UPDATE_INTEGER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                              std::span<const std::int32_t> values, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().UPDATEINTA(object, attribute, values);
}

void UPDATE_REAL_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                           std::span<const float> values, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().UPDATEFLOATA(object, attribute, values);
}

void UPDATE_DP_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                         std::span<const double> values, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().UPDATEDPA(object, attribute, values);
}

void UPDATE_CHARACTER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                                std::span<const char> text, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().UPDATECHARA(object, attribute, text);
}

void IS_ATTRIBUTE_UPDATED(std::int32_t object, std::int32_t attribute, std::int32_t& updated,
                          std::int32_t& ierr) {
  FloatingPointGuard guard;
  value_rule(bridge().ISAUPDATED(object, attribute), updated, ierr);
}

void GET_ATTRIBUTE_UPDATE_TIME(std::int32_t object, std::int32_t attribute, double& time,
                               std::int32_t& ierr) {
  FloatingPointGuard guard;
  double t = -1.0;
  if (bridge().GETAUPDATETIME(object, attribute, t) != 0) {
    time = -1.0;
    ierr = -2;
    return;
  }
  time = t >= 0.0 ? t : -1.0;
  ierr = t >= 0.0 ? 0 : -1;
}

void SEND_OBJECT_UPDATES(std::int32_t object, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().SENDOBJUPDATES(object);
}

void SEND_TS_OBJECT_UPDATES(std::int32_t object, double time, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().SENDTSOBJUPDATES(object, time);
}

void GET_OBJECT(std::string_view object_name, std::int32_t class_handle, std::int32_t& object,
                std::int32_t& ierr) {
  FloatingPointGuard guard;
  value_rule(bridge().GETOBJ(first_text(object_name), class_handle), object, ierr);
}

void DIVEST_ATTRIBUTE_OWNERSHIP(std::int32_t object, std::int32_t attribute, std::int32_t code,
                                std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().DIVESTAO(object, attribute, code);
}

void ACQUIRE_ATTRIBUTE_OWNERSHIP(std::int32_t object, std::int32_t attribute, std::int32_t code,
                                 std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().ACQUIREAO(object, attribute, code);
}

void INQUIRE_ATTRIBUTE_OWNED(std::int32_t object, std::int32_t attribute, std::int32_t& owned,
                             std::int32_t& ierr) {
  FloatingPointGuard guard;
  value_rule(bridge().INQUIREAO(object, attribute), owned, ierr);
}

void REQUEST_TIME_ADVANCE(double time, std::int32_t& ierr) {
  FloatingPointGuard guard;
  ierr = bridge().REQTIMEADV(time);
}

namespace hla_inert {

bool IS_HLA_ENABLED() { return false; }

void RESIGN_FEDERATE(std::int32_t& ierr) { ierr = 0; }

}  // namespace hla_inert

}  // namespace orva
