#include "plotting/postscript_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "ghostscript_check.h"
#include "plotting/graphics_package.h"
#include "plotting/plot_drawing.h"

namespace orva::postscript_device_test {
namespace {

namespace fs = std::filesystem;

class PostScriptDeviceTest : public test_support::FolderConsoleTest {
 protected:
  // Two parameters of three points each: X = 1, 2, 3 and Y = k X for parameter k.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    for (int k = 1; k <= 2; ++k) {
      table_.insert(table_.end(), {3, 1, 3});
      for (int i = 1; i <= 3; ++i) {
        x_.push_back(static_cast<float>(i));
        y_.push_back(static_cast<float>(k * i));
      }
    }
    w1_.assign(3, 0.0F);
    w2_.assign(3, 0.0F);
    names_ = {pad("Surge force", 20), pad("Sway force", 20)};
    s_.chosen = {1, 2};
    s_.xrange = {1.0F, 3.0F};
    s_.yrange = {1.0F, 6.0F};
    s_.longest = 11;
    s_.legend = 1;
    s_.markers = 1;
    s_.line_types[0] = 1;
    s_.line_types[1] = 4;
    s_.marker_types[0] = 6;
    s_.marker_types[1] = 7;
    s_.use_title = 1;
    s_.xtitle = pad("Offset (m)", 40);
    s_.ytitle = pad("Force (kN)", 40);
  }

  // One picture of PLOT on `device` (the plotting device 90 or the screen 72).
  void draw(std::int32_t device, std::string_view file = "orva.plt") {
    const PlotCurves c{3,
                       2,
                       Matrix1<std::int32_t>(table_.data(), 3, 2),
                       Matrix1<float>(x_.data(), 3, 2),
                       Matrix1<float>(y_.data(), 3, 2),
                       View1<float>(w1_),
                       View1<float>(w2_)};
    const PlotTarget t{72,         90,       file,    31, "19-DEC-2026 12:00", "tester",
                       "two forces", "BALDIX", &screen_, &plot_};
    PLOT(c, names_, "Forces on the barge", s_, device, t);
  }

  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }

  // The points "x y L" of the file's lines, in order.
  static std::vector<std::pair<double, double>> drawn_points(const std::string& ps) {
    std::vector<std::pair<double, double>> out;
    const std::regex line(R"(^(-?[0-9.]+) (-?[0-9.]+) [ML]$)");
    std::istringstream in(ps);
    for (std::string l; std::getline(in, l);) {
      std::smatch m;
      if (std::regex_match(l, m, line)) out.emplace_back(std::stod(m[1]), std::stod(m[2]));
    }
    return out;
  }

  static bool has_point(const std::vector<std::pair<double, double>>& pts, double x, double y) {
    for (const auto& [px, py] : pts) {
      if (std::abs(px - x) <= 0.011 && std::abs(py - y) <= 0.011) return true;
    }
    return false;
  }

  static void expect_renders(const std::string& file) {
    if (!ghostscript_installed()) return;
    int status = 0;
    EXPECT_EQ(ghostscript_render(file, status), "") << file;
    EXPECT_EQ(status, 0) << file;
  }

  std::vector<std::int32_t> table_;
  std::vector<float> x_, y_, w1_, w2_;
  std::vector<std::string> names_;
  PlotSettings s_;
  bool screen_ = false, plot_ = false;
};

