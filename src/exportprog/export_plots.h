// Plot pages of the export program: three panels of one series through the graphics entries,
// their texts, the axis layout and the naming of PostScript files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The plot option record handed to NITOPT when the screen device is opened.
inline constexpr std::array<std::int32_t, 10> kHulvetPlotOptions = {0, 0, 0, 73, 6, 64, 10, 0,
                                                                    1, 16};
inline constexpr std::int32_t kScreenDevice = 72;
inline constexpr std::int32_t kPostScriptDevice = 90;

// The PostScript file name of page COUNTER: "plot_" and the counter in at least three digits.
std::string plot_file_name(std::int32_t counter);
// For device 90 only: shows the next file's name, opens it (NITTTY, NITOPT) and counts it.
void PLPOST(std::int32_t IDEV, std::int32_t ITERM);
// The PostScript page counter (module state).
void reset_plpost();

// Hands TEXT to the graphics text routine in a 67-character field followed by "..".
void CHARAC(std::string_view TEXT);

// The tick spacing of an axis of N samples.
std::int32_t tick_spacing(std::int32_t N);
// First sample and number of samples of panel P (1..3) of a page of N samples from FIRST.
void panel_window(std::int32_t FIRST, std::int32_t N, std::int32_t P, std::int32_t& START,
                  std::int32_t& COUNT);

// One page of what DFXFZ2 draws.
struct PlotPage {
  std::string_view title;   // 120 characters
  std::string_view line1;   // 70 characters
  std::string_view line2;   // 80 characters
  std::string_view xlabel;  // 35 characters
  std::int32_t device = kScreenDevice;
  std::int32_t xunit = 0;   // 0 seconds, 1 sample number
  float t0 = 0, dt = 0;
};

// One panel: the samples Y with abscissas X, its axes and, when the range holds 0, a zero line.
void DCURVI2(std::span<const float> X, std::span<const float> Y, std::int32_t N, float DT,
             float YLOW, float YHIGH);
// One page of three panels of TSER(FIRST .. FIRST + N - 1), with its texts; opens and releases
// devices other than the screen device around the page.
void DFXFZ2(const PlotPage& page, std::span<const float> TSER, std::int32_t FIRST,
            std::int32_t N, std::int32_t ITERM);

}  // namespace orva
