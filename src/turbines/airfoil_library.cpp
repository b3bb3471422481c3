/*
 * Reads airfoil coefficient records through the shared card reader, in two passes that walk the
 * same record layout: head cards, Reynolds blocks with their rows, then profile lines. The scan
 * keeps only the largest counts; the read stores the rows and fills added angles with the
 * deep-stall formulas. Both passes get the number of added rows from one function, so the sizes of
 * the first match what the second writes. The card reader's state is borrowed for the length of a
 * pass and returned before a failure is reported.
 */
#include "turbines/airfoil_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/constants.h"
#include "base/format.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "records/messages.h"
#include "runadmin/card_helpers.h"
#include "turbines/turbine_results.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// Error numbers of the log.
constexpr I32 kAngleRange = 8;
constexpr I32 kOpen = 10;
constexpr I32 kRead = 11;
constexpr I32 kTooManyBlocks = 13;
constexpr I32 kNegativeRe = 14;
constexpr I32 kTooManyRows = 15;
constexpr I32 kReOrder = 16;
constexpr I32 kAngleOrder = 17;
constexpr I32 kNoRoom = 39;
constexpr I32 kStallParameters = 53;

constexpr I32 kLabel = 7010;
constexpr std::size_t kNameColumns = 64;

// The card reader's message unit, where the failures are reported (0: none).
I32 message_unit() {
  I32 w = 0;
  FRGETW(frctrl::kMessageUnit, w);
  // The smallest integer has no positive counterpart, so negating it would overflow; other
  // negative units give their magnitude, -6 becoming 6.
  if (w == std::numeric_limits<I32>::min()) return std::numeric_limits<I32>::max();
  return w < 0 ? -w : w;
}

// The airfoil file as the card reader's input: opened read-only on a unit of its own, closed
// and the reader given back as it was, however the pass ends.
class LibraryFile {
 public:
  explicit LibraryFile(std::string_view name) : unit_(free_unit()) {
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    // A name from a fixed-length text: its trailing blanks are not part of it.
    open_ = units().open(unit_, rtrim(name), options) == 0;
    if (!open_) return;
    // Reached only with an open file, so a failed open leaves the reader's input unit and modes
    // unchanged.
    FRSETW(frctrl::kInputUnit, unit_);
    // An end of file only means that a name is not there.
    FREOFW(0);
    FREOFN(-1);
    FROPT("ALL", "ON");
  }
  ~LibraryFile() {
    // This body runs before the members are destroyed, so the file is closed first and reader_
    // gives the reader back afterwards.
    if (open_) units().close(unit_);
  }
  // A copy would close the same unit a second time.
  LibraryFile(const LibraryFile&) = delete;
  LibraryFile& operator=(const LibraryFile&) = delete;

  bool open() const { return open_; }

  // From the start of the file to the name card of `name` (columns 1-64 kept to 50
  // characters, trailing blanks removed, letter case significant); false at the end of the file.
  bool find(std::string_view name) const {
    // Starting from the top each time lets elements name airfoils in any order and share one. On
    // success the reader stands just after the name card, where read_head must begin.
    units().rewind(unit_);
    const std::string_view wanted = rtrim(name);
    for (;;) {
      FRCARD();
      if (FRSTAT() == frctrl::kEndOfFile) return false;
      const std::string_view card = card_image();
      if (rtrim(card).empty()) continue;
      // Every nonblank card is compared, data cards included, and the first match wins. Only
      // trailing blanks are dropped, so an indented name differs, and a wanted name longer than 50
      // characters cannot match.
      const std::string_view candidate =
          rtrim(card.substr(0, std::min(kNameColumns, kAirfoilNameLength)));
      if (candidate == wanted) return true;
    }
  }

 private:
  CardReaderGuard reader_;  // made first, given back last
  I32 unit_;
  bool open_ = false;
};

bool card_ok() { return FRSTAT() == 0; }

