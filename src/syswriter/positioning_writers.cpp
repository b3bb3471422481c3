/*
 * Turns a body's stored positioning records (mooring and force-elongation elements, thrusters,
 * dynamic positioning) back into the text cards of the input group. WRPOS drives the work: it
 * first asks positioning_layout_gap whether the selected data can be laid out at all, and stops
 * with a warning if not. A Writer then gathers the cards in memory while its Source checks record
 * reads and remembers the first failure. The lines reach the sink at the end, and a failed read or
 * an unfit value drops them all. Mooring lines with identical data share one characteristic, and
 * COUNT has to number these before the line cards are built.
 */
#include "syswriter/positioning_writers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/catenary_record.h"
#include "records/array_helpers.h"
#include "records/keyed_records.h"
#include "records/store_shorthands.h"
#include "runadmin/dp_records.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms_free.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace ke = sysdb::kelm;
namespace kc = sysdb::kelm_catenary;
namespace re = sysdb::relm;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;
namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;

constexpr std::string_view kName = "WRPOS ";
constexpr std::int32_t kMatchArray = body_store::work::kMatchWork;
constexpr std::int32_t kConsole = 6;
constexpr std::int32_t kNameChars = 120;
constexpr std::int32_t kNameWords = 30;
// Longest name that name_line accepts, measured after trailing blanks are cut from the
// 120-character slot.
constexpr std::int32_t kCardColumns = 80;


// The Kalman-filter block of a DYNA POSI SYST record, offsets from its first real word IP.
namespace rk = sysdb::rdyn::kalman;

// The records keep angles in radians and the cards carry degrees, so kPiF comes out as 180. Ratios
// such as the rudder coefficient, which is per radian, need the inverse factor and do not go
// through here.
float degrees(float rad) { return rad * 180.0f / kPiF; }

