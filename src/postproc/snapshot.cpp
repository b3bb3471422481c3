/*
 * Draws the system's bodies, positioning and coupling elements, and optionally the sea surface, at
 * one static position or at chosen instants of a simulation. SNAPSH drives the work: RIDSNS asks
 * the questions through Dialog and fills a SnapshotChoice, from which the instants, point counts
 * and array sizes follow. Wave elevations and motion series are then put in the store, GETGEO
 * turns them into coordinates, and either SNSPRI or GLPRI writes them out. The steps share
 * numbered scratch arrays in the integer store, so each array has to be allocated before the step
 * that fills it.
 */
#include "postproc/snapshot.h"

#include <algorithm>
#include <array>
#include <complex>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "numerics/array_numerics.h"
#include "postproc/body_geometry.h"
#include "postproc/plot_texts.h"
#include "postproc/series_analysis.h"
#include "postproc/snapshot_geometry.h"
#include "postproc/wave_line.h"
#include "records/plot_file.h"
#include "records/plot_text.h"
#include "records/scratch_arrays.h"
#include "records/store_shorthands.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;

// Numbers of the scratch arrays in the store. This is the lowest of them and the one handed to the
// ScratchArrays guard in SNAPSH, so a new scratch array needs a number above it to be released
// with the rest.
constexpr I32 kChannelList = 900;
// Six words per body, one per component: the place of that component's series in the channel list,
// or 0 when it has none.
constexpr I32 kSelection = 901;
constexpr I32 kBuffer = 902;
constexpr I32 kSeries = 903;
constexpr I32 kPositions = 904;
constexpr I32 kMatrices = 905;
constexpr I32 kAbscissae = 906;
constexpr I32 kOrdinates = 907;
constexpr I32 kThird = 908;
constexpr I32 kPointsPerCurve = 909;
constexpr I32 kBodyNamespace = 1;
constexpr I32 kAnimationUnit = 25;

void show(I32 before, I32 after, const std::vector<std::string>& lines) {
  DISTEX(before, after, static_cast<I32>(lines.size()), lines);
}

std::string body_name(I32 ibdy) {
  FixedText name(8);
  I32 st = 0;
  GET_CHID(ibdy, name, kBodyNamespace, st);
  return name.str();
}

// The braces fill SnapshotSystem by position, and neighbours such as ISYS and KBDY have the same
// type, so a swapped pair would still compile.
SnapshotSystem system_of(std::span<I32> iwa) {
  const auto ints = [&](I32 a) { return dms::array_view<const I32>(iwa, a).all(); };
  const auto reals = [&](I32 a) { return dms::array_view<const float>(iwa, a).all(); };
  return {ints(ip::ISYS),
          ints(ip::KBDY),
          reals(ip::POSINI),
          reals(ip::RELM),
          ints(ip::KCPL),
          dms::array_view<const double>(iwa, ip::RCPL).all(),
          ints(bodygeom::kCurvePointers),
          ints(bodygeom::kPointPointers),
          reals(bodygeom::kPoints)};
}

// One pass through the questions, writing each answer to the caller's SnapshotChoice as it comes.
// A failing step ends run() with its own label, which RIDSNS reports, and the choice is then only
// partly filled. The object keeps references to its arguments and must not outlive them.
class Dialog {
 public:
  Dialog(const SnapshotRun& run, SnapshotChoice& c, I32& ifile, I32& iresu, I32 ibatch, I32 iterm,
         I32 lpu)
      : run_(run), c_(c), ifile_(ifile), iresu_(iresu), ibatch_(ibatch), iterm_(iterm),
        lpu_(lpu), sys_(system_of(run.iwa)) {}

