/*
 * Reads a KLOE result file in two passes that share one header parser and one module state. KLOE1
 * parses the header, scales stiffness, damping and mass, asks which kinds of result are wanted and
 * hands the counts back. KLOE2 is then given arrays sized from those counts; it rewinds, parses
 * the header again and walks the data records in file order, storing what was selected and reading
 * past much of the rest. Since records are found only by position, a section that is not wanted
 * must still be consumed exactly. Stored frequencies rise, whatever the order of the periods.
 */
#include "importers/kloe_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/list_read.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "importers/outside_text_file.h"
#include "numerics/qtf_packed_index.h"
#include "records/array_helpers.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace {

namespace bst = body_store::BodyStat;

// Stands in for a damping of exactly zero when KLOE2 stores the potential damping; it is applied
// before the scaling, so the stored word is this value times the scale.
constexpr float kZeroDamping = 1.0E-10f;
constexpr std::int32_t kDofs = 6;
constexpr std::int32_t kNewmanComponents = 9;
constexpr std::int32_t kLabelHeader = 1000;

// Lines a record of the header takes, for the line numbers of the messages.
constexpr std::int32_t lines_of(std::int32_t items, std::int32_t per_line) {
  // Integer division rounded up: 10 periods at 7 a line give (10 + 6) / 7 = 2 lines, and 7 give 13
  // / 7 = 1.
  return (items + per_line - 1) / per_line;
}

// The header as both readers see it; the values are read as the file gives them.
struct Header {
  std::string title;
  std::int32_t iship = 0, nfreq = 0, ndir = 0, iopt = 0, ncol = 0, npon = 0;
  std::array<float, kloe::kMaxPeriods> period{};
  std::array<float, kloe::kMaxHeadings> heading{};
  std::array<float, 7> h10{};  // V1, V2, ZG, MASS, RXX, RYY, RZZ
  std::array<float, 36> stiffness{};
  std::array<float, 36> damping{};
  std::array<float, 3 * kloe::kMaxColumns> columns{};   // X, Y, R per column
  std::array<float, 8 * kloe::kMaxPontoons> pontoons{};  // eight values per pontoon
  float length = 0.0f;                                   // reference length R
};

// Module state of the readers: the header of the last read and the simplified drift-damping
// work tables, per degree of freedom and period (ascending).
struct KloeState {
  // Overwritten by both routines: KLOE2 parses the file again and does not rely on what KLOE1 left
  // here.
  Header header;
  // S and D use the same column j for a period, so that the last step of KLOE2 can divide them
  // element by element.
  std::array<float, kDofs * kloe::kMaxPeriods> damping_table{};  // S(m, j)
  std::array<float, kDofs * kloe::kMaxPeriods> drift_table{};    // D(m, j)
  std::int32_t log1 = 0, log2 = 0;
};
KloeState& state() {
  // The reset assigns a fresh value to the existing object, so the header and both work tables go
  // back to empty together.
  return module_instance<KloeState>([] { state() = KloeState{}; });
}

// One pass over the file: list-directed records with the line number of their first line.
class Reader {
 public:
  Reader(std::int32_t iunit, std::string_view name, std::int32_t iterm, std::int32_t iprint)
      : file_(iunit), name_(name), iterm_(iterm), iprint_(iprint) {}

  OutsideTextFile& file() { return file_; }
  // The line the next record starts on.
  std::int32_t line = 1;
  // Goes into the error message to tell which section failed; KLOE2 raises it to 2000, 3000 and so
  // on as it enters the sections it stores.
  std::int32_t label = kLabelHeader;

  // n reals of one statement, taking `lines` lines of the count. kIoEnd, kIoErrBadValue or 0.
  int reals(View1<float> out, std::int32_t n, std::int32_t lines) {
    // Kept apart from `line`, which moves on even when the read fails, so that error() names the
    // line the failed record began on.
    record_line_ = line;
    ListRead read = file_.list_read();
    for (std::int32_t k = 1; k <= n; ++k) {
      // Read in double precision and narrowed on storing. At the first bad or missing value the
      // loop stops, and the elements from there on keep what they held.
      double v = 0.0;
      read(v);
      if (read.status() != 0) break;
      out(k) = static_cast<float>(v);
    }
    // The count advances by what the caller says the record takes, not by lines actually consumed;
    // a wrong `lines` argument spoils later messages but not the values read.
    line += lines;
    return read.status();
  }
  int integer(std::int32_t& v) {
    record_line_ = line;
    ListRead read = file_.list_read();
    read(v);
    line += 1;
    return read.status();
  }
  // n values read and dropped.
  int skip(std::int32_t n, std::int32_t lines) {
    // Room for 12 values, so n must not exceed 12; the callers here pass 6 and 9.
    std::array<float, 12> drop{};
    return reals(View1<float>(drop), n, lines);
  }

