/*
 * Simulates a gusting wind for each body as a linear filter of order 2 or 3 driven by random
 * numbers. set_up_gust_models derives each body's mean wind, resets its state and has
 * INITIALIZE_WIND turn the continuous filter into a discrete pair A, B. step_gust_models then runs
 * WINTD, where GET_WIND advances each state by one step and the wind goes to the result buffers.
 * Set-up must come first, and both stages must use the same order N and room NW, since these fix
 * where each value lies in the store.
 */
#include "waves/gust_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/lapack.h"
#include "base/views.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "waves/normal_random.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace sy = sysdb::isys;

// Bounds all the fixed-size work arrays below, so a filter of higher order needs this raised
// first.
constexpr I32 kMaxOrder = 3;
constexpr I32 kTwoDimensional = 2;  // method word 2 of the wind group
constexpr I32 kStoredByModel = 2;   // storage option of the wind group: time-domain wind

using Square = std::array<double, kMaxOrder * kMaxOrder>;
using Vector = std::array<double, kMaxOrder>;

// Words of a body's blocks in store arrays 716 and 717 for room NW.
constexpr I32 model_words(I32 nw) { return 4 * nw * nw; }
// Words 1 to N hold the filter state, word N + 1 the mean wind, and word NW + 2 the second wind
// component. With NW 3 and N 2 these are words 1-2, 3 and 5 of 8. N must not exceed NW, or the
// mean would overwrite the second component.
constexpr I32 state_words(I32 nw) { return 2 * nw + 2; }

// The companion realisation of the gust filter: Ac (column by column) and Bc.
void continuous_model(I32 type, I32 n, double ub, double u, double l, double fric, Square& ac,
                      Vector& bc) {
  // Matrices are packed column by column with n rows, not kMaxOrder rows, so for n = 2 element (1,
  // 2) is word 3. LAPACK is later given the same n as leading dimension.
  const View1<double> a{ac}, b{bc};
  // at(i, j) is Ac(i, j).
  const auto at = [&](I32 i, I32 j) -> double& { return a(i + (j - 1) * n); };
  // Both second order types share one form and differ only in the four coefficients, which are
  // scaled by the frequency w0 and the gain q. This branch depends on the body's own mean wind ub.
  if (n == 2) {
    struct Coefficients {
      double alpha0, alpha1, beta0, beta1;
    };
    const Coefficients c = type == 1
                               ? Coefficients{0.636119544, 2.0429337, 0.17350619, 1.2902118}
                               : Coefficients{7.794343, 6.6798778, 5.8376875, 1.512539};
    const double w0 = 2.0 * kPi * ub / l;
    // A zero fric makes q and hence Bc zero, which leaves a steady wind at the mean.
    const double q = std::sqrt(4.0 * fric * ub * l / (2.0 * kPi));
    const double a0 = c.alpha0 * w0 * w0, a1 = c.alpha1 * w0;
    const double b1 = c.beta1 * q * w0, b0 = c.beta0 * q * w0 * w0;
    at(1, 1) = 0.0;
    at(1, 2) = 1.0;
    at(2, 1) = -a0;
    at(2, 2) = -a1;
    b(1) = b1;
    // Subtracting a1 b1 makes the first state respond as (b1 s + b0) / (s^2 + a1 s + a0), so that
    // state is the gust itself and no separate output matrix is needed.
    b(2) = b0 - a1 * b1;
    return;
  }
  // The third order filter depends on the reference velocity u alone; ub, l and fric play no part.
  // At u = 10, w0 is 2 pi / 172 = 0.0365.
  const double w0 = 2.0 * kPi * std::pow(u / 10.0, 0.75) / 172.0;
  const double q = std::sqrt(320.0 * (u / 10.0) * (u / 10.0) / (2.0 * kPi));
  const double a0 = 0.60398948 * w0 * w0 * w0, a1 = 4.6496367 * w0 * w0, a2 = 5.6581826 * w0;
  const double b0 = 0.39434209 * q * w0 * w0 * w0, b1 = 1.7488919 * q * w0 * w0;
  const double b2 = 0.87403005 * q * w0;
  ac.fill(0.0);
  at(1, 2) = 1.0;
  at(2, 3) = 1.0;
  at(3, 1) = -a0;
  at(3, 2) = -a1;
  at(3, 3) = -a2;
  b(1) = b2;
  // The entries are built in sequence, since b(3) uses the b(2) found here. With a1 4, a2 2, b2 1,
  // b1 5 and b0 20, b(2) is 5 - 2 = 3 and b(3) is 20 - 4 - 6 = 10.
  b(2) = b1 - a2 * b2;
  b(3) = b0 - a1 * b2 - a2 * b(2);
}

}  // namespace

