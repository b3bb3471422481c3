/*
 * Computes three contributions of the static force sum that need no state between calls, with each
 * result written to the caller's spans or references. Two of them turn the body velocity into
 * force components. FORETS walks a list of retardation terms, and FOCRT multiplies component by
 * component. WAVETP finds the characteristic period by a search for the largest amplitude or
 * ordinate, and for a sea state it leaves spectrum and grid frequencies in the caller's scratch.
 * TP is input as well as output there, as its old value stays when nothing positive is found.
 */
#include "statics/static_force_terms.h"

#include <algorithm>
#include <array>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "records/print_helpers.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_slender_waves.h"
#include "waves/sea_spectra.h"

namespace orva {

namespace {
using I32 = std::int32_t;
// Codes below this value go through the parametric spectrum in WAVETP, and the value itself
// selects the tabulated one.
constexpr I32 kNumericSpectrum = 100;
}  // namespace

void FORETS(I32 NT, std::span<const I32> KRETF, std::span<const float> RETF, I32 MRET,
            std::span<const double> VELLOC, std::span<double> F, const ForceSumPrint& PRINT,
            I32 LPU, I32& ierr) {
  I32 pstat = 0;
  const I32 p = PRINT.nrpri > 0
                    ? IPRINT(PRINT.nrpri, PRINT.prinam, PRINT.ipramt, "FORETS", LPU, pstat)
                    : 0;
  if (p >= 1) {
    ENTMES("FORETS", LPU);
    if (p >= 2) {
      VARI1("MRET  ", MRET, LPU);
      DARCON("VELLOC", 6, VELLOC, LPU);
    }
  }
  // F is cleared first, so it holds the terms of this call alone. The caller has to add it to its
  // own sum.
  std::fill(F.begin(), F.end(), 0.0);
  const View1<const float> retf(RETF);
  const float dt = retf.get_or(1, 0.0f);
  const float s = 4.0f * dt;
  const View1<const I32> terms(KRETF);
  const View1<const double> v(VELLOC);
  const View1<double> f(F);
  // Word 3 of a term, its sample count, is not used here, since only the first sample enters the
  // force. The second term occupies words 5 to 8 of KRETF.
  for (I32 t = 1; t <= NT; ++t) {
    const I32 i = terms.get_or(4 * (t - 1) + 1, 0), j = terms.get_or(4 * (t - 1) + 2, 0);
    const I32 at = terms.get_or(4 * (t - 1) + 4, 0);
    // A term whose indexes or first sample lie outside the data adds nothing.
    if (i < 1 || i > 6 || j < 1 || j > 6 || at < 1 || at > retf.size()) continue;
    // Terms with the same j accumulate. With a first sample of 3, v(i) = 1.5 and Dt = 0.5, s is 2
    // and f(j) drops by 9.
    f(j) = f(j) - static_cast<double>(retf(at)) * v(i) * static_cast<double>(s);
  }
  if (p >= 1) {
    LEAMES("FORETS", LPU);
    if (p >= 2) {
      DARCON("FORCE ", 6, F, LPU);
      VARR1("DT    ", dt, LPU);
    }
  }
  (void)ierr;
}

void FOCRT(std::span<const float> C, std::span<const double> VELLOC, std::span<double> F) {
  const View1<const float> c(C);
  const View1<const double> v(VELLOC);
  const View1<double> f(F);
  // F is overwritten, not added to. A damping of 7 at a velocity of 1.5 gives -10.5.
  for (I32 k = 1; k <= 6; ++k) f(k) = static_cast<double>(-c(k)) * v(k);
}

void WAVETP(I32 IREW, I32 IIRW, I32 N, std::span<const float> RWAVE, std::span<const I32> IIRWAV,
            std::span<const float> WAVSP, I32 NFREQ, std::span<float> SCRATCH, float DW,
            std::span<const float> ENV, float& TP, I32 LPU, I32 LSPEC, I32& ierr) {
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("WAVETP", label, LPU, ierr);
  };
  const auto say = [&](const std::string& line) { write_line(LPU, line); };
  if (IREW > 0 && IIRW > 0) {
    say("");
    say(Line().x(7).a("ERROR in wave parameters, IREW = ").i(IREW, 5).a(" IIRW = ").i(IIRW, 5));
    say(Line().x(7).a("One of the parameters must be > 0 and the other = 0"));
    say("");
    return fail(100);
  }
  if (IREW >= 1) {
    if (N < 1) return;
    const View1<const float> data(RWAVE);
    // The periods follow the N amplitudes, so both halves must be present before data(N + k) is
    // read. With N = 3, the period of component 2 is word 5.
    if (data.size() < 2 * N) return fail(200);
    float largest = 0.0f;
    for (I32 k = 1; k <= N; ++k) {
      // The strict comparison keeps the first of equal amplitudes, and a set with no positive
      // amplitude leaves TP as it came in.
      if (data(k) > largest) {
        largest = data(k);
        TP = data(N + k);
      }
    }
    return;
  }
  if (IIRW < 1) return;
  namespace iw = sysdb::iirwav;
  const auto sea = layout::record_view(iw::kLayout, View1<const I32>(IIRWAV));
  const I32 ndir1 = sea.get_or(iw::kWindDirections, 0);
  if (ndir1 < 1) {
    say("");
    say(Line().x(7).a("NDIR1 = ").i(ndir1, 5).a(" Number of direction(s) for wind sea "));
    say(Line().x(7).a("description must be > 0 "));
    return fail(100);
  }
  if (NFREQ < 1) {
    say("");
    say(Line().x(7).a("No. of frequencies = ").i(NFREQ, 5).a(" must be > 0 "));
    say("");
    return fail(100);
  }
  const View1<float> scratch(SCRATCH);
  if (scratch.size() < 2 * NFREQ) return fail(sea.get_or(iw::kWindSpectrum, 0) < 100 ? 300 : 400);
  const View1<float> s = scratch.part(1, NFREQ), w = scratch.part(NFREQ + 1, NFREQ);
  const I32 code = sea.get_or(iw::kWindSpectrum, 0);
  const float g = layout::record_view(sysdb::env::kLayout, View1<const float>(ENV))
                      .get_or(sysdb::env::GRAV, 0.0f);
  // The search works on a copy, so that a failure part way through the spectrum leaves TP
  // untouched.
  float period = TP;
  if (code < kNumericSpectrum) {
    I32 n = NFREQ, ispec = 0, st = 0;
    float step = DW, wmin = 100.0f, wmax = 0.0f;
    std::array<float, kSpectrumParameters> par{};
    WAMSPC(code, n, WAVSP, 1, ispec, g, s.all(), step, wmin, wmax, par, LSPEC, st);
    if (st != 0) return fail(300);
    // The returned point count is limited to NFREQ because s and w have just that many places.
    // Frequencies beyond n keep what the scratch held before.
    n = std::clamp(n, 0, NFREQ);
    float largest = 0.0f;
    for (I32 j = 1; j <= n; ++j) {
      w(j) = wmin + static_cast<float>(j - 1) * DW;
      if (s(j) > largest) {
        largest = s(j);
        // A peak at frequency zero has no finite period. The frequency itself is then stored,
        // which avoids the division.
        period = w(j) > 0.0f ? kTwoPiF / w(j) : w(j);
      }
    }
  } else if (code == kNumericSpectrum) {
    const I32 nf = sea.get_or(iw::kNumericFrequencies, 0);
    const View1<const float> data(WAVSP);
    I32 st = 0;
    const View1<const float> wtab = data.subview(1, nf, st);
    if (st < 0) return fail(400);
    for (I32 d = 1; d <= ndir1; ++d) {
      // The ordinates start after nf frequencies and ndir1 further words, one column of nf values
      // per direction. With nf = 4 and ndir1 = 3, the columns begin at words 8, 12 and 16.
      const View1<const float> column = data.subview(nf + ndir1 + 1 + (d - 1) * nf, nf, st);
      if (st < 0) return fail(400);
      I32 n = NFREQ;
      float wmin = 0.0f, wmax = 0.0f;
      WANSPC(nf, 1, wtab.all(), column.all(), n, s.all(), DW, wmin, wmax, LSPEC, st);
      if (st != 0) return fail(400);
      n = std::clamp(n, 0, NFREQ);
      if (d == 1) {
        for (I32 j = 1; j <= n; ++j) w(j) = wmin + static_cast<float>(j - 1) * DW;
      }
      float largest = 0.0f;
      for (I32 j = 1; j <= n; ++j) {
        if (s(j) > largest) {
          largest = s(j);
          period = w(j) > 0.0f ? kTwoPiF / w(j) : w(j);
        }
      }
    }
  }
  TP = period;
}

}  // namespace orva
