// Test fixture of the run administration: a fresh working folder per test, console streams in
// place of the terminal, a fixed clock, and every module state of the frame reset.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "runadmin/defaults_file.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_end.h"
#include "runadmin/program_start.h"
#include "runadmin/unit_texts.h"

namespace orva::testing {

inline void reset_frame_state() {
  reset_run_flags();
  reset_file_admin();
  reset_page_state();
  reset_program_start();
  reset_program_end();
  reset_unit_names();
}

class FrameTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    reset_dialogue();
    reset_frame_state();
    set_clock_for_testing([] { return LocalDateTime{2024, 3, 7, 9, 5, 30, 0}; }, nullptr);
  }

  void TearDown() override {
    reset_clock();
    reset_dialogue();
    reset_frame_state();
    FolderConsoleTest::TearDown();
  }

  std::string screen() const { return out_.str(); }
  std::vector<std::string> screen_lines() const { return lines_of(out_.str()); }
  void clear_screen() { out_.str(""); }

  // A unit's file as lines, after flushing it.
  static std::vector<std::string> unit_lines(std::int32_t unit) {
    units().flush(unit);
    return lines_of(read_file(units().inquire(unit).name));
  }
  static bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace orva::testing
