#include "sysdesc/current_coefficients.h"

#include <array>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "numerics/direction_tables.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

constexpr std::int32_t kItems = 7;  // direction and six coefficients

// Words before the seven blocks: none for the linear table, strip model and two lengths for the
// quadratic one.
std::int32_t lead_words(std::int32_t kind) { return kind == 2 ? 3 : 0; }

// Wide: the direction count comes from a card and is checked against a word's range with it.
std::int64_t words_needed(std::int32_t kind, std::int64_t ndir) {
  return kItems * ndir + lead_words(kind);
}

// A direction count whose table would not fit the words a record can index is refused with the
// count as too small a one is.
bool count_fits(std::int32_t kind, std::int64_t ndir) {
  return ndir >= 1 && words_needed(kind, ndir) <= INT32_MAX;
}

const char* symmetry_text(std::int32_t icusym) {
  static constexpr std::array<const char*, 3> texts = {"NO SYMMETRY", "SINGLE SYMMETRY",
                                                       "DOUBLE SYMMETRY"};
  return icusym >= 0 && icusym <= 2 ? texts[static_cast<std::size_t>(icusym)] : "";
}

const char* strip_text(std::int32_t istrip) {
  static constexpr std::array<const char*, 3> texts = {"Not used", "Model 1", "Model 2"};
  return istrip >= 0 && istrip <= 2 ? texts[static_cast<std::size_t>(istrip)] : "";
}

// Gives up on the sub-group: on to the next identifier card.
void skip_group() { FRSKIP(0); }

// A failed completion hides no earlier error: the count goes down by one.
void completion_failed(std::int32_t& ierr) { --ierr; }

void first_scan(std::int32_t& NDIR, std::int32_t& NWORDS, std::int32_t KIND, bool completes,
                std::int32_t IUNIT, std::int32_t& ierr) {
  std::string line;
  for (int k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "RECUCO", 300, IUNIT, ierr)) return;
  }
  FRCARD();
  std::int32_t ncudir = 0, icusym = 0;
  FRINT2(ncudir, icusym);
  if (card_failed(ierr)) return;
  if (icusym < 0 || icusym > 2) {
    --ierr;
    PRILFD(2, IUNIT);
    PRIINT("SYMMETRY CODE", "ICUSYM", icusym, 1, "", IUNIT);
    skip_group();
    return;
  }
  if (!count_fits(KIND, ncudir)) {
    --ierr;
    PRILFD(1, IUNIT);
    PRIINT("NUMBER OF DIRECTIONS", "NCUDIR", ncudir, 1, "", IUNIT);
    skip_group();
    return;
  }
  std::int32_t m = ncudir;
  if (icusym != 0 && completes) {
    float first = 0.0f, last = 0.0f;
    for (std::int32_t n = 1; n <= ncudir; ++n) {
      FRCARD();
      float dir = 0.0f;
      FRREA1(dir);
      if (FRSTAT() < 0) {
        --ierr;
        skip_group();
        return;
      }
      if (n == 1) first = dir;
      last = dir;
    }
    std::int32_t status = 0;
    SYMCOD(RAD(first), RAD(last), icusym, ncudir, m, IUNIT, status);
    if (status < 0 || !count_fits(KIND, m)) {
      completion_failed(ierr);
      skip_group();
      return;
    }
  }
  NDIR = m;
  NWORDS = static_cast<std::int32_t>(words_needed(KIND, m));
  skip_group();
}

void echo_record(View1<const float> rec, std::int32_t IUNIT) {
  Line line;
  line.x(5).f(DEG(rec(1)), 5, 1).x(3);
  for (std::int32_t k = 2; k <= kItems; ++k) line.e(rec(k), 11, 4).x(1);
  write_line(IUNIT, line.str());
}

