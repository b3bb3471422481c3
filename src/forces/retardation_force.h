// Radiation memory of floating bodies: the convolution of retardation kernels with the past
// velocities of the body itself (FTDRET) and of a hydrodynamically coupled body (FOHCPL,
// FTRETH). Velocities are the six body velocities in the body's reference axes. Kernels are
// sampled at the time step DT; the value of lag l belongs to the delay l DT.
//
// A velocity history is L rows x 6 columns (column by column, column j velocity component j);
// row P is the newest, P + 1 the one a step older, row L followed by row 1. The convolutions are
// formed once per step, in the committing evaluation (ITER 0) of the first sub-step, and kept as
// memory sums; every other evaluation reuses them and only follows the lag-0 term.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The retardation force F (6 doubles, body axes) of body IBODY from its NT terms: TERMS holds
// four integers per term (force component i, velocity component j, kernel values m, start n in
// VALUES); VALUES(n) is lag 0, n + 1 .. n + m - 1 the lags, n + m the term's memory sum. HIST is
// the body's L x 6 history with its newest row P; VR the reference-axis velocity (stored as the
// newest row in a committing first sub-step); R the reference rotation. A term with more kernel
// values than the history holds rows (m > L) is refused before anything is written: ierr -1 and
// a report naming body and term on LPU.
void FTDRET(std::int32_t NT, std::span<const std::int32_t> TERMS, std::span<float> VALUES,
            std::int32_t P, std::int32_t L, std::span<float> HIST, std::span<const float> VR,
            std::span<double> F, std::int32_t ITER, std::int32_t K, std::span<const double> R,
            double DT, std::int32_t IBODY, std::int32_t LPU, std::int32_t& ierr);

// The coupling force FH (6 singles) on one end of a hydrodynamic coupling from the other body's
// L x 6 history HIST (newest row P) and velocity V. TERM is the coupling's term record: from
// word 17 the pairs (m, n) of force component p and velocity component q at words
// 17 + 12 (p - 1) + 2 (q - 1) and the word after. IEND 1: the first body of the coupling reads
// the table as written, IEND 0 the second body its transpose; the memory sums are VALUES(n + m)
// (second body's end) and VALUES(n + m + 1) (first body's end). Lengths are checked by FOHCPL.
void FTRETH(std::int32_t IEND, double DT, std::span<const std::int32_t> TERM,
            std::span<float> VALUES, std::int32_t P, std::int32_t ITER, std::int32_t K,
            std::int32_t L, std::span<float> HIST, std::span<const float> V, std::span<float> FH);

// Where FOHCPL finds the system's data: every body's records, in body order.
struct HydroCouplingData {
  std::int32_t nikbdy = 0;                  // words per KBDY record
  std::span<const std::int32_t> kbdy;       // KBDY of all bodies
  std::int32_t nbdy = 0;
  std::int32_t nwcpl = 0;                   // words per coupling record
  std::int32_t ncpl = 0;
  std::span<const std::int32_t> khcpl;      // coupling records: word 13, 14 the bodies, 16 active
  std::span<const std::int32_t> kterm;      // term records, nwcpl words each
  std::span<float> values;                  // kernel values of all couplings
  std::span<std::int32_t> pointers;         // per body: start of its history in hist, pointer P
  std::span<float> hist;                    // the shared history array
  std::span<const double> velloc;           // 6 per body, body axes
  std::span<const double> state;            // 12 per body
  std::int32_t ng = 0;                      // channel groups
  std::span<const std::int32_t> methods;    // method pairs (2, ng, nbdy)
  std::span<const float> posini;            // 6 per body: initial position
};

// The hydrodynamic coupling force F (6 doubles, body axes of IBODY, R its reference rotation)
// through the first coupling that names the body; FOUND 1 when it acts. A pair whose kernel is
// longer than the other body's history is refused: ierr -1 and a report on LPU.
void FOHCPL(const HydroCouplingData& data, std::int32_t IBODY, std::span<double> F,
            std::int32_t ITER, std::int32_t K, std::span<const double> R, double DT,
            std::int32_t& FOUND, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
