/*
 * Runs one import of an outside results file into the suite's work store, from opening the file to
 * the questions that complete the body description. run_importer drives the sequence and calls the
 * ImporterStages hooks for what differs between file formats: select, arrays, parse,
 * before_register and register_groups. ImporterFrame hands those hooks the shared state (store
 * views, buffers, the current error label, print units) and the dialogue calls. An
 * ImportTransaction covers the span from the first release to the registration of the groups, so a
 * failure there marks the released kinds absent. Tail runs after that commit and asks for, stores
 * and echoes mass, position, stiffness and damping, taking its defaults from the buffers.
 */
#include "importers/importer_frame.h"

#include <optional>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "importers/restoring_coefficients.h"
#include "records/array_helpers.h"
#include "records/keyed_records.h"
#include "records/store_shorthands.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "sysdesc/matrix_echo.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace bs = body_store;

namespace {

// The file administrator takes names of up to kLongestName characters: the name is asked in a
// field of that width, and a longer answer is refused rather than cut.
constexpr std::int32_t kLongestName = 60;
// The label reported for a failure from the constants up to the first array release, unless a
// stage sets frame.label itself.
constexpr std::int32_t kLabelOpen = 2000;
constexpr std::int32_t kMatrixWords = 36;
// The stiffness array: the reference position, then the matrix.
constexpr std::int32_t kReferenceWords = 6;
// 6 + 36 = 42 words: the reference position is in words 1 to 6 and the matrix starts at word 7.
constexpr std::int32_t kStiffnessWords = kReferenceWords + kMatrixWords;
constexpr std::int32_t kBoxWidth = 70;

std::string dashes(std::size_t n) { return std::string(n, '-'); }

// The closing box of the outside file.
std::string box_rule() { return "+" + dashes(kBoxWidth - 2) + "+"; }
// Padded to 69 characters before the closing mark, so it is as wide as the 70 of box_rule. The
// fixed text takes 19, so a program word of more than 50 characters would be cut.
std::string box_line(std::string_view program_word) {
  std::string s = "!   " + std::string(program_word) + " FILE IS CLOSED";
  s.resize(kBoxWidth - 1, ' ');
  return s + "!";
}

// Closes the outside file on every way out of an import.
class FileGuard {
 public:
  explicit FileGuard(std::int32_t unit) : unit_(unit) {}
  ~FileGuard() {
    // On the normal path run_importer has closed the unit before this runs, hence the test.
    if (units().connected(unit_)) units().close(unit_);
  }
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;

 private:
  std::int32_t unit_;
};

}  // namespace

// --- Default tail hooks ----------------------------------------------------------------------

void ImporterStages::mass_defaults(ImporterFrame&) {}

void ImporterStages::position_defaults(ImporterFrame&, std::span<float, 6>) {}

// By default the tail goes on to define and fill the stiffness array; a stage that returns false
// leaves the stiffness group untouched.
bool ImporterStages::stiffness_given(ImporterFrame&) { return true; }

// Builds the matrix from the eight restoring coefficients in the buffers, whether they were put
// there before the tail or typed in its dialogue.
void ImporterStages::fill_stiffness(ImporterFrame& frame, std::span<float, 36> matrix) {
  PUSTIF(matrix, frame.buffers().restoring);
}

// Writes nothing, so the matrix stays as Tail::define left it: zeros in a new array, the earlier
// values in one that was kept.
void ImporterStages::fill_external_damping(ImporterFrame&, std::span<float, 36>) {}

// --- Frame services --------------------------------------------------------------------------

ImporterFrame::ImporterFrame(const ImporterTraits& traits, ImporterBuffers& buffers,
                             const ImporterCall& call)
    : traits_(traits), buffers_(buffers), call_(call),
      file_(ISETMC(traits.file_type == ftype::kTorka ? mc::kTorkaUnit : mc::kAsciiUnit)) {}

