#include "importers/import_transaction.h"

#include <string>

#include "runadmin/print_pages.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace bs = body_store;

// The words that describe a kind: body index words first..last and the symmetry word (0: none),
// status words first..last (the component count or flag, then the flags per component).
struct KindWords {
  ImportKind kind;
  const char* name;
  std::int32_t idx_first, idx_last, idx_symmetry;
  std::int32_t stat_first, stat_last;
  // A second run of index words (none when first > last).
  std::int32_t idx2_first = 1, idx2_last = 0;
};

constexpr std::int32_t kDofs = 6;
constexpr KindWords kKinds[] = {
    {ImportKind::kAddedMassDamping, "added mass and damping", bs::BodyIdx::kAddedMassFrequencies,
     bs::BodyIdx::kAddedMassFrequencies + 3, 0, bs::BodyStat::kFrequencyAddedMass,
     bs::BodyStat::kFrequencyAddedMass},
    {ImportKind::kExcitation, "exciting forces", bs::BodyIdx::kWaveTrfDirections,
     bs::BodyIdx::kWaveTrfDofs + kDofs - 1, bs::BodyIdx::kWaveTrfSymmetry, bs::BodyStat::kWaveTrf,
     bs::BodyStat::kWaveTrf + kDofs},
    {ImportKind::kMotionTrf, "response amplitude operators", bs::BodyIdx::kMotionTrfDirections,
     bs::BodyIdx::kMotionTrfDofs + kDofs - 1, bs::BodyIdx::kMotionTrfSymmetry,
     bs::BodyStat::kMotionTrf, bs::BodyStat::kMotionTrf + kDofs},
    {ImportKind::kDrift, "drift forces", bs::BodyIdx::kDriftDirections,
     bs::BodyIdx::kDriftDofs + kDofs - 1, bs::BodyIdx::kDriftSymmetry, bs::BodyStat::kDriftForces,
     bs::BodyStat::kDriftForces + kDofs},
    {ImportKind::kDriftDamping, "wave drift damping", bs::BodyIdx::NWADD, bs::BodyIdx::IOFF,
     bs::BodyIdx::kNewerDampingSymmetry, bs::BodyStat::kDriftDamping, bs::BodyStat::kDriftDamping,
     bs::BodyIdx::kNewerDampingDirections, bs::BodyIdx::kNewerDampingWords + 8},
    {ImportKind::kQtf, "quadratic transfer functions", sysdb::kbdy::kRqtfStart,
     sysdb::kbdy::kQtfSymmetry, 0, bs::BodyStat::kQtf, bs::BodyStat::kQtf + kDofs},
};

std::uint32_t bit(ImportKind kind) { return 1u << static_cast<std::uint32_t>(kind); }

}  // namespace

void ImportTransaction::releasing(ImportKind kind) { released_ |= bit(kind); }

void ImportTransaction::roll_back() {
  if (released_ == 0) return;
  const auto idx = bs::body_index(dms::array_view<std::int32_t>(iwa_, bs::array::kBodyIdx));
  const auto stat = bs::body_status(dms::array_view<std::int32_t>(iwa_, bs::array::kBodyStat));
  std::string names;
  for (const KindWords& k : kKinds) {
    if ((released_ & bit(k.kind)) == 0) continue;
    // Runs of words from their first to their last.
    for (std::int32_t w = k.idx_first; w <= k.idx_last; ++w) idx(bs::IndexWord::at(w)) = 0;
    for (std::int32_t w = k.idx2_first; w <= k.idx2_last; ++w) idx(bs::IndexWord::at(w)) = 0;
    if (k.idx_symmetry > 0) idx(bs::IndexWord::at(k.idx_symmetry)) = 0;
    for (std::int32_t w = k.stat_first; w <= k.stat_last; ++w) stat(bs::StatusWord::at(w)) = 0;
    names += names.empty() ? "" : ", ";
    names += k.name;
  }
  released_ = 0;
  const std::string line = "Import failed; groups removed: " + names;
  PGCHCK(1);
  PRITEX(line, iprint_);
  if (iterm_ != iprint_) PRITEX(line, iterm_);
}

}  // namespace orva
