// INIDP: whether each DP body's static DP force takes part in the static calculation, and the
// reference, bias, controller and estimator data of its DP system.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "records/print_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "staticprog/modify_system.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;

// Stands for "no limit" in the dialogue tables: -kHuge to kHuge leaves a value free, 0 to kHuge
// makes it non-negative, and -kHuge to 0 makes it non-positive.
constexpr float kHuge = 3.4028235E38f;
// Lower limit for filter periods and frequencies, so that zero is refused along with negative
// values.
constexpr float kTiny = 1.1754944E-38f;
// Status of INPUT that the sections take as "every value kept". It is positive, so the tests for a
// negative status let it pass and it needs its own test.
constexpr I32 kNoInputChange = 10;

// Controller types.
constexpr I32 kPid = 1;
constexpr I32 kKalman = 2;
// Controller types from 3 up are passed over by phase2 without a question.
constexpr I32 kFirstNotOffered = 3;
constexpr I32 kFollowsBody = 2;  // reference mode: the reference follows another body

// KDYN words this dialog reads at least.
constexpr I32 kFixedWordsRead = 14;  // offsets 0..13: type, modes and flags
// RDYN words of the controller block the dialog edits.
constexpr I32 kControllerBlockWords = 36;
constexpr I32 kWindChoices = 3;
constexpr I32 kWindFiltered = 3;

// One value of a section: prompt, offset in the controller block or record, limits.
struct Value {
  // ask() uses the prompt and the limits only. The offset counts for section(), which reads and
  // stores the value through block(); reference() and bias() address their words themselves.
  std::string_view prompt;
  I32 offset;
  float lo, hi;
};
// One report line: text, name, generic unit, offset.
struct Report {
  std::string_view text, name, unit;
  // Offset in the controller block where section() or kalman_report() prints the line. reference()
  // prints its lines by their order instead, so there they must stand in the order of the values.
  I32 offset;
};

// Holds the state of one INIDP call. run() goes over the bodies twice: phase1 settles for each DP
// body whether its force is active, then phase2 offers its DP record for changes. phase2 points
// kd_ and rd_ at the record of the body in hand, and block_offset sets c_; the section methods
// work on these, write straight into the store and return false on failure. label_ is set ahead of
// each step, so that fail() can report where it stopped.
class DpDialog {
 public:
  // The views are taken from IWA once and kept as members, so the arrays must stay where they are
  // in the store while the dialogue runs. IFILE and IRESU are held by reference, so changes the
  // dialogue makes to them reach the caller.
  DpDialog(std::span<I32> iwa, I32& ifile, I32& iresu, I32 lpu)
      : iwa_(iwa),
        ifile_(ifile),
        iresu_(iresu),
        lpu_(lpu),
        key_(layout::record_view(sy::kLayout, dms::array_view<I32>(iwa, ip::ISYS))),
        kbdy_(dms::array_view<I32>(iwa, ip::KBDY)),
        rbdy_(dms::array_view<I32>(iwa, ip::IRBDY)),
        kdyn_(dms::array_view<I32>(iwa, ip::KDYN)),
        rdyn_(dms::array_view<float>(iwa, ip::RDYN)),
        iactdp_(dms::array_view<I32>(iwa, sysdb::ipdms::IACTDP)) {}

  // 0, or -1 after the report.
  I32 run() {
    const I32 nbdy = key_(sy::NBDY);
    label_ = 550;
    // phase1 indexes iactdp_ by body number, so the array needs a word for every body, including
    // those without a DP system.
    if (iactdp_.size() < nbdy) return fail();
    for (I32 i = 1; i <= nbdy; ++i) {
      if (!phase1(i)) return fail();
    }
    // A batch run ends here: phase1 has set the flag of the one body named in the batch arguments,
    // and the questions of phase2 are not asked. What remains is to check that this body has a DP
    // system.
    if (run_flags().DEFAULTS_BATCH) return batch_target_checked() ? 0 : fail();
    // A second loop, so all the activity questions come before the first question about the data
    // of a DP system. Flags answered in the first loop stay stored if this one fails.
    for (I32 i = 1; i <= nbdy; ++i) {
      if (!phase2(i)) return fail();
    }
    return 0;
  }

