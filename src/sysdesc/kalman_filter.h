// The Kalman filter of a dynamic-positioning group (KALM FILT DATA): estimator and linear
// controller gains, estimated nonlinear lines and measured hawsers.
#pragma once

#include <array>
#include <cstdint>

#include "base/views.h"
#include "runadmin/dp_records.h"

namespace orva {

struct ReaderContext;

// What the filter's cards size: the estimated lines with their table points and the hawsers.
struct KalmanCounts {
  static constexpr std::int32_t kMaxLines = 36;
  std::int32_t nnl = 0, nh = 0;
  std::array<std::int32_t, kMaxLines> nlt{};
  // Real words of the lines: the sum of 2 NLT + 4.
  std::int64_t line_words() const;
};

// Words of the filter in a DP record whose frame has `frame_ints` integer words and whose
// filter block starts at real word `ip`.
std::int64_t kalman_int_words(std::int64_t frame_ints, const KalmanCounts& k);
std::int64_t kalman_real_words(std::int64_t ip, const KalmanCounts& k);

// Reads the sub-group (its keyword card current) into the DP record `kdyn`/`rdyn` (whole
// records) with its block from real word `ip`; `format` 2 writes the third hawser word. `flag`
// is the DP group's controller-data flag. In the sizing pass only `counts` is filled.
void REKALM(sysdb::kdyn::Record<std::int32_t> kdyn, sysdb::rdyn::Record<float> rdyn,
            std::int32_t ip, std::int32_t& flag, ReaderContext& ctx, KalmanCounts& counts,
            std::int32_t format);

}  // namespace orva
