// The flat bridge entries of the federate interface (hla_federate.h): each calls one method of
// the Java ambassador through the identifiers initHLAAmbassador looked up, inside a local frame
// of its own, under the floating-point guard.
//
// Texts arrive NUL terminated and reach Java as valid strings (java_string.h). Every entry
// answers -2 when the bridge fails (the step recorded in bridge_error() and printed) and
// otherwise the Java method's answer, with the record's status set back to 0. Before the
// ambassador is initialised every entry refuses with -2 ("ERROR: System NOT initialized")
// without reaching Java; the join that does not match the ambassador's mode refuses likewise.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

std::int32_t HLAF_JOIN(const char* host, std::int32_t port, const char* federation,
                       const char* federate, double time);
std::int32_t HLAF_JOINDUM(const char* log_file, const char* federation, std::int32_t flag,
                          double time);
std::int32_t HLAF_RESIGN();
std::int32_t HLAF_SYNC(const char* label);
std::int32_t HLAF_GETCLSH(const char* class_name);
std::int32_t HLAF_GETCLSAH(std::int32_t class_handle, const char* attribute_name);
// The first n attribute handles and value-type codes (or sizes) as two new Java arrays; an n
// outside 0 and the lists' length cannot be converted.
std::int32_t HLAF_PUBLISHCA(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                            std::span<const std::int32_t> types, std::int32_t n);
std::int32_t HLAF_SUBSCRIBECA(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                              std::span<const std::int32_t> types, std::int32_t n);
std::int32_t HLAF_REGISTEROBJ(const char* object_name, std::int32_t class_handle);
std::int32_t HLAF_INITIALIZEOBJA(std::int32_t object, std::span<const std::int32_t> attributes,
                                 std::span<const std::int32_t> sizes, std::int32_t n);
std::int32_t HLAF_GETASIZE(std::int32_t object, std::int32_t attribute);

// Reads copy the attribute's Java array into the first elements of `values` (a character is
// the low byte of its Java character): 0; -3 when Java has no array (nothing recorded, values
// untouched); -2 when the array is longer than `values` (nothing copied).
std::int32_t HLAF_GETINTA(std::int32_t object, std::int32_t attribute,
                          std::span<std::int32_t> values);
std::int32_t HLAF_GETFLOATA(std::int32_t object, std::int32_t attribute, std::span<float> values);
std::int32_t HLAF_GETDPA(std::int32_t object, std::int32_t attribute, std::span<double> values);
std::int32_t HLAF_GETCHARA(std::int32_t object, std::int32_t attribute, std::span<char> text);

// Updates overwrite the attribute's whole Java array from the first elements of `values` (a
// character widened with its sign) and mark it for the next send: the answer of
// "attributeUpdated". -2 when Java has no array or it is longer than `values` (nothing written).
std::int32_t HLAF_UPDATEINTA(std::int32_t object, std::int32_t attribute,
                             std::span<const std::int32_t> values);
std::int32_t HLAF_UPDATEFLOATA(std::int32_t object, std::int32_t attribute,
                               std::span<const float> values);
std::int32_t HLAF_UPDATEDPA(std::int32_t object, std::int32_t attribute,
                            std::span<const double> values);
std::int32_t HLAF_UPDATECHARA(std::int32_t object, std::int32_t attribute,
                              std::span<const char> text);

std::int32_t HLAF_ISAUPDATED(std::int32_t object, std::int32_t attribute);
// `time`: the Java answer, -2.0 after a Java exception (recorded). The answer is -2 only when
// the entry refused (time untouched), else 0.
std::int32_t HLAF_GETAUPDATETIME(std::int32_t object, std::int32_t attribute, double& time);
std::int32_t HLAF_SENDOBJUPDATES(std::int32_t object);
std::int32_t HLAF_SENDTSOBJUPDATES(std::int32_t object, double time);
std::int32_t HLAF_GETOBJ(const char* object_name, std::int32_t class_handle);
std::int32_t HLAF_DIVESTAO(std::int32_t object, std::int32_t attribute, std::int32_t code);
std::int32_t HLAF_ACQUIREAO(std::int32_t object, std::int32_t attribute, std::int32_t code);
std::int32_t HLAF_INQUIREAO(std::int32_t object, std::int32_t attribute);
std::int32_t HLAF_REQTIMEADV(double time);

}  // namespace orva
