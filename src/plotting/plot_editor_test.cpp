#include "base/views.h"
#include "plotting/plot_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/fixed_text.h"
#include "base/units.h"
#include "dialogue/dialogue_test_support.h"
#include "plotting/testing/graphics_recorder.h"
#include "plotting/plot_drawing.h"

namespace orva::plot_editor_test {
namespace {

using namespace vsw;

// The caller's side of the editor: parameter k has points[k - 1] points, X = i and Y = k i.
struct Curves {
  explicit Curves(std::vector<std::int32_t> points) {
    NC = static_cast<std::int32_t>(points.size());
    NP = std::max(*std::max_element(points.begin(), points.end()), 1);
    const auto cells = static_cast<std::size_t>(NP * NC);
    x.assign(cells, 0.0F);
    y.assign(cells, 0.0F);
    w1.assign(static_cast<std::size_t>(NP), 0.0F);
    w2 = w1;
    for (std::int32_t k = 1; k <= NC; ++k) {
      const std::int32_t n = View1{points}(k);
      table.insert(table.end(), {n, 0, 0});
      for (std::int32_t i = 1; i <= n; ++i) {
        View1{x}((k - 1) * NP + i) = static_cast<float>(i);
        View1{y}((k - 1) * NP + i) = static_cast<float>(k * i);
      }
      names.push_back(pad("Force " + std::to_string(k), 20));
      xtext.push_back(pad("Offset (m)", 30));
    }
  }
  // The curves as the editor sees them.
  PlotCurves view() {
    return {NP,
            NC,
            Matrix1<std::int32_t>(table.data(), 3, NC),
            Matrix1<float>(x.data(), NP, NC),
            Matrix1<float>(y.data(), NP, NC),
            View1<float>(w1),
            View1<float>(w2)};
  }

  std::int32_t NP = 0, NC = 0;
  std::vector<std::int32_t> table;
  std::vector<float> x, y, w1, w2;
  std::string title = pad("Restoring force", 60);
  std::vector<std::string> xtext, names;
};

// Answers that keep the three titles of a choice.
const std::string kKeepTitles = "\n\n\n";

class PlotEditorTest : public testing::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    // The answers of a test are all there is: their end gives the editor a negative status.
    sw(IBATCH) = 1;
  }

  std::int32_t edit(Curves& c, const std::string& answers,
                    std::string_view file = "restoring-force.plt") {
    type(answers);
    std::int32_t ierr = -99;
    PLOADM(c.NP, c.NC, c.table, c.x, c.y, c.w1, c.w2, c.title, c.xtext, c.names, 0, 72, 90, file,
           31, "17-DEC-2026 03:45", "tester", "barge at sea", "BALDIX", screen_open_, plot_open_,
           kConsoleOutput, ierr);
    return ierr;
  }
  void record() { install_graphics_device(&rec_); }
  std::vector<GraphicsCall> calls(GraphicsEntry e) const { return rec_.calls_of(e); }
  // Arguments of the n-th call (from 0) of an entry.
  std::vector<float> args(GraphicsEntry e, std::size_t n = 0) const {
    const std::vector<GraphicsCall> c = calls(e);
    return n < c.size() ? c[n].args : std::vector<float>{};
  }

  RecordingGraphicsDevice rec_;
  bool screen_open_ = false;
  bool plot_open_ = false;
};

TEST_F(PlotEditorTest, EmptyPackageDrawsAtOnceAndMakesThePlotFileOnlyAtFirstUse) {
  Curves c({3});
  EXPECT_EQ(edit(c, kKeepTitles + "1\n2\n3\n0\n"), 0);
  EXPECT_TRUE(screen_open_);
  EXPECT_TRUE(plot_open_);
  EXPECT_TRUE(std::filesystem::exists("restoring-force.plt"));
  EXPECT_FALSE(units().connected(31));
  // The message names only the first 13 characters of the file.
  EXPECT_TRUE(shown(" Plot has been written to file : restoring-for\n \n"));
  EXPECT_FALSE(shown("restoring-forc\n"));

  // The device stays open for the run: the file is not made again, VANT not called again.
  std::filesystem::remove("restoring-force.plt");
  record();
  EXPECT_EQ(edit(c, kKeepTitles + "2\n0\n"), 0);
  EXPECT_FALSE(std::filesystem::exists("restoring-force.plt"));
  EXPECT_TRUE(calls(GraphicsEntry::VANT).empty());
  EXPECT_TRUE(calls(GraphicsEntry::NITTTY).empty());
  EXPECT_EQ(args(GraphicsEntry::BGNPIC), std::vector<float>{4.0F});
}

