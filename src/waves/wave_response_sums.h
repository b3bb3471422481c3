// Wave responses of one body at one time step by summation over the wave components, already
// rotated to the step's time, shifted to the body's position and with directions relative to its
// heading: mode 1 a complex transfer function applied to every component (first-order force,
// first-order motion, diffracted wave), mode 2 the slowly varying drift force and mode 3 the
// drift damping force, both from real drift coefficients as the square of a summed series
// (Newman's approximation in the time domain). Values go straight into the result buffer with
// IOBUFF (mode 1 storage) at the body and step slot given.
//
// Transfer-function block: NTFF ascending frequencies TFFREQ, NTFDIR ascending directions TFDIR
// and one table per degree of freedom (or coefficient) of NTFDIR x NTFF values, direction
// fastest, from word OFFSETS(l) of TABLE: complex in mode 1, real in modes 2 and 3. Channel code
// mod 10 picks the degree of freedom (1..6, 7 the elevation of a diffracted-wave point).
//
// Status: 0, 1 (warning: no channels, nothing stored) or -1 after a report and ERRMES with the
// routine's name and label. A warning of an earlier call is not an error here: only a negative
// status of a called routine ends the call.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

#include "runadmin/channel_groups.h"

namespace orva {

// Components above the last frequency of the coefficient table: for each of the ND directions
// DIR, the coefficient D of the table's last frequency column, interpolated linearly in
// direction (the single value for one table direction; extended from the last interval beyond
// the table), its complex principal square root times the sum of the amplitudes C(i, F+1..NW)
// (ND x NW, direction fastest), summed over the directions into OUT. ND < 1 gives 0.
void SUMWAC(std::int32_t ND, std::span<const float> DIR, std::int32_t F, std::int32_t NW,
            std::span<const std::complex<float>> C, std::int32_t NTFDIR,
            std::span<const float> TFDIR, std::int32_t NTFF, std::span<const float> TABLE,
            std::complex<float>& OUT);

// The grid methods: wind sea (NWSTD1 frequencies FREQ(2) + (j - 1) FREQ(1), NDIR1 relative
// directions in the first column of DIR1, amplitudes A1) and swell (NWSTD2 frequencies FREQ(4) +
// (j - 1) FREQ(6), NDIR2, DIR2, A2) when ISYS word 91 (IIRW) >= 1; else the regular set (its
// IREWAV record, n = word 5 components with frequencies WREG, directions DIR1, amplitudes A1).
// Every direction is checked against TFDIR (CHKDIR, 0.00001 rad, pi/4), which may move it by a
// full turn in place. Components above the table's last frequency count nowhere in mode 1 (the
// first of each sea always counts) and with the last frequency's coefficient in modes 2 and 3.
// KBDY is the body's record (mode 3: coefficient m at offset KBDY(119 + m) when >= 1, nine
// coefficients B11, B21, B61, B12, B22, B62, B16, B26, B66); VEL the six body-axis velocities,
// STATE the body state (x, y, z, roll, pitch, yaw ...). Mode 3 stores surge, sway and yaw force
// into the group's first three channels; with ICUSTA >= 1 the velocities are relative to the
// current at the body's (x, y, 0). Work: W1, W2 (NDIR x NWSTD of the larger sea, and n), W3
// (the larger NWSTD, and n).
void WTDFRC(std::int32_t MODE, std::span<const std::int32_t> ISYS, ChannelGroup IGROUP,
            std::int32_t IBODY, std::int32_t ISLOT, std::int32_t NBLK, float T, std::int32_t ICUSTA,
            std::int32_t NWSTD1, std::int32_t NWSTD2, std::span<const std::int32_t> IREWAV,
            std::int32_t NDIR1, std::int32_t NDIR2, std::span<float> DIR1, std::span<float> DIR2,
            std::span<const std::complex<float>> A1, std::span<const std::complex<float>> A2,
            std::span<const float> FREQ, std::int32_t NCH, std::span<const std::int32_t> CODES,
            std::int32_t NTFDIR, std::int32_t NTFF, std::span<const std::int32_t> OFFSETS,
            std::span<const float> TFDIR, std::span<const float> TFFREQ,
            std::span<const float> TABLE, std::int32_t NGRP, std::span<const std::int32_t> ICHAN,
            std::span<const std::int32_t> ICOMP, std::span<const float> VEL,
            std::span<const float> STATE, std::span<const std::int32_t> KBDY,
            std::span<std::complex<float>> W1, std::span<std::complex<float>> W2,
            std::span<std::complex<float>> W3, std::span<const float> WREG, std::span<float> BUFFER,
            std::int32_t LPU, std::int32_t& ierr);

// The same on one list of N components (angular frequencies W ascending, relative directions
// DIR, shifted amplitudes A): the first NF = min(N, max(1, m)) components count, m the last one
// at or below the table's last frequency; no direction check; components above are dropped.
// VEL in double precision.
void WVIFRC(std::int32_t MODE, ChannelGroup IGROUP, std::int32_t IBODY, std::int32_t ISLOT,
            std::int32_t NBLK, float T, std::int32_t ICUSTA, std::int32_t N,
            std::span<const float> W, std::span<const float> DIR,
            std::span<const std::complex<float>> A, std::int32_t NCH,
            std::span<const std::int32_t> CODES, std::int32_t NTFDIR, std::int32_t NTFF,
            std::span<const std::int32_t> OFFSETS, std::span<const float> TFDIR,
            std::span<const float> TFFREQ, std::span<const float> TABLE, std::int32_t NGRP,
            std::span<const std::int32_t> ICHAN, std::span<const std::int32_t> ICOMP,
            std::span<const double> VEL, std::span<const float> STATE,
            std::span<const std::int32_t> KBDY, std::span<std::complex<float>> W1,
            std::span<std::complex<float>> W2, std::span<std::complex<float>> W3,
            std::span<float> BUFFER, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
