/*
 * Sums the higher-order wave load on a set of vertical cylinders, time step by time step, for one
 * degree of freedom. For each cylinder RING3 shifts the amplitudes in place to its axis, has
 * kinematics turn them into thirteen time series, combines eight of these with the BETAGAM
 * coefficients into a force and a moment, and shifts the amplitudes back before the next cylinder.
 * The complex work array and its real view must be the same storage: bins are written through one
 * and samples read through the other.
 */
#include "waves/ringing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/views.h"
#include "signal/fft.h"
#include "waves/transfer_sums.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;

struct Row {
  float z, beta, gamma;
};
// Rows must stay in ascending z with z = 0 first, since BETAGAM scans down from the end to the
// first row not above Z. The spacing is uneven (0.1 up to 2, 0.5 up to 8, then 2), so a row cannot
// be found by dividing Z by a step.
constexpr std::array<Row, 54> kTable{{
    {0.0f, 0.0f, 0.0f},           {0.1f, 0.5048833f, 0.0243323f}, {0.2f, 0.9176098f, 0.0855887f},
    {0.3f, 1.26213f, 0.1712173f}, {0.4f, 1.55361f, 0.2728387f},   {0.5f, 1.80273f, 0.384625f},
    {0.6f, 2.01741f, 0.5024397f}, {0.7f, 2.20371f, 0.623316f},    {0.8f, 2.36635f, 0.7451183f},
    {0.9f, 2.50911f, 0.866311f},  {1.0f, 2.63502f, 0.9857984f},   {1.1f, 2.74656f, 1.10281f},
    {1.2f, 2.84577f, 1.21681f},   {1.3f, 2.93435f, 1.32746f},     {1.4f, 3.01371f, 1.43453f},
    {1.5f, 3.08505f, 1.53791f},   {1.6f, 3.14936f, 1.63756f},     {1.7f, 3.20752f, 1.73348f},
    {1.8f, 3.26026f, 1.82573f},   {1.9f, 3.3082f, 1.9144f},       {2.0f, 3.35189f, 1.99956f},
    {2.5f, 3.52105f, 2.37721f},   {3.0f, 3.63399f, 2.68605f},     {3.5f, 3.7126f, 2.94044f},
    {4.0f, 3.76921f, 3.15202f},   {4.5f, 3.81116f, 3.32981f},     {5.0f, 3.84299f, 3.48067f},
    {5.5f, 3.86765f, 3.60989f},   {6.0f, 3.88709f, 3.72152f},     {6.5f, 3.90267f, 3.81872f},
    {7.0f, 3.91531f, 3.90396f},   {7.5f, 3.9257f, 3.97921f},      {8.0f, 3.93433f, 4.04605f},
    {10.0f, 3.95743f, 4.2515f},   {12.0f, 3.97029f, 4.39181f},    {14.0f, 3.97813f, 4.49316f},
    {16.0f, 3.98325f, 4.56957f},  {18.0f, 3.98676f, 4.62913f},    {20.0f, 3.98928f, 4.67683f},
    {22.0f, 3.99114f, 4.71586f},  {24.0f, 3.99256f, 4.74838f},    {26.0f, 3.99366f, 4.77588f},
    {28.0f, 3.99454f, 4.79944f},  {30.0f, 3.99524f, 4.81985f},    {32.0f, 3.99582f, 4.8377f},
    {34.0f, 3.9963f, 4.85345f},   {36.0f, 3.9967f, 4.86743f},     {38.0f, 3.99703f, 4.87994f},
    {40.0f, 3.99732f, 4.89119f},  {42.0f, 3.99757f, 4.90137f},    {44.0f, 3.99779f, 4.91062f},
    {46.0f, 3.99798f, 4.91906f},  {48.0f, 3.99815f, 4.9268f},     {50.0f, 3.99829f, 4.93392f},
}};

