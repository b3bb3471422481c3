// A library the end-to-end tests preload into a program to place a fault at an exact moment: the
// program is stopped by a signal at the Nth rename, the Nth write of a stream or the Nth
// positioned write (direct-access records), whose file name ends with a given text; every rename
// can be logged. Set in the program's environment:
//   ORVA_FAULT_CALL    "rename", "fwrite" or "pwritev" (nothing is placed without it)
//   ORVA_FAULT_MATCH   the end of the file's name (the rename's target), empty for any file
//   ORVA_FAULT_AT      N, counted over the calls that match (from 1)
//   ORVA_FAULT_SIGNAL  the signal raised before the call is made (9 when not given)
//   ORVA_FAULT_LOG     a file that gets one line "<from> <to>" per rename
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool ends_with(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Whether this call of `call` on file `name` is the one the fault is placed at.
bool fault_here(const char* call, const std::string& name) {
  static long seen = 0;
  const char* which = std::getenv("ORVA_FAULT_CALL");
  if (which == nullptr || std::strcmp(which, call) != 0) return false;
  const char* match = std::getenv("ORVA_FAULT_MATCH");
  if (match != nullptr && !ends_with(name, match)) return false;
  const char* at = std::getenv("ORVA_FAULT_AT");
  return ++seen == (at != nullptr ? std::atol(at) : 1);
}

void place_fault() {
  const char* sig = std::getenv("ORVA_FAULT_SIGNAL");
  ::raise(sig != nullptr ? std::atoi(sig) : SIGKILL);
}

// The name of the file open on descriptor `fd`, empty when it cannot be told.
std::string file_of(int fd) {
  char path[4096] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t len = ::readlink(link.c_str(), path, sizeof path - 1);
  return len > 0 ? std::string(path, static_cast<std::size_t>(len)) : std::string();
}

void log_rename(const char* from, const char* to) {
  const char* log = std::getenv("ORVA_FAULT_LOG");
  if (log == nullptr) return;
  const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string line = std::string(from) + " " + to + "\n";
  (void)!::write(fd, line.data(), line.size());
  ::close(fd);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  log_rename(from, to);
  if (fault_here("rename", to)) place_fault();
  return real(from, to);
}

extern "C" std::size_t fwrite(const void* data, std::size_t size, std::size_t n, FILE* stream) {
  using Fwrite = std::size_t (*)(const void*, std::size_t, std::size_t, FILE*);
  static const Fwrite real = reinterpret_cast<Fwrite>(dlsym(RTLD_NEXT, "fwrite"));
  const char* which = std::getenv("ORVA_FAULT_CALL");
  if (which == nullptr || std::strcmp(which, "fwrite") != 0) return real(data, size, n, stream);
  if (fault_here("fwrite", file_of(::fileno(stream)))) place_fault();
  return real(data, size, n, stream);
}

extern "C" ssize_t pwritev(int fd, const struct iovec* iov, int n, off_t offset) {
  using Pwritev = ssize_t (*)(int, const struct iovec*, int, off_t);
  static const Pwritev real = reinterpret_cast<Pwritev>(dlsym(RTLD_NEXT, "pwritev"));
  const char* which = std::getenv("ORVA_FAULT_CALL");
  if (which == nullptr || std::strcmp(which, "pwritev") != 0) return real(fd, iov, n, offset);
  if (fault_here("pwritev", file_of(fd))) place_fault();
  return real(fd, iov, n, offset);
}
