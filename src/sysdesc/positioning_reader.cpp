// The positioning system group of a body.
#include "sysdesc/positioning_reader.h"

#include <algorithm>

#include <initializer_list>
#include <numeric>
#include <string>

#include "base/errmes.h"
#include "base/module_state.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "runadmin/card_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "sysdesc/catenary_system.h"
#include "sysdesc/contact_elements.h"
#include "sysdesc/dp_system.h"
#include "sysdesc/lift_surface.h"
#include "sysdesc/thruster_first_format.h"
#include "sysdesc/thruster_second_format.h"

namespace orva {

namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace bt = sysdb::body_texts;
namespace pe = posi_entry;

// Each keyword is three words of four characters, filled with blanks, as in "LIFT", "AND ",
// "DRAG". The place in the table, counted from 1, is the entry number that FINDID returns; it also
// picks the text in kKeywords and the reader in readers.entry, so a new keyword must take the same
// place in all three.
const std::array<std::string, pe::kCount> kTable = {
    "FIXEFORCELON", "BERTFENDDATA", "CATESYSTDATA", "THRUDATA    ", "DYNAPOSISYST",
    "BUMPDATA    ", "DOCKCONEPOSI", "LIFTAND DRAG", "THRUSYSTDATA", "DYNAPOSICONT"};
constexpr std::array<std::string_view, pe::kCount> kKeywords = {
    "FIXE FORC ELON", "BERT FEND DATA", "CATE SYST DATA", "THRU DATA",      "DYNA POSI SYST",
    "BUMP DATA",      "DOCK CONE POSI", "LIFT AND DRAG",  "THRU SYST DATA", "DYNA POSI CONT"};

// Two lines of 60 characters at four characters to a word: 2 x 15 = 30 words.
constexpr std::int32_t kTextWords = 30;
constexpr std::int32_t kLineChars = 60;

void message(std::int32_t lpu, std::initializer_list<std::string_view> lines,
             std::int32_t blank = 1) {
  PRILFD(blank, lpu);
  for (const std::string_view l : lines) write_line(lpu, l);
}

// One reading of a body's positioning group in one of two passes: scan 1 counts the words needed,
// scan 2 stores the records. c_.running holds the positions and counts that carry on from body to
// body, p_ those of this body. A record is placed where the running position stands, so that
// position must move by exactly the words the sizing pass counted, or the next record lands in the
// wrong place.
class PositioningRead {
 public:
  PositioningRead(BodyGroupCall& c, BodyGroupResult& r, const PositioningReaders& readers)
      : c_(c), ctx_(c.ctx), r_(r), p_(r.positioning), readers_(readers), scan_(c.ctx.scan) {}
  void run();

 private:
  // kGoOn takes the next sub-group, kEnd leaves the loop for the closing checks, and kError leaves
  // the group without them.
  enum class Step { kGoOn, kEnd, kError };
  bool header();
  Step sub_group(std::int32_t e);
  Step element(std::int32_t e);
  Step catenary();
  Step thruster(std::int32_t e);
  Step dynamic_positioning(std::int32_t e);
  Step lift_surface();
  Step register_name(const std::string& name, std::int32_t ins,
                     layout::word_t<sysdb::klsu::kLayout> word, std::int32_t label,
                     layout::RecordOf<sysdb::klsu::kLayout, std::int32_t> record);
  Step controlled_thrusters();
  void end_of_group();
  void finish(std::int32_t label) { ERRMES("REPOSI", label, ctx_.lpu, ctx_.nerr); }
  // The body record's list words of an element or a thruster: false (the error counted) when
  // the counts the sizing pass left give them no place, as after a group that failed there.
  bool listed(std::int64_t k, std::int64_t max, kb::Word int_word, kb::Word real_word) {
    // Entry k needs a number within 1 to max and both of its words inside the body record. With
    // max 2, a third element is refused here instead of being written into a neighbouring list.
    const std::int64_t words = c_.kbdy.size();
    const auto inside = [words](kb::Word w) { return w.position() >= 1 && w.position() <= words; };
    if (k >= 1 && k <= max && inside(int_word) && inside(real_word)) {
      return true;
    }
    message(ctx_.lpu, {" *** ERROR, NO ROOM IN THE BODY RECORD'S LISTS FOR ENTRY " +
                       std::to_string(k) + " OF THE POSITIONING SYSTEM"});
    ctx_.count_error();
    label_ = 3100;
    finish(label_);
    return false;
  }
  bool not_built(std::int32_t e);
  View1<std::int32_t> text_slot(View1<std::int32_t> first, std::int64_t k) const;
  kb::Lists lists() const;
  void records(PositioningCall& pc, std::int32_t ints, std::int32_t reals, std::int32_t kpos,
               std::int32_t rpos) const;
  // The read flags: 1 once the group is begun, -1 after a failed sub-group, and 0 again if nothing
  // was given.
  std::int32_t& flag(rb::Word word) { return c_.rbdy(word); }