  // The read error of the record last begun, with the routine's own wording; `more` follows
  // after two blank lines.
  void error(std::int32_t& ierr, std::string_view more = {}) {
    // Set before ERRMES is called, and it is what the callers return to the driver. The routine
    // only reports; leaving is up to the caller.
    ierr = -1;
    ERRMES(name_, label, iprint_, ierr);
    const std::string text =
        name_ == "KLOE1"
            ? "     Error reading line " + fmt_i(record_line_, 5) + " from the KLOE file"
            : "     Error reading at line " + fmt_i(record_line_, 5) + " from KLOE file";
    for (const std::int32_t unit : tell()) {
      PRILFD(2, unit);
      write_line(unit, text);
      if (!more.empty()) {
        PRILFD(2, unit);
        PRITEX(more, unit);
      }
    }
  }
  void end_of_file() const {
    PRILFD(2, iterm_);
    PRITEX("End of KLOE output file was reached", iterm_);
  }
  std::span<const std::int32_t> tell() const {
    // One unit when terminal and print file are the same, so that a message is not written twice
    // there. The span points into this reader and must not outlive it.
    return std::span<const std::int32_t>(tell_.data(), iterm_ == iprint_ ? 1 : 2);
  }

 private:
  OutsideTextFile file_;
  std::string_view name_;
  std::int32_t iterm_;
  std::int32_t iprint_;
  std::int32_t record_line_ = 1;
  // Initialised from the two members above it. Members are initialised in the order they are
  // declared, so this one must stay below them.
  std::array<std::int32_t, 2> tell_{iprint_, iterm_};
};

// kEmpty arises only in the second reading, when the file ends before its title; ierr is then left
// alone and KLOE2 returns without an error. kFailed means the message is already out and ierr is
// -1.
enum class Read { kOk, kEmpty, kFailed };

