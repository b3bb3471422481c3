// The two-peak wave spectrum of a sea given by its significant wave height Hs and peak period Tp
// alone: a swell peak and a wind-sea peak, each a generalised JONSWAP shape with exponents N
// and M, whose parameters follow from Hs and Tp. Single precision throughout, g = 9.81.
//
// Grids: S(i) belongs to the frequency f_i, reached by adding DF to FSTART - DF i times. The
// frequency unit switch 1 takes circular frequencies (rad/s, density per rad/s), any other
// value hertz (density per Hz).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The two-peak spectrum of Hs and Tp on the grid of NFREQ frequencies (NFREQ = 1 with DF = 0
// evaluates one frequency). Hs or Tp not above 0 give a zero spectrum.
void SPTH1(std::int32_t IOPT, std::int32_t NFREQ, float FSTART, float DF, std::span<float> S,
           float HS, float TP);

// Adds one peak (HS, TP, GAMMA, N, M) to S(1..NFREQ); with IADD other than 1, S is cleared
// first. Frequencies at or below 0 get 0. A peak with TP or GAMMA not above 0 adds nothing; a
// GAMMA below 1 lowers the peak (the enhancement's normalising power is taken of |ln GAMMA|
// with the sign of ln GAMMA).
void SPTH2(std::int32_t IOPT, std::int32_t IADD, float HS, float TP, float GAMMA, float N,
           float M, float FSTART, float DF, std::int32_t NFREQ, std::span<float> S);

// The two peaks of the sea (HS, TP): peak 1 the dominant one, peak 2 the other; ISEA 0 for a
// swell-dominated sea, 1 for a wind-dominated one. IDISP above 0 shows both peaks on the
// terminal.
void DPSPAR(std::int32_t IDISP, float HS, float TP, float& HS1, float& TP1, float& GAM1,
            float& N1, float& M1, float& HS2, float& TP2, float& GAM2, float& N2, float& M2,
            std::int32_t& ISEA);

// The gamma function in single precision: the power series of its reciprocal below 2.5,
// Stirling's series above. The spectrum itself takes the standard library's gamma function.
float GAMMA(float X);

}  // namespace orva
