// INIPOS and ELIDOF: new initial positions of the bodies and the degrees of freedom they keep
// fixed. Each body is stored only once all of its answers are in.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "records/print_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "staticprog/modify_system.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;

constexpr I32 kPositionWords = 6;
constexpr I32 kEliminatedWords = 7;  // count and at most six freedoms
// One count word and six freedoms fill the seven words of a record exactly; a seventh freedom
// would land in the count of the next body.
constexpr I32 kMaxEliminated = 6;
// A body of three freedoms keeps the reader's three rotations fixed ahead of its own entries.
constexpr I32 kKeptOfThreeDof = 3;
constexpr float kCoordinateLimit = 1.0e9f;
// The real of a coupling of kind 10 that a new position of its body clears.
constexpr I32 kClearedMomentReal = 11;

// Ends the routine: status -1 and the report at `label`.
void failed(std::string_view name, I32 label, I32 lpu, I32& ierr) {
  // The status is set before the report, and the callers return right after it, so a failed
  // routine prints no leaving message.
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
}

// True when the test print selected for NAME has an amount above zero; a failed lookup reports
// through its own status and does not disturb the caller's ierr.
bool trace_on(const TestPrint& tp, std::string_view name, I32 lpu) {
  I32 st = 0;
  return IPRINT(tp.nrpri, tp.names, tp.amounts, name, lpu, st) > 0;
}

// Fetches the eight-character name of body IB from the identifier map; false means that the body
// has no usable name and the caller must stop.
bool body_name(I32 ib, FixedText& id) {
  I32 st = 0;
  GET_CHID(ib, id, ORVA_NAMESPACE::kBodies, st);
  return st == 0;
}

// Clears the stored reference of every coupling of kind 10 attached to body `ib`.
void clear_moment_couplings(std::span<I32> iwa, const layout::RecordOf<sy::kLayout, I32>& key,
                            const sysdb::kbdy::Record<I32>& kbdy) {
  const View1<I32> kcpl = dms::array_view<I32>(iwa, ip::KCPL);
  const View1<double> rcpl = dms::array_view<double>(iwa, ip::RCPL);
  const I32 nikcpl = key(sy::NIKCPL);
  for (I32 k = 1; k <= kbdy(kb::kCouplingEnds); ++k) {
    // The place of the K-th coupling number in a body record depends on the capacities the system
    // was dimensioned with, so it is worked out from the key and not fixed.
    const auto w =
        kb::coupling_word(key(sy::NFIXBD), key(sy::MAXELM), key(sy::MAXSPF), key(sy::MAXTHR), k);
    // The places are checked against the record's length, and the first one outside ends the
    // search before anything is read there.
    if (w.position() < 1 || w.position() > kbdy.size()) break;
    const I32 c = kbdy(w);
    I32 st = 0;
    const auto rec = sysdb::record(sysdb::kcpl::kLayout, kcpl, c, nikcpl, st);
    // Couplings of other kinds use their reals differently, so they are passed over, as is a
    // number that has no record.
    if (st != 0 || rec(sysdb::kcpl::kType) != sysdb::kcpl::kMoment) continue;
    // The offset is added to the coupling's own start in the shared real array: a start of 20
    // gives element 31. The bounds are tested before the write because the start comes from stored
    // data.
    const I32 at = rec(sysdb::kcpl::kRealStart) + kClearedMomentReal;
    if (at >= 1 && at <= rcpl.size()) rcpl(at) = 0.0;
  }
}

}  // namespace

