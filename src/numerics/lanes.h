// Lanes for the force models' small loops: two doubles (D2) or four floats (F4) side by side,
// each lane the scalar sequence of operations in order. Every operation is one IEEE operation
// per lane, rounded on its own (no fused multiply-add: the build has -ffp-contract=off and the
// SSE2 form has no such instruction), so the two forms give the same bits:
//  - sse2::     one SSE2 register, where the compiler targets SSE2 (every x86-64 build);
//  - one_lane:: the lanes one after the other, in lane order, on any machine.
// lanes::D2 and lanes::F4 are the SSE2 form where there is one; defining ORVA_ONE_LANE selects
// the one-lane form everywhere (a build that checks that the forms agree). This header is the
// only place with intrinsics. A default-constructed D2 or F4 holds no defined value until it is
// assigned.
#pragma once

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orva::lanes {

namespace one_lane {

class D2 {
 public:
  D2() = default;
  static D2 zero() { return set(0.0, 0.0); }
  static D2 splat(double x) { return set(x, x); }
  // Lane 0 is lo, lane 1 hi.
  static D2 set(double lo, double hi) {
    D2 r;
    r.v_ = {lo, hi};
    return r;
  }
  static D2 load(const double* p) { return set(p[0], p[1]); }
  // p[0] and p[1] widened: exact.
  static D2 widen(const float* p) {
    return set(static_cast<double>(p[0]), static_cast<double>(p[1]));
  }
  void store(double* p) const {
    p[0] = v_[0];
    p[1] = v_[1];
  }
  // Each lane rounded to single, to p[0] and p[1].
  void store_narrowed(float* p) const {
    p[0] = static_cast<float>(v_[0]);
    p[1] = static_cast<float>(v_[1]);
  }
  double lo() const { return v_[0]; }
  double hi() const { return v_[1]; }

  friend D2 operator+(D2 a, D2 b) { return set(a.v_[0] + b.v_[0], a.v_[1] + b.v_[1]); }
  friend D2 operator*(D2 a, D2 b) { return set(a.v_[0] * b.v_[0], a.v_[1] * b.v_[1]); }
  // The sign flipped, zeros and NaNs included.
  friend D2 operator-(D2 a) { return set(-a.v_[0], -a.v_[1]); }

 private:
  std::array<double, 2> v_;
};

class F4 {
 public:
  F4() = default;
  static F4 zero() { return set(0.0f, 0.0f, 0.0f, 0.0f); }
  static F4 splat(float x) { return set(x, x, x, x); }
  static F4 set(float a, float b, float c, float d) {
    F4 r;
    r.v_ = {a, b, c, d};
    return r;
  }
  static F4 load(const float* p) { return set(p[0], p[1], p[2], p[3]); }
  // p[0] and p[1] in lanes 0 and 1, zeros in lanes 2 and 3 (p needs only two floats).
  static F4 load_two(const float* p) { return set(p[0], p[1], 0.0f, 0.0f); }
  void store(float* p) const {
    for (unsigned i = 0; i < 4; ++i) p[i] = v_[i];
  }
  // Lanes 0 and 1 to p[0] and p[1].
  void store_two(float* p) const {
    p[0] = v_[0];
    p[1] = v_[1];
  }
  // Lanes 0, 1 and lanes 2, 3 widened: exact.
  D2 widen_low() const { return D2::set(static_cast<double>(v_[0]), static_cast<double>(v_[1])); }
  D2 widen_high() const { return D2::set(static_cast<double>(v_[2]), static_cast<double>(v_[3])); }

  friend F4 operator+(F4 a, F4 b) {
    return set(a.v_[0] + b.v_[0], a.v_[1] + b.v_[1], a.v_[2] + b.v_[2], a.v_[3] + b.v_[3]);
  }
  friend F4 operator*(F4 a, F4 b) {
    return set(a.v_[0] * b.v_[0], a.v_[1] * b.v_[1], a.v_[2] * b.v_[2], a.v_[3] * b.v_[3]);
  }
  // (a0, b0, a1, b1) and (a2, b2, a3, b3).
  friend F4 zip_low(F4 a, F4 b) { return set(a.v_[0], b.v_[0], a.v_[1], b.v_[1]); }
  friend F4 zip_high(F4 a, F4 b) { return set(a.v_[2], b.v_[2], a.v_[3], b.v_[3]); }
  // Whether a > b in every lane (false where either is a NaN).
  friend bool all_greater(F4 a, F4 b) {
    return a.v_[0] > b.v_[0] && a.v_[1] > b.v_[1] && a.v_[2] > b.v_[2] && a.v_[3] > b.v_[3];
  }

 private:
  std::array<float, 4> v_;
};

}  // namespace one_lane

#if defined(__SSE2__)
namespace sse2 {

class D2 {
 public:
  D2() = default;
  static D2 zero() { return D2(_mm_setzero_pd()); }
  static D2 splat(double x) { return D2(_mm_set1_pd(x)); }
  static D2 set(double lo, double hi) { return D2(_mm_set_pd(hi, lo)); }
  static D2 load(const double* p) { return D2(_mm_loadu_pd(p)); }
  static D2 widen(const float* p) { return D2(_mm_cvtps_pd(load_two_floats(p))); }
  void store(double* p) const { _mm_storeu_pd(p, v_); }
  void store_narrowed(float* p) const { store_two_floats(p, _mm_cvtpd_ps(v_)); }
  double lo() const { return _mm_cvtsd_f64(v_); }
  double hi() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v_, v_)); }

  friend D2 operator+(D2 a, D2 b) { return D2(_mm_add_pd(a.v_, b.v_)); }
  friend D2 operator*(D2 a, D2 b) { return D2(_mm_mul_pd(a.v_, b.v_)); }
  friend D2 operator-(D2 a) { return D2(_mm_xor_pd(a.v_, _mm_set1_pd(-0.0))); }

 private:
  friend class F4;
  explicit D2(__m128d v) : v_(v) {}
  // Two floats to and from the low half of a register; the 64-bit moves take any alignment.
  static __m128 load_two_floats(const float* p) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
  static void store_two_floats(float* p, __m128 v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
  }
  __m128d v_;
};

