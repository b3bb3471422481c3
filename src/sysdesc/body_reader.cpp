// REBODY: one body of the system description file, its sub-groups and their bookkeeping.
#include "sysdesc/body_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "bodysystem/body_system.h"
#include "cards/card_reader.h"
#include "numerics/direction_tables.h"
#include "numerics/vector_helpers.h"
#include "records/keyed_records.h"
#include "runadmin/array_util.h"
#include "runadmin/card_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "sysdesc/articulated_structure.h"
#include "sysdesc/body_damping.h"
#include "sysdesc/body_location.h"
#include "sysdesc/body_mass.h"
#include "sysdesc/coupling_points.h"
#include "sysdesc/current_coefficients.h"
#include "sysdesc/diffracted_waves.h"
#include "sysdesc/external_force.h"
#include "sysdesc/generic_control.h"
#include "sysdesc/hydrostatic_stiffness.h"
#include "sysdesc/lift_surface_check.h"
#include "sysdesc/nonlinear_buoyancy.h"
#include "sysdesc/not_yet_built.h"
#include "sysdesc/positioning_reader.h"
#include "sysdesc/retardation.h"
#include "sysdesc/slender_elements.h"
#include "sysdesc/small_body.h"
#include "sysdesc/specified_force.h"
#include "sysdesc/time_dependent_mass.h"
#include "sysdesc/transfer_functions.h"
#include "sysdesc/wind_coefficients.h"
#include "sysdesc/wind_turbines.h"

namespace orva {

namespace {

namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace sb = sysdb::isys_body;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace bt = sysdb::body_texts;
namespace be = body_entry;
namespace ns = ORVA_NAMESPACE;
using SysWord = layout::word_t<sysdb::isys::kLayout>;

// The table as FINDID matches it: three 4-character words without separators.
const std::array<std::string, be::kCount> kTable = {
    "BODYLOCADATA", "BODYGEOMDATA", "BODYMASSDATA", "RETAFUNC    ", "HYDRSTIFDATA", "LINEDAMP    ",
    "QUADDAMP    ", "FIRSORDEWAVE", "FIRSORDEMOTI", "WINDFORCCOEF", "LINECURRCOEF", "QUADCURRCOEF",
    "HLA EXPO    ", "SECOORDEWAVE", "ROLLDAMPTANK", "SMALBODYHYDR", "SPECFORC    ", "POSISYSTDATA",
    "CURVDATA    ", "DISTELEMFORC", "WAVEDRIFDAMP", "EXTEFORC    ", "QUADTRANFUNC", "FIRSORDEDIFF",
    "DIFFWAVEEXPO", "BODYCOMP    ", "COUPPOIN    ", "WINDTURBSPEC", "NONLBUOYCORR", "GENEEXTECONT",
    "VERTAXISTURB"};
// The same groups in the same order as kTable, with the blanks kept, for messages. The entry
// number picks from both tables and also numbers the group readers, so a group must stand at the
// same place in each of them.
const std::array<std::string_view, be::kCount> kKeywords = {
    "BODY LOCA DATA", "BODY GEOM DATA", "BODY MASS DATA", "RETA FUNC",      "HYDR STIF DATA",
    "LINE DAMP",      "QUAD DAMP",      "FIRS ORDE WAVE", "FIRS ORDE MOTI", "WIND FORC COEF",
    "LINE CURR COEF", "QUAD CURR COEF", "HLA EXPO",       "SECO ORDE WAVE", "ROLL DAMP TANK",
    "SMAL BODY HYDR", "SPEC FORC",      "POSI SYST DATA", "CURV DATA",      "DIST ELEM FORC",
    "WAVE DRIF DAMP", "EXTE FORC",      "QUAD TRAN FUNC", "FIRS ORDE DIFF", "DIFF WAVE EXPO",
    "BODY COMP",      "COUP POIN",      "WIND TURB SPEC", "NONL BUOY CORR", "GENE EXTE CONT",
    "VERT AXIS TURB"};

constexpr std::int32_t kTextWords = 30;  // two lines of 60 characters, or 120 characters
constexpr std::int32_t kTurbineWicoWords = 2;  // WIAREA and ZCOEF

// Whether entry `e` is refused for a body of type `ibdtyp` (checked in the second scan).
bool not_allowed(std::int32_t e, std::int32_t ibdtyp) {
  // The first scan lets these groups through and counts their words; the second reports them and
  // passes over their cards. Within one body the answer for an entry does not change, so a refused
  // entry is refused at each of its occurrences.
  if (ibdtyp == 3) {
    switch (e) {
      case be::kRetardation:
      case be::kWaveTrf:
      case be::kMotionTrf:
      case be::kLinearCurrent:
      case be::kQuadraticCurrent:
      case be::kDriftForces:
      case be::kSlender:
      case be::kDriftDamping:
      case be::kQtf:
      case be::kDiffractedTrf:
        return true;
      default:
        return false;
    }
  }
  return ibdtyp == 2 && e == be::kSmallBody;
}

const char* type_text(std::int32_t ibdtyp) {
  switch (ibdtyp) {
    case 1:
      return "LARGE VOLUME, TOTAL 6 DOF";
    case 2:
      return "LARGE VOLUME, SEPARATED 6 DOF";
    case 3:
      return "SMALL VOLUME, 3 DOF";
    case 4:
      return "LARGE VOLUME, MOTION AS INPUT";
    default:
      return "";
  }
}

// What the body reading keeps from one scan to the next: the running counters of the scan and
// the words each group counted in the first scan, by body, entry, occurrence and array, which
// the second scan places by.
struct BodyReadState {
  // Starts afresh when body 1 begins, in the first scan and again in the second, so the bodies
  // have to be read in ascending order.
  BodyRunning running;
  // The key is body, entry, occurrence within the body and a slot for groups that count several
  // arrays. The second QTF group of body 3, for instance, keeps its reals under slot 0 and its
  // columns under slot 1 of occurrence 2.
  std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>, std::int64_t>
      first_scan_words;
  // The scratch read marks and direction list of the tables of direction, frequency and value,
  // sized by the largest group of the first scan.
  std::int64_t most_marks = 0, most_directions = 0;
  std::vector<std::int32_t> marks;
  std::vector<float> directions;
  // The real words of each time-dependent mass in the first scan, by body and sub-group: the
  // second scan places the records by them, whatever a failed sub-group reports.
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> tdm_words;
};
void reset_body_read_state();
// The state has to outlive the BodyRead objects, which are made anew for each body in each scan:
// what the first scan counted is needed when the second comes to the same group.
BodyReadState& body_read_state() { return module_instance<BodyReadState>(reset_body_read_state); }
void reset_body_read_state() { body_read_state() = BodyReadState{}; }

// Copies of refused groups go to the screen only at a result print level above 3, while screen()
// below asks only that the run is not a batch run.
bool to_terminal(const ReaderContext& ctx) { return !run_flags().DEFAULTS_BATCH && ctx.iresu > 3; }
bool screen(const ReaderContext&) { return !run_flags().DEFAULTS_BATCH; }

// A text without leading and trailing blanks.
std::string_view bare(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : trim(s.substr(first));
}

// Lines to the print file, and to the screen when `also` holds.
void say(const ReaderContext& ctx, bool also, std::initializer_list<std::string_view> lines,
         std::int32_t blank = 1) {
  // Writes the same lines to one unit, after its blank lines. When the screen is the same unit as
  // the print file the second call is left out, so the message appears once.
  const auto write = [&](std::int32_t unit) {
    PRILFD(blank, unit);
    for (const std::string_view l : lines) write_line(unit, l);
  };
  write(ctx.lpu);
  if (also && ctx.iterm != ctx.lpu) write(ctx.iterm);
}

std::string padded4(const std::string& word) {
  std::string w = word.substr(0, 4);
  w.resize(4, ' ');
  return w;
}

// Words first.. of `array` from the 120-character (or shorter) text.
void pack(View1<std::int32_t> block, std::string_view text, std::int32_t nchar) {
  CHAHOL(text, block.all(), nchar);
}

void name_body(std::int32_t ibdy, std::string_view name);
std::string body_identifier(std::int32_t ibdy);

class BodyRead {
 public:
  BodyRead(ReaderContext& ctx, std::int32_t ibdy, const BodyGroupReaders& readers)
      : ctx_(ctx),
        ibdy_(ibdy),
        scan_(ctx.scan),
        readers_(readers),
        state_(body_read_state()),
        isys_(layout::record_view(sysdb::isys::kLayout, ctx.isys())) {}

  void run();

 private:
  // How the body goes on: on; ends through the common error exit (ERRMES); ends without the
  // ERRMES report; ends at once with only the final stores.
  enum class End { kGoOn, kError, kUnreported, kQuiet };

  // Used in the second scan only; the first works on a scratch record. It also reaches the records
  // of bodies that have not been read yet, which is how later_bodies() hands positions forward.
  sysdb::kbdy::Record<std::int32_t> kbdy_of(std::int32_t j) const {
    return sysdb::record(sysdb::kbdy::kLayout, ctx_.ints(ip::KBDY), j, isys_(sy::NIKBDY));
  }
  void set_up_records();
  End header_first();
  End header_second();
  End type_option_second();
  void articulated(std::int32_t mode);
  End loop();
  End dispatch(std::int32_t e);
  End hla_export();
  End cosim_name(layout::word_t<bt::kLayout> offset, kb::Word word, std::string& name, bool& got);
  void prepare(std::int32_t e, BodyGroupCall& c);
  End after(std::int32_t e, BodyGroupCall& c, BodyGroupResult& r, std::int32_t before);
  End coupling_point_names(const BodyGroupCall& c, const BodyGroupResult& r);
  void nonlinear_record(const BodyGroupResult& r);
  End diffraction_record(BodyGroupCall& c, const BodyGroupResult& r);
  void turbine(std::int32_t e, BodyGroupCall& c, const BodyGroupResult& r);
  void slender(const BodyGroupCall& c, const BodyGroupResult& r);
  kb::Lists body_lists() const;
  // A group the first scan gave no place: refused, one error.
  void no_room(const std::string& what);
  BodyGroupCall make_call(std::int32_t e, bool keep);
  void account(std::int32_t e, const BodyGroupCall& call, const BodyGroupResult& r);
  void end_of_body();
  void component_check();
  void final_stores();

  // Bookkeeping helpers.
  void sum(SysWord word, std::int64_t n);
  void raise(SysWord word, std::int64_t v);
  // The cumulative rule: the sum of ISYS word `word` in the first scan, the position word
  // `p` of the later bodies in the second.
  void words(SysWord word, kb::Word p, std::int64_t n, std::int32_t slot);
  // The first-scan count of this occurrence in the second scan; false (reading failed) when the
  // second scan counted otherwise.
  bool same_as_first(std::int64_t n, std::int32_t slot, std::int64_t& first);
  // What the group counted in the first scan (slot as for same_as_first).
  std::int64_t first_words(std::int32_t slot) const;
  void later_bodies(kb::Word p, std::int64_t value);
  View1<std::int32_t> object_text(std::int64_t block);
  // n words of the body's text block, k words on from its text `word` (an offset in the block).
  View1<std::int32_t> text_part(layout::word_t<bt::kLayout> word, std::int32_t k,
                                std::int32_t n) const {
    return layout::record_view(bt::kLayout, text_).from(word, k).part(1, n);
  }

  ReaderContext& ctx_;
  std::int32_t ibdy_;
  std::int32_t scan_;
  const BodyGroupReaders& readers_;
  BodyReadState& state_;
  layout::RecordOf<sysdb::isys::kLayout, std::int32_t> isys_;
  kb::Record<std::int32_t> kbdy_;
  rb::Record<std::int32_t> rbdy_;
  View1<std::int32_t> text_;
  View1<float> posini_;
  // The records of the first scan, when the data base arrays are not used yet. They vanish with
  // the object, so whatever the second scan needs must go into ISYS or the kept state.
  std::array<std::int32_t, kb::kFixedWords> scratch_kbdy_{};
  std::array<std::int32_t, rb::kWords> scratch_rbdy_{};
  std::array<float, 6> scratch_posini_{};
  FixedText chbdy_{8};
  // Remembered from the header so that hla_export() can refuse an export under the imported name.
  std::string chbimp_;
  std::int32_t ibdtyp_ = 0, imotin_ = 0;
  std::int32_t label_ = 0;
  bool skipped_ = false;  // the header passed over cards to the first keyword card
  // Per-body state.
  bool located_ = false, articulated_ = false, small_body_ = false;
  bool turbine_ = false, wind_coefficients_ = false;
  // component_ is 0 without BODY COMP, 1 when its heading was read and nothing followed, 2 when
  // the last group was a coupling point and 3 once another group has come in between. nspf_, nxfo_
  // and nslender_ number the groups within this body and index its lists.
  std::int32_t component_ = 0, nspf_ = 0, nxfo_ = 0, nslender_ = 0, surfaces_ = 0;
  std::int32_t aerodynamic_ = 0;
  std::int64_t depth_words_ = 0;
  // How often each entry has come up in this body so far; part of the key under which the first
  // scan's counts are kept.
  std::array<std::int32_t, be::kCount> occurrence_{};
  std::int32_t entry_ = 0;
  std::int32_t diffraction_record_ = 1;
  std::int64_t slender_kdwa_ = 0;
  std::int32_t kdwa_start_ = 1;  // the body's KDWA position at the start of the second scan
  bool group_failed_ = false;  // the last group's reader counted an error
  bool tolerant_ = false;  // the group in hand stopped on an input error
};

void BodyRead::set_up_records() {
  // Done in both scans. The first-scan counts, in contrast, are cleared below in the first scan
  // only, because the second places its records by them.
  if (ibdy_ == 1) state_.running = BodyRunning{};
  if (scan_ == 1) {
    kbdy_ = layout::record_view(kb::kLayout, View1<std::int32_t>(scratch_kbdy_));
    rbdy_ = layout::record_view(rb::kLayout, View1<std::int32_t>(scratch_rbdy_));
    posini_ = View1<float>(scratch_posini_);
    if (ibdy_ == 1) {
      state_.first_scan_words.clear();
      state_.tdm_words.clear();
      state_.most_marks = state_.most_directions = 0;
    }
    return;
  }
  kbdy_ = kbdy_of(ibdy_);
  rbdy_ = sysdb::record(sysdb::irbdy::kLayout, ctx_.ints(ip::IRBDY), ibdy_, isys_(sy::NIRBDY));
  posini_ = sysdb::record(ctx_.reals(ip::POSINI), ibdy_, 6);
  const View1<std::int32_t> texts = ctx_.ints(ip::kTexts);
  // The start is computed in 64 bits and cut to the 32-bit range before narrowing, so a value too
  // large ends up as a position outside the array and does not wrap round to a small one.
  const std::int64_t start = bt::start(isys_(sr::kSystemTextWordCount), isys_(sy::NTXBDY), ibdy_);
  text_ = texts.subview(static_cast<std::int32_t>(std::min<std::int64_t>(start, INT32_MAX)),
                        std::min(isys_(sy::NTXBDY), bt::kBlockEnd));
}

// Adds to a sum in the first scan and does nothing in the second. The new value is compared in 64
// bits with the size of the work array before it is stored; a group that would exceed it is
// reported, counted as an error and left out of the sum. The message takes the group's name from
// entry_, which must therefore be set before the call.
void BodyRead::sum(SysWord word, std::int64_t n) {
  if (scan_ != 1 || n == 0) return;
  if (!ctx_.ledger.add(word.position(), n) ||
      static_cast<std::int64_t>(isys_(word)) + n > static_cast<std::int64_t>(ctx_.iwa.size())) {
    say(ctx_, false,
        {" *** ERROR ***  DATA GROUP " +
         std::string(View1{kKeywords}(entry_)) +
         " NEEDS MORE WORDS THAN THE WORK ARRAY HOLDS"});
    ctx_.count_error();
    return;
  }
  isys_(word) += static_cast<std::int32_t>(n);
}

// Keeps the largest value met. It works in both scans; callers that need it in one scan only test
// that themselves.
void BodyRead::raise(SysWord word, std::int64_t v) {
  isys_(word) = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::max<std::int64_t>(isys_(word), v), INT32_MIN, INT32_MAX));
}

