// The two alternating result buffers of the dynamic program (module TS_BUFFER), the channel
// addressing every stored series goes through, the time-series file written and read block by
// block, the writer of whole pregenerated series, the heading-interpolating fetch and the
// resampler.
//
// Buffers (store array 660): 2 x NNCHAN x NBLK single-precision values; buffer h holds channel c,
// slot k (the k-th step of the block) at ((h - 1) NNCHAN + (c - 1)) NBLK + k.
// Channel tables, NGRP channel groups per object row (object rows 1..NBDY + 1):
//  - kinds (store array 653): the storage kind of group g of row o at (o - 1) NGRP + g;
//  - channels (store array 655): the channel count of group g of row o at
//    2 ((o - 1) NGRP + g) - 1 and its first channel number in the word after it;
//  - components (store array 656): the component code of each channel.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/record_layout.h"
#include "records/keyed_records.h"
#include "runadmin/channel_groups.h"
#include "runadmin/dynamic_arrays.h"

namespace orva {

// Storage kinds of a channel group.
namespace tsf_kind {
inline constexpr std::int32_t kPregenerated = 1;  // read before it is used, never written
inline constexpr std::int32_t kComputed = 2;      // written after each block, never read
inline constexpr std::int32_t kBoth = 3;
}  // namespace tsf_kind

// Words of the integration parameters (store record 657, the record dynarr::intint names) that
// size the buffers.
#define ORVA_BUFFER_PARAMETERS(X)                                              \
  X(kGroupsPerObject, 8) /* NGRP */                                            \
  X(kChannels, 9)        /* NNCHAN */                                          \
  X(kBlockLength, 10)    /* NBLK, time steps per block */                      \
  X(kBlocks, 11)                                                               \
  X(kLastBlockValues, 12) /* values of the last block; 0: a full block */
namespace intpar {
ORVA_RECORD_LAYOUT_OF(kBufferLayout, ORVA_BUFFER_PARAMETERS, dynarr::intint::kLayout)
}  // namespace intpar

// Words of the time-series file's key record that the buffers keep besides the record layer's.
#define ORVA_TSF_KEY_WORDS(X)                \
  X(kEntriesStored, 1) /* 0 on a new file */ \
  X(kTsfMark, 4)       /* 1 on a new file */
namespace tsf_key {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_TSF_KEY_WORDS, keyed::kKeyLayout)
}  // namespace tsf_key

// Module TS_BUFFER: the active buffer (1 or 2) and the channels of one buffer.
struct TsBufferState {
  std::int32_t IBUF = 1;
  std::int32_t NNCHAN = 0;
};
TsBufferState& ts_buffer_state();
void SET_IBUF(std::int32_t value);
std::int32_t GET_IBUF();
void SET_NNCHAN(std::int32_t value);

// Stores (MODE 1) or fetches (MODE 2) the channels of group IRESP of object IOBJ at slot ISLOT:
// VALUES(j) belongs to component code CODES(j), j = 1..N. Slots 1..NBLK address the active
// buffer, a slot above NBLK the next block's slot ISLOT - NBLK in the other buffer, a slot of 0
// or below the previous block's slot NBLK + ISLOT. A channel takes the first j whose code is its
// component code; when a code stands more than once in CODES, the group's channels of that code
// take its occurrences in channel order, so channels that share a code keep their own values.
// Codes the group does not store, and channels whose code is not asked for, are left alone. An
// empty group does nothing.
void IOBUFF(std::int32_t MODE, std::span<float> VALUES, std::int32_t N,
            std::span<const std::int32_t> CODES, ChannelGroup IRESP, std::int32_t IOBJ,
            std::int32_t ISLOT, std::int32_t NBLK, std::span<const std::int32_t> ICHAN,
            std::span<const std::int32_t> ICOMP, std::int32_t NGRP, std::span<float> BUFFER);

// The channel plans of a run, made once its channel tables ICHAN (array 655) and ICOMP (array
// 656) are fixed, for NOBJ object rows of NGRP groups: IOBUFF and INTBUF then find a group's
// channels for consecutive codes from its plan instead of searching them. A call given other
// tables than these searches, with the same outcome. Dropped at the run's end (the tables may
// then go), or by ChannelPlanScope's end.
void make_channel_plans(std::span<const std::int32_t> ICHAN, std::span<const std::int32_t> ICOMP,
                        std::int32_t NGRP, std::int32_t NOBJ);
void drop_channel_plans();
class ChannelPlanScope {
 public:
  ChannelPlanScope(std::span<const std::int32_t> ICHAN, std::span<const std::int32_t> ICOMP,
                   std::int32_t NGRP, std::int32_t NOBJ) {
    make_channel_plans(ICHAN, ICOMP, NGRP, NOBJ);
  }
  ~ChannelPlanScope() { drop_channel_plans(); }
  ChannelPlanScope(const ChannelPlanScope&) = delete;
  ChannelPlanScope& operator=(const ChannelPlanScope&) = delete;
};

// Writes every channel of the groups of kind 2 or 3 of the active buffer as block IBLOCK
// (entry c + (IBLOCK - 1) NNCHAN, rewritten in place) and counts each write in KEY word 1, then
// the entry table and KEY. A failure: ierr -1 and ERRMES "BUFTSF" with the stage (300, 400).
void BUFTSF(std::int32_t NBLK, std::int32_t IBLOCK, std::span<const std::int32_t> KINDS,
            std::span<const std::int32_t> ICHAN, KeyRecord KEY, std::span<std::int32_t> MFP,
            std::int32_t NNCHAN, std::span<const float> BUFFER, std::int32_t NBDY,
            std::int32_t NGRP, std::int32_t LPU, std::int32_t& ierr);
