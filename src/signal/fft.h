// The suite's discrete Fourier transform: in place, any number of dimensions, complex or real
// data, dimension lengths that are powers of two.
//
// Normalisation: every dimension of length n is scaled by 1/sqrt(n) in BOTH directions,
//   X(k) = (1/sqrt(n)) * sum_j x(j) * exp(ISIGN * 2*pi*i * j*k / n),
// so a transform with one sign followed by one with the other returns the input, and the
// amplitude formulas of the wave and wind generation rely on that scale. For real data the
// factor is 1/sqrt(N(1)) for the first dimension.
//
// Layout: single-precision values; a complex value is a pair (real, imaginary); for several
// dimensions the first index varies fastest. Real data (IFORM = 0, forward) holds N(1) reals per
// row, packed, and comes back as N(1)/2 + 1 complex values per row, so the array needs
// N(1) + 2 reals of room per row; half-complex data (IFORM = -1, back to real) is that layout in
// reverse. The values at frequency 0 and N(1)/2 carry imaginary part 0.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Transforms DATA in place. ISIGN = +1 or -1 (sign of the exponent); IFORM = 1 complex data,
// 0 real data forward, -1 half-complex data back to real. Illegal arguments, a length that is
// not a power of two, or an array too small for the layout leave DATA untouched and give
// ierr = -1 with a report on LUNPRI.
void FOUR2(std::span<float> data, std::span<const std::int32_t> n, std::int32_t ndim,
           std::int32_t isign, std::int32_t iform, std::int32_t lunpri, std::int32_t& ierr);

// Bit-reversal reordering of one dimension of NLEN complex points, NPREV complex values per step
// of the dimension and NREM blocks after it, dividing every value once by sqrt(NSCALE).
void BITRV(std::span<float> data, std::int32_t nprev, std::int32_t nlen, std::int32_t nrem,
           std::int32_t nscale, std::int32_t lunpri, std::int32_t& ierr);

// Butterfly passes of one dimension on bit-reversed data (radix 2 once when needed, then
// radix 4). The twiddle factors of a contiguous dimension (NPREV = 1) come from a table per
// length, computed in double precision at the first transform of that length and kept (module
// state, cleared by the module reset); other dimensions, lengths above 2^24 and a table there is
// no room for compute the same values pass by pass.
void DFT2(std::span<float> data, std::int32_t nprev, std::int32_t nlen, std::int32_t nrem,
          std::int32_t isign, std::int32_t lunpri, std::int32_t& ierr);

// Conversion between the half-length complex transform of a real first dimension of length N
// and the transform of the real sequence (IFORM >= 0: forward, rows spread from N/2 to N/2 + 1
// complex values; IFORM < 0: inverse, rows closed up to N/2 complex values). NREM rows.
void FIXRL(std::span<float> data, std::int32_t n, std::int32_t nrem, std::int32_t isign,
           std::int32_t iform, std::int32_t lunpri, std::int32_t& ierr);

// Sets N complex values (2N reals) to zero; N <= 0 does nothing.
void CZERO(std::span<float> c, std::int32_t n);

}  // namespace orva