void second_scan(std::span<float> CCO, std::span<std::int32_t> ITXCO, std::int32_t& NDIR,
                 std::int32_t& NWORDS, std::int32_t& FLAG, std::int32_t KIND, bool completes,
                 std::int32_t& ICUSYM, std::int32_t& ISTRIP, std::int32_t IFILE,
                 std::int32_t IUNIT, std::int32_t& ierr) {
  const bool linear = KIND == 1;
  const bool echo = IFILE >= 2;
  PRILFD(2, IUNIT);
  if (linear) {
    PRITEX("=======================================", IUNIT);
    PRITEX("== LINEAR CURRENT FORCE COEFFICIENTS ==", IUNIT);
    PRITEX("=======================================", IUNIT);
  } else {
    PRITEX("==========================================", IUNIT);
    PRITEX("== QUADRATIC CURRENT FORCE COEFFICIENTS ==", IUNIT);
    PRITEX("==========================================", IUNIT);
  }
  if (FLAG != 0) {
    skip_group();
    PRILFD(1, IUNIT);
    write_line(IUNIT, " *** ERROR, CURRENT FORCE COEFF. HAVE ALREADY BEEN READ FOR THIS BODY");
    --ierr;
    ERRMES("RECUCO", 8200, IUNIT, ierr);
    return;
  }
  FLAG = -1;
  if (echo) {
    // Both tables name their description TXC1CO.
    const std::string title = linear ? "LINEAR CURRENT FORCE COEFFICIENT DESCRIPTION - TXC1CO"
                                     : "QUADRATIC CURRENT FORCE COEFFICIENT DESCRIPTION - TXC1CO";
    PRILFD(2, IUNIT);
    PRITEX(title, IUNIT);
    PRITEX(std::string(title.size(), '-'), IUNIT);
    PRILFD(1, IUNIT);
  }
  const View1<std::int32_t> texts(ITXCO);
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "RECUCO", 500, IUNIT, ierr)) return;
    pack_text(texts, 1 + 15 * k, line, 15);
    if (echo) PRITEX(line, IUNIT);
  }

  FRCARD();
  std::int32_t ncudir = 0, icusym = 0, istrip = 0;
  float rltot = 0.0f, rlori = 0.0f;
  FRINT2(ncudir, icusym);
  if (!linear) {
    FRINT1(istrip);
    FRREA2(rltot, rlori);
  }
  if (card_failed(ierr)) return;
  ICUSYM = icusym;
  ISTRIP = istrip;

  const std::int32_t bad_sym = icusym < 0 || icusym > 2 ? 1 : 0;
  if (bad_sym != 0) --ierr;
  if (echo || bad_sym != 0) {
    PRILFD(2, IUNIT);
    PRIINT("SYMMETRY CODE", "ICUSYM", icusym, bad_sym, symmetry_text(icusym), IUNIT);
  }
  if (bad_sym != 0) {
    skip_group();
    return;
  }
  const std::int32_t bad_count = count_fits(KIND, ncudir) ? 0 : 1;
  if (bad_count != 0) --ierr;
  if (echo || bad_count != 0) PRIINT("NUMBER OF DIRECTIONS", "NCUDIR", ncudir, bad_count, "", IUNIT);
  if (bad_count != 0) {
    skip_group();
    return;
  }

  // The first scan sized the words for this same input; a store that still lacks room is refused.
  const View1<float> cco =
      View1<float>(CCO).subview(1, words_needed(KIND, ncudir), ierr);
  if (cco.size() == 0) {
    skip_group();
    return;
  }
  if (!linear) {
    // A negative strip model has no meaning either.
    const std::int32_t bad_strip = istrip < 0 || istrip > 2 ? 1 : 0;
    const std::int32_t bad_tot = rltot < -0.01f ? 1 : 0;
    const std::int32_t bad_ori = rlori < -0.01f ? 1 : 0;
    ierr -= bad_strip + bad_tot + bad_ori;
    if (echo || bad_strip != 0)
      PRIINT("STRIP MODEL", "ISTRIP", istrip, bad_strip, strip_text(istrip), IUNIT);
    if (echo || bad_tot != 0) PRIREA("LENGTH OF VESSEL", "RLTOT", rltot, bad_tot, "(L)", IUNIT);
    if (echo || bad_ori != 0)
      PRIREA("LENGTH TO MOTION ORIGO", "RLORI", rlori, bad_ori, "(L)", IUNIT);
    cco(1) = static_cast<float>(istrip);
    cco(2) = rltot;
    cco(3) = rlori;
  }
  if (echo) {
    PRILFD(2, IUNIT);
    if (linear) {
      PRITEX("LINEAR CURRENT FORCE COEFFICIENTS", IUNIT);
      PRITEX("---------------------------------", IUNIT);
    } else {
      PRITEX("QUADRATIC CURRENT FORCE COEFFICIENTS", IUNIT);
      PRITEX("------------------------------------", IUNIT);
    }
    PRILFD(1, IUNIT);
    if (linear) {
      PRITEX("DIR     C11         C12         C13          C14         C15         C16", IUNIT);
      PRITEX("(DEG)   (FT/L)      (FT/L)      (FT/L)       (FT)        (FT)        (FT)  ", IUNIT);
    } else {
      PRITEX("DIR     C21         C22         C23          C24         C25         C26", IUNIT);
      PRITEX("(DEG)   (F(TT/LL)   (FTT/LL)    (FTT/LL)     (FTT/L)     (FTT/L)     (FTT/L)", IUNIT);
    }
    PRILFD(1, IUNIT);
  }

  const std::int32_t lead = lead_words(KIND);
  const View1<float> table = cco.part(lead + 1, kItems * ncudir);
  for (std::int32_t n = 1; n <= ncudir; ++n) {
    FRCARD();
    const View1<float> rec = table.part(kItems * (n - 1) + 1, kItems);
    // An absent item keeps what the words hold.
    float dir = DEG(rec(1));
    FRREA1(dir);
    FRREA6(rec(2), rec(3), rec(4), rec(5), rec(6), rec(7));
    if (card_failed(ierr)) return;
    rec(1) = RAD(dir);
    if (n > 1 && rec(1) <= table(kItems * (n - 2) + 1)) {
      PRILFD(1, IUNIT);
      write_line(IUNIT, " *** ERROR *** DIRECTIONS SHOULD BE INCREASING");
      --ierr;
    }
    if (echo) echo_record(rec, IUNIT);
  }
  FRCARD();
  ATRANS2(table.all(), kItems, ncudir);

  std::int32_t m = ncudir;
  if (icusym > 0 && completes) {
    std::int32_t status = 0;
    SYMCOD(table(1), table(ncudir), icusym, ncudir, m, IUNIT, status);
    if (status < 0 || !count_fits(KIND, m)) {
      completion_failed(ierr);
      return;
    }
    const View1<float> full = View1<float>(CCO).subview(lead + 1, kItems * m, ierr);
    if (full.size() == 0) return;
    // Blocks move to their completed places from the last one down, the new places cleared.
    for (std::int32_t k = kItems; k >= 1; --k) {
      for (std::int32_t n = m; n >= 1; --n) {
        full((k - 1) * m + n) =
            n <= ncudir ? full((k - 1) * ncudir + n) : 0.0f;
      }
    }
    const auto block = [&](std::int32_t k) { return full.span((k - 1) * m + 1, m); };
    SYMCOF(icusym, ncudir, m, block(1), block(2), block(3), block(4), block(5), block(6), block(7),
           IUNIT, status);
    if (status < 0) {
      completion_failed(ierr);
      return;
    }
  }
  FLAG = 1;
  NDIR = m;
  NWORDS = static_cast<std::int32_t>(words_needed(KIND, m));
}

}  // namespace

void RECUCO(std::span<float> CCO, std::span<std::int32_t> ITXCO, std::int32_t& NDIR,
            std::int32_t& NWORDS, std::int32_t& FLAG, std::int32_t KIND, std::int32_t IPROG,
            std::int32_t& ICUSYM, std::int32_t& ISTRIP, std::int32_t ISCAN, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr) {
  // Only the input program keeps a symmetric table as given.
  const bool completes = IPROG != 1;
  if (ISCAN == 1) {
    first_scan(NDIR, NWORDS, KIND, completes, IUNIT, ierr);
  } else {
    second_scan(CCO, ITXCO, NDIR, NWORDS, FLAG, KIND, completes, ICUSYM, ISTRIP, IFILE, IUNIT,
                ierr);
  }
}

}  // namespace orva