// Reads block IBLOCK of every channel of the groups of kind 1 or 3 into the active buffer. A
// failure: ierr -1 and ERRMES "TSFBUF" label 300.
void TSFBUF(std::int32_t NBLK, std::int32_t IBLOCK, std::span<const std::int32_t> KINDS,
            std::span<const std::int32_t> ICHAN, KeyRecord KEY, std::span<std::int32_t> MFP,
            std::int32_t NNCHAN, std::span<float> BUFFER, std::int32_t NBDY, std::int32_t NGRP,
            std::int32_t LPU, std::int32_t& ierr);

// How CRETSF names and opens the file (the arguments of FILADM).
struct TsfOpening {
  std::int32_t iprog = 3;
  std::int32_t namopt = 2;
  std::string_view sysid;
  std::string_view iniid;
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
  std::int32_t ibatch = 0;
  std::int32_t iterm = 0;
  std::int32_t iunit = 0;  // print unit
  // The file administrator's mode: fadm::kOpenReplacement writes the file under its temporary
  // name until the run commits it.
  std::int32_t mode = 1;  // fadm::kOpen
  // The run's mark (runadmin/run_mark.h), written into KEY words 8 and 9; zeros for none.
  std::array<std::int32_t, 2> mark{};
};
// The character key of the time-series file.
inline constexpr std::string_view kTsfKey = "DUMMY   ";
// Creates the time-series file (file type 8): its name into FILNAM (store array 14) words
// 76..90, KEY (word 1 = 0, word 2 = NNCHAN x NBLOCKS, words 4 and 5 = 1, word 10 the unit), the
// entry table, the key and KEY, then every entry as NBLK zeros (ZERO, at least NBLK values) and
// the entry table again. FNAME comes back with the file's name. A failure: ierr -1 and ERRMES
// "CRETSF" with the stage (200, 300, 400, 410).
void CRETSF(KeyRecord KEY, std::span<std::int32_t> MFP, std::int32_t NNCHAN, std::int32_t NBLOCKS,
            TsfOpening& opening, std::string& FNAME, std::span<std::int32_t> FILNAM,
            std::int32_t NBLK, std::span<float> ZERO, std::int32_t& ierr);

// Writes the whole series SERIES of one channel: block i as entry IFIRST + (i - 1) NNCHAN from
// value (i - 1) NBLK + 1, over the blocks of IPAR (record 657); the last block takes IPAR word 12
// values (0: a full block), the rest of its entry zero. Each write counts in KEY word 1; then the
// entry table and KEY. A series too short for the blocks is refused. A failure: ierr -1 and
// ERRMES "ARRTSF".
void ARRTSF(std::int32_t IFIRST, std::span<const float> SERIES, std::span<const std::int32_t> IPAR,
            std::span<std::int32_t> MFP, KeyRecord KEY, std::int32_t LPU, std::int32_t& ierr);

// ARRTSF's two halves, for a writer of many channels that writes the entry table and KEY once,
// after its last channel (the file then ends as after ARRTSF of each channel): the blocks of one
// channel (failures as ARRTSF's, labels 100 and 200), and the entry table with KEY (label 300).
void write_channel_blocks(std::int32_t IFIRST, std::span<const float> SERIES,
                          std::span<const std::int32_t> IPAR, std::span<std::int32_t> MFP,
                          KeyRecord KEY, std::int32_t LPU, std::int32_t& ierr);
void write_entry_table(std::span<std::int32_t> MFP, KeyRecord KEY, std::int32_t LPU,
                       std::int32_t& ierr);

// Fetches into VALUES the components of group IRESP of body IBODY at slot ISLOT, stored per wave
// heading (code 10 i + j for heading i, component j; plus 10000 with ISET 1 in groups 17 and
// 28; 9 components in group 28, else 6), interpolated linearly at the body heading PSI among
// the NHEAD ascending headings HEAD (radians). No heading, or a heading outside the table or
// in an interval shorter than 0.001: the report on LPU and ierr -1 (ERRMES "INTBUF" 5000, 1000,
// 1100).
void INTBUF(float PSI, std::span<float> VALUES, std::int32_t NHEAD, std::span<const float> HEAD,
            ChannelGroup IRESP, std::int32_t ISET, std::int32_t IBODY, std::int32_t ISLOT,
            std::int32_t NBLK, std::span<const std::int32_t> ICHAN,
            std::span<const std::int32_t> ICOMP, std::int32_t NGRP, std::span<float> BUFFER,
            std::int32_t LPU, std::int32_t& ierr);

// Samples of a series of n samples at interval `input` resampled at interval `output`:
// trunc((n - 1) input / output + 1), computed in single precision.
std::int32_t resampled_length(std::int32_t n, float input, float output);

// Linear resampling of the NIN samples of INPUT at interval DTIN to interval DTOUT: NOUT =
// resampled_length, at most NCAP; OUTPUT(1..NOUT) the interpolated values (a position that
// rounds past the last sample takes it) and OUTPUT(NOUT + 1..NCAP) zero.
void INTPOA(std::span<const float> INPUT, float DTIN, std::int32_t NIN, float DTOUT,
            std::int32_t NCAP, std::span<float> OUTPUT, std::int32_t& NOUT);

}  // namespace orva
