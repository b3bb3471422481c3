/*
 * Reads the card groups for diffracted waves in two scans: the first decodes the cards to find
 * errors and record sizes, the second decodes them again, prints them and fills the integer and
 * real records. REDWAA handles one application and moves its caller's store position past the
 * record it wrote. REDWE takes the patch name and then lets the keywords choose between REDWM and
 * REDWW, until a keyword of another group ends the loop. Those two decode into one export block in
 * the reader memory, which outlives the call, before they check and store the values.
 */
#include "sysdesc/diffracted_waves.h"

#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "sysdesc/reader_cards.h"
#include "sysdesc/reader_memory.h"

namespace orva {

namespace {

namespace kw = sysdb::kdwa;
namespace ke = sysdb::kdwe;
namespace re = sysdb::rdwe;

std::int32_t points_of(std::int32_t kind) { return kind == diffracted_kind::kSlender ? 2 : 1; }

// The heading of a master or worker sub-group.
void sub_heading(std::string_view title, std::int32_t lpu) {
  PRILFD(1, lpu);
  PRITEX("=====================================", lpu);
  PRITEX(title, lpu);
  PRITEX("=====================================", lpu);
  PRILFD(1, lpu);
}

// A message of the export group: after two blank lines, one line.
void export_error(std::string_view text, std::int32_t lpu) {
  PRILFD(2, lpu);
  write_line(lpu, " *** ERROR *** " + std::string(text));
}

}  // namespace

void REDWAA(std::int32_t KIND, std::int32_t& KDWAP, std::int32_t& NWORDS,
            std::span<std::int32_t> KDWA, std::int32_t ISCAN, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr) {
  // The point count fixes the record length of n + 6 words: 8 for a slender element and 7 for the
  // other kinds.
  const std::int32_t n = points_of(KIND);
  FixedText name(8);
  if (ISCAN == 1) {
    FRCARD();
    DECC1(name, 8);
    // An unreadable name leaves NWORDS as the caller set it, so the count alone shows the failure.
    if (FRSTAT() < 0) {
      --ierr;
    } else {
      NWORDS = n + 6;
    }
    FRSKIP(0);
    return;
  }
  PRITEX("-- DIFFRACTED WAVE APPLICATION --", IUNIT);
  FRCARD();
  DECC1(name, 8);
  if (card_failed(ierr)) return;
  // The record the first scan counted; a store without room for it is refused.
  std::int32_t status = 0;
  const View1<std::int32_t> rec = View1<std::int32_t>(KDWA).subview(KDWAP, n + 6, status);
  if (status != 0) {
    --ierr;
    FRSKIP(0);
    return;
  }
  const auto words = layout::record_view(kw::kLayout, rec);
  pack_text(words.from(kw::kSourceName), 1, name.view(), kw::kNameWords);
  words(kw::kRefPoints) = n;
  NWORDS = n + 6;
  if (IFILE >= 2) {
    PRICHA("Referenced body, diffracted wave", "CHBDY2", name.view(), 0, IUNIT);
    PRITEX("Point numbers to be used", IUNIT);
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    FRCARD();
    // Decoding starts from the word already in the record, not from a fixed default.
    std::int32_t point = words(kw::point(j));
    FRINT1(point);
    if (card_failed(ierr)) return;
    words(kw::point(j)) = point;
    if (IFILE >= 2) {
      const char* text = KIND != diffracted_kind::kSlender ? "Point number"
                         : j == 1                          ? "Point number - El. end 1"
                                                           : "Point number - El. end 2";
      PRIINT(text, "", point, 0, "", IUNIT);
    }
  }
  FRCARD();
  // The position moves after the last point is stored; an early return leaves it at the start of
  // this record.
  KDWAP += n + 6;
}

void REDWE(std::span<std::int32_t> KDWE, std::span<float> RDWE, std::span<std::int32_t> PATCH,
           std::int32_t ISCAN, std::int32_t IFILE, std::int32_t IQUIET, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  const bool second = ISCAN == 2;
  if (second && IFILE >= 2) {
    PRILFD(2, IUNIT);
    PRITEX("============================", IUNIT);
    PRITEX("== DIFFRACTED WAVE EXPORT ==", IUNIT);
    PRITEX("============================", IUNIT);
  }
  std::string name;
  std::int32_t status = 0;
  READTX(name, 120, IUNIT, status);
  // The end of the file stops the whole reading with -999. Another bad status costs one error, and
  // the sub-groups are still read and checked.
  if (status == -999) {
    ierr = -999;
    ERRMES("REDWE", 1000, IUNIT, ierr);
    return;
  }
  if (status != 0) {
    --ierr;
  } else if (second) {
    // The first scan has no text array to keep the name in.
    if (!PATCH.empty()) pack_text(View1<std::int32_t>(PATCH), 1, name, 30);
    if (IFILE >= 2) {
      PRITEX("DIFFRACTED WAVE PATCH NAME:", IUNIT);
      PRITEX(name, IUNIT);
    }
  }
  static const std::array<std::string, 2> table = {"DIFFWAVEMAST", "DIFFWAVEWORK"};
  bool master = false, worker = false;
  for (;;) {
    // REDWM and REDWW return while still on their last data card, so each round first fetches a
    // new card and then rewinds it for the keyword search.
    FRCARD();
    FRRWND();
    IdWords words;
    std::int32_t entry = 0, found = 0;
    FINDID(table, words, 2, entry, ISCAN, IFILE, IQUIET, ITERM, IUNIT, found);
    if (found == findid::kEndOfFile) {
      ierr = -999;
      ERRMES("REDWE", 90, IUNIT, ierr);
      return;
    }
    if (found == findid::kEmptyCard) {
      --ierr;
      continue;
    }
    // A keyword outside the table belongs to another group and is the normal end once a sub-group
    // has been read. With neither read, the group is incomplete and counts as an error.
    if (found != 0) {
      if (master || worker) return;
      ERRMES("REDWE", 1000, IUNIT, ierr);
      --ierr;
      export_error("Mandatory options for DIFFRACTED WAVE EXPORT missing", IUNIT);
      return;
    }
    bool& read = entry == 1 ? master : worker;
    if (read) {
      ERRMES("REDWE", 1000, IUNIT, ierr);
      --ierr;
      export_error(entry == 1 ? "Attempt to read DIFFRACTED WAVE MASTER twice"
                              : "Attempt to read DIFFRACTED WAVE WORKER twice",
                   IUNIT);
      return;
    }
    read = true;
    // The sub-group counts its errors from zero, and the group adds one to its own count however
    // many there were: a sub of -3 lowers ierr by 1.
    std::int32_t sub = 0;
    if (entry == 1) {
      REDWM(ISCAN, KDWE, RDWE, IFILE, IUNIT, sub);
    } else {
      REDWW(ISCAN, KDWE, IFILE, IUNIT, sub);
    }
    if (sub < 0) --ierr;
  }
}

void REDWM(std::int32_t ISCAN, std::span<std::int32_t> KDWE, std::span<float> RDWE,
           std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& status) {
  const bool second = ISCAN == 2;
  if (second && IFILE >= 2) sub_heading("== DIFFRACTED WAVE MASTER          ==", IUNIT);
  ReaderMemory::Export& m = reader_memory().diffracted_export;
  View1<float> reals(m.reals);
  FRCARD();
  FRINT3(m.nwrk, m.npx, m.npy);
  if (FRSTAT() >= 0) {
    FRCARD();
    FRREA5(reals(1), reals(2), reals(3), reals(4), reals(5));
  }
  if (FRSTAT() < 0) {
    --status;
    ERRMES("REDWM", 0, IUNIT, status);
    return;
  }
  if (!second) return;
  // A refused value is printed even when echo is off, so that the error count has a visible cause.
  // Zero is refused along with negative values.
  const auto check_int = [&](std::string_view text, std::string_view name, std::int32_t v) {
    const std::int32_t bad = v <= 0 ? 1 : 0;
    status -= bad;
    if (IFILE >= 2 || bad != 0) PRIINT(text, name, v, bad, "", IUNIT);
  };
  check_int("NO. OF WORKERS WAVE ELEVATION PATH", "NWRK", m.nwrk);
  check_int("NUMBER OF POINTS IN X-DIRECTION", "NPX", m.npx);
  check_int("NUMBER OF POINTS IN Y-DIRECTION", "NPY", m.npy);
  const auto check_real = [&](std::string_view text, std::string_view name, float v, bool bad,
                              std::string_view unit) {
    status -= bad ? 1 : 0;
    if (IFILE >= 2 || bad) PRIREA(text, name, v, bad ? 1 : 0, unit, IUNIT);
  };
  check_real("LENGTH BTW. WAVE POINTS: X-DIR", "DWDX", reals(1), reals(1) <= 0.0f, "(L)");
  check_real("LENGTH BTW WAVE POINTS: Y-DIR", "DWDY", reals(2), reals(2) <= 0.0f, "(L)");
  // The limit is inclusive for both signs: -360 and 360 pass, 361 does not.
  check_real("YAW ANGLE OF WAVE PATCH", "DWPSI", reals(5), std::fabs(reals(5)) > 360.0f,
             "(DEG)");
  const auto kdwe = layout::record_view(ke::kLayout, View1<std::int32_t>(KDWE));
  const auto rdwe = layout::record_view(re::kLayout, View1<float>(RDWE));
  kdwe(ke::kMaster) = 1;
  kdwe(ke::NWRK) = m.nwrk;
  kdwe(ke::NPX) = m.npx;
  kdwe(ke::NPY) = m.npy;
  // The first four reals go in as read, in consecutive words from DWDX. The fifth is an angle and
  // is stored in radians: 90 degrees becomes about 1.571.
  for (std::int32_t k = 1; k <= 4; ++k) rdwe.at(re::DWDX, k - 1) = reals(k);
  rdwe(re::DWPSI) = reals(5) * kPiF / 180.0f;
}

void REDWW(std::int32_t ISCAN, std::span<std::int32_t> KDWE, std::int32_t IFILE,
           std::int32_t IUNIT, std::int32_t& status) {
  const bool second = ISCAN == 2;
  if (second && IFILE >= 2) sub_heading("== DIFFRACTED WAVE WORKER          ==", IUNIT);
  ReaderMemory::Export& m = reader_memory().diffracted_export;
  FRCARD();
  FRINT2(m.idww, m.ndwwp);
  if (FRSTAT() < 0) {
    --status;
    ERRMES("REDWW", 0, IUNIT, status);
    return;
  }
  if (!second) return;
  // Worker numbers 1 to 11 are accepted. The two faults are kept apart so that each is printed
  // with its own mark, and both together lower the status by 2.
  const std::int32_t bad_id = m.idww < 1 || m.idww > 11 ? 1 : 0;
  const std::int32_t bad_points = m.ndwwp <= 0 ? 1 : 0;
  status -= bad_id + bad_points;
  if (IFILE >= 2 || bad_id != 0) PRIINT("WORKER NUMBER", "IDWW", m.idww, bad_id, "", IUNIT);
  if (IFILE >= 2 || bad_points != 0) {
    PRIINT("NUMBER OF POINTS FOR WORKER", "NDWWP", m.ndwwp, bad_points, "", IUNIT);
  }
  const auto kdwe = layout::record_view(ke::kLayout, View1<std::int32_t>(KDWE));
  kdwe(ke::kWorker) = 1;
  kdwe(ke::IDWW) = m.idww;
  kdwe(ke::NDWWP) = m.ndwwp;
}

}  // namespace orva
