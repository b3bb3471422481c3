// The record layer of TORKA interface files: named records of numeric fields, tables, text
// records and the wave direction and frequency references of the results. Every routine works on
// a unit the caller has opened and neither opens nor closes it.
//
// Status values: 0 success; 1 the record searched for was not found before the end of the file;
// -1 a read error or a malformed record (a record too long for the room it is read into is one).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// Record name length (columns 1-8 of a record's first line).
inline constexpr std::int32_t kTifNameLength = 8;
// The most fields GNRC passes over in one record.
inline constexpr std::int32_t kTifCountFields = 100;
// The most keys GRES compares.
inline constexpr std::int32_t kTifMaxKeys = 7;

// Counts the records named NAME and the ranges of their index fields: NREC records, NDIM the
// largest indices found (first only for plain records), KIND 1 plain, 2 or 3 a table of that
// many indices. The file is left rewound (at its end when nothing was found). A failed read of a
// record's values is reported on LUNPRI ("gnrc", labels 1000-1030).
void GNRC(std::int32_t IUNIT, std::string_view NAME, std::int32_t& NREC,
          std::span<std::int32_t, 3> NDIM, std::int32_t& KIND, std::int32_t LUNPRI,
          std::int32_t& ierr);

// Fetches the next record named NAME whose integer fields 2.. match KEYS(1..NKEY) (a key of 0
// or below matches anything); IREW 1 searches from the start of the file. VALUES(k) = field k,
// NFIELD the record's field count. The file stays after the last line consumed. A record that
// does not fit VALUES, or values that cannot be read, give -1 and a report on LUNPRI.
void GRES(std::int32_t IUNIT, std::int32_t IREW, std::string_view NAME, std::int32_t& NFIELD,
          std::span<const std::int32_t> KEYS, std::int32_t NKEY, std::span<float> VALUES,
          std::int32_t LUNPRI, std::int32_t& ierr);

// Reads the lines of the first text record named NAME into TEXT (each cut or padded to its
// size), NLINES the number of lines (not set when there is no such record). A record of more
// lines than TEXT holds gives -1 and a report on LUNPRI. The file is left rewound.
void GTXT(std::int32_t IUNIT, std::string_view NAME, std::span<std::string> TEXT,
          std::int32_t& NLINES, std::int32_t LUNPRI, std::int32_t& ierr);

// NCOUNT(1) wave directions and NCOUNT(2) frequencies named by the class-1 result references;
// LASC(k) 1 when the values of reference kind k rise with their index.
void FNWD(std::int32_t IUNIT, std::span<std::int32_t, 2> NCOUNT, std::span<std::int32_t, 2> LASC,
          std::int32_t& ierr, std::int32_t LUNPRI);

// The result references of direction ("HEAD") or frequency ("FREQ") INDEX: NFOUND references
// IREF with the value of their other parameter in VALUE, at most MAXRES (status 1 when more
// exist). -1 for a reference whose other parameter is of the same kind.
void GWREF(std::int32_t IUNIT, std::string_view PARAM, std::int32_t INDEX, std::int32_t MAXRES,
           std::int32_t& NFOUND, std::span<std::int32_t> IREF, std::span<float> VALUE,
           std::int32_t& ierr, std::int32_t LUNPRI);

// Field k of a record's values as an integer, the real truncated toward zero: false, with the
// record and field named on LUNPRI, when the real is no number or no 32-bit integer holds it.
bool tif_integer_field(std::string_view NAME, std::int32_t record, std::span<const float> VALUES,
                       std::int32_t k, std::int32_t& out, std::int32_t LUNPRI);

// Running elementwise minimum and maximum of the N x N matrix A: call count 1 copies A.
void FMINMX(std::int32_t ICOUNT, std::int32_t N, std::span<const float> A, std::span<float> AMIN,
            std::span<float> AMAX);

}  // namespace orva
