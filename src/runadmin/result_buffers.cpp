#include "runadmin/result_buffers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "records/print_helpers.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/run_mark.h"
#include "runadmin/sysdb_system.h"
#include "store/direct_records.h"

namespace orva {

static_assert(dynarr::kChannelGroups == kChannelGroupCount,
              "the store's channel groups per object are the table's");

namespace {

using I32 = std::int32_t;

void say(I32 unit, const std::string& line) {
  if (unit > 0) write_line(unit, line);
}

// Position of channel c, slot k of buffer h in the buffers.
std::int64_t buffer_word(I32 h, I32 c, I32 k, I32 nnchan, I32 nblk) {
  return (static_cast<std::int64_t>(h - 1) * nnchan + (c - 1)) * nblk + k;
}

// Buffer and slot of step slot `islot` of the current buffer `ibuf`: a slot past the block's
// end or before its start lies in the other buffer.
std::pair<I32, I32> buffer_slot(I32 islot, I32 nblk, I32 ibuf) {
  if (islot > nblk) return {3 - ibuf, islot - nblk};
  if (islot <= 0) return {3 - ibuf, nblk + islot};
  return {ibuf, islot};
}

// The entry of channel c in block b.
I32 entry_of(I32 c, I32 b, I32 nnchan) { return c + (b - 1) * nnchan; }

I32& key_count(KeyRecord key) {
  return layout::record_view(tsf_key::kLayout, View1<I32>(key))(tsf_key::kEntriesStored);
}

// Calls f(c) for every channel of every group of a kind that `wanted` accepts.
template <class Wanted, class F>
bool for_channels(std::span<const I32> kinds_s, std::span<const I32> chan_s, I32 nbdy, I32 ngrp,
                  Wanted wanted, F f) {
  const View1<const I32, std::int64_t> kinds(kinds_s), chan(chan_s);
  for (I32 row = 1; row <= nbdy + 1; ++row) {
    for (I32 g = 1; g <= ngrp; ++g) {
      if (!wanted(kinds(activation_word(row, ngrp, RowGroup(g))))) continue;
      const std::int64_t w = channel_word(row, ngrp, RowGroup(g), 1);
      const I32 n = chan(w), first = chan(w + 1);
      for (I32 c = first; c < first + n; ++c) {
        if (!f(c)) return false;
      }
    }
  }
  return true;
}

// The entries of one block go to the file (or come from it) in runs: entries that lie on
// consecutive records make one transfer, each followed by the padding to its last record's end
// (zeros written, as a fresh record holds; read into scratch). An entry the run cannot take as
// the record layer would (not stored, empty, longer than its slot) ends the run and goes
// through PUTRAR or GETRAR alone; so does every entry of a run whose transfer fails, so that any
// failure is placed and reported as the record layer does it.
class BlockRun {
 public:
  // Writing through KEY's unit (put) or reading from `unit` (get).
  BlockRun(KeyRecord key, std::span<I32> mfp, I32 unit, I32 lpu, bool put)
      : key_(key), mfp_(mfp), unit_(unit), lpu_(lpu), put_(put) {}

  // Entry e with the values of its slot; false once a transfer failed (status set).
  bool add(I32 e, std::span<float> values) {
    const Matrix1<const I32> table(mfp_.data(), 2, static_cast<I32>(mfp_.size() / 2));
    const bool listed =
        e >= 1 && e <= table.cols() && (!put_ || e <= keyed::key_word(key_, keyed::kMaxEntries));
    const I32 start = listed ? table(1, e) : 0, length = listed ? table(2, e) : 0;
    const bool whole =
        start > 0 && length > 0 && length <= static_cast<std::int64_t>(values.size());
    if (!whole || (held_ > 0 && (start != next_record_ || held_ == kMaxHeld))) {
      if (!flush()) return false;
    }
    if (!whole) return alone(e, values);
    if (held_ == 0) first_record_ = start;
    const std::int64_t records =
        (static_cast<std::int64_t>(length) + kRecordWords - 1) / kRecordWords;
    next_record_ = static_cast<std::int64_t>(start) + records;
    const std::size_t nbytes = static_cast<std::size_t>(length) * sizeof(float);
    const std::size_t pad = static_cast<std::size_t>(records) * kRecordBytes - nbytes;
    const View1<Held> held(entries_);
    held(++held_) = {e, values};
    const View1<UnitTable::ConstPiece> put(put_pieces_);
    const View1<UnitTable::Piece> get(get_pieces_);
    if (put_) {
      put(++pieces_) = {values.data(), nbytes};
      if (pad > 0) put(++pieces_) = {kZeros.data(), pad};
    } else {
      get(++pieces_) = {values.data(), nbytes};
      if (pad > 0) get(++pieces_) = {scratch_.data(), pad};
    }
    return true;
  }

  // Transfers the run held; false when an entry failed (status set).
  bool flush() {
    if (held_ == 0) return true;
    const I32 unit = put_ ? keyed::key_word(key_, keyed::kWriterUnit) : unit_;
    const auto pieces = static_cast<std::size_t>(pieces_);
    const bool done =
        put_ ? write_record_run(unit, first_record_, std::span(put_pieces_).first(pieces))
             : read_record_run(unit, first_record_, std::span(get_pieces_).first(pieces));
    bool ok = true;
    if (done) {
      if (put_) key_count(key_) += held_;
    } else {
      for (const Held& h : std::span(entries_).first(static_cast<std::size_t>(held_))) {
        if (!(ok = alone(h.entry, h.values))) break;
      }
    }
    held_ = 0;
    pieces_ = 0;
    return ok;
  }

