/*
 * Turns the outlines, positioning elements and couplings of bodies into plot points in global
 * axes, and writes two text files, ani.geo and ani.txt, from them. GETGEO drives the work: for
 * each instant it fills body positions and rotation matrices, then has PL1STP or GLGEO append that
 * instant's points. Every point goes through PLOARR, which stores it at a shared running index and
 * advances that index. PL1STP and GLGEO walk the system through the same Placer, so a point has
 * the same place in each instant. GLPRI depends on that fixed order when it turns the stored
 * positions into displacements.
 */
#include "postproc/snapshot_geometry.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "numerics/small_matrices.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kc = sysdb::kcpl;
namespace rc = sysdb::rcpl;

using Point = std::array<float, 3>;

// A word the record does not hold reads as 0, so a loop bounded by such a count does nothing.
I32 isys_word(const SnapshotSystem& s, layout::word_t<sy::kLayout> w) {
  return layout::record_view(sy::kLayout, View1<const I32>(s.isys)).get_or(w, 0);
}

// Body records lie one after another, NIKBDY words each: with 50 words a record, body 3 starts at
// word 101. The offset is formed in 64 bits so that the product cannot overflow, and a word
// outside the array reads as 0.
I32 kbdy_word(const SnapshotSystem& s, I32 ibdy, kb::Word w) {
  return layout::word_or(View1<const I32, std::int64_t>(s.kbdy),
                         (static_cast<std::int64_t>(ibdy) - 1) * isys_word(s, sy::NIKBDY) + 1, w,
                         0);
}

using CouplingRecord = layout::RecordOf<kc::kLayout, const I32>;

// The record of coupling c, or an empty view when KCPL does not hold it.
CouplingRecord coupling_record(const SnapshotSystem& s, I32 c) {
  const I32 n = isys_word(s, sy::NIKCPL);
  const View1<const I32> k(s.kcpl);
  // The product is widened before it is compared, so a large c cannot wrap round and pass the
  // check. With n = 10, coupling 3 needs 30 words and takes words 21 to 30.
  if (n <= 0 || c < 1 || static_cast<std::int64_t>(c) * n > k.size()) return {};
  return layout::record_view(kc::kLayout, k.subview((c - 1) * n + 1, n));
}

// Only fixed elongation and simple wire couplings are drawn. The size test comes first because an
// empty or short record has no type or body words to read.
bool drawn(const CouplingRecord& rec) {
  if (rec.size() < kc::kBody2.position()) return false;
  const I32 type = rec(kc::kType);
  return type == kc::kFixedElongation || type == kc::kSimpleWire;
}

// Body axes to global: R p + x of body b at the instant.
Point to_global(std::span<const float> pos, std::span<const float> mat, I32 b, const Point& p) {
  // Each body owns 9 words of mat and 6 of pos, of which the first 3 are the translation: body 2
  // uses mat 10 to 18 and pos 7 to 9.
  Point g{};
  const View1<const float> r(mat), x(pos);
  MULT(r.span(9 * (b - 1) + 1, 9), p, g, 3, 3, 1, 3, 3, 3);
  for (I32 k = 1; k <= 3; ++k) View1<float>{std::span(g)}(k) += x(6 * (b - 1) + k);
  return g;
}

// Walks the shown bodies of one instant and puts their points. The callback of each walk runs
// after the points of its item are stored, which lets GLGEO build connectivity while PL1STP passes
// empty callbacks. It keeps references to the caller's index, system and plot, so it must not
// outlive them.
class Placer {
 public:
  Placer(I32& ip, I32 jbdy, std::span<const float> pos, std::span<const float> mat, I32 iproj,
         const SnapshotSystem& sys, I32 nbdy, const SnapshotPlot& plot, I32 lpu)
      : ip_(ip), jbdy_(jbdy), pos_(pos), mat_(mat), iproj_(iproj), sys_(sys), nbdy_(nbdy),
        plot_(plot), lpu_(lpu) {}

  I32 first() const { return jbdy_ == 0 ? 1 : jbdy_; }
  I32 last() const { return jbdy_ == 0 ? nbdy_ : jbdy_; }

