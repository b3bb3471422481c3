#include "postproc/wave_line.h"

#include <algorithm>
#include <cmath>

#include "base/errmes.h"
#include "base/machine_constants.h"
#include "base/views.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "store/dms.h"
#include "waves/transfer_sums.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;

// One sea: its amplitudes moved to (x, y) in `shifted`, then F e^(i w T0) times the sum over
// the directions into acc and e^(i w DELT) into rot, one entry per frequency from `at`.
bool one_sea(const StoredSeas& s, float x, float y, double t0, double delt, I32 nfreq, I32 ndir,
             float first, std::span<const float> dir, std::span<const Complex> amp,
             View1<Complex> rot, View1<Complex> acc, I32 at, std::span<Complex> shifted, I32 lpu) {
  const std::size_t n = static_cast<std::size_t>(nfreq) * static_cast<std::size_t>(ndir);
  if (nfreq <= 0 || ndir <= 0) return true;
  if (amp.size() < n || shifted.size() < n || dir.size() < static_cast<std::size_t>(ndir))
    return false;
  std::copy_n(amp.begin(), n, shifted.begin());
  const float dw = View1<const float>(s.freq)(1);
  const std::array<float, 2> grid = {dw, first};
  I32 st = 0;
  PHAPOS(s.grav, s.depth, x, y, nfreq, ndir, dir, shifted.first(n), grid, lpu, st);
  if (st != 0) return false;
  const double f = 2.0 / std::sqrt(static_cast<double>(s.n));
  const View1<const Complex> z(shifted.first(n));
  for (I32 k = 1; k <= nfreq; ++k) {
    const double w = static_cast<double>(first) + static_cast<double>(k - 1) * dw;
    std::complex<double> sum{};
    for (I32 d = 1; d <= ndir; ++d) sum += std::complex<double>(z((k - 1) * ndir + d));
    const std::complex<double> start = f * std::polar(1.0, w * t0) * sum;
    acc(at + k - 1) = Complex(static_cast<float>(start.real()), static_cast<float>(start.imag()));
    const std::complex<double> step = std::polar(1.0, w * delt);
    rot(at + k - 1) = Complex(static_cast<float>(step.real()), static_cast<float>(step.imag()));
  }
  return true;
}

}  // namespace

void WAVALC(std::span<I32> IWA, std::span<I32> IPDMS, bool LWAVE, bool GLVIEW, I32 NWAV,
            I32 NPERP, I32 NINST, I32 NFREQ, I32 NCURV, I32 NCONN, I32 LPU, I32& ierr) {
  ierr = 0;
  I32 st = 0, label = 100;
  if (LWAVE) {
    DMSIN(IWA, dynarr::kWaveFrequencies, dynarr::kWindDirections, dynarr::kSwellDirections,
          dynarr::kWindFftAmplitudes, dynarr::kSwellFftAmplitudes, label, st);
    for (I32 a = dynarr::kWaveFrequencies; st == 0 && a <= dynarr::kSwellFftAmplitudes; ++a) {
      DMSPNT(IWA, a, View1<I32>(IPDMS)(a), label, st);
    }
    if (st != 0) {
      ierr = -1;
      ERRMES("WAVALC", 100, LPU, ierr);
      return;
    }
  }
  const I32 grid = GLVIEW ? NPERP : 1;
  const I32 ireal = ISETMC(mc::kWordsPerReal), iint = ISETMC(mc::kWordsPerInteger);
  const struct {
    I32 number, n, nwpe;
  } arrays[] = {
      {waveline::kElevations, LWAVE ? NWAV * NINST * grid : 1, ireal},
      {waveline::kPoints, LWAVE ? 2 * NWAV * grid : 1, ireal},
      {waveline::kRotations, LWAVE ? std::max(NFREQ, 1) : 1, 2 * ireal},
      {waveline::kSums, LWAVE ? std::max(NFREQ, 1) : 1, 2 * ireal},
      {waveline::kParts, GLVIEW ? std::max(2 * NCURV, 1) : 1, iint},
      {waveline::kConnections, GLVIEW ? std::max(NCONN, 1) : 1, iint},
  };
  for (const auto& a : arrays) {
    DEFAL1(IWA, a.number, std::max(a.n, 1), a.nwpe, View1<I32>(IPDMS)(a.number), a.number, st);
    if (st != 0) {
      ierr = -1;
      ERRMES("WAVALC", a.number, LPU, ierr);
      return;
    }
  }
  // The amplitudes are moved to each point in a copy, never in the stored arrays.
  const I32 ncopy =
      LWAVE ? std::max({DMSINF(IWA, dynarr::kWindFftAmplitudes, 1),
                        DMSINF(IWA, dynarr::kSwellFftAmplitudes, 1), 1})
            : 1;
  DEFAL1(IWA, waveline::kShifted, ncopy, 2 * ireal, View1<I32>(IPDMS)(waveline::kShifted),
         waveline::kShifted, st);
  if (st != 0) {
    ierr = -1;
    ERRMES("WAVALC", waveline::kShifted, LPU, ierr);
  }
}

