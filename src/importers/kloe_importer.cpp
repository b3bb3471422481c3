/*
 * Imports a KLOE result file as one set of stages run by the shared importer frame. RKLOE clears
 * the module state, wraps it in a KloeStages object and hands both to run_importer. The select
 * stage reads the header and settles which kinds are wanted; arrays turns the counts into storage
 * requests, parse lets KLOE2 fill that storage, and register_groups writes the body index words
 * that locate the data. The remaining stages offer mass, stiffness and external damping taken from
 * the header. The stages share KloeImportState, so each relies on what select and parse have left
 * there.
 */
#include "importers/kloe_importer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/format.h"
#include "base/module_state.h"
#include "dialogue/menus.h"
#include "importers/importer_frame.h"
#include "importers/kloe_file.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using namespace import_words;

namespace bs = body_store;

constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kLabelHeader = 1000;
// These values are both the IDRIFT codes KLOE2 expects and the positions of the two lines in the
// method menu, so the menu lines can't be reordered alone.
constexpr std::int32_t kSimplified = 1, kNewman = 2;
// Positions of the first two lines in the menu about the QTF diagonal; the third line needs no
// constant because it changes no flag.
constexpr std::int32_t kStoreDiagonal = 1, kNoDriftDamping = 2;

// cog_before_mass goes with mass_defaults, which takes the centre of gravity from the buffers to
// move the inertia to the body origin. The file type is ASCII although the default name ends in
// .bin.
constexpr ImporterTraits kKloeTraits = {
    .name = "RKLOE",
    .program_word = "KLOE ",
    .default_file = "kloe.bin",
    .file_type = ftype::kAscii,
    .announcement = "The file contains results from KLOE ",
    .selection = KindSelection::kFirstReadingStage,
    .text_title = "Identifying text for hydrodynamic coeff.",
    .tail = {.stiffness_question =
                 "SPECIFY HYDROSTATIC STIFFNESS (linear input stiffness included)?"},
    .labels = {.mass_question = 6300,
               .mass = 6200,
               .cog = 6300,
               .position_question = 6400,
               .position = 6500},
    .cog_before_mass = true,
    .external_damping = true,
};

// The driver's state between calls; everything but the answer of the drift-damping choice menu
// is set anew at every call.
struct KloeImportState {
  ImporterBuffers buffers;
  std::int32_t nfreq = 0, nfreq2 = 0, ndir = 0, ndir2 = 0, nelem = 0;
  KloeKinds kinds;
  bool lorder = false, lextd = false;
  std::array<float, 36> stiffness{};  // column by column
  std::array<float, 36> damping{};
  std::array<float, 7> bmass{};  // the file's M, RXX, 0, RYY, 0, 0, RZZ
  // One flag per Newman component, 1 where KLOE2 has read it; register_groups derives the start
  // words from these flags.
  std::array<std::int32_t, 9> newman{};
  // Last answer of the menu about the QTF diagonal, offered again as the default; 0 until one has
  // been given.
  std::int32_t qtf_answer = 0;
};
KloeImportState& state() {
  // The lambda restores every field to its default, qtf_answer included, whereas RKLOE carries
  // that answer over.
  return module_instance<KloeImportState>([] { state() = KloeImportState{}; });
}

// Gives exactly n characters: shorter text is filled with blanks and longer text is cut at n.
std::string padded(std::string_view text, std::size_t n) {
  std::string s(text);
  s.resize(n, ' ');
  return s;
}

class KloeStages : public ImporterStages {
 public:
  // Both references must outlive the object. idrift_ is bound to the IDRIFT argument of RKLOE, so
  // a method chosen in the menu reaches the caller as well.
  KloeStages(KloeImportState& s, std::int32_t& idrift) : s_(s), idrift_(idrift) {}

