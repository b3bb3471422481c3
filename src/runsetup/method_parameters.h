// The method parameters of a dynamic run: per body and channel group how each calculated
// quantity is computed (the method table IMETH), with the wave methods and kept wave directions.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Chooses the methods of every quantity IACT marks as calculated and writes IMETH, A677, A685
// and A686. WSDIR and SWDIR are the wind-sea and swell directions (radians), ISWELL the swell
// indicator of the selected environment. Not built yet: reports "*** ERROR ***  OPTION NOT YET
// IMPLEMENTED :" and its name on LPU, ierr -1.
void DEFMET(std::span<std::int32_t> A650, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t NIRBDY, std::span<const std::int32_t> RBDY, std::int32_t NGRP,
            std::span<std::int32_t> IACT, std::span<std::int32_t> GRPACT,
            std::span<const std::int32_t> IKEY, std::span<std::int32_t> IMETH,
            std::span<float> A677, std::int32_t MAXDIR, std::span<std::int32_t> A685,
            std::span<float> A686, std::span<const float> POSINI, float WSDIR, float SWDIR,
            std::int32_t ISWELL, std::span<const float> F1TR, std::span<const float> R1TR,
            std::span<const float> WADR, std::span<const float> RQTF, std::span<const float> A58,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
