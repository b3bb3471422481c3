/*
 * Feeds typed answers through a pipe to the settings dialogue and checks the resulting values and
 * the printed text. An answer string starts with a menu number and ends with 0, which leaves the
 * menu. The limit and the settings are fixture members, so a second dialogue in the same test
 * starts from the results of the first.
 */
#include "exportprog/export_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::export_settings_test {
namespace {

class SettingsTest : public test_support::FolderConsoleTest {
 protected:
  void settings(const std::string& answers, std::int32_t nstep = 100) {
    type(answers);
    input_from_pipe();
    std::int32_t ifile = 0, iresu = 0;
    std::array<std::int32_t, 2> idword = {0, 0};
    H4QSET(kConsoleOutput, limit_, set_, nstep, ifile, iresu, idword);
  }
  float limit_ = 0.1f;
  ExportSettings set_;
};

TEST_F(SettingsTest, SkippedSamplesLeaveAtLeastTwo) {
  set_.skip_end = 5;
  // 98 is the maximum for 100 samples, so the next answer, 0, already goes to the menu and the
  // preset 5 is cleared.
  settings("4\n98\n0\n");
  EXPECT_EQ(set_.skip_start, 98);
  EXPECT_EQ(set_.skip_end, 0);
  EXPECT_FALSE(shown("Samples to be skipped at end of series")) << output();
  restart();
  // 50 at the start allows 48 at the end, not 49.
  settings("4\n50\n49\n48\n0\n");
  EXPECT_EQ(set_.skip_start, 50);
  EXPECT_EQ(set_.skip_end, 48);
}

TEST_F(SettingsTest, TwoValuedSettingsOfferTheOtherValue) {
  // Accepting the offered defaults: format 1 -> 2, method 2 -> 1, unit 0 -> 1, extension 1 -> 2.
  settings("2\n\n3\n\n5\n\n6\n\n0\n");
  EXPECT_EQ(set_.format, 2);
  EXPECT_EQ(set_.method, 1);
  EXPECT_EQ(set_.xunit, 1);
  EXPECT_EQ(set_.extension, 2);
  // The settings are printed on entry, so the fixture's starting limit appears here.
  EXPECT_TRUE(shown("\n Spes. series with (Max-Min) <   0.100 are NOT plotted\n")) << output();
  restart();
  limit_ = -1.0f;
  settings("1\n0.5\n0\n");
  EXPECT_FLOAT_EQ(limit_, 0.5f);
  EXPECT_TRUE(shown("\n All specified time series are plotted\n"));
}

}  // namespace
}  // namespace orva::export_settings_test