  // 0, or the label of the failing step.
  I32 run() {
    const I32 nbdy =
        layout::record_view(sy::kLayout, View1<const I32>(sys_.isys)).get_or(sy::NBDY, 0);
    // 2 stands for the static configuration and 3 for a dynamic snapshot, which is the menu's
    // entry number plus one. Without dynamic results there is no question and 2 remains.
    c_.modres = 2;
    if (run_.ldyn) {
      I32 choice = 2;
      if (!menu("Output type", {"Static system configuration", "Snapshot from dynamic simulation"},
                choice)) {
        return 100;
      }
      c_.modres = choice + 1;
    }
    const std::string entry = c_.modres == 2 ? "Static system configuration"
                                             : "Snapshot from dynamic simulation";
    c_.response = pad(entry, 80);
    PRILFD(3, lpu_);
    PRITEX("Identification of response :", lpu_);
    PRITEX("----------------------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX(entry, lpu_);

    // The order of these entries defines iproj: 1 is YZ, 2 XZ, 3 XY and 4 XYZ. The plot codes
    // below, the table of needed components in channels() and the axis texts in SNAPSH all rely on
    // it.
    static const std::vector<std::string> projections = {
        "2D - plot: Y-Z coordinates", "2D - plot: X-Z coordinates", "2D - plot: X-Y coordinates",
        "3D - plot: X-Y-Z coordinates"};
    c_.iproj = 4;
    if (!menu("Projection type", projections, c_.iproj)) return 200;
    PRILFD(1, lpu_);
    PRITEX("Projection type " + View1<const std::string>(projections)(c_.iproj), lpu_);

    I32 total_curves = 0, total_elements = 0;
    // Leaves by break once all bodies, or one body with something stored, is chosen. A body
    // without geometry brings an interactive user back to the table, while a batch run ends with
    // label 420, as nobody could answer again.
    for (;;) {
      std::vector<std::string> table = {"The following geometry data is stored",
                                        " IBDY    CHBDY  NCURV  NELM   NCPL",
                                        "------  ------- ------ ------ ------"};
      // Cleared on each pass, because the table is built anew after a rejected body and the sums
      // would otherwise double.
      total_curves = total_elements = 0;
      for (I32 b = 1; b <= nbdy; ++b) {
        const std::string name = pad(body_name(b), 8);
        table.push_back(Line()
                            .x(1)
                            .i(b, 4)
                            .x(3)
                            .a(name.substr(0, 4))
                            .a(name.substr(4, 4))
                            .x(2)
                            .i(body_curves(sys_, b), 4)
                            .x(2)
                            .i(body_elements(sys_, b), 4)
                            .x(2)
                            .i(body_couplings(sys_, b), 4)
                            .str());
        total_curves += body_curves(sys_, b);
        total_elements += body_elements(sys_, b);
      }
      show(2, 1, table);
      const I32 ncpl_all = drawn_couplings(sys_);
      if (total_curves == 0 && total_elements == 0 && ncpl_all == 0) {
        write_line(lpu_, Line().x(5).a("NO GEOMETRIC DATA TO GIVE ANY SNAPSHOT STORED").str());
        if (ibatch_ == 0) {
          write_line(iterm_, Line().x(5).a("NO GEOMETRIC DATA TO GIVE ANY SNAPSHOT STORED").str());
        }
        return 300;
      }
      show(1, 0, {"JBDY = 0: Geometry of all bodies will be prepared",
                  "JBDY > 0: Geometry of JBDY will be prepared"});
      c_.jbdy = 0;
      if (!ask_int("Body number to be analysed ", 0, nbdy, c_.jbdy)) return 400;
      if (c_.jbdy == 0) {
        c_.nelm = total_elements;
        c_.ncpl = ncpl_all;
        c_.ncurv = total_curves;
        break;
      }
      c_.nelm = body_elements(sys_, c_.jbdy);
      c_.ncurv = body_curves(sys_, c_.jbdy);
      // Couplings are drawn only when all bodies are; the test below therefore has to ask
      // body_couplings for the stored number.
      c_.ncpl = 0;
      if (c_.nelm > 0 || c_.ncurv > 0 || body_couplings(sys_, c_.jbdy) > 0) break;
      const std::string text = " *** ERROR INPUT, no geometry data stored for this body";
      if (ibatch_ == 0) {
        show(1, 1, {text});
        continue;
      }
      write_line(lpu_, text);
      PRIINT("BODY NO", "JBDY", c_.jbdy, 0, "", lpu_);
      write_line(lpu_, Line().x(5).a("BODY IDENTIFIER . . . . . . . . . . - CHBDY  = ")
                           .a(body_name(c_.jbdy)).str());
      return 420;
    }
    // Without body curves the elements are all there is to draw, so leaving them out is offered
    // only when curves exist.
    if (c_.ncurv > 0) {
      if (c_.nelm > 0 && !yes("Include geometry of positioning elements ?", 1)) c_.nelm = 0;
      if (c_.ncpl > 0 && c_.jbdy == 0 && !yes("Include geometry of coupling elements ?", 1)) {
        c_.ncpl = 0;
      }
    }
    // A failed question also returns false from yes() and so looks like a "no" that cleared nelm
    // or ncpl. This check stops the run before such a count is used.
    if (failed_) return 450;

    // With these values a plot without waves adds nwav * 1 = 0 points in SNAPSH, which has no
    // separate case for it.
    c_.nwav = 0;
    c_.nperp = 1;
    c_.lwave = false;
    c_.glview = false;
    const auto isys = layout::record_view(sy::kLayout, View1<const I32>(sys_.isys));
    const bool waves = isys.get_or(sy::IREW, 0) > 0 || isys.get_or(sy::IIRW, 0) > 0;
    // The order of the conditions matters: the question comes up only for a dynamic snapshot of a
    // system with a wave record.
    if (c_.modres == 3 && waves && yes("Calculate wave elevation ?", 0)) {
      c_.lwave = true;
      std::array<float, 3> r = {c_.iproj == 1 ? 90.0f : 0.0f, -500.0f, 500.0f};
      I32 n = 50;
      if (!wave_line("Wave elevation parameters", n, &r.at(0), r.at(1), r.at(2))) return 500;
      c_.nwav = n;
      // Asked in degrees, kept in radians.
      c_.theta = r.at(0) * kRadiansPerDegreeF;
      c_.a1 = r.at(1);
      c_.a2 = r.at(2);
      if (c_.iproj == 4 && yes("Make GLview output ?", 0)) {
        c_.glview = true;
        I32 np = 50;
        float p1 = -500.0f, p2 = 500.0f;
        // The null pointer leaves out the direction question, since this second line is
        // perpendicular to the one just described.
        if (!wave_line("Perpendicular wave elevation parameters", np, nullptr, p1, p2)) return 510;
        c_.nperp = np;
        c_.c1 = p1;
        c_.c2 = p2;
      }
    }
    // Catches a failed answer to either of the wave questions, which would otherwise pass for a
    // "no".
    if (failed_) return 500;

    c_.nchan = 0;
    if (c_.modres == 3) {
      const I32 label = channels(nbdy);
      if (label != 0) return label;
    }

    PRILFD(1, lpu_);
    if (c_.jbdy == 0) {
      PRIINT("BODY NO", "JBDY", c_.jbdy, 0, "", lpu_);
      PRITEX("ie. geometry of all bodies will be prepared", lpu_);
    } else {
      PRIINT("BODY NO", "JBDY", c_.jbdy, 0, "", lpu_);
      PRITEX("Body identifier . . . . . . . . . . - CHBDY  = " + body_name(c_.jbdy), lpu_);
    }
    PRILFD(1, lpu_);
    PRITEX(c_.nelm > 0 && c_.ncpl > 0 ? "geometry of positioning and coupling elements are included"
           : c_.nelm > 0              ? "geometry of positioning elements are included"
           : c_.ncpl > 0              ? "geometry of coupling elements are included"
                         : "geometry of positioning and coupling elements are not included",
           lpu_);
    static const std::array<std::string, 4> codes = {"YZ ", "XZ ", "XY ", "XYZ"};
    const std::string code = View1<const std::string>(codes)(c_.iproj);
    // The codes are three characters wide, so a two-letter one leaves two blanks: projection 2 of
    // a simulation gives "XZ  snapshot", filled up to 32 characters.
    c_.title = pad(c_.modres == 2 ? "Static " + code + " plot" : code + " snapshot", 32);
    return 0;
  }

 private:
  // True only for a status that is not negative and a choice within the entries, so callers can
  // use the choice as a 1-based index without a further check.
  bool menu(std::string_view title, const std::vector<std::string>& entries, I32& choice) {
    std::array<I32, 2> idword = {0, 0};
    std::string t(title);
    I32 st = 0;
    MENU(ifile_, iresu_, idword, t, static_cast<I32>(entries.size()), entries, 0, choice, st);
    return st >= 0 && choice >= 1 && choice <= static_cast<I32>(entries.size());
  }
  // A failure cannot be told from "no" by the result, so it is noted in failed_ as well. run() has
  // to look at that flag after a group of such questions and before acting on the answers.
  bool yes(std::string_view question, I32 idef) {
    std::array<I32, 2> idword = {0, 0};
    I32 answer = 0, st = 0;
    YESNO(ifile_, iresu_, idword, question, idef, answer, st);
    if (st < 0) failed_ = true;
    return st >= 0 && answer == 1;
  }
  // value goes in as the preset answer and changes only on success. The limits pass through
  // floats, which hold integers exactly up to 16777216.
  bool ask_int(std::string_view prompt, I32 lo, I32 hi, I32& value) {
    std::array<I32, 2> idword = {0, 0};
    const std::array<std::string, 1> prompts = {pad(prompt, 36)};
    const std::array<float, 2> limits = {static_cast<float>(lo), static_cast<float>(hi)};
    std::array<float, 1> rval = {0.0f};
    std::array<I32, 1> ival = {value};
    std::array<std::string, 1> cval = {std::string(16, ' ')};
    I32 st = 0;
    INPUT(ifile_, iresu_, idword, std::string(50, ' '), 1, "I", prompts, limits, rval, ival, cval,
          st);
    if (st < 0) return false;
    value = View1{std::span(ival)}(1);
    return true;
  }
  // The number of points, the direction (when asked) and the two end offsets of a wave line.
  bool wave_line(std::string_view title, I32& n, float* direction, float& e1, float& e2) {
    // INPUT takes parallel lists with one entry per prompt and two limits per prompt, so every
    // prompt added here needs an entry in each of them. The type letter tells whether the integer
    // or the real entry is the one in use; the other is a filler.
    std::array<I32, 2> idword = {0, 0};
    std::vector<std::string> prompts = {pad("Number of wave elevations", 36)};
    std::vector<float> limits = {2.0f, 1000.0f};
    std::vector<float> rval = {0.0f};
    std::vector<I32> ival = {n};
    std::string types = "I";
    if (direction != nullptr) {
      prompts.push_back(pad("Direction for wave elevation ", 36));
      limits.insert(limits.end(), {0.0f, 360.0f});
      rval.push_back(*direction);
      ival.push_back(0);
      types += "R";
    }
    prompts.push_back(pad("Offset at end 1 ", 36));
    prompts.push_back(pad("Offset at end 2 ", 36));
    limits.insert(limits.end(), {-10000.0f, 10000.0f, -10000.0f, 10000.0f});
    rval.insert(rval.end(), {e1, e2});
    ival.insert(ival.end(), {0, 0});
    types += "RR";
    std::vector<std::string> cval(prompts.size(), std::string(16, ' '));
    I32 st = 0;
    INPUT(ifile_, iresu_, idword, pad(title, 50), static_cast<I32>(prompts.size()), types, prompts,
          limits, rval, ival, cval, st);
    if (st < 0) return false;
    const View1<const float> r(rval);
    n = View1<const I32>(ival)(1);
    // Place 1 is the integer count. With a direction the reals are at 2, 3 and 4; without one the
    // two offsets move up to 2 and 3.
    I32 k = 2;
    if (direction != nullptr) *direction = r(k++);
    e1 = r(k++);
    e2 = r(k);
    return true;
  }

  // Finds the stored series for the components that the projection needs, for one body or for all.
  // Channel numbers go to the list in the order found, and the selection table records that order:
  // if component 3 of body 2 is the eighth channel found, table(6 * 1 + 3) becomes 8. At most six
  // are found per body, which is the room SNAPSH allocates.
  I32 channels(I32 nbdy) {
    const std::span<I32> iwa = run_.iwa;
    const View1<I32> list = dms::array_view<I32>(iwa, kChannelList),
                     table = dms::array_view<I32>(iwa, kSelection);
    // 0 has to mean "no series" for bodies and components that are not looked up or not found.
    std::fill(table.begin(), table.end(), 0);
    const std::span<const I32> chtab = dms::array_view<const I32>(iwa, dynarr::kChannelTable).all();
    const std::span<const I32> ichst =
        dms::array_view<const I32>(iwa, dynarr::kComponentCodes).all();
    const I32 b1 = c_.jbdy == 0 ? 1 : c_.jbdy, b2 = c_.jbdy == 0 ? nbdy : c_.jbdy;
    for (I32 b = b1; b <= b2; ++b) {
      const I32 nikbdy =
          layout::record_view(sy::kLayout, View1<const I32>(sys_.isys)).get_or(sy::NIKBDY, 0);
      const I32 type = layout::word_or(View1<const I32, std::int64_t>(sys_.kbdy),
                                       (static_cast<std::int64_t>(b) - 1) * nikbdy + 1, kb::IBDTYP,
                                       0);
      // Type 2 bodies have their positions under response 33 and other types under 29; IDCHCK
      // gives both groups the same title.
      const I32 group = type == 2 ? 33 : 29;
      // With a single body, a missing response group is reported as such here. For all bodies the
      // first missing translation ends the search below with label 610.
      if (c_.jbdy > 0) {
        const View1<const I32, std::int64_t> t(chtab);
        const std::int64_t at = 2 * ((static_cast<std::int64_t>(b) - 1) * run_.nresp + group) - 1;
        if (t.get_or(at, 0) <= 0) {
          const std::string text = " *** ERROR INPUT, NO RESPONSE STORED FOR THIS BODY";
          write_line(lpu_, text);
          if (ibatch_ == 0) write_line(iterm_, text);
          return 600;
        }
      }
      // One row per projection, listing the translations on its axes; 0 only fills up the row of a
      // 2D plot.
      static const std::array<std::array<I32, 3>, 4> needed = {
          {{2, 3, 0}, {1, 3, 0}, {1, 2, 0}, {1, 2, 3}}};
      // False only for a checked component that is missing. An unchecked one leaves its 0 in the
      // table and the search goes on, though IDCHCK has already printed its message.
      const auto take = [&](I32 comp, bool checked) {
        I32 result = 0, st = 0;
        IDCHCK(comp, group, b, run_.nresp, chtab, ichst, result, ibatch_, ifile_, iresu_, iterm_,
               lpu_, st);
        if (result <= 0) return !checked;
        ++c_.nchan;
        list(c_.nchan) = result;
        table(6 * (b - 1) + comp) = c_.nchan;
        return true;
      };
      for (const I32 comp : View1<const std::array<I32, 3>>(needed)(c_.iproj)) {
        if (comp != 0 && !take(comp, true)) return 610;
      }
      // Rotations are optional, so the results of take are ignored. Type 3 bodies are not asked
      // for any, which also spares their messages.
      if (type != 3) {
        for (I32 comp = 4; comp <= 6; ++comp) take(comp, false);
      }
    }
    return 0;
  }

  const SnapshotRun& run_;
  SnapshotChoice& c_;
  I32& ifile_;
  I32& iresu_;
  I32 ibatch_, iterm_, lpu_;
  SnapshotSystem sys_;
  // Set by yes() and never cleared, so one check after several questions covers them all.
  bool failed_ = false;
};

}  // namespace

