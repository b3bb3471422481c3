// The export files of the export program: the MATLAB script (series inline or loaded from one
// ASCII file each) and the direct-access pair (a text file describing the records and an
// unformatted direct-access data file).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// One series as the writers take it: samples first..last of the series buffer.
struct ExportSeries {
  std::int32_t body = 0, response = 0, channel = 0, ident = 0;
  std::string_view name;  // 36 characters
  std::int32_t nsamp = 0;
  float dt = 0, start = 0, end = 0;
  std::span<const float> samples;
};

// The m-file's variable name B<body>r<response>c<channel> (two, two and three digits with
// leading zeros; wider for a number that needs more, so that two series never share a name).
std::string matlab_variable_name(std::int32_t body, std::int32_t response, std::int32_t channel);

// The last two lines of an m-file of NSER series.
void mfile_trailer(std::int32_t IUNIT, std::int32_t NSER);
// The last two lines of a direct-access info file of NSER series (and the two records before).
void direct_access_trailer(std::int32_t IUNIT, std::int32_t NSER);

// The m-file header: 13 lines.
void WRIMAH(std::int32_t IUNIT, std::string_view SYSID, std::string_view INIID,
            std::string_view DATE, std::int32_t NSAMP, float DT, float START, float END);
// The separate ASCII file of the series with variable name VARIABLE in the m-file MFILE: the
// m-file's name without ".m", "_" and the variable name (heave.m, B01r29c003: heave_B01r29c003).
std::string separate_file_name(std::string_view mfile, std::string_view variable);

// One series, number K in its file (the m-file FNAME on IUNIT): 11 comment lines, then (MODE 1)
// the line loading the separate ASCII file into the variable and that file, or (MODE 2) the
// array literal. The separate file is written under its temporary name as a replacement of its
// name (begin_replacement): the caller commits or discards it with its m-file. A separate file
// that cannot be written is reported (ierr -1).
void WRIMAT(std::int32_t MODE, std::int32_t IUNIT, std::string_view FNAME, std::int32_t K,
            const ExportSeries& s, std::int32_t& ierr);
// For a new file (NEWFIL 1) registers IUNIT with its count reset, writes the header and clears
// NEWFIL; then counts the series and writes it. Up to five units (module state).
void WRIMAM(std::int32_t MODE, std::string_view DATE, std::int32_t& NEWFIL, std::int32_t IUNIT,
            std::string_view FNAME, std::string_view SYSID, std::string_view INIID,
            const ExportSeries& s, std::int32_t& ierr);
// The module state of WRIMAM: registered units and their counts.
void reset_wrimam();

// The direct-access data file's name for the info file INFO (the answer and ".txt"/".tdi"): the
// answer followed by ".tda".
std::string direct_access_data_name(std::string_view info);
// The info file's per-series line: B<body>r<response>c<channel>_<name>, blanks removed.
std::string direct_access_variable_name(std::int32_t body, std::int32_t response,
                                        std::int32_t channel, std::string_view name);

// Writes series S as record MREC (3, 4, ...) of the direct-access data file on unit IUNIT + 1
// and its description to the info file on IUNIT (named FNAME); for a new file (NEWFIL 1) first
// opens the data file with NWORDS x NSAMP words a record (under its temporary name, as a
// replacement of direct_access_data_name(FNAME) that the caller commits or discards), writes the info header and the time
// record, and clears NEWFIL. Record 1 is rewritten with MREC as the last record. ierr -1 (with
// the messages on the print file LPU) when the data file cannot be opened or written.
void WRIDA(std::int32_t IUNIT, std::string_view FNAME, std::string_view DATE,
           std::int32_t& NEWFIL, std::string_view SYSID, std::string_view INIID,
           std::int32_t LPU, std::int32_t NWORDS, std::int32_t MREC, const ExportSeries& s,
           std::int32_t& ierr);

}  // namespace orva
