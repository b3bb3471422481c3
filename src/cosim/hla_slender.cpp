/*
 * Turns mooring lines, contact elements, couplings, distributed elements and general-line systems
 * into objects of the HLA class SlenderSystem, each made of nodes, elements, segments and lines.
 * The same walk runs twice. The first pass counts each item's parts, registers an object for it,
 * stores the object number in a table and keeps the largest counts, from which the shared buffers
 * are sized. The second pass looks the numbers up again, fills the buffers item by item and sends
 * them. Both passes must therefore run in this order and with the same selection of items. The
 * buffers and tables live in the object that hla_objects() returns, and a nonzero ierr stops the
 * walk.
 */
#include "cosim/hla_slender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "dialogue/switch_table.h"
#include "base/format.h"
#include "base/units.h"
#include "cosim/hla_records.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "lines/catenary_record.h"
#include "lines/line_profile.h"
#include "numerics/coordinate_transforms.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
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
namespace bs = body_state;
using V3 = std::array<float, 3>;

// Results per element. Fill::element stores one value at index e, so a larger number here would
// also need a stride in Fill.
constexpr I32 kNres = 1;
constexpr I32 kTextWords = 30;

// The record whose first word is word `first` of `array`, to the array's end; empty where
// `first` lies outside the array, so that its reads give their fallback.
template <class Kind, class T>
layout::Record<Kind, T> record_from(View1<T> array, std::int64_t first) {
  // The test is made in 64 bits before the cast below, so a start word computed from a large index
  // is refused instead of wrapping into a valid one.
  if (first < 1 || first > array.size()) return {};
  return layout::Record<Kind, T>(array.from(static_cast<std::int32_t>(first)));
}
// The table argument serves only to deduce Kind, so that callers can pass a layout constant
// instead of spelling out its type; its contents are not read.
template <class Kind, std::size_t N, class T>
layout::Record<Kind, T> record_from(const layout::Table<Kind, N>&, View1<T> array,
                                    std::int64_t first) {
  return record_from<Kind>(array, first);
}
// Word k (from 0) of the block of `rec` that starts at w, or `fallback` outside the record.
template <class Kind, class T>
std::remove_const_t<T> at_or(layout::Record<Kind, T> rec, layout::WordOf<Kind> w, std::int64_t k,
                             std::remove_const_t<T> fallback) {
  // position() less the base is the block's offset from 0. It is tested first so that from(w) is
  // not asked for a start beyond the record; get_or then covers a k that runs past the end.
  if (w.position() - Kind::base >= rec.size()) return fallback;
  return rec.from(w).get_or(k + 1, fallback);
}

// Shared failure exit for data that does not fit. It returns nothing, so a void caller can write
// `return too_short(...)`; the loops of the walk test ierr and stop there.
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
  // With first = 4 and count = 2, start is 7 and the last word needed is 10, so A12 must hold at
  // least 10 words. A count of 0 gives an empty view, which callers see as a line without
  // segments.
  if (start + 2 * static_cast<std::int64_t>(count) - 1 > a12.size()) return {};
  return CIView(a12.data() + (start - 1), 2 * count);
}

// ---- The walk ---------------------------------------------------------------------------
// What the walk reads of the work array.
struct SlenderData {
  // Kept writable because general_line_data takes non-const views of the general-line arrays from
  // it.
  std::span<I32> iwa;
  layout::RecordOf<sy::kLayout, const I32> isys;
  // `groups` holds two words per distributed-element group, its number of elements and its export
  // flag, in one row of fixed width per body.
  CIView kbdy, texts, kdhf, groups;
  View1<const float> rdhf, profiles;
  View1<const double> state, bodtra;
  // Number of bodies, and the words each body's block takes in kbdy.
  I32 nbdy = 0, nikbdy = 0;
  I32 lpu = 0;
};

// Run afresh at the start of each pass, so the second pass does not lean on views taken in the
// first.
SlenderData slender_data(std::span<I32> iwa, I32 lpu) {
  SlenderData d;
  d.iwa = iwa;
  d.isys = layout::record_view(sy::kLayout, dms::array_view<const I32>(iwa, ip::ISYS));
  d.kbdy = dms::array_view<const I32>(iwa, ip::KBDY);
  d.texts = dms::array_view<const I32>(iwa, ip::kTexts);
  d.kdhf = dms::array_view<const I32>(iwa, ip::KDHF);
  d.rdhf = dms::array_view<const float>(iwa, ip::RDHF);
  d.groups = dms::array_view<const I32>(iwa, ip::kSlenderGroups);
  d.profiles = dms::array_view<const float>(iwa, ip::kLineProfiles);
  d.state = dms::array_view<const double>(iwa, dynarr::STATEW);
  d.bodtra = dms::array_view<const double>(iwa, dynarr::BODTRA);
  d.nbdy = d.isys(sy::NBDY);
  d.nikbdy = d.isys(sy::NIKBDY);
  d.lpu = lpu;
  return d;
}

I32 body_word(const SlenderData& d, I32 b, kb::Word w) {
  // Bodies count from 1: with 200 words per block, body 3 starts at word 401. A missing word reads
  // 0, which callers take as a count of nothing or as a start word that record_from refuses.
  return record_from(kb::kLayout, d.kbdy, (b - 1) * static_cast<std::int64_t>(d.nikbdy) + 1)
      .get_or(w, 0);
}

// Body b's rotation (single precision, column by column) and position.
struct BodyFrame {
  std::array<float, 9> t{};
  V3 origin{};
  // Rotates first and then adds the position. For points fixed to the body; a direction must go
  // through turn() instead, or the body's position would be added to it.
  V3 global(const V3& p) const {
    V3 g{};
    TRGLOB(t, p, g);
    for (std::size_t i = 0; i < 3; ++i) g[i] += origin[i];
    return g;
  }
  // A direction in body axes turned to global axes.
  V3 turn(const V3& v) const {
    V3 g{};
    TRGLOB(t, v, g);
    return g;
  }
};
BodyFrame body_frame(const SlenderData& d, I32 b) {
  BodyFrame f;
  const View1<float> t(f.t);
  // Nine words per body, so body 2 reads words 10 to 18. The values are those of the moment of the
  // call, which makes the drawn positions follow the present state.
  for (I32 i = 1; i <= 9; ++i) t(i) = static_cast<float>(d.bodtra.get_or(9 * (b - 1) + i, 0.0));
  for (I32 i = 1; i <= 3; ++i) {
    View1<float>(f.origin)(i) =
        static_cast<float>(layout::word_or(d.state, bs::first_word(b), bs::kX, 0.0, i - 1));
  }
  return f;
}

// The text-store word of object-text block k (30 words each, behind the body blocks).
std::int64_t object_text_word(const SlenderData& d, std::int64_t block) {
  // Blocks count from 1 behind the system texts and the body texts. With 60 system words, 30 words
  // per body and 2 bodies, block 1 starts at word 121 and block 2 at word 151.
  return static_cast<std::int64_t>(d.isys(sr::kSystemTextWordCount)) +
         static_cast<std::int64_t>(d.isys(sy::NTXBDY)) * d.nbdy + (block - 1) * kTextWords + 1;
}
// The blocks of the coupling, specified-force, external-force, thruster and positioning texts
// and of the distributed-element groups' descriptions.
std::int64_t blocks_before_groups(const SlenderData& d) {
  const auto& s = d.isys;
  // The two name() methods further down compute their blocks from parts of this same sum. The
  // order of the text store is thus written in three places, which must change together.
  return 3 * static_cast<std::int64_t>(s(sy::NCPL)) + 2 * static_cast<std::int64_t>(s(sy::NNSPF)) +
         2 * static_cast<std::int64_t>(s(sr::kExternalForceTotal)) + s(sr::kThrusterTexts) +
         s(sr::kPositioningTexts) + s(sr::kSlenderGroupCount);
}
// The export name of the k-th distributed-element group of the system, and of general-line
// system k, where their readers store them.
std::int64_t group_name_word(const SlenderData& d, I32 k) {
  // The groups' descriptions are already counted in blocks_before_groups, so the names follow
  // directly. With 50 blocks before them, the name of group 2 is block 52.
  return object_text_word(d, blocks_before_groups(d) + k);
}
std::int64_t line_system_name_word(const SlenderData& d, I32 k) {
  // The line systems' names come behind the names of the groups: with 50 blocks before and 4
  // groups, system 2 has block 56.
  return object_text_word(d, blocks_before_groups(d) + d.isys(sr::kSlenderGroupCount) + k);
}