  BodyGroupCall& c_;
  ReaderContext& ctx_;
  BodyGroupResult& r_;
  BodyGroupResult::Positioning& p_;
  const PositioningReaders& readers_;
  const std::int32_t scan_;
  // Handed to the sub-readers through PositioningCall and compared in end_of_group with the
  // directions the DP system allocates; this class does not change it itself.
  std::int32_t dofs_ = 0;
  // The label last set by a sub-group; end_of_group reports two of its errors under it.
  std::int32_t label_ = 0;
  // Each thruster of the body: its KTHR position and its format (1 or 2).
  std::vector<std::array<std::int32_t, 2>> thrusters_;
};

// The rest of the arrays from the running positions, where the sub-reader stores its record.
void PositioningRead::records(PositioningCall& pc, std::int32_t ints, std::int32_t reals,
                              std::int32_t kpos, std::int32_t rpos) const {
  // In the sizing pass the views stay empty, as there is nothing to store into yet.
  if (scan_ != 2) return;
  std::int32_t status = 0;
  const View1<std::int32_t> k = ctx_.ints(ints);
  const View1<float> r = ctx_.reals(reals);
  // Positions count from 1 and the one at kpos is included: with 100 words and kpos 41 the reader
  // gets 60.
  pc.ints = k.subview(kpos, k.size() - kpos + 1, status);
  pc.reals = r.subview(rpos, r.size() - rpos + 1, status);
}

// The places of the lists in the body record depend on these system maxima, so every position in
// the lists is worked out from them.
kb::Lists PositioningRead::lists() const {
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(ctx_.isys()));
  return kb::Lists{isys(sy::NFIXBD), isys(sy::MAXELM), isys(sy::MAXTHR), isys(sy::MAXSPF),
                   isys(sy::MAXCPL), isys(sy::MAXJNT), isys(sy::MAXXFO)};
}

// Slot k (from 1) of the text blocks that start with the block `first`.
View1<std::int32_t> PositioningRead::text_slot(View1<std::int32_t> first, std::int64_t k) const {
  if (scan_ != 2 || first.empty()) return {};
  const View1<std::int32_t> texts = ctx_.ints(ip::kTexts);
  // `first` must be a view into the kTexts array: the pointer difference is its offset there, and
  // the slot is cut from the whole array rather than from `first`. With offset 60, slot 3 starts
  // at 60 + 1 + 2 x 30 = 121.
  const std::int64_t start = (first.data() - texts.data()) + 1 + (k - 1) * kTextWords;
  std::int32_t status = 0;
  const View1<std::int32_t> slot =
      texts.subview(static_cast<std::int32_t>(start), kTextWords, status);
  return status == 0 ? slot : View1<std::int32_t>();
}

bool PositioningRead::header() {
  const std::int32_t lpu = ctx_.lpu;
  std::string line;
  // The sizing pass reads the two description lines only to get past them and to count errors;
  // -999 ends the reading.
  if (scan_ == 1) {
    for (std::int32_t i = 1; i <= 2; ++i) {
      const std::int32_t status = ctx_.read_text(line, kLineChars);
      if (status == -999) {
        ctx_.nerr = -999;
        finish(400);
        return false;
      }
      if (status == -1) ctx_.count_error();
    }
    FRSKIP(0);
    return true;
  }
  PRILFD(2, lpu);
  PRITEX("=============================", lpu);
  PRITEX("== POSITIONING SYSTEM DATA ==", lpu);
  PRITEX("=============================", lpu);
  // A flag of -1 from a failed first group counts as read too. run() has already cleared p_, so
  // the counts are taken back from the body record; otherwise the repeated group would report a
  // body with no elements or thrusters.
  if (flag(rb::kPositioningElements) != 0 || flag(rb::kThrusters) != 0) {
    FRSKIP(0);
    // The body keeps what its first group gave.
    p_.elements = c_.kbdy(kb::NELM);
    p_.thrusters = c_.kbdy(kb::kThrusterCount);
    p_.result1 = c_.kbdy(kb::kPositioningEntries);
    p_.result2 = c_.kbdy(kb::kCatenaryLines);
    message(lpu, {" *** ERROR, POSITIONING SYST. DATA ALREADY READ FOR THIS BODY"});
    ctx_.count_error();
    finish(8200);
    return false;
  }
  // Set before any sub-group is read, so that a second group is recognised; failures and the
  // closing checks change them later.
  flag(rb::kPositioningElements) = 1;
  flag(rb::kThrusters) = 1;
  if (ctx_.ifile > 1) {
    PRILFD(2, lpu);
    PRITEX("POSITIONING SYSTEM DESCRIPTION - TXPOS", lpu);
    PRITEX("--------------------------------------", lpu);
    PRILFD(1, lpu);
  }
  for (std::int32_t i = 1; i <= 2; ++i) {
    const std::int32_t status = ctx_.read_text(line, kLineChars);
    if (status == -999) {
      ctx_.nerr = -999;
      finish(500);
      return false;
    }
    // The error is counted and the other line is still read.
    if (status == -1) {
      ctx_.count_error();
      continue;
    }
    const View1<std::int32_t> txpos = c_.text_at(bt::kPositioningText, 15, 15 * (i - 1));
    if (!txpos.empty()) CHAHOL(line, txpos.all(), kLineChars);
    if (ctx_.ifile > 1) PRITEX(line, lpu);
  }
  FRCARD();
  return true;
}

