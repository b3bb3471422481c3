#include "extlink/ext_states.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/errmes.h"
#include "base/module_state.h"
#include "extlink/user_libraries.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"

namespace orva::EXTSTATES {
namespace {

// Labels of the reports.
constexpr std::int32_t kLabelBodyGroup = 210;
constexpr std::int32_t kLabelSlotGroup = 220;
constexpr std::int32_t kLabelElementGroup = 230;


struct BodyGroup {
  std::vector<float> k7, r3, r108;
  std::vector<double> d12a, d9, acc6, d6, d12b;
  std::vector<float> forces;
  std::vector<std::int32_t> kw5, kw9;
};

struct SlotGroup {
  std::vector<EXTFUNC_HANDLE> handles, init_handles;
  std::vector<std::int32_t> libwords;
  std::vector<FixedText> libnames;
  std::vector<std::int32_t> table;

  // Gives every loaded library back; the groups never hold a handle nobody can release.
  void release() {
    for (auto* handles_of : {&handles, &init_handles}) {
      for (EXTFUNC_HANDLE& h : *handles_of) d_module_free(h);
    }
  }
};

struct ElementGroup {
  std::vector<float> pos, cur;
};

struct Module {
  std::array<std::int32_t, istate::kWords> ext_istate{};
  std::array<float, rstate::kWords> ext_rstate{};
  BodyGroup bodies;
  SlotGroup slots;
  ElementGroup elements;
  Sizes sizes;
  // Set when a count grew; the group is freed and allocated again.
  bool body_mark = false, slot_mark = false, element_mark = false;
  bool slots_allocated = false, elements_allocated = false;
  // The slot whose row UPD_EXT_STA copies into words 13 and 14.
  std::int32_t current_slot = 1;

  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module() { slots.release(); }
};

Module& module() { return module_instance<Module>(reset); }

std::size_t count(std::int64_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// Frees the groups marked for reallocation.
void free_marked(Module& m) {
  if (m.body_mark) {
    m.bodies = BodyGroup{};
    m.sizes.nb = m.sizes.nf = 0;
  }
  if (m.slot_mark && m.slots_allocated) {
    m.slots.release();
    m.slots = SlotGroup{};
    m.sizes.ns = m.sizes.name_words = 0;
    m.slots_allocated = false;
  }
  if (m.element_mark && m.elements_allocated) {
    m.elements = ElementGroup{};
    m.sizes.ne = 0;
    m.elements_allocated = false;
  }
}

// Runs one group's allocation; a failure reports under ALLOCATE_STOR with the group's label.
template <class Allocate>
bool allocate_group(Allocate allocate, std::int32_t label, std::int32_t iunit, std::int32_t& ierr) {
  try {
    allocate();
    return true;
  } catch (const std::bad_alloc&) {
    ierr = -1;
    ERRMES("ALLOCATE_STOR", label, iunit, ierr);
    return false;
  } catch (const std::length_error&) {
    ierr = -1;
    ERRMES("ALLOCATE_STOR", label, iunit, ierr);
    return false;
  }
}

template <class T>
Matrix1<T> matrix(std::vector<T>& v, std::int32_t rows, std::int32_t cols) {
  return Matrix1<T>(v.data(), rows, cols);
}

// One per-body copy: `values` values per body of data array `array` into the columns of `dest`,
// for the first `nbody` bodies. The columns lie one after the other, as the bodies' groups do in
// the array, so the copy is one run of values * nbody elements.
template <class S, class D>
void copy_bodies(View1<const S> source, std::span<const std::int32_t> ipdms, std::int32_t array,
                 std::vector<D>& dest, std::int32_t values, std::int32_t nbody) {
  if (std::ssize(ipdms) < array) return;
  const std::int32_t start = View1(ipdms)(array);
  if (start < 1 || nbody < 1) return;
  const View1<const S> from = source.subview(start, values * nbody);
  const Matrix1<D> to(dest, values, nbody);
  std::transform(from.begin(), from.end(), to.data(), [](S v) { return static_cast<D>(v); });
}

// The per-body copy of UPD_EXT_STA and UPD_EXT_DYN: the bodies the system counters hold, at most
// as many as the body group has columns.
void copy_per_body(Module& m, std::span<const std::int32_t> iwa, std::span<const float> rwa,
                   std::span<const std::int32_t> ipdms) {
  const std::int32_t nbdy = DMSGET(iwa, sysdb::ipdms::ISYS, sysdb::isys::NBDY.position());
  if (nbdy < 1) return;
  const std::int32_t n = std::min(nbdy, m.sizes.nb);
  const View1<const std::int32_t> ints(iwa);
  const View1<const float> reals(rwa);
  // The double view: the same words, two to a double (the work array is 8-byte aligned).
  const View1<const double> doubles(reinterpret_cast<const double*>(iwa.data()),
                                    static_cast<std::int32_t>(iwa.size() / 2));
  BodyGroup& b = m.bodies;
  copy_bodies(ints, ipdms, sysdb::ipdms::MOELIM, b.k7, kK7, n);
  copy_bodies(reals, ipdms, sysdb::ipdms::COG, b.r3, kR3, n);
  copy_bodies(reals, ipdms, dynarr::BODMAS, b.r108, kR108, n);
  copy_bodies(doubles, ipdms, dynarr::STATE, b.d12a, kD12, n);
  copy_bodies(doubles, ipdms, dynarr::BODTRA, b.d9, kD9, n);
  copy_bodies(doubles, ipdms, dynarr::ACCGLB, b.acc6, kD6, n);
  copy_bodies(doubles, ipdms, dynarr::VELTOT, b.d6, kD6, n);
  copy_bodies(doubles, ipdms, dynarr::STATOT, b.d12b, kD12, n);
}

}  // namespace

const Sizes& allocated() { return module().sizes; }

IntView EXT_ISTATE() { return IntView(module().ext_istate); }
RealView EXT_RSTATE() { return RealView(module().ext_rstate); }
Matrix1<float> EXT_BODY_K7() { return matrix(module().bodies.k7, kK7, allocated().nb); }
Matrix1<float> EXT_BODY_R3() { return matrix(module().bodies.r3, kR3, allocated().nb); }
Matrix1<float> EXT_BODY_R108() { return matrix(module().bodies.r108, kR108, allocated().nb); }
Matrix1<double> EXT_BODY_D12A() { return matrix(module().bodies.d12a, kD12, allocated().nb); }
Matrix1<double> EXT_BODY_D9() { return matrix(module().bodies.d9, kD9, allocated().nb); }
Matrix1<double> EXT_BODY_ACC6() { return matrix(module().bodies.acc6, kD6, allocated().nb); }
Matrix1<double> EXT_BODY_D6() { return matrix(module().bodies.d6, kD6, allocated().nb); }
Matrix1<double> EXT_BODY_D12B() { return matrix(module().bodies.d12b, kD12, allocated().nb); }
Matrix1<float> EXT_BODY_FORCES() {
  return matrix(module().bodies.forces, 6 * allocated().nf, allocated().nb);
}
IntView EXT_BODY_KW5() { return IntView(module().bodies.kw5); }
IntView EXT_BODY_KW9() { return IntView(module().bodies.kw9); }
Matrix1<float> EXT_ELEM_POS() {
  return matrix(module().elements.pos, kElementValues, allocated().ne);
}
Matrix1<float> EXT_ELEM_CUR() {
  return matrix(module().elements.cur, kElementValues, allocated().ne);
}
View1<EXTFUNC_HANDLE> EXTFUNC_HANDLES() { return View1<EXTFUNC_HANDLE>(module().slots.handles); }
View1<EXTFUNC_HANDLE> EXTFUNC_INIT_HANDLES() {
  return View1<EXTFUNC_HANDLE>(module().slots.init_handles);
}
Matrix1<std::int32_t> EXTFUNC_LIBWORDS() {
  return matrix(module().slots.libwords, allocated().name_words, allocated().ns);
}
View1<FixedText> EXTFUNC_LIBNAMES() { return View1<FixedText>(module().slots.libnames); }
Matrix1<std::int32_t> EXTFUNC_TABLE() {
  return matrix(module().slots.table, allocated().ns, table::kColumns);
}

void ALLOCATE_STOR(std::int32_t NB, std::int32_t NF, std::int32_t NS, std::int32_t NE,
                   std::int32_t NCHAR, std::int32_t IUNIT, std::int32_t& ierr) {
  Module& m = module();
  const std::int32_t nb = std::max(NB, 0), nf = std::max(NF, 0);
  const std::int32_t ns = std::max(NS, 0), ne = std::max(NE, 0);
  // The force table is NF groups per body: it grows with either count.
  m.body_mark = nb > m.sizes.nb || nf > m.sizes.nf;
  m.slot_mark = ns > m.sizes.ns;
  m.element_mark = ne > m.sizes.ne;
  free_marked(m);

  if (m.body_mark) {
    const auto sized = [&](auto& v, std::int64_t values) { v.assign(count(values * nb), {}); };
    if (!allocate_group(
            [&] {
              BodyGroup& b = m.bodies;
              sized(b.k7, kK7);
              sized(b.r3, kR3);
              sized(b.r108, kR108);
              sized(b.d12a, kD12);
              sized(b.d9, kD9);
              sized(b.acc6, kD6);
              sized(b.d6, kD6);
              sized(b.d12b, kD12);
              sized(b.forces, 6 * std::int64_t{nf});
              sized(b.kw5, 1);
              sized(b.kw9, 1);
            },
            kLabelBodyGroup, IUNIT, ierr)) {
      return;
    }
    m.sizes.nb = nb;
    m.sizes.nf = nf;
    m.body_mark = false;
  }

  if (m.slot_mark || !m.slots_allocated) {
    if (NCHAR < 1) {
      ierr = -1;
      ERRMES("ALLOCATE_STOR", kLabelSlotGroup, IUNIT, ierr);
      return;
    }
    const std::int32_t words = kLibNameLength / NCHAR;
    if (!allocate_group(
            [&] {
              SlotGroup& s = m.slots;
              s.handles.assign(count(ns), nullptr);
              s.init_handles.assign(count(ns), nullptr);
              s.libwords.assign(count(std::int64_t{words} * ns), 0);
              s.libnames.assign(count(ns), FixedText(kLibNameLength));
              s.table.assign(count(std::int64_t{table::kColumns} * ns), 0);
            },
            kLabelSlotGroup, IUNIT, ierr)) {
      return;
    }
    m.sizes.ns = ns;
    m.sizes.name_words = words;
    m.slots_allocated = true;
    m.slot_mark = false;
  }

  if (m.element_mark || !m.elements_allocated) {
    if (!allocate_group(
            [&] {
              m.elements.pos.assign(count(std::int64_t{kElementValues} * ne), 0.0F);
              m.elements.cur.assign(count(std::int64_t{kElementValues} * ne), 0.0F);
            },
            kLabelElementGroup, IUNIT, ierr)) {
      return;
    }
    m.sizes.ne = ne;
    m.elements_allocated = true;
    m.element_mark = false;
  }
}

void DEALLOCATE_STOR(std::int32_t /*IUNIT*/, std::int32_t& /*ierr*/) { free_marked(module()); }

void UPD_EXT_STA(std::span<const std::int32_t> IWA, std::span<const float> RWA,
                 std::span<const std::int32_t> IPDMS, std::int32_t NIKBDY,
                 std::span<const std::int32_t> KBDY, std::int32_t IPROG, std::int32_t NBDY,
                 std::int32_t NSTEPS, std::int32_t NSUB, float DT, float RHOW, float RHOA,
                 float GRAV, float DEPTH) {
  const auto is = istate_record();
  const auto rs = rstate_record();
  is(istate::kSubsteps) = NSUB;
  is(istate::kProgram) = IPROG;
  is(istate::kSteps) = NSTEPS;
  is(istate::kBodies) = NBDY;
  const Module& m = module();
  const bool has_row = m.current_slot >= 1 && m.current_slot <= m.sizes.ns;
  const Matrix1<std::int32_t> t = EXTFUNC_TABLE();
  is(istate::kGroupOrdinal) = has_row ? table_word(t, m.current_slot, table::kOrdinal) : 0;
  is(istate::kGroupSize) = has_row ? table_word(t, m.current_slot, table::kGroupCount) : 0;
  rs(rstate::kTimeStep) = DT;
  rs(rstate::kGrav) = GRAV;
  rs(rstate::kRhow) = RHOW;
  rs(rstate::kRhoa) = RHOA;
  rs(rstate::kDepth) = DEPTH;

  // The body words, for the bodies the body group has room for.
  const std::int32_t n = std::min(NBDY, m.sizes.nb);
  if (n >= 1) {
    const View1<const std::int32_t> kbdy = View1(KBDY).subview(1, NIKBDY * n);
    for (std::int32_t i = 1; i <= n; ++i) {
      const auto k = sysdb::record(sysdb::kbdy::kLayout, kbdy, i, NIKBDY);
      EXT_BODY_KW5()(i) = k(sysdb::kbdy::IBDTYP);
      EXT_BODY_KW9()(i) = k(sysdb::kbdy::kGravity);
    }
  }

  is(istate::kStep) = 0;
  is(istate::kSubstep) = 0;
  is(istate::kFlag) = 0;
  is(istate::kIterations) = 0;
  rs(rstate::kTime) = 0.0F;
  copy_per_body(module(), IWA, RWA, IPDMS);
}

bool copies_read() { return d_module_any_loaded(); }

void UPD_EXT_DYN(std::span<const std::int32_t> IWA, std::span<const float> RWA,
                 std::span<const std::int32_t> IPDMS, float TIME, std::int32_t ISTEP,
                 std::int32_t ISUB, std::int32_t IFLAG, std::int32_t ITER) {
  Module& m = module();
  const auto is = layout::record_view(istate::kLayout, IntView(m.ext_istate));
  is(istate::kStep) = ISTEP;
  is(istate::kSubstep) = ISUB;
  is(istate::kFlag) = IFLAG & 1;
  is(istate::kIterations) = ITER;
  layout::record_view(rstate::kLayout, RealView(m.ext_rstate))(rstate::kTime) = TIME;
  if (copies_read()) copy_per_body(m, IWA, RWA, IPDMS);
}

void UPD_EXT_BODY(std::int32_t IBDY) {
  const auto is = istate_record();
  is(istate::kBody) = IBDY;
  is(istate::kBodyType) = EXT_BODY_KW5()(IBDY);
  is(istate::kBodyGravity) = EXT_BODY_KW9()(IBDY);
}

void UPD_EXT_IMODE(std::int32_t IMODE) { istate_record()(istate::kMode) = IMODE; }

void select_slot_of(EXTFUNC_HANDLE handle) {
  if (handle == nullptr) return;
  const View1<EXTFUNC_HANDLE> handles = EXTFUNC_HANDLES();
  for (std::int32_t j = 1; j <= handles.size(); ++j) {
    if (handles(j) != handle) continue;
    const Matrix1<std::int32_t> t = EXTFUNC_TABLE();
    istate_record()(istate::kGroupOrdinal) = table_word(t, j, table::kOrdinal);
    istate_record()(istate::kGroupSize) = table_word(t, j, table::kGroupCount);
    return;
  }
}

void reset() {
  Module& m = module();
  m.slots.release();
  m.ext_istate = {};
  m.ext_rstate = {};
  m.bodies = BodyGroup{};
  m.slots = SlotGroup{};
  m.elements = ElementGroup{};
  m.sizes = Sizes{};
  m.body_mark = m.slot_mark = m.element_mark = false;
  m.slots_allocated = m.elements_allocated = false;
  m.current_slot = 1;
}

}  // namespace orva::EXTSTATES
