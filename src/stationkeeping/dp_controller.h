// The dynamic-positioning control of one body for one time step: the set-point, the demanded
// surge force, sway force and yaw moment (body axes) of its controller with the feed-forward
// forces and manual DP from the co-simulation, and the thrust allocation that turns the demand
// into the thrusters' demanded thrust and direction. DYNPOS serves the first DP data format
// (thrusters of the first model), DYNPOS2 the second. Single precision.
//
// The body's DP work block (from its word 1; the simulation set-up lays it out):
//   1-3, 4-5     the wind filter's numerator and denominator coefficients
//   6-23         the wind filter histories: component c (1 surge, 2 sway, 3 yaw) has its three
//                input samples at 6 + 6(c - 1) and its three output samples at 9 + 6(c - 1)
//   24-26        the thrust at the start
//   27-59        the reference filters (REFDP)
//   60-          the controller block (word 60 is its word 1): PIDSIM/VELPID's words, or for the
//                Kalman-filter controller the low-frequency stiffness matrix (1-9), the estimator
//                state (10-30), the innovations (31-33), the adaptation record (34-47) and
//                the estimator's set point (48-50).
#pragma once

#include <cstdint>
#include <span>

#include "base/record_layout.h"

namespace orva {

// A body's DP work block (its block of DPSTAT, block words from 1): the wind-force filter, the
// thrust at the start, the reference filters and the controller's block.
#define ORVA_DP_WORK_WORDS(X)                                                            \
  X(kWindNumerator, 1)    /* the wind-force low-pass filter: 3 numerator coefficients */ \
  X(kWindDenominator, 4)  /* and 2 denominator coefficients */                           \
  X(kWindHistories, 6)    /* surge, sway, yaw: 3 inputs and 3 outputs each */            \
  X(kThrust, 24)          /* surge, sway force and yaw moment at the start */            \
  X(kReferenceInputs, 27) /* the reference filters: XF, YF, AF (9 each), BF (6) */       \
  X(kReferenceOutputs, 36)                                                               \
  X(kReferenceA, 45)                                                                     \
  X(kReferenceB, 54)                                                                     \
  X(kController, 60) /* the controller's block, below */
// The PID and the velocity controller's block (words from 1).
#define ORVA_DP_WORK_PID_WORDS(X)                                                           \
  X(kGains, 1)          /* three 3 x 3 gain matrices scaled by the horizontal-plane mass */ \
  X(kFilters, 28)       /* 2 wave, then surge, sway, yaw low-pass filters: 6 words each */  \
  X(kFilterStates, 58)  /* the filters' states */                                           \
  X(kIntegralState, 85) /* surge, sway, yaw */
// The Kalman filter's block (words from 1): the stiffness that scales its gains, the estimate
// (low-frequency position and velocity, bias, high-frequency states), the innovations, the
// adaptation and the estimator's set point.
#define ORVA_DP_WORK_KALMAN_WORDS(X)                                        \
  X(kStiffness, 1) /* 3 x 3 */                                              \
  X(kEstimate, 10) /* 21 words: x, y, heading, ..., the bias from word 7 */ \
  X(kInnovations, 31)                                                       \
  X(kAdaptation, 34) /* 14 words */                                         \
  X(kSetPoint, 48)
namespace dpwork {
ORVA_RECORD_LAYOUT(kLayout, ORVA_DP_WORK_WORDS)
template <class T>
using Record = layout::Record<kLayout_kind, T>;
namespace pid {
ORVA_RECORD_LAYOUT(kLayout, ORVA_DP_WORK_PID_WORDS)
template <class T>
using Record = layout::Record<kLayout_kind, T>;
}  // namespace pid
namespace kalman {
ORVA_RECORD_LAYOUT(kLayout, ORVA_DP_WORK_KALMAN_WORDS)
template <class T>
using Record = layout::Record<kLayout_kind, T>;
}  // namespace kalman
}  // namespace dpwork

// The arguments of DYNPOS/DYNPOS2 in their order. Records are spans from their word 1.
struct DpBodyCall {
  std::span<std::int32_t> iwa;             // the work array (handed on to the user routines)
  std::span<const std::int32_t> counters;  // the system counters
  std::int32_t ibdy = 0;
  float dt = 0.0f;
  std::int32_t istep = 1;  // the time step, 1 at the first
  std::int32_t ihla = 0;   // co-simulation flag: 1 when the federation link is active
  std::span<std::int32_t> kdyn;
  std::span<float> rdyn;
  std::span<const float> state;  // the body's 12 state values
  std::span<const float> tbody;  // its body-to-global matrix, column by column
  std::span<const float> xrefb;  // position and angles (6) of the reference body
  std::span<const float> tref;   // and its matrix
  std::span<std::int32_t> kgui;  // the body's guidance record
  std::span<float> rway;         // its waypoints from the first
  std::span<const float> a, b, c;  // feed-forward: A the wind force, B and C (6 components each)
  std::int32_t iexport = 1;        // co-simulation export switch
  std::int32_t mode = 3;           // program: 2 static, 3 dynamic
  std::span<float> work;           // the body's DP work block
  std::span<std::int32_t> kthr;    // all thruster records
  std::span<float> rthr;
  std::span<const std::int32_t> ithr, irthr;  // the body's thrusters' record positions
  std::int32_t nthr = 0;                      // its number of thrusters
  std::int32_t ldw = 0;                       // leading dimension of the allocation work area
  std::span<float> alloc;                     // the allocation work area (ldw x 4)
};

// One step of the body's DP: controller kind 4 (the external link) only sets N 0 and I0 1. With
// the DP switch on: the set-point (REFDP), then the demand (ADMDP/ADMDP2), which sets N and I0,
// the count and first controller-block word of the channels to store; with it off the demand
// is zero and N, I0 are left alone. Then the allocation (ADMALO/ADMALO2). A failing call: ierr
// -1 and ERRMES "DYNPOS" at 100 (reference), 200 (demand) or 300 (allocation).
void DYNPOS(const DpBodyCall& call, std::int32_t& N, std::int32_t& I0, std::int32_t IPRI,
            std::int32_t& ierr);
void DYNPOS2(const DpBodyCall& call, std::int32_t& N, std::int32_t& I0, std::int32_t IPRI,
             std::int32_t& ierr);

// The demand F (surge, sway, yaw) of the body at P (x, y, heading) with reference velocity VREF:
// the wind feed-forward (flag KDYN 5: 1 none, 2 the measured wind, 3 low-pass filtered), the
// feed-forward vectors B and C (KDYN 4 = 1) or the measured hawsers (KDYN 4 = 4), manual DP
// holding the set-point at the body (KDYN 22 = 2), the controller of KDYN 2, and manual DP from
// the co-simulation. ADMDP2 measures the hawsers with MEHAF2 and takes the Kalman data of the
// second format. N, I0: 12, 76 (PID, velocity), 24, 10 (Kalman filter), 36, 1 (external).
// Failures: ierr -1; a controller kind outside 1, 2, 3, 5 without a message; ERRMES "ADMDP"
// at 100 (wind filter), 2000 (Kalman data outside the records), 3000 (external controller),
// 6000 (co-simulation read).
void ADMDP(const DpBodyCall& call, std::span<const float> P, std::span<float> VREF,
           std::span<float> F, std::int32_t& N, std::int32_t& I0, std::int32_t IPRI,
           std::int32_t& ierr);
void ADMDP2(const DpBodyCall& call, std::span<const float> P, std::span<float> VREF,
            std::span<float> F, std::int32_t& N, std::int32_t& I0, std::int32_t IPRI,
            std::int32_t& ierr);

}  // namespace orva
