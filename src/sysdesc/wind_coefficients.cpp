// REWICO: the WIND FORC COEF group of a body, in its tabulated form (the WICO record) or its
// body-system form (the body's wind drag-force model).
#include "sysdesc/wind_coefficients.h"

#include <array>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/module_state.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "cards/card_reader.h"
#include "geometry/exception_list.h"
#include "numerics/direction_tables.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

namespace wc = sysdb::wico;

// A table row is the direction followed by six coefficients.
constexpr std::int32_t kColumns = wc::kColumns;
constexpr std::size_t kFileNameChars = 256;

// What the reader keeps between calls: the values of items without a default, and the arrays
// that carry a body-system table from the cards to the body's model.
struct WindTableState {
  // Both start at 0, which the test for a positive value refuses, so a body-system group cannot
  // pass before real values have been read.
  float area = 0.0f, height = 0.0f;
  std::array<std::vector<float>, 4> axes;
  std::vector<float> table;
};
// Declared ahead because the accessor and the reset function each refer to the other.
void reset_wind_table_state();
WindTableState& wind_table_state() {
  // The reset function is handed over together with the state, so the state can be put back to its
  // starting values from outside this code.
  return module_instance<WindTableState>(reset_wind_table_state);
}
void reset_wind_table_state() { wind_table_state() = WindTableState{}; }

const char* symmetry_text(std::int32_t code) {
  static constexpr std::array<const char*, 3> texts = {"NO SYMMETRY", "SINGLE SYMMETRY",
                                                       "DOUBLE SYMMETRY"};
  // The view counts from 1, so code 0 takes the first text. A code outside 0 to 2 gives an empty
  // text, because the caller prints invalid codes as well.
  return code >= 0 && code <= 2 ? View1{texts}(code + 1) : "";
}

// kFailed means that the error has already been counted in ierr and the caller has only to return.
enum class Form { kTabulated, kBodySystem, kFailed };

// The arguments of one REWICO call, passed to the steps of both passes. The views and ierr refer
// to the caller's storage, so a const Call can still change them.
struct Call {
  View1<float> wico;
  View1<std::int32_t> text;
  std::int32_t iprog, ifile, ibdy, iunit;
  std::int32_t& ierr;
  bool reading;

  // The label tells in the ERRMES text which pass failed: 300 for sizing, 500 for reading.
  std::int32_t label() const { return reading ? 500 : 300; }
  void report(std::int32_t lab) const { ERRMES("REWICO", lab, iunit, ierr); }
  // An input error that ends the group: on to the next identifier card.
  void give_up() const {
    --ierr;
    FRSKIP(0);
  }
};

bool descriptions(const Call& c) {
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    // A line may lower ierr without ending the group. Comparing with the value before it keeps
    // such a line from being stored or echoed.
    const std::int32_t before = c.ierr;
    if (!read_description_line(line, 60, "REWICO", c.label(), c.iunit, c.ierr)) return false;
    if (!c.reading || c.ierr < before) continue;
    // Sixty characters fill 15 words of four, so the lines start at words 1 and 16. An array with
    // fewer than 30 words does not get the second line.
    if (c.text.size() >= 15 * (k + 1)) pack_text(c.text, 1 + 15 * k, line, 15);
    if (c.ifile > 1) PRITEX(line, c.iunit);
  }
  return true;
}

// The card after the description: FORM and its format number, or the tabulated card (left
// current, to be decoded from column 1).
Form decide_form(const Call& c) {
  FRCARD();
  std::int32_t name = 0, flag = 0;
  FRONAM(name, flag);
  if (FRSTAT() < 0) {
    // The end of the file sets ierr to -999 instead of counting one error, so that callers can
    // recognise it.
    if (FREOF()) {
      c.ierr = -999;
    } else {
      --c.ierr;
    }
    c.report(c.label());
    return Form::kFailed;
  }
  // A nonzero flag means that the card does not begin with a name and so is the first card of the
  // table. Rewinding it lets the table routines read their first item from column 1.
  if (flag != 0) {
    FRRWND();
    return Form::kTabulated;
  }
  if (rtrim(unpack4(name)) != "FORM") {
    c.give_up();
    return Form::kFailed;
  }
  FRCARD();
  std::int32_t format = 0;
  FRINT1(format);
  if (FRSTAT() < 0) {
    c.give_up();
    return Form::kFailed;
  }
  if (format == 1) return Form::kBodySystem;
  // Any other number than 0 is an error; the tabulated card follows all the same.
  if (format != 0) --c.ierr;
  // Steps past the format card, so that both ways to kTabulated leave the same card current.
  FRCARD();
  return Form::kTabulated;
}

