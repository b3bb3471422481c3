// What the plot editor works on: the caller's curves, the editor's settings and where a picture
// goes. Shared by the editor's dialogue and the drawing of one picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/views.h"

namespace orva {

// Curve positions that have a style of their own; position k draws in the style of
// ((k - 1) mod 24) + 1.
inline constexpr std::int32_t kCurveStyles = 24;
constexpr std::int32_t curve_style(std::int32_t k) { return (k - 1) % kCurveStyles + 1; }

// Rows of the curve table.
inline constexpr std::int32_t kCurvePoints = 1;  // points the caller gives
inline constexpr std::int32_t kCurveFirst = 2;   // first point to draw
inline constexpr std::int32_t kCurveLast = 3;    // last point to draw

// The caller's curves ("parameters"): column k of X and Y holds parameter k.
struct PlotCurves {
  std::int32_t NP = 0;          // rows of X and Y: the most points a parameter may have
  std::int32_t NC = 0;          // parameters
  Matrix1<std::int32_t> table;  // 3 x NC
  Matrix1<float> X;             // NP x NC
  Matrix1<float> Y;             // NP x NC
  View1<float> W1;              // NP: the points of one curve, gathered for drawing
  View1<float> W2;
};

// Page and standard figure frame.
inline constexpr float kPageHeight = 29.6F;
inline constexpr float kPageWidth = 20.9F;
inline constexpr float kFigureTop = 26.55F;

struct PlotSettings {
  // Figure frame and axis lengths.
  float left = 4.3F, right = 18.13F, bottom = 4.0F, top = kFigureTop;
  float hlen = 13.83F, vlen = 22.55F;
  std::int32_t position = 11;  // plot position code
  // Legend: on, position 1..6 (5 outside on top, 6 moved), frame, distances of its top left
  // corner from the figure's top left corner, scale factor.
  std::int32_t legend = 0, legend_pos = 5, legend_frame = 1;
  float legend_hdist = 0.0F, legend_vdist = 0.0F, legend_scale = 1.0F;
  // Switches of the accessories menu.
  std::int32_t smoothing = 0, markers = 0, lines = 1, frame = 1, bottom_ident = 1, colour = 0;
  // Grid, minor ticks (1 none, 2 left and bottom, 3 all edges) and their partitions.
  std::int32_t grid = 1, minor = 1, xpart = 1, ypart = 1;
  // User axis ranges: X low, high, step, Y low, high, step; used while user_ranges is 1.
  std::int32_t user_ranges = 0;
  std::array<float, 6> axis_range{};
  std::int32_t xlog = 0, ylog = 0;
  float xmult = 1.0F, ymult = 1.0F;
  // Character style.
  float marker_size = 0.01F, shear_deg = 0.0F, shear_rad = 0.0F;
  std::int32_t font = 4;
  float xspace = 0.25F, yspace = 0.6F, xrel = 0.7F, yrel = 0.5F;
  // Titles.
  std::int32_t use_title = 0;
  std::string xtitle = std::string(40, ' ');
  std::string ytitle = std::string(40, ' ');
  bool new_page = true;
  // Style per curve position.
  std::array<std::int32_t, kCurveStyles> line_types{};
  std::array<std::int32_t, kCurveStyles> colours{};
  std::array<std::int32_t, kCurveStyles> marker_types{};
  // The chosen parameters in the order of choice, their X and Y range (least, greatest) and
  // the length of their longest name.
  std::vector<std::int32_t> chosen;
  std::array<float, 2> xrange{};
  std::array<float, 2> yrange{};
  std::int32_t longest = 0;

  std::int32_t ns() const { return static_cast<std::int32_t>(chosen.size()); }
};

// Where a picture goes: the driver's plotting parameters, handed through the editor unchanged.
struct PlotTarget {
  std::int32_t screen = 72;                     // screen device code
  std::int32_t plotting = 90;                   // plotting device code
  std::string_view file;                        // plot file name
  std::int32_t unit = 0;                        // plot file unit
  std::string_view date, user, ident, program;  // identification texts of a new page
  bool* screen_open = nullptr;                  // the caller's device-open flags, kept for the run
  bool* plot_open = nullptr;
};

}  // namespace orva
