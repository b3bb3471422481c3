#include "runadmin/body_mass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/matrix_products.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "signal/interpolation.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace kd = sysdb::kdhf;
namespace rd = sysdb::rdhf;
namespace rs = sysdb::rsml;

// The four 3 x 3 blocks of a 6 x 6 matrix in block layout.
struct Blocks {
  Matrix1<float> m11, m21, m12, m22;
  explicit Blocks(std::span<float> m)
      : m11(m.data() + mass_record::element(1, 1), 3, 3),
        m21(m.data() + mass_record::element(4, 1), 3, 3),
        m12(m.data() + mass_record::element(1, 4), 3, 3),
        m22(m.data() + mass_record::element(4, 4), 3, 3) {
    View1<float>(m).part(1, mass_record::kMatrixWords);  // the caller gives all 36 values
  }
};

// S(r) of r, as a 3 x 3 array column by column.
std::array<float, 9> cross_matrix(float x, float y, float z) {
  return {0.0f, z, -y, -z, 0.0f, x, y, -x, 0.0f};
}

// Adds the point mass mp at r to the 6 x 6 matrix m.
void add_point_mass(std::span<float> m, float mp, float x, float y, float z) {
  const Blocks b(m);
  const std::array<float, 9> s_s = cross_matrix(x, y, z);
  const Matrix1<const float> s(s_s, 3, 3);
  const std::array<float, 9> inertia_s = {y * y + z * z, -x * y, -x * z,
                                          -x * y,        x * x + z * z, -y * z,
                                          -x * z,        -y * z,        x * x + y * y};
  const Matrix1<const float> inertia(inertia_s, 3, 3);
  for (I32 j = 1; j <= 3; ++j) {
    b.m11(j, j) += mp;
    for (I32 i = 1; i <= 3; ++i) {
      b.m21(i, j) += mp * s(i, j);
      b.m12(i, j) -= mp * s(i, j);
      b.m22(i, j) += mp * inertia(i, j);
    }
  }
}

// The strips of one element: calls f(centre, strip length) for each; a fixed body element is one
// strip of length 1 at its position.
template <class F>
void for_strips(layout::RecordOf<rd::kLayout, const float> rdhf, I32 nstrip, F f) {
  const std::span<const float> p1 = rdhf.span(rd::XEL1, 3), p2 = rdhf.span(rd::XEL2, 3);
  if (nstrip <= 0) {
    f(View1<const float>(p1), 1.0f);
    return;
  }
  const View1<const float> a(p1), b(p2);
  const float dx = b(1) - a(1), dy = b(2) - a(2), dz = b(3) - a(3);
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  std::array<float, 9> xs{};
  for (I32 j = 1; j <= nstrip; ++j) {
    CSTCOO(xs, nstrip, j, p1, p2);
    f(View1<const float>(xs).part(1, 3), length / static_cast<float>(nstrip));
  }
}

// Value of one tabulated curve at x: the end values outside the depths, LININT inside.
float curve_value(std::span<const float> curve, std::span<const float> depths, I32 n, float x,
                  I32& ichk, I32 lpu, I32& ierr) {
  const View1<const float> c(curve), d(depths);
  if (x <= d(1)) return c(1);
  if (x >= d(n)) return c(n);
  float y = 0.0f;
  const std::array<float, 1> xo = {x};
  LININT(curve, std::span<float>(&y, 1), depths, xo, n, 1, ichk, lpu, ierr);
  return y;
}

// Record j (from 1) of an element array whose first record of the body lies at `first`; a
// record outside the array refuses ierr and is empty.
template <class T>
View1<const T> element_record(std::span<const T> array, I32 first, I32 j, I32 nwords, I32& ierr) {
  return View1<const T>(array).subview(first + (j - 1) * nwords, nwords, ierr);
}

}  // namespace

