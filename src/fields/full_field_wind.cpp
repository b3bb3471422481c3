// The full-field wind field: the binary file and its summary file checked against each other,
// the grid centred on the hub, and a window of planes streamed from the binary file.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_order.h"
#include "base/format.h"
#include "base/units.h"
#include "fields/lutrava.h"
#include "fields/lutrava_support.h"

namespace orva {

using namespace lutrava_support;

namespace lutrava_support {

namespace {

constexpr std::int32_t kBladedHeader = -99;

bool open_ff_file(std::string_view name, std::int32_t& STATUS) {
  if (open_stream(lutrava_state().LFU1, name) != 0) {
    say("ERROR in INIT_WIND: WND FILE " + file_name(name) + " may not be opened!");
    STATUS = -1;
    return false;
  }
  return true;
}

// The header describes a grid the query can use, and the file holds all its planes.
bool ff_grid_usable(std::string_view name, std::int32_t& STATUS) {
  const LUTRAVA& s = lutrava_state();
  const bool grid = s.FF_NCOMP >= 1 && s.FF_NCOMP <= 3 && s.FF_NY >= 2 && s.FF_NZ >= 2 &&
                    s.FF_NT >= 1 && s.FF_UBAR > 0.0 && s.FF_DT > 0.0 && std::isfinite(s.FF_DT);
  if (!grid) {
    say("ERROR in INIT_WIND: WND FILE " + file_name(name) + " has a header of no usable grid!");
    STATUS = -1;
    return false;
  }
  std::int64_t planes = 0;
  std::int64_t bytes = 0;
  const bool fits = element_count(s.FF_NZ, s.FF_NY, s.FF_NCOMP, planes) &&
                    !__builtin_mul_overflow(planes, std::int64_t{2} * s.FF_NT, &planes) &&
                    units().stream_size(s.LFU1, bytes) == 0 && bytes - (s.IPOS0 - 1) >= planes;
  if (!fits) {
    say("ERROR in INIT_WIND: WND FILE " + file_name(name) + " is shorter than its planes!");
    STATUS = -1;
    return false;
  }
  return true;
}

}  // namespace

bool full_field_files_read(std::string_view ff_file, std::string_view sum_file,
                           std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  if (!open_ff_file(ff_file, STATUS)) return false;
  say("Input file " + file_name(ff_file) + " opened successfully.");
  std::array<std::byte, 2> first{};
  std::int32_t kind = 0;
  // A file too short for its kind code is left to the header read, which reports it.
  if (units().read_stream(s.LFU1, 1, first.data(), first.size()) == 0) {
    kind = le_int16(first.data());
    if (kind != -1 && kind != -2 && kind != -3 && kind != kBladedHeader) {
      say(Line()
              .a("Header of TurbSim Bladed-Style file is ")
              .i(kind, 8)
              .a(", should be -1,-2,-3,-99.")
              .str());
    }
  }
  units().close(s.LFU1);

  READ_SUMMARY_FF(s.LFU2, sum_file, s.FF_CLOCKWISE, s.FF_TI, STATUS);
  // A summary read that failed leaves the rotation or the scaling unknown: no field is built
  // on it (the reader has named the cause on the print file).
  if (STATUS != 0) return false;
  const float usum = static_cast<float>(s.FF_UBAR);

  if (!open_ff_file(ff_file, STATUS)) return false;
  double dx = 0.0, dy = 0.0, dz = 0.0;
  if (kind == kBladedHeader) {
    std::array<double, 3> ti{};
    READ_BLADED_FF_HEADER1(s.LFU1, s.LPU, ti, STATUS, dx, dy, dz, s.IPOS0);
    say("Read Bladed FF Header (1)");
    for (std::int32_t c = 1; c <= s.FF_NCOMP && c <= 3; ++c) {
      if (View1<double>(ti)(c) > 0.0) View1<double>{s.FF_TI}(c) = View1<double>(ti)(c);
    }
  } else {
    READ_BLADED_FF_HEADER0(s.LFU1, s.LPU, STATUS, dx, dy, dz, s.IPOS0);
  }
  // A header cut short leaves its later values unset: nothing may be built on them.
  if (STATUS != 0) return false;

  if (std::fabs(static_cast<double>(usum) - s.FF_UBAR) > static_cast<double>(0.1f)) {
    if (s.LPU > 0) {
      write_line(s.LPU, " Error: Incompatible mean hub-height wind speeds in FF wind files. ");
      write_line(s.LPU, " (Check that the .sum and .wnd files were generated together.)");
    }
    STATUS = 1;
    return false;
  }
  return ff_grid_usable(ff_file, STATUS);
}

void full_field_report(std::int32_t digits) {
  const LUTRAVA& s = lutrava_state();
  if (s.LPU <= 0) return;
  const auto line = [&](const std::string& text) { write_line(s.LPU, " " + text); };
  line(Line().a("Mean wind speed (m/s):").f(s.FF_UBAR, 8, 3));
  line(Line().a("NFFComp set to ").i(s.FF_NCOMP, digits).a(" "));
  line(Line().a("Number of grid points in the x direction:").i(s.FF_NT, digits).a(" "));
  line(Line().a("Number of grid points in the y direction:").i(s.FF_NY, digits).a(" "));
  line(Line().a("Number of grid points in the z direction:").i(s.FF_NZ, digits).a(" "));
  line(Line().a("Grid reference height (m):").f(s.FF_ZHUB, 8, 3));
  line(Line().a("Grid width (m):").f(2.0 * s.FF_HALF_WIDTH, 8, 3));
  line(Line().a("Grid height (m):").f(2.0 * s.FF_HALF_HEIGHT, 8, 3));
}

bool full_field_window_read(std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  s.DOMAIN = {s.FF_NY, s.FF_NZ, s.FF_NT};
  if (!window_within_field(s.NWIN, STATUS)) return false;
  if (!allocate_planes(s.FF_NY, s.FF_NZ, s.NWIN, STATUS)) return false;
  if (!allocate_window(std::int64_t{2} * s.FF_NZ * s.FF_NY * s.FF_NCOMP)) {
    say("ERROR in INIT_WIND: Array(s) for YZplane may not be allocated!");
    STATUS = -1;
    return false;
  }
  say("Array(s) for YZplane allocated successfully.");
  READTURBSIMBLADEDFF(s.LFU1, s.FF_CLOCKWISE, s.FF_TI, s.LPU, STATUS);
  // The grid centred across the wind and on the hub height; plane 1 is the time at which the
  // wind has crossed half the grid.
  const float w = static_cast<float>(2.0 * s.FF_HALF_WIDTH);
  const float h = static_cast<float>(2.0 * s.FF_HALF_HEIGHT);
  const float uf = static_cast<float>(s.FF_UBAR);
  const float l = static_cast<float>(s.FF_NT * s.FF_DT * static_cast<double>(uf));
  s.DL = {w / static_cast<float>(s.FF_NY - 1), h / static_cast<float>(s.FF_NZ - 1),
          l / static_cast<float>(s.FF_NT) / uf};
  s.L0 = {static_cast<float>(-static_cast<double>(w) / 2.0),
          static_cast<float>(s.FF_ZHUB - static_cast<double>(h) / 2.0),
          static_cast<float>(-s.FF_HALF_WIDTH / static_cast<double>(uf))};
  s.UMEAN = uf;
  return true;
}

bool full_field_window_long_enough(double width, std::string_view minimum_text, std::int32_t digits,
                                   std::int32_t& STATUS) {
  const LUTRAVA& s = lutrava_state();
  // Planes that pass a fixed point while the wind crosses `width`.
  const double n = width / static_cast<double>(s.UMEAN) / s.FF_DT;
  if (!(n > s.NWIN)) return true;
  if (s.LPU > 0) {
    write_line(s.LPU, " *** ERROR in LUTRAVA_INIT_WIND ");
    write_line(s.LPU, Line().a(" Number of planes (").i(s.NWIN, digits).a(") is too small").str());
    // A count no field could have is shown as one too wide for its columns.
    const double least = std::ceil(n);
    const std::int64_t shown = least < 1e15 ? static_cast<std::int64_t>(least) : 999999;
    write_line(s.LPU, Line().a(" ").a(minimum_text).i(shown, 3).str());
  }
  STATUS = -1;
  return false;
}

}  // namespace lutrava_support

void LUTRAVA_INIT_WIND_M11(float DIRECTION, std::string_view FF_FILE, std::string_view SUM_FILE,
                           std::int32_t NWIN, std::int32_t& STATUS) {
  if (!lpu_set(STATUS) || !lfu1_usable(STATUS) || !no_field_held() ||
      !window_usable(NWIN, STATUS)) {
    return;
  }
  LUTRAVA& s = lutrava_state();
  s.WDIR = DIRECTION;
  s.NWIN = NWIN;
  if (!further_units_usable(false, STATUS)) return;
  if (!full_field_files_read(FF_FILE, SUM_FILE, STATUS)) return;
  full_field_report(8);
  if (!full_field_window_read(STATUS)) return;
  // The plane read's status stands: a failed read is reported, the set-up goes on.
  if (!allocate_averages(STATUS)) return;
  if (!full_field_window_long_enough(2.0 * s.FF_HALF_WIDTH, "Number of planes must be at least ", 8,
                                     STATUS)) {
    return;
  }
  s.MODEL = 11;
}

}  // namespace orva
