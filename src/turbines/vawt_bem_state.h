// ORVA_VAWTBEM_VARIABLES: what the blade-element-momentum model of the vertical-axis rotor keeps
// between evaluations: the airfoil tables of the elements of one blade, the stall parameters and
// flags of every element of every ghost blade, the continuous states and their rates, and the
// quasi-steady induced velocities of every element at every azimuth station. Element means an
// element of one blade (NE), ghost blade or station one of the NG azimuth stations, block a
// Reynolds-number block and row an angle-of-attack row of the airfoil tables; angles in degrees.
#pragma once

#include <cstdint>
#include <vector>

#include "turbines/airfoil_tables.h"

namespace orva {

struct VawtBemState : AirfoilTableStore {
  std::int32_t NELEMBLADE = 0;
  std::int32_t NGHOST = 0;
  std::int32_t NSTATES = 0;
  // 0 until the adapter has set the stall parameters of every element.
  std::int32_t DSINITDONE = 0;
  // How many of the arrays below exist, in their order; nonzero once the state was created.
  std::int32_t created = 0;

  // Stall state of every element of every ghost blade.
  std::vector<double> ALPHA0;                // (element, ghost)
  std::vector<double> STALLLIMITS;           // (2, element, ghost): upper, lower
  std::vector<double> LIFTSLOPES;            // (2, element, ghost): above, below
  std::vector<std::int32_t> STALLSIDE;       // (element, ghost): -1, 0 or 1
  // Continuous states and what the evaluations derive from them.
  std::vector<double> VAWTSTATES;            // (NSTATES)
  std::vector<double> INDUCEDVELQSRATE;      // (3, element, station), station frame
  std::vector<double> STATIONNORMAL;         // (3, element, station), rotor frame
  std::vector<double> STATERATES;            // (NSTATES)
  std::vector<std::int32_t> STALLSIDENEW;    // (element, ghost)
  std::vector<double> INDUCEDVELQS;          // (3, element, station), station frame
  std::vector<double> AOA;                   // (element, ghost)
  std::vector<double> SEPARATIONQS;          // (element, ghost)
  std::vector<double> INDUCEDVELQSOLD;       // (3, element, station)
  // Work arrays of one evaluation, (3, element, station): the induced velocity in the rotor
  // frame and the force gathered at the stations. Made with the state so that an evaluation
  // allocates nothing.
  std::vector<double> WROTOR, FSTATION;

  // The airfoil tables as the library and the look-ups take them.
  AirfoilTables tables() { return view(NELEMBLADE); }
};

// The program's one state.
VawtBemState& vawt_bem_state();

// Creates the state for NELEMBLADE elements of one blade, NGHOST ghost blades, NSTATES states
// and tables of NREMAX blocks of NAOAMAX rows (extents below 1 count as 0). Every array starts
// at zero. A state that exists already is refused (reported on PRINTUNIT at label 100); an
// array that cannot be created is reported with its label and leaves the arrays before it.
// Either failure sets ierr -1; on success ierr is left as it was.
void VAWTBEMVARIABLES_INIT(std::int32_t NELEMBLADE, std::int32_t NGHOST, std::int32_t NSTATES,
                           std::int32_t NREMAX, std::int32_t NAOAMAX, std::int32_t PRINTUNIT,
                           std::int32_t& ierr);

}  // namespace orva
