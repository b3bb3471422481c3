/*
 * Holds a table of force coefficients over flow direction, z, roll and pitch, and turns a body's
 * pose and speed into a force. The initialisers clear the model, name it, fill the axes and the
 * table and then mark it initialized; INITFROMDATA converts angles from degrees to radians on the
 * way in, and the printout converts them back. GETSTATICFORCE relies on GETCOEFFICIENTS, which
 * interpolates the table and copies the result out. Queries are const but write through the member
 * `lookup_`, which all queries on one model share.
 */
#include "bodysystem/drag_force.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/wind_coefficient_file.h"
#include "geometry/interpolation.h"
#include "geometry/list_output.h"
#include "geometry/panel_integration.h"

namespace orva {
namespace {

constexpr double kPi = GLOBALVARIABLES::pi;
constexpr std::int32_t kComponents = 6;

std::int32_t count_of(std::span<const double> values) {
  return static_cast<std::int32_t>(values.size());
}

void make_axis(OwnedArray<double>& axis, std::int32_t n) {
  if (axis.create(n) != 0) throw std::bad_alloc();
}

// Degrees to radians as the data initialisation converts them (d / 180 pi).
void set_angles(OwnedArray<double>& axis, std::span<const double> degrees) {
  std::int32_t i = 0;
  // Dividing first and multiplying by pi second is part of the result, since another order can
  // change the last bit. The axis must hold at least as many elements as `degrees`.
  for (const double d : degrees) axis(++i) = d / 180.0 * kPi;
}

// Widening is exact but does not restore decimals: the float 0.1 becomes about 0.1000000015, not
// the double 0.1.
std::vector<double> widened(std::span<const float> values) {
  return std::vector<double>(values.begin(), values.end());
}

// The print's frame: three blanks and the content between bars.
std::string framed(std::string_view content) {
  std::string line = "   |";
  line += content;
  // Four characters of margin and bar, then 156 of content. Shorter text is padded and longer text
  // is cut, so the closing bar always stands in column 161.
  line.resize(4 + 156, ' ');
  return line + "|";
}

}  // namespace

void KVORLIN_FORCEMODEL_DRAGFORCE::DESTROY() {
  coef_.reset();
  head_.release();
  z_.release();
  phi_.release();
  theta_.release();
  KvorlinObject::DESTROY();
}

void KVORLIN_FORCEMODEL_DRAGFORCE::DEFAULT_INITFROMSINGLE() { SET_NAMEFROMCHAR("dragForce"); }

void KVORLIN_FORCEMODEL_DRAGFORCE::RESIZE_COEF(std::int32_t nHead, std::int32_t nZ,
                                               std::int32_t nPhi, std::int32_t nTheta,
                                               std::int32_t nComponents) {
  coef_.emplace(FArray<double, 5>::Extents{nHead, nZ, nPhi, nTheta, nComponents});
}

void KVORLIN_FORCEMODEL_DRAGFORCE::RESIZE_HEAD(std::int32_t n) { make_axis(head_, n); }
void KVORLIN_FORCEMODEL_DRAGFORCE::RESIZE_Z(std::int32_t n) { make_axis(z_, n); }
void KVORLIN_FORCEMODEL_DRAGFORCE::RESIZE_PHI(std::int32_t n) { make_axis(phi_, n); }
void KVORLIN_FORCEMODEL_DRAGFORCE::RESIZE_THETA(std::int32_t n) { make_axis(theta_, n); }

void KVORLIN_FORCEMODEL_DRAGFORCE::ALLOCATEKVORLIN_FORCEMODEL_DRAGFORCE(std::int32_t nHead,
                                                                        std::int32_t nZ,
                                                                        std::int32_t nPhi,
                                                                        std::int32_t nTheta) {
  // The tests are for presence and not for size: an axis of 3 elements stays at 3 even if `nHead`
  // is 5. Callers that need the new extents must release the old arrays first.
  if (!head_.present()) RESIZE_HEAD(nHead);
  if (!z_.present()) RESIZE_Z(nZ);
  if (!phi_.present()) RESIZE_PHI(nPhi);
  if (!theta_.present()) RESIZE_THETA(nTheta);
  if (!coef_) RESIZE_COEF(nHead, nZ, nPhi, nTheta, kComponents);
}

// The spans must not view this model's own arrays, because DESTROY releases those before anything
// is copied.
void KVORLIN_FORCEMODEL_DRAGFORCE::INITFROMDATA(std::span<const double> head,
                                                std::span<const double> z,
                                                std::span<const double> phi,
                                                std::span<const double> theta,
                                                std::span<const double> data) {
  // Has to come before the allocation, which keeps whatever arrays are still present.
  DESTROY();
  DEFAULT_INITFROMSINGLE();
  ALLOCATEKVORLIN_FORCEMODEL_DRAGFORCE(count_of(head), count_of(z), count_of(phi), count_of(theta));
  // The block is copied in storage order, direction fastest and component slowest. With 2
  // directions and single z, roll and pitch values, the 12 numbers run C1 for both directions,
  // then C2 for both, up to C6.
  const std::span<double> table = coef_->span();
  if (data.size() != table.size()) {
    write_stdout_error({ListOut()
                            .a("Error in initFromData (class_kvorlin_forceModel_dragForce) : the "
                               "coefficient block holds")
                            .i(static_cast<std::int64_t>(data.size()))
                            .a("values, the table")
                            .i(static_cast<std::int64_t>(table.size()))
                            .str()});
  }
  // A wrong length does not end the initialisation. With 10 values for a table of 12, the last
  // two, C6 for both directions, stay 0; surplus values are left out.
  std::copy_n(data.begin(), std::min(data.size(), table.size()), table.begin());
  set_angles(head_, head);
  // z is a length, so it is copied as given, unlike the three angle axes.
  std::copy(z.begin(), z.end(), z_.all().begin());
  set_angles(phi_, phi);
  set_angles(theta_, theta);
  initialized_ = true;
}

void KVORLIN_FORCEMODEL_DRAGFORCE::INITFROMREALDATA(std::span<const float> head,
                                                    std::span<const float> z,
                                                    std::span<const float> phi,
                                                    std::span<const float> theta,
                                                    std::span<const float> data) {
  // The widened vectors are temporaries that live until the call returns, long enough for the
  // spans that view them.
  INITFROMDATA(widened(head), widened(z), widened(phi), widened(theta), widened(data));
}

void KVORLIN_FORCEMODEL_DRAGFORCE::INITFROMASCIIFILE(const STRING& fileName) {
  DESTROY();
  DEFAULT_INITFROMSINGLE();
  // The arrays arrive here absent, and the model is marked initialized only if the reading returns
  // normally.
  READASCIIFILE(fileName, head_, z_, phi_, theta_, coef_);
  initialized_ = true;
}

void KVORLIN_FORCEMODEL_DRAGFORCE::INITFROMASCIIFILECHAR(std::string_view fileName) {
  INITFROMASCIIFILE(STRING::INIT(fileName));
}

// The direction, roll and pitch must be in radians, as the axes are. The outputs are zeroed first,
// so a model without a table, or with an empty one, returns zeros without a lookup.
void KVORLIN_FORCEMODEL_DRAGFORCE::GETCOEFFICIENTS(const Pose& position, double direction,
                                                   Force6& coefficients) const {
  coefficients.fill(0.0);
  if (!coef_ || coef_->empty()) return;
  const View1<const double> p(position);
  // The interpolation works on arrays of queries, so each coordinate is passed as an array of one.
  const double q1[1] = {direction};
  const double q2[1] = {p(3)};
  const double q3[1] = {p(4)};
  const double q4[1] = {p(5)};
  // RESIZE_COEF can make a table with another number of components. With 4, the last two
  // coefficients stay 0; with 8, only the first six are copied.
  const std::int32_t n = std::min(coef_->extent(5), kComponents);
  // Zeros first: a look-up that refuses its table leaves its result as it is.
  lookup_.resize({1, 1, 1, 1, coef_->extent(5)});
  INTERPOLATEF4VATARRAY(head_.all(), z_.all(), phi_.all(), theta_.all(), *coef_, q1, q2, q3, q4,
                        lookup_);
  const View1 c(coefficients);
  for (std::int32_t k = 1; k <= n; ++k) c(k) = lookup_(1, 1, 1, 1, k);
}

void KVORLIN_FORCEMODEL_DRAGFORCE::GETSTATICFORCE(const Pose& position, double direction,
                                                  double speed, Force6& force) const {
  Force6 coefficients;
  GETCOEFFICIENTS(position, direction, coefficients);
  // The sign of the speed drops out: a coefficient of 2 gives 18 at speed 3 and also at -3. The
  // direction of the flow enters only through `direction`.
  for (std::size_t k = 0; k < force.size(); ++k) force[k] = coefficients[k] * (speed * speed);
}

void KVORLIN_FORCEMODEL_DRAGFORCE::WRITEDATATOORVA(std::int32_t unit) const {
  const std::string rule(156, '-');
  write_line(unit, framed(rule));
  write_line(unit,
             framed("   Wind coefficients as function of wind direction, z, roll and pitch."));
  write_line(unit, framed("    - Force coefficients C1,C2,C3 are given in [FORCE/(m/s)], FORCE "
                          "being either [kN] or [N], depending on the choice made by the user."));
  write_line(unit, framed("    - Moment coefficients C4,C5,C6 are given in [FORCE.s], FORCE being "
                          "either [kN] or [N], depending on the choice made by the user."));
  write_line(unit, framed(rule));
  write_line(unit, framed(" Wind dir. [deg] |   z [m]    |    roll [deg]  |  pitch [deg] |"
                          "       C1      |      C2       |       C3      |      C4      |"
                          "        C5      |      C6     "));
  // The headings are printed even for a model without directions; only the rows are left out.
  if (head_.count() < 1) return;
  const auto field = [](double v) { return wind_coefficient_field(v, true); };
  // `for_each_row` calls back only if the table has at least six components and stays within both
  // axes and table, so the indexing below needs no checks of its own.
  for_each_row([&](std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) {
    // Uses the same `kPi` as the conversion on input, so the printed angles match the given
    // degrees up to rounding.
    std::string line = field(head_(i) * 180.0 / kPi) + field(z_(j)) + field(phi_(k) * 180.0 / kPi) +
                       field(theta_(l) * 180.0 / kPi);
    for (std::int32_t c = 1; c <= kComponents; ++c) line += field((*coef_)(i, j, k, l, c));
    write_line(unit, line);
  });
}

}  // namespace orva
