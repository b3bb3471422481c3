#include "cosim/hla_slender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string_view>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cosim/hla_records.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "numerics/coordinate_transforms.h"
#include "runadmin/print_pages.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"
#include "sysdesc/general_lines.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using CIView = View1<const I32>;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace kd = sysdb::kdhf;
namespace rd = sysdb::rdhf;
namespace gl = sysdb::gline;
using V3 = std::array<float, 3>;

constexpr float kPi = 3.1415927f;
constexpr I32 kNres = 1;
constexpr I32 kTextWords = 30;

void too_short(I32 lpu, I32& ierr) {
  ierr = -1;
  write_line(lpu, "     Slender-system data outside its tables or buffers");
}

// The segment-list entries (kind, elements) of line `line` (a number of A11), or empty.
CIView segment_entries(CIView a11, CIView a12, I32 line) {
  const I32 first = a11.get_or(2 * static_cast<std::int64_t>(line) - 1, 0);
  const I32 count = a11.get_or(2 * static_cast<std::int64_t>(line), 0);
  if (first < 1 || count < 0) return {};
  const std::int64_t start = 2 * static_cast<std::int64_t>(first) - 1;
  if (start + 2 * static_cast<std::int64_t>(count) - 1 > a12.size()) return {};
  return CIView(a12.data() + (start - 1), 2 * count);
}

// ---- The walk ---------------------------------------------------------------------------
// What the walk reads of the work array.
struct SlenderData {
  std::span<I32> iwa;
  CIView isys, kbdy, texts, kdhf, groups;
  View1<const float> rdhf;
  View1<const double> state, bodtra;
  I32 nbdy = 0, nikbdy = 0;
  I32 lpu = 0;
};

SlenderData slender_data(std::span<I32> iwa, I32 lpu) {
  SlenderData d;
  d.iwa = iwa;
  d.isys = dms::array_view<const I32>(iwa, ip::ISYS);
  d.kbdy = dms::array_view<const I32>(iwa, ip::KBDY);
  d.texts = dms::array_view<const I32>(iwa, ip::kTexts);
  d.kdhf = dms::array_view<const I32>(iwa, ip::KDHF);
  d.rdhf = dms::array_view<const float>(iwa, ip::RDHF);
  d.groups = dms::array_view<const I32>(iwa, ip::kSlenderGroups);
  d.state = dms::array_view<const double>(iwa, dynarr::STATEW);
  d.bodtra = dms::array_view<const double>(iwa, dynarr::BODTRA);
  d.nbdy = d.isys(sy::NBDY);
  d.nikbdy = d.isys(sy::NIKBDY);
  d.lpu = lpu;
  return d;
}

I32 body_word(const SlenderData& d, I32 b, I32 w) {
  return d.kbdy.get_or(kb::word(b, w, d.nikbdy), 0);
}

// Body b's rotation (single precision, column by column) and position.
struct BodyFrame {
  std::array<float, 9> t{};
  V3 origin{};
  V3 global(const V3& p) const {
    V3 g{};
    TRGLOB(t, p, g);
    for (std::size_t i = 0; i < 3; ++i) g[i] += origin[i];
    return g;
  }
};
BodyFrame body_frame(const SlenderData& d, I32 b) {
  BodyFrame f;
  const View1<float> t(f.t);
  for (I32 i = 1; i <= 9; ++i) t(i) = static_cast<float>(d.bodtra.get_or(9 * (b - 1) + i, 0.0));
  for (I32 i = 1; i <= 3; ++i) {
    View1<float>(f.origin)(i) = static_cast<float>(d.state.get_or(12 * (b - 1) + i, 0.0));
  }
  return f;
}

// The text-store word of object-text block k (30 words each, behind the body blocks).
std::int64_t object_text_word(const SlenderData& d, std::int64_t block) {
  return static_cast<std::int64_t>(d.isys(sr::kSystemTextWordCount)) +
         static_cast<std::int64_t>(d.isys(sy::NTXBDY)) * d.nbdy + (block - 1) * kTextWords + 1;
}
// The blocks of the coupling, specified-force, external-force, thruster and positioning texts
// and of the distributed-element groups' descriptions.
std::int64_t blocks_before_groups(const SlenderData& d) {
  const CIView s = d.isys;
  return 3 * static_cast<std::int64_t>(s(sy::NCPL)) + 2 * static_cast<std::int64_t>(s(sy::NNSPF)) +
         2 * static_cast<std::int64_t>(s(sr::kExternalForceTotal)) + s(sr::kThrusterTexts) +
         s(sr::kPositioningTexts) + s(sr::kSlenderGroupCount);
}
// The export name of the k-th distributed-element group of the system, and of general-line
// system k, where their readers store them.
std::int64_t group_name_word(const SlenderData& d, I32 k) {
  return object_text_word(d, blocks_before_groups(d) + k);
}
std::int64_t line_system_name_word(const SlenderData& d, I32 k) {
  return object_text_word(d, blocks_before_groups(d) + d.isys(sr::kSlenderGroupCount) + k);
}

