#include "base/module_state.h"

#include <gtest/gtest.h>

#include <string>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::module_state_test {
namespace {

// Two modules whose resets note their turn.
std::string& reset_log() {
  static std::string log;
  return log;
}

struct First {
  int value = 0;
};
struct Second {
  int value = 0;
};

void reset_first();
void reset_second();
First& first() { return module_instance<First>(reset_first); }
Second& second() { return module_instance<Second>(reset_second); }
void reset_first() {
  reset_log() += "first ";
  first() = First{};
}
void reset_second() {
  reset_log() += "second ";
  second() = Second{};
}

class ModuleStateTest : public test_support::FolderConsoleTest {};

TEST_F(ModuleStateTest, ResetAllResetsEachModuleOnceLatestFirstAndThenClosesTheFiles) {
  first().value = 1;
  second().value = 2;
  EXPECT_EQ(&first(), &first());
  OpenOptions options;
  options.status = FileStatus::New;
  ASSERT_EQ(units().open(31, "left-open.txt", options), 0);
  reset_log().clear();

  reset_all_module_state();
  EXPECT_EQ(reset_log(), "second first ");
  EXPECT_EQ(first().value, 0);
  EXPECT_EQ(second().value, 0);
  EXPECT_FALSE(units().connected(31));
}

TEST_F(ModuleStateTest, TheFixtureCapturesTheConsoleAndRestartsClean) {
  type("answer\n");
  std::string line;
  ASSERT_EQ(units().read_line(kConsoleInput, line), 0);
  EXPECT_EQ(line, "answer");
  write_line(kConsoleOutput, "shown");
  EXPECT_EQ(output_lines(), std::vector<std::string>{"shown"});
  first().value = 5;
  restart();
  EXPECT_EQ(first().value, 0);
  EXPECT_EQ(output(), "");
  write_line(kConsoleOutput, "again");
  EXPECT_TRUE(shown("again"));
}

}  // namespace
}  // namespace orva::module_state_test
