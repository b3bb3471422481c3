/*
 * Works a tensioner's force band into a wire's force-distance table. The band reaches half of
 * stiffness times stroke to either side of the pretension: input points below it are copied,
 * points inside are moved out by their own stroke and points above by the full stroke. Both band
 * edges and one point beyond the end are added, which turns n points into n + 3. A failed
 * interpolation only sets a flag while the table is built, and is reported once at the end.
 */
#include "lines/passive_tensioner.h"

#include <algorithm>
#include <cmath>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/program_start.h"
#include "signal/interpolation.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// A text line of the test print: a blank line, then the text after five blanks.
void text_line(I32 lpu, std::string_view text) {
  write_line(lpu, "");
  write_line(lpu, Line().x(5).a(text).str());
}

void table_lines(I32 lpu, std::initializer_list<std::span<const double>> columns, I32 rows) {
  for (I32 i = 1; i <= rows; ++i) {
    Line line;
    line.x(5);
    for (const std::span<const double> c : columns) line.f(View1{c}(i), 12, 4);
    write_line(lpu, line.str());
  }
}

}  // namespace

void PTCHA1(I32 n, std::span<const double> dist0, std::span<const double> force0,
            std::span<const double> damp0, float& PT_F, float& PT_K, float& STROKE, I32 ntab,
            std::span<double> dist, std::span<double> force, std::span<double> damp,
            std::span<double> stroke, I32 NRPRI, std::span<const std::string> PRINAM,
            std::span<const I32> IPRAMT, I32 lpu, I32& ierr) {
  I32 status = 0;
  const I32 amount = IPRINT(NRPRI, PRINAM, IPRAMT, "PTCHA1", lpu, status);
  if (amount > 0) ENTMES("PTCHA1", lpu);
  // ierr is written only on this path, so the caller must set it to 0 beforehand to recognise
  // success.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("PTCHA1", 100, lpu, ierr);
  };
  const auto fits = [&](std::size_t size, I32 need) {
    return need >= 0 && size >= static_cast<std::size_t>(need);
  };
  // Taking first() beyond a span's size is undefined, so the sizes are checked before the views
  // are made.
  if (n < 1 || ntab < n + 3 || !fits(dist0.size(), n) || !fits(force0.size(), n) ||
      !fits(damp0.size(), n) || !fits(dist.size(), ntab) || !fits(force.size(), ntab) ||
      !fits(damp.size(), ntab) || !fits(stroke.size(), ntab)) {
    return fail();
  }
  const View1 d0(dist0.first(static_cast<std::size_t>(n)));
  const View1 f0(force0.first(static_cast<std::size_t>(n)));
  const View1 c0(damp0.first(static_cast<std::size_t>(n)));
  const View1 od(dist.first(static_cast<std::size_t>(ntab)));
  const View1 of(force.first(static_cast<std::size_t>(ntab)));
  const View1 oc(damp.first(static_cast<std::size_t>(ntab)));
  const View1 os(stroke.first(static_cast<std::size_t>(ntab)));
  for (I32 i = 1; i <= ntab; ++i) od(i) = of(i) = oc(i) = os(i) = 0.0;

  if (PT_K < 1.0f) PT_K = 1.0f;
  if (PT_F < 0.0f) PT_F = 0.0f;
  const double k = PT_K, s = STROKE;
  // With pretension 100, stiffness 50 and stroke 2, e is 50 and the band runs from 50 to 150.
  const double e = k * s / 2.0;
  double upper = PT_F + e;
  double lower = std::max(0.0, PT_F - e);
  const double sep = std::max(1.0, k / 100.0);
  // Neither band edge may coincide with an input force.
  for (I32 i = 1; i <= n; ++i) {
    // Equality moves the edge down: with sep 1, an edge at 50 goes to 49 for an input force of 50
    // or 50.5, and to 51 for 49.5.
    if (std::abs(lower - f0(i)) < sep) lower += lower > f0(i) ? sep : -sep;
    if (std::abs(upper - f0(i)) < sep) upper += upper > f0(i) ? sep : -sep;
  }

  bool ok = true;
  const auto at = [&](const View1<const double>& x, const View1<const double>& y, double xv) {
    double yv = 0.0, slope = 0.0;
    I32 st = 0;
    DP_LINT1(x.all(), y.all(), n, n, xv, yv, slope, lpu, st);
    if (st < 0) ok = false;
    return yv;
  };
  I32 m = 0;
  const auto put = [&](double dv, double fv, double cv, double sv) {
    if (m >= ntab) return;
    ++m;
    od(m) = dv;
    of(m) = fv;
    oc(m) = cv;
    os(m) = sv;
  };

  for (I32 i = 1; i <= n; ++i) {
    if (f0(i) <= lower) put(d0(i), f0(i), c0(i), 0.0);
  }
  put(at(f0, d0, lower), lower, std::max(0.0, at(f0, c0, lower)), 0.0);
  // Each point inside the band strokes by its own force above the band's lower edge, so the
  // distance keeps rising with the force.
  I32 inside = 0;
  bool above = false;
  for (I32 i = 1; i <= n; ++i) {
    if (f0(i) > lower && f0(i) < upper) {
      ++inside;
      // With the lower edge at 50 and k 50, a force of 100 strokes 1.0, so its distance 1.0
      // becomes 2.0.
      const double sv = (f0(i) - lower) / k;
      put(d0(i) + sv, f0(i), c0(i), sv);
    } else if (f0(i) >= upper) {
      above = true;
    }
  }
  double upper_stroke = s;
  if (inside == 0 && above) {
    // The series stiffness of the tensioner and the wire's interval around the lower edge.
    double slope = 0.0, unused = 0.0;
    I32 st = 0;
    DP_LINT1(f0.all(), d0.all(), n, n, lower, unused, slope, lpu, st);
    if (st < 0) ok = false;
    // slope is distance per force, so this equals 1 / (1/k + slope): k 50 and slope 1/990 give
    // about 47.6.
    const double ks = k / (1.0 + k * slope);
    upper_stroke = (upper - lower) / ks;
  }
  put(at(f0, d0, upper) + s, upper, at(f0, c0, upper), upper_stroke);
  // The bound keeps one place free for the end point added after the loop.
  for (I32 i = 1; i <= n && m < ntab - 1; ++i) {
    if (f0(i) >= upper) put(d0(i) + s, f0(i), at(f0, c0, f0(i)), s);
  }
  const double last = od(m) + 1.0;
  // The stroke is taken off again because the input table holds the wire's own distances: with
  // stroke 2, the new distance 6 is read at 4.
  put(last, at(d0, f0, last - s), at(d0, c0, last - s), s);
  // Extrapolation can make a damping negative, and copied input values may be negative too.
  for (I32 i = 1; i <= ntab; ++i) oc(i) = std::max(0.0, oc(i));
  if (!ok) return fail();

  if (amount >= 3) {
    text_line(lpu, "      PT_F         PT_K        STROKE");
    write_line(lpu, Line().x(5).f(PT_F, 12, 3).f(PT_K, 12, 3).f(STROKE, 12, 3).str());
    text_line(lpu, "      ORIGINAL characteristics");
    text_line(lpu, "      dist0     force0        damp0");
    table_lines(lpu, {d0.all(), f0.all(), c0.all()}, n);
    text_line(lpu, "      Characteristics WITH tensioner");
    text_line(lpu, "      dist      force         damp         stroke");
    table_lines(lpu, {od.all(), of.all(), oc.all(), os.all()}, ntab);
  }
  if (amount > 0) LEAMES("PTCHA1", lpu);
}

}  // namespace orva
