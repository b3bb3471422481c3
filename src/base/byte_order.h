// Decoding of little-endian values from bytes read off a binary file, the same on any host.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace orva {

// The value of type T stored little-endian in the sizeof(T) bytes at `bytes`.
template <class T>
T from_little_endian(const std::byte* bytes) {
  std::array<std::byte, sizeof(T)> raw{};
  std::memcpy(raw.data(), bytes, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
  }
  return std::bit_cast<T>(raw);
}

inline std::int16_t le_int16(const std::byte* bytes) {
  return from_little_endian<std::int16_t>(bytes);
}
inline std::int32_t le_int32(const std::byte* bytes) {
  return from_little_endian<std::int32_t>(bytes);
}
inline float le_float32(const std::byte* bytes) { return from_little_endian<float>(bytes); }

}  // namespace orva
