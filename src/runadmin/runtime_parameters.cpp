#include "runadmin/runtime_parameters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "base/fixed_text.h"
#include "base/module_state.h"

namespace orva {
namespace {

using R = RuntimeParameters;

constexpr double kNoLimit = std::numeric_limits<double>::infinity();
// The largest seed a seed question takes.
constexpr double kLargestSeed = 2147483647.0;
constexpr std::array<std::int32_t, 5> kLargePatchPoints = {64, 128, 256, 512, 1024};
constexpr std::array<std::int32_t, 6> kSmallPatchPoints = {0, 16, 32, 64, 128, 256};

constexpr RuntimeKey scalar(std::string_view name, RuntimeIntField f, double initial,
                            double lower = -kNoLimit, double upper = kNoLimit,
                            std::span<const std::int32_t> allowed = {}) {
  return {name, f, initial, 0, lower, upper, allowed};
}
constexpr RuntimeKey real(std::string_view name, RuntimeRealField f, double initial,
                          double lower = -kNoLimit, double upper = kNoLimit) {
  return {name, f, initial, 0, lower, upper, {}};
}
// Menus of per-body choices: entries 1..upper.
constexpr RuntimeKey per_body(std::string_view name, RuntimeBodyField f, double initial,
                              double upper, std::int32_t extra = 0) {
  return {name, f, initial, extra, 1.0, upper, {}};
}

constexpr std::array kKeys = {
    scalar("wave_method", &R::wave_method, 2, 1, 5),
    scalar("random_seed_waves", &R::random_seed_waves, 1, 0, kLargestSeed),
    scalar("number_wind_sea_components", &R::number_wind_sea_components, 2000, 1, 1e7),
    scalar("number_swell_sea_components", &R::number_swell_sea_components, 400, 1, 1e7),
    scalar("cut_factor_wave_components", &R::cut_factor_wave_components, 100, 1, 1e7),
    scalar("number_patch_points_large", &R::number_patch_points_large, 256, 32, 1024,
           kLargePatchPoints),
    scalar("number_patch_points_small", &R::number_patch_points_small, 128, 0, 256,
           kSmallPatchPoints),
    real("patch_length_large", &R::patch_length_large, 0.0, 10, 10000),
    real("patch_length_small", &R::patch_length_small, 0.0, 0, 2500),
    scalar("stochastic_wave_comp_ampl", &R::stochastic_wave_comp_ampl, 0),
    scalar("wind_method", &R::wind_method, 1, 1, 3),
    scalar("wind_time_series_method", &R::wind_time_series_method, 1, 1, 2),
    scalar("random_seed_wind", &R::random_seed_wind, 1, 0, kLargestSeed),
    scalar("power_of_2_fft", &R::power_of_2_fft, 11, 1, 20),
    real("time_step", &R::time_step, 0.5, std::numeric_limits<float>::min(), 100),
    scalar("number_of_subdivisions", &R::number_of_subdivisions, 1, 1, 10000),
    // The integration questions' own limits: method 1 to 3, Newmark's BETA and GAMMA 0 to 1,
    // the predictor-corrector iterations 1 to 10.
    scalar("integration_method", &R::integration_method, 2, 1, 3),
    real("integration_parameter_1", &R::integration_parameter_1, 0.16666667, 0, 1),
    real("integration_parameter_2", &R::integration_parameter_2, 0.5, 0, 1),
    real("integration_parameter_3", &R::integration_parameter_3, 1.0, 1, 10),
    scalar("start_simulation_step", &R::start_simulation_step, 1),
    // The simulation-time question takes two steps or more.
    scalar("number_simulation_steps", &R::number_simulation_steps, 2048, 2),
    scalar("infinite_simulation", &R::infinite_simulation, 0),
    scalar("number_clutch_steps", &R::number_clutch_steps, 100),
    scalar("write_vis_file", &R::write_vis_file, 0),
    scalar("hydrosystemfiltermethod", &R::hydrosystemfiltermethod, 0, 1, 3),
    real("hydrosystemfilterperiod", &R::hydrosystemfilterperiod, 0.0),
    RuntimeKey{"wave_file_name", &R::wave_file_name, 0.0, 0},
    real("wave_scale_factor", &R::wave_scale_factor, 0.0),
    real("wave_reference_point_x", &R::wave_reference_point_x, 0.0),
    real("wave_reference_point_y", &R::wave_reference_point_y, 0.0),
    real("wave_read_water_depth", &R::wave_read_water_depth, 0.0),
    real("wave_hp_cut_of_period", &R::wave_hp_cut_of_period, 0.0),
    scalar("store_global_low_frequency_position", &R::store_global_low_frequency_position, 1),
    scalar("store_global_total_position", &R::store_global_total_position, 1),
    scalar("store_global_acceleration", &R::store_global_acceleration, 0),
    scalar("store_local_velocity", &R::store_local_velocity, 0),
    scalar("store_wind_forces", &R::store_wind_forces, 0),
    scalar("store_sum_general_line_forces", &R::store_sum_general_line_forces, 0),
    scalar("store_global_general_line_force_components",
           &R::store_global_general_line_force_components, 0),
    scalar("store_local_general_line_force_components",
           &R::store_local_general_line_force_components, 0),
    scalar("store_resultant_general_line_forces", &R::store_resultant_general_line_forces, 0),
    scalar("store_total_forces", &R::store_total_forces, 0),
    scalar("store_retardation_forces", &R::store_retardation_forces, 0),
    scalar("store_hydrostic_stiffness_forces", &R::store_hydrostic_stiffness_forces, 0),
    scalar("store_linear_damping", &R::store_linear_damping, 0),
    scalar("store_quadratic_damping", &R::store_quadratic_damping, 0),
    scalar("store_distributed_hydrodynamic_forces", &R::store_distributed_hydrodynamic_forces,
           0),
    scalar("store_wave_drift_damping", &R::store_wave_drift_damping, 0),
    scalar("store_linear_current_drag", &R::store_linear_current_drag, 0),
    scalar("store_qudratic_current_drag", &R::store_qudratic_current_drag, 0),
    scalar("store_small_body_hydrodynamic_forces", &R::store_small_body_hydrodynamic_forces, 0),
    scalar("store_resultant_positioning_element_forces",
           &R::store_resultant_positioning_element_forces, 0),
    scalar("store_total_positioning_forces", &R::store_total_positioning_forces, 0),
    scalar("store_positioning_element_force_components",
           &R::store_positioning_element_force_components, 0),
    scalar("store_thruster_forces", &R::store_thruster_forces, 0),
    scalar("store_sum_thruster_forces", &R::store_sum_thruster_forces, 0),
    scalar("store_dynamic_positioning_estimators", &R::store_dynamic_positioning_estimators, 0),
    scalar("store_sum_specified_forces", &R::store_sum_specified_forces, 0),
    scalar("store_sum_external_forces", &R::store_sum_external_forces, 0),
    scalar("store_resultant_coupling_element_forces",
           &R::store_resultant_coupling_element_forces, 0),
    scalar("store_sum_coupling_forces", &R::store_sum_coupling_forces, 0),
    scalar("store_global_coupling_force_components", &R::store_global_coupling_force_components,
           0),
    scalar("store_local_coupling_force_components", &R::store_local_coupling_force_components,
           0),
    per_body("opt_sb_wave_part_motion", &R::opt_sb_wave_part_motion, 1, 2),
    per_body("opt_wave_part_dhf", &R::opt_wave_part_dhf, 1, 2),
    per_body("opt_wave_part_thr", &R::opt_wave_part_thr, 1, 2),
    per_body("opt_first_order_wave_force", &R::opt_first_order_wave_force, 1, 2),
    per_body("opt_first_order_motion", &R::opt_first_order_motion, 1, 2),
    per_body("opt_wave_drift_force", &R::opt_wave_drift_force, 1, 2),
    per_body("opt_wave_drift_damping", &R::opt_wave_drift_damping, 1, 2),
    per_body("opt_qtf", &R::opt_qtf, 1, 2),
    per_body("opt_diffracted_wave", &R::opt_diffracted_wave, 1, 2),
    per_body("linear_current_force", &R::linear_current_force, 2, 2),
    per_body("quadratic_current_force", &R::quadratic_current_force, 2, 2),
    per_body("wind_vel_dim", &R::wind_vel_dim, 2, 2),
    per_body("wind_force", &R::wind_force, 1, 3),
    RuntimeKey{"max_heading_change", &R::max_heading_change, 45.0, 0},
    per_body("store_wave_elevation", &R::store_wave_elevation, 1, 2, 1),
};

RuntimeParameters& state() {
  return module_instance<RuntimeParameters>(reset_runtime_parameters);
}

// Sets the key's default in p, creating its per-body arrays for nbdy bodies.
void apply_default(RuntimeParameters& p, const RuntimeKey& key, std::size_t nbdy) {
  struct Apply {
    RuntimeParameters& p;
    const RuntimeKey& key;
    std::size_t nbdy;
    void operator()(RuntimeIntField f) const {
      (p.*f).value = static_cast<std::int32_t>(key.initial);
    }
    void operator()(RuntimeRealField f) const { (p.*f).value = static_cast<float>(key.initial); }
    void operator()(RuntimeBodyField f) const {
      (p.*f).value.assign(nbdy + static_cast<std::size_t>(key.extra_elements),
                          static_cast<std::int32_t>(key.initial));
    }
    void operator()(RuntimeDirmaxField f) const {
      for (auto& list : (p.*f).value) list.assign(nbdy, static_cast<float>(key.initial));
    }
    void operator()(RuntimeTextField f) const { (p.*f).value.clear(); }
  };
  std::visit(Apply{p, key, nbdy}, key.field);
}

// Finds the key for a setter; ierr -1 before set-up, -5 for a key not held here.
const RuntimeKey* key_to_set(std::string_view name, std::int32_t& ierr) {
  if (!state().initialised) {
    ierr = -1;
    return nullptr;
  }
  const RuntimeKey* key = find_runtime_key(name);
  if (key == nullptr) ierr = -5;
  return key;
}

}  // namespace

RuntimeParameters& RUNTIMEPARAMETERS() { return state(); }

void INIT_RUNTIMEPARAMETERS(std::int32_t nbdy, std::int32_t& ierr) {
  RuntimeParameters& current = state();
  if (current.initialised) {
    ierr = -1;
    return;
  }
  // A negative body count cannot be given arrays.
  if (nbdy < 0) {
    ierr = -2;
    return;
  }
  try {
    // Built aside, so that a failure leaves the module as it was.
    RuntimeParameters next = current;
    const auto n = static_cast<std::size_t>(nbdy);
    for (const auto& key : kKeys) apply_default(next, key, n);
    next.current_coefficient_interpolation.assign(n, 2);
    next.first_order_force_heading_method.assign(n, 2);
    next.first_order_motion_heading_method.assign(n, 2);
    next.wave_drift_method.assign(n, 2);
    next.wave_drift_heading_method.assign(n, 1);
    next.dirinc.assign(n, 0.0f);
    next.qtf_frequency_variation.assign(n, 3);
    next.qtf_heading_method.assign(n, 1);
    next.wave_drift_damping_heading_method.assign(n, 1);
    next.initialised = true;
    current = std::move(next);
  } catch (const std::bad_alloc&) {
    ierr = -2;
    return;
  } catch (const std::length_error&) {
    ierr = -2;
    return;
  }
  ierr = 0;
}

void reset_runtime_parameters() { state() = RuntimeParameters{}; }

std::span<const RuntimeKey> runtime_keys() { return kKeys; }

const RuntimeKey* find_runtime_key(std::string_view name) {
  const std::string_view wanted = rtrim(name);
  const auto it = std::find_if(kKeys.begin(), kKeys.end(),
                               [&](const RuntimeKey& k) { return k.name == wanted; });
  return it == kKeys.end() ? nullptr : &*it;
}

void set_runtime_integers(std::string_view key, std::span<const std::int32_t> values,
                          std::int32_t& ierr) {
  const RuntimeKey* k = key_to_set(key, ierr);
  if (k == nullptr) return;
  RuntimeParameters& p = state();
  if (values.empty()) {
    ierr = -3;
    return;
  }
  const bool body_key = std::holds_alternative<RuntimeBodyField>(k->field);
  const std::size_t used = body_key ? std::min(values.size(), (p.*std::get<RuntimeBodyField>(k->field)).value.size()) : 1;
  for (std::size_t i = 0; i < used; ++i) {
    if (!runtime_value_accepted(*k, values[i])) {
      ierr = -3;
      return;
    }
  }
  if (const auto* f = std::get_if<RuntimeIntField>(&k->field)) {
    (p.**f).value = values[0];
    (p.**f).given = true;
  } else if (const auto* b = std::get_if<RuntimeBodyField>(&k->field)) {
    auto& list = (p.**b).value;
    std::copy_n(values.begin(), std::min(values.size(), list.size()), list.begin());
    (p.**b).given = true;
  } else {
    ierr = -3;
    return;
  }
  ierr = 0;
}

void set_runtime_real(std::string_view key, float value, std::int32_t& ierr) {
  const RuntimeKey* k = key_to_set(key, ierr);
  if (k == nullptr) return;
  RuntimeParameters& p = state();
  if (!runtime_value_accepted(*k, value)) {
    ierr = -3;
    return;
  }
  if (const auto* f = std::get_if<RuntimeRealField>(&k->field)) {
    (p.**f).value = value;
    (p.**f).given = true;
  } else if (const auto* d = std::get_if<RuntimeDirmaxField>(&k->field)) {
    for (auto& list : (p.**d).value) std::fill(list.begin(), list.end(), value);
    (p.**d).given = true;
  } else {
    ierr = -3;
    return;
  }
  ierr = 0;
}

bool runtime_value_accepted(const RuntimeKey& key, double value) {
  if (!(value >= key.lower && value <= key.upper)) return false;
  if (key.allowed.empty()) return true;
  return std::find(key.allowed.begin(), key.allowed.end(), value) != key.allowed.end();
}

void set_runtime_text(std::string_view key, std::string_view text, std::int32_t& ierr) {
  const RuntimeKey* k = key_to_set(key, ierr);
  if (k == nullptr) return;
  const auto* f = std::get_if<RuntimeTextField>(&k->field);
  if (f == nullptr) {
    ierr = -3;
    return;
  }
  const std::size_t first = text.find_first_not_of(' ');
  const std::string_view kept = first == std::string_view::npos ? std::string_view{} : rtrim(text.substr(first));
  RuntimeParameters& p = state();
  (p.**f).value.assign(kept);
  (p.**f).given = true;
  ierr = 0;
}

}  // namespace orva