// The scratch every object's first values are built in, and the running counts.
struct Fill {
  HlaObjects& o;
  I32 n = 0, e = 0, s = 0, l = 0;  // nodes, elements, segments, lines so far
  bool room = true;
  void node(const V3& p) {
    const std::size_t at = 3 * static_cast<std::size_t>(n);
    if (at + 3 > o.points.size()) return void(room = false);
    for (std::size_t i = 0; i < 3; ++i) o.points[at + i] = static_cast<double>(p[i]);
    ++n;
  }
  // An element joining nodes a and b with result r.
  void element(I32 a, I32 b, double r) {
    const auto at = static_cast<std::size_t>(e);
    if (at >= o.values.size() || 2 * at + 2 > o.node_element_map.size()) return void(room = false);
    o.values[at] = r;
    o.node_element_map[2 * at] = a;
    o.node_element_map[2 * at + 1] = b;
    ++e;
  }
  void segment(I32 first, I32 last, double diameter, double capacity) {
    const auto at = static_cast<std::size_t>(s);
    if (at >= o.segment_diameters.size() || 2 * at + 2 > o.element_segment_map.size()) {
      return void(room = false);
    }
    o.segment_diameters[at] = diameter;
    o.segment_capacities[at] = capacity;
    o.element_segment_map[2 * at] = first;
    o.element_segment_map[2 * at + 1] = last;
    ++s;
  }
  void line(I32 first, I32 last) {
    const auto at = static_cast<std::size_t>(l);
    if (2 * at + 2 > o.element_line_map.size()) return void(room = false);
    o.element_line_map[2 * at] = first;
    o.element_line_map[2 * at + 1] = last;
    ++l;
  }
};

// One walk of the exported items; `item` is called per exported item with its counts, name,
// the table entry to set and a filler of its first values (run only in the first-value pass).
enum class Pass { kRegister, kFirstValues };

struct Walk {
  const SlenderData& d;
  Pass pass;
  I32& ierr;
  std::array<char, 120> name{};

  template <class FillValues>
  void item(const SlenderCounts& c, std::string_view item_name, HlaObjectTable& table, I32 row,
            I32 column, FillValues&& fill_values) {
    HlaObjects& o = hla_objects();
    if (pass == Pass::kRegister) {
      View1<I32> m(o.slender_maxima);
      m(1) = std::max(m(1), c.lines);
      m(2) = std::max(m(2), c.segments);
      m(3) = std::max(m(3), c.elements);
      m(4) = std::max(m(4), c.nodes);
      I32 object = -1;
      const std::array<I32, 8> sizes = slender_sizes(c);
      hla_register(item_name, HlaClass::SlenderSystem, sizes, object, d.lpu, ierr);
      if (ierr != 0) return;
      if (!table.set(row, column, object)) too_short(d.lpu, ierr);
      return;
    }
    const I32 object = table.at(row, column);
    Fill f{o};
    fill_values(f);
    if (!f.room || f.n != c.nodes || f.e != c.elements || f.s != c.segments ||
        f.l != c.lines) {
      return too_short(d.lpu, ierr);
    }
    send(object, c);
  }

