/*
 * Runs the set-up steps of the sparse solver on small finite element models and compares the
 * resulting control arrays and messages word for word. A model is built node by node and element
 * by element, then SPSPRP numbers its equations. Tests of SPRSAS start from the same control
 * array, because that step takes its array lengths and counts from it. Faulty input is checked
 * through the error flag, the status word and the captured console text. The small helper routines
 * are tested directly, without the numbering step.
 */
#include "solvers/sparse_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/test_support.h"
#include "solvers/sparse_ordering.h"
#include "solvers/test_models.h"

namespace orva::sparse_control_test {
namespace {

using SprsasTest = test_support::FolderConsoleTest;
using SpsprpTest = test_support::FolderConsoleTest;
using test_models::FeModel;
using test_models::SparseSymbolic;
using I32 = std::int32_t;
using V = std::vector<I32>;

// Owns the arrays SPSPRP fills, so that a test can pass the same MSPAR and MEQDOF on to SPRSAS.
// MPAR stays in the model, which run therefore changes.
struct Numbering {
  V mspar = V(50, 0);
  V meqdof;
  I32 ierr = 0;
  void run(FeModel& m, I32 lpu = kConsoleOutput) {
    // The value 777 cannot come from numbering these small models, so finding it afterwards proves
    // that MEQDOF was left untouched.
    meqdof.assign(m.ndof(), 777);
    // Exactly the minimum work length SPSPRP accepts.
    V iwork(2 * m.ndof() + m.nnod(), 0);
    SPSPRP(m.mpndof, m.mnodex, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf, m.msc, lpu, m.mpar, mspar,
           meqdof, iwork, ierr);
  }
};

TEST_F(SpsprpTest, NumbersFreeThenRetainedDofs) {
  FeModel m;
  m.add_node(2);
  m.add_node(2);
  m.add_node(2);
  m.msc = {1, 1, 0, 1, 2, 2};
  m.add_element({1, 2, 3});
  m.finish();
  Numbering n;
  n.run(m);
  ASSERT_EQ(n.ierr, 0);
  // Status-1 DOFs 1, 2 and 4 get equations 1 to 3 in DOF order, then status-2 DOFs 5 and 6 get 4
  // and 5. The specified DOF 3 has no equation and gets 0.
  EXPECT_EQ(n.meqdof, (V{1, 2, 0, 3, 4, 5}));
  // The vector counts from 0 and the MPAR words from 1, so mpar[3] is word 4, the status-1 count.
  EXPECT_EQ(m.mpar[3], 3);
  EXPECT_EQ(m.mpar[4], 2);
  EXPECT_EQ(m.mpar[5], 1);
  EXPECT_EQ(m.mpar[7], 1);
  EXPECT_EQ(m.mpar[10], 5);
  EXPECT_EQ(m.mpar[14], 3);
  // One group per node: nodes 1 and 2 hold status-1 DOFs, node 3 status-2 DOFs.
  EXPECT_EQ(test_models::word(n.mspar, mspar::kNsn), 3);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kIncidences), 3);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kStatus), 0);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kEstMtrees), 1 + 6 * 3 + 6);
}

TEST_F(SpsprpTest, ReportsEveryBadStatusCode) {
  FeModel m = test_models::chain(4, 2);
  // Codes 3, -1 and 9 at DOFs 2, 4 and 7 are outside 0..2. Checking goes on after the first one,
  // so the flag ends at -3 and the heading appears three times.
  m.msc = {1, 3, 1, -1, 1, 1, 9, 1};
  clear_output();
  Numbering n;
  n.run(m);
  EXPECT_EQ(n.ierr, -3);
  const std::string heading = " *** ERROR return from QEL library routine SPRSEQ";
  std::size_t count = 0;
  for (const auto& line : output_lines()) count += line == heading;
  EXPECT_EQ(count, 3u);
  // DOF 7 is the first DOF of the fourth node (external number 104).
  EXPECT_TRUE(shown("     DOF number   1 of node     104\n"));
}

TEST_F(SpsprpTest, InconsistentDofCountStopsBeforeWriting) {
  FeModel m = test_models::chain(3);
  // MPAR(3) now claims 4 DOFs while the node table holds 3.
  m.mpar[2] = 4;
  clear_output();
  Numbering n;
  n.run(m);
  EXPECT_EQ(n.ierr, -1);
  EXPECT_EQ(m.mpar[14], 0);
  EXPECT_EQ(n.meqdof, (V{777, 777, 777}));
  EXPECT_TRUE(
      shown(" *** ERROR return from QEL library routine SPSPRP\n"
            "     Illegal or inconsistent number of DOFs (=       3)\n"));
}

