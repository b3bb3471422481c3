// The static program's modify/present menu and the modify dialogs behind it: environment
// selection, initial positions, eliminated degrees of freedom, ballast volume and dynamic
// positioning. In a batch-command run each dialog takes the arguments of the modify command
// from the static batch arguments instead of asking.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plotting/plot_editor.h"
#include "statics/static_solver.h"

namespace orva {

// The menu "BALDIX modify/present system" on the system data base in the store IWA; in a
// batch-command run only the entry that BATCH_MODIFY_KIND names, once. ierr 0, or -1 after an
// error in the menu or an entry (a warning is cleared); a failing SELENV in a batch run returns
// its own status.
void MODSYS(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr);

// Chooses the regular wave or sea state, the wind and the current condition (ISYS words 90-94),
// sets the current field up for the chosen current and stops a running wind field of the old
// wind condition. The new choice is stored only when every step succeeded: a failure keeps
// the old choice and a running wind field.
void SELENV(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr);

// New initial positions of the bodies (POSINI, angles in radians); the couplings of kind 10 of
// a moved body get their stored reference angle cleared.
void INIPOS(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr);

// The eliminated degrees of freedom of the bodies (MOELIM: count and at most six numbers).
void ELIDOF(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr);

// The fluid volume of one ballast compartment (batch-command runs only; interactively a note
// on the print file). Errors are reported under "MODBAL".
void MODBALL(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

// Whether the static DP force of each DP body is active (IACTDP, store array 153) and, in an
// interactive run, the reference, bias and controller data of the DP systems.
void INIDP(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t LPU,
           std::int32_t& ierr);

// The positioning-system menu: element pretensions, anchors and winch runs body by body, the
// element locations, the characteristics. ITERM is the screen unit.
void MODPOS(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr);

// The coupling-system menu: the unstretched lengths of the restoring wire couplings, or the
// coupling presentation. A batch-command run sets the length of BATCH_COUPLING only; a coupling
// that is not restoring gives ierr -2.
void MODCPL(std::span<std::int32_t> IWA, PlotDevices& PLOT, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, const TestPrint& TP,
            std::int32_t LPU, std::int32_t& ierr);
// The unstretched length of the wire coupling whose integer record starts at KCPL word IPOS
// (reals from RCPL word ISTART): BATCH_COUPLING_LENGTH in a batch-command run (refused outside
// 0 .. 1.0E12), else asked.
void MOCPLL(std::int32_t IPOS, std::int32_t ISTART, std::span<const std::int32_t> KCPL,
            std::span<double> RCPL, std::string_view ID, std::int32_t& IFILE,
            std::int32_t& IRESU, const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr);


}  // namespace orva