// The scratch every object's first values are built in, and the running counts.
struct Fill {
  // A new Fill starts each object at zero counts in the same shared buffers, so an object's values
  // must be sent before the next one is filled. Node and element numbers handed to the methods
  // count from 1 within the object.
  HlaObjects& o;
  I32 n = 0, e = 0, s = 0, l = 0;  // nodes, elements, segments, lines so far
  // Goes false when a buffer is too small or a filler fails and is not set back, so one test after
  // the filler is enough.
  bool room = true;
  void node(const V3& p) {
    const std::size_t at = 3 * static_cast<std::size_t>(n);
    // Node n (from 0) takes values 3n to 3n + 2. When they do not fit, nothing is written and the
    // count stays, which item() also notices.
    if (at + 3 > o.points.size()) return void(room = false);
    for (std::size_t i = 0; i < 3; ++i) o.points[at + i] = static_cast<double>(p[i]);
    ++n;
  }
  // An element joining nodes a and b with result r.
  void element(I32 a, I32 b, double r) {
    // The result and the pair of node numbers share the element's index: element 3 (index 2)
    // writes value 2 and map entries 4 and 5.
    const auto at = static_cast<std::size_t>(e);
    if (at >= o.values.size() || 2 * at + 2 > o.node_element_map.size()) return void(room = false);
    o.values[at] = r;
    o.node_element_map[2 * at] = a;
    o.node_element_map[2 * at + 1] = b;
    ++e;
  }
  // An element joining nodes a and b whose result is already in place.
  void link(I32 a, I32 b) {
    const auto at = static_cast<std::size_t>(e);
    // The result is not touched, but the values buffer is still tested, because the element's
    // number must have a result there when the object is sent.
    if (at >= o.values.size() || 2 * at + 2 > o.node_element_map.size()) return void(room = false);
    o.node_element_map[2 * at] = a;
    o.node_element_map[2 * at + 1] = b;
    ++e;
  }
  // `first` and `last` are element numbers, both included. The capacity is written under the bound
  // of the diameters, so the two buffers must be sized alike.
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
  // Takes the first and last element of the line, both included, like segment().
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

// State common to the four walkers. They share one ierr by reference, so an error raised in a
// filler ends the loops outside it.
struct Walk {
  const SlenderData& d;
  Pass pass;
  I32& ierr;
  // The visualisation's selection: every item, named from its kind, number and owner.
  bool every_item = false;
  // The screen of an interactive visualisation run (the profile listing's note), else -1.
  I32 screen = -1;
  // Buffer given to hla_text for a stored name: 120 characters, as many as 30 text words of four
  // characters hold.
  std::array<char, 120> name{};
  // The name() methods return a view into this string, so it must stay unchanged until item() has
  // used the name.
  std::string item_name;

  // An item's number as (I4), left-adjusted and trimmed.
  static std::string number(I32 j) {
    // A number wider than four characters becomes asterisks, as in a Fortran I4 field: 9999 stays
    // "9999", 10000 gives "****".
    const std::string n = std::to_string(j);
    return n.size() <= 4 ? n : "****";
  }
  // Identifier `id` of namespace `ns` (8 characters, trimmed); a lookup the map refuses takes
  // the failure exit with the bridge's texts.
  std::string identifier(I32 id, I32 ns) {
    std::array<char, 8> buf{};
    // Blanks first, so that trimming leaves a clean end whatever number of characters the lookup
    // writes.
    buf.fill(' ');
    GET_CHID(id, buf, ns, ierr);
    // The empty string returned here is no usable name; callers test ierr before they register
    // anything under it.
    if (ierr != 0) {
      hla_bridge_failure(120, d.lpu, ierr);
      return {};
    }
    return std::string(rtrim(std::string_view(buf.data(), buf.size())));
  }

  template <class FillValues>
  void item(const SlenderCounts& c, std::string_view item_name, HlaObjectTable& table, I32 row,
            I32 column, FillValues&& fill_values) {
    // Handles one item in either pass. The caller must give the same row, column and counts both
    // times, since the registered sizes and the object number come from the first pass.
    HlaObjects& o = hla_objects();
    if (pass == Pass::kRegister) {
      // Each registered item enters the maxima, because the buffers are sized once after the pass
      // and must hold the largest item of each kind. The filler is not called here: the buffers do
      // not have their size yet.
      View1<I32> m(o.slender_maxima);
      m(1) = std::max(m(1), c.lines);
      m(2) = std::max(m(2), c.segments);
      m(3) = std::max(m(3), c.elements);
      m(4) = std::max(m(4), c.nodes);
      I32 object = -1;
      const std::array<I32, 8> sizes = slender_sizes(c);
      hla_register(item_name, HlaClass::SlenderSystem, sizes, object, d.lpu, ierr);
      if (ierr != 0) return;
      // Without an entry in the table the second pass could not find the object again, so a
      // refused entry ends the walk.
      if (!table.set(row, column, object)) too_short(d.lpu, ierr);
      return;
    }
    const I32 object = table.at(row, column);
    Fill f{o};
    fill_values(f);
    // The filler must produce exactly the counts the object was registered with. One node too few
    // would otherwise send a value left over from the object before, so any difference fails and
    // nothing is sent.
    if (!f.room || f.n != c.nodes || f.e != c.elements || f.s != c.segments || f.l != c.lines) {
      return too_short(d.lpu, ierr);
    }
    send(object, c);
  }

