// The blade-element-momentum model of the horizontal-axis rotor: one evaluation (BEMTIMESTEP)
// with its helpers: coefficient look-up, quasi-steady section loads, dynamic stall, dynamic
// inflow, tip loss and wake direction, and small vector helpers. Errors are counted in the
// horizontal-axis error log (bem_error_log.h); a failing routine sets its status negative and
// nothing here resets a status to 0.
//
// Angles of attack, zero-lift angles, stall limits and the airfoil tables are in degrees; azimuth,
// skew and wake angles in radians. Elements are numbered blade by blade: element
// k = j + (b - 1) * NELEMBLADE is station j of blade b. Vectors of three components per element
// or station are stored component first.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"
#include "turbines/airfoil_tables.h"
#include "turbines/hawt_bem_state.h"

namespace orva::hawt_bem {

inline constexpr double kTwoOverPi = 0.6366197546520227;

// --- Vector helpers ---------------------------------------------------------------------------

// Euclidean norm of a vector of any length (0 when empty).
double MAGNITUDE(std::span<const double> v);
// c = a x b; operands not of length 3 give c = 0 and error 2.
void CROSS(std::span<double> c, std::span<const double> a, std::span<const double> b);
// y(1:n) = A x; a mismatch of the sizes gives y(1:n) = 0 and error 1.
void MATVECMULT(std::span<double> y, Matrix1<const double> A, std::span<const double> x,
                std::int32_t n);
// C(1:m, 1:n) = A B; a mismatch gives C(1:m, 1:n) = 0 and error 1.
void MATMATMULT(Matrix1<double> C, Matrix1<const double> A, Matrix1<const double> B,
                std::int32_t m, std::int32_t n);

// --- Table look-up ----------------------------------------------------------------------------

// Neighbours lower and lower + 1 around x in the first n values of a rising list. ierr -2:
// x outside the list or n below 2; -1: no bracket after 100 halvings. Only failures set ierr.
void BISECTSEARCH(View1<const double> list, std::int32_t n, double x, std::int32_t& lower,
                  std::int32_t& upper, std::int32_t& ierr);
// The straight line through (x1, y1) and (x2, y2) at x.
void INTERPOLATE(double x1, double y1, double x2, double y2, double x, double& y);
// Cl, Cd and Cm of one element at (Re, alpha), interpolated in Re and then in the angle; on
// failure (errors 18, 19) they are left unchanged, and a status of -1 or -2 on entry fails
// again. PRINT 1 writes the interpolation table on LPU.
void INTERPOLATECOEFFICIENTS(double Re, double alpha, const ElementTables& t, double& Cl,
                             double& Cd, double& Cm, std::int32_t LPU, std::int32_t PRINT,
                             std::int32_t& ierr);

// --- Section loads ----------------------------------------------------------------------------

// The quasi-steady angle of attack and loads per unit span of every element, from its velocity
// components in the section frame. STALLLIMITS (2, element): the angle for an element whose
// in-plane speed is below 0.1 is its upper limit + 1. A failed look-up counts error 20 and stops
// (later elements keep their values).
struct SectionLoadsArgs {
  std::int32_t NELEMENTS = 0;
  AirfoilTables tables;
  double RHO = 0.0;
  double VISCOSITY = 0.0;
  std::span<const double> CHORD;
  std::span<const double> INDUCEDVELLOCAL, FREESTREAMLOCAL, ROTATIONVELLOCAL;  // (3, element)
  std::span<double> LIFT, DRAG, PITCHMOMENT, AOA;
};
void STEADYAEROSECTIONLOADS(const SectionLoadsArgs& a, std::span<const double> STALLLIMITS,
                            std::int32_t LPU, std::int32_t PRINT, std::int32_t& ierr);
// The same without the spanwise velocity: angle 0 and no loads below an in-plane speed of 0.1.
void STEADYAEROSECTIONLOADSZEROVRELZ(const SectionLoadsArgs& a, std::int32_t LPU,
                                     std::int32_t PRINT, std::int32_t& ierr);

// --- Dynamic stall ----------------------------------------------------------------------------

// Zero-lift angle, lift slopes (above, below) and stall limits (upper, lower) of one element at
// Re: from the file's per-block values when it gave them, else from the lift curve.
void INITIALIZEDYNAMICSTALL(double Re, const ElementTables& t, double& ALPHA0,
                            View1<double> LIFTSLOPES, View1<double> STALLLIMITS,
                            std::int32_t& ierr);
// The dynamic lift coefficient Cl from the quasi-steady ClS; e is the separation state, lagging
// with the time constant tau (set to its quasi-steady value when FIRST).
void OYE(bool FIRST, double alpha, double ClS, double alpha0, View1<const double> slopes,
         View1<const double> limits, double dt, double tau, double& Cl, double& e);

// --- Inflow, tip loss, wake -------------------------------------------------------------------

// The dynamic inflow filter: the filtered induced velocity of every element from the
// quasi-steady one; FIRST (cleared here) starts the filter at the quasi-steady values. PRINT
// not 0 writes the filter table on LPU.
void INFLOWDELAY(bool& FIRST, std::int32_t NBLADES, std::int32_t NELEMBLADE, double RTIP,
                 std::span<const double> RADIUS, std::span<double> INFLOWFILTER,
                 std::span<const double> FREESTREAM, std::span<const double> INDUCEDVELQS,
                 double DT, std::span<const double> AZIMUTH, std::span<double> INDUCEDVEL,
                 std::int32_t LPU, std::int32_t PRINT);
// Tip and root loss factor of one station (OPTION 1: skewed inflow). PRINT 1 writes one line.
void PRANDTL(std::int32_t TIP, std::int32_t ROOT, std::int32_t OPTION, double Vp, double V0,
             double Va, double chi, std::int32_t NBLADES, double r, double RHUB, double RTIP,
             double& F, std::int32_t LPU, std::int32_t PRINT);
// Mean wake vector, its angle to the rotor axis and its azimuth (OPTION 1 or 2; any other
// counts error 33 and sets ierr -1). AXIAL: axial induced velocity per element.
void WAKEDIRECTION(std::int32_t OPTION, std::int32_t NELEMENTS, std::int32_t NBLADES,
                   std::span<const double> FREESTREAM, std::span<const double> AXIAL,
                   std::span<const double> RADIUS, double RHUB, double RTIP,
                   std::span<double> WAKE, double& ANGLE, double& AZIMUTH, std::int32_t LPU,
                   std::int32_t PRINT, std::int32_t& ierr);

// --- One evaluation ---------------------------------------------------------------------------

// What the rotor evaluation hands in; the airfoil tables and the carried state are the state
// record's.
struct RotorInput {
  std::int32_t NELEMENTS = 0;
  std::int32_t NBLADES = 0;
  std::int32_t NELEMBLADE = 0;
  double DT = 0.0;
  double RHO = 0.0;
  double VISCOSITY = 0.0;
  double RTIP = 0.0;
  double RHUB = 0.0;
  std::span<const double> CHORD, RADIUS, ELEMLENGTH;  // (element)
  std::span<const double> ANNULUSAREA;                // (station)
  double OMEGA = 0.0;
  std::span<const double> TSECTION, TROTOR;           // (3, 3, element)
  std::span<const double> POSITION, WINDVEL, ELEMVEL; // (3, element)
  std::int32_t PITCHMOMENTSWITCH = 0;
};

// One blade-element-momentum evaluation in eight stages: element kinematics, quasi-steady
// section loads, blade averages and tip loss, dynamic stall and element loads, momentum
// balance, quasi-steady induced velocities, dynamic inflow and the skewed-wake correction.
// ROTORLOADS (6) and ELEMLOADS (6, element) receive the loads; a failed look-up ends the
// evaluation after stage 2 (errors 20 and 35) with the loads and induced velocities as they
// were. Allocates nothing.
void BEMTIMESTEP(const RotorInput& in, HawtBemState& s, bool& FIRSTINFLOW, bool& FIRSTSTEP,
                 std::span<double> ROTORLOADS, std::span<double> ELEMLOADS,
                 std::int32_t& ierr);

}  // namespace orva::hawt_bem
