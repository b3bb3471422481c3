// The frame that every hydrodynamic importer of the input program runs in, written once:
//
//   open the outside file (an existing file only) -> clear the dialogue buffers -> announce the
//   file -> [select: kind questions and counts] -> release, then define, the kinds' arrays ->
//   [parse] -> identifying text -> [register the groups read] -> close the file and show the
//   closing box -> body mass and centre of gravity -> initial position -> hydrostatic stiffness
//   -> (external linear damping) -> leave.
//
// A driver supplies a constexpr `ImporterTraits` record (what differs between the drivers in
// names, texts and labels) and an `ImporterStages` object (the steps in brackets and a few tail
// hooks), keeps its `ImporterBuffers` in its own module state, and calls `run_importer`:
//
//   constexpr ImporterTraits kMyTraits = {.name = "RMYDRV", .program_word = "MYPROG", ...};
//   class MyStages : public ImporterStages { ... };
//   void RMYDRV(std::span<std::int32_t> iwa, ..., std::int32_t& ierr) {
//     MyStages stages(my_state());
//     run_importer(kMyTraits, stages, my_state().buffers,
//                  ImporterCall{iwa, IFILE, IRESU, IBATCH, ITERM, NRPRI, PRINAM, IPRAMT, IUNIT},
//                  ierr);
//   }
//
// Storage rules the frame keeps for its stages: a release moves the arrays behind it down, so
// no start index or view is kept across a release or definition. Stages ask the frame for a
// view when they need it (`ImporterFrame::reals`, `ints`, `body_index`, `body_status`), which
// looks the array up by number at that moment. A failure after the first release marks every
// kind released absent (ImportTransaction), and the outside file is closed on every exit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/views.h"
#include "importers/import_transaction.h"
#include "importers/outside_text_file.h"
#include "runadmin/sysdb_body.h"
#include "syswriter/body_storage.h"

