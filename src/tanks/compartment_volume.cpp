/*
 * Integrates the portions of a tank once and folds the stored results into its compartments.
 * XVOLADM fills m.porres and PPVOL; COMPOR and COMPLIM work from those values, so these must be
 * filled first, while neither of the two needs the other. Apart from PPVOL the portion results
 * carry no tank index and hold one tank at a time. Both folding steps walk the signed list CMPLST
 * with the kinds in CMPKND: 1 as entered, -1 mirrored in y, 2 both sides, 3 a cone.
 */
#include "tanks/compartment_volume.h"

#include <array>
#include <cmath>

#include "base/views.h"
#include "tanks/portion_integration.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {

void XVOLADM(std::int32_t ITANK) {
  TankModel& m = tank_model();
  PortionResults& r = m.porres;
  const std::int32_t t = ITANK;
  std::array<float, 6> ext{};
  const View1<float> e(ext);
  for (std::int32_t k = 1; k <= m.TKNPLP(t); ++k) {
    float v = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
    // The extents come back as x min, x max, z min, y max, z max, y min, which is why the y pair
    // is split in the copies below.
    PORINT(t, k, v, x, y, z, ext, 0, false, 3);
    View1<float>(r.PPXMIN)(k) = e(1);
    View1<float>(r.PPXMAX)(k) = e(2);
    View1<float>(r.PPZMIN)(k) = e(3);
    View1<float>(r.PPYMAX)(k) = e(4);
    View1<float>(r.PPZMAX)(k) = e(5);
    View1<float>(r.PPYMIN)(k) = e(6);
    m.PPVOL(k, t) = v;
    View1<float>(r.PPXG)(k) = x;
    View1<float>(r.PPYG)(k) = y;
    View1<float>(r.PPZG)(k) = z;
  }
  for (std::int32_t k = 1; k <= m.TKNCON(t); ++k) {
    float v = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
    // A cone without sections gets zero volume and centroid; its extents are not written.
    if (m.CNNSEC(k, t) > 0) {
      PORINT(t, k, v, x, y, z, ext, 0, true, 3);
      View1<float>(r.CPXMIN)(k) = e(1);
      View1<float>(r.CPXMAX)(k) = e(2);
      View1<float>(r.CPZMIN)(k) = e(3);
      View1<float>(r.CPYMAX)(k) = e(4);
      View1<float>(r.CPZMAX)(k) = e(5);
      View1<float>(r.CPYMIN)(k) = e(6);
    }
    View1<float>(r.CPVOL)(k) = v;
    View1<float>(r.CPXG)(k) = x;
    View1<float>(r.CPYG)(k) = y;
    View1<float>(r.CPZG)(k) = z;
  }
  COMPOR(t);
  COMPLIM(t, 0);
}

void COMPOR(std::int32_t ITANK) {
  TankModel& m = tank_model();
  PortionResults& r = m.porres;
  const std::int32_t t = ITANK;
  if (m.cmphdr.NCOMP == 0) {
    m.CMVOL(1, t) = m.CMXCG(1, t) = m.CMYCG(1, t) = m.CMZCG(1, t) = 0.0f;
    return;
  }
  for (std::int32_t i = 1; i <= m.cmphdr.NCOMP; ++i) {
    m.CMVOL(i, t) = 0.0f;
    float vol = 0.0f, mx = 0.0f, my = 0.0f, mz = 0.0f;
    bool negative = false;
    for (std::int32_t j = 1; j <= m.MAXCPE && !negative; ++j) {
      const std::int32_t entry = m.CMPLST(i, j, t);
      const std::int32_t p = entry < 0 ? -entry : entry;
      // A zero entry is a gap and not the end of the list, so the scan goes on to MAXCPE.
      if (p == 0) continue;
      const float s = entry < 0 ? -1.0f : 1.0f;
      const std::int32_t kind = m.CMPKND(i, j, t);
      const float v = kind == 3 ? View1<float>(r.CPVOL)(p) : m.PPVOL(p, t);
      // The sums so far are dropped: the compartment is only marked and its earlier centroid
      // stays.
      if (v < 0.0f) {
        negative = true;
        break;
      }
      if (kind == 2 || kind == 1 || kind == -1) {
        // Kind 2 doubles the portion and adds no y moment, since the two halves cancel: volume 24
        // at y 1.5 gives 48 and 0, where kind -1 gives 24 and -36.
        const float f = kind == 2 ? 2.0f : 1.0f;
        vol += f * v * s;
        mx += f * v * s * View1<float>(r.PPXG)(p);
        mz += f * v * s * View1<float>(r.PPZG)(p);
        if (kind == 1) my += v * s * View1<float>(r.PPYG)(p);
        if (kind == -1) my -= v * s * View1<float>(r.PPYG)(p);
      } else if (kind == 3) {
        vol += v * s;
        mx += v * s * View1<float>(r.CPXG)(p);
        my += v * s * View1<float>(r.CPYG)(p);
        mz += v * s * View1<float>(r.CPZG)(p);
      }
    }
    if (negative) {
      m.CMVOL(i, t) = -10.0f;
      continue;
    }
    // A list that adds nothing ends here, which avoids dividing by a zero volume.
    if (EQU4(vol, 0.0f)) {
      m.CMXCG(i, t) = m.CMYCG(i, t) = m.CMZCG(i, t) = 0.0f;
    } else {
      m.CMXCG(i, t) = mx / vol;
      m.CMYCG(i, t) = my / vol;
      m.CMZCG(i, t) = mz / vol;
    }
    m.CMVOL(i, t) = vol;
  }
}

