// Generic external control systems of the bodies (GENE EXTE CONT): read into the control
// records KGEC and RGEC, and after reading their named entities turned into numbers.
#pragma once

#include <cstdint>

#include "base/views.h"

namespace orva {

// Reads one GENE EXTE CONT sub-group after its keyword card. IREAD 1 counts: the record's
// integer and real words are added to ISYS words 242 and 243. IREAD 2 stores the system under
// the KGEC cursor and moves the cursor on; every store is checked against the counted room
// first. NGEC, the count of control systems, grows by one per group in both passes. IFILE and
// IRESU: print amounts for the print file and the screen (ITERM); IPRINT is not used. The
// status is the body's running error count, lowered by one at an error, after which the
// reader returns at once.
void REGEC(std::int32_t IREAD, std::int32_t& NGEC, View1<std::int32_t> ISYS,
           View1<std::int32_t> KGEC, View1<float> RGEC, std::int32_t IFILE, std::int32_t IRESU,
           std::int32_t IPRINT, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// After reading: turns each feedback and measurement entity of the NGEC systems from its pair
// of names (namespace 24) into the entity's type code and the object's number in its own
// namespace, and checks that every driven winch is the "EXT" winch of a coupling point (KCOP,
// NCOP records of NIKCOP words) that one system alone drives. RGEC, NKGEC, NRGEC and the four
// print switches are not used. Prints only its errors; the status is lowered by one at the
// first error, where the check stops.
void REGEC_POST(View1<std::int32_t> KGEC, View1<const float> RGEC, std::int32_t NKGEC,
                std::int32_t NRGEC, std::int32_t NGEC, View1<const std::int32_t> KCOP,
                std::int32_t NIKCOP, std::int32_t NCOP, std::int32_t IPRI1, std::int32_t IPRI2,
                std::int32_t IPRI3, std::int32_t IPRI4, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
