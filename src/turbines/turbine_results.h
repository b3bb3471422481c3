// The values of the turbine result files and the airfoil profile module.
//
// ORVA_SENKIL_RESULTS holds the last values of the horizontal-axis turbine that go to
// "WindTurbineResults.txt", ORVA_VTURB_RESULTS those of the vertical-axis turbine for
// "VAWTResults.txt"; each keeps the unit its file is open on. A row always writes the last
// values, so a value not refreshed in a step repeats the previous one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/machine_constants.h"

namespace orva {

// Columns of "WindTurbineResults.txt".
namespace senkil_column {
inline constexpr std::int32_t kTime = 1;
inline constexpr std::int32_t kOmega = 2;        // rotor speed
inline constexpr std::int32_t kOmegaGs = 3;      // generator speed, rpm
inline constexpr std::int32_t kPitchAngle = 4;   // degrees
inline constexpr std::int32_t kElecTorque = 5;
inline constexpr std::int32_t kGenPwr = 6;
inline constexpr std::int32_t kRotPwr = 7;
inline constexpr std::int32_t kWind = 8;         // 8-10: hub wind, rotor-frame order
inline constexpr std::int32_t kLoads = 11;       // 11-16: rotor force and moment, rotor frame
inline constexpr std::int32_t kDeflection = 17;  // 17-19: always 0
inline constexpr std::int32_t kColumns = 19;
}  // namespace senkil_column

// Columns of "VAWTResults.txt": 1-16 as above (the pitch column stays 0), then these.
namespace vturb_column {
inline constexpr std::int32_t kPsi = 17;       // rotor azimuth
inline constexpr std::int32_t kWindFilt = 18;  // the regulator's filtered wind
inline constexpr std::int32_t kColumns = 18;
}  // namespace vturb_column

// The unit of each file is entry 74 of the unit table, where the set-up opens it.
struct SenkilResults {
  std::array<double, senkil_column::kColumns> values{};
  std::int32_t unit = ISETMC(74);
};
struct VturbResults {
  std::array<double, vturb_column::kColumns> values{};
  std::int32_t unit = ISETMC(74);
};

SenkilResults& ORVA_SENKIL_RESULTS();
VturbResults& ORVA_VTURB_RESULTS();

// The two header lines of "WindTurbineResults.txt": the column labels and their units.
std::array<std::string, 2> wind_turbine_header_lines();
// The two header lines of "VAWTResults.txt".
std::array<std::string, 2> vawt_results_header_lines();

// ORVA_FOIL_PROFILE: airfoil outline points per blade element, and their outline after
// expansion. Point starts are counts of points stored before the element's first one.
struct FoilProfile {
  std::int32_t nelements = 0;
  std::int32_t capacity = 0;       // points the point table holds
  std::int32_t stored = 0;         // points stored so far
  std::vector<std::int32_t> index;   // (2, element): start, count
  std::vector<double> points;        // (2, point): x, y
  std::int32_t outline_capacity = 0;
  std::vector<std::int32_t> outline_index;  // (3, element): start, end, count
  std::vector<double> outline;              // (2, point)
};
FoilProfile& ORVA_FOIL_PROFILE();

// Sets the capacity and creates the zeroed index and point tables.
void INIT_ORVA_FOIL_PROFILE(std::int32_t NELEMENTS, std::int32_t NPOINTS, std::int32_t LPU,
                            std::int32_t& ierr);
// Creates the outline (twice the point capacity) and writes the listed elements' points into
// it, mirrored and twice in a row (reversed when the first two points turn the wrong way).
void EXPAND_ORVA_FOIL_PROFILE(std::int32_t NELEMENTS, std::int32_t NEXPAND,
                              std::span<const std::int32_t> LIST, std::int32_t UNUSED,
                              std::int32_t LPU, std::int32_t& ierr);
// Multiplies the points of element i by FACTORS(i).
void SCALE_ORVA_FOIL_PROFILE(std::int32_t NELEMENTS, std::span<const double> FACTORS);

}  // namespace orva
