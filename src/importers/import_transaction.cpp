#include "importers/import_transaction.h"

#include <optional>
#include <string>

#include "runadmin/print_pages.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace bs = body_store;

// The words that describe a kind: a run of body index words from idx_first and the symmetry word
// (none: without one), and a run of status words (the component count or flag, then the flags
// per component).
struct KindWords {
  ImportKind kind;
  const char* name;
  bs::IndexWord idx_first;
  std::int32_t idx_words;
  std::optional<bs::IndexWord> idx_symmetry;
  bs::StatusWord stat_first;
  std::int32_t stat_words;
  // A second run of index words (none when it has no words).
  std::optional<bs::IndexWord> idx2_first = {};
  std::int32_t idx2_words = 0;
};

constexpr std::int32_t kDofs = 6;
// The words of a run from `first` to the word at position `last`.
constexpr std::int32_t run(bs::IndexWord first, std::int32_t last) {
  return last - first.position() + 1;
}
namespace bi = bs::BodyIdx;
namespace bt = bs::BodyStat;
constexpr KindWords kKinds[] = {
    {ImportKind::kAddedMassDamping,
     "added mass and damping",
     bi::kAddedMassFrequencies,
     4,
     {},
     bt::kFrequencyAddedMass,
     1},
    {ImportKind::kExcitation, "exciting forces", bi::kWaveTrfDirections,
     run(bi::kWaveTrfDirections, bi::kWaveTrfDofs.position() + kDofs - 1), bi::kWaveTrfSymmetry,
     bt::kWaveTrf, kDofs + 1},
    {ImportKind::kMotionTrf, "response amplitude operators", bi::kMotionTrfDirections,
     run(bi::kMotionTrfDirections, bi::kMotionTrfDofs.position() + kDofs - 1),
     bi::kMotionTrfSymmetry, bt::kMotionTrf, kDofs + 1},
    {ImportKind::kDrift, "drift forces", bi::kDriftDirections,
     run(bi::kDriftDirections, bi::kDriftDofs.position() + kDofs - 1), bi::kDriftSymmetry,
     bt::kDriftForces, kDofs + 1},
    {ImportKind::kDriftDamping, "wave drift damping", bi::NWADD,
     run(bi::NWADD, bi::IOFF.position()), bi::kNewerDampingSymmetry, bt::kDriftDamping, 1,
     bi::kNewerDampingDirections,
     run(bi::kNewerDampingDirections, bi::kNewerDampingWords.position() + 8)},
    {ImportKind::kQtf,
     "quadratic transfer functions",
     bs::BodyIdx::kRqtfStart,
     run(bs::BodyIdx::kRqtfStart, bs::BodyIdx::kQtfSymmetry.position()),
     {},
     bt::kQtf,
     kDofs + 1},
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
    for (std::int32_t j = 0; j < k.idx_words; ++j) idx.at(k.idx_first, j) = 0;
    for (std::int32_t j = 0; j < k.idx2_words; ++j) idx.at(*k.idx2_first, j) = 0;
    if (k.idx_symmetry) idx(*k.idx_symmetry) = 0;
    for (std::int32_t j = 0; j < k.stat_words; ++j) stat.at(k.stat_first, j) = 0;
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