// Gives the order N that INITIALIZE_WIND accepts for a type; 0 means that the type has no filter
// here.
I32 gust_model_order(I32 ITYPE) {
  if (ITYPE == 1 || ITYPE == 2) return 2;
  if (ITYPE == 5) return 3;
  return 0;
}

// Writes A and B only after every check has passed, so a refused call leaves them as they were.
// ierr is not cleared on success, so the caller must enter with it at zero.
void INITIALIZE_WIND(I32 ITYPE, I32 N, float UB, float U, float L, float FRIC, float DT,
                     std::span<float> A, std::span<float> B, I32 LPU, I32& ierr) {
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("INITIALIZE_WIND", label, LPU, ierr);
  };
  // Type and order must agree: 2 goes with types 1 and 2, and 3 with type 5. Label 1000 marks a
  // wrong type for order 2, and label 500 the other mismatches.
  if (N == 2 && ITYPE != 1 && ITYPE != 2) return fail(1000);
  if ((N != 2 && N != 3) || (N == 3 && ITYPE != 5)) return fail(500);

  Square ac{};
  Vector bc{};
  continuous_model(ITYPE, N, UB, U, L, FRIC, ac, bc);

  // Eigen-decomposition Ac = V diag(lambda) V^-1, in double precision: the companion matrix of
  // the NPD filter has eigenvalues a factor 30 apart and eigenvectors so ill-conditioned that a
  // single-precision decomposition puts errors of 1e-5 into A.
  using lapack::dcomplex;
  using lapack::fortran_int;
  const fortran_int n = N, one = 1, lwork = 8 * kMaxOrder;
  // dgeev overwrites its input matrix, so it is given a copy.
  Square work_a = ac, vr{};
  Vector wr{}, wi{};
  std::array<double, 8 * kMaxOrder> work{};
  // Left eigenvectors are not asked for, but LAPACK still wants a valid pointer and a leading
  // dimension of at least 1.
  double vl = 0.0;
  fortran_int info = 0;
  lapack::dgeev_("N", "V", &n, work_a.data(), &n, wr.data(), wi.data(), &vl, &one, vr.data(), &n,
                 work.data(), &lwork, &info, 1, 1);
  if (info != 0) return fail(3000);

  std::array<dcomplex, kMaxOrder * kMaxOrder> v{}, vinv{}, lu{};
  std::array<dcomplex, kMaxOrder> lambda{};
  const View1<dcomplex> vv{v}, lam{lambda};
  const View1<const double> re{wr}, im{wi}, r{vr};
  for (I32 j = 1; j <= N; ++j) {
    // dgeev returns an exact zero imaginary part for a real eigenvalue, so comparing with 0.0 is
    // reliable here.
    if (im(j) == 0.0) {
      lam(j) = {re(j), 0.0};
      for (I32 i = 1; i <= N; ++i) vv(i + (j - 1) * N) = {r(i + (j - 1) * N), 0.0};
      continue;
    }
    // A complex pair: columns j and j + 1 hold the real and imaginary parts.
    if (j == N) return fail(3000);
    // LAPACK puts the eigenvalue with positive imaginary part first, so column j is x + iy and its
    // partner x - iy. The extra ++j below steps over that partner.
    lam(j) = {re(j), im(j)};
    lam(j + 1) = std::conj(lam(j));
    for (I32 i = 1; i <= N; ++i) {
      const double x = r(i + (j - 1) * N), y = r(i + j * N);
      vv(i + (j - 1) * N) = {x, y};
      vv(i + j * N) = {x, -y};
    }
    ++j;
  }
  // zgesv replaces the matrix by its factors and the right-hand side by the solution. Hence V is
  // copied, as it is needed again below, and vinv starts as the identity so that it ends as V^-1.
  lu = v;
  const View1<dcomplex> inv{vinv};
  for (I32 j = 1; j <= N; ++j) inv(j + (j - 1) * N) = {1.0, 0.0};
  std::array<fortran_int, kMaxOrder> ipiv{};
  lapack::zgesv_(&n, &n, lu.data(), &n, ipiv.data(), vinv.data(), &n, &info);
  // A positive info means V is singular: Ac lacks a full set of eigenvectors and cannot be rebuilt
  // from them.
  if (info != 0) return fail(3100);

  // A = Re(V diag(exp(lambda DT)) V^-1).
  Square ad{};
  const View1<double> a{ad};
  for (I32 j = 1; j <= N; ++j) {
    for (I32 i = 1; i <= N; ++i) {
      dcomplex s{0.0, 0.0};
      for (I32 k = 1; k <= N; ++k) {
        s += vv(i + (k - 1) * N) * std::exp(lam(k) * static_cast<double>(DT)) * inv(k + (j - 1) * N);
      }
      // Conjugate pairs cancel each other's imaginary parts, so only rounding error is dropped.
      a(i + (j - 1) * N) = s.real();
    }
  }
  // B = 1/2 sqrt(pi DT) (I + A) Bc keeps the variance of the discrete model that of the
  // continuous one whatever the time step.
  const View1<const double> c{bc};
  const double scale = 0.5 * std::sqrt(kPi * DT);
  Vector bd{};
  const View1<double> b{bd};
  for (I32 i = 1; i <= N; ++i) {
    // Starting from c(i) supplies the identity in I + A, and the loop adds the A part. For DT 0.1
    // the scale is 0.5 sqrt(0.31416) = 0.280.
    double s = c(i);
    for (I32 k = 1; k <= N; ++k) s += a(i + (k - 1) * N) * c(k);
    b(i) = scale * s;
  }
  for (I32 i = 1; i <= N * N; ++i) {
    // Catches bad physical input that passes LAPACK, such as a negative DT, which makes the square
    // root and all of B NaN. B has only N entries, hence the bound on i.
    if (!std::isfinite(a(i)) || (i <= N && !std::isfinite(b(i)))) return fail(3100);
  }
  const View1<float> aout(A), bout(B);
  for (I32 i = 1; i <= N * N; ++i) aout(i) = static_cast<float>(a(i));
  for (I32 i = 1; i <= N; ++i) bout(i) = static_cast<float>(b(i));
}

