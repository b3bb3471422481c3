/*
 * Checks the symbolic phase against an independent, slow calculation with sets, and tests special
 * cases and error reports. SparseSymbolic runs the solver steps on a small model, Tree reads the
 * resulting arrays back, and check_against_brute_force compares supernodes, fronts, tree and
 * diagonals. The models range from chains and grids to random meshes with fixed seeds. The error
 * tests change control words after a good run, call single steps again and compare the codes and
 * the printed text.
 */
#include "solvers/sparse_symbolic.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "base/test_support.h"
#include "solvers/sparse_control.h"
#include "solvers/test_models.h"

namespace orva::sparse_symbolic_test {
namespace {

using Sprdg1Test = test_support::FolderConsoleTest;
using SprsmbTest = test_support::FolderConsoleTest;
using test_models::FeModel;
using test_models::SparseSymbolic;
using I32 = std::int32_t;
using I64 = std::int64_t;
using V = std::vector<I32>;

// What a symbolic phase produced, read back from its arrays.
struct Tree {
  I32 ns = 0, neq = 0, nsn = 0;
  V first_eq, front_ptr, children_ptr, children, fronts;
  // Vector offsets are one below the 1-based positions in MTREES: the child pointers start at word
  // NS + 2, hence offset NS + 1.
  explicit Tree(const SparseSymbolic& s) {
    ns = s.w(mspar::kNsuper);
    neq = s.w(mspar::kNeq);
    nsn = s.w(mspar::kNsn);
    first_eq.assign(s.mtrees.begin(), s.mtrees.begin() + ns + 1);
    children_ptr.assign(s.mtrees.begin() + ns + 1, s.mtrees.begin() + 2 * ns + 2);
    children.assign(s.mtrees.begin() + 2 * ns + 2, s.mtrees.begin() + 3 * ns + 3);
    front_ptr.assign(s.mtrees.begin() + 3 * ns + 3, s.mtrees.begin() + 4 * ns + 4);
  }
  // The pointers count from 1, so both ends are lowered by one. front_ptr[sn] closes the list of
  // supernode sn.
  V front(const SparseSymbolic& s, I32 sn) const {
    return V(s.msifa.begin() + front_ptr[sn - 1] - 1, s.msifa.begin() + front_ptr[sn] - 1);
  }
};

// Symbolic factorisation by brute force on the group graph in the solver's final order:
// each column's structure passes to its parent in the elimination tree.
void check_against_brute_force(FeModel& m, bool order, const char* name) {
  SCOPED_TRACE(name);
  SparseSymbolic s;
  ASSERT_TRUE(s.run(m, order)) << "step " << s.failed_step;
  const Tree t(s);
  const I32 nel = m.nel(), nsn = t.nsn, neq = t.neq;
  const auto lay = MsicaLayout::of(nel, nsn, neq, s.w(mspar::kIncidences));
  // Lets the formulas below use the solver's 1-based positions.
  auto msica = [&](I32 i) { return s.msica[i - 1]; };
  V pos(nsn + 1), weight(nsn + 1), eq0(nsn + 2);
  eq0[1] = 1;
  for (I32 k = 1; k <= nsn; ++k) {
    const I32 g = msica(lay.order + k - 1);
    // pos is indexed by group, but weight and eq0 go by position in the elimination order.
    pos[g] = k;
    weight[k] = msica(lay.group_dof_ptr + g) - msica(lay.group_dof_ptr + g - 1);
    eq0[k + 1] = eq0[k] + weight[k];
    // The group's DOFs carry consecutive final equation numbers.
    for (I32 p = msica(lay.group_dof_ptr + g - 1); p < msica(lay.group_dof_ptr + g); ++p) {
      EXPECT_EQ(s.meqdof[msica(lay.dofs + p - 1) - 1], eq0[k] + p - msica(lay.group_dof_ptr + g - 1));
    }
  }
  std::vector<std::set<I32>> below(nsn + 1);
  for (I32 e = 1; e <= nel; ++e) {
    for (I32 p = msica(e); p < msica(e + 1); ++p) {
      for (I32 q = msica(e); q < msica(e + 1); ++q) {
        const I32 a = pos[msica(lay.elem_list + p - 1)], b = pos[msica(lay.elem_list + q - 1)];
        // Both orders of each pair come up, so a < b records it once, and the set drops repeats
        // from other elements.
        if (a < b) below[a].insert(b);
      }
    }
  }
  V parent(nsn + 1, 0), nchild(nsn + 1, 0);
  for (I32 j = 1; j <= nsn; ++j) {
    if (below[j].empty()) continue;
    // The lowest later position is the parent, and the rest of the column moves up to it: below[1]
    // = {2, 4} gives parent 2 and puts 4 in below[2]. Ascending j matters, as a column has to be
    // complete before it is passed on.
    parent[j] = *below[j].begin();
    ++nchild[parent[j]];
    for (I32 i : below[j]) {
      if (i != parent[j]) below[parent[j]].insert(i);
    }
  }
  // Supernodes: runs of positions as the fundamental rule gives them.
  V super_of_pos(nsn + 1);
  I32 ns = 0;
  for (I32 j = 1; j <= nsn; ++j) {
    // below leaves out the position itself while the solver's counts include it, but the
    // difference of one is the same either way.
    const bool joins = j > 1 && parent[j - 1] == j && nchild[j] == 1 &&
                       below[j - 1].size() == below[j].size() + 1;
    if (!joins) ++ns;
    super_of_pos[j] = ns;
  }
  ASSERT_EQ(t.ns, ns);
  I64 factor = 0, lfront = 0;
  for (I32 j = 1; j <= nsn; ++j) {
    const I32 sn = super_of_pos[j];
    // One check per supernode is enough, made at its first position, whose column covers the whole
    // front.
    if (j > 1 && super_of_pos[j - 1] == sn) continue;
    EXPECT_EQ(t.first_eq[sn - 1], eq0[j]) << "supernode " << sn;
    V expected;
    for (I32 k = j; k <= nsn && super_of_pos[k] == sn; ++k) {
      for (I32 q = eq0[k]; q < eq0[k + 1]; ++q) expected.push_back(q);
    }
    const I64 np = static_cast<I64>(expected.size());
    for (I32 i : below[j]) {
      // Positions inside the supernode are already in the list as pivots.
      if (super_of_pos[i] == sn) continue;
      for (I32 q = eq0[i]; q < eq0[i + 1]; ++q) expected.push_back(q);
    }
    // The sets are ordered, so the expected rows ascend after the pivots just as the solver's
    // sorted lists do.
    EXPECT_EQ(t.front(s, sn), expected) << "supernode " << sn;
    const I64 nf = static_cast<I64>(expected.size());
    factor += np * nf - np * (np - 1) / 2;
    lfront += nf;
    // Parent supernode from the child lists.
    I32 last = j;
    while (last < nsn && super_of_pos[last + 1] == sn) ++last;
    // The last position's parent lies outside the supernode and so names the parent supernode,
    // with 0 for a root.
    const I32 expected_parent = parent[last] == 0 ? 0 : super_of_pos[parent[last]];
    I32 found_parent = 0;
    // The final MTREES layout keeps children but no parents, so the parent is searched for in all
    // child lists.
    for (I32 p = 1; p <= t.ns; ++p) {
      for (I32 c = t.children_ptr[p - 1]; c < t.children_ptr[p]; ++c) {
        if (t.children[c - 1] == sn) found_parent = p;
      }
    }
    EXPECT_EQ(found_parent, expected_parent) << "supernode " << sn;
  }
  EXPECT_EQ(t.first_eq[ns], neq + 1);
  EXPECT_EQ(s.w(mspar::kLfactor), factor);
  EXPECT_EQ(s.w(mspar::kLfront), lfront);
  // Roots close the child list, negated and sorted, with their number last.
  const I32 nroots = t.children[ns];
  // The last word is the count, so the roots end one before it.
  V roots(t.children.end() - 1 - nroots, t.children.end() - 1);
  EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end()));
  V expected_roots;
  // Descending positions give ascending negative values, which is the order of the solver's list.
  for (I32 j = nsn; j >= 1; --j) {
    if (parent[j] == 0) expected_roots.push_back(-super_of_pos[j]);
  }
  EXPECT_EQ(roots, expected_roots);
  // Diagonal positions: each supernode's first pivot at its block start, the next ones a
  // shrinking column length further on, all inside SM.
  const I32 lfront32 = s.w(mspar::kLfront);
  for (I32 sn = 1; sn <= ns; ++sn) {
    const I32 block = s.msifa[lfront32 + sn - 1];
    EXPECT_EQ(s.diag[t.first_eq[sn - 1] - 1], neq + block);
    const I32 n = t.front_ptr[sn] - t.front_ptr[sn - 1];
    for (I32 eq = t.first_eq[sn - 1] + 1; eq < t.first_eq[sn]; ++eq) {
      // For a front of 4 the steps between diagonals are 4, then 3.
      EXPECT_EQ(s.diag[eq - 1], s.diag[eq - 2] + n - (eq - 1 - t.first_eq[sn - 1]));
    }
  }
  if (neq > 0) {
    EXPECT_LE(s.diag[neq - 1], neq + s.w(mspar::kLfactor));
  }
  // 66 is the value SPRDG1 leaves on success.
  EXPECT_EQ(s.w(mspar::kStatus), 66);
}

