// Test and benchmark helper (header only; in no library): a system data base laid out in a work
// array of its own by the data-management store, with the record sizes of the layout tables. A
// test names the arrays, bodies, elements and couplings it needs in a few lines; the test systems
// of the higher folders extend it with what their routines read besides.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "base/views.h"
#include "base/work_array.h"
#include "records/store_shorthands.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"

namespace orva::test_store {

using I32 = std::int32_t;

// The stored channels of one body: per channel group its component codes.
using Channels = std::vector<std::pair<I32, std::vector<I32>>>;

// One line of a layout: array `number` of n elements of nwpe words each.
struct ArrayLine {
  I32 number = 0;
  I32 n = 0;
  I32 nwpe = 1;
};
inline ArrayLine ints(I32 number, I32 n) { return {number, n, 1}; }
inline ArrayLine reals(I32 number, I32 n) { return {number, n, 1}; }
inline ArrayLine doubles(I32 number, I32 n) { return {number, n, 2}; }

class TestStore {
 public:
  static constexpr I32 kIsysWords = 250, kArrays = 1000;

  explicit TestStore(I32 nwords = 4'000'000) : wa_(nwords) {}

  std::span<I32> iwa() { return wa_.all(); }
  WorkArray& work() { return wa_; }
  template <class T>
  View1<T> array(I32 number) {
    return dms::array_view<T>(iwa(), number);
  }
  bool defined(I32 number) { return dms::array_extent(iwa(), number).nwords > 0; }

  // Opens the store with room for `narrays` array numbers (with isec 1 also for secondary
  // storage, so a test may save and reload arrays; messages on lpu); with isys_words > 0 the
  // system control array ISYS comes first.
  void open(I32& ierr, I32 narrays = kArrays, I32 isys_words = kIsysWords, I32 isec = 1,
            I32 lpu = 0) {
    DMSOPN(iwa(), wa_.nwords(), narrays, isec, lpu, ierr);
    if (ierr < 0 || isys_words <= 0) return;
    define<I32>(sysdb::ipdms::ISYS, isys_words, ierr);
  }

  // Defines and allocates array `number` (n elements of nwpe words) and returns its typed start
  // index; a refusal leaves ierr negative and returns 0.
  I32 allocate(I32 number, I32 n, I32 nwpe, I32& ierr) {
    I32 iptr = 0;
    if (ierr < 0) return 0;
    DEFAL1(iwa(), number, n, nwpe, iptr, number, ierr);
    return ierr < 0 ? 0 : iptr;
  }
  // Array `number` of n elements of T (at least one), zeroed.
  template <class T>
  View1<T> define(I32 number, I32 n, I32& ierr) {
    allocate(number, n > 0 ? n : 1, static_cast<I32>(sizeof(T) / 4), ierr);
    const View1<T> v = array<T>(number);
    std::fill(v.begin(), v.end(), T{});
    return v;
  }
  // Every array of `lines` (at least one element each), in order, zeroed.
  void define(std::initializer_list<ArrayLine> lines, I32& ierr) {
    for (const ArrayLine& l : lines) {
      allocate(l.number, l.n > 0 ? l.n : 1, l.nwpe, ierr);
      const View1<I32> v = array<I32>(l.number);
      std::fill(v.begin(), v.end(), 0);
    }
  }
  // The same for the arrays of `lines` not yet defined; the others are kept as they are.
  void define_missing(std::initializer_list<ArrayLine> lines, I32& ierr) {
    for (const ArrayLine& l : lines) {
      if (!defined(l.number)) define({l}, ierr);
    }
  }

  View1<I32> isys() { return array<I32>(sysdb::ipdms::ISYS); }
  layout::RecordOf<sysdb::isys::kLayout, I32> isys_record() {
    return layout::record_view(sysdb::isys::kLayout, isys());
  }
  I32& sys(layout::word_t<sysdb::isys::kLayout> word) { return isys_record()(word); }
  // A word by its position, for a test that fills ISYS as a dump lists it.
  I32& sys(I32 word) { return isys()(word); }

