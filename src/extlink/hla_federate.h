// The program side of the co-simulation federate (module HLA_GM): starting the Java ambassador,
// the error texts of the last bridge failure, and the federate's operations: joining (in HLA
// mode or in log-file mode), resigning, a synchronisation point, class and attribute handles,
// publishing and subscribing, objects, attribute values of four value types with their update
// status and time, sending, ownership and time advance; and the inert variant that the input
// and post-processing programs link instead.
//
// None of the callers touches Java: each operation prepares its arguments and calls one flat
// bridge entry (hla_bridge.h). Every operation runs under the floating-point guard and takes
// its status `ierr` last: 0 success; -2 the bridge failed or refused (recorded, see
// GET_ERROR_MESSAGE); -3 an attribute read found no data; any other value is the Java method's
// own answer. Operations with a value out (a handle, a size, a flag) give the Java answer r
// when r >= 0 and status 0, else -1 and status r.
//
// Texts are prepared in fixed stores of 544 characters (the first text of an operation) and
// 260 characters (the second and third): leading blanks removed, trailing blanks dropped, cut
// to the store's length. Every character of a text that fills its store reaches Java.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "extlink/java_bridge.h"

namespace orva {

// Starts the ambassador: the class path (trailing blanks are not part of it) for the virtual
// machine, the log-file ambassador when `log_file_mode`. ierr: 0, or -2 with the failure
// recorded. On success AMBASSADOR_INITIALIZED becomes true for the rest of the run.
void INIT_HLA_AMBASSADOR(std::string_view class_path, bool log_file_mode, std::int32_t& ierr);

// Whether INIT_HLA_AMBASSADOR has succeeded.
bool AMBASSADOR_INITIALIZED();

// Whether this program reaches the HLA bridge (true; the inert variant says false).
bool IS_HLA_ENABLED();

// The error text and the detailed error text of the last bridge failure, blank padded to the
// text's length: "No data available" (detail: blank) after a read without data; the recorded
// texts after a failure; else, once the ambassador exists, what the Java side answers. ierr: 0,
// or -2 with the text left as it was when there is nothing to tell.
void GET_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr);
void GET_DETAILED_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr);

// Value-type codes of publish and subscribe.
inline constexpr std::int32_t kHlaInteger = 1;
inline constexpr std::int32_t kHlaReal = 2;
inline constexpr std::int32_t kHlaDouble = 3;
inline constexpr std::int32_t kHlaCharacter = 4;

// Joins federation `federation` at `host` and `port` as `federate`, at logical time `time`: the
// HLA-mode ambassador only. On a log-file ambassador: -2 with "HLA state error", nothing printed.
void JOIN_FEDERATION(std::string_view host, std::int32_t port, std::string_view federation,
                     std::string_view federate, double time, std::int32_t& ierr);
// Joins the log-file federation `federation`, writing `log_file` when `log_flag`: the log-file
// ambassador only (on an HLA-mode ambassador: -2 with "HLA state error", nothing printed).
void JOIN_FEDERATION_DUMMY(std::string_view log_file, std::string_view federation, bool log_flag,
                           double time, std::int32_t& ierr);
// Leaves the federation. Before the ambassador is initialised: -2 with the state recorded,
// nothing printed.
void RESIGN_FEDERATE(std::int32_t& ierr);
void SYNCHRONIZATION_POINT_ACHIEVED(std::string_view label, std::int32_t& ierr);

void GET_CLASS_HANDLE(std::string_view class_name, std::int32_t& class_handle, std::int32_t& ierr);
void GET_CLASS_ATTRIBUTE_HANDLE(std::int32_t class_handle, std::string_view attribute_name,
                                std::int32_t& attribute_handle, std::int32_t& ierr);
// The first n attribute handles with their value-type codes (n outside 0 and the lists' length:
// -2, recorded).
void PUBLISH_CLASS_ATTRIBUTES(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                              std::span<const std::int32_t> types, std::int32_t n,
                              std::int32_t& ierr);
void SUBSCRIBE_CLASS_ATTRIBUTES(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                                std::span<const std::int32_t> types, std::int32_t n,
                                std::int32_t& ierr);
void REGISTER_OBJECT(std::string_view object_name, std::int32_t class_handle, std::int32_t& object,
                     std::int32_t& ierr);
// Sets up the values of the first n attributes of an object with their sizes.
void INITIALIZE_OBJECT_ATTRIBUTES(std::int32_t object, std::span<const std::int32_t> attributes,
                                  std::span<const std::int32_t> sizes, std::int32_t n,
                                  std::int32_t& ierr);
void GET_ATTRIBUTE_SIZE(std::int32_t object, std::int32_t attribute, std::int32_t& size,
                        std::int32_t& ierr);

// Reads the attribute's whole value into the first elements of the caller's array. -3 when the
// Java side has no value (values unchanged, GET_ERROR_MESSAGE: "No data available"); -2 when
// the value is longer than the array (values unchanged).
void GET_INTEGER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                           std::span<std::int32_t> values, std::int32_t& ierr);
void GET_REAL_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<float> values,
                        std::int32_t& ierr);
void GET_DP_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<double> values,
                      std::int32_t& ierr);
void GET_CHARACTER_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<char> text,
                             std::int32_t& ierr);
// Overwrites the attribute's whole value from the first elements of the caller's array and
// marks it for the next send. -2 when the attribute has no value or a longer one than the array
// (nothing written).
void UPDATE_INTEGER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                              std::span<const std::int32_t> values, std::int32_t& ierr);
void UPDATE_REAL_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                           std::span<const float> values, std::int32_t& ierr);
void UPDATE_DP_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                         std::span<const double> values, std::int32_t& ierr);
void UPDATE_CHARACTER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                                std::span<const char> text, std::int32_t& ierr);

void IS_ATTRIBUTE_UPDATED(std::int32_t object, std::int32_t attribute, std::int32_t& updated,
                          std::int32_t& ierr);
// The time of the attribute's last value: t and 0 when the Java answer t is 0 or more, else
// -1.0 and -1 (also after a Java exception, whose step is recorded); -1.0 and -2 when refused.
void GET_ATTRIBUTE_UPDATE_TIME(std::int32_t object, std::int32_t attribute, double& time,
                               std::int32_t& ierr);
// Sends the values marked since the last send, at the logical time or stamped with `time`.
void SEND_OBJECT_UPDATES(std::int32_t object, std::int32_t& ierr);
void SEND_TS_OBJECT_UPDATES(std::int32_t object, double time, std::int32_t& ierr);
void GET_OBJECT(std::string_view object_name, std::int32_t class_handle, std::int32_t& object,
                std::int32_t& ierr);
void DIVEST_ATTRIBUTE_OWNERSHIP(std::int32_t object, std::int32_t attribute, std::int32_t code,
                                std::int32_t& ierr);
void ACQUIRE_ATTRIBUTE_OWNERSHIP(std::int32_t object, std::int32_t attribute, std::int32_t code,
                                 std::int32_t& ierr);
// `owned`: 1 when this federate owns the attribute, else 0.
void INQUIRE_ATTRIBUTE_OWNED(std::int32_t object, std::int32_t attribute, std::int32_t& owned,
                             std::int32_t& ierr);
void REQUEST_TIME_ADVANCE(double time, std::int32_t& ierr);

// The inert variant of the module; its other operations: extlink/hla_inert.h.
namespace hla_inert {
bool IS_HLA_ENABLED();
// Does nothing: 0.
void RESIGN_FEDERATE(std::int32_t& ierr);
}  // namespace hla_inert

}  // namespace orva
