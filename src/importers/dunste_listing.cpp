/*
 * Reads one hydrodynamic result listing from front to back and fills the caller's mass, restoring,
 * added-mass, damping, force, response and drift arrays in dimensional form. DUNSTE2 first checks
 * the array sizes, then drives a Parser, which finds each heading by reading forward and converts
 * the numbers below it, so blocks must be requested in the order the listing prints them. Parser
 * steps report through Step: an error has been printed already and sets ierr, while the end of the
 * file just stops the import with found.complete unset. The module state carries the list of
 * stored added-mass terms from the first frequency to the later ones.
 */
#include "importers/dunste_listing.h"

#include <array>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "importers/dunste_axes.h"
#include "importers/outside_text_file.h"
#include "records/array_helpers.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"

namespace orva {

namespace {

constexpr std::int32_t kSearchLimit = 1000;

using Mat = std::array<float, 36>;

// The parser's state between calls: which added-mass terms are stored (set at the first
// frequency of each import) and the label of the heading search in progress.
struct DunsteState {
  // Indexed as a 6 by 6 matrix in the suite's order, after the reordering done by matrix(); 1
  // means the term has an element number, 0 means it is skipped.
  std::array<std::int32_t, 36> stored{};
  std::int32_t label = 0;
  std::int32_t log1 = 0, log2 = 0;
};
DunsteState& state() {
  return module_instance<DunsteState>([] { state() = DunsteState{}; });
}

// kEnd is kept apart from kError because nothing has been reported for it: the caller learns of a
// short listing from the counts in `found`.
enum class Step { kOk, kEnd, kError };

// search() and skip() leave the last line they read as the current one, and value() looks at that
// line without reading, so each value() needs a search() or skip() before it.
class Parser {
 public:
  Parser(std::int32_t iunit, std::int32_t iterm, std::int32_t iprint)
      : file_(iunit), iterm_(iterm), iprint_(iprint) {}

  OutsideTextFile& file() { return file_; }

  // Reads up to 1000 lines until one holds `heading`.
  Step search(std::string_view heading, std::int32_t label) {
    // Kept in the module state so that read_error() can name this search when a number further
    // down the block turns out to be unreadable.
    state().label = label;
    file_.reset_line_counter();
    for (std::int32_t n = 1; n <= kSearchLimit; ++n) {
      const int ios = file_.read_line();
      if (ios == kIoEnd) return Step::kEnd;
      if (ios != 0) return read_error();
      if (file_.column_of(heading) > 0) return Step::kOk;
    }
    ERRMES("DUNSTE2", label, iprint_, -1);
    return Step::kError;
  }
  Step skip(std::int32_t n) {
    for (std::int32_t k = 1; k <= n; ++k) {
      const int ios = file_.read_line();
      if (ios == kIoEnd) return Step::kEnd;
      if (ios != 0) return read_error();
    }
    return Step::kOk;
  }
  // Six list-directed reads of six reals, read r filling row r; then the suite's order and axes.
  Step matrix(Mat& m) {
    const Matrix1<float> mv(m, 6, 6);
    for (std::int32_t r = 1; r <= 6; ++r) {
      std::array<double, 6> row{};
      const int ios = file_.read_reals(row);
      if (ios == kIoEnd) return Step::kEnd;
      if (ios != 0) return read_error();
      std::int32_t c = 0;
      for (const double v : row) mv(r, ++c) = static_cast<float>(v);
    }
    // The reordering runs in place, with m as both source and target, so it is handed a separate
    // work matrix. The sign change follows it and therefore works on the suite's order.
    Mat work{};
    DUNORVA(6, 6, m, m, work);
    DUNSIGN(m);
    return Step::kOk;
  }
  // A value after `text` on the current line (an empty field leaves `v`).
  Step value(std::string_view text, float& v) {
    double d = v;
    if (file_.value_after(text, d) != 0) return read_error();
    v = static_cast<float>(d);
    return Step::kOk;
  }
  // Six component lines: amplitude after "=", phase after the four characters behind "PHASE";
  // both reordered to the suite's components.
  Step components(std::array<float, 6>& amp, std::array<float, 6>& phase) {
    std::array<float, 6> a{}, p{};
    const View1<float> av(a), pv(p);
    for (std::int32_t k = 1; k <= 6; ++k) {
      // Each component reads its own line first, so the caller must stop on the line just before
      // the first component, as the skip counts in DUNSTE2 do.
      if (const Step s = skip(1); s != Step::kOk) return s;
      if (const Step s = value("=", av(k)); s != Step::kOk) return s;
      const std::int32_t at = file_.column_of("PHASE");
      double d = pv(k);
      // With "PHASE" at column 20 the field starts at column 29. A line without the word is read
      // from column 9.
      if (file_.value_in_columns(at > 0 ? at + 9 : 9, OutsideTextFile::kLineLength, d) != 0)
        return read_error();
      pv(k) = static_cast<float>(d);
    }
    std::array<float, 6> work{};
    DUNORVA(1, 6, a, amp, work);
    DUNORVA(1, 6, p, phase, work);
    return Step::kOk;
  }
  // A value that is not a number: reported with the label of the search in progress and the
  // line it was met on.
  Step read_error() {
    ERRMES("DUNSTE2", state().label, iprint_, -1);
    const std::string line =
        "     Error detected at line " + fmt_i(file_.lines_read(), 5) + " of the DUNSTE output file";
    for (const std::int32_t unit : units_to_tell()) {
      PRILFD(2, unit);
      write_line(unit, line);
    }
    // Returning kError lets callers pass the result straight on; the message is out by then, so
    // DUNSTE2 only sets ierr and leaves.
    return Step::kError;
  }
  void warn(const std::string& text) {
    for (const std::int32_t unit : units_to_tell()) write_line(unit, " ** WARNING ** " + text);
  }

