#include "signal/fft.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "records/messages.h"

namespace orva {
namespace {

// Float index of the real part of complex value (ip, i, ir) of one dimension.
inline std::size_t at(std::int32_t nprev, std::int32_t nlen, std::int32_t ip, std::int32_t i,
                      std::int32_t ir) {
  return 2 * (static_cast<std::size_t>(ip) +
              static_cast<std::size_t>(nprev) *
                  (static_cast<std::size_t>(i) +
                   static_cast<std::size_t>(nlen) * static_cast<std::size_t>(ir)));
}

inline int log2_of(std::int32_t n) {
  int l = 0;
  while ((std::int32_t{1} << l) < n) ++l;
  return l;
}

// Rotation step of the twiddle recurrence: w <- w + w * (cos(theta) - 1 + i sin(theta)), with
// cos(theta) - 1 taken as -2 sin^2(theta/2) so that small angles keep their precision. It runs in
// double precision (the data stay single).
struct Rotation {
  double cm1;  // cos(theta) - 1
  double sn;   // sin(theta)
  explicit Rotation(double theta) {
    const double h = std::sin(0.5 * theta);
    cm1 = -2.0 * h * h;
    sn = std::sin(theta);
  }
  void advance(double& wr, double& wi) const {
    const double t = wr;
    wr = wr + (wr * cm1 - wi * sn);
    wi = wi + (wi * cm1 + t * sn);
  }
};

// Twiddle factors of the radix-4 passes of one length: for each pass of span m (from the first
// radix-4 pass on) and each group of four butterflies j = 4g .. 4g+3, the three vectors
// w^j, w^2j, w^3j (w = exp(+2 pi i / m)) as four interleaved complex values each; the last group
// of a pass with fewer than four butterflies is padded with ones. Computed once per length in
// double precision and rounded once to single; sign -1 uses their conjugates.
constexpr std::size_t kGroupFloats = 24;

std::size_t first_m4(int log2n) { return log2n % 2 == 1 ? 2 : 1; }

// The group of butterflies j0 .. j0+3 of the pass with span 4 * m4.
void twiddle_group(std::size_t m4, std::size_t j0, float* g) {
  const std::size_t m = 4 * m4;
  for (std::size_t q = 1; q <= 3; ++q) {
    for (std::size_t l = 0; l < 4; ++l) {
      const std::size_t j = j0 + l < m4 ? j0 + l : 0;
      const double a = kTwoPi * static_cast<double>(q * j) / static_cast<double>(m);
      g[8 * (q - 1) + 2 * l] = static_cast<float>(std::cos(a));
      g[8 * (q - 1) + 2 * l + 1] = static_cast<float>(std::sin(a));
    }
  }
}

// Lengths up to this power of two keep a table (2^24 points: a table of 128 MB beside data of
// the same size); longer ones compute their twiddle factors pass by pass.
constexpr int kMaxTableLog2 = 24;

class TwiddleTables {
 public:
  // The table of length 2^log2n, or null when there is no room for it.
  const float* of(int log2n) {
    std::vector<float>& t = tables_[log2n];
    if (t.empty()) {
      try {
        build(log2n, t);
      } catch (const std::bad_alloc&) {
        t = std::vector<float>();
        return nullptr;
      }
    }
    return t.data();
  }
  void reset() { *this = TwiddleTables(); }

