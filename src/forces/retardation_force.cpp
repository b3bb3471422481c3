#include "forces/retardation_force.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/lanes.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"

namespace orva {
namespace {

using I32 = std::int32_t;

// Row P + l of a history, circular over its L rows (l < L, so it wraps at most once).
I32 lag_row(I32 P, I32 l, I32 L) { return P + l > L ? P + l - L : P + l; }

// s plus the products a(k) b(k), k = 1..count, added one by one in that order (the order fixes
// the bits), four to a pass so that the loop costs little beside the arithmetic.
double add_products(double s, std::span<const float> a, std::span<const float> b) {
  const float* x = a.data();
  const float* y = b.data();
  const std::size_t count = a.size();
  std::size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    s += static_cast<double>(x[k] * y[k]);
    s += static_cast<double>(x[k + 1] * y[k + 1]);
    s += static_cast<double>(x[k + 2] * y[k + 2]);
    s += static_cast<double>(x[k + 3] * y[k + 3]);
  }
  for (; k < count; ++k) s += static_cast<double>(x[k] * y[k]);
  return s;
}

// Up to six independent sums of the same length side by side: s[l] plus the products
// a[l](k) b[l](k), k = 0..count - 1, for the 2 N lanes l. Each sum takes exactly add_products'
// steps (the single-precision product widened, then added, in k order); two sums run in the two
// lanes of a D2, four lags at a time, so that a pass costs about half as much per product.
template <int N>
void add_products_lanes(std::array<double, 6>& s, const std::array<const float*, 6>& a,
                        const std::array<const float*, 6>& b, std::size_t count) {
  static_assert(N >= 1 && N <= 3);
  using lanes::D2;
  using lanes::F4;
  std::size_t k = 0;
  if (count >= 4) {
    std::array<D2, N> acc;
#pragma GCC unroll 3
    for (int p = 0; p < N; ++p) acc[p] = D2::set(s[2 * p], s[2 * p + 1]);
    for (; k + 4 <= count; k += 4) {
#pragma GCC unroll 3
      for (int p = 0; p < N; ++p) {
        const F4 p0 = F4::load(a[2 * p] + k) * F4::load(b[2 * p] + k);
        const F4 p1 = F4::load(a[2 * p + 1] + k) * F4::load(b[2 * p + 1] + k);
        // The two sums' products of one lag at a time, widened and added.
        const F4 lo = zip_low(p0, p1);
        const F4 hi = zip_high(p0, p1);
        acc[p] = acc[p] + lo.widen_low();
        acc[p] = acc[p] + lo.widen_high();
        acc[p] = acc[p] + hi.widen_low();
        acc[p] = acc[p] + hi.widen_high();
      }
    }
#pragma GCC unroll 3
    for (int p = 0; p < N; ++p) {
      s[2 * p] = acc[p].lo();
      s[2 * p + 1] = acc[p].hi();
    }
  }
  for (int l = 0; l < 2 * N; ++l) {
    s[l] = add_products(s[l], std::span(a[l] + k, count - k), std::span(b[l] + k, count - k));
  }
}

// The memory sum of a kernel of m values at VALUES(n): lags 1 .. m - 1 against column j, rows
// P + 1 .. L and then, past the wrap, rows 1 onwards (m <= L, so it wraps at most once).
double memory_sum(const View1<float>& values, I32 n, I32 m, const Matrix1<float>& hist, I32 P,
                  I32 L, I32 j) {
  if (m <= 1) return 0.0;
  const View1<float> column = hist.column(j);
  const I32 before_wrap = std::min(m - 1, L - P);
  double s = add_products(0.0, values.span(n + 1, before_wrap), column.span(P + 1, before_wrap));
  const I32 after_wrap = m - 1 - before_wrap;
  if (after_wrap > 0) {
    s = add_products(s, values.span(n + 1 + before_wrap, after_wrap),
                     column.span(lag_row(P, before_wrap + 1, L), after_wrap));
  }
  return s;
}

// The memory sums S(1..g) of g terms t0 .. t0 + g - 1 (g even, up to six) whose kernels have
// the same m values, each the bits memory_sum gives.
void memory_sums(const Matrix1<const I32>& terms, I32 t0, I32 g, const View1<float>& values,
                 const Matrix1<float>& hist, I32 P, I32 L, std::array<double, 6>& S) {
  S.fill(0.0);
  const I32 m = terms(3, t0);
  if (m <= 1) return;
  const I32 before_wrap = std::min(m - 1, L - P);
  const I32 after_wrap = m - 1 - before_wrap;
  const auto pass = [&](I32 lag, I32 row, I32 count) {
    std::array<const float*, 6> a{}, b{};
    for (I32 l = 0; l < g; ++l) {
      a[static_cast<std::size_t>(l)] = values.span(terms(4, t0 + l) + lag, count).data();
      b[static_cast<std::size_t>(l)] = hist.column(terms(2, t0 + l)).span(row, count).data();
    }
    const auto n = static_cast<std::size_t>(count);
    if (g == 6) {
      add_products_lanes<3>(S, a, b, n);
    } else if (g == 4) {
      add_products_lanes<2>(S, a, b, n);
    } else {
      add_products_lanes<1>(S, a, b, n);
    }
  };
  pass(1, P + 1, before_wrap);
  if (after_wrap > 0) pass(1 + before_wrap, lag_row(P, before_wrap + 1, L), after_wrap);
}

// How many terms from t0 on form their memory sums together: 2, 4 or 6 terms whose kernels
// have the same length, none of whose lags is the memory sum of an earlier term of the group
// (each term stores its sum in turn, before the next term's sum would have been formed); 1 when
// no two qualify.
I32 group_size(const Matrix1<const I32>& terms, I32 t0, I32 NT) {
  const I32 m = terms(3, t0);
  I32 g = 1;
  while (g < 6 && t0 + g <= NT && terms(3, t0 + g) == m) {
    const I32 lag0 = terms(4, t0 + g);
    bool apart = true;
    for (I32 t = t0; t < t0 + g; ++t) {
      const I32 slot = terms(4, t) + m;
      if (slot > lag0 && slot < lag0 + m) apart = false;
    }
    if (!apart) break;
    ++g;
  }
  return g == 1 ? 1 : g - g % 2;
}

// A kernel needs its m - 1 lags in rows other than the newest: m <= L.
void report_long_kernel(std::string_view what, I32 body, I32 item, I32 m, I32 L, I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "     *** ERROR ***");
  write_line(LPU, " " + std::string(what) + fmt_i(item, 4) + " OF BODY" + fmt_i(body, 4) + " HAS" +
                      fmt_i(m, 6) + " KERNEL VALUES, ITS VELOCITY HISTORY" + fmt_i(L, 6) +
                      " ROWS");
}

}  // namespace

