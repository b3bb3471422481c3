// Test and benchmark helper (header only; not part of any program): a data base of rigid bodies
// in a store of its own (test_store::TestStore), laid out for the coupled equations of motion, and a
// linear force sum (constant force, restoring and damping per freedom) to install in the hook
// table.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/views.h"
#include "base/work_array.h"
#include "dynamics/equations_of_motion.h"
#include "dynamics/force_sum_hooks.h"
#include "records/store_shorthands.h"
#include "runadmin/body_mass.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"

namespace orva::test_system {

using I32 = std::int32_t;

struct BodySpec {
  float mass = 1000.0f;
  std::array<float, 3> cog{};
  std::array<float, 6> inertia = {1e4f, 0, 1e4f, 0, 0, 1e4f};  // I11, I21, I22, I31, I32, I33
  I32 type = 1;
  std::vector<I32> eliminated;  // freedoms 1..6 held at zero acceleration
  std::array<float, 36> added{};  // added mass in block layout, used when any is nonzero
  std::array<float, 6> position{};  // initial position and angles
};

struct Coupling {
  I32 body1 = 0, body2 = 0;
  std::array<float, 36> mass{};  // coupled added mass, row by row
};

// Per body the constant force F0, the restoring K and the damping B of each freedom:
// F = F0 - K x - B v in body axes (x from STATE, v from VELLOC).
struct LinearForces {
  std::vector<std::array<double, 6>> f0, k, b;
};
inline LinearForces linear_forces;

inline void linear_force_sum(const EvaluationContext& ctx, I32 ibody, std::span<double> parts,
                             std::span<float> matrix, I32& ierr) {
  (void)matrix;
  (void)ierr;
  const auto state = sysdb::record(
      body_state::kLayout, View1<const double>(dms::array_view<double>(ctx.iwa, dynarr::STATE)),
      ibody, body_state::kWords);
  const View1<const double> vel = sysdb::record(
      View1<const double>(dms::array_view<double>(ctx.iwa, dynarr::VELLOC)), ibody, 6);
  const View1<double> p(parts);
  const View1<const double> f0(linear_forces.f0.at(static_cast<std::size_t>(ibody - 1)));
  const View1<const double> k(linear_forces.k.at(static_cast<std::size_t>(ibody - 1)));
  const View1<const double> b(linear_forces.b.at(static_cast<std::size_t>(ibody - 1)));
  for (I32 d = 1; d <= 6; ++d) {
    p(d) = f0(d);
    p(6 + d) = -k(d) * state.at(body_state::kX, d - 1);
    p(12 + d) = -b(d) * vel(d);
  }
}

class EquationSystem : public test_store::TestStore {
 public:
  static constexpr I32 kNikbdy = 170, kNirbdy = 60, kNikhcp = 20;

  explicit EquationSystem(I32 nwords = 4'000'000) : TestStore(nwords) {}

  // Lays out the data base of the bodies and couplings, builds the mass matrices and the
  // equation arrays, and installs the linear force sum with zero forces. ierr < 0 on failure.
  void build(const std::vector<BodySpec>& bodies, const std::vector<Coupling>& couplings,
             I32& ierr) {
    lay_out_data_base(bodies, couplings, ierr);
    if (ierr < 0) return;
    const I32 nbdy = static_cast<I32>(bodies.size());
    define<double>(dynarr::STATE, body_state::kWords * nbdy, ierr);
    define<double>(dynarr::STATEW, body_state::kWords * nbdy, ierr);
    define<float>(dynarr::BODMAS, 108 * nbdy, ierr);
    define<double>(dynarr::BODTRA, 9 * nbdy, ierr);
    define<double>(dynarr::kRotationPairs, 18 * nbdy, ierr);
    define<double>(dynarr::ACCGLB, 6 * nbdy, ierr);
    define<double>(dynarr::VELLOC, 6 * nbdy, ierr);
    if (ierr < 0) return;
    // Small bodies share one record without a depth table or added mass.
    const std::vector<float> rsml(40, 0.0f);
    PRPEQM(nbdy, array<I32>(sysdb::ipdms::MOTMOD).all(), kNikbdy,
           array<I32>(sysdb::ipdms::KBDY).all(), kNirbdy, array<I32>(sysdb::ipdms::IRBDY).all(),
           array<float>(sysdb::ipdms::RMAS).all(), array<float>(sysdb::ipdms::AMAS).all(),
           array<float>(sysdb::ipdms::COG).all(), 1, {}, 1, {}, rsml,
           array<float>(sysdb::ipdms::POSINI).all(), array<float>(dynarr::BODMAS).all(), {}, {},
           array<double>(dynarr::BODTRA).all(), {}, 0, ierr);
    if (ierr < 0) return;
    finish(ierr);
  }

