/*
 * Prints the static condition of each body, its line, coupling, element and thruster forces and a
 * table of force components, then writes positions and forces to a text result file. PRTSTACON
 * settles the output units once, terminal first and print file second, and the blocks of a body
 * loop over them; a batch run has only the print file. Both public routines read the same packed
 * arrays record by record: IELIDX says where a body's element forces begin in ELFOR, and
 * group_start derives each group's place from it. PRT_PSCFILE runs last, after the loop over the
 * bodies has succeeded.
 */
#include "staticprog/static_condition_print.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "numerics/vector_helpers.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "store/file_opener.h"
#include "stationkeeping/thruster_models.h"
#include "sysdesc/system_echo.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace ir = sysdb::irbdy;

constexpr I32 kIndexWords = 7;   // per body in array 151
constexpr I32 kRecordWords = 7;  // per element-force record in array 152
constexpr I32 kLineRecordWords = 6;
constexpr I32 kLineForceWords = 10;
constexpr I32 kPositionWords = 6;
constexpr I32 kMatrixWords = 9;
constexpr std::size_t kTextLine = 80;
constexpr std::size_t kMaxNameLength = 50;

// Group order of the index record (words 2..7) and of the result file's element lines.
enum Group { kCouplings = 0, kElements, kThrusters, kGeneralLines, kSpecified, kExternal };

std::string text_line(std::string_view text) { return pad(text, kTextLine); }

// Each value takes 15 columns, so a body's six reals make a line of 90 characters and an element
// record's seven one of 105, both longer than the 80 of a text line.
std::string reals_line(std::span<const double> values) {
  Line line;
  for (const double v : values) line.e(v, 15, 5, 3);
  return line.str();
}

// First word in array 152 of group g of a body, from its index record.
I32 group_start(View1<const I32> index, Group g) {
  I32 word = index(1);
  // Each group before g takes kRecordWords words per record, its count standing in index word 2 +
  // k. With a start of 1, two couplings and one element, the thrusters begin at 1 + 7 * 2 + 7 * 1
  // = 22; for the couplings the loop does not run and the start itself is returned.
  for (I32 k = 0; k < static_cast<I32>(g); ++k) word += kRecordWords * index(2 + k);
  return word;
}

bool identifier(I32 id, I32 ns, std::string& out, I32& st) {
  FixedText name(8);
  GET_CHID(id, name, ns, st);
  out = name.str();
  return st >= 0;
}

// The DP lines of body IB: its DP left out of the static calculation, or its thrusters whose
// demanded thrust lies beyond their limits.
void dp_notes(I32 ib, const std::string& id, sysdb::kbdy::Record<const I32> k,
              const StaticDpState& dp, const kb::Lists& lists, const std::vector<I32>& on, I32 LPU,
              I32& st) {
  const auto say = [&](const std::string& text) {
    for (const I32 u : on) {
      PRILFD(1, u);
      PRITEX(text, u);
    }
  };
  // A body without an entry in IACTDP counts as not active, and then one line replaces the look at
  // each thruster.
  if (View1<const I32>(dp.IACTDP).get_or(ib, 0) != 1) {
    say("DP-system of " + std::string(rtrim(id)) +
        " was NOT active in the static calculation: its thrusters keep their present thrust");
    return;
  }
  const View1<const I32> kthr(dp.KTHR);
  const View1<const float> rthr(dp.RTHR);
  for (I32 t = 1; t <= k(kb::kThrusterCount); ++t) {
    const I32 ki = k(lists.thruster_int(t)), ri = k(lists.thruster_real(t));
    // The pointers come from the body record and may be unset or lie past the arrays handed in;
    // such a thruster is passed over without a note.
    if (ki < 1 || ki > kthr.size() || ri < 1 || ri > rthr.size()) continue;
    float command = 0.0f, limit = 0.0f;
    // The sign of side picks the wording below: positive for a demand beyond the largest thrust,
    // negative for one beyond the least, and 0 for a thruster that needs no line.
    const I32 side = thrust_beyond_limit(kthr.from(ki).all(), rthr.from(ri).all(),
                                         k(kb::kThrusterModel), command, limit, LPU, st);
    if (st < 0) return;
    if (side == 0) continue;
    say(Line()
            .a("Thruster")
            .i(t, 4)
            .a(side > 0 ? " is at its largest thrust " : " is at its least thrust   ")
            .g(limit, 12, 5)
            .a(" (F); demanded")
            .g(command, 12, 5)
            .a(" (F)")
            .str());
  }
}

}  // namespace

