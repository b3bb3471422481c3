// The wave method parameters of a dynamic run: heading corrections, second-order drift and QTF
// methods, wave-elevation storing and the kept wave-direction lists of every body.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Sets the IMETH words of the wave groups and the IACT marks 3 of quantities pregenerated with a
// heading correction, asks the heading questions when IASK is 1, prints every table, and fills
// the heading lists (A685 counts, A686 directions, MAXDIR words per list) and the yaw increments
// (A677). METWAV is the wave method (array 650 word 2); POSINI the initial positions (word 6 of
// a body's six the heading); WSDIR, SWDIR the wind-sea and swell directions, ISWELL > 0 with a
// swell. A selection longer than MAXDIR is refused with a line naming the body and list.
void WAVMET(std::int32_t METWAV, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t NGRP, std::span<std::int32_t> IACT, std::span<std::int32_t> GRPACT,
            std::span<const std::int32_t> IKEY, std::span<std::int32_t> IMETH, std::int32_t IASK,
            std::span<float> A677, std::int32_t MAXDIR, std::span<std::int32_t> A685,
            std::span<float> A686, std::span<const float> POSINI, float WSDIR, float SWDIR,
            std::int32_t ISWELL, std::span<const float> F1TR, std::span<const float> R1TR,
            std::span<const float> WADR, std::span<const float> RQTF, std::span<const float> A58,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
