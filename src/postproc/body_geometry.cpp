/*
 * Reads the curves and points of each body from a system description file into three arrays of the
 * integer work store. The cards are read twice: the first pass counts curves and points, the
 * arrays are allocated from those counts, and after a rewind the second pass fills them. Within a
 * pass, control goes down from file level to body, geometry and curve. A level that meets a card
 * it cannot use leaves it in the card buffer for the level above. A nonzero label names the step
 * that failed.
 */
#include "postproc/body_geometry.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/print_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/card_helpers.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/program_start.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;

constexpr I32 kProgram = 2;
constexpr I32 kBodyNames = 1;
// These are the one-based positions of the keywords in kKeys, as FINDID returns them; the two
// lists must be changed together.
enum Key : I32 { kSystem = 1, kBody = 2, kGeometry = 3, kCurve = 4, kEnd = 5 };
const std::array<std::string, 5> kKeys = {"SYSTDESCORVA", "BODYDATASPEC", "BODYGEOMDATA",
                                          "CURVDATA    ", "END         "};

// The first non-blank character of the card in the reader's buffer, 0 for a blank card.
I32 first_character() {
  for (I32 c = 1; c <= frctrl::kColumns; ++c) {
    I32 v = 0;
    FRGETW(frctrl::kFirstColumnWord + c - 1, v);
    const char ch = unpack4(v).front();
    if (ch != ' ' && ch != '\0') return static_cast<unsigned char>(ch);
  }
  return 0;
}

// Holds the running counts of bodies, curves, points and errors that the levels share. The order
// of calls is pass(1), allocate, pass(2), finish: allocate needs the counts of the first pass, and
// finish needs the pointers stored by the second.
class Reader {
 public:
  Reader(IntView iwa, RealView rwa, std::span<I32> ipdms, I32 nbdy, I32 ifile, I32 irunmo,
         I32 iterm, I32 lpu)
      : iwa_(iwa), rwa_(rwa), ipdms_(ipdms), nbdy_(nbdy), ifile_(ifile), irunmo_(irunmo),
        iterm_(iterm), lpu_(lpu) {}

  // 0, or the label of the failing step.
  I32 pass(I32 scan) {
    storing_ = scan == 2;
    body_ = 0;
    ncurv_ = 0;
    npnt_ = 0;
    errors_ = 0;
    read_.assign(static_cast<std::size_t>(std::max(nbdy_, 0)), 0);
    bool first = true;
    bool pending = false;  // the card in the buffer is still to be taken
    for (;;) {
      if (!pending) FRCARD();
      pending = false;
      I32 index = 0, st = 0;
      find(scan, index, st);
      if (st == findid::kEndOfFile) return 500;
      // Empty cards ahead of the first real one are passed over without using up the check for the
      // system description keyword.
      if (st == findid::kEmptyCard) continue;
      if (first) {
        first = false;
        if (st != 0 || index != kSystem) {
          const auto say = [](I32 unit) {
            write_line(unit, "");
            write_line(unit, "");
            write_line(unit, " *** ERROR ***  FIRST INPUT CARD SHOULD BE : SYST DESC ORVA");
          };
          say(lpu_);
          if (iresu_ > 0) say(iterm_);
          return 8040;
        }
      }
      // Cards of no interest at this level are skipped, and the card FRSKIP stops at is examined
      // next without reading another.
      if (st != 0 || index == kSystem) {
        FRSKIP(0);
        pending = true;
        continue;
      }
      if (index == kEnd) return 0;
      if (index == kGeometry || index == kCurve) {
        write_line(lpu_, "");
        write_line(lpu_, "");
        write_line(lpu_, " *** ERROR, GEOMETRY DATA SHOULD BE READ WITHIN A BODY DESCRIPTION");
        return 3000;
      }
      // BODY DATA SPEC: this body and those that follow it directly.
      bool done = false;
      // With label 0 and done false the loop goes on, starting from the card that ended the
      // geometry if pending was set.
      if (const I32 label = body(scan, done, pending); label != 0 || done) return label;
    }
  }

  I32 finish() {
    View1<I32> idcurv = curve_pointers();
    const View1<const I32> read{read_};
    for (I32 b = 1; b <= nbdy_; ++b) {
      // A body without geometry gets an empty range by repeating the previous pointer. If body 1
      // has two curves, body 2 none and body 3 one, the pointers become 1, 3, 3, 4. Going upwards
      // matters, since each gap copies the entry just settled.
      if (read(b) == 0) idcurv(b + 1) = idcurv(b);
    }
    const View1<I32> idpnt = point_pointers();
    for (I32 c = 1; c <= ncurv_; ++c) {
      const I32 n = idpnt(c + 1) - idpnt(c);
      // Curve c owns points idpnt(c) to idpnt(c + 1) - 1, so the difference is its number of
      // points; a curve needs two.
      if (n < 2) {
        write_line(lpu_, "");
        write_line(lpu_, "");
        write_line(lpu_, Line()
                             .a(" *** ERROR, CURVE NO. ")
                             .i(c, 3)
                             .a(" CONTAINS ONLY ")
                             .i(n, 2)
                             .a(" POINTS")
                             .str());
        ++errors_;
      }
    }
    return errors_;
  }