  // False means PLOARR has already reported the failure; the walks stop at once and leave the
  // index at the point that did not fit.
  bool put(const Point& p) {
    I32 st = 0;
    PLOARR(iproj_, ip_, p[0], p[1], p[2], plot_, lpu_, st);
    return st == 0;
  }

  // Calls f(n) for every curve of the shown bodies, n its points, after putting the points.
  template <class F>
  bool curves(F&& f) {
    // Two chained tables: idcurv(b) is the first curve of body b and idpnt(c) the first point of
    // curve c, each range ending just before the next entry. If idcurv holds 4 for a body and 6
    // for the next, the body has curves 4 and 5.
    const View1<const I32> idcurv(sys_.idcurv), idpnt(sys_.idpnt);
    const View1<const float> geom(sys_.geom);
    for (I32 b = first(); b <= last(); ++b) {
      for (I32 c = idcurv.get_or(b, 1); c < idcurv.get_or(b + 1, 1); ++c) {
        const I32 p1 = idpnt.get_or(c, 1), p2 = idpnt.get_or(c + 1, 1);
        for (I32 p = p1; p < p2; ++p) {
          // Coordinates are packed three to a point, so point 5 is read from geom 13, 14 and 15.
          const Point local = {geom(3 * p - 2), geom(3 * p - 1), geom(3 * p)};
          if (!put(to_global(pos_, mat_, b, local))) return false;
        }
        f(b, p2 - p1);
      }
    }
    return true;
  }

  // Puts two points per positioning element, fairlead then anchor, and calls f(b) after each pair.
  template <class F>
  bool elements(F&& f) {
    const View1<const float> relm(sys_.relm);
    const I32 nfixbd = isys_word(sys_, sy::NFIXBD), maxelm = isys_word(sys_, sy::MAXELM);
    for (I32 b = first(); b <= last(); ++b) {
      const I32 nelm = kbdy_word(sys_, b, kb::NELM);
      for (I32 k = 1; k <= nelm; ++k) {
        // The body record holds, for its k-th element, the start of that element's data in relm;
        // the fairlead and anchor offsets are counted from there.
        const I32 s = kbdy_word(sys_, b, kb::element_real_word(nfixbd, maxelm, k));
        const View1<const float> fair =
            relm.subview(static_cast<I32>(layout::word_index(s, sysdb::relm::kFairlead)), 3);
        const View1<const float> anchor =
            relm.subview(static_cast<I32>(layout::word_index(s, sysdb::relm::kAnchor)), 3);
        // The fairlead is given in body axes and moves with the body, while the anchor is put as
        // stored, already in global axes.
        if (!put(to_global(pos_, mat_, b, {fair(1), fair(2), fair(3)})) ||
            !put({anchor(1), anchor(2), anchor(3)})) {
          return false;
        }
        f(b);
      }
    }
    return true;
  }

  // Puts two points per drawn coupling, end 1 then end 2. It uses the same test as
  // drawn_couplings, so that count times two is the number of points added here.
  template <class F>
  bool couplings(F&& f) {
    const View1<const double> rcpl(sys_.rcpl);
    for (I32 c = 1; c <= isys_word(sys_, sy::NCPL); ++c) {
      const CouplingRecord rec = coupling_record(sys_, c);
      if (!drawn(rec)) continue;
      const bool fixed = rec(kc::kType) == kc::kFixedElongation;
      for (I32 end = 1; end <= 2; ++end) {
        // The two coupling types keep their end coordinates at different offsets of the real data,
        // so the type must be known before the ends are read.
        const auto at = fixed ? (end == 1 ? rc::fixed::kEnd1X : rc::fixed::kEnd2X)
                              : (end == 1 ? rc::wire::kEnd1X : rc::wire::kEnd2X);
        const View1<const double> xyz =
            rcpl.subview(static_cast<I32>(layout::word_index(rec(kc::kRealStart), at)), 3);
        const Point local = {static_cast<float>(xyz(1)), static_cast<float>(xyz(2)),
                             static_cast<float>(xyz(3))};
        const I32 b = rec(end == 1 ? kc::kBody1 : kc::kBody2);
        // An end at no body lies in global axes.
        if (!put(b >= 1 && b <= nbdy_ ? to_global(pos_, mat_, b, local) : local)) return false;
      }
      f();
    }
    return true;
  }

