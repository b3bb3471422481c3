// SMAL BODY HYDR: the hydrodynamic data of a small body, with its depth table, its soil
// penetration model (SOIL PENE) and its diffracted-wave application.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads one SMAL BODY HYDR group (keyword card read) in scan ISCAN (1 counts, 2 stores) and
// leaves the first card after the group current.
//   RSML    the body's part (empty in the first scan); TXSML its 30 text words
//   NWORDS  out: RSML words (22 + 11 NDEPTH + 5 NDFRIC + 4 NDCAP)
//   NDEPTH, IDREF, ISOIL, NDFRIC, NDCAP, ISOILX  out: the counts and model words
//   IFLAG   the body's small-body flag: 0 before the group, -1 while read or flagged, 1 read
//   KDWAP   in/out: running position in KDWA; KDWA whole; NKDWA out: the application's words
//   IBDTYP  the body type (only a small body, type 3, may have an application)
//   RHOW    the water density (the soil may not be lighter)
void RERSML(std::span<float> RSML, std::span<std::int32_t> TXSML, std::int32_t& NWORDS,
            std::int32_t& NDEPTH, std::int32_t& IDREF, std::int32_t& ISOIL, std::int32_t& NDFRIC,
            std::int32_t& NDCAP, std::int32_t& IFLAG, std::int32_t& KDWAP,
            std::span<std::int32_t> KDWA, std::int32_t& NKDWA, std::int32_t& ISOILX,
            std::int32_t ISCAN, std::int32_t IBDTYP, float RHOW, std::int32_t IFILE,
            std::int32_t IQUIET, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
