// The plotting device of the graphics package: draws what the entries send to a device opened by
// NITTTY with a file name into that file, as PostScript, one page per picture. Every other
// device (the screens of the console programs) stays silent.
//
// Page model: normalised device space has the page width as its unit, so x runs 0..1 and y
// 0..1.41 on an A4 page; a viewport is a rectangle of that space, a window the user coordinates
// mapped onto it (until a window is given, the viewport itself). An axis maps its range (axis
// units) onto its page interval (window units, DEFPAG; default the window). Character sizes
// (width, height of a character's cell) are window units, the marker size a fraction of the
// page width. Rotations of the whole drawing (ROTAD, XLAT) are not drawn.
//
// The file is written whole after every picture (to a new file beside it that then replaces it),
// so that it is always a complete document and a failed write leaves the earlier file as it was;
// a failure is reported on the console.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plotting/graphics_package.h"

namespace orva {

class PostScriptDevice : public GraphicsDevice {
 public:
  void receive(GraphicsCall& call) override;

  // The file being drawn into (empty when none) and its finished pages so far.
  const std::string& file() const { return file_; }
  std::int32_t pages() const { return static_cast<std::int32_t>(pages_.size()); }

  struct Axis {
    float from = 0.0F, to = 1.0F;  // page interval, window units
    bool page_set = false;
    double low = 0.0, high = 1.0, step = 0.2;  // axis units (decades on a logarithmic axis)
    bool log = false;
  };

 private:
  struct Point {
    double x = 0.0, y = 0.0;
  };
  Point window_to_points(double x, double y) const;
  Point axis_to_points(double x, double y) const;
  double axis_to_window(double v, int axis) const;
  double window_to_axis(double v, int axis) const;
  const Axis& axis(int k) const { return k == 1 ? x_axis_ : y_axis_; }
  Axis& axis(int k) { return k == 1 ? x_axis_ : y_axis_; }
  double points_per_window(int axis) const;

  void open(std::int32_t code, const std::string& name);
  void release();
  void begin_page();
  void write_file();
  bool drawing() const { return !file_.empty() && selected_ == device_ && page_open_; }

  // Output of the current page.
  void flush_path();
  void path_to(Point p, std::int32_t pen);
  void stroke_polyline(const std::vector<Point>& pts, std::int32_t line, bool clip);
  void markers(const std::vector<Point>& pts, std::int32_t type);
  // Text at `at` (points): `align` 0 left, 0.5 centred, 1 right along the writing direction;
  // `raise` the baseline's shift in character heights; `angle` degrees counter-clockwise.
  // Returns the text's width in points.
  double text(const std::string& s, Point at, double align, double raise, double angle);
  double char_width() const;   // points
  double char_height() const;  // points
  double text_height() const;  // the glyphs' height, points
  void set_colour(std::int32_t index);

  // Axes of the entries.
  void draw_axis(std::int32_t kind, std::int32_t which);
  void axis_ticks(std::int32_t partition, bool logarithmic);
  // Kind 0 the numbers as the axis step needs them; 1 whole numbers, 2 fixed and 3 exponent
  // form with `decimals` places.
  void axis_labels(std::int32_t kind, std::int32_t decimals);
  void axis_title(const std::string& s);
  void axis_grid(std::int32_t spacing);
  // Tick values of the axis drawn last (decades on a logarithmic axis), and where a value lies
  // along it, points.
  std::vector<double> major_values() const;
  double along_points(double v) const;

  std::string file_;
  std::int32_t device_ = 0;    // the device drawing into file_
  std::int32_t selected_ = 0;  // the device the calls go to
  std::vector<std::string> pages_;
  std::string page_;  // the page being drawn
  bool page_open_ = false;
  bool cleared_ = true;  // the next picture starts a new page

  std::array<float, 4> viewport_ = {0.0F, 1.0F, 0.0F, 1.0F};
  std::array<float, 4> window_ = {0.0F, 1.0F, 0.0F, 1.0F};
  bool window_set_ = false;  // a window was given; else the window is the viewport
  Axis x_axis_, y_axis_;
  // The axis drawn last: 1 x, 2 y; its line across the other axis (points); the side its
  // ticks point to (+1 into the frame from the bottom or left edge); how far its annotation
  // reaches from the line (points).
  int last_axis_ = 1;
  double last_line_ = 0.0;
  double last_inward_ = 1.0;
  double label_reach_ = 0.0;

  // Present position, window units; whether it came from a text (the next text goes below).
  double cx_ = 0.0, cy_ = 0.0;
  bool after_text_ = false;
  bool positioned_ = false;  // a position was given in this picture
  double text_x_ = 0.0;

  // Style.
  float cw_ = 0.2F, ch_ = 0.58F, fx_ = 1.0F, fy_ = 1.0F, shear_ = 0.0F, char_angle_ = 0.0F;
  std::int32_t font_ = 0;
  std::int32_t colour_ = 1;
  float marker_size_ = 0.01F;
  float autinc_ = 0.0F;
  bool autinc_on_ = false;

  // The path being built: its line type and whether it is open.
  std::int32_t path_line_ = 0;
  bool path_open_ = false;
  Point path_last_;
  std::int32_t path_points_ = 0;
};

}  // namespace orva