void PositioningRead::run() {
  // Cleared before the header is read, so a group that stops there does not leave old counts.
  p_ = BodyGroupResult::Positioning{};
  if (!header()) return;
  IdWords words;
  while (true) {
    // Each turn looks for a keyword on the current card; no new card is read here, because a
    // sub-reader leaves the next keyword card current.
    FRRWND();
    std::int32_t e = 0, status = 0;
    FINDID(kTable, words, pe::kCount, e, scan_, ctx_.ifile, ctx_.irunmo, ctx_.iterm, ctx_.lpu,
           status);
    if (status == findid::kEndOfFile) {
      ctx_.nerr = -999;
      finish(950);
      return;
    }
    // The next card must be read here, or the loop would meet the same empty card again.
    if (status == findid::kEmptyCard) {
      ctx_.count_error();
      FRCARD();
      continue;
    }
    // Another negative status means that the card does not belong to this group: the group is
    // complete and the closing checks follow.
    if (status < 0) break;
    const Step step = sub_group(e);
    if (step == Step::kError) return;
    if (step == Step::kEnd) break;
  }
  end_of_group();
}

// A sub-group whose reader is not built: reported, and the group ends when that was counted.
bool PositioningRead::not_built(std::int32_t e) {
  if (View1{readers_.entry}(e)) return false;
  // nerr counts downwards, so a smaller value afterwards means that an error was added. The
  // sub-readers below are judged the same way.
  const std::int32_t before = ctx_.nerr;
  read_group_not_built(ctx_, View1{kKeywords}(e));
  if (ctx_.nerr < before) {
    label_ = 7400;
    finish(label_);
  }
  return true;
}

PositioningRead::Step PositioningRead::sub_group(std::int32_t e) {
  // Comes before not_built, which uses the number as an index.
  if (e < 1 || e > pe::kCount) {
    ctx_.nerr = -999;
    finish(990);
    return Step::kError;
  }
  // Label 7400 is set only if the missing reader was counted as an error, and the group then ends,
  // so an old 7400 cannot be met here.
  if (not_built(e)) return label_ == 7400 ? Step::kError : Step::kGoOn;
  switch (e) {
    case pe::kForceElongation:
    case pe::kFender:
    case pe::kBumper:
    case pe::kDockingCone:
      return element(e);
    case pe::kCatenary:
      return catenary();
    case pe::kThruster:
    case pe::kThrusterSystem:
      return thruster(e);
    case pe::kDpSystem:
    case pe::kDpControl:
      return dynamic_positioning(e);
    // LIFT AND DRAG is the keyword that is left.
    default:
      return lift_surface();
  }
}