namespace orva {

// Body index words every importer writes beside a group's counts.
namespace import_words {
constexpr auto kWaveTrfOne = body_store::BodyIdx::kF1trStart;
constexpr auto kMotionTrfOne = body_store::BodyIdx::kR1trStart;
constexpr auto kDriftOne = body_store::BodyIdx::kWadrStart;
constexpr auto kAddedMassOne = body_store::BodyIdx::kAddedMassOne;
constexpr auto kAddedMassTwo = body_store::BodyIdx::kAddedMassTwo;
// The description slot of the frequency-dependent added mass and damping.
constexpr auto kAddedMassText = body_store::slot::kRetardationText;
}  // namespace import_words

// The common argument list of the importer drivers after the work array. The body tables, the
// input control array, the input constants array and the text store are store arrays 20, 21,
// 11, 12 and 13 of `iwa`, looked up by number whenever they are used.
struct ImporterCall {
  std::span<std::int32_t> iwa;
  std::int32_t& IFILE;
  std::int32_t& IRESU;
  std::int32_t IBATCH;
  std::int32_t ITERM;
  std::int32_t NRPRI;
  std::span<const std::string> PRINAM;
  std::span<const std::int32_t> IPRAMT;
  std::int32_t IUNIT;
};

// Where a driver's kind selections and counts come from (documentation of the driver; the
// frame runs the driver's select stage whatever it is).
enum class KindSelection {
  kOwnQuestionsAndTypedCounts,  // fixed questions, counts typed by the user
  kScanOfFile,                  // counts from a scan of the file, which puts the questions
  kFirstReadingStage,           // counts and questions from a first reading stage
  kQuestionsForKindsHeld,       // questions only for the kinds the file holds
};

// Where the reference position of the hydrostatic stiffness array (words 1-6) comes from.
enum class StiffnessReference { kZero, kInitialPosition };

// The labels of the tail steps (definitions, questions and dialogues).
struct TailLabels {
  std::int32_t define_cog = 6110;
  std::int32_t define_mass = 6120;
  std::int32_t mass_question = 6200;
  std::int32_t mass = 6200;
  std::int32_t cog = 6300;
  std::int32_t define_location = 6410;
  std::int32_t position_question = 6500;
  std::int32_t position = 6500;
  std::int32_t define_stiffness = 6610;
  std::int32_t stiffness = 6700;
  std::int32_t damping_question = 6700;
  std::int32_t define_damping = 6610;
};

// The texts of the tail dialogues and echoes; the defaults are the upper-case texts most
// drivers use.
struct TailTexts {
  std::string_view mass_question = "SPECIFY BODY MASS DATA ?";
  std::string_view mass_title = "MASS DATA";
  std::array<std::string_view, 7> mass_prompts = {"BODY MASS (BODY FIXED ORIGIN)", "RIXX",
                                                  "-RIYX", "RIYY", "-RIZX", "-RIZY", "RIZZ"};
  std::string_view cog_title = "CENTRE OF GRAVITY";
  std::array<std::string_view, 3> cog_prompts = {"X-COG", "Y-COG", "Z-COG"};
  std::string_view position_question = "SPECIFY INITIAL POSITION ?";
  std::string_view position_title = "INITIAL POSITION";
  std::array<std::string_view, 6> position_prompts = {"X GLOBAL", "Y GLOBAL", "Z GLOBAL",
                                                      "PHI",      "THETA",    "PSI"};
  std::array<std::string_view, 6> position_echo = {
      "GLOBAL X-COORDINATE",          "GLOBAL Y-COORDINATE",          "GLOBAL Z-COORDINATE",
      "ROTATION ABOUT GLOBAL X-AXIS", "ROTATION ABOUT GLOBAL Y-AXIS", "ROTATION ABOUT GLOBAL Z-AXIS"};
  // Empty: the stiffness is not asked; the file's values are taken.
  std::string_view stiffness_question = "SPECIFY HYDROSTATIC STIFFNESS ?";
  // The texts of the mass echo: the centre of gravity, then the mass and the six inertias.
  std::array<std::string_view, 3> cog_echo = {"X-COORDINATE OF CENTRE OF GRAVITY",
                                              "Y-COORDINATE OF CENTRE OF GRAVITY",
                                              "Z-COORDINATE OF CENTRE OF GRAVITY"};
  std::array<std::string_view, 7> mass_echo = {
      "BODY MASS",           "INERTIA ABOUT X-AXIS",
      "COUPLED INERTIA ABOUT Y- AND X-AXES", "INERTIA ABOUT Y-AXIS",
      "COUPLED INERTIA ABOUT Z- AND X-AXES", "COUPLED INERTIA ABOUT Z- AND Y-AXES",
      "INERTIA ABOUT Z-AXIS"};
};

// One record per driver: every way the drivers differ in the frame.
struct ImporterTraits {
  std::string_view name;             // routine name for messages, log and test print
  std::string_view program_word;     // "DUNSTE": announcement and closing box
  std::string_view default_file;     // offered by the file administrator
  std::int32_t file_type;            // file administrator's type (ftype::kAscii mostly)
  std::string_view announcement;     // "The file contains results from DUNSTE"
  KindSelection selection;
  std::string_view text_title;       // title of the identifying-text question
  TailTexts tail{};
  TailLabels labels{};
  bool cog_before_mass = false;      // centre of gravity asked before the mass question
  bool external_damping = false;     // the external linear damping question is put
  StiffnessReference stiffness_reference = StiffnessReference::kZero;
};

// What the tail dialogues offer and take: set to zero (texts blank) at every call once the file
// is open; the parse fills them with the file's values. Kept in the driver's module state.
struct ImporterBuffers {
  std::array<float, 7> mass{};       // mass, RIXX, -RIYX, RIYY, -RIZX, -RIZY, RIZZ as asked
  std::array<float, 8> restoring{};  // C33, C34, C35, C44, C45, C46, C55, C56
  std::array<float, 6> position{};   // X, Y, Z global; PHI, THETA, PSI in degrees
  std::array<float, 3> cog{};
  std::array<std::string, 2> text{std::string(60, ' '), std::string(60, ' ')};
  void clear() { *this = ImporterBuffers{}; }
};

// One store array an import releases and defines anew.
struct ImportArray {
  ImportKind kind;
  std::int32_t array;
  bool integer;        // integer array (else real)
  std::int32_t size;   // elements
  std::int32_t release_label;
  std::int32_t define_label;
};

class ImporterFrame;

// The driver's own steps. A stage that fails sets ierr negative (after reporting what its own
// routines report); the frame then reports the driver's name with the current label.
class ImporterStages {
 public:
  virtual ~ImporterStages() = default;
  // Kind questions and counts (the frame's label is 2000 here; a stage may change it).
  virtual void select(ImporterFrame& frame, std::int32_t& ierr) = 0;
  // The arrays of the kinds selected, in the driver's order: all are released, then all defined.
  virtual std::vector<ImportArray> arrays() const = 0;
  // Reads the file into the arrays just defined and into the frame's buffers.
  virtual void parse(ImporterFrame& frame, std::int32_t& ierr) = 0;
  // Dialogue steps between the identifying text and the registration (a failure ends the
  // import); nothing by default.
  virtual void before_register(ImporterFrame&, std::int32_t&) {}
  // Sets the index and status words of each kind read and calls frame.announce_group for it.
  virtual void register_groups(ImporterFrame& frame) = 0;
  // Whether the external linear damping question is put (with traits.external_damping).
  virtual bool asks_external_damping(ImporterFrame&) { return true; }
  // Sets the defaults of the mass dialogue (buffers().mass) just before it is asked, after the
  // centre of gravity when that is asked first.
  virtual void mass_defaults(ImporterFrame& frame);
  // The defaults of the initial-position dialogue (asked only on yes); `values` holds the
  // buffer on entry.
  virtual void position_defaults(ImporterFrame& frame, std::span<float, 6> values);
  // False: the hydrostatic stiffness step is left out and the group kept as it is (the driver
  // says why). True by default.
  virtual bool stiffness_given(ImporterFrame& frame);
  // Fills the 6 x 6 stiffness matrix (column by column) from the buffer: PUSTIF by default.
  virtual void fill_stiffness(ImporterFrame& frame, std::span<float, 36> matrix);
  // Fills the 6 x 6 external linear damping matrix (asked only with traits.external_damping).
  virtual void fill_external_damping(ImporterFrame& frame, std::span<float, 36> matrix);
};

// What the stages see of a running import.
class ImporterFrame {
 public:
  ImporterFrame(const ImporterTraits& traits, ImporterBuffers& buffers, const ImporterCall& call);

