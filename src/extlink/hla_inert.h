// The inert variant of the co-simulation federate (module HLA_GM) and of the six controller
// bridge entries, linked by the input and post-processing programs, which never reach a Java
// virtual machine: every operation answers with success and empty results, and touches nothing
// that the caller hands in beyond its outputs. IS_HLA_ENABLED and RESIGN_FEDERATE are declared
// with the working module (extlink/hla_federate.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "extlink/hla_federate.h"

namespace orva::hla_inert {

// False at program start; true once INIT_HLA_AMBASSADOR has been called.
bool AMBASSADOR_INITIALIZED();
void INIT_HLA_AMBASSADOR(std::string_view class_path, bool log_file_mode, std::int32_t& ierr);
void reset_hla_inert();

// The texts of the last error: status 0, the caller's text is left as it is.
void GET_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr);
void GET_DETAILED_ERROR_MESSAGE(std::span<char> text, std::int32_t& ierr);

// Status 0 and nothing else.
void JOIN_FEDERATION(std::string_view host, std::int32_t port, std::string_view federation,
                     std::string_view federate, double time, std::int32_t& ierr);
void JOIN_FEDERATION_DUMMY(std::string_view log_file, std::string_view federation, bool log_flag,
                           double time, std::int32_t& ierr);
void SYNCHRONIZATION_POINT_ACHIEVED(std::string_view label, std::int32_t& ierr);
void PUBLISH_CLASS_ATTRIBUTES(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                              std::span<const std::int32_t> types, std::int32_t n,
                              std::int32_t& ierr);
void SUBSCRIBE_CLASS_ATTRIBUTES(std::int32_t class_handle, std::span<const std::int32_t> attributes,
                                std::span<const std::int32_t> types, std::int32_t n,
                                std::int32_t& ierr);
void INITIALIZE_OBJECT_ATTRIBUTES(std::int32_t object, std::span<const std::int32_t> attributes,
                                  std::span<const std::int32_t> sizes, std::int32_t n,
                                  std::int32_t& ierr);
void SEND_OBJECT_UPDATES(std::int32_t object, std::int32_t& ierr);
void SEND_TS_OBJECT_UPDATES(std::int32_t object, double time, std::int32_t& ierr);
void DIVEST_ATTRIBUTE_OWNERSHIP(std::int32_t object, std::int32_t attribute, std::int32_t code,
                                std::int32_t& ierr);
void ACQUIRE_ATTRIBUTE_OWNERSHIP(std::int32_t object, std::int32_t attribute, std::int32_t code,
                                 std::int32_t& ierr);
void REQUEST_TIME_ADVANCE(double time, std::int32_t& ierr);

// Handle, size or flag 0 (time 0.0) and status 0.
void GET_CLASS_HANDLE(std::string_view class_name, std::int32_t& class_handle, std::int32_t& ierr);
void GET_CLASS_ATTRIBUTE_HANDLE(std::int32_t class_handle, std::string_view attribute_name,
                                std::int32_t& attribute_handle, std::int32_t& ierr);
void REGISTER_OBJECT(std::string_view object_name, std::int32_t class_handle, std::int32_t& object,
                     std::int32_t& ierr);
void GET_OBJECT(std::string_view object_name, std::int32_t class_handle, std::int32_t& object,
                std::int32_t& ierr);
void GET_ATTRIBUTE_SIZE(std::int32_t object, std::int32_t attribute, std::int32_t& size,
                        std::int32_t& ierr);
void IS_ATTRIBUTE_UPDATED(std::int32_t object, std::int32_t attribute, std::int32_t& updated,
                          std::int32_t& ierr);
void INQUIRE_ATTRIBUTE_OWNED(std::int32_t object, std::int32_t attribute, std::int32_t& owned,
                             std::int32_t& ierr);
void GET_ATTRIBUTE_UPDATE_TIME(std::int32_t object, std::int32_t attribute, double& time,
                               std::int32_t& ierr);

// Status 0; the caller's values are neither read into nor stored.
void GET_INTEGER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                           std::span<std::int32_t> values, std::int32_t& ierr);
void GET_REAL_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<float> values,
                        std::int32_t& ierr);
void GET_DP_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<double> values,
                      std::int32_t& ierr);
void GET_CHARACTER_ATTRIBUTE(std::int32_t object, std::int32_t attribute, std::span<char> text,
                             std::int32_t& ierr);
void UPDATE_INTEGER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                              std::span<const std::int32_t> values, std::int32_t& ierr);
void UPDATE_REAL_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                           std::span<const float> values, std::int32_t& ierr);
void UPDATE_DP_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                         std::span<const double> values, std::int32_t& ierr);
void UPDATE_CHARACTER_ATTRIBUTE(std::int32_t object, std::int32_t attribute,
                                std::span<const char> text, std::int32_t& ierr);

// The controller bridge entries: no effect at all, not even on the status.
void GECF_INIT(std::int32_t i, std::int32_t n, const char* class_name, double dt,
               std::int32_t id_length, std::int32_t name_length, const char* int_names,
               std::span<const std::int32_t> int_values, std::int32_t nints, const char* real_names,
               std::span<const double> real_values, std::int32_t nreas, const char* str_names,
               const char* str_values, std::int32_t nstrs, const char* meas_ids,
               const char* meas_names, std::span<const std::int32_t> meas_counts,
               std::int32_t nmeas_entries, const char* feed_ids, const char* feed_names,
               std::span<const std::int32_t> feed_counts, std::int32_t nfeed_entries,
               std::int32_t& ierr);
void GECF_STEP(std::int32_t i, double time, std::span<const double> measurements,
               std::int32_t nmeas, std::span<double> feedback, std::int32_t nfeed,
               std::int32_t& ierr);
void GECF_FINISH(std::int32_t i, std::int32_t& ierr);
void WINDF_INIT(const char* class_name, std::int32_t n, const char* file_name, std::int32_t& ierr);
void WINDF_STEP(double time, std::span<const double> inputs, std::span<double> outputs,
                std::int32_t& ierr);
void WINDF_FINISH(std::int32_t& ierr);

}  // namespace orva::hla_inert
