/*
 * Turns a stream of plotting calls into a PostScript document. receive() is the single entrance:
 * some calls only change state (window, viewport, axes, characters, colour), others convert
 * coordinates from axis to window to points and append PostScript text to the current page.
 * Finished pages are kept in memory, and the whole document is written anew at the end of each
 * picture and when the device is released. A named NITTTY has to open the device and BGNPIC a page
 * before anything is drawn. Ticks, labels, titles and grids refer to the axis drawn last, so AXIS
 * comes before them.
 */
#include "plotting/postscript_device.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "base/fixed_text.h"
#include "base/units.h"

namespace orva {

namespace {

using Entry = GraphicsEntry;

// Points per unit of normalised device space: the page width, 20.9 cm.
constexpr double kUnit = 20.9 * 72.0 / 2.54;
// kUnit is about 592.4 points, which makes a major tick about 7.1 points long. Minor ticks take
// half of this and the gap before the labels 0.6 of it.
constexpr double kTick = 0.012 * kUnit;  // major tick length, points
constexpr double kLineWidth = 0.6;
constexpr double kGridWidth = 0.3;
// A longer curve is stroked in pieces that share their joining point; its dash pattern starts
// afresh at each piece.
constexpr std::int32_t kPathChunk = 400;  // points per stroked path
// A linear axis with more steps than this is marked at its two ends only.
constexpr int kMaxTicks = 1000;

// Dash patterns (points) of line types 1..15; higher types repeat types 2..15.
constexpr const char* kDashes[] = {
    "[]",          "[]",          "[2 3]",       "[6 3]",         "[9 3 2 3]",
    "[4 2]",       "[12 4]",      "[9 3 2 3 2 3]", "[1 2]",       "[12 3 4 3]",
    "[16 4]",      "[3 5]",       "[12 3 2 3 2 3 2 3]", "[8 2 8 6]", "[2 6]",
    "[20 5 5 5]"};

// Types 0 and below draw solid like type 1. Above 15 the solid type is left out of the cycle: 16
// gives (16 - 2) mod 14 + 2 = 2, and 17 gives 3.
const char* dash(std::int32_t line) {
  if (line <= 1) return kDashes[1];
  if (line > 15) line = (line - 2) % 14 + 2;
  return kDashes[line];
}

struct Rgb {
  double r, g, b;
};
// Colour indexes 0..15; higher indexes repeat 1..15.
constexpr Rgb kColours[] = {
    {1, 1, 1},        {0, 0, 0},        {0.85, 0, 0},   {0, 0.6, 0},     {0, 0, 0.85},
    {0, 0.65, 0.75},  {0.75, 0, 0.75},  {0.8, 0.65, 0}, {1, 0.5, 0},     {0.55, 0.3, 0.1},
    {0.5, 0.5, 0.5},  {0, 0.4, 0.2},    {0, 0, 0.5},    {0.45, 0, 0.6},  {0.5, 0.5, 0},
    {0, 0.5, 0.5}};

// The five fonts: standard, simplex roman, complex roman, complex italic, duplex roman.
constexpr const char* kFonts[] = {"Helvetica", "Times-Roman", "Times-Bold", "Times-Italic",
                                  "Helvetica-Bold"};

// Writes a number in two decimals. NaN and infinity become 0, because their printed forms are not
// PostScript numbers, and values that would round to a negative zero lose their sign.
std::string num(double v) {
  if (!std::isfinite(v)) v = 0.0;
  if (std::abs(v) < 0.005) v = 0.0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A PostScript string literal.
std::string ps_string(std::string_view s) {
  // Parentheses and the backslash are escaped, since a lone one would end or distort the literal.
  // Bytes outside printable ASCII become three octal digits, a line feed for instance \012, which
  // keeps the document in the seven bits its header declares.
  std::string out = "(";
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 32 || u > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + ")";
}

// T takes its operands off the stack from the last to the first, so text() has to write them in
// exactly the order given in the prolog's own comment. The horizontal scale is the wanted width
// over the string's width at size 1, held between 0.5 and 1.5 heights: with a natural width of 5
// and height 10, a wanted width of 40 gives 8, while 20 would give 4 and is raised to 5. The short
// names live in orvadict, so they work only between the page's begin and end.
constexpr const char* kProlog =
    "%%BeginProlog\n"
    "/orvadict 20 dict def orvadict begin\n"
    "/M {moveto} bind def /L {lineto} bind def /S {stroke} bind def\n"
    "/C {setrgbcolor} bind def /D {0 setdash} bind def\n"
    "% string font width height slant align raise angle x y T: the string at (x, y), turned by\n"
    "% angle, its glyphs height high and as wide as fills width (within half and one and a half\n"
    "% times their own width), slanted; align 0 starts, 0.5 centres, 1 ends it at (x, y), raise\n"
    "% moves it up by that many heights.\n"
    "/T {gsave translate rotate /tr exch def /ta exch def /tsl exch def /th exch def\n"
    " /tw exch def findfont /tf exch def /ts exch def tf 1 scalefont setfont\n"
    " ts stringwidth pop /tsw exch def tsw 0 gt {/tsx tw tsw div def\n"
    " tsx th 0.5 mul lt {/tsx th 0.5 mul def} if tsx th 1.5 mul gt {/tsx th 1.5 mul def} if\n"
    " tf [tsx 0 tsl th mul th 0 0] makefont setfont\n"
    " ta tsx tsw mul mul neg tr th mul moveto ts show} if grestore} bind def\n"
    "end\n"
    "%%EndProlog\n";

// The number of an axis label in `decimals` places, without a negative zero.
std::string label_text(double v, double range, int kind, int decimals) {
  // A value that is tiny against the axis range is the rounding residue of low + i * step and
  // counts as zero. The floor of 1.0e-30 keeps the threshold positive when the range is 0.
  if (std::abs(v) < 1.0e-9 * std::max(std::abs(range), 1.0e-30)) v = 0.0;
  char buf[64];
  // Kind 3 writes an exponent; the other kinds write fixed decimals, except that values from 1.0e7
  // up get four significant digits to stay short.
  if (kind == 3) {
    std::snprintf(buf, sizeof buf, "%.*E", std::clamp(decimals, 0, 9), v);
  } else if (std::abs(v) >= 1.0e7) {
    std::snprintf(buf, sizeof buf, "%.4g", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 9), v);
    // A text made only of minus signs, zeros and points is a zero: -0.004 in two decimals prints
    // as -0.00 and is printed again as 0.00.
    if (std::strcmp(buf, "-0") == 0 || std::strspn(buf, "-0.") == std::strlen(buf)) {
      std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 9), 0.0);
    }
  }
  return buf;
}

