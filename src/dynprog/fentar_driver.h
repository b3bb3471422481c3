// The driver of the program `fentar`.
#pragma once

namespace orva {

// Runs fentar with its command line; returns the exit status.
int run_fentar(int argc, char** argv);

}  // namespace orva
