/*
 * Turns the integer and real records of a catenary line into solver tables, solves the line and
 * returns its end tensions, angles and lengths. CONFLI checks the record against the room in the
 * caller's arrays, fills them and runs CABFIX, with a second try from the other end in some cases.
 * ConfliArrays owns arrays of the right size and lends them to a ConfliInput, so it must outlive
 * that input. GENCOF calls CONFLI for the given position and for a slightly moved fairlead, and
 * forms a drag coefficient and a stiffness from the difference.
 */
#include "lines/catenary_adapter.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "lines/angles.h"
#include "lines/axial_stiffness.h"
#include "lines/catenary_solver.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

using Seg = CatSegmentData;

// Elements of the line: one per segment, or NEL per segment.
std::int32_t element_total(const CatenaryRecord& rec, std::int32_t one_element) {
  return one_element == 1 ? rec.NSEGM : rec.NNEL;
}

// True when every table of `in` and the node arrays hold the line laid out by `rec` with
// `nnel` elements.
bool tables_hold(const ConfliInput& in, const CatenaryRecord& rec, std::int32_t nnel,
                 std::span<float> COOR, std::span<float> TEN, std::span<float> ANG) {
  // The counts are widened to 64 bits so that products such as 5 * n cannot wrap before they are
  // compared with the room.
  const std::int64_t n = rec.NSEGM, nodes = static_cast<std::int64_t>(nnel) + 1;
  const auto holds = [](std::int64_t words, std::size_t room) {
    return words <= static_cast<std::int64_t>(room);
  };
  // A buoy column needs two rows per level plus two closing rows, so 3 levels need 8. NCUR is
  // tested for sign separately, because a negative count would pass holds.
  return in.NBUOYS >= 2 * static_cast<std::int64_t>(rec.largest_nfz) + 2 &&
         holds(5 * n, in.ISEGDF.size()) && holds(4 * n, in.SEGDAT.size()) &&
         holds(n, in.SLGTH.size()) && holds(n, in.MLSEG.size()) &&
         holds(2 * n, in.IEAPNT.size()) && holds(n + rec.curve_words, in.EADATA.size()) &&
         holds(2 * static_cast<std::int64_t>(rec.NBUOY), in.IBUOY.size()) &&
         holds(static_cast<std::int64_t>(in.NBUOYS) * rec.NBUOY, in.RBUOY.size()) &&
         holds(3 * nodes, COOR.size()) && holds(nodes, TEN.size()) && holds(nodes, ANG.size()) &&
         in.NCUR >= 0 && holds(in.NCUR, in.CURSPD.size()) && holds(in.NCUR, in.CURLEV.size());
}

