/*
 * Builds the spectrum of each requested channel line by line and turns it into a time series with
 * one transform per column. WAVEVA clears the output, checks the input, and calls add_sea for the
 * wind sea and then for the swell; transform finishes the columns in place. Both seas write
 * through the same Channels into the caller's arrays. The order matters, because the wind sea
 * assigns the totals and the swell adds to them.
 */
#include "waves/fft_kinematics.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/wave_table_records.h"
#include "signal/fft.h"
#include "signal/wave_spectra.h"

namespace orva {
namespace {

// The seven values of one component or one frequency's total: elevation, velocity x, y, z,
// acceleration x, y, z.
using Values = std::array<std::complex<float>, 7>;

// Holds views, not storage: passing it as const still lets add_sea write the caller's arrays.
// outel or outva stays empty when its channel count is zero, and fixed means that only totals are
// delivered.
struct Channels {
  std::int32_t nel, nva, nf;
  View1<const std::int32_t> ichel, ichva;
  Matrix1<std::complex<float>> outel, outva;
  bool fixed;
};

// One sea's frequencies on its lines. Wind sea: direction channels and totals are set. Swell:
// totals are added to what the lines hold (the wind sea on shared lines), direction channels
// overwritten with the swell's direction.
bool add_sea(const Channels& ch, std::int32_t nw, std::int32_t ndir, std::int32_t ioff,
             float w_first, float dw, std::span<const float> dir_s,
             std::span<const std::complex<float>> amp_s, bool swell, float g, float d, float x,
             float y, float z, std::int32_t lunit, std::int32_t label, std::int32_t& ierr) {
  const View1<const float> dir(dir_s);
  const Matrix1<const std::complex<float>> amp(amp_s, ndir, nw);
  const std::complex<float> iu(0.0f, 1.0f);
  for (std::int32_t i = (swell || ioff != 0) ? 1 : 2; i <= nw; ++i) {
    const std::int32_t m = i + ioff;
    const float w = w_first + static_cast<float>(i - 1) * dw;
    std::int32_t knum = 0;
    const float kappa = WAVNUM(kPiF, w, g, d, lunit, knum);
    if (knum != 0) {
      // A wave number that did not converge would leave the depth factors undefined.
      ierr = -1;
      ERRMES("WAVEVA", label, lunit, ierr);
      return false;
    }
    const float wave_length = kappa > 0.0f ? 2.0f * kPiF / kappa : d;
    float chf = 0.0f, shf = 0.0f;
    // Here the depth factors stay zero: the point is below the bottom, or so deep that exp(-15),
    // about 3e-7, is negligible. Up to 5 percent below the bottom is tolerated: in a depth of 100,
    // z = -103 gives no motion and z = -106 is an error.
    if (d < -z || -z * kappa >= 15.0f) {
      if (1.05f * d < -z) {
        ierr = -1;
        write_line(lunit, "");
        write_line(lunit, Line().x(7).a("Water depth       = ").g(d, 11, 4).str());
        write_line(lunit, Line().x(7).a("Vertical position = ").g(z, 11, 4).str());
        ERRMES("WAVEVA", label, lunit, ierr);
        return false;
      }
    } else if (d <= wave_length) {
      // Finite depth: shf is 1 at the surface and 0 at the bottom. Since d is at most one wave
      // length, kappa d does not exceed 2 pi and the hyperbolic functions cannot overflow.
      const float sh = std::sinh(kappa * d);
      chf = std::cosh(kappa * (z + d)) / sh;
      shf = std::sinh(kappa * (z + d)) / sh;
    } else {
      // Beyond one wave length of depth the bottom is hardly felt, and the exponential differs
      // from the ratios above by about 0.002 at most.
      chf = shf = std::exp(kappa * z);
    }
    Values total{};
    for (std::int32_t j = 1; j <= ndir; ++j) {
      const float b = dir(j), cb = std::cos(b), sb = std::sin(b);
      // The phase lags with distance along the going-to direction b, so e is the component as seen
      // at (x, y).
      const float p = -kappa * (x * cb + y * sb);
      const std::complex<float> e = amp(j, i) * std::complex<float>(std::cos(p), std::sin(p));
      Values v;
      v[0] = e;
      v[1] = w * chf * cb * e;
      v[2] = w * chf * sb * e;
      v[3] = iu * w * shf * e;
      // Acceleration is the time derivative of velocity, a factor i w per line; entries 4 to 6
      // read 1 to 3, so the velocities must be set first.
      for (int c = 4; c <= 6; ++c) v[c] = iu * w * v[c - 3];
      for (int c = 0; c < 7; ++c) total[c] += v[c];
      if (ch.fixed) continue;
      for (std::int32_t k = 1; k <= ch.nel; ++k)
        if (ch.ichel(k) == j) ch.outel(m, k) = e;
      for (std::int32_t k = 1; k <= ch.nva; ++k) {
        // Code 23 is direction 2, vertical velocity. A last digit of 0 or above 6 matches nothing,
        // and its column stays zero.
        const std::int32_t digit = ch.ichva(k) % 10;
        if (ch.ichva(k) / 10 == j && digit >= 1 && digit <= 6) ch.outva(m, k) = v[digit];
      }
    }
    const auto put = [&](std::complex<float>& slot, const std::complex<float>& value) {
      slot = swell ? slot + value : value;
    };
    // The fixed layout ignores the channel codes: the elevation total goes to the first column,
    // and velocity columns 1 to 6 take total[1] to total[6]. Further columns stay zero.
    if (ch.fixed) {
      if (ch.nel > 0) put(ch.outel(m, 1), total[0]);
      for (std::int32_t k = 1; k <= ch.nva && k <= 6; ++k) put(ch.outva(m, k), total[k]);
      continue;
    }
    for (std::int32_t k = 1; k <= ch.nel; ++k)
      if (ch.ichel(k) == 0) put(ch.outel(m, k), total[0]);
    for (std::int32_t k = 1; k <= ch.nva; ++k) {
      // The sign is tested too, because integer division truncates towards zero: -3 / 10 is 0,
      // like the tens of a total.
      const std::int32_t code = ch.ichva(k), digit = code % 10;
      if (code >= 0 && code / 10 == 0 && digit >= 1 && digit <= 6) put(ch.outva(m, k), total[digit]);
    }
  }
  return true;
}

// Works in place on each column, seen as pairs of reals, so the samples overwrite the Fourier
// lines. The first failing column ends the loop, with the earlier ones already transformed.
bool transform(Matrix1<std::complex<float>> out, std::int32_t nt, std::int32_t lunit) {
  const std::array<std::int32_t, 1> n = {nt};
  for (std::int32_t k = 1; k <= out.cols(); ++k) {
    const View1<std::complex<float>> col = out.column(k);
    std::int32_t status = 0;
    FOUR2(std::span<float>(reinterpret_cast<float*>(col.data()), 2 * static_cast<std::size_t>(col.size())),
          n, 1, 1, -1, lunit, status);
    if (status != 0) return false;
  }
  return true;
}

}  // namespace

void WAVEVA(std::int32_t NT, float G, float D, float X, float Y, float Z, std::int32_t NF,
            const WaveSeas& seas, std::int32_t NCHEL, std::int32_t NCHVA,
            std::span<const std::int32_t> ICHEL, std::span<const std::int32_t> ICHVA,
            std::span<std::complex<float>> OUTEL, std::span<std::complex<float>> OUTVA,
            std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  std::int32_t label = 100;
  // The outputs are sized and cleared before NF is checked, so a negative count is first cut to 0.
  const std::int32_t nf = NF > 0 ? NF : 0;
  Channels ch{NCHEL, NCHVA, nf, View1<const std::int32_t>(ICHEL), View1<const std::int32_t>(ICHVA),
              {}, {}, false};
  if (NCHEL > 0) {
    ch.outel = Matrix1<std::complex<float>>(OUTEL, nf, NCHEL);
    // Clearing is needed for more than tidiness: the swell adds to what it finds, and lines or
    // channels that no sea reaches are never written.
    for (auto& c : OUTEL.first(static_cast<std::size_t>(nf) * NCHEL)) c = {};
  }
  if (NCHVA > 0) {
    ch.outva = Matrix1<std::complex<float>>(OUTVA, nf, NCHVA);
    for (auto& c : OUTVA.first(static_cast<std::size_t>(nf) * NCHVA)) c = {};
  }
  const auto fail = [&] {
    ierr = -1;
    ERRMES("WAVEVA", label, LUNIT, ierr);
  };
  if (Z > 0.001f) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a("*** WARNING ***: ZPOS = ").g(Z, 11, 4).str());
    write_line(LUNIT, Line().x(7).a("Wave elevation and/or particle motions will be").str());
    write_line(LUNIT, Line().x(7).a("calculated for global z pos. = 0.0 m").str());
    // The label stays 25 from here on, so a later error in the same call is reported under it,
    // with ierr going from 1 to -1.
    label = 25;
    ierr = 1;
    ERRMES("WAVEVA", label, LUNIT, ierr);
    Z = 0.0f;
  }
  // This comes before the NT and NF checks, so a call without channels ends with the warning even
  // when those counts are bad.
  if (NCHEL < 1 && NCHVA < 1) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a("*** WARNING ***: NCHEL = ").i(NCHEL, 3).a(" NCHVA = ")
                          .i(NCHVA, 3).str());
    write_line(LUNIT,
               Line().x(7).a("ie. no wave elevation or particle motion will be calculated").str());
    ierr = 1;
    ERRMES("WAVEVA", label, LUNIT, ierr);
    return;
  }
  if (NT < 1 || NF < 1) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a("No. of time steps  = ").i(NT, 5).a(" must be > 0 ").str());
    write_line(LUNIT, Line().x(7).a("No. of frequencies = ").i(NF, 5).a(" must be > 0 ").str());
    write_line(LUNIT, "");
    return fail();
  }
  if (D <= 0.0f) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a("Water depth       = ").g(D, 11, 4).a(" must be > 0 ").str());
    return fail();
  }
  // NCHVA is tested first because ICHVA may be empty.
  ch.fixed = NCHVA >= 1 && ch.ichva(1) >= 10001;
  namespace wf = wave_frequencies;
  const auto frec = layout::record_view(wf::kLayout, View1<const float>(seas.FREC));
  const auto no_directions = [&](std::string_view name, std::int32_t ndir, std::string_view sea) {
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a(name).i(ndir, 5).a(" fourier components of ").a(sea)
                          .a(" must ").str());
    write_line(LUNIT, "");
    write_line(LUNIT, " be > 0 ");
    fail();
  };
  // A sea without frequencies is skipped, and its direction count is not looked at.
  if (seas.NW1 >= 1) {
    if (seas.NDIR1 < 1) return no_directions("NDIR1 = ", seas.NDIR1, "wind sea");
    if (!add_sea(ch, seas.NW1, seas.NDIR1, seas.IOFF1, frec(wf::kWindFirst), frec(wf::kStep), seas.DIR1, seas.A1,
                 false, G, D, X, Y, Z, LUNIT, label, ierr))
      return;
  }
  if (seas.NW2 >= 1) {
    if (seas.NDIR2 < 1) return no_directions("NDIR2 = ", seas.NDIR2, "swell");
    if (!add_sea(ch, seas.NW2, seas.NDIR2, seas.IOFF2, frec(wf::kSwellFirst), frec(wf::kStep),
                 seas.DIR2, seas.A2, true, G, D, X, Y, Z, LUNIT, label, ierr))
      return;
  }
  // One channel with a non-negative code is enough to transform the whole array; a column that
  // received nothing is transformed as zeros.
  bool any_el = false, any_va = false;
  for (std::int32_t k = 1; k <= NCHEL; ++k) any_el = any_el || ch.ichel(k) >= 0;
  for (std::int32_t k = 1; k <= NCHVA; ++k) any_va = any_va || ch.ichva(k) / 10 >= 0;
  if ((any_el && !transform(ch.outel, NT, LUNIT)) || (any_va && !transform(ch.outva, NT, LUNIT)))
    fail();
}

}  // namespace orva