  // NBDY bodies: their KBDY and IRBDY records and the sizes ISYS gives them (NFIXBD only when
  // nfixbd > 0, as the readers leave it for bodies without positioning lists).
  void bodies(I32 nbdy, I32 nikbdy, I32 nirbdy, I32& ierr, I32 nfixbd = 0) {
    define<I32>(sysdb::ipdms::KBDY, nikbdy * nbdy, ierr);
    define<I32>(sysdb::ipdms::IRBDY, nirbdy * nbdy, ierr);
    if (ierr < 0) return;
    sys(sysdb::isys::NBDY) = nbdy;
    sys(sysdb::isys::NIKBDY) = nikbdy;
    sys(sysdb::isys::NIRBDY) = nirbdy;
    if (nfixbd > 0) sys(sysdb::isys::NFIXBD) = nfixbd;
  }
  I32 nbdy() { return sys(sysdb::isys::NBDY); }
  View1<I32> kbdy(I32 b) {
    return sysdb::record(array<I32>(sysdb::ipdms::KBDY), b, sys(sysdb::isys::NIKBDY));
  }
  View1<I32> irbdy(I32 b) {
    return sysdb::record(array<I32>(sysdb::ipdms::IRBDY), b, sys(sysdb::isys::NIRBDY));
  }
  layout::RecordOf<sysdb::kbdy::kLayout, I32> kbdy_record(I32 b) {
    return layout::record_view(sysdb::kbdy::kLayout, kbdy(b));
  }
  layout::RecordOf<sysdb::irbdy::kLayout, I32> irbdy_record(I32 b) {
    return layout::record_view(sysdb::irbdy::kLayout, irbdy(b));
  }

  // Room for positioning elements (KELM, RELM) of at most maxelm per body, appended in order.
  void elements(I32 maxelm, I32 room, I32& ierr) {
    define({ints(sysdb::ipdms::KELM, room), reals(sysdb::ipdms::RELM, room)}, ierr);
    if (ierr < 0) return;
    sys(sysdb::isys::MAXELM) = maxelm;
  }
  // Appends a positioning element of records K, R to body B's element list; returns its
  // position in the list.
  I32 add_element(I32 b, const std::vector<I32>& k, const std::vector<float>& r) {
    namespace kb = sysdb::kbdy;
    const auto kbd = kbdy_record(b);
    const I32 i = ++kbd(kb::NELM);
    const I32 nfixbd = sys(sysdb::isys::NFIXBD), maxelm = sys(sysdb::isys::MAXELM);
    kbd(kb::element_int_word(nfixbd, i)) = append(sysdb::ipdms::KELM, k, kelm_);
    kbd(kb::element_real_word(nfixbd, maxelm, i)) = append(sysdb::ipdms::RELM, r, relm_);
    return i;
  }

  // NCPL couplings of nikcpl words each, each with real_room doubles in RCPL from its own start.
  void couplings(I32 ncpl, I32 nikcpl, I32 real_room, I32& ierr) {
    define<I32>(sysdb::ipdms::KCPL, nikcpl * ncpl, ierr);
    define<double>(sysdb::ipdms::RCPL, real_room * ncpl, ierr);
    if (ierr < 0) return;
    coupling_records(ncpl, nikcpl, real_room);
  }
  // The sizes ISYS gives NCPL couplings and the start of each one's reals.
  void coupling_records(I32 ncpl, I32 nikcpl, I32 real_room) {
    sys(sysdb::isys::NCPL) = ncpl;
    sys(sysdb::isys::NIKCPL) = nikcpl;
    for (I32 c = 1; c <= ncpl; ++c) {
      kcpl_record(c)(sysdb::kcpl::kRealStart) = (c - 1) * real_room + 1;
    }
  }
  View1<I32> kcpl(I32 c) {
    return sysdb::record(array<I32>(sysdb::ipdms::KCPL), c, sys(sysdb::isys::NIKCPL));
  }
  layout::RecordOf<sysdb::kcpl::kLayout, I32> kcpl_record(I32 c) {
    return layout::record_view(sysdb::kcpl::kLayout, kcpl(c));
  }

 protected:
  // Copies WORDS into array `number` from position `next` and moves `next` past them; returns
  // where they start.
  template <class T>
  I32 append(I32 number, const std::vector<T>& words, I32& next) {
    const View1<T> a = array<T>(number);
    const I32 at = next;
    for (std::size_t w = 0; w < words.size(); ++w) a(at + static_cast<I32>(w)) = words[w];
    next += static_cast<I32>(words.size());
    return at;
  }

  WorkArray wa_;

