// The sectional-area curve of a portion integrated along x: volume and centroid from the
// section areas and section centroids of the stations, by parabolas averaged from both sides,
// trapezoids where the curve kinks or the stations lie close.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// c gives y = c(1) + c(2) x + c(3) x^2 through the three points (x(i), y(i)).
void PARACOEF(std::span<const double> x, std::span<const double> y, std::span<double> c);

// Integrates SECARE, SECCY, SECCZ over stations 1..NSTAT between the limits X1 < X2, where the
// area is 0 and the section centroid is (Y1, Z1) and (Y2, Z2). MIDST becomes NSTAT / 2 (at
// least 1) when it is 0 on return. ITRAP 1 asks for trapezoids only; IOPT1, IOPT2 unused.
void SACINT(float X1, float X2, float Y1, float Y2, float Z1, float Z2, float& VOL, float& XG,
            float& YG, float& ZG, std::int32_t& MIDST, std::int32_t ITRAP, std::int32_t IOPT1,
            std::int32_t IOPT2);

}  // namespace orva
