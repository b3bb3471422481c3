// The working state of one PREWAV call, shared by its phases (not part of the interface).
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <string>

#include "base/views.h"
#include "runadmin/dynamic_arrays.h"
#include "store/dms.h"
#include "waves/fft_kinematics.h"
#include "waves/wave_pregeneration.h"

namespace orva::prewav {

using I32 = std::int32_t;
using Complex = std::complex<float>;

namespace da = dynarr;
namespace ip = sysdb::ipdms;

struct Run {
  Run(WavePregeneration& c, const WaveChannelWriter& w)
      : ctx(c), iwa(c.iwa), lpu(c.print_unit), screen(c.screen_unit), writer(w) {}
  WavePregeneration& ctx;
  std::span<I32> iwa;
  I32 lpu = 0, screen = 0;
  I32 label = 0;   // the step under way, for the error exit
  I32 object = 0;  // the object worked on, for the error exit
  I32 warning = 0;
  I32 nbdy = 0, nikbdy = 0, nirbdy = 0, nfixbd = 0, maxelm = 0, maxthr = 0;
  I32 irew = 0, iirw = 0, ngroups = 0;
  float grav = 0.0f, rhow = 0.0f, depth = 0.0f;
  I32 metwav = 0, nt = 0, nf = 0;
  // The wave condition.
  I32 nregw = 0, ndir1 = 0, ndir2 = 0, ispec1 = 0, ispec2 = 0;
  I32 wavsp1_start = 1, wavsp2_start = 1, rrewav_start = 1;
  float numeric_first = 0.0f, numeric_last = 0.0f;
  // The wind sea's peak period from the mean drift force, for the drift-damping interpolation.
  float wind_peak = 0.0f;
  bool wind_peak_known = false;
  WaveChannelWriter writer;

  template <class T>
  View1<T> arr(I32 number) const {
    return dms::array_view<T>(iwa, number);
  }
  layout::RecordOf<da::simpar::kLayout, I32> simpar() const {
    return layout::record_view(da::simpar::kLayout, arr<I32>(da::kSimulationParameters));
  }
  layout::RecordOf<da::intreal::kLayout, float> rpar() const {
    return layout::record_view(da::intreal::kLayout, arr<float>(da::kIntegrationReals));
  }
  // How group `group` of the object is stored (its activation word).
  I32 storage(I32 object, ChannelGroup group) const;
  // Creates store array `number` with n elements (at least 1) of `words` words each, zeroed,
  // under label `label`. false after a failure (ierr -1, DEFAL1 has reported).
  bool define(I32 number, I32 n, I32 words, I32 label_, I32& ierr);
  // The seas of the component tables as WAVEVA takes them.
  WaveSeas seas() const;
  // Slot k (NT + 2 reals) of a series buffer: its first NT samples.
  std::span<const float> slot(I32 buffer, I32 k) const;
  // The error exit: ERRMES "PREWAV" with the label and the object's "***** Body : " line.
  void fail(I32& ierr) const;
  // The object's 8-character identifier ("Origo" for the origin object).
  std::string name(I32 object) const;
};

void set_up_sea_state(Run& run, I32& ierr);
void transfer_function_summary(Run& run);
void cosine_series_tables(Run& run, I32& ierr);
void pregenerate_kinematics(Run& run, I32& ierr);
// The diffracted wave at points, the first-order wave force and motion.
void pregenerate_first_order(Run& run, I32& ierr);
// The slowly varying drift force and the mean drift force in the initial position.
void pregenerate_drift(Run& run, I32& ierr);
// The force from quadratic transfer functions, the drift damping series and the interpolation
// of the older drift damping coefficients.
void pregenerate_qtf_and_damping(Run& run, I32& ierr);

}  // namespace orva::prewav
