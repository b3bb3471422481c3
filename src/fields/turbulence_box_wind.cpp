// The turbulence-box wind field: three files of single-precision fluctuations on a grid of
// planes that travel with the mean wind, turned into velocities by a vertical profile.
#include <array>
#include <string_view>

#include "base/format.h"
#include "fields/lutrava.h"
#include "fields/lutrava_support.h"

namespace orva {

using namespace lutrava_support;

namespace lutrava_support {

// STATUS is written only on refusal, so a grid that passes leaves the caller's value as it was.
bool box_grid_usable(std::span<const std::int32_t, 3> counts, float umean, std::int32_t& STATUS) {
  if (counts[0] < 1 || counts[1] < 1 || counts[2] < 1) {
    say("ERROR in INIT_WIND: numbers of grid points and planes must be at least 1!");
    STATUS = -1;
    return false;
  }
  // The planes' times are positions over the mean speed.
  if (!(umean > 0.0f)) {
    // The negated comparison above also catches a NaN speed, which a plain test for "zero or less"
    // would let through.
    say("ERROR in INIT_WIND: mean wind speed must be positive!");
    STATUS = -1;
    return false;
  }
  return true;
}

bool box_files_long_enough(std::span<const std::string_view, 3> files, std::int32_t& STATUS) {
  const LUTRAVA& s = lutrava_state();
  // Reads DOMAIN as y points, z points and planes, so it must be filled in before this call.
  // Widening the first factor keeps the whole product in 64 bits. A grid of 2 by 2 points with 4
  // planes needs 4 * 4 * 2 * 2 = 64 bytes; a longer file passes.
  const std::int64_t needed = std::int64_t{4} * s.DOMAIN[2] * s.DOMAIN[0] * s.DOMAIN[1];
  for (const std::string_view name : files) {
    const std::int64_t bytes = file_bytes(name);
    // A file that is not there is reported when it is opened.
    if (bytes >= 0 && bytes < needed) {
      say("ERROR in INIT_WIND: OC3 input file " + name256(name) + " is shorter than its planes!");
      STATUS = -1;
      return false;
    }
  }
  return true;
}

// Works out the profile factors once for each grid level, so DOMAIN, DL and L0 must already hold
// the final grid. With five columns per profile row, the height comes first and the other four
// become the rows of SHEAR.
bool box_window_allocated(std::span<const float> profile, std::int32_t ncol, std::int32_t nlev,
                          std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  const std::int32_t ny = s.DOMAIN[0];
  const std::int32_t nz = s.DOMAIN[1];
  if (!s.SHEAR.allocate(4, nz) || !allocate_window(std::int64_t{4} * ny * nz)) {
    say("ERROR in INIT_WIND: Wind shear vector or array(s) for YZplane may not be allocated!");
    STATUS = -1;
    return false;
  }
  say("Wind shear vector and array(s) for YZplane allocated successfully.");
  std::array<float, 4> f{};
  for (std::int32_t k = 1; k <= nz; ++k) {
    // Levels count from 1, so level 1 lies at L0[1] itself and level nz at (nz - 1) spacings above
    // it.
    const float z = static_cast<float>(k - 1) * s.DL[1] + s.L0[1];
    profile_factors(z, profile, ncol, nlev, f);
    for (std::int32_t i = 1; i <= 4; ++i) s.SHEAR(i, k) = View1<float>(f)(i);
  }
  return true;
}

// Pairs files with units by position. The first component goes to LFU1, which is also the unit of
// the wind input file, so the card route has to close that file before it calls this.
bool box_files_read(std::span<const std::string_view, 3> files, std::int32_t& STATUS) {
  const LUTRAVA& s = lutrava_state();
  const std::array<std::int32_t, 3> unit = {s.LFU1, s.LFU2, s.LFU3};
  for (std::size_t i = 0; i < 3; ++i) {
    if (open_stream(unit[i], files[i]) != 0) {
      say("ERROR in INIT_WIND: OC3 input file " + name256(files[i]) + " may not be opened!");
      STATUS = -1;
      return false;
    }
    say("Input file " + name256(files[i]) + " opened successfully.");
  }
  // A separate status leaves STATUS alone unless READIEC reports a code, which is then handed on
  // unchanged.
  std::int32_t status = 0;
  READIEC(status);
  if (status != 0) {
    STATUS = status;
    return false;
  }
  return true;
}

}  // namespace lutrava_support

void LUTRAVA_INIT_WIND_M10(float DIRECTION, std::span<const float, 3> SPEEDS,
                           std::span<const float, 3> BORDER, std::span<const float, 3> SPACINGS,
                           std::span<const std::int32_t, 3> COUNTS, std::string_view FILE_U,
                           std::string_view FILE_V, std::string_view FILE_W,
                           std::span<const float> PROFILE, std::int32_t NLEV, std::int32_t NWIN,
                           std::int32_t& STATUS) {
  if (!lpu_set(STATUS) || !lfu1_usable(STATUS) || !no_field_held() ||
      !window_usable(NWIN, STATUS)) {
    return;
  }
  const float umean = SPEEDS[0];
  if (!box_grid_usable(COUNTS, umean, STATUS) || !profile_usable(NLEV, PROFILE.size(), 5, STATUS)) {
    return;
  }
  LUTRAVA& s = lutrava_state();
  // Stored as given, in radians; the card route converts from degrees before it stores WDIR.
  s.WDIR = DIRECTION;
  s.UMEAN = umean;
  // Index 0 of BORDER, SPACINGS and COUNTS runs along the wind and moves to the last place here.
  // Dividing by umean turns it into time: a border of -20 m at 10 m/s becomes -2 s. The speed has
  // been checked above, and the file and window checks below rely on these values.
  s.L0 = {BORDER[1], BORDER[2], BORDER[0] / umean};
  s.DL = {SPACINGS[1], SPACINGS[2], SPACINGS[0] / umean};
  s.DOMAIN = {COUNTS[1], COUNTS[2], COUNTS[0]};
  s.NWIN = NWIN;
  if (!further_units_usable(true, STATUS)) return;
  const std::array<std::string_view, 3> files = {FILE_U, FILE_V, FILE_W};
  if (!box_files_long_enough(files, STATUS)) return;
  if (!window_within_field(NWIN, STATUS)) return;
  if (!box_window_allocated(PROFILE, 5, NLEV, STATUS)) return;
  if (!allocate_planes(s.DOMAIN[0], s.DOMAIN[1], NWIN, STATUS)) return;
  if (!box_files_read(files, STATUS) || !allocate_averages(STATUS)) return;
  // Set last, so this routine records the model only after each step has succeeded.
  s.MODEL = 10;
}

}  // namespace orva
