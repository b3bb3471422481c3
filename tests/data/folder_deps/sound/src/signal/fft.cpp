#include "signal/fft.h"

#include <vector>
