// The static positioning demand is not built yet. The stand-ins are reached only for a body
// whose positioning is active in the static analysis: they report
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with their name and set ierr -1.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The static positioning demand of a body with positioning data of the first (STADP) or second
// kind (STADP2): called by the static force sum for a body whose positioning is active and whose
// RBDY word 37 is 1. WIND .. CPL are six-component force vectors in body axes.
void STADP(std::span<std::int32_t> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
           std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
           std::span<const double> DRIFT, std::span<const double> CURR,
           std::span<const double> ELEM, std::span<const double> CPL, std::span<std::int32_t> KTHR,
           std::span<float> RTHR, std::span<const std::int32_t> IKTHR,
           std::span<const std::int32_t> IRTHR, std::int32_t NTHR, std::int32_t MAXTH2,
           std::span<float> SCRATCH, std::int32_t LPU, std::int32_t& ierr);
void STADP2(std::span<std::int32_t> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
            std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
            std::span<const double> DRIFT, std::span<const double> CURR,
            std::span<const double> ELEM, std::span<const double> CPL, std::span<std::int32_t> KTHR,
            std::span<float> RTHR, std::span<const std::int32_t> IKTHR,
            std::span<const std::int32_t> IRTHR, std::int32_t NTHR, std::int32_t MAXTH2,
            std::span<float> SCRATCH, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
