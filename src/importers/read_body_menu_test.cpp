// The read-body menu: Return and the future alternative call no reader, the readers not built
// yet fail with the menu's label, and the DUNSTE alternative imports into the body storage.
#include "importers/read_body_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::read_body_menu_test {
namespace {

namespace bs = body_store;
using body_store_test::BodyStorage;

class ReadBodyMenu : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    input_from_pipe();
  }
  std::int32_t reabdy(BodyStorage& s, const std::string& answers) {
    type(answers);
    std::int32_t ifile = 1, iresu = 1, ierr = 7;
    REABDY(s.iwa(), "SYS", "", bodyid, idrift, ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  std::string bodyid = "BODY1   ";
  std::int32_t idrift = 0;
};

TEST_F(ReadBodyMenu, FutureAlternativeShowsTheMenuAgainAndReturnEndsIt) {
  BodyStorage s;
  EXPECT_EQ(reabdy(s, "4\n0\n"), 0);
  const std::string out = output();
  std::size_t shown_count = 0;
  for (std::size_t p = out.find("Read body data from:"); p != std::string::npos;
       p = out.find("Read body data from:", p + 1))
    ++shown_count;
  EXPECT_EQ(shown_count, 2u) << out;
  EXPECT_FALSE(shown("Default file name")) << out;
  EXPECT_FALSE(shown("ERROR")) << out;
}

TEST_F(ReadBodyMenu, WamitAlternativeFailureIsReportedWithItsLabel) {
  // No "wamit.out" here: the driver fails at its open and the menu reports its label.
  BodyStorage s;
  EXPECT_EQ(reabdy(s, "3\n\n0\n"), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - RWAMIT\n")) << output();
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - REABDY\n"
                    " *** AT OR NEAR LABEL 3000, IERR =   -1   ***\n"))
      << output();
}

TEST_F(ReadBodyMenu, DunsteAlternativeImportsThenReturns) {
  write_file("dunste.out",
             " MASS MATRIX\n 1 0 0 0 0 0\n 0 1 0 0 0 0\n 0 0 1 0 0 0\n 0 0 0 1 0 0\n"
             " 0 0 0 0 1 0\n 0 0 0 0 0 1\n BUOYANCY RESTORATION COEF\n 0 0 0 0 0 0\n"
             " 0 1 0 0 0 0\n 0 0 0 0 0 0\n 0 0 0 0 0 0\n 0 0 0 0 0 0\n 0 0 0 0 0 0\n");
  BodyStorage s;
  // Only the counts: no kind selected, so the listing need not hold any frequency.
  EXPECT_EQ(reabdy(s, "6\n\nn\nn\nn\nn\n\n\n\n\n\n\nn\n/ / /\nn\nn\n0\n"), 0) << output();
  EXPECT_TRUE(shown("!   DUNSTE FILE IS CLOSED")) << output();
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kWaveTrf), 0);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kStiffnessGiven), 1);
  EXPECT_EQ(s.irbdy()(bs::BodyStat::kLocation), 1);
}

}  // namespace
}  // namespace orva::read_body_menu_test
