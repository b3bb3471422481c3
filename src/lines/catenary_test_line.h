// Test and benchmark helpers (header only, in no library): a catenary line description that owns
// its tables, built segment by segment from end 1, with the usual control values; the elastic
// catenary of a uniform line in closed form.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lines/angles.h"
#include "lines/catenary_data.h"

namespace orva::test_support {

class CatenaryTestLine {
 public:
  CatenaryTestLine() {
    outer_int = {0, 50};
    outer_real = {0.01f, 200.0f, 0.0f};
    // Gravity correction, MAXINT, NOINT, previous geometry, element form, NSHOTZ, IBTANG,
    // IDIR, touchdown element.
    shot_int = {1, 50, 10, 0, 1, 50, 0, -1, 0};
    // ALIM, ZSURF, ZERLIM, angle tolerance, ALFL, friction, outputs.
    shot_real = {0.001f, 0.0f, 0.01f, 0.001f, kHalfPiF, 0.0f, 0.0f, 0.0f};
  }

  // A cross-section with one EA value; its number.
  std::int32_t cross_section(float wa, float b, float cn, float ct, float ea) {
    return add_cross_section(wa, b, cn, ct, {ea}, {});
  }
  // A cross-section with a tension-strain table.
  std::int32_t cross_section(float wa, float b, float cn, float ct,
                             const std::vector<float>& tensions,
                             const std::vector<float>& strains) {
    return add_cross_section(wa, b, cn, ct, tensions, strains);
  }
  // A buoy or clump weight (net loads downwards positive); its number.
  std::int32_t buoy(const std::vector<float>& levels, const std::vector<float>& loads, float ch,
                    float cv) {
    std::vector<float> column(levels);
    column.insert(column.end(), loads.begin(), loads.end());
    column.push_back(ch);
    column.push_back(cv);
    buoys_real.push_back(column);
    buoys_int.push_back(static_cast<std::int32_t>(levels.size()));
    return static_cast<std::int32_t>(buoys_int.size());
  }
  // The next segment from end 1; its number.
  std::int32_t segment(std::int32_t crs, std::int32_t nel, float length, std::int32_t buoy = 0,
                       bool rigid = false) {
    const std::int32_t iel1 = nel_ + 1;
    nel_ += nel;
    segments.insert(segments.end(), {rigid ? 1 : 2, iel1, nel_, crs, buoy});
    lengths.push_back(length);
    smslin += length;
    const auto n = static_cast<std::int32_t>(lengths.size());
    main_line.push_back(n);
    return n;
  }
  void ends(float x1, float z1, float x2, float z2) { end_points = {x1, z1, x2, z2}; }
  void current(const std::vector<float>& s, const std::vector<float>& z) {
    speeds = s;
    levels = z;
  }

  // The solver's view of the line; valid while this object lives and is not changed.
  CatenaryLine line() {
    const auto nseg = static_cast<std::int32_t>(lengths.size());
    const auto ncrs = static_cast<std::int32_t>(crs_.size() / 4);
    const auto nbuoy = static_cast<std::int32_t>(buoys_int.size());
    std::int32_t ld = 1;
    for (const auto& c : buoys_real) ld = std::max(ld, static_cast<std::int32_t>(c.size()));
    buoy_real_flat.assign(static_cast<std::size_t>(ld) * (nbuoy > 0 ? nbuoy : 1), 0.0f);
    for (std::int32_t b = 0; b < nbuoy; ++b)
      std::copy(buoys_real[b].begin(), buoys_real[b].end(),
                buoy_real_flat.begin() + static_cast<std::ptrdiff_t>(b) * ld);
    coor.assign(3 * static_cast<std::size_t>(nel_ + 1), 0.0f);
    ten.assign(nel_ + 1, 0.0f);
    ang.assign(nel_ + 1, 0.0f);
    CatenaryLine l;
    l.segments = Matrix1<const std::int32_t>(segments.data(), kCatSegmentRows, nseg);
    l.cross_sections = Matrix1<const float>(crs_.data(), kCatCrossSectionRows, ncrs);
    l.NEL = nel_;
    l.NSEG = nseg;
    l.outer_int.words = IntView(outer_int);
    l.outer_real.words = RealView(outer_real);
    l.shot_int.words = IntView(shot_int);
    l.shot_real.words = RealView(shot_real);
    l.NCRSMT = ncrs;
    l.buoy_int = Matrix1<const std::int32_t>(buoys_int.data(), 1, nbuoy);
    l.buoy_real = Matrix1<const float>(buoy_real_flat.data(), ld, nbuoy);
    l.main_line = View1<const std::int32_t>(main_line);
    l.NMLSEG = static_cast<std::int32_t>(main_line.size());
    l.current_speeds = View1<const float>(speeds);
    l.current_levels = View1<const float>(levels);
    l.NCUR = static_cast<std::int32_t>(speeds.size());
    l.SMSLIN = smslin;
    l.nodes = {Matrix1<float>(coor.data(), 3, nel_ + 1), RealView(ten), RealView(ang)};
    l.elasticity = View1<const float>(elasticity);
    l.elasticity_pointers = Matrix1<const std::int32_t>(ea_pointers.data(), 2, ncrs);
    l.end_points = View1<const float>(end_points);
    l.segment_lengths = View1<const float>(lengths);
    return l;
  }

  std::array<std::int32_t, kCatOuterIntWords> outer_int{};
  std::array<float, kCatOuterRealWords> outer_real{};
  std::array<std::int32_t, kCatShotIntWords> shot_int{};
  std::array<float, kCatShotRealWords> shot_real{};
  std::vector<std::int32_t> segments, main_line, ea_pointers, buoys_int;
  std::vector<float> lengths, elasticity, speeds, levels, coor, ten, ang, buoy_real_flat;
  std::vector<std::vector<float>> buoys_real;
  std::array<float, 4> end_points{};
  float smslin = 0.0f;

