// What korvel writes into the head of a system description file, and the tables it takes from the
// shell, read back by baldix: water depths imported from a WAMIT listing (each to its own digits,
// or refused before anything is written), an environment written under a new name with the head
// of the system the editor read, and a current table whose rows do not match its count refused
// at the editor and edited again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::korvel_system_head_test {
namespace {

namespace fs = std::filesystem;
using e2e::count_of;
using e2e::lines_of;
using e2e::read_file;

// The text with its one occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The value baldix's print file shows after "- <name> =".
std::string echoed(const std::string& print, const std::string& name) {
  const std::string key = "- " + name + " =";
  const std::size_t at = print.find(key);
  if (at == std::string::npos) return "";
  const std::size_t from = print.find_first_not_of(' ', at + key.size());
  return print.substr(from, print.find(' ', from) - from);
}

// The user's shell: a script that copies edit<n>.txt over the edit file on its n-th start, set as
// SHELL while the object lives.
struct EditingShell {
  EditingShell(const fs::path& dir, const std::string& file)
      : had(std::getenv("SHELL") != nullptr) {
    const fs::path path = dir / "edit.sh";
    std::ofstream(path, std::ios::binary)
        << "#!/bin/sh\nn=$(cat edits 2>/dev/null || echo 0)\nn=$((n + 1))\necho $n > edits\n"
           "[ -f edit$n.txt ] && cp edit$n.txt " +
               file + "\nexit 0\n";
    fs::permissions(path, fs::perms::owner_all);
    if (had) saved = std::getenv("SHELL");
    setenv("SHELL", path.c_str(), 1);
  }
  ~EditingShell() { had ? setenv("SHELL", saved.c_str(), 1) : unsetenv("SHELL"); }
  EditingShell(const EditingShell&) = delete;
  EditingShell& operator=(const EditingShell&) = delete;
  bool had;
  std::string saved;
};

class KorvelSystemHead : public ::testing::Test {
 protected:
  void SetUp() override { top_ = e2e::fresh_run_folder("korvel-system-head"); }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(top_);
  }
  fs::path run() const { return top_ / "run"; }
  int korvel(const std::string& defaults, const std::string& answers) {
    std::ofstream(run() / "ORVA_DEF.DAT", std::ios::binary) << defaults;
    const int status = e2e::run_program(ORVA_KORVEL, {}, run(), top_ / "korvel.answers", answers,
                                        top_ / "korvel.screen");
    screen_ = read_file(top_ / "korvel.screen");
    return status;
  }
  // baldix reads system `id` and stops; its print file.
  int baldix(const std::string& id) {
    std::ofstream(run() / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\n"
                                                            << id << "\nOPER\nstatic.cmd\n";
    std::ofstream(run() / "static.cmd", std::ios::binary) << "READ_SYS\nSTA_EXIT\n";
    const int status = e2e::run_program(ORVA_BALDIX, {}, run(), "", "", top_ / "baldix.screen");
    print_ = read_file(run() / ("prb-" + id + ".lis"));
    return status;
  }
  fs::path top_;
  std::string screen_, print_;
};

// The answers that import the box barge of `listing` into a new file and write every group.
std::string import_answers(const std::string& listing) {
  return "Y\nY\n1\nVESSEL 1\n2\n3\nY\n" + listing +
         "\nY\nY\nY\n\nimported\nN\nN\n/ / /\nN\nN\n0\n"
         "7\n1\n\n\n2\n0\n0\nY\n99\n";
}

// The listing's depth as the head writes it, and as baldix echoes it (G10.4); the barge's centre
// of gravity moved to 1 m below the still water line, so that the shallower depths are said to
// be less than its draught. The last depth has no decimal field that reads it back.
TEST_F(KorvelSystemHead, ImportedDepthsReadBackToTheirDigitsOrAreRefused) {
  const std::string plain =
      read_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel/import/box-barge.out");
  const std::string deep =
      replaced(plain, "(Xg,Yg,Zg):  0.0  0.0  1.0", "(Xg,Yg,Zg):  0.0  0.0  -1.0");
  struct Case {
    const char* depth;  // as the listing gives it
    const char* line;   // the head's depth line, empty when refused
    const char* echo;   // baldix's DEPTH
    bool shallow;       // less than the draught
  };
  const Case cases[] = {
      {"0.04", "     0.04", "0.4000E-01", true},     // F9.1 would read 0.0
      {"0.26", "     0.26", "0.2600", true},         // 0.3
      {"2.25", "     2.25", "2.250", false},         // 2.3
      {"123456", " 123456.0", "0.1235E+06", false},  // F9.1 holds it
      {"1E7", "10000000.0", "0.1000E+08", false},    // too wide for F9.1: one column more
      {"1.0E-30", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    fs::remove(run() / "sys-NEW.dat");
    std::ofstream(run() / "depth.out", std::ios::binary)
        << replaced(deep, " Water depth:  infinite", std::string(" Water depth:  ") + c.depth);
    const int status = korvel("BATCH\nNEW\nOPER\n", import_answers("depth.out"));
    const bool said = screen_.find("*** WARNING ***  Water depth " + std::string(c.depth) +
                                   " is less than the body's draught:\n"
                                   "                      its centre of gravity lies 1.0 below "
                                   "the still water line") != std::string::npos;
    EXPECT_EQ(said, c.shallow) << screen_;
    if (std::string(c.line).empty()) {
      EXPECT_NE(status, 0);
      EXPECT_NE(screen_.find("     *** ERROR ***  Water depth 1.00000E-30 refused:\n"
                             "                    the system file cannot hold it to its digits\n"
                             "     The system description file is not written\n"),
                std::string::npos)
          << screen_;
      EXPECT_FALSE(fs::exists(run() / "sys-NEW.dat"));
      continue;
    }
    ASSERT_EQ(status, 0) << screen_;
    const std::vector<std::string> lines = lines_of(read_file(run() / "sys-NEW.dat"));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[9], "'DEPTH  DIRSLO   SLOPE");
    EXPECT_EQ(lines[10], c.line);
    ASSERT_EQ(baldix("NEW"), 0) << read_file(top_ / "baldix.screen");
    EXPECT_EQ(echoed(print_, "DEPTH "), c.echo);
    EXPECT_NE(print_.find("WITH   0 WARNINGS AND   0 ERRORS"), std::string::npos);
  }
}

// The system read by the editor has a depth of 250 m and viscosities of its own; its environment
// written under a new name (entry 8, then entry 9) keeps that head line for line, and a body
// imported into the new file afterwards makes a system that baldix reads with that head.
TEST_F(KorvelSystemHead, AnEnvironmentWrittenUnderANewNameKeepsItsSystemsHead) {
  std::string system = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat");
  system =
      replaced(system, "\nm  s  Mg  9.81  1.025  0.00125  1.188E-6  1.824E-5\n100.0  0.0  0.0\n",
               "\nm  s  Mg  9.81  1.025  0.00125  1.5E-6  2.0E-5\n250.0  0.0  0.0\n");
  e2e::write_text(run() / "sys-S1.dat", system);
  ASSERT_EQ(korvel("BATCH\nS1\nI1\n", "Y\nY\n3\n8\nsys-COPY.dat\n9\n0\n99\n"), 0) << screen_;
  EXPECT_EQ(read_file(run() / "sys-S1.dat"), system);
  const std::vector<std::string> old_lines = lines_of(system),
                                 lines = lines_of(read_file(run() / "sys-COPY.dat"));
  ASSERT_GT(lines.size(), 8u);
  // The head from its SYSTEM DESCRIPTION line to its depth line, then the environment part.
  std::size_t head = 0;
  while (head < old_lines.size() && old_lines[head] != "SYST DESC ORVA") ++head;
  ASSERT_LT(head + 6, old_lines.size());
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(lines.at(k + 1), old_lines.at(head + k));
  EXPECT_EQ(lines.at(8), "ENVI DATA SPEC");
  EXPECT_EQ(count_of(read_file(run() / "sys-COPY.dat"), "BODY DATA SPEC"), 0u);

  fs::copy_file(fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel/import/box-barge.out",
                run() / "box-barge.out");
  std::string answers = import_answers("box-barge.out");
  answers = replaced(answers, "7\n1\n\n\n2\n", "7\n1\n\n1\n\n2\n");  // body 1 of the file
  ASSERT_EQ(korvel("BATCH\nCOPY\nI1\n", answers), 0) << screen_;
  ASSERT_EQ(baldix("COPY"), 0) << read_file(top_ / "baldix.screen");
  EXPECT_EQ(echoed(print_, "DEPTH "), "250.0");
  EXPECT_EQ(echoed(print_, "WAKIVI"), "0.1500E-05");
  EXPECT_EQ(echoed(print_, "AIRKIV"), "0.2000E-04");
  EXPECT_NE(print_.find("WITH   0 WARNINGS AND   0 ERRORS"), std::string::npos) << print_;
}

// A current table that announces three levels and gives two is refused at the editor with the
// reason; declined, nothing is taken; accepted, the user edits it again, and the mended table is
// written and read by baldix.
TEST_F(KorvelSystemHead, AShortCurrentTableIsRefusedAndEditedAgain) {
  const std::string system = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat");
  e2e::write_text(run() / "sys-S1.dat", system);
  const std::string ruler = "'" + std::string(50, '=');
  const auto table = [&](const std::vector<std::string>& rows) {
    std::string t = ruler + "\n CURRENT SPECIFICATION\n" + ruler +
                    "\n'  CHCURR\nTIDE\n'  NCUR\n 3\n"
                    "'  CURVEL     CURDIR      CURLEV\n";
    for (const std::string& r : rows) t += r + "\n";
    return t + ruler + "\n";
  };
  const std::string two = table({"0.5 180 0", "0.3 180 -50"});
  e2e::write_text(run() / "edit1.txt", two);
  e2e::write_text(run() / "edit2.txt", two);
  e2e::write_text(run() / "edit3.txt", table({"0.5 180 0", "0.3 180 -50", "0.1 180 -100"}));
  const EditingShell shell(run(), "CURR.TMP");
  // Current, New: refused, not edited again; New: refused, edited again and taken; the
  // environment written to the file.
  ASSERT_EQ(korvel("BATCH\nS1\nI1\n", "Y\nY\n3\n6\n3\nN\n3\nY\n0\n9\n0\n99\n"), 0) << screen_;
  const std::string refused =
      "     *** ERROR, NCUR =   3, but the table gives   2 current levels\n"
      "     The edited table is not taken\n";
  EXPECT_EQ(count_of(screen_, refused), 2u) << screen_;
  EXPECT_EQ(count_of(screen_, " Edit the table again ? (Y)"), 2u) << screen_;
  EXPECT_EQ(read_file(run() / "edits"), "3\n");
  const std::string written = read_file(run() / "sys-S1.dat");
  EXPECT_EQ(count_of(written, "\nTIDE"), 1u) << written;
  EXPECT_NE(written.find("\n'  NCUR\n      3\n'  CURVEL     CURDIR      CURLEV\n"
                         "  0.5000       180.0       0.000\n"
                         "  0.3000       180.0      -50.00\n"
                         "  0.1000       180.0      -100.0\n"),
            std::string::npos)
      << written;
  ASSERT_EQ(baldix("S1"), 0) << read_file(top_ / "baldix.screen");
  EXPECT_NE(print_.find("WITH   0 WARNINGS AND   0 ERRORS"), std::string::npos) << print_;
  EXPECT_NE(print_.find("CURRENT IDENTIFIER  . . . . . . . . - CHCURR = TIDE"), std::string::npos);
}

}  // namespace
}  // namespace orva::korvel_system_head_test
