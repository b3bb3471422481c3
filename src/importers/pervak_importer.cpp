/*
 * Connects the two-pass file reader to a general importer driver, which is given a table of texts
 * and an object with one method per stage. The selection stage runs the first pass and asks which
 * of the kinds found are wanted; the stages after it size the arrays, run the second pass into
 * them and write the index and status words that describe their layout. All stages share one state
 * object kept between calls, so selection must come first. The array sizes and block starts
 * computed here must agree with the layout the second pass writes.
 */
#include "importers/pervak_importer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/format.h"
#include "base/module_state.h"
#include "importers/importer_frame.h"
#include "importers/pervak_file.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_system.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using namespace import_words;

namespace bs = body_store;

constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kMatrix = 36;
// Values proportional to mass come in kilograms.
constexpr float kScale = 0.001f;

constexpr std::int32_t kLabelScan = 1000;
constexpr std::int32_t kReleaseElements = 1110, kReleaseAddedMass = 1120,
                       kReleaseExcitation = 1130, kReleaseMotion = 1140, kReleaseDrift = 1140;
constexpr std::int32_t kDefineElements = 1210, kDefineAddedMass = 1220,
                       kDefineExcitation = 1230, kDefineMotion = 1240, kDefineDrift = 1260;

// The seven mass prompts and the seven mass echoes stand in the order in which PERV1 fills RMASS:
// mass, (4,4), (5,4), (5,5), (6,4), (6,5), (6,6). Another order would put the wrong label on a
// value.
constexpr ImporterTraits kPervakTraits = {
    .name = "REPERV",
    .program_word = "PERVAK",
    .default_file = "pervak_to_orva.dat",
    .file_type = ftype::kAscii,
    .announcement = "The file contains results from PERVAK",
    .selection = KindSelection::kQuestionsForKindsHeld,
    .text_title = "Identifying text for diffraction analysis",
    .tail = {.mass_question = "Specify body mass data ?",
             .mass_title = "Mass data",
             .mass_prompts = {"Body mass (BODY FIXED ORIGIN)", "RIXX", "-RIYX", "RIYY", "-RIZX",
                              "-RIZY", "RIZZ"},
             .cog_title = "Centre of gravity",
             .cog_prompts = {"X-cog", "Y-cog", "Z-cog"},
             .position_question = "Specify initial position ?",
             .position_title = "Initial position",
             .position_prompts = {"X global", "Y global", "Z global", "Phi", "Theta", "Psi"},
             .stiffness_question = "",
             .cog_echo = {"X-coordinate of centre of gravity", "Y-coordinate of centre of gravity",
                          "Z-coordinate of centre of gravity"},
             .mass_echo = {"Body mass", "Inertia about X-axis",
                           "Coupled inertia about Y- and X-axes", "Inertia about Y-axis",
                           "Coupled inertia about Z- and X-axes",
                           "Coupled inertia about Z- and Y-axes", "Inertia about Z-axis"}},
};

// The driver's state between calls; everything the file gives is taken anew at every call.
struct PervakImportState {
  ImporterBuffers buffers;
  std::int32_t nfreq = 0, ndir = 0, nelem = 0, isym = 0;
  // `found` is what the file holds. `chosen` starts as a copy and loses the kinds that are
  // declined or not kept.
  PervakContents found, chosen;
  bool descending = false;
  std::array<std::int32_t, kMatrix> selection{};
  std::array<float, 7> mass{};
  std::array<float, kMatrix> stiffness{};
  std::array<float, 3> cog{};
  std::string text;
};
PervakImportState& state() {
  // The function handed over resets the state by assigning a default one to the existing object.
  return module_instance<PervakImportState>([] { state() = PervakImportState{}; });
}

std::string dump_line(std::string_view head) { return std::string(head) + std::string(35, '*'); }

// Holds no data of its own: select fills the state behind s_, and the other stages read it.
class PervakStages : public ImporterStages {
 public:
  explicit PervakStages(PervakImportState& s) : s_(s) {}

