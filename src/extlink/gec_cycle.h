// The run of the generic external control systems: the modules' start (GEC_MOD) and the three
// operations the time simulation calls (GEC_HLA_WRAPPER): GEC_INIT before the time loop,
// GEC_STEP before each integration sub-step and GEC_FINISH after the loop. Each walks the
// systems of the KGEC record in order and hands one system at a time to its Java controller
// (controller_bridges.h); the first failing system ends the walk with a negative status.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"
#include "extlink/gec_data.h"
#include "extlink/gec_signals.h"

namespace orva {

// Limit of each parameter kind and of the measurement and feedback specification entries of
// one control system.
inline constexpr std::int32_t kGecMaxItems = 75;

namespace GEC_MOD {

// Starts the record walk and the signal, hook and parameter modules on print unit iunit.
void INIT_GEC_MODULES(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec, std::int32_t iunit,
                      std::int32_t& ierr);

}  // namespace GEC_MOD

namespace GEC_HLA_WRAPPER {

// Initialises every system's controller with its class name, parameters and signal
// specifications (storing the measurement and feedback array sizes in the record), and sizes
// the step's value arrays for the largest system.
void GEC_INIT(double dt, GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec,
              std::int32_t iunit, std::int32_t& ierr);
// One step at `time`: per system, its measurements and the driven quantities' current values
// to its controller, and the controller's answer into the model. Allocates nothing. iwa is the
// work array (the store bounds every model array); rwa, dwa and ipdms are its other views and
// the array positions, which the store's own book-keeping makes redundant here.
void GEC_STEP(GEC_DATA_MOD::Record kgec, GEC_DATA_MOD::RealRecord rgec, double time, IntView iwa,
              RealView rwa, DoubleView dwa, std::span<const std::int32_t> ipdms,
              std::int32_t& ierr);
void GEC_FINISH(GEC_DATA_MOD::Record kgec, std::int32_t& ierr);

}  // namespace GEC_HLA_WRAPPER

}  // namespace orva
