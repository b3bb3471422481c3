/*
 * An empty program that includes base and dynamics headers.
 */
#include "base/units.h"
#include "dynamics/motion.h"

int main() { return 0; }
