// The driver of the program `baldix`.
#pragma once

namespace orva {

// Runs baldix with its command line; returns the exit status.
int run_baldix(int argc, char** argv);

}  // namespace orva
