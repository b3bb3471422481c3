/*
 * Prepares systems of cable-like lines for the cable solver in two stages. ESGLIN turns named
 * references into numbers, has KEYGLD count the elements, nodes and equations of each line system,
 * and has gl_work_layout turn those counts into start positions in three work arrays. GLSINI then
 * uses these positions: FEGLINI fills the work areas of each system, IGLBDY lists the line ends
 * attached to each body, and the solver is called with the result. The stages share the section
 * data, the key blocks and the body records, so ESGLIN must have succeeded before GLSINI runs. A
 * negative ierr stops the work at the next check.
 */
#include "sysdesc/general_lines.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/line_model_assembly.h"
#include "lines/line_system_solver.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "runadmin/body_records.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "solvers/equation_assembly.h"

namespace orva {
namespace {

namespace gl = sysdb::gline;
namespace kb = sysdb::kbdy;
namespace sy = sysdb::isys;
namespace bs = body_state;
using IView = View1<std::int32_t>;
using CIView = View1<const std::int32_t>;

// Three coordinates come first; the three angles handed to TRAMAT start at word 4.
constexpr std::int32_t kPosWords = 6;
constexpr std::int32_t kFixedPerNode = 3;  // the translations of an attached or fixed node
constexpr std::int32_t kAttachInts = 6;
constexpr std::int32_t kAttachReals = gl::kConnectionResultWords;

// Section k of the integer or real data.
IView int_section(const GeneralLineSections& s, layout::word_t<gl::kReaderIntSections> k) {
  return IView(layout::record_view(gl::kReaderIntSections, View1(s.a))(k));
}
View1<float> real_section(const GeneralLineSections& s, layout::word_t<gl::kReaderRealSections> k) {
  return View1<float>(layout::record_view(gl::kReaderRealSections, View1(s.b))(k));
}

// The 31-character text of an identifier-map failure.
std::string map_text(std::int32_t code) {
  struct Text {
    std::int32_t code;
    std::string_view name;
  };
  static constexpr std::array<Text, 7> kTexts = {{
      {id_map_status::kIllegalModuleState, "ILLEGAL_MODULE_STATE"},
      {id_map_status::kMemoryAllocationError, "MEMORY_ALLOCATION_ERROR"},
      {id_map_status::kIllegalNsIndex, "ILLEGAL_NS_INDEX"},
      {id_map_status::kIllegalNsState, "ILLEGAL_NS_STATE"},
      {id_map_status::kIllegalChidSize, "ILLEGAL_CHID_SIZE"},
      {id_map_status::kIllegalIndex, "ILLEGAL_INDEX"},
      {id_map_status::kStoredDataCorrupt, "STORED_DATA_CORRUPT"},
  }};
  // Stays in place when the code matches no table entry, so an unknown status still gives a
  // readable message.
  std::string_view name = "UNIDENTIFIED ERROR";
  for (const Text& t : kTexts) {
    if (t.code == code) name = t.name;
  }
  // The prefix takes 8 characters and the longest name, MEMORY_ALLOCATION_ERROR, takes 23, which
  // gives exactly 31; shorter texts are padded to that width.
  return pad("ID_MAP: " + std::string(name), 31);
}

// The two lines of a failed allocation (or of a step refused at `label`); ierr lowered by one.
void allocation_error(std::int32_t istat, std::int32_t label, std::int32_t lpu,
                      std::int32_t& ierr) {
  write_line(lpu, "");
  write_line(lpu, Line().x(7).a("Error in array allocation: ISTAT = ").i(istat, 5).str());
  write_line(lpu, Line().x(7).x(27).a("LAB   = ").i(label, 5).str());
  // Callers detect the failure by testing for ierr below zero, so ierr must not be positive on
  // entry. ESGLIN and GLSINI set it to 0 before they start.
  --ierr;
}

// A zeroed work array of n entries; false after the allocation report.
bool allocate(std::vector<std::int32_t>& v, std::int64_t n, std::int32_t label, std::int32_t lpu,
              std::int32_t& ierr) {
  try {
    // Cast to size_t, a negative count would become a huge one. Throwing here sends it through the
    // same report as a failed allocation. A count of zero succeeds and gives an empty array.
    if (n < 0) throw std::length_error("negative count");
    // assign also zeroes a vector that already has contents. KEYGLD depends on this when it passes
    // the same counting array a second time.
    v.assign(static_cast<std::size_t>(n), 0);
    return true;
  } catch (const std::bad_alloc&) {
    allocation_error(1, label, lpu, ierr);
  } catch (const std::length_error&) {
    allocation_error(1, label, lpu, ierr);
  }
  return false;
}

// Number in namespace `ins` of the identifier that reference `ref` (namespace 8) holds; false
// after the report, with ierr set.
bool resolve(std::int32_t ref, std::int32_t ins, std::string_view what, std::int32_t label,
             std::int32_t& number, std::int32_t lpu, std::int32_t& ierr) {
  // The lookup has two steps: the reference number gives an 8-character name, and the name gives
  // the number in the wanted namespace. Since ref is passed by value, a caller may let number be
  // the very word that held the reference, as ESGLIN does.
  FixedText name(8);
  std::int32_t status = 0;
  GET_CHID(ref, name, ORVA_NAMESPACE::kLineReferences, status);
  if (status >= 0) {
    const std::int32_t id = GET_ID(name.view(), ins);
    if (id > 0) {
      number = id;
      return true;
    }
    // Here id is zero or negative. A negative value is a failure of the map itself and becomes
    // ierr unchanged; zero means the name is not defined in the wanted namespace, which is
    // reported with the name and gives ierr = -1.
    status = id;
  }
  if (status < 0) {
    write_line(lpu, map_text(status));
    ierr = status;
  } else {
    write_line(lpu, Line()
                        .x(5)
                        .a("Reference to unspecified ")
                        .a(what)
                        .a(" id:")
                        .a(name.view())
                        .a(" detected")
                        .str());
    ierr = -1;
  }
  ERRMES("ESGLIN", label, lpu, ierr);
  return false;
}

// Limits a 64-bit result to the 32-bit range instead of letting it wrap: 3000000000 becomes
// 2147483647. The products passed in are therefore formed in 64 bits first.
std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The parts of the segment sections that belong to the line of record `rec`.
struct LineParts {
  std::int32_t nseg = 0;
  std::int32_t first = 0;
  IView a3, a4, a5, a6;
};
// Segment data has one word per segment in the type section and two words, one per end, in the
// other three. With first = 4 and nseg = 3 the types are words 4 to 6 and the pairs are words 7 to
// 12. The views refer to the sections themselves, so what KEYGLD writes to a5 and a6 is still
// there when FEGLINI and IGLBDY read it. The caller must test ierr before using the parts.
LineParts line_parts(const GeneralLineSections& s,
                     layout::RecordOf<gl::kRecordLayout, const std::int32_t> rec,
                     std::int32_t& ierr) {
  LineParts p;
  p.first = rec(gl::kFirstSegment);
  p.nseg = rec(gl::kSegments);
  const std::int32_t two = clamp32(2 * static_cast<std::int64_t>(p.nseg));
  const std::int32_t at = clamp32(2 * static_cast<std::int64_t>(p.first) - 1);
  p.a3 = int_section(s, gl::kLineTypeRefSection).subview(p.first, p.nseg, ierr);
  p.a4 = int_section(s, gl::kEndRefSection).subview(at, two, ierr);
  p.a5 = int_section(s, gl::kEndNodeSection).subview(at, two, ierr);
  p.a6 = int_section(s, gl::kEndElementSection).subview(at, two, ierr);
  return p;
}

// Block `block` (1-3, of `table`'s kind) of line k's key blocks, blocks of `width` words.
template <class Kind, std::size_t N, class T>
layout::Record<Kind, T> key_block(const layout::Table<Kind, N>& table, View1<T> keys,
                                  std::int64_t k, std::int32_t block, std::int32_t width) {
  return layout::record_at(table, keys, clamp32(gl::key_word(k, block, 0, width)));
}
// Key block word w of line k, in the block of w's kind.
std::int32_t key(std::span<const std::int32_t> keys, std::int32_t k,
                 layout::word_t<gl::kKey1Layout> w, std::int32_t width) {
  // The type of w picks the overload and with it the block, so a word cannot be looked up in the
  // wrong one. Block 1 holds start positions in the integer work array, block 2 in the real one
  // and block 3 in the double one.
  return key_block(gl::kKey1Layout, CIView(keys), k, 1, width)(w);
}
std::int32_t key(std::span<const std::int32_t> keys, std::int32_t k,
                 layout::word_t<gl::kKey2Layout> w, std::int32_t width) {
  return key_block(gl::kKey2Layout, CIView(keys), k, 2, width)(w);
}
std::int32_t key(std::span<const std::int32_t> keys, std::int32_t k,
                 layout::word_t<gl::kKey3Layout> w, std::int32_t width) {
  return key_block(gl::kKey3Layout, CIView(keys), k, 3, width)(w);
}

}  // namespace

// OFFSETS holds two rows of width words: the 1-based starts of the integer sections, then those of
// the real sections. A section ends where the next one starts, so starts of 1 and 21 give a first
// section of words 1 to 20, and two equal starts give an empty section. The last section of each
// kind runs to the end of its array. Nothing is copied, so the result is valid no longer than INTS
// and REALS.
GeneralLineSections general_line_sections(std::span<const std::int32_t> OFFSETS, std::int32_t width,
                                          std::span<std::int32_t> INTS, std::span<float> REALS) {
  const CIView off = CIView(OFFSETS).subview(1, clamp32(2 * static_cast<std::int64_t>(width)));
  GeneralLineSections s;
  const IView ints(INTS);
  const View1<float> reals(REALS);
  for (std::int32_t k = 1; k <= gl::kIntegerSections; ++k) {
    const std::int32_t start = off(k);
    const std::int32_t end = k < gl::kIntegerSections ? off(k + 1) : ints.size() + 1;
    View1{s.a}(k) = ints.subview(start, end - start).all();
  }
  for (std::int32_t k = 1; k <= gl::kRealSections; ++k) {
    const std::int32_t start = off(width + k);
    const std::int32_t end = k < gl::kRealSections ? off(width + k + 1) : reals.size() + 1;
    View1{s.b}(k) = reals.subview(start, end - start).all();
  }
  return s;
}

// Numbers the distinct entries of GLIST from 1 upwards in ascending global order. For GLIST = 7,
// 3, 3, 9 the map gives 3 to 1, 7 to 2 and 9 to 3, so LLIST = 2, 1, 1, 3 and NLOC = 3. USE and MAP
// need NGLOB words, USE must be zero on entry and holds the counts on return, and the entries must
// lie in 1 to NGLOB because they are used as indices.
void GL2LOCLNO(std::span<const std::int32_t> GLIST, std::int32_t N, std::int32_t NGLOB,
               std::span<std::int32_t> LLIST, std::int32_t& NLOC, std::span<std::int32_t> USE,
               std::span<std::int32_t> MAP) {
  const CIView glist(GLIST);
  const IView llist(LLIST), use(USE), map(MAP);
  for (std::int32_t i = 1; i <= N; ++i) ++use(glist(i));
  NLOC = 0;
  for (std::int32_t g = 1; g <= NGLOB; ++g) map(g) = use(g) > 0 ? ++NLOC : 0;
  for (std::int32_t i = 1; i <= N; ++i) llist(i) = map(glist(i));
}

// The inverse of GL2LOCLNO: entry n of USED is the global number of local node n. The list 7, 3,
// 3, 9 gives USED = 3, 7, 9. Both methods scan in ascending order, and that is what makes their
// numberings agree. USE must be zero on entry, and USED needs one word per distinct entry.
void LOC2GLLN(std::span<const std::int32_t> GLIST, std::int32_t N, std::int32_t NGLOB, std::int32_t,
              std::span<std::int32_t> USED, std::span<std::int32_t> USE) {
  const CIView glist(GLIST);
  const IView used(USED), use(USE);
  for (std::int32_t i = 1; i <= N; ++i) ++use(glist(i));
  std::int32_t n = 0;
  for (std::int32_t g = 1; g <= NGLOB; ++g) {
    if (use(g) > 0) used(++n) = g;
  }
}

// Works in two passes: clears the status of the held translations in MSC, then lists the cleared
// freedoms in FIXED and returns their count. The second pass scans the whole of MSC, so the caller
// must set it to nonzero values first, or leftover zeros would be taken as fixed.
std::int32_t fix_line_node_freedoms(std::span<const std::int32_t> USED,
                                    std::span<const std::int32_t> LNMAP, std::int32_t NLOC,
                                    std::span<const std::int32_t> A9,
                                    std::span<const std::int32_t> MPNDOF,
                                    std::span<std::int32_t> MSC, std::span<std::int32_t> FIXED) {
  const CIView used(USED), lnmap(LNMAP), a9(A9), mpndof(MPNDOF);
  const IView msc(MSC), fixed(FIXED);
  for (std::int32_t l = 1; l <= NLOC; ++l) {
    // Kind 0 is a free node. The kind is looked up by global number through used, while the
    // freedoms are found by finite element node through lnmap; the two numberings must not be
    // mixed.
    if (a9(2 * used(l) - 1) == 0) continue;
    const std::int32_t node = lnmap(l);
    // The second bound keeps the range within the node's own freedoms. With starts 13 and 19 the
    // freedoms 13 to 15 are fixed; if the next node started at 15, only 13 and 14 would be.
    const std::int32_t last = std::min(mpndof(node) + kFixedPerNode, mpndof(node + 1)) - 1;
    for (std::int32_t d = mpndof(node); d <= last; ++d) msc(d) = 0;
  }
  std::int32_t nfix = 0;
  for (std::int32_t d = 1; d <= msc.size(); ++d) {
    if (msc(d) == 0) fixed(++nfix) = d;
  }
  return nfix;
}

namespace {

// Freedoms of nnod nodes of s2 each, all free but the fixed ones, then the equation numbering:
// MPNDOF, MSC, MCEQDF (the fixed freedoms, as constraint equations without masters), MPMCEQ and
// the assembly control array MPAR. ierr from PRASS.
struct Freedoms {
  // Holds views without owning storage. KEYGLD points them at temporary vectors, FEGLINI at the
  // work array, so the same numbering code serves both the sizing and the final build.
  IView mpndof, msc, mceqdf, mpmceq, mpar, meqdof, msky;
};
void number_freedoms(std::int32_t nnod, std::int32_t s2, std::int32_t nel, CIView used,
                     CIView lnmap, std::int32_t nloc, CIView a9, CIView mpmnpc, CIView mnpc,
                     const Freedoms& f, std::int32_t lpu, std::int32_t& ierr) {
  // The entry after the last node closes the table, so the freedoms of node k run from its own
  // start to just before the next. With s2 = 3, node 4 starts at freedom 10.
  for (std::int32_t k = 1; k <= nnod + 1; ++k) f.mpndof(k) = s2 * (k - 1) + 1;
  for (std::int32_t& m : f.msc) m = 1;
  const std::int32_t nfix = fix_line_node_freedoms(used.all(), lnmap.all(), nloc, a9.all(),
                                                   f.mpndof.all(), f.msc.all(), f.mceqdf.all());
  // A fixed freedom is an equation with a single entry, so the equation starts are simply 1, 2, 3
  // and so on, with one closing entry at nfix + 1.
  for (std::int32_t k = 1; k <= nfix + 1; ++k) f.mpmceq(k) = k;
  for (std::int32_t& m : f.mpar) m = 0;
  // These counts must be in place before PRASS is called, which receives them in mpar together
  // with the tables built above.
  f.mpar(1) = nnod;
  f.mpar(2) = nel;
  f.mpar(3) = s2 * nnod;
  f.mpar(7) = nfix;
  std::vector<std::int32_t> elwork(kMxnedo, 0);
  PRASS(f.mpndof.all(), mpmnpc.all(), mnpc.all(), f.msc.all(), f.mpmceq.all(), f.mceqdf.all(), lpu,
        f.mpar.all(), elwork, f.meqdof.all(), f.msky.all(), ierr);
}

}  // namespace

// Sizes one line system by building its topology in temporary arrays. The counts go into LREC, the
// local end nodes into A5 and the element ranges into A6; the rest is dropped and built again by
// FEGLINI once the work arrays exist. A3 and A10 must already hold numbers instead of references.
// Attachments are added to the body records, so ESGLIN clears those counters before the first
// call.
void KEYGLD(std::int32_t NSEG, std::int32_t NB, std::int32_t NC, std::int32_t ND, std::int32_t NBDY,
            std::int32_t NIKBDY, std::int32_t NIRBDY, std::span<std::int32_t> LREC,
            std::span<const std::int32_t> A3, std::span<const std::int32_t> A11,
            std::span<const std::int32_t> A12, std::span<const std::int32_t> A4,
            std::span<const std::int32_t> A9, std::span<const std::int32_t> A10,
            std::span<std::int32_t> A6, std::span<std::int32_t> A5, std::int32_t S2, std::int32_t,
            std::int32_t, std::int32_t IBOT, std::span<std::int32_t> IKBDY,
            std::span<std::int32_t> IRBDY, std::int32_t lpu, std::int32_t& ierr) {
  const auto rec = layout::record_view(gl::kRecordLayout, IView(LREC));
  const IView a6(A6), a5(A5);
  const CIView a3(A3), a11 = CIView(A11).subview(1, clamp32(2 * static_cast<std::int64_t>(NC))),
                       a12 = CIView(A12).subview(1, clamp32(2 * static_cast<std::int64_t>(ND))),
                       a4(A4), a9(A9), a10(A10);
  // Element ranges of the segments: the cable elements of each segment's line type.
  std::int32_t ncs = 0, nnc = 0, next = 1;
  for (std::int32_t s = 1; s <= NSEG; ++s) {
    // A line type is a pair: its first part and its number of parts. The pair 5, 3 selects parts 5
    // to 7, which are words 9 to 14 of a12, two words per part.
    const CIView type = a11.subview(2 * a3(s) - 1, 2, ierr);
    if (ierr < 0) return;
    const CIView items =
        a12.subview(2 * type(1) - 1, clamp32(2 * static_cast<std::int64_t>(type(2))), ierr);
    if (ierr < 0) return;
    std::int32_t elements = 0;
    for (std::int32_t it = 1; it <= type(2); ++it) {
      // Only cable sections add to a segment's element range. Parts with 10 cable elements, a
      // nodal component and 20 cable elements give 30 elements and add one to nnc. If this is the
      // first segment its range is 1 to 30 and the next starts at 31. Nodal components are counted
      // over the whole line and join the total later.
      if (items(2 * it - 1) == gl::kNodalComponent) ++nnc;
      if (items(2 * it - 1) == gl::kCableSection) elements += items(2 * it);
    }
    ncs += elements;
    a6(2 * s - 1) = next;
    a6(2 * s) = next + elements - 1;
    next += elements;
  }
  // The segment ends must name line nodes.
  for (std::int32_t e = 1; e <= 2 * NSEG; ++e) {
    // This must come before GL2LOCLNO, which uses the end nodes as indices into arrays of NB
    // words.
    if (a4(e) < 1 || a4(e) > NB) {
      refuse_status(ierr);
      return;
    }
  }
  std::vector<std::int32_t> use, map;
  if (!allocate(use, NB, 1900, lpu, ierr) || !allocate(map, NB, 1900, lpu, ierr)) return;
  std::int32_t nloc = 0;
  GL2LOCLNO(A4, 2 * NSEG, NB, A5, nloc, use, map);
  rec(gl::kLineNodes) = nloc;

  // These arrays can be sized only now that nloc is known, hence the second pass over the segment
  // ends. The counting array still holds the counts of the first pass and is zeroed again by
  // allocate.
  std::vector<std::int32_t> used, lnmap;
  if (!allocate(used, nloc, 2000, lpu, ierr) || !allocate(lnmap, nloc, 2000, lpu, ierr) ||
      !allocate(use, NB, 2000, lpu, ierr))
    return;
  LOC2GLLN(A4, 2 * NSEG, NB, 0, used, use);
  std::int32_t nnod = 0;
  ASM_NNOD(nloc, NSEG, A6, A5, nnod, lnmap, lpu, ierr);
  if (ierr < 0) return;
  // A flag of 1 or more gives one bottom element per finite element node; otherwise there are
  // none.
  const std::int32_t nbot = IBOT >= 1 ? nnod : 0;
  const std::int32_t nel = ncs + nnc + nbot;
  rec(gl::kElements) = nel;
  rec(gl::kNodalItems) = nnc;
  rec(gl::kFeNodes) = nnod;
  rec(gl::kDofs) = S2 * nnod;
  rec(gl::kZeroFirst) = 0;
  rec(gl::kZeroSecond) = 0;
  rec(gl::kBottomNodes) = nbot;
  rec(gl::kCableElements) = ncs;
  // A cable element joins two nodes, while nodal components and bottom elements take one each.
  // With 30 cable elements, 1 nodal component and 31 bottom elements there are 62 elements and 1 +
  // 60 + 31 = 92 connectivity words.
  rec(gl::kConnectivity) = nnc + 2 * ncs + nbot;
  std::vector<std::int32_t> mnpc, mpmnpc;
  if (!allocate(mnpc, rec(gl::kConnectivity), 2000, lpu, ierr) ||
      !allocate(mpmnpc, static_cast<std::int64_t>(nel) + 1, 2000, lpu, ierr))
    return;
  ASM_MNPCLIN(nloc, NSEG, A6, A5, mnpc, mpmnpc, nnod, nel, lnmap, rec(gl::kConnectivity), ncs, nnc,
              nbot, A11, A3, A12, lpu, ierr);
  if (ierr < 0) return;

  const std::int64_t ndof = static_cast<std::int64_t>(S2) * nnod;
  std::vector<std::int32_t> mpndof, msc, mceqdf, mpmceq, mpar, meqdof, msky;
  if (!allocate(mpndof, static_cast<std::int64_t>(nnod) + 1, 3000, lpu, ierr) ||
      !allocate(msc, ndof, 3000, lpu, ierr) || !allocate(mceqdf, ndof, 3000, lpu, ierr) ||
      !allocate(mpmceq, ndof + 1, 3000, lpu, ierr) ||
      !allocate(mpar, gl::kMparWords, 3000, lpu, ierr) ||
      !allocate(meqdof, ndof, 3000, lpu, ierr) || !allocate(msky, ndof, 3000, lpu, ierr))
    return;
  number_freedoms(nnod, S2, nel, used, lnmap, nloc, a9, mpmnpc, mnpc,
                  {mpndof, msc, mceqdf, mpmceq, mpar, meqdof, msky}, lpu, ierr);
  if (ierr < 0) return;
  // Words 11 and 12 of the control array, read with zero-based indices. They are zeroed before
  // PRASS, so this must follow number_freedoms.
  rec(gl::kEquations) = mpar[10];
  rec(gl::kMatrixLength) = mpar[11];

  // The bodies the line's ends are attached to.
  for (std::int32_t e = 1; e <= 2 * NSEG; ++e) {
    const std::int32_t g = a4(e);
    // The loop runs over segment ends, not nodes, so a node shared by two segments counts twice
    // for its body. IGLBDY walks the ends in the same way and checks its own count against this
    // one.
    if (a9(2 * g - 1) != gl::kAttachedNode) continue;
    if (a10(g) < 1 || a10(g) > NBDY) {
      refuse_status(ierr);
      return;
    }
    const auto body = sysdb::record(sysdb::kbdy::kLayout, IView(IKBDY), a10(g), NIKBDY, ierr);
    const auto rbody = sysdb::record(sysdb::irbdy::kLayout, IView(IRBDY), a10(g), NIRBDY, ierr);
    if (ierr < 0) return;
    ++body(kb::kLineEnds);
    rbody(sysdb::irbdy::kGeneralLineAttached) = 1;
  }
}

// Lays the areas of the line systems one behind the other and writes their 1-based starts to KEYS.
// I, R and D carry the last word used from one line to the next. The spacing between starts must
// match the lengths FEGLINI takes from the same records; a change to one without the other would
// make areas overlap. KEYGLD must have filled the records first.
void gl_work_layout(std::span<const std::int32_t> A2, std::int32_t NL, std::int32_t S2,
                    std::int32_t S3, std::int32_t NG, std::span<std::int32_t> KEYS,
                    std::int32_t NWIDTH, std::int32_t& NINT, std::int32_t& NREAL,
                    std::int32_t& NDOUBLE) {
  std::int64_t I = 0, R = 0, D = 0, m7 = 0, m10 = 0;
  const IView keys(KEYS);
  for (std::int32_t k = 1; k <= NL; ++k) {
    const auto rec = sysdb::record(gl::kRecordLayout, CIView(A2), k, gl::kRecordWords);
    const std::int64_t w2 = rec(gl::kSegments), w3 = rec(gl::kLineNodes), w4 = rec(gl::kElements),
                       w5 = rec(gl::kNodalItems), w6 = rec(gl::kFeNodes), w7 = rec(gl::kDofs),
                       w8 = rec(gl::kZeroFirst), w10 = rec(gl::kMatrixLength),
                       w11 = rec(gl::kZeroSecond), w23 = rec(gl::kBottomNodes),
                       w24 = rec(gl::kCableElements), w25 = rec(gl::kConnectivity);
    std::array<std::int64_t, 20> b1{}, b2{}, b3{};
    b1[1] = I + 1;
    I += 2 * w11 + 1;
    b1[2] = I;
    b1[3] = I + w24;
    b1[4] = I + 2 * w24;
    I += 2 * w24 + w7;
    b1[5] = I;
    b1[6] = I + w7;
    I += w7 + w25;
    b1[7] = I;
    b1[8] = I + 3 * w5;
    b1[9] = I + 3 * w5 + 6;
    b1[10] = b1[9] + w8;
    b1[11] = b1[10] + w3;
    b1[12] = b1[11] + w3;
    b1[13] = b1[12] + 2 * w4;
    b1[14] = b1[13] + w23;
    // The extra word here, and in the next two steps, leaves room for the closing entry of a start
    // table: FEGLINI takes tables of nel + 1, nnod + 1 and ndof + 1 words.
    b1[15] = b1[13] + w23 + w4 + 1;
    b1[16] = b1[15] + w6 + 1;
    b1[17] = b1[16] + w7;
    b1[18] = b1[16] + 2 * w7 + 1;
    b1[19] = b1[18] + 50;
    I = b1[19] + w7 - 1;
    b2[1] = R + 1;
    b2[2] = R + 1 + w4;
    b2[3] = b2[2] + w2;
    b2[4] = b2[2] + 3 * w3 + w2;
    b2[5] = b2[4] + S2 * w24;
    b2[6] = b2[5] + 10;
    b2[7] = b2[5] + 18;
    b2[8] = b2[7] + w6;
    b2[9] = b2[8] + w6;
    b2[10] = b2[9] + w6;
    R = b2[10] + w6 - 1;
    b3[1] = D + 1;
    b3[2] = D + 3 * w6 + 1;
    b3[3] = b3[2] + S3 * w24;
    b3[4] = b3[3] + w8;
    b3[5] = b3[4] + 3 * w6;
    D = b3[5] + w7 - 1;
    m7 = std::max(m7, w7);
    m10 = std::max(m10, w10);
    for (std::int32_t w = 1; w <= 19; ++w) {
      keys(clamp32(gl::key_word(k, 1, w, NWIDTH))) = clamp32(b1[static_cast<std::size_t>(w)]);
      if (w <= 10)
        keys(clamp32(gl::key_word(k, 2, w, NWIDTH))) = clamp32(b2[static_cast<std::size_t>(w)]);
      if (w <= 5)
        keys(clamp32(gl::key_word(k, 3, w, NWIDTH))) = clamp32(b3[static_cast<std::size_t>(w)]);
    }
  }
  // The areas all lines share behind them: the spring tables of the nodal components (forces
  // and coordinates, 2g), then areas sized by the largest line.
  const std::int64_t g2 = 2 * static_cast<std::int64_t>(NG);
  // For example, D = 100, NG = 5, m7 = 12 and m10 = 40 give starts 101, 111, 123, 163 and 175. The
  // last area has m7 words and ends at 186, which is the NDOUBLE returned below.
  const std::array<std::int64_t, 5> common = {D + 1, D + g2 + 1, D + g2 + m7 + 1,
                                              D + g2 + m7 + m10 + 1, D + g2 + 2 * m7 + m10 + 1};
  // The same five starts are stored for each line, so the shared areas can be found through any
  // line's keys. This needs a separate loop because their position is known only after the last
  // line has been laid out.
  for (std::int32_t k = 1; k <= NL; ++k) {
    for (std::int32_t w = 0; w < 5; ++w) {
      key_block(gl::kKey3Layout, keys, k, 3, NWIDTH).at(gl::kSpringTables, w) =
          clamp32(common[static_cast<std::size_t>(w)]);
    }
  }
  NINT = clamp32(I);
  NREAL = clamp32(R);
  NDOUBLE = clamp32(D + g2 + 3 * m7 + m10);
}

// The order matters: KEYGLD uses the resolved numbers as indices, the attachment starts need the
// counts of all lines, and the work layout needs the finished records. Numbers overwrite the
// references in the sections, so the same data cannot be passed through here a second time.
void ESGLIN(std::span<std::int32_t> ISYS, std::span<std::int32_t> IKBDY,
            std::span<std::int32_t> IRBDY, const GeneralLineSections& SECT,
            std::span<std::int32_t> KEYS, std::int32_t NBDY, std::int32_t NIKBDY,
            std::int32_t NIRBDY, std::int32_t NA, std::int32_t NB, std::int32_t ND, std::int32_t NL,
            std::int32_t NC, std::int32_t NWIDTH, std::int32_t lpu, std::int32_t& ierr) {
  namespace ns = ORVA_NAMESPACE;
  const auto isys = layout::record_view(sy::kLayout, IView(ISYS));
  const auto a1 = layout::record_view(gl::kHeaderLayout, int_section(SECT, gl::kHeaderSection));
  const IView a2 = int_section(SECT, gl::kLineSystemSection),
              a3 = int_section(SECT, gl::kLineTypeRefSection),
              a4 = int_section(SECT, gl::kEndRefSection),
              a8 = int_section(SECT, gl::kBottomFlagSection),
              a9 = int_section(SECT, gl::kNodeSection),
              a10 = int_section(SECT, gl::kNodeBodyRefSection),
              a12 = int_section(SECT, gl::kPartSection),
              a13 = int_section(SECT, gl::kPartRefSection);
  ierr = 0;
  for (std::int32_t s = 1; s <= NA; ++s) {
    if (!resolve(a3(s), ns::kLineTypes, "line type", 1100, a3(s), lpu, ierr)) return;
  }
  for (std::int32_t e = 1; e <= 2 * NA; ++e) {
    if (!resolve(a4(e), ns::kLineNodes, "line node", 1200, a4(e), lpu, ierr)) return;
  }
  // A node refers to its body (kind 1) or to another line node (kind below -1); a free node
  // refers to nothing.
  for (std::int32_t j = 1; j <= NB; ++j) {
    const std::int32_t kind = a9(2 * j - 1);
    if (kind == gl::kAttachedNode) {
      if (!resolve(a10(j), ns::kBodies, "body", 1300, a10(j), lpu, ierr)) return;
    } else if (kind < -1) {
      if (!resolve(a10(j), ns::kLineNodes, "line node", 1300, a10(j), lpu, ierr)) return;
    } else {
      a10(j) = 0;
    }
  }
  // A part of neither kind keeps its a13 entry unchanged.
  for (std::int32_t i = 1; i <= ND; ++i) {
    const std::int32_t kind = a12(2 * i - 1);
    if (kind == gl::kNodalComponent) {
      if (!resolve(a13(i), ns::kNodalComponents, "nodal comp", 1400, a13(i), lpu, ierr)) return;
    } else if (kind == gl::kCableSection) {
      if (!resolve(a13(i), ns::kCrossSections, "cross sect", 1400, a13(i), lpu, ierr)) return;
    }
  }
  // KEYGLD only adds to the line end counter, one line system after another, so it has to start
  // from zero here.
  for (std::int32_t j = 1; j <= NBDY; ++j) {
    sysdb::record(sysdb::kbdy::kLayout, IView(IKBDY), j, NIKBDY)(kb::kLineEnds) = 0;
    sysdb::record(sysdb::irbdy::kLayout, IView(IRBDY), j,
                  NIRBDY)(sysdb::irbdy::kGeneralLineAttached) = 0;
  }
  for (std::int32_t k = 1; k <= NL; ++k) {
    const auto rec = sysdb::record(gl::kRecordLayout, a2, k, gl::kRecordWords);
    const LineParts p = line_parts(SECT, rec, ierr);
    // When the parts could not be taken, KEYGLD is skipped and the failure leaves through the same
    // error exit as its own.
    if (ierr >= 0) {
      KEYGLD(p.nseg, NB, NC, ND, NBDY, NIKBDY, NIRBDY, rec.words().all(), p.a3.all(),
             int_section(SECT, gl::kLineTypeSection).all(), a12.all(), p.a4.all(), a9.all(),
             a10.all(), p.a6.all(), p.a5.all(), a1(gl::kS2), a1(gl::kKeygldArgument), a1(gl::kS3),
             a8(k), IKBDY, IRBDY, lpu, ierr);
    }
    if (ierr < 0) return ERRMES("ESGLIN", 2000, lpu, ierr);
  }
  // Each body's attachments follow those of the bodies before it.
  std::int64_t next = 1;
  // A running sum: end counts of 2, 0 and 3 give first entries 1, 3 and 3 and a total of 5. A body
  // without ends gets the start of the next one, so its count must be tested before its start is
  // used.
  for (std::int32_t j = 1; j <= NBDY; ++j) {
    const auto body = sysdb::record(sysdb::kbdy::kLayout, IView(IKBDY), j, NIKBDY);
    body(kb::kFirstLineEnd) = clamp32(next);
    next += body(kb::kLineEnds);
  }
  isys(sy::kGlAttachments) = clamp32(next - 1);
  std::int32_t nint = 0, nreal = 0, ndouble = 0;
  gl_work_layout(a2.all(), NL, a1(gl::kS2), a1(gl::kS3), isys(sy::kGlNodalElements), KEYS, NWIDTH,
                 nint, nreal, ndouble);
  isys(sy::kGlIntegerWork) = nint;
  isys(sy::kGlRealWork) = nreal;
  isys(sy::kGlDoubleWork) = ndouble;
  std::int32_t status = 0;
  // The sections now hold numbers, so the names kept for the references are no longer needed.
  RESET_NAMESPACE(ns::kLineReferences, status);
  if (status < 0) {
    write_line(lpu, map_text(status));
    ierr = status;
    ERRMES("ESGLIN", 4000, lpu, ierr);
  }
}

// Fills the work areas of line system k: connectivity, freedoms, element data and then
// coordinates. It repeats the build KEYGLD made for sizing, this time in the areas given by KEYS,
// with the lengths taken from the record. NB, the section data and the records must be those
// ESGLIN worked with.
void FEGLINI(std::int32_t k, const GeneralLineSections& SECT, std::span<std::int32_t> KEYS,
             std::int32_t NWIDTH, std::int32_t NB, std::span<const float> POSINI,
             const GeneralLineWork& W, std::int32_t lpu, std::int32_t& ierr) {
  const auto rec = sysdb::record(
      gl::kRecordLayout, CIView(int_section(SECT, gl::kLineSystemSection)), k, gl::kRecordWords);
  const LineParts p = line_parts(SECT, rec, ierr);
  if (ierr < 0) return;
  const std::int32_t nloc = rec(gl::kLineNodes), nel = rec(gl::kElements), nnod = rec(gl::kFeNodes),
                     ndof = rec(gl::kDofs), ncs = rec(gl::kCableElements),
                     lmnpc = rec(gl::kConnectivity);
  const IView iw(W.iwork);
  // A view that cannot be taken shows up in ierr, so several areas are requested in a row and
  // tested together before their contents are used.
  auto ipart = [&](layout::word_t<gl::kKey1Layout> w, std::int64_t n) {
    return iw.subview(key(KEYS, k, w, NWIDTH), clamp32(n), ierr);
  };
  for (std::int32_t& v : ipart(gl::kCableElementFlags, ncs)) v = 0;
  std::vector<std::int32_t> use;
  if (!allocate(use, NB, 1000, lpu, ierr)) return;
  const IView used = ipart(gl::kUsedNodes, nloc), lnmap = ipart(gl::kLineNodeMap, nloc),
              mnpc = ipart(gl::kMnpc, lmnpc),
              mpmnpc = ipart(gl::kMpmnpc, static_cast<std::int64_t>(nel) + 1);
  if (ierr < 0) return;
  LOC2GLLN(p.a4.all(), 2 * p.nseg, NB, 0, used.all(), use);
  use.clear();
  std::int32_t nodes = nnod;
  ASM_MNPCLIN(nloc, p.nseg, p.a6.all(), p.a5.all(), mnpc.all(), mpmnpc.all(), nodes, nel,
              lnmap.all(), lmnpc, ncs, rec(gl::kNodalItems), rec(gl::kBottomNodes),
              int_section(SECT, gl::kLineTypeSection).all(), p.a3.all(),
              int_section(SECT, gl::kPartSection).all(), lpu, ierr);
  if (ierr < 0) return;

  const auto a1 = layout::record_view(gl::kHeaderLayout, int_section(SECT, gl::kHeaderSection));
  const IView a9 = int_section(SECT, gl::kNodeSection),
              a10 = int_section(SECT, gl::kNodeBodyRefSection);
  const std::int32_t s2 = a1(gl::kS2);
  const Freedoms f{ipart(gl::kMpndof, static_cast<std::int64_t>(nnod) + 1),
                   ipart(gl::kDofStatus, ndof),
                   ipart(gl::kFixedDofs, ndof),
                   ipart(gl::kMpmceq, static_cast<std::int64_t>(ndof) + 1),
                   ipart(gl::kMpar, gl::kMparWords),
                   ipart(gl::kEquationOfDof, ndof),
                   ipart(gl::kSkyline, ndof)};
  if (ierr < 0) return;
  number_freedoms(nnod, s2, nel, used, lnmap, nloc, a9, mpmnpc, mnpc, f, lpu, ierr);
  if (ierr < 0) return;
  const std::int32_t nnc = rec(gl::kNodalItems), nbot = rec(gl::kBottomNodes);
  const View1<float> rw(W.rwork);
  auto rpart = [&](layout::word_t<gl::kKey2Layout> w, std::int64_t n) {
    return rw.subview(key(KEYS, k, w, NWIDTH), clamp32(n), ierr);
  };
  const IView kinds = ipart(gl::kElementKinds, 2 * static_cast<std::int64_t>(nel)),
              springs = ipart(gl::kSpringRecords, 3 * static_cast<std::int64_t>(nnc)),
              bottom = ipart(gl::kBottomElements, nbot),
              crs = ipart(gl::kElementCrossSections, ncs);
  const View1<float> eleng = rpart(gl::kElementLengths, nel), llen = rpart(gl::kLineLengths, p.nseg);
  if (ierr < 0) return;
  // Must run before GENICOR, which receives the element and segment lengths filled from here, and
  // after number_freedoms, since it is given the freedom starts.
  ASM_GLDDEF(p.a3.all(), int_section(SECT, gl::kLineTypeSection).all(), p.a6.all(),
             int_section(SECT, gl::kPartSection).all(),
             real_section(SECT, gl::kSegmentLengthSection).all(),
             int_section(SECT, gl::kPartRefSection).all(), mpmnpc.all(), mnpc.all(), f.mpndof.all(),
             kinds.all(), springs.all(), bottom.all(), crs.all(), llen.all(), eleng.all(), p.nseg,
             ncs, nnc, nbot, nnod, lpu, ierr);
  if (ierr < 0) return;

  // The line nodes in global axes: a node given in its body's axes moves with the body.
  const View1<float> xln =
      View1<float>(W.rwork).subview(key(KEYS, k, gl::kLineNodeCoordinates, NWIDTH),
                                    clamp32(3 * static_cast<std::int64_t>(nloc)), ierr);
  if (ierr < 0) return;
  const View1<float> b2 = real_section(SECT, gl::kNodeCoordinateSection);
  for (std::int32_t l = 1; l <= nloc; ++l) {
    const std::int32_t g = used(l);
    const std::int32_t kind = a9(2 * g - 1);
    // ESGLIN resolves nodes of these kinds, but no coordinates can be formed for them here, so the
    // set-up stops.
    if (kind < -1) {
      write_line(lpu, Line().x(7).a("Illegal node type: ISTYPE = ").i(kind, 5).str());
      write_line(lpu, Line().x(7).x(27).a("LAB   = ").i(4000, 5).str());
      --ierr;
      return;
    }
    const std::span<const float> local = b2.span(3 * g - 2, 3);
    const std::span<float> out = xln.span(3 * l - 2, 3);
    // The second node word is 1 when the coordinates are given in body axes. They are turned into
    // global directions and the body's position is added: for an unturned body at (10, 0, -5) the
    // point (1, 2, 0) becomes (11, 2, -5). Other nodes, including attached ones given in global
    // axes, are copied as they are.
    if (kind == gl::kAttachedNode && a9(2 * g) == 1) {
      const View1<const float> pos =
          sysdb::record(View1<const float>(POSINI), a10(g), kPosWords, ierr);
      if (ierr < 0) return;
      std::array<float, 9> t{};
      TRAMAT(pos.span(4, 3), t);
      TRGLOB(t, local, out);
      const View1 o(out);
      for (std::int32_t c = 1; c <= 3; ++c) o(c) += pos(c);
    } else {
      std::copy(local.begin(), local.end(), out.begin());
    }
  }
  const View1<double> dw(W.dwork);
  const View1<double> x = dw.subview(key(KEYS, k, gl::kCoordinates, NWIDTH),
                                     clamp32(3 * static_cast<std::int64_t>(nnod)), ierr);
  const View1<double> x2 = dw.subview(key(KEYS, k, gl::kSecondCoordinates, NWIDTH),
                                      clamp32(3 * static_cast<std::int64_t>(nnod)), ierr);
  if (ierr < 0) return;
  GENICOR(p.nseg, p.a6.all(), xln.all(), eleng.all(), p.a5.all(), mnpc.all(), llen.all(), x.all(),
          lpu, ierr);
  if (ierr < 0) return;
  // Both coordinate sets start out equal, so this has to follow GENICOR.
  std::copy(x.begin(), x.end(), x2.begin());
}

// Adds the ends of line system k that hang on body IBDY to the connection tables. NATT runs on
// from one line system to the next, so the caller sets it to zero once per body, not once per
// call. FEGLINI must have filled the node map of system k.
void IGLBDY(std::int32_t& NATT, std::int32_t IBDY, std::int32_t k, const GeneralLineSections& SECT,
            std::span<const std::int32_t> KEYS, std::int32_t NWIDTH,
            std::span<const std::int32_t> IKBDY, std::int32_t NIKBDY, std::span<const float> POS,
            const GeneralLineWork& W, std::int32_t lpu, std::int32_t& ierr) {
  const auto rec = sysdb::record(
      gl::kRecordLayout, CIView(int_section(SECT, gl::kLineSystemSection)), k, gl::kRecordWords);
  const LineParts p = line_parts(SECT, rec, ierr);
  if (ierr < 0) return;
  const auto body = sysdb::record(sysdb::kbdy::kLayout, CIView(IKBDY), IBDY, NIKBDY);
  const IView a9 = int_section(SECT, gl::kNodeSection),
              a10 = int_section(SECT, gl::kNodeBodyRefSection),
              a15 = int_section(SECT, gl::kLineNumberSection);
  const View1<float> b2 = real_section(SECT, gl::kNodeCoordinateSection);
  const View1<const float> pos(POS);
  const CIView lnmap =
      CIView(W.iwork).subview(key(KEYS, k, gl::kLineNodeMap, NWIDTH), rec(gl::kLineNodes), ierr);
  if (ierr < 0) return;
  for (std::int32_t s = 1; s <= p.nseg; ++s) {
    for (std::int32_t e = 1; e <= 2; ++e) {
      const std::int32_t g = p.a4(2 * (s - 1) + e);
      if (a9(2 * g - 1) != gl::kAttachedNode || a10(g) != IBDY) continue;
      ++NATT;
      // KEYGLD's count fixes how many entries the body owns. One more would fall into the entries
      // of the next body, so the mismatch is reported before anything is written.
      if (NATT > body(kb::kLineEnds)) {
        write_line(lpu, "");
        write_line(lpu, "       ***ERROR ***");
        write_line(lpu, "       Mismatch between number of elements ");
        write_line(lpu, Line().x(7).a(" attached to body no   :").i(IBDY, 5).str());
        write_line(lpu, Line().x(7).a("general line system no :").i(k, 5).str());
        write_line(lpu, Line().x(7).a("ILGBDY  =").i(NATT, 5).str());
        write_line(lpu, Line().x(7).a("NEL2BDY =").i(body(kb::kLineEnds), 5).str());
        --ierr;
        return;
      }
      // With a first entry of 3, the body's second attachment goes to entry 4.
      const std::int64_t entry = static_cast<std::int64_t>(body(kb::kFirstLineEnd)) + NATT - 1;
      const auto iatt =
          sysdb::record(gl::kConnectionLayout, IView(W.iatt), entry, kAttachInts, ierr);
      const auto ratt = sysdb::record(gl::kConnectionResultLayout, View1<float>(W.ratt), entry,
                                      kAttachReals, ierr);
      if (ierr < 0) return;
      const std::int32_t flag = a9(2 * g);
      iatt(gl::kConnectedSystem) = k;
      iatt(gl::kConnectedLine) = a15(p.first + s - 1);
      // End 1 takes the first element of the segment's range and end 2 the last, because a6 stores
      // the range as a pair in that order.
      iatt(gl::kConnectedElement) = p.a6(2 * (s - 1) + e);
      iatt(gl::kConnectedEnd) = e;
      // Two steps: a5 gives the line node's local number, and lnmap turns that into the finite
      // element node.
      iatt(gl::kConnectedNode) = lnmap(p.a5(2 * (s - 1) + e));
      iatt(gl::kConnectedFrame) = flag;
      // The attachment point in body axes.
      const std::span<float> point = ratt.span(gl::kAttachmentPoint, 3);
      if (flag == 1) {
        const std::span<const float> local = b2.span(3 * g - 2, 3);
        std::copy(local.begin(), local.end(), point.begin());
      } else {
        // A point given in global axes is made relative to the body first and then turned into its
        // axes, the reverse of the order in FEGLINI. For an unturned body at (10, 0, -5), the
        // point (11, 2, -5) gives (1, 2, 0).
        std::array<float, 9> t{};
        TRAMAT(pos.span(4, 3), t);
        std::array<float, 3> d{};
        const View1 dv(d);
        for (std::int32_t c = 1; c <= 3; ++c) dv(c) = b2(3 * g - 3 + c) - pos(c);
        TRLOC(t, d, point);
      }
    }
  }
}

// Fills the work arrays, then the attachment tables, then the body states, and finally calls the
// solver. It needs the key blocks and body records left by ESGLIN, and work arrays of at least the
// sizes stored there.
void GLSINI(std::span<const std::int32_t> ISYS, std::span<std::int32_t> IKBDY,
            std::span<const float> POSINI, const GeneralLineSections& SECT,
            std::span<std::int32_t> KEYS, const GeneralLineWork& W, std::int32_t NBDY,
            std::int32_t NIKBDY, std::int32_t NL, std::int32_t NB, std::int32_t NG,
            std::int32_t NWIDTH, std::int32_t NATT, std::int32_t lpu, std::int32_t& ierr) {
  const auto isys = layout::record_view(sy::kLayout, CIView(ISYS));
  ierr = 0;
  // The nodal components' spring tables (forces, then coordinates), where the cable solver
  // reads them.
  if (NL >= 1) {
    const View1<float> b6 = real_section(SECT, gl::kSpringTableSection);
    // The first line's key is enough, since gl_work_layout stores the same start for all of them.
    // Without a line system there is no key block to read, hence the test on NL.
    const View1<double> to = View1<double>(W.dwork).subview(
        key(KEYS, 1, gl::kSpringTables, NWIDTH), clamp32(2 * static_cast<std::int64_t>(NG)), ierr);
    if (ierr < 0) return ERRMES("GLSINI", 1000, lpu, ierr);
    for (std::int32_t i = 1; i <= to.size(); ++i) to(i) = static_cast<double>(b6(i));
  }
  // All line systems are completed before the bodies are visited, because IGLBDY reads the node
  // map from the work array.
  for (std::int32_t k = 1; k <= NL; ++k) {
    FEGLINI(k, SECT, KEYS, NWIDTH, NB, POSINI, W, lpu, ierr);
    if (ierr < 0) return ERRMES("GLSINI", 2000, lpu, ierr);
  }
  for (std::int32_t j = 1; j <= NBDY; ++j) {
    // A body without line ends has no entries of its own; its stored start belongs to the next
    // body.
    if (sysdb::record(sysdb::kbdy::kLayout, IView(IKBDY), j, NIKBDY)(kb::kLineEnds) == 0) continue;
    const std::span<const float> pos =
        sysdb::record(View1<const float>(POSINI), j, kPosWords).all();
    std::int32_t natt = 0;
    for (std::int32_t k = 1; k <= NL; ++k) {
      IGLBDY(natt, j, k, SECT, KEYS, NWIDTH, IKBDY, NIKBDY, pos, W, lpu, ierr);
      if (ierr < 0) return ERRMES("GLSINI", 4000, lpu, ierr);
    }
  }
  // The bodies' states for the solver: position and angles, then six zero velocities.
  std::vector<double> states;
  try {
    // A negative body count is treated as zero. Zeroing the whole array supplies the velocities,
    // so the loop below sets just the first six words of each state.
    states.assign(bs::kWords * static_cast<std::size_t>(std::max(NBDY, 0)), 0.0);
  } catch (const std::bad_alloc&) {
    allocation_error(1, 5000, lpu, ierr);
    return;
  }
  const View1<const float> posini(POSINI);
  for (std::int32_t j = 1; j <= NBDY; ++j) {
    const View1<const float> pos = sysdb::record(posini, j, kPosWords);
    const bs::Record<double> s = bs::of(View1{states}, j);
    for (std::int32_t c = 1; c <= kPosWords; ++c) s.at(bs::kX, c - 1) = static_cast<double>(pos(c));
  }
  std::array<std::int32_t, 2> allocation = {0, 0};
  std::array<std::int32_t, 4> spare{};
  // Comes last because it is handed the arrays filled above: the keys, the work areas, the
  // connection tables and the body states.
  DP_CABLE_SOLVER(
      0, 2, 0, 0, 1, 0, isys(sy::ICUSTA), isys(sysdb::isys_reader::kHlaLinked), NL,
      isys(sy::kGlCountF),
      layout::record_view(gl::kHeaderLayout,
                          int_section(SECT, gl::kHeaderSection))(gl::kCrossSectionRecordLength),
      isys(sy::kGlCountE), NWIDTH, NBDY, NATT, states, allocation, IKBDY, NIKBDY, SECT.a[1],
      SECT.a[6], SECT.a[7], SECT.b[0], SECT.b[2], SECT.b[3], SECT.b[7], KEYS, W.iwork, W.rwork,
      W.dwork, W.iatt, W.ratt, W.fbody, W.ipelfo, W.fout, spare, lpu, ierr);
  if (ierr < 0) ERRMES("GLSINI", 5000, lpu, ierr);
}

}  // namespace orva