// Looks through the channels stored for one body and response for the one whose code ends in the
// wanted component. IRESULT is its number, or 0 with ierr -1 for a response outside 29..33 and -2
// when there is no such channel.
void IDCHCK(I32 ICOMP, I32 IRESP, I32 IBDY, I32 NRESP, std::span<const I32> CHTAB,
            std::span<const I32> ICHST, I32& IRESULT, I32 IBATCH, I32& IFILE, I32& IRESU,
            I32 ITERM, I32 LPU, I32& ierr) {
  (void)IFILE;
  (void)IRESU;
  ierr = 0;
  IRESULT = 0;
  // The limits also keep the index IRESP - 28 into the group texts below within 1..5.
  if (IRESP < 29 || IRESP > 33) {
    write_line(LPU, Line().x(5).a("RESPONSE NUMBER OUT OF ORDER, ").str());
    write_line(LPU, "");
    write_line(LPU, Line().x(5).a("29 <= IRESP <= 33, IRESP = ").i(IRESP, 5).str());
    ierr = -1;
    ERRMES("IDCHCK", 100, LPU, ierr);
    return;
  }
  const View1<const I32, std::int64_t> t(CHTAB);
  // The table has two words per response, the number of channels and the first of them, with the
  // responses of body 1 first. For body 2, response 29 and NRESP 33 this is 2 * (33 + 29) - 1 =
  // 123, so the count is word 123 and the first channel word 124. The 64-bit cast keeps the
  // product from overflowing.
  const std::int64_t at = 2 * ((static_cast<std::int64_t>(IBDY) - 1) * NRESP + IRESP) - 1;
  const I32 count = t.get_or(at, 0), first = t.get_or(at + 1, 0);
  const View1<const I32> codes(ICHST);
  for (I32 j = 1; j <= count; ++j) {
    // The last decimal digit of a code is the component, so a code of 293 matches component 3. The
    // -1 used outside the array leaves the remainder -1, which no component from 1 to 6 equals.
    if (codes.get_or(first + j - 1, -1) % 10 == ICOMP) {
      IRESULT = first + j - 1;
      return;
    }
  }
  // Not passed to ERRMES, unlike the bad response number: the caller decides whether a missing
  // component matters.
  ierr = -2;
  static const std::array<std::string, 5> groups = {
      "GLOBAL POSITION TIME SERIES", "GLOBAL ACCELERATION TIME SERIES",
      "LOCAL MOTION (HF) TIME SERIES", "LOCAL VELOCITY TIME SERIES",
      "GLOBAL POSITION TIME SERIES"};
  static const std::array<std::string, 6> comps = {"X-TRANSLATION", "Y-TRANSLATION",
                                                   "Z-TRANSLATION", "X-ROTATION",
                                                   "Y-ROTATION",    "Z-ROTATION"};
  const std::string name = pad(body_name(IBDY), 8);
  const std::vector<std::string> lines = {
      "NO RESPONSE STORED FOR RESPONSE: ",
      View1<const std::string>(groups)(IRESP - 28) + " " +
          View1<const std::string>(comps)(std::clamp(ICOMP, 1, 6)),
      Line().x(1).i(IBDY, 4).x(3).a(name.substr(0, 4)).a(name.substr(4, 4)).str()};
  if (LPU > 0) {
    for (const std::string& l : lines) write_line(LPU, l);
  }
  if (IBATCH == 0 && ITERM > 0) {
    for (const std::string& l : lines) write_line(ITERM, l);
  }
}

