#include "lines/cable_characteristic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/axial_stiffness.h"
#include "lines/band_equations.h"
#include "lines/cable_analysis.h"
#include "lines/cable_contact.h"
#include "lines/catenary_record.h"
#include "numerics/array_numerics.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

using Seg = CatSegmentData;
using Ord = CatOrdinate;

constexpr std::int32_t kCrossSectionWords = 6;
// Calls of the cable analysis for one point before it counts as not converging.
constexpr std::int32_t kMaxPointCalls = 100;
// Final share of the distributed load an element on the bed keeps, and the test for it.
constexpr float kFinalLump = 0.01f;
constexpr float kLumpDone = 0.0101f;
constexpr float kVerticalAngle = kHalfPiF;
constexpr float kSlackShare = 0.999f;
constexpr float kSinOfMinimumAngle = 0.04997917f;  // sin 0.05

void reset_limits() { cable_characteristic_limits() = CableCharacteristicLimits{}; }

void input_error(std::int32_t lpu) {
  write_line(lpu, "");
  write_line(lpu, Line().x(7).a("*** ERROR INPUT PARAMETERS ***").str());
}

// The line's cable model and the sweep over the table's points.
class CableSweep {
 public:
  CableSweep(View1<std::int32_t> K, View1<float> R, View1<float> profiles,
             const CatenaryRecord& rec, float rhow, std::int32_t lscr, std::int32_t iquiet,
             std::int32_t lpu)
      : k_(K), r_(R), prof_(profiles), rec_(rec), rhow_(rhow), lscr_(lscr), iquiet_(iquiet),
        lpu_(lpu) {}

  std::int32_t label = 0;
  std::int32_t status = 0;  // 1 once the force iteration stopped short of TMAX

  // The model of the first level (fairlead free in x, loaded by H).
  void build() {
    npth_ = rec_.NPTH;
    nptv_ = rec_.NPTV;
    nseg_ = rec_.NSEGM;
    nel_ = rec_.NNEL;
    nnod_ = nel_ + 1;
    ndof_ = 3 * nnod_;
    save_ = k_(rec_.profile_flag()) == 1;
    bottom_ = layout::record_view(sysdb::kelm::kLayout, k_)(sysdb::kelm_catenary::IBOTCO) >= 1;
    nbtyp_ = rec_.NBUOY;
    if (nbtyp_ > 0)
      for (std::int32_t s = 1; s <= nseg_; ++s)
        if (k_(rec_.ibuoy(s)) > 0) ++nbody_;
    label = 1200;
    zlevel_.assign(static_cast<std::size_t>(nptv_), 0.0f);
    label = 1201;
    ibotpt_.assign(static_cast<std::size_t>(nel_) * npth_, 0);
    ibotsv_.assign(static_cast<std::size_t>(nel_), 0);
    label = 1202;
    icrsmt_.assign(static_cast<std::size_t>(nel_), 0);
    label = 1203;
    inod_.assign(2 * static_cast<std::size_t>(nel_), 0);
    label = 1204;
    codes_.assign(static_cast<std::size_t>(ndof_), 0);
    label = 1220;
    eqn_.assign(static_cast<std::size_t>(ndof_), 0);
    label = 1205;
    eleng_.assign(static_cast<std::size_t>(nel_), 0.0f);
    svert_.assign(static_cast<std::size_t>(nel_), 0.0);
    shori_.assign(static_cast<std::size_t>(nel_), 0.0);
    label = 1206;
    crs_.assign(static_cast<std::size_t>(kCrossSectionWords) * nseg_, 0.0f);
    label = 1207;
    q_.assign(3 * static_cast<std::size_t>(nel_), 0.0f);
    label = 1208;
    ea_.assign(static_cast<std::size_t>(nseg_), 0.0f);
    label = 1209;
    coorpt_.assign(static_cast<std::size_t>(ndof_) * npth_, 0.0);
    coorsv_.assign(static_cast<std::size_t>(ndof_), 0.0);
    label = 1210;
    fel_.assign(6 * static_cast<std::size_t>(nel_), 0.0);
    label = 1221;
    res_.assign(static_cast<std::size_t>(ndof_), 0.0);
    // Arrays the model lacks stay one word long, so that every argument has its storage.
    label = 1211;
    body_.assign(2 * static_cast<std::size_t>(std::max(nbody_, 1)), 0);
    label = 1213;
    spring_.assign(body_.size(), 0);
    label = 1212;
    btypes_.assign(3 * static_cast<std::size_t>(std::max(nbtyp_, 1)), 0.0f);
    label = 1215;
    sprtyp_.assign(2 * static_cast<std::size_t>(std::max(nbtyp_, 1)), 0);
    label = 1214;
    std::size_t table_words = 0;
    for (std::int32_t b = 1; b <= nbtyp_; ++b)
      table_words += 2 * static_cast<std::size_t>(std::max(2, k_(rec_.nfz(b)) + 2));
    sprtab_.assign(std::max<std::size_t>(table_words, 1), 0.0);
    label = 1216;
    fdof_.assign(1, 0);
    label = 1217;
    force_.assign(1, 0.0);

    cross_sections();
    elements();
    buoy_types();
    sea_bed();
    // The anchor is fixed; the fairlead moves only horizontally in the line's plane.
    const View1<std::int32_t> codes(codes_);
    for (std::int32_t d = 1; d <= 3; ++d) codes(d) = 1;
    codes(ndof_ - 1) = 1;
    codes(ndof_) = 1;
    nforc_ = 1;
    View1{fdof_}(1) = ndof_ - 2;
    number(1222);
    controls(false);
  }