  // Steps 1-3 of the point order.
  bool instant(I32 nelm, I32 ncpl) {
    if (!curves([](I32, I32) {})) return false;
    if (nelm > 0 && !elements([](I32) {})) return false;
    // A coupling can end on any body, and GETGEO sets matrices only for the shown ones, so
    // couplings are drawn only when all bodies are shown.
    if (ncpl > 0 && jbdy_ == 0 && !couplings([] {})) return false;
    return true;
  }

  // The caller's running index, not a copy: it goes on from one instant to the next.
  I32& ip_;
  I32 jbdy_;
  std::span<const float> pos_, mat_;
  I32 iproj_;
  const SnapshotSystem& sys_;
  I32 nbdy_;
  const SnapshotPlot& plot_;
  I32 lpu_;
};

// Appends the sea surface of instant n, with p running fastest. The input is ordered the other
// way, k fastest: with nwav = 3, k = 2 and p = 2 read input point 5. GLGEO's quadrilaterals count
// on the output order.
bool wave_points(I32& ip, I32 iproj, const SnapshotWaves& w, I32 ninst, I32 n,
                 const SnapshotPlot& plot, I32 lpu) {
  const View1<const float> xy(w.points), eta(w.elevations);
  for (I32 k = 1; k <= w.nwav; ++k) {
    for (I32 p = 1; p <= w.nperp; ++p) {
      const I32 q = k + (p - 1) * w.nwav;
      I32 st = 0;
      // Elevations are grouped by point, ninst values each: with ninst = 10, point 3 at instant 4
      // is eta(24).
      PLOARR(iproj, ip, xy(2 * q - 1), xy(2 * q), eta((q - 1) * ninst + n), plot, lpu, st);
      if (st != 0) return false;
    }
  }
  return true;
}

// Ten values a line, 8 columns each: 23 values give lines of 10, 10 and 3. An empty list writes no
// line and returns 0; the first failing write ends the work and its status is returned.
int write_values(I32 unit, std::span<const I32> values) {
  Line line;
  I32 n = 0;
  for (const I32 v : values) {
    line.i(v, 8);
    if (++n == 10) {
      if (const int st = units().write_line(unit, line.str()); st != 0) return st;
      line = Line();
      n = 0;
    }
  }
  return n > 0 ? units().write_line(unit, line.str()) : 0;
}

// Six values a line in E12.5; calls next(k) for k = 1..count.
template <class F>
int write_reals(I32 unit, I32 count, F&& next) {
  Line line;
  I32 n = 0;
  for (I32 k = 1; k <= count; ++k) {
    line.e(next(k), 12, 5);
    if (++n == 6) {
      if (const int st = units().write_line(unit, line.str()); st != 0) return st;
      line = Line();
      n = 0;
    }
  }
  return n > 0 ? units().write_line(unit, line.str()) : 0;
}

void failed(std::string_view name, I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
}

}  // namespace

// A difference of neighbouring entries; a body beyond the table gets 1 for both and so counts 0.
I32 body_curves(const SnapshotSystem& sys, I32 ibdy) {
  const View1<const I32> idcurv(sys.idcurv);
  return idcurv.get_or(ibdy + 1, 1) - idcurv.get_or(ibdy, 1);
}

// Spans from the first point of the body's first curve to the first point of the next body's first
// curve, which holds because curves and points are numbered consecutively.
I32 body_points(const SnapshotSystem& sys, I32 ibdy) {
  const View1<const I32> idcurv(sys.idcurv), idpnt(sys.idpnt);
  return idpnt.get_or(idcurv.get_or(ibdy + 1, 1), 1) - idpnt.get_or(idcurv.get_or(ibdy, 1), 1);
}

I32 body_elements(const SnapshotSystem& sys, I32 ibdy) { return kbdy_word(sys, ibdy, kb::NELM); }

I32 body_couplings(const SnapshotSystem& sys, I32 ibdy) {
  return kbdy_word(sys, ibdy, kb::kCouplingEnds);
}