  void send(I32 object, const SlenderCounts& c) {
    HlaObjects& o = hla_objects();
    const auto h = o.class_attribute_handles(HlaClass::SlenderSystem);
    const View1<const I32> a(h);
    const auto n = [](I32 k) { return static_cast<std::size_t>(std::max(k, 0)); };
    o.system_info = {c.nodes, c.elements, c.segments, c.lines, kNres};
    const auto ints = [&](I32 attr, const std::vector<I32>& v, std::size_t k) {
      if (ierr == 0) UPDATE_INTEGER_ATTRIBUTE(object, attr, std::span(v).first(k), ierr);
    };
    const auto reals = [&](I32 attr, const std::vector<double>& v, std::size_t k) {
      if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, attr, std::span(v).first(k), ierr);
    };
    UPDATE_INTEGER_ATTRIBUTE(object, a(1), o.system_info, ierr);
    reals(a(2), o.points, 3 * n(c.nodes));
    reals(a(3), o.values, kNres * n(c.elements));
    reals(a(4), o.segment_diameters, n(c.segments));
    reals(a(5), o.segment_capacities, n(c.segments));
    ints(a(6), o.node_element_map, 2 * n(c.elements));
    ints(a(7), o.element_segment_map, 2 * n(c.segments));
    ints(a(8), o.element_line_map, 2 * n(c.lines));
    if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
    if (ierr != 0) hla_bridge_failure(120, d.lpu, ierr);
  }
};

// ---- Distributed-element groups -----------------------------------------------------------
struct DistributedElement {
  I32 strips = 0;
  float size = 0.0f;
  V3 p1{}, p2{};
};

DistributedElement distributed_element(const SlenderData& d, I32 b, I32 e) {
  const I32 nik = d.isys(sy::NIKDHF), nir = d.isys(sy::NIRDHF);
  const std::int64_t k0 = body_word(d, b, kb::kSlenderStart) + static_cast<std::int64_t>(e - 1) * nik;
  const std::int64_t r0 = body_word(d, b, kb::kRdhfStart) + static_cast<std::int64_t>(e - 1) * nir;
  DistributedElement x;
  x.strips = d.kdhf.get_or(k0 + kd::NSTRIP - 1, 0);
  x.size = d.rdhf.get_or(r0 + rd::SPEVOL - 1, 0.0f);
  for (std::size_t i = 0; i < 3; ++i) {
    x.p1[i] = d.rdhf.get_or(r0 + rd::XEL1 - 1 + static_cast<std::int64_t>(i), 0.0f);
    x.p2[i] = d.rdhf.get_or(r0 + rd::XEL2 - 1 + static_cast<std::int64_t>(i), 0.0f);
  }
  return x;
}

// The diameter of a distributed element: of its cross-section (slender), or of the cylinder of
// its volume as long as it is wide (fixed body); 0.1 for small ones.
float distributed_diameter(const DistributedElement& x) {
  if (x.strips > 0) return x.size < 0.007854f ? 0.1f : 2.0f * std::sqrt(x.size / kPi);
  return x.size < 0.0007854f ? 0.1f : std::cbrt(4.0f * x.size / kPi);
}

void walk_distributed(Walk& w) {
  const SlenderData& d = w.d;
  HlaObjects& o = hla_objects();
  const I32 width = 2 * d.isys(sy::kSlenderGroupRoom);
  I32 system_group = 0;
  for (I32 b = 1; b <= d.nbdy && w.ierr == 0; ++b) {
    const I32 ngroups = std::min(body_word(d, b, kb::kSlenderGroups), width / 2);
    const std::int64_t g0 = static_cast<std::int64_t>(b - 1) * width;
    I32 cursor = 0;  // elements of the body's groups before this one
    for (I32 g = 1; g <= ngroups && w.ierr == 0; ++g) {
      ++system_group;
      const I32 nel = std::max(d.groups.get_or(g0 + 2 * g - 1, 0), 0);
      const bool exported = d.groups.get_or(g0 + 2 * g, 0) == 1;
      const I32 first = cursor;
      cursor += nel;
      if (!exported) continue;
      SlenderCounts c{1, nel, 0, 0};
      for (I32 e = first + 1; e <= first + nel; ++e) {
        const I32 m = std::max(distributed_element(d, b, e).strips, 0);
        c.elements += m > 0 ? m : 1;
        c.nodes += (m > 0 ? m : 1) + 1;
      }
      const std::string_view name = hla_text(d.texts, group_name_word(d, system_group), w.name);
      w.item(c, name, o.slender_groups, b, g, [&](Fill& f) {
        const BodyFrame frame = body_frame(d, b);
        const float capacity = 100.0f * o.HLA_FORCE_FACTOR;
        for (I32 e = first + 1; e <= first + nel; ++e) {
          DistributedElement x = distributed_element(d, b, e);
          const float dia = distributed_diameter(x);
          const I32 m = x.strips > 0 ? x.strips : 1;
          if (x.strips <= 0) {
            // Drawn as one element of length d centred on the position, along its x axis.
            V3 u{x.p2[0] - x.p1[0], x.p2[1] - x.p1[1], x.p2[2] - x.p1[2]};
            const float len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
            for (float& ui : u) ui = len > 0.0f ? ui / len : 0.0f;
            for (std::size_t i = 0; i < 3; ++i) {
              x.p2[i] = x.p1[i] + 0.5f * dia * u[i];
              x.p1[i] = x.p1[i] - 0.5f * dia * u[i];
            }
          }
          const V3 a = frame.global(x.p1), z = frame.global(x.p2);
          const I32 n0 = f.n + 1, e0 = f.e + 1;
          f.node(a);
          for (I32 j = 1; j < m; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(m);
            f.node({a[0] + t * (z[0] - a[0]), a[1] + t * (z[1] - a[1]), a[2] + t * (z[2] - a[2])});
          }
          f.node(z);
          for (I32 j = 0; j < m; ++j) f.element(n0 + j, n0 + j + 1, 0.0);
          f.segment(e0, f.e, dia, capacity);
        }
        f.line(1, f.e);
      });
    }
  }
}

