// A first run without a defaults file: each program says that it found none, that the run is
// interactive with blank identifiers, and which file it looks for first; with a defaults file it
// says none of that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::first_session_test {
namespace {

struct Case {
  const char* name;
  const char* path;
  const char* answers;     // default file names, then what ends the run at its first menu
  const char* first_file;  // the default name with blank identifiers and their dashes left out
};

const std::vector<Case> kCases = {
    {"korvel", ORVA_KORVEL, "Y\n\n99\n", "sys.dat"},
    {"baldix", ORVA_BALDIX, "Y\n\n99\n", "sys.dat"},
    {"fentar", ORVA_FENTAR, "Y\n99\n", "ini.qel"},
    {"grimso", ORVA_GRIMSO, "Y\n\n99\n", "pre.qel"},
    {"hulvet", ORVA_HULVET, "Y\n", "pre.qel"},
};

constexpr const char* kNoDefaults =
    "     No ORVA_DEF.DAT in the current folder: interactive run, blank identifiers";

std::string first_file_line(const std::string& name) {
  return "     File looked for first . . . . . . : " + name;
}

bool has_line(const std::string& screen, const std::string& line) {
  for (const std::string& l : e2e::lines_of(screen)) {
    if (l == line) return true;
  }
  return false;
}

TEST(FirstSession, WithoutDefaultsFileEachProgramSaysSoAndNamesItsFirstFile) {
  const auto base = e2e::fresh_run_folder("first-session");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto dir = base / c.name;
    std::filesystem::create_directories(dir);
    const auto screen_file = base / (std::string(c.name) + ".screen");
    e2e::run_program(c.path, {}, dir, base / (std::string(c.name) + ".answers"), c.answers,
                     screen_file);
    const std::string screen = e2e::read_file(screen_file);
    EXPECT_EQ(e2e::count_of(screen, kNoDefaults), 1u) << screen;
    EXPECT_TRUE(has_line(screen, first_file_line(c.first_file))) << screen;
    // Said after the banner's identifier lines, before the first question.
    EXPECT_LT(screen.find("Initial condition identifier"), screen.find(kNoDefaults));
    EXPECT_LT(screen.find(kNoDefaults), screen.find("Use default file names ?"));
  }
}

TEST(FirstSession, WithDefaultsFileNothingIsSaid) {
  const auto base = e2e::fresh_run_folder("first-session-defaults");
  // An interactive defaults file and a batch one.
  for (const char* defaults : {"\nS1\nI1\n", "BATCH\nS1\nI1\n", "\n"}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + " with " + defaults);
      const auto dir = base / "run";
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      e2e::write_text(dir / "ORVA_DEF.DAT", defaults);
      const auto screen_file = base / (std::string(c.name) + ".screen");
      e2e::run_program(c.path, {}, dir, base / (std::string(c.name) + ".answers"), c.answers,
                       screen_file);
      const std::string screen = e2e::read_file(screen_file);
      EXPECT_FALSE(screen.empty());
      EXPECT_EQ(screen.find("ORVA_DEF.DAT"), std::string::npos) << screen;
      EXPECT_EQ(screen.find("File looked for first"), std::string::npos) << screen;
    }
  }
}

}  // namespace
}  // namespace orva::first_session_test