// The check that ties the two scans together. The first scan stores n under body, entry,
// occurrence and slot. The second looks it up, takes 0 for a group the first did not count, and
// hands it back in `first`. False tells the caller to leave its positions alone.
bool BodyRead::same_as_first(std::int64_t n, std::int32_t slot, std::int64_t& first) {
  const auto key =
      std::make_tuple(ibdy_, entry_, View1{occurrence_}(entry_), slot);
  if (scan_ == 1) {
    state_.first_scan_words[key] = n;
    first = n;
    return true;
  }
  const auto it = state_.first_scan_words.find(key);
  first = it != state_.first_scan_words.end() ? it->second : 0;
  if (first == n) return true;
  // A group whose reader gave up on an input error counts otherwise than in the first scan;
  // that error already fails the reading, and the later bodies keep their positions.
  if (group_failed_) return false;
  if (tolerant_) return true;
  // The counts differ although the reader reported nothing, so the positions computed from them
  // would no longer fit the arrays sized after the first scan. The reading is therefore stopped
  // with -999 and not just counted as one error.
  say(ctx_, false,
      {" *** ERROR ***  INTERNAL ERROR IN DATA GROUP " +
           std::string(View1{kKeywords}(entry_)) +
           " FOR BODY : " + chbdy_.str(),
       "     IT NEEDS " + std::to_string(n) + " WORDS, BUT " + std::to_string(first) +
           " WERE COUNTED IN THE FIRST SCAN"});
  ctx_.nerr = -999;
  return false;
}

// Gives 0 for a group that the first scan did not see.
std::int64_t BodyRead::first_words(std::int32_t slot) const {
  const auto it = state_.first_scan_words.find(
      std::make_tuple(ibdy_, entry_, View1{occurrence_}(entry_), slot));
  return it != state_.first_scan_words.end() ? it->second : 0;
}

void BodyRead::later_bodies(kb::Word p, std::int64_t value) {
  const std::int32_t v =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
  // Writes to the bodies after this one only; the last body writes nothing. Positions build up
  // from body to body: if body 1 starts at 1 and takes 36 words, bodies 2 and 3 get 37, and when
  // body 2 takes 36 as well, body 3 is moved on to 73.
  for (std::int32_t j = ibdy_ + 1; j <= isys_(sy::NBDY); ++j) kbdy_of(j)(p) = v;
}

// In the first scan the count goes into the array's total, in the second it moves the start of the
// later bodies while this body's own start stays. If the scans disagree neither is touched, and
// the later bodies keep the places they had.
void BodyRead::words(SysWord word, kb::Word p, std::int64_t n, std::int32_t slot) {
  std::int64_t first = 0;
  if (!same_as_first(n, slot, first)) return;
  if (scan_ == 1) {
    sum(word, n);
  } else {
    later_bodies(p, static_cast<std::int64_t>(kbdy_(p)) + first);
  }
}

// The blocks of 30 words lie behind the system text and the text of all bodies, and are counted
// from 1. With 100 words of system text, two bodies of 400 words and block 3 the start is 100 +
// 800 + 60 + 1 = 961. In the first scan there is no text array to point into, so the view is
// empty.
View1<std::int32_t> BodyRead::object_text(std::int64_t block) {
  if (scan_ == 1) return {};
  const View1<std::int32_t> texts = ctx_.ints(ip::kTexts);
  const std::int64_t start = static_cast<std::int64_t>(isys_(sr::kSystemTextWordCount)) +
                             static_cast<std::int64_t>(isys_(sy::NTXBDY)) * isys_(sy::NBDY) +
                             (block - 1) * kTextWords + 1;
  std::int32_t status = 0;
  return texts.subview(static_cast<std::int32_t>(std::clamp<std::int64_t>(start, 0, INT32_MAX)),
                       kTextWords, status);
}

BodyGroupCall BodyRead::make_call(std::int32_t e, bool keep) {
  return BodyGroupCall{ctx_,    ibdy_,          e,     ibdtyp_, imotin_, keep, kbdy_, rbdy_, text_,
                       posini_, state_.running, scan_, {},      {},      {}};
}

void BodyRead::run() {
  set_up_records();
  if (scan_ == 2) {
    // Cleared before any group is read: hla_export() takes a nonzero export word as a second
    // export.
    kbdy_(kb::kAddedMassKind) = 0;
    kbdy_(kb::kHlaExport) = 0;
    // The body's starts were written into KBDY by later_bodies() while the bodies before it were
    // read; the running positions of the slender tables pick up from there.
    BodyRunning& r = state_.running;
    r.kdhf = kbdy_(kb::kSlenderStart);
    r.rdhf = kbdy_(kb::kRdhfStart);
    r.kddc = kbdy_(kb::kDepthHeaderStart);
    r.rddc = kbdy_(kb::kDepthTableStart);
    r.kdwa = kbdy_(kb::kDiffractedApplication);
    // Kept aside because slender() may set the KBDY word to 0 for a body without applications,
    // while the later bodies still have to be placed from this start.
    kdwa_start_ = r.kdwa;
  }
  End end = scan_ == 1 ? header_first() : header_second();
  if (end == End::kGoOn) end = loop();
  if (end == End::kGoOn) end_of_body();
  // label_ tells ERRMES where reading stopped, which is why the steps set it before they can fail.
  // An end marked unreported skips this report but not the component check; a quiet end skips
  // both. The final stores run in any case, because the system's counts must be brought up to date
  // even for a body that failed.
  if (end == End::kError) ERRMES("REBODY", label_, ctx_.lpu, ctx_.nerr);
  if (end != End::kQuiet) component_check();
  final_stores();
}

BodyRead::End BodyRead::header_first() {
  FRCARD();
  DECC1(chbdy_, 8);
  if (FRSTAT() < 0) {
    ctx_.count_error();
  } else {
    const std::string frame = "     +--------------------------------------------+";
    const std::string line = "     !    BODY " + fmt_i(ibdy_, 2) +
                             "  -  IDENTIFIER : " + fmt_a(chbdy_.view(), 8) + "       !";
    if (ctx_.ifile > 3) say(ctx_, false, {frame, line, frame});
    if (ctx_.iresu > 3 && !run_flags().DEFAULTS_BATCH && ctx_.iterm != ctx_.lpu) {
      PRILFD(1, ctx_.iterm);
      for (const std::string& l : {frame, line, frame}) write_line(ctx_.iterm, l);
    }
  }
  std::string text;
  // The three description lines have to be consumed as text, or their words would be taken for
  // numbers and keywords. Status -999 ends the body; any other failure is counted and the next
  // line is read.
  for (int k = 0; k < 3; ++k) {
    const std::int32_t status = ctx_.read_text(text, 60);
    if (status == -999) {
      ctx_.nerr = -999;
      return End::kError;
    }
    if (status != 0) ctx_.count_error();
  }
  FRCARD();
  std::int32_t ibdtyp = 0, imotin = 0;
  FRINT2(ibdtyp, imotin);
  if (FRSTAT() < 0) ctx_.count_error();
  if (ibdtyp < 1 || ibdtyp > 4) {
    // Reported here as well: the reading ends after this scan, before the second could.
    say(ctx_, false,
        {" *** ERROR ***  ILLEGAL BODY TYPE CODE " + fmt_i(ibdtyp, 3) +
         " FOR BODY : " + chbdy_.str()});
    // Type 0 lets the scan run on over the rest of the body, so that further errors in the input
    // are found too.
    ibdtyp = 0;
    ctx_.count_error();
  }
  ibdtyp_ = ibdtyp;
  // Only type 4 has a motion option; a second number on the card of another type is ignored.
  imotin_ = ibdtyp == 4 ? imotin : 0;
  // Options 1 and 2 carry one more line with the import name, which is passed here unread. Option
  // 3 is followed by joint data, and these must be counted in this scan.
  if (ibdtyp == 4 && (imotin == 1 || imotin == 2)) {
    FRCARD();
  } else if (ibdtyp == 4 && imotin == 3) {
    articulated(1);
  }
  FRSKIP(0);
  BodyRunning& r = state_.running;
  // No positions are known yet, so the slender readers count from 1 for each body of the first
  // scan.
  r.kdhf = r.rdhf = r.kddc = r.rddc = r.kdwa = 1;
  return End::kGoOn;
}

BodyRead::End BodyRead::header_second() {
  const std::int32_t lpu = ctx_.lpu;
  PRILFD(2, lpu);
  for (const char* l : {"=============================", "=============================",
                        "== BODY DATA SPECIFICATION ==", "=============================",
                        "============================="}) {
    PRITEX(l, lpu);
  }
  // The labels mark the step in hand for the report in run(); an error exit that has its own label
  // overwrites it just before returning.
  label_ = 1000;
  // The namespaces are shared by all bodies and are set up once, before the first body's name is
  // added. A failure stops the chain, since ADD_ID further down needs the body namespace.
  if (ibdy_ == 1) {
    std::int32_t status = 0;
    INIT_NAMESPACE(ns::kThrusters, 1, 2, 0, status);
    if (status == 0) INIT_NAMESPACE(ns::kBodies, 1, 2, 0, status);
    if (status == 0) INIT_NAMESPACE(ns::kTankNames, 1, 64, 0, status);
    if (status != 0) {
      ctx_.count_error();
      return End::kError;
    }
  }
  chbdy_ = "";
  FRCARD();
  DECC1(chbdy_, 8);
  if (FRSTAT() < 0) ctx_.count_error();
  // With body 1 the namespace has only just been created, so there is nothing to compare with.
  if (ibdy_ > 1 && CHID_EXISTS(chbdy_.view(), ns::kBodies)) {
    say(ctx_, screen(ctx_), {" *** ERROR ***  MULTIPLE USE OF BODY NAME : " + chbdy_.str()});
    ctx_.nerr = -999;
    label_ = 8050;
    return End::kError;
  }
  std::int32_t id = 0, status = 0;
  // Names are added in body order and duplicates are refused above, so the identifier equals the
  // body number. body_identifier() relies on this when it looks up a name by that number.
  ADD_ID(chbdy_.view(), id, ns::kBodies, status);
  if (status != 0) {
    ctx_.nerr = -999;
    return End::kError;
  }
  name_body(ibdy_, chbdy_.view());
  if (ctx_.ifile > 1) {
    PRILFD(2, lpu);
    PRITEX("BODY IDENTIFIER . . . . . . . . . . - CHBDY  = " + chbdy_.str(), lpu);
    PRILFD(2, lpu);
    PRITEX("BODY DESCRIPTION TEXT - TXBDY", lpu);
    PRITEX("-----------------------------", lpu);
    PRILFD(1, lpu);
  }
  label_ = 1100;
  std::string text;
  for (std::int32_t k = 0; k < 3; ++k) {
    const std::int32_t st = ctx_.read_text(text, 60);
    if (st == -999) {
      ctx_.nerr = -999;
      return End::kError;
    }
    if (st != 0) {
      ctx_.count_error();
      continue;
    }
    pack(text_part(bt::kBodyText, 15 * k, 15), text, 60);
    if (ctx_.ifile > 1) PRITEX(text, lpu);
  }
  label_ = 1200;
  FRCARD();
  std::int32_t ibdtyp = 0;
  FRINT1(ibdtyp);
  if (FRSTAT() < 0) {
    ctx_.count_error();
    // The body goes on without a type. FRSKIP has already made the first keyword card current, so
    // this way out must not pass the FRCARD at the end of the function.
    FRSKIP(0);
    return End::kGoOn;
  }
  if (ibdtyp < 1 || ibdtyp > 4) {
    say(ctx_, false,
        {" *** ERROR ***  ILLEGAL BODY TYPE CODE " + fmt_i(ibdtyp, 3) +
         " FOR BODY : " + chbdy_.str()});
    ctx_.nerr = -999;
    label_ = 8110;
    return End::kError;
  }
  ibdtyp_ = ibdtyp;
  kbdy_(kb::IBDTYP) = ibdtyp;
  const View1<std::int32_t> motmod = sysdb::record(ctx_.ints(ip::MOTMOD), ibdy_, 1);
  motmod(1) = ibdtyp == 3 ? 2 : 1;
  const View1<std::int32_t> moelim = sysdb::record(ctx_.ints(ip::MOELIM), ibdy_, 7);
  // A count followed by that many freedom numbers: type 3 gets the three rotations 4, 5 and 6,
  // type 4 all six freedoms, and types 1 and 2 seven zeros.
  const std::array<std::int32_t, 7> three = {3, 4, 5, 6, 0, 0, 0};
  const std::array<std::int32_t, 7> six = {6, 1, 2, 3, 4, 5, 6};
  for (std::int32_t k = 1; k <= 7; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    moelim(k) = ibdtyp == 3 ? three[i] : ibdtyp == 4 ? six[i] : 0;
  }
  if (ctx_.ifile > 1) {
    PRILFD(1, lpu);
    PRIINT("BODY TYPE CODE", "IBDTYP", ibdtyp, 0, fmt_a(type_text(ibdtyp), 30), lpu);
  }
  if (ibdtyp == 4) {
    const End end = type_option_second();
    // When the option's reader has already moved to the first keyword card, the FRCARD below would
    // read past it and lose a whole group.
    if (end != End::kGoOn || skipped_) return end;
  }
  FRCARD();
  return End::kGoOn;
}

