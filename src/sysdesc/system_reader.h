// Reading the system description file into the system data base: the top-level reader with its
// two scans and the groups read at the top level. The frame every group reader works in is in
// sysdesc/reader_context.h.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "sysdesc/reader_context.h"

namespace orva {

// The readers built so far; the others are read_group_not_built.
GroupReaders default_group_readers();

// The routines that check and complete the system after the second scan, in the order they
// run. Each returns its (negative) error count or status, 0 when all is well; init_nbc returns
// the number of buoyancy-correction records (negative on failure).
using SequenceStep = std::function<std::int32_t(ReaderContext& ctx)>;
struct SequenceRoutines {
  SequenceStep cknbc;        // step 1
  SequenceStep chckcp;       // 2, with couplings or a wind turbine
  SequenceStep sortast;      // 3, with articulated structures
  SequenceStep ini_artstr;   // 3
  SequenceStep chckdp;       // 4
  SequenceStep wave_checks;  // 5, every body
  SequenceStep ckhcpl;       // 6, with hydrodynamic couplings
  SequenceStep ckdrda;       // 8
  SequenceStep inicm;        // 9, with a current state
  SequenceStep inielm;       // 12
  SequenceStep esglin;       // 14, with general lines
  SequenceStep glsini;       // 17, with general lines
  SequenceStep regec_post;   // 18
  SequenceStep prtsys;       // 19
  SequenceStep init_nbc;     // 21
};
SequenceRoutines default_sequence_routines();

// The groups read at the top level. The status is the shared error count.
void RESYDE(std::span<std::int32_t> ISYS, std::span<float> SYSCON, std::span<std::int32_t> ITXARR,
            std::int32_t ISCAN, std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr);
void REHLAC(std::span<std::int32_t> ISYS, std::span<std::int32_t> ITXARR, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr);
void REKRIL(std::span<std::int32_t> ISYS, std::int32_t IFILE, std::int32_t IUNIT,
            std::int32_t& ierr);

// Arguments of REASYS that name the file and set the print amounts.
struct SystemFileRequest {
  std::string_view sysid;
  std::string_view iniid;
  std::int32_t namopt = 0;
  std::string fname;  // in: the name when namopt is 0; out: as FILADM left it
};

// Reads one system description file twice into the store held by IWA (opened here for NLA
// arrays) and leaves the data base initialised. IPDMS: the position table (at least 176
// entries). IRUNDT: year, month, day, hour, minute, second of the run. IPROG is set to 2;
// FILNAM receives the first 23 characters of the file's name. ierr: 0 when the data base may be
// used; -999 when the file ended before END; -10 or less after the 10-error abort; another
// negative value for the other failures.
void REASYS(std::span<std::int32_t> IWA, std::int32_t NWIWA, std::int32_t NLA,
            std::span<std::int32_t> IPDMS, std::span<const std::int32_t, 6> IRUNDT,
            SystemFileRequest& FILE, std::int32_t& IPROG, std::string& FILNAM, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr,
            const GroupReaders& readers = default_group_readers(),
            const SequenceRoutines& sequence = default_sequence_routines());

}  // namespace orva