// The options and sizes cards of a record.
struct RecordHead {
  // 1 asks for the deep-stall rows; with other values the block keeps just the rows in the file.
  I32 option = 0;
  // Deep-stall parameters: p[0] and p[2] serve the rows above the block, p[1] and p[3] those
  // below, p[4] both.
  std::array<double, 5> p{};
  I32 blocks = 0;
  // Number of profile lines after the last block.
  I32 profile = 0;
  // Above 0, each block's Reynolds card is followed by a card of five stall parameters.
  I32 flag = 0;
};
bool read_head(RecordHead& h) {
  FRCARD();
  FRINT1(h.option);
  FRDBL5(h.p[0], h.p[1], h.p[2], h.p[3], h.p[4]);
  if (!card_ok()) return false;
  FRCARD();
  FRINT1(h.blocks);
  // The last two sizes are optional and stay 0 when the card ends early: a card with 2 and 35
  // gives two blocks, 35 profile lines and flag 0.
  if (MORDAT() == -1) FRINT1(h.profile);
  if (MORDAT() == -1) FRINT1(h.flag);
  return card_ok() && h.blocks >= 1 && h.profile >= 0;
}

// The rows the extension adds below and above a block of n rows from `first` to `last`
// (degrees). A first angle below -175 leaves no room below: nothing is added there. False when
// the block cannot be extended: no row, an angle beyond +-180, or added rows that would reach
// angle 0, where the deep-stall lift divides by sin 0.
bool extension(I32 n, double first, double last, I32& low, I32& high) {
  // Written as a negated test so that a NaN angle is refused too.
  if (n < 1 || !(first >= -180.0 && last <= 180.0)) return false;
  // Added angles lie on multiples of 5 degrees. For a block from -10 to 12, low is 34 - 1 = 33
  // (angles -180 to -20) and high is 33 (angles 20 to 180).
  low = std::max(static_cast<I32>((first + 180.0) / 5.0) - 1, 0);
  high = static_cast<I32>((180.0 - last) / 5.0);
  // Tests the added row nearest to the block. A first angle of 5 gives low 36 and ends at -5,
  // which is accepted; 10 gives 37 and ends at 0, which is refused.
  if (low > 0 && -180.0 + 5.0 * (low - 1) >= 0.0) return false;
  if (high > 0 && 180.0 - 5.0 * (high - 1) <= 0.0) return false;
  return true;
}

// One profile line: two reals.
bool read_point(double& x, double& y) {
  std::string line;
  if (card_read_line(line) != 0) return false;
  ListDirected items(line);
  return items.next_real(x) && items.next_real(y) && items.ok();
}

// The airfoil of element i is not in the file.
void missing_airfoil(std::string_view name, I32 i, std::string_view file) {
  const I32 unit = message_unit();
  if (unit == 0) return;
  write_line(unit, "");
  write_line(unit, "     *** ERROR *** airfoil " + std::string(rtrim(name)) + " of element " +
                       std::to_string(i) + " is not in the airfoil file " +
                       std::string(rtrim(file)));
}

void report(std::string_view routine, I32& ierr) {
  // Set before the unit is looked at, so the caller gets the failure status even when there is
  // nowhere to print.
  ierr = -1;
  const I32 unit = message_unit();
  if (unit != 0) ERRORM(routine, kLabel, unit, ierr);
}

void echo(I32 LPU, I32 element, const AirfoilTables& t) {
  const std::string dashes(48, '-');
  write_line(LPU, dashes);
  // 18 + 5 + 24 + 1 columns make the 48 of the dashed line; the table rows below add up to 48 as
  // well.
  write_line(LPU, Line().a("| Airfoil Element ").i(element, 5).x(24).a("|").str());
  const I32 blocks = View1<const I32>(t.NREBLOCKS)(element);
  const View1<const I32> counts = t.block_counts(element);
  const View1<const double> re = t.blocks(t.RENUMBERS, element);
  const Matrix1<double> aoa = t.rows(t.AOATABLE, element), cl = t.rows(t.CLTABLE, element),
                        cd = t.rows(t.CDTABLE, element), cm = t.rows(t.CMTABLE, element);
  for (I32 j = 1; j <= blocks; ++j) {
    write_line(LPU, dashes);
    write_line(LPU, "|   Re     |  AOA   |   Cl   |   Cd   |   Cm   |");
    write_line(LPU, dashes);
    // Only the rows counted for this block are printed; places beyond counts(j) are not part of
    // the table.
    for (I32 m = 1; m <= counts(j); ++m) {
      write_line(LPU, Line()
                          .a("| ")
                          .es(re(j), 8, 2)
                          .a(" | ")
                          .f(aoa(m, j), 6, 1)
                          .a(" | ")
                          .f(cl(m, j), 6, 3)
                          .a(" | ")
                          .f(cd(m, j), 6, 3)
                          .a(" | ")
                          .f(cm(m, j), 6, 3)
                          .a(" |")
                          .str());
    }
  }
  write_line(LPU, dashes);
}

