// Test-only fixture of the environment editor's tests: the work file opened on its unit, the
// user's shell replaced by a script of the test, and the lines of files.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "inputprog/environment_common.h"
#include "store/file_opener.h"

namespace orva::environment_test {

class EnvironmentFixture : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    if (const char* shell = std::getenv("SHELL")) old_shell_ = shell;
    set_shell("exit 0\n");
  }
  void TearDown() override {
    if (old_shell_) {
      setenv("SHELL", old_shell_->c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
    FolderConsoleTest::TearDown();
  }

  // The user's shell becomes a script of the test that runs `body` in the test's folder.
  void set_shell(const std::string& body) {
    const std::string path = (dir_ / "edit.sh").string();
    write_file(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    setenv("SHELL", path.c_str(), 1);
  }

  // "ENV.TMP" made of `lines` and opened on the work unit after its last line.
  void open_work(const std::vector<std::string>& lines) {
    units().close(envfile::work_unit());
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    write_file("ENV.TMP", text);
    std::int32_t st = 0;
    FILOPN("ENV.TMP", envfile::work_unit(), 1, 0, 1, 0, 0, 0, 0, st);
    ASSERT_EQ(st, 0);
    std::string line;
    while (units().read_line(envfile::work_unit(), line) == 0) {
    }
  }
  std::vector<std::string> work() const {
    units().flush(envfile::work_unit());
    return lines_of(read_file("ENV.TMP"));
  }
  static std::vector<std::string> lines(const std::string& text) { return lines_of(text); }

  std::int32_t ifile_ = 0, iresu_ = 0;

 private:
  std::optional<std::string> old_shell_;
};

// Lines of a text given with "\n" between them.
inline std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (const char c : text) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace orva::environment_test
