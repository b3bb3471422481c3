/*
 * Takes one wind condition from the integer and real records and starts the wind-field library
 * with it. The words the model needs are first copied into module state, then the file numbers are
 * turned into names and units are assigned, and the model's initialiser is called with those
 * copies. The units must be set before the initialiser runs, because it opens its files on them.
 * Failures end in one message and ierr -1.
 */
#include "fields/wind_setup.h"

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/views.h"
#include "fields/lutrava.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace wi = sysdb::iwinpa;
namespace wr = sysdb::rwinpa;

constexpr I32 kProfileField = 10;
constexpr I32 kSeriesFile = 11;
constexpr I32 kTurbulenceBox = 12;
constexpr I32 kFullField = 13;
constexpr std::size_t kFileNameLength = 256;
// The box's lateral and vertical mean speeds are not taken from the record.
constexpr float kNoSpeed = -999.0f;

}  // namespace

WindSetupCopies& wind_setup_copies() { return module_instance<WindSetupCopies>(reset_wind_setup); }
void reset_wind_setup() { wind_setup_copies() = WindSetupCopies{}; }

void INIWIND(std::int32_t ICOND, std::int32_t MODEL, std::span<const std::int32_t> KWIND,
             std::int32_t NIRWIN, std::span<const float> RWIND, std::int32_t LPU,
             std::int32_t& ierr) {
  I32 nfiles = 0;
  // Also the filter for the models handled here: any other code returns before the records or the
  // copies are touched.
  switch (MODEL) {
    case kProfileField: nfiles = 0; break;
    case kSeriesFile: nfiles = 1; break;
    case kTurbulenceBox: nfiles = 3; break;
    case kFullField: nfiles = 2; break;
    default: return;
  }
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INIWIN", 0, LPU, ierr);
  };
  const auto k =
      sysdb::record(wi::kLayout, View1<const I32>(KWIND), ICOND, wi::kRecordWords, ierr);
  const auto r = sysdb::record(wr::kLayout, View1<const float>(RWIND), ICOND, NIRWIN, ierr);
  // The length test covers models 10 and 12, whose vectors and profile table are copied from the
  // real record below.
  if (ierr < 0 || (MODEL != kSeriesFile && MODEL != kFullField && NIRWIN < wr::kFixedWords)) {
    return fail();
  }

  // 2. The copies the library is given.
  WindSetupCopies& c = wind_setup_copies();
  // Cleared so that nothing of an earlier call remains, such as the file names of a model 12
  // condition when model 10 follows. A refused record returns above and leaves the earlier copies
  // in place.
  c = WindSetupCopies{};
  if (MODEL == kProfileField || MODEL == kTurbulenceBox) {
    for (I32 j = 0; j < 3; ++j) {
      const std::size_t at = static_cast<std::size_t>(j);
      c.first.at(at) = r.at(wr::kMeanVelocity, j);
      c.second.at(at) = r.at(wr::kDomainBorder, j);
      c.third.at(at) = r.at(wr::kSpacing, j);
      c.counts.at(at) = k.at(wi::kGridX, j);
    }
    if (MODEL == kTurbulenceBox) c.first[1] = c.first[2] = kNoSpeed;
    // The profile table is whatever follows the fixed words, so its length depends on NIRWIN: 26
    // words leave 10 values, two levels of five.
    const std::span<const float> tail = r.from(wr::kFirstLevel).all();
    c.profile.assign(tail.begin(), tail.end());
  }

  // 3. The file names, each from its number in the file-name namespace.
  for (I32 f = 1; f <= nfiles; ++f) {
    FixedText name(kFileNameLength);
    // ierr is not tested inside the loop. A number without a name is reported only after the units
    // have been set, and still before the initialiser.
    GET_CHID(k.at(wi::kFirstFile, f - 1), name, ORVA_NAMESPACE::kFileNames, ierr);
    View1{std::span(c.files)}(f) = name.str();
  }
  // 4. The units: one per file the model reads, 0 for the others.
  const std::array<I32, 3> entries = {mc::kWindFile1Unit, mc::kWindFile2Unit, mc::kWindFile3Unit};
  for (I32 f = 1; f <= 3; ++f) {
    // A model 13 condition reads two files, so it gets two units and a 0 in third place.
    View1{std::span(c.units)}(f) = f <= nfiles ? ISETMC(View1{std::span(entries)}(f)) : 0;
  }
  LUTRAVA_SET_FILEUNITS(LPU, c.units[0], c.units[1], c.units[2], ierr);
  if (ierr < 0) return fail();

  // 6. The model's initialiser; any status it returns other than 0 is a failure.
  I32 st = 0;
  switch (MODEL) {
    case kProfileField:
      // A profile varies with height only, so just the third components of border and spacing are
      // passed, as the lowest level and the level distance.
      LUTRAVA_INIT_WIND_M01(r(wr::kDirection), c.first, r.at(wr::kDomainBorder, 2),
                            r.at(wr::kSpacing, 2), k(wi::kGridZ), c.profile, k(wi::kLevels), st);
      break;
    case kSeriesFile:
      LUTRAVA_INIT_WIND_M02(c.files[0], st);
      break;
    case kTurbulenceBox:
      LUTRAVA_INIT_WIND_M10(r(wr::kDirection), c.first, c.second, c.third, c.counts, c.files[0],
                            c.files[1], c.files[2], c.profile, k(wi::kLevels), k(wi::kSlices), st);
      break;
    // Only model 13 can arrive here, since the first switch returned for codes outside 10 to 13.
    default:
      LUTRAVA_INIT_WIND_M11(r(wr::kDirection), c.files[0], c.files[1], k(wi::kSlices), st);
      break;
  }
  // The initialiser reports into st rather than ierr, so a positive status also ends as ierr -1.
  if (st != 0) fail();
}

}  // namespace orva