// Reads element i's record into the tables; false after counting the failure.
class ElementReader {
 public:
  ElementReader(BemErrorLog& log, const AirfoilTables& t, I32 NREMAX, I32 NAOAMAX, double AR)
      : log_(log), t_(t), nremax_(NREMAX), naoamax_(NAOAMAX), ar_(AR) {}

  bool read(I32 i, I32 PROFILEREQUEST) {
    RecordHead h;
    if (!read_head(h)) return fail(kRead);
    // Checked before any table is written, because h.blocks bounds the block index j from here on.
    if (h.blocks > nremax_) return fail(kTooManyBlocks);
    View1<I32>(t_.NREBLOCKS)(i) = h.blocks;
    View1<I32>(t_.STALLPARAMFLAG)(i) = h.flag;
    const View1<I32> counts = t_.block_counts(i);
    const View1<double> re = t_.blocks(t_.RENUMBERS, i);
    for (I32 j = 1; j <= h.blocks; ++j) {
      double r = 0.0;
      I32 n = 0;
      FRCARD();
      FRDBL1(r);
      FRINT1(n);
      if (!card_ok()) return fail(kRead);
      if (r < 0.0) return fail(kNegativeRe);
      if (n > naoamax_) return fail(kTooManyRows);
      if (n < 0) return fail(kRead);
      // Reynolds numbers must rise strictly; an equal value is refused, and so is a NaN.
      if (j > 1 && !(r > re(j - 1))) return fail(kReOrder);
      re(j) = r;
      if (h.flag > 0 && !parameters(i, j)) return fail(kStallParameters);
      I32 count = 0;
      if (!rows(i, j, n, h, count)) return false;
      // Set only once the block is complete, and includes the added rows. After a failure the
      // tables stay partly filled, so they are usable only when the whole read succeeds.
      counts(j) = count;
    }
    return profile(i, h.profile, PROFILEREQUEST);
  }

 private:
  bool fail(I32 number) {
    // A specific failure is counted under its own number and again as a read failure; a plain read
    // failure is counted once.
    LOGERROR(log_, number);
    if (number != kRead) LOGERROR(log_, kRead);
    return false;
  }

  bool parameters(I32 i, I32 j) {
    std::array<double, 5> b{};
    FRCARD();
    FRDBL5(b[0], b[1], b[2], b[3], b[4]);
    if (!card_ok()) return false;
    // The five values go to one zero-lift place, two slopes and two limits. The order of the two
    // limits is tested in the scan, not here.
    t_.blocks(t_.ALPHA0TABLE, i)(j) = b[0];
    t_.blocks(t_.SLOPETABLE, i, 1)(j) = b[1];
    t_.blocks(t_.SLOPETABLE, i, 2)(j) = b[2];
    t_.blocks(t_.STALLLIMITTABLE, i, 1)(j) = b[3];
    t_.blocks(t_.STALLLIMITTABLE, i, 2)(j) = b[4];
    return true;
  }