// ---- General-line systems -------------------------------------------------------------------
struct GeneralLineData {
  GeneralLineSections sect;
  CIView keys;
  CIView iwork;
  View1<const double> dwork;
  I32 width = 0;
  I32 lcrs = 0;
};

GeneralLineData general_line_data(const SlenderData& d) {
  GeneralLineData g;
  const std::span<I32> offsets = dms::array_view<I32>(d.iwa, ip::kGlOffsets).all();
  if (offsets.empty()) return g;
  g.sect = general_line_sections(offsets, d.isys(sy::kGlOffsetWords),
                                 dms::array_view<I32>(d.iwa, ip::kGlIntegers).all(),
                                 dms::array_view<float>(d.iwa, ip::kGlReals).all());
  g.keys = dms::array_view<const I32>(d.iwa, ip::kGlKeyBlocks);
  g.iwork = dms::array_view<const I32>(d.iwa, ip::kGlIntWork);
  g.dwork = dms::array_view<const double>(d.iwa, ip::kGlDoubleWork);
  g.width = d.isys(sy::kGlKeyBlockWidth);
  g.lcrs = CIView(g.sect.a[0]).get_or(gl::kCrossSectionRecordLength, 0);
  return g;
}

// The part of a work area from key word w of block `block` of system k to the area's end.
template <class T>
std::span<const T> work_part(const GeneralLineData& g, View1<const T> area, I32 k, I32 block,
                             I32 w) {
  const I32 at = g.keys.get_or(gl::key_word(k, block, w, g.width), 0);
  if (at < 1 || at > area.size()) return {};
  return area.from(at).all();
}

void walk_general_lines(Walk& w) {
  const SlenderData& d = w.d;
  const I32 nl = d.isys(sy::NLGEN);
  if (nl < 1) return;
  HlaObjects& o = hla_objects();
  const GeneralLineData g = general_line_data(d);
  I32 iexp = 0, nlin = 0, nseg = 0, nel = 0, nnod = 0, copy = 0;
  for (I32 k = 1; k <= nl && w.ierr == 0; ++k) {
    GET_SYSTEMINFO_GLSY(0, g.sect.a[1], g.sect.a[2], g.sect.a[10], g.sect.a[11], k, 0, iexp, nlin,
                        nseg, nel, nnod, copy);
    if (iexp != 1) continue;
    const std::string_view name = hla_text(d.texts, line_system_name_word(d, k), w.name);
    w.item({nlin, nseg, nel, nnod}, name, o.line_systems, k, 1, [&](Fill& f) {
      const std::span<const I32> mnpc = work_part(g, g.iwork, k, 1, gl::kMnpc);
      const std::span<const I32> mpmnpc = work_part(g, g.iwork, k, 1, gl::kMpmnpc);
      const std::span<const double> x = work_part(g, g.dwork, k, 3, gl::kCoordinates);
      const std::span<const double> fel = work_part(g, g.dwork, k, 3, gl::kEndForces);
      INIT_GENLIN_SYSTEM(g.sect.a[1], g.sect.a[2], g.sect.a[5], g.sect.a[10], g.sect.a[11],
                         g.sect.a[12], g.sect.b[2], mnpc, mpmnpc, x, fel, k, nlin, nel, nnod,
                         kNres, g.lcrs, o.HLA_FORCE_FACTOR, o.element_line_map,
                         o.element_segment_map, o.node_element_map, o.segment_diameters,
                         o.segment_capacities, o.points, o.values, d.lpu, w.ierr);
      if (w.ierr != 0) return void(f.room = false);
      f.n = nnod, f.e = nel, f.s = nseg, f.l = nlin;
    });
  }
}

