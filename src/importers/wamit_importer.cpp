/*
 * Imports a WAMIT listing into the body storage by supplying the stages that run_importer drives.
 * The first stage scans the listing into a shared state, whose counts and flags then decide which
 * arrays are sized, which are filled and which groups are registered. The stages therefore have to
 * run in the order select, arrays, parse, before_register. Quadratic transfer functions come
 * either from the listing or, when it has none, from separate second-order files, whose reading
 * may fail without ending the import.
 */
#include "importers/wamit_importer.h"

#include <array>
#include <filesystem>
#include <limits>
#include <utility>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "importers/importer_frame.h"
#include "importers/wamit_output.h"
#include "importers/wamit_second_order.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

using namespace import_words;

namespace bs = body_store;

constexpr std::int32_t kDofs = 6;
// First and last index words of the QTF group; mark_qtf_absent clears the range between them, both
// ends included.
constexpr auto kQtfDefined = bs::BodyIdx::kRqtfStart;
constexpr auto kQtfSymmetry = bs::BodyIdx::kQtfSymmetry;
constexpr std::int32_t kNameLength = 40;

// The header's symmetry code as far as the table's own headings bear it: the D headings stored
// after its F frequencies (radians) must lie in 0..90 degrees for code 2 and in 0..180 for code
// 1, the sectors the system reader mirrors; a table over the full circle, or with any heading
// below 0, is written without symmetry.
std::int32_t symmetry_of_headings(std::int32_t code, const View1<float>& table, std::int32_t F,
                                  std::int32_t D) {
  constexpr float kTolerance = 0.01f, kHalf = kPiF;
  // A table too short for F + D words is not looked into and the code passes unchanged, as does a
  // code of 0 or less.
  if (code <= 0 || D < 1 || table.size() < F + D) return code;
  const float top = code == 2 ? kHalf / 2 : kHalf;
  for (std::int32_t h = 1; h <= D; ++h) {
    const float b = table(F + h);
    // One heading outside drops the symmetry altogether: code 2 with a heading of 180 degrees
    // (3.14 against 1.58) returns 0, not code 1.
    if (b < -kTolerance || b > top + kTolerance) return 0;
  }
  return code;
}

// Labels of the array steps.
constexpr std::int32_t kLabelScan = 1000;
constexpr std::int32_t kLabelQuestion = 1280;
constexpr std::int32_t kLabelQtfRelease = 1270;
constexpr std::int32_t kLabelQtfDefine = 1180;
constexpr std::int32_t kLabelInfiniteAddedMass = 1190;
constexpr std::int32_t kSecondQuadratic = bs::array::kDiffractedTrf;  // array 88

// The seven mass prompts are the body mass and the lower triangle of the inertia matrix row by
// row, the products with their sign turned.
constexpr ImporterTraits kWamitTraits = {
    .name = "RWAMIT",
    .program_word = "WAMIT",
    .default_file = "wamit.out",
    .file_type = ftype::kAscii,
    .announcement = "The file contains results from WAMIT",
    .selection = KindSelection::kScanOfFile,
    .text_title = "Identifying text for hydrodynamic coeff.",
    .tail = {.mass_title = "MASS DATA (BODY FIXED ORIGIN)",
             .mass_prompts = {"BODY MASS", "RIXX", "-RIYX", "RIYY", "-RIZX", "-RIZY", "RIZZ"}},
    .labels = {.define_cog = 6110,
               .define_mass = 6120,
               .mass = 6200,
               .cog = 6300,
               .define_location = 6400,
               .position = 6500,
               .define_stiffness = 6600,
               .stiffness = 6700,
               .damping_question = 6700,
               .define_damping = 6610},
    .external_damping = true,
    .stiffness_reference = StiffnessReference::kInitialPosition,
};

// Kept between calls of RWAMIT, so whatever a new import might inherit has to be reset: scan
// fields in select, the second-order counts in second_order, the flag in before_register.
struct WamitImportState {
  ImporterBuffers buffers;
  WamitScan scan;
  WamitSecondOrder second;
  std::string base;
  // True only after the second-order files have been read to the end; register_all then takes the
  // QTF counts from second instead of scan.
  bool qtf_from_second_order = false;
};
WamitImportState& state() {
  return module_instance<WamitImportState>([] { state() = WamitImportState{}; });
}

