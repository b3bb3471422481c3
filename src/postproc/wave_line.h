// The sea surface of a dynamic snapshot: the elevation of the generated waves, rebuilt at the
// snapshot's instants from the wave components the dynamic run stored (arrays 760-764), along
// a line through the origin or, for GLview, on a grid of parallel lines.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// The store arrays of the sea surface.
namespace waveline {
inline constexpr std::int32_t kElevations = 910;  // NWAV (x NPERP) runs of the instants
inline constexpr std::int32_t kPoints = 911;      // (x, y) of every wave point
inline constexpr std::int32_t kRotations = 912;   // complex, one per component frequency
inline constexpr std::int32_t kSums = 913;        // complex, one per component frequency
inline constexpr std::int32_t kParts = 914;       // GLview part table
inline constexpr std::int32_t kConnections = 915; // GLview connectivity
inline constexpr std::int32_t kShifted = 916;     // complex, the amplitudes moved to a point
}  // namespace waveline

// The stored wave components and what the elevation needs of the run.
struct StoredSeas {
  float grav = 9.81f, depth = 0.0f;
  std::int32_t nwasp1 = 0, nwasp2 = 0;  // frequencies of the wind sea and of the swell
  std::span<const float> freq;          // array 760: DW, W1, last wind-sea, W2, last swell
  std::int32_t iswell = 0;              // above 0: the swell is summed too
  std::int32_t n = 1;                   // the normalising count
  std::int32_t ndir1 = 1, ndir2 = 0;
  std::span<const float> dir1, dir2;    // radians
  std::span<const std::complex<float>> amp1, amp2;  // direction fastest
};

// With the wave flag: arrays 760-764 brought in from the pregenerated-data file (label 100),
// then arrays 910-916 defined and allocated (the label is the array's number); without it every
// array gets one element. NCONN is the connectivity count, NCURV the curves of one instant.
// ierr 0, or -1 with ERRMES "WAVALC".
void WAVALC(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, bool LWAVE, bool GLVIEW,
            std::int32_t NWAV, std::int32_t NPERP, std::int32_t NINST, std::int32_t NFREQ,
            std::int32_t NCURV, std::int32_t NCONN, std::int32_t LPU, std::int32_t& ierr);

// The elevation series of one point (X, Y) at the NINST instants T0, T0 + DELT, ...: the real
// part of 2/sqrt(N) Z e^(i w t) summed over the components, each sea over its own frequencies
// (its first frequency, the step DW), its amplitudes Z moved to the point in SHIFTED (the stored
// ones are not changed). ROT and ACC hold one complex per frequency of both seas. ierr 0, or -1
// with ERRMES "WAVTS2".
void WAVTS2(const StoredSeas& seas, float X, float Y, double T0, double DELT, std::int32_t NINST,
            std::span<float> OUT, std::span<std::complex<float>> ROT,
            std::span<std::complex<float>> ACC, std::span<std::complex<float>> SHIFTED,
            std::int32_t LPU, std::int32_t& ierr);

// The wave points and their series: along-line point j = 1..NWAV from offset A1 to A2 along the
// direction THETA (radians), on the parallel lines i = 1..NPERP from offset C1 to C2 (c = 0
// without GLview); point k = j + (i - 1) NWAV at (2k - 1, 2k) of POINTS, its series at
// (k - 1) NINST + 1.. of ELEV. T0 is the time of the first instant, DELT the instant step.
// ierr 0, or -1 with ERRMES "WAVTS1" label 100.
void WAVTS1(const StoredSeas& seas, double T0, double DELT, std::int32_t NINST,
            std::span<float> ELEV, std::span<float> POINTS, std::span<std::complex<float>> ROT,
            std::span<std::complex<float>> ACC, std::span<std::complex<float>> SHIFTED,
            bool GLVIEW, std::int32_t NWAV, std::int32_t NPERP, float THETA, float A1, float A2,
            float C1, float C2, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