// The apostrophe makes the reader take the line for a comment. It is not counted in n, so n = 57
// gives 58 characters.
std::string ruler(char c, std::size_t n) { return "'" + std::string(n, c); }

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One data card built field by field; a field that would begin right after a non-blank
// character gets one blank before it, so that two values never run together.
class Card {
 public:
  // n must not be negative, because the cast to size_t would turn it into a huge count.
  Card& x(int n) {
    text_.append(static_cast<std::size_t>(n), ' ');
    return *this;
  }
  // "12" followed by "3.5" becomes "12 3.5", while " 3.5" would be appended as it is. The added
  // blank moves everything after it one column to the right.
  Card& field(const std::string& f) {
    if (!text_.empty() && text_.back() != ' ' && !f.empty() && f.front() != ' ') text_ += ' ';
    text_ += f;
    return *this;
  }
  Card& i(std::int64_t v, int w) { return field(fmt_i(v, w)); }
  Card& g(double v, int w, int d) { return field(fmt_g(v, w, d)); }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Words of the records, each reached through its start in a whole array; a position outside
// the array marks the writing as failed and reads 0.
class Source {
 public:
  // Stays set once a read or a format has failed. The loops of the writer test it, so that a count
  // taken from a damaged record cannot keep them running.
  bool bad = false;
  std::string what;
  // pos counts from 1 and is compared as a 64-bit number before it is narrowed. The 0 returned on
  // failure lets the caller finish its card; the result has to be judged by bad, not by the value.
  std::int32_t in(std::span<const std::int32_t> a, std::int64_t pos, std::string_view name) {
    if (pos < 1 || pos > static_cast<std::int64_t>(a.size())) return fail(name), 0;
    return View1<const std::int32_t>(a)(static_cast<std::int32_t>(pos));
  }
  float re(std::span<const float> a, std::int64_t pos, std::string_view name) {
    if (pos < 1 || pos > static_cast<std::int64_t>(a.size())) return fail(name), 0.0f;
    return View1<const float>(a)(static_cast<std::int32_t>(pos));
  }
  void fail(std::string_view name) {
    // The first failure is kept, since later ones are often just consequences of the zeros it
    // returned.
    if (!bad) what = std::string(name);
    bad = true;
  }
};

// One record pair: integer and real words numbered from 1 at their starts.
struct Rec {
  // The record owns neither the source nor the arrays. Copies are cheap and report to the same
  // Source, which must outlive them.
  Source* s;
  std::span<const std::int32_t> K;
  std::span<const float> R;
  // Positions of word 1 in K and R, counted from 1. With kp = 101, word 3 is K's position 103.
  std::int64_t kp, rp;
  std::string_view name;
  std::int32_t i(std::int64_t w) const { return s->in(K, kp + w - 1, name); }
  float r(std::int64_t w) const { return s->re(R, rp + w - 1, name); }
  // Word k (from 0) of the block at w, w a word of the record kind that starts at kp (rp).
  template <class Kind>
  std::int32_t word_i(layout::WordOf<Kind> w, std::int64_t k = 0) const {
    return s->in(K, layout::word_index(kp, w, k), name);
  }
  template <class Kind>
  float word_r(layout::WordOf<Kind> w, std::int64_t k = 0) const {
    return s->re(R, layout::word_index(rp, w, k), name);
  }
  // The pair whose real words start at the block at w: a block that is a record of its own.
  template <class Kind>
  Rec reals_at(layout::WordOf<Kind> w) const {
    // The integer start kp is left as it is; just the origin of the real words moves.
    return {s, K, R, kp, layout::word_index(rp, w), name};
  }
  // The pair whose real words start at real word p.
  Rec reals_from(std::int64_t p) const { return {s, K, R, kp, rp + p - 1, name}; }
  // Real words left from word w on (for the catenary layout's length check).
  std::int64_t reals_from_start() const { return static_cast<std::int64_t>(R.size()) - rp + 1; }
};

// A body's DP records, read by their kinds' words (word k from 0 of the block at a word).
struct DpRec {
  Rec rec;
  std::int32_t i(kd::Word w, std::int64_t k = 0) const { return rec.word_i(w, k); }
  float r(rd::Word w, std::int64_t k = 0) const { return rec.word_r(w, k); }
  // The Kalman filter's block (the first format's, at kControllerBlock).
  float kalman(layout::word_t<rk::kLayout> w, std::int64_t k = 0) const {
    // The rk words count from the start of the controller block, not from the start of the body's
    // real DP record, hence the shift before the read.
    return rec.reals_at(rd::kControllerBlock).word_r(w, k);
  }
  // An estimated line's data, from the real record word p that KDYN gives for it.
  float line(std::int64_t p, layout::word_t<rk::line::kLayout> w, std::int64_t k = 0) const {
    // p counts from 1 at the start of the body's real DP record, so p = 1 is that record's first
    // real word. It is not a position in the whole RDYN array.
    return rec.reals_from(p).word_r(w, k);
  }
};

// Rec's reads of a record pair whose integer and real words the layouts KL and RL name, by
// those words only.
template <const auto& KL, const auto& RL>
struct TypedRec {
  // Held by reference, so the Rec must live at least as long as this view of it.
  const Rec& rec;
  std::int32_t i(layout::word_t<KL> w) const { return rec.word_i(w); }
  float r(layout::word_t<RL> w) const { return rec.word_r(w); }
  // Word k (from 0) of the block of reals that starts at w.
  float r_at(layout::word_t<RL> w, std::int32_t k) const { return rec.word_r(w, k); }
};

// An element's record pair: read by the element layouts' words, and by position for the words
// the layouts compute (tables, segments, buoys).
struct ElementRec : Rec {
  using Rec::i;
  using Rec::r;
  // These overloads would hide the by-position i and r of Rec if the using declarations above were
  // dropped.
  std::int32_t i(layout::word_t<ke::kLayout> w) const { return word_i(w); }
  float r(layout::word_t<re::kLayout> w) const { return word_r(w); }
  // Word k (from 0) of the block of reals that starts at w.
  float r_at(layout::word_t<re::kLayout> w, std::int32_t k) const { return word_r(w, k); }
};

// The element list holds MAXELM integer starts followed by MAXELM real starts. With IPELM = 50,
// MAXELM = 20 and k = 3 the starts are read at 52 and 72 of KBDY. The stride is the capacity
// MAXELM, not the number of elements in use.
ElementRec element(Source& s, const ElementLists& L, std::int32_t k) {
  const std::int32_t kp = s.in(L.KBDY, static_cast<std::int64_t>(L.IPELM) + k - 1, "element list");
  const std::int32_t rp =
      s.in(L.KBDY, static_cast<std::int64_t>(L.IPELM) + L.MAXELM + k - 1, "element list");
  return ElementRec{{&s, L.KELM, L.RELM, kp, rp, "element record"}};
}

// Word w of the body's index table.
std::int32_t body_word(Source& s, const ElementLists& L, body_store::IndexWord w,
                       std::string_view name = "body record") {
  return s.in(L.KBDY, w.position(), name);
}

// Kind 3 is a line given by tables of tension and angle, kind 4 one built of segments. The two
// share the line cards but have different record layouts.
bool is_line(std::int32_t kind) { return kind == 3 || kind == 4; }

// The layout of a segmented line; false when its counts do not fit its records.
bool segmented(const Rec& e, CatenaryRecord& cat) {
  // The starts are checked here because the view below is taken straight from kp, past the checks
  // of Source. The false result does not mark a failure by itself: equal_lines treats it as "not
  // equal", while the writing methods call fail.
  if (e.kp < 1 || e.kp > static_cast<std::int64_t>(e.K.size()) || e.rp < 1 ||
      e.rp > static_cast<std::int64_t>(e.R.size())) {
    return false;
  }
  const View1<const std::int32_t> k =
      View1<const std::int32_t>(e.K).from(static_cast<std::int32_t>(e.kp));
  const std::int64_t rwords = e.reals_from_start();
  // The length is passed as a 32-bit number, so a longer remainder is capped rather than wrapped
  // to a negative one.
  return catenary_record(k, static_cast<std::int32_t>(std::min<std::int64_t>(rwords, INT32_MAX)),
                         cat);
}

// Tells whether two elements can share one line characteristic. Fairlead, direction, pretension
// and other data of the single line are left out of the comparison. The Source is local, so an
// unreadable pair counts as different without failing the writing; the writer meets the same bad
// record when it reads it.
bool equal_lines(const ElementLists& L, std::int32_t i, std::int32_t j) {
  Source s;
  const ElementRec a = element(s, L, i), b = element(s, L, j);
  const std::int32_t kind = a.i(ke::ITYELM);
  if (s.bad || kind != b.i(ke::ITYELM) || !is_line(kind)) return false;
  const auto same_reals = [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t w = from; w <= to; ++w) {
      // Values are compared exactly, without a tolerance. The test of bad is needed because two
      // failed reads both give 0 and would look equal. A range with from above to holds no words
      // and counts as equal.
      if (a.r(w) != b.r(w) || s.bad) return false;
    }
    return true;
  };
  const auto same_ints = [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t w = from; w <= to; ++w) {
      if (a.i(w) != b.i(w) || s.bad) return false;
    }
    return true;
  };
  if (kind == 3) {
    const std::int32_t npth = a.i(ke::NPTH), nptv = a.i(ke::NPTV);
    // The counts must agree before any table is compared, since the word ranges below are worked
    // out from those of a alone. A line with an empty table matches no other line.
    if (npth != b.i(ke::NPTH) || nptv != b.i(ke::NPTV) || npth < 1 || nptv < 1) return false;
    // Distances, then tension, a table the reader leaves, and angle.
    const std::int64_t last = 14 + npth + nptv + 3 * static_cast<std::int64_t>(npth) * nptv;
    // With npth = 3 and nptv = 2 the distances end at word 19, tension takes 20 to 25, the skipped
    // table 26 to 31 and the angles 32 to 37, which is last.
    const bool eq =
        same_reals(re::kDistH.position(), 14 + npth + nptv) &&
        same_reals(15 + npth + nptv, 14 + npth + nptv + static_cast<std::int64_t>(npth) * nptv) &&
        same_reals(15 + npth + nptv + 2 * static_cast<std::int64_t>(npth) * nptv, last);
    return eq && !s.bad;
  }
  CatenaryRecord ca, cb;
  if (!segmented(a, ca) || !segmented(b, cb)) return false;
  // Equal counts give both records the same word positions, so ca's layout can serve for b as well
  // in the comparisons below.
  if (ca.NPTH != cb.NPTH || ca.NPTV != cb.NPTV || ca.NSEGM != cb.NSEGM ||
      ca.curve_words != cb.curve_words) {
    return false;
  }
  // Bottom option, segment count, curve words and every segment integer; then the anchor
  // depth, VMIN and VMAX, the tension limits, the slope, the segment reals and the elongation
  // curves. The buoy table belongs to the system, not to the characteristic.
  bool eq = a.i(kc::IBOTCO) == b.i(kc::IBOTCO) &&
            same_ints(ke::NSEGM.position(), kc::kCurveWords.position()) &&
            same_ints(ca.isegty(1), ca.ibuoy(ca.NSEGM)) &&
            a.r(CatenaryRecord::kZglb) == b.r(CatenaryRecord::kZglb);
  // With fewer than two vertical points there is no VMIN and VMAX pair to compare, and
  // characteristic writes zeros for them.
  if (ca.NPTV >= 2) eq = eq && same_reals(ca.vmin(), ca.vmax());
  // The range stops one word before the buoy table, so lines that differ just in their buoys still
  // share a characteristic.
  eq = eq && same_reals(ca.tmax(), ca.thmin()) && same_reals(ca.slope(), ca.buoys() - 1);
  return eq && !s.bad;
}

// --- Writing ---------------------------------------------------------------------------------

class Writer {
 public:
  Writer(const PositioningNames& n, std::int32_t nchw) : names_(n), nchw_(nchw) {}
  // Cards in the order of the input group. They wait here until WRPOS knows that nothing has
  // failed.
  std::vector<std::string> lines;
  // Shared by the records that WRPOS reads through this writer, so one bad word anywhere refuses
  // the whole group.
  Source src;