  // Sends the eight attributes in the order in which slender_sizes lists their lengths; the two
  // must stay in step.
  void send(I32 object, const SlenderCounts& c) {
    HlaObjects& o = hla_objects();
    const auto h = o.class_attribute_handles(HlaClass::SlenderSystem);
    const View1<const I32> a(h);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // length.
    const auto n = [](I32 k) { return static_cast<std::size_t>(std::max(k, 0)); };
    o.system_info = {c.nodes, c.elements, c.segments, c.lines, kNres};
    // The buffers are as long as the largest object needs, so just the leading part goes out: 5
    // nodes send 15 coordinates. Both helpers do nothing once ierr is set, which keeps the first
    // error code for the report at the end.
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
    // The object is sent only when each of its updates went through, so no half-updated set is
    // passed on.
    if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
    if (ierr != 0) hla_bridge_failure(120, d.lpu, ierr);
  }
};

// ---- Distributed-element groups -----------------------------------------------------------
struct DistributedElement {
  // More than 0 marks a slender element, drawn as that many elements in a row; 0 marks one of a
  // fixed body, drawn as a single short piece.
  I32 strips = 0;
  // A cross-section area for a slender element, a volume for one of a fixed body;
  // distributed_diameter reads it accordingly.
  float size = 0.0f;
  V3 p1{}, p2{};
};

// `e` counts over all distributed elements of the body, not within a group. With a start word of
// 101 and 10 words per element, element 3 starts at word 121.
DistributedElement distributed_element(const SlenderData& d, I32 b, I32 e) {
  const I32 nik = d.isys(sy::NIKDHF), nir = d.isys(sy::NIRDHF);
  const std::int64_t k0 =
      body_word(d, b, kb::kSlenderStart) + static_cast<std::int64_t>(e - 1) * nik;
  const std::int64_t r0 = body_word(d, b, kb::kRdhfStart) + static_cast<std::int64_t>(e - 1) * nir;
  const auto kr = record_from(kd::kLayout, d.kdhf, k0);
  const auto rr = record_from(rd::kLayout, d.rdhf, r0);
  DistributedElement x;
  x.strips = kr.get_or(kd::NSTRIP, 0);
  x.size = rr.get_or(rd::SPEVOL, 0.0f);
  for (std::int32_t i = 0; i < 3; ++i) {
    x.p1[static_cast<std::size_t>(i)] = at_or(rr, rd::XEL1, i, 0.0f);
    x.p2[static_cast<std::size_t>(i)] = at_or(rr, rd::XEL2, i, 0.0f);
  }
  return x;
}

// The diameter of a distributed element: of its cross-section (slender), or of the cylinder of
// its volume as long as it is wide (fixed body); 0.1 for small ones.
float distributed_diameter(const DistributedElement& x) {
  // From A = pi d^2 / 4. The limit is the area at d = 0.1, so the diameter does not jump there: A
  // = 0.7854 gives 1.0 and A = 0.007854 gives 0.1.
  if (x.strips > 0) return x.size < 0.007854f ? 0.1f : 2.0f * std::sqrt(x.size / kPiF);
  // From V = pi d^3 / 4, a cylinder of length d; V = 0.7854 gives 1.0, and the limit is again the
  // volume at d = 0.1.
  return x.size < 0.0007854f ? 0.1f : std::cbrt(4.0f * x.size / kPiF);
}

void walk_distributed(Walk& w) {
  const SlenderData& d = w.d;
  HlaObjects& o = hla_objects();
  // Words per body in the group table, two for each group there is room for.
  const I32 width = 2 * d.isys(sy::kSlenderGroupRoom);
  // Runs over the groups of all bodies, exported or not, because the stored names are numbered
  // that way.
  I32 system_group = 0;
  for (I32 b = 1; b <= d.nbdy && w.ierr == 0; ++b) {
    // Held to the room of one row, or a larger count would read on into the groups of the next
    // body.
    const I32 ngroups = std::min(body_word(d, b, kb::kSlenderGroups), width / 2);
    const std::int64_t g0 = static_cast<std::int64_t>(b - 1) * width;
    I32 cursor = 0;  // elements of the body's groups before this one
    for (I32 g = 1; g <= ngroups && w.ierr == 0; ++g) {
      ++system_group;
      const I32 nel = std::max(d.groups.get_or(g0 + 2 * g - 1, 0), 0);
      const bool exported = d.groups.get_or(g0 + 2 * g, 0) == 1;
      // A group's elements follow those of the group before. The cursor must move on before the
      // `continue` below, or a skipped group would shift the later ones: with groups of 3 and 2,
      // the second covers elements 4 and 5.
      const I32 first = cursor;
      cursor += nel;
      if (!exported && !w.every_item) continue;
      // One line for the group and one segment per element. Neighbouring elements share no node,
      // so each adds one node more than it adds elements: strips of 4 and 0 give 5 elements and 7
      // nodes.
      SlenderCounts c{1, nel, 0, 0};
      for (I32 e = first + 1; e <= first + nel; ++e) {
        const I32 m = std::max(distributed_element(d, b, e).strips, 0);
        c.elements += m > 0 ? m : 1;
        c.nodes += (m > 0 ? m : 1) + 1;
      }
      std::string_view name;
      if (w.every_item) {
        w.item_name = "DistrElemGroup_" + Walk::number(g) + "_" + w.identifier(b, ORVA_NAMESPACE::kBodies);
        if (w.ierr != 0) return;
        name = w.item_name;
      } else {
        name = hla_text(d.texts, group_name_word(d, system_group), w.name);
      }
      w.item(c, name, o.slender_groups, b, g, [&](Fill& f) {
        const BodyFrame frame = body_frame(d, b);
        // Distributed elements carry no strength in the fields read here; each segment gets the
        // fixed value 100, scaled to the exported force unit.
        const float capacity = 100.0f * o.HLA_FORCE_FACTOR;
        for (I32 e = first + 1; e <= first + nel; ++e) {
          DistributedElement x = distributed_element(d, b, e);
          const float dia = distributed_diameter(x);
          const I32 m = x.strips > 0 ? x.strips : 1;
          if (x.strips <= 0) {
            // Drawn as one element of length d centred on the position, along its x axis.
            V3 u{x.p2[0] - x.p1[0], x.p2[1] - x.p1[1], x.p2[2] - x.p1[2]};
            const float len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
            // Coinciding end points have no direction. u is then zero, and both ends fall on the
            // position instead of dividing by zero.
            for (float& ui : u) ui = len > 0.0f ? ui / len : 0.0f;
            for (std::size_t i = 0; i < 3; ++i) {
              // p2 is set first because both ends are measured from the old p1, which the next
              // line overwrites.
              x.p2[i] = x.p1[i] + 0.5f * dia * u[i];
              x.p1[i] = x.p1[i] - 0.5f * dia * u[i];
            }
          }
          // The ends are moved to global axes after the shortening above, which works in body
          // axes.
          const V3 a = frame.global(x.p1), z = frame.global(x.p2);
          // The counts run on over the whole group, so the numbers of this element's first node
          // and first element are taken before anything is added.
          const I32 n0 = f.n + 1, e0 = f.e + 1;
          f.node(a);
          // Only the inner nodes are interpolated: m = 4 gives t = 0.25, 0.5 and 0.75. The last
          // node is z itself, free of rounding.
          for (I32 j = 1; j < m; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(m);
            f.node({a[0] + t * (z[0] - a[0]), a[1] + t * (z[1] - a[1]), a[2] + t * (z[2] - a[2])});
          }
          f.node(z);
          for (I32 j = 0; j < m; ++j) f.element(n0 + j, n0 + j + 1, 0.0);
          // Must follow the element loop, since f.e is then the last element of this segment.
          f.segment(e0, f.e, dia, capacity);
        }
        f.line(1, f.e);
      });
    }
  }
}

// ---- General-line systems -------------------------------------------------------------------
struct GeneralLineData {
  // Sections of the general-line arrays, used below as a[...] for integer lists and b[...] for
  // reals.
  GeneralLineSections sect;
  CIView keys;
  CIView iwork;
  View1<const double> dwork;
  // Words per key block and, in lcrs, per cross-section record; both are strides for finding a
  // record by its number.
  I32 width = 0;
  I32 lcrs = 0;
};

GeneralLineData general_line_data(const SlenderData& d) {
  GeneralLineData g;
  const std::span<I32> offsets = dms::array_view<I32>(d.iwa, ip::kGlOffsets).all();
  // No offset table means no sections to locate; the result then holds empty views.
  if (offsets.empty()) return g;
  g.sect = general_line_sections(offsets, d.isys(sy::kGlOffsetWords),
                                 dms::array_view<I32>(d.iwa, ip::kGlIntegers).all(),
                                 dms::array_view<float>(d.iwa, ip::kGlReals).all());
  g.keys = dms::array_view<const I32>(d.iwa, ip::kGlKeyBlocks);
  g.iwork = dms::array_view<const I32>(d.iwa, ip::kGlIntWork);
  g.dwork = dms::array_view<const double>(d.iwa, ip::kGlDoubleWork);
  g.width = d.isys(sy::kGlKeyBlockWidth);
  g.lcrs = layout::record_view(gl::kHeaderLayout, CIView(g.sect.a[0]))
               .get_or(gl::kCrossSectionRecordLength, 0);
  return g;
}

// The part of a work area from key word w of block `block` of system k to the area's end.
template <class T, class Kind>
std::span<const T> work_part(const GeneralLineData& g, View1<const T> area, I32 k, I32 block,
                             layout::WordOf<Kind> w) {
  // A key block holds positions from 1 into the work area. A missing key reads 0 and gives an
  // empty part, like a position behind the end.
  const I32 at = record_from<Kind>(g.keys, gl::key_word(k, block, 1, g.width)).get_or(w, 0);
  if (at < 1 || at > area.size()) return {};
  return area.from(at).all();
}

void walk_general_lines(Walk& w) {
  const SlenderData& d = w.d;
  const I32 nl = d.isys(sy::NLGEN);
  if (nl < 1) return;
  HlaObjects& o = hla_objects();
  const GeneralLineData g = general_line_data(d);
  // GET_SYSTEMINFO_GLSY fills these by reference and leaves the counts alone for a system that is
  // not wanted. They then still belong to an earlier system, so the `continue` below must come
  // before their use.
  I32 iexp = 0, nlin = 0, nseg = 0, nel = 0, nnod = 0, copy = 0;
  for (I32 k = 1; k <= nl && w.ierr == 0; ++k) {
    // The request flag is 1 for the visualisation, which makes the counts come back for systems
    // without the export mark too.
    GET_SYSTEMINFO_GLSY(0, g.sect.a[1], g.sect.a[2], g.sect.a[10], g.sect.a[11], k,
                        w.every_item ? 1 : 0, iexp, nlin, nseg, nel, nnod, copy);
    if (iexp != 1 && !w.every_item) continue;
    if (w.every_item) w.item_name = "GeneralLineSystem_" + Walk::number(k);
    const std::string_view name =
        w.every_item ? std::string_view(w.item_name)
                     : hla_text(d.texts, line_system_name_word(d, k), w.name);
    w.item({nlin, nseg, nel, nnod}, name, o.line_systems, k, 1, [&](Fill& f) {
      const std::span<const I32> mnpc = work_part(g, g.iwork, k, 1, gl::kMnpc);
      const std::span<const I32> mpmnpc = work_part(g, g.iwork, k, 1, gl::kMpmnpc);
      const std::span<const double> x = work_part(g, g.dwork, k, 3, gl::kCoordinates);
      const std::span<const double> fel = work_part(g, g.dwork, k, 3, gl::kEndForces);
      // Writes straight into the shared buffers instead of going through Fill, and does its own
      // checks of their length.
      INIT_GENLIN_SYSTEM(g.sect.a[1], g.sect.a[2], g.sect.a[5], g.sect.a[10], g.sect.a[11],
                         g.sect.a[12], g.sect.b[2], mnpc, mpmnpc, x, fel, k, nlin, nel, nnod, kNres,
                         g.lcrs, o.HLA_FORCE_FACTOR, o.element_line_map, o.element_segment_map,
                         o.node_element_map, o.segment_diameters, o.segment_capacities, o.points,
                         o.values, d.lpu, w.ierr);
      // Clearing `room` makes item() refuse the object although the counts below were not set.
      if (w.ierr != 0) return void(f.room = false);
      // Takes over the declared counts, since the filling bypassed Fill's counters; without this
      // the comparison in item() would fail.
      f.n = nnod, f.e = nel, f.s = nseg, f.l = nlin;
    });
  }
}

// ---- Shared rules of the positioning systems and couplings -----------------------------------
V3 plus(const V3& a, float s, const V3& v) {
  return {a[0] + s * v[0], a[1] + s * v[1], a[2] + s * v[2]};
}
V3 middle(const V3& a, const V3& b) {
  return {0.5f * (a[0] + b[0]), 0.5f * (a[1] + b[1]), 0.5f * (a[2] + b[2])};
}
// Three words in a row as a point or direction; a word outside the view reads 0.
template <class T>
V3 three(View1<const T> r, std::int64_t first) {
  return {static_cast<float>(r.get_or(first, T{})), static_cast<float>(r.get_or(first + 1, T{})),
          static_cast<float>(r.get_or(first + 2, T{}))};
}
// `k` moves the start within the record: k = 3 reads the second of two points stored one behind
// the other, as the bumper segments are.
template <class Kind, class T>
V3 three(layout::Record<Kind, T> r, layout::WordOf<Kind> first, std::int64_t k = 0) {
  using U = std::remove_const_t<T>;
  return {static_cast<float>(at_or(r, first, k, U{})),
          static_cast<float>(at_or(r, first, k + 1, U{})),
          static_cast<float>(at_or(r, first, k + 2, U{}))};
}

// The capacity C (in the system's force unit) and the diameter a wire of it is drawn with.
struct Section {
  // Both numbers belong to a drawn segment. The capacity is still unscaled here; the force factor
  // is applied when the segment is written.
  float diameter = 0.0f;
  float capacity = 0.0f;
};
// The wire whose 1.4 % strain carries C; C below 1e-6 draws a 0.03 wire of what it carries.
Section strength_rule(float c, float eref) {
  // Solves C = 0.014 E pi d^2 / 4 for d, with 71.42857 = 1 / 0.014. C = 1000 and E = 2.0e8 give d
  // = 0.0213. E must not be 0.
  if (c >= 1.0e-6f) return {std::sqrt(c * 71.42857f * 4.0f / (eref * kPiF)), c};
  // With E = 2.0e8 the 0.03 wire is given a capacity of about 1979.
  return {0.03f, 0.014f * eref * kPiF / 4.0f * 0.03f * 0.03f};
}
// The wire of cross-section stiffness EA in the reference material.
Section stiffness_rule(float ea, float c, float eref) {
  // Solves EA = E pi d^2 / 4 for d. EA = 1.0e5 with E = 2.0e8 gives d = 0.0252; without a strength
  // the capacity is 1.4 % of EA, here 1400.
  const float d = std::sqrt(4.0f * ea / (kPiF * eref));
  return {d, c < 1.0e-6f ? 0.014f * eref * kPiF / 4.0f * d * d : c};
}
// A line of diameter d, modulus e (times its factor) and strength c.
Section line_rule(float d, float e, float c) {
  // The diameter is known, so only a missing strength is derived: d = 0.1 and e = 2.0e8 give about
  // 21991.
  return {d, c < 1.0e-6f ? 0.014f * e * kPiF / 4.0f * d * d : c};
}

// The span (last minus first) and the largest force of a contact characteristic of n points:
// distances from word `first`, forces behind them. The largest force is drawn as what the
// element carries: fenders and bumpers store no strength, and docking cones are drawn alike.
template <class Kind, class T>
Section characteristic(layout::Record<Kind, T> r, layout::WordOf<Kind> w, std::int64_t k, I32 n) {
  using U = std::remove_const_t<T>;
  Section s;
  // Without points there is no last distance, and n - 1 would point before the table.
  if (n < 1) return s;
  // For n = 3, distances 0, 0.5, 1.0 and forces 0, 40, 90, the diameter is 1.0 and the capacity
  // 90. The fenders also use this span as the length of their lines.
  s.diameter = static_cast<float>(at_or(r, w, k + n - 1, U{}) - at_or(r, w, k, U{}));
  for (I32 j = 0; j < n; ++j) {
    // The forces start n words behind the first distance. The maximum starts from 0, so a table of
    // negative forces gives 0.
    s.capacity = std::max(s.capacity, static_cast<float>(at_or(r, w, k + n + j, U{})));
  }
  return s;
}
// The largest force of a docking cone's table.
// `word1` is the record's word 1, from which the table's positions count.
template <class Kind, class T>
float cone_capacity(layout::Record<Kind, T> r, layout::WordOf<Kind> word1,
                    const sysdb::cone::Layout& t) {
  // Goes through each point of each station. The layout's positions count from 1, hence the - 1 to
  // make an offset from word1.
  float c = 0.0f;
  for (std::int64_t s = 1; s <= t.a; ++s) {
    for (std::int64_t j = 1; j <= t.n; ++j) {
      c = std::max(
          c, static_cast<float>(at_or(r, word1, t.force(s, j) - 1, std::remove_const_t<T>{})));
    }
  }
  return c;
}

// Two lines of one element and one segment each, as a contact element is drawn: elements (1, 2)
// and (3, 4) with result r, diameters d1 and d2, capacity c (already scaled).
void two_lines(Fill& f, const std::array<V3, 4>& p, double r, float d1, float d2, double c) {
  // Uses fixed node and element numbers, so it must be given a Fill to which nothing has been
  // added yet; the same holds for one_line.
  for (const V3& x : p) f.node(x);
  f.element(1, 2, r);
  f.element(3, 4, r);
  f.segment(1, 1, d1, c);
  f.segment(2, 2, d2, c);
  f.line(1, 1);
  f.line(2, 2);
}
// One line of one element (nodes 1, 2) and one segment.
void one_line(Fill& f, const V3& a, const V3& b, double r, const Section& s, float factor) {
  f.node(a);
  f.node(b);
  f.element(1, 2, r);
  // The capacity is scaled here, unlike in two_lines. The result r must already be scaled by the
  // caller in both.
  f.segment(1, 1, s.diameter, static_cast<double>(s.capacity) * factor);
  f.line(1, 1);
}
// Counts in the order lines, segments, elements, nodes. They must match what one_line and
// two_lines add, or item() refuses the object.
constexpr SlenderCounts kOneLine{1, 1, 1, 2};
constexpr SlenderCounts kTwoLines{2, 2, 2, 4};

// ---- Positioning systems ----------------------------------------------------------------------
namespace ke = sysdb::kelm;
namespace re = sysdb::relm;

// Word 1 of the element records, from which their computed positions count.
constexpr layout::word_t<ke::kLayout> kKelmWord1 = ke::ITYELM;
constexpr layout::word_t<re::kLayout> kRelmWord1 = re::kFailureTime;

struct ElementRecords {
  layout::RecordOf<ke::kLayout, const I32> k;
  layout::RecordOf<re::kLayout, const float> r;
  I32 type = 0;
};

// The body's block holds the start word of each element's integer and real record. An element
// without a record gets type 0, which no branch of the walk draws.
ElementRecords element_records(const SlenderData& d, I32 b, I32 i) {
  const I32 nfixbd = d.isys(sy::NFIXBD), maxelm = d.isys(sy::MAXELM);
  ElementRecords e;
  e.k = record_from(ke::kLayout, dms::array_view<const I32>(d.iwa, ip::KELM),
                    body_word(d, b, kb::element_int_word(nfixbd, i)));
  e.r = record_from(re::kLayout, dms::array_view<const float>(d.iwa, ip::RELM),
                    body_word(d, b, kb::element_real_word(nfixbd, maxelm, i)));
  e.type = e.k.get_or(ke::ITYELM, 0);
  return e;
}
bool catenary_line(I32 type) {
  // A range test: the codes of the catenary lines must stay next to each other between these two.
  return type >= ke::kCatenaryCharacteristic && type <= ke::kLastCatenaryLine;
}
// A line drawn as its chord: given by a characteristic, or without saved profiles.
bool chord_line(const ElementRecords& e) {
  // The place of the profile word depends on the numbers of segments and buoys, so these are read
  // first. A 0 there means that no profile was saved.
  const I32 nsegm = e.k.get_or(ke::NSEGM, 0), nbuoy = e.k.get_or(ke::NBUOY, 0);
  return e.type == ke::kCatenaryCharacteristic ||
         e.k.get_or(ke::icpro_word(nsegm, nbuoy), 0) == 0;
}

// Gives each drawn item of a body a running number `nobj`, its column in the object table, and a
// `slot` over the system, its place among the stored names.
class PositioningWalk {
 public:
  explicit PositioningWalk(Walk& w) : w_(w), d_(w.d) {}
  void run() {
    I32 slot = 0;  // over the system, as the reader placed the names
    for (I32 b = 1; b <= d_.nbdy && w_.ierr == 0; ++b) {
      // The body's number of positioning elements, and how many of them are catenary lines.
      const I32 nelm = body_word(d_, b, kb::NELM), ncat = body_word(d_, b, kb::kCatenaryLines);
      I32 kcat = 0, nobj = 0;
      bool shared = false;
      // The body's elements in their order; consecutive catenary lines share one slot.
      for (I32 i = 1; i <= nelm && w_.ierr == 0; ++i) {
        const bool first = !shared;
        // Both counters move before any export test, because an element that is not exported still
        // has its slot. Skipping it would give later elements the wrong names.
        if (first) ++nobj, ++slot;
        const ElementRecords e = element_records(d_, b, i);
        const bool line = catenary_line(e.type);
        if (line) ++kcat;
        // True while more catenary lines of the body are to come. For a fender, three lines and a
        // bumper the slots are 1, 2, 2, 2 and 3: after the third line kcat equals ncat, and the
        // bumper opens a new slot.
        shared = line && kcat < ncat;
        if (!first) continue;
        if (line) {
          // The count takes in this line, already added to kcat, and those still to come; at the
          // first line of a body it is ncat.
          catenary_system(b, i, std::max(ncat - kcat + 1, 1), nobj, slot);
        } else {
          element(b, e, nobj, slot);
        }
      }
    }
  }