// Goes through the bodies in order and handles each one completely before the next, so bodies
// changed before a failure keep their new positions. Success leaves ierr as the caller set it; it
// is written only on failure.
void INIPOS(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr) {
  const bool trace = trace_on(TP, "INIPOS", LPU);
  if (trace) ENTMES("INIPOS", LPU);
  const auto key = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const View1<I32> kbdy_all = dms::array_view<I32>(IWA, ip::KBDY);
  const View1<float> posini = dms::array_view<float>(IWA, ip::POSINI);
  const bool batch = run_flags().DEFAULTS_BATCH;
  const StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  std::array<I32, 2> idword{};
  static const std::array<std::string, 6> kPrompts = {
      "Global X-coordinate          - XGLOB", "Global Y-coordinate          - YGLOB",
      "Global Z-coordinate          - ZGLOB", "Global X-axis rotation (DEG) - PHI  ",
      "Global Y-axis rotation (DEG) - THETA", "Global Z-axis rotation (DEG) - PSI  "};
  static const std::array<std::string_view, 6> kTexts = {
      "Global X-coordinate",          "Global Y-coordinate",
      "Global Z-coordinate",          "Rotation about global X-axis",
      "Rotation about global Y-axis", "Rotation about global Z-axis"};
  static const std::array<std::string_view, 6> kNames = {"XGLOB", "YGLOB", "ZGLOB",
                                                         "PHI",   "THETA", "PSI"};
  for (I32 ib = 1; ib <= key(sy::NBDY); ++ib) {
    FixedText id(8);
    if (!body_name(ib, id)) return failed("INIPOS", 1100, LPU, ierr);
    I32 answer = 0;
    if (batch) {
      // A batch run changes at most one body, and a BATCH_BODY that matches no body number leaves
      // the system as it was.
      answer = ib == a.BATCH_BODY ? 1 : 0;
    } else {
      I32 idef = 0, st = 0;
      YESNO(IFILE, IRESU, idword, "Change location of : " + id.str() + " ?", idef, answer, st);
      if (st < 0) return failed("INIPOS", 1100, LPU, ierr);
    }
    if (answer == 0) continue;
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, ib, key(sy::NIKBDY));
    const View1<float> pos = sysdb::record(posini, ib, kPositionWords);
    const bool three = kbdy(kb::IBDTYP) == sysdb::body_type::kSmallVolume3Dof;
    // The list the dialogue shows: X, Y, Z and the angles in degrees (PSI only for three
    // freedoms); `word` is each value's place in POSINI.
    std::vector<I32> word =
        three ? std::vector<I32>{1, 2, 3, 6} : std::vector<I32>{1, 2, 3, 4, 5, 6};
    const I32 n = static_cast<I32>(word.size());
    std::vector<float> shown(word.size());
    for (I32 j = 1; j <= n; ++j) {
      const I32 w = View1{word}(j);
      // POSINI holds angles in radians, while the dialogue and the print use degrees; coordinates
      // pass through unchanged.
      View1{shown}(j) = w <= 3 ? pos(w) : DEG(pos(w));
    }
    // The answers start as an exact copy of the shown values. An untouched entry therefore
    // compares equal further down, and that is how a kept angle is recognised.
    std::vector<float> value = shown;
    if (batch) {
      // BATCH_DOF counts places in the shown list and not words of POSINI: for a body of three
      // freedoms place 4 is word 6, the angle PSI.
      if (a.BATCH_DOF >= 1 && a.BATCH_DOF <= n) View1{value}(a.BATCH_DOF) = a.BATCH_POSITION;
    } else {
      std::vector<std::string> prompts;
      // The prompt is picked by POSINI word and not by list place, so the fourth question for a
      // body of three freedoms asks for PSI instead of PHI.
      for (I32 j = 1; j <= n; ++j) prompts.push_back(View1{std::span(kPrompts)}(View1{word}(j)));
      std::vector<float> limits;
      for (I32 j = 1; j <= n; ++j) {
        // The limits go in as pairs, lower then upper, one pair for each value in the order of the
        // prompts.
        limits.push_back(-kCoordinateLimit);
        limits.push_back(kCoordinateLimit);
      }
      std::vector<I32> ival(word.size(), 0);
      std::vector<std::string> cval(word.size());
      I32 st = 0;
      // The type string has one R for each value, so the answers arrive in the real array; the
      // integer and text arrays are there to fill the argument list.
      INPUT(IFILE, IRESU, idword, "Give " + std::to_string(n) + " coordinates of " + id.str(), n,
            std::string(word.size(), 'R'), prompts, limits, value, ival, cval, st);
      if (st < 0) return failed("INIPOS", 1200, LPU, ierr);
      // This status leaves the body as it is: nothing has been printed or stored yet, and the loop
      // goes on with the next one.
      if (st == 10) continue;
    }
    PRILFD(2, LPU);
    PRITEX("New initial position for " + id.str() + " :", LPU);
    PRITEX(std::string(35, '-'), LPU);
    PRILFD(1, LPU);
    for (I32 j = 1; j <= n; ++j) {
      const I32 w = View1{word}(j);
      // The values are printed as they were given, with angles in degrees, before any of them is
      // converted for storage.
      PRIREA(View1{std::span(kTexts)}(w), View1{std::span(kNames)}(w), View1{value}(j), 0,
             w <= 3 ? "(L)" : "(DEG)", LPU);
    }
    for (I32 j = 1; j <= n; ++j) {
      const I32 w = View1{word}(j);
      const float v = View1{value}(j);
      // An angle that was kept keeps its stored bits: degrees and back need not give them.
      if (w <= 3) {
        pos(w) = v;
      } else if (v != View1{shown}(j)) {
        // Only a changed angle is converted, so 90 degrees is stored as about 1.5708. The exact
        // comparison is sound because both sides come from the same conversion to degrees.
        pos(w) = RAD(v);
      }
    }
    // The stored reference belongs to the old position, so it is cleared once the new one is in;
    // bodies that were skipped keep theirs.
    clear_moment_couplings(IWA, key, kbdy);
  }
  if (trace) LEAMES("INIPOS", LPU);
}

