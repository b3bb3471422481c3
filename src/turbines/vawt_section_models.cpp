/*
 * Turns the flow at one blade element into coefficients, loads, a dynamic lift, inflow rates and a
 * tip-loss factor. The load routine forms speed, angle and Reynolds number, then calls the table
 * look-up, which logs the failed search before the loads log their own error. The stall and inflow
 * routines only read their states and return rates, so repeated calls with the same input agree.
 * Apart from the error log, nothing is kept between calls.
 */
#include "turbines/vawt_section_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/constants.h"
#include "turbines/vawt_bem_helpers.h"

namespace orva::vawt_bem {

namespace {

using I32 = std::int32_t;

// Counts a failed search; true when the bracket is usable.
bool search_ok(I32 status) {
  if (status == -1) LOGERROR(vawt_error_log(), kSearchNotConverged);
  if (status == -2) LOGERROR(vawt_error_log(), kOutsideLibrary);
  return status >= 0;
}

}  // namespace

void INTERPOLATECOEFFICIENTSVAWT(I32 /*MODE*/, double RE, double AOA, const ElementTables& t,
                                 double& CL, double& CD, double& CM, I32& ierr) {
  // Each search reports on a status of its own, so a failure that came in does not fail this
  // look-up again.
  I32 status = 0, b1 = 1, b2 = 1, i1 = 1, i2 = 1, j1 = 1, j2 = 1;
  auto failed = [&] {
    if (search_ok(status)) return false;
    ierr = status;
    return true;
  };
  // The Reynolds search comes first because b1 and b2 pick the angle columns. Each column gets its
  // own angle search, so the two blocks may list different angles.
  BISECTSEARCH(t.RENUMBERS, t.NREBLOCKS, RE, b1, b2, status);
  if (failed()) return;
  BISECTSEARCH(t.AOATABLE.column(b1), t.NAOAPOINTS(b1), AOA, i1, i2, status);
  if (failed()) return;
  BISECTSEARCH(t.AOATABLE.column(b2), t.NAOAPOINTS(b2), AOA, j1, j2, status);
  if (failed()) return;
  const double tre = (RE - t.RENUMBERS(b1)) / (t.RENUMBERS(b2) - t.RENUMBERS(b1));
  // Blends the lower bracket rows of both blocks at tre; high does the same for the upper rows.
  // With lift 0 and 9 in one block, 0 and 18 in the next, angles 0 and 90 and tre 0.5, angle 5
  // gives 13.5 * 5 / 90 = 0.75.
  auto low = [&](const Matrix1<const double>& x) { return x(i1, b1) + tre * (x(j1, b2) - x(i1, b1)); };
  auto high = [&](const Matrix1<const double>& x) { return x(i2, b1) + tre * (x(j2, b2) - x(i2, b1)); };
  const double alo = low(t.AOATABLE), ahi = high(t.AOATABLE);
  const double ta = (AOA - alo) / (ahi - alo);
  auto value = [&](const Matrix1<const double>& x) { return low(x) + ta * (high(x) - low(x)); };
  // Written only after all three searches succeed, so a failure leaves the caller's coefficients
  // untouched.
  CL = value(t.CLTABLE);
  CD = value(t.CDTABLE);
  CM = value(t.CMTABLE);
}

void STEADYAEROSECTIONLOADS(double RHO, double VISCOSITY, double CHORD,
                            std::span<const double> VREL, const ElementTables& t,
                            double UPPERSTALL, double& L, double& D, double& M, double& AOA,
                            I32& ierr) {
  const View1<const double> v(VREL);
  const double speed = std::sqrt(v(1) * v(1) + v(2) * v(2));
  // Near standstill the direction means little, so the angle is put one degree past the stall
  // angle; the look-up still runs with it.
  AOA = speed < 0.1 ? UPPERSTALL + 1.0 : std::atan2(v(2), v(1)) * kDegreesPerRadian;
  const double re = speed * RHO * CHORD / VISCOSITY;
  double cl = 0.0, cd = 0.0, cm = 0.0;
  INTERPOLATECOEFFICIENTSVAWT(1, re, AOA, t, cl, cd, cm, ierr);
  if (ierr < 0) {
    LOGERROR(vawt_error_log(), kInterpolation);
    return;
  }
  const double q = 0.5 * RHO * speed * speed;
  L = cl * q * CHORD;
  D = cd * q * CHORD;
  M = cm * q * CHORD * CHORD;
}

void OYEVAWT(I32 OLDFLAG, double X, double AOA, double CL, double ALPHA0,
             View1<const double> SLOPES, View1<const double> LIMITS, double TAU, double& CLDYN,
             double& XQS, I32& NEWFLAG, double& XRATE) {
  const double s = AOA >= ALPHA0 ? SLOPES(1) : SLOPES(2);
  const double sigma = CL < 0.0 ? -1.0 : 1.0;
  if (AOA > LIMITS(1)) {
    XQS = 1.0;
  } else if (AOA < LIMITS(2)) {
    // The sign of the separation state tells the side and its size the degree: 0 attached, 1 fully
    // separated.
    XQS = -1.0;
  } else if (std::abs(AOA - ALPHA0) < 2.0) {
    XQS = 0.0;
  } else {
    // The attached fraction has no value when the lift lies on the other side of the linear
    // curve (or the curve is flat): the section counts as fully separated on its lift's side.
    const double ratio = CL / ((AOA - ALPHA0) * s);
    // A flat curve gives infinity, or NaN when the lift is 0 too; the comparison rejects NaN and
    // isfinite the infinity.
    if (ratio >= 0.0 && std::isfinite(ratio)) {
      const double q = std::sqrt(ratio);
      // Inverts the lift formula used for CLDYN within the limits. Full linear lift has q = 1 and
      // gives 0; a quarter of it has q = 0.5 and gives 1.
      XQS = sigma * (1.0 - (2.0 * q - 1.0) * (2.0 * q - 1.0));
    } else {
      XQS = sigma;
    }
  }
  XRATE = (XQS - X) / TAU;

  const bool above = AOA > ALPHA0, below = AOA < ALPHA0;
  const bool same_side = (below && X < 0.0) || (above && X > 0.0);
  bool dynamic = false;
  if (above && X < 0.0) {
    NEWFLAG = -1;
    // Tests the old flag, so the step that first raises the flag still uses dynamic lift; later
    // ones are static until the state reaches the angle's side.
    dynamic = OLDFLAG == 0;
  } else if (below && X > 0.0) {
    NEWFLAG = 1;
    dynamic = OLDFLAG == 0;
  } else if (OLDFLAG == -1 || OLDFLAG == 1) {
    NEWFLAG = same_side ? 0 : OLDFLAG;
  } else {
    NEWFLAG = OLDFLAG;
    dynamic = OLDFLAG == 0;
  }
  if (!dynamic) {
    CLDYN = CL;
    return;
  }
  // An integrated state can overshoot 1, which would make the root below imaginary.
  const double xc = std::clamp(X, -1.0, 1.0);
  const double root = 1.0 + std::sqrt(1.0 - std::abs(xc));
  const double g = root * root;
  if (AOA >= LIMITS(2) && AOA <= LIMITS(1)) {
    // g runs from 4 when attached to 1 when separated, hence the quarter. X = 0.36 gives 1.8
    // squared = 3.24, and slope 0.1 at 5 degrees gives 0.405.
    CLDYN = s * 0.25 * (AOA - ALPHA0) * g;
  } else {
    CLDYN = CL * AOA < 0.0 ? CL : CL * g;
  }
}

void INFLOWDELAYVAWT(std::span<const double> WQS, std::span<const double> WQSRATE,
                     std::span<const double> W, std::span<const double> WINT, double RADIUS,
                     std::span<const double> V0, std::span<double> WRATE,
                     std::span<double> WINTRATE) {
  const double v0 = std::max(MAGNITUDE(V0), 0.1);
  const double a = MAGNITUDE(WQS) / v0;
  // The cap keeps the denominator at 0.35 or more; uncapped, it would reach zero near a = 0.77 and
  // then turn the lag negative.
  const double tau1 = 1.1 / (1.0 - 1.3 * std::min(a, 0.5)) * RADIUS / v0;
  const double tau2 = 0.263 * tau1;
  const View1<const double> wqs(WQS), wqsrate(WQSRATE), w(W), wint(WINT);
  const View1<double> wrate(WRATE), wintrate(WINTRATE);
  for (I32 i = 1; i <= 3; ++i) {
    wintrate(i) = (wqs(i) + kInflowGain * tau1 * wqsrate(i) - wint(i)) / tau1;
    wrate(i) = (wint(i) - w(i)) / tau2;
  }
}

void PRANDTL(I32 NB, double HALFLENGTH, double DIST, std::span<const double> VREL,
             std::span<const double> NORMAL, double& F) {
  const double speed = MAGNITUDE(VREL);
  if (speed <= 0.1) {
    F = 1.0;
    return;
  }
  const double c = std::abs(DOT(VREL, NORMAL)) / speed;
  // As c goes to 0 the factor below tends to 1, so this returns the limit without dividing by
  // zero.
  if (c <= 1e-6) {
    F = 1.0;
    return;
  }
  // Three blades, half length 5, DIST 2.5 and c = 1 give exponent -1.5 and about 0.857. At the
  // blade end acos gives 0, and the floor keeps F at 0.1.
  F = std::max(0.1, kTwoOverPi * std::acos(std::exp(-NB * (HALFLENGTH - DIST) / (2.0 * DIST * c))));
}

}  // namespace orva::vawt_bem