void PRPEQM(I32 NBDY, std::span<const I32> MOTMOD, I32 NIKBDY, std::span<const I32> KBDY,
            I32 NIRBDY, std::span<const I32> RBDY, std::span<const float> RMAS,
            std::span<const float> AMAS, std::span<const float> COG, I32 NIKDHF,
            std::span<const I32> KDHF, I32 NIRDHF, std::span<const float> RDHF,
            std::span<const float> RSML, std::span<const float> POSINI, std::span<float> BODMAS,
            std::span<const I32> IDDC, std::span<const float> RDDC, std::span<double> BODTRA,
            std::span<const float> TE, I32 LPU, I32& ierr) {
  const View1<const I32> motmod(MOTMOD), iddc(IDDC);
  const View1<const float> rddc(RDDC);
  for (I32 i = 1; i <= NBDY; ++i) {
    const View1<const float> pos = sysdb::record(View1<const float>(POSINI), i, 6);
    const std::array<double, 3> angles = {pos(4), pos(5), pos(6)};
    const View1<double> tra = sysdb::record(View1<double>(BODTRA), i, 9);
    D_TRAMAT(angles, tra.all());
    BodyMassData body;
    body.motmod = motmod(i);
    body.kbdy =
        sysdb::record(sysdb::kbdy::kLayout, View1<const I32>(KBDY), i, NIKBDY).words().all();
    body.rbdy =
        sysdb::record(sysdb::irbdy::kLayout, View1<const I32>(RBDY), i, NIRBDY).words().all();
    body.rmas = sysdb::record(View1<const float>(RMAS), i, 7).all();
    body.amas = AMAS;
    body.cog = sysdb::record(View1<const float>(COG), i, 3).all();
    body.nikdhf = NIKDHF;
    body.kdhf = KDHF;
    body.nirdhf = NIRDHF;
    body.rdhf = RDHF;
    body.rsml = RSML;
    body.posini = pos.all();
    const auto k = layout::record_view(kb::kLayout, View1<const I32>(body.kbdy));
    // The body's parts of the depth-table stores, when it has any.
    body.iddc = iddc.clip(k(kb::kDepthHeaderStart), iddc.size());
    body.rddc = rddc.clip(k(kb::kDepthTableStart), rddc.size());
    body.bodtra = tra.all();
    body.te = TE;
    I32 status = 0;
    MASMAT(body, sysdb::record(View1<float>(BODMAS), i, mass_record::kWords).all(), i, LPU,
           status);
    if (status < 0) {
      ierr = -1;
      ERRMES("PRPEQM", 1000, LPU, ierr);
      return;
    }
  }
}

