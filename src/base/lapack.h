// The Fortran LAPACK and BLAS routines the suite calls (32-bit integers). Every
// character argument is followed, after the last ordinary argument, by its hidden length.
#pragma once

#include <complex>
#include <cstddef>

namespace orva::lapack {

using fortran_int = int;
using fortran_strlen = std::size_t;
using dcomplex = std::complex<double>;

extern "C" {
void zgesv_(const fortran_int* n, const fortran_int* nrhs, dcomplex* a, const fortran_int* lda,
            fortran_int* ipiv, dcomplex* b, const fortran_int* ldb, fortran_int* info);

void dsysv_(const char* uplo, const fortran_int* n, const fortran_int* nrhs, double* a,
            const fortran_int* lda, fortran_int* ipiv, double* b, const fortran_int* ldb,
            double* work, const fortran_int* lwork, fortran_int* info, fortran_strlen uplo_len);

void dsyev_(const char* jobz, const char* uplo, const fortran_int* n, double* a,
            const fortran_int* lda, double* w, double* work, const fortran_int* lwork,
            fortran_int* info, fortran_strlen jobz_len, fortran_strlen uplo_len);

// Symmetric positive-definite systems by Cholesky, single precision.
void sposv_(const char* uplo, const fortran_int* n, const fortran_int* nrhs, float* a,
            const fortran_int* lda, float* b, const fortran_int* ldb, fortran_int* info,
            fortran_strlen uplo_len);

// Generalised symmetric-definite eigenproblem A x = lambda B x (itype 1), single precision.
void ssygv_(const fortran_int* itype, const char* jobz, const char* uplo, const fortran_int* n,
            float* a, const fortran_int* lda, float* b, const fortran_int* ldb, float* w,
            float* work, const fortran_int* lwork, fortran_int* info, fortran_strlen jobz_len,
            fortran_strlen uplo_len);

// Symmetric positive-definite band matrices (upper or lower storage, kd super-diagonals).
void dpbsv_(const char* uplo, const fortran_int* n, const fortran_int* kd, const fortran_int* nrhs,
            double* ab, const fortran_int* ldab, double* b, const fortran_int* ldb,
            fortran_int* info, fortran_strlen uplo_len);
void dpbtrf_(const char* uplo, const fortran_int* n, const fortran_int* kd, double* ab,
             const fortran_int* ldab, fortran_int* info, fortran_strlen uplo_len);
void dpbtrs_(const char* uplo, const fortran_int* n, const fortran_int* kd, const fortran_int* nrhs,
             const double* ab, const fortran_int* ldab, double* b, const fortran_int* ldb,
             fortran_int* info, fortran_strlen uplo_len);

void dgeev_(const char* jobvl, const char* jobvr, const fortran_int* n, double* a,
            const fortran_int* lda, double* wr, double* wi, double* vl, const fortran_int* ldvl,
            double* vr, const fortran_int* ldvr, double* work, const fortran_int* lwork,
            fortran_int* info, fortran_strlen jobvl_len, fortran_strlen jobvr_len);

void dgemm_(const char* transa, const char* transb, const fortran_int* m, const fortran_int* n,
            const fortran_int* k, const double* alpha, const double* a, const fortran_int* lda,
            const double* b, const fortran_int* ldb, const double* beta, double* c,
            const fortran_int* ldc, fortran_strlen transa_len, fortran_strlen transb_len);

void zgemm_(const char* transa, const char* transb, const fortran_int* m, const fortran_int* n,
            const fortran_int* k, const dcomplex* alpha, const dcomplex* a, const fortran_int* lda,
            const dcomplex* b, const fortran_int* ldb, const dcomplex* beta, dcomplex* c,
            const fortran_int* ldc, fortran_strlen transa_len, fortran_strlen transb_len);
}

}  // namespace orva::lapack