class F4 {
 public:
  F4() = default;
  static F4 zero() { return F4(_mm_setzero_ps()); }
  static F4 splat(float x) { return F4(_mm_set1_ps(x)); }
  static F4 set(float a, float b, float c, float d) { return F4(_mm_set_ps(d, c, b, a)); }
  static F4 load(const float* p) { return F4(_mm_loadu_ps(p)); }
  static F4 load_two(const float* p) { return F4(D2::load_two_floats(p)); }
  void store(float* p) const { _mm_storeu_ps(p, v_); }
  void store_two(float* p) const { D2::store_two_floats(p, v_); }
  D2 widen_low() const { return D2(_mm_cvtps_pd(v_)); }
  D2 widen_high() const { return D2(_mm_cvtps_pd(_mm_movehl_ps(v_, v_))); }

  friend F4 operator+(F4 a, F4 b) { return F4(_mm_add_ps(a.v_, b.v_)); }
  friend F4 operator*(F4 a, F4 b) { return F4(_mm_mul_ps(a.v_, b.v_)); }
  friend F4 zip_low(F4 a, F4 b) { return F4(_mm_unpacklo_ps(a.v_, b.v_)); }
  friend F4 zip_high(F4 a, F4 b) { return F4(_mm_unpackhi_ps(a.v_, b.v_)); }
  friend bool all_greater(F4 a, F4 b) { return _mm_movemask_ps(_mm_cmpgt_ps(a.v_, b.v_)) == 15; }

 private:
  explicit F4(__m128 v) : v_(v) {}
  __m128 v_;
};

}  // namespace sse2
#endif

#if defined(__SSE2__) && !defined(ORVA_ONE_LANE)
using D2 = sse2::D2;
using F4 = sse2::F4;
#else
using D2 = one_lane::D2;
using F4 = one_lane::F4;
#endif

}  // namespace orva::lanes