// A refused value is printed whatever IFILE is, so that its error can be seen; good values are
// echoed only for IFILE above 1.
void echo_scalars(const Call& c, std::int32_t bad_area, float area, std::int32_t bad_height,
                  float height) {
  if (c.ifile > 1 || bad_area != 0) {
    PRIREA("CHARACTERISTIC AREA FOR ADMITTANCE", "WIAREA", area, bad_area, "(L**2)", c.iunit);
  }
  if (c.ifile > 1 || bad_height != 0) {
    PRIREA("REFERENCE HEIHGT FOR COEFFICIENTS", "ZCOEF", height, bad_height, "(L)", c.iunit);
  }
}

// Words 1 and 2 of the record, as far as it holds them.
void store_scalars(const Call& c, float area, float height) {
  // A record shorter than two words takes neither value, and no error is counted.
  if (c.wico.size() >= wc::ZCOEF.position()) {
    const auto wico = layout::record_view(wc::kLayout, c.wico);
    wico(wc::WIAREA) = area;
    wico(wc::ZCOEF) = height;
  }
}

// Finds the sizes the reading pass will need, without storing any coefficient. Both passes have to
// arrive at the same M for the same cards, since the reading pass fills a record sized from this
// result. After an error M and NWORDS stay 0, as REWICO set them.
void tabulated_sizing(const Call& c, std::int32_t& M, std::int32_t& NWORDS) {
  std::int32_t nwidir = 0, iwisym = 0;
  FRINT2(nwidir, iwisym);
  if (FRSTAT() < 0) return c.give_up();
  if (iwisym < 0 || iwisym > 2) {
    PRILFD(2, c.iunit);
    PRIINT("SYMMETRY CODE", "IWISYM", iwisym, 1, "", c.iunit);
    return c.give_up();
  }
  if (nwidir < 1) {
    PRILFD(1, c.iunit);
    PRIINT("NUMBER OF DIRECTIONS", "NWIDIR", nwidir, 1, "", c.iunit);
    return c.give_up();
  }
  std::int32_t m = nwidir;
  // Only symmetry completion needs the directions. Without symmetry, or with IPROG 1, M is the
  // number on the card and the table cards are passed over unread.
  if (iwisym != 0 && c.iprog != 1) {
    float first = 0.0f, last = 0.0f;
    for (std::int32_t k = 1; k <= nwidir; ++k) {
      FRCARD();
      float d = 0.0f;
      FRREA1(d);
      if (FRSTAT() < 0) return c.give_up();
      // The first and last directions are all that SYMCOD is given to find the completed number of
      // directions.
      if (k == 1) first = d;
      last = d;
    }
    std::int32_t status = 0;
    SYMCOD(RAD(first), RAD(last), iwisym, nwidir, m, c.iunit, status);
    if (status < 0) {
      // The error is counted before the report, so the ierr that ERRMES prints includes it.
      c.give_up();
      c.report(400);
      return;
    }
  }
  M = m;
  NWORDS = static_cast<std::int32_t>(wc::words(m));
  FRSKIP(0);
}

