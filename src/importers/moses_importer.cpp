/*
 * Carries a hydrodynamic file into the body storage in stages that run_importer drives for RMOSES.
 * The stages share one MosesImportState: select fills it from the scan and narrows the kinds to
 * those kept, arrays turns its counts into array sizes, parse writes the headers and has MOSES2
 * fill the rest, and register_groups records where each block starts. The counts and kind flags
 * must therefore stay unchanged once select has finished, or sizes, contents and index words no
 * longer agree.
 */
#include "importers/moses_importer.h"

#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "importers/importer_frame.h"
#include "importers/moses_file.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_system.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using namespace import_words;

namespace bs = body_store;

constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kElements = 36;
// The element list's words: a triple per element and two more.
constexpr std::int32_t kElementWords = 3 * kElements + 2;
// Both the allocated length of the two lists and the limit handed to MOSES1; the two uses must
// stay equal.
constexpr std::int32_t kPeriodRoom = 100, kHeadingRoom = 50;

// Stored in frame.label before the step they name, so that an error return can print the place, as
// in "AT OR NEAR LABEL 1002".
constexpr std::int32_t kLabelPeriods = 1000, kLabelHeadings = 1001, kLabelScan = 1002,
                       kLabelEndDump = 1010;
constexpr std::int32_t kReleaseElements = 1110, kReleaseAddedMass = 1120,
                       kReleaseExcitation = 1130, kReleaseDrift = 1150;
constexpr std::int32_t kDefineElements = 1210, kDefineAddedMass = 1220,
                       kDefineExcitation = 1230, kDefineDrift = 1260;

constexpr ImporterTraits kMosesTraits = {
    .name = "RMOSES",
    .program_word = "MOSES",
    .default_file = "hydro.hyd",
    .file_type = ftype::kAscii,
    .announcement = "The file contains results from MOSES",
    .selection = KindSelection::kFirstReadingStage,
    .text_title = "Identifying text for hydrodynamic coeff.",
    .tail = {.mass_title = "MASS DATA (BODY FIXED ORIGIN)",
             .mass_prompts = {"BODY MASS", "RIXX", "-RIYX", "RIYY", "-RIZX", "-RIZY", "RIZZ"}},
    .external_damping = true,
    .stiffness_reference = StiffnessReference::kInitialPosition,
};

// The driver's state between calls; the lists live for one import.
struct MosesImportState {
  ImporterBuffers buffers;
  // Allocated at full room, so only the first nfreq and ndir entries carry data; size() is not the
  // count.
  std::vector<float> periods, headings;
  // order is obtained by the scan and passed on to MOSES2 without being used here.
  std::int32_t nfreq = 0, ndir = 0, nelem = kElements, order = 0;
  // A true flag means that the kind's arrays are requested, filled and registered; all three
  // stages test the same flag.
  bool added_mass = false, excitation = false, drift = false;
};
MosesImportState& state() {
  return module_instance<MosesImportState>([] { state() = MosesImportState{}; });
}

std::string dump_line(std::string_view head) { return std::string(head) + std::string(35, '*'); }

// The two lines of a failed allocation of a list.
void allocation_failed(std::int32_t iunit, std::int32_t label) {
  write_line(iunit, "");
  write_line(iunit, Line().x(7).a("Error in array allocation: ISTAT = ").i(1, 5).str());
  write_line(iunit, Line().x(7).a(std::string(27, ' ')).a("LAB   = ").i(label, 5).str());
}

class MosesStages : public ImporterStages {
 public:
  explicit MosesStages(MosesImportState& s) : s_(s) {}