  I32 status() const { return status_; }

 private:
  struct Held {
    I32 entry;
    std::span<float> values;
  };
  static constexpr std::size_t kRecordBytes = kRecordWords * sizeof(I32);
  static constexpr std::array<unsigned char, kRecordBytes> kZeros{};
  // Entries held for one transfer (two pieces each): a block of more channels takes more.
  static constexpr I32 kMaxHeld = 256;

  bool alone(I32 e, std::span<float> values) {
    if (put_) {
      PUTRAR(key_, mfp_, values, e, 0, 1, lpu_, status_);
      if (status_ == 0) ++key_count(key_);
    } else {
      GETRAR(unit_, mfp_, values, e, 1, lpu_, status_);
    }
    return status_ == 0;
  }

  KeyRecord key_;
  std::span<I32> mfp_;
  I32 unit_, lpu_;
  bool put_;
  I32 status_ = 0;
  I32 first_record_ = 0;
  std::int64_t next_record_ = 0;
  I32 held_ = 0, pieces_ = 0;
  std::array<Held, kMaxHeld> entries_{};
  std::array<UnitTable::ConstPiece, 2 * kMaxHeld> put_pieces_{};
  std::array<UnitTable::Piece, 2 * kMaxHeld> get_pieces_{};
  std::array<unsigned char, kRecordBytes> scratch_{};
};

// Appends entries 1..n of nblk zeros each, as PUTRAR appends them one by one (entry e at
// record KEY(7) + (e - 1) x the records of one entry), in as few transfers as the system allows.
// False, with KEY and the table untouched, when the transfer fails or the unit or the records
// are out of the record layer's range: the caller then appends one by one, which reports.
bool append_zero_entries(KeyRecord key, std::span<I32> mfp, I32 n, I32 nblk) {
  static constexpr std::array<unsigned char, 65536> kZeroBytes{};
  const I32 first = keyed::key_word(key, keyed::kNextRecord);
  const std::int64_t per_entry =
      (static_cast<std::int64_t>(nblk) + kRecordWords - 1) / kRecordWords;
  const std::int64_t nbytes = per_entry * n * kRecordWords * static_cast<std::int64_t>(sizeof(I32));
  if (first <= 0 || nblk < 1 || n < 1 ||
      static_cast<std::int64_t>(first) + per_entry * n > std::numeric_limits<I32>::max()) {
    return false;
  }
  std::vector<UnitTable::ConstPiece> pieces;
  for (std::int64_t done = 0; done < nbytes;) {
    const auto piece = static_cast<std::size_t>(
        std::min<std::int64_t>(nbytes - done, static_cast<std::int64_t>(kZeroBytes.size())));
    pieces.push_back({kZeroBytes.data(), piece});
    done += static_cast<std::int64_t>(piece);
  }
  if (!write_record_run(keyed::key_word(key, keyed::kWriterUnit), first, pieces)) return false;
  const Matrix1<I32> table(mfp.data(), 2, static_cast<I32>(mfp.size() / 2));
  for (I32 e = 1; e <= n; ++e) {
    table(1, e) = static_cast<I32>(first + (e - 1) * per_entry);
    table(2, e) = nblk;
  }
  keyed::key_word(key, keyed::kNextRecord) = static_cast<I32>(first + per_entry * n);
  return true;
}

// A heading's channel codes: 10 x heading number + component (at most 9 components).
constexpr I32 kHeadingCodeStep = 10;
constexpr I32 kMaxHeadingComponents = 9;

// IOBUFF's search of the group's channels first..first+count-1 for the N codes CODES: take(c, j)
// for each channel c that value j goes with, in channel order. Returns how many of the group's
// channels, from its first, the search read.
template <class Take>
I32 search_codes(std::span<const I32> CODES, I32 N, std::span<const I32> ICOMP, I32 first,
                 I32 count, Take take) {
  const View1<const I32> comp(ICOMP), codes(CODES);
  // Consecutive codes (a heading sector's components, a force's six) hold each code once, so a
  // code's j is code - codes(1) + 1 without a search, and only the group's first channel of it
  // takes that j. Up to 64 of them: the j taken are the bits of one word.
  constexpr I32 kOneWord = 64;
  bool short_run = N <= kOneWord;
  for (I32 j = 2; j <= N && short_run; ++j) {
    short_run = static_cast<std::int64_t>(codes(j)) - codes(1) == j - 1;
  }
  if (short_run) {
    const I32 lowest = codes(1);
    const std::uint64_t all = N == kOneWord ? ~std::uint64_t{0} : (std::uint64_t{1} << N) - 1;
    std::uint64_t taken = 0;
    for (I32 c = first; c < first + count; ++c) {
      const std::int64_t d = static_cast<std::int64_t>(comp(c)) - lowest;
      if (d < 0 || d >= N) continue;
      const std::uint64_t bit = std::uint64_t{1} << d;
      if ((taken & bit) != 0) continue;
      taken |= bit;
      take(c, static_cast<I32>(d) + 1);
      // Every j taken: the channels left can take none.
      if (taken == all) return c - first + 1;
    }
    return count;
  }
  // Each j serves one channel: a channel takes the first j of its code that no earlier channel
  // of the group took, so channels that share a code keep their own values. The j taken are
  // tracked up to kTracked; beyond, the channels of the code before this one are counted.
  constexpr I32 kTracked = 256;
  std::array<std::uint64_t, kTracked / 64> words{};
  const View1<std::uint64_t> taken(words);
  const auto bit = [&](I32 j) -> std::uint64_t& { return taken((j - 1) / 64 + 1); };
  const auto mask = [](I32 j) { return std::uint64_t{1} << ((j - 1) % 64); };
  const auto value_of = [&](I32 c, I32 code) {
    I32 occurrence = 0, earlier = -1;
    for (I32 j = 1; j <= N; ++j) {
      if (codes(j) != code) continue;
      ++occurrence;
      if (j <= kTracked) {
        if ((bit(j) & mask(j)) != 0) continue;
        bit(j) |= mask(j);
        return j;
      }
      if (earlier < 0) {
        earlier = 0;
        for (I32 e = first; e < c; ++e) earlier += comp(e) == code ? 1 : 0;
      }
      if (occurrence > earlier) return j;
    }
    return 0;
  };
  // A channel whose code lies outside the codes' range has no j: skipped without a search (a
  // fetch of one heading sector passes over the other sectors' channels this way).
  // codes(j) = codes(1) + j - 1 for every j: the range is codes(1)..codes(N).
  bool consecutive = N <= kTracked;
  for (I32 j = 2; j <= N && consecutive; ++j) {
    consecutive = static_cast<std::int64_t>(codes(j)) - codes(1) == j - 1;
  }
  I32 lowest = codes(1), highest = codes(N);
  if (!consecutive) {
    for (I32 j = 1; j <= N; ++j) {
      lowest = std::min(lowest, codes(j));
      highest = std::max(highest, codes(j));
    }
  }
  // More than 64 consecutive codes: as above, the j taken tracked in words.
  const auto value_of_consecutive = [&](I32 code) {
    const I32 j = code - lowest + 1;
    if ((bit(j) & mask(j)) != 0) return 0;
    bit(j) |= mask(j);
    return j;
  };
  I32 found = 0;
  for (I32 c = first; c < first + count; ++c) {
    const I32 code = comp(c);
    if (code < lowest || code > highest) continue;
    const I32 j = consecutive ? value_of_consecutive(code) : value_of(c, code);
    if (j == 0) continue;
    take(c, j);
    // Every j taken (each at most once, tracked): the channels left can take none.
    if (N <= kTracked && ++found == N) return c - first + 1;
  }
  return count;
}

// INTBUF's search for the codes of heading i (low..low + ncomp - 1, values 1..ncomp) and of
// heading i + 1 (10 higher, values ncomp + 1..2 ncomp): two runs that never overlap, each taking,
// as IOBUFF does, the group's first channel of each of its codes. It finds what IOBUFF finds for
// those 2 ncomp codes in that order. Returns the channels read, as search_codes does.
template <class Take>
I32 search_heading_pair(I32 ncomp, I32 low, std::span<const I32> ICOMP, I32 first, I32 count,
                        Take take) {
  static_assert(kHeadingCodeStep >= kMaxHeadingComponents);
  const View1<const I32> comp(ICOMP);
  // Bit d: code low + d taken (d < ncomp: heading i; d >= kHeadingCodeStep: heading i + 1).
  std::uint32_t taken = 0;
  const std::uint32_t all = ((std::uint32_t{1} << ncomp) - 1) * ((1u << kHeadingCodeStep) + 1);
  for (I32 c = first; c < first + count; ++c) {
    const std::int64_t d = static_cast<std::int64_t>(comp(c)) - low;
    if (d < 0 || d >= kHeadingCodeStep + ncomp) continue;
    const bool second = d >= kHeadingCodeStep;
    const auto jm1 = static_cast<I32>(second ? d - kHeadingCodeStep : d);
    if (jm1 >= ncomp) continue;
    const std::uint32_t bit = std::uint32_t{1} << d;
    if ((taken & bit) != 0) continue;
    taken |= bit;
    take(c, second ? ncomp + jm1 + 1 : jm1 + 1);
    if (taken == all) return c - first + 1;
  }
  return count;
}

// Channel plans. The channel tables do not change while a run goes on, so the run makes, once
// at its set-up, a plan of every group of every object: for each of the group's component
// codes, the group's first channel of that code, by code (a table from the lowest code to the
// highest, for codes that lie close together) or in rising order of code (codes far apart). A
// call that asks for consecutive codes (a force's six, a heading sector's components, one
// code) then reads its channels off the plan: each code goes to the group's first channel of
// it, which is what the search of the channels finds for codes that each stand once. A call
// with no plans made, or plans of other tables, or codes that are not consecutive, searches
// the channels. Checked builds search at every planned call as well, and stop when the two
// differ.
//
// A group of so few channels is searched at every call: as cheap as its plan.
constexpr I32 kSearchedAlways = 8;

struct PlannedCode {
  I32 code, channel;
};

// The plan of one group: its codes begin..end - 1 of the plans' codes, in rising order; when
// dense, also the first channel of code lowest + d (0: none) at firsts(at + d), d < span.
struct GroupPlan {
  std::int64_t begin = 0, end = 0;
  bool dense = false;
  I32 lowest = 0, span = 0;
  std::int64_t at = 0;
};
// A plan is a table by code while its codes span at most kDenseSpan codes, or at most
// kDenseCodesPerChannel codes per channel of the group.
constexpr I32 kDenseCodesPerChannel = 4;
constexpr I32 kDenseSpan = 64;

struct ChannelPlans {
  // The tables the plans were made of (their first words and sizes); no plans while null.
  const I32* ichan = nullptr;
  const I32* icomp = nullptr;
  std::size_t nchan = 0, ncomp = 0;
  I32 ngrp = 0, nobj = 0;
  // Group g of object o: groups(k) with k = (o - 1) ngrp + g; an empty range of codes when
  // the group was left to the search.
  std::vector<GroupPlan> groups;
  std::vector<PlannedCode> codes;
  std::vector<I32> firsts;
};
ChannelPlans& channel_plans() {
  return module_instance<ChannelPlans>([] { channel_plans() = ChannelPlans{}; });
}

const ChannelPlans& channel_plans_in_use() { return channel_plans(); }

// The plan of group `group` of object `obj` for the tables given; null when none is made.
[[gnu::always_inline]] inline const GroupPlan* plan_of(I32 group, I32 obj,
                                                       std::span<const I32> ICHAN,
                                                       std::span<const I32> ICOMP, I32 NGRP) {
  const ChannelPlans& plans = channel_plans_in_use();
  if (plans.ichan != ICHAN.data() || plans.icomp != ICOMP.data() || plans.nchan != ICHAN.size() ||
      plans.ncomp != ICOMP.size() || plans.ngrp != NGRP || obj < 1 || obj > plans.nobj ||
      group < 1 || group > NGRP) {
    return nullptr;
  }
  const GroupPlan& plan = View1<const GroupPlan, std::int64_t>(plans.groups)(
      static_cast<std::int64_t>(obj - 1) * NGRP + group);
  return plan.end > plan.begin ? &plan : nullptr;
}

// take(channel, j + j_offset) for every code lowest + j - 1, j = 1..n, that the plan holds.
template <class Take>
[[gnu::always_inline]] inline void take_planned(const ChannelPlans& plans, const GroupPlan& plan,
                                                I32 lowest, I32 n, I32 j_offset, Take take) {
  if (plan.dense) {
    // Codes lowest..lowest + n - 1 within plan.lowest..plan.lowest + span - 1.
    const std::int64_t d0 = static_cast<std::int64_t>(lowest) - plan.lowest;
    const std::int64_t from = std::max<std::int64_t>(0, -d0) + 1;
    const std::int64_t to = std::min<std::int64_t>(n, plan.span - d0);
    const View1<const I32, std::int64_t> firsts(plans.firsts);
    for (std::int64_t j = from; j <= to; ++j) {
      const I32 c = firsts(plan.at + d0 + j);
      if (c > 0) take(c, static_cast<I32>(j) + j_offset);
    }
    return;
  }
  const auto all = std::span<const PlannedCode>(plans.codes)
                       .subspan(static_cast<std::size_t>(plan.begin),
                                static_cast<std::size_t>(plan.end - plan.begin));
  const auto at = std::lower_bound(all.begin(), all.end(), lowest,
                                   [](const PlannedCode& p, I32 code) { return p.code < code; });
  const std::int64_t highest = static_cast<std::int64_t>(lowest) + n - 1;
  for (auto p = at; p != all.end() && p->code <= highest; ++p) {
    take(p->channel, p->code - lowest + 1 + j_offset);
  }
}

#ifdef ORVA_CHECKED_VIEWS
// Stops unless search(take) finds exactly the pairs of channel and value that `planned` found
// (`pairs` of them): each pair the search finds must be one that the plan gives.
template <class Search, class Expected>
void check_plan(Search search, I32 pairs, Expected expected) {
  I32 found = 0;
  (void)search([&](I32 c, I32 j) {
    ++found;
    if (expected(c) != j) index_fault({c, c, expected(c), j}, Where::current(), OnFault::kStop);
  });
  if (found != pairs) index_fault({pairs, pairs, found, found}, Where::current(), OnFault::kStop);
}
#endif

// True when the N codes run codes(1), codes(1) + 1, ... (each once).
bool consecutive_codes(std::span<const I32> CODES, I32 N) {
  const View1<const I32> codes(CODES);
  for (I32 j = 2; j <= N; ++j) {
    if (static_cast<std::int64_t>(codes(j)) - codes(1) != j - 1) return false;
  }
  return true;
}

// The word of slot k of buffer h of channel c is base + c NBLK (buffer_word).
std::int64_t buffer_base(I32 h, I32 k, I32 nnchan, I32 nblk) {
  return (static_cast<std::int64_t>(h - 1) * nnchan - 1) * nblk + k;
}

}  // namespace

TsBufferState& ts_buffer_state() {
  return module_instance<TsBufferState>([] { ts_buffer_state() = TsBufferState{}; });
}
void SET_IBUF(I32 value) { ts_buffer_state().IBUF = value; }
I32 GET_IBUF() { return ts_buffer_state().IBUF; }
void SET_NNCHAN(I32 value) { ts_buffer_state().NNCHAN = value; }

namespace {

// IOBUFF on a group that holds channels (its count and first channel).
[[gnu::noinline]] void move_group(I32 MODE, std::span<float> VALUES, I32 N,
                                  std::span<const I32> CODES, I32 IRESP, I32 IOBJ, I32 count,
                                  I32 first, I32 ISLOT, I32 NBLK, std::span<const I32> ICHAN,
                                  std::span<const I32> ICOMP, I32 NGRP, std::span<float> BUFFER) {
  const TsBufferState& st = ts_buffer_state();
  const auto [h, k] = buffer_slot(ISLOT, NBLK, st.IBUF);
  if (N < 1) return;
  const View1<float> values(VALUES);
  const View1<float, std::int64_t> buf(BUFFER);
  const std::int64_t base = buffer_base(h, k, st.NNCHAN, NBLK);
  const auto move = [&](I32 c, I32 j) {
    float& slot = buf(base + static_cast<std::int64_t>(c) * NBLK);
    if (MODE == 1) {
      slot = values(j);
    } else if (MODE == 2) {
      values(j) = slot;
    }
  };
  const auto search = [&](auto take) { return search_codes(CODES, N, ICOMP, first, count, take); };
  const GroupPlan* plan =
      count <= kSearchedAlways ? nullptr : plan_of(IRESP, IOBJ, ICHAN, ICOMP, NGRP);
  if (plan == nullptr || !consecutive_codes(CODES, N)) {
    (void)search(move);
    return;
  }
  const I32 lowest = View1<const I32>(CODES)(1);
  I32 pairs = 0;
  take_planned(channel_plans_in_use(), *plan, lowest, N, 0, [&](I32 c, I32 j) {
    ++pairs;
    move(c, j);
  });
#ifdef ORVA_CHECKED_VIEWS
  check_plan(search, pairs, [&](I32 c) {
    I32 j = 0;
    take_planned(channel_plans_in_use(), *plan, View1<const I32>(ICOMP)(c), 1, 0,
                 [&](I32 planned, I32) {
                   if (planned == c) j = View1<const I32>(ICOMP)(c) - lowest + 1;
                 });
    return j;
  });
#endif
}

}  // namespace

void make_channel_plans(std::span<const I32> ICHAN, std::span<const I32> ICOMP, I32 NGRP,
                        I32 NOBJ) {
  ChannelPlans& plans = channel_plans();
  plans = ChannelPlans{};
  if (NGRP < 1 || NOBJ < 1 ||
      2 * static_cast<std::int64_t>(NGRP) * NOBJ > static_cast<std::int64_t>(ICHAN.size())) {
    return;
  }
  const View1<const I32, std::int64_t> chan(ICHAN);
  const View1<const I32> comp(ICOMP);
  std::vector<GroupPlan> groups;
  std::vector<PlannedCode> codes;
  std::vector<I32> firsts;
  groups.reserve(static_cast<std::size_t>(NGRP) * static_cast<std::size_t>(NOBJ));
  for (I32 obj = 1; obj <= NOBJ; ++obj) {
    for (I32 g = 1; g <= NGRP; ++g) {
      GroupPlan& plan = groups.emplace_back();
      plan.begin = plan.end = static_cast<std::int64_t>(codes.size());
      const std::int64_t w = channel_word(obj, NGRP, RowGroup(g), 1);
      const I32 count = chan(w), first = chan(w + 1);
      // A group outside the component codes stays with the search, which reports it.
      if (count <= kSearchedAlways || first < 1 ||
          static_cast<std::int64_t>(first) + count - 1 > static_cast<std::int64_t>(ICOMP.size())) {
        continue;
      }
      const auto begin = static_cast<std::ptrdiff_t>(codes.size());
      for (I32 c = first; c < first + count; ++c) codes.push_back({comp(c), c});
      // Each code once, with the group's first channel of it.
      std::stable_sort(codes.begin() + begin, codes.end(),
                       [](const PlannedCode& a, const PlannedCode& b) { return a.code < b.code; });
      codes.erase(
          std::unique(codes.begin() + begin, codes.end(),
                      [](const PlannedCode& a, const PlannedCode& b) { return a.code == b.code; }),
          codes.end());
      plan.end = static_cast<std::int64_t>(codes.size());
      const I32 lowest = codes[static_cast<std::size_t>(plan.begin)].code;
      const std::int64_t span = static_cast<std::int64_t>(codes.back().code) - lowest + 1;
      if (span <= std::max<std::int64_t>(kDenseSpan, std::int64_t{kDenseCodesPerChannel} * count)) {
        plan.dense = true;
        plan.lowest = lowest;
        plan.span = static_cast<I32>(span);
        plan.at = static_cast<std::int64_t>(firsts.size());
        firsts.resize(firsts.size() + static_cast<std::size_t>(span), 0);
        for (std::int64_t k = plan.begin; k < plan.end; ++k) {
          const PlannedCode& p = codes[static_cast<std::size_t>(k)];
          firsts[static_cast<std::size_t>(plan.at + p.code - lowest)] = p.channel;
        }
      }
    }
  }
  plans.groups = std::move(groups);
  plans.codes = std::move(codes);
  plans.firsts = std::move(firsts);
  plans.ichan = ICHAN.data();
  plans.icomp = ICOMP.data();
  plans.nchan = ICHAN.size();
  plans.ncomp = ICOMP.size();
  plans.ngrp = NGRP;
  plans.nobj = NOBJ;
}

void drop_channel_plans() { channel_plans() = ChannelPlans{}; }

void IOBUFF(I32 MODE, std::span<float> VALUES, I32 N, std::span<const I32> CODES,
            ChannelGroup IRESP, I32 IOBJ, I32 ISLOT, I32 NBLK, std::span<const I32> ICHAN,
            std::span<const I32> ICOMP, I32 NGRP, std::span<float> BUFFER) {
  // Many groups hold no channel: they cost a look at their count alone.
  const I32 group = group_number(IRESP);
  const View1<const I32, std::int64_t> chan(ICHAN);
  const std::int64_t w = channel_word(IOBJ, NGRP, IRESP, 1);
  const I32 count = chan(w);
  if (count <= 0) return;
  move_group(MODE, VALUES, N, CODES, group, IOBJ, count, chan(w + 1), ISLOT, NBLK, ICHAN, ICOMP,
             NGRP, BUFFER);
}

void BUFTSF(I32 NBLK, I32 IBLOCK, std::span<const I32> KINDS, std::span<const I32> ICHAN,
            KeyRecord KEY, std::span<I32> MFP, I32 NNCHAN, std::span<const float> BUFFER, I32 NBDY,
            I32 NGRP, I32 LPU, I32& ierr) {
  // The record layer only reads the buffer; the run keeps one span type for both directions.
  const View1<float, std::int64_t> buf(
      std::span<float>(const_cast<float*>(BUFFER.data()), BUFFER.size()));
  const I32 h = ts_buffer_state().IBUF;
  BlockRun run(KEY, MFP, 0, LPU, true);
  const bool written =
      for_channels(
          KINDS, ICHAN, NBDY, NGRP,
          [](I32 kind) { return kind == tsf_kind::kComputed || kind == tsf_kind::kBoth; },
          [&](I32 c) {
            return run.add(entry_of(c, IBLOCK, NNCHAN),
                           buf.span(buffer_word(h, c, 1, NNCHAN, NBLK), NBLK));
          }) &&
      run.flush();
  I32 status = run.status();
  I32 label = 300;
  if (written) {
    label = 400;
    PUTKAR(keyed::key_word(KEY, keyed::kWriterUnit), KEY, {}, MFP, 3, status);
  }
  if (status != 0) {
    ierr = -1;
    ERRMES("BUFTSF", label, LPU, ierr);
  }
}

void TSFBUF(I32 NBLK, I32 IBLOCK, std::span<const I32> KINDS, std::span<const I32> ICHAN,
            KeyRecord KEY, std::span<I32> MFP, I32 NNCHAN, std::span<float> BUFFER, I32 NBDY,
            I32 NGRP, I32 LPU, I32& ierr) {
  const View1<float, std::int64_t> buf(BUFFER);
  const I32 h = ts_buffer_state().IBUF;
  const I32 unit = keyed::key_word(KEY, keyed::kWriterUnit);
  BlockRun run(KEY, MFP, unit, LPU, false);
  (void)(for_channels(
             KINDS, ICHAN, NBDY, NGRP,
             [](I32 kind) { return kind == tsf_kind::kPregenerated || kind == tsf_kind::kBoth; },
             [&](I32 c) {
               return run.add(entry_of(c, IBLOCK, NNCHAN),
                              buf.span(buffer_word(h, c, 1, NNCHAN, NBLK), NBLK));
             }) &&
         run.flush());
  const I32 status = run.status();
  if (status != 0) {
    ierr = -1;
    ERRMES("TSFBUF", 300, LPU, ierr);
  }
}

void CRETSF(KeyRecord KEY, std::span<I32> MFP, I32 NNCHAN, I32 NBLOCKS, TsfOpening& opening,
            std::string& FNAME, std::span<I32> FILNAM, I32 NBLK, std::span<float> ZERO,
            I32& ierr) {
  I32 label = 200;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("CRETSF", label, opening.iunit, ierr);
  };
  FILADM(opening.iprog, opening.mode, opening.namopt, ftype::kTimeSeries, opening.sysid,
         opening.iniid, FNAME, opening.ifile, opening.iresu, opening.ibatch, opening.iterm,
         opening.iunit, status);
  if (status < 0) return fail();
  const I32 unit = ISETMC(mc::kTimeSeriesUnit);
  constexpr I32 kNameChars = sysdb::files::kNameWords * sysdb::texts::kCharsPerWord;
  CHAHOL(FNAME,
         layout::record_view(sysdb::files::kLayout, View1<I32>(FILNAM))
             .span(sysdb::files::TSFIL, sysdb::files::kNameWords),
         kNameChars);

