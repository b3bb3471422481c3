/*
 * Sums the loads on a body's slender elements strip by strip: wind, volume, wave and depth-table
 * forces, plus added mass. FODHF walks groups, elements and strips; for each strip it finds the
 * water kinematics and the end points, lets HYDPRP derive volumes, coefficients and load centres,
 * and passes these to the force routines. Results go into separate totals and, wind excepted, into
 * FTOT. Groups chosen for publication also collect points and force values in buffers shared
 * through hla_objects(), which are handed over before the next group starts writing at their
 * beginning.
 */
#include "forces/slender_elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "forces/strip_loads.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/matrix_products.h"
#include "runadmin/body_mass.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using V3 = std::array<float, 3>;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kd = sysdb::kdhf;
namespace rd = sysdb::rdhf;

// Velocity, acceleration (earth axes) and elevation at a strip.
struct Kinematics {
  V3 vel{}, acc{};
  float elev = 0.0f;
};

// Linear mix: a at s = 0, b at s = 1. Equal ends give a for any finite s.
Kinematics blend(const Kinematics& a, const Kinematics& b, float s) {
  Kinematics k;
  for (std::size_t i = 0; i < 3; ++i) {
    k.vel[i] = a.vel[i] + s * (b.vel[i] - a.vel[i]);
    k.acc[i] = a.acc[i] + s * (b.acc[i] - a.acc[i]);
  }
  k.elev = a.elev + s * (b.elev - a.elev);
  return k;
}

void add6(std::span<float> to, std::span<const float> f) {
  for (std::size_t i = 0; i < 6; ++i) to[i] += f[i];
}

// Turns a body-axis point with t, then shifts it by the body position in the first three state
// values.
V3 global_point(std::span<const float> t, const V3& body, std::span<const double> state) {
  V3 g{};
  TRGLOB(t, body, g);
  for (std::size_t i = 0; i < 3; ++i) g[i] += static_cast<float>(state[i]);
  return g;
}

// Strip values of the group being published, in the shared buffers of the co-simulation.
struct Publication {
  bool on = false;
  I32 npoints = 0, nvalues = 0;
  // Goes false at the first entry that does not fit and stays so; the group is refused at its end,
  // not in the middle of the strip loop.
  bool room = true;
  void point(const V3& p) {
    std::vector<double>& pts = hla_objects().points;
    // With two points stored the next fills entries 6 to 8, so the buffer must hold at least 9.
    const std::size_t at = 3 * static_cast<std::size_t>(npoints);
    if (at + 3 > pts.size()) {
      room = false;
      return;
    }
    for (std::size_t i = 0; i < 3; ++i) pts[at + i] = p[i];
    ++npoints;
  }
  void value(double v) {
    std::vector<double>& vals = hla_objects().values;
    if (static_cast<std::size_t>(nvalues) >= vals.size()) {
      room = false;
      return;
    }
    vals[static_cast<std::size_t>(nvalues)] = v;
    ++nvalues;
  }
};

}  // namespace

