/*
 * Reads the general line data group in two scans of the same cards, and prints the line forces
 * acting on a body. REGLIN builds a GroupRead, whose run() passes sub-group keywords to handlers;
 * a handler consumes its cards and leaves the next one classified in card_ for the loop. The
 * counting scan tallies items in module state, and finish() turns the tallies into storage sizes
 * in ISYS. The reading scan sizes the namespaces from those tallies, fills the section records and
 * checks the names read against them, so the counting scan has to run first.
 */
#include "sysdesc/general_line_reader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/axial_stiffness.h"
#include "cards/card_reader.h"
#include "dialogue/text_helpers.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "sysdesc/reader_context.h"

namespace orva {
namespace {

namespace gl = sysdb::gline;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ns = ORVA_NAMESPACE;
using IView = View1<std::int32_t>;
using RView = View1<float>;
using IntSection = layout::word_t<gl::kReaderIntSections>;
using RealSection = layout::word_t<gl::kReaderRealSections>;

// The sub-group keywords, in the order of their numbers.
enum SubGroup {
  // Numbering starts at 1 because index_ holds the position FINDID reports for kSubGroups. kHla to
  // kBottom must stay adjacent: sub_in() tests them as a range, and they are the sub-groups that
  // belong inside a line system.
  kSystem = 1,
  kHla,
  kAnalysis,
  kTopology,
  kBottom,
  kNodes,
  kLineType,
  kCrossSection,
  kComponent
};
// Entries are blank-padded to twelve characters. Their order has to follow SubGroup, since the
// position found here is switched on as a SubGroup value in run() and line_system().
const std::string kSubGroups[] = {"LINESYSTDEFI", "HLA EXPO    ", "ADVAANALPARA",
                                  "LINETOPODATA", "BOTTCONTDATA", "LINENODEDEFI",
                                  "LINETYPEDEFI", "CROSSECTDEFI", "NODACOMPDEFI"};
constexpr std::int32_t kSubGroupCount = 9;
constexpr std::int32_t kNameLength = 8;
// Thirty words hold the 120 characters of hla_name at four characters to a word; the two sizes
// have to change together.
constexpr std::int32_t kHlaNameWords = 30;
constexpr std::int32_t kLineSystemWords = gl::kRecordWords;

// What the first scan counts, in the order of ISYS words 194-201.
enum Count { kSystems, kLines, kNodeCount, kTypes, kParts, kSections, kComponents, kEntries };
// Must equal the number of Count enumerators: finish() copies this many tallies to consecutive
// ISYS words starting at NLGEN.
constexpr std::int32_t kCountWords = 8;

// Card items keep the value last read in the run when a card leaves them out.
struct CardItems {
  FixedText id{kNameLength}, name1{kNameLength}, name2{kNameLength}, name3{kNameLength};
  FixedText kind{kNameLength}, coordinates{kNameLength};
  FixedText hla_name{120};
  float x = 0, y = 0, z = 0;
  std::array<float, 6> bottom{};
  float botstif = 0, zbload = 0, rlfac0 = 0, rlfacf = 0;
  std::int32_t maxlump = 0;
  float dia = 0, emod = 0, emfact = 0, uwia = 0, watfac = 0, cdn = 0, cdt = 0, tencap = 0;
  float length = 0;
  std::int32_t segments = 0, entries = 0;
  float v1 = 0, v2 = 0, v3 = 0;
};

// The counts live from the counting scan to the end of the reading scan.
struct GeneralLineReadState {
  // Indexed by Count. run() clears the counts at the start of a counting scan but leaves `items`
  // alone, which is what lets omitted card items carry over from one group to the next.
  std::array<std::int32_t, kCountWords> counts{};
  CardItems items;
};
// Declared ahead because state() hands it to module_instance, while its own body goes through
// state().
void reset_state();
GeneralLineReadState& state() { return module_instance<GeneralLineReadState>(reset_state); }
void reset_state() { state() = GeneralLineReadState{}; }

// The advanced analysis parameters every line system has until its sub-group gives others.
constexpr std::array<std::int32_t, 8> kDefaultAnalysis = {0, 1, 100, 5, 2, 2, 1, 100};
// The line system's words of those parameters, in the same order.
constexpr std::array kAnalysisWords = {gl::LRELV,      gl::INCMET_STA,     gl::MAXINC_STA,
                                       gl::MININC_STA, gl::INCMET_DYN,     gl::MAXINC_DYN,
                                       gl::MINNC_DYN,  gl::kIterationLimit};
// start() and analysis() walk both arrays with one index. The assertion catches a difference in
// length but not in order, so a new parameter has to be inserted at the same position in both.
static_assert(kAnalysisWords.size() == kDefaultAnalysis.size());
// Used twice: as the starting value of every line system and as the replacement for a zero or
// negative tolerance on the card.
constexpr float kDefaultTolinc = 0.001f;
constexpr float kDefaultTolnor = 0.0001f;

// Sub-group texts of the misplaced and repeated sub-group messages.
std::string_view misplaced_name(std::int32_t k) {
  static constexpr std::array<std::string_view, 4> kNames = {
      "HLA EXPORT        ", "ADVANCED ANALYSIS PARAMETERS", "LINE TOPOLOGY DATA",
      "BOTTON CONTACT DATA"};
  // Valid for kHla to kBottom, the range both name functions are called with. kTopology is 4 and
  // kHla is 2, so it selects entry 2, the line topology text.
  return kNames[static_cast<std::size_t>(k - kHla)];
}
// Separate from misplaced_name because the printed texts differ in wording and in trailing blanks;
// merging the two tables would change the messages.
std::string_view repeated_name(std::int32_t k) {
  static constexpr std::array<std::string_view, 4> kNames = {
      "HLA EXPORT        ", "ADVANCED ANALYSIS PARAMETERS ", "LINE TOPOLOGY DATA",
      "BOTTOM DATA        "};
  return kNames[static_cast<std::size_t>(k - kHla)];
}

// One scan over the group; what has to outlive the scan is kept in state(). The sub-group handlers
// share a contract: true means that card_ and index_ describe the first card the handler did not
// use, false means that the error is already reported and the group is over, so the caller just
// returns.
class GroupRead {
 public:
  // Keeps references to `sect` and `ierr`, so the object must not outlive the call that supplied
  // them; REGLIN uses a temporary. `ntop` is clamped to the table size: 40 with a table of 35
  // entries gives 35, and a negative count gives an empty table.
  GroupRead(std::int32_t mode, std::span<const std::string> top, std::int32_t ntop,
            std::span<std::int32_t> texts, float rhow, std::span<std::int32_t> isys,
            const GeneralLineSections& sect, std::int32_t ifile, std::int32_t itpri,
            std::int32_t lpu, std::int32_t ltpu, std::int32_t& ierr)
      : mode_(mode),
        top_(top.first(static_cast<std::size_t>(
            std::clamp<std::int64_t>(ntop, 0, static_cast<std::int64_t>(top.size()))))),
        texts_(texts),
        rhow_(rhow),
        isys_(layout::record_view(sy::kLayout, IView(isys))),
        sect_(sect),
        ifile_(ifile),
        echo_(mode == 2 && ifile > 1),
        test_print_(mode == 2 && itpri > 3),
        lpu_(lpu),
        ltpu_(ltpu),
        ierr_(ierr),
        st_(state()),
        it_(st_.items) {}

  void run();

 private:
  enum class Card { kEnd, kSub, kTop, kData };
  bool reading() const { return mode_ == 2; }
  // Error labels tell the two scans apart: label(100, 1100) yields 100 while counting and 1100
  // while reading.
  std::int32_t label(std::int32_t counting, std::int32_t storing) const {
    return reading() ? storing : counting;
  }
  // Sections are asked for in the reading scan alone. read_general_line_group hands the counting
  // scan an empty set, so a call to ints(), reals() or record() must stay behind a reading() test.
  IView ints(IntSection k) const {
    return IView(layout::record_view(gl::kReaderIntSections, View1{sect_.a})(k));
  }
  RView reals(RealSection k) const {
    return RView(layout::record_view(gl::kReaderRealSections, View1{sect_.b})(k));
  }
  std::int32_t& count(Count c) { return st_.counts[static_cast<std::size_t>(c)]; }