  label = 300;
  const std::int64_t entries = static_cast<std::int64_t>(NNCHAN) * NBLOCKS;
  if (NBLK < 1 || entries < 1 || 2 * entries > static_cast<std::int64_t>(MFP.size()) ||
      ZERO.size() < static_cast<std::size_t>(NBLK)) {
    return fail();
  }
  std::fill(KEY.begin(), KEY.end(), 0);
  std::fill(MFP.begin(), MFP.begin() + 2 * entries, 0);
  const auto key = layout::record_view(tsf_key::kLayout, View1<I32>(KEY));
  key(tsf_key::kEntriesStored) = 0;
  key(keyed::kMaxEntries) = static_cast<I32>(entries);
  key(tsf_key::kTsfMark) = 1;
  key(keyed::kNumKeys) = 1;
  key(keyed::kWriterUnit) = unit;
  set_tsf_key_mark(KEY, opening.mark);
  const std::array<std::string, 1> ckey = {std::string(kTsfKey)};
  PUTKAR(unit, KEY, ckey, MFP, 4, status);
  if (status != 0) return fail();

  label = 400;
  const std::span<float> zero = ZERO.first(static_cast<std::size_t>(NBLK));
  std::fill(zero.begin(), zero.end(), 0.0f);
  if (!append_zero_entries(KEY, MFP, static_cast<I32>(entries), NBLK)) {
    for (I32 e = 1; e <= entries; ++e) {
      PUTRAR(KEY, MFP, zero, e, NBLK, 1, opening.iunit, status);
      if (status != 0) return fail();
    }
  }
  label = 410;
  PUTKAR(unit, KEY, {}, MFP, 3, status);
  if (status != 0) return fail();
}

