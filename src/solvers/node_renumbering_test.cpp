#include "solvers/node_renumbering.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/test_support.h"
#include "solvers/test_models.h"

namespace orva::node_renumbering_test {
namespace {

using SwsnumTest = test_support::FolderConsoleTest;
using test_models::FeModel;
using I32 = std::int32_t;
using V = std::vector<I32>;

struct Result {
  V mnnn;
  I32 start = 0, perc = 0, ierr = 0;
};

Result renumber(const FeModel& m, I32 lscratch = -1, I32 iprint = 0, I32 ihold = 2,
                I32 start = 0) {
  Result r;
  r.mnnn.assign(m.nnod(), 0);
  r.start = start;
  I32 bound = 0;
  for (I32 e = 0; e < m.nel(); ++e) {
    const I32 k = m.mpelnd[e + 1] - m.mpelnd[e];
    bound += k * (k - 1);
  }
  V scratch(lscratch >= 0 ? lscratch : 5 * m.nnod() + 2 * bound + 10, 0);
  SWSNUM(m.mpelnd, m.melnod, m.mnodex, m.msc, m.mpndof, scratch, r.mnnn, m.nnod(), m.nel(),
         static_cast<I32>(scratch.size()), iprint, kConsoleOutput, ihold, r.start, r.perc, r.ierr);
  return r;
}

bool is_permutation(V v) {
  std::sort(v.begin(), v.end());
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != static_cast<I32>(i) + 1) return false;
  }
  return true;
}

TEST_F(SwsnumTest, ChainIsNumberedFromAnEnd) {
  // Nodes along the chain: 1, 4, 2, 3.
  FeModel m;
  for (int i = 0; i < 4; ++i) m.add_node(1);
  m.add_element({1, 4});
  m.add_element({4, 2});
  m.add_element({2, 3});
  m.finish();
  clear_output();
  const Result r = renumber(m, -1, 1);
  ASSERT_EQ(r.ierr, 0);
  const V along = {r.mnnn[0], r.mnnn[3], r.mnnn[1], r.mnnn[2]};
  EXPECT_TRUE(along == (V{1, 2, 3, 4}) || along == (V{4, 3, 2, 1})) << ::testing::PrintToString(r.mnnn);
  EXPECT_EQ(r.perc, 7 * 100 / 8);
  EXPECT_TRUE(shown("     LOCAL PRINT FROM RENUMBERING ROUTINE SWSNUM:\n"));
  EXPECT_TRUE(
      shown("     Initial size of adjacency array =       6\n"
            "     Final size of adjacency array   =       6\n"));
  EXPECT_TRUE(
      shown("     Profile length for \"old\" numbering =       8\n"
            "     Bandwidth for \"old\" numbering      =       4\n"
            "     Profile length for \"new\" numbering =       7\n"
            "     Bandwidth for \"new\" numbering      =       2\n"));
  EXPECT_TRUE(shown("     Start node for current comp. of graph ="));
}

TEST_F(SwsnumTest, GridProfileShrinksAndComponentsFollowEachOther) {
  FeModel m = test_models::grid2d(8, 5);
  // Number the grid badly first: reverse every other row.
  const FeModel base = m;
  for (auto& n : m.melnod) n = (n * 7) % m.nnod() + 1;
  // A second, separate part.
  const I32 first = m.nnod();
  for (int i = 0; i < 6; ++i) m.add_node(1);
  for (int i = 1; i < 6; ++i) m.add_element({first + i, first + i + 1});
  m.finish();
  const Result r = renumber(m);
  ASSERT_EQ(r.ierr, 0);
  EXPECT_TRUE(is_permutation(r.mnnn));
  EXPECT_LT(r.perc, 100);
  // Each component takes a block of consecutive numbers.
  const I32 low_second = *std::min_element(r.mnnn.begin() + first, r.mnnn.end());
  const I32 high_second = *std::max_element(r.mnnn.begin() + first, r.mnnn.end());
  EXPECT_EQ(high_second - low_second, 5);
  EXPECT_TRUE(low_second == 1 || low_second == first + 1);
  (void)base;
}

TEST_F(SwsnumTest, HeldBackNodesTakeTheLastNumbersInOrder) {
  FeModel m = test_models::chain(6, 2);
  for (I32 node : {2, 5}) {
    m.msc[m.dof(node, 1) - 1] = 2;
    m.msc[m.dof(node, 2) - 1] = 2;
  }
  const Result r = renumber(m, -1, 0, 1);
  ASSERT_EQ(r.ierr, 0);
  EXPECT_EQ(r.mnnn[1], 5);
  EXPECT_EQ(r.mnnn[4], 6);
  EXPECT_TRUE(is_permutation(r.mnnn));
  // A given (peripheral) start node is used and returned; the automatic choice is node 1.
  const Result s = renumber(m, -1, 0, 2, m.mnodex[5]);
  ASSERT_EQ(s.ierr, 0);
  EXPECT_EQ(s.mnnn[5], 1);
  EXPECT_EQ(s.start, m.mnodex[5]);
  const Result a = renumber(m, -1, 0, 2, 0);
  EXPECT_EQ(a.mnnn[0], 1);
  EXPECT_EQ(a.start, m.mnodex[0]);
}

TEST_F(SwsnumTest, Errors) {
  {
    FeModel m = test_models::chain(4);
    m.add_node(1);
    m.finish();
    clear_output();
    const Result r = renumber(m);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(output_lines(),
              (std::vector<std::string>{"", "", "", " *** ERROR RETURN DURING NODE RENUMBERING",
                                        "     No elements attached to node     105"}));
  }
  {
    FeModel m = test_models::chain(5);
    // Adjacency of a chain of five: 8 entries; the work needs 4 * 5 + 8 + 2 words.
    clear_output();
    const Result r = renumber(m, 4 * 5 + 8 + 2 - 1);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_TRUE(
        shown("     Temporary scratch storage of      29  locations\n"
              "     exceeded by       1  locations\n"))
        << output();
  }
  {
    FeModel m = test_models::chain(3);
    m.melnod[1] = 9;
    clear_output();
    const Result r = renumber(m);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_TRUE(
        shown("     Inconsistent (corrupt?) data\n"
              "     Element       1  connected to node       9\n"
              "     in problem with only       3  nodes\n"));
  }
}

}  // namespace
}  // namespace orva::node_renumbering_test