 private:
  // The object's name: "Positioning_" j "_" body "_" type for the visualisation, else the
  // export name the reader stored for the slot. ierr set when the body has no identifier.
  std::string_view name(I32 slot, I32 b, I32 nobj, std::string_view type) {
    if (w_.every_item) {
      w_.item_name = "Positioning_" + Walk::number(nobj) + "_" +
                     w_.identifier(b, ORVA_NAMESPACE::kBodies) + "_" + std::string(type);
      return w_.item_name;
    }
    const auto& s = d_.isys;
    // The positioning names lie behind the thruster texts, so this sum ends there and adds the
    // slot.
    const std::int64_t block =
        3 * static_cast<std::int64_t>(s(sy::NCPL)) + 2 * static_cast<std::int64_t>(s(sy::NNSPF)) +
        2 * static_cast<std::int64_t>(s(sr::kExternalForceTotal)) + s(sr::kThrusterTexts) + slot;
    return hla_text(d_.texts, object_text_word(d_, block), w_.name);
  }

  // Draws the elements that are not catenary lines. The export mark sits in a different word for
  // each kind, so each branch tests its own; a type without a branch registers nothing.
  void element(I32 b, const ElementRecords& e, I32 nobj, I32 slot) {
    HlaObjects& o = hla_objects();
    const auto& k = e.k;
    const auto& r = e.r;
    const float factor = o.HLA_FORCE_FACTOR;
    // Docking cones share their type code with the force-elongation elements and differ by IMODE,
    // so they are kept out here and caught by the next branch.
    if (e.type == ke::kForceElongation && k.get_or(ke::IMODE, 0) != ke::kDockingCone) {
      if (!w_.every_item && k.get_or(ke::elongation::kHlaExport, 0) != 1) return;
      const std::string_view n = name(slot, b, nobj, "FixedForceElong");
      if (w_.ierr != 0) return;
      w_.item(kOneLine, n, o.positioning, b, nobj, [&](Fill& f) {
        const BodyFrame frame = body_frame(d_, b);
        // The fairlead is stored in body axes and must be transformed; the anchor is already
        // global.
        one_line(f, frame.global(three(r, re::kFairlead)), three(r, re::kAnchor),
                 static_cast<double>(r.get_or(re::kPretension, 0.0f)) * factor,
                 strength_rule(r.get_or(re::kBreakingStrength, 0.0f), o.reference_modulus), factor);
      });
    } else if (e.type == ke::kForceElongation) {
      if (!w_.every_item && k.get_or(ke::elongation::kHlaExport, 0) != 1) return;
      const std::string_view n = name(slot, b, nobj, "DockingCone");
      if (w_.ierr != 0) return;
      w_.item(kTwoLines, n, o.positioning, b, nobj, [&](Fill& f) {
        const BodyFrame frame = body_frame(d_, b);
        const sysdb::cone::Layout t{k.get_or(ke::NPTH, 0), k.get_or(ke::NPTV, 0),
                                    sysdb::cone::kElementBase};
        const V3 p = frame.global(three(r, re::kFairlead)), q = three(r, re::kAnchor);
        const V3 v = three(r, kRelmWord1, t.direction() - 1);
        // The last station of the cone's table, which sets the length of the second line below.
        const float a = at_or(r, kRelmWord1, t.station(t.a) - 1, 0.0f);
        const float radius = at_or(r, kRelmWord1, t.radmax() - 1, 0.0f);
        // The first line runs from the body's point along -v, with 0.2 of the radius as diameter.
        // The second runs from the other point along v over a + 1, with 2.4 of the radius; a last
        // station of 3 gives 4 times v.
        two_lines(f, {p, plus(p, -1.0f, v), q, plus(q, a + 1.0f, v)},
                  static_cast<double>(r.get_or(re::kPretension, 0.0f)) * factor, 0.2f * radius,
                  2.4f * radius, static_cast<double>(cone_capacity(r, kRelmWord1, t)) * factor);
      });
    } else if (e.type == ke::kBerthingFender) {
      if (!w_.every_item && k.get_or(ke::fender::kHlaExport, 0) != 1) return;
      const std::string_view n = name(slot, b, nobj, "Fender");
      if (w_.ierr != 0) return;
      w_.item(kTwoLines, n, o.positioning, b, nobj, [&](Fill& f) {
        namespace ef = re::fender;
        const BodyFrame frame = body_frame(d_, b);
        // The distances start at the table's first word, so the offset is 0; the coupling's table
        // starts one word further on.
        const Section c = characteristic(r, ef::kTable, 0, k.get_or(ke::NPTH, 0));
        const V3 point = three(r, ef::kFenderPoint), plane = three(r, ef::kPlanePoint);
        const V3 normal = three(r, ef::kNormal);
        // Location 0: the fender point fixed in earth, the plane on the body; any other
        // location is drawn as 1, the point on the body against a plane fixed in earth.
        const bool on_earth = k.get_or(ke::fender::kPointFixed, 0) == 0;
        // Whichever of the two points belongs to the body is transformed, and the other is taken
        // as global.
        const V3 p1 = on_earth ? point : frame.global(point);
        const V3 p3 = on_earth ? frame.global(plane) : plane;
        // The normal goes with the plane, so it is turned exactly when the plane is on the body.
        // The lines below run along it from the fender point and against it from the plane, each
        // as long as the fender's span.
        const V3 u = on_earth ? frame.turn(normal) : normal;
        // The fender keeps no force in its record: its first evaluation sends it.
        two_lines(f, {p1, plus(p1, c.diameter, u), p3, plus(p3, -c.diameter, u)}, 0.0, c.diameter,
                  20.0f, static_cast<double>(c.capacity) * factor);
      });
    } else if (e.type == ke::kBumper) {
      if (!w_.every_item && k.get_or(ke::bumper::kHlaExport, 0) != 1) return;
      const std::string_view n = name(slot, b, nobj, "Bumper");
      if (w_.ierr != 0) return;
      w_.item(kTwoLines, n, o.positioning, b, nobj, [&](Fill& f) {
        namespace eb = re::bumper;
        const BodyFrame frame = body_frame(d_, b);
        const Section c = characteristic(r, eb::kTable, 0, k.get_or(ke::NPTH, 0));
        // The first line is the segment on the body, the second the one fixed in earth. Each is
        // stored as two points in a row, hence the offset 3.
        two_lines(
            f,
            {frame.global(three(r, eb::kBodySegment)), frame.global(three(r, eb::kBodySegment, 3)),
             three(r, eb::kEarthSegment), three(r, eb::kEarthSegment, 3)},
            static_cast<double>(r.get_or(eb::kNormalForce, 0.0f)) * factor, c.diameter, c.diameter,
            static_cast<double>(c.capacity) * factor);
      });
    }
  }