  // The data base alone: bodies, couplings, mass data, the environment (gravity 9.81) and a
  // small-body record.
  void lay_out_data_base(const std::vector<BodySpec>& bodies,
                         const std::vector<Coupling>& couplings, I32& ierr) {
    const I32 nbdy = static_cast<I32>(bodies.size());
    const I32 ncpl = static_cast<I32>(couplings.size());
    namespace ip = sysdb::ipdms;
    using test_store::ints, test_store::reals;
    open(ierr);
    TestStore::bodies(nbdy, kNikbdy, kNirbdy, ierr);
    define({reals(ip::POSINI, 6 * nbdy), reals(ip::COG, 3 * nbdy), reals(ip::RMAS, 7 * nbdy),
            reals(ip::AMAS, 36 * nbdy), ints(ip::MOTMOD, nbdy), ints(ip::MOELIM, 7 * nbdy),
            ints(ip::KHCMAT, nbdy * nbdy), ints(ip::KHCPL, kNikhcp * ncpl),
            reals(ip::RHCPL, 36 * ncpl), reals(ip::RSML, 40), reals(ip::kEnvironment, 6)},
           ierr);
    if (ierr < 0) return;
    const auto isys = layout::record_view(sysdb::isys::kLayout, array<I32>(ip::ISYS));
    const View1<I32> kbdy = array<I32>(ip::KBDY);
    const View1<I32> rbdy = array<I32>(ip::IRBDY);
    const View1<float> posini = array<float>(ip::POSINI);
    const View1<float> cog = array<float>(ip::COG);
    const View1<float> rmas = array<float>(ip::RMAS);
    const View1<float> amas = array<float>(ip::AMAS);
    const View1<I32> motmod = array<I32>(ip::MOTMOD);
    const View1<I32> moelim = array<I32>(ip::MOELIM);
    const View1<I32> iconbd = array<I32>(ip::KHCMAT);
    const View1<I32> khcpl = array<I32>(ip::KHCPL);
    const View1<float> rhcpl = array<float>(ip::RHCPL);
    const auto env = layout::record_view(sysdb::env::kLayout, array<float>(ip::kEnvironment));
    env(sysdb::env::GRAV) = 9.81f;
    isys(sysdb::isys::NIKHCPL) = kNikhcp;
    isys(sysdb::isys::NHCPL) = ncpl;
    for (I32 i = 1; i <= nbdy; ++i) {
      const BodySpec& s = bodies.at(static_cast<std::size_t>(i - 1));
      const auto kb = sysdb::record(sysdb::kbdy::kLayout, kbdy, i, kNikbdy);
      kb(sysdb::kbdy::IBDTYP) = s.type;
      kb(sysdb::kbdy::kAmasStart) = 36 * (i - 1) + 1;
      for (layout::word_t<sysdb::kbdy::kLayout> w :
           {sysdb::kbdy::kRsmlStart, sysdb::kbdy::kSlenderStart, sysdb::kbdy::kRdhfStart,
            sysdb::kbdy::kDepthHeaderStart, sysdb::kbdy::kDepthTableStart,
            sysdb::kbdy::kElementMatrixStart}) {
        kb(w) = 1;
      }
      const bool added = std::any_of(s.added.begin(), s.added.end(), [](float v) { return v != 0; });
      sysdb::record(sysdb::irbdy::kLayout, rbdy, i, kNirbdy)(sysdb::irbdy::kAddedMass) =
          added ? 1 : 0;
      std::copy(s.added.begin(), s.added.end(), sysdb::record(amas, i, 36).begin());
      std::copy(s.cog.begin(), s.cog.end(), sysdb::record(cog, i, 3).begin());
      std::copy(s.position.begin(), s.position.end(), sysdb::record(posini, i, 6).begin());
      const View1<float> rm = sysdb::record(rmas, i, 7);
      rm(1) = s.mass;
      std::copy(s.inertia.begin(), s.inertia.end(), rm.begin() + 1);
      motmod(i) = s.type == sysdb::body_type::kSmallVolume3Dof ? 2 : 1;
      std::vector<I32> elim = s.eliminated;
      if (elim.empty() && s.type == sysdb::body_type::kSmallVolume3Dof) elim = {4, 5, 6};
      if (elim.empty() && s.type == sysdb::body_type::kMotionAsInput) elim = {1, 2, 3, 4, 5, 6};
      const View1<I32> e = sysdb::record(moelim, i, 7);
      e(1) = static_cast<I32>(elim.size());
      std::copy(elim.begin(), elim.end(), e.begin() + 1);
    }
    for (I32 c = 1; c <= ncpl; ++c) {
      const Coupling& cp = couplings.at(static_cast<std::size_t>(c - 1));
      const Matrix1<I32> m(iconbd.data(), nbdy, nbdy);
      m(cp.body1, cp.body2) = c;
      m(cp.body2, cp.body1) = c;
      const auto rec = sysdb::record(sysdb::khcpl::kLayout, khcpl, c, kNikhcp);
      rec(sysdb::khcpl::kBody1) = cp.body1;
      rec(sysdb::khcpl::kBody2) = cp.body2;
      rec(sysdb::khcpl::kRealStart) = 36 * (c - 1) + 1;
      std::copy(cp.mass.begin(), cp.mass.end(), sysdb::record(rhcpl, c, 36).begin());
    }
  }

  // The equation arrays, and the linear force sum with zero forces installed.
  void finish(I32& ierr) {
    const I32 nbdy = layout::record_view(sysdb::isys::kLayout,
                                         array<I32>(sysdb::ipdms::ISYS))(sysdb::isys::NBDY);
    GEN_EQAMS(iwa(), 0, ierr);
    linear_forces.f0.assign(static_cast<std::size_t>(nbdy), {});
    linear_forces.k.assign(static_cast<std::size_t>(nbdy), {});
    linear_forces.b.assign(static_cast<std::size_t>(nbdy), {});
    force_sum_hooks().FORES = linear_force_sum;
    force_sum_hooks().FORESS = linear_force_sum;
  }

  // One evaluation: SYMATR then EQSOLVE, the matrices rebuilt.
  void evaluate(const EvaluationContext& ctx, I32& ierr) {
    SYMATR(ctx, 1, ierr);
    if (ierr < 0) return;
    EQSOLVE(make_run_views(iwa()), 1, ctx.lpu, ierr);
  }
  EvaluationContext context(I32 module = program_module::kDynamic) {
    EvaluationContext ctx;
    ctx.iwa = iwa();
    ctx.module = module;
    return ctx;
  }
};

}  // namespace orva::test_system
