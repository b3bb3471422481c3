// Test and benchmark helper (header only; not part of any program): the dynamic force sum's store
// (test_store::ForceSumStore) with the positioning records of its bodies (elements, thrusters,
// lifting surfaces and the DP real record), filled element by element.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/test_store_fixture.h"

namespace orva::force_test {
using Channels = test_store::Channels;
}  // namespace orva::force_test

namespace orva::positioning_test {

using I32 = std::int32_t;

class PositioningSystem : public test_store::ForceSumStore {
 public:
  static constexpr I32 kMaxelm = 10, kMaxthr = 6, kNirlsu = 32, kRoom = 20000;

  void lay_out(I32 nbdy, const std::vector<test_store::Channels>& channels, I32& ierr) {
    namespace ip = sysdb::ipdms;
    namespace sy = sysdb::isys;
    build(nbdy, channels, ierr);
    if (ierr < 0) return;
    elements(kMaxelm, kRoom, ierr);
    define({test_store::ints(ip::KTHR, 1000), test_store::reals(ip::RTHR, 1000),
            test_store::ints(sysdb::klsu::kArray, 100), test_store::reals(sysdb::klsu::kRealArray, 1000),
            test_store::reals(ip::RDYN, 100)},
           ierr);
    if (ierr < 0) return;
    const auto counters = layout::record_view(sy::kLayout, isys());
    counters(sy::MAXTHR) = kMaxthr;
    counters(sy::NIKLSU) = sysdb::klsu::kWords;
    counters(sysdb::isys_reader::NIRLSU) = kNirlsu;
    counters(dynarr::isys::kResampleWords) = kWork;
  }

  // Appends a positioning element of records K, R to body B.
  void add_element(I32 b, const std::vector<I32>& k, const std::vector<float>& r) {
    TestStore::add_element(b, k, r);
  }
  // Appends a thruster of records K, R to body B (its thruster model MODEL).
  void add_thruster(I32 b, const std::vector<I32>& k, const std::vector<float>& r, I32 model = 1) {
    namespace kb = sysdb::kbdy;
    const View1<I32> kbd = kbdy(b);
    const auto named = layout::record_view(kb::kLayout, kbd);
    const I32 t = ++named(kb::kThrusterCount);
    named(kb::kThrusterModel) = model;
    const kb::Lists l{kb::kFixedWords, kMaxelm, kMaxthr, 0, 0, 0, 0};
    kbd(l.thruster_int(t).position()) = append(sysdb::ipdms::KTHR, k, kthr_);
    kbd(l.thruster_real(t).position()) = append(sysdb::ipdms::RTHR, r, rthr_);
  }
  View1<float> rdyn() { return array<float>(sysdb::ipdms::RDYN); }

 private:
  I32 kthr_ = 1, rthr_ = 1;
};

// Records of a catenary line of type 3 with the anchor at A (global) and the fairlead at F
// (body axes), whose characteristic over the horizontal distances XS and the levels ZS is
// given by TENSION(x, z) and ANGLE(x, z).
template <class Tension, class Angle>
std::pair<std::vector<I32>, std::vector<float>> catenary_line(std::array<float, 3> F,
                                                              std::array<float, 3> A,
                                                              const std::vector<float>& xs,
                                                              const std::vector<float>& zs,
                                                              Tension tension, Angle angle) {
  const I32 n = static_cast<I32>(xs.size()), m = static_cast<I32>(zs.size());
  std::vector<I32> k(20);
  std::vector<float> r(static_cast<std::size_t>(15 + n + m + 4 * n * m + 5));
  const View1<I32> kk(k);
  kk(1) = 3;
  kk(3) = 1;
  kk(4) = n;
  kk(5) = m;
  const View1<float> rr(r);
  for (I32 i = 1; i <= 3; ++i) {
    rr(8 + i) = View1{F}(i);
    rr(11 + i) = View1{A}(i);
  }
  for (I32 i = 1; i <= n; ++i) rr(14 + i) = View1{xs}(i);
  for (I32 j = 1; j <= m; ++j) rr(14 + n + j) = View1{zs}(j);
  for (I32 j = 1; j <= m; ++j) {
    for (I32 i = 1; i <= n; ++i) {
      const I32 at = 14 + n + m + (j - 1) * n + i;
      rr(at) = tension(View1{xs}(i), View1{zs}(j));
      rr(at + 2 * n * m) = angle(View1{xs}(i), View1{zs}(j));
    }
  }
  return {k, r};
}

}  // namespace orva::positioning_test
