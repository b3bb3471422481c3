// The plot files the programs write through the plotting device: grimso's heave series and its
// spectrum on the dynamic run of the moored barge, hulvet's heave plot on device 90, baldix's
// restoring-force presentation of the held-line barge and korvel's presentations of a body's wave
// excitation forces and of the added mass and damping of a WAMIT listing. Each is a PostScript
// document of the pages drawn, which ghostscript (where installed) renders without a word. The
// plot file is named once at the end of the print file, and on the screen where the program says
// so, and the run leaves no file of an unconnected unit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dynamic_example_fixture.h"
#include "e2e_support.h"
#include "ghostscript_check.h"

namespace orva::plot_files_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A whole PostScript document of `pages` pages, rendered cleanly where ghostscript is installed.
void expect_document(const fs::path& file, int pages) {
  const std::string ps = read_file(file);
  ASSERT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u) << file << ": " << ps.substr(0, 100);
  EXPECT_NE(ps.find("\n%%BoundingBox: "), std::string::npos);
  EXPECT_NE(ps.find("\n%%Pages: " + std::to_string(pages) + "\n"), std::string::npos) << file;
  EXPECT_EQ(count(ps, "\n%%Page: "), pages) << file;
  EXPECT_EQ(count(ps, "\nshowpage\n"), pages) << file;
  EXPECT_EQ(ps.substr(ps.size() - 6), "%%EOF\n") << file;
  if (!ghostscript_installed()) return;
  int status = 0;
  EXPECT_EQ(ghostscript_render(file.string(), status), "") << file;
  EXPECT_EQ(status, 0) << file;
}

// One axis as the page shows it: its numbers along one line, then the title drawn after them
// (blank when the next text is another axis' numbers).
struct AxisTexts {
  std::vector<std::string> values;
  std::string title;
  bool operator==(const AxisTexts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const AxisTexts& a) {
  os << "{";
  for (const std::string& v : a.values) os << v << " ";
  return os << "| " << a.title << "}";
}

// The axes of one page of a plot document, read from its text commands
// "(text) /font width height ... x y T": a run of numbers that share their y (along an X axis)
// or their x (along a Y axis) is one axis' values.
std::vector<AxisTexts> axes_of(const std::string& page) {
  static const std::regex text_line(R"(^\((.*)\) /\S+(?: \S+)* (\S+) (\S+) T$)");
  static const std::regex number(R"(^-?[0-9]+(\.[0-9]*)?(E[-+][0-9]+)?$)");
  std::vector<AxisTexts> axes;
  std::vector<std::pair<double, double>> at;  // the positions of the run's numbers
  bool open = false;                          // the last axis still takes numbers or a title
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, text_line)) continue;
    std::string text = std::regex_replace(m[1].str(), std::regex(R"(\\([()\\]))"), "$1");
    const double x = std::stod(m[2].str()), y = std::stod(m[3].str());
    if (!std::regex_match(text, number)) {
      if (open) axes.back().title = text.substr(0, text.find_last_not_of(" .") + 1);
      open = false;
      continue;
    }
    const bool same_line = open && (at.size() < 2 || (at[0].second == at[1].second
                                                          ? y == at[0].second
                                                          : x == at[0].first));
    const bool along = open && at.size() == 1 && (y == at[0].second || x == at[0].first);
    if (!(same_line && (at.size() >= 2 || along))) {
      axes.push_back({});
      at.clear();
      open = true;
    }
    axes.back().values.push_back(text);
    at.emplace_back(x, y);
  }
  return axes;
}

