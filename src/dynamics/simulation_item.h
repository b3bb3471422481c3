// The simulation item of the dynamic program: the work array rebuilt from the pregenerated-data
// file, the preparation of the time integration (integration parameters, integration arrays,
// the links and models the run needs), and the time loop.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dynamics/time_loop.h"
#include "records/keyed_records.h"

namespace orva {

// Module ADM_TIMINT_MOD: the time-series file's control record of the simulation and what the
// item reads of the run once.
struct AdmTimintState {
  std::array<std::int32_t, keyed::kKeyWords> KEY{};
  std::int32_t NIKBDY = 0;
  std::int32_t groups_per_object = 0;
  std::int32_t word28 = 0;  // record 650 word 28
};
AdmTimintState& adm_timint_state();

// The preparation of the run in IWA (the time-series file's control record KEY for the
// imported series). WARNING becomes 1 when PREINT warns or a motion file does not start at the
// body's initial position. A failure: ierr -1
// and ERRMES "INTPRP" with the stage (100 INTPAR, 300 PREINT, 310 the filter, 400-510 the imported
// series, 700 the wind, 750
// its gust models, 780 the vertical-axis turbines, 900 the control systems); -2 when the
// external positioning link has no class path; -3 when that link or its ambassador fails.
void INTPRP(std::span<std::int32_t> IWA, KeyRecord KEY, std::int32_t& IFILE, std::int32_t& IRESU,
            const RunOutput& out, std::int32_t& WARNING, std::int32_t& ierr);

// The common steps of a series imported from a file (a specified force or a prescribed motion):
// the NSAMP samples of SAMPLES at interval DTIN brought to the run's time step (resampled when
// the intervals differ by more than 1e-4 relative, else copied), at most the run's last step of
// them, zero-padded over every block of the time-series file and written as the pregenerated
// series of CHANNEL (ARRTSF with KEY). A series shorter than the run shortens it (record 650
// word 14, record 657 words 2 and 3). One that ends before the run's first step is refused with
// a message on LPU and ierr -1.
void import_series(std::span<std::int32_t> IWA, std::span<const float> SAMPLES,
                   std::int32_t NSAMP, float DTIN, std::int32_t CHANNEL, KeyRecord KEY,
                   std::int32_t LPU, std::int32_t& ierr);

// The first sample FIRST (six components, angles in radians) of the motion file of body IBODY
// against the body's initial position: every component more than 0.001 off sets WARNING to 1
// and is reported on LPU and ITERM ("*** WARNING" ... ". IDOF =" and the component).
void compare_motion_start(std::span<std::int32_t> IWA, std::int32_t IBODY,
                          std::span<const float, 6> FIRST, std::int32_t LPU, std::int32_t ITERM,
                          std::int32_t& WARNING);

// The series the system reads from files, stages 400/410 and 500/510 of the preparation: every
// external force of kind 2 (its file named in the force's name text; 6 columns, 3 for a body of
// motion code 2) into the body's file-force channels (group 25), and the motion file of every
// body of type 4 whose motion is read (named in the body's import-name text; 6 columns, angles
// in degrees) into its motion channels (group 29), column i to the group's i-th channel (a
// body's second file force to the channels after the first one's). The first motion sample is
// compared with the initial position (compare_motion_start). A failure: ierr -1 and ERRMES
// "INTPRP" with the stage.
void import_file_series(std::span<std::int32_t> IWA, KeyRecord KEY, const RunOutput& out,
                        std::int32_t& WARNING, std::int32_t& ierr);

// The item: REA_INIPRE into the NWIWA words of IWA (start-index table IPDMS), INTPRP, TIMINT. A
// failure: ierr -1 and ERRMES "ADM_TIMINT".
void ADM_TIMINT(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t NWIWA,
                std::int32_t& IFILE, std::int32_t& IRESU, const RunOutput& out,
                std::int32_t& WARNING, std::int32_t& ierr);

}  // namespace orva
