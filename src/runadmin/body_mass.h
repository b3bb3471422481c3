// Body mass matrices: the structural mass, the constant added mass and a copy of the structural
// mass of every body in body axes (BODMAS), built once before the time loop and before the
// equilibrium search; the strip-level pieces the distributed-element force model reuses at every
// step; and the trivial equation numbering of the coupled-equation assembly.
//
// A 6 x 6 body matrix is four 3 x 3 blocks of 9 values (runadmin/body_records.h lays out the
// record). S(r) is the cross-product matrix, S(r) v = r x v. Mass data and element data are
// single precision, rotation matrices double.
#pragma once

#include <cstdint>
#include <span>

#include "runadmin/body_records.h"

namespace orva {

// Every body's BODTRA matrix (D_TRAMAT of its initial angles) and its three mass matrices
// (MASMAT), in body order. RBDY is the body real records read as integers; IDDC and RDDC the
// integer and real depth-table stores; TE the element transformation matrices (9 values each,
// body axes to element axes). A failing body: ierr -1 and ERRMES "PRPEQM" label 1000; the bodies
// before it keep their matrices.
void PRPEQM(std::int32_t NBDY, std::span<const std::int32_t> MOTMOD, std::int32_t NIKBDY,
            std::span<const std::int32_t> KBDY, std::int32_t NIRBDY,
            std::span<const std::int32_t> RBDY, std::span<const float> RMAS,
            std::span<const float> AMAS, std::span<const float> COG, std::int32_t NIKDHF,
            std::span<const std::int32_t> KDHF, std::int32_t NIRDHF, std::span<const float> RDHF,
            std::span<const float> RSML, std::span<const float> POSINI, std::span<float> BODMAS,
            std::span<const std::int32_t> IDDC, std::span<const float> RDDC,
            std::span<double> BODTRA, std::span<const float> TE, std::int32_t LPU,
            std::int32_t& ierr);

// One body's slices of the data MASMAT reads.
struct BodyMassData {
  std::int32_t motmod = 1;
  std::span<const std::int32_t> kbdy;   // the body's KBDY record
  std::span<const std::int32_t> rbdy;   // its RBDY record read as integers
  std::span<const float> rmas;          // 7 values: m, I11, I21, I22, I31, I32, I33
  std::span<const float> amas;          // the whole AMAS array
  std::span<const float> cog;           // 3 values
  std::int32_t nikdhf = 0;
  std::span<const std::int32_t> kdhf;   // the whole KDHF array
  std::int32_t nirdhf = 0;
  std::span<const float> rdhf;          // the whole RDHF array
  std::span<const float> rsml;          // the whole RSML array
  std::span<const float> posini;        // 6 values
  std::span<const std::int32_t> iddc;   // the body's part of the integer depth-table store
  std::span<const float> rddc;          // the body's part of the real depth-table store
  std::span<const double> bodtra;       // 9 values
  std::span<const float> te;            // the whole element-matrix array
};

// Fills the body's 108 BODMAS values. A failed interpolation: ierr -1, ERRMES "MASMAT" and the
// line " *** ERROR for body number" with IBODY.
void MASMAT(const BodyMassData& body, std::span<float> BODMAS, std::int32_t IBODY, std::int32_t LPU,
            std::int32_t& ierr);

// AM (36 values, cleared first) := the mass of the NELEM distributed elements whose records
// start at KDHF(1) and RDHF(1): every element's strips as point masses.
void MASDHF(std::span<float> AM, std::int32_t NIRDHF, std::span<const float> RDHF,
            std::int32_t NIKDHF, std::span<const std::int32_t> KDHF, std::int32_t NELEM);

// AM (36 values, cleared first) := the added mass of the body's distributed elements. Elements
// whose volume-force switch is 0 are passed over. A failed depth-table interpolation: ierr -1 and
// ERRMES "MADDHF" label 10.
void MADDHF(std::span<float> AM, const BodyMassData& body, std::int32_t LPU, std::int32_t& ierr);

// Adds to M6 and M6B the added mass of a point at R (body axes) with the added masses A1, A2, A3
// along the axes of the frame TE (body axes to that frame).
void DHFADD(float A1, float A2, float A3, std::span<const float> R, std::span<const float> TE,
            std::span<float> M6, std::span<float> M6B);

// The stored kinematics of strip ISTRIP of element IELEM of object IOBJ at slot ISTEP, from
// channel group 4 (codes IELEM 10000 + ISTRIP 10 + k): NVAL 4 gives the velocity (k 1..3), NVAL 7
// also the acceleration (k 4..6); the elevation is k = 7.
void DHFKIN(std::span<float> VEL, std::span<float> ACC, float& ELEV, std::int32_t NVAL,
            std::span<float> BUFFER, std::span<const std::int32_t> ICHAN,
            std::span<const std::int32_t> ICOMP, std::int32_t NGRP, std::int32_t NBLK,
            std::int32_t IOBJ, std::int32_t ISTEP, std::int32_t IELEM, std::int32_t ISTRIP);

// Depth-coefficient factors of an element from its real depth table TAB (word 1 the reference
// level, words 2..N+1 the depths, then ten curves of N values: RVOL, RAM1-3, RCLX-Z, RCQX-Z):
// RVOL and RAM1-3 at Q and at R, the six drag factors at R (at Q when IREF is 0). A failed
// interpolation returns LININT's status.
void GETDDC(std::int32_t IREF, float Q, float R, std::span<const float> TAB, std::int32_t N,
            float& RVOLQ, float& RVOLR, std::span<float> RAMQ, std::span<float> RAMR,
            std::span<float> DRAG, std::int32_t LPU, std::int32_t& ierr);

// The small-body factors RVOL, RAM1, RAM2, RAM3 (FACT) at X from N depths and the four curves
// that follow them in CURVES (4 N values). N = 0 gives 1.0 for all four. A failed interpolation:
// the line "*** ERROR in routine CALVMD.  ILAB =" with the curve's number and ierr -1.
void CALVMD(std::int32_t N, std::span<const float> DEPTHS, std::span<const float> CURVES, float X,
            std::int32_t LPU, std::span<float> FACT, std::int32_t& ierr);

// The trivial equation numbering: N into words 9 and 16 of the assembly control record MPAR and
// code -i for node i = 1..N (N < 1 changes only the two words).
void FAKE_MPRASS(std::span<std::int32_t> MPAR, std::int32_t N, std::span<std::int32_t> MEQDOF);

}  // namespace orva
