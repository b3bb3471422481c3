// Direction-dependent tables: in-place transposition, completion of tables given for a body with
// one or two planes of symmetry to the full circle, closing the circle at both ends, and the time
// derivative of complex transfer functions. Directions are single-precision radians, ascending;
// a table holds one column per direction (the frequency index varies fastest).
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// The N x M single-precision table (rows fastest) replaced by its M x N transpose, through
// scratch copies. Nothing for N < 1 or M < 1.
void ATRANS2(std::span<float> table, std::int32_t N, std::int32_t M);

// The same for 8-byte elements, with no scratch beyond one element; ierr = 0. Nothing for
// N <= 1 or M <= 1.
void CTRANS(std::span<std::complex<float>> table, std::int32_t N, std::int32_t M,
            std::int32_t unused, std::int32_t& ierr);

// Completes the table of component IDGF (kind ITRTYP: 1 and 3 real, 2 complex) given over NDIR
// directions DIRIN for symmetry code ISYMHF (0 full circle, 1 over 0..pi, 2 over 0..pi/2) to the
// full circle, with the mirrors' signs; ICLOSE != 0 adds a copy of the first direction at
// DIRIN(1) + 2 pi. `table` holds NFREQ values per column (two words each for kind 2). DIROUT
// and NDOUT receive all directions. On error ierr = -1, NDOUT = NDIR and the table is untouched;
// a table or direction array without room for the result is refused the same way.
void SYMTRI(std::int32_t ICLOSE, std::int32_t IDGF, std::int32_t ISYMHF, std::int32_t ITRTYP,
            std::int32_t NDIR, std::span<const float> DIRIN, std::span<float> table,
            std::int32_t NFREQ, std::span<float> DIROUT, std::int32_t& NDOUT, std::int32_t LUNPRI,
            std::int32_t& ierr);

// Closes direction tables over the circle: a first direction not at 0 gets the last direction
// less 2 pi in front of it, a last direction short of 2 pi gets the first given one plus 2 pi
// after it, each with the values of the direction it copies. KIND 1, 2 hold two words per
// frequency, higher kinds one; component m (of NCOMP) is present when IFLAG(m) is 1, its data
// from word ISTART(m) of DATA with room for K blocks of NF values. When the result would exceed
// the capacity K, ierr = -1 (label 3000) and nothing changes; else ierr = 0.
void EXPTRA(std::int32_t KIND, std::int32_t NF, std::int32_t& N, std::int32_t K,
            std::int32_t NCOMP, std::span<float> DIR, std::span<const std::int32_t> ISTART,
            std::span<const std::int32_t> IFLAG, std::span<float> DATA, std::int32_t LUNPRI,
            std::int32_t& ierr);

// Number of directions NOUT of a table given over N directions from DFIRST to DLAST after
// completion for symmetry code ISYM (1 single, 2 double, others none) and the wrap-around
// entries. A range the code does not allow gives a report and ierr = -1, NOUT unset.
void SYMCOD(float DFIRST, float DLAST, std::int32_t ISYM, std::int32_t N, std::int32_t& NOUT,
            std::int32_t LUNPRI, std::int32_t& ierr);

// Completes the directions D and the six coefficient arrays C1..C6 given over N directions for
// symmetry code ISYM to the NEXP directions SYMCOD counted: mirrored about 90 degrees (code 2)
// and 180 degrees, and wrapped at both ends when D(1) is not 0. The mirror about 90 degrees
// negates arrays 1, 5 and 6 (it keeps the vertical force), the one about 180 degrees arrays 2,
// 4 and 6. Any failure (range, code, a count other than NEXP, arrays without room) gives
// ierr = -1 with the arrays untouched.
void SYMCOF(std::int32_t ISYM, std::int32_t N, std::int32_t NEXP, std::span<float> D,
            std::span<float> C1, std::span<float> C2, std::span<float> C3, std::span<float> C4,
            std::span<float> C5, std::span<float> C6, std::int32_t LUNPRI, std::int32_t& ierr);

// Time derivative i w (a + i b) of ND x NF complex values (real and imaginary words, directions
// fastest) at the frequencies W(1..NF); OUT may be IN.
void TRFDER(std::int32_t ND, std::int32_t NF, std::span<const float> W, std::span<const float> IN,
            std::span<float> OUT);

}  // namespace orva
