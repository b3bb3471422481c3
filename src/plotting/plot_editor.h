// The plot editor: the one interactive x-y plotting service of the suite. A caller hands it its
// curves ("parameters"), each with its own X and Y values, a name and an X text; the engineer
// chooses parameters, adjusts axes, position, legend, markers, lines, texts and character style
// in nested menus, views the picture on the screen device and writes pages to the plotting
// device.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plotting/plot_settings.h"

namespace orva {

// The plotting parameters the driver keeps for the run, handed on unchanged to the
// presentation dialogs.
struct PlotDevices {
  std::int32_t screen_device = 72;
  std::int32_t plot_device = 90;
  std::string plot_file = "orva.plt";
  bool screen_opened = false;
  bool plot_opened = false;
  // The unit the plot file is opened on, and the texts drawn at the bottom of a new page: the
  // run's date, the user text (the system file's name) and the two heading texts.
  std::int32_t plot_unit = 0;
  std::string date = std::string(17, ' ');
  std::string user = std::string(23, ' ');
  std::string ident = "TOLBERAN";
  std::string program = "ORVA-BALDIX";
};

// The editor. ICURVE is the curve table (3 x NC: points, first and last point to draw); X and Y
// are NP x NC, column k for parameter k; W1 and W2 hold NP values each. IXPAR is 0 (each
// parameter brings its own X values). ISCREEN and IPLOT are the device codes, PLFILE and IPLUNIT
// the plot file; DATE, USER, IDENT and PROG are drawn at the bottom of a new page. SCREEN_OPEN and
// PLOT_OPEN are the caller's device-open flags, false at program start and kept for the run.
// The editor changes the caller's title, X and Y (axes scaled or made logarithmic) and the
// curve table's points to draw.
// ierr: 0 when the user leaves the editor; negative at once when the input ends inside it (-1
// also for arrays shorter than NP and NC say, or a parameter with more points than NP).
void PLOADM(std::int32_t NP, std::int32_t NC, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<float> W1, std::span<float> W2, std::string& TITLE,
            std::span<const std::string> XTEXT, std::span<const std::string> NAMES,
            std::int32_t IXPAR, std::int32_t ISCREEN, std::int32_t IPLOT, std::string_view PLFILE,
            std::int32_t IPLUNIT, std::string_view DATE, std::string_view USER,
            std::string_view IDENT, std::string_view PROG, bool& SCREEN_OPEN, bool& PLOT_OPEN,
            std::int32_t ITERM, std::int32_t& ierr);

// The editor on the devices, plot file and page texts of PLOT, whose open flags it keeps.
void PLOADM(std::int32_t NP, std::int32_t NC, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<float> W1, std::span<float> W2, std::string& TITLE,
            std::span<const std::string> XTEXT, std::span<const std::string> NAMES,
            std::int32_t IXPAR, PlotDevices& PLOT, std::int32_t ITERM, std::int32_t& ierr);

// The choice of parameters: without a question for one parameter, else from a list on the
// terminal unit ITERM. Sets the axis titles (40 characters), the legend (on for more than one),
// the chosen parameters (CHOSEN), the X parameter (0: every parameter its own), the X and Y
// ranges over the chosen points and, in the curve table, points 1 to n to draw. ierr negative
// when the input ended.
void PARAM(const PlotCurves& curves, std::int32_t IXPAR, std::string_view TITLE,
           std::span<const std::string> XTEXT, std::span<const std::string> NAMES,
           std::string& XTITLE, std::string& YTITLE, std::int32_t& LEGEND,
           std::vector<std::int32_t>& CHOSEN, std::int32_t& IX, std::array<float, 2>& XRANGE,
           std::array<float, 2>& YRANGE, std::int32_t ITERM, std::int32_t& ierr);

}  // namespace orva
