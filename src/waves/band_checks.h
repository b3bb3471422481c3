// Small services of the wave generation: the frequency band of a sea from its input spectrum
// code, the check of that band against a body's transfer-function range, and the peak period of
// a drawn sea. Angular frequencies in rad per time unit; printed frequencies in hertz.
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// WMIN and WMAX: the band in which the input spectrum IWASP with parameters WAPAR carries its
// energy (0.4 to 4 times the centre frequency for the Pierson-Moskowitz codes 11 to 13, 0.5 to
// 4.5 times the peak for the others, the peak being WAPAR(1) for code 21 and 2 pi / WAPAR(2)
// otherwise). Never fails; ierr and LUNIT are not used.
void CWMIMA(std::int32_t IWASP, std::span<const float> WAPAR, float& WMIN, float& WMAX,
            std::int32_t LUNIT, std::int32_t& ierr);

// Tells the user how responses are computed where the sea's band reaches outside the NTF
// ascending transfer-function frequencies WTF: the band from CWMIMA for a parametric spectrum
// (SEA(1) below 100), else (W1, W2). Nothing is printed when the band lies inside the range, or
// when there are no transfer functions; otherwise the message goes to UNIT1 when AMT1 >= 2 and
// to LUNIT when AMT2 >= 2. NAME is the body's identifier, TEXT the title of the functions.
// Never fails; ierr is left as it was.
void TRFINF(std::string_view NAME, std::string_view TEXT, float W1, float W2,
            std::span<const std::int32_t> SEA, std::span<const float> WAPAR,
            std::span<const float> WTF, std::int32_t NTF, std::int32_t AMT2, std::int32_t AMT1,
            std::int32_t UNIT1, std::int32_t LUNIT, std::int32_t& ierr);

// TP = 2 pi over the centre of the band where the summed amplitude moduli of the NFREQ x NDIR
// Fourier components C (direction fastest) reach 95 % of their largest value. FREC holds the
// step, the wind sea's first and last frequency and the swell's (ISEA = 1 selects the wind
// sea); WORK (NFREQ reals, zeroed by the caller) receives the sums. NFREQ <= 0: TP unchanged,
// ierr = 0. NDIR <= 0: ierr = -1 with a report and ERRMES "SPEAK" at label 100.
void SPEAK(std::int32_t ISEA, std::int32_t NFREQ, std::int32_t NDIR,
           std::span<const std::complex<float>> C, std::span<const float> FREC, float& TP,
           std::span<float> WORK, std::int32_t LUNIT, std::int32_t& ierr);

}  // namespace orva
