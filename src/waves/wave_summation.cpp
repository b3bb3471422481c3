/*
 * Sums linear wave components at one point into surface elevation and particle velocities and
 * accelerations, delivered per output channel. Both entry points run the same path: prepare checks
 * and clears the arrays and fills a Request, depth_factors gives the decay with depth,
 * add_frequency adds each component's complex contribution to the channels whose codes ask for it,
 * and finish writes the real parts. WTDEVA works on frequency and direction grids or a regular
 * set, WVIEVA on a plain list. Neither takes a time, so the amplitudes must already be those of
 * the step. The sums build up in the caller's work arrays, which is why prepare has to come first.
 */
#include "waves/wave_summation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/sysdb_system.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;

// A first motion code above this value switches the whole call to the strip rule; 10000 itself
// does not. Ordinary codes are 10 x direction + quantity, so direction 1000 would already run into
// this range with code 10001.
constexpr I32 kStripCode = 10000;

// What one call asks for and where its partial sums go.
struct Request {
  I32 nchel = 0, nchva = 0;
  View1<const I32> ichel, ichva;
  // Views of the caller's work arrays: adding through a const Request still changes them.
  View1<Complex> wel, wva;
  bool per_el = false, tot_el = false, per_va = false, tot_va = false;
  bool motion = false, strip = false;
};

// One component as the sum sees it: its amplitude at the point and its direction factors.
struct Component {
  // The phase of the point is already in zeta; cb and sb only split the horizontal motion into its
  // x and y parts.
  Complex zeta;
  float cb, sb;
};

// Depth factors of wave number k at z (already brought to the surface when above it): false
// when the point lies more than 1.05 d below the surface.
bool depth_factors(float k, float z, float d, float& n, float& o) {
  // Between d and 1.05 d below the surface the factors stay 0 and the call goes on: with d = 50, z
  // = -51 gives no motion and z = -53 is refused. The factors are also 0 from -kz = 15, where
  // exp(-15) is about 3e-7. The elevation does not use them and is summed all the same.
  n = o = 0.0f;
  if (-z > d || -z * k >= 15.0f) return !(-z > 1.05f * d);
  // Waves shorter than the depth take the deep-water form: with d = 50, k = 0.2 gives length 31.4
  // and at z = -10 a factor exp(-2) = 0.135. Longer ones take the hyperbolic form: k = 0.1 gives
  // length 62.8 and cosh(4) / sinh(5) = 0.368. The split keeps kd at or below 2 pi in that form,
  // so sinh cannot overflow.
  const float length = k > 0.0f ? kTwoPiF / k : d;
  if (length < d) {
    n = o = std::exp(k * z);
  } else {
    const float sh = std::sinh(k * d);
    n = std::cosh(k * (z + d)) / sh;
    o = std::sinh(k * (z + d)) / sh;
  }
  return true;
}