  void select(ImporterFrame& frame, std::int32_t& ierr) override {
    frame.label = kLabelScan;
    // PERV1 only adds marks to the selection and leaves mass, stiffness and centre of gravity
    // alone when their block is absent. Without this clearing, values of an earlier import would
    // pass for those of this file.
    s_.selection.fill(0);
    s_.mass.fill(0.0f);
    s_.stiffness.fill(0.0f);
    s_.cog.fill(0.0f);
    s_.text.assign(120, ' ');
    // PERV1 sets this only when it meets an added-mass block.
    s_.nelem = 0;
    frame.report("");
    // PERV1 echoes the heading and the keyword lines between this line and the closing one, which
    // is not printed when the pass fails.
    frame.report(dump_line("***** START DUMP OF FILE HEADING **"));
    const ImporterCall& c = frame.call();
    PERV1(frame.unit(), s_.nfreq, s_.ndir, s_.found, s_.nelem, s_.mass, s_.stiffness, s_.cog,
          s_.text, s_.selection, s_.descending, s_.isym, c.ITERM, c.NRPRI, c.PRINAM, c.IPRAMT,
          c.IUNIT, ierr);
    if (ierr < 0) return;
    PGCHCK(2);
    frame.report("");
    frame.report(dump_line("***** END DUMP OF FILE HEADING ****"));
    // Only the first kLineLength of the 120 characters are kept as the identifying text.
    frame.buffers().text[0] = s_.text.substr(0, bs::slot::kLineLength);

    s_.chosen = s_.found;
    auto ask = [&](bool& kind, std::string_view question) {
      // A kind missing from the file is not asked for, and after a failed question the remaining
      // ones are passed over.
      if (kind && ierr >= 0) kind = frame.yesno(question, ierr);
    };
    ask(s_.chosen.added_mass_damping, "Read added mass and damping ?");
    ask(s_.chosen.excitation, "Read excitation forces ?");
    ask(s_.chosen.motion, "Read motion transfer functions (RAO) ?");
    ask(s_.chosen.drift, "Read drift forces ?");
    if (ierr < 0) return;
    PervakContents& k = s_.chosen;
    // Added mass and damping do not depend on the wave direction, so -1 stands where the other
    // kinds pass their number of directions.
    k.added_mass_damping = frame.keep_kind(k.added_mass_damping, "Added mass and damping",
                                           s_.nfreq, -1);
    k.excitation = frame.keep_kind(k.excitation, "Excitation forces", s_.nfreq, s_.ndir);
    k.motion = frame.keep_kind(k.motion, "Motion transfer functions", s_.nfreq, s_.ndir);
    k.drift = frame.keep_kind(k.drift, "Drift forces", s_.nfreq, s_.ndir);
    // Counts whose arrays would not even have a size in the store are refused here.
    const std::int64_t nd = s_.ndir, nf = s_.nfreq, ne = s_.nelem;
    // Both sizes are tested whether or not their kinds were kept. Drift needs no term of its own,
    // as its 6 nd nf words are fewer than the 12 nd nf counted here.
    const std::int64_t largest = std::max((nd + nf) + 12 * nd * nf, (2 * ne + 1) * nf);
    if (largest > std::numeric_limits<std::int32_t>::max()) {
      frame.report(Line().x(5).a("Counts too large: directions ").i(s_.ndir, 0)
                       .a(", frequencies ").i(s_.nfreq, 0).str());
      ierr = -1;
    }
  }

