/*
 * Reads a text file of hydrodynamic data for one body in two passes over the same unit. Both
 * passes go through a small reader object that checks the heading, steps over lines and turns a
 * failed read into a message. The first pass scans for block keywords, takes the counts, the mass
 * and stiffness data and marks the added-mass elements above a threshold, so that the caller can
 * size its arrays. The second pass rewinds, checks that the counts are unchanged and fills those
 * arrays, so it needs the counts, marks and frequency order that the first pass gave.
 */
#include "importers/pervak_file.h"

#include <array>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/units.h"
#include "base/views.h"
#include "importers/outside_text_file.h"
#include "records/array_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"

namespace orva {

namespace {

constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kMatrix = 36;
constexpr std::int32_t kTextLength = 120;
// Heading lines 3 to 5 hold their integer in these columns.
constexpr std::int32_t kCountFirst = 33, kCountLast = 40;

// The block keywords in the order a line is tested for them.
enum class Block { kAddedMass, kDamping, kExcitation, kMotion, kDrift, kMass, kStiffness, kNone };
// The index of a string is the value of its Block, because block_of casts one to the other; both
// lists must change together. The first five are the kinds PERV2 reads, which is why it searches
// with n = 5.
constexpr std::array<std::string_view, 7> kKeywords = {
    "ADDED MASS",    "ADDED DAMPING", "WAVE EXCITATION",  "MOTION TRANSF",
    "MEAN DRIFT",    "MASS MATRIX",   "STIFFNESS MATRIX"};

// The first keyword of the first `n` that the current line holds.
Block block_of(const OutsideTextFile& file, std::size_t n) {
  // The lowest index wins, not the leftmost word: a line with "ADDED MASS MATRIX" holds both
  // "ADDED MASS" and "MASS MATRIX" and is taken as kAddedMass.
  for (std::size_t k = 0; k < n; ++k)
    if (file.column_of(kKeywords.at(k)) > 0) return static_cast<Block>(k);
  return Block::kNone;
}

// Not for kNone: its value 7 is past the end of the table and at() would throw.
std::string_view keyword(Block b) { return kKeywords.at(static_cast<std::size_t>(b)); }

void to_both(std::int32_t first, std::int32_t second, std::string_view line) {
  write_line(first, line);
  if (second != first) write_line(second, line);
}

// One pass's reading of the file, with the error report of a read that fails.
class PervakReader {
 public:
  PervakReader(std::int32_t lun, std::int32_t iterm, std::int32_t iunit)
      : file_(lun), iterm_(iterm), iunit_(iunit) {}

  // The scanning loops call read_line() on this directly, since the end of the file is their
  // normal end; skip() would report it as an error.
  OutsideTextFile& file() { return file_; }

  void error(std::string_view what) {
    PGCHCK(3);
    to_both(iunit_, iterm_, "");
    to_both(iunit_, iterm_, Line().x(5).a("*** ERROR *** ").a(what).str());
  }
  // A read that failed: the line count of the file names where.
  bool failed(int status) {
    // Status 0 is success and kIoEnd the end of the file; every other status is reported as an
    // unreadable number.
    if (status == 0) return false;
    error(Line().a(status == kIoEnd ? "The PERVAK file ends early" : "No number can be read")
              .a(" at line").i(file_.lines_read(), 7).a(" of the PERVAK file").str());
    return true;
  }
  // Skips one line; false (after the message) at the end of the file.
  bool skip() { return !failed(file_.read_line()); }
  // The first item of the next line.
  bool first_item(double& v) {
    ListRead read = file_.list_read();
    read(v);
    return !failed(read.status());
  }
  bool reals(std::span<double> values) { return !failed(file_.read_reals(values)); }
  bool complexes(std::span<std::complex<double>> values) {
    // The values may spread over several lines, as one list read serves them all; the status is
    // asked once, after the last.
    ListRead read = file_.list_read();
    for (std::complex<double>& v : values) read(v);
    return !failed(read.status());
  }