  Card classify();
  Card next();
  bool keyword() const { return card_ == Card::kSub || card_ == Card::kTop; }
  // The card kind is tested along with the number because classify() also lets the top-level
  // search write index_; a number from 2 to 5 could otherwise belong to a top-level keyword.
  bool sub_in(std::int32_t first, std::int32_t last) const {
    return card_ == Card::kSub && index_ >= first && index_ <= last;
  }

  void message(std::initializer_list<std::string_view> lines) const;
  bool fail(std::int32_t lab);
  bool end_of_file(std::int32_t lab);
  bool decoded(std::int32_t lab);
  bool refuse(std::int32_t lab);
  bool one_card(std::int32_t lab, const std::string& missing);
  bool unique(std::string_view what, std::int32_t space, std::int32_t lab);
  bool add(std::int32_t space, std::int32_t& number, std::int32_t lab);
  bool reference(const FixedText& name, std::int32_t& ref, std::int32_t lab);
  // Sets `ok` to false when the record does not fit. By then refuse() has reported the error and
  // passed over the rest of the group, so the caller must return false without touching the view.
  IView record(IntSection section, std::int64_t k, std::int32_t words, std::int32_t lab, bool& ok);
  RView real_record(RealSection section, std::int64_t k, std::int32_t words, std::int32_t lab,
                    bool& ok);
  void heading(std::string_view text) const;
  void identifier_line(std::string_view text) const;

  bool start();
  void blank() const;
  bool line_system();
  bool hla_export(std::int32_t system);
  bool analysis(std::int32_t system);
  bool topology(std::int32_t system);
  bool bottom(std::int32_t system);
  bool nodes();
  bool line_type();
  bool cross_section();
  bool component();
  void finish();

