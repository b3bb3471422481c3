#include "forces/current_force.h"

#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "numerics/array_numerics.h"
#include "numerics/lanes.h"
#include "records/array_helpers.h"
#include "records/print_helpers.h"
#include "runadmin/body_records.h"
#include "signal/interpolation.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace bs = body_state;

// The directions and the six coefficient columns of a table of NDIR directions.
struct Table {
  std::span<const float> dirs;
  Matrix1<const float> cols;
  // Set once per call of a table routine, before its first column (every column shares the
  // directions): linear interpolation over at least two directions found in increasing order,
  // the order LININT would check, so that its value comes from linint_value exactly as LININT
  // computes it. A table out of order still goes to LININT for its message.
  bool ordered = false;
  // Where the last two directions interpolated lie among the directions (linint_interval), so
  // that the other columns at either direction skip the search.
  std::array<float, 2> at_direction{};
  std::array<I32, 2> at_interval{-1, -1};
  Table(std::span<const float> t, I32 ndir)
      : dirs(View1{t}.span(1, ndir)), cols(View1{t}.span(ndir + 1, 6 * ndir), ndir, 6) {}
  I32 interval(I32 ndir, float beta) {
    if (at_interval[0] >= 0 && at_direction[0] == beta) return at_interval[0];
    if (at_interval[1] >= 0 && at_direction[1] == beta) return at_interval[1];
    at_interval[1] = at_interval[0];
    at_direction[1] = at_direction[0];
    at_interval[0] = linint_interval(dirs, ndir, beta);
    at_direction[0] = beta;
    return at_interval[0];
  }
};

// LININT's order test of the directions (each above the one before), four pairs at a time
// (a NaN fails it either way).
bool directions_increase(std::span<const float> dirs, I32 ndir) {
  using lanes::F4;
  const View1 d{dirs};
  I32 i = 1;
  if (ndir >= 5) {
    const float* x = d.ptr(1);
    const float* const last = d.ptr(ndir - 3);
    for (; x < last; x += 4, i += 4) {
      if (!all_greater(F4::load(x + 1), F4::load(x))) return false;
    }
  }
  for (; i < ndir; ++i) {
    if (!(d(i + 1) > d(i))) return false;
  }
  return true;
}

// Decides, once per call of a table routine, whether its columns take the path without checks.
void check_order(Table& t, I32 ndir, I32 imeth) {
  t.ordered = imeth == 1 && ndir >= 2 && directions_increase(t.dirs, ndir);
}

// Column J of the table at BETA by LININT (a table out of order: its message) or SPLIN3; false
// on a failure, reported under NAME with its label.
[[gnu::noinline]] bool checked_column_at(const Table& t, I32 ndir, I32 imeth, I32 j, float beta,
                                         std::span<float> work, std::string_view name, I32 LPU,
                                         I32& ierr, float& value) {
  const std::span<const float> col = t.cols.column(j).all();
  std::array<float, 1> x{beta}, y{};
  I32 status = 0;
  if (imeth == 1) {
    I32 ichk = 0;
    LININT(col, y, t.dirs, x, ndir, 1, ichk, LPU, status);
    if (status < 0) {
      ierr = -1;
      ERRMES(name, 1100, LPU, ierr);
      return false;
    }
  } else {
    float ypp1 = 0.0f, yppn = 0.0f;
    std::array<float, 2> dy{};
    SPLIN3(ndir, ndir, t.dirs, col, work.first(static_cast<std::size_t>(2 * ndir)), ypp1, yppn, 2,
           0.0f, 0.0f, -1, 1, 1, x, y, dy, LPU, status);
    if (status < 0) {
      ierr = -1;
      ERRMES(name, 2100, LPU, ierr);
      return false;
    }
  }
  value = y[0];
  return true;
}

