/*
 * Sets up a dynamic run inside the work array IWA: DEFDYN allocates and zeroes the run's arrays,
 * runs the analysis, calculation, method and storage dialogs in that order, and then defines the
 * work space. Later steps work on arrays that earlier ones defined, so the order matters. The
 * component codes first get all the free space and are cut to the channels in use once DEFSTO has
 * returned their number. method_wave_data supplies the wave directions for the method dialog from
 * state that is kept between calls until reset_simulation_setup clears it.
 */
#include "runsetup/simulation_setup.h"

#include <algorithm>
#include <cstdint>

#include "base/errmes.h"
#include "base/module_state.h"
#include "base/views.h"
#include "dynamics/equations_of_motion.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/channel_groups.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runsetup/analysis_parameters.h"
#include "runsetup/calculation_parameters.h"
#include "runsetup/method_parameters.h"
#include "runsetup/storage_parameters.h"
#include "runsetup/work_sizes.h"
#include "store/dms.h"
#include "waves/wave_components.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace da = dynarr;

// The direction lists of the wave drift damping data.
constexpr I32 kDriftDampingDirections = 58;
// Element counts are therefore word counts, for the float arrays as well as the integer ones.
constexpr I32 kWordsPerElement = 1;

// One instance outlives the calls: method_wave_data overwrites just the fields that the present
// waves determine, and the others keep their earlier values.
MethodWaveData& kept_wave_data() { return module_instance<MethodWaveData>(reset_simulation_setup); }

// Keeps an array at one element or more when a factor is zero: 36 times 0 bodies gives 1, 36 times
// 3 gives 108.
I32 product_or_one(I64 n) { return static_cast<I32>(std::max<I64>(n, 1)); }

// Views array n of IWA as elements of T; the array must have been defined first.
template <class T>
std::span<T> arr(std::span<I32> iwa, I32 n) {
  return dms::array_view<T>(iwa, n).all();
}
template <class T>
std::span<const T> carr(std::span<I32> iwa, I32 n) {
  return dms::array_view<const T>(std::span<const I32>(iwa), n).all();
}

// Whether the FFT wave methods can draw the sea with the time step and length DEFANA chose; a
// step they cannot take (refused with its limit) would stop the pre-generation later.
bool waves_fit_time_step(std::span<I32> IWA, I32 ITERM, I32 LPU) {
  const auto ikey = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 iirw = ikey(sy::IIRW);
  // Without an irregular sea, or with a regular wave selected, there is no spectrum to test.
  if (iirw < 1 || ikey(sy::IREW) > 0) return true;
  // Method, time step and step count come from the arrays handed to DEFANA, so this check is of
  // use only after that dialog.
  const auto simpar = layout::record_view(da::simpar::kLayout,
                                          dms::array_view<const I32>(IWA, da::kSimulationParameters));
  const I32 method = simpar(da::simpar::METWAV);
  const float dt = layout::record_view(da::intreal::kLayout,
                                       dms::array_view<const float>(IWA, da::kIntegrationReals))(
      da::intreal::DT);
  const I32 nt = simpar(da::simpar::NT);
  namespace iw = sysdb::iirwav;
  const auto sea = sysdb::record(iw::kLayout, dms::array_view<const I32>(IWA, ip::IIRWAV), iirw,
                                 iw::kRecordWords);
  const I32 wind = sea(iw::kWindSpectrum), swell = sea(iw::kSwellSpectrum);
  const bool numeric = wind >= iw::kNumericSpectrum;
  // The cosine series draws a parametric sea on its own grid; a tabulated one is on the FFT's.
  const bool fft = method == da::simpar::kFftOnly || method == da::simpar::kFftAndCosine ||
                   (method == da::simpar::kCosineOnly && numeric);
  if (!fft) return true;
  const float g = dms::array_view<const float>(IWA, ip::kEnvironment)(1);
  // The start is clamped to 1 up to size + 1: in an array of 40 words a start of 0 reads from word
  // 1, and a start of 45 becomes 41, which leaves an empty block.
  const auto block = [&](I32 array, I32 start) {
    const View1<const float> all = dms::array_view<const float>(IWA, array);
    return all.from(std::min(std::max(start, 1), all.size() + 1)).all();
  };
  // The type just below kNumericSpectrum gets no wind sea test. A refusal returns at once, so the
  // swell is not tested after it.
  if (wind != iw::kNumericSpectrum - 1 &&
      !fft_step_fits_sea(wind, block(ip::WAVSP1, sea(iw::kWindStart)),
                         sea(iw::kNumericFrequencies), g, dt, nt, "WIND SEA", LPU, ITERM)) {
    return false;
  }
  // Swell is tested only beside a parametric wind sea, and with a tabulated frequency count of 0.
  if (!numeric && swell > 0 &&
      !fft_step_fits_sea(swell, block(ip::WAVSP2, sea(iw::kSwellStart)), 0, g, dt, nt, "SWELL",
                         LPU, ITERM)) {
    return false;
  }
  return true;
}

}  // namespace

