#include "solvers/sparse_ordering.h"

#include <gtest/gtest.h>

#include "solvers/sparse_control.h"
#include "solvers/test_models.h"

namespace orva::sparse_ordering_test {
namespace {

using test_models::FeModel;
using test_models::SparseSymbolic;
using I32 = std::int32_t;
using V = std::vector<I32>;

// The group order after SPSPRP, SPRSAS and SPRRNM (one group per node in these models).
V order_of(FeModel& m) {
  V mspar(50, 0), meqdof(m.ndof()), iwork(3 * m.ndof() + m.nnod());
  I32 ierr = 0;
  SPSPRP(m.mpndof, m.mnodex, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf, m.msc, 0, m.mpar, mspar,
         meqdof, iwork, ierr);
  V msica(test_models::word(mspar, mspar::kEstMsica));
  SPRSAS(m.mpar, m.mpelnd, m.melnod, m.mpndof, m.msc, m.mpmceq, m.mceqdf, meqdof, mspar, msica,
         iwork, 0, ierr);
  iwork.assign(std::max(test_models::word(mspar, mspar::kWorkOrdering),
                        test_models::word(mspar, mspar::kWorkTree)),
               0);
  SPRRNM(mspar, msica, iwork, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(mspar[0], 2);
  const I32 nsn = test_models::word(mspar, mspar::kNsn);
  const auto lay = MsicaLayout::of(m.nel(), nsn, test_models::word(mspar, mspar::kNeq),
                                   test_models::word(mspar, mspar::kIncidences));
  V order(msica.begin() + lay.order - 1, msica.begin() + lay.order - 1 + nsn);
  // The first NSN work words hold the inverse.
  for (I32 k = 1; k <= nsn; ++k) EXPECT_EQ(iwork[order[k - 1] - 1], k);
  return order;
}

TEST(SprrnmTest, GroupsSharingNoElementAreNumberedHighestFirst) {
  FeModel m;
  for (int i = 0; i < 5; ++i) m.add_node(2);
  m.add_element({2});
  m.add_element({4, 4});
  m.finish();
  EXPECT_EQ(order_of(m), (V{5, 4, 3, 2, 1}));
}

TEST(SprrnmTest, OneFullElementEliminatesTheHeadWithAllOthers) {
  FeModel m;
  for (int i = 0; i < 6; ++i) m.add_node(1);
  m.add_element({3, 1, 6, 2, 5, 4});
  m.finish();
  EXPECT_EQ(order_of(m), (V{6, 1, 2, 3, 4, 5}));
}

TEST(SprrnmTest, IndistinguishableGroupsAreNumberedTogether) {
  // Nodes 3 and 4 lie in exactly the same elements of a longer chain of triangles.
  FeModel m;
  for (int i = 0; i < 8; ++i) m.add_node(1);
  m.add_element({1, 2, 3});
  m.add_element({2, 3, 4});
  m.add_element({3, 4, 5});
  m.add_element({3, 4, 6});
  m.add_element({5, 6, 7});
  m.add_element({6, 7, 8});
  m.finish();
  const V order = order_of(m);
  const auto p3 = std::find(order.begin(), order.end(), 3) - order.begin();
  const auto p4 = std::find(order.begin(), order.end(), 4) - order.begin();
  EXPECT_EQ(std::abs(p3 - p4), 1);
  V sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (V{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SprrnmTest, FillOnGridMeshesComparableToApproximateMinimumDegree) {
  // Nonzeros below the diagonal of L that an outside approximate-minimum-degree code gives for
  // the same node graphs (measured once): within 10 % of it is the bar.
  struct Case {
    const char* name;
    FeModel model;
    double reference;
  };
  Case cases[] = {{"grid 50x50", test_models::grid2d(50, 50), 55629.0},
                  {"grid 15x15x15", test_models::grid3d(15, 15, 15), 552125.0}};
  for (auto& c : cases) {
    SparseSymbolic s;
    ASSERT_TRUE(s.run(c.model)) << c.name;
    const double lnz = s.w(mspar::kLfactor) - s.w(mspar::kNeq);
    EXPECT_LE(lnz, 1.10 * c.reference) << c.name;
    // And far below the natural order's fill.
    SparseSymbolic natural;
    ASSERT_TRUE(natural.run(c.model, false));
    EXPECT_LT(lnz, 0.8 * (natural.w(mspar::kLfactor) - natural.w(mspar::kNeq))) << c.name;
  }
}

TEST(SprrnmTest, ShortWorkArrayIsRefused) {
  FeModel m = test_models::chain(5);
  V mspar(50, 0), meqdof(m.ndof()), iwork(3 * m.ndof() + m.nnod());
  I32 ierr = 0;
  SPSPRP(m.mpndof, m.mnodex, m.mpelnd, m.melnod, m.mpmceq, m.mceqdf, m.msc, 0, m.mpar, mspar,
         meqdof, iwork, ierr);
  V msica(test_models::word(mspar, mspar::kEstMsica));
  SPRSAS(m.mpar, m.mpelnd, m.melnod, m.mpndof, m.msc, m.mpmceq, m.mceqdf, meqdof, mspar, msica,
         iwork, 0, ierr);
  V work(test_models::word(mspar, mspar::kWorkOrdering) - 1, 0);
  SPRRNM(mspar, msica, work, 0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(mspar[0], -2);
}

}  // namespace
}  // namespace orva::sparse_ordering_test
