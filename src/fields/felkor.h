// The current field of the program (module FELKOR): one field for the whole process, set up from
// a current input file or from a profile the caller holds, printed, and asked for the water
// velocity at any point and time.
//
// Status codes: 0 success, 10 a warning (reading stopped, the field is kept), negative an error;
// GET_FELKOR_ERROR gives each code's error and hint texts. A set-up that fails with an error
// leaves no field: the type is 0, the arrays are released and every query answers -1.
//
// Arrays are column-major, first index fastest: points and velo (npoints x 3), velts (npoints x 3
// x ntsteps), the harmonic tables (npoints x nper).
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "base/views.h"
#include "fields/line_current.h"

namespace orva::FELKOR {

// Current type codes of the field (icurtype).
inline constexpr std::int32_t kNoField = 0;
inline constexpr std::int32_t kUniformCurrent = 1;
inline constexpr std::int32_t kShearCurrent = 2;
inline constexpr std::int32_t kFluctuatingCurrent = 3;
inline constexpr std::int32_t kEkmanCurrent = 4;
inline constexpr std::int32_t kSpatialCurrent = 5;
// Status codes.
inline constexpr std::int32_t kWarning = 10;
inline constexpr std::int32_t kWrongCard = -1;
inline constexpr std::int32_t kWrongMethod = -3;
inline constexpr std::int32_t kWrongInterpolation = -5;
inline constexpr std::int32_t kUnknownMode = -7;
inline constexpr std::int32_t kWrongInput = -10;
inline constexpr std::int32_t kTooFewPoints = -13;
inline constexpr std::int32_t kTooFewPeriods = -15;
inline constexpr std::int32_t kTooFewSteps = -17;
inline constexpr std::int32_t kInterpolationFailed = -51;
inline constexpr std::int32_t kNoEnd = -89;
inline constexpr std::int32_t kFileNotOpened = -99;

inline constexpr std::size_t kFileNameLength = 255;
inline constexpr std::size_t kTextLength = 80;

// Makes the current input file `fname` (255 characters, blank padded), read on `iunit` through
// the card reader, the current field in place of any earlier one. The unit is closed again on
// every way out; the card reader is left re-initialised and pointed at iunit.
void INITIALIZE_FELKOR(std::int32_t iunit, std::string_view fname, std::int32_t& ierr);

// Mode 1: a depth profile of n levels, prof holding n levels, n x components and n y components
// (an n x 3 table); given from the bottom up it is stored top level first. Mode 2: vertical lines,
// line l owning the points lineptr(l) .. lineptr(l+1)-1 at linexy(1..2, l), with direction dir
// (radians), horizontal speed speed(i,1) and vertical speed speed(i,2) at level zlev(i) for each
// point. Arguments a mode does not read may be empty. ierr is left as it was on success; -13 no
// levels or no lines, -10 arrays shorter than the counts, -7 another mode.
void SET_CURRENT(std::int32_t mode, std::int32_t n, std::span<const float> prof,
                 std::int32_t nline, std::span<const std::int32_t> lineptr,
                 std::span<const float> dir, std::span<const float> speed,
                 std::span<const float> zlev, std::span<const float> linexy, std::int32_t& ierr);

// Releases the arrays of the field; the scalars keep their values.
void DEALLOC_FELKOR();

// Prints the field's report on iunit: a blank line, the title, a blank line and, for `level` 2 or
// less, its data laid out like the input cards. Every line begins with the layout item `prefix`
// ("nX": n blanks). ierr -1 (nothing printed) without a field, -3 for a fluctuating current of an
// unknown method at level 2 or less.
void GET_FELKOR_INFO(std::int32_t iunit, std::int32_t level, std::string_view prefix,
                     std::int32_t& ierr);

// The velocity (ux, uy, uz) at (x, y, z) and time t. ierr is not cleared: the outputs are written
// only when it is not negative after the evaluation. -1 without a field (or an Ekman kind other
// than 2), -3 a fluctuating current without data, -5 a spatial field of no interpolation kind, -51
// a failed profile interpolation.
void GET_CURRENT(float x, float y, float z, float t, float& ux, float& uy, float& uz,
                 std::int32_t& ierr);

// nlev := min(nmax, npoints); -1 when nmax < 1.
void GET_NUMBEROF_ZLEVELS(std::int32_t nmax, std::int32_t& nlev, std::int32_t& ierr);
// The velocity at nlev levels under (x, y) at time t: the profile's own levels when nlev equals
// npoints, else nlev levels spread evenly from the top level to the bottom one (0, -1, -2, ... for
// a one-level field). -1 when nlev < 1, an output array holds fewer than nlev values, or a query
// fails (the levels filled before stay). Without a field nothing is done.
void GET_PROFILE(float t, float x, float y, std::int32_t nlev, std::span<float> ux,
                 std::span<float> uy, std::span<float> uz, std::span<float> zlev,
                 std::int32_t& ierr);
// The levels of the field into zlev (nmax values): 0 and -10 for a one-level field. -1 when nlev
// is not npoints or zlev is too short.
void GET_ALL_ZLEVELS(std::int32_t nlev, std::span<float> zlev, std::int32_t nmax,
                     std::int32_t& ierr);

// The message and the hint (80 characters each) of status ierr; for a status without texts,
// those of the previous call (blank before the first).
void GET_FELKOR_ERROR(FixedText& errtext, FixedText& hinttext, std::int32_t ierr);

// What the module holds.
struct State {
  std::int32_t icurtype = kNoField;
  std::int32_t npoints = 0;
  std::int32_t nper = 0;
  std::int32_t ntsteps = 0;
  std::int32_t igenmet = 0;
  std::int32_t ipolmet = 0;
  std::int32_t iekman = 0;
  std::int32_t itstep = 0;
  float pi = 0.0f;
  std::string curfile = std::string(kFileNameLength, ' ');
  std::string errtxt = std::string(kTextLength, ' ');
  std::string hinttxt = std::string(kTextLength, ' ');
  std::vector<float> points, velo, ekpar, ttab, velts, velwk, periods, uconst, theta, uamp, phi;
  // The last query's result and the file method's interval times.
  std::array<float, 3> ucur{};
  std::array<float, 2> tpair{};
  // Query work, sized at set-up so that a query allocates nothing: the horizontal pairs of the
  // levels (two records for the file method) and the line current's tables.
  std::vector<std::complex<float>> pairs, later_pairs;
  LineCurrentWork line;

  Matrix1<float> points_table() { return {points, npoints, 3}; }
  Matrix1<float> velo_table() { return {velo, npoints, 3}; }
};
const State& state();
// No field, as at program start.
void reset();

}  // namespace orva::FELKOR