MethodWaveData method_wave_data(std::span<const I32> IWA) {
  MethodWaveData& kept = kept_wave_data();
  const auto ikey = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const I32 iirw = ikey(sy::IIRW), irew = ikey(sy::IREW);
  // An irregular sea takes precedence: IREW is not looked at when both are set.
  if (iirw >= 1) {
    namespace iw = sysdb::iirwav;
    const auto rec = sysdb::record(iw::kLayout, dms::array_view<const I32>(IWA, ip::IIRWAV), iirw,
                                   iw::kRecordWords);
    kept.swell = rec(iw::kSwellSpectrum);
    if (rec(iw::kWindSpectrum) == iw::kNumericSpectrum) {
      // The middle entry of the tabulated spectrum's direction table.
      const I32 at = rec(iw::kWindStart) + rec(iw::kNumericFrequencies) +
                     (rec(iw::kWindDirections) - 1) / 2;
      // With start 1, 10 frequencies and 5 directions the index is 1 + 10 + 2 = 13, the third of
      // direction words 11 to 15. With 4 directions it is 12, the lower of the two middle ones.
      // swell_direction keeps its earlier value here.
      kept.wind_sea_direction = dms::array_view<const float>(IWA, ip::WAVSP1)(at);
    } else {
      // The direction is the first word of the sea's two-word record.
      kept.wind_sea_direction = sysdb::record(dms::array_view<const float>(IWA, ip::WADRP1), iirw, 2)(1);
      kept.swell_direction = sysdb::record(dms::array_view<const float>(IWA, ip::WADRP2), iirw, 2)(1);
    }
    return kept;
  }
  kept.swell = 0;
  if (irew == 0) {
    kept.wind_sea_direction = kept.swell_direction = 0.0f;
    return kept;
  }
  // A regular wave: the direction of its largest component (the first of equal ones).
  namespace rw = sysdb::irewav;
  const auto rec = sysdb::record(rw::kLayout, dms::array_view<const I32>(IWA, ip::IREWAV), irew,
                                 rw::kRecordWords);
  const View1<const float> values = dms::array_view<const float>(IWA, ip::RREWAV);
  const I32 n = rec(rw::kComponents), s = rec(rw::kFirst);
  float largest = 0.0f;
  for (I32 i = 1; i <= n; ++i) {
    const float amplitude = values(s + i - 1);
    // The strict comparison keeps the first of equal amplitudes. If none is above zero, the
    // direction stays as an earlier call left it.
    if (amplitude > 0.0f && amplitude > largest) {
      largest = amplitude;
      // Directions form the fourth block of n values: with s = 1 and n = 4, component 2 has its
      // amplitude in word 2 and its direction in word 1 + 12 + 1 = 14.
      kept.wind_sea_direction = values(s + 3 * n + i - 1);
    }
  }
  return kept;
}

void reset_simulation_setup() { kept_wave_data() = {}; }

