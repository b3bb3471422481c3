/*
 * Turns the arrays of a body's data groups into fixed-column text lines. A writer creates a Group,
 * runs its size and range checks through need, collects lines in memory and ends with finish,
 * which passes them to the sink or reports the first check that failed. The checks come before the
 * reads they protect, because positions taken from the data index the spans through 1-based views.
 * Matrices and description texts go through put_matrix and put_description, which several writers
 * share.
 */
#include "syswriter/body_group_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/constants.h"
#include "base/format.h"
#include "base/views.h"
#include "runadmin/body_records.h"
#include "syswriter/body_storage.h"

namespace orva {

namespace card_detail {

// Keeps the name of the first failed check only, so the message points at the earliest cause. The
// result is this check's own outcome, not the state of the group: after an earlier failure
// need(true, ...) still returns true, which is why callers also ask refused().
bool Group::need(bool ok, std::string_view what) {
  if (!ok && what_.empty()) what_ = std::string(what);
  return ok;
}

// When fixed_field reports no fit, the group is refused and w asterisks keep the caller's line at
// its width. They do not reach the sink, since finish drops the lines of a refused group.
std::string Group::fixed(double v, int w, int d, std::string_view field) {
  std::string s;
  if (fixed_field(v, w, d, s)) return s;
  need(false, std::string(field) + " " + fmt_g(v, 12, 5) + " does not fit F" + std::to_string(w) +
                  "." + std::to_string(d));
  return std::string(static_cast<std::size_t>(w), '*');
}

// ierr is passed on only when the group is refused and stays untouched on success, so a caller
// must set it to 0 beforehand to test it afterwards.
void Group::finish(LineSink& out, std::int32_t lunpri, int& ierr) {
  if (refused()) {
    refuse_group(writer_, what_ + " (" + group_ + ")", lunpri, 100, ierr);
    return;
  }
  for (const std::string& l : lines) out.put(l);
}

}  // namespace card_detail

using card_detail::fits;
using card_detail::Group;

namespace {

// k(1X,Gw.d) over the values.
std::string g_fields(std::span<const float> v, int w, int d) {
  Line l;
  for (const float x : v) l.x(1).g(x, w, d);
  return l.str();
}

// Row i of a 6 x 6 matrix stored by columns.
std::array<float, 6> row(View1<const float> m, std::int32_t i, std::int32_t first = 1) {
  std::array<float, 6> r{};
  const View1<float> rv(r);
  // element(i, j) counts from 0 and the view from 1, so first is the position of element (1, 1).
  // Row 2 reads positions 2, 8, 14, 20, 26 and 32 from first = 1, and 8, 14 up to 38 from first =
  // 7.
  for (std::int32_t j = 1; j <= 6; ++j) rv(j) = m(first + column_matrix::element(i, j));
  return r;
}

// No size is checked here: m must hold 36 values from first on, which the callers ensure with need
// or by passing a 36-element array.
void put_matrix(std::vector<std::string>& lines, View1<const float> m, std::int32_t first = 1) {
  for (std::int32_t i = 1; i <= 6; ++i) lines.push_back(g_fields(row(m, i, first), 10, 4));
}

// NCHW is the number of characters per packed word. It must be tested for being positive first,
// since the remainder and the division that follow would otherwise divide by zero.
bool text_fits(Group& g, std::span<const std::int32_t> TXT, std::int32_t NCHW) {
  return g.need(
      NCHW > 0 && body_store::slot::kLineLength % NCHW == 0 &&
          TXT.size() >= static_cast<std::size_t>(2 * body_store::slot::kLineLength / NCHW),
      "description text");
}

}  // namespace

std::string padded(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}

void put_block(std::vector<std::string>& lines, std::string_view title) {
  lines.push_back(padded(kShortRuler, 60));
  lines.push_back(padded(title, 60));
  lines.push_back(padded(kShortRuler, 60));
}

void put_description(std::vector<std::string>& lines, std::string_view comment,
                     std::span<const std::int32_t> TXT, std::int32_t NCHW) {
  lines.emplace_back(comment);
  lines.push_back(body_store::description_line(TXT, 1, NCHW));
  lines.push_back(body_store::description_line(TXT, 2, NCHW));
}

void WRLOCA(std::span<const float> LOC, LineSink& out, std::int32_t lunpri, int& ierr) {
  Group g("WRLOCA", "BODY LOCATION DATA");
  if (g.need(LOC.size() >= 6, "location values")) {
    g.lines.push_back(
        padded("'  Xglob        Yglob        Zglob        Phi          Theta         Psi", 80));
    g.lines.push_back(g_fields(LOC.first(6), 12, 6));
  }
  g.finish(out, lunpri, ierr);
}

// P enters only through p(2) - p(1), the number of curves, while curve k is read from c(k) and c(k
// + 1). C therefore has to start at this body's first curve and needs one more entry than there
// are curves, to close the last one.
void WRGEOM(std::span<const std::int32_t> P, std::span<const std::int32_t> C,
            std::span<const float> XYZ, LineSink& out, std::int32_t lunpri, int& ierr) {
  Group g("WRGEOM", "BODY GEOMETRY DATA");
  if (g.need(P.size() >= 2, "curve pair")) {
    const View1<const std::int32_t> p(P), c(C);
    const std::int64_t ncurve = static_cast<std::int64_t>(p(2)) - p(1);
    if (g.need(ncurve >= 0 && fits(1, ncurve + 1, C.size()), "curve count")) {
      for (std::int32_t k = 1; k <= ncurve && !g.refused(); ++k) {
        // For C = 1, 3, 5 curve 2 covers points 3 to 4. Point m has its coordinates at positions
        // 3m - 2 to 3m, so that curve needs positions 7 to 12 of XYZ.
        const std::int64_t first = c(k), last = c(k + 1) - 1;
        // The geometry reader takes a curve of two points or more.
        if (!g.need(last >= first + 1 && fits(3 * first - 2, 3 * (last - first + 1), XYZ.size()),
                    "curve points")) {
          break;
        }
        g.lines.push_back(padded("CURVE DATA", 30));
        for (std::int64_t m = first; m <= last; ++m) {
          const auto pt = XYZ.subspan(static_cast<std::size_t>(3 * (m - 1)), 3);
          g.lines.push_back(g_fields(pt, 12, 6));
        }
      }
    }
  }
  g.finish(out, lunpri, ierr);
}

void WRMASS(std::span<const std::int32_t> TXT, std::int32_t IBDTYP, std::span<const float> COG,
            std::span<const float> RMASS, std::span<const float> AMAT, std::int32_t IAMFLG,
            std::int32_t ITDFLG, std::int32_t NTDM, std::span<const std::int32_t> ITDM,
            std::span<const float> RTDM, std::int32_t IAMLST, std::int32_t IAMOFF,
            std::int32_t NAMLST, std::span<const std::int32_t> IAMIND,
            std::span<const float> RAMVAL, std::int32_t IGRAV, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr) {
  Group g("WRMASS", "BODY MASS DATA");
  text_fits(g, TXT, NCHW);
  g.need(COG.size() >= 3, "centre of gravity");
  g.need(RMASS.size() >= 7, "mass coefficients");
  // Type 1 with IAMFLG 1 takes the full matrix in AMAT and ignores the entry list. Otherwise types
  // 1 and 2 build their matrix from the list if IAMLST is 1; other types get no added-mass block.
  const bool infinite = IBDTYP == 1 && IAMFLG == 1;
  const bool entries = !infinite && (IBDTYP == 1 || IBDTYP == 2) && IAMLST == 1;
  if (infinite) g.need(AMAT.size() >= 36, "added-mass matrix");
  // Starts at zero, so elements that the list does not name are printed as 0. When the list names
  // an element twice, the later value wins.
  std::array<float, 36> built{};
  const View1<float> bv(built);
  if (entries &&
      g.need(NAMLST >= 0 && fits(1, 3 * static_cast<std::int64_t>(NAMLST), IAMIND.size()),
             "added-mass entry count")) {
    const View1<const std::int32_t> ind(IAMIND);
    const View1<const float> val(RAMVAL);
    for (std::int32_t n = 1; n <= NAMLST; ++n) {
      // An entry is a row, a column and a position p in RAMVAL. With p = 4 and IAMOFF = 3, type 1
      // reads value 3 + 4 - 1 = 6 and type 2 reads value 4. Row and column are tested before they
      // index built.
      const std::int32_t i = ind(3 * n - 2), j = ind(3 * n - 1), p = ind(3 * n);
      // Type 1 holds the value of the chosen frequency, type 2 that of the first.
      const std::int64_t at = IBDTYP == 1 ? static_cast<std::int64_t>(IAMOFF) + p - 1 : p;
      if (!g.need(i >= 1 && i <= 6 && j >= 1 && j <= 6 && fits(at, 1, RAMVAL.size()),
                  "added-mass entry")) {
        break;
      }
      bv(column_matrix::element(i, j) + 1) = val(static_cast<std::int32_t>(at));
    }
  }
  if (ITDFLG == 1 && g.need(NTDM >= 0 && fits(1, 2 * static_cast<std::int64_t>(NTDM), ITDM.size()),
                            "time-dependent mass count")) {
    const View1<const std::int32_t> itdm(ITDM);
    const View1<const float> r(RTDM);
    for (std::int32_t n = 1; n <= NTDM; ++n) {
      // With nt = 3 and s = 1 the record takes 3 + 2 * 3 = 9 values: times at 4 to 6, masses at 7
      // to 9. The output reads point 1, so nt must be at least 1.
      const std::int64_t nt = itdm(2 * n - 1), s = itdm(2 * n);
      if (!g.need(nt >= 1 && fits(s, 3 + 2 * nt, RTDM.size()), "time-dependent mass points")) {
        break;
      }
      // The card holds the mass at time 0 and a filling rate per interval: the history must
      // start at 0 and its times increase.
      bool ordered = std::fabs(r(static_cast<std::int32_t>(s + 3))) <= 1e-8f;
      // Equal times are refused too, since the rate computed later divides by the interval. A NaN
      // time fails the comparison and refuses the group; a single point passes without entering
      // the loop.
      for (std::int64_t j = 2; j <= nt && ordered; ++j) {
        ordered = r(static_cast<std::int32_t>(s + 2 + j)) > r(static_cast<std::int32_t>(s + 1 + j));
      }
      if (!g.need(ordered, "time-dependent mass times")) break;
    }
  }
  if (!g.refused()) {
    auto& L = g.lines;
    put_description(L, "'txmass, 2 lines", TXT, NCHW);
    L.emplace_back("'xcog    ycog    zcog");
    L.push_back(g_fields(COG.first(3), 10, 4));
    put_block(L, " MASS COEFFICIENTS");
    L.emplace_back("'   rm        rixx       riyx       riyy       rizx       rizy       rizz");
    L.push_back(g_fields(RMASS.first(7), 10, 4));
    if (IGRAV == 1) put_block(L, " GRAVITY FORCE INCLUDED");
    if (infinite || (entries && IBDTYP == 1)) {
      put_block(L, " ADDED MASS INFINITE");
      L.emplace_back("'  ami1       ami2       ami3       ami4       ami5       ami6");
      put_matrix(L, infinite ? View1<const float>(AMAT) : View1<const float>(built));
    } else if (entries) {
      put_block(L, " ADDED MASS ZERO");
      L.emplace_back("'  amz1       amz2       amz3       amz4       amz5       amz6");
      put_matrix(L, View1<const float>(built));
    }
    if (ITDFLG == 1) {
      const View1<const std::int32_t> itdm(ITDM);
      const View1<const float> r(RTDM);
      for (std::int32_t n = 1; n <= NTDM; ++n) {
        const std::int32_t nt = itdm(2 * n - 1), s = itdm(2 * n);
        // The store holds a mass history (time, mass); the reader takes a point mass as its
        // position, its mass at time 0 with the bounds, and a filling rate from each time on.
        // Rates between the points keep the mass linear between them; it stays after the last.
        const auto time = [&](std::int32_t j) { return r(s + 2 + j); };
        const auto mass = [&](std::int32_t j) { return r(s + 2 + nt + j); };
        float lowest = mass(1), highest = mass(1);
        for (std::int32_t j = 2; j <= nt; ++j) {
          lowest = std::min(lowest, mass(j));
          highest = std::max(highest, mass(j));
        }
        put_block(L, " TIME DEPENDENT MASS");
        L.emplace_back("'ctdmty  nttdm");
        L.push_back(Line().x(1).a("POIN").i(nt, 7).str());
        L.emplace_back(
            "'  xtdm        ytdm        ztdm         rmas0         rmamax        rmamin");
        Line position;
        for (std::int32_t c = 0; c < 3; ++c) position.x(1).g(r(s + c), 11, 5);
        for (const float v : {mass(1), highest, lowest}) position.x(1).g(v, 13, 7);
        L.push_back(position.str());
        L.emplace_back("'     Time         Rate");
        for (std::int32_t j = 1; j <= nt; ++j) {
          // Widening one operand makes each subtraction run in double. The interval is positive
          // because the times were checked to increase. Masses 500 and 600 at times 0 and 10 give
          // 100 / 10 = 10.
          const double rate = j < nt ? (static_cast<double>(mass(j + 1)) - mass(j)) /
                                           (static_cast<double>(time(j + 1)) - time(j))
                                     : 0.0;
          L.push_back(Line().x(3).g(time(j), 13, 7).x(1).g(rate, 13, 7).str());
        }
      }
    }
  }
  g.finish(out, lunpri, ierr);
}

// STIF holds six reference values followed by the 36 matrix elements, which is why 42 are required
// and the matrix is read from position 7.
void WRSTIF(std::span<const std::int32_t> TXT, std::span<const float> STIF, std::int32_t ISTMOD,
            std::int32_t NCHW, LineSink& out, std::int32_t lunpri, int& ierr) {
  Group g("WRSTIF", "HYDROSTATIC STIFFNESS DATA");
  text_fits(g, TXT, NCHW);
  if (g.need(STIF.size() >= 42, "stiffness values") && !g.refused()) {
    auto& L = g.lines;
    put_description(L, "'txstif, 2 lines", TXT, NCHW);
    L.emplace_back("'istmod");
    L.push_back(Line().x(1).i(ISTMOD == 0 ? 1 : ISTMOD, 3).str());
    put_block(L, " STIFFNESS REFERENCE");
    L.emplace_back("'  refx      refy       refz      rphi      rtheta      rpsi");
    L.push_back(g_fields(STIF.first(6), 10, 4));
    put_block(L, " LINEAR STIFFNESS MATRIX");
    L.emplace_back("'kmati1     kmati2     kmati3     kmati4     kmati5     kmati6");
    put_matrix(L, View1<const float>(STIF), 7);
  }
  g.finish(out, lunpri, ierr);
}

namespace {
void write_damping(std::string_view writer, std::string_view group, std::string_view comment,
                   std::string_view fields, std::span<const std::int32_t> TXT,
                   std::span<const float> DMP, std::int32_t NCHW, LineSink& out,
                   std::int32_t lunpri, int& ierr) {
  Group g(writer, group);
  text_fits(g, TXT, NCHW);
  if (g.need(DMP.size() >= 36, "damping matrix") && !g.refused()) {
    put_description(g.lines, comment, TXT, NCHW);
    g.lines.emplace_back(fields);
    put_matrix(g.lines, View1<const float>(DMP));
  }
  g.finish(out, lunpri, ierr);
}
}  // namespace

void WRDMPL(std::span<const std::int32_t> TXT, std::span<const float> DMP, std::int32_t NCHW,
            LineSink& out, std::int32_t lunpri, int& ierr) {
  write_damping("WRDMPL", "LINEAR DAMPING", "'txdmpl, 2 lines",
                "'dli1   dli2   dli3   dli4   dli5   dli6", TXT, DMP, NCHW, out, lunpri, ierr);
}

void WRDMPQ(std::span<const std::int32_t> TXT, std::span<const float> DMP, std::int32_t NCHW,
            LineSink& out, std::int32_t lunpri, int& ierr) {
  write_damping("WRDMPQ", "QUADRATIC DAMPING", "'txdmpq, 2 lines",
                "'dqi1   dqi2   dqi3   dqi4   dqi5   dqi6", TXT, DMP, NCHW, out, lunpri, ierr);
}

void WRCOEF(std::int32_t ITYPE, std::span<const std::int32_t> TXT, std::span<const float> COEF,
            std::int32_t NDIR, std::int32_t ISYM, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr) {
  static constexpr std::string_view kGroups[] = {
      "WIND FORCE COEFFICIENTS", "LINEAR CURRENT COEFFICIENTS", "QUADRATIC CURRENT COEFFICIENTS"};
  const bool known = ITYPE >= 1 && ITYPE <= 3;
  // The table is indexed only for a known type; otherwise a general name lets the refusal still be
  // reported.
  Group g("WRCOEF", known ? kGroups[ITYPE - 1] : "COEFFICIENTS");
  g.need(known, "coefficient type");
  text_fits(g, TXT, NCHW);
  // h is the position of the first direction: two reals precede the directions for type 1, none
  // for type 2 and three for type 3. Then come NDIR directions and six runs of NDIR coefficients.
  // An unknown type also gets 4, but its group is already refused.
  const std::int32_t h = ITYPE == 1 ? 3 : ITYPE == 2 ? 1 : 4;
  g.need(NDIR >= 0 && fits(1, h - 1 + 7 * static_cast<std::int64_t>(NDIR), COEF.size()),
         "number of directions");
  if (!g.refused()) {
    auto& L = g.lines;
    const View1<const float> c(COEF);
    static constexpr std::string_view kAnnounce[] = {"'txwico, 2 lines", "'txc1co, 2 lines",
                                                     "'txc2co, 2 lines"};
    put_description(L, kAnnounce[ITYPE - 1], TXT, NCHW);
    if (ITYPE == 1) {
      L.emplace_back("'nwidir   iwisym     wiarea       zcoef");
      L.push_back(
          Line().x(2).i(NDIR, 3).x(3).i(ISYM, 4).x(9).g(c(1), 10, 4).x(2).g(c(2), 10, 4).str());
    } else if (ITYPE == 2) {
      L.emplace_back("'nc1dir   ic1sym ");
      L.push_back(Line().x(2).i(NDIR, 3).x(3).i(ISYM, 4).str());
    } else {
      L.emplace_back("'nc2dir  ic2sym  istrip    rltot      rlori");
      // The strip code is stored as a real; the card holds it truncated.
      const auto strip = static_cast<std::int64_t>(c(1));
      L.push_back(Line()
                      .x(2)
                      .i(NDIR, 3)
                      .x(3)
                      .i(ISYM, 4)
                      .x(4)
                      .i(strip, 4)
                      .x(4)
                      .g(c(2), 10, 4)
                      .x(2)
                      .g(c(3), 10, 4)
                      .str());
    }
    L.emplace_back("' dir        dof1       dof2       dof3       dof4       dof5       dof6");
    for (std::int32_t i = 1; i <= NDIR; ++i) {
      // Coefficient k lies k runs of NDIR after its direction. For type 3 with NDIR = 2, direction
      // 1 is at position 4, its first coefficient at 6 and its sixth at 16.
      const std::int32_t d = h - 1 + i;
      Line l;
      l.x(1).g(c(d) * kDegreesPerRadianF, 10, 4);
      for (std::int32_t k = 1; k <= 6; ++k) l.x(1).g(c(d + k * NDIR), 10, 4);
      L.push_back(l.str());
    }
  }
  g.finish(out, lunpri, ierr);
}

void WRWADD(std::span<const std::int32_t> TXT, std::span<const float> WADD, std::int32_t NWADD,
            std::int32_t IOFF, std::int32_t ICOF, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr) {
  Group g("WRWADD", "WAVE DRIFT DAMPING");
  text_fits(g, TXT, NCHW);
  // From IOFF on the array holds NWADD periods, then six runs of NWADD coefficients. With IOFF = 1
  // and NWADD = 2 the periods are at 1 and 2, the first coefficients at 3 and 4, the sixth at 13
  // and 14.
  g.need(NWADD >= 0 && fits(IOFF, 7 * static_cast<std::int64_t>(NWADD), WADD.size()),
         "number of periods");
  if (!g.refused()) {
    auto& L = g.lines;
    const View1<const float> w(WADD);
    put_description(L, "'txdridamp, 2 lines", TXT, NCHW);
    L.emplace_back("'icof");
    L.push_back(Line().x(4).i(ICOF, 4).str());
    L.emplace_back("'NWADD");
    L.push_back(Line().i(NWADD, 6).str());
    L.emplace_back("'wdper   wd11      wd12       wd13      wd14      wd15      wd16");
    // A value that does not fit refuses the group while its lines are being built, so the loop
    // stops and finish discards what was collected.
    for (std::int32_t m = 1; m <= NWADD && !g.refused(); ++m) {
      const std::int32_t q = IOFF + m - 1;
      Line l;
      l.x(1).a(g.fixed(w(q), 6, 2, "period")).x(1);
      for (std::int32_t k = 1; k <= 5; ++k)
        l.x(1).a(g.fixed(w(q + k * NWADD), 9, 3, "coefficient"));
      l.x(1).a(g.fixed(w(q + 6 * NWADD), 12, 3, "coefficient"));
      L.push_back(l.str());
    }
  }
  g.finish(out, lunpri, ierr);
}

void WRRETA(std::span<const std::int32_t> TXT, std::span<const std::int32_t> IRET,
            std::span<const float> RRET, std::int32_t NRET, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr) {
  Group g("WRRETA", "RETARDATION FUNCTION");
  text_fits(g, TXT, NCHW);
  g.need(RRET.size() >= 1, "time step");
  // An element has four words in IRET: two indices, the number of values and the position of the
  // first value in RRET. The elements are checked before output begins, so the writing loop needs
  // no further tests.
  if (g.need(NRET >= 0 && fits(1, 4 * static_cast<std::int64_t>(NRET), IRET.size()),
             "number of elements")) {
    const View1<const std::int32_t> ir(IRET);
    for (std::int32_t e = 1; e <= NRET; ++e) {
      if (!g.need(ir(4 * e - 1) >= 0 && fits(ir(4 * e), ir(4 * e - 1), RRET.size()),
                  "element values")) {
        break;
      }
    }
  }
  if (!g.refused()) {
    auto& L = g.lines;
    const View1<const std::int32_t> ir(IRET);
    const View1<const float> r(RRET);
    put_description(L, "'txreta, 2 lines", TXT, NCHW);
    L.emplace_back("'timdel");
    L.push_back(fmt_g(r(1), 14, 5) + " ");
    for (std::int32_t e = 1; e <= NRET; ++e) {
      const std::int32_t i = ir(4 * e - 3), j = ir(4 * e - 2), n = ir(4 * e - 1), s = ir(4 * e);
      put_block(L, " RETARDATION ELEMENT DATA");
      L.emplace_back("'nretij   ielem    jelem");
      L.push_back(Line().x(3).i(n, 4).x(3).i(i, 4).x(3).i(j, 4).str());
      // The loop below does not run for n = 0, so an empty line stands in for the values line.
      if (n == 0) L.emplace_back();
      // A line holds at most five values, and & marks that the element continues. With n = 6 the
      // first line has five values and &, the second one value and no &; n = 5 gives one line
      // without it.
      for (std::int32_t first = 0; first < n; first += 5) {
        std::string l;
        for (std::int32_t v = first; v < n && v < first + 5; ++v) l += fmt_g(r(s + v), 14, 5) + " ";
        if (first + 5 < n) l += "&";
        L.push_back(l);
      }
    }
  }
  g.finish(out, lunpri, ierr);
}

}  // namespace orva
