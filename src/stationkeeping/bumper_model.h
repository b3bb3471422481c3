// The bumper: a straight segment on one body (segment A on body 1) pushing against a straight
// segment on another (segment B on body 2) with a tabulated compression characteristic of the
// shortest distance between them and a nonlinear damping term; no friction. One algorithm in two
// precisions: D_FOBUMP for the bumper coupling (type 6, FOCPL6), FOBUMP for the bumper element
// (positioning element type 7, FOELM3), whose segment B is fixed in earth.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "stationkeeping/contact_end.h"
#include "stationkeeping/coupling_model.h"

namespace orva {

template <class R>
struct BumperData {
  std::span<const R> a1, a2;  // segment A's ends, body-1 axes
  std::span<const R> b1, b2;  // segment B's ends, body-2 axes (global axes when earth)
  R vlim;                     // below it a damping exponent under 1 becomes linear
  R exponent;                 // of the damping law
  std::int32_t method;        // interpolation of force and damping, 1-4
  std::int32_t npt;
  std::span<const R> d, f, c;  // the characteristic: distances (increasing), forces, dampings
};

// Values 1 the normal force, 2-4 the force on body 1 in global axes, 5 always 0; then the force
// and moment on each end about its origin in its axes (zero for an earth end).
template <class R>
struct BumperResult {
  std::array<R, 5> values{};
  std::array<R, 6> end1{};
  std::array<R, 6> end2{};
};

// One evaluation. Failures (ierr -1, reported under "D_FOBU" or "FOBUMP"): segments on one line
// (" Lines are overlapping" on lpu, label 110), a singular system for the closest points (label
// 130), a failed interpolation (labels 112, 114, 122, 124). The coupling takes segments with
// |U x W|^2 <= 1e-10 as parallel, the element only exactly parallel ones.
void D_FOBUMP(const ContactEnd& body1, const ContactEnd& body2, const BumperData<double>& bumper,
              BumperResult<double>& out, std::int32_t lpu, std::int32_t& ierr);
void FOBUMP(const ContactEnd& body1, const ContactEnd& body2, const BumperData<float>& bumper,
            BumperResult<float>& out, std::int32_t lpu, std::int32_t& ierr);

// The distance DIST of point X from the line through A with unit direction U, and the
// projection T = (X - A) . U; returns T^2. A negative rounding remainder under the root counts
// as 0. The double-precision twin of PTL.
double D_PTL(std::span<const double, 3> X, std::span<const double, 3> A,
             std::span<const double, 3> U, double& DIST, double& T);

// The bumper coupling: the lower-numbered body's call computes, keeps the other end's result and
// publishes; the higher-numbered body's call returns the kept result, values 2-4 being the force
// on body 2. Any failure: ierr -1 and "FOCPL6" label 100.
void FOCPL6(const CouplingModel& m, std::int32_t& ierr);

// The bumper element of a body against a segment fixed in earth. RESULT (9 doubles): the normal
// force, the force and moment on the body in its axes, then two zeros. Keeps the normal force in
// RELM word 17. Published in every call of the dynamic program (MODULE 3) with IHLA 1 and the
// element's export flag, or with IVIS 1. Failure: ierr -1 and "FOELM3" label 0.
void FOELM3(double TIME, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const double> STATE, std::span<const double> GAMMA,
            std::span<const double> VELLOC, std::span<double> RESULT, std::int32_t ITER,
            std::int32_t IHLA, std::int32_t IVIS, std::int32_t MODULE, std::int32_t IBODY,
            std::int32_t NOBJ, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
