// A catenary mooring system: LINE DATA, LINE CHAR DATA and BUOY DATA.
#include "sysdesc/catenary_system.h"

#include <algorithm>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "lines/axial_stiffness.h"
#include "lines/catenary_record.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {

namespace {

namespace kl = sysdb::kelm;
namespace kc = sysdb::kelm_catenary;
namespace rl = sysdb::relm;

// The first-scan lists, indexed by the system-wide line number: the line's characteristic
// number and its integer and real record lengths.
constexpr std::int32_t kCharList = sysdb::ipdms::kLineCharacteristics;
constexpr std::int32_t kIntLengths = sysdb::ipdms::kLineIntWords;
constexpr std::int32_t kRealLengths = sysdb::ipdms::kLineRealWords;

// FINDID gives back the 1-based position of the keyword in this table and Entry names the same
// positions, so the two must change together. Each keyword is padded to 12 characters. The order
// is also the order in which the groups must be given, because run compares positions.
const std::array<std::string, 4> kTable = {"HLA EXPO    ", "LINEDATA    ", "LINECHARDATA",
                                           "BUOYDATA    "};
enum Entry : std::int32_t { kHla = 1, kLine, kChar, kBuoy };

void message(std::int32_t lpu, std::initializer_list<std::string_view> lines) {
  PRILFD(1, lpu);
  for (const std::string_view l : lines) write_line(lpu, l);
}

std::string dashes(std::size_t n, char c) { return std::string(n, c); }

void framed(std::string_view heading, char c, std::int32_t lpu) {
  PRILFD(2, lpu);
  PRITEX(dashes(heading.size(), c), lpu);
  PRITEX(heading, lpu);
  PRITEX(dashes(heading.size(), c), lpu);
}

// Reading one system. Line i (1..nline) of the system is line first_line + i - 1 of the lists.
class CatenaryRead {
 public:
  // Copies the pass number, the print unit and the print level once, so one object serves one pass
  // over one system. All counters and running positions start afresh with it; what the first pass
  // learns reaches the second only through the call and the context, which are held by reference
  // and must outlive the object.
  explicit CatenaryRead(PositioningCall& c)
      : c_(c), ctx_(c.body.ctx), scan_(c.body.ctx.scan), lpu_(c.body.ctx.lpu),
        amount_(c.body.ctx.ifile) {}
  void run();

 private:
  // A counted input error.
  void error() { ctx_.count_error(); }
  // Reports `text` and counts it when the check fails.
  void checked(bool fails, std::string_view text) {
    if (!fails) return;
    message(lpu_, {text});
    error();
  }
  bool decoded() const { return FRSTAT() == 0; }
  void finish(std::int32_t label) { ERRMES("RECAT", label, lpu_, ctx_.nerr); }
  // Line i's entry of list `list`; nullptr when it lies outside the list.
  std::int32_t* list(std::int32_t array, std::int32_t i) const {
    const View1<std::int32_t> l = ctx_.ints(array);
    const std::int32_t k = c_.first_line + i - 1;
    return k >= 1 && k <= l.size() ? &l(k) : nullptr;
  }
  std::int32_t lichar_of(std::int32_t i) const {
    // A line outside the list gives 0, which end_of_group refuses as a characteristic number
    // because those start at 1.
    const std::int32_t* p = list(kCharList, i);
    return p ? *p : 0;
  }
  // The integer and real records of line i in the second pass. The view is empty in the first
  // pass, when the line has no length, or when the record does not fit in the array, so callers
  // test the size before they index.
  View1<std::int32_t> kelm(std::int32_t i) const;
  View1<float> relm(std::int32_t i) const;

  bool hla_export();
  void line_data();
  void characteristic();
  void buoy();
  bool end_of_group();

  // The sub-readers' steps.
  bool char_card1(std::int32_t& lichar, std::int32_t& linpty, std::int32_t& npth,
                  std::int32_t& nptv, float& vmin, float& vmax);
  void size_characteristic(std::int32_t lichar, std::int32_t linpty, std::int32_t npth,
                           std::int32_t nptv);
  bool read_table(View1<float> r, std::int32_t npth, std::int32_t nptv);
  bool read_segments(View1<std::int32_t> k, View1<float> r, CatenaryRecord& rec,
                     std::int32_t linpty, std::int32_t lichar);