  // The body's catenary lines from element `first` on (`count` of them): one object, one line
  // of the object per mooring line.
  void catenary_system(I32 b, I32 first, I32 count, I32 nobj, I32 slot) {
    HlaObjects& o = hla_objects();
    // The first line's record decides on the export for the whole group, since the group is one
    // object.
    const ElementRecords lead = element_records(d_, b, first);
    if (!w_.every_item && lead.k.get_or(sysdb::kelm_catenary::kHlaExport, 0) != 1) return;
    SlenderCounts c;
    for (I32 i = first; i < first + count; ++i) {
      const ElementRecords e = element_records(d_, b, i);
      if (!catenary_line(e.type)) continue;
      ++c.lines;
      if (chord_line(e)) {
        ++c.elements, ++c.segments;
      } else {
        const I32 nsegm = e.k.get_or(ke::NSEGM, 0), nbuoy = e.k.get_or(ke::NBUOY, 0);
        // The total is read from the record, while mooring_line later links the elements segment
        // by segment. The sum over the segments must equal it, or item() refuses the object.
        c.elements += e.k.get_or(ke::neltot_word(nsegm, nbuoy), 0);
        c.segments += nsegm;
      }
    }
    // Each line has one node more than it has elements: lines of 1 and 40 elements give 41 + 2 =
    // 43 nodes.
    c.nodes = c.elements + c.lines;
    const std::string_view n = name(slot, b, nobj, "CatenarySystem");
    if (w_.ierr != 0) return;
    w_.item(c, n, o.positioning, b, nobj, [&](Fill& f) {
      for (I32 i = first; i < first + count && f.room; ++i) {
        // The same test for catenary lines as in the counting loop above, so that counts and
        // filling cover the same elements.
        const ElementRecords e = element_records(d_, b, i);
        if (catenary_line(e.type)) mooring_line(f, b, i, e);
      }
    });
  }

  void mooring_line(Fill& f, I32 b, I32 place, const ElementRecords& e) {
    // Adds one mooring line behind those already in the object, either as a chord of one element
    // or along its saved profile.
    HlaObjects& o = hla_objects();
    const float factor = o.HLA_FORCE_FACTOR;
    const auto& k = e.k;
    const auto& r = e.r;
    const V3 fairlead = body_frame(d_, b).global(three(r, re::kFairlead));
    const float strength = r.get_or(re::kBreakingStrength, 0.0f);
    CatenaryRecord rec;
    // A characteristic has no segment data to lay out, so the type is tested before the record is.
    // While laid_out is false, the segment helpers below return 0 instead of reading positions
    // that do not exist.
    const bool laid_out =
        e.type != ke::kCatenaryCharacteristic && catenary_record(k.words(), r.size(), rec);
    // DIA x EMFACT of segment j, and the capacity of the strength or of the line's segment j.
    const auto segment_dia = [&](I32 j) {
      return laid_out ? at_or(r, kRelmWord1, rec.segment(CatSegmentData::DIA, j) - 1, 0.0f) *
                            at_or(r, kRelmWord1, rec.segment(CatSegmentData::EMFACT, j) - 1, 0.0f)
                      : 0.0f;
    };
    const auto capacity = [&](I32 j) {
      // A given strength wins. Without one, the capacity is the force at 1.4 % strain of segment
      // j, with modulus EMFACT x EMOD and diameter DIA x EMFACT.
      if (strength >= 1.0e-6f) return strength;
      const float dj = segment_dia(j);
      const float e_line =
          laid_out ? at_or(r, kRelmWord1, rec.segment(CatSegmentData::EMFACT, j) - 1, 0.0f) *
                         at_or(r, kRelmWord1, rec.segment(CatSegmentData::EMOD, j) - 1, 0.0f)
                   : 0.0f;
      return 0.014f * e_line * kPiF / 4.0f * dj * dj;
    };
    // Numbers of the line's first node and element in the object; earlier mooring lines have taken
    // the ones before.
    const I32 n0 = f.n + 1, e0 = f.e + 1;
    if (chord_line(e)) {
      // Anchor first and fairlead second, the same direction as a saved profile.
      f.node(three(r, re::kAnchor));
      f.node(fairlead);
      f.element(n0, n0 + 1, static_cast<double>(r.get_or(re::kPretension, 0.0f)) * factor);
      if (e.type == ke::kCatenaryCharacteristic) {
        // A characteristic has no diameter, so one is made from the strength, which is taken as at
        // least 1000: sqrt(1000) / 832 = 0.038.
        const float cmax = std::max(strength, 1000.0f);
        f.segment(e0, e0, std::sqrt(cmax) / 832.0f, static_cast<double>(cmax) * factor);
      } else {
        // Segments count from the anchor, so the chord is drawn with the data of the segment at
        // the fairlead.
        const I32 last = rec.NSEGM;
        f.segment(e0, e0, segment_dia(last), static_cast<double>(capacity(last)) * factor);
      }
      f.line(e0, e0);
      return;
    }
    // The saved profile from the anchor to the fairlead, straight into the shared buffers.
    const std::size_t p0 = 3 * static_cast<std::size_t>(f.n), v0 = static_cast<std::size_t>(f.e);
    // subspan needs a start within the buffer, so this test must come before the call. A start
    // exactly at the end gives an empty part.
    if (!laid_out || p0 > o.points.size() || v0 > o.values.size()) return void(f.room = false);
    I32 nnode = 0, status = 0;
    std::array<std::vector<float>, 3>& work = o.profile_work;
    // Writes coordinates and results behind those of the lines before and returns its number of
    // nodes in nnode.
    CALPRO(k.words().all(), r.words().all(), fairlead, d_.profiles.all(), work[0], work[1], work[2],
           std::span(o.points).subspan(p0), std::span(o.values).subspan(v0), nnode, factor, d_.lpu,
           status);
    if (status < 0) {
      w_.ierr = -1;
      return void(f.room = false);
    }
    if (w_.every_item && VOKAPA(4) == 5) {
      // The results in the buffer are already scaled, so the factor goes along for the listing to
      // divide it out again.
      list_profile(b, place, r.get_or(re::kPretension, 0.0f), std::span(o.points).subspan(p0),
                   std::span(o.values).subspan(v0), nnode, factor);
    }
    // The nodes were not added through f.node, so they are counted here by hand.
    f.n += nnode;
    const float c1 = capacity(1);
    // Runs on across the segments, so two neighbours share the node between them: segments of 3
    // and 2 elements use 6 nodes, the second starting at node 4.
    I32 node = n0;
    for (I32 j = 1; j <= rec.NSEGM && f.room; ++j) {
      const I32 first = f.e + 1;
      for (I32 m = 1; m <= at_or(k, kKelmWord1, rec.nel(j) - 1, 0); ++m, ++node) {
        // link() and not element(), because the profile call has already stored this element's
        // result.
        f.link(node, node + 1);
      }
      f.segment(first, f.e, segment_dia(j), static_cast<double>(c1) * factor);
    }
    f.line(e0, f.e);
  }

