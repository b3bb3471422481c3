// Finite-element models and a symbolic-phase driver for the solver tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/views.h"
#include "solvers/sparse_control.h"
#include "solvers/sparse_ordering.h"
#include "solvers/sparse_symbolic.h"

namespace orva::test_models {

using I32 = std::int32_t;

// Word w of a solver control array (MPAR, MSPAR, MSPRA) held as a vector.
template <class Word>
I32& word(std::vector<I32>& v, Word w) {
  // The layout kind comes from the word's own type, so a word of MPAR, MSPAR or MSPRA selects its
  // matching record view without the caller naming it.
  return layout::Record<typename Word::kind, I32>(View1<I32>(v))(w);
}
template <class Word>
const I32& word(const std::vector<I32>& v, Word w) {
  return layout::Record<typename Word::kind, const I32>(View1<const I32>(v))(w);
}

// The pointer lists mpndof, mpelnd and mpmceq are one-based and start as {1}, so they hold one
// entry more than there are nodes, elements or constraints. Item i owns entries p(i) to p(i + 1) -
// 1. Two nodes of 3 DOFs give mpndof = {1, 4, 7} and ndof() = 6.
struct FeModel {
  std::vector<I32> mpndof{1}, mnodex, mpelnd{1}, melnod, msc, mpmceq{1}, mceqdf;
  std::vector<double> tceq;
  std::vector<I32> mpar = std::vector<I32>(50, 0);

  I32 nnod() const { return static_cast<I32>(mnodex.size()); }
  I32 nel() const { return static_cast<I32>(mpelnd.size()) - 1; }
  I32 ndof() const { return mpndof.back() - 1; }
  I32 nceq() const { return static_cast<I32>(mpmceq.size()) - 1; }

  // A node of `ndofs` DOFs, all of status `status`; returns its internal number.
  I32 add_node(I32 ndofs, I32 status = 1) {
    // nnod() does not yet count the new node here, so the first nodes get the external numbers
    // 101, 102 and 103, offset by 100 from their internal numbers.
    mnodex.push_back(100 + nnod() + 1);
    for (I32 i = 0; i < ndofs; ++i) msc.push_back(status);
    mpndof.push_back(mpndof.back() + ndofs);
    return nnod();
  }
  void add_element(const std::vector<I32>& nodes) {
    melnod.insert(melnod.end(), nodes.begin(), nodes.end());
    // After two elements of two nodes melnod has 4 entries and the pointer pushed is 5, where a
    // third element would start.
    mpelnd.push_back(static_cast<I32>(melnod.size()) + 1);
  }
  // x(dep) = c0 + sum c x(master).
  void add_constraint(I32 dep, double c0, const std::vector<std::pair<I32, double>>& masters) {
    // The dependent DOF leads its group and c0 takes the same slot in tceq. Both lists must grow
    // in step, because mpmceq points into both.
    mceqdf.push_back(dep);
    tceq.push_back(c0);
    for (const auto& [m, c] : masters) {
      mceqdf.push_back(m);
      tceq.push_back(c);
    }
    mpmceq.push_back(static_cast<I32>(mceqdf.size()) + 1);
  }
  // First global DOF of a node.
  I32 dof(I32 node, I32 local = 1) const { return View1(mpndof)(node) + local - 1; }
  // Call this after the last addition: the counts are copied into mpar and do not follow later
  // changes.
  void finish() {
    mpar[0] = nnod();
    mpar[1] = nel();
    mpar[2] = ndof();
    mpar[6] = nceq();
  }
};

inline FeModel chain(I32 n, I32 dofs = 1) {
  FeModel m;
  for (I32 i = 0; i < n; ++i) m.add_node(dofs);
  for (I32 i = 1; i < n; ++i) m.add_element({i, i + 1});
  m.finish();
  return m;
}

// nx * ny nodes joined by four-node quadrilaterals.
inline FeModel grid2d(I32 nx, I32 ny, I32 dofs = 1) {
  FeModel m;
  for (I32 i = 0; i < nx * ny; ++i) m.add_node(dofs);
  // Numbers start at 1 and run along i first: with nx = 3, id(1, 1) = 1 * 3 + 1 + 1 = 5.
  auto id = [&](I32 i, I32 j) { return j * nx + i + 1; };
  for (I32 j = 0; j + 1 < ny; ++j) {
    for (I32 i = 0; i + 1 < nx; ++i) {
      m.add_element({id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
    }
  }
  m.finish();
  return m;
}

// nx * ny * nz nodes joined by eight-node bricks.
inline FeModel grid3d(I32 nx, I32 ny, I32 nz, I32 dofs = 1) {
  FeModel m;
  for (I32 i = 0; i < nx * ny * nz; ++i) m.add_node(dofs);
  // A layer in k holds ny rows of nx nodes: with nx = 3 and ny = 2, id(1, 0, 1) = (1 * 2 + 0) * 3
  // + 1 + 1 = 8.
  auto id = [&](I32 i, I32 j, I32 k) { return (k * ny + j) * nx + i + 1; };
  for (I32 k = 0; k + 1 < nz; ++k) {
    for (I32 j = 0; j + 1 < ny; ++j) {
      for (I32 i = 0; i + 1 < nx; ++i) {
        m.add_element({id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k),
                       id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1),
                       id(i, j + 1, k + 1)});
      }
    }
  }
  m.finish();
  return m;
}

// The symbolic phase of the sparse solver on arrays of exactly the documented lengths.
struct SparseSymbolic {
  std::vector<I32> mspar = std::vector<I32>(50, 0);
  std::vector<I32> meqdof, msica, mtrees, msifa, maps, diag;
  std::vector<double> syminf = std::vector<double>(4, 0.0);
  I32 ierr = 0;
  I32 failed_step = 0;

