// Drawing one picture of the plot editor through the graphics package.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plotting/plot_settings.h"

namespace orva {

// Draws one picture of the chosen curves on `device` (the screen or the plotting device code of
// `target`): opens the device at its first use in the run (the plot file is then opened and
// closed by name on its unit) and later only clears and selects it, then lays out page,
// identification, axes, grid, title, curves and legend. Stores the rounded automatic axis
// ranges and the legend distances into `s`. Reports nothing and has no status.
void PLOT(const PlotCurves& curves, std::span<const std::string> names, std::string_view title,
          PlotSettings& s, std::int32_t device, const PlotTarget& target);

}  // namespace orva
