// The active pipe route of a co-simulation (QAV.ActivePipeRoute): another federate computes a
// vertical increment at each soil body (a small-volume body marked for the route) from the
// bodies' horizontal positions, which the program sends it every step.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "cosim/hla_records.h"

namespace orva {

// The route's state, fixed in size by the registration: N soil bodies, their body numbers,
// `systemInfo` (N, N, the send counter), x and y of each (2 N), the received increments (4 N)
// and the increment information (0).
struct HlaPipeRouteState {
  std::int32_t count = 0;
  std::vector<std::int32_t> bodies;
  std::array<std::int32_t, 3> system_info{};
  std::vector<double> xy;
  std::vector<double> increments;
  std::int32_t increment_info = 0;
};
HlaPipeRouteState& hla_pipe_route_state();

// The set-up blocks: the route object (only with soil bodies), named the federate's
// 120-character field followed by "_soil"; its first values, then `pointZInc` and
// `pointZIncInfo` given to the federation. ierr: 0, or -1 after the bridge's two texts.
void hla_register_pipe_route(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);
void hla_first_values_pipe_route(const HlaRecords& s, std::int32_t LPU, std::int32_t& ierr);

// Before a step: a newly received `pointZInc` puts each soil body's increment (its first of
// four values) into its small-body reals (RSML element KBDY word 70 + 11); then the send
// counter advances and `systemInfo` and `pointXY` (from STATEW, 12 per body) go out. NBDY is
// not used. Without soil bodies nothing happens (ierr 0). ierr: 0, or -1 after the bridge's two
// texts (100 and 1000 characters) on LPU.
void UPD_HLA_SOIL(std::int32_t NIKBDY, std::span<const std::int32_t> KBDY, std::int32_t NBDY,
                  std::span<const double> STATEW, std::span<float> RSML, std::int32_t LPU,
                  std::int32_t& ierr);

}  // namespace orva