  // Global z of every fairlead level and the table's vertical distances.
  void levels(View1<const float> pos) {
    const float zglb = r_(CatenaryRecord::kZglb);
    label = 400;
    std::array<float, 9> t{};
    TRAMAT(pos.span(4, 3), t);
    label = 500;
    std::array<float, 3> p{};
    TRGLOB(t, r_.span(9, 3), p);
    const float zf = View1{p}(3) + pos(3);
    const View1<float> zl(zlevel_);
    if (nptv_ < 2) {
      zl(1) = zf;
      r_(rec_.dist_v(1)) = std::abs(zf - zglb);
      return;
    }
    const float vmin = r_(rec_.vmin()), vmax = r_(rec_.vmax());
    const float dz = (vmax - vmin) / static_cast<float>(nptv_ - 1);
    for (std::int32_t j = 1; j <= nptv_; ++j) {
      zl(j) = zf + vmin + static_cast<float>(j - 1) * dz;
      r_(rec_.dist_v(j)) = std::abs(zl(j) - zglb);
    }
  }

  // The straight start line needs a line longer than the height it spans.
  bool reaches_fairlead() {
    const float h = std::abs(View1{zlevel_}(1) - r_(CatenaryRecord::kZglb));
    if (length_ > h) return true;
    input_error(lpu_);
    write_line(lpu_, Line().x(7).a("Line length                   :").e(length_, 11, 4).str());
    write_line(lpu_, Line().x(7).a("Vertical distance to fairlead :").e(h, 11, 4).str());
    return fail();
  }

  // The first level: the fairlead held by a horizontal force from its minimum up to TMAX.
  bool first_level() {
    const float tmax = r_(rec_.tmax()), thmin = r_(rec_.thmin());
    a_ = thmin <= 0.0f ? 2 : 1;
    float hmin = a_ == 2 ? 1.0f : thmin;
    h_ = hmin;
    straight(a_);
    progress(1);
    controls(bottom_);
    if (!two_stage(a_, true, false)) return false;
    if (a_ == 2) {
      hmin = std::abs(tension() * kSinOfMinimumAngle);
      h_ = hmin;
      if (!two_stage(a_, true, true)) return false;
    }
    const float tmin = tension();
    if (tmin >= tmax) {
      write_line(lpu_, "");
      write_line(lpu_, "");
      write_line(lpu_,
                 Line().x(5).a("Estimated minimum tension larger than specified max tension").str());
      write_line(lpu_, Line().x(5).a("TMIN = ").e(tmin, 11, 4).a(" (F)").str());
      write_line(lpu_, Line().x(5).a("TMAX = ").e(tmax, 11, 4).a(" (F)").str());
      write_line(lpu_, "");
      return fail();
    }
    store(a_, 1);
    if (a_ == 2) store_vertical(1);

    // The last point at TMAX.
    straight(npth_);
    h_ = xs_ * tmax / length_;
    if (!two_stage(npth_, false, false)) return false;
    if (bottom_ || std::abs(tmax - tension()) >= 0.001f * tmax) {
      float d = 1.0f, previous = 0.0f;
      const std::int32_t passes = cable_characteristic_limits().force_passes;
      for (std::int32_t pass = 1;; ++pass) {
        if (!resolve(npth_)) return false;
        const float t = tension(), e = tmax - t;
        if (std::abs(e) < 0.001f * tmax) break;
        if (pass >= passes) {
          force_limit_warning(t, tmax, passes);
          break;
        }
        if (pass > 1 && e / previous < 0.0f) d /= 2.0f;
        h_ += d * e * h_ / t;
        previous = e;
      }
    }
    const float hmax = h_;
    store(npth_, 1);
    controls(false);

    // The points between, their forces growing with the square of the point number.
    const std::int32_t n = a_ == 2 ? npth_ - 1 : npth_;
    for (std::int32_t i = a_ + 1; i <= npth_ - 1; ++i) {
      const auto r = static_cast<float>(i - a_);
      const auto n1 = static_cast<float>(n - 1);
      h_ = ((hmax - hmin) / n1) * r * r / n1 + hmin;
      copy_point(i - 1, i);
      if (!one_stage(i, 1)) return false;
      store(i, 1);
    }
    sort_first_level();
    return true;
  }

