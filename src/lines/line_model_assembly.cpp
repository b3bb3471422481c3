/*
 * Turns a system of lines into finite-element tables: node numbers, element connectivity, element
 * definitions and starting coordinates. A single walk over the lines sets the node numbering, so
 * the node count and the connectivity agree. Elements are numbered in three blocks: cable
 * elements, then springs, then bottom contact, and the routines rely on this order. ASM_MNPCLIN
 * fills the connectivity that ASM_GLDDEF and GENICOR read, and GENICOR also needs the lengths
 * ASM_GLDDEF writes. Bad line data comes back through ierr, while connectivity that does not match
 * the caller's counts stops the program.
 */
#include "lines/line_model_assembly.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/process.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

using IView = View1<std::int32_t>;
using CIView = View1<const std::int32_t>;

// The lines must cover the cable elements 1, 2, ... in order, each with at least one element,
// and end at line nodes that exist: the numbering and the pointer rule p(e) = 2e - 1 rely on it.
bool lines_are_sound(std::int32_t NLINO, std::int32_t NLIN, CIView rng, CIView ends,
                     std::int32_t lpu, std::int32_t& ierr) {
  // The element at which the next line must begin. Ranges 1-3 and 4-4 pass; 1-3 followed by 5-6 is
  // refused, because element 4 would belong to no line.
  std::int32_t next = 1;
  for (std::int32_t s = 1; s <= NLIN; ++s) {
    const CIView r = rng.subview(2 * s - 1, 2, ierr), e = ends.subview(2 * s - 1, 2, ierr);
    if (ierr < 0) return false;
    std::string fault;
    if (r(1) != next || r(2) < r(1))
      fault = "has no cable element or an element range out of order";
    else if (e(1) < 1 || e(1) > NLINO || e(2) < 1 || e(2) > NLINO)
      fault = "ends at an unknown line node";
    if (!fault.empty()) {
      write_line(lpu, Line().x(5).a("*** ERROR: line number").i(s, 5).a(" ").a(fault).str());
      refuse_status(ierr);
      return false;
    }
    next = r(2) + 1;
  }
  return true;
}

// Walks the cable elements line by line, numbering the nodes as they are met: a line's end-1
// line node (if new), its interior nodes from end 1 to end 2, its end-2 line node (if new).
// visit(element, end-1 node, end-2 node) for each element; returns the node count.
template <class Visit>
std::int32_t walk_lines(std::int32_t NLIN, CIView rng, CIView ends, IView map, Visit visit) {
  // Zero means "not numbered yet", so the map must be cleared before each walk. ASM_MNPCLIN walks
  // twice with the same map and gets the same numbers both times.
  for (std::int32_t& m : map) m = 0;
  std::int32_t n = 0;
  auto node_of = [&](std::int32_t lino) {
    // Lines that meet at a line node share one node: only the first visit takes a new number.
    if (map(lino) == 0) map(lino) = ++n;
    return map(lino);
  };
  for (std::int32_t s = 1; s <= NLIN; ++s) {
    const std::int32_t iel1 = rng(2 * s - 1), iel2 = rng(2 * s);
    std::int32_t previous = node_of(ends(2 * s - 1));
    // Stops short of the last element, which closes on a line node instead of a new interior one.
    // Example: elements 1-3 run from line node 1 to 2, and element 4 from line node 2 to 3. The
    // visits are (1,1,2), (2,2,3), (3,3,4), then (4,4,5), giving five nodes.
    for (std::int32_t e = iel1; e < iel2; ++e) {
      const std::int32_t interior = ++n;
      visit(e, previous, interior);
      previous = interior;
    }
    visit(iel2, previous, node_of(ends(2 * s)));
  }
  return n;
}