  PositioningCall& c_;
  ReaderContext& ctx_;
  const std::int32_t scan_, lpu_, amount_;
  // The counts are of the groups met so far, and serve as the number that the next LINE, LINE CHAR
  // or BUOY card must carry. buoy_offset_ is the number of real words taken by the tables of
  // earlier buoys, and hla_ becomes 1 once an HLA group has been seen.
  std::int32_t nline_ = 0, nchar_ = 0, nbuoy_ = 0, buoy_offset_ = 0, hla_ = 0;
  // One-based start of the next line's records, moved on by line_data in the second pass.
  std::int32_t next_int_ = 1, next_real_ = 1;
  std::int32_t last_entry_ = 0;
};

View1<std::int32_t> CatenaryRead::kelm(std::int32_t i) const {
  if (scan_ != 2) return {};
  // The length was worked out in the first pass: size_characteristic set it and buoy added to it.
  const std::int32_t* n = list(kIntLengths, i);
  std::int32_t status = 0;
  // The starts are zero-based in their vector and pushed by line_data, so i must be a line that
  // line_data has already begun; at() throws for any other.
  const auto at = static_cast<std::size_t>(i - 1);
  const View1<std::int32_t> v =
      c_.ints.subview(c_.line_int_starts.at(at), n ? *n : 0, status);
  return status == 0 ? v : View1<std::int32_t>();
}

View1<float> CatenaryRead::relm(std::int32_t i) const {
  if (scan_ != 2) return {};
  const std::int32_t* n = list(kRealLengths, i);
  std::int32_t status = 0;
  const auto at = static_cast<std::size_t>(i - 1);
  const View1<float> v = c_.reals.subview(c_.line_real_starts.at(at), n ? *n : 0, status);
  return status == 0 ? v : View1<float>();
}

// Reads groups until a card matches none of the keywords, sends each to its own reader, then lets
// end_of_group check the system as a whole. The first pass only measures the records and the work
// space; the second prints, checks the values and fills the records. Both must walk through the
// cards in the same way, or the lengths found in the first would not fit the data stored in the
// second.
void CatenaryRead::run() {
  BodyRunning::Positioning& st = c_.body.running.positioning;
  FRCARD();
  if (scan_ == 2) {
    framed("== CATENARY MOORING LINE SYSTEM ==", '=', lpu_);
    // A body may hold one catenary system. The test belongs to the second pass only, and the body
    // number is noted before any group is read, so a second system is refused even when the first
    // one had errors.
    if (st.catenary_body == c_.body.ibdy) {
      FRSKIP(0);
      message(lpu_, {" *** ERROR, Catenary system data has already been read for this body"});
      error();
      finish(8200);
      return;
    }
    st.catenary_body = c_.body.ibdy;
  }
  IdWords words;
  while (true) {
    FRRWND();
    std::int32_t e = 0, status = 0;
    FINDID(kTable, words, 4, e, scan_, ctx_.ifile, ctx_.irunmo, ctx_.iterm, lpu_, status);
    if (status == findid::kEndOfFile) {
      // -999 marks the end of the input and is not a count of errors; it replaces whatever count
      // was held.
      ctx_.nerr = -999;
      finish(550);
      return;
    }
    if (status == findid::kEmptyCard) {
      // An empty card is counted as an error, but reading goes on with the next card so that later
      // errors are found in the same run.
      error();
      FRCARD();
      continue;
    }
    // Any other negative status is taken as the normal end of the group, not as an error.
    if (status < 0) break;
    // Positions in kTable may repeat but not fall: LINEDATA (2) after LINECHARDATA (3) stops the
    // reading. The later steps depend on it: a characteristic sizes only the lines already listed,
    // and a buoy adds its room to lengths the characteristics have set.
    if (e < last_entry_) {
      message(lpu_, {" *** ERROR, CATERNARY MOORING LINE SYSTEM DATA",
                     "            MUST BE GIVEN IN CORRECT ORDER :",
                     "            FIRST LINE DATA",
                     "            THEN LINE CHARACTERISTICS DATA",
                     "            AT LAST BUOY DATA"});
      error();
      finish(8300);
      return;
    }
    last_entry_ = e;
    switch (e) {
      case kHla:
        // False means the input ended inside the group, and hla_export has already reported it.
        if (!hla_export()) return;
        break;
      case kLine:
        line_data();
        break;
      case kChar:
        characteristic();
        break;
      default:
        buoy();
        break;
    }
    // The group readers return nothing, so an end of input met inside them is seen here through
    // the marker.
    if (ctx_.nerr == -999) {
      finish(550);
      return;
    }
  }
  if (!end_of_group()) return;
  // The lengths are handed to the caller only when the group ended well. A line without a list
  // entry still gets a 0, so that the two vectors have one element per line.
  for (std::int32_t i = 1; i <= nline_; ++i) {
    const std::int32_t* ni = list(kIntLengths, i);
    const std::int32_t* nr = list(kRealLengths, i);
    c_.line_ints.push_back(ni ? *ni : 0);
    c_.line_reals.push_back(nr ? *nr : 0);
  }
}

// Notes that the system is to be exported and reads the name used for it. The flag is set in both
// passes and end_of_group copies it into every line's record, which works because this group
// cannot come after the line data.
bool CatenaryRead::hla_export() {
  hla_ = 1;
  if (scan_ == 1) {
    FRCARD();
    FRSKIP(0);
    return true;
  }
  if (amount_ >= 2) {
    framed("-- CATENARY HLA EXPORT --", '-', lpu_);
    PRILFD(1, lpu_);
  }
  std::string name;
  const std::int32_t status = ctx_.read_text(name, 120);
  if (status == -999) {
    ctx_.nerr = -999;
    finish(550);
    return false;
  }
  if (status == -1) {
    error();
  } else {
    // The name is stored only when the caller supplied text space; it is still read and printed
    // otherwise.
    if (!c_.text.empty()) CHAHOL(name, c_.text.all(), 120);
    if (amount_ >= 2) {
      PRITEX("CATENARY HLA NAME - CHPHLA:", lpu_);
      PRITEX(name, lpu_);
      PRILFD(1, lpu_);
    }
  }
  FRCARD();
  return true;
}

// LINE DATA: which characteristic the line uses (both passes), its fairlead and initial state.
void CatenaryRead::line_data() {
  // Counted before anything can fail, so a faulty line keeps its number and the lines after it are
  // not reported as out of order.
  ++nline_;
  if (scan_ == 1) {
    // Every line takes its place in the lists, so that line numbers stay aligned.
    if (!ctx_.add_scratch_item(0, 0, 0)) {
      FRSKIP(0);
      return;
    }
    FRCARD();
    std::int32_t iline = 0, lichar = 0;
    // The first pass needs only the characteristic number, since that is what size_characteristic
    // uses to find the lines it must size. The other values on the cards are read in the second
    // pass.
    FRINT2(iline, lichar);
    if (!decoded()) {
      error();
    } else if (iline != nline_) {
      message(lpu_, {"     *** ERROR,LINES MUST BE GIVEN IN INCREASING ORDER"});
      error();
    } else {
      *list(kCharList, nline_) = lichar;
    }
    FRSKIP(0);
    return;
  }
  // Reading pass: the line's records start at the running positions.
  c_.line_int_starts.push_back(next_int_);
  // Both starts are pushed before the first return, so kelm and relm can be called for every line
  // up to nline_, even one whose cards fail. With lengths of 40 and 52 integer words, the first
  // line starts at 1, the second at 41 and the third at 93.
  c_.line_real_starts.push_back(next_real_);
  const std::int32_t* ni = list(kIntLengths, nline_);
  const std::int32_t* nr = list(kRealLengths, nline_);
  next_int_ += ni ? *ni : 0;
  next_real_ += nr ? *nr : 0;
  const View1<std::int32_t> k = kelm(nline_);
  const View1<float> r = relm(nline_);

  framed("-- MOORING LINE DATA --", '-', lpu_);
  FRCARD();
  std::int32_t iline = 0, lichar = 0, imeth = 0, iwirun = 0, icpro = 0;
  FRINT5(iline, lichar, imeth, iwirun, icpro);
  if (!decoded()) {
    error();
    FRSKIP(0);
    return;
  }
  if (iline != nline_) {
    PRITEX("*** ERROR,LINES MUST BE GIVEN IN INCREASING ORDER", lpu_);
    error();
    return;
  }
  // A line without records names a characteristic that was never given: the end of the group
  // reports it.
  const bool stored = k.size() >= 8 && r.size() >= 13;
  // Out-of-range values are not an error here: anything below 0 counts as 0 and anything above 1
  // as 1.
  icpro = std::clamp(icpro, 0, 1);
  // Bad options are noted now and counted after printing, so that the printed line can carry the
  // error mark and one run shows both.
  const bool meth_bad = imeth < 1 || imeth > 3;
  const bool winch_bad = iwirun < 0 || iwirun > 1;
  if (amount_ >= 2) {
    PRILFD(2, lpu_);
    PRIINT("LINE NUMBER", "ILINE", iline, 0, "", lpu_);
    PRIINT("USES LINE CHARACTERISTICS NUMBER", "LICHAR", lichar, 0, "", lpu_);
  }
  static constexpr std::array<std::string_view, 3> kMethods = {
      "TENSION - LOCAL DIR.", "DISTANCE - LOCAL DIR.", "COORDINATES"};
  if (amount_ >= 2 || meth_bad) {
    PRIINT("INITIALIZATION METHOD", "IMETH", imeth, meth_bad ? 1 : 0,
           meth_bad ? "" : View1{kMethods}(imeth), lpu_);
  }
  if (amount_ >= 2 || winch_bad) {
    PRIINT("WINCH RUN OPTION", "IWIRUN", iwirun, winch_bad ? 1 : 0,
           iwirun == 0 ? "WINCH IS NOT RUN" : "WINCH MAY BE RUN", lpu_);
  }
  if (amount_ >= 2) {
    PRIINT("Save line profile", "ICPRO", icpro, 0,
           icpro == 1 ? "Profiles are saved" : "Profiles are NOT saved", lpu_);
  }
  if (meth_bad) error();
  if (winch_bad) error();

  FRCARD();
  float xloc = 0, yloc = 0, zloc = 0;
  FRREA3(xloc, yloc, zloc);
  if (!decoded()) {
    error();
    FRSKIP(0);
    return;
  }
  if (amount_ >= 2) {
    PRILFD(1, lpu_);
    PRIREA("LOCAL X-COORDINATE", "XLOC", xloc, 0, "(L)", lpu_);
    PRIREA("LOCAL Y-COORDINATE", "YLOC", yloc, 0, "(L)", lpu_);
    PRIREA("LOCAL Z-COORDINATE", "ZLOC", zloc, 0, "(L)", lpu_);
  }
  // All six start at 0, and only those that belong to the chosen method are read. The others go
  // into the record as 0, so no word is left undefined.
  float dir = 0, preten = 0, xhor = 0, xwinch = 0, xglb = 0, yglb = 0;
  // Without a valid method there is no telling what the next card holds, so it is not decoded.
  if (!meth_bad) {
    FRCARD();
    if (imeth == 3) {
      FRREA3(xglb, yglb, xwinch);
    } else {
      // Methods 1 and 2 share one card layout; only the meaning of the second value differs, a
      // pretension for 1 and a horizontal distance for 2.
      float value = 0;
      FRREA3(dir, value, xwinch);
      (imeth == 1 ? preten : xhor) = value;
    }
    if (!decoded()) {
      error();
      FRSKIP(0);
      return;
    }
    if (imeth == 3) {
      if (amount_ >= 2) {
        PRIREA("X-COORDINATE ANCHOR", "XGLB", xglb, 0, "(L)", lpu_);
        PRIREA("Y-COORDINATE ANCHOR", "YGLB", yglb, 0, "(L)", lpu_);
      }
    } else {
      const float value = imeth == 1 ? preten : xhor;
      // Zero is refused as well as negative values, for the pretension and the distance alike.
      const bool bad = value <= 0;
      if (amount_ >= 2) PRIREA("LOCAL LINE DIRECTION", "DIR", dir, 0, "(DEG)", lpu_);
      if (amount_ >= 2 || bad) {
        if (imeth == 1) {
          PRIREA("PRETENSION", "PRETEN", preten, bad ? 1 : 0, "(F)", lpu_);
        } else {
          PRIREA("HORIZONTAL DISTANCE TO ANCHOR", "XHOR", xhor, bad ? 1 : 0, "(L)", lpu_);
        }
      }
      if (bad) error();
    }
    if (amount_ >= 2) PRIREA("WINCH RUN LENGTH", "XWINCH", xwinch, 0, "(L)", lpu_);
  }
  FRCARD();
  std::int32_t ifmopo = 0;
  FRINT1(ifmopo);
  if (!decoded()) {
    error();
    FRSKIP(0);
    return;
  }
  float ftime = 0, btens = 0;
  FRREA2(ftime, btens);
  if (!decoded()) {
    error();
    FRSKIP(0);
    return;
  }
  const bool fail_bad = ifmopo < 0 || ifmopo > 1;
  if (amount_ >= 2 || fail_bad) {
    PRILFD(2, lpu_);
    PRIINT("FAILURE MODE FLAG", "IFMOPO", ifmopo, fail_bad ? 1 : 0,
           ifmopo == 0 ? "NO FAILURE" : "ENABLED", lpu_);
  }
  if (amount_ >= 2) {
    PRIREA("Earliest time for failure", "FTIME", ftime, 0, "(T)", lpu_);
    PRIREA("Breaking strength", "BTENS", btens, 0, "(F)", lpu_);
  }
  if (fail_bad) error();
  // The next card is fetched here and at the end of the method, so run finds a fresh card to match
  // against the keywords on either path.
  if (!stored) {
    FRCARD();
    return;
  }
  const auto kt = layout::record_view(kl::kLayout, k);
  const auto rt = layout::record_view(rl::kLayout, r);
  // From here on the record is known to be long enough for these words.
  kt(kl::kFailureMode) = ifmopo;
  kt(kl::kActiveAtStart) = 1;
  // The method number is stored as read even when it was refused; the error counted above is what
  // marks the line as bad.
  kt(kl::IMODE) = imeth;
  // A refused option is counted, not stored.
  kt(kc::kWinchRun) = (winch_bad ? 0 : iwirun) + 10 * icpro;
  // The remaining real words are this line's own. Characteristic later copies real words only from
  // number 14 on, so they survive when lines share a characteristic. The direction is the one
  // value converted here, from degrees to radians.
  rt(rl::kFailureTime) = ftime;
  rt(rl::kBreakingStrength) = btens;
  rt(rl::kPretension) = preten;
  rt(rl::kDirection) = RAD(dir);
  rt(rl::kGivenDistance) = xhor;
  rt(rl::kWinchRunLength) = xwinch;
  rt(rl::kFairlead) = xloc;
  rt.at(rl::kFairlead, 1) = yloc;
  rt.at(rl::kFairlead, 2) = zloc;
  rt(rl::kAnchor) = xglb;
  rt.at(rl::kAnchor, 1) = yglb;
  FRCARD();
}

// Card 1 of a characteristic: false after a decoding error (counted, skipped).
bool CatenaryRead::char_card1(std::int32_t& lichar, std::int32_t& linpty, std::int32_t& npth,
                              std::int32_t& nptv, float& vmin, float& vmax) {
  // Used by both passes, so that the first card is taken in the same way when measuring and when
  // storing.
  FRCARD();
  FRINT4(lichar, linpty, npth, nptv);
  vmin = 0;
  // An impossible value stands in for "not given", so a missing VMAX can be told from a VMAX of 0.
  vmax = -1.0e30f;
  FRREA2(vmin, vmax);
  if (!decoded()) {
    error();
    FRSKIP(0);
    return false;
  }
  // A single number is a total range, split evenly about zero: 40 gives VMAX 20 and VMIN -20. VMAX
  // must be set first, because the next statement overwrites the number it is taken from.
  if (vmax == -1.0e30f) {
    vmax = vmin / 2;
    vmin = -vmin / 2;
  }
  return true;
}

// First pass only. Reads just enough of the segment cards to add up elements and table points,
// turns the sums into record lengths, and writes those into the list entry of every line that uses
// the characteristic. The rest of the group is then skipped.
void CatenaryRead::size_characteristic(std::int32_t lichar, std::int32_t linpty,
                                       std::int32_t npth, std::int32_t nptv) {
  const bool counts_bad = npth < 4 || nptv < 1 || nptv > 9 || linpty < 1 || linpty > 4;
  // Types 1 to 4 become kinds 3 to 6, the numbering that the records use. Kind 3 is the table
  // given directly and has no segments to count; the other three are computed from segments.
  const std::int32_t kind = counts_bad ? 0 : linpty + 2;
  std::int32_t nsegm = 0;
  // Sums of counts from the cards: kept wide and refused once past what a word can hold.
  std::int64_t ns = 0, s2 = 0;
  bool bad = counts_bad;
  if (!bad && kind != 3) {
    FRCARD();
    FRINT1(nsegm);
    bad = !decoded() || nsegm < 1;
    for (std::int32_t j = 1; j <= nsegm && !bad; ++j) {
      FRCARD();
      std::int32_t iseg = 0, isegty = 0, nel = 0, ibuoy = 0, nea = 0;
      float sleng = 0, fric = 0;
      FRINT4(iseg, isegty, nel, ibuoy);
      FRREA2(sleng, fric);
      FRINT1(nea);
      // One point makes no curve, so NEA is either 0 or at least 2. A bad segment ends the loop at
      // once, since the sums would be meaningless.
      bad = !decoded() || nel < 1 || nea < 0 || nea == 1;
      if (bad) break;
      ns += nel;
      s2 += 2LL * nea;
      // Tested after each addition, so that the message names the segment that passed the limit.
      if (ns > INT32_MAX) {
        PRIINT("NUMBER OF ELEMENTS", "NEL", nel, 1, "", lpu_);
        bad = true;
      } else if (s2 > INT32_MAX) {
        PRIINT("POINTS OF THE ELONGATION TABLE", "NEA", nea, 1, "", lpu_);
        bad = true;
      }
    }
  }
  if (bad) {
    // Nothing is laid out for a characteristic whose counts would size no record.
    error();
    FRSKIP(0);
    return;
  }
  const std::int64_t ni = catenary_int_words(kind, nsegm);
  const std::int64_t nr = catenary_real_words(kind, npth, nptv, nsegm, s2);
  // Each sum fits by now, but the product of the two point counts may still give a length that the
  // list entries cannot hold.
  if (ni > INT32_MAX || nr > INT32_MAX) {
    PRIINT("NUMBER OF POINTS", "NPTH", npth, 1, "", lpu_);
    error();
    FRSKIP(0);
    return;
  }
  // Lines that share a characteristic each get a full record of their own, so the same lengths are
  // set for every one of them.
  for (std::int32_t i = 1; i <= nline_; ++i) {
    if (lichar_of(i) != lichar) continue;
    *list(kIntLengths, i) = static_cast<std::int32_t>(ni);
    *list(kRealLengths, i) = static_cast<std::int32_t>(nr);
    // Four words for each grid point and node, with one node more than there are elements: NPTH
    // 10, NPTV 3 and 20 elements give 4 * 10 * 3 * 21 = 2520. Every computed line is counted here,
    // while end_of_group gives room only to lines that save their profile, so this is an upper
    // bound.
    if (kind != 3) c_.profile_words += 4LL * npth * nptv * (ns + 1);
  }
  if (kind != 3) {
    // The work space is set by the largest single characteristic, hence the maximum and not a sum.
    c_.work1 = std::max<std::int64_t>(c_.work1, 8LL * nsegm);
    c_.work2 = std::max<std::int64_t>(c_.work2, npth + nptv + s2 + 14LL * ns + 6LL * nsegm + 14);
  }
  FRSKIP(0);
}

void CatenaryRead::characteristic() {
  // Counted even when the card fails, because the number is compared with LICHAR in the second
  // pass and with each line's reference at the end of the group.
  ++nchar_;
  std::int32_t lichar = 0, linpty = 0, npth = 0, nptv = 0;
  float vmin = 0, vmax = 0;
  if (scan_ == 1) {
    if (char_card1(lichar, linpty, npth, nptv, vmin, vmax)) {
      size_characteristic(lichar, linpty, npth, nptv);
    }
    return;
  }
  framed("-- MOORING LINE CHARACTERISTICS DATA --", '-', lpu_);
  if (!char_card1(lichar, linpty, npth, nptv, vmin, vmax)) return;
  std::int32_t first = 0;
  // The first line that uses the characteristic receives the data straight from the cards; the
  // loop stops there and the other users are given copies further down.
  for (std::int32_t i = 1; i <= nline_ && first == 0; ++i) {
    if (lichar_of(i) == lichar) first = i;
  }
  if (first == 0) {
    PRITEX("*** ERROR, Line characteristics not referred by any line", lpu_);
    PRIINT("LINE CHARACTERISTICS", "LICHAR", lichar, 0, "", lpu_);
    error();
    FRSKIP(0);
    return;
  }
  if (amount_ >= 2) {
    PRILFD(2, lpu_);
    PRIINT("LINE CHARACTERISTICS NUMBER", "LICHAR", lichar, 0, "", lpu_);
  }
  // Characteristics must be numbered 1, 2, 3 and so on. If the third one carries number 2, then 2
  // has been given already; if it carries 5, then 3 is missing.
  if (lichar != nchar_) {
    const bool given = lichar < nchar_;
    message(lpu_, {Line()
                       .x(5)
                       .a("*** ERROR, Line characterictics ")
                       .i(given ? lichar : nchar_, 3)
                       .a(given ? " already given" : " is missing")
                       .str()});
    error();
    ERRMES("RECHAR", 8100, lpu_, ctx_.nerr);
    return;
  }
  static constexpr std::array<std::string_view, 4> kTypes = {"Direct input", "Shooting method",
                                                             "Line dynamics", "FEM method"};
  // Type 3 depends on the kind of body as well as on the card, which is why size_characteristic
  // can accept a type that is refused here.
  const bool type3_refused = linpty == 3 && c_.body.ibdtyp != 2;
  const bool type_bad = linpty < 1 || linpty > 4 || type3_refused;
  if (type3_refused) message(lpu_, {"     *** ERROR, LINPTY=3 only allowed for body type 2"});
  if (amount_ >= 2 || type_bad) {
    PRIINT("LINE CHARACTERISTICS TYPE", "LINPTY", linpty, type_bad ? 1 : 0,
           type_bad ? "" : View1{kTypes}(linpty), lpu_);
  }
  if (type_bad) {
    error();
    error();
    FRSKIP(0);
    return;
  }
  // The same limits as in size_characteristic, which gave no length to a characteristic outside
  // them. Here they are tested one at a time, to name the value that is wrong.
  bool bad = npth < 4;
  if (bad) message(lpu_, {"     *** ERROR, NPTH must be larger than 3"});
  if (amount_ >= 2 || bad) PRIINT("NUM. POINTS, HORIZONTAL DIRECTION", "NPTH", npth, 0, "", lpu_);
  if (bad) {
    error();
    FRSKIP(0);
    return;
  }
  bad = nptv < 1 || nptv > 9;
  if (nptv < 1) message(lpu_, {"     *** ERROR, NPTV must be nonzero positive"});
  if (nptv > 9) message(lpu_, {"     *** ERROR, Max. value of NPTV is 9"});
  if (amount_ >= 2 || bad) PRIINT("NUM. POINTS, VERTICAL DIRECTION", "NPTV", nptv, 0, "", lpu_);
  if (bad) {
    error();
    FRSKIP(0);
    return;
  }
  const View1<std::int32_t> k = kelm(first);
  const View1<float> r = relm(first);
  const std::int32_t kind = linpty + 2;
  CatenaryRecord rec;
  rec.NPTH = npth;
  rec.NPTV = nptv;
  const std::int64_t table_end = catenary_real_words(3, npth, nptv, 0, 0);
  // Guards the writes below against a record that the first pass sized too small or not at all.
  // For a table the whole length is known already; for a computed line only the part before the
  // segments is tested, as NSEGM has not been read yet, and read_segments tests the rest.
  if (k.size() < kl::NBUOY.position() || r.size() < (kind == 3 ? table_end : rec.T0() + 5)) {
    error();
    FRSKIP(0);
    return;
  }
  if (kind != 3 && nptv >= 2) {
    // The range has to include zero: VMIN may not lie above it nor VMAX below it. Zero itself is
    // accepted for both.
    const bool low = vmin > 0, high = vmax < 0;
    if (low) message(lpu_, {"     *** ERROR, VMIN must be zero or negative"});
    if (high) message(lpu_, {"     *** ERROR, VMAX must be zero or positive"});
    r(rec.vmin()) = low ? 0.0f : vmin;
    r(rec.vmax()) = high ? 0.0f : vmax;
    if (amount_ >= 2 || low || high) {
      PRIREA(" LOWEST RELATIVE VERTICAL POSITION", "VMIN", vmin, low ? 1 : 0, "L", lpu_);
      PRIREA("HIGHEST RELATIVE VERTICAL POSITION", "VMAX", vmax, high ? 1 : 0, "L", lpu_);
    }
    if (low) error();
    if (high) error();
    if (low || high) {
      FRSKIP(0);
      return;
    }
  } else if (kind != 3) {
    // With a single vertical point there is no range to cover, so the limits on the card are
    // ignored and the lower one is set to 0.
    r(rec.vmin()) = 0;
  }
  const auto kt = layout::record_view(kl::kLayout, k);
  kt(kl::ITYELM) = kind;
  kt(kl::NPTH) = npth;
  kt(kl::NPTV) = nptv;
  std::int64_t real_end = table_end;
  // For a table only integer words 1, 4 and 5 are shared. An end of 5 leaves the copying loop that
  // starts at word 9 with nothing to do.
  std::int64_t int_end = 5;
  if (kind == 3) {
    if (!read_table(r, npth, nptv)) return;
  } else {
    // The call also fills NSEGM and curve_words in rec, and the two ends below depend on both.
    if (!read_segments(k, r, rec, linpty, lichar)) return;
    // The buoy tables are left out: their group has not been read yet, and buoy writes them into
    // each line itself.
    real_end = rec.real_words() - rec.buoy_words;
    int_end = 4LL * rec.NSEGM + 12;
  }
  // Every further line that uses the characteristic gets a copy.
  for (std::int32_t i = first + 1; i <= nline_; ++i) {
    if (lichar_of(i) != lichar) continue;
    const View1<std::int32_t> ki = kelm(i);
    const View1<float> ri = relm(i);
    // A line whose records cannot hold the copy is passed over without an error.
    if (ki.size() < int_end || ri.size() < real_end) continue;
    // The copy leaves out integer words 2, 3 and 6 to 8 and real words 1 to 13, so those keep what
    // the line itself was given. Copying whole records would give every line the fairlead and
    // start values of the first one.
    for (const std::int32_t w : {1, 4, 5}) ki(w) = k(w);
    for (std::int64_t w = 9; w <= int_end; ++w) ki(static_cast<std::int32_t>(w)) = k(static_cast<std::int32_t>(w));
    for (std::int64_t w = 14; w <= real_end; ++w) ri(static_cast<std::int32_t>(w)) = r(static_cast<std::int32_t>(w));
  }
  FRCARD();
}

// The table of a type-1 characteristic.
bool CatenaryRead::read_table(View1<float> r, std::int32_t npth, std::int32_t nptv) {
  CatenaryRecord rec;
  rec.NPTH = npth;
  rec.NPTV = nptv;
  // Reads one axis, a distance per card. The word argument maps a point number to its place in the
  // record, so both axes share the same loop.
  const auto axis = [&](std::string_view title, std::string_view under, std::string_view which,
                        std::int32_t n, auto word) {
    if (amount_ >= 2) {
      PRILFD(2, lpu_);
      PRITEX(title, lpu_);
      PRITEX(under, lpu_);
      PRILFD(1, lpu_);
      PRITEX(which, lpu_);
      PRITEX("LINE CHARACTERISTICS TABLE IS GIVEN", lpu_);
      PRILFD(1, lpu_);
      PRITEX("DISTANCE              DISTANCE", lpu_);
      PRITEX("NO.                     (L)", lpu_);
      PRILFD(1, lpu_);
    }
    for (std::int32_t i = 1; i <= n; ++i) {
      FRCARD();
      float value = 0;
      FRREA1(value);
      if (!decoded()) {
        error();
        FRSKIP(0);
        return false;
      }
      if (amount_ >= 2) write_line(lpu_, Line().x(5).i(i, 4).x(4).f(value, 20, 3).str());
      r(word(i)) = value;
    }
    return true;
  };
  if (!axis("HORIZONTAL DISTANCE", "-------------------", "HORIZONTAL DISTANCES FOR WHICH THE",
            npth, [&](std::int32_t i) { return rec.dist_h(i); }) ||
      !axis("VERTICAL DISTANCE", "-----------------", "VERTICAL DISTANCES FOR WHICH THE", nptv,
            [&](std::int32_t i) { return rec.dist_v(i); })) {
    return false;
  }
  if (amount_ >= 2) {
    PRILFD(2, lpu_);
    PRITEX("LINE CHARACTERISTICS", lpu_);
    PRITEX("--------------------", lpu_);
    PRITEX("IDISTV    IDISTH    STATEN        ANG", lpu_);
    PRILFD(1, lpu_);
  }
  // The horizontal index runs fastest. With NPTV 2 and NPTH 4 the cards must carry 1 1, 1 2, 1 3,
  // 1 4, 2 1 and so on.
  for (std::int32_t iv = 1; iv <= nptv; ++iv) {
    for (std::int32_t ih = 1; ih <= npth; ++ih) {
      FRCARD();
      std::int32_t idistv = 0, idisth = 0;
      float staten = 0, ang = 0;
      FRINT2(idistv, idisth);
      FRREA2(staten, ang);
      if (!decoded()) {
        error();
        FRSKIP(0);
        return false;
      }
      // Formatted before the order check, because the row is printed with the error even when the
      // print level is low.
      const std::string row = Line()
                                  .x(5)
                                  .i(idistv, 4)
                                  .x(6)
                                  .i(idisth, 4)
                                  .x(5)
                                  .e(staten, 11, 4)
                                  .x(3)
                                  .e(ang, 11, 4)
                                  .str();
      if (idistv != iv || idisth != ih) {
        message(lpu_, {" *** ERROR, Line characteristics not given for increasing",
                       idistv != iv ? "            vertical distance"
                                    : "            horisontal distance"});
        PRILFD(1, lpu_);
        write_line(lpu_, "     IDISTV    IDISTH     STATEN        ANG");
        write_line(lpu_, row);
        error();
        return false;
      }
      if (amount_ >= 2) write_line(lpu_, row);
      r(rec.ordinate(CatOrdinate::TENSION, iv, ih)) = staten;
      // The card gives degrees and the record holds radians: 90 becomes about 1.5708. The printed
      // row keeps the degrees.
      r(rec.ordinate(CatOrdinate::ANGLE, iv, ih)) = ang * kPiF / 180.0f;
    }
  }
  return true;
}

// Card 2, the segment cards and the property cards of a computed characteristic.
bool CatenaryRead::read_segments(View1<std::int32_t> k, View1<float> r, CatenaryRecord& rec,
                                 std::int32_t linpty, std::int32_t lichar) {
  FRCARD();
  std::int32_t nsegm = 0, ibotco = 0;
  float slope = 0, zglb = 0, tmax = 0, thmin = 0;
  FRINT2(nsegm, ibotco);
  FRREA4(slope, zglb, tmax, thmin);
  if (!decoded()) {
    error();
    FRSKIP(0);
    return false;
  }
  const std::string head = Line().a(" *** ERROR in line characteristics number :").i(lichar, 4).str();
  // The checks on this card do not stop at the first failure, so one run reports everything that
  // is wrong with it.
  bool bad = false;
  if (nsegm < 1) {
    message(lpu_, {head, "    Number of line segments must be nonzero and positive"});
    write_line(lpu_, Line().a("    Number of segments, NSEGM = ").i(nsegm, 6).str());
    error();
    bad = true;
  }
  if (ibotco != 0 && ibotco != 1) {
    message(lpu_, {head, "    Bottom tangent option parameter must be 0 or 1",
                   Line().a("    IBOTCO = ").i(ibotco, 6).str()});
    error();
    bad = true;
  }
  if (tmax <= 0) {
    message(lpu_, {head, "    Maximum tension must be nonzero and positive",
                   Line().a("    TMAX = ").e(tmax, 11, 4).str()});
    error();
    bad = true;
  }
  if (thmin < 0) {
    message(lpu_, {head, "    Minimum hor. tension must be zero or positive",
                   Line().a("    THMIN = ").e(thmin, 11, 4).str()});
    error();
    FRSKIP(0);
    return false;
  }
  if (bad) {
    FRSKIP(0);
    return false;
  }
  if (amount_ >= 2) {
    PRIINT("NUMBER OF SEGMENTS", "NSEGM", nsegm, 0, "", lpu_);
    PRIINT("BOTTOM TANGENT OPTION", "IBOTCO", ibotco, 0,
           ibotco == 0 ? "NO BOTT. CONTACT" : "BOTT. CONTACT", lpu_);
    PRIREA("Slope of seabed", "SLOPE", slope, 0, "deg", lpu_);
    PRIREA("Vertical anchor position", "ZGLB", zglb, 0, "", lpu_);
    PRIREA("Maximum tension in line char.", "TMAX", tmax, 0, "", lpu_);
    PRIREA("Minimum horizontal tension", "THMIN", thmin, 0, "", lpu_);
  }
  // Must be set before the size test and before any segment position is asked for, since rec
  // places the words by the number of segments.
  rec.NSEGM = nsegm;
  // Twelve fixed integer words and four for each segment: three segments need 24. The real record
  // must reach the last property of the last segment; the tables behind it are tested once their
  // length is known.
  if (k.size() < 4 * nsegm + 12 || r.size() < rec.segment(CatSegmentData::CDL, nsegm)) {
    error();
    FRSKIP(0);
    return false;
  }
  const auto kt = layout::record_view(kl::kLayout, k);
  kt(kc::IBOTCO) = ibotco;
  kt(kl::NSEGM) = nsegm;
  r(CatenaryRecord::kZglb) = zglb;
  r(rec.tmax()) = tmax;
  r(rec.thmin()) = thmin;
  r(rec.slope()) = RAD(slope);
  if (amount_ >= 2) {
    PRILFD(2, lpu_);
    PRITEX("SEGMENT DATA", lpu_);
    PRITEX("------------", lpu_);
    PRITEX("ISEG  ISEGTY  NEL   IBUOY   SLENG    FRIC    NEA ITYNEA", lpu_);
    PRITEX("(-)    (-)    (-)    (-)     (L)     (-)     (-) (-)", lpu_);
  }
  // The curve type is needed only while the points are read and is not stored in the record.
  // Element 0 is unused, so the segment number is the index.
  std::vector<std::int32_t> itynea(static_cast<std::size_t>(nsegm) + 1, 0);
  std::int32_t s2 = 0;
  for (std::int32_t j = 1; j <= nsegm; ++j) {
    FRCARD();
    std::int32_t iseg = 0, isegty = 0, nel = 0, ibuoy = 0, nea = 0, ity = 0;
    float sleng = 0, fric = 0;
    FRINT4(iseg, isegty, nel, ibuoy);
    if (!decoded()) {
      message(lpu_, {"ERROR ** in decoding ISEG ISEGTY NEL IBUOY"});
      error();
      FRSKIP(0);
      return false;
    }
    FRREA2(sleng, fric);
    FRINT2(nea, ity);
    if (!decoded()) {
      error();
      FRSKIP(0);
      return false;
    }
    // Each counted error lowers nerr, so a value below this one means that something on the
    // present card was refused.
    const std::int32_t before = ctx_.nerr;
    // The finite-element type takes linear segments only.
    if (linpty == 4 && nea > 1) {
      message(lpu_, {" *** ERROR, LINPTY=4 (FEM-model). Non-lin. elongation not yet included",
                     "            NEA must be = 0"});
      error();
    }
    const bool show = amount_ >= 2;
    const std::string row = Line()
                                .x(3)
                                .i(iseg, 4)
                                .x(1)
                                .i(isegty, 6)
                                .x(1)
                                .i(nel, 6)
                                .x(1)
                                .i(ibuoy, 6)
                                .e(sleng, 12, 4)
                                .f(fric, 5, 3)
                                .i(nea, 4)
                                .i(ity, 3)
                                .str();
    if (show) write_line(lpu_, row);
    checked(iseg != j, " *** ERROR, Line segments must be defined in increasing order");
    checked(isegty != 0 && isegty != 1, " *** ERROR, Segment type,ISEGTY, must be 0 or 1");
    checked(nel < 1, " *** ERROR, Number of elements,NEL, must be nonzero positive");
    checked(nea < 0 || nea == 1,
          " *** ERROR, Number of points \"Non-lin. elong\", NEA, must be 0 or >1");
    // The curve type matters only when a curve is given, so it may be anything while NEA is 0.
    checked(nea > 1 && ity != 1 && ity != 2, " *** ERROR, ITYNEA MUST be 1 or 2");
    checked(ibuoy < 0, " *** ERROR, Buoy number, IBUOY, can not be negative");
    checked(sleng <= 0, " *** ERROR, Segment length,SLENG, must be nonzero positive");
    checked(fric < 0, " *** ERROR, Friction coeff.,FRIC, can not be negative");
    // All checks have run by now, so several errors on one card are reported together. The row is
    // printed here only if it was not printed above.
    if (ctx_.nerr < before) {
      if (!show) write_line(lpu_, row);
      FRSKIP(0);
      return false;
    }
    k(rec.isegty(j)) = isegty;
    k(rec.nel(j)) = nel;
    k(rec.nea(j)) = nea;
    k(rec.ibuoy(j)) = ibuoy;
    r(rec.segment(CatSegmentData::SLENG, j)) = sleng;
    r(rec.segment(CatSegmentData::FRIC, j)) = fric;
    itynea[static_cast<std::size_t>(j)] = ity;
    // The plain 32-bit sum is enough: the first pass refused characteristics whose tables add up
    // to more.
    s2 += 2 * nea;
  }
  kt(kc::kCurveWords) = s2;
  rec.curve_words = s2;
  // The buoy tables start right after the curves, so the word before them is the last one the
  // curves need. The test has to wait for curve_words, which decides where that is.
  if (r.size() < rec.buoys() - 1) {
    error();
    FRSKIP(0);
    return false;
  }
  const auto property_heading = [&] {
    PRITEX("ISEG   DIA     EMOD    EMFACT  UWIA     WATFAC   CDN    CDL", lpu_);
    PRITEX("(-)    (L)    (F/LL)   (-)     (F/L)     (-)     (-)    (-)", lpu_);
  };
  if (amount_ >= 2) {
    PRILFD(2, lpu_);
    property_heading();
  }
  // Running position of the next elongation table. Only segments with a curve move it, so the
  // tables lie packed in segment order.
  std::int32_t table = rec.curves();
  for (std::int32_t j = 1; j <= nsegm; ++j) {
    FRCARD();
    std::int32_t iseg = 0;
    float dia = 0, emod = 0, emfact = 0, uwia = 0, watfac = 0, cdn = 0, cdl = 0;
    FRINT1(iseg);
    FRREA6(dia, emod, emfact, uwia, watfac, cdn);
    FRREA1(cdl);
    if (!decoded()) {
      error();
      FRSKIP(0);
      return false;
    }
    const std::int32_t nea = k(rec.nea(j));
    const std::int32_t before = ctx_.nerr;
    checked(iseg != j, " *** ERROR, Line segments must be defined in increasing order");
    checked(dia <= 0, " *** ERROR, Segment diameter,DIA, must be nonzero positive");
    // A segment with a curve takes its stiffness from the curve, so EMOD is not checked for it.
    if (nea == 0) {
      checked(emod <= 0, " *** ERROR, Elasticity modulus,EMOD, must be nonzero positive");
      checked(emfact <= 0, " *** ERROR, Elasticity factor,EMFACT, must be nonzero positive");
    }
    if (amount_ >= 2 || ctx_.nerr < before) {
      write_line(lpu_, Line()
                           .x(4)
                           .i(iseg, 3)
                           .x(1)
                           .f(dia, 9, 3)
                           .x(1)
                           .g(emod, 9, 3)
                           .x(1)
                           .f(emfact, 4, 1)
                           .x(1)
                           .e(uwia, 11, 4)
                           .x(1)
                           .f(watfac, 5, 2)
                           .x(1)
                           .f(cdn, 6, 3)
                           .x(1)
                           .f(cdl, 6, 3)
                           .str());
    }
    if (nea > 1) {
      const bool stress = itynea[static_cast<std::size_t>(j)] == 1;
      if (amount_ >= 2 || ctx_.nerr < before) {
        PRILFD(1, lpu_);
        PRITEX(stress ? "Tension (F)      Strain     (Input : Stress-strain curve)"
                      : "Tension (F)      Strain",
               lpu_);
      }
      // Stresses become tensions over the segment's effective area.
      const float area = cable_area(dia) * emfact;
      float last_t = 0, last_s = 0;
      for (std::int32_t p = 1; p <= nea; ++p) {
        FRCARD();
        float t = 0, s = 0;
        FRREA2(t, s);
        if (!decoded()) {
          error();
          FRSKIP(0);
          return false;
        }
        // The first point is left alone because it has to be zero in any case. Converting before
        // the order check and the store means that both work on tensions.
        if (stress && p > 1) t *= area;
        if (amount_ >= 2) write_line(lpu_, Line().x(4).f(t, 12, 5).f(s, 12, 5).str());
        if (p == 1) {
          // Zero is tested with a small tolerance of 1e-8, not exactly.
          checked(std::abs(t) > 1e-8f || std::abs(s) > 1e-8f,
                " *** ERROR, First point in Tension-Strain curve must be (0. , 0.)");
        } else {
          // Equal values are refused too: both columns must rise strictly from point to point.
          checked(t <= last_t, " *** ERROR, Tension values must be given in increasing order");
          checked(s <= last_s, " *** ERROR, Strain values must be given in increasing order");
        }
        last_t = t;
        last_s = s;
        // All tensions come first, then all strains. With 3 points the tensions take words 0 to 2
        // from the start of the table, the strains words 3 to 5, and the next table begins at word
        // 6.
        r(table + p - 1) = t;
        r(table + nea + p - 1) = s;
      }
      table += 2 * nea;
      if (j < nsegm && amount_ >= 2) {
        PRILFD(1, lpu_);
        property_heading();
      }
    }
    // Covers the property card and its curve together, so a bad point is reported but the rest of
    // the curve is still read before the group is given up.
    if (ctx_.nerr < before) {
      FRSKIP(0);
      return false;
    }
    r(rec.segment(CatSegmentData::DIA, j)) = dia;
    r(rec.segment(CatSegmentData::EMOD, j)) = emod;
    r(rec.segment(CatSegmentData::EMFACT, j)) = emfact;
    r(rec.segment(CatSegmentData::UWIA, j)) = uwia;
    r(rec.segment(CatSegmentData::WATFAC, j)) = watfac;
    r(rec.segment(CatSegmentData::CDN, j)) = cdn;
    r(rec.segment(CatSegmentData::CDL, j)) = cdl;
  }
  return true;
}

// BUOY DATA: every line of the system has room for every buoy.
void CatenaryRead::buoy() {
  ++nbuoy_;
  // The kind of line i, or 0 when its record is too short to hold one. Zero lies below the
  // computed kinds, so such a line is treated like one that takes no buoys.
  const auto lines_kind = [&](std::int32_t i) {
    const View1<std::int32_t> k = kelm(i);
    return k.size() >= kl::ITYELM.position() ? layout::record_view(kl::kLayout, k)(kl::ITYELM) : 0;
  };
  if (scan_ == 1) {
    FRCARD();
    std::int32_t ibuoy = 0, nfz = 0;
    FRINT2(ibuoy, nfz);
    if (!decoded() || nfz < 1) {
      error();
    } else {
      c_.largest_nfz = std::max(c_.largest_nfz, nfz);
      // Lengths that no work array holds are refused before they wrap.
      const auto grow = [](std::int32_t* n, std::int64_t add) {
        // A line without a list entry has nothing to grow and counts as a success. A length that
        // would pass the 32-bit limit is left unchanged and gives false.
        if (n == nullptr || *n + add > INT32_MAX) return n == nullptr;
        *n = static_cast<std::int32_t>(*n + add);
        return true;
      };
      bool fits = true;
      for (std::int32_t i = 1; i <= nline_; ++i) {
        // Each buoy takes one integer word for its number of points and two real words per point,
        // so 5 points add 1 and 10. grow stands before the && so that it runs for every line, even
        // after one has failed.
        fits = grow(list(kIntLengths, i), 1) && fits;
        fits = grow(list(kRealLengths, i), 2 * std::int64_t{nfz}) && fits;
      }
      if (!fits) {
        PRIINT("NUMBER OF BUOY POINTS", "NFZ", nfz, 1, "", lpu_);
        error();
      }
    }
    FRSKIP(0);
    return;
  }
  framed("-- MOORING LINE BUOY DATA --", '-', lpu_);
  FRCARD();
  std::int32_t ibuoy = 0, nfz = 0;
  FRINT2(ibuoy, nfz);
  if (!decoded()) {
    error();
    FRSKIP(0);
    return;
  }
  const std::int32_t before = ctx_.nerr;
  if (ibuoy != nbuoy_) {
    PRITEX("*** ERROR, BUOYS MUST BE DEFINED IN INCREASING ORDER", lpu_);
    error();
  }
  if (nfz < 1) {
    PRITEX("*** ERROR, NFZ MUST BE A POSITIVE INTEGER", lpu_);
    error();
  }
  if (amount_ >= 2 || ctx_.nerr < before) {
    PRILFD(2, lpu_);
    PRIINT("BUOY NUMBER", "IBUOY", ibuoy, 0, "", lpu_);
    PRIINT("NUM. OF POINTS IN BUOYANCY CHAR.", "NFZ", nfz, 0, "", lpu_);
  }
  // The card has to be right before anything is stored, since ibuoy and nfz decide where the words
  // go.
  if (ctx_.nerr < before) {
    FRSKIP(0);
    return;
  }
  // The line's words, or nothing when its record is too short for them.
  const auto layout = [&](std::int32_t i, CatenaryRecord& rec) {
    const View1<std::int32_t> k = kelm(i);
    const View1<float> r = relm(i);
    if (k.size() < kc::kCurveWords.position() || lines_kind(i) < kl::kFirstCatenaryLine)
      return false;
    const auto kt = layout::record_view(kl::kLayout, k);
    rec.NPTH = kt(kl::NPTH);
    rec.NPTV = kt(kl::NPTV);
    rec.NSEGM = kt(kl::NSEGM);
    rec.curve_words = kt(kc::kCurveWords);
    return k.size() >= rec.nfz(ibuoy) &&
           r.size() >= rec.buoys() - 1 + buoy_offset_ + 2 * nfz;
  };
  for (std::int32_t i = 1; i <= nline_; ++i) {
    CatenaryRecord rec;
    // Stored before the points are read, for each computed line with enough room.
    if (layout(i, rec)) kelm(i)(rec.nfz(ibuoy)) = nfz;
  }
  if (amount_ >= 2) {
    PRILFD(2, lpu_);
    PRITEX("BUOYANCY CHARACTERISTICS", lpu_);
    PRITEX("------------------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX("ZBUOY         FBUOY", lpu_);
    PRITEX(" (L)           (F) ", lpu_);
    PRILFD(1, lpu_);
  }
  float last = 0;
  // Each point is written into every computed line as it is read, because all lines hold the same
  // buoy tables.
  for (std::int32_t p = 1; p <= nfz; ++p) {
    FRCARD();
    float z = 0, f = 0;
    FRREA2(z, f);
    if (!decoded()) {
      error();
      FRSKIP(0);
      return;
    }
    // Heights must fall strictly, so a repeated value is refused. The first point has nothing to
    // be compared with.
    const bool bad = p > 1 && z >= last;
    if (bad) {
      message(lpu_, {" *** ERROR, ZBUOY MUST BE GIVEN INDECREASING ORDER"});
      error();
    }
    if (amount_ >= 2 || bad) write_line(lpu_, Line().x(3).e(z, 11, 4).x(3).e(f, 11, 4).str());
    if (bad) {
      FRSKIP(0);
      return;
    }
    last = z;
    for (std::int32_t i = 1; i <= nline_; ++i) {
      CatenaryRecord rec;
      if (!layout(i, rec)) continue;
      const View1<float> r = relm(i);
      // Heights first, then forces, behind the tables of the earlier buoys. If buoy 1 has 5 points
      // it fills offsets 0 to 9, and a buoy 2 with 3 points puts its heights at 10 to 12 and its
      // forces at 13 to 15.
      r(rec.buoys() + buoy_offset_ + p - 1) = z;
      r(rec.buoys() + buoy_offset_ + nfz + p - 1) = f;
    }
  }
  // Moved on only after all points were read, so the position stays fixed while the loop uses it.
  buoy_offset_ += 2 * nfz;
  FRCARD();
}

// The lines' words that depend on the whole system; false when the group ended in an error.
bool CatenaryRead::end_of_group() {
  // Checked in both passes, so an empty system stops at the first.
  if (nline_ == 0) {
    // A system without lines has nothing to place.
    message(lpu_, {" *** ERROR, NO LINE DATA GIVEN FOR THE CATENARY SYSTEM"});
    error();
    finish(7120);
    return false;
  }
  if (scan_ == 1) {
    // Two words per buoy on top of the maximum kept by size_characteristic. The number of buoys is
    // not final before the group ends, so this cannot be done there.
    c_.work1 += 2LL * nbuoy_;
    return true;
  }
  BodyRunning::Positioning& st = c_.body.running.positioning;
  for (std::int32_t i = 1; i <= nline_; ++i) {
    const std::int32_t lichar = lichar_of(i);
    const View1<std::int32_t> k = kelm(i);
    // Catches a reference to a characteristic that was never given, which only shows once all of
    // them have been read. A record too short for the words used next takes the same way out.
    if (lichar < 1 || lichar > nchar_ || k.size() < kl::NBUOY.position()) {
      message(lpu_, {Line().a(" *** ERROR *** Line char.").i(lichar, 3).a(" does not exist").str()});
      error();
      finish(7120);
      return false;
    }
    const auto kt = layout::record_view(kl::kLayout, k);
    kt(kc::kHlaExport) = hla_;
    const std::int32_t kind = kt(kl::ITYELM);
    // A line given by a table has no segments, so the loop over them does nothing and the node sum
    // stays 0.
    const std::int32_t nsegm = kind == kl::kCatenaryCharacteristic ? 0 : kt(kl::NSEGM);
    std::int64_t nodes = 0;
    CatenaryRecord rec;
    // The position of the profile flag is taken from rec, so both counts must be in place before
    // it is asked for.
    rec.NSEGM = nsegm;
    rec.NBUOY = nbuoy_;
    if (k.size() < rec.profile_flag()) {
      error();
      finish(7120);
      return false;
    }
    // Every computed line holds the system's buoy tables (a line-dynamics line too, though its
    // segments may use none), and its later words are placed after them: word 12 counts them
    // for each kind 4 to 6 so that the line statics find those words where they were put.
    if (kind != 3) kt(kl::NBUOY) = nbuoy_;
    for (std::int32_t j = 1; j <= nsegm; ++j) {
      // Adds up the elements of the segments; the one extra node is added where the profile space
      // is worked out.
      nodes += k(rec.nel(j));
      if (nodes > INT32_MAX) {
        error();
        finish(7120);
        return false;
      }
      const std::int32_t ib = k(rec.ibuoy(j));
      // Buoys are given after the segments that name them, so the reference can be tested only
      // here. Zero means no buoy and always passes.
      if ((kind == 4 || kind == 6) && ib > nbuoy_) {
        message(lpu_, {Line().a(" *** ERROR *** Line").i(i, 4).a(" segment").i(j, 3).a(" uses buoy").i(ib, 3).str(),
                       Line().x(5).a("Only data for").i(nbuoy_, 3).a(" buoy(s) have been given").str()});
        error();
        finish(7050);
        return false;
      }
      if (kind == 5 && ib != 0) {
        message(lpu_, {Line().a(" *** ERROR *** Line").i(i, 4).a(" has been specified as:").str(),
                       "     Catenary line with line dynamics. (LINPTY=3)",
                       "     No BUOYS are allowed for this LINE.",
                       Line().x(5).a("Segment ").i(j, 2).a(" for this line uses buoy number ").i(ib, 2).str()});
        error();
        finish(7100);
        return false;
      }
    }
    // line_data packed two options into one word because the final place of the profile flag was
    // not known yet. A value of 11 gives flag 1 and winch option 1. The flag must be taken out
    // before the next statement removes it.
    const std::int32_t icpro = kt(kc::kWinchRun) / 10;
    kt(kc::kWinchRun) %= 10;
    k(rec.profile_flag()) = icpro;
    if (kind != 3 && icpro == 1) {
      // Lines that save profiles share one array, each starting behind the one before. If nothing
      // is taken yet, a line with NPTH 10, NPTV 3 and 20 elements starts at word 1 and takes 2520,
      // so the next one starts at 2521. The start must be stored before the total grows.
      k(rec.profile_start()) = static_cast<std::int32_t>(st.profile_words + 1);
      k(rec.element_count()) = static_cast<std::int32_t>(nodes);
      st.profile_words += 4LL * kt(kl::NPTH) * kt(kl::NPTV) * (nodes + 1);
      st.largest_nodes = std::max(st.largest_nodes, static_cast<std::int32_t>(nodes));
    }
  }
  // Reached also when errors were counted that did not stop the group; the count is passed on with
  // the label.
  finish(7000);
  return true;
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for as long as the program uses
// it.
std::span<const std::string> catenary_subgroup_table() { return kTable; }

// Does one pass, the one named by the scan number in the body's context. The reader lives only for
// this call, and its results are left in the call and the context.
void RECAT(PositioningCall& call) { CatenaryRead(call).run(); }

}  // namespace orva
