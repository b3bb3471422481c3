// The fender: a point on one body (body 1) pressing against a plane rectangle on another (body
// 2) with a tabulated compression characteristic, a nonlinear damping term and Coulomb friction
// through a friction spring. One algorithm in two precisions: D_FOFEN for the fender coupling
// (type 5, FOCPL5), FOFEN for the berthing fender element (positioning element type 2, FOELM2),
// where either end may be earth.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "stationkeeping/contact_end.h"
#include "stationkeeping/coupling_model.h"

namespace orva {

// The fender's words in its records. Geometry is in the axes of the body it sits on (global
// axes for an earth end); the state words are written back.
template <class R>
struct FenderData {
  std::int32_t& contact;     // -2 never evaluated, -1 inactive, 0 active
  std::int32_t& free;        // 1: free (outside or beyond d(NPT)) at the last state update
  std::int32_t& stick_flag;  // 0 sticking, 1 sliding
  std::int32_t& first_call;  // 0 until the first evaluation
  std::span<R> stick;        // 3: without gap the stick point, with gap the friction elongation
  std::span<R> ref1;         // 6: body 1's position and Euler angles at the last friction update
  std::span<R> ref2;         // 6: the same of body 2
  std::span<const R> point;  // P, the fender point (body 1)
  std::span<const R> plane;  // Q, a point of the plane (body 2)
  std::span<const R> normal;  // n, the plane's unit normal towards the free side
  std::span<const R> xaxis;   // a and b, the plane's axes, with the half-lengths
  std::span<const R> yaxis;
  R hx, hy;
  std::span<const R> roller;  // r, the roller axis (model 2)
  R vlim;                     // below it a damping exponent under 1 becomes linear
  R kf, mus, mud;             // friction stiffness, static and sliding coefficients
  R exponent;                 // of the damping law
  std::int32_t model;         // 1 point, 2 roller
  std::int32_t method;        // interpolation of force and damping, 1-4
  std::int32_t iter;          // 0 commits the friction state
  std::int32_t npt;
  std::span<const R> d, f, c;  // the characteristic: distances (increasing), forces, dampings
};

// The six values (1 the contact force's magnitude, 2-4 the force on body 1 in global axes, 5 the
// normal force, 6 the friction force) and the force and moment on each end about its origin in
// its axes (zero for an earth end).
template <class R>
struct FenderResult {
  std::array<R, 6> values{};
  std::array<R, 6> end1{};
  std::array<R, 6> end2{};
};

// One evaluation. Both ends earth: a line on lpu, ierr -1 and "FOFEN " label 100, no state
// written. A failed interpolation: ierr -1, "FOFEN " label 112/114 (force, linear/parabolic) or
// 122/124 (damping); the contact state, free flag and first-call flag are still stored.
void D_FOFEN(const ContactEnd& body1, const ContactEnd& body2, FenderData<double>& fender,
             FenderResult<double>& out, std::int32_t lpu, std::int32_t& ierr);
void FOFEN(const ContactEnd& body1, const ContactEnd& body2, FenderData<float>& fender,
           FenderResult<float>& out, std::int32_t lpu, std::int32_t& ierr);

// The fender coupling: the lower-numbered body's call computes and keeps the other end's result;
// the higher-numbered body's call returns it and publishes. Values 2-4 hold the force on the
// fender body in both calls; values 11 and 12 the normal and friction force. Any failure: ierr
// -1 and "FOCPL5" label 100.
void FOCPL5(const CouplingModel& m, std::int32_t& ierr);

// The berthing fender of a body against earth (KELM word 8: 1 the point on the body, 0 the plane
// on the body). RESULT (9 doubles): the force magnitude, the force and moment on the body in its
// axes, the normal force, the friction force. Published in every call of the dynamic program
// (MODULE 3) with IHLA 1 and the element's export flag, or with IVIS 1. Failure: ierr -1 and
// "FOELM2" label 0.
void FOELM2(double TIME, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const double> STATE, std::span<const double> GAMMA,
            std::span<const double> VELLOC, std::span<double> RESULT, std::int32_t ITER,
            std::int32_t IHLA, std::int32_t IVIS, std::int32_t MODULE, std::int32_t IBODY,
            std::int32_t NOBJ, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