BodyRead::End BodyRead::type_option_second() {
  const std::int32_t lpu = ctx_.lpu;
  std::int32_t imotin = 0;
  // Reads on along the card that gave the body type: no new card is taken between the two numbers,
  // matching the FRINT2 of the first scan.
  FRINT1(imotin);
  if (FRSTAT() < 0) {
    ctx_.count_error();
    FRSKIP(0);
    skipped_ = true;
    return End::kGoOn;
  }
  imotin_ = imotin;
  if (imotin == 1 || imotin == 2) {
    if (ctx_.ifile > 1) {
      PRILFD(2, lpu);
      PRITEX("=========================", lpu);
      PRITEX("== IMPORT OF BODY DATA ==", lpu);
      PRITEX("=========================", lpu);
      PRILFD(1, lpu);
    }
    std::string name;
    bool got = false;
    const End end = cosim_name(bt::kImportNameText, kb::kImportName, name, got);
    // A line that merely failed to read comes back as kGoOn with `got` false. Its error is counted
    // and the body is read on without an import name.
    if (end != End::kGoOn) return end;
    if (got) {
      chbimp_ = name;
      if (ctx_.ifile > 1) {
        PRITEX(imotin == 1 ? "BODY FILENAME - CHFIMP:" : "HLA BODY NAME - CHBIMP:", lpu);
        PRITEX(name, lpu);
        PRILFD(1, lpu);
      }
    }
  } else if (imotin == 3) {
    // The joint data end at an unknown card, so the reader skips to the next keyword card and says
    // so through skipped_.
    articulated(2);
    FRSKIP(0);
    skipped_ = true;
  }
  kbdy_(kb::IMOTIN) = imotin;
  return End::kGoOn;
}

// The body's articulated-structure member data: counted in the first scan, stored in the
// second at the running joint number and RJNT position.
void BodyRead::articulated(std::int32_t mode) {
  BodyRunning& r = state_.running;
  const bool second = mode == 2;
  // The whole arrays are passed, and REAST finds its place in them by the running joint number and
  // real position in r; both carry on from body to body. In the first scan the spans are empty.
  REAST(ibdy_, second ? ctx_.ints(ip::KJNT).all() : std::span<std::int32_t>(),
        second ? ctx_.reals(ip::RJNT).all() : std::span<float>(), r.njnt, r.rjnt,
        rbdy_(rb::kLocation), isys_(sy::NART), isys_(sy::kArticulatedReals), mode, ctx_.ifile,
        ctx_.lpu, ctx_.nerr);
  // The joint decides where the body lies. Counting it as located lets positioning data follow,
  // and the second flag makes a BODY LOCA group for the same body an error.
  located_ = articulated_ = true;
}

BodyRead::End BodyRead::loop() {
  for (;;) {
    // The loop depends on each group leaving the next keyword card current. A group that stops
    // early or reads one card too many makes the matching below start at the wrong card.
    if (!FREOF()) FRRWND();
    IdWords words;
    std::int32_t e = 0, status = 0;
    FINDID(kTable, words, be::kCount, e, scan_, ctx_.ifile, ctx_.irunmo, ctx_.iterm, ctx_.lpu,
           status);
    if (status == findid::kEndOfFile) {
      ctx_.nerr = -999;
      label_ = 90;
      return End::kError;
    }
    // An empty card costs one error and is stepped over; the body goes on with the card after it.
    if (status == findid::kEmptyCard) {
      ctx_.count_error();
      FRCARD();
      continue;
    }
    // Any other nonzero status is the normal end of the body, and the checks in end_of_body()
    // follow.
    if (status != 0) return End::kGoOn;
    entry_ = e;
    const std::string name(chbdy_.trimmed());
    // Coupling points must follow the BODY COMP heading without a break. For BODY COMP, COUP POIN,
    // LINE DAMP, COUP POIN the state runs 1, 2, 3 and the last group is refused.
    if (component_ == 3 && e == be::kCouplingPoint) {
      ctx_.count_error();
      say(ctx_, to_terminal(ctx_),
          {" *** ERROR ***  Data group COUPling POINt", "     for body <" + name + ">",
           "     is a sub-group under data group BODY COMPonents"});
      FRSKIP(0);
      continue;
    }
    if (component_ >= 1) component_ = e == be::kCouplingPoint ? 2 : 3;
    if (scan_ == 2 && not_allowed(e, ibdtyp_)) {
      ctx_.count_error();
      say(ctx_, to_terminal(ctx_),
          {" *** ERROR ***  DATA GROUP <" + padded4(words[0]) + "> <" + padded4(words[1]) + "> <" +
               padded4(words[2]) + ">",
           "     IS NOT ALLOWED FOR BODY <" + name + ">",
           "     WHICH IS DEFINED WITH IBDTYP = " + fmt_i(ibdtyp_, 2)});
      FRSKIP(0);
      if (ctx_.aborting()) return End::kQuiet;
      continue;
    }
    // Raised after the refusals above and before the group is read, because the counts of the
    // group are stored and looked up under this number.
    ++View1{occurrence_}(e);
    const End end = dispatch(e);
    if (end != End::kGoOn) return end;
    if (ctx_.aborting()) return End::kQuiet;
  }
}

// A co-simulation name line of 120 characters: into the body's text block at `offset`, the
// co-simulation namespace (attribute 1 set: a body) and KBDY word `word`. `got`: a name was read.
BodyRead::End BodyRead::cosim_name(layout::word_t<bt::kLayout> offset, kb::Word word,
                                   std::string& name, bool& got) {
  const std::int32_t st = ctx_.read_text(name, 120);
  if (st == -999) {
    ctx_.nerr = -999;
    return End::kError;
  }
  // Only this line is lost: the error is counted, `got` stays false, and the text block and the
  // KBDY word keep what they held.
  if (st != 0) {
    ctx_.count_error();
    return End::kGoOn;
  }
  pack(text_part(offset, 0, kTextWords), name, 120);
  std::int32_t id = 0, status = 0;
  ADD_ID(name, id, ns::kCosimulationNames, status);
  if (status == 0) SET_INT(1, 1, id, ns::kCosimulationNames, status);
  if (status != 0) {
    ctx_.nerr = -999;
    return End::kError;
  }
  kbdy_(word) = id;
  got = true;
  return End::kGoOn;
}

BodyRead::End BodyRead::hla_export() {
  const std::int32_t lpu = ctx_.lpu;
  label_ = 1300;
  // The first scan only passes the cards; the export takes no words that would have to be counted.
  if (scan_ == 1) {
    FRCARD();
    FRSKIP(0);
    return End::kGoOn;
  }
  if (ctx_.ifile > 1) {
    PRILFD(2, lpu);
    PRITEX("========================", lpu);
    PRITEX("== HLA EXPORT OF BODY ==", lpu);
    PRITEX("========================", lpu);
    PRILFD(1, lpu);
  }
  // run() cleared the word at the start of this scan, so a nonzero value can only come from an
  // export group earlier in this body.
  if (kbdy_(kb::kHlaExport) != 0) {
    FRSKIP(0);
    say(ctx_, false, {" *** ERROR, ATTEMPT TO SPECIFY HLA EXPORT TWICE"});
    ctx_.count_error();
    return End::kError;
  }
  std::string name;
  bool got = false;
  const End end = cosim_name(bt::kExportNameText, kb::kExportName, name, got);
  if (end != End::kGoOn) return end;
  if (got) {
    if (ctx_.ifile > 1) {
      PRITEX("HLA BODY NAME - CHBHLA:", lpu);
      PRITEX(name, lpu);
      PRILFD(1, lpu);
    }
    // A body that is imported under a name must not be exported under the same one. Blanks around
    // the names do not count, so "  SHIP" and "SHIP" are the same name here.
    if (imotin_ == 2 && bare(name) == bare(chbimp_)) {
      say(ctx_, false,
          {" *** ERROR ***  HLA BODY OBJECT IS ALREADY IMPORTED OF THE SAME NAME: ",
           "     " + std::string(trim(name))});
      ctx_.nerr = -999;
      label_ = 8120;
      return End::kError;
    }
  }
  kbdy_(kb::kHlaExport) = 1;
  FRCARD();
  return End::kGoOn;
}

BodyRead::End BodyRead::dispatch(std::int32_t e) {
  const std::int32_t lpu = ctx_.lpu;
  const std::string name(chbdy_.trimmed());
  switch (e) {
    // The geometry and curve groups are accepted as keywords, but their cards are passed over in
    // both scans.
    case be::kGeometry:
    case be::kCurve:
      FRSKIP(0);
      return End::kGoOn;
    case be::kRollTank:
      // Said in the second scan only, so that the warning is printed and counted once.
      if (scan_ == 2) {
        say(ctx_, screen(ctx_),
            {" *** WARNING ***  DATA GROUP NOT YET IMPLEMENTED :",
             "     REROLL - READING ROLL DAMPING TANK DATA"});
        ++ctx_.nwarn;
      }
      FRSKIP(0);
      return End::kGoOn;
    case be::kHlaExport:
      return hla_export();
    case be::kComponents:
      // Set after loop() has already moved the state on, so a repeated BODY COMP heading opens a
      // new run of coupling points.
      component_ = 1;
      FRCARD();
      if (scan_ == 2 && ctx_.ifile > 1) {
        PRILFD(2, lpu);
        PRITEX("=====================", lpu);
        PRITEX("== BODY COMPONENTS ==", lpu);
        PRITEX("=====================", lpu);
      }
      return End::kGoOn;
    default:
      break;
  }
  const BodyGroupReader& reader = View1{readers_.entry}(e);
  // A group without a reader is handed to a common routine and does not reach the bookkeeping, so
  // it takes no room in the data base.
  if (!reader) {
    read_group_not_built(ctx_, View1{kKeywords}(e));
    return End::kGoOn;
  }
  const bool input_program = ctx_.iprog == 1;
  bool keep = true;
  BodyRunning& run = state_.running;
  switch (e) {
    case be::kLocation:
      // The header set the flag: the position of such a body comes from its master and the joint,
      // so a position given here would contradict it.
      if (scan_ == 2 && articulated_) {
        say(ctx_, false,
            {" *** ERROR ***  BODY LOCATION DATA SHOULD NOT BE DEFINED FOR ARTICULATED "
             "STRUCTURE: ",
             "     " + name});
        ctx_.nerr = -999;
        label_ = 8130;
        return End::kError;
      }
      located_ = true;
      break;
    case be::kRetardation:
    case be::kWaveTrf:
      // With `keep` false the reader still works through the cards, but account() returns before
      // storing anything. Retardation functions and wave-force transfer functions are dropped for
      // type 2; motion transfer functions are dropped for types 1 and 4.
      keep = ibdtyp_ != 2;
      break;
    case be::kMotionTrf:
      keep = ibdtyp_ != 1 && ibdtyp_ != 4;
      break;
    case be::kPositioning:
      // Checked in both scans against the order of the groups: a location group further down in
      // the same body does not help.
      if (!located_) {
        say(ctx_, false,
            {" *** ERROR ***  Body location has to be given before positioning data. Body : " +
             name});
        ctx_.count_error();
        label_ = 1800;
        return End::kError;
      }
      break;
    case be::kSpecifiedForce:
      // Two counters: nspf_ numbers the force within the body and picks its place in the KBDY
      // lists, run.nspf numbers it within the system and picks its text blocks. Both have to be
      // raised before prepare(), which uses the second. The external forces below work alike.
      ++nspf_;
      ++run.nspf;
      break;
    case be::kExternalForce:
      ++nxfo_;
      ++run.nxfo;
      break;
    case be::kCouplingPoint:
      ++run.ncpt;
      break;
    case be::kWindTurbine:
    case be::kVerticalTurbine: {
      const bool wind = e == be::kWindTurbine;
      const SysWord count = wind ? sr::kWindTurbines : sr::kVerticalTurbines;
      isys_(count) += 1;
      // The count lies in ISYS and runs over the whole system, so a second turbine is refused even
      // when it belongs to another body.
      if (isys_(count) > 1) {
        say(ctx_, false,
            {wind ? " *** ERROR ***  Only one ordinary WIND TURBINE allowed"
                  : " *** ERROR ***  Only one VERTICAL AXIS TURBINE allowed"});
        ctx_.count_error();
        return End::kUnreported;
      }
      turbine_ = true;
      break;
    }
    case be::kWindCoefficients:
      // Remembered for final_stores(), which gives a turbine body two WICO words of its own when
      // this group is missing.
      wind_coefficients_ = true;
      break;
    case be::kDiffractedTrf:
      if (input_program) {
        FRCARD();
        return End::kGoOn;
      }
      break;
    case be::kNonlinearBuoyancy:
      isys_(sysdb::isys::kNbcBlockCount) += 1;
      if (scan_ == 1 || input_program) {
        for (int k = 0; k < 5; ++k) FRCARD();
        isys_(sb::kNbcSizingCleared) = 0;
        return End::kGoOn;
      }
      // The number of this group among the nonlinear buoyancy groups becomes the number of its
      // record, from which its reader and nonlinear_record() find the block.
      kbdy_(sysdb::kbdy_nbc::kNbcRecord) = isys_(sysdb::isys::kNbcBlockCount);
      break;
    default:
      break;
  }
  BodyGroupCall c = make_call(e, keep);
  // The input program only checks a turbine: in its second scan the reader is still told to make a
  // counting pass, so it does not write any records.
  c.pass = input_program && (e == be::kWindTurbine || e == be::kVerticalTurbine) ? 1 : scan_;
  prepare(e, c);
  BodyGroupResult r;
  // The error count runs downward, so a smaller value after the reader means that this group, and
  // not an earlier one, failed.
  const std::int32_t before = ctx_.nerr;
  reader(c, r);
  // The first reader finds out which form of the group this is. For any mode but 1 the second
  // reader takes over; its result replaces the first one, and mode 2 makes account() choose the
  // other array. The read flag is cleared before that reader starts and becomes 2 afterwards,
  // which marks the newer form in the body record.
  if (e == be::kDriftDamping && r.mode != 1) {
    BodyGroupResult newer;
    if (scan_ == 2) rbdy_(rb::kDriftDamping) = 0;
    if (readers_.newer_drift_damping) {
      readers_.newer_drift_damping(c, newer);
    } else {
      read_group_not_built(ctx_, "WAVE DRIF DAMP");
    }
    if (scan_ == 2) rbdy_(rb::kDriftDamping) = 2;
    r = newer;
    r.mode = 2;
  }
  group_failed_ = ctx_.nerr < before;
  return after(e, c, r, before);
}

