#include "importers/dunste_importer.h"

#include <array>
#include <limits>

#include "base/format.h"
#include "base/module_state.h"
#include "importers/dunste_listing.h"
#include "importers/importer_frame.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_system.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using namespace import_words;

namespace bs = body_store;

constexpr std::int32_t kDofs = 6;
// Drift blocks: surge, sway and yaw only.
constexpr std::array<std::int32_t, kDofs> kDriftDofPresent = {1, 1, 0, 0, 0, 1};

// Labels of the array steps.
constexpr std::int32_t kReleaseElements = 1110, kReleaseAddedMass = 1120,
                       kReleaseExcitation = 1130, kReleaseMotion = 1140, kReleaseDrift = 1140;
constexpr std::int32_t kDefineElements = 1210, kDefineAddedMass = 1220,
                       kDefineExcitation = 1230, kDefineMotion = 1240, kDefineDrift = 1250;

constexpr ImporterTraits kDunsteTraits = {
    .name = "RDUNSTE",
    .program_word = "DUNSTE",
    .default_file = "dunste.out",
    .file_type = ftype::kAscii,
    .announcement = "The file contains results from DUNSTE",
    .selection = KindSelection::kOwnQuestionsAndTypedCounts,
    .text_title = "Identifying text for hydrodynamic coefficients",
};

// The driver's state between calls; selections and counts are set anew at every call.
struct DunsteImportState {
  ImporterBuffers buffers;
  bool excitation = false, added_mass = false, motion = false, drift = false;
  std::int32_t ndir = 3, nfreq = 14, nelem = 18;
  float length = 50.0f;
  DunsteFound found;
};
DunsteImportState& state() {
  return module_instance<DunsteImportState>([] { state() = DunsteImportState{}; });
}

class DunsteStages : public ImporterStages {
 public:
  explicit DunsteStages(DunsteImportState& s) : s_(s) {}

  void select(ImporterFrame& frame, std::int32_t& ierr) override {
    s_.excitation = frame.yesno("READ EXCITATION FORCES ?", ierr);
    if (ierr >= 0) s_.added_mass = frame.yesno("READ ADDED MASS AND DAMPING ?", ierr);
    if (ierr >= 0) s_.motion = frame.yesno("READ RAO'S ?", ierr);
    if (ierr >= 0) s_.drift = frame.yesno("READ DRIFT FORCES ?", ierr);
    if (ierr < 0) return;
    s_.ndir = 3;
    s_.nfreq = 14;
    s_.length = 50.0f;
    s_.nelem = 18;
    frame.ask_integer(" ", "NUMBER OF WAVE DIRECTIONS", s_.ndir, ierr);
    if (ierr >= 0) frame.ask_integer(" ", "NUMBER OF WAVE FREQUENCIES", s_.nfreq, ierr);
    if (ierr >= 0) frame.ask_real(" ", "DIMENSIONING LENGTH", s_.length, ierr);
    if (ierr >= 0)
      frame.ask_integer(" ", "NUMBER OF ELEMENTS IN ADDED MASS MATRICES", s_.nelem, ierr);
    if (ierr < 0) return;
    // Counts whose arrays would not even have a size in the store are refused here.
    const std::int64_t nd = s_.ndir, nf = s_.nfreq, ne = s_.nelem;
    if (nd + nf + 12 * nd * nf > std::numeric_limits<std::int32_t>::max() ||
        (2 * ne + 1) * nf > std::numeric_limits<std::int32_t>::max()) {
      frame.report(Line().x(5).a("Counts too large: directions ").i(s_.ndir, 0)
                       .a(", frequencies ").i(s_.nfreq, 0).a(", elements ").i(s_.nelem, 0)
                       .str());
      ierr = -1;
      return;
    }
    PGCHCK(2);
    frame.report("");
    frame.report("***** END DUMP OF FILE HEADING " + std::string(39, '*'));
  }

