// The coupling presentation of the coupling-system menu: the list of couplings and, for a chosen
// force-elongation coupling, fender, bumper or docking cone, its force and damping
// characteristic in the plot editor and, on request, as a table on the print file and the screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "staticprog/modify_system.h"

namespace orva {

// Lists the couplings on the screen unit ITERM (no listing while IBATCH is set) and presents the
// chosen ones until the answer 0. The work arrays of a presentation (store arrays 111-115) are
// zeroed and released after it, also when it fails. ierr 0, or -1 after a failure.
void COUSYS(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr);

// The characteristic of a coupling of kind TYPE (1, 5, 6 or 8) with NPOINTS points as read: P
// points from the real word BASE + 1 (distances), BASE + P + E + 1 (forces) and BASE + 2P + E + 1
// (dampings). P is 0 for the other kinds.
struct CouplingCharacteristic {
  std::int32_t P = 0;
  std::int32_t BASE = 0;
  std::int32_t E = 0;
};
CouplingCharacteristic coupling_characteristic(std::int32_t TYPE, std::int32_t NPOINTS,
                                               std::int32_t ESTATIONS);

// Fills the plot arrays of one coupling whose real record starts at RCPL word ISTART: X (P x NC,
// the distances for every curve), Y (curve 1 the forces, curve 2 the dampings), the curve table
// (points of every curve), the X texts, the parameter names and the title built from the
// coupling's and its bodies' identifiers.
void DATCOU(std::int32_t NC, const CouplingCharacteristic& C, std::span<const double> RCPL,
            std::int32_t ISTART, std::string_view CPLID, std::string_view BODY1,
            std::string_view BODY2, std::span<float> X, std::span<float> Y,
            std::span<std::int32_t> ICURVE, std::span<std::string> XTEXT,
            std::span<std::string> NAMES, std::string& TITLE);

// Prints the table of one coupling (distances X, forces and dampings Y, P points each): first on
// the print unit LPU, then on the screen unit ITERM with a pause each 20 lines. ierr negative
// when the dialogue of a pause ended.
void COUPRI(std::int32_t P, std::span<const float> X, std::span<const float> Y,
            std::string_view TITLE, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
