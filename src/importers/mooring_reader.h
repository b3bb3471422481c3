// Reader of a whole old TANDRE mooring-input file: its keyword lines, the sections they open,
// the mandatory sections, the cross-references between sections and the breaking loads of the
// lines, into the caller's tables.
#pragma once

#include <cstdint>
#include <string>

#include "base/views.h"
#include "importers/mooring_sections.h"

namespace orva {

// Reads the file open on IUNIT (formatted, sequential, at its start) up to its "END" line, the
// first error or its end; the file stays open. Messages go to IMSG. LINE is the line buffer; the
// scratch arrays hold 8 elements (LIMITS 2 x 8, CVAL texts of at least 16 characters). The counts
// read are written into t.MOODIM and the breaking loads completed on every path. ierr: 0 when the
// file was read to "END" and every check passed; -1 after a reported error or at the end of the
// file without "END"; minus the unit table's error number after a read error between sections.
void RTANFI(std::int32_t IUNIT, std::int32_t IMSG, std::string& LINE, View1<char> TYPES,
            View1<float> RVAL, View1<std::int32_t> IVAL, View1<std::string> CVAL,
            Matrix1<float> LIMITS, float& X1VES, float& X2VES, float& X3VES, float& HEAD,
            std::string& VESTXT, const MooringTables& t, std::int32_t& ierr);

// Every line's characteristics and every segment's buoy must have been read: -1 after reporting
// each failing reference, else 0.
void RECHCK(std::int32_t IMSG, const MooringTables& t, std::int32_t NLINES, std::int32_t NCHARS,
            std::int32_t NSEGS, std::int32_t NBUOYS, std::int32_t& ierr);

}  // namespace orva