TEST_F(PlotEditorTest, OneCurveOnANewPageOfThePlottingDevice) {
  record();
  Curves c({3});
  ASSERT_EQ(edit(c, kKeepTitles + "2\n2\n0\n"), 0);
  const std::string a = pad("BALDIX - barge at sea", 80);
  const std::string b = pad("tester - 17-DEC-2026 03:45", 80);
  const std::vector<std::string> first_page = {
      "VANT()", "NITTTY(90, 'restoring-force.plt')", "NITOPT(1, 0, 1, 1, 4)", "NITDEV(90)",
      "VPORT(0, 1, 0, 1.41)", "WINDW(0, 20.9, 0, 29.6)", "BGNPIC(1)", "SOFCHA(0)",
      // identification and page frame
      "CSIZES(0.2, 0.58)", "LINE(16.5, 0.19333333, 0)", "CHARC('" + a + "', 80)",
      "LINE(0.1, 0.29, 0)", "CHARC('" + b + "', 80)", "LINE(0, 0, 0)", "LINE(0, 29.6, 1)",
      "LINE(20.9, 29.6, 1)", "LINE(20.9, 0, 1)", "LINE(0, 0, 1)",
      // character style: s = 13.83, cw = 0.25 (s + 13) / 26, ch = 0.6 (s + 13) / 26
      "CSHEA(0)", "CFONT(4)", "CSIZES(0.25798076, 0.6191539)", "CSIZEL(0.7, 0.5)",
      // axes from the data: X 1..3, Y 1..3
      "DEFPAG(4.3, 18.13, 1)", "DEFPAG(4, 26.55, 2)", "CSIZES(0.25798076, 0.6191539)",
      "MIMATB(2, 1)", "NICLAB(1, 3, 5)", "DEFAXA(2, 1)", "MIMATB(2, 1)", "NICLAB(1, 3, 5)",
      "DEFAXA(2, 2)", "AXIS(1, 1)", "AXALAB()",
      "AXTIT('Offset (m)                              ', 40)", "AXGRD(1, 1)", "AXIS(1, 2)",
      "CROTAD(-90)", "AXALAB()", "CROTAD(0)",
      "AXTIT('Force 1                                 ', 40)", "AXGRD(1, 1)",
      // title, then the curve with markers (3 points) and line
      "CSIZES(0.39987016, 0.95968854)", "LINE(4.3, 26.949999, 0)", "CHARC('" + c.title + "', 60)",
      "CSIZES(0.25798076, 0.6191539)", "MSIZE(0.01)", "PLOMAR(3, 7)", "PLOTAB(3, 1)", "COTIND(1)",
      "MSIZE(0.01)", "ENDPIC()"};
  std::vector<std::string> texts = rec_.texts();
  ASSERT_GE(texts.size(), first_page.size());
  EXPECT_EQ(std::vector<std::string>(
                texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(first_page.size())),
            first_page);
  EXPECT_EQ(calls(GraphicsEntry::PLOMAR)[0].x, (std::vector<float>{1.0F, 2.0F, 3.0F}));
  // A second new page clears and selects the open device.
  const std::vector<std::string> second(
      texts.begin() + static_cast<std::ptrdiff_t>(first_page.size()),
      texts.begin() + static_cast<std::ptrdiff_t>(first_page.size()) + 3);
  EXPECT_EQ(second,
            (std::vector<std::string>{"CLRDEV(90, 0)", "SELDEV(90)", "VPORT(0, 1, 0, 1.41)"}));
  EXPECT_EQ(args(GraphicsEntry::BGNPIC, 1), std::vector<float>{2.0F});
}

