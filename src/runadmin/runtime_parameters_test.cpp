/*
 * Checks the table of run parameters through its public calls: set-up for a number of bodies,
 * storing by key, and the key lookup. The fixture tests share one program-wide instance, which
 * INIT_RUNTIMEPARAMETERS must fill before the set_runtime calls accept a value. Tests then read
 * the stored values through the reference from RUNTIMEPARAMETERS and judge each refusal by its
 * ierr code. The last test needs no set-up, because it looks only at the list of keys.
 */
#include "runadmin/runtime_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::runtime_parameters_test {
namespace {

using R = RuntimeParameters;

class RuntimeParametersTest : public test_support::FolderConsoleTest {
 protected:
  // Sets up for nbdy bodies and requires success. The start value -7 makes a call that never
  // writes ierr fail the check. A failed ASSERT_EQ leaves only this helper, so the calling test
  // would still run on.
  static void init(std::int32_t nbdy) {
    std::int32_t ierr = -7;
    INIT_RUNTIMEPARAMETERS(nbdy, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

// Reading is allowed before set-up and gives zeros and empty lists, while storing returns -1 and
// changes neither the value nor its given mark.
TEST_F(RuntimeParametersTest, BeforeSetUpEverythingIsZeroAndStoringIsRefused) {
  const R& p = RUNTIMEPARAMETERS();
  EXPECT_FALSE(p.initialised);
  EXPECT_EQ(p.number_simulation_steps.value, 0);
  EXPECT_EQ(p.time_step.value, 0.0f);
  EXPECT_TRUE(p.opt_qtf.value.empty());
  EXPECT_TRUE(p.store_wave_elevation.value.empty());

  // Starts at 0 so that the -1 below has to come from the refused call.
  std::int32_t ierr = 0;
  const std::vector<std::int32_t> one = {3};
  set_runtime_integers("wave_method", one, ierr);
  EXPECT_EQ(ierr, -1);
  set_runtime_real("time_step", 0.1f, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(p.wave_method.value, 0);
  EXPECT_FALSE(p.wave_method.given);
}

// Pins the defaults, which fall into three shapes: single values, lists with one entry per body,
// and lists of another length.
TEST_F(RuntimeParametersTest, DefaultsForThreeBodies) {
  init(3);
  const R& p = RUNTIMEPARAMETERS();
  EXPECT_TRUE(p.initialised);
  // The step count is tied to the FFT exponent: the default 11 gives 1 << 11 = 2048. Changing one
  // default without the other breaks this pair of checks.
  EXPECT_EQ(p.number_simulation_steps.value, 1 << p.power_of_2_fft.value);
  EXPECT_EQ(p.number_simulation_steps.value, 2048);
  EXPECT_EQ(p.time_step.value, 0.5f);
  EXPECT_EQ(p.patch_length_large.value, 0.0f);
  EXPECT_EQ(p.patch_length_small.value, 0.0f);
  // The value is a set of lists, each with one heading limit per body, so three bodies give three
  // entries of 45 in every list.
  for (const auto& list : p.max_heading_change.value)
    EXPECT_EQ(list, std::vector<float>(3, 45.0f));
  // This list is one longer than the number of bodies: three bodies give four entries, and zero
  // bodies still give one.
  EXPECT_EQ(p.store_wave_elevation.value, std::vector<std::int32_t>(4, 1));

  struct Scalar {
    // A pointer to member lets one loop check many fields; (p.*s.field) below picks the field out
    // of p.
    RunParam<std::int32_t> R::*field;
    std::int32_t value;
  };
  const Scalar scalars[] = {
      {&R::wave_method, 2},
      {&R::random_seed_waves, 1},
      {&R::number_wind_sea_components, 2000},
      {&R::number_swell_sea_components, 400},
      {&R::cut_factor_wave_components, 100},
      {&R::number_patch_points_large, 256},
      {&R::number_patch_points_small, 128},
      {&R::stochastic_wave_comp_ampl, 0},
      {&R::wind_method, 1},
      {&R::wind_time_series_method, 1},
      {&R::random_seed_wind, 1},
      {&R::power_of_2_fft, 11},
      {&R::number_of_subdivisions, 1},
      {&R::integration_method, 2},
      {&R::start_simulation_step, 1},
      {&R::infinite_simulation, 0},
      {&R::number_clutch_steps, 100},
      {&R::write_vis_file, 0},
      {&R::store_global_low_frequency_position, 1},
      {&R::store_global_total_position, 1},
      {&R::store_global_acceleration, 0},
      {&R::store_local_velocity, 0},
      {&R::store_hydrostic_stiffness_forces, 0},
      {&R::store_qudratic_current_drag, 0},
      {&R::store_local_coupling_force_components, 0},
  };
  for (const auto& s : scalars) {
    EXPECT_EQ((p.*s.field).value, s.value);
    // A default does not count as given; the mark is set only when a value is stored by key.
    EXPECT_FALSE((p.*s.field).given);
  }

  // The same scheme for options held per body, where each of the three bodies must get the same
  // default.
  struct PerBody {
    RunParam<std::vector<std::int32_t>> R::*field;
    std::int32_t value;
  };
  const PerBody keyed[] = {
      {&R::opt_sb_wave_part_motion, 1}, {&R::opt_wave_part_dhf, 1},
      {&R::opt_wave_part_thr, 1},       {&R::opt_first_order_wave_force, 1},
      {&R::opt_first_order_motion, 1},  {&R::opt_wave_drift_force, 1},
      {&R::opt_wave_drift_damping, 1},  {&R::opt_qtf, 1},
      {&R::opt_diffracted_wave, 1},     {&R::linear_current_force, 2},
      {&R::quadratic_current_force, 2}, {&R::wind_vel_dim, 2},
      {&R::wind_force, 1},
  };
  for (const auto& b : keyed) EXPECT_EQ((p.*b.field).value, std::vector<std::int32_t>(3, b.value));

  using V = std::vector<std::int32_t>;
  // The lists from here on are plain vectors without a given mark, so they are compared directly.
  EXPECT_EQ(p.current_coefficient_interpolation, V(3, 2));
  EXPECT_EQ(p.first_order_force_heading_method, V(3, 2));
  EXPECT_EQ(p.first_order_motion_heading_method, V(3, 2));
  EXPECT_EQ(p.wave_drift_method, V(3, 2));
  EXPECT_EQ(p.wave_drift_heading_method, V(3, 1));
  EXPECT_EQ(p.qtf_frequency_variation, V(3, 3));
  EXPECT_EQ(p.qtf_heading_method, V(3, 1));
  EXPECT_EQ(p.wave_drift_damping_heading_method, V(3, 1));
  EXPECT_EQ(p.dirinc.size(), 3u);
}

// A repeated set-up is refused with -1 and must leave sizes, stored values and given marks as they
// were.
TEST_F(RuntimeParametersTest, SecondInitialisationKeepsWhatTheFileSet) {
  init(3);
  std::int32_t ierr = -7;
  const std::vector<std::int32_t> two = {2};
  // One value for a three-body list replaces the first entry only, so the defaults 1, 1, 1 become
  // 2, 1, 1.
  set_runtime_integers("opt_qtf", two, ierr);
  ASSERT_EQ(ierr, 0);
  // A single real is spread over every body in every heading list, unlike the integer list above,
  // which changes only where values were supplied.
  set_runtime_real("max_heading_change", 30.0f, ierr);
  ASSERT_EQ(ierr, 0);

  // Five bodies instead of three: had the call taken effect, the lists compared below would have
  // five entries and their defaults again.
  INIT_RUNTIMEPARAMETERS(5, ierr);
  EXPECT_EQ(ierr, -1);
  const R& p = RUNTIMEPARAMETERS();
  EXPECT_EQ(p.opt_qtf.value, (std::vector<std::int32_t>{2, 1, 1}));
  EXPECT_TRUE(p.opt_qtf.given);
  for (const auto& list : p.max_heading_change.value)
    EXPECT_EQ(list, std::vector<float>(3, 30.0f));
  EXPECT_TRUE(p.max_heading_change.given);
  // Marks are kept per key, so storing opt_qtf does not mark its neighbours.
  EXPECT_FALSE(p.opt_wave_drift_force.given);
}

// Zero bodies is a valid set-up with empty per-body lists; a negative count is refused with -2 and
// leaves the table uninitialised.
TEST_F(RuntimeParametersTest, BodyCountsAtTheEdges) {
  init(0);
  const R& p = RUNTIMEPARAMETERS();
  EXPECT_TRUE(p.opt_qtf.value.empty());
  EXPECT_TRUE(p.max_heading_change.value[dirmax::kQtfForce].empty());
  EXPECT_EQ(p.store_wave_elevation.value, std::vector<std::int32_t>(1, 1));

  // Needed before the next call, because a table that is already set up refuses any further
  // set-up.
  reset_runtime_parameters();
  std::int32_t ierr = 0;
  INIT_RUNTIMEPARAMETERS(-1, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_FALSE(RUNTIMEPARAMETERS().initialised);
  EXPECT_EQ(RUNTIMEPARAMETERS().number_simulation_steps.value, 0);
}

TEST_F(RuntimeParametersTest, StoringByKey) {
  init(3);
  const R& p = RUNTIMEPARAMETERS();
  std::int32_t ierr = -7;

  const std::vector<std::int32_t> many = {2, 2, 1, 2, 2};  // more values than elements
  set_runtime_integers("store_wave_elevation", many, ierr);
  EXPECT_EQ(ierr, 0);
  // Four elements exist for three bodies, so the fifth value is dropped and the call still
  // succeeds.
  EXPECT_EQ(p.store_wave_elevation.value, (std::vector<std::int32_t>{2, 2, 1, 2}));

  // A single-valued parameter takes the first value, 7, and ignores the 8.
  const std::vector<std::int32_t> seven = {7, 8};
  set_runtime_integers("number_clutch_steps  ", seven, ierr);  // trailing blanks ignored
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(p.number_clutch_steps.value, 7);
  EXPECT_TRUE(p.number_clutch_steps.given);

  set_runtime_real("time_step", 0.25f, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(p.time_step.value, 0.25f);

  struct Refused {
    const char* key;
    bool integer;
    std::int32_t ierr;
  };
  // Code -3 means the key is known but the call cannot store to it: wrong type, or a value out of
  // range. Code -5 means the key is not found. Letter case and leading blanks count in the match,
  // so "Wave_Method" and " wave_method" are unknown although trailing blanks are accepted.
  const Refused refused[] = {
      {"time_step", true, -3},          {"wave_method", false, -3},
      {"max_heading_change", true, -3}, {"opt_qtf", false, -3},
      {"Wave_Method", true, -5},        {" wave_method", true, -5},
      {"wave_file_name", false, -3},    {"no_such_key", false, -5},
      {"wind_method", true, -3},  // beyond the menu's three entries
  };
  for (const auto& r : refused) {
    // Cleared each round so that a code left by the previous key cannot satisfy the check.
    ierr = 0;
    if (r.integer) {
      set_runtime_integers(r.key, seven, ierr);
    } else {
      set_runtime_real(r.key, 1.0f, ierr);
    }
    EXPECT_EQ(ierr, r.ierr) << r.key;
  }
  // An empty list is refused too, and after all the refusals wave_method still holds its default
  // 2, unmarked, and time_step the 0.25 stored earlier.
  set_runtime_integers("wave_method", {}, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(p.wave_method.value, 2);
  EXPECT_FALSE(p.wave_method.given);
  EXPECT_EQ(p.time_step.value, 0.25f);
}

TEST(RuntimeKeys, SpelledAsTheFileGivesThem) {
  // Keys are matched letter for letter, so a spelling changed in the table has to be changed here
  // as well.
  const char* held[] = {
      "wave_method", "power_of_2_fft", "random_seed_waves", "time_step",
      "number_wind_sea_components", "number_of_subdivisions", "number_swell_sea_components",
      "integration_method", "integration_parameter_1", "integration_parameter_2",
      "integration_parameter_3", "cut_factor_wave_components", "start_simulation_step",
      "number_patch_points_large", "number_simulation_steps", "number_patch_points_small",
      "infinite_simulation", "patch_length_large", "number_clutch_steps", "patch_length_small",
      "write_vis_file", "stochastic_wave_comp_ampl", "store_global_low_frequency_position",
      "wind_method", "store_global_total_position", "wind_time_series_method",
      "store_global_acceleration", "random_seed_wind", "store_local_velocity",
      "store_wind_forces", "store_sum_general_line_forces",
      "store_global_general_line_force_components",
      "store_local_general_line_force_components", "store_resultant_general_line_forces",
      "store_total_forces", "store_retardation_forces", "store_hydrostic_stiffness_forces",
      "store_linear_damping", "store_quadratic_damping",
      "store_distributed_hydrodynamic_forces", "store_wave_drift_damping",
      "store_linear_current_drag", "store_qudratic_current_drag",
      "store_small_body_hydrodynamic_forces", "store_resultant_positioning_element_forces",
      "store_total_positioning_forces", "store_positioning_element_force_components",
      "store_thruster_forces", "store_sum_thruster_forces",
      "store_dynamic_positioning_estimators", "store_sum_specified_forces",
      "store_sum_external_forces", "store_resultant_coupling_element_forces",
      "store_sum_coupling_forces", "store_global_coupling_force_components",
      "store_local_coupling_force_components", "opt_sb_wave_part_motion", "opt_wave_part_dhf",
      "opt_wave_part_thr", "opt_first_order_wave_force", "opt_first_order_motion",
      "opt_wave_drift_force", "opt_wave_drift_damping", "opt_qtf", "opt_diffracted_wave",
      "linear_current_force", "quadratic_current_force", "wind_vel_dim", "wind_force",
      "max_heading_change", "store_wave_elevation", "hydrosystemfiltermethod",
      "hydrosystemfilterperiod", "wave_file_name", "wave_scale_factor", "wave_reference_point_x",
      "wave_reference_point_y", "wave_read_water_depth", "wave_hp_cut_of_period",
  };
  for (const char* key : held) EXPECT_NE(find_runtime_key(key), nullptr) << key;
  // The lookups above would not notice a key added to the table; comparing the sizes does, so a
  // new key needs an entry in the list and a new count.
  EXPECT_EQ(runtime_keys().size(), 79u);
  EXPECT_EQ(runtime_keys().size(), std::size(held));
}

}  // namespace
}  // namespace orva::runtime_parameters_test