// WAVKIN on amplitudes read every STRIDE-th value (the first direction of a direction-fastest
// table).
void kinematics(I32 NQ, I32 NWASP, I32 NT, I32 K, std::span<const float> FREQ, float GRAV,
                std::span<const Complex> A, I32 stride, std::span<float> KIN,
                std::span<Complex> CWORK, std::span<float> RWORK, I32 LPU, I32& ierr) {
  const View1<const Complex> a(A);
  const View1<Complex> bins(CWORK);
  const View1<float> samples(RWORK);
  const View1<float> kin(KIN);
  // FREQ(1) serves as the grid step; component frequencies follow from their bin numbers and the
  // rest of FREQ is not read here.
  const float dw = View1<const float>(FREQ)(1);
  const Complex i1(0.0f, 1.0f);
  const std::array<I32, 1> n{NT};
  for (I32 q = 1; q <= 13; ++q) {
    // The transform leaves samples in the storage of the bins, so the bins are cleared again for
    // each quantity; otherwise old samples would count as components outside the band.
    std::fill(bins.begin(), bins.end(), Complex(0.0f, 0.0f));
    // With K = 0 the first component would fall on the zero-frequency bin. Skipping it leaves that
    // bin at 0, so the elevation, whose factor is 1, gets no constant offset.
    for (I32 j = K < 1 ? 2 : 1; j <= NWASP; ++j) {
      const float w = static_cast<float>(K + j - 1) * dw;
      const float w2 = w * w, w3 = w2 * w, w4 = w3 * w;
      Complex m;
      // The factors follow from three rules on a component: d/dt multiplies by i w, d/dx by -i
      // w^2/g and d/dz by w^2/g, the deep-water wave number. So u = w gives du/dt = i w^2, du/dx =
      // -i w^3/g and du/dz = w^3/g.
      switch (q) {
        case 1: m = w; break;
        case 2: m = i1 * w2; break;
        case 3: m = -w3; break;
        case 4: m = -i1 * w4; break;
        case 5: m = i1 * (w4 / GRAV); break;
        case 6: m = -i1 * (w3 / GRAV); break;
        case 7: m = i1 * w; break;
        case 8: m = w3 / GRAV; break;
        case 9: m = i1 * (w3 / GRAV); break;
        case 10: m = -i1 * (w2 / GRAV); break;
        case 11: m = 1.0f; break;
        case 12: m = -w2; break;
        default: m = i1 * (w4 / GRAV); break;
      }
      bins(K + j) = m * a((j - 1) * stride + 1);
    }
    FOUR2(RWORK, n, 1, 1, -1, LPU, ierr);
    if (ierr < 0) return;
    for (I32 s = 1; s <= NT; ++s) kin((s - 1) * NQ + q) = samples(s);
  }
}

}  // namespace

void BETAGAM(float Z, float& BETA, float& GAMMA) {
  // The values above the table lie slightly over its last row, so GAMMA steps from 4.93392 to
  // 4.95037 as Z passes 50.
  if (Z > 50.0f) {
    BETA = 4.0f;
    GAMMA = 4.95037f;
    return;
  }
  if (Z <= 0.0f) {
    BETA = 0.0f;
    GAMMA = 0.0f;
    return;
  }
  const View1<const Row> t(kTable);
  I32 k = t.size();
  while (k > 1 && t(k).z > Z) --k;
  // The size test keeps row k + 1 inside the table. A NaN Z, which fails both range tests and does
  // not move k, also ends here with the last row.
  if (t(k).z == Z || k == t.size()) {
    BETA = t(k).beta;
    GAMMA = t(k).gamma;
    return;
  }
  // For Z = 2.25 the rows are 2.0 and 2.5, f is 0.5 and BETA is halfway between 3.35189 and
  // 3.52105, 3.43647.
  const float f = (Z - t(k).z) / (t(k + 1).z - t(k).z);
  BETA = t(k).beta + f * (t(k + 1).beta - t(k).beta);
  GAMMA = t(k).gamma + f * (t(k + 1).gamma - t(k).gamma);
}

void WAVKIN(std::int32_t NQ, std::int32_t NWASP, std::int32_t NT, std::int32_t K,
            std::span<const float> FREQ, float GRAV, std::span<const std::complex<float>> A,
            std::span<float> KIN, std::span<std::complex<float>> CWORK, std::span<float> RWORK,
            std::int32_t LPU, std::int32_t& ierr) {
  ierr = 0;
  kinematics(NQ, NWASP, NT, K, FREQ, GRAV, A, 1, KIN, CWORK, RWORK, LPU, ierr);
}

