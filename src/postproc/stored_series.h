// What a dynamic run stored, for the post-processing and export programs: the listing of the
// stored channels (LISTOR), a window of chosen series read from the time-series file (TSFARR)
// and the work arrays of one series analysis (TSALOC).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/keyed_records.h"

namespace orva {

// The caller's test-print table (IPRINT's arguments).
struct TestPrintTable {
  std::int32_t nrpri = 0;
  std::span<const std::string> names;
  std::span<const std::int32_t> amounts;
};

// The name the stored-data listing gives response type TYPE (1..35).
std::string_view listing_response_name(std::int32_t type);

// The previous answers of LISTOR's question, kept for the next listing (module state).
struct ListorState {
  std::int32_t body = 0;
  std::int32_t response = 0;
};
ListorState& listor_state();

// The summary of every object (bodies 1..NBDY, NBDY + 1 the origin "ORIGO") and response type
// 1..35 with stored channels, with their series numbers (their positions in ICHST, which are
// their records within a block of the time-series file: the dynamic program stores the groups
// in its own order, not always object by object), and on request the channel list of one body
// and response type,
// on the screen ITERM. L is the number of response types per object in IRSTOR (pairs of count
// and first position in ICHST); the arguments from KBDY to XY go to CHANID. A body above
// NBDY + 1 is asked again. ierr 0, or -1 with ERRMES "LISTOR" (label 220: a pause in the
// summary, else 110) when a question or CHANID fails or the tables do not hold a channel they
// count.
void LISTOR(std::int32_t NWBDY, std::int32_t L, std::int32_t NBDY,
            std::span<const std::int32_t> KBDY, std::span<const std::int32_t> IRSTOR,
            std::span<const std::int32_t> ICHST, std::span<const std::int32_t> ISYS,
            std::int32_t NWCPL, std::span<const std::int32_t> KCPL, std::int32_t NDIR,
            std::span<const float> DIRS, std::span<const std::int32_t> KDYN, bool XY,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM,
            const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

// Reads the values at steps ISTART, ISTART + ISKIP, ... up to ISTART + NSPAN - 1 of the NREAD
// series ISER (series numbers within a block) into the columns of OUT (leading dimension LDIM),
// block by block through BUF, from the time-series file with NSPR steps per block and NCHREC
// series per block (KEY and its entry table MFP), NSTEP steps stored (array 657 word 2; the
// writer pads the last block to a whole block with zeros, so only this count tells where the
// series ends; 0: not checked). Before anything is written it checks that the M = (NSPAN - 1) /
// ISKIP + 1 values fit a column, that OUT holds NREAD columns, that BUF holds a block, and that
// every step taken is stored: within NSTEP and within its block's length in the entry table.
// Otherwise ierr -1 with a line saying why, ERRMES "TSFARR" label 100, and OUT untouched. A
// read error (an entry that is not on the file) gives -1 with ERRMES "TSFARR" label 0.
void TSFARR(std::int32_t NREAD, std::span<const std::int32_t> ISER, std::int32_t ISTART,
            std::int32_t NSPAN, std::int32_t ISKIP, std::int32_t LDIM, std::span<float> BUF,
            std::span<float> OUT, std::int32_t NSPR, std::int32_t NCHREC, std::int32_t NSTEP,
            std::span<const std::int32_t, keyed::kKeyWords> KEY, std::span<const std::int32_t> MFP,
            const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

// The words TSALOC takes with these arguments, with room for the alignment of its arrays.
std::int64_t tsaloc_words(std::int32_t NSPR, std::int32_t NREAD, std::int32_t N, std::int32_t KIND,
                          std::int32_t LDIM);

// Creates the work arrays of one series analysis and puts their start indexes into IPDMS:
// 900 the record buffer (NSPR reals); 901 the series (LDIM x NREAD + 2 reals, and at least
// (LDIM + 1) x NREAD); 902-908 max(N, 1) reals each; 909 and 910 LDIM / 2 + 1 reals for KIND 3
// (a spectrum), else 1; 911 3 LDIM reals; 918 LDIM doubles. The caller releases them (a
// ScratchArrays guard from 900). ierr -1 with ERRMES "TSALOC" and the failing array's number.
void TSALOC(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NSPR,
            std::int32_t NREAD, std::int32_t N, std::int32_t KIND, std::int32_t LDIM,
            const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
