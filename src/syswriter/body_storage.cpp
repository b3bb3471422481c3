#include "syswriter/body_storage.h"

#include "records/keyed_records.h"

namespace orva::body_store {

namespace {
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

std::span<const std::int32_t> description_slot(std::span<const std::int32_t> text,
                                               std::int32_t text_start, std::int32_t offset,
                                               std::int32_t nchw) {
  if (nchw <= 0 || slot::kLineLength % nchw != 0 || offset % nchw != 0 || text_start < 1 ||
      offset < 0) {
    return {};
  }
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
