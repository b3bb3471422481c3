/*
 * Sets up the description of a vertical-axis rotor from its integer and real records and an
 * airfoil library file. INIT_ORVA2_VAWTBEM drives the work: it creates the description arrays,
 * copies nodes, chords, twists and airfoil names into them, scans the library for its table sizes,
 * creates the model state with those sizes, builds the geometry and reads the tables last, because
 * the read takes the aspect ratio. Description and model state are one per program;
 * DEALLOC_VAWTBEM_VARIABLES replaces both, which a further set-up requires.
 */
#include "turbines/vawt_description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>

#include "base/constants.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "turbines/airfoil_library.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_bem_state.h"
#include "turbines/vawt_section_models.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;  // column first
namespace kv = sysdb::kvturb;
namespace rv = sysdb::rvturb;

constexpr I32 kAirfoilNames = 29;

void reset_description();

void routine_line(I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "     ** ERROR ** in routine: init_orva2_vawtbem");
}

void already_allocated(I32 label, I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "");
  write_line(LPU, "       *** Error: VAWT variable already allocated ***");
  write_line(LPU, "       near label " + fmt_i(label, 6));
  write_line(LPU, "       Error return from routine INIT_ORVA2VAWTBEM_VARIABLES");
}

void allocation_failure(I32 label, I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "");
  write_line(LPU, "       *** Error in dynamic allocation ***");
  write_line(LPU, "       status = " + fmt_i(-1, 6));
  write_line(LPU, "       near label " + fmt_i(label, 6));
  write_line(LPU, "       Error return from routine INIT_ORVA2VAWTBEM_VARIABLES");
}

// A blade-input vector turned to the geometric angle theta, in the rotor frame.
Vec3 turn(View1<const double> v, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  // The height v(2) lies along the rotor axis and becomes the third component unchanged; radius
  // v(1) and offset v(3) turn in the plane. At theta = pi/2 the node (5, 2, 1) goes to (-1, 5, 2).
  return {c * v(1) - s * v(3), s * v(1) + c * v(3), v(2)};
}

// Takes the matrix row by row and stores it column first, as Matrix1 reads it.
Mat3 rows(Vec3 r1, Vec3 r2, Vec3 r3) {
  return {r1[0], r2[0], r3[0], r1[1], r2[1], r3[1], r1[2], r2[2], r3[2]};
}

