// Reading tables of time series from text files, and the line reader of batch command files.
//
// An ASCII time-series file has a short head, free comment lines, and the rows:
//   - the first three lines whose first word is a number give, by that number, NCOL (columns,
//     that is series), NROW (rows, that is samples of each series) and SAMP (time step); other
//     words on these lines are ignored;
//   - a line whose first word is not a number (a blank line too) is a comment;
//   - the first line after the head whose first word is a number starts the rows, each row NCOL
//     numbers in free format (blanks or commas between them; a row may go on to the next line).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// Most numbers of one row.
inline constexpr std::int32_t kAsciiSeriesMaxColumns = 100;
// Characters of a batch command line.
inline constexpr std::size_t kCommandLineLength = 500;

// MODE -1 reads the head only; 1 the head and the rows. IOPEN 1: the file FILNAM is opened
// (read-only) on IUNIT here and closed before returning, after an error too; otherwise it is
// read from where IUNIT stands. ND1 x ND2: the caller's table ARR, column by column; sample i of
// series j goes to ARR(i, j). NSER (in/out): series read, columns 1..NSER (1: one series read
// from the whole rest of the file, several samples to a line if so; -n: column n only, into
// column 1). NSAMP (in/out): samples read. NHEAD: lines before the last head line (mode 1) or
// before the first row (mode -1). NCOL, NROW and SAMP come from the head. Messages go to LPU
// when IPRI > 0 and to LSCR when ISCR > 1. ierr: 0; 1 when NSER or NSAMP had to be lowered (the
// samples read are kept); -1 on an error.
void RASCIIN(std::int32_t MODE, std::int32_t IOPEN, std::int32_t IUNIT, std::string_view FILNAM,
             std::int32_t ND1, std::int32_t ND2, std::int32_t& NSER, std::int32_t& NSAMP,
             std::int32_t& NHEAD, std::span<float> ARR, std::int32_t& NCOL, std::int32_t& NROW,
             float& SAMP, std::int32_t IPRI, std::int32_t ISCR, std::int32_t LPU,
             std::int32_t LSCR, std::int32_t& ierr);

// The next line of IUNIT that holds anything before its first "#", "!" or "'", left-adjusted and
// cut there, into LINE (kCommandLineLength characters, blank padded); returns its length without
// trailing blanks. NLINE counts every line read. ierr: 0; -2 at the end of the file and -1 on a
// read error, each reported on LPU (with ERRMES "READLINE", label 100), the result 0.
std::int32_t READLINE(std::string& LINE, std::int32_t& NLINE, std::int32_t IUNIT,
                      std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