// Turns the label of the failing question into ierr -1 and hands the label itself to ERRMES, which
// makes it the only trace of where the dialogue stopped.
void RIDSNS(const SnapshotRun& run, SnapshotChoice& choice, I32& IFILE, I32& IRESU, I32 IBATCH,
            I32 ITERM, I32 LPU, I32& ierr) {
  ierr = 0;
  Dialog dialog(run, choice, IFILE, IRESU, IBATCH, ITERM, LPU);
  if (const I32 label = dialog.run(); label != 0) {
    ierr = -1;
    ERRMES("RIDSNS", label, LPU, ierr);
  }
}

// Allocates the arrays whose sizes depend on the answers and on the number of instants, so it can
// run only after both are known. It stops at the first failure and leaves the release of earlier
// arrays to the guard in SNAPSH.
void SNSALC(std::span<I32> IWA, std::span<I32> IPDMS, I32 NSPR, I32 NCHAN, I32 NINST, I32 NBDY,
            I32 MODRES, I32 NPTOT, I32 NCTOT, I32 IPROJ, I32 LPU, I32& ierr) {
  ierr = 0;
  const I32 ireal = ISETMC(mc::kWordsPerReal), iint = ISETMC(mc::kWordsPerInteger);
  const bool dyn = MODRES == 3;
  // A static plot reads no series and a 2D plot has no third coordinate, yet SNAPSH takes views of
  // those arrays in every case, so they get one word instead of none.
  const struct {
    I32 number, n, nwpe;
  } arrays[] = {{kBuffer, dyn ? NSPR : 1, ireal},
                {kSeries, dyn ? (NINST + 1) * NCHAN : 1, ireal},
                {kPositions, 6 * NBDY, ireal},
                {kMatrices, 9 * NBDY, ireal},
                {kAbscissae, NPTOT, ireal},
                {kOrdinates, NPTOT, ireal},
                {kThird, IPROJ == 4 ? NPTOT : 1, ireal},
                {kPointsPerCurve, NCTOT, iint}};
  for (const auto& a : arrays) {
    I32 st = 0;
    // At least one word is requested, since a count such as NCHAN or NPTOT may be 0. The array
    // number serves as the label too, so a message names the array that failed.
    DEFAL1(IWA, a.number, std::max(a.n, 1), a.nwpe, View1<I32>(IPDMS)(a.number), a.number, st);
    if (st != 0) {
      ierr = -1;
      ERRMES("SNSALC", a.number, LPU, ierr);
      return;
    }
  }
  (void)LPU;
}

