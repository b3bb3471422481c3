#include "stationkeeping/thrust_allocation.h"

namespace orva {

using I32 = std::int32_t;

void ADMALO(std::span<const I32>, std::span<float>, std::span<const I32>, std::span<const I32>,
            std::span<const I32>, std::span<const float>, I32, I32, std::span<float>, I32,
            I32&) {}

void ALLINI(std::span<const I32>, std::span<const float>, std::span<const I32>,
            std::span<const I32>, I32, I32, std::span<const I32>, std::span<float>,
            std::span<float>, std::span<float>, I32, I32&) {}

void ALLOC_THR(std::span<const I32>, std::span<const float>, std::span<const I32>,
               std::span<const I32>, I32, I32, std::span<const float>, std::span<const float>,
               std::span<float>, I32, I32&) {}

void ADMALO2(std::span<const I32>, std::span<float>, std::span<const I32>, std::span<const I32>,
             std::span<const I32>, std::span<const float>, std::span<const float>, I32, I32,
             std::span<float>, I32, I32&) {}

void ALLINI2(std::span<const I32>, std::span<const float>, I32, I32, std::span<const I32>,
             std::span<float>, std::span<float>, std::span<float>, I32, I32&) {}

void ALLOC_THR2(std::span<const I32>, std::span<const float>, I32, I32, std::span<const float>,
                std::span<const float>, std::span<float>, I32, I32&) {}

void ALLOCA(I32, std::span<float>, std::span<const float>, std::span<const float>,
            std::span<const float>, std::span<const I32>, std::span<float>, std::span<float>,
            std::span<float>, std::span<float>, I32, I32&) {}

void ALLOCBIAS(std::span<const float>, std::span<const float>, std::span<float>, I32, I32, I32) {}

void CARTESIANTHRUST(std::span<const I32>, std::span<const I32>, I32, std::span<float>,
                     std::span<const float>, std::span<const float>) {}

}  // namespace orva