  // Lines 1 to 5 of the heading; `echo` writes them as the first pass does.
  bool heading(bool echo, std::string& text, std::int32_t& nfreq, std::int32_t& ndir) {
    // Tested without failed(), so that an empty file gets a message of its own instead of "ends
    // early".
    if (file_.read_line() != 0) {
      error("The file is empty: it is no PERVAK export file");
      return false;
    }
    if (echo) {
      write_line(iterm_, file_.line());
      if (iunit_ != iterm_) write_line(iunit_, file_.line());
      PGCHCK(1);
    }
    if (file_.column_of("Pervak") == 0 || file_.column_of("ORVA") == 0) {
      error("Line 1 lacks \"Pervak\" or \"ORVA\": the file is no PERVAK export file for ORVA");
      return false;
    }
    if (!skip()) return false;
    text = file_.line();
    // A short line is padded with blanks and a long one cut, so the text has 120 characters
    // whatever the file holds.
    text.resize(kTextLength, ' ');
    if (echo) to_both(iunit_, iterm_, text);
    std::array<std::int32_t, 3> counts{};
    for (std::int32_t& c : counts) {
      if (!skip()) return false;
      if (echo) to_both(iunit_, iterm_, file_.line());
      // Column 33 is offset 32 and eight characters are taken, so "12345" starting in column 31 is
      // read as 345.
      ListDirected field(std::string_view(file_.line()).substr(kCountFirst - 1,
                                                              kCountLast - kCountFirst + 1));
      std::int64_t v = 0;
      // Read into 64 bits so that a value too large for the 32-bit counts is seen before the cast.
      // Zero is accepted.
      if (!field.next_int(v) || v < 0 || v > std::numeric_limits<std::int32_t>::max()) {
        error(Line().a("No count in columns 33-40 of line").i(file_.lines_read(), 2)
                  .a(" of the PERVAK file").str());
        return false;
      }
      c = static_cast<std::int32_t>(v);
    }
    ndir = counts[1];
    nfreq = counts[2];
    // The arrays of a kind must have a size in the store.
    const std::int64_t f = nfreq, d = ndir;
    // The number of marked elements is not known yet, so the second test assumes all 36: 2 * 36 +
    // 1 = 73 words per frequency.
    if (d + f + 12 * d * f > std::numeric_limits<std::int32_t>::max() ||
        (2 * kMatrix + 1) * f > std::numeric_limits<std::int32_t>::max()) {
      error(Line().a("Counts too large in the PERVAK heading: directions").i(ndir, 0)
                .a(", frequencies").i(nfreq, 0).str());
      return false;
    }
    return true;
  }