// A free node 1 and a dependent node 2 with `nmasters` masters taken from a node of many DOFs.
FeModel with_masters(I32 nmasters) {
  // DOF 1 has status 0 and is the dependent one. Its masters are DOFs 2 to nmasters + 1, which all
  // belong to the second node.
  FeModel m;
  m.add_node(1, 0);
  m.add_node(nmasters);
  m.add_element({1, 2});
  std::vector<std::pair<I32, double>> masters;
  for (I32 i = 0; i < nmasters; ++i) masters.push_back({2 + i, 0.5});
  m.add_constraint(1, 0.0, masters);
  m.finish();
  return m;
}

TEST_F(SpsprpTest, AcceptsThreeHundredMastersNotMore) {
  {
    FeModel m = with_masters(300);
    Numbering n;
    n.run(m);
    EXPECT_EQ(n.ierr, 0);
    // A dependent DOF holds minus the number of its constraint equation instead of an equation
    // number.
    EXPECT_EQ(n.meqdof[0], -1);
    EXPECT_EQ(m.mpar[9], 1);
    // The equation takes 301 words of MCEQDF: the dependent DOF and its 300 masters.
    EXPECT_EQ(m.mpar[15], 301);
  }
  {
    FeModel m = with_masters(301);
    clear_output();
    Numbering n;
    n.run(m);
    EXPECT_EQ(n.ierr, -1);
    EXPECT_TRUE(
        shown("     DOF number   1 of node     101\n"
              "     is coupled to too many (= 301) master DOFs\n"));
  }
}

// In MCEQDF the dependent DOF of an equation comes first and its masters follow; MPMCEQ holds the
// 1-based starts plus one closing entry. In the last case equation 1 is words 1 to 2 (free DOF 2
// as dependent) and equation 2 is word 3 (DOF 9 out of range), hence two errors.
TEST_F(SpsprpTest, ConstraintEquationFaults) {
  struct Case {
    const char* what;
    V mceqdf;
    V mpmceq;
    V msc;
    I32 ierr;
    const char* text;
  };
  // Nodes: 1 (DOFs 1, 2), 2 (DOFs 3, 4); DOF 1 and 3 specified.
  const std::vector<Case> cases = {
      {"dependent is free", {2, 4}, {1, 3}, {0, 1, 0, 1}, -1,
       "     DOF number   2 of node     101\n     is constrained but not specified (in MSC)"},
      {"dependent out of range", {9, 4}, {1, 3}, {0, 1, 0, 1}, -1,
       "     Illegal DOF (number       9) is constrained"},
      {"master specified", {1, 3}, {1, 3}, {0, 1, 0, 1}, -1,
       "     DOF number   1 of node     101\n     is coupled to a specified DOF"},
      {"master out of range", {1, 0, 4}, {1, 4}, {0, 1, 0, 1}, -1,
       "     Illegal DOF (number       0) is constrained"},
      {"dependent given twice", {1, 2, 1, 4}, {1, 3, 5}, {0, 1, 0, 1}, -1,
       "     Illegal DOF (number       1) is constrained"},
      {"pointer decreasing", {1, 2}, {1, 3, 2}, {0, 1, 0, 1}, -1,
       "     Control matrix MPMCEQ is in error (corrupt?)"},
      {"every fault listed", {2, 4, 9}, {1, 3, 4}, {0, 1, 0, 1}, -2,
       "     Illegal DOF (number       9) is constrained"},
  };
  for (const auto& c : cases) {
    FeModel m = test_models::chain(2, 2);
    m.msc = c.msc;
    m.mceqdf = c.mceqdf;
    m.mpmceq = c.mpmceq;
    m.tceq.assign(c.mceqdf.size(), 1.0);
    m.finish();
    clear_output();
    Numbering n;
    n.run(m);
    EXPECT_EQ(n.ierr, c.ierr) << c.what;
    EXPECT_TRUE(shown(c.text)) << c.what << ":\n" << output();
    // A free DOF wrongly named as dependent still keeps its positive equation number.
    if (std::string(c.what) == "dependent is free") {
      EXPECT_GT(n.meqdof[1], 0);
    }
  }
}

