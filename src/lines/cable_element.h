// Two-node elastic catenary elements of the cable model: distributed loads from weight,
// buoyancy and current drag, the exact element equilibrium in its own vertical plane, the 6 x 6
// tangent stiffness, and their assembly into band equations; with the bottom load modification.
// Loads and model data are single precision, geometry, forces and matrices double.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// Current components at depth z (above 0: none) from ncur rows, linear in the level column
// and held at the end rows.
void ZCURINT2(std::span<const float> ux, std::span<const float> uy, std::span<const float> lev,
              std::int32_t ncur, float z, float& cx, float& cy);
void ZCURINT3(std::span<const float> ux, std::span<const float> uy, std::span<const float> uz,
              std::span<const float> lev, std::int32_t ncur, float z, float& cx, float& cy,
              float& cz);
// Distributed load of one element: drag of the current on its submerged share plus buoyancy
// minus weight. Coincident ends take no drag.
void TESLO3C3(float x1, float x2, float y1, float y2, float z1, float z2, float weight,
              float buoyancy, float cdn, float cdt, float ux, float uy, float uz, float& qx,
              float& qy, float& qz);
// Loads q (three per element) of every element in the present geometry. Current-type code 1:
// horizontal current by depth, 2: three components by depth, -1: current given per node.
void STALO3(std::int32_t nel, std::span<const std::int32_t> icrsmt, std::span<const double> x,
            std::span<const float> cuxvel, std::span<const float> cuyvel,
            std::span<const float> cuzvel, std::span<const float> curlev, std::int32_t ncur,
            std::int32_t icurty, std::span<const float> crs, std::int32_t lrec,
            std::span<const std::int32_t> inod, std::span<float> q);
// Flagged elements keep the share f of their load; the rest goes to their end nodes.
void LOADMOD(std::int32_t nel, std::span<const std::int32_t> inod, float f,
             std::span<const std::int32_t> flags, std::span<const std::int32_t> eqn,
             std::span<const float> eleng, std::span<double> r, std::span<float> q);

// Load modification of element iel: it keeps the share f of its load q; nodal gets the removed
// share times half its length L for each end node.
void split_element_load(std::span<float> q, std::int32_t iel, float f, float L,
                        std::span<double, 6> nodal);

// Local frame of an element under load q (ez against the load, ex along the chord's remainder)
// with |q|, and the chord's components X (>= 0) and Z in it. A vanishing load takes the frame of
// a light element under weight (ez up).
void DDVXYZ(double qx, double qy, double qz, double x1, double y1, double z1, double x2, double y2,
            double z2, std::span<double, 3> ex, std::span<double, 3> ey, std::span<double, 3> ez,
            double& w, double& X, double& Z);
void DDVXZ(double qx, double qy, double qz, double x1, double y1, double z1, double x2, double y2,
           double z2, std::span<double, 3> ex, std::span<double, 3> ez, double& w, double& X,
           double& Z);
// Chord (X, Z) and far-end forces of an elastic catenary with end forces H, V at node 1.
void DLOCAB(double H, double V, double w, double L, double EA, double& H2, double& V2, double& X,
            double& Z);
// Flexibility d(X, Z)/d(H, V).
void DCAJAC(double w, double L, double EA, double X, double H, double V, double H2, double V2,
            double& F11, double& F12, double& F21, double& F22);
// Tension of a taut extensible cable of chord S under the transverse load w.
void CAELAR(double w, double L, double EA, double S, double& T);
void CAELA(double w, double L, double EA, double S, double& T);
// Local equilibrium of one element: H, V (in: ignored, out: node 1's forces on the element),
// H2, V2 at node 2, and the 2 x 2 matrix K = F^-1 (code 1) or F (code 2). ierr -1 when the
// iteration does not converge in 60 evaluations (reported on iunit when it is at least 1).
void LOCAFX(double w, double L, double EA, double& X, double Z, double acc, std::int32_t icode,
            double& H, double& V, double& H2, double& V2, std::span<double, 4> K,
            std::int32_t iunit, std::int32_t& ierr);
// One element in global coordinates: end forces on the element and, for a code other than 0,
// the 6 x 6 stiffness (node 1 then node 2, column-major).
void CAST3D(double qx, double qy, double qz, double x1, double y1, double z1, double x2, double y2,
            double z2, std::int32_t icode, double L, double EA, double acc, std::span<double, 36> s,
            double& f1x, double& f1y, double& f1z, double& f2x, double& f2y, double& f2z,
            std::int32_t iunit, std::int32_t& ierr);
// Element loop into band equations: switches for the stiffness, the residual (forces on the
// nodes), keeping the end forces (six per element in fel) and the element matrices (nine per
// element in emat).
void CABSK3(std::int32_t istif, std::int32_t ires, std::int32_t iforc, std::int32_t imat,
            std::int32_t nel, std::span<const float> eleng, std::span<const std::int32_t> icrsmt,
            std::span<const float> ea, std::int32_t neq, std::span<const float> q,
            std::span<const std::int32_t> inod, std::span<const double> x, double acc,
            std::span<const std::int32_t> eqn, std::span<double> band, std::span<double> r,
            std::span<double> fel, std::span<double> emat, std::int32_t iunit, std::int32_t& ierr);

// The heading of a failing routine of the cable library on iunit: an empty line, then
// "     ** Error in routine NAME **".
void cable_error_heading(std::int32_t iunit, std::string_view routine);

}  // namespace orva
