// The set-up of the vertical-axis turbine: its torque regulator from the configuration file, the
// description, model state and airfoil tables, the coupling check and the result file
// "VAWTResults.txt".
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// The turbine records of body IBODY in the store: its integer record (NE + 10 words) and real
// record (5 NE + 4 words), NE its elements per blade. IERR -1 (records empty) when the body has
// none or they do not lie inside their arrays.
struct VawtRecords {
  std::span<const std::int32_t> irec;
  std::span<const float> rrec;
};
VawtRecords vawt_records(std::span<std::int32_t> IWA, std::int32_t IBODY, std::int32_t& IERR);

// The torque regulator from the configuration file FILE (its first 50 characters), opened
// read-only on a unit of its own and closed again; the reader's status comes back unchanged and
// the tables are taken over as far as read. A file that cannot be opened gives ierr -1.
void INIT_ORVA2_VTURBCNTRL(std::string_view FILE, std::int32_t LPU, std::int32_t& ierr);

// The rotor body IBODY must hang on exactly two docking cones to one body.
void CHECK_ORVA2_VAWTMODEL(std::int32_t IBODY, std::span<const std::int32_t> IWA,
                           std::int32_t LPU, std::int32_t& ierr);

// Sets the turbine of body IBODY up from its records (IREC, RREC) in the store IWA; whatever an
// earlier set-up left goes first. An odd or non-positive number of azimuth stations and a fixed
// tip-loss factor of 0 are refused. "VAWTResults.txt" opens on a unit of its own (recorded in
// ORVA_VTURB_RESULTS) and stays open. ierr 0, -1 for a failure of the set-up, -2 when the
// result file cannot be opened. IUNIT is the turbine unit (entry 74 of the unit table).
void INIT_ORVA2_VTURB(std::span<std::int32_t> IWA, std::int32_t IUNIT,
                      std::span<const std::int32_t> IREC, std::span<const float> RREC,
                      std::string_view CONTROLFILE, std::string_view AEROFILE,
                      std::int32_t IBODY, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