// The view is looked up by array number on each call because releases move arrays. Take a new one
// after any release or definition instead of keeping an old one.
View1<float> ImporterFrame::reals(std::int32_t array) const {
  return dms::array_view<float>(call_.iwa, array);
}
View1<std::int32_t> ImporterFrame::ints(std::int32_t array) const {
  return dms::array_view<std::int32_t>(call_.iwa, array);
}
layout::RecordOf<body_store::BodyIdx::kLayout, std::int32_t> ImporterFrame::body_index() const {
  return bs::body_index(ints(bs::array::kBodyIdx));
}
layout::RecordOf<body_store::BodyStat::kLayout, std::int32_t> ImporterFrame::body_status() const {
  return bs::body_status(ints(bs::array::kBodyStat));
}

// False means either "no" or a failed dialogue, so the caller has to test ierr before it acts on
// the answer.
bool ImporterFrame::yesno(std::string_view question, std::int32_t& ierr) {
  std::int32_t idef = 1, ians = 0;
  YESNO(call_.IFILE, call_.IRESU, idword_, question, idef, ians, ierr);
  return ierr >= 0 && ians == 1;
}

// `limits` holds a lower and an upper bound per prompt, so twice as many entries as `prompts`. The
// values going in are the defaults shown and are overwritten by the answers. ierr is touched only
// by a negative status; other statuses are dropped.
void ImporterFrame::ask_reals(std::string_view title, std::span<const std::string_view> prompts,
                              std::span<const float> limits, std::span<float> values,
                              std::int32_t& ierr) {
  const std::int32_t n = static_cast<std::int32_t>(prompts.size());
  const std::vector<std::string> texts(prompts.begin(), prompts.end());
  // INPUT takes real, integer and text answers side by side; with type R for every prompt these
  // two only fill the places of the other kinds.
  std::vector<std::int32_t> ival(prompts.size(), 0);
  std::vector<std::string> cval(prompts.size(), std::string(16, ' '));
  std::int32_t status = 0;
  INPUT(call_.IFILE, call_.IRESU, idword_, title, n, std::string(prompts.size(), 'R'), texts,
        limits, values, ival, cval, status);
  if (status < 0) ierr = status;
}

void ImporterFrame::ask_integer(std::string_view title, std::string_view prompt,
                                std::int32_t& value, std::int32_t& ierr) {
  const std::vector<std::string> texts = {std::string(prompt)};
  const std::array<float, 2> limits = {0.0f, kRealMax};
  std::array<float, 1> rval{};
  std::array<std::int32_t, 1> ival = {value};
  std::vector<std::string> cval(1, std::string(16, ' '));
  std::int32_t status = 0;
  INPUT(call_.IFILE, call_.IRESU, idword_, title, 1, "I", texts, limits, rval, ival, cval, status);
  if (status < 0) ierr = status;
  // Copied back after a failure too, so the caller should rely on ierr and not on an unchanged
  // value.
  value = ival[0];
}

void ImporterFrame::ask_real(std::string_view title, std::string_view prompt, float& value,
                             std::int32_t& ierr) {
  const std::array<std::string_view, 1> prompts = {prompt};
  const std::array<float, 2> limits = {0.0f, kRealMax};
  std::array<float, 1> v = {value};
  ask_reals(title, prompts, limits, v, ierr);
  value = v[0];
}

