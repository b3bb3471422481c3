// The adaptive observer of a dynamically positioned vessel's horizontal motion: from measured
// position and heading it estimates a low-frequency motion with velocities and an environmental
// bias, separates a wave-frequency motion modelled as three harmonic oscillators, adapts the
// oscillator frequencies, and optionally runs a PD control law with feed-forward.
//
// Estimator state X (single precision, kept by the caller between samples), 1-based words:
//   1-3 position x, y (global) and heading;  4-6 velocities dx/dt, dy/dt (global) and yaw rate;
//   7-9 bias (current velocity in global axes with bias mode 0, bias force in body axes
//       otherwise; 9 the yaw-moment bias);
//   10-12 oscillator displacements (x, y, heading), 13-15 their rates, 16-18 their frequencies;
//   19-21 the control error written by the control law.
// Adaptation record G (14 values): 1, 2 frequency limits; 3-8 sensitivities (psi1 of the three
// oscillators, then psi2); 9-11 frequency variances; 12-14 smoothed innovation variances.
// Angles in radians.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// One sample of the observer with sample counter NSAMP (0 for a system's first sample; written
// back advanced by one, at most 301). Counter 0..20 averages the measurements and sets the
// record up; later samples correct the state with the innovations, adapt the frequencies from
// counter 300 on (IADAPT = 1), run the control law (ICTRL != 0, else TAU = FAPP) and predict
// the state one step DT ahead. Array lengths: X 21, ZM/XD/FAPP/FFF/DMAS/CQ/TAU/INNOV/VD/S 3,
// OFF 2, GAIN 6, KEST 15, LFMAT 9, G 14.
// S is the set point the low-frequency prediction pulls towards: the XD of the last sample with
// the control loop on (zero before any such sample). The caller keeps it with X and G, one per
// positioning system, so that two vessels never pull towards each other's set point.
void DYNPO(std::span<float> X, std::span<const float> ZM, std::span<const float> XD,
           std::span<const float> OFF, std::span<const float> FAPP, std::span<const float> FFF,
           std::span<const float> DMAS, std::span<const float> CQ, float VREF,
           std::span<const float> GAIN, std::span<const float> KEST, std::span<const float> LFMAT,
           float DT, std::int32_t ICTRL, std::int32_t IBIAS, std::int32_t& NSAMP,
           std::span<float> TAU, std::span<float> INNOV, std::span<float> G,
           std::span<const float> VD, std::span<const std::int32_t> IDP,
           std::span<const float> RDP, std::int32_t IADAPT, std::span<float> S);

// Propagates the three oscillators XH = X(10..18) over DT (exact harmonic motion). A frequency
// of zero moves its displacement on at constant rate.
void HFMOD(std::span<float> XH, float DT);

// Control law: error E (vessel axes) of the controlled point (OFF from the reference point,
// vessel axes) and heading against the set point XD, velocity error against VD, PD gains GAIN,
// feed-forward F0 subtracted; bias feed-forward W subtracted directly (IBIAS != 0) or through
// the quadratic coefficients CQ (IBIAS = 0). TAU = the 3 control forces.
void CONTR(std::span<const float> X, std::span<const float> W, std::span<float> E,
           std::span<const float> F0, std::span<const float> XD, std::span<const float> OFF,
           std::span<const float> GAIN, std::span<const float> CQ, std::int32_t IBIAS,
           std::span<float> TAU, std::span<const float> VD);

// Force F = (Fx, Fy global, Mz) of one mooring line on the vessel at XB = (x, y, heading): the
// line runs from the vessel point XF (vessel axes) to the anchor XA (global); its tension is
// interpolated in YTAB over the horizontal distances XTAB (N points). ierr = 0, or LINT1's
// status for an empty table, or -1 with a report when the vessel point lies straight above the
// anchor (the direction is undefined; F is then 0).
void ESTNLF(std::span<const float> XB, std::span<const float> XA, std::span<const float> XF,
            std::span<const float> XTAB, std::span<const float> YTAB, std::span<float> F,
            std::int32_t N, std::int32_t IUNIT, std::int32_t& ierr);

// Correction of the state X(1..15) by the innovations INNOV (x, y in predicted vessel axes,
// heading) with the fixed gains KEST(1..15). IADAPT = 1 corrects the oscillator states too.
// The bias X(7), X(8): IBIAS < 1 (a current velocity) corrected in global axes, divided by the
// larger of its own magnitude and VREF; otherwise corrected as given.
void STAUP(std::span<float> X, std::span<const float> INNOV, std::span<const float> KEST,
           float VREF, std::int32_t IBIAS, std::int32_t IADAPT);

// One recursive-prediction-error step with forgetting factor LAMBDA for the three oscillator
// frequencies XH(7..9) (XH = X(10..18)): updates the covariances PCOV(3) (regularised by EPS),
// the frequencies (kept within G..GMAX) and the sensitivities SENS(6) (psi1 of the three
// oscillators, then psi2) from the innovations and their variances VAR(3).
void PARUP(std::span<float> XH, float G, float GMAX, std::span<const float> KEST, float DT,
           std::span<const float> INNOV, std::span<float> SENS, std::span<float> PCOV,
           float LAMBDA, std::span<const float> VAR, float EPS);

// Predicts the low-frequency state X(1..6) one step DT ahead by Heun's method from the applied
// forces FAPP, the feed-forward forces FFF, damping (quadratic with bias mode 0, linearised about
// VREF otherwise, with the bias XBIAS), the restoring force LFMAT (3 x 3) times the distance from
// the set point S, and the mooring lines of the positioning system records IDP/RDP, divided by
// the masses DMAS.
void LFMOD(std::span<const std::int32_t> IDP, std::span<const float> RDP, std::span<float> X,
           std::span<const float> XBIAS, std::span<const float> FAPP, std::span<const float> FFF,
           std::span<const float> S, std::span<const float> DMAS, std::span<const float> CQ,
           float VREF, std::span<const float> LFMAT, std::int32_t IBIAS, float DT);

}  // namespace orva
