// Nodal contributions to the cable equations besides the elements: contact with a plane sea
// bottom (a one-sided spring along its normal), nonlinear springs on single nodal freedoms and
// small attached bodies (weight, buoyancy, current drag); and the flags of the elements that
// rest on the bottom. Band-storage variants.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// k n n' (order 3) or the two-node spring [[k n n', -k n n'], [-k n n', k n n']] (order 6);
// other orders leave s alone.
void SPREL3(double k, double nx, double ny, double nz, std::int32_t order, std::span<double> s);
// Every node on or below the plane an x + bn y + cn z + d = 0 (normal into the water) takes the
// stiffness bostif m m' and the force -g bostif m (m the unit normal, g the signed distance).
// Nothing for bostif <= 0.
void BOTCONT(std::int32_t nnod, std::int32_t neq, std::span<const std::int32_t> eqn,
             std::span<const double> x, double an, double bn, double cn, double d, double bostif,
             std::span<double> band, std::span<double> r);
// Elements with flag 0 or 1 get 1 when an end node lies within tol of the bottom, else 0.
void BOTLOAD(std::int32_t nnod, std::int32_t nel, std::span<const std::int32_t> inod,
             std::span<const double> x, double an, double bn, double cn, double d, double tol,
             std::span<std::int32_t> flags);
// Force f and |slope| k of a spring table at coordinate xv: one point a linear spring of slope
// force(1) about coord(1), two or more linear in the table (ends extended), none 0.
void DSPRIFO(std::int32_t nsp, std::span<const double> coord, std::span<const double> force,
             double xv, double& f, double& k);
void DADSPRI(std::int32_t unused, std::int32_t idof, std::int32_t nsp,
             std::span<const double> coord, std::span<const double> force,
             std::span<const double> x, std::span<const std::int32_t> eqn, std::span<double> band,
             std::span<double> r);
// Springs: two integers each (nodal freedom, type); types: two integers each (points, start in
// the tables); tables: per type the forces, then the coordinates.
void SPRISK(std::int32_t nspri, std::span<const std::int32_t> spring,
            std::span<const std::int32_t> types, std::span<const double> tables, std::int32_t neq,
            std::span<const double> x, std::span<const std::int32_t> eqn, std::span<double> band,
            std::span<double> r);
// Force of one body at depth z in the current (ux, uy, uz).
void BDYFOR3(float ux, float uy, float uz, float weight, float buoyancy, float drag, float z,
             float& fx, float& fy, float& fz);
// Bodies: two integers each (node, type); types: weight, buoyancy, drag coefficient.
void ABODY3(std::span<const double> x, std::span<const float> cuxvel, std::span<const float> cuyvel,
            std::span<const float> cuzvel, std::span<const float> curlev, std::int32_t ncur,
            std::int32_t icurty, std::span<const std::int32_t> eqn, std::int32_t nbody,
            std::span<const std::int32_t> body, std::span<const float> btypes, std::span<double> r);

}  // namespace orva