// Turn about the third axis with the rows (c, s, 0), (-s, c, 0), (0, 0, 1).
Mat3 about_third(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return rows({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

Mat3 product(const Mat3& a, const Mat3& b) {
  Mat3 c{};
  vawt_bem::MATMATMULT(Matrix1<double>(c, 3, 3), Matrix1<const double>(a, 3, 3),
                       Matrix1<const double>(b, 3, 3), 3, 3);
  return c;
}

}  // namespace

Orva2VawtBemVariables& ORVA2VAWTBEM_VARIABLES() {
  return module_instance<Orva2VawtBemVariables>(reset_description);
}

namespace {
void reset_description() { ORVA2VAWTBEM_VARIABLES() = Orva2VawtBemVariables{}; }
}  // namespace

void INIT_ORVA2VAWTBEM_VARIABLES(I32 NBLADES, I32 NELEMBLADE, I32 NGHOST,
                                 std::span<const float> RREC, I32 LPU, I32& ierr) {
  Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  // True after a partly finished creation too, so a failed set-up has to be released before the
  // next one.
  if (v.created > 0) {
    already_allocated(100, LPU);
    ierr = -1;
    return;
  }
  v.NBLADES = NBLADES;
  v.NELEMBLADE = NELEMBLADE;
  v.NGHOST = NGHOST;
  v.TIPLOSSFACTOR = RREC.empty() ? 0.0 : static_cast<double>(View1<const float>(RREC)(1));
  const std::size_t ne = table_extent(NELEMBLADE), ng = table_extent(NGHOST);
  I32 label = 100;
  try {
    // Seven per element and ghost blade: 4 elements and 12 ghost blades give 336.
    v.NSTATES = static_cast<I32>(table_size({7, ne, ng}));
    auto make = [&](std::vector<double>& array, I32 at, std::initializer_list<std::size_t> shape) {
      label = at;
      array.assign(table_size(shape), 0.0);
      ++v.created;
    };
    make(v.WINDVEL, 100, {3, ne, ng});
    make(v.ELEMVEL, 101, {3, ne, ng});
    make(v.STATIONPOS, 102, {3, ne, ng});
    make(v.ROTORLOADS, 103, {6});
    make(v.ELEMLOADS, 104, {6, ne, ng});
    make(v.TSTATION, 105, {9, ne, ng});
    make(v.TSECTION, 107, {9, ne, ng});
    // The names are not doubles, so make cannot create them; label and count are kept by hand.
    label = 108;
    v.AIRFOILNAMES.assign(ne, FixedText(kAirfoilNameLength));
    ++v.created;
    make(v.ELEMLENGTH, 109, {ne});
    make(v.CHORD, 111, {ne});
    make(v.MIDDISTANCE, 118, {ne});
    make(v.ELEMDIRECTION, 119, {3, ne});
    make(v.NODECOORD, 120, {3, ne + 1});
    make(v.ELEMTWIST, 121, {ne});
    make(v.GHOSTPITCH, 122, {ne, ng});
  } catch (const std::bad_alloc&) {
    allocation_failure(label, LPU);
    ierr = -1;
  } catch (const std::length_error&) {
    allocation_failure(label, LPU);
    ierr = -1;
  }
}

void DEALLOC_VAWTBEM_VARIABLES(I32 /*LPU*/, I32& ierr) {
  // Releasing memory cannot fail here; the model state goes with the description, so that a
  // second set-up (a reload, a second simulation) creates both afresh.
  ORVA2VAWTBEM_VARIABLES() = Orva2VawtBemVariables{};
  vawt_bem_state() = VawtBemState{};
  ierr = 0;
}

// Derives the element and blade sizes from NODECOORD and CHORD and returns the aspect ratio, blade
// length squared over blade area, or 0 without elements. With STATIONS set it goes on to the
// normal, position and frame of each element at each station; the model state must exist by then,
// as the normals are written into it. An element without a normal sets ierr -1 and ends the work
// there.
double build_vawt_geometry(bool STATIONS, I32& ierr) {
  Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  VawtBemState& s = vawt_bem_state();
  const I32 ne = v.NELEMBLADE, ng = v.NGHOST;
  if (ne <= 0) return 0.0;
  const Matrix1<const double> nodes(v.NODECOORD, 3, ne + 1);
  const Matrix1<double> direction(v.ELEMDIRECTION, 3, ne);
  const View1<double> length(v.ELEMLENGTH), middle(v.MIDDISTANCE);
  const View1<const double> chord(v.CHORD);

  // Elements.
  for (I32 i = 1; i <= ne; ++i) {
    const View1<const double> a = nodes.column(i), b = nodes.column(i + 1);
    const double mean = 0.5 * (vawt_bem::MAGNITUDE(b.all()) + vawt_bem::MAGNITUDE(a.all()));
    Vec3 centre{}, span{};
    const View1<double> mid(centre), along(span);
    for (I32 c = 1; c <= 3; ++c) {
      mid(c) = 0.5 * (b(c) + a(c));
      along(c) = b(c) - a(c);
    }
    length(i) = vawt_bem::MAGNITUDE(span);
    const double reach = vawt_bem::MAGNITUDE(centre);
    // Pushes the midpoint out to the mean distance of its two nodes: (3, 4, 0) and (3, -4, 0) have
    // mean 5 and midpoint (3, 0, 0), so the scale 5/3 gives (5, 0, 0). A midpoint at the origin
    // keeps scale 1, which avoids dividing by zero.
    const double scale = reach > 1e-6 ? mean / reach : 1.0;
    for (I32 c = 1; c <= 3; ++c) direction(c, i) = View1<const double>(centre)(c) * scale;
  }

  // Blade.
  v.BLADELENGTH = 0.0;
  double area = 0.0;
  v.ROTORRADIUS = 0.0;
  for (I32 i = 1; i <= ne; ++i) {
    v.BLADELENGTH += length(i);
    area += chord(i) * length(i);
    v.ROTORRADIUS = std::max(v.ROTORRADIUS, direction(1, i));
  }
  double before = 0.0;
  for (I32 i = 1; i <= ne; ++i) {
    // Distance along the blade from its middle to the element's: lengths 2, 4, 2 have middles at
    // 1, 4, 7 on a blade of 8 and give 3, 0, 3.
    middle(i) = std::abs(before + 0.5 * length(i) - 0.5 * v.BLADELENGTH);
    before += length(i);
  }
  const double aspect = v.BLADELENGTH * v.BLADELENGTH / area;

  // Stations.
  if (!STATIONS || ng <= 0) return aspect;
  const I32 pairs = ne * ng;
  const Matrix1<double> position(v.STATIONPOS, 3, pairs), normal(s.STATIONNORMAL, 3, pairs);
  const Matrix1<double> frames(v.TSTATION, 9, pairs);
  const Matrix1<const double> outward(v.ELEMDIRECTION, 3, ne);
  const double step = 2.0 * kPi / ng;
  const Mat3 s1 = rows({0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  for (I32 k = 1; k <= ng; ++k) {
    // The middle of sector k, counted from a quarter turn: 4 stations have a step of 90 degrees
    // and stand at 135, 225, 315 and 405.
    const double theta = (k - 0.5) * step + kHalfPi;
    const Mat3 s4 = about_third(theta);
    for (I32 i = 1; i <= ne; ++i) {
      const Vec3 a = turn(nodes.column(i), theta), b = turn(nodes.column(i + 1), theta);
      const Vec3 m = turn(outward.column(i), theta);
      const Vec3 t{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      // Horizontal and at right angles to m, so that its cross product with the span t is normal
      // to the element. The sign of that product depends on the order of the nodes, hence the flip
      // below towards m.
      const Vec3 q{m[1], -m[0], 0.0};
      Vec3 n{};
      vawt_bem::CROSS(n, t, q);
      if (vawt_bem::DOT(n, m) < 0.0) n = {-n[0], -n[1], -n[2]};
      const double size = vawt_bem::MAGNITUDE(n);
      // An element of no length, one running along q, or one whose m lies on the rotor axis has no
      // normal, and the division below would fail.
      if (size < 1e-6) {
        LOGERROR(vawt_bem::vawt_error_log(), vawt_bem::kDeepStallAngle);
        ierr = -1;
        return aspect;
      }
      // Elements run fastest: with 4 elements, element 2 at station 3 is column 2 + 2 * 4 = 10.
      const I32 j = i + (k - 1) * ne;
      const Vec3 unit{n[0] / size, n[1] / size, n[2] / size};
      for (I32 c = 1; c <= 3; ++c) {
        normal(c, j) = View1<const double>(unit)(c);
        position(c, j) = View1<const double>(m)(c);
      }
      const double phi =
          std::atan2(-unit[2], std::sqrt(unit[0] * unit[0] + unit[1] * unit[1]));
      const double beta = std::atan2(direction(3, i), direction(1, i));
      const double cp = std::cos(phi), sp = std::sin(phi);
      const Mat3 s3 = rows({cp, 0, -sp}, {0, 1, 0}, {sp, 0, cp});
      // Applied right to left to a rotor-frame vector: the azimuth turn s4, the tilt s3, the turn
      // by beta, then s1, which moves the first component to third place. For an upright element
      // without offset phi and beta are 0, and its outward normal (cos theta, sin theta, 0)
      // becomes (1, 0, 0) and then (0, 0, 1).
      const Mat3 frame = product(product(product(s1, about_third(beta)), s3), s4);
      std::copy(frame.begin(), frame.end(), frames.column(j).begin());
    }
  }
  return aspect;
}

void INIT_ORVA2_VAWTBEM(I32 IUNIT, float RHOA, float AIDYVI, std::span<const I32> IREC,
                        std::span<const float> RREC, std::string_view AEROFILE, I32 LPU,
                        I32& ierr) {
  (void)IUNIT;  // the airfoil file is opened by name
  BemErrorLog& log = vawt_bem::vawt_error_log();
  INITERRORLOG(log);
  const auto irec = layout::record_view(kv::kLayout, View1<const I32>(IREC));
  const View1<const float> rrec(RREC);
  const I32 nblades = irec.get_or(kv::kBlades, 0);
  const I32 ne = irec.get_or(kv::kRows, 0);
  const I32 ng = irec.get_or(kv::kColumns, 0);
  // Records too short for their own element count are refused before any word is read.
  if (ne < 0 || irec.size() < kv::int_words(ne) || rrec.size() < kv::real_words(ne)) {
    ierr = -1;
    return routine_line(LPU);
  }
  // A status of its own, so that ierr stays as the caller set it until a step fails. The later
  // steps use ierr itself, so it must not be negative on entry.
  I32 st = 0;
  INIT_ORVA2VAWTBEM_VARIABLES(nblades, ne, ng, RREC, LPU, st);
  if (st != 0) {
    ierr = st;
    return routine_line(LPU);
  }
  Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  v.RHO = RHOA;
  v.VISCOSITY = AIDYVI;
  const Matrix1<double> nodes(v.NODECOORD, 3, ne + 1);
  const auto named = layout::record_view(rv::kLayout, rrec);
  // The first node has words of its own; the element rows below supply nodes 2 to ne + 1, in the
  // same order of radius, height and offset that turn expects.
  nodes(1, 1) = named(rv::kRadius);
  nodes(2, 1) = named(rv::kHeight);
  nodes(3, 1) = named(rv::kOffset);
  const View1<FixedText> names(v.AIRFOILNAMES);
  const View1<double> chord(v.CHORD), twist(v.ELEMTWIST);
  auto real = [&](I32 column, I32 i) { return rrec(static_cast<I32>(rv::element(column, i, ne))); };
  for (I32 i = 1; i <= ne; ++i) {
    FixedText name(8);
    GET_CHID(irec.at(kv::kElementIds, i - 1), name, kAirfoilNames, st);
    if (st != 0) {
      write_line(LPU, "");
      write_line(LPU, "     ** ERROR ** in getting AirfoilName for el." + fmt_i(i, 3));
      routine_line(LPU);
      ierr = st;
      return;
    }
    names(i) = name.view();
    for (I32 c = 1; c <= 3; ++c) nodes(c, i + 1) = real(c - 1, i);
    chord(i) = real(3, i);
    twist(i) = real(4, i);
  }

  VawtBemState& s = vawt_bem_state();
  I32 nremax = 0, naoamax = 0, nprofile = 0;
  SCANCOEFFICIENTLIBRARY(log, AEROFILE, v.AIRFOILNAMES, ne, nremax, naoamax, nprofile, ierr);
  VAWTBEMVARIABLES_INIT(ne, ng, v.NSTATES, nremax, naoamax, LPU, ierr);
  // Without the model state (or its table sizes) the stations are not built; the read still
  // counts what the file lacks for the log.
  const bool made = ierr >= 0;
  const double aspect = build_vawt_geometry(made, ierr);
  // Here the state exists but a station has no normal, so the tables are not read.
  if (made && ierr < 0) return;
  READCOEFFICIENTLIBRARY(log, AEROFILE, v.AIRFOILNAMES, ne, s.NREMAX, s.NAOAMAX, aspect,
                         s.tables(), -1, LPU, 0, ierr);
  if (ierr < 0) {
    // Prints the counted errors first, so that the routine line closes the report.
    WRITEERRORS(log, LPU);
    routine_line(LPU);
  }
}

}  // namespace orva
