// The presentation of the input program's body data as curves in the plot editor: the menu of
// the data groups (PRESNT) and the coefficient curves over direction (PLCOEF, with DACOEF, the
// curves of one coefficient table).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "plotting/plot_editor.h"
#include "statics/static_solver.h"

namespace orva {

struct InputProgramRun;

// The first of the store's five plot work arrays (curve table, X, Y, two work arrays) of the
// input program, and the length of every plot text.
inline constexpr std::int32_t kBodyPlotArrays = 101;
inline constexpr std::size_t kPlotTextLength = 50;

// The menu "Select data to be presented" on the current body (store IWA, its index table IDX and
// status table ISTAT) until Return. ierr is left as it was on Return; -1 after an error of the
// menu, of the store or of a plot routine (reported under PRESNT).
void PRESNT(std::span<std::int32_t> IWA, std::span<const std::int32_t> IDX,
            std::span<const std::int32_t> ISTAT, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, const TestPrint& TP, std::int32_t IUNIT,
            std::int32_t& ierr);

// The body data menu's entry "Present body data": PRESNT with the run's plotting parameters,
// the device flags kept for the run.
void present_body_data(std::span<std::int32_t> iwa, const InputProgramRun& run, std::int32_t& ierr);

// One plot of the N-direction coefficient table COEF (directions in radians, then the six
// components' N values each) of kind KIND (1 wind, 2 linear current, 3 quadratic current).
// ierr: what the plot editor left; -1 after a failed array definition (under PLCOEF).
void PLCOEF(std::span<std::int32_t> IWA, std::int32_t N, std::span<const float> COEF,
            std::int32_t KIND, PlotDevices& PLOT, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, const TestPrint& TP, std::int32_t IUNIT, std::int32_t& ierr);

// The six curves of PLCOEF into the curve table ICURVE (3 x 6), X and Y (N x 6), the title and
// the texts (six each). IPRI: the test-print amount. ierr -1 when the table or the arrays are
// shorter than N directions need (nothing is filled then).
void DACOEF(std::int32_t N, std::span<const float> COEF, std::int32_t KIND,
            std::span<std::int32_t> ICURVE, std::span<float> X, std::span<float> Y,
            std::string& TITLE, std::span<std::string> XTEXT, std::span<std::string> YTEXT,
            std::int32_t IPRI, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
