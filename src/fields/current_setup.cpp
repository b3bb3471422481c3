#include "fields/current_setup.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "fields/felkor.h"
#include "records/keyed_records.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"

namespace orva {
namespace {

constexpr std::string_view kName = "INICM ";
constexpr std::int32_t kLabelRecord = 1000;
constexpr std::int32_t kLabelFile = 1100;
constexpr std::int32_t kLabelProfile = 1200;
constexpr std::int32_t kProfileType = 1;
constexpr std::int32_t kMaxNameWords = 64;

}  // namespace

void INICM(IntView iwa, RealView /*rwa*/, std::span<const std::int32_t> /*ipdms*/,
           std::span<const std::int32_t> isys, std::int32_t icur, std::int32_t iunit,
           std::int32_t& ierr) {
  namespace cc = sysdb::curcon;
  const auto refuse = [&] {
    ierr = -1;
    if (iunit > 0) ERRMES(kName, kLabelRecord, iunit, ierr);
  };
  if (icur < 1) return refuse();
  // The records and the profiles as the store bounds them: counts read from the system file
  // never reach past their own array.
  const View1<const std::int32_t, std::int64_t> icurpa =
      dms::array_view<const std::int32_t>(iwa.all(), sysdb::ipdms::ICURPA);
  const View1<const float, std::int64_t> rcurpa =
      dms::array_view<const float>(iwa.all(), sysdb::ipdms::RCURPA);
  const std::int64_t record = cc::record_start(1, View1(isys)(cc::kRecordWords), icur);
  std::int32_t status = 0;
  // The record's words before its file name, which runs on for the name's length.
  const auto word = layout::record_view(
      cc::kLayout,
      View1<const std::int32_t>(icurpa.subview(record, cc::kFileName.position() - 1, status)));
  if (status != 0) return refuse();

  std::int32_t label;
  if (word(cc::kSource) == cc::kFromFile) {
    label = kLabelFile;
    const std::int32_t chars_per_word = ISETMC(mc::kCharsPerWord);
    const std::int32_t nw = std::clamp(
        layout::record_view(sysdb::isys::kLayout, View1(isys))(sysdb::isys::kFileNameLength) /
            chars_per_word,
        0, kMaxNameWords);
    const auto packed =
        layout::record_at(cc::kLayout, View1<const std::int32_t>(icurpa), record - 1)
            .from(cc::kFileName)
            .clip(1, nw);
    std::string fname(FELKOR::kFileNameLength, ' ');
    HOLCHA(fname, packed, static_cast<std::int32_t>(packed.size()));
    FELKOR::INITIALIZE_FELKOR(ISETMC(mc::kAsciiUnit), fname, ierr);
  } else {
    label = kLabelProfile;
    // A level count below 1 passes on, for the field to report; one whose profile runs past
    // RCURPA is a damaged data base.
    const std::int32_t nlev = word(cc::NLEV);
    std::span<const float> profile;
    if (nlev >= 1) {
      profile = rcurpa.subview(word(cc::kProfile), 3 * std::int64_t{nlev}, status).all();
      if (status != 0) return refuse();
    }
    // Placeholders of the arguments that only the other current types read.
    const std::array<std::int32_t, 3> lineptr = {0, 0, ISETMC(mc::kCharsPerWord)};
    const std::array<float, 3> unused = {0.0f, 0.0f, 0.0f};
    FELKOR::SET_CURRENT(kProfileType, nlev, profile, 0, lineptr, unused, unused, unused, unused,
                        ierr);
  }

  if (ierr >= 0) {
    if (iunit > 0) FELKOR::GET_FELKOR_INFO(iunit, 1, pad("5X", FELKOR::kTextLength), ierr);
    return;
  }
  FixedText message(FELKOR::kTextLength), hint(FELKOR::kTextLength);
  FELKOR::GET_FELKOR_ERROR(message, hint, ierr);
  if (iunit <= 0) return;
  write_line(iunit, " ");
  write_line(iunit, "     " + message.str());
  write_line(iunit, "     " + hint.str());
  ERRMES(kName, label, iunit, ierr);
}

}  // namespace orva
