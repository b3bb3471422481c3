#include "store/dms_free.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::dms_free_test {
namespace {

constexpr std::int32_t kLpu = kConsoleOutput;
constexpr std::int32_t kUnit = 16;

// A store of 30 arrays with 11..20 allocated in order, array k holding k - 10 words of value
// 100 k + j, and 21 defined without storage.
class DmsFreeTest : public test_support::FolderConsoleTest {
 protected:
  DmsFreeTest() : wa_(800) {}

  void SetUp() override {
    FolderConsoleTest::SetUp();
    build_store();
  }

  void build_store() {
    std::int32_t ierr = 0;
    DMSOPN(iwa(), 800, 30, 1, kLpu, ierr);
    for (std::int32_t k = 11; k <= 20; ++k) {
      std::int32_t start = 0;
      DMSDEF(iwa(), k, k - 10, 1, 0, ierr);
      DMSALC(iwa(), k, start, 0, ierr);
      for (std::int32_t j = 0; j < k - 10; ++j) wa_.iv()(start + j) = 100 * k + j;
    }
    DMSDEF(iwa(), 21, 7, 1, 0, ierr);
    ASSERT_EQ(ierr, 0);
    clear_output();
  }

  std::span<std::int32_t> iwa() { return wa_.all(); }
  bool freed(std::int32_t k) { return DMSINF(iwa(), k, 3) == 0; }
  // Array k holds its values where the book-keeping places it now.
  bool intact(std::int32_t k) {
    std::int32_t start = 0;
    std::int32_t ierr = 0;
    DMSPNT(iwa(), k, start, 0, ierr);
    if (ierr != 0) return false;
    for (std::int32_t j = 0; j < k - 10; ++j) {
      if (wa_.iv()(start + j) != 100 * k + j) return false;
    }
    return true;
  }
  std::vector<std::int32_t> freed_arrays() {
    std::vector<std::int32_t> list;
    for (std::int32_t k = 11; k <= 20; ++k) {
      if (freed(k)) list.push_back(k);
    }
    return list;
  }

  WorkArray wa_;
};

TEST_F(DmsFreeTest, SpecificationsFreeTheirArraysAndKeepTheOthers) {
  struct Case {
    std::array<std::int32_t, 5> spec;
    std::vector<std::int32_t> freed;
    std::int32_t status;
  };
  const std::vector<Case> cases = {
      {{11, -14, 0, 20, 0}, {11, 12, 13, 14, 20}, 0},
      {{-14, 0, 0, 0, 0}, {14}, 0},
      {{12, 0, 15, -16, 0}, {12, 15, 16}, 0},
      // The range ends below its start: error 15; array 20 was freed before it.
      {{20, -15, 0, 0, 0}, {20}, -1},
      // A range after a 0 entry starts at array 1: 14..11 are freed, 10 is refused.
      {{0, -14, 0, 0, 0}, {11, 12, 13, 14}, -1},
  };
  for (const Case& c : cases) {
    build_store();
    const std::int32_t free_before = DMSGET(iwa(), 8, 1);
    std::int32_t ierr = 0;
    DMSFR5(iwa(), c.spec[0], c.spec[1], c.spec[2], c.spec[3], c.spec[4], 77, ierr);
    EXPECT_EQ(ierr, c.status) << c.spec[0] << " " << c.spec[1];
    EXPECT_EQ(freed_arrays(), c.freed) << c.spec[0] << " " << c.spec[1];
    std::int32_t words = 0;
    for (std::int32_t k = 11; k <= 20; ++k) {
      EXPECT_EQ(DMSINF(iwa(), k, 1), k - 10) << "element count of " << k;
      if (freed(k)) {
        words += k - 10;
      } else {
        EXPECT_TRUE(intact(k)) << k;
      }
    }
    // The freed words went back to the free storage, but for the one word the shrink leaves
    // an emptied array when nothing behind it moves down.
    EXPECT_LE(DMSGET(iwa(), 8, 1), free_before - words + static_cast<std::int32_t>(c.freed.size()));
    EXPECT_GE(DMSGET(iwa(), 8, 1), free_before - words);
    // The error counter went down with the status.
    EXPECT_EQ(iwa()[2], c.status);
  }
}

TEST_F(DmsFreeTest, ErrorsAreReportedWithTheCallersLabel) {
  std::int32_t ierr = 0;
  DMSFR5(iwa(), 20, -15, 0, 0, 0, 77, ierr);
  EXPECT_TRUE(shown("Implicit data array specification is incorrect"));
  EXPECT_TRUE(shown("label"));
  clear_output();
  DMSFR5(iwa(), 0, -14, 0, 0, 0, 78, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_TRUE(shown("Illegal data array number ( =    10 ) specified"));
}

TEST_F(DmsFreeTest, AnArrayWithoutStorageKeepsItsCount) {
  std::int32_t ierr = 0;
  DMSFRE(iwa(), 21, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(DMSINF(iwa(), 21, 1), 7);
  EXPECT_EQ(DMSINF(iwa(), 21, 3), 0);
  // Freeing twice changes nothing.
  DMSFRE(iwa(), 13, 0, ierr);
  DMSFRE(iwa(), 13, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(DMSINF(iwa(), 13, 1), 3);
  EXPECT_TRUE(freed(13));
  EXPECT_TRUE(intact(14));
}

TEST_F(DmsFreeTest, AFreedArrayLoadsAgainFromItsFile) {
  std::int32_t ierr = 0;
  FILOPN("arrays.dms", kUnit, 1, 30, 2, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  std::int32_t adr = 1;
  DMSSAV(iwa(), kUnit, adr, 1, ierr);
  DMSFIL(iwa(), kUnit, adr, 2, ierr);
  DMSASG(iwa(), kUnit, 11, -20, 0, 0, 0, 3, ierr);
  DMSOUT(iwa(), 11, -20, 0, 0, 0, 4, ierr);
  ASSERT_EQ(ierr, 0);

  DMSFR5(iwa(), 12, -15, 0, 0, 0, 5, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(freed_arrays(), (std::vector<std::int32_t>{12, 13, 14, 15}));
  DMSIN(iwa(), 14, 0, 0, 0, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(intact(14));
  EXPECT_TRUE(intact(16));
  EXPECT_EQ(freed_arrays(), (std::vector<std::int32_t>{12, 13, 15}));
}

}  // namespace
}  // namespace orva::dms_free_test
