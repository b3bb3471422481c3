/*
 * Reads the cards of one hydrodynamic coupling, in two passes over the same input. The first pass
 * echoes the identifier and works out how many reals the coupling needs; the second registers the
 * name, finds the two bodies, and fills the coupling record, KHCMAT and the reals. run() sets the
 * order of the cards and loop() handles the subgroups that follow them, in whatever sequence they
 * come. Errors lower the caller's count, and most of them end the reading of this coupling.
 * read_hydro_coupling_group() chooses the arguments for the current pass.
 */
#include "sysdesc/hydro_coupling_reader.h"

#include <array>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/body_records.h"
#include "runadmin/card_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "sysdesc/matrix_echo.h"
#include "sysdesc/reader_cards.h"
#include "sysdesc/retardation.h"

namespace orva {

namespace {

namespace ns = ORVA_NAMESPACE;
namespace kh = sysdb::khcpl;

// The order has to match Entry, whose numbers are compared with the table position that
// next_subgroup() returns.
const std::array<std::string, 2> kTable = {"COUPRETAFUNC", "COUPADDEMASS"};
enum Entry : std::int32_t { kRetardation = 1, kAddedMass };
// One full 6 by 6 matrix, placed at the start of the coupling's reals.
constexpr std::int32_t kMatrixWords = 36;

// Lives for one REHCPL call. The real count and the error count are references, so changes reach
// the caller at once, also on an early return.
class CouplingRead {
 public:
  CouplingRead(std::span<std::int32_t> khcmat, std::int32_t nbdy, std::int32_t icpl,
               std::int32_t nikhcp, std::span<std::int32_t> khcpl, std::int32_t ipos,
               std::span<float> rhcpl, std::int32_t& nrword, std::int32_t ipass,
               std::int32_t ifile, std::int32_t iresu, std::int32_t iterm, std::int32_t lpu,
               std::int32_t& ierr)
      : khcmat_(khcmat),
        nbdy_(nbdy),
        icpl_(icpl),
        nikhcp_(nikhcp),
        khcpl_(khcpl),
        ipos_(ipos),
        rhcpl_(rhcpl),
        nrword_(nrword),
        second_(ipass == 2),
        ifile_(ifile),
        iresu_(iresu),
        iterm_(iterm),
        lpu_(lpu),
        ierr_(ierr),
        entry_ierr_(ierr) {}

  void run();

 private:
  // False when the terminal and the print file are the same unit, as the lines would otherwise
  // appear there twice.
  bool screen() const { return !run_flags().DEFAULTS_BATCH && iterm_ != lpu_; }
  // Lines after `blank` blank lines to the print file, and to the screen when `also` holds.
  void say(std::initializer_list<std::string> lines, std::int32_t blank, bool also) const {
    const auto write = [&](std::int32_t unit) {
      PRILFD(blank, unit);
      for (const std::string& l : lines) write_line(unit, l);
    };
    write(lpu_);
    if (also && screen()) write(iterm_);
  }
  // One error of the group: the count goes down by one, reported with its label.
  void error(std::int32_t label) {
    // Lowered before the call, so the reported value includes this error.
    --ierr_;
    ERRMES("REHCPL", label, lpu_, ierr_);
  }
  bool identifier();
  bool descriptions();
  bool bodies();
  bool body_card(FixedText& name, const char* text, const char* item);
  void loop();
  bool added_mass();
  layout::RecordOf<kh::kLayout, std::int32_t> record() {
    // For the second pass only: in the first one the caller hands over an empty KHCPL.
    return sysdb::record(kh::kLayout, khcpl_, icpl_, nikhcp_);
  }

