// For the tests: renders a PostScript file with ghostscript, where it is installed, and gives
// back what it printed (empty for a clean file). gs is started with its arguments as they are,
// without a shell, so that any file name reaches it whole.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace orva {

// The path of gs on PATH; empty when there is none.
inline std::string ghostscript_path() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    const std::string candidate = std::string(dir.empty() ? "." : dir) + "/gs";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

inline bool ghostscript_installed() { return !ghostscript_path().empty(); }

// Renders every page of `file` on ghostscript's null device, its input empty, and gives back
// what it wrote to its output and error streams; `status` is its exit status (-1 when it could
// not be started or did not exit).
inline std::string ghostscript_render(const std::string& file, int& status) {
  status = -1;
  const std::string gs = ghostscript_path();
  if (gs.empty()) return "cannot find gs";
  std::array<int, 2> pipe_ends{};
  if (pipe(pipe_ends.data()) != 0) return "cannot make a pipe for gs";
  std::vector<std::string> args = {
      "gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, gs.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string out;
  if (started != 0) {
    close(pipe_ends[0]);
    return "cannot start gs";
  }
  std::array<char, 512> buf{};
  while (true) {
    const ssize_t n = read(pipe_ends[0], buf.data(), buf.size());
    if (n > 0) {
      out.append(buf.data(), static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_ends[0]);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) return out;
  }
  if (WIFEXITED(wait_status)) status = WEXITSTATUS(wait_status);
  return out;
}

}  // namespace orva