// The solver's tables of the line from its records (the line's own counts already checked).
// Returns the unstretched length of the line.
float fill_tables(const ConfliInput& in, const CatenaryRecord& rec) {
  const View1<const std::int32_t> k(in.KELM);
  const View1<const float> r(in.RELM);
  const Matrix1<std::int32_t> segments(in.ISEGDF, kCatSegmentRows, rec.NSEGM);
  const Matrix1<float> sections(in.SEGDAT, kCatCrossSectionRows, rec.NSEGM);
  const Matrix1<std::int32_t> ea_index(in.IEAPNT, 2, rec.NSEGM);
  const View1<float> lengths(in.SLGTH), ea(in.EADATA);
  const View1<std::int32_t> main_line(in.MLSEG);
  float total = 0.0f;
  // Three running cursors: elements used so far, the next free word of EADATA and the next curve
  // word in the record. Curves are read in segment order, so the loop must visit segments in that
  // order.
  std::int32_t element = 0, ea_next = 1, curve = rec.curves();
  for (std::int32_t j = 1; j <= rec.NSEGM; ++j) {
    const auto value = [&](Seg w) { return r(rec.segment(w, j)); };
    lengths(j) = value(Seg::SLENG);
    total += lengths(j);
    const std::int32_t nel = in.IONEEL == 1 ? 1 : k(rec.nel(j));
    segments(1, j) = k(rec.isegty(j));
    // First and last element of the segment: segments of 3 and 2 elements get 1 to 3 and 4 to 5.
    segments(2, j) = element + 1;
    segments(3, j) = element + nel;
    segments(4, j) = j;
    segments(5, j) = k(rec.ibuoy(j));
    element += nel;
    const float uwia = value(Seg::UWIA), dia = value(Seg::DIA);
    sections(1, j) = uwia;
    // Weight reduced by the fraction WATFAC: 1000 with WATFAC 0.13 gives 870.
    sections(2, j) = uwia * (1.0f - value(Seg::WATFAC));
    sections(3, j) = 0.5f * in.RHOW * dia * value(Seg::CDN);
    sections(4, j) = 0.5f * in.RHOW * dia * value(Seg::CDL);
    main_line(j) = j;
    const std::int32_t nea = k(rec.nea(j));
    // Start and point count of the segment's stiffness data. A segment without a curve takes one
    // word, computed from its modulus and diameter; one with nea points takes 2 * nea words. With
    // nea 0 and then 3, the pairs are (1, 1) and (2, 3), and the next free word is 8.
    ea_index(1, j) = ea_next;
    if (nea == 0) {
      ea_index(2, j) = 1;
      ea(ea_next++) = axial_stiffness(value(Seg::EMOD), value(Seg::EMFACT), dia);
    } else {
      ea_index(2, j) = nea;
      for (std::int32_t i = 0; i < 2 * nea; ++i) ea(ea_next++) = r(curve++);
    }
  }
  // Buoys: levels, then the buoyancy as a negative weight, then no drag.
  const Matrix1<std::int32_t> buoy_int(in.IBUOY, 2, rec.NBUOY);
  const Matrix1<float> buoy_real(in.RBUOY, in.NBUOYS, rec.NBUOY);
  std::int32_t w = rec.buoys();
  for (std::int32_t b = 1; b <= rec.NBUOY; ++b) {
    // With nfz = 2, rows 1 and 2 take the levels, rows 3 and 4 the negated buoyancies and rows 5
    // and 6 zeros. The record holds only the first four of these, so w advances by 2 * nfz.
    const std::int32_t nfz = k(rec.nfz(b));
    buoy_int(1, b) = nfz;
    buoy_int(2, b) = 0;
    for (std::int32_t i = 1; i <= nfz; ++i) {
      buoy_real(i, b) = r(w + i - 1);
      buoy_real(nfz + i, b) = -r(w + nfz + i - 1);
    }
    buoy_real(2 * nfz + 1, b) = 0.0f;
    buoy_real(2 * nfz + 2, b) = 0.0f;
    w += 2 * nfz;
  }
  return total;
}

void input_error(std::int32_t INILIN, std::int32_t IDEFA, std::int32_t nseg, std::int32_t nnel,
                 std::int32_t lpu, std::int32_t& ierr) {
  ierr = -1;
  write_line(lpu, Line().x(7).a("*** ERROR INPUT PARAMETERS ***").str());
  write_line(lpu, Line().x(7).a("INILIN = ").i(INILIN, 5).str());
  write_line(lpu, Line().x(7).a("IDEFA  = ").i(IDEFA, 5).str());
  write_line(lpu, Line().x(7).a("NSEG   = ").i(nseg, 5).str());
  write_line(lpu, Line().x(7).a("NNEL   = ").i(nnel, 5).str());
  ERRMES("CONFLI", 100, lpu, ierr);
}

}  // namespace

// A negative stride is taken as 0 here, since converting it to size_t would ask for a huge array.
// CONFLI then rejects the input, as it wants at least 2 * largest_nfz + 2 rows even for a line
// without buoys.
ConfliArrays::ConfliArrays(const CatenaryRecord& rec, std::int32_t stride)
    : buoy_stride(stride),
      ISEGDF(static_cast<std::size_t>(kCatSegmentRows) * rec.NSEGM),
      MLSEG(rec.NSEGM),
      IEAPNT(2 * static_cast<std::size_t>(rec.NSEGM)),
      IBUOY(2 * static_cast<std::size_t>(rec.NBUOY)),
      SEGDAT(static_cast<std::size_t>(kCatCrossSectionRows) * rec.NSEGM),
      EADATA(static_cast<std::size_t>(rec.NSEGM) + rec.curve_words),
      SLGTH(rec.NSEGM),
      RBUOY(static_cast<std::size_t>(stride > 0 ? stride : 0) * rec.NBUOY),
      COOR(3 * (static_cast<std::size_t>(rec.NNEL) + 1)),
      TEN(static_cast<std::size_t>(rec.NNEL) + 1),
      ANG(static_cast<std::size_t>(rec.NNEL) + 1) {}

