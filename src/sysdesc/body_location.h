// Body location data: the initial position of one body in the global frame.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads BODY LOCA DATA (its keyword card read) into the body's six POSINI words: X, Y, Z and
// the three rotations in radians, wrapped into -pi..pi. IFLAG: the body's location flag (0 not
// read, -1 begun or failed, 1 read). The first scan passes the group over.
void RELOCA(std::span<float> POSINI, std::int32_t& IFLAG, std::int32_t ISCAN, std::int32_t IBDTYP,
            std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
