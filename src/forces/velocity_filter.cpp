#include "forces/velocity_filter.h"

#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace mr = mass_record;

// Module LPFILT_BW2: per body and degree of freedom the last three inputs and outputs and the
// last accepted sample time.
struct Filter {
  bool active = false;
  I32 blocked = 0;
  I32 nbdy = 0;
  double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  std::vector<std::array<double, 3>> x, y;
  std::vector<double> tlast;
};
void reset_filter();
Filter& filter() { return module_instance<Filter>(&reset_filter); }
void reset_filter() { filter() = Filter{}; }

void allocation_report(I32 LPU, std::string_view what, std::string_view routine) {
  write_line(LPU, "");
  write_line(LPU, "");
  write_line(LPU, "       " + std::string(what));
  write_line(LPU, "       status = " + fmt_i(-1, 6));
  write_line(LPU, "       Error return from routine " + std::string(routine));
}

}  // namespace

void INIT_LPFILT(I32 METHOD, I32 NBDY, float PERIOD, float H, I32 LPU, I32& ierr) {
  Filter& f = filter();
  f = Filter{};
  try {
    const auto n = static_cast<std::size_t>(NBDY > 0 ? NBDY : 0) * 6;
    f.x.assign(n, {});
    f.y.assign(n, {});
    f.tlast.assign(n, 0.0);
  } catch (const std::bad_alloc&) {
    allocation_report(LPU, "*** Error in dynamic allocation ***", "INIT_LPFILT");
    f = Filter{};
    ierr = -1;
    return;
  }
  f.nbdy = NBDY;
  if (METHOD == 1) {
    // Bilinear transform with the cut-off 2 pi / PERIOD pre-warped.
    const double h = H;
    const double k = std::tan(2.0 * kPi / PERIOD * h * 0.5);
    const double d = 2.0 * k / h / std::sqrt(2.0);
    const double e = h * h * 2.0 * d * d;
    const double c = 4.0 * d * h;
    const double g = e + c + 4.0;
    f.b0 = e / g;
    f.b1 = 2.0 * e / g;
    f.b2 = e / g;
    f.a1 = (2.0 * e - 8.0) / g;
    f.a2 = (e - c + 4.0) / g;
    f.active = true;
  } else if (METHOD == 2) {
    f.blocked = 2;
  }
}

void D_LP2BW(double T, I32 IBODY, I32 J, double X, double& Y) {
  Filter& f = filter();
  if (!f.active) {
    Y = X;
    return;
  }
  const auto at = static_cast<std::size_t>((IBODY - 1) * 6 + (J - 1));
  auto& x = f.x.at(at);
  auto& y = f.y.at(at);
  double& tlast = f.tlast.at(at);
  if (T < tlast) {
    Y = y[0];
    return;
  }
  Y = f.b0 * X + f.b1 * x[1] + f.b2 * x[2] - f.a1 * y[1] - f.a2 * y[2];
  x[0] = X;
  y[0] = Y;
  if (T > tlast) {
    x[2] = x[1];
    x[1] = X;
    y[2] = y[1];
    y[1] = Y;
    tlast = T;
  }
}

void LPFILT_TERM(I32 LPU, I32& ierr) {
  (void)LPU, (void)ierr;  // releasing vectors cannot fail
  Filter& f = filter();
  f.x = {};
  f.y = {};
  f.tlast = {};
}

namespace {

using Vec3 = std::array<double, 3>;

// a x b, by DP_XVECPR's formula, written out here where it is called a dozen times an
// evaluation.
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Row i of M, columns j to j + 2 (one block: j is 1 or 4), times x. The mass arrays are read
// where they are stored (floats widen exactly), and each sum starts from zero and adds the terms
// in column order, as DMATAB and D_AMNTUM do, so the results are theirs bit for bit without a
// double copy of the matrices at every evaluation.
template <class Mass>
[[gnu::always_inline]] inline double row_times(const Mass& m, I32 i, I32 j, const Vec3& x) {
  double s = 0.0;
  s += static_cast<double>(m(mr::element(i, j) + 1)) * x[0];
  s += static_cast<double>(m(mr::element(i, j + 1) + 1)) * x[1];
  s += static_cast<double>(m(mr::element(i, j + 2) + 1)) * x[2];
  return s;
}

// Block 1 (tt) or 2 (rt) of the 6 x 6 matrix M times v.
template <class T>
Vec3 times(std::span<const T> m, I32 block, const Vec3& v) {
  const View1 mm{m};
  Vec3 out{};
  const View1 o{out};
  for (I32 i = 1; i <= 3; ++i) o(i) = row_times(mm, 3 * (block - 1) + i, 1, v);
  return out;
}
Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The momenta of the 6 x 6 matrix M (blocks tt, rt, tr, rr) at (v, w).
template <class T>
void momenta(std::span<const T> m, const Vec3& v, const Vec3& w, Vec3& p, Vec3& l) {
  const View1 mm{m};
  const View1 pv{p}, lv{l};
  for (I32 i = 1; i <= 3; ++i) {
    pv(i) = row_times(mm, i, 1, v) + row_times(mm, i, 4, w);
    lv(i) = row_times(mm, i + 3, 1, v) + row_times(mm, i + 3, 4, w);
  }
}

// The added-mass part (F2, K2) at the filtered velocities (uf, wf) relative to the current
// and the unfiltered (v, w).
template <class T>
void added_part(std::span<const T> a, const Vec3& v, const Vec3& w, const Vec3& ur,
                const Vec3& wf, bool flat, Vec3& f2, Vec3& k2) {
  Vec3 pa{}, la{};
  momenta(a, ur, wf, pa, la);
  const Vec3 wv = cross(w, v);
  Vec3 up = cross(ur, pa);
  if (flat) up[2] = 0.0;
  f2 = minus(times(a, 1, wv), cross(wf, pa));
  k2 = minus(minus(times(a, 2, wv), cross(wf, la)), up);
}

}  // namespace