// Stores the two description lines from the buffers in the text array, in the slot that `offset`
// names. It returns without a message when the control or text array has no storage or the slot is
// empty. The lines must have been asked before the first call, which is why run_importer asks them
// ahead of register_groups.
void ImporterFrame::put_text(layout::word_t<bs::slot::kLayout> offset) {
  const View1<std::int32_t> control = ints(bs::array::kControl);
  const View1<std::int32_t> text = ints(bs::array::kText);
  if (control.empty() || text.empty()) return;
  // The slot as the body storage places it (the writer and the read-back use the same).
  const std::span<const std::int32_t> slot = bs::description_slot(
      text.all(), layout::record_view(bs::control::kLayout, control)(bs::control::kTextStart),
      offset.position(), nchw_);
  if (slot.empty()) return;
  const std::int32_t per_line = bs::slot::kLineLength / nchw_;
  // part() counts words from 1, so the distance of the slot from the start of the text array gets
  // 1 added.
  const View1<std::int32_t> words =
      text.part(static_cast<std::int32_t>(slot.data() - text.data()) + 1, 2 * per_line);
  CHAHOL(buffers_.text[0], words.span(1, per_line), bs::slot::kLineLength);
  CHAHOL(buffers_.text[1], words.span(per_line + 1, per_line), bs::slot::kLineLength);
}

// Prints an underlined heading for a registered group and stores the description lines with it.
// The three lines asked of the page are the blank one, the message and its underline; put_text
// prints nothing.
void ImporterFrame::announce_group(std::string_view message,
                                   layout::word_t<bs::slot::kLayout> offset) {
  PGCHCK(3);
  PRILFD(1, call_.IUNIT);
  PRITEX(message, call_.IUNIT);
  PRITEX(dashes(message.size()), call_.IUNIT);
  put_text(offset);
}

void ImporterFrame::report(std::string_view line) const {
  write_line(call_.IUNIT, line);
  if (call_.ITERM != call_.IUNIT) write_line(call_.ITERM, line);
}

// Tells whether a selected kind can be imported with the counts the file gave. A direction count
// of -1 passes, but at least one frequency is still needed. With 0 frequencies and 0 directions
// the warning names the frequencies; with 5 and 0 it names the directions. An unselected kind is
// dropped silently.
bool ImporterFrame::keep_kind(bool selected, std::string_view kind, std::int32_t frequencies,
                              std::int32_t directions) const {
  if (!selected) return false;
  const bool no_frequencies = frequencies < 1;
  if (!no_frequencies && (directions == -1 || directions >= 1)) return true;
  report("");
  report(" *** WARNING *** " + std::string(kind) + " left out: the file gives no " +
         (no_frequencies ? "frequencies" : "directions"));
  return false;
}

// --- The frame -------------------------------------------------------------------------------

namespace {

// The tail dialogues and echoes (body mass, initial position, stiffness, external damping).
class Tail {
 public:
  Tail(ImporterFrame& frame, ImporterStages& stages)
      : f_(frame), stages_(stages), t_(frame.traits()), iwa_(frame.call().iwa),
        iunit_(frame.call().IUNIT) {}

  // The position comes before the stiffness because the stiffness reference may be copied from it.
  // By now the imported groups are committed, so a failure here ends the tail but leaves them, and
  // any tail group already stored, in place.
  void run(std::int32_t& ierr) {
    // The flag swaps only the two dialogues. With the centre of gravity first, mass_defaults
    // already sees the typed values in the buffers.
    if (t_.cog_before_mass) {
      if (!define_mass_arrays(ierr) || !ask_cog(ierr) || !ask_mass(ierr)) return;
    } else {
      if (!define_mass_arrays(ierr) || !ask_mass(ierr) || !ask_cog(ierr)) return;
    }
    store_mass();
    if (!position(ierr) || !stiffness(ierr)) return;
    if (t_.external_damping && stages_.asks_external_damping(f_)) damping(ierr);
  }