  // The title stands between two rulers and has no apostrophe, so the reader does not skip it as
  // it skips the rulers.
  void heading(char c, std::size_t n, std::string_view title) {
    lines.push_back(padded(ruler(c, n), 60));
    lines.push_back(padded(title, 60));
    lines.push_back(padded(ruler(c, n), 60));
  }
  void comment(std::string_view c) { lines.emplace_back(c); }
  void card(const Card& c) { lines.push_back(c.str()); }
  // Fw.d or its same-width exponent form; a value neither holds fails the writing.
  std::string f(double v, int w, int d, std::string_view field) {
    std::string s;
    if (fixed_field(v, w, d, s)) return s;
    src.fail(std::string(field) + " " + fmt_g(v, 12, 5) + " does not fit F" + std::to_string(w) +
             "." + std::to_string(d));
    // The asterisks keep the field's width so that the card can be completed. They do not reach
    // the output, because the failure just recorded drops the lines.
    return std::string(static_cast<std::size_t>(w), '*');
  }
  // Name slot k (from 1) of `slots` as a text line; fails the writing when it is not there or
  // does not fit a card.
  void name_line(std::span<const std::int32_t> slots, std::int64_t k, std::string_view what) {
    // With 4 characters to a word a slot takes 30 words, so slot 2 is words 31 to 60 and the array
    // must hold at least 60. The max avoids a division by zero before nchw_ itself is tested in
    // the next statement.
    const std::int64_t words = kNameChars / std::max(nchw_, 1);
    if (nchw_ <= 0 || kNameChars % nchw_ != 0 || k < 1 ||
        k * words > static_cast<std::int64_t>(slots.size())) {
      src.fail(std::string(what) + " name");
      return;
    }
    std::string text(kNameChars, ' ');
    const auto w = static_cast<std::int32_t>(words);
    HOLCHA(text,
           View1<const std::int32_t>(slots)
               .part(static_cast<std::int32_t>((k - 1) * words + 1), w)
               .all(),
           w);
    // An all-blank slot shrinks to an empty string, which is accepted and written as an empty
    // line.
    text = rtrim(text);
    // The reader takes a line that begins with an apostrophe for a comment.
    if (text.size() > kCardColumns || (!text.empty() && text.front() == '\'')) {
      src.fail(std::string(what) + " name");
      return;
    }
    lines.push_back(text);
  }
  void description(std::string_view c, std::span<const std::int32_t> TXT) {
    comment(c);
    // Two lines of 60 characters, so 30 words at 4 characters each. 60 must be a multiple of nchw_
    // so that the second line begins on a word: 8 divides 120 but not 60 and is refused.
    const std::size_t words = static_cast<std::size_t>(2 * 60 / std::max(nchw_, 1));
    if (nchw_ <= 0 || 60 % nchw_ != 0 || TXT.size() < words) {
      src.fail("description text");
      return;
    }
    lines.push_back(body_store::description_line(TXT, 1, nchw_));
    lines.push_back(body_store::description_line(TXT, 2, nchw_));
  }

  void force_elongation(const ElementRec& e, std::int64_t slot);
  void line_data(const ElementRec& e, std::int32_t iline, std::int32_t lichar, std::int32_t nbuoy);
  void characteristic(const ElementRec& e, std::int32_t lichar);
  void buoys(const ElementRec& e);
  void thruster(const Rec& t, std::int32_t j);
  void dp_system(const DpRec& d, std::span<const std::int32_t> TXDYN);
  void kalman_filter(const DpRec& d);

  // Refers to the caller's names, which must outlive the writer.
  const PositioningNames& names_;
  std::int32_t nchw_;
};

void Writer::force_elongation(const ElementRec& e, std::int64_t slot) {
  heading('-', 57, " FIXED FORCE ELONGATION");
  const std::int32_t npt = e.i(ke::NPTH), imeth = e.i(ke::IMODE);
  const std::int32_t intpom = e.i(ke::elongation::kInterpolation);
  const std::int32_t ehla = e.i(ke::elongation::kHlaExport);
  const float vemifi = e.r(re::elongation::kFrictionVelocity);
  // The optional items only where they differ from the reader's defaults.
  const bool optional = intpom != 1 || vemifi != 1.0E-5f || ehla != 0;
  comment(optional ? "'npt      imeth     exp     preten       dir        ang   intpom vemifi ehla"
                   : "'npt      imeth     exp     preten       dir        ang");
  Card c;
  c.x(2).i(npt, 3).x(3).i(imeth, 3).x(4).field(
      f(e.r(re::elongation::kDampingExponent), 10, 2, "exp"));
  c.x(1).g(e.r(re::kPretension), 10, 4);
  c.x(1).field(f(degrees(e.r(re::kDirection)), 10, 2, "dir"));
  c.x(1).field(f(degrees(e.r(re::kVerticalAngle)), 10, 2, "ang"));
  if (optional) c.x(1).i(intpom, 3).x(1).g(vemifi, 10, 4).x(1).i(ehla, 3);
  card(c);
  // The name follows directly after the card that carries the flag. slot is the name slot counted
  // by WRPOS, not the element number.
  if (ehla == 1) name_line(names_.elements, slot, "force-elongation element HLA");
  comment("'xbdy      ybdy      zbdy      xglb      yglb      zglb");
  Card p;
  // Six consecutive reals: the point in body coordinates, then in global ones. line_data takes
  // just the first three of the same block.
  for (std::int32_t w = 0; w < 6; ++w) p.g(e.r_at(re::kFairlead, w), 10, 4);
  card(p);
  comment("'dist          force        damp");
  // The force table uses the docking cone's table layout with a single direction, which is why the
  // first index below stays 1.
  const sysdb::cone::Layout t{npt, 1, sysdb::cone::kElementBase};
  for (std::int32_t k = 1; k <= npt && !src.bad; ++k) {
    Card r;
    r.x(1).field(f(e.r(t.radial(1, k)), 10, 4, "dist"));
    r.x(1).field(f(e.r(t.force(1, k)), 10, 4, "force"));
    r.x(1).field(f(e.r(t.damping(1, k)), 10, 4, "damp"));
    card(r);
  }
  comment("'ifmopo      ftime         btens");
  Card q;
  q.x(3).i(e.i(ke::kFailureMode), 1).x(1).field(f(e.r(re::kFailureTime), 17, 2, "ftime"));
  q.x(1).field(f(e.r(re::kBreakingStrength), 12, 1, "btens"));
  card(q);
}