TEST_F(PostScriptDeviceTest, APictureOfTwoCurvesIsOnePageWithTheCurvesWhereTheAxesPutThem) {
  draw(90);
  const std::string ps = read_file("orva.plt");
  ASSERT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u) << ps.substr(0, 200);
  EXPECT_NE(ps.find("\n%%BoundingBox: 0 0 595 842\n"), std::string::npos);
  EXPECT_NE(ps.find("\n%%Pages: 1\n"), std::string::npos);
  EXPECT_EQ(count(ps, "\n%%Page: "), 1);
  EXPECT_NE(ps.find("\n%%Page: 1 1\n"), std::string::npos);
  EXPECT_EQ(count(ps, "showpage"), 1);
  EXPECT_EQ(ps.substr(ps.size() - 6), "%%EOF\n");

  // Device 90 maps the window 0..20.9 x 0..29.6 cm onto 0..1 x 0..1.41 page widths of 20.9 cm:
  // 72 / 2.54 = 28.3465 points per cm across, 1.41 x 20.9 / 29.6 x 28.3465 = 28.2210 up. The
  // axes: X 1..3.5 (step 0.5) on 4.3..18.13 cm, Y 1..6 (step 1) on 4.0..26.55 cm. So the point
  // (2, 4) lies at 4.3 + 1 / 2.5 x 13.83 = 9.832 cm, 4.0 + 3 / 5 x 22.55 = 17.53 cm.
  const auto pts = drawn_points(ps);
  struct Case {
    double x, y;  // points
  };
  for (const Case c : {Case{121.89, 112.88},    // (1, 1): 4.3, 4.0 cm
                       Case{278.70, 240.16},    // (2, 2) and (1, 2) of the other curve
                       Case{435.51, 367.44},    // (3, 3)
                       Case{121.89, 240.16},    // (1, 2)
                       Case{278.70, 494.71},    // (2, 4)
                       Case{435.51, 749.27}}) {  // (3, 6): the frame's top, 26.55 cm
    EXPECT_TRUE(has_point(pts, c.x, c.y)) << c.x << " " << c.y;
  }
  // The page frame's corner (20.9, 29.6 cm) and the figure frame's right end (18.13 cm).
  EXPECT_TRUE(has_point(pts, 592.44, 835.34));
  // The second curve is dashed (line type 4), the first solid; the markers (square, triangle)
  // are closed paths; the legend names the curves; both axis titles and the figure title.
  EXPECT_NE(ps.find("[9 3 2 3] D\n"), std::string::npos);
  EXPECT_GE(count(ps, "closepath"), 2 * 3 + 2);
  EXPECT_NE(ps.find("(Surge force) /Helvetica-Bold"), std::string::npos);  // font 4
  EXPECT_NE(ps.find("(Sway force)"), std::string::npos);
  EXPECT_NE(ps.find("(Offset \\(m\\))"), std::string::npos);
  EXPECT_NE(ps.find("(Force \\(kN\\))"), std::string::npos);
  EXPECT_NE(ps.find("(Forces on the barge)"), std::string::npos);
  // The Y annotation is turned a quarter counter-clockwise; the X annotation's 3.5 is its last.
  EXPECT_NE(ps.find("(6) /"), std::string::npos);
  EXPECT_NE(ps.find("(3.5) /"), std::string::npos);
  expect_renders("orva.plt");
}

TEST_F(PostScriptDeviceTest, EveryNewPageIsAPageOfTheFileAndTheScreenDrawsNothing) {
  draw(72);  // the screen device: no file, nothing written
  EXPECT_FALSE(fs::exists("orva.plt"));
  draw(90);
  draw(90);
  EXPECT_EQ(count(read_file("orva.plt"), "\n%%Page: "), 2);
  s_.new_page = false;  // "Plot same page": drawn over the last page
  draw(90);
  draw(72);
  const std::string ps = read_file("orva.plt");
  EXPECT_NE(ps.find("\n%%Pages: 2\n"), std::string::npos);
  EXPECT_EQ(count(ps, "\n%%Page: "), 2);
  EXPECT_NE(ps.find("\n%%Page: 2 2\n"), std::string::npos);
  EXPECT_EQ(count(ps, "(Sway force)"), 3);
  RLSDEV(90);
  EXPECT_EQ(read_file("orva.plt"), ps);
  expect_renders("orva.plt");
}

