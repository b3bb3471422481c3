/*
 * Finds the distance of a mooring line from its tension and vertical distance, using the
 * characteristic tables stored in the record R, whose sizes are in K. HDINT inverts the tension
 * columns directly, while HDISTE first samples the component t * cos(a) and inverts the samples.
 * Both check the sizes against the length of the record before they take views of the tables. On
 * failure they set ierr to -1 and leave HDIST as it was; on success they do not write ierr, so the
 * caller must set it beforehand.
 */
#include "lines/anchor_line_lookup.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/interpolation.h"
#include "numerics/table_interpolation.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/interpolation.h"

namespace orva {
namespace {

namespace kelm = sysdb::kelm;
namespace relm = sysdb::relm;

// The distance at tension t in one tension column over the distances h: the parabola through
// the three points from the interval holding t (the last interval uses the last three points);
// false when t lies outside [T(1), T(N)).
bool parabolic_step(View1<const float> t, View1<const float> h, std::int32_t n, float tens,
                    float& dist) {
  std::int32_t j = 0;
  LOCATE(t.all(), n, tens, j);
  if (j < 1 || j > n - 1) return false;
  // With n = 5, a tension in interval 4 would need points 4, 5 and 6, so the step back to 3 uses
  // points 3, 4 and 5. This needs n of at least 3, which the callers ensure; n = 2 would bring j
  // to 0.
  if (j == n - 1) j = n - 2;
  PARAB(0, t(j), h(j), t(j + 1), h(j + 1), t(j + 2), h(j + 2), tens, dist);
  return true;
}

}  // namespace

// Each failing step has its own label, which ERRMES receives. Short tables are interpolated
// linearly instead of by parabola: up to 2 distances with one level, up to 3 with several.
void HDINT(std::span<const std::int32_t> K, std::span<const float> R, float TENS, float VDIST,
           float& HDIST, std::int32_t lpu, std::int32_t& ierr) {
  const auto k = layout::record_view(kelm::kLayout, View1<const std::int32_t>(K));
  const std::int32_t npth = k(kelm::NPTH);
  const std::int32_t nptv = k(kelm::NPTV);
  std::int32_t label = 25;
  std::int32_t status = 0;
  float dist = 0.0f;
  float slope = 0.0f;
  auto fail = [&](std::int32_t at) {
    ierr = -1;
    ERRMES("HDINT ", at, lpu, ierr);
  };
  // The counts come from input: the tables must lie inside the record.
  const std::int64_t words =
      static_cast<std::int64_t>(npth) + nptv + static_cast<std::int64_t>(npth) * nptv;
  const View1<const float> rec(R);
  // Ten distances and 3 levels need 10 + 3 + 30 = 43 words from kDistH on. The sum is formed in 64
  // bits, because 50000 by 50000 gives 2500000000, more than 32 bits hold.
  if (npth < 1 || nptv < 1 || words > rec.size() - relm::kDistH.position() + 1) {
    if (nptv >= 1) label = 10;
    fail(label);
    return;
  }
  const auto r = layout::record_view(relm::kLayout, rec);
  const View1<const float> h = r.part(relm::kDistH, npth);
  const View1<const float> v = r.part(relm::distv_word(npth), nptv);
  // The tensions lie level after level, npth words each: with npth = 10, level 3 starts 20 words
  // in.
  auto column = [&](std::int32_t level) {
    return r.from(relm::force_word(npth, nptv), (level - 1) * npth).part(1, npth);
  };
  if (nptv == 1) {
    if (npth > 2) {
      if (!parabolic_step(column(1), h, npth, TENS, dist)) return fail(20);
    } else {
      LINT1(column(1).all(), h.all(), npth, npth, TENS, dist, slope, lpu, status);
      if (status < 0) return fail(10);
    }
    HDIST = dist;
    return;
  }
  std::int32_t lev = 0;
  LOCATE(v.all(), nptv, VDIST, lev);
  // Levels count from 1, so 0 or nptv means that VDIST has no level on one side to interpolate
  // from.
  if (lev < 1 || lev > nptv - 1) {
    write_line(lpu, " *** ERROR in mooring line initialization :");
    write_line(lpu, " *** Vertical distance, VDIST, out of range");
    write_line(lpu, " *** Increase vertical range of line characteristics");
    return fail(25);
  }
  // The distance at each of the two bracketing levels, then linearly between them.
  std::array<float, 2> at{};
  for (std::int32_t m = 0; m < 2; ++m) {
    const View1<const float> col = column(lev + m);
    if (npth > 3) {
      if (!parabolic_step(col, h, npth, TENS, at[static_cast<std::size_t>(m)]))
        return fail(m == 0 ? 40 : 60);
    } else {
      LINT1(col.all(), h.all(), npth, npth, TENS, at[static_cast<std::size_t>(m)], slope, lpu,
            status);
      if (status < 0) return fail(m == 0 ? 30 : 50);
    }
  }
  const std::array<float, 2> levels = {v(lev), v(lev + 1)};
  // With levels 10 and 20 and distances 100 and 110, a VDIST of 14 gives 104.
  LINT1(levels, at, 2, 2, VDIST, dist, slope, lpu, status);
  if (status < 0) return fail(70);
  HDIST = dist;
}

void HDISTE(std::span<const std::int32_t> K, std::span<const float> R, float HTENS, float VDIST,
            float& HDIST, std::int32_t lpu, std::int32_t& ierr) {
  constexpr std::int32_t kSamples = 50;
  const auto k = layout::record_view(kelm::kLayout, View1<const std::int32_t>(K));
  const std::int32_t npth = k(kelm::NPTH);
  const std::int32_t nptv = k(kelm::NPTV);
  auto fail = [&](std::int32_t at) {
    ierr = -1;
    ERRMES("HDISTE", at, lpu, ierr);
  };
  const View1<const float> rec(R);
  // One distance would give a zero sampling step and equal samples to interpolate between.
  if (npth < 2 || nptv < 1 ||
      relm::through_angles(npth, nptv) > rec.size() - relm::kDistH.position() + 1) {
    write_line(lpu, Line()
                        .a(" *** ERROR in routine HDISTE: characteristic of")
                        .i(npth, 6)
                        .a(" distances and")
                        .i(nptv, 6)
                        .a(" levels")
                        .str());
    return fail(100);
  }
  const auto r = layout::record_view(relm::kLayout, rec);
  const View1<const float> h = r.part(relm::kDistH, npth);
  const std::span<const float> v = r.span(relm::distv_word(npth), nptv);
  const std::span<const float> tens = r.span(relm::force_word(npth, nptv), npth * nptv);
  const std::span<const float> ang = r.span(relm::ang_word(npth, nptv), npth * nptv);
  // Fifty samples have 49 steps between them: distances from 0 to 98 give a step of 2.
  const float step = (h(npth) - h(1)) / static_cast<float>(kSamples - 1);
  std::array<float, kSamples> hs{}, fs{};
  std::int32_t status = 0;
  for (std::int32_t i = 1; i <= kSamples; ++i) {
    const float x = h(1) + static_cast<float>(i - 1) * step;
    float t = 0.0f, a = 0.0f, dx = 0.0f, dy = 0.0f;
    LINT2(h.all(), v, tens, npth, npth, nptv, x, VDIST, t, dx, dy, lpu, status);
    // Skipped when the tension lookup failed, so that its status is not overwritten.
    if (status >= 0) LINT2(h.all(), v, ang, npth, npth, nptv, x, VDIST, a, dx, dy, lpu, status);
    if (status < 0) return fail(200);
    View1{hs}(i) = x;
    View1{fs}(i) = t * std::cos(a);
  }
  float dist = 0.0f;
  // The samples go in with tension as the abscissa and distance as the ordinate, which is what
  // turns the table round to give a distance for HTENS.
  PARINT(HTENS, kSamples, fs, hs, dist, lpu, status);
  if (status < 0) {
    ierr = -1;
    return;
  }
  // Samples of equal tension leave no distance to find.
  if (!std::isfinite(dist)) return fail(300);
  HDIST = dist;
}

}  // namespace orva
