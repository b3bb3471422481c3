/*
 * Drives the plot page code against a recording graphics device, then checks the file names,
 * curves and texts that reached it. Each test installs its recorder before the first graphics call
 * and puts a null pointer back as its last step, because the recorder is a local object. Tick
 * spacings are checked directly, without a device.
 */
#include "exportprog/export_plots.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/test_support.h"
#include "plotting/graphics_package.h"
#include "plotting/testing/graphics_recorder.h"

namespace orva::export_plots_test {
namespace {

class PlotTest : public test_support::FolderConsoleTest {};

TEST_F(PlotTest, PostScriptNamesAndTickSpacings) {
  EXPECT_EQ(plot_file_name(1), "plot_001.ps");
  EXPECT_EQ(plot_file_name(999), "plot_999.ps");
  EXPECT_EQ(plot_file_name(1000), "plot_1000.ps");
  EXPECT_EQ(plot_file_name(10000), "plot_10000.ps");
  struct Case {
    std::int32_t n, spacing;
  };
  // The cases sit close to the switching points, so a wrong comparison shows: 29 still gives 2 but
  // 30 gives 5, 74 gives 5 but 75 gives 10, and 24999 gives 2000 but 25000 gives 5000.
  for (const Case c : {Case{1, 2}, Case{29, 2}, Case{30, 5}, Case{74, 5}, Case{75, 10},
                       Case{299, 20}, Case{749, 50}, Case{1499, 100}, Case{2999, 200},
                       Case{6999, 500}, Case{14999, 1000}, Case{24999, 2000}, Case{25000, 5000}}) {
    EXPECT_EQ(tick_spacing(c.n), c.spacing) << c.n;
  }
  RecordingGraphicsDevice device;
  install_graphics_device(&device);
  // The names expected below need the module's page counter at its starting value here.
  PLPOST(kPostScriptDevice, kConsoleOutput);
  PLPOST(kPostScriptDevice, kConsoleOutput);
  PLPOST(kScreenDevice, kConsoleOutput);  // only the PostScript device gets files
  const auto files = device.calls_of(GraphicsEntry::NITTTY);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at(0).text, "plot_001.ps");
  EXPECT_EQ(files.at(1).text, "plot_002.ps");
  EXPECT_TRUE(shown(" Plot written to postscript-file plot_002.ps \n")) << output();
  install_graphics_device(nullptr);
}

TEST_F(PlotTest, ThreePanelsOfATenSampleWindow) {
  RecordingGraphicsDevice device;
  install_graphics_device(&device);
  std::vector<float> y;
  // Squares make a sample's value reveal its position: panel 2 must begin at 16 (sample 4) and end
  // at 49 (sample 7).
  for (int k = 1; k <= 10; ++k) y.push_back(static_cast<float>(k * k));
  const PlotPage page{"title", "line 1", "line 2", "Time (s)", kScreenDevice, 0, 2.0f, 0.5f};
  DFXFZ2(page, y, 1, 10, kConsoleOutput);
  const auto curves = device.calls_of(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 3u);
  // Ten samples give panels 1-4, 4-7 and 7-10; neighbours share a sample.
  const std::vector<int> starts = {1, 4, 7};
  for (std::size_t p = 0; p < 3; ++p) {
    ASSERT_EQ(curves.at(p).x.size(), 4u);
    const int s = starts.at(p);
    // t0 + (sample - 1) dt, and the samples themselves.
    EXPECT_FLOAT_EQ(curves.at(p).x.front(), 2.0f + 0.5f * static_cast<float>(s - 1));
    EXPECT_FLOAT_EQ(curves.at(p).y.front(), static_cast<float>(s * s));
    EXPECT_FLOAT_EQ(curves.at(p).y.back(), static_cast<float>((s + 3) * (s + 3)));
  }
  const auto texts = device.calls_of(GraphicsEntry::CHARC);
  ASSERT_EQ(texts.size(), 4u);
  // Five characters and 62 blanks fill the 67-character field.
  EXPECT_EQ(texts.at(0).text, "title" + std::string(62, ' ') + "..");
  EXPECT_EQ(texts.at(3).text.substr(0, 8), "Time (s)");
  // The screen device is neither opened nor released per page.
  EXPECT_TRUE(device.calls_of(GraphicsEntry::NITDEV).empty());
  install_graphics_device(nullptr);
}

}  // namespace
}  // namespace orva::export_plots_test
