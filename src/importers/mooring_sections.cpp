/*
 * Turns mooring input lines into table entries through one scratch record that every section
 * shares. For each line a routine first sets item types, limits and defaults; the decoder then
 * overwrites the slots of the items that are given, and the routine converts and stores the
 * result. An item left out keeps what its slot held, which serves both for defaults and for
 * repeating the previous point of a table. The line, characteristics and buoy sections read inside
 * a lambda that returns false at the first error, and one closing report then prints the section
 * and pauses. Table shapes come from MOODIM on each access, so its room and item words must be set
 * before a section is read.
 */
#include "importers/mooring_sections.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/constants.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "dialogue/text_helpers.h"
#include "importers/mooring_input.h"
#include "records/print_helpers.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// One set of pause words for each reading routine, so that a pause in one section does not use the
// words of another.
struct SectionPauses {
  MooringPauseWords rtan1, rtan2, rtan3, rtan4;
};
SectionPauses& pauses() {
  // The lambda puts all four sets back to zeroed words.
  return module_instance<SectionPauses>([] { pauses() = SectionPauses{}; });
}

// Item i of the next decode: its type, limits and default.
void item(MooringScratch& x, I32 i, char type, float lo, float hi, float def) {
  x.TYPES(i) = type;
  x.LIMITS(1, i) = lo;
  x.LIMITS(2, i) = hi;
  // The default goes straight into the result slot, because the decoder leaves the slot of a
  // left-out item alone. It is not held to the limits, so a default may lie outside them on
  // purpose, to show afterwards that the item was missing.
  if (type == 'I') x.IVAL(i) = static_cast<I32>(def);
  if (type == 'R') x.RVAL(i) = def;
}
// Sets type and limits but leaves the value slot alone, so an item left out keeps the value of the
// previous decode.
void item_no_default(MooringScratch& x, I32 i, char type, float lo, float hi) {
  x.TYPES(i) = type;
  x.LIMITS(1, i) = lo;
  x.LIMITS(2, i) = hi;
}

// Decodes N items of the current line; false ends the section with its error.
bool decode(MooringScratch& x, I32 n, I32 index, I32& ierr) {
  // A read-only view of the same limits storage; nothing is copied.
  const Matrix1<const float> limits(x.LIMITS.data(), x.LIMITS.rows(), x.LIMITS.cols(),
                                    x.LIMITS.ld());
  TOLK(x.LINE, index, x.IMSG, n, x.TYPES, limits, x.RVAL, x.IVAL, x.CVAL, ierr);
  // A positive ierr counts as success, so the 1 of an undecoded line passes through to the caller.
  return ierr >= 0;
}

// Reads the next line and decodes N items.
bool read_items(MooringScratch& x, I32 n, I32 index, I32& ierr) {
  RLINE(x.file, x.LINE, ierr);
  if (ierr < 0) return false;
  return decode(x, n, index, ierr);
}

// Reads the next line and counts its words, at most `most`.
bool read_counted(MooringScratch& x, I32 most, I32& count, I32& ierr) {
  RLINE(x.file, x.LINE, ierr);
  if (ierr < 0) return false;
  I32 nchar = OutsideTextFile::kLineLength;
  // The words go to the first `most` elements of CVAL, and words beyond them are not counted. The
  // line itself stays in x.LINE for the decode that follows. Too few words set no error here, so
  // the caller has to test the count.
  SPLIT(x.LINE, nchar, x.CVAL.part(1, most).all(), count, most);
  return true;
}

// A table entry a left-out item would address outside the caller's room.
void refuse_default(MooringScratch& x, const std::string& what) {
  // Only writes the message; the caller must still return false to end the section.
  write_line(x.IMSG, "  " + what + " is not given or does not fit the room of its table");
}

}  // namespace

void mooring_pause(MooringPauseWords& words) {
  I32 st = 0;  // a pause cannot fail the reading
  RETCON(words.ifile, words.iresu, words.idword, 1, st);
}

void mooring_lines(I32 unit, std::initializer_list<std::string> text) {
  for (const std::string& s : text) write_line(unit, s);
}

