/*
 * Runs the mean removal, derivative, statistics and spectrum of time series, one series per call,
 * and finalises the accumulated results. PPROTS prepares X in place, then hands it to TSSTAT or
 * ACSPEC according to the mode. The spectral grid and the refusal flag stay in the shared module
 * state between calls, so accumulation must come before finalisation and two analyses cannot be
 * interleaved.
 */
#include "postproc/analysis_kernels.h"

#include <array>
#include <cmath>

#include "base/module_state.h"
#include "base/views.h"
#include "postproc/series_statistics.h"
#include "postproc/spectral_kernels.h"
#include "records/messages.h"
#include "signal/interpolation.h"

namespace orva {

namespace {

using I32 = std::int32_t;

constexpr I32 kModeNoClasses = 1;
constexpr I32 kModeSpectrum = 3;

}  // namespace

AnalysisKernelState& analysis_kernel_state() {
  return module_instance<AnalysisKernelState>(reset_analysis_kernels);
}

void reset_analysis_kernels() { analysis_kernel_state().reset(); }

void XDERIV(float DT, float T0, I32 N, std::span<float> X, I32 IDERIV, I32 ITP, I32 LUNPRI,
            std::span<float> TIMES, std::span<float> SWORK, I32& ierr) {
  ierr = 0;
  if (ITP > 0) ENTERM("XDERIV", 1, LUNPRI);
  if (N < 2) {
    // The spline takes one value as a constant without complaint; a derivative needs four.
    ierr = -1;
    ERRORM("XDERIV", 100, LUNPRI, ierr);
  } else {
    const View1 t(TIMES);
    // The spline takes explicit abscissas, so the even grid is written out first; with T0 = 0 and
    // DT = 0.5 the third value lies at 1.0.
    for (I32 i = 1; i <= N; ++i) t(i) = T0 + static_cast<float>(i - 1) * DT;
    float ypp1 = 0.0f, yppn = 0.0f;
    SPLIN3(N, N, TIMES, X, SWORK, ypp1, yppn, 0, 0.0f, 0.0f, 0, 0, 1, {}, {}, {}, LUNPRI, ierr);
    if (ierr == 0) {
      // SWORK comes back as N rows by two columns, the first derivative in column 1 and the second
      // in column 2. X is overwritten only here, after the spline has succeeded.
      const Matrix1<float> work(SWORK, N, 2);
      const I32 column = IDERIV == 1 ? 1 : 2;
      const View1 x(X);
      for (I32 i = 1; i <= N; ++i) x(i) = work(i, column);
    } else {
      ierr = -1;
    }
  }
  if (ITP > 0) LEAVEM("XDERIV", 1, LUNPRI);
}

void PPROTS(I32 IOP, I32& ISTCNT, I32& ISPCNT, I32 MODE, I32 IDURF, I32 N, I32 IDERIV, I32 MSM,
            I32& NCL, float XCMIN, float XCMAX, float DT, std::span<float> X,
            std::span<float> XMID, std::span<float> DENS, std::span<float> DENMIN,
            std::span<float> DENMAX, std::span<float> CUMS, std::span<float> CUMMIN,
            std::span<float> CUMMAX, std::span<float> STAT, std::span<float> STMIN,
            std::span<float> STMAX, I32& NS, std::span<float> FRQ, std::span<float> SPEC,
            std::span<float> RESP, std::span<float> SMOM, std::span<float> WORK, I32 LUNPRI,
            I32& ierr) {
  ierr = 0;
  AnalysisKernelState& st = analysis_kernel_state();
  I32 mode = MODE;
  I32 ihist = 2;
  // Mode 1 runs as mode 2 with ihist 0 and no classes; the caller's NCL is really set to 0 and
  // stays so for later calls.
  if (mode == kModeNoClasses) {
    mode = 2;
    ihist = 0;
    NCL = 0;
  }
  // The per-series densities in the state hold kMaxClasses values, so a larger NCL would run past
  // them. A spectrum uses no classes and skips the check.
  if (mode != kModeSpectrum && (NCL < 0 || NCL > kMaxClasses)) {
    ierr = -1;
    ERRORM("PPROTS", 100, LUNPRI, ierr);
    return;
  }

  if (IOP == 1) {
    if (mode == kModeSpectrum) {
      // The caller's counter is negated in place, which is what tells ACSPEC to finalise: after
      // one series it goes from 1 to -1.
      ISPCNT = -ISPCNT;
      const View1 resp(RESP);
      const View1 mom(SMOM);
      if (st.spectrum_refused) {
        // No spectrum to take parameters from: say so rather than report them over a grid the
        // refused series never had.
        ierr = 2;
        NS = 0;
        for (I32 k = 1; k <= 7; ++k) resp(k) = 0.0f;
        for (I32 k = 1; k <= 5; ++k) mom(k) = 0.0f;
        return;
      }
      I32 st_ac = 0;
      ACSPEC(ISPCNT, LUNPRI, 0, MSM, 0, N, DT, X, st.ns, st.frq1, st.df, SPEC, st_ac);
      NS = st.ns;
      const View1 frq(FRQ);
      for (I32 i = 1; i <= NS; ++i) frq(i) = i == 1 ? st.frq1 : frq(i - 1) + st.df;
      const float duration = static_cast<float>(N) * DT;
      // With N = 1024, DT = 0.5 and IDURF = 2 the extremes are estimated for 512 and 1024.
      const std::array<float, 2> durations = {duration, static_cast<float>(IDURF) * duration};
      MAXRSP(NS, FRQ, SPEC, 2, durations, RESP, SMOM, LUNPRI);
    } else {
      ISTCNT = -ISTCNT;
      TSSTAT(ISTCNT, ihist, 1, N, X, NCL, XCMIN, XCMAX, XMID, st.dens, st.dens_min, st.dens_max,
             DENS, DENMIN, DENMAX, st.stat, st.stat_min, st.stat_max, STAT, STMIN, STMAX, CUMS,
             CUMMIN, CUMMAX, WORK, LUNPRI, ierr);
    }
    return;
  }

  const View1 x(X);
  if (mode == kModeSpectrum) {
    float sum = 0.0f;
    for (I32 i = 1; i <= N; ++i) sum += x(i);
    // A sum this close to zero leaves the series untouched, which also avoids dividing by zero
    // when N is 0.
    if (std::fabs(sum) >= 0.0001f) {
      const float mean = sum / static_cast<float>(N);
      for (I32 i = 1; i <= N; ++i) x(i) = x(i) - mean;
    }
  }

  if (IDERIV != 0) {
    const View1 work(WORK);
    // WORK is shared out as N times followed by 2N values for the spline, hence its 3N length. A
    // refusal returns before the kernels run, so the call counters do not advance.
    XDERIV(DT, 0.0f, N, X, IDERIV, 0, LUNPRI, work.span(1, N), work.span(N + 1, 2 * N), ierr);
    if (ierr != 0) {
      ierr = -1;
      return;
    }
  }

  if (mode == kModeSpectrum) {
    // Only a new analysis clears the flag; a refused series in the middle of an accumulation
    // therefore still makes the finalisation report status 2.
    if (ISPCNT == 0) st.spectrum_refused = false;
    ACSPEC(ISPCNT, LUNPRI, 0, MSM, 0, N, DT, X, st.ns, st.frq1, st.df, SPEC, ierr);
    NS = st.ns;
    if (ierr == 2) {
      st.spectrum_refused = true;
      NS = 0;
    } else if (ierr != 0) {
      ierr = -1;
    }
  } else {
    TSSTAT(ISTCNT, ihist, 1, N, X, NCL, XCMIN, XCMAX, XMID, st.dens, st.dens_min, st.dens_max,
           DENS, DENMIN, DENMAX, st.stat, st.stat_min, st.stat_max, STAT, STMIN, STMAX, CUMS,
           CUMMIN, CUMMAX, WORK, LUNPRI, ierr);
  }
}

}  // namespace orva
