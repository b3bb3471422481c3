// One evaluation of the vertical-axis rotor's blade-element-momentum model with ghost blades.
// NGHOST ghost blades, evenly spaced and turning with the rotor, each carry the elements of one
// real blade; the induced velocity lives at NGHOST azimuth stations fixed in the rotor frame.
// Each ghost blade takes wind and induced velocity from the two stations beside it and hands its
// force back to them, scaled by real over ghost blades; the momentum balance, tip loss and the
// inflow lag act per station. Nothing is advanced in time: the evaluation returns the element
// loads and the rates of all states, which the adapter integrates.
//
// State layout (VAWTSTATES, STATERATES): separation x of element e of ghost blade g at
// (g - 1) NE + e; induced velocity W of element e at station k at NE NG + 3 ((k - 1) NE + e - 1)
// + c; its intermediate stage at 4 NE NG + the same offset. Station k stands at azimuth
// (k - 1/2) 2 pi / NG; ghost blade g at AZIMUTH0 - pi/2 + (g - 1) 2 pi / NG.
#pragma once

#include <cstdint>
#include <span>

#include "turbines/vawt_bem_state.h"

namespace orva::vawt_bem {

// What the rotor and its description hand an evaluation; arrays per (element, ghost blade) or
// (element, station), vectors component first, rotor frame unless said.
struct VawtStepInput {
  std::int32_t NBLADES = 0;
  std::int32_t NELEMBLADE = 0;
  std::int32_t NGHOST = 0;
  double BLADELENGTH = 0.0;
  double ROTORRADIUS = 0.0;
  std::span<const double> STATIONPOS;     // (3, NE, NG); components 1 and 2 read
  std::span<const double> STATIONNORMAL;  // (3, NE, NG)
  double AZIMUTH0 = 0.0;
  double OMEGA = 0.0;
  double RHO = 0.0;
  double VISCOSITY = 0.0;
  std::span<const double> CHORD, ELEMLENGTH, MIDDISTANCE;  // (NE)
  std::span<const double> TSECTION;       // (3, 3, NE, NG): rotor to section frame
  std::span<const double> TSTATION;       // (3, 3, NE, NG): rotor to station frame
  std::span<const double> ELEMVEL;        // (3, NE, NG): velocity of the elements from rotation
  std::span<const double> WINDVEL;        // (3, NE, NG): wind at the stations
  // Fixed tip-loss factor; negative selects the computed one.
  double TIPLOSSFACTOR = -1.0;
};

// The stations beside ghost-blade azimuth psi_g: next kn and previous kp, the previous one's
// azimuth psi_p and the fraction t from kp to kn. At and within half a station spacing of 0
// the bracket is (NG, 1).
struct StationBracket {
  std::int32_t kn = 1, kp = 1;
  double psi_p = 0.0, t = 0.0;
};
StationBracket station_bracket(double psi_g, std::int32_t NG);

// The ghost blade whose loads stand for real blade b of NB on NG ghost blades: the one at, or
// the last before, the real blade's angle.
inline std::int32_t ghost_of_blade(std::int32_t b, std::int32_t NB, std::int32_t NG) {
  return (b - 1) * NG / NB + 1;
}

// The per-station field ARR (3, NE, NG) at ghost-blade azimuth psi_g for element e: direction
// interpolated linearly, length interpolated separately.
void INTERPOLATELONGITUDINAL(double psi_g, double psi_p, double dpsi, std::int32_t e,
                             std::int32_t kn, std::int32_t NG, std::span<const double> ARR,
                             std::span<double> OUT);

// Reads STALLSIDE, VAWTSTATES, INDUCEDVELQSRATE, the airfoil tables and stall parameters of s;
// writes STALLSIDENEW, STATERATES, AOA, SEPARATIONQS, INDUCEDVELQS of s and ELEMLOADS (6, NE,
// NG: force, moment of each element of each ghost blade, unscaled). The work arrays WROTOR and
// FSTATION of s are used as they are when of the right size (made at set-up). A failed
// coefficient look-up counts error 20 and ends the call at that element; a positive ierr
// there ends it too; ierr is never set to 0.
void VAWTBEMTIMESTEPWITHGHOSTBLADES(VawtBemState& s, const VawtStepInput& in,
                                    std::span<double> ELEMLOADS, std::int32_t& ierr);

}  // namespace orva::vawt_bem