  // The label is set ahead of each request, so on failure the caller knows which array was
  // refused.
  I32 allocate(I32& label) {
    I32 st = 0;
    std::span<I32> iwa = iwa_.all();
    label = 400;
    I32& p18 = ipdms(bodygeom::kCurvePointers);
    DEFAL1(iwa, bodygeom::kCurvePointers, nbdy_ + 1, ISETMC(mc::kWordsPerInteger), p18, label, st);
    if (st != 0) return st;
    // Every entry starts at 1, the one-based start of the first range; the second pass sets only
    // the entry after each body or curve it completes.
    std::fill_n(iwa_.ptr(p18), nbdy_ + 1, 1);
    label = 420;
    I32& p19 = ipdms(bodygeom::kPointPointers);
    DEFAL1(iwa, bodygeom::kPointPointers, ncurv_ + 1, ISETMC(mc::kWordsPerInteger), p19, label,
           st);
    if (st != 0) return st;
    std::fill_n(iwa_.ptr(p19), ncurv_ + 1, 1);
    label = 440;
    // A file without points still requests one element, so the size is never 0.
    DEFAL1(iwa, bodygeom::kPoints, std::max(3 * npnt_, 1), ISETMC(mc::kWordsPerReal),
           ipdms(bodygeom::kPoints), label, st);
    return st;
  }

  void test_print() {
    IARCON("IDCURV", nbdy_ + 1, curve_pointers().all(), lpu_);
    IARCON("IDPNT ", ncurv_ + 1, point_pointers().all(), lpu_);
    RARCON("GEOM  ", 3 * npnt_, points().all(), lpu_);
  }

  I32 errors() const { return errors_; }
  void set_iresu(I32 iresu) { iresu_ = iresu; }

 private:
  I32& ipdms(I32 k) { return View1<I32>(ipdms_)(k); }
  View1<I32> curve_pointers() { return dms::array_view<I32>(iwa_.all(), bodygeom::kCurvePointers); }
  View1<I32> point_pointers() { return dms::array_view<I32>(iwa_.all(), bodygeom::kPointPointers); }
  View1<float> points() { return dms::array_view<float>(iwa_.all(), bodygeom::kPoints); }

  // A card handed up by a lower level comes through here again without a new FRCARD, so one card
  // may be matched at several levels.
  void find(I32 scan, I32& index, I32& st) {
    FRRWND();
    IdWords words;
    FINDID(kKeys, words, 5, index, scan, ifile_, irunmo_, iterm_, lpu_, st);
  }

  // One BODY DATA SPEC group after its keyword card, and the groups that follow it at once;
  // done when the pass is complete, pending when the buffer holds a card for the file level.
  I32 body(I32 scan, bool& done, bool& pending) {
    for (;;) {
      ++body_;
      // Bodies beyond the expected number end the pass with success, and the rest of the file is
      // not read.
      if (body_ > nbdy_) {
        done = true;
        return 0;
      }
      FRCARD();
      if (FREOF()) return 2500;
      FixedText found(8);
      DECC1(found, 8);
      // Bodies are numbered by their order in the file, so a name out of order would attach curves
      // to the wrong body. The comparison is made in the second pass only.
      if (storing_) {
        FixedText expected(8);
        I32 st = 0;
        GET_CHID(body_, expected, kBodyNames, st);
        if (found.str() != expected.str()) {
          write_line(lpu_, "");
          write_line(lpu_, "");
          write_line(lpu_, " *** ERROR, BODY <" + found.str() + "> HAS BEEN FOUND ON SYSFIL");
          write_line(lpu_,
                     " " + std::string(11, ' ') + "EXPECTED BODY IS <" + expected.str() + ">");
          return 2100;
        }
      }
      bool have = false;
      for (;;) {
        if (!have) FRCARD();
        have = false;
        I32 index = 0, st = 0;
        find(scan, index, st);
        if (st == findid::kEndOfFile) return 2500;
        if (st == findid::kEmptyCard) {
          // Unlike at file level, an empty card inside a body counts as an error; reading goes on
          // so that later errors are counted too.
          ++errors_;
          continue;
        }
        // A new body card before any geometry ends this body, which stays unmarked in read_, and
        // the outer loop takes the next one.
        if (st == 0 && index == kBody) break;
        if (st == 0 && index == kEnd) {
          done = true;
          return 0;
        }
        if (st == 0 && index == kGeometry) {
          const I32 label = geometry(scan);
          pending = label == 0;
          return label;
        }
        FRSKIP(0);
        have = true;
      }
    }
  }

  // The curves after a BODY GEOM DATA card; leaves the card that ended them in the buffer.
  I32 geometry(I32 scan) {
    bool pending = false;
    for (;;) {
      if (!pending) FRCARD();
      pending = false;
      I32 index = 0, st = 0;
      find(scan, index, st);
      if (st == findid::kEndOfFile) return 2600;
      if (st == findid::kEmptyCard) {
        ++errors_;
        continue;
      }
      if (st != 0 || index != kCurve) {
        if (storing_) {
          // ncurv_ counts curves over the whole file, so the next free number closes this body's
          // range. Marking the body keeps finish from overwriting the pointer.
          curve_pointers()(body_ + 1) = ncurv_ + 1;
          View1<I32>{read_}(body_) = 1;
        }
        return 0;
      }
      curve();
      pending = true;
    }
  }