I32 drawn_couplings(const SnapshotSystem& sys) {
  I32 n = 0;
  for (I32 c = 1; c <= isys_word(sys, sy::NCPL); ++c) n += drawn(coupling_record(sys, c)) ? 1 : 0;
  return n;
}

void PLOARR(I32 IPROJ, I32& IP, float X, float Y, float Z, const SnapshotPlot& plot, I32 LPU,
            I32& ierr) {
  ierr = 0;
  const View1<float> x(plot.x), y(plot.y), z(plot.z);
  // The check precedes any store, so a failing call leaves both the arrays and IP unchanged. The z
  // array is needed only for the three-dimensional plot.
  if (IP < 1 || IP > x.size() || IP > y.size() || (IPROJ == 4 && IP > z.size())) {
    return failed("PLOARR", 100, LPU, ierr);
  }
  switch (IPROJ) {
    // Plane plots use x and y for the two axes shown: for Y-Z, the point (1, 2, 3) is stored as x
    // = 2, y = 3.
    case 1:
      x(IP) = Y;
      y(IP) = Z;
      break;
    case 2:
      x(IP) = X;
      y(IP) = Z;
      break;
    case 3:
      x(IP) = X;
      y(IP) = Y;
      break;
    default:
      x(IP) = X;
      y(IP) = Y;
      z(IP) = Z;
      break;
  }
  ++IP;
}

void PL1STP(I32& IP, I32 JBDY, std::span<const float> POS, std::span<const float> MAT, I32 IPROJ,
            I32 NELM, I32 NCPL, const SnapshotSystem& sys, I32 NBDY, const SnapshotPlot& plot,
            I32 LPU, I32& ierr) {
  ierr = 0;
  Placer placer(IP, JBDY, POS, MAT, IPROJ, sys, NBDY, plot, LPU);
  if (!placer.instant(NELM, NCPL)) failed("PL1STP", 100, LPU, ierr);
}

