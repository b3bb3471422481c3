// Spectral kernels of the time-series analysis: the smoothed one-sided spectral density of a
// series (SPECTX), its accumulation over series (ACSPEC), the response parameters and expected
// extremes from a spectrum (MAXRSP), and the report of the smoothing parameter (TXTS40,
// IGDAGR). Single precision; spectra are densities over angular frequency (rad/s).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Replaces X by the spectral density of its first P values, P the largest power of two <= N
// (a warning is printed when P < N); X needs room for P + 2 values. d omega = 2 pi / (P DT);
// MSM 0 keeps the raw values (NS = P/2, from frequency 0), MSM >= 1 gives NS = (P/2 - 1)/MSM - 1
// overlapping means of 2 MSM + 1 raw values, the first at FRQ1 = MSM d omega and DF = MSM
// d omega apart. N <= 4 MSM + 4 is refused with its report and ierr 2, leaving X, NS, FRQ1 and
// DF alone; a failing transform gives its status (negative). ITP >= 1 prints the output
// spectrum, ITP > 1 also the intermediate arrays.
void SPECTX(std::int32_t N, float DT, float& FRQ1, float& DF, std::span<float> X,
            std::int32_t MSM, std::int32_t& NS, std::int32_t ITP, std::int32_t LUNPRI,
            std::int32_t& ierr);

// Accumulates spectra over series with the call counter IOP (see PPROTS): counter 0 sets
// NS = N/2 + 1 and zeroes SPEC; a series adds SPECTX's NS values to SPEC (nothing when SPECTX
// refused or failed, the counter still advancing); counter -k divides the NS values by k.
// X(N + 1) and X(N + 2) are kept as they were. ITPSPX is SPECTX's test-print level, ITP >= 1
// frames the call with trace lines. ierr: SPECTX's status; -1 when X has no room for N + 2.
void ACSPEC(std::int32_t& IOP, std::int32_t LUNPRI, std::int32_t ITPSPX, std::int32_t MSM,
            std::int32_t ITP, std::int32_t N, float DT, std::span<float> X, std::int32_t& NS,
            float& FRQ1, float& DF, std::span<float> SPEC, std::int32_t& ierr);

// Spectral moments m0..m4 of SPEC over the NS frequencies FRQ into SMOM(1..5), and the response
// parameters RESP: 1 standard deviation, 2 bandwidth 1 - m2^2/(m0 m4), 3 average period,
// 4 zero up-crossing period, 5 estimated average of maxima, 5 + k the expected largest maximum
// in the duration DUR(k), k = 1..NDUR. Periods without energy or frequency are 0.
void MAXRSP(std::int32_t NS, std::span<const float> FRQ, std::span<const float> SPEC,
            std::int32_t NDUR, std::span<const float> DUR, std::span<float> RESP,
            std::span<float> SMOM, std::int32_t LUNPRI);

// Reports the smoothing parameter MSM: with bit 0 of ISWTXT set also as "Smoothing par :" in
// line LINE of the current plot's text block. ierr 0; -1 for a negative MSM (reported, the data
// group ignored); -1000 when the plot text fails (reported, no print line).
void TXTS40(std::int32_t MSM, std::int32_t ISWTXT, std::int32_t LINE, std::int32_t LUNPRI,
            std::int32_t& ierr);

// The line "*** DATA GROUP IGNORED!".
void IGDAGR(std::int32_t LUNPRI);

}  // namespace orva
