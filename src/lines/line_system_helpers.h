// What the general line-system solver does around each cable analysis of a line system: the
// current rows the cable solver reads (CABLE_CURRENT), the stage arrays and constants of the
// analysis (CABLE_RUNPARAM) and the coupling of a line end to its body (FEBODY).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Current rows over the nnod nodes (levels zlev, velocities ux, uy, uz). Static analysis
// (imode 0) or no relative velocity (irelv 0): the current field's depth profile at (0, 0),
// LCUR 1 with NCUR = min(nnod, field levels), at least 2; without a current (icur < 1) LCUR =
// NCUR = 0. Dynamic analysis with irelv 1: one row per node of the current at the node less the
// node's velocity (x - xprev) / dt, LCUR -1, NCUR nnod; iupd 1 then copies x into xprev. Other
// non-zero imode / irelv: no current. ierr -1 when the current field fails.
void CABLE_CURRENT(std::int32_t imode, std::int32_t irelv, float time, float dt,
                   std::int32_t iupd, std::int32_t icur, std::span<const double> x,
                   std::span<double> xprev, std::int32_t nnod, std::int32_t& LCUR,
                   std::int32_t& NCUR, std::span<float> zlev, std::span<float> ux,
                   std::span<float> uy, std::span<float> uz, std::int32_t iunit,
                   std::int32_t& ierr);

// Stage arrays of both stages (rincr 8, istage 6, rstage 10 values) and the analysis constants
// from the line-system record irec (static words 14-16 for imode 0, dynamic 17-19 otherwise,
// maxit word 20), the bottom record and the tolerance pair (tolinc, tolnor). With ibot > 0 the
// lumping factors and the largest number of lumping increments come from bottom words 10-12.
void CABLE_RUNPARAM(std::int32_t imode, std::int32_t ibot, std::span<const std::int32_t> irec,
                    std::span<const float> bottom, std::span<const float> tolpair,
                    std::span<float> rincr, std::span<std::int32_t> istage,
                    std::span<float> rstage, float& tolnor, float& acc, std::int32_t& inorm,
                    std::int32_t& icon, std::int32_t& iconst, float& rlfac0, float& rlfacf,
                    std::int32_t& maxlump);

// One line end and its body (position and angles pos): mode 1 puts the connected node at the
// attachment point; mode 2 turns the element end force into the end's result record (tension,
// global and body-axis force), the channel record chan (tension, body force, moment) and adds
// force and moment to the body's line forces fbody. Cannot fail.
void FEBODY(std::int32_t mode, std::span<const float> pos, std::span<const std::int32_t> iconn,
            std::span<float> rres, std::span<float> fbody, std::span<double> x,
            std::span<const double> fel, std::span<float> chan, std::int32_t iunit,
            std::int32_t& ierr);

}  // namespace orva