void Writer::line_data(const ElementRec& e, std::int32_t iline, std::int32_t lichar,
                       std::int32_t nbuoy) {
  heading('-', 58, " LINE DATA");
  const std::int32_t kind = e.i(ke::ITYELM), imeth = e.i(ke::IMODE);
  // A tabulated line has no segment count, so 0 stands in for it. The place of the icpro word
  // depends on the segment and buoy counts, and wrong ones would pick up some other word.
  const std::int32_t nseg = kind == 4 ? e.i(ke::NSEGM) : 0;
  const std::int32_t icpro = e.i(ke::icpro_word(nseg, nbuoy));
  comment(icpro != 0 ? "'iline    lichar    imeth    iwirun    icpro"
                     : "'iline    lichar    imeth    iwirun");
  Card c;
  for (const std::int32_t v : {iline, lichar, imeth, e.i(kc::kWinchRun)}) c.x(3).i(v, 2).x(4);
  if (icpro != 0) c.x(3).i(icpro, 2);
  // Without icpro the card would end in the blanks that follow the last value, so they are cut.
  lines.push_back(rtrim(c.str()));
  comment("'xbdy        ybdy       zbdy");
  Card p;
  for (std::int32_t w = 0; w < 3; ++w) p.x(1).field(f(e.r_at(re::kFairlead, w), 10, 4, "xbdy"));
  card(p);
  // imeth decides which two values stand before the winch length: direction and pretension for 1,
  // direction and horizontal distance for 2, the anchor's x and y for 3. Any other method gets no
  // such card at all.
  const float dir = degrees(e.r(re::kDirection));
  struct Method {
    std::string_view comment;
    float a, b;
  };
  bool winch = true;
  Method m{};
  switch (imeth) {
    case 1:
      m = {"'dir         preten       xwinch", dir, e.r(re::kPretension)};
      break;
    case 2:
      m = {"'dir    xhor    xwinch", dir, e.r(re::kGivenDistance)};
      break;
    case 3:
      m = {"'xglb    yglb    xwinch", e.r(re::kAnchor), e.r_at(re::kAnchor, 1)};
      break;
    default:
      winch = false;
  }
  if (winch) {
    comment(m.comment);
    Card w;
    w.x(1).field(f(m.a, 10, 4, "line data")).x(1).field(f(m.b, 10, 4, "line data"));
    w.x(1).field(f(e.r(re::kWinchRunLength), 10, 4, "xwinch"));
    card(w);
  }
  comment("'ifmopo      ftime         btens");
  Card q;
  q.x(3).i(e.i(ke::kFailureMode), 1).x(1).field(f(e.r(re::kFailureTime), 17, 2, "ftime"));
  q.x(1).field(f(e.r(re::kBreakingStrength), 12, 1, "btens"));
  card(q);
}

// Writes the data shared by the lines numbered lichar, taken from one of them. COUNT has found the
// others equal, so it does not matter for these cards which line is passed in.
void Writer::characteristic(const ElementRec& e, std::int32_t lichar) {
  heading('-', 58, " LINE CHARACTERISTICS DATA");
  const std::int32_t kind = e.i(ke::ITYELM), npth = e.i(ke::NPTH), nptv = e.i(ke::NPTV);
  comment("'lichar    linpty     npth      nptv    vmin      vmax");
  // These are the first two words after the horizontal distances, 18 and 19 for npth = 3. With a
  // single vertical point the second would already belong to other data, so both are written as 0.
  const float vmin = nptv >= 2 ? e.r(14 + npth + 1) : 0.0f;
  const float vmax = nptv >= 2 ? e.r(14 + npth + 2) : 0.0f;
  Card c;
  // The input numbers the line types from 1: kind 3 is written as 1 and kind 4 as 2.
  c.x(2).i(lichar, 3).x(7).i(kind - 2, 3).x(7).i(npth, 3).x(7).i(nptv, 3);
  c.field(f(vmin, 10, 2, "vmin")).field(f(vmax, 10, 2, "vmax"));
  card(c);
  if (kind == 3) {
    comment("'disth");
    for (std::int32_t i = 1; i <= npth && !src.bad; ++i) card(Card().x(1).g(e.r(14 + i), 10, 4));
    comment("'distv");
    for (std::int32_t k = 1; k <= nptv && !src.bad; ++k)
      card(Card().x(1).g(e.r(14 + npth + k), 10, 4));
    comment("'iptv   ipth   staten        ang");
    // The record serves just to place the table words. A tabulated line has no segments, so the
    // two table counts are filled in by hand instead of through segmented.
    CatenaryRecord t;
    t.NPTH = npth;
    t.NPTV = nptv;
    for (std::int32_t iv = 1; iv <= nptv && !src.bad; ++iv) {
      for (std::int32_t ih = 1; ih <= npth && !src.bad; ++ih) {
        Card r;
        r.x(2).i(iv, 3).x(3).i(ih, 3).x(5).g(e.r(t.ordinate(CatOrdinate::TENSION, iv, ih)), 10, 4);
        r.x(1).field(f(degrees(e.r(t.ordinate(CatOrdinate::ANGLE, iv, ih))), 7, 2, "ang"));
        card(r);
      }
    }
    return;
  }
  CatenaryRecord cat;
  if (!segmented(e, cat)) {
    src.fail("segmented line record");
    return;
  }
  // A zero minimum tension is left out, and the heading and the card have to agree on that.
  const float thmin = e.r(cat.thmin());
  comment(thmin != 0.0f ? "'nseg   ibotco   slope   zglb       tmax       thmin"
                        : "'nseg   ibotco   slope   zglb       tmax");
  Card h;
  h.x(2)
      .i(cat.NSEGM, 3)
      .x(3)
      .i(e.i(kc::IBOTCO), 3)
      .x(1)
      .field(f(degrees(e.r(cat.slope())), 10, 2, "slope"));
  h.x(1).g(e.r(CatenaryRecord::kZglb), 10, 4).x(1).g(e.r(cat.tmax()), 10, 4);
  if (thmin != 0.0f) h.x(1).g(thmin, 10, 4);
  card(h);
  // The segments are written in two passes: first geometry, buoy and friction for all of them,
  // then the material data with any elongation curve right after its segment.
  comment("'iseg ieltyp  nel   ibuoy   sleng         fric");
  for (std::int32_t j = 1; j <= cat.NSEGM && !src.bad; ++j) {
    Card s;
    s.x(2)
        .i(j, 3)
        .x(3)
        .i(e.i(cat.isegty(j)), 3)
        .x(3)
        .i(e.i(cat.nel(j)), 3)
        .x(3)
        .i(e.i(cat.ibuoy(j)), 3);
    s.x(4).g(e.r(cat.segment(CatSegmentData::SLENG, j)), 10, 4);
    s.x(1).field(f(e.r(cat.segment(CatSegmentData::FRIC, j)), 10, 4, "fric"));
    // An elongation curve is kept as tensions: its kind is 2 whatever the input gave.
    const std::int32_t nea = e.i(cat.nea(j));
    if (nea != 0) s.x(1).i(nea, 3).x(1).i(2, 3);
    card(s);
  }
  comment("'iseg   dia       emod      emfac      uwia      watfac      cdn    cdl");
  // Start of the current segment's curve. The curves lie one behind another, so the position must
  // be carried through the segments in order.
  std::int64_t curve = cat.curves();
  for (std::int32_t j = 1; j <= cat.NSEGM && !src.bad; ++j) {
    Card s;
    s.x(1).i(j, 3);
    for (const CatSegmentData d :
         {CatSegmentData::DIA, CatSegmentData::EMOD, CatSegmentData::EMFACT, CatSegmentData::UWIA,
          CatSegmentData::WATFAC}) {
      s.g(e.r(cat.segment(d, j)), 11, 4);
    }
    s.field(f(e.r(cat.segment(CatSegmentData::CDN, j)), 7, 3, "cdn"));
    s.field(f(e.r(cat.segment(CatSegmentData::CDL, j)), 7, 3, "cdl"));
    card(s);
    const std::int32_t nea = e.i(cat.nea(j));
    // With curve = 200 and nea = 3 the tensions are words 200 to 202 and the strains 203 to 205,
    // and the next curve starts at 206. Counts of 0 or 1 write no table and leave the position
    // alone.
    if (nea > 1) {
      comment("'tension      strain");
      for (std::int32_t k = 0; k < nea && !src.bad; ++k) {
        card(Card().x(1).g(e.r(curve + k), 10, 4).x(1).g(e.r(curve + nea + k), 10, 4));
      }
      curve += 2 * static_cast<std::int64_t>(nea);
    }
  }
}