 private:
  // Defines `array` when its group is not defined yet (or it has no storage).
  bool define(std::int32_t array, std::int32_t n, bs::StatusWord status_word, std::int32_t label,
              std::int32_t& ierr) {
    // Set before the call to DEFAL1 so that a failure is reported with the label of this array.
    f_.label = label;
    // An array that is kept also keeps its words; only a newly defined one is zeroed below.
    // Whoever fills it must therefore write every word that matters.
    if (f_.body_status()(status_word) != 0 && f_.reals(array).size() >= n) return true;
    std::int32_t iptr = 0;
    DEFAL1(iwa_, array, n, ISETMC(mc::kWordsPerReal), iptr, label, ierr);
    if (ierr < 0) return false;
    RZERO(f_.reals(array).all(), n);
    return true;
  }
  // Both arrays hang on the same status word, which store_mass sets only once both hold their
  // values.
  bool define_mass_arrays(std::int32_t& ierr) {
    return define(bs::array::kCog, 3, bs::BodyStat::kMassCoefficients, t_.labels.define_cog,
                  ierr) &&
           define(bs::array::kMassCoefficients, 7, bs::BodyStat::kMassCoefficients,
                  t_.labels.define_mass, ierr);
  }
  bool ask_mass(std::int32_t& ierr) {
    stages_.mass_defaults(f_);
    f_.label = t_.labels.mass_question;
    const bool yes = f_.yesno(t_.tail.mass_question, ierr);
    if (ierr < 0) return false;
    // A "no" skips the typing only: store_mass still stores what mass_defaults or the parse left
    // in the buffers.
    if (!yes) return true;
    f_.label = t_.labels.mass;
    // Mass and moments of inertia (places 1, 2, 4 and 7) may not be negative; the products at 3, 5
    // and 6 may have either sign.
    static constexpr std::array<float, 14> kLimits = {0, kRealMax,         0, kRealMax,
                                                      -kRealMax, kRealMax, 0, kRealMax,
                                                      -kRealMax, kRealMax, -kRealMax, kRealMax,
                                                      0, kRealMax};
    std::array<std::string_view, 7> prompts = t_.tail.mass_prompts;
    // The prompts alone do not say that the products of inertia go in with a minus sign, nor in
    // which units the values are taken.
    const View1<const std::string_view> p(prompts);
    std::string inertias;
    for (std::int32_t k = 2; k <= 7; ++k) {
      inertias += std::string(k > 2 ? ", " : "") + std::string(p(k));
    }
    DISTEX(1, 0, 3,
           std::array<std::string, 3>{
               "Seven values in this order: the body mass " +
                   std::string(rtrim(UNITTX("(M)"))) + ", then the inertias",
               "about the body fixed origin " + std::string(rtrim(UNITTX("(ML**2)"))) +
                   ", products with a minus sign:",
               inertias});
    f_.ask_reals(t_.tail.mass_title, prompts, kLimits, f_.buffers().mass, ierr);
    return ierr >= 0;
  }
  bool ask_cog(std::int32_t& ierr) {
    f_.label = t_.labels.cog;
    static constexpr std::array<float, 6> kLimits = {-kRealMax, kRealMax, -kRealMax,
                                                     kRealMax,  -kRealMax, kRealMax};
    f_.ask_reals(t_.tail.cog_title, t_.tail.cog_prompts, kLimits, f_.buffers().cog, ierr);
    return ierr >= 0;
  }
  // The products of inertia are asked with a minus sign and stored with their own.
  void store_mass() {
    const View1<const float> asked(f_.buffers().mass);
    const View1<float> mass = f_.reals(bs::array::kMassCoefficients);
    // Places 3, 5 and 6 are the products RIYX, RIZX and RIZY. An answer of -250 at place 3 is
    // stored, and echoed below, as 250.
    static constexpr std::array<float, 7> kSign = {1, 1, -1, 1, -1, -1, 1};
    const View1<const float> sign(kSign);
    for (std::int32_t k = 1; k <= 7; ++k) mass(k) = sign(k) * asked(k);
    const View1<float> cog = f_.reals(bs::array::kCog);
    const View1<const float> typed(f_.buffers().cog);
    for (std::int32_t k = 1; k <= 3; ++k) cog(k) = typed(k);
    f_.body_status()(bs::BodyStat::kMassCoefficients) = 1;

    PGCHCK(8);
    PRILFD(2, iunit_);
    PRITEX("Mass data have been defined as:", iunit_);
    PRITEX(dashes(31), iunit_);
    const View1<const std::string_view> cog_text(t_.tail.cog_echo);
    static constexpr std::array<const char*, 3> kCogName = {"XCOG", "YCOG", "ZCOG"};
    for (std::int32_t k = 1; k <= 3; ++k)
      PRIREA(cog_text(k), View1(kCogName)(k), cog(k), 0, "(L)", iunit_);
    PGCHCK(8);
    PRILFD(1, iunit_);
    const View1<const std::string_view> mass_text(t_.tail.mass_echo);
    PRIREA(mass_text(1), "RM", mass(1), 0, "(M)", iunit_);
    static constexpr std::array<const char*, 6> kInertiaName = {"RIXX", "RIYX", "RIYY",
                                                                "RIZX", "RIZY", "RIZZ"};
    for (std::int32_t k = 1; k <= 6; ++k)
      PRIREA(mass_text(k + 1), View1(kInertiaName)(k), mass(k + 1), 0, "(ML**2)", iunit_);
    f_.put_text(bs::slot::kMassText);
    warn_zero_mass(mass);
  }