// The fewest decimals (up to 6) that show every multiple of `step` from `low` exactly.
int decimals_for(double low, double step) {
  // Low 0 and step 0.25 give 0.25, 2.5 and then 25, so two decimals. The tolerance grows with the
  // value and absorbs the error of single-precision steps such as 0.1; a step of 1/3 never becomes
  // whole and ends at 6.
  for (int d = 0; d < 6; ++d) {
    const double scale = std::pow(10.0, d);
    const auto whole = [&](double v) {
      const double u = v * scale;
      return std::abs(u - std::nearbyint(u)) < 1.0e-4 * std::max(1.0, std::abs(u));
    };
    if (whole(step) && whole(low)) return d;
  }
  return 6;
}

// Labels a power of ten: exponents from -3 to 5 are written out, as 0.001 or 100000, and the
// others as 1E6 or 1E-4.
std::string decade_text(int k) {
  if (k >= 0 && k <= 5) return label_text(std::pow(10.0, k), 1.0, 2, 0);
  if (k < 0 && k >= -3) return label_text(std::pow(10.0, k), 1.0, 2, -k);
  return "1E" + std::to_string(k);
}

// A call may carry fewer arguments than its entry knows; the absent ones take the fallback.
float arg(const GraphicsCall& c, std::size_t i, float fallback = 0.0F) {
  return i < c.args.size() ? c.args[i] : fallback;
}
// Fractions are cut off towards zero. Values that are not finite or reach 2.0e9 give the fallback,
// because converting a float outside the integer's range is undefined.
std::int32_t iarg(const GraphicsCall& c, std::size_t i, std::int32_t fallback = 0) {
  const float v = arg(c, i, static_cast<float>(fallback));
  return std::isfinite(v) && std::abs(v) < 2.0e9F ? static_cast<std::int32_t>(v) : fallback;
}

}  // namespace

// ---- Coordinates ------------------------------------------------------------------------------

double PostScriptDevice::points_per_window(int k) const {
  // A window 0..20.9 on a viewport 0..1 gives 592.4 / 20.9, about 28.35 points per window unit,
  // which is one centimetre. A window without extent gives 0, so its points fall on the viewport's
  // lower edge instead of causing a division by zero.
  const double w = k == 1 ? window_[1] - window_[0] : window_[3] - window_[2];
  const double v = k == 1 ? viewport_[1] - viewport_[0] : viewport_[3] - viewport_[2];
  return w != 0.0 ? v / w * kUnit : 0.0;
}

PostScriptDevice::Point PostScriptDevice::window_to_points(double x, double y) const {
  // Both directions are scaled by the page width, so a viewport unit is equally long in X and Y
  // and heights above 1 are still on the page.
  return {(viewport_[0] + (x - window_[0]) * points_per_window(1) / kUnit) * kUnit,
          (viewport_[2] + (y - window_[2]) * points_per_window(2) / kUnit) * kUnit};
}

// On a logarithmic axis low and high are exponents. With exponents 0..3 on the page range 4..19,
// the value 100 becomes 2 and lands at 4 + 2/3 * 15 = 14. A value of 0 or less has no logarithm
// and becomes NaN, which stroke_polyline() treats as a gap and markers() skips.
double PostScriptDevice::axis_to_window(double v, int k) const {
  const Axis& a = axis(k);
  if (a.log) v = v > 0.0 ? std::log10(v) : std::nan("");
  const double span = a.high - a.low;
  if (span == 0.0) return a.from;
  return a.from + (v - a.low) / span * (a.to - a.from);
}

// The inverse of axis_to_window(), used to answer PAGPLO. A page range without extent gives the
// axis's low end.
double PostScriptDevice::window_to_axis(double v, int k) const {
  const Axis& a = axis(k);
  const double span = a.to - a.from;
  const double u = span == 0.0 ? a.low : a.low + (v - a.from) / span * (a.high - a.low);
  return a.log ? std::pow(10.0, u) : u;
}

PostScriptDevice::Point PostScriptDevice::axis_to_points(double x, double y) const {
  return window_to_points(axis_to_window(x, 1), axis_to_window(y, 2));
}

