// RETRDR, RETRFR, RETRDF: the direction, frequency and value tables of a transfer-function or
// drift damping group.
#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "numerics/qtf_packed_index.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "sysdesc/transfer_functions.h"

namespace orva {

namespace {

// Just under 7*pi/4 (about 5.49779), so a table running from 0 to 315 degrees still passes the
// span test after rounding in single precision.
constexpr float kClosingSpan = 5.4976125f;  // 315 degrees
// In radians, about 0.11 degrees. A last direction this close to the first plus a full turn counts
// as the same heading.
constexpr float kSameEnd = 0.002f;

// A message: one blank line and the text after one blank column.
void message(std::int32_t unit, std::string_view text) {
  PRILFD(1, unit);
  write_line(unit, " " + std::string(text));
}

// Kinds run from 1 to 6 and View1 indexes from 1, so the kind is used directly. Another kind gives
// an empty line, not a read outside the array.
const char* kind_line(std::int32_t kind) {
  static constexpr std::array<const char*, 6> lines = {
      "force transfer functions are given",     "motion transfer functions are given",
      "drift coefficients are given",           "quadratic transfer functions are given",
      "drift damping coefficients are given",   "diffracted wave transf. func. are given"};
  return kind >= 1 && kind <= 6 ? View1{lines}(kind) : "";
}

// The heading of the direction and frequency tables: title, underline, the lead-in of the
// kind line, and two column-heading lines.
void print_table_heading(std::int32_t iunit, std::int32_t kind,
                         const std::array<const char*, 5>& lines) {
  PRILFD(2, iunit);
  PRITEX(lines[0], iunit);
  PRITEX(lines[1], iunit);
  PRILFD(1, iunit);
  PRITEX(lines[2], iunit);
  PRITEX(kind_line(kind), iunit);
  PRILFD(1, iunit);
  PRITEX(lines[3], iunit);
  PRITEX(lines[4], iunit);
  PRILFD(1, iunit);
}

// The next data card: false at a keyword card (left current) or at the end of the file.
bool next_data_card() {
  FRCARD();
  if (FREOF()) return false;
  std::int32_t name = 0, flag = 0;
  FRONAM(name, flag);
  if (flag == 0) return false;
  return true;
}

// Passes over the data cards up to the next keyword card.
void skip_data_cards() { FRSKIP(0); }

// Whether index i lies in 1..n.
bool within(std::int64_t i, std::int64_t n) { return i >= 1 && i <= n; }

std::string range_message(std::string_view what, std::int32_t number) {
  return "*** ERROR, " + std::string(what) + " NO. " + fmt_i(number, 10) +
         " IS OUTSIDE ALLOWABLE RANGE";
}

// Clears the first n marks (as many as there are).
void clear_marks(View1<std::int32_t> marks, std::int64_t n) {
  // Both limits are needed: n may come from a product of counts that exceeds the span, and 64 bits
  // keep that product from wrapping.
  for (std::int64_t k = 1; k <= n && k <= marks.size(); ++k) marks(static_cast<std::int32_t>(k)) = 0;
}

}  // namespace

// With IPASS 1 only the angular range is found: DIR, MARKS and IDREAD stay untouched and nothing
// is printed. Any other pass stores the angles in radians by direction number, so cards may come
// in any order, and then checks that the table is complete and ascending. IDREAD is 0 before
// reading, 1 for a good table and -1 otherwise; ierr goes down by one for each error found.
void RETRDR(std::int32_t ISYM, std::span<float> DIR, std::span<std::int32_t> MARKS,
            std::int32_t NDIR, std::int32_t& IDREAD, std::int32_t KIND, float& DFIRST,
            float& DLAST, float& DLARGE, std::int32_t IPASS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const bool closes_circle = ISYM == 0 && KIND != 4;
  // A closing direction, the first one plus a full turn, is wanted when the table spans nearly the
  // whole circle but stops short of its end. Directions 0, 45, ... 315 need one (span 315, gap 45
  // degrees); 0 to 360 does not, since the gap is zero, nor does 0 to 270, since the span is too
  // small.
  const auto closing_needed = [&](float first, float last) {
    return closes_circle && last - first >= kClosingSpan && (first + kTwoPiF) - last > kSameEnd;
  };
  // Start values for the running minimum and maximum. Without data cards they remain, and their
  // negative difference keeps closing_needed false.
  DFIRST = 10000.0f;
  DLAST = -10000.0f;
  if (IPASS == 1) {
    while (next_data_card()) {
      // The direction number is not checked in this pass; range and duplicate errors are reported
      // when the table is stored.
      std::int32_t idir = 0;
      float deg = 0.0f;
      FRINT1(idir);
      FRREA1(deg);
      if (FRSTAT() < 0) {
        --ierr;
        return;
      }
      DFIRST = std::min(DFIRST, RAD(deg));
      DLAST = std::max(DLAST, RAD(deg));
    }
    // DLARGE is the largest angle the finished table will cover, including the closing direction
    // if one is to be added.
    DLARGE = closing_needed(DFIRST, DLAST) ? DFIRST + kTwoPiF : DLAST;
    return;
  }
  if (IFILE > 1) {
    print_table_heading(IUNIT, KIND, {"Wave directions", "---------------",
                                      "Wave directions relative to vessel for which",
                                      "Direction             direction",
                                      "no.                   (deg)"});
  }
  // Any nonzero state counts as read, so a failed earlier attempt (-1) also blocks a second one.
  // The cards are passed over first so that the reader stands at the next keyword.
  if (IDREAD != 0) {
    skip_data_cards();
    message(IUNIT, "*** ERROR, TRANSFER FUNCTION DIRECTIONS HAVE BEEN READ PREVIOUSLY");
    --ierr;
    ERRMES("RETRDR", 8200, IUNIT, ierr);
    return;
  }
  // Set before the first card, so each early return below leaves the table marked as unusable.
  IDREAD = -1;
  const View1<float> dir(DIR);
  const View1<std::int32_t> marks(MARKS);
  clear_marks(marks, NDIR);
  // Used by the exits from here on. With ISYM nonzero DLARGE follows the current DLAST; with ISYM
  // 0 it keeps what it had, which on a return from the card loop is the caller's value.
  const auto finish = [&]() {
    if (ISYM != 0) DLARGE = DLAST;
  };
  while (next_data_card()) {
    std::int32_t idir = 0;
    float deg = 0.0f;
    FRINT1(idir);
    FRREA1(deg);
    if (FRSTAT() < 0) {
      --ierr;
      return finish();
    }
    const float rad = RAD(deg);
    DFIRST = std::min(DFIRST, rad);
    DLAST = std::max(DLAST, rad);
    // The number must fit the declared count and also both spans, because it indexes dir and marks
    // directly.
    if (!within(idir, NDIR) || !within(idir, dir.size()) || !within(idir, marks.size())) {
      message(IUNIT, range_message("DIRECTION", idir));
      --ierr;
      ERRMES("RETRDR", 100, IUNIT, ierr);
      return finish();
    }
    if (marks(idir) != 0) {
      message(IUNIT, "*** ERROR, DIRECTION NO. " + fmt_i(idir, 10) + " HAS BEEN READ BEFORE");
      --ierr;
      ERRMES("RETRDR", 200, IUNIT, ierr);
      return finish();
    }
    dir(idir) = rad;
    marks(idir) = 1;
    if (IFILE > 1) write_line(IUNIT, Line().x(5).i(idir, 4).x(4).f(deg, 20, 3).str());
  }
  // The closing direction goes in the slot after the last one: eight directions from 0 to 315
  // degrees put 360 degrees in dir(9). It needs a span of NDIR + 1; without that room DLARGE stays
  // at the last direction.
  DLARGE = DLAST;
  if (closing_needed(DFIRST, DLAST) && within(NDIR + 1, dir.size())) {
    dir(NDIR + 1) = DFIRST + kTwoPiF;
    if (within(NDIR + 1, marks.size())) marks(NDIR + 1) = 1;
    DLARGE = dir(NDIR + 1);
  }
  // Provisional: the two checks below set it back to -1 for a missing or misplaced direction.
  IDREAD = 1;
  bool missing = false;
  for (std::int32_t i = 1; i <= NDIR; ++i) {
    if (within(i, marks.size()) && marks(i) != 0) continue;
    message(IUNIT, "*** ERROR, DIRECTION NO. " + fmt_i(i, 3) + " HAS NOT BEEN READ");
    IDREAD = -1;
    --ierr;
    missing = true;
  }
  // The order check compares neighbours, which means nothing while some slots were never filled by
  // a card.
  if (missing) return finish();
  // Angles must rise strictly. With 0, 90, 90 the pair at i = 2 fails; each failing pair is
  // reported and counted, and the loop goes on.
  for (std::int32_t i = 1; i < NDIR; ++i) {
    if (dir(i) < dir(i + 1)) continue;
    message(IUNIT, "*** ERROR, DIRECTION NO. " + fmt_i(i, 2) + " IS GREATER THAN ");
    write_line(IUNIT, " OR EQUAL TO NEXT DIRECTION");
    IDREAD = -1;
    --ierr;
  }
  // The ends are now taken by position. For an ascending table they equal the minimum and maximum
  // found above; with no directions the start values are kept.
  if (NDIR >= 1) {
    DFIRST = dir(1);
    DLAST = dir(NDIR);
  }
  finish();
}

// Follows the same steps and IFREAD states as RETRDR, but values are stored as read, with no unit
// conversion and no closing entry. The first pass merely moves the reader past the cards.
void RETRFR(std::span<float> FRE, std::span<std::int32_t> MARKS, std::int32_t NFRE,
            std::int32_t& IFREAD, std::int32_t KIND, std::int32_t IPASS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr) {
  if (IPASS == 1) {
    skip_data_cards();
    return;
  }
  if (IFILE > 1) {
    print_table_heading(IUNIT, KIND, {"Wave frequencies", "----------------",
                                      "Wave frequencies for which",
                                      "frequency             frequency",
                                      "no.                   (rad/T)"});
  }
  if (IFREAD != 0) {
    skip_data_cards();
    message(IUNIT, "*** ERROR, TRANSFER FUNCTION FREQUENCIES HAVE BEEN READ PREVIOUSLY");
    --ierr;
    ERRMES("RETRFR", 8200, IUNIT, ierr);
    return;
  }
  IFREAD = -1;
  const View1<float> fre(FRE);
  const View1<std::int32_t> marks(MARKS);
  clear_marks(marks, NFRE);
  while (next_data_card()) {
    std::int32_t ifre = 0;
    float w = 0.0f;
    FRINT1(ifre);
    FRREA1(w);
    if (FRSTAT() < 0) {
      --ierr;
      return;
    }
    if (!within(ifre, NFRE) || !within(ifre, fre.size()) || !within(ifre, marks.size())) {
      message(IUNIT, range_message("FREQUENCY", ifre));
      --ierr;
      ERRMES("RETRFR", 100, IUNIT, ierr);
      return;
    }
    if (marks(ifre) != 0) {
      message(IUNIT, "*** ERROR, FREQUENCY NO. " + fmt_i(ifre, 10) + " HAS BEEN READ BEFORE");
      --ierr;
      ERRMES("RETRFR", 200, IUNIT, ierr);
      return;
    }
    fre(ifre) = w;
    marks(ifre) = 1;
    if (IFILE > 1) write_line(IUNIT, Line().x(5).i(ifre, 4).x(4).f(w, 20, 3).str());
  }
  // Holds only if the completeness and order checks below find nothing.
  IFREAD = 1;
  bool missing = false;
  for (std::int32_t i = 1; i <= NFRE; ++i) {
    if (within(i, marks.size()) && marks(i) != 0) continue;
    message(IUNIT, "*** ERROR, FREQUENCY NO. " + fmt_i(i, 3) + " HAS NOT BEEN READ");
    IFREAD = -1;
    --ierr;
    missing = true;
  }
  // The order check needs a full table and at least two entries.
  if (missing || NFRE <= 1) return;
  for (std::int32_t i = 1; i < NFRE; ++i) {
    if (fre(i) < fre(i + 1)) continue;
    message(IUNIT, "*** ERROR, FREQUENCY NO. " + fmt_i(i, 2) + " IS GREATER THAN ");
    write_line(IUNIT, " OR EQUAL TO NEXT FREQUENCY");
    IFREAD = -1;
    --ierr;
  }
}

namespace {

// The start of a table title and the underline length that goes with it. The length is kept by
// hand, so a change to the text needs a matching change to the number.
struct Title {
  const char* lead;
  std::int32_t dashes;
};

// The meaning of idof depends on kind: one of nine matrix coefficients for kind 5, one of four
// components for kind 6, otherwise one of six motions. An index outside its list gives an empty
// name. Kind 5 with idof 3 gives "Drift damping coefficients B61" and 27 + 3 = 30 dashes.
std::string value_title(std::int32_t kind, std::int32_t idof, std::int32_t& dashes) {
  static constexpr std::array<Title, 6> titles = {{{"Force transfer function ", 23},
                                                   {"Motion transfer function ", 24},
                                                   {"Drift coefficients ", 19},
                                                   {"Quadratic transfer functions ", 29},
                                                   {"Drift damping coefficients ", 27},
                                                   {"Diffracted wave transf. func ", 29}}};
  static constexpr std::array<const char*, 6> dofs = {"SURGE", "SWAY", "HEAVE",
                                                      "ROLL",  "PITCH", "YAW"};
  static constexpr std::array<const char*, 9> coefficients = {"B11", "B21", "B61", "B12", "B22",
                                                              "B62", "B16", "B26", "B66"};
  static constexpr std::array<const char*, 4> components = {"VEL_X", "VEL_Y", "VEL_Z", "W_ELE"};
  std::string name;
  if (kind == 5) {
    name = idof >= 1 && idof <= 9 ? View1{coefficients}(idof) : "";
  } else if (kind == 6) {
    name = idof >= 1 && idof <= 4 ? View1{components}(idof) : "";
  } else {
    name = idof >= 1 && idof <= 6 ? View1{dofs}(idof) : "";
  }
  // Clamping keeps the lookup inside the six titles for an unknown kind.
  const Title& t = View1{titles}(std::clamp(kind, 1, 6));
  dashes = t.dashes + static_cast<std::int32_t>(name.size());
  return t.lead + name;
}

// Codes other than 0, 1 and 2 fall to phase in radians, which matches the conversion RETRDF
// applies to complex values.
const char* value_heading(std::int32_t itypin) {
  switch (itypin) {
    case 0:
      return "Coeff.";
    case 1:
      return "Real        Imaginary";
    case 2:
      return "Ampl.       Phase in degrees";
    default:
      return "Ampl.       Phase in radians";
  }
}

}  // namespace

// Reads one table of values into BLOCK, with one mark per stored value to find duplicates and
// gaps. Real kinds take one word per value, the others a real and an imaginary word. IFLAG ends as
// 1 only if every required combination was read; the first pass leaves it, BLOCK and MARKS alone.
void RETRDF(std::span<float> BLOCK, std::span<std::int32_t> MARKS, std::int32_t NDIR,
            std::int32_t NDIR2, std::int32_t NFRE, std::int32_t NFRE2, std::int32_t MODE,
            std::int32_t ITYPIN, std::int32_t& IFLAG, std::int32_t KIND, std::int32_t IDOF,
            bool ICLOSE, std::int32_t IPASS, std::int32_t IFILE, std::int32_t IUNIT,
            std::int32_t& ierr) {
  using QTF_PACKED_INDEX::IPRQTF;
  using QTF_PACKED_INDEX::IQTFSN;
  if (IPASS == 1) {
    skip_data_cards();
    return;
  }
  const bool qtf = KIND == 4;
  const bool real_values = KIND == 3 || KIND == 5;
  // With ICLOSE, NDIR includes the closing direction, which no card may give: for NDIR 9 cards may
  // name 1 to 8, and the last loop fills 9.
  const std::int32_t limit = ICLOSE ? NDIR - 1 : NDIR;
  if (IFILE > 1) {
    std::int32_t dashes = 0;
    const std::string title = value_title(KIND, IDOF, dashes);
    PRILFD(2, IUNIT);
    PRITEX(title, IUNIT);
    PRITEX(std::string(static_cast<std::size_t>(dashes), '-'), IUNIT);
    PRILFD(1, IUNIT);
  }
  IFLAG = -1;
  const View1<std::int32_t> marks(MARKS);
  const View1<float> block(BLOCK);
  // One formula serves both layouts. With NDIR2 = NFRE2 = 1 it reduces to NDIR * NFRE; with 3
  // directions and 4 frequencies on both axes it gives 4*3*5*4/4 = 60, which is 6 direction pairs
  // times 10 frequency pairs.
  const std::int64_t nmarks =
      std::int64_t{NDIR2 + 1} * NDIR * (std::int64_t{NFRE2} + 1) * NFRE / 4;
  clear_marks(marks, nmarks);
  if (IFILE > 1) {
    PRITEX(std::string(qtf ? "IDIR1 IDIR2 IFRE1 IFRE2       " : "IDIR  IFRE         ") +
               value_heading(ITYPIN),
           IUNIT);
    PRILFD(1, IUNIT);
  }
  // The position of a value of the table, its first word 2u - 1 for complex values.
  const auto position = [&](std::int32_t d1, std::int32_t d2, std::int32_t f1, std::int32_t f2) {
    // Outside the quadratic case direction varies fastest. With NDIR 9, direction 2 at frequency 3
    // is value 2 + 2*9 = 20, held in words 39 and 40 if complex.
    return qtf ? IPRQTF(d1, d2, f1, f2, NDIR2, NFRE, NFRE2) : d1 + (f1 - 1) * NDIR;
  };
  const std::int64_t words_per_value = real_values ? 1 : 2;
  while (next_data_card()) {
    // The second indices start at 1 so that tables with a single direction and frequency per value
    // pass the same range checks.
    std::int32_t d1 = 0, d2 = 1, f1 = 0, f2 = 1;
    float v1 = 0.0f, v2 = 0.0f;
    if (qtf) {
      FRINT4(d1, d2, f1, f2);
    } else {
      FRINT2(d1, f1);
    }
    FRREA2(v1, v2);
    if (FRSTAT() < 0) {
      --ierr;
      return;
    }
    if (!within(d1, limit) || !within(d2, NDIR2)) {
      message(IUNIT, range_message("DIRECTION", within(d1, limit) ? d2 : d1));
      --ierr;
      ERRMES("RETRDF", 100, IUNIT, ierr);
      return;
    }
    if (!within(f1, NFRE) || !within(f2, NFRE2)) {
      message(IUNIT, range_message("FREQUENCY", within(f1, NFRE) ? f2 : f1));
      --ierr;
      ERRMES("RETRDF", 200, IUNIT, ierr);
      return;
    }
    if (IFILE > 1) {
      Line row;
      row.x(5).i(d1, 4).x(2);
      if (qtf) row.i(d2, 4).x(2);
      row.i(f1, 4);
      if (qtf) row.x(2).i(f2, 4);
      row.x(9).e(v1, 11, 4);
      if (!real_values) row.e(v2, 11, 4);
      write_line(IUNIT, row.str());
    }
    const std::int32_t u = position(d1, d2, f1, f2);
    // The sign multiplies only the imaginary part, so -1 stores the complex conjugate of the value
    // on the card.
    const float s = qtf ? static_cast<float>(IQTFSN(MODE, d1, d2, f1, f2, NDIR2, NFRE2)) : 1.0f;
    // The counts were checked against the room; a position beyond it is refused, not stored.
    if (!within(u, marks.size()) || !within(words_per_value * u, block.size())) {
      message(IUNIT, "*** ERROR, VALUE NO. " + fmt_i(u, 10) + " IS OUTSIDE THE TABLE");
      --ierr;
      ERRMES("RETRDF", 250, IUNIT, ierr);
      return;
    }
    // Marks belong to storage positions, so two quadratic index sets that map to one position
    // count as a duplicate even if their indices differ.
    if (marks(u) != 0) {
      if (qtf) {
        message(IUNIT, "*** ERROR, DIRECTIONS NO. " + fmt_i(d1, 3) + " " + fmt_i(d2, 3) +
                           " FREQUENCIES NO. " + fmt_i(f1, 3) + " " + fmt_i(f2, 3) +
                           " HAS BEEN READ BEFORE");
      } else {
        message(IUNIT, "*** ERROR, DIRECTION NO. " + fmt_i(d1, 3) + " FREQUENCY NO. " +
                           fmt_i(f1, 3) + " HAS BEEN READ BEFORE");
      }
      --ierr;
      ERRMES("RETRDF", 300, IUNIT, ierr);
      return;
    }
    marks(u) = 1;
    if (real_values) {
      block(u) = v1;
      continue;
    }
    // Storage is always real and imaginary, whatever the input form. Amplitude 2 with phase 90
    // degrees becomes about 0 and 2; ITYPIN 1 is already in that form.
    float re = v1, im = v2;
    if (ITYPIN == 2) {
      const float phi = RAD(v2);
      re = v1 * std::cos(phi);
      im = v1 * std::sin(phi);
    } else if (ITYPIN != 1) {
      re = v1 * std::cos(v2);
      im = v1 * std::sin(v2);
    }
    block(2 * u - 1) = re;
    block(2 * u) = s * im;
  }
  // Withdrawn below for each combination without a mark. The scan stops at limit, since the
  // closing direction is filled by copying, not by cards.
  IFLAG = 1;
  for (std::int32_t d1 = 1; d1 <= limit; ++d1) {
    for (std::int32_t d2 = 1; d2 <= NDIR2; ++d2) {
      for (std::int32_t f1 = 1; f1 <= NFRE; ++f1) {
        for (std::int32_t f2 = 1; f2 <= NFRE2; ++f2) {
          const std::int32_t u = position(d1, d2, f1, f2);
          if (within(u, marks.size()) && marks(u) != 0) continue;
          IFLAG = -1;
          --ierr;
          if (qtf) {
            message(IUNIT, "*** ERROR, DIRECTION 1 NO. " + fmt_i(d1, 3) + " DIRECTION 2 NO. " +
                               fmt_i(d2, 3));
            write_line(IUNIT, "            FREQUENCY 1 NO. " + fmt_i(f1, 3) +
                                  " FREQUENCY 2 NO. " + fmt_i(f2, 3));
            write_line(IUNIT, "     HAS NOT BEEN READ");
          } else {
            message(IUNIT, "*** ERROR, DIRECTION NO. " + fmt_i(d1, 3) + " FREQUENCY NO. " +
                               fmt_i(f1, 3) + " HAS NOT BEEN READ");
          }
        }
      }
    }
  }
  if (!ICLOSE) return;
  // The closing direction repeats direction 1 at every frequency.
  for (std::int32_t i = 1; i <= NFRE; ++i) {
    // First and last value of frequency i in the direction-fastest layout. For NDIR 9 and i = 2
    // they are 10 and 18, so a complex value is copied from words 19 and 20 to 35 and 36. This
    // does not follow the packed quadratic layout, for which RETRDR adds no closing direction.
    const std::int64_t first = std::int64_t{i - 1} * NDIR + 1, last = std::int64_t{i} * NDIR;
    if (!within(words_per_value * last, block.size())) break;
    if (real_values) {
      block(static_cast<std::int32_t>(last)) = block(static_cast<std::int32_t>(first));
    } else {
      block(static_cast<std::int32_t>(2 * last - 1)) = block(static_cast<std::int32_t>(2 * first - 1));
      block(static_cast<std::int32_t>(2 * last)) = block(static_cast<std::int32_t>(2 * first));
    }
  }
}

}  // namespace orva
