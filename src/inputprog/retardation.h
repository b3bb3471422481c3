// Retardation functions of the input program's body: from the frequency-dependent damping to
// memory kernels and the added mass at infinite frequency (RETARD), and from stored kernels back
// to a table of added mass and damping (CMADAM), with the transforms of one element.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// FFT length of the forward and back transforms.
inline constexpr std::int32_t kRetardationFftLength = 8192;
// Words of BACK's transform buffer.
inline constexpr std::int32_t kBackBufferWords = 8200;

// Damping curve B(NFREQ) at OMEGA (rad/s) of element (I, J) to its retardation function R
// (NT + 2 words) at 0, DT, 2 DT, ... (R(1) = K(0)/2). Beyond four times the last table frequency
// the damping is zero; a Nyquist frequency 1/(2 DT) below the last table frequency is warned
// about on IUNIT. The damping table takes any number of frequencies. ierr -1 (FORW, label 100)
// for no frequency, a time step that is not positive or R too short.
void FORW(std::int32_t NFREQ, std::span<const float> OMEGA, std::span<const float> B,
          std::int32_t I, std::int32_t J, float DT, std::int32_t NT, std::span<float> R,
          std::int32_t IUNIT, std::int32_t& ierr);

// Cuts R (NT values) where it has died out so that the kept NCUT values sum to zero; an
// unsettled function keeps NCUT = NT uncorrected, a function zero everywhere one value 0.
void CUTRET(std::span<float> R, std::int32_t NT, std::int32_t& NCUT, std::int32_t IUNIT,
            std::int32_t& ierr);

// The retardation function R(NCUT) with time step DT back to the added mass minus its value at
// infinite frequency, DA(NW), and the damping B(NW) at the NW frequencies OMEGA (rad/s).
void BACK(float DT, std::span<const float> R, std::int32_t NCUT, std::int32_t NW,
          std::span<const float> OMEGA, std::span<float> DA, std::span<float> B,
          std::int32_t IUNIT, std::int32_t& ierr);

// A-infinity(I, J) into AINF (6 x 6 by columns) from the added mass A(NFREQ) at W and the
// back-transformed DA(NW), B(NW) at OMEGA; the diagonal damping D(I, I) (6 x 6 by columns) that
// prevents negative damping.
void INFMAS(std::span<const float> A, std::span<const float> W, std::int32_t NFREQ,
            std::span<const float> DA, std::span<const float> OMEGA, std::int32_t NW,
            std::int32_t I, std::int32_t J, std::span<float> AINF, std::span<const float> B,
            std::span<float> D, std::int32_t IUNIT, std::int32_t& ierr);

// Retardation functions of every element of the current body's arrays 73 and 74 into arrays
// 26-28 of the store IWA. NFREQ, NTERM: body index words 87 and 88; ISTAT: the body status
// table; NRET: body index word 78 (out). ierr -1 on failure (reported under RETARD).
void RETARD(std::span<std::int32_t> iwa, std::int32_t NFREQ, std::int32_t NTERM,
            std::span<std::int32_t> ISTAT, std::int32_t& NRET, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// Added mass and damping on 40 frequencies 0.03..2.50 rad/s from the NRET stored retardation
// functions into arrays 73 and 74; NFREQ, NTERM out. ierr -1 on failure (under CMADAM).
void CMADAM(std::span<std::int32_t> iwa, std::int32_t& NFREQ, std::int32_t& NTERM,
            std::span<std::int32_t> ISTAT, std::int32_t NRET, std::int32_t IUNIT,
            std::int32_t& ierr);

}  // namespace orva
