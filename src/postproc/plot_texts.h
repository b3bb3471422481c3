// The identification lines of a plot of the post-processing program: program versions and run
// dates (TXDATE), the initial-condition description (TXFILE), the body (TXBODY), the
// environment (TXENV), the statistics of the plotted series (TXSTST, also printed) and the
// number of the plot being built (IPLOTN). Without the plot flag no line is added.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "postproc/stored_series.h"

namespace orva {

// Lines 2 and 4 ("L"): the static (and, in MODE 3, "/" and the dynamic) and the
// post-processing program texts; line 3 ("R") the plot number; line 5 ("R") the identifiers.
// ISYS is array 11. ierr 0, or -1 with ERRMES "TXDATE" (label 400 for line 5, else 200).
void TXDATE(std::int32_t MODE, std::span<const std::int32_t> ISYS, bool LPLOT,
            std::string_view SYSID, std::string_view INIID, const TestPrintTable& test,
            std::int32_t LPU, std::int32_t& ierr);
// Lines 6-8 ("D"): the three initial-condition text lines of array 13 (TEXTS). ierr 0, or -1
// with ERRMES "TXFILE" label 200.
void TXFILE(std::span<const std::int32_t> TEXTS, bool LPLOT, const TestPrintTable& test,
            std::int32_t LPU, std::int32_t& ierr);
// Line LINE ("D"): "Global origo" for IBDY = NBDY + 1, else "Body       :" and its identifier.
// ierr 0, or -1 with ERRMES "TXBODY" label 101.
void TXBODY(std::int32_t IBDY, std::int32_t NBDY, bool LPLOT, std::int32_t LINE,
            const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);
// Lines LINE to LINE + 2 ("D"): the waves, the current and the wind of the run. ierr 0, or -1
// with ERRMES "TXENV" (label 200 for the first line, 300 for the others).
void TXENV(std::span<const std::int32_t> ISYS, bool LPLOT, std::int32_t LINE,
           const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);
// The statistics of a series: printed by IFILE (and on ITERM by IRESU), and with the plot flag
// lines LINE to LINE + 3 ("D"). ierr 0, or -1 with ERRMES "TXSTST" label 101-104 by line.
void TXSTST(float AVERAG, float STADEV, float RMAX, float RMIN, std::string_view TITLE,
            std::string_view UNIT, bool LPLOT, std::int32_t LINE, std::int32_t IFILE,
            std::int32_t IRESU, std::int32_t ITERM, const TestPrintTable& test, std::int32_t LPU,
            std::int32_t& ierr);
// The number of the plot being built; ierr 0.
std::int32_t IPLOTN(std::int32_t& ierr);

}  // namespace orva