// Writes the system's buoys from one segmented line's record. The tables are packed, so at moves
// on by 2 * nfz after each buoy: with nfz = 2 the depths are at +0 and +1, the forces at +2 and
// +3, and the next buoy starts at +4.
void Writer::buoys(const ElementRec& e) {
  CatenaryRecord cat;
  if (!segmented(e, cat)) {
    src.fail("segmented line record");
    return;
  }
  std::int64_t at = cat.buoys();
  for (std::int32_t b = 1; b <= cat.NBUOY && !src.bad; ++b) {
    heading('-', 58, " BUOY DATA");
    const std::int32_t nfz = e.i(cat.nfz(b));
    comment("'ibuoy    nfz");
    card(Card().x(3).i(b, 3).x(3).i(nfz, 3));
    comment("'zbuoy        fbuoy");
    for (std::int32_t k = 0; k < nfz && !src.bad; ++k) {
      card(Card().x(1).g(e.r(at + k), 10, 4).x(1).g(e.r(at + nfz + k), 10, 4));
    }
    at += 2 * static_cast<std::int64_t>(nfz);
  }
}

void Writer::thruster(const Rec& rec, std::int32_t j) {
  const TypedRec<kt::kLayout, rt::kLayout> t{rec};
  heading('-', 58, " THRUSTER DATA");
  const std::int32_t type = t.i(kt::kType), ndir = t.i(kt::kTablePoints);
  const std::int32_t nsec = t.i(kt::kSectors), ehla = t.i(kt::kHlaExport);
  // Goes into the functions that place the limit and efficiency words. Words behind the direction
  // table also depend on ndir, and the rudder coefficient on nsec as well.
  const std::int32_t s = t.i(kt::kLimitSet);
  comment("'itrtyp    ndir    nzon");
  card(Card().x(3).i(type, 4).x(3).i(ndir, 4).x(3).i(nsec, 4));
  comment(ehla != 0 ? "'xthr      ythr      zthr       dirthr    force    facall    ehla"
                    : "'xthr      ythr      zthr       dirthr    force    facall");
  Card p;
  for (std::int32_t w = 0; w < 3; ++w) p.g(t.r_at(rt::kPosition, w), 10, 4);
  p.g(degrees(t.r(rt::kDirection)), 10, 4).g(t.r(rt::kThrust), 10, 4);
  p.g(t.r(rt::kThrustState), 10, 4);  // FACALL
  if (ehla != 0) p.x(1).i(ehla, 3);
  card(p);
  if (ehla == 1) name_line(names_.thrusters, j, "thruster HLA");
  // The reader's third card: the smallest direction change and the largest turning speed.
  comment("'tmima        dband     angl      angh");
  Card q;
  q.x(1).g(t.r(rt::kRiseTime), 10, 4).x(1).g(t.r(rt::kDeadBand), 10, 4);
  q.x(1).g(degrees(t.r(rt::kMinTurn)), 10, 4).x(1).g(degrees(t.r(rt::kTurnRate)), 10, 4);
  card(q);
  const float ktneg = t.r(rt::KTNEG), ktpos = t.r(rt::KTPOS);
  const bool screw = type == 6 || type == 7;
  // Types 6 and 7 get the diameter and both coefficients even when these are zero; other types get
  // them when at least one coefficient is set.
  const bool more = screw || ktneg != 0.0f || ktpos != 0.0f;
  comment(more ? "'fmin        fmax        diam        ktneg       ktpos" : "'fmin        fmax");
  Card m;
  m.x(1).g(t.r(rt::min_thrust(s)), 10, 4).x(1).g(t.r(rt::max_thrust(s)), 10, 4);
  if (more) {
    m.x(1).g(t.r(rt::kReferenceLength), 10, 4).x(1).g(ktneg, 10, 4).x(1).g(ktpos, 10, 4);
  }
  card(m);
  // The type picks the efficiency data: below 4 a single factor, 4 and 5 a table with one card
  // group per direction, 6 and 7 the rudder values. Higher types go straight on to the failure
  // card.
  if (type < 4) {
    comment("'fact");
    card(Card().x(1).g(t.r(rt::single_efficiency(s)), 10, 4));
  } else if (type <= 5) {
    for (std::int32_t i = 1; i <= ndir && !src.bad; ++i) {
      comment("'dir    fact   dang");
      Card d;
      d.x(1).field(f(degrees(t.r(rt::table_direction(s, i))), 10, 4, "dir"));
      d.x(1).field(f(t.r(rt::table_efficiency(s, ndir, i)), 10, 4, "fact"));
      d.x(1).field(f(degrees(t.r(rt::table_deviation(s, ndir, i))), 10, 4, "dang"));
      card(d);
    }
  } else if (screw) {
    // The rudder range is kept as the start of the second forbidden sector, the coefficient
    // per radian.
    comment("'rucoef      rudmax");
    Card r;
    // Dividing by degrees per radian turns a coefficient per radian into one per degree: 0.573
    // stored gives about 0.01 on the card.
    r.x(1).g(t.r(rt::rudder_coefficient(s, ndir, nsec)) / kNearestDegreesPerRadianF, 10, 4);
    r.x(1).g(degrees(t.r(rt::sector_start(s, ndir, 2))), 10, 4);
    card(r);
  }
  comment("'ifmoth   ftime");
  card(Card().x(3).i(t.i(kt::kFailureMode), 2).x(3).g(t.r(rt::kFailureTime), 10, 4));
}

// The reference keyword of a DP record, blank-trimmed.
std::string reference(const DpRec& d) {
  // The keyword is two words of four characters whatever nchw_ says, just long enough for GUIDANCE
  // and GBCIRCLE.
  std::array<std::int32_t, 2> w{d.i(kd::kReference), d.i(kd::kReference, 1)};
  std::string text(8, ' ');
  HOLCHA(text, w, 2);
  return rtrim(text);
}

// Any other keyword that is not blank is taken by dp_system as a reference body's name, which adds
// the card with irefxy and irefhd. A new reserved word must be added here or it would be written
// as a body.
bool reserved_reference(const std::string& r) {
  return r == "GLOBAL" || r == "EXTREF" || r == "HLAREF" || r == "GUIDANCE" || r == "GBCIRCLE";
}

