#include "inputprog/body_menu.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "base/views.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::body_menu {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace st = body_store::BodyStat;

class BodyMenu : public test_support::FolderConsoleTest {};

TEST_F(BodyMenu, StatusListOfASmallVolumeBody) {
  body_store_test::BodyStorage s;
  s.idx()(body_store::BodyIdx::IBDTYP) = 3;
  s.stat()(st::kAddedMass) = 1;
  s.stat()(41) = 1;
  s.stat()(45) = 1;
  I32 ifile = 0, iresu = 0, ierr = 0;
  LSTBDY(s.idx().all(), s.stat().all(), ifile, iresu, 6, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(shown("Added mass"));
  const std::string out = output();
  const auto first = out.find("     External forces");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(out.find("     External forces", first + 1), std::string::npos);
}

TEST_F(BodyMenu, FailedEntryReleasesTheBodySoThatTheMenuCanBeEnteredAgain) {
  body_store_test::BodyStorage s;
  // The menu defines its own tables.
  I32 ierr = 0;
  DMSFR5(s.iwa(), arr::kBodyIdx, arr::kBodyStat, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  I32 ifile = 0, iresu = 0;
  std::string title;
  const InputProgramRun run{"S1", "I1", ifile, iresu, 0, 6, 0, {}, {}, 6, &title};
  // Present body data: not built yet, so the menu ends with an error.
  type("SHIP 2\n6\n");
  INPBDY(s.iwa(), run, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("OPTION NOT YET IMPLEMENTED : PRESNT")) << output();
  EXPECT_EQ(title.substr(0, 11), "Body : SHIP");
  EXPECT_EQ(DMSINF(s.iwa(), arr::kBodyIdx, 3), 0);
  // A new body: empty answers keep the defaults; then leave with the deletion.
  type("\n\n\n0\nY\n");
  ierr = 0;
  INPBDY(s.iwa(), run, ierr);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_TRUE(shown("Body identifier has been defined as : BODY"));
  EXPECT_TRUE(shown("* E x i t    b o d y   m a n i p u l a t i o n *"));
  EXPECT_EQ(DMSINF(s.iwa(), arr::kBodyIdx, 3), 0);
}

}  // namespace
}  // namespace orva::body_menu
