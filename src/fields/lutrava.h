// The wind field of the program (module LUTRAVA): one field at a time, set up from a vertical
// profile, a wind time-series file, a turbulence box of three component files or a full-field
// file pair, and queried for the wind velocity at any point and time.
//
// Calling order: LUTRAVA_SET_FILEUNITS, one initialiser, any number of LUTRAVA_GET_WIND, then
// LUTRAVA_TERMINATE_WIND; a further field may follow the release. Every message line of the
// module begins with one blank and goes to the print unit LPU when it is positive; the
// messages about an unset LPU go to standard output. Status arguments are set to -1 on failure
// and left as they were on success, unless a routine says otherwise.
//
// Streamed fields (turbulence box, full-field file) keep a window of NWIN planes; the window,
// its read buffer and the plane arrays are sized once by the initialiser, so a query never
// allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/views.h"

namespace orva {

// A 1-based array of up to three extents, column-major, that the module allocates and releases
// as a whole. An array of no elements counts as not allocated.
template <class T>
class WindArray {
 public:
  // False (nothing allocated) when the size overflows or the memory cannot be had.
  bool allocate(std::int32_t n1, std::int32_t n2 = 1, std::int32_t n3 = 1);
  void release() {
    std::vector<T>().swap(values_);
    n1_ = n2_ = n3_ = 0;
  }
  bool allocated() const { return !values_.empty(); }
  std::int32_t extent(int dim) const { return dim == 1 ? n1_ : dim == 2 ? n2_ : n3_; }

  T& operator()(std::int32_t i, std::int32_t j = 1, std::int32_t k = 1,
                Where where = Where::current()) {
    return plane(k, where)(i, j, where);
  }
  const T& operator()(std::int32_t i, std::int32_t j = 1, std::int32_t k = 1,
                      Where where = Where::current()) const {
    return plane(k, where)(i, j, where);
  }
  // Plane k: an (n1, n2) matrix.
  Matrix1<T> plane(std::int32_t k, Where where = Where::current()) {
    return {View1<T>(values_).part(plane_start(k), n1_ * n2_, where).data(), n1_, n2_};
  }
  Matrix1<const T> plane(std::int32_t k, Where where = Where::current()) const {
    return {View1<const T>(values_).part(plane_start(k), n1_ * n2_, where).data(), n1_, n2_};
  }
  std::span<T> values() { return values_; }
  std::span<const T> values() const { return values_; }

