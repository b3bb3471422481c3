// Test helper: a small run of the static and dynamic programs written into the current folder
// with the programs' own writers, for the tests of the programs that read a run back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orva::e2e {

// The channels of one response type of one object (body 1..NBDY, NBDY + 1 the origin), in
// series order.
struct StoredGroup {
  std::int32_t object = 1;
  std::int32_t type = 29;
  std::vector<std::int32_t> codes;
};

struct SmallRunPlan {
  std::string sysid = "BARGE";
  std::string iniid = "RUN1";
  std::string system;        // the system description file (default: tests/data/barge.dat)
  std::int32_t nspr = 10;    // steps per block
  std::int32_t nsteps = 35;  // stored steps (the last block may be shorter)
  // In the order they are stored (their series numbers); NCHREC is the number of their codes.
  std::vector<StoredGroup> groups = {{1, 29, {1, 2, 3, 4, 5, 6}}};
  // The value of series s at step n.
  std::function<float(std::int32_t s, std::int32_t n)> value = [](std::int32_t s, std::int32_t n) {
    return static_cast<float>(1000 * s + n);
  };
  std::int32_t ndir = 3;
  std::vector<float> directions;  // array 686 (7 ndir per body, radians); zeros when empty
  std::vector<std::int32_t> dynamic_version = {0, 1, 0};
  std::vector<std::int32_t> dynamic_run_date = {2026, 12, 18, 9, 30};
  std::vector<std::int32_t> dynamic_link_date = {2026, 12, 1, 8, 15};
  std::int32_t tsf_unit = 18;  // the unit the time-series file says it was written on
  // A subfolder of the current folder to write the run in (empty: the current folder); the
  // names the run records for its initial-condition and time-series files then start with it.
  std::string folder;
};

// The names under which the files were written.
struct SmallRunFiles {
  std::string initial_condition, pregenerated, time_series;
  std::int32_t nchrec = 0;
};

// Writes the initial-condition file of the system, the pregenerated-data file (book-keeping,
// arrays 11, 12, 14, 650-659, 685, 686) and the time-series file of the plan in the current
// folder (or the plan's subfolder), all under their default names; false, with the reason in
// `error`, on failure. The files are closed at the end.
bool write_small_run(const SmallRunPlan& plan, SmallRunFiles& files, std::string& error);

}  // namespace orva::e2e
