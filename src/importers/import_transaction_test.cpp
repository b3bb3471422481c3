// A failed import leaves every kind whose arrays it released marked absent, and leaves the other
// groups as they were; a committed import is left alone.
#include "importers/import_transaction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/test_support.h"
#include "records/store_shorthands.h"
#include "store/dms_free.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::import_transaction_test {
namespace {

namespace bs = body_store;

class ImportTransactionTest : public test_support::FolderConsoleTest {
 protected:
  // Every index word 34..97 and status word 9..46 set to a marker, arrays 32, 33, 38 defined.
  void describe_groups(body_store_test::BodyStorage& store) {
    for (std::int32_t w = 34; w <= 97; ++w) store.idx()(w) = 7;
    for (std::int32_t w = 9; w <= 46; ++w) store.stat()(w) = 1;
    store.define<float>(bs::array::kWaveForceTrf, 20);
    store.define<float>(bs::array::kMotionTrf, 20);
    store.define<float>(bs::array::kDrift, 20);
  }
};

TEST_F(ImportTransactionTest, FailureAfterReleasesMarksReleasedKindsAbsent) {
  // The store is too small for the new excitation array.
  body_store_test::BodyStorage store(20000);
  describe_groups(store);
  std::int32_t ierr = 0, iptr = 0;
  {
    ImportTransaction transaction(store.iwa(), 6, 6);
    transaction.releasing(ImportKind::kExcitation);
    DMSFRE(store.iwa(), bs::array::kWaveForceTrf, 1130, ierr);
    transaction.releasing(ImportKind::kDrift);
    DMSFRE(store.iwa(), bs::array::kDrift, 1140, ierr);
    ASSERT_EQ(ierr, 0);
    DEFAL1(store.iwa(), bs::array::kWaveForceTrf, 100000, 1, iptr, 1230, ierr);
    ASSERT_LT(ierr, 0);
  }
  // Excitation: index 34..42 and 95, status 9..15; drift: index 59..67 and 97, status 27..33.
  for (std::int32_t w = 34; w <= 97; ++w) {
    const bool cleared = (w >= 34 && w <= 42) || w == 95 || (w >= 59 && w <= 67) || w == 97;
    EXPECT_EQ(store.idx()(w), cleared ? 0 : 7) << "index word " << w;
  }
  for (std::int32_t w = 9; w <= 46; ++w) {
    const bool cleared = (w >= 9 && w <= 15) || (w >= 27 && w <= 33);
    EXPECT_EQ(store.stat()(w), cleared ? 0 : 1) << "status word " << w;
  }
  const std::string out = take_output();
  EXPECT_NE(out.find("groups removed: exciting forces, drift forces\n"), std::string::npos)
      << out;
}

TEST_F(ImportTransactionTest, CommittedOrUntouchedImportChangesNothing) {
  body_store_test::BodyStorage store;
  describe_groups(store);
  std::int32_t ierr = 0;
  {
    ImportTransaction transaction(store.iwa(), 6, 6);
    transaction.releasing(ImportKind::kAddedMassDamping);
    transaction.releasing(ImportKind::kMotionTrf);
    DMSFRE(store.iwa(), bs::array::kMotionTrf, 1140, ierr);
    transaction.commit();
  }
  { ImportTransaction nothing_released(store.iwa(), 6, 6); }
  for (std::int32_t w = 34; w <= 97; ++w) EXPECT_EQ(store.idx()(w), 7);
  for (std::int32_t w = 9; w <= 46; ++w) EXPECT_EQ(store.stat()(w), 1);
  EXPECT_EQ(take_output().find("groups removed"), std::string::npos);
}

}  // namespace
}  // namespace orva::import_transaction_test