void write_channel_blocks(I32 IFIRST, std::span<const float> SERIES, std::span<const I32> IPAR,
                          std::span<I32> MFP, KeyRecord KEY, I32 LPU, I32& ierr) {
  const auto ipar = layout::record_view(intpar::kBufferLayout, View1<const I32>(IPAR));
  const I32 nblk = ipar(intpar::kBlockLength), nblocks = ipar(intpar::kBlocks);
  const I32 nnchan = ipar(intpar::kChannels);
  // A last-block count of 0 is a full block.
  const I32 last = ipar(intpar::kLastBlockValues) > 0 ? ipar(intpar::kLastBlockValues) : nblk;
  const View1<const float, std::int64_t> series(SERIES);
  I32 status = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("ARRTSF", label, LPU, ierr);
  };
  if (nblk < 1 || nblocks < 1 || last > nblk ||
      static_cast<std::int64_t>(nblocks - 1) * nblk + last > series.size()) {
    return fail(100);
  }
  std::vector<float> partial;
  for (I32 i = 1; i <= nblocks; ++i) {
    const std::int64_t start = static_cast<std::int64_t>(i - 1) * nblk + 1;
    std::span<const float> block;
    if (i < nblocks || last == nblk) {
      block = series.span(start, nblk);
    } else {
      // The entry keeps its length: the values past the series stay zero.
      partial.assign(static_cast<std::size_t>(nblk), 0.0f);
      const std::span<const float> tail = series.span(start, last);
      std::copy(tail.begin(), tail.end(), partial.begin());
      block = partial;
    }
    PUTRAR(KEY, MFP, block, IFIRST + (i - 1) * nnchan, 0, 1, LPU, status);
    if (status != 0) return fail(200);
    ++key_count(KEY);
  }
}