void FTDRET(I32 NT, std::span<const I32> TERMS, std::span<float> VALUES, I32 P, I32 L,
            std::span<float> HIST, std::span<const float> VR, std::span<double> F, I32 ITER,
            I32 K, std::span<const double> R, double DT, I32 IBODY, I32 LPU, I32& ierr) {
  const View1 f{F};
  for (I32 i = 1; i <= 6; ++i) f(i) = 0.0;
  const Matrix1<const I32> terms(TERMS, 4, NT > 0 ? NT : 0);
  for (I32 t = 1; t <= NT; ++t) {
    if (terms(3, t) > L) {
      report_long_kernel("RETARDATION TERM", IBODY, t, terms(3, t), L, LPU);
      ierr = -1;
      return;
    }
  }
  const View1 values{VALUES};
  const View1 vr{VR};
  const Matrix1<float> hist(HIST, L, 6);
  const bool commit = ITER == 0 && K == 1;
  if (commit) {
    for (I32 j = 1; j <= 6; ++j) hist(P, j) = vr(j);
  }
  // A committing evaluation forms the memory sums of a group of terms together (group_size);
  // each term of the group stores and uses its own in its turn.
  std::array<double, 6> formed{};
  I32 first = 1, last = 0;  // the group in `formed`
  for (I32 t = 1; t <= NT; ++t) {
    const I32 i = terms(1, t), j = terms(2, t), m = terms(3, t), n = terms(4, t);
    double s;
    if (commit) {
      if (t > last) {
        const I32 g = group_size(terms, t, NT);
        if (g == 1) {
          formed[0] = memory_sum(values, n, m, hist, P, L, j);
        } else {
          memory_sums(terms, t, g, values, hist, P, L, formed);
        }
        first = t;
        last = t + g - 1;
      }
      s = formed[static_cast<std::size_t>(t - first)];
      values(n + m) = static_cast<float>(s);
    } else {
      s = values(n + m);
    }
    f(i) += (s + static_cast<double>(values(n) * vr(j))) * DT;
  }
  TTV6(F, R);
  for (I32 i = 1; i <= 6; ++i) f(i) = -f(i);
}

