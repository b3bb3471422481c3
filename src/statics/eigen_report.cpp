/*
 * Turns eigenvalues and eigenvectors into natural periods and scaled mode shapes and lays them out
 * in tables of six modes. EIPRT converts its arrays in place, warns of modes without a period and
 * prints the tables; in a batch run it then hands the same arrays to PRT_PSCFILE2, which therefore
 * expects periods and finished shapes. Both build the list of selected freedoms from the body
 * records and ICAL, and its order must be the row order of the matrices. Both also filter the
 * modes through OWNMODE, so a table column can differ from the mode's number in the arrays.
 */
#include "statics/eigen_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "records/print_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/unit_texts.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// Padded to five characters each, because the row head writes the name without a width and the
// columns behind it depend on its length.
constexpr std::array<std::string_view, 6> kFreedomNames = {"SURGE", "SWAY ", "HEAVE",
                                                           "ROLL ", "PITCH", "YAW  "};
constexpr I32 kBlock = 6;                 // modes per table block
// A full block fills it: 5 leading blanks, a row head of 23 with a five-character unit text, 7 for
// the first mode and 2 + 7 for each of the other five, 5 + 23 + 7 + 45 = 80.
constexpr std::size_t kScreenLine = 80;   // a table row on the screen and print file
// No leading blanks here, but wider value fields: 23 + 8 + 5 * 10 = 81 for six modes.
constexpr std::size_t kFileLine = 81;     // a text line of the result file
constexpr std::size_t kMaxNameLength = 50;

// One selected freedom: its body, its freedom 1..6 and the body's identifier.
struct Freedom {
  I32 body = 0;
  I32 dof = 0;
  std::string id;
};

// The selected freedoms in row order, with the body identifiers; false when one is missing.
bool selected_freedoms(const View1<const I32>& kbdy, I32 nikbdy, I32 nbdy,
                       const View1<const I32>& ical, std::vector<Freedom>& out) {
  out.clear();
  for (I32 b = 1; b <= nbdy; ++b) {
    // A body of the small-volume type has freedoms 1 to 3 only, so its ICAL words 4 to 6 are not
    // looked at.
    const I32 nfree = sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(sysdb::kbdy::IBDTYP) ==
                              sysdb::body_type::kSmallVolume3Dof
                          ? 3
                          : 6;
    FixedText name(8);
    bool named = false;
    for (I32 d = 1; d <= nfree; ++d) {
      // ICAL is laid out with six words per body whatever the type: freedom 5 of body 2 is word 6
      // * 1 + 5 = 11.
      if (ical(6 * (b - 1) + d) != 1) continue;
      // The identifier is fetched at the body's first selected freedom and reused for the others;
      // a body with nothing selected is never looked up and cannot make the list fail.
      if (!named) {
        I32 st = 0;
        GET_CHID(b, name, ORVA_NAMESPACE::kBodies, st);
        if (st < 0) return false;
        named = true;
      }
      out.push_back({b, d, name.str()});
    }
  }
  return true;
}

// Every " .00 " of a row becomes "  -- ", until none is left.
void dash_zeros(std::string& text) {
  // The blank in front keeps values such as "1.00" out of the match. The replacement has the same
  // length, so the columns stay in place, and it cannot match again, so the loop ends.
  for (std::size_t at = text.find(" .00 "); at != std::string::npos; at = text.find(" .00 ")) {
    text.replace(at, 5, "  -- ");
  }
}

// A value in a field of w columns: with d decimals, or with as many as fit, or in scientific
// form with as many digits as fit; stars only where not even that does.
std::string fitted(double v, int w, int d) {
  // With 12.34 in 4 columns, two decimals need five characters and give stars, so one decimal is
  // tried next and "12.3" is returned.
  for (int k = d; k >= 0; --k) {
    std::string t = fmt_f(v, w, k);
    if (t.front() != '*') return t;
  }
  // Starting from more digits than the field can hold costs only a few failed tries; the first
  // form without stars is the one with the most digits.
  for (int k = w; k >= 0; --k) {
    std::string t = fmt_es(v, w, k);
    if (t.front() != '*') return t;
  }
  return fmt_f(v, w, d);
}

// The row head of freedom F: identifier, freedom name, a blank, the excursion (degrees for a
// rotation) and the first five characters of the unit text.
Line row_head(const Freedom& f, float excursion) {
  const bool rotation = f.dof > 3;
  const std::string unit = UNITTX(rotation ? "(DEG)" : "(L)").substr(0, 5);
  Line line;
  line.a(f.id, 8).a(View1{kFreedomNames}(f.dof)).x(1);
  line.a(fitted(rotation ? DEG(excursion) : excursion, 4, 2)).a(unit);
  return line;
}