  I32 w(layout::word_t<mspar::kLayout> k) const {
    return layout::record_view(mspar::kLayout, View1<const I32>(mspar))(k);
  }

  // The steps must keep this order, since array lengths for later steps are read from mspar words
  // as the phase proceeds. The first negative ierr stops the run and leaves its step, 1 to 6, in
  // failed_step. With order false the SPRRNM step is left out.
  bool run(FeModel& m, bool order = true, I32 cache_kb = 0, I32 lpu = 0) {
    const I32 ndof = m.ndof(), nnod = m.nnod();
    meqdof.assign(ndof, 0);
    MXELDF(m.mpndof, m.mpelnd, m.melnod, m.mpar);
    std::vector<I32> iwork(std::max(3 * ndof, 2 * ndof + nnod) + 1, 0);
    SPSPRP(m.mpndof, m.mnodex, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf, m.msc, lpu, m.mpar, mspar,
           meqdof, iwork, ierr);
    if (ierr < 0) return stop(1);
    msica.assign(w(mspar::kEstMsica), 0);
    iwork.assign(3 * ndof, 0);
    SPRSAS(m.mpar, m.mpelnd, m.melnod, m.mpndof, m.msc, m.mpmceq, m.mceqdf, meqdof, mspar, msica,
           iwork, lpu, ierr);
    if (ierr < 0) return stop(2);
    if (order) {
      iwork.assign(std::max(w(mspar::kWorkOrdering), w(mspar::kWorkTree)), 0);
      SPRRNM(mspar, msica, iwork, lpu, ierr);
      if (ierr < 0) return stop(3);
    }
    mtrees.assign(w(mspar::kEstMtrees), 0);
    iwork.assign(w(mspar::kWorkTree), 0);
    SPRTRS(mspar, msica, mtrees, meqdof, ndof, iwork, syminf, lpu, ierr);
    if (ierr < 0) return stop(4);
    // mtrees was allocated from an estimate; it is cut to the length now in mspar before the next
    // routine sees it.
    mtrees.resize(w(mspar::kLmtrees));
    msifa.assign(w(mspar::kLmsifa), 0);
    // The cache size has to be in mspar before SPRSMB is called with it.
    layout::record_view(mspar::kLayout, View1<I32>(mspar))(mspar::kCacheKb) = cache_kb;
    const I32 nsn = w(mspar::kNsn), neq = w(mspar::kNeq);
    iwork.assign(3 * nsn + 2 * neq + 1, 0);
    SPRSMB(mspar, msica, mtrees, msifa, meqdof, iwork, lpu, ierr);
    if (ierr < 0) return stop(5);
    msifa.resize(w(mspar::kLmsifa));
    maps.assign(2 * neq, 0);
    SPRPTR(msica, mtrees, meqdof, m.mpar, mspar, maps);
    diag.assign(neq, 0);
    SPRDG1(mspar, mtrees, msifa, diag, lpu, ierr);
    if (ierr < 0) return stop(6);
    return true;
  }

 private:
  bool stop(I32 step) {
    failed_step = step;
    return false;
  }
};

}  // namespace orva::test_models
