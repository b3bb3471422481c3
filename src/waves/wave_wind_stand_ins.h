// Wave and wind generation of the dynamic program. Not built yet: each call reports "*** ERROR
// ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets ierr -1; the
// dynamic program calls each only for the wave or wind method that needs it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// Pre-generation of the wave excitation (wave methods 1 to 3) and of the wind series (wind
// method 1) of the whole simulation; the wave components of wave method 4.
void PREWAV(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
void PREWIN(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
void INIWAV(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
// A measured wind series of body BODY read from a file: the longitudinal series into LONG, the
// transverse into TRANS (NT reals each), NCOVER the steps the file covers. IDIM 1: one column
// of speeds, else speed and direction pairs.
void IMPWIN(std::string_view BODY, std::int32_t IDIM, std::span<const float> RWIN,
            std::span<float> LONG, std::span<float> TRANS, std::int32_t NT, float DT,
            std::int32_t& NCOVER, std::int32_t LPU, std::int32_t& ierr);
// The discrete gust model of body IBODY (wind method 2) and its step.
void INITIALIZE_WIND(std::int32_t IBODY, std::int32_t KIND, float MEAN, float DT,
                     std::int32_t LPU, std::int32_t& ierr);
void WINTD(std::span<std::int32_t> IWA, double TIME, std::int32_t& ISEED, std::int32_t LPU,
           std::int32_t& ierr);
// Per-step wave evaluation into slot KSLOT at TIME: responses (wave methods 2, 3) and the
// visualisation waves (wave method 4).
void WTDRES(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);
void WTDVIS(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