void tabulated_reading(const Call& c, std::int32_t& M, std::int32_t& NWORDS, std::int32_t& IFLAG,
                       std::int32_t& IWISYM) {
  std::int32_t nwidir = 0, iwisym = 0;
  // These are the defaults for an area or height that the card leaves out.
  float area = 2000.0f, height = 10.0f;
  FRINT2(nwidir, iwisym);
  FRREA2(area, height);
  if (card_failed(c.ierr)) return;
  IWISYM = iwisym;
  const std::int32_t bad_sym = iwisym < 0 || iwisym > 2 ? 1 : 0;
  if (c.ifile > 1 || bad_sym != 0) {
    PRILFD(2, c.iunit);
    PRIINT("SYMMETRY CODE", "IWISYM", iwisym, bad_sym, symmetry_text(iwisym), c.iunit);
  }
  // An invalid symmetry code ends the group at once; the other scalar errors below are gathered
  // first, so one run shows them together.
  if (bad_sym != 0) return c.give_up();
  const std::int32_t bad_count = nwidir < 1 ? 1 : 0;
  // The test is written for the good case, so a value that is not a number is refused as well.
  const std::int32_t bad_area = area > 0.0f ? 0 : 1;
  const std::int32_t bad_height = height > 0.0f ? 0 : 1;
  // Each bad item counts once: a count of 0 together with a negative area lowers ierr by 2.
  c.ierr -= bad_count + bad_area + bad_height;
  if (c.ifile > 1 || bad_count != 0) {
    PRIINT("NUMBER OF DIRECTIONS", "NWIDIR", nwidir, bad_count, "", c.iunit);
  }
  echo_scalars(c, bad_area, area, bad_height, height);
  store_scalars(c, area, height);
  if (c.ifile > 1) {
    PRILFD(2, c.iunit);
    PRITEX("WIND FORCE COEFFICIENTS", c.iunit);
    PRITEX("-----------------------", c.iunit);
    PRILFD(1, c.iunit);
    PRITEX("DIR     WI1          WI2          WI3           WI4          WI5          WI6",
           c.iunit);
    PRITEX("(DEG)   (F(TT/LL)    (FTT/LL)     (FTT/LL)      (FTT/L)      (FTT/L)      (FTT/L)",
           c.iunit);
    PRILFD(1, c.iunit);
  }
  const std::int32_t n = std::max(nwidir, 0);
  std::int32_t room = 0;
  // The sizing pass sized the record for this same table (none for a count below 1, which is
  // counted above already).
  const View1<float> table =
      n > 0 ? c.wico.subview(wc::kDirections.position(), kColumns * n, room) : View1<float>();
  if (room != 0) return c.give_up();
  for (std::int32_t k = 1; k <= n; ++k) {
    // While the cards are read, the table lies row by row: row k starts at 7 * (k - 1) + 1, so row
    // 2 starts at 8.
    const View1<float> row = table.part(kColumns * (k - 1) + 1, kColumns);
    FRCARD();
    float deg = 0.0f;
    FRREA1(deg);
    // The coefficients are read straight into the caller's record; only the direction passes
    // through a local, to be turned into radians.
    FRREA6(row(2), row(3), row(4), row(5), row(6), row(7));
    if (card_failed(c.ierr)) return;
    row(1) = RAD(deg);
    // An equal direction is refused too. The error is counted and reading goes on, so further bad
    // rows are also reported.
    if (k > 1 && row(1) <= table(kColumns * (k - 2) + 1)) {
      PRILFD(1, c.iunit);
      write_line(c.iunit, " *** ERROR *** DIRECTIONS SHOULD BE INCREASING");
      --c.ierr;
    }
    if (c.ifile > 1) {
      Line line;
      line.x(5).f(deg, 5, 1).x(3);
      for (std::int32_t j = 2; j <= kColumns; ++j) line.e(row(j), 11, 4).x(2);
      write_line(c.iunit, line.str());
    }
  }
  // Moves on from the last table card, so the card after the group is current on return.
  FRCARD();
  // Turns the rows into columns within the same storage, so the n directions come first and then n
  // values of each coefficient. This has to come before SYMCOD, which takes the first and last
  // directions as table(1) and table(n).
  ATRANS2(table.all(), kColumns, n);
  std::int32_t m = n;
  if (iwisym > 0 && c.iprog != 1 && n > 0) {
    std::int32_t status = 0;
    SYMCOD(table(1), table(n), iwisym, n, m, c.iunit, status);
    if (status < 0) {
      --c.ierr;
      return;
    }
    // This view starts at the same word as table but spans m rows, so the columns have to be
    // spread apart inside it.
    const View1<float> full = c.wico.subview(wc::kDirections.position(), kColumns * m, room);
    if (room != 0) {
      --c.ierr;
      return;
    }
    // Columns move to their completed places from the last one down, the new places cleared.
    for (std::int32_t col = kColumns; col >= 1; --col) {
      for (std::int32_t k = m; k >= 1; --k) {
        // With n = 3 and m = 5, column 2 moves from places 4 to 6 to places 6 to 8. Going upwards,
        // its first value would overwrite place 6 before the third value had been moved.
        full((col - 1) * m + k) = k <= n ? full((col - 1) * n + k) : 0.0f;
      }
    }
    const auto column = [&](std::int32_t col) { return full.span((col - 1) * m + 1, m); };
    // The completion's own status decides: an earlier error elsewhere in the file does not.
    SYMCOF(iwisym, n, m, column(1), column(2), column(3), column(4), column(5), column(6),
           column(7), c.iunit, status);
    // On failure M and NWORDS stay 0 and IFLAG stays -1, so the group counts as seen but not as
    // read.
    if (status < 0) {
      --c.ierr;
      return;
    }
  }
  M = m;
  NWORDS = static_cast<std::int32_t>(wc::words(m));
  // Also reached when scalar or direction errors were counted on the way; those show only in ierr.
  IFLAG = 1;
}

