// The section models of one blade element of the vertical-axis rotor: coefficient look-up in the
// element's airfoil tables, quasi-steady section loads, the separation-lag stall model, the
// tip-loss factor and the two-stage inflow lag. The stall and inflow models return the rates of
// their states; the time step collects them and the per-step adapter integrates. Failures are
// counted in the vertical-axis error log; a status is only ever set negative. Angles of attack,
// zero-lift and stall angles are in degrees.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"
#include "turbines/airfoil_tables.h"
#include "turbines/hawt_bem.h"

namespace orva::vawt_bem {

inline constexpr double kTwoOverPi = 0.6366197723675814;
// Gain of the inflow-lag rate term, the single-precision 0.6.
inline constexpr double kInflowGain = 0.6000000238418579;

// The same bracket search and straight line as the horizontal-axis model.
using hawt_bem::BISECTSEARCH;
using hawt_bem::INTERPOLATE;

// CL, CD and CM of one element at (RE, AOA), interpolated across the two Reynolds blocks around
// RE and then in the angle. RE or AOA outside a list, or a list of one entry, gives ierr -2
// and error 19; a search that does not end gives -1 and error 18. The look-up stops at the
// first failure; ierr is not set on success. Every caller passes MODE 1.
void INTERPOLATECOEFFICIENTSVAWT(std::int32_t MODE, double RE, double AOA,
                                 const ElementTables& t, double& CL, double& CD, double& CM,
                                 std::int32_t& ierr);

// Lift, drag and moment per unit length and the angle of attack of a section from the first
// two components of its relative velocity. A failed look-up counts error 20 and leaves L, D and
// M as they were.
void STEADYAEROSECTIONLOADS(double RHO, double VISCOSITY, double CHORD,
                            std::span<const double> VREL, const ElementTables& t,
                            double UPPERSTALL, double& L, double& D, double& M, double& AOA,
                            std::int32_t& ierr);

// Separation-lag stall model of one element: from the separation state X and the stall-side
// flag of the last accepted step, the lift coefficient to use, the quasi-static separation, the
// new flag and the rate of X. SLOPES: above, below ALPHA0; LIMITS: upper, lower deep-stall
// angle.
void OYEVAWT(std::int32_t OLDFLAG, double X, double AOA, double CL, double ALPHA0,
             View1<const double> SLOPES, View1<const double> LIMITS, double TAU, double& CLDYN,
             double& XQS, std::int32_t& NEWFLAG, double& XRATE);

// Rates of the two-stage lag of the induced velocity W (intermediate stage WINT) behind its
// quasi-steady value WQS at one element and station; all vectors of 3 in the station frame.
void INFLOWDELAYVAWT(std::span<const double> WQS, std::span<const double> WQSRATE,
                     std::span<const double> W, std::span<const double> WINT, double RADIUS,
                     std::span<const double> V0, std::span<double> WRATE,
                     std::span<double> WINTRATE);

// Tip-loss factor of an element DIST from the blade's mid-length on a blade of half length
// HALFLENGTH, NB blades, for the relative velocity VREL against the station direction NORMAL.
void PRANDTL(std::int32_t NB, double HALFLENGTH, double DIST, std::span<const double> VREL,
             std::span<const double> NORMAL, double& F);

}  // namespace orva::vawt_bem
