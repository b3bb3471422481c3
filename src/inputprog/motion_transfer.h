// First-order motion transfer functions of the input program's body: the rigid-body equations
// of motion solved in the frequency domain for every wave frequency and direction of its
// excitation (RAOCAL, CMOTV) with a full-pivoting Gauss-Jordan solver (MATINS).
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// Solves A X = B in place (A: N x N with leading dimension NDIM, left holding its inverse; B:
// N x M with leading dimension NDIMB, left holding the solutions). IWORK: 3 NDIM integers.
// ISTAT 1 solved, 2 singular. DET: the determinant.
void MATINS(std::span<double> A, std::int32_t NDIM, std::int32_t N, std::span<double> B,
            std::int32_t NDIMB, std::int32_t M, double& DET, std::int32_t& ISTAT,
            std::span<std::int32_t> IWORK);

// Motions X(6) of one frequency W and direction: (C - W^2 A + i W (B + B2)) X = F + F2, with the
// 6 x 6 matrices by columns. F becomes F + F2. A singular system is reported on IUNIT and ISING
// set to 1 (X is then zero); otherwise ISING is 0.
void CMOTV(float W, std::span<const float> A, std::span<const float> B,
           std::span<const float> B2, std::span<const float> C,
           std::span<std::complex<float>> F, std::span<const std::complex<float>> F2,
           std::int32_t IPRI, std::int32_t IUNIT, std::span<std::complex<float>> X,
           std::int32_t& ISING);

// Motion transfer functions of the body into array 33 of the store IWA (defined by the caller)
// from arrays 24, 25, 29, 30, 32, 73 and 74; IDX, ISTAT: the body index and status tables.
// ierr -1 when an interpolation fails (RAOCAL, label 0); 1 when the system was singular at some
// frequency and direction (those RAOs are zero and listed on IUNIT).
void RAOCAL(std::span<std::int32_t> iwa, std::span<std::int32_t> IDX,
            std::span<std::int32_t> ISTAT, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
