/*
 * Checks the path builders against a hand-made body array and element record, with the body's
 * identifier registered in the identifier map. The fixture lays out the arrays afresh for each
 * test, and the tests set the element type word and compare whole texts and statuses. One test
 * walks through the kinds; the other checks that catenary paths are refused for another kind of
 * element.
 */
#include "sysdesc/result_paths.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/array_util.h"
#include "runadmin/id_map.h"

namespace orva::result_paths_test {
namespace {

using namespace HDF5_ORVA_PATHS_MOD;

// One body BARGE1 of 140 words, element lists from word 101, 20 elements at most; element 12's
// integer record is KELM word 1.
class ResultPathsTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kNikbdy = 140, kNfixbd = 100, kMaxelm = 20;

  void SetUp() override {
    FolderConsoleTest::SetUp();
    // The lengths given here tell the element tests where a body's element list starts, so they
    // must match the layout of kbdy_ below.
    ARRAY_UTIL_ORVA::INITIALIZE_ORVA_ARRAY_UTIL(kNikbdy, kNfixbd, kMaxelm);
    std::int32_t ierr = 0, id = 0;
    // The map comes first, then namespace 1, then the identifier, whose number both tests take to
    // be 1.
    INIT_MAP(1, ierr);
    INIT_NAMESPACE(1, 4, 2, 0, ierr);
    ADD_ID("BARGE1", id, 1, ierr);
    ASSERT_EQ(ierr, 0);
    kbdy_.assign(kNikbdy, 0);
    // Word 100 + 12 = 112, index 111, holds the place of element 12's record in kelm_.
    kbdy_[kNfixbd + 12 - 1] = 1;
    kelm_.assign(10, 0);
  }
  std::vector<std::int32_t> kbdy_, kelm_;
};

TEST_F(ResultPathsTest, BodyAndElementPaths) {
  FixedText path(4096);
  // Starts at 5 so that the check for 0 proves the status is reset.
  std::int32_t ierr = 5;
  GET_BODY_PATH(path, 1, false, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(path.trimmed(), "/Static/Bodies/BARGE1/");
  GET_BODY_PATH(path, 1, true, ierr);
  EXPECT_EQ(path.trimmed(), "/Dynamic/Bodies/BARGE1/");

  struct Case {
    std::int32_t type;
    const char* kind;
  };
  // Type 9 has no kind and yields "ERROR" in the path as well as in the type text.
  for (const Case& c : {Case{1, "Force Elongations"}, Case{2, "Berthing Fenders"},
                        Case{3, "Line Characteristics"}, Case{5, "Catenary Lines"},
                        Case{7, "Bumpers"}, Case{9, "ERROR"}}) {
    kelm_[0] = c.type;
    GET_POSITIONING_ELEMENT_PATH(path, kbdy_, kelm_, 1, 12, false, ierr);
    EXPECT_EQ(path.trimmed(), std::string("/Static/Bodies/BARGE1/Positioning Elements/") + c.kind +
                                  "/Element12/");
    FixedText kind(32);
    GET_POSITIONING_ELEMENT_TYPE(kind, kbdy_, kelm_, 1, 12);
    EXPECT_EQ(kind.trimmed(), c.kind);
  }
}

TEST_F(ResultPathsTest, CatenaryPathsOnlyForCatenaryLines) {
  FixedText path(4096, "kept");
  std::int32_t ierr = 0;
  kelm_[0] = 3;
  GET_CATENARY_LINE_CHARACTERISTIC_PATH(path, kbdy_, kelm_, 1, 12, 10.0f, false, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(path.trimmed(), "kept");
  // Cleared so that the next -1 can only come from the second call.
  ierr = 0;
  GET_CATENARY_LINE_CONFIGURATION_PATH(path, kbdy_, kelm_, 1, 12, false, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(path.trimmed(), "kept");

  // Type 4 counts as a catenary line just as type 5 does in the test above.
  kelm_[0] = 4;
  GET_CATENARY_LINE_CHARACTERISTIC_PATH(path, kbdy_, kelm_, 1, 12, 10.0f, true, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(path.trimmed(), "/Dynamic/Bodies/BARGE1/Positioning Elements/Catenary Lines/Element12/"
                            "Line Characteristics/Vertical level 10.00/");
  GET_CATENARY_LINE_CONFIGURATION_PATH(path, kbdy_, kelm_, 1, 12, false, ierr);
  EXPECT_EQ(path.trimmed(), "/Static/Bodies/BARGE1/Positioning Elements/Catenary Lines/Element12/"
                            "Line Configuration/");
}

}  // namespace
}  // namespace orva::result_paths_test