// LINI, LINR, CHRI and CHRR have the line or characteristic as first index and the item as second.
// The segment and buoy tables are the other way round, so indices must not be carried over from
// one kind to the other.
Matrix1<I32> MooringTables::lini() const {
  return {LINI, word(moodim::kLineRoom), word(moodim::kLiniItems)};
}
Matrix1<float> MooringTables::linr() const {
  return {LINR, word(moodim::kLineRoom), word(moodim::kLinrItems)};
}
Matrix1<I32> MooringTables::chri() const {
  return {CHRI, word(moodim::kCharRoom), word(moodim::kChriItems)};
}
Matrix1<float> MooringTables::chrr() const {
  return {CHRR, word(moodim::kCharRoom), word(moodim::kChrrItems)};
}
// Five values for each point, laid side by side as five blocks of kCharRoom columns.
Matrix1<float> MooringTables::chrtab() const {
  return {CHRTAB, word(moodim::kPointRoom), word(moodim::kCharRoom) * 5};
}
// Item first, segment second: in column-major order the items of one segment lie next to each
// other.
Matrix1<I32> MooringTables::segi() const {
  return {SEGI, word(moodim::kSegiItems), word(moodim::kSegmentRoom)};
}
Matrix1<float> MooringTables::segr() const {
  return {SEGR, word(moodim::kSegrItems), word(moodim::kSegmentRoom)};
}
Matrix1<I32> MooringTables::buoi() const {
  return {BUOI, word(moodim::kBuoiItems), word(moodim::kBuoyRoom)};
}
Matrix1<float> MooringTables::buor() const {
  return {BUOR, word(moodim::kBuorItems), word(moodim::kBuoyRoom)};
}

void RTAN1(MooringScratch& x, float& X1VES, float& X2VES, float& X3VES, float& HEAD,
           std::string& VESTXT, I32& ierr) {
  ierr = 0;
  RLINE(x.file, x.LINE, ierr);
  bool ok = ierr >= 0;
  if (ok) {
    const std::size_t length = VESTXT.size();
    // The text must be saved before the next read replaces x.LINE. It is cut or padded with blanks
    // to the length the caller's string came with.
    VESTXT = x.LINE;
    VESTXT.resize(length, ' ');
    for (I32 i = 1; i <= 4; ++i) item(x, i, 'R', -10000.0F, 10000.0F, 0.0F);
    ok = read_items(x, 4, 1, ierr);
  }
  if (ok) {
    X1VES = x.RVAL(1);
    X2VES = x.RVAL(2);
    X3VES = x.RVAL(3);
    // The scratch value stays in degrees, which is the unit the error report prints.
    HEAD = RAD(x.RVAL(4));
    return;
  }
  // On this path the position and heading of the caller are unchanged; the report prints the
  // scratch values instead.
  ierr = -1;
  mooring_lines(x.IMSG, {"", "     Error in reading VESSEL POSITION DATA",
                         "     X1VES = " + fmt_e(x.RVAL(1), 15, 6) + " (m)",
                         "     X2VES = " + fmt_e(x.RVAL(2), 15, 6) + " (m)",
                         "     X3VES = " + fmt_e(x.RVAL(3), 15, 6) + " (m)",
                         "     HEAD  = " + fmt_e(x.RVAL(4), 15, 6) + " (deg)", ""});
  mooring_pause(pauses().rtan1);
}

