// The Kalman filter of a dynamic-positioning group.
#include "sysdesc/kalman_filter.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/unit_texts.h"
#include "sysdesc/reader_context.h"

namespace orva {

// A line takes 4 words for its two end points and two for each table row: tables of 5 and 3 rows
// need 14 + 10 = 24. The loop stops at kMaxLines to stay within nlt whatever nnl holds.
std::int64_t KalmanCounts::line_words() const {
  std::int64_t a = 0;
  for (std::int32_t l = 1; l <= nnl && l <= kMaxLines; ++l) a += 2 * View1{nlt}(l) + 4;
  return a;
}

// Adds two words per line, its row count and the start of its data, and three per hawser: 2 lines
// and 1 hawser add 4 + 3 = 7.
std::int64_t kalman_int_words(std::int64_t frame_ints, const KalmanCounts& k) {
  return frame_ints + 2 * k.nnl + 3 * k.nh;
}

// Real words needed for a block at ip: with ip = 101, 24 line words and 1 hawser it gives 101 + 41
// + 24 + 3 = 169. hawsers() compares it with the size of the real record before storing.
std::int64_t kalman_real_words(std::int64_t ip, const KalmanCounts& k) {
  return ip + 41 + k.line_words() + 3 * k.nh;
}

namespace {

namespace kd = sysdb::kdyn;
namespace rk = sysdb::rdyn::kalman;

void message(std::int32_t lpu, std::string_view text) {
  PRILFD(1, lpu);
  write_line(lpu, text);
}

// Reads one filter group, either to size it or to store it. The two passes walk the same cards, so
// a card added to reading() for mode 4 must also be counted in sizing(). The counts object, the
// flag and the context belong to the caller and must outlive the reader.
class KalmanRead {
 public:
  KalmanRead(kd::Record<std::int32_t> kdyn, sysdb::rdyn::Record<float> rdyn, std::int32_t ip,
             std::int32_t& flag, ReaderContext& ctx, KalmanCounts& counts, std::int32_t format)
      : kdyn_(kdyn),
        rdyn_(rdyn),
        ip_(ip),
        flag_(flag),
        ctx_(ctx),
        n_(counts),
        format_(format),
        lpu_(ctx.lpu),
        show_(ctx.ifile > 1) {
    // The block starts at real word ip (the sizing pass has no records).
    if (ip >= 1 && ip <= rdyn.size() + 1) {
      // The position ip counts from 1 and the record offset from 0. When the test fails, as for
      // the sizing pass, the block stays empty and must not be written.
      block_ = layout::record_at(rk::kLayout, rdyn.words(), ip - 1);
    }
  }
  void sizing();
  void reading();

 private:
  bool decoded() const { return FRSTAT() == 0; }
  void error() { ctx_.count_error(); }
  // A card that could not be read, or a refused table: the remaining cards passed over.
  void fail() {
    error();
    FRSKIP(0);
    ERRMES("REKALM", 0, lpu_, ctx_.nerr);
  }
  // Passes over n cards in the sizing pass; false when the file ends first (a table longer
  // than the file), so that the reader fails instead of reading on past the end.
  static bool passed(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) {
      FRCARD();
      if (FREOF()) return false;
    }
    return true;
  }
  void ended() {
    message(lpu_, " *** ERROR, the file ends inside the Kalman filter data");
    fail();
  }
  // True means the failure is already counted and reported and the remaining cards skipped, so
  // callers just return.
  bool failed_card() {
    if (decoded()) return false;
    fail();
    return true;
  }
  // A value's report line: printed when shown or refused; a refusal counts one error.
  void value(std::string_view text, std::string_view name, float v, bool bad,
             std::string_view unit, std::int32_t blank = 0) {
    if (bad) error();
    if (!show_ && !bad) return;
    if (blank > 0) PRILFD(blank, lpu_);
    PRIREA(text, name, v, bad ? 1 : 0, unit, lpu_);
  }
  bool lines();
  bool hawsers();
  bool gains();

