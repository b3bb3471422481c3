// WAMIT's second-order force files (".11s", ".11d", ".12s", ".12d"): REWASOF chooses one and
// scans it (pass 1), then stores its quadratic transfer functions in packed upper-triangle
// order (pass 2); RESOFDI completes the diagonal of a single-heading difference-frequency file
// from the mean drift of the ".9" file. Both read on unit 13, which is closed on every return.
//
// Two layouts of the records are read: rows of the first period with the second running (the
// older layout), and rows of the second period with the first running down to the shortest
// period, diagonal pairs included (the layout of the solver's current versions).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/views.h"
#include "importers/wamit_output.h"

namespace orva {

// What pass 1 finds and pass 2 and RESOFDI use.
struct WamitSecondOrder {
  static constexpr std::int32_t kMaxPeriods = 70;
  static constexpr std::int32_t kMaxHeadings = 20;
  static constexpr std::int32_t kMaxModes = 16;

  std::int32_t rising = 0;  // period order flag: 1 when the periods of the first row rise
  std::int32_t NDIR1 = 0, NDIR2 = 1, M = 0, NFREQ1 = 0, NFREQ2 = 0;
  std::int32_t sum = 0, difference = 0;  // -1 for the kind read; both 0: nothing read
  std::int32_t single = -1;              // single-heading flag
  std::array<std::int32_t, kMaxModes> modes{};
  // Pass 1's findings for pass 2.
  std::string file_name;
  bool heading_line = false;
  std::int32_t choice = 0;
  bool has_diagonal = false;  // the file holds the equal-period pairs
  std::vector<double> periods;   // by frequency slot (frequencies rising)
  std::vector<double> headings;  // degrees, in the order of the first period pair
};

// pass 1: menu, file choice and structure scan; pass 2: storage into `qtf` (F + D + M Q words).
// base: the file name without extension. Messages go to the terminal. ierr is 0 on every
// return: failure leaves both kind flags 0.
void REWASOF(std::int32_t pass, WamitSecondOrder& so, const std::string& base, float L,
             float gravity, float density, const View1<std::int32_t>& status,
             const View1<std::int32_t>& index, const View1<float>& qtf, const WamitDialog& d,
             std::int32_t& ierr);

// The diagonal of a single-heading difference file from base + ".9". ierr: 0 stored, -1 no
// file, 1 the file ends early, 2 a record cannot be read, 3 the records belong to another run.
void RESOFDI(const std::string& base, WamitSecondOrder& so, float L, float gravity, float density,
             const View1<float>& qtf, std::int32_t ITERM, std::int32_t& ierr);

}  // namespace orva