// Writes the curves of all instants as one plot. NPC holds the point counts of a single instant,
// and as each instant has the same curves, the full list is NPC repeated NINST times.
void SNSPRI(I32 IPROJ, std::span<const I32> NPC, I32 NINST, I32 NPTOT, I32 NCTOT,
            std::span<I32> NPCURV, std::span<const float> X, std::span<const float> Y,
            std::span<const float> Z, I32 LPU, I32& ierr) {
  ierr = 0;
  const I32 per = static_cast<I32>(NPC.size());
  // Checked in 64 bits before the first copy, so a list that is too long is refused without
  // writing a word.
  if (static_cast<std::int64_t>(per) * NINST > static_cast<std::int64_t>(NPCURV.size())) {
    ierr = -1;
    ERRMES("SNSPRI", 300, LPU, ierr);
    return;
  }
  std::copy(NPC.begin(), NPC.end(), NPCURV.begin());
  for (I32 n = 2; n <= NINST; ++n) {
    I32 st = 0;
    // Instant n starts after n - 1 full lists: with 3 curves, instant 2 goes to offset 3.
    IARIAR(NPC, NPCURV.subspan(static_cast<std::size_t>((n - 1) * per)), per, LPU, st);
  }
  std::vector<std::pair<I32, I32>> words = {{2, 2},     {3, NCTOT}, {4, NPTOT}, {5, 1},
                                            {6, NCTOT}, {7, NPTOT}, {8, 1}};
  if (IPROJ == 4) words.insert(words.end(), {{9, NCTOT}, {10, NPTOT}, {11, 1}});
  words.insert(words.end(), {{12, NCTOT}, {13, NPTOT}, {14, per}});
  // Counts up with each word, so the label tells which one failed. A 3D plot reports word 12 as
  // 312; a 2D plot leaves out words 9 to 11 and reports it as 309.
  I32 label = 302;
  for (const auto& [index, value] : words) {
    I32 st = 0;
    PISIPC(index, value, LPU, st);
    if (st < 0) {
      ierr = -1;
      ERRMES("SNSPRI", label, LPU, ierr);
      return;
    }
    ++label;
  }
  I32 st = 0;
  // The arrays can be larger than the plot, as an allocation is never below one word, so the views
  // are cut to the counted points and curves. A 2D plot passes an empty third coordinate.
  PISTPL(X.first(static_cast<std::size_t>(NPTOT)), Y.first(static_cast<std::size_t>(NPTOT)),
         IPROJ == 4 ? Z.first(static_cast<std::size_t>(NPTOT)) : std::span<const float>{},
         std::span<const I32>(NPCURV).first(static_cast<std::size_t>(NCTOT)), {}, {}, {}, LPU,
         st);
  if (st < 0) {
    ierr = -1;
    ERRMES("SNSPRI", 400, LPU, ierr);
  }
}