// Reads H1 to H19 from the start of the file. `first`: the header reader's checks of the period
// order and of the ship's pontoon. Counts outside the room, periods not positive and a missing
// or non-positive reference length are refused here for both readers.
Read read_header(Reader& r, Header& h, bool first, bool& lorder, std::int32_t iterm,
                 std::int32_t iprint, std::int32_t& ierr) {
  // Clears the counts and arrays of the last read, so that shorter lists do not leave old values
  // behind them.
  h = Header{};
  r.line = 1;
  // Both passes start from the top, wherever the previous one stopped.
  r.file().rewind();
  r.file().reset_line_counter();
  const int ios = r.file().read_line();
  // For the first reader an empty file falls through to the error below instead, since there is
  // nothing to ask the user about.
  if (ios == kIoEnd && !first) return Read::kEmpty;
  if (ios != 0) {
    r.error(ierr);
    return Read::kFailed;
  }
  h.title = r.file().line();
  r.line = 2;
  if (first) {
    write_line(iterm, h.title);
    PGCHCK(1);
    if (iprint != iterm) write_line(iprint, h.title);
  }
  // Reads one integer and bounds it before it is used as a length. The room is the size of the
  // fixed arrays in Header, so dropping the upper limit would let the following reads run past
  // them. With the full integer range as limits, only a failed read is refused.
  auto count = [&](std::int32_t& v, std::int32_t low, std::int32_t room) {
    if (r.integer(v) != 0 || v < low || v > room) {
      r.error(ierr);
      return false;
    }
    return true;
  };
  if (!count(h.iship, std::numeric_limits<std::int32_t>::min(),
             std::numeric_limits<std::int32_t>::max()) ||
      !count(h.nfreq, 1, kloe::kMaxPeriods))
    return Read::kFailed;
  const View1<float> period(h.period);
  if (r.reals(period, h.nfreq, lines_of(h.nfreq, 7)) != 0) {
    r.error(ierr);
    return Read::kFailed;
  }
  for (std::int32_t i = 1; i <= h.nfreq; ++i) {
    // Written as a negated comparison so that a NaN is refused too; KLOE2 divides by each period
    // to get the frequency.
    if (!(period(i) > 0.0f) || !std::isfinite(period(i))) {
      r.error(ierr, "Wave periods must be positive");
      return Read::kFailed;
    }
  }
  if (!count(h.ndir, 1, kloe::kMaxHeadings)) return Read::kFailed;
  if (r.reals(View1<float>(h.heading), h.ndir, lines_of(h.ndir, 8)) != 0) {
    r.error(ierr);
    return Read::kFailed;
  }
  if (first) {
    // Ascending when the first period is the smaller; equal neighbours are accepted.
    lorder = h.nfreq >= 2 && period(1) < period(2);
    // Starts at 3 because the first two periods have set the direction. With 5, 7, 6 the order is
    // ascending and the third period is refused for being below the second.
    for (std::int32_t i = 3; i <= h.nfreq; ++i) {
      if ((lorder && period(i) < period(i - 1)) || (!lorder && period(i) > period(i - 1))) {
        // Reported at the line of the heading count: the check runs once the headings are read.
        ierr = -1;
        ERRMES("KLOE1", kLabelHeader, iprint, ierr);
        const std::string text = "     Error reading line " +
                                 fmt_i(r.line - lines_of(h.ndir, 8) - 1, 5) +
                                 " from the KLOE file";
        for (const std::int32_t unit : r.tell()) {
          PRILFD(2, unit);
          write_line(unit, text);
          PRILFD(2, unit);
          PRITEX("Bad sequence of wave periods", unit);
        }
        return Read::kFailed;
      }
    }
  }
  if (!count(h.iopt, std::numeric_limits<std::int32_t>::min(),
             std::numeric_limits<std::int32_t>::max()))
    return Read::kFailed;
  // Takes single reals that must be consumed to stay in step but are not used: one after an option
  // of 2, and one ahead of the column and pontoon lists.
  std::array<float, 1> unused{};
  if (h.iopt == 2 && r.reals(View1<float>(unused), 1, 1) != 0) {
    r.error(ierr);
    return Read::kFailed;
  }
  // Read only to get past it; the seven values that follow are the ones kept.
  std::int32_t h9 = 0;
  if (r.integer(h9) != 0 || r.reals(View1<float>(h.h10), 7, 1) != 0) {
    r.error(ierr);
    return Read::kFailed;
  }
  // A ship's file has one more 6 x 6 matrix ahead of the stiffness, read and dropped. The || chain
  // keeps the reads in file order and stops at the first failure.
  std::array<float, 36> h11{};
  if ((h.iship != 0 && r.reals(View1<float>(h11), 36, 6) != 0) ||
      r.reals(View1<float>(h.stiffness), 36, 6) != 0 ||
      r.reals(View1<float>(h.damping), 36, 6) != 0) {
    r.error(ierr);
    return Read::kFailed;
  }
  // Kept because the test for a missing column runs only after the pontoons are read, when the
  // reader has moved on.
  const std::int32_t columns_line = r.line;
  if (!count(h.ncol, 0, kloe::kMaxColumns)) return Read::kFailed;
  if (h.ncol > 0 && (r.reals(View1<float>(unused), 1, 1) != 0 ||
                     r.reals(View1<float>(h.columns), 3 * h.ncol, 3 * h.ncol / 7 + 1) != 0)) {
    r.error(ierr);
    return Read::kFailed;
  }
  const std::int32_t pontoons_line = r.line;
  if (!count(h.npon, 0, kloe::kMaxPontoons)) return Read::kFailed;
  // Tested by the first reader only. The second still refuses a ship without a pontoon further
  // down, as it needs the length.
  if (first && h.iship != 0 && h.npon != 1) {
    // A ship is described by its one pontoon; its length is the reference length.
    r.error(ierr, "Too many pontoons, only one for ship");
    return Read::kFailed;
  }
  if (h.npon > 0 && (r.reals(View1<float>(unused), 1, 1) != 0 ||
                     r.reals(View1<float>(h.pontoons), 8 * h.npon, 8 * h.npon / 7 + 1) != 0)) {
    r.error(ierr);
    return Read::kFailed;
  }
  // The reference length of the non-dimensional data.
  const View1<const float> columns(h.columns), pontoons(h.pontoons);
  if (h.iship == 0 && h.ncol == 0) {
    // Only the line number matters here: integer() copies r.line into the number that error()
    // prints. Whatever value it picks up next lands in a header that is being given up anyway.
    r.line = columns_line;
    r.integer(h.ncol);  // names the line of the column count
    r.error(ierr, "No column on the file: no reference length");
    return Read::kFailed;
  }
  if (h.iship != 0 && h.npon == 0) {
    r.line = pontoons_line;
    r.integer(h.npon);
    r.error(ierr, "No pontoon on the file: no reference length");
    return Read::kFailed;
  }
  // The third value of the first column for a column-stabilised body, the eighth value of the
  // first pontoon for a ship. The two tests above make sure the element was read.
  h.length = h.iship == 0 ? columns(3) : pontoons(8);
  // KLOE2 scales by powers of this length, divides by it and takes the square root of G times it,
  // so zero, negative, infinite and NaN values are refused here.
  if (!(h.length > 0.0f) || !std::isfinite(h.length)) {
    r.error(ierr, "Reference length is not positive");
    return Read::kFailed;
  }
  return Read::kOk;
}

// The column-stabilised body's waterplane stiffness of its columns and the buoyancy terms.
void add_column_terms(const Header& h, float rho, float g, const Matrix1<float>& k) {
  // Adds to the matrix passed in, which must already hold the file's stiffness scaled by 0.001;
  // calling it twice would count the columns twice.
  const View1<const float> col(h.columns);
  for (std::int32_t i = 1; i <= h.ncol; ++i) {
    const float x = col(3 * i - 2), y = col(3 * i - 1), rr = col(3 * i);
    // Heave stiffness of one circular waterplane, rho g pi r^2. The other terms are this value
    // times lever arms: for r = 10 at x = 20, y = 0 the (3,5) term is -20 a and the (5,5) term is
    // a (400 + 25) = 425 a.
    const float a = kPiF * rho * g * rr * rr;
    k(3, 3) += a;
    // Each coupling term is added on both sides of the diagonal to keep the contribution
    // symmetric.
    k(3, 4) += a * y;
    k(4, 3) += a * y;
    k(3, 5) -= a * x;
    k(5, 3) -= a * x;
    k(4, 5) -= a * x * y;
    k(5, 4) -= a * x * y;
    // The waterplane's own second moment, pi r^4 / 4, equals a r^2 / 4 once rho g is taken in; the
    // squared arm moves it to the body's origin.
    k(4, 4) += a * (y * y + rr * rr / 4.0f);
    k(5, 5) += a * (x * x + rr * rr / 4.0f);
  }
  const View1<const float> v(h.h10);
  // The same factor as KLOE1 uses for BMASS, so that dividing by rho gives a volume in the same
  // units as v(1).
  const float mass = v(4) * 0.001f;
  const float buoyancy = rho * g * (v(1) * v(2) - (mass / rho) * v(3));
  // Added once for the body, outside the column loop, and only to the roll and pitch diagonal.
  k(4, 4) += buoyancy;
  k(5, 5) += buoyancy;
}