// Node A (two free DOFs), B (dependent on A.1 and C.1), C (free, retained), D (prescribed).
FeModel constrained_model() {
  // DOFs are 1 and 2 at A, 3 at B, 4 and 5 at C, and 6 at D. DOF 5 is the retained one.
  FeModel m;
  const I32 a = m.add_node(2), b = m.add_node(1, 0), c = m.add_node(2), d = m.add_node(1, 0);
  m.msc[m.dof(c, 2) - 1] = 2;
  m.add_element({a, b});
  m.add_element({b, d});
  m.add_element({c, d});
  m.add_constraint(m.dof(b), 0.0, {{m.dof(a), 0.5}, {m.dof(c), 0.5}});
  m.add_constraint(m.dof(d), 0.1, {});
  m.finish();
  return m;
}

TEST_F(SprsasTest, GroupsAndElementListsWithConstraints) {
  FeModel m = constrained_model();
  Numbering n;
  n.run(m);
  ASSERT_EQ(n.ierr, 0);
  EXPECT_EQ(n.meqdof, (V{1, 2, -1, 3, 4, -2}));
  // The groups are DOF 1 (master), DOF 2, DOF 4 (master) and DOF 5 (status 2). DOFs 3 and 6 have
  // no equation and belong to no group.
  EXPECT_EQ(test_models::word(n.mspar, mspar::kNsn), 4);
  // Element 1 touches groups 1, 2 and 3, element 2 groups 1 and 3, and element 3 groups 3 and 4: 3
  // + 2 + 2 = 7.
  EXPECT_EQ(test_models::word(n.mspar, mspar::kIncidences), 7);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kEstMsica), 40);
  V msica(test_models::word(n.mspar, mspar::kEstMsica), -5);
  V iwork(2 * m.ndof(), 0);
  I32 ierr = 0;
  SPRSAS(m.mpar, m.mpelnd, m.melnod, m.mpndof, m.msc, m.mpmceq, m.mceqdf, n.meqdof, n.mspar, msica,
         iwork, kConsoleOutput, ierr);
  ASSERT_EQ(ierr, 0);
  // For these counts the segments start at words 1, 5, 10, 15, 19, 23 and 30.
  const auto lay = MsicaLayout::of(3, 4, 4, 7);
  auto seg = [&](I32 start, I32 len) { return V(msica.begin() + start - 1, msica.begin() + start - 1 + len); };
  // Closing entry 8 is one past the 7 incidences, so element e owns entries ptr(e) to ptr(e+1) -
  // 1.
  EXPECT_EQ(seg(lay.elem_ptr, 4), (V{1, 4, 6, 8}));
  EXPECT_EQ(seg(lay.group_dof_ptr, 5), (V{1, 2, 3, 4, 5}));
  EXPECT_EQ(seg(lay.dofs, 4), (V{1, 2, 4, 5}));
  EXPECT_EQ(seg(lay.order, 4), (V{1, 2, 3, 4}));
  // The dependent DOF links element 2 to its masters' groups; the prescribed DOF adds nothing.
  EXPECT_EQ(seg(lay.elem_list, 7), (V{1, 2, 3, 1, 3, 3, 4}));
  EXPECT_EQ(test_models::word(n.mspar, mspar::kStatus), 1);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kLmsica), 40);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kMaxElementGroups), 3);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kWorkOrdering), 2 * 7 + 8 * 4 + 3 * 3);
  EXPECT_EQ(test_models::word(n.mspar, mspar::kWorkTree), 8 * 4 + 4 + 1);
}