// One sub-group of this kind is one element. The reader gets its text slot and the rest of the
// arrays, and reports the words it used in nik and nir.
PositioningRead::Step PositioningRead::element(std::int32_t e) {
  BodyRunning& run = c_.running;
  ++p_.result1;
  ++p_.elements;
  ++c_.running.positioning.element_slots;
  PositioningCall pc(c_, e, dofs_);
  pc.text = text_slot(c_.object_text2, c_.running.positioning.element_slots);
  records(pc, ip::KELM, ip::RELM, run.kelm, run.relm);
  View1{readers_.entry}(e)(pc);
  // A failed element does not end the group: its number stays taken, the running positions do not
  // move and the next sub-group is read.
  if (pc.status == -1) {
    flag(rb::kPositioningElements) = -1;
    return Step::kGoOn;
  }
  if (scan_ == 1) {
    p_.kelm += pc.nik;
    p_.relm += pc.nir;
    return Step::kGoOn;
  }
  const kb::Lists l = lists();
  if (!listed(p_.elements, l.maxelm, kb::element_int_word(l.nfixbd, p_.elements),
              kb::element_real_word(l.nfixbd, l.maxelm, p_.elements))) {
    return Step::kError;
  }
  // The start is noted before the position moves: with kelm at 41 and 12 words used, the list gets
  // 41 and the next element starts at 53.
  c_.kbdy(kb::element_int_word(l.nfixbd, p_.elements)) = run.kelm;
  c_.kbdy(kb::element_real_word(l.nfixbd, l.maxelm, p_.elements)) = run.relm;
  run.kelm += static_cast<std::int32_t>(pc.nik);
  run.relm += static_cast<std::int32_t>(pc.nir);
  return Step::kGoOn;
}

// One catenary sub-group gives several elements, one for each line, and the reader returns the
// lengths and starts of all of them together.
PositioningRead::Step PositioningRead::catenary() {
  BodyRunning& run = c_.running;
  ++p_.result1;
  // The group takes one text slot however many lines it has. A fender, a group of 8 lines and a
  // bumper use slots 1, 2 and 3 but elements 1, 2 to 9 and 10.
  ++c_.running.positioning.element_slots;
  PositioningCall pc(c_, pe::kCatenary, dofs_);
  pc.text = text_slot(c_.object_text2, c_.running.positioning.element_slots);
  pc.first_element = p_.elements + 1;
  pc.first_line = c_.running.positioning.lines + 1;
  records(pc, ip::KELM, ip::RELM, run.kelm, run.relm);
  const std::int32_t before = ctx_.nerr;
  View1{readers_.entry}(pe::kCatenary)(pc);
  const auto n = static_cast<std::int32_t>(pc.line_ints.size());
  // The integer and real lists are used with one index below, so lists of different length are
  // treated as a failure. Unlike a failed single element, this ends the group.
  if (ctx_.nerr < before || pc.line_reals.size() != pc.line_ints.size()) {
    flag(rb::kPositioningElements) = -1;
    label_ = 3000;
    finish(label_);
    return Step::kError;
  }
  // Starting from 0LL makes the sum 64 bits wide, whatever the type of the lengths.
  const std::int64_t nik = std::accumulate(pc.line_ints.begin(), pc.line_ints.end(), 0LL);
  const std::int64_t nir = std::accumulate(pc.line_reals.begin(), pc.line_reals.end(), 0LL);
  if (scan_ == 1) {
    p_.kelm += nik;
    p_.relm += nir;
    // Work space is reused from one group to the next, so the largest need is kept and not the
    // sum.
    r_.work1 = std::max(r_.work1, pc.work1);
    r_.work2 = std::max(r_.work2, pc.work2);
    // The profile store serves the lines of every body: the running total is reported.
    c_.running.positioning.profile_words += pc.profile_words;
    p_.size148 = c_.running.positioning.profile_words;
    p_.size95 = std::max<std::int64_t>(p_.size95, pc.largest_nfz);
  } else {
    const kb::Lists l = lists();
    for (std::int32_t i = 1; i <= n; ++i) {
      const auto at = static_cast<std::size_t>(i - 1);
      const std::int64_t k = p_.elements + i;
      if (!listed(k, l.maxelm, kb::element_int_word(l.nfixbd, k),
                  kb::element_real_word(l.nfixbd, l.maxelm, k))) {
        return Step::kError;
      }
      // The line's start counts from 1 within the group: with kelm at 41 and a start of 13, the
      // line begins at 41 - 1 + 13 = 53.
      c_.kbdy(kb::element_int_word(l.nfixbd, k)) =
          run.kelm - 1 + pc.line_int_starts.at(at);
      c_.kbdy(kb::element_real_word(l.nfixbd, l.maxelm, k)) =
          run.relm - 1 + pc.line_real_starts.at(at);
    }
    // Moved only after the loop, because the starts of all lines are relative to the beginning of
    // the group.
    run.kelm += static_cast<std::int32_t>(nik);
    run.relm += static_cast<std::int32_t>(nir);
  }
  // Raised last: the loop numbers the lines from the count before the group.
  p_.elements += n;
  p_.result2 = n;
  c_.running.positioning.lines += n;
  return Step::kGoOn;
}