  // Works with a local status and sets ierr to -1 only on failure, leaving it untouched otherwise.
  // The flags in kinds are final when this returns, and the sizes in arrays and the spans in parse
  // depend on them.
  void select(ImporterFrame& frame, std::int32_t& ierr) override {
    const ImporterCall& c = frame.call();
    ImporterBuffers& b = frame.buffers();
    frame.label = kLabelHeader;
    frame.report("");
    frame.report("***** START DUMP OF FILE HEADING **" + std::string(35, '*'));
    std::int32_t status = 0;
    std::string title;
    KLOE1(frame.unit(), s_.nfreq, s_.nfreq2, s_.ndir, s_.ndir2, s_.kinds, s_.nelem, s_.lextd,
          s_.damping, frame.density(), frame.gravity(), s_.bmass, s_.stiffness, b.cog, title,
          s_.lorder, c.IFILE, c.IRESU, c.ITERM, c.NRPRI, c.PRINAM, c.IPRAMT, c.IUNIT, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    b.text[0] = padded(title, bs::slot::kLineLength);
    // The stiffness offered: the upper terms of the heave, roll and pitch rows.
    const Matrix1<const float> k(s_.stiffness, 6, 6);
    // The order of these eight terms is a contract with fill_stiffness, which puts them back by
    // position: the fourth is k(4, 4) in both places.
    b.restoring = {k(3, 3), k(3, 4), k(3, 5), k(4, 4), k(4, 5), k(4, 6), k(5, 5), k(5, 6)};
    PGCHCK(2);
    frame.report("");
    frame.report("***** END DUMP OF FILE HEADING ****" + std::string(35, '*'));

    std::array<std::int32_t, 2> idword{};
    if (s_.kinds.drift_damping) {
      PRILFD(2, c.IUNIT);
      std::string menu_title = padded("Wave drift damping calculation method:", 70);
      const std::vector<std::string> alts = {padded("Simplified method", 70),
                                             padded("Newmans method", 70)};
      // The current method is the default offered. It is replaced only after the menu succeeds, so
      // a failed menu leaves the caller's IDRIFT as it was.
      std::int32_t choice = idrift_;
      MENU(c.IFILE, c.IRESU, idword, menu_title, 2, alts, 0, choice, status);
      if (status < 0) {
        ierr = -1;
        return;
      }
      idrift_ = choice;
    }
    // The simplified method needs the mean drift forces of the diagonal.
    if (idrift_ == kSimplified && !s_.kinds.mean_drift) {
      PRILFD(3, c.IUNIT);
      PRITEX("The diagonal of the QTF matrix must be stored to be able to calculate the wave "
             "drift damping forces.",
             c.IUNIT);
      PRILFD(2, c.IUNIT);
      std::string menu_title = padded("Wave drift damping calculation:", 64);
      const std::vector<std::string> alts = {
          padded("Store QTF diagonal", 64),
          padded("Do not store wave drift damping coefficients", 64),
          padded("Keep selection (icof=1,QTF)", 64)};
      std::int32_t choice = s_.qtf_answer;
      MENU(c.IFILE, c.IRESU, idword, menu_title, 3, alts, 0, choice, status);
      if (status < 0) {
        ierr = -1;
        return;
      }
      s_.qtf_answer = choice;
      // Setting the flag here is enough to get the diagonal: arrays then requests its storage,
      // parse passes the span and register_groups records it.
      if (choice == kStoreDiagonal) s_.kinds.mean_drift = true;
      if (choice == kNoDriftDamping) s_.kinds.drift_damping = false;
    }
  }

  // Sizes come from the counts KLOE1 handed back, so select must have succeeded first. The
  // conditions here must agree with those in parse, which asks the frame for the same arrays.
  std::vector<ImportArray> arrays() const override {
    // One word for each heading and each period stands ahead of the coefficients in the arrays
    // sized with r. With 3 headings and 4 periods r is 7, and the coefficients start at word 8.
    const std::int32_t r = s_.ndir + s_.nfreq;
    const std::int32_t nn = s_.ndir * s_.nfreq;
    // The halving in qtf_pairs is exact because NFREQ2 equals NFREQ, which makes nfreq * (nfreq2 +
    // 1) even. For 4 periods and 3 headings: 4 * 3 * 5 * 4 / 2 = 120 words for each of the six
    // components.
    const std::int32_t g = kloe::qtf_pairs(s_.nfreq, s_.ndir, s_.nfreq2, s_.ndir2);
    std::vector<ImportArray> a;
    if (s_.kinds.added_mass) {
      // With 36 matrix elements the entry list takes 3 * 36 + 2 = 110 words, and the values take 2
      // * 36 + 1 = 73 words per period, the sizes KLOE2 expects.
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassEntries, true,
                   3 * kloe::kMatrixElements + 2, 1110, 1210});
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassValues, false,
                   (2 * kloe::kMatrixElements + 1) * s_.nfreq, 1120, 1220});
    }
    if (s_.kinds.motion)
      a.push_back({ImportKind::kMotionTrf, bs::array::kMotionTrf, false, r + 12 * nn, 1140, 1240});
    if (s_.kinds.excitation)
      a.push_back(
          {ImportKind::kExcitation, bs::array::kWaveForceTrf, false, r + 12 * nn, 1150, 1250});
    // The simplified and Newman methods use different arrays, and at most one is requested. This
    // one has no leading r words: it is 7 words per period, whatever the number of headings.
    if (s_.kinds.drift_damping && idrift_ == kSimplified)
      a.push_back({ImportKind::kDriftDamping, bs::array::kDriftDamping, false, 7 * s_.nfreq,
                   1160, 1260});
    if (s_.kinds.drift_damping && idrift_ == kNewman)
      a.push_back(
          {ImportKind::kDriftDamping, bs::array::kNewmanDamping, false, r + 9 * nn, 1160, 1260});
    if (s_.kinds.qtf)
      a.push_back({ImportKind::kQtf, bs::array::kQtf, false, r + 6 * g, 1170, 1270});
    if (s_.kinds.mean_drift)
      a.push_back({ImportKind::kDrift, bs::array::kDrift, false, r + 6 * nn, 1180, 1280});
    return a;
  }

  void parse(ImporterFrame& frame, std::int32_t& ierr) override {
    // Kinds not selected get an empty span, which KLOE2 accepts, so the frame is not asked for an
    // array that was never requested.
    auto reals = [&](bool selected, std::int32_t array) {
      return selected ? frame.reals(array).all() : std::span<float>{};
    };
    const KloeKinds& k = s_.kinds;
    const std::int32_t drift_array =
        idrift_ == kSimplified ? bs::array::kDriftDamping : bs::array::kNewmanDamping;
    // The initialisers are matched by position with the fields of KloeArrays. The float spans all
    // have the same type, so a swapped pair would compile and send data to the wrong array.
    const KloeArrays arrays{
        k.added_mass ? frame.ints(bs::array::kAddedMassEntries).all() : std::span<std::int32_t>{},
        reals(k.added_mass, bs::array::kAddedMassValues),
        reals(k.motion, bs::array::kMotionTrf),
        reals(k.excitation, bs::array::kWaveForceTrf),
        reals(k.drift_damping && (idrift_ == kSimplified || idrift_ == kNewman), drift_array),
        reals(k.mean_drift, bs::array::kDrift),
        reals(k.qtf, bs::array::kQtf)};
    // KLOE2 expects the flags to be zero on entry and marks the components it reads.
    s_.newman.fill(0);
    const ImporterCall& c = frame.call();
    std::int32_t status = 0;
    KLOE2(frame.unit(), s_.nfreq, s_.nfreq2, s_.ndir, s_.ndir2, k, s_.lorder, arrays, idrift_,
          frame.body_status().words().all(), frame.density(), frame.gravity(), s_.newman, c.IFILE,
          c.IRESU, c.ITERM, c.NRPRI, c.PRINAM, c.IPRAMT, c.IUNIT, status);
    if (status < 0) ierr = -1;
  }

  // Must follow parse, since the status flags and Newman flags it counts are set by KLOE2. Start
  // words are counted from 1 within each array.
  void register_groups(ImporterFrame& frame) override {
    const auto idx = frame.body_index();
    const auto stat = frame.body_status();
    const std::int32_t first = s_.ndir + s_.nfreq + 1;
    const std::int32_t nn = s_.ndir * s_.nfreq;
    const std::int32_t g = kloe::qtf_pairs(s_.nfreq, s_.ndir, s_.nfreq2, s_.ndir2);
    // The number of the six flags after `word` that are set.
    auto flags = [&](bs::StatusWord word, bool above_zero) {
      // For QTF any positive flag counts; for the other kinds only the value 1 does. Flags 1, 0,
      // 2, 0, 1, 0 give 3 with above_zero and 2 without.
      std::int32_t n = 0;
      for (std::int32_t m = 1; m <= kDofs; ++m)
        n += above_zero ? (stat.at(word, m) > 0 ? 1 : 0) : (stat.at(word, m) == 1 ? 1 : 0);
      return n;
    };
    const KloeKinds& k = s_.kinds;
    if (k.added_mass) {
      idx(bs::BodyIdx::kAddedMassFrequencies) = s_.nfreq;
      idx(bs::BodyIdx::kAddedMassTerms) = kloe::kMatrixElements;
      idx(kAddedMassOne) = 1;
      idx(kAddedMassTwo) = 1;
      announce(frame, "Added mass and damping have been selected", 41,
               bs::slot::kRetardationText);
    }
    if (k.qtf) {
      idx(bs::BodyIdx::kRqtfStart) = 1;
      for (std::int32_t m = 1; m <= kDofs; ++m)
        idx.at(bs::BodyIdx::kQtfDofs, m - 1) = first + (m - 1) * g;
      idx(bs::BodyIdx::kQtfFrequencies) = s_.nfreq;
      idx(bs::BodyIdx::kQtfFrequencies2) = s_.nfreq2;
      idx(bs::BodyIdx::kQtfDirections) = s_.ndir;
      idx(bs::BodyIdx::kQtfDirections2) = s_.ndir2;
      idx(bs::BodyIdx::kQtfMode) = 1;
      idx(bs::BodyIdx::kQtfSymmetry) = 0;
      // The count goes into the word just ahead of the six flags, so the flags themselves are
      // kept.
      stat(bs::BodyStat::kQtf) = flags(bs::BodyStat::kQtf, true);
      announce(frame, "Quadratic wave force coeff. have been selected", 47, bs::slot::kQtfText);
    }
    if (k.motion) {
      idx(bs::BodyIdx::kMotionTrfDirections) = s_.ndir;
      idx(bs::BodyIdx::kMotionTrfFrequencies) = s_.nfreq;
      idx(kMotionTrfOne) = 1;
      // The stride is 2 * nn because each period and heading has two values. With nn = 12 and
      // first = 8 the starts are 8, 32, 56 up to 128, and the last block ends at word 151, the
      // size arrays requested.
      for (std::int32_t m = 1; m <= kDofs; ++m)
        idx.at(bs::BodyIdx::kMotionTrfDofs, m - 1) = first + 2 * (m - 1) * nn;
      stat(bs::BodyStat::kMotionTrf) = flags(bs::BodyStat::kMotionTrf, false);
      announce(frame, "Respones amplitude operators have been selected", 47,
               bs::slot::kMotionText);
    }
    if (k.excitation) {
      idx(bs::BodyIdx::kWaveTrfDirections) = s_.ndir;
      idx(bs::BodyIdx::kWaveTrfFrequencies) = s_.nfreq;
      idx(kWaveTrfOne) = 1;
      for (std::int32_t m = 1; m <= kDofs; ++m)
        idx.at(bs::BodyIdx::kWaveTrfDofs, m - 1) = first + 2 * (m - 1) * nn;
      stat(bs::BodyStat::kWaveTrf) = flags(bs::BodyStat::kWaveTrf, false);
      announce(frame, "1.order excitation forces have been selected", 47,
               bs::slot::kWaveForceText);
    }
    if (k.drift_damping) {
      if (idrift_ == kSimplified) {
        idx(bs::BodyIdx::NWADD) = s_.nfreq;
        idx(bs::BodyIdx::IOFF) = 1;
        announce(frame, "Wave drift damping coeff. for simplified method have been selected", 70,
                 bs::slot::kDriftDampingText);
      } else if (idrift_ == kNewman) {
        idx(bs::BodyIdx::kNewerDampingDirections) = s_.ndir;
        idx(bs::BodyIdx::kNewerDampingSymmetry) = 0;
        idx(bs::BodyIdx::kNewerDampingFrequencies) = s_.nfreq;
        idx(bs::BodyIdx::kNewerDampingStart) = 1;
        const View1<const std::int32_t> newman(s_.newman);
        std::int32_t n = 0;
        // Components that were read are packed without gaps, and the others get start 0. With
        // first = 8, nn = 12 and flags 1, 0, 1, the start words are 8, 0 and 20.
        for (std::int32_t b = 1; b <= 9; ++b) {
          if (newman(b) == 1) ++n;
          idx.at(bs::BodyIdx::kNewerDampingWords, b - 1) =
              newman(b) == 1 ? first + (n - 1) * nn : 0;
        }
        announce(frame, "Wave drift damping coefficients for Newman method have been selected",
                 68, bs::slot::kDriftDampingText);
      } else {
        frame.put_text(bs::slot::kDriftDampingText);
      }
    }
    if (k.mean_drift) {
      idx(bs::BodyIdx::kDriftDirections) = s_.ndir;
      idx(bs::BodyIdx::kDriftFrequencies) = s_.nfreq;
      idx(kDriftOne) = 1;
      std::int32_t n = 0;
      for (std::int32_t m = 1; m <= kDofs; ++m) {
        if (stat.at(bs::BodyStat::kDriftForces, m) == 1) ++n;
        idx.at(bs::BodyIdx::kDriftDofs, m - 1) = first + (n - 1) * nn;
      }
      stat(bs::BodyStat::kDriftForces) = flags(bs::BodyStat::kDriftForces, false);
      announce(frame, "2.order wave drift forces have been selected", 45, bs::slot::kDriftText);
    }
  }

  // The mass moved from the centre of gravity to the body origin; the products of inertia are
  // offered with the minus sign of their prompts.
  void mass_defaults(ImporterFrame& frame) override {
    // The file gives radii of gyration, so each is squared and the squared distance to the axis is
    // added before multiplying by the mass. Mass 1000, rxx 3, yg 0 and zg -2 give 1000 * (9 + 0 +
    // 4) = 13000. The result runs along the lower triangle: xx, xy, yy, xz, yz, zz.
    const View1<const float> file(s_.bmass);
    const float m = file(1), rxx = file(2), ryy = file(4), rzz = file(7);
    const std::array<float, 3>& cog = frame.buffers().cog;
    const float xg = cog[0], yg = cog[1], zg = cog[2];
    frame.buffers().mass = {m,
                            m * (rxx * rxx + yg * yg + zg * zg),
                            -(m * xg * yg),
                            m * (ryy * ryy + zg * zg + xg * xg),
                            -(m * xg * zg),
                            -(m * yg * zg),
                            m * (rzz * rzz + xg * xg + yg * yg)};
  }

  // The whole matrix of the file; the eight terms asked replace its upper terms only.
  void fill_stiffness(ImporterFrame& frame, std::span<float, 36> matrix) override {
    // The copy must come first, or it would overwrite the eight answers. The lower terms keep the
    // file's values: a new k(3, 4) does not change k(4, 3).
    std::copy(s_.stiffness.begin(), s_.stiffness.end(), matrix.begin());
    const Matrix1<float> k(matrix, 6, 6);
    const View1<const float> c(frame.buffers().restoring);
    k(3, 3) = c(1);
    k(3, 4) = c(2);
    k(3, 5) = c(3);
    k(4, 4) = c(4);
    k(4, 5) = c(5);
    k(4, 6) = c(6);
    k(5, 5) = c(7);
    k(5, 6) = c(8);
    frame.body_index()(bs::BodyIdx::ISTMOD) = 1;
  }

  void fill_external_damping(ImporterFrame&, std::span<float, 36> matrix) override {
    std::copy(s_.damping.begin(), s_.damping.end(), matrix.begin());
  }

 private:
  // The message of a kind read, underlined with its own count of "-", and its text slot.
  static void announce(ImporterFrame& frame, std::string_view message, std::size_t dashes,
                       layout::word_t<bs::slot::kLayout> slot) {
    const std::int32_t iunit = frame.call().IUNIT;
    // The three lines checked for are the blank one and the two texts below, so that a message
    // stays with its underline.
    PGCHCK(3);
    PRILFD(1, iunit);
    PRITEX(message, iunit);
    PRITEX(std::string(dashes, '-'), iunit);
    frame.put_text(slot);
  }

  KloeImportState& s_;
  std::int32_t& idrift_;
};

}  // namespace

void RKLOE(std::span<std::int32_t> iwa, std::int32_t& IDRIFT, std::int32_t& IFILE,
           std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr) {
  KloeImportState& s = state();
  const std::int32_t qtf_answer = s.qtf_answer;
  // The reset also meets the entry conditions of KLOE1, which expects the kinds to be all false
  // and the stiffness to be zero; values left from an earlier import would break both.
  s = KloeImportState{};
  s.qtf_answer = qtf_answer;
  KloeStages stages(s, IDRIFT);
  run_importer(kKloeTraits, stages, s.buffers,
               ImporterCall{iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT}, ierr);
}

}  // namespace orva