// The cell size from CSIZES times the factor from CSIZEL is in window units; the absolute value
// keeps it positive when the window runs backwards.
double PostScriptDevice::char_width() const {
  return std::abs(cw_ * fx_ * points_per_window(1));
}
double PostScriptDevice::char_height() const {
  return std::abs(ch_ * fy_ * points_per_window(2));
}
// The glyphs fill the cell of each character; a cell much higher than wide gets glyphs of twice
// its width, not taller ones squeezed thin.
double PostScriptDevice::text_height() const {
  // A cell 6 wide and 20 high gives glyphs 12 high.
  return std::min(char_height(), 2.0 * char_width());
}

// ---- Output -----------------------------------------------------------------------------------

void PostScriptDevice::flush_path() {
  // Ends the path that path_to() leaves open between calls. Whatever else writes to the page calls
  // this first, as its own operators would otherwise land inside the unfinished path. path_last_
  // stays, so a following line can continue from there.
  if (path_open_) page_ += "S\n";
  path_open_ = false;
  path_points_ = 0;
}

void PostScriptDevice::path_to(Point p, std::int32_t pen) {
  if (!drawing()) return;
  // Pen 0 only moves. Nothing is written for a move; the start point is written when the next line
  // is drawn, so a run of moves leaves no trace on the page.
  if (pen == 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) {
    flush_path();
    path_last_ = p;
    return;
  }
  // Consecutive lines with the same pen grow one path, which lets the dash pattern run on across
  // them. A new pen or a full chunk starts another path at the last point, so the line stays
  // joined.
  if (!path_open_ || path_line_ != pen || path_points_ >= kPathChunk) {
    flush_path();
    page_ += std::string(dash(pen)) + " D " + num(path_last_.x) + " " + num(path_last_.y) + " M\n";
    path_open_ = true;
    path_line_ = pen;
  }
  page_ += num(p.x) + " " + num(p.y) + " L\n";
  ++path_points_;
  path_last_ = p;
}

void PostScriptDevice::stroke_polyline(const std::vector<Point>& pts, std::int32_t line,
                                       bool clip) {
  flush_path();
  if (clip) {
    // Curves are cut off at the rectangle spanned by the page ranges of both axes. These may run
    // in either direction, hence the smaller corner and absolute sizes; gsave and grestore confine
    // the clipping to this curve.
    const Point a = window_to_points(x_axis_.from, y_axis_.from);
    const Point b = window_to_points(x_axis_.to, y_axis_.to);
    page_ += "gsave " + num(std::min(a.x, b.x)) + " " + num(std::min(a.y, b.y)) + " " +
             num(std::abs(b.x - a.x)) + " " + num(std::abs(b.y - a.y)) + " rectclip\n";
  }
  page_ += std::string(dash(line)) + " D\n";
  std::int32_t in_path = 0;
  for (const Point& p : pts) {
    // A point that is not finite breaks the curve. A single point before the gap has left only a
    // moveto, which the next moveto replaces, so there is nothing to stroke.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      if (in_path > 1) page_ += "S\n";
      in_path = 0;
      continue;
    }
    // The first piece holds points 1..400. The next starts again at point 400, counts it as its
    // first and so runs to point 799.
    if (in_path >= kPathChunk) {
      page_ += "S\n" + num(path_last_.x) + " " + num(path_last_.y) + " M\n";
      in_path = 1;
    }
    page_ += num(p.x) + " " + num(p.y) + (in_path == 0 ? " M\n" : " L\n");
    ++in_path;
    path_last_ = p;
  }
  if (in_path > 0) page_ += "S\n";
  if (clip) page_ += "grestore\n";
}

void PostScriptDevice::markers(const std::vector<Point>& pts, std::int32_t type) {
  flush_path();
  if (type <= 0) return;
  // The marker size is a full width in units of the page width: 0.01 gives a radius of about 2.96
  // points. The lower limit of 0.5 point keeps tiny markers visible.
  const double r = std::max(0.5 * marker_size_ * kUnit, 0.5);
  page_ += "[] D\n";
  // The eight shapes repeat, type 9 being a dot again.
  const int kind = (type - 1) % 8 + 1;
  for (const Point& p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const std::string x = num(p.x), y = num(p.y);
    // Offsets are multiples of r. The pairs 0.5, 0.87 and 0.71, 0.71 both lie about one radius
    // from the centre, so slanting strokes are as long as upright ones.
    auto seg = [&](double dx0, double dy0, double dx1, double dy1) {
      page_ += num(p.x + dx0 * r) + " " + num(p.y + dy0 * r) + " M " + num(p.x + dx1 * r) + " " +
               num(p.y + dy1 * r) + " L\n";
    };
    auto poly = [&](std::initializer_list<std::pair<double, double>> corners) {
      bool first = true;
      for (const auto& [dx, dy] : corners) {
        page_ += num(p.x + dx * r) + " " + num(p.y + dy * r) + (first ? " M " : " L ");
        first = false;
      }
      page_ += "closepath\n";
    };
    switch (kind) {
      case 1:  // dot
        page_ += x + " " + y + " " + num(0.4 * r) + " 0 360 arc fill\n";
        // The fill has already used up the path, so the stroke after the switch is passed over.
        continue;
      case 2:  // plus
        seg(-1, 0, 1, 0);
        seg(0, -1, 0, 1);
        break;
      case 3:  // asterisk
        seg(-1, 0, 1, 0);
        seg(-0.5, -0.87, 0.5, 0.87);
        seg(-0.5, 0.87, 0.5, -0.87);
        break;
      case 4:  // circle
        page_ += x + " " + y + " " + num(r) + " 0 360 arc closepath\n";
        break;
      case 5:  // cross
        seg(-0.71, -0.71, 0.71, 0.71);
        seg(-0.71, 0.71, 0.71, -0.71);
        break;
      case 6:  // square
        poly({{-0.8, -0.8}, {0.8, -0.8}, {0.8, 0.8}, {-0.8, 0.8}});
        break;
      case 7:  // triangle
        poly({{0, 1}, {-0.87, -0.5}, {0.87, -0.5}});
        break;
      default:  // diamond
        poly({{0, 1}, {1, 0}, {0, -1}, {-1, 0}});
        break;
    }
    page_ += "S\n";
  }
}

