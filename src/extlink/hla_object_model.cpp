/*
 * Checks the object model's tables at compile time and hands out each class's type codes and
 * element counts as views into them. The views are single slices, which is right only while a
 * class's attributes stand together, so a misplaced row stops the build.
 */
#include "extlink/hla_object_model.h"

#include "base/views.h"

namespace orva {

namespace {

// Every class has attributes and they sit together, so a class's lists are one sub-span.
constexpr bool classes_contiguous() {
  std::int32_t seen = 0;
  for (const HlaClassSpec& c : kHlaClasses) {
    const HlaAttributeRange r = hla_attribute_range(c.id);
    if (r.count < 1) return false;
    for (std::int32_t i = r.first; i < r.first + r.count; ++i) {
      if (kHlaAttributes[static_cast<std::size_t>(i)].owner != c.id) return false;
    }
    // Rows 0, 1 and 5 of one class would give first 0 and count 3, and row 2 then fails the owner
    // test.
    seen += r.count;
  }
  // A smaller sum means a row whose owner is not in kHlaClasses.
  return seen == kHlaAttributeCount;
}
static_assert(classes_contiguous());

constexpr bool numbered_names_match() {
  const std::int32_t z1 = hla_attribute_index(HlaClass::DiffractedWave, "z1");
  for (std::int32_t n = 1; n <= 10; ++n) {
    const auto f = difwattr_name(n);
    // z1 is 0-based and the view 1-based: z1 is 32, so n = 1 reads element 33, which is "z1"
    // itself.
    const std::string_view name = View1<const HlaAttributeSpec>(kHlaAttributes)(z1 + n).name;
    const std::string_view field(f.data(), f.size());
    if (name != field.substr(0, field.find_last_not_of(' ') + 1)) return false;
  }
  return true;
}
static_assert(numbered_names_match());

}  // namespace

std::span<const std::int32_t> hla_type_codes(HlaClass c) {
  const HlaAttributeRange r = hla_attribute_range(c);
  return std::span<const std::int32_t>(kHlaTypeCodes)
      .subspan(static_cast<std::size_t>(r.first), static_cast<std::size_t>(r.count));
}

std::span<const std::int32_t> hla_element_counts(HlaClass c) {
  const HlaAttributeRange r = hla_attribute_range(c);
  return std::span<const std::int32_t>(kHlaElementCounts)
      .subspan(static_cast<std::size_t>(r.first), static_cast<std::size_t>(r.count));
}

void GETDIFWATTR(std::int32_t N, std::string& CHATTR) {
  const auto f = difwattr_name(N);
  CHATTR.assign(f.data(), f.size());
}

}  // namespace orva
