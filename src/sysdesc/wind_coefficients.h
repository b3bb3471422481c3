// A body's WIND FORC COEF group: six wind force coefficients over the wind directions in the
// body's WICO record, or a table over direction, height, roll and pitch for the body's wind
// drag-force model in the body system.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads the group after its keyword card. WICO: the body's record (empty in the sizing pass);
// ITEXT: the 30 description words. Out: M directions stored and NWORDS = 2 + 7M words (the
// body-system form: 0 and 2), IWISYM, IFORM (0 the tabulated form, 1 the body-system form).
// IFLAG: 0 not read (a second group is refused with label 8200), -1 begun, 1 read. IPROG 1
// keeps a symmetric table as given; the static program completes it to the full circle. MODE 1
// is the sizing pass. The status is the shared error count.
void REWICO(std::span<float> WICO, std::span<std::int32_t> ITEXT, std::int32_t& M,
            std::int32_t& NWORDS, std::int32_t& IFLAG, std::int32_t IPROG, std::int32_t& IWISYM,
            std::int32_t MODE, std::int32_t IFILE, std::int32_t IBDY, std::int32_t& IFORM,
            std::int32_t IUNIT, std::int32_t& ierr);

// Whether two neighbouring directions of the M-direction tabulated WICO record lie more than
// 45 degrees apart, the widest step the wind force interpolates over (a heading inside a wider
// step stops a run, an eigenvalue analysis first); such a step is warned about on IUNIT.
bool warn_wide_wind_directions(std::span<const float> WICO, std::int32_t M, std::int32_t IUNIT);

}  // namespace orva