// The record lengths of each thruster of the system as the sizing pass reported them: the
// reading pass hands every thruster records of exactly that length and places the next after.
struct ThrusterSizes {
  // Integer and real words of each thruster, in the order of its number in the system.
  std::vector<std::array<std::int64_t, 2>> words;
};
void reset_thruster_sizes();
// Kept outside PositioningRead because a new object is made for every call, while the lengths must
// last from the sizing pass to the reading pass.
ThrusterSizes& thruster_sizes() { return module_instance<ThrusterSizes>(reset_thruster_sizes); }
void reset_thruster_sizes() { thruster_sizes() = ThrusterSizes{}; }

PositioningRead::Step PositioningRead::thruster(std::int32_t e) {
  BodyRunning& run = c_.running;
  const std::int32_t model = e == pe::kThruster ? 1 : 2;
  ++p_.thrusters;
  // The number within the whole system: with 4 thrusters on earlier bodies, this body's second one
  // is number 6.
  const std::int32_t number = run.nthr + p_.thrusters;
  std::vector<std::array<std::int64_t, 2>>& sizes = thruster_sizes().words;
  // The first thruster of a sizing pass begins a new system, so the lengths of the previous one
  // are dropped.
  if (scan_ == 1 && number == 1) sizes.clear();
  PositioningCall pc(c_, e, dofs_);
  pc.text = text_slot(c_.object_text1, p_.thrusters);
  std::array<std::int64_t, 2> sized{0, 0};
  if (scan_ == 2) {
    // A thruster that the sizing pass did not record keeps the length 0.
    if (number <= static_cast<std::int32_t>(sizes.size())) sized = View1{sizes}(number);
    std::int32_t status = 0;
    pc.ints = ctx_.ints(ip::KTHR).subview(run.kthr, static_cast<std::int32_t>(sized[0]), status);
    pc.reals = ctx_.reals(ip::RTHR).subview(run.rthr, static_cast<std::int32_t>(sized[1]), status);
    if (status != 0) {
      pc.ints = {};
      pc.reals = {};
    }
  }
  const std::int32_t before = ctx_.nerr;
  View1{readers_.entry}(e)(pc);
  label_ = model == 1 ? 4000 : 4500;
  // A failed thruster ends the group, where a failed element would let it go on.
  if (pc.status == -1 || ctx_.nerr < before) {
    flag(rb::kThrusters) = -1;
    finish(label_);
    return Step::kError;
  }
  if (scan_ == 1) {
    p_.kthr += pc.nik;
    p_.rthr += pc.nir;
    sizes.push_back({pc.nik, pc.nir});
    return Step::kGoOn;
  }
  // The system's table of thrusters gets the thruster's first word.
  if (!pc.ints.empty()) {
    // The table has one place for each thruster of the system, so the number runs over all bodies.
    const View1<std::int32_t> table = ctx_.ints(ip::kThrusterTable);
    const std::int32_t n = c_.running.nthr + p_.thrusters;
    if (n <= table.size()) table(n) = pc.ints(1);
  }
  const kb::Lists l = lists();
  if (!listed(p_.thrusters, l.maxthr, l.thruster_int(p_.thrusters),
              l.thruster_real(p_.thrusters))) {
    return Step::kError;
  }
  c_.kbdy(l.thruster_int(p_.thrusters)) = run.kthr;
  c_.kbdy(l.thruster_real(p_.thrusters)) = run.rthr;
  // controlled_thrusters needs the position and the format later to look up the names in KTHR.
  thrusters_.push_back({run.kthr, model});
  // Moves by the length from the sizing pass and not by what the reader reports now, so that the
  // next record stays in its place.
  run.kthr += static_cast<std::int32_t>(sized[0]);
  run.rthr += static_cast<std::int32_t>(sized[1]);
  std::int32_t& kind = c_.kbdy(kb::kThrusterModel);
  // 0 means that no thruster has set the format yet. The first one sets it, and a later thruster
  // of the other format is refused.
  if (kind == 0) kind = model;
  if (kind != model) {
    message(ctx_.lpu, {" *** ERROR, 2 different thruster models cannot be used"});
    message(ctx_.lpu, {"            on the same body  (thr. data and thr. syst. data)"});
    ctx_.count_error();
    label_ = 8410;
    finish(label_);
    return Step::kError;
  }
  return Step::kGoOn;
}

