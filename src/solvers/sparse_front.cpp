#include "solvers/sparse_front.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orva::sparse_front {
namespace {

using I64 = std::int64_t;

// Four doubles (a GNU vector type): two SSE2 registers in the portable kernel, one AVX register
// in the wide one. Lanes never mix, and without contraction each lane's arithmetic is IEEE
// multiply and add in program order whatever the width.
typedef double V4 __attribute__((vector_size(32)));
// The same at any double's address, for loads and stores in place.
typedef double V4u __attribute__((vector_size(32), aligned(8), may_alias));

constexpr I64 kKc = 64;   // panel columns applied per sweep over the rest of the front
constexpr I64 kNb = 8;    // columns factorised one by one inside a panel
constexpr I64 kMc = 128;  // panel rows kept packed at a time (a multiple of every strip height)

// Offset (0-based) of column k (0-based) in a packed lower triangle of order n.
inline I64 col_off(I64 k, I64 n) { return k * n - k * (k - 1) / 2; }

// y[0..len) -= sum over q < CNT of t[q] * x[q][0..len)
template <int CNT>
inline void axpy_group(double* __restrict y, I64 len, const double* const* x, const double* t) {
  for (I64 r = 0; r < len; ++r) {
    double acc = 0.0;
    for (int q = 0; q < CNT; ++q) acc += t[q] * x[q][r];
    y[r] -= acc;
  }
}

// Column c of the front, rows c .. n-1, less the contributions of the pivot columns k0 .. c-1
// (fewer than kNb): a(r, c) -= sum_k L(r, k) D(k) L(c, k).
void update_column(double* front, I64 n, I64 c, I64 k0) {
  const int cnt = static_cast<int>(c - k0);
  const double* x[kNb];
  double t[kNb];
  for (int q = 0; q < cnt; ++q) {
    const double* colk = front + col_off(k0 + q, n);
    t[q] = colk[0] * colk[c - (k0 + q)];
    x[q] = colk + (c - (k0 + q));
  }
  double* y = front + col_off(c, n);
  const I64 len = n - c;
  switch (cnt) {
    case 1: axpy_group<1>(y, len, x, t); break;
    case 2: axpy_group<2>(y, len, x, t); break;
    case 3: axpy_group<3>(y, len, x, t); break;
    case 4: axpy_group<4>(y, len, x, t); break;
    case 5: axpy_group<5>(y, len, x, t); break;
    case 6: axpy_group<6>(y, len, x, t); break;
    case 7: axpy_group<7>(y, len, x, t); break;
    default: break;
  }
}

// Left-looking factorisation of pivot columns c0 .. c1-1 (at most kNb) of a front to which the
// columns before c0 are already applied. Returns the failing column or -1.
I64 factor_columns(double* front, I64 n, I64 c0, I64 c1, double* diag, PivotState& st) {
  for (I64 c = c0; c < c1; ++c) {
    if (c > c0) update_column(front, n, c, c0);
    double* col = front + col_off(c, n);
    const double e = col[0];
    const double f = diag[c];
    if (std::fabs(f) * st.tol1 >= std::fabs(e)) return c;
    if (e < 0.0) ++st.negatives;
    diag[c] = e;
    st.tol2 = std::max(st.tol2, f / e);
    const double inv = 1.0 / e;
    for (I64 r = 1; r < n - c; ++r) col[r] *= inv;
  }
  return -1;
}

// Columns j0 .. j1-1 of the front, rows j .. n-1 of each, less the contributions of the
// factorised columns k0 .. k1-1 (at most kKc, all before j0): a(r, j) -= sum_k L(r, k) W(j, k)
// with W(j, k) = D(k) L(j, k). The panel rows are packed kMc at a time into strips of MR rows;
// each strip meets four target columns at once in registers. Every element sums its products
// in k order from zero and subtracts the sum once, whatever the strip height.
template <int MR>
[[gnu::always_inline]] inline void rank_update(double* front, I64 n, I64 k0, I64 k1, I64 j0,
                                               I64 j1, double* abuf, double* wbuf) {
  const I64 kc = k1 - k0;
  if (kc <= 0 || j0 >= j1) return;
  I64 koff[kKc];  // L(r, k0 + k) is front[koff[k] + r]
  for (I64 k = 0; k < kc; ++k) koff[k] = col_off(k0 + k, n) - (k0 + k);
  for (I64 r0 = j0; r0 < n; r0 += kMc) {
    const I64 r1 = std::min(r0 + kMc, n);
    const I64 strips = (r1 - r0 + MR - 1) / MR;
    for (I64 s = 0; s < strips; ++s) {
      double* dst = abuf + s * kc * MR;
      const I64 rs = r0 + s * MR;
      const I64 cnt = std::min<I64>(MR, r1 - rs);
      for (I64 k = 0; k < kc; ++k) {
        const double* src = front + koff[k] + rs;
        if (cnt == MR) {
          for (int i = 0; i < MR; ++i) dst[k * MR + i] = src[i];
        } else {
          for (I64 i = 0; i < MR; ++i) dst[k * MR + i] = i < cnt ? src[i] : 0.0;
        }
      }
    }
    const I64 jend = std::min(j1, r1);
    for (I64 jb = j0; jb < jend; jb += 4) {
      const int nr = static_cast<int>(std::min<I64>(4, j1 - jb));
      double* c[4] = {nullptr, nullptr, nullptr, nullptr};
      for (int q = 0; q < nr; ++q) c[q] = front + col_off(jb + q, n) - (jb + q);
      // W(jb .. jb+3, k): four neighbours in column k. Values past column j1 - 1 are never
      // stored back, so they need only be readable.
      for (I64 k = 0; k < kc; ++k) {
        const double dk = front[koff[k] + k0 + k];
        const double* lj = front + koff[k] + jb;
        if (jb + 4 <= n) {
          *reinterpret_cast<V4u*>(wbuf + 4 * k) = *reinterpret_cast<const V4u*>(lj) * dk;
        } else {
          for (int q = 0; q < 4; ++q) wbuf[4 * k + q] = q < nr ? dk * lj[q] : 0.0;
        }
      }
      for (I64 s = (std::max(r0, jb) - r0) / MR; s < strips; ++s) {
        const I64 rs = r0 + s * MR;
        const double* a = abuf + s * kc * MR;
        V4 acc[MR / 4][4] = {};
        for (I64 k = 0; k < kc; ++k) {
          const double* w = wbuf + 4 * k;
#pragma GCC unroll 4
          for (int h = 0; h < MR / 4; ++h) {
            const V4 av = *reinterpret_cast<const V4u*>(a + k * MR + 4 * h);
            acc[h][0] += av * w[0];
            acc[h][1] += av * w[1];
            acc[h][2] += av * w[2];
            acc[h][3] += av * w[3];
          }
        }
        if (nr == 4 && rs >= jb + 3 && rs + MR <= n) {
#pragma GCC unroll 4
          for (int q = 0; q < 4; ++q) {
#pragma GCC unroll 4
            for (int h = 0; h < MR / 4; ++h) {
              *reinterpret_cast<V4u*>(c[q] + rs + 4 * h) -= acc[h][q];
            }
          }
        } else {
          // The diagonal corner and the last rows: only rows r >= j below n.
          double t[MR / 4][4][4];
          std::memcpy(t, acc, sizeof t);
          for (int q = 0; q < nr; ++q) {
            for (int i = 0; i < MR; ++i) {
              const I64 r = rs + i;
              if (r >= jb + q && r < n) c[q][r] -= t[i / 4][q][i % 4];
            }
          }
        }
      }
    }
  }
}

template <int MR>
[[gnu::always_inline]] inline I64 factor_panels(double* front, I64 n, I64 p, double* diag,
                                                PivotState& st) {
  alignas(32) double abuf[kMc * kKc];
  alignas(32) double wbuf[4 * kKc];
  for (I64 ka = 0; ka < p; ka += kKc) {
    const I64 kb = std::min(ka + kKc, p);
    for (I64 sa = ka; sa < kb; sa += kNb) {
      const I64 sb = std::min(sa + kNb, kb);
      const I64 bad = factor_columns(front, n, sa, sb, diag, st);
      if (bad >= 0) return bad;
      rank_update<MR>(front, n, sa, sb, sb, kb, abuf, wbuf);
    }
    rank_update<MR>(front, n, ka, kb, kb, n, abuf, wbuf);
  }
  return -1;
}

I64 factor_portable(double* front, I64 n, I64 p, double* diag, PivotState& st) {
  return factor_panels<4>(front, n, p, diag, st);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) I64 factor_wide(double* front, I64 n, I64 p, double* diag,
                                                PivotState& st) {
  return factor_panels<8>(front, n, p, diag, st);
}
#endif

}  // namespace

Isa best_isa() {
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2") ? Isa::Wide : Isa::Portable;
#else
  return Isa::Portable;
#endif
}

I64 factor_front(double* front, I64 n, I64 p, double* diag, PivotState& st, Isa isa) {
#if defined(__x86_64__)
  if (isa == Isa::Wide) return factor_wide(front, n, p, diag, st);
#else
  (void)isa;
#endif
  return factor_portable(front, n, p, diag, st);
}

}  // namespace orva::sparse_front