  // The n rows of block j, extended when the option asks.
  bool rows(I32 i, I32 j, I32 n, const RecordHead& h, I32& count) {
    const View1<double> aoa = t_.rows(t_.AOATABLE, i).column(j);
    const View1<double> cl = t_.rows(t_.CLTABLE, i).column(j);
    const View1<double> cd = t_.rows(t_.CDTABLE, i).column(j);
    const View1<double> cm = t_.rows(t_.CMTABLE, i).column(j);
    for (I32 m = 1; m <= n; ++m) {
      double a = 0.0, l = 0.0, d = 0.0, c = 0.0;
      FRCARD();
      FRDBL4(a, l, d, c);
      if (!card_ok()) return fail(kRead);
      if (m > 1 && !(a > aoa(m - 1))) return fail(kAngleOrder);
      aoa(m) = a;
      cl(m) = l;
      cd(m) = d;
      cm(m) = c;
    }
    count = n;
    if (h.option != 1) return true;
    I32 low = 0, high = 0;
    // An empty block has no first or last row to look at, so zeros are passed and extension
    // refuses it on n.
    if (!extension(n, n >= 1 ? aoa(1) : 0.0, n >= 1 ? aoa(n) : 0.0, low, high)) {
      return fail(kAngleRange);
    }
    const I32 total = n + low + high;
    // Must come before the shift below, which writes up to row n + low.
    if (total > naoamax_) return fail(kNoRoom);
    // The end rows are saved now because the shift and the new rows overwrite their places, and
    // the deep-stall curves must join these values.
    const double first = aoa(1), cl_first = cl(1), cd_first = cd(1);
    const double last = aoa(n), cl_last = cl(n), cd_last = cd(n);
    // Runs from the last row down because source and target overlap. With n = 3 and low = 2, going
    // upward would copy row 1 over row 3 before row 3 had moved.
    for (I32 m = n; m >= 1; --m) {
      aoa(m + low) = aoa(m);
      cl(m + low) = cl(m);
      cd(m + low) = cd(m);
      cm(m + low) = cm(m);
    }
    const auto& p = h.p;
    for (I32 k = 1; k <= low; ++k) {
      aoa(k) = -180.0 + 5.0 * (k - 1);
      // The lower side joins at the first tabulated row, the upper side below at the last; a block
      // of one row serves as both.
      DEEPSTALL(aoa(k), first, cl_first, cd_first, ar_, p[1], p[3], p[4], cl(k), cd(k), cm(k));
    }
    for (I32 k = 1; k <= high; ++k) {
      const I32 m = low + n + k;
      // Counts back from 180, so k = high lands exactly on 180. With last = 12 and high = 33, k =
      // 1 gives 20.
      aoa(m) = 180.0 - 5.0 * (high - k);
      DEEPSTALL(aoa(m), last, cl_last, cd_last, ar_, p[0], p[2], p[4], cl(m), cd(m), cm(m));
    }
    count = total;
    return true;
  }

  // The profile lines: stored when asked and prepared, else read and discarded.
  bool profile(I32 i, I32 count, I32 PROFILEREQUEST) {
    FoilProfile& p = ORVA_FOIL_PROFILE();
    const bool store = PROFILEREQUEST % 2 != 0 && count > 0 && p.capacity > 0 && i <= p.nelements;
    // Compares with the room left instead of adding to p.stored, which avoids overflow, and
    // refuses the element before any point is written.
    if (store && count > p.capacity - p.stored) return fail(kRead);
    const Matrix1<double> points(p.points, 2, p.capacity);
    for (I32 m = 1; m <= count; ++m) {
      double x = 0.0, y = 0.0;
      // Lines that are not stored are still parsed, so a bad profile line fails the read either
      // way.
      if (!read_point(x, y)) return fail(kRead);
      if (store) {
        points(1, p.stored + m) = x;
        points(2, p.stored + m) = y;
      }
    }
    if (store) {
      const Matrix1<I32> index(p.index, 2, p.nelements);
      // The index holds the number of points before this element's, then its own count. If the
      // first two store 35 and 20 points, they get (0, 35) and (35, 20). p.stored moves only after
      // all lines are read, so a failed element leaves it unchanged.
      index(1, i) = p.stored;
      index(2, i) = count;
      p.stored += count;
    }
    return true;
  }

  BemErrorLog& log_;
  const AirfoilTables& t_;
  I32 nremax_;
  I32 naoamax_;
  double ar_;
};

}  // namespace

