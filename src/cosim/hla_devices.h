// Devices that other federates command in a co-simulation: the DP reference points of the
// bodies whose reference is "HLAREF" (QAV.ReferencePoint) and the one-axis controllable devices
// (QAV.OneAxisControllable): co-simulation winches and pipe tensioners of the coupling points
// and the co-simulated time-dependent masses (ballast) of the bodies.
#pragma once

#include <cstdint>
#include <span>

#include "cosim/hla_records.h"

namespace orva {

// The set-up blocks. Each takes the set-up's failure exit on a refused call (ierr -1, the two
// bridge texts printed on LPU) or on an HLA name missing from the identifier map.
// Registers one reference point per body with DP data and the reference "HLAREF".
void hla_register_reference_points(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);
// Its first values (the initial reference, no motion, the body's export name), then gives
// `position` and `velocity` to the federation.
void hla_first_values_reference_points(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);
// Registers the winches (winch control 2) and tensioners (import flag 1) of each coupling point,
// winch first, then the co-simulated time-dependent masses by their running number over the
// bodies; fills the winch's `value` and `feedback` handles.
void hla_register_one_axis_devices(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);
// Their first values (description, ranges, kind), then gives `value` to the federation.
void hla_first_values_one_axis_devices(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);

// Before a step: each co-simulated time-dependent mass takes the commanded filling rate from
// `value` (a mass rate divided by the HLA mass factor) and sends its state before the command
// as `feedback` (rate as force and content, both times the factor for a mass point). NBDY
// bodies of NIKBDY words in KBDY; KTDM and RTDM the time-dependent masses. ierr: 0, or -1 after
// the bridge's two texts (100 and 1000 characters) on LPU; later devices are left.
void UPD_HLA_BALLAST_CON(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
                         std::span<const std::int32_t> KTDM, std::span<double> RTDM,
                         std::int32_t LPU, std::int32_t& ierr);
// Before a step: each present, co-simulated pipe tensioner of the NCPT coupling points takes the
// commanded pretension over the factor as its target and sends (effective pretension x factor,
// word 8 of its block) as `feedback`. ierr as UPD_HLA_BALLAST_CON.
void UPD_HLA_PTENS_CON(std::int32_t NCPT, std::int32_t NIKCPT, std::span<const std::int32_t> KCPT,
                       std::span<float> RCPT, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
