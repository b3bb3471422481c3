/*
 * Holds the turbine result stores and the foil profile tables, and builds the two header lines of
 * each kind of result listing. INIT_ORVA_FOIL_PROFILE makes zeroed profile tables for the caller
 * to fill, SCALE_ORVA_FOIL_PROFILE resizes the points in place, and EXPAND_ORVA_FOIL_PROFILE
 * derives mirrored outlines from them. Scaling does not touch the outline, so it has to come
 * before the expansion to show there. The tables live in module state and are addressed from 1.
 */
#include "turbines/turbine_results.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {

namespace {

using I32 = std::int32_t;

void reset_senkil();
void reset_vturb();
void reset_profile();

// Labels (or units) each after its count of blanks.
std::string spaced(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string line;
  for (const auto& [blanks, text] : items) line += fmt_x(blanks) + std::string(text);
  return line;
}

void allocation_failure(I32 label, I32 LPU) {
  write_line(LPU, "");
  write_line(LPU, "");
  write_line(LPU, "       *** Error in dynamic allocation ***");
  write_line(LPU, "       status = " + fmt_i(-1, 6));
  write_line(LPU, "       near label " + fmt_i(label, 6));
  write_line(LPU, "       Error return from routine init_orva_foil_profile");
}

// Creates the tables of one routine; false after the report of a failure.
template <class Make>
bool create(I32 label, I32 LPU, I32& ierr, Make&& make) {
  // A size beyond what a vector can hold throws length_error, not bad_alloc; both end in the
  // report, while other exceptions pass on.
  try {
    make();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  allocation_failure(label, LPU);
  ierr = -1;
  return false;
}

// Gives a size_t before callers multiply by 2 or 3, so the product is not formed in 32 bits; a
// negative count becomes 0.
std::size_t extent(std::int64_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

}  // namespace

SenkilResults& ORVA_SENKIL_RESULTS() { return module_instance<SenkilResults>(reset_senkil); }
VturbResults& ORVA_VTURB_RESULTS() { return module_instance<VturbResults>(reset_vturb); }
FoilProfile& ORVA_FOIL_PROFILE() { return module_instance<FoilProfile>(reset_profile); }

namespace {
void reset_senkil() { ORVA_SENKIL_RESULTS() = {}; }
void reset_vturb() { ORVA_VTURB_RESULTS() = {}; }
void reset_profile() { ORVA_FOIL_PROFILE() = {}; }
}  // namespace

// The 19 labels and 19 units pair up by column; only the closing remark has no unit. A column
// added to one line needs its partner in the other.
std::array<std::string, 2> wind_turbine_header_lines() {
  return {spaced({{6, "Time"},     {7, "Omega"},       {6, "Omega_gs"}, {3, "PitchAngle"},
                  {2, "ElecTorque"}, {4, "GenPwr"},    {6, "RotPwr"},   {5, "WiVel_x"},
                  {5, "WiVel_y"},  {5, "WiVel_z"},     {7, "Fx"},       {10, "Fy"},
                  {10, "Fz"},      {10, "Mx"},         {10, "My"},      {10, "Mz"},
                  {9, "Defl_x"},   {6, "Defl_y"},      {6, "Defl_z"},
                  // The wind and the loads are the rotor's, not the body's: say which is which.
                  {4, "Rotor frame: x = body y, y = body z, z = body x (the spin axis)"}}),
          spaced({{8, "T"},    {8, "rad/T"}, {7, "rpm"},      {10, "deg"},    {10, "FL"},
                  {8, "FLrad/T"}, {5, "FLrad/T"}, {6, "L/T"}, {9, "L/T"},     {9, "L/T"},
                  {9, "F"},    {11, "F"},    {11, "F"},       {11, "FL"},     {10, "FL"},
                  {10, "FL"},  {11, "L"},    {11, "L"},       {11, "L"}})};
}

// The first 16 columns match the horizontal-axis header; psi and wind_filt then stand in place of
// the three deflections.
std::array<std::string, 2> vawt_results_header_lines() {
  return {spaced({{6, "Time"},      {7, "Omega"},   {6, "Omega_gs"}, {3, "PitchAngle"},
                  {2, "ElecTorque"}, {4, "GenPwr"}, {6, "RotPwr"},   {5, "WiVel_x"},
                  {5, "WiVel_y"},   {5, "WiVel_z"}, {7, "Fx"},       {10, "Fy"},
                  {10, "Fz"},       {10, "Mx"},     {10, "My"},      {10, "Mz"},
                  {9, "psi"},       {10, "wind_filt"},
                  {4, "Frames: wind in global axes, forces and moments in body axes"}}),
          spaced({{8, "T"},     {8, "rad/T"},   {7, "rpm"},      {10, "deg"},  {10, "FL"},
                  {8, "FLrad/T"}, {5, "FLrad/T"}, {6, "L/T"},    {9, "L/T"},   {9, "L/T"},
                  {9, "F"},     {11, "F"},      {11, "F"},       {11, "FL"},   {10, "FL"},
                  {10, "FL"},   {11, "deg"},    {10, "L/T"}})};
}

void INIT_ORVA_FOIL_PROFILE(I32 NELEMENTS, I32 NPOINTS, I32 LPU, I32& ierr) {
  FoilProfile& p = ORVA_FOIL_PROFILE();
  p = FoilProfile{};
  p.nelements = std::max(NELEMENTS, 0);
  p.capacity = std::max(NPOINTS, 0);
  // The zeros give each element a point count of 0, which expansion and scaling skip until the
  // index is filled.
  if (!create(1001, LPU, ierr, [&] { p.index.assign(2 * extent(NELEMENTS), 0); })) return;
  create(1002, LPU, ierr, [&] { p.points.assign(2 * extent(NPOINTS), 0.0); });
}

void EXPAND_ORVA_FOIL_PROFILE(I32 NELEMENTS, I32 NEXPAND, std::span<const I32> LIST,
                              I32 /*UNUSED*/, I32 LPU, I32& ierr) {
  FoilProfile& p = ORVA_FOIL_PROFILE();
  p.outline_capacity = 2 * p.capacity;
  if (!create(1001, LPU, ierr,
              [&] { p.outline_index.assign(3 * extent(NELEMENTS), 0); })) {
    return;
  }
  if (!create(1002, LPU, ierr,
              [&] { p.outline.assign(2 * extent(p.outline_capacity), 0.0); })) {
    return;
  }
  const Matrix1<const I32> index(p.index, 2, p.nelements);
  const Matrix1<const double> points(p.points, 2, p.capacity);
  const Matrix1<I32> triples(p.outline_index, 3, std::max(NELEMENTS, 0));
  const Matrix1<double> outline(p.outline, 2, p.outline_capacity);
  const View1<const I32> list(LIST);
  I32 s = 1;
  for (I32 l = 1; l <= std::min(NEXPAND, list.size()); ++l) {
    const I32 e = list(l);
    // An element the tables do not hold, or points beyond the outline's room, are left out.
    if (e < 1 || e > p.nelements || e > triples.cols()) continue;
    // The index holds the number of points before the element and its own count: first 4 and count
    // 3 mean points 5 to 7.
    const I32 first = index(1, e), c = index(2, e);
    // Compares with capacity - c because first + c could overflow. An element needs 2 * c free
    // columns; one that does not fit is skipped, and a later, shorter one may still fit.
    if (c < 1 || first < 0 || first > p.capacity - c || c > (p.outline_capacity - s + 1) / 2) {
      continue;
    }
    bool reversed = false;
    if (c >= 2) {
      const double x1 = points(1, first + 1), y1 = points(2, first + 1);
      const double x2 = points(1, first + 2), y2 = points(2, first + 2);
      // The cross product gives the sense of turn about the origin, judged from the first two
      // points only. (1, 0) then (0, 1) gives 1, counter-clockwise, so the points are read
      // backwards. Negating x below flips the sense, so points turning either way come out
      // counter-clockwise.
      reversed = x1 * y2 - y1 * x2 > 0.0;
    }
    for (I32 m = 1; m <= c; ++m) {
      // With first 4 and count 3 the reversed order reads points 7, 6, 5.
      const I32 from = first + (reversed ? c + 1 - m : m);
      for (const I32 at : {s + m - 1, s + c + m - 1}) {
        outline(1, at) = -points(1, from);
        outline(2, at) = points(2, from);
      }
    }
    // With s 1 and count 3 the two copies fill columns 1 to 3 and 4 to 6, the entry is (1, 4, 3)
    // and the next element starts at 7. An element not listed keeps zeros.
    triples(1, e) = s;
    triples(2, e) = s + c;
    triples(3, e) = c;
    s += 2 * c;
  }
}

void SCALE_ORVA_FOIL_PROFILE(I32 NELEMENTS, std::span<const double> FACTORS) {
  FoilProfile& p = ORVA_FOIL_PROFILE();
  const Matrix1<const I32> index(p.index, 2, p.nelements);
  const Matrix1<double> points(p.points, 2, p.capacity);
  const View1<const double> factors(FACTORS);
  // Elements beyond the smallest of the three counts keep their size.
  const I32 n = std::min({NELEMENTS, p.nelements, factors.size()});
  for (I32 e = 1; e <= n; ++e) {
    const I32 first = index(1, e), c = index(2, e);
    if (c < 1 || first < 0 || first > p.capacity - c) continue;
    for (I32 m = first + 1; m <= first + c; ++m) {
      // Works in place, so repeated calls multiply: a factor of 2 applied twice gives 4.
      points(1, m) *= factors(e);
      points(2, m) *= factors(e);
    }
  }
}

}  // namespace orva
