// Wind-turbine load adapters: the wind at the rotor's blade elements, and one rotor evaluation
// with its controller step, the generator torque handed to the turbine's moment coupling and one
// result row. The rotor models and controllers are those of src/turbines.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The wind at every blade element of the horizontal-axis rotor (GETWIND_WT: WINDVEL of its
// description in its rotor frame, body y, z, x, at the element positions POSITION) or at every
// element of every azimuth station of the vertical-axis rotor (GETWIND_VWT: WINDVEL at
// STATIONPOS, in the axes of GAMMA2, the matrix of the coupling's other body; the rotor
// evaluation replaces it from the hub wind). Wind models below 10 give every element the wind
// at the body VEL (global); from 10 on the wind field is asked at each element's global position
// (STATEW 1-3 plus the element position turned by GAMMA) at TIME. A failing query: ierr -1 and
// ERRMES under the routine's name, label 100.
void GETWIND_WT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                std::int32_t MODEL, std::span<const float> VEL, std::int32_t LPU,
                std::int32_t& ierr);
void GETWIND_VWT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                 std::span<const double> GAMMA2, std::int32_t MODEL, std::span<const float> VEL,
                 std::int32_t LPU, std::int32_t& ierr);

// The horizontal-axis rotor on body IBODY: its six loads W (body axes) at the wind VEL at the
// body (global). GAMMA_ALL, VEL_ALL and STATE_ALL hold 9, 6 and 12 values per body. In the
// dynamic program (IPROG 3) the controller (ICTRL 0 the built-in regulators, else the external
// one) steps only at IENTER 0, and word 4 of the moment coupling's real record RCPL becomes
// minus the generator torque, word 5 zero. Bit 0 of ISTORE writes a row of
// "WindTurbineResults.txt" (on the unit the set-up opened it on). A failing rotor evaluation or controller:
// the line "ERROR RETURN FROM ROUTINE: orva2_senkil" and its status.
void ORVA2_SENKIL(std::int32_t IPROG, std::int32_t IENTER, double TIME, std::span<const float> VEL,
                  double DTSUB, std::int32_t IBODY, std::span<const double> GAMMA_ALL,
                  std::span<const double> VEL_ALL, std::span<const double> STATE_ALL,
                  std::span<double> W, std::span<double> RCPL, std::int32_t ICTRL,
                  std::int32_t ISTORE, std::int32_t LPU, std::int32_t& ierr);
// The vertical-axis rotor on body IBODY, turning relative to body IOTHER (0: the earth): its six
// loads W (body axes) at every evaluation of the step; its torque controller steps at IENTER 0
// once per controller interval (CONTROLTIMESTEP of VAWT_CONTROL) and then clears the ghost
// blades' extra pitch. Rows go to "VAWTResults.txt" on the unit its set-up opened it on; a
// failure prints "ERROR RETURN FROM ROUTINE: orva2_vturb".
void ORVA2_VTURB(std::int32_t IPROG, std::int32_t IENTER, double TIME, std::span<const float> VEL,
                 double DTSUB, std::int32_t IBODY, std::int32_t IOTHER,
                 std::span<const double> GAMMA_ALL, std::span<const double> VEL_ALL,
                 std::span<double> W, std::span<double> RCPL, std::int32_t ISTORE,
                 std::int32_t LPU, std::int32_t& ierr);

// What the force sums need of a body's turbine (KBDY words 157 and 162): its moment coupling's
// real record (words 1-5), the body at the coupling's other end (0 none) and the controller code.
struct TurbineCoupling {
  std::span<double> rcpl;
  std::int32_t other = 0;
  std::int32_t control = 0;
};
// ierr -1 (the caller reports) when the records do not hold the coupling.
TurbineCoupling turbine_coupling(std::span<std::int32_t> IWA, std::int32_t IBODY,
                                 bool HORIZONTAL, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
