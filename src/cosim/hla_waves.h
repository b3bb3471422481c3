// Waves in the co-simulation: the incident wave on two square patches (QAV.IncidentWave) and the
// long-crested wave's components (QAV.LongCrestedWave), both sent once at set-up, and the wave
// patches that bodies carry (QAV.DiffractedWave): the master federate sends a patch's geometry
// and position, each worker federate the elevations of its share of the points, every step.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The wave condition the time loop hands over (the number of wind-sea components of the
// selected irregular sea state, 0 without one, and a value of the wave data), sent unchanged in
// the wave objects; 0 and 0.0 until set.
void hla_set_wave_condition(std::int32_t count, float value);

struct HlaWaveCondition {
  std::int32_t count = 0;
  float value = 0.0f;
};
// The run's wave condition, read after the wave generation from the system data base and
// record 650. With an irregular sea state selected: the wind-sea components the wave method
// drew (its FFT frequencies for methods 1 and 2, its cosine-series frequencies for method 3,
// the active patch components for method 4, none without waves) and the sea state's main
// wind-sea direction (radians): the heading the long-crested components lack. With a regular
// wave: no count, and the direction of its first stored component. Otherwise 0 and 0.0.
HlaWaveCondition hla_wave_condition(std::span<const std::int32_t> IWA);

// The set-up blocks over the system data base and run arrays in IWA. A refused call takes the
// set-up's failure exit (ierr -1, the bridge's two texts on LPU).
// The two patches (wave method 4 with the wave-visualisation switch 1; no small patch with
// fewer than one point on its side).
void hla_register_incident_waves(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
void hla_first_values_incident_waves(std::span<std::int32_t> IWA, std::int32_t LPU,
                                     std::int32_t& ierr);
// Every body's diffracted-wave export data is checked (a worker number outside 1-10, or a
// master without workers or with more than 10, is refused naming the body; points no worker
// sends are warned of) and the worker elevation buffer sized (the largest of the shares and of
// the workers' points). With wave method 4 and the switch 1 each master body registers its
// object; otherwise bodies with export data are noted once and skipped at every step.
void hla_register_diffracted_waves(std::span<std::int32_t> IWA, std::int32_t LPU,
                                   std::int32_t& ierr);
// The masters' first values (the numbered attributes zeros, then given up); a worker-only body
// looks its object up by the patch name and asks for its numbered attribute.
void hla_first_values_diffracted_waves(std::span<std::int32_t> IWA, std::int32_t LPU,
                                       std::int32_t& ierr);
// The visualisation log's diffracted waves: every master body (wave method 4, switch 1)
// registers iInfo, rInfo, position and z1 of NX x NY points, the whole patch, and sends
// (NX, NY, 1), its spacing, its position and NX x NY zeros; no ownership moves. The per-step
// update then places each worker body's points in z1 at their patch places (worker W's point p
// at NP (W - 1) + p), zeros elsewhere.
void hla_register_visualised_diffracted_waves(std::span<std::int32_t> IWA, std::int32_t LPU,
                                              std::int32_t& ierr);
void hla_first_values_visualised_diffracted_waves(std::span<std::int32_t> IWA, std::int32_t LPU,
                                                  std::int32_t& ierr);
// The long-crested wave (wave methods 1 to 3 with the switch 1).
void hla_register_long_crested_wave(std::span<std::int32_t> IWA, std::int32_t LPU,
                                    std::int32_t& ierr);
void hla_first_values_long_crested_wave(std::span<std::int32_t> IWA, std::int32_t LPU,
                                        std::int32_t& ierr);

// The per-step update after a step: each master body's patch position from its state in
// global axes, STATE (the separated-motion position STATOT for a body of type 2), each worker
// body's elevations at its points from channel group 5 (component 10 k + 7 of patch point k,
// fetched at slot K of the result buffers; a channel not stored gives 0), then every body with
// an object sent once stamped TIME.
// KBDY holds NBDY records of NIKBDY words; KDWE and RDWE 7 and 5 words per body; NBLK, ICHAN,
// ICOMP, NGRP and BUFFER the result buffers' layout. Bodies without an object are skipped.
// ierr: 0, or -1 after the bridge's two texts (100 and 1000 characters); the bodies after the
// failing one are left. Allocates nothing.
void UPD_HLA_DIFFWAV(std::int32_t NIKBDY, std::span<const std::int32_t> KBDY, std::int32_t NBDY,
                     std::span<const double> STATE, std::span<const double> STATOT,
                     std::span<const std::int32_t> KDWE, std::span<const float> RDWE,
                     std::int32_t K, double TIME, std::int32_t NBLK,
                     std::span<const std::int32_t> ICHAN, std::span<const std::int32_t> ICOMP,
                     std::int32_t NGRP, std::span<float> BUFFER, std::int32_t LPU,
                     std::int32_t& ierr);

}  // namespace orva