void MASMAT(const BodyMassData& body, std::span<float> BODMAS, I32 IBODY, I32 LPU, I32& ierr) {
  const auto store = layout::record_view(mass_record::kLayout, View1<float>(BODMAS));
  std::fill(store.words().begin(), store.words().end(), 0.0f);
  const std::span<float> mass = store.span(mass_record::kStructural, mass_record::kMatrixWords),
                         added = store.span(mass_record::kAdded, mass_record::kMatrixWords);
  const auto kbdy = layout::record_view(kb::kLayout, View1<const I32>(body.kbdy));
  const auto rbdy = layout::record_view(sysdb::irbdy::kLayout, View1<const I32>(body.rbdy));
  const View1<const float> rmas(body.rmas), cog(body.cog), pos(body.posini);
  const Blocks m(mass), a(added);
  const float mm = rmas(1);
  for (I32 i = 1; i <= 3; ++i) m.m11(i, i) = mm;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("MASMAT", 0, LPU, ierr);
    if (LPU > 0) write_line(LPU, Line().a(" *** ERROR for body number").i(IBODY, 5).str());
  };
  if (body.motmod == 1) {
    const std::array<float, 9> s_s = cross_matrix(cog(1), cog(2), cog(3));
    const Matrix1<const float> s(s_s, 3, 3);
    // I11, I21, I22, I31, I32, I33 into the symmetric inertia matrix, unchanged.
    const std::array<float, 9> inertia_s = {rmas(2), rmas(3), rmas(5), rmas(3), rmas(4),
                                            rmas(6), rmas(5), rmas(6), rmas(7)};
    const Matrix1<const float> inertia(inertia_s, 3, 3);
    for (I32 j = 1; j <= 3; ++j) {
      for (I32 i = 1; i <= 3; ++i) {
        m.m21(i, j) = mm * s(i, j);
        m.m12(i, j) = -mm * s(i, j);
        m.m22(i, j) = inertia(i, j);
      }
    }
    if (rbdy(rb::kAddedMass) != 0) {
      const View1<const float> amas =
          View1<const float>(body.amas)
              .subview(kbdy(kb::kAmasStart), mass_record::kMatrixWords, status);
      if (status < 0) return fail();
      std::copy(amas.begin(), amas.end(), added.begin());
    }
    if (rbdy(rb::kSlenderElements) == 1) {
      std::array<float, 36> work_s{};
      const I32 nelem = kbdy(kb::kSlenderCount);
      const View1<const I32> kdhf =
          View1<const I32>(body.kdhf).subview(kbdy(kb::kSlenderStart), nelem * body.nikdhf, status);
      const View1<const float> rdhf =
          View1<const float>(body.rdhf).subview(kbdy(kb::kRdhfStart), nelem * body.nirdhf,
                                                status);
      if (status < 0) return fail();
      MASDHF(work_s, body.nirdhf, rdhf.all(), body.nikdhf, kdhf.all(), nelem);
      std::transform(work_s.begin(), work_s.end(), mass.begin(), mass.begin(), std::plus<>());
      MADDHF(work_s, body, LPU, status);
      if (status < 0) return fail();
      std::transform(work_s.begin(), work_s.end(), added.begin(), added.begin(), std::plus<>());
    }
  } else if (rbdy(rb::kSmallBody) != 0) {
    // The depth-dependent added mass of a small body; one without small-body data (a point load
    // hung from a wire) has no record to read and keeps only its mass.
    const View1<const float> rsml(body.rsml);
    const I32 first = kbdy(kb::kRsmlStart);
    const I32 n = kbdy(kb::NDEPTH);
    const auto rec = layout::record_view(
        rs::kLayout, rsml.subview(first, rs::kTables.position() - 1 + 5 * std::max(n, 0), status));
    if (status < 0) return fail();
    const float zrel = pos(3) - rec(rs::ZCOEF);
    std::array<float, 4> fact_s{};
    const View1<float> fact(fact_s);
    if (n < 1 || zrel <= rec.at(rs::kTables, n - 1)) {
      CALVMD(n, rec.from(rs::kTables).all(), rec.from(rs::kTables).from(n + 1).all(), zrel, LPU,
             fact_s, status);
      if (status < 0) return fail();
    }
    for (I32 i = 1; i <= 3; ++i) a.m11(i, i) = rec.at(rs::SAM1, i - 1) * fact(i + 1);
  }
  const std::span<float> copy = store.span(mass_record::kStructuralCopy, mass_record::kMatrixWords);
  std::copy(mass.begin(), mass.end(), copy.begin());
}

void MASDHF(std::span<float> AM, I32 NIRDHF, std::span<const float> RDHF, I32 NIKDHF,
            std::span<const I32> KDHF, I32 NELEM) {
  std::fill(AM.begin(), AM.begin() + mass_record::kMatrixWords, 0.0f);
  for (I32 j = 1; j <= NELEM; ++j) {
    // The caller gives the body's element records whole.
    I32 unused = 0;
    const auto k = layout::record_view(kd::kLayout, element_record(KDHF, 1, j, NIKDHF, unused));
    const auto r = layout::record_view(rd::kLayout, element_record(RDHF, 1, j, NIRDHF, unused));
    const I32 nstrip = k(kd::NSTRIP);
    for_strips(r, nstrip, [&](const View1<const float>& c, float length) {
      const float mp = nstrip <= 0 ? r(rd::DSTMAS) : r(rd::DSTMAS) * length;
      add_point_mass(AM, mp, c(1), c(2), c(3));
    });
  }
}