// The words of each DP group of the system as the sizing pass reported them: the reading pass
// hands the group records of that length and reports it, however far the group is read.
struct DpSizes {
  std::vector<std::array<std::int64_t, 2>> words;
};
void reset_dp_sizes();
DpSizes& dp_sizes() { return module_instance<DpSizes>(reset_dp_sizes); }
void reset_dp_sizes() { dp_sizes() = DpSizes{}; }

PositioningRead::Step PositioningRead::dynamic_positioning(std::int32_t e) {
  // Counted over the system, like the thrusters, to find the group's lengths again in the reading
  // pass.
  const std::int32_t number = ++c_.running.positioning.dp_groups;
  std::vector<std::array<std::int64_t, 2>>& sizes = dp_sizes().words;
  if (scan_ == 1 && number == 1) sizes.clear();
  std::array<std::int64_t, 2> sized{0, 0};
  PositioningCall pc(c_, e, dofs_);
  if (scan_ == 2) {
    if (number <= static_cast<std::int32_t>(sizes.size())) sized = View1{sizes}(number);
    std::int32_t status = 0;
    pc.kdyn = layout::record_view(sysdb::kdyn::kLayout,
                                  c_.ints_from(ip::KDYN, kb::kDpRecord)
                                      .subview(1, static_cast<std::int32_t>(sized[0]), status));
    pc.rdyn = layout::record_view(sysdb::rdyn::kLayout,
                                  c_.reals_from(ip::RDYN, kb::kDpRealRecord)
                                      .subview(1, static_cast<std::int32_t>(sized[1]), status));
    if (status != 0) {
      pc.kdyn = {};
      pc.rdyn = {};
    }
  }
  const std::int32_t before = ctx_.nerr;
  View1{readers_.entry}(e)(pc);
  label_ = e == pe::kDpSystem ? 5000 : 5500;
  if (scan_ == 1) {
    // Stored even if the reader failed, which keeps the list in step with the group numbers.
    sizes.push_back({pc.nik, pc.nir});
    sized = {pc.nik, pc.nir};
  }
  // The body reader checks that both passes report the same DP words.
  p_.kdyn += sized[0];
  p_.rdyn += sized[1];
  c_.running.positioning.waypoints += pc.waypoints;
  // Checked only after the words have been added, so a failed group still reports its size.
  if (ctx_.nerr < before) {
    finish(label_);
    return Step::kError;
  }
  if (scan_ == 1) return Step::kGoOn;
  // 1 for DYNA POSI SYST and 2 for DYNA POSI CONT; end_of_group compares it with the format of the
  // thrusters.
  c_.kbdy(kb::kDpGroupKind) = e == pe::kDpSystem ? 1 : 2;
  // The names are checked at once against the thrusters read so far, so the thruster sub-groups
  // must come before DYNA POSI CONT.
  return e == pe::kDpControl ? controlled_thrusters() : Step::kGoOn;
}

// The table directions of each lifting surface of the system, as the sizing pass read them:
// the reading pass places the records by them whatever it reads itself.
struct SurfaceSizes {
  std::vector<std::int32_t> directions;
};
void reset_surface_sizes();
SurfaceSizes& surface_sizes() { return module_instance<SurfaceSizes>(reset_surface_sizes); }
void reset_surface_sizes() { surface_sizes() = SurfaceSizes{}; }

