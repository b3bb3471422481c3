// Test and benchmark helper (header only, in no library): the element records of a computed
// catenary line filled by hand, as the moorings reader lays them out, and the 700 m line the
// line tests share.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/views.h"
#include "lines/catenary_record.h"

namespace orva::test_support {

struct CatTestSegment {
  std::int32_t nel = 20;
  float length = 700.0f;
  float fric = 0.0f;
  float dia = 0.1f;
  float emod = 2.0e8f;  // with dia 0.1: EA 1.5708E6
  float emfact = 1.0f;
  float uwia = 1.0f;
  float watfac = 0.87f;  // 0.87 submerged weight per unit length
  float cdn = 1.0f;
  float cdl = 0.1f;
  std::int32_t buoy = 0;
  std::vector<float> tensions = {};  // an elongation curve (NEA points), or none
  std::vector<float> strains = {};
};

struct CatTestBuoy {
  std::vector<float> z;
  std::vector<float> force;  // buoyancy, upwards positive
};

struct CatTestSpec {
  std::int32_t type = 4;
  std::int32_t npth = 20;
  std::int32_t nptv = 1;
  std::int32_t ibotco = 1;
  std::int32_t save = 0;
  float zglb = -100.0f;
  float tmax = 2000.0f;
  float thmin = 50.0f;
  float slope = 0.0f;
  float vmin = 0.0f;
  float vmax = 0.0f;
  std::array<float, 3> fairlead{};
  std::vector<CatTestSegment> segments = {CatTestSegment{}};
  std::vector<CatTestBuoy> buoys = {};
};

// The records of one line and room for its profiles.
struct CatTestRecords {
  explicit CatTestRecords(const CatTestSpec& spec) {
    const auto n = static_cast<std::int32_t>(spec.segments.size());
    const auto nb = static_cast<std::int32_t>(spec.buoys.size());
    k.assign(static_cast<std::size_t>(nb + 4 * n + 16), 0);
    const View1<std::int32_t> kv(k);
    kv(1) = spec.type;
    kv(3) = 1;
    kv(4) = spec.npth;
    kv(5) = spec.nptv;
    kv(9) = spec.ibotco;
    kv(10) = n;
    kv(12) = nb;
    std::int32_t curves = 0, nnel = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      const CatTestSegment& s = View1{spec.segments}(j);
      kv(12 + n + j) = s.nel;
      kv(12 + 2 * n + j) = static_cast<std::int32_t>(s.tensions.size());
      kv(12 + 3 * n + j) = s.buoy;
      curves += 2 * static_cast<std::int32_t>(s.tensions.size());
      nnel += s.nel;
    }
    kv(11) = curves;
    for (std::int32_t b = 1; b <= nb; ++b)
      kv(12 + 4 * n + b) = static_cast<std::int32_t>(View1{spec.buoys}(b).z.size());
    kv(nb + 4 * n + 15) = nnel;
    kv(nb + 4 * n + 16) = spec.save;
    catenary_record(kv, std::numeric_limits<std::int32_t>::max() / 2, rec);
    r.assign(static_cast<std::size_t>(rec.real_words()), 0.0f);
    const View1<float> rv(r);
    rv(9) = spec.fairlead[0];
    rv(10) = spec.fairlead[1];
    rv(11) = spec.fairlead[2];
    rv(CatenaryRecord::kZglb) = spec.zglb;
    rv(rec.vmin()) = spec.vmin;
    if (spec.nptv > 1) rv(rec.vmax()) = spec.vmax;
    rv(rec.tmax()) = spec.tmax;
    rv(rec.thmin()) = spec.thmin;
    rv(rec.slope()) = spec.slope;
    std::int32_t w = rec.curves();
    for (std::int32_t j = 1; j <= n; ++j) {
      const CatTestSegment& s = View1{spec.segments}(j);
      using D = CatSegmentData;
      const std::array<std::pair<D, float>, 9> data = {{{D::SLENG, s.length},
                                                        {D::FRIC, s.fric},
                                                        {D::DIA, s.dia},
                                                        {D::EMOD, s.emod},
                                                        {D::EMFACT, s.emfact},
                                                        {D::UWIA, s.uwia},
                                                        {D::WATFAC, s.watfac},
                                                        {D::CDN, s.cdn},
                                                        {D::CDL, s.cdl}}};
      for (const auto& [word, value] : data) rv(rec.segment(word, j)) = value;
      for (float t : s.tensions) rv(w++) = t;
      for (float e : s.strains) rv(w++) = e;
    }
    for (const CatTestBuoy& b : spec.buoys) {
      for (float z : b.z) rv(w++) = z;
      for (float f : b.force) rv(w++) = f;
    }
    profiles.assign(static_cast<std::size_t>(spec.save == 1 ? rec.profile_store_words() : 0), 0.0f);
  }
  std::vector<std::int32_t> k;
  std::vector<float> r;
  std::vector<float> profiles;
  CatenaryRecord rec;
};

// A chain-wire-chain line from the anchor: chain 200 m (1.3 submerged, EA 8E5), wire 600 m (0.35
// submerged, EA 6E5) carrying a buoy of 5 at its lower end, chain 100 m; the anchor 150 m below
// the fairlead, friction 0.5 on the bed, TMAX 1500.
inline CatTestSpec chain_wire_chain_with_buoy() {
  CatTestSpec spec;
  spec.zglb = -150.0f;
  spec.tmax = 1500.0f;
  const float chain_area = 3.1415927f * 0.1f * 0.1f / 4.0f;
  const float wire_area = 3.1415927f * 0.05f * 0.05f / 4.0f;
  const CatTestSegment chain{.nel = 20, .length = 200.0f, .fric = 0.5f, .dia = 0.1f,
                             .emod = 8.0e5f / chain_area, .uwia = 1.5f, .watfac = 1.3f / 1.5f};
  CatTestSegment top = chain;
  top.nel = 10;
  top.length = 100.0f;
  spec.segments = {chain,
                   CatTestSegment{.nel = 30, .length = 600.0f, .dia = 0.05f,
                                  .emod = 6.0e5f / wire_area, .uwia = 0.4f, .watfac = 0.35f / 0.4f,
                                  .buoy = 1},
                   top};
  spec.buoys = {CatTestBuoy{{0.0f, -1000.0f}, {5.0f, 5.0f}}};
  return spec;
}

}  // namespace orva::test_support