void MADDHF(std::span<float> AM, const BodyMassData& body, I32 LPU, I32& ierr) {
  std::fill(AM.begin(), AM.begin() + mass_record::kMatrixWords, 0.0f);
  const auto kbdy = layout::record_view(kb::kLayout, View1<const I32>(body.kbdy));
  const View1<const double> tra(body.bodtra);
  const View1<const float> pos(body.posini);
  std::array<float, 9> t_s{};
  const View1<float> t(t_s);
  for (I32 k = 1; k <= 9; ++k) t(k) = static_cast<float>(tra(k));
  const I32 nelem = kbdy(kb::kSlenderCount);
  std::array<float, 36> unused{};
  for (I32 j = 1; j <= nelem; ++j) {
    I32 status = 0;
    const auto refuse = [&] {
      ierr = -1;
      ERRMES("MADDHF", 10, LPU, ierr);
    };
    const auto k = layout::record_view(
        kd::kLayout, element_record(body.kdhf, kbdy(kb::kSlenderStart), j, body.nikdhf, status));
    if (status < 0) return refuse();
    // An element without volume forces carries no added mass; the elements after it still do.
    if (k(kd::IVOL) == 0) continue;
    const auto r = layout::record_view(
        rd::kLayout, element_record(body.rdhf, kbdy(kb::kRdhfStart), j, body.nirdhf, status));
    const View1<const float> te =
        View1<const float>(body.te).subview(kbdy(kb::kElementMatrixStart) + 9 * (j - 1), 9, status);
    if (status < 0) return refuse();
    const float cx = r(rd::AMX), cy = r.at(rd::AMX, 1), cz = r.at(rd::AMX, 2);
    const I32 table = k(kd::kDepthTable);
    View1<const float> tab;
    I32 ndepth = 0, iref = 0;
    if (table >= 1) {
      const View1<const I32> index = View1<const I32>(body.iddc).subview(table, 3, status);
      if (status < 0) return refuse();
      ndepth = index(1);
      iref = index(2);
      tab = View1<const float>(body.rddc).subview(index(3), 1 + 11 * std::max(ndepth, 0), status);
      if (status < 0) return refuse();
    }
    bool failed = false;
    for_strips(r, k(kd::NSTRIP), [&](const View1<const float>& c, float length) {
      if (failed) return;
      // The strip's global position.
      std::array<float, 3> g_s{};
      TRGLOB(t_s, c.all(), g_s);
      const View1<float> g(g_s);
      for (I32 i = 1; i <= 3; ++i) g(i) += pos(i);
      float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
      if (table < 1) {
        if (g(3) <= 0.0f) {
          a1 = cx * length;
          a2 = cy * length;
          a3 = cz * length;
        }
      } else {
        const float q = g(3) - tab(1);
        float vq = 0.0f, vr = 0.0f;
        std::array<float, 3> ramq{}, ramr{};
        std::array<float, 6> drag{};
        GETDDC(iref, q, q, tab.all(), ndepth, vq, vr, ramq, ramr, drag, LPU, status);
        if (status < 0) {
          failed = true;
          return;
        }
        const View1<const float> ram(ramq);
        a1 = ram(1) * cx * length;
        a2 = ram(2) * cy * length;
        a3 = ram(3) * cz * length;
      }
      DHFADD(a1, a2, a3, c.all(), te.all(), AM, unused);
    });
    if (failed) return refuse();
  }
}

void DHFADD(float A1, float A2, float A3, std::span<const float> R, std::span<const float> TE,
            std::span<float> M6, std::span<float> M6B) {
  std::array<float, 9> a3_s = {A1, 0.0f, 0.0f, 0.0f, A2, 0.0f, 0.0f, 0.0f, A3};
  STTAT3(a3_s, TE);
  const View1<const float> r(R);
  const std::array<float, 9> s_s = cross_matrix(r(1), r(2), r(3));
  const Matrix1<const float> s(s_s, 3, 3), a3(a3_s, 3, 3);
  std::array<float, 9> c_s{}, d_s{};
  const Matrix1<float> c(c_s, 3, 3), d(d_s, 3, 3);
  // C = S(r) A3, D = C S(r)-transposed.
  for (I32 j = 1; j <= 3; ++j) {
    for (I32 i = 1; i <= 3; ++i) {
      float sum = 0.0f;
      for (I32 k = 1; k <= 3; ++k) sum += s(i, k) * a3(k, j);
      c(i, j) = sum;
    }
  }
  for (I32 j = 1; j <= 3; ++j) {
    for (I32 i = 1; i <= 3; ++i) {
      float sum = 0.0f;
      for (I32 k = 1; k <= 3; ++k) sum += c(i, k) * s(j, k);
      d(i, j) = sum;
    }
  }
  for (const std::span<float> target : {M6, M6B}) {
    const Blocks b(target);
    for (I32 j = 1; j <= 3; ++j) {
      for (I32 i = 1; i <= 3; ++i) {
        b.m11(i, j) += a3(i, j);
        b.m21(i, j) += c(i, j);
        b.m12(i, j) += c(j, i);
        b.m22(i, j) += d(i, j);
      }
    }
  }
}

