/*
 * An empty program that includes base, dynamics and signal headers.
 */
#include "base/units.h"
#include "dynamics/motion.h"
#include "signal/fft.h"

int main() { return 0; }
