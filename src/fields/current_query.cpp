/*
 * Answers a velocity query at one point and time. GET_CURRENT picks an evaluator by the kind of
 * current, lets it write into the shared ucur, and copies that to the caller only if the status is
 * not negative. The profile evaluators pack the two horizontal components into one complex number,
 * so a single interpolation carries both. For file records, select_records must first load velo,
 * velwk and tpair; it also moves itstep, so one query can affect a later one.
 */
#include "fields/current_query.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "fields/felkor.h"
#include "fields/felkor_internal.h"
#include "numerics/complex_interpolation.h"

namespace orva {
namespace {

using Complex = std::complex<float>;
constexpr std::int32_t kMessageUnit = 6;

// The horizontal pair of every level of a table into `pairs`.
void horizontal_pairs(std::int32_t n, Matrix1<const float> velo, View1<Complex> pairs) {
  for (std::int32_t i = 1; i <= n; ++i) pairs(i) = {velo(i, 1), velo(i, 2)};
}

// The pair at z of the profile (levels, pairs) of n levels; false when the interpolation failed
// (its own message is printed).
bool profile_at(View1<const float> levels, View1<const Complex> pairs, std::int32_t n, float z,
                Complex& value) {
  std::int32_t interval = -1, status = 0;
  Complex slope{};
  LINTC1(levels.all(), pairs.all(), n, 0, z, interval, value, slope, kMessageUnit, status);
  return status == 0;
}

void store(std::span<float, 3> result, Complex horizontal, float vertical) {
  result[0] = horizontal.real();
  result[1] = horizontal.imag();
  result[2] = vertical;
}

}  // namespace

// Setting ierr to 0 also clears a negative status brought in by the caller, so GET_CURRENT then
// delivers a velocity where the profile evaluators would leave its outputs alone.
void UNIF(Matrix1<const float> velo, std::span<float, 3> result, std::int32_t& ierr) {
  result[0] = velo(1, 1);
  result[1] = velo(1, 2);
  result[2] = velo(1, 3);
  ierr = 0;
}

void STAT_SHEAR(std::int32_t npoints, float z, Matrix1<const float> points,
                Matrix1<const float> velo, std::span<float, 3> result,
                std::span<std::complex<float>> pairs, std::int32_t& ierr) {
  const std::int32_t n = npoints;
  const View1<const float> level = points.column(3);
  // With levels 0 and -10, z = -12 gives row 2, z = 3 gives row 1 and z = -5 gives 0, which means
  // interpolate. For a single level one of the two tests holds at every depth, so its row is used
  // directly.
  const std::int32_t row = z <= level(n) ? n : (z >= level(1) ? 1 : 0);
  if (row > 0) {
    store(result, {velo(row, 1), velo(row, 2)}, velo(row, 3));
    return;
  }
  const View1<Complex> table(pairs.first(static_cast<std::size_t>(n)));
  horizontal_pairs(n, velo, table);
  Complex value;
  if (!profile_at(level, table, n, z, value)) {
    ierr = FELKOR::kInterpolationFailed;
    return;
  }
  store(result, value, 0.0f);
}

void FLUCT_CURR_HARM(std::int32_t nper, std::int32_t npoints, float z, float t,
                     Matrix1<const float> points, std::span<const float> periods,
                     Matrix1<const float> uconst, Matrix1<const float> theta,
                     Matrix1<const float> uamp, Matrix1<const float> phi,
                     std::span<float, 3> result, std::span<std::complex<float>> pairs,
                     std::int32_t& ierr) {
  const View1<const float> period(periods);
  const View1<Complex> table(pairs.first(static_cast<std::size_t>(npoints)));
  for (std::int32_t i = 1; i <= npoints; ++i) {
    float ux = 0.0f, uy = 0.0f;
    for (std::int32_t j = 1; j <= nper; ++j) {
      // For t = 25, a period of 100, phi = 0, uconst = 0 and uamp = 2 the sine is 1 and a is 2;
      // theta at 30 degrees then adds about (1.73, 1.0) to the sum.
      const float a = uconst(i, j) +
                      uamp(i, j) * std::sin(t / period(j) * 2.0f * kPiF + phi(i, j));
      ux += a * std::cos(theta(i, j));
      uy += a * std::sin(theta(i, j));
    }
    table(i) = {ux, uy};
  }
  Complex value;
  if (!profile_at(points.column(3), table, npoints, z, value)) {
    ierr = FELKOR::kInterpolationFailed;
    return;
  }
  store(result, value, 0.0f);
}

void FLUCT_CURR_FILE(std::int32_t npoints, float z, Matrix1<const float> points,
                     std::span<const float, 2> tpair, float time, Matrix1<const float> velo,
                     Matrix1<const float> velwk, std::span<float, 3> result,
                     std::span<std::complex<float>> pairs, std::span<std::complex<float>> later,
                     std::int32_t& ierr) {
  const std::int32_t n = npoints;
  const View1<const float> level = points.column(3);
  std::array<Complex, 2> ends;
  const std::int32_t row =
      std::fabs(level(1)) >= std::fabs(z) ? 1 : (std::fabs(z) >= std::fabs(level(n)) ? n : 0);
  if (row > 0) {
    ends = {Complex{velo(row, 1), velo(row, 2)}, Complex{velwk(row, 1), velwk(row, 2)}};
  } else {
    const View1<Complex> first(pairs.first(static_cast<std::size_t>(n)));
    const View1<Complex> second(later.first(static_cast<std::size_t>(n)));
    horizontal_pairs(n, velo, first);
    horizontal_pairs(n, velwk, second);
    if (!profile_at(level, first, n, z, ends[0]) || !profile_at(level, second, n, z, ends[1])) {
      ierr = FELKOR::kInterpolationFailed;
      return;
    }
  }
  std::int32_t interval = 1, status = 0;
  Complex value, slope{};
  LINTC1(tpair, ends, 2, 0, time, interval, value, slope, kMessageUnit, status);
  if (status != 0) {
    ierr = FELKOR::kInterpolationFailed;
    return;
  }
  store(result, value, 0.0f);
}

void EKMAN(std::int32_t iekman, std::span<float, 3> result, float z,
           std::span<const float> ekpar, std::int32_t& ierr) {
  const View1<const float> p(ekpar);
  if (iekman != 2 || p.size() < 5) {
    ierr = FELKOR::kWrongCard;
    return;
  }
  const float f = 1.458e-4f * std::sin(p(4));
  // With a positive p(3), a zero sine makes the depth infinite and a negative one makes it NaN.
  // The check below is a negated comparison so that NaN fails it too.
  const auto depth = static_cast<float>(std::sqrt(2.0 * p(3) / f));
  // A latitude without a positive sine has no depth scale (refused at set-up).
  if (!(depth > 0.0f) || !std::isfinite(depth)) {
    ierr = FELKOR::kWrongCard;
    return;
  }
  // At z = -p(5) a is 0 and decay is 1, so x vanishes and y is the full p(1) sin(p(2)). With speed
  // 1.2 at 45 degrees that is (0, 0.85); at a = pi/2 it is about (0.85, 0.67).
  const float a = (z + p(5)) / depth;
  const float decay = std::exp(-a);
  result[0] = p(1) * std::cos(p(2)) * (1.0f - decay * std::cos(a));
  result[1] = p(1) * std::sin(p(2)) * (1.0f - decay * std::sin(a));
  result[2] = 0.0f;
}

void STAT_SPAT(std::int32_t /*npoints*/, Matrix1<const float> /*points*/,
               Matrix1<const float> /*velo*/, float /*x*/, float /*y*/, float /*z*/,
               std::span<float, 3> result, std::int32_t& /*ierr*/) {
  std::fill(result.begin(), result.end(), 0.0f);
}

namespace FELKOR {
namespace {

// Puts the interval of the file records around t into velo, velwk and tpair; the time to
// interpolate at.
float select_records(State& s, float t) {
  const std::int32_t nt = s.ntsteps, n = s.npoints;
  const View1<const float> times(s.ttab);
  // Each record is one column of 3n values: the x components of all levels, then the y, then the
  // vertical ones. A copied column therefore already has the layout in which velo and velwk are
  // read.
  const Matrix1<const float> records(s.velts, 3 * n, nt);
  // After the last record the last one holds.
  const bool after = t > times(nt);
  // itstep only moves forward here. With times 0, 10, 20 a query at 15 takes it to 3, and a later
  // query at 5 still uses the interval 10 to 20 and extrapolates back from it. It must be at least
  // 2, as the record before it is read too.
  if (!after) {
    while (s.itstep < nt && t > times(s.itstep)) ++s.itstep;
  }
  // After the end both copies are the last record and the returned time is the last one, so the
  // interpolation gives that record back, while tpair keeps the last interval instead of one of
  // zero width.
  const std::int32_t later = after ? nt : s.itstep;
  const View1<const float> earlier_record = records.column(after ? nt : later - 1);
  const View1<const float> later_record = records.column(later);
  std::copy(earlier_record.begin(), earlier_record.end(), s.velo.begin());
  std::copy(later_record.begin(), later_record.end(), s.velwk.begin());
  s.tpair = {times(later - 1), times(later)};
  return after ? times(nt) : t;
}

}  // namespace

void GET_CURRENT(float x, float y, float z, float t, float& ux, float& uy, float& uz,
                 std::int32_t& ierr) {
  State& s = detail::field();
  const std::span<float, 3> result(s.ucur);
  const auto table3 = [](const std::vector<float>& v) { return detail::held(v, 3); };
  const Matrix1<const float> points = table3(s.points), velo = table3(s.velo);
  switch (s.icurtype) {
    case kUniformCurrent:
      UNIF(velo, result, ierr);
      break;
    case kShearCurrent:
      STAT_SHEAR(s.npoints, z, points, velo, result, s.pairs, ierr);
      break;
    case kFluctuatingCurrent:
      if (s.igenmet == 1) {
        const auto table = [&](const std::vector<float>& v) {
          return Matrix1<const float>(v, s.npoints, s.nper);
        };
        FLUCT_CURR_HARM(s.nper, s.npoints, z, t, points, s.periods, table(s.uconst),
                        table(s.theta), table(s.uamp), table(s.phi), result, s.pairs, ierr);
      } else if (s.igenmet == 2) {
        // This has to come before the evaluator: it overwrites s.velo in place, and the velo view
        // made above then reads the new record.
        const float time = select_records(s, t);
        FLUCT_CURR_FILE(s.npoints, z, points, s.tpair, time, velo, table3(s.velwk), result, s.pairs,
                        s.later_pairs, ierr);
      } else {
        // A fluctuating current given without data has nothing to answer.
        ierr = kWrongMethod;
      }
      break;
    case kEkmanCurrent:
      EKMAN(s.iekman, result, z, s.ekpar, ierr);
      break;
    case kSpatialCurrent:
      if (s.ipolmet == 1) {
        STAT_SPAT(s.npoints, points, velo, x, y, z, result, ierr);
      } else if (s.ipolmet == 2) {
        STAT_SPAT_LINECURR(s.npoints, points, velo, x, y, z, result, s.line, ierr);
      } else {
        ierr = kWrongInterpolation;
      }
      break;
    default:
      ierr = kWrongCard;
      return;
  }
  // A negative status that the caller brought in also stops here, even when a profile evaluation
  // succeeded; a positive one does not.
  if (ierr < 0) return;
  ux = s.ucur[0];
  uy = s.ucur[1];
  uz = s.ucur[2];
}

}  // namespace FELKOR
}  // namespace orva
