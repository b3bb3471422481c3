// The storage parameters of a dynamic run: which calculated quantities are stored, numbered as
// channels in the channel table (store record 655) and the component-code table (656).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Asks what to store for every calculated channel group and object, fills the channel table
// A655 and the component codes A656 and returns the number of stored channels NNCHAN. IWA is the
// store (the object records it passes on). Not built yet: reports "*** ERROR ***  OPTION NOT YET
// IMPLEMENTED :" and its name on LPU, ierr -1, NNCHAN 0.
void DEFSTO(std::span<std::int32_t> IWA, std::span<std::int32_t> A650, std::int32_t NIKBDY,
            std::span<const std::int32_t> KBDY, std::int32_t NGRP, std::span<std::int32_t> IACT,
            std::span<std::int32_t> GRPACT, std::span<const std::int32_t> IKEY,
            std::span<std::int32_t> IMETH, std::span<std::int32_t> A655,
            std::span<std::int32_t> A656, std::int32_t& NNCHAN, std::span<const std::int32_t> A80,
            std::span<const std::int32_t> RBDY, std::span<const std::int32_t> A51,
            std::span<const std::int32_t> IIRWAV, std::span<const std::int32_t> IREWAV,
            std::span<const float> RREWAV, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
