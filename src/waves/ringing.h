// Higher-order (ringing) wave loads on vertical surface-piercing cylinders of a body, added to
// the sum-frequency second-order load: thirteen kinematics series at each cylinder's axis by
// FFT, combined per time step, projected on one degree of freedom.
//
// Grid as in the FFT pre-generation: NT samples, NT/2 + 1 bins, NWASP components from bin K at
// (K + j - 1) FREQ(1). The sea is taken as long-crested: the amplitudes of its first direction.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// The two depth coefficients (BETA, GAMMA) of the ringing moment at Z = (d + elevation)/R:
// 0 for Z <= 0, the table's last row at Z = 50, (4.0, 4.95037) above, linear between rows.
void BETAGAM(float Z, float& BETA, float& GAMMA);

// Thirteen kinematics series at the point the amplitudes A (NWASP, contiguous) belong to:
// KIN((n - 1) NQ + q), q = 1..13, n = 1..NT (NQ = 13). Quantity q is bin K + j - 1 of
// M_q(w) A_j transformed back (a component at frequency 0 is left out): 1 u, 2 du/dt,
// 3 d2u/dt2, 4 d3u/dt3, 5 d2u/dzdt, 6 du/dx, 7 w, 8 du/dz, 9 dw/dz, 10 deta/dx, 11 eta,
// 12 dw/dt, 13 d2u/dzdt, of deep-water theory at the still-water level. CWORK (NT/2 + 1
// complex) and RWORK (its NT + 2 real view) are the transform's slot. A failing FFT passes
// its status on (-1).
void WAVKIN(std::int32_t NQ, std::int32_t NWASP, std::int32_t NT, std::int32_t K,
            std::span<const float> FREQ, float GRAV, std::span<const std::complex<float>> A,
            std::span<float> KIN, std::span<std::complex<float>> CWORK, std::span<float> RWORK,
            std::int32_t LPU, std::int32_t& ierr);

// The ringing series (NT reals into OUT, cleared first) of degree of freedom IDOF from the NCYL
// cylinders of CYL (x, y in body axes, radius R, length d, four reals each), for the sea of
// amplitudes A (NDIR directions fastest, shifted to each cylinder and back) and directions DIR
// (body-relative). Only the first direction's amplitudes and direction are read. Degree of
// freedom 3 and no cylinders give zeros. CWORK: NT/2 + 1 complex; KIN: 13 NT reals. A failing
// WAVKIN or phase shift: ierr -1, ERRMES "RING3" label 100, amplitudes left at that cylinder.
void RING3(std::span<std::complex<float>> A, std::int32_t NDIR, std::int32_t NCYL,
           std::int32_t NT, std::int32_t IDOF, std::int32_t NWASP, std::int32_t K,
           std::span<const float> CYL, std::span<const float> DIR, float GRAV,
           std::span<const float> FREQ, std::span<float> OUT,
           std::span<std::complex<float>> CWORK, std::span<float> KIN, std::int32_t LPU,
           std::int32_t& ierr, float DEPTH, float RHOW);

}  // namespace orva