// Puts the points of the first instant, as PL1STP does, plus the sea surface, and builds the
// element list alongside. Point numbers in that list are relative to IP on entry, starting at 1.
void GLGEO(I32& IP, I32 JBDY, std::span<const float> POS, std::span<const float> MAT, I32 IPROJ,
           I32 NELM, I32 NCPL, const SnapshotSystem& sys, I32 NBDY, const SnapshotPlot& plot,
           const SnapshotWaves& waves, I32 NINST, std::span<I32> PARTS, std::span<I32> CONNEC,
           I32 UNIT, I32 LPU, I32& ierr) {
  ierr = 0;
  const I32 first = IP;
  Placer placer(IP, JBDY, POS, MAT, IPROJ, sys, NBDY, plot, LPU);
  std::vector<I32> conn, parts;
  // a counts the points already connected and nelem the elements so far; a must grow by exactly
  // the points each step puts, or later elements refer to wrong points.
  I32 a = 0, nelem = 0;
  // The part being filled: its owner (a body, 0 the couplings, -1 the sea) and first element.
  bool part_open = false;
  I32 part_body = 0, part_first = 0;
  // A part is stored as a pair, first and last element. Calling this with no part open does
  // nothing, so empty groups leave no pair.
  const auto close_part = [&] {
    if (part_open) {
      parts.push_back(part_first);
      parts.push_back(nelem);
    }
    part_open = false;
  };
  // Starts a new part whenever the owner changes, then counts the element.
  const auto element_of = [&](I32 b) {
    if (!part_open || b != part_body) {
      close_part();
      part_open = true;
      part_body = b;
      part_first = nelem + 1;
    }
    ++nelem;
  };
  // Each curve becomes one element whose last point number is negated to mark its end. A first
  // curve of 3 points gives 1, 2, -3, and a two-point line after it gives 4, -5.
  bool ok = placer.curves([&](I32 b, I32 n) {
    element_of(b);
    for (I32 k = 1; k < n; ++k) conn.push_back(a + k);
    conn.push_back(-(a + n));
    a += n;
  });
  // Closing here keeps a body's outline and its positioning elements in separate parts: one body
  // with 2 curves and 1 element gives the pairs 1, 2 and 3, 3.
  close_part();
  const auto line = [&](I32 b) {
    element_of(b);
    conn.push_back(a + 1);
    conn.push_back(-(a + 2));
    a += 2;
  };
  if (ok && NELM > 0) ok = placer.elements(line);
  close_part();
  if (ok && NCPL > 0 && JBDY == 0) ok = placer.couplings([&] { line(0); });
  close_part();
  if (ok && waves.on) {
    ok = wave_points(IP, IPROJ, waves, NINST, 1, plot, LPU);
    const I32 np = waves.nperp;
    for (I32 k = 1; k < waves.nwav; ++k) {
      for (I32 p = 1; p < np; ++p) {
        // Neighbouring wave points form quadrilaterals, listed round the edge. With np = 2 and a =
        // 0, the first is 1, 2, 4, -3. With np = 1 the points are still put, but no element is
        // formed.
        const I32 q = a + (k - 1) * np + p;
        element_of(-1);
        conn.insert(conn.end(), {q, q + 1, q + 1 + np, -(q + np)});
      }
    }
    a += waves.nwav * np;
    close_part();
  }
  if (!ok) return failed("GLGEO", 100, LPU, ierr);
  const I32 npt = IP - first;
  // The sizes are known only now, so the lists are built locally and checked before anything is
  // copied to the caller or written to the file.
  if (conn.size() > CONNEC.size() || parts.size() > PARTS.size()) {
    return failed("GLGEO", 200, LPU, ierr);
  }
  std::copy(conn.begin(), conn.end(), CONNEC.begin());
  std::copy(parts.begin(), parts.end(), PARTS.begin());
  const View1<const float> x(plot.x), y(plot.y), z(plot.z);
  const int st = write_file_replacing(UNIT, "ani.geo", [&]() -> int {
    // The header gives the number of parts, points, elements and connectivity entries, followed by
    // the part pairs, the coordinates and the connectivity, in that order.
    const std::array<I32, 4> head = {static_cast<I32>(parts.size() / 2), npt, nelem,
                                     static_cast<I32>(conn.size())};
    if (const int s = write_values(UNIT, head); s != 0) return s;
    if (const int s = write_values(UNIT, parts); s != 0) return s;
    if (const int s = write_reals(UNIT, 3 * npt, [&](I32 k) {
          // Maps the running value number to a point and a component: k = 5 is y of the second
          // point.
          const I32 p = first + (k - 1) / 3;
          const I32 c = (k - 1) % 3;
          return c == 0 ? x(p) : c == 1 ? y(p) : z(p);
        });
        s != 0) {
      return s;
    }
    return write_values(UNIT, conn);
  });
  if (st != 0) failed("GLGEO", 300, LPU, ierr);
}

// Works in place: afterwards the plot arrays hold displacements from the first instant, not
// positions. It needs the same number of points in every instant, stored instant after instant.
void GLPRI(I32 NINST, I32 NPTOT, const SnapshotPlot& plot, I32 UNIT, I32 LPU, I32& ierr) {
  ierr = 0;
  if (NINST < 1) return failed("GLPRI", 100, LPU, ierr);
  const I32 npt = NPTOT / NINST;
  const View1<float> x(plot.x), y(plot.y), z(plot.z);
  if (NPTOT > x.size() || NPTOT > y.size() || NPTOT > z.size()) {
    return failed("GLPRI", 100, LPU, ierr);
  }
  for (I32 n = 2; n <= NINST; ++n) {
    for (I32 p = 1; p <= npt; ++p) {
      // With 40 points an instant, point 5 of instant 3 is entry 85 and is compared with entry 5.
      const I32 i = (n - 1) * npt + p;
      x(i) -= x(p);
      y(i) -= y(p);
      z(i) -= z(p);
    }
  }
  // Must follow the loop above, which subtracts the first instant; clearing it earlier would leave
  // the later instants as absolute positions.
  for (I32 p = 1; p <= npt; ++p) x(p) = y(p) = z(p) = 0.0f;
  const int st = write_file_replacing(UNIT, "ani.txt", [&]() -> int {
    const std::array<I32, 2> head = {NINST, npt};
    if (const int s = units().write_line(UNIT, Line().i(head[0], 8).i(head[1], 8).str()); s != 0)
      return s;
    return write_reals(UNIT, 3 * NINST * npt, [&](I32 k) {
      const I32 p = 1 + (k - 1) / 3;
      const I32 c = (k - 1) % 3;
      return c == 0 ? x(p) : c == 1 ? y(p) : z(p);
    });
  });
  if (st != 0) failed("GLPRI", 200, LPU, ierr);
}

