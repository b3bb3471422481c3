// Transfer of runs of 32-bit words to and from consecutive 128-word records of a direct-access
// file (opened by its owner with FILOPN access code 30 on a unit 1..99).
#pragma once

#include <cstdint>
#include <span>

#include "base/units.h"

namespace orva {

inline constexpr std::int32_t kRecordWords = 128;
// Units the record routines take: 1..kHighestRecordUnit.
inline constexpr std::int32_t kHighestRecordUnit = 99;

// Writes / reads n words from / to `a` at records from `iadr`; iadr comes back advanced by the
// records transferred. ierr: 0; -991 unit outside 1..99; -992 address <= 0; -s file-layer
// status s (address left at the failing record). n <= 0 does nothing.
void PUTREC(std::int32_t iunit, std::int32_t& iadr, const void* a, std::int32_t n,
            std::int32_t& ierr);
void GETREC(std::int32_t iunit, std::int32_t& iadr, void* a, std::int32_t n, std::int32_t& ierr);
// One record: iop 1 write, 2 read, any other nothing; nw 0..128 words.
void RECDIR(std::int32_t iunit, std::int32_t iadr, void* a, std::int32_t nw, std::int32_t iop,
            std::int32_t& ierr);
// Report of a failed PUTREC/GETREC on print unit ipr.
void RECERR(std::int32_t iunit, std::int32_t iadr, std::int32_t ipr, std::int32_t ierr);

// Keyed-record-file transfer: iop 0 skip (address advances only), 1 write, 2 read.
// ierr: 0; -991 unit; -992 operation; -993 address; -995 n < 0; -|s| file-layer status s.
void RECTRF(std::int32_t iunit, std::int32_t iop, std::int32_t& iadr, void* a, std::int32_t n,
            std::int32_t& ierr);
void RECIO1(std::int32_t iunit, std::int32_t iop, std::int32_t iadr, std::int32_t& ierr, void* a,
            std::int32_t nw);

// Several entries of a keyed record file that lie on consecutive records, in one transfer where
// the system takes it: the pieces, in order, are the bytes of the records from iadr on (an
// entry that ends inside a record is followed by a piece of padding to the record's end; reading,
// padding may land in scratch). True on success. On any failure nothing says where: the caller
// transfers the entries again one by one through RECTRF, which places and reports the failure.
bool write_record_run(std::int32_t iunit, std::int32_t iadr,
                      std::span<const UnitTable::ConstPiece> pieces);
bool read_record_run(std::int32_t iunit, std::int32_t iadr,
                     std::span<const UnitTable::Piece> pieces);

}  // namespace orva