// ierr is written only on failure, so the caller has to set it beforehand.
void SCANCOEFFICIENTLIBRARY(BemErrorLog& log, std::string_view FILENAME,
                            std::span<const FixedText> AIRFOILNAME, I32 NELEMENTS, I32& NREMAX,
                            I32& NAOAMAX, I32& NPROFILE, I32& ierr) {
  constexpr std::string_view kRoutine = "scanCoefficientLibrary";
  NREMAX = NAOAMAX = NPROFILE = 0;
  const I32 unit = message_unit();
  bool failed = false;
  {
    // The enclosing block ends this object's life before report runs, so the message is written
    // with the card reader back in its former state.
    const LibraryFile file(FILENAME);
    if (!file.open()) {
      LOGERROR(log, kOpen);
      failed = true;
    }
    const View1<const FixedText> names(AIRFOILNAME);
    // Summed in 64 bits, since many elements could pass the 32-bit range; the result is capped
    // below. An airfoil used by two elements counts twice, as the read stores its points for each.
    std::int64_t profile = 0;
    for (I32 i = 1; i <= NELEMENTS && !failed; ++i) {
      const std::string_view name = names(i).view();
      RecordHead h;
      // Nothing is counted in the log here; the read pass names a missing airfoil.
      if (!file.find(name) || !read_head(h)) {
        failed = true;
        break;
      }
      NREMAX = std::max(NREMAX, h.blocks);
      profile += h.profile;
      for (I32 j = 1; j <= h.blocks && !failed; ++j) {
        double re = 0.0;
        I32 n = 0;
        FRCARD();
        FRDBL1(re);
        FRINT1(n);
        if (!card_ok() || n < 0) {
          failed = true;
          break;
        }
        if (h.flag > 0) {
          std::array<double, 5> b{};
          FRCARD();
          FRDBL5(b[0], b[1], b[2], b[3], b[4]);
          if (!card_ok()) {
            LOGERROR(log, kStallParameters);
            failed = true;
            break;
          }
          // Equal limits are refused as well.
          if (!(b[3] > b[4])) {
            if (unit != 0) {
              write_line(unit, "");
              write_line(unit, "     *** ERROR *** in airfoil data for " + std::string(rtrim(name)));
              write_line(unit, "     aoafs(1) must be greater than aoafs(2)");
            }
            failed = true;
            break;
          }
        }
        // The rows are not kept: the first and last angle are enough to work out the extension,
        // and last doubles as the previous angle in the order test.
        double first = 0.0, last = 0.0;
        for (I32 m = 1; m <= n; ++m) {
          double a = 0.0, l = 0.0, d = 0.0, c = 0.0;
          FRCARD();
          FRDBL4(a, l, d, c);
          if (!card_ok()) {
            failed = true;
            break;
          }
          if (m > 1 && !(a > last)) {
            LOGERROR(log, kAngleOrder);
            failed = true;
            break;
          }
          if (m == 1) first = a;
          last = a;
        }
        // The breaks above leave only the row loop, so the block loop has to be left here.
        if (failed) break;
        I32 count = n;
        if (h.option == 1) {
          I32 low = 0, high = 0;
          if (!extension(n, first, last, low, high)) {
            LOGERROR(log, kAngleRange);
            failed = true;
            break;
          }
          // A block of 20 rows from -10 to 12 needs 20 + 33 + 33 = 86 rows.
          count = n + low + high;
        }
        NAOAMAX = std::max(NAOAMAX, count);
      }
      for (I32 m = 1; m <= h.profile && !failed; ++m) {
        double x = 0.0, y = 0.0;
        if (!read_point(x, y)) {
          LOGERROR(log, kRead);
          failed = true;
        }
      }
    }
    NPROFILE = static_cast<I32>(std::min<std::int64_t>(profile, std::numeric_limits<I32>::max()));
  }
  if (failed) {
    // Counts from a record that did not read to its end size nothing.
    NREMAX = NAOAMAX = NPROFILE = 0;
    report(kRoutine, ierr);
  }
}