 private:
  I32 kelm_ = 1, relm_ = 1;
};

// The store with its records' typed views under the plain names, for a test that reads and
// writes them by their layouts' words alone.
class TypedTestStore : public TestStore {
 public:
  using TestStore::TestStore;
  layout::RecordOf<sysdb::isys::kLayout, I32> isys() { return isys_record(); }
  I32& sys(layout::word_t<sysdb::isys::kLayout> w) { return isys_record()(w); }
  layout::RecordOf<sysdb::kbdy::kLayout, I32> kbdy(I32 b) { return kbdy_record(b); }
  layout::RecordOf<sysdb::irbdy::kLayout, I32> irbdy(I32 b) { return irbdy_record(b); }
  layout::RecordOf<sysdb::kcpl::kLayout, I32> kcpl(I32 c) { return kcpl_record(c); }
};

// The data base, run tables, result buffers and state arrays the dynamic force sum reads, for a
// few bodies. Bodies start upright at the origin (identity rotations), with every switch off; a
// test sets what it needs through the views.
class ForceSumStore : public TestStore {
 public:
  static constexpr I32 kNgrp = 35, kNslot = 29, kNblk = 4, kNikbdy = 400, kNirbdy = 70;
  static constexpr I32 kTableRoom = 4000, kWork = 1000, kWindReals = 20;
  // The force-component table (kNslot slots of six per body) and the velocity histories of the
  // retardation forces.
  static constexpr I32 kForceTable = sysdb::ipdms::kBodyForceRecords;

  explicit ForceSumStore(I32 nwords = 4'000'000) : TestStore(nwords) {}

  // NBDY bodies with the channels CHANNELS (one list per body; missing bodies store nothing).
  void build(I32 nbdy, const std::vector<Channels>& channels, I32& ierr) {
    namespace ip = sysdb::ipdms;
    namespace sy = sysdb::isys;
    namespace da = dynarr;
    nbdy_ = nbdy;
    open(ierr);
    if (ierr < 0) return;
    const auto env =
        layout::record_view(sysdb::env::kLayout, define<float>(ip::kEnvironment, 12, ierr));
    env(sysdb::env::GRAV) = 9.81f;
    env(sysdb::env::RHOW) = 1.025f;
    bodies(nbdy, kNikbdy, kNirbdy, ierr, sysdb::kbdy::kFixedWords);
    define({reals(ip::POSINI, 6 * nbdy), reals(ip::COG, 3 * nbdy), reals(ip::RMAS, 7 * nbdy),
            reals(ip::AMAS, 36 * nbdy), reals(ip::DMPL, 36 * nbdy), reals(ip::DMPQ, 36 * nbdy),
            reals(ip::STIF, 42 * nbdy), reals(ip::WICO, kTableRoom), reals(ip::C1CO, kTableRoom),
            reals(ip::C2CO, kTableRoom), reals(ip::RSML, kTableRoom), reals(ip::WADR, kTableRoom),
            reals(ip::RREWAV, kTableRoom), reals(ip::WAVSP1, kTableRoom),
            reals(ip::WAVSP2, kTableRoom), ints(ip::IREWAV, sysdb::irewav::kRecordWords),
            ints(ip::IWINPA, sysdb::iwinpa::kRecordWords), reals(ip::RWINPA, kWindReals),
            ints(ip::MOTMOD, nbdy), ints(ip::KCPL, 60), ints(ip::kNonlinearBuoyancy, nbdy),
            ints(ip::IIRWAV, sysdb::iirwav::kRecordWords), reals(ip::WADRP1, 2),
            reals(ip::WADRP2, 2)},
           ierr);
    const I32 rows = nbdy + 1;
    define({ints(da::kSimulationParameters, 30), ints(da::kChannelKinds, kNgrp * rows),
            ints(da::kMethodTable, 2 * kNgrp * nbdy), ints(da::kChannelTable, 2 * kNgrp * rows),
            ints(da::kIntegrationInts, 20), reals(da::kIntegrationReals, 20)},
           ierr);
    if (ierr < 0) return;
    const auto rpar =
        layout::record_view(da::intreal::kLayout, array<float>(da::kIntegrationReals));
    rpar(da::intreal::DT) = 1.0f;
    I32 nnchan = 0;
    for (const Channels& body : channels) {
      for (const auto& [g, codes] : body) nnchan += static_cast<I32>(codes.size());
    }
    const View1<I32> icomp = define<I32>(da::kComponentCodes, nnchan, ierr);
    define<float>(da::kResultBuffers, 2 * std::max(nnchan, 1) * kNblk, ierr);
    if (ierr < 0) return;
    const View1<I32> ichan = array<I32>(da::kChannelTable);
    I32 next = 1;
    // Pregenerated and computed alike: the buffers are not written to a file here.
    for (I32 b = 1; b <= static_cast<I32>(channels.size()); ++b) {
      for (const auto& [g, codes] : channels.at(static_cast<std::size_t>(b - 1))) {
        const I32 at = 2 * ((b - 1) * kNgrp + g) - 1;
        ichan(at) = static_cast<I32>(codes.size());
        ichan(at + 1) = next;
        for (const I32 code : codes) icomp(next++) = code;
      }
    }
    SET_NNCHAN(nnchan);
    SET_IBUF(1);
    const auto ipar = layout::record_view(da::intint::kLayout, array<I32>(da::kIntegrationInts));
    ipar(da::intint::kGroups) = kNgrp;
    ipar(da::intint::kBlockLength) = kNblk;
    ipar(da::intint::NEXTRA) = 1;
    define({doubles(da::STATE, 12 * nbdy), doubles(da::STATOT, 12 * nbdy),
            doubles(da::VELLOC, 6 * nbdy), doubles(da::VELTOT, 6 * nbdy),
            reals(da::BODMAS, 108 * nbdy), doubles(da::BODTRA, 9 * nbdy),
            doubles(da::TRATOT, 9 * nbdy), doubles(da::kRotationPairs, 18 * nbdy),
            ints(da::kVelocityHistory, 2 * nbdy), reals(da::kVelocityHistories, kTableRoom),
            reals(da::kRetardationWork, kWork), ints(da::kRetardationTerms, kTableRoom),
            reals(da::kRetardationFunctions, 40 * kTableRoom),
            doubles(kForceTable, 6 * kNslot * nbdy)},
           ierr);
    if (ierr < 0) return;
    sys(sy::NIKCPL) = 30;
    sys(sysdb::isys_reader::kPerBodyRecords) = kNslot;
    sys(sy::kWindStationReals) = kWindReals;
    const View1<double> gamma = array<double>(da::BODTRA);
    const View1<double> pairs = array<double>(da::kRotationPairs);
    for (I32 b = 1; b <= nbdy; ++b) {
      for (I32 k = 0; k < 3; ++k) {
        sysdb::record(gamma, b, 9)(4 * k + 1) = 1.0;
        sysdb::record(pairs, b, 18)(4 * k + 1) = 1.0;
        sysdb::record(pairs, b, 18)(9 + 4 * k + 1) = 1.0;
      }
      array<I32>(ip::MOTMOD)(b) = 1;
      const auto kb = kbdy_record(b);
      kb(sysdb::kbdy::kStifStart) = 42 * (b - 1) + 1;
      kb(sysdb::kbdy::kDmplStart) = 36 * (b - 1) + 1;
      kb(sysdb::kbdy::kDmpqStart) = 36 * (b - 1) + 1;
      kb(sysdb::kbdy::kAmasStart) = 36 * (b - 1) + 1;
    }
  }

