// The element, load-modification, bottom-contact and spring routines of the cable model in
// skyline storage, assembling through the equation-assembly routines (ADDEM, ADDEV) of the
// finite-element model of a line system: cable elements are two-node elements, springs and
// bottom contact one-node elements of that model. Every routine stops at the first assembly
// error with status -1.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The assembly description handed through unchanged: MNPC and its element pointers MPELND,
// the equation code per freedom MEQDOF, MPAR, the first freedom of each node MPNDOF, the
// constraints MPMCEQ, MCEQDF, TCEQ and the diagonal positions MSKY.
struct SkylineModel {
  std::span<const std::int32_t> mnpc;
  std::span<const std::int32_t> meqdof;
  std::span<const std::int32_t> mpar;
  std::span<const std::int32_t> mpndof;
  std::span<const std::int32_t> mpelnd;
  std::span<const std::int32_t> mpmceq;
  std::span<const std::int32_t> mceqdf;
  std::span<const double> tceq;
  std::span<const std::int32_t> msky;
};

void LOADMOD_2(std::int32_t nel, float f, std::span<const std::int32_t> flags,
               std::span<const float> eleng, const SkylineModel& m, std::span<double> r,
               std::span<float> q, std::int32_t iunit, std::int32_t& ierr);
void CABSK3_2(std::int32_t istif, std::int32_t ires, std::int32_t iforc, std::int32_t imat,
              std::int32_t nel, std::span<const float> eleng, std::span<const std::int32_t> icrsmt,
              std::span<const float> ea, std::span<const float> q, const SkylineModel& m,
              std::span<const double> x, double acc, std::span<double> sm, std::span<double> r,
              std::span<double> fel, std::span<double> emat, std::int32_t iunit,
              std::int32_t& ierr);
// Contact over the listed one-node bottom elements; bostif <= 0 adds nothing, as in band
// storage.
void BOTCONT_2(std::int32_t nbotel, std::span<const std::int32_t> botel,
               std::span<const float> bottom, std::span<double> sm, std::span<double> r,
               std::span<const double> x, const SkylineModel& m, std::int32_t nnod,
               std::int32_t iunit, std::int32_t& ierr);
// Springs: three integers each (freedom in the model's numbering, type, one-node element).
void SPRISK_2(std::int32_t nspri, std::span<const std::int32_t> spring,
              std::span<const std::int32_t> types, std::span<const double> tables,
              std::span<double> sm, std::span<double> r, std::span<const double> x,
              const SkylineModel& m, std::int32_t nnod, std::int32_t iunit, std::int32_t& ierr);

}  // namespace orva