// The parts of line s's type: kind and element count per part.
CIView parts_of_line(std::int32_t s, CIView ltyp, CIView ltypes, CIView lparts,
                     std::int32_t& first, std::int32_t& ierr) {
  // A type holds its first part and its number of parts. First part 4 with 3 parts gives words 7
  // to 12 of the part table. The first part is handed back so that callers can index the per-part
  // arrays with first + p - 1.
  const CIView type = ltypes.subview(2 * ltyp(s) - 1, 2, ierr);
  if (ierr < 0) return {};
  first = type(1);
  return lparts.subview(2 * type(1) - 1, 2 * type(2), ierr);
}

// A part of this kind uses no cable element and adds one single-node spring element. For a
// cross-section part the second word is the number of cable elements it spans.
constexpr std::int32_t kNodalComponentPart = 0;
constexpr std::int32_t kCrossSectionPart = 1;

}  // namespace

// Runs the numbering walk with a visitor that does nothing, so the count is the one ASM_MNPCLIN
// arrives at for the same lines. NNOD is left alone when the lines are refused.
void ASM_NNOD(std::int32_t NLINO, std::int32_t NLIN, std::span<const std::int32_t> IELRNG,
              std::span<const std::int32_t> LINEND, std::int32_t& NNOD,
              std::span<std::int32_t> LNMAP, std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  const IView map = IView(LNMAP).subview(1, NLINO, ierr);
  if (ierr < 0 || !lines_are_sound(NLINO, NLIN, IELRNG, LINEND, lpu, ierr)) return;
  NNOD = walk_lines(NLIN, IELRNG, LINEND, map, [](std::int32_t, std::int32_t, std::int32_t) {});
}

