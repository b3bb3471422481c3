/*
 * Keeps the handles and buffers of the co-simulation objects in one shared instance and sends and
 * reads values through it. Set-up comes first: attribute handles are looked up and then copied to
 * their named fields, and the slender buffers are sized from the registered maxima. After that the
 * models compute into buffers and call hla_publish_slender, which goes through hla_update and
 * hla_send to the federate or to a replacement in senders. Status is passed back in ierr, with 0
 * for success.
 */
#include "extlink/hla_objects.h"

#include <algorithm>
#include <cmath>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "extlink/hla_federate.h"

namespace orva {

namespace {

void reset_hla_objects();
// Assigning a fresh object brings back all defaults at once, including the empty senders, so
// replacements put there by a test are dropped too.
void reset_hla_objects() { hla_objects() = HlaObjects{}; }

}  // namespace

// Handles set earlier are lost, so size a table before filling it.
void HlaObjectTable::size(std::int32_t rows, std::int32_t columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  handles_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), -1);
}

std::int32_t HlaObjectTable::at(std::int32_t row, std::int32_t column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return -1;
  // Stored column by column: with 3 rows, (2, 2) is at 1 + 3 * 1 = 4. set() must use the same
  // formula.
  return handles_[static_cast<std::size_t>(row - 1) +
                  static_cast<std::size_t>(rows_) * static_cast<std::size_t>(column - 1)];
}

bool HlaObjectTable::set(std::int32_t row, std::int32_t column, std::int32_t handle) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return false;
  handles_[static_cast<std::size_t>(row - 1) +
           static_cast<std::size_t>(rows_) * static_cast<std::size_t>(column - 1)] = handle;
  return true;
}

// Needs attribute_handles to be filled first; called earlier it copies -1. The two winch handles
// are left as they are.
void HlaObjects::fill_named_attribute_handles() {
  attributes.node_coordinates = attribute_handle(HlaClass::SlenderSystem, "nodeCoordinates");
  attributes.element_results = attribute_handle(HlaClass::SlenderSystem, "elementResults");
  attributes.attack_point = attribute_handle(HlaClass::ExternalForce, "attackPoint");
  attributes.force = attribute_handle(HlaClass::ExternalForce, "force");
  attributes.reference_position = attribute_handle(HlaClass::ReferencePoint, "position");
  attributes.reference_velocity = attribute_handle(HlaClass::ReferencePoint, "velocity");
}

void HlaObjects::size_slender_buffers() {
  const View1<const std::int32_t> m(slender_maxima);
  // Clamps before the conversion, because a negative count would turn into a huge size.
  const auto n = [](std::int32_t k) { return static_cast<std::size_t>(std::max(k, 0)); };
  // The maxima are lines, segments, elements, nodes. With {2, 5, 40, 42}, points gets 126 doubles,
  // values 40, the element-segment map 10 integers and the element-line map 4.
  points.assign(3 * n(m(4)), 0.0);
  values.assign(n(m(3)), 0.0);
  line_nodes.assign(3 * n(m(4)), 0.0);
  line_results.assign(n(m(3)), 0.0);
  segment_diameters.assign(n(m(2)), 0.0);
  segment_capacities.assign(n(m(2)), 0.0);
  node_element_map.assign(2 * n(m(3)), 0);
  element_segment_map.assign(2 * n(m(2)), 0);
  element_line_map.assign(2 * n(m(1)), 0);
  for (std::vector<float>& w : profile_work) w.assign(n(m(4)), 0.0f);
}

HlaObjects& hla_objects() { return module_instance<HlaObjects>(reset_hla_objects); }

void hla_update(std::int32_t object, std::int32_t attribute, std::span<const double> values,
                std::int32_t& ierr) {
  ierr = 0;
  // Looked up at every call, so a changed sender takes effect at once.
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
  // Both attributes are updated before the one send. If the second update fails, the first has
  // already been made but the object is not sent.
  hla_update(object, a.node_coordinates, points, ierr);
  if (ierr != 0) return;
  hla_update(object, a.element_results, values, ierr);
  if (ierr != 0) return;
  hla_send(object, ierr);
}

void UPD_GLS_RESPONSES(std::span<const double> x, std::span<const double> fel, std::int32_t nnod,
                       std::int32_t nel, std::int32_t nres, std::span<double> xbuf,
                       std::span<double> rbuf, std::int32_t lpu, std::int32_t& ierr) {
  // The shared factor is 0 until the set-up has run, and every tension would then come out as 0.
  gls_responses(x, fel, nnod, nel, nres, hla_objects().HLA_FORCE_FACTOR, xbuf, rbuf, lpu, ierr);
}

void gls_responses(std::span<const double> x, std::span<const double> fel, std::int32_t nnod,
                   std::int32_t nel, std::int32_t nres, float factor, std::span<double> xbuf,
                   std::span<double> rbuf, std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  const auto n3 = 3 * static_cast<std::size_t>(std::max(nnod, 0));
  const auto ne = static_cast<std::size_t>(std::max(nel, 0));
  // At least one row per element, since the tension is written to row 1 even when nres is 0.
  const auto rows = static_cast<std::size_t>(std::max(nres, 1));
  // Tested before anything is written, so a refused call leaves both buffers as they were.
  // Negative counts act as 0.
  if (xbuf.size() < n3 || rbuf.size() < rows * ne || x.size() < n3 || fel.size() < 6 * ne) {
    ierr = -1;
    write_line(lpu, Line().x(5).a("Line-system buffers too short for ").i(nnod, 6).a(" nodes and ")
                        .i(nel, 6).a(" elements").str());
    return;
  }
  std::copy_n(x.begin(), n3, xbuf.begin());
  const View1<const double> f(fel);
  const View1<double> r(rbuf);
  // k is the offset in front of the three components: for element 2, k is 6, so its ends are f(7)
  // to f(9) and f(10) to f(12).
  const auto length = [&](std::int32_t k) {
    return std::sqrt(f(k + 1) * f(k + 1) + f(k + 2) * f(k + 2) + f(k + 3) * f(k + 3));
  };
  for (std::int32_t e = 1; e <= nel; ++e) {
    const std::int32_t k = 6 * (e - 1);
    // With 3 rows, element 2 goes to r(4); the other rows keep their contents. End forces of
    // length 5 and 7 with factor 1000 give 6000.
    r(static_cast<std::int32_t>(rows) * (e - 1) + 1) =
        0.5 * (length(k) + length(k + 3)) * static_cast<double>(factor);
  }
}

}  // namespace orva