  // A freedom without mass has no natural period, and the eigen-analysis takes it as it is, so
  // the user is told at once which value was given as zero.
  void warn_zero_mass(const View1<const float>& mass) const {
    // Places of the body mass and the three moments of inertia, counted from 1. Products of
    // inertia are left out, as zero is an ordinary value for them. The dialogue limits admit zero,
    // so this warns and does not refuse.
    static constexpr std::array<std::int32_t, 4> kAt = {1, 2, 4, 7};
    static constexpr std::array<const char*, 4> kName = {"RM", "RIXX", "RIYY", "RIZZ"};
    std::string zero;
    for (std::size_t k = 0; k < kAt.size(); ++k) {
      if (mass(kAt[k]) == 0.0f) zero += std::string(zero.empty() ? "" : ", ") + kName[k];
    }
    if (zero.empty()) return;
    f_.report("");
    f_.report(" *** WARNING *** Zero body mass or inertia: " + zero);
    f_.report("     A freedom without mass has no natural period");
  }

  bool position(std::int32_t& ierr) {
    if (!define(bs::array::kLocation, 6, bs::BodyStat::kLocation, t_.labels.define_location,
                ierr))
      return false;
    f_.label = t_.labels.position_question;
    const bool yes = f_.yesno(t_.tail.position_question, ierr);
    if (ierr < 0) return false;
    std::array<float, 6>& buffer = f_.buffers().position;
    if (yes) {
      f_.label = t_.labels.position;
      // The dialogue works on a copy, so a failed one leaves the buffer as it was.
      // position_defaults is asked only after a "yes"; after a "no" the buffer is stored as it
      // stands.
      std::array<float, 6> values = buffer;
      stages_.position_defaults(f_, values);
      static constexpr std::array<float, 12> kLimits = {
          -kRealMax, kRealMax, -kRealMax, kRealMax, -kRealMax, kRealMax,
          -kRealMax, kRealMax, -kRealMax, kRealMax, -kRealMax, kRealMax};
      f_.ask_reals(t_.tail.position_title, t_.tail.position_prompts, kLimits, values, ierr);
      if (ierr < 0) return false;
      buffer = values;
    }
    const View1<float> location = f_.reals(bs::array::kLocation);
    const View1<const float> typed(buffer);
    for (std::int32_t k = 1; k <= 6; ++k) location(k) = typed(k);
    f_.body_status()(bs::BodyStat::kLocation) = 1;

    PGCHCK(11);
    PRILFD(2, iunit_);
    PRITEX("Initial position has been defined as:", iunit_);
    PRITEX(dashes(37), iunit_);
    PRILFD(1, iunit_);
    static constexpr std::array<const char*, 6> kName = {"XGLOB", "YGLOB", "ZGLOB",
                                                         "PHI",   "THETA", "PSI"};
    const View1<const std::string_view> text(t_.tail.position_echo);
    for (std::int32_t k = 1; k <= 6; ++k)
      PRIREA(text(k), View1(kName)(k), location(k), 0, k <= 3 ? "(L)" : "(DEG)", iunit_);
    return true;
  }

