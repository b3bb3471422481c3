/*
 * Runs one time step of the DP controllers for the bodies that have one and buffers their output
 * channels. The second ORVADP looks up the arrays in the work array and calls the first, which
 * loops over the bodies, copies the needed state, matrices and forces to single precision, fills a
 * DpBodyCall and passes it to DYNPOS or DYNPOS2 according to the record format. Channel values
 * left in the controller's work block then go to IOBUFF. The allocation work area lives in module
 * state and is kept from step to step, divided into equal parts by body.
 */
#include "stationkeeping/dp_step.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/errmes.h"
#include "base/module_state.h"
#include "base/views.h"
#include "runadmin/body_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/dp_controller.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace kb = sysdb::kbdy;
namespace bs = body_state;

// Force vectors of the force-component table handed on as feed-forward: the wind force, the
// positioning elements other than thrusters, the couplings.
constexpr I32 kWindVector = 9, kElementVector = 21, kCouplingVector = 18;
// The DP record formats run here.
constexpr I32 kFirstFormat = 1, kSecondFormat = 2;
// The most channels a controller stores, and their component numbers 1..36.
constexpr I32 kMostChannels = 36;
// Component i of a controller is simply channel code i, built at compile time; n channels use the
// first n codes, so n must not exceed 36.
constexpr std::array<I32, kMostChannels> kCodes = [] {
  std::array<I32, kMostChannels> c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<I32>(i + 1);
  return c;
}();
// Words of a body's allocation work area per thruster.
constexpr I32 kAllocWordsPerThruster = 8;

// Bodies with any other controller kind are passed over by the loop in ORVADP.
bool own_controller(I32 kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 5; }

// The destination sets the count, so the source must hold at least as many values.
void to_single(std::span<const double> from, std::span<float> to) {
  for (std::size_t i = 0; i < to.size(); ++i) to[i] = static_cast<float>(from[i]);
}

// The allocation work areas of the DP bodies: a body whose allocation is switched off keeps its
// own last demands, whatever the other bodies allocate.
struct AllocationWork {
  std::vector<float> words;
};
// Declared ahead because allocation_work() names the reset function, whose body in turn calls
// allocation_work().
void reset_allocation_work();
AllocationWork& allocation_work() {
  return module_instance<AllocationWork>(reset_allocation_work);
}
void reset_allocation_work() { allocation_work() = AllocationWork{}; }

}  // namespace