// What a group needs besides the common call: its texts and the record it fills.
void BodyRead::prepare(std::int32_t e, BodyGroupCall& c) {
  const BodyRunning& run = state_.running;
  const std::int64_t nnspf = isys_(sy::NNSPF);
  const std::int64_t nxfo_system = isys_(sr::kExternalForceTotal);
  // The blocks lie in the order specified forces (two per force), external forces (two per force),
  // three per coupling, thrusters, positioning elements and slender groups. All first blocks of a
  // kind come before all second ones: with two specified forces and one external force, the first
  // specified force has blocks 1 and 3, the second 2 and 4, and the external force 5 and 6. The
  // totals are those the first scan left in ISYS.
  const std::int64_t c0 =
      3 * static_cast<std::int64_t>(isys_(sy::NCPL)) + 2 * nnspf + 2 * nxfo_system;
  if (scan_ == 1) return;
  switch (e) {
    case be::kSpecifiedForce:
      c.object_text1 = object_text(run.nspf);
      c.object_text2 = object_text(nnspf + run.nspf);
      break;
    case be::kExternalForce:
      c.object_text1 = object_text(2 * nnspf + run.nxfo);
      c.object_text2 = object_text(2 * nnspf + nxfo_system + run.nxfo);
      break;
    case be::kPositioning:
      // The first text slots of the body's thrusters and elements, when the system has any.
      if (isys_(sr::kThrusterTexts) > run.nthr) c.object_text1 = object_text(c0 + run.nthr + 1);
      if (isys_(sr::kPositioningTexts) > run.positioning.element_slots) {
        c.object_text2 = object_text(c0 + isys_(sr::kThrusterTexts) + 1);
      }
      break;
    case be::kSlender: {
      // A slender group's two texts lie kSlenderGroupCount blocks apart: the first texts of all
      // groups, then all the second ones.
      const std::int64_t n =
          c0 + isys_(sr::kThrusterTexts) + isys_(sr::kPositioningTexts) + run.slender_groups + 1;
      c.object_text1 = object_text(n);
      c.object_text2 = object_text(n + isys_(sr::kSlenderGroupCount));
      break;
    }
    case be::kCouplingPoint: {
      // A group before that failed may have left the point no record in KCPT: none is handed
      // on then, and the point's reader refuses the group.
      const View1<std::int32_t> kcpt = ctx_.ints(ip::KCPT);
      const std::int64_t nik = isys_(sy::NIKCPT);
      if (run.ncpt >= 1 && nik >= 1 && run.ncpt * nik <= kcpt.size()) {
        c.record = sysdb::record(kcpt, run.ncpt, static_cast<std::int32_t>(nik));
      }
      break;
    }
    case be::kWindTurbine:
    case be::kVerticalTurbine:
      if (ctx_.iprog == 2) {
        const bool wind = e == be::kWindTurbine;
        const View1<std::int32_t> ints = ctx_.ints(wind ? ip::KWTURB : ip::KVTURB);
        // The record begins behind the words already used in the array; turbine() stores the same
        // position in KBDY.
        const std::int32_t start = isys_(wind ? sy::kKwturbCount : sy::kKvturbCount) + 1;
        c.record = ints.subview(start, ints.size() - start + 1);
      }
      break;
    case be::kDiffractedTrf: {
      if (kbdy_(kb::kDiffractedTrfStart) == 0) kbdy_(kb::kDiffractedTrfStart) = 1;
      const std::int32_t nrec = isys_(sr::kDiffractionRecord);
      const View1<std::int32_t> kdwt = ctx_.ints(ip::KDWT);
      const std::int32_t nrecords = nrec > 0 ? kdwt.size() / nrec : 0;
      // A record is taken when its group flag is set: a point with only the wave elevation
      // leaves the first velocity flag 0.
      std::int32_t k = 1;
      while (k <= nrecords &&
             sysdb::record(sysdb::kdwt::kLayout, kdwt, k, nrec)(sysdb::kdwt::kReadFlag) != 0) {
        ++k;
      }
      if (k > nrecords) k = 1;
      c.record = sysdb::record(kdwt, k, nrec);
      // Only the first record gets its value position here. That of each following record is
      // written by diffraction_record() once the size of the record before it is known.
      if (k == 1) {
        layout::record_view(sysdb::kdwt::kLayout, c.record)(sysdb::kdwt::kValues) = 1;
        const View1<float> values = ctx_.reals(ip::kDwtValues);
        values(1) = 1.0f;
      }
      diffraction_record_ = k;
      break;
    }
    default:
      break;
  }
}

BodyRead::End BodyRead::after(std::int32_t e, BodyGroupCall& c, BodyGroupResult& r,
                              std::int32_t before) {
  const std::string name(chbdy_.trimmed());
  BodyRunning& run = state_.running;
  switch (e) {
    case be::kCouplingPoint:
      if (scan_ == 2 && !c.record.empty()) {
        // A point whose reading failed may stop short of its count: it keeps the room the first
        // scan gave it, so the later points stay in place.
        if (ctx_.nerr < before) r.words2 = first_words(0);
        // Runs before account(), because the names' step stores the point's real position and
        // account() then moves it on to the next point.
        const End end = coupling_point_names(c, r);
        if (end != End::kGoOn) return end;
        if (ctx_.nerr < -9) rbdy_(rb::kCouplingPoints) = -1;
      }
      break;
    case be::kNonlinearBuoyancy:
      if (r.status < 0 || ctx_.nerr < before) {
        say(ctx_, false,
            {" *** ERROR ***  in reading RESTORING WAVE data", "      for body " + name});
        ctx_.count_error();
        label_ = 8170;
        return End::kError;
      }
      // Returns without account(): the first scan counted this group as a block and not as words,
      // so there is no count to compare.
      nonlinear_record(r);
      return End::kGoOn;
    case be::kDiffractedTrf:
      if (scan_ == 2) {
        const End end = diffraction_record(c, r);
        if (end != End::kGoOn) return end;
      }
      break;
    case be::kWindTurbine:
    case be::kVerticalTurbine:
      turbine(e, c, r);
      // Looks at the whole error count, so an error from an earlier group also ends the body here.
      // The quiet end leaves out further messages, but not the final stores.
      if (ctx_.nerr < 0) return End::kQuiet;
      return End::kGoOn;
    case be::kPositioning:
      surfaces_ = r.positioning.surfaces;
      break;
    case be::kSlender:
      // A body with a slender or small-body group keeps its diffracted-wave application word;
      // final_stores() clears it for the others.
      if (scan_ == 2) small_body_ = true;
      aerodynamic_ += r.slender.aerodynamic;
      break;
    case be::kSmallBody:
      if (scan_ == 2) small_body_ = true;
      break;
    default:
      break;
  }
  (void)run;
  tolerant_ = scan_ == 2 && r.failed;
  account(e, c, r);
  tolerant_ = false;
  return End::kGoOn;
}

BodyRead::End BodyRead::coupling_point_names(const BodyGroupCall& c, const BodyGroupResult& r) {
  std::int32_t status = 0;
  // The namespace is shared by the system and set up with its first coupling point.
  if (state_.running.ncpt == 1) {
    INIT_NAMESPACE(ns::kCouplingPoints, 1, 8, 0, status);
    if (status != 0) {
      label_ = 2701;
      ctx_.count_error();
      rbdy_(rb::kCouplingPoints) = -1;
      return End::kError;
    }
  }
  // Words 1 and 2 are the start of the point's reals and its body. The reader does not know the
  // identifiers, so the names it returned are entered in the map below and the numbers go into the
  // record.
  c.record(1) = state_.running.rcpt;
  c.record(2) = ibdy_;
  struct Name {
    std::int32_t ins, word, label;
    bool wanted;
  };
  // The rows follow r.names: the point's own name goes into word 3 and is required; the other two
  // are entered only when words 5 and 7, filled by the reader, ask for them.
  const Name names[] = {{ns::kCouplingPoints, 3, 2702, true},
                        {ns::kCosimulationNames, 6, 2703, c.record(5) == 1},
                        {ns::kCosimulationNames, 8, 2704, c.record(7) >= 1}};
  for (std::size_t k = 0; k < 3; ++k) {
    if (!names[k].wanted) continue;
    label_ = names[k].label;
    const std::string& text = r.names[k];
    // The co-simulation namespace also holds the import and export names of bodies read so far, so
    // a coupling point cannot reuse one of those either.
    if (CHID_EXISTS(text, names[k].ins)) {
      say(ctx_, screen(ctx_), {" *** ERROR ***  Multiple use of name: " + std::string(trim(text))});
      ctx_.nerr = -999;
      rbdy_(rb::kCouplingPoints) = -1;
      return End::kError;
    }
    std::int32_t id = 0;
    ADD_ID(text, id, names[k].ins, status);
    if (status != 0) {
      ctx_.nerr = -999;
      rbdy_(rb::kCouplingPoints) = -1;
      return End::kError;
    }
    c.record(names[k].word) = id;
  }
  rbdy_(rb::kCouplingPoints) = 1;
  return End::kGoOn;
}

void BodyRead::nonlinear_record(const BodyGroupResult& r) {
  const std::int32_t number = kbdy_(sysdb::kbdy_nbc::kNbcRecord);
  const std::int32_t length = isys_(sysdb::isys::kNbcBlockWords);
  const View1<float> records = ctx_.reals(sysdb::ipdms_reload::kNbcBlocks);
  const View1<float> record = sysdb::record(records, number, length);
  const View1<float> stif = ctx_.reals(ip::STIF);
  for (std::int32_t k = 0; k < 6; ++k) {
    // Copies six stiffness words of the body into words 9 to 14 of the record, with 0 for a word
    // outside the array. It takes what the array holds at this moment, so the stiffness group has
    // to be read before this one.
    record(9 + k) = stif.get_or(static_cast<std::int64_t>(kbdy_(kb::kStifStart)) + k, 0.0f);
  }
  // Word 8 of the first block serves all blocks, so only the first group sets it.
  if (number == 1) records(8) = static_cast<float>(r.test_print);
}

BodyRead::End BodyRead::diffraction_record(BodyGroupCall& c, const BodyGroupResult& r) {
  namespace kw = sysdb::kdwt;
  const auto rec = layout::record_view(kw::kLayout, c.record);
  if (rec(kw::kElevationGiven) == 1) {
    const std::int32_t velocities =
        rec(kw::kVelocityXGiven) + rec(kw::kVelocityYGiven) + rec(kw::kVelocityZGiven);
    // The three flags add up to 0 for an elevation alone and to 3 for a full set; 1 or 2 means
    // that a velocity component is missing.
    if (velocities != 0 && velocities != 3) {
      say(ctx_, false,
          {" *** ERROR ***",
           "     DIFFRACTED WAVE TRANSFER FUNCTIONS for body: " + std::string(chbdy_.trimmed()),
           "     TRF's must be given WAVE ELEV. only, or for both",
           "      WAVE ELEV., VELX, VELY and VELZ"});
      ctx_.nerr = -999;
      return End::kError;
    }
  }
  rec(kw::kDirections) = r.directions;
  rec(kw::kFrequencies) = r.frequencies;
  kbdy_(kb::kDiffractedTrfCount) += 1;
  // The reader's block positions count from the point's first value; they become positions in
  // array 89, and the acceleration blocks follow the last of them.
  std::int32_t d = 0;
  for (const auto w : {kw::kVelocityX, kw::kVelocityY, kw::kVelocityZ, kw::kElevation}) {
    if (rec(w) != 0) {
      // A block at position 41 of a point whose values begin at 101 moves to 41 - 1 + 101 = 141. A
      // component that is not given keeps 0. d ends up as the start of the last block present.
      rec(w) = rec(w) - 1 + rec(kw::kValues);
      d = std::max(d, rec(w));
    }
  }
  const View1<float> values = ctx_.reals(ip::kDwtValues);
  // Two words for each pair of frequency and direction: 5 frequencies and 4 directions make a
  // block of 40.
  const std::int64_t block = 2LL * r.frequencies * r.directions;
  const std::int64_t first_frequency =
      rec(kw::kValues) + sysdb::trf::first_frequency(sysdb::trf::kDiffracted) - 1;
  for (std::int32_t k = 0; k < 3; ++k) {
    std::int32_t& velocity = rec.at(kw::kVelocityX, k);
    std::int32_t& acceleration = rec.at(kw::kAccelerationX, k);
    if (velocity == 0) {
      acceleration = 0;
      continue;
    }
    // Moves on by a whole block before storing. With the last given block at 141 and blocks of 40
    // words, the accelerations start at 181, 221 and 261; a missing velocity takes no room.
    d = static_cast<std::int32_t>(d + block);
    acceleration = d;
    std::int32_t status = 0;
    const View1<float> freqs = values.subview(first_frequency, r.frequencies, status);
    const View1<float> in = values.subview(velocity, static_cast<std::int32_t>(block), status);
    const View1<float> out = values.subview(d, static_cast<std::int32_t>(block), status);
    if (status != 0) {
      ctx_.count_error();
      continue;
    }
    // The acceleration functions are derived from the velocity functions with the point's own
    // frequencies, so both frequencies and velocities must be in the array by now.
    TRFDER(r.directions, r.frequencies, freqs.all(), in.all(), out.all());
  }
  rec(kw::kPoint) = r.further;
  const std::int32_t nrec = isys_(sr::kDiffractionRecord);
  const View1<std::int32_t> kdwt = ctx_.ints(ip::KDWT);
  const std::int64_t next_value = static_cast<std::int64_t>(rec(kw::kValues)) + r.words;
  // Written only if a next record exists and its values would still begin inside the array; after
  // the last point there is nothing to prepare.
  if (diffraction_record_ < kdwt.size() / std::max(nrec, 1) &&
      next_value < isys_(sy::kDwtValueWords)) {
    sysdb::record(kw::kLayout, kdwt, diffraction_record_ + 1, nrec)(kw::kValues) =
        static_cast<std::int32_t>(next_value);
  }
  rbdy_(rb::kDiffractedTrf) = 1;
  // Counts whole records: with 30 words each, a body that starts at 1 and has two points sends the
  // later bodies to 61. The point count was raised above, so this point is included.
  later_bodies(kb::kDiffractedTrfStart,
               static_cast<std::int64_t>(nrec) * kbdy_(kb::kDiffractedTrfCount) +
                   kbdy_(kb::kDiffractedTrfStart));
  return End::kGoOn;
}