// Returns the width asked for in points, or 0 when nothing is drawn; axis_labels() uses it to find
// how far the labels reach. The prolog may set the glyphs narrower or wider than this.
double PostScriptDevice::text(const std::string& s, Point at, double align, double raise,
                              double angle) {
  flush_path();
  // Trailing blanks are dropped first, so that centring and right alignment go by the visible
  // characters.
  const std::string t(rtrim(s));
  const double h = char_height();
  const double w = char_width() * static_cast<double>(t.size());
  // The negated comparisons also turn away a NaN size.
  if (t.empty() || !(h > 0.0) || !(w > 0.0) || !std::isfinite(at.x) || !std::isfinite(at.y)) {
    return 0.0;
  }
  const char* font = kFonts[std::clamp(font_, 0, 4)];
  const double em = text_height();
  char buf[32];
  std::snprintf(buf, sizeof buf, " %.3f ", align);
  // The operands stand in the order T expects. The height is that of the glyphs, not of the cell,
  // and raise counts in such heights.
  page_ += ps_string(t) + " /" + font + " " + num(w) + " " + num(em) + " " + num(shear_) + buf +
           num(raise) + " " + num(angle) + " " + num(at.x) + " " + num(at.y) + " T\n";
  return w;
}

void PostScriptDevice::set_colour(std::int32_t index) {
  // The index is kept as given even when no page takes it now; begin_page() applies it to the next
  // page.
  colour_ = index;
  if (!drawing()) return;
  flush_path();
  // Negative indexes draw in colour 1. Above 15 the cycle leaves out white: 16 gives 1 and 17
  // gives 2.
  if (index < 0) index = 1;
  if (index > 15) index = (index - 1) % 15 + 1;
  const Rgb c = kColours[index];
  page_ += num(c.r) + " " + num(c.g) + " " + num(c.b) + " C\n";
}

// ---- Axes -------------------------------------------------------------------------------------

double PostScriptDevice::along_points(double v) const {
  const Axis& a = axis(last_axis_);
  const double w = a.from + (v - a.low) / (a.high - a.low) * (a.to - a.from);
  return last_axis_ == 1 ? window_to_points(w, 0.0).x : window_to_points(0.0, w).y;
}

std::vector<double> PostScriptDevice::major_values() const {
  const Axis& a = axis(last_axis_);
  std::vector<double> out;
  if (a.log) {
    // One value per whole exponent; the small tolerance keeps a decade at either end that rounding
    // has pushed just outside.
    for (double k = std::ceil(a.low - 1.0e-9); k <= a.high + 1.0e-9 && out.size() < kMaxTicks;
         k += 1.0) {
      out.push_back(k);
    }
    return out;
  }
  const double span = a.high - a.low;
  // Without a positive step, or with too many steps, the two ends serve as the major values.
  if (!(a.step > 0.0) || !std::isfinite(span) || span / a.step > kMaxTicks) {
    return {a.low, a.high};
  }
  for (int i = 0;; ++i) {
    // Multiplying instead of adding up keeps rounding errors from building up. The margin of a
    // millionth of the span saves the last tick: ten steps of a single-precision 0.1 come to
    // slightly more than 1. A high end below the low one leaves the list empty.
    const double v = a.low + i * a.step;
    if (v > a.high + 1.0e-6 * std::abs(span) || i > kMaxTicks) break;
    out.push_back(v);
  }
  return out;
}

void PostScriptDevice::draw_axis(std::int32_t kind, std::int32_t which) {
  const int k = std::abs(which) == 2 ? 2 : 1;
  // These fields describe the axis to the tick, label, title and grid methods that follow.
  // Resetting the reach keeps the labels of an earlier axis from pushing this one's title
  // outwards.
  last_axis_ = k;
  label_reach_ = 0.0;
  const Axis& a = axis(k);
  const Axis& other = axis(3 - k);
  // The line across the other axis: its page start for the annotated axis, else the present
  // position (the opposite edge).
  const double across_window = kind == 1 && which > 0 ? other.from : (k == 1 ? cy_ : cx_);
  const Point lo = k == 1 ? window_to_points(a.from, across_window)
                          : window_to_points(across_window, a.from);
  const Point hi = k == 1 ? window_to_points(a.to, across_window)
                          : window_to_points(across_window, a.to);
  last_line_ = k == 1 ? lo.y : lo.x;
  // The other axis's range is passed for both coordinates because just the one across this axis is
  // read afterwards.
  const Point o1 = window_to_points(other.from, other.from);
  const Point o2 = window_to_points(other.to, other.to);
  const double mid = k == 1 ? 0.5 * (o1.y + o2.y) : 0.5 * (o1.x + o2.x);
  // Ticks point to the middle of the frame. With a frame from 113 to 752 points the middle is
  // about 433, so a line at 113 has its ticks upwards and one at 752 downwards.
  last_inward_ = last_line_ <= mid + 1.0e-6 ? 1.0 : -1.0;
  std::vector<Point> line = {lo, hi};
  stroke_polyline(line, 1, false);
  // An axis without a range still gets its line, but a value could not be placed on it.
  if (a.high == a.low) return;
  // Major ticks.
  for (const double v : major_values()) {
    // The ticks come out solid because the line stroked just before has set the solid pattern.
    const double along = along_points(v);
    const double t = last_inward_ * kTick;
    page_ += k == 1 ? num(along) + " " + num(last_line_) + " M " + num(along) + " " +
                          num(last_line_ + t) + " L S\n"
                    : num(last_line_) + " " + num(along) + " M " + num(last_line_ + t) + " " +
                          num(along) + " L S\n";
  }
}

