#include <cstdio>
#include <string>
#include <vector>

#include "base/process.h"
#include "launcher/launcher.h"

int main(int argc, char** argv) {
  // The programs started share the standard input: the launcher takes its answers byte by byte,
  // so that the lines after one stay for the program it starts, also from a pipe.
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string own_directory = orva::executable_directory(argc > 0 ? argv[0] : "");
  return orva::run_program([&] { return orva::run_launcher(args, own_directory); });
}