// A blank identifier drops out together with its dash: BARGE with a blank INIID gives
// psc-BARGE.lis, and two blank ones give psc.lis.
std::string psc_file_name(std::string_view SYSID, std::string_view INIID) {
  std::string name = "psc";
  for (const std::string_view id : {SYSID, INIID}) {
    if (!rtrim(id).empty()) name += "-" + std::string(rtrim(id));
  }
  name += ".lis";
  return name;
}

void PRT_PSCFILE(std::span<const std::int32_t> KBDY, std::int32_t NIKBDY,
                 std::span<const std::int32_t> IKEY, std::span<const float> POSINI,
                 std::int32_t NCOMP, std::span<const double> FORCES,
                 std::span<const std::int32_t> IELIDX, std::span<const float> ELFOR,
                 std::string_view SYSID, std::string_view INIID, std::string_view DATE,
                 std::int32_t LPU, std::int32_t ITERM, std::int32_t& ierr) {
  const std::string name = psc_file_name(SYSID, INIID);
  // Writing goes to the .tmp name and the rename waits until the unit is closed, so under the
  // final name nobody meets a file still being written.
  const std::string temp = name + ".tmp";
  const I32 unit = ISETMC(mc::kStaticResultUnit);
  I32 st = 0;
  // A name made from the identifiers must stay in the current folder and fit its field.
  const bool safe = name.size() <= kMaxNameLength && name.find('/') == std::string::npos &&
                    name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
  // An unfit name is not opened at all, which leaves st at 0; that is why the next test asks for
  // both conditions.
  if (safe) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    FILOPN(temp, unit, 1, 0, 1, 0, 0, 0, 0, st);
  }
  if (!safe || st < 0) {
    const auto say = [&](I32 u) {
      write_line(u, "");
      write_line(u, " *** ERROR in routine PRT_PSCFILE");
      write_line(u, "");
      write_line(u, " *** ERROR ** CANNOT OPEN FILE " + name);
    };
    if (!run_flags().DEFAULTS_BATCH) say(ITERM);
    say(LPU);
    ierr = -1;
    ERRMES("PRT_PSCFILE", 100, LPU, ierr);
    return;
  }

  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(IKEY));
  const View1<const I32> kbdy(KBDY);
  const View1<const float> pos(POSINI);
  const View1<const double> forces(FORCES);
  const View1<const I32> index(IELIDX);
  const View1<const float> elfor(ELFOR);
  const I32 nbdy = ikey(sy::NBDY);
  write_line(unit, text_line("ORVA_PSC_FILE"));
  write_line(unit, pad(DATE, 17));
  write_line(unit, text_line("'FILEPART"));
  write_line(unit, "SFOR ");
  write_line(unit, text_line("'NBDY"));
  write_line(unit, fmt_i(nbdy, 3));
  bool failed = false;
  for (I32 ib = 1; ib <= nbdy && !failed; ++ib) {
    std::string id;
    if (!identifier(ib, ORVA_NAMESPACE::kBodies, id, st)) {
      failed = true;
      break;
    }
    const auto k = sysdb::record(sysdb::kbdy::kLayout, kbdy, ib, NIKBDY);
    const View1<const float> p = sysdb::record(pos, ib, kPositionWords);
    write_line(unit, text_line("'IBDY"));
    write_line(unit, fmt_i(ib, 3));
    write_line(unit, text_line("'CHBDY"));
    write_line(unit, fmt_a(id, 8));
    write_line(unit, text_line(
                         "'  XGLOB        YGLOB        ZGLOB          PHI        THETA          PSI"));
    // Coordinates go out as stored, while the three angles are turned into degrees by DEG.
    const std::array<double, 6> position = {p(1), p(2), p(3), DEG(p(4)), DEG(p(5)), DEG(p(6))};
    write_line(unit, reals_line(position));
    write_line(unit, text_line("'  NELM   NCPL   NTHR  NGLIN   NSPF   NXFO"));
    // Counts in the file's group order, and the groups they are found under in array 152.
    const std::array<I32, 6> counts = {k(kb::NELM),          k(kb::kCouplingEnds),
                                       k(kb::kThrusterCount), k(kb::kLineEnds),
                                       k(kb::kSpecifiedForceCount), k(kb::kExternalForceCount)};
    // counts and groups run in step: entry g of one belongs to entry g of the other. The file puts
    // elements before couplings while the array holds couplings first, so a change of order in one
    // list needs the same change in the other and in the heading above.
    const std::array<Group, 6> groups = {kElements,     kCouplings, kThrusters,
                                         kGeneralLines, kSpecified, kExternal};
    Line cl;
    for (const I32 c : counts) cl.i(c, 7);
    write_line(unit, cl.str());
    write_line(unit, text_line("'Body forces"));
    write_line(unit, fmt_i(NCOMP, 3));
    const View1<const double> body = sysdb::record(forces, ib, 6 * NCOMP);
    // Component c takes six values from word 6c - 5, so component 2 covers words 7 to 12 of the
    // body's record.
    for (I32 c = 1; c <= NCOMP; ++c) write_line(unit, reals_line(body.span(6 * c - 5, 6)));
    write_line(unit, text_line("'Element forces"));
    const View1<const I32> x = sysdb::record(index, ib, kIndexWords);
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // The start comes from the index record but the number of records from KBDY, so both arrays
      // have to describe the same system state.
      const I32 first = group_start(x, groups.at(g));
      for (I32 r = 0; r < counts.at(g); ++r) {
        const std::span<const float> rec = elfor.span(first + r * kRecordWords, kRecordWords);
        const std::vector<double> values(rec.begin(), rec.end());
        write_line(unit, reals_line(values));
      }
    }
  }
  if (failed) {
    ierr = -1;
    ERRMES("PRT_PSCFILE", 200, LPU, ierr);
  } else {
    PRILFD(2, unit);
  }
  // Closed before the rename, since some systems refuse to rename a file that is open.
  units().close(unit);
  std::error_code ec;
  std::filesystem::rename(temp, name, ec);
  if (ec && !failed) {
    ierr = -1;
    ERRMES("PRT_PSCFILE", 100, LPU, ierr);
  }
}

