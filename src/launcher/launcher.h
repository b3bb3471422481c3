// The launcher: one menu that starts each program of the suite through the run script "rorva"
// for a pair of identifiers, and prints the plot and table files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orva {

// One run of the launcher on the console units: the greeting box, the identifiers (from `args`,
// the command-line arguments after the program name, or asked for), the menu until TERM or the
// end of input, and the closing box. `own_directory` is the directory of the launcher's
// executable: when ORVA_BINDIR is unset or empty it is set to that directory followed by
// "/../bin/", so that the commands started inherit it. "-h"/"--help" and "-v"/"--version" show
// the usage or the version line and end; another option is refused with the usage. Returns the
// exit status: 0, or 2 for a refused option.
int run_launcher(const std::vector<std::string>& args, const std::string& own_directory);

// The directory that holds the running executable; the folder of `argv0` when the system does
// not tell.
std::string executable_directory(std::string_view argv0);

}  // namespace orva
