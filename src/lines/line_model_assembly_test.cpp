#include "lines/line_model_assembly.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/process.h"
#include "base/test_support.h"

namespace orva::line_model_assembly_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Two lines and an unused line node (4). Line 1 (type 1: a nodal component, then a cross-section
// part of 3 elements and length 30) runs from line node 1 to 3; line 2 (type 2: a cross-section
// part of 1 element and length 10, then a nodal component) from line node 3 to 2. With bottom
// data and three freedoms per node.
struct TwoLines {
  std::int32_t nlino = 4, nlin = 2, ncable = 4, ncomp = 2;
  Ints ielrng = {1, 3, 4, 4}, linend = {1, 3, 3, 2}, ltyp = {1, 2};
  Ints ltypes = {1, 2, 3, 2};
  Ints lparts = {0, 0, 1, 3, 1, 1, 0, 0};
  std::vector<float> plen = {0, 30, 10, 0};
  Ints pidx = {2, 1, 2, 1};
  std::vector<float> xln = {0, 0, 0, 34, 0, -18, 24, 0, -18, 99, 99, 99};
};

class LineModelAssemblyTest : public test_support::FolderConsoleTest {
 protected:
  TwoLines m;
  std::int32_t nnod = 0, ierr = 0;
  Ints lnmap = Ints(4, -7), mnpc = Ints(15, 0), ptr = Ints(12, 0);

  void assemble(std::int32_t nbotel) {
    const std::int32_t nel = m.ncable + m.ncomp + nbotel;
    ASM_MNPCLIN(m.nlino, m.nlin, m.ielrng, m.linend, mnpc, ptr, nnod, nel, lnmap,
                2 * m.ncable + m.ncomp + nbotel, m.ncable, m.ncomp, nbotel, m.ltypes, m.ltyp,
                m.lparts, 6, ierr);
  }
};

TEST_F(LineModelAssemblyTest, NodesSharedAtLineNodesAndSpringsOnTheRightEnd) {
  std::int32_t count = 0;
  Ints scratch(4, 9);
  ASM_NNOD(m.nlino, m.nlin, m.ielrng, m.linend, count, scratch, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(count, 5);

  assemble(5);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(nnod, 5);
  // Line 1 numbers its end, interior nodes and other end; line 2 meets line node 3 again.
  EXPECT_EQ(lnmap, (Ints{1, 5, 4, 0}));
  EXPECT_EQ(mnpc, (Ints{1, 2, 2, 3, 3, 4, 4, 5,  // cable elements
                        1, 5,                    // springs: end 1; end 2 of a one-element line
                        1, 2, 3, 4, 5}));        // bottom contact, node k at element 6 + k
  EXPECT_EQ(ptr, (Ints{1, 3, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16}));

  Ints mpndof;
  for (std::int32_t k = 1; k <= 6; ++k) mpndof.push_back(3 * (k - 1) + 1);
  Ints kinds(22, 0), springs(6, 0), bottom(5, 0), crs(4, 0);
  std::vector<float> llen(2, -1.0f), eleng(11, 0.0f);
  ASM_GLDDEF(m.ltyp, m.ltypes, m.ielrng, m.lparts, m.plen, m.pidx, ptr, mnpc, mpndof, kinds,
             springs, bottom, crs, llen, eleng, m.nlin, m.ncable, m.ncomp, 5, nnod, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(kinds, (Ints{1, 1, 1, 2, 1, 3, 1, 4, 11, 1, 11, 2, 21, 1, 21, 2, 21, 3, 21, 4, 21, 5}));
  EXPECT_EQ(springs, (Ints{3, 2, 5, 15, 1, 6}));  // vertical freedom, component, element
  EXPECT_EQ(bottom, (Ints{7, 8, 9, 10, 11}));
  EXPECT_EQ(crs, (Ints{1, 1, 1, 2}));  // a type that begins with a component still starts at 1
  EXPECT_EQ(llen, (std::vector<float>{30, 10}));
  EXPECT_EQ(std::vector<float>(eleng.begin(), eleng.begin() + 4),
            (std::vector<float>{10, 10, 10, 10}));

  // Chord equal to the line: no warning, nodes at the unstretched spacing; the one-element line
  // has both nodes on its line nodes.
  std::vector<double> x(15, -1.0);
  GENICOR(m.nlin, m.ielrng, m.xln, eleng, m.linend, mnpc, llen, x, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(x, (std::vector<double>{0, 0, 0, 8, 0, -6, 16, 0, -12, 24, 0, -18, 34, 0, -18}));
  EXPECT_EQ(output(), "");
}

TEST_F(LineModelAssemblyTest, WithoutBottomDataNoBottomElements) {
  mnpc.assign(10, 0);
  ptr.assign(7, 0);
  assemble(0);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(ptr, (Ints{1, 3, 5, 7, 9, 10, 11}));
  Ints mpndof = {1, 4, 7, 10, 13, 16}, kinds(12, 0), springs(6, 0), bottom(1, -3), crs(4, 0);
  std::vector<float> llen(2), eleng(6);
  ASM_GLDDEF(m.ltyp, m.ltypes, m.ielrng, m.lparts, m.plen, m.pidx, ptr, mnpc, mpndof, kinds,
             springs, bottom, crs, llen, eleng, m.nlin, m.ncable, m.ncomp, 0, nnod, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(bottom, (Ints{-3}));
  EXPECT_EQ(kinds, (Ints{1, 1, 1, 2, 1, 3, 1, 4, 11, 1, 11, 2}));
}

TEST_F(LineModelAssemblyTest, ShortLineWarnsAndStillPlacesTheNodes) {
  // One line of two elements of length 5 between points 12 apart.
  const Ints ielrng = {1, 2}, linend = {1, 2}, mnpc2 = {1, 2, 2, 3};
  const std::vector<float> xln = {0, 0, 0, 12, 0, 0}, eleng = {5, 5}, llen = {10};
  std::vector<double> x(9, 0.0);
  GENICOR(1, ielrng, xln, eleng, linend, mnpc2, llen, x, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(x, (std::vector<double>{0, 0, 0, 6, 0, 0, 12, 0, 0}));
  EXPECT_EQ(output(),
            "\n     ** Warning : Short line identified **\n\n"
            "     Line number.................:    1\n"
            "     Cord length.................: 0.1200E+02\n"
            "     Line length.................: 0.1000E+02\n");
}

TEST_F(LineModelAssemblyTest, ConnectivityThatDoesNotFitStopsBeforeWriting) {
  // The caller sized MNPC for one bottom element too few.
  mnpc.assign(14, 0);
  EXPECT_THROW(ASM_MNPCLIN(m.nlino, m.nlin, m.ielrng, m.linend, mnpc, ptr, nnod, 11, lnmap, 14,
                           m.ncable, m.ncomp, 5, m.ltypes, m.ltyp, m.lparts, 6, ierr),
               ProgramStop);
  EXPECT_EQ(mnpc, Ints(14, 0));
  EXPECT_TRUE(shown("connectivity does not fit"));
}

TEST_F(LineModelAssemblyTest, LineWithoutElementsIsRefused) {
  const Ints ielrng = {1, 3, 4, 3};  // line 2 has no cable element
  std::int32_t count = 0;
  Ints scratch(4);
  ASM_NNOD(m.nlino, m.nlin, ielrng, m.linend, count, scratch, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("line number    2 has no cable element"));
}

}  // namespace
}  // namespace orva::line_model_assembly_test
