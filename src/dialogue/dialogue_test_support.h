// Test fixture of the dialogue: console streams in place of the terminal and a fresh working
// directory for macro and message files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "dialogue/switch_table.h"

namespace orva::testing {

class DialogueTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    reset_dialogue();
  }

  void TearDown() override {
    reset_dialogue();
    FolderConsoleTest::TearDown();
  }

  std::string output() const { return out_.str(); }
  void clear_output() { out_.str(""); }
  bool shown(const std::string& text) const {
    return out_.str().find(text) != std::string::npos;
  }

  DialogueState& state() { return dialogue(); }
  std::int32_t& sw(int k) { return dialogue().sw(k); }
};

}  // namespace orva::testing