  void select(ImporterFrame& frame, std::int32_t& ierr) override {
    const ImporterCall& c = frame.call();
    frame.report("");
    frame.report(dump_line("***** START DUMP OF FILE HEADING **"));
    // The || stops at the first failure, so ierr and the label still belong to the list that
    // failed.
    if (!allocate(s_.periods, kPeriodRoom, kLabelPeriods, frame, ierr) ||
        !allocate(s_.headings, kHeadingRoom, kLabelHeadings, frame, ierr))
      return;
    frame.label = kLabelScan;
    float depth = 0.0f;
    MOSES1(frame.unit(), s_.nfreq, kPeriodRoom, s_.periods, s_.ndir, kHeadingRoom, s_.headings,
           s_.added_mass, s_.excitation, s_.drift, depth, s_.order, c.IFILE, c.IRESU, c.ITERM,
           c.IUNIT, ierr);
    // A failed scan leaves with the label still at kLabelScan and the water depth not stored.
    if (ierr < 0) return;
    // Added mass has no heading dimension and passes -1 for the directions. The other two pass
    // ndir, so a file with no headings drops them with a warning but keeps the added mass.
    s_.added_mass = frame.keep_kind(s_.added_mass, "Added mass and damping", s_.nfreq, -1);
    s_.excitation = frame.keep_kind(s_.excitation, "Excitation forces", s_.nfreq, s_.ndir);
    s_.drift = frame.keep_kind(s_.drift, "Drift forces", s_.nfreq, s_.ndir);
    layout::record_view(bs::environment::kLayout,
                        frame.reals(bs::array::kEnvironment))(bs::environment::kWaterDepth) = depth;
    frame.label = kLabelEndDump;
    frame.report("");
    frame.report(dump_line("***** END DUMP OF FILE HEADING ****"));
    s_.nelem = kElements;
  }