void GETGEO(I32 JBDY, I32 IPROJ, I32 MODRES, I32 NELM, I32 NCPL, I32 NINST, I32 NBDY,
            const SnapshotSystem& sys, std::span<const I32> ISEL, std::span<const float> SERIES,
            I32 LDIM, std::span<float> POS, std::span<float> MAT, const SnapshotPlot& plot,
            const SnapshotWaves& waves, bool GLVIEW, std::span<I32> PARTS, std::span<I32> CONNEC,
            I32 UNIT, I32 LPU, I32& ierr) {
  ierr = 0;
  const View1<float> pos(POS);
  const View1<const float> posini(sys.posini), series(SERIES);
  const View1<const I32> isel(ISEL);
  const I32 b1 = JBDY == 0 ? 1 : JBDY, b2 = JBDY == 0 ? NBDY : JBDY;
  // Builds the rotation matrix of each shown body from words 4 to 6 of its position, so it has to
  // run after the positions are set and before any point is put.
  const auto matrices = [&] {
    for (I32 b = b1; b <= b2; ++b) {
      TRAMAT(pos.span(6 * (b - 1) + 4, 3), View1<float>(MAT).span(9 * (b - 1) + 1, 9));
    }
  };
  I32 ip = 1, st = 0;
  if (MODRES == 2) {
    // The static plot takes the initial positions as they are and draws a single instant, without
    // waves or a geometry file.
    std::copy_n(posini.begin(), std::min<std::size_t>(POS.size(), sys.posini.size()), POS.begin());
    matrices();
    PL1STP(ip, JBDY, POS, MAT, IPROJ, NELM, NCPL, sys, NBDY, plot, LPU, st);
    if (st != 0) failed("GETGEO", 140, LPU, ierr);
    return;
  }
  if (MODRES != 3) {
    write_line(LPU, Line().x(5).a("MODULE RESULT CODE OUT OF RANGE, ").str());
    write_line(LPU, Line().x(5).a("ACCEPTABLE VALUES: MODRES = 2, OR MODRES = 3").str());
    write_line(LPU, Line().x(5).a("ACTUAL VALUE: MODRES = ").i(MODRES, 4).str());
    ierr = -1;
    return;
  }
  for (I32 s = 1; s <= NINST; ++s) {
    std::fill(POS.begin(), POS.end(), 0.0f);
    std::fill(MAT.begin(), MAT.end(), 0.0f);
    for (I32 b = b1; b <= b2; ++b) {
      for (I32 c = 1; c <= 6; ++c) {
        const I32 at = 6 * (b - 1) + c;
        const I32 channel = isel(at);
        // A component with no selected channel stays at its initial value. Series are stored LDIM
        // values apart: with LDIM = 100, channel 3 at instant 5 is entry 205.
        pos(at) = channel > 0 ? series((channel - 1) * LDIM + s) : posini(at);
      }
    }
    matrices();
    // GLGEO already puts the wave points of the first instant, so the rest of the loop is skipped;
    // otherwise that instant would get its points twice and the later ones would no longer line
    // up.
    if (s == 1 && GLVIEW) {
      GLGEO(ip, JBDY, POS, MAT, IPROJ, NELM, NCPL, sys, NBDY, plot, waves, NINST, PARTS, CONNEC,
            UNIT, LPU, st);
      if (st != 0) return failed("GETGEO", 120, LPU, ierr);
      continue;
    }
    PL1STP(ip, JBDY, POS, MAT, IPROJ, NELM, NCPL, sys, NBDY, plot, LPU, st);
    if (st != 0) return failed("GETGEO", 230, LPU, ierr);
    if (waves.on && !wave_points(ip, IPROJ, waves, NINST, s, plot, LPU)) {
      return failed("GETGEO", 230, LPU, ierr);
    }
  }
}

}  // namespace orva
