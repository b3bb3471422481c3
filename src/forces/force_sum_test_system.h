// Test and benchmark helper (header only; not part of any program): the data base, run tables,
// result buffers and state arrays the dynamic force sum reads, laid out for a few bodies in a
// work array of their own. Bodies start upright at the origin (identity rotations), with every
// switch off; a test sets what it needs through the views.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/views.h"
#include "base/work_array.h"
#include "forces/force_sum.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"

namespace orva::force_test {

using I32 = std::int32_t;

// The stored channels of one body: per channel group its component codes.
using Channels = std::vector<std::pair<I32, std::vector<I32>>>;

class ForceSumSystem {
 public:
  static constexpr I32 kNgrp = 35, kNslot = 29, kNblk = 4, kNikbdy = 400, kNirbdy = 70;
  static constexpr I32 kIsysWords = 250, kTableRoom = 4000, kWork = 1000, kWindReals = 20;

  explicit ForceSumSystem(I32 nwords = 4'000'000) : wa_(nwords) {}

  std::span<I32> iwa() { return wa_.all(); }
  template <class T>
  View1<T> array(I32 number) {
    return dms::array_view<T>(iwa(), number);
  }

  // NBDY bodies with the channels CHANNELS (one list per body; missing bodies store nothing).
  void build(I32 nbdy, const std::vector<Channels>& channels, I32& ierr) {
    namespace ip = sysdb::ipdms;
    namespace sy = sysdb::isys;
    namespace da = dynarr;
    nbdy_ = nbdy;
    DMSOPN(iwa(), wa_.nwords(), 1000, 1, 0, ierr);
    if (ierr < 0) return;
    const View1<I32> isys = define<I32>(ip::ISYS, kIsysWords, ierr);
    define<float>(ip::kEnvironment, 12, ierr)(sysdb::env::GRAV) = 9.81f;
    array<float>(ip::kEnvironment)(sysdb::env::RHOW) = 1.025f;
    define<I32>(ip::KBDY, kNikbdy * nbdy, ierr);
    define<I32>(ip::IRBDY, kNirbdy * nbdy, ierr);
    for (I32 a : {ip::POSINI}) define<float>(a, 6 * nbdy, ierr);
    define<float>(ip::COG, 3 * nbdy, ierr);
    define<float>(ip::RMAS, 7 * nbdy, ierr);
    for (I32 a : {ip::AMAS, ip::DMPL, ip::DMPQ}) define<float>(a, 36 * nbdy, ierr);
    define<float>(ip::STIF, 42 * nbdy, ierr);
    for (I32 a :
         {ip::WICO, ip::C1CO, ip::C2CO, ip::RSML, ip::WADR, ip::RREWAV, ip::WAVSP1, ip::WAVSP2}) {
      define<float>(a, kTableRoom, ierr);
    }
    define<I32>(ip::IREWAV, sysdb::irewav::kRecordWords, ierr);
    define<I32>(ip::IWINPA, sysdb::iwinpa::kRecordWords, ierr);
    define<float>(ip::RWINPA, kWindReals, ierr);
    define<I32>(ip::MOTMOD, nbdy, ierr);
    define<I32>(ip::KCPL, 60, ierr);
    define<I32>(ip::kNonlinearBuoyancy, nbdy, ierr);
    define<I32>(ip::IIRWAV, sysdb::iirwav::kRecordWords, ierr);
    define<float>(ip::WADRP1, 2, ierr);
    define<float>(ip::WADRP2, 2, ierr);
    const I32 rows = nbdy + 1;
    define<I32>(da::kSimulationParameters, 30, ierr);
    const View1<I32> iact = define<I32>(da::kChannelKinds, kNgrp * rows, ierr);
    define<I32>(da::kMethodTable, 2 * kNgrp * nbdy, ierr);
    const View1<I32> ichan = define<I32>(da::kChannelTable, 2 * kNgrp * rows, ierr);
    const View1<I32> ipar = define<I32>(da::kIntegrationInts, 20, ierr);
    define<float>(da::kIntegrationReals, 20, ierr)(da::intreal::DT) = 1.0f;
    I32 nnchan = 0;
    for (const Channels& body : channels) {
      for (const auto& [g, codes] : body) nnchan += static_cast<I32>(codes.size());
    }
    const View1<I32> icomp = define<I32>(da::kComponentCodes, nnchan, ierr);
    define<float>(da::kResultBuffers, 2 * std::max(nnchan, 1) * kNblk, ierr);
    I32 next = 1;
    for (I32 b = 1; b <= static_cast<I32>(channels.size()); ++b) {
      for (const auto& [g, codes] : channels.at(static_cast<std::size_t>(b - 1))) {
        const I32 at = 2 * ((b - 1) * kNgrp + g) - 1;
        ichan(at) = static_cast<I32>(codes.size());
        ichan(at + 1) = next;
        for (const I32 code : codes) icomp(next++) = code;
        // Pregenerated and computed alike: the buffers are not written to a file here.
        (void)iact;
      }
    }
    SET_NNCHAN(nnchan);
    SET_IBUF(1);
    ipar(da::intint::kGroups) = kNgrp;
    ipar(da::intint::kBlockLength) = kNblk;
    ipar(da::intint::NEXTRA) = 1;
    for (I32 a : {da::STATE, da::STATOT}) define<double>(a, 12 * nbdy, ierr);
    for (I32 a : {da::VELLOC, da::VELTOT}) define<double>(a, 6 * nbdy, ierr);
    define<float>(da::BODMAS, 108 * nbdy, ierr);
    const View1<double> gamma = define<double>(da::BODTRA, 9 * nbdy, ierr);
    define<double>(da::TRATOT, 9 * nbdy, ierr);
    const View1<double> pairs = define<double>(da::kRotationPairs, 18 * nbdy, ierr);
    define<I32>(da::kVelocityHistory, 2 * nbdy, ierr);
    define<float>(669, kTableRoom, ierr);
    define<float>(da::kRetardationWork, kWork, ierr);
    define<I32>(da::kRetardationTerms, kTableRoom, ierr);
    define<float>(da::kRetardationFunctions, 40 * kTableRoom, ierr);
    define<double>(150, 6 * kNslot * nbdy, ierr);
    if (ierr < 0) return;
    isys(sy::NBDY) = nbdy;
    isys(sy::NIKBDY) = kNikbdy;
    isys(sy::NIRBDY) = kNirbdy;
    isys(sy::NFIXBD) = sysdb::kbdy::kFixedWords;
    isys(sy::NIKCPL) = 30;
    isys(220) = kNslot;
    isys(sy::kWindStationReals) = kWindReals;
    for (I32 b = 1; b <= nbdy; ++b) {
      for (I32 k = 0; k < 3; ++k) {
        sysdb::record(gamma, b, 9)(4 * k + 1) = 1.0;
        sysdb::record(pairs, b, 18)(4 * k + 1) = 1.0;
        sysdb::record(pairs, b, 18)(9 + 4 * k + 1) = 1.0;
      }
      array<I32>(ip::MOTMOD)(b) = 1;
      const View1<I32> kb = kbdy(b);
      kb(sysdb::kbdy::kStifStart) = 42 * (b - 1) + 1;
      kb(sysdb::kbdy::kDmplStart) = 36 * (b - 1) + 1;
      kb(sysdb::kbdy::kDmpqStart) = 36 * (b - 1) + 1;
      kb(sysdb::kbdy::kAmasStart) = 36 * (b - 1) + 1;
    }
  }