// The totals are cleared here, but BODYAM is handed to DHFADD as the caller left it. ierr is
// written only on failure, and the totals then keep what the strips before it added.
void FODHF(const SlenderCall& C, I32 IBODY, std::span<float> FWIND, std::span<float> FSLAM,
           std::span<float> AMDHF, std::span<float> FWAVE, std::span<float> FVOL,
           std::span<float> BODYAM, std::span<const double> STATE, std::span<const double> GAMMA,
           std::span<float> FTOT, std::span<const double> VELLOC, I32& ierr) {
  for (std::span<float> s : {FWIND, FSLAM, FWAVE, FVOL, FTOT}) std::fill_n(s.begin(), 6, 0.0f);
  std::fill_n(AMDHF.begin(), 36, 0.0f);
  const auto fail = [&] {
    ierr = -1;
    ERRMES("FODHF", 0, C.lpu, ierr);
  };
  I32 status = 0;
  // Kinematics, added mass, depth-table forces and publication need a dynamic run; otherwise the
  // strips see zero velocity and a surface at elevation 0.
  const bool dynamic = C.iprog == 3;
  const bool kinematics = dynamic && C.kinematics > 0;

  std::array<float, 9> t{};
  for (std::size_t i = 0; i < 9; ++i) t[i] = static_cast<float>(GAMMA[i]);
  V3 omega{};
  {
    // The angular velocity is turned to global axes, to match the turned offsets it is used with.
    const V3 w{static_cast<float>(VELLOC[3]), static_cast<float>(VELLOC[4]),
               static_cast<float>(VELLOC[5])};
    TRGLOB(t, w, omega);
  }

  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        View1<const I32>(dms::array_view<I32>(C.iwa, ip::ISYS)));
  const I32 nikdhf = isys(sy::NIKDHF), nirdhf = isys(sy::NIRDHF);
  const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, dms::array_view<I32>(C.iwa, ip::KBDY),
                                  IBODY, isys(sy::NIKBDY));
  const View1<const I32> kdhf_all = dms::array_view<I32>(C.iwa, ip::KDHF);
  const View1<const float> rdhf_all = dms::array_view<float>(C.iwa, ip::RDHF);
  const View1<const float> frames = dms::array_view<float>(C.iwa, ip::kElementFrames);
  const View1<const I32> kddc_all = dms::array_view<I32>(C.iwa, ip::KDDC);
  const View1<const float> rddc_all = dms::array_view<float>(C.iwa, ip::RDDC);
  const View1<const I32> kdwa = dms::array_view<I32>(C.iwa, ip::KDWA);
  // Clipped at the body's own start, so the table positions in its element records count from 1
  // within the body.
  const View1<const I32> kddc(kddc_all.clip(kbdy(kb::kDepthHeaderStart), kddc_all.size()));
  const View1<const float> rddc(rddc_all.clip(kbdy(kb::kDepthTableStart), rddc_all.size()));
  // Two words per group: the element count, then the flag that selects the group for
  // co-simulation.
  const I32 width = 2 * isys(sy::kSlenderGroupRoom);
  const View1<const I32> groups =
      sysdb::record(dms::array_view<I32>(C.iwa, ip::kSlenderGroups), IBODY, width, status);
  if (status < 0) return fail();
  // The cap keeps the pair index inside the group record when the body names more groups than
  // there is room for.
  const I32 ngroups = std::min(kbdy(kb::kSlenderGroups), width / 2);
  const HlaObjects& hla = hla_objects();
  const float force_factor = hla.HLA_FORCE_FACTOR;

  // Counts through all groups without restarting: after a first group of three elements the second
  // begins at e = 4, whose records lie three record lengths past the body's start.
  I32 e = 0;
  for (I32 grp = 1; grp <= ngroups; ++grp) {
    const I32 nel = groups(2 * grp - 1);
    Publication pub;
    // Bit 0 of store must be set. Co-simulation publishes flagged groups, while visual output
    // takes a group whatever its flag.
    pub.on = dynamic && (C.store & 1) != 0 &&
             ((C.cosim == 1 && groups(2 * grp) == 1) || C.visual == 1);
    for (I32 ie = 1; ie <= nel; ++ie) {
      ++e;
      const auto k = layout::record_view(
          kd::kLayout,
          kdhf_all.subview(kbdy(kb::kSlenderStart) + (e - 1) * nikdhf, nikdhf, status));
      const auto r = layout::record_view(
          rd::kLayout, rdhf_all.subview(kbdy(kb::kRdhfStart) + (e - 1) * nirdhf, nirdhf, status));
      const View1<const float> ef =
          frames.subview(kbdy(kb::kElementMatrixStart) + 9 * (e - 1), 9, status);
      if (status < 0) return fail();
      const std::span<const float> E = ef.all();
      const I32 nstrip = k(kd::NSTRIP);
      // An element with no strips is one load point at p1. It runs the strip loop once with ds =
      // 1, so its coefficients are taken as totals and not per length.
      const bool fixed = nstrip == 0;
      const I32 ns = fixed ? 1 : nstrip;
      const I32 model = k(kd::IWDHF);
      const bool with_acc = model == 2 || model == 4;
      // Seven values are three velocities, three accelerations and the elevation; four leave out
      // the accelerations.
      const I32 nval = with_acc ? 7 : 4;

      // Geometry.
      const V3 p1{r(rd::XEL1), r.at(rd::XEL1, 1), r.at(rd::XEL1, 2)};
      const V3 p2{r(rd::XEL2), r.at(rd::XEL2, 1), r.at(rd::XEL2, 2)};
      V3 o1{}, o2{};
      TRGLOB(t, p1, o1);
      TRGLOB(t, p2, o2);
      float ds = 1.0f;
      V3 fixed_lo = p1, fixed_hi = p1;
      if (fixed) {
        const float v = r(rd::SPEVOL) < 0.001f ? 1.0f : r(rd::SPEVOL);
        // Diameter of a cylinder as high as it is wide with volume v, from v = pi d^3 / 4; v = 1
        // gives about 1.084. The two ends lie half of d either side of p1 along the element, or on
        // p1 itself when p1 and p2 coincide.
        const float d = std::pow(4.0f * v / kPiF, 0.333333f);
        const V3 dp{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        const float len = std::sqrt(dp[0] * dp[0] + dp[1] * dp[1] + dp[2] * dp[2]);
        for (std::size_t i = 0; i < 3 && len > 0.0f; ++i) {
          fixed_lo[i] = p1[i] - 0.5f * d * dp[i] / len;
          fixed_hi[i] = p1[i] + 0.5f * d * dp[i] / len;
        }
      } else {
        const float dx = o2[0] - o1[0], dy = o2[1] - o1[1], dz = o2[2] - o1[2];
        // Turning does not change lengths, so the turned ends serve: 10 long in 5 strips gives ds
        // = 2.
        ds = std::sqrt(dx * dx + dy * dy + dz * dz) / static_cast<float>(nstrip);
      }
      // Scaled from per length to per strip here; cw stays unscaled because WF_DEF is given ds
      // itself.
      const V3 cads{r(rd::AMX) * ds, r.at(rd::AMX, 1) * ds, r.at(rd::AMX, 2) * ds};
      const V3 cw{r(rd::C2WX), r.at(rd::C2WX, 1), r.at(rd::C2WX, 2)};

      DepthSet set;
      // Table positions start at 1, so a smaller value means no depth table and the set stays as
      // constructed.
      if (const I32 at = k(kd::kDepthTable); at >= 1) {
        const auto head = layout::record_view(sysdb::kddc::kLayout,
                                              kddc.subview(at, sysdb::kddc::kWords, status));
        if (status < 0) return fail();
        set.n = head(sysdb::kddc::kDepths);
        set.iref = head(sysdb::kddc::kIfoadd);
        // One leading word, then kColumns words per depth; max keeps a negative count from
        // shortening the span.
        set.table = rddc.subview(head(sysdb::kddc::kTableStart),
                                 1 + sysdb::kddc::kColumns * std::max(set.n, 0), status)
                        .all();
        if (status < 0) return fail();
      }

      // Kinematics source: the end strips, the strips one by one, or the wave points of an
      // application.
      const I32 appl = k(kd::kDiffractedApplication);
      Kinematics ka, kb2;
      float delta_scale = 0.0f;  // application: strip k at a + (k - 1/2) delta
      // Models 3 and 4 read the two end strips and interpolate, which saves a fetch per strip; the
      // other models read every strip. A positive application number replaces both.
      const bool ends = kinematics && appl == 0 && (model == 3 || model == 4);
      const bool per_strip = kinematics && appl == 0 && !ends;
      const auto read_strip = [&](I32 strip, Kinematics& out) {
        out = Kinematics{};
        DHFKIN(out.vel, out.acc, out.elev, nval, C.buffer, C.ichan, C.icomp, C.ngrp, C.nblk, IBODY,
               C.slot, e, strip);
      };
      const auto read_point = [&](I32 obj, I32 point, Kinematics& out) {
        std::array<float, 7> v{};
        std::array<I32, 7> codes{};
        // Point 12 asks for codes 121 to 127, in the order velocity, acceleration, elevation.
        for (I32 i = 1; i <= 7; ++i) View1{codes}(i) = 10 * point + i;
        IOBUFF(2, v, 7, codes, ChannelGroup::kDiffractedWave, obj, C.slot, C.nblk, C.ichan, C.icomp,
               C.ngrp, C.buffer);
        out.vel = {v[0], v[1], v[2]};
        out.acc = {v[3], v[4], v[5]};
        out.elev = v[6];
      };
      if (ends) {
        read_strip(1, ka);
        read_strip(nstrip, kb2);
      } else if (kinematics && appl > 0) {
        // The application's record at appl: its words are offsets from there.
        const auto application = layout::record_at(sysdb::kdwa::kLayout, kdwa, appl - 1);
        const auto point_of = [&](I32 t) { return application(sysdb::kdwa::point(t)); };
        const I32 npt = application(sysdb::kdwa::kRefPoints);
        const I32 obj = application(sysdb::kdwa::kSourceBody);
        const I32 pt1 = point_of(1);
        read_point(obj, pt1, ka);
        // With a single point, or one strip, both ends are equal and delta_scale stays 0, so the
        // kinematics are uniform along the element.
        kb2 = ka;
        if (npt >= 2 && ns > 1) {
          const I32 pt2 = point_of(2);
          if (pt2 != pt1) {
            read_point(obj, pt2, kb2);
            delta_scale = 1.0f / static_cast<float>(ns);
          }
        }
      }

      std::array<float, 6> elem{};
      V3 last_end{};
      for (I32 ks = 1; ks <= ns; ++ks) {
        Kinematics kin;
        if (ends) {
          // The samples belong to strips 1 and ns themselves, so five strips get 0, 0.25, 0.5,
          // 0.75 and 1. A single strip takes the first, which also avoids dividing by zero.
          kin = blend(ka, kb2, ns > 1 ? static_cast<float>(ks - 1) / static_cast<float>(ns - 1)
                                      : 0.0f);
        } else if (per_strip) {
          read_strip(ks, kin);
        } else if (kinematics && appl > 0) {
          // Here the samples stand for the element's ends, so strips are taken at their middles:
          // 0.125, 0.375, 0.625 and 0.875 for four.
          kin = blend(ka, kb2, (static_cast<float>(ks) - 0.5f) * delta_scale);
        }
        // Only the elevation is scaled here; CALWFC receives velocity and acceleration unscaled
        // together with C.fact.
        const float elev = kin.elev * C.fact;

        // Strip points, body axes and global.
        V3 cb_body = p1, e1_body = fixed_lo, e2_body = fixed_hi;
        if (!fixed) {
          std::array<float, 9> xs{};
          CSTCOO(xs, nstrip, ks, p1, p2);
          cb_body = {xs[0], xs[1], xs[2]};
          e1_body = {xs[3], xs[4], xs[5]};
          e2_body = {xs[6], xs[7], xs[8]};
        }
        const V3 gc = global_point(t, cb_body, STATE), g1 = global_point(t, e1_body, STATE),
                 g2 = global_point(t, e2_body, STATE);
        last_end = g2;
        // Strip middle twice: centre in body axes, offset from the body origin in global
        // directions without the body position. Four strips put the first at 1/8 of the length.
        V3 centre = p1, offset = o1;
        if (!fixed) {
          const float s = static_cast<float>(2 * ks - 1) / static_cast<float>(2 * nstrip);
          for (std::size_t i = 0; i < 3; ++i) {
            centre[i] = p1[i] + (p2[i] - p1[i]) * s;
            offset[i] = o1[i] + (o2[i] - o1[i]) * s;
          }
        }

        // Wind on the part above the surface.
        if (C.wind_model > 0) {
          // Ordered by global height, because a turned body can bring either end on top.
          const bool first_low = g1[2] <= g2[2];
          const V3& lo = first_low ? g1 : g2;
          const V3& hi = first_low ? g2 : g1;
          std::array<float, 6> fw{};
          if (elev < hi[2] && k(kd::kWindDrag) == 1) {
            std::array<double, 3> at{gc[0], gc[1], gc[2]};
            if (!fixed) {
              for (std::size_t i = 0; i < 3; ++i) at[i] = 0.5 * (lo[i] + hi[i]);
              // For a strip through the surface the wind is taken halfway up its dry part: from -2
              // to 6 with the surface at 0, the height is 3 and not 2.
              if (lo[2] < elev) at[2] = 0.5 * (static_cast<double>(elev) + hi[2]);
            }
            V3 wind{};
            GETWIND_RG(IBODY, C.time, at, C.wind_model, C.wind_method, C.wind, 0,
                       static_cast<float>(at[2]), C.wstate, wind, C.lpu, status);
            WF_DEF(elev, wind, E, lo[2], hi[2], fixed ? 0 : 1, STATE, lo, hi, t, omega, ds,
                   offset, cw, fw);
            add6(FWIND, fw);
          }
        }

        StripProperties p;
        HYDPRP(nstrip, elev, k.words().all(), r.words().all(), set, gc, g1, g2, e, ds, p, C.lpu,
               status);
        if (status < 0) return fail();
        V3 cb = p1, cz = p1, cd = p1;
        if (!fixed) {
          // HYDPRP's centres are global. This undoes global_point, first the shift and then the
          // turn, to give arms in body axes; a fixed element keeps p1 for all three.
          const auto arm = [&](const V3& g) {
            const V3 rel{g[0] - static_cast<float>(STATE[0]), g[1] - static_cast<float>(STATE[1]),
                         g[2] - static_cast<float>(STATE[2])};
            V3 b{};
            TRLOC(t, rel, b);
            return b;
          };
          cb = arm(p.cb);
          cz = arm(p.cz);
          cd = arm(p.cd);
        }
        if (dynamic) DHFADD(p.ca2[0], p.ca2[1], p.ca2[2], cd, E, BODYAM, AMDHF);

        std::array<float, 6> fv{}, fwave{}, fs{}, part{}, vrel{};
        if (k(kd::IVOL) == 1) CALBFC(fv, t, C.rho, C.g, p.vb, cb, centre, r(rd::DSTMAS), ds);
        // A second volume force, with v2 and no mass, goes to part and so counts under FWAVE, not
        // FVOL.
        if (with_acc) CALBFC(part, t, C.rho, C.g, p.v2, cz, cz, 0.0f, ds);
        // Must come before CALSFC, which takes the vrel filled here.
        CALWFC(fwave, C.time, kin.acc, kin.vel, omega, model, C.fact, cb, cd, k(kd::IFOADD), p.v3,
               t, C.rho, p.vi, p.ca, p.ca2, p.cq, p.cl, C.icur, vrel, E, STATE,
               offset, C.iprog, C.lpu, status);
        if (status < 0) return fail();
        add6(fwave, part);
        if (dynamic && set.given()) {
          CALSFC(fs, set, cads, vrel, gc, elev, E, cz, C.lpu, status);
          if (status < 0) return fail();
        }
        // The wind is left out, so FTOT does not contain FWIND.
        for (std::size_t i = 0; i < 6; ++i) elem[i] += fv[i] + fwave[i] + fs[i];
        add6(FVOL, fv);
        add6(FWAVE, fwave);
        add6(FSLAM, fs);

        if (pub.on) {
          pub.point(g1);
          // The first component counts for a fixed element alone. Wave plus depth-table force (12,
          // 3, 4) is published as 13 there and as 5 for a strip, before the factor.
          const float fx = fixed ? fwave[0] + fs[0] : 0.0f;
          const float fy = fwave[1] + fs[1], fz = fwave[2] + fs[2];
          pub.value(std::sqrt(static_cast<double>(fx) * fx + static_cast<double>(fy) * fy +
                              static_cast<double>(fz) * fz) *
                    force_factor);
        }
      }
      // Closes the element: four strips give five points but four values.
      if (pub.on) pub.point(last_end);
      add6(FTOT, elem);
    }
    if (pub.on) {
      const I32 object = hla.slender_groups.at(IBODY, grp);
      // Tested after the group's loads are summed, so a refused group is already in the totals.
      if (object < 0 || !pub.room) return fail();
      hla_publish_slender(object,
                          std::span(hla.points).first(3 * static_cast<std::size_t>(pub.npoints)),
                          std::span(hla.values).first(static_cast<std::size_t>(pub.nvalues)),
                          status);
      if (status != 0) return fail();
    }
  }
}

}  // namespace orva