struct KindText {
  // A pointer to member, so that one loop can test, ask about and clear each flag in turn.
  bool KloeKinds::*flag;
  const char* list;
  const char* question;
  std::int32_t label;
};
// The order here is the order of the list shown and of the questions put, so moving a row changes
// the sequence of answers the dialogue expects.
constexpr std::array<KindText, 6> kKindTexts = {{
    {&KloeKinds::added_mass, "Added mass and damping", "Read added mass and damping ?", 710},
    {&KloeKinds::motion, "1.order motion transfer functions (RAO)",
     "Read 1.order motion transfer function (RAO)?", 720},
    {&KloeKinds::excitation, "1.order excitation force transfer functions",
     "Read 1.order force  transfer function?", 730},
    {&KloeKinds::drift_damping, "Wave drift damping coefficients",
     "Read wave drift damping coefficients?", 740},
    {&KloeKinds::qtf, "2.order wave force transfer functions (QTF matrix)",
     "Read 2.order wave force transfer functions (QTF)?", 750},
    {&KloeKinds::mean_drift, "2.order wave drift coefficients (QTF diagonal)",
     "Read 2.order wave drift force coeff. (QTF diag.)?", 760},
}};

}  // namespace

void KLOE1(std::int32_t iunit, std::int32_t& NFREQ, std::int32_t& NFREQ2, std::int32_t& NDIR,
           std::int32_t& NDIR2, KloeKinds& kinds, std::int32_t& NELEM, bool& LEXTD,
           std::span<float, 36> EXTDMP, float RHO, float G, std::span<float, 7> BMASS,
           std::span<float, 36> STIFF, std::span<float, 3> COG, std::string& TEXT, bool& LORDER,
           std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr) {
  KloeState& s = state();
  INILOG(s.log1, s.log2);
  std::int32_t status = 0;
  const std::int32_t amount = IPRINT(NRPRI, PRINAM, IPRAMT, "KLOE1", IUNIT, status);
  if (amount > 0) ENTMES("KLOE1", IUNIT);
  // Called on each way out after this point, so that the log and the test print are closed as they
  // were opened.
  auto leave = [&] {
    if (amount > 0) LEAMES("KLOE1", IUNIT);
    ENDLOG("KLOE1", s.log1, s.log2);
  };

  Reader r(iunit, "KLOE1", ITERM, IUNIT);
  Header& h = s.header;
  bool lorder = false;
  if (read_header(r, h, true, lorder, ITERM, IUNIT, ierr) != Read::kOk) return leave();

  std::array<float, 36> k{}, damping{};
  const View1<float> kv(k), dv(damping);
  const View1<const float> hk(h.stiffness), hd(h.damping);
  for (std::int32_t w = 1; w <= 36; ++w) {
    // Stiffness and damping are scaled alike; the column terms below are added to the scaled
    // values.
    kv(w) = hk(w) * 0.001f;
    dv(w) = hd(w) * 0.001f;
  }
  // A ship's file matrix is taken as it is; columns are a column-stabilised body's.
  if (h.iship == 0) add_column_terms(h, RHO, G, Matrix1<float>(k, 6, 6));

  // All six kinds are offered, without a look at the header; an answer other than yes clears the
  // flag.
  KloeKinds found{true, true, true, true, true, true};
  PRILFD(2, ITERM);
  PRITEX("The following results were found on the KLOE file:", ITERM);
  PRILFD(1, ITERM);
  for (const KindText& t : kKindTexts)
    if (found.*t.flag) PRITEX(t.list, ITERM);
  PRILFD(1, ITERM);
  PRITEX(Line().a("for ").i(h.ndir, 3).a(" wave directions and ").i(h.nfreq, 3)
             .a(" frequencies").str(),
         ITERM);
  if (found.qtf) {
    PRILFD(1, ITERM);
    PRITEX(Line().a("NDIR2 =").i(h.ndir, 3).str(), ITERM);
  }

  std::array<std::int32_t, 2> idword{};
  for (const KindText& t : kKindTexts) {
    if (!(found.*t.flag)) continue;
    std::int32_t idef = 1, ians = 0;
    YESNO(IFILE, IRESU, idword, t.question, idef, ians, status);
    // A broken-off dialogue returns before anything is handed back, so the caller's counts and
    // selections stay as they were.
    if (status < 0) {
      ierr = -1;
      ERRMES("KLOE1", t.label, IUNIT, ierr);
      return leave();
    }
    found.*t.flag = ians == 1;
  }

  // Handed back only now: a failed header leaves the caller's values as they were.
  NFREQ = NFREQ2 = h.nfreq;
  NDIR = NDIR2 = h.ndir;
  kinds = found;
  NELEM = kloe::kMatrixElements;
  // The damping matrix of the header is handed over in EXTDMP, whatever its values.
  LEXTD = true;
  std::copy(damping.begin(), damping.end(), EXTDMP.begin());
  std::copy(k.begin(), k.end(), STIFF.begin());
  const View1<const float> v(h.h10);
  // In the order mass, RIXX, -RIYX, RIYY, -RIZX, -RIZY, RIZZ. The header gives three inertia
  // values only, so the coupled terms are zero.
  const std::array<float, 7> bmass = {v(4) * 0.001f, v(5), 0.0f, v(6), 0.0f, 0.0f, v(7)};
  std::copy(bmass.begin(), bmass.end(), BMASS.begin());
  const std::array<float, 3> cog = {0.0f, 0.0f, v(3)};
  std::copy(cog.begin(), cog.end(), COG.begin());
  // Cut to 60 characters, the length of the driver's text buffers; a shorter title is passed on at
  // its own length.
  TEXT = h.title.substr(0, 60);
  LORDER = lorder;
  leave();
}

