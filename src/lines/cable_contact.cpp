/*
 * Adds what acts at single nodes, rather than along elements, to the band matrix and the
 * right-hand side r of the cable equations, and flags the elements that lie on the sea bottom.
 * Each contribution reads node positions from x, forms a force and, for bottom and springs, a
 * stiffness, and adds them at the equation numbers found in eqn. Nothing here clears band or r, so
 * contributions pile up over the calls of one assembly. Nodes, freedoms, types and table positions
 * all count from 1.
 */
#include "lines/cable_contact.h"

#include <array>
#include <cmath>

#include "base/views.h"
#include "lines/band_equations.h"
#include "lines/cable_element.h"
#include "lines/interpolation.h"

namespace orva {

void SPREL3(double k, double nx, double ny, double nz, std::int32_t order, std::span<double> s) {
  if (order != 3 && order != 6) return;
  const std::array<double, 3> n = {nx, ny, nz};
  const Matrix1<double> m(s, order, order);
  for (std::int32_t i = 1; i <= 3; ++i) {
    for (std::int32_t j = 1; j <= 3; ++j) {
      const double v = k * View1{n}(i) * View1{n}(j);
      m(i, j) = v;
      // The opposite signs of the off-diagonal blocks mean that equal moves of both nodes give no
      // force.
      if (order == 6) {
        m(i + 3, j + 3) = v;
        m(i, j + 3) = -v;
        m(i + 3, j) = -v;
      }
    }
  }
}

void BOTCONT(std::int32_t nnod, std::int32_t neq, std::span<const std::int32_t> eqn,
             std::span<const double> x, double an, double bn, double cn, double d, double bostif,
             std::span<double> band, std::span<double> r) {
  if (bostif <= 0.0) return;
  // SPREL3 uses the normal as given, so it must have unit length: an unscaled normal of length 7
  // would make the stiffness 49 times too large.
  const double len = std::sqrt(an * an + bn * bn + cn * cn);
  const std::array<double, 3> m = {an / len, bn / len, cn / len};
  std::array<double, 9> s{};
  SPREL3(bostif, m[0], m[1], m[2], 3, s);
  const View1<const double> xv(x);
  const View1<const std::int32_t> e(eqn);
  std::array<double, 3> f{};
  for (std::int32_t n = 1; n <= nnod; ++n) {
    const double g = DPPDIS(an, bn, cn, d, xv(3 * n - 2), xv(3 * n - 1), xv(3 * n));
    // A node exactly on the plane (g = 0) passes on and takes the full stiffness with zero force.
    if (g > 0.0) continue;
    // With g = -0.5, bostif = 1000 and an upward normal this gives 500 upwards.
    for (std::size_t k = 0; k < 3; ++k) f[k] = -g * bostif * m[k];
    DADESF(e.span(3 * n - 2, 3), 3, neq, s, band, f, r);
  }
}

void BOTLOAD(std::int32_t /*nnod*/, std::int32_t nel, std::span<const std::int32_t> inod,
             std::span<const double> x, double an, double bn, double cn, double d, double tol,
             std::span<std::int32_t> flags) {
  const View1<const std::int32_t> nodes(inod);
  const View1<const double> xv(x);
  const View1<std::int32_t> flag(flags);
  const auto on_bottom = [&](std::int32_t n) {
    return DPPDIS(an, bn, cn, d, xv(3 * n - 2), xv(3 * n - 1), xv(3 * n)) <= tol;
  };
  for (std::int32_t iel = 1; iel <= nel; ++iel) {
    if (flag(iel) != 0 && flag(iel) != 1) continue;
    flag(iel) = on_bottom(nodes(2 * iel - 1)) || on_bottom(nodes(2 * iel)) ? 1 : 0;
  }
}

void DSPRIFO(std::int32_t nsp, std::span<const double> coord, std::span<const double> force,
             double xv, double& f, double& k) {
  f = 0.0;
  k = 0.0;
  if (nsp == 1) {
    f = force[0] * (xv - coord[0]);
    k = force[0];
  } else if (nsp >= 2) {
    DLIDEX(coord, force, nsp, xv, f, k);
  }
  // A restoring spring has a falling force, yet must add positive stiffness: slope -1000 about 0
  // gives f = -100 at xv = 0.1 and k = 1000.
  k = std::fabs(k);
}

void DADSPRI(std::int32_t /*unused*/, std::int32_t idof, std::int32_t nsp,
             std::span<const double> coord, std::span<const double> force,
             std::span<const double> x, std::span<const std::int32_t> eqn, std::span<double> band,
             std::span<double> r) {
  const std::int32_t q = View1<const std::int32_t>(eqn)(idof);
  // An equation number of 0 or less marks a freedom that is not solved for, so the spring has
  // nothing to act on.
  if (q <= 0) return;
  double f = 0.0;
  double k = 0.0;
  DSPRIFO(nsp, coord, force, View1<const double>(x)(idof), f, k);
  // The first neq entries of band are the diagonal, so a spring on one freedom touches entry q
  // alone.
  View1<double>{band}(q) += k;
  View1<double>{r}(q) += f;
}

void SPRISK(std::int32_t nspri, std::span<const std::int32_t> spring,
            std::span<const std::int32_t> types, std::span<const double> tables,
            std::int32_t /*neq*/, std::span<const double> x, std::span<const std::int32_t> eqn,
            std::span<double> band, std::span<double> r) {
  const View1<const std::int32_t> sp(spring);
  const View1<const std::int32_t> ty(types);
  const View1<const double> tab(tables);
  for (std::int32_t i = 1; i <= nspri; ++i) {
    const std::int32_t type = sp(2 * i);
    const std::int32_t nsp = ty(2 * type - 1);
    const std::int32_t p = ty(2 * type);
    // A negative point count becomes an empty table. With 3 points starting at 7, the forces are
    // entries 7 to 9 and the coordinates 10 to 12.
    const std::int32_t n = nsp > 0 ? nsp : 0;
    DADSPRI(0, sp(2 * i - 1), nsp, tab.span(p + n, n), tab.span(p, n), x, eqn, band, r);
  }
}

void BDYFOR3(float ux, float uy, float uz, float weight, float buoyancy, float drag, float z,
             float& fx, float& fy, float& fz) {
  fx = fy = 0.0f;
  // At or above the surface the body has neither buoyancy nor drag, whatever the current.
  if (z >= 0.0f) {
    fz = -weight;
    return;
  }
  fz = buoyancy - weight;
  const float u = std::sqrt(ux * ux + uy * uy + uz * uz);
  if (u > 0.0f) {
    const float c = drag * u;  // drag u^2 along u / |u|
    fx += c * ux;
    fy += c * uy;
    fz += c * uz;
  }
}

void ABODY3(std::span<const double> x, std::span<const float> cuxvel, std::span<const float> cuyvel,
            std::span<const float> cuzvel, std::span<const float> curlev, std::int32_t ncur,
            std::int32_t icurty, std::span<const std::int32_t> eqn, std::int32_t nbody,
            std::span<const std::int32_t> body, std::span<const float> btypes,
            std::span<double> r) {
  const View1<const double> xv(x);
  const View1<const std::int32_t> b(body);
  const View1<const float> bt(btypes);
  const View1<const std::int32_t> e(eqn);
  const View1<double> rv(r);
  for (std::int32_t i = 1; i <= nbody; ++i) {
    const std::int32_t node = b(2 * i - 1);
    const std::int32_t type = b(2 * i);
    const float z = static_cast<float>(xv(3 * node));
    float ux = 0.0f;
    float uy = 0.0f;
    float uz = 0.0f;
    if (ncur > 0) {
      if (icurty == 1) {
        ZCURINT2(cuxvel, cuyvel, curlev, ncur, z, ux, uy);
      } else if (icurty == 2) {
        ZCURINT3(cuxvel, cuyvel, cuzvel, curlev, ncur, z, ux, uy, uz);
      } else if (icurty == -1 && z < 0.0f) {
        // These currents are stored per node and indexed by node number, not looked up by depth,
        // so the test for being under water has to be made here.
        ux = View1<const float>(cuxvel)(node);
        uy = View1<const float>(cuyvel)(node);
        uz = View1<const float>(cuzvel)(node);
      }
    }
    std::array<float, 3> f{};
    BDYFOR3(ux, uy, uz, bt(3 * type - 2), bt(3 * type - 1), bt(3 * type), z, f[0], f[1], f[2]);
    for (std::int32_t k = 1; k <= 3; ++k) {
      const std::int32_t q = e(3 * (node - 1) + k);
      if (q > 0) rv(q) += View1{f}(k);
    }
  }
}

}  // namespace orva