// Leaves ierr at 0 on success and at -1 after the first step that fails; the steps behind it are
// then not run, and arrays defined so far stay defined.
void DEFDYN(std::span<I32> IWA, I32& IFILE, I32& IRESU, I32 IRUNMO, I32 ITERM, I32 LPU, I32& ierr) {
  ierr = 0;
  // Only a negative status is a failure; zero and positive ones let the set-up go on. The label
  // tells in the error message which step failed.
  const auto failed = [&](I32 st, I32 label) {
    if (st >= 0) return false;
    ierr = -1;
    ERRMES("DEFDYN", label, LPU, ierr);
    return true;
  };
  PRILFD(2, LPU);
  for (const char* line : {"===============================", "===============================",
                           "== SET SIMULATION PARAMETERS ==", "===============================",
                           "==============================="})
    PRITEX(line, LPU);

  const auto ikey = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const I64 nbdy = ikey(sy::NBDY);
  const I64 maxdir = ikey(sysdb::isys_body::kTrfDirections);
  // The tables by record hold one record more than there are bodies, so with 2 bodies they have 3.
  const I64 records = nbdy + 1;
  struct Definition {
    I32 array;
    I64 elements;
  };
  const Definition fixed[] = {
      {da::kSimulationParameters, 30},
      {da::kGroupCounts, kChannelGroupCount},
      {da::kChannelKinds, records * kChannelGroupCount},
      {da::kMethodTable, 2 * kChannelGroupCount * records},
      {da::kChannelTable, 2 * kChannelGroupCount * records},
      {da::kIntegrationInts, 20},
      {da::kIntegrationReals, 20},
      {da::kDriftRecords, 18 * nbdy},
      {da::kDirectionCounts, 7 * nbdy},
      {da::kDirectionLists, product_or_one(7 * nbdy * maxdir)},
      {da::kBodyRunReals, product_or_one(36 * nbdy)},
      {da::kBodyRunReals2, product_or_one(8 * nbdy)},
  };
  // Every array starts at zero: the dialogs fill only the words they own.
  const auto define = [&](I32 array, I64 elements) {
    I32 iptr = 0, st = 0;
    // The count is capped in 64 bits before the cast, so a huge product asks for INT32_MAX words
    // instead of wrapping to a small or negative number. The array number also serves as the error
    // label.
    DEFAL1(IWA, array, static_cast<I32>(std::min<I64>(elements, INT32_MAX)), kWordsPerElement, iptr,
           array, st);
    if (failed(st, array)) return false;
    const std::span<I32> words = arr<I32>(IWA, array);
    IZERO(words, static_cast<I32>(words.size()));
    return true;
  };
  for (const Definition& d : fixed) {
    // By now the simulation parameters are defined and zeroed, as they come first in the list; a 3
    // stored before that would be wiped out.
    if (d.array == da::kBodyRunReals)
      layout::record_view(
          da::simpar::kLayout,
          dms::array_view<I32>(IWA, da::kSimulationParameters))(da::simpar::kFixedThree) = 3;
    if (!define(d.array, d.elements)) return;
  }
  // Both ends count: with a work size of 1000 and a free pointer of 401, words 401 to 1000 are
  // free, which is 600.
  const I64 free = static_cast<I64>(DMSGET(IWA, dms::kPointers, dms::kWorkSize.position())) -
                   DMSGET(IWA, dms::kPointers, dms::kFreePointer.position()) + 1;
  // The number of channels is known only after DEFSTO, so this array takes all the rest. No
  // further array can be defined until DMSSHR has given the surplus back.
  if (!define(da::kComponentCodes, std::max<I64>(free, 0))) return;

  I32 st = 0;
  // Stays 0 for DEFANA when no wind record is selected.
  I32 windtype = 0;
  if (ikey(sy::IWISTA) > 0) {
    windtype = sysdb::record(sysdb::iwinpa::kLayout,
                             dms::array_view<const I32>(std::span<const I32>(IWA), ip::IWINPA),
                             ikey(sy::IWISTA), sysdb::iwinpa::kRecordWords)(sysdb::iwinpa::kType);
  }
  DEFANA(arr<I32>(IWA, da::kSimulationParameters), windtype, arr<float>(IWA, da::kIntegrationReals),
         arr<I32>(IWA, da::kIntegrationInts), carr<I32>(IWA, ip::IIRWAV), ikey.words().all(),
         carr<float>(IWA, ip::kEnvironment), IFILE, IRESU, IRUNMO, ITERM, LPU, st);
  if (failed(st, 656)) return;
  // Stopping here, before the other dialogs, spares the user from answering them for a sea that
  // cannot be generated. The -1 makes failed report and set ierr.
  if (!waves_fit_time_step(IWA, ITERM, LPU)) {
    failed(-1, 657);
    return;
  }

  DEFCAL(IWA, kChannelGroupCount, IFILE, IRESU, IRUNMO, ITERM, LPU, st);
  if (failed(st, 300)) return;

  // Taken right before DEFMET, which receives the three values as plain arguments.
  const MethodWaveData waves = method_wave_data(IWA);
  const I32 nikbdy = ikey(sy::NIKBDY), nirbdy = ikey(sy::NIRBDY);
  DEFMET(arr<I32>(IWA, da::kSimulationParameters), nikbdy, carr<I32>(IWA, ip::KBDY), nirbdy,
         carr<I32>(IWA, ip::IRBDY), kChannelGroupCount, arr<I32>(IWA, da::kChannelKinds),
         arr<I32>(IWA, da::kGroupCounts), ikey.words().all(), arr<I32>(IWA, da::kMethodTable),
         arr<float>(IWA, da::kDriftRecords), static_cast<I32>(maxdir),
         arr<I32>(IWA, da::kDirectionCounts), arr<float>(IWA, da::kDirectionLists),
         carr<float>(IWA, ip::POSINI), waves.wind_sea_direction, waves.swell_direction, waves.swell,
         carr<float>(IWA, ip::F1TR), carr<float>(IWA, ip::R1TR), carr<float>(IWA, ip::WADR),
         carr<float>(IWA, ip::RQTF), carr<float>(IWA, kDriftDampingDirections), IFILE, IRESU,
         IRUNMO, ITERM, LPU, st);
  if (failed(st, 400)) return;

  I32 nnchan = 0;
  // DEFSTO gets the whole free space as component codes and returns in nnchan how many words of it
  // are in use.
  DEFSTO(IWA, arr<I32>(IWA, da::kSimulationParameters), nikbdy, carr<I32>(IWA, ip::KBDY),
         kChannelGroupCount, arr<I32>(IWA, da::kChannelKinds), arr<I32>(IWA, da::kGroupCounts),
         ikey.words().all(), arr<I32>(IWA, da::kMethodTable), arr<I32>(IWA, da::kChannelTable),
         arr<I32>(IWA, da::kComponentCodes), nnchan, carr<I32>(IWA, ip::MOTMOD),
         carr<I32>(IWA, ip::IRBDY), carr<I32>(IWA, ip::KDHF), carr<I32>(IWA, ip::IIRWAV),
         carr<I32>(IWA, ip::IREWAV), carr<float>(IWA, ip::RREWAV), IFILE, IRESU, IRUNMO, ITERM, LPU,
         st);
  if (failed(st, 500)) return;

  // Cuts the component codes to nnchan words, which frees the space that the arrays defined below
  // need.
  DMSSHR(IWA, da::kComponentCodes, nnchan, 510, st);
  if (failed(st, 510)) return;
  const auto a657 =
      layout::record_view(da::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  // Group and channel counts are stored before DEFWRK, GEN_EQAMS and DEFSEQ run, since those get
  // nothing but IWA to work from.
  a657(da::intint::kGroups) = kChannelGroupCount;
  a657(da::intint::NNCHAN) = nnchan;

  DEFWRK(IWA, LPU, st);
  if (failed(st, 700)) return;
  GEN_EQAMS(IWA, LPU, st);
  if (failed(st, 501)) return;
  DEFSEQ(IWA, LPU, st);
  if (failed(st, 501)) return;
  // The block count is read only now, after the last of the sizing steps has run.
  const I64 blocks = layout::record_view(
      da::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts))(da::intint::kBlocks);
  // Two words for each channel and block: 120 channels and 16 blocks take 3840. The result can be
  // ignored, because define has already set ierr on failure and nothing follows.
  define(da::kTsfEntries, 2 * static_cast<I64>(nnchan) * blocks);
}

}  // namespace orva
