// The lock file of a dynamic run, read by the next run of the same system and condition in the
// folder, and by the readers that name a run still going.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "runadmin/run_lock.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::write_file("fentar-S1-I1.lock", fuzz::chars(data, size));
  // What the readers name is what the run refused would name, and nothing for a lock that is
  // taken over.
  const std::string going = run_lock_holder("S1", "I1");
  fuzz::require(fuzz::read_file("fentar-S1-I1.lock") == text, "a reader leaves the lock as it was");
  std::string holder;
  const bool taken = take_run_lock("S1", "I1", holder);
  const std::string now = fuzz::read_file("fentar-S1-I1.lock");
  if (taken) {
    fuzz::require(now.rfind(std::to_string(getpid()) + " ", 0) == 0, "a lock taken is ours");
    fuzz::require(going.empty(), "a lock taken over names no run still going");
    release_run_lock();
    fuzz::require(!std::filesystem::exists("fentar-S1-I1.lock"), "a lock given back is gone");
  } else {
    fuzz::require(now == text, "a lock held by another run stays as it was");
    // Only a lock that names a run is refused (here: a live process, or one of another host).
    fuzz::require(holder.find("IN USE BY ANOTHER RUN: process ") != std::string::npos,
                  "a refused lock names the run that holds it");
    fuzz::require(holder.find("fentar-S1-I1.lock") != std::string::npos,
                  "the refusal names the lock file");
    fuzz::require(!going.empty() && holder.find(going) != std::string::npos,
                  "the readers name the run the refusal names");
  }
  std::filesystem::remove("fentar-S1-I1.lock");
  return 0;
}