  // The point cards of one curve; leaves the card that ended it in the buffer.
  void curve() {
    ++ncurv_;
    for (;;) {
      FRCARD();
      const I32 c = FREOF() ? 0 : first_character();
      if (FREOF() || (c >= 'A' && c <= 'Z')) break;
      float x = 0.0f, y = 0.0f, z = 0.0f;
      FRREA3(x, y, z);
      // A blank card would hold no coordinates, so it is treated like an unreadable one: an error
      // that ends the curve.
      if (FRSTAT() != 0 || c == 0) {
        ++errors_;
        FRSKIP(0);
        break;
      }
      ++npnt_;
      if (storing_) {
        const View1<float> geom = points();
        // Coordinates are stored in threes, so point 2 fills elements 4, 5 and 6.
        geom(3 * npnt_ - 2) = x;
        geom(3 * npnt_ - 1) = y;
        geom(3 * npnt_) = z;
      }
    }
    // If curve 1 has four points and curve 2 three, the entries after them are 5 and 8, from which
    // finish gets 8 - 5 = 3.
    if (storing_) point_pointers()(ncurv_ + 1) = npnt_ + 1;
  }

  IntView iwa_;
  RealView rwa_;
  std::span<I32> ipdms_;
  I32 nbdy_, ifile_, irunmo_, iterm_, lpu_;
  I32 iresu_ = 0;
  bool storing_ = false;
  I32 body_ = 0, ncurv_ = 0, npnt_ = 0, errors_ = 0;
  std::vector<I32> read_;  // 1 for a body whose geometry was read
};

}  // namespace

// Opens the file, runs the reader's steps in order and stops at the first that fails. Card errors
// do not stop a pass; they are totalled and turn into ierr -1 only at the end. Once the file has
// been opened, success and failure both reach the close.
void REGEOM(IntView IWA, RealView RWA, std::span<I32> IPDMS, std::string_view SYSID,
            std::string_view INIID, I32 NBDY, I32& IFILE, I32& IRESU, I32 IRUNMO, I32 ITERM,
            const TestPrintTable& test, I32 LPU, I32& ierr) {
  I32 st = 0;
  const I32 amount = IPRINT(test.nrpri, test.names, test.amounts, "REGEOM", LPU, st);
  if (amount > 0) ENTMES("REGEOM", LPU);
  ierr = 0;
  I32 label = 100;
  std::string fname(60, ' ');
  // The description is only read: it must exist, and it is opened read-only.
  FILADM(kProgram, fadm::kOpenExisting, 1, ftype::kSystemDescription, SYSID, INIID, fname, IFILE,
         IRESU, IRUNMO, ITERM, LPU, st);
  if (st < 0) {
    ierr = -1;
    ERRMES("REGEOM", label, LPU, ierr);
    if (amount > 0) LEAMES("REGEOM", LPU);
    return;
  }
  const I32 unit = ISETMC(mc::kSystemDescriptionUnit);
  FRINIT();
  FRSETW(frctrl::kInputUnit, unit);
  FRSETW(frctrl::kMessageUnit, LPU);
  Reader reader(IWA, RWA, IPDMS, NBDY, IFILE, IRUNMO, ITERM, LPU);
  reader.set_iresu(IRESU);
  label = reader.pass(1);
  if (label == 0) {
    label = 300;
    // The second pass must meet the same cards as the first, from the first card on, or its counts
    // would not fit the arrays.
    if (units().rewind(unit) != 0) {
      ierr = -1;
    } else if (reader.allocate(label) != 0) {
      ierr = -1;
    } else if ((label = reader.pass(2)) != 0) {
      ierr = -1;
    } else {
      label = 440;
      const I32 errors = reader.finish();
      if (errors != 0) {
        const auto say = [&](I32 u) {
          write_line(u, "");
          write_line(u, "");
          write_line(u, Line()
                            .a(" *** ERROR, ")
                            .i(errors, 3)
                            .a(" ERRORS DETECTED DURING READING OF SYSTEM DESCRIPTION FILE")
                            .str());
        };
        say(LPU);
        say(ITERM);
        ierr = -1;
      } else if (amount >= 2) {
        reader.test_print();
      }
    }
  } else {
    ierr = -1;
  }
  if (ierr != 0) ERRMES("REGEOM", label, LPU, ierr);
  // The close reports into its own variable, so it cannot replace the status of the reading.
  I32 cst = 0;
  FILADM(kProgram, fadm::kClose, 1, ftype::kSystemDescription, SYSID, INIID, fname, IFILE, IRESU,
         IRUNMO, ITERM, LPU, cst);
  if (amount > 0) LEAMES("REGEOM", LPU);
}

}  // namespace orva
