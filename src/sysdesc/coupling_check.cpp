/*
 * Checks the couplings of a system after reading and turns the names they were read with into
 * numbers. CHCKCP resolves the ends of every coupling and enters them in the body, point and
 * branch records; its turbine, branch, HLA and tensioner checks work on those numbers and so come
 * after. CHCKDP resolves the reference bodies and hawsers of DP bodies and relies on body numbers
 * that CHCKCP stores. Numbers replace references in the same words, so a second pass over the same
 * arrays would misread them. A fault that ends a check is thrown as Stop and becomes ierr -1, with
 * nothing already stored undone.
 */
#include "sysdesc/coupling_check.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/passive_tensioner.h"
#include "records/keyed_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_layout.h"

namespace orva {
namespace {

namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace ib = sysdb::irbdy;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace rc = sysdb::rcpl;
namespace ns = ORVA_NAMESPACE;

// Identifiers are packed four characters to a word, so the two words that packed_name unpacks give
// these 8. name() pads to the same length, which lets the checks compare identifiers as whole
// strings, blanks included.
constexpr std::size_t kIdChars = 8;
constexpr std::size_t kPointChars = 32;
constexpr std::size_t kLineChars = 70;

// A fault that ends a check; its messages are already written.
struct Stop {};

// Positions and counts below come from the file: a range outside its array ends the check
// (the index report names it) instead of reaching past the array.
std::int32_t to_index(std::int64_t i) {
  // A plain narrowing could wrap a bad position into a valid one: 4294967297 would become 1.
  // Clamped, it becomes 2147483647 and stays far too large, so that the subview in range can
  // refuse it.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      i, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
template <class T>
View1<T> range(View1<T> v, std::int64_t start, std::int64_t n) {
  // Positions count from 1: range(v, 5, 3)(1) is word 5 of v. The result is a view on the caller's
  // array, not a copy, so a store through it or through at changes the record itself.
  std::int32_t status = 0;
  const View1<T> r = v.subview(to_index(start), to_index(n), status);
  if (status != 0) throw Stop{};
  return r;
}
template <class T>
T& at(View1<T> v, std::int64_t i) {
  return range(v, i, 1)(1);
}
// Words k.. (n of them, k from 0) of the block at word w of record r; a range outside the
// record ends the check.
template <class Kind, class T>
View1<T> range(layout::Record<Kind, T> r, layout::WordOf<Kind> w, std::int64_t k, std::int64_t n) {
  return range(r.words(), layout::word_index(1, w, k), n);
}
// Word w of a record; a record too short to hold it ends the check.
template <class Kind, class T>
T& at(layout::Record<Kind, T> r, layout::WordOf<Kind> w) {
  if (layout::word_index(1, w) > r.size()) throw Stop{};
  return r(w);
}

// The records of one per-object array: record k of `nwords` words for k in 1..count, each
// holding at least the highest word the checks use.
template <class T>
class Records {
 public:
  Records(std::span<T> array, std::int32_t nwords, std::int64_t count, std::int32_t highest)
      : array_(array), nwords_(nwords), count_(count), highest_(highest) {}
  View1<T> operator()(std::int64_t k) const {
    // The record length is compared here and not in the constructor, so an array without objects
    // does not end the check. Once a record is handed out, its fixed words up to highest_ can be
    // read directly; a word beyond them, such as an entry of a list that grows, has to go through
    // range or at.
    if (k < 1 || k > count_ || nwords_ < highest_) throw Stop{};
    std::int32_t status = 0;
    const View1<T> r = sysdb::record(array_, k, nwords_, status);
    if (status != 0) throw Stop{};
    return r;
  }

 private:
  View1<T> array_;
  std::int32_t nwords_;
  std::int64_t count_;
  std::int32_t highest_;
};

// The same records, read through the words of the layout `table` names.
template <const auto& table, class T>
class TypedRecords {
 public:
  TypedRecords(std::span<T> array, std::int32_t nwords, std::int64_t count,
               layout::word_t<table> highest)
      : records_(array, nwords, count, highest.position()) {}
  layout::RecordOf<table, T> operator()(std::int64_t k) const {
    return layout::record_view(table, records_(k));
  }

 private:
  Records<T> records_;
};

// Identifier `id` of namespace `ins`, `nchars` characters blank padded; a failing map ends the
// check without a message of its own.
std::string name(std::int32_t id, std::int32_t ins, std::size_t nchars = kIdChars) {
  FixedText text(nchars);
  std::int32_t status = 0;
  GET_CHID(id, text, ins, status);
  // Only a negative status ends the check; with a positive one the text is used as it came.
  if (status < 0) throw Stop{};
  return text.str();
}

// The 8-character identifier packed in two words from word w of a record.
std::string packed_name(View1<const std::int32_t> record, std::int32_t w) {
  std::string text(kIdChars, ' ');
  HOLCHA(text, range(record, w, 2).all(), 2);
  return text;
}

// The same of a typed record, from its word w.
template <class Kind, class T>
std::string packed_name(layout::Record<Kind, T> record, layout::WordOf<Kind> w) {
  return packed_name(View1<const std::int32_t>(record.words()), w.position());
}

std::string trimmed(std::string_view s) { return std::string(rtrim(s)); }

// A message built in a 70-character line: a blank line, then the line after one blank column.
void message_line(std::int32_t lpu, std::string_view text) {
  write_line(lpu, "");
  write_line(lpu, " " + pad(text, kLineChars));
}
// Its second line follows after one more blank line, indented by 5 columns.
void message(std::int32_t lpu, std::string_view first, std::string_view second) {
  message_line(lpu, first);
  PRILFD(1, lpu);
  PRITEX(second, lpu);
}
// A message of a fixed layout: a blank line, then the lines as they stand.
void fixed_message(std::int32_t lpu, std::initializer_list<std::string_view> lines) {
  write_line(lpu, "");
  for (const std::string_view l : lines) write_line(lpu, l);
}

// How the kinds are treated: ends at a body or a coupling point (kinds 1, 4, 8 and unknown
// kinds), wires that may also stay unconnected (2, 7), a branch wire (3), ends at bodies only.
enum class Group { kEnds, kWires, kBranch, kBodies };
Group group_of(std::int32_t kind) {
  switch (kind) {
    case kc::kSimpleWire:
    case kc::kLiftLine:
      return Group::kWires;
    case kc::kMultipleWire:
      return Group::kBranch;
    case kc::kFender:
    case kc::kBumper:
    case kc::kRatchet:
    case kc::kMoment:
      return Group::kBodies;
    // A kind not listed above is treated as having two connected ends. A new kind that takes
    // bodies only, or allows loose ends, needs its own case here.
    default:
      return Group::kEnds;
  }
}

// Labels the check reports at: the body search of the ends, raised by 1 for every body compared
// where `counted`, and the coupling points of the ends.
struct EndLabels {
  std::int32_t body;
  bool counted;
  std::int32_t point;
};
EndLabels end_labels(std::int32_t kind) {
  switch (kind) {
    case kc::kSimpleWire:
      return {2100, true, 2200};
    case kc::kUserCoupling:
      return {4100, false, 4200};
    case kc::kLiftLine:
      return {7100, false, 7150};
    default:
      // Branch wires take the point label 1200 from here as well. Their body label is not used,
      // since find_body sets labels for kEnds and kWires only.
      return {1100, true, 1200};
  }
}
constexpr std::int32_t kGuideLabel = 2920;
constexpr std::int32_t kSameBody4Label = 4000;
constexpr std::int32_t kSameBody7Label = 7000;
constexpr std::int32_t kWindTurbineLabel = 700;
constexpr std::int32_t kVerticalTurbineLabel = 800;
constexpr std::int32_t kBothPointsLabel = 7910;
// A guide radius has to exceed this to count as a guide hole, so a radius of 0 is not counted.
constexpr float kGuideRadius = 1.0E-8f;
constexpr double kAxisTolerance = 1.0E-8;

class CouplingCheck {
 public:
  CouplingCheck(std::span<std::int32_t> isys, std::int32_t nikbdy, std::span<std::int32_t> ikbdy,
                std::int32_t nirbdy, std::span<std::int32_t> irbdy, std::span<const float> posini,
                std::int32_t nikcpl, std::span<std::int32_t> kcpl, std::span<double> rcpl,
                std::int32_t nikcpt, std::span<std::int32_t> kcpt, std::span<float> rcpt,
                std::int32_t ncpl, std::span<std::int32_t> kbra, std::span<std::int32_t> kwturb,
                std::span<std::int32_t> kvturb, std::int32_t lpu)
      : isys_(layout::record_view(sy::kLayout, View1<std::int32_t>(isys))),
        nbdy_(at(isys_, sy::NBDY)),
        ncpl_(ncpl),
        body_(ikbdy, nikbdy, nbdy_, kb::kVerticalTurbine),
        state_(irbdy, nirbdy, nbdy_, ib::kCouplingAttached),
        cpl_(kcpl, nikcpl, ncpl, kc::kGuidesCounted),
        point_(kcpt, nikcpt, at(isys_, sy::NCPT), kp::kTensioner),
        branch_(kbra, sysdb::kbra::record_words(ncpl),
                std::max<std::int32_t>(1, at(isys_, sy::kBranchRoom)), sysdb::kbra::kFirstWire),
        posini_(posini),
        rcpl_(rcpl),
        rcpt_(rcpt),
        kwturb_(kwturb),
        kvturb_(kvturb),
        lpu_(lpu) {}

  // This has to run for all couplings before the methods below: turbines() needs the linked
  // coupling numbers and the bodies at end 1, branches() the bodies at end 2, and hla_lines() the
  // coupling and end stored in each point.
  void coupling(std::int32_t icpl);
  void turbines();
  void branches();
  void hla_lines();
  void fixed_and_lift_lines(std::int32_t nrpri, std::span<const std::string> prinam,
                            std::span<const std::int32_t> ipramt);
  std::int32_t label() const { return label_; }

 private:
  void link_turbines(std::int32_t icpl, const std::string& chcpl);
  void add_to_branch(std::int32_t icpl, layout::RecordOf<kc::kLayout, std::int32_t> c,
                     const std::string& chbr);
  void resolve_end(std::int32_t icpl, layout::RecordOf<kc::kLayout, std::int32_t> c,
                   std::int32_t kind, Group g, std::int32_t k, std::int32_t ref,
                   const std::string& chb, const std::string& chcpl, std::int32_t& tensioners);
  std::int32_t find_body(std::int32_t kind, const std::string& chb, const std::string& chcpl);
  void guide_points(layout::RecordOf<kc::kLayout, std::int32_t> c);
  template <class Kind>
  void turbine(std::int32_t ibdy, View1<std::int32_t> data, std::int32_t q,
               layout::WordOf<Kind> ref_word, layout::WordOf<Kind> cpl_word, std::string_view where,
               std::int32_t axis, std::string_view axis_text);
  void tensioner(layout::RecordOf<kc::kLayout, std::int32_t> c, std::int32_t icpt,
                 std::int32_t nrpri, std::span<const std::string> prinam,
                 std::span<const std::int32_t> ipramt);

  layout::RecordOf<sy::kLayout, std::int32_t> isys_;
  std::int32_t nbdy_;
  std::int32_t ncpl_;
  TypedRecords<kb::kLayout, std::int32_t> body_;
  TypedRecords<ib::kLayout, std::int32_t> state_;
  TypedRecords<kc::kLayout, std::int32_t> cpl_;
  TypedRecords<kp::kLayout, std::int32_t> point_;
  TypedRecords<sysdb::kbra::kLayout, std::int32_t> branch_;
  View1<const float> posini_;
  View1<double> rcpl_;
  View1<float> rcpt_;
  View1<std::int32_t> kwturb_, kvturb_;
  std::int32_t lpu_;
  // Tells ERRMES how far the check had come. branches() and hla_lines() do not set it, so a fault
  // in them is reported under the label of the last step that did.
  std::int32_t label_ = 0;
  // Branches 1..nbra_ are filled, in the order in which their first wires were met. ISYS gets the
  // count only at the end of branches().
  std::int32_t nbra_ = 0;
};

void CouplingCheck::coupling(std::int32_t icpl) {
  label_ = 500 + icpl;
  const std::string chcpl = name(icpl, ns::kCouplings);
  const auto c = cpl_(icpl);
  // A coupling point is stored as minus its reference number, so -7 gives 7 here and an end on a
  // body gives 0. Both words are taken now because resolve_end overwrites them with the positive
  // number of the defined point.
  const std::int32_t ref[2] = {-c(kc::kPoint1), -c(kc::kPoint2)};
  const std::int32_t kind = c(kc::kType);
  const Group g = group_of(kind);

  // The end identifiers as read; the words that held them are cleared (a branch keeps its own).
  std::string chb[2] = {std::string(kIdChars, ' '), std::string(kIdChars, ' ')};
  std::string chbr;
  for (std::int32_t e = 0; e < 2; ++e) {
    // For kEnds and kWires, an end at a coupling point or a loose end leaves its name blank, as no
    // body is searched for it. Kinds with bodies only take both names whatever their point words
    // hold. A branch wire takes only end 2's, since its end 1 names the branch.
    const bool given =
        g == Group::kBodies || (g == Group::kBranch && e == 1) ||
        (g == Group::kEnds && ref[e] == 0) ||
        (g == Group::kWires && ref[e] == 0 && c.at(kc::kConnection1, e) == kc::kConnectedToBody);
    if (given) chb[e] = packed_name(c, e == 0 ? kc::kEnd1Name : kc::kEnd2Name);
  }
  if (g == Group::kBranch) chbr = packed_name(c, kc::kEnd1Name);
  // The end identifiers as read, from end 2's for a branch wire.
  const std::span<std::int32_t> names = c.span(kc::kEnd1Name, kc::kNameBlockWords);
  // The clearing has to follow the copies above: from here on the body names exist only in chb.
  // For a branch wire it starts at end 2's name, so that the branch identifier in end 1's words
  // survives.
  std::int32_t* const clear_from = g == Group::kBranch ? c.ptr(kc::kEnd2Name) : names.data();
  std::fill(clear_from, names.data() + names.size(), 0);

  // Both ends at bodies (connected ones, for wires) must name two bodies.
  const bool at_bodies = ref[0] == 0 && ref[1] == 0;
  // The comparison is limited to ends that have a body name, because the blank names of two points
  // or loose ends would be equal too. Two coupling points on one body are therefore not compared,
  // and such a coupling is entered twice in that body's record.
  const bool compared =
      g == Group::kBodies || (g == Group::kEnds && at_bodies) ||
      (g == Group::kWires && at_bodies && c(kc::kConnection1) != 0 && c(kc::kConnection2) != 0);
  // The other kinds keep 500 + icpl at this point, so a moment coupling with number 3 and equal
  // bodies is reported under label 503.
  if (kind == kc::kUserCoupling) label_ = kSameBody4Label;
  if (kind == kc::kLiftLine) label_ = kSameBody7Label;
  if (compared && chb[0] == chb[1]) {
    if (g == Group::kBodies) {
      message(lpu_, "*** ERROR, BODY IDENTIFIER <" + chb[0] + "> IS USED FOR BOTH BODIES",
              "IN COUPLING <" + chcpl + ">");
    } else {
      fixed_message(lpu_, {"*** ERROR, Body identifier <" + chb[0] + "> is used for both bodies",
                           "     in coupling <" + chcpl + ">"});
    }
    throw Stop{};
  }

  if (kind == kc::kMoment) link_turbines(icpl, chcpl);
  if (g == Group::kBranch) add_to_branch(icpl, c, chbr);
  std::int32_t tensioners = 0;
  // A branch wire starts at end 2, as add_to_branch has already put the branch number in the body
  // word of end 1. The tensioner count is carried over both ends, so that the second one can tell
  // whether the first had a tensioner.
  for (std::int32_t k = g == Group::kBranch ? 2 : 1; k <= 2; ++k)
    resolve_end(icpl, c, kind, g, k, ref[k - 1], chb[k - 1], chcpl, tensioners);
  if (kind == kc::kSimpleWire) guide_points(c);
}

// The turbines naming this moment coupling get its number.
void CouplingCheck::link_turbines(std::int32_t icpl, const std::string& chcpl) {
  namespace kw = sysdb::kwturb;
  namespace kv = sysdb::kvturb;
  // A turbine holds its coupling as a number in the control references, a numbering separate from
  // that of the couplings, so the two are matched by name. The loop goes on after a match: several
  // turbines may receive this coupling, and turbine() later accepts it only for the body at its
  // end 1.
  for (std::int32_t ibdy = 1; ibdy <= nbdy_; ++ibdy) {
    const auto bd = body_(ibdy);
    if (const std::int32_t q = bd(kb::kWindTurbine); q > 0) {
      if (name(at(kwturb_, layout::word_index(q, kw::kCouplingRef)), ns::kControlReferences) ==
          chcpl)
        at(kwturb_, layout::word_index(q, kw::kCoupling)) = icpl;
    }
    if (const std::int32_t q = bd(kb::kVerticalTurbine); q > 0) {
      if (name(at(kvturb_, layout::word_index(q, kv::kCouplingRef)), ns::kControlReferences) ==
          chcpl)
        at(kvturb_, layout::word_index(q, kv::kCoupling)) = icpl;
    }
  }
}

// A multiple wire joins the branch of its identifier, or starts a new one.
void CouplingCheck::add_to_branch(std::int32_t icpl, layout::RecordOf<kc::kLayout, std::int32_t> c,
                                  const std::string& chbr) {
  namespace kr = sysdb::kbra;
  bool found = false;
  // A name is added only when this loop finds none like it, so at most one branch matches and
  // running on after the match changes nothing.
  for (std::int32_t ibr = 1; ibr <= nbra_; ++ibr) {
    const auto br = branch_(ibr);
    if (packed_name(br, kr::kName) != chbr) continue;
    found = true;
    const std::int32_t n = br(kr::kWires) + 1;
    // With two wires already in the branch, n is 3 and k is 2, the third place of the list. If the
    // record has no such word, range ends the check before the count is raised.
    range(br, kr::kFirstWire, n - 1, 1)(1) = icpl;
    br(kr::kWires) = n;
    // For a branch wire the body word of end 1 holds a branch number. Code that reads this word as
    // a body has to look at the kind first.
    c(kc::kBody1) = ibr;
  }
  if (found) return;
  // The branch array holds max(1, word 82) branches; a valid system never needs more.
  if (nbra_ >= std::max<std::int32_t>(1, isys_(sy::kBranchRoom))) {
    message(lpu_, "*** ERROR, BRANCH <" + chbr + ">",
            "THE BRANCH ARRAY HAS ROOM FOR" + fmt_i(nbra_, 5) + " BRANCHES ONLY");
    throw Stop{};
  }
  // The name is stored along with the first wire so that later wires with the same identifier find
  // this branch in the loop above.
  const auto br = branch_(++nbra_);
  CHAHOL(chbr, br.span(kr::kName, kr::kNameWords), static_cast<std::int32_t>(kIdChars));
  br(kr::kFirstWire) = icpl;
  br(kr::kWires) = 1;
  c(kc::kBody1) = nbra_;
}

// An end goes one of three ways: a coupling point supplies its body, a loose wire end returns
// early with body 0, and otherwise the body is searched by name. The first and the last then share
// the steps that enter the coupling in the body's record. For kinds with ends at bodies only, ref
// is ignored.
void CouplingCheck::resolve_end(std::int32_t icpl, layout::RecordOf<kc::kLayout, std::int32_t> c,
                                std::int32_t kind, Group g, std::int32_t k, std::int32_t ref,
                                const std::string& chb, const std::string& chcpl,
                                std::int32_t& tensioners) {
  const std::int32_t connection = c.at(kc::kConnection1, k - 1);
  std::int32_t ibdy = 0;
  if (ref != 0 && g != Group::kBodies) {
    label_ = end_labels(kind).point;
    const std::string point = name(ref, ns::kCouplingPointReferences, kPointChars);
    // The reference and the defined point are numbered in two namespaces and need not agree; the
    // name links them. A name that was referred to but never defined gives a number below 1.
    const std::int32_t icpt = GET_ID(point, ns::kCouplingPoints);
    if (icpt < 1) {
      message(lpu_, "*** ERROR, Illegal coupling point <" + trimmed(point) + ">",
              "defined in coupling <" + trimmed(chcpl) + ">");
      throw Stop{};
    }
    const auto p = point_(icpt);
    c.at(kc::kPoint1, k - 1) = icpt;
    // A point remembers one coupling, the last one resolved to it. hla_lines() starts from this
    // word and the next; the end is stored for wires only, which covers the two kinds it looks at.
    p(kp::kCoupling) = icpl;
    if (g == Group::kWires) p(kp::kCouplingEnd) = k;
    ibdy = p(kp::kBody);
    // Lift lines, branch wires and user couplings are left out of the count. For the others it
    // goes from 0 to 1 at the first tensioner point and can reach 2 only at the second end, which
    // ends the check.
    const bool counts = (g == Group::kEnds && kind != kc::kUserCoupling) || kind == kc::kSimpleWire;
    if (counts && p(kp::kTensioner) == 1 && ++tensioners == 2) {
      PRILFD(1, lpu_);
      PRITEX("*** ERROR, Coupling <" + trimmed(chcpl) + "> has TENSIONER in both ends", lpu_);
      throw Stop{};
    }
    if (g == Group::kBranch) {
      const View1<const float> xyz = range(View1<const float>(rcpt_), p(kp::kRealStart), 3);
      const View1<double> to =
          range(rcpl_, std::int64_t{c(kc::kRealStart)} + rc::kBranchEndPoint, 3);
      for (std::int32_t i = 1; i <= 3; ++i) to(i) = xyz(i);
    }
  } else if (g == Group::kWires && connection == 0) {
    // A loose end touches no body record. Without this return its blank name would be searched and
    // reported as a nonexisting body.
    c.at(kc::kBody1, k - 1) = 0;
    return;
  } else {
    ibdy = find_body(kind, chb, chcpl);
  }

  // The end is recorded with its body.
  const auto bd = body_(ibdy);
  // A body lists coupling ends, not couplings, so a coupling with both ends on points of this body
  // takes two entries. A point whose body number lies outside 1..NBDY has already ended the check
  // when the record was fetched.
  const std::int32_t n = bd(kb::kCouplingEnds) + 1;
  // The list has no fixed place in the record: coupling_word works it out from four ISYS words and
  // the entry number. The entry is stored through at, which tests the record's length, and the
  // count is raised only afterwards, so it never covers an entry that was not stored.
  at(bd, kb::coupling_word(isys_(sy::NFIXBD), isys_(sy::MAXELM), isys_(sy::MAXSPF),
                           isys_(sy::MAXTHR), n)) = icpl;
  bd(kb::kCouplingEnds) = n;
  state_(ibdy)(ib::kCouplingAttached) = 1;
  // A wire end at a coupling point but with connection 0 gets body 0 here, although the point's
  // body has just received the coupling.
  c.at(kc::kBody1, k - 1) = g == Group::kWires && connection == 0 ? 0 : ibdy;
  if (kind == kc::kFender) {
    // POSINI holds six values per body, so body 3 starts at 6 * 2 + 1 = 13. The fender keeps a
    // copy for each end, at a place that depends on its number of points.
    const View1<const float> from = range(posini_, 6 * (std::int64_t{ibdy} - 1) + 1, 6);
    const View1<double> to = range(
        rcpl_,
        layout::word_index(c(kc::kRealStart), rc::words::fender::positions_word(c(kc::kPoints), k)),
        6);
    for (std::int32_t i = 1; i <= 6; ++i) to(i) = from(i);
  }
}

// The first body named chb; the search of kinds with counted labels raises the label by 1 for
// every body compared.
std::int32_t CouplingCheck::find_body(std::int32_t kind, const std::string& chb,
                                      const std::string& chcpl) {
  const Group g = group_of(kind);
  const bool labelled = g == Group::kEnds || g == Group::kWires;
  const EndLabels labels = end_labels(kind);
  if (labelled) label_ = labels.body;
  for (std::int32_t ibdy = 1; ibdy <= nbdy_; ++ibdy) {
    // From the base 2100 of a simple wire, a name found at body 3 leaves the label at 2103, and
    // one that matches none of 5 bodies is reported under 2105.
    if (labelled && labels.counted) ++label_;
    if (name(ibdy, ns::kBodies) == chb) return ibdy;
  }
  message(lpu_, "*** ERROR, Nonexisting body <" + chb + ">", "defined in coupling <" + chcpl + ">");
  throw Stop{};
}

// The guide points of a simple wire turned into coupling-point numbers; those with a guide hole
// are counted.
void CouplingCheck::guide_points(layout::RecordOf<kc::kLayout, std::int32_t> c) {
  label_ = kGuideLabel;
  std::int32_t counted = 0;
  for (std::int32_t j = 1; j <= c(kc::kGuidePoints); ++j) {
    ++label_;
    // This real word arrives holding the reference number of a point and leaves holding the number
    // of the defined point. A fraction in it is dropped.
    double& pair = at(rcpl_, layout::word_index(c(kc::kRealStart), rc::wire::guide_pair_word(j)));
    const double r = std::trunc(pair);
    // Casting a NaN, an infinity or a value too large for the integer type is undefined in C++.
    // Non-finite values therefore become 0, and the rest are held within 2.0e9, just under the
    // 32-bit maximum of 2147483647.
    const std::int32_t ref =
        std::isfinite(r) ? to_index(static_cast<std::int64_t>(std::clamp(r, -2.0e9, 2.0e9))) : 0;
    const std::string point = name(ref, ns::kCouplingPointReferences, kPointChars);
    const std::int32_t icpt = GET_ID(point, ns::kCouplingPoints);
    if (icpt < 1) {
      fixed_message(lpu_, {"*** ERROR, Guide point <" + point + "> is NOT DEFINED"});
      throw Stop{};
    }
    const auto p = point_(icpt);
    if (p(kp::kPointType) != kp::kGuide) {
      fixed_message(lpu_, {"*** ERROR, Guide point <" + point + ">", "      must be type GUIDE"});
      throw Stop{};
    }
    if (at(rcpt_, layout::word_index(p(kp::kRealStart), rp::kGuideRadius)) > kGuideRadius)
      ++counted;
    pair = icpt;
    // Written on each pass, so the word holds the count so far. A wire without guide points never
    // gets here and keeps the word as it was.
    c(kc::kGuidesCounted) = counted;
  }
}

void CouplingCheck::turbines() {
  namespace kw = sysdb::kwturb;
  namespace kv = sysdb::kvturb;
  for (std::int32_t ibdy = 1; ibdy <= nbdy_; ++ibdy) {
    const auto bd = body_(ibdy);
    if (const std::int32_t q = bd(kb::kWindTurbine); q > 0) {
      label_ = kWindTurbineLabel;
      turbine(ibdy, kwturb_, q, kw::kCouplingRef, kw::kCoupling,
              " specified in WIND TURBINE ( body", rc::kAxisX, " has to be (1. , 0., 0. )");
    }
    if (const std::int32_t q = bd(kb::kVerticalTurbine); q > 0) {
      label_ = kVerticalTurbineLabel;
      turbine(ibdy, kvturb_, q, kv::kCouplingRef, kv::kCoupling,
              " specified in VAWT turbine ( body", rc::kAxisZ, " has to be (0. , 0., 1. )");
    }
  }
}

// The moment coupling of a turbine: found, of its kind, with the turbine's body at end 1 and
// its axis along the turbine's.
template <class Kind>
void CouplingCheck::turbine(std::int32_t ibdy, View1<std::int32_t> data, std::int32_t q,
                            layout::WordOf<Kind> ref_word, layout::WordOf<Kind> cpl_word,
                            std::string_view where, std::int32_t axis, std::string_view axis_text) {
  // The turbine's words are offsets from its position q.
  const std::int32_t icplt = at(data, layout::word_index(q, cpl_word));
  const std::string chbdy = name(ibdy, ns::kBodies);
  // link_turbines stores a number only where a moment coupling bears the turbine's reference name,
  // so a number outside 1..NCPL is taken as not found. The coupling then has no name of its own to
  // print, and the message shows the reference instead.
  if (icplt < 1 || icplt > ncpl_) {
    const std::string chref =
        name(at(data, layout::word_index(q, ref_word)), ns::kControlReferences);
    fixed_message(lpu_,
                  {"*** ERROR, Coupling:     " + chref, Line()
                                                            .a(where)
                                                            .i(ibdy, 3)
                                                            .a(" ")
                                                            .a(std::string_view(chbdy).substr(0, 6))
                                                            .a(") not found")
                                                            .str()});
    throw Stop{};
  }
  const auto c = cpl_(icplt);
  const std::string chcpl = name(icplt, ns::kCouplings);
  if (c(kc::kType) != kc::kMoment) {
    fixed_message(lpu_, {"*** ERROR, Coupling:     " + chcpl, " has to be MOMENT COUPLING"});
    throw Stop{};
  }
  if (c(kc::kBody1) != ibdy) {
    fixed_message(lpu_,
                  {"*** ERROR, Body ( " + chbdy + " )", " has to be body 1 in coupling: " + chcpl});
    throw Stop{};
  }
  // Only the component along the turbine's axis is compared, and its sign counts: -1 differs from
  // 1 by 2 and is refused. For a unit vector, a component of 1 leaves nothing for the other two.
  if (std::fabs(at(rcpl_, std::int64_t{c(kc::kRealStart)} + axis) - 1.0) > kAxisTolerance) {
    fixed_message(lpu_, {"*** ERROR, Axis in coupling: " + chcpl, axis_text});
    throw Stop{};
  }
}

// Every branch needs two wires on two bodies; its reference wire is the first wire on the
// lowest-numbered body.
void CouplingCheck::branches() {
  namespace kr = sysdb::kbra;
  for (std::int32_t ibr = 1; ibr <= nbra_; ++ibr) {
    const auto br = branch_(ibr);
    const std::string chbr = packed_name(br, kr::kName);
    const std::int32_t n = br(kr::kWires);
    if (n < 2) {
      message(lpu_, "*** ERROR, BRANCH <" + chbr + ">", "MUST BE CONN. TO AT LEAST TWO WIRES");
      throw Stop{};
    }
    const View1<std::int32_t> wires = range(br, kr::kFirstWire, 0, n);
    std::int32_t reference = 0;
    std::int32_t lowest = 0;
    bool one_body = true;
    for (std::int32_t w = 1; w <= n; ++w) {
      const std::int32_t b = cpl_(wires(w))(kc::kBody2);
      if (w > 1 && b != cpl_(wires(1))(kc::kBody2)) one_body = false;
      // The comparison is strict, so among wires on the same body the earlier one stays. With
      // wires 4, 7 and 9 on bodies 5, 2 and 2 the reference is wire 7: body 2 is below 5, and wire
      // 9 does not replace it.
      if (reference == 0 || b < lowest) {
        reference = wires(w);
        lowest = b;
      }
    }
    cpl_(reference)(kc::kReferenceWire) = 1;
    if (one_body) {
      message(lpu_, "*** ERROR, Branch <" + chbr + ">", "must be conn. to at least two bodies");
      throw Stop{};
    }
    br(kr::kChecked) = 1;
  }
  // Without branches the ISYS word is left as it was; it is not set to 0.
  if (nbra_ > 0) isys_(sy::NBRA) = nbra_;
}

// An HLA connectable point at the end of a line needs the connection control of that end.
void CouplingCheck::hla_lines() {
  const std::int32_t ncpt = isys_(sy::NCPT);
  for (std::int32_t icpt = 1; icpt <= ncpt; ++icpt) {
    const auto p = point_(icpt);
    const std::int32_t icpl = p(kp::kCoupling);
    if (icpl == 0) continue;
    const auto c = cpl_(icpl);
    const std::int32_t kind = c(kc::kType);
    if ((kind != kc::kSimpleWire && kind != kc::kLiftLine) || p(kp::kHlaConnectable) != 1) continue;
    const std::int32_t k = p(kp::kCouplingEnd);
    // The end number is tested first because k - 1 is used as an offset to the control word of
    // that end. The opposite rule, that a lift line with HLA control needs a connectable point, is
    // checked in fixed_and_lift_lines().
    if ((k == 1 || k == 2) && c.at(kc::kHlaControl1, k - 1) == 1) continue;
    fixed_message(lpu_, {"*** ERROR, Line <" + trimmed(name(icpl, ns::kCouplings)) + "> <end " +
                         std::to_string(k) + "> is NOT HLA connectable"});
    throw Stop{};
  }
}

void CouplingCheck::fixed_and_lift_lines(std::int32_t nrpri, std::span<const std::string> prinam,
                                         std::span<const std::int32_t> ipramt) {
  for (std::int32_t icpl = 1; icpl <= ncpl_; ++icpl) {
    const auto c = cpl_(icpl);
    const std::int32_t kind = c(kc::kType);
    if (kind == kc::kFixedElongation) {
      label_ = kBothPointsLabel;
      if (c(kc::kPoint1) != 0 && c(kc::kPoint2) != 0) {
        fixed_message(lpu_, {"*** ERROR, Both ends of coupling line " + name(icpl, ns::kCouplings) +
                             " has TENSIONER"});
        throw Stop{};
      }
      // At most one end has a point by now, so this picks it, or gives 0 when both ends are on
      // bodies. resolve_end has replaced the references by point numbers, which is why the result
      // can index point_ directly.
      const std::int32_t icpt = c(kc::kPoint1) != 0 ? c(kc::kPoint1) : c(kc::kPoint2);
      if (icpt > 0 && point_(icpt)(kp::kTensioner) != 0) {
        tensioner(c, icpt, nrpri, prinam, ipramt);
        // Reached only when the characteristic was built, since tensioner() throws on a failure.
        c(kc::kTensionerBuilt) = 1;
      }
    } else if (kind == kc::kLiftLine) {
      // An end at the body itself has no point to be connectable.
      for (std::int32_t k = 1; k <= 2; ++k) {
        const std::int32_t icpt = c.at(kc::kPoint1, k - 1);
        if (c.at(kc::kHlaControl1, k - 1) != 1 || c.at(kc::kConnection1, k - 1) <= 0 || icpt == 0)
          continue;
        if (point_(icpt)(kp::kHlaConnectable) == 1) continue;
        fixed_message(lpu_, {"*** ERROR, Coupl. point <" +
                             trimmed(name(icpt, ns::kCouplingPoints, kPointChars)) +
                             "> is NOT HLA connectable"});
        throw Stop{};
      }
    }
  }
}

// The characteristic of a fixed elongation coupling with a tensioner point at one end.
void CouplingCheck::tensioner(layout::RecordOf<kc::kLayout, std::int32_t> c, std::int32_t icpt,
                              std::int32_t nrpri, std::span<const std::string> prinam,
                              std::span<const std::int32_t> ipramt) {
  namespace rf = rc::fixed;
  const std::int32_t n = c(kc::kPoints);
  const std::int64_t p = c(kc::kRealStart);
  // Input and tables lie in the real words of the same coupling: n elongations, n forces and n
  // dampings, then four tables of n + 3 words each, so 10 points go with tables of 13. These are
  // spans on the array itself, so PTCHA1 works on it in place.
  const auto input = [&](std::int64_t first) { return range(rcpl_, first, n).all(); };
  const auto table = [&](std::int32_t t) {
    return range(rcpl_, layout::word_index(p, rf::tensioner_table_word(n, t)), std::int64_t{n} + 3)
        .all();
  };
  const auto pt = point_(icpt);
  const auto device = layout::record_view(
      tb::kLayout,
      range(rcpt_, std::int64_t{pt(kp::kRealStart)} + rp::tensioner(pt(kp::kTensionerPlace)),
            tb::kStroke.position() + 1));
  std::int32_t status = 0;
  PTCHA1(n, input(layout::word_index(p, rf::kElongations)),
         input(layout::word_index(p, rf::forces_word(n))),
         input(layout::word_index(p, rf::dampings_word(n))), device(tb::kPretension),
         device(tb::kStiffness), device(tb::kStroke), n + 3,
         table(1), table(2), table(3), table(4), nrpri, prinam, ipramt, lpu_, status);
  if (status != 0) throw Stop{};
}

}  // namespace

void CHCKCP(std::span<std::int32_t> ISYS, std::int32_t NIKBDY, std::span<std::int32_t> IKBDY,
            std::int32_t NIRBDY, std::span<std::int32_t> IRBDY, std::span<const float> POSINI,
            std::int32_t NIKCPL, std::span<std::int32_t> KCPL, std::span<double> RCPL,
            std::int32_t NIKCPT, std::span<std::int32_t> KCPT, std::span<float> RCPT,
            std::int32_t NCPL, std::span<std::int32_t> KBRA, std::span<std::int32_t> KWTURB,
            std::span<std::int32_t> KVTURB, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t lpu, std::int32_t& ierr) {
  std::int32_t status = 0;
  const bool trace = IPRINT(NRPRI, PRINAM, IPRAMT, "CHCKCP", lpu, status) > 0;
  if (trace) ENTMES("CHCKCP", lpu);
  ierr = 0;
  std::int32_t label = 0;
  // The label is kept in the check object, which is gone once the outer handler runs, so the inner
  // handler copies it and throws on. A Stop from the constructor, for instance when ISYS is too
  // short, meets only the outer handler and is reported under label 0.
  try {
    CouplingCheck check(ISYS, NIKBDY, IKBDY, NIRBDY, IRBDY, POSINI, NIKCPL, KCPL, RCPL, NIKCPT,
                        KCPT, RCPT, NCPL, KBRA, KWTURB, KVTURB, lpu);
    try {
      for (std::int32_t icpl = 1; icpl <= NCPL; ++icpl) check.coupling(icpl);
      check.turbines();
      std::int32_t reset = 0;
      // The references are needed until the last end and guide point is resolved; the checks below
      // use point numbers and the names of defined points. Emptied inside the loop, the namespace
      // would lose the names that later couplings still look up.
      RESET_NAMESPACE(ns::kCouplingPointReferences, reset);
      if (reset != 0) throw Stop{};
      check.branches();
      check.hla_lines();
      check.fixed_and_lift_lines(NRPRI, PRINAM, IPRAMT);
    } catch (const Stop&) {
      label = check.label();
      throw;
    }
  } catch (const Stop&) {
    ierr = -1;
    ERRMES("CHCKCP", label, lpu, ierr);
  }
  if (trace) LEAMES("CHCKCP", lpu);
}

// ---------------------------------------------------------------------------------------------

namespace {

namespace kd = sysdb::kdyn;

// The system counters as a record.
layout::RecordOf<sy::kLayout, const std::int32_t> system(std::span<const std::int32_t> isys) {
  return layout::record_view(sy::kLayout, View1<const std::int32_t>(isys));
}

// Reference names that stand for no body.
bool reserved_reference(const std::string& ref) {
  // Each name is padded to 8 characters, the length of an unpacked identifier, so "GLOBAL" matches
  // only when two blanks follow it.
  for (const std::string_view r : {"GLOBAL", "EXTREF", "HLAREF", "GUIDANCE", "GBCIRCLE"}) {
    if (ref == pad(r, kIdChars)) return true;
  }
  return false;
}

class DpCheck {
 public:
  DpCheck(std::span<const std::int32_t> isys, std::int32_t nikbdy,
          std::span<const std::int32_t> ikbdy, std::int32_t nirbdy,
          std::span<const std::int32_t> irbdy, std::span<std::int32_t> kdyn, std::span<float> rdyn,
          std::span<const std::int32_t> kcpl, std::span<const double> rcpl,
          std::span<const std::int32_t> kcpt, std::span<const float> rcpt, std::int32_t lpu)
      : nbdy_(at(system(isys), sy::NBDY)),
        body_(ikbdy, nikbdy, nbdy_, kb::kDpRealRecord),
        state_(irbdy, nirbdy, nbdy_, ib::kDpGroup),
        cpl_(kcpl, at(system(isys), sy::NIKCPL), std::numeric_limits<std::int32_t>::max(),
             kc::kPoint2),
        point_(kcpt, at(system(isys), sy::NIKCPT), std::numeric_limits<std::int32_t>::max(),
               kp::kRealStart),
        kdyn_(kdyn),
        rdyn_(rdyn),
        rcpl_(rcpl),
        rcpt_(rcpt),
        lpu_(lpu) {}