TEST_F(PostScriptDeviceTest, AFileThatCannotBeWrittenIsReportedAndTheEarlierFileStaysWhole) {
  write_file("old.ps", "%!PS-Adobe-3.0\n% an earlier plot\n%%EOF\n");
  // The new file is written beside the old one: where it cannot be made, nothing changes.
  fs::create_directory("old.ps.part");
  const std::array<float, 2> x = {0.0F, 1.0F};
  NITTTY(90, "old.ps");
  NITDEV(90);
  BGNPIC(1);
  PLOTAB(x, x, 2, 1);
  ENDPIC();
  EXPECT_EQ(read_file("old.ps"), "%!PS-Adobe-3.0\n% an earlier plot\n%%EOF\n");
  EXPECT_TRUE(shown(" *** The plot file old.ps could not be written: ")) << output();
  clear_output();

  NITTTY(90, "no-such-folder/p.ps");
  NITDEV(90);
  BGNPIC(2);
  ENDPIC();
  EXPECT_TRUE(shown(" *** The plot file no-such-folder/p.ps could not be written: No such file"))
      << output();
  EXPECT_FALSE(fs::exists("no-such-folder"));
}

TEST_F(PostScriptDeviceTest, ASeriesPageInViewportsKeepsItsCurveInsideItsPanel) {
  // The export program's way: no window, a viewport per panel, axes from DEFAX over the whole
  // window: the panel 0.1..0.95 x 0.4..0.64 page widths of 592.44 points puts X 0..10 on
  // 59.24..562.82 points and Y -1..1 on 236.98..379.16 points, so (5, 0) lies at 311.03, 308.07.
  const std::array<float, 3> x = {0.0F, 5.0F, 10.0F};
  const std::array<float, 3> y = {-1.0F, 0.0F, 1.0F};
  NITTTY(90, "plot_001.ps");
  NITDEV(90);
  BGNPIC(1);
  CSIZES(0.0075F, 0.053F);
  VPORT(0.0F, 1.0F, 0.0F, 1.0F);
  CHARC("Heave of the barge", 18);
  VPORT(0.1F, 0.95F, 0.4F, 0.64F);
  DEFAX(0.0F, 10.0F, 2.0F, 1);
  DEFAX(-1.0F, 1.0F, 0.5F, 2);
  AXIS(1, 1);
  AXIS(1, 2);
  AXLAB(2, 7, 1);
  PLOTAB(x, y, 3, 1);
  ENDPIC();
  RLSDEV(90);
  const std::string ps = read_file("plot_001.ps");
  const auto pts = drawn_points(ps);
  EXPECT_TRUE(has_point(pts, 59.24, 236.98));
  EXPECT_TRUE(has_point(pts, 311.03, 308.07));
  EXPECT_TRUE(has_point(pts, 562.82, 379.16));
  EXPECT_NE(ps.find("(Heave of the barge)"), std::string::npos);
  EXPECT_NE(ps.find("(-0.5)"), std::string::npos);  // F7.1 annotation of the Y axis
  EXPECT_NE(ps.find("(1.0)"), std::string::npos);
  EXPECT_EQ(count(ps, "\n%%Page: "), 1);
  expect_renders("plot_001.ps");
}

// The renderer the tests check plot files with hands gs the file name as one argument, whatever
// it holds, and gives back what gs wrote and its exit status: here a stand-in gs on PATH that
// prints its arguments and fails.
TEST_F(PostScriptDeviceTest, TheRendererGivesGhostscriptTheFileNameWhole) {
  fs::create_directory("bin");
  write_file("bin/gs", "#!/bin/sh\nprintf '%s|' \"$@\"\nprintf 'on error' >&2\nexit 3\n");
  fs::permissions("bin/gs", fs::perms::owner_all);
  const char* old = std::getenv("PATH");
  const std::string saved = old != nullptr ? old : "";
  setenv("PATH", (fs::current_path() / "bin").c_str(), 1);
  EXPECT_TRUE(ghostscript_installed());
  int status = 0;
  const std::string name = "it's a plot; $(echo x).ps";
  const std::string out = ghostscript_render(name, status);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(out, "-q|-dSAFER|-dBATCH|-dNOPAUSE|-sDEVICE=nullpage|" + name + "|on error");
  EXPECT_EQ(status, 3);
}

}  // namespace
}  // namespace orva::postscript_device_test