void KINFOR(const MomentumInput& in, double TIME, std::span<double> F, I32 IBODY, I32 LPU,
            I32& ierr) {
  const auto mass = layout::record_view(mr::kLayout, View1<const float>(in.mass));
  const View1 vel{in.velloc};
  const Vec3 v{vel(1), vel(2), vel(3)}, w{vel(4), vel(5), vel(6)};
  const std::span<const float> m = mass.span(mr::kStructural, mr::kMatrixWords);
  Vec3 p{}, l{};
  momenta(m, v, w, p, l);
  const Vec3 wv = cross(w, v);
  Vec3 f1 = minus(times(m, 1, wv), cross(w, p));
  Vec3 k1 = minus(minus(times(m, 2, wv), cross(w, l)), cross(v, p));
  const View1 f{F};
  auto give = [&](const Vec3& a, const Vec3& b) {
    for (I32 j = 1; j <= 3; ++j) {
      f(j) = View1{a}(j);
      f(j + 3) = View1{b}(j);
    }
  };

  // The added-mass matrix the code selects.
  const I32 code = in.added_mass_code;
  if (code == 0) {
    bool any = false;
    for (I32 i = 0; i < mr::kMatrixWords && !any; ++i) {
      any = std::abs(mass.at(mr::kAdded, i)) >= 1.0e-5f;
    }
    if (!any) {
      give(f1, k1);
      return;
    }
  }
  // Code 2 adds two matrices (in double); the others are read where they are stored.
  std::array<double, 36> sum;  // every element written before it is read, for code 2 only
  if (code == 2) {
    const View1 element{in.element_added_mass}, added{in.added_mass};
    const View1 av{sum};
    for (I32 i = 1; i <= 36; ++i) {
      av(i) = static_cast<double>(element(i)) + static_cast<double>(added(i));
    }
  }
  const std::span<const float> stored =
      code == 1 ? mass.span(mr::kAdded, mr::kMatrixWords)
                : View1{in.element_added_mass}.span(1, 36);

  // The horizontal current in body axes.
  Vec3 cur{};
  if (in.current_switch >= 1) {
    const View1 pos{in.statew};
    const float z = in.current_level == 1 ? 0.0f : std::min(0.0f, static_cast<float>(pos(3)));
    float ux = 0, uy = 0, uz = 0;
    I32 status = 0;
    FELKOR::GET_CURRENT(static_cast<float>(pos(1)), static_cast<float>(pos(2)), z,
                static_cast<float>(TIME), ux, uy, uz, status);
    if (status < 0) {
      FixedText err(80), hint(80);
      FELKOR::GET_FELKOR_ERROR(err, hint, status);
      write_line(LPU, "");
      write_line(LPU, "     " + err.str());
      write_line(LPU, "     " + hint.str());
      ierr = -1;
      ERRMES("KINFOR", 2000, LPU, ierr);
      return;
    }
    cur = {ux, uy, 0.0};
    TTV3(cur, in.gamma);
  }
  const bool blocked = filter().blocked == 2;
  const bool flat = in.current_level == 1 && in.kbdy101 == 0;
  Vec3 f2{}, k2{};
  if (code == 2) {
    const auto r = View1{in.gamini}.span(10, 9);
    Vec3 vr = v, wr = w;
    TV3(vr, r);
    TV3(wr, r);
    TV3(cur, r);
    Vec3 vf{}, wf{};
    if (!blocked) {
      for (I32 j = 1; j <= 3; ++j) D_LP2BW(TIME, IBODY, j, View1{vr}(j), View1{vf}(j));
      D_LP2BW(TIME, IBODY, 6, wr[2], wf[2]);
    }
    added_part(std::span<const double>{sum}, vr, wr, minus(vf, cur), wf, flat, f2, k2);
    TTV3(f2, r);
    TTV3(k2, r);
  } else {
    Vec3 vf{}, wf{};
    if (!blocked) {
      for (I32 j = 1; j <= 3; ++j) {
        D_LP2BW(TIME, IBODY, j, View1{v}(j), View1{vf}(j));
        D_LP2BW(TIME, IBODY, j + 3, View1{w}(j), View1{wf}(j));
      }
    }
    added_part(stored, v, w, minus(vf, cur), wf, flat && code == 1, f2, k2);
  }
  for (std::size_t j = 0; j < 3; ++j) {
    f1.at(j) += f2.at(j);
    k1.at(j) += k2.at(j);
  }
  give(f1, k1);
}

}  // namespace orva