std::string banner(std::string_view head) { return std::string(head) + std::string(35, '*'); }

// The second-order files' base name: the name up to its first "." (the whole name when it has
// none or begins with one), relative to the current folder when the file lies below it.
std::string base_name(const std::string& path) {
  namespace fs = std::filesystem;
  std::string name = path;
  // With the error code a missing current folder does not throw; the name is then kept as given.
  std::error_code ec;
  const fs::path rel = fs::path(path).lexically_relative(fs::current_path(ec));
  // A relative path that begins with .. leads out of the current folder, so the full path is kept.
  if (!ec && !rel.empty() && rel.string().rfind("..", 0) != 0) name = rel.string();
  const std::size_t slash = name.find_last_of('/');
  const std::size_t file_start = slash == std::string::npos ? 0 : slash + 1;
  // Searching after the last slash keeps dots in folder names: runs/v1.2/ship.a.out becomes
  // runs/v1.2/ship, while a file called .out stays whole.
  const std::size_t dot = name.find('.', file_start);
  if (dot != std::string::npos && dot > file_start) name.resize(dot);
  return name;
}

// Holds no results of its own: the stages read and fill the state passed in, which must outlive
// the object. Methods other than select expect the scan to have succeeded.
class WamitStages : public ImporterStages {
 public:
  explicit WamitStages(WamitImportState& s) : s_(s) {}

  void select(ImporterFrame& frame, std::int32_t& ierr) override {
    const ImporterCall& c = frame.call();
    PGCHCK(2);
    frame.report("");
    frame.report(banner("***** START DUMP OF FILE HEADING **"));
    frame.label = kLabelScan;
    // The state still holds the previous import's scan, so these three are put back before WAMIT1
    // reads the listing.
    s_.scan.FAC = 1.0f;
    s_.scan.position = {};
    s_.scan.text = std::string(60, ' ');
    WAMIT1(frame.file(), s_.scan, frame.density(), frame.gravity(), dialog(frame), ierr);
    if (ierr < 0) return;
    layout::record_view(bs::environment::kLayout, frame.reals(bs::array::kEnvironment))(
        bs::environment::kWaterDepth) = s_.scan.depth;
    PGCHCK(2);
    frame.report("");
    frame.report(banner("***** END DUMP OF FILE HEADING ****"));
    (void)c;
    // Counts whose arrays would not fit a size of the store are refused.
    const WamitScan& w = s_.scan;
    const std::int64_t F = w.NFREQ1, D = w.NDIR1;
    // Twelve words per cell are a real and an imaginary part for six components. The limit is
    // 536870911 words, so 1000 periods with 40000 headings pass the first test and 50000 headings
    // do not.
    if (F * D * 12 + F + D > std::numeric_limits<std::int32_t>::max() / 4 ||
        D * F * (w.NDIR2 + 1) * 6 > std::numeric_limits<std::int32_t>::max() / 4) {
      frame.report(Line().x(5).a("Counts too large: periods ").i(w.NFREQ1, 0).a(", headings ")
                       .i(w.NDIR1, 0).str());
      ierr = -1;
      return;
    }
    // The second quadratic array is released with a bidirectional kind (never defined here).
    if (bidirectional()) {
      frame.label = 1170;
      DMSFRE(c.iwa, kSecondQuadratic, 1170, ierr);
    }
  }

  // The listing itself brings QTF data when this holds. It steers sizing, reading and registration
  // alike, so its answer must not change between the stages.
  bool bidirectional() const { return s_.scan.bi_momentum || s_.scan.bi_pressure; }
  // Words of one QTF component. The division comes last because NFREQ2 + 1 may be odd: 4
  // directions, 10 frequencies, NDIR2 0 and NFREQ2 2 give 4 * 10 * 1 * 3 / 2 = 60.
  std::int32_t qtf_block() const {
    const WamitScan& w = s_.scan;
    return w.NDIR1 * w.NFREQ1 * (w.NDIR2 + 1) * (w.NFREQ2 + 1) / 2;
  }

