/*
 * Fills the input program's global arrays with their starting values and reads the two-line
 * descriptions packed in its text storage. A description is read in two steps: description_slot
 * cuts the slot's words out of the text, and description_line unpacks one line of them. Both must
 * be given the same nchw. A refused slot comes back empty, and an empty slot gives an empty line.
 */
#include "syswriter/body_storage.h"

#include "records/keyed_records.h"
#include "store/dms.h"

namespace orva::body_store {

namespace {
// Keeps the number and group of each entry in the header's list, so the table follows that list.
#define ORVA_BODY_STORE_GROUP(name, number, group, ...) {number, group},
struct ArrayGroup {
  std::int32_t number, group;
};
constexpr ArrayGroup kGroups[] = {ORVA_BODY_STORE_ARRAYS(ORVA_BODY_STORE_GROUP)};
#undef ORVA_BODY_STORE_GROUP
}  // namespace

std::int32_t group_of_array(std::int32_t array_number) {
  for (const ArrayGroup& g : kGroups) {
    if (g.number == array_number) return g.group;
  }
  return 0;
}

void write_global_presets(std::span<std::int32_t> iwa, std::span<const std::int32_t, 6> RUNDAT) {
  // (word, value) of the control record; the text lengths hold for four characters a word.
  struct Preset {
    layout::word_t<control::kLayout> word;
    std::int32_t value;
  };
  static constexpr Preset kPresets[] = {
      {control::kTextStart, 1250}, {control::kTextStart2, 1250}, {control::kTextLength, kTextWords},
      {control::NFNAM, 14},        {control::NFIXBD, 200},       {control::kBodyIdxLength, 320},
      {control::kBodyStatLength, 70}};
  // The further presets, by word number.
  static constexpr std::int32_t kNumberedPresets[][2] = {
      {45, 10}, {50, 10}, {54, 10}, {58, 10}, {59, 40}, {74, 30},
      {137, 10}, {140, 16}, {153, 27}, {224, 10}, {225, 32}};
  const View1<std::int32_t> words = dms::array_view<std::int32_t>(iwa, array::kControl);
  const auto ctl = layout::record_view(control::kLayout, words);
  for (const Preset& p : kPresets) ctl(p.word) = p.value;
  for (const auto& p : kNumberedPresets) words(p[0]) = p[1];
  const View1<const std::int32_t> date{std::span<const std::int32_t>(RUNDAT)};
  // The date view counts from 1 and the offset into the record from 0, so words 106 to 111 are
  // filled.
  for (std::int32_t k = 1; k <= 6; ++k) ctl.at(control::kRunDate, k - 1) = date(k);
  const auto env =
      layout::record_view(environment::kLayout, dms::array_view<float>(iwa, array::kEnvironment));
  env(environment::kGravity) = 9.81f;
  env(environment::kWaterDensity) = 1.025f;
  const View1<std::int32_t> text = dms::array_view<std::int32_t>(iwa, array::kText);
  for (std::int32_t k = 1; k <= text.size(); ++k) {
    CHAHOL("    ", std::span<std::int32_t>(&text(k), 1), 4);
  }
}

std::span<const std::int32_t> description_slot(std::span<const std::int32_t> text,
                                               std::int32_t text_start, std::int32_t offset,
                                               std::int32_t nchw) {
  // nchw is tested first, because the remainders after it would divide by zero.
  if (nchw <= 0 || slot::kLineLength % nchw != 0 || offset % nchw != 0 || text_start < 1 ||
      offset < 0) {
    return {};
  }
  // Offset 180 at four characters a word, with the texts starting at word 1250, gives word 1250 +
  // 45 = 1295 and a slot of 30 words. The sum is 64-bit so that it cannot overflow.
  const std::int64_t first = static_cast<std::int64_t>(text_start) + offset / nchw;  // 1-based
  const std::int64_t words = 2 * slot::kLineLength / nchw;
  if (first - 1 + words > static_cast<std::int64_t>(text.size())) return {};
  return text.subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(words));
}

std::string description_line(std::span<const std::int32_t> slot_words, std::int32_t line,
                             std::int32_t nchw) {
  if (nchw <= 0 || (line != 1 && line != 2)) return {};
  const std::size_t per_line = static_cast<std::size_t>(slot::kLineLength / nchw);
  if (slot_words.size() < 2 * per_line) return {};
  std::string text(slot::kLineLength, ' ');
  HOLCHA(text, slot_words.subspan((line - 1) * per_line, per_line),
         static_cast<std::int32_t>(per_line));
  return text;
}

}  // namespace orva::body_store
