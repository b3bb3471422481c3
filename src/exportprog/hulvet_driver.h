// The driver of the program `hulvet`.
#pragma once

namespace orva {

// Runs hulvet with its command line; returns the exit status.
int run_hulvet(int argc, char** argv);

}  // namespace orva