// Works in two stages: count everything and compare it with the caller's sizes, then fill block by
// block with one running position q. MNPC and MPMNPC are untouched until the counts agree, but
// LNMAP is already overwritten by then.
void ASM_MNPCLIN(std::int32_t NLINO, std::int32_t NLIN, std::span<const std::int32_t> IELRNG,
                 std::span<const std::int32_t> LINEND, std::span<std::int32_t> MNPC,
                 std::span<std::int32_t> MPMNPC, std::int32_t& NNOD, std::int32_t NEL,
                 std::span<std::int32_t> LNMAP, std::int32_t LMNPC, std::int32_t NCABLE,
                 std::int32_t NCOMP, std::int32_t NBOTEL, std::span<const std::int32_t> LTYPES,
                 std::span<const std::int32_t> LTYP, std::span<const std::int32_t> LPARTS,
                 std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  const CIView rng(IELRNG), ends(LINEND), ltyp(LTYP), ltypes(LTYPES), lparts(LPARTS);
  const IView map = IView(LNMAP).subview(1, NLINO, ierr);
  if (ierr < 0 || !lines_are_sound(NLINO, NLIN, rng, ends, lpu, ierr)) return;

  // What the passes will fill, counted before anything is written.
  std::int64_t cable = 0, comp = 0;
  for (std::int32_t s = 1; s <= NLIN; ++s) {
    cable += rng(2 * s) - rng(2 * s - 1) + 1;
    std::int32_t first = 0;
    const CIView parts = parts_of_line(s, ltyp, ltypes, lparts, first, ierr);
    if (ierr < 0) return;
    for (std::int32_t p = 1; 2 * p <= parts.size(); ++p)
      if (parts(2 * p - 1) == kNodalComponentPart) ++comp;
  }
  const std::int32_t nodes = walk_lines(NLIN, rng, ends, map, [](auto, auto, auto) {});
  const std::int64_t bottom = NBOTEL > 0 ? nodes : 0;
  // A cable element takes two MNPC entries, a spring or bottom element one. With 4 cable elements,
  // 1 component and 5 nodes on the bottom, that is 8 + 1 + 5 = 14 entries and 10 elements. MPMNPC
  // then needs 11 words, one more for the closing pointer.
  const std::int64_t fill = 2 * cable + comp + bottom, elements = cable + comp + bottom;
  if (cable != NCABLE || comp != NCOMP || (NBOTEL > 0 && NBOTEL != nodes) || fill != LMNPC ||
      elements != NEL || fill > static_cast<std::int64_t>(MNPC.size()) ||
      elements + 1 > static_cast<std::int64_t>(MPMNPC.size())) {
    write_line(lpu, "");
    write_line(lpu, Line().x(5).a("*** ERROR in ASM_MNPCLIN: connectivity does not fit").str());
    write_line(lpu, Line().x(5).a("MNPC length..........:").i(LMNPC, 8).str());
    write_line(lpu, Line().x(5).a("Entries to fill......:").i(fill, 8).str());
    write_line(lpu, Line().x(5).a("Element count........:").i(NEL, 8).str());
    write_line(lpu, Line().x(5).a("Elements to fill.....:").i(elements, 8).str());
    throw ProgramStop(1, "ASM_MNPCLIN: the connectivity of a general line does not fit its arrays");
  }

  const IView mnpc(MNPC), ptr(MPMNPC);
  // Cable elements: two nodes each, end 1 then end 2.
  std::int32_t q = 1;
  // The visits come in element order, so q is 2e - 1 on entry: element 4 starts at entry 7.
  // GENICOR addresses the cable entries by this rule without reading the pointers.
  NNOD = walk_lines(NLIN, rng, ends, map, [&](std::int32_t e, std::int32_t n1, std::int32_t n2) {
    ptr(e) = q;
    mnpc(q) = n1;
    mnpc(q + 1) = n2;
    q += 2;
  });
  std::int32_t e = NCABLE;
  // Closes the last cable element, so that an element's node count is the difference of two
  // neighbouring pointers. If springs or bottom elements follow, the first of them writes the same
  // value here again.
  ptr(e + 1) = q;
  // Springs: one per nodal component, on the line's end-1 node, or its end-2 node when the
  // line has a single element.
  if (NCOMP > 0) {
    for (std::int32_t s = 1; s <= NLIN; ++s) {
      const std::int32_t iel1 = rng(2 * s - 1);
      // The node is read back from the cable entries, so the cable pass must come first. All
      // components of a line land on this same node.
      const std::int32_t node = rng(2 * s) == iel1 ? mnpc(ptr(iel1) + 1) : mnpc(ptr(iel1));
      std::int32_t first = 0;
      const CIView parts = parts_of_line(s, ltyp, ltypes, lparts, first, ierr);
      for (std::int32_t p = 1; 2 * p <= parts.size(); ++p) {
        if (parts(2 * p - 1) != kNodalComponentPart) continue;
        ptr(++e) = q;
        mnpc(q++) = node;
      }
    }
    ptr(e + 1) = q;
  }
  // Bottom contact: one element per node, in order of first appearance in the cable elements,
  // which is the numbering order.
  if (NBOTEL > 0) {
    std::vector<bool> marked(static_cast<std::size_t>(NNOD) + 1, false);
    // Scans only the cable entries; the spring entries behind them repeat nodes already met.
    // Bottom element k therefore sits on node k, which ASM_GLDDEF takes for granted.
    for (std::int32_t c = 1; c <= 2 * NCABLE; ++c) {
      const std::int32_t node = mnpc(c);
      if (marked.at(static_cast<std::size_t>(node))) continue;
      marked.at(static_cast<std::size_t>(node)) = true;
      ptr(++e) = q;
      mnpc(q++) = node;
    }
    ptr(e + 1) = q;
  }
}