void COMPLIM(std::int32_t ITANK, std::int32_t ICOMP) {
  TankModel& m = tank_model();
  PortionResults& r = m.porres;
  const std::int32_t t = ITANK;
  const std::int32_t from = ICOMP == 0 ? 1 : ICOMP, to = ICOMP == 0 ? m.cmphdr.NCOMP : ICOMP;
  for (std::int32_t i = from; i <= to; ++i) {
    // Inverted start values let the first portion replace both ends; without a portion they stay
    // as they are.
    float xmin = 10000.0f, xmax = -10000.0f, zmin = 10000.0f, zmax = -10000.0f, ymax = -10000.0f,
          ymin = 10000.0f;
    const auto widen = [](float& lo, float& hi, float a, float b) {
      lo = std::fmin(lo, a);
      hi = std::fmax(hi, b);
    };
    for (std::int32_t j = 1; j <= m.MAXCPE; ++j) {
      const std::int32_t p = std::abs(m.CMPLST(i, j, t));
      if (p == 0) continue;
      const std::int32_t kind = m.CMPKND(i, j, t);
      if (kind != 3) {
        widen(xmin, xmax, View1<float>(r.PPXMIN)(p), View1<float>(r.PPXMAX)(p));
        widen(zmin, zmax, View1<float>(r.PPZMIN)(p), View1<float>(r.PPZMAX)(p));
        const float yhi = View1<float>(r.PPYMAX)(p), ylo = View1<float>(r.PPYMIN)(p);
        // For y from 1 to 3, kind 2 spans -3 to 3 and kind -1 spans -3 to -1, the two ends
        // swapping roles under the mirror.
        if (kind == 2) {
          widen(ymin, ymax, -yhi, yhi);
        } else if (kind == -1) {
          widen(ymin, ymax, -yhi, -ylo);
        } else if (kind == 1) {
          widen(ymin, ymax, ylo, yhi);
        }
      } else {
        widen(xmin, xmax, View1<float>(r.CPXMIN)(p), View1<float>(r.CPXMAX)(p));
        widen(zmin, zmax, View1<float>(r.CPZMIN)(p), View1<float>(r.CPZMAX)(p));
        widen(ymin, ymax, View1<float>(r.CPYMIN)(p), View1<float>(r.CPYMAX)(p));
      }
    }
    m.CMXMIN(i, t) = xmin;
    m.CMXMAX(i, t) = xmax;
    m.CMZMIN(i, t) = zmin;
    m.CMZMAX(i, t) = zmax;
    m.CMYMAX(i, t) = ymax;
    m.CMYMIN(i, t) = ymin;
    // The magnitude is tested, so the -20000 of an empty compartment becomes 999.99 just as a
    // length of 1100 does.
    const auto length = [](float v) { return std::fabs(v) > 999.0f ? 999.99f : v; };
    m.CMLEN(i, t) = length(xmax - xmin);
    m.CMBRE(i, t) = length(ymax - ymin);
    m.CMHEI(i, t) = length(zmax - zmin);
  }
}

}  // namespace orva