void write_entry_table(std::span<I32> MFP, KeyRecord KEY, I32 LPU, I32& ierr) {
  I32 status = 0;
  PUTKAR(keyed::key_word(KEY, keyed::kWriterUnit), KEY, {}, MFP, 3, status);
  if (status != 0) {
    ierr = -1;
    ERRMES("ARRTSF", 300, LPU, ierr);
  }
}

void ARRTSF(I32 IFIRST, std::span<const float> SERIES, std::span<const I32> IPAR,
            std::span<I32> MFP, KeyRecord KEY, I32 LPU, I32& ierr) {
  I32 status = 0;
  write_channel_blocks(IFIRST, SERIES, IPAR, MFP, KEY, LPU, status);
  if (status < 0) {
    ierr = status;
    return;
  }
  write_entry_table(MFP, KEY, LPU, ierr);
}

namespace {

// INTBUF's two IOBUFF fetches (MODE 2) in one search of the group's channels: heading i's values
// into AB(1..ncomp), heading i + 1's into AB(ncomp + 1..2 ncomp).
void fetch_heading_pair(std::span<float> AB, I32 ncomp, I32 low, I32 IRESP, I32 IBODY, I32 ISLOT,
                        I32 NBLK, std::span<const I32> ICHAN, std::span<const I32> ICOMP,
                        I32 NGRP, std::span<float> BUFFER) {
  const View1<const I32, std::int64_t> chan(ICHAN);
  const std::int64_t w = channel_word(IBODY, NGRP, RowGroup(IRESP), 1);
  const I32 count = chan(w);
  if (count <= 0) return;
  const I32 first = chan(w + 1);
  const TsBufferState& st = ts_buffer_state();
  const auto [h, k] = buffer_slot(ISLOT, NBLK, st.IBUF);
  const View1<float> ab(AB);
  const View1<float, std::int64_t> buf(BUFFER);
  const std::int64_t base = buffer_base(h, k, st.NNCHAN, NBLK);
  const auto move = [&](I32 c, I32 j) { ab(j) = buf(base + static_cast<std::int64_t>(c) * NBLK); };
  const auto search = [&](auto take) {
    return search_heading_pair(ncomp, low, ICOMP, first, count, take);
  };
  const GroupPlan* plan =
      count <= kSearchedAlways ? nullptr : plan_of(IRESP, IBODY, ICHAN, ICOMP, NGRP);
  if (plan == nullptr) {
    (void)search(move);
    return;
  }
  const I32 high = low + kHeadingCodeStep;
  I32 pairs = 0;
  const auto take = [&](I32 c, I32 j) {
    ++pairs;
    move(c, j);
  };
  take_planned(channel_plans_in_use(), *plan, low, ncomp, 0, take);
  take_planned(channel_plans_in_use(), *plan, high, ncomp, ncomp, take);
#ifdef ORVA_CHECKED_VIEWS
  check_plan(search, pairs, [&](I32 c) {
    const I32 code = View1<const I32>(ICOMP)(c);
    I32 j = 0;
    take_planned(channel_plans_in_use(), *plan, code, 1, 0, [&](I32 planned, I32) {
      if (planned != c) return;
      j = code >= high ? code - high + 1 + ncomp : code - low + 1;
    });
    return j;
  });
#endif
}

}  // namespace