// One axis of the body-system table: its count and one value per card.
bool read_axis(const Call& c, std::vector<float>& axis) {
  FRCARD();
  std::int32_t n = 0;
  FRINT1(n);
  if (FRSTAT() < 0 || n < 1) {
    c.give_up();
    return false;
  }
  // The vector lives in the kept state and may still hold the axis of an earlier body.
  axis.clear();
  for (std::int32_t k = 1; k <= n; ++k) {
    FRCARD();
    float v = 0.0f;
    FRREA1(v);
    if (FRSTAT() < 0) {
      c.give_up();
      return false;
    }
    axis.push_back(v);
  }
  return true;
}

// The four axes and one card of six coefficients per combination (direction outermost, pitch
// innermost), scattered into the model's order (direction fastest, component slowest).
bool read_table(const Call& c, WindTableState& s) {
  for (auto& a : s.axes) a.clear();
  s.table.clear();
  for (auto& a : s.axes) {
    if (!read_axis(c, a)) return false;
  }
  // The axis lengths are held in 64 bits because the product of four of them can exceed 32 bits.
  const std::int64_t nh = static_cast<std::int64_t>(s.axes[0].size());
  const std::int64_t nz = static_cast<std::int64_t>(s.axes[1].size());
  const std::int64_t nr = static_cast<std::int64_t>(s.axes[2].size());
  const std::int64_t np = static_cast<std::int64_t>(s.axes[3].size());
  const std::int64_t rows = nh * nz * nr * np;
  // Rows are gathered as the cards come, so the room follows what the file holds.
  std::vector<std::array<float, 6>> cards;
  for (std::int64_t r = 0; r < rows; ++r) {
    FRCARD();
    std::array<float, 6> v{};
    FRREA6(v[0], v[1], v[2], v[3], v[4], v[5]);
    if (FRSTAT() < 0) {
      c.give_up();
      return false;
    }
    cards.push_back(v);
  }
  // The full table is allocated only once all cards have been read, so a count far larger than the
  // file holds ends as a read error first.
  s.table.assign(static_cast<std::size_t>(rows * 6), 0.0f);
  std::int64_t r = 0;
  for (std::int64_t i = 0; i < nh; ++i) {
    for (std::int64_t j = 0; j < nz; ++j) {
      for (std::int64_t k = 0; k < nr; ++k) {
        for (std::int64_t l = 0; l < np; ++l, ++r) {
          for (std::int64_t comp = 0; comp < 6; ++comp) {
            // With nh = 2, nz = nr = 1 and np = 3, the fifth card has i = 1 and l = 1. Its third
            // coefficient, comp = 2, goes to 1 + 2 * (1 + 3 * 2) = 15.
            const std::int64_t at = i + nh * (j + nz * (k + nr * (l + np * comp)));
            s.table[static_cast<std::size_t>(at)] =
                cards[static_cast<std::size_t>(r)][static_cast<std::size_t>(comp)];
          }
        }
      }
    }
  }
  return true;
}

// The errors the class library recorded since `before` count as input errors and leave the
// list.
void count_library_errors(const Call& c, std::int32_t before) {
  c.ierr -= EXCEPTION_MOD::take_new_exceptions(before);
}

