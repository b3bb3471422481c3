#include "runadmin/run_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/module_state.h"
#include "runadmin/runadmin_test_support.h"

namespace orva::run_lock_test {
namespace {

namespace fs = std::filesystem;

std::string host() {
  char buf[256] = {};
  gethostname(buf, sizeof buf - 1);
  return buf;
}

// A process id that no process has any more: a child that has ended and been waited for.
pid_t ended_process() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

void write_lock(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

std::string read_lock(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RunLockTest : public testing::FrameTest {};

TEST_F(RunLockTest, NamedAfterTheSystemAndCondition) {
  EXPECT_EQ(run_lock_name("S1      ", "I1      "), "fentar-S1-I1.lock");
  EXPECT_EQ(run_lock_name("S1", ""), "fentar-S1.lock");
  EXPECT_EQ(run_lock_name("", "  "), "fentar.lock");
}

// The first run takes the lock and holds it until it gives it back; a second run of the pair is
// told which run holds it; a lock of a process that ended is taken over.
TEST_F(RunLockTest, HeldTakenOverWhenStaleAndGivenBack) {
  std::string holder;
  ASSERT_TRUE(take_run_lock("S1", "I1", holder)) << holder;
  std::istringstream text(read_lock("fentar-S1-I1.lock"));
  long pid = 0;
  std::string on;
  text >> pid >> on;
  EXPECT_EQ(pid, static_cast<long>(getpid()));
  EXPECT_EQ(on, host());
  EXPECT_TRUE(take_run_lock("S1", "I1", holder));  // held already by this process
  release_run_lock();
  EXPECT_FALSE(fs::exists("fentar-S1-I1.lock"));

  // Held by a running process (the parent of this one, which outlives the test).
  const std::string parent = std::to_string(getppid());
  write_lock("fentar-S1-I1.lock", parent + " " + host() + " 2026-12-19 10:00:00\n");
  EXPECT_FALSE(take_run_lock("S1", "I1", holder));
  EXPECT_NE(holder.find("IN USE BY ANOTHER RUN: process " + parent + " on " + host() +
                        ", started 2026-12-19 10:00:00 (lock file fentar-S1-I1.lock)"),
            std::string::npos)
      << holder;
  // Giving back a lock this process does not hold leaves the other run's lock alone.
  release_run_lock();
  EXPECT_TRUE(fs::exists("fentar-S1-I1.lock"));
  // Another pair of the folder is free.
  EXPECT_TRUE(take_run_lock("S1", "I2", holder)) << holder;
  release_run_lock();

  // A process of another host cannot be asked: its lock holds.
  write_lock("fentar-S1-I1.lock", "1 not-" + host() + " 2026-12-19 10:00:00\n");
  EXPECT_FALSE(take_run_lock("S1", "I1", holder));
  EXPECT_NE(holder.find("lock file fentar-S1-I1.lock"), std::string::npos) << holder;
  EXPECT_EQ(read_lock("fentar-S1-I1.lock"), "1 not-" + host() + " 2026-12-19 10:00:00\n");

  // A lock that names no run (left by a run killed before its line was written, or damaged) is
  // held by none and taken over; the lock taken holds its line, and no file beside it is left.
  for (const char* text : {"", "garbage", "\n", "12345", "12345 " /* no host */}) {
    write_lock("fentar-S1-I1.lock", text);
    ASSERT_TRUE(take_run_lock("S1", "I1", holder)) << '"' << text << "\" " << holder;
    EXPECT_EQ(read_lock("fentar-S1-I1.lock").rfind(std::to_string(getpid()) + " " + host() + " ", 0),
              0u);
    release_run_lock();
    EXPECT_FALSE(fs::exists("fentar-S1-I1.lock"));
  }
  for (const auto& entry : fs::directory_iterator(fs::current_path()))
    EXPECT_EQ(entry.path().filename().string().find("fentar-S1-I1.lock"), std::string::npos)
        << entry.path();

  // The lock of a killed run is stale.
  write_lock("fentar-S1-I1.lock",
             std::to_string(ended_process()) + " " + host() + " 2026-12-19 10:00:00\n");
  ASSERT_TRUE(take_run_lock("S1", "I1", holder)) << holder;
  EXPECT_EQ(read_lock("fentar-S1-I1.lock").rfind(std::to_string(getpid()) + " ", 0), 0u);
  // The reset at the end of a run (or of a test) gives it back too.
  reset_all_module_state();
  EXPECT_FALSE(fs::exists("fentar-S1-I1.lock"));
}

}  // namespace
}  // namespace orva::run_lock_test
