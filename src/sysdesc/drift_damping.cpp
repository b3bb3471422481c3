// REWADD: the WAVE DRIF DAMP group's heading, description and format code, and the older table
// of drift damping over wave periods.
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "numerics/direction_tables.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/reader_cards.h"
#include "sysdesc/transfer_functions.h"

namespace orva {

namespace {

constexpr std::int32_t kColumns = sysdb::wadd::kColumns;

// Reads the two description lines of the group; false when the reading cannot go on. With store
// false, as in the sizing pass, the lines are only passed over. A line that lowered ierr but let
// the reading continue is neither stored nor printed.
bool descriptions(View1<std::int32_t> text, bool store, std::int32_t label, std::int32_t IFILE,
                  std::int32_t IUNIT, std::int32_t& ierr) {
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    const std::int32_t before = ierr;
    if (!read_description_line(line, 60, "REWADD", label, IUNIT, ierr)) return false;
    if (!store || ierr < before) continue;
    // 60 characters go into 15 words of four, so the lines take words 1 to 15 and 16 to 30. A text
    // area too short for a line leaves that line out.
    if (text.size() >= 15 * (k + 1)) pack_text(text, 1 + 15 * k, line, 15);
    if (IFILE > 1) PRITEX(line, IUNIT);
  }
  return true;
}

// The format code card; false when it failed (counted, on to the next identifier card).
bool format_code(std::int32_t& ICOF, std::int32_t& ierr) {
  ICOF = 0;
  FRCARD();
  FRINT1(ICOF);
  if (!card_failed(ierr)) return true;
  // Nothing more of the group is read, in either format.
  ICOF = 1;
  // The caller takes any ICOF other than 1 as the newer format, so a failed card must leave 1
  // behind.
  return false;
}

}  // namespace

// Pass 1 only sizes the record through NWORDS; the other pass stores, prints and converts. Both
// must read the same cards in the same order. When the format code is not 1 the routine returns
// after that card, leaving the rest of the group unread.
void REWADD(std::span<float> WADD, std::span<std::int32_t> ITEXT, std::int32_t& ICOF,
            std::int32_t& NWADD, std::int32_t& NWORDS, std::int32_t& IFLAG, std::int32_t IPASS,
            std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr) {
  // Each early return thus reports no words.
  NWORDS = 0;
  if (IPASS == 1) {
    if (!descriptions({}, false, 300, IFILE, IUNIT, ierr)) return;
    if (!format_code(ICOF, ierr) || ICOF != 1) return;
    NWADD = 0;
    FRCARD();
    FRINT1(NWADD);
    if (FRSTAT() < 0) --ierr;
    if (NWADD < 1) {
      --ierr;
      PRILFD(1, IUNIT);
      PRIINT("NUMBER PERIODS", "NWADD", NWADD, 1, "", IUNIT);
    } else {
      NWORDS = kColumns * NWADD;
    }
    FRSKIP(0);
    return;
  }
  PRILFD(2, IUNIT);
  PRITEX("=====================================", IUNIT);
  PRITEX("== WAVE DRIFT DAMPING COEFFICIENTS ==", IUNIT);
  PRITEX("=====================================", IUNIT);
  if (IFLAG != 0) {
    skip_refused_group(5, IUNIT, ierr);
    if (ierr == -999) return;
    PRILFD(1, IUNIT);
    write_line(IUNIT, " *** ERROR, WAVE DRIFT DAMPING DATA HAVE BEEN PREVIOUSLY READ FOR THIS BODY");
    --ierr;
    ERRMES("REWADD", 8200, IUNIT, ierr);
    // The group is passed over whole: the newer format's reader is not called.
    ICOF = 1;
    return;
  }
  // -1 marks a group that was begun and becomes 1 only at the end. Both refuse a second group for
  // the body, so a failed one cannot be followed by another.
  IFLAG = -1;
  if (IFILE > 1) {
    PRILFD(2, IUNIT);
    PRITEX("WAVE DRIFT DAMPING - TXWADD", IUNIT);
    PRITEX(std::string(27, '-'), IUNIT);
    PRILFD(1, IUNIT);
  }
  if (!descriptions(View1<std::int32_t>(ITEXT), true, 500, IFILE, IUNIT, ierr)) return;
  if (!format_code(ICOF, ierr) || ICOF != 1) return;
  NWADD = 0;
  FRCARD();
  FRINT1(NWADD);
  if (card_failed(ierr)) return;
  const std::int32_t bad = NWADD < 1 ? 1 : 0;
  if (bad != 0) --ierr;
  // A bad count is printed even when the print level would suppress it.
  if (IFILE > 1 || bad != 0) PRIINT("NUMBER OF PERIODS", "NWADD", NWADD, bad, "", IUNIT);
  if (IFILE > 1) {
    PRILFD(2, IUNIT);
    PRITEX("WAVE DRIFT DAMPING COEFFICIENTS", IUNIT);
    PRITEX(std::string(31, '-'), IUNIT);
    write_line(IUNIT, " ( WADD3, ... , WADD6 = 0. )");
    PRILFD(1, IUNIT);
    PRITEX("PER    WADD1      WADD2", IUNIT);
    PRITEX("(T)     (T/L)      (T/L)", IUNIT);
    PRILFD(1, IUNIT);
  }
  // A count below 1 has already lowered ierr; as 0 it gives an empty table and no rows to read.
  const std::int32_t n = std::max(NWADD, 0);
  std::int32_t room = 0;
  // The first pass sized the record for this same count.
  const View1<float> table = View1<float>(WADD).subview(1, kColumns * n, room);
  if (room != 0) {
    --ierr;
    FRSKIP(0);
    return;
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    const View1<float> row = table.part(kColumns * (j - 1) + 1, kColumns);
    FRCARD();
    FRREA1(row(1));
    if (card_failed(ierr)) return;
    // Equal periods are refused too: 8.0 after 8.0 lowers ierr. Reading continues, so later rows
    // are still checked.
    if (j > 1 && table(kColumns * (j - 2) + 1) >= row(1)) {
      PRILFD(1, IUNIT);
      write_line(IUNIT, " *** ERROR *** Periods should be INCREASING");
      --ierr;
    }
    // The card supplies only the first three columns; the others are cleared so that no old
    // contents remain in the record.
    for (std::int32_t c = 4; c <= kColumns; ++c) row(c) = 0.0f;
    FRREA2(row(2), row(3));
    if (card_failed(ierr)) return;
    if (IFILE > 1) {
      Line line;
      line.x(5).f(row(1), 5, 1).x(3);
      for (std::int32_t c = 2; c <= kColumns; ++c) line.e(row(c), 9, 3).x(2);
      write_line(IUNIT, line.str());
    }
  }
  // Moves past the last row, so the card after the table is the current one on return.
  FRCARD();
  // The conversion works on the whole table in place, after the rows were compared and printed as
  // read.
  ATRANS2(table.all(), kColumns, n);
  IFLAG = 1;
  NWORDS = kColumns * n;
}

}  // namespace orva