void BodyRead::turbine(std::int32_t e, BodyGroupCall& c, const BodyGroupResult& r) {
  const bool wind = e == be::kWindTurbine;
  if (scan_ == 2 && wind && !r.file_name.empty()) {
    pack(text_part(bt::kTurbineFileText, 0, 64), r.file_name, 256);
  }
  if (ctx_.iprog != 2) return;
  const SysWord iwords = wind ? sy::kKwturbCount : sy::kKvturbCount;
  const SysWord rwords = wind ? sy::kRwturbWords : sy::kRvturbWords;
  if (scan_ == 2) {
    // The starts are taken before the counts are raised below. With nothing stored yet, both the
    // integer and the real record begin at word 1.
    kbdy_(wind ? kb::kWindTurbine : kb::kVerticalTurbine) = isys_(iwords) + 1;
    if (!c.record.empty()) c.record(1) = isys_(rwords) + 1;
    rbdy_(wind ? rb::kWindTurbineRead : rb::kVerticalTurbineRead) = 1;
  }
  isys_(iwords) += static_cast<std::int32_t>(r.words2);
  isys_(rwords) += static_cast<std::int32_t>(r.words);
}

// Groups of a direction table: the sum word, the body's position, directions, frequencies (0:
// none) and symmetry words, and whether they raise the work sizes and the direction count.
struct TableGroup {
  std::int32_t entry;
  SysWord sum;
  kb::Word start, directions;
  std::optional<kb::Word> frequencies;  // none: the table has none
  kb::Word symmetry;
  bool transfer;
};
const TableGroup& table_group(std::int32_t e) {
  static const TableGroup groups[] = {
      {be::kWaveTrf, sy::NIF1TR, kb::kF1trStart, kb::kWaveTrfDirections, kb::kWaveTrfFrequencies,
       kb::kWaveTrfSymmetry, true},
      {be::kMotionTrf, sy::NIR1TR, kb::kR1trStart, kb::kMotionTrfDirections,
       kb::kMotionTrfFrequencies, kb::kMotionTrfSymmetry, true},
      {be::kWindCoefficients, sy::NIWICO, kb::kWicoStart, kb::kWindDirections, std::nullopt,
       kb::kWindSymmetry, false},
      {be::kLinearCurrent, sy::NIC1CO, kb::kC1coStart, kb::kLinearCurrentDirections, std::nullopt,
       kb::kLinearCurrentSymmetry, false},
      {be::kQuadraticCurrent, sy::NIC2CO, kb::kC2coStart, kb::kQuadraticCurrentDirections,
       std::nullopt, kb::kQuadraticCurrentSymmetry, false},
      {be::kDriftForces, sy::NIWADR, kb::kWadrStart, kb::kDriftDirections, kb::kDriftFrequencies,
       kb::kDriftSymmetry, true}};
  for (const TableGroup& g : groups) {
    if (g.entry == e) return g;
  }
  // Not reached from account(), which asks only for the six entries listed.
  return groups[0];
}

// The bookkeeping of one sub-group: sums and maxima in the first scan, the body's words and the
// later bodies' positions in the second.
void BodyRead::account(std::int32_t e, const BodyGroupCall& c, const BodyGroupResult& r) {
  const bool second = scan_ == 2;
  const auto work = [&]() {
    raise(sy::NIWORK, r.work1);
    raise(sy::kLineStaticsReals, r.work2);
  };
  const auto directions = [&]() {
    if (second) raise(sb::kTrfDirections, r.directions);
  };
  BodyRunning& run = state_.running;
  switch (e) {
    case be::kMass:
      // words() comes first in each case, because it places the later bodies from this body's
      // start word before anything else can change it.
      words(sy::NIAMAS, kb::kAmasStart, r.words, 0);
      if (!second) {
        sum(sysdb::isys::kTdmRecords, r.tdm_groups);
        sum(sysdb::isys::kTdmWords, r.tdm_words);
        if (r.tdm_flag == 1) isys_(sysdb::isys_saved::kBodySystem) = 1;
        return;
      }
      kbdy_(kb::kGravity) = r.gravity;
      kbdy_(kb::kAddedMassKind) = r.added_mass_kind;
      kbdy_(kb::kTdmGroups) = r.tdm_groups;
      kbdy_(kb::kTdmStart) = run.tdm;
      // Ten integer words per time-dependent mass. The start was stored just above, so a body that
      // starts at 1 with two such masses leaves 21 for the next body.
      run.tdm += 10 * r.tdm_groups;
      isys_(sb::kTdmSizeSum) += static_cast<std::int32_t>(r.tdm_size);
      raise(sb::kTdmSizeMax, r.tdm_max);
      return;
    case be::kRetardation:
      // A group that is not kept takes no room: it is left out of the sums in the first scan, and
      // in the second the later bodies stay where they are.
      if (!c.keep) return;
      words(sy::NIRETF, kb::kRetardationStart, r.words, 0);
      words(sy::NIKRET, kb::kFirstRetardationTerm, r.words2, 1);
      if (second) {
        kbdy_(kb::kRetardationSteps) = r.largest;
        kbdy_(kb::kRetardationUse) = r.elements;
      }
      return;
    case be::kStiffness:
      words(sy::NISTIF, kb::kStifStart, r.words, 0);
      if (!second && r.model == 2) isys_(sysdb::isys_saved::kBodySystem) = 1;
      if (second) kbdy_(kb::ISTMOD) = r.model;
      return;
    case be::kLinearDamping:
      words(sy::NIDMPL, kb::kDmplStart, r.words, 0);
      return;
    case be::kQuadraticDamping:
      words(sy::NIDMPQ, kb::kDmpqStart, r.words, 0);
      return;
    case be::kWaveTrf:
    case be::kMotionTrf:
    case be::kWindCoefficients:
    case be::kLinearCurrent:
    case be::kQuadraticCurrent:
    case be::kDriftForces: {
      if (!c.keep) return;
      const TableGroup& t = table_group(e);
      // The six table groups differ only in the words they use, which table_group() supplies. The
      // work sizes matter only for the transfer functions.
      words(t.sum, t.start, r.words, 0);
      if (t.transfer) {
        work();
        directions();
      }
      if (e == be::kWindCoefficients && !second && r.mode == 1) {
        // The body system's save file carries a body-system wind table to the dynamic program.
        isys_(sysdb::isys_saved::kBodySystem) = 1;
      }
      if (!second) return;
      kbdy_(t.directions) = r.directions;
      if (t.frequencies) kbdy_(*t.frequencies) = r.frequencies;
      kbdy_(t.symmetry) = r.symmetry;
      if (e == be::kLinearCurrent) kbdy_(kb::kLinearCurrentWord) = 0;
      if (e == be::kQuadraticCurrent) {
        kbdy_(kb::kStripModel) = r.further;
        kbdy_(kb::kQuadraticCurrentWord) = 0;
      }
      return;
    }
    case be::kSmallBody:
      words(sy::NIRSML, kb::kRsmlStart, r.words, 0);
      words(sy::kKdwaCount, kb::kDiffractedApplication, r.words2, 1);
      if (second) {
        kbdy_(kb::NDEPTH) = r.small_body[0];
        // The order is fixed by read_small_body(): the depth count first, then the four values
        // that go into consecutive words from ISOIL on.
        for (std::int32_t k = 1; k < 5; ++k) {
          kbdy_.at(kb::ISOIL, k - 1) = r.small_body[static_cast<std::size_t>(k)];
        }
        // Zero stands for no applications. This must come after words(), which still needed the
        // old start to place the later bodies.
        if (r.words2 == 0) kbdy_(kb::kDiffractedApplication) = 0;
      }
      return;
    case be::kSpecifiedForce: {
      std::int64_t first = 0;
      if (!same_as_first(r.components, 0, first)) return;
      if (!second) {
        raise(sy::MAXSPF, nspf_);
        raise(sy::MAXCMP, r.components);
        // Six reals and five more per component: a force with three components takes 21.
        sum(sy::NIRSPF, 6 + 5 * static_cast<std::int64_t>(r.components));
        return;
      }
      // A group before that failed may have hidden this one from the first scan, which then
      // gave it no place in the body's lists.
      if (nspf_ > isys_(sy::MAXSPF)) {
        no_room("SPECIFIED FORCE");
        return;
      }
      const kb::Lists lists = body_lists();
      kbdy_(lists.spf_int(nspf_)) = run.kspf;
      kbdy_(lists.spf_real(nspf_)) = run.rspf;
      kbdy_(kb::kSpecifiedForceCount) = nspf_;
      // Integer records all have the same length, given by the largest component count in the
      // system, while the real records below take only what their own components need.
      run.kspf += isys_(sy::MAXCMP) + 5;
      run.rspf += 5 * static_cast<std::int32_t>(first) + 6;
      return;
    }
    case be::kPositioning: {
      const auto& p = r.positioning;
      words(sy::NIKDYN, kb::kDpRecord, p.kdyn, 0);
      words(sy::NIRDYN, kb::kDpRealRecord, p.rdyn, 1);
      run.nthr += p.thrusters;
      // Largest values size the lists inside KBDY, which are the same for all bodies; sums size
      // the arrays in which the records of different bodies follow one another.
      if (!second) {
        raise(sy::MAXELM, p.elements);
        raise(sy::MAXTHR, p.thrusters);
        sum(sy::NIKELM, p.kelm);
        sum(sy::NIRELM, p.relm);
        sum(sy::NIKTHR, p.kthr);
        sum(sy::NIRTHR, p.rthr);
        work();
        raise(sy::kLargestBuoyPoints, p.size95);
        raise(sy::kLineStaticsCount, p.size96);
        raise(sb::kPositioningProfileWords, p.size148);
        return;
      }
      kbdy_(kb::NELM) = p.elements;
      kbdy_(kb::kThrusterCount) = p.thrusters;
      kbdy_(kb::kPositioningEntries) = p.result1;
      kbdy_(kb::kCatenaryLines) = p.result2;
      kbdy_(kb::kThrusterTotal) += p.thrusters;
      return;
    }
    case be::kSlender:
      slender(c, r);
      return;
    case be::kDriftDamping:
      // The older and the newer form keep their counts under different slots and in different
      // arrays, so they do not disturb each other's positions.
      if (r.mode == 1) {
        words(sy::NIWADD, kb::kWaddStart, r.words, 0);
        if (second) kbdy_(kb::kDriftDampingModel) = r.model;
        return;
      }
      words(sy::kWdrdmpWords, kb::kNewerDampingStart, r.words, 1);
      work();
      directions();
      if (second) {
        kbdy_(kb::kNewerDampingSymmetry) = r.symmetry;
        kbdy_(kb::kNewerDampingDirections) = r.directions;
        kbdy_(kb::kNewerDampingFrequencies) = r.frequencies;
      }
      return;
    case be::kExternalForce: {
      std::int64_t ints = 0, reals = 0, storage = 0;
      // Ten integers and nine reals are added to what the reader counted: 12 words and 3 further
      // ones make 25 integers. In the first scan all three counts are stored; in the second the
      // first one that differs ends the bookkeeping, and the running positions stay as they were.
      if (!same_as_first(r.words2 + r.xfo_further + 10, 0, ints) ||
          !same_as_first(r.xfo_reals + 9, 1, reals) || !same_as_first(r.xfo_storage, 2, storage)) {
        return;
      }
      if (!second) {
        raise(sy::MAXXFO, nxfo_);
        sum(sy::NIKXFO, ints);
        sum(sy::NIRXFO, reals);
        sum(sy::NIXSTO, storage);
        return;
      }
      if (nxfo_ > isys_(sy::MAXXFO)) {
        no_room("EXTERNAL FORCE");
        return;
      }
      const kb::Lists lists = body_lists();
      // The positions are stored first and moved on below, so the list holds the start of this
      // force and the counters that of the next one.
      kbdy_(lists.xfo_int(nxfo_)) = run.kxfo;
      kbdy_(lists.xfo_real(nxfo_)) = run.rxfo;
      kbdy_(lists.xfo_storage(nxfo_)) = run.xsto;
      kbdy_(kb::kExternalForceCount) = nxfo_;
      run.kxfo += static_cast<std::int32_t>(ints);
      run.rxfo += static_cast<std::int32_t>(reals);
      run.xsto += static_cast<std::int32_t>(storage);
      return;
    }
    case be::kQtf: {
      words(sy::NRQTF, kb::kRqtfStart, r.words, 0);
      std::int64_t columns = 0;
      // The columns have a count of their own, since they lie in another array than the QTF
      // values; each takes four words.
      if (!same_as_first(r.columns, 1, columns)) return;
      sum(sysdb::isys::kQtfColumnWords, 4 * columns);
      work();
      directions();
      if (!second) return;
      kbdy_(kb::kQtfFrequencies) = r.frequencies;
      kbdy_(kb::kQtfFrequencies2) = r.frequencies2;
      kbdy_(kb::kQtfDirections) = r.directions;
      kbdy_(kb::kQtfDirections2) = r.directions2;
      kbdy_(kb::kQtfMode) = r.mode;
      kbdy_(kb::kQtfSymmetry) = r.symmetry;
      kbdy_(kb::kQtfColumnStart) = run.qtf_column;
      kbdy_(kb::kQtfColumns) = r.columns;
      kbdy_(kb::kQtfColumnWords) = 4;
      rbdy_(rb::kQtfColumns) = r.columns > 0 ? 1 : r.columns;
      run.qtf_column += 4 * static_cast<std::int32_t>(columns);
      return;
    }
    case be::kDiffractedTrf:
      // sum() acts in the first scan only, so the record and its values are counted once.
      sum(sysdb::isys::kKdwtCount, isys_(sr::kDiffractionRecord));
      sum(sysdb::isys::kDwtValueWords, r.words);
      if (!second) work();
      directions();
      return;
    case be::kCouplingPoint: {
      std::int64_t reals = 0;
      if (!same_as_first(r.words2, 0, reals)) return;
      if (!second) {
        isys_(sy::NCPT) = run.ncpt;
        sum(sysdb::isys::kRcptCount, reals);
        return;
      }
      // Uses the first scan's count. The point's own start was stored before this, in
      // coupling_point_names().
      run.rcpt += static_cast<std::int32_t>(reals);
      return;
    }
    default:
      return;
  }
}

