// hulvet in batch on the dynamic run of the moored barge (examples/dynamic-run): baldix writes
// the initial-condition file, fentar the time-series file, and hulvet lists the stored series,
// prints the statistics of the heave and writes it to an m-file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dynamic_example_fixture.h"
#include "e2e_support.h"

namespace orva::hulvet_run_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

using HulvetRunTest = e2e::DynamicExampleTest;

TEST_F(HulvetRunTest, TheHeaveIsListedSummarisedAndExportedInBatch) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();

  // Item 3 with the heave (body 1, type 29, channel 3); item 6 to "heave" with it; the end.
  ASSERT_EQ(run(ORVA_HULVET, dyn, "3\n1 29 3\n\n6\nheave\n1 29 3\n\n99\n"), 0)
      << screen_ << read_file(dyn / "prh-BARGE-CALM.lis");
  EXPECT_NE(screen_.find("HULVET reads time series from"), std::string::npos) << screen_;
  EXPECT_NE(screen_.find(" Iarr    Minimum    Maximum      Mean        Std.dev      Name"),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("ZGtranslationTotalmo"), std::string::npos);
  EXPECT_NE(screen_.find("Info. about 1 series has been written to file:\n     heave.m"),
            std::string::npos);
  EXPECT_NE(screen_.find("Time series info has been written\n to file: prh-BARGE-CALM.lis"),
            std::string::npos);
  const std::string m = read_file(dyn / "heave.m");
  EXPECT_NE(m.find("\n B01r29c003 = [ ...\n"), std::string::npos) << m;
  EXPECT_NE(m.find("% Channel name          : ZGtranslationTotalmotion"), std::string::npos);
  const std::string print = read_file(dyn / "prh-BARGE-CALM.lis");
  EXPECT_NE(print.find("Iarr Ibody Iresp Ichan  Ident          Name"), std::string::npos);
  // The table gives each channel its unit in the system's units, as grimso does.
  const std::size_t heave = print.find("ZG translation");
  ASSERT_NE(heave, std::string::npos) << print;
  const std::string line = print.substr(heave, print.find('\n', heave) - heave);
  EXPECT_TRUE(line.ends_with(" (m)")) << line;
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;
}

}  // namespace
}  // namespace orva::hulvet_run_test