void INTBUF(float PSI, std::span<float> VALUES, I32 NHEAD, std::span<const float> HEAD,
            ChannelGroup IRESP, I32 ISET, I32 IBODY, I32 ISLOT, I32 NBLK,
            std::span<const I32> ICHAN, std::span<const I32> ICOMP, I32 NGRP,
            std::span<float> BUFFER, I32 LPU, I32& ierr) {
  using enum ChannelGroup;
  const I32 group = group_number(IRESP);
  const I32 ncomp = IRESP == kWaveDriftDamping ? 9 : 6;
  const I32 offset =
      ISET == 1 && (IRESP == kWaveDriftForce || IRESP == kWaveDriftDamping) ? 10000 : 0;
  std::array<I32, 9> codes_s{};
  const View1<I32> codes(codes_s);
  const auto heading_codes = [&](I32 i) {
    for (I32 j = 1; j <= ncomp; ++j) codes(j) = kHeadingCodeStep * i + j + offset;
  };
  const View1<float> values(VALUES);
  if (NHEAD == 1) {
    heading_codes(1);
    IOBUFF(2, VALUES, ncomp, codes_s, IRESP, IBODY, ISLOT, NBLK, ICHAN, ICOMP, NGRP, BUFFER);
    return;
  }
  if (NHEAD < 1) {
    say(LPU, "");
    say(LPU, "");
    say(LPU, "");
    say(LPU, Line().a("Body").i(IBODY, 3).a("   IRESP =").i(group, 3));
    ierr = -1;
    ERRMES("INTBUF", 5000, LPU, ierr);
    return;
  }
  const View1<const float> head(HEAD);
  float h = PIPI(PSI);
  if (h < head(1)) {
    h += kTwoPiF;
    if (h < head(1)) h += kTwoPiF;
  } else if (h > head(NHEAD)) {
    h -= kTwoPiF;
    if (h > head(NHEAD)) h -= kTwoPiF;
  }
  I32 interval = 0;
  for (I32 i = 1; i < NHEAD; ++i) {
    if (head(i) <= h && h <= head(i + 1)) {
      interval = i;
      break;
    }
  }
  if (interval == 0 || head(interval + 1) - head(interval) < 0.001f) {
    say(LPU, "");
    say(LPU, "");
    say(LPU, "");
    say(LPU, "     *** ERROR during time domain simulation, heading");
    say(LPU, "               of body outside range defined when");
    say(LPU, "               generating responses.");
    say(LPU, Line().a("               BODY =").i(IBODY, 3).a("  IRESP =").i(group, 3));
    VARR1("PSI", PSI * kDegreesPerRadianF, LPU);
    say(LPU, "Input directions to INTBUF");
    for (I32 i = 1; i <= NHEAD; ++i)
      say(LPU, Line().a("Dir").i(i, 3).f(head(i) * kDegreesPerRadianF, 8, 2));
    ierr = -1;
    ERRMES("INTBUF", interval == 0 ? 1000 : 1100, LPU, ierr);
    return;
  }
  // Heading i's values, then heading i + 1's.
  std::array<float, 2 * kMaxHeadingComponents> ab_s{};
  const View1<float> ab(ab_s);
  fetch_heading_pair(ab_s, ncomp, kHeadingCodeStep * interval + 1 + offset, group, IBODY, ISLOT,
                     NBLK, ICHAN, ICOMP, NGRP, BUFFER);
  const float frac = (h - head(interval)) / (head(interval + 1) - head(interval));
  for (I32 j = 1; j <= ncomp; ++j) values(j) = ab(j) + (ab(ncomp + j) - ab(j)) * frac;
}

I32 resampled_length(I32 n, float input, float output) {
  const float count = static_cast<float>(n - 1) * input / output + 1.0f;
  return static_cast<I32>(count);
}

void INTPOA(std::span<const float> INPUT, float DTIN, I32 NIN, float DTOUT, I32 NCAP,
            std::span<float> OUTPUT, I32& NOUT) {
  const View1<const float> in(INPUT);
  const View1<float> out(OUTPUT);
  const I32 n = std::min(resampled_length(NIN, DTIN, DTOUT), NCAP);
  NOUT = n;
  if (n >= 1) out(1) = in(1);
  const float ratio = DTOUT / DTIN;
  for (I32 i = 1; i <= n - 1; ++i) {
    const float g = ratio * static_cast<float>(i) + 1.0f;
    const I32 m = static_cast<I32>(g);
    // A position on or past the last sample takes it: there is no sample after it to lean on.
    out(i + 1) = m >= NIN ? in(NIN) : in(m) + (in(m + 1) - in(m)) * (g - static_cast<float>(m));
  }
  for (I32 i = std::max(n, 0) + 1; i <= NCAP; ++i) out(i) = 0.0f;
}

}  // namespace orva