  View1<std::int32_t> khcmat_;
  std::int32_t nbdy_, icpl_, nikhcp_;
  View1<std::int32_t> khcpl_;
  // Position of this coupling's first real in the whole RHCPL array. rhcpl_ itself already begins
  // there, so data is written from index 1 while the record stores ipos_.
  std::int32_t ipos_;
  View1<float> rhcpl_;
  std::int32_t& nrword_;
  bool second_;
  std::int32_t ifile_, iresu_, iterm_, lpu_;
  std::int32_t& ierr_;
  // Error count on entry, which lets run() tell errors of this coupling from earlier ones.
  std::int32_t entry_ierr_;
  FixedText chcpl_{32};
  FixedText chbdy1_{8}, chbdy2_{8};
  std::int32_t matrices_ = 0;
};

void CouplingRead::run() {
  // Set before any return, so the size covers the matrix even if reading stops early.
  nrword_ = kMatrixWords;
  if (!second_) {
    if (!identifier() || !descriptions()) return;
    // Steps over the same cards as the second pass: two body identifiers and one more, which
    // brings up the card that loop() starts from. Both passes must use up equal numbers of cards.
    FRCARD();
    FRCARD();
    FRCARD();
    loop();
    return;
  }
  PRILFD(2, lpu_);
  for (const char* l : {"=================================", "=================================",
                        "== COUPLING DATA SPECIFICATION ==", "=================================",
                        "================================="}) {
    PRITEX(l, lpu_);
  }
  // Only the first coupling starts the namespace; the later ones add to it and are compared with
  // the names already there. The couplings therefore have to be read from number 1 upwards.
  if (icpl_ == 1) {
    std::int32_t status = 0;
    INIT_NAMESPACE(ns::kHydrodynamicCouplings, 1, 8, 0, status);
    if (status != 0) {
      error(1000);
      return;
    }
  }
  if (!identifier() || !descriptions()) return;
  PRILFD(3, lpu_);
  PRITEX("===============================================", lpu_);
  PRITEX("==          HYDRODYNAMIC COUPLING            ==", lpu_);
  PRITEX("===============================================", lpu_);
  if (!bodies()) return;
  FRCARD();
  loop();
  // A missing matrix and a repeated one are both refused here, but only if this coupling has no
  // error yet, so that one fault does not cause a second report.
  if (ierr_ < entry_ierr_ || matrices_ == 1) return;
  say({" *** ERROR ***", " Coupled added mass MUST be specified",
       "      Only ONE added mass matrix can be given in one hydrodynamic coupling",
       "     " + fmt_i(matrices_, 3) + " matrices have been given."},
      1, false);
  error(8500);
}

bool CouplingRead::identifier() {
  chcpl_ = "";
  FRCARD();
  DECC1(chcpl_, 32);
  // A bad card is counted, but reading goes on with whatever was decoded.
  if (FRSTAT() < 0) --ierr_;
  if (!second_) {
    const std::string frame = "     +--------------------------------------------+";
    const std::string line = "     !   H. COPL " + fmt_i(icpl_, 2) + "  -  IDENTIFIER : " +
                             fmt_a(chcpl_.view(), 8) + "   !";
    if (ifile_ > 3) {
      for (const std::string& l : {frame, line, frame}) write_line(lpu_, l);
    }
    if (iresu_ > 3 && iterm_ != lpu_) {
      for (const std::string& l : {frame, line, frame}) write_line(iterm_, l);
    }
    return true;
  }
  if (icpl_ > 1 && CHID_EXISTS(chcpl_.view(), ns::kHydrodynamicCouplings)) {
    say({" *** ERROR ***  MULTIPLE USE OF NAME : " + chcpl_.str()}, 2, true);
    // Sets the count outright instead of lowering it by one, so a repeated name outweighs the
    // errors counted so far.
    ierr_ = -999;
    ERRMES("REHCPL", 8050, lpu_, ierr_);
    return false;
  }
  std::int32_t id = 0, status = 0;
  ADD_ID(chcpl_.view(), id, ns::kHydrodynamicCouplings, status);
  if (status != 0) {
    error(8060);
    return false;
  }
  if (ifile_ >= 2) {
    PRILFD(2, lpu_);
    PRITEX("HYD. COUPLING IDENTIFIER  . . . . . - CHCPL  = " + chcpl_.str(), lpu_);
    PRILFD(2, lpu_);
    PRITEX("COUPLING DESCRIPTION TEXT - TXCPL", lpu_);
    PRITEX("---------------------------------", lpu_);
  }
  return true;
}

bool CouplingRead::descriptions() {
  std::string line;
  // Two description lines are read in both passes, but printed only in the second.
  for (std::int32_t k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "REHCPL", 200, lpu_, ierr_)) return false;
    if (second_ && ifile_ >= 2 && !line.empty()) PRITEX(line, lpu_);
  }
  return true;
}