  // The checks of body ibdy; false when its reference body is missing.
  bool body(std::int32_t ibdy);

 private:
  void hawsers(std::int32_t ibdy, std::int64_t idp, std::int64_t rp, std::int32_t layout);
  [[noreturn]] void hawser_fault(const std::string& chbdy, const std::string& chhaw,
                                 std::initializer_list<std::string> more);

  std::int32_t nbdy_;
  TypedRecords<kb::kLayout, const std::int32_t> body_;
  TypedRecords<ib::kLayout, const std::int32_t> state_;
  // For couplings and points the constructor passes the largest integer as count, so a record
  // number is limited by the length of the array alone.
  TypedRecords<kc::kLayout, const std::int32_t> cpl_;
  TypedRecords<kp::kLayout, const std::int32_t> point_;
  View1<std::int32_t> kdyn_;
  View1<float> rdyn_;
  View1<const double> rcpl_;
  View1<const float> rcpt_;
  std::int32_t lpu_;
};

bool DpCheck::body(std::int32_t ibdy) {
  // A body outside the DP group, or one whose controller is an external link, has no reference to
  // resolve here and counts as found.
  if (state_(ibdy)(ib::kDpGroup) != 1) return true;
  const auto bd = body_(ibdy);
  const std::int64_t idp = bd(kb::kDpRecord);
  const auto word = [&](kd::Word w) -> std::int32_t& {
    return at(kdyn_, layout::word_index(idp, w));
  };
  if (word(kd::kController) == kd::kExternalLink) return true;
  bool found = true;
  std::string ref(kIdChars, ' ');
  HOLCHA(ref, range(kdyn_, layout::word_index(idp, kd::kReference), kd::kReferenceWords).all(),
         kd::kReferenceWords);
  if (reserved_reference(ref)) {
    word(kd::kReferenceBody) = 0;
  } else {
    found = false;
    for (std::int32_t j = 1; j <= nbdy_; ++j) {
      // The body itself is passed over, so a body that names itself as its reference is reported
      // as having none.
      if (j == ibdy || name(j, ns::kBodies) != ref) continue;
      word(kd::kReferenceBody) = j;
      found = true;
    }
    // A missing reference body is reported without a throw, so this body's hawsers and the bodies
    // after it are still checked. CHCKDP turns the false result into ierr -1 at the end.
    if (!found) {
      message_line(lpu_, "*** ERROR, BODY <" + name(ibdy, ns::kBodies) + ">");
      PRITEX("BODY <" + ref + "> USED IN DP REFERENCE", lpu_);
      PRITEX("IS NOT DEFINED ON SYSTEM FILE", lpu_);
    }
  }
  if (word(kd::kController) == kd::kHawserController && word(kd::kMode) == kd::kHawserMode)
    hawsers(ibdy, idp, bd(kb::kDpRealRecord), bd(kb::kDpGroupKind));
  return found;
}

void DpCheck::hawser_fault(const std::string& chbdy, const std::string& chhaw,
                           std::initializer_list<std::string> more) {
  message_line(lpu_, "*** ERROR, BODY <" + chbdy + ">");
  message_line(lpu_, "The hawser <" + chhaw + ">");
  for (const std::string& l : more) message_line(lpu_, l);
  // Unlike a missing reference body, a hawser fault ends the whole check, and the bodies after
  // this one are not looked at.
  throw Stop{};
}

// Each hawser resolved into its coupling, the sign with which it acts on the body and its
// attachment X, Y on the body.
void DpCheck::hawsers(std::int32_t ibdy, std::int64_t idp, std::int64_t rp, std::int32_t layout) {
  // Word k (from 0) of the block at w; the positions come from the records, checked always.
  const auto word = [&](kd::Word w, std::int64_t k = 0) -> std::int32_t& {
    return at(kdyn_, layout::word_index(idp, w, k));
  };
  const std::int32_t nh = word(kd::kListCount);
  std::int64_t s = 0;
  // Adds up the words the lines take ahead of the hawsers. The word j places after kListCount
  // holds the count of line j, so two lines with counts 3 and 5 take (6 + 4) + (10 + 4) = 24
  // words.
  for (std::int32_t j = 1; j <= nh; ++j) s += 2 * std::int64_t{word(kd::kListCount, j)} + 4;
  const auto ih = kd::hawser_block(nh);
  const std::int32_t nhaw = word(ih);
  // The Kalman filter's block: at kControllerBlock in the first layout, behind the controlled
  // thrusters' blocks in the second; its hawsers' words follow its lines' s words.
  namespace rk = sysdb::rdyn::kalman;
  // One factor is widened to 64 bits before the multiplication. A product of two large counts then
  // cannot overflow 32 bits and wrap to a position that looks valid.
  const std::int64_t ip = layout == 1 ? std::int64_t{sysdb::rdyn::kControllerBlock.position()}
                                      : word(kd::kContLayoutCount) +
                                            std::int64_t{word(ih, kd::layout_factor(nhaw, 1))} *
                                                word(ih, kd::layout_factor(nhaw, 2));
  // RDYN word of hawser k's attachment x (behind the noise's standard deviation), then y.
  const auto hawser_x = [&](std::int32_t k) {
    return layout::word_index(rp + ip, rk::kLines, rk::hawser_words(s, k) + 1);
  };
  const std::string chbdy = name(ibdy, ns::kBodies);
  for (std::int32_t k = 1; k <= nhaw; ++k) {
    // This is a reference into KDYN, not a copy. The word arrives as a control-reference number
    // and becomes the coupling's number at the end of the pass, so the name has to be looked up
    // first; after a fault the word is still as it was.
    std::int32_t& coupling = word(ih, kd::hawser_coupling(k));
    const std::string chhaw = name(coupling, ns::kControlReferences);
    if (!CHID_EXISTS(chhaw, ns::kCouplings))
      hawser_fault(chbdy, chhaw, {"is not a valid Coupling Name"});
    const std::int32_t icpl = GET_ID(chhaw, ns::kCouplings);
    const auto c = cpl_(icpl);
    const std::int32_t kind = c(kc::kType);
    if (kind != kc::kFixedElongation && kind != kc::kSimpleWire)
      hawser_fault(chbdy, chhaw,
                   {"should be a simple wire coupling", "or a fixed elongation coupling"});
    // Compares with the body words that CHCKCP filled in. A loose end has 0 there and matches no
    // body, as bodies count from 1.
    const std::int32_t end = c(kc::kBody1) == ibdy ? 1 : c(kc::kBody2) == ibdy ? 2 : 0;
    if (end == 0) hawser_fault(chbdy, chhaw, {"is not connected to <" + chbdy + ">"});
    const std::int32_t icpt = c.at(kc::kPoint1, end - 1);
    float x = 0.0f;
    float y = 0.0f;
    // At a coupling point X and Y are the first two real words of the point. With 0 the end is on
    // the body itself, and they come from the coupling's own real words, whose place depends on
    // the kind and the end.
    if (icpt > 0) {
      const View1<const float> xy = range(rcpt_, point_(icpt)(kp::kRealStart), 2);
      x = xy(1);
      y = xy(2);
    } else if (icpt == 0) {
      const auto w = kind == kc::kFixedElongation
                         ? (end == 1 ? rc::fixed::kEnd1X : rc::fixed::kEnd2X)
                         : (end == 1 ? rc::wire::kEnd1X : rc::wire::kEnd2X);
      const View1<const double> xy = range(rcpl_, layout::word_index(c(kc::kRealStart), w), 2);
      x = static_cast<float>(xy(1));
      y = static_cast<float>(xy(2));
    }
    const View1<float> to = range(rdyn_, hawser_x(k), 2);
    coupling = icpl;
    // The higher-numbered body of the coupling gets 1 and the other -1: between bodies 2 and 5 the
    // hawser acts with 1 on body 5 and with -1 on body 2. With the other end loose, its body is 0
    // and this body gets 1.
    word(ih, kd::hawser_sign(k)) = ibdy == std::max(c(kc::kBody1), c(kc::kBody2)) ? 1 : -1;
    to(1) = x;
    to(2) = y;
  }
}

}  // namespace

void CHCKDP(std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
            std::span<const std::int32_t> IKBDY, std::int32_t NIRBDY,
            std::span<const std::int32_t> IRBDY, std::span<std::int32_t> KDYN,
            std::span<float> RDYN, std::span<const std::int32_t> KCPL, std::span<const double> RCPL,
            std::span<const std::int32_t> KCPT, std::span<const float> RCPT, std::int32_t lpu,
            std::int32_t& ierr) {
  bool missing = false;
  try {
    DpCheck check(ISYS, NIKBDY, IKBDY, NIRBDY, IRBDY, KDYN, RDYN, KCPL, RCPL, KCPT, RCPT, lpu);
    const std::int32_t nbdy = at(system(ISYS), sy::NBDY);
    for (std::int32_t ibdy = 1; ibdy <= nbdy; ++ibdy) {
      if (!check.body(ibdy)) missing = true;
    }
    ierr = missing ? -1 : 0;
  } catch (const Stop&) {
    ierr = -1;
  }
  // Called on success as well, with ierr 0, whereas CHCKCP calls it only after a fault. This check
  // keeps no label, so the messages printed before have to tell which body was at fault.
  ERRMES("CHCKDP", 0, lpu, ierr);
}

}  // namespace orva