  kd::Record<std::int32_t> kdyn_;
  sysdb::rdyn::Record<float> rdyn_;
  rk::Record<float> block_;
  const std::int32_t ip_;
  // The caller's mark that a filter group was met; it has to survive from one group to the next
  // for duplicates to be noticed.
  std::int32_t& flag_;
  ReaderContext& ctx_;
  KalmanCounts& n_;
  const std::int32_t format_, lpu_;
  const bool show_;
  // The line mode and the estimation method from the first card; gains() and the branches for
  // extra cards depend on them.
  std::int32_t iline_ = 0, istat_ = 0;
};

// Finds the line, table and hawser counts without storing any data. Just mode 4 has parts of
// variable length, so for other modes the rest is passed over at once.
void KalmanRead::sizing() {
  n_.nh = 0;
  FRCARD();
  FRINT2(iline_, istat_);
  if (iline_ != 4) {
    FRSKIP(0);
    return;
  }
  // The five cards are the drag card, three rows of stiffness and the card with the number of
  // lines, which is then the current one.
  if (!passed(5)) return ended();
  std::int32_t nnl = 0;
  FRINT1(nnl);
  if (nnl > KalmanCounts::kMaxLines) {
    message(lpu_, " *** ERROR, maximum value for NNL is 36");
    fail();
    return;
  }
  // Zero or a negative count means no lines.
  n_.nnl = nnl < 1 ? 0 : nnl;
  for (std::int32_t l = 1; l <= n_.nnl; ++l) {
    // Anchor point, attachment point and the card with the number of table rows, which is read
    // next.
    if (!passed(3)) return ended();
    std::int32_t nlt = 0;
    FRINT1(nlt);
    // Kept per line because line_words() adds up the table sizes from these counts.
    View1{n_.nlt}(l) = nlt;
    if (nlt < 2) {
      message(lpu_, " *** ERROR, minimum value for NLT is 2");
      fail();
      return;
    }
    if (!passed(nlt)) return ended();
  }
  if (!passed(1)) return ended();
  std::int32_t nh = 0;
  FRINT1(nh);
  n_.nh = nh < 1 ? 0 : nh;
  // A hawser has two cards: its identifier, then its noise and seed.
  for (std::int32_t a = 1; a <= n_.nh; ++a) {
    if (!passed(2)) return ended();
  }
  // Values were read above without a check after each card, so a card-reader error is picked up
  // once here.
  if (FRSTAT() == -1) error();
  FRSKIP(0);
}

// The estimated nonlinear lines: anchor and attachment points and tension tables.
bool KalmanRead::lines() {
  FRCARD();
  std::int32_t nnl = 0;
  FRINT1(nnl);
  if (failed_card()) return false;
  // The sizing pass refused more lines than the tables hold.
  n_.nnl = nnl < 1 ? 0 : std::min(nnl, KalmanCounts::kMaxLines);
  // Stored before the lines, because the positions of the integer words that follow depend on it.
  kdyn_(kd::kListCount) = n_.nnl;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The real word P(l) where line l's data begin.
  std::int64_t p = layout::word_index(ip_, rk::kLines);
  if (show_ && n_.nnl > 0) {
    PRILFD(1, lpu_);
    PRIINT("NUMBER OF ESTIMATED NONLINEAR LINES", "NNL", n_.nnl, 0, "", lpu_);
  }
  for (std::int32_t l = 1; l <= n_.nnl; ++l) {
    FRCARD();
    FRREA2(x0, y0);
    FRCARD();
    FRREA2(x1, y1);
    FRCARD();
    std::int32_t nlt = 0;
    FRINT1(nlt);
    // A card-reader error fails these cards too: a malformed value would be stored.
    if (failed_card()) return false;
    // A line fills words p to p + 3 + 2 nlt: with 3 rows that is 10 words, p to p + 9. The check
    // comes before the first write, so a table larger than in the sizing pass cannot run past the
    // record.
    if (nlt < 2 || p + 3 + 2 * static_cast<std::int64_t>(nlt) > rdyn_.size()) {
      message(lpu_, " *** ERROR, minimum value for NLT is 2");
      fail();
      return false;
    }
    // Must be set for the current line before hawsers() runs, since line_words() uses it to place
    // the hawser data.
    View1{n_.nlt}(l) = nlt;
    // The row counts of the lines come first and their start positions follow: with 2 lines, items
    // 1 and 2 are counts and 3 and 4 are starts.
    kdyn_.at(kd::kListCount, l) = nlt;
    kdyn_.at(kd::kListCount, n_.nnl + l) = static_cast<std::int32_t>(p);
    const auto line = layout::record_at(rk::line::kLayout, rdyn_.words(), p - 1);
    line(rk::line::kAnchor) = x0;
    line.at(rk::line::kAnchor, 1) = y0;
    line(rk::line::kAttachment) = x1;
    line.at(rk::line::kAttachment, 1) = y1;
    float length = 0, tension = 0;
    for (std::int32_t k = 1; k <= nlt; ++k) {
      FRCARD();
      FRREA2(length, tension);
      if (failed_card()) return false;
      // All lengths of a line lie before its tensions: with 4 rows, lengths take table places 0 to
      // 3 and tensions 4 to 7.
      line.at(rk::line::kTable, k - 1) = length;
      line.at(rk::line::kTable, nlt + k - 1) = tension;
      // The lengths run one way: every difference has the sign of the first (or is zero).
      if (k >= 3) {
        // Lengths 10, 20, 15 give a first difference of 10 and a step of -5; the product -50
        // refuses the table. A falling series such as 20, 15, 10 passes, as both differences are
        // negative. Two rows have nothing to compare, hence k >= 3.
        const float first = line.at(rk::line::kTable, 1) - line(rk::line::kTable);
        const float step = length - line.at(rk::line::kTable, k - 2);
        if (step * first < 0) {
          message(lpu_,
                  " *** ERROR, L should be monotonic (data table of the estimated nonlinear line "
                  "in the Kalman filter)");
          fail();
          return false;
        }
      }
    }
    if (show_) {
      PRITEX("---------------------------", lpu_);
      PRIINT("Estimated nonlinear line number", "INL", l, 0, "", lpu_);
      PRIREA("Global X-coord. of anchor point", "X0", x0, 0, "(L)", lpu_);
      PRIREA("Global Y-coord. of anchor point", "Y0", y0, 0, "(L)", lpu_);
      PRIREA("Local X-coord. of attached point", "X1", x1, 0, "(L)", lpu_);
      PRIREA("Local Y-coord. of attached point", "Y1", y1, 0, "(L)", lpu_);
      PRITEX("Line tension as function of the horizontal length :", lpu_);
      PRITEX("  Length " + UNITTX("(L)") + " Tension " + UNITTX("(F)"), lpu_);
      for (std::int32_t k = 1; k <= nlt; ++k) {
        write_line(lpu_, Line()
                             .x(5)
                             .f(line.at(rk::line::kTable, k - 1), 10, 2)
                             .x(10)
                             .f(line.at(rk::line::kTable, nlt + k - 1), 10, 2)
                             .str());
      }
    }
    // The next line starts right behind this one: 4 point words and two per row, as line_words()
    // counts them.
    p += 2 * static_cast<std::int64_t>(nlt) + 4;
  }
  return true;
}

// The measured hawsers: identifiers in namespace 24, noise and seed.
bool KalmanRead::hawsers() {
  FRCARD();
  std::int32_t nh = 0;
  FRINT1(nh);
  if (failed_card()) return false;
  // The real hawser words begin behind the line tables, so lines() must have filled the counts
  // first.
  const std::int64_t a0 = n_.line_words();
  n_.nh = nh < 1 ? 0 : nh;
  const auto ih = kd::hawser_block(n_.nnl);
  kdyn_(ih) = n_.nh;
  // Both records are checked for the full number of hawsers before the first one is read.
  if (kd::word(ih.position()) + 3 * n_.nh > kdyn_.size() ||
      kalman_real_words(ip_, n_) > rdyn_.size()) {
    fail();
    return false;
  }
  if (n_.nh > 0) {
    PRILFD(1, lpu_);
    PRIINT("NUMBER OF MEASURED HAWSERS", "NH", n_.nh, 0, "", lpu_);
    PRITEX("---------------------------", lpu_);
  }
  float wnstdv = 0;
  std::int32_t seed = 0;
  for (std::int32_t a = 1; a <= n_.nh; ++a) {
    FRCARD();
    FixedText id(8);
    DECC1(id, 8);
    FRCARD();
    FRREA1(wnstdv);
    FRINT1(seed);
    if (failed_card()) return false;
    std::int32_t number = 0, status = 0;
    ADD_ID(id.str(), number, ORVA_NAMESPACE::kControlReferences, status);
    // Seed and identifier number go to the integer record and the noise level to the real one,
    // tied together by the hawser number a.
    kdyn_.at(ih, kd::hawser_seed(a)) = seed;
    kdyn_.at(ih, kd::hawser_coupling(a)) = number;
    // Format 2 sets the sign word to 0; for other formats the word is left as it was.
    if (format_ == 2) kdyn_.at(ih, kd::hawser_sign(a)) = 0;
    block_.at(rk::kLines, rk::hawser_words(a0, a)) = wnstdv;
    PRILFD(1, lpu_);
    PRIINT("Measured hawser number", "IDH", a, 0, "", lpu_);
    PRIREA("Std. dev. (white noise)", "WNSTDV", wnstdv, 0, "(F)", lpu_);
    PRIINT("Seed number (white noise)", "SEEDN", seed, 0, "", lpu_);
  }
  return true;
}

// Cards 6 to 12: masses, the linear controller gains and the Kalman gains.
bool KalmanRead::gains() {
  float m[3] = {0, 0, 0};
  FRCARD();
  FRREA3(m[0], m[1], m[2]);
  if (failed_card()) return false;
  // A mass of zero is refused too. Refused values are counted and still stored, so the error count
  // is what tells whether the block can be used.
  value("LONGITUDINAL MASS", "AMX", m[0], m[0] <= 0, "(M)", 1);
  value("TRANSVERSE MASS", "AMY", m[1], m[1] <= 0, "(M)");
  value("INERTIA", "AMR", m[2], m[2] <= 0, "(ML**2)");
  for (std::int32_t j = 0; j < 3; ++j) block_.at(rk::kMasses, j) = View1{std::span(m)}(j + 1);
  if (show_) {
    PRILFD(2, lpu_);
    PRITEX("LINEAR CONTROLLER MATRIX", lpu_);
    PRITEX("------------------------", lpu_);
  }
  struct Pair {
    std::string_view t1, n1, u1, t2, n2, u2;
  };
  static constexpr Pair kControl[3] = {
      {"LONGITUDINAL POSITION GAIN", "GMATX1", "(F/L)", "LONGITUDINAL VELOCITY GAIN", "GMATX2",
       "(FT/L)"},
      {"TRANSVERSE POSITION GAIN", "GMATY1", "(F/L)", "TRANSVERSE VELOCITY GAIN", "GMATY2",
       "(FT/L)"},
      {"HEADING GAIN", "GMATD1", "(FL)", "HEADING RATE GAIN", "GMATD2", "(FLT)"}};
  float g[3][2] = {};
  // One card per direction with position gain and velocity gain; both may be zero or negative, and
  // a positive one is refused.
  for (std::int32_t d = 0; d < 3; ++d) {
    float a = 0, b = 0;
    FRCARD();
    FRREA2(a, b);
    if (failed_card()) return false;
    const Pair& c = kControl[d];
    value(c.t1, c.n1, a, a > 0, c.u1, 1);
    value(c.t2, c.n2, b, b > 0, c.u2);
    g[d][0] = a;
    g[d][1] = b;
  }
  for (std::int32_t d = 0; d < 3; ++d) {
    // Regrouped by kind for storage: the three position gains take places 0 to 2 and the three
    // velocity gains 3 to 5.
    block_.at(rk::kControlGains, d) = g[d][0];
    block_.at(rk::kControlGains, 3 + d) = g[d][1];
  }
  if (show_) {
    PRILFD(2, lpu_);
    PRITEX("KALMAN FILTER GAIN MATRIX", lpu_);
    PRITEX("-------------------------", lpu_);
  }
  // The estimation method changes the texts and units of the third gain for surge and sway; the
  // values are read and stored the same way.
  const bool bias = istat_ != 0;
  struct Row {
    std::string_view t[4], n[4], u[4];
    float defaults[4];
  };
  const Row rows[3] = {
      {{"LONGITUDINAL LF POSITION GAIN", "LONGITUDINAL LF VELOCITY GAIN",
        bias ? "LONGITUDINAL BIAS GAIN" : "XG CURRENT GAIN", "LONGITUDINAL HF POSITION GAIN"},
       {"RKX1", "RKX2", "RKX3", "RKX4"},
       {"(-)", "(1/T)", bias ? "(F/L)" : "(1/T)", "(-)"},
       {0.0f, 0.0f, 0.00025f, 0.2f}},
      {{"TRANSVERSE LF POSITION GAIN", "TRANSVERSE LF VELOCITY GAIN",
        bias ? "TRANSVERSE BIAS GAIN" : "YG CURRENT GAIN", "TRANSVERSE HF POSITION GAIN"},
       {"RKY1", "RKY2", "RKY3", "RKY4"},
       {"(-)", "(1/T)", bias ? "(F/L)" : "(1/T)", "(-)"},
       {0.1f, 0.005f, 0.00025f, 0.2f}},
      {{"LF HEADING GAIN", "LF HEADING RATE GAIN", "BIAS MOMENT GAIN", "HF HEADING GAIN"},
       {"RKD1", "RKD2", "RKD3", "RKD4"},
       {"(-)", "(1/T)", "(FL)", "(-)"},
       {0.1f, 0.05f, 0.0f, 0.01f}}};
  float k[3][4] = {};
  for (std::int32_t d = 0; d < 3; ++d) {
    const Row& r = rows[d];
    float* v = k[d];
    // Defaults first, so gains left off the card keep them.
    for (std::int32_t j = 0; j < 4; ++j) v[j] = r.defaults[j];
    FRCARD();
    FRREA4(v[0], v[1], v[2], v[3]);
    if (failed_card()) return false;
    // Filter gains may be zero but not negative. The last argument puts one blank line before the
    // first gain of a row.
    for (std::int32_t j = 0; j < 4; ++j) value(r.t[j], r.n[j], v[j], v[j] < 0, r.u[j], j == 0);
  }
  // Stored gain by gain: surge, sway and yaw of each kind in turn.
  for (std::int32_t j = 0; j < 4; ++j) {
    // The velocity gain (j = 1) of yaw (d = 2) goes to place 3 * 1 + 2 = 5.
    for (std::int32_t d = 0; d < 3; ++d) block_.at(rk::kFilterGains, 3 * j + d) = k[d][j];
  }
  return true;
}

// Reads and stores the group in card order: flags, drag, stiffness for modes 2 and up, lines and
// hawsers for mode 4, then the gains. A bad value is counted and reading goes on; a card that
// cannot be read ends it.
void KalmanRead::reading() {
  n_.nh = 0;
  PRILFD(2, lpu_);
  PRITEX("========================", lpu_);
  PRITEX("== KALMAN FILTER DATA ==", lpu_);
  PRITEX("========================", lpu_);
  if (flag_ != 0) {
    FRSKIP(0);
    message(lpu_, " *** ERROR, DP-FILTER DATA FOR BODY HAS ALREADY BEEN READ");
    error();
    ERRMES("REKALM", 8200, lpu_, ctx_.nerr);
    return;
  }
  // Set before the first card, so that a group that fails halfway still causes a second one to be
  // refused.
  flag_ = 1;
  FRCARD();
  iline_ = istat_ = 0;
  FRINT2(iline_, istat_);
  if (failed_card()) return;
  const bool line_bad = iline_ < 0 || iline_ > 4, stat_bad = istat_ != 0 && istat_ != 1;
  if (line_bad) error();
  if (stat_bad) error();
  static constexpr std::string_view kLine[5] = {"NO TENSION", "TENSION MEASUREMENTS",
                                                "STIFFNESS MATRIX", "STIFFNESS MATRIX",
                                                "EST. NON-LIN. LINE"};
  if (show_ || line_bad) {
    PRILFD(2, lpu_);
    // The text table is indexed only for a valid mode, because values outside 0 to 4 would reach
    // beyond its five entries.
    PRIINT("LINE TENSION MEASUREMENT FLAG", "ILINE", iline_, line_bad ? 1 : 0,
           line_bad ? "" : kLine[iline_], lpu_);
  }
  if (show_ || stat_bad) {
    PRIINT("ESTIMATION METHOD FLAG", "ISTAT", istat_, stat_bad ? 1 : 0,
           istat_ == 0 ? "CURRENT" : "BIAS FORCE", lpu_);
  }
  kdyn_(kd::kController) = 2;
  kdyn_(kd::kMode) = iline_;
  kdyn_(kd::kBiasModel) = istat_;
  // Only the nominal velocity has a usable default. The others start at 0, which the check below
  // refuses, so the card must give them.
  float c[5] = {0, 0, 0, 0.25f, 0};
  FRCARD();
  FRREA5(c[0], c[1], c[2], c[3], c[4]);
  if (failed_card()) return;
  static constexpr std::string_view kNames[5] = {"DRAGX", "DRAGY", "DRAGM", "VTYP", "TSTA"};
  static constexpr std::string_view kTexts[5] = {
      "LONGITUDINAL DRAG COEFFICIENT", "TRANSVERSE DRAG COEFFICIENT", "ROTATIONAL DRAG COEFFICIENT",
      "NOMINAL VELOCITY", "STARTING PERIOD FOR HF-ESTIMATORS"};
  static constexpr std::string_view kUnits[5] = {"(F(T/L)**2)", "(F(T/L)**2)", "(FLT**2)", "(L/T)",
                                                 "(T)"};
  for (std::int32_t j = 0; j < 5; ++j) {
    const bool bad = c[j] <= 0;
    if (bad) message(lpu_, " *** ERROR, " + std::string(kNames[j]) + " must be positive");
    value(kTexts[j], kNames[j], c[j], bad, kUnits[j], j == 0 || j == 3 ? 1 : 0);
    // The drag coefficients, then the nominal velocity and the starting period.
    block_.at(rk::kDrag, j) = c[j];
  }
  if (iline_ >= 2) {
    float s[9] = {};
    if (iline_ == 2) {
      FRCARD();
      // Mode 2 gives the diagonal on one card, and the six other terms stay 0. Modes 3 and 4 give
      // three full rows.
      FRREA3(s[0], s[4], s[8]);
    } else if (iline_ <= 4) {
      for (std::int32_t row = 0; row < 3; ++row) {
        FRCARD();
        FRREA3(s[3 * row], s[3 * row + 1], s[3 * row + 2]);
      }
    }
    if (iline_ <= 4 && failed_card()) return;
    static constexpr std::string_view kStiffUnits[9] = {"(F/L)", "(F/L)", "(F)", "(F/L)", "(F/L)",
                                                        "(F)",   "(F)",   "(F)", "(FL)"};
    for (std::int32_t j = 0; j < 9; ++j) {
      if (show_) {
        if (j == 0) PRILFD(1, lpu_);
        // Place j runs along the rows: j = 5 is printed as (2,3).
        const std::string text = "EXTERNAL STIFFNESS MATRIX (" + std::to_string(j / 3 + 1) + "," +
                                 std::to_string(j % 3 + 1) + ")";
        PRIREA(text, "STF", s[j], 0, kStiffUnits[j], lpu_);
      }
      block_.at(rk::kStiffness, j) = s[j];
    }
  }
  // The lines must come before the hawsers, both for the card order and because the hawser
  // positions depend on the line counts.
  if (iline_ == 4 && (!lines() || !hawsers())) return;
  if (!gains()) return;
  flag_ = 1;
  // Steps to the card behind the group, so the caller finds the next one current.
  FRCARD();
}

}  // namespace

// Scan 1 fills the counts and leaves both records alone; any other scan reads, checks and stores,
// and sets the counts again from the cards.
void REKALM(kd::Record<std::int32_t> kdyn, sysdb::rdyn::Record<float> rdyn, std::int32_t ip,
            std::int32_t& flag, ReaderContext& ctx, KalmanCounts& counts, std::int32_t format) {
  KalmanRead read(kdyn, rdyn, ip, flag, ctx, counts, format);
  if (ctx.scan == 1) {
    read.sizing();
  } else {
    read.reading();
  }
}

}  // namespace orva