void ORVADP(double DT, I32 ISTEP, I32 IBLK, I32 NB, const DpStepArrays& a, I32 E, I32 NBDY,
            I32 H, I32 IPRI, I32& ierr) {
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(a.counters));
  const View1<const I32> kbdy_all(a.kbdy), groups(a.groups);
  const I32 nfixbd = isys(sy::NFIXBD), nikbdy = isys(sy::NIKBDY);
  const I32 maxelm = isys(sy::MAXELM), maxthr = isys(sy::MAXTHR);
  const I32 ihla = isys(sr::kHlaLinked);
  const float dt = static_cast<float>(DT);
  const View1<I32> kdyn_all(a.kdyn), kgui_all(a.kgui);
  const View1<float> rdyn_all(a.rdyn), rway_all(a.rway), dpwork(a.dpwork), alloc_all(a.alloc);
  const View1<const I32> idpwrk(a.idpwrk);
  const I32 per_alloc = kAllocWordsPerThruster * maxthr;
  // An all-zero guidance record handed over when the model has none, so that the controller still
  // gets a record of full length.
  std::array<I32, sysdb::kgui::kWords> no_guidance{};

  for (I32 i = 1; i <= NBDY; ++i) {
    // The table has E entries per body. A missing entry counts as 0, and a body without DP
    // channels is skipped.
    if (groups.get_or(std::int64_t{i - 1} * E + group_number(ChannelGroup::kDpEstimators), 0) <= 0)
      continue;
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, i, nikbdy);
    // The record pointer counts from 1, while record_at takes an offset from 0.
    const auto kdyn = layout::record_at(sysdb::kdyn::kLayout, kdyn_all, kbdy(kb::kDpRecord) - 1);
    if (!own_controller(kdyn(sysdb::kdyn::kController))) continue;
    const I32 format = kbdy(kb::kDpGroupKind);
    if (format != kFirstFormat && format != kSecondFormat) continue;
    I32 rb = kdyn(sysdb::kdyn::kReferenceBody);
    // A missing or out-of-range reference body falls back to the body itself: with 3 bodies, 0 or
    // 4 gives i, so the lookups by rb below stay within the arrays.
    if (rb < 1 || rb > NBDY) rb = i;

    // Single-precision copies for the controller: the body's whole state, and the reference
    // body's position and angles (its words before the velocities).
    std::array<float, bs::kWords> state{};
    // Sized from the state layout as the words ahead of the velocities, so it follows the layout
    // if that changes.
    std::array<float, bs::kXDot.position() - bs::kX.position()> xrefb{};
    std::array<float, 9> tbody{}, tref{};
    const auto single = [](std::span<float> words) {
      return layout::record_view(bs::kLayout, View1<float>(words));
    };
    const I32 nref = static_cast<I32>(xrefb.size());
    const View1<const double> statew(a.statew);
    to_single(sysdb::record(bs::kLayout, statew, i, bs::kWords).span(bs::kX, bs::kWords),
              single(state).span(bs::kX, bs::kWords));
    to_single(sysdb::record(View1<const double>(a.orientation), i, 9).all(), tbody);
    to_single(sysdb::record(bs::kLayout, statew, rb, bs::kWords).span(bs::kX, nref),
              single(xrefb).span(bs::kX, nref));
    to_single(sysdb::record(View1<const double>(a.orientation), rb, 9).all(), tref);
    std::array<std::array<float, 6>, 3> ff{};
    // Each body has H vectors of 6 components, and vector v starts at word 6 (v - 1) + 1: vector 9
    // covers words 49 to 54. The highest one read here is 21, so H must be at least 21.
    const View1<const double> forces = sysdb::record(View1<const double>(a.forces), i, 6 * H);
    const std::array<I32, 3> vectors = {kWindVector, kElementVector, kCouplingVector};
    for (std::size_t v = 0; v < 3; ++v) to_single(forces.span(6 * (vectors[v] - 1) + 1, 6), ff[v]);

    std::span<I32> kgui = no_guidance;
    std::span<float> rway;
    if (!kgui_all.empty()) kgui = sysdb::record(kgui_all, i, sysdb::kgui::kWords).all();
    if (!rway_all.empty()) {
      // A first waypoint of 0 or less is raised to 1, which keeps the offset from going negative.
      // The slice starts at the body's own first waypoint, so the guidance code can count from 1.
      // With no waypoint array the span stays empty.
      const I32 first = std::max(
          layout::record_view(sysdb::kgui::kLayout, View1{kgui})(sysdb::kgui::kFirstWaypoint), 1);
      rway = rway_all.from((first - 1) * sysdb::rway::kWords + 1).all();
    }

    // The call holds spans into arrays local to this pass of the loop, such as state, tbody and
    // ff, so it must not be kept beyond it.
    DpBodyCall call;
    call.iwa = a.iwa;
    call.counters = a.counters;
    call.ibdy = i;
    call.dt = dt;
    call.istep = ISTEP;
    call.ihla = ihla;
    call.kdyn = kdyn.words().all();
    call.rdyn = rdyn_all.from(kbdy(kb::kDpRealRecord)).all();
    call.state = state;
    call.tbody = tbody;
    call.xrefb = xrefb;
    call.tref = tref;
    call.kgui = kgui;
    call.rway = rway;
    call.a = ff[0];
    call.b = ff[1];
    call.c = ff[2];
    call.iexport = 1;
    call.mode = 3;
    call.work = dpwork.from(idpwrk(i)).all();
    call.kthr = a.kthr;
    call.rthr = a.rthr;
    // The thruster lists behind the element lists.
    call.ithr = kbdy.span(kb::thruster_int_word(nfixbd, maxelm, 1), maxthr);
    call.irthr = kbdy.span(kb::thruster_real_word(nfixbd, maxelm, maxthr, 1), maxthr);
    call.nthr = kbdy(kb::kThrusterCount);
    call.ldw = 2 * maxthr;
    // The bodies' shares do not overlap: with maxthr = 4 a share is 32 words, and body 2 has words
    // 33 to 64.
    call.alloc = alloc_all.span((i - 1) * per_alloc + 1, per_alloc);

    // Both are filled in by the controller: n is the number of values to store, 0 meaning none,
    // and i0 is where they start in its block.
    I32 n = 0, i0 = 1;
    (format == kFirstFormat ? DYNPOS : DYNPOS2)(call, n, i0, IPRI, ierr);
    // A negative status from the controller is turned into -1 and ends the loop, so the bodies
    // after this one are not run in the step.
    if (ierr < 0) {
      ierr = -1;
      ERRMES("ORVADP", 0, IPRI, ierr);
      return;
    }
    if (n != 0) {
      // The controller block starts at block word 60: its word I0 is block word 59 + I0.
      const std::span<float> values = View1{call.work}.span(59 + i0, n);
      IOBUFF(1, values, n, kCodes, ChannelGroup::kDpEstimators, i, IBLK, NB, a.group_channels,
             a.components, E, a.buffers);
    }
  }
}

