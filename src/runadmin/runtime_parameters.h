// Run-time parameters of one run of the dynamic program (module RUNTIMEPARAMETERS): the values
// that the run-parameter file can set, each with a flag that says whether the file gave it.
//
// INIT_RUNTIMEPARAMETERS creates the per-body arrays and sets every value to its default; the
// run-parameter reader then stores the values the file names (set_runtime_integers,
// set_runtime_real) and the set-up dialogs and the time loop read them from RUNTIMEPARAMETERS().
// In a run without a run-parameter file the module stays uninitialised: every scalar is 0 and
// the per-body arrays are empty.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orva {

// One value and its given flag (set when the run-parameter file supplied the key).
template <class T>
struct RunParam {
  T value{};
  bool given = false;
};

// The five lists of the largest heading change (DIRMAX, degrees), one element per body.
namespace dirmax {
inline constexpr std::size_t kFirstOrderWaveForce = 0;
inline constexpr std::size_t kFirstOrderMotion = 1;
inline constexpr std::size_t kWaveDrift = 2;
inline constexpr std::size_t kQtfForce = 3;
inline constexpr std::size_t kWaveDriftDamping = 4;
inline constexpr std::size_t kLists = 5;
}  // namespace dirmax
using DirmaxLists = std::array<std::vector<float>, dirmax::kLists>;

struct RuntimeParameters {
  bool initialised = false;

  // Simulation, wave, wind and integration settings.
  RunParam<std::int32_t> wave_method;
  RunParam<std::int32_t> random_seed_waves;
  RunParam<std::int32_t> number_wind_sea_components;
  RunParam<std::int32_t> number_swell_sea_components;
  RunParam<std::int32_t> cut_factor_wave_components;
  RunParam<std::int32_t> number_patch_points_large;
  RunParam<std::int32_t> number_patch_points_small;
  RunParam<float> patch_length_large;
  RunParam<float> patch_length_small;
  RunParam<std::int32_t> stochastic_wave_comp_ampl;
  RunParam<std::int32_t> wind_method;
  RunParam<std::int32_t> wind_time_series_method;
  RunParam<std::int32_t> random_seed_wind;
  RunParam<std::int32_t> power_of_2_fft;
  RunParam<float> time_step;
  RunParam<std::int32_t> number_of_subdivisions;
  RunParam<std::int32_t> integration_method;
  // Newmark beta and gamma, and the corrector count (given as a real, truncated).
  RunParam<float> integration_parameter_1;
  RunParam<float> integration_parameter_2;
  RunParam<float> integration_parameter_3;
  RunParam<std::int32_t> start_simulation_step;
  RunParam<std::int32_t> number_simulation_steps;
  RunParam<std::int32_t> infinite_simulation;
  RunParam<std::int32_t> number_clutch_steps;
  RunParam<std::int32_t> write_vis_file;
  // Hydrodynamic system filter: default menu entry (1 none, 2 filter, 3 blocked) and period.
  RunParam<std::int32_t> hydrosystemfiltermethod;
  RunParam<float> hydrosystemfilterperiod;
  // Wave series read from a file: its name (no leading or trailing blanks), the model scale
  // factor, the point where the wave is given, the full-scale water depth and the cut-off period
  // of the high-pass filter.
  RunParam<std::string> wave_file_name;
  RunParam<float> wave_scale_factor;
  RunParam<float> wave_reference_point_x;
  RunParam<float> wave_reference_point_y;
  RunParam<float> wave_read_water_depth;
  RunParam<float> wave_hp_cut_of_period;

