// The lock a dynamic run holds on the files of its system and initial condition in the run
// folder, so that a second run of the same pair cannot write the same files at the same time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orva {

// The lock file of system SYSID and initial condition INIID in the current folder:
// "fentar-<sysid>-<iniid>.lock" (blanks dropped, as in the default file names).
std::string run_lock_name(std::string_view SYSID, std::string_view INIID);

// Takes the lock of SYSID and INIID for this process. A lock file left by a process of this
// host that no longer runs (a run that was killed) is stale and taken over, as is one that names
// no run (a lock file is never made without its line). When another run
// holds it, `holder` gets the line that names that run (its process, host and start, and the
// lock file) and the result is false; a lock file that cannot be made gives false with the
// reason. Taking a lock again in the process that holds it is true.
bool take_run_lock(std::string_view SYSID, std::string_view INIID, std::string& holder);

// The run that holds the lock of SYSID and INIID in the current folder, as a refusal names it:
// "process <pid> on <host>, started <date> <time> (lock file <name>)"; empty when no run holds
// it (no lock file, or one left by a process of this host that no longer runs).
std::string run_lock_holder(std::string_view SYSID, std::string_view INIID);

// Gives the lock this process holds back (removes its file); nothing when it holds none.
void release_run_lock();

}  // namespace orva
