/*
 * Draws a time series on one page as three stacked panels, each showing about a third of the
 * samples. DFXFZ2 prepares the device, writes the titles, and for each panel picks the samples,
 * scales both axes and hands the curve to DCURVI2. The graphics package keeps the current viewport
 * and axes between calls, so each must be set before the drawing that uses it. PostScript pages go
 * to numbered files, whose counter is kept as module state until reset_plpost().
 */
#include "exportprog/export_plots.h"

#include <algorithm>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "exportprog/export_statistics.h"
#include "plotting/graphics_package.h"

namespace orva {
namespace {

using I32 = std::int32_t;

// The panel height in DFXFZ2 and the divisions by 3 in panel_window assume this value, so it
// cannot be changed alone.
constexpr I32 kPanels = 3;
// Must be at least 2: DCURVI2 moves on by one point less than a chunk and would otherwise never
// advance.
constexpr I32 kChunk = 10000;
constexpr I32 kTextField = 67;
constexpr I32 kOrdinateIntervals = 5;

struct PlpostState {
  I32 counter = 1;
};
// Declared ahead because plpost_state() passes its address on, while its body in turn calls
// plpost_state().
void reset_plpost_state();
PlpostState& plpost_state() { return module_instance<PlpostState>(&reset_plpost_state); }
void reset_plpost_state() { plpost_state() = PlpostState{}; }

}  // namespace

void reset_plpost() { reset_plpost_state(); }

// The number has at least three digits and widens as needed: 7 gives plot_007.ps, 1000 gives
// plot_1000.ps.
std::string plot_file_name(I32 counter) {
  const I32 digits = counter < 1000 ? 3 : (counter < 10000 ? 4 : 5);
  return "plot_" + fmt_i(counter, digits, digits) + ".ps";
}

void PLPOST(I32 IDEV, I32 ITERM) {
  if (IDEV != kPostScriptDevice) return;
  PlpostState& s = plpost_state();
  const std::string name = plot_file_name(s.counter);
  write_line(ITERM, Line().a(" Plot written to postscript-file ").a(pad(name, 12)).str());
  // Advanced only after the name is formed, so the first file gets number 1 and the next
  // PostScript page a new name.
  ++s.counter;
  NITTTY(IDEV, name);
  NITOPT(kHulvetPlotOptions, static_cast<I32>(kHulvetPlotOptions.size()));
}

void CHARAC(std::string_view TEXT) {
  const std::string field = pad(TEXT, kTextField) + "..";
  CHARC(field, static_cast<I32>(field.size()));
}

// Picks a round tick step that grows with the sample count. The limits are exclusive: 29 samples
// give 2, 30 give 5, and 25000 or more give 5000.
I32 tick_spacing(I32 N) {
  constexpr std::array<std::pair<I32, I32>, 10> kSteps = {{{30, 2},
                                                           {75, 5},
                                                           {150, 10},
                                                           {300, 20},
                                                           {750, 50},
                                                           {1500, 100},
                                                           {3000, 200},
                                                           {7000, 500},
                                                           {15000, 1000},
                                                           {25000, 2000}}};
  for (const auto& [below, step] : kSteps) {
    if (N < below) return step;
  }
  return 5000;
}

// All three panels get the same count, N / 3 rounded up, and the last one ends exactly at the last
// sample. Neighbours may share a sample but leave none out: with FIRST 1, N = 10 gives 1-4, 4-7
// and 7-10, while N = 9 gives 1-3, 4-6 and 7-9.
void panel_window(I32 FIRST, I32 N, I32 P, I32& START, I32& COUNT) {
  COUNT = (N + 2) / 3;
  START = P == 1 ? FIRST : (P == 2 ? FIRST + (N + 1) / 3 : FIRST + N - (N + 2) / 3);
}

void DCURVI2(std::span<const float> X, std::span<const float> Y, I32 N, float DT, float YLOW,
             float YHIGH) {
  const I32 n = std::min<I32>({N, static_cast<I32>(X.size()), static_cast<I32>(Y.size())});
  CSIZEL(0.64f, 0.64f);
  // The format codes number the axis drawn last: each axis gets its own numbers.
  const bool short_span = static_cast<float>(n) * DT < 0.1f;
  for (const I32 axis : {1, 2}) {
    AXIS(1, axis);
    if (short_span) {
      AXLAB(3, 9, 3);
    } else {
      AXLAB(2, 7, 1);
    }
  }
  // Chunks of at most kChunk points; consecutive chunks share one point.
  for (I32 from = 0; from < n;) {
    const I32 count = std::min(kChunk, n - from);
    PLOTAB(X.subspan(static_cast<std::size_t>(from)), Y.subspan(static_cast<std::size_t>(from)),
           count, 1);
    // Leaving before the step matters: a final chunk of one point would advance by zero. For n =
    // 25000 the chunks hold 10000, 10000 and 5002 points, starting at offsets 0, 9999 and 19998.
    if (from + count >= n) break;
    from += count - 1;
  }
  // The zero line is drawn only when zero lies within the ordinate range; n >= 1 keeps X.front()
  // off an empty span.
  if (n >= 1 && YLOW <= 0.0f && YHIGH >= 0.0f) {
    LINE(X.front(), 0.0f, 0);
    LINE(View1<const float>(X)(n), 0.0f, 1);
  }
}

void DFXFZ2(const PlotPage& page, std::span<const float> TSER, I32 FIRST, I32 N, I32 ITERM) {
  if (page.device != kScreenDevice) {
    VANT();
    // The PostScript file must be named before the device is started; CLRDEV is called for the
    // other devices only.
    if (page.device == kPostScriptDevice) PLPOST(page.device, ITERM);
    NITDEV(page.device);
    if (page.device != kPostScriptDevice) CLRDEV(page.device, 0);
  }
  BGNPIC(1);
  const float height = 0.3f;
  const I32 count = (N + 2) / 3;
  // Uses the same count as panel_window, so the three panels share one tick spacing.
  const I32 spacing = tick_spacing(count);
  CSIZES(0.0075f, 0.053f);
  // The titles are written in the full-page viewport, before the panels narrow it.
  VPORT(0.0f, 1.0f, 0.0f, 1.0f);
  CHARAC(page.title);
  CHARAC(page.line1);
  CHARAC(page.line2);
  for (I32 p = 1; p <= kPanels; ++p) {
    I32 start = 0, n = 0;
    panel_window(FIRST, N, p, start, n);
    n = std::clamp<I32>(n, 0, static_cast<I32>(TSER.size()) - start + 1);
    if (n < 1) continue;
    const std::span<const float> y = TSER.subspan(static_cast<std::size_t>(start - 1),
                                                  static_cast<std::size_t>(n));
    std::vector<float> x(static_cast<std::size_t>(n));
    // Abscissas are sample numbers when xunit is 1, otherwise times, with sample 1 at t0.
    for (I32 k = 1; k <= n; ++k) {
      const I32 sample = start + k - 1;
      View1<float>(std::span(x))(k) =
          page.xunit == 1 ? static_cast<float>(sample)
                          : page.t0 + static_cast<float>(sample - 1) * page.dt;
    }
    float ymin = 0, ymax = 0, low = 0, high = 0, step = 0;
    FMIMA3(y, n, ymin, ymax);
    NICLAB(ymin, ymax, kOrdinateIntervals, low, high, step);
    // Adds 2.5 percent of headroom above the curve: a range of 0 to 10 becomes 0 to 10.25.
    high += 0.025f * (high - low);
    // Panels run from top to bottom: p = 1 spans 0.65 to 0.89 of the page height, p = 2 0.35 to
    // 0.59 and p = 3 0.05 to 0.29.
    const float bottom = 1.0f - static_cast<float>(p) * height - 0.05f;
    VPORT(0.1f, 0.95f, bottom, bottom + height * 0.8f);
    CSIZES(0.0081f / height, 0.018f);
    // The first tick at the largest multiple of the spacing not above the first sample.
    const I32 first_tick = start < spacing ? 0 : (start / spacing) * spacing;
    const float xstep = page.xunit == 1 ? static_cast<float>(spacing)
                                        : static_cast<float>(spacing) * page.dt;
    const float xfirst = page.xunit == 1 ? static_cast<float>(first_tick)
                                         : page.t0 + static_cast<float>(first_tick) * page.dt;
    DEFAX(xfirst, x.back(), xstep, 1);
    DEFAX(low, high, step, 2);
    DCURVI2(x, y, n, page.dt, low, high);
    if (p == kPanels) CHARAC(page.xlabel);
  }
  ENDPIC();
  if (page.device != kScreenDevice) RLSDEV(page.device);
}

}  // namespace orva