// ---- Positioning systems and couplings ------------------------------------------------------
// Whether any positioning element or coupling of the system is exported: their first values
// are not built yet.
bool positioning_exported(const SlenderData& d) {
  const CIView kelm = dms::array_view<const I32>(d.iwa, ip::KELM);
  const I32 nfixbd = d.isys(sy::NFIXBD);
  for (I32 b = 1; b <= d.nbdy; ++b) {
    for (I32 k = 1; k <= body_word(d, b, kb::NELM); ++k) {
      const I32 at = body_word(d, b, static_cast<I32>(kb::element_int_word(nfixbd, k)));
      const I32 type = kelm.get_or(at, 0);
      const I32 word = type == sysdb::kelm::kBumper ? 6
                       : type >= sysdb::kelm::kCatenaryCharacteristic &&
                               type <= sysdb::kelm::kLastCatenaryLine
                           ? sysdb::kelm_catenary::kHlaExport
                           : 9;
      if (type >= 1 && kelm.get_or(at + word - 1, 0) == 1) return true;
    }
  }
  return false;
}

bool couplings_exported(const SlenderData& d) {
  const CIView kcpl = dms::array_view<const I32>(d.iwa, ip::KCPL);
  const I32 n = d.isys(sy::NIKCPL);
  for (I32 c = 1; c <= d.isys(sy::NCPL); ++c) {
    if (hla_word(kcpl, c, n, sysdb::kcpl::kHlaExport) == 1) return true;
  }
  return false;
}

void run_walk(std::span<I32> iwa, Pass pass, I32 lpu, I32& ierr) {
  ierr = 0;
  const SlenderData d = slender_data(iwa, lpu);
  if (positioning_exported(d) || couplings_exported(d)) {
    return option_not_yet_implemented("HLA_SLENDER_SYSTEMS", lpu, ierr);
  }
  Walk w{d, pass, ierr};
  walk_distributed(w);
  if (ierr == 0) walk_general_lines(w);
}

}  // namespace

std::array<I32, 8> slender_sizes(const SlenderCounts& c) {
  return {5, 3 * c.nodes, kNres * c.elements, c.segments, c.segments, 2 * c.elements,
          2 * c.segments, 2 * c.lines};
}

void GET_SYSTEMINFO_GLSY(I32 ICOPY, std::span<const I32> LINREC, std::span<const I32> A3,
                         std::span<const I32> A11, std::span<const I32> A12, I32 ISYS, I32 IREQ,
                         I32& IEXP, I32& NLIN, I32& NSEG, I32& NEL, I32& NNOD, I32& ICOPYOUT) {
  ICOPYOUT = ICOPY;
  const CIView rec(LINREC), a3(A3);
  const std::int64_t r0 = static_cast<std::int64_t>(gl::kRecordWords) * (ISYS - 1);
  IEXP = rec.get_or(r0 + gl::kHlaExport, 0);
  if (IEXP != 1 && IREQ != 1) return;
  NLIN = rec.get_or(r0 + gl::kSegments, 0);
  NEL = rec.get_or(r0 + gl::kElements, 0);
  NNOD = rec.get_or(r0 + gl::kFeNodes, 0);
  const I32 first = rec.get_or(r0 + gl::kFirstSegment, 0);
  NSEG = 0;
  for (I32 j = 0; j < NLIN; ++j) {
    const CIView entries = segment_entries(CIView(A11), CIView(A12), a3.get_or(first + j, 0));
    for (I32 i = 1; i <= entries.size() / 2; ++i) {
      if (entries(2 * i - 1) == gl::kCableSection) ++NSEG;
    }
  }
}

