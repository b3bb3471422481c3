// The companions of the time-series analysis menu: whether a response has results (LSIM), the
// choice of output type (ROUTPA) and the time window to analyse (RTSTEP).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "postproc/channel_selection.h"
#include "postproc/series_output.h"
#include "postproc/stored_series.h"

namespace orva {

// True when the response has stored results: a storage code ICAL of 1 or 3 (series generated
// before the simulation), or a simulation that stored steps NTS1 to NTS2 with NTS2 > NTS1.
bool LSIM(std::int32_t NTS1, std::int32_t NTS2, std::int32_t ICAL);

// Asks the output type IOP: 1 time series, 2 statistics, 3 spectral analysis. LPLOT and the
// second flag LSCND are cleared on entry; LPLOT is set once a type is chosen. IFILE > 1 prints
// the choice. ierr 0, or -1 with ERRMES "ROUTPA" label 1000 when the menu fails.
void ROUTPA(std::int32_t& IOP, bool& LPLOT, bool& LSCND, std::int32_t& IFILE, std::int32_t& IRESU,
            const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

// Asks the window of the stored series to analyse: NTSFIL steps from ITS1, every ITJUMP-th;
// NSAMP becomes (ITJUMP + NTSFIL - 1) / ITJUMP. The stored steps are 2**N for ICAL 1 or 3 and
// NTS1..NTS2 for ICAL 2; DT is the stored time step (printed). ierr 0, or -1 with ERRMES
// "RTSTEP": label 8010 for another storage code, 1100, 1000 or 1200 for a failing question.
void RTSTEP(std::int32_t NTS1, std::int32_t NTS2, std::int32_t N, std::int32_t ICAL,
            std::int32_t& ITS1, std::int32_t& NTSFIL, std::int32_t& ITJUMP, std::int32_t& NSAMP,
            float DT, std::int32_t& IFILE, std::int32_t& IRESU, const TestPrintTable& test,
            std::int32_t LPU, std::int32_t& ierr);

// Asks the class tables of the statistics: NCL classes (0..40) from XCMIN to XCMAX standard
// deviations, offering the previous answers (first 20, -3.0, 3.0). IFILE > 1 prints them.
// ierr 0, or -1 with ERRMES "RSTAST" label 1000 (the kept answers unchanged).
void RSTAST(std::int32_t& NCL, float& XCMIN, float& XCMAX, std::int32_t& IFILE,
            std::int32_t& IRESU, const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

// Asks the smoothing MSM of the spectrum and the duration TIMDUR (DUR(2)) of the second expected
// largest, offering the previous answers (first 0 and the analysed duration DUR(1)). ierr 0, or
// -1 with ERRMES "RSPEC" label 105 (IFILE <= 1) or 110 for the first question, 110 for the
// second.
void RSPEC(std::int32_t& MSM, std::span<float, 2> DUR, std::int32_t& IFILE, std::int32_t& IRESU,
           const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

// The line "Analysed time interval:" from T1 to T2 (s) on UNIT.
void write_analysed_interval(float T1, float T2, std::int32_t UNIT);


// The analysis set-up that survives from one call of ANALYS to the next (module state).
struct AnalysisSetup {
  std::int32_t nbdy = 0;
  ChannelSelection sel;  // what is analysed
  bool interval_printed = false;
  std::int32_t iop = 1;
  bool lplot = true;
  std::int32_t ideriv = 0;
  std::int32_t nder = 0;
  std::int32_t ifilt = 0;
  std::int32_t ipass = 0;
  float cutper = 20.0f;
  float cutran = 0.0f;
  std::string suffix = std::string(14, ' ');
  std::int32_t its1 = 1;
  std::int32_t ntsfil = 0;
  std::int32_t itjump = 1;
  std::int32_t nsamp = 0;
  float dt = 0.0f;
  float start = 0.0f;
  std::array<float, 2> duration{};  // analysed duration, TIMDUR
  std::int32_t ncl = 0;
  float xcmin = 0.0f;
  float xcmax = 0.0f;
  std::int32_t msm = 0;
  std::string spectrum_unit = std::string(15, ' ');
  std::int32_t next = 1;  // the entry the menu offers next
  // The answers of RSTAST (classes, lower and upper bound) and RSPEC (smoothing, TIMDUR) kept
  // for the next question; negative before the first.
  std::array<float, 3> class_answers = {-1.0f, -1.0f, -1.0f};
  std::array<float, 2> spectrum_answers = {-1.0f, -1.0f};
  // The object of the previous channel selection (0 before the first), and whether a response
  // type has been accepted in the run.
  std::int32_t ibdysv = 0;
  bool response_accepted = false;
};
AnalysisSetup& analysis_setup();

// What ANALYS reads of the run: the work array with the store of the loaded run, the start
// indexes of the analysis arrays, the time-series file's key, and L, the response types per
// object in the storage tables (arrays 653 and 655).
struct AnalysisRun {
  std::span<std::int32_t> iwa;
  std::span<std::int32_t> ipdms;
  std::span<const std::int32_t, keyed::kKeyWords> key;
  std::int32_t nresp = 0;
  std::string_view sysid;  // the identifiers of the run, for the plot texts
  std::string_view iniid;
  // The plot editor's settings and device flags (kept by the caller for the run); none: the
  // defaults, for this call only.
  PlotEditorTarget* plot = nullptr;
};

// Item 3 of the main menu: the "Selection of analysis" menu and the analysis of the chosen
// series. XY is the caller's XY flag. ierr 0, or -1 after ERRMES "ANALYS" with the label of
// the step that failed.
void ANALYS(const AnalysisRun& run, bool& XY, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, const TestPrintTable& test, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
