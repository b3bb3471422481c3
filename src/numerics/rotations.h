// Rotations: the rotation matrix of Euler angles and back, Euler-angle rates, plane rotation,
// angle wrapping and the sector test.
//
// Euler angles are roll (about x), pitch (about y) and yaw (about z) in radians; the rotation
// matrix is T = Rz(yaw) Ry(pitch) Rx(roll), stored column by column, turning body-axis
// components into global ones.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// T = Rz(yaw) Ry(pitch) Rx(roll) of the angles E (roll, pitch, yaw), column by column: TRAMAT in
// single precision, D_TRAMAT in double.
void TRAMAT(std::span<const float> E, std::span<float> T);
void D_TRAMAT(std::span<const double> E, std::span<double> T);
// D_TRAMAT of E into T and of (E(1), E(2), 0), the same roll and pitch without yaw, into
// TLEVEL: the bits of two D_TRAMAT calls, with the cosines and sines of roll and pitch taken once.
void D_TRAMAT_LEVEL(std::span<const double> E, std::span<double> T, std::span<double> TLEVEL);

// Euler-angle rates EDOT of the angular velocity W = (p, q, r) in body axes at roll E(1) and
// pitch E(2) (yaw is not used): TRDEUL2 in single precision, D_TRDEUL2 in double. At pitch
// +-90 degrees (sin(pitch) rounding to +-1), where roll and yaw cannot be told apart, roll is
// held as ROT2EUL does: roll rate 0, pitch rate q cos(roll) - r sin(roll), yaw rate
// -p / sin(pitch).
void TRDEUL2(std::span<const float> E, std::span<const float> W, std::span<float> EDOT);
void D_TRDEUL2(std::span<const double> E, std::span<const double> W, std::span<double> EDOT);

// Euler angles E (roll, pitch, yaw) of the 3 x 3 rotation matrix R (double precision, column by
// column). Pitch lies in [-90, 90] degrees. At pitch +-90 degrees roll and yaw are not
// separable: roll is set to 0 and yaw chosen so that the angles give R back. E is only written.
void ROT2EUL(std::span<const double> R, std::span<double> E);

// The angle A wrapped into [-pi, pi] (pi gives -pi, -pi gives pi), single precision.
float PIPI(float A);

// The angle A wrapped into [0, 2 pi), single precision; a value already inside is returned as it
// is.
float RAD2PI(float A);

// Sector test of the angle ANG against the sector from A1 to A2 (radians, A1 below A2, A1 possibly
// negative). INSIDE = -1 when ANG, wrapped into [0, 2 pi), or that minus 2 pi, lies strictly
// between the limits, else 0. ANEAR is the limit nearer to ANG around the circle (A2 when both are
// as near).
void INSECTOR(float ANG, float A1, float A2, std::int32_t& INSIDE, float& ANEAR);

// Plane rotation by ANG: XR = X cos ANG - Y sin ANG, YR = X sin ANG + Y cos ANG. X and Y are
// taken by value, so the result may go back into the input variables.
void TRANS(float X, float Y, float& XR, float& YR, float ANG);

}  // namespace orva