  // The further levels with the fairlead fixed at the first level's distances.
  bool further_levels() {
    if (nptv_ < 2) return true;
    const View1<std::int32_t> codes(codes_);
    for (std::int32_t d = ndof_ - 2; d <= ndof_; ++d) codes(d) = 1;
    nforc_ = 0;
    number(1222);
    const View1<const float> zl(zlevel_);
    for (std::int32_t j = 2; j <= nptv_; ++j) {
      progress(j);
      for (std::int32_t i = a_; i <= npth_; ++i) {
        if (i == a_) {
          raise_point(i, zl(j) - zl(j - 1), zl(j));
        } else {
          shift_point(i);
        }
        if (!one_stage(i, j)) return false;
        store(i, j);
        if (a_ == 2 && i == 2) store_vertical(j);
      }
    }
    return true;
  }

  bool fail() {
    ERRMES("CHARL2", label, lpu_, -1);
    return false;
  }

 private:
  // Cross-section rows: weight, buoyancy, normal and tangential drag per squared velocity.
  void cross_sections() {
    const Matrix1<float> crs(crs_, kCrossSectionWords, nseg_);
    const View1<float> ea(ea_);
    for (std::int32_t s = 1; s <= nseg_; ++s) {
      const float d = seg(Seg::DIA, s), w = seg(Seg::UWIA, s);
      crs(1, s) = w;
      crs(2, s) = (1.0f - seg(Seg::WATFAC, s)) * w;
      crs(3, s) = 0.5f * rhow_ * seg(Seg::CDN, s) * d;
      crs(4, s) = 0.5f * rhow_ * seg(Seg::CDL, s) * d;
      ea(s) = axial_stiffness(seg(Seg::EMOD, s), seg(Seg::EMFACT, s), d);
    }
  }

  // Elements segment by segment from the anchor; a buoy at a segment's first node.
  void elements() {
    const View1<std::int32_t> icrsmt(icrsmt_), body(body_), spring(spring_);
    const Matrix1<std::int32_t> inod(inod_, 2, nel_);
    const View1<float> eleng(eleng_);
    std::int32_t e = 0, nb = 0, top = 1;
    length_ = 0.0f;
    for (std::int32_t s = 1; s <= nseg_; ++s) {
      const std::int32_t n = k_(rec_.nel(s)), ib = k_(rec_.ibuoy(s));
      if (nbody_ > 0 && ib > 0) {
        ++nb;
        body(2 * nb - 1) = e + 1;
        body(2 * nb) = ib;
        spring(2 * nb - 1) = 3 * (e + 1);
        spring(2 * nb) = ib;
        top = e + 1;
      }
      const float len = seg(Seg::SLENG, s) / static_cast<float>(n);
      for (std::int32_t m = 1; m <= n; ++m) {
        ++e;
        icrsmt(e) = s;
        eleng(e) = len;
        inod(1, e) = e;
        inod(2, e) = e + 1;
      }
      length_ += seg(Seg::SLENG, s);
    }
    // Arc lengths of the predictors; the vertical one starts above the highest buoy.
    const View1<double> shori(shori_), svert(svert_);
    for (std::int32_t m = 2; m <= nel_; ++m) shori(m) = shori(m - 1) + eleng(m);
    for (std::int32_t m = top + 1; m <= nel_; ++m) svert(m) = svert(m - 1) + eleng(m);
  }