void READCOEFFICIENTLIBRARY(BemErrorLog& log, std::string_view FILENAME,
                            std::span<const FixedText> AIRFOILNAME, I32 NELEMENTS, I32 NREMAX,
                            I32 NAOAMAX, double ASPECTRATIO, const AirfoilTables& tables,
                            I32 PROFILEREQUEST, I32 LPU, I32 ECHO, I32& ierr) {
  constexpr std::string_view kRoutine = "readCoefficientLibrary";
  bool failed = false;
  {
    const LibraryFile file(FILENAME);
    if (!file.open()) {
      LOGERROR(log, kOpen);
      LOGERROR(log, kRead);
      failed = true;
    }
    // Every element's airfoil must be in the file; a missing one is named before anything is
    // read (a scan that stopped at it sized no tables, which would fail a read for other reasons).
    const View1<const FixedText> wanted(AIRFOILNAME);
    for (I32 i = 1; i <= NELEMENTS && !failed; ++i) {
      if (!file.find(wanted(i).view())) {
        missing_airfoil(wanted(i).view(), i, FILENAME);
        LOGERROR(log, kRead);
        failed = true;
      }
    }
    // The tables must hold what the sizes promise.
    const bool fits = tables.NREMAX == NREMAX && tables.NAOAMAX == NAOAMAX &&
                      tables.NELEMENTS >= NELEMENTS &&
                      static_cast<I32>(tables.NREBLOCKS.size()) >= NELEMENTS;
    if (!failed && !fits) {
      LOGERROR(log, kRead);
      failed = true;
    }
    const View1<const FixedText> names(AIRFOILNAME);
    // Keeps references to log and tables, which both outlive it here.
    ElementReader reader(log, tables, NREMAX, NAOAMAX, ASPECTRATIO);
    for (I32 i = 1; i <= NELEMENTS && !failed; ++i) {
      // The check above left the file at another place, so the name is sought again to put the
      // reader at this element's record.
      if (!file.find(names(i).view())) {
        LOGERROR(log, kRead);
        failed = true;
        break;
      }
      if (!reader.read(i, PROFILEREQUEST)) {
        failed = true;
        break;
      }
      // Printed element by element, so those read before a failure have already been echoed.
      if (ECHO == 1) echo(LPU, i, tables);
    }
  }
  if (failed) report(kRoutine, ierr);
}

void DEEPSTALL(double ALPHA, double ALPHAS, double CLS, double CDS, double AR, double Q1,
               double Q2, double T, double& CL, double& CD, double& CM) {
  // Degrees to radians, with the same kPiSingle that divides the angle in the moment formula, so
  // the ratio there is |ALPHA| / 90.
  constexpr double k = kPiSingle / 180.0;
  constexpr double kNearRight = 1.5707953705062867;
  const double a = ALPHA * k, s = ALPHAS * k, x1 = Q1 * k, x2 = Q2 * k;
  // The drag at 90 degrees. It rises with the aspect ratio from 1.18 towards 2; AR = 10 gives
  // about 1.33.
  const double cdmax = 2.0 - 0.82 * (1.0 - std::exp(-17.0 / AR));
  const double sa = std::sin(a), ca = std::cos(a), ss = std::sin(s), cs = std::cos(s);
  if (std::abs(a) < kNearRight) {
    // Chosen so that the lift at ALPHA = ALPHAS equals CLS. It divides by the squared cosine of
    // the joining angle, which therefore must not be 90 degrees.
    const double kl = (CLS - cdmax * ss * cs) * ss / (cs * cs);
    // Divides by sin ALPHA, so ALPHA must not be 0 here. Near 180 degrees, where the sine also
    // vanishes, the other branch applies and has no division.
    CL = cdmax / 2.0 * std::sin(2.0 * a) + kl * ca * ca / sa;
  } else {
    CL = cdmax * sa * ca;
  }
  CD = cdmax * sa * sa;
  // At ALPHA = ALPHAS the cosines cancel and the drag is CDS; the correction fades to nothing
  // towards 90 degrees.
  if (std::abs(a) <= kNearRight) CD += (CDS - cdmax * ss * ss) / cs * ca;
  // The force normal to the chord, from which the moment is taken.
  const double cn = CL * ca + CD * sa;
  // The lever arm of that force. T is under a square root and must not be negative. The term with
  // 0.16 is zero at 90 degrees and adds 0.16 at 180.
  const double x = 0.5 -
                   0.35 * (x1 * (0.2 + 0.08 * x1) +
                           (0.3 - x2 * (0.2 + 0.08 * x2)) * (1.0 - 1.8 * std::sqrt(T)) - 0.3) -
                   0.16 * (1.0 - 2.0 * std::abs(a) / kPiSingle) - 0.25;
  CM = -cn * x;
}

}  // namespace orva
