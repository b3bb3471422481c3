#include "signal/fft.h"

#include "dynamics/motion.h"