  const ImporterTraits& traits() const { return traits_; }
  const ImporterCall& call() const { return call_; }
  ImporterBuffers& buffers() { return buffers_; }
  OutsideTextFile& file() { return file_; }
  std::int32_t unit() const { return file_.unit(); }

  // The label a failure is reported with; stages may set it.
  std::int32_t label = 0;
  // The driver's test-print amount.
  std::int32_t print_amount() const { return print_amount_; }
  float gravity() const { return gravity_; }
  float density() const { return density_; }

  // Views looked up now (empty when the array has no storage): never keep one across a
  // release or definition.
  View1<float> reals(std::int32_t array) const;
  View1<std::int32_t> ints(std::int32_t array) const;
  layout::RecordOf<body_store::BodyIdx::kLayout, std::int32_t> body_index() const;
  layout::RecordOf<body_store::BodyStat::kLayout, std::int32_t> body_status() const;

  // Dialogue helpers on the call's switches; ierr as the dialogue routines give it.
  bool yesno(std::string_view question, std::int32_t& ierr);  // default yes
  void ask_reals(std::string_view title, std::span<const std::string_view> prompts,
                 std::span<const float> limits, std::span<float> values, std::int32_t& ierr);
  void ask_integer(std::string_view title, std::string_view prompt, std::int32_t& value,
                   std::int32_t& ierr);
  void ask_real(std::string_view title, std::string_view prompt, float& value, std::int32_t& ierr);

  // Registration of one kind read: a page check for 3 lines, a blank line, `message` and a line
  // of "-" of its length on the print file, and the identifying text into slot `offset`.
  void announce_group(std::string_view message, layout::word_t<body_store::slot::kLayout> offset);
  // Writes the identifying text into the description slot at character `offset`.
  void put_text(layout::word_t<body_store::slot::kLayout> offset);
  // A line on the print file and, when it is another unit, on the terminal.
  void report(std::string_view line) const;
  // Whether a kind selected can be registered: one the file gives no frequencies for, or no
  // directions for (when `directions` counts any; -1 for a kind without directions), is left
  // out with a warning naming it. False when not selected.
  bool keep_kind(bool selected, std::string_view kind, std::int32_t frequencies,
                 std::int32_t directions) const;

 private:
  friend void run_importer(const ImporterTraits&, ImporterStages&, ImporterBuffers&,
                           const ImporterCall&, std::int32_t&);
  const ImporterTraits& traits_;
  ImporterBuffers& buffers_;
  const ImporterCall& call_;
  OutsideTextFile file_;
  std::int32_t print_amount_ = 0;
  float gravity_ = 0.0f;
  float density_ = 0.0f;
  std::int32_t nchw_ = 4;
  std::array<std::int32_t, 2> idword_{};
};

// Runs the whole import. ierr: 0 on success; -1 after a reported error.
void run_importer(const ImporterTraits& traits, ImporterStages& stages, ImporterBuffers& buffers,
                  const ImporterCall& call, std::int32_t& ierr);

// Limits of the real dialogues.
inline constexpr float kRealMax = 3.4028235E38f;

}  // namespace orva