ConfliInput ConfliArrays::input(std::span<const std::int32_t> K, std::span<float> R,
                                const CatenaryRecord& rec) {
  // Sets what the record and these arrays determine. The fairlead level, water density, current
  // profile and IONEEL are left for the caller to fill. R is writable because GENCOF stores a
  // stiffness in it.
  ConfliInput in;
  in.ZGLB = View1<const float>(R)(CatenaryRecord::kZglb);
  in.NSEGM = rec.NSEGM;
  in.KELM = K;
  in.RELM = R;
  in.T0 = rec.T0();
  in.NBUOY = rec.NBUOY;
  in.NBUOYS = buoy_stride;
  in.RBUOY = RBUOY;
  in.IBUOY = IBUOY;
  in.ISEGDF = ISEGDF;
  in.SEGDAT = SEGDAT;
  in.EADATA = EADATA;
  in.SLGTH = SLGTH;
  in.MLSEG = MLSEG;
  in.IEAPNT = IEAPNT;
  return in;
}

// TENS, ANGF and XHOR carry starting values in and results out; they are overwritten only after a
// successful solve. ierr is -1 for bad input or a failed solve, a solver status of -10 or below is
// passed on unchanged, and a status of 0 or above is returned with the results.
void CONFLI(std::int32_t INILIN, const ConfliInput& in, std::span<float> COOR,
            std::span<float> TEN, std::span<float> ANG, float& XHOR, float& TENS, float& THOR,
            float& SUSP, float& BOTLEN, float& TANCH, std::int32_t IDEFA, float& ANGF,
            std::int32_t& ITOUCH, std::int32_t lpu, std::int32_t& ierr) {
  ierr = 0;
  CatenaryRecord rec;
  // The record's own counts must match those of the input. The order of the tests matters, because
  // rec may be read only once catenary_record has accepted the record.
  const bool laid_out = in.NSEGM > 0 &&
                        catenary_record(View1<const std::int32_t>(in.KELM),
                                        static_cast<std::int32_t>(in.RELM.size()), rec) &&
                        rec.NSEGM == in.NSEGM && rec.T0() == in.T0 && rec.NBUOY == in.NBUOY;
  const std::int32_t nnel = laid_out ? element_total(rec, in.IONEEL) : 0;
  // Bad control parameters are reported first, with their values printed. nnel prints as 0 if the
  // record could not be laid out.
  if ((INILIN != 1 && INILIN != 2) || (IDEFA != 0 && IDEFA != 1) || in.NSEGM <= 0)
    return input_error(INILIN, IDEFA, in.NSEGM, nnel, lpu, ierr);
  if (!laid_out || !tables_hold(in, rec, nnel, COOR, TEN, ANG)) {
    ierr = -1;
    return ERRMES("CONFLI", 150, lpu, ierr);
  }
  const View1<const float> r(in.RELM);
  // Must come after tables_hold, since the fill writes without checking the room itself.
  const float smslin = fill_tables(in, rec);
  const std::int32_t ibotco = layout::record_view(sysdb::kelm::kLayout, View1<const std::int32_t>(in.KELM))(
      sysdb::kelm_catenary::IBOTCO);

  std::array<std::int32_t, kCatOuterIntWords> outer_int = {IDEFA, INILIN == 2 ? 30 : 1};
  // The solver works on local copies of TENS and ANGF, which leaves the caller's values intact if
  // it fails.
  std::array<float, kCatOuterRealWords> outer_real = {0.01f, TENS, ANGF};
  std::array<std::int32_t, kCatShotIntWords> shot_int = {0, 25, 1, 0, 2, 30, 2 * ibotco, -1, 0};
  std::array<float, kCatShotRealWords> shot_real = {
      1.667e-4f, 0.0f, 0.01f, 1e-8f, r(rec.slope()) + kHalfPiF, r(rec.segment(Seg::FRIC, 1)),
      0.0f,      0.0f};
  // The first end lies at x = 0 on level ZGLB, the other at XHOR on level ZF.
  const std::array<float, 4> ends = {0.0f, in.ZGLB, XHOR, in.ZF};
  const std::int32_t nodes = nnel + 1;

  CatenaryLine line;
  line.segments = Matrix1<const std::int32_t>(in.ISEGDF.data(), kCatSegmentRows, rec.NSEGM);
  line.cross_sections = Matrix1<const float>(in.SEGDAT.data(), kCatCrossSectionRows, rec.NSEGM);
  line.NEL = nnel;
  line.NSEG = rec.NSEGM;
  line.outer_int.words = IntView(outer_int);
  line.outer_real.words = RealView(outer_real);
  line.shot_int.words = IntView(shot_int);
  line.shot_real.words = RealView(shot_real);
  // fill_tables writes one cross-section column per segment, so the two counts are equal.
  line.NCRSMT = rec.NSEGM;
  line.buoy_int = Matrix1<const std::int32_t>(in.IBUOY.data(), 2, rec.NBUOY);
  line.buoy_real = Matrix1<const float>(in.RBUOY.data(), in.NBUOYS, rec.NBUOY);
  line.main_line = View1<const std::int32_t>(in.MLSEG.data(), rec.NSEGM);
  line.NMLSEG = rec.NSEGM;
  line.current_speeds = View1<const float>(in.CURSPD.data(), in.NCUR);
  line.current_levels = View1<const float>(in.CURLEV.data(), in.NCUR);
  line.NCUR = in.NCUR;
  line.SMSLIN = smslin;
  line.nodes = {Matrix1<float>(COOR.data(), 3, nodes), RealView(TEN.data(), nodes),
                RealView(ANG.data(), nodes)};
  line.elasticity = View1<const float>(in.EADATA.data(), rec.NSEGM + rec.curve_words);
  line.elasticity_pointers = Matrix1<const std::int32_t>(in.IEAPNT.data(), 2, rec.NSEGM);
  line.end_points = View1<const float>(ends);
  line.segment_lengths = View1<const float>(in.SLGTH.data(), rec.NSEGM);

  std::int32_t status = 0;
  CABFIX(line, 0, lpu, status);
  float offset = 0.0f;
  // The second try is made only for a line without bottom contact. It reuses the same control
  // arrays, and nothing but the two words set here is reset before CABFIX runs again.
  if (status < 0 && ibotco == 0) {
    // Shooting from the anchor instead; its fairlead angle points up the line.
    line.shot_int(CatShotInt::IDIR) = 1;
    line.outer_int(CatOuterInt::IASTAR) = 0;
    CABFIX(line, 0, lpu, status);
    offset = kPiF;
  }
  // These statuses go back as they are, with no message from here; the other negative ones become
  // -1 with an error message.
  if (status <= -10) {
    ierr = status;
    return;
  }
  if (status < 0) {
    ierr = -1;
    return ERRMES("CONFLI", 200, lpu, ierr);
  }
  const CatNodes& node = line.nodes;
  // Taken as a difference, so the result does not depend on node 1 lying at x = 0.
  XHOR = node.x(nodes) - node.x(1);
  TENS = node.TEN(nodes);
  ANGF = ANGNOR(node.ANG(nodes) + offset);
  // Uses the ANGF and TENS just updated. The angle is measured from the vertical: at a quarter
  // turn the whole tension is horizontal.
  THOR = TENS * std::fabs(std::sin(ANGF));
  TANCH = node.TEN(1);
  BOTLEN = line.shot_real(CatShotReal::BOTTOM_LENGTH);
  SUSP = line.shot_real(CatShotReal::STRETCHED_LENGTH) - BOTLEN;
  ITOUCH = line.shot_int(CatShotInt::TOUCHDOWN_ELEMENT);
  ierr = status;
}