void FTRETH(I32 IEND, double DT, std::span<const I32> TERM, std::span<float> VALUES, I32 P,
            I32 ITER, I32 K, I32 L, std::span<float> HIST, std::span<const float> V,
            std::span<float> FH) {
  const View1 fh{FH};
  for (I32 i = 1; i <= 6; ++i) fh(i) = 0.0f;
  const I32 a = IEND == 1 ? 2 : 12, c = IEND == 1 ? 12 : 2;
  const View1 term{TERM};
  const View1 values{VALUES};
  const View1 v{V};
  const Matrix1<float> hist(HIST, L, 6);
  const bool commit = ITER == 0 && K == 1;
  for (I32 j = 1; j <= 6; ++j) {
    for (I32 i = 1; i <= 6; ++i) {
      const I32 w = 17 + a * (j - 1) + c * (i - 1);
      const I32 m = term(w), n = term(w + 1);
      if (m <= 0) continue;
      double s;
      if (commit) {
        s = memory_sum(values, n, m, hist, P, L, j);
        values(n + m + IEND) = static_cast<float>(s);
      } else {
        s = values(n + m + IEND);
      }
      fh(i) += static_cast<float>((s + static_cast<double>(values(n) * v(j))) * DT);
    }
  }
  for (I32 i = 1; i <= 6; ++i) fh(i) = -fh(i);
}

void FOHCPL(const HydroCouplingData& data, I32 IBODY, std::span<double> F, I32 ITER, I32 K,
            std::span<const double> R, double DT, I32& FOUND, I32 LPU, I32& ierr) {
  const View1 f{F};
  for (I32 i = 1; i <= 6; ++i) f(i) = 0.0;
  FOUND = 0;
  const Matrix1<const I32> cpl(data.khcpl, data.nwcpl, data.ncpl);
  I32 c = 0;
  for (I32 k = 1; k <= data.ncpl && c == 0; ++k) {
    if (cpl(13, k) == IBODY || cpl(14, k) == IBODY) c = k;
  }
  if (c == 0) return;
  const I32 iend = cpl(13, c) == IBODY ? 1 : 0;
  const I32 other = iend == 1 ? cpl(14, c) : cpl(13, c);
  if (cpl(16, c) <= 0) return;

  const Matrix1<const I32> kbdy(data.kbdy, data.nikbdy, data.nbdy);
  const I32 L = kbdy(116, other);
  const auto term = Matrix1<const I32>(data.kterm, data.nwcpl, data.ncpl).column(c);
  for (I32 p = 1; p <= 6; ++p) {
    for (I32 q = 1; q <= 6; ++q) {
      const I32 m = term(17 + 12 * (p - 1) + 2 * (q - 1));
      if (m > L) {
        report_long_kernel("HYDRODYNAMIC COUPLING", IBODY, c, m, L, LPU);
        ierr = -1;
        return;
      }
    }
  }

  const Matrix1<const I32> methods(data.methods, 2 * data.ng, data.nbdy);
  const bool keep_yaw = methods(2 * 8, other) == 1;
  const Matrix1<const double> state(data.state, 12, data.nbdy);
  const View1 posini{data.posini};
  const std::array<double, 3> angles{
      state(4, other), state(5, other),
      keep_yaw ? state(6, other) - static_cast<double>(posini(6 * (other - 1) + 6)) : 0.0};
  std::array<double, 9> turn{};
  D_TRAMAT(angles, turn);
  const Matrix1<const double> velloc(data.velloc, 6, data.nbdy);
  std::array<double, 3> lin{velloc(1, other), velloc(2, other), velloc(3, other)};
  std::array<double, 3> rot{velloc(4, other), velloc(5, other), velloc(6, other)};
  TV3(lin, turn);
  if (!keep_yaw) TV3(rot, turn);
  std::array<float, 6> v{};
  const View1 vv{v};
  for (I32 j = 1; j <= 3; ++j) {
    vv(j) = static_cast<float>(View1{lin}(j));
    vv(j + 3) = static_cast<float>(View1{rot}(j));
  }
  const Matrix1<I32> pointers(data.pointers, 2, data.nbdy);
  const I32 P = pointers(2, other);
  const auto hist = View1{data.hist}.subview(pointers(1, other), 6 * L).all();
  const Matrix1<float> rows(hist, L, 6);
  if (K == 1 && ITER == 0) {
    for (I32 j = 1; j <= 6; ++j) rows(P, j) = vv(j);
  }
  FOUND = 1;
  std::array<float, 6> fh{};
  FTRETH(iend, DT, term.all(), data.values, P, ITER, K, L, hist, v, fh);
  for (I32 i = 1; i <= 6; ++i) f(i) = View1{fh}(i);
  TTV6(F, R);
}

}  // namespace orva