TEST_F(PlotEditorTest, ParameterChoice) {
  record();
  Curves one({3});
  EXPECT_EQ(edit(one, kKeepTitles + "0\n"), 0);
  EXPECT_FALSE(shown("Parameters to be plotted"));

  // Unique numbers only, at least one; two parameters bring the legend.
  Curves two({4, 4});
  clear_output();
  EXPECT_EQ(edit(two, "2 2\n\n2 1\n" + kKeepTitles + "1\n0\n"), 0);
  EXPECT_TRUE(shown("  ** ERROR ** Parameters must be unique\n"));
  EXPECT_TRUE(shown("  ** ERROR ** No parameters were selected\n"));
  EXPECT_TRUE(shown("\n\n" + pad(two.title, 44) + "\n " + std::string(56, '-') +
                    "\n  1    Force 1\n" + std::string(10, ' ') + two.xtext[0] + "\n"));
  EXPECT_EQ(calls(GraphicsEntry::PLOTAB).size(), 2u);
  // Curve 2 first, in the first position's style; the Y-axis title blank under a legend.
  EXPECT_EQ(calls(GraphicsEntry::PLOTAB)[0].y, (std::vector<float>{2.0F, 4.0F, 6.0F, 8.0F}));
  const std::vector<GraphicsCall> titles = calls(GraphicsEntry::AXTIT);
  EXPECT_EQ(titles[1].text, std::string(40, ' '));
  EXPECT_EQ(calls(GraphicsEntry::CHARC).back().text, "Force 1");
  EXPECT_EQ(two.table, (std::vector<std::int32_t>{4, 1, 4, 4, 1, 4}));
}

TEST_F(PlotEditorTest, MarkersStartOnForAtMost25Points) {
  record();
  for (const std::int32_t n : {25, 26}) {
    rec_.clear();
    Curves c({n});
    EXPECT_EQ(edit(c, kKeepTitles + "1\n0\n"), 0);
    EXPECT_EQ(calls(GraphicsEntry::PLOMAR).size(), n == 25 ? 1u : 0u) << n;
  }
}

TEST_F(PlotEditorTest, EqualValuesGiveARangeOfTenPerCentAround) {
  record();
  Curves c({3});
  std::fill(c.x.begin(), c.x.end(), 4.0F);
  EXPECT_EQ(edit(c, kKeepTitles + "1\n0\n"), 0);
  const std::vector<GraphicsCall> mimatb = calls(GraphicsEntry::MIMATB);
  ASSERT_FALSE(mimatb.empty());
  EXPECT_EQ(mimatb[0].x, (std::vector<float>{0.9F * 4.0F, 1.1F * 4.0F}));
}

TEST_F(PlotEditorTest, StandardPositions) {
  record();
  Curves two({4, 4});
  // Code 12 is no position: asked again. Code 11 under a legend on top lowers the top by
  // (2 + 1.5) x 0.6; code 21 by 0.8 times that.
  EXPECT_EQ(edit(two, "1 2\n" + kKeepTitles + "5\n1\n12\n11\n0\n1\n5\n1\n21\n0\n1\n0\n"), 0);
  EXPECT_TRUE(shown("\n\n   **** ILLEGAL CODE:  12 ****\n\n\n"));
  EXPECT_TRUE(
      shown("     Available plot positions\n          Whole page      11\n\n"
            "          Upper half      21\n          Lower  \"        22\n"));
  const std::vector<GraphicsCall> pages = calls(GraphicsEntry::DEFPAG);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_FLOAT_EQ(pages[1].args[1], 26.55F - 3.5F * 0.6F);
  EXPECT_FLOAT_EQ(pages[3].args[0], 16.7F);
  EXPECT_FLOAT_EQ(pages[3].args[1], 26.0F - 0.8F * 3.5F * 0.6F);
}

