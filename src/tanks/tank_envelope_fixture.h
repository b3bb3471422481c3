// Test helper: the lines that a tank build makes for its envelope "Compartment" (stations at
// x -300 and 600 with a contour point, a knuckle point and the top corner; one centre-plane
// contour along the bottom, rising at both ends; one knuckle line along the bottom side edge).
#pragma once

#include <cstdint>

#include "tanks/tank_model.h"

namespace orva::tanks_test {

inline void build_envelope(float ztop = 100.0f) {
  TankModel& m = tank_model();
  m.lines = Lines{};
  LinesHeader& h = m.hdr();
  h.LINLRF = 300.0f;
  h.LINBRF = 200.0f;
  StationTable& st = m.st();
  st.NSTAT = 2;
  for (std::int32_t i = 1; i <= 2; ++i) {
    st.XSTAT(i) = i == 1 ? -300.0f : 600.0f;
    st.NSPNT(i) = 3;
    const float pts[3][3] = {{1.0f, 0.0f, 11.0f}, {1.0f, 0.0f, 10.0f}, {100.0f, ztop, 0.0f}};
    std::int32_t j = 0;
    for (const auto& p : pts) {
      ++j;
      st.SPVAL1(i, j) = p[0];
      st.SPVAL2(i, j) = p[1];
      st.SPCODE(i, j) = p[2];
    }
  }
  ContourTable& ct = m.ct();
  ct.NCONT = 1;
  ct.CONTY(1) = 0.0f;
  ct.NCPNT(1) = 4;
  const float cpts[4][2] = {
      {-300.001f, ztop}, {-300.0f, -100.0f}, {600.0f, -100.0f}, {600.001f, ztop}};
  std::int32_t k = 0;
  for (const auto& p : cpts) {
    ++k;
    ct.CONTX(1, k) = p[0];
    ct.CONTZ(1, k) = p[1];
    ct.CONTW(1, k) = 1.0f;
  }
  KnuckleTable& kn = m.kn();
  kn.NKNUCK = 1;
  kn.KNCODE(1) = 1;
  kn.NKPNT(1) = 2;
  kn.KNX(1, 1) = -300.001f;
  kn.KNX(1, 2) = 600.01f;
  for (k = 1; k <= 2; ++k) {
    kn.KNY(1, k) = 100.0f;
    kn.KNZ(1, k) = -100.0f;
    kn.KNW(1, k) = 1.0f;
  }
  h.LINXAF = -300.001f;
  h.LINXLN = 900.002f;
  h.LINDEP = 200.0f;
  h.LINZBS = -100.0f;
  h.LINZAD = 0.0f;
}

}  // namespace orva::tanks_test