  // The arrays the coupled equations of motion read besides these (no freedom eliminated, no
  // hydrodynamic coupling), for a test that runs the force sum through the dynamic core.
  void add_equation_arrays(I32& ierr) {
    define({ints(sysdb::ipdms::MOELIM, 7 * nbdy_), ints(sysdb::ipdms::KHCMAT, nbdy_ * nbdy_),
            doubles(dynarr::STATEW, 12 * nbdy_), doubles(dynarr::ACCGLB, 6 * nbdy_)},
           ierr);
  }

  I32& switch_of(I32 b, I32 g) { return array<I32>(dynarr::kChannelKinds)((b - 1) * kNgrp + g); }
  void methods(I32 b, I32 g, I32 m1, I32 m2) {
    const View1<I32> m = array<I32>(dynarr::kMethodTable);
    m((b - 1) * 2 * kNgrp + 2 * g - 1) = m1;
    m((b - 1) * 2 * kNgrp + 2 * g) = m2;
  }
  body_state::Record<double> state(I32 b) {
    return sysdb::record(body_state::kLayout, array<double>(dynarr::STATE), b, body_state::kWords);
  }
  View1<double> velloc(I32 b) { return sysdb::record(array<double>(dynarr::VELLOC), b, 6); }
  // Group G of body B's row of the force-component table.
  View1<double> table(I32 b, I32 g) {
    return sysdb::record(array<double>(kForceTable), b, 6 * kNslot).part(6 * (g - 1) + 1, 6);
  }
  // Channel of code CODE in group G of body B at buffer slot SLOT (moved with MODE 1 stores).
  float channel(I32 b, ChannelGroup g, I32 code, I32 slot) {
    std::array<float, 1> v{};
    io(2, b, g, code, slot, v);
    return v[0];
  }
  void set_channel(I32 b, ChannelGroup g, I32 code, I32 slot, float value) {
    std::array<float, 1> v{value};
    io(1, b, g, code, slot, v);
  }

 protected:
  I32 nbdy_ = 0;

 private:
  void io(I32 mode, I32 b, ChannelGroup g, I32 code, I32 slot, std::span<float> v) {
    const std::array<I32, 1> codes{code};
    IOBUFF(mode, v, 1, codes, g, b, slot, kNblk, array<I32>(dynarr::kChannelTable).all(),
           array<I32>(dynarr::kComponentCodes).all(), kNgrp,
           array<float>(dynarr::kResultBuffers).all());
  }
};

}  // namespace orva::test_store
