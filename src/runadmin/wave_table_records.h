// The frequency tables of the wave tables the wave pre-generation writes and the time step,
// the loads and the co-simulation bridge read word by word: arrays kWaveFrequencies (the FFT
// grid) and kCosineFrequencies (the cosine series). Kept apart from dynamic_arrays.h, so that a
// wave routine reads the words without the data base's families.
#pragma once

#include <cstdint>

#include "base/record_layout.h"

namespace orva {

// The FFT grid's table: its frequency step, then the band of the wind sea and of the swell.
#define ORVA_WAVE_FREQUENCY_WORDS(X)                                         \
  X(kStep, 1)                                                                \
  X(kWindFirst, 2) X(kWindLast, 3)   /* the wind sea's lowest and highest */ \
  X(kSwellFirst, 4) X(kSwellLast, 5) /* the swell's */
namespace wave_frequencies {
ORVA_RECORD_LAYOUT(kLayout, ORVA_WAVE_FREQUENCY_WORDS)
inline constexpr std::int32_t kWords = 5;
template <class T>
using Record = layout::RecordOf<kLayout, T>;
}  // namespace wave_frequencies

// The cosine series' table: the same bands, each sea with a step of its own (the wind sea's
// first, the swell's last). One kind with the FFT table, whose band words it shares, so that a
// reader of either table's bands takes both.
#define ORVA_COSINE_FREQUENCY_WORDS(X)                                       \
  X(kWindStep, 1)                                                            \
  X(kWindFirst, 2) X(kWindLast, 3)                                           \
  X(kSwellFirst, 4) X(kSwellLast, 5)                                         \
  X(kSwellStep, 6)
namespace cosine_frequencies {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_COSINE_FREQUENCY_WORDS, wave_frequencies::kLayout)
inline constexpr std::int32_t kWords = 6;
template <class T>
using Record = layout::RecordOf<kLayout, T>;
}  // namespace cosine_frequencies

}  // namespace orva
