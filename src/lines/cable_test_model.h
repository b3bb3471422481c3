// Test and benchmark helper: a cable model held in vectors, with every argument of the band
// solver, and the closed-form elastic catenary that checks its solutions.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "lines/band_equations.h"
#include "lines/cable_fe_solver.h"

namespace orva::cable_test {

// Point at arc length s of an elastic catenary of weight w per length and axial stiffness EA
// with horizontal tension th and vertical tension vs at s = 0, from that end.
inline void catenary_point(double w, double EA, double th, double vs, double s, double& x,
                           double& z) {
  x = th * s / EA + (th / w) * (std::asinh((vs + w * s) / th) - std::asinh(vs / th));
  z = (th / w) * (std::hypot(1.0, (vs + w * s) / th) - std::hypot(1.0, vs / th)) +
      (vs * s + w * s * s / 2.0) / EA;
}

struct Model {
  std::int32_t nel = 0;
  std::int32_t nnod = 0;
  std::int32_t lrec = 4;
  std::vector<std::int32_t> icrsmt;
  std::vector<float> crs;  // weight, buoyancy, cdn, cdt per type
  std::vector<float> ea;
  std::vector<float> eleng;
  std::int32_t ncur = 0;
  std::int32_t icurty = 1;
  std::vector<float> cux{0.0f}, cuy{0.0f}, cuz{0.0f}, curlev{0.0f};
  std::vector<double> x;
  std::vector<std::int32_t> inod;
  std::vector<std::int32_t> codes;  // 0 free, 1 fixed, per nodal freedom
  std::vector<std::int32_t> eqn;
  std::int32_t neq = 0;
  std::int32_t mband = 0;
  float acc = 1.0e-6f;
  std::int32_t inorm = 2;
  float tol = 1.0e-9f;
  std::int32_t iastif = 0;
  std::int32_t ipred = 1;
  float cofac = 0.0f, vafac = 0.0f, pred = 1.0f, astif = 0.0f;
  std::int32_t iloadm = 0;
  std::vector<std::int32_t> ibflag;
  float fload = 1.0f;
  std::int32_t maxit = 50;
  std::int32_t icon = 0;
  std::int32_t ibot = 0;
  std::vector<float> bottom = std::vector<float>(9, 0.0f);
  std::int32_t nspri = 0;
  std::vector<std::int32_t> spring{0}, sprtyp{0};
  std::vector<double> sprtab{0.0};
  std::int32_t nbody = 0;
  std::vector<std::int32_t> body{0};
  std::vector<float> btypes{0.0f};
  std::int32_t nforc = 0;
  std::vector<std::int32_t> fdof{0};
  std::vector<double> force{0.0};
  std::vector<double> band, r, fel;
  std::vector<float> q;
  std::int32_t istart = 0;
  std::vector<double> start;
  std::int32_t idump = 0;
  std::int32_t iprint = 0;
  std::int32_t iunit = 6;

  // Equation numbers, bandwidth and work arrays from the codes and the elements.
  void number() {
    std::int32_t nneg = 0;
    std::int32_t nsup = 0;
    eqn.assign(codes.size(), 0);
    GENMFA(codes, static_cast<std::int32_t>(codes.size()), eqn, neq, nneg, nsup);
    BANSYS(inod, nel, eqn, 2, 6, mband);
    band.assign(static_cast<std::size_t>(std::max(neq, 1) * std::max(mband, 1)), 0.0);
    r.assign(static_cast<std::size_t>(std::max(neq, 1)), 0.0);
    start.assign(r.size(), 0.0);
    fel.assign(static_cast<std::size_t>(6 * nel), 0.0);
    q.assign(static_cast<std::size_t>(3 * nel), 0.0f);
    ibflag.assign(static_cast<std::size_t>(nel), 0);
  }

  std::int32_t solve() {
    std::int32_t ierr = 0;
    BCAFE3(iprint, nel, lrec, ncur, icrsmt, neq, crs, ea, eleng, cux, cuy, cuz, curlev, icurty, x,
           acc, inorm, tol, iastif, ipred, cofac, vafac, pred, astif, iloadm, ibflag, fload, maxit,
           icon, inod, eqn, 3 * nnod, mband, ibot, bottom, nnod, 0, nspri, spring, sprtyp, sprtab,
           nbody, 0, nforc, fdof, force, body, btypes, band, r, fel, q, istart, start, idump, ierr,
           iunit);
    return ierr;
  }
};

// A chain of n elements of one type (weight w, length len each, EA) from (0, 0, 0) to (span, 0,
// rise), both ends fixed, the inner nodes on a sagging parabola.
inline Model chain(std::int32_t n, float w, float len, float EA, double span, double rise,
                   double sag) {
  Model m;
  m.nel = n;
  m.nnod = n + 1;
  m.icrsmt.assign(static_cast<std::size_t>(n), 1);
  m.crs = {w, 0.0f, 0.0f, 0.0f};
  m.ea = {EA};
  m.eleng.assign(static_cast<std::size_t>(n), len);
  for (std::int32_t k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    m.x.insert(m.x.end(), {t * span, 0.0, t * rise - 4.0 * sag * t * (1.0 - t)});
  }
  for (std::int32_t e = 1; e <= n; ++e) m.inod.insert(m.inod.end(), {e, e + 1});
  m.codes.assign(static_cast<std::size_t>(3 * m.nnod), 0);
  for (std::size_t k = 0; k < 3; ++k) {
    m.codes[k] = 1;
    m.codes[static_cast<std::size_t>(3 * n) + k] = 1;
  }
  m.number();
  return m;
}

}  // namespace orva::cable_test
