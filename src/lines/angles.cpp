/*
 * Reduces radian angles to one turn and builds the difference, quadrant and vector helpers on
 * that, with ANGDIF passing through ANGESI and ANGNOR, and IQUAD through POSANG.
 */
#include "lines/angles.h"

#include <cmath>

namespace orva {

float ANGNOR(float A) {
  float x = std::fmod(A, kTwoPiF);
  // The remainder keeps the sign of A and stays below a turn, so one shift suffices: 4.71 becomes
  // -1.57.
  if (x > kPiF) x -= kTwoPiF;
  if (x < -kPiF) x += kTwoPiF;
  return x;
}

void ANGESI(float& A, float& B) {
  if (A * B < 0.0f) {
    if (A < 0.0f)
      A += kTwoPiF;
    else
      B += kTwoPiF;
  }
}

float ANGDIF(float A, float B) {
  float a = A;
  float b = B;
  ANGESI(a, b);
  return ANGNOR(a - b);
}

float POSANG(float A) {
  float x = A;
  if (std::fabs(x) > kPiF) x = ANGNOR(x);
  if (x < 0.0f) x += kTwoPiF;
  return x;
}

std::int32_t IQUAD(float A) {
  const float x = POSANG(A);
  if (x < kHalfPiF) return 1;
  if (x < kPiF) return 2;
  if (x < kThreeHalfPiF) return 3;
  return 4;
}

void ANGUV2(float A, std::span<float, 2> U) {
  U[0] = std::cos(A);
  U[1] = std::sin(A);
}

float DOTPR2(std::span<const float, 2> U, std::span<const float, 2> V) {
  return U[0] * V[0] + U[1] * V[1];
}

}  // namespace orva