TEST_F(PlotEditorTest, MoveFigureAndLegend) {
  record();
  // The figure 1 cm from the left, 2 cm from the top, 10 x 20 cm; the legend moved to the
  // figure's top left corner and scaled by 2, with and without a frame.
  std::array<std::size_t, 2> lines{};
  for (const std::string frame : {"y", "n"}) {
    rec_.clear();
    Curves two({4, 4});
    EXPECT_EQ(
        edit(two, "1 2\n" + kKeepTitles + "5\n2\n1 2 10 20\n3\n6\n0 0 2\n" + frame + "\n0\n1\n0\n"),
        0);
    lines[frame == "y" ? 0 : 1] = calls(GraphicsEntry::LINE).size();
    const std::vector<GraphicsCall> pages = calls(GraphicsEntry::DEFPAG);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FLOAT_EQ(pages[0].args[0], 1.071F);
    EXPECT_FLOAT_EQ(pages[0].args[1], 1.071F + 10.71F);
    EXPECT_FLOAT_EQ(pages[1].args[1], 29.6F - 2.158F);
    EXPECT_FLOAT_EQ(pages[1].args[0], 29.6F - 2.158F - 21.58F);
    // The names stand 0.14 x horizontal length x scale right of the legend's left side.
    const std::vector<GraphicsCall> all = rec_.calls();
    const auto name = std::find_if(all.begin(), all.end(), [](const GraphicsCall& g) {
      return g.entry == GraphicsEntry::CHARC && g.text == "Force 1";
    });
    ASSERT_NE(name, all.end());
    EXPECT_FLOAT_EQ((name - 1)->args[0], 1.071F + 1.0E-5F + 0.14F * 10.71F * 2.0F);
  }
  EXPECT_TRUE(shown(" I      2 :    \"   :   \"   right\n"));
  EXPECT_EQ(lines[0], lines[1] + 5);  // the legend's frame
}

TEST_F(PlotEditorTest, AxesRangesAreAskedAgainWhileLowestExceedsHighest) {
  record();
  Curves c({3});
  // After a first picture the stored ranges are the rounded data ranges.
  EXPECT_EQ(edit(c, kKeepTitles + "1\n6\n2\n10 5 1\n0 5 1\n/ / /\n0\n1\n0\n"), 0);
  const std::vector<GraphicsCall> axes = calls(GraphicsEntry::DEFAX);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0].args, (std::vector<float>{0.0F, 5.0F, 1.0F, 1.0F}));
  EXPECT_EQ(axes[1].args[3], 2.0F);
  EXPECT_NE(output().find("X-axis range"), output().rfind("X-axis range"));
}

TEST_F(PlotEditorTest, LogarithmicAxes) {
  record();
  Curves c({3});
  c.y[0] = 0.0F;  // a zero Y value: no logarithmic Y axis
  EXPECT_EQ(edit(c, kKeepTitles + "1\n6\n4\ny\ny\n3\n1\n2\n10 1000 10\n/ / /\n0\n1\n0\n"), 0);
  EXPECT_TRUE(
      shown("\n     *** ERROR, Logaritmic y-axis can not be defined due\n"
            "                to negative or close to zero values\n"));
  EXPECT_TRUE(shown("*** Illegal with log-axes\n\n"));
  EXPECT_TRUE(shown("*** Illegal option with log-axes\n\n"));
  // X in decades in the caller's array; Y left as it was.
  EXPECT_FLOAT_EQ(c.x[2], std::log10(3.0F));
  EXPECT_EQ(c.y[2], 3.0F);
  // A user range on the logarithmic axis gives way to the data range.
  EXPECT_TRUE(calls(GraphicsEntry::DEFAX).size() == 1u);
  const std::vector<GraphicsCall> log_axes = calls(GraphicsEntry::DEFAXX);
  ASSERT_EQ(log_axes.size(), 1u);
  EXPECT_FLOAT_EQ(log_axes[0].x[1], std::log10(3.0F));
  EXPECT_EQ(args(GraphicsEntry::AXGTIC), std::vector<float>{9.0F});

  // Made linear again: the values come back.
  Curves d({3});
  EXPECT_EQ(edit(d, kKeepTitles + "6\n4\ny\nn\n4\nn\nn\n0\n0\n"), 0);
  EXPECT_FLOAT_EQ(d.x[2], 3.0F);
}

TEST_F(PlotEditorTest, ScaleAndClipTheCurves) {
  record();
  Curves c({5});
  // X times 2 (2, 4, .. 10); keep X 3..9: a range of one point is refused first.
  EXPECT_EQ(edit(c, kKeepTitles + "6\n3\n2 1\n5\n4.5 5\n3 9\n0\n1\n0\n"), 0);
  EXPECT_TRUE(
      shown("\n     *** ERROR, Selected parameter no.  1\n         has less than 2 points\n"));
  EXPECT_FALSE(shown("WARNING"));
  const std::vector<GraphicsCall> curves = calls(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].x, (std::vector<float>{4.0F, 6.0F, 8.0F}));
  EXPECT_EQ(c.table, (std::vector<std::int32_t>{5, 2, 4}));

  // A decreasing X array is warned about.
  Curves d({3});
  std::reverse(d.x.begin(), d.x.end());
  EXPECT_EQ(edit(d, kKeepTitles + "6\n5\n1 3\n0\n0\n"), 0);
  EXPECT_TRUE(
      shown("     *** WARNING, X-arrays must be increasing when \n"
            "         clipping is selected\n"));
}