void ORVADP(std::span<I32> IWA, double DT, I32 ISTEP, I32 IBLK, I32 IPRI, I32& ierr) {
  namespace da = dynarr;
  const auto ints = [&](I32 n) { return dms::array_view<I32>(IWA, n).all(); };
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const auto ipar =
      layout::record_view(da::intint::kLayout, dms::array_view<const I32>(IWA, da::kIntegrationInts));
  const I32 nbdy = isys(sy::NBDY);
  // A negative thruster maximum is raised to 0 before the conversion, as it would otherwise become
  // a huge unsigned size.
  const std::size_t need = static_cast<std::size_t>(nbdy) * kAllocWordsPerThruster *
                           static_cast<std::size_t>(std::max(isys(sy::MAXTHR), 0));
  std::vector<float>& alloc = allocation_work().words;
  // The area only grows here. resize keeps the words already there, hence the demands of earlier
  // steps, and sets the added ones to 0.
  if (alloc.size() < need) alloc.resize(need, 0.0f);

  DpStepArrays a;
  a.iwa = IWA;
  a.counters = isys.words().all();
  a.kdyn = ints(ip::KDYN);
  a.rdyn = dms::array_view<float>(IWA, ip::RDYN).all();
  // The bodies' present state and matrices (the integrator's working copies are set up only in
  // the step that follows).
  a.statew = dms::array_view<const double>(IWA, da::STATE).all();
  a.orientation = dms::array_view<const double>(IWA, da::BODTRA).all();
  a.kgui = ints(ip::KGUIDE);
  a.rway = dms::array_view<float>(IWA, ip::RWAYPT).all();
  a.forces = dms::array_view<const double>(IWA, sysdb::ipdms::kBodyForceRecords).all();
  a.dpwork = dms::array_view<float>(IWA, da::DPSTAT).all();
  a.kthr = ints(ip::KTHR);
  a.rthr = dms::array_view<float>(IWA, ip::RTHR).all();
  a.kbdy = ints(ip::KBDY);
  // Taken after the resize above, which may move the storage and would leave an earlier span
  // dangling.
  a.alloc = alloc;
  a.group_channels = ints(da::kChannelTable);
  a.components = ints(da::kComponentCodes);
  a.buffers = dms::array_view<float>(IWA, da::kResultBuffers).all();
  a.groups = ints(da::kChannelKinds);
  a.idpwrk = ints(da::IPDPST);
  // The two record sizes matter for indexing: kGroupsPerObject becomes E, the stride of the group
  // table, and kPerBodyRecords becomes H, the number of force vectors per body.
  ORVADP(DT, ISTEP, IBLK, ipar(intpar::kBlockLength), a, ipar(intpar::kGroupsPerObject), nbdy,
         isys(sr::kPerBodyRecords), IPRI, ierr);
}

}  // namespace orva