void Writer::dp_system(const DpRec& d, std::span<const std::int32_t> TXDYN) {
  heading('=', 57, " DYNAMIC POSITIONING SYSTEM");
  description("'txdp, 2 lines", TXDYN);
  const std::int32_t idp = d.i(kd::kController);
  comment("'idp");
  card(Card().x(3).i(idp, 3));
  comment("'ifo1  ifo2  ifo6  idpmod  italoc  imadp");
  Card a;
  for (std::int32_t k = 0; k < 3; ++k) a.x(3).i(d.i(kd::kAllocationFlags, k), 3);
  a.x(3).i(d.i(kd::kState), 3).x(3).i(d.i(kd::kAllocationSwitch), 3);
  const std::int32_t imadp = d.i(kd::kManualDp);
  a.x(3).i(imadp, 3);
  card(a);
  // The DP names have fixed slots: 1 for the manual-DP force and 2 for the HLA reference further
  // down.
  if (imadp > 0) name_line(names_.dp, 1, "manual-DP force");
  const std::string chref = reference(d);
  // EXTREF and GUIDANCE do not get this far, as positioning_layout_gap has turned them back. What
  // remains is a blank or GLOBAL, HLAREF, GBCIRCLE or a body name.
  const bool circle = chref == "GBCIRCLE", body = !reserved_reference(chref) && !chref.empty();
  comment(chref == "GLOBAL" || chref.empty()
              ? "'xref      yref      dref     xloc     yloc"
              : "'xref      yref      dref     xloc     yloc   chref");
  Card r;
  if (circle) {
    // The circle keeps its centre and radius as given.
    for (std::int32_t k = 0; k < 3; ++k) r.g(d.r(rd::kOffset, k), 10, 4);
  } else {
    r.g(d.r(rd::kReference), 10, 4).g(d.r(rd::kReference, 1), 10, 4);
    // The third reference value is a heading and needs degrees. In the circle branch the third
    // value is a radius and must not be converted.
    r.g(degrees(d.r(rd::kReference, 2)), 10, 4);
  }
  r.g(d.r(rd::kReferencePoint), 10, 4).g(d.r(rd::kReferencePoint, 1), 10, 4);
  if (!(chref == "GLOBAL" || chref.empty())) r.x(1).field(chref);
  card(r);
  if (body) {
    comment("'irefxy   irefhd   poslpt");
    Card b;
    b.x(3).i(d.i(kd::kRelativePosition), 3).x(3).i(d.i(kd::kRelativeHeading), 3);
    b.x(3).g(d.r(rd::kFilterPeriod), 10, 4);
    card(b);
  }
  if (chref == "HLAREF") name_line(names_.dp, 2, "DP reference");
  comment("'iwind       wilpt       imaxth       thrmax");
  Card w;
  w.x(3).i(d.i(kd::kWindMode), 1).x(4).field(f(d.r(rd::kWindFilterPeriod), 10, 4, "wilpt"));
  w.x(4).i(d.i(kd::kThrustLimitation), 10).x(2);
  w.field(f(d.r(rd::kThrustLimit), 10, 2, "thrmax"));
  card(w);
  comment("'fstax         fstay       fstam");
  Card s;
  for (std::int32_t k = 0; k < 3; ++k) {
    s.x(1).field(f(d.r(rd::kIntegralStart, k), 10, 4, "fstax"));
  }
  card(s);
  kalman_filter(d);
}

void Writer::kalman_filter(const DpRec& d) {
  heading('-', 58, " KALMAN FILTER DATA");
  const std::int32_t iline = d.i(kd::kMode), istat = d.i(kd::kBiasModel);
  comment("'iline    istat");
  card(Card().x(3).i(iline, 3).x(3).i(istat, 3));
  comment("'dragx    dragy      dragm     vtyp      tsta");
  Card c;
  // Five consecutive reals: three drag values, then vtyp and tsta.
  for (std::int32_t k = 0; k < 5; ++k) c.g(d.kalman(rk::kDrag, k), 10, 4);
  card(c);
  const auto stf = [&](std::int32_t row, std::int32_t col) {
    // The 3 by 3 matrix is stored row by row from offset 0, so element (2,3) is word 3 * 1 + 3 - 1
    // = 5.
    return d.kalman(rk::kStiffness, 3 * (row - 1) + col - 1);
  };
  // Mode 2 writes the three diagonal terms, modes 3 and 4 the full matrix, and other modes no
  // stiffness. Mode 4 adds the line list that follows.
  if (iline == 2) {
    // The diagonal of the external stiffness, as stored.
    comment("'stflix   stfliy   stflid");
    Card s;
    for (std::int32_t k = 1; k <= 3; ++k) s.x(1).field(f(stf(k, k), 10, 4, "stfli"));
    card(s);
  } else if (iline == 3 || iline == 4) {
    comment("'stf(i,1)    stf(i,2)    stf(i,3)");
    for (std::int32_t k = 1; k <= 3; ++k) {
      card(Card().x(1).g(stf(k, 1), 10, 4).x(1).g(stf(k, 2), 10, 4).x(1).g(stf(k, 3), 10, 4));
    }
  }
  if (iline == 4) {
    // The block holds the number of lines, then one point count per line, then one real start per
    // line. With nnl = 2 the counts are words 1 and 2 and the starts words 3 and 4.
    const std::int32_t nnl = d.i(kd::kListCount);
    comment("'nnl");
    card(Card().x(3).i(nnl, 3));
    for (std::int32_t l = 1; l <= nnl && !src.bad; ++l) {
      namespace ln = rk::line;
      const std::int32_t nlt = d.i(kd::kListCount, l);
      const std::int32_t p = d.i(kd::kListCount, nnl + l);
      comment("'x0          y0");
      card(Card().x(1).g(d.line(p, ln::kAnchor), 10, 4).x(1).g(d.line(p, ln::kAnchor, 1), 10, 4));
      comment("'x1          y1");
      card(Card()
               .x(1)
               .g(d.line(p, ln::kAttachment), 10, 4)
               .x(1)
               .g(d.line(p, ln::kAttachment, 1), 10, 4));
      comment("'nlt");
      card(Card().x(3).i(nlt, 3));
      comment("'length      tension");
      // The table keeps nlt lengths followed by nlt tensions: with nlt = 3 the lengths are at
      // offsets 0 to 2 and the tensions at 3 to 5.
      for (std::int32_t k = 1; k <= nlt && !src.bad; ++k) {
        card(Card()
                 .x(1)
                 .g(d.line(p, ln::kTable, k - 1), 10, 4)
                 .x(1)
                 .g(d.line(p, ln::kTable, nlt + k - 1), 10, 4));
      }
    }
    comment("'nh");
    // The constant 0 is right because positioning_layout_gap refuses mode 4 when the record has
    // measured hawsers.
    card(Card().x(3).i(0, 3));
  }
  comment("'amx         amy        amr");
  Card m;
  for (std::int32_t k = 0; k < 3; ++k) m.x(1).g(d.kalman(rk::kMasses, k), 10, 4);
  card(m);
  static constexpr std::array<std::string_view, 3> kGain = {
      "'gmatx1      gmatx2", "'gmaty1      gmaty2", "'gmatd1      gmatd2"};
  for (std::int32_t k = 0; k < 3; ++k) {
    // View1 counts from 1 while k counts from 0.
    comment(View1(kGain)(k + 1));
    // The gains are stored as three first gains, then three second ones, so k = 1 pairs words 1
    // and 4.
    card(Card()
             .x(1)
             .g(d.kalman(rk::kControlGains, k), 10, 4)
             .x(1)
             .g(d.kalman(rk::kControlGains, 3 + k), 10, 4));
  }
  static constexpr std::array<std::string_view, 3> kFilter = {
      "'rkx1        rkx2       rkx3       rkx4", "'rky1        rky2       rky3       rky4",
      "'rkd1        rkd2       rkd3       rkd4"};
  for (std::int32_t k = 0; k < 3; ++k) {
    comment(View1(kFilter)(k + 1));
    Card g;
    // Four groups of three, one value per direction in each group. The card for k = 1 collects
    // words 1, 4, 7 and 10.
    for (std::int32_t j = 0; j < 4; ++j) g.x(1).g(d.kalman(rk::kFilterGains, 3 * j + k), 10, 4);
    card(g);
  }
}