  std::int32_t mode_;
  std::span<const std::string> top_;
  IView texts_;
  float rhow_;
  layout::RecordOf<sy::kLayout, std::int32_t> isys_;
  const GeneralLineSections& sect_;
  std::int32_t ifile_;
  bool echo_;
  bool test_print_;
  std::int32_t lpu_, ltpu_;
  std::int32_t& ierr_;
  // Has to be declared before it_, which the constructor binds to st_.items; members are
  // initialised in declaration order.
  GeneralLineReadState& st_;
  CardItems& it_;
  Card card_ = Card::kEnd;
  std::int32_t index_ = 0;
  std::string system_id_;
  // First word, counted from 1, of line system 1's export name in texts_. start() sets it, and
  // system s begins 30 * (s - 1) words further on.
  std::int64_t hla_base_ = 1;
  // Running numbers of the reading scan.
  std::int32_t lines_read_ = 0, parts_read_ = 0, entries_read_ = 0;
};

// Sorts the current card: a sub-group keyword, a top-level keyword, a data card, or the end of
// the file. A card without any item counts one error and the next card is taken.
GroupRead::Card GroupRead::classify() {
  // Repeats just for empty cards; the other outcomes return. The card position is put back before
  // a data or top-level card is handed on, so that its reader decodes from the first item.
  for (;;) {
    if (!FREOF()) {
      // A card whose first item is left out ("/" or "$") holds data, not a missing keyword.
      FRRWND();
      FixedText first(4);
      DECC1(first, 4);
      FRRWND();
      // The first item is blank but the card image is not, so an item was left out on purpose.
      // Without this test the card would go on to the keyword searches.
      if (first.blank() && !rtrim(card_image()).empty()) return card_ = Card::kData;
    }
    IdWords words;
    std::int32_t status = 0;
    FINDID(kSubGroups, words, kSubGroupCount, index_, mode_, ifile_, 1, ltpu_, lpu_, status);
    if (status == findid::kEndOfFile) return card_ = Card::kEnd;
    if (status == findid::kEmptyCard) {
      // The error is counted but the group goes on, so finish() can be reached with ierr_ already
      // negative.
      --ierr_;
      FRCARD();
      continue;
    }
    if (status == 0) return card_ = Card::kSub;
    FRRWND();
    // Tried after the sub-group table, so a name found in both counts as a sub-group. A match here
    // is the normal end of the group, and a card found in neither table is taken as data.
    FINDID(top_, words, static_cast<std::int32_t>(top_.size()), index_, 2, 0, 1, ltpu_, lpu_,
           status);
    FRRWND();
    return card_ = status == 0 ? Card::kTop : Card::kData;
  }
}

// Handlers advance through this function so that card_ and index_ keep describing the current
// card. The entry cards of a nodal component are the exception: component() takes them with FRCARD
// because their number is known and they need no classification.
GroupRead::Card GroupRead::next() {
  FRCARD();
  return classify();
}

// Two blank lines, then each line from column 2.
void GroupRead::message(std::initializer_list<std::string_view> lines) const {
  PRILFD(2, lpu_);
  for (const auto line : lines) write_line(lpu_, " " + std::string(line));
}

// Ends the group after an error: reported under the stage label, the cards passed over up to
// the next top-level keyword, which stays current for the top-level reader.
bool GroupRead::fail(std::int32_t lab) {
  ERRMES("REGLIN", lab, lpu_, ierr_);
  for (;;) {
    // The current card is examined before another is read. If the error was raised on a top-level
    // keyword, as when one_card() meets it in place of data, that keyword therefore stays current
    // instead of being skipped.
    if (FREOF()) return false;
    FRRWND();
    std::array<FixedText, 3> w{FixedText(4), FixedText(4), FixedText(4)};
    for (auto& t : w) DECC1(t, 4);
    // Top-level names are matched as three four-character words joined to twelve characters. A
    // blank first word cannot start a keyword and skips the search.
    if (!w[0].blank() && IGROUP(top_, w[0].str() + w[1].str() + w[2].str(),
                                static_cast<std::int32_t>(top_.size())) > 0) {
      FRRWND();
      return false;
    }
    FRCARD();
  }
}

bool GroupRead::end_of_file(std::int32_t lab) {
  // Replaces whatever error count had built up, so the caller sees -999 and not a tally. There are
  // no cards left to pass over, hence no call to fail().
  ierr_ = -999;
  ERRMES("REGLIN", lab, lpu_, ierr_);
  return false;
}

// An item of the current card that could not be decoded ends the group.
bool GroupRead::decoded(std::int32_t lab) {
  // Handlers call this after the last decode of a card and before anything from it goes into a
  // section, so a card that could not be decoded leaves no partial record.
  if (FRSTAT() >= 0) return true;
  return refuse(lab);
}

// The usual way out for a bad card: one error, then fail(). add() and reference() call fail()
// directly because they have already charged ierr_ with the namespace status.
bool GroupRead::refuse(std::int32_t lab) {
  --ierr_;
  return fail(lab);
}

// Reads the one data card a sub-group needs; a keyword card in its place is reported with
// `missing`.
bool GroupRead::one_card(std::int32_t lab, const std::string& missing) {
  // On success the data card is current but not yet decoded. In the counting scan most callers
  // stop at that: the card's presence is checked, and its contents are judged in the reading scan.
  next();
  if (card_ == Card::kEnd) return end_of_file(lab);
  if (!keyword()) return true;
  message({missing});
  return refuse(lab);
}

// The identifier of the card must be new in its namespace.
bool GroupRead::unique(std::string_view what, std::int32_t space, std::int32_t lab) {
  // Has to precede add() for the same identifier, which would otherwise find itself. It also needs
  // the namespaces set up by start(), so it is used in the reading scan alone.
  if (!CHID_EXISTS(it_.id.view(), space)) return true;
  message({"*** ERROR ***  " + std::string(what) + " NOT UNIQUE",
           "               MULTIPLE SPECIFICATION:" + it_.id.str()});
  return refuse(lab);
}

bool GroupRead::add(std::int32_t space, std::int32_t& number, std::int32_t lab) {
  std::int32_t status = 0;
  ADD_ID(it_.id.view(), number, space, status);
  if (status == 0) return true;
  // Keeps earlier errors and drops a positive ierr_. A negative status is added as it is, another
  // nonzero status counts as one: from -2, status -3 gives -5 and status 4 gives -3.
  ierr_ = std::min(ierr_, 0) + (status < 0 ? status : -1);
  return fail(lab);
}

// Appends a name used as a reference to the reference pool; its entry number in `ref`.
bool GroupRead::reference(const FixedText& name, std::int32_t& ref, std::int32_t lab) {
  // The pool takes names that may not be defined yet, because the sub-groups that define line
  // types, nodes and sections can follow their use. The section receives the pool entry number
  // through `ref`, not the number of the named item.
  std::int32_t status = 0;
  ADD_ID(name.view(), ref, ns::kLineReferences, status);
  if (status == 0) return true;
  ierr_ = std::min(ierr_, 0) + (status < 0 ? status : -1);
  return fail(lab);
}

// Record k of a section, checked against the room the counting scan gave it.
IView GroupRead::record(IntSection section, std::int64_t k, std::int32_t words, std::int32_t lab,
                        bool& ok) {
  std::int32_t status = 0;
  const IView r = sysdb::record(ints(section), k, words, status);
  ok = status == 0;
  if (!ok) refuse(lab);
  return r;
}
RView GroupRead::real_record(RealSection section, std::int64_t k, std::int32_t words,
                             std::int32_t lab, bool& ok) {
  std::int32_t status = 0;
  const RView r = sysdb::record(reals(section), k, words, status);
  ok = status == 0;
  if (!ok) refuse(lab);
  return r;
}

// Keyword headings and identifier lines also go to the test-print unit.
void GroupRead::heading(std::string_view text) const {
  if (echo_) PRITEX(text, lpu_);
  if (test_print_) PRITEX(text, ltpu_);
}
void GroupRead::identifier_line(std::string_view text) const { heading(text); }
void GroupRead::blank() const {
  if (echo_) PRILFD(1, lpu_);
  if (test_print_) PRILFD(1, ltpu_);
}

// The loop reads a new card itself only at the start and after a stray data card; otherwise a
// handler has already classified the next one. A top-level keyword is the proper end and stays
// current for the top-level reader, while the end of the file is an error in both scans.
void GroupRead::run() {
  if (reading()) {
    if (!start()) return;
  } else {
    st_.counts.fill(0);
  }
  next();
  for (;;) {
    switch (card_) {
      case Card::kEnd:
        end_of_file(label(90, 1000));
        return;
      case Card::kTop:
        finish();
        return;
      case Card::kData:
        // A data card outside a sub-group costs one error and reading continues, so several such
        // cards are tallied instead of the first ending the group.
        --ierr_;
        next();
        continue;
      case Card::kSub:
        break;
    }
    bool ok = true;
    switch (index_) {
      case kHla:
      case kAnalysis:
      case kTopology:
      case kBottom: {
        // line_system() consumes these four sub-groups in its own loop, so meeting one here means
        // that no line system is open.
        const std::string_view name = misplaced_name(index_);
        // The two branches differ just in the blanks before WITHIN.
        if (index_ == kAnalysis) {
          message({"*** ERROR ***  MISPLACED DATA GROUP: " + std::string(name) +
                   "                WITHIN    DATA GROUP: GENERAL LINE DATA"});
        } else {
          message({"*** ERROR ***  MISPLACED DATA GROUP: " + std::string(name),
                   "               WITHIN    DATA GROUP: GENERAL LINE DATA"});
        }
        refuse(label(90, 1000));
        return;
      }
      case kSystem:
        ok = line_system();
        break;
      case kNodes:
        ok = nodes();
        break;
      case kLineType:
        ok = line_type();
        break;
      case kCrossSection:
        ok = cross_section();
        break;
      default:
        ok = component();
        break;
    }
    if (!ok) return;
  }
}

// The reading scan's start: header, export-name base, heading, namespaces, defaults.
bool GroupRead::start() {
  // The running numbers, like the counts they are matched with, start afresh here. They give the
  // first record of a line system, line type or component.
  lines_read_ = parts_read_ = entries_read_ = 0;
  const IView header = ints(gl::kHeaderSection);
  // Writes no further than the section reaches, so a header section shorter than four words is
  // filled as far as it goes.
  for (std::int32_t w = 1; w <= std::min<std::int32_t>(4, header.size()); ++w) {
    static constexpr std::array<std::int32_t, 4> kHeader = {6, 3, 6, 2};
    header(w) = View1{kHeader}(w);
  }
  // Widened to 64 bits because the products below could exceed 32 bits. As an example, NBDY = 2,
  // NTXBDY = 10, 5 system text words, NCPL = 1 and the other counts at zero give 20 + 5 + 1 + 30 *
  // 3 = 116 for hla_base_.
  const auto k = [&](layout::word_t<sy::kLayout> w) { return static_cast<std::int64_t>(isys_(w)); };
  // Behind the distributed-element groups' two blocks each: their descriptions, then their
  // export names.
  hla_base_ =
      k(sy::NBDY) * k(sy::NTXBDY) + k(sr::kSystemTextWordCount) + 1 +
      kHlaNameWords * (3 * k(sy::NCPL) + 2 * (k(sy::NNSPF) + k(sr::kExternalForceTotal)) +
                       k(sr::kThrusterTexts) + k(sr::kPositioningTexts) +
                       2 * k(sr::kSlenderGroupCount));
  if (echo_) {
    PRILFD(2, lpu_);
    const std::string rule(37, '=');
    for (const std::string_view line : {std::string_view(rule), std::string_view(rule),
                                        std::string_view("== GENERAL LINE DATA SPECIFICATION =="),
                                        std::string_view(rule), std::string_view(rule)}) {
      PRITEX(line, lpu_);
    }
  }
  // Nodal components are optional, and a namespace needs room for one name at least.
  const std::array<std::int64_t, 7> capacity = {
      count(kSystems),
      count(kLines),
      count(kNodeCount),
      count(kTypes),
      count(kSections),
      std::max(count(kComponents), 1),
      3 * static_cast<std::int64_t>(count(kLines)) + count(kNodeCount) + count(kParts)};
  // `capacity` is indexed by the distance from kLineSystems, so its order has to follow the
  // namespace numbers. The last entry is the reference pool: three names for a line (type and two
  // ends), one for a node and one for a part. Two lines, three nodes and four parts need 6 + 3 + 4
  // = 13.
  for (std::int32_t space = ns::kLineSystems; space <= ns::kLineReferences; ++space) {
    std::int32_t status = 0;
    const std::int64_t c = capacity[static_cast<std::size_t>(space - ns::kLineSystems)];
    INIT_NAMESPACE(space, static_cast<std::int32_t>(std::clamp<std::int64_t>(c, 1, INT32_MAX)),
                   View1{ns::kShapes}(space).nwchid, 0, status);
    if (status != 0) {
      PRITEX("*** ERROR ***  with INIT_NAMESPACE", lpu_);
      ierr_ = std::min(ierr_, 0) + (status < 0 ? status : -1);
      ERRMES("REGLIN", 1000, lpu_, ierr_);
      return false;
    }
  }
  const IView systems = ints(gl::kLineSystemSection);
  const RView tolerances = reals(gl::kToleranceSection);
  // Defaults go in before any card is read because the analysis sub-group is optional; analysis()
  // later overwrites these words for the systems that have one.
  for (std::int32_t s = 1; s <= count(kSystems); ++s) {
    std::int32_t status = 0;
    const auto rec = sysdb::record(gl::kRecordLayout, systems, s, kLineSystemWords, status);
    const auto tol = sysdb::record(gl::kToleranceLayout, tolerances, s, 2, status);
    // A section too short for system s stops the filling without an error; handlers check the
    // records they write through record() and real_record().
    if (status != 0) break;
    for (std::size_t w = 0; w < kAnalysisWords.size(); ++w)
      rec(kAnalysisWords[w]) = kDefaultAnalysis[w];
    tol(gl::TOLINC) = kDefaultTolinc;
    tol(gl::TOLNOR) = kDefaultTolnor;
  }
  return true;
}

// Reads the identifier card and then the inner sub-groups, each at most once. `system` is the
// running count in the counting scan and the namespace number in the reading scan, where it
// selects the records the inner handlers fill.
bool GroupRead::line_system() {
  const std::int32_t lab = label(100, 1100);
  next();
  if (card_ == Card::kEnd) return end_of_file(lab);
  if (keyword()) {
    message({"*** ERROR ***  EXPECTED DATA GROUP IDENTIFIER NOT FOUND"});
    // Costs two errors in either scan. The counting scan returns true with the keyword still
    // current, so run() carries on from it and can find further errors; the reading scan gives up
    // the group.
    ierr_ -= 2;
    if (!reading()) return true;
    return fail(lab);
  }
  // Decoded in both scans, unlike most identifiers, because the messages of the inner sub-groups
  // quote it through system_id_.
  DECC1(it_.id, kNameLength);
  std::int32_t system = 0;
  if (reading()) {
    if (!decoded(lab) || !unique("LINE-SYSTEM-ID", ns::kLineSystems, lab) ||
        !add(ns::kLineSystems, system, lab)) {
      return false;
    }
    if (echo_ || test_print_) {
      const std::string border = "+--------------------------------------------+";
      const std::string box = Line()
                                  .a("! LINESYS ")
                                  .i(system, 2)
                                  .a("  -   IDENTIFIER : ")
                                  .a(it_.id.str(), kNameLength)
                                  .a("    !")
                                  .str();
      blank();
      for (const std::string& line : {border, box, border}) identifier_line(line);
    }
  } else {
    system = ++count(kSystems);
  }
  system_id_ = it_.id.str();
  next();
  if (card_ == Card::kEnd) return end_of_file(lab);
  if (!sub_in(kHla, kBottom)) {
    message({"*** ERROR ***  MISSING DATA GROUP: LINE TOPOLOGY DATA",
             "               FOR LINE SYSTEM   : " + system_id_});
    return refuse(lab);
  }
  // Indexed directly by sub-group number, hence kBottom + 1 = 6 elements, of which 0 and 1 stay
  // unused.
  std::array<bool, kBottom + 1> seen{};
  // Ends at the first card that is not one of the inner sub-groups. That card may open another
  // line system or a node definition, or be a stray data card; run() deals with it.
  while (sub_in(kHla, kBottom)) {
    const std::int32_t k = index_;
    if (seen[static_cast<std::size_t>(k)]) {
      message({"*** ERROR ***  MULTIPLE DATA GROUP IDENTIFIER: " + std::string(repeated_name(k)),
               "               DEFINED FOR LINE SYSTEM       : " + system_id_});
      return refuse(lab);
    }
    seen[static_cast<std::size_t>(k)] = true;
    bool ok = true;
    switch (k) {
      case kHla:
        ok = hla_export(system);
        break;
      case kAnalysis:
        ok = analysis(system);
        break;
      case kTopology:
        ok = topology(system);
        break;
      default:
        ok = bottom(system);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// The counting scan just makes sure that the name card is there. The reading scan stores the name
// among the texts and sets a flag in the line system's record.
bool GroupRead::hla_export(std::int32_t system) {
  const std::int32_t lab = label(200, 1200);
  if (!one_card(lab, "*** ERROR ***  MISSING HLA IDENTIFIER FOR LINE SYSTEM: " + system_id_))
    return false;
  if (reading()) {
    const std::int32_t lab2 = 1210;
    DECC1(it_.hla_name, 120);
    if (!decoded(lab2)) return false;
    std::int32_t status = 0;
    // System 3 starts 60 words after hla_base_. The 64-bit start is clamped, not cast, so that a
    // start beyond 32 bits cannot wrap round to a word inside the array.
    const IView words =
        texts_.subview(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                           hla_base_ + kHlaNameWords * static_cast<std::int64_t>(system - 1),
                           INT32_MIN, INT32_MAX)),
                       kHlaNameWords, status);
    bool ok = true;
    const auto rec = layout::record_view(
        gl::kRecordLayout, record(gl::kLineSystemSection, system, kLineSystemWords, lab2, ok));
    if (!ok) return false;
    // Room for the name and the record are both checked before either is written, so the export
    // flag is not set without its name.
    if (status != 0) return refuse(lab2);
    CHAHOL(it_.hla_name.view(), words.all(), 120);
    rec(gl::kHlaExport) = 1;
    if (echo_) {
      PRITEX("HLA Name GenLineData - CHGHLA:", lpu_);
      PRITEX(it_.hla_name.view(), lpu_);
      PRILFD(1, lpu_);
    }
  }
  next();
  return true;
}

bool GroupRead::analysis(std::int32_t system) {
  const std::int32_t lab = label(300, 1300);
  if (!one_card(lab, "*** ERROR ***  MISSING ADVANCED ANALYSIS  PARAMETERS  FOR LINE SYSTEM: " +
                         system_id_))
    return false;
  if (reading()) {
    // Local copies start from the defaults, so an item left out of this card takes its default and
    // not the value of an earlier line system, in contrast to the items kept in CardItems.
    std::array<std::int32_t, 8> p = kDefaultAnalysis;
    float tolinc = kDefaultTolinc, tolnor = kDefaultTolnor;
    FRINT5(p[0], p[1], p[2], p[3], p[4]);
    FRINT2(p[5], p[6]);
    FRREA2(tolinc, tolnor);
    FRINT1(p[7]);
    if (!decoded(lab)) return false;
    // The names are bound to the elements of p, so the corrections below change the array that is
    // later copied to the record.
    auto& [lrelv, incsta, maxsta, minsta, incdyn, maxdyn, mindyn, maxit] = p;
    // Whatever the card gives for this flag is replaced by 0, in the record as well as in the
    // echo.
    lrelv = 0;
    // Method 1 is kept and any other number becomes 2, so 0 and 7 both select 2. The dynamic
    // method follows the same rule.
    if (incsta != 1) incsta = 2;
    // The maximum is corrected first because the minimum is then cut to it: a maximum of 3 with a
    // minimum of -1 gives a minimum of 5, then 3. The dynamic pair works alike: 0 and 5 become 2
    // and 2.
    if (maxsta < 1) maxsta = 100;
    if (minsta < 0) minsta = 5;
    minsta = std::min(minsta, maxsta);
    if (incdyn != 1) incdyn = 2;
    if (maxdyn < 1) maxdyn = 2;
    if (mindyn < 0) mindyn = 1;
    mindyn = std::min(mindyn, maxdyn);
    // Zero is kept here, unlike the increment maxima, where anything below 1 is replaced.
    if (maxit < 0) maxit = 100;
    if (tolinc <= 0.0f) tolinc = kDefaultTolinc;
    if (tolnor <= 0.0f) tolnor = kDefaultTolnor;
    bool ok = true;
    const auto rec = layout::record_view(
        gl::kRecordLayout, record(gl::kLineSystemSection, system, kLineSystemWords, lab, ok));
    if (!ok) return false;
    const auto tol = layout::record_view(gl::kToleranceLayout,
                                         real_record(gl::kToleranceSection, system, 2, lab, ok));
    if (!ok) return false;
    for (std::size_t w = 0; w < kAnalysisWords.size(); ++w) rec(kAnalysisWords[w]) = p[w];
    tol(gl::TOLINC) = tolinc;
    tol(gl::TOLNOR) = tolnor;
    if (echo_) {
      PRILFD(1, lpu_);
      PRITEX(" ADVANCED ANALYSIS PARAMETERS", lpu_);
      PRITEX(" -----------", lpu_);
      struct Item {
        std::string_view text, name;
        std::int32_t value;
      };
      const Item items[] = {{"FLAG FOR RELATIVE VELOCITY", "LRELV", lrelv},
                            {"INCREMENTATION METHOD STATIC", "INCMET_STA", incsta},
                            {"MAX. INCREMENT STATIC ANALYSIS", "MAXINC_STA", maxsta},
                            {"MIN. INCREMENT STATIC ANALYSIS", "MININC_STA", minsta},
                            {"INCREMENTATION METHOD DYNAMIC", "INCMET_DYN", incdyn},
                            {"MAX. INCREMENT DYNAMIC ANALYSIS", "MAXINC_DYN", maxdyn},
                            {"MIN. INCREMENT DYNAMIC ANALYSIS", "MINNC_DYN", mindyn}};
      for (const Item& item : items) PRIINT(item.text, item.name, item.value, 0, "", lpu_);
      PRIREA("INCREMENTAL TOLERANCE NORM", "TOLINC", tolinc, 0, "", lpu_);
      PRIREA("FINAL TOLERANCE NORM", "TOLNOR", tolnor, 0, "", lpu_);
    }
  }
  next();
  return true;
}

// The counting scan counts a line for each data card without decoding it, so bad contents come to
// light in the reading scan. There, a line's number, type and end references are stored under the
// number its identifier receives.
bool GroupRead::topology(std::int32_t system) {
  const std::int32_t lab = label(410, 1410);
  // Stays empty in the counting scan, where the loop continues before using it.
  layout::RecordOf<gl::kRecordLayout, std::int32_t> rec;
  if (reading()) {
    bool ok = true;
    rec = layout::record_view(gl::kRecordLayout,
                              record(gl::kLineSystemSection, system, kLineSystemWords, lab, ok));
    if (!ok) return false;
    const IView flag = record(gl::kBottomFlagSection, system, 1, lab, ok);
    if (!ok) return false;
    // The lines of a system occupy consecutive records, described by the first number and a count.
    // If system 1 has three lines, lines_read_ is 3 here and system 2 starts at 4.
    rec(gl::kFirstSegment) = lines_read_ + 1;
    flag(1) = 0;
    blank();
    heading(" LINE TOPOLOGY DATA");
    heading(" ------------------");
  }
  for (next(); card_ == Card::kData; next()) {
    if (!reading()) {
      ++count(kLines);
      continue;
    }
    DECC1(it_.id, kNameLength);
    DECC1(it_.name1, kNameLength);
    DECC1(it_.name2, kNameLength);
    DECC1(it_.name3, kNameLength);
    if (!decoded(lab)) return false;
    // A repeated line identifier is reported by the stage label alone, without the message that
    // unique() prints for other identifiers.
    if (CHID_EXISTS(it_.id.view(), ns::kLines)) return refuse(lab);
    std::int32_t line = 0;
    if (!add(ns::kLines, line, lab)) return false;
    ++lines_read_;
    bool ok = true;
    const IView number = record(gl::kLineNumberSection, line, 1, lab, ok);
    if (!ok) return false;
    const IView type = record(gl::kLineTypeRefSection, line, 1, lab, ok);
    if (!ok) return false;
    const IView ends = record(gl::kEndRefSection, line, 2, lab, ok);
    if (!ok) return false;
    number(1) = line;
    // Raised in place from the value the record already holds; the reader does not clear this word
    // first, so it depends on the section arriving zeroed.
    ++rec(gl::kSegments);
    // The pool numbers are written straight into the records. The three calls per line match the
    // factor 3 in the reference pool's capacity.
    if (!reference(it_.name1, type(1), lab) || !reference(it_.name2, ends(1), lab) ||
        !reference(it_.name3, ends(2), lab)) {
      return false;
    }
    if (echo_ || test_print_) {
      blank();
      identifier_line(Line().a(" LINE ").i(line, 6).x(5).a("   ID:   ").a(it_.id.view()).str());
    }
    if (echo_) {
      PRITEX("   TYPE: " + it_.name1.str(), lpu_);
      PRITEX("   END1: " + it_.name2.str() + " END2: " + it_.name3.str(), lpu_);
    }
  }
  if (card_ == Card::kEnd) return end_of_file(lab);
  return true;
}

bool GroupRead::bottom(std::int32_t system) {
  const std::int32_t lab = label(500, 1500);
  if (!one_card(lab, "*** ERROR ***  MISSING BOTTOM DATA FOR LINE SYSTEM: " + system_id_))
    return false;
  if (reading()) {
    const std::int32_t lab2 = 1510;
    auto& b = it_.bottom;
    // These three get defaults before decoding, so leaving them out does not bring back a previous
    // system's values. The plane, the stiffness and the level do keep the last value read.
    it_.rlfac0 = 1.0f;
    it_.rlfacf = 0.01f;
    it_.maxlump = 100;
    FRREA6(b[0], b[1], b[2], b[3], b[4], b[5]);
    FRREA4(it_.botstif, it_.zbload, it_.rlfac0, it_.rlfacf);
    FRINT1(it_.maxlump);
    if (!decoded(lab2)) return false;
    float& rlfac0 = it_.rlfac0;
    float& rlfacf = it_.rlfacf;
    // The order matters: the initial factor is brought into 0 to 1 first, because the final factor
    // is then limited by it. Factors 0.5 and 0.8 become 0.5 and 0.5; 1.7 and -1 become 1 and 0.01.
    if (rlfac0 > 1.0f || rlfac0 < 0.0f) rlfac0 = 1.0f;
    if (rlfacf >= rlfac0) rlfacf = rlfac0;
    if (rlfacf <= 0.0f) rlfacf = 0.01f;
    if (it_.maxlump < 1) it_.maxlump = 100;
    bool ok = true;
    const auto rec = layout::record_view(
        gl::kBottomLayout, real_record(gl::kBottomSection, system, gl::kBottomWords, lab2, ok));
    if (!ok) return false;
    const IView flag = record(gl::kBottomFlagSection, system, 1, lab2, ok);
    if (!ok) return false;
    // The point on the sea bed, then the normal.
    constexpr std::array plane = {gl::XBOT, gl::YBOT, gl::ZBOT, gl::XNBOT, gl::YNBOT, gl::ZNBOT};
    for (std::size_t w = 0; w < plane.size(); ++w) rec(plane[w]) = b[w];
    rec(gl::BOTSTIF) = it_.botstif;
    rec(gl::ZBLOAD) = it_.zbload;
    rec(gl::kBottomZero) = 0.0f;
    rec(gl::RLFAC0) = rlfac0;
    rec(gl::RLFACF) = rlfacf;
    // The record lies in a real section, so the integer limit is stored as a float.
    rec(gl::MAXLUMP) = static_cast<float>(it_.maxlump);
    flag(1) = 1;
    if (echo_) {
      PRILFD(1, lpu_);
      PRITEX(" BOTTOM DATA", lpu_);
      PRITEX(" -----------", lpu_);
      struct Item {
        std::string_view text, name;
        float value;
        std::string_view unit;
      };
      const Item items[] = {{"X-COORD OF POINT ON THE SEA BED", "XBOT", b[0], "(L)"},
                            {"Y-COORD OF POINT ON THE SEA BED", "YBOT", b[1], "(L)"},
                            {"Z-COORD OF POINT ON THE SEA BED", "ZBOT", b[2], "(L)"},
                            {"X-COMPONENT OF NORMAL VECTOR", "XNBOT", b[3], "(L)"},
                            {"Y-COMPONENT OF NORMAL VECTOR", "YNBOT", b[4], "(L)"},
                            {"Z-COMPONENT OF NORMAL VECTOR", "ZNBOT", b[5], "(L)"},
                            {"BOTTOM SPRING STIFFNESS", "BOTSTIF", it_.botstif, "(F/L)"},
                            {"Z LEVEL FOR BOTTOM STIFFNESS", "ZBLOAD", it_.zbload, "(L)"},
                            {"INITIAL LUMP FACTOR", "RLFAC0", rlfac0, ""},
                            {"FINAL LUMP FACTOR", "RLFACF", rlfacf, ""}};
      for (const Item& item : items) PRIREA(item.text, item.name, item.value, 0, item.unit, lpu_);
      PRIINT("MAX. NO. OF LUMPING INCREMENTATIONS", "MAXLUMP", it_.maxlump, 0, "", lpu_);
    }
  }
  next();
  return true;
}

// Counts one node per data card in the counting scan. The reading scan decodes type, frame,
// position and, for local nodes, a body name, and stores them under the node's namespace number.
bool GroupRead::nodes() {
  const std::int32_t lab = label(400, 1610);
  if (reading()) {
    blank();
    heading(" LINE NODE DEFINITION");
    heading(" --------------------");
  }
  for (next(); card_ == Card::kData; next()) {
    if (!reading()) {
      ++count(kNodeCount);
      continue;
    }
    DECC1(it_.id, kNameLength);
    DECC1(it_.kind, kNameLength);
    DECC1(it_.coordinates, kNameLength);
    FRREA3(it_.x, it_.y, it_.z);
    const std::string frame = to_upper(it_.coordinates.trimmed());
    const bool local = frame == "LOCAL";
    // The body name is the last item and is decoded just for local nodes, so the frame has to be
    // known before this point.
    if (local) DECC1(it_.name1, kNameLength);
    if (!decoded(lab) || !unique("LINE-NODE-ID", ns::kLineNodes, lab)) return false;
    // The type is judged by its first four characters in upper case, so "Fixed" is read as FIXE
    // and accepted. The coordinate reference, by contrast, has to match as a whole word.
    std::string type(it_.kind.view().substr(0, 4));
    BIGCHR(type);
    std::int32_t code = 0;
    if (type == "BODY") {
      code = gl::kAttachedNode;
    } else if (type == "FREE") {
      code = gl::kFreeNode;
    } else if (type == "FIXE") {
      code = gl::kFixedNode;
    } else if (type == "TENS" || type == "DIST") {
      message({"*** ERROR ***  COORDINATE REFERENCE",
               "               NOT IMPLEMENTED:" + it_.kind.str()});
      return refuse(lab);
    } else {
      return refuse(lab);
    }
    if (!local && frame != "GLOBAL") {
      message({"*** ERROR ***  ILLEGAL COORDINATE REFERENCE:",
               std::string(44, ' ') + it_.coordinates.str()});
      return refuse(lab);
    }
    std::int32_t node = 0;
    if (!add(ns::kLineNodes, node, lab)) return false;
    bool ok = true;
    const IView rec = record(gl::kNodeSection, node, 2, lab, ok);
    if (!ok) return false;
    const IView body = record(gl::kNodeBodyRefSection, node, 1, lab, ok);
    if (!ok) return false;
    const RView xyz = real_record(gl::kNodeCoordinateSection, node, 3, lab, ok);
    if (!ok) return false;
    rec(1) = code;
    rec(2) = local ? gl::kLocalCoordinates : gl::kGlobalCoordinates;
    xyz(1) = it_.x;
    xyz(2) = it_.y;
    xyz(3) = it_.z;
    // A global node refers to the name DUMMY instead of a body. It thus still takes one entry in
    // the reference pool, as the capacity set in start() assumes, and its body word is filled like
    // any other.
    const FixedText body_name(kNameLength, local ? it_.name1.view() : "DUMMY");
    if (!reference(body_name, body(1), lab)) return false;
    if (echo_ || test_print_) {
      blank();
      identifier_line(Line().a("LINE NODE: ").i(node, 6).str());
      identifier_line("  ID:      " + it_.id.str());
    }
    if (echo_) {
      PRITEX("  TYPE:    " + it_.kind.str(), lpu_);
      PRITEX("  COORD. REFERENCE: " + it_.coordinates.str(), lpu_);
      PRIREA("X-COORDINATE OF NODE", "XNOD", it_.x, 0, "(L)", lpu_);
      PRIREA("Y-COORDINATE OF NODE", "YNOD", it_.y, 0, "(L)", lpu_);
      PRIREA("Z-COORDINATE OF NODE", "ZNOD", it_.z, 0, "(L)", lpu_);
      PRITEX("  BODY            : " + body_name.str(), lpu_);
    }
  }
  if (card_ == Card::kEnd) return end_of_file(lab);
  return true;
}

// Reads the identifier card of a line type and then its parts, one to a card. A part is a cable
// segment or a nodal component. Parts are numbered through over all line types, in the order read.
bool GroupRead::line_type() {
  const std::int32_t lab = label(710, 1700);
  const std::int32_t part_lab = label(520, 1720);
  if (!one_card(lab, "*** ERROR ***  Expected line type id not found")) return false;
  IView rec;
  if (reading()) {
    DECC1(it_.id, kNameLength);
    std::int32_t type = 0;
    if (!decoded(lab) || !unique("LINE-TYPE-ID", ns::kLineTypes, lab) ||
        !add(ns::kLineTypes, type, lab)) {
      return false;
    }
    bool ok = true;
    rec = record(gl::kLineTypeSection, type, 2, lab, ok);
    if (!ok) return false;
    // Word 1 is the number of the type's first part and word 2 its number of parts. If the first
    // type has two parts, the second starts at 3.
    rec(1) = parts_read_ + 1;
    blank();
    identifier_line(" LINE TYPE ID: " + it_.id.str());
  } else {
    ++count(kTypes);
  }
  for (next(); card_ == Card::kData; next()) {
    if (!reading()) {
      ++count(kParts);
      continue;
    }
    DECC1(it_.kind, kNameLength);
    std::string kind(it_.kind.trimmed());
    BIGCHR(kind);
    DECC1(it_.name1, kNameLength);
    const bool segment = kind == "SEGMENT";
    // Length and number of elements belong to segments; a nodal part's card is decoded no further
    // than its name. Left out on a segment card, they keep the value of the last segment read.
    if (segment) {
      FRREA1(it_.length);
      FRINT1(it_.segments);
    }
    if (!decoded(part_lab)) return false;
    if (!segment && kind != "NODAL") return refuse(part_lab);
    // Counts up from the word as it stands in the section, so it needs a section that arrives
    // zeroed, as the segment count of a line system does.
    ++rec(2);
    const std::int32_t part = ++parts_read_;
    bool ok = true;
    const IView prec = record(gl::kPartSection, part, 2, part_lab, ok);
    if (!ok) return false;
    const IView pref = record(gl::kPartRefSection, part, 1, part_lab, ok);
    if (!ok) return false;
    // Tells which kind of item the reference stored next to it names: a cable section or a nodal
    // component. The reference itself is just a pool number and does not show this.
    prec(1) = segment ? gl::kCableSection : gl::kNodalComponent;
    if (!reference(it_.name1, pref(1), part_lab)) return false;
    if (segment) {
      if (it_.length <= 0.0f) {
        message({"*** ERROR ***  ZERO OR NEGATIVE SEGMENT LENGTH"});
        return refuse(part_lab);
      }
      if (it_.segments < 1) {
        message({"*** ERROR ***  ZERO OR NEGATIVE NUMBER OF ELEMENTS"});
        return refuse(part_lab);
      }
      // Lengths are filed by part number, so nodal parts have a word here too, which is left
      // untouched, as is their word 2.
      const RView length = real_record(gl::kSegmentLengthSection, part, 1, part_lab, ok);
      if (!ok) return false;
      length(1) = it_.length;
      prec(2) = it_.segments;
    }
    if (echo_) {
      const std::string indent(15, ' ');
      write_line(lpu_, indent + " LINE PART TYPE:    " + kind);
      write_line(lpu_, indent + " LINE PART ID:      " + std::string(it_.name1.trimmed()));
      if (segment) {
        write_line(lpu_, Line().a(indent).a(" SEGMENT LENGTH:  ").f(it_.length, 10, 3).str());
        write_line(lpu_, Line().a(indent).a(" NO. OF SEGMENTS: ").i(it_.segments, 10).str());
      }
    }
  }
  if (card_ == Card::kEnd) return end_of_file(part_lab);
  // A type without parts is refused where nothing could make up for it.
  if (reading() && rec(2) == 0 && (card_ == Card::kTop || parts_read_ == 0))
    return refuse(part_lab);
  return true;
}

// Derives the weight, buoyancy, drag and stiffness values that the records hold from the card's
// diameter, modulus and coefficients. The counting scan checks that the data card is there and
// counts it.
bool GroupRead::cross_section() {
  const std::int32_t lab = label(600, 1800);
  if (!one_card(lab, "*** ERROR ***  MISSING CROSS SECTION DATA")) return false;
  if (reading()) {
    DECC1(it_.id, kNameLength);
    // Reset before decoding, so a card without a tension capacity gets 1 and not that of the
    // previous section. The other items do carry over.
    it_.tencap = 1.0f;
    FRREA4(it_.dia, it_.emod, it_.emfact, it_.uwia);
    FRREA4(it_.watfac, it_.cdn, it_.cdt, it_.tencap);
    std::int32_t section = 0;
    if (!decoded(lab) || !unique("CROSS-ID", ns::kCrossSections, lab) ||
        !add(ns::kCrossSections, section, lab)) {
      return false;
    }
    bool ok = true;
    const auto rec = layout::record_view(
        gl::kCrossSectionLayout,
        real_record(gl::kCrossSectionSection, section, gl::kCrossSectionWords, lab, ok));
    if (!ok) return false;
    const RView axial = real_record(gl::kAxialStiffnessSection, section, 1, lab, ok);
    if (!ok) return false;
    const float dia = it_.dia;
    rec(gl::kWeightInAir) = it_.uwia;
    // The weight ratio is weight in water over weight in air, so the remainder is what the water
    // carries: 200 in air with a ratio of 0.87 gives 0.13 * 200 = 26.
    rec(gl::kBuoyancy) = (1.0f - it_.watfac) * it_.uwia;
    // Half the water density times coefficient times diameter, a factor per unit length: 0.5 *
    // 1.025 * 1.2 * 0.1 = 0.0615. The tangential value uses the same diameter with its own
    // coefficient.
    rec(gl::kTransverseDrag) = 0.5f * rhow_ * it_.cdn * dia;
    rec(gl::kTangentialDrag) = 0.5f * rhow_ * it_.cdt * dia;
    // A factor below 1 leaves the diameter as it is, and a larger one widens it: diameter 0.1 with
    // factor 2 gives 0.2.
    rec(gl::kStiffDiameter) = dia * std::max(1.0f, it_.emfact);
    rec(gl::TENCAP) = it_.tencap;
    axial(1) = axial_stiffness(it_.emod, it_.emfact, dia);
    // The cross sections are echoed whatever the print amount.
    PRILFD(1, lpu_);
    PRITEX("CROSS SECTION ID:   " + it_.id.str(), lpu_);
    if (test_print_) PRITEX("CROSS SECTION ID:   " + it_.id.str(), ltpu_);
    PRIREA("DIAMETER", "DIA", dia, 0, "(L)", lpu_);
    PRIREA("E-MODULUS", "EMOD", it_.emod, 0, "(F/L2)", lpu_);
    PRIREA("FACTOR OF ELASTICITY", "EMFACT", it_.emfact, 0, "( )", lpu_);
    PRIREA("UNIT WEIGHT IN AIR", "UWIA", it_.uwia, 0, "(F/L)", lpu_);
    PRIREA("WEIGHT RATIO: IN WATER / IN AIR", "WATFAC", it_.watfac, 0, "", lpu_);
    PRIREA("TRANSVERSE DRAG COEFF.", " ", it_.cdn, 0, "(F/L)", lpu_);
    PRIREA("TANGENTIAL DRAG COEFF.", "CDT", it_.cdt, 0, "", lpu_);
    PRIREA("TENSION CAPACITY", "TENCAP", it_.tencap, 0, "(F)", lpu_);
  } else {
    ++count(kSections);
  }
  next();
  return true;
}

// A nodal component's n entries: values 1 and 2 form the spring table the cable solver reads
// for the component (its n forces, then its n coordinates) at words 2s + 1 .. 2s + 2n of the
// spring-table section, s being the entries of the components before it; value 3 of entry j
// lies at word s + j of the third-value section. Card value 1 is the force (the stiffness of a
// one-entry, linear component) and value 2 the coordinate (its force-free position).
bool GroupRead::component() {
  const std::int32_t lab = label(900, 1700);
  if (!one_card(lab, "*** ERROR ***  NODAL COMPONENT DATA")) return false;
  // Both scans decode this card, because the number of entry cards that follow depends on it.
  DECC1(it_.id, kNameLength);
  FRINT1(it_.entries);
  if (!decoded(lab)) return false;
  const std::int32_t n = it_.entries;
  if (n < 1) return refuse(lab);
  if (!reading()) {
    ++count(kComponents);
    // Compared by subtraction so that the test itself cannot overflow; the total is raised
    // afterwards.
    if (count(kEntries) > std::numeric_limits<std::int32_t>::max() - n) return refuse(lab);
    count(kEntries) += n;
    // Entry cards are passed over unclassified, so their contents cannot be mistaken for keywords
    // or for the end of the component.
    for (std::int32_t j = 1; j <= n; ++j) {
      FRCARD();
      if (FREOF()) return end_of_file(lab);
    }
    next();
    return true;
  }
  std::int32_t number = 0;
  if (!unique("COMP_ID", ns::kNodalComponents, lab) || !add(ns::kNodalComponents, number, lab))
    return false;
  // The number of entries stored by earlier components. It is raised at the end, after this
  // component's entries are in place, and so serves as a fixed offset for them.
  const std::int32_t s = entries_read_;
  bool ok = true;
  // Both sections receive the same pair, the number of entries and the offset, so a change to this
  // record has to be made for both.
  for (const IntSection section : {gl::kComponentSection, gl::kComponentCopySection}) {
    const IView rec = record(section, number, 2, lab, ok);
    if (!ok) return false;
    rec(1) = n;
    rec(2) = s;
  }
  std::int32_t status = 0;
  // With s = 3 and n = 2 the view covers words 7 to 10: forces in 7 and 8, coordinates in 9 and
  // 10. The third values of the same entries go to words 4 and 5 of their own section.
  const RView table = reals(gl::kSpringTableSection)
                          .subview(static_cast<std::int32_t>(std::min<std::int64_t>(
                                       2 * static_cast<std::int64_t>(s) + 1, INT32_MAX)),
                                   static_cast<std::int32_t>(std::min<std::int64_t>(
                                       2 * static_cast<std::int64_t>(n), INT32_MAX)),
                                   status);
  const RView third = reals(gl::kThirdValueSection).subview(s + 1, n, status);
  if (status != 0) return refuse(lab);
  for (std::int32_t j = 1; j <= n; ++j) {
    FRCARD();
    if (FREOF()) return end_of_file(lab);
    FRREA3(it_.v1, it_.v2, it_.v3);
    if (!decoded(lab)) return false;
    table(j) = it_.v1;
    table(n + j) = it_.v2;
    third(j) = it_.v3;
  }
  entries_read_ += n;
  next();
  return true;
}

// The end of the group: the completeness check, then the counts stored (counting scan) or
// compared with the names read (reading scan).
void GroupRead::finish() {
  const std::int32_t lab = label(90, 1000);
  const auto c = [&](Count k) { return count(k); };
  // Tested in both scans. Nodal components and their entries are left out of the test because a
  // group may do without them.
  if (c(kSystems) == 0 || c(kLines) == 0 || c(kNodeCount) == 0 || c(kTypes) == 0 ||
      c(kParts) == 0 || c(kSections) == 0) {
    message({"*** ERROR ***  GENERAL LINE DATA", "               INCOMPLETE SPECIFICATION!"});
    struct Total {
      std::string_view text;
      Count count;
    };
    static constexpr Total kTotals[] = {
        {"         Total number of line systems . . . : ", kSystems},
        {"         Total number of lines  . . . . . . : ", kLines},
        {"         Total number of line nodes . . . . : ", kNodeCount},
        {"         Total number of line types . . . . : ", kTypes},
        {"         Total number of line parts . . . . : ", kParts},
        {"         Total number of line cross sections: ", kSections}};
    for (const Total& t : kTotals) write_line(lpu_, Line().x(7).a(t.text).i(c(t.count), 6).str());
    --ierr_;
    ERRMES("REGLIN", lab, lpu_, ierr_);
    // Leaves before the counts are stored, so an incomplete group puts nothing into ISYS in the
    // counting scan.
    return;
  }
  if (!reading()) {
    const auto n = [&](Count k) { return static_cast<std::int64_t>(c(k)); };
    // The factors are words per item summed over its sections, and must follow the record sizes
    // used by the handlers. A node takes 2 + 1 integer words, a component 2 in each of two
    // sections, and the final 4 are the header. One system, two lines, three nodes, one type, two
    // parts and no component need 26 + 16 + 9 + 2 + 6 + 0 + 4 = 63.
    const std::int64_t int_words = 26 * n(kSystems) + 8 * n(kLines) + 3 * n(kNodeCount) +
                                   2 * n(kTypes) + 3 * n(kParts) + 4 * n(kComponents) + 4;
    // Same rule for the real sections: an entry takes two spring-table words and one third value.
    // With the numbers above and one cross section the sum is 14 + 9 + 2 + 7 = 32.
    const std::int64_t real_words =
        14 * n(kSystems) + 3 * n(kNodeCount) + n(kParts) + 7 * n(kSections) + 3 * n(kEntries);
    if (int_words > INT32_MAX || real_words > INT32_MAX) {
      --ierr_;
      ERRMES("REGLIN", lab, lpu_, ierr_);
      return;
    }
    // Reached after the size test, so counts and word totals are stored together or not at all.
    for (std::int32_t k = 0; k < kCountWords; ++k)
      isys_.at(sy::NLGEN, k) = st_.counts[static_cast<std::size_t>(k)];
    isys_(sy::kGlIntegerWords) = static_cast<std::int32_t>(int_words);
    isys_(sy::kGlRealWords) = static_cast<std::int32_t>(real_words);
    return;
  }
  struct Check {
    std::int32_t space;
    Count count;
    std::string_view kind, first, second;
  };
  static constexpr Check kChecks[] = {
      {ns::kLineSystems, kSystems,
       "LINE SYSTEMS:", "              AND READ LINE SYSTEM IDENTIFIERS    ", "            :"},
      {ns::kLines, kLines, "LINES :", "              AND READ LINE IDENTIFIERS           ",
       "      :"},
      {ns::kLineNodes, kNodeCount,
       "LINE NODES  :", "              AND READ LINE NODE IDENTIFIERS      ", "            :"},
      {ns::kLineTypes, kTypes, "LINE TYPES :", "              AND READ LINE TYPE IDENTIFIERS      ",
       "           :"},
      {ns::kCrossSections, kSections, "CROSS SECTIONS :",
       "              AND READ CROSS SECTION IDENTIFIERS  ", "               :"},
      {ns::kNodalComponents, kComponents, "NODAL COMPONENTS :",
       "              AND READ NODAL IDENTIFIERS          ", "                 :"}};
  // Compares the names held in a namespace with the tally of the counting scan. Parts and entries
  // carry no names of their own and are not compared. Mismatches cost one error apiece, and the
  // loop goes on to show the others.
  for (const Check& k : kChecks) {
    const std::int32_t got = GET_NID(k.space);
    if (got == c(k.count)) continue;
    PRILFD(2, lpu_);
    write_line(lpu_, Line()
                         .x(1)
                         .a("*** ERROR *** MISMATCH BETWEEN SPECIFED NUMBER OF ")
                         .a(k.kind)
                         .i(c(k.count), 6)
                         .str());
    write_line(lpu_, Line().x(1).a(k.first).a(k.second).i(got, 6).str());
    --ierr_;
  }
  // Also reports errors that did not end the group, such as empty cards and stray data cards
  // counted on the way here.
  if (ierr_ < 0) ERRMES("REGLIN", lab, lpu_, ierr_);
}

}  // namespace

// Runs one scan: MODE 2 reads and stores, any other value counts. A reading call depends on the
// tallies the preceding counting call left in module state.
void REGLIN(std::int32_t MODE, std::span<const std::string> TOPTAB, std::int32_t NTOP,
            std::span<std::int32_t> ITXARR, float RHOW, std::span<std::int32_t> ISYS,
            const GeneralLineSections& SECT, std::int32_t IFILE, std::int32_t ITPRI,
            std::int32_t lpu, std::int32_t ltpu, std::int32_t& ierr) {
  GroupRead(MODE, TOPTAB, NTOP, ITXARR, RHOW, ISYS, SECT, IFILE, ITPRI, lpu, ltpu, ierr).run();
}

// Prints a table of the forces that line ends exert on one body. Rows are collected first and
// written once every lookup has succeeded, so an error produces its message without a partial
// table.
void PRT_GENLIN(std::int32_t IBDY, std::int32_t IFLAG, std::span<const std::int32_t> IGL,
                std::span<const float> RGL, std::span<const std::int32_t> IKBDY,
                std::int32_t NIKBDY, std::int32_t IUNIT1, std::int32_t IUNIT2, std::int32_t& ierr) {
  namespace kb = sysdb::kbdy;
  ierr = 0;
  const auto body =
      sysdb::record(sysdb::kbdy::kLayout, View1<const std::int32_t>(IKBDY), IBDY, NIKBDY, ierr);
  if (ierr != 0) return ERRMES("PRT_GENLIN", 1000, IUNIT1, ierr);
  const std::int32_t nends = body(kb::kLineEnds);
  // A body without line ends returns with ierr at 0 and prints nothing, not even the heading.
  if (nends <= 0) return;
  std::vector<std::string> lines;
  FixedText name(kNameLength);
  GET_CHID(IBDY, name, ns::kBodies, ierr);
  if (ierr != 0) return ERRMES("PRT_GENLIN", 1000, IUNIT1, ierr);
  lines.emplace_back(" ");
  lines.emplace_back("     GENERAL LINE FORCES");
  lines.emplace_back(Line()
                         .a("     Forces acting on BODY NO:")
                         .i(IBDY, 4)
                         .a(" BODY_ID: ")
                         .a(name.str(), kNameLength)
                         .a("from individual lines")
                         .str());
  lines.emplace_back("     (Force components referred in global system)");
  lines.emplace_back(" ");
  lines.emplace_back("     LIN_SYS_ID   LIN-ID       FTOT        FX           FY           FZ");
  const View1<const std::int32_t> igl(IGL);
  const View1<const float> rgl(RGL);
  // A body's line ends lie in consecutive records: a first end of 5 with three ends covers 5, 6
  // and 7.
  for (std::int32_t e = body(kb::kFirstLineEnd); e < body(kb::kFirstLineEnd) + nends; ++e) {
    // The integer record starts with the numbers of the line system and the line, used to look up
    // their names. The real record of the same end starts with the four values printed under FTOT,
    // FX, FY and FZ.
    const View1<const std::int32_t> ends = sysdb::record(igl, e, 6, ierr);
    const View1<const float> forces = sysdb::record(rgl, e, 10, ierr);
    if (ierr != 0) return ERRMES("PRT_GENLIN", 1000, IUNIT1, ierr);
    FixedText system(kNameLength), line(kNameLength);
    GET_CHID(ends(1), system, ns::kLineSystems, ierr);
    if (ierr == 0) GET_CHID(ends(2), line, ns::kLines, ierr);
    if (ierr != 0) return ERRMES("PRT_GENLIN", 1000, IUNIT1, ierr);
    Line row;
    row.x(5).a(system.str(), kNameLength).x(5).a(line.str(), kNameLength);
    for (std::int32_t k = 1; k <= 4; ++k) row.e(forces(k), 13, 5);
    lines.push_back(row.str());
  }
  for (const std::string& l : lines) {
    write_line(IUNIT1, l);
    if (IFLAG == 1) write_line(IUNIT2, l);
  }
}

// Connects the group reader to the data base. `size` stays 0 in both scans, since the storage
// needed is passed on through the ISYS words that finish() writes.
void read_general_line_group(ReaderContext& ctx, std::int32_t, std::int32_t& size) {
  size = 0;
  const std::span<const std::string> table = top_level_group_table();
  const auto isys = layout::record_view(sy::kLayout, ctx.isys());
  if (ctx.scan == 1) {
    REGLIN(1, table, static_cast<std::int32_t>(table.size()), {}, ctx.rhow, isys.words().all(), {},
           ctx.ifile, ctx.iresu, ctx.lpu, ctx.iterm, ctx.nerr);
    return;
  }
  // Sections are cut from the data base arrays if the counting scan stored at least one line
  // system; otherwise the set stays empty.
  const GeneralLineSections sect =
      isys(sy::NLGEN) >= 1
          ? general_line_sections(
                ctx.ints(sysdb::ipdms::kGlOffsets).all(), isys(sy::kGlOffsetWords),
                ctx.ints(sysdb::ipdms::kGlIntegers).all(), ctx.reals(sysdb::ipdms::kGlReals).all())
          : GeneralLineSections{};
  REGLIN(2, table, static_cast<std::int32_t>(table.size()), ctx.ints(sysdb::ipdms::kTexts).all(),
         ctx.rhow, isys.words().all(), sect, ctx.ifile, ctx.iresu, ctx.lpu, ctx.iterm, ctx.nerr);
}

}  // namespace orva