void body_system_sizing(const Call& c, std::int32_t& NWORDS) {
  FRCARD();
  float area = 0.0f, height = 0.0f;
  FRREA2(area, height);
  if (FRSTAT() < 0) return c.give_up();
  FRCARD();
  // Starting from -1, a flag that the card leaves out falls into the illegal-value branch instead
  // of passing as 0.
  std::int32_t from_file = -1;
  FRINT1(from_file);
  if (FRSTAT() < 0) return c.give_up();
  if (from_file == 1) {
    FRCARD();
    std::string name(kFileNameChars, ' ');
    read_verbatim_item(name, static_cast<std::int32_t>(kFileNameChars));
    if (FRSTAT() < 0) return c.give_up();
  } else if (from_file != 0) {
    FRSKIP(0);
    PRILFD(1, c.iunit);
    write_line(c.iunit, " *** ERROR, ILLEGAL VALUE OF RaedFromFile flag");
    --c.ierr;
    c.report(8300);
    return;
  }
  // Only the area and the reference height go into the record, because the coefficients live in
  // the body's force model. M therefore stays 0.
  NWORDS = 2;
  FRSKIP(0);
}

void body_system_reading(const Call& c, std::int32_t& M, std::int32_t& NWORDS,
                         std::int32_t& IFLAG, std::int32_t& IFORM) {
  WindTableState& s = wind_table_state();
  FRCARD();
  FRREA2(s.area, s.height);
  if (card_failed(c.ierr)) return;
  const std::int32_t bad_area = s.area > 0.0f ? 0 : 1;
  const std::int32_t bad_height = s.height > 0.0f ? 0 : 1;
  c.ierr -= bad_area + bad_height;
  echo_scalars(c, bad_area, s.area, bad_height, s.height);
  // Stored even when a value was refused; the lowered ierr tells the caller.
  store_scalars(c, s.area, s.height);
  FRCARD();
  std::int32_t from_file = -1;
  FRINT1(from_file);
  if (card_failed(c.ierr)) return;
  // A reference to the model inside the body system, so the calls below fill that body's own
  // model.
  KVORLIN_FORCEMODEL_DRAGFORCE& model =
      KVORLIN_NEWORVA_MODULE::bodySystem().body(c.ibdy).windForceModel();
  if (from_file == 1) {
    FRCARD();
    std::string name(kFileNameChars, ' ');
    read_verbatim_item(name, static_cast<std::int32_t>(kFileNameChars));
    if (card_failed(c.ierr)) return;
    // The number of recorded errors has to be taken before the library call, so that only errors
    // from this call are counted.
    const std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
    model.INITFROMASCIIFILECHAR(name);
    count_library_errors(c, before);
  } else if (from_file == 0) {
    if (!read_table(c, s)) return;
    const std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
    model.INITFROMREALDATA(s.axes[0], s.axes[1], s.axes[2], s.axes[3], s.table);
    count_library_errors(c, before);
  } else {
    FRSKIP(0);
    PRILFD(1, c.iunit);
    write_line(c.iunit, " *** ERROR, ILLEGAL VALUE OF RaedFromFile flag");
    --c.ierr;
    c.report(8300);
    return;
  }
  IFLAG = 1;
  M = 0;
  // Has to agree with the size the sizing pass gives for this form.
  NWORDS = 2;
  IFORM = 1;
  FRCARD();
  const std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  // Echoes the model after its set-up; errors recorded while writing count as input errors too.
  model.WRITEDATATOORVA(c.iunit);
  count_library_errors(c, before);
}

// A refused group is passed over whole: its description lines (which may begin with a letter),
// a FORM card and the data cards.
void skip_refused_group(const Call& c) {
  // The two lines are read as text because FRSKIP would take one that begins with a letter for the
  // next identifier card.
  for (std::int32_t k = 0; k < 2; ++k) {
    std::string line;
    std::int32_t status = 0;
    READTX(line, 60, c.iunit, status);
    if (status == -999) {
      c.ierr = -999;
      return;
    }
  }
  FRSKIP(0);
  if (FREOF()) return;
  std::int32_t name = 0, flag = 0;
  FRONAM(name, flag);
  // In the body-system form the first skip stops at the FORM card, so a second one is needed to
  // pass its data. In the tabulated form the first skip is enough.
  if (flag == 0 && rtrim(unpack4(name)) == "FORM") FRSKIP(0);
}

}  // namespace

