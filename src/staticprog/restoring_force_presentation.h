// The restoring-force presentation of the static program: the total static force on one body
// while it is translated horizontally along a global direction or turned to a range of global
// headings, drawn in the plot editor and printed on request.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "staticprog/modify_system.h"

namespace orva {

// The dialog: body, kind and range of displacement, then curves and table, body after body
// until body 0. The body state (store array 661) and the transformation matrices (664) are
// those of the static positions on entry. After each presentation every data-base word the
// evaluations wrote (element tensions and states, zero-elongation lengths, the force-component
// table, the element results, the body state) is put back, and the work arrays 111-115 are
// zeroed, released and their definitions reset, on every path. ierr: the
// status of the last body question (0, or 10 for an answer that gave no value), or -1 after
// ERRMES "RESFOR" with the failing step's label.
void RESFOR(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, const TestPrint& TP, std::int32_t LPU,
            std::int32_t& ierr);

// The force components of body IBDY at NP displaced positions from START to STOP: offsets
// along the global direction DIR (radians) when TRANSL, else absolute headings in degrees.
// Column k of X and Y (NP x NC) holds component k: inline, transverse and vertical force and
// the moments about those axes for a translation, body axes for a rotation. ICURVE (3 x NC)
// gets NP points per component; XTEXT and YTEXT (NC and 6 texts) and TITLE are set. The
// body-axis velocities (store array 667) are recomputed from the state at every point. The
// body's state and matrix are restored also after a failure (ierr -1, ERRMES "DATRES" 0); the
// other words the evaluations write are the caller's to put back.
void DATRES(std::span<std::int32_t> IWA, std::int32_t IBDY, std::int32_t NC, bool TRANSL, float DIR,
            std::int32_t NP, float START, float STOP, std::span<std::int32_t> ICURVE,
            std::span<float> X, std::span<float> Y, std::span<std::string> XTEXT,
            std::span<std::string> YTEXT, std::string& TITLE, std::int32_t LPU, std::int32_t& ierr);

// The table of the presentation, first on the print unit LPU, then on the terminal ITERM with a
// pause every 20 lines. ID is the body identifier (8 characters). ierr negative when a pause
// ended the dialogue.
void RESPRI(std::int32_t NP, std::int32_t NC, bool TRANSL, std::span<const float> X,
            std::span<const float> Y, std::string_view TITLE, std::string_view XTEXT,
            std::string_view ID, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