// Node 1 is the hub and each element joins it to one leaf, so star(10) has 11 nodes and 10
// elements.
FeModel star(I32 leaves) {
  FeModel m;
  for (I32 i = 0; i <= leaves; ++i) m.add_node(2);
  for (I32 i = 2; i <= leaves + 1; ++i) m.add_element({1, i});
  m.finish();
  return m;
}

// Four separate parts, so the tree has four roots. The last two are both triangles, one given as a
// single element and one as three pairs. Nodes have 1, 2 or 3 DOFs in turn, which makes the group
// sizes unequal.
FeModel forest() {
  FeModel m;
  for (I32 i = 0; i < 12; ++i) m.add_node(1 + i % 3);
  for (I32 i = 1; i < 4; ++i) m.add_element({i, i + 1});          // chain 1-4
  m.add_element({5, 6});                                          // a pair
  m.add_element({7, 8, 9});                                       // a triangle
  m.add_element({10, 11});
  m.add_element({11, 12});
  m.add_element({10, 12});
  m.finish();
  return m;
}

// The seed fixes the model, so a failure can be repeated. Elements take 2 to 4 nodes drawn with
// repetition, so one may name a node twice, and some nodes may belong to no element.
FeModel random_mesh(I32 nnod, I32 nel, unsigned seed) {
  std::mt19937 rng(seed);
  FeModel m;
  for (I32 i = 0; i < nnod; ++i) m.add_node(1 + static_cast<I32>(rng() % 3));
  for (I32 e = 0; e < nel; ++e) {
    V nodes;
    const I32 k = 2 + static_cast<I32>(rng() % 3);
    for (I32 i = 0; i < k; ++i) nodes.push_back(1 + static_cast<I32>(rng() % nnod));
    m.add_element(nodes);
  }
  for (I32 d = 1; d <= m.ndof(); d += 7) m.msc[d - 1] = 2;
  m.finish();
  return m;
}

