// The storage of the wind, the dynamic-positioning estimators and the wave quantities.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runadmin/channel_groups.h"
#include "runsetup/storage_parameters.h"

namespace orva {

// The wind velocity of every wind body (one or two channels by its dimension) without a
// question, then the wind force through the six-mode dialog.
void WINSTO(const StorageArrays& s, std::int32_t& ierr);

// The estimator variables of every body's dynamic-positioning system (group IGROUP, 23), by
// estimator type (KDYN word 2) and, for a Kalman filter, its bias option (word 6).
void DYNSTO(const StorageArrays& s, ChannelGroup IGROUP, std::string_view TITLE,
            std::int32_t IDEF, std::span<const std::int32_t> KDYN, std::int32_t& ierr);

// The wave quantities, without questions: wave elevation, particle motions, diffracted wave,
// first- and second-order forces and motion, drift damping, QTF force, nonlinear-correction
// elevation and thruster kinematics. ISWELL is the swell spectrum code of the selected sea
// state (0 none). Fails only when the channel map has no room.
void WAVSTO(const StorageArrays& s, std::int32_t ISWELL, std::int32_t NI168,
            std::span<const float> A168, std::span<const std::int32_t> A169,
            std::span<const std::int32_t> A88, std::int32_t NIRBDY,
            std::span<const std::int32_t> RBDY, std::span<const std::int32_t> A51,
            std::span<const std::int32_t> A685, std::int32_t& ierr);

}  // namespace orva