// Gives each element a pair in IKIND: a code (1 cable, 11 spring, 21 bottom) and its number within
// its own block. A failure part way leaves the arrays partly filled.
void ASM_GLDDEF(std::span<const std::int32_t> LTYP, std::span<const std::int32_t> LTYPES,
                std::span<const std::int32_t> IELRNG, std::span<const std::int32_t> LPARTS,
                std::span<const float> PLEN, std::span<const std::int32_t> PIDX,
                std::span<const std::int32_t> MPMNPC, std::span<const std::int32_t> MNPC,
                std::span<const std::int32_t> MPNDOF, std::span<std::int32_t> IKIND,
                std::span<std::int32_t> ISPRI, std::span<std::int32_t> IBOTEL,
                std::span<std::int32_t> ICRS, std::span<float> RLLEN, std::span<float> ELENG,
                std::int32_t NLIN, std::int32_t NCABLE, std::int32_t NCOMP, std::int32_t NBOTEL,
                std::int32_t NNOD, std::int32_t lpu, std::int32_t& ierr) {
  (void)lpu;
  ierr = 0;
  const CIView rng(IELRNG), ltyp(LTYP), ltypes(LTYPES), lparts(LPARTS), pidx(PIDX), ptr(MPMNPC),
      mnpc(MNPC), mpndof(MPNDOF);
  const View1<const float> plen(PLEN);
  const IView kind = IView(IKIND).subview(1, 2 * (NCABLE + NCOMP + (NBOTEL > 0 ? NNOD : 0)), ierr),
              crs = IView(ICRS).subview(1, NCABLE, ierr);
  const View1<float> llen = View1<float>(RLLEN).subview(1, NLIN, ierr),
                     eleng = View1<float>(ELENG).subview(1, NCABLE, ierr);
  if (ierr < 0) return;

  // The line lengths are summed part by part below, so they must start from zero.
  for (float& l : llen) l = 0.0f;
  for (std::int32_t s = 1; s <= NLIN; ++s) {
    std::int32_t first = 0;
    const CIView parts = parts_of_line(s, ltyp, ltypes, lparts, first, ierr);
    if (ierr < 0) return;
    // Carried on from part to part, so the parts lie end to end along the line from end 1. A part
    // of length 100 with 4 elements gives each of them 25.
    std::int32_t e = rng(2 * s - 1);
    for (std::int32_t p = 1; 2 * p <= parts.size(); ++p) {
      if (parts(2 * p - 1) != kCrossSectionPart) continue;
      const std::int32_t part = first + p - 1, k = parts(2 * p);
      const View1<const float> length = plen.subview(part, 1, ierr);
      const CIView index = pidx.subview(part, 1, ierr);
      crs.subview(e, k, ierr);  // the part's elements must lie within the line system's
      if (ierr < 0) return;
      for (std::int32_t j = 0; j < k; ++j, ++e) {
        crs(e) = index(1);
        eleng(e) = length(1) / static_cast<float>(k);
        kind(2 * e - 1) = 1;
        kind(2 * e) = e;
      }
      llen(s) += length(1);
    }
  }

  if (NCOMP > 0) {
    const IView spri = IView(ISPRI).subview(1, 3 * NCOMP, ierr);
    if (ierr < 0) return;
    // Counts through lines and parts in the same order as ASM_MNPCLIN's spring pass; only then
    // does ptr(e) lead to the node of this very component.
    std::int32_t e = NCABLE, spring = 0;
    for (std::int32_t s = 1; s <= NLIN; ++s) {
      std::int32_t first = 0;
      const CIView parts = parts_of_line(s, ltyp, ltypes, lparts, first, ierr);
      if (ierr < 0) return;
      for (std::int32_t p = 1; 2 * p <= parts.size(); ++p) {
        if (parts(2 * p - 1) != kNodalComponentPart) continue;
        ++e;
        ++spring;
        const CIView index = pidx.subview(first + p - 1, 1, ierr);
        // Tested before the writes, since the spring table has room for just NCOMP entries of
        // three words.
        if (ierr < 0 || spring > NCOMP) return refuse_status(ierr);
        kind(2 * e - 1) = 11;
        kind(2 * e) = spring;
        const std::int32_t node = mnpc(ptr(e));
        // Two past the node's MPNDOF entry: an entry of 13 gives 15. The other two words are the
        // part's PIDX value and the element number.
        spri(3 * spring - 2) = mpndof(node) + 2;
        spri(3 * spring - 1) = index(1);
        spri(3 * spring) = e;
      }
    }
  }

  if (NBOTEL > 0) {
    const IView botel = IView(IBOTEL).subview(1, NNOD, ierr);
    if (ierr < 0) return;
    for (std::int32_t k = 1; k <= NNOD; ++k) {
      // With 4 cable elements and 1 spring, node 3 has bottom element 8.
      const std::int32_t e = NCABLE + NCOMP + k;
      botel(k) = e;
      kind(2 * e - 1) = 21;
      kind(2 * e) = k;
    }
  }
}