// Column J of the table at BETA; false on a failure, reported under NAME with its label.
inline bool column_at(Table& t, I32 ndir, I32 imeth, I32 j, float beta, std::span<float> work,
                      std::string_view name, I32 LPU, I32& ierr, float& value) {
  if (t.ordered) {
    value = linint_value(t.cols.column(j).all(), t.dirs, ndir, t.interval(ndir, beta), beta);
    return true;
  }
  return checked_column_at(t, ndir, imeth, j, beta, work, name, LPU, ierr, value);
}

// The direction check and the method and work-area checks shared by both table routines.
bool prepare(I32 ndir, std::span<const float> dirs, float& beta, float dmax, I32 imeth,
             I32 nwork, std::string_view name, I32 LPU, I32& ierr) {
  I32 status = 0;
  CHKDIR(ndir, dirs, beta, 1.0e-5f, dmax, LPU, status);
  if (status < 0 || (imeth != 1 && imeth != 2)) {
    ierr = -1;
    ERRMES(name, 500, LPU, ierr);
    return false;
  }
  if (imeth == 2 && nwork < 2 * ndir) {
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, " *** ERROR, DIMENSION OF HELP ARRAY IS " + fmt_i(nwork, 6) + " SHOULD BE " +
                        fmt_i(2 * ndir, 6));
    ierr = -1;
    ERRMES(name, 500, LPU, ierr);
    return false;
  }
  return true;
}

// Direction of (u, v) relative to the heading psi, in [0, 2 pi).
float relative_direction(float u, float v, float psi) {
  float b = std::fmod(ARCTAN(v, u) - psi, kTwoPiF);
  if (b < 0.0f) b += kTwoPiF;
  return b;
}

}  // namespace

void DRAGFO(float& BETA, float U, I32 NDIR, std::span<const float> TABLE, I32 IMETH, I32 TYPE,
            std::span<float> F, std::span<float> WORK, I32 NWORK, I32 LPU, I32& ierr) {
  Table t(TABLE, NDIR);
  if (!prepare(NDIR, t.dirs, BETA, kPiF / 4.0f, IMETH, NWORK, "DRAGFO", LPU, ierr)) return;
  check_order(t, NDIR, IMETH);
  const float s = TYPE == 1 ? U : U * U;
  const View1 f{F};
  for (I32 j = 1; j <= 6; ++j) {
    float c = 0.0f;
    if (!column_at(t, NDIR, IMETH, j, BETA, WORK, "DRAGFO", LPU, ierr, c)) return;
    f(j) = s * c;
  }
}