  // The sizes here must agree with the offsets register_all writes, as both describe the same
  // layout of headings, frequencies and component blocks.
  std::vector<ImportArray> arrays() const override {
    const WamitScan& w = s_.scan;
    const std::int32_t F = w.NFREQ1, D = w.NDIR1;
    const std::int32_t d = std::min(w.NELEM, 36);
    std::vector<ImportArray> a;
    if (w.added_mass) {
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassEntries, true, 3 * d + 2,
                   1110, 1210});
      a.push_back({ImportKind::kAddedMassDamping, bs::array::kAddedMassValues, false,
                   (2 * d + 1) * F, 1120, 1220});
    }
    if (w.haskind || w.diffraction)
      a.push_back({ImportKind::kExcitation, bs::array::kWaveForceTrf, false, D + F + 12 * D * F,
                   1130, 1230});
    if (w.rao)
      a.push_back({ImportKind::kMotionTrf, bs::array::kMotionTrf, false, D + F + 12 * D * F,
                   1140, 1240});
    if (w.momentum || w.pressure)
      a.push_back({ImportKind::kDrift, bs::array::kDrift, false, D + F + 6 * D * F, 1150,
                   w.momentum ? 1250 : 1260});
    if (bidirectional())
      a.push_back({ImportKind::kQtf, bs::array::kQtf, false, D + F + 6 * qtf_block(), 1160,
                   1270});
    return a;
  }

  void parse(ImporterFrame& frame, std::int32_t& ierr) override {
    WamitScan& w = s_.scan;
    // Status words 48-53 describe the QTF group: cleared only when it is read anew.
    if (bidirectional())
      for (std::int32_t c = 1; c <= kDofs; ++c) frame.body_status().at(bs::BodyStat::kQtf, c) = 0;
    // Likewise the component flags of the other kinds read anew (words 10-15, 17-22, 28-33):
    // a second import registers the components of its own listing only.
    const std::pair<bool, bs::StatusWord> anew[] = {
        {w.haskind || w.diffraction, bs::BodyStat::kWaveTrf},
        {w.rao, bs::BodyStat::kMotionTrf},
        {w.momentum || w.pressure, bs::BodyStat::kDriftForces}};
    // Only the six component flags are cleared here; register_all later writes the group's own
    // word from their count.
    for (const auto& [read, word] : anew)
      if (read)
        for (std::int32_t c = 1; c <= kDofs; ++c) frame.body_status().at(word, c) = 0;
    // A kind that was not chosen gets an empty view, so an array that arrays() did not ask for is
    // never looked up.
    const auto reals = [&](bool chosen, std::int32_t array) {
      return chosen ? frame.reals(array) : View1<float>();
    };
    const WamitArrays a{
        w.added_mass ? frame.ints(bs::array::kAddedMassEntries) : View1<std::int32_t>(),
        reals(w.added_mass, bs::array::kAddedMassValues),
        reals(w.haskind || w.diffraction, bs::array::kWaveForceTrf),
        reals(w.rao, bs::array::kMotionTrf),
        reals(w.momentum || w.pressure, bs::array::kDrift),
        reals(bidirectional(), bs::array::kQtf),
        frame.body_status().words()};
    WAMIT2(frame.file(), w, a, frame.density(), frame.gravity(), dialog(frame), ierr);
    if (ierr < 0) return;
    frame.buffers().mass = w.mass;
    frame.buffers().restoring = w.restoring;
    frame.buffers().position = w.position;
    frame.buffers().cog = w.cog;
    frame.buffers().text[0] = w.text;
    frame.buffers().text[1] = std::string(60, ' ');
  }

  // Second-order files, then the registration with its QTF symmetry dialogue.
  void before_register(ImporterFrame& frame, std::int32_t& ierr) override {
    s_.qtf_from_second_order = false;
    if (!bidirectional()) {
      // Offered only when the listing itself holds no QTF data, since both would fill the same
      // array.
      second_order(frame, ierr);
      if (ierr < 0) return;
    }
    keep_infinite_added_mass(frame, ierr);
    if (ierr < 0) return;
    register_all(frame, ierr);
  }

  // A body of type 1 keeps the listing's own infinite-frequency added mass where the retardation
  // functions put theirs (the extra damping after it starts at zero); for the other types that
  // array means something else. Done before the registration, whose views the store's moves
  // would leave behind.
  void keep_infinite_added_mass(ImporterFrame& frame, std::int32_t& ierr) {
    const WamitScan& w = s_.scan;
    if (!w.added_mass || !w.infinite_found || frame.body_index()(bs::BodyIdx::IBDTYP) != 1) return;
    const ImporterCall& c = frame.call();
    frame.label = kLabelInfiniteAddedMass;
    DMSFRE(c.iwa, bs::array::kAddedMass, kLabelInfiniteAddedMass, ierr);
    std::int32_t iptr = 0;
    if (ierr >= 0)
      DEFAL1(c.iwa, bs::array::kAddedMass, 72, ISETMC(mc::kWordsPerReal), iptr,
             kLabelInfiniteAddedMass, ierr);
    if (ierr < 0) return;
    const View1<float> a26 = frame.reals(bs::array::kAddedMass);
    RZERO(a26.all(), 72);
    // Words 1 to 36 receive the added mass; words 37 to 72 keep the zeros for the extra damping.
    for (std::int32_t k = 1; k <= 36; ++k) a26(k) = View1<const float>(w.infinite_added)(k);
    frame.body_status()(bs::BodyStat::kAddedMass) = 1;
    frame.report("");
    frame.report("     Added mass at infinite frequency from the period-zero block");
  }

  // Empty because register_all, called from before_register, has already registered the groups.
  void register_groups(ImporterFrame&) override {}

  bool asks_external_damping(ImporterFrame&) override { return s_.scan.external_damping; }

  void fill_external_damping(ImporterFrame&, std::span<float, 36> matrix) override {
    // Element (i, j) of the file stays element (i, j): both are column by column.
    std::copy(s_.scan.damping.begin(), s_.scan.damping.end(), matrix.begin());
  }

 private:
  static WamitDialog dialog(ImporterFrame& frame) {
    const ImporterCall& c = frame.call();
    return WamitDialog{c.IFILE, c.IRESU, c.ITERM, c.NRPRI, c.PRINAM, c.IPRAMT, c.IUNIT};
  }

  // Calls REWASOF twice: the first pass finds the counts that size the QTF array, the second fills
  // it. Declining the question is no error and leaves the registered QTF group as it was.
  void second_order(ImporterFrame& frame, std::int32_t& ierr) {
    const ImporterCall& c = frame.call();
    const std::int32_t t = c.ITERM;
    write_line(t, "");
    write_line(t, "     You may read second-order forces from");
    write_line(t, "     WAMIT files  .11  or   .12");
    write_line(t, "     given for    SUM  or DIFFERENCE frequencies.");
    frame.label = kLabelQuestion;
    std::int32_t idef = 0, ians = 0;
    YESNO(c.IFILE, c.IRESU, idword_, "Read QTF data ?", idef, ians, ierr);
    if (ierr < 0 || ians != 1) return;
    std::string base = base_name(units().inquire(frame.unit()).name);
    // The name is only lengthened here, never cut, and the question is told its actual size.
    if (base.size() < kNameLength) base.resize(kNameLength, ' ');
    std::string question = "WAMIT file name without extension";
    INPTEX(c.IFILE, c.IRESU, idword_, question, 1, static_cast<std::int32_t>(base.size()), base,
           ierr);
    if (ierr < 0) return;
    s_.base = base;
    WamitSecondOrder& so = s_.second;
    // Clears the counts of an earlier import, which the tests on sum and difference could
    // otherwise take for new ones.
    so = WamitSecondOrder{};
    const WamitDialog d = dialog(frame);
    // Reading errors go into this local status, not into ierr, so a failed second-order file costs
    // the QTF group but not the rest of the import.
    std::int32_t status = 0;
    REWASOF(1, so, s_.base, s_.scan.length, frame.gravity(), frame.density(),
            frame.body_status().words(), frame.body_index().words(), View1<float>(), d, status);
    // Nothing to read: returns before the stored QTF array is released.
    if (so.sum == 0 && so.difference == 0) return;
    // The QTF array is taken apart now: any failure from here on marks the group absent.
    const std::int64_t Q = static_cast<std::int64_t>(so.NDIR1) * so.NFREQ1 * (so.NDIR2 + 1) *
                           (so.NFREQ2 + 1) / 2;
    const std::int64_t words = so.NDIR1 + so.NFREQ1 + so.M * Q;
    frame.label = kLabelQtfRelease;
    DMSFRE(c.iwa, bs::array::kQtf, kLabelQtfRelease, status);
    // Index and status words are cleared at once, so the early returns below cannot leave them
    // describing an array that is gone.
    mark_qtf_absent(frame);
    if (status < 0 || words > std::numeric_limits<std::int32_t>::max() / 4) {
      ERRMES("RWAMIT", kLabelQtfRelease, c.IUNIT, -1);
      return;
    }
    frame.label = kLabelQtfDefine;
    std::int32_t iptr = 0;
    DEFAL1(c.iwa, bs::array::kQtf, static_cast<std::int32_t>(words),
           ISETMC(mc::kWordsPerReal), iptr, kLabelQtfDefine, status);
    if (status < 0) {
      ERRMES("RWAMIT", kLabelQtfDefine, c.IUNIT, -1);
      return;
    }
    RZERO(frame.reals(bs::array::kQtf).all(), static_cast<std::int32_t>(words));
    REWASOF(2, so, s_.base, s_.scan.length, frame.gravity(), frame.density(),
            frame.body_status().words(), frame.body_index().words(), frame.reals(bs::array::kQtf),
            d, status);
    if (so.sum == 0 && so.difference == 0) {
      mark_qtf_absent(frame);
      return;
    }
    // RESOFDI is called only for difference data with single set whose diagonal the second pass
    // has not already delivered; diag stays 0 when it succeeds.
    if (so.difference != 0 && so.single != 0 && !so.has_diagonal) {
      std::int32_t diag = 0;
      RESOFDI(s_.base, so, s_.scan.length, frame.gravity(), frame.density(),
              frame.reals(bs::array::kQtf), t, diag);
      if (diag != 0) {
        // A difference QTF without its diagonal has no mean drift: not registered.
        mark_qtf_absent(frame);
        return;
      }
    }
    write_line(t, "");
    write_line(t, "     Quadratic Transfer Functions read successfully");
    write_line(t, Line().x(10).a("NDIR1 =").i(so.NDIR1, 4).x(10).a("NFREQ1 =").i(so.NFREQ1, 4)
                      .str());
    write_line(t, Line().x(10).a("NDIR2 =").i(so.NDIR2, 4).x(10).a("NFREQ2 =").i(so.NFREQ2, 4)
                      .str());
    write_line(t, "");
    if (so.difference != 0) {
      write_line(t, "");
      write_line(t, "     Elements at diagonal have been read");
      write_line(t, "");
    }
    // Set last, so each return above leaves it false and register_all then writes nothing for the
    // QTF group.
    s_.qtf_from_second_order = true;
  }

  static void mark_qtf_absent(ImporterFrame& frame) {
    const auto idx = frame.body_index();
    const auto stat = frame.body_status();
    for (std::int32_t k = 0; k <= kQtfSymmetry.position() - kQtfDefined.position(); ++k) {
      idx.at(kQtfDefined, k) = 0;
    }
    // Starts at 0 to clear the group word along with the six component flags.
    for (std::int32_t w = 0; w <= kDofs; ++w) stat.at(bs::BodyStat::kQtf, w) = 0;
  }

  // Writes counts, component offsets, symmetry and status of the groups read. The QTF group comes
  // before motion and drift because its answer may change the symmetry code they use.
  void register_all(ImporterFrame& frame, std::int32_t& ierr) {
    const WamitScan& w = s_.scan;
    const auto idx = frame.body_index();
    const auto stat = frame.body_status();
    const std::int32_t F = w.NFREQ1, D = w.NDIR1;
    // First word after the two axes: 4 headings and 10 frequencies give 15.
    const std::int32_t start = D + F + 1;
    // Number of components flagged 1, stored as the group's status word.
    const auto count = [&](bs::StatusWord first) {
      std::int32_t n = 0;
      for (std::int32_t c = 1; c <= kDofs; ++c) n += stat.at(first, c) == 1 ? 1 : 0;
      return n;
    };
    if (w.added_mass) {
      idx(bs::BodyIdx::kAddedMassFrequencies) = F;
      idx(bs::BodyIdx::kAddedMassTerms) = w.NELEM;
      idx(kAddedMassOne) = 1;
      idx(kAddedMassTwo) = 1;
      stat(bs::BodyStat::kFrequencyAddedMass) = 1;
      frame.announce_group("Added mass and damping have been selected", kAddedMassText);
    }
    if (w.haskind || w.diffraction) {
      idx(bs::BodyIdx::kWaveTrfDirections) = D;
      idx(bs::BodyIdx::kWaveTrfFrequencies) = F;
      idx(kWaveTrfOne) = 1;
      // Offsets step by 2 * D * F words, a real and imaginary part per cell: with D 4 and F 10,
      // component 2 starts at word 95.
      for (std::int32_t c = 1; c <= kDofs; ++c)
        idx.at(bs::BodyIdx::kWaveTrfDofs, c - 1) = start + 2 * (c - 1) * D * F;
      idx(bs::BodyIdx::kWaveTrfSymmetry) =
          symmetry_of_headings(w.symmetry, frame.reals(bs::array::kWaveForceTrf), F, D);
      stat(bs::BodyStat::kWaveTrf) = count(bs::BodyStat::kWaveTrf);
      frame.announce_group(w.haskind ? "Haskind exciting forces have been selected"
                                     : "Diffraction exciting forces have been selected",
                           bs::slot::kWaveForceText);
    }
    // The excitation group above has used the listing's code; the motion and drift groups below
    // use the one left here by the QTF question, or the listing's when it is not asked.
    std::int32_t symmetry = w.symmetry;
    if (bidirectional() || s_.qtf_from_second_order) {
      idx(kQtfDefined) = 1;
      const WamitSecondOrder& so = s_.second;
      if (!s_.qtf_from_second_order) {
        for (std::int32_t c = 1; c <= kDofs; ++c)
          idx.at(bs::BodyIdx::kQtfDofs, c - 1) = start + (c - 1) * qtf_block();
        std::int32_t n = 0;
        for (std::int32_t c = 1; c <= kDofs; ++c) n += stat.at(bs::BodyStat::kQtf, c) > 0 ? 1 : 0;
        stat(bs::BodyStat::kQtf) = n;
        idx(bs::BodyIdx::kQtfFrequencies) = F;
        idx(bs::BodyIdx::kQtfFrequencies2) = w.NFREQ2;
        idx(bs::BodyIdx::kQtfDirections) = D;
        idx(bs::BodyIdx::kQtfDirections2) = w.NDIR2;
        idx(bs::BodyIdx::kQtfMode) = 1;
      } else {
        // Component offsets and flags are not written in this branch; REWASOF was handed both
        // tables.
        idx(bs::BodyIdx::kQtfFrequencies) = so.NFREQ1;
        idx(bs::BodyIdx::kQtfFrequencies2) = so.NFREQ2;
        idx(bs::BodyIdx::kQtfDirections) = so.NDIR1;
        idx(bs::BodyIdx::kQtfDirections2) = so.NDIR2;
        // Sum data take mode 2 even when difference data are present as well; 1 is left for
        // difference alone.
        idx(bs::BodyIdx::kQtfMode) = so.sum != 0 ? 2 : 1;
      }
      const std::int32_t t = frame.call().ITERM;
      write_line(t, "");
      write_line(t, "     ORVA symmetry code for Quadratic Transfer Functions (QTF)");
      write_line(t, Line().x(5).a("is set to :").i(symmetry, 4).str());
      write_line(t, "     This value is taken from the WAMIT \"out\" file");
      write_line(t, "     and refers to geometric symmetry of the vessel.");
      write_line(t, "");
      write_line(t, "     You may change this symmetry code now.");
      write_line(t, "");
      const ImporterCall& c = frame.call();
      const std::vector<std::string> prompts = {"Symmetry code for QTF"};
      const std::array<float, 2> limits = {0.0f, 2.0f};
      std::array<float, 1> rval{};
      std::array<std::int32_t, 1> ival = {symmetry};
      std::vector<std::string> cval(1, std::string(16, ' '));
      std::int32_t status = 0;
      INPUT(c.IFILE, c.IRESU, idword_, "Geometric symmetry code for QTF", 1, "I", prompts, limits,
            rval, ival, cval, status);
      if (status < 0) {
        ierr = status;
        return;
      }
      symmetry = ival[0];
      s_.scan.symmetry = symmetry;
      // Stored as entered, without the heading check that symmetry_of_headings applies to the
      // other groups.
      idx(kQtfSymmetry) = symmetry;
      // This group's rule is one longer than its message.
      PGCHCK(3);
      PRILFD(1, c.IUNIT);
      PRITEX("Quadratic wave force coeff. have been selected", c.IUNIT);
      PRITEX(std::string(47, '-'), c.IUNIT);
      frame.put_text(bs::slot::kQtfText);
    }
    if (w.rao) {
      idx(bs::BodyIdx::kMotionTrfDirections) = D;
      idx(bs::BodyIdx::kMotionTrfFrequencies) = F;
      idx(kMotionTrfOne) = 1;
      for (std::int32_t c = 1; c <= kDofs; ++c)
        idx.at(bs::BodyIdx::kMotionTrfDofs, c - 1) = start + 2 * (c - 1) * D * F;
      idx(bs::BodyIdx::kMotionTrfSymmetry) =
          symmetry_of_headings(symmetry, frame.reals(bs::array::kMotionTrf), F, D);
      stat(bs::BodyStat::kMotionTrf) = count(bs::BodyStat::kMotionTrf);
      frame.announce_group("Respones amplitude operators have been selected",
                           bs::slot::kMotionText);
    }
    if (w.momentum || w.pressure) {
      idx(bs::BodyIdx::kDriftDirections) = D;
      idx(bs::BodyIdx::kDriftFrequencies) = F;
      idx(kDriftOne) = 1;
      // Drift blocks are packed: only a flagged component moves on by D * F words. With D 4 and F
      // 10, s starts at -25, and flags 1, 2 and 6 give the offsets 15, 55, 55, 55, 55 and 95. An
      // unflagged component repeats the offset before it, so its offset means nothing without its
      // flag.
      std::int32_t s = start - D * F;
      for (std::int32_t c = 1; c <= kDofs; ++c) {
        if (stat.at(bs::BodyStat::kDriftForces, c) == 1) s += D * F;
        idx.at(bs::BodyIdx::kDriftDofs, c - 1) = s;
      }
      idx(bs::BodyIdx::kDriftSymmetry) =
          symmetry_of_headings(symmetry, frame.reals(bs::array::kDrift), F, D);
      stat(bs::BodyStat::kDriftForces) = count(bs::BodyStat::kDriftForces);
      frame.announce_group(w.momentum ? "Drift forces - Momentum Conservation have been selected"
                                      : "Drift forces - Pressure Integration have been selected",
                           bs::slot::kDriftText);
    }
  }

  WamitImportState& s_;
  std::array<std::int32_t, 2> idword_{};
};

}  // namespace

// The stages object lasts for one call only, while the state it works on, and the buffers handed
// to run_importer, stay for the next.
void RWAMIT(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  WamitImportState& s = state();
  WamitStages stages(s);
  run_importer(kWamitTraits, stages, s.buffers,
               ImporterCall{iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT}, ierr);
}

}  // namespace orva