std::vector<std::string> pages_of(const std::string& ps) {
  std::vector<std::string> pages;
  for (std::size_t at = ps.find("\n%%Page: "); at != std::string::npos;) {
    const std::size_t next = ps.find("\n%%Page: ", at + 1);
    pages.push_back(ps.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return pages;
}

// The plot file's line at the end of a run.
const std::string kPlotLine = "\n     Your plot was written to file: orva.plt";

// The print file names the plot file once, after the end frame, and no unit wrote a file of
// its own anywhere under `folder`.
void expect_plot_line_at_end(const fs::path& print_file, const fs::path& folder) {
  const std::string print = read_file(print_file);
  EXPECT_EQ(count(print, kPlotLine), 1) << print;
  EXPECT_GT(print.rfind(kPlotLine), print.find("MODULE SUCCESSFULLY TERMINATED"));
  EXPECT_EQ(e2e::stray_unit_files(folder), std::vector<std::string>{});
}

using PlotFilesTest = e2e::DynamicExampleTest;

TEST_F(PlotFilesTest, GrimsoDrawsTheHeaveSeriesAndItsSpectrumOnTwoPages) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  // Set-up as in the run test; item 3: the barge's heave (body 1, type 29, channel 3) as a time
  // series, plotted on a new page; then its spectrum (smoothing 8), plotted on a new page; end.
  ASSERT_EQ(run(ORVA_GRIMSO, dyn,
                "@ FILE 2\nY\n1\nN\nN\nN\n3\n1\n1\n29\n3\n2\n1\n6\n1\nY\n\n\n\n2\n0\n"
                "2\n3\n8\n\n6\nY\n\n\n\n2\n0\n0\n99\n"),
            0)
      << screen_;
  EXPECT_EQ(count(screen_, kPlotLine), 1) << screen_;
  expect_plot_line_at_end(dyn / "prg-BARGE-CALM.lis", dyn);
  expect_document(dyn / "orva.plt", 2);
  const std::vector<std::string> pages = pages_of(read_file(dyn / "orva.plt"));
  ASSERT_EQ(pages.size(), 2u);
  // Each axis with its numbers, its title and the unit of the system (metre, second).
  // 8192 steps of 0.2 s: the time axis rounded from 0..1638.2 s to five steps of 500 s; the
  // heave of about -1.9..2.0 m to steps of 1 m.
  EXPECT_EQ(axes_of(pages[0]),
            (std::vector<AxisTexts>{{{"0", "500", "1000", "1500", "2000", "2500"}, "Time (s)"},
                                    {{"-2", "-1", "0", "1", "2", "3"}, "Response (m)"}}));
  // The spectrum of a heave in m over rad/s: m2s/rad.
  EXPECT_EQ(axes_of(pages[1]),
            (std::vector<AxisTexts>{
                {{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}, "Frequency (rad/s)"},
                {{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}, "Spectrum (m2s/rad)"}}));
}

TEST_F(PlotFilesTest, HulvetWritesItsHeavePlotOnDevice90) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  // Item 4 with the heave (body 1, type 29, channel 3) on the plotting device 90; the end.
  ASSERT_EQ(run(ORVA_HULVET, dyn, "4\n1 29 3\n90\n\n99\n"), 0) << screen_;
  EXPECT_NE(screen_.find(" Plot written to postscript-file plot_001.ps"), std::string::npos)
      << screen_;
  expect_document(dyn / "plot_001.ps", 1);
  const std::string ps = read_file(dyn / "plot_001.ps");
  EXPECT_NE(ps.find("ZGtranslation"), std::string::npos);
  // Three panels of a third of the 8192 steps of 0.2 s each, from samples 1, 2732 and 5462
  // (0, 546.2 and 1092.2 s); 2731 samples a panel put a tick every 200 samples (40 s) from the
  // largest multiple of 200 not above the first sample. Each time axis has its numbers, each
  // heave axis (about -1.9..2.0 m) its own, and the page says the time axis' title and unit
  // last (read here as a title after the last axis).
  const auto ticks = [](int from, int to) {
    std::vector<std::string> v;
    for (int t = from; t <= to; t += 40) v.push_back(std::to_string(t) + ".0");
    return v;
  };
  const std::vector<std::string> heave = {"-2.0", "-1.0", "0.0", "1.0", "2.0", "3.0"};
  std::vector<AxisTexts> axes = axes_of(ps);
  ASSERT_EQ(axes.size(), 6u) << ::testing::PrintToString(axes);
  EXPECT_EQ(axes.back().title, "Time (s)");
  axes.back().title.clear();
  EXPECT_EQ(axes, (std::vector<AxisTexts>{{ticks(0, 520), ""},
                                          {heave, ""},
                                          {ticks(520, 1080), ""},
                                          {heave, ""},
                                          {ticks(1080, 1600), ""},
                                          {heave, ""}}));
  EXPECT_FALSE(fs::exists(dyn / "plot_002.ps"));
}

