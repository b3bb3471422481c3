/*
 * Runs elementary vector operations and array copies over the first n items of the spans given.
 * Each arithmetic routine wraps its spans in 1-based views and passes a small per-element function
 * to one shared loop, while the plain copies go through one template that converts the item type.
 * Nothing is allocated and no state is kept between calls.
 */
#include "lines/cable_vectors.h"

#include <cmath>

#include "base/views.h"

namespace orva {
namespace {

// Applies op(i) for i = 1..n.
template <class Op>
void each(std::int32_t n, Op op) {
  // The index starts at 1 to match View1, and the test comes before the first step, so n of 0 or
  // below touches no element.
  for (std::int32_t i = 1; i <= n; ++i) op(i);
}

// The cast covers both equal types, where it changes nothing, and float to double or back. The
// caller must give both spans at least n items.
template <class From, class To>
void copy_items(std::span<const From> from, std::span<To> to, std::int32_t n) {
  const View1<const From> f(from);
  const View1<To> t(to);
  each(n, [&](std::int32_t i) { t(i) = static_cast<To>(f(i)); });
}

}  // namespace

void DSCALVC(std::span<double> v, std::int32_t n, double s) {
  const View1<double> x(v);
  each(n, [&](std::int32_t i) { x(i) *= s; });
}

void DABSVEC(std::span<double> v, std::int32_t n) {
  const View1<double> x(v);
  each(n, [&](std::int32_t i) { x(i) = std::fabs(x(i)); });
}

void DADVEC1(std::int32_t n, std::span<double> a, std::span<const double> b, double s) {
  const View1<double> x(a);
  const View1<const double> y(b);
  each(n, [&](std::int32_t i) { x(i) = y(i) * s + x(i); });
}

void DADVEC2(std::int32_t n, std::span<const double> a, std::span<const double> b, double s,
             std::span<double> c) {
  const View1<const double> x(a);
  const View1<const double> y(b);
  const View1<double> z(c);
  each(n, [&](std::int32_t i) { z(i) = y(i) * s + x(i); });
}

void DVECSUM(std::int32_t n, std::span<double> a, std::span<const double> b) {
  // Multiplying by 1.0 is exact, so this gives the plain sum.
  DADVEC1(n, a, b, 1.0);
}

void DVECDIF(std::int32_t n, std::span<double> a, std::span<const double> b) {
  const View1<double> x(a);
  const View1<const double> y(b);
  each(n, [&](std::int32_t i) { x(i) -= y(i); });
}

double DVECDOT(std::span<const double> a, std::span<const double> b, std::int32_t n) {
  const View1<const double> x(a);
  const View1<const double> y(b);
  double s = 0.0;
  each(n, [&](std::int32_t i) { s += x(i) * y(i); });
  return s;
}

void DADSVEC(std::int32_t n, std::span<double> v, double s) {
  const View1<double> x(v);
  each(n, [&](std::int32_t i) { x(i) += s; });
}

double DAVVEC(std::span<const double> v, std::int32_t n) {
  // Without this return, n = 0 would divide 0 by 0 and give NaN.
  if (n <= 0) return 0.0;
  const View1<const double> x(v);
  double s = 0.0;
  each(n, [&](std::int32_t i) { s += x(i); });
  return s / n;
}

void RATODA(std::span<const float> r, std::span<double> d, std::int32_t n) { copy_items(r, d, n); }
void DATORA(std::span<const double> d, std::span<float> r, std::int32_t n) { copy_items(d, r, n); }
void RATORA(std::span<const float> from, std::span<float> to, std::int32_t n) {
  copy_items(from, to, n);
}
void DATODA(std::span<const double> from, std::span<double> to, std::int32_t n) {
  copy_items(from, to, n);
}
void IATOIA(std::span<const std::int32_t> from, std::span<std::int32_t> to, std::int32_t n) {
  copy_items(from, to, n);
}

// n counts the entries of index, not of from. The indices are 1-based and may repeat: from = {10,
// 20, 30} with index = {3, 1, 3} gives {30, 10, 30}. An index must lie within from.
void RTRIND(std::span<const std::int32_t> from, std::span<std::int32_t> to, std::int32_t n,
            std::span<const std::int32_t> index) {
  const View1<const std::int32_t> f(from);
  const View1<std::int32_t> t(to);
  const View1<const std::int32_t> k(index);
  each(n, [&](std::int32_t i) { t(i) = f(k(i)); });
}

}  // namespace orva