void KLOE2(std::int32_t iunit, std::int32_t NFREQ, std::int32_t NFREQ2, std::int32_t NDIR,
           std::int32_t NDIR2, const KloeKinds& kinds, bool LORDER, const KloeArrays& arrays,
           std::int32_t IDRIFT, std::span<std::int32_t> STAT, float RHO, float G,
           std::span<std::int32_t, 9> NEWMAN, std::int32_t& IFILE, std::int32_t& IRESU,
           std::int32_t ITERM, std::int32_t NRPRI, std::span<const std::string> PRINAM,
           std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT, std::int32_t& ierr) {
  KloeState& s = state();
  INILOG(s.log1, s.log2);
  std::int32_t status = 0;
  const std::int32_t amount = IPRINT(NRPRI, PRINAM, IPRAMT, "KLOE2", IUNIT, status);
  if (amount > 0) ENTMES("KLOE2", IUNIT);
  // Captured by reference in `leave`, so that the dump below prints the array only once it has
  // been filled.
  bool excitation_read = false;
  auto leave = [&] {
    if (amount > 0) LEAMES("KLOE2", IUNIT);
    if (amount >= 3 && excitation_read)
      RARCON("F1TR  ", NFREQ + NDIR + 12 * NFREQ * NDIR, arrays.excitation, IUNIT);
    ENDLOG("KLOE2", s.log1, s.log2);
  };
  auto refuse = [&](std::string_view why) {
    ierr = -1;
    ERRMES("KLOE2", kLabelHeader, IUNIT, ierr);
    PRITEX(why, IUNIT);
    leave();
  };

  // The arrays must hold what the counts given place in them.
  const std::int64_t nf = NFREQ, nd = NDIR, nn = nf * nd;
  const std::int64_t gq = kloe::qtf_pairs(NFREQ, NDIR, NFREQ2, NDIR2);
  // The simplified method needs the periods and six ratios for each, 7 nf words; the full method
  // needs frequencies, headings and nine coefficients for each pair of them.
  const std::int64_t drift_words = IDRIFT == 1 ? 7 * nf : IDRIFT == 2 ? nf + nd + 9 * nn : 0;
  // Checked before the file is touched, as the loops below write by computed index without further
  // checks. The added mass array takes 73 nf words: nf frequencies, then 36 elements with nf added
  // masses and nf dampings each.
  if (NFREQ < 1 || NFREQ > kloe::kMaxPeriods || NDIR < 1 || NDIR > kloe::kMaxHeadings ||
      NFREQ2 != NFREQ || NDIR2 != NDIR || STAT.size() < static_cast<std::size_t>(bst::kWords) ||
      (kinds.added_mass && (std::ssize(arrays.elements) < 3 * kloe::kMatrixElements ||
                            std::ssize(arrays.added_mass) < 73 * nf)) ||
      (kinds.motion && std::ssize(arrays.motion) < nf + nd + 12 * nn) ||
      (kinds.excitation && std::ssize(arrays.excitation) < nf + nd + 12 * nn) ||
      (kinds.drift_damping && std::ssize(arrays.drift_damping) < drift_words) ||
      (kinds.mean_drift && std::ssize(arrays.mean_drift) < nf + nd + 6 * nn) ||
      (kinds.qtf && std::ssize(arrays.qtf) < nf + nd + 6 * gq))
    return refuse("The counts do not fit the arrays given");

  Reader r(iunit, "KLOE2", ITERM, IUNIT);
  Header& h = s.header;
  bool lorder_unused = false;
  const Read head = read_header(r, h, false, lorder_unused, ITERM, IUNIT, ierr);
  if (head == Read::kEmpty) {
    r.end_of_file();
    return leave();
  }
  if (head == Read::kFailed) return leave();
  // The header has been read anew, and the loops run on the caller's counts; a file with other
  // counts would be read out of step.
  if (h.nfreq != NFREQ || h.ndir != NDIR)
    return refuse("The counts of the file differ from those given");

  const float R = h.length;
  const float rgr = RHO * G * R;
  std::array<float, kloe::kMaxPeriods> omega_store{};
  const View1<float> omega(omega_store);
  const View1<const float> period(h.period);
  // Needs positive periods, which the header reader has ensured.
  for (std::int32_t i = 1; i <= NFREQ; ++i) omega(i) = kTwoPiF / period(i);
  // Storage index of period i: the frequencies rise.
  auto fi = [&](std::int32_t i) { return LORDER ? NFREQ + 1 - i : i; };
  auto rad = [&](std::int32_t d) { return View1<const float>(h.heading)(d) * kPiF / 180.0f; };
  auto rpow = [&](std::int32_t p) {
    float v = 1.0f;
    for (std::int32_t k = 1; k <= p; ++k) v *= R;
    return v;
  };
  // A view on the caller's status words. They are set while the records are read, so a failure
  // part way leaves some of them already set.
  const auto st = layout::record_view(bst::kLayout, View1<std::int32_t>(STAT));
  // The scratch record of the sections below; its 12 places match six complex values, the longest
  // record read into it.
  std::array<float, 12> rec{};
  const View1<float> q(rec);
  auto fail = [&] {
    r.error(ierr);
    leave();
  };

  // D1, D2: added mass and damping, one matrix per period.
  if (h.iship == 0) {
    // The D1 and D2 records are read or skipped only for a column-stabilised body; for a ship the
    // reading goes straight on to the transfer functions.
    if (kinds.added_mass) {
      r.label = 2000;
      const View1<std::int32_t> el(arrays.elements);
      const View1<float> am(arrays.added_mass);
      std::array<float, 36> m{};
      const Matrix1<float> a(m, 6, 6);
      // Power of the reference length: 3 for translation with translation, 5 for rotation with
      // rotation, 4 for the coupling between them.
      auto power = [](std::int32_t row, std::int32_t col) {
        return row <= 3 && col <= 3 ? 3 : row >= 4 && col >= 4 ? 5 : 4;
      };
      // The file holds the added mass for all periods first and the damping for all periods after
      // it, hence two passes over the same period loop.
      for (std::int32_t pass = 1; pass <= 2; ++pass) {
        for (std::int32_t i = 1; i <= NFREQ; ++i) {
          if (r.reals(View1<float>(m), 36, 6) != 0) return fail();
          if (pass == 1) {
            if (i == 1) st(bst::kFrequencyAddedMass) = 1;
            st(bst::kAddedMass) = 1;
            am(fi(i)) = omega(i);
          }
          for (std::int32_t row = 1; row <= 6; ++row) {
            for (std::int32_t col = 1; col <= 6; ++col) {
              // Elements are numbered row by row from 0. With 10 periods, row 2 and column 1 give
              // k = 6 and p = 10 + 1 + 120 = 131: added mass in words 131 to 140, damping in 141
              // to 150.
              const std::int32_t k = 6 * (row - 1) + (col - 1);
              const std::int32_t p = NFREQ + 1 + 2 * NFREQ * k;
              const float scale = RHO * rpow(power(row, col));
              if (pass == 1) {
                // The element table gets row, column and first word, three integers per element;
                // it is rewritten with the same values at each period.
                el(3 * k + 1) = row;
                el(3 * k + 2) = col;
                el(3 * k + 3) = p;
                am(p + fi(i) - 1) = a(row, col) * scale;
              } else {
                // A damping of exactly zero is kept just above it.
                const float b = a(row, col) == 0.0f ? kZeroDamping : a(row, col);
                // The damping block follows the added mass block of the element, hence the extra
                // NFREQ. Damping also takes the frequency as a factor, which added mass does not.
                am(p + NFREQ + fi(i) - 1) = b * omega(i) * scale;
              }
            }
          }
        }
      }
    } else {
      // Two passes of six rows per period make 12 NFREQ records of six values, the same amount the
      // branch above reads.
      for (std::int32_t n = 1; n <= 12 * NFREQ; ++n)
        if (r.skip(6, 1) != 0) return fail();
    }
  }

  // D3, D4: transfer functions per period and heading, six complex values.
  auto transfer = [&](bool selected, std::int32_t label, std::span<float> out, bst::Word count,
                      bool motion) {
    // Each period and heading has 12 values, dropped here as two records of six, so that the next
    // section starts at the right place.
    if (!selected) {
      for (std::int32_t n = 1; n <= 2 * NFREQ * NDIR; ++n)
        if (r.skip(6, 1) != 0) return false;
      return true;
    }
    r.label = label;
    const View1<float> a(out);
    st(count) = kDofs;
    for (std::int32_t i = 1; i <= NFREQ; ++i) {
      for (std::int32_t d = 1; d <= NDIR; ++d) {
        if (r.reals(q, 12, 2) != 0) return false;
        // Frequencies and headings head the array and are written again for each record with the
        // same values, which saves separate loops.
        a(fi(i)) = omega(i);
        a(NFREQ + d) = rad(d);
        for (std::int32_t m = 1; m <= kDofs; ++m) {
          // Each degree of freedom has a block of 2 NFREQ NDIR words, real and imaginary parts
          // side by side. With 3 frequencies and 2 headings the first block takes words 6 to 17,
          // and the second starts at 3 + 2 + 1 + 12 + 2 - 2 = 18.
          const std::int32_t word = NFREQ + NDIR + 1 + 2 * (m - 1) * NFREQ * NDIR +
                                    2 * ((fi(i) - 1) * NDIR + d) - 2;
          if (motion) {
            // Rotations per unit wave amplitude: divided by the length.
            a(word) = m <= 3 ? q(2 * m - 1) : q(2 * m - 1) / R;
            a(word + 1) = m <= 3 ? q(2 * m) : q(2 * m) / R;
          } else {
            // Forces scale with rho g R^2 and moments with rho g R^3.
            const float scale = RHO * G * rpow(m <= 3 ? 2 : 3);
            a(word) = q(2 * m - 1) * scale;
            a(word + 1) = q(2 * m) * scale;
          }
        }
        if (i == 1 && d == 1)
          for (std::int32_t m = 1; m <= kDofs; ++m) st.at(count, m) = 1;
      }
    }
    return true;
  };
  // The order of these two calls is the order on the file and must not be changed.
  if (!transfer(kinds.motion, 3000, arrays.motion, bst::kMotionTrf, true)) return fail();
  if (!transfer(kinds.excitation, 4000, arrays.excitation, bst::kWaveTrf, false)) return fail();
  excitation_read = kinds.excitation;

  // D5: wave drift damping, 3 x 3 per period, second heading and heading.
  const Matrix1<float> S(s.damping_table, kDofs, kloe::kMaxPeriods);
  const Matrix1<float> D(s.drift_table, kDofs, kloe::kMaxPeriods);
  std::int32_t chosen = 0;
  // Also steers the second-order section, which has to collect the mean drift for the same heading
  // before the ratios can be formed.
  const bool simplified = kinds.drift_damping && IDRIFT == 1 && h.iship == 0;
  if (h.iship == 0) {
    if (kinds.drift_damping) {
      r.label = 5000;
      if (IDRIFT == 1) {
        PRILFD(1, ITERM);
        PRITEX("Direction number and heading read from KLOE file:", ITERM);
        PRITEX(std::string(49, '-'), ITERM);
        PRILFD(1, ITERM);
        std::vector<std::string> alts;
        for (std::int32_t d = 1; d <= NDIR; ++d) {
          std::string a =
              Line().a("Wave direction no.").i(d, 4).a(" : ").f(View1<const float>(h.heading)(d), 8, 2);
          a.resize(40, ' ');
          alts.push_back(a);
        }
        std::string title = "Select direction number";
        std::array<std::int32_t, 2> idword{};
        chosen = -1;
        MENU(IFILE, IRESU, idword, title, NDIR, alts, 0, chosen, status);
        // Passes the menu's own status on as ierr, where the other failures in this routine give
        // -1.
        if (status < 0) {
          ierr = status;
          return leave();
        }
        PRILFD(2, IUNIT);
        PRITEX(Line().a("Wave drift damping coefficients are calculated for direction ")
                   .f(View1<const float>(h.heading)(chosen), 8, 2).a(" (deg)").str(),
               IUNIT);
        // The tables outlive a call, so values of an earlier import must go before the new
        // heading's are filled in; the ratio step takes a zero in D as no force.
        s.damping_table.fill(0.0f);
        s.drift_table.fill(0.0f);
      }
      const View1<float> wd(arrays.drift_damping);
      const float sq = std::sqrt(G * R);
      for (std::int32_t i = 1; i <= NFREQ; ++i) {
        for (std::int32_t K = 1; K <= NDIR2; ++K) {
          for (std::int32_t d = 1; d <= NDIR; ++d) {
            if (r.reals(q, 9, 2) != 0) return fail();
            if (IDRIFT == 1) {
              // Runs opposite to fi, so that the periods written next rise with j. If the file's
              // periods ascend, j is simply i.
              const std::int32_t j = NFREQ + 1 - fi(i);
              wd(j) = kTwoPiF / omega(i);
              // Only the record where both headings are the chosen one counts; the others are read
              // to keep the place in the file.
              if (K == chosen && d == chosen) {
                // Values 1, 5 and 9 are the diagonal of the 3 x 3 matrix, stored as degrees of
                // freedom 1, 2 and 6; the three in between have no coefficient and are zero.
                S(1, j) = q(1) * rgr / sq;
                S(2, j) = q(5) * rgr / sq;
                S(3, j) = S(4, j) = S(5, j) = 0.0f;
                S(6, j) = q(9) * rgr * R * R / sq;
                st(bst::kDriftDamping) = 1;
              }
            } else if (IDRIFT == 2) {
              wd(fi(i)) = omega(i);
              st(bst::kDriftDamping) = 2;
              // The full method keeps only records whose two headings agree. The test comes after
              // the read, so that the position in the file stays right.
              if (K != d) continue;
              wd(NFREQ + d) = rad(d);
              for (std::int32_t c = 1; c <= 3; ++c) {
                for (std::int32_t row = 1; row <= 3; ++row) {
                  const std::int32_t b = 3 * (c - 1) + row;
                  // The length's power starts at 1 and rises by one for each index that is the
                  // rotation: 1 for (1,1), 2 for (3,1) and 3 for (3,3).
                  const std::int32_t n = 1 + (row == 3 ? 1 : 0) + (c == 3 ? 1 : 0);
                  wd(NFREQ + NDIR + (b - 1) * NFREQ * NDIR + (fi(i) - 1) * NDIR + d) =
                      q(b) * RHO * G * rpow(n) / sq;
                }
              }
              // Marks the nine components as given; this happens in the full method only.
              for (std::int32_t& w : NEWMAN) w = 1;
            }
          }
        }
      }
    } else {
      // One record of nine values for each period and pair of headings, as in the branch above.
      for (std::int32_t n = 1; n <= NFREQ * NDIR * NDIR2; ++n)
        if (r.skip(9, 2) != 0) return fail();
    }
  }

  // D6: second-order forces per period pair, heading and second heading.
  if (kinds.any_second_order()) {
    r.label = 6000;
    const View1<float> qt(arrays.qtf), dr(arrays.mean_drift);
    for (std::int32_t if1 = 1; if1 <= NFREQ; ++if1) {
      if (kinds.qtf) qt(fi(if1)) = omega(if1);
      if (kinds.mean_drift) dr(fi(if1)) = omega(if1);
      // The file gives only pairs with the second period not beyond the first: 3 periods make 6
      // pairs, not 9.
      for (std::int32_t if2 = 1; if2 <= if1; ++if2) {
        for (std::int32_t d = 1; d <= NDIR; ++d) {
          for (std::int32_t K = 1; K <= NDIR2; ++K) {
            if (r.reals(q, 12, 2) != 0) return fail();
            // The headings are the same for each period, so they are stored during the first one
            // only.
            if (if1 == 1) {
              if (kinds.qtf) qt(NFREQ + d) = rad(d);
              if (kinds.mean_drift) dr(NFREQ + d) = rad(d);
            }
            // Equal periods form the diagonal, the part of the matrix that gives the mean drift;
            // the remaining pairs are used for the QTF alone.
            if (if2 == if1) {
              for (std::int32_t m = 1; m <= kDofs; ++m) {
                // Example: -3 and 4 have the amplitude 5 and are stored as -5; when the imaginary
                // part is zero the real part is taken unchanged.
                const float re = q(2 * m - 1), im = q(2 * m);
                // The mean drift keeps the direction of its real part.
                const float amp = im == 0.0f ? re : std::copysign(std::hypot(re, im), re);
                // Uses the column that S used for this period, so that the two match in the
                // division at the end.
                if (simplified && d == chosen && K == chosen)
                  D(m, NFREQ + 1 - fi(if1)) = amp * rgr * (m <= 3 ? 1.0f : R * R);
                // The mean drift array has room for one heading per value, so only records with
                // equal headings go into it.
                if (kinds.mean_drift && K == d) {
                  dr(NFREQ + NDIR + (m - 1) * NFREQ * NDIR + (fi(if1) - 1) * NDIR + d) =
                      amp * rgr * (m <= 3 ? 1.0f : R);
                  st.at(bst::kDriftForces, m) = 1;
                }
              }
            }
            if (kinds.qtf) {
              // The packed index depends on both headings and both periods and gives the place of
              // the pair within one degree of freedom.
              const std::int32_t hp =
                  QTF_PACKED_INDEX::IPRQTF(d, K, if1, if2, NDIR2, NFREQ, NFREQ2);
              for (std::int32_t m = 1; m <= kDofs; ++m) {
                // Blocks of gq words follow one another, one per degree of freedom; pair hp takes
                // words 2 hp - 1 and 2 hp of its block.
                const std::int32_t word =
                    NFREQ + NDIR + 1 + (m - 1) * static_cast<std::int32_t>(gq) + 2 * hp - 2;
                const float scale = rgr * (m <= 3 ? 1.0f : R * R);
                qt(word) = q(2 * m - 1) * scale;
                qt(word + 1) = q(2 * m) * scale;
                st.at(bst::kQtf, m) = 1;
              }
            }
          }
        }
      }
    }
  } else {
    // Nothing of it is wanted: the file is only followed to its end.
    const std::int64_t reads = nf * nf * nd * nd;
    for (std::int64_t n = 1; n <= reads; ++n) {
      std::array<float, 12> drop{};
      ListRead read = r.file().list_read();
      for (float& v : drop) {
        double x = 0.0;
        read(x);
        v = static_cast<float>(x);
      }
      if (read.status() == kIoEnd) {
        r.end_of_file();
        break;
      }
    }
  }

  // The simplified method's ratios of drift damping to mean drift force.
  if (simplified) {
    // Words 1 to NFREQ already hold the periods, so the ratios start at NFREQ + 1. With 10 periods
    // the last, m = 6 and j = 10, goes to word 70, the full 7 NFREQ checked at the start.
    const View1<float> wd(arrays.drift_damping);
    // This can run only after the second-order section, which fills D. A zero mean force is passed
    // over to avoid dividing by it.
    for (std::int32_t m = 1; m <= kDofs; ++m)
      for (std::int32_t j = 1; j <= NFREQ; ++j)
        if (D(m, j) != 0.0f) wd(m * NFREQ + j) = S(m, j) / D(m, j);
  }
  leave();
}

}  // namespace orva