FeModel constrained_grid() {
  FeModel m = test_models::grid2d(5, 4, 2);
  m.msc[m.dof(3, 1) - 1] = 0;
  // Ties DOF 1 of node 3 to DOFs of nodes 17 and 20 with coefficients 1 and -1.
  m.add_constraint(m.dof(3, 1), 0.0, {{m.dof(17, 2), 1.0}, {m.dof(20, 1), -1.0}});
  m.msc[m.dof(8, 2) - 1] = 0;
  // The empty list leaves only the constant 0.25.
  m.add_constraint(m.dof(8, 2), 0.25, {});
  m.finish();
  return m;
}

TEST(SprtrsTest, MatchesBruteForceSymbolicFactorisation) {
  struct Case {
    const char* name;
    FeModel model;
  };
  std::vector<Case> cases = {
      {"chain", test_models::chain(12, 2)},
      {"star", star(10)},
      {"grid", test_models::grid2d(6, 5, 2)},
      {"brick", test_models::grid3d(3, 3, 4, 3)},
      {"forest", forest()},
      {"constrained grid", constrained_grid()},
      {"random 1", random_mesh(40, 50, 1)},
      {"random 2", random_mesh(60, 40, 2)},
  };
  for (auto& c : cases) {
    // The check takes the model by reference, so the run without ordering gets a copy made before
    // the first one.
    FeModel copy = c.model;
    check_against_brute_force(c.model, true, c.name);
    // The temporary string lives until the call returns, so the pointer from c_str stays valid
    // throughout.
    check_against_brute_force(copy, false, (std::string(c.name) + ", no ordering").c_str());
  }
}