void RTAN2(MooringScratch& x, I32 n, const MooringTables& t, I32& ierr) {
  ierr = 0;
  const I32 mxl = t.word(moodim::kLineRoom);
  const I32 mxc = t.word(moodim::kCharRoom);
  // Each false below leads to the same closing report, whether or not a more exact message was
  // written first.
  const auto section = [&]() -> bool {
    item(x, 1, 'I', 1.0F, static_cast<float>(mxl), 0.0F);
    item(x, 2, 'I', 1.0F, static_cast<float>(mxc), 0.0F);
    item(x, 3, 'I', 1.0F, 3.0F, 0.0F);
    item(x, 4, 'I', 0.0F, 1.0F, 0.0F);
    item(x, 5, 'I', 0.0F, 1.0F, 0.0F);
    if (!read_items(x, 5, 1, ierr)) return false;
    const I32 L = x.IVAL(1);
    // A line number left out (0) counts as given before, as the empty entry of this section.
    bool repeated = L < 1 || n > mxl;
    // The search includes entry n itself, so entries not yet read must not hold a valid line
    // number; the 0 of a fresh table is fine.
    for (I32 j = 1; j <= std::min(n, mxl) && !repeated; ++j) repeated = t.LINORD(j) == L;
    if (repeated) {
      mooring_lines(x.IMSG, {"", "     LINE NUMBER = " + fmt_i(L, 4) + " GIVEN MODE THAN ONCE"});
      return false;
    }
    // L is now within 1 to the line room, so it can index the tables. The entry stays even if a
    // later line of the section fails.
    t.LINORD(n) = L;
    const Matrix1<I32> lini = t.lini();
    // The line "2 1 1 0 1" stores 1, 1, 0, 1 in columns 1 to 4 of row 2. Column 5 is set to 1 and
    // is not read from the file.
    for (I32 k = 1; k <= 4; ++k) lini(L, k) = x.IVAL(k + 1);
    lini(L, 5) = 1;

    I32 count = 0;
    // Two words are required and the third is optional.
    if (!read_counted(x, 3, count, ierr) || count < 2) return false;
    item(x, 1, 'R', -1.0e6F, 1.0e6F, 0.0F);
    item(x, 2, 'R', -1.0e6F, 1.0e6F, 0.0F);
    item(x, 3, 'R', -1.0e12F, 1.0e12F, -2.1F);
    // Only the counted items are decoded. With two words the third slot keeps its default, -2.1,
    // and -2100 is stored.
    if (!decode(x, count, 2, ierr)) return false;
    const Matrix1<float> linr = t.linr();
    linr(L, 7) = x.RVAL(1);
    linr(L, 8) = x.RVAL(2);
    linr(L, 12) = x.RVAL(3) * 1000.0F;
    // A third word is accepted and stored; the warning does not end the section.
    if (count == 3) {
      mooring_lines(x.IMSG, {"", "  * WARNING *", "  Breaking load is given for line" + fmt_i(L, 3),
                             "  Breaking load should be given with line characteristics data"});
      mooring_pause(pauses().rtan2);
    }

    // The form selects the limits, defaults and target columns of the third line. A form left out
    // is 0 and is read like form 1. Columns that belong to the other forms are not cleared.
    const I32 form = lini(L, 2);
    const I32 index = form == 2 ? 4 : form == 3 ? 5 : 3;
    if (form == 3) {
      item(x, 1, 'R', -1.0e9F, 1.0e9F, 0.0F);
      item(x, 2, 'R', -1.0e9F, 1.0e9F, 881.8F);
      item(x, 3, 'R', -1.0e9F, 1.0e9F, 0.0F);
    } else {
      item(x, 1, 'R', -360.0F, 360.0F, 0.0F);
      item(x, 2, 'R', -1.0e12F, 1.0e12F, form == 2 ? 881.8F : 800.0F);
      item(x, 3, 'R', -1.0e6F, 1.0e6F, 0.0F);
    }
    if (!read_items(x, 3, index, ierr)) return false;
    if (form == 3) {
      linr(L, 9) = x.RVAL(1);
      linr(L, 10) = x.RVAL(2);
    } else if (form == 2) {
      linr(L, 1) = x.RVAL(1) / kNearestDegreesPerRadianF;
      linr(L, 4) = x.RVAL(2);
    } else {
      linr(L, 1) = x.RVAL(1) / kNearestDegreesPerRadianF;
      linr(L, 2) = x.RVAL(2) * 1000.0F;
    }
    // Column 11 takes the third value in every form.
    linr(L, 11) = x.RVAL(3);
    return true;
  };
  if (section()) return;
  // Some refusals leave ierr at 0 or above, so it is set here for all of them.
  ierr = -1;
  mooring_lines(x.IMSG, {"", "  Error in reading LINE DATA", "  IGROUP =" + fmt_i(n, 6), ""});
  mooring_pause(pauses().rtan2);
}

