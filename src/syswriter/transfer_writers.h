// Writers of a body's frequency- and direction-dependent groups as card images, on the
// conventions of the body group writers.
#pragma once

#include <cstdint>
#include <span>

#include "syswriter/card_sink.h"

namespace orva {

// ITYPE 1 wave force, 2 motion, 3 the riser program's layout (rotations scaled by the wave
// number at gravity G and depth DEPTH).
void WRTRAN(std::int32_t ITYPE, std::span<const std::int32_t> TXT, std::span<const float> DATA,
            std::int32_t NDIR, std::int32_t NFRE, std::span<const std::int32_t> IPOS,
            std::int32_t ISYM, std::int32_t NCHW, float G, float DEPTH, LineSink& out,
            std::int32_t lunpri, int& ierr);
void WRDRFO(std::span<const std::int32_t> TXT, std::span<const float> DATA, std::int32_t NDIR,
            std::int32_t NFRE, std::span<const std::int32_t> IPOS, std::int32_t ISYM,
            std::span<const std::int32_t> IDOF, std::int32_t NCHW, LineSink& out,
            std::int32_t lunpri, int& ierr);
// idx: the body index table (array 20), stat: the body status table (array 21).
void WRQTF(std::span<const std::int32_t> TXT, std::span<const float> DATA, std::int32_t NDQTF1,
           std::int32_t NDQTF2, std::int32_t NWQTF1, std::int32_t NWQTF2,
           std::span<const float> RING, std::int32_t IRING, std::int32_t NCRING,
           std::int32_t NWRING, std::span<const std::int32_t> idx,
           std::span<const std::int32_t> stat, std::int32_t NCHW, LineSink& out,
           std::int32_t lunpri, int& ierr);
void WRWAD2(std::span<const std::int32_t> TXT, std::span<const float> DATA, std::int32_t NDDDIR,
            std::int32_t NDDFRE, std::int32_t ISYM, std::span<const std::int32_t> IPOS,
            std::int32_t ICOF, std::int32_t NCHW, LineSink& out, std::int32_t lunpri, int& ierr);

}  // namespace orva
