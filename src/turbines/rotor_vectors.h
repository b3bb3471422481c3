// The vector and matrix products both rotor models use. On a size mismatch the result is zero
// and the call answers false; each model counts that in its own log, or not, as it does.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva::rotor_vectors {

// y(1:n) = A x when the columns of A equal the length of x and its rows n.
bool matrix_times_vector(std::span<double> y, Matrix1<const double> A, std::span<const double> x,
                         std::int32_t n);
// C(1:m, 1:n) = A B when the columns of A equal the rows of B, A has m rows and B n columns.
bool matrix_times_matrix(Matrix1<double> C, Matrix1<const double> A, Matrix1<const double> B,
                         std::int32_t m, std::int32_t n);
// c = a x b when all three have length 3.
bool cross_product(std::span<double> c, std::span<const double> a, std::span<const double> b);

}  // namespace orva::rotor_vectors
