// Transformations of vectors between body and global axes, Euler-angle rates and body angular
// velocities in both directions, Euler-angle accelerations, the congruence transformation of
// 6 x 6 matrices and 6-vectors, and added-mass momenta.
//
// T is a body's rotation matrix (TRAMAT), 3 x 3 column by column: a vector with body-axis
// components vb has global components vg = T vb. Euler angles are (roll, pitch, yaw) in radians;
// only roll and pitch enter the angular-velocity relations. 6-vectors hold three translational
// components, then three rotational ones.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// VG = T VB, single precision; each component summed over the columns in order.
void TRGLOB(std::span<const float> T, std::span<const float> VB, std::span<float> VG);
// VB = T-transposed VG: global components back into body axes.
void TRLOC(std::span<const float> T, std::span<const float> VG, std::span<float> VB);

// Both 3-blocks of the 6-vector V multiplied in place by T (body to global axes, TRAN6G) or by
// T-transposed (global to body axes, TRAN6L).
void TRAN6G(std::span<float> V, std::span<const float> T);
void TRAN6L(std::span<float> V, std::span<const float> T);

// Body angular velocity W = (p, q, r) of the Euler rates EDOT at the angles E:
// p = rolldot - yawdot sin(pitch), q = pitchdot cos(roll) + yawdot sin(roll) cos(pitch),
// r = yawdot cos(roll) cos(pitch) - pitchdot sin(roll). Single and double precision.
void TRANGV(std::span<const float> E, std::span<const float> EDOT, std::span<float> W);
void D_TRANGV(std::span<const double> E, std::span<const double> EDOT, std::span<double> W);

// Euler rates EDOT of the body angular velocity W at the angles E. Only a cosine of pitch that
// is exactly 0 is refused (ierr -1, ERRMES "TRDEUL" label 1000 on IUNIT, EDOT unchanged): near
// 90 degrees the rates are large but finite. ierr is left alone on success.
void TRDEUL(std::span<const float> E, std::span<const float> W, std::span<float> EDOT,
            std::int32_t IUNIT, std::int32_t& ierr);

// Euler-angle accelerations EDDOT from the angles E, the body angular velocity W, its rate WDOT
// and the current roll and pitch rates EDOT(1..2), taken as given. A cosine of pitch below 1e-8
// in magnitude is held at 1e-8 with its sign (0 counts as positive), so the result is finite.
void TRDDEU(std::span<const double> E, std::span<const double> W, std::span<const double> WDOT,
            std::span<const double> EDOT, std::span<double> EDDOT);

// With H = C-transposed A (A and C 6 x 6, column by column): X += H B H-transposed and
// V += H F, X and B 6 x 6 blocks of column-stored matrices with leading dimensions LDX and LDB.
// Every product is summed from 0 in index order.
void TRAST(std::span<double> X, std::span<double> V, std::int32_t LDX, std::span<const double> B,
           std::span<const double> F, std::int32_t LDB, std::span<const double> A,
           std::span<const double> C);

// OUT1 = P B + R C3 and OUT2 = Q B + S C3 for 3 x 3 matrices P, Q, R, S (column by column) and
// 3-vectors B, C3: the linear and angular momenta of the added-mass blocks M11, M21, M12, M22
// at the linear velocity B and the angular velocity C3. Each product is summed on its own and
// the second added to the first.
void D_AMNTUM(std::span<const double> P, std::span<const double> Q, std::span<const double> R,
              std::span<const double> S, std::span<const double> B, std::span<const double> C3,
              std::span<double> OUT1, std::span<double> OUT2);

}  // namespace orva
