/*
 * Turns one set of curves and settings into a fixed sequence of graphics package calls. PLOT opens
 * or reselects the device, derives the character sizes from the figure and computes the legend box
 * before the axes, because the grid must leave that box free. Title, curves and legend follow, and
 * the picture is closed. Page positions go through LINE, data positions through PLOLIN and the
 * curve entries, so the axes have to be defined before grid and curves are drawn. The picture
 * counter lives in module state, while the flags for open devices belong to the caller.
 */
#include "plotting/plot_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/fixed_text.h"
#include "base/module_state.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "plotting/graphics_package.h"

namespace orva {

namespace {

// What drawing keeps for the run: the picture counter and the print amounts of its pause.
struct PlotDrawState {
  // Counted up before use: the picture that makes it 1 also starts the package with VANT, and
  // BGNPIC receives the number.
  std::int32_t pictures = 0;
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
};

// Declared ahead because draw_state passes this function on and the function itself calls
// draw_state.
void reset_plot_draw_state();

PlotDrawState& draw_state() { return module_instance<PlotDrawState>(reset_plot_draw_state); }

void reset_plot_draw_state() { draw_state() = PlotDrawState{}; }

using Viewport = std::array<float, 4>;
using OptionWords = std::array<std::int32_t, 10>;

// Left, right, bottom, top of the page. The same window is set for screen and plotter, so page
// positions mean the same on both and the viewport alone differs.
constexpr float kWindow[4] = {0.0F, kPageWidth, 0.0F, kPageHeight};
constexpr std::int32_t kLogTicks = 9;
// More grid lines than a page can show come only from a step far below the range: drawing stops
// there instead of looping for ever.
constexpr std::int32_t kMaxGridLines = 1000;

// The four numbers are left, right, bottom, top, in the order VPORT takes them. A code without a
// case of its own gets the unit square.
Viewport plotting_viewport(std::int32_t code) {
  if (code == 80) return {0.05F, 1.0F, 0.95F, 2.29F};
  if (code == 90) return {0.0F, 1.0F, 0.0F, 1.41F};
  return {0.0F, 1.0F, 0.0F, 1.0F};
}

Viewport screen_viewport(std::int32_t code) {
  if (code == 21) return {0.0F, 0.7F, 0.0F, 1.0F};
  if (code == 63 || code == 65) return {0.59F, 1.3F, 0.0F, 1.0F};
  if (code == 72) return {0.0F, 1.0F, 0.0F, 1.41F};
  return {0.0F, 1.0F, 0.0F, 1.0F};
}

// These screens get no option words and are released after each picture, so their next picture
// goes through NITDEV again.
bool releases_screen(std::int32_t code) { return code == 63 || code == 65; }

void begin_picture(const Viewport& viewport) {
  VPORT(viewport[0], viewport[1], viewport[2], viewport[3]);
  WINDW(kWindow[0], kWindow[1], kWindow[2], kWindow[3]);
  BGNPIC(draw_state().pictures);
  SOFCHA(0);
}

// A last argument of 0 moves the pen and 1 draws, so this is one move and four sides, ending where
// it began.
void draw_page_frame() {
  LINE(0.0F, 0.0F, 0);
  LINE(0.0F, kPageHeight, 1);
  LINE(kPageWidth, kPageHeight, 1);
  LINE(kPageWidth, 0.0F, 1);
  LINE(0.0F, 0.0F, 1);
}

// "first - second" compacted into an 80-character line; its length without trailing blanks.
std::int32_t identification_line(std::string_view first, std::string_view second,
                                 std::string& line) {
  line = pad(std::string(first) + " - " + std::string(second), 80);
  std::int32_t limit = 80;
  std::int32_t length = 0;
  KRYMP(line, limit, length);
  return length;
}

void draw_identification(const PlotSettings& s, const PlotTarget& t) {
  std::string a;
  const std::int32_t n = identification_line(t.program, t.ident, a);
  std::string b;
  identification_line(t.user, t.date, b);
  CSIZES(0.2F, 0.58F);
  if (s.bottom_ident != 0) {
    // Sets the first line flush right with one character to spare: at 0.2 per character, n = 30
    // starts it 6.2 left of the page edge. The second line starts at the left edge, so its length
    // is not needed.
    LINE(kPageWidth - static_cast<float>(n + 1) * 0.2F, 0.19333333F, 0);
    CHARC(a, 80);
    LINE(0.1F, 0.29F, 0);
    CHARC(b, 80);
  }
  if (s.frame != 0) draw_page_frame();
}

void open_plotting_device(const PlotSettings& s, const PlotTarget& t) {
  const std::int32_t code = t.plotting;
  if (*t.plot_open) {
    // Without a new page the old picture stays, and the curves are drawn on top of it.
    if (s.new_page) CLRDEV(code, 0);
    SELDEV(code);
  } else {
    // The package writes the file; it is made here by name on the caller's unit.
    const std::string_view file = rtrim(t.file);
    // A failed open skips the close and drawing goes on, since PLOT has no status to return.
    if (units().open(t.unit, file, OpenOptions{}) == 0) units().close(t.unit);
    const std::int32_t handle = NITTTY(code, file);
    if (code == 80 || code == 90) {
      // The count of 4 passed to NITOPT makes the words after the fourth mere filling. The handle
      // answered by NITTTY goes first, so that call must come before this one.
      const OptionWords words = {handle, 0, 1, code == 80 ? 4 : 1, 0, 0, 0, 0, 0, 0};
      NITOPT(words, 4);
    }
    NITDEV(code);
    *t.plot_open = true;
  }
  begin_picture(plotting_viewport(code));
  // Turns the drawing for this plotter; PLOT turns it back by the opposite angle just before
  // ENDPIC.
  if (code == 80) ROTAD(-90.0F, 3);
  // Skipped when drawing on the same page, where these texts already stand.
  if (s.new_page) draw_identification(s, t);
}

void open_screen_device(const PlotSettings& s, const PlotTarget& t) {
  const std::int32_t code = t.screen;
  if (*t.screen_open) {
    // The screen is cleared for every view, whatever new_page says; that switch concerns the plot
    // file.
    CLRDEV(code, 0);
    SELDEV(code);
  } else {
    if (code == 72) {
      const OptionWords words = {0, 0, 80, 122, 6, 64, 10, 0, 1, 16};
      NITOPT(words, 10);
    } else if (!releases_screen(code)) {
      const OptionWords words = {0, 0, 50, 100, 0, 50, 0, 0, 0, 16};
      NITOPT(words, 6);
    }
    NITDEV(code);
    CLRDEV(code, 0);
    *t.screen_open = true;
  }
  begin_picture(screen_viewport(code));
  if (s.frame != 0) draw_page_frame();
}

struct Box {
  float left = 0.0F, right = 0.0F, bottom = 0.0F, top = 0.0F;
};

// The legend box by legend position; the legend distances follow it.
Box legend_box(PlotSettings& s, float cw, float ch) {
  const float f = s.legend_scale;
  // Room for the longest name plus two characters, and for the sample in front of it. With longest
  // 10, cw 0.2 and hlen 14 this is 12 * 0.2 + 1.96 = 4.36.
  const float w = static_cast<float>(s.longest + 2) * cw + 0.14F * s.hlen;
  const float h = static_cast<float>(s.ns()) * ch;
  Box b;
  switch (s.legend_pos) {
    case 1:
      b.left = s.left + 0.5F;
      b.top = s.top - 0.5F;
      break;
    case 2:
      b.left = s.right - 0.5F - w;
      b.top = s.top - 0.5F;
      break;
    case 3:
      b.left = s.left + 0.5F;
      b.top = s.bottom + 0.5F + h;
      break;
    case 4:
      b.left = s.right - 0.5F - w;
      b.top = s.bottom + 0.5F + h;
      break;
    case 5:
      b.left = s.left;
      // The scaled height is taken off again for the bottom edge, which therefore lies 0.25 above
      // the figure whatever the scale.
      b.top = s.top + 0.25F + h * f;
      break;
    default:
      b.left = s.left + s.legend_hdist;
      b.top = s.top - s.legend_vdist;
      break;
  }
  const bool scaled = s.legend_pos >= 5;
  b.right = b.left + (scaled ? w * f : w);
  b.bottom = b.top - (scaled ? h * f : h);
  // Writes the resulting place back as distances from the figure's upper left corner, so that
  // choosing free placement later starts from where the legend stands. For position 1 both become
  // 0.5; for the free position they come out as they went in.
  s.legend_vdist = s.top - b.top;
  s.legend_hdist = b.left - s.left;
  return b;
}

// Axis `axis` (1 x, 2 y) from the data range or the user's range.
void define_axis(PlotSettings& s, std::int32_t axis) {
  std::array<float, 2>& range = axis == 1 ? s.xrange : s.yrange;
  // Low, high and step of X are elements 0 to 2, those of Y 3 to 5.
  float* stored = s.axis_range.data() + (axis == 1 ? 0 : 3);
  const bool log = (axis == 1 ? s.xlog : s.ylog) != 0;
  if (s.user_ranges == 0) {
    float least = 0.0F;
    float greatest = 0.0F;
    MIMATB(range, 2, 1, least, greatest);
    // Too narrow a range is widened and also written back, so that DEFAXA or DEFAXX sees the same
    // ends as NICLAB: 5 to 5 becomes 5 to 5.00001.
    if (greatest - least < 1.0E-5F) {
      greatest = least + 1.0E-5F;
      range = {least, greatest};
    }
    NICLAB(least, greatest, 5, stored[0], stored[1], stored[2]);
    if (log) {
      DEFAXX(range, 2, axis);
    } else {
      DEFAXA(range, 2, axis);
    }
  } else if (!log) {
    DEFAX(stored[0], stored[1], stored[2], axis);
  } else {
    MIMATB(range, 2, 1, stored[0], stored[1]);
    DEFAXX(range, 2, axis);
  }
}

// Counts the steps in the range: 0 to 10 by 2 gives 5. A step of zero makes the quotient infinite
// or NaN and yields 1. The clamp comes before the cast because converting a double too large for
// the integer is undefined.
std::int32_t grid_lines(float low, float high, float step) {
  const double n = std::nearbyint((static_cast<double>(high) - low) / step);
  if (!std::isfinite(n)) return 1;
  return static_cast<std::int32_t>(std::clamp(n, 1.0, static_cast<double>(kMaxGridLines)));
}

// The grid of axis `axis` (lines across the other axis). Where the legend box overlaps the frame
// on both axes the lines are drawn here, leaving out their stretch inside the box.
void draw_grid(const PlotSettings& s, const Box& box, std::int32_t axis) {
  const std::int32_t part = axis == 1 ? s.xpart : s.ypart;
  const bool beside = box.right <= s.left || box.left >= s.right;
  // True for a legend outside on top, whose bottom edge lies above the frame.
  const bool over = box.bottom >= s.top || box.top <= s.bottom;
  if (s.legend == 0 || over) {
    AXGRD(1, 1);
    if (s.minor > 1) AXGRD(part, 1);
    return;
  }
  if (beside) {
    AXGRD(part, 1);
    return;
  }
  const float* r = s.axis_range.data() + (axis == 1 ? 0 : 3);
  const std::int32_t n = grid_lines(r[0], r[1], r[2]);
  // Along the line: from..to, the box from box_lo to box_hi; across: at, the box across.
  const float from = axis == 1 ? s.bottom : s.left;
  const float to = axis == 1 ? s.top : s.right;
  const float box_lo = axis == 1 ? box.bottom : box.left;
  const float box_hi = axis == 1 ? box.top : box.right;
  const float start = axis == 1 ? s.left : s.bottom;
  const float span = (axis == 1 ? s.right : s.top) - start;
  auto segment = [&](float at, float a, float b) {
    if (axis == 1) {
      LINE(at, a, 0);
      LINE(at, b, 1);
    } else {
      LINE(a, at, 0);
      LINE(b, at, 1);
    }
  };
  for (std::int32_t i = 1; i <= n; ++i) {
    // Starts one interval in, since the axis itself is the line at 0, and ends on the opposite
    // frame edge. From 4.5 to 18.5 with n = 5 the lines fall at 7.3, 10.1, 12.9, 15.7 and 18.5.
    const float at = start + static_cast<float>(i) * span / static_cast<float>(n);
    const bool crosses =
        axis == 1 ? at >= box.left && at <= box.right : at >= box.bottom && at <= box.top;
    if (!crosses) {
      segment(at, from, to);
      continue;
    }
    // A crossing line is drawn in up to two pieces. With a frame from 16.7 to 26 and a box from 23
    // to 25.5 they run 16.7 to 23 and 25.5 to 26; min and max keep a box that sticks out from
    // pulling a piece past the frame.
    if (box_lo > from) segment(at, from, std::min(box_lo, to));
    if (box_hi < to) segment(at, std::max(box_hi, from), to);
  }
}

// Axis `axis` (1 x, 2 y) with its annotation, its grid or the frame edge opposite to it.
void draw_axis(const PlotSettings& s, const Box& box, std::int32_t axis) {
  const float xl = s.axis_range[0], xh = s.axis_range[1];
  const float yl = s.axis_range[3], yh = s.axis_range[4];
  const bool x = axis == 1;
  const std::int32_t part = x ? s.xpart : s.ypart;
  if (s.minor == 3) {
    // The edge opposite the axis gets its ticks too.
    PLOLIN(x ? xl : xh, x ? yh : yl, 0);
    AXIS(0, x ? 1 : -2);
    AXTIC(part);
  }
  AXIS(1, axis);
  if ((x ? s.xlog : s.ylog) != 0) AXGTIC(kLogTicks);
  if (s.minor > 1) AXTIC(part);
  if (!x) CROTAD(-90.0F);
  AXALAB();
  // Undone at once, or the axis title and all later texts would be turned too.
  if (!x) CROTAD(0.0F);
  AXTIT(x ? s.xtitle : s.ytitle, 40);
  if (s.grid != 0) {
    draw_grid(s, box, axis);
  } else {
    // The top edge after the X axis, the right edge after the Y axis.
    PLOLIN(x ? xl : xh, yh, 0);
    PLOLIN(xh, x ? yh : yl, 1);
  }
}

void draw_curves(const PlotCurves& c, const PlotSettings& s) {
  for (std::int32_t k = 1; k <= s.ns(); ++k) {
    const std::int32_t j = View1(s.chosen)(k);
    // The style follows the place in the choice, k, and not the column j, so choosing the same
    // parameters in another order changes their look.
    const std::int32_t style = curve_style(k);
    // Both ends are held inside the column, so n is at most NP and the copies below fit the work
    // arrays W1 and W2.
    const std::int32_t first = std::max(c.table(kCurveFirst, j), 1);
    const std::int32_t last = std::min(c.table(kCurveLast, j), c.NP);
    const std::int32_t n = last - first + 1;
    if (n < 1) continue;
    for (std::int32_t i = 1; i <= n; ++i) {
      c.W1(i) = c.X(first + i - 1, j);
      c.W2(i) = c.Y(first + i - 1, j);
    }
    const std::span<const float> x = c.W1.span(1, n);
    const std::span<const float> y = c.W2.span(1, n);
    const View1 colours(s.colours);
    const View1 markers(s.marker_types);
    const View1 lines(s.line_types);
    if (s.colour != 0) COTIND(colours(style));
    if (s.markers != 0 && markers(style) > 0) {
      MSIZE(s.marker_size);
      PLOMAR(x, y, n, markers(style));
    }
    if (s.lines != 0 && lines(style) > 0) {
      if (s.smoothing != 0) {
        PLOSMO(x, y, n, 20, lines(style));
      } else {
        PLOTAB(x, y, n, lines(style));
      }
    }
  }
  // Colour 1 is for texts and frames; without this the next ones would take the last curve's
  // colour.
  COTIND(1);
}

void draw_legend(const PlotSettings& s, std::span<const std::string> names, const Box& box,
                 float cw, float ch) {
  const float f = s.legend_scale;
  CSIZES(f * cw, f * ch);
  if (s.legend_frame != 0) {
    LINE(box.left, box.bottom, 0);
    LINE(box.right, box.bottom, 1);
    LINE(box.right, box.top, 1);
    LINE(box.left, box.top, 1);
    LINE(box.left, box.bottom, 1);
  }
  MSIZE(s.marker_size);
  const float hl = s.hlen;
  const float name_x = box.left + 0.14F * hl * f;
  // Sample line, marker and name share the 0.14 * hlen that legend_box reserved. With hlen 14 and
  // scale 1 they lie at 0.28 to 1.68, 1.26 and 1.96 from the left edge.
  const float sample_from = box.left + 0.02F * hl * f;
  const float sample_to = box.left + 0.12F * hl * f;
  const float marker_x = box.left + 0.09F * hl * f;
  const float height = box.top - box.bottom;
  const std::int32_t ns = s.ns();
  const View1 colours(s.colours);
  const View1 markers(s.marker_types);
  const View1 lines(s.line_types);
  const View1 chosen(s.chosen);
  const View1 name_of(names);
  for (std::int32_t k = 1; k <= ns; ++k) {
    const std::int32_t style = curve_style(k);
    // Rows are placed upwards from the bottom with the first curve highest. For two curves in a
    // box 1.2 high the second name lies at 1.2 / 5 = 0.24 and the first 1.2 / 3 = 0.4 above it.
    const float name_y = box.bottom + height / static_cast<float>(2 * ns + 1) +
                         static_cast<float>(ns - k) * height / static_cast<float>(ns + 1);
    // Half a character height above the text's base line, so the sample runs through the middle of
    // the name.
    const float sample_y = name_y + 0.5F * f * ch * s.yrel;
    if (s.colour != 0) COTIND(colours(style));
    LINE(sample_from, sample_y, 0);
    if (s.lines != 0 && lines(style) > 0) LINE(sample_to, sample_y, lines(style));
    if (s.markers != 0 && markers(style) > 0) {
      LINE(marker_x, sample_y, 0);
      float ax = 0.0F;
      float ay = 0.0F;
      // The legend is laid out in page positions but PLOMAR takes data positions, hence the
      // conversion.
      PAGPLO(marker_x, sample_y, ax, ay);
      const std::array<float, 1> px = {ax};
      const std::array<float, 1> py = {ay};
      PLOMAR(px, py, 1, markers(style));
    }
    COTIND(1);
    if (lines(style) > 0 || markers(style) > 0) {
      const std::string& name = name_of(chosen(k));
      LINE(name_x, name_y, 0);
      CHARC(name, LENNTO(name, static_cast<std::int32_t>(name.size())));
    }
  }
}

}  // namespace

void PLOT(const PlotCurves& curves, std::span<const std::string> names, std::string_view title,
          PlotSettings& s, std::int32_t device, const PlotTarget& target) {
  PlotDrawState& st = draw_state();
  if (++st.pictures == 1) VANT();
  // When both codes of the target are equal the plotting device wins.
  const bool plotting = device == target.plotting;
  if (plotting) {
    open_plotting_device(s, target);
  } else {
    open_screen_device(s, target);
  }

  // Characters shrink with the shorter axis, though less than in proportion: a length of 13 gives
  // factor 1, a length of 7 gives 20 / 26, about 0.77.
  const float size = std::min(s.hlen, s.vlen);
  const float cw = s.xspace * (size + 13.0F) / 26.0F;
  const float ch = s.yspace * (size + 13.0F) / 26.0F;
  CSHEA(std::tan(s.shear_deg / kShearDegreesPerRadianF));
  CFONT(s.font);
  CSIZES(cw, ch);
  CSIZEL(s.xrel, s.yrel);

  const Box box = legend_box(s, cw, ch);

  DEFPAG(s.left, s.right, 1);
  DEFPAG(s.bottom, s.top, 2);
  CSIZES(cw, ch);
  define_axis(s, 1);
  define_axis(s, 2);
  draw_axis(s, box, 1);
  draw_axis(s, box, 2);

  if (s.use_title == 1) {
    CSIZES(1.55F * cw, 1.55F * ch);
    // A legend outside on top takes the place of the title, which then moves above the box.
    const float y = (s.legend != 0 && s.legend_pos == 5 ? box.top : s.top) + 0.4F;
    LINE(s.left, y, 0);
    CHARC(title, static_cast<std::int32_t>(title.size()));
    CSIZES(cw, ch);
  }

  draw_curves(curves, s);
  if (s.legend != 0) draw_legend(s, names, box, cw, ch);

  MSIZE(s.marker_size);
  if (plotting && target.plotting == 80) ROTAD(90.0F, 3);
  ENDPIC();
  // The pause comes after ENDPIC and before the release, while the finished picture's device is
  // still open. Clearing the flag makes the next view initialise the device again instead of
  // selecting a released one.
  if (!plotting && (target.screen == 21 || releases_screen(target.screen))) {
    std::array<std::int32_t, 2> idword{};
    std::int32_t status = 0;
    RETCON(st.ifile, st.iresu, idword, 1, status);
    if (releases_screen(target.screen)) {
      RLSDEV(target.screen);
      *target.screen_open = false;
    }
  }
}

}  // namespace orva
