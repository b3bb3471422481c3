// Models of the positioning elements that are not built yet. Each is reached only
// when a system uses it: it reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its name
// on LPU, sets ierr -1 and leaves zero results.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Berthing fender (element type 2) and bumper (type 7) of a body: RESULT (9 doubles) the
// element's force magnitude, its six components in body axes and, for the fender, its normal
// and tangential forces. Arguments as FOELM1's.
void FOELM2(double TIME, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const double> STATE, std::span<const double> GAMMA,
            std::span<const double> VELLOC, std::span<double> RESULT, std::int32_t ITER,
            std::int32_t IHLA, std::int32_t IVIS, std::int32_t MODULE, std::int32_t IBODY,
            std::int32_t NOBJ, std::int32_t LPU, std::int32_t& ierr);
void FOELM3(double TIME, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const double> STATE, std::span<const double> GAMMA,
            std::span<const double> VELLOC, std::span<double> RESULT, std::int32_t ITER,
            std::int32_t IHLA, std::int32_t IVIS, std::int32_t MODULE, std::int32_t IBODY,
            std::int32_t NOBJ, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
