// The quadratic flow-force model of a body (wind or current): six force and moment
// coefficients tabulated over the direction of the relative flow, the vertical position z of
// the body, its roll and its pitch, interpolated multi-linearly at the body's state and
// multiplied by the relative speed squared. Density, area and sign are in the coefficients.
//
// Angles are given, written and printed in degrees and held in radians, converted with the
// library's pi = 3.14159265359 (so 360 degrees is held as 6.28318530718). The table is indexed
// coef(direction, z, roll, pitch, component); as one contiguous block the direction index runs
// fastest and the component index slowest. A query beyond the end of an axis is held at the
// end value, and an axis of one value is taken as constant.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "bodysystem/hull.h"
#include "bodysystem/owned_array.h"
#include "geometry/class_protocol.h"
#include "geometry/farray.h"
#include "geometry/string_class.h"

namespace orva {

using CoefficientTable = std::optional<FArray<double, 5>>;

class KVORLIN_FORCEMODEL_DRAGFORCE : public KvorlinClass<KVORLIN_FORCEMODEL_DRAGFORCE> {
 public:
  // The five arrays (absent afterwards), the name and the description; `initialized` stays.
  void DESTROY() override;
  // Name "dragForce" and nothing else: a filled table stays.
  void DEFAULT_INITFROMSINGLE() override;

  // Each makes its array anew with the given extents (a negative extent counts as 0), zeros.
  void RESIZE_COEF(std::int32_t nHead, std::int32_t nZ, std::int32_t nPhi, std::int32_t nTheta,
                   std::int32_t nComponents);
  void RESIZE_HEAD(std::int32_t n);
  void RESIZE_Z(std::int32_t n);
  void RESIZE_PHI(std::int32_t n);
  void RESIZE_THETA(std::int32_t n);
  // Allocates each array that is absent: the axes with their counts, the table with
  // (nHead, nZ, nPhi, nTheta, 6). An array already allocated keeps extents and contents.
  void ALLOCATEKVORLIN_FORCEMODEL_DRAGFORCE(std::int32_t nHead, std::int32_t nZ, std::int32_t nPhi,
                                            std::int32_t nTheta);

  // Fills the model from the axes (angles in degrees) and the coefficient block: the model is
  // destroyed and renamed "dragForce" first, and is initialized afterwards. A block of another
  // length than the table's is reported; what it holds is copied as far as it goes.
  void INITFROMDATA(std::span<const double> head, std::span<const double> z,
                    std::span<const double> phi, std::span<const double> theta,
                    std::span<const double> data);
  void INITFROMREALDATA(std::span<const float> head, std::span<const float> z,
                        std::span<const float> phi, std::span<const float> theta,
                        std::span<const float> data);
  // Fills the model from the wind coefficient file named (trailing blanks not counted).
  void INITFROMASCIIFILE(const STRING& fileName);
  void INITFROMASCIIFILECHAR(std::string_view fileName);

  // The six coefficients at (direction, position z, roll, pitch); position x, y and yaw are not
  // used. A model without a table gives zeros. Allocates nothing.
  void GETCOEFFICIENTS(const Pose& position, double direction, Force6& coefficients) const;
  // The coefficients times speed squared.
  void GETSTATICFORCE(const Pose& position, double direction, double speed, Force6& force) const;

  // The table as six heading lines and one line per row, on `unit`.
  void WRITEDATATOORVA(std::int32_t unit) const;
  // One wind coefficient block on the open `unit` (wind_coefficient_file.h).
  void WRITETOASCIIFILE(std::int32_t unit) const;
  // Replaces the five arrays by the block read from the open `unit`; the name, the
  // description and `initialized` stay.
  void TEMPORARY_LOAD(std::int32_t unit);

  // Calls row(i, j, k, l) for each row of the table, the direction index outermost and the
  // pitch index innermost, as far as both the axes and the table have rows (none without six
  // components).
  template <class Row>
  void for_each_row(Row&& row) const;

  const CoefficientTable& coef() const { return coef_; }
  const OwnedArray<double>& head() const { return head_; }
  const OwnedArray<double>& z() const { return z_; }
  const OwnedArray<double>& phi() const { return phi_; }
  const OwnedArray<double>& theta() const { return theta_; }
  bool initialized() const { return initialized_; }
  // The body system marks a model it loaded from the save file.
  void set_initialized(bool value) { initialized_ = value; }

 private:
  CoefficientTable coef_;
  OwnedArray<double> head_;
  OwnedArray<double> z_;
  OwnedArray<double> phi_;
  OwnedArray<double> theta_;
  bool initialized_ = false;
  // The look-up's result, kept so that a query allocates nothing.
  mutable FArray<double, 5> lookup_;
};

template <class Row>
void KVORLIN_FORCEMODEL_DRAGFORCE::for_each_row(Row&& row) const {
  if (!coef_ || coef_->extent(5) < 6) return;
  const auto n = [this](const OwnedArray<double>& axis, int dim) {
    return std::min(axis.count(), coef_->extent(dim));
  };
  for (std::int32_t i = 1; i <= n(head_, 1); ++i) {
    for (std::int32_t j = 1; j <= n(z_, 2); ++j) {
      for (std::int32_t k = 1; k <= n(phi_, 3); ++k) {
        for (std::int32_t l = 1; l <= n(theta_, 4); ++l) row(i, j, k, l);
      }
    }
  }
}

}  // namespace orva
