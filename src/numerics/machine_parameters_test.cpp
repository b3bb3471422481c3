#include "numerics/machine_parameters.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <bit>
#include <cmath>
#include <iostream>
#include <limits>

#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::machine_parameters_test {
namespace {

class MachineConstantsTest : public test_support::FolderConsoleTest {};

TEST_F(MachineConstantsTest, TablesHoldTheIeeeValuesBitForBit) {
  std::int32_t i = 0;
  for (std::int32_t value :
       {5, 6, 0, 0, 32, 4, 2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024}) {
    ++i;
    EXPECT_EQ(I1MACH(i), value) << i;
  }

  EXPECT_EQ(std::bit_cast<std::uint32_t>(R1MACH(1)), 0x00800000u);  // 2**-126
  EXPECT_EQ(std::bit_cast<std::uint32_t>(R1MACH(2)), 0x7F7FFFFFu);
  EXPECT_EQ(R1MACH(3), std::ldexp(1.0f, -24));
  EXPECT_EQ(R1MACH(4), std::ldexp(1.0f, -23));
  EXPECT_EQ(R1MACH(5), static_cast<float>(std::log10(2.0)));

  EXPECT_EQ(D1MACH(1), std::ldexp(1.0, -1022));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(D1MACH(2)), 0x7FEFFFFFFFFFFFFFull);
  EXPECT_EQ(D1MACH(3), std::ldexp(1.0, -53));
  EXPECT_EQ(D1MACH(4), std::ldexp(1.0, -52));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(D1MACH(5)), 0x3FD34413509F79FFull);
  EXPECT_EQ(D1MACH(5), std::log10(2.0));
  EXPECT_EQ(output(), "");
}

TEST_F(MachineConstantsTest, IndexOutOfBoundsIsReportedAndStopsTheProgram) {
  struct Case {
    std::int32_t (*call)(std::int32_t);
    std::int32_t i;
    const char* line;
    const char* stop;
  };
  const Case cases[] = {
      {[](std::int32_t i) { return static_cast<std::int32_t>(R1MACH(i)); }, 0,
       " R1MACH(I) - I out of bounds, I =         0", " R1MACH(I) - I out of bounds"},
      {[](std::int32_t i) { return static_cast<std::int32_t>(R1MACH(i)); }, 6,
       " R1MACH(I) - I out of bounds, I =         6", " R1MACH(I) - I out of bounds"},
      {[](std::int32_t i) { return static_cast<std::int32_t>(D1MACH(i)); }, -12345,
       " D1MACH(I) - I out of bounds, I =    -12345", " D1MACH(I) - I out of bounds"},
      {I1MACH, 17, "1ERROR    1 IN I1MACH - I OUT OF BOUNDS", ""},
      {I1MACH, 0, "1ERROR    1 IN I1MACH - I OUT OF BOUNDS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clear_output();
    try {
      c.call(c.i);
      ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
      EXPECT_NE(stop.code(), 0);
      EXPECT_STREQ(stop.what(), c.stop);
    }
    EXPECT_EQ(output_lines(), std::vector<std::string>{c.line});
  }
}

TEST(MachineConstantsDeathTest, OutOfBoundsEndsTheProgramWithAFailure) {
  const auto failed = [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; };
  EXPECT_EXIT(
      {
        units().set_console(nullptr, &std::cerr);  // the screen where the death test reads it
        std::exit(run_program([] { return static_cast<int>(R1MACH(0)); }));
      },
      failed, "R1MACH\\(I\\) - I out of bounds, I =         0");
}

}  // namespace
}  // namespace orva::machine_parameters_test
