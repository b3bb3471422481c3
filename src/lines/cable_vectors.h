// Elementary double-precision vector loops and array copies of the cable library. Every
// operation does nothing (a function gives 0) when n is 0 or below; element i of an output is
// formed from element i of the inputs, i ascending. Inputs and outputs must not overlap, apart
// from the in-place update of the first vector.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

void DSCALVC(std::span<double> v, std::int32_t n, double s);                             // v = v s
void DABSVEC(std::span<double> v, std::int32_t n);                                       // v = |v|
void DADVEC1(std::int32_t n, std::span<double> a, std::span<const double> b, double s);  // a += b s
void DADVEC2(std::int32_t n, std::span<const double> a, std::span<const double> b, double s,
             std::span<double> c);                                             // c = b s + a
void DVECSUM(std::int32_t n, std::span<double> a, std::span<const double> b);  // a += b
void DVECDIF(std::int32_t n, std::span<double> a, std::span<const double> b);  // a -= b
// Sum of a(i) b(i), added in index order.
double DVECDOT(std::span<const double> a, std::span<const double> b, std::int32_t n);
void DADSVEC(std::int32_t n, std::span<double> v, double s);  // v += s
// Mean of v(1..n), summed in index order and divided once.
double DAVVEC(std::span<const double> v, std::int32_t n);

void RATODA(std::span<const float> r, std::span<double> d, std::int32_t n);
// Rounded to single precision; beyond its range an infinity of the same sign.
void DATORA(std::span<const double> d, std::span<float> r, std::int32_t n);
void RATORA(std::span<const float> from, std::span<float> to, std::int32_t n);
void DATODA(std::span<const double> from, std::span<double> to, std::int32_t n);
void IATOIA(std::span<const std::int32_t> from, std::span<std::int32_t> to, std::int32_t n);
// to(i) = from(index(i)): a gather of 32-bit items.
void RTRIND(std::span<const std::int32_t> from, std::span<std::int32_t> to, std::int32_t n,
            std::span<const std::int32_t> index);

}  // namespace orva