  // Buoy types as bodies (a constant load) or as vertical springs (a buoyancy table).
  void buoy_types() {
    const Matrix1<float> btypes(btypes_, 3, std::max(nbtyp_, 1));
    const Matrix1<std::int32_t> sprtyp(sprtyp_, 2, std::max(nbtyp_, 1));
    const View1<double> tab(sprtab_);
    std::int32_t first = 1;
    std::int32_t w = rec_.buoys();
    for (std::int32_t b = 1; b <= nbtyp_; ++b) {
      const std::int32_t c = k_(rec_.nfz(b));
      const View1<const float> z = r_.part(w, c), f = r_.part(w + c, c);
      w += 2 * c;
      btypes(3, b) = 0.0f;
      std::int32_t nsp = 0;
      if (c < 2) {
        const float force = f(1);
        btypes(1, b) = force < 0.0f ? std::abs(force) : 0.0f;
        btypes(2, b) = force < 0.0f ? 0.0f : force;
        nsp = 2;
        tab(first) = 0.0;
        tab(first + 1) = 0.0;
        tab(first + 2) = 10.0;
        tab(first + 3) = -10.0;
      } else {
        nsp = c + 2;
        // The characteristic extended flat by 10 length units at both ends.
        tab(first) = f(1);
        tab(first + nsp) = static_cast<double>(z(1) + 10.0f);
        for (std::int32_t p = 1; p <= c; ++p) {
          tab(first + p) = f(p);
          tab(first + nsp + p) = z(p);
        }
        tab(first + nsp - 1) = f(c);
        tab(first + 2 * nsp - 1) = static_cast<double>(z(c) - 10.0f);
      }
      sprtyp(1, b) = nsp;
      sprtyp(2, b) = first;
      first += 2 * nsp;
    }
  }

  void sea_bed() {
    if (!bottom_) return;
    const float slope = r_(rec_.slope()), zglb = r_(CatenaryRecord::kZglb);
    const View1<float> b(bottom_record_);
    b(3) = zglb;
    b(4) = std::sin(slope);
    b(6) = std::cos(slope);
    const Matrix1<const float> crs(crs_, kCrossSectionWords, nseg_);
    b(7) = (std::abs(crs(1, 1) - crs(2, 1)) / (0.1f * seg(Seg::DIA, 1))) * View1{eleng_}(1);
    b(8) = 0.1f;
    b(9) = 1.0e-6f;
    plane_ = -(static_cast<double>(b(6)) * zglb);
    iloadm_ = 1;
  }

  // Equation numbers, semi-bandwidth and the matrix storage for the present freedoms.
  void number(std::int32_t first_label) {
    std::int32_t nneg = 0, nsup = 0;
    GENMFA(codes_, ndof_, eqn_, neq_, nneg, nsup);
    BANSYS(inod_, nel_, eqn_, 2, 6, nband_);
    label = first_label;
    band_.assign(static_cast<std::size_t>(std::max(neq_, 1)) * std::max(nband_, 1), 0.0);
    label = first_label + 1;
    start_.assign(static_cast<std::size_t>(std::max(neq_, 1)), 0.0);
    label = first_label + 2;
    r0_.assign(start_.size(), 0.0);
  }

  // The standard solution controls, or the cautious ones: fifty constant increments with
  // fading convergence control in the first load case.
  void controls(bool cautious) {
    const View1<std::int32_t> is(istage_);
    const View1<float> rs(rstage_), ri(rincr_);
    for (std::int32_t c = 0; c < 2; ++c) {
      is(3 * c + 1) = 100;
      is(3 * c + 2) = 0;
      is(3 * c + 3) = 2;
      rs(5 * c + 1) = 0.0f;
      rs(5 * c + 2) = 0.0f;
      rs(5 * c + 3) = 3.0f;
      rs(5 * c + 4) = 5.0f;
      rs(5 * c + 5) = -1.0f;  // astif: found again by the drivers
      ri(4 * c + 1) = 0.05f;
      ri(4 * c + 2) = 0.001f;
      ri(4 * c + 3) = 0.01f;
      ri(4 * c + 4) = 0.25f;
    }
    iconst_ = 0;
    cautious_ = cautious;
    if (!cautious) return;
    is(2) = 49;
    is(3) = 1;
    rs(1) = 1.0f;
    ri(1) = 0.02f;
    iconst_ = 1;
  }

  View1<double> point(std::int32_t i) {
    return View1{coorpt_}.part(ndof_ * (i - 1) + 1, ndof_);
  }
  View1<std::int32_t> flags(std::int32_t i) {
    return View1{ibotpt_}.part(nel_ * (i - 1) + 1, nel_);
  }