// In the sizing pass a surface only adds to the system's totals. In the reading pass it gets
// records of the sized length, and its names are then registered and their numbers stored in its
// integer record.
PositioningRead::Step PositioningRead::lift_surface() {
  BodyRunning::Positioning& run = c_.running.positioning;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(ctx_.isys()));
  const std::int32_t niklsu = isys(sy::NIKLSU), nirlsu = isys(sysdb::isys_reader::NIRLSU);
  std::vector<std::int32_t>& sizes = surface_sizes().directions;
  ++run.surfaces;
  PositioningCall pc(c_, pe::kLiftSurface, dofs_);
  pc.nirlsu = nirlsu;
  if (scan_ == 1) {
    if (run.surfaces == 1) sizes.clear();
    View1{readers_.entry}(pe::kLiftSurface)(pc);
    // A negative number of directions is taken as 0, so that it cannot reduce the totals.
    const std::int32_t d = std::max(pc.directions, 0);
    sizes.push_back(d);
    isys(sy::kLiftSurfaces) += 1;
    // Each direction takes four reals, its angle and three coefficients: with 32 fixed reals and 5
    // directions that is 52.
    isys(sy::kLiftSurfaceReals) += nirlsu + 4 * d;
    isys(sy::kLiftSurfaceDirections) = std::max(isys(sy::kLiftSurfaceDirections), d);
    return Step::kGoOn;
  }
  const std::int32_t d =
      run.surfaces <= static_cast<std::int32_t>(sizes.size()) ? View1{sizes}(run.surfaces) : 0;
  std::int32_t status = 0;
  pc.ints = ctx_.ints(ip::KLSU).subview(run.klsu, niklsu, status);
  pc.reals = ctx_.reals(ip::RLSU).subview(run.rlsu, nirlsu + 4 * d, status);
  if (status != 0) {
    // The sizing pass met fewer surfaces: nothing is laid out for this one.
    ctx_.nerr = -999;
    label_ = 7500;
    finish(label_);
    return Step::kError;
  }
  View1{readers_.entry}(pe::kLiftSurface)(pc);
  ++p_.surfaces;
  c_.kbdy(kb::kLiftSurfaceCount) = p_.surfaces;
  // Only the first surface's position is stored: the integer records have a fixed length, so the
  // body's later ones follow at steps of niklsu.
  if (p_.surfaces == 1) c_.kbdy(kb::kLiftSurfaceStart) = run.klsu;
  const auto lsu = layout::record_view(sysdb::klsu::kLayout, pc.ints);
  lsu(sysdb::klsu::kRealStart) = run.rlsu;
  // Position 1 is the system's first surface. The namespace is set up there, once and before the
  // first name is registered; repeating it for each body would put the check for names used twice
  // at risk.
  if (run.klsu == 1) {
    INIT_NAMESPACE(ORVA_NAMESPACE::kLiftSurfaces, 1, 8, 0, status);
    if (status != 0) {
      ctx_.count_error();
      label_ = 7501;
      finish(label_);
      return Step::kError;
    }
  }
  if (register_name(pc.surface_name, ORVA_NAMESPACE::kLiftSurfaces, sysdb::klsu::kName, 7502,
                    lsu) == Step::kError) {
    return Step::kError;
  }
  // The second name is looked at only when the surface asks for it, and it is registered in
  // another namespace.
  if (lsu(sysdb::klsu::IHLA) == 1 &&
      register_name(pc.surface_hla, ORVA_NAMESPACE::kCosimulationNames, sysdb::klsu::kHlaName, 8003,
                    lsu) == Step::kError) {
    return Step::kError;
  }
  run.klsu += niklsu;
  run.rlsu += nirlsu + 4 * d;
  return Step::kGoOn;
}

// A lifting surface's name, new in namespace `ins`: its number goes into word `word`.
PositioningRead::Step PositioningRead::register_name(
    const std::string& name, std::int32_t ins, layout::word_t<sysdb::klsu::kLayout> word,
    std::int32_t label, layout::RecordOf<sysdb::klsu::kLayout, std::int32_t> record) {
  label_ = label;
  // Cut or filled to 32 characters before both the test and the registration, so names that differ
  // only after character 32 count as the same.
  std::string padded = name.substr(0, 32);
  padded.resize(32, ' ');
  if (CHID_EXISTS(padded, ins)) {
    const std::string text = " *** ERROR ***  Multiple use of name: " + padded;
    message(ctx_.lpu, {text}, 2);
    // Repeated on the terminal unless this is a batch run or the terminal is the print unit
    // already.
    if (!run_flags().DEFAULTS_BATCH && ctx_.iterm != ctx_.lpu) message(ctx_.iterm, {text}, 2);
    ctx_.nerr = -999;
    finish(label_);
    return Step::kError;
  }
  std::int32_t id = 0, status = 0;
  ADD_ID(padded, id, ins, status);
  if (status != 0) {
    ctx_.nerr = -999;
    finish(label_);
    return Step::kError;
  }
  record(word) = id;
  return Step::kGoOn;
}

