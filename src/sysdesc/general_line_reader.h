// Reading the general line data group: line systems (their lines, bottom contact, analysis
// parameters and export names), line nodes, line types, cross sections and nodal components,
// counted in the first scan and stored in the second; and the print of the line end forces on
// a body.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sysdesc/general_lines.h"

namespace orva {

struct ReaderContext;

// Reads GENE LINE DATA, whose keyword card is current, up to the next card of the top-level
// table TOPTAB (NTOP entries), which it leaves current. MODE 1 counts and stores the counts in
// ISYS words 194-203; MODE 2 stores into the sections SECT of the general-line data (the
// storage arrays of the data group, placed by the offset tables), the export names into the
// text words ITXARR and the names into namespaces 2-8. RHOW: water mass density. IFILE: print
// amount on unit lpu; ITPRI above 3 also sends headings and identifier lines to unit ltpu.
// ierr: the shared error count, lowered by one per error; -999 when the file ends inside the
// group.
void REGLIN(std::int32_t MODE, std::span<const std::string> TOPTAB, std::int32_t NTOP,
            std::span<std::int32_t> ITXARR, float RHOW, std::span<std::int32_t> ISYS,
            const GeneralLineSections& SECT, std::int32_t IFILE, std::int32_t ITPRI,
            std::int32_t lpu, std::int32_t ltpu, std::int32_t& ierr);

// Prints the forces of the line ends attached to body IBDY (KBDY words 144 and 145 of IKBDY,
// NIKBDY words per body): IGL six integers and RGL ten reals per line end. IFLAG 1 also writes
// to IUNIT2. ierr: -1 when a name cannot be fetched.
void PRT_GENLIN(std::int32_t IBDY, std::int32_t IFLAG, std::span<const std::int32_t> IGL,
                std::span<const float> RGL, std::span<const std::int32_t> IKBDY,
                std::int32_t NIKBDY, std::int32_t IUNIT1, std::int32_t IUNIT2, std::int32_t& ierr);

// The group reader REASYS calls for GENE LINE DATA in both scans.
void read_general_line_group(ReaderContext& ctx, std::int32_t number, std::int32_t& size);

}  // namespace orva