// MODE 1 only sizes the group; any other value reads and stores it. Both passes go through
// descriptions and decide_form in the same order, since each consumes the cards the next step
// relies on.
void REWICO(std::span<float> WICO, std::span<std::int32_t> ITEXT, std::int32_t& M,
            std::int32_t& NWORDS, std::int32_t& IFLAG, std::int32_t IPROG, std::int32_t& IWISYM,
            std::int32_t MODE, std::int32_t IFILE, std::int32_t IBDY, std::int32_t& IFORM,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const Call c{WICO, ITEXT, IPROG, IFILE, IBDY, IUNIT, ierr, MODE != 1};
  // Cleared first, so that a failed group returns sizes of 0.
  M = 0;
  NWORDS = 0;
  if (!c.reading) {
    if (!descriptions(c)) return;
    switch (decide_form(c)) {
      case Form::kTabulated:
        tabulated_sizing(c, M, NWORDS);
        return;
      case Form::kBodySystem:
        IFORM = 1;
        body_system_sizing(c, NWORDS);
        return;
      case Form::kFailed:
        return;
    }
    return;
  }
  PRILFD(2, IUNIT);
  PRITEX("=============================", IUNIT);
  PRITEX("== WIND FORCE COEFFICIENTS ==", IUNIT);
  PRITEX("=============================", IUNIT);
  // Any nonzero value refuses a second group: 1 after a successful read, but also -1 after one
  // that failed.
  if (IFLAG != 0) {
    skip_refused_group(c);
    // Returns before the count below, which would turn -999 into -1000 and hide the end of the
    // file.
    if (ierr == -999) return;
    PRILFD(1, IUNIT);
    write_line(IUNIT, " *** ERROR, WIND COEFFICIENTS HAVE BEEN PREVIOUSLY READ FOR THIS BODY");
    --ierr;
    ERRMES("REWICO", 8200, IUNIT, ierr);
    return;
  }
  // Marks the group as started; the reading routines change it to 1 only when they reach their
  // end.
  IFLAG = -1;
  IFORM = 0;
  if (IFILE > 1) {
    PRILFD(2, IUNIT);
    PRITEX("WIND FORCE COEFFICIENT DESCRIPTION - TXWICO", IUNIT);
    PRITEX("-------------------------------------------", IUNIT);
    PRILFD(1, IUNIT);
  }
  if (!descriptions(c)) return;
  switch (decide_form(c)) {
    case Form::kTabulated:
      tabulated_reading(c, M, NWORDS, IFLAG, IWISYM);
      return;
    case Form::kBodySystem:
      body_system_reading(c, M, NWORDS, IFLAG, IFORM);
      return;
    case Form::kFailed:
      return;
  }
}

bool warn_wide_wind_directions(std::span<const float> WICO, std::int32_t M, std::int32_t IUNIT) {
  // The wind force takes a heading only within 45 degrees of both table directions around it.
  constexpr float kWidestStep = kPiF / 4.0f;
  // In radians, about 0.006 degrees, so rounding does not make a table with exact 45-degree steps
  // give the warning.
  constexpr float kTolerance = 1.0e-4f;
  const View1<const float> wico(WICO);
  const std::int32_t first = wc::kDirections.position();
  // One direction has no step, and a record too short for M directions is not looked at.
  if (M < 2 || wico.size() < first - 1 + M) return false;
  float widest = 0.0f, from = 0.0f;
  for (std::int32_t k = 2; k <= M; ++k) {
    // Directions are the first M words of the table in its column order. The step from the last
    // direction round to the first is not measured.
    const float step = wico(first + k - 1) - wico(first + k - 2);
    // Of equal steps the first is kept. Directions 0, 45, 90 and 180 degrees give a widest step of
    // 90 from 90.
    if (step > widest) {
      widest = step;
      from = wico(first + k - 2);
    }
  }
  if (widest <= kWidestStep + kTolerance) return false;
  PRILFD(1, IUNIT);
  write_line(IUNIT, Line().a(" *** WARNING *** WIND COEFFICIENT DIRECTIONS STEP BY UP TO ")
                        .f(widest * kDegreesPerRadianF, 6, 2)
                        .a(" DEG (FROM ")
                        .f(from * kDegreesPerRadianF, 7, 2)
                        .a(" DEG)")
                        .str());
  write_line(IUNIT, Line().a("     The wind force is interpolated only between directions at most ")
                        .f(kWidestStep * kDegreesPerRadianF, 5, 2)
                        .a(" deg apart:")
                        .str());
  write_line(IUNIT, "     a heading inside a wider step stops the analysis (the eigenvalues, a "
                    "dynamic run); give the table every 45 deg or closer.");
  return true;
}

}  // namespace orva