  // The sizes must be at least those PERV2 checks, or it refuses to read. With one direction, two
  // frequencies and two elements they are 8 and 10 words for added mass, 27 for excitation and for
  // motion, and 15 for drift.
  std::vector<ImportArray> arrays() const override {
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t cells = s_.ndir * s_.nfreq;
    std::vector<ImportArray> a;
    if (s_.chosen.added_mass_damping) {
      // Of the arrays listed here this is the one flagged true; parse fetches it with ints and the
      // others with reals.
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassEntries, true,
                   3 * s_.nelem + 2, kReleaseElements, kDefineElements});
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassValues, false,
                   (2 * s_.nelem + 1) * s_.nfreq, kReleaseAddedMass, kDefineAddedMass});
    }
    if (s_.chosen.excitation)
      a.push_back({ImportKind::kExcitation, bs::array::kWaveForceTrf, false, r + 12 * cells,
                   kReleaseExcitation, kDefineExcitation});
    if (s_.chosen.motion)
      a.push_back({ImportKind::kMotionTrf, bs::array::kMotionTrf, false, r + 12 * cells,
                   kReleaseMotion, kDefineMotion});
    if (s_.chosen.drift)
      a.push_back({ImportKind::kDrift, bs::array::kDrift, false, r + 6 * cells, kReleaseDrift,
                   kDefineDrift});
    return a;
  }

  void parse(ImporterFrame& frame, std::int32_t& ierr) override {
    auto reals = [&](bool selected, std::int32_t array) {
      // The frame is asked only for arrays that arrays() has listed; for the other kinds PERV2
      // gets an empty span, which it does not touch.
      return selected ? frame.reals(array).all() : std::span<float>{};
    };
    const bool addm = s_.chosen.added_mass_damping;
    const std::span<std::int32_t> elements =
        addm ? frame.ints(bs::array::kAddedMassEntries).all() : std::span<std::int32_t>{};
    const ImporterCall& c = frame.call();
    PERV2(frame.unit(), s_.nfreq, s_.ndir, s_.chosen, s_.descending, kScale, s_.nelem,
          s_.selection, elements, reals(addm, bs::array::kAddedMassValues),
          reals(s_.chosen.excitation, bs::array::kWaveForceTrf),
          reals(s_.chosen.motion, bs::array::kMotionTrf), reals(s_.chosen.drift, bs::array::kDrift),
          c.ITERM, c.NRPRI, c.PRINAM, c.IPRAMT, c.IUNIT, ierr);
    if (ierr < 0) return;
    // The mass data of the file in the system's megagrams; the products of inertia are offered
    // as asked ("-RIYX" and so on), so that accepting them stores -0.001 M(5,4) ...
    ImporterBuffers& b = frame.buffers();
    // A mass of 1000 in the file becomes 1 here.
    for (std::size_t k = 0; k < b.mass.size(); ++k) b.mass.at(k) = s_.mass.at(k) * kScale;
    // Not scaled: it is a mass moment divided by a mass, so the unit of mass has already
    // cancelled.
    b.cog = s_.cog;
  }

  // Writes words only for the kinds chosen; those of the other kinds are left as they are.
  void register_groups(ImporterFrame& frame) override {
    const auto idx = frame.body_index();
    const auto stat = frame.body_status();
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t cells = s_.ndir * s_.nfreq;
    if (s_.chosen.added_mass_damping) {
      idx(bs::BodyIdx::kAddedMassFrequencies) = s_.nfreq;
      idx(bs::BodyIdx::kAddedMassTerms) = s_.nelem;
      idx(kAddedMassOne) = 1;
      idx(kAddedMassTwo) = 1;
      stat(bs::BodyStat::kFrequencyAddedMass) = 1;
      frame.announce_group("Added mass and damping have been selected", kAddedMassText);
    }
    // Six blocks of `block` words after the frequencies and directions.
    auto group = [&](bs::IndexWord dirs, bs::IndexWord freqs, bs::IndexWord one, bs::IndexWord dofs,
                     bs::IndexWord symmetry, bs::StatusWord count, std::int32_t block) {
      idx(dirs) = s_.ndir;
      idx(freqs) = s_.nfreq;
      idx(one) = 1;
      // Word numbers count from 1. With r = 3 and blocks of 4 words the six starts are 4, 8, 12,
      // 16, 20 and 24, which is where PERV2 puts the first value of each degree of freedom.
      for (std::int32_t k = 1; k <= kDofs; ++k) idx.at(dofs, k - 1) = r + (k - 1) * block + 1;
      idx(symmetry) = s_.isym;
      stat(count) = kDofs;
      // The six words after the count are set as well, one for each degree of freedom.
      for (std::int32_t k = 1; k <= kDofs; ++k) stat.at(count, k) = 1;
    };
    if (s_.chosen.excitation) {
      // A block is 2 * cells long because each direction and frequency has a complex value of two
      // words.
      group(bs::BodyIdx::kWaveTrfDirections, bs::BodyIdx::kWaveTrfFrequencies, kWaveTrfOne,
            bs::BodyIdx::kWaveTrfDofs, bs::BodyIdx::kWaveTrfSymmetry, bs::BodyStat::kWaveTrf,
            2 * cells);
      frame.announce_group("Exciting forces have been selected", bs::slot::kWaveForceText);
    }
    if (s_.chosen.motion) {
      group(bs::BodyIdx::kMotionTrfDirections, bs::BodyIdx::kMotionTrfFrequencies, kMotionTrfOne,
            bs::BodyIdx::kMotionTrfDofs, bs::BodyIdx::kMotionTrfSymmetry,
            bs::BodyStat::kMotionTrf, 2 * cells);
      frame.announce_group("Respones amplitude operators have been selected",
                           bs::slot::kMotionText);
    }
    if (s_.chosen.drift) {
      // Drift values are real, so a block is `cells` words long: with one direction and two
      // frequencies the starts are 4, 6, 8, 10, 12 and 14.
      group(bs::BodyIdx::kDriftDirections, bs::BodyIdx::kDriftFrequencies, kDriftOne,
            bs::BodyIdx::kDriftDofs, bs::BodyIdx::kDriftSymmetry, bs::BodyStat::kDriftForces,
            cells);
      frame.announce_group("Drift forces have been selected", bs::slot::kDriftText);
    }
  }

  // The body location as it stands is offered (the values typed at an earlier import).
  void position_defaults(ImporterFrame& frame, std::span<float, 6> values) override {
    const View1<float> location = frame.reals(bs::array::kLocation);
    const View1<float> v(values);
    for (std::int32_t k = 1; k <= 6; ++k) v(k) = location(k);
  }

  // Without a stiffness matrix in the file the group is not overwritten with zeros.
  bool stiffness_given(ImporterFrame& frame) override {
    // Looks at `found`, not `chosen`, because select asks no question about the stiffness.
    if (s_.found.stiffness) return true;
    PGCHCK(2);
    frame.report("");
    frame.report(Line().x(5).a("The PERVAK file holds no stiffness matrix: the hydrostatic "
                               "stiffness is kept as it was").str());
    return false;
  }

  // The whole matrix of the file, in the system's units.
  void fill_stiffness(ImporterFrame& frame, std::span<float, 36> matrix) override {
    // The values stay column by column as PERV1 stored them; 1000000 becomes 1000. If the file had
    // no such block these would be the zeros set in select, so stiffness_given has to be asked
    // first.
    for (std::size_t k = 0; k < matrix.size(); ++k) matrix[k] = s_.stiffness.at(k) * kScale;
    frame.body_index()(bs::BodyIdx::ISTMOD) = 1;
  }

 private:
  // A reference only, so the state must outlive this object.
  PervakImportState& s_;
};

}  // namespace

void REPERV(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  PervakImportState& s = state();
  // Cleared before the driver runs, so that no stage can act on kinds left from an earlier call;
  // select resets the selection, the matrices and the text. The buffers are not cleared here.
  s.found = PervakContents{};
  s.chosen = PervakContents{};
  PervakStages stages(s);
  run_importer(kPervakTraits, stages, s.buffers,
               ImporterCall{iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT}, ierr);
}

}  // namespace orva
