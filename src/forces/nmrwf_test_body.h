// Test helper (header only; not part of any program): one body of a force-sum test data base
// under the panel correction, set up as the start of the correction leaves it, with a hull
// whose buoyancy is known by hand.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "forces/nmrwf_adapters.h"
#include "forces/nmrwf_test_panels.h"
#include "records/store_shorthands.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"

namespace orva::nmrwf_test {

inline constexpr float kRho = 1.025f, kGravity = 9.81f;
// The hull: a 2 x 2 x 2 box on the keel plane z = 0 of the body axes, 2 x 2 x 2 outward
// panels, started at the position where its keel rests on the water (nothing wet). At a heave
// of -d (0 <= d < 1) only the four keel panels are wet, so the correction is the buoyancy of
// the 2 x 2 x d box alone: rho g 4 d upward, no moment.
inline double box_buoyancy(double d) { return double{kRho} * kGravity * 4.0 * d; }

// Writes the hull as "keel.pnl" in the current folder, starts body IBODY's object on it in
// still water, flags the body in array 169, records its counts in KBDY words 160 and 161 and
// defines the point and elevation arrays 170 and 171 for them. ierr -1 when any step fails.
inline void correct_box_body(std::span<std::int32_t> iwa, std::int32_t ibody, std::int32_t& ierr) {
  write_panel_file("keel.pnl", 0, 0, box_panels({-1, -1, 0}, {1, 1, 2}, 2, 2, 2, true));
  std::string msg;
  std::int32_t status = 0;
  const std::array<float, 6> at_rest{};
  const std::array<float, 2> band{-10.0f, 10.0f};
  INITIATE_NMRWF_ORVA(ibody, kRho, kGravity, at_rest, 44, "keel.pnl", at_rest, band, 0, status,
                      msg);
  std::int32_t npanel = 0, nwle = 0;
  if (status == 0) GET_NOPANEL_NMRWF_ORVA(ibody, npanel, status, msg);
  if (status == 0) GET_NOWLE_NMRWF_ORVA(ibody, nwle, status, msg);
  if (status != 0) {
    ierr = -1;
    return;
  }
  namespace ip = sysdb::ipdms;
  dms::array_view<std::int32_t>(iwa, ip::kNonlinearBuoyancy)(ibody) = 1;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<std::int32_t>(iwa, ip::ISYS));
  const auto body =
      sysdb::record(sysdb::kbdy::kLayout, dms::array_view<std::int32_t>(iwa, ip::KBDY), ibody,
                    isys(sysdb::isys::NIKBDY));
  body(sysdb::kbdy_nbc::kNbcPanels) = npanel;
  body(sysdb::kbdy_nbc::kNbcWaterlineElements) = nwle;
  std::int32_t iptr = 0;
  DEFAL1(iwa, 170, 3 * (npanel + nwle), 1, iptr, 170, ierr);
  DEFAL1(iwa, 171, npanel + nwle, 1, iptr, 171, ierr);
}

}  // namespace orva::nmrwf_test
