// Transfer-function plots of the input program's body: the curves over frequency of one degree
// of freedom (or one wave drift damping coefficient) for every direction or direction pair, in
// the plot editor.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "plotting/plot_editor.h"
#include "statics/static_solver.h"

namespace orva {

// The plot texts hold this many curves, and a QTF plot this many direction pairs.
inline constexpr std::int32_t kMostTransferCurves = 145;
inline constexpr std::int32_t kMostDirectionPairs = 55;

// One frequency- and direction-dependent body data array.
struct TransferTable {
  std::int32_t kind = 1;    // 1 excitation, 2 motion, 3 drift, 4 QTF diagonal, 9 drift damping
  std::int32_t ndir = 0;    // directions
  std::int32_t ndirx = 1;   // kind 4: directions of the packed direction-pair index
  std::int32_t nfreq = 0;   // frequencies
  std::int32_t nfreq2 = 1;  // kind 4: frequencies of the second index (1: the diagonal only)
  std::int32_t mode = 1;    // kind 4: conjugation mode of swapped pairs
  // The frequencies (rad/s), the directions (rad), then the values.
  std::span<const float> data;
};

// What one plot shows.
struct TransferChoice {
  bool amplitude_phase = true;   // else real and imaginary parts
  bool non_dimensional = false;  // kind 2: rotations divided by w^2 / g
  std::int32_t x_axis = 1;       // 1 rad/s, 2 Hz, 3 s
  std::int32_t dof = 1;          // kinds 1-4
  std::int32_t index1 = 1;       // kind 9: the coefficient's indexes as typed (1, 2 or 6)
  std::int32_t index2 = 1;
  std::int32_t start = 0;  // position of the first value in the data array
  float gravity = 9.81f;
};

// Curves of a plot of kind KIND over M directions or direction pairs.
std::int32_t transfer_curves(std::int32_t KIND, std::int32_t M);

// The curves of one degree of freedom (or coefficient): title, texts (NCURV each, at most 145),
// curve table (3 x NCURV), X and Y (NFREQ x NCURV). PAIRS: kind 4's direction pairs (j, k).
// ierr -1, nothing drawn, when the arrays or texts are short or a value lies outside the data.
void DATRAN(const TransferTable& T, std::span<const std::array<std::int32_t, 2>> PAIRS,
            const TransferChoice& C, std::int32_t NCURV, std::span<std::int32_t> ICURVE,
            std::span<float> X, std::span<float> Y, std::string& TITLE,
            std::span<std::string> XTEXT, std::span<std::string> YTEXT, std::int32_t& ierr);

// The dialogue of the plots of one data array: ISTART the start of each degree of freedom's
// values (six; nine coefficients for kind 9), IFLAG their presence (kind 9: ISTART itself).
// ierr 0 at a normal end (data that do not fit the plot texts are refused with a message),
// -1 after an error (under PLTRAN).
void PLTRAN(std::span<std::int32_t> IWA, const TransferTable& T,
            std::span<const std::int32_t> ISTART, std::span<const std::int32_t> IFLAG,
            PlotDevices& PLOT, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