// Places the nodes on the straight chord between a line's two ends, spaced in proportion to the
// element lengths. The arithmetic is in single precision; only the stored result is double.
void GENICOR(std::int32_t NLIN, std::span<const std::int32_t> IELRNG, std::span<const float> XLN,
             std::span<const float> ELENG, std::span<const std::int32_t> LINEND,
             std::span<const std::int32_t> MNPC, std::span<const float> RLLEN,
             std::span<double> X, std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  const CIView rng(IELRNG), ends(LINEND), mnpc(MNPC);
  const View1<const float> xln(XLN), eleng(ELENG), llen(RLLEN);
  const View1<double> x(X);
  auto place = [&](std::int32_t node, const float (&p)[3]) {
    const View1<double> at = x.subview(3 * node - 2, 3, ierr);
    if (ierr < 0) return;
    for (std::int32_t c = 1; c <= 3; ++c) at(c) = static_cast<double>(View1{std::span(p)}(c));
  };
  for (std::int32_t s = 1; s <= NLIN; ++s) {
    const std::int32_t iel1 = rng(2 * s - 1), iel2 = rng(2 * s);
    const View1<const float> p1v = xln.subview(3 * ends(2 * s - 1) - 2, 3, ierr),
                             p2v = xln.subview(3 * ends(2 * s) - 2, 3, ierr);
    if (ierr < 0) return;
    const float p1[3] = {p1v(1), p1v(2), p1v(3)}, p2[3] = {p2v(1), p2v(2), p2v(3)};
    // A line of one element has no interior node: its two nodes are its line nodes.
    if (iel2 == iel1) {
      place(mnpc(2 * iel1 - 1), p1);
      place(mnpc(2 * iel1), p2);
      if (ierr < 0) return;
      continue;
    }
    const float length = llen(s);
    const float dx = p2[0] - p1[0], dy = p2[1] - p1[1], dz = p2[2] - p1[2];
    const float chord = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Only a warning: the nodes are still spread over the chord. With chord 105 and length 100,
    // each element spans 1.05 times its own length.
    if (chord > length) {
      write_line(lpu, "");
      write_line(lpu, "     ** Warning : Short line identified **");
      write_line(lpu, "");
      write_line(lpu, Line().a("     Line number.................:").i(s, 5).str());
      write_line(lpu, Line().a("     Cord length.................:").e(chord, 11, 4).str());
      write_line(lpu, Line().a("     Line length.................:").e(length, 11, 4).str());
    }
    // Guards the division by the length below; written as a negation so that a NaN is refused too.
    if (!(length > 0.0f)) {
      write_line(lpu, Line().x(5).a("*** ERROR: line number").i(s, 5).a(" has no length").str());
      return refuse_status(ierr);
    }
    place(mnpc(2 * iel1 - 1), p1);
    float along = 0.0f;
    for (std::int32_t e = iel1; e < iel2; ++e) {
      along += eleng(e);
      float p[3];
      for (int c = 0; c < 3; ++c) {
        // Elements of 25, 25 and 50 on a line of length 100 whose ends are at x = 0 and 80 put the
        // interior nodes at 80 * 25 / 100 = 20 and at 40.
        const float offset = (p2[c] - p1[c]) * along;
        p[c] = p1[c] + offset / length;
      }
      place(mnpc(2 * e), p);
    }
    // Takes the end point itself instead of the running sum, so rounding cannot shift it and lines
    // sharing this line node store identical coordinates.
    place(mnpc(2 * iel2), p2);
    if (ierr < 0) return;
  }
}

}  // namespace orva
