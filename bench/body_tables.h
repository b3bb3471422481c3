// Wind and current coefficient tables of body 1, shared by the force-sum benchmarks so that the
// static and dynamic sums are timed on the same body data.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "base/record_layout.h"
#include "base/views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva::bench_tables {

// A constant wind of 20 along y at 10 m over a table of NDIR directions (sines of the angle).
template <class System>
void constant_wind(System& sys, View1<std::int32_t> k, View1<std::int32_t> r, std::int32_t NDIR) {
  namespace ip = sysdb::ipdms;
  namespace kb = sysdb::kbdy;
  layout::record_view(sysdb::isys::kLayout, sys.template array<std::int32_t>(ip::ISYS))(
      sysdb::isys::IWISTA) = 1;
  layout::record_view(sysdb::iwinpa::kLayout, sys.template array<std::int32_t>(ip::IWINPA))(
      sysdb::iwinpa::kType) = 1;
  const View1<float> wind = sys.template array<float>(ip::RWINPA);
  wind(1) = 1.5707964f;
  wind(2) = 10.0f;
  wind(3) = 0.12f;
  wind(4) = 20.0f;
  layout::record_view(sysdb::irbdy::kLayout, r)(sysdb::irbdy::kWindCoefficients) = 1;
  const auto kr = layout::record_view(kb::kLayout, k);
  kr(kb::kWindDirections) = NDIR;
  kr(kb::kWicoStart) = 1;
  const View1<float> wico = sys.template array<float>(ip::WICO);
  wico(2) = 30.0f;
  for (std::int32_t i = 1; i <= NDIR; ++i) {
    const float a = static_cast<float>(i - 1) * 0.17453292f;
    wico(2 + i) = a;
    for (std::int32_t c = 1; c <= 6; ++c) wico(2 + c * NDIR + i) = std::sin(a + c);
  }
}

// The linear and the quadratic current coefficient tables over NDIR directions from -pi, the
// quadratic one with the strip model's three-word header.
template <class System>
void current_tables(System& sys, View1<std::int32_t> k, std::int32_t NDIR) {
  namespace ip = sysdb::ipdms;
  namespace kb = sysdb::kbdy;
  using I32 = std::int32_t;
  using Word = layout::word_t<kb::kLayout>;
  struct Table {
    I32 array;
    Word start, dirs;
    I32 header;
  };
  const auto kr = layout::record_view(kb::kLayout, k);
  for (const auto [array, start, dirs, header] :
       {Table{ip::C1CO, kb::kC1coStart, kb::kLinearCurrentDirections, 0},
        Table{ip::C2CO, kb::kC2coStart, kb::kQuadraticCurrentDirections, 3}}) {
    kr(start) = 1;
    kr(dirs) = NDIR;
    const View1<float> t = sys.template array<float>(array);
    if (header == 3) {
      t(1) = 1.0f;
      t(2) = 300.0f;
      t(3) = 150.0f;
    }
    for (I32 i = 1; i <= NDIR; ++i) {
      const float a = static_cast<float>(i - 1) * 0.17453292f - 3.1415927f;
      t(header + i) = a;
      for (I32 c = 1; c <= 6; ++c) t(header + c * NDIR + i) = std::cos(a * c);
    }
  }
}

}  // namespace orva::bench_tables
