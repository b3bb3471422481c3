// Test fixture: a small run written with the programs' writers and loaded as the
// post-processing program loads it, with the print file "print.lis".
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "dialogue/switch_table.h"
#include "postproc/file_setup.h"
#include "small_run.h"
#include "store/file_opener.h"

namespace orva::postproc_test {

// A test calls load() before it uses the arrays and print_file() when its printing is done.
class LoadedRunTest : public test_support::FolderConsoleTest {
 protected:
  // Returns void because the ASSERT macros leave the function by a plain return. A failure here
  // ends only load(), so the calling test runs on unless it looks for the fatal failure itself.
  void load(const e2e::SmallRunPlan& plan) {
    std::string error;
    e2e::SmallRunFiles files;
    ASSERT_TRUE(e2e::write_small_run(plan, files, error)) << error;
    std::int32_t ierr = 0;
    type("N\nN\nN\n");
    input_from_pipe();
    SETVOK(vsw::IFILE, 1);
    std::array<std::int32_t, 6> date = {2026, 12, 18, 10, 5, 0};
    std::string tsfnam = "x";
    std::int32_t ifile = 1, iresu = 0;
    // The print file has to be open on lpu_ before INIOUT, which is handed that unit.
    FILOPN("print.lis", lpu_, 1, 10, 1, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    INIOUT("BARGE", "RUN1", ldyn_, date, wa_.iv(), wa_.rv(), wa_.dv(), ipdms_, wa_.nwords(),
           key_, 2, tsfnam, ifile, iresu, 1, 6, {}, lpu_, ierr);
    ASSERT_EQ(ierr, 0) << output();
    clear_output();
  }
  // Closes the unit first so that buffered lines reach the file; call it after the last print to
  // lpu_.
  std::string print_file() {
    units().close(lpu_);
    return read_file("print.lis");
  }

  WorkArray wa_{1000000};
  std::vector<std::int32_t> ipdms_ = std::vector<std::int32_t>(1000, 0);
  std::array<std::int32_t, 10> key_{};
  std::int32_t lpu_ = ISETMC(mc::kPrintUnit);
  bool ldyn_ = false;
};

}  // namespace orva::postproc_test
