// The views of the store's arrays that a dynamic run's time step reads, made once when the store
// is fixed for the run (nothing in the time loop defines, releases, shrinks or loads an array)
// and handed down with every evaluation. Each view is dms::array_view's: bounded by the array's
// own extent, empty without one. Checked builds compare the extents kept with the store's at
// every time step, evaluation and force sum that takes them, so a change of the store while the
// views are in use stops the program.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/views.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva {

// name, element type, array number.
#define ORVA_RUN_VIEWS(X)                                                  \
  X(isys, std::int32_t, sysdb::ipdms::ISYS)                                \
  X(kbdy, std::int32_t, sysdb::ipdms::KBDY)                                \
  X(irbdy, std::int32_t, sysdb::ipdms::IRBDY)                              \
  X(motmod, std::int32_t, sysdb::ipdms::MOTMOD)                            \
  X(posini, float, sysdb::ipdms::POSINI)                                   \
  X(env, float, sysdb::ipdms::kEnvironment)                                \
  X(kdyn, std::int32_t, sysdb::ipdms::KDYN)                                \
  X(kxfo, std::int32_t, sysdb::ipdms::KXFO)                                \
  X(kcpl, std::int32_t, sysdb::ipdms::KCPL)                                \
  X(kcpt, std::int32_t, sysdb::ipdms::KCPT)                                \
  X(line_forces, float, sysdb::ipdms::kGlBodyForces)                       \
  X(force_table, double, sysdb::ipdms::kBodyForceRecords)                  \
  X(simpar, std::int32_t, dynarr::kSimulationParameters)                   \
  X(ipar, std::int32_t, dynarr::kIntegrationInts)                          \
  X(rpar, float, dynarr::kIntegrationReals)                                \
  X(channel_kinds, std::int32_t, dynarr::kChannelKinds)                    \
  X(methods, std::int32_t, dynarr::kMethodTable)                           \
  X(ichan, std::int32_t, dynarr::kChannelTable)                            \
  X(icomp, std::int32_t, dynarr::kComponentCodes)                          \
  X(buffer, float, dynarr::kResultBuffers)                                 \
  X(state, double, dynarr::STATE)                                          \
  X(statew, double, dynarr::STATEW)                                        \
  X(accglb, double, dynarr::ACCGLB)                                        \
  X(accloc, double, dynarr::ACCLOC)                                        \
  X(bodtra, double, dynarr::BODTRA)                                        \
  X(traint, double, dynarr::TRAINT)                                        \
  X(velloc, double, dynarr::VELLOC)                                        \
  X(iauxsy, std::int32_t, dynarr::IAUXSY)                                  \
  X(stasav, double, dynarr::STASAV)                                        \
  X(accsav, double, dynarr::ACCSAV)                                        \
  X(statot, double, dynarr::STATOT)                                        \
  X(veltot, double, dynarr::VELTOT)                                        \
  X(acctot, double, dynarr::ACCTOT)                                        \
  X(tratot, double, dynarr::TRATOT)                                        \
  X(bodmas, float, dynarr::BODMAS)                                         \
  X(retardation_work, float, dynarr::kRetardationWork)                     \
  X(rotations, double, dynarr::kRotationPairs)                             \
  X(parts, double, dynarr::kForceParts)                                    \
  X(widened, double, dynarr::kForceMatrix)                                 \
  X(system_start, std::int32_t, dynarr::kSystemStart)                      \
  X(mnpc, std::int32_t, dynarr::kMnpc)                                     \
  X(ipbmbf, std::int32_t, dynarr::IPBMBF)                                  \
  X(bm, double, dynarr::BM)                                                \
  X(bf, double, dynarr::BF)                                                \
  X(mpar, std::int32_t, dynarr::kEqControl)                                \
  X(sm, double, dynarr::kSystemMatrix)                                     \
  X(sv, double, dynarr::kRightHandSide)                                    \
  X(mpndof, std::int32_t, dynarr::kFirstDof)                               \
  X(meqdof, std::int32_t, dynarr::kEquationOfDof)                          \
  X(mpmceq, std::int32_t, dynarr::kCeqStart)                               \
  X(mceqdf, std::int32_t, dynarr::kCeqDof)                                 \
  X(tceq, double, dynarr::kCeqValue)                                       \
  X(assembly_work, std::int32_t, dynarr::kAssemblyWork)                    \
  X(element_work, std::int32_t, dynarr::kElementWork)                      \
  X(solver_work, double, dynarr::kSolverWork)                              \
  X(drift, float, dynarr::kDriftRecords)                                   \
  X(drift_damping, float, dynarr::kDriftDampingCoefficients)               \
  X(direction_counts, std::int32_t, dynarr::kDirectionCounts)              \
  X(direction_lists, float, dynarr::kDirectionLists)

struct RunViews {
#define ORVA_RUN_VIEW_COUNT(name, type, number) +1
  static constexpr std::size_t kCount = 0 ORVA_RUN_VIEWS(ORVA_RUN_VIEW_COUNT);
#undef ORVA_RUN_VIEW_COUNT

  std::span<std::int32_t> iwa;  // the work array the views are of
#define ORVA_RUN_VIEW_MEMBER(name, type, number) View1<type> name;
  ORVA_RUN_VIEWS(ORVA_RUN_VIEW_MEMBER)
#undef ORVA_RUN_VIEW_MEMBER
  // The extent of each array as it was when the views were made, in the list's order.
  std::array<dms::Extent, kCount> extents{};
};

// The views of the arrays of IWA as they lie now.
RunViews make_run_views(std::span<std::int32_t> iwa);

// Checked builds: stops when an array's extent in the store is no longer the one V was made
// with. Nothing in other builds.
void check_extents(const RunViews& v);
inline void check_run_views([[maybe_unused]] const RunViews& v) {
#ifdef ORVA_CHECKED_VIEWS
  check_extents(v);
#endif
}

// The views a routine works with: those it is handed, or, where it is called outside a run's
// time loop without them, views made for the call.
class RunViewsOf {
 public:
  RunViewsOf(const RunViews* given, std::span<std::int32_t> iwa) {
    views_ = given != nullptr ? given : &own_.emplace(make_run_views(iwa));
  }
  RunViewsOf(const RunViewsOf&) = delete;
  RunViewsOf& operator=(const RunViewsOf&) = delete;
  const RunViews& operator*() const { return *views_; }
  const RunViews* operator->() const { return views_; }
  const RunViews* get() const { return views_; }

 private:
  std::optional<RunViews> own_;
  const RunViews* views_ = nullptr;
};

}  // namespace orva
