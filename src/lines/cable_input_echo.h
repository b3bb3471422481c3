// Echo of one static cable analysis model before it runs: the printed report (iecho 1) and the
// generated input deck (igen 1), both on iunit. Changes nothing and reports no status.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The model by the solver's arrays: cross-section table crs with leading dimension ldcrs (w, b,
// cdn, cdt per type); idof three status codes per node; bottom the nine bottom values; per
// load case (two with a bottom, else one) istage (maxit, idiag, incmet), rstage (cofac, vafac,
// ipred, pred, astif) and rincr (ds, tolinc, dsmin, dsmax); linend and ielrng two per line.
void PRICAS(std::int32_t iprint, std::int32_t nel, std::int32_t ldcrs, std::int32_t ncur,
            std::span<const std::int32_t> icrsmt, std::span<const float> crs,
            std::span<const float> ea, std::span<const float> eleng, std::span<const float> cuxvel,
            std::span<const float> cuyvel, std::span<const float> curlev, std::span<const double> x,
            std::span<const std::int32_t> inod, std::span<const std::int32_t> idof,
            std::int32_t ibot, std::span<const float> bottom, std::int32_t nnod,
            std::int32_t nsprit, std::int32_t nspri, std::span<const std::int32_t> spring,
            std::span<const std::int32_t> sprtyp, std::span<const double> sprtab,
            std::int32_t nbody, std::int32_t nbtyp, std::int32_t nforc,
            std::span<const std::int32_t> fdof, std::span<const double> force,
            std::span<const std::int32_t> body, std::span<const float> btypes, float acc,
            std::int32_t inorm, float tolnor, std::span<const std::int32_t> istage,
            std::span<const float> rstage, std::span<const float> rincr, std::int32_t icon,
            std::int32_t nlin, std::int32_t nlino, std::span<const std::int32_t> linend,
            std::span<const std::int32_t> ielrng, std::int32_t iecho, std::int32_t igen,
            std::int32_t iunit);

}  // namespace orva
