// The pre-generation of a dynamic run. Waves (methods 1 to 3): the sea state's component tables
// (store arrays 760 to 767, and 790 to 792 for the cosine-series methods), the characteristic
// wave period, the transfer-function summary and the channels of the pre-generated wave
// kinematics, each series one inverse FFT of NT samples. Wind (method 1): each body's wind
// velocity series by FFT.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "records/keyed_records.h"
#include "runadmin/channel_groups.h"

namespace orva {

// Where a pre-generated channel goes: channel number and its NT samples.
struct WaveChannelSink {
  virtual ~WaveChannelSink() = default;
  virtual void store(std::int32_t channel, std::span<const float> series, std::int32_t& ierr) = 0;
};

// The time-series file of the store: ARRTSF with record 657 and the entry table 659.
// A channel's blocks lie apart on the file (block i of every channel before block i + 1), so the
// channels are held in memory and written together, the blocks of consecutive channels in one
// transfer. A channel the record layer would refuse is written at once, as ARRTSF writes it, after
// those held; so is every held channel when the transfer fails, so that failures are reported
// as ARRTSF reports them.
class TsfWaveChannels final : public WaveChannelSink {
 public:
  TsfWaveChannels(std::span<std::int32_t> iwa, KeyRecord key, std::int32_t lpu)
      : iwa_(iwa), key_(key), lpu_(lpu) {}
  // Channels not yet written (finish not reached: a stop) still go to the file, unreported.
  ~TsfWaveChannels() override;
  TsfWaveChannels(const TsfWaveChannels&) = delete;
  TsfWaveChannels& operator=(const TsfWaveChannels&) = delete;
  // The channel's blocks only (held, or written when many are held): the entry table and KEY
  // follow once, from finish. A channel stored again replaces its blocks.
  void store(std::int32_t channel, std::span<const float> series, std::int32_t& ierr) override;
  // The channels held, then the entry table and KEY after the channels stored (nothing when
  // none was): to be called once the writing ends, failed or not, so that the file holds what it
  // would after every channel's own ARRTSF. ierr -1 when a channel or the table fails.
  void finish(std::int32_t& ierr);

 private:
  // Writes the channels held; a failure as write_channel_blocks reports it (ierr -1), or, with
  // `report` false, nothing more is written or said.
  void write_held(std::int32_t& ierr, bool report = true);

  std::span<std::int32_t> iwa_;
  KeyRecord key_;
  std::int32_t lpu_;
  bool stored_ = false;
  // The channels held in the order stored, and their blocks one after another (the last one
  // completed with zeros).
  std::vector<std::int32_t> held_;
  std::vector<float> values_;
};

// Every channel write of the pre-generation: a channel is written only inside its object's
// group, from the group's first channel (0 taken as 1) for its count of channels (store array
// 655, two words per group). A channel outside it is refused: a line naming group and channel
// on the print unit and ierr -1.
class WaveChannelWriter {
 public:
  WaveChannelWriter(std::span<const std::int32_t> table, std::int32_t ngroups,
                    WaveChannelSink& sink, std::int32_t lpu)
      : table_(table), ngroups_(ngroups), sink_(sink), lpu_(lpu) {}
  // Count and first channel (0 taken as 1) of group `group` of object `object`.
  std::int32_t count(std::int32_t object, ChannelGroup group) const;
  std::int32_t first(std::int32_t object, ChannelGroup group) const;
  void write(std::int32_t object, ChannelGroup group, std::int32_t channel,
             std::span<const float> series, std::int32_t& ierr);

 private:
  std::span<const std::int32_t> table_;
  std::int32_t ngroups_;
  WaveChannelSink& sink_;
  std::int32_t lpu_;
};

// The store discipline of one pre-generation phase: the free pointer at the start is the mark;
// each object's temporaries (store arrays from `first_temporary` on) are released in stack
// order after raising the high-water mark to the free pointer; `clear` zeroes the words the
// phase used, from the mark up to the high-water mark (the free pointer, not included).
class PhaseStore {
 public:
  explicit PhaseStore(std::span<std::int32_t> iwa);
  void release(std::int32_t first_temporary = 780);
  void clear();
  std::int32_t mark() const { return mark_; }
  std::int32_t high_water() const { return high_; }

 private:
  std::span<std::int32_t> iwa_;
  std::int32_t mark_;
  std::int32_t high_ = 0;
};

// What PREWAV needs besides the store: where channels go, the print amounts of the print file
// and of the screen, the units, and the dialogue state of the import question.
struct WavePregeneration {
  std::span<std::int32_t> iwa;
  WaveChannelSink& channels;
  std::int32_t print_amount = 1;
  std::int32_t screen_amount = 1;
  std::int32_t screen_unit = 0;
  std::int32_t print_unit = 0;
  std::int32_t& ifile;
  std::int32_t& iresu;
  std::span<std::int32_t, 2> idword;
};

// Once per "Initialize simulation" for wave methods 1 to 3: the sea-state set-up, the
// transfer-function summary, for methods 1 and 2 the pre-generation phases, for methods 2 and 3
// the cosine-series tables. ierr 0, a positive warning, or -1 after ERRMES "PREWAV" with the
// step's label and a "***** Body : " line naming the object worked on.
void PREWAV(WavePregeneration& ctx, std::int32_t& ierr);

// Wind method 1: the wind velocity series of every body whose wind (channel group 1) is
// pre-generated, one WINFFT call each (C 17.0, characteristic area 200.0, the body's WICO area
// or 100.0), into the body's wind channels. The work array is store array 751 (NT/2 + 2 NT + 2
// reals); the wind state is ISYS word IWISTA. Phases from the seed of array 650 word 10, moved
// on by 2 per body when word 9 (MRNDWI) is 2. ierr -1 after ERRMES "PREWIN" (900 a short work
// array, 1000 a failing body).
void PREWIN(std::span<std::int32_t> iwa, WaveChannelSink& channels, std::int32_t& ifile,
            std::int32_t& iresu, std::span<std::int32_t, 2> idword, std::int32_t lpu,
            std::int32_t& ierr);

}  // namespace orva