void BodyRead::no_room(const std::string& what) {
  say(ctx_, false, {" *** ERROR ***  NO ROOM FOR THE RECORD OF THIS " + what + " OF BODY : " +
                        std::string(chbdy_.trimmed())});
  ctx_.count_error();
}

kb::Lists BodyRead::body_lists() const {
  // Built from the largest counts of the first scan and not from this body's own, so the lists
  // begin at the same words in all KBDY records.
  return kb::Lists{isys_(sy::NFIXBD), isys_(sy::MAXELM), isys_(sy::MAXTHR), isys_(sy::MAXSPF),
                   isys_(sy::MAXCPL), isys_(sy::MAXJNT), isys_(sy::MAXXFO)};
}

// The slender rule: the group table, the running positions and the later bodies' positions.
void BodyRead::slender(const BodyGroupCall& c, const BodyGroupResult& r) {
  const auto& g = r.slender;
  BodyRunning& run = state_.running;
  ++nslender_;
  ++run.slender_groups;
  std::int64_t e = 0, groups = 0, depth = 0, kdwa = 0;
  // All four counts must match before anything is moved. Adopting some and not others would shift
  // the depth tables against the elements they belong to.
  if (!same_as_first(g.elements, 0, e) || !same_as_first(g.depth_groups, 1, groups) ||
      !same_as_first(g.depth_words, 2, depth) || !same_as_first(r.words2, 3, kdwa)) {
    return;
  }
  const std::int64_t kdhf_words = isys_(sr::kSlenderInts);
  const std::int64_t rdhf_words = isys_(sr::kSlenderReals);
  if (scan_ == 1) {
    sum(sy::NIKDHF, kdhf_words * e);
    sum(sy::NIRDHF, rdhf_words * e);
    sum(sysdb::isys::kDepthHeaderWords, 3 * groups);
    // One word per depth group is added to the table words; the start of the later bodies further
    // down allows for it in the same way.
    sum(sysdb::isys::kDepthTableWords, depth + groups);
    sum(sysdb::isys::kElementFrameWords, 9 * e);
    sum(sy::kKdwaCount, kdwa);
    isys_(sr::kSlenderGroupCount) += 1;
    raise(sy::kSlenderGroupRoom, isys_(sr::kSlenderGroupCount));
    return;
  }
  const std::int32_t width = 2 * isys_(sy::kSlenderGroupRoom);
  const View1<std::int32_t> table = sysdb::record(ctx_.ints(ip::kSlenderGroups), ibdy_, width);
  // Two words per group, its element count and its co-simulation word: group 3 uses words 5 and 6.
  // A group beyond the table's width is left out, so that the next body's row is not overwritten.
  if (2 * nslender_ <= width) {
    table(2 * nslender_ - 1) = g.elements;
    table(2 * nslender_) = g.cosim;
  }
  run.kdhf += static_cast<std::int32_t>(kdhf_words * e);
  run.rdhf += static_cast<std::int32_t>(rdhf_words * e);
  run.kddc += static_cast<std::int32_t>(3 * groups);
  run.slender_text += kTextWords;
  kbdy_(kb::kSlenderGroups) = nslender_;
  if (g.particle_model > 0) kbdy_(kb::kWaveParticleModel) = 1;
  kbdy_(kb::kSlenderCount) += static_cast<std::int32_t>(e);
  kbdy_(kb::kDepthGroups) += static_cast<std::int32_t>(groups);
  depth_words_ += depth;
  // The later positions are computed from the body's first one and its totals so far, not moved on
  // from the last value. With 30 words per element and start 1, groups of 4 and 6 elements send
  // the later bodies to 121 and then to 301.
  const std::int64_t elements = kbdy_(kb::kSlenderCount);
  later_bodies(kb::kSlenderStart, kbdy_(kb::kSlenderStart) + kdhf_words * elements);
  later_bodies(kb::kRdhfStart, kbdy_(kb::kRdhfStart) + rdhf_words * elements);
  later_bodies(kb::kDepthHeaderStart, kbdy_(kb::kDepthHeaderStart) + 3LL * kbdy_(kb::kDepthGroups));
  later_bodies(kb::kDepthTableStart,
               kbdy_(kb::kDepthTableStart) + kbdy_(kb::kDepthGroups) + depth_words_);
  later_bodies(kb::kElementMatrixStart, kbdy_(kb::kElementMatrixStart) + 9 * elements);
  // Placed from the body's first position, which a group without applications zeroes.
  slender_kdwa_ += kdwa;
  later_bodies(kb::kDiffractedApplication, kdwa_start_ + slender_kdwa_);
  kbdy_(kb::kDiffractedApplication) = slender_kdwa_ > 0 ? kdwa_start_ : 0;
  // Covers all the body's elements read so far, from its first one, so the matrices of earlier
  // groups are worked out again when a further group arrives.
  if (c.rbdy(rb::kSlenderElements) == 1 && ctx_.iprog == 2) {
    std::int32_t status = 0;
    const View1<float> matrices = ctx_.reals(ip::kElementFrames).subview(
        kbdy_(kb::kElementMatrixStart), static_cast<std::int32_t>(9 * elements), status);
    const View1<float> rdhf = ctx_.reals(ip::RDHF).subview(
        kbdy_(kb::kRdhfStart), static_cast<std::int32_t>(rdhf_words * elements), status);
    if (status == 0) {
      TRASTR(matrices.all(), static_cast<std::int32_t>(rdhf_words), rdhf.all(),
             static_cast<std::int32_t>(elements), ctx_.lpu, status);
    }
    if (status < 0) ctx_.count_error();
  }
}

void BodyRead::end_of_body() {
  const std::string name(chbdy_.trimmed());
  if (scan_ == 1) {
    raise(sy::MAXSPF, nspf_);
    return;
  }
  // A location group that was begun and failed left -1 and its own error, so only a body without
  // any such group is reported here.
  if (rbdy_(rb::kLocation) == 0) {
    say(ctx_, false, {" *** ERROR ***  LOCATION DATA NOT GIVEN FOR BODY : " + name});
    ctx_.count_error();
    ERRMES("REBODY", 8140, ctx_.lpu, ctx_.nerr);
  } else if (surfaces_ > 0) {
    namespace kl = sysdb::klsu;
    const kb::Lists lists = body_lists();
    const std::int32_t nwlsu = isys_(sy::NIKLSU);
    std::int32_t status = 0;
    const View1<std::int32_t> klsu = ctx_.ints(kl::kArray);
    const std::int32_t first = kbdy_(kb::kLiftSurfaceStart);
    // The check runs at the end of the body because it needs both the lift surfaces and the
    // thruster positions in KBDY. The views come first with one status for all three, and CKLSU is
    // called only if none of them failed.
    const View1<std::int32_t> records = klsu.subview(
        first, static_cast<std::int32_t>(std::min<std::int64_t>(
                   static_cast<std::int64_t>(surfaces_) * nwlsu, klsu.size())),
        status);
    const View1<std::int32_t> kthrp =
        kbdy_.subview(lists.thruster_int(1), isys_(sy::MAXTHR), status);
    const View1<std::int32_t> rthrp =
        kbdy_.subview(lists.thruster_real(1), isys_(sy::MAXTHR), status);
    if (status == 0) {
      CKLSU(ibdy_, nwlsu, surfaces_, records.all(), ctx_.reals(kl::kRealArray).all(),
            kbdy_(kb::kThrusterCount), kthrp.all(), rthrp.all(), ctx_.ints(ip::KTHR).all(),
            ctx_.reals(ip::RTHR).all(), ctx_.iterm, ctx_.lpu, status);
    }
    if (status != 0) {
      ctx_.count_error();
      ERRMES("REBODY", 2900, ctx_.lpu, ctx_.nerr);
    }
  }
}

void BodyRead::component_check() {
  // The state is still 1 only if BODY COMP was the last group of the body, with nothing after it.
  if (component_ != 1) return;
  say(ctx_, screen(ctx_),
      {" *** ERROR ***  Data group BODY COMPonents",
       "     was given for body <" + std::string(chbdy_.trimmed()) + ">",
       "     NO sub-group was given"});
  ctx_.count_error();
}

void BodyRead::final_stores() {
  if (turbine_ && !wind_coefficients_ && ctx_.iprog == 2) {
    // A turbine writes WIAREA and ZCOEF into WICO words 1 and 2: a body without wind force
    // coefficients gets those two words of its own, not the next body's.
    entry_ = be::kWindTurbine;
    // entry_ names the turbine group here because sum() would otherwise put the last group's name
    // in its message. The two words are counted in the first scan and skipped over in the second.
    if (scan_ == 1) {
      sum(sy::NIWICO, kTurbineWicoWords);
    } else {
      later_bodies(kb::kWicoStart,
                   static_cast<std::int64_t>(kbdy_(kb::kWicoStart)) + kTurbineWicoWords);
    }
  }
  if (scan_ == 1) {
    // The system's counts so far: the text blocks of the second scan are placed by them.
    const BodyRunning& run = state_.running;
    isys_(sy::NNSPF) = run.nspf;
    isys_(sr::kExternalForceTotal) = run.nxfo;
    isys_(sr::kThrusterTexts) = run.nthr;
    isys_(sy::kThrusterCount) = run.nthr;
    isys_(sy::kWaypoints) = run.positioning.waypoints;
    isys_(sr::kPositioningTexts) = run.positioning.element_slots;
    return;
  }
  // Such a body was still given a start while the bodies before it were read; the 0 tells that it
  // has no applications of its own. The later bodies have their own copies and are not affected.
  if (!small_body_) kbdy_(kb::kDiffractedApplication) = 0;
  // Waits until the end of the body because the location group may come after the wind
  // coefficients. The body's Z then goes into the second WICO word, if that word lies inside the
  // array.
  if (kbdy_(kb::kWindHeightCopy) > 0) {
    const View1<float> wico = ctx_.reals(ip::WICO);
    std::int32_t status = 0;
    const View1<float> word = wico.subview(kbdy_(kb::kWicoStart) + 1, 1, status);
    if (status == 0) word(1) = posini_(3);
  }
  // Stored in this scan only: the first scan's record is scratch.
  kbdy_(kb::kAerodynamicCounter) = aerodynamic_;
}

void name_body(std::int32_t ibdy, std::string_view name) {
  KVORLIN_NEWORVA_MODULE::bodySystem().body(ibdy).SET_NAMEFROMCHAR(name);
}

// The identifier of body IBDY as the second scan entered it in the map.
std::string body_identifier(std::int32_t ibdy) {
  FixedText name(8);
  std::int32_t status = 0;
  // The body number serves as the identifier. A number the map does not hold yet gives an empty
  // name and no error.
  if (ibdy >= 1 && ibdy <= GET_NID(ns::kBodies)) GET_CHID(ibdy, name, ns::kBodies, status);
  return std::string(name.trimmed());
}

}  // namespace

std::string_view body_keyword(std::int32_t entry) {
  // A number outside the table gives an empty text, so callers may pass an entry that was not
  // matched.
  return entry >= 1 && entry <= be::kCount ? View1{kKeywords}(entry)
                                           : std::string_view();
}

namespace {
// The array from word `start` to its end; empty when `start` lies outside it.
template <class T>
View1<T> tail_of(View1<T> all, std::int32_t start) {
  std::int32_t status = 0;
  return all.subview(start, all.size() - start + 1, status);
}

template <class T>
View1<T> from_position(const BodyGroupCall& call, View1<T> all, kb::Word word) {
  if (call.ctx.scan != 2) return {};
  const std::int32_t start = call.kbdy(word);
  std::int32_t status = 0;
  return all.subview(start, all.size() - start + 1, status);
}
}  // namespace

View1<std::int32_t> BodyGroupCall::ints_from(std::int32_t array, kb::Word word) const {
  // The scan is tested here as well because the argument ctx.ints(array) would be evaluated before
  // from_position() could look at the scan; the first scan has no array to ask for.
  return ctx.scan == 2 ? from_position(*this, ctx.ints(array), word) : View1<std::int32_t>();
}

View1<float> BodyGroupCall::reals_from(std::int32_t array, kb::Word word) const {
  return ctx.scan == 2 ? from_position(*this, ctx.reals(array), word) : View1<float>();
}

View1<std::int32_t> BodyGroupCall::text_at(std::int32_t offset, std::int32_t nwords) const {
  if (text.empty()) return {};
  // The offset counts from 0 and the view from 1: offset 30 gives the words from 31 on.
  return text.part(offset + 1, nwords);
}

View1<std::int32_t> BodyGroupCall::text_at(layout::word_t<bt::kLayout> word, std::int32_t nwords,
                                           std::int32_t k) const {
  if (text.empty()) return {};
  return layout::record_view(bt::kLayout, text).from(word, k).part(1, nwords);
}

