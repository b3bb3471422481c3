#include "dynamics/store_access.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"

namespace orva::store_access_test {
namespace {

using I32 = std::int32_t;

class KeptArraysTest : public test_support::FolderConsoleTest {
 protected:
  // A store of 20 arrays in 400 words: array 11 at words 61..66 (three elements of two words),
  // array 12 at 67..68, array 13 at 69.
  std::span<I32> open() {
    wa_ = std::make_unique<WorkArray>(400);
    I32 ierr = 0;
    DMSOPN(wa_->all(), 400, 20, 0, kConsoleOutput, ierr);
    EXPECT_EQ(ierr, 0);
    define(11, 3, 2);
    define(12, 2, 1);
    define(13, 1, 1);
    return wa_->all();
  }
  void define(I32 iarr, I32 n, I32 nwpe) {
    I32 ierr = 0, iptr = 0;
    DMSDEF(wa_->all(), iarr, n, nwpe, 10, ierr);
    DMSALC(wa_->all(), iarr, iptr, 20, ierr);
    EXPECT_EQ(ierr, 0) << "array " << iarr;
  }
  std::unique_ptr<WorkArray> wa_;
};

// Inside the scope (a first use that looks up, a second that is served from what was kept)
// and outside it, a view is the store's own: its first element, its size, none for a double
// view of an array on an even word or for an array number outside the store.
TEST_F(KeptArraysTest, KeptViewsAreTheStoresOwn) {
  const std::span<I32> iwa = open();
  const auto check = [&](const char* where) {
    EXPECT_EQ(dyn::arr<I32>(iwa, 11).data(), &iwa[60]) << where;
    EXPECT_EQ(dyn::arr<I32>(iwa, 11).size(), 6) << where;
    EXPECT_EQ(dyn::arr<double>(iwa, 11).size(), 3) << where;
    EXPECT_EQ(dyn::arr<float>(iwa, 12).data(), reinterpret_cast<float*>(&iwa[66])) << where;
    EXPECT_EQ(dyn::arr<float>(iwa, 12).size(), 2) << where;
    EXPECT_TRUE(dyn::arr<double>(iwa, 13).empty()) << where;
    EXPECT_TRUE(dyn::arr<I32>(iwa, 21).empty()) << where;
  };
  check("before");
  {
    const dyn::KeptArrays kept(iwa);
    check("first use");
    check("kept");
    // A shorter span of the same words is another work array: looked up, not kept.
    EXPECT_TRUE(dyn::arr<I32>(iwa.first(50), 11).empty());
  }
  check("after");
}

// An array released between two scopes is seen released in the second: nothing kept in the
// first outlives it.
TEST_F(KeptArraysTest, AScopeSeesTheStoreAsItIsWhenItOpens) {
  const std::span<I32> iwa = open();
  {
    const dyn::KeptArrays kept(iwa);
    EXPECT_EQ(dyn::arr<I32>(iwa, 12).size(), 2);
    EXPECT_EQ(dyn::arr<I32>(iwa, 13).size(), 1);
  }
  DMSREL(iwa, 12);  // 12 and every array after it
  const dyn::KeptArrays again(iwa);
  EXPECT_TRUE(dyn::arr<I32>(iwa, 12).empty());
  EXPECT_TRUE(dyn::arr<I32>(iwa, 13).empty());
  EXPECT_EQ(dyn::arr<I32>(iwa, 11).size(), 6);
}

// The views a routine keeps: arrays 11 and 12 of the store, and how often they were made.
struct Probe {
  View1<I32> a11;
  View1<float> a12;
};
int probes_made = 0;
Probe make_probe(std::span<I32> iwa) {
  ++probes_made;
  return {dyn::arr<I32>(iwa, 11), dyn::arr<float>(iwa, 12)};
}
const Probe& probe(std::span<I32> iwa) { return dyn::kept_views<Probe, make_probe>(iwa); }

#ifdef ORVA_CHECKED_VIEWS
constexpr int kKeptCalls = 1;  // checked builds make them at every call
#else
constexpr int kKeptCalls = 0;
#endif

// Kept views are made at the first call in a scope and served after it; outside a scope, and for
// another work array, at every call. A scope opened after a release makes them anew.
TEST_F(KeptArraysTest, KeptViewsAreMadeOncePerScope) {
  const std::span<I32> iwa = open();
  probes_made = 0;
  EXPECT_EQ(probe(iwa).a11.data(), &iwa[60]);
  EXPECT_EQ(probe(iwa).a11.size(), 6);
  EXPECT_EQ(probes_made, 2);
  {
    const dyn::KeptArrays kept(iwa);
    probes_made = 0;
    const Probe& first = probe(iwa);
    EXPECT_EQ(first.a11.data(), &iwa[60]);
    EXPECT_EQ(first.a12.data(), reinterpret_cast<float*>(&iwa[66]));
    EXPECT_EQ(first.a12.size(), 2);
    const Probe& again = probe(iwa);
    EXPECT_EQ(again.a11.data(), &iwa[60]);
    EXPECT_EQ(again.a12.size(), 2);
    EXPECT_EQ(probes_made, 1 + kKeptCalls);

    // A shorter span of the same words is another work array.
    probes_made = 0;
    EXPECT_TRUE(probe(iwa.first(50)).a11.empty());
    EXPECT_EQ(probe(iwa).a11.size(), 6);
    EXPECT_EQ(probe(iwa).a11.size(), 6);
    EXPECT_EQ(probes_made, 2 + kKeptCalls);
  }
  DMSREL(iwa, 12);
  const dyn::KeptArrays again(iwa);
  probes_made = 0;
  EXPECT_TRUE(probe(iwa).a12.empty());
  EXPECT_EQ(probe(iwa).a11.size(), 6);
  EXPECT_EQ(probes_made, 1 + kKeptCalls);
}

#ifdef ORVA_CHECKED_VIEWS
// Checked builds compare each kept extent with the store: a release inside the scope stops the
// program at the next use of the released array.
TEST_F(KeptArraysTest, AStoreChangeInsideTheScopeStops) {
  const std::span<I32> iwa = open();
  const dyn::KeptArrays kept(iwa);
  ASSERT_EQ(dyn::arr<I32>(iwa, 12).size(), 2);
  DMSREL(iwa, 12);
  EXPECT_DEATH(dyn::arr<I32>(iwa, 12), "INDEX RANGE 67..68 OUTSIDE");
}
#endif

}  // namespace
}  // namespace orva::store_access_test