void INIT_GENLIN_SYSTEM(std::span<const I32> LINREC, std::span<const I32> A3,
                        std::span<const I32> A6, std::span<const I32> A11,
                        std::span<const I32> A12, std::span<const I32> A13,
                        std::span<const float> CRS, std::span<const I32> MNPC,
                        std::span<const I32> MPMNPC, std::span<const double> X,
                        std::span<const double> FEL, I32 ISYS, I32 NLIN, I32 NEL, I32 NNOD,
                        I32 NRES, I32 LCRS, float FACTOR, std::span<I32> IELLIN,
                        std::span<I32> IELSEG, std::span<I32> IELNOD, std::span<double> SEGDIA,
                        std::span<double> SEGCAP, std::span<double> XBUF, std::span<double> RBUF,
                        I32 LPU, I32& ierr) {
  ierr = 0;
  const CIView rec(LINREC), a3(A3), a6(A6), a12(A12), a13(A13), mnpc(MNPC), mp(MPMNPC);
  const View1<const float> crs(CRS);
  const View1<I32> iellin(IELLIN), ielseg(IELSEG), ielnod(IELNOD);
  const View1<double> dia(SEGDIA), cap(SEGCAP), r(RBUF);
  const I32 first = rec.get_or(static_cast<std::int64_t>(gl::kRecordWords) * (ISYS - 1) +
                                   gl::kFirstSegment,
                               0);
  if (NLIN < 0 || NEL < 0 || NRES < 1 || 2 * static_cast<std::int64_t>(NLIN) > iellin.size() ||
      2 * static_cast<std::int64_t>(NEL) > ielnod.size() ||
      static_cast<std::int64_t>(NRES) * NEL > r.size() || mp.size() < NEL) {
    return too_short(LPU, ierr);
  }
  // 1. Segments: element numbers run over the kind-1 entries only.
  I32 m = 1, k = 0;
  for (I32 j = 0; j < NLIN; ++j) {
    const I32 line = a3.get_or(first + j, 0);
    const CIView entries = segment_entries(CIView(A11), a12, line);
    const I32 entry0 = CIView(A11).get_or(2 * static_cast<std::int64_t>(line) - 1, 0);
    for (I32 i = 1; i <= entries.size() / 2; ++i) {
      if (entries(2 * i - 1) != gl::kCableSection) continue;
      const I32 n = entries(2 * i);
      ++k;
      const std::int64_t c0 =
          static_cast<std::int64_t>(a13.get_or(entry0 + i - 1, 0) - 1) * LCRS;
      if (2 * static_cast<std::int64_t>(k) > ielseg.size() || k > dia.size() ||
          k > cap.size() || c0 < 0 || c0 + gl::TENCAP > crs.size()) {
        return too_short(LPU, ierr);
      }
      ielseg(2 * k - 1) = m;
      ielseg(2 * k) = m + n - 1;
      m += n;
      dia(k) = static_cast<double>(crs(static_cast<I32>(c0) + gl::kStiffDiameter));
      cap(k) = static_cast<double>(crs(static_cast<I32>(c0) + gl::TENCAP)) *
               static_cast<double>(FACTOR);
    }
  }
  // 2. Lines: each line-list entry's element range as the line set-up numbered it.
  for (I32 j = 1; j <= NLIN; ++j) {
    const std::int64_t at = 2 * static_cast<std::int64_t>(first + j - 1) - 1;
    iellin(2 * j - 1) = a6.get_or(at, 0);
    iellin(2 * j) = a6.get_or(at + 1, 0);
  }
  // 3. Elements' nodes; a single-node element joins its node to itself.
  for (I32 e = 1; e <= NEL; ++e) {
    const I32 p = mp(e);
    const I32 q = e < mp.size() ? mp(e + 1) : p + 2;
    const I32 a = mnpc.get_or(p, 0);
    ielnod(2 * e - 1) = a;
    ielnod(2 * e) = q - p >= 2 ? mnpc.get_or(p + 1, a) : a;
  }
  // 4., 5. Coordinates and results.
  gls_responses(X, FEL, NNOD, NEL, NRES, FACTOR, XBUF, RBUF, LPU, ierr);
}

void hla_register_slender_systems(std::span<I32> IWA, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  o.slender_maxima = {0, 0, 0, 0};
  run_walk(IWA, Pass::kRegister, LPU, ierr);
  if (ierr != 0) return;
  try {
    o.size_slender_buffers();
  } catch (const std::bad_alloc&) {
    PRITEX("ALLOCATION OF HLA ARRAY FAILED", LPU);
    ierr = -1;
  }
}

void hla_first_values_slender_systems(std::span<I32> IWA, I32 LPU, I32& ierr) {
  run_walk(IWA, Pass::kFirstValues, LPU, ierr);
}

}  // namespace orva