 private:
  static void build(int log2n, std::vector<float>& t) {
    const std::size_t n = std::size_t{1} << log2n;
    std::size_t floats = 0;
    for (std::size_t m4 = first_m4(log2n); m4 < n; m4 *= 4) floats += (m4 + 3) / 4 * kGroupFloats;
    t.assign(floats + 1, 0.0f);  // never empty once built, even for a length with no pass
    float* g = t.data();
    for (std::size_t m4 = first_m4(log2n); m4 < n; m4 *= 4) {
      for (std::size_t j0 = 0; j0 < m4; j0 += 4, g += kGroupFloats) twiddle_group(m4, j0, g);
    }
  }
  std::vector<float> tables_[32];
};

void reset_twiddle_tables();

TwiddleTables& twiddle_tables() { return module_instance<TwiddleTables>(reset_twiddle_tables); }

void reset_twiddle_tables() { twiddle_tables().reset(); }

// The twiddles of butterfly j of a pass, from its group: (w, w^2, w^3) with the sign applied.
template <int Sign>
[[gnu::always_inline]] inline void twiddles_of(const float* group, std::size_t j, float* w) {
  const std::size_t l = 2 * (j % 4);
  for (int q = 0; q < 3; ++q) {
    w[2 * q] = group[8 * q + l];
    w[2 * q + 1] = Sign > 0 ? group[8 * q + l + 1] : -group[8 * q + l + 1];
  }
}

// Radix-4 butterfly on the four quarters p0..p3 of a block (quarters in bit-reversed order:
// sub-transforms of the indexes 0, 2, 1, 3 modulo 4); w holds w, w^2, w^3 with the sign applied.
// The complex products are (xr wr - xi wi, xi wr + xr wi), as in the vector form below.
template <int Sign>
[[gnu::always_inline]] inline void butterfly4(float* d, std::size_t p0, std::size_t p1,
                                              std::size_t p2, std::size_t p3, const float* w) {
  const float b0r = d[p0], b0i = d[p0 + 1];
  const float c2r = d[p1], c2i = d[p1 + 1];
  const float c1r = d[p2], c1i = d[p2 + 1];
  const float c3r = d[p3], c3i = d[p3 + 1];
  const float b2r = c2r * w[2] - c2i * w[3], b2i = c2i * w[2] + c2r * w[3];
  const float b1r = c1r * w[0] - c1i * w[1], b1i = c1i * w[0] + c1r * w[1];
  const float b3r = c3r * w[4] - c3i * w[5], b3i = c3i * w[4] + c3r * w[5];
  const float t0r = b0r + b2r, t0i = b0i + b2i;
  const float t1r = b0r - b2r, t1i = b0i - b2i;
  const float t2r = b1r + b3r, t2i = b1i + b3i;
  const float t3r = b1r - b3r, t3i = b1i - b3i;
  d[p0] = t0r + t2r;
  d[p0 + 1] = t0i + t2i;
  d[p2] = t0r - t2r;
  d[p2 + 1] = t0i - t2i;
  if constexpr (Sign > 0) {  // i * t3 = (-t3i, t3r)
    d[p1] = t1r - t3i;
    d[p1 + 1] = t1i + t3r;
    d[p3] = t1r + t3i;
    d[p3 + 1] = t1i - t3r;
  } else {  // -i * t3 = (t3i, -t3r)
    d[p1] = t1r + t3i;
    d[p1 + 1] = t1i - t3r;
    d[p3] = t1r - t3i;
    d[p3 + 1] = t1i + t3r;
  }
}

// Four complex values (a GNU vector type: two SSE2 registers, or one AVX register). Each lane's
// arithmetic is the scalar butterfly's, operation for operation.
typedef float V8 __attribute__((vector_size(32)));
typedef float V8u __attribute__((vector_size(32), aligned(4), may_alias));
typedef int I8 __attribute__((vector_size(32)));
// A vector's lanes picked by constant indexes: GCC's builtin takes them as a vector, clang's (the
// compiler of the fuzzing build) as arguments.
#ifdef __clang__
#define ORVA_SHUFFLE8(v, ...) __builtin_shufflevector(v, v, __VA_ARGS__)
#else
#define ORVA_SHUFFLE8(v, ...) __builtin_shuffle(v, I8{__VA_ARGS__})
#endif

[[gnu::always_inline]] inline void load(V8& v, const float* p) {
  v = *reinterpret_cast<const V8u*>(p);
}
[[gnu::always_inline]] inline void store(float* p, const V8& v) { *reinterpret_cast<V8u*>(p) = v; }

// y = x * w (Sign > 0) or x * conj(w) (Sign < 0), four interleaved complex values at a time.
template <int Sign>
[[gnu::always_inline]] inline void cmul(V8& y, const V8& x, const V8& w) {
  const V8 wr = ORVA_SHUFFLE8(w, 0, 0, 2, 2, 4, 4, 6, 6);
  const V8 wi = ORVA_SHUFFLE8(w, 1, 1, 3, 3, 5, 5, 7, 7);
  const V8 xs = ORVA_SHUFFLE8(x, 1, 0, 3, 2, 5, 4, 7, 6);
  constexpr float a = Sign > 0 ? -1.0f : 1.0f;
  const V8 sign = {a, -a, a, -a, a, -a, a, -a};
  y = x * wr + (xs * wi) * sign;
}

// One radix-4 pass of span 4 * m4 over len complex values at x.
template <int Sign>
[[gnu::always_inline]] inline void radix4_pass(float* x, std::size_t len, std::size_t m4,
                                               const float* tw) {
  const std::size_t m = 4 * m4;
  if (m4 < 4) {
    float w[6];
    for (std::size_t k = 0; k < len; k += m) {
      for (std::size_t j = 0; j < m4; ++j) {
        twiddles_of<Sign>(tw, j, w);
        const std::size_t p0 = 2 * (k + j), q = 2 * m4;
        butterfly4<Sign>(x, p0, p0 + q, p0 + 2 * q, p0 + 3 * q, w);
      }
    }
    return;
  }
  // i * t3 (Sign > 0) or -i * t3: the parts swapped, one of them negated.
  constexpr float a = Sign > 0 ? -1.0f : 1.0f;
  const V8 rot = {a, -a, a, -a, a, -a, a, -a};
  for (std::size_t k = 0; k < len; k += m) {
    const float* g = tw;
    for (std::size_t j = 0; j < m4; j += 4, g += kGroupFloats) {
      float* p0 = x + 2 * (k + j);
      float* p1 = p0 + 2 * m4;
      float* p2 = p1 + 2 * m4;
      float* p3 = p2 + 2 * m4;
      V8 b0, c2, c1, c3, w1, w2, w3, b1, b2, b3;
      load(b0, p0);
      load(c2, p1);
      load(c1, p2);
      load(c3, p3);
      load(w1, g);
      load(w2, g + 8);
      load(w3, g + 16);
      cmul<Sign>(b2, c2, w2);
      cmul<Sign>(b1, c1, w1);
      cmul<Sign>(b3, c3, w3);
      const V8 t0 = b0 + b2, t1 = b0 - b2, t2 = b1 + b3, t3 = b1 - b3;
      const V8 t3r = ORVA_SHUFFLE8(t3, 1, 0, 3, 2, 5, 4, 7, 6) * rot;
      store(p0, t0 + t2);
      store(p2, t0 - t2);
      store(p1, t1 + t3r);
      store(p3, t1 - t3r);
    }
  }
}

// The radix-2 pass (twiddle 1) on pairs of neighbours, two pairs to a vector.
[[gnu::always_inline]] inline void radix2_pass(float* x, std::size_t len) {
  const V8 pm = {1, 1, -1, -1, 1, 1, -1, -1};
  for (std::size_t k = 0; k < len; k += 4) {
    V8 v;
    load(v, x + 2 * k);
    const V8 a = ORVA_SHUFFLE8(v, 0, 1, 0, 1, 4, 5, 4, 5);
    const V8 b = ORVA_SHUFFLE8(v, 2, 3, 2, 3, 6, 7, 6, 7);
    store(x + 2 * k, a + b * pm);
  }
}

// The first radix-4 pass (span 4, twiddles 1): one block of four neighbours to a vector.
template <int Sign>
[[gnu::always_inline]] inline void first_radix4_pass(float* x, std::size_t len) {
  constexpr float a = Sign > 0 ? -1.0f : 1.0f;
  const V8 pm = {1, 1, -1, -1, 1, 1, -1, -1};
  const V8 rot = {1, 1, 1, 1, 1, 1, a, -a};
  const V8 pm2 = {1, 1, 1, 1, -1, -1, -1, -1};
  for (std::size_t k = 0; k < len; k += 4) {
    V8 v;
    load(v, x + 2 * k);
    const V8 lo = ORVA_SHUFFLE8(v, 0, 1, 0, 1, 4, 5, 4, 5);
    const V8 hi = ORVA_SHUFFLE8(v, 2, 3, 2, 3, 6, 7, 6, 7);
    const V8 t = lo + hi * pm;                                            // t0 t1 t2 t3
    const V8 r = ORVA_SHUFFLE8(t, 0, 1, 2, 3, 4, 5, 7, 6) * rot;  // t0 t1 t2 (+-i t3)
    const V8 l = ORVA_SHUFFLE8(r, 0, 1, 2, 3, 0, 1, 2, 3);
    const V8 h = ORVA_SHUFFLE8(r, 4, 5, 6, 7, 4, 5, 6, 7);
    store(x + 2 * k, l + h * pm2);
  }
}

// Passes of span up to this many complex values run block by block, while a block stays in
// the cache; the longer ones sweep the whole sequence.
constexpr std::size_t kCacheBlock = std::size_t{1} << 12;

// All passes of one contiguous sequence of n = 2^log2n complex values in bit-reversed order.
template <int Sign>
[[gnu::always_inline]] inline void dft_contiguous(float* x, std::size_t n, int log2n,
                                                  const float* tw) {
  const std::size_t blk = n < kCacheBlock ? n : kCacheBlock;
  const std::size_t m4_first = first_m4(log2n);
  std::size_t m4_long = m4_first;
  const float* tw_long = tw;
  for (std::size_t b = 0; b < n; b += blk) {
    float* xb = x + 2 * b;
    const float* t = tw;
    std::size_t m4 = m4_first;
    if (m4_first == 2) {
      // One radix-2 pass (twiddle 1) so that the rest goes in radix-4 passes.
      if (blk >= 4) {
        radix2_pass(xb, blk);
      } else {
        const float ar = xb[0], ai = xb[1], br = xb[2], bi = xb[3];
        xb[0] = ar + br;
        xb[1] = ai + bi;
        xb[2] = ar - br;
        xb[3] = ai - bi;
      }
    } else if (blk >= 4) {
      first_radix4_pass<Sign>(xb, blk);
      t += kGroupFloats;
      m4 = 4;
    }
    for (; 4 * m4 <= blk; m4 *= 4) {
      radix4_pass<Sign>(xb, blk, m4, t);
      t += (m4 + 3) / 4 * kGroupFloats;
    }
    m4_long = m4;
    tw_long = t;
  }
  for (std::size_t m4 = m4_long; m4 < n; m4 *= 4) {
    radix4_pass<Sign>(x, n, m4, tw_long);
    tw_long += (m4 + 3) / 4 * kGroupFloats;
  }
}

void dft_portable(float* x, std::size_t n, int log2n, const float* tw, int sign) {
  if (sign > 0) {
    dft_contiguous<1>(x, n, log2n, tw);
  } else {
    dft_contiguous<-1>(x, n, log2n, tw);
  }
}

#if defined(__x86_64__)
// The same passes four complex values to a register: the same operations lane by lane.
__attribute__((target("avx2"))) void dft_wide(float* x, std::size_t n, int log2n, const float* tw,
                                              int sign) {
  if (sign > 0) {
    dft_contiguous<1>(x, n, log2n, tw);
  } else {
    dft_contiguous<-1>(x, n, log2n, tw);
  }
}
#endif

using DftKernel = void (*)(float*, std::size_t, int, const float*, int);

DftKernel best_dft_kernel() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return dft_wide;
#endif
  return dft_portable;
}

// Butterfly passes of a dimension with several complex values per step (NPREV > 1), or of a
// sequence too long for a table: the scalar butterflies, with the twiddle factors of each pass
// computed a chunk of groups at a time, as the table holds them.
template <int Sign>
void dft_strided(float* d, std::int32_t nprev, std::int32_t n, std::int32_t nrem) {
  std::int32_t m4 = static_cast<std::int32_t>(first_m4(log2_of(n)));
  if (m4 == 2) {
    for (std::int32_t ir = 0; ir < nrem; ++ir) {
      for (std::int32_t k = 0; k < n; k += 2) {
        for (std::int32_t ip = 0; ip < nprev; ++ip) {
          const std::size_t a = at(nprev, n, ip, k, ir);
          const std::size_t b = at(nprev, n, ip, k + 1, ir);
          const float ar = d[a], ai = d[a + 1];
          const float br = d[b], bi = d[b + 1];
          d[a] = ar + br;
          d[a + 1] = ai + bi;
          d[b] = ar - br;
          d[b + 1] = ai - bi;
        }
      }
    }
  }
  constexpr std::int32_t kChunk = 128;  // butterflies whose twiddles are at hand at once
  float groups[kChunk / 4 * kGroupFloats];
  float w[6];
  for (; m4 < n; m4 *= 4) {
    const std::int32_t m = 4 * m4;
    for (std::int32_t j0 = 0; j0 < m4; j0 += kChunk) {
      const std::int32_t j1 = std::min(j0 + kChunk, m4);
      for (std::int32_t j = j0; j < j1; j += 4) {
        twiddle_group(static_cast<std::size_t>(m4), static_cast<std::size_t>(j),
                      groups + (j - j0) / 4 * kGroupFloats);
      }
      for (std::int32_t ir = 0; ir < nrem; ++ir) {
        for (std::int32_t k = 0; k < n; k += m) {
          for (std::int32_t j = j0; j < j1; ++j) {
            twiddles_of<Sign>(groups + (j - j0) / 4 * kGroupFloats, static_cast<std::size_t>(j), w);
            for (std::int32_t ip = 0; ip < nprev; ++ip) {
              butterfly4<Sign>(d, at(nprev, n, ip, k + j, ir), at(nprev, n, ip, k + j + m4, ir),
                               at(nprev, n, ip, k + j + 2 * m4, ir),
                               at(nprev, n, ip, k + j + 3 * m4, ir), w);
            }
          }
        }
      }
    }
  }
}

inline std::uint32_t reverse_bits(std::uint32_t v, int bits) {
  std::uint32_t r = 0;
  for (int b = 0; b < bits; ++b, v >>= 1) r = (r << 1) | (v & 1);
  return r;
}

// How values are divided by s = sqrt(NSCALE): not at all when NSCALE is 1, by multiplying with
// the reciprocal when s is a power of two (NSCALE a power of four: the product has the quotient's
// bits exactly, at a fraction of the cost), else by dividing.
enum class Scaling { None, Reciprocal, Divide };

template <Scaling S>
[[gnu::always_inline]] inline float scaled(float v, float by) {
  if constexpr (S == Scaling::Reciprocal) return v * by;
  if constexpr (S == Scaling::Divide) return v / by;
  return v;
}

// One complex value from src to dst, scaled.
template <Scaling S>
[[gnu::always_inline]] inline void put(float* dst, const float* src, float by) {
  const float r = scaled<S>(src[0], by), i = scaled<S>(src[1], by);
  dst[0] = r;
  dst[1] = i;
}

// A row of q complex values at dst from the values at src + off[b], scaled: two values to a
// vector, so that a row is written in whole vectors.
typedef float V4f __attribute__((vector_size(16)));
typedef float V4fu __attribute__((vector_size(16), aligned(4), may_alias));

template <Scaling S, std::size_t q>
[[gnu::always_inline]] inline void put_row(float* dst, const float* src, const std::size_t* off,
                                           float by) {
  for (std::size_t b = 0; b < q; b += 2) {
    const float* s0 = src + off[b];
    const float* s1 = src + off[b + 1];
    V4f v = {s0[0], s0[1], s1[0], s1[1]};
    if constexpr (S == Scaling::Reciprocal) v *= by;
    if constexpr (S == Scaling::Divide) v /= by;
    *reinterpret_cast<V4fu*>(dst + 2 * b) = v;
  }
}

// Bit reversal of one contiguous sequence of 2^log2n complex values, each scaled once. Short
// sequences walk the indexes with their reversed partners; long ones go tile by tile: the index
// splits into high, middle and low bits (kTileBits each at the ends), and the tile of all high
// and low bits for one middle value goes, transposed, to the tile of the reversed middle value,
// whose own values come back in exchange. Every value moves once.
constexpr int kTileBits = 4;

template <Scaling S>
void bitrev_contiguous(float* x, int log2n, float by) {
  const std::size_t n = std::size_t{1} << log2n;
  if (log2n < 2 * kTileBits + 1) {
    std::size_t rev = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (i < rev) {
        float t[2];
        put<S>(t, x + 2 * i, by);
        put<S>(x + 2 * i, x + 2 * rev, by);
        put<Scaling::None>(x + 2 * rev, t, by);
      } else if (i == rev) {
        put<S>(x + 2 * i, x + 2 * i, by);
      }
      std::size_t m = n >> 1;
      while (m >= 1 && rev >= m) {
        rev -= m;
        m >>= 1;
      }
      rev += m;
    }
    return;
  }
  constexpr std::size_t q = std::size_t{1} << kTileBits;
  const int mid_bits = log2n - 2 * kTileBits;
  const int hi_shift = log2n - kTileBits;
  std::uint32_t rq[q];
  for (std::uint32_t v = 0; v < q; ++v) rq[v] = reverse_bits(v, kTileBits);
  std::size_t in_x[q], in_tile[q];  // float offsets of the reversed high bits
  for (std::size_t b = 0; b < q; ++b) {
    in_x[b] = 2 * (std::size_t{rq[b]} << hi_shift);
    in_tile[b] = 2 * q * rq[b];
  }
  float tile[2 * q * q];
  for (std::size_t mid = 0; mid < (std::size_t{1} << mid_bits); ++mid) {
    const std::size_t mr = reverse_bits(static_cast<std::uint32_t>(mid), mid_bits);
    if (mr < mid) continue;
    for (std::size_t hi = 0; hi < q; ++hi) {
      std::memcpy(tile + 2 * q * hi, x + 2 * ((hi << hi_shift) | (mid << kTileBits)),
                  2 * q * sizeof(float));
    }
    if (mr != mid) {
      // The partner's values into this tile's places: (hi, mr, lo) to (rev lo, mid, rev hi).
      for (std::size_t a = 0; a < q; ++a) {
        const float* src = x + 2 * ((mr << kTileBits) | rq[a]);
        float* dst = x + 2 * ((a << hi_shift) | (mid << kTileBits));
        put_row<S, q>(dst, src, in_x, by);
      }
    }
    // This tile's values into the partner's places: (hi, mid, lo) to (rev lo, mr, rev hi).
    for (std::size_t a = 0; a < q; ++a) {
      const float* src = tile + 2 * rq[a];
      float* dst = x + 2 * ((a << hi_shift) | (mr << kTileBits));
      put_row<S, q>(dst, src, in_tile, by);
    }
  }
}

}  // namespace

