/*
 * Reads one body's 6 x 6 damping matrix in two scans of the same cards. The first scan only
 * reports the 36 words needed and passes over the group; the second prints a heading, refuses a
 * repeated group, packs the description and reads one card per matrix row. The body's flag turns
 * to -1 before the first step that can fail and to 1 only after the last row, so an early return
 * leaves the group marked as failed. Each error lowers the shared count by one and thus keeps
 * earlier errors counted.
 */
#include "sysdesc/body_damping.h"

#include <array>
#include <string>

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/body_records.h"
#include "runadmin/print_pages.h"
#include "sysdesc/matrix_echo.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {
constexpr std::int32_t kWords = 36;
}  // namespace

void REDMP(std::span<float> DMP, std::span<std::int32_t> ITXDMP, std::int32_t& IFLAG,
           std::int32_t& NWORDS, std::int32_t KIND, std::int32_t IPASS, std::int32_t IFILE,
           std::int32_t IUNIT, std::int32_t& ierr) {
  // The words are the same whatever the second scan makes of the group, so that both scans
  // place the later bodies alike.
  NWORDS = kWords;
  std::string line;
  if (IPASS == 1) {
    for (int k = 0; k < 2; ++k) {
      if (!read_description_line(line, 60, "REDMP", 300, IUNIT, ierr)) return;
    }
    // Passes over the rows to the next keyword card, where the caller goes on.
    FRSKIP(0);
    return;
  }
  const bool linear = KIND == 1;
  PRILFD(2, IUNIT);
  if (KIND == 1) {
    PRITEX("=================================", IUNIT);
    PRITEX("== LINEAR DAMPING COEFFICIENTS ==", IUNIT);
    PRITEX("=================================", IUNIT);
  } else if (KIND == 2) {
    PRITEX("====================================", IUNIT);
    PRITEX("== QUADRATIC DAMPING COEFFICIENTS ==", IUNIT);
    PRITEX("====================================", IUNIT);
  } else {
    ierr = -999;
    ERRMES("REDMP", 400, IUNIT, ierr);
    return;
  }
  // Any value but 0 refuses the group, so a second one is turned away also when the first had
  // failed with -1.
  if (IFLAG != 0) {
    FRSKIP(0);
    PRILFD(1, IUNIT);
    write_line(IUNIT, linear
                          ? " *** ERROR, LINEAR DAMPING COEFF. HAVE ALREADY BEEN READ FOR THIS BODY"
                          : " *** ERROR, QUADRATIC DAMPING COEFF. HAVE ALREADY BEEN READ FOR THIS "
                            "BODY");
    --ierr;
    ERRMES("REDMP", 8200, IUNIT, ierr);
    return;
  }
  IFLAG = -1;
  const bool echo = IFILE >= 2;
  if (echo) {
    PRILFD(2, IUNIT);
    PRITEX(linear ? "LINEAR DAMPING COEFFICIENT DESCRIPTION - TXDMPL"
                  : "QUADRATIC DAMPING COEFFICIENT DESCRIPTION - TXDMPQ",
           IUNIT);
    PRITEX(std::string(46, '-'), IUNIT);
  }
  const View1<std::int32_t> text(ITXDMP);
  for (std::int32_t k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "REDMP", 500, IUNIT, ierr)) return;
    if (line.empty()) continue;
    // Each line has 15 words: the first starts at word 1, the second at word 16. An empty line
    // leaves its words as they were.
    pack_text(text, 1 + 15 * k, line, 15);
    if (echo) PRITEX(line, IUNIT);
  }
  if (echo) {
    PRILFD(1, IUNIT);
    write_line(IUNIT,
               "         (F)         (F)         (F)         (FL)        (FL)        (FL)");
    PRILFD(1, IUNIT);
  }
  const View1<float> dmp(DMP);
  // Checked before the first row, because the rows write up to word 36 of the span.
  if (dmp.size() < kWords) {
    // The sizing pass left this body no damping words (a group before failed there).
    FRSKIP(0);
    PRILFD(1, IUNIT);
    write_line(IUNIT, " *** ERROR, NO ROOM FOR THE DAMPING COEFFICIENTS OF THIS BODY");
    --ierr;
    ERRMES("REDMP", 8300, IUNIT, ierr);
    return;
  }
  // Storage is by columns while the cards hold rows, so one card's items lie 6 words apart: row 2
  // goes to words 2, 8, 14, 20, 26 and 32.
  for (std::int32_t i = 1; i <= 6; ++i) {
    // Card i is row i of the matrix.
    const auto at = [&](std::int32_t j) -> float& { return dmp(column_matrix::element(i, j) + 1); };
    FRCARD();
    FRREA6(at(1), at(2), at(3), at(4), at(5), at(6));
    // The rows read before the failing card stay in the array; only the flag tells that the matrix
    // is incomplete.
    if (card_failed(ierr)) {
      IFLAG = -1;
      return;
    }
    if (echo) {
      const char* unit = i <= 3 ? (linear ? "(T/L)" : "(T2/L2)") : (linear ? "(T)" : "(T2)");
      const std::array<float, 6> row = {at(1), at(2), at(3), at(4), at(5), at(6)};
      write_line(IUNIT, matrix_row(unit, 7, row));
    }
  }
  IFLAG = 1;
  // Reads the card after the matrix, so that the caller finds the next group's card current, as it
  // does after FRSKIP.
  FRCARD();
}

}  // namespace orva
