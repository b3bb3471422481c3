/*
 * Loads the hydrodynamic results of a TORKA interface file into the body's arrays and marks them
 * as present. RTIF clears the previous selection and gives run_importer a TifStages object, whose
 * methods build on one another: select settles the kinds and counts, arrays turns them into sizes,
 * parse has TIF2 fill the storage, and register_groups writes the counts and start words by which
 * the data are found again. The stages share TifImportState, so what TIF1 puts there must stay
 * unchanged until registration. A negative ierr ends a stage early.
 */
#include "importers/tif_importer.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "importers/importer_frame.h"
#include "importers/tif_contents.h"
#include "importers/tif_records.h"
#include "importers/tif_results.h"
#include "records/keyed_records.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "store/dms_free.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using namespace import_words;

namespace bs = body_store;

constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kHeadingLines = 10;
constexpr std::int32_t kHeadingShown = 70;
// Must stay a multiple of four and no longer than kLineLength, because dump_heading packs four
// characters to an integer word: 60 characters take 15 words.
constexpr std::int32_t kHeadingStored = 60;
constexpr std::int32_t kHeadingPacked = 3;
constexpr std::int32_t kLineLength = 80;
// Put into frame.label before the step concerned; the second one is also passed to DMSFRE.
constexpr std::int32_t kLabelTif1 = 1000;
constexpr std::int32_t kLabelSecondQuadratic = 1170;
// Body index words set to 1 beside a group's counts.
constexpr auto kNewmanOne = bs::BodyIdx::kNewerDampingStart;
constexpr auto kQtfDefined = bs::BodyIdx::kRqtfStart;
// Unlike the index words above, this one is set to 0 when quadratic forces are registered.
constexpr auto kQtfSymmetry = bs::BodyIdx::kQtfSymmetry;

// Template only: RTIF copies it into the state on every call, and select then changes
// external_damping in the copy to suit the file at hand.
constexpr ImporterTraits kTifTraits = {
    .name = "RTIF",
    .program_word = "TORKA",
    .default_file = "G1.TIF",
    .file_type = ftype::kTorka,
    .announcement = "The file is a TORKA Interface File",
    .selection = KindSelection::kFirstReadingStage,
    .text_title = "Identifying text for hydrodynamic coeff.",
    .tail = {.position_prompts = {"X GLOBAL", "Y GLOBAL", "Z GLOBAL", "PHI   (deg)",
                                  "THETA (deg)", "PSI   (deg)"},
             .position_echo = {"Global X-coordinate", "Global Y-coordinate",
                               "Global Z-coordinate", "Rotation about X-axis (Roll)",
                               "Rotation about Y-axis (Pitch)", "Rotation about Z-axis (Yaw)"}},
    .labels = {.mass = 6100},
    .external_damping = false,
};

// The driver's state between calls; everything is set anew at every call.
struct TifImportState {
  // Mass, restoring, position and centre of gravity are filled by TIF1; the position is handed on
  // to TIF2.
  ImporterBuffers buffers;
  // The frame's record; the damping question is put only for a file holding a damping matrix.
  ImporterTraits traits = kTifTraits;
  // Set by TIF1, narrowed by keep_kind in select, and from then on the only switch for sizing,
  // reading and registering a kind.
  TifKinds kinds;
  float fac = 0.001f;
  // Goes into TIF1 as the program's gravity and comes back as the file's, which is the value TIF2
  // receives.
  float gravity = 0.0f;
  bool finite_depth = false;
  bool ascending = false;
  // ndir2 is held at 1, which makes the quadratic arrays 2 * ndir * nfreq words per component.
  std::int32_t nfreq = 0, ndir = 0, ndir2 = 1, nelem = 0, nbody = 0, body = 0, symmetry = 0;
  // Start word of each of the 36 matrix elements, 0 for one not stored. TIF1 chooses them and TIF2
  // needs the same choice, so they have to agree with nelem, from which the arrays are sized.
  std::array<std::int32_t, 36> positions{};
};
// Returns a reference, so what one stage writes is there for the next; the lambda handed to
// module_instance puts the object back to its default values.
TifImportState& state() {
  return module_instance<TifImportState>([] { state() = TifImportState{}; });
}

// Holds only references to the state and to the caller's IDRIFT, so an object must not outlive the
// RTIF call that makes it.
class TifStages : public ImporterStages {
 public:
  TifStages(TifImportState& s, std::int32_t& idrift) : s_(s), idrift_(idrift) {}

