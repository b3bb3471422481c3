// The driver of the program `korvel`.
#pragma once

namespace orva {

// Runs korvel with its command line; returns the exit status.
int run_korvel(int argc, char** argv);

}  // namespace orva