// Every thruster the DP controller names must be one of the body's second-format thrusters.
PositioningRead::Step PositioningRead::controlled_thrusters() {
  namespace kd = sysdb::kdyn;
  const auto kdyn = layout::record_view(kd::kLayout, c_.ints_from(ip::KDYN, kb::kDpRecord));
  const View1<std::int32_t> kthr = ctx_.ints(ip::KTHR);
  // Only the Kalman filter's lines and hawsers come before the list.
  const bool kalman = kdyn(kd::kController) == kd::kHawserController;
  // For the other controllers nl and nhaw are both 0, and the list position is worked out as if
  // there were no lines or hawsers.
  const std::int32_t nl = kalman ? kdyn(kd::kListCount) : 0;
  const auto ih = kd::hawser_block(nl);
  const std::int32_t nhaw = kalman ? kdyn(ih) : 0;
  const std::int32_t count = kdyn.at(ih, kd::thruster_count(nhaw));
  for (std::int32_t l = 1; l <= count; ++l) {
    const std::int32_t id = kdyn.at(ih, kd::thruster_number(nhaw, l));
    bool found = false;
    for (const auto& [position, model] : thrusters_) {
      // A second-format thruster's integer record holds its identifier number.
      if (model == 2 &&
          layout::record_at(sysdb::kthr::kLayout, kthr, position - 1)(sysdb::kthr2::kName) == id) {
        found = true;
      }
    }
    if (found) continue;
    FixedText name(8);
    std::int32_t status = 0;
    GET_CHID(id, name, ORVA_NAMESPACE::kThrusters, status);
    (void)status;
    message(ctx_.lpu, {" *** ERROR ***  THRUSTER NOT FOUND FOR THIS BODY : " + name.str()}, 2);
    // Ends the reading at the first name that is not found.
    ctx_.nerr = -999;
    label_ = 8050;
    finish(label_);
    return Step::kError;
  }
  return Step::kGoOn;
}

void PositioningRead::end_of_group() {
  // Takes back the 1 set by the header, or a -1, when the body ended up with none of the kind.
  if (p_.thrusters == 0) flag(rb::kThrusters) = 0;
  if (p_.elements == 0) flag(rb::kPositioningElements) = 0;
  // The DP reader sets its read flag in the reading pass only.
  if (c_.rbdy(rb::kDpGroup) != 1) return;
  const std::int32_t lpu = ctx_.lpu;
  // Checked here and not at the DP sub-group, because thruster data may also follow DYNA POSI
  // SYST.
  if (p_.thrusters == 0) {
    message(lpu, {" *** ERROR, NO THRUSTERS DEFINED FOR DYN. POSITIONING SYSTEM"});
    ctx_.count_error();
    finish(8300);
    return;
  }
  // The forces the DP system allocates in surge, sway and yaw.
  namespace kd = sysdb::kdyn;
  const auto kdyn = layout::record_view(kd::kLayout, c_.ints_from(ip::KDYN, kb::kDpRecord));
  // The three flags are added up: with surge and sway allocated (1 + 1 + 0) and dofs_ at 1, the
  // sum 2 is too large.
  if (kdyn(kd::kAllocationFlags) + kdyn.at(kd::kAllocationFlags, 1) +
          kdyn.at(kd::kAllocationFlags, 2) >
      dofs_) {
    message(lpu, {" ** ERROR ** Too few force DOFs for thrusters"});
    ctx_.count_error();
    finish(label_);
  }
  const std::int32_t thr = c_.kbdy(kb::kThrusterModel), dp = c_.kbdy(kb::kDpGroupKind);
  // First-format thrusters go with DYNA POSI SYST and second-format ones with DYNA POSI CONT. This
  // check runs even after the one above has failed, so both errors can be reported together.
  if ((thr == 1 && dp == 2) || (thr == 2 && dp == 1)) {
    message(lpu, {" ** ERROR ** DP model and Thruster model are not consistent"});
    ctx_.count_error();
    finish(label_);
  }
}

}  // namespace

std::string_view positioning_keyword(std::int32_t entry) {
  // Entries count from 1; at() throws for a number outside the table, 0 included.
  return kKeywords.at(static_cast<std::size_t>(entry - 1));
}

// The entry numbers count from 1, hence the View1. An entry left empty is not called: not_built
// reports it when its keyword turns up.
PositioningReaders default_positioning_readers() {
  PositioningReaders readers;
  View1{readers.entry}(pe::kCatenary) = RECAT;
  View1{readers.entry}(pe::kThruster) = RETHR;
  View1{readers.entry}(pe::kDpSystem) = REDYNP;
  View1{readers.entry}(pe::kLiftSurface) = RELSU;
  View1{readers.entry}(pe::kThrusterSystem) = RETHR2;
  View1{readers.entry}(pe::kDpControl) = REDYNP2;
  View1{readers.entry}(pe::kForceElongation) = REELM1;
  View1{readers.entry}(pe::kFender) = REELM2;
  View1{readers.entry}(pe::kBumper) = REELM3;
  View1{readers.entry}(pe::kDockingCone) = REDCPO;
  return readers;
}

void REPOSI(BodyGroupCall& call, BodyGroupResult& result, const PositioningReaders& readers) {
  // A new object for each call, so the thruster list, label and dofs_ start afresh for every body
  // and pass.
  PositioningRead(call, result, readers).run();
}

}  // namespace orva
