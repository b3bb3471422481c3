// The bridges to controllers written in Java: one controller object per generic external
// control system ("ext/tolberan/generic/control/impl/ControlHelper", entries GECF_*) and one
// wind-turbine controller ("ext/tolberan/wind/control/ControlHelper", entries WINDF_*).
//
// Both use the thread environment of the ambassador (java_bridge.h), which must have been
// initialised before the first init. Every entry runs under the floating-point guard; a failure
// answers -2, writes "ERROR: " and the failing step on standard output and is recorded in
// bridge_error(). Counts and system numbers are checked against the caller's arrays and the
// bridge's tables before anything is read or written.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// --- Generic external control ---------------------------------------------------------------
// Creates all n controller objects at the first call (a failure leaves them to the next call),
// then calls "init" of system i's object with its class name, time step, text lengths, the
// parameter name lists and values, and the measurement and feedback specifications. Texts are
// NUL-terminated; the counts travel as array lengths to Java.
void GECF_INIT(std::int32_t i, std::int32_t n, const char* class_name, double dt,
               std::int32_t id_length, std::int32_t name_length, const char* int_names,
               std::span<const std::int32_t> int_values, std::int32_t nints, const char* real_names,
               std::span<const double> real_values, std::int32_t nreas, const char* str_names,
               const char* str_values, std::int32_t nstrs, const char* meas_ids,
               const char* meas_names, std::span<const std::int32_t> meas_counts,
               std::int32_t nmeas_entries, const char* feed_ids, const char* feed_names,
               std::span<const std::int32_t> feed_counts, std::int32_t nfeed_entries,
               std::int32_t& ierr);
// One step of system i: the measurements in, the feedback in and out (all nfeed values).
void GECF_STEP(std::int32_t i, double time, std::span<const double> measurements,
               std::int32_t nmeas, std::span<double> feedback, std::int32_t nfeed,
               std::int32_t& ierr);
void GECF_FINISH(std::int32_t i, std::int32_t& ierr);

// --- Wind-turbine controller ----------------------------------------------------------------
// Replaces the controller by a new one of class `class_name`, initialised with the
// configuration file name and n, the number of blades.
void WINDF_INIT(const char* class_name, std::int32_t n, const char* file_name, std::int32_t& ierr);
// n + 22 inputs, n + 3 outputs; an output the controller leaves unset comes back 0.
void WINDF_STEP(double time, std::span<const double> inputs, std::span<double> outputs,
                std::int32_t& ierr);
void WINDF_FINISH(std::int32_t& ierr);

// --- Test seams -----------------------------------------------------------------------------
namespace controller_bridges_testing {
// The creation of controller object k at the next first GECF_INIT fails.
void fail_object(std::int32_t k);
// Whether the generic bridge still waits for its objects.
bool first_call();
}  // namespace controller_bridges_testing

}  // namespace orva
