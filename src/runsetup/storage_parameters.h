// The storage parameters of a dynamic run: which calculated quantities are stored, numbered as
// channels in the channel table (store record 655) and the component-code table (656).
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"
#include "runadmin/channel_groups.h"

namespace orva {

// The channel map under construction: the channel table (NGRP pairs of count and first channel
// per record), the component-code table and the channel counter. Every channel goes through
// add(), which refuses a channel the code table has no room for (one line on the print unit,
// then full() stays true) instead of writing past it.
class ChannelMap {
 public:
  ChannelMap(std::span<std::int32_t> table, std::span<std::int32_t> codes, std::int32_t ngrp,
             std::int32_t lpu)
      : table_(table), codes_(codes), ngrp_(ngrp), lpu_(lpu) {}
  // Starts the channels of record r and group g; close() writes their pair.
  void open(std::int32_t r, ChannelGroup g);
  void add(std::int32_t code);
  void close();
  // Channels added since open().
  std::int32_t open_count() const { return counter_ - first_; }
  std::int32_t counter() const { return counter_; }
  bool full() const { return full_; }
  std::int32_t ngrp() const { return ngrp_; }
  View1<std::int32_t> codes() const { return codes_; }

 private:
  View1<std::int32_t> table_, codes_;
  std::int32_t ngrp_, lpu_;
  std::int32_t counter_ = 1;
  std::int32_t first_ = 1, record_ = 0, group_ = 0;
  bool full_ = false;
};

// The arrays every storage dialog works on.
struct StorageArrays {
  std::int32_t NIKBDY;
  std::span<const std::int32_t> KBDY;
  std::int32_t NGRP;
  std::span<std::int32_t> IACT;
  std::span<std::int32_t> GRPACT;
  std::span<const std::int32_t> IKEY;
  std::span<std::int32_t> IMETH;
  ChannelMap& map;
  std::span<const std::int32_t> A80;  // 1 six degrees of freedom, 2 three
  std::int32_t IASK;                  // 1 the storage questions are put
  std::int32_t& IFILE;
  std::int32_t& IRESU;
  std::int32_t LPU;
};

// The object records the force and motion dialogs read.
struct StorageObjects {
  std::span<const std::int32_t> KTHR, KDYN, KSPF, KELM, KCPL, KXFO;
  std::int32_t NIKCPL;
};

// Asks what to store for every calculated channel group and object, fills the channel table
// A655 and the component codes A656 and returns the number of stored channels NNCHAN. IWA is the
// store (the object records and arrays 657 and 685 are taken from it). RBDY is read as integers.
void DEFSTO(std::span<std::int32_t> IWA, std::span<std::int32_t> A650, std::int32_t NIKBDY,
            std::span<const std::int32_t> KBDY, std::int32_t NGRP, std::span<std::int32_t> IACT,
            std::span<std::int32_t> GRPACT, std::span<const std::int32_t> IKEY,
            std::span<std::int32_t> IMETH, std::span<std::int32_t> A655,
            std::span<std::int32_t> A656, std::int32_t& NNCHAN, std::span<const std::int32_t> A80,
            std::span<const std::int32_t> RBDY, std::span<const std::int32_t> A51,
            std::span<const std::int32_t> IIRWAV, std::span<const std::int32_t> IREWAV,
            std::span<const float> RREWAV, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The force and motion groups, in their fixed order, each handed to its dialog.
void FORSTO(const StorageArrays& s, const StorageObjects& objects, std::int32_t& ierr);

}  // namespace orva