  // The straight line from the anchor to the first level's fairlead.
  void straight(std::int32_t i) {
    const float zglb = r_(CatenaryRecord::kZglb), zf = View1{zlevel_}(1);
    const float h = zf - zglb;
    xs_ = std::sqrt(length_ * length_ - h * h);
    const View1<double> x = point(i);
    const View1<const float> eleng(eleng_);
    float s = 0.0f;
    for (std::int32_t e = 1; e <= nel_; ++e) {
      x(3 * e - 2) = s * xs_ / length_;
      x(3 * e - 1) = 0.0;
      x(3 * e) = zglb + h * s / length_;
      s += eleng(e);
    }
    x(ndof_ - 2) = xs_;
    x(ndof_ - 1) = 0.0;
    x(ndof_) = zf;
  }

  void copy_point(std::int32_t from, std::int32_t to) {
    const View1<double> a = point(from), b = point(to);
    std::copy(a.begin(), a.end(), b.begin());
    const View1<std::int32_t> fa = flags(from), fb = flags(to);
    std::copy(fa.begin(), fa.end(), fb.begin());
  }

  // First point of a further level: its shape one level down, raised towards the fairlead
  // along the arc above the highest buoy. A line whose last segment is a single element under
  // a buoy has no such arc: only its fairlead moves.
  void raise_point(std::int32_t i, float dz, float zf) {
    const View1<double> x = point(i);
    const View1<const double> svert(svert_);
    const double top = svert(nel_);
    if (top != 0.0)
      for (std::int32_t n = 2; n <= nel_ - 1; ++n) x(3 * n) += svert(n) * dz / top;
    x(ndof_) = zf;
  }

  // Another point of a further level: the shape of the point before it on this level,
  // stretched to this point's distance; the fairlead keeps its prescribed place.
  void shift_point(std::int32_t i) {
    const View1<double> x = point(i);
    const View1<const double> prev = point(i - 1), shori(shori_);
    const double dx = x(ndof_ - 2) - prev(ndof_ - 2);
    for (std::int32_t n = 2; n <= nel_ - 1; ++n) {
      x(3 * n - 2) = prev(3 * n - 2) + shori(n) * dx / length_;
      x(3 * n - 1) = prev(3 * n - 1);
      x(3 * n) = prev(3 * n);
    }
    x(ndof_) = prev(ndof_);
    const View1<std::int32_t> f = flags(i);
    std::fill(f.begin(), f.end(), 1);
  }

  void save(std::int32_t i) {
    const View1<const double> x = point(i);
    std::copy(x.begin(), x.end(), coorsv_.begin());
    const View1<const std::int32_t> f = flags(i);
    std::copy(f.begin(), f.end(), ibotsv_.begin());
  }
  void restore(std::int32_t i) {
    std::copy(coorsv_.begin(), coorsv_.end(), point(i).begin());
    std::copy(ibotsv_.begin(), ibotsv_.end(), flags(i).begin());
  }
  void scan_bottom(std::int32_t i) {
    const View1<const float> b(bottom_record_);
    BOTLOAD(nnod_, nel_, inod_, point(i).all(), b(4), b(5), b(6), plane_, 0.1, flags(i).all());
  }

  // One static cable analysis of point i at the present force, load factor and contact code.
  bool call(std::int32_t i) {
    std::int32_t ncur = 0, lcur = 0, itotal = 0, ierr = 0;
    View1{force_}(1) = h_;
    CableCharacteristicLimits& limits = cable_characteristic_limits();
    if (limits.record_shares) limits.shares.emplace_back(i, f_);
    ORVA_CASANA(0, nel_, kCrossSectionWords, nseg_, ncur, icrsmt_, crs_, ea_, eleng_, current_,
                current_, current_, current_, lcur, point(i).all(), inod_, codes_, ndof_, neq_,
                nband_, ibot_, bottom_record_, nnod_, nbtyp_, nbody_, spring_, sprtyp_, sprtab_,
                nbody_, nbtyp_, nforc_, fdof_, force_, body_, btypes_, 1.0e-16f, 3, 1.0e-4f,
                istage_, rstage_, rincr_, 1, fel_, q_, iloadm_, flags(i).all(), f_, eqn_, res_,
                band_, start_, r0_, 0, 0, itotal, ierr, 0, iconst_);
    return ierr >= 0;
  }

