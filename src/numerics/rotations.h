// Rotations: Euler angles from a rotation matrix, plane rotation and angle wrapping.
//
// Euler angles are roll (about x), pitch (about y) and yaw (about z) in radians; the rotation
// matrix is T = Rz(yaw) Ry(pitch) Rx(roll), stored column by column, turning body-axis
// components into global ones.
#pragma once

#include <span>

namespace orva {

// Euler angles E (roll, pitch, yaw) of the 3 x 3 rotation matrix R (double precision, column by
// column). Pitch lies in [-90, 90] degrees. At pitch +-90 degrees roll and yaw are not
// separable: roll is set to 0 and yaw chosen so that the angles give R back. E is only written.
void ROT2EUL(std::span<const double> R, std::span<double> E);

// The angle A wrapped into [-pi, pi] (pi gives -pi, -pi gives pi), single precision.
float PIPI(float A);

// Plane rotation by ANG: XR = X cos ANG - Y sin ANG, YR = X sin ANG + Y cos ANG. X and Y are
// taken by value, so the result may go back into the input variables.
void TRANS(float X, float Y, float& XR, float& YR, float ANG);

}  // namespace orva