  void echo_matrix(std::string_view title, std::string_view translation,
                   std::string_view rotation, const View1<const float>& m) {
    // 13 lines: two blank, title, underline, blank, units, blank and six rows.
    PGCHCK(13);
    PRILFD(2, iunit_);
    PRITEX(title, iunit_);
    PRITEX(dashes(title.size()), iunit_);
    PRILFD(1, iunit_);
    PRITEX(matrix_unit_header(translation, rotation), iunit_);
    PRILFD(1, iunit_);
    const Matrix1<const float> mv(m.data(), 6, 6);
    for (std::int32_t i = 1; i <= 6; ++i) {
      std::array<float, 6> row{};
      const View1<float> r(row);
      // The matrix is stored column by column, term (i, j) at word 6 (j - 1) + i, so a row has to
      // be gathered: row 2 is words 2, 8, 14, 20, 26 and 32.
      for (std::int32_t j = 1; j <= 6; ++j) r(j) = mv(i, j);
      write_line(iunit_, matrix_row(mass_row_unit(i), 3, row,
                                    MatrixRowForm::kScaledPE11_4));
    }
  }

  bool stiffness(std::int32_t& ierr) {
    if (!stages_.stiffness_given(f_)) return true;
    if (!define(bs::array::kStiffness, kStiffnessWords, bs::BodyStat::kStiffnessGiven,
                t_.labels.define_stiffness, ierr))
      return false;
    f_.label = t_.labels.stiffness;
    // Without a question text the coefficients in the buffers are used unasked; a "no" has the
    // same effect.
    if (!t_.tail.stiffness_question.empty()) {
      const bool yes = f_.yesno(t_.tail.stiffness_question, ierr);
      if (ierr < 0) return false;
      if (yes) {
        static constexpr std::array<std::string_view, 8> kPrompts = {
            "C33", "C34", "C35", "C44", "C45", "C46", "C55", "C56"};
        // The diagonal terms C33, C44 and C55 may not be negative; the coupling terms may have
        // either sign.
        static constexpr std::array<float, 16> kLimits = {
            0, kRealMax, -kRealMax, kRealMax, -kRealMax, kRealMax, 0, kRealMax,
            -kRealMax, kRealMax, -kRealMax, kRealMax, 0, kRealMax, -kRealMax, kRealMax};
        f_.ask_reals("RESTORING COEFFICIENTS", kPrompts, kLimits, f_.buffers().restoring, ierr);
        if (ierr < 0) return false;
      }
    }
    const View1<float> k = f_.reals(bs::array::kStiffness);
    // Only the 36 matrix words are handed out. If define kept an existing array, they still hold
    // the earlier matrix at this point.
    stages_.fill_stiffness(
        f_, std::span<float, kMatrixWords>(k.span(kReferenceWords + 1, kMatrixWords)));
    const View1<const float> position(f_.buffers().position);
    // The reference is the position just stored as the initial one, or six zeros, depending on the
    // importer's traits.
    for (std::int32_t w = 1; w <= kReferenceWords; ++w)
      k(w) = t_.stiffness_reference == StiffnessReference::kInitialPosition ? position(w) : 0.0f;
    f_.body_status()(bs::BodyStat::kStiffnessGiven) = 1;
    echo_matrix("Linear stiffness matrix has been defined as:", "(F/L)", "(F)",
                k.part(kReferenceWords + 1, kMatrixWords));
    f_.put_text(bs::slot::kStiffnessText);
    return true;
  }

