// The current force coefficients of a body: LINE CURR COEF and QUAD CURR COEF sub-groups, six
// coefficients per relative current direction, completed to the full circle for symmetric bodies
// in the static program.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads one LINE CURR COEF (KIND 1) or QUAD CURR COEF (KIND 2) sub-group after its keyword card.
// CCO: the body's coefficient words (C1CO or C2CO): for KIND 2 the strip model, vessel length and
// length to the motion origin, then seven blocks of NDIR values (directions in radians, then
// coefficients 1..6). ITXCO: the 30 description words. FLAG: the body's read flag (0 not read,
// -1 begun or failed, 1 read). IPROG 1 keeps a symmetric table as given; otherwise it is completed
// to the full circle. Results: NDIR directions, NWORDS words, the symmetry code ICUSYM and, for
// KIND 2, the strip model ISTRIP. In scan 1 only NDIR and NWORDS are counted. The status is the
// reader's shared error count.
void RECUCO(std::span<float> CCO, std::span<std::int32_t> ITXCO, std::int32_t& NDIR,
            std::int32_t& NWORDS, std::int32_t& FLAG, std::int32_t KIND, std::int32_t IPROG,
            std::int32_t& ICUSYM, std::int32_t& ISTRIP, std::int32_t ISCAN, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
