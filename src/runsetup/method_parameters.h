// The method parameters of a dynamic run: per body and channel group how each calculated
// quantity is computed (the method table IMETH), with the wave methods and kept wave directions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runadmin/channel_groups.h"

namespace orva {

// Chooses the methods of every quantity IACT marks as calculated and writes IMETH, A677, A685
// and A686: the banner, "Default method parameters ?", then WAVMET, WINMET and FORMET. WSDIR and
// SWDIR are the wind-sea and swell directions (radians), ISWELL the swell indicator of the
// selected environment. RBDY is the body real records read as integers (model words).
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

// One method word IWORD (1 or 2) of channel group IGROUP for every active record (IACT 1..99;
// the origin record too for groups 1-3): stores the default IDEF, asks a menu of the NALT
// alternatives ALTS per record when IASK is 1, and prints the table of the methods selected.
void SPEMET(std::int32_t NGRP, std::span<std::int32_t> IACT, std::span<std::int32_t> IMETH,
            std::int32_t NBDY, ChannelGroup IGROUP, std::int32_t IWORD, std::int32_t NALT,
            std::string_view TITLE, std::span<const std::string> ALTS, std::int32_t IDEF,
            std::int32_t IASK, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IRUNMO,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The table of the methods selected for one method word, on LPU.
void PRINT_CALCULATION_METHOD(std::int32_t NGRP, std::span<const std::int32_t> IACT,
                              std::span<const std::int32_t> IMETH, std::int32_t NBDY,
                              ChannelGroup IGROUP, std::int32_t IWORD, std::string_view TITLE,
                              std::span<const std::string> ALTS, std::int32_t IDEF,
                              std::int32_t LPU);

// The current forces and the hydrostatic stiffness model.
void FORMET(std::int32_t NIKBDY, std::span<const std::int32_t> KBDY, std::int32_t NGRP,
            std::span<std::int32_t> IACT, std::span<const std::int32_t> GRPACT,
            std::span<const std::int32_t> IKEY, std::span<std::int32_t> IMETH, std::int32_t IASK,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM,
            std::int32_t LPU, std::int32_t& ierr);

// The wind velocity and the wind force; METWIN is the wind method (array 650 word 8).
void WINMET(std::int32_t NGRP, std::span<std::int32_t> IACT, std::span<const std::int32_t> GRPACT,
            std::int32_t METWIN, std::span<const std::int32_t> IKEY,
            std::span<std::int32_t> IMETH, std::int32_t IASK, std::int32_t NIRBDY,
            std::span<const std::int32_t> RBDY, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IRUNMO, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