  // The profile just drawn (nodes from the anchor to the fairlead, element k joining nodes k and
  // k + 1, results scaled by `factor`), from the fairlead to the anchor on the print unit.
  void list_profile(I32 b, I32 place, float tension, std::span<const double> points,
                    std::span<const double> values, I32 nnode, float factor) const {
    // Coordinates come three per node and results one per element, both counted from 1.
    const View1<const double> x(points), t(values);
    const std::string title =
        Line().a("     Body").i(b, 3).a("  Line profile for positioning element").i(place, 3).str();
    write_line(d_.lpu, "");
    write_line(d_.lpu, title);
    write_line(d_.lpu, "    Hdist  " + std::string(9, ' ') + "Xg" + std::string(12, ' ') + "Yg" +
                           std::string(12, ' ') + "Zg" + std::string(10, ' ') + "Tens");
    // When the points do not cover nnode nodes the table is left out; the heading has been printed
    // by then.
    if (nnode >= 1 && 3 * static_cast<std::int64_t>(nnode) <= x.size()) {
      const auto at = [&](I32 n, I32 c) { return x(3 * (n - 1) + c); };
      const auto row = [&](double h, I32 n, double tens) {
        write_line(d_.lpu, Line()
                               .g(h, 14, 6)
                               .g(at(n, 1), 14, 6)
                               .g(at(n, 2), 14, 6)
                               .g(at(n, 3), 14, 6)
                               .g(tens, 14, 6)
                               .str());
      };
      // The row of the fairlead has distance 0 and shows the tension passed in, which was never
      // scaled.
      row(0.0, nnode, static_cast<double>(tension));
      // A factor of 0 would divide by zero, so the results are then printed as they are.
      const double scale = factor != 0.0f ? static_cast<double>(factor) : 1.0;
      // Row n shows the result of element n, which joins n to n + 1 and so lies on the fairlead
      // side. Four nodes give rows 4, 3, 2, 1 with the tension passed in, t(3), t(2) and t(1).
      for (I32 n = nnode - 1; n >= 1; --n) {
        // Horizontal distance to the fairlead; the vertical part is left out.
        const double dx = at(n, 1) - at(nnode, 1), dy = at(n, 2) - at(nnode, 2);
        row(std::sqrt(dx * dx + dy * dy), n, t.get_or(n, 0.0) / scale);
      }
    }
    // A screen number of -1 means there is no screen, and the note is then not written.
    if (w_.screen >= 0) {
      write_line(w_.screen, "");
      write_line(w_.screen, title);
      write_line(w_.screen, "     written to \".lis\" file");
      write_line(w_.screen, "");
    }
  }

  Walk& w_;
  const SlenderData& d_;
};

// ---- Couplings ------------------------------------------------------------------------------
namespace kc = sysdb::kcpl;
namespace rc = sysdb::rcpl::words;

// k_ and r_ hold the records of the coupling at hand, and the small readers below use them without
// an argument. run() must therefore set both before coupling() is called.
class CouplingWalk {
 public:
  explicit CouplingWalk(Walk& w) : w_(w), d_(w.d) {
    kcpl_ = dms::array_view<const I32>(d_.iwa, ip::KCPL);
    rcpl_ = dms::array_view<const double>(d_.iwa, ip::RCPL);
    kcpt_ = dms::array_view<const I32>(d_.iwa, ip::KCPT);
    rcpt_ = dms::array_view<const float>(d_.iwa, ip::RCPT);
    rbra_ = dms::array_view<const float>(d_.iwa, ip::RBRA);
  }
  void run() {
    const I32 nik = d_.isys(sy::NIKCPL);
    for (I32 c = 1; c <= d_.isys(sy::NCPL) && w_.ierr == 0; ++c) {
      k_ = record_from(kc::kLayout, kcpl_, static_cast<std::int64_t>(c - 1) * nik + 1);
      // Cuts the view to this coupling's own words. A position beyond them then gives the fallback
      // instead of a word of the next coupling.
      if (k_.size() > nik) k_ = layout::record_view(kc::kLayout, k_.words().part(1, nik));
      if (!w_.every_item && k_.get_or(kc::kHlaExport, 0) != 1) continue;
      // Depends on k_, so it comes after it. A start word of 0 gives an empty record that reads 0
      // throughout.
      r_ = record_from(rc::kCommonLayout, rcpl_, k_.get_or(kc::kRealStart, 0));
      coupling(c);
    }
  }

 private:
  // Integer word w plus k of the current coupling, 0 outside its record.
  I32 kw(layout::word_t<kc::kLayout> w, I32 k = 0) const { return at_or(k_, w, k, 0); }
  // Like kw for the real record, narrowed from double to float.
  float rw(layout::word_t<rc::kCommonLayout> w, std::int64_t k = 0) const {
    return static_cast<float>(at_or(r_, w, k, 0.0));
  }
  // RCPL word `position` (counted from word 1) of a computed table position.
  float rw_at(std::int64_t position) const { return rw(rc::kFailureTime, position - 1); }

  // The global position of end j: at its coupling point (WITH_POINTS and one given), else on
  // its body at the local point of RCPL word `local`; an end on no body is where its point says.
  V3 end(I32 j, layout::word_t<rc::kCommonLayout> local, bool with_points) const {
    // The body and local point of the coupling's own record are the default; a coupling point
    // replaces both, as its coordinates refer to the point's own body.
    I32 body = kw(kc::kBody1, j - 1);
    V3 p = three(r_, local);
    const I32 point = with_points ? kw(kc::kPoint1, j - 1) : 0;
    if (point > 0) {
      const auto kpt = point_record(point);
      body = kpt.get_or(sysdb::kcpt::kBody, 0);
      p = three(record_from(sysdb::rcpt::kLayout, rcpt_, kpt.get_or(sysdb::kcpt::kRealStart, 0)),
                sysdb::rcpt::kX);
    }
    return on_body(body, p);
  }
  V3 on_body(I32 body, const V3& p) const {
    // A body number outside 1 to nbdy means the point is not on a body, so its coordinates are
    // already global.
    return body >= 1 && body <= d_.nbdy ? body_frame(d_, body).global(p) : p;
  }
  layout::RecordOf<sysdb::kcpt::kLayout, const I32> point_record(I32 point) const {
    return record_from(sysdb::kcpt::kLayout, kcpt_,
                       static_cast<std::int64_t>(point - 1) * d_.isys(sy::NIKCPT) + 1);
  }
  // Global position of a coupling point, by the same two records that end() reads; used for the
  // guide points of a wire.
  V3 coupling_point(I32 point) const {
    const auto kpt = point_record(point);
    return on_body(
        kpt.get_or(sysdb::kcpt::kBody, 0),
        three(record_from(sysdb::rcpt::kLayout, rcpt_, kpt.get_or(sysdb::kcpt::kRealStart, 0)),
              sysdb::rcpt::kX));
  }

