// The driver of the program `grimso`.
#pragma once

namespace orva {

// Runs grimso with its command line; returns the exit status.
int run_grimso(int argc, char** argv);

}  // namespace orva