// The directions of one frequency (or one component), numbered from first_number: their sums go
// to the channels.
template <class Get>
void add_frequency(const Request& r, I32 ndir, I32 first_number, float w, float n, float o,
                   bool by_direction, Get get) {
  const Complex iu(0.0f, 1.0f);
  std::array<Complex, 7> sum{};
  for (I32 d = 1; d <= ndir; ++d) {
    const Component c = get(d);
    std::array<Complex, 7> v{};
    // Index 0 is the elevation, 1 to 3 the velocities in x, y and z, 4 to 6 the accelerations,
    // matching the last digit of a motion code. An acceleration is iw times its velocity; for the
    // vertical one, iw times i o w gives the factor -o w^2.
    v[0] = c.zeta;
    if (r.motion) {
      v[1] = n * w * c.cb * c.zeta;
      v[2] = n * w * c.sb * c.zeta;
      v[3] = iu * o * w * c.zeta;
      v[4] = iu * w * v[1];
      v[5] = iu * w * v[2];
      v[6] = -o * w * w * c.zeta;
    }
    for (std::size_t q = 0; q < 7; ++q) sum[q] += v[q];
    // The strip rule and the list routine use no direction numbers, so for them only the sum over
    // the directions is kept.
    if (r.strip || !by_direction) continue;
    const I32 number = first_number + d - 1;
    if (r.per_el) {
      // The search does not stop at a match, so several channels with the same code all receive
      // the value.
      for (I32 m = 1; m <= r.nchel; ++m)
        if (r.ichel(m) == number) r.wel(m) += v[0];
    }
    if (r.per_va) {
      for (I32 m = 1; m <= r.nchva; ++m) {
        const I32 code = r.ichva(m), comp = code % 10;
        // Code 32 is direction 3, quantity 2 (y velocity). Last digits 0 and 7 to 9 match nothing
        // and leave the channel at 0.
        if (code >= 10 && code / 10 == number && comp >= 1 && comp <= 6) r.wva(m) += v[comp];
      }
    }
  }
  if (r.strip) {
    // Under the strip rule the position decides, not the code: channel m gets quantity m, the
    // first elevation channel gets the total, and further channels stay 0.
    for (I32 m = 1; m <= std::min(r.nchva, 6); ++m) r.wva(m) += sum[static_cast<std::size_t>(m)];
    if (r.nchel >= 1) r.wel(1) += sum[0];
    return;
  }
  if (r.tot_el) {
    for (I32 m = 1; m <= r.nchel; ++m)
      if (r.ichel(m) == 0) r.wel(m) += sum[0];
  }
  if (r.tot_va) {
    for (I32 m = 1; m <= r.nchva; ++m) {
      const I32 code = r.ichva(m);
      if (code >= 1 && code <= 6) r.wva(m) += sum[static_cast<std::size_t>(code)];
    }
  }
}

// The common start of both routines: the request, the warning without channels and the
// refusals of tables too short for the counts. false when the call ends here.
bool prepare(std::string_view name, float depth, float& z, I32 nchel, I32 nchva, I32 ifl1,
             I32 ifl2, I32 ifl3, I32 ifl4, std::span<const I32> ichel, std::span<const I32> ichva,
             std::span<Complex> wel, std::span<Complex> wva, std::span<float> outel,
             std::span<float> outva, I32 lpu, Request& r, I32& ierr) {
  // The order matters for what the caller finds afterwards. Without channels, or with arrays that
  // are too short, the call ends before anything is written; a refused depth comes after the
  // clearing and leaves zeros. The warning also returns false, so the callers stop on it with ierr
  // = 1.
  ierr = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES(name, 110, lpu, ierr);
    return false;
  };
  if (nchel < 1 && nchva < 1) {
    write_line(lpu, "");
    write_line(lpu, Line().x(7).a("*** WARNING ***: NCHEL = ").i(nchel, 3).a(" NCHVA = ")
                        .i(nchva, 3).str());
    write_line(lpu, Line().x(7).a("ie. no wave elevation or particle motion will be calculated")
                        .str());
    ierr = 1;
    ERRMES(name, 110, lpu, ierr);
    return false;
  }
  r.nchel = std::max(nchel, 0);
  r.nchva = std::max(nchva, 0);
  I32 room = 0;
  r.ichel = View1<const I32>(ichel).subview(1, r.nchel, room);
  r.ichva = View1<const I32>(ichva).subview(1, r.nchva, room);
  r.wel = View1<Complex>(wel).subview(1, r.nchel, room);
  r.wva = View1<Complex>(wva).subview(1, r.nchva, room);
  const View1<float> oel = View1<float>(outel).subview(1, r.nchel, room);
  const View1<float> ova = View1<float>(outva).subview(1, r.nchva, room);
  if (room < 0) {
    write_line(lpu, Line().x(7).a("*** ERROR *** the channel or work arrays do not hold the "
                                  "channels given").str());
    return fail();
  }
  std::fill(oel.begin(), oel.end(), 0.0f);
  std::fill(ova.begin(), ova.end(), 0.0f);
  // add_frequency only adds, so sums left from the previous step would otherwise enter this one.
  std::fill(r.wel.begin(), r.wel.end(), Complex{});
  std::fill(r.wva.begin(), r.wva.end(), Complex{});
  // Written as a negation so that a NaN depth is refused too.
  if (!(depth > 0.0f)) {
    write_line(lpu, "");
    write_line(lpu, Line().x(7).a("Water depth       = ").g(depth, 11, 4).a(" must be > 0 ").str());
    return fail();
  }
  // Only the lowest bit of a flag counts: 1 and 3 switch it on, 0 and 2 off.
  r.per_el = (ifl1 & 1) != 0;
  r.tot_el = (ifl2 & 1) != 0;
  r.per_va = (ifl3 & 1) != 0;
  r.tot_va = (ifl4 & 1) != 0;
  r.motion = r.per_va || r.tot_va;
  r.strip = r.nchva >= 1 && r.ichva(1) > kStripCode;
  // Heights up to 0.001 above the surface pass unchanged and give depth factors a trace above
  // their surface value.
  if (z > 0.001f) z = 0.0f;
  return true;
}

