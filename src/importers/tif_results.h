// The second reading stage of a TORKA interface file: the selected body's results into the body
// storage arrays that the driver has sized from the first stage.
#pragma once

#include <cstdint>
#include <span>

#include "importers/tif_contents.h"

namespace orva {

// Heading of wave direction BETA (rad) relative to a body of yaw YAW (rad), in 0..2 pi.
float tif_heading(float BETA, float YAW);

// TIF2. LUN: the open file; FAC the scale of forces; NFREQ, NDIR the counts; POS the initial
// position of TIF1 (X, Y, Z, PHI, THETA, PSI in degrees); DEPTH the water depth and LFINITE
// whether the file gives it (without, deep-water wave numbers are used); KINDS the kinds to read;
// LASC frequencies rise with their index. The arrays (empty when their kind is not read): IELEM
// added-mass element list, AMDAMP added mass and damping, F1TR excitation, R1TR motion transfer
// functions, WADR drift forces, WDDM wave drift damping, QTF quadratic forces. ISTAT the body
// group status table; G the file's gravity; IBODY the body; IPOS the element positions of TIF1.
// ierr 0, or -1 after a report.
void TIF2(std::int32_t LUN, float FAC, std::int32_t NFREQ, std::int32_t NDIR,
          std::span<const float, 6> POS, float DEPTH, bool LFINITE, const TifKinds& KINDS,
          bool LASC, std::span<std::int32_t> IELEM, std::span<float> AMDAMP,
          std::span<float> F1TR, std::span<float> R1TR, std::span<float> WADR,
          std::span<float> WDDM, std::span<float> QTF, std::span<std::int32_t> ISTAT, float G,
          std::int32_t IBODY, std::span<const std::int32_t, 36> IPOS, std::int32_t IUNIT,
          std::int32_t& ierr);

}  // namespace orva
