// Test-only helper: small binary wind files, little-endian whatever the host, built value by
// value in memory and written in one go.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>

namespace orva::wind_test {

class Bytes {
 public:
  Bytes& i16(std::initializer_list<int> values) {
    for (int v : values) put(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    return *this;
  }
  Bytes& i32(std::initializer_list<std::int32_t> values) {
    for (std::int32_t v : values) put(static_cast<std::uint32_t>(v), 4);
    return *this;
  }
  Bytes& f32(std::initializer_list<float> values) {
    for (float v : values) f32(v);
    return *this;
  }
  Bytes& f32(float v) {
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    put(u, 4);
    return *this;
  }
  Bytes& i16(int v) { return i16({v}); }
  void write(const std::string& name) const {
    std::ofstream(name, std::ios::binary)
        .write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  }
  std::size_t size() const { return bytes_.size(); }

 private:
  void put(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  std::string bytes_;
};

}  // namespace orva::wind_test