  // "Coupling_" k "_" type "_" identifier for the visualisation (an unknown type: no text),
  // else the export name the reader stored. ierr set when the coupling has no identifier.
  std::string_view name(I32 c) {
    if (w_.every_item) {
      static constexpr std::array<std::string_view, 10> kTypes{
          "FixedElong", "SimpleWire", "MultipleWire", "External", "Fender",
          "Bumper",     "LiftLine",   "DockingCone",  "Ratchet",  "Moment"};
      const I32 type = kw(kc::kType);
      // The table is viewed with indices from 1, to match the type codes 1 to 10.
      const std::string_view text =
          type >= 1 && type <= 10 ? View1<const std::string_view>(kTypes)(type) : "";
      const std::string id = w_.identifier(c, ORVA_NAMESPACE::kCouplings);
      w_.item_name = "Coupling_" + Walk::number(c) + "_" + std::string(text) + "_" + id;
      return w_.item_name;
    }
    const auto& s = d_.isys;
    // The coupling names are the last third of the three blocks per coupling and lie behind the
    // force texts. With 5 couplings and no forces, the name of coupling 2 is block 12.
    const std::int64_t block = 2 * static_cast<std::int64_t>(s(sy::NNSPF)) +
                               2 * static_cast<std::int64_t>(s(sr::kExternalForceTotal)) +
                               2 * static_cast<std::int64_t>(s(sy::NCPL)) + c;
    return hla_text(d_.texts, object_text_word(d_, block), w_.name);
  }

  void coupling(I32 c) {
    HlaObjects& o = hla_objects();
    const float factor = o.HLA_FORCE_FACTOR, eref = o.reference_modulus;
    const float strength = rw(rc::kBreakingStrength);
    // Makes the name first and hands the item on only if that worked. The table's column is 1,
    // since a coupling is one object.
    const auto put = [&](const SlenderCounts& n, auto&& fill) {
      const std::string_view text = name(c);
      if (w_.ierr == 0) w_.item(n, text, o.couplings, c, 1, fill);
    };
    // Brings a force into the exported unit; the product is formed in double.
    const auto scaled = [&](float v) { return static_cast<double>(v) * factor; };
    switch (kw(kc::kType)) {
      case kc::kFixedElongation:
        return put(kOneLine, [&](Fill& f) {
          namespace rl = rc::elongation;
          // Both ends may sit at a coupling point, hence the `true`.
          one_line(f, end(1, rl::kEnd1, true), end(2, rl::kEnd2, true), scaled(rw(rl::kTension)),
                   strength_rule(strength, eref), factor);
        });
      case kc::kSimpleWire: {
        // A negative count becomes 0. With g guide points the wire has g + 2 nodes and g + 1
        // elements in a single segment.
        const I32 guides = std::max(kw(kc::kGuidePoints), 0);
        return put({1, 1, guides + 1, guides + 2}, [&](Fill& f) { simple_wire(f, guides); });
      }
      case kc::kMultipleWire:
        return put(kOneLine, [&](Fill& f) {
          namespace rb = rc::branch;
          // For this type the first body word is the number of a branch point, with three
          // coordinates each: number 2 reads words 4 to 6. They are taken as global.
          const V3 branch = three(rbra_, 3 * static_cast<std::int64_t>(kw(kc::kBody1) - 1) + 1);
          one_line(f, branch, end(2, rb::kEnd, true), scaled(rw(rb::kTension)),
                   stiffness_rule(rw(rb::kStiffness), strength, eref), factor);
        });
      case kc::kUserCoupling:
      case kc::kLiftLine:
        return put({1, 1, 2, 3}, [&](Fill& f) {
          namespace rl = rc::line;
          // Drawn with a node in the middle, so that the forces at the two ends can differ: each
          // half carries the one at its own end.
          const V3 a = end(1, rl::kEnd1, true), z = end(2, rl::kEnd2, true);
          const float dia = rw(rl::kDiameter), emod = rw(rl::kModulus);
          Section s;
          if (kw(kc::kType) == kc::kUserCoupling) {
            // A user coupling may leave out its diameter or modulus; it then gets 0.1 and the
            // reference modulus.
            const float d = dia < 1.0e-6f ? 0.1f : dia;
            s = line_rule(d, emod < 1.0e-6f ? eref : emod, strength);
          } else {
            // A lift line's modulus is multiplied by its factor before it serves for the capacity.
            s = line_rule(dia, emod * rw(rl::kModulusFactor), strength);
          }
          f.node(a);
          f.node(middle(a, z));
          f.node(z);
          f.element(1, 2, scaled(rw(rl::kEndForce1)));
          f.element(2, 3, scaled(rw(rl::kEndForce2)));
          // One segment spans both halves, as the counts 1, 1, 2, 3 above declare.
          f.segment(1, 2, s.diameter, scaled(s.capacity));
          f.line(1, 2);
        });
      case kc::kFender:
        return put(kTwoLines, [&](Fill& f) {
          namespace rf = rc::fender;
          const I32 n = kw(kc::kPoints);
          const I32 b2 = kw(kc::kBody2);
          // The table starts one word behind the velocity limit, hence the offset 1.
          const Section s = characteristic(r_, rf::kVelocityLimit, 1, n);
          const V3 p1 = on_body(kw(kc::kBody1), three(r_, rf::kFenderPoint));
          const V3 p3 = on_body(b2, three(r_, rf::kPlanePoint));
          // The words behind the table count from B = b(n): word 1 of the tail is B + 1.
          const V3 u = turn(b2, three(record_from(rf::tail::kLayout, r_.words(), rf::b(n) + 1),
                                      rf::tail::kNormal));
          // The normal was turned with body 2, which carries the plane. The result is the force
          // kept in the record.
          two_lines(f, {p1, plus(p1, s.diameter, u), p3, plus(p3, -s.diameter, u)},
                    scaled(rw(rf::kKept)), s.diameter, 20.0f, scaled(s.capacity));
        });
      case kc::kBumper:
        return put(kTwoLines, [&](Fill& f) {
          namespace rb = rc::bumper;
          const Section s = characteristic(r_, rb::kVelocityLimit, 1, kw(kc::kPoints));
          const I32 b1 = kw(kc::kBody1), b2 = kw(kc::kBody2);
          // Each segment belongs to its own body and is stored as two points, the second three
          // words on.
          two_lines(
              f,
              {on_body(b1, three(r_, rb::kSegment1)), on_body(b1, three(r_, rb::kSegment1, 3)),
               on_body(b2, three(r_, rb::kSegment2)), on_body(b2, three(r_, rb::kSegment2, 3))},
              scaled(rw(rb::kKeptNormal)), s.diameter, s.diameter, scaled(s.capacity));
        });
      case kc::kDockCone:
        return put(kTwoLines, [&](Fill& f) {
          namespace rn = rc::cone;
          const sysdb::cone::Layout t{kw(kc::kPoints), kw(kc::cone::kStations),
                                      sysdb::cone::kCouplingBase};
          // The cone's ends do not use coupling points, so the points stored in the record are
          // taken directly.
          const V3 p = end(1, rn::kEnd1, false), q = end(2, rn::kEnd2, false);
          const V3 v = three(r_, rc::kFailureTime, t.direction() - 1);
          const float a = rw_at(t.station(t.a)), radius = rw_at(t.radmax());
          // The direction is turned with each line's own body, so the two lines point differently
          // when the bodies are rotated against each other.
          two_lines(f,
                    {p, plus(p, -1.0f, turn(kw(kc::kBody1), v)), q,
                     plus(q, a + 1.0f, turn(kw(kc::kBody2), v))},
                    scaled(rw(rn::kKeptMagnitude)), 0.2f * radius, 2.4f * radius,
                    scaled(cone_capacity(r_, rc::kFailureTime, t)));
        });
      case kc::kRatchet:
        return put(kOneLine, [&](Fill& f) {
          namespace rt = rc::ratchet;
          // The diameter is fixed at 0.1; without a strength the capacity is 1000.
          one_line(f, end(1, rt::kPoint1, false), end(2, rt::kPoint2, false),
                   scaled(rw(rt::kForce)), {0.1f, strength > 0.0f ? strength : 1000.0f}, factor);
        });
      case kc::kMoment:
        return put(kOneLine, [&](Fill& f) {
          namespace rm = rc::moment;
          // The size of the initial moment serves as capacity, whatever its sign. Below 1000 it is
          // replaced: 500 gives 20000, while 5000 stays.
          const float m = std::abs(rw(rm::kInitialMoment));
          // A local point of zero is the body's own position, so the line joins the positions of
          // the two bodies.
          one_line(f, on_body(kw(kc::kBody1), {}), on_body(kw(kc::kBody2), {}),
                   scaled(rw(rm::kMoment)), {0.1f, m < 1000.0f ? 20000.0f : m}, factor);
        });
      default:
        // Drawn as nothing in the log: the object only names it.
        if (w_.every_item) put({}, [](Fill&) {});
        return;
    }
  }

  // Counterpart of on_body for directions: without a valid body the vector is already in global
  // axes.
  V3 turn(I32 body, const V3& v) const {
    return body >= 1 && body <= d_.nbdy ? body_frame(d_, body).turn(v) : v;
  }