bool CouplingRead::body_card(FixedText& name, const char* text, const char* item) {
  // Cleared first, so no earlier text can remain if the card fails.
  name = "";
  FRCARD();
  DECC1(name, 8);
  if (card_failed(ierr_)) return false;
  if (ifile_ >= 2) PRICHA(text, item, name.view(), 0, lpu_);
  return true;
}

// Turns the two names into body numbers and enters the coupling under them. The numbers go into
// the record, and the coupling number goes into KHCMAT.
bool CouplingRead::bodies() {
  if (!body_card(chbdy1_, "Body A identifier", "CHBDY1") ||
      !body_card(chbdy2_, "Body B identifier", "CHBDY2")) {
    return false;
  }
  const std::string a(chbdy1_.trimmed()), b(chbdy2_.trimmed());
  if (chbdy1_ == chbdy2_) {
    say({" *** ERROR *** Body A and B must be different"}, 1, false);
    PRILFD(1, lpu_);
    error(100);
    return false;
  }
  std::int32_t ia = 0, ib = 0;
  // The search ends once both names are found, so bodies after the second match need not be
  // registered yet. If it reaches a body without a name first, the coupling came too early in the
  // input, and the message names A, or B when A was already found.
  for (std::int32_t k = 1; k <= nbdy_ && (ia == 0 || ib == 0); ++k) {
    FixedText name(8);
    std::int32_t status = 0;
    if (k <= GET_NID(ns::kBodies)) GET_CHID(k, name, ns::kBodies, status);
    if (k > GET_NID(ns::kBodies) || status != 0) {
      say({" *** ERROR ***", "     Body data for body: " + (ia != 0 ? b : a),
           "     must precede data for hydrodynamic coupling: " + chcpl_.str()},
          2, true);
      error(1010);
      return false;
    }
    if (ia == 0 && name == chbdy1_) ia = k;
    if (ib == 0 && name == chbdy2_) ib = k;
  }
  if (ia == 0 && ib == 0) {
    say({" *** ERROR *** Hydrodyn. coupling between", "     body " + a + " and " + b + " illegal"},
        1, false);
    error(110);
    return false;
  }
  // Reached only after all NBDY names were compared, so the name really belongs to no body.
  if (ia == 0 || ib == 0) {
    say({" *** ERROR *** Body " + (ia == 0 ? a : b),
         "     used in hydrodyn. coupling DOES NOT exist"},
        1, false);
    error(ia == 0 ? 120 : 130);
    return false;
  }
  const auto rec = record();
  rec(kh::kBody1) = ia;
  rec(kh::kBody2) = ib;
  // Column storage, as CKHCPL reads it. With 3 bodies, A = 1 and B = 2 give the elements 4 and 2.
  std::int32_t& ab = khcmat_(ia + nbdy_ * (ib - 1));
  std::int32_t& ba = khcmat_(ib + nbdy_ * (ia - 1));
  // Testing one half is enough, because both are set together below. That also catches a pair
  // given again in reverse order. Zero means free, so the matrix must be cleared before the first
  // coupling.
  if (ab != 0) {
    say({" *** ERROR *** Hydrodyn. coupling between body " + a + " and " + b,
         "           have already been read"},
        1, false);
    error(110);
    return false;
  }
  ab = icpl_;
  ba = icpl_;
  return true;
}

void CouplingRead::loop() {
  for (;;) {
    std::int32_t entry = 0;
    const std::int32_t status = next_subgroup(kTable, second_, entry, "REHCPL", 2500, lpu_, ierr_);
    if (status == findid::kEndOfFile) return;
    if (status == findid::kEmptyCard) {
      say({" Empty line"}, 1, false);
      PRILFD(1, lpu_);
      // An empty card counts as an error but does not end the coupling; the next card is tried.
      --ierr_;
      FRCARD();
      continue;
    }
    // Any other non-zero status ends the coupling here, with no further error added by this loop.
    if (status != 0) return;
    if (entry != kRetardation && entry != kAddedMass) {
      error(2510);
      return;
    }
    if (entry == kAddedMass) {
      if (!second_) {
        // The first pass leaves the matrix cards unread, since their 36 words are already counted.
        FRSKIP(0);
      } else if (!added_mass()) {
        return;
      }
      continue;
    }
    std::int32_t largest = 0, reals = 0, ints = 0, elements = 0, irret = 0, flag = 0, nwarn = 0;
    float timdel = 0.0f;
    // Empty in the first pass, when there is no record to point into.
    const View1<std::int32_t> rec = second_ ? record().words() : View1<std::int32_t>();
    RERETF(retardation_mode::kCoupling, chbdy1_.view(), chbdy2_.view(), rec.all(), ipos_,
           rhcpl_.all(), {}, flag, largest, reals, ints, elements, timdel, irret,
           second_ ? 2 : 1, false, ifile_, nwarn, lpu_, ierr_);
    // Smaller error counts let the reading continue with the next subgroup; at -10 it is given up.
    if (ierr_ <= -10) return;
    // Adds up over all retardation subgroups. Two of them with 100 and 50 reals would give 36 +
    // 100 + 50 = 186.
    nrword_ += reals;
  }
}