void RTAN3(MooringScratch& x, I32 n, I32& NSEG, I32& NEMAX, const MooringTables& t, I32& ierr) {
  ierr = 0;
  const I32 mxc = t.word(moodim::kCharRoom);
  const I32 mxp = t.word(moodim::kPointRoom);
  const I32 mxs = t.word(moodim::kSegmentRoom);
  const I32 mxsl = t.word(moodim::kMostSegments);
  const I32 mxb = t.word(moodim::kBuoyRoom);
  const I32 mxn = t.word(moodim::kMostCurvePoints);
  // Kept apart from the lambda's result: a wrong number alone lets the section be read to its end,
  // and fails it only afterwards.
  bool misnumbered = false;
  const auto section = [&]() -> bool {
    item(x, 1, 'I', 1.0F, static_cast<float>(mxc), -1.0F);
    if (!read_items(x, 1, 1, ierr)) return false;
    const I32 C = x.IVAL(1);
    // A given number is held to 1 or more by the limits, so this catches the default of -1, which
    // would index before the table.
    if (C < 1) {
      refuse_default(x, "The characteristics number");
      return false;
    }
    if (C != n) {
      mooring_lines(x.IMSG,
                    {" Error in reading LINE CHARACTERISTICS DATA. The characteristics must be",
                     " given in increasing number and start with 1",
                     " Expected number =" + fmt_i(n, 3) + "  Read number =" + fmt_i(C, 3)});
      mooring_pause(pauses().rtan3);
      // From here on the data is stored under the number read, C, not under the expected n.
      misnumbered = true;
    }
    item(x, 1, 'I', 1.0F, 3.0F, 0.0F);
    item(x, 2, 'I', 3.0F, static_cast<float>(mxp), 20.0F);
    if (!read_items(x, 2, 2, ierr)) return false;
    const I32 linpty = x.IVAL(1);
    const I32 nea = x.IVAL(2);
    const Matrix1<I32> chri = t.chri();
    chri(C, 1) = linpty;
    chri(C, 2) = nea;
    chri(C, 8) = linpty == 1 ? 0 : 1;

    // A type left out is 0 and also takes this tabulated branch, as type 1 does.
    if (linpty != 2 && linpty != 3) {
      // The default of 20 points is not checked against the limits and can exceed a smaller point
      // room.
      if (nea > mxp) {
        refuse_default(x, "The number of points");
        return false;
      }
      const Matrix1<float> tab = t.chrtab();
      // Items left out of the first point are 0; of later points, the previous point's.
      for (I32 i = 1; i <= 5; ++i) item(x, i, 'R', -1.0e12F, 1.0e12F, 0.0F);
      for (I32 j = 1; j <= nea; ++j) {
        for (I32 i = 1; i <= 5; ++i) item_no_default(x, i, 'R', -1.0e12F, 1.0e12F);
        if (!read_items(x, 5, 2 + j, ierr)) return false;
        tab(j, C) = x.RVAL(1);
        // The factor is applied to the stored value only. The scratch stays unscaled, so a value
        // repeated for the next point is not multiplied twice.
        tab(j, C + mxc) = x.RVAL(2) * 1000.0F;
        tab(j, C + 2 * mxc) = x.RVAL(3) * 1000.0F;
        tab(j, C + 3 * mxc) = x.RVAL(4);
        tab(j, C + 4 * mxc) = x.RVAL(5) * 1000.0F;
      }
      return true;
    }

    // Limited both by the segments still free in the whole table and by the most allowed in one
    // characteristic. With none free, room is 0 and the default of 1 is refused below, before NSEG
    // changes.
    const I32 room = std::min(mxs - NSEG, mxsl);
    item(x, 1, 'I', 1.0F, static_cast<float>(room), 1.0F);
    item(x, 2, 'I', 0.0F, 1.0F, 0.0F);
    item(x, 3, 'I', 0.0F, 1.0F, 0.0F);
    if (!read_items(x, 3, 3, ierr)) return false;
    const I32 ns = x.IVAL(1);
    if (ns < 1 || ns > room) {
      refuse_default(x, "The number of segments");
      return false;
    }
    chri(C, 3) = ns;
    chri(C, 6) = x.IVAL(2);
    chri(C, 7) = x.IVAL(3);
    // The first segment must be taken before NSEG grows. With 3 segments in use and 2 new ones,
    // the first is 4 and NSEG becomes 5.
    chri(C, 4) = NSEG + 1;
    NSEG += ns;

    item(x, 1, 'R', -360.0F, 360.0F, 0.0F);
    item(x, 2, 'R', -1000.0F, 1000.0F, 0.0F);
    item(x, 3, 'R', -1.0e6F, 1.0e6F, 100.0F);
    item(x, 4, 'R', -1.0e9F, 1.0e9F, 6000.0F);
    item(x, 5, 'R', -1000.0F, 1000.0F, 1.0F);
    if (!read_items(x, 5, 4, ierr)) return false;
    const Matrix1<float> chrr = t.chrr();
    chrr(C, 1) = RAD(x.RVAL(1));
    chrr(C, 2) = x.RVAL(2);
    chrr(C, 3) = x.RVAL(3);
    chrr(C, 4) = x.RVAL(4) * 1000.0F;
    chrr(C, 5) = x.RVAL(5);

    const Matrix1<I32> segi = t.segi();
    const Matrix1<float> segr = t.segr();
    const I32 first = chri(C, 4);
    I32 elements = 0;
    for (I32 i = 1; i <= ns; ++i) {
      const I32 s = first + i - 1;
      I32 count = 0;
      // Items 1 to 5 are required. Items 6 to 8 may be missing and then keep the defaults set
      // below, since only the counted items are decoded.
      if (!read_counted(x, 8, count, ierr) || count < 5) return false;
      const float fi = static_cast<float>(i);
      // Both limits equal i, so the segments must be numbered 1, 2, 3 and so on in file order.
      item(x, 1, 'I', fi, fi, fi);
      item(x, 2, 'I', 0.0F, 1.0F, 0.0F);
      item(x, 3, 'I', 1.0F, 1000.0F, 0.0F);
      item(x, 4, 'I', 0.0F, static_cast<float>(mxb), 0.0F);
      item(x, 5, 'R', 0.0F, 100000.0F, 0.0F);
      item(x, 6, 'I', 1.0F, static_cast<float>(mxn), 1.0F);
      item(x, 7, 'R', -1.5F, 1.0e9F, 0.0F);
      item(x, 8, 'I', 1.0F, 2.0F, 2.0F);  // also the type code of a line of 7 items
      if (!decode(x, count, 4 + i, ierr)) return false;
      segi(1, s) = x.IVAL(2);
      segi(2, s) = x.IVAL(3);
      segi(3, s) = x.IVAL(4);
      segr(1, s) = x.RVAL(5);
      segi(4, s) = x.IVAL(6);
      segr(9, s) = x.RVAL(7) * 1000.0F;
      segi(5, s) = x.IVAL(8);
      elements += x.IVAL(3);
      // A line of five words takes the same defaults without a warning.
      if (count == 6) {
        mooring_lines(x.IMSG,
                      {"", "  * WARNING *", "    Breaking load is not given for",
                       "    line characteristics" + fmt_i(C, 3) + " segment number" + fmt_i(i, 3)});
        mooring_pause(pauses().rtan3);
      }
      // Type 3 takes no stress-strain curve, so more than one point ends the section.
      if (linpty == 3 && x.IVAL(6) > 1) {
        mooring_lines(x.IMSG, {"", "  LINPTY = " + fmt_i(linpty, 3) +
                                       " .  NEA =" + fmt_i(x.IVAL(6), 3) + " not accepted."});
        return false;
      }
    }
    chri(C, 5) = elements;
    // Carries the largest element total over all characteristics read so far.
    NEMAX = std::max(NEMAX, elements);

    // The property lines come after all the segment lines, in the same order, and each is followed
    // at once by the curve points of its segment.
    for (I32 i = 1; i <= ns; ++i) {
      const I32 s = first + i - 1;
      const I32 index = 4 + ns + i;
      const float fi = static_cast<float>(i);
      item(x, 1, 'I', fi, fi, fi);
      item(x, 2, 'R', 1.0e-12F, 1.0e12F, 0.0F);
      item(x, 3, 'R', 1.0e-12F, 1.0e30F, 0.0F);
      item(x, 4, 'R', 0.1F, 10.0F, 1.0F);
      item(x, 5, 'R', -1.0e12F, 1.0e12F, 0.0F);
      item(x, 6, 'R', -1000.0F, 1.0F, 0.81F);
      item(x, 7, 'R', 0.0F, 100.0F, 0.0F);
      item(x, 8, 'R', 0.0F, 100.0F, 0.0F);
      if (!read_items(x, 8, index, ierr)) return false;
      segr(2, s) = x.RVAL(2);
      segr(3, s) = x.RVAL(3) * 1000.0F;
      segr(4, s) = x.RVAL(4);
      segr(5, s) = x.RVAL(5) * 1000.0F;
      // An item left out gives 0.81, so only a zero in the file gets here.
      if (x.RVAL(6) == 0.0F) {
        write_line(x.IMSG, "     WATFAC is equal to zero, must be less than or greater than zero");
        return false;
      }
      segr(6, s) = x.RVAL(6);
      segr(7, s) = x.RVAL(7);
      segr(8, s) = x.RVAL(8);

      const I32 p = segi(4, s);
      // One point means no curve, and no point lines are read.
      if (p == 1) continue;
      // A stress left out of the first point is 0. Left out of a later point it repeats the one
      // before, which the increasing-order check then refuses.
      item(x, 1, 'R', -1.0e30F, 1.0e30F, 0.0F);
      for (I32 k = 1; k <= p; ++k) {
        item_no_default(x, 1, 'R', -1.0e30F, 1.0e30F);
        // The default of -11 lies below the lowest strain allowed, -10, so a value under -10.5
        // shows that the strain was left out.
        item(x, 2, 'R', -10.0F, 10.0F, -11.0F);
        if (!read_items(x, 2, index, ierr)) return false;
        if (x.RVAL(2) < -10.5F) {
          mooring_lines(x.IMSG, {"", "  Single stress specified.",
                                 "  Both stress and strain must be given."});
          return false;
        }
        const float stress = x.RVAL(1) * 1000.0F;
        // Equal stresses are refused too. The comparison is between values already multiplied by
        // 1000.
        if (k > 1 && !(stress > segr(9 + k - 1, s))) {
          mooring_lines(x.IMSG, {"", "  The stress values must be given in increasing order"});
          return false;
        }
        // All stresses come first, then all strains. With p = 2 the stresses are in items 10 and
        // 11 and the strains in 12 and 13, so SEGR needs 9 + 2p items for the largest p allowed.
        segr(9 + k, s) = stress;
        segr(9 + p + k, s) = x.RVAL(2);
      }
    }
    return true;
  };
  if (!section()) {
    ierr = -1;
    mooring_lines(x.IMSG, {"", "  Error in reading LINE CHARACTERISTICS DATA",
                           "  ILCHAR =" + fmt_i(n, 6), ""});
    mooring_pause(pauses().rtan3);
  }
  // Applied last, so a section that was read without other errors still fails when its number was
  // wrong.
  if (misnumbered) ierr = -1;
}