TEST(PlotFilesBaldixTest, TheRestoringForcePresentationIsOnePage) {
  const char* base = std::getenv("ORVA_TEST_TMP");
  const fs::path dir = (base != nullptr ? fs::path(base) : fs::temp_directory_path()) /
                       ("e2e-restoring-plot-" + std::to_string(::getpid()));
  for (const bool batch : {true, false}) {
    SCOPED_TRACE(batch);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "held-line-barge.dat",
                  dir / "sys-BARGE.dat");
    std::ofstream(dir / "ORVA_DEF.DAT") << (batch ? "BATCH" : "") << "\nBARGE\nCALM\n";
    // Default names and plot parameters; read the system; the equilibrium; the restoring force
    // of body 1 along x from -25 to 25 m in 21 points, the first curve plotted on a new page and
    // the table printed; end (an interactive run asks for a body once more: none).
    const std::string input =
        "Y\nY\n1\n5\n\n\n\n\n\n\n3\n5\n1\n1\n-25 25 21 0\n1\n\n\n\n2\n0\nY\n0\n" +
        std::string(batch ? "" : "0\n") + "0\n99\n";
    ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, dir, dir / "input.txt", input, dir / "screen.txt"),
              0)
        << read_file(dir / "screen.txt");
    const std::string screen = read_file(dir / "screen.txt");
    EXPECT_NE(screen.find("Plot has been written to file : orva.plt"), std::string::npos);
    // A batch run names the plot file on the print file alone; an interactive one also on the
    // terminal, after the print file.
    EXPECT_EQ(count(screen, kPlotLine), batch ? 0 : 1) << screen;
    if (!batch) {
      EXPECT_GT(screen.find(kPlotLine), screen.find("     PRINT FILE IS : prb-BARGE.lis\n"));
    }
    expect_plot_line_at_end(dir / "prb-BARGE.lis", dir);
    expect_document(dir / "orva.plt", 1);
    // The translation from -25 to 25 m: five steps of 10 from -30 reach only 20, so the axis is
    // rounded to five steps of 20 from -40 to 60.
    // Both axes with their numbers, titles and units (m and kN: the system is in megagrams).
    EXPECT_EQ(axes_of(read_file(dir / "orva.plt")),
              (std::vector<AxisTexts>{
                  {{"-40", "-20", "0", "20", "40", "60"}, "Horizontal Translation (m)"},
                  {{"-10000", "-5000", "0", "5000", "10000", "15000"}, "Inline Force (kN)"}}));
  }
  fs::remove_all(dir);
}

TEST(PlotFilesKorvelTest, APresentedBodyIsPlottedAndThePlotFileNamedAtTheEnd) {
  const fs::path top = e2e::fresh_run_folder("korvel-plot");
  const fs::path dir = top / "run";
  fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "heave-barge.dat", dir / "sys-S1.dat");
  std::ofstream(dir / "ORVA_DEF.DAT", std::ios::binary) << "\nS1\nI1\n";
  // Default names and plot parameters; the body menu: body 1 read from the system description
  // file, every group taken; presented: its first-order wave excitation, amplitude and phase
  // over the angular frequency, the heave force at 180 degrees (parameter 7) with the titles
  // offered, plotted on a new page; back to the body menu, the body deleted; end.
  const std::string input =
      "Y\nY\n1\nBARGE1 1\n2\n1\n1\nY\nY\nY\nY\nY\n0\n6\n1\nY\n1\n3\n7\n\n\n\n2\n0\n0\n0\n"
      "0\nY\n99\n";
  ASSERT_EQ(e2e::run_program(ORVA_KORVEL, {}, dir, top / "input.txt", input, top / "screen.txt"), 0)
      << read_file(top / "screen.txt");
  // On the screen after the print file's name; on the print file after the end frame.
  const std::string screen = read_file(top / "screen.txt");
  EXPECT_EQ(count(screen, kPlotLine), 1) << screen;
  EXPECT_GT(screen.find(kPlotLine), screen.find("     PRINT FILE IS :\n     prk-S1.lis\n"));
  expect_plot_line_at_end(dir / "prk-S1.lis", top);
  expect_document(dir / "orva.plt", 1);
  // The body's plot had its units already: checked that it keeps them.
  EXPECT_EQ(axes_of(read_file(dir / "orva.plt")),
            (std::vector<AxisTexts>{
                {{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}, "Angular frequency (rad/s)"},
                {{"13000", "14000", "15000", "16000", "17000", "18000"},
                 "Ampl. ratio (kN/m) 180.0 deg"}}));
  fs::remove_all(top);
}