TEST_F(SprsasTest, MismatchedControlDataBlocksLaterSteps) {
  FeModel m = test_models::chain(4);
  Numbering n;
  n.run(m);
  ASSERT_EQ(n.ierr, 0);
  m.mpar[1] = 2;  // NEL no longer what SPSPRP saw
  V msica(test_models::word(n.mspar, mspar::kEstMsica), 0), iwork(2 * m.ndof(), 0);
  clear_output();
  I32 ierr = 0;
  SPRSAS(m.mpar, m.mpelnd, m.melnod, m.mpndof, m.msc, m.mpmceq, m.mceqdf, n.meqdof, n.mspar, msica,
         iwork, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -4);
  EXPECT_EQ(n.mspar[0], -1);
  EXPECT_TRUE(
      shown(" *** ERROR RETURN FROM  Q E L / ZOZ  LIBRARY ROUTINE : SPRSAS\n"
            "     WITH ERROR FLAG :   -4\n\n"
            "     INCONSISTENCY IN CONTROL DATA, CHECK MPAR AND MSPAR\n"));
  V work(200, 0);
  // SPRRNM refuses at once and writes its own negative code, so the status word now names the last
  // step that refused rather than the one that failed first.
  SPRRNM(n.mspar, msica, work, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(n.mspar[0], -2);
  EXPECT_TRUE(
      shown("ROUTINE : SPRRNM\n     WITH ERROR FLAG :   -1\n\n"
            "     ERROR FROM PRECEEDING  Q E L / ZOZ  ROUTINE IS NOT CLEARED\n"));
}

TEST_F(SprsasTest, ShortArraysAreRefused) {
  FeModel m = test_models::chain(4);
  Numbering n;
  n.run(m);
  // One word less than the estimate is enough to be refused, even where the segments themselves
  // might fit.
  V msica(test_models::word(n.mspar, mspar::kEstMsica) - 1, 0), iwork(2 * m.ndof(), 0);
  I32 ierr = 0;
  SPRSAS(m.mpar, m.mpelnd, m.melnod, m.mpndof, m.msc, m.mpmceq, m.mceqdf, n.meqdof, n.mspar,
         msica, iwork, 0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(n.mspar[0], -1);
}

TEST_F(SprsasTest, NoConstraintsGivesOneGroupPerStatusAndNode) {
  FeModel m = test_models::grid2d(3, 3, 3);
  // Nodes 1, 3, 5, 7 and 9 get a status-2 DOF beside their status-1 DOFs, so they form two groups
  // and the other four nodes one: 14 in total.
  for (I32 node = 1; node <= 9; node += 2) m.msc[m.dof(node, 3) - 1] = 2;
  m.finish();
  SparseSymbolic s;
  ASSERT_TRUE(s.run(m, false));
  EXPECT_EQ(s.w(mspar::kNsn), 9 + 5);
  // Incidences: the group counts of the nodes over all element node entries.
  I32 expected = 0;
  for (I32 node : m.melnod) expected += node % 2 == 1 ? 2 : 1;
  EXPECT_EQ(s.w(mspar::kIncidences), expected);
}

TEST(MxeldfTest, LargestElementDofs) {
  FeModel m;
  m.add_node(6);
  m.add_node(3);
  m.add_node(1);
  m.add_element({1, 2});
  m.add_element({2, 3, 3});
  m.finish();
  MXELDF(m.mpndof, m.mpelnd, m.melnod, m.mpar);
  // Element 1 has 6 + 3 = 9 DOFs, more than element 2.
  EXPECT_EQ(m.mpar[19], 9);
  FeModel empty;
  empty.add_node(2);
  empty.finish();
  // The preset 5 shows that the word is overwritten with 0 when there are no elements.
  empty.mpar[19] = 5;
  MXELDF(empty.mpndof, empty.mpelnd, empty.melnod, empty.mpar);
  EXPECT_EQ(empty.mpar[19], 0);
}

TEST(SprdfnTest, LocalNumberAndExternalNode) {
  FeModel m;
  // The middle node has no DOFs, so the search must pass over it: DOF 5 is the second DOF of the
  // third node, external number 103. DOF 6 is past the last node and gives zeros.
  m.add_node(3);
  m.add_node(0);
  m.add_node(2);
  I32 ldof = -1, node = -1;
  SPRDFN(m.mpndof, m.mnodex, 3, 5, ldof, node);
  EXPECT_EQ(ldof, 2);
  EXPECT_EQ(node, 103);
  SPRDFN(m.mpndof, m.mnodex, 3, 6, ldof, node);
  EXPECT_EQ(ldof, 0);
  EXPECT_EQ(node, 0);
}

TEST(SprqsrTest, SortsLikeTheLibrary) {
  std::mt19937 rng(7);
  // The fixed seed repeats the same lists on each run. The four kinds are random, increasing,
  // decreasing and heavily repeated values, the orders in which a partitioning sort behaves most
  // differently.
  for (I32 n : {1, 2, 9, 10, 11, 57, 1000, 20000}) {
    for (int kind = 0; kind < 4; ++kind) {
      V list(n);
      for (I32 i = 0; i < n; ++i) {
        list[i] = kind == 0 ? static_cast<I32>(rng() % 1000)
                  : kind == 1 ? i
                  : kind == 2 ? n - i
                              : i % 3;
      }
      V expected = list;
      std::sort(expected.begin(), expected.end());
      I32 iflag = 9;
      SPRQSR(n, list, iflag);
      EXPECT_EQ(iflag, 0);
      EXPECT_EQ(list, expected) << "n " << n << " kind " << kind;
    }
  }
  // The list has a word, but N decides: N = 0 is refused with -1.
  V empty(1, 0);
  I32 iflag = 0;
  SPRQSR(0, empty, iflag);
  EXPECT_EQ(iflag, -1);
}

}  // namespace
}  // namespace orva::sparse_control_test
