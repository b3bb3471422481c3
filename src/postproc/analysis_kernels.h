// The entry of the time-series analysis kernels (PPROTS: mean removal, derivative, statistics
// or spectrum, and the finalisation with the response parameters), the spline derivative of a
// series (XDERIV) and the state the kernels keep from one call to the next.
//
// Call counters: 0 initialises the accumulators and processes the series, a positive counter
// processes one more series, and each processed series adds 1; the caller negates the count it
// got back to finalise (average over the series), which processes no series.
//
// Arithmetic is single precision, series are worked on in place and nothing is allocated.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orva {

// Classes the kernels keep per-series densities for.
inline constexpr std::int32_t kMaxClasses = 40;

// What the statistics and spectral kernels keep between calls; reset by a counter-0 call (the
// parts it concerns) and by the module reset.
struct AnalysisKernelState {
  // Statistics: class scale sigma, the shifted class bounds (copies: the caller's stay as
  // given) and whether they are set, totals of counted values, sums and running extremes.
  float class_scale = 1.0f;
  bool bounds_shifted = false;
  float xcmin = 0.0f;
  float xcmax = 0.0f;
  float total_values = 0.0f;
  float total_maxima = 0.0f;
  float total_minima = 0.0f;
  float sum_largest_maxima = 0.0f;
  float sum_smallest_minima = 0.0f;
  float largest_maximum = 0.0f;
  float smallest_minimum = 0.0f;
  // The entry's per-series densities and records.
  std::array<float, kMaxClasses> dens{};
  std::array<float, kMaxClasses> dens_min{};
  std::array<float, kMaxClasses> dens_max{};
  std::array<float, 5> stat{};
  std::array<float, 8> stat_min{};
  std::array<float, 8> stat_max{};
  // Spectrum: the grid of the last transform, its number of values, and whether a series of
  // the analysis was too short for the smoothing.
  float frq1 = 0.0f;
  float df = 0.0f;
  std::int32_t ns = 0;
  bool spectrum_refused = false;

  void reset() { *this = AnalysisKernelState(); }
};

AnalysisKernelState& analysis_kernel_state();
void reset_analysis_kernels();

// One call of the analysis kernels (arguments as numbered):
//  1 IOP: 1 finalises, any other value accumulates one series;
//  2, 3 statistics and spectrum call counters;
//  4 MODE: 1 statistics without class densities (NCL becomes 0), 3 spectrum, other values
//    statistics with class densities;
//  5 IDURF: the second duration of the extreme estimate is IDURF * N * DT;
//  6 N; 7 IDERIV (0, 1 or 2); 8 MSM, smoothing of the spectrum; 9 NCL (at most kMaxClasses);
//  10, 11 XCMIN, XCMAX in standard deviations about the mean (not changed: the shifted bounds
//    are kept inside); 12 DT; 13 X with room for N + 2 values (overwritten);
//  14 class midpoints; 15-17 accumulated densities of the values, minima and maxima;
//  18-20 their cumulative distributions; 21 statistics record (5); 22, 23 peak records of the
//    minima and maxima (8); 24 NS; 25 frequencies (NS); 26 accumulated spectrum (N/2 + 1);
//  27 response parameters (7); 28 spectral moments (5); 29 work of 3N values; 30 print unit.
// ierr: 0; 2 when the series is too short for the smoothing (SPECTX's report), and a
// finalisation after such a series gives NS 0 and zero moments and parameters with status 2;
// -1 when the derivative is refused (fewer than four values; X is left as it was), or when NCL
// exceeds kMaxClasses or the spectral transform fails.
void PPROTS(std::int32_t IOP, std::int32_t& ISTCNT, std::int32_t& ISPCNT, std::int32_t MODE,
            std::int32_t IDURF, std::int32_t N, std::int32_t IDERIV, std::int32_t MSM,
            std::int32_t& NCL, float XCMIN, float XCMAX, float DT, std::span<float> X,
            std::span<float> XMID, std::span<float> DENS, std::span<float> DENMIN,
            std::span<float> DENMAX, std::span<float> CUMS, std::span<float> CUMMIN,
            std::span<float> CUMMAX, std::span<float> STAT, std::span<float> STMIN,
            std::span<float> STMAX, std::int32_t& NS, std::span<float> FRQ, std::span<float> SPEC,
            std::span<float> RESP, std::span<float> SMOM, std::span<float> WORK,
            std::int32_t LUNPRI, std::int32_t& ierr);

// Replaces X(1..N) by its first (IDERIV 1) or second (otherwise) derivative at the times
// T0 + (i - 1) DT, from the cubic spline with zero second derivative at both ends. TIMES holds
// N values, SWORK 2N. ITP > 0 frames the call with trace lines. Fewer than four values: the
// spline's refusal (or, below two, this routine's at label 100), X unchanged and ierr -1.
void XDERIV(float DT, float T0, std::int32_t N, std::span<float> X, std::int32_t IDERIV,
            std::int32_t ITP, std::int32_t LUNPRI, std::span<float> TIMES, std::span<float> SWORK,
            std::int32_t& ierr);

}  // namespace orva