// The body's DP records, from the starts its record holds.
DpRec dp_records(Source& s, const ElementLists& L, std::span<const std::int32_t> KDYN,
                 std::span<const float> RDYN) {
  return DpRec{Rec{&s, KDYN, RDYN, body_word(s, L, body_store::BodyIdx::kDpRecord, "DP record"),
                   body_word(s, L, body_store::BodyIdx::kDpRealRecord, "DP record"), "DP record"}};
}

Rec thruster_records(Source& s, const ElementLists& L, std::span<const std::int32_t> KTHR,
                     std::span<const float> RTHR, std::int32_t MAXTHR, std::int32_t j) {
  // The thruster lists lie behind the two element lists. With IPELM = 50, MAXELM = 20 and MAXTHR =
  // 5 they begin at 90, so thruster 2 has its integer start at 91 and its real start at 96.
  const std::int64_t first =
      static_cast<std::int64_t>(L.IPELM) + 2 * static_cast<std::int64_t>(L.MAXELM);
  return Rec{&s,
             KTHR,
             RTHR,
             s.in(L.KBDY, first + j - 1, "thruster list"),
             s.in(L.KBDY, first + MAXTHR + j - 1, "thruster list"),
             "thruster record"};
}

}  // namespace

// equal is set but not cleared, so the caller has to make it false before the call.
void EQDATA(const ElementLists& L, std::int32_t i, std::int32_t j, bool& equal) {
  if (equal_lines(L, i, j)) equal = true;
}

// Gives equal lines one number in ICHAR and marks the first of them in IFIRST; other elements keep
// 0. MATCH is scratch space. For lines A, B, A, B the first pass numbers 1 and 3 as 1 and the
// second numbers 2 and 4 as 2, so ICHAR is 1, 2, 1, 2 and IFIRST is 1, 1, 0, 0.
void COUNT(const ElementLists& L, std::int32_t NELM, std::span<std::int32_t> ICHAR,
           std::span<std::int32_t> IFIRST, std::span<std::int32_t> MATCH) {
  // The shortest array limits the work, so elements beyond it are left unnumbered. WRPOS checks
  // the sizes of ICHAR and IFIRST beforehand.
  const std::int32_t n = std::min<std::int32_t>(
      NELM, static_cast<std::int32_t>(std::min({ICHAR.size(), IFIRST.size(), MATCH.size()})));
  const View1<std::int32_t> number(ICHAR), first(IFIRST), matched(MATCH);
  for (std::int32_t k = 1; k <= n; ++k) number(k) = first(k) = matched(k) = 0;
  std::int32_t count = 0;
  Source s;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!is_line(element(s, L, i).i(ke::ITYELM))) continue;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) {
        // A line already matched to an earlier one opens no number of its own.
        if (first(i) == 0 && matched(i) == 0) {
          first(i) = matched(i) = 1;
          number(i) = ++count;
        }
      } else if (matched(j) == 0) {
        bool equal = false;
        EQDATA(L, i, j, equal);
        if (equal) {
          if (first(i) == 0) {
            first(i) = 1;
            ++count;
          }
          matched(j) = 1;
          // count is still the number of line i here, because no other line opens a number during
          // its pass.
          number(j) = count;
        }
      }
    }
  }
}

// Returns the name of the first data group that the writer has no layout for, or an empty string
// when writing can go ahead. The writing methods rely on this: it has already excluded docking
// cones, other element kinds, controllers other than 2 and the DP references whose data lie
// elsewhere. Reads go through a local Source, so a failed one counts as 0 here.
std::string positioning_layout_gap(const ElementLists& L, std::int32_t NELM, std::int32_t IPOSFL,
                                   std::span<const std::int32_t> KTHR, std::int32_t NTHR,
                                   std::int32_t ITHRFL, std::int32_t MAXTHR,
                                   std::span<const std::int32_t> KDYN, std::int32_t IDYNFL) {
  Source s;
  if (IPOSFL == 1) {
    for (std::int32_t k = 1; k <= NELM; ++k) {
      const ElementRec e = element(s, L, k);
      switch (e.i(ke::ITYELM)) {
        case ke::kForceElongation:
          if (e.i(ke::IMODE) == ke::kDockingCone) return "DOCK CONE POSI";
          break;
        case ke::kBerthingFender:
          return "BERT FEND DATA";
        case ke::kBumper:
          return "BUMP DATA";
        case 3:
        case 4:
          break;
        default:
          return "CATE SYST DATA";
      }
    }
  }
  // Lifting surfaces belong to the group whatever part is written.
  if ((IPOSFL == 1 || ITHRFL == 1 || IDYNFL == 1) &&
      body_word(s, L, body_store::BodyIdx::kLiftSurfaceCount) > 0) {
    return "LIFT AND DRAG";
  }
  if (ITHRFL == 1) {
    if (body_word(s, L, body_store::BodyIdx::kThrusterModel) == 2) return "THRU SYST DATA";
    for (std::int32_t j = 1; j <= NTHR; ++j) {
      // The real array is passed empty, since just integer words are looked at here; a real read
      // through this record would fail.
      const Rec rec = thruster_records(s, L, KTHR, {}, MAXTHR, j);
      const TypedRec<kt::kLayout, rt::kLayout> t{rec};
      const std::int32_t type = t.i(kt::kType);
      // The reader takes no forbidden sectors of a rotatable thruster.
      if ((type == 4 || type == 5) && t.i(kt::kSectors) > 0) return "THRU DATA";
    }
  }
  if (IDYNFL == 1) {
    if (body_word(s, L, body_store::BodyIdx::kDpGroupKind) == 2) return "DYNA POSI CONT";
    const DpRec d = dp_records(s, L, KDYN, {});
    switch (d.i(kd::kController)) {
      case 1:
        return "PID CONT DATA";
      case 2:
        break;
      case 3:
        return "EXTE DYNA POSI";
      case 4:
        return "TOLB DYNA POSI";
      case 5:
        return "VELO CONT DATA";
      default:
        return "DYNA POSI SYST";
    }
    // An external reference's point count and a guidance path lie outside these records, and
    // so do the measured hawsers' identifiers.
    const std::string r = reference(d);
    if (r == "EXTREF" || r == "GUIDANCE") return "DYNA POSI SYST";
    if (d.i(kd::kMode) == 4) {
      const std::int32_t nnl = d.i(kd::kListCount);
      // A negative count is tested first, because the place of the hawser word is worked out from
      // nnl.
      if (nnl < 0 || d.i(kd::hawser_block(nnl)) != 0) return "KALM FILT DATA";
    }
  }
  return {};
}