void BITRV(std::span<float> data, std::int32_t nprev, std::int32_t nlen, std::int32_t nrem,
           std::int32_t nscale, std::int32_t /*lunpri*/, std::int32_t& ierr) {
  ierr = 0;
  float* d = data.data();
  // Dividing by sqrt(1) changes no bit, so that case only reorders.
  const bool scaled = nscale != 1;
  const float s = std::sqrt(static_cast<float>(nscale));
  if (nprev == 1) {
    const int log2n = log2_of(nlen);
    for (std::int32_t ir = 0; ir < nrem; ++ir) {
      float* x = d + at(1, nlen, 0, 0, ir);
      if (!scaled) {
        bitrev_contiguous<Scaling::None>(x, log2n, s);
      } else if (int e = 0; std::frexp(s, &e) == 0.5f) {
        bitrev_contiguous<Scaling::Reciprocal>(x, log2n, 1.0f / s);
      } else {
        bitrev_contiguous<Scaling::Divide>(x, log2n, s);
      }
    }
    return;
  }
  std::int32_t rev = 0;
  for (std::int32_t i = 0; i < nlen; ++i) {
    if (i <= rev) {
      for (std::int32_t ir = 0; ir < nrem; ++ir) {
        for (std::int32_t ip = 0; ip < nprev; ++ip) {
          const std::size_t a = at(nprev, nlen, ip, i, ir);
          if (i < rev) {
            const std::size_t b = at(nprev, nlen, ip, rev, ir);
            float ar = d[a], ai = d[a + 1];
            float br = d[b], bi = d[b + 1];
            if (scaled) {
              ar /= s;
              ai /= s;
              br /= s;
              bi /= s;
            }
            d[a] = br;
            d[a + 1] = bi;
            d[b] = ar;
            d[b + 1] = ai;
          } else if (scaled) {
            d[a] /= s;
            d[a + 1] /= s;
          }
        }
      }
    }
    // Next bit-reversed index: add one at the top bit, carrying downwards.
    std::int32_t m = nlen >> 1;
    while (m >= 1 && rev >= m) {
      rev -= m;
      m >>= 1;
    }
    rev += m;
  }
}