// The depth limit does not depend on the wave number, so this happens at the first component,
// before anything is summed, and the outputs keep their zeros. A call without components never
// gets here, however deep the point.
void too_deep(std::string_view name, float depth, float z, I32 lpu, I32& ierr) {
  write_line(lpu, "");
  write_line(lpu, Line().x(7).a("Water depth       = ").g(depth, 11, 4).str());
  write_line(lpu, Line().x(7).a("Vertical position = ").g(z, 11, 4).str());
  ierr = -1;
  ERRMES(name, 110, lpu, ierr);
}

// Taking real parts last leaves the complex sums in the work arrays. A kind of output whose flags
// are both off keeps the zeros from prepare.
void finish(const Request& r, std::span<float> outel, std::span<float> outva) {
  const View1<float> oel(outel), ova(outva);
  if (r.per_el || r.tot_el) {
    for (I32 m = 1; m <= r.nchel; ++m) oel(m) = r.wel(m).real();
  }
  if (r.motion) {
    for (I32 m = 1; m <= r.nchva; ++m) ova(m) = r.wva(m).real();
  }
}

}  // namespace

void WTDEVA(float DEPTH, float X, float Y, float Z, std::span<const std::int32_t> ISYS,
            std::span<const std::int32_t> IREWAV, std::span<const float> RREWAV,
            std::span<const float> WK1, std::span<const float> WK2, std::int32_t NROW,
            std::int32_t NWSTD1, std::int32_t NWSTD2, std::int32_t NDIR1, std::int32_t NDIR2,
            std::span<const float> DIR1, std::span<const float> DIR2,
            std::span<const std::complex<float>> A1, std::span<const std::complex<float>> A2,
            std::span<const float> FREQ, std::int32_t NCHEL, std::int32_t NCHVA,
            std::int32_t IFL1, std::int32_t IFL2, std::int32_t IFL3, std::int32_t IFL4,
            std::span<const std::int32_t> ICHEL, std::span<const std::int32_t> ICHVA,
            std::span<std::complex<float>> WEL, std::span<std::complex<float>> WVA,
            std::span<float> OUTEL, std::span<float> OUTVA, std::int32_t LPU,
            std::int32_t& ierr) {
  (void)NROW;  // the partial sums are kept per channel, not per channel and frequency
  Request r;
  float z = Z;
  if (!prepare("WTDEVA", DEPTH, z, NCHEL, NCHVA, IFL1, IFL2, IFL3, IFL4, ICHEL, ICHVA, WEL, WVA,
               OUTEL, OUTVA, LPU, r, ierr)) {
    return;
  }
  const auto fail = [&] {
    ierr = -1;
    ERRMES("WTDEVA", 110, LPU, ierr);
  };
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(ISYS));
  // The irregular sea takes precedence over a regular set. With neither, the call ends with zeros
  // and status 0.
  const bool sea = isys.get_or(sysdb::isys::IIRW, 0) >= 1;
  const bool regular = !sea && isys.get_or(sysdb::isys::IREW, 0) >= 1;
  const auto no_directions = [&](std::string_view head, I32 n, std::string_view tail) {
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a(head).i(n, 5).a(tail).str());
    write_line(LPU, "");
    write_line(LPU, " be > 0 ");
    fail();
  };
  if (sea && NWSTD1 >= 1 && NDIR1 < 1) {
    return no_directions("NDIR1 = ", NDIR1, " wave components of wind sea must ");
  }
  if (sea && NWSTD2 >= 1 && NDIR2 < 1) {
    return no_directions("NDIR2 = ", NDIR2, " wave components of swell must ");
  }
  const View1<const float> freq(FREQ);
  // One sea: nw frequencies of ndir directions. Tables too short for their counts are refused.
  const auto one_sea = [&](I32 nw, I32 ndir, float w1, float dw, std::span<const float> wk_s,
                           std::span<const float> dir_s, std::span<const Complex> a_s) {
    if (nw < 1) return true;
    I32 room = 0;
    const View1<const float> wk = View1<const float>(wk_s).subview(1, nw, room);
    const View1<const float> dir = View1<const float>(dir_s).subview(1, 3 * ndir, room);
    const View1<const Complex> a = View1<const Complex>(a_s).subview(1, nw * ndir, room);
    if (room < 0) {
      write_line(LPU, Line().x(7).a("*** ERROR *** the wave component tables do not hold the "
                                    "counts given").str());
      fail();
      return false;
    }
    // Amplitudes run direction fastest: with 3 directions, frequency 2 starts at entry 4. The
    // phase -k (X cb + Y sb) delays the wave by its path to the point, so k = 0.1 and 10 units
    // along the travel direction give -1 rad.
    for (I32 j = 1; j <= nw; ++j) {
      const float w = static_cast<float>(j - 1) * dw + w1, k = wk(j);
      float n = 0.0f, o = 0.0f;
      if (!depth_factors(k, z, DEPTH, n, o)) {
        too_deep("WTDEVA", DEPTH, z, LPU, ierr);
        return false;
      }
      const I32 base = (j - 1) * ndir;
      add_frequency(r, ndir, 1, w, n, o, true, [&](I32 d) {
        const float cb = dir(2 * ndir + d), sb = dir(ndir + d);
        const float th = -k * (X * cb + Y * sb);
        return Component{a(base + d) * Complex(std::cos(th), std::sin(th)), cb, sb};
      });
    }
    return true;
  };
  // Both seas add into the same sums and both number their directions from 1, so a channel for
  // direction 2 collects the second direction of wind sea and of swell. A failed sea has already
  // reported, hence the bare return.
  if (sea) {
    if (!one_sea(NWSTD1, NDIR1, freq.get_or(2, 0.0f), freq.get_or(1, 0.0f), WK1, DIR1, A1)) {
      return;
    }
    if (!one_sea(NWSTD2, NDIR2, freq.get_or(4, 0.0f), freq.get_or(6, 0.0f), WK2, DIR2, A2)) {
      return;
    }
  } else if (regular) {
    const View1<const I32> set(IREWAV);
    // Word 5 is the count n and word 6 the start of the set in RREWAV. The periods are its second
    // run of n values: start 1 and n = 3 give words 4 to 6. Without components the loop is skipped
    // and the outputs stay 0.
    const I32 n = set.get_or(5, 0), start = set.get_or(6, 1);
    I32 room = 0;
    const View1<const float> periods =
        n >= 1 ? View1<const float>(RREWAV).subview(start + n, n, room) : View1<const float>{};
    const View1<const float> wk = View1<const float>(WK1).subview(1, std::max(n, 0), room);
    const View1<const float> dir = View1<const float>(DIR1).subview(1, 3 * std::max(n, 0), room);
    const View1<const Complex> a = View1<const Complex>(A1).subview(1, std::max(n, 0), room);
    if (room < 0) {
      write_line(LPU, Line().x(7).a("*** ERROR *** the wave component tables do not hold the "
                                    "counts given").str());
      return fail();
    }
    for (I32 c = 1; c <= n; ++c) {
      const float w = kTwoPiF / periods(c), k = wk(c);
      float nf = 0.0f, o = 0.0f;
      if (!depth_factors(k, z, DEPTH, nf, o)) return too_deep("WTDEVA", DEPTH, z, LPU, ierr);
      const float cb = dir(2 * n + c), sb = dir(n + c);
      const float th = -k * (X * cb + Y * sb);
      const Complex zeta = a(c) * Complex(std::cos(th), std::sin(th));
      // The component's own direction is its direction number c.
      add_frequency(r, 1, c, w, nf, o, true, [&](I32) { return Component{zeta, cb, sb}; });
    }
  }
  finish(r, OUTEL, OUTVA);
}

