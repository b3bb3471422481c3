// Measured series in place of the generated environment: a long-crested wave elevation that
// becomes the wind sea's Fourier components, and the wind of one body; and the value of a
// tabulated current profile at a depth.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// A measured long-crested wave elevation read from a file as the wind sea's Fourier components.
// Asks "Should wave time series be read from file ?" with the default IFLAG (yes when a
// run-parameter file names wave_file_name); IFLAG returns 1 when a series was read, 0 for no
// (and for the file name DROP: the sea is generated as usual). The series is scaled from model
// scale, resampled to DT, transformed forward into FOURIER (NT + 2 reals), moved from the point
// where it was measured to the origin (MTRAN) for waves toward DIRPAIR(1) in the answered depth
// (default DEPTH), and high-pass cut: the NCOMP components from bin NFIRST lie from bin 0 on;
// FREQ(1..3) = step, lowest and highest component frequency. IIRWAV is the sea state's record
// (words 1, 6, 7, 9 and 13 are set). NSTEPS (in: the steps to simulate) returns the steps the
// series covers. Errors: ierr -1; a file missing in a batch run ERRMES "IMPWAV" label 1000, a
// failing transform label 2000.
void IMPWAV(float G, float DEPTH, std::span<const float> DIRPAIR, std::span<std::int32_t> IIRWAV,
            std::int32_t& IFLAG, std::span<float> FOURIER, std::int32_t NT, float DT,
            std::int32_t& NCOMP, std::int32_t& NFIRST, std::span<float> FREQ,
            std::int32_t& NSTEPS, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t LPU, std::int32_t& ierr);

// Moves the long-crested wave of the half-complex array FOURIER (NT/2 + 1 bins, time step DT)
// over the distance X in water of depth DEPTH: bins 1 .. NT/2 - 1 turn by -k X, k from the
// dispersion relation. ierr -1 (reported by WAVNUM on LPU) when a wave number does not
// converge or the depth is not positive.
void MTRAN(float G, std::span<float> FOURIER, std::int32_t NT, float DT, float X, float DEPTH,
           std::int32_t LPU, std::int32_t& ierr);

// The measured wind of body BODY from a file into LONG (longitudinal velocity) and, for a
// two-dimensional wind (IDIM 2: speed and direction pairs relative to the wind direction
// RWIN(1)), TRANS, NT values each at DT after scaling from model scale; NCOVER the steps the
// file covers. IFLAG 1 when a series was read, 0 when the name DROP was given (the wind is then
// generated as usual). Errors: ierr -1; a file missing in a batch run ERRMES "IMPWIN" label
// 1000.
void IMPWIN(std::string_view BODY, std::int32_t IDIM, std::span<const float> RWIN,
            std::span<float> LONG, std::span<float> TRANS, std::int32_t NT, float DT,
            std::int32_t& NCOVER, std::int32_t& IFLAG, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t LPU, std::int32_t& ierr);

// The current (A, B horizontal, C vertical) of a profile tabulated at the N levels Z (ascending,
// z up) at height ZZ: zeros when N is 0 or ZZ above 0, the end levels' values outside the
// table, otherwise (A, B) by INTXYM between the levels around ZZ and C by LININT. A failing
// LININT: ierr -1, ERRMES "CURVEL" label 500.
void CURVEL(std::span<const float> Z, std::span<const float> A, std::span<const float> B,
            std::span<const float> C, std::int32_t N, float ZZ, float& AOUT, float& BOUT,
            float& COUT, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
