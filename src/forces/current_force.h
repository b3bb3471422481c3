// Current force of a body from direction-dependent coefficient tables: a linear part
// (coefficients times speed) and a quadratic part (times speed squared), optionally with the
// cross-flow drag of a strip model along the hull for sway and yaw. Single precision
// throughout; only the two result vectors are double.
//
// A coefficient table is NDIR directions in radians (increasing, towards which the flow goes,
// from the body x axis) and six columns of NDIR values; the quadratic table has three header
// values in front: the strip model code (0, 1, 2), the length L and the length L0 to the motion
// origin.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Linear (TYPE 1) or quadratic (TYPE 2) force F(1..6) of the table at direction BETA (brought
// into the table's range in place) and speed U. IMETH 1 linear, 2 spline interpolation (WORK
// of at least 2 NDIR values). Failures: ierr -1, ERRMES "DRAGFO" with label 500 (direction,
// work area, method), 1100 (LININT) or 2100 (SPLIN3).
void DRAGFO(float& BETA, float U, std::int32_t NDIR, std::span<const float> TABLE,
            std::int32_t IMETH, std::int32_t TYPE, std::span<float> F, std::span<float> WORK,
            std::int32_t NWORK, std::int32_t LPU, std::int32_t& ierr);

// The quadratic strip model: COF the quadratic table with its header, R the yaw rate. IYAW 1
// adds the table's yaw moment to the strip integral (the static program), 0 takes the strip
// integral alone. Labels as DRAGFO's, under "DRAGF2".
void DRAGF2(float& RELDIR, float RELVEL, float ROTVEL, std::int32_t NDIR,
            std::span<const float> COF, std::int32_t IMETH, std::int32_t IMODEL, std::span<float> F,
            std::span<float> WORK, std::int32_t NWORK, std::int32_t IYAW, std::int32_t LPU,
            std::int32_t& ierr);

// Cross-flow drag of a hull from x = -(L - L0) to x = L0 with local transverse velocity
// v(x) = U sin BETA - R x: FY = C int v|v| dx, MZ = C int x v|v| dx.
void STRDAM(float L0, float L, float U, float BETA, float R, float C, float& FY, float& MZ);
// The two integrals of v^2 and x v^2 over (-B, A): DRAGEQ when v keeps its sign, DRAGDI when it
// changes sign inside (R != 0).
void DRAGEQ(float A, float B, float VY, float R, float& I1, float& I2);
void DRAGDI(float A, float B, float VY, float R, float& I1, float& I2);

// Options of one part of the current force.
struct CurrentPart {
  std::int32_t chosen = 0;       // > 0 computes the part
  std::int32_t velocity = 1;     // 2: relative to the body's velocity
  std::int32_t interpolation = 1;
  std::int32_t ndir = 0;
  std::span<const float> table;  // the quadratic one with its three header values
};

// The current force of a body at TIME: FLIN and FQUA (6 doubles each, body axes) from the
// current at the body's horizontal position at the surface (ICUR > 0) and its STATE (12
// values). IYAW as DRAGF2's. Failures: ierr -1 and ERRMES "FOCURR" at 100 (the current field,
// with its texts), 400 (linear part) or 500 (quadratic part).
void FOCURR(std::int32_t ICUR, double TIME, const CurrentPart& LIN, const CurrentPart& QUA,
            std::span<const double> STATE, std::span<float> WORK, std::int32_t NWORK,
            std::span<double> FLIN, std::span<double> FQUA, std::int32_t IYAW, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
