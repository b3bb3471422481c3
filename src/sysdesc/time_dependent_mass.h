// Time-dependent mass: one TIME DEPE MASS sub-group of a body's mass data, a point mass or a
// tank of cone and box portions filled by a rate table over time, or a ballast tank system of
// compartments installed in the body system.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads one TIME DEPE MASS sub-group after its keyword card, as body IBDY. KTDM: the sub-group's
// ten integer words (word 3 is the caller's); RTDM: its double-precision record (empty in the
// sizing pass). NWORDS: the real words it needs, in both passes (11 + 2 NTTDM for a point mass,
// 25 + 9 NPORT + 2 NTTDM for a tank, 0 for a ballast tank system). NTANKS is raised by one per
// tank read in the reading pass, MAXPOR to the largest NPORT read; IBALL is 0 at every sizing
// call and 1 after a ballast tank system. RHOW: the water density a damaged ballast tank takes.
// MODE 2 reads, checks, stores and echoes (IFILE above 1; the heading always), any other value
// sizes. The status (0 on entry) goes down by one per input error and is -999 after a fatal
// one; a negative status is reported through ERRMES and the cards are passed over to the next
// keyword card, except after a fatal error of a ballast tank system.
void RETDM(std::int32_t IBDY, std::span<std::int32_t> KTDM, std::span<double> RTDM,
           std::int32_t& NWORDS, std::int32_t& NTANKS, std::int32_t& IBALL, std::int32_t& MAXPOR,
           float RHOW, std::int32_t MODE, std::int32_t IFILE, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