// Writes the positioning group for the parts whose flag is 1. ierr is 0 on success and 1 when a
// part has no layout, with nothing written. It is -1 when the work array fails, and the lines
// gathered up to then are still written. For bad record data refuse_group reports through it.
void WRPOS(std::span<std::int32_t> IWA, std::span<const std::int32_t> TXPOS, const ElementLists& L,
           std::int32_t NELM, std::int32_t IPOSFL, std::span<std::int32_t> ICHAR,
           std::span<std::int32_t> IFIRST, std::span<const std::int32_t> KTHR,
           std::span<const float> RTHR, std::int32_t NTHR, std::int32_t ITHRFL, std::int32_t MAXTHR,
           std::span<const std::int32_t> KDYN, std::span<const float> RDYN, std::int32_t IDYNFL,
           std::span<const std::int32_t> TXDYN, std::int32_t NCHW, std::int32_t NTEST,
           std::span<const std::string> CHTEST, std::span<const std::int32_t> ITEST,
           const PositioningNames& names, LineSink& out, std::int32_t lunpri, int& ierr) {
  ierr = 0;
  std::int32_t log1 = 0, log2 = 0, perr = 0;
  INILOG(log1, log2);
  const std::int32_t iprint = IPRINT(NTEST, CHTEST, ITEST, kName, lunpri, perr);
  if (iprint > 0) ENTMES(kName, lunpri);
  // Closes what INILOG and ENTMES opened, so each way out of the routine has to pass through it.
  const auto leave = [&] {
    if (iprint > 0) LEAMES(kName, lunpri);
    ENDLOG(kName, log1, log2);
  };
  if (IPOSFL != 1 && ITHRFL != 1 && IDYNFL != 1) return leave();

  const std::string gap =
      positioning_layout_gap(L, NELM, IPOSFL, KTHR, NTHR, ITHRFL, MAXTHR, KDYN, IDYNFL);
  if (!gap.empty()) {
    const std::string warning =
        " *** WARNING ***  POSITIONING SYSTEM DATA NOT WRITTEN, NO LAYOUT FOR :";
    // On the print file and on the terminal, once when they are one.
    for (const std::int32_t unit : {lunpri, kConsole}) {
      write_line(unit, warning);
      write_line(unit, "                  " + gap);
      if (lunpri == kConsole) break;
    }
    ierr = 1;
    return leave();
  }

  Writer w(names, NCHW);
  // The readers read two description lines right after the group key, whatever follows.
  w.description("'txpos, 2 lines", TXPOS);

  // Lines written before a failure of the numbering's work array still go out.
  bool numbering_failed = false;
  if (IPOSFL == 1 && NELM > 0) {
    std::int64_t slot = 0;
    std::vector<std::int32_t> lines_at;
    std::int32_t previous = 0;
    for (std::int32_t k = 1; k <= NELM && !w.src.bad; ++k) {
      const ElementRec e = element(w.src, L, k);
      const std::int32_t kind = e.i(ke::ITYELM);
      // Neighbouring lines share one name slot and any other element takes its own. The kinds
      // force-elongation, line, line, force-elongation get slots 1, 2, 2 and 3.
      if (!(is_line(kind) && is_line(previous))) ++slot;
      previous = kind;
      // Force-elongation elements are written during this pass, lines are just noted. All lines
      // therefore follow as one catenary system, even if the two kinds alternate in the list.
      if (kind == ke::kForceElongation) w.force_elongation(e, slot);
      if (is_line(kind)) lines_at.push_back(k);
    }
    if (!lines_at.empty() && !w.src.bad) {
      // Checked here because COUNT would quietly number fewer elements, while the code below
      // indexes both arrays up to NELM.
      const bool fits = ICHAR.size() >= static_cast<std::size_t>(NELM) &&
                        IFIRST.size() >= static_cast<std::size_t>(NELM);
      if (!fits) w.src.fail("numbering arrays");
      std::int32_t iptr = 0, e1 = 0, e2 = 0;
      if (fits) DEFAL1(IWA, kMatchArray, NELM, 1, iptr, 200, e1);
      if (fits && e1 >= 0) {
        // The matching marks are needed during COUNT alone, so their space in IWA is given back
        // right after it.
        COUNT(L, NELM, ICHAR, IFIRST, View1<std::int32_t>(IWA).part(iptr, NELM).all());
        DMSFRE(IWA, kMatchArray, 210, e2);
      }
      // Either error skips the catenary system, and the flag then skips the thrusters and the DP
      // system too.
      if (fits && (e1 < 0 || e2 < 0)) {
        numbering_failed = true;
      } else if (fits) {
        const View1<const std::int32_t> number(ICHAR), first(IFIRST);
        // The system's HLA name sits in the slot of its first line.
        std::int64_t system_slot = 0;
        {
          std::int32_t before = 0;
          std::int64_t sl = 0;
          // Repeats the slot count of the first pass up to the first line: with one
          // force-elongation element before it, the system's name is in slot 2.
          for (std::int32_t k = 1; k <= lines_at.front(); ++k) {
            const std::int32_t kind = element(w.src, L, k).i(ke::ITYELM);
            if (!(is_line(kind) && is_line(before))) ++sl;
            before = kind;
          }
          system_slot = sl;
        }
        // Every segmented line carries the system's buoy table; the first one gives it.
        std::int32_t nbuoy = 0, buoy_line = 0;
        // The buoy count must be known before the first line card, because line_data needs it to
        // find the icpro word of each line, tabulated ones included.
        for (const std::int32_t k : lines_at) {
          const ElementRec e = element(w.src, L, k);
          if (e.i(ke::ITYELM) == 4) {
            nbuoy = e.i(ke::NBUOY);
            buoy_line = k;
            break;
          }
        }
        w.heading('=', 57, " CATENARY SYSTEM DATA");
        const ElementRec head = element(w.src, L, lines_at.front());
        if (head.i(kc::kHlaExport) == 1) {
          w.heading('-', 58, " HLA EXPORT");
          w.name_line(names.elements, system_slot, "catenary system HLA");
        }
        std::int32_t iline = 0;
        for (const std::int32_t k : lines_at) {
          w.line_data(element(w.src, L, k), ++iline, number(k), nbuoy);
        }
        // The numbers run from 1 without gaps, so the largest is also how many characteristics
        // there are. Elements that are not lines hold 0 and do not affect it.
        const std::int32_t nchar = *std::max_element(ICHAR.begin(), ICHAR.begin() + NELM);
        for (std::int32_t c = 1; c <= nchar && !w.src.bad; ++c) {
          for (const std::int32_t k : lines_at) {
            // One line per number has the first mark, so each characteristic is written once, in
            // the order the line cards refer to them.
            if (number(k) == c && first(k) == 1) {
              w.characteristic(element(w.src, L, k), c);
              break;
            }
          }
        }
        // Without a segmented line there is no buoy table to read.
        if (buoy_line > 0) w.buoys(element(w.src, L, buoy_line));
      }
    }
  }

  if (!numbering_failed && ITHRFL == 1) {
    for (std::int32_t j = 1; j <= NTHR && !w.src.bad; ++j) {
      w.thruster(thruster_records(w.src, L, KTHR, RTHR, MAXTHR, j), j);
    }
  }
  if (!numbering_failed && IDYNFL == 1 && !w.src.bad) {
    w.dp_system(dp_records(w.src, L, KDYN, RDYN), TXDYN);
  }

  // This has to come before the output loop: the sink gets nothing from a group in which any read,
  // name or number has failed.
  if (w.src.bad) {
    w.lines.clear();
    refuse_group(kName, w.src.what + " (POSITIONING SYSTEM DATA)", lunpri, 100, ierr);
    return leave();
  }
  for (const std::string& l : w.lines) out.put(l);
  if (numbering_failed) {
    // Set after the lines have gone out, so the caller must take -1 as a sign that the group
    // written is incomplete.
    ierr = -1;
    ERRMES(kName, 200, lunpri, ierr);
  }
  leave();
}

}  // namespace orva