void PostScriptDevice::axis_ticks(std::int32_t partition, bool logarithmic) {
  const Axis& a = axis(last_axis_);
  if (a.high == a.low) return;
  std::vector<double> at;
  const std::vector<double> major = major_values();
  if (logarithmic || a.log) {
    // Logarithmic ticks on a linear axis are not drawn, whereas a logarithmic axis gets its decade
    // ticks whatever the partition.
    if (!a.log) return;
    for (double k = std::floor(a.low); k < a.high && at.size() < kMaxTicks * 9; k += 1.0) {
      for (int d = 2; d <= 9; ++d) {
        // The ticks stand at 2 to 9 times each power of ten: 20 lies at 1 + log10(2), about 1.301.
        // Starting from the rounded-down exponent covers a decade of which only part is on the
        // axis.
        const double v = k + std::log10(static_cast<double>(d));
        if (v > a.low && v < a.high) at.push_back(v);
      }
    }
  } else {
    if (partition <= 1 || partition > 100 || major.size() < 2) return;
    for (std::size_t i = 0; i + 1 < major.size(); ++i) {
      // A partition of 5 between 0 and 10 gives 2, 4, 6 and 8; the ends already have major ticks.
      for (int j = 1; j < partition; ++j) {
        at.push_back(major[i] + (major[i + 1] - major[i]) * j / partition);
      }
    }
  }
  flush_path();
  const double t = 0.5 * last_inward_ * kTick;
  for (const double v : at) {
    const double along = along_points(v);
    page_ += last_axis_ == 1 ? num(along) + " " + num(last_line_) + " M " + num(along) + " " +
                                   num(last_line_ + t) + " L S\n"
                             : num(last_line_) + " " + num(along) + " M " + num(last_line_ + t) +
                                   " " + num(along) + " L S\n";
  }
}

void PostScriptDevice::axis_labels(std::int32_t kind, std::int32_t decimals) {
  const Axis& a = axis(last_axis_);
  if (a.high == a.low) return;
  const double h = text_height();
  const double gap = 0.6 * kTick;
  // Points away from the frame, the side on which labels and titles stand.
  const double out = -last_inward_;
  // Kind 0 finds the decimals from the axis itself; otherwise the caller's number is used, except
  // that kind 1 writes whole numbers.
  const int dec = kind == 0 ? decimals_for(a.low, a.step) : decimals;
  // Characters turned by CROTAD: the package's angle runs clockwise.
  const double angle = -char_angle_;
  // The remainder takes off full turns, so 360 counts as upright, and angles within a degree of a
  // quarter turn count as one.
  const bool upright = std::abs(std::remainder(angle, 360.0)) < 1.0;
  const bool up = std::abs(std::remainder(angle - 90.0, 360.0)) < 1.0;
  double reach = 0.0;
  for (const double v : major_values()) {
    const std::string s = a.log && kind == 0 ? decade_text(static_cast<int>(std::lround(v)))
                                             : label_text(a.log ? std::pow(10.0, v) : v,
                                                          a.high - a.low, kind == 0 ? 2 : kind,
                                                          kind == 1 ? 0 : dec);
    const double along = along_points(v);
    double used = 0.0;
    if (last_axis_ == 1) {
      // The position is the text's baseline, so below the axis it goes down by the gap and a full
      // glyph height, while above it the gap is enough.
      const double base = out < 0 ? last_line_ - gap - h : last_line_ + gap;
      text(s, {along, base}, 0.5, 0.0, angle);
      used = gap + h;
    } else {
      // A label on the Y axis is turned only by a quarter turn either way; every other angle is
      // drawn upright.
      if (upright || !(up || std::abs(std::remainder(angle + 90.0, 360.0)) < 1.0)) {
        const double x = last_line_ + out * gap;
        // Upright labels end at the gap on the left side and start there on the right. Lowering
        // them by 0.35 of a height centres the digits on the tick.
        used = gap + text(s, {x, along}, out < 0 ? 1.0 : 0.0, -0.35, 0.0);
      } else if (up) {
        // Turned by 90 degrees, the glyphs stand to the left of their baseline, so on the right of
        // the frame the baseline moves out by one height. At -90 degrees they stand to its right
        // and the left side needs the shift.
        text(s, {last_line_ + out * gap + (out > 0 ? h : 0.0), along}, 0.5, 0.0, 90.0);
        used = gap + h;
      } else {
        text(s, {last_line_ + out * gap - (out < 0 ? h : 0.0), along}, 0.5, 0.0, -90.0);
        used = gap + h;
      }
    }
    reach = std::max(reach, used);
  }
  // axis_title() reads this, so the labels have to be drawn before the title.
  label_reach_ = reach;
}

