// The output of an analysed time series (TSPRI1): its listing, its plot record, its export to a
// formatted text file or a GULMORANT time-series file (WRITS), and the interactive plot of it in
// the plot editor. The plot editor's settings that the analysis hands on are kept in
// PlotEditorTarget.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "postproc/stored_series.h"

namespace orva {

// The plot arrays of the series and spectrum plots (x, y and the plot editor's two work
// arrays), and the most points an interactive plot shows.
namespace plot_arrays {
constexpr std::int32_t kPlotX = 102;
constexpr std::int32_t kPlotY = 103;
constexpr std::int32_t kPlotW1 = 104;
constexpr std::int32_t kPlotW2 = 105;
constexpr std::int32_t kMostPlotted = 10000;
}  // namespace plot_arrays

// What the plot editor gets besides the curves: the devices, the plot file and its unit, the
// texts at the bottom of a page, and the caller's two device-open flags (kept for the run).
struct PlotEditorTarget {
  std::int32_t screen_device = 72;
  std::int32_t plot_device = 90;
  std::string plot_file = "orva.plt";
  std::int32_t plot_unit = 0;
  std::string date = std::string(17, ' ');
  std::string user = std::string(23, ' ');
  std::string ident = "ORVA";
  std::string program = "ORVA-GRIMSO";
  bool screen_opened = false;
  bool plot_opened = false;
};

// Shows the curve X(1..NP) against Y(1..NP) in the plot editor under TITLE with the x and y axis
// texts; W1 and W2 hold NP values of work. The editor's status (negative when input ended).
std::int32_t show_in_plot_editor(std::int32_t NP, std::span<float> X, std::span<float> Y,
                                 std::span<float> W1, std::span<float> W2, std::string_view TITLE,
                                 std::string_view XTEXT, std::string_view YTEXT,
                                 PlotEditorTarget& plot, std::int32_t ITERM);

// Writes columns ICOLS(1..NCOLS) of TS (columns of LDIM values; values IFIRST.. IFIRST+NVAL-1
// of each) as consecutive series of the GULMORANT file FILNAM on IUNIT: MODE 3 creates the file
// (described by the first 40 characters of TEXT), MODE 2 appends after the highest series in
// use. TITLES and UNITS hold one text per listed column, FIELD20 the 20-character field of the
// key table, DT the time step. The file is written under its temporary name (an append on a
// copy of the earlier file) and put in place only when the whole export is written. Failures are
// reported on ITERM and end the writing with the earlier file kept, and said on ITERM and LPU; a
// Ctrl-C while it writes does so too, and then ends the program (ProgramStop, status 128 + the
// signal). The export unit is left for the caller to close.
void WRITS(std::string_view FILNAM, std::int32_t MODE, std::span<const float> TS,
           std::int32_t LDIM, std::int32_t IFIRST, std::int32_t NVAL, std::int32_t IUNIT,
           std::span<const std::int32_t> ICOLS, std::int32_t NCOLS, std::string_view TEXT,
           std::span<const std::string> TITLES, std::span<const std::string> UNITS,
           std::string_view FIELD20, float DT, std::int32_t ITERM, std::int32_t LPU);

// The listing (IFILE >= 3 on the print file, IRESU >= 4 on the screen), the plot record (with
// LPLOT), the export menu and "Plot ?" for the NTS values of TS taken at TIME(1) + (i - 1)
// TIME(2). A file name longer than its 50 characters is refused and asked again; the formatted
// export is written as WRITS writes its file, and one not written whole ends it with label 320.
// With XY, TS holds three series of NTS values (distance, X and Y offset) and the plot shows Y
// against X offset. The plot arrays 102-105 are taken from the store of IWA (start
// indexes IPDMS) and given back, their words zeroed, on every path. ierr 0, or -1 after ERRMES
// "TSPRI1".
void TSPRI1(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, bool LPLOT,
            std::int32_t NTS, std::span<const float, 2> TIME, std::span<const float> TS,
            std::string_view UNIT, std::string_view TITLE, PlotEditorTarget& plot, bool XY,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM,
            const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
