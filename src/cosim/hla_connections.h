// Connections that other federates move or make in a co-simulation: controllable connections
// (coupling points the federation moves, QAV.ControllableConnection), connection points
// (QAV.ConnectionPoint) and the connectable line ends of simple wires (QAV.ConnectableLineEnd)
// that another federate hooks on and unhooks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cosim/hla_records.h"

namespace orva {

// What the connections keep between steps: the last received position and velocity of each
// controllable connection (six doubles per coupling point each) and the `iStatus` last sent for
// each line end (two per coupling). Sized by the registration; empty before it.
struct HlaConnectionState {
  std::vector<double> positions;
  std::vector<double> velocities;
  std::vector<std::int32_t> end_status;
};
HlaConnectionState& hla_connection_state();

// The set-up blocks. Each takes the set-up's failure exit on a refused call (ierr -1, the two
// bridge texts printed on LPU) or on an HLA name missing from the identifier map.
// Controllable connections: the coupling points with point control 1.
void hla_register_controllable_connections(const HlaRecords& s, std::int32_t LPU,
                                           std::int32_t& ierr);
// Their first values (the carrying body's object, the input position, no motion), then
// `position` and `velocity` given to the federation.
void hla_first_values_controllable_connections(const HlaRecords& s, std::int32_t LPU,
                                               std::int32_t& ierr);
// Connection points (HLA connectable coupling points) and the connectable ends of simple wires.
void hla_register_connection_points(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);
void hla_register_line_ends(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);
// Their first values: a point's `iStatus` is the end number of the line at it (0 none); an
// end's `connectedPoint` is the object of its connection point when it is hooked on at one,
// else -1, its `iStatus` its end code; `connectedPoint` is then given to the federation.
void hla_first_values_connection_points(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);
void hla_first_values_line_ends(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);

// Before a step: the received position and velocity of every controllable connection, read
// whether new or not. NIKCPT words per record of KCPT; ISYS the system counters. ierr: 0, or -1
// after the bridge's two texts (100 and 1000 characters) on LPU.
void UPD_HLA_CTRLCON(std::int32_t NIKCPT, std::span<const std::int32_t> KCPT,
                     std::span<const std::int32_t> ISYS, std::int32_t LPU, std::int32_t& ierr);

// At every evaluation of sub-step L of NSUB of a step of DT: with the co-simulation on, each
// controllable connection is placed in RCPT (its body's axes) at the received position moved on
// along the received velocity for (L - 1) DT / NSUB; a multiple wire coupling attached at the
// point gets the same position in its own copy (RCPL from KCPL word 6, + 2 .. + 4). Calls no
// bridge operation and allocates nothing; ierr is 0.
void HLA_CTRLCON_STEP(std::int32_t NIKCPT, std::span<const std::int32_t> KCPT,
                      std::span<float> RCPT, std::span<const std::int32_t> ISYS,
                      std::span<const std::int32_t> KCPL, std::span<double> RCPL, double DT,
                      std::int32_t L, std::int32_t NSUB, std::int32_t& ierr);

// Before a step: the requests of the other federates to hook the connectable line ends on or
// off connection points, carried out in KCPL (end codes and points), KCPT (the line at a point)
// and KBDY (the body's attached-line list), and answered in the ends' and points' `iStatus`.
// An end whose line the coupling model has made active since its hook-on reports 2. A coupling
// with pipe tensioners at both ends stops the run. ierr: 0, or -1 after the bridge's two texts
// (100 and 1000 characters) or the tensioner message on LPU.
void UPD_HLA_CON_LINE(std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
                      std::span<std::int32_t> KBDY, std::int32_t NIKCPL,
                      std::span<std::int32_t> KCPL, std::int32_t NIKCPT,
                      std::span<std::int32_t> KCPT, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