void PostScriptDevice::axis_title(const std::string& s) {
  const Axis& a = axis(last_axis_);
  const double h = text_height();
  const double out = -last_inward_;
  const double middle_w = 0.5 * (a.from + a.to);
  // The title clears the widest label by half a glyph height: a reach of 20 and a height of 10 put
  // it 25 points out, and an X title below the axis has its baseline at 35. Without labels 0.6 of
  // a tick stands in for the reach.
  const double off = std::max(label_reach_, 0.6 * kTick) + 0.5 * h;
  if (last_axis_ == 1) {
    const double along = window_to_points(middle_w, 0.0).x;
    const double base = out < 0 ? last_line_ - off - h : last_line_ + off;
    text(s, {along, base}, 0.5, 0.0, 0.0);
  } else {
    const double along = window_to_points(0.0, middle_w).y;
    // The Y title reads upwards on both sides. Its glyphs lie left of the baseline, hence the
    // extra height on the right.
    const double x = out < 0 ? last_line_ - off : last_line_ + off + h;
    text(s, {x, along}, 0.5, 0.0, 90.0);
  }
}

void PostScriptDevice::axis_grid(std::int32_t spacing) {
  const Axis& a = axis(last_axis_);
  const Axis& other = axis(3 - last_axis_);
  const std::vector<double> major = major_values();
  if (a.high == a.low || major.empty()) return;
  std::vector<double> at = major;
  // A spacing of 4 draws four lines per major interval, the major one included. Spacing 1 and
  // logarithmic axes keep to the major values.
  if (spacing > 1 && spacing <= 100 && !a.log) {
    at.clear();
    for (std::size_t i = 0; i + 1 < major.size(); ++i) {
      for (int j = 0; j < spacing; ++j) {
        at.push_back(major[i] + (major[i + 1] - major[i]) * j / spacing);
      }
    }
    // The loop covers the start of each interval but not the end of the last one.
    at.push_back(major.back());
  }
  flush_path();
  // The thin grey dotted style sits between gsave and grestore, so that the lines, texts and
  // colour drawn later are unaffected.
  page_ += "gsave " + num(kGridWidth) + " setlinewidth 0.55 0.55 0.55 C [1 2] D\n";
  for (const double v : at) {
    const double w = a.from + (v - a.low) / (a.high - a.low) * (a.to - a.from);
    const Point p = last_axis_ == 1 ? window_to_points(w, other.from)
                                    : window_to_points(other.from, w);
    const Point q = last_axis_ == 1 ? window_to_points(w, other.to)
                                    : window_to_points(other.to, w);
    page_ += num(p.x) + " " + num(p.y) + " M " + num(q.x) + " " + num(q.y) + " L S\n";
  }
  page_ += "grestore\n";
}

// ---- Pages and the file -------------------------------------------------------------------------

void PostScriptDevice::begin_page() {
  // Opens orvadict for this page; write_file() adds the matching end and the showpage.
  page_ = "orvadict begin\n" + num(kLineWidth) + " setlinewidth 1 setlinejoin 1 setlinecap\n";
  page_open_ = true;
  cleared_ = false;
  // A page starts out black, which is colour 1; any other colour chosen earlier has to be written
  // again.
  if (colour_ != 1) set_colour(colour_);
}

// Builds the complete document from the finished pages and the one still open, so the file is a
// whole document after every picture and not just at the end of the run.
void PostScriptDevice::write_file() {
  if (file_.empty()) return;
  std::vector<const std::string*> all;
  for (const std::string& p : pages_) all.push_back(&p);
  if (page_open_) all.push_back(&page_);
  std::string doc = "%!PS-Adobe-3.0\n%%Creator: ORVA\n%%Title: " + file_ +
                    "\n%%BoundingBox: 0 0 595 842\n%%DocumentData: Clean7Bit\n%%LanguageLevel: 2"
                    "\n%%Pages: " + std::to_string(all.size()) +
                    "\n%%PageOrder: Ascend\n%%EndComments\n";
  doc += kProlog;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    doc += "%%Page: " + n + " " + n + "\n" + *all[i];
    // The closing stroke goes into the document alone; the page in memory keeps its path open.
    if (all[i] == &page_ && path_open_) doc += "S\n";
    doc += "end\nshowpage\n";
  }
  doc += "%%Trailer\n%%EOF\n";
  // A new file beside the old one replaces it only when it is whole.
  const std::string part = file_ + ".part";
  int error = 0;
  std::FILE* f = std::fopen(part.c_str(), "wb");
  if (f == nullptr) {
    error = errno;
  } else {
    // A failed write may leave errno at 0; EIO then stands in, so that the failure still counts as
    // one.
    if (std::fwrite(doc.data(), 1, doc.size(), f) != doc.size()) error = errno != 0 ? errno : EIO;
    // Buffered data may reach the disk only on closing, so this result counts too. The first error
    // is the one reported.
    if (std::fclose(f) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error == 0 && std::rename(part.c_str(), file_.c_str()) != 0) error = errno;
    if (error != 0) std::remove(part.c_str());
  }
  if (error != 0) {
    write_line(kConsoleOutput, " *** The plot file " + file_ + " could not be written: " +
                                   std::strerror(error));
  }
}