  bool not_converged() {
    write_line(lpu_, "");
    write_line(lpu_, Line().x(7).a("FEM routine failed to converge").str());
    return fail();
  }

  // Calls at the present load factor until it reaches its final value: a failed call goes
  // back to the last good state with half the step; on a further level it also turns to the
  // cautious controls for the rest of the point.
  bool walk_down(std::int32_t i, std::int32_t level) {
    const bool was_cautious = cautious_;
    for (std::int32_t c = 1; c <= kMaxPointCalls; ++c) {
      if (!call(i)) {
        if (!bottom_) return not_converged();
        restore(i);
        s_ *= 0.5f;
        f_ += s_;
        if (level >= 2 && !cautious_) controls(true);
        continue;
      }
      if (f_ < kLumpDone) {
        if (cautious_ != was_cautious) controls(was_cautious);
        return true;
      }
      f_ = std::max(f_ - s_, kFinalLump);
      save(i);
    }
    return not_converged();
  }

  // First point, its repeat at the minimum force, and the last point of the first level: from
  // half the load on the bed's elements down to its final share.
  bool two_stage(std::int32_t i, bool first, bool repeat) {
    if (!bottom_) {
      ibot_ = 0;
      f_ = 1.0f;
      return call(i) || not_converged();
    }
    ibot_ = 2;
    f_ = 0.5f;
    if (!repeat) scan_bottom(i);
    save(i);
    if (!call(i)) {
      f_ = 1.0f;
      restore(i);
      if (!call(i)) return not_converged();
    }
    s_ = (f_ - kFinalLump) * 0.5f;
    f_ = std::max(f_ - s_, kFinalLump);
    save(i);
    ibot_ = first ? 1 : 2;
    return walk_down(i, 1);
  }

  // Every other point, starting at the final load share.
  bool one_stage(std::int32_t i, std::int32_t level) {
    f_ = kFinalLump;
    s_ = 0.495f;
    ibot_ = bottom_ ? 2 : 0;
    if (bottom_) {
      scan_bottom(i);
      save(i);
    }
    return walk_down(i, level);
  }

  // The last point again at a new force, from its last solution with the load share and
  // contact code it ended with. Without a bed the share plays no part: one call.
  bool resolve(std::int32_t i) {
    if (!bottom_) return call(i) || not_converged();
    save(i);
    return walk_down(i, 1);
  }

  float tension() const {
    const Matrix1<const double> fel(fel_, 6, nel_);
    return static_cast<float>(std::sqrt(fel(4, nel_) * fel(4, nel_) + fel(6, nel_) * fel(6, nel_)));
  }

  // The solution of point i on level j into the table (and the profile array).
  void store(std::int32_t i, std::int32_t j) {
    const View1<const double> x = point(i);
    const Matrix1<const double> fel(fel_, 6, nel_);
    if (j == 1) r_(rec_.dist_h(i)) = static_cast<float>(x(ndof_ - 2) - x(1));
    const float t = tension();
    r_(rec_.ordinate(Ord::TENSION, j, i)) = t;
    r_(rec_.ordinate(Ord::ANGLE, j, i)) =
        static_cast<float>(DP_ARCTAN(fel(6, nel_), fel(4, nel_)));
    if (!save_) return;
    const View1<float> p = prof_.part(rec_.profile(j, i), rec_.profile_words());
    for (std::int32_t n = 1; n <= nnod_; ++n) {
      p(n) = static_cast<float>(x(3 * n - 2) - x(1));
      p(nnod_ + n) = static_cast<float>(x(3 * n - 1));
      p(2 * nnod_ + n) = static_cast<float>(x(3 * n));
      p(3 * nnod_ + n) =
          n < nnod_ ? static_cast<float>(std::sqrt(fel(1, n) * fel(1, n) + fel(2, n) * fel(2, n) +
                                                   fel(3, n) * fel(3, n)))
                    : t;
    }
  }