void DHFKIN(std::span<float> VEL, std::span<float> ACC, float& ELEV, I32 NVAL,
            std::span<float> BUFFER, std::span<const I32> ICHAN, std::span<const I32> ICOMP,
            I32 NGRP, I32 NBLK, I32 IOBJ, I32 ISTEP, I32 IELEM, I32 ISTRIP) {
  std::array<I32, 7> codes_s{};
  std::array<float, 7> values_s{};
  const View1<I32> codes(codes_s);
  const View1<float> values(values_s), vel(VEL), acc(ACC);
  const I32 n = NVAL == 7 ? 7 : 4;
  const I32 base = IELEM * 10000 + ISTRIP * 10;
  for (I32 k = 1; k < n; ++k) codes(k) = base + k;
  codes(n) = base + 7;
  IOBUFF(2, values_s, n, codes_s, ChannelGroup::kElementWaveKinematics, IOBJ, ISTEP, NBLK, ICHAN,
         ICOMP, NGRP, BUFFER);
  for (I32 k = 1; k <= 3; ++k) vel(k) = values(k);
  if (n == 7) {
    for (I32 k = 1; k <= 3; ++k) acc(k) = values(k + 3);
  }
  ELEV = values(n);
}

void GETDDC(I32 IREF, float Q, float R, std::span<const float> TAB, I32 N, float& RVOLQ,
            float& RVOLR, std::span<float> RAMQ, std::span<float> RAMR, std::span<float> DRAG,
            I32 LPU, I32& ierr) {
  const View1<float> ramq(RAMQ), ramr(RAMR), drag(DRAG);
  if (N < 1) {
    // No depths: the factors are those of the still-water position, 1.
    RVOLQ = RVOLR = 1.0f;
    for (I32 k = 1; k <= 3; ++k) ramq(k) = ramr(k) = 1.0f;
    for (I32 k = 1; k <= 6; ++k) drag(k) = 1.0f;
    return;
  }
  const View1<const float> tab(TAB);
  const std::span<const float> depths = tab.span(2, N);
  const auto curve = [&](I32 c) { return tab.span(2 + N * c, N); };
  I32 ichk = 0, status = 0;
  const auto at = [&](I32 c, float x, float& out) {
    if (status < 0) return;
    out = curve_value(curve(c), depths, N, x, ichk, LPU, status);
  };
  at(1, Q, RVOLQ);
  at(1, R, RVOLR);
  for (I32 c = 2; c <= 4; ++c) {
    at(c, Q, ramq(c - 1));
    at(c, R, ramr(c - 1));
  }
  for (I32 c = 5; c <= 10; ++c) at(c, IREF == 0 ? Q : R, drag(c - 4));
  if (status < 0) ierr = status;
}

void CALVMD(I32 N, std::span<const float> DEPTHS, std::span<const float> CURVES, float X, I32 LPU,
            std::span<float> FACT, I32& ierr) {
  const View1<float> fact(FACT);
  if (N < 1) {
    for (I32 k = 1; k <= 4; ++k) fact(k) = 1.0f;
    return;
  }
  const View1<const float> curves(CURVES);
  const std::span<const float> depths = View1<const float>(DEPTHS).span(1, N);
  I32 ichk = 0;
  for (I32 c = 1; c <= 4; ++c) {
    I32 status = 0;
    fact(c) = curve_value(curves.span(1 + N * (c - 1), N), depths, N, X, ichk, LPU, status);
    if (status < 0) {
      if (LPU > 0) write_line(LPU, Line().a("*** ERROR in routine CALVMD.  ILAB =").i(c, 3).str());
      ierr = -1;
      return;
    }
  }
}

void FAKE_MPRASS(std::span<I32> MPAR, I32 N, std::span<I32> MEQDOF) {
  const View1<I32> mpar(MPAR), meqdof(MEQDOF);
  mpar(9) = N;
  mpar(16) = N;
  for (I32 i = 1; i <= N; ++i) meqdof(i) = -i;
}

}  // namespace orva
