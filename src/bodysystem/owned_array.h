// Owned element arrays of the body-system classes and the initialisation of the containers
// that hold them (hull system, compartment system, body system).
//
// An owned array is absent until created, or present with 0 or more elements indexed from 1;
// absent and present-but-empty are different states, and a copy keeps the state (a copy of an
// absent array is absent). Copies are deep: the elements are value types.
#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/views.h"
#include "geometry/class_protocol.h"
#include "geometry/list_output.h"
#include "geometry/string_class.h"
#include "geometry/string_conversions.h"

namespace orva {

// The status an allocation failure reports (any nonzero value would do; callers test != 0).
inline constexpr std::int32_t kAllocationFailed = 1;

template <class Element>
class OwnedArray {
 public:
  bool present() const { return elements_.has_value(); }
  // The number of elements; 0 when absent.
  std::int32_t count() const {
    return elements_ ? static_cast<std::int32_t>(elements_->size()) : 0;
  }

  // Makes the array anew with max(n, 0) elements in their new state. The new array is built
  // before the old one is released, so a failure (status kAllocationFailed) changes nothing.
  std::int32_t create(std::int32_t n) {
    try {
      std::vector<Element> fresh(n > 0 ? static_cast<std::size_t>(n) : 0);
      elements_ = std::move(fresh);
    } catch (const std::bad_alloc&) {
      return kAllocationFailed;
    }
    return 0;
  }
  // Takes the elements of `fresh` as the array (present, possibly empty).
  void adopt(std::vector<Element>&& fresh) { elements_ = std::move(fresh); }
  // The array is absent afterwards.
  void release() { elements_.reset(); }

  Element& operator()(std::int32_t i, Where where = Where::current()) {
    return View1<Element>(all())(i, where);
  }
  const Element& operator()(std::int32_t i, Where where = Where::current()) const {
    return View1<const Element>(all())(i, where);
  }
  // The elements in index order (none when absent).
  std::span<Element> all() {
    return elements_ ? std::span<Element>(*elements_) : std::span<Element>();
  }
  std::span<const Element> all() const {
    return elements_ ? std::span<const Element>(*elements_) : std::span<const Element>();
  }

 private:
  std::optional<std::vector<Element>> elements_;
};

// The report of a failed allocation: the message followed by the status, as one
// list-directed line on standard output, and one record in the global exception list.
inline void report_allocation_error(
    std::string_view message, std::int32_t status,
    const Where& at = Where::current()) {
  write_stdout_error({ListOut().a(message).i(status).str()}, at);
}

// The initialisation of a container with n elements: the container is destroyed and given its
// default name, its array is made with max(n, 0) elements in their new state, and element i is
// named <word>_i (the decimal digits of i, no blanks or leading zeros). The elements' own parts
// stay unnamed. When the array cannot be made, `allocation_message` and the status are
// reported, the array stays absent and nothing is named.
template <class Element>
void init_container(KvorlinObject& container, OwnedArray<Element>& array, std::int32_t n,
                    std::string_view word, std::string_view allocation_message) {
  container.DESTROY();
  container.DEFAULT_INITFROMSINGLE();
  if (const std::int32_t status = array.create(n); status != 0) {
    report_allocation_error(allocation_message, status);
    return;
  }
  const STRING base = ADDSTRINGANDCHARS(STRING::INIT(word), "_");
  for (std::int32_t i = 1; i <= n; ++i)
    array(i).SET_NAMEFROMSTRING(ADDSTRINGS(base, TOSTRINGFROMINT32(i)));
}

}  // namespace orva
