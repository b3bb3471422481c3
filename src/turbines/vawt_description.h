// ORVA2VAWTBEM_VARIABLES, the description of the vertical-axis turbine (one per program) and the
// coupling state between the body model and the rotor model: sizes, blade nodes and elements,
// the position, outward normal and frame of every element at every azimuth station, the winds
// and velocities handed to the time step, the element and rotor loads. The blade is given in its
// input frame (radius, vertical position, offset), whose second axis is the rotor axis; the
// rotor frame has the rotor axis third. Station k stands at the geometric angle
// (k - 1/2) 2 pi / NGHOST + pi/2, measured from the rotor frame's first axis.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"

namespace orva {

struct Orva2VawtBemVariables {
  std::int32_t NBLADES = 0, NELEMBLADE = 0, NGHOST = 0, NSTATES = 0;
  double TIPLOSSFACTOR = 0;  // fixed factor, or negative: the computed one
  double RHO = 0, VISCOSITY = 0;
  double BLADELENGTH = 0, ROTORRADIUS = 0;
  double AZIMUTH0 = 0;  // rotor azimuth of the last evaluation, [0, 2 pi)
  // How many of the arrays below exist, in their order; nonzero once the description was made.
  std::int32_t created = 0;

  std::vector<double> WINDVEL;     // (3, NE, NG): wind at the stations
  std::vector<double> ELEMVEL;     // (3, NE, NG): element velocity of the ghost blades
  std::vector<double> STATIONPOS;  // (3, NE, NG): element position at each station
  std::vector<double> ROTORLOADS;  // (6): force and moment of the last full evaluation
  std::vector<double> ELEMLOADS;   // (6, NE, NG)
  std::vector<double> TSTATION;    // (3, 3, NE, NG): rotor frame to station frame
  std::vector<double> TSECTION;    // (3, 3, NE, NG): rotor frame to section frame
  std::vector<FixedText> AIRFOILNAMES;  // (NE), 50 characters
  std::vector<double> ELEMLENGTH;       // (NE)
  std::vector<double> CHORD;            // (NE)
  std::vector<double> MIDDISTANCE;      // (NE): element centre from the blade's mid-length
  std::vector<double> ELEMDIRECTION;    // (3, NE): centre pushed out to the mean node distance
  std::vector<double> NODECOORD;        // (3, NE + 1), blade input frame
  std::vector<double> ELEMTWIST;        // (NE), radians
  std::vector<double> GHOSTPITCH;       // (NE, NG): extra pitch, radians
};
Orva2VawtBemVariables& ORVA2VAWTBEM_VARIABLES();

// Creates the description for NBLADES blades of NELEMBLADE elements and NGHOST stations, all
// zero (names blank); TIPLOSSFACTOR is the first word of the real record RREC. A description
// that exists is refused at label 100, an array that cannot be created is reported with its
// label; either sets ierr -1 and keeps the arrays made before.
void INIT_ORVA2VAWTBEM_VARIABLES(std::int32_t NBLADES, std::int32_t NELEMBLADE,
                                 std::int32_t NGHOST, std::span<const float> RREC,
                                 std::int32_t LPU, std::int32_t& ierr);
// Frees the description and the model state, so that another set-up starts afresh. ierr 0.
void DEALLOC_VAWTBEM_VARIABLES(std::int32_t LPU, std::int32_t& ierr);

// The blade's elements (lengths, outward directions, distances from mid-length, blade length,
// rotor radius) from NODECOORD of the made description and, with STATIONS, the station
// geometry (positions, frames and the model state's STATIONNORMAL). An element without an
// outward normal at a station counts error 53 and sets ierr -1 with nothing printed. Returns
// the blade's aspect ratio.
double build_vawt_geometry(bool STATIONS, std::int32_t& ierr);

// The description, the model state and the airfoil tables from the turbine records (IREC
// integer, RREC real); the airfoil file AEROFILE is read by name. Failures print the routine
// line (after the vertical-axis error log when the airfoil tables failed) and leave ierr
// negative; a degenerate station is silent.
void INIT_ORVA2_VAWTBEM(std::int32_t IUNIT, float RHOA, float AIDYVI,
                        std::span<const std::int32_t> IREC, std::span<const float> RREC,
                        std::string_view AEROFILE, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