 private:
  OutsideTextFile file_;
  std::int32_t iterm_;
  std::int32_t iunit_;
};

// A second block of one kind would be read into the same words or size the storage wrongly.
bool refuse_second(PervakReader& r, bool& seen, Block b) {
  // Setting the flag is also how a kind gets recorded as present: PERV1 passes fields of `found`
  // here for all kinds but added mass and damping.
  if (!seen) {
    seen = true;
    return true;
  }
  r.error(Line().a("The PERVAK file holds a second \"").a(keyword(b))
              .a("\" block; one body per file is read").str());
  return false;
}

void test_print_entry(std::string_view name, std::int32_t NRPRI,
                      std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
                      std::int32_t IUNIT) {
  std::int32_t log1 = 0, log2 = 0, status = 0;
  INILOG(log1, log2);
  if (IPRINT(NRPRI, PRINAM, IPRAMT, name, IUNIT, status) > 0) ENTMES(name, IUNIT);
}

}  // namespace

// Blocks may come in any order. Data lines of damping, excitation, motion and drift are not read
// as numbers here; they run through the scan as lines without a keyword. ierr is written only on
// failure, so the caller must set it beforehand.
void PERV1(std::int32_t LUN, std::int32_t& NFREQ, std::int32_t& NDIR, PervakContents& found,
           std::int32_t& NELEM, std::span<float, 7> RMASS, std::span<float, 36> STIFF,
           std::span<float, 3> COG, std::string& TEXT, std::span<std::int32_t, 36> ISEL,
           bool& LDESC, std::int32_t& ISYM, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr) {
  test_print_entry("PERV1", NRPRI, PRINAM, IPRAMT, IUNIT);
  found = PervakContents{};
  LDESC = false;
  ISYM = 0;
  PervakReader r(LUN, ITERM, IUNIT);
  OutsideTextFile& file = r.file();
  auto fail = [&] { ierr = -1; };
  if (!r.heading(true, TEXT, NFREQ, NDIR)) return fail();

  bool added_mass = false, damping = false;
  std::array<double, kMatrix> m{};
  // A view on m, not a copy: each r.reals(m) below changes what mm shows.
  const Matrix1<const double> mm(m, kDofs, kDofs);
  while (file.read_line() == 0) {
    const Block b = block_of(file, kKeywords.size());
    if (b == Block::kNone) continue;
    to_both(IUNIT, ITERM, file.line());
    switch (b) {
      case Block::kAddedMass: {
        if (!refuse_second(r, added_mass, b) || !r.skip()) return fail();
        // NELEM is set in this block only; without the block the caller's value stays.
        NELEM = 0;
        // A block without frequencies holds no matrix to select from.
        if (NFREQ < 1) break;
        double first = 0.0;
        // A group is a title line, skipped above, then the frequency, then the 36 matrix values.
        // The order of these calls follows the file.
        if (!r.first_item(first) || !r.reals(m)) return fail();
        // Thresholds: a hundredth of the surge and roll terms, and of their geometric mean for
        // the couplings (no sign and no quotient, so a zero or negative surge term is harmless).
        const double a11 = std::abs(mm(1, 1)), a44 = std::abs(mm(4, 4));
        // With A(1,1) = 100 and A(4,4) = 10000 the thresholds are 1 for translation, 100 for
        // rotation and sqrt(1000000) / 100 = 10 for the couplings.
        const double translation = a11 / 100.0, rotation = a44 / 100.0;
        const double coupling = std::sqrt(a11 * a44) / 100.0;
        const Matrix1<std::int32_t> sel(ISEL, kDofs, kDofs);
        for (std::int32_t j = 1; j <= kDofs; ++j) {
          for (std::int32_t i = 1; i <= kDofs; ++i) {
            // Indices 1 to 3 are translations, 4 to 6 rotations; a coupling has one of each. When
            // A(1,1) is zero, the translation and coupling thresholds are zero too and every
            // non-zero term there is marked.
            const bool ti = i <= 3, tj = j <= 3;
            const double t = ti && tj ? translation : (!ti && !tj ? rotation : coupling);
            // Compared in the precision the values are stored in.
            if (std::abs(static_cast<float>(mm(i, j))) > static_cast<float>(t)) {
              // The comparison is strict, so a term equal to its threshold stays out. Marks are
              // set but not cleared, so one left over from before would be missing from NELEM.
              sel(i, j) = 1;
              ++NELEM;
            }
          }
        }
        // With a single frequency there is no second group, and reading on would swallow the
        // keyword line of the next block. Only the first two frequencies decide the order: 2.0
        // then 1.5 gives true, equal values give false.
        if (NFREQ >= 2) {
          double second = 0.0;
          if (!r.skip() || !r.first_item(second)) return fail();
          LDESC = first > second;
        }
        break;
      }
      case Block::kDamping:
        // The skipped title line is not tested for keywords, and a file that ends right after the
        // keyword line fails here.
        if (!refuse_second(r, damping, b) || !r.skip()) return fail();
        break;
      case Block::kExcitation:
        if (!refuse_second(r, found.excitation, b) || !r.skip()) return fail();
        break;
      case Block::kMotion:
        if (!refuse_second(r, found.motion, b) || !r.skip()) return fail();
        break;
      case Block::kDrift:
        // Nothing is skipped for this kind, so the line right after the keyword is itself tested
        // for keywords.
        if (!refuse_second(r, found.drift, b)) return fail();
        break;
      case Block::kMass: {
        // The matrix follows the keyword line directly, with no title line to skip.
        if (!refuse_second(r, found.mass_matrix, b) || !r.reals(m)) return fail();
        const View1<float> mass(RMASS);
        const View1<float> cog(COG);
        // The three translation terms are averaged into one mass; the inertia words after it take
        // the lower triangle of the rotation part row by row.
        const float total = static_cast<float>((mm(1, 1) + mm(2, 2) + mm(3, 3)) / 3.0);
        mass(1) = total;
        mass(2) = static_cast<float>(mm(4, 4));
        mass(3) = static_cast<float>(mm(5, 4));
        mass(4) = static_cast<float>(mm(5, 5));
        mass(5) = static_cast<float>(mm(6, 4));
        mass(6) = static_cast<float>(mm(6, 5));
        mass(7) = static_cast<float>(mm(6, 6));
        // No centre of gravity without a mass to divide by.
        if (total != 0.0f) {
          // These couplings are mass times lever arm: with a mass of 1000, M(6,2) = 5000, M(4,3) =
          // -2000 and M(5,1) = 1500 give 5, -2 and 1.5. With a zero mass COG keeps the caller's
          // values.
          cog(1) = static_cast<float>(mm(6, 2)) / total;
          cog(2) = static_cast<float>(mm(4, 3)) / total;
          cog(3) = static_cast<float>(mm(5, 1)) / total;
        }
        break;
      }
      case Block::kStiffness: {
        if (!refuse_second(r, found.stiffness, b) || !r.reals(m)) return fail();
        const View1<float> k(STIFF);
        const View1<const double> v(m);
        for (std::int32_t n = 1; n <= kMatrix; ++n) k(n) = static_cast<float>(v(n));
        break;
      }
      case Block::kNone:
        break;
    }
  }
  // Decided after the scan because the two blocks may come in either order; one without the other
  // counts as absent.
  found.added_mass_damping = added_mass && damping;
}

// Arrays of kinds not chosen are not touched and may be empty. ADDM holds the frequencies first,
// then for each element NFREQ added-mass values followed by NFREQ damping values.
void PERV2(std::int32_t LUN, std::int32_t NFREQ, std::int32_t NDIR, const PervakContents& chosen,
           bool LDESC, float SCALE, std::int32_t NELEM, std::span<const std::int32_t, 36> ISEL,
           std::span<std::int32_t> IADDM, std::span<float> ADDM, std::span<float> EXCF,
           std::span<float> RAO, std::span<float> DRIFT, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr) {
  test_print_entry("PERV2", NRPRI, PRINAM, IPRAMT, IUNIT);
  PervakReader r(LUN, ITERM, IUNIT);
  OutsideTextFile& file = r.file();
  auto fail = [&] { ierr = -1; };
  const std::int64_t f = NFREQ, d = NDIR;
  // The arrays of the kinds chosen hold what the counts ask (the driver sized them so).
  if (NFREQ < 0 || NDIR < 0 || NELEM < 0 ||
      (chosen.added_mass_damping &&
       (std::ssize(IADDM) < 3 * std::int64_t{NELEM} + 2 ||
        std::ssize(ADDM) < (2 * std::int64_t{NELEM} + 1) * f)) ||
      (chosen.excitation && std::ssize(EXCF) < d + f + 12 * d * f) ||
      (chosen.motion && std::ssize(RAO) < d + f + 12 * d * f) ||
      (chosen.drift && std::ssize(DRIFT) < d + f + 6 * d * f)) {
    r.error("The PERVAK storage arrays do not match the counts");
    return fail();
  }
  // The first pass leaves the unit at the end of the file. Reading the heading again, without
  // echo, brings it to the first block and gives counts to compare.
  file.rewind();
  std::string text;
  std::int32_t nfreq = 0, ndir = 0;
  if (!r.heading(false, text, nfreq, ndir)) return fail();
  if (nfreq != NFREQ || ndir != NDIR) {
    r.error("The PERVAK heading changed since the first pass");
    return fail();
  }

  // Element e in row order: row, column and the start of its values.
  struct Element {
    std::int32_t i, j, start;
  };
  std::vector<Element> elements;
  const Matrix1<const std::int32_t> sel(ISEL, kDofs, kDofs);
  for (std::int32_t i = 1; i <= kDofs; ++i)
    for (std::int32_t j = 1; j <= kDofs; ++j)
      if (sel(i, j) != 0 && std::ssize(elements) < NELEM) {
        const std::int32_t e = static_cast<std::int32_t>(elements.size()) + 1;
        // With three frequencies element 1 starts at word 4 and element 2 at word 10: words 1 to 3
        // are the frequencies, 4 to 6 added mass and 7 to 9 damping of element 1.
        elements.push_back({i, j, (2 * e - 1) * NFREQ + 1});
      }
  // Where group g goes: in file order, or reversed for descending frequencies.
  auto index_of = [&](std::int32_t g) { return LDESC ? NFREQ + 1 - g : g; };
  const std::int32_t cells = NDIR * NFREQ;

  std::array<double, kMatrix> m{};
  const Matrix1<const double> mm(m, kDofs, kDofs);
  std::array<std::complex<double>, kDofs> c{};
  std::array<double, kDofs> v{};
  std::array<double, 2> fd{};
  while (file.read_line() == 0) {
    const Block b = block_of(file, 5);
    const bool read = (b == Block::kAddedMass || b == Block::kDamping) ? chosen.added_mass_damping
                      : b == Block::kExcitation                        ? chosen.excitation
                      : b == Block::kMotion                            ? chosen.motion
                      : b == Block::kDrift                             ? chosen.drift
                                                                       : false;
    // The lines of a block that is not chosen simply pass through this scan.
    if (!read) continue;
    if (b == Block::kAddedMass || b == Block::kDamping) {
      const View1<std::int32_t> list(IADDM);
      const View1<float> values(ADDM);
      const std::int32_t shift = b == Block::kDamping ? NFREQ : 0;
      for (std::int32_t g = 1; g <= NFREQ; ++g) {
        double freq = 0.0;
        if (!r.skip() || !r.first_item(freq) || !r.reals(m)) return fail();
        const std::int32_t t = index_of(g);
        std::int32_t w = 1;
        for (const Element& e : elements) {
          // The triples do not depend on g, so each group writes the same ones again. The last two
          // words of IADDM are not written here.
          list(w) = e.i;
          list(w + 1) = e.j;
          list(w + 2) = e.start;
          w += 3;
          values(t) = static_cast<float>(freq);
          // With three frequencies, element 1 and t = 2, added mass goes to word 4 + 0 + 2 - 1 = 5
          // and damping to word 8.
          values(e.start + shift + t - 1) = static_cast<float>(mm(e.i, e.j)) * SCALE;
        }
      }
      continue;
    }
    for (std::int32_t g = 1; g <= NFREQ; ++g) {
      const std::int32_t t = index_of(g);
      for (std::int32_t j = 1; j <= NDIR; ++j) {
        // Every pair of frequency and direction has its own title line and its own frequency and
        // direction values; the directions run fastest in the file.
        if (!r.skip() || !r.reals(fd)) return fail();
        const View1<float> a(b == Block::kExcitation ? EXCF : b == Block::kMotion ? RAO : DRIFT);
        a(t) = static_cast<float>(fd[0]);
        a(NFREQ + j) = static_cast<float>(fd[1]);
        if (b == Block::kDrift) {
          if (!r.reals(v)) return fail();
          const View1<const double> dv(v);
          // One real value per direction and frequency. With two frequencies and one direction,
          // dof 6 at t = 2 goes to 3 + 10 + 1 + 1 = 15, the last word of DRIFT.
          for (std::int32_t dof = 1; dof <= kDofs; ++dof)
            a(NFREQ + NDIR + cells * (dof - 1) + NDIR * (t - 1) + j) =
                static_cast<float>(dv(dof)) * SCALE;
          continue;
        }
        if (!r.complexes(c)) return fail();
        // (a + ib) times i is -b + ia; only the forces carry the scale.
        const float s = b == Block::kExcitation ? SCALE : 1.0f;
        const View1<const std::complex<double>> cv(c);
        for (std::int32_t dof = 1; dof <= kDofs; ++dof) {
          // Each value takes two words, and w is the second. With two frequencies and one
          // direction, surge at t = 2 has w = 3 + 0 + 2 + 2 = 7, so (3,4) is stored as -4 in word
          // 6 and 3 in word 7, before scaling.
          const std::int32_t w = NFREQ + NDIR + 2 * cells * (dof - 1) + 2 * NDIR * (t - 1) + 2 * j;
          a(w - 1) = -static_cast<float>(cv(dof).imag()) * s;
          a(w) = static_cast<float>(cv(dof).real()) * s;
        }
      }
    }
  }
}

}  // namespace orva