void PRTSTACON(std::span<const std::int32_t> KBDY, std::int32_t& NIKBDY,
               std::span<const std::int32_t> IKEY, std::span<const std::int32_t> RBDY,
               std::int32_t& NIRBDY, std::span<const float> POSINI, std::span<const double> TRANS,
               std::string_view SYSID, std::string_view INIID, std::span<const double> FORCES,
               std::span<const std::int32_t> IELIDX, std::span<const float> ELFOR,
               std::span<const float> GLFOR, std::int32_t& N209, std::int32_t NCOMP,
               std::span<const std::int32_t> GLREC, std::span<const std::int32_t> KCPL,
               std::int32_t& NBDY, std::string_view DATE, std::int32_t& IFILE,
               std::int32_t& IRESU, std::int32_t LPU, std::int32_t ITERM, std::int32_t& ierr,
               std::int32_t BATCH_PRINT_SWITCH, const StaticDpState& DP) {
  const auto ikey = layout::record_view(sy::kLayout, View1<const I32>(IKEY));
  // These sizes are handed back to the caller as well as used below; they come from IKEY, whatever
  // the arguments held on entry.
  NIKBDY = ikey(sy::NIKBDY);
  NIRBDY = ikey(sy::NIRBDY);
  NBDY = ikey(sy::NBDY);
  N209 = ikey(sysdb::isys::kGlAttachments);
  const bool batch = run_flags().DEFAULTS_BATCH;
  I32 st = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("PRTSTACON", label, LPU, ierr);
  };
  std::array<I32, 2> idword = {0, 0};

  // 1. Initial positions.
  if (batch) {
    PRTINI(NBDY, POSINI, LPU, st);
  } else {
    PRTINI(NBDY, POSINI, ITERM, st);
    if (st < 0) return fail(400);
    I32 idef = 0, ians = 0;
    YESNO(IFILE, IRESU, idword, "WRITE INITIAL POSITIONS TO PRINTFILE ?", idef, ians, st);
    if (st < 0) return fail(400);
    if (ians == 1) PRTINI(NBDY, POSINI, LPU, st);
  }
  if (st < 0) return fail(400);

  // 2. The units that are on, terminal first.
  bool to_print = true;
  if (!batch) {
    I32 idef = 0, ians = 0;
    YESNO(IFILE, IRESU, idword, "Static forces to print file ?", idef, ians, st);
    if (st < 0) return fail(500);
    to_print = ians == 1;
  }
  // The terminal, when on, must stay in front: the pause after its force table comes before the
  // same table goes to the print file. In a dialogue with the answer no, the list holds ITERM
  // alone; in a batch run, LPU alone.
  std::vector<I32> on;
  if (!batch) on.push_back(ITERM);
  if (to_print) on.push_back(LPU);
  const auto row = [&](const std::string& line) {
    for (const I32 u : on) write_line(u, line);
  };

  const View1<const I32> kbdy(KBDY);
  const View1<const I32> rbdy(RBDY);
  const View1<const double> forces(FORCES);
  const View1<const I32> index(IELIDX);
  const View1<const float> elfor(ELFOR);
  const View1<const I32> kcpl(KCPL);
  const I32 nikcpl = ikey(sy::NIKCPL);
  // The attached couplings' list of a body record (its entry j at list_start + j).
  const auto list_start = sysdb::kbdy::coupling_word(ikey(sy::NFIXBD), ikey(sy::MAXELM),
                                                     ikey(sy::MAXSPF), ikey(sy::MAXTHR), 0);
  const auto record = [&](I32 word) { return elfor.span(word, kRecordWords); };
  const kb::Lists lists{ikey(sy::NFIXBD), ikey(sy::MAXELM), ikey(sy::MAXTHR), ikey(sy::MAXSPF),
                        0, 0, 0};

  for (I32 ib = 1; ib <= NBDY; ++ib) {
    std::string id;
    // A failure in this loop returns at once, so the bodies before it are already printed and the
    // result file is not touched.
    if (!identifier(ib, ORVA_NAMESPACE::kBodies, id, st)) return fail(700);
    const auto k = sysdb::record(sysdb::kbdy::kLayout, kbdy, ib, NIKBDY);
    const auto r = sysdb::record(sysdb::irbdy::kLayout, rbdy, ib, NIRBDY);
    const View1<const I32> x = sysdb::record(index, ib, kIndexWords);

    // General lines.
    if (k(kb::kLineEnds) > 0) {
      const std::string body_line = Line()
                                        .x(6)
                                        .a("Forces acting on BODY NO:")
                                        .i(ib, 4)
                                        .a(" BODY_ID: ")
                                        .a(id, 8)
                                        .a("from individual lines")
                                        .str();
      for (const I32 u : on) {
        for (const std::string& l :
             {std::string(), std::string(), std::string(), std::string(6, ' ') + "GENERAL LINE FORCES",
              std::string(), body_line,
              std::string(6, ' ') + "(Force components referred in global system)", std::string(),
              std::string(6, ' ') +
                  "LIN_SYS_ID   LIN-ID       FTOT        FX           FY           FZ"}) {
          write_line(u, l);
        }
      }
      for (I32 j = 0; j < k(kb::kLineEnds); ++j) {
        // A body's general lines are numbered on from its first, and the same number picks the
        // record in GLREC, which holds the identifiers, and in GLFOR, which holds the forces.
        const I32 line = k(kb::kFirstLineEnd) + j;
        const View1<const I32> rec = sysdb::record(View1<const I32>(GLREC), line, kLineRecordWords);
        const View1<const float> f = sysdb::record(View1<const float>(GLFOR), line, kLineForceWords);
        std::string sys, lin;
        if (!identifier(rec(1), ORVA_NAMESPACE::kLineSystems, sys, st) ||
            !identifier(rec(2), ORVA_NAMESPACE::kLines, lin, st)) {
          return fail(700);
        }
        Line l;
        l.x(8).a(sys, 8).x(3).a(lin, 8);
        for (I32 c = 1; c <= 4; ++c) l.g(f(c), 13, 5);
        row(l.str());
      }
    }

    // Couplings.
    if (r(ir::kCouplingAttached) == 1 && k(kb::kCouplingEnds) > 0) {
      for (const I32 u : on) {
        PRILFD(2, u);
        PRITEX("Coupling element forces for " + id, u);
        PRITEX(std::string(39, '-'), u);
        PRILFD(1, u);
        PRITEX("COUPL ID     BODY     FTOT       FX (F)     FY (F)     FZ (F)", u);
        PRITEX("          / BRANCH               /MX (FL)   /MY (FL)   /MZ (FL)", u);
        PRITEX("--------  --------   ---------- ---------- ---------- ----------", u);
      }
      const I32 first = group_start(x, kCouplings);
      for (I32 j = 1; j <= k(kb::kCouplingEnds); ++j) {
        // The j-th entry of the body's list and the j-th coupling record of its element forces
        // belong together, so neither may be reordered alone.
        const I32 icpl = k.at(list_start, j);
        const auto c = sysdb::record(sysdb::kcpl::kLayout, kcpl, icpl, nikcpl);
        std::string cid, other;
        // identifier accepts a positive status, this block does not; clearing st keeps a value
        // left by an earlier call from being taken for a failure.
        st = 0;
        identifier(icpl, ORVA_NAMESPACE::kCouplings, cid, st);
        if (st != 0) return fail(1000);
        // A multiple wire coupling is labelled with its own branch name, unpacked from two words
        // into 8 characters, instead of a second body.
        if (c(sysdb::kcpl::kType) == sysdb::kcpl::kMultipleWire) {
          std::string branch(8, ' ');
          HOLCHA(branch, c.span(sysdb::kcpl::kEnd1Name, 2), 2);
          other = branch;
        } else {
          // The coupling names two bodies, and the one that is not ib is wanted here, whichever
          // end it stands at.
          const I32 ob = c(sysdb::kcpl::kBody1) == ib ? c(sysdb::kcpl::kBody2) : c(sysdb::kcpl::kBody1);
          identifier(ob, ORVA_NAMESPACE::kBodies, other, st);
          if (st != 0) return fail(1000);
        }
        const View1<const float> v(record(first + (j - 1) * kRecordWords));
        const bool moment = c(sysdb::kcpl::kType) == sysdb::kcpl::kMoment;
        Line l1;
        l1.x(5).a(cid, 8).x(2).a(other, 8).x(1);
        // For a moment coupling the four force columns are printed as 0; the record itself is left
        // alone, so the result file still carries its words 1 to 4.
        for (I32 q = 1; q <= 4; ++q) l1.g(moment ? 0.0 : v(q), 11, 3);
        Line l2;
        l2.x(36);
        for (I32 q = 5; q <= 7; ++q) l2.g(v(q), 11, 3);
        row(l1.str());
        row(l2.str());
      }
    }

    // Positioning elements and thrusters.
    const auto elements = [&](I32 count, Group g, std::string_view title, std::size_t dashes,
                              std::string_view word, std::string_view rule) {
      if (count <= 0) return;
      for (const I32 u : on) {
        PRILFD(2, u);
        PRITEX(std::string(title) + id, u);
        PRITEX(std::string(dashes, '-'), u);
        PRILFD(1, u);
        PRITEX(std::string(word) +
                   " FTOT       FX         FY         FZ         MX         MY         MZ",
               u);
        PRITEX("NO.   (F)        (F)        (F)        (F)        (FL)       (FL)       (FL)", u);
        PRITEX(rule, u);
      }
      const I32 first = group_start(x, g);
      for (I32 j = 1; j <= count; ++j) {
        const View1<const float> v(record(first + (j - 1) * kRecordWords));
        Line l;
        l.x(5).i(j, 3).x(1);
        for (I32 q = 1; q <= kRecordWords; ++q) l.g(v(q), 11, 3);
        row(l.str());
      }
    };
    elements(k(kb::NELM), kElements, "Positioning element forces for ", 39, "ELEM.",
             "----- --------- ---------- ---------- ---------- ---------- ---------- ----------");
    elements(k(kb::kThrusterCount), kThrusters, "Thruster forces (incl. rudder) for ", 43, "THRU.",
             "----- --------- ---------- ---------- ---------- ---------- ---------- ---------");
    // An empty IACTDP means that no DP state was handed over. Without this test dp_notes would
    // take each such body as inactive and print that its DP was left out.
    if (r(ir::kDpGroup) == 1 && !DP.IACTDP.empty()) {
      st = 0;
      dp_notes(ib, id, k, DP, lists, on, LPU, st);
      if (st < 0) return fail(1500);
    }

    // Axes.
    bool global = BATCH_PRINT_SWITCH == 1;
    if (!batch) {
      I32 idef = 1, ians = 0;
      YESNO(IFILE, IRESU, idword, "Print forces in global coord. system ?", idef, ians, st);
      if (st < 0) return fail(800);
      global = ians == 1;
    }

    // The static force table; the global axes turn copies, the stored forces stay in body axes.
    const View1<const double> body = sysdb::record(forces, ib, 6 * NCOMP);
    const std::span<const double> matrix = sysdb::record(View1<const double>(TRANS), ib, kMatrixWords).all();
    // Gives the six values of component c as a copy, or six zeros when c lies beyond NCOMP.
    // Component 15 sits in words 85 to 90 of the body's record; with NCOMP 20, asking for 21
    // yields zeros and not a read past the record.
    const auto component = [&](I32 c) {
      std::array<double, 6> v{};
      if (c >= 1 && c <= NCOMP) {
        const std::span<const double> s = body.span(6 * c - 5, 6);
        std::copy(s.begin(), s.end(), v.begin());
      }
      return v;
    };
    const auto add = [](std::array<double, 6>& a, const std::array<double, 6>& b) {
      for (std::size_t q = 0; q < a.size(); ++q) a.at(q) += b.at(q);
    };
    // label only views its text, so rows must be built from string literals or other text that
    // outlives them.
    struct TableRow {
      std::string_view label;
      std::array<double, 6> values;
    };
    std::vector<TableRow> rows;
    std::array<double, 6> current{};
    // One flag is enough to add both current components, and the small body part joins the same
    // row.
    if (r(ir::kLinearCurrent) == 1 || r(ir::kQuadraticCurrent) == 1) {
      add(current, component(10));
      add(current, component(11));
    }
    if (r(ir::kSmallBody) == 1) add(current, component(23));
    rows.push_back({"Drift W_wav", component(15)});
    rows.push_back({"Drift Swell", component(28)});
    rows.push_back({"Wind", component(9)});
    rows.push_back({"Current", current});
    rows.push_back({"Munk moment", component(25)});
    rows.push_back({"Pos. elem.", component(21)});
    rows.push_back({"Thrusters", component(22)});
    rows.push_back({"Couplings", component(18)});
    rows.push_back({"Gen. line", component(24)});
    rows.push_back({"Stiffness", component(4)});
    rows.push_back({"Grav/buoy", component(26)});
    rows.push_back({"TiDep.Mass", component(2)});
    rows.push_back({"DEF-Volu.", component(13)});
    rows.push_back({"DEF-Curr.", component(14)});
    rows.push_back({"Specified", component(19)});
    // The last two rows appear only when their groups are in use, while the others are printed
    // even when they hold zeros.
    if (r(ir::kExternalForceGroup) == 1) rows.push_back({"External", component(20)});
    if (ikey(sysdb::isys_static::kCoupledAnalysis) > 0) rows.push_back({"GORVAL FEM", component(27)});
    // The total is read from component 29, not summed from the rows, so adding or dropping a row
    // here leaves it unchanged.
    TableRow total{"Total", component(29)};
    if (global) {
      // Rows and total are turned with the same matrix, so the columns stay comparable; a row that
      // skipped this would be in other axes than its heading says.
      for (TableRow& t : rows) TV6(t.values, matrix);
      TV6(total.values, matrix);
    }
    const auto table_row = [](const TableRow& t) {
      Line l;
      l.x(5).a(t.label, 11);
      for (const double v : t.values) l.g(v, 12, 4);
      return l.str();
    };
    for (const I32 u : on) {
      PRILFD(2, u);
      PRITEX("Static forces and moments on " + id +
                 (global ? "   in GLOBAL coordinate system" : "   in LOCAL coordinate system"),
             u);
      PRITEX(std::string(37, '-'), u);
      PRILFD(1, u);
      PRITEX("             FX (F)      FY (F)      FZ (F)      MX (FL)     MY (FL)     MZ (FL)", u);
      PRITEX("           ----------- ----------- ----------- ----------- ----------- -----------",
             u);
      for (const TableRow& t : rows) write_line(u, table_row(t));
      PRITEX("----------- ----------- ----------- ----------- ----------- ----------- -----------",
             u);
      write_line(u, table_row(total));
      // Waits for the user only after the terminal's table; the print file, next in the list,
      // needs no pause.
      if (u == ITERM && !batch) {
        RETCON(IFILE, IRESU, idword, 1, st);
        if (st < 0) return fail(900);
      }
    }
  }

  // 4. The result file.
  st = 0;
  // Runs in every call that got through all bodies, whatever was answered about the print file.
  PRT_PSCFILE(KBDY, NIKBDY, IKEY, POSINI, NCOMP, FORCES, IELIDX, ELFOR, SYSID, INIID, DATE, LPU,
              ITERM, st);
  if (st < 0) fail(2000);
}

}  // namespace orva