void WVIEVA(float DEPTH, float X, float Y, float Z, std::int32_t NC, std::span<const float> W,
            std::span<const std::complex<float>> A, std::span<const float> KX,
            std::span<const float> KY, std::span<const float> K, std::span<const float> DIRT,
            std::int32_t NCHEL, std::int32_t NCHVA, std::int32_t IFL1, std::int32_t IFL2,
            std::int32_t IFL3, std::int32_t IFL4, std::span<const std::int32_t> ICHEL,
            std::span<const std::int32_t> ICHVA, std::span<std::complex<float>> WEL,
            std::span<std::complex<float>> WVA, std::span<float> OUTEL, std::span<float> OUTVA,
            std::int32_t LPU, std::int32_t& ierr) {
  Request r;
  float z = Z;
  if (!prepare("WVIEVA", DEPTH, z, NCHEL, NCHVA, IFL1, IFL2, IFL3, IFL4, ICHEL, ICHVA, WEL, WVA,
               OUTEL, OUTVA, LPU, r, ierr)) {
    return;
  }
  // A negative count is taken as an empty list, which ends with zeros and status 0.
  const I32 n = std::max(NC, 0);
  I32 room = 0;
  const View1<const float> w = View1<const float>(W).subview(1, n, room);
  const View1<const Complex> a = View1<const Complex>(A).subview(1, n, room);
  const View1<const float> kx = View1<const float>(KX).subview(1, n, room);
  const View1<const float> ky = View1<const float>(KY).subview(1, n, room);
  const View1<const float> k = View1<const float>(K).subview(1, n, room);
  const View1<const float> dir = View1<const float>(DIRT).subview(1, 3 * n, room);
  if (room < 0) {
    write_line(LPU, Line().x(7).a("*** ERROR *** the wave component tables do not hold the "
                                  "counts given").str());
    ierr = -1;
    ERRMES("WVIEVA", 110, LPU, ierr);
    return;
  }
  // Per-direction codes are not served here: only totals and the strip rule.
  for (I32 c = 1; c <= n; ++c) {
    float nf = 0.0f, o = 0.0f;
    if (!depth_factors(k(c), z, DEPTH, nf, o)) return too_deep("WVIEVA", DEPTH, z, LPU, ierr);
    // KX and KY already contain the direction, so the phase needs no direction factors here; those
    // serve the particle motion only.
    const float th = -(kx(c) * X + ky(c) * Y);
    const Component comp{a(c) * Complex(std::cos(th), std::sin(th)), dir(n + c), dir(2 * n + c)};
    add_frequency(r, 1, c, w(c), nf, o, false, [&](I32) { return comp; });
  }
  finish(r, OUTEL, OUTVA);
}

}  // namespace orva