  // Sizes follow from the counts of the scan. With 3 frequencies and 3 headings, r is 6 and cells
  // is 9: 110 words for the element list, 73 * 3 = 219 for the added mass values, 6 + 108 = 114
  // for excitation and 6 + 54 = 60 for drift.
  std::vector<ImportArray> arrays() const override {
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t cells = s_.ndir * s_.nfreq;
    std::vector<ImportArray> a;
    if (s_.added_mass) {
      // The only array of integers among the four: parse takes it with ints(), the others with
      // reals().
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassEntries, true,
                   kElementWords, kReleaseElements, kDefineElements});
      // One block of nfreq words for the frequencies, then two blocks per element, added mass
      // before damping.
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassValues, false,
                   (2 * kElements + 1) * s_.nfreq, kReleaseAddedMass, kDefineAddedMass});
    }
    // Twelve words per cell: two for each of the six degrees of freedom. Drift below needs one for
    // each, hence six.
    if (s_.excitation)
      a.push_back({ImportKind::kExcitation, bs::array::kWaveForceTrf, false, r + 12 * cells,
                   kReleaseExcitation, kDefineExcitation});
    if (s_.drift)
      a.push_back({ImportKind::kDrift, bs::array::kDrift, false, r + 6 * cells, kReleaseDrift,
                   kDefineDrift});
    return a;
  }

  void parse(ImporterFrame& frame, std::int32_t& ierr) override {
    // The headers: frequencies, and headings in radians.
    const View1<const float> freq(s_.periods), head(s_.headings);
    // Each array carries its own copy of the axes: frequencies in words 1 to nfreq, headings right
    // after them. The periods list is copied unconverted because it holds frequencies once the
    // scan is done; the headings are still in degrees and are divided here.
    auto header = [&](std::int32_t array, bool with_headings) {
      const View1<float> a = frame.reals(array);
      for (std::int32_t k = 1; k <= s_.nfreq; ++k) a(k) = freq(k);
      if (!with_headings) return;
      for (std::int32_t k = 1; k <= s_.ndir; ++k) a(s_.nfreq + k) = head(k) / kDegreesPerRadianF;
    };
    if (s_.added_mass) header(bs::array::kAddedMassValues, false);
    if (s_.excitation) header(bs::array::kWaveForceTrf, true);
    if (s_.drift) header(bs::array::kDrift, true);
    // An unselected kind was not requested in arrays(), so its array is not touched and MOSES2
    // gets an empty span beside the false flag.
    auto reals = [&](bool selected, std::int32_t array) {
      return selected ? frame.reals(array).all() : std::span<float>{};
    };
    const std::span<std::int32_t> elements =
        s_.added_mass ? frame.ints(bs::array::kAddedMassEntries).all() : std::span<std::int32_t>{};
    const ImporterCall& c = frame.call();
    MOSES2(frame.unit(), s_.nfreq, s_.ndir, s_.added_mass, s_.nelem, s_.excitation, s_.drift,
           s_.order, frame.buffers().mass, elements,
           reals(s_.added_mass, bs::array::kAddedMassValues),
           reals(s_.excitation, bs::array::kWaveForceTrf), reals(s_.drift, bs::array::kDrift),
           frame.body_status().words(), frame.gravity(), c.IBATCH, c.ITERM, c.IUNIT, ierr);
  }

  // Writes the index and status words of the selected kinds only, so groups stored earlier for
  // other kinds keep theirs.
  void register_groups(ImporterFrame& frame) override {
    const auto idx = frame.body_index();
    const auto stat = frame.body_status();
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t cells = s_.ndir * s_.nfreq;
    if (s_.added_mass) {
      idx(bs::BodyIdx::kAddedMassFrequencies) = s_.nfreq;
      idx(bs::BodyIdx::kAddedMassTerms) = s_.nelem;
      idx(kAddedMassOne) = 1;
      idx(kAddedMassTwo) = 1;
      stat(bs::BodyStat::kFrequencyAddedMass) = 1;
      frame.announce_group("Added mass and damping have been selected", kAddedMassText);
    }
    if (s_.excitation) {
      idx(bs::BodyIdx::kWaveTrfDirections) = s_.ndir;
      idx(bs::BodyIdx::kWaveTrfFrequencies) = s_.nfreq;
      idx(kWaveTrfOne) = 1;
      // 1-based start of each degree's block, past the r axis words, with 2 * cells words per
      // block. For r = 6 and cells = 9 the starts are 7, 25, 43, 61, 79 and 97.
      for (std::int32_t k = 1; k <= kDofs; ++k)
        idx.at(bs::BodyIdx::kWaveTrfDofs, k - 1) = r + 2 * (k - 1) * cells + 1;
      idx(bs::BodyIdx::kWaveTrfSymmetry) = 0;
      // The group's status word is the number of degrees whose own word is 1. Those words are not
      // set here, so they must be in place before this stage runs.
      std::int32_t present = 0;
      for (std::int32_t k = 1; k <= kDofs; ++k)
        present += stat.at(bs::BodyStat::kWaveTrf, k) == 1 ? 1 : 0;
      stat(bs::BodyStat::kWaveTrf) = present;
      frame.announce_group("Diffraction exciting forces have been selected",
                           bs::slot::kWaveForceText);
    }
    if (s_.drift) {
      idx(bs::BodyIdx::kDriftDirections) = s_.ndir;
      idx(bs::BodyIdx::kDriftFrequencies) = s_.nfreq;
      idx(kDriftOne) = 1;
      // Blocks are half as long as for excitation: with r = 6 and cells = 9 they start at 7, 16,
      // 25, 34, 43 and 52.
      for (std::int32_t k = 1; k <= kDofs; ++k)
        idx.at(bs::BodyIdx::kDriftDofs, k - 1) = r + (k - 1) * cells + 1;
      idx(bs::BodyIdx::kDriftSymmetry) = 0;
      // Drift is registered for all six degrees without a count, and the per-degree words are set
      // here.
      stat(bs::BodyStat::kDriftForces) = kDofs;
      for (std::int32_t k = 1; k <= kDofs; ++k) stat.at(bs::BodyStat::kDriftForces, k) = 1;
      frame.announce_group("Drift forces - have been selected", bs::slot::kDriftText);
    }
  }

 private:
  // Sets the label first, so that it is right on failure too. Running out of memory becomes two
  // printed lines, ierr = -1 and false; on success ierr is left alone.
  static bool allocate(std::vector<float>& list, std::int32_t n, std::int32_t label,
                       ImporterFrame& frame, std::int32_t& ierr) {
    frame.label = label;
    try {
      // Overwrites the whole list with zeros, so no value of an earlier import remains.
      list.assign(static_cast<std::size_t>(n), 0.0f);
    } catch (const std::bad_alloc&) {
      allocation_failed(frame.call().IUNIT, label);
      ierr = -1;
      return false;
    }
    return true;
  }

  MosesImportState& s_;
};

}  // namespace

void RMOSES(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  MosesImportState& s = state();
  // The state outlives the call, so flags of an earlier import must be cleared before the stages
  // can test them.
  s.added_mass = s.excitation = s.drift = false;
  MosesStages stages(s);
  // No test print of its own: an empty table.
  run_importer(kMosesTraits, stages, s.buffers,
               ImporterCall{iwa, IFILE, IRESU, IBATCH, ITERM, 0, {}, {}, IUNIT}, ierr);
  // The lists live for one import.
  s.periods = {};
  s.headings = {};
}

}  // namespace orva
