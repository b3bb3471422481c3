// The frame every group reader of the system description file works in: the reader context with
// its one error count, the first scan's size ledger, and the table of top-level group readers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/views.h"

namespace orva {

// Word counts that group readers register in the first scan, summed in 64 bits; the second
// scan places its records by them. A negative count, or a sum beyond the work array, is
// refused with a counted error.
class SizeLedger {
 public:
  explicit SizeLedger(std::int64_t limit = 0) : limit_(limit) {}
  // Adds `count` to the total of ISYS word `word` (1..250); false when refused.
  bool add(std::int32_t word, std::int64_t count);
  std::int32_t total(std::int32_t word) const;
  void clear() { totals_.fill(0); }

 private:
  std::int64_t limit_;
  std::array<std::int64_t, 251> totals_{};
};

// What every group reader gets: the data base, the scan, print amounts and units, and the one
// error count (the status: 0, lowered by one per input error, or -999 at the end of the file)
// with the warning count.
struct ReaderContext {
  std::span<std::int32_t> iwa;
  std::span<std::int32_t> ipdms;
  std::int32_t scan = 1;
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
  std::int32_t irunmo = 0;
  std::int32_t iterm = 6;
  std::int32_t lpu = 6;
  std::int32_t iprog = 2;
  std::int32_t& nerr;
  std::int32_t& nwarn;
  SizeLedger& ledger;
  float rhow = 1.025f;  // water mass density of the system read, for the body reader
  // The test-print arguments of the run.
  std::int32_t nrpri = 0;
  std::span<const std::string> prinam{};
  std::span<const std::int32_t> ipramt{};

  // Running position in the three first-scan scratch lists (arrays 101-103).
  std::int32_t scratch_next = 1;
  // Where the next hydrodynamic coupling's real data go (second scan).
  std::int32_t hcpl_position = 1;
  // Generic external control systems read so far in the scan.
  std::int32_t ngec = 0;

  View1<std::int32_t> ints(std::int32_t array) const;
  View1<float> reals(std::int32_t array) const;
  View1<std::int32_t> isys() const;  // the system control array
  // One input error: the count goes down by one.
  void count_error() { --nerr; }
  bool aborting() const { return nerr <= -10; }
  // Registers one first-scan item: its words in the three scratch lists at the running
  // position. The lists hold 1000 items; one more is refused with a counted error.
  bool add_scratch_item(std::int32_t w101, std::int32_t w102, std::int32_t w103);

  // The line cursor of the card reader: the next card, a description line (READTX, its status:
  // 0, -1 or -999), one record back.
  static void next_card();
  std::int32_t read_text(std::string& text, std::int32_t length) const;
  static void step_back();
  // Skips to the next identifier card without report.
  static void skip_to_next_group();
};

// A data group or sub-group whose reader is not built: reported in the first scan with its
// keyword (one counted error); in both scans the cards up to the next identifier card are
// passed over.
void read_group_not_built(ReaderContext& ctx, std::string_view keyword);

// Readers of the top-level groups. `number` is the running body, coupling or hydrodynamic
// coupling group number; `size` returns the words of a hydrodynamic coupling group. Each leaves
// the next identifier card current.
using GroupReader =
    std::function<void(ReaderContext& ctx, std::int32_t number, std::int32_t& size)>;
struct GroupReaders {
  GroupReader body;
  GroupReader coupling;
  GroupReader environment;
  GroupReader general_line;
  GroupReader hydro_coupling;
};
// The top-level group table (12-character entries, in search order), for the readers that end
// their group at the next top-level identifier.
std::span<const std::string> top_level_group_table();

}  // namespace orva
