// The dynamic tension increment of a catenary line with line dynamics: the fairlead motion x
// along the line drives, through the elastic stiffness ke, an internal coordinate y of the line
// that moves against the line's stiffness k and a quadratic drag c:
//   c·ẏ·|ẏ| = ke·x − k·y,   increment F = ke·(x − y).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// y at the end of a step DT from the previous values (xp, cp, kp, yp) to (x, c, k): Heun's
// predictor-corrector (at most 50 corrector passes, tolerance 1e-7) while both drags are non-zero,
// else the quasi-static y = ((x − xp)·ke + kp·yp)/k.
double PRECOR(double DT, double KE, double XP, double CP, double KP, double YP, double X,
              double C, double K);

// One step H of a line's model. STATE holds y (word 1), the previous x, c and k (words 2-4) and
// the increment F (word 6); DS is the new x, K1 the new c and K3 the new k, C is ke. On return
// word 6 = (DS − y)·C and words 1-4 hold the new y, x, c and k. A quasi-static step with k = 0
// cannot be solved: ierr -1 and ERRMES "SINDYN" label 100, the state unchanged.
void SINDYN(float H, float C, std::span<float> STATE, float DS, float K1, float K3,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
