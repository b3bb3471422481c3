#include "signal/fft.h"

#include "base/units.h"
