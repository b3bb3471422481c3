// Two floats moved between memory of any alignment and the low half of an SSE register (the
// 64-bit moves take unaligned addresses), for the force products written out side by side.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

namespace orva::two_floats {

inline __m128 load_two(const float* p) {
  return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
inline void store_two(float* p, __m128 v) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
}

}  // namespace orva::two_floats
#endif