 private:
  std::int32_t add_cross_section(float wa, float b, float cn, float ct,
                                 const std::vector<float>& tensions,
                                 const std::vector<float>& strains) {
    crs_.insert(crs_.end(), {wa, b, cn, ct});
    ea_pointers.push_back(static_cast<std::int32_t>(elasticity.size()) + 1);
    ea_pointers.push_back(static_cast<std::int32_t>(tensions.size()));
    elasticity.insert(elasticity.end(), tensions.begin(), tensions.end());
    elasticity.insert(elasticity.end(), strains.begin(), strains.end());
    return static_cast<std::int32_t>(crs_.size() / 4);
  }
  std::vector<float> crs_;
  std::int32_t nel_ = 0;
};

// Bisection of f on [lo, hi] where f changes sign.
template <class F>
double bisect(F f, double lo, double hi) {
  const bool rising = f(hi) > f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((f(mid) > 0.0) == rising ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

// The elastic catenary of a uniform line (length L, submerged weight w per length, axial
// stiffness EA) on a frictionless flat bed `depth` below its fairlead, in closed form, for a
// fairlead `span` from the anchor: fairlead tension, anchor tension, stretched length on the
// bed and horizontal tension.
struct ElasticCatenary {
  double fairlead, anchor, bottom, horizontal;
};
inline ElasticCatenary elastic_catenary(double L, double w, double EA, double depth, double span) {
  const double h = depth;
  // Height of a hanging length s from its touchdown point at horizontal tension H.
  auto height = [&](double H, double s) {
    return H / w * (std::sqrt(1.0 + std::pow(w * s / H, 2)) - 1.0) + w * s * s / (2.0 * EA);
  };
  auto hanging = [&](double H) { return bisect([&](double s) { return height(H, s) - h; }, 0, 1e4); };
  auto reach = [&](double H) {
    const double s = hanging(H);
    return (L - s) * (1.0 + H / EA) + H / w * std::asinh(w * s / H) + H * s / EA;
  };
  const double h_top = bisect([&](double H) { return hanging(H) - L; }, 1e-3, 1e6);
  if (span <= reach(h_top)) {
    const double H = bisect([&](double H) { return reach(H) - span; }, 1e-3, h_top);
    const double s = hanging(H);
    return {std::hypot(H, w * s), H, (L - s) * (1.0 + H / EA), H};
  }
  // Lifted off the anchor: a vertical force Va there as well.
  auto lifted_height = [&](double H, double Va) {
    return H / w * (std::sqrt(1.0 + std::pow((Va + w * L) / H, 2)) -
                    std::sqrt(1.0 + std::pow(Va / H, 2))) +
           (Va * L + w * L * L / 2.0) / EA;
  };
  auto va_of = [&](double H) { return bisect([&](double v) { return lifted_height(H, v) - h; }, 0, 1e7); };
  auto lifted_reach = [&](double H) {
    const double Va = va_of(H);
    return H / w * (std::asinh((Va + w * L) / H) - std::asinh(Va / H)) + H * L / EA;
  };
  const double H = bisect([&](double H) { return lifted_reach(H) - span; }, h_top, 1e6);
  const double Va = va_of(H);
  return {std::hypot(H, Va + w * L), std::hypot(H, Va), 0.0, H};
}

// The elastic catenary of the same uniform line resting on a straight bed through the anchor,
// rising at angle `slope` (radians) towards a fairlead `height` above and `span` beyond the
// anchor, with Coulomb friction mu on the bed, in closed form. From the touchdown point, where
// the line runs along the bed with horizontal tension H, to the anchor the tension falls by
// w (sin slope + mu cos slope) per unstretched length and never below zero; the hanging part is
// the elastic catenary starting at the slope angle. Anchor tension, stretched length on the bed,
// fairlead tension and horizontal tension at the touchdown point.
struct SlopedCatenary {
  double anchor, bottom, fairlead, horizontal;
};
inline SlopedCatenary sloped_catenary(double L, double w, double EA, double mu, double slope,
                                      double height, double span) {
  const double fall = w * (std::sin(slope) + mu * std::cos(slope));
  struct Parts {
    double bed, x, z, anchor, fairlead;
  };
  // The line with horizontal tension H and unstretched hanging length s.
  auto parts = [&](double H, double s) {
    const double t0 = H / std::cos(slope), v0 = H * std::tan(slope), lb = L - s;
    // Integral of the tension over the bed length.
    const double integral = (fall <= 0.0 || t0 / fall >= lb) ? t0 * lb - fall * lb * lb / 2.0
                                                             : t0 * t0 / (2.0 * fall);
    const double v = v0 + w * s;
    return Parts{lb + integral / EA,
                 H / w * (std::asinh(v / H) - std::asinh(v0 / H)) + H * s / EA,
                 H / w * (std::hypot(1.0, v / H) - std::hypot(1.0, v0 / H)) +
                     (v0 * s + w * s * s / 2.0) / EA,
                 std::max(0.0, t0 - fall * lb), std::hypot(H, v)};
  };
  auto hanging = [&](double H) {
    return bisect([&](double s) {
      const Parts p = parts(H, s);
      return p.bed * std::sin(slope) + p.z - height;
    }, 0.0, L);
  };
  const double H = bisect([&](double H) {
    const Parts p = parts(H, hanging(H));
    return p.bed * std::cos(slope) + p.x - span;
  }, 1e-2, 1e5);
  const Parts p = parts(H, hanging(H));
  return {p.anchor, p.bed, p.fairlead, H};
}

}  // namespace orva::test_support