namespace {
// Array `array` of the data base from position `start` to its end; empty in the first scan.
template <class T>
View1<T> from_running(const BodyGroupCall& c, View1<T> all, std::int32_t start) {
  if (c.ctx.scan != 2) return {};
  std::int32_t status = 0;
  return all.subview(start, all.size() - start + 1, status);
}

void read_slender_elements(BodyGroupCall& c, BodyGroupResult& r) {
  ReaderContext& ctx = c.ctx;
  BodyRunning& run = c.running;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(ctx.isys()));
  // The depth tables are placed within the body's parts of KDDC and RDDC.
  const std::int32_t kddc0 = c.kbdy(kb::kDepthHeaderStart);
  const std::int32_t rddc0 = c.kbdy(kb::kDepthTableStart);
  // Turns the running positions into positions within the body's own share: a running 31 with the
  // share starting at 25 becomes 7. Later groups of the same body carry on where the earlier ones
  // ended.
  std::int32_t kddcp = run.kddc - kddc0 + 1, rddcp = run.rddc - rddc0 + 1;
  std::int32_t iwave = 0, ihla = 0, nelem = 0, nrddc = 0, ndgrp = 0, naero = 0, nkdwa = 0;
  const bool second = ctx.scan == 2;
  REDHF(iwave, from_running(c, ctx.ints(ip::KDHF), run.kdhf).all(),
        from_running(c, ctx.reals(ip::RDHF), run.rdhf).all(), ihla,
        from_running(c, ctx.ints(ip::KDDC), run.kddc).all(), kddcp,
        from_running(c, ctx.reals(ip::RDDC), rddc0).all(), c.object_text1.all(),
        c.object_text2.all(), c.kbdy(kb::kSlenderGroups) + 1, rddcp,
        c.rbdy(rb::kSlenderElements), nelem, nrddc, ndgrp, naero, isys(sr::kSlenderInts),
        isys(sr::kSlenderReals), run.kdwa, nkdwa,
        second ? ctx.ints(ip::KDWA).all() : std::span<std::int32_t>(), c.pass, ctx.nwarn,
        ctx.ifile, ctx.irunmo, ctx.iterm, ctx.lpu, ctx.nerr);
  // The way back from the body's share to the whole array: a share that starts at 101 and a next
  // free word of 15 give 115. The first scan leaves the running value alone.
  if (second) run.rddc = rddc0 + rddcp - 1;
  r.slender = {nelem, ndgrp, nrddc, ihla, iwave, naero};
  r.words2 = nkdwa;
}

void read_small_body(BodyGroupCall& c, BodyGroupResult& r) {
  ReaderContext& ctx = c.ctx;
  std::int32_t nwords = 0, ndepth = 0, idref = 0, isoil = 0, ndfric = 0, ndcap = 0, nkdwa = 0;
  RERSML(c.reals_from(ip::RSML, kb::kRsmlStart).all(),
         c.text_at(bt::kSmallBodyText, kTextWords).all(), nwords, ndepth, idref, isoil, ndfric,
         ndcap, c.rbdy(rb::kSmallBody), c.running.kdwa,
         ctx.scan == 2 ? ctx.ints(ip::KDWA).all() : std::span<std::int32_t>(), nkdwa,
         c.kbdy(kb::kSoilWord), c.pass, c.ibdtyp, ctx.rhow, ctx.ifile, ctx.irunmo, ctx.iterm,
         ctx.lpu, ctx.nerr);
  r.words = nwords;
  r.words2 = nkdwa;
  // account() copies these by position, the depth count first and the other four into consecutive
  // KBDY words, so the order must not change.
  r.small_body = {ndepth, isoil, ndfric, ndcap, idref};
}

void read_diffracted_export(BodyGroupCall& c, BodyGroupResult&) {
  ReaderContext& ctx = c.ctx;
  // The first scan has no export records, so the reader fills these and they are dropped.
  std::array<std::int32_t, sysdb::kdwe::kWords> kscratch{};
  std::array<float, sysdb::rdwe::kWords> rscratch{};
  View1<std::int32_t> kdwe(kscratch);
  View1<float> rdwe(rscratch);
  if (ctx.scan == 2) {
    kdwe = sysdb::record(ctx.ints(ip::KDWE), c.ibdy, sysdb::kdwe::kWords);
    rdwe = sysdb::record(ctx.reals(ip::RDWE), c.ibdy, sysdb::rdwe::kWords);
  }
  REDWE(kdwe.all(), rdwe.all(), c.text_at(bt::kDiffractedExportText, kTextWords).all(), c.pass,
        ctx.ifile, ctx.irunmo, ctx.iterm, ctx.lpu, ctx.nerr);
}

// The newer drift damping's record array (WDRDMP) and the diffracted-wave records' reals.
constexpr std::int32_t kDriftDampingArray = 58;
constexpr std::int32_t kDiffractedValues = 89;

// The session's scratch read marks and direction list for one group: in the first scan the
// group's needs raise the largest, in the second the vectors are made that large.
class Scratch {
 public:
  explicit Scratch(const BodyGroupCall& c) : state_(body_read_state()), second_(c.ctx.scan == 2) {
    if (!second_) return;
    // The first scan is complete by now and its largest needs are known, so the vectors reach
    // their full size before the reader gets spans into them. Growing them while a reader is at
    // work would leave its spans pointing at released memory.
    grow(state_.marks, state_.most_marks);
    grow(state_.directions, state_.most_directions);
  }
  std::span<std::int32_t> marks() const {
    return second_ ? std::span<std::int32_t>(state_.marks) : std::span<std::int32_t>();
  }
  std::span<float> directions() const {
    return second_ ? std::span<float>(state_.directions) : std::span<float>();
  }
  void raise(std::int64_t marks, std::int64_t directions) {
    // The needs are collected in the first scan only; the vectors are sized from them and must not
    // be outgrown later.
    if (second_) return;
    state_.most_marks = std::max(state_.most_marks, marks);
    state_.most_directions = std::max(state_.most_directions, directions);
  }

 private:
  template <class T>
  static void grow(std::vector<T>& v, std::int64_t n) {
    // Only a vector that is too short is made anew, filled with zeros. One that is long enough
    // keeps what the group before left in it.
    if (static_cast<std::int64_t>(v.size()) < n) v.assign(static_cast<std::size_t>(n), T{});
  }
  BodyReadState& state_;
  bool second_;
};

// The transfer-function groups: their kind, record array and the KBDY and RBDY words where the
// record starts, the block positions lie and the read flags begin.
struct TransferGroupEntry {
  // `kind` is the number RETRAN tells the groups apart by, `array` the data base array that holds
  // the values.
  std::int32_t entry, kind, array;
  // None for the diffracted-wave group, whose records give their own positions.
  std::optional<kb::Word> start, positions;
  std::optional<rb::Word> flags;
  layout::word_t<bt::kLayout> text;
};
constexpr std::array<TransferGroupEntry, 5> kTransferGroups = {{
    {be::kWaveTrf, 1, ip::F1TR, kb::kF1trStart, kb::kWaveTrfDofs, rb::kWaveTrf, bt::kWaveTrfText},
    {be::kMotionTrf, 2, ip::R1TR, kb::kR1trStart, kb::kMotionTrfDofs, rb::kMotionTrf,
     bt::kMotionTrfText},
    {be::kDriftForces, 3, ip::WADR, kb::kWadrStart, kb::kDriftDofs, rb::kDriftForces,
     bt::kDriftText},
    {be::kQtf, 4, ip::RQTF, kb::kRqtfStart, kb::kQtfDofs, rb::kQtf, bt::kQtfText},
    // Its records give their own positions (the kind-6 branch): no body word.
    {be::kDiffractedTrf, 6, kDiffractedValues, {}, {}, {},
     bt::kDiffractedTrfText},
}};

void read_transfer_group(const TransferGroupEntry& t, BodyGroupCall& c, BodyGroupResult& r) {
  const std::int32_t before = c.ctx.nerr;
  const bool second = c.ctx.scan == 2;
  Scratch scratch(c);
  // Local room for the block positions and flags, used when there is no record to write to. In the
  // second scan the spans are pointed at the body's own words instead, so RETRAN writes straight
  // into them.
  std::array<std::int32_t, 6> positions{};
  std::array<std::int32_t, 7> flags{};
  std::span<std::int32_t> istart(positions), iflag(flags);
  View1<float> rec;
  if (second && t.kind == 6 && !c.record.empty()) {
    // The four components' block positions and the read flag followed by their given-flags.
    namespace kw = sysdb::kdwt;
    const auto components = static_cast<std::int32_t>(kw::kComponents.size());
    const auto record = layout::record_view(kw::kLayout, c.record);
    istart = record.span(kw::kVelocityX, components);
    iflag = record.span(kw::kReadFlag, components + 1);
    const View1<float> values = c.ctx.reals(t.array);
    const std::int32_t at = record(kw::kValues);
    // A start outside the array leaves the view empty; the reader is then given no room and not a
    // wrong place.
    if (at >= 1 && at <= values.size()) rec = values.from(at);
  } else if (second && t.kind != 6) {
    // Six consecutive position words in KBDY and seven flag words in RBDY; the record layouts must
    // keep these words together.
    istart = c.kbdy.span(*t.positions, 6);
    iflag = c.rbdy.span(*t.flags, 7);
    rec = c.reals_from(t.array, *t.start);
  }
  View1<float> columns;
  // Only the QTF group has columns. They go into an array of their own, from the running position
  // that account() moves on after each group.
  if (second && t.kind == 4) {
    const View1<float> all = c.ctx.reals(ip::kQtfColumnData);
    if (c.running.qtf_column <= all.size()) columns = all.from(c.running.qtf_column);
  }
  std::int32_t ndir = 0, ndir2 = 0, nfre = 0, nfre2 = 0, modqtf = 0, intdif = 0, nwords = 0;
  std::int32_t npairs = 0, ndirs = 0, ncol = 0, isym = 0;
  RETRAN(rec.all(), c.text_at(t.text, kTextWords).all(), ndir, ndir2, nfre, nfre2, modqtf, istart,
         intdif, nwords, iflag, t.kind, scratch.marks(), npairs, scratch.directions(), ndirs,
         columns.all(), ncol, c.pass, c.ctx.iprog, isym, !c.keep, c.ctx.ifile, c.ctx.iresu,
         c.ctx.iterm, c.ctx.lpu, c.ctx.nerr);
  // Raises the needs of the scratch vectors. The same two numbers also go into the result, from
  // which account() raises the system's work sizes.
  scratch.raise(npairs, ndirs);
  r.words = nwords;
  r.directions = ndir;
  r.directions2 = ndir2;
  r.frequencies = nfre;
  r.frequencies2 = nfre2;
  r.mode = modqtf;
  r.symmetry = isym;
  r.further = intdif;
  r.columns = ncol;
  r.work1 = npairs;
  r.work2 = ndirs;
  r.failed = c.ctx.nerr < before;
}

// WIND TURB SPEC (`wind`) or VERT AXIS TURB: the records after the turbines read before, in
// the reading scan of the static program.
void read_turbine(bool wind, BodyGroupCall& c, BodyGroupResult& r) {
  ReaderContext& x = c.ctx;
  std::span<float> reals;
  // Reals are stored only in a reading pass of the static program; otherwise the span stays empty
  // and the turbine is merely counted.
  if (x.scan == 2 && x.iprog == 2 && c.pass == 2) {
    const std::int32_t used =
        layout::record_view(sy::kLayout, x.isys())(wind ? sy::kRwturbWords : sy::kRvturbWords);
    reals = tail_of(x.reals(wind ? ip::RWTURB : ip::RVTURB), used + 1).all();
  }
  const std::span<float> wico = c.reals_from(ip::WICO, kb::kWicoStart).all();
  std::int32_t ni = 0, nr = 0;
  if (wind) {
    REWITU(c.pass, ni, nr, c.record.all(), reals, wico, x.ifile, r.file_name, x.lpu, x.nerr);
  } else {
    RETURV(c.pass, ni, nr, c.record.all(), reals, wico, x.ifile, x.lpu, x.nerr);
  }
  r.words = nr;
  r.words2 = ni;
}

}  // namespace