namespace {

// A point of the line plane.
struct P2 {
  float x, z;
};

// The angle of the chord (dx, dz) above the horizontal, for a chord pointing away from the
// anchor (dx >= 0); straight up or down when dx is 0.
float chord_angle(float dx, float dz) {
  // Avoids dividing by zero; a chord of zero length counts as pointing straight up.
  if (dx == 0.0f) return dz >= 0.0f ? kHalfPiF : -kHalfPiF;
  return std::atan(dz / dx);
}

}  // namespace

void GENCOF(std::int32_t INILIN, const ConfliInput& in, std::span<float> COOR1,
            std::span<float> TEN1, std::span<float> ANG1, std::span<float> COOR2,
            std::span<float> TEN2, std::span<float> ANG2, float& XHOR, float& TENS,
            float& THOR, float& SPARE, std::int32_t IDEFA, float& ANGF, std::int32_t& IFIRST,
            float& C, float& K, std::int32_t NNEL, std::int32_t lpu, std::int32_t& ierr) {
  // Both coefficients are set again only at the very end, so each error return leaves them 0.
  C = 0.0f;
  K = 0.0f;
  // The copy shares the caller's tables, which the second CONFLI call fills again. IONEEL is
  // forced to 0 because the loops below step through the elements of each segment.
  ConfliInput by_nel = in;
  by_nel.IONEEL = 0;
  float susp = 0.0f, bottom = 0.0f, anchor = 0.0f;
  CONFLI(INILIN, by_nel, COOR1, TEN1, ANG1, XHOR, TENS, THOR, susp, bottom, anchor, IDEFA, ANGF,
         IFIRST, lpu, ierr);
  // A positive status does not stop the work and stays in ierr to the end.
  if (ierr < 0) return;
  CatenaryRecord rec;
  // The result needs no test, as CONFLI has just accepted the same record.
  catenary_record(View1<const std::int32_t>(in.KELM), static_cast<std::int32_t>(in.RELM.size()),
                  rec);
  const std::int32_t nodes = NNEL + 1;
  // Has to precede the views below, which take their column count from NNEL.
  if (NNEL != rec.NNEL) {
    ierr = -1;
    return ERRMES("GENCOF", 100, lpu, ierr);
  }
  const Matrix1<float> c1(COOR1, 3, nodes);
  if (std::fabs(c1(1, 1)) > 0.01f) {
    // Saved first, because the loop overwrites c1(1, 1) in its first step.
    const float shift = c1(1, 1);
    for (std::int32_t i = 1; i <= nodes; ++i) c1(1, i) -= shift;
  }
  // The fairlead moved one length unit along the line's top tangent.
  const float phi = ANGF + kHalfPiF;
  // The two parts are cos and sin of one angle, so the move has length 1. The vertical part is
  // taken upwards whatever the sign of phi: phi of -30 degrees moves the end by 0.866 along and
  // 0.5 up.
  float x2 = XHOR + std::cos(phi);
  by_nel.ZF = in.ZF + std::fabs(std::sin(phi));
  float t2 = TENS, h2 = 0.0f, susp2 = 0.0f, bottom2 = 0.0f, anchor2 = 0.0f, a2 = ANGF;
  std::int32_t touch2 = 0, status = 0;
  // Starts from the tension and angle of the first solution. The separate status keeps the first
  // call's ierr.
  CONFLI(2, by_nel, COOR2, TEN2, ANG2, x2, t2, h2, susp2, bottom2, anchor2, 1, a2, touch2, lpu,
         status);
  if (status < 0) {
    ierr = status;
    return;
  }
  const View1<const std::int32_t> k(in.KELM);
  const View1<float> r(in.RELM);
  using Seg = CatSegmentData;
  // Segments stretch like springs in series, so their length / EA values add up. 100 / 1e6 + 50 /
  // 5e5 = 2e-4 gives ke = 5000. The modulus formula is used for segments with a stiffness curve
  // too.
  float compliance = 0.0f, total = 0.0f;
  for (std::int32_t j = 1; j <= rec.NSEGM; ++j) {
    const float dia = r(rec.segment(Seg::DIA, j));
    total += r(rec.segment(Seg::SLENG, j));
    const float ea =
        axial_stiffness(r(rec.segment(Seg::EMOD, j)), r(rec.segment(Seg::EMFACT, j)), dia);
    compliance += r(rec.segment(Seg::SLENG, j)) / ea;
  }
  const float ke = 1.0f / compliance;
  r(in.T0) = ke;
  // The top moved by one unit, so the tension change is itself a stiffness. It is taken as ke and
  // a geometric stiffness kg in series and solved for kg: ke = 5000 and kt = 1000 give kg = 1250,
  // ktotal = 6250 and ratio = 0.8.
  const float kt = t2 - TENS;
  const float kg = kt * ke / (ke - kt);
  const float ktotal = kg + ke;
  const float ratio = ke / ktotal;
  // The touchdown point of the moved line becomes the origin of both configurations.
  const float slope = r(rec.slope());
  // Length left on the bed in the moved position, or 0 for a line without bottom contact.
  const float lb =
      layout::record_view(sysdb::kelm::kLayout, k)(sysdb::kelm_catenary::IBOTCO) == 0 ? 0.0f : total - susp2;
  SPARE = lb;
  const Matrix1<float> c2(COOR2, 3, nodes);
  const P2 origin{lb * std::cos(slope), lb * std::sin(slope)};
  // Each shift puts node 1 at minus the origin: on a level bed with lb = 50, node 1 lands at x =
  // -50 and the touchdown point at 0.
  const P2 shift1{-origin.x - c1(1, 1), -origin.z - c1(3, 1)};
  const P2 shift2{-origin.x - c2(1, 1), -origin.z - c2(3, 1)};
  const float dx = x2 - origin.x;
  const float dz = (by_nel.ZF - in.ZGLB) - origin.z;
  // Perpendicular distance from the origin to the top tangent. With phi at -60 degrees and a chord
  // of length 100 rising at 30 degrees, it is 100 * sin(30) = 50.
  const float arm = std::hypot(dx, dz) * std::sin(-(phi + chord_angle(dx, dz)));
  const auto undefined = [&] {
    ierr = -1;
    write_line(lpu, Line()
                        .x(5)
                        .a("*** Line dynamics coefficients undefined: KE =")
                        .e(ke, 11, 4)
                        .a(" KT =")
                        .e(kt, 11, 4)
                        .a(" D =")
                        .e(arm, 11, 4)
                        .str());
    ERRMES("GENCOF", 300, lpu, ierr);
  };
  // Written as a negated list of wanted conditions so that NaN also ends in the error branch. ke
  // equal to kt would have made the division for kg infinite.
  if (!(std::isfinite(ke) && ke > 0.0f && ke != kt && std::isfinite(ktotal) && ktotal != 0.0f &&
        arm != 0.0f && std::isfinite(arm)))
    return undefined();
  const auto point = [](const Matrix1<float>& c, std::int32_t i, P2 s) {
    return P2{c(1, i) + s.x, c(3, i) + s.z};
  };
  // Elements before the touchdown element of the first solution are skipped; a value below 1 means
  // that the sum starts at element 1.
  const std::int32_t first = IFIRST < 1 ? 1 : IFIRST;
  float sum = 0.0f;
  std::int32_t element = 0;
  for (std::int32_t j = 1; j <= rec.NSEGM; ++j) {
    const std::int32_t nel = k(rec.nel(j));
    const float dl = r(rec.segment(Seg::SLENG, j)) / static_cast<float>(nel);
    float an = 0.0f, at = 0.0f;
    for (std::int32_t e = element + 1; e <= element + nel; ++e) {
      if (e < first) continue;
      const P2 a1 = point(c1, e, shift1), b1 = point(c1, e + 1, shift1);
      const P2 a2p = point(c2, e, shift2), b2 = point(c2, e + 1, shift2);
      const P2 m{0.5f * (a1.x + b1.x), 0.5f * (a1.z + b1.z)};
      const P2 d{0.5f * (a2p.x + b2.x) - m.x, 0.5f * (a2p.z + b2.z) - m.z};
      // Adding the element's chords in both positions gives its mean direction. The length tests
      // here and below keep a zero vector from being divided by zero.
      P2 t{(b1.x - a1.x) + (b2.x - a2p.x), (b1.z - a1.z) + (b2.z - a2p.z)};
      const float tl = std::hypot(t.x, t.z);
      if (tl > 0.0f) t = {t.x / tl, t.z / tl};
      // Splits the midpoint's movement d into a part along the element and, in nv, the rest normal
      // to it.
      const float dt = d.x * t.x + d.z * t.z;
      P2 nv{d.x - dt * t.x, d.z - dt * t.z};
      const float dn = std::hypot(nv.x, nv.z);
      if (dn > 0.0f) nv = {nv.x / dn, nv.z / dn};
      // The squared movement, as drag grows with the square of speed, times the lever of its
      // direction about the origin.
      an += dn * dn * (nv.z * m.x - nv.x * m.z);
      at += dt * dt * (t.z * m.x - t.x * m.z);
    }
    // Advances past skipped elements as well, so that the next segment starts at its own first
    // element.
    element += nel;
    sum += (at * r(rec.segment(Seg::CDL, j)) + an * r(rec.segment(Seg::CDN, j))) *
           r(rec.segment(Seg::DIA, j)) * dl;
  }
  // ratio is the share of the unit top move that changes the line's shape, the rest being stretch.
  // The sum is quadratic in movement, so it is scaled by ratio squared: 0.8 means dividing by
  // 0.64. Dividing by arm turns the moment into a force along the top tangent.
  const float c = 0.5f * in.RHOW * sum / (ratio * ratio) / arm;
  if (!std::isfinite(c)) return undefined();
  C = c;
  K = ktotal;
}

}  // namespace orva
