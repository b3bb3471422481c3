// Test helper (header only): the data base of a wave run as the wave tests lay it out in their
// test store: bodies at rest in 50 of water, the run tables of one wave method over NT 1024
// steps of 0.5, and the bodies' names. A test adds the tables its routines read besides.
#pragma once

#include <cstdint>
#include <string>

#include "base/views.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"

namespace orva::wave_run_test_store {

using I32 = std::int32_t;

// Words of a body's records, groups of the run tables, and the fixed words and list lengths
// that place a body's thruster list in its record.
inline constexpr I32 kNik = 300, kNir = 70, kGroups = 40, kNfixbd = 200, kMaxelm = 10;
inline constexpr I32 kMaxthr = 10;
inline constexpr I32 kNt = 1024;
inline constexpr float kDt = 0.5f;

// What the runs of the tests differ in: the words of the slender-element records (KDHF, RDHF)
// and of array 170, the channels of the channel table, and the result-buffer channels and
// block length of the run layout (0: not set).
struct RunSizes {
  I32 kdhf = 10, rdhf = 23, array170 = 9;
  I32 nchan = 200;
  I32 nnchan = 0, nblock = 0;
};

// Opens STORE (messages on lpu) and defines, in this order and as allocated: the system
// control array, the environment (gravity 9.81, water density 1025, depth 50), the body records
// and initial positions of `bodies` bodies, the slender-element and thruster records, array 170
// and the run tables 650 (wave method `method`, NT, wave seed 17), 657, 658 (DT), 653 to 656. A
// failure leaves ierr negative.
inline void open_run(test_store::TestStore& store, I32 bodies, I32 method, const RunSizes& sizes,
                     I32 lpu, I32& ierr) {
  namespace sy = sysdb::isys;
  namespace ipar = dynarr::simpar;
  store.open(ierr, 1000, 0, 0, lpu);
  if (ierr < 0) return;
  const auto define = [&](I32 number, I32 n) {
    store.allocate(number, n, 1, ierr);
    return store.array<I32>(number);
  };
  const auto define_real = [&](I32 number, I32 n) {
    store.allocate(number, n, 1, ierr);
    return store.array<float>(number);
  };
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, View1<I32>(define(sysdb::ipdms::ISYS, 250)));
  if (ierr < 0) return;
  isys(sy::NBDY) = bodies;
  isys(sy::NIKBDY) = kNik;
  isys(sy::NIRBDY) = kNir;
  isys(sy::NFIXBD) = kNfixbd;
  isys(sy::MAXELM) = kMaxelm;
  isys(sy::MAXTHR) = kMaxthr;
  isys(sysdb::isys_reader::kSlenderInts) = 10;
  isys(sysdb::isys_reader::kSlenderReals) = 23;
  isys(sysdb::isys_reader::kDiffractionRecord) = 20;
  const auto env = layout::record_view(sysdb::env::kLayout,
                                       View1<float>(define_real(sysdb::ipdms::kEnvironment, 6)));
  if (ierr < 0) return;
  env(sysdb::env::GRAV) = 9.81f;
  env(sysdb::env::RHOW) = 1025.0f;
  env(sysdb::env::DEPTH) = 50.0f;
  define(sysdb::ipdms::KBDY, bodies * kNik);
  define(sysdb::ipdms::IRBDY, bodies * kNir);
  define_real(sysdb::ipdms::POSINI, bodies * 6);
  define(sysdb::ipdms::KDHF, sizes.kdhf);
  define_real(sysdb::ipdms::RDHF, sizes.rdhf);
  define_real(sysdb::ipdms::RTHR, 10);
  define_real(170, sizes.array170);
  const auto p = layout::record_view(ipar::kLayout, define(650, 30));
  if (ierr < 0) return;
  p(ipar::METWAV) = method;
  p(ipar::NT) = kNt;
  p(ipar::IRNDWA) = 17;
  p(ipar::kMaxSteps) = 5000;
  const auto ints = layout::record_view(dynarr::intint::kLayout, define(657, 20));
  if (ierr < 0) return;
  ints(dynarr::intint::kGroups) = kGroups;
  ints(dynarr::intint::NNCHAN) = sizes.nnchan;
  ints(dynarr::intint::kBlockLength) = sizes.nblock;
  const auto rpar = layout::record_view(dynarr::intreal::kLayout, define_real(658, 20));
  if (ierr < 0) return;
  rpar(dynarr::intreal::DT) = kDt;
  define(653, (bodies + 1) * kGroups);
  define(654, 2 * (bodies + 1) * kGroups);
  define(655, 2 * (bodies + 1) * kGroups);
  define(656, sizes.nchan);
}

// The identifier map with the bodies' names BODY1, BODY2, ...
inline void name_bodies(I32 bodies, I32& ierr) {
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, bodies, 2, 0, ierr);
  for (I32 b = 1; b <= bodies; ++b) {
    I32 id = 0;
    ADD_ID("BODY" + std::to_string(b), id, ORVA_NAMESPACE::kBodies, ierr);
  }
}

}  // namespace orva::wave_run_test_store
