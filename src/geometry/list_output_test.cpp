#include "geometry/list_output.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "geometry/exception_list.h"

namespace orva::list_output_test {
namespace {

using ListOutput = test_support::FolderConsoleTest;

TEST_F(ListOutput, AReportOfSeveralLinesIsOneRecord) {
  write_stdout_error({ListOut().a("Error in X (x_mod) : first half,").str(),
                      ListOut().a(" and the second half.").i(7).str()});
  EXPECT_EQ(output(),
            " Error in X (x_mod) : first half,\n"
            "  and the second half.           7\n");
  ASSERT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
  EXPECT_EQ(EXCEPTION_MOD::CATCHNEXT().GETMESSAGE(),
            "Error in X (x_mod) : first half, and the second half.           7");
}

TEST(ListOutLine, DoublesInTheGFormReadBackExactly) {
  EXPECT_EQ(ListOut().a("Vmax").r(1000.0).str(), " Vmax   1000.0000000000000");
  EXPECT_EQ(ListOut().r(1.2000000476837158).a("[m]").str(), "   1.2000000476837158 [m]");
  EXPECT_EQ(ListOut().r(-9.999999974752427e-07).i(3).str(),
            " -0.99999999747524271E-006           3");
  EXPECT_EQ(ListOut().r(0.0).str(), "   0.0000000000000000");
}

}  // namespace
}  // namespace orva::list_output_test