void DFT2(std::span<float> data, std::int32_t nprev, std::int32_t nlen, std::int32_t nrem,
          std::int32_t isign, std::int32_t /*lunpri*/, std::int32_t& ierr) {
  ierr = 0;
  if (nlen <= 1) return;
  float* d = data.data();
  const int log2n = log2_of(nlen);
  const float* tw = nprev == 1 && log2n <= kMaxTableLog2 ? twiddle_tables().of(log2n) : nullptr;
  if (tw != nullptr) {
    static const DftKernel kernel = best_dft_kernel();
    for (std::int32_t ir = 0; ir < nrem; ++ir) {
      kernel(d + at(1, nlen, 0, 0, ir), static_cast<std::size_t>(nlen), log2n, tw, isign);
    }
  } else if (isign > 0) {
    dft_strided<1>(d, nprev, nlen, nrem);
  } else {
    dft_strided<-1>(d, nprev, nlen, nrem);
  }
}

void FIXRL(std::span<float> data, std::int32_t n, std::int32_t nrem, std::int32_t isign,
           std::int32_t iform, std::int32_t /*lunpri*/, std::int32_t& ierr) {
  ierr = 0;
  float* d = data.data();
  const std::size_t m = static_cast<std::size_t>(n / 2);
  const std::size_t rows = nrem > 0 ? static_cast<std::size_t>(nrem) : 0;
  const bool inverse = iform < 0;

  if (m == 0) {
    // A real sequence of length 1 is its own transform: only the layout changes.
    if (inverse) {
      for (std::size_t r = 0; r < rows; ++r) d[r] = d[2 * r];
    } else {
      for (std::size_t r = rows; r-- > 0;) {
        d[2 * r] = d[r];
        d[2 * r + 1] = 0.0f;
      }
    }
    return;
  }

  if (inverse) {
    // Frequency M's real part goes into the imaginary slot of frequency 0, and the rows close
    // up from M + 1 to M complex values.
    for (std::size_t r = 0; r < rows; ++r) {
      float* src = d + 2 * (m + 1) * r;
      src[1] = src[2 * m];
      std::memmove(d + 2 * m * r, src, 2 * m * sizeof(float));
    }
  }

  for (std::size_t r = 0; r < rows; ++r) {
    float* row = d + 2 * m * r;
    const float a = row[0], b = row[1];
    row[0] = a + b;
    row[1] = a - b;
  }

  if (m > 1) {
    const Rotation rot(isign * kTwoPi / n);
    const double cos_theta = 1.0 + rot.cm1;
    // (zr - 1/2, zi) turns with the frequency; its magnitude stays 1/2.
    double pr = inverse ? 0.5 * rot.sn : -0.5 * rot.sn;
    double pi = inverse ? -0.5 * cos_theta : 0.5 * cos_theta;
    const std::size_t half = m / 2;
    for (std::size_t k = 1; k < half; ++k) {
      const float zr = static_cast<float>(0.5 + pr), zi = static_cast<float>(pi);
      for (std::size_t r = 0; r < rows; ++r) {
        float* zk = d + 2 * m * r + 2 * k;
        float* zm = d + 2 * m * r + 2 * (m - k);
        const float ar = zk[0], ai = zk[1];
        const float br = zm[0], bi = zm[1];
        const float dd = ar - br;
        const float ss = ai + bi;
        const float tr = zr * dd - zi * ss;
        const float ti = zi * dd + zr * ss;
        float kr = ar - tr, ki = ai - ti;
        float mr = br + tr, mi = bi - ti;
        if (inverse) {
          kr *= 2.0f;
          ki *= 2.0f;
          mr *= 2.0f;
          mi *= 2.0f;
        }
        zk[0] = kr;
        zk[1] = ki;
        zm[0] = mr;
        zm[1] = mi;
      }
      rot.advance(pr, pi);
      const double scale = 1.5 - 2.0 * (pr * pr + pi * pi);
      pr *= scale;
      pi *= scale;
    }
    // The middle frequency pairs with itself: its transform is the value or its conjugate.
    const bool negate = isign * (2 * iform + 1) < 0;
    for (std::size_t r = 0; r < rows; ++r) {
      float* zh = d + 2 * m * r + 2 * half;
      if (negate) zh[1] = -zh[1];
      if (inverse) {
        zh[0] *= 2.0f;
        zh[1] *= 2.0f;
      }
    }
  }

  if (!inverse) {
    // Rows spread from M to M + 1 complex values; the second number of the first pair is the
    // real value at frequency M.
    for (std::size_t r = rows; r-- > 0;) {
      float* dst = d + 2 * (m + 1) * r;
      std::memmove(dst, d + 2 * m * r, 2 * m * sizeof(float));
      dst[2 * m] = dst[1];
      dst[2 * m + 1] = 0.0f;
      dst[1] = 0.0f;
    }
  }
}

