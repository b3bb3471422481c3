// The environment group of the system description file: its description text and the states
// of its four kinds of sub-group (regular-wave groups, irregular sea states, wind states and
// current states), each read by its own reader in both scans.
//
// Every reader follows the reader call convention: the first scan only counts (the counts and
// running word counts it returns size the arrays), the second stores into the arrays laid out
// from them and echoes. The status is the shared error count: one lower per input error, -999
// for an end of file or a fatal input error. Each reader leaves the card after its data (in the
// first scan, or after an error, the next identifier card) current.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sysdesc/reader_context.h"

namespace orva {

// The sub-group keywords (12 characters, three words of four), in search order.
std::span<const std::string> environment_subgroup_table();

// ENVI DATA SPEC (identifier card already read). ISYS: the system control record (words 65-72
// set in the first scan, 90-94 in both, 235 raised); ITXARR: the system texts (TXENV). The
// arrays may be empty in the first scan. NWARN counts warnings. Returns at once when a
// sub-group leaves the count at -10 or less.
void REENVI(std::span<std::int32_t> ISYS, std::span<std::int32_t> ITXARR,
            std::span<std::int32_t> IIRWAV, std::span<float> WAVSP1, std::span<float> WADRP1,
            std::span<float> WAVSP2, std::span<float> WADRP2, std::span<std::int32_t> IREWAV,
            std::span<float> RREWAV, std::span<std::int32_t> ICURPA, std::span<float> RCURPA,
            std::span<std::int32_t> IWINPA, std::span<float> RWINPA, std::int32_t IPASS,
            std::int32_t& NWARN, std::int32_t IFILE, std::int32_t IRESU, std::int32_t IRUNMO,
            std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// REGU WAVE SPEC: regular-wave group K (7-word records of IREWAV; 4 N words of RREWAV from
// NNREWA + 1, ordered by decreasing period). NNREWA grows by 4 N in both scans.
void REREWA(std::int32_t K, std::span<std::int32_t> IREWAV, std::span<float> RREWAV,
            std::int32_t& NNREWA, std::int32_t IPASS, std::int32_t IFILE, std::int32_t IRUNMO,
            std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// IRRE WAVE SPEC: sea state K (14-word records of IIRWAV, 2-word records of WADRP1/WADRP2,
// spectrum parameters from NNWSP1 + 1 and NNWSP2 + 1).
void REIRWA(std::int32_t K, std::span<std::int32_t> IIRWAV, std::span<float> WAVSP1,
            std::span<float> WADRP1, std::span<float> WAVSP2, std::span<float> WADRP2,
            std::int32_t& NNWSP1, std::int32_t& NNWSP2, std::int32_t IPASS, std::int32_t& NWARN,
            std::int32_t IFILE, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t& ierr);

// The parameters of one spectrum of code ICODE into WAVSP (the words from the spectrum's
// position on; empty in the first scan); NWORDS: the words it takes. For the numeric spectrum
// (code 100) NWFRE, NWDIR and the main direction WADIR (radians) too. KIND 1 wind sea, 2 swell;
// IFOUND: 0 not yet read, 1 read, -1 read with an error.
void REWAPA(std::int32_t ICODE, std::span<float> WAVSP, std::int32_t& NWORDS, std::int32_t& NWFRE,
            std::int32_t& NWDIR, float& WADIR, std::int32_t KIND, std::int32_t& IFOUND,
            std::int32_t IPASS, std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr);

// WIND SPEC: wind state K (16-word records of IWINPA; records of NRWINP words of RWINPA, the
// length raised in the first scan to what the state needs).
void REAWND(std::int32_t K, std::span<std::int32_t> IWINPA, std::span<float> RWINPA,
            std::int32_t IPASS, std::int32_t& NRWINP, std::int32_t IFILE, std::int32_t IRESU,
            std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// CURR SPEC: current state K (records of NICURPA words of ICURPA, the file name of NCHFIL
// characters from word 8; a profile of 4 N words of RCURPA from NNCUPA + 1, deepest first).
void RECURR(std::int32_t K, std::span<std::int32_t> ICURPA, std::span<float> RCURPA,
            std::int32_t& NNCUPA, std::int32_t NICURPA, std::int32_t NCHFIL, std::int32_t IPASS,
            std::int32_t IFILE, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t& ierr);

// REENVI on the reader frame: the data base arrays in the second scan.
void read_environment_group(ReaderContext& ctx);

}  // namespace orva