 private:
  // Returns -1 whatever ERRMES leaves in its status argument, so callers can use the result
  // directly as the failure value.
  I32 fail() {
    I32 ierr = -1;
    ERRMES("INIDP", label_, lpu_, ierr);
    return -1;
  }

  bool dp_body(I32 i) {
    return sysdb::record(sysdb::irbdy::kLayout, rbdy_, i,
                         key_(sy::NIRBDY))(sysdb::irbdy::kDpGroup) == 1;
  }
  sysdb::kbdy::Record<I32> body(I32 i) {
    return sysdb::record(sysdb::kbdy::kLayout, kbdy_, i, key_(sy::NIKBDY));
  }
  // Leaves the identifier in id_, where the question texts and heading() pick it up. It must
  // therefore run for a body before any section prints a heading.
  bool name_of(I32 i) {
    I32 st = 0;
    GET_CHID(i, id_, ORVA_NAMESPACE::kBodies, st);
    return st == 0;
  }

  bool phase1(I32 i) {
    if (!dp_body(i)) return true;
    const StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    if (run_flags().DEFAULTS_BATCH) {
      // Only the body named in the batch arguments is changed; the flags of the other DP bodies
      // keep their stored values.
      if (i == a.BATCH_BODY) iactdp_(i) = a.BATCH_DP_ACTIVE ? 1 : 0;
      return true;
    }
    label_ = 550;
    if (!name_of(i)) return false;
    // The stored flag becomes the default answer, forced into 0 to 1: a stored 5 is offered as 1,
    // a stored -2 as 0. The answer then replaces the stored word.
    I32 idef = std::clamp(iactdp_(i), 0, 1), answer = 0, st = 0;
    YESNO(ifile_, iresu_, idword_, "Active DP in static calc. of " + id_.str() + " ?", idef, answer,
          st);
    if (st < 0) return false;
    iactdp_(i) = answer;
    return true;
  }

