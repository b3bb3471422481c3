// The wires of a multiple wire coupling at a trial position of their branch point.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The tension of each of the NW wires of branch-point record KBRA (their coupling numbers from
// its first-wire word on) with the branch point at X (3 values) and wire i ending at P
// (3 values per wire) with stiffness K(i) and unstretched length L(i); wires with SKIP(i) != 0
// (failed) get tension 0 and U = (0, 0, 1). Per wire: S the length, U the unit vector from its
// end towards X, T the tension k·(S − L) plus, when that exceeds 1, the damping force from the
// coupling's reals (DAMPMW at word 11, time, elongation and force of the last update at words
// 15-17 of its RCPL record). A negative T is slack (0, not counted); a wire of length 0 neither
// pulls nor counts. Out: R, the pull of the wires on the branch point (the sum of −T·U),
// TMAX the largest tension, NTAUT the wires in tension and RABS = |R|.
void MUWIFO(std::int32_t NW, std::span<const std::int32_t> KBRA, std::int32_t NIKCPL,
            std::span<const std::int32_t> KCPL, std::span<const double> RCPL,
            std::span<const std::int32_t> SKIP, std::span<const float> X,
            std::span<const float> P, std::span<const float> K, std::span<const float> L,
            double TIME, std::span<float> R, float& TMAX, std::int32_t& NTAUT,
            std::span<float> S, std::span<float> U, std::span<float> T, float& RABS);

}  // namespace orva
