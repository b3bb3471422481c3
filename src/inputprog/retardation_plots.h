// Retardation-function plots of the input program's body: per element of the 6 x 6
// hydrodynamic matrices the retardation function over time beside the added mass and damping it
// gives back and those of the frequency-dependent table.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "plotting/plot_editor.h"
#include "statics/static_solver.h"

namespace orva {

// Points of the frequency grid on which a retardation function is transformed back.
inline constexpr std::int32_t kRetardationGrid = 200;

// The body's tables as the presentation hands them over.
struct RetardationTables {
  std::int32_t nf = 0;                // frequencies of the added mass and damping table
  std::int32_t ne = 0;                // its elements
  std::span<const std::int32_t> k73;  // row, column, start of the values, per element
  std::span<const float> r74;         // frequencies, then per element NF masses, NF dampings
  std::int32_t nr = 0;                // retardation functions
  std::span<const std::int32_t> k27;  // row, column, points, start, per function
  std::span<const float> r28;         // time step, then the functions' values
  std::int32_t iainf = 0;             // 1: added mass at infinite frequency defined
  std::span<const float> a26;         // A-infinity 6 x 6, then the additional damping 6 x 6
};

// One element's data.
struct RetardationElement {
  std::span<const float> r;  // the function's W values; W 0: no function
  std::int32_t w = 0;
  float dt = 0.0f;
  std::span<const float> omega;  // the table's NF frequencies, masses and dampings; NF 0: none
  std::span<const float> a;
  std::span<const float> b;
  std::int32_t nf = 0;
  std::int32_t iainf = 0;  // 1: AINF and ADDD are added to the curves from the function
  float ainf = 0.0f;
  float addd = 0.0f;
};

// The curves of one element (NCURV 0, 2, 3 or 5) into the curve table (3 x 5), X and Y
// (NPMAX x 5) and the texts (five each): the function, the added mass and damping that BACK gives
// back on the NG grid frequencies GRID (into CMASS and CDAMP), the table's. IXAX: 1 rad/s, 2 Hz,
// 3 s. ierr -1 when BACK fails or the arrays are short.
void DARETA(std::int32_t NPMAX, const RetardationElement& E, std::span<const float> GRID,
            std::int32_t NG, std::span<float> CMASS, std::span<float> CDAMP, std::int32_t IXAX,
            std::int32_t& NCURV, std::span<std::int32_t> ICURVE, std::span<float> X,
            std::span<float> Y, std::span<std::string> XTEXT, std::span<std::string> YTEXT,
            std::int32_t IPRI, std::int32_t IUNIT, std::int32_t& ierr);

// The dialogue: X axis, then elements until 0 0. ierr 0 at a normal end, -1 after an error
// (under PLRETA).
void PLRETA(std::span<std::int32_t> IWA, const RetardationTables& T, PlotDevices& PLOT,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
