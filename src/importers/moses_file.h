// The MOSES hydrodynamic file: a "-PERIOD" and a "-HEADING" list, the unit line ("-dimen"), the
// body mass ("I_TOTAL" after "HYDRODYNAMICS") and the blocks "H_DAMP" and "H_AMASS" per period,
// "H_FORCE" per period and heading and "M_DRIFT" per period, matched to the periods and
// headings by their order alone. Every list is a keyword followed by values that may run on over
// the next lines (OutsideTextFile::value_list).
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva {

// Scans the open file on LUN: refuses a file holding a backslash (its four report lines, ierr
// -1), takes up to MAXPER periods into PERIOD as frequencies 2 pi / T (ascending for a monotonic
// list; IORDER -1 when the file's first period exceeds its second, else 0 and the list reversed)
// and up to MAXHEA headings into HEAD (degrees, MOSES heading minus 180, file order); notes the
// kinds after the heading list, lists them on ITERM and asks which to read. DEPTH: 9999.0. A file
// without "-PERIOD" or "-HEADING" offers nothing (status 0). ierr -1 after a message for more
// periods or headings than the lists hold, a period that is not positive, or a stopped question.
void MOSES1(std::int32_t LUN, std::int32_t& NFREQ, std::int32_t MAXPER, std::span<float> PERIOD,
            std::int32_t& NDIR, std::int32_t MAXHEA, std::span<float> HEAD, bool& LADDM,
            bool& LEXCF, bool& LDRIFT, float& DEPTH, std::int32_t& IORDER, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// Reads the file again: requires the unit line with "Meters" (force scale GRAV with "M-Tons",
// else 1), takes the body mass into RMASS(1) from word 4 of the "I_TOTAL" line after
// "HYDRODYNAMICS", and reads the kinds flagged into the arrays the driver defined and headed
// (IADDM 110 words, ADDM 73 NFREQ, EXCF NDIR + NFREQ + 12 NDIR NFREQ, DRIFT NDIR + NFREQ +
// 6 NDIR NFREQ): added mass and damping times the mass, excitation and drift times the force
// scale. Sets NELEM (36) and the status words of the kinds read in IRBDY. IQUIET nonzero keeps
// the messages off the terminal. ierr -1 after the report.
void MOSES2(std::int32_t LUN, std::int32_t NFREQ, std::int32_t NDIR, bool LADDM,
            std::int32_t& NELEM, bool LEXCF, bool LDRIFT, std::int32_t IORDER,
            std::span<float> RMASS, std::span<std::int32_t> IADDM, std::span<float> ADDM,
            std::span<float> EXCF, std::span<float> DRIFT, View1<std::int32_t> IRBDY, float GRAV,
            std::int32_t IQUIET, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