void RING3(std::span<std::complex<float>> A, std::int32_t NDIR, std::int32_t NCYL,
           std::int32_t NT, std::int32_t IDOF, std::int32_t NWASP, std::int32_t K,
           std::span<const float> CYL, std::span<const float> DIR, float GRAV,
           std::span<const float> FREQ, std::span<float> OUT,
           std::span<std::complex<float>> CWORK, std::span<float> KIN, std::int32_t LPU,
           std::int32_t& ierr, float DEPTH, float RHOW) {
  ierr = 0;
  const View1<float> out(OUT);
  // Cleared ahead of the early returns, so that a degree of freedom without a load still yields
  // zeros, and because the cylinders below add to it.
  std::fill_n(out.begin(), std::min<std::size_t>(OUT.size(), static_cast<std::size_t>(std::max(NT, 0))),
              0.0f);
  if (NCYL < 1 || IDOF == 3 || IDOF < 1 || IDOF > 6) return;
  // The cylinder table read with the count must hold its cylinders.
  if (static_cast<std::int64_t>(CYL.size()) < 4 * static_cast<std::int64_t>(NCYL)) {
    ierr = -1;
    ERRMES("RING3", 100, LPU, ierr);
    return;
  }
  const View1<const float> cyl(CYL);
  const View1<const float> kin(KIN);
  const float beta0 = View1<const float>(DIR)(1);
  const float s = std::sin(beta0), c = std::cos(beta0);
  // Two reals per complex bin, laid over CWORK itself, which is where kinematics expects to find
  // the samples.
  const std::span<float> real_view(reinterpret_cast<float*>(CWORK.data()), 2 * CWORK.size());
  const auto fail = [&] {
    ierr = -1;
    ERRMES("RING3", 100, LPU, ierr);
  };
  for (I32 n = 1; n <= NCYL; ++n) {
    const float x = cyl(4 * n - 3), y = cyl(4 * n - 2), r = cyl(4 * n - 1), d = cyl(4 * n);
    I32 st = 0;
    // Changes A in place; the opposite shift at the end of the loop body must follow, or the next
    // cylinder would start from amplitudes already moved.
    PHAPOS(GRAV, DEPTH, x, y, NWASP, NDIR, DIR, A, FREQ, LPU, st);
    if (st < 0) return fail();
    kinematics(13, NWASP, NT, K, FREQ, GRAV, A, std::max(NDIR, 1), KIN, CWORK, real_view, LPU, st);
    if (st != 0) return fail();
    const float m = RHOW * kPiF * r * r;
    for (I32 t = 1; t <= NT; ++t) {
      const auto q = [&](I32 k) { return kin((t - 1) * 13 + k); };
      const float s1 = q(1), s2 = q(2), s6 = q(6), s7 = q(7), s8 = q(8), s11 = q(11),
                  s12 = q(12), s13 = q(13);
      // A length quadratic in the amplitudes; multiplied by the acceleration s2 it gives a cubic
      // term of the force.
      const float qq = -((s7 * s7 + s1 * s1) / 2.0f + s12 * s11) / GRAV;
      float beta = 0.0f, gamma = 0.0f;
      // When a trough reaches below the cylinder's length the ratio is negative and both
      // coefficients are 0, while the other terms remain.
      BETAGAM((d + s11) / r, beta, gamma);
      const float f = m * s13 * s11 * s11 + m * (2.0f * s7 * s8 + s1 * s6) * s11 +
                      2.0f * m * s2 * qq + beta * m * s1 * s1 * s2 / GRAV;
      // The first two terms are cubic in the amplitudes like the force, the others quartic, as
      // they carry one more factor of elevation.
      const float mom = m * s2 * s11 * s11 - gamma * m * r * s1 * s1 * s2 / GRAV +
                        (2.0f / 3.0f) * m * s13 * s11 * s11 * s11 +
                        0.5f * m * s7 * s8 * s11 * s11 -
                        (2.0f * m / GRAV) * s2 * s12 * s11 * s11 +
                        beta * m * s1 * s1 * s2 * s11 / GRAV;
      float v = 0.0f;
      switch (IDOF) {
        case 1: v = c * f; break;
        case 2: v = s * f; break;
        case 4: v = s * mom; break;
        case 5: v = c * mom; break;
        // Degree of freedom 6: the moment about the vertical axis, x Fy - y Fx, with Fx = c f and
        // Fy = s f.
        default: v = (x * s - y * c) * f; break;
      }
      out(t) += v;
    }
    PHAPOS(GRAV, DEPTH, -x, -y, NWASP, NDIR, DIR, A, FREQ, LPU, st);
    if (st < 0) return fail();
  }
}

}  // namespace orva