TEST_F(PlotEditorTest, LinesAndMarkersChosenAreTheNextCallsDefaults) {
  record();
  Curves c({3});
  EXPECT_EQ(edit(c, kKeepTitles + "7\n5\n4 3\n0\n1\n0\n"), 0);
  EXPECT_TRUE(shown("\n       Para-  \n       meter  Line  Marker  Name\n"));
  EXPECT_TRUE(shown("\n         1      1      7" + std::string(24, ' ') + "Force 1" +
                    std::string(13, ' ') + "\n"));
  EXPECT_EQ(args(GraphicsEntry::PLOTAB)[1], 4.0F);
  EXPECT_EQ(args(GraphicsEntry::PLOMAR)[1], 3.0F);
  // The next call: lines back to solid, the marker kept.
  rec_.clear();
  EXPECT_EQ(edit(c, kKeepTitles + "1\n0\n"), 0);
  EXPECT_EQ(args(GraphicsEntry::PLOTAB)[1], 1.0F);
  EXPECT_EQ(args(GraphicsEntry::PLOMAR)[1], 3.0F);
}

TEST_F(PlotEditorTest, AccessoriesAndTexts) {
  record();
  Curves c({3});
  // Lines off, colour on; no title; font Complex Roman, markers 0.02, shear 10 degrees.
  EXPECT_EQ(edit(c, kKeepTitles + "7\n4\n8\n0\n8\n1\nn\n3\n3\n0.02 10 0.3 0.5 0.7 0.5\n0\n1\n0\n"),
            0);
  EXPECT_TRUE(calls(GraphicsEntry::PLOTAB).empty());
  EXPECT_EQ(args(GraphicsEntry::COTIND), std::vector<float>{2.0F});
  EXPECT_EQ(args(GraphicsEntry::CFONT), std::vector<float>{2.0F});
  EXPECT_EQ(args(GraphicsEntry::MSIZE), std::vector<float>{0.02F});
  EXPECT_FLOAT_EQ(args(GraphicsEntry::CSHEA)[0], std::tan(10.0F / 57.2958F));
  EXPECT_TRUE(shown(" I      4 : Lines (all) On/off   On\n"));
  EXPECT_TRUE(shown(" I      4 : Lines (all) On/off   Off\n"));
  // Without the title no text is drawn on the screen.
  EXPECT_TRUE(calls(GraphicsEntry::CHARC).empty());
}

TEST_F(PlotEditorTest, EndOfInputInsideAMenuEndsTheEditorAtOnce) {
  Curves c({3});
  EXPECT_LT(edit(c, kKeepTitles + "5\n"), 0);
  Curves two({3, 3});
  EXPECT_LT(edit(two, "1 2\n\n"), 0);
}