  // Node 1 at end 1, the guide points the wire runs through (one it does not repeats the node
  // before it), end 2; all at the origin without results while an end is not connected.
  void simple_wire(Fill& f, I32 guides) {
    namespace rw2 = rc::wire;
    HlaObjects& o = hla_objects();
    // Connection states 0 and 1 both count as not connected.
    const auto free_end = [&](I32 j) {
      const I32 state = kw(kc::kConnection1, j - 1);
      return state == 0 || state == 1;
    };
    const bool connected = !free_end(1) && !free_end(2);
    // With a loose end the whole wire goes to the origin without tension, but keeps its number of
    // nodes, which was fixed at registration.
    const float tension = connected ? rw(rw2::kTension) : 0.0f;
    V3 last = connected ? end(1, rw2::kEnd1, true) : V3{};
    f.node(last);
    for (I32 j = 1; j <= guides; ++j) {
      const auto g = rw2::guide_word(j);
      // The second word of a guide tells whether the wire runs through it; the first is the number
      // of the coupling point. Otherwise `last` stays, and the node repeats: with the middle one
      // of three guides unused, nodes 2 and 3 coincide and their element has length 0.
      if (connected && rw(g, 1) >= 2.0f)
        last = coupling_point(static_cast<I32>(at_or(r_, g, 0, 0.0)));
      f.node(last);
    }
    f.node(connected ? end(2, rw2::kEnd2, true) : V3{});
    for (I32 j = 1; j <= guides + 1; ++j) {
      // One tension for the whole wire, the same in each element.
      f.element(j, j + 1, static_cast<double>(tension) * o.HLA_FORCE_FACTOR);
    }
    const Section s =
        stiffness_rule(rw(rw2::kStiffness), rw(rc::kBreakingStrength), o.reference_modulus);
    f.segment(1, guides + 1, s.diameter, static_cast<double>(s.capacity) * o.HLA_FORCE_FACTOR);
    f.line(1, guides + 1);
  }

  Walk& w_;
  const SlenderData& d_;
  CIView kcpl_, kcpt_;
  layout::RecordOf<kc::kLayout, const I32> k_;
  View1<const double> rcpl_;
  layout::RecordOf<rc::kCommonLayout, const double> r_;
  View1<const float> rcpt_, rbra_;
};

void run_walk(std::span<I32> iwa, Pass pass, bool every_item, I32 screen, I32 lpu, I32& ierr) {
  ierr = 0;
  const SlenderData d = slender_data(iwa, lpu);
  // The walk refers to `d` and to the caller's ierr, so both must outlive it; `d` does as a local
  // of this function.
  Walk w{d, pass, ierr, every_item, screen, {}, {}};
  PositioningWalk(w).run();
  // Each part runs only if those before it succeeded; a failure leaves the rest unregistered or
  // unsent.
  if (ierr == 0) CouplingWalk(w).run();
  if (ierr == 0) walk_distributed(w);
  if (ierr == 0) walk_general_lines(w);
}

}  // namespace

std::array<I32, 8> slender_sizes(const SlenderCounts& c) {
  // Lengths of the eight attributes, the first being the five words of system_info. For 1 line, 1
  // segment, 2 elements and 3 nodes they are 5, 9, 2, 1, 1, 4, 2 and 2.
  return {5,          3 * c.nodes,    kNres * c.elements, c.segments,
          c.segments, 2 * c.elements, 2 * c.segments,     2 * c.lines};
}

void GET_SYSTEMINFO_GLSY(I32 ICOPY, std::span<const I32> LINREC, std::span<const I32> A3,
                         std::span<const I32> A11, std::span<const I32> A12, I32 ISYS, I32 IREQ,
                         I32& IEXP, I32& NLIN, I32& NSEG, I32& NEL, I32& NNOD, I32& ICOPYOUT) {
  ICOPYOUT = ICOPY;
  const CIView rec(LINREC), a3(A3);
  // Words before the record of system ISYS, which counts from 1.
  const std::int64_t r0 = static_cast<std::int64_t>(gl::kRecordWords) * (ISYS - 1);
  // Word w of system ISYS's line record, 0 outside the records.
  const auto line = record_from(gl::kRecordLayout, rec, r0 + 1);
  const auto word = [&](layout::word_t<gl::kRecordLayout> w) { return line.get_or(w, 0); };
  IEXP = word(gl::kHlaExport);
  // Returns with the counts as the caller left them, so they may be used only when IEXP or IREQ is
  // 1.
  if (IEXP != 1 && IREQ != 1) return;
  NLIN = word(gl::kSegments);
  NEL = word(gl::kElements);
  NNOD = word(gl::kFeNodes);
  const I32 first = word(gl::kFirstSegment);
  NSEG = 0;
  for (I32 j = 0; j < NLIN; ++j) {
    // A3 lists the system's lines from position `first`; a missing line number reads 0, which
    // segment_entries answers with an empty list.
    const CIView entries = segment_entries(CIView(A11), CIView(A12), a3.get_or(first + j, 0));
    for (I32 i = 1; i <= entries.size() / 2; ++i) {
      // Only entries of this kind count as segments. INIT_GENLIN_SYSTEM uses the same test, and
      // both must agree for the arrays to match the registered sizes.
      if (entries(2 * i - 1) == gl::kCableSection) ++NSEG;
    }
  }
}

void INIT_GENLIN_SYSTEM(std::span<const I32> LINREC, std::span<const I32> A3,
                        std::span<const I32> A6, std::span<const I32> A11, std::span<const I32> A12,
                        std::span<const I32> A13, std::span<const float> CRS,
                        std::span<const I32> MNPC, std::span<const I32> MPMNPC,
                        std::span<const double> X, std::span<const double> FEL, I32 ISYS, I32 NLIN,
                        I32 NEL, I32 NNOD, I32 NRES, I32 LCRS, float FACTOR, std::span<I32> IELLIN,
                        std::span<I32> IELSEG, std::span<I32> IELNOD, std::span<double> SEGDIA,
                        std::span<double> SEGCAP, std::span<double> XBUF, std::span<double> RBUF,
                        I32 LPU, I32& ierr) {
  ierr = 0;
  const CIView rec(LINREC), a3(A3), a6(A6), a12(A12), a13(A13), mnpc(MNPC), mp(MPMNPC);
  const View1<const float> crs(CRS);
  const View1<I32> iellin(IELLIN), ielseg(IELSEG), ielnod(IELNOD);
  const View1<double> dia(SEGDIA), cap(SEGCAP), r(RBUF);
  const I32 first = record_from(gl::kRecordLayout, rec,
                                static_cast<std::int64_t>(gl::kRecordWords) * (ISYS - 1) + 1)
                        .get_or(gl::kFirstSegment, 0);
  // Made before anything is written. The room for segments is not known yet and is tested in the
  // loop, one segment at a time.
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
    // Number of the line's first entry in the segment list; the same number finds the entry's
    // cross-section in A13.
    const I32 entry0 = CIView(A11).get_or(2 * static_cast<std::int64_t>(line) - 1, 0);
    for (I32 i = 1; i <= entries.size() / 2; ++i) {
      if (entries(2 * i - 1) != gl::kCableSection) continue;
      const I32 n = entries(2 * i);
      ++k;
      // Offset from 0 of the cross-section record: number 3 with records of 20 words gives 40. A
      // missing number reads 0 and gives a negative offset, which the next test catches.
      const std::int64_t c0 = static_cast<std::int64_t>(a13.get_or(entry0 + i - 1, 0) - 1) * LCRS;
      if (2 * static_cast<std::int64_t>(k) > ielseg.size() || k > dia.size() || k > cap.size() ||
          c0 < 0 || layout::word_index(c0 + 1, gl::TENCAP) > crs.size()) {
        return too_short(LPU, ierr);
      }
      // Element ranges follow on from each other over all lines of the system: segments of 4 and 3
      // elements get 1 to 4 and 5 to 7.
      ielseg(2 * k - 1) = m;
      ielseg(2 * k) = m + n - 1;
      m += n;
      const auto section = layout::record_at(gl::kCrossSectionLayout, crs, c0);
      dia(k) = static_cast<double>(section(gl::kStiffDiameter));
      cap(k) = static_cast<double>(section(gl::TENCAP)) * static_cast<double>(FACTOR);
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
    // Position of the element's first node in MNPC; the start of the next element marks where its
    // nodes end.
    const I32 p = mp(e);
    // The last element may have no successor in the table; it is then taken to have two nodes.
    const I32 q = e < mp.size() ? mp(e + 1) : p + 2;
    const I32 a = mnpc.get_or(p, 0);
    ielnod(2 * e - 1) = a;
    // A second node that lies outside the list also falls back to the first.
    ielnod(2 * e) = q - p >= 2 ? mnpc.get_or(p + 1, a) : a;
  }
  // 4., 5. Coordinates and results.
  gls_responses(X, FEL, NNOD, NEL, NRES, FACTOR, XBUF, RBUF, LPU, ierr);
}

void hla_register_slender_systems(std::span<I32> IWA, I32 LPU, I32& ierr, bool VISUALISATION) {
  HlaObjects& o = hla_objects();
  // Cleared for each registration, so that the maxima of an earlier one do not count.
  o.slender_maxima = {0, 0, 0, 0};
  run_walk(IWA, Pass::kRegister, VISUALISATION, -1, LPU, ierr);
  if (ierr != 0) return;
  try {
    // Must come after the walk, when the maxima are final, and before the first values are built.
    o.size_slender_buffers();
  } catch (const std::bad_alloc&) {
    // A failed allocation is reported through ierr like the other errors, and the exception does
    // not leave this function.
    PRITEX("ALLOCATION OF HLA ARRAY FAILED", LPU);
    ierr = -1;
  }
}

void hla_first_values_slender_systems(std::span<I32> IWA, I32 LPU, I32& ierr,
                                      bool VISUALISATION, I32 LSCR) {
  // Needs the object tables and buffers of hla_register_slender_systems, run before with the same
  // VISUALISATION. With another selection, items would be looked up that were never registered.
  run_walk(IWA, Pass::kFirstValues, VISUALISATION, LSCR, LPU, ierr);
}

}  // namespace orva
