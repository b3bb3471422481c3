#include "fields/felkor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/module_state.h"
#include "fields/felkor_internal.h"

namespace orva::FELKOR {
namespace detail {

State& field() { return module_instance<State>(reset); }

void drop_field(State& s) {
  DEALLOC_FELKOR();
  s.icurtype = kNoField;
  s.npoints = 0;
}

void size_query_work(State& s) {
  const auto n = static_cast<std::size_t>(std::max(s.npoints, 1));
  s.pairs.assign(n, {});
  s.later_pairs.assign(n, {});
  if (s.icurtype == kSpatialCurrent) s.line.size(s.npoints);
}

}  // namespace detail

namespace {

using detail::field;

struct ErrorText {
  std::int32_t code;
  std::string_view text;
  std::string_view hint;
};
constexpr std::array<ErrorText, 12> kErrorTexts = {{
    {0, "No error in Felkor", ""},
    {kWarning, "WARNING. Wrong number or type of input data.", "Please check input."},
    {kWrongCard, "ERROR. Wrong data card.", "Please check existence and spelling"},
    {kWrongMethod, "ERROR. Wrong current generation method specified.",
     "Please check parameter igenmet"},
    {kWrongInterpolation, "ERROR. Wrong 3D interpolation method specified.",
     "Please check parameter ipolmet"},
    {kWrongInput, "ERROR. Wrong number or type of input data.",
     "Please check number and type of input"},
    {kTooFewPoints, "ERROR. Too few spatial points specified", "Please check parameter 'npoints'"},
    {kTooFewPeriods, "ERROR. Too few periods specified", "Please check parameter 'nper'"},
    {kTooFewSteps, "ERROR. Too few time-steps specified", "Please check parameter 'ntsteps'"},
    {kInterpolationFailed, "ERROR. Error occured while interpolating data.", ""},
    {kNoEnd, "ERROR. Wrong number or type of input data.",
     "Please check input. Specify END at end of input."},
    {kFileNotOpened, "ERROR. Error opening file.", "Please check existence of specified file"},
}};

// Sets the failure code and leaves no field.
void refuse(State& s, std::int32_t code, std::int32_t& ierr) {
  detail::drop_field(s);
  ierr = code;
}

void set_profile(State& s, std::int32_t n, std::span<const float> prof, std::int32_t& ierr) {
  s.icurtype = kShearCurrent;
  if (n < 1) return refuse(s, kTooFewPoints, ierr);
  if (prof.size() < 3 * static_cast<std::size_t>(n)) return refuse(s, kWrongInput, ierr);
  s.npoints = n;
  const auto un = static_cast<std::size_t>(n);
  s.points.assign(3 * un, 0.0f);
  s.velo.assign(3 * un, 0.0f);
  const Matrix1<const float> given(prof, n, 3);
  const Matrix1<float> points = s.points_table(), velo = s.velo_table();
  // Given from the bottom up, the rows are turned so that row 1 is the top level.
  const bool upwards = given(n, 1) > given(1, 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t from = upwards ? n + 1 - i : i;
    points(i, 3) = given(from, 1);
    velo(i, 1) = given(from, 2);
    velo(i, 2) = given(from, 3);
  }
}

void set_lines(State& s, std::int32_t n, std::int32_t nline, std::span<const std::int32_t> lineptr,
               std::span<const float> dir, std::span<const float> speed,
               std::span<const float> zlev, std::span<const float> linexy, std::int32_t& ierr) {
  s.icurtype = kSpatialCurrent;
  s.ipolmet = 2;
  if (nline < 1 || n < 1) return refuse(s, kTooFewPoints, ierr);
  const auto lines = static_cast<std::size_t>(nline);
  if (lineptr.size() < lines + 1 || linexy.size() < 2 * lines) {
    return refuse(s, kWrongInput, ierr);
  }
  const View1<const std::int32_t> first(lineptr);
  const Matrix1<const float> xy(linexy, 2, nline);
  // Points each line owns; together at most n, the rows the caller's arrays have.
  const auto owned = [&](std::int32_t l, std::int32_t rows) {
    const std::int64_t given = std::int64_t{first(l + 1)} - first(l);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(given, 0, n - rows));
  };
  std::int32_t rows = 0;
  for (std::int32_t l = 1; l <= nline; ++l) rows += owned(l, rows);
  if (rows < 1) return refuse(s, kTooFewPoints, ierr);
  const auto un = static_cast<std::size_t>(n), ur = static_cast<std::size_t>(rows);
  if (dir.size() < ur || zlev.size() < ur || speed.size() < un + ur) {
    return refuse(s, kWrongInput, ierr);
  }
  s.npoints = rows;
  s.points.assign(3 * ur, 0.0f);
  s.velo.assign(3 * ur, 0.0f);
  const Matrix1<float> p = s.points_table(), velo = s.velo_table();
  for (std::int32_t l = 1, row = 0; l <= nline; ++l) {
    for (std::int32_t k = owned(l, row); k > 0; --k) {
      ++row;
      p(row, 1) = xy(1, l);
      p(row, 2) = xy(2, l);
    }
  }
  const View1<const float> direction(dir), level(zlev), horizontal(speed);
  for (std::int32_t i = 1; i <= rows; ++i) {
    velo(i, 1) = horizontal(i) * std::cos(direction(i));
    velo(i, 2) = horizontal(i) * std::sin(direction(i));
    velo(i, 3) = horizontal(n + i);
    p(i, 3) = level(i);
  }
}

}  // namespace