// The modes that are printed: all but those of a freedom without mass and stiffness.
std::vector<std::int32_t> printed_modes(std::span<const std::int32_t> own, std::int32_t ndof) {
  // Returns one-based mode numbers in ascending order. Modes beyond the end of own count as
  // ordinary ones, so an empty own prints them all.
  std::vector<std::int32_t> modes;
  for (std::int32_t m = 1; m <= ndof; ++m) {
    if (m > static_cast<std::int32_t>(own.size()) || View1<const std::int32_t>(own)(m) == 0) {
      modes.push_back(m);
    }
  }
  return modes;
}

// The freedoms that have no mode of their own, by row, in row order.
std::vector<std::int32_t> freedoms_without_mode(std::span<const std::int32_t> own) {
  std::vector<std::int32_t> rows;
  // The words of own are in mode order, hence the sort: own = {0, 5, 0, 2} gives rows 2 and 5,
  // while printed_modes gives modes 1 and 3.
  for (const std::int32_t r : own) {
    if (r > 0) rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

std::string eig_file_name(std::string_view SYSID, std::string_view INIID) {
  std::string name = "eig";
  for (const std::string_view id : {SYSID, INIID}) {
    // A blank identifier drops its hyphen too: "AB  " with a blank second identifier gives
    // "eig-AB.lis", and two blank ones give "eig.lis".
    if (!rtrim(id).empty()) name += "-" + std::string(rtrim(id));
  }
  return name + ".lis";
}

bool eig_file_name_safe(std::string_view NAME) {
  // The search for ".." is a plain substring test, so an identifier that ends in a dot is refused
  // as well: "A." leads to "eig-A..lis".
  return NAME.size() <= kMaxNameLength && NAME.find('/') == std::string_view::npos &&
         NAME.find('\\') == std::string_view::npos && NAME.find("..") == std::string_view::npos;
}

// The freedoms are collected before any file is touched, and the text is produced by a function
// that write_file_replacing calls. ICAL must select at least NDOF freedoms, because the rows are
// indexed 1 to NDOF without a check.
void PRT_PSCFILE2(std::span<const std::int32_t> KBDY, std::int32_t NIKBDY, std::int32_t NBDY,
                  std::int32_t NDOF, std::span<const std::int32_t> ICAL,
                  std::span<const float> PERIOD, std::span<const float> EIVEC,
                  std::span<const float> EXCUR, std::string_view SYSID, std::string_view INIID,
                  std::string_view RUNDAT, std::int32_t LPU, std::int32_t ITERM, std::int32_t& ierr,
                  std::span<const std::int32_t> OWNMODE) {
  (void)ITERM;
  const std::string name = eig_file_name(SYSID, INIID);
  std::vector<Freedom> rows;
  if (!selected_freedoms(View1<const I32>(KBDY), NIKBDY, NBDY, View1<const I32>(ICAL), rows)) {
    ierr = -1;
    ERRMES("PRT_PSCFILE2", 8000, LPU, ierr);
    return;
  }
  const View1<const float> period(PERIOD), excur(EXCUR);
  const Matrix1<const float> vec(EIVEC, NDOF, NDOF);
  const I32 unit = kEigenFileUnit;
  const auto write = [&]() -> int {
    int io = 0;
    // After the first failed write the remaining lines are skipped and that first status is
    // returned, so a later success cannot hide it.
    const auto put = [&](std::string_view line) {
      if (io == 0) io = write_line(unit, line);
    };
    put(pad("ORVA_EIG_FILE", kFileLine));
    put(pad(RUNDAT, 17));
    put(pad("'FILEPART", kFileLine));
    put("EIVA ");
    put(pad("'Natural periods in top row with corresponding eigen vectors below", kFileLine));
    const std::vector<I32> modes = printed_modes(OWNMODE, NDOF);
    const I32 nmodes = static_cast<I32>(modes.size());
    // Eight printed modes give the blocks 1 to 6 and 7 to 8. The loop counts printed columns;
    // modes translates each into the mode number that indexes the period and shape arrays.
    for (I32 first = 1; first <= nmodes; first += kBlock) {
      const I32 last = std::min(first + kBlock - 1, nmodes);
      put("'");
      Line head;
      head.a("Body    Mode  Excursion");
      Line rule;
      rule.a("'------------ ---------");
      for (I32 k = first; k <= last; ++k) {
        const I32 m = View1{modes}(k);
        // The first value sits in 8 columns and the others in a blank plus 9; the rows below use
        // the same widths, so a change here must be made there too.
        if (k == first) {
          head.a(fitted(period(m), 8, 2));
          rule.a(" ------- ");
        } else {
          head.x(1).a(fitted(period(m), 9, 2));
          rule.a("  ------- ");
        }
      }
      put(head.str());
      put(rule.str());
      for (I32 r = 1; r <= NDOF; ++r) {
        Line line = row_head(View1{rows}(r), excur(r));
        for (I32 k = first; k <= last; ++k) {
          const I32 m = View1{modes}(k);
          if (k == first) {
            line.a(fitted(vec(r, m), 8, 2));
          } else {
            line.x(1).a(fitted(vec(r, m), 9, 2));
          }
        }
        // Padding comes before the dashes, because the pattern needs a blank behind the value and
        // the last value of a short block gets one only from the padding.
        std::string text = pad(line.str(), kFileLine);
        dash_zeros(text);
        put(text);
      }
    }
    // The leading quote marks a comment line, as in the headings above.
    for (const I32 r : freedoms_without_mode(OWNMODE)) {
      const Freedom& f = View1{rows}(r);
      put(pad("'No natural period: " + pad(f.id, 8) + std::string(View1{kFreedomNames}(f.dof)) +
                  " has neither mass nor stiffness",
              kFileLine));
    }
    return io;
  };
  const bool safe = eig_file_name_safe(name);
  // A refused name skips the write altogether, so no file is created for it. A write that fails
  // part-way ends in the same message as a file that cannot be opened.
  if (!safe || write_file_replacing(unit, name, write) != 0) {
    write_line(LPU, "");
    write_line(LPU, " *** ERROR in routine PRT_PSCFILE2");
    write_line(LPU, "");
    write_line(LPU, " *** ERROR ** CANNOT OPEN FILE " + pad(name, kMaxNameLength));
    ierr = -1;
    ERRMES("PRT_PSCFILE2", 100, LPU, ierr);
  }
}

std::vector<std::int32_t> freedoms_with_mass(std::span<const float> EIMA, std::int32_t NDOF) {
  // Below this share of the largest diagonal mass a freedom adds nothing that single precision
  // resolves beside the others.
  constexpr float kNoMass = 1.0e-6f;
  const Matrix1<const float> m(EIMA, NDOF, NDOF);
  float largest = 0.0f;
  // Magnitudes are compared, so a negative diagonal term counts by its size.
  for (I32 r = 1; r <= NDOF; ++r) largest = std::max(largest, std::fabs(m(r, r)));
  std::vector<I32> flags(static_cast<std::size_t>(NDOF), 0);
  for (I32 r = 1; r <= NDOF; ++r) {
    // With a largest mass of 1.0e7 the limit is 10, so a diagonal of 5 is flagged 0. If the whole
    // diagonal is zero every flag is 0, and EIPRT then scales over all freedoms.
    View1{flags}(r) = largest > 0.0f && std::fabs(m(r, r)) > kNoMass * largest ? 1 : 0;
  }
  return flags;
}

// Call it once per solution: EIGV and EIVEC are overwritten, and a second call would take the
// positive periods for eigenvalues without restoring stiffness and set them to 0.
void EIPRT(std::span<const std::int32_t> KBDY, std::int32_t NIKBDY, std::int32_t NBDY,
           std::int32_t NDOF, std::span<const std::int32_t> ICAL, std::span<float> EIGV,
           std::span<float> EIVEC, std::span<const std::int32_t> MASSED,
           std::span<const float> EXCUR, std::string_view SYSID, std::string_view INIID,
           std::string_view RUNDAT, const StaticDialogue& DIA, const TestPrint& TP,
           std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr,
           std::span<const std::int32_t> OWNMODE) {
  I32 st = 0;
  const I32 amount = TP.nrpri > 0 ? IPRINT(TP.nrpri, TP.names, TP.amounts, "EIPRT", LPU, st) : 0;
  if (amount > 0) ENTMES("EIPRT", LPU);
  // Every way out from here on must pass through this, directly or by fail, so that the entry
  // message gets its leaving message.
  const auto leave = [&] {
    if (amount > 0) LEAMES("EIPRT", LPU);
  };
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("EIPRT", label, LPU, ierr);
    leave();
  };
  const bool batch = run_flags().DEFAULTS_BATCH;
  std::vector<Freedom> rows;
  if (!selected_freedoms(View1<const I32>(KBDY), NIKBDY, NBDY, View1<const I32>(ICAL), rows)) {
    return fail(1000);
  }

  // Periods; a mode without restoring stiffness (the force derivative is negative when it
  // restores) has none.
  const View1<float> eigv(EIGV);
  // Kept as a list because the sign that tells these modes apart is lost once EIGV holds periods.
  std::vector<I32> unstable;
  for (I32 m = 1; m <= NDOF; ++m) {
    if (eigv(m) >= 0.0f) {
      unstable.push_back(m);
      eigv(m) = 0.0f;
    } else {
      // An eigenvalue of -0.25 gives 2 pi / 0.5, about 12.57. Zero went to the branch above, so
      // there is no division by zero.
      eigv(m) = kTwoPiF / std::sqrt(std::fabs(eigv(m)));
    }
  }
  // Mode shapes: rotations in degrees, each scaled to a largest component of magnitude 1 over
  // the freedoms with mass; a freedom without mass takes any size in a mass-normalised vector
  // and would otherwise make every shape its own.
  const Matrix1<float> vec(EIVEC, NDOF, NDOF);
  const View1<const I32> massed(MASSED);
  // Without a single flag the test below never reads massed, so MASSED may then be empty.
  const bool any_mass = std::find(MASSED.begin(), MASSED.end(), 1) != MASSED.end();
  for (I32 m = 1; m <= NDOF; ++m) {
    float largest = 0.0f;
    for (I32 r = 1; r <= NDOF; ++r) {
      // The conversion precedes the comparison, so degrees compete with lengths: a column of 0.5
      // and 0.02 rad becomes 0.5 and 1.146, and after scaling 0.436 and 1. Components of freedoms
      // without mass are divided too and may end above 1.
      if (View1{rows}(r).dof > 3) vec(r, m) *= kNearestDegreesPerRadianF;
      if (!any_mass || massed(r) == 1) largest = std::max(largest, std::fabs(vec(r, m)));
    }
    // A column that is zero in all the compared freedoms is left undivided.
    if (largest > 0.0f) {
      for (I32 r = 1; r <= NDOF; ++r) vec(r, m) /= largest;
    }
  }
  const std::vector<I32> modes = printed_modes(OWNMODE, NDOF);
  const I32 nmodes = static_cast<I32>(modes.size());
  // Only printed modes are warned about. If mode 2 is left out and mode 3 is unstable, the warning
  // says mode 2, the column where the reader finds it.
  for (I32 k = 1; k <= nmodes; ++k) {
    // The mode is named by its column in the tables.
    if (std::find(unstable.begin(), unstable.end(), View1{modes}(k)) == unstable.end()) continue;
    const I32 m = k;
    const std::string line = Line().a("***** WARNING ***** Mode").i(m, 4)
                                 .a(" has no restoring stiffness: no natural period (0.00)")
                                 .str();
    if (!batch) DISTEX(0, 0, 1, std::array<std::string, 1>{line});
    PRITEX(line, LPU);
  }

  // Stays true in a batch run, where no question can be asked.
  bool to_print = true;
  if (!batch) {
    I32 idef = 0, ians = 0;
    YESNO(DIA.ifile, DIA.iresu, DIA.idword, "Write results to printfile ?", idef, ians, st);
    if (st < 0) return fail(1000);
    to_print = ians == 1;
  }
  // The screen comes first, so leaving at a pause below also leaves the print file without its
  // tables.
  std::vector<I32> outputs;
  if (!batch) outputs.push_back(ITERM);
  if (to_print) outputs.push_back(LPU);
  const View1<const float> excur(EXCUR);
  for (const I32 u : outputs) {
    PRILFD(2, u);
    PRITEX("Eigen value analysis", u);
    PRITEX("--------------------", u);
    PRILFD(1, u);
    PRITEX("Natural periods in top row with corresponding eigen vectors below", u);
    for (I32 first = 1; first <= nmodes; first += kBlock) {
      const I32 last = std::min(first + kBlock - 1, nmodes);
      Line head;
      head.a("Body    Mode  Excursion");
      Line rule;
      rule.a("------------- ---------");
      for (I32 k = first; k <= last; ++k) {
        if (k != first) head.x(2);
        head.a(fitted(eigv(View1{modes}(k)), 7, 2));
        rule.a(k == first ? " -------" : " ------- ");
      }
      PRILFD(1, u);
      PRITEX(head.str(), u);
      PRITEX(rule.str(), u);
      for (I32 r = 1; r <= NDOF; ++r) {
        Line line;
        // The row is written with write_line, so it brings its own five leading blanks.
        line.x(5).a(row_head(View1{rows}(r), excur(r)).str());
        for (I32 k = first; k <= last; ++k) {
          if (k != first) line.x(2);
          line.a(fitted(vec(r, View1{modes}(k)), 7, 2));
        }
        std::string text = pad(line.str(), kScreenLine);
        dash_zeros(text);
        write_line(u, rtrim(text));
      }
      // One pause per block, on the screen only.
      if (u == ITERM && !batch) {
        PRILFD(1, u);
        RETCON(DIA.ifile, DIA.iresu, DIA.idword, 1, st);
        if (st < 0) return fail(1000);
      }
    }
  }

  if (batch) {
    // PRT_PSCFILE2 sets its status only when it fails, so it has to start from 0.
    st = 0;
    PRT_PSCFILE2(KBDY, NIKBDY, NBDY, NDOF, ICAL, EIGV, EIVEC, EXCUR, SYSID, INIID, RUNDAT, LPU,
                 ITERM, st, OWNMODE);
    if (st < 0) return fail(4000);
  }
  leave();
}

}  // namespace orva