  // Point 1 with THMIN 0: the line hanging straight down from the fairlead.
  void store_vertical(std::int32_t j) {
    if (j == 1) r_(rec_.dist_h(1)) = 0.0f;
    r_(rec_.ordinate(Ord::TENSION, j, 1)) = kSlackShare * r_(rec_.ordinate(Ord::TENSION, j, 2));
    r_(rec_.ordinate(Ord::ANGLE, j, 1)) = kVerticalAngle;
    if (!save_) return;
    const std::int32_t w = rec_.profile_words();
    const View1<const float> src = prof_.part(rec_.profile(j, 2), w);
    const View1<float> dst = prof_.part(rec_.profile(j, 1), w);
    for (std::int32_t n = 1; n <= nnod_; ++n) {
      dst(n) = 0.0f;
      dst(nnod_ + n) = src(nnod_ + n);
      dst(2 * nnod_ + n) = src(2 * nnod_ + n);
      dst(3 * nnod_ + n) = kSlackShare * src(3 * nnod_ + n);
    }
  }

  // Distances that do not grow along the first level are sorted with everything held per
  // point, so that the further levels follow the sorted order.
  void sort_first_level() {
    bool ordered = true;
    for (std::int32_t i = 1; i < npth_; ++i)
      ordered = ordered && r_(rec_.dist_h(i + 1)) >= r_(rec_.dist_h(i));
    if (ordered) return;
    label = 4400;
    std::vector<float> xs(static_cast<std::size_t>(npth_));
    std::vector<std::int32_t> order(xs.size());
    for (std::int32_t i = 1; i <= npth_; ++i) View1{xs}(i) = r_(rec_.dist_h(i));
    INDEXX(npth_, xs, order);
    const View1<const std::int32_t> idx(order);
    auto permute = [&](auto value_at) {
      using T = std::remove_reference_t<decltype(value_at(1))>;
      std::vector<T> copy(static_cast<std::size_t>(npth_));
      for (std::int32_t i = 1; i <= npth_; ++i) View1{copy}(i) = value_at(idx(i));
      for (std::int32_t i = 1; i <= npth_; ++i) value_at(i) = View1{copy}(i);
    };
    permute([&](std::int32_t i) -> float& { return r_(rec_.dist_h(i)); });
    permute([&](std::int32_t i) -> float& { return r_(rec_.ordinate(Ord::TENSION, 1, i)); });
    permute([&](std::int32_t i) -> float& { return r_(rec_.ordinate(Ord::ANGLE, 1, i)); });
    const auto blocks = [&](auto& store, std::int32_t words, auto start_of) {
      using T = std::remove_reference_t<decltype(store[0])>;
      std::vector<T> copy(store.size());
      const View1<T> all(store);
      for (std::int32_t i = 1; i <= npth_; ++i) {
        const View1<T> from = all.part(start_of(idx(i)), words);
        std::copy(from.begin(), from.end(), copy.begin() + (start_of(i) - 1));
      }
      for (std::int32_t i = 1; i <= npth_; ++i) {
        const View1<T> to = all.part(start_of(i), words);
        std::copy(copy.begin() + (start_of(i) - 1), copy.begin() + (start_of(i) - 1 + words),
                  to.begin());
      }
    };
    blocks(coorpt_, ndof_, [&](std::int32_t i) { return ndof_ * (i - 1) + 1; });
    blocks(ibotpt_, nel_, [&](std::int32_t i) { return nel_ * (i - 1) + 1; });
    if (save_) {
      std::vector<float> level(static_cast<std::size_t>(rec_.profile_words()) * npth_);
      std::copy(prof_.begin(), prof_.begin() + static_cast<std::ptrdiff_t>(level.size()),
                level.begin());
      blocks(level, rec_.profile_words(), [&](std::int32_t i) { return rec_.profile(1, i); });
      std::copy(level.begin(), level.end(), prof_.begin());
    }
  }

  void progress(std::int32_t j) {
    if (iquiet_ != 0) return;
    write_line(lscr_, Line()
                          .x(10)
                          .a("Computing point ")
                          .i((j - 1) * npth_ + 1, 5)
                          .a(" to ")
                          .i(j * npth_, 5)
                          .a(" of ")
                          .i(npth_ * nptv_, 5)
                          .a(" in line characteristics ...")
                          .str());
  }

  void force_limit_warning(float t, float tmax, std::int32_t passes) {
    write_line(lpu_, "");
    write_line(lpu_, Line()
                         .x(7)
                         .a("*** WARNING: force iteration stopped after")
                         .i(passes, 5)
                         .a(" passes")
                         .str());
    write_line(lpu_, Line()
                         .x(7)
                         .a("Tension at the fairlead end of element")
                         .i(nel_, 5)
                         .a(" = ")
                         .e(t, 11, 4)
                         .a(", TMAX = ")
                         .e(tmax, 11, 4)
                         .str());
    status = 1;
    ERRMES("CHARL2", label, lpu_, 1);
  }