void PostScriptDevice::open(std::int32_t code, const std::string& name) {
  // Writes out and closes a file that is still open before its name and pages are replaced.
  release();
  file_ = name;
  device_ = code;
  // A device opened anew starts on the whole page, without window or axes.
  viewport_ = {0.0F, 1.0F, 0.0F, 1.0F};
  window_ = viewport_;
  window_set_ = false;
  x_axis_ = Axis{};
  y_axis_ = Axis{};
  selected_ = code;
  pages_.clear();
  page_.clear();
  page_open_ = false;
  // Makes the next BGNPIC start a page. Character sizes, font and colour are carried over from
  // before.
  cleared_ = true;
}

void PostScriptDevice::release() {
  if (file_.empty()) return;
  flush_path();
  // With no page begun nothing is written, and an existing file of that name stays as it is.
  if (page_open_ || !pages_.empty()) write_file();
  file_.clear();
  device_ = 0;
  pages_.clear();
  page_.clear();
  page_open_ = false;
}

// ---- The entries ------------------------------------------------------------------------------

void PostScriptDevice::receive(GraphicsCall& call) {
  // The first argument is a device code for the device entries, but a colour, font, partition or
  // spacing for several others.
  const std::int32_t code = iarg(call, 0);
  switch (call.entry) {
    case Entry::NITTTY: {
      const std::string name(rtrim(call.text));
      // A name opens a plot file under this code; a blank name just selects the device.
      if (!name.empty()) {
        open(code, name);
      } else {
        selected_ = code;
      }
      return;
    }
    case Entry::NITDEV:
    case Entry::SELDEV:
      selected_ = code;
      return;
    case Entry::CLRDEV:
      // The page is put aside but not yet written; it reaches the file with the next picture's end
      // or the release.
      if (!file_.empty() && code == device_ && page_open_) {
        flush_path();
        pages_.push_back(page_);
        page_.clear();
        page_open_ = false;
      }
      if (code == device_) cleared_ = true;
      return;
    case Entry::RLSDEV:
      if (!file_.empty() && code == device_) release();
      return;
    case Entry::BGNPIC:
      // A page that is open and not cleared is drawn on further, so several pictures can share it.
      if (!file_.empty() && selected_ == device_ && (!page_open_ || cleared_)) {
        if (page_open_) {
          flush_path();
          pages_.push_back(page_);
        }
        begin_page();
      }
      positioned_ = false;
      return;
    case Entry::ENDPIC:
      if (drawing()) {
        flush_path();
        // The page stays open after this, and a later picture on it is written with a fresh copy
        // of the file.
        write_file();
      }
      return;
    default:
      break;
  }
  // The entries below change or draw only while the open device is the selected one; settings sent
  // to another device are dropped.
  if (selected_ != device_ || file_.empty()) return;
  // Points beyond the shorter of the two lists are ignored.
  const std::size_t n = std::min(call.x.size(), call.y.size());
  switch (call.entry) {
    case Entry::VPORT:
    case Entry::WINDW:
      flush_path();
      if (call.entry == Entry::VPORT) {
        viewport_ = {arg(call, 0), arg(call, 1), arg(call, 2), arg(call, 3)};
        // Without a window of its own a viewport is drawn in its own units.
        if (!window_set_) window_ = viewport_;
      } else {
        window_ = {arg(call, 0), arg(call, 1), arg(call, 2), arg(call, 3)};
        window_set_ = true;
      }
      // An axis without a page range of its own follows the window. DEFPAG fixes the range until
      // the device is opened anew.
      if (!x_axis_.page_set) x_axis_.from = window_[0], x_axis_.to = window_[1];
      if (!y_axis_.page_set) y_axis_.from = window_[2], y_axis_.to = window_[3];
      return;
    case Entry::LINE: {
      cx_ = arg(call, 0);
      cy_ = arg(call, 1);
      // A text after a move starts at the new position instead of on the line below the last text.
      after_text_ = false;
      positioned_ = true;
      path_to(window_to_points(cx_, cy_), iarg(call, 2));
      return;
    }
    case Entry::PLOLIN: {
      cx_ = axis_to_window(arg(call, 0), 1);
      cy_ = axis_to_window(arg(call, 1), 2);
      after_text_ = false;
      positioned_ = true;
      path_to(window_to_points(cx_, cy_), iarg(call, 2));
      return;
    }
    case Entry::PAGPLO:
      if (call.args.size() >= 2) {
        call.out = {static_cast<float>(window_to_axis(arg(call, 0), 1)),
                    static_cast<float>(window_to_axis(arg(call, 1), 2))};
      }
      return;
    case Entry::PLOTAB:
    case Entry::PLOSMO:
    case Entry::PLOMAR: {
      if (!drawing()) return;
      std::vector<Point> pts;
      pts.reserve(n);
      for (std::size_t i = 0; i < n; ++i) {
        // With automatic increment PLOTAB takes only the first X value: 10 with an increment of
        // 0.5 gives 10, 10.5, 11. Smoothed curves and markers use the X values as given.
        const double x = autinc_on_ && call.entry == Entry::PLOTAB
                             ? call.x[0] + static_cast<double>(autinc_) * static_cast<double>(i)
                             : call.x[i];
        pts.push_back(axis_to_points(x, call.y[i]));
      }
      if (call.entry == Entry::PLOMAR) {
        markers(pts, iarg(call, 1));
        return;
      }
      if (call.entry == Entry::PLOSMO) {
        // A Catmull-Rom curve through the points, `subdivisions` pieces per interval.
        const std::int32_t sub = std::clamp(iarg(call, 1), 1, 100);
        std::vector<Point> smooth;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
          // The end points stand in for their missing neighbours. At t = 0 the formula gives p1,
          // so the curve passes through every point. One that is not finite spoils the up to four
          // intervals that use it, and these are left out of the stroke.
          const Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
          const Point p3 = pts[std::min(i + 2, pts.size() - 1)];
          for (std::int32_t j = 0; j < sub; ++j) {
            const double t = static_cast<double>(j) / sub, t2 = t * t, t3 = t2 * t;
            auto cr = [&](double a, double b, double c, double d) {
              return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                            (-a + 3 * b - 3 * c + d) * t3);
            };
            smooth.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
          }
        }
        // Each interval stops short of its end, so the last point is added here: 5 points with 10
        // pieces give 41.
        if (!pts.empty()) smooth.push_back(pts.back());
        stroke_polyline(smooth, iarg(call, 2, 1), true);
        return;
      }
      stroke_polyline(pts, iarg(call, 1, 1), true);
      return;
    }
    case Entry::MSIZE:
      marker_size_ = arg(call, 0);
      return;
    case Entry::COTIND:
      set_colour(code);
      return;
    case Entry::CSIZES:
      cw_ = arg(call, 0);
      ch_ = arg(call, 1);
      return;
    case Entry::CSIZEL:
      fx_ = arg(call, 0);
      fy_ = arg(call, 1);
      return;
    case Entry::CSHEA:
      shear_ = arg(call, 0);
      return;
    case Entry::CFONT:
      font_ = code;
      return;
    case Entry::CROTAD:
      char_angle_ = arg(call, 0);
      return;
    case Entry::CHARC: {
      if (!drawing()) return;
      // A text that follows a text goes on the next line down; the first of a picture drawn
      // before any position goes on the first line of the window.
      // Lines are 1.5 glyph heights apart.
      const double ppw = points_per_window(2);
      const double line = ppw != 0.0 ? 1.5 * text_height() / ppw : 0.0;
      // The raise by 0.3 of a line and the step down below put the first baseline 0.7 of a line
      // under the window's top.
      if (!positioned_) {
        cx_ = window_[0];
        cy_ = window_[3] + 0.3 * line;
        text_x_ = cx_;
        after_text_ = true;
        positioned_ = true;
      }
      if (after_text_) {
        // Each further line starts at the left edge of the text before it.
        cx_ = text_x_;
        cy_ -= line;
      }
      text(call.text, window_to_points(cx_, cy_), 0.0, 0.0, -char_angle_);
      text_x_ = cx_;
      after_text_ = true;
      return;
    }
    case Entry::DEFPAG: {
      Axis& a = axis(iarg(call, 2) == 2 ? 2 : 1);
      a.from = arg(call, 0);
      a.to = arg(call, 1);
      a.page_set = true;
      return;
    }
    case Entry::DEFAX: {
      Axis& a = axis(iarg(call, 3) == 2 ? 2 : 1);
      a.low = arg(call, 0);
      a.high = arg(call, 1);
      a.step = arg(call, 2);
      a.log = false;
      return;
    }
    case Entry::DEFAXA:
    case Entry::DEFAXX: {
      Axis& a = axis(iarg(call, 1) == 2 ? 2 : 1);
      // Without values the axis keeps its former range.
      if (call.x.empty()) return;
      const auto [lo, hi] = std::minmax_element(call.x.begin(), call.x.end());
      if (call.entry == Entry::DEFAXA) {
        float low = 0.0F, high = 0.0F, step = 0.0F;
        rounded_axis_range(*lo, *hi, 5, low, high, step);
        a.low = low, a.high = high, a.step = step, a.log = false;
      } else {
        // Values from 3 to 450 give the exponents 0 to 3. The small tolerance keeps exact powers
        // such as 1000 from gaining a decade through rounding. A least value of 0 or below gives
        // one decade under the top.
        const double top = *hi > 0.0F ? std::ceil(std::log10(*hi) - 1.0e-9) : 1.0;
        double bottom = *lo > 0.0F ? std::floor(std::log10(*lo) + 1.0e-9) : top - 1.0;
        // At least one decade is kept: when all values are 100, both exponents are 2 and the lower
        // becomes 1.
        if (bottom >= top) bottom = top - 1.0;
        a.low = bottom, a.high = top, a.step = 1.0, a.log = true;
      }
      return;
    }
    case Entry::AXIS:
      if (drawing()) draw_axis(iarg(call, 0), iarg(call, 1));
      return;
    case Entry::AXTIC:
      if (drawing()) axis_ticks(code, false);
      return;
    case Entry::AXGTIC:
      if (drawing()) axis_ticks(code, true);
      return;
    case Entry::AXALAB:
      if (drawing()) axis_labels(0, 0);
      return;
    case Entry::AXLAB:
      // The kind is held to 1..3 because 0 means automatic labels, which AXALAB asks for.
      if (drawing()) axis_labels(std::clamp(code, 1, 3), iarg(call, 2));
      return;
    case Entry::AXTIT:
      if (drawing()) axis_title(call.text);
      return;
    case Entry::AXGRD:
      if (drawing()) axis_grid(code);
      return;
    case Entry::AUTINC:
      // Stays in force for later curves until a call switches it off.
      autinc_ = arg(call, 0);
      autinc_on_ = iarg(call, 1) != 0;
      return;
    default:
      return;
  }
}

}  // namespace orva