// Runs the whole snapshot from questions to output. The order is fixed by what each step needs:
// the answers give the instants, these give the point counts, and the counts give the array sizes.
// A skipped plot returns with ierr 0, a failure with -1.
void SNAPSH(const SnapshotRun& run, I32& IFILE, I32& IRESU, I32 IBATCH, I32 ITERM,
            const TestPrintTable& test, I32 LPU, I32& ierr) {
  ierr = 0;
  const std::span<I32> iwa = run.iwa;
  // Every array from 900 on goes back to the store on every path out of here.
  ScratchArrays guard(iwa, run.ipdms, kChannelList);
  I32 label = 300;
  // Reads label through a reference, so it reports the value at the moment of the call. Each step
  // therefore sets label before it tries anything.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("SNAPSH", label, LPU, ierr);
  };
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<const I32>(iwa, ip::ISYS));
  const I32 nbdy = isys.get_or(sy::NBDY, 0);
  I32 st = 0;
  // Both have to exist before RIDSNS, because the dialogue writes the channels it finds straight
  // into them.
  for (const I32 a : {kChannelList, kSelection}) {
    DEFAL1(iwa, a, std::max(6 * nbdy, 1), ISETMC(mc::kWordsPerInteger),
           View1<I32>(run.ipdms)(a), label, st);
    if (st != 0) return fail();
  }
  SnapshotChoice c;
  label = 310;
  RIDSNS(run, c, IFILE, IRESU, IBATCH, ITERM, LPU, st);
  if (st != 0) return fail();
  label = 320;
  PIINPL(c.iproj == 4 ? 4 : 1, LPU, st);
  // Only a negative status counts as failure here and for the other plot calls, while the
  // allocation and geometry steps must return exactly 0.
  if (st < 0) return fail();

  // Words of the integration record and of the simulation parameters, 0 outside them.
  const auto step_word = [&](layout::word_t<dynarr::intint::kLayout> w) {
    return layout::record_view(dynarr::intint::kLayout,
                               dms::array_view<const I32>(iwa, dynarr::kIntegrationInts))
        .get_or(w, 0);
  };
  const auto sim_word = [&](layout::word_t<dynarr::simpar::kLayout> w) {
    return layout::record_view(dynarr::simpar::kLayout,
                               dms::array_view<const I32>(iwa, dynarr::kSimulationParameters))
        .get_or(w, 0);
  };
  const float dt = layout::record_view(dynarr::intreal::kLayout,
                                       dms::array_view<const float>(iwa, dynarr::kIntegrationReals))
                       .get_or(dynarr::intreal::DT, 0.0f);
  // One instant at step 1, which is what a static plot keeps; RTSTEP replaces the values for a
  // simulation.
  I32 its1 = 1, ntsfil = 1, itjump = 1, ninst = 1;
  if (c.modres == 3) {
    label = 325;
    RTSTEP(step_word(dynarr::intint::ISTART),
           step_word(dynarr::intint::kLastStep),
           sim_word(dynarr::simpar::NFFT), 2, its1, ntsfil, itjump,
           ninst, dt, IFILE, IRESU, test, LPU, st);
    if (st < 0) return fail();
  }

  const SnapshotSystem sys = system_of(iwa);
  const I32 b1 = c.jbdy == 0 ? 1 : c.jbdy, b2 = c.jbdy == 0 ? nbdy : c.jbdy;
  std::vector<I32> npc;  // points of the curves of one instant
  I32 geometry_points = 0;
  const View1<const I32> idcurv(sys.idcurv), idpnt(sys.idpnt);
  for (I32 b = b1; b <= b2; ++b) {
    // Both tables hold starts, with the next entry as the end: point starts 1, 5, 8 mean curves of
    // 4 and 3 points. The default 1 makes an entry missing at both ends an empty range.
    for (I32 k = idcurv.get_or(b, 1); k < idcurv.get_or(b + 1, 1); ++k) {
      npc.push_back(idpnt.get_or(k + 1, 1) - idpnt.get_or(k, 1));
    }
    geometry_points += body_points(sys, b);
  }
  // Each element is a curve of two points. SNSPRI writes these counts beside the coordinates from
  // GETGEO, so the entries have to follow the order in which GETGEO lays the points down.
  npc.insert(npc.end(), static_cast<std::size_t>(c.nelm + c.ncpl), 2);
  const I32 grid = c.glview ? c.nperp : 1;
  if (c.lwave) npc.push_back(c.nwav * grid);
  const I32 curves = static_cast<I32>(npc.size());
  const I32 nctot = curves * ninst;
  // Has to equal the sum of npc. With 40 body points, 3 positioning elements, 1 coupling and 50
  // wave points it is 50 + 2 + 40 + 6 = 98, and five instants make 490.
  const I32 per_instant = c.nwav * grid + 2 * c.ncpl + geometry_points + 2 * c.nelm;
  const I32 nptot = ninst * per_instant;
  write_line(ITERM, "");
  write_line(ITERM, "");
  write_line(ITERM, Line().x(5).a("Number of points to be plotted is : ").i(3 * nptot, 10).str());
  write_line(ITERM, Line().x(5).a("max for JOSTRA is 10000").str());
  {
    std::array<I32, 2> idword = {0, 0};
    I32 idef = 0, skip = 0;
    label = 330;
    YESNO(IFILE, IRESU, idword, "SKIP THIS PLOT ?", idef, skip, st);
    if (st < 0) return fail();
    if (skip == 1) {
      // PIINPL has already been called for this plot, so PIABPL is called before leaving. Skipping
      // is no error and ierr stays 0.
      PIABPL(LPU);
      return;
    }
  }

  // The sea surface at the instants.
  label = 330;
  I32 nwasp1 = 0, nwasp2 = 0;
  StoredSeas seas;
  if (c.lwave) {
    nwasp1 = sim_word(dynarr::simpar::kWindFftCount);
    nwasp2 = sim_word(dynarr::simpar::kSwellFftCount);
  }
  // One word per body point, two per element and four per cell of the wave grid: 50 by 50 points
  // have 49 * 49 cells and need 9604 words. The maxima keep the term at 0 when there are no waves
  // or the grid is a single line.
  const I32 nconn = geometry_points + 2 * c.nelm + 2 * c.ncpl + 4 * std::max(c.nwav - 1, 0) *
                                                                     std::max(grid - 1, 0);
  // Called without waves too, because views of its arrays are handed to GETGEO in either case.
  WAVALC(iwa, run.ipdms, c.lwave, c.glview, c.nwav, grid, ninst, nwasp1 + nwasp2, curves, nconn,
         LPU, st);
  if (st != 0) return fail();
  if (c.lwave) {
    const auto env = layout::record_view(sysdb::env::kLayout,
                                         dms::array_view<const float>(iwa, ip::kEnvironment));
    seas.grav = env.get_or(sysdb::env::GRAV, 9.81f);
    seas.depth = env.get_or(sysdb::env::DEPTH, 0.0f);
    seas.nwasp1 = nwasp1;
    seas.nwasp2 = nwasp2;
    seas.freq = dms::array_view<const float>(iwa, dynarr::kWaveFrequencies).all();
    seas.n = sim_word(dynarr::simpar::NT);
    const I32 irew = isys.get_or(sy::IREW, 0), iirw = isys.get_or(sy::IIRW, 0);
    // The IREWAV record takes precedence when both numbers are set, and it has no second set of
    // directions.
    if (irew > 0) {
      const auto rec = sysdb::record(sysdb::irewav::kLayout, dms::array_view<I32>(iwa, ip::IREWAV),
                                     irew, sysdb::irewav::kRecordWords);
      seas.ndir1 = rec(sysdb::irewav::kComponents);
      seas.ndir2 = 0;
    } else if (iirw > 0) {
      const auto rec = sysdb::record(sysdb::iirwav::kLayout, dms::array_view<I32>(iwa, ip::IIRWAV),
                                     iirw, sysdb::iirwav::kRecordWords);
      seas.ndir1 = rec(sysdb::iirwav::kWindDirections);
      seas.ndir2 = rec(sysdb::iirwav::kSwellDirections);
      seas.iswell = rec(sysdb::iirwav::kSwellSpectrum);
    }
    seas.dir1 = dms::array_view<const float>(iwa, dynarr::kWindDirections).all();
    seas.dir2 = dms::array_view<const float>(iwa, dynarr::kSwellDirections).all();
    seas.amp1 = dms::array_view<const Complex>(iwa, dynarr::kWindFftAmplitudes).all();
    seas.amp2 = dms::array_view<const Complex>(iwa, dynarr::kSwellFftAmplitudes).all();
    // Instant n is the stored step its1 + (n - 1) itjump, at the time the analysis gives it.
    const double t0 = static_cast<double>(its1 - 1) * dt;
    // Double precision throughout, as each product starts with a cast. With its1 11, itjump 5 and
    // dt 0.5 the first instant is at 5.0 and the following ones are 2.5 apart.
    const double delt = static_cast<double>(itjump) * dt;
    WAVTS1(seas, t0, delt, ninst, dms::array_view<float>(iwa, waveline::kElevations).all(),
           dms::array_view<float>(iwa, waveline::kPoints).all(),
           dms::array_view<Complex>(iwa, waveline::kRotations).all(),
           dms::array_view<Complex>(iwa, waveline::kSums).all(),
           dms::array_view<Complex>(iwa, waveline::kShifted).all(), c.glview, c.nwav, grid, c.theta,
           c.a1, c.a2, c.c1, c.c2, LPU, st);
    if (st != 0) return fail();
  }

  label = 350;
  const I32 nspr = step_word(dynarr::intint::kBlockLength);
  SNSALC(iwa, run.ipdms, nspr, c.nchan, ninst, nbdy, c.modres, nptot, nctot, c.iproj, LPU, st);
  if (st != 0) return fail();
  // Must agree with the (NINST + 1) * NCHAN words that SNSALC gives the series array, as TSFARR
  // and GETGEO both step from channel to channel by it.
  const I32 ldim = ninst + 1;
  if (c.modres == 3) {
    label = 400;
    const I32 nchrec = step_word(dynarr::intint::NNCHAN);
    TSFARR(c.nchan, dms::array_view<const I32>(iwa, kChannelList).span(1, c.nchan), its1, ntsfil,
           itjump, ldim, dms::array_view<float>(iwa, kBuffer).all(),
           dms::array_view<float>(iwa, kSeries).all(), nspr, nchrec,
           step_word(dynarr::intint::kLastStep), run.key,
           dms::array_view<const I32>(iwa, dynarr::kTsfEntries).all(), test, LPU, st);
    if (st < 0) return fail();
  }

  label = 500;
  // In a 2D plot the third view covers a single word, so its length must not be taken for the
  // number of points.
  const SnapshotPlot plot{dms::array_view<float>(iwa, kAbscissae).all(),
                          dms::array_view<float>(iwa, kOrdinates).all(),
                          dms::array_view<float>(iwa, kThird).all()};
  SnapshotWaves waves;
  waves.on = c.lwave;
  waves.nwav = c.nwav;
  waves.nperp = grid;
  waves.elevations = dms::array_view<const float>(iwa, waveline::kElevations).all();
  waves.points = dms::array_view<const float>(iwa, waveline::kPoints).all();
  GETGEO(c.jbdy, c.iproj, c.modres, c.nelm, c.ncpl, ninst, nbdy, sys,
         dms::array_view<const I32>(iwa, kSelection).all(),
         dms::array_view<const float>(iwa, kSeries).all(), ldim,
         dms::array_view<float>(iwa, kPositions).all(),
         dms::array_view<float>(iwa, kMatrices).all(), plot, waves, c.glview,
         dms::array_view<I32>(iwa, waveline::kParts).all(),
         dms::array_view<I32>(iwa, waveline::kConnections).all(), kAnimationUnit, LPU, st);
  if (st != 0) return fail();

  // Sets the label and tells whether the text was accepted, so that calls can be joined with ||
  // and stop at the first failure with the right label in place.
  const auto text = [&](I32 line, std::string_view t, I32 lab) {
    label = lab;
    PITX01(line, t, "D", LPU, st);
    return st >= 0;
  };
  if (!text(0, c.title, 600) || !text(1, c.response, 610)) return fail();
  label = 620;
  TXFILE(dms::array_view<const I32>(iwa, ip::kTexts).all(), true, test, LPU, st);
  if (st < 0) return fail();
  label = 630;
  TXDATE(c.modres, isys.words().all(), true, run.sysid, run.iniid, test, LPU, st);
  if (st < 0) return fail();
  label = 640;
  // A system of one body is named by that body even when the answer was 0 for all.
  if (c.jbdy > 0 || nbdy == 1) {
    TXBODY(c.jbdy > 0 ? c.jbdy : 1, nbdy, true, 9, test, LPU, st);
    if (st < 0) return fail();
  } else if (!text(9, "ALL BODIES INCLUDED", 640)) {
    return fail();
  }
  if (c.modres == 3) {
    label = 650;
    TXENV(isys.words().all(), true, 10, test, LPU, st);
    if (st < 0) return fail();
    label = 660;
    PITX02(17, "First TS :", its1, "", "I7", "D", LPU, st);
    if (st < 0) return fail();
    label = 661;
    PITX02(18, "No of TS :", ninst, "", "I7", "D", LPU, st);
    if (st < 0) return fail();
    label = 662;
    // The interval between plotted instants, not the simulation step: itjump 5 and dt 0.5 print
    // 2.5.
    PITX03(19, "DT : ", static_cast<float>(itjump) * dt, "(T)", "G11.5", "D", LPU, st);
    if (st < 0) return fail();
  }
  // The first axis is Y only for YZ, and the second is Z for YZ and XZ but Y for XY and 3D; only a
  // 3D plot has the third text.
  if (!text(29, c.iproj == 1 ? "YG (L) " : "XG (L) ", 680) ||
      !text(30, c.iproj <= 2 ? "ZG (L) " : "YG (L) ", 690) ||
      (c.iproj == 4 && !text(35, "ZG (L) ", 700))) {
    return fail();
  }
  // One output or the other: with GLview chosen the curves do not go through SNSPRI, although the
  // texts above have been written in both cases.
  if (c.glview) {
    label = 740;
    GLPRI(ninst, nptot, plot, kAnimationUnit, LPU, st);
    if (st != 0) return fail();
  } else {
    label = 750;
    SNSPRI(c.iproj, npc, ninst, nptot, nctot, dms::array_view<I32>(iwa, kPointsPerCurve).all(),
           plot.x, plot.y, plot.z, LPU, st);
    if (st != 0) return fail();
  }
}

}  // namespace orva
