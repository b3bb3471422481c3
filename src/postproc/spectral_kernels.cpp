/*
 * Turns time series into one-sided power densities, averages them over several series and
 * condenses a spectrum into response parameters. SPECTX works inside the caller's X: transform,
 * squared magnitudes, then smoothing, each stage overwriting the one before. ACSPEC wraps it and
 * is steered by the counter IOP: a caller starts at 0, passes one series per call and finishes
 * with the negated counter to get the mean. MAXRSP takes frequencies and ordinates from its caller
 * and depends on neither.
 */
#include "postproc/spectral_kernels.h"

#include <array>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "records/messages.h"
#include "records/plot_text.h"
#include "records/print_helpers.h"
#include "signal/fft.h"
#include "signal/wave_spectra.h"

namespace orva {

namespace {

using I32 = std::int32_t;

void put(I32 unit, std::string_view line) {
  if (unit > 0) write_line(unit, line);
}

void spectx_label(I32 label, std::string_view name, I32 n, std::span<const float> values,
                  I32 lunpri) {
  if (lunpri <= 0) return;
  put(lunpri, Line().a(" TEST PRINT FROM SPECTX LABEL=").i(label, 5).str());
  RARCON(name, n, values, lunpri);
}

void spectx_summary(I32 ns, float frq1, float df, std::span<const float> x, I32 lunpri) {
  if (lunpri <= 0) return;
  put(lunpri, "");
  put(lunpri, " OUTPUT SPECTRUM");
  VARI1("NS", ns, lunpri);
  VARR1("FRQ1", frq1, lunpri);
  VARR1("DF", df, lunpri);
  put(lunpri, " SPECTRAL DENSITIES :");
  const View1 s(x);
  for (I32 j = 1; j <= ns; j += 8) {
    Line line;
    for (I32 k = j; k <= ns && k < j + 8; ++k) line.pe(s(k), 12, 4);
    put(lunpri, line.str());
  }
}

}  // namespace

void SPECTX(I32 N, float DT, float& FRQ1, float& DF, std::span<float> X, I32 MSM, I32& NS,
            I32 ITP, I32 LUNPRI, I32& ierr) {
  // With MSM 2 the limit is 4 * 2 + 4 = 12, so N = 12 is refused and N = 13 passes. The test
  // stands ahead of the transform, which overwrites X.
  if (N <= 4 * MSM + 4) {
    ierr = 2;
    put(LUNPRI, "");
    put(LUNPRI, "     *** ERROR IN SUBROUTINE SPECTX ***");
    put(LUNPRI, Line().x(5).a("INPUT SERIES CONTAINS ONLY").i(N, 10).a(" VALUES").str());
    put(LUNPRI, Line().x(5).a("SMOOTHING PARAMETER M =").i(MSM, 4).str());
    put(LUNPRI, "     NO ANALYSIS IS CARRIED OUT");
    put(LUNPRI, "");
    return;
  }
  ierr = 0;
  // Comparing with N / 2 stops the doubling before p can pass N or overflow: for N = 1000 the last
  // step is 256 to 512, since 512 > 500.
  I32 p = 1;
  while (p <= N / 2) p *= 2;
  if (p < N) {
    put(LUNPRI, "");
    put(LUNPRI, "");
    put(LUNPRI, "   *** WARNING FROM SUBROUTINE SPECTX ***");
    put(LUNPRI, Line()
                    .x(3)
                    .a("    INPUT SERIES FOR SPECTRAL ANALYSIS CONTAINS")
                    .i(N, 10)
                    .a(" VALUES")
                    .str());
    put(LUNPRI,
        Line().x(3).a("    THE ANALYSIS INCUDES ONLY THE ").i(p, 10).a(" FIRST VALUES.").str());
    put(LUNPRI, "");
  }
  const I32 n = p;
  if (ITP > 1) spectx_label(110, "X", n, X, LUNPRI);

  const float dw = kTwoPiF / (DT * static_cast<float>(n));
  const I32 half = n / 2;
  // Windows advance by MSM and span 2 * MSM + 1 values, and the last must end within x(half). For
  // n = 1024 and MSM 2, (512 - 1) / 2 - 1 = 254, and window 254 covers x(507) to x(511).
  const I32 ns = MSM < 1 ? half : (half - 1) / MSM - 1;

  const std::array<I32, 1> dims = {n};
  I32 st = 0;
  FOUR2(X, dims, 1, -1, 0, LUNPRI, st);
  if (st != 0) {
    ierr = st < 0 ? st : -1;
    return;
  }
  if (ITP > 1) spectx_label(120, "XC", n + 2, X, LUNPRI);

  // Raw density (DT/pi) |c_k|^2 of k = 0..n/2 - 1 over X(1..n/2); each value lands below the
  // pair it comes from, so the pass runs in place. The Nyquist value is not kept.
  const View1 x(X);
  // With dw = 2 pi / (n DT) this reduces to DT / pi; for n = 1024 and DT 0.5 it is about 0.159.
  const float scale = 2.0f / (static_cast<float>(n) * dw);
  for (I32 k = 0; k < half; ++k) {
    const float re = x(2 * k + 1), im = x(2 * k + 2);
    x(k + 1) = (re * re + im * im) * scale;
  }
  if (ITP > 1) spectx_label(130, "P", half, X, LUNPRI);

  // Window 1 is centred on frequency line MSM, hence MSM * dw; with MSM 0 the first value belongs
  // to frequency 0.
  FRQ1 = static_cast<float>(MSM) * dw;
  if (MSM < 1) {
    DF = dw;
  } else {
    DF = static_cast<float>(MSM) * dw;
    // Output j is the mean of P((j-1) MSM) .. P((j+1) MSM); it is written below every value a
    // later window reads.
    const float width = static_cast<float>(2 * MSM + 1);
    for (I32 j = 1; j <= ns; ++j) {
      const I32 first = (j - 1) * MSM + 1;
      float sum = 0.0f;
      for (I32 k = first; k <= first + 2 * MSM; ++k) sum += x(k);
      x(j) = sum / width;
    }
    if (ITP > 1) spectx_label(140, "S", ns, X, LUNPRI);
  }
  NS = ns;
  if (ITP >= 1) spectx_summary(NS, FRQ1, DF, X, LUNPRI);
}

void ACSPEC(I32& IOP, I32 LUNPRI, I32 ITPSPX, I32 MSM, I32 ITP, I32 N, float DT,
            std::span<float> X, I32& NS, float& FRQ1, float& DF, std::span<float> SPEC,
            I32& ierr) {
  ierr = 0;
  if (ITP >= 1) ENTERM("ACSPEC", 1, LUNPRI);
  const View1 spec(SPEC);
  // The closing call works on the first NS values of SPEC and does not look at X. IOP -2
  // multiplies each by 0.5, and IOP itself stays as it is.
  if (IOP < 0) {
    const float f = 1.0f / static_cast<float>(-IOP);
    for (I32 i = 1; i <= NS; ++i) spec(i) = spec(i) * f;
  } else if (N < 0 || X.size() < static_cast<std::size_t>(N) + 2) {
    // The transform works in the two values past the series.
    ierr = -1;
    ERRORM("ACSPEC", 100, LUNPRI, ierr);
  } else {
    const View1 x(X);
    // Read before SPECTX, because for N a power of two the transform puts its last complex value
    // here.
    const float saved1 = x(N + 1), saved2 = x(N + 2);
    if (IOP == 0) {
      // A provisional count, one above the N / 2 raw values; SPECTX replaces it on success. If the
      // first series is refused it stays: N = 12 leaves NS = 7.
      NS = N / 2 + 1;
      for (I32 i = 1; i <= NS; ++i) spec(i) = 0.0f;
    }
    SPECTX(N, DT, FRQ1, DF, X, MSM, NS, ITPSPX, LUNPRI, ierr);
    if (ierr == 0) {
      for (I32 i = 1; i <= NS; ++i) spec(i) += x(i);
    }
    ++IOP;
    x(N + 1) = saved1;
    x(N + 2) = saved2;
  }
  if (ITP >= 1) LEAVEM("ACSPEC", 1, LUNPRI);
}

void MAXRSP(I32 NS, std::span<const float> FRQ, std::span<const float> SPEC, I32 NDUR,
            std::span<const float> DUR, std::span<float> RESP, std::span<float> SMOM,
            I32 LUNPRI) {
  const View1 mom(SMOM);
  const View1 resp(RESP);
  float eps2 = 0.0f;
  I32 st = 0;
  MOMENT(SPEC, FRQ, 0.0f, NS, 0.0f, 2, mom(1), mom(2), mom(3), mom(4), mom(5), eps2, LUNPRI, st);
  const float m0 = mom(1), m1 = mom(2), m2 = mom(3);
  resp(1) = std::sqrt(m0);
  resp(2) = eps2;
  // Both tests guard a division: without them a zero spectrum would give NaN instead of 0.
  resp(3) = m0 != 0.0f && m1 != 0.0f ? kTwoPiF / (m1 / m0) : 0.0f;
  // Energy at frequency 0 alone has no crossing period: 0, as for no energy.
  const float tz = m0 != 0.0f && m2 > 0.0f ? kTwoPiF / std::sqrt(m2 / m0) : 0.0f;
  resp(4) = tz;
  resp(5) = std::sqrt(0.5f * m0 * kPiF);
  const View1 dur(DUR);
  for (I32 k = 1; k <= NDUR; ++k) {
    resp(5 + k) = 0.0f;
    const float n = tz != 0.0f ? dur(k) / tz : 0.0f;
    // With one cycle or fewer the logarithm is not above 0, so the 0 set before stands. For m0 =
    // 2, tz = 6.27 and a duration of 1000, n is about 159.6, d about 2.25 and the result about
    // 4.76.
    if (n > 1.0f) {
      const float d = std::sqrt(std::log(n));
      if (d != 0.0f) resp(5 + k) = std::sqrt(2.0f * m0) * (d + 0.5772f / (2.0f * d));
    }
  }
}

void TXTS40(I32 MSM, I32 ISWTXT, I32 LINE, I32 LUNPRI, I32& ierr) {
  if (MSM < 0) {
    ierr = -1;
    ERRORM("TXTS40", 200, LUNPRI, ierr);
    put(LUNPRI, Line().x(3).a("    Negative smoothing parameter given, MSM =").i(MSM, 5).str());
    IGDAGR(LUNPRI);
    return;
  }
  ierr = 0;
  // Bit 0 alone is tested, so ISWTXT 3 writes the plot text and 2 does not. A failure returns
  // ahead of the print line.
  if ((ISWTXT & 1) != 0) {
    I32 st = 0;
    PITX02(LINE, "Smoothing par :", MSM, "", "I5", "", LUNPRI, st);
    if (st < 0) {
      ierr = -1000;
      ERRORM("TXTS40", 100, LUNPRI, ierr);
      return;
    }
  }
  put(LUNPRI, Line().x(7).a("Smoothing parameter               :").i(MSM, 6).str());
}

void IGDAGR(I32 LUNPRI) { put(LUNPRI, "   *** DATA GROUP IGNORED!"); }

}  // namespace orva