void GET_WIND(I32 N, std::span<const float> A, std::span<const float> B, std::span<float> X,
              I32& ISEED) {
  const View1<const float> a{A}, b{B};
  const View1<float> x{X};
  const float ub = x(N + 1);
  std::array<float, kMaxOrder> d{}, y{};
  const View1<float> dv{d}, yv{y};
  for (I32 i = 1; i <= N; ++i) dv(i) = x(i);
  dv(1) -= ub;
  for (I32 i = 1; i <= N; ++i) {
    float s = 0.0f;
    for (I32 k = 1; k <= N; ++k) s += a(i + (k - 1) * N) * dv(k);
    // Results are gathered in y so that every row is computed from the state of the previous step.
    yv(i) = s;
  }
  // One random number drives all N states, as the filter has a single noise input. Drawing one per
  // state would change the spectrum.
  const float w = RANDN(ISEED);
  for (I32 i = 1; i <= N; ++i) x(i) = yv(i) + w * b(i);
  x(1) += ub;
}

void WINTD(I32 KSTEP, I32 NBLK, I32 NGRP, std::span<const I32> KINDS, std::span<const I32> METHODS,
           std::span<const I32> ICHAN, std::span<const I32> ICOMP, I32& ISEED, I32 NBDY, I32 NW,
           I32 N, std::span<const float> A716, std::span<float> X717, std::span<float> BUFFER,
           I32 LPU, I32& ierr) {
  static constexpr std::array<I32, 2> kCodes = {1, 2};
  const View1<const I32> kinds(KINDS), methods(METHODS), chan(ICHAN);
  const View1<const float> models(A716);
  const View1<float> states(X717);
  // Counted from the room NW, not the order N, so the word stays put whichever filter is used.
  const I32 second = NW + 2;
  constexpr ChannelGroup kWind = ChannelGroup::kWindVelocity;
  for (I32 i = 1; i <= NBDY; ++i) {
    // A skipped body draws no random number. The seed is shared by the bodies in turn, so
    // switching one on or off changes the gusts of those after it.
    if (kinds.get_or(activation_word(i, NGRP, kWind), 0) != kStoredByModel) continue;
    const View1<const float> m = sysdb::record(models, i, model_words(NW));
    const View1<float> x = sysdb::record(states, i, state_words(NW));
    // The offset of B, 2 NW^2 + 1, must match the one used in set_up_gust_models; for NW 3 it is
    // word 19 of 36.
    GET_WIND(N, m.span(1, N * N), m.span(2 * NW * NW + 1, N), x.all(), ISEED);
    if (methods.get_or(method_word(i, NGRP, kWind, kTwoDimensional), 0) != 2) x(second) = 0.0f;
    if (ierr != 0) {
      ierr = -1;
      ERRMES("WINTD", 8000, LPU, ierr);
      return;
    }
    std::array<float, 2> values = {x(1), x(second)};
    // Capped at 2 because values and kCodes hold two entries; a missing channel word counts as 0.
    const I32 count = std::min(chan.get_or(channel_word(i, NGRP, kWind, 1), 0), 2);
    IOBUFF(1, values, count, kCodes, kWind, i, KSTEP, NBLK, ICHAN, ICOMP, NGRP, BUFFER);
  }
}

