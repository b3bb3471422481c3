#include "numerics/coordinate_transforms.h"

#include "base/views.h"

namespace orva {

void TRGLOB(std::span<const float> T, std::span<const float> VB, std::span<float> VG) {
  const Matrix1<const float> t(T, 3, 3);
  const View1<const float> vb(VB);
  const View1<float> vg(VG);
  // Read the input whole first: VG may be the same vector as VB.
  const float b1 = vb(1), b2 = vb(2), b3 = vb(3);
  for (std::int32_t i = 1; i <= 3; ++i) vg(i) = t(i, 1) * b1 + t(i, 2) * b2 + t(i, 3) * b3;
}

void TRLOC(std::span<const float> T, std::span<const float> VG, std::span<float> VB) {
  const Matrix1<const float> t(T, 3, 3);
  const View1<const float> vg(VG);
  const View1<float> vb(VB);
  const float g1 = vg(1), g2 = vg(2), g3 = vg(3);
  for (std::int32_t i = 1; i <= 3; ++i) vb(i) = t(1, i) * g1 + t(2, i) * g2 + t(3, i) * g3;
}

}  // namespace orva