  std::vector<ImportArray> arrays() const override {
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t cells = s_.ndir * s_.nfreq;
    std::vector<ImportArray> a;
    if (s_.added_mass) {
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassEntries, true,
                   3 * s_.nelem + 2, kReleaseElements, kDefineElements});
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassValues, false,
                   (2 * s_.nelem + 1) * s_.nfreq, kReleaseAddedMass, kDefineAddedMass});
    }
    if (s_.excitation)
      a.push_back({ImportKind::kExcitation, bs::array::kWaveForceTrf, false, r + 12 * cells,
                   kReleaseExcitation, kDefineExcitation});
    if (s_.motion)
      a.push_back({ImportKind::kMotionTrf, bs::array::kMotionTrf, false, r + 12 * cells,
                   kReleaseMotion, kDefineMotion});
    if (s_.drift)
      a.push_back({ImportKind::kDrift, bs::array::kDrift, false, r + 3 * cells, kReleaseDrift,
                   kDefineDrift});
    return a;
  }

  void parse(ImporterFrame& frame, std::int32_t& ierr) override {
    auto reals = [&](bool selected, std::int32_t array) {
      return selected ? frame.reals(array).all() : std::span<float>{};
    };
    const std::span<std::int32_t> elements =
        s_.added_mass ? frame.ints(bs::array::kAddedMassEntries).all() : std::span<std::int32_t>{};
    const std::array<bool, 2> lsel = {s_.added_mass, s_.motion};
    const ImporterCall& c = frame.call();
    ImporterBuffers& b = frame.buffers();
    std::int32_t status = 0;
    DUNSTE2(frame.unit(), s_.nfreq, s_.ndir, lsel, s_.nelem, s_.excitation, s_.drift, elements,
            reals(s_.added_mass, bs::array::kAddedMassValues),
            reals(s_.excitation, bs::array::kWaveForceTrf), reals(s_.motion, bs::array::kMotionTrf),
            reals(s_.drift, bs::array::kDrift), frame.density(), frame.gravity(), s_.length,
            b.mass, b.restoring, b.cog, c.ITERM, c.NRPRI, c.PRINAM, c.IPRAMT, c.IUNIT, s_.found,
            status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    // The groups are registered with the typed counts: a listing that holds fewer would leave
    // them describing words it never wrote.
    const bool any = s_.excitation || s_.added_mass || s_.motion || s_.drift;
    if (any && !s_.found.complete) {
      frame.report("");
      frame.report(Line().x(5).a("The DUNSTE file ends before the counts typed were read:")
                       .str());
      frame.report(Line().x(5).a("frequencies typed").i(s_.nfreq, 6).a(", found").i(
                       s_.found.frequencies, 6).a("; directions typed").i(s_.ndir, 6)
                       .a(", found").i(s_.found.directions, 6).str());
      ierr = -1;
    }
  }

  void register_groups(ImporterFrame& frame) override {
    const auto idx = frame.body_index();
    const auto stat = frame.body_status();
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t block = 2 * s_.ndir * s_.nfreq;
    const std::int32_t cells = s_.ndir * s_.nfreq;
    if (s_.added_mass) {
      idx(bs::BodyIdx::kAddedMassFrequencies) = s_.nfreq;
      // The non-zero terms found; the layout of the arrays follows the count typed.
      idx(bs::BodyIdx::kAddedMassTerms) = s_.found.elements;
      idx(kAddedMassOne) = 1;
      idx(kAddedMassTwo) = 1;
      stat(bs::BodyStat::kFrequencyAddedMass) = 1;
      frame.announce_group("Added mass and damping have been selected", kAddedMassText);
    }
    auto transfer = [&](bs::IndexWord dirs, bs::IndexWord freqs, bs::IndexWord one,
                        bs::IndexWord dofs, bs::IndexWord symmetry, bs::StatusWord count) {
      idx(dirs) = s_.ndir;
      idx(freqs) = s_.nfreq;
      idx(one) = 1;
      for (std::int32_t k = 1; k <= kDofs; ++k) idx.at(dofs, k - 1) = r + (k - 1) * block + 1;
      idx(symmetry) = 0;
      stat(count) = kDofs;
      // The freedoms' flags follow the count.
      for (std::int32_t k = 1; k <= kDofs; ++k) stat.at(count, k) = 1;
    };
    if (s_.excitation) {
      transfer(bs::BodyIdx::kWaveTrfDirections, bs::BodyIdx::kWaveTrfFrequencies, kWaveTrfOne,
               bs::BodyIdx::kWaveTrfDofs, bs::BodyIdx::kWaveTrfSymmetry, bs::BodyStat::kWaveTrf);
      frame.announce_group("Exciting forces have been selected", bs::slot::kWaveForceText);
    }
    if (s_.motion) {
      transfer(bs::BodyIdx::kMotionTrfDirections, bs::BodyIdx::kMotionTrfFrequencies,
               kMotionTrfOne, bs::BodyIdx::kMotionTrfDofs, bs::BodyIdx::kMotionTrfSymmetry,
               bs::BodyStat::kMotionTrf);
      frame.announce_group("Respones amplitude operators have been selected",
                           bs::slot::kMotionText);
    }
    if (s_.drift) {
      idx(bs::BodyIdx::kDriftDirections) = s_.ndir;
      idx(bs::BodyIdx::kDriftFrequencies) = s_.nfreq;
      idx(kDriftOne) = 1;
      // Blocks of surge, sway and yaw one after the other; the words of the others are kept.
      const View1<const std::int32_t> present(kDriftDofPresent);
      std::int32_t start = r + 1;
      std::int32_t count = 0;
      for (std::int32_t k = 1; k <= kDofs; ++k) {
        stat.at(bs::BodyStat::kDriftForceDofs, k - 1) = present(k);
        if (present(k) == 0) continue;
        idx.at(bs::BodyIdx::kDriftDofs, k - 1) = start;
        start += cells;
        ++count;
      }
      idx(bs::BodyIdx::kDriftSymmetry) = 0;
      stat(bs::BodyStat::kDriftForces) = count;
      frame.announce_group("Drift forces have been selected", bs::slot::kDriftText);
    }
  }

  // The body location as it stands is offered (the values typed at an earlier import).
  void position_defaults(ImporterFrame& frame, std::span<float, 6> values) override {
    const View1<float> location = frame.reals(bs::array::kLocation);
    const View1<float> v(values);
    for (std::int32_t k = 1; k <= 6; ++k) v(k) = location(k);
  }

 private:
  DunsteImportState& s_;
};

}  // namespace

void RDUNSTE(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
             std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
             std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
             std::int32_t IUNIT, std::int32_t& ierr) {
  DunsteImportState& s = state();
  s.found = DunsteFound{};
  DunsteStages stages(s);
  run_importer(kDunsteTraits, stages, s.buffers,
               ImporterCall{iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT}, ierr);
}

}  // namespace orva
