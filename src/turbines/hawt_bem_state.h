// ORVA_BEMBEM_VARIABLES: what the blade-element-momentum model of the horizontal-axis rotor
// keeps in memory: the airfoil tables of every blade element, the aerodynamic state carried from
// one evaluation to the next and the work arrays of one evaluation. Element means all blades'
// elements (blade by blade), station the elements of one blade, block a Reynolds-number block
// and row an angle-of-attack row of the airfoil tables.
#pragma once

#include <cstdint>
#include <vector>

#include "turbines/airfoil_tables.h"

namespace orva {

struct HawtBemState : AirfoilTableStore {
  std::int32_t NELEMENTS = 0;
  std::int32_t NELEMBLADE = 0;

  // State carried between evaluations.
  std::vector<double> INDUCEDVEL;    // (3, element), rotor frame
  std::vector<double> REDYNSTALL;    // (element)
  std::vector<double> ALPHA0;        // (element), degrees
  std::vector<double> STALLLIMITS;   // (2, element): upper, lower, degrees
  std::vector<double> LIFTSLOPES;    // (2, element): above, below, per degree
  std::vector<double> SEPARATION;    // (element)
  std::vector<double> INFLOWFILTER;  // (6, station)
  // Work arrays of one evaluation.
  std::vector<double> AXIALINDUCED, TANGINDUCED, SKEWANGLE, TIPLOSS, MEANAOA, MEANSTALL;  // (station)
  std::vector<double> AZIMUTH, LIFT, DRAG, PITCHMOMENT, AOA;  // (element)
  std::vector<double> MEANFREESTREAM;  // (3, station)
  std::vector<double> FREESTREAM, FREESTREAMLOCAL, INDUCEDVELLOCAL, RELVELOCITY, INDUCEDVELQS,
      ROTATIONVEL, ROTATIONVELLOCAL;  // (3, element)

  // The airfoil tables as the library and the look-ups take them.
  AirfoilTables tables() { return view(NELEMENTS); }
};

// The program's one state.
HawtBemState& hawt_bem_state();

// Creates every array of the state for NELEMENTS elements of NELEMBLADE stations with tables of
// NREMAX blocks of NAOAMAX rows (extents below 1 count as 0); the state arrays are zero. When an
// array cannot be created, ierr is -1, the failure is reported on LPU with the array's label
// and the arrays after it are not created; on success ierr is left as it was.
void BEMBEMVARIABLES_INIT(std::int32_t NELEMENTS, std::int32_t NELEMBLADE, std::int32_t NREMAX,
                          std::int32_t NAOAMAX, std::int32_t LPU, std::int32_t& ierr);

// Frees every array of the state (before another turbine set-up).
void release_bembem_variables();

}  // namespace orva
