// Linear and quadratic damping of one body: a 6 x 6 matrix of coefficients each.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads LINE DAMP (KIND 1) or QUAD DAMP (KIND 2), its keyword card read. DMP: the body's 36
// words of DMPL or DMPQ, element (i, j) at word i + 6 (j - 1), stored as read; a row item left
// out keeps the word's value. ITXDMP: the 30 description words. IFLAG: the body's flag (0 not
// read, -1 begun or failed, 1 read). NWORDS: 36 in both scans. The first scan passes empty
// spans. The status is the shared error count.
void REDMP(std::span<float> DMP, std::span<std::int32_t> ITXDMP, std::int32_t& IFLAG,
           std::int32_t& NWORDS, std::int32_t KIND, std::int32_t IPASS, std::int32_t IFILE,
           std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