// A listing in the WAMIT layout: the example's head, the two limit blocks as listings write them
// (period infinite, then zero: added mass alone), then 100 periods from 2 pi / 0.05 s down to
// 2 pi / 5 s, each with the non-dimensional added mass 0.9 and damping 0.1 of the six freedoms.
std::string listing_of_100_periods() {
  const std::string example =
      read_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel" / "import" / "box-barge.out");
  std::string out = example.substr(0, example.find(" Wave period"));
  for (const bool zero : {false, true}) {
    out += zero ? " Wave period = zero" + std::string(33, ' ') + "Wavenumber = infinite \n"
                : " Wave period = infinite" + std::string(29, ' ') + "Wavenumber = zero \n";
    out += std::string(72, '-') + "\n\n\n    ADDED-MASS COEFFICIENTS\n     I     J         A(I,J)\n\n";
    for (int i = 1; i <= 6; ++i) {
      char row[40];
      std::snprintf(row, sizeof row, "%6d%6d   %12.6E\n", i, i, zero ? 0.8 : 1.5);
      out += row;
    }
    out += "\n\n";
  }
  for (int k = 1; k <= 100; ++k) {
    char line[80];
    std::snprintf(line, sizeof line, " Wave period (sec) =   %13.6E\n", 2 * std::numbers::pi / (0.05 * k));
    out += line;
    out += "\n    ADDED-MASS AND DAMPING COEFFICIENTS\n\n     I     J         A(I,J)         "
           "B(I,J)\n\n";
    for (int i = 1; i <= 6; ++i) {
      std::snprintf(line, sizeof line, "     %d     %d   %13.6E  %13.6E\n", i, i, 0.9, 0.1);
      out += line;
    }
    out += "\n\n";
  }
  return out;
}

TEST(PlotFilesKorvelTest, TheAddedMassAndDampingOfAListingArePlottedOverTheirFrequencies) {
  const fs::path top = e2e::fresh_run_folder("korvel-added-mass-plot");
  const fs::path dir = top / "run";
  std::ofstream(dir / "semi.out", std::ios::binary) << listing_of_100_periods();
  std::ofstream(dir / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nSEMI\n";
  // Default names and plot parameters; body 1 imported from the listing as the example imports
  // its own; presented: added mass and damping over the angular frequency, element (1, 1), both
  // curves of the listing with the titles offered, plotted on a new page; the body deleted; end.
  const std::string input =
      "Y\nY\n1\nSEMI 1\n2\n3\nY\nsemi.out\nY\n\nsemi\nN\nN\n/ / /\nN\nN\n0\n"
      "6\n5\n1\n1 1\n1 2\n\n\n\n2\n0\n0 0\n0\n0\nY\n99\n";
  ASSERT_EQ(e2e::run_program(ORVA_KORVEL, {}, dir, top / "input.txt", input, top / "screen.txt"), 0)
      << read_file(top / "screen.txt");
  expect_document(dir / "orva.plt", 1);
  // 2 pi / T of the listed periods: 0.05 to 5.0000005 rad/s in single precision, on an axis of
  // five steps of 1 rad/s. The damping 0.1 rho w L^3 (rho 1.025 t/m3, length scale 10 m) from
  // 5.125 to 512.5 kN s/m and the added mass 0.9 rho L^3 = 922.5 t: five steps of 200.
  const std::vector<AxisTexts> axes = axes_of(read_file(dir / "orva.plt"));
  ASSERT_EQ(axes.size(), 2u) << ::testing::PrintToString(axes);
  EXPECT_EQ(axes[0], (AxisTexts{{"0", "1", "2", "3", "4", "5"}, "Angular frequency (rad/s)"}));
  EXPECT_EQ(axes[1].values,
            (std::vector<std::string>{"0", "200", "400", "600", "800", "1000"}));
  fs::remove_all(top);
}

}  // namespace
}  // namespace orva::plot_files_test