BodyGroupReaders default_body_group_readers() {
  // One reader per entry, stored at the entry number less one. An entry left empty is treated by
  // dispatch() as a group that is not built. The readers only read and report their counts;
  // positions and totals are left to BodyRead, apart from the running positions that a few readers
  // move on themselves.
  BodyGroupReaders readers;
  readers.entry[be::kLocation - 1] = [](BodyGroupCall& c, BodyGroupResult&) {
    RELOCA(c.posini.all(), c.rbdy(rb::kLocation), c.ctx.scan, c.ibdtyp, c.ctx.ifile, c.ctx.lpu,
           c.ctx.nerr);
  };
  for (const std::int32_t kind : {1, 2}) {
    readers.entry[(kind == 1 ? be::kLinearCurrent : be::kQuadraticCurrent) - 1] =
        [kind](BodyGroupCall& c, BodyGroupResult& r) {
          const bool linear = kind == 1;
          std::int32_t ndir = 0, nwords = 0, icusym = 0, istrip = 0;
          RECUCO(c.reals_from(linear ? ip::C1CO : ip::C2CO, linear ? kb::kC1coStart : kb::kC2coStart)
                     .all(),
                 c.text_at(linear ? bt::kLinearCurrentText : bt::kQuadraticCurrentText, kTextWords).all(), ndir, nwords,
                 c.rbdy(linear ? rb::kLinearCurrent : rb::kQuadraticCurrent), kind, c.ctx.iprog,
                 icusym, istrip, c.pass, c.ctx.ifile, c.ctx.lpu, c.ctx.nerr);
          r.words = nwords;
          r.directions = ndir;
          r.symmetry = icusym;
          r.further = istrip;
        };
  }
  readers.entry[be::kPositioning - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    REPOSI(c, r);
  };
  readers.entry[be::kSlender - 1] = read_slender_elements;
  readers.entry[be::kSmallBody - 1] = read_small_body;
  readers.entry[be::kDiffractedExport - 1] = read_diffracted_export;
  readers.entry[be::kMass - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    const bool second = c.ctx.scan == 2;
    const View1<float> cog = second ? sysdb::record(c.ctx.reals(ip::COG), c.ibdy, 3) : View1<float>();
    const View1<float> rmas =
        second ? sysdb::record(c.ctx.reals(ip::RMAS), c.ibdy, 7) : View1<float>();
    // Starts from the stored kind because account() writes the value back in any case. When REMASS
    // refuses a repeated group it returns before clearing the kind, and the one found by the first
    // group survives.
    std::int32_t igrav = 0, iamknd = c.kbdy(kb::kAddedMassKind), namas = 0;
    std::int32_t groups = 0, ntanks = 0, ballast = 0, maxpor = 0;
    std::int64_t first_total = 0;
    const std::function<void()> time_dependent_mass = [&]() {
      ReaderContext& x = c.ctx;
      const bool reading = x.scan == 2 && c.pass == 2;
      ++groups;
      std::array<std::int32_t, sysdb::ktdm::kWords> scratch{};
      std::span<std::int32_t> ktdm(scratch);
      std::span<double> rtdm;
      if (reading) {
        std::int32_t status = 0;
        const View1<std::int32_t> records = x.ints(ip::KTDM);
        // The integer records of one body follow each other from run.tdm, which stays put during
        // the group: the third mass lies two record lengths further on. account() moves the start
        // on once, after the whole group.
        const View1<std::int32_t> record = records.subview(
            c.running.tdm + sysdb::ktdm::kWords * (groups - 1), sysdb::ktdm::kWords, status);
        if (status == 0) ktdm = record.all();
        rtdm = tail_of(dms::array_view<double>(x.iwa, ip::RTDM), c.running.rtdm).all();
      }
      std::int32_t nwords = 0, status = 0, iball = 0;
      RETDM(c.ibdy, ktdm, rtdm, nwords, ntanks, iball, maxpor, x.rhow, reading ? 2 : 1, x.ifile,
            x.lpu, status);
      // RETDM gets a status of its own, so its result has to be carried over: -999 stops the
      // reading, any other negative value counts as one error.
      if (status == -999) {
        x.nerr = -999;
      } else if (status < 0) {
        x.count_error();
      }
      // Kept over the body's later sub-groups: a point mass after the ballast system must not
      // clear it.
      ballast = std::max(ballast, iball);
      // Set here and not before the call, because REMASS clears the same word on entry.
      c.rbdy(rb::kTimeDependentMass) = 1;
      std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>& firsts =
          body_read_state().tdm_words;
      const auto key = std::make_pair(c.ibdy, groups);
      if (!reading) {
        // Kept for each sub-group so that the second scan can space the real records by the same
        // lengths.
        firsts[key] = nwords;
        first_total += nwords;
        return;
      }
      const auto it = firsts.find(key);
      const std::int32_t words = it != firsts.end() ? it->second : nwords;
      // The record is told where its reals begin before the running position moves on by the first
      // scan's length. A sub-group that failed and read fewer words therefore does not shift the
      // ones after it.
      layout::record_view(sysdb::ktdm::kLayout,
                          View1<std::int32_t>{ktdm})(sysdb::ktdm::kRealStart) = c.running.rtdm;
      c.running.rtdm += words;
    };
    REMASS(second ? body_identifier(c.ibdy) : std::string(), cog.all(), rmas.all(),
           c.reals_from(ip::AMAS, kb::kAmasStart).all(), c.text_at(bt::kMassText, kTextWords).all(),
           igrav, c.rbdy(rb::kMassCoefficients), c.rbdy(rb::kAddedMass), iamknd, namas, c.pass,
           c.ibdtyp, c.rbdy(rb::kTimeDependentMass), time_dependent_mass, c.ctx.ifile, c.ctx.nwarn,
           c.ctx.lpu, c.ctx.nerr);
    r.gravity = igrav;
    r.added_mass_kind = iamknd;
    r.words = namas;
    r.tdm_groups = groups;
    r.tdm_words = first_total;
    r.tdm_flag = ballast;
    r.tdm_size = ntanks;
    r.tdm_max = maxpor;
  };
  readers.entry[be::kRetardation - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    const bool second = c.ctx.scan == 2;
    // The system's time step lies in the constants record, which the second scan has.
    const auto constants = layout::record_view(
        sysdb::env::kLayout, second ? c.ctx.reals(ip::kEnvironment) : View1<float>());
    // One time step serves the whole system. The reader gets a copy, and the value is written back
    // after the call, so what one body sets is seen by the next; the first scan starts from 0 and
    // stores nothing.
    float timsys = second ? constants(sysdb::env::kRetardationTimeStep) : 0.0f;
    std::int32_t largest = 0, reals = 0, ints = 0, elements = 0;
    RERETF(retardation_mode::kBody, second ? body_identifier(c.ibdy) : std::string(), "",
           c.ints_from(ip::KRETF, kb::kFirstRetardationTerm).all(), 0,
           c.reals_from(ip::RETF, kb::kRetardationStart).all(),
           c.text_at(bt::kRetardationText, kTextWords).all(), c.rbdy(rb::kRetardation), largest,
           reals, ints, elements, timsys, layout::record_view(sy::kLayout, c.ctx.isys())(sy::IRRET),
           c.pass, !c.keep, c.ctx.ifile, c.ctx.nwarn, c.ctx.lpu, c.ctx.nerr);
    if (second) constants(sysdb::env::kRetardationTimeStep) = timsys;
    r.words = reals;
    r.words2 = ints;
    r.largest = largest;
    r.elements = elements;
  };
  readers.entry[be::kStiffness - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    std::int32_t istmod = 0, nstif = 0;
    RESTIF(c.reals_from(ip::STIF, kb::kStifStart).all(),
           c.text_at(bt::kStiffnessText, kTextWords).all(), c.rbdy(rb::kStiffnessGiven), istmod,
           nstif, c.ibdy, c.ctx.rhow, c.pass, c.ctx.ifile, c.ctx.lpu, c.ctx.nerr);
    r.model = istmod;
    r.words = nstif;
  };
  for (const std::int32_t kind : {1, 2}) {
    const bool linear = kind == 1;
    readers.entry[(linear ? be::kLinearDamping : be::kQuadraticDamping) - 1] =
        [kind, linear](BodyGroupCall& c, BodyGroupResult& r) {
          std::int32_t nwords = 0;
          REDMP(c.reals_from(linear ? ip::DMPL : ip::DMPQ, linear ? kb::kDmplStart : kb::kDmpqStart)
                    .all(),
                c.text_at(linear ? bt::kLinearDampingText : bt::kQuadraticDampingText, kTextWords)
                    .all(),
                c.rbdy(linear ? rb::kLinearDamping : rb::kQuadraticDamping), nwords, kind, c.pass,
                c.ctx.ifile, c.ctx.lpu, c.ctx.nerr);
          r.words = nwords;
        };
  }
  for (const TransferGroupEntry& t : kTransferGroups) {
    readers.entry[t.entry - 1] = [t](BodyGroupCall& c, BodyGroupResult& r) {
      read_transfer_group(t, c, r);
    };
  }
  readers.entry[be::kWindCoefficients - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    const std::int32_t before = c.ctx.nerr;
    std::int32_t m = 0, nwords = 0, iwisym = 0;
    // A reference to the body's KBDY word: the form the reader finds is stored at once, and the
    // same value goes to account() as the mode.
    std::int32_t& iform = c.kbdy(kb::kWindCoefficients);
    REWICO(c.reals_from(ip::WICO, kb::kWicoStart).all(),
           c.text_at(bt::kWindText, kTextWords).all(), m, nwords, c.rbdy(rb::kWindCoefficients),
           c.ctx.iprog, iwisym, c.pass, c.ctx.ifile, c.ibdy, iform, c.ctx.lpu, c.ctx.nerr);
    // A table too coarse for the wind force is said when it is read, not at the first heading
    // that falls between its directions.
    if (c.pass == 2 && iform == 0 && c.ctx.nerr == before &&
        warn_wide_wind_directions(c.reals_from(ip::WICO, kb::kWicoStart).all(), m, c.ctx.lpu)) {
      ++c.ctx.nwarn;
    }
    r.words = nwords;
    r.directions = m;
    r.symmetry = iwisym;
    r.mode = iform;
    r.failed = c.ctx.nerr < before;
  };
  readers.entry[be::kDriftDamping - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    const std::int32_t before = c.ctx.nerr;
    std::int32_t icof = 0, nwadd = 0, nwords = 0;
    REWADD(c.reals_from(ip::WADD, kb::kWaddStart).all(),
           c.text_at(bt::kDriftDampingText, kTextWords).all(), icof, nwadd, nwords,
           c.rbdy(rb::kDriftDamping), c.pass, c.ctx.ifile, c.ctx.lpu, c.ctx.nerr);
    // dispatch() looks at this value: anything but 1 makes it run the newer reader below.
    r.mode = icof;
    r.words = nwords;
    r.model = nwadd;
    r.failed = c.ctx.nerr < before;
  };
  readers.newer_drift_damping = [](BodyGroupCall& c, BodyGroupResult& r) {
    const std::int32_t before = c.ctx.nerr;
    Scratch scratch(c);
    std::array<std::int32_t, 9> positions{};
    // In the reading pass the nine position words lie directly in the body's KBDY record;
    // otherwise a local array takes them and is dropped.
    const std::span<std::int32_t> istart =
        c.pass == 2 ? c.kbdy.span(kb::kNewerDampingWords, 9) : std::span<std::int32_t>(positions);
    std::int32_t ndir = 0, nfre = 0, nwords = 0, isym = 0, npairs = 0, ndirs = 0;
    REWAD2(c.reals_from(kDriftDampingArray, kb::kNewerDampingStart).all(), ndir, nfre, istart,
           nwords, c.rbdy(rb::kDriftDamping), isym, scratch.marks(), npairs, scratch.directions(),
           ndirs, c.pass, c.ctx.iprog, !c.keep, c.ctx.ifile, c.ctx.iresu, c.ctx.iterm, c.ctx.lpu,
           c.ctx.nerr);
    scratch.raise(npairs, ndirs);
    r.words = nwords;
    r.directions = ndir;
    r.frequencies = nfre;
    r.symmetry = isym;
    r.work1 = npairs;
    r.work2 = ndirs;
    r.failed = c.ctx.nerr < before;
  };
  readers.entry[be::kCouplingPoint - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    const bool second = c.ctx.scan == 2;
    View1<float> rcop;
    View1<std::int32_t> users;
    if (second) {
      const View1<float> rcpt = c.ctx.reals(ip::RCPT);
      std::int32_t status = 0;
      rcop = rcpt.subview(c.running.rcpt, rcpt.size() - c.running.rcpt + 1, status);
      users = c.ctx.ints(ip::DRLF);
    }
    // prepare() found no room for the point in KCPT. Its cards are passed over, so the next group
    // can still be read, and one error is counted.
    if (second && c.record.empty()) {
      PRILFD(1, c.ctx.lpu);
      PRITEX(" *** ERROR ***  NO ROOM FOR THE RECORD OF THIS COUPLING POINT", c.ctx.lpu);
      c.ctx.count_error();
      ReaderContext::skip_to_next_group();
      return;
    }
    std::int32_t nwords = 0;
    RECOPO(c.pass, c.record, rcop, nwords, r.names[0], r.names[1], r.names[2],
           layout::record_view(sy::kLayout, c.ctx.isys())(sy::kDrlfWords), users, c.ctx.ifile,
           c.ctx.lpu, c.ctx.nerr);
    r.words2 = nwords;
  };
  readers.entry[be::kGenericControl - 1] = [](BodyGroupCall& c, BodyGroupResult&) {
    const bool second = c.ctx.scan == 2;
    // Works on the whole arrays with a running number in the context, since account() keeps no
    // books for this group.
    REGEC(c.pass, c.ctx.ngec, c.ctx.isys(), second ? c.ctx.ints(ip::KGEC) : View1<std::int32_t>(),
          second ? c.ctx.reals(ip::RGEC) : View1<float>(), c.ctx.ifile, c.ctx.iresu, 0,
          c.ctx.iterm, c.ctx.lpu, c.ctx.nerr);
  };
  readers.entry[be::kSpecifiedForce - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    ReaderContext& x = c.ctx;
    std::span<std::int32_t> kspf;
    std::span<float> rspf;
    if (x.scan == 2) {
      // The tails begin at this force's records, so the reader can count its words from 1. The
      // counters are moved on by account() after the reader returns.
      kspf = tail_of(x.ints(ip::KSPF), c.running.kspf).all();
      rspf = tail_of(x.reals(ip::RSPF), c.running.rspf).all();
    }
    RESPFO(kspf, rspf, c.object_text1.all(), c.object_text2.all(), c.rbdy(rb::kSpecifiedForces),
           r.components, c.pass, x.ifile, x.iresu, x.iterm, x.lpu, x.nerr);
  };
  readers.entry[be::kWindTurbine - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    read_turbine(true, c, r);
  };
  readers.entry[be::kVerticalTurbine - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    read_turbine(false, c, r);
  };
  readers.entry[be::kExternalForce - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    ReaderContext& x = c.ctx;
    std::span<std::int32_t> kxfo;
    std::span<float> rxfo;
    View1<std::int32_t> drlf;
    if (x.scan == 2) {
      kxfo = tail_of(x.ints(ip::KXFO), c.running.kxfo).all();
      rxfo = tail_of(x.reals(ip::RXFO), c.running.rxfo).all();
      drlf = x.ints(ip::DRLF);
    }
    std::int32_t nint = 0, nrea = 0, nsto = 0, nstr = 0;
    REXFO(kxfo, rxfo, layout::record_view(sy::kLayout, x.isys())(sy::kDrlfWords), drlf,
          c.object_text1.all(), c.rbdy(rb::kExternalForceGroup), c.object_text2.all(), nint, nrea,
          nsto, nstr, c.pass, x.ifile, x.lpu, x.nerr);
    r.words2 = nint;
    r.xfo_further = nstr;
    r.xfo_reals = nrea;
    r.xfo_storage = nsto;
  };
  readers.entry[be::kNonlinearBuoyancy - 1] = [](BodyGroupCall& c, BodyGroupResult& r) {
    ReaderContext& x = c.ctx;
    const auto s = layout::record_view(sy::kLayout, x.isys());
    const std::int32_t length = s(sysdb::isys::kNbcBlockWords);
    const View1<float> records = x.reals(sysdb::ipdms_reload::kNbcBlocks);
    std::int32_t status = 0;
    // The position is worked out in 64 bits and held between 1 and one past the end. A record
    // number beyond the array therefore ends in a failed view and not in a wrapped position.
    const View1<float> record = records.subview(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(c.kbdy(sysdb::kbdy_nbc::kNbcRecord) - 1) * length + 1, 1,
            records.size() + 1)),
        std::min(length, records.size()), status);
    RERESW(record.all(), c.ibdy, x.ints(ip::kNonlinearBuoyancy).all(), c.running.nbc,
           r.test_print, x.ifile, x.nrpri, x.prinam, x.ipramt, x.lpu, r.status);
  };
  return readers;
}

void REBODY(ReaderContext& ctx, std::int32_t IBDY, const BodyGroupReaders& readers) {
  // A new object for each body and scan: the per-body counters start from zero, while all that has
  // to last lies in the kept state and in the data base.
  BodyRead(ctx, IBDY, readers).run();
}

GroupReader body_group_reader(const BodyGroupReaders& readers) {
  // The readers are copied into the returned function, so it does not depend on the caller's
  // object staying alive. The size is reported as 0 because the body keeps its own counts in ISYS.
  return [readers](ReaderContext& ctx, std::int32_t number, std::int32_t& size) {
    size = 0;
    REBODY(ctx, number, readers);
  };
}

}  // namespace orva
