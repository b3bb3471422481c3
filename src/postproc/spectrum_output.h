// The report of a spectral analysis (TSPRI3): the spectral moments and parameters with the
// expected largest values, the spectrum table, its plot record and the interactive plot.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "postproc/series_output.h"
#include "postproc/stored_series.h"

namespace orva {

// FRQ and SPEC hold the NF frequencies (rad/s) and ordinates; RESP the spectrum parameters
// (standard deviation, band width, average period, zero-crossing period, average of maxima,
// expected largest for DUR(1) and for DUR(2)); SMOM the moments M0..M4. Rows up to one after
// the last ordinate above a thousandth of the largest are printed and stored. With LPLOT the
// parameter texts go to the current plot's lines LINE..LINE+4 and the spectrum is stored as
// it. "Plot ?" shows it in the plot editor through arrays 102-105 of the store of IWA, given
// back with their words zeroed on every path; a spectrum without energy is not plotted. ierr 0,
// or -1 after ERRMES "TSPRI3".
void TSPRI3(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, bool LPLOT,
            std::span<const float> FRQ, std::span<const float> SPEC, std::span<const float> RESP,
            std::span<const float> SMOM, std::int32_t LINE, std::int32_t NF,
            std::span<const float, 2> DUR, std::string_view UNIT, std::string_view SUNIT,
            std::string_view TITLE, PlotEditorTarget& plot, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, const TestPrintTable& test, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
