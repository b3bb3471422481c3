// Conditioning of a series before the analysis output: the derivation and filter dialogues
// (RDERIV, SPFILT), the low- or high-pass Fourier filter (HIGLOW) and the move of six rigid-body
// motion series to a point on the body (TRANSF).
//
// NRPRI, PRINAM and IPRAMT are the caller's test-print table; a routine whose name has a
// positive amount there frames its call with trace lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Asks for a derivation: IDERIV 0, 1 or 2, no more than 2 - NDER (NDER, the derivations the
// series already holds, grows by the answer; from 2 on nothing is asked and IDERIV is 0).
// IRESU > 2 explains the choices first. IFILE >= 1 prints the answer. ierr 0, or -1 (ERRMES
// "RDERIV" 1000) when the question fails.
void RDERIV(std::int32_t& IDERIV, std::int32_t& NDER, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t LUNPRI, std::int32_t& ierr);

// Asks for a filter: menu 1 "No filter", 2 "Low pass filter", 3 "High pass filter" (nothing
// else is offered). With a filter IFILT 1, CUTPER and CUTRAN asked (the current values as
// defaults) and IPASS 0 (low pass) or 1 (high pass); IFILT 0 otherwise. IFILE >= 1 prints the
// choice. ierr 0, or -1 (ERRMES "SPFILT" 1050) for a negative status on entry or from the menu.
void SPFILT(std::int32_t& IFILT, std::int32_t& IPASS, float& CUTPER, float& CUTRAN,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t LUNPRI, std::int32_t& ierr);

// Filters TSER(1..NTOT) in place by Fourier transform of length NN (a power of two >= NTOT; the
// gap is bridged linearly back to the first value). FC and FCR (Hz) give the low-pass weight:
// a linear taper of width FCR about FC when FCR/FC < 0.1 (a sharp cut for FCR 0), else a
// smooth step; IPASS 1 takes one minus it (high pass). ierr 0, or -1 (ERRMES "HIGLOW" 100 for
// the test-print lookup or no room for the scratch array, 200 for bad lengths or a failing
// transform), TSER then unchanged.
void HIGLOW(std::span<float> TSER, std::int32_t NTOT, float DT, std::int32_t NN, float FC,
            float FCR, std::int32_t IPASS, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t LUNPRI, std::int32_t& ierr);

// SERIES holds six series of NTS values (surge X, sway Y, heave Z, roll, pitch, yaw in
// radians); X, Y, Z become the motion of the point POINT (body axes). With IXY != 0 the first
// three become the horizontal distance from REF (XG, YG) and the X and Y offsets from it.
// ierr 0.
void TRANSF(std::span<float> SERIES, std::span<const float> POINT, std::span<const float> REF,
            std::int32_t NTS, std::int32_t IXY, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t LUNPRI, std::int32_t& ierr);

}  // namespace orva