void RTAN4(MooringScratch& x, I32 n, const MooringTables& t, I32& ierr) {
  ierr = 0;
  const I32 mxb = t.word(moodim::kBuoyRoom);
  const I32 nrb = t.word(moodim::kBuorItems);
  bool misnumbered = false;
  const auto section = [&]() -> bool {
    item(x, 1, 'I', 1.0F, static_cast<float>(mxb), 0.0F);
    // A buoy with m points takes 2m + 2 reals: with 6 reals per buoy the limit is (6 - 2) / 2 = 2
    // points.
    item(x, 2, 'I', 1.0F, static_cast<float>((nrb - 2) / 2), 0.0F);
    item(x, 3, 'I', 1.0F, 1.0F, 1.0F);
    if (!read_items(x, 3, 1, ierr)) return false;
    const I32 B = x.IVAL(1);
    const I32 m = x.IVAL(2);
    if (B < 1) {
      refuse_default(x, "The buoy number");
      return false;
    }
    // A given count already fits through its limit. This catches a count left out, 0, when there
    // is no room even for the closing pair.
    if (2 * m + 2 > nrb) {
      refuse_default(x, "The number of points");
      return false;
    }
    if (B != n) {
      mooring_lines(x.IMSG,
                    {" Error in reading BUOY DATA. The buoys must be given",
                     " in increasing number and start with 1",
                     " Expected buoy number =" + fmt_i(n, 3) + "  Read number =" + fmt_i(B, 3)});
      mooring_pause(pauses().rtan4);
      // Reading goes on under buoy B, as for characteristics, and the failure is set at the end.
      misnumbered = true;
    }
    const Matrix1<I32> buoi = t.buoi();
    buoi(1, B) = m;
    buoi(2, B) = x.IVAL(3);
    const Matrix1<float> buor = t.buor();
    for (I32 j = 1; j <= m; ++j) {
      item(x, 1, 'R', -1.0e6F, 1.0e6F, 0.0F);
      item(x, 2, 'R', -1.0e6F, 1.0e6F, 0.0F);
      if (!read_items(x, 2, 2, ierr)) return false;
      // First values fill items 1 to m and second values m + 1 to 2m. The closing pair follows in
      // 2m + 1 and 2m + 2, both multiplied by 1000.
      buor(j, B) = x.RVAL(1);
      buor(m + j, B) = x.RVAL(2) * 1000.0F;
    }
    item(x, 1, 'R', -1.0e6F, 1.0e6F, 0.0F);
    item(x, 2, 'R', -1.0e6F, 1.0e6F, 0.0F);
    if (!read_items(x, 2, 2, ierr)) return false;
    buor(2 * m + 1, B) = x.RVAL(1) * 1000.0F;
    buor(2 * m + 2, B) = x.RVAL(2) * 1000.0F;
    return true;
  };
  if (!section()) {
    ierr = -1;
    mooring_lines(x.IMSG, {"", "  Error in reading BUOY DATA", "  IGROUP =" + fmt_i(n, 6), ""});
    mooring_pause(pauses().rtan4);
  }
  if (misnumbered) ierr = -1;
}

}  // namespace orva
