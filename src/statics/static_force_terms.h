// Three small terms of the static force sum: the static counterpart of a body's retardation
// (memory) force, the critical damping the equilibrium search may add, and the characteristic
// wave period of the chosen wave condition with the wind-sea spectrum on a fixed grid for the
// drift calculations of the same evaluation pass.
#pragma once

#include <cstdint>
#include <span>

#include "forces/force_sum.h"

namespace orva {

// The retardation force F (6 doubles) of NT terms: KRETF four integers per term (velocity
// component i, force component j, sample count, position p of the first sample in RETF); RETF the
// body's function values, its first value the sampling interval Dt. Each term adds
// -RETF(p) VELLOC(i) 4 Dt to F(j). MRET is only printed.
void FORETS(std::int32_t NT, std::span<const std::int32_t> KRETF, std::span<const float> RETF,
            std::int32_t MRET, std::span<const double> VELLOC, std::span<double> F,
            const ForceSumPrint& PRINT, std::int32_t LPU, std::int32_t& ierr);

// The added critical damping F(k) = -C(k) VELLOC(k) (6 values).
void FOCRT(std::span<const float> C, std::span<const double> VELLOC, std::span<double> F);

// Grid of the static wave spectrum: points and step (rad/s).
inline constexpr std::int32_t kStaticSpectrumPoints = 1000;
inline constexpr float kStaticSpectrumStep = 0.02f;

// The characteristic period TP of the regular-wave set IREW (N components; RWAVE from the set's
// start: N amplitudes, then N periods) or of the sea state IIRW (its IIRWAV record and its
// WAVSP1 block from its start): the period of the largest amplitude or spectral ordinate. For a
// sea state the ordinates go to SCRATCH(1..NFREQ) and the grid frequencies to
// SCRATCH(NFREQ + 1..2 NFREQ). ENV: the environment reals (gravity first). The messages of the
// spectrum routines go to LSPEC (0: none), so that a caller can keep their warnings to the first
// evaluation of a condition. Errors (ierr -1, ERRMES "WAVETP", TP unchanged): both kinds chosen,
// no wind-sea directions or no grid points (100, with their lines on LPU), a failing parametric
// (300) or numeric (400) spectrum.
void WAVETP(std::int32_t IREW, std::int32_t IIRW, std::int32_t N, std::span<const float> RWAVE,
            std::span<const std::int32_t> IIRWAV, std::span<const float> WAVSP,
            std::int32_t NFREQ, std::span<float> SCRATCH, float DW, std::span<const float> ENV,
            float& TP, std::int32_t LPU, std::int32_t LSPEC, std::int32_t& ierr);

}  // namespace orva
