// Panel models for the tests of the panel correction: boxes meshed with outward panels, the
// array layout the panel cells take, and low-order panel files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/views.h"
#include "geometry/quad_panel.h"

namespace orva {

// One face of nu x nv panels from corner o along u then v; u x v points out of the body.
inline void add_face(std::vector<Quad3<float>>& panels, Vector3<float> o, Vector3<float> u,
                     Vector3<float> v, int nu, int nv) {
  const auto at = [&](int i, int j) {
    const float a = static_cast<float>(i) / static_cast<float>(nu);
    const float b = static_cast<float>(j) / static_cast<float>(nv);
    return Vector3<float>{o.X + a * u.X + b * v.X, o.Y + a * u.Y + b * v.Y,
                          o.Z + a * u.Z + b * v.Z};
  };
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j)
      panels.push_back({{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}});
}

// The box lo..hi with nx, ny, nz panels along its edges; without its top face when !top.
inline std::vector<Quad3<float>> box_panels(Vector3<float> lo, Vector3<float> hi, int nx, int ny,
                                            int nz, bool top) {
  const float L = hi.X - lo.X, W = hi.Y - lo.Y, H = hi.Z - lo.Z;
  std::vector<Quad3<float>> p;
  add_face(p, lo, {0, W, 0}, {L, 0, 0}, ny, nx);
  if (top) add_face(p, {lo.X, lo.Y, hi.Z}, {L, 0, 0}, {0, W, 0}, nx, ny);
  add_face(p, lo, {L, 0, 0}, {0, 0, H}, nx, nz);
  add_face(p, {lo.X, hi.Y, lo.Z}, {0, 0, H}, {L, 0, 0}, nz, nx);
  add_face(p, lo, {0, 0, H}, {0, W, 0}, nz, ny);
  add_face(p, {hi.X, lo.Y, lo.Z}, {0, W, 0}, {0, 0, H}, ny, nz);
  return p;
}

// XYZ(N, 4, 3): panel fastest, then node, then coordinate.
inline std::vector<float> panel_array(const std::vector<Quad3<float>>& panels) {
  const auto n = static_cast<std::int32_t>(panels.size());
  std::vector<float> xyz(12 * panels.size());
  const View1 out{xyz};
  const View1 p{panels};
  for (std::int32_t l = 1; l <= n; ++l)
    for (std::int32_t m = 1; m <= 4; ++m) {
      const Vector3<float>& v = View1{std::span(p(l).NODE)}(m);
      out(l + n * (m - 1)) = v.X;
      out(l + n * (m - 1) + 4 * n) = v.Y;
      out(l + n * (m - 1) + 8 * n) = v.Z;
    }
  return xyz;
}

// A low-order panel file; `count` is the panel count written (the panels' number when < 0).
// Each panel's values go on two lines, as files often have them.
inline void write_panel_file(const std::string& name, int isx, int isy,
                             const std::vector<Quad3<float>>& panels, long long count = -1) {
  std::ofstream f(name);
  f << "test hull\n 1.0 9.81\n " << isx << " " << isy << "\n "
    << (count < 0 ? static_cast<long long>(panels.size()) : count) << "\n";
  char buf[64];
  for (const Quad3<float>& q : panels) {
    for (int m = 0; m < 4; ++m) {
      const Vector3<float>& v = View1{std::span(q.NODE)}(m + 1);
      std::snprintf(buf, sizeof buf, " %.9g %.9g %.9g", static_cast<double>(v.X),
                    static_cast<double>(v.Y), static_cast<double>(v.Z));
      f << buf << (m == 1 ? "\n" : "");
    }
    f << "\n";
  }
}

}  // namespace orva