TEST(SprtrsTest, DenseElementIsOneSupernode) {
  FeModel m;
  for (int i = 0; i < 7; ++i) m.add_node(2);
  m.add_element({1, 2, 3, 4, 5, 6, 7});
  // This element lies inside the first, so it adds no structure, yet it still counts as assembled.
  m.add_element({2, 5});
  m.finish();
  SparseSymbolic s;
  ASSERT_TRUE(s.run(m));
  EXPECT_EQ(s.w(mspar::kNsuper), 1);
  // Seven nodes with 2 DOFs each make 14 equations, all in one front of 14 * 15 / 2 = 105 words.
  EXPECT_EQ(s.w(mspar::kMaxFront), 14);
  EXPECT_EQ(s.w(mspar::kLfactor), 14 * 15 / 2);
  EXPECT_EQ(s.w(mspar::kLrwork), 14 * 15 / 2);
  // Both elements assemble at the one supernode.
  EXPECT_EQ(s.w(mspar::kNasmSuper), 1);
  EXPECT_EQ(s.w(mspar::kNasmElements), 2);
  EXPECT_EQ(s.w(mspar::kMaxElementEqs), 14);
  // The packed sizes of both elements add up: 105 for 14 equations and 10 for 4.
  EXPECT_DOUBLE_EQ(s.syminf[0], 14.0 * 15 / 2 + 4.0 * 5 / 2);
}

TEST(SprtrsTest, ForestRootsCloseTheChildList) {
  FeModel m = forest();
  SparseSymbolic s;
  ASSERT_TRUE(s.run(m));
  const Tree t(s);
  // The vector has NS + 1 entries, so index NS is the closing count of roots.
  EXPECT_EQ(t.children[t.ns], 4);
  const V roots(t.children.end() - 5, t.children.end() - 1);
  EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end()));
  // In a sorted list a root that appears twice would have an equal neighbour.
  EXPECT_EQ(std::adjacent_find(roots.begin(), roots.end()), roots.end());
  // The last supernode is always a root.
  EXPECT_EQ(roots.front(), -t.ns);
}

TEST(SprtrsTest, ElementWithoutFreeDofsIsNotAssembled) {
  FeModel m = test_models::chain(4);
  // The two added nodes have no free DOFs. Element 4 joins just these and is left out; element 5
  // also reaches node 4 and stays.
  m.add_node(1, 0);
  m.add_node(1, 0);
  m.add_element({5, 6});
  m.add_element({4, 5});
  m.finish();
  SparseSymbolic s;
  ASSERT_TRUE(s.run(m));
  const I32 ns = s.w(mspar::kNsuper), nrec = s.w(mspar::kNasmSuper), nl = s.w(mspar::kNasmElements);
  EXPECT_EQ(nl, 4);
  EXPECT_EQ(s.w(mspar::kLmtrees), nl + 2 * nrec + 4 * ns + 6);
  const auto tl = MtreesLayout::of(ns, nrec, nl);
  V listed(s.mtrees.begin() + tl.elem_list - 1, s.mtrees.begin() + tl.elem_list - 1 + nl);
  // The list is in assembly order, so it is sorted before the comparison.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (V{1, 2, 3, 5}));
  // Pointers and receiving supernodes follow the list directly.
  EXPECT_EQ(s.mtrees[tl.elem_ptr - 1], 1);
  EXPECT_EQ(s.mtrees[tl.elem_ptr + nrec - 1], nl + 1);
  EXPECT_EQ(s.mtrees[tl.elem_super + nrec - 1], ns + 1);
  // The last word of MTREES is the closing entry of the receiving supernodes.
  EXPECT_EQ(static_cast<I32>(s.mtrees.size()), tl.elem_super + nrec);
}

TEST_F(SprsmbTest, CacheBlocksSplitLargeSupernodes) {
  FeModel m = test_models::grid3d(4, 4, 4, 3);
  SparseSymbolic plain;
  ASSERT_TRUE(plain.run(m));
  EXPECT_EQ(plain.w(mspar::kNblocks), 0);
  EXPECT_EQ(plain.w(mspar::kLmsifa), plain.w(mspar::kLfront) + 2 * plain.w(mspar::kNsuper) + 2);
  FeModel m2 = test_models::grid3d(4, 4, 4, 3);
  SparseSymbolic blocked;
  ASSERT_TRUE(blocked.run(m2, true, 4));
  const I32 ns = blocked.w(mspar::kNsuper), nb = blocked.w(mspar::kNblocks);
  const I32 lfront = blocked.w(mspar::kLfront), neq = blocked.w(mspar::kNeq);
  // Each supernode has at least one block, so more blocks than supernodes means that at least one
  // was split.
  EXPECT_GT(nb, ns);
  EXPECT_EQ(blocked.w(mspar::kLmsifa), lfront + 2 * ns + 2 + nb);
  const Tree t(blocked);
  auto at = [&](I32 i) { return blocked.msifa[i - 1]; };
  // The inner lookup gives the supernode's first block number, the outer one the equation at which
  // that block starts.
  for (I32 sn = 1; sn <= ns; ++sn) {
    // Each supernode's first block starts at its first equation.
    EXPECT_EQ(at(lfront + 2 * ns + 1 + at(lfront + ns + 1 + sn)), t.first_eq[sn - 1]);
  }
  EXPECT_EQ(at(lfront + 2 * ns + 2 + nb), neq + 1);
  // Strict growth up to the closing entry means that no block is empty.
  for (I32 b = 1; b <= nb; ++b) EXPECT_LT(at(lfront + 2 * ns + 1 + b), at(lfront + 2 * ns + 2 + b));
}

