// A body's tabulated wave data: the transfer-function groups (wave force, motion, drift force,
// quadratic and diffracted-wave transfer functions), the wave drift damping in its two formats,
// and the direction, frequency and value tables they share.
//
// Kinds: 1 wave force, 2 motion, 3 drift force coefficients, 4 quadratic transfer functions,
// 5 wave drift damping, 6 diffracted wave. A record holds the frequencies, then the directions
// (radians, ascending), then one value block per degree of freedom with the directions running
// fastest (sysdb::trf in sysdb_layout.h). Every reader takes the shared error count last: one
// lower per input error, -999 at the end of the file; the callers stop at -10 or lower.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The direction table of a group (after its keyword card), up to the next keyword card, which
// stays current. DIR: the record's direction words (NDIR + 1 words, room for a closing
// direction). Pass 1 only finds DFIRST and DLAST. A table of symmetry code 0 and a kind other
// than 4 spanning 315 degrees or more gets the closing direction DFIRST + 2 pi as direction
// NDIR + 1, unless it is already there; DLARGE is then that direction, else DLAST. IDREAD: 0 not
// read, -1 read with errors, 1 read; a second table is refused.
void RETRDR(std::int32_t ISYM, std::span<float> DIR, std::span<std::int32_t> MARKS,
            std::int32_t NDIR, std::int32_t& IDREAD, std::int32_t KIND, float& DFIRST,
            float& DLAST, float& DLARGE, std::int32_t IPASS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr);

// The frequency table: NFRE frequencies (rad/T, strictly increasing) into FRE. Pass 1 skips.
void RETRFR(std::span<float> FRE, std::span<std::int32_t> MARKS, std::int32_t NFRE,
            std::int32_t& IFREAD, std::int32_t KIND, std::int32_t IPASS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr);

// The values of degree of freedom IDOF (kind 5: coefficient 1..9, kind 6: component 1..4) into
// the block BLOCK. NDIR counts a closing direction (ICLOSE), whose values are copied from
// direction 1. Kind 4 stores each unordered pair of directions and of frequencies once, the
// imaginary part negated for a pair given in the other order in difference-frequency mode
// (MODE 1). ITYPIN: 1 real and imaginary part, 2 amplitude and phase in degrees, 3 in radians;
// kinds 3 and 5 store the first value only. IFLAG: -1 while reading or after an error, 1
// complete. A position outside BLOCK or MARKS is refused as an input error. Pass 1 skips.
void RETRDF(std::span<float> BLOCK, std::span<std::int32_t> MARKS, std::int32_t NDIR,
            std::int32_t NDIR2, std::int32_t NFRE, std::int32_t NFRE2, std::int32_t MODE,
            std::int32_t ITYPIN, std::int32_t& IFLAG, std::int32_t KIND, std::int32_t IDOF,
            bool ICLOSE, std::int32_t IPASS, std::int32_t IFILE, std::int32_t IUNIT,
            std::int32_t& ierr);

// One transfer-function group of KIND 1, 2, 3, 4 or 6 after its keyword card. REC: the record
// (empty in pass 1); ITEXT: the 30 description words. Out: NDIR (stored directions, also
// NDIRS), NDIR2, NFRE, NFRE2, MODQTF, ISTART (block positions, those read), INTDIF (the first
// card of kind 6), ISYM, NCOL and COLS (kind 4 mode 3: four reals per column). NWORDS: the words
// of the record (in/out). IFLAG(1): 0 before the group (a second one is refused), at the end the
// number of degrees of freedom read; IFLAG(2..7) per degree of freedom. NPAIRS: the read marks
// the group needs. MARKS and DIRS: the scratch read marks and direction list. ISKIP: read past
// without storing or printing. IPROG 1 keeps symmetric tables as given.
void RETRAN(std::span<float> REC, std::span<std::int32_t> ITEXT, std::int32_t& NDIR,
            std::int32_t& NDIR2, std::int32_t& NFRE, std::int32_t& NFRE2, std::int32_t& MODQTF,
            std::span<std::int32_t> ISTART, std::int32_t& INTDIF, std::int32_t& NWORDS,
            std::span<std::int32_t> IFLAG, std::int32_t KIND, std::span<std::int32_t> MARKS,
            std::int32_t& NPAIRS, std::span<float> DIRS, std::int32_t& NDIRS,
            std::span<float> COLS, std::int32_t& NCOL, std::int32_t IPASS, std::int32_t IPROG,
            std::int32_t& ISYM, bool ISKIP, std::int32_t IFILE, std::int32_t IRESU,
            std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// WAVE DRIF DAMP: heading, description and format code ICOF; with ICOF 1 the table over periods
// into WADD (7 NWADD words: periods, WADD1, WADD2, four zero columns). Any other ICOF returns
// after its card, for REWAD2. IFLAG: the group's read flag (a second group is refused).
void REWADD(std::span<float> WADD, std::span<std::int32_t> ITEXT, std::int32_t& ICOF,
            std::int32_t& NWADD, std::int32_t& NWORDS, std::int32_t& IFLAG, std::int32_t IPASS,
            std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr);

// The newer WAVE DRIF DAMP format after REWADD: the nine drift damping coefficients over wave
// directions and frequencies into WDRDMP (kind 5 of RETRAN), ISTART the nine block positions.
void REWAD2(std::span<float> WDRDMP, std::int32_t& NDIR, std::int32_t& NFRE,
            std::span<std::int32_t> ISTART, std::int32_t& NWORDS, std::int32_t& IFLAG,
            std::int32_t& ISYM, std::span<std::int32_t> MARKS, std::int32_t& NPAIRS,
            std::span<float> DIRS, std::int32_t& NDIRS, std::int32_t IPASS, std::int32_t IPROG,
            bool ISKIP, std::int32_t IFILE, std::int32_t IRESU, std::int32_t ITERM,
            std::int32_t IUNIT, std::int32_t& ierr);

// Passes over a refused group of KIND after its keyword card: its description lines, its data
// cards and its sub-groups, up to the next keyword card that is not one of them.
void skip_refused_group(std::int32_t KIND, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