  void damping(std::int32_t& ierr) {
    f_.label = t_.labels.damping_question;
    const bool yes = f_.yesno("USE EXTERNAL LINEAR DAMPING MATRIX ?", ierr);
    // After a "no" neither the array nor its status word is touched, so damping defined earlier
    // stays in force.
    if (ierr < 0 || !yes) return;
    if (!define(bs::array::kLinearDamping, kMatrixWords, bs::BodyStat::kLinearDamping,
                t_.labels.define_damping, ierr))
      return;
    const View1<float> d = f_.reals(bs::array::kLinearDamping);
    stages_.fill_external_damping(f_, std::span<float, kMatrixWords>(d.span(1, kMatrixWords)));
    f_.body_status()(bs::BodyStat::kLinearDamping) = 1;
    echo_matrix("Linear damping matrix has been defined as:", "(FT/L)", "(FT)",
                d.part(1, kMatrixWords));
    f_.put_text(bs::slot::kLinearDampingText);
  }

  ImporterFrame& f_;
  ImporterStages& stages_;
  const ImporterTraits& t_;
  std::span<std::int32_t> iwa_;
  std::int32_t iunit_;
};

}  // namespace

// ierr is written only on failure, so the caller has to set it beforehand; the steps report
// through the local `status`. The body store must already hold its control, environment, text,
// index and status arrays.
void run_importer(const ImporterTraits& traits, ImporterStages& stages, ImporterBuffers& buffers,
                  const ImporterCall& call, std::int32_t& ierr) {
  ImporterFrame frame(traits, buffers, call);
  std::int32_t log1 = 0, log2 = 0;
  INILOG(log1, log2);
  std::int32_t status = 0;
  frame.print_amount_ = IPRINT(call.NRPRI, call.PRINAM, call.IPRAMT, traits.name, call.IUNIT,
                               status);
  if (frame.print_amount_ > 0) ENTMES(traits.name, call.IUNIT);
  // Empty until the arrays to release are known, so an earlier failure has nothing to roll back.
  // It is declared ahead of `fail`, which refers to it.
  std::optional<ImportTransaction> transaction;
  auto leave = [&] {
    if (frame.print_amount_ > 0) LEAMES(traits.name, call.IUNIT);
    ENDLOG(traits.name, log1, log2);
  };
  // The rollback is called here and not left to the destructor, so that its line follows the error
  // message and precedes the leaving message. After the commit it finds nothing recorded and does
  // nothing.
  auto fail = [&] {
    ierr = -1;
    ERRMES(traits.name, frame.label, call.IUNIT, ierr);
    if (transaction) transaction->roll_back();
    leave();
  };

  // Constants.
  frame.nchw_ = ISETMC(mc::kCharsPerWord);
  frame.label = kLabelOpen;
  for (const std::int32_t array :
       {bs::array::kControl, bs::array::kEnvironment, bs::array::kText, bs::array::kBodyIdx,
        bs::array::kBodyStat}) {
    std::int32_t iptr = 0;
    // Only the status matters here: a missing array stops the import before anything is asked or
    // released.
    DMSPNT(call.iwa, array, iptr, kLabelOpen, status);
    if (status < 0) return fail();
  }
  const auto constants =
      layout::record_view(bs::environment::kLayout, frame.reals(bs::array::kEnvironment));
  // Read before any stage runs, so that they are at hand when the file's values are made
  // dimensional.
  frame.gravity_ = constants(bs::environment::kGravity);
  frame.density_ = constants(bs::environment::kWaterDensity);

  // The outside file: an existing one only (a mistyped name must not import an empty file).
  std::string fname(traits.default_file);
  fname.resize(kLongestName, ' ');
  FILADM(1, fadm::kOpenExisting, 1, traits.file_type, "", "", fname, call.IFILE, call.IRESU,
         call.IBATCH, call.ITERM, call.IUNIT, status);
  // For an all-blank field find_last_not_of gives npos, and adding 1 wraps it to 0.
  const std::size_t used = fname.find_last_not_of(' ') + 1;
  // A full field from an answer that held more: the field kept its first characters only.
  const std::int32_t typed = last_text_answer_length();
  // A name of exactly 60 characters fills the field and passes, since 60 is not above the limit.
  // With 61 typed the field holds the first 60 and the name is refused. The test precedes the one
  // on `status`, so the user gets this message even when the cut name could not be opened.
  if (used >= static_cast<std::size_t>(kLongestName) && typed > kLongestName) {
    // The cut name may have matched an existing file. FileGuard does not exist yet, so the unit is
    // closed by hand.
    if (status >= 0 && units().connected(frame.unit())) units().close(frame.unit());
    const std::string line = Line().a("File name longer than ").i(kLongestName, 2)
                                 .a(" characters refused:").str();
    const std::string kept = fname.substr(0, used) + "... (" + std::to_string(typed) +
                             " characters)";
    PRITEX(line, call.IUNIT);
    PRITEX(kept, call.IUNIT);
    if (call.ITERM != call.IUNIT) {
      PRITEX(line, call.ITERM);
      PRITEX(kept, call.ITERM);
    }
    return fail();
  }
  if (status < 0) return fail();
  const FileGuard guard(frame.unit());

  // Keeps values of an earlier import from turning up as defaults in this one.
  buffers.clear();
  PGCHCK(3);
  PRILFD(1, call.IUNIT);
  PRITEX(traits.announcement, call.IUNIT);
  PRITEX(dashes(traits.announcement.size()), call.IUNIT);
  PGCHCK(2);

  stages.select(frame, status);
  if (status < 0) return fail();

  // All releases before all definitions: a release moves the arrays behind it.
  const std::vector<ImportArray> arrays = stages.arrays();
  transaction.emplace(call.iwa, call.IUNIT, call.ITERM);
  for (const ImportArray& a : arrays) {
    frame.label = a.release_label;
    // Recorded before the release, so a kind is marked absent even when the release itself fails.
    // Two arrays of the same kind set the same bit, which does no harm.
    transaction->releasing(a.kind);
    DMSFRE(call.iwa, a.array, a.release_label, status);
    if (status < 0) return fail();
  }
  for (const ImportArray& a : arrays) {
    frame.label = a.define_label;
    std::int32_t iptr = 0;
    DEFAL1(call.iwa, a.array, a.size,
           ISETMC(a.integer ? mc::kWordsPerInteger : mc::kWordsPerReal), iptr, a.define_label,
           status);
    if (status < 0) return fail();
    // Words the file does not reach hold zero, not what lay there before.
    if (a.integer) {
      IZERO(frame.ints(a.array).all(), a.size);
    } else {
      RZERO(frame.reals(a.array).all(), a.size);
    }
  }

  // The old arrays are gone by now, so a failure from here to the commit costs the user the
  // earlier groups of these kinds.
  stages.parse(frame, status);
  if (status < 0) return fail();

  std::string title(traits.text_title);
  // One pair of description lines serves all groups: put_text copies it into the slot of each,
  // those of the tail included.
  INPTEX(call.IFILE, call.IRESU, frame.idword_, title, 2, bs::slot::kLineLength, buffers.text,
         status);
  if (status < 0) return fail();

  stages.before_register(frame, status);
  if (status < 0) return fail();
  // The index and status words are set here, and the commit must follow at once: a rollback after
  // this point would clear them again.
  stages.register_groups(frame);
  transaction->commit();

  // Closed before the box says so and before the tail, which needs only the buffers and the store.
  units().close(frame.unit());
  PGCHCK(5);
  PRILFD(2, call.IUNIT);
  if (call.ITERM != call.IUNIT) PRILFD(2, call.ITERM);
  frame.report(box_rule());
  frame.report(box_line(traits.program_word));
  frame.report(box_rule());

  // Outside the transaction: a failure in these dialogues returns -1, yet the imported groups stay
  // registered.
  Tail(frame, stages).run(status);
  if (status < 0) return fail();
  leave();
}

}  // namespace orva