  // Storage switches: 1 store, 0 do not.
  RunParam<std::int32_t> store_global_low_frequency_position;
  RunParam<std::int32_t> store_global_total_position;
  RunParam<std::int32_t> store_global_acceleration;
  RunParam<std::int32_t> store_local_velocity;
  RunParam<std::int32_t> store_wind_forces;
  RunParam<std::int32_t> store_sum_general_line_forces;
  RunParam<std::int32_t> store_global_general_line_force_components;
  RunParam<std::int32_t> store_local_general_line_force_components;
  RunParam<std::int32_t> store_resultant_general_line_forces;
  RunParam<std::int32_t> store_total_forces;
  RunParam<std::int32_t> store_retardation_forces;
  RunParam<std::int32_t> store_hydrostic_stiffness_forces;
  RunParam<std::int32_t> store_linear_damping;
  RunParam<std::int32_t> store_quadratic_damping;
  RunParam<std::int32_t> store_distributed_hydrodynamic_forces;
  RunParam<std::int32_t> store_wave_drift_damping;
  RunParam<std::int32_t> store_linear_current_drag;
  RunParam<std::int32_t> store_qudratic_current_drag;
  RunParam<std::int32_t> store_small_body_hydrodynamic_forces;
  RunParam<std::int32_t> store_resultant_positioning_element_forces;
  RunParam<std::int32_t> store_total_positioning_forces;
  RunParam<std::int32_t> store_positioning_element_force_components;
  RunParam<std::int32_t> store_thruster_forces;
  RunParam<std::int32_t> store_sum_thruster_forces;
  RunParam<std::int32_t> store_dynamic_positioning_estimators;
  RunParam<std::int32_t> store_sum_specified_forces;
  RunParam<std::int32_t> store_sum_external_forces;
  RunParam<std::int32_t> store_resultant_coupling_element_forces;
  RunParam<std::int32_t> store_sum_coupling_forces;
  RunParam<std::int32_t> store_global_coupling_force_components;
  RunParam<std::int32_t> store_local_coupling_force_components;

  // Per-body method choices with a key: the item number of the set-up dialog's menu. The nine
  // wave-calculation choices: 1 "Pregeneration by Fast Fourier Transform", 2 "Calculation in
  // the time domain".
  RunParam<std::vector<std::int32_t>> opt_sb_wave_part_motion;
  RunParam<std::vector<std::int32_t>> opt_wave_part_dhf;
  RunParam<std::vector<std::int32_t>> opt_wave_part_thr;
  RunParam<std::vector<std::int32_t>> opt_first_order_wave_force;
  RunParam<std::vector<std::int32_t>> opt_first_order_motion;
  RunParam<std::vector<std::int32_t>> opt_wave_drift_force;
  RunParam<std::vector<std::int32_t>> opt_wave_drift_damping;
  RunParam<std::vector<std::int32_t>> opt_qtf;
  RunParam<std::vector<std::int32_t>> opt_diffracted_wave;
  // 1 "Static force only", 2 "Force due to relative velocity".
  RunParam<std::vector<std::int32_t>> linear_current_force;
  // 1 "Static force only", 2 "Relative velocity".
  RunParam<std::vector<std::int32_t>> quadratic_current_force;
  // 1 "One dimensional ", 2 "Two dimensional ".
  RunParam<std::vector<std::int32_t>> wind_vel_dim;
  // 1 "Constant and absolute", 2 "Dynamic and absolute", 3 "Dynamic and relative".
  RunParam<std::vector<std::int32_t>> wind_force;
  // NBDY + 1 elements: 1 "Resultant, ie. sum of all directions", 2 "Stored separate for each
  // direction".
  RunParam<std::vector<std::int32_t>> store_wave_elevation;
  // One real from the file goes to every element of the five lists.
  RunParam<DirmaxLists> max_heading_change;

