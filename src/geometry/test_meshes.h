// Test and benchmark helper: closed triangle meshes with outward normals (corners
// counter-clockwise seen from outside) and a binary STL writer.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/matrix_operations.h"

namespace orva::testing_meshes {

struct Tri {
  Vec3 a, b, c;
};
using Mesh = std::vector<Tri>;

inline Vec3 unit_normal(const Tri& t) {
  const Vec3 u = {t.b[0] - t.a[0], t.b[1] - t.a[1], t.b[2] - t.a[2]};
  const Vec3 v = {t.c[0] - t.a[0], t.c[1] - t.a[1], t.c[2] - t.a[2]};
  Vec3 n;
  CROSS_V3DIM(u, v, n);
  const double len = EUC_NORM_3D(n);
  if (len > 0.0) {
    for (double& x : n) x /= len;
  }
  return n;
}

// A quadrilateral p1 p2 p3 p4 (counter-clockwise seen from outside) as two triangles.
inline void quad(Mesh& m, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4) {
  m.push_back({p1, p2, p3});
  m.push_back({p1, p3, p4});
}

// The box [x0, x1] x [y0, y1] x [z0, z1] in twelve triangles.
inline Mesh box(double x0, double x1, double y0, double y1, double z0, double z1) {
  Mesh m;
  quad(m, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});  // bottom, -z
  quad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});  // top, +z
  quad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});  // -y
  quad(m, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});  // +y
  quad(m, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});  // -x
  quad(m, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});  // +x
  return m;
}

// A vertical cylinder of radius r about the z axis from z0 to z1, n segments, with caps.
inline Mesh cylinder(double r, double z0, double z1, int n) {
  Mesh m;
  for (int j = 0; j < n; ++j) {
    const double p0 = 2.0 * std::numbers::pi * j / n;
    const double p1 = 2.0 * std::numbers::pi * (j + 1) / n;
    const Vec3 b0 = {r * std::cos(p0), r * std::sin(p0), z0};
    const Vec3 b1 = {r * std::cos(p1), r * std::sin(p1), z0};
    const Vec3 t0 = {b0[0], b0[1], z1};
    const Vec3 t1 = {b1[0], b1[1], z1};
    quad(m, b0, b1, t1, t0);
    m.push_back({{0.0, 0.0, z0}, b1, b0});
    m.push_back({{0.0, 0.0, z1}, t0, t1});
  }
  return m;
}

// A sphere of radius r about `centre`, nlat bands and nlon segments.
inline Mesh sphere(double r, const Vec3& centre, int nlat, int nlon) {
  auto point = [&](int i, int j) {
    const double theta = std::numbers::pi * i / nlat;
    const double phi = 2.0 * std::numbers::pi * j / nlon;
    return Vec3{centre[0] + r * std::sin(theta) * std::cos(phi),
                centre[1] + r * std::sin(theta) * std::sin(phi), centre[2] + r * std::cos(theta)};
  };
  Mesh m;
  for (int i = 0; i < nlat; ++i) {
    for (int j = 0; j < nlon; ++j) {
      const Vec3 a = point(i, j);
      const Vec3 b = point(i + 1, j);
      const Vec3 c = point(i + 1, j + 1);
      const Vec3 d = point(i, j + 1);
      if (i != nlat - 1) m.push_back({a, b, c});
      if (i != 0) m.push_back({a, c, d});
    }
  }
  return m;
}

// Every triangle with its corners in the opposite order (normals pointing in).
inline Mesh reversed(const Mesh& m) {
  Mesh out;
  for (const Tri& t : m) out.push_back({t.a, t.c, t.b});
  return out;
}

enum class Normals { Computed, Zero };

inline void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
}

inline void put_f32(std::string& out, double v) {
  const float f = static_cast<float>(v);
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  put_u32(out, bits);
}

// The bytes of a binary STL file of the mesh; `count` overrides the triangle count written.
inline std::string stl_bytes(const Mesh& m, Normals normals = Normals::Computed,
                             std::uint16_t attribute = 0, std::int64_t count = -1,
                             const std::string& header = "binary test mesh") {
  std::string out = header.substr(0, 80);
  out.resize(80, ' ');
  put_u32(out,
          static_cast<std::uint32_t>(count >= 0 ? count : static_cast<std::int64_t>(m.size())));
  for (const Tri& t : m) {
    const Vec3 n = normals == Normals::Computed ? unit_normal(t) : Vec3{0.0, 0.0, 0.0};
    for (double v : n) put_f32(out, v);
    for (const Vec3* p : {&t.a, &t.b, &t.c}) {
      for (double v : *p) put_f32(out, v);
    }
    out += static_cast<char>(attribute & 0xFFu);
    out += static_cast<char>(attribute >> 8);
  }
  return out;
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orva::testing_meshes