  float seg(Seg k, std::int32_t s) const { return r_(rec_.segment(k, s)); }

  View1<std::int32_t> k_;
  View1<float> r_;
  View1<float> prof_;
  const CatenaryRecord& rec_;
  float rhow_;
  std::int32_t lscr_, iquiet_, lpu_;

  std::int32_t npth_ = 0, nptv_ = 0, nseg_ = 0, nel_ = 0, nnod_ = 0, ndof_ = 0;
  std::int32_t nbody_ = 0, nbtyp_ = 0, nforc_ = 0, neq_ = 0, nband_ = 0;
  std::int32_t a_ = 1;
  bool save_ = false, bottom_ = false, cautious_ = false;
  float length_ = 0.0f, xs_ = 0.0f;
  float h_ = 0.0f;  // horizontal force at the fairlead (first level)
  float f_ = 1.0f;  // load share of the elements on the bed
  float s_ = 0.0f;  // step of that share
  std::int32_t ibot_ = 0, iloadm_ = 0, iconst_ = 0;
  double plane_ = 0.0;

  std::vector<float> zlevel_;
  std::vector<std::int32_t> ibotpt_, ibotsv_, icrsmt_, inod_, codes_, eqn_;
  std::vector<float> eleng_;
  std::vector<double> svert_, shori_;
  std::vector<float> crs_, q_, ea_;
  std::vector<double> coorpt_, coorsv_, fel_, res_;
  std::vector<std::int32_t> body_, spring_, sprtyp_;
  std::vector<float> btypes_;
  std::vector<double> sprtab_;
  std::vector<std::int32_t> fdof_;
  std::vector<double> force_;
  std::vector<double> band_, start_, r0_;
  std::array<float, 9> bottom_record_{};
  std::array<float, 1> current_{};
  std::array<std::int32_t, 6> istage_{};
  std::array<float, 10> rstage_{};
  std::array<float, 8> rincr_{};
};

}  // namespace

CableCharacteristicLimits& cable_characteristic_limits() {
  return module_instance<CableCharacteristicLimits>(reset_limits);
}

void CHARL2(std::span<std::int32_t> K, std::span<float> R, std::span<float> PROFIL,
            std::span<const float> POS, float RHOW, std::int32_t lscr, std::int32_t IQUIET,
            std::int32_t lpu, std::int32_t& ierr) {
  ierr = -1;
  const View1<std::int32_t> k(K);
  const std::int32_t nsegm =
      layout::record_view(sysdb::kelm::kLayout, k).get_or(sysdb::kelm::NSEGM, 0);
  if (nsegm < 1) {
    input_error(lpu);
    write_line(lpu, Line().x(7).a("Number of segments   = ").i(nsegm, 5).str());
    return ERRMES("CHARL2", 100, lpu, ierr);
  }
  const std::int32_t nseg_words = 12 + nsegm;
  for (std::int32_t s = 1; s <= nsegm; ++s) {
    const std::int32_t nel = k.get_or(nseg_words + s, 0);
    if (nel >= 1) continue;
    input_error(lpu);
    write_line(lpu, Line().x(7).a("Specified number of elements  :").i(nel, 5).str());
    write_line(lpu, Line().x(7).a("segment number                :").i(s, 5).str());
    return ERRMES("CHARL2", 100, lpu, ierr);
  }
  CatenaryRecord rec;
  if (!catenary_record(k, static_cast<std::int32_t>(R.size()), rec) || POS.size() < 6 ||
      (k(rec.profile_flag()) == 1 &&
       static_cast<std::int64_t>(PROFIL.size()) < rec.profile_store_words()))
    return ERRMES("CHARL2", 100, lpu, ierr);

  CableSweep sweep(k, View1<float>(R), View1<float>(PROFIL), rec, RHOW, lscr, IQUIET, lpu);
  try {
    sweep.build();
    sweep.levels(View1<const float>(POS));
    if (!sweep.reaches_fairlead() || !sweep.first_level() || !sweep.further_levels()) return;
  } catch (const std::bad_alloc&) {
    write_line(lpu, "");
    write_line(lpu, Line().x(7).a("Error in array allocation: ISTAT = ").i(1, 5).str());
    write_line(lpu, Line().x(34).a("LAB   = ").i(sweep.label, 5).str());
    ERRMES("CHARL2", sweep.label, lpu, ierr);
    return;
  }
  ierr = sweep.status;
}

}  // namespace orva