  // Per-body method choices that only the dialogs set.
  // 1 "Linear interpolation", 2 "Spline interpolation" in the current coefficients.
  std::vector<std::int32_t> current_coefficient_interpolation;
  // 1 "No correction due to heading changes", 2 "Interpolation in time domain".
  std::vector<std::int32_t> first_order_force_heading_method;
  std::vector<std::int32_t> first_order_motion_heading_method;
  // Pregenerated: 1 "Initial position - average force", 2 "Newman model - pregeneration",
  // 3 "Extension of drift coeff. to QTF"; in the time domain: 1 "Average force from each time
  // step", 2 "Newman model - time domain".
  std::vector<std::int32_t> wave_drift_method;
  // 1 "No correction due to heading changes", 2 "One-sided derivative", 3 "Two-sided
  // derivative", 4 "Interpolation in time domain".
  std::vector<std::int32_t> wave_drift_heading_method;
  // DIRINC: yaw increment in degrees of the derivative methods; 0 until a dialog sets it.
  std::vector<float> dirinc;
  // 1 "Use diagonal with Newman's method", 2 "Expand diagonal (Newman's approx.)", 3 "Full
  // QTF", 4 "Only single direction allowed", 5 "Double summation on directions".
  std::vector<std::int32_t> qtf_frequency_variation;
  // 1 "No correction due to heading changes", 2 "Interpolation in time domain".
  std::vector<std::int32_t> qtf_heading_method;
  std::vector<std::int32_t> wave_drift_damping_heading_method;
};

// The program's run-time parameters.
RuntimeParameters& RUNTIMEPARAMETERS();

// Creates the per-body arrays for nbdy bodies and sets every value to its default; the given
// flags are left alone. ierr: 0, -1 when already initialised (nothing changes), -2 when the
// arrays cannot be had (the module stays uninitialised).
void INIT_RUNTIMEPARAMETERS(std::int32_t nbdy, std::int32_t& ierr);

// Back to the state at program start (tests, and a program that starts a new run).
void reset_runtime_parameters();

// --- Keys of the run-parameter file ---------------------------------------------------------

using RuntimeIntField = RunParam<std::int32_t> RuntimeParameters::*;
using RuntimeRealField = RunParam<float> RuntimeParameters::*;
using RuntimeBodyField = RunParam<std::vector<std::int32_t>> RuntimeParameters::*;
using RuntimeDirmaxField = RunParam<DirmaxLists> RuntimeParameters::*;
using RuntimeTextField = RunParam<std::string> RuntimeParameters::*;

struct RuntimeKey {
  std::string_view name;
  std::variant<RuntimeIntField, RuntimeRealField, RuntimeBodyField, RuntimeDirmaxField,
               RuntimeTextField>
      field;
  double initial;               // the default INIT_RUNTIMEPARAMETERS sets
  std::int32_t extra_elements;  // per-body arrays: elements beyond one per body
  // What the question the key answers accepts: a value in [lower, upper] and, when `allowed`
  // is not empty, one of its values. A value the question would refuse is refused when read.
  double lower = -std::numeric_limits<double>::infinity();
  double upper = std::numeric_limits<double>::infinity();
  std::span<const std::int32_t> allowed{};
};

// All 79 keys of the run-parameter file, spelled as the file gives them.
std::span<const RuntimeKey> runtime_keys();
// The key of that name (trailing blanks ignored), nullptr when it is not a key.
const RuntimeKey* find_runtime_key(std::string_view name);
// Whether `value` is one the key's question accepts.
bool runtime_value_accepted(const RuntimeKey& key, double value);

// Stores values read for `key` and marks the key given. An integer key takes values[0]; a
// per-body key takes one value per element in body order (fewer values leave the remaining
// elements, more are ignored); a real key takes the value; max_heading_change copies the value
// into every element of the five DIRMAX lists; the text key takes the text without leading and
// trailing blanks. ierr: 0; -1 before INIT_RUNTIMEPARAMETERS; -3 no value, a value of the wrong
// kind for the key, or a value the key's question refuses; -5 not a key. Nothing is changed on
// an error.
void set_runtime_integers(std::string_view key, std::span<const std::int32_t> values,
                          std::int32_t& ierr);
void set_runtime_real(std::string_view key, float value, std::int32_t& ierr);
void set_runtime_text(std::string_view key, std::string_view text, std::int32_t& ierr);

}  // namespace orva