  // The arrays the coupled equations of motion read besides these (no freedom eliminated, no
  // hydrodynamic coupling), for a test that runs the force sum through the dynamic core.
  void add_equation_arrays(I32& ierr) {
    define<I32>(sysdb::ipdms::MOELIM, 7 * nbdy_, ierr);
    define<I32>(sysdb::ipdms::KHCMAT, nbdy_ * nbdy_, ierr);
    define<double>(dynarr::STATEW, 12 * nbdy_, ierr);
    define<double>(dynarr::ACCGLB, 6 * nbdy_, ierr);
  }

  View1<I32> kbdy(I32 b) { return sysdb::record(array<I32>(sysdb::ipdms::KBDY), b, kNikbdy); }
  View1<I32> irbdy(I32 b) { return sysdb::record(array<I32>(sysdb::ipdms::IRBDY), b, kNirbdy); }
  I32& switch_of(I32 b, I32 g) { return array<I32>(dynarr::kChannelKinds)((b - 1) * kNgrp + g); }
  void methods(I32 b, I32 g, I32 m1, I32 m2) {
    const View1<I32> m = array<I32>(dynarr::kMethodTable);
    m((b - 1) * 2 * kNgrp + 2 * g - 1) = m1;
    m((b - 1) * 2 * kNgrp + 2 * g) = m2;
  }
  View1<double> state(I32 b) { return sysdb::record(array<double>(dynarr::STATE), b, 12); }
  View1<double> velloc(I32 b) { return sysdb::record(array<double>(dynarr::VELLOC), b, 6); }
  // Group G of body B's row of the force-component table.
  View1<double> table(I32 b, I32 g) {
    return sysdb::record(array<double>(150), b, 6 * kNslot).part(6 * (g - 1) + 1, 6);
  }
  // Channel of code CODE in group G of body B at buffer slot SLOT (moved with MODE 1 stores).
  float channel(I32 b, I32 g, I32 code, I32 slot) {
    std::array<float, 1> v{};
    io(2, b, g, code, slot, v);
    return v[0];
  }
  void set_channel(I32 b, I32 g, I32 code, I32 slot, float value) {
    std::array<float, 1> v{value};
    io(1, b, g, code, slot, v);
  }