void DRAGF2(float& RELDIR, float RELVEL, float ROTVEL, I32 NDIR, std::span<const float> COF,
            I32 IMETH, I32 IMODEL, std::span<float> F, std::span<float> WORK, I32 NWORK, I32 IYAW,
            I32 LPU, I32& ierr) {
  const View1 cof{COF};
  Table t(View1{COF}.from(4).all(), NDIR);
  const View1 dirs{t.dirs};
  if (RELDIR < dirs(1) || RELDIR > dirs(NDIR)) {
    ENTMES("DRAGF2", LPU);
    VARR1("RELVEL", RELVEL, LPU);
    VARR1("RELDIR", RELDIR, LPU);
    VARR1("ROTVEL", ROTVEL, LPU);
    VARR1("COF(1)", cof(1), LPU);
    VARR1("COF(2)", cof(2), LPU);
    VARR1("COF(3)", cof(3), LPU);
    VARI5("NDIR  ", NDIR, "IMETH ", IMETH, "IMODEL", IMODEL, "", 0, "", 0, LPU);
    RARCON("DIR   ", NDIR, t.dirs, LPU);
    for (I32 j = 1; j <= 6; ++j) {
      RARCON("COF" + std::to_string(j) + "  ", NDIR, t.cols.column(j).all(), LPU);
    }
  }
  if (!prepare(NDIR, t.dirs, RELDIR, kPiF / 6.0f, IMETH, NWORK, "DRAGF2", LPU, ierr)) return;
  check_order(t, NDIR, IMETH);
  const float beta = RELDIR;
  std::array<float, 7> c{};
  const View1 coef{c};
  for (I32 j : {1, 3, 4, 5}) {
    if (!column_at(t, NDIR, IMETH, j, beta, WORK, "DRAGF2", LPU, ierr, coef(j))) return;
  }
  const float model = cof(1);
  if (model > 0.5f && model < 1.5f) {
    if (!column_at(t, NDIR, IMETH, 2, kPiF / 2.0f, WORK, "DRAGF2", LPU, ierr, coef(2))) return;
  } else {
    // The clamp keeps sin^2 away from zero; it is defined on [0, 2 pi), so the table's own
    // angle is the clamped one brought back into the table's range.
    float b = std::fmod(beta, kTwoPiF);
    if (b < 0.0f) b += kTwoPiF;
    float bc = b;
    if (b < 0.1f) {
      bc = 0.1f;
    } else if (b > 3.0415928f && b <= kPiF) {
      bc = 3.0415928f;
    } else if (b > kPiF && b < 3.2415926f) {
      bc = 3.2415926f;
    } else if (b > 6.1831856f) {
      bc = 6.1831856f;
    }
    float at = bc;
    if (at > dirs(NDIR)) at -= kTwoPiF;
    if (at < dirs(1)) at += kTwoPiF;
    float col2 = 0.0f;
    if (!column_at(t, NDIR, IMETH, 2, at, WORK, "DRAGF2", LPU, ierr, col2)) return;
    coef(2) = std::abs(col2 / std::sin(bc) / std::sin(bc));
  }
  float c6 = 0.0f, c6_beam = 0.0f;
  if (!column_at(t, NDIR, IMETH, 6, beta, WORK, "DRAGF2", LPU, ierr, c6)) return;
  if (!column_at(t, NDIR, IMETH, 6, kPiF / 2.0f, WORK, "DRAGF2", LPU, ierr, c6_beam)) return;
  const float c6p = c6 - std::sin(beta) * c6_beam;
  float fy = 0.0f, mz = 0.0f;
  STRDAM(cof(3), cof(2), RELVEL, beta, ROTVEL, coef(2) / cof(2), fy, mz);
  const float u2 = RELVEL * RELVEL;
  const View1 f{F};
  f(1) = coef(1) * u2;
  f(2) = fy;
  f(3) = coef(3) * u2;
  f(4) = coef(4) * u2;
  f(5) = coef(5) * u2;
  f(6) = IYAW == 1 ? c6p * u2 + mz : mz;
}

void STRDAM(float L0, float L, float U, float BETA, float R, float C, float& FY, float& MZ) {
  const float a = L0, b = L - L0;
  const float vy = U * std::sin(BETA);
  bool change;
  if (vy >= 0.0f) {
    change = R >= 0.0f ? vy < R * a : vy < std::abs(R) * b;
  } else {
    change = R >= 0.0f ? std::abs(vy) < R * b : std::abs(vy) < std::abs(R) * a;
  }
  float i1 = 0.0f, i2 = 0.0f;
  float sign;
  if (change) {
    DRAGDI(a, b, vy, R, i1, i2);
    sign = R >= 0.0f ? 1.0f : -1.0f;
  } else {
    DRAGEQ(a, b, vy, R, i1, i2);
    sign = vy >= 0.0f ? 1.0f : -1.0f;
  }
  FY = sign * C * i1;
  MZ = sign * C * i2;
}

void DRAGEQ(float A, float B, float VY, float R, float& I1, float& I2) {
  const float a2 = A * A, b2 = B * B, a3 = a2 * A, b3 = b2 * B;
  I1 = (A + B) * VY * VY + (b2 - a2) * VY * R + (a3 + b3) * R * R / 3.0f;
  I2 = -(b2 - a2) * VY * VY / 2.0f - 2.0f * (a3 + b3) * VY * R / 3.0f +
       (a2 * a2 - b2 * b2) * R * R / 4.0f;
}