void SET_CURRENT(std::int32_t mode, std::int32_t n, std::span<const float> prof,
                 std::int32_t nline, std::span<const std::int32_t> lineptr,
                 std::span<const float> dir, std::span<const float> speed,
                 std::span<const float> zlev, std::span<const float> linexy, std::int32_t& ierr) {
  State& s = field();
  s.pi = kPiF;
  DEALLOC_FELKOR();
  if (mode == 1) {
    set_profile(s, n, prof, ierr);
  } else if (mode == 2) {
    set_lines(s, n, nline, lineptr, dir, speed, zlev, linexy, ierr);
  } else {
    return refuse(s, kUnknownMode, ierr);
  }
  if (s.icurtype != kNoField) detail::size_query_work(s);
}

void DEALLOC_FELKOR() {
  State& s = field();
  for (std::vector<float>* v : {&s.velo, &s.velwk, &s.velts, &s.points, &s.periods, &s.uconst,
                                &s.theta, &s.uamp, &s.phi, &s.ttab, &s.ekpar}) {
    std::vector<float>().swap(*v);
  }
}

void GET_NUMBEROF_ZLEVELS(std::int32_t nmax, std::int32_t& nlev, std::int32_t& ierr) {
  if (nmax < 1) {
    ierr = -1;
    return;
  }
  nlev = std::min(nmax, field().npoints);
}

void GET_PROFILE(float t, float x, float y, std::int32_t nlev, std::span<float> ux,
                 std::span<float> uy, std::span<float> uz, std::span<float> zlev,
                 std::int32_t& ierr) {
  const auto wanted = static_cast<std::size_t>(std::max(nlev, 0));
  if (nlev < 1 || std::min({ux.size(), uy.size(), uz.size(), zlev.size()}) < wanted) {
    ierr = -1;
    return;
  }
  State& s = field();
  const std::int32_t n = s.npoints;
  if (n < 1) return;
  float top = 0.0f, bottom = 0.0f;
  if (n >= 2) {
    const Matrix1<float> points = s.points_table();
    top = points(1, 3);
    bottom = points(n, 3);
  }
  const View1<float> u(ux), v(uy), w(uz), level(zlev);
  for (std::int32_t k = 1; k <= nlev; ++k) {
    float z;
    if (n == 1) {
      z = static_cast<float>(1 - k);
    } else if (nlev == n) {
      z = s.points_table()(k, 3);
    } else {
      z = top - static_cast<float>(k - 1) * (top - bottom) / static_cast<float>(nlev - 1);
    }
    level(k) = z;
    std::int32_t status = 0;
    GET_CURRENT(x, y, z, t, u(k), v(k), w(k), status);
    if (status < 0) {
      ierr = -1;
      return;
    }
  }
}

void GET_ALL_ZLEVELS(std::int32_t nlev, std::span<float> zlev, std::int32_t nmax,
                     std::int32_t& ierr) {
  const State& s = field();
  const auto room = std::min<std::size_t>(zlev.size(), static_cast<std::size_t>(std::max(nmax, 0)));
  if (nlev != s.npoints) {
    ierr = -1;
    return;
  }
  const View1<float> level(zlev.first(room));
  if (s.npoints == 1) {
    if (room < 2) {
      ierr = -1;
      return;
    }
    level(1) = 0.0f;
    level(2) = -10.0f;
    return;
  }
  if (room < static_cast<std::size_t>(std::max(s.npoints, 0))) {
    ierr = -1;
    return;
  }
  const Matrix1<const float> points(s.points, s.npoints, 3);
  for (std::int32_t i = 1; i <= s.npoints; ++i) level(i) = points(i, 3);
}

void GET_FELKOR_ERROR(FixedText& errtext, FixedText& hinttext, std::int32_t ierr) {
  State& s = field();
  const auto it = std::find_if(kErrorTexts.begin(), kErrorTexts.end(),
                               [&](const ErrorText& e) { return e.code == ierr; });
  if (it != kErrorTexts.end()) {
    s.errtxt = pad(it->text, kTextLength);
    s.hinttxt = pad(it->hint, kTextLength);
  }
  errtext = s.errtxt;
  hinttext = s.hinttxt;
}

const State& state() { return field(); }

void reset() { field() = State{}; }

}  // namespace orva::FELKOR
