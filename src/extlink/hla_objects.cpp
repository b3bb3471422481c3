#include "extlink/hla_objects.h"

#include <algorithm>

#include "base/module_state.h"
#include "extlink/hla_federate.h"

namespace orva {

namespace {

void reset_hla_objects();
void reset_hla_objects() { hla_objects() = HlaObjects{}; }

}  // namespace

void HlaObjectTable::size(std::int32_t rows, std::int32_t columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  handles_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), -1);
}

std::int32_t HlaObjectTable::at(std::int32_t row, std::int32_t column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return -1;
  return handles_[static_cast<std::size_t>(row - 1) +
                  static_cast<std::size_t>(rows_) * static_cast<std::size_t>(column - 1)];
}

bool HlaObjectTable::set(std::int32_t row, std::int32_t column, std::int32_t handle) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return false;
  handles_[static_cast<std::size_t>(row - 1) +
           static_cast<std::size_t>(rows_) * static_cast<std::size_t>(column - 1)] = handle;
  return true;
}

HlaObjects& hla_objects() { return module_instance<HlaObjects>(reset_hla_objects); }

void hla_update(std::int32_t object, std::int32_t attribute, std::span<const double> values,
                std::int32_t& ierr) {
  ierr = 0;
  const HlaSenders& s = hla_objects().senders;
  (s.update_dp != nullptr ? s.update_dp : UPDATE_DP_ATTRIBUTE)(object, attribute, values, ierr);
}

void hla_get(std::int32_t object, std::int32_t attribute, std::span<double> values,
             std::int32_t& ierr) {
  ierr = 0;
  const HlaSenders& s = hla_objects().senders;
  (s.get_dp != nullptr ? s.get_dp : GET_DP_ATTRIBUTE)(object, attribute, values, ierr);
}

void hla_send(std::int32_t object, std::int32_t& ierr) {
  ierr = 0;
  const HlaSenders& s = hla_objects().senders;
  (s.send != nullptr ? s.send : SEND_OBJECT_UPDATES)(object, ierr);
}

void hla_publish_slender(std::int32_t object, std::span<const double> points,
                         std::span<const double> values, std::int32_t& ierr) {
  const HlaAttributeHandles& a = hla_objects().attributes;
  hla_update(object, a.node_coordinates, points, ierr);
  if (ierr != 0) return;
  hla_update(object, a.element_results, values, ierr);
  if (ierr != 0) return;
  hla_send(object, ierr);
}

}  // namespace orva
