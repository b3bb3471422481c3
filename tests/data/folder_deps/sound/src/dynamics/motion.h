#pragma once

#include "base/units.h"
#include "signal/fft.h"
