// The group dialogs of the storage step: the six-mode dialog of a body quantity and the
// per-object dialogs of general lines, couplings, positioning elements, thrusters, specified and
// external forces. Each numbers its channels through the channel map of StorageArrays.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "runadmin/channel_groups.h"
#include "runsetup/storage_parameters.h"

namespace orva {

using ComponentNames = std::array<std::string_view, 6>;

// The six (three for a 3-DOF body) modes of group IGROUP for every body that computes it;
// TITLE is the group title, IDEF the default (1 stored).
void SPESTO(const StorageArrays& s, ChannelGroup IGROUP, std::string_view TITLE,
            const ComponentNames& NAMES, std::int32_t IDEF, std::int32_t& ierr);
// The six-mode dialog for the body's sum, then the resultant, global and local components of
// each general line (group 6), coupling element (21), or resultant and components of each
// positioning element (20), or the force of each thruster (26).
void GLFSTO(const StorageArrays& s, ChannelGroup IGROUP, std::string_view TITLE,
            const ComponentNames& NAMES, std::int32_t IDEF, std::int32_t& ierr);
void CPLSTO(const StorageArrays& s, std::int32_t NIKCPL, std::span<const std::int32_t> KCPL,
            ChannelGroup IGROUP, std::string_view TITLE, const ComponentNames& NAMES,
            std::int32_t IDEF, std::int32_t& ierr);
void ELMSTO(const StorageArrays& s, std::span<const std::int32_t> KELM, ChannelGroup IGROUP,
            std::string_view TITLE, const ComponentNames& NAMES, std::int32_t IDEF,
            std::int32_t& ierr);
void THRSTO(const StorageArrays& s, std::span<const std::int32_t> KTHR, ChannelGroup IGROUP,
            std::string_view TITLE, const ComponentNames& NAMES, std::int32_t IDEF,
            std::int32_t& ierr);
// One channel per specified force of every body whose answer is yes (group 24).
void SPFSTO(const StorageArrays& s, std::span<const std::int32_t> KSPF, ChannelGroup IGROUP,
            std::string_view TITLE, std::int32_t IDEF, std::int32_t& ierr);
// Every external-force channel of every body that computes group 25; no question.
void EXTSTO(const StorageArrays& s, ChannelGroup IGROUP, std::span<const std::int32_t> KXFO,
            std::int32_t& ierr);

}  // namespace orva
