// Sizes that the time loop of a dynamic run needs before it starts: the lengths of the
// retardation histories and work arrays (into the system control array) and the cut of the run's
// time steps into result blocks (into the integration parameters, store record 657).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Retardation histories of the bodies, in time steps of DT (A658 word 1): S1 the size of the
// resampled retardation term table, LMAX the longest history or function of any body, S4 the
// words of all velocity histories (6 per step). IACT is the calculation table, NGRP codes per
// record; a body is resampled when its code of channel group 8 is 2. The retardation time step
// of the last resampled body is kept between calls: a later body without retardation takes it.
void CALRET(std::int32_t NIKBDY, std::span<const std::int32_t> KBDY, std::int32_t NBDY,
            std::span<const std::int32_t> KRETF, std::span<const float> RETF,
            std::span<const float> A658, std::int32_t NGRP, std::span<const std::int32_t> IACT,
            std::int32_t& S1, std::int32_t& LMAX, std::int32_t& S4);

// Retardation of the hydrodynamic couplings: K129 records of K128 words in KHCPL with their
// reals in RHCPL; T the size of the resampled table, D the sum of the resampled lengths.
void CARETH(std::span<const float> A658, std::int32_t K128, std::int32_t K129,
            std::span<const std::int32_t> KHCPL, std::span<const float> RHCPL, std::int32_t& T,
            std::int32_t& D);

// Writes the work sizes of the run (system control words 131 to 136 and 210) from the store in
// IWA. ierr -1 when the time step is not above 0 (no size can be had; nothing written).
void DEFWRK(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

// The result-block search: the longest block B of the first count K = 2, 3, ... whose two
// buffers of NNCHAN channels and block table (NEED words) fit into AVAILABLE. false when blocks
// would fall below 4 steps first; NEED then holds the least need of the blocks of 4 steps or more
// (what a larger work array must leave free), 0 when no count gives such blocks.
bool result_blocks(std::int64_t AVAILABLE, std::int32_t NT, std::int32_t NNCHAN, std::int32_t& B,
                   std::int32_t& K, std::int64_t& NEED);

// Cuts the NT steps of the run (record 650 word 16) into result blocks that fit into the store's
// free words less what the preparation of the simulation will still allocate; writes record 657
// words 10 to 12. Too little room: the report on LPU and ierr -1 (ERRMES "DEFSEQ" 200).
void DEFSEQ(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