bool CouplingRead::added_mass() {
  // Counted before reading, so a second matrix is still read and then refused by run(), which
  // prints the number found.
  ++matrices_;
  if (ifile_ >= 2) {
    PRILFD(2, lpu_);
    PRITEX("COUPLED ADDED MASS MATRIX", lpu_);
    PRITEX("-------------------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX(mass_matrix_header(), lpu_);
    PRILFD(1, lpu_);
  }
  std::array<float, kMatrixWords> a{};
  for (std::int32_t i = 1; i <= 6; ++i) {
    std::array<float, 6> row{};
    FRCARD();
    FRREA6(row[0], row[1], row[2], row[3], row[4], row[5]);
    if (card_failed(ierr_)) {
      // The label tells which row failed, from 301 for the first to 306 for the last.
      ERRMES("REHCPL", 300 + i, lpu_, ierr_);
      return false;
    }
    for (std::int32_t j = 1; j <= 6; ++j) {
      // Each card is one row, while storage follows column_matrix. Its offsets count from 0, hence
      // the added 1.
      View1{a}(column_matrix::element(i, j) + 1) = View1{row}(j);
    }
    if (ifile_ >= 2) write_line(lpu_, matrix_row(mass_row_unit(i), 3, row));
  }
  // Copied only after all six rows were read, so a failed card leaves the caller's reals as they
  // were.
  for (std::int32_t w = 1; w <= kMatrixWords; ++w) rhcpl_(w) = View1{a}(w);
  record()(kh::kRealStart) = ipos_;
  FRSKIP(0);
  return true;
}

}  // namespace

void REHCPL(std::span<std::int32_t> KHCMAT, std::int32_t NBDY, std::int32_t ICPL,
            std::int32_t NIKHCP, std::span<std::int32_t> KHCPL, std::int32_t IPOS,
            std::span<float> RHCPL, std::int32_t& NRWORD, std::int32_t IPASS, std::int32_t IFILE,
            std::int32_t IRESU, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr) {
  CouplingRead(KHCMAT, NBDY, ICPL, NIKHCP, KHCPL, IPOS, RHCPL, NRWORD, IPASS, IFILE, IRESU, ITERM,
               IUNIT, ierr)
      .run();
}

// The first scan passes empty arrays and position 1, because only the size is wanted. The second
// passes the real tables. Either way size returns the words needed; hcpl_position is read here but
// not moved on.
void read_hydro_coupling_group(ReaderContext& ctx, std::int32_t number, std::int32_t& size) {
  namespace ip = sysdb::ipdms;
  namespace sy = sysdb::isys;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(ctx.isys()));
  if (ctx.scan == 1) {
    REHCPL({}, isys(sy::NBDY), number, isys(sy::NIKHCPL), {}, 1, {}, size, 1, ctx.ifile,
           ctx.iresu, ctx.iterm, ctx.lpu, ctx.nerr);
    return;
  }
  const View1<float> all = ctx.reals(ip::RHCPL);
  std::int32_t status = 0;
  const View1<float> data =
      all.subview(ctx.hcpl_position, all.size() - ctx.hcpl_position + 1, status);
  REHCPL(ctx.ints(ip::KHCMAT).all(), isys(sy::NBDY), number, isys(sy::NIKHCPL),
         ctx.ints(ip::KHCPL).all(), ctx.hcpl_position, data.all(), size, 2, ctx.ifile, ctx.iresu,
         ctx.iterm, ctx.lpu, ctx.nerr);
}

}  // namespace orva
