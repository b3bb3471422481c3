/*
 * Runs READRUNPAR2 on small files that the tests write and checks its status, the values and given
 * flags it leaves in RUNTIMEPARAMETERS(), and the console text. The parameters are shared state:
 * read initialises them only when they are not yet initialised, so the body count of the first
 * read holds until reset_runtime_parameters, which the table tests call before every case. Reports
 * go to the console unit, where output() picks them up.
 */
#include "runsetup/run_parameter_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/runtime_parameters.h"

namespace orva::run_parameter_file_test {
namespace {

using I32 = std::int32_t;

class RunParameterFileTest : public test_support::FolderConsoleTest {
 protected:
  // Reads `text` as the file run.par for nbdy bodies; returns the status.
  I32 read(const std::string& text, I32 nbdy = 1) {
    I32 ierr = 0;
    if (!p().initialised) INIT_RUNTIMEPARAMETERS(nbdy, ierr);
    EXPECT_EQ(ierr, 0);
    write_file("run.par", text);
    // The 65 blanks make the name 72 characters long; the file opens only if they are ignored, and
    // the messages quote the name without them.
    READRUNPAR2("run.par" + std::string(65, ' '), kConsoleInput, kConsoleOutput, ierr);
    return ierr;
  }
  static RuntimeParameters& p() { return RUNTIMEPARAMETERS(); }
};

TEST_F(RunParameterFileTest, KeysAreSplitFoldedAndCommentsSkipped) {
  EXPECT_EQ(read("; a comment\n\nwave_method = 3 ; x\n;wave_method = 4\nTime_Step=0.25\n"
                 "wave_file_name =   waves in.dat  \n"),
            0);
  // The value is cut at the semicolon, and the later line that says 4 starts with one, so 3 stays.
  EXPECT_EQ(p().wave_method.value, 3);
  EXPECT_TRUE(p().wave_method.given);
  EXPECT_FLOAT_EQ(p().time_step.value, 0.25f);
  // Blanks at both ends of the value go, the one inside it stays.
  EXPECT_EQ(p().wave_file_name.value, "waves in.dat");
  EXPECT_FALSE(p().wind_method.given);
  EXPECT_EQ(output(), "");
}

TEST_F(RunParameterFileTest, PerBodyListsAndOneValueForAll) {
  EXPECT_EQ(read("opt_qtf = 2\nwind_force = 3\nmax_heading_change = 30\n"
                 "opt_wave_drift_force = 2, 2, 1, 2\nstore_wave_elevation = 3*2\n",
                 3),
            0);
  // A single value sets body 1 alone for this key and the others keep 1, while wind_force below
  // spreads its single value over all three bodies.
  EXPECT_EQ(p().opt_qtf.value, (std::vector<I32>{2, 1, 1}));
  EXPECT_EQ(p().wind_force.value, (std::vector<I32>{3, 3, 3}));
  // The fourth value has no body to go to and is dropped without an error.
  EXPECT_EQ(p().opt_wave_drift_force.value, (std::vector<I32>{2, 2, 1}));
  // 3*2 stands for three times the value 2; this list has one entry more than there are bodies,
  // and the last keeps 1.
  EXPECT_EQ(p().store_wave_elevation.value, (std::vector<I32>{2, 2, 2, 1}));
  for (const auto& list : p().max_heading_change.value)
    EXPECT_EQ(list, (std::vector<float>{30, 30, 30}));
}

TEST_F(RunParameterFileTest, AnEndlessRunWritesNoVisualisationFile) {
  EXPECT_EQ(read("write_vis_file = 1\ninfinite_simulation = 1\n"), 0);
  // The endless run overrides the 1 read before it, but the given flag still tells that the key
  // was in the file.
  EXPECT_EQ(p().write_vis_file.value, 0);
  EXPECT_TRUE(p().write_vis_file.given);
}

TEST_F(RunParameterFileTest, AnEmptyFileGivesNothing) {
  EXPECT_EQ(read(""), 0);
  // A key holds its field as a variant of member pointers, so one generic visitor reaches the flag
  // whatever the field's type.
  for (const RuntimeKey& key : runtime_keys())
    EXPECT_FALSE(std::visit([](auto f) { return (p().*f).given; }, key.field)) << key.name;
  EXPECT_EQ(p().power_of_2_fft.value, 11);
}

TEST_F(RunParameterFileTest, FaultyLinesStopTheReading) {
  struct Case {
    const char* text;
    I32 ierr;
    const char* message;
  };
  // In the first case the blank before the second key counts as part of the key, which makes it
  // unknown.
  const Case cases[] = {
      {"wave_method = 2\n wave_method = 3\n", -5,
       "     While reading file 'run.par' line   2 : Unknown property ' wave_method'"},
      {"time_step = abc\nwave_method = 3\n", -3,
       "     While reading file 'run.par' line   1 : Error reading property 'time_step'"},
      {"= 3\n", -2, "     While reading file 'run.par' line   1 : Illegal property format."},
      {"wave_method =  \n", -2, "line   1 : Illegal property format."},
      {"wave_method 3\n", -2, "line   1 : Illegal property format."},
      {"Power_of_2_FFT = 31\n", -3, "Error reading property 'power_of_2_fft'"},
      {"wave_method = 6\n", -3, "Error reading property 'wave_method'"},
      {"time_step = 0\n", -3, "Error reading property 'time_step'"},
      {"number_patch_points_large = 100\n", -3, "property 'number_patch_points_large'"},
      {"opt_qtf = 1 3\n", -3, "Error reading property 'opt_qtf'"},
      {"number_simulation_steps = 2.5\n", -3, "property 'number_simulation_steps'"},
  };
  for (const Case& c : cases) {
    // Without the reset, values and flags would carry over from the case before, as read does not
    // initialise twice.
    reset_runtime_parameters();
    clear_output();
    EXPECT_EQ(read(c.text, 2), c.ierr) << c.text;
    EXPECT_NE(output().find(c.message), std::string::npos) << output();
    EXPECT_NE(output().find("READRUNPAR2"), std::string::npos) << output();
    // In the second case this also shows that reading stops at the fault: the good line after it
    // would have set 3.
    EXPECT_EQ(p().wave_method.value, 2) << c.text;
    EXPECT_EQ(p().power_of_2_fft.value, 11);
    EXPECT_EQ(p().opt_qtf.value, (std::vector<I32>{1, 1}));
    EXPECT_FALSE(p().time_step.given);
  }
}

// The line after a refused value names it with what the key takes; in a per-body list the value
// refused is named too.
TEST_F(RunParameterFileTest, ARefusedValueIsNamedWithWhatTheKeyTakes) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"wave_method = 6\n", "     wave_method = 6 is refused: the value must be from 1 to 5\n"},
      {"random_seed_waves = -1\n",
       "     random_seed_waves = -1 is refused: the value must be from 0 to 2147483647\n"},
      {"opt_qtf = 1 3\n",
       "     opt_qtf = 1 3 is refused: 3 is not taken, the value must be from 1 to 2\n"},
      {"wind_force = 4\n", "     wind_force = 4 is refused: the value must be from 1 to 3\n"},
      {"number_simulation_steps = 2.5\n",
       "     number_simulation_steps = 2.5 is refused: the value must be a whole number\n"},
      {"patch_length_small = 3000\n",
       "     patch_length_small = 3000 is refused: the value must be from 0 to 2500\n"},
  };
  for (const Case& c : cases) {
    reset_runtime_parameters();
    clear_output();
    EXPECT_EQ(read(c.text, 2), -3) << c.text;
    EXPECT_NE(output().find(c.why), std::string::npos) << output();
  }
  // Two steps are the fewest a run simulates; two are taken.
  reset_runtime_parameters();
  EXPECT_EQ(read("number_simulation_steps = 2\n"), 0);
  EXPECT_EQ(p().number_simulation_steps.value, 2);
}

TEST_F(RunParameterFileTest, AMissingFileAndTheTerminalStaysReadable) {
  // The typed line waits on the unit handed as IUNIT; reading it last shows that neither call
  // consumed it.
  type("answer\n");
  I32 ierr = 0;
  INIT_RUNTIMEPARAMETERS(1, ierr);
  READRUNPAR2("absent.par", kConsoleInput, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("     Error OPENing file absent.par"), std::string::npos) << output();
  EXPECT_EQ(read("wave_method = 4\n"), 0);
  std::string line;
  EXPECT_EQ(units().read_line(kConsoleInput, line), 0);
  EXPECT_EQ(line, "answer");
}

}  // namespace
}  // namespace orva::run_parameter_file_test
