// The channel explanation table: what the dynamic program stored in a channel of a response
// type, in words, with its unit. One code for the post-processing and the export programs.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// The response-type text TXRESP, the explanation TXEXPL and the 12-character unit TXUNIT of
// channel ICODE of response type IRESP (1..35) of body IBDY; the XY flag renames the first
// global position channel. The two texts keep the caller's lengths (an empty one takes 60
// characters); all three are blank unless the status is 0. ierr: 0; -1 with ERRMES "CHANID"
// label 10 for IRESP outside 1..35 and label 2200 for type 22; -3 (label 100 IRESP for types
// 22-33 and 35, else 10) for a code the type does not know, which includes a direction, coupling
// or estimator that the stored tables do not hold.
// ISYS is array 11, KBDY the body records (NWBDY words each), KCPL the coupling records (NWCPL
// words each), DIRS the direction table (array 686, NDIR directions a block, radians) and KDYN
// the dynamic-positioning table (array 43).
void CHANID(std::int32_t IRESP, std::int32_t ICODE, std::string& TXRESP, std::string& TXEXPL,
            std::string& TXUNIT, bool XY, std::span<const std::int32_t> ISYS, std::int32_t NWBDY,
            std::span<const std::int32_t> KBDY, std::int32_t NWCPL,
            std::span<const std::int32_t> KCPL, std::int32_t IBDY, std::int32_t NDIR,
            std::span<const float> DIRS, std::span<const std::int32_t> KDYN, std::int32_t LPU,
            std::int32_t& ierr);

// How the programs show a stored value of channel code ICODE of response type IRESP: as stored,
// an angle stored in radians shown in degrees, or a rotation frequency shown divided by 2 pi.
// KIND is the estimator kind of the body's positioning system (array 43), read for type 23.
// Decided by the code, never by the channel's place in its group: a run may store only some of
// a group's channels.
enum class ChannelScale { kAsStored, kDegrees, kPerTwoPi };
ChannelScale channel_scale(std::int32_t IRESP, std::int32_t ICODE, std::int32_t KIND);

}  // namespace orva
