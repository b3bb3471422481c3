// The dynamic-positioning system of a body in both formats (DYNA POSI SYST, DYNA POSI CONT) with
// its controller sub-groups: the KDYN/RDYN record pair, the guidance record and waypoints.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/views.h"
#include "sysdesc/positioning_reader.h"

namespace orva {

// The DP controller sub-group keywords (12 characters, three words of four), in table order.
std::span<const std::string> dp_controller_table();

// Record lengths of the frame of each format before its controller block: N controlled
// thrusters in the second format.
constexpr std::int64_t dp_int_words(std::int32_t format, std::int64_t n) {
  return format == 1 ? 22 : 26 + 2 * n;
}
constexpr std::int64_t dp_real_words(std::int32_t format, std::int64_t n) {
  return format == 1 ? 45 : 39 + 11 * n;
}
// Words of the PID and velocity controller block.
inline constexpr std::int32_t kDpControllerWords = 14;

// Reads one DYNA POSI SYST group (its keyword card current) as the sub-reader of the
// positioning group: KDYN and RDYN go through the call, the word counts come back in nik, nir.
void REDYNP(PositioningCall& call);
// The same for DYNA POSI CONT, with its controlled thrusters.
void REDYNP2(PositioningCall& call);

// The PID controller (PID CONT DATA) and the velocity controller (VELO CONT DATA): the 14-word
// block `block` of RDYN, KDYN word 2, the group's controller-data flag (in/out).
void REPID(sysdb::kdyn::Record<std::int32_t> kdyn, sysdb::rdyn::pid::Record<float> block,
           std::int32_t& flag, ReaderContext& ctx);
void REVPID(sysdb::kdyn::Record<std::int32_t> kdyn, sysdb::rdyn::pid::Record<float> block,
            std::int32_t& flag, ReaderContext& ctx);

}  // namespace orva
