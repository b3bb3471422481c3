// The positioning-system dialog of the static program: new pretension of a force-elongation
// element, new initial tension of a catenary line (its anchor moved along the line) and a winch
// run on a computed catenary line, written straight into the element records.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Force-elongation element IELM (integer record K, real record R) of a body at POS (x, y, z and
// the three Euler angles): a new pretension moves the end point along the line to the distance
// at which the characteristic gives it. The record changes only when every step succeeded.
void MODEL1(std::int32_t IELM, std::span<const std::int32_t> K, std::span<float> R,
            std::span<const float> POS, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t LPU, std::int32_t& ierr);

// Catenary line with a tabulated characteristic: a new initial tension moves the anchor
// horizontally along the line direction. The record changes only when every step succeeded.
void MODEL3(std::int32_t IELM, std::span<const std::int32_t> K, std::span<float> R,
            std::span<const float> POS, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// Computed catenary line (types 4 and 5): a new initial tension as MODEL3, or a winch run that
// changes the last segment's length and recomputes the characteristic in the work arrays 104
// and 105 of the store IWA (released on every path). IKEY and RKEY are the system's key and
// environment arrays. A failed recomputation leaves both records as they were.
void MODEL4(std::int32_t IELM, std::span<std::int32_t> K, std::span<float> R,
            std::span<const std::int32_t> IKEY, std::span<const float> RKEY,
            std::span<const float> POS, std::span<std::int32_t> IWA, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
