/*
 * Each routine loops over its elements, works out a small matrix and vector for one of them and
 * hands both to add_element, which adds them to the global sm and r through the tables in
 * SkylineModel. Cable end forces enter r with reversed sign, bottom and spring forces with the
 * sign they are computed with. A failure ends the loop at once, and what earlier elements added to
 * sm and r stays there, so the caller must discard both when ierr is not 0.
 */
#include "lines/cable_skyline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "base/views.h"
#include "lines/cable_contact.h"
#include "lines/cable_element.h"
#include "lines/interpolation.h"
#include "solvers/equation_assembly.h"

namespace orva {
namespace {

// Matrix (nsv 0) and vector of one element of n freedoms; false after an assembly error.
bool add_element(const SkylineModel& m, std::int32_t iel, std::int32_t n,
                 std::span<const double> em, std::span<const double> ev, std::span<double> sm,
                 std::span<double> r, std::int32_t iunit, std::int32_t& ierr) {
  // Room for the largest element here, a cable with 6 freedoms; one-node elements use the first 3.
  // A larger n would overrun it.
  std::array<std::int32_t, 6> work{};
  const std::span<std::int32_t> elwork(work.data(), static_cast<std::size_t>(n));
  // An empty em means vector only. With a matrix, ADDEM goes first, and its failure keeps the
  // vector of the same element out of r.
  if (!em.empty()) {
    ADDEM(em, m.tceq, m.mpar, m.mpndof, m.meqdof, m.mpelnd, m.mnpc, m.mpmceq, m.mceqdf, m.msky, iel,
          n, iunit, 0, sm, r, elwork, ierr);
    if (ierr != 0) return false;
  }
  ADDEV(ev, m.tceq, m.mpar, m.mpndof, m.meqdof, m.mpelnd, m.mnpc, m.mpmceq, m.mceqdf, iel, n, iunit,
        r, elwork, ierr);
  return ierr == 0;
}

// Sets the status even when iunit is 0 or less, which only silences the heading.
bool refused(std::int32_t iunit, std::string_view routine, std::int32_t& ierr) {
  ierr = -1;
  if (iunit > 0) cable_error_heading(iunit, routine);
  return false;
}

// The first node of element iel.
std::int32_t first_node(const SkylineModel& m, std::int32_t iel) {
  // mpelnd gives the 1-based place in mnpc where the element's nodes begin: with mpelnd(iel) = 7
  // the first node is mnpc(7).
  return View1<const std::int32_t>(m.mnpc)(View1<const std::int32_t>(m.mpelnd)(iel));
}

}  // namespace

void LOADMOD_2(std::int32_t nel, float f, std::span<const std::int32_t> flags,
               std::span<const float> eleng, const SkylineModel& m, std::span<double> r,
               std::span<float> q, std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  const View1<const std::int32_t> flag(flags);
  const View1<const float> len(eleng);
  std::array<double, 6> nodal{};
  for (std::int32_t iel = 1; iel <= nel; ++iel) {
    if (flag(iel) <= 0) continue;
    // nodal is not cleared between elements, so all six values have to be set anew for each
    // flagged one. The empty spans in the next call skip the matrix part.
    split_element_load(q, iel, f, len(iel), nodal);
    if (!add_element(m, iel, 6, {}, nodal, {}, r, iunit, ierr)) {
      if (iunit > 0) cable_error_heading(iunit, "LOADMOD_2");
      return;
    }
  }
}

void CABSK3_2(std::int32_t istif, std::int32_t ires, std::int32_t iforc, std::int32_t imat,
              std::int32_t nel, std::span<const float> eleng, std::span<const std::int32_t> icrsmt,
              std::span<const float> ea, std::span<const float> q, const SkylineModel& m,
              std::span<const double> x, double acc, std::span<double> sm, std::span<double> r,
              std::span<double> fel, std::span<double> emat, std::int32_t iunit,
              std::int32_t& ierr) {
  ierr = 0;
  const View1<const float> len(eleng);
  const View1<const std::int32_t> types(icrsmt);
  const View1<const float> stiff(ea);
  const View1<const float> load(q);
  const View1<const std::int32_t> nodes(m.mnpc);
  const View1<const std::int32_t> ptr(m.mpelnd);
  const View1<const double> xv(x);
  std::array<double, 36> s{};
  std::array<double, 6> f{};
  for (std::int32_t iel = 1; iel <= nel; ++iel) {
    const std::int32_t n1 = nodes(ptr(iel));
    const std::int32_t n2 = nodes(ptr(iel) + 1);
    const auto c = [&](std::int32_t n, std::int32_t k) { return xv(3 * (n - 1) + k); };
    CAST3D(load(3 * iel - 2), load(3 * iel - 1), load(3 * iel), c(n1, 1), c(n1, 2), c(n1, 3),
           c(n2, 1), c(n2, 2), c(n2, 3), istif, len(iel), stiff(types(iel)), acc, s, f[0], f[1],
           f[2], f[3], f[4], f[5], iunit, ierr);
    if (ierr != 0) {
      refused(iunit, "CABSK3_2", ierr);
      return;
    }
    // This copy must come before the sign change below: fel gets the forces as CAST3D returned
    // them, r their negatives. Element 2 fills places 7 to 12.
    if (iforc == 1) std::ranges::copy(f, View1<double>(fel).span(6 * iel - 5, 6).begin());
    if (imat == 1) std::copy_n(s.begin(), 9, View1<double>(emat).span(9 * iel - 8, 9).begin());
    // Forces and matrices asked for are already stored at this point, so a run that needs no
    // assembly goes on to the next element.
    if (ires != 1 && istif != 1) continue;
    // With ires other than 1 the vector becomes zero, so add_element can still be called for the
    // matrix without loading r.
    for (double& v : f) v = ires == 1 ? -v : 0.0;
    const std::span<const double> em =
        istif == 1 ? std::span<const double>(s) : std::span<const double>();
    if (!add_element(m, iel, 6, em, f, sm, r, iunit, ierr)) {
      refused(iunit, "CABSK3_2", ierr);
      return;
    }
  }
}

void BOTCONT_2(std::int32_t nbotel, std::span<const std::int32_t> botel,
               std::span<const float> bottom, std::span<double> sm, std::span<double> r,
               std::span<const double> x, const SkylineModel& m, std::int32_t /*nnod*/,
               std::int32_t iunit, std::int32_t& ierr) {
  ierr = 0;
  const View1<const float> b(bottom);
  const double bostif = b(7);
  // Returns before the normal is divided by its length; past this point the normal must not be
  // zero, though it need not have unit length.
  if (bostif <= 0.0) return;
  const double an = b(4), bn = b(5), cn = b(6);
  // Chosen so that the plane passes through the point b(1) to b(3): point (0, 0, -100) with normal
  // (0, 0, 1) gives d = 100.
  const double d = -(an * b(1) + bn * b(2) + cn * b(3));
  const double len = std::sqrt(an * an + bn * bn + cn * cn);
  const std::array<double, 3> u = {an / len, bn / len, cn / len};
  std::array<double, 9> s{};
  // Built once, since stiffness and normal are the same for every bottom element.
  SPREL3(bostif, u[0], u[1], u[2], 3, s);
  const View1<const std::int32_t> list(botel);
  const View1<const double> xv(x);
  std::array<double, 3> f{};
  for (std::int32_t k = 1; k <= nbotel; ++k) {
    const std::int32_t iel = list(k);
    const std::int32_t n = first_node(m, iel);
    const double g = DPPDIS(an, bn, cn, d, xv(3 * n - 2), xv(3 * n - 1), xv(3 * n));
    // At g = 0 the force is zero but the stiffness is still added. For g = -0.5, bostif 5000 and u
    // = (0, 0, 1) the force is (0, 0, 2500), pushing along the normal.
    if (g > 0.0) continue;
    for (std::size_t i = 0; i < 3; ++i) f[i] = -g * bostif * u[i];
    if (!add_element(m, iel, 3, s, f, sm, r, iunit, ierr)) {
      refused(iunit, "BOTCONT_2", ierr);
      return;
    }
  }
}

void SPRISK_2(std::int32_t nspri, std::span<const std::int32_t> spring,
              std::span<const std::int32_t> types, std::span<const double> tables,
              std::span<double> sm, std::span<double> r, std::span<const double> x,
              const SkylineModel& m, std::int32_t /*nnod*/, std::int32_t iunit,
              std::int32_t& ierr) {
  ierr = 0;
  const View1<const std::int32_t> sp(spring);
  const View1<const std::int32_t> ty(types);
  const View1<const double> tab(tables);
  const View1<const std::int32_t> first(m.mpndof);
  const View1<const double> xv(x);
  for (std::int32_t i = 1; i <= nspri; ++i) {
    const std::int32_t iel = sp(3 * i);
    const std::int32_t node = first_node(m, iel);
    // The place of the freedom within its node, which must be 1 to 3: if the node's first freedom
    // is 4, freedom 6 gives 3. The coordinate below is found from the node number instead, because
    // x has three values per node whatever mpndof says.
    const std::int32_t local = sp(3 * i - 2) - first(node) + 1;
    const std::int32_t type = sp(3 * i - 1);
    const std::int32_t nsp = ty(2 * type - 1);
    const std::int32_t p = ty(2 * type);
    // Keeps the table spans empty for a count of zero or less, while DSPRIFO still receives nsp
    // itself.
    const std::int32_t n = nsp > 0 ? nsp : 0;
    double f = 0.0;
    double k = 0.0;
    // A type's table is two runs of n values, the second passed first: p = 3 and n = 2 give places
    // 5 to 6, then 3 to 4.
    DSPRIFO(nsp, tab.span(p + n, n), tab.span(p, n), xv(3 * (node - 1) + local), f, k);
    std::array<double, 9> s{};
    std::array<double, 3> v{};
    // The spring acts on one freedom alone, so a single diagonal term and one force are set; s and
    // v start from zero for each spring.
    Matrix1<double>(s, 3, 3)(local, local) = k;
    View1<double>{v}(local) = f;
    if (!add_element(m, iel, 3, s, v, sm, r, iunit, ierr)) {
      refused(iunit, "SPRISK_2", ierr);
      return;
    }
  }
}

}  // namespace orva