  // Prints the heading, lets TIF1 read the counts and body data, then settles the kinds. The scale
  // factor and gravity are given their starting values first because TIF1 overwrites both in the
  // kept state.
  void select(ImporterFrame& frame, std::int32_t& ierr) override {
    const ImporterCall& c = frame.call();
    s_.ndir2 = 1;
    if (!dump_heading(frame, ierr)) return;
    frame.label = kLabelTif1;
    s_.fac = 0.001f;
    s_.gravity = frame.gravity();
    ImporterBuffers& b = frame.buffers();
    const View1<std::int32_t> control = frame.ints(bs::array::kControl);
    const View1<std::int32_t> text = frame.ints(bs::array::kText);
    const View1<float> constants = frame.reals(bs::array::kEnvironment);
    TIF1(frame.unit(), s_.fac, s_.nfreq, s_.ndir, s_.ndir2, s_.kinds, s_.nelem, s_.nbody, s_.body,
         control.all(), text.all(), constants.all(), s_.finite_depth, s_.positions,
         frame.density(), s_.gravity, b.mass, b.restoring, b.position, b.cog, s_.ascending,
         s_.symmetry, c.IFILE, c.IRESU, c.ITERM, c.NRPRI, c.PRINAM, c.IPRAMT, c.IUNIT, ierr);
    if (ierr < 0) return;
    s_.traits.external_damping = s_.kinds.external_damping;
    TifKinds& k = s_.kinds;
    // The answer of keep_kind replaces the flag, so a kind turned down here gets no array, is not
    // read and leaves its index words alone. Added mass passes -1 for the directions because it
    // depends on frequency only.
    k.added_mass = frame.keep_kind(k.added_mass, "Added mass and damping", s_.nfreq, -1);
    k.excitation = frame.keep_kind(k.excitation, "Excitation forces", s_.nfreq, s_.ndir);
    k.motion = frame.keep_kind(k.motion, "Motion transfer functions", s_.nfreq, s_.ndir);
    k.momentum_drift = frame.keep_kind(k.momentum_drift, "Drift forces", s_.nfreq, s_.ndir);
    k.pressure_drift = frame.keep_kind(k.pressure_drift, "Drift forces", s_.nfreq, s_.ndir);
    k.drift_damping = frame.keep_kind(k.drift_damping, "Wave drift damping", s_.nfreq, s_.ndir);
    k.difference = frame.keep_kind(k.difference, "Difference-frequency forces", s_.nfreq, s_.ndir);
    k.sum = frame.keep_kind(k.sum, "Sum-frequency forces", s_.nfreq, s_.ndir);
    // Counts whose arrays would not even have a size in the store are refused here.
    const std::int64_t nd = s_.ndir, nf = s_.nfreq, ne = s_.nelem;
    // The two largest sizes that arrays() can ask for, worked in 64 bits because arrays() does the
    // same sums in 32. With 36 directions, 100 frequencies and 36 elements they are 136 + 43200 =
    // 43336 and 73 * 100 = 7300. A new array with a larger formula has to be added here.
    const std::int64_t largest = std::max((nd + nf) + 12 * nd * nf, (2 * ne + 1) * nf);
    // Negative counts are tested on their own, since two of them would give a positive product and
    // could pass the size test.
    if (nd < 0 || nf < 0 || largest > std::numeric_limits<std::int32_t>::max()) {
      frame.report(Line().x(5).a("Counts too large: directions ").i(s_.ndir, 0)
                       .a(", frequencies ").i(s_.nfreq, 0).str());
      ierr = -1;
    }
  }

