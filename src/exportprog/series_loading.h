// Reading one chosen series of the time-series file into the export program's series buffer,
// with angles in degrees.
#pragma once

#include <cstdint>
#include <span>

#include "exportprog/series_table.h"
#include "postproc/stored_series.h"
#include "records/keyed_records.h"

namespace orva {

// Where ANALYS2 finds the run: the work array with its pointer table, the time-series file's
// KEY, the stored tables and the print units.
struct SeriesSource {
  std::span<std::int32_t> iwa;
  std::span<std::int32_t> ipdms;
  std::span<const std::int32_t, keyed::kKeyWords> key;
  const StoredTables* tables = nullptr;
  TestPrintTable test;
  std::int32_t iterm = 0;
  std::int32_t lpu = 0;
};

// The steps every series of the run holds: from the first step the simulation stored, as many
// as it stored; without a simulation the pregenerated series' FFT length from step 1.
struct StoredWindow {
  std::int32_t first = 1;
  std::int32_t steps = 0;
};
StoredWindow stored_window(std::span<const std::int32_t> IWA);

// Checks the requested channel against the stored tables: its position in ICHST (IPOS), part
// (code / 10) and component (code mod 10). ierr -1 with ERRMES "RIDCHA" and the label: 200 no
// object stores channels, 300 the body stores none, 500 the response type is not stored for
// the body, 1000 no such channel or CHANID fails.
void RIDCHA2(std::int32_t IBDY, std::int32_t IRESP, std::int32_t ICHAN, const StoredTables& t,
             std::int32_t& IPOS, std::int32_t& IPART, std::int32_t& ICOMP, std::int32_t LPU,
             std::int32_t& ierr);

// Converts the N values of response type IRESP, channel code ICODE of body IBDY in place: angles
// to degrees, rotation frequencies divided by 2 pi.
void PPTSCA2(std::span<float> X, std::int32_t N, std::int32_t IRESP, std::int32_t ICODE,
             std::int32_t IBDY, const StoredTables& t);

// Reads series ISER (body, response type, channel) into TSER (NSTEP values) and the storage
// time step into DT. A channel that the run did not store gives zeros and a warning on the
// screen and the print file. ierr -1 with ERRMES "ANALYS2" and its label on failure.
void ANALYS2(const SeriesSource& src, std::int32_t ISER, std::int32_t IBDY, std::int32_t IRESP,
             std::int32_t ICHAN, std::int32_t NSTEP, std::span<float> TSER, float& DT,
             std::int32_t& ierr);

}  // namespace orva