TEST_F(SprsmbTest, ShortArraysAndStepsAfterAFailure) {
  FeModel m = test_models::grid2d(4, 4);
  SparseSymbolic s;
  ASSERT_TRUE(s.run(m));
  // Run the front lists again with MTREES one word short.
  test_models::word(s.mspar, mspar::kStatus) = 3;
  V mtrees(s.mtrees.begin(), s.mtrees.end() - 1);
  // The array and its recorded length are shortened alike, so the printed length is the same
  // whichever of them is taken.
  test_models::word(s.mspar, mspar::kLmtrees) -= 1;
  // Exactly the work space SPRSMB asks for, which leaves MTREES as the one array that is short.
  V iwork(3 * s.w(mspar::kNsn) + 2 * s.w(mspar::kNeq) + 1);
  I32 ierr = 0;
  {
    clear_output();
    SPRSMB(s.mspar, s.msica, mtrees, s.msifa, s.meqdof, iwork, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(s.w(mspar::kStatus), -2);
    const I32 need = static_cast<I32>(mtrees.size()) + 1;
    // Both lengths are printed right-aligned in 8 columns, so the padding is 8 less the number of
    // digits.
    EXPECT_TRUE(shown("\nMTREES too small" + std::string(8 - std::to_string(need - 1).size(), ' ') +
                      std::to_string(need - 1) + std::string(8 - std::to_string(need).size(), ' ') +
                      std::to_string(need) + "\n\n"))
        << output();
    EXPECT_TRUE(shown("     MSICA/MTREES/MSIFA, AND/OR IWORK: NOT GREAT ENOUGH"));
  }
  {
    clear_output();
    // The status is still -2 from the refused call, so SPRDG1 stops before it looks at its arrays
    // and turns the status into -66.
    SPRDG1(s.mspar, s.mtrees, s.msifa, s.diag, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(s.w(mspar::kStatus), -66);
    EXPECT_TRUE(
        shown("ROUTINE : SPRDG1\n     WITH ERROR FLAG :   -1\n\n"
              "     ERROR FROM PRECEEDING  Q E L / ZOZ  ROUTINE IS NOT CLEARED\n"));
    V work(1000);
    test_models::word(s.mspar, mspar::kStatus) = -1;
    // The length of work plays no part, as the negative status ends the call before the space
    // checks.
    SPRTRS(s.mspar, s.msica, s.mtrees, s.meqdof, m.ndof(), work, s.syminf, kConsoleOutput, ierr);
    EXPECT_EQ(s.w(mspar::kStatus), -3);
    EXPECT_EQ(ierr, -1);
  }
}

TEST_F(Sprdg1Test, ShortControlArraysPrintTheirLengths) {
  FeModel m = test_models::grid2d(3, 3);
  SparseSymbolic s;
  ASSERT_TRUE(s.run(m));
  // Only the recorded length is cut while the array stays whole, which shows that the smaller of
  // the two counts.
  test_models::word(s.mspar, mspar::kLmsifa) = 3;
  I32 ierr = 0;
  clear_output();
  SPRDG1(s.mspar, s.mtrees, s.msifa, s.diag, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(s.w(mspar::kStatus), -2);
  const I32 need = s.w(mspar::kNsuper) + s.w(mspar::kLfront) + 2;
  EXPECT_TRUE(shown("\n *** ERROR from SPRDG1\n\nMSIFA too small       3" +
                    std::string(8 - std::to_string(need).size(), ' ') + std::to_string(need) +
                    "\n\n"))
      << output();
  EXPECT_TRUE(shown("     MTREES/MSIFA/SM, AND/OR IWORK/RWORK: NOT GREAT ENOUGH"));
}

}  // namespace
}  // namespace orva::sparse_symbolic_test