  // Sizes follow from the counts alone, so select must have succeeded. Arrays by direction and
  // frequency begin with r words, one per direction and one per frequency, followed by blocks of
  // nn values. These lengths must match the start words set in register_groups.
  std::vector<ImportArray> arrays() const override {
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t nn = s_.ndir * s_.nfreq;
    const TifKinds& k = s_.kinds;
    std::vector<ImportArray> a;
    if (k.added_mass) {
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassEntries, true,
                   3 * s_.nelem + 2, 1110, 1210});
      // Two values per stored element plus one further word, for each frequency: 10 elements and
      // 20 frequencies need 21 * 20 = 420 words.
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassValues, false,
                   (2 * s_.nelem + 1) * s_.nfreq, 1120, 1220});
    }
    if (k.excitation)
      a.push_back({ImportKind::kExcitation, bs::array::kWaveForceTrf, false, r + 12 * nn, 1130,
                   1230});
    if (k.motion)
      a.push_back({ImportKind::kMotionTrf, bs::array::kMotionTrf, false, r + 12 * nn, 1140, 1240});
    // Both drift kinds share one array with room for six components, though momentum conservation
    // supplies only three.
    if (k.momentum_drift || k.pressure_drift)
      a.push_back({ImportKind::kDrift, bs::array::kDrift, false, r + 6 * nn, 1150,
                   k.momentum_drift ? 1250 : 1260});
    if (k.drift_damping)
      a.push_back({ImportKind::kDriftDamping, bs::array::kNewmanDamping, false, r + 9 * nn, 1155,
                   1265});
    // Difference and sum forces share one array. With ndir2 at 1 it is as long as a transfer
    // function array, r + 12 * nn.
    if (k.difference || k.sum)
      a.push_back({ImportKind::kQtf, bs::array::kQtf, false, r + 6 * (s_.ndir2 + 1) * nn, 1160,
                   1270});
    return a;
  }

  // Clears the status words of the kinds about to be read, then passes TIF2 the storage together
  // with the values TIF1 left in the state. The arrays listed by arrays() must exist by now.
  void parse(ImporterFrame& frame, std::int32_t& ierr) override {
    const TifKinds& k = s_.kinds;
    const bool quadratic = k.difference || k.sum;
    const bool drift = k.momentum_drift || k.pressure_drift;
    // The second quadratic array goes with the quadratic forces read.
    if (quadratic && !frame.reals(bs::array::kDiffractedTrf).empty()) {
      frame.label = kLabelSecondQuadratic;
      DMSFRE(frame.call().iwa, bs::array::kDiffractedTrf, kLabelSecondQuadratic, ierr);
      if (ierr < 0) return;
    }
    frame.label = 1270;
    // The components registered are those of this file; the words of kinds not read are kept.
    const auto stat = frame.body_status();
    // Without this, a component registered by an earlier import but absent from this file would
    // still be counted in register_groups.
    if (quadratic)
      for (std::int32_t w = 1; w <= kDofs; ++w) stat.at(bs::BodyStat::kQtf, w) = 0;
    if (drift)
      for (std::int32_t w = 1; w <= kDofs; ++w) stat.at(bs::BodyStat::kDriftForces, w) = 0;
    // Gives TIF2 an empty span for a kind not selected, so data already stored for that kind
    // cannot be overwritten through it.
    auto reals = [&](bool selected, std::int32_t array) {
      return selected ? frame.reals(array).all() : std::span<float>{};
    };
    const std::span<std::int32_t> elements =
        k.added_mass ? frame.ints(bs::array::kAddedMassEntries).all() : std::span<std::int32_t>{};
    const auto constants =
        layout::record_view(bs::environment::kLayout, frame.reals(bs::array::kEnvironment));
    TIF2(frame.unit(), s_.fac, s_.nfreq, s_.ndir, frame.buffers().position,
         constants(bs::environment::kWaterDepth), s_.finite_depth, k, s_.ascending, elements,
         reals(k.added_mass, bs::array::kAddedMassValues),
         reals(k.excitation, bs::array::kWaveForceTrf), reals(k.motion, bs::array::kMotionTrf),
         reals(drift, bs::array::kDrift), reals(k.drift_damping, bs::array::kNewmanDamping),
         reals(quadratic, bs::array::kQtf), stat.words().all(), s_.gravity, s_.body, s_.positions,
         frame.call().IUNIT, ierr);
    if (ierr < 0) return;
    const auto idx = frame.body_index();
    // The drift damping's words describe the array read; without it they are kept.
    if (k.drift_damping) {
      // The counts for drift damping are written here; register_groups adds only the start words
      // and the marker.
      idx(bs::BodyIdx::kNewerDampingSymmetry) = 0;
      idx(bs::BodyIdx::kNewerDampingDirections) = s_.ndir;
      idx(bs::BodyIdx::kNewerDampingFrequencies) = s_.nfreq;
    }
    // The one place where the caller's IDRIFT changes; otherwise it keeps the value it came in
    // with.
    if (stat(bs::BodyStat::kDriftDamping) == 2) idrift_ = 2;
  }

  // Relies on the component status words as they stand after parse. Index words are written only
  // for selected kinds, so groups from earlier imports stay registered.
  void register_groups(ImporterFrame& frame) override {
    const auto idx = frame.body_index();
    const auto stat = frame.body_status();
    const TifKinds& k = s_.kinds;
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t nn = s_.ndir * s_.nfreq;
    // Puts into the group's own status word how many of its six component words reach at_least,
    // leaving those six unchanged: 1, 0, 1, 0, 1, 0 gives 3.
    auto count = [&](bs::StatusWord group, std::int32_t at_least) {
      std::int32_t n = 0;
      for (std::int32_t w = 1; w <= kDofs; ++w)
        if (stat.at(group, w) >= at_least) ++n;
      stat(group) = n;
    };
    if (k.added_mass) {
      idx(bs::BodyIdx::kAddedMassFrequencies) = s_.nfreq;
      idx(bs::BodyIdx::kAddedMassTerms) = s_.nelem;
      idx(kAddedMassOne) = 1;
      idx(kAddedMassTwo) = 1;
      stat(bs::BodyStat::kFrequencyAddedMass) = 1;
      announce(frame, "Added mass and damping have been selected", 41,
               bs::slot::kRetardationText);
    }
    auto transfer = [&](bs::IndexWord dirs, bs::IndexWord freqs, bs::IndexWord one,
                        bs::IndexWord dofs, bs::IndexWord symmetry) {
      idx(dirs) = s_.ndir;
      idx(freqs) = s_.nfreq;
      idx(one) = 1;
      // Each component owns 2 * nn words after the r leading ones. With 8 directions and 30
      // frequencies, r is 38 and nn 240: component 1 starts at word 39, component 2 at 519 and
      // component 6 at 2439, ending at 2918, the size asked for in arrays().
      for (std::int32_t c = 1; c <= kDofs; ++c) idx.at(dofs, c - 1) = r + 1 + 2 * nn * (c - 1);
      idx(symmetry) = 0;
    };
    if (k.excitation) {
      transfer(bs::BodyIdx::kWaveTrfDirections, bs::BodyIdx::kWaveTrfFrequencies, kWaveTrfOne,
               bs::BodyIdx::kWaveTrfDofs, bs::BodyIdx::kWaveTrfSymmetry);
      count(bs::BodyStat::kWaveTrf, 1);
      announce(frame, "Diffraction exciting forces have been selected", 46,
               bs::slot::kWaveForceText);
    }
    if (k.difference || k.sum) {
      idx(kQtfDefined) = 1;
      for (std::int32_t c = 1; c <= kDofs; ++c)
        idx.at(bs::BodyIdx::kQtfDofs, c - 1) = r + 1 + (s_.ndir2 + 1) * nn * (c - 1);
      idx(bs::BodyIdx::kQtfFrequencies) = s_.nfreq;
      idx(bs::BodyIdx::kQtfFrequencies2) = 1;
      idx(bs::BodyIdx::kQtfDirections) = s_.ndir;
      idx(bs::BodyIdx::kQtfDirections2) = s_.ndir2;
      // Sum forces decide the mode when both quadratic kinds are selected.
      idx(bs::BodyIdx::kQtfMode) = k.sum ? 2 : 1;
      idx(kQtfSymmetry) = 0;
      count(bs::BodyStat::kQtf, 1);
      announce(frame, "Quadratic wave force coeff. have been selected", 47, bs::slot::kQtfText);
    }
    if (k.motion) {
      transfer(bs::BodyIdx::kMotionTrfDirections, bs::BodyIdx::kMotionTrfFrequencies,
               kMotionTrfOne, bs::BodyIdx::kMotionTrfDofs, bs::BodyIdx::kMotionTrfSymmetry);
      count(bs::BodyStat::kMotionTrf, 1);
      announce(frame, "Respones amplitude operators have been selected", 47,
               bs::slot::kMotionText);
    }
    if (k.momentum_drift || k.pressure_drift) {
      idx(bs::BodyIdx::kDriftDirections) = s_.ndir;
      idx(bs::BodyIdx::kDriftFrequencies) = s_.nfreq;
      idx(kDriftOne) = 1;
      idx(bs::BodyIdx::kDriftSymmetry) = 0;
      // Drift components are packed: only those present take a block of nn words. With components
      // 1, 2 and 6 present, they start at r + 1, r + 1 + nn and r + 1 + 2 * nn, while 3 to 5
      // repeat the start of component 2. Look at the status word before using a start word.
      std::int32_t present = 0;
      for (std::int32_t c = 1; c <= kDofs; ++c) {
        if (stat.at(bs::BodyStat::kDriftForces, c) == 1) ++present;
        idx.at(bs::BodyIdx::kDriftDofs, c - 1) = r + 1 + nn * (present - 1);
      }
      count(bs::BodyStat::kDriftForces, 1);
      announce(frame,
               k.momentum_drift ? "Drift forces - Momentum Conservation have been selected"
                                : "Drift forces - Pressure Integration have been selected",
               54, bs::slot::kDriftText);
    }
    if (k.drift_damping) {
      idx(kNewmanOne) = 1;
      // Nine blocks of nn words, one value per direction and frequency, matching the r + 9 * nn
      // words sized in arrays().
      for (std::int32_t b = 1; b <= 9; ++b)
        idx.at(bs::BodyIdx::kNewerDampingWords, b - 1) = r + 1 + nn * (b - 1);
      // One blank line and no page check before this one.
      const std::string message = "Wave drift damping has been selected";
      PRILFD(1, frame.call().IUNIT);
      PRITEX(message, frame.call().IUNIT);
      PRITEX(std::string(54, '-'), frame.call().IUNIT);
      frame.put_text(bs::slot::kDriftDampingText);
    }
  }

 private:
  // A kind registered: its message over a rule of `dashes` on the print file, and the
  // identifying text into its slot.
  static void announce(ImporterFrame& frame, std::string_view message, std::size_t dashes,
                       layout::word_t<bs::slot::kLayout> offset) {
    // Three lines are asked for because three follow: a blank one, the message and the rule. Keep
    // the number in step with the output.
    PGCHCK(3);
    PRILFD(1, frame.call().IUNIT);
    PRITEX(message, frame.call().IUNIT);
    PRITEX(std::string(dashes, '-'), frame.call().IUNIT);
    frame.put_text(offset);
  }

  // The first heading record of the file on the print file and the terminal, its first three
  // lines into the text store.
  bool dump_heading(ImporterFrame& frame, std::int32_t& ierr) {
    const ImporterCall& c = frame.call();
    std::int32_t nrec = 0, kind = 0, st = 0;
    std::array<std::int32_t, 3> dims{};
    GNRC(frame.unit(), "TEXT    ", nrec, dims, kind, c.IUNIT, st);
    if (st < 0) {
      ierr = -1;
      return false;
    }
    // A file without a heading record is no error; the text store is then left as it was.
    if (nrec > 0) {
      std::vector<std::string> lines(kHeadingLines, std::string(kLineLength, ' '));
      std::int32_t nlines = 0;
      GTXT(frame.unit(), "TEXT    ", lines, nlines, c.IUNIT, st);
      if (st < 0) {
        ierr = -1;
        return false;
      }
      // The count comes from the reader, while the vector holds ten lines, so it is limited before
      // it serves as a loop bound.
      nlines = std::clamp(nlines, 0, kHeadingLines);
      // The two extra lines are the blank one and the starting banner.
      PGCHCK(nlines + 2);
      frame.report("");
      frame.report("***** START DUMP OF FILE HEADING **" + std::string(35, '*'));
      const View1<std::string> line(lines);
      for (std::int32_t l = 1; l <= nlines; ++l) frame.report(line(l).substr(0, kHeadingShown));
      const View1<std::int32_t> text = frame.ints(bs::array::kText);
      const std::int32_t per_line = kHeadingStored / 4;
      for (std::int32_t l = 1; l <= std::min(nlines, kHeadingPacked); ++l) {
        const std::int32_t at = 1 + per_line * (l - 1);
        if (at + per_line - 1 <= text.size())
          CHAHOL(line(l).substr(0, kHeadingStored), text.span(at, per_line), kHeadingStored);
      }
    }
    PGCHCK(2);
    frame.report("");
    frame.report("***** END DUMP OF FILE HEADING ****" + std::string(35, '*'));
    return true;
  }

  TifImportState& s_;
  std::int32_t& idrift_;
};

}  // namespace

void RTIF(std::span<std::int32_t> iwa, std::int32_t& IDRIFT, std::int32_t& IFILE,
          std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
          std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
          std::int32_t IUNIT, std::int32_t& ierr) {
  TifImportState& s = state();
  // The state outlives the call, so the kinds and the damping switch of the last file must be
  // cleared before the stages run.
  s.kinds = TifKinds{};
  s.traits = kTifTraits;
  TifStages stages(s, IDRIFT);
  run_importer(s.traits, stages, s.buffers,
               ImporterCall{iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT}, ierr);
}

}  // namespace orva