void DRAGDI(float A, float B, float VY, float R, float& I1, float& I2) {
  const float a2 = A * A, b2 = B * B, a3 = a2 * A, b3 = b2 * B;
  const float v2 = VY * VY;
  I1 = (B - A) * v2 + (a2 + b2) * VY * R + (b3 - a3) * R * R / 3.0f +
       2.0f * v2 * VY / (3.0f * R);
  I2 = -(a2 + b2) * v2 / 2.0f + 2.0f * (a3 - b3) * VY * R / 3.0f -
       (a2 * a2 + b2 * b2) * R * R / 4.0f + v2 * v2 / (6.0f * R * R);
}

void FOCURR(I32 ICUR, double TIME, const CurrentPart& LIN, const CurrentPart& QUA,
            std::span<const double> STATE, std::span<float> WORK, I32 NWORK,
            std::span<double> FLIN, std::span<double> FQUA, I32 IYAW, I32 LPU, I32& ierr) {
  std::array<float, 6> flin{}, fqua{};
  const auto state = layout::record_view(bs::kLayout, View1{STATE});
  float uc = 0.0f, vc = 0.0f, wc = 0.0f;
  if (ICUR > 0) {
    I32 status = 0;
    FELKOR::GET_CURRENT(static_cast<float>(state(bs::kX)), static_cast<float>(state(bs::kY)), 0.0f,
                        static_cast<float>(TIME), uc, vc, wc, status);
    if (status < 0) {
      FixedText err(80), hint(80);
      FELKOR::GET_FELKOR_ERROR(err, hint, status);
      write_line(LPU, " ");
      write_line(LPU, "     " + err.str());
      write_line(LPU, "     " + hint.str());
      ierr = -1;
      ERRMES("FOCURR", 100, LPU, ierr);
      return;
    }
  }
  const float psi = static_cast<float>(state(bs::kYaw));
  // The absolute and the relative flow, each only where a chosen part reads it.
  const auto reads = [&](const CurrentPart& part, bool relative) {
    return part.chosen > 0 && (part.velocity == 2) == relative;
  };
  float beta_a = 0.0f, speed_a = 0.0f;
  if (reads(LIN, false) || reads(QUA, false)) {
    beta_a = relative_direction(uc, vc, psi);
    speed_a = std::sqrt(uc * uc + vc * vc);
  }
  float beta_r = 0.0f, speed_r = 0.0f;
  if (reads(LIN, true) || reads(QUA, true)) {
    const float ur = uc - static_cast<float>(state(bs::kXDot));
    const float vr = vc - static_cast<float>(state(bs::kYDot));
    beta_r = relative_direction(ur, vr, psi);
    speed_r = std::sqrt(ur * ur + vr * vr);
  }
  if (LIN.chosen > 0) {
    float beta = LIN.velocity == 2 ? beta_r : beta_a;
    const float speed = LIN.velocity == 2 ? speed_r : speed_a;
    I32 status = 0;
    DRAGFO(beta, speed, LIN.ndir, LIN.table, LIN.interpolation, 1, flin, WORK, NWORK, LPU,
           status);
    if (status < 0) {
      ierr = -1;
      ERRMES("FOCURR", 400, LPU, ierr);
      return;
    }
  }
  if (QUA.chosen > 0) {
    float beta = QUA.velocity == 2 ? beta_r : beta_a;
    const float speed = QUA.velocity == 2 ? speed_r : speed_a;
    I32 status = 0;
    if (View1{QUA.table}(1) > 0.5f) {
      DRAGF2(beta, speed, static_cast<float>(state(bs::kYawRate)), QUA.ndir, QUA.table,
             QUA.interpolation, 2, fqua, WORK, NWORK, IYAW, LPU, status);
    } else {
      DRAGFO(beta, speed, QUA.ndir, View1{QUA.table}.from(4).all(), QUA.interpolation, 2, fqua,
             WORK, NWORK, LPU, status);
    }
    if (status < 0) {
      ierr = -1;
      ERRMES("FOCURR", 500, LPU, ierr);
      return;
    }
  }
  const View1 fl{FLIN}, fq{FQUA};
  for (I32 j = 1; j <= 6; ++j) {
    fl(j) = View1{flin}(j);
    fq(j) = View1{fqua}(j);
  }
}

}  // namespace orva