  // A call for step ISTEP, sub-step K of one, slot IT.
  ForceSumCall call(I32 istep = 1, I32 it = 1, I32 k = 1, I32 store = 1) {
    ForceSumCall c;
    c.iwa = iwa();
    c.dt = 1.0;
    c.nsub = 1;
    c.k = k;
    c.istep = istep;
    c.it = it;
    c.time = istep - 1;
    c.store = store;
    c.lpu = 6;
    return c;
  }
  // Every body in order, as the dynamic core calls them; FORCE 18 per body.
  void evaluate(const ForceSumCall& c, std::vector<double>& force, I32& ierr) {
    force.assign(static_cast<std::size_t>(18 * nbdy_), 0.0);
    std::array<float, 36> amdhf{};
    for (I32 b = 1; b <= nbdy_ && ierr >= 0; ++b) {
      FORES(c, b, std::span(force).subspan(static_cast<std::size_t>(18 * (b - 1)), 18), amdhf,
            ierr);
    }
  }

 private:
  void io(I32 mode, I32 b, I32 g, I32 code, I32 slot, std::span<float> v) {
    const std::array<I32, 1> codes{code};
    IOBUFF(mode, v, 1, codes, g, b, slot, kNblk, array<I32>(dynarr::kChannelTable).all(),
           array<I32>(dynarr::kComponentCodes).all(), kNgrp,
           array<float>(dynarr::kResultBuffers).all());
  }
  template <class T>
  View1<T> define(I32 number, I32 n, I32& ierr) {
    I32 iptr = 0;
    DEFAL1(iwa(), number, n > 0 ? n : 1, static_cast<I32>(sizeof(T) / 4), iptr, number, ierr);
    const View1<T> v = array<T>(number);
    std::fill(v.begin(), v.end(), T{});
    return v;
  }
  WorkArray wa_;
  I32 nbdy_ = 0;
};

}  // namespace orva::force_test