// Rewrites the MOELIM record of each chosen body: a count followed by the fixed freedoms. The
// entries are gathered in a local list, and the record is not touched until that list is complete.
// As in INIPOS, ierr is written only on failure.
void ELIDOF(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, const TestPrint& TP, std::int32_t LPU, std::int32_t& ierr) {
  const bool trace = trace_on(TP, "ELIDOF", LPU);
  if (trace) ENTMES("ELIDOF", LPU);
  const auto key = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const View1<I32> kbdy_all = dms::array_view<I32>(IWA, ip::KBDY);
  const View1<I32> moelim_all = dms::array_view<I32>(IWA, ip::MOELIM);
  const bool batch = run_flags().DEFAULTS_BATCH;
  const StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  std::array<I32, 2> idword{};
  if (!batch) {
    const std::array<std::string, 2> head = {"Specification of degrees of freedoms to be",
                                             "eliminated for each body"};
    DISTEX(1, 1, 2, head);
  }
  for (I32 ib = 1; ib <= key(sy::NBDY); ++ib) {
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, ib, key(sy::NIKBDY));
    const I32 type = kbdy(kb::IBDTYP);
    // A body whose motion is given as input is passed over before its name is fetched or a
    // question is asked, in batch runs too.
    if (type == sysdb::body_type::kMotionAsInput) continue;
    FixedText id(8);
    if (!body_name(ib, id)) return failed("ELIDOF", 1100, LPU, ierr);
    I32 answer = 0;
    if (batch) {
      answer = ib == a.BATCH_BODY ? 1 : 0;
    } else {
      I32 idef = 0, st = 0;
      YESNO(IFILE, IRESU, idword, "Modify specification for " + id.str() + " ?", idef, answer, st);
      if (st < 0) return failed("ELIDOF", 1100, LPU, ierr);
    }
    if (answer == 0) continue;
    const View1<I32> moelim = sysdb::record(moelim_all, ib, kEliminatedWords);
    const bool three = type == sysdb::body_type::kSmallVolume3Dof;
    const I32 top = three ? 3 : 6;  // the highest freedom the body's own entries may name
    // The stored count is brought into 0 to 6 before it is used as a loop limit, so the reads
    // below stay inside the seven words.
    const I32 count = std::clamp(moelim(1), 0, kMaxEliminated);
    // With a stored count of 5, a body of three freedoms has 3 kept entries and 2 of its own; with
    // a count of 2, both are kept ones. Other body types keep none, and their whole list is open
    // to change.
    const I32 kept = three ? std::min(count, kKeptOfThreeDof) : 0;
    std::vector<I32> own;
    if (batch) {
      // Entry K lies in word K + 1, behind the count. With 3 kept of 5, the own entries are read
      // from words 5 and 6.
      for (I32 k = kept + 1; k <= count; ++k) own.push_back(moelim(1 + k));
      // A freedom the body does not have would be written past its list or move it wrongly.
      if (a.BATCH_DOF < 1 || a.BATCH_DOF > top) return failed("ELIDOF", 1300, LPU, ierr);
      const auto at = std::find(own.begin(), own.end(), a.BATCH_DOF);
      if (at == own.end()) {
        // Kept and own entries share the six places of the record, so both are counted before
        // another is added.
        if (kept + static_cast<I32>(own.size()) >= kMaxEliminated) {
          return failed("ELIDOF", 1300, LPU, ierr);
        }
        own.push_back(a.BATCH_DOF);
      } else if (!a.BATCH_DOF_SWITCH) {
        own.erase(at);
      }
    } else {
      // Asks for the number and then the freedoms until they are all different, or until the
      // number is zero. Each round starts from an empty list, so rejected answers leave no trace.
      for (;;) {
        own.clear();
        const std::array<std::string, 1> prompt = {"Number of dof's to be eliminated"};
        const std::array<float, 2> limits = {0.0f, static_cast<float>(top)};
        std::array<float, 1> rval{};
        std::array<I32, 1> number = {1};
        std::array<std::string, 1> cval;
        I32 st = 0;
        INPUT(IFILE, IRESU, idword, " ", 1, "I", prompt, limits, rval, number, cval, st);
        if (st < 0) return failed("ELIDOF", 1200, LPU, ierr);
        const I32 n = std::min(number[0], top);
        // Zero is a valid answer and ends the questions with an empty list, which releases the
        // body's own freedoms while the kept rotations stay fixed.
        if (n < 1) break;
        const std::vector<std::string> prompts(static_cast<std::size_t>(n), "Degree of freedom");
        std::vector<float> lim;
        std::vector<I32> dofs;
        for (I32 k = 1; k <= n; ++k) {
          lim.push_back(1.0f);
          lim.push_back(static_cast<float>(top));
          // The freedoms are preset to 1, 2, 3 and so on, so the suggested answers are already
          // distinct and within the limits.
          dofs.push_back(k);
        }
        std::vector<float> r(dofs.size());
        std::vector<std::string> c(dofs.size());
        INPUT(IFILE, IRESU, idword, "Specify degrees of freedom", n, std::string(dofs.size(), 'I'),
              prompts, lim, r, dofs, c, st);
        if (st < 0) return failed("ELIDOF", 1600, LPU, ierr);
        // The check sorts a copy, which brings equal numbers together: 3, 1, 3 becomes 1, 3, 3 and
        // is refused. The accepted list keeps the order in which it was typed.
        std::vector<I32> sorted = dofs;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
          own = dofs;
          break;
        }
        write_line(ITERM, "");
        write_line(ITERM, "*** INPUT ERROR, Multiple  specification of degree of freedom");
      }
    }
    PRILFD(2, LPU);
    PRITEX("Degrees of freedom to be eliminated for " + id.str() + " :", LPU);
    PRITEX(std::string(50, '-'), LPU);
    PRILFD(1, LPU);
    // The print covers the body's own entries; rotations that were kept for a body of three
    // freedoms are not listed.
    if (own.empty()) PRITEX("No degrees of freedom are eliminated", LPU);
    for (const I32 d : own) {
      PRITEX(Line().a("Degree of freedom no. ").i(d, 1).a(" is eliminated").str(), LPU);
    }
    // The total cannot pass six: a body of three freedoms has at most 3 kept and 3 own entries,
    // and the others have no kept ones.
    const I32 total = kept + static_cast<I32>(own.size());
    moelim(1) = total;
    for (I32 k = 1; k <= kMaxEliminated; ++k) {
      // Kept entries are left alone, the own ones follow, and the rest is zeroed so that no old
      // freedom survives. With 3 kept and freedom 2 as the own entry, the count is 4, word 5
      // becomes 2 and words 6 and 7 become 0.
      if (k > kept) moelim(1 + k) = k <= total ? View1{own}(k - kept) : 0;
    }
  }
  if (trace) LEAMES("ELIDOF", LPU);
}

}  // namespace orva