TEST_F(PlotEditorTest, CallerArraysTooShortAreRefused) {
  Curves c({3});
  c.table[0] = 4;  // more points than NP
  EXPECT_EQ(edit(c, ""), -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - PLOADM"));
}

// PLOT on its own: device codes, positions beyond the styles of the table, legend rows without
// name.
class PlotDrawingTest : public PlotEditorTest {
 protected:
  // One picture of one curve of 3 points on `device`.
  std::vector<std::string> picture(std::int32_t screen, std::int32_t plotting, std::int32_t device,
                                   bool& screen_open, bool& plot_open) {
    rec_.clear();
    PlotSettings s;
    s.chosen = {1};
    s.new_page = false;
    const PlotTarget target{screen, plotting, "p.plt", 31,           "",
                            "",     "",       "",      &screen_open, &plot_open};
    PLOT(c_.view(), c_.names, c_.title, s, device, target);
    return rec_.texts();
  }
  Curves c_{{3}};
};

TEST_F(PlotDrawingTest, DeviceCodes) {
  record();
  c_.table = {3, 1, 3};
  bool screen = false, plot = false;
  // Screen 63 is opened without options and released after every picture.
  for (int k = 0; k < 2; ++k) {
    const std::vector<std::string> t = picture(63, 80, 63, screen, plot);
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 3),
              (std::vector<std::string>{k == 0 ? "VANT()" : "NITDEV(63)",
                                        k == 0 ? "NITDEV(63)" : "CLRDEV(63, 0)",
                                        k == 0 ? "CLRDEV(63, 0)" : "VPORT(0.59, 1.3, 0, 1)"}));
    EXPECT_EQ(t.back(), "RLSDEV(63)");
    EXPECT_FALSE(screen);
  }
  // Screen 21: six option words; opened once, then cleared and selected.
  picture(21, 80, 21, screen, plot);
  EXPECT_EQ(args(GraphicsEntry::NITOPT),
            (std::vector<float>{0.0F, 0.0F, 50.0F, 100.0F, 0.0F, 50.0F, 6.0F}));
  EXPECT_EQ(picture(21, 80, 21, screen, plot)[0], "CLRDEV(21, 0)");
  // Plotting device 80: its options and viewport, the picture drawn turned and turned back.
  const std::vector<std::string> t = picture(21, 80, 80, screen, plot);
  EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 8),
            (std::vector<std::string>{"NITTTY(80, 'p.plt')", "NITOPT(1, 0, 1, 4, 4)", "NITDEV(80)",
                                      "VPORT(0.05, 1, 0.95, 2.29)", "WINDW(0, 20.9, 0, 29.6)",
                                      "BGNPIC(5)", "SOFCHA(0)", "ROTAD(-90, 3)"}));
  EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()),
            (std::vector<std::string>{"ROTAD(90, 3)", "ENDPIC()"}));
  EXPECT_TRUE(plot);
}

TEST_F(PlotDrawingTest, CurvesBeyondTheStyleTableTakeTheStylesFromTheStart) {
  record();
  Curves c(std::vector<std::int32_t>(26, 2));
  for (std::int32_t k = 1; k <= c.NC; ++k) {
    c.table[static_cast<std::size_t>(3 * (k - 1) + 1)] = 1;
    c.table[static_cast<std::size_t>(3 * (k - 1) + 2)] = 2;
  }
  PlotSettings s;
  for (std::int32_t k = 1; k <= 26; ++k) s.chosen.push_back(k);
  for (std::size_t k = 0; k < 24; ++k) {
    s.line_types[k] = static_cast<std::int32_t>(k % 5) + 1;
    s.marker_types[k] = static_cast<std::int32_t>(k % 8) + 1;
    s.colours[k] = static_cast<std::int32_t>(k) + 2;
  }
  s.marker_types[1] = -1;  // position 2 (and so 26): no marker, no line: no name in the legend
  s.line_types[1] = -1;
  s.legend = 1;
  s.markers = 1;
  s.colour = 1;
  s.longest = 8;
  bool screen = false, plot = false;
  const PlotTarget target{72, 90, "p.plt", 31, "", "", "", "", &screen, &plot};
  PLOT(c.view(), c.names, c.title, s, 72, target);
  const std::vector<GraphicsCall> tabs = calls(GraphicsEntry::PLOTAB);
  ASSERT_EQ(tabs.size(), 24u);                   // 26 curves, 2 without a line
  EXPECT_EQ(tabs[23].args[1], tabs[0].args[1]);  // curve 25 as curve 1
  EXPECT_EQ(tabs[23].y, (std::vector<float>{25.0F, 50.0F}));
  const std::vector<GraphicsCall> colours = calls(GraphicsEntry::COTIND);
  EXPECT_EQ(colours[24].args[0], colours[0].args[0]);
  std::vector<std::string> legend_names;
  for (const GraphicsCall& t : calls(GraphicsEntry::CHARC)) legend_names.push_back(t.text);
  EXPECT_EQ(std::count(legend_names.begin(), legend_names.end(), "Force 2"), 0);
  EXPECT_EQ(std::count(legend_names.begin(), legend_names.end(), "Force 26"), 0);
  EXPECT_EQ(std::count(legend_names.begin(), legend_names.end(), "Force 25"), 1);
  EXPECT_TRUE(screen);
}

}  // namespace
}  // namespace orva::plot_editor_test
