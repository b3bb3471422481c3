// The external functions in a time simulation: their state set up for the run (the sizes, the
// slots' library names, the libraries, the start state), the start positions of the points at
// which the library users are handed the current, and that current before every step.
//
// The users of external-function libraries (external DP controllers and references, external
// forces from a library, external couplings, winches with a library compensator) each own a range
// of current points: array DRLF lists their cumulative counts, so user k owns the points after
// DRLF(k) up to DRLF(k + 1), columns of EXT_ELEM_POS and EXT_ELEM_CUR.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

struct RunViews;

// The typed start index of the arrays whose per-body copies the external functions' state holds
// (81, 24, 662, 661, 664, 666, 715, 684), refreshed from the store; 0 for an array not placed.
// Allocates nothing.
std::span<const std::int32_t> external_pointers(std::span<std::int32_t> IWA);

// The external functions' state for the run in IWA: ALLOCATE_STOR for its bodies, slots and
// current points (stage 220), the slots' 120-character library names (230), LOAD_EXTLIB (240)
// and UPD_EXT_STA for the dynamic program (500). A failure: ierr -1 and ERRMES "INTPRP" with the
// stage.
void prepare_external_functions(std::span<std::int32_t> IWA, std::int32_t ITERM,
                                std::int32_t LPU, std::int32_t& ierr);

// The parts of that preparation that the static program shares, each with a status only (the
// caller reports): ALLOCATE_STOR for the bodies, slots and current points of the system; the
// slots' 120-character library names (ierr -1 when a winch's library identifier is refused);
// LOAD_EXTLIB (LOAD true) or CLOSE_EXTLIB over the slots.
void allocate_external_state(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
void fill_external_library_names(std::span<std::int32_t> IWA, std::int32_t& ierr);
void external_libraries(std::span<std::int32_t> IWA, bool LOAD, std::int32_t ITERM,
                        std::int32_t LPU, std::int32_t& ierr);

// The start position of every current point (stages 1010-1050): a DP system's two users and a
// body's external forces at the body's initial position, an external coupling's at the midpoint
// of its two bodies (the mean height, at most 0), a winch's at its body's. A user number outside
// the table: ierr -1 and ERRMES "INTPRP" with the stage.
void place_current_points(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

// The current at every current point at TIME (stages 1010-1050 of the step), zero when the
// system defines none. A failing query: its error and hint texts on LPU, ierr -1 and ERRMES
// "ORVA_PRE_STEP" with the stage. V: the run's views. Allocates nothing.
void update_point_currents(const RunViews& V, double TIME, std::int32_t LPU,
                           std::int32_t& ierr);

}  // namespace orva
