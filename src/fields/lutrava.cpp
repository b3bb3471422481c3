#include "fields/lutrava.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "fields/lutrava_support.h"
#include "numerics/vector_helpers.h"
#include "records/array_helpers.h"

namespace orva {

template <class T>
bool WindArray<T>::allocate(std::int32_t n1, std::int32_t n2, std::int32_t n3) {
  std::int64_t n = 0;
  if (!lutrava_support::element_count(n1, n2, n3, n)) return false;
  try {
    values_.assign(static_cast<std::size_t>(n), T{});
  } catch (const std::bad_alloc&) {
    release();
    return false;
  }
  n1_ = n1;
  n2_ = n2;
  n3_ = n3;
  return true;
}

template class WindArray<float>;
template class WindArray<std::int32_t>;

LUTRAVA& lutrava_state() { return module_instance<LUTRAVA>(reset_lutrava); }

void reset_lutrava() {
  // Files of the field are closed by the unit table's own reset that follows.
  lutrava_state() = LUTRAVA{};
}

namespace lutrava_support {

void say(std::string_view text) {
  const std::int32_t lpu = lutrava_state().LPU;
  if (lpu > 0) write_line(lpu, " " + std::string(text));
}

void say_stdout(std::string_view text) { write_line(kConsoleOutput, " " + std::string(text)); }

std::string name256(std::string_view name) { return pad(name, kNameLength); }

std::string file_name(std::string_view name) { return std::string(rtrim(name)); }

bool lpu_set(std::int32_t& STATUS) {
  if (lutrava_state().LPU >= 0) return true;
  say_stdout("ERROR in INIT_WIND: value for LPU not set!");
  STATUS = -1;
  return false;
}

bool no_field_held() {
  const LUTRAVA& s = lutrava_state();
  if (!s.WF_U.allocated() && !s.WF_V.allocated() && !s.WF_W.allocated()) return true;
  say("WARNING (INIT_WIND): attempt to repeatedly allocate WF arrays!");
  return false;
}

bool lfu1_usable(std::int32_t& STATUS, bool report) {
  const LUTRAVA& s = lutrava_state();
  if (s.LFU1 < 1 || s.LFU1 == kConsoleOutput || s.LFU1 == s.LPU) {
    say(Line().a("ERROR in INIT_WIND: wrong value set for LFU! (").i(s.LFU1, 3).a(" )").str());
    STATUS = -1;
    return false;
  }
  if (report) say(Line().a("LFU1 value set to ").i(s.LFU1, 3).str());
  return true;
}

bool window_usable(std::int32_t nwin, std::int32_t& STATUS) {
  if (nwin >= 2) return true;
  say("ERROR in INIT_WIND: number of planes to read-in must be at least 2!");
  STATUS = -1;
  return false;
}

bool further_units_usable(bool check_lfu3, std::int32_t& STATUS) {
  const LUTRAVA& s = lutrava_state();
  const auto usable = [](std::int32_t u) { return u >= 1 && u != kConsoleOutput; };
  bool ok = usable(s.LFU2) && s.LFU2 != s.LFU1 && s.LFU2 != s.LPU;
  if (check_lfu3) {
    ok = ok && usable(s.LFU3) && s.LFU3 != s.LFU1 && s.LFU3 != s.LFU2 && s.LFU3 != s.LPU;
  }
  if (!ok) {
    say(Line().a("ERROR in INIT_WIND: wrong value set for LFU2 (").i(s.LFU2, 3).a(" )").str());
    say(Line().a("or LFU3! (").i(s.LFU3, 3).a(" )").str());
    STATUS = -1;
    return false;
  }
  say(Line().a("LFU2 value set to ").i(s.LFU2, 3).str());
  say(Line().a("LFU3 value set to ").i(s.LFU3, 3).str());
  return true;
}

bool levels_usable(std::int32_t nz, std::int32_t& STATUS) {
  if (nz >= 1) return true;
  say("ERROR in INIT_WIND: number of levels must be at least 1!");
  STATUS = -1;
  return false;
}

bool profile_usable(std::int32_t nrow, std::size_t table_size, std::int32_t ncol,
                    std::int32_t& STATUS) {
  if (nrow >= 1 && table_size >= static_cast<std::size_t>(ncol) * static_cast<std::size_t>(nrow)) {
    return true;
  }
  say("ERROR in INIT_WIND: wind profile must have at least one level!");
  STATUS = -1;
  return false;
}

void profile_factors(float z, std::span<const float> table, std::int32_t ncol, std::int32_t nrow,
                     std::span<float> out) {
  const Matrix1<const float> rows(table, ncol, nrow);
  std::int32_t m = 1;
  float nearest = std::fabs(rows(1, 1) - z);
  for (std::int32_t i = 2; i <= nrow; ++i) {
    const float d = std::fabs(rows(1, i) - z);
    if (d < nearest) {
      nearest = d;
      m = i;
    }
  }
  if (rows(1, m) > z) --m;
  const View1<float> factors(out);
  for (std::int32_t c = 2; c <= ncol; ++c) {
    float f = 0.0f;
    if (m < 1) {
      f = rows(c, 1);
    } else if (m >= nrow) {
      f = rows(c, nrow);
    } else {
      f = rows(c, m) +
          (rows(c, m + 1) - rows(c, m)) * (z - rows(1, m)) / (rows(1, m + 1) - rows(1, m));
    }
    factors(c - 1) = f;
  }
}

bool window_within_field(std::int32_t nwin, std::int32_t& STATUS) {
  const LUTRAVA& s = lutrava_state();
  // The window may hold more planes than the field (they follow one another), but not more
  // values than twice what the field's file can hold, with a margin for small fields.
  std::error_code error;
  const auto bytes = std::filesystem::file_size(units().inquire(s.LFU1).name, error);
  const std::int64_t file_values = error ? 0 : static_cast<std::int64_t>(bytes / 2);
  const std::int64_t cells = std::int64_t{nwin} * std::max(s.DOMAIN[0], 1) * std::max(s.DOMAIN[1], 1);
  if (cells <= 2 * file_values + (std::int64_t{1} << 20)) return true;
  say(Line()
          .a("ERROR in INIT_WIND: number of planes to read-in (")
          .i(nwin, 11)
          .a(" ) is more than the wind files can fill!")
          .str());
  STATUS = -1;
  return false;
}

bool allocate_planes(std::int32_t ny, std::int32_t nz, std::int32_t np, std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  if (!s.WF_U.allocate(ny, nz, np) || !s.WF_V.allocate(ny, nz, np) ||
      !s.WF_W.allocate(ny, nz, np)) {
    say("ERROR in INIT_WIND: WF array(s) may not be allocated!");
    STATUS = -1;
    return false;
  }
  say("WF arrays allocated successfully.");
  return true;
}

bool allocate_window(std::int64_t plane_bytes) {
  LUTRAVA& s = lutrava_state();
  if (!s.WINREC.allocate(s.NWIN)) return false;
  const View1<std::int32_t> winrec(s.WINREC.values());
  // A window longer than the field holds some planes twice, one after another as the query
  // expects them.
  const std::int32_t nt = s.DOMAIN[2] > 0 ? s.DOMAIN[2] : s.NWIN;
  for (std::int32_t k = 1; k <= s.NWIN; ++k) winrec(k) = (k - 1) % nt + 1;
  std::int64_t nbytes = 0;
  if (!element_count(plane_bytes, s.NWIN, 1, nbytes)) return false;
  try {
    s.window_bytes.assign(static_cast<std::size_t>(nbytes), std::byte{0});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool allocate_averages(std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  const std::int32_t ny = s.WF_U.extent(1);
  const std::int32_t nz = s.WF_U.extent(2);
  const std::int32_t np = s.WF_U.extent(3);
  if (!s.WFAVG_U.allocate(ny, nz) || !s.WFAVG_V.allocate(ny, nz) || !s.WFAVG_W.allocate(ny, nz)) {
    say("ERROR in INIT_WIND: average WF array(s) may not be allocated!");
    STATUS = -1;
    return false;
  }
  say("Average WF arrays allocated successfully.");
  const auto average = [&](const WindArray<float>& field, WindArray<float>& avg) {
    for (std::int32_t iz = 1; iz <= nz; ++iz) {
      for (std::int32_t iy = 1; iy <= ny; ++iy) {
        float sum = 0.0f;
        for (std::int32_t p = 1; p <= np; ++p) sum += field(iy, iz, p);
        avg(iy, iz) = sum / static_cast<float>(np);
      }
    }
  };
  average(s.WF_U, s.WFAVG_U);
  average(s.WF_V, s.WFAVG_V);
  average(s.WF_W, s.WFAVG_W);
  return true;
}

int open_stream(std::int32_t unit, std::string_view name) {
  OpenOptions o;
  o.status = FileStatus::Old;
  o.access = FileAccess::Stream;
  o.form = FileForm::Unformatted;
  o.action = FileAction::Read;
  return units().open(unit, file_name(name), o);
}

std::int64_t file_bytes(std::string_view name) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(file_name(name), ec);
  return ec ? -1 : static_cast<std::int64_t>(n);
}

bool element_count(std::int64_t n1, std::int64_t n2, std::int64_t n3, std::int64_t& n) {
  if (n1 < 1 || n2 < 1 || n3 < 1) return false;
  // Beyond this no window fits in memory; the limit also keeps every product below overflow.
  constexpr std::int64_t kMost = std::int64_t{1} << 40;
  if (n1 > kMost || n2 > kMost / n1 || n3 > kMost / (n1 * n2)) return false;
  n = n1 * n2 * n3;
  return true;
}

}  // namespace lutrava_support

using lutrava_support::say;
using lutrava_support::say_stdout;

void LUTRAVA_SET_FILEUNITS(std::int32_t LPU, std::int32_t LFU1, std::int32_t LFU2,
                           std::int32_t LFU3, std::int32_t& STATUS) {
  // Unit 5 is the terminal's input: messages written there would be lost.
  if (LPU < 0 || LPU == kConsoleInput) {
    say_stdout(Line().a("ERROR in SET_LPU: wrong value set for LPU! (").i(LPU, 3).a(" )").str());
    STATUS = -1;
    return;
  }
  LUTRAVA& s = lutrava_state();
  s.LPU = LPU;
  say(Line().a("LPU value set to ").i(LPU, 3).str());
  s.LFU1 = LFU1;
  s.LFU2 = LFU2;
  s.LFU3 = LFU3;
}

float INTERP1D(float A, float B, float W) { return A + (B - A) * W; }

float INTERP2D_EFF(float F11, float F12, float F21, float F22, std::span<const float, 2> W) {
  return F11 + (F21 - F11) * W[0] + (F12 - F11) * W[1] + (F22 - F21 - F12 + F11) * W[0] * W[1];
}

float INTERP2D(const Matrix1<const float>& A, std::span<const std::int32_t, 4> IDX,
               std::span<const float, 2> W) {
  return INTERP2D_EFF(A(IDX[0], IDX[1]), A(IDX[0], IDX[3]), A(IDX[2], IDX[1]), A(IDX[2], IDX[3]),
                      W);
}

float INTERP3D(const WindArray<float>& A, std::span<const std::int32_t, 3> IDX,
               std::span<const float, 3> W) {
  const std::array<std::int32_t, 4> corners = {IDX[0], IDX[1], IDX[0] + 1, IDX[1] + 1};
  const std::array<float, 2> w2 = {W[0], W[1]};
  const float a = INTERP2D(A.plane(IDX[2]), corners, w2);
  const float b = INTERP2D(A.plane(IDX[2] + 1), corners, w2);
  return INTERP1D(a, b, W[2]);
}

void CONV2UC(std::string& TEXT) {
  const std::size_t n = rtrim(TEXT).size();
  for (std::size_t i = 0; i < n; ++i) {
    if (TEXT[i] >= 'a' && TEXT[i] <= 'z') TEXT[i] = static_cast<char>(TEXT[i] - 'a' + 'A');
  }
}

namespace {

// Corner indices and weight in one direction of the grid: q is the grid coordinate from 0.
// Outside the grid the nearest edge holds; a coordinate that is not a number takes the lower.
void grid_corners(float q, std::int32_t n, std::int32_t& i1, std::int32_t& i2, float& f) {
  if (n == 1) {
    i1 = i2 = 1;
    f = 0.0f;
    return;
  }
  // Index and weight from one floor: a point just below a grid line stays in its own cell.
  const float k = std::floor(q);
  f = q - k;
  const float i = k + 1.0f;
  if (i >= static_cast<float>(n)) {
    i1 = n - 1;
    i2 = n;
    f = 1.0f;
  } else if (!(i >= 1.0f)) {
    i1 = 1;
    i2 = 2;
    f = 0.0f;
  } else {
    i1 = static_cast<std::int32_t>(i);
    i2 = i1 + 1;
  }
}

struct Corners {
  std::int32_t y1, y2, z1, z2;
  float fy, fz;
};

float bilinear(const Matrix1<const float>& a, const Corners& c) {
  const float a11 = a(c.y1, c.z1);
  const float a21 = a(c.y2, c.z1);
  const float a12 = a(c.y1, c.z2);
  const float a22 = a(c.y2, c.z2);
  return a11 + (a21 - a11) * c.fy + (a12 - a11) * c.fz + (a22 - a21 - a12 + a11) * c.fy * c.fz;
}

float length(const std::array<float, 3>& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// v scaled to the length m; a zero vector stays as it is.
void scale_to(std::array<float, 3>& v, float m) {
  const float l = length(v);
  if (l == 0.0f) return;
  const float f = m / l;
  for (float& x : v) x *= f;
}

// Magnitude-preserving bilinear value of one plane of the three components: the direction
// of the interpolated components, the length of the interpolated speeds.
std::array<float, 3> plane_value(const Matrix1<const float>& u, const Matrix1<const float>& v,
                                 const Matrix1<const float>& w, const Corners& c) {
  std::array<float, 3> r = {bilinear(u, c), bilinear(v, c), bilinear(w, c)};
  const auto speed = [&](std::int32_t iy, std::int32_t iz) {
    return length({u(iy, iz), v(iy, iz), w(iy, iz)});
  };
  const float m11 = speed(c.y1, c.z1);
  const float m21 = speed(c.y2, c.z1);
  const float m12 = speed(c.y1, c.z2);
  const float m22 = speed(c.y2, c.z2);
  const float m =
      m11 + (m21 - m11) * c.fy + (m12 - m11) * c.fz + (m22 - m21 - m12 + m11) * c.fy * c.fz;
  scale_to(r, m);
  return r;
}

// The lowest of the slots 1..NWIN - 1 (the last slot's successor is not held) that holds plane
// p, 0 when none does. The window's planes follow one another cyclically, so the slot follows
// from the first slot's plane; a window that does not is searched.
std::int32_t slot_holding(const LUTRAVA& s, std::int32_t p) {
  const View1<const std::int32_t> winrec(s.WINREC.values());
  const std::int32_t nt = s.DOMAIN[2];
  std::int32_t offset = (p - winrec(1)) % nt;
  if (offset < 0) offset += nt;
  if (offset + 1 <= s.NWIN - 1 && winrec(offset + 1) == p) return offset + 1;
  for (std::int32_t l = 1; l <= s.NWIN - 1; ++l) {
    if (winrec(l) == p) return l;
  }
  return 0;
}

// Refills the window around plane p of a streamed field; false after a failure (STATUS set).
bool refill_window(LUTRAVA& s, std::int32_t p, std::int32_t& STATUS) {
  const std::int32_t nt = s.DOMAIN[2];
  const std::int32_t h = s.NWIN / 2;
  const View1<std::int32_t> winrec(s.WINREC.values());
  for (std::int32_t l = 1; l <= s.NWIN; ++l) {
    std::int32_t rec = (p - h + l - 1) % nt;
    if (rec < 0) rec += nt;
    rec += 1;
    winrec(l) = rec;
    if (rec < 1 || rec > nt) {
      say(Line()
              .a("ERROR in GET_WIND: attempt to read the record out of range: ")
              .i(rec, 6)
              .a(". The range is 1 to")
              .i(nt, 6)
              .str());
      STATUS = -1;
      return false;
    }
  }
  s.IPLANE = h;
  std::int32_t status = 0;
  if (s.MODEL == 11) {
    READTURBSIMBLADEDFF(s.LFU1, s.FF_CLOCKWISE, s.FF_TI, s.LPU, status);
  } else {
    READIEC(status);
  }
  if (status != 0) {
    STATUS = status;
    return false;
  }
  return true;
}

}  // namespace

void LUTRAVA_GET_WIND(double T, std::span<const double, 3> POS, std::span<float, 3> VEL,
                      std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  if (s.LPU < 0) {
    say_stdout("ERROR in GET_WIND: value for LPU not set!");
    STATUS = -1;
    return;
  }
  if (!s.WF_U.allocated() || !s.WF_V.allocated() || !s.WF_W.allocated()) {
    say("ERROR in GET_WIND: attempt to set time before WF arrays being allocated!");
    STATUS = -1;
    return;
  }
  // The point in the field's axes: x' downwind, y' across the wind.
  const double a = DP_ARCTAN(POS[1], POS[0]) - static_cast<double>(s.WDIR);
  const double r = std::sqrt(POS[0] * POS[0] + POS[1] * POS[1]);
  const float xr = static_cast<float>(r * std::cos(a));
  const float yr = static_cast<float>(r * std::sin(a));
  const float zr = static_cast<float>(POS[2]);

  // The plane and the time weight.
  float ft = 0.0f;
  const std::int32_t nt = s.DOMAIN[2];
  if (!(T < 0.0) && nt >= 2) {
    float ts = static_cast<float>(T);
    // Frozen turbulence. The planes of a full-field file follow one another in time, so a
    // point further downwind sees the plane that passed the grid earlier; the other fields
    // hold their planes along the wind, where a point further downwind sees a later plane.
    if (std::fabs(s.UMEAN) > 1.0e-4f) ts = s.MODEL == 11 ? ts - xr / s.UMEAN : ts + xr / s.UMEAN;
    const float q = (ts - s.L0[2]) / s.DL[2];
    if (std::isfinite(q)) {
      const float k = std::floor(q);
      ft = q - k;
      double m = std::fmod(static_cast<double>(k), static_cast<double>(nt));
      if (m < 0.0) m += nt;
      const std::int32_t p = static_cast<std::int32_t>(m) + 1;
      s.TIME_SET = true;
      if (s.MODEL < 10) {
        s.IPLANE = p;
      } else {
        const std::int32_t slot = slot_holding(s, p);
        if (slot > 0) {
          s.IPLANE = slot;
        } else if (!refill_window(s, p, STATUS)) {
          return;
        }
      }
    }
  }

  // The grid cell.
  Corners c{};
  grid_corners((yr - s.L0[0]) / s.DL[0], s.DOMAIN[0], c.y1, c.y2, c.fy);
  grid_corners((zr - s.L0[1]) / s.DL[1], s.DOMAIN[1], c.z1, c.z2, c.fz);

  std::array<float, 3> vt{};
  const LUTRAVA& field = s;
  if (!s.TIME_SET) {
    vt = plane_value(field.WFAVG_U.plane(1), field.WFAVG_V.plane(1), field.WFAVG_W.plane(1), c);
  } else {
    const WindArray<float>& u = field.WF_U;
    const WindArray<float>& v = field.WF_V;
    const WindArray<float>& w = field.WF_W;
    const std::int32_t pa = s.IPLANE;
    const std::int32_t pb = s.MODEL == 2 && pa == nt ? 1 : pa + 1;
    const auto va = plane_value(u.plane(pa), v.plane(pa), w.plane(pa), c);
    const auto vb = plane_value(u.plane(pb), v.plane(pb), w.plane(pb), c);
    for (int i = 0; i < 3; ++i) vt[i] = va[i] + (vb[i] - va[i]) * ft;
    const float la = length(va);
    const float m = la + (length(vb) - la) * ft;
    scale_to(vt, m);
  }

  // Back to global axes.
  const float sh = std::sqrt(vt[0] * vt[0] + vt[1] * vt[1]);
  const float ah = ARCTAN(vt[1], vt[0]) + s.WDIR;
  VEL[0] = sh * std::cos(ah);
  VEL[1] = sh * std::sin(ah);
  VEL[2] = vt[2];
}

void LUTRAVA_TERMINATE_WIND(std::int32_t& STATUS) {
  LUTRAVA& s = lutrava_state();
  if (s.LPU < 0) {
    say_stdout("ERROR in TERMINATE_WIND: value for LPU not set!");
    STATUS = -1;
    return;
  }
  for (const std::int32_t unit : {s.LFU3, s.LFU2, s.LFU1}) {
    // Only a file: the console units stay as they are.
    if (unit > 0 && !units().inquire(unit).name.empty()) units().close(unit);
  }
  // Releasing a vector cannot fail, so the failure lines of the release never appear.
  s.WF_W.release();
  s.WF_V.release();
  s.WF_U.release();
  say("WF arrays deallocated successfully.");
  s.WFAVG_W.release();
  s.WFAVG_V.release();
  s.WFAVG_U.release();
  say("Average WF arrays deallocated successfully.");
  if (s.MODEL == 10 || s.MODEL == 11) {
    say("Shear vector or array(s) for YZplane deallocated successfully.");
  }
  s.WINREC.release();
  s.SHEAR.release();
  std::vector<std::byte>().swap(s.window_bytes);
  s.TIME_SET = false;
  s.IPLANE = 0;
}

}  // namespace orva
