// The points of a snapshot: every instant's bodies (their outline curves), positioning elements
// (fairlead to anchor), couplings (end to end) and wave points placed in global coordinates and
// appended, projected, to the plot arrays; for the outside viewer GLview the geometry of the
// first instant ("ani.geo") and the motion of every point ("ani.txt").
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The data-base arrays a snapshot reads: ISYS (11), KBDY (20), POSINI (22), RELM (42), KCPL
// (53), RCPL (54), and the geometry IDCURV (18), IDPNT (19), GEOM (23).
struct SnapshotSystem {
  std::span<const std::int32_t> isys, kbdy;
  std::span<const float> posini, relm;
  std::span<const std::int32_t> kcpl;
  std::span<const double> rcpl;
  std::span<const std::int32_t> idcurv, idpnt;
  std::span<const float> geom;
};

// The plot arrays: abscissa, ordinate and (projection 4) the third coordinate.
struct SnapshotPlot {
  std::span<float> x, y, z;
};

// The wave points of a dynamic snapshot with the wave flag: NWAV along-line points by
// NPERP parallel lines, (x, y) of wave point k at 2k - 1, 2k of POINTS, its elevation at instant
// n at (k - 1) * instants + n of ELEVATIONS.
struct SnapshotWaves {
  bool on = false;
  std::int32_t nwav = 0, nperp = 1;
  std::span<const float> elevations, points;
};

// Numbers of a body's curves and points, and of the couplings a snapshot can draw (kinds 1 and
// 2; the others have no attachment points to draw).
std::int32_t body_curves(const SnapshotSystem& sys, std::int32_t ibdy);
std::int32_t body_points(const SnapshotSystem& sys, std::int32_t ibdy);
std::int32_t body_elements(const SnapshotSystem& sys, std::int32_t ibdy);
std::int32_t body_couplings(const SnapshotSystem& sys, std::int32_t ibdy);
std::int32_t drawn_couplings(const SnapshotSystem& sys);

// Stores the projection of (X, Y, Z) at point IP and advances IP: projection 1 (y, z), 2 (x, z),
// 3 (x, y), 4 (x, y, z). ierr 0, or -1 with ERRMES "PLOARR" when IP is beyond the arrays.
void PLOARR(std::int32_t IPROJ, std::int32_t& IP, float X, float Y, float Z,
            const SnapshotPlot& plot, std::int32_t LPU, std::int32_t& ierr);

// Appends one instant: the shown bodies' curves, with NELM > 0 their elements, with NCPL > 0
// and all bodies shown the couplings. POS: six values per body, MAT: nine per body (column by
// column). ierr 0, or -1 with ERRMES "PL1STP".
void PL1STP(std::int32_t& IP, std::int32_t JBDY, std::span<const float> POS,
            std::span<const float> MAT, std::int32_t IPROJ, std::int32_t NELM, std::int32_t NCPL,
            const SnapshotSystem& sys, std::int32_t NBDY, const SnapshotPlot& plot,
            std::int32_t LPU, std::int32_t& ierr);

// Every instant of a snapshot. MODRES 2: the initial positions; MODRES 3: instant s takes
// component c of body b from the series at column ISEL(6(b - 1) + c) (0: the initial value),
// row s of LDIM. With GLVIEW the first instant goes through GLGEO, which writes "ani.geo" on
// UNIT. POS and MAT are work arrays of 6 and 9 per body. ierr 0, or -1 with ERRMES "GETGEO".
void GETGEO(std::int32_t JBDY, std::int32_t IPROJ, std::int32_t MODRES, std::int32_t NELM,
            std::int32_t NCPL, std::int32_t NINST, std::int32_t NBDY, const SnapshotSystem& sys,
            std::span<const std::int32_t> ISEL, std::span<const float> SERIES, std::int32_t LDIM,
            std::span<float> POS, std::span<float> MAT, const SnapshotPlot& plot,
            const SnapshotWaves& waves, bool GLVIEW, std::span<std::int32_t> PARTS,
            std::span<std::int32_t> CONNEC, std::int32_t UNIT, std::int32_t LPU,
            std::int32_t& ierr);

// The first instant for GLview: appended as PL1STP and GETGEO do, and "ani.geo" written (through
// a temporary file beside it) on UNIT. ierr 0, or -1 with ERRMES "GLGEO".
void GLGEO(std::int32_t& IP, std::int32_t JBDY, std::span<const float> POS,
           std::span<const float> MAT, std::int32_t IPROJ, std::int32_t NELM, std::int32_t NCPL,
           const SnapshotSystem& sys, std::int32_t NBDY, const SnapshotPlot& plot,
           const SnapshotWaves& waves, std::int32_t NINST, std::span<std::int32_t> PARTS,
           std::span<std::int32_t> CONNEC, std::int32_t UNIT, std::int32_t LPU,
           std::int32_t& ierr);

// "ani.txt" on UNIT: the instants and points of one instant, then the displacement of every
// point from its first-instant place, instant by instant (the plot arrays are changed so).
// ierr 0, or -1 with ERRMES "GLPRI".
void GLPRI(std::int32_t NINST, std::int32_t NPTOT, const SnapshotPlot& plot, std::int32_t UNIT,
           std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