  // MOD_ACT_DP on a body without a DP system changes nothing and says so.
  bool batch_target_checked() {
    const I32 b = STATIC_BATCH_ARGUMENTS().BATCH_BODY;
    // A body number outside 1 to NBDY also passes: phase1 matched no body then, nothing was
    // changed, and the run ends with 0 and no message.
    if (b < 1 || b > key_(sy::NBDY) || dp_body(b)) return true;
    label_ = 560;
    FixedText id(8);
    I32 st = 0;
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, st);
    PRILFD(1, lpu_);
    PRITEX("Body " + std::string(rtrim(id.str())) + " has no dynamic positioning system", lpu_);
    return false;
  }

  // True means "go on with the next body", also when this one has no DP system, is not offered or
  // was declined. False ends the whole dialogue.
  bool phase2(I32 i) {
    if (!dp_body(i)) return true;
    const auto kb = body(i);
    I32 st = 0;
    const I32 p = kb(kb::kDpRecord), q = kb(kb::kDpRealRecord);
    label_ = 1100;
    // The DP records lie one after another in KDYN and RDYN, and KBDY gives their first words,
    // counted from 1. The view runs to the end of the array, not of the record: with 100 words and
    // a start at 41 it holds 60. The size tests below therefore guard the array end, not the
    // border to the next body's record.
    kd_ = layout::record_view(kd::kLayout, kdyn_.subview(p, kdyn_.size() - p + 1, st));
    rd_ = layout::record_view(rd::kLayout, rdyn_.subview(q, rdyn_.size() - q + 1, st));
    // The fixed words are read without a further test, so all of offsets 0 to 13 must be there.
    // The words behind them are tested one by one in block_offset.
    if (st != 0 || kd_.size() < kFixedWordsRead) return false;
    const I32 type = k(kd::kController);
    // Bodies whose relative position or heading mode says that the reference follows another body
    // are passed over as well, since the reference questions ask for fixed global values.
    if (type >= kFirstNotOffered || k(kd::kRelativePosition) == kFollowsBody ||
        k(kd::kRelativeHeading) == kFollowsBody) {
      return true;
    }
    if (!name_of(i)) return false;
    I32 idef = 0, answer = 0;
    YESNO(ifile_, iresu_, idword_, "Modify dynamic positioning system of " + id_.str() + " ?", idef,
          answer, st);
    if (st < 0) return false;
    if (answer == 0) return true;
    // Must come before the sections, since block() counts from the c_ found here. A record too
    // short for the controller block fails before any of its values is asked for or changed.
    if (!block_offset(kb(kb::kDpGroupKind) == 1)) return false;
    if (!reference() || !bias()) return false;
    // Type 2 goes to the Kalman sections; every other type below 3 takes the PID sections.
    return type == kKalman ? kalman() : pid();
  }

  I32& k(kd::Word w, I32 i = 0) { return kd_.at(w, i); }
  float& r(rd::Word w, I32 i = 0) { return rd_.at(w, i); }
  // Word `offset` (from 0) of the controller's block, which starts at RDYN offset C.
  float& block(I32 offset) { return rd_.at(rd::placed(c_), offset); }

  // The start C of the controller block in the real record.
  bool block_offset(bool fixed) {
    if (fixed) {
      c_ = rd::kControllerBlock.position();
    } else {
      // Behind the per-thruster table, whose place the counts of the integer record give.
      const auto word = [&](kd::Word w, I32 i, I32& v) {
        // The positions below are computed from counts stored in the record itself, so each one is
        // tested before it is read. A bad count then gives a failure instead of a read outside the
        // view.
        const I32 offset = w.position() + i;
        if (offset < 0 || offset >= kd_.size()) return false;
        v = kd_.at(w, i);
        return true;
      };
      I32 nnl = 0, nh = 0, nthrc = 0, nw = 0, first = 0;
      // The order matters: nnl places the hawser block, nh in it places the thruster count and the
      // layout factor. The chain of || stops at the first word that cannot be read, so no position
      // is built on a count that was not obtained.
      if (!word(kd::kListCount, 0, nnl) || !word(kd::hawser_block(nnl), 0, nh) ||
          !word(kd::hawser_block(nnl), kd::thruster_count(nh), nthrc) ||
          !word(kd::hawser_block(nnl), kd::layout_factor(nh, 2), nw) ||
          !word(kd::kContLayoutCount, 0, first)) {
        return false;
      }
      // The table takes nw words for each of nthrc thrusters from offset first. With first 40, 4
      // thrusters and 6 words each, the block starts at 40 + 24 = 64, and the real record must
      // hold at least 64 + 36 = 100 words.
      c_ = first + nthrc * nw;
    }
    return c_ >= 0 && c_ + kControllerBlockWords <= rd_.size();
  }

  // INPUT of n reals; the status (negative on failure).
  I32 ask(std::string_view title, const std::vector<Value>& values, std::vector<float>& v) {
    std::vector<std::string> prompts;
    std::vector<float> limits;
    for (const Value& x : values) {
      prompts.emplace_back(x.prompt);
      // INPUT gets the limits in pairs, low then high: those of value j (from 0) are at 2j and 2j
      // + 1.
      limits.push_back(x.lo);
      limits.push_back(x.hi);
    }
    const I32 n = static_cast<I32>(values.size());
    // All values are of kind 'R', so only v is read back; the integer and text arrays just
    // complete the call.
    std::vector<I32> ival(values.size(), 0);
    std::vector<std::string> cval(values.size());
    I32 st = 0;
    INPUT(ifile_, iresu_, idword_, title, n, std::string(values.size(), 'R'), prompts, limits, v,
          ival, cval, st);
    return st;
  }

  // The callers give the length of the underline as their text plus the 8 characters of the
  // identifier: "New reference position for " has 27, so 35 dashes. It has to be changed together
  // with the text.
  void heading(std::string_view text, std::size_t dashes) {
    PRILFD(2, lpu_);
    PRITEX(std::string(text) + id_.str(), lpu_);
    PRITEX(std::string(dashes, '-'), lpu_);
    PRILFD(1, lpu_);
  }

  bool reference() {
    label_ = 1000;
    const std::vector<Value> values = {{"Global X-reference", 0, -kHuge, kHuge},
                                       {"Global Y-reference", 1, -kHuge, kHuge},
                                       {"Global heading reference", 2, -360.0f, 360.0f},
                                       {"X-reference at body", 3, -kHuge, kHuge},
                                       {"Y-reference at body", 4, -kHuge, kHuge}};
    // The record keeps the heading in radians, the dialogue and the report use degrees. The
    // converted value is kept so that the store step below can tell whether the heading was
    // changed.
    const float heading_deg = DEG(r(rd::kReference, 2));
    std::vector<float> v = {r(rd::kReference), r(rd::kReference, 1), heading_deg,
                            r(rd::kReferencePoint), r(rd::kReferencePoint, 1)};
    const I32 st = ask("Reference position", values, v);
    if (st < 0) return false;
    // Returns before the report and the store, so a section left as it was prints nothing.
    if (st == kNoInputChange) return true;
    heading("New reference position for ", 35);
    const std::array<Report, 5> lines = {{{"Global X-reference", "XREF", "(L)", 0},
                                          {"Global Y-reference", "YREF", "(L)", 1},
                                          {"Global heading reference", "DREF", "(DEG)", 2},
                                          {"X-reference at body", "XLOC", "(L)", 3},
                                          {"Y-refernce at body", "YLOC", "(L)", 4}}};
    for (std::size_t j = 0; j < lines.size(); ++j) {
      // Prints from v and not from the record, which still has the old values here and holds the
      // heading in radians.
      PRIREA(lines[j].text, lines[j].name, v[j], 0, lines[j].unit, lpu_);
    }
    r(rd::kReference) = v[0];
    r(rd::kReference, 1) = v[1];
    // A kept heading keeps its stored bits: degrees and back need not give them.
    if (v[2] != heading_deg) r(rd::kReference, 2) = RAD(v[2]);
    r(rd::kReferencePoint) = v[3];
    r(rd::kReferencePoint, 1) = v[4];
    return true;
  }

  bool bias() {
    label_ = 1200;
    const I32 bias = rd::kIntegralStart.position();
    const std::vector<Value> values = {{"Bias X-force", bias, -kHuge, kHuge},
                                       {"Bias Y-force", bias + 1, -kHuge, kHuge},
                                       {"Bias moment", bias + 2, -kHuge, kHuge}};
    std::vector<float> v = {r(rd::kIntegralStart), r(rd::kIntegralStart, 1),
                            r(rd::kIntegralStart, 2)};
    const I32 st = ask("Bias force and moment", values, v);
    if (st < 0) return false;
    // Stored ahead of the report, because the lines below print from the record and not from v.
    for (std::size_t j = 0; j < v.size(); ++j) r(rd::kIntegralStart, static_cast<I32>(j)) = v[j];
    if (st == kNoInputChange) return true;
    heading("Initial bias force estimates for ", 41);
    PRIREA("Initial longitudinal force", "FSTAX", r(rd::kIntegralStart), 0, "(F)", lpu_);
    PRIREA("Initial transverse force", "FSTAY", r(rd::kIntegralStart, 1), 0, "(F)", lpu_);
    PRIREA("Initial yawing moment", "FSTAM", r(rd::kIntegralStart, 2), 0, "(FL)", lpu_);
    return true;
  }

  // A section on controller-block values: asks, and unless every value was kept prints the
  // lines (after `blank` blank lines) and stores. `changed` tells whether it stored.
  bool section(std::string_view title, I32 label, const std::vector<Value>& values,
               const std::vector<Report>& report, I32 blank, bool* changed = nullptr) {
    label_ = label;
    std::vector<float> v;
    for (const Value& x : values) v.push_back(block(x.offset));
    const I32 st = ask(title, values, v);
    if (st < 0) return false;
    // Set only when the question succeeded; after a failure the caller's flag is as it was before
    // the call.
    if (changed != nullptr) *changed = st != kNoInputChange;
    if (st == kNoInputChange) return true;
    // Must precede the report, whose lines read the block again. A report line can therefore show
    // any word of the block, not just those asked for here.
    for (std::size_t j = 0; j < values.size(); ++j) block(values[j].offset) = v[j];
    // With an empty report the values are stored silently and the caller prints them, as kalman()
    // does for its four filter sections.
    if (report.empty()) return true;
    PRILFD(blank, lpu_);
    for (const Report& x : report) PRIREA(x.text, x.name, block(x.offset), 0, x.unit, lpu_);
    return true;
  }

  // The feedback gains may not be positive and the filter gains may not be negative. Each section
  // stores its answers at once, so those of earlier sections remain when a later one fails.
  bool kalman() {
    if (!section("Linear controller feedback matrix", 2300,
                 {{"Longitudunal position gain", 18, -kHuge, 0.0f},
                  {"Transverse position gain", 19, -kHuge, 0.0f},
                  {"Heading gain", 20, -kHuge, 0.0f},
                  {"Longitudinal velocity gain", 21, -kHuge, 0.0f},
                  {"Transverse velocity gain", 22, -kHuge, 0.0f},
                  {"Heading rate gain", 23, -kHuge, 0.0f}},
                 {{"Longitudinal position gain", "GMATX1", "(F/L)", 18},
                  {"Transverse position gain", "GMATY1", "(F/L)", 19},
                  {"Heading gain", "GMATD1", "(FL)", 20},
                  {"Longitudinal velocity gain", "GMATX2", "(FT/L)", 21},
                  {"Transverse velocity gain", "GMATY2", "(FT/L)", 22},
                  {"Heading rate gain", "GMATD2", "(FLT)", 23}},
                 0)) {
      return false;
    }
    const std::array<std::string, 1> filter = {"FILTER GAINS"};
    DISTEX(1, 1, 1, filter);
    // Bias model 0 treats the two horizontal bias terms as a current. This changes their prompts
    // here and their names and unit in the report; offsets 30 and 31 stay the same.
    const bool current = k(kd::kBiasModel) == 0;
    const std::vector<std::vector<Value>> groups = {
        {{"Longitudinal LF-position gain", 24, 0.0f, kHuge},
         {"Transverse LF-position gain", 25, 0.0f, kHuge},
         {"LF-heading gain", 26, 0.0f, kHuge}},
        {{"Longitudinal LF-velocity gain", 27, 0.0f, kHuge},
         {"Transverse LF-velocity gain", 28, 0.0f, kHuge},
         {"LF-heading rate gain", 29, 0.0f, kHuge}},
        {{current ? "XG current gain" : "Longitudinal bias gain", 30, 0.0f, kHuge},
         {current ? "YG current gain" : "Transverse bias gain", 31, 0.0f, kHuge},
         {"Bias moment gain", 32, 0.0f, kHuge}},
        {{"Longitudinal HF-position gain", 33, 0.0f, kHuge},
         {"Transverse HF-position gain", 34, 0.0f, kHuge},
         {"HF-heading gain", 35, 0.0f, kHuge}}};
    const std::array<std::string_view, 4> titles = {
        "LF-position gains", "LF-velocity gains", "Bias force/current gains", "HF-position gains"};
    const std::array<I32, 4> labels = {2600, 2700, 2800, 2900};
    bool changed = false;
    // The groups, titles and labels run in parallel, so a new group needs an entry in all three.
    // One changed group is enough for the full report after the loop, which shows all twelve gains
    // once.
    for (std::size_t g = 0; g < groups.size(); ++g) {
      bool one = false;
      if (!section(titles[g], labels[g], groups[g], {}, 0, &one)) return false;
      changed = changed || one;
    }
    if (changed) kalman_report(current);
    return wind_flag();
  }

  void kalman_report(bool current) {
    heading("Kalman filter gain matrix for ", 38);
    const std::string_view bias_unit = current ? "(1/T)" : "(F/L)";
    // The questions go by quantity, the report by direction. The block holds the gains in threes,
    // so one direction is every third word: 24, 27, 30, 33 longitudinal, 25, 28, 31, 34 transverse
    // and 26, 29, 32, 35 heading.
    const std::array<std::array<Report, 4>, 3> rows = {{
        {{{"Longitudinal LF position gain", "RKX1", "(-)", 24},
          {"Longitudinal LF velocity gain", "RKX2", "(1/T)", 27},
          {current ? "XG current gain" : "Longitudinal bias gain", "RKX3", bias_unit, 30},
          {"Longitudinal HF position gain", "RKX4", "(-)", 33}}},
        {{{"Transverse LF position gain", "RKY1", "(-)", 25},
          {"Transverse LF velocity gain", "RKY2", "(1/T)", 28},
          {current ? "YG current gain" : "Transverse bias gain", "RKY3", bias_unit, 31},
          {"Transverse HF position gain", "RKY4", "(-)", 34}}},
        {{{"LF heading gain", "RKD1", "(-)", 26},
          {"LF heading rate gain", "RKD2", "(1/T)", 29},
          {"Bias moment gain", "RKD3", "(FL)", 32},
          {"HF heading gain", "RKD4", "(-)", 35}}},
    }};
    for (std::size_t g = 0; g < rows.size(); ++g) {
      if (g > 0) PRILFD(1, lpu_);
      for (const Report& x : rows[g]) PRIREA(x.text, x.name, block(x.offset), 0, x.unit, lpu_);
    }
  }

  bool wind_flag() {
    label_ = 3100;
    const std::vector<std::string> alts = {pad("No wind", 30), pad("Original wind", 30),
                                           pad("Low pass filtered", 30)};
    std::string title = "Wind force measurement flag";
    // Starts from the stored mode. The answer stays in this local variable until the end, so the
    // mode in the record is unchanged if the menu or the cut-off question fails.
    I32 choice = k(kd::kWindMode), st = 0;
    MENU(ifile_, iresu_, idword_, title, kWindChoices, alts, 0, choice, st);
    if (st < 0) return false;
    bool cut_changed = false;
    if (choice == kWindFiltered) {
      label_ = 3200;
      std::vector<float> v = {r(rd::kWindFilterPeriod)};
      // The cut-off time is asked for only with the filtered wind. It lies outside the controller
      // block, so it is read and stored here directly and the offset 0 in the table has no effect.
      st = ask(" ", {{"Low pass filter cut-off time", 0, kTiny, kHuge}}, v);
      if (st < 0) return false;
      r(rd::kWindFilterPeriod) = v[0];
      cut_changed = st != kNoInputChange;
    }
    // Compares with the mode still in the record, so the store must come after it. Keeping choice
    // 3 but changing the cut-off time also prints the flag, so the new time does not appear
    // without its mode.
    if (choice != k(kd::kWindMode) || cut_changed) {
      PRILFD(2, lpu_);
      PRIINT("Wind force measurement flag", "IWIND", choice, 0,
             choice == 1   ? "No wind"
             : choice == 2 ? "Orig. wind"
                           : "Filtered",
             lpu_);
      if (cut_changed) {
        PRIREA("Low pass filter cut-off time", "WILPT", r(rd::kWindFilterPeriod), 0, "(T)", lpu_);
      }
    }
    k(kd::kWindMode) = choice;
    return true;
  }

  bool pid() {
    const float h = kHuge;
    // The sections are joined by &&, so they are asked in this order and the first failure skips
    // the rest. Each prints its own report after one blank line, unlike the filter gains of
    // kalman(). The frequencies start at kTiny, so zero is refused, while the feedback gains may
    // be zero.
    return section("Position feedback", 1100,
                   {{"Surge position feedback", 0, 0.0f, h},
                    {"Sway position feedback", 1, 0.0f, h},
                    {"Yaw position feedback", 2, 0.0f, h}},
                   {{"Surge position feedback", "RKPOSX", "(F/L)", 0},
                    {"Sway position feedback", "RKPOSY", "(F/L)", 1},
                    {"Yaw position feedback", "RKPOSM", "(FL)", 2}},
                   1) &&
           section("Velocity feedback", 1200,
                   {{"Surge velocity feedback", 3, 0.0f, h},
                    {"Sway velocity feedback", 4, 0.0f, h},
                    {"Yaw velocity feedback", 5, 0.0f, h}},
                   {{"Surge velocity feedback", "RKVELX", "(FT/L)", 3},
                    {"Sway velocity feedback", "RKVELY", "(FT/L)", 4},
                    {"Yaw velocity feedback", "RKVELM", "(FLT)", 5}},
                   1) &&
           section("Integral feedback", 1300,
                   {{"Surge integral feedback", 6, 0.0f, h},
                    {"Sway integral feedback", 7, 0.0f, h},
                    {"Yaw integral feedback", 8, 0.0f, h}},
                   {{"Surge integral feedback", "RKINTX", "(F/LT)", 6},
                    {"Sway integral feedback", "RKINTY", "(F/LT)", 7},
                    {"Yaw integral feedback", "RKINTM", "(FL/T)", 8}},
                   1) &&
           section("Centre frequency of wave filter", 1400,
                   {{"Centre frequency of wave filter", 9, kTiny, h}},
                   {{"Centre frequency of wave filter", "FCWF", "(1/T)", 9}}, 1) &&
           section("Cut off frequency, estimators", 1500,
                   {{"Cut off freq., surge estimator", 10, kTiny, h},
                    {"Cut off freq., sway estimator", 11, kTiny, h},
                    {"Cut off freq., yaw estimator", 12, kTiny, h}},
                   {{"Cut off freq., surge estimator", "FESTX", "(1/T)", 10},
                    {"Cut off freq., sway estimator", "FESTY", "(1/T)", 11},
                    {"Cut off freq., yaw estimator", "FESTM", "(1/T)", 12}},
                   1);
  }

  std::span<I32> iwa_;
  I32& ifile_;
  I32& iresu_;
  I32 lpu_;
  layout::RecordOf<sy::kLayout, I32> key_;
  View1<I32> kbdy_, rbdy_, kdyn_;
  View1<float> rdyn_;
  View1<I32> iactdp_;
  // Views of the DP record of the body in hand, set anew by phase2 for each DP body; k(), r() and
  // block() are meaningful only after that.
  kd::Record<I32> kd_;
  rd::Record<float> rd_;
  // Start of the controller block in rd_, counted from 0. It belongs to the body in hand and is
  // set by block_offset.
  I32 c_ = 0;
  FixedText id_{8};
  std::array<I32, 2> idword_{};
  I32 label_ = 0;
};

}  // namespace

void INIDP(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t LPU,
           std::int32_t& ierr) {
  // The failure has already been reported by fail() with the label of the step, so only the status
  // is passed on. Answers stored before the failure stay in the store.
  if (DpDialog(IWA, IFILE, IRESU, LPU).run() < 0) {
    ierr = -1;
    return;
  }
  ierr = 0;
}

}  // namespace orva