void FOUR2(std::span<float> data, std::span<const std::int32_t> n, std::int32_t ndim,
           std::int32_t isign, std::int32_t iform, std::int32_t lunpri, std::int32_t& ierr) {
  if ((isign != 1 && isign != -1) || iform < -1 || iform > 1 || ndim < 1 ||
      static_cast<std::size_t>(ndim) > n.size()) {
    ierr = 0;
    ERRORM("FOUR2 ", 10, lunpri, ierr);
    return;
  }
  const View1 dims(n);
  for (std::int32_t i = 1; i <= ndim; ++i) {
    const std::int32_t len = dims(i);
    if (len < 1 || (len & (len - 1)) != 0) {
      ierr = -1;
      ERRORM("FOUR2 ", 710, lunpri, ierr);
      write_line(ISETMC(mc::kTerminalOut), Line()
                                               .x(7)
                                               .a("N(")
                                               .i(i, 2)
                                               .a(")  = ")
                                               .i(len, 10)
                                               .a(" IS NOT A POWER OF TWO")
                                               .str());
      return;
    }
  }
  // Room the layout needs, counted in reals.
  std::int64_t rest = 1;
  for (std::int32_t i = 2; i <= ndim; ++i) rest *= dims(i);
  const std::int64_t n1 = n[0];
  const std::int64_t need = iform == 1 ? 2 * n1 * rest : (n1 + 2) * rest;
  if (need > static_cast<std::int64_t>(data.size()) || need > INT32_MAX) {
    ierr = -1;
    ERRORM("FOUR2 ", 720, lunpri, ierr);
    if (lunpri > 0) {
      write_line(lunpri, Line()
                             .x(7)
                             .a("THE TRANSFORM NEEDS ")
                             .i(need, 12)
                             .a(" REALS, THE ARRAY HOLDS ")
                             .i(static_cast<std::int64_t>(data.size()), 12)
                             .str());
    }
    return;
  }

  auto product = [&](std::int32_t from, std::int32_t to) {  // N(from..to), 1-based
    std::int32_t p = 1;
    for (std::int32_t i = from; i <= to; ++i) p *= dims(i);
    return p;
  };
  const std::int32_t half = n[0] / 2;

  if (iform >= 0) {
    std::int32_t nprev = 1;
    for (std::int32_t i = 1; i <= ndim; ++i) {
      const std::int32_t nscale = dims(i);
      std::int32_t nlen = (i == 1 && iform == 0) ? half : nscale;
      const std::int32_t nrem = product(i + 1, ndim);
      BITRV(data, nprev, nlen, nrem, nscale, lunpri, ierr);
      if (ierr == 0) DFT2(data, nprev, nlen, nrem, isign, lunpri, ierr);
      if (ierr == 0 && i == 1 && iform == 0) {
        FIXRL(data, n[0], nrem, isign, iform, lunpri, ierr);
        nlen = half + 1;
      }
      if (ierr != 0) {
        ERRORM("FOUR2 ", 40, lunpri, ierr);
        return;
      }
      nprev *= nlen;
    }
  } else {
    for (std::int32_t i = ndim; i >= 1; --i) {
      const std::int32_t nscale = dims(i);
      const std::int32_t nrem = product(i + 1, ndim);
      std::int32_t nprev = 1;
      std::int32_t nlen = nscale;
      if (i == 1) {
        FIXRL(data, n[0], nrem, isign, iform, lunpri, ierr);
        if (ierr != 0) {
          ERRORM("FOUR2 ", 80, lunpri, ierr);
          return;
        }
        nlen = half;
      } else {
        nprev = (half + 1) * product(2, i - 1);
      }
      BITRV(data, nprev, nlen, nrem, nscale, lunpri, ierr);
      if (ierr == 0) DFT2(data, nprev, nlen, nrem, isign, lunpri, ierr);
      if (ierr != 0) {
        ERRORM("FOUR2 ", 90, lunpri, ierr);
        return;
      }
    }
  }
  ierr = 0;
}

void CZERO(std::span<float> c, std::int32_t n) {
  if (n <= 0) return;
  std::memset(c.data(), 0, 2 * static_cast<std::size_t>(n) * sizeof(float));
}

}  // namespace orva
