// Reports of a static cable analysis on a text unit: element end coordinates, end forces and
// current loads (PERES3), node coordinates (PCOOR3), short forms of the end forces (PREFO6) and
// loads (PRIQV3), and one element's stiffness beside its forces (PRIEK6). Each heading line has
// an empty line before and after it.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Blocks switched by their flags (1: printed): coordinates, forces, loads. Nothing for nel < 1.
void PERES3(std::int32_t nel, std::span<const double> x, std::span<const double> fel,
            std::span<const float> q, std::span<const std::int32_t> inod, std::int32_t icoor,
            std::int32_t iforc, std::int32_t iload, std::int32_t iunit);
void PCOOR3(std::int32_t nnod, std::span<const double> x, std::int32_t iunit);
void PREFO6(std::span<const double> fel, std::int32_t nel, std::int32_t iunit);
void PRIQV3(std::span<const float> q, std::int32_t nel, std::int32_t iunit);
void PRIEK6(std::span<const double> s, std::span<const double> f, std::int32_t iel,
            std::int32_t iunit);

}  // namespace orva
