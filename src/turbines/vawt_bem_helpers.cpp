/*
 * Forwards the matrix and cross products to the shared rotor_vectors routines and adds the
 * vertical-axis model's own error handling. DOT and CROSS count their failures in the log behind
 * vawt_error_log; the matrix products count nothing.
 */
#include "turbines/vawt_bem_helpers.h"

#include <numeric>

#include "base/module_state.h"
#include "turbines/rotor_vectors.h"

namespace orva::vawt_bem {

namespace {

using I32 = std::int32_t;

constexpr std::string_view kLastText = "Deep-stall AOA is outside reasonable bounds.";

// A type of its own, so that the program holds this log beside the horizontal-axis one.
struct VawtErrorLog : BemErrorLog {
  VawtErrorLog() : BemErrorLog(kLastText) {}
};

// Declared ahead because the log's accessor names it and it calls the accessor in turn.
void reset_log();

}  // namespace

BemErrorLog& vawt_error_log() { return module_instance<VawtErrorLog>(reset_log); }

namespace {
void reset_log() { vawt_error_log() = BemErrorLog(kLastText); }
}  // namespace

void MATVECMULT(std::span<double> y, Matrix1<const double> A, std::span<const double> x, I32 n) {
  rotor_vectors::matrix_times_vector(y, A, x, n);
}

void MATMATMULT(Matrix1<double> C, Matrix1<const double> A, Matrix1<const double> B, I32 m,
                I32 n) {
  rotor_vectors::matrix_times_matrix(C, A, B, m, n);
}

double DOT(std::span<const double> a, std::span<const double> b) {
  // Tested before the sum, because inner_product reads as many values of b as a holds.
  if (a.size() != b.size() || a.empty()) {
    LOGERROR(vawt_error_log(), kVectorLengths);
    return 0.0;
  }
  return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

void CROSS(std::span<double> c, std::span<const double> a, std::span<const double> b) {
  if (!rotor_vectors::cross_product(c, a, b)) LOGERROR(vawt_error_log(), kVectorLengths);
}

}  // namespace orva::vawt_bem
