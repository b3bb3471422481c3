/*
 * Interpolates a saved catenary shape for one fairlead position and turns it into 3D nodes and
 * element tensions. CALPRO checks the records and array sizes first, then hands GET_PROFILE the
 * line's own slice of the store and its table distances. GET_PROFILE works in the vertical plane
 * through anchor and fairlead, blending stored profiles by weight; CALPRO then rotates the result
 * by the returned direction and shifts it to the anchor. The work vectors carry the plane
 * coordinates and tensions between the two steps.
 */
#include "lines/line_profile.h"

#include <cmath>

#include "base/errmes.h"
#include "base/views.h"
#include "lines/catenary_record.h"
#include "lines/interpolation.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

// Interval i of table x (n values) holding v, with the weights of points i and i + 1; the
// first or the last point alone outside the table.
struct Bracket {
  std::int32_t i;
  float w1, w2;
};
// For a table 0, 10, 30 and v = 15, interval 2 gives f = 5 / 20 = 0.25 and weights 0.75 and 0.25.
// Callers read both points even at zero weight, so n must be at least 2 for i and i + 1 to lie
// inside the table.
Bracket bracket(std::span<const float> x, std::int32_t n, float v) {
  std::int32_t j = 0;
  LOCATE(x, n, v, j);
  if (j < 1) return {1, 1.0f, 0.0f};
  if (j >= n) return {n - 1, 0.0f, 1.0f};
  const View1<const float> t(x);
  const float f = (v - t(j)) / (t(j + 1) - t(j));
  return {j, 1.0f - f, f};
}

}  // namespace

std::int32_t GET_PROFILE(std::span<const float> XF, std::span<const float> XA, std::int32_t NPTH,
                         std::int32_t NPTV, std::span<const float> DISTH,
                         std::span<const float> DISTV, std::int32_t N,
                         std::span<const float> PROFIL, std::span<float> XP, std::span<float> ZP,
                         std::span<float> TP, float& COSD, float& SIND) {
  const View1<const float> f(XF), a(XA);
  const float dz = f(3) - a(3);
  const float dx = f(1) - a(1), dy = f(2) - a(2);
  const float h = std::sqrt(dx * dx + dy * dy);
  // The test on h avoids 0 / 0 when the horizontal distance vanishes.
  COSD = h > 0.0f ? dx / h : 1.0f;
  SIND = h > 0.0f ? dy / h : 0.0f;
  const Bracket hb = bracket(DISTH, NPTH, h);
  // Up to four profiles with their weights.
  struct Term {
    std::int32_t level, point;
    float weight;
  };
  Term terms[4];
  std::int32_t count = 0;
  // Each level adds two terms, its horizontal weights scaled by the level's share g, so the
  // weights sum to 1 up to rounding.
  const auto level_terms = [&](std::int32_t level, float g) {
    terms[count++] = {level, hb.i, hb.w1 * g};
    terms[count++] = {level, hb.i + 1, hb.w2 * g};
  };
  // With a single level the vertical distance has no influence and DISTV is not read.
  if (NPTV < 2) {
    level_terms(1, 1.0f);
  } else {
    std::int32_t j = 0;
    LOCATE(DISTV, NPTV, dz, j);
    if (j < 1) {
      level_terms(1, 1.0f);
    } else if (j >= NPTV) {
      level_terms(NPTV, 1.0f);
    } else {
      const View1<const float> v(DISTV);
      const float g = (dz - v(j)) / (v(j + 1) - v(j));
      level_terms(j, 1.0f - g);
      level_terms(j + 1, g);
    }
  }
  const View1<const float> prof(PROFIL);
  const View1<float> xp(XP), zp(ZP), tp(TP);
  for (std::int32_t i = 1; i <= N; ++i) {
    xp(i) = 0.0f;
    zp(i) = 0.0f;
    // TP has one word fewer than XP and ZP, hence the guard here and in the summation.
    if (i < N) tp(i) = 0.0f;
  }
  for (std::int32_t t = 0; t < count; ++t) {
    const Term& term = terms[t];
    // Profiles are stored level by level, 4 * N words each: with NPTH = 5 and N = 11, level 2,
    // point 3 starts at word (5 + 2) * 44 + 1 = 309. The second vector, words N + 1 to 2 * N, is
    // skipped.
    const View1<const float> p =
        prof.part(((term.level - 1) * NPTH + term.point - 1) * 4 * N + 1, 4 * N);
    for (std::int32_t i = 1; i <= N; ++i) {
      xp(i) += term.weight * p(i);
      zp(i) += term.weight * p(2 * N + i);
      if (i < N) tp(i) += term.weight * p(3 * N + i);
    }
  }
  return hb.i;
}

void CALPRO(std::span<const std::int32_t> K, std::span<const float> R, std::span<const float> XF,
            std::span<const float> PROFIL, std::span<float> W1, std::span<float> W2,
            std::span<float> W3, std::span<double> XYZ, std::span<double> TENS,
            std::int32_t& NNODE, float FACTOR, std::int32_t lpu, std::int32_t& ierr) {
  const View1<const std::int32_t> k(K);
  const View1<const float> r(R);
  CatenaryRecord rec;
  const bool laid_out = catenary_record(k, r.size(), rec);
  const std::int64_t n = static_cast<std::int64_t>(rec.NNEL) + 1;
  const auto holds = [](std::int64_t words, std::size_t room) {
    return words <= static_cast<std::int64_t>(room);
  };
  // The position is looked up only once the record layout is known to be valid.
  const std::int64_t start = laid_out ? k(rec.profile_start()) : 0;
  if (!laid_out || k(rec.profile_flag()) != 1 || XF.size() < 3 || start < 1 ||
      !holds(start - 1 + rec.profile_store_words(), PROFIL.size()) || !holds(n, W1.size()) ||
      !holds(n, W2.size()) || !holds(n, W3.size()) || !holds(3 * n, XYZ.size()) ||
      !holds(n - 1, TENS.size())) {
    NNODE = 0;
    ierr = -1;
    return ERRMES("CALPRO", 100, lpu, ierr);
  }
  NNODE = static_cast<std::int32_t>(n);
  float cosd = 1.0f, sind = 0.0f;
  const auto named = layout::record_view(sysdb::relm::kLayout, r);
  GET_PROFILE(XF, named.span(sysdb::relm::kAnchor, 3), rec.NPTH, rec.NPTV, r.span(rec.dist_h(1), rec.NPTH),
              r.span(rec.dist_v(1), rec.NPTV), NNODE,
              View1<const float>(PROFIL).span(static_cast<std::int32_t>(start),
                                              static_cast<std::int32_t>(rec.profile_store_words())),
              W1, W2, W3, cosd, sind);
  const View1<const float> s(W1), z(W2), t(W3), f(XF);
  const Matrix1<double> xyz(XYZ, 3, NNODE);
  const View1<double> tens(TENS);
  for (std::int32_t i = 1; i < NNODE; ++i) {
    xyz(1, i) = named(sysdb::relm::kAnchor) + s(i) * cosd;
    xyz(2, i) = named.at(sysdb::relm::kAnchor, 1) + s(i) * sind;
    // The stored z is already global, so no anchor offset is added, unlike x and y.
    xyz(3, i) = z(i);
    tens(i) = static_cast<double>(t(i) * FACTOR);
  }
  // Setting the last node directly makes the line end exactly at the fairlead, even where the
  // table was clamped.
  for (std::int32_t c = 1; c <= 3; ++c) xyz(c, NNODE) = f(c);
  ierr = 0;
}

}  // namespace orva