void WAVTS2(const StoredSeas& seas, float X, float Y, double T0, double DELT, I32 NINST,
            std::span<float> OUT, std::span<Complex> ROT, std::span<Complex> ACC,
            std::span<Complex> SHIFTED, I32 LPU, I32& ierr) {
  ierr = 0;
  const I32 n1 = std::max(seas.nwasp1, 0);
  const I32 n2 = seas.iswell > 0 ? std::max(seas.nwasp2, 0) : 0;
  const View1<const float> freq(seas.freq);
  const auto fail = [&] {
    ierr = -1;
    ERRMES("WAVTS2", 100, LPU, ierr);
  };
  if (freq.size() < 4 || seas.n < 1 || ROT.size() < static_cast<std::size_t>(n1 + n2) ||
      ACC.size() < static_cast<std::size_t>(n1 + n2) ||
      OUT.size() < static_cast<std::size_t>(std::max(NINST, 0))) {
    return fail();
  }
  const View1<Complex> rot(ROT), acc(ACC);
  if (!one_sea(seas, X, Y, T0, DELT, n1, seas.ndir1, freq(2), seas.dir1, seas.amp1, rot, acc, 1,
               SHIFTED, LPU) ||
      !one_sea(seas, X, Y, T0, DELT, n2, seas.ndir2, freq(4), seas.dir2, seas.amp2, rot, acc,
               n1 + 1, SHIFTED, LPU)) {
    return fail();
  }
  // The surface is the real part of the sum: the dynamic program turns the same amplitudes into
  // its elevation series by an inverse transform to real values, which takes that part.
  const View1<float> out(OUT);
  for (I32 n = 1; n <= NINST; ++n) {
    double sum = 0.0;
    for (I32 k = 1; k <= n1 + n2; ++k) {
      sum += acc(k).real();
      acc(k) *= rot(k);
    }
    out(n) = static_cast<float>(sum);
  }
}

void WAVTS1(const StoredSeas& seas, double T0, double DELT, I32 NINST, std::span<float> ELEV,
            std::span<float> POINTS, std::span<Complex> ROT, std::span<Complex> ACC,
            std::span<Complex> SHIFTED, bool GLVIEW, I32 NWAV, I32 NPERP, float THETA, float A1,
            float A2, float C1, float C2, I32 LPU, I32& ierr) {
  ierr = 0;
  const I32 nperp = GLVIEW ? NPERP : 1;
  const View1<float> xy(POINTS), elev(ELEV);
  const float ct = std::cos(THETA), stheta = std::sin(THETA);
  for (I32 j = 1; j <= NWAV; ++j) {
    for (I32 i = 1; i <= nperp; ++i) {
      const float a = NWAV > 1 ? A1 + (A2 - A1) * static_cast<float>(j - 1) /
                                          static_cast<float>(NWAV - 1)
                               : A1;
      const float c = !GLVIEW ? 0.0f
                      : nperp > 1 ? C1 + (C2 - C1) * static_cast<float>(i - 1) /
                                               static_cast<float>(nperp - 1)
                                  : C1;
      const float x = a * ct - c * stheta, y = a * stheta + c * ct;
      const I32 k = j + (i - 1) * NWAV;
      I32 st = 0;
      if (2 * k > xy.size() || k * NINST > elev.size()) {
        st = -1;
      } else {
        xy(2 * k - 1) = x;
        xy(2 * k) = y;
        WAVTS2(seas, x, y, T0, DELT, NINST, elev.span((k - 1) * NINST + 1, NINST), ROT, ACC,
               SHIFTED, LPU, st);
      }
      if (st != 0) {
        ierr = -1;
        ERRMES("WAVTS1", 100, LPU, ierr);
        return;
      }
    }
  }
}

}  // namespace orva
