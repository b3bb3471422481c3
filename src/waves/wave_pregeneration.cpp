/*
 * Prepares the waves of a run before the simulation starts: it sets up the sea state, has the
 * wave-dependent series calculated and stores them as channels on the time series file. PREWAV
 * copies the sizes into a Run, draws or converts the wave components, then calls the FFT passes,
 * the cosine-series tables or both, depending on the wave method. Series pass through
 * WaveChannelWriter, which checks the channel number, to TsfWaveChannels, which holds them in
 * memory and writes them in file order; finish must follow the last store. The arrays live under
 * numbers in the shared integer store iwa, and a failing step leaves its label in the Run for the
 * report.
 */
#include "waves/wave_pregeneration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/wave_table_records.h"
#include "signal/wave_spectra.h"
#include "waves/band_checks.h"
#include "runadmin/dynamic_arrays.h"
#include "waves/wave_components.h"
#include "waves/imported_series.h"
#include "waves/wave_pregeneration_run.h"

namespace orva {

namespace ipar = dynarr::simpar;
namespace sy = sysdb::isys;
namespace cf = cosine_frequencies;
using prewav::I32;

namespace {

// Values held before they are written: a long run's channels go in several writes.
constexpr std::size_t kMostHeldValues = std::size_t{4} << 20;
// KEY word 1 counts the blocks written.
constexpr I32 kBlocksWritten = 1;

}  // namespace

// Writes what is still held when finish was not reached, without a report and without the entry
// table. Exceptions stop here because one leaving a destructor during unwinding would end the
// program.
TsfWaveChannels::~TsfWaveChannels() {
  if (held_.empty()) return;
  try {
    I32 status = 0;
    write_held(status, false);
  } catch (...) {
    // A stop is already on its way; the held blocks are lost with the run.
  }
}

// Copies one channel's series into memory when all its blocks can be rewritten later, and
// otherwise writes it at once. Held channels must have the same block layout, because write_held
// finds a channel's values by its position alone.
void TsfWaveChannels::store(std::int32_t channel, std::span<const float> series,
                            std::int32_t& ierr) {
  // Set before any check, so finish writes the entry table whichever way the channel goes.
  stored_ = true;
  const auto ipar = layout::record_view(dynarr::intint::kLayout,
                                        dms::array_view<const I32>(iwa_, dynarr::kIntegrationInts));
  const std::span<const I32> mfp = dms::array_view<const I32>(iwa_, dynarr::kTsfEntries).all();
  const I32 nblk = ipar.get_or(intpar::kBlockLength, 0), nblocks = ipar.get_or(intpar::kBlocks, 0);
  const I32 nnchan = ipar.get_or(intpar::kChannels, 0);
  const I32 given = ipar.get_or(intpar::kLastBlockValues, 0);
  // A last-block count of 0 means that the last block is full. With 3 blocks of 1000 and a count
  // of 400, the series must supply 2400 values.
  const I32 last = given > 0 ? given : nblk;
  bool holdable = nblk >= 1 && nblocks >= 1 && last <= nblk &&
                  static_cast<std::int64_t>(nblocks - 1) * nblk + last <=
                      static_cast<std::int64_t>(series.size());
  for (I32 i = 1; holdable && i <= nblocks; ++i) {
    // The blocks of a channel lie nnchan entries apart: channel 7 of 50 uses entries 7, 57 and
    // 107. The sum is formed in 64 bits so that a number too large for an entry is noticed instead
    // of wrapping.
    const std::int64_t e = channel + static_cast<std::int64_t>(i - 1) * nnchan;
    holdable = e <= std::numeric_limits<I32>::max() &&
               entry_rewritable(key_, mfp, static_cast<I32>(e), nblk);
  }
  if (!holdable) {
    // Written now, as ARRTSF writes it, so that a refusal is reported where it arises.
    write_held(ierr);
    // The channels held earlier go to the file first, which keeps the order of arrival; if they
    // fail, this one is not written.
    if (ierr < 0) return;
    write_channel_blocks(channel, series, ipar.words().all(),
                         dms::array_view<std::int32_t>(iwa_, dynarr::kTsfEntries).all(), key_, lpu_,
                         ierr);
    return;
  }
  const std::size_t words = static_cast<std::size_t>(nblocks) * static_cast<std::size_t>(nblk);
  const std::size_t given_words = static_cast<std::size_t>(nblocks - 1) * nblk + last;
  values_.insert(values_.end(), series.begin(),
                 series.begin() + static_cast<std::ptrdiff_t>(given_words));
  // Fills the last block with zeros so that each held channel takes exactly nblocks x nblk values.
  // In the example above 2400 are copied and 600 added.
  values_.resize(values_.size() + (words - given_words), 0.0f);
  held_.push_back(channel);
  // The limit is 4194304 values, or 16 MiB of floats, and is checked after adding, so the store
  // can pass it by one channel.
  if (values_.size() >= kMostHeldValues) write_held(ierr);
}

// Cuts the held channels into blocks, sorts them by file entry and rewrites them in one go. If
// that fails and report is set, it falls back to writing channel by channel to find and report the
// failing one. The held data are dropped in either case.
void TsfWaveChannels::write_held(std::int32_t& ierr, bool report) {
  if (held_.empty()) return;
  const auto ipar = layout::record_view(dynarr::intint::kLayout,
                                        dms::array_view<const I32>(iwa_, dynarr::kIntegrationInts));
  const std::span<I32> mfp = dms::array_view<I32>(iwa_, dynarr::kTsfEntries).all();
  // The layout is read again here, not kept from store, so these words must not change while
  // channels are held.
  const I32 nblk = ipar(intpar::kBlockLength), nblocks = ipar(intpar::kBlocks);
  const I32 nnchan = ipar(intpar::kChannels);
  const std::size_t per_channel =
      static_cast<std::size_t>(nblocks) * static_cast<std::size_t>(nblk);
  // The entries below are views into values_, which must stay unchanged until they are written.
  const std::span<const float> values(values_);
  std::vector<RealEntry> entries;
  entries.reserve(held_.size() * static_cast<std::size_t>(nblocks));
  for (std::size_t k = 0; k < held_.size(); ++k) {
    for (I32 i = 1; i <= nblocks; ++i) {
      entries.push_back({held_[k] + (i - 1) * nnchan,
                         values.subspan(k * per_channel + static_cast<std::size_t>(i - 1) * nblk,
                                        static_cast<std::size_t>(nblk))});
    }
  }
  // In file order; an entry stored twice keeps the later values, as rewriting it would.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RealEntry& a, const RealEntry& b) { return a.entry < b.entry; });
  std::vector<RealEntry> once;
  once.reserve(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // The stable sort leaves equal entries in order of arrival, so skipping all but the last of a
    // run keeps the latest values.
    if (k + 1 < entries.size() && entries[k + 1].entry == entries[k].entry) continue;
    once.push_back(entries[k]);
  }
  if (rewrite_real_entries(key_, mfp, once)) {
    // Counts the replaced duplicates too: a channel of 3 blocks stored twice adds 6, although 3
    // entries are written.
    keyed::key_word(key_, kBlocksWritten) += static_cast<I32>(entries.size());
  } else if (report) {
    // Channel by channel, as they came, so that the failing one is reported and the rest are not
    // written, as when each was written on arrival.
    for (std::size_t k = 0; k < held_.size(); ++k) {
      I32 status = 0;
      write_channel_blocks(held_[k], values.subspan(k * per_channel, per_channel),
                           ipar.words().all(), mfp, key_, lpu_, status);
      if (status < 0) {
        ierr = status;
        break;
      }
    }
  }
  // Cleared after a failure as well, so neither a later store nor the destructor tries the same
  // blocks again.
  held_.clear();
  values_.clear();
}

// Ends the storing: the remaining blocks first, then the entry table. The table is written even if
// the blocks failed, and the block failure is then the one returned.
void TsfWaveChannels::finish(std::int32_t& ierr) {
  if (!stored_) return;
  // A second call does nothing unless another channel has been stored.
  stored_ = false;
  I32 status = 0;
  write_held(status);
  write_entry_table(dms::array_view<std::int32_t>(iwa_, dynarr::kTsfEntries).all(), key_, lpu_,
                    ierr);
  if (status < 0) ierr = status;
}

// A group without a word in the table counts as having no channels, so write refuses any channel
// for it.
std::int32_t WaveChannelWriter::count(std::int32_t object, ChannelGroup group) const {
  return View1<const I32>(table_).get_or(channel_word(object, ngroups_, group, 1), 0);
}

// A first channel of 0, or a missing word, stands for channel 1.
std::int32_t WaveChannelWriter::first(std::int32_t object, ChannelGroup group) const {
  const I32 f = View1<const I32>(table_).get_or(channel_word(object, ngroups_, group, 2), 0);
  return f == 0 ? 1 : f;
}

void WaveChannelWriter::write(std::int32_t object, ChannelGroup group, std::int32_t channel,
                              std::span<const float> series, std::int32_t& ierr) {
  const I32 n = count(object, group), f = first(object, group);
  // With first channel 11 and 3 channels, 11 to 13 pass. With a count of 0 the upper limit lies
  // below the lower one and nothing passes.
  if (channel < f || channel > f + n - 1) {
    // The channel tables are built elsewhere; a channel beyond its group would overwrite
    // another group's (or object's) series on the file.
    write_line(lpu_, Line().x(5).a("*** ERROR: channel").i(channel, 6).a(" lies outside group")
                         .i(group_number(group), 3).a(" (first channel").i(f, 6).a(",").i(n, 5)
                         .a(" channels)")
                         .str());
    ierr = -1;
    return;
  }
  sink_.store(channel, series, ierr);
}

// Remembers where the free space begins. Arrays defined after this point are the phase's
// temporaries, so arrays that must outlive the phase have to be defined before it.
PhaseStore::PhaseStore(std::span<std::int32_t> iwa)
    : iwa_(iwa), mark_(DMSGET(iwa, dms::kPointers, dms::kFreePointer.position())) {}

void PhaseStore::release(std::int32_t first_temporary) {
  // Read before the release, because afterwards the pointer no longer shows how far the
  // temporaries reached.
  high_ = std::max(high_, DMSGET(iwa_, dms::kPointers, dms::kFreePointer.position()));
  DMSREL(iwa_, first_temporary);
}

// Zeroes the words from the mark up to the highest point used. With the mark at 1001 and the free
// pointer at 1501, that is the 500 words 1001 to 1500. Call release first, since live arrays above
// the mark would be zeroed too.
void PhaseStore::clear() {
  high_ = std::max(high_, DMSGET(iwa_, dms::kPointers, dms::kFreePointer.position()));
  // The words in use end before the free pointer, which for a full store lies past its end.
  const I32 n = std::min<std::int64_t>(high_, static_cast<std::int64_t>(iwa_.size()) + 1) - mark_;
  if (n > 0) IZERO(View1<I32>(iwa_).span(mark_, n), n);
}

namespace prewav {
namespace {

}  // namespace

// A missing activation word reads as 0.
I32 Run::storage(I32 object, ChannelGroup group) const {
  return arr<const I32>(da::kChannelKinds).get_or(activation_word(object, ngroups, group), 0);
}

// Defines array number with n elements of the given words each (1 for an integer or float, 2 for a
// complex) and fills it with zeros. The label is stored first, so that fail names this step if the
// definition is refused.
bool Run::define(I32 number, I32 n, I32 words, I32 label_, I32& ierr) {
  label = label_;
  I32 start = 0, status = 0;
  // At least one element is asked for, so a count of 0 still leaves a defined array for later
  // lookups.
  DEFAL1(iwa, number, std::max(n, 1), words, start, label, status);
  if (status < 0) {
    ierr = -1;
    return false;
  }
  const View1<I32> a = arr<I32>(number);
  // Integer zeros are also 0.0 when the words are read as floats or complex values.
  std::fill(a.begin(), a.end(), 0);
  return true;
}

// Bundles the counts, first bins and tables of the FFT sea for the passes that sum over waves. It
// is meaningful after set_up_sea_state, which fills them; the spans refer to the shared store, so
// they last no longer than the arrays there.
WaveSeas Run::seas() const {
  const auto p = simpar();
  WaveSeas s;
  s.NW1 = p(ipar::kWindFftCount);
  s.NW2 = p(ipar::kSwellFftCount);
  s.NDIR1 = ndir1;
  s.NDIR2 = ndir2;
  s.IOFF1 = p(ipar::kWindFftFirst);
  s.IOFF2 = p(ipar::kSwellFftFirst);
  s.DIR1 = arr<const float>(da::kWindDirections).all();
  s.DIR2 = arr<const float>(da::kSwellDirections).all();
  s.A1 = arr<const Complex>(da::kWindFftAmplitudes).all();
  s.A2 = arr<const Complex>(da::kSwellFftAmplitudes).all();
  s.FREC = arr<const float>(da::kWaveFrequencies).all();
  return s;
}

std::span<const float> Run::slot(I32 buffer, I32 k) const {
  // Each slot is nt + 2 floats, the room a real transform needs, of which the first nt are
  // samples. For nt = 4096, slot 2 starts at element 4099.
  return View1<const float>(arr<float>(buffer)).span((k - 1) * (nt + 2) + 1, nt);
}

std::string Run::name(I32 o) const {
  // The number after the last body stands for the fixed origin, which has no record to take a name
  // from.
  if (o == nbdy + 1) return "Origo";
  std::string id(8, ' ');
  I32 status = 0;
  GET_CHID(o, id, ORVA_NAMESPACE::kBodies, status);
  return id;
}

// Reports with the label and object that the failing step left in the Run, so a step must set both
// before work that can fail.
void Run::fail(I32& ierr) const {
  ierr = -1;
  ERRMES("PREWAV", label, lpu, ierr);
  write_line(lpu, Line().x(5).a("***** Body : ").a(name(object)).str());
}

// --- Sea-state set-up ----------------------------------------------------------------------

namespace {

// Largest modulus of the n x ndir table c (direction fastest) and the 1-based frequency index of
// its first maximum; 0 when no modulus exceeds 0.
struct Peak {
  float value = 0.0f;
  I32 index = 0;
};
Peak largest(View1<const Complex> c, I32 n, I32 ndir) {
  Peak p;
  for (I32 i = 1; i <= n; ++i) {
    for (I32 d = 1; d <= ndir; ++d) {
      const std::int64_t k = static_cast<std::int64_t>(i - 1) * ndir + d;
      // Stops at the end of the table, since a table not used by the current method has a single
      // element although n x ndir may be larger. The index is formed in 64 bits because that
      // product can exceed an integer.
      if (k > c.size()) return p;
      const float m = std::abs(c(static_cast<I32>(k)));
      // The strict comparison keeps the first of equal maxima.
      if (m > p.value) p = {m, i};
    }
  }
  return p;
}

// The characteristic period: 2 pi / (1.408 w*) at the frequency w* of the largest component.
void characteristic_period(Run& run) {
  const auto p = run.simpar();
  const auto r = run.rpar();
  const auto fc = layout::record_view(cf::kLayout, run.arr<const float>(da::kCosineFrequencies));
  const I32 nwt1 = p(ipar::NWT1), nwt2 = p(ipar::NWT2);
  const bool cosine = run.metwav == dynarr::simpar::kCosineOnly;
  // Only the tables of the active method are searched over their full size; the others give a peak
  // of 0 and drop out below.
  const Peak a = cosine ? largest(run.arr<const Complex>(da::kWindFftAmplitudes), nwt1, 1)
                        : largest(run.arr<const Complex>(da::kWindFftAmplitudes), run.nf, run.ndir1);
  const Peak b = cosine ? Peak{} : largest(run.arr<const Complex>(da::kSwellFftAmplitudes), run.nf, run.ndir2);
  const Peak c = cosine ? largest(run.arr<const Complex>(da::kWindCosAmplitudes), nwt1, run.ndir1) : Peak{};
  const Peak d = cosine ? largest(run.arr<const Complex>(da::kSwellCosAmplitudes), nwt2, run.ndir2) : Peak{};
  const float dw = r(dynarr::intreal::kFftStep);
  // For a largest component at 0.5 rad/s the period becomes 2 pi / (0.5 x 1.408) = 8.9 s.
  float w = 0.0f;
  // The comparisons are strict, so on a tie the wind sea goes before the swell.
  if (d.value > std::max({a.value, b.value, c.value})) {
    w = fc(cf::kSwellFirst) + static_cast<float>(d.index - 1) * fc(cf::kSwellStep);
  } else if (c.value > std::max(a.value, b.value)) {
    w = fc(cf::kWindFirst) + static_cast<float>(c.index - 1) * fc(cf::kWindStep);
  } else if (b.value > a.value) {
    w = static_cast<float>(p(ipar::kSwellFftFirst) + b.index - 1) * dw;
  } else if (a.index > 0) {
    // The index is 1-based within the table: first bin 50 and index 11 give bin 60, hence 60 dw.
    w = static_cast<float>(p(ipar::kWindFftFirst) + a.index - 1) * dw;
  }
  // With no positive component there is no peak: the period stays as it was.
  if (w > 0.0f) r(da::intreal::kCharacteristicPeriod) = 2.0f * kPiF / (w * 1.408f);
}

}  // namespace

// Copies the sea's record into the Run, defines the arrays that later phases read, and fills them
// with WAVFCH for regular waves or with IMPWAV or WAVFCI for an irregular sea. The counts in the
// Run end up as those actually generated, and the characteristic period is set on the way.
void set_up_sea_state(Run& run, I32& ierr) {
  const auto p = run.simpar();
  const auto r = run.rpar();
  if (run.irew >= 1) {
    const auto rec = sysdb::record(sysdb::irewav::kLayout, run.arr<I32>(sysdb::ipdms::IREWAV),
                                   run.irew, sysdb::irewav::kRecordWords);
    run.nregw = rec(sysdb::irewav::kComponents);
    // A start of 0 in the record means the first element.
    run.rrewav_start = std::max(rec(sysdb::irewav::kFirst), 1);
  } else if (run.iirw >= 1) {
    namespace iw = sysdb::iirwav;
    const auto sea =
        sysdb::record(iw::kLayout, run.arr<I32>(sysdb::ipdms::IIRWAV), run.iirw, iw::kRecordWords);
    run.ispec1 = sea(iw::kWindSpectrum);
    run.ispec2 = sea(iw::kSwellSpectrum);
    run.wavsp1_start = sea(iw::kWindStart) == 0 ? 1 : sea(iw::kWindStart);
    run.wavsp2_start = sea(iw::kSwellStart) == 0 ? 1 : sea(iw::kSwellStart);
    // A numerically given sea begins with its frequencies, so the band runs from the first value
    // to the one NF - 1 places later.
    if (run.ispec1 >= iw::kNumericSpectrum) {
      const View1<const float> sp = run.arr<const float>(sysdb::ipdms::WAVSP1);
      run.numeric_first = sp(run.wavsp1_start);
      run.numeric_last = sp(run.wavsp1_start + sea(iw::kNumericFrequencies) - 1);
    }
    run.ndir1 = sea(iw::kWindDirections);
    run.ndir2 = sea(iw::kSwellDirections);
  }
  const bool sea = run.iirw >= 1, regular = run.irew >= 1;
  if (run.metwav == dynarr::simpar::kCosineOnly && regular) p(ipar::NWT1) = run.nregw;
  if (run.metwav == dynarr::simpar::kFftAndCosine) {
    // In the combined method the cosine series uses the FFT bins, so it needs as many frequencies
    // as there are bins. Without a swell given by a formula, codes 1 to 99, its count is 0.
    p(ipar::NWT1) = run.nf;
    p(ipar::NWT2) = run.ispec2 >= 1 && run.ispec2 <= 99 ? run.nf : 0;
  }
  const I32 nwt1 = p(ipar::NWT1), nwt2 = p(ipar::NWT2), nf = run.nf;
  const bool cosine = run.metwav == dynarr::simpar::kCosineOnly;
  // Directions are kept with their sines and cosines, three blocks in all. Amplitude tables are
  // directions x frequencies: 3 directions and 2049 bins take 6147 complex values.
  const I32 size761 = sea ? 3 * run.ndir1 : regular ? 3 * run.nregw : 6;
  const I32 size763 = cosine ? (regular ? nwt1 * run.nregw : 1)
                             : (sea ? run.ndir1 * nf : regular ? run.nregw * nf : 1);
  const I32 size764 = cosine ? 1 : (sea ? run.ndir2 * nf : 1);
  const I32 size765 = sea ? nwt1 * run.ndir1 : regular ? nwt1 * run.nregw : 1;
  const I32 size766 = sea ? nwt2 * run.ndir2 : 1;
  if (!run.define(da::kWaveFrequencies, 5, 1, da::kWaveFrequencies, ierr) ||
      !run.define(da::kCosineFrequencies, 6, 1, da::kCosineFrequencies, ierr) ||
      !run.define(da::kWindDirections, size761, 1, da::kWindDirections, ierr) ||
      !run.define(da::kSwellDirections, sea ? 3 * run.ndir2 : 1, 1, da::kSwellDirections, ierr) ||
      !run.define(da::kWindFftAmplitudes, size763, 2, da::kWindFftAmplitudes, ierr) ||
      !run.define(da::kSwellFftAmplitudes, size764, 2, da::kSwellFftAmplitudes, ierr) ||
      !run.define(da::kWindCosAmplitudes, size765, 2, da::kWindCosAmplitudes, ierr) ||
      !run.define(da::kSwellCosAmplitudes, size766, 2, da::kSwellCosAmplitudes, ierr)) {
    return;
  }
  // Created after the arrays above are defined, so that clearing the temporaries cannot reach
  // them.
  PhaseStore scratch(run.iwa);
  const auto done = [&] {
    scratch.release(781);
    scratch.clear();
  };
  I32 status = 0;
  if (regular) {
    if (!run.define(781, run.nregw, 1, 781, ierr)) return;
    const View1<const float> rr = run.arr<const float>(sysdb::ipdms::RREWAV);
    // The regular waves are stored as four blocks of n: amplitudes, periods, phases and
    // directions. With s = 1 and n = 3 the periods are elements 4 to 6 and the directions 10 to
    // 12.
    const I32 n = run.nregw, s = run.rrewav_start;
    I32 ndirg = 0;
    WAVFCH(n, rr.span(s, n), rr.span(s + n, n), rr.span(s + 2 * n, n), rr.span(s + 3 * n, n),
           run.arr<I32>(781).all(), p.words().all(), r.words().all(), ndirg, run.arr<float>(da::kWindDirections).all(),
           run.arr<Complex>(da::kWindFftAmplitudes).all(), run.arr<float>(da::kWaveFrequencies).all(),
           run.arr<Complex>(da::kWindCosAmplitudes).all(), run.arr<float>(da::kCosineFrequencies).all(), run.lpu,
           status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    // A positive status is a warning: the run goes on, and PREWAV returns the value at the end.
    if (status > 0) run.warning = status;
    // Components with nearly equal directions were merged, and the amplitude table has one column
    // per group, so later loops must use the group count and not nregw.
    run.ndir1 = ndirg;
    sysdb::record(run.arr<I32>(sysdb::ipdms::IREWAV), run.irew, sysdb::irewav::kRecordWords)(7) =
        ndirg;
    // Takes the input period of the component with the largest amplitude, the first one if several
    // are equal. Without a positive amplitude the period stays as it was.
    float amax = 0.0f;
    for (I32 k = 1; k <= n; ++k) {
      if (rr(s + k - 1) > amax) {
        amax = rr(s + k - 1);
        r(da::intreal::kCharacteristicPeriod) = rr(s + n + k - 1);
      }
    }
    return done();
  }
  if (sea) {
    namespace iw = sysdb::iirwav;
    const auto rec =
        sysdb::record(iw::kLayout, run.arr<I32>(sysdb::ipdms::IIRWAV), run.iirw, iw::kRecordWords);
    const View1<const float> wadrp1 =
        sysdb::record(run.arr<const float>(sysdb::ipdms::WADRP1), run.iirw, 2);
    const View1<const float> wadrp2 =
        sysdb::record(run.arr<const float>(sysdb::ipdms::WADRP2), run.iirw, 2);
    if (!run.define(781, run.ndir1 * nf, 1, 781, ierr) ||
        !run.define(782, run.ndir2 * nf, 1, 782, ierr)) {
      return;
    }
    // An imported wave series is tried first, for the plain FFT method with a single wind-sea
    // direction.
    if (run.metwav == dynarr::simpar::kFftOnly && run.ndir1 == 1) {
      I32 flag = 0;
      I32 steps = p(dynarr::simpar::kMaxSteps);
      // A complex float array may be read as pairs of floats, real part first, which is the layout
      // a real transform works on; hence twice the element count.
      const View1<float> fourier(reinterpret_cast<float*>(run.arr<Complex>(da::kWindFftAmplitudes).data()),
                                 2 * run.arr<Complex>(da::kWindFftAmplitudes).size());
      IMPWAV(run.grav, run.depth, wadrp1.all(), rec.words().all(), flag, fourier.all(), run.nt,
             r(dynarr::intreal::DT), p(ipar::kWindFftCount), p(ipar::kWindFftFirst),
             run.arr<float>(da::kWaveFrequencies).all(), steps, run.ctx.ifile, run.ctx.iresu,
             run.ctx.idword, run.lpu, status);
      // The import may shorten the run but not lengthen it.
      p(dynarr::simpar::kMaxSteps) = std::min(p(dynarr::simpar::kMaxSteps), steps);
      // A flag of 1 means that the amplitudes came from the import, so no sea is drawn and only
      // this case treats a negative status as an error.
      if (flag == 1) {
        if (status < 0) {
          ierr = -1;
          return;
        }
        run.arr<float>(da::kWindDirections)(1) = wadrp1(1);
        return done();
      }
      // Whatever status the import left without supplying a series is dropped, and the sea is
      // drawn from its spectrum.
      status = 0;
    }
    const I32 size783 = run.ispec1 < iw::kNumericSpectrum ? run.ndir1 : run.ndir2 * nf;
    const I32 size784 = run.ispec2 >= 1 ? run.ndir2 : std::max(size783, 1);
    if (!run.define(783, size783, 1, 783, ierr) || !run.define(784, size784, 1, 784, ierr) ||
        !run.define(786, nwt1 * run.ndir1, 1, 786, ierr) ||
        !run.define(787, nwt2 * run.ndir2, 1, 787, ierr)) {
      return;
    }
    // The starts passed on below are limited to one past the end, so a start outside the array
    // does not index beyond it.
    const View1<const float> sp1 = run.arr<const float>(sysdb::ipdms::WAVSP1);
    const View1<const float> sp2 = run.arr<const float>(sysdb::ipdms::WAVSP2);
    WAVFCI(rec.words().all(), sp1.from(std::min(run.wavsp1_start, sp1.size() + 1)).all(),
           sp2.from(std::min(run.wavsp2_start, sp2.size() + 1)).all(), wadrp1.all(),
           wadrp2.all(), p.words().all(), r.words().all(),
           run.arr<const float>(sysdb::ipdms::kEnvironment).all(),
           run.arr<float>(da::kWindDirections).all(), run.arr<float>(da::kSwellDirections).all(),
           run.arr<Complex>(da::kWindFftAmplitudes).all(), run.arr<Complex>(da::kSwellFftAmplitudes).all(),
           run.arr<float>(781).all(), run.arr<float>(782).all(),
           run.arr<float>(da::kWaveFrequencies).all(), run.arr<float>(783).all(),
           run.arr<float>(784).all(), run.arr<Complex>(da::kWindCosAmplitudes).all(),
           run.arr<Complex>(da::kSwellCosAmplitudes).all(), run.arr<float>(786).all(),
           run.arr<float>(787).all(), run.arr<float>(da::kCosineFrequencies).all(), run.lpu, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    if (status > 0) run.warning = status;
    // The generator leaves the direction counts it drew.
    run.ndir1 = rec(iw::kWindDirections);
    run.ndir2 = rec(iw::kSwellDirections);
  }
  // Comes after the direction counts are refreshed, because the tables are searched as frequencies
  // x directions and a wrong count would give the wrong frequency.
  characteristic_period(run);
  done();
}

// Prints, for an irregular sea, how each body's transfer functions cover the waves: diffracted
// waves at each point, then first-order forces, then first-order motions. It changes nothing that
// the calculation uses.
void transfer_function_summary(Run& run) {
  if (run.iirw < 1) return;
  const auto sea = sysdb::record(sysdb::iirwav::kLayout, run.arr<const I32>(sysdb::ipdms::IIRWAV),
                                 run.iirw, sysdb::iirwav::kRecordWords);
  const std::span<const I32> codes = sea.from(sysdb::iirwav::kWindSpectrum).all();
  const View1<const float> sp1 = run.arr<const float>(sysdb::ipdms::WAVSP1);
  const std::span<const float> wapar = sp1.from(std::min(run.wavsp1_start, sp1.size() + 1)).all();
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, run.arr<const I32>(sysdb::ipdms::ISYS));
  const I32 point_words = isys(sysdb::isys_reader::kDiffractionRecord);
  // The status of TRFINF is not passed on, so a summary that cannot be made does not stop the run.
  const auto summary = [&](const std::string& id, std::string_view title,
                           std::span<const float> wtf, I32 ntf) {
    I32 status = 0;
    TRFINF(id, title, run.numeric_first, run.numeric_last, codes, wapar, wtf, ntf,
           run.ctx.print_amount, run.ctx.screen_amount, run.screen, run.lpu, status);
  };
  for (I32 b = 1; b <= run.nbdy; ++b) {
    const auto kbdy =
        sysdb::record(sysdb::kbdy::kLayout, run.arr<const I32>(sysdb::ipdms::KBDY), b, run.nikbdy);
    const std::string id = run.name(b);
    const I32 np = kbdy(sysdb::kbdy::kDiffractedTrfCount);
    if (np > 0) {
      const View1<const I32> points = run.arr<const I32>(ip::KDWT);
      const View1<const float> functions = run.arr<const float>(ip::kDwtValues);
      for (I32 k = 1; k <= np; ++k) {
        namespace kt = sysdb::kdwt;
        const auto rec = layout::record_view(
            kt::kLayout,
            points.subview(kt::record_start(kbdy(sysdb::kbdy::kDiffractedTrfStart), k, point_words),
                           point_words));
        std::string title = Line().a("DIFFRACTED WAVE TRF - Point ").i(rec(kt::kPoint), 4).str();
        // Brings the title to exactly 44 characters, whatever the width of the point number.
        title.resize(44, ' ');
        // Both terms are 1-based positions, hence the - 1: values starting at 101 with the first
        // frequency at place 5 begin at 105.
        const I32 frequencies =
            rec(kt::kValues) - 1 +
            static_cast<I32>(sysdb::trf::first_frequency(sysdb::trf::kDiffracted));
        summary(id, title, functions.from(frequencies).all(), rec(kt::kFrequencies));
      }
    }
    namespace kb = sysdb::kbdy;
    if (kbdy(kb::kWaveTrfFrequencies) > 0) {
      summary(id, "FIRST ORDER WAVE FORCE TRANSFER FUNCTIONS",
              run.arr<const float>(sysdb::ipdms::F1TR).from(kbdy(kb::kF1trStart)).all(),
              kbdy(kb::kWaveTrfFrequencies));
    }
    if (kbdy(kb::kMotionTrfFrequencies) > 0) {
      summary(id, "FIRST ORDER WAVE MOTION TRANSFER FUNCTIONS",
              run.arr<const float>(sysdb::ipdms::R1TR).from(kbdy(kb::kR1trStart)).all(),
              kbdy(kb::kMotionTrfFrequencies));
    }
  }
}

// Calculates the wave number of each cosine component, wind sea and swell in separate tables, and
// for regular waves also their frequencies. Regular waves use their own input periods; an
// irregular sea uses the evenly spaced frequencies left by WAVFCI.
void cosine_series_tables(Run& run, I32& ierr) {
  const auto p = run.simpar();
  const auto fc = layout::record_view(cf::kLayout, run.arr<const float>(da::kCosineFrequencies));
  const bool regular = run.irew >= 1;
  const I32 nc1 = p(ipar::kWindCosCount), nc2 = p(ipar::kSwellCosCount);
  if (!run.define(da::kWindWaveNumbers, regular ? run.nregw : nc1, 1, 6790, ierr) ||
      !run.define(da::kSwellWaveNumbers, regular ? 1 : nc2, 1, 6791, ierr)) {
    return;
  }
  I32 status = 0;
  // A wave number that does not converge is an error, never a 0 the kinematics divide by.
  const auto number = [&](float w) {
    const float k = WAVNUM(kPiF, w, run.grav, run.depth, run.lpu, status);
    // Written as not greater than 0 so that a NaN is caught too. A frequency of exactly 0 may have
    // wave number 0. The negative status ends the loops below.
    if (status < 0 || !(k > 0.0f || w == 0.0f)) status = -1;
    return k;
  };
  const View1<float> k1 = run.arr<float>(da::kWindWaveNumbers), k2 = run.arr<float>(da::kSwellWaveNumbers);
  const View1<const float> rr = run.arr<const float>(sysdb::ipdms::RREWAV);
  // The periods follow the nregw amplitudes in the regular-wave data.
  const I32 periods = run.rrewav_start + run.nregw;
  // Defining the swell table left the label at 6791; a failure among the wind-sea numbers belongs
  // to 6790.
  run.label = 6790;
  if (regular) {
    for (I32 k = 1; k <= run.nregw && status >= 0; ++k) {
      k1(k) = number(2.0f * kPiF / rr(periods + k - 1));
    }
  } else if (run.iirw >= 1) {
    for (I32 k = 1; k <= nc1 && status >= 0; ++k) {
      k1(k) = number(fc(cf::kWindFirst) + static_cast<float>(k - 1) * fc(cf::kWindStep));
    }
    // The label moves on only if the wind sea succeeded, so a failure there keeps its own.
    if (status >= 0) run.label = 6791;
    for (I32 k = 1; k <= nc2 && status >= 0; ++k) {
      k2(k) = number(fc(cf::kSwellFirst) + static_cast<float>(k - 1) * fc(cf::kSwellStep));
    }
  }
  if (status < 0) {
    ierr = -1;
    return;
  }
  // Defined for an irregular sea as well, where it stays zero, so the array exists for either kind
  // of wave.
  if (!run.define(da::kRegularFrequencies, run.nregw, 1, 6792, ierr)) return;
  if (regular) {
    const View1<float> w = run.arr<float>(da::kRegularFrequencies);
    for (I32 k = 1; k <= run.nregw; ++k) w(k) = 2.0f * kPiF / rr(periods + k - 1);
  }
}

}  // namespace prewav

// The order matters: the sea state fills the amplitudes, counts and bins that all later steps
// read. Steps report through status, while ierr is set by fail or at the very end.
void PREWAV(WavePregeneration& ctx, std::int32_t& ierr) {
  using namespace prewav;
  const std::span<I32> iwa = ctx.iwa;
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        dms::array_view<const I32>(iwa, sysdb::ipdms::ISYS));
  const auto env = layout::record_view(
      sysdb::env::kLayout, dms::array_view<const float>(iwa, sysdb::ipdms::kEnvironment));
  const I32 ngroups = layout::record_view(
      da::intint::kLayout,
      dms::array_view<const I32>(iwa, da::kIntegrationInts))(da::intint::kGroups);
  WaveChannelWriter writer(dms::array_view<const I32>(iwa, da::kChannelTable).all(), ngroups,
                           ctx.channels, ctx.print_unit);
  Run run(ctx, writer);
  run.nbdy = isys(sy::NBDY);
  run.nikbdy = isys(sy::NIKBDY);
  run.nirbdy = isys(sy::NIRBDY);
  run.nfixbd = isys(sy::NFIXBD);
  run.maxelm = isys(sy::MAXELM);
  run.maxthr = isys(sy::MAXTHR);
  run.irew = isys(sy::IREW);
  run.iirw = isys(sy::IIRW);
  run.ngroups = ngroups;
  run.grav = env(sysdb::env::GRAV);
  run.rhow = env(sysdb::env::RHOW);
  run.depth = env(sysdb::env::DEPTH);
  run.metwav = run.simpar()(ipar::METWAV);
  run.nt = run.simpar()(ipar::NT);
  // The bins run from frequency 0 to half the sampling rate: 2049 for 4096 samples. The array
  // sizes in set_up_sea_state depend on it, so it comes first.
  run.nf = run.nt / 2 + 1;
  ierr = 0;
  I32 status = 0;
  set_up_sea_state(run, status);
  if (status < 0) return run.fail(ierr);
  transfer_function_summary(run);
  // The cosine-only method has no FFT amplitudes to transform and skips these passes. Each pass
  // runs only if the one before succeeded, so the label and object reported are those of the first
  // failure.
  if (run.metwav != dynarr::simpar::kCosineOnly) {
    pregenerate_kinematics(run, status);
    if (status >= 0) pregenerate_first_order(run, status);
    if (status >= 0) pregenerate_drift(run, status);
    if (status >= 0) pregenerate_qtf_and_damping(run, status);
    if (status < 0) return run.fail(ierr);
  }
  // The combined method comes through both branches, the pregenerated series and the cosine
  // tables.
  if (run.metwav == dynarr::simpar::kFftAndCosine || run.metwav == dynarr::simpar::kCosineOnly) {
    run.object = 0;
    cosine_series_tables(run, status);
    if (status < 0) return run.fail(ierr);
  }
  // A warning from the wave generation is handed back as a positive code.
  ierr = run.warning;
}

}  // namespace orva
