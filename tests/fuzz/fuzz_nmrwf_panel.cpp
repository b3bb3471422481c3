// The panel file of the nonlinear restoring correction: read by the adapter that sets a body up
// (both passes, the band and the symmetry images), then asked for its panel and water-line
// counts, their positions at a pose and the correction for still water there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forces/nmrwf_adapters.h"
#include "fuzz_support.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("hull.pnl", fuzz::chars(data, size));
  constexpr std::array<float, 6> kAtRest{};
  constexpr std::array<float, 6> kPose{0.5f, -0.25f, 0.1f, 0.05f, -0.02f, 0.3f};
  constexpr std::array<float, 2> kBand{-100.0f, 100.0f};
  std::string msg;
  std::int32_t ierr = 0;
  INITIATE_NMRWF_ORVA(1, 1.025f, 9.81f, kAtRest, 44, "hull.pnl", kAtRest, kBand, 1, ierr, msg);
  if (ierr == 0) {
    std::int32_t npanel = -1, nwle = -1;
    GET_NOPANEL_NMRWF_ORVA(1, npanel, ierr, msg);
    fuzz::require(ierr == 0 && npanel >= 0, "a body set up counts its panels");
    GET_NOWLE_NMRWF_ORVA(1, nwle, ierr, msg);
    fuzz::require(ierr == 0 && nwle >= 0, "a body set up counts its water-line elements");
    // Positions for a bounded number of points: a file's panels are all asked for when few.
    if (npanel <= 100000 && nwle <= 100000) {
      std::vector<float> gpp(3 * static_cast<std::size_t>(npanel) + 3, 0.0f);
      std::vector<float> gwp(3 * static_cast<std::size_t>(nwle) + 3, 0.0f);
      PANEL_POSITION_NMRWF_ORVA(1, npanel, kPose, gpp, ierr, msg);
      if (ierr == 0) WLE_POSITION_NMRWF_ORVA(1, nwle, kPose, gwp, ierr, msg);
      if (ierr == 0) {
        const std::vector<float> zp(static_cast<std::size_t>(npanel) + 1, 0.0f);
        const std::vector<float> zw(static_cast<std::size_t>(nwle) + 1, 0.0f);
        std::array<float, 6> f{};
        NMFORCE_NMRWF_ORVA(1, npanel, nwle, gpp, zp, gwp, zw, f, ierr, msg);
      }
    }
  }
  FREE_NMRWF_MEM_ORVA(ierr, msg);
  return 0;
}