void set_up_gust_models(std::span<I32> IWA, I32 N, float DT, I32 LPU, I32& ierr) {
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        dms::array_view<const I32>(IWA, sysdb::ipdms::ISYS));
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY), state = isys(sy::IWISTA);
  const I32 ngrp = layout::record_view(
      da::intint::kLayout,
      dms::array_view<const I32>(IWA, da::kIntegrationInts))(intpar::kGroupsPerObject);
  // The word read here is the room NW that sizes and places every body's blocks. step_gust_models
  // reads the same word, so it must not change between set-up and stepping.
  const I32 nw = layout::record_view(
      da::simpar::kLayout,
      dms::array_view<const I32>(IWA, da::kSimulationParameters))(da::simpar::kFixedThree);
  const auto rwin =
      sysdb::record(sysdb::rwinpa::kLayout, dms::array_view<const float>(IWA, sysdb::ipdms::RWINPA),
                    state, isys(sy::kWindStationReals));
  const float zref = rwin(sysdb::rwinpa::kReferenceHeight);
  const float alpha = rwin(sysdb::rwinpa::kProfileExponent);
  const float uref = rwin(sysdb::rwinpa::kVelocity);
  const float length = rwin(sysdb::rwinpa::kTypeParameter);
  const float fric = rwin(sysdb::rwinpa::kDragCoefficient);
  const I32 type =
      sysdb::record(sysdb::iwinpa::kLayout, dms::array_view<const I32>(IWA, sysdb::ipdms::IWINPA),
                    state, sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
  const View1<const I32> kinds = dms::array_view<const I32>(IWA, da::kChannelKinds);
  const View1<const I32> kbdy = dms::array_view<const I32>(IWA, sysdb::ipdms::KBDY);
  const View1<const float> wico = dms::array_view<const float>(IWA, sysdb::ipdms::WICO);
  const View1<float> models = dms::array_view<float>(IWA, da::kBodyRunReals);
  const View1<float> states = dms::array_view<float>(IWA, da::kBodyRunReals2);
  // Checked before any block is cut up, because N + 1 state words and N x N model words are
  // addressed below.
  if (nw < N) {
    ierr = -1;
    ERRMES("INITIALIZE_WIND", 500, LPU, ierr);
    return;
  }
  for (I32 i = 1; i <= nbdy; ++i) {
    if (kinds.get_or(activation_word(i, ngrp, ChannelGroup::kWindVelocity), 0) != kStoredByModel) {
      continue;
    }
    // The reference height of the body's wind coefficients, word 2 of its block.
    const I32 block = sysdb::record(sysdb::kbdy::kLayout, kbdy, i, nikbdy)(sysdb::kbdy::kWicoStart);
    const float z = wico.get_or(block + 1, 0.0f);
    // Power-law profile from the reference height to the body's own height. With uref 20, z twice
    // zref and alpha 0.14, ub is 20 x 1.102 = 22.04.
    const float ub = uref * std::pow(z / zref, alpha);
    const View1<float> x = sysdb::record(states, i, state_words(nw));
    for (float& w : x) w = 0.0f;
    // The state starts at the mean with no gust, and the copy in word N + 1 is the mean that
    // GET_WIND takes off and adds back at each step.
    x(1) = ub;
    x(N + 1) = ub;
    const View1<float> m = sysdb::record(models, i, model_words(nw));
    INITIALIZE_WIND(type, N, ub, uref, length, fric, DT, m.span(1, N * N),
                    m.span(2 * nw * nw + 1, N), LPU, ierr);
    // Stops at the first body that fails; the bodies before it are already set up, the later ones
    // are not.
    if (ierr < 0) return;
  }
}

// Call once per time step: each call moves the states and the seed on, so repeating a KSTEP gives
// new gusts, not the same ones.
void step_gust_models(std::span<I32> IWA, I32 KSTEP, I32 N, I32& ISEED, I32 LPU, I32& ierr) {
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        dms::array_view<const I32>(IWA, sysdb::ipdms::ISYS));
  const auto ipar = layout::record_view(dynarr::intint::kLayout,
                                        dms::array_view<const I32>(IWA, da::kIntegrationInts));
  const I32 nw = layout::record_view(
      da::simpar::kLayout,
      dms::array_view<const I32>(IWA, da::kSimulationParameters))(da::simpar::kFixedThree);
  WINTD(KSTEP, ipar(intpar::kBlockLength), ipar(intpar::kGroupsPerObject),
        dms::array_view<const I32>(IWA, da::kChannelKinds).all(),
        dms::array_view<const I32>(IWA, da::kMethodTable).all(),
        dms::array_view<const I32>(IWA, da::kChannelTable).all(),
        dms::array_view<const I32>(IWA, da::kComponentCodes).all(), ISEED, isys(sy::NBDY), nw, N,
        dms::array_view<const float>(IWA, da::kBodyRunReals).all(),
        dms::array_view<float>(IWA, da::kBodyRunReals2).all(),
        dms::array_view<float>(IWA, da::kResultBuffers).all(), LPU, ierr);
}

}  // namespace orva
