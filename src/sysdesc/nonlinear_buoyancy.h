// NONL BUOY CORR: the nonlinear correction of restoring and wave forces of one body on the
// instantaneous wetted panels of a panel geometry file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Reads one NONL BUOY CORR sub-group of body IBDY after its keyword card (storing pass only).
// RECORD: the body's correction record (7 words written: the geometry file's number in the
// file-name namespace, XGEO, YGEO, ZGEO, ZMIN, ZMAX, water level 0). NCOUNT: the bodies read with
// the correction so far in this reading; raised by one and written into NBCBDY(IBDY). IPRT: the
// test-print amount of "NBC". The file name is the card's first item and the rest of the card
// verbatim ("/", "$" and "&" included). ierr: 0, or -1 after an error (reported through ERRMES
// "RERESW"; the caller counts it), or the status of a description line that failed to read.
void RERESW(std::span<float> RECORD, std::int32_t IBDY, std::span<std::int32_t> NBCBDY,
            std::int32_t& NCOUNT, std::int32_t& IPRT, std::int32_t IFILE, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