 private:
  std::int32_t plane_start(std::int32_t k) const { return 1 + n1_ * n2_ * (k - 1); }
  std::vector<T> values_;
  std::int32_t n1_ = 0, n2_ = 0, n3_ = 0;
};

// The module state.
struct LUTRAVA {
  std::int32_t LPU = -1;
  std::int32_t LFU1 = -1, LFU2 = -1, LFU3 = -1;
  // 0 none, 1 profile, 2 time series, 10 turbulence box, 11 full-field file.
  std::int32_t MODEL = 0;
  float WDIR = 0.0f;                     // mean wind direction [rad] from global x towards y
  float UMEAN = 0.0f;                    // mean speed of the frozen-turbulence time shift [m/s]
  std::array<std::int32_t, 3> DOMAIN{};  // NY, NZ, NT
  std::array<float, 3> L0{};             // Y0, Z0, T0
  std::array<float, 3> DL{};             // DY, DZ, DT
  std::int32_t NWIN = 0;
  std::int32_t IPLANE = 0;
  bool TIME_SET = false;
  WindArray<float> WF_U, WF_V, WF_W;           // (NY, NZ, planes held)
  WindArray<float> WFAVG_U, WFAVG_V, WFAVG_W;  // (NY, NZ)
  WindArray<std::int32_t> WINREC;              // (NWIN)
  WindArray<float> SHEAR;                      // (4, NZ)
  // Stream layout of the streamed fields.
  std::int64_t IPOS0 = 0;  // 1-based byte position of plane 1
  bool FF_CLOCKWISE = false;
  std::array<double, 3> FF_TI{};  // percent
  double FF_UBAR = 0.0;
  double FF_DT = 0.0;
  double FF_ZHUB = 0.0;
  double FF_HALF_HEIGHT = 0.0;
  double FF_HALF_WIDTH = 0.0;
  std::int32_t FF_NT = 0, FF_NZ = 0, FF_NY = 0, FF_NCOMP = 0;
  // Bytes of one window refill of one file, sized by the initialiser.
  std::vector<std::byte> window_bytes;
};

// The program's one instance (registered with the module-state reset).
LUTRAVA& lutrava_state();
// Everything back to its value at program start; files of the field are closed.
void reset_lutrava();

// --- Units, query, release ----------------------------------------------------------------------

void LUTRAVA_SET_FILEUNITS(std::int32_t LPU, std::int32_t LFU1, std::int32_t LFU2,
                           std::int32_t LFU3, std::int32_t& STATUS);
// Wind velocity VEL (global axes) at time T and global position POS.
void LUTRAVA_GET_WIND(double T, std::span<const double, 3> POS, std::span<float, 3> VEL,
                      std::int32_t& STATUS);
void LUTRAVA_TERMINATE_WIND(std::int32_t& STATUS);

// Interpolation helpers: linear; bilinear between four corner values (the first index follows
// W(1)); bilinear in a plane of leading dimension NY at the corners IDX = (iy1, iz1, iy2, iz2);
// trilinear in an (NY, NZ, planes) array from IDX to the next index in each direction.
float INTERP1D(float A, float B, float W);
float INTERP2D_EFF(float F11, float F12, float F21, float F22, std::span<const float, 2> W);
float INTERP2D(const Matrix1<const float>& A, std::span<const std::int32_t, 4> IDX,
               std::span<const float, 2> W);
float INTERP3D(const WindArray<float>& A, std::span<const std::int32_t, 3> IDX,
               std::span<const float, 3> W);
// Upper-cases the letters a..z of TEXT up to its length without trailing blanks.
void CONV2UC(std::string& TEXT);

// --- Initialisers -------------------------------------------------------------------------------

// Profile field (MODEL 1): NZ_IN levels from Z0_IN at spacing DZ_IN, each the reference
// velocity UREF times the u, v, w factors (columns 3..5) of the height table TABLE(5, NROW).
void LUTRAVA_INIT_WIND_M01(float WDIR_IN, std::span<const float, 3> UREF, float Z0_IN, float DZ_IN,
                           std::int32_t NZ_IN, std::span<const float> TABLE, std::int32_t NROW,
                           std::int32_t& STATUS);
// Time-series field (MODEL 2) from the wind time-series file FILE, read on LFU1. A successful
// open sets STATUS to 0.
void LUTRAVA_INIT_WIND_M02(std::string_view FILE, std::int32_t& STATUS);
// The next card of the card reader's input, its first 256 columns verbatim; comment lines are
// read over, up to 100 cards in all.
void GETLINE(std::string& LINE);

// Turbulence box (MODEL 10): direction [rad], speeds (mean speed first), border (x0, y0, z0),
// spacings (dx, dy, dz), counts (NT, NY, NZ), the u', v' and w' files (opened on LFU1, LFU2,
// LFU3), the profile table (5, NLEV) and the window size.
void LUTRAVA_INIT_WIND_M10(float DIRECTION, std::span<const float, 3> SPEEDS,
                           std::span<const float, 3> BORDER, std::span<const float, 3> SPACINGS,
                           std::span<const std::int32_t, 3> COUNTS, std::string_view FILE_U,
                           std::string_view FILE_V, std::string_view FILE_W,
                           std::span<const float> PROFILE, std::int32_t NLEV, std::int32_t NWIN,
                           std::int32_t& STATUS);

// Full-field file pair (MODEL 11): the binary file on LFU1, the summary file read on LFU2.
void LUTRAVA_INIT_WIND_M11(float DIRECTION, std::string_view FF_FILE, std::string_view SUM_FILE,
                           std::int32_t NWIN, std::int32_t& STATUS);

// Generic initialisation from a wind input file whose identifier card names the model.
void LUTRAVA_INIT_WIND(std::string_view FILENAME, std::int32_t& STATUS);
// The same for a wind input file without identifier card, whose cards are those of `model`
// (1, 2, 10 or 11): the way to the full-field read-in, which no keyword selects.
void init_wind_from_input_as(std::int32_t model, std::string_view FILENAME, std::int32_t& STATUS);

// --- Plane reads and the full-field files
// ---------------------------------------------------------

// Fills every window slot with its plane (WINREC) from the three turbulence-box files and
// applies the profile factors of SHEAR.
void READIEC(std::int32_t& STATUS);
// Fills every window slot from the full-field file on UNIT. STATUS 0 on success, -1 on failure.
void READTURBSIMBLADEDFF(std::int32_t UNIT, bool CLOCKWISE, std::span<const double, 3> TI,
                         std::int32_t LPU, std::int32_t& STATUS);

// Header readers of the binary full-field file (2-byte and 4-byte parameters), reading from
// the current position of the stream file on UNIT. STATUS: 0, or the failed read's I/O status.
void READ_BLADED_FF_HEADER0(std::int32_t UNIT, std::int32_t LPU, std::int32_t& STATUS, double& DX,
                            double& DY, double& DZ, std::int64_t& IPOS);
void READ_BLADED_FF_HEADER1(std::int32_t UNIT, std::int32_t LPU, std::span<double, 3> TI,
                            std::int32_t& STATUS, double& DX, double& DY, double& DZ,
                            std::int64_t& IPOS);
// The summary file FILE, opened and closed on UNIT: rotation direction, hub height, mean speed
// and turbulence intensities.
void READ_SUMMARY_FF(std::int32_t UNIT, std::string_view FILE, bool& CLOCKWISE,
                     std::span<double, 3> TI, std::int32_t& STATUS);

}  // namespace orva