 private:
  // The print file, and the terminal when it is another unit.
  std::span<const std::int32_t> units_to_tell() const {
    return std::span<const std::int32_t>(tell_.data(), iterm_ == iprint_ ? 1 : 2);
  }
  OutsideTextFile file_;
  std::int32_t iterm_;
  std::int32_t iprint_;
  // Must stay declared after iterm_ and iprint_, because members are initialised in declaration
  // order and this one copies both. The print unit comes first, so a span of length 1 drops the
  // terminal.
  std::array<std::int32_t, 2> tell_{iprint_, iterm_};
};

// value at angle: (real, imaginary) into the pair at `word` of `arr`.
void put_complex(const View1<float>& arr, std::int32_t word, float value, float angle) {
  // The angle is in radians. One full turn at most is taken off; negative angles go through
  // unchanged, which cosine and sine accept.
  if (angle >= kTwoPiF) angle -= kTwoPiF;
  arr(word) = value * std::cos(angle);
  arr(word + 1) = value * std::sin(angle);
}

}  // namespace

void DUNSTE2(std::int32_t iunit, std::int32_t nfreq, std::int32_t ndir,
             std::span<const bool, 2> lsel, std::int32_t nelem, bool lexc, bool ldrift,
             std::span<std::int32_t> ielem, std::span<float> amdamp, std::span<float> f1tr,
             std::span<float> r1tr, std::span<float> wadr, float rho, float g, float rlen,
             std::span<float> bmass, std::span<float> rcoef, std::span<float> cog,
             std::int32_t iterm, std::int32_t nrpri, std::span<const std::string> prinam,
             std::span<const std::int32_t> ipramt, std::int32_t iprint, DunsteFound& found,
             std::int32_t& ierr) {
  DunsteState& st = state();
  INILOG(st.log1, st.log2);
  std::int32_t jerr = 0;
  const std::int32_t ipr = IPRINT(nrpri, prinam, ipramt, "DUNSTE", iprint, jerr);
  if (ipr > 0) ENTMES("DUNSTE", iprint);
  // Cleared before the size check, so the caller does not see counts from an earlier import even
  // when the arrays are refused.
  found = DunsteFound{};
  st.label = 0;
  const bool lamd = lsel[0];
  const bool lrao = lsel[1];
  // Sizes are computed in 64 bits so that large typed counts cannot wrap round and pass the check.
  // For 3 frequencies and 2 directions r is 5 and trf is 5 + 12 * 2 * 3 = 77; 18 elements need 54
  // words in ielem and 37 * 3 = 111 in amdamp.
  const std::int64_t r = static_cast<std::int64_t>(nfreq) + ndir;
  const std::int64_t trf = r + 12LL * ndir * nfreq;
  // Counts that do not fit the arrays handed in are refused before anything is written.
  const bool fits = nfreq >= 0 && ndir >= 0 && nelem >= 0 &&
                    (!lamd || (static_cast<std::int64_t>(ielem.size()) >= 3LL * nelem &&
                               static_cast<std::int64_t>(amdamp.size()) >=
                                   (2LL * nelem + 1) * nfreq)) &&
                    (!lexc || static_cast<std::int64_t>(f1tr.size()) >= trf) &&
                    (!lrao || static_cast<std::int64_t>(r1tr.size()) >= trf) &&
                    (!ldrift || static_cast<std::int64_t>(wadr.size()) >= r + 3LL * ndir * nfreq) &&
                    bmass.size() >= 7 && rcoef.size() >= 8 && cog.size() >= 3;
  // Every exit goes through here, so that ENDLOG matches the INILOG above. It does not touch ierr,
  // which keeps the caller's value unless an error path sets it.
  auto leave = [&] {
    if (ipr > 0) LEAMES("DUNSTE", iprint);
    if (ipr >= 3 && lexc) RARCON("F1TR  ", static_cast<std::int32_t>(trf), f1tr, iprint);
    ENDLOG("DUNSTE2", st.log1, st.log2);
  };
  if (!fits) {
    ierr = -1;
    ERRMES("DUNSTE2", 1000, iprint, ierr);
    return leave();
  }
  Parser p(iunit, iterm, iprint);
  // Searches only go forward, so the reading has to start at the top wherever the unit was left.
  p.file().rewind();
  auto fail = [&] {
    ierr = -1;
    leave();
  };
  const View1<float> bm(bmass), rc(rcoef), cg(cog);

  // Mass matrix, in tonnes.
  Mat m{};
  Step s = p.search("MASS MATRIX", 1100);
  if (s == Step::kOk) s = p.matrix(m);
  if (s == Step::kError) return fail();
  if (s == Step::kEnd) return leave();
  const Matrix1<float> mv(m, 6, 6);
  for (float& v : m) v /= 1000.0f;
  // One mass is stored for three translation terms, hence the mean; the products of inertia are
  // likewise the mean of the two symmetric terms, with the sign they have in the matrix. A listing
  // value of 2.0E6 kg gives 2000 t.
  bm(1) = (mv(1, 1) + mv(2, 2) + mv(3, 3)) / 3.0f;
  bm(2) = mv(4, 4);
  bm(3) = (mv(4, 5) + mv(5, 4)) / 2.0f;
  bm(4) = mv(5, 5);
  bm(5) = (mv(4, 6) + mv(6, 4)) / 2.0f;
  bm(6) = (mv(5, 6) + mv(6, 5)) / 2.0f;
  bm(7) = mv(6, 6);
  if (mv(1, 1) != 0.0f) {
    // In a rigid body's mass matrix these coupling terms are mass times a centre of gravity
    // coordinate, and term (1,6) carries a minus sign. The division by 1000 cancels out in the
    // ratio.
    cg(1) = mv(2, 6) / mv(1, 1);
    cg(2) = -mv(1, 6) / mv(1, 1);
    cg(3) = mv(1, 5) / mv(1, 1);
  } else {
    p.warn("MASS MATRIX term (1,1) is zero: centre of gravity set to 0");
  }

  // Restoring coefficients.
  Mat c{};
  s = p.search("BUOYANCY RESTORATION COEF", 119);
  if (s == Step::kOk) s = p.matrix(c);
  if (s == Step::kError) return fail();
  if (s == Step::kEnd) return leave();
  const Matrix1<float> cv(c, 6, 6);
  const float rgl = rho * g * rlen;
  for (std::int32_t j = 1; j <= 6; ++j)
    for (std::int32_t i = 1; i <= 6; ++i)
      cv(i, j) *= rgl * rlen * (i > 3 ? rlen : 1.0f) * (j > 3 ? rlen : 1.0f);
  // The order of the pairs is the storage order of rcoef: C33 goes to word 1 and C56 to word 8.
  static constexpr std::int32_t kCoef[8][2] = {{3, 3}, {3, 4}, {3, 5}, {4, 4},
                                               {4, 5}, {4, 6}, {5, 5}, {5, 6}};
  std::int32_t k8 = 0;
  for (const auto& place : kCoef) rc(++k8) = cv(place[0], place[1]);

  const View1<std::int32_t> el(ielem);
  const View1<float> am(amdamp), f1(f1tr), r1(r1tr), wd(wadr);
  const Matrix1<std::int32_t> stored(st.stored, 6, 6);
  for (std::int32_t h = 1; h <= nfreq; ++h) {
    s = p.search("FREQUENCY =", 1020);
    float hz = 0.0f;
    if (s == Step::kOk) s = p.value("FREQUENCY =", hz);
    if (s == Step::kError) return fail();
    if (s == Step::kEnd) return leave();
    const float omega = hz * kTwoPiF;
    // Counted as soon as the heading is read, before the block's contents, so the counts tell how
    // far the reading came and not how many blocks are whole. If the next frequency heading is not
    // found, the direction count of the last frequency stands.
    found.frequencies = h;
    found.directions = 0;
    for (std::int32_t i = 1; i <= ndir; ++i) {
      s = p.search("INCIDENCE ANGLE =", 1110);
      float deg = 0.0f;
      if (s == Step::kOk) s = p.value("INCIDENCE ANGLE =", deg);
      if (s == Step::kError) return fail();
      if (s == Step::kEnd) return leave();
      const float beta = deg * kPiF / 180.0f;
      found.directions = i;
      // Word of the real part for component 1; the imaginary part follows it. With 3 frequencies
      // and 2 directions, frequency 2 and direction 1 give 5 + 4 + 1 = 10, and component 3 lies
      // two blocks of 12 further on, at 34.
      const std::int32_t pair = static_cast<std::int32_t>(r) + 2 * ndir * (h - 1) + 2 * i - 1;
      const std::int32_t block = 2 * ndir * nfreq;
      if (lexc) {
        f1(h) = omega;
        f1(nfreq + i) = beta;
        s = p.search("EXCITATION LOAD COEFFICIENTS:", 1290);
        if (s == Step::kOk) s = p.skip(2);
        std::array<float, 6> a{}, ph{};
        if (s == Step::kOk) s = p.components(a, ph);
        if (s == Step::kError) return fail();
        if (s == Step::kEnd) return leave();
        const View1<float> av(a), pv(ph);
        for (std::int32_t k = 1; k <= 6; ++k) {
          const float scale = k <= 3 ? rgl * rlen : rgl * rlen * rlen;
          // Using pi minus the phase turns both parts of a rotation's pair to the opposite sign of
          // what a translation with the same phase gets.
          put_complex(f1, pair + block * (k - 1), av(k) * scale, k <= 3 ? -pv(k) : kPiF - pv(k));
        }
      }
      // The matrices are read once per frequency, under its first direction, between the
      // excitation and the response blocks.
      if (lamd && i == 1) {
        Mat a{}, b{};
        s = p.search("ADDED MASS COEF. MATRIX", 1350);
        if (s == Step::kOk) s = p.matrix(a);
        if (s == Step::kOk) s = p.search("DAMPING COEF. MATRIX", 1350);
        if (s == Step::kOk) s = p.matrix(b);
        if (s == Step::kError) return fail();
        if (s == Step::kEnd) return leave();
        const Matrix1<float> amv(a, 6, 6), bv(b, 6, 6);
        std::int32_t e = 0;
        am(h) = omega;
        for (std::int32_t row = 1; row <= 6; ++row) {
          for (std::int32_t col = 1; col <= 6; ++col) {
            const float scale = rho * rlen * rlen * rlen * (row > 3 ? rlen : 1.0f) *
                                (col > 3 ? rlen : 1.0f);
            const float av = amv(row, col) * scale;
            const float bval = bv(row, col) * scale * omega;
            // The first frequency alone decides which terms are stored. Later frequencies reuse
            // the choice, so element e means the same row and column throughout, even where its
            // added mass is zero.
            if (h == 1) stored(row, col) = av != 0.0f ? 1 : 0;
            if (stored(row, col) == 0) continue;
            if (++e > nelem) {
              ierr = -1;
              ERRMES("DUNSTE2", 1400, iprint, ierr);
              return leave();
            }
            // The frequencies fill the first nfreq words, then each element has nfreq added masses
            // followed by nfreq dampings. With 3 frequencies element 1 starts at word 4, its
            // damping at 7, and element 2 at 10.
            const std::int32_t first = nfreq * (2 * e - 1) + 1;
            el(3 * e - 2) = row;
            el(3 * e - 1) = col;
            el(3 * e) = first;
            am(first + h - 1) = av;
            am(first + nfreq + h - 1) = bval;
          }
        }
        // May be less than nelem, in which case the remaining element words are not written and
        // the caller must use this count.
        if (h == 1) found.elements = e;
      }
      if (lrao) {
        r1(h) = omega;
        r1(nfreq + i) = beta;
        s = p.search("DYNAMIC RESPONSE TO WAVES", 1590);
        if (s == Step::kOk) s = p.skip(1);
        std::array<float, 6> a{}, ph{};
        if (s == Step::kOk) s = p.components(a, ph);
        if (s == Step::kError) return fail();
        if (s == Step::kEnd) return leave();
        const View1<float> av(a), pv(ph);
        // Translations are stored as printed; rotations are divided by the length. The phases are
        // treated as for the excitation loads.
        for (std::int32_t k = 1; k <= 6; ++k)
          put_complex(r1, pair + block * (k - 1), k <= 3 ? av(k) : av(k) / rlen,
                      k <= 3 ? -pv(k) : kPiF - pv(k));
      }
      if (ldrift) {
        wd(h) = omega;
        wd(nfreq + i) = beta;
        // The search ends at the next direction's or frequency's heading, which is read again.
        bool got = false;
        p.file().reset_line_counter();
        for (std::int32_t n = 1; n <= kSearchLimit; ++n) {
          const int ios = p.file().read_line();
          if (ios == kIoEnd) return leave();
          if (ios != 0) {
            p.read_error();
            return fail();
          }
          if (p.file().column_of("RADIATION POTENTIALS:") > 0) {
            got = true;
            break;
          }
          if (p.file().column_of("INCIDENCE ANGLE =") > 0 ||
              p.file().column_of("FREQUENCY =") > 0) {
            // Puts the heading back, since the outer loops search for it next; without this step
            // they would run on to a later one.
            p.file().backspace();
            break;
          }
        }
        if (!got) {
          p.warn("No drift forces found for frequency " + std::to_string(h) + ", direction " +
                 std::to_string(i));
          // The frequency and direction words are already set, but the three drift words of this
          // pair keep what the caller had in them.
          continue;
        }
        float fx = 0.0f, fz = 0.0f, my = 0.0f;
        s = p.skip(2);
        if (s == Step::kOk) s = p.value("FXSS=", fx);
        if (s == Step::kOk) s = p.skip(1);
        if (s == Step::kOk) s = p.value("FZSS=", fz);
        if (s == Step::kOk) s = p.skip(1);
        if (s == Step::kOk) s = p.value("MYSS=", my);
        if (s == Step::kError) return fail();
        if (s == Step::kEnd) return leave();
        // One word per direction and frequency, in three blocks for FXSS, FZSS and MYSS. With 3
        // frequencies and 2 directions, frequency 2 and direction 1 use words 8, 14 and 20.
        const std::int32_t w = static_cast<std::int32_t>(r) + ndir * (h - 1) + i;
        wd(w) = fx * rgl;
        wd(w + ndir * nfreq) = fz * rgl;
        wd(w + 2 * ndir * nfreq) = my * rgl * rlen;
      }
    }
  }
  // Reached only when all typed frequencies and directions were gone through; an end of file
  // leaves earlier with ierr unchanged, so the caller has to test this flag as well.
  found.complete = true;
  leave();
}

}  // namespace orva
