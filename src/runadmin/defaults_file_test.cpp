/*
 * Runs DEFLT on small defaults files and compares the four texts, the batch value, the status, the
 * run flags and the printed text with what each file should give. The later tests set ORVA_MEM and
 * check the words that GETNWIWA makes of it. Both halves touch state that outlives a call: the run
 * flags, which tests preset before reading, and the process environment, which a fixture saves and
 * restores.
 */
#include "runadmin/defaults_file.h"

#include <cstdlib>
#include <optional>

#include "base/fixed_text.h"
#include "runadmin/runadmin_test_support.h"

namespace orva::defaults_file_test {
namespace {

class DefaultsFileTest : public testing::FrameTest {
 protected:
  // The texts start at full length because DEFLT keeps the lengths it is given. The numbers start
  // at -7, which no test expects, so an output that DEFLT leaves unset shows up.
  struct Result {
    std::string sysid = std::string(8, ' ');
    std::string iniid = std::string(8, ' ');
    std::string batfil = std::string(72, ' ');
    std::string runfil = std::string(72, ' ');
    std::int32_t ibatch = -7;
    std::int32_t ierr = -7;
  };
  Result read() {
    Result r;
    DEFLT(r.sysid, r.iniid, r.batfil, r.runfil, r.ibatch, kConsoleOutput, r.ierr);
    return r;
  }
};

TEST_F(DefaultsFileTest, Contents) {
  struct Case {
    std::string file;
    std::int32_t ibatch;
    std::string sysid, iniid, batfil, runfil;
    bool flags;
  };
  const std::vector<Case> cases = {
      {"BATCH\nSYS1\nINI1\n", 1, "SYS1", "INI1", "", "", false},
      {"batch\nSYS1\nINI1\n", 1, "SYS1", "INI1", "", "", false},
      {"BATCH   \nSYS1\n", 1, "SYS1", "", "", "", false},
      {"Batch\nSYS1\nINI1\n", 0, "SYS1", "INI1", "", "", false},
      {" BATCH\nSYS1\nINI1\n", 0, "SYS1", "INI1", "", "", false},
      {"BATCHES\nSYS1\n", 0, "SYS1", "", "", "", false},
      {"\nS\nI\n\nrun.par\n", 1, "S", "I", "", "run.par", true},
      {"\nS\nI\n   my   batch.cmd\n", 1, "S", "I", "my batch.cmd", "", true},
      {"\r\nS1\r\nI1\r\n", 0, "S1", "I1", "", "", false},
      {"", 0, "", "", "", "", false},
      // A file of the run mode alone leaves the system identifier blank.
      {"batch\n", 1, "", "", "", "", false},
      {"BATCH\n", 1, "", "", "", "", false},
  };
  for (const Case& c : cases) {
    write_file("ORVA_DEF.DAT", c.file);
    // Both flags start opposite to the expected value, so a reading that leaves them untouched
    // fails.
    run_flags().DEFAULTS_BATCH = !c.flags;
    run_flags().RUNPAR_FILE_GIVEN = !c.flags;
    const Result r = read();
    SCOPED_TRACE("file: '" + c.file + "'");
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.ibatch, c.ibatch);
    EXPECT_EQ(r.sysid, pad(c.sysid, 8));
    EXPECT_EQ(r.iniid, pad(c.iniid, 8));
    EXPECT_EQ(r.batfil, pad(c.batfil, 72));
    EXPECT_EQ(r.runfil, pad(c.runfil, 72));
    EXPECT_EQ(run_flags().DEFAULTS_BATCH, c.flags);
    EXPECT_EQ(run_flags().RUNPAR_FILE_GIVEN, c.flags);
  }
  // The file is closed again: its unit is free for the next reading.
  EXPECT_FALSE(units().connected(49));
  EXPECT_TRUE(output().empty());
}

// An identifier longer than its 8 characters is cut, and the cut is said: the run's files are
// named by the cut identifier, not the one the user wrote.
TEST_F(DefaultsFileTest, ALongIdentifierIsCutWithAWarning) {
  write_file("ORVA_DEF.DAT", "INTERACTIVE\nBARGELONGNAME\nCALMSEASTATE\n");
  const Result r = read();
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.sysid, "BARGELON");
  EXPECT_EQ(r.iniid, "CALMSEAS");
  EXPECT_EQ(output(),
            "\n *** WARNING ***  THE SYSTEM IDENTIFIER BARGELONGNAME (ORVA_DEF.DAT LINE 2) IS "
            "LONGER THAN 8 CHARACTERS: CUT TO BARGELON\n"
            "\n *** WARNING ***  THE INITIAL CONDITION IDENTIFIER CALMSEASTATE (ORVA_DEF.DAT LINE 3) "
            "IS LONGER THAN 8 CHARACTERS: CUT TO CALMSEAS\n");
}

TEST_F(DefaultsFileTest, MissingFileLeavesEverythingBlankAndPrintsNothing) {
  // Set beforehand to show that a missing file also clears the flag of an earlier reading.
  run_flags().DEFAULTS_BATCH = true;
  const Result r = read();
  EXPECT_LT(r.ierr, 0);
  EXPECT_EQ(r.ibatch, 0);
  EXPECT_EQ(r.sysid, std::string(8, ' '));
  EXPECT_EQ(r.runfil, std::string(72, ' '));
  EXPECT_FALSE(run_flags().DEFAULTS_BATCH);
  EXPECT_TRUE(output().empty());
}

TEST_F(DefaultsFileTest, EmptyTextsTakeTheirStandardLengths) {
  write_file("ORVA_DEF.DAT", "BATCH\nS1\nI1\nfile4\n");
  // Unlike in read(), the texts start empty, so the lengths checked below come from DEFLT itself.
  std::string sysid, iniid, batfil, runfil;
  std::int32_t ibatch = 0;
  std::int32_t ierr = 0;
  DEFLT(sysid, iniid, batfil, runfil, ibatch, kConsoleOutput, ierr);
  EXPECT_EQ(sysid, "S1      ");
  EXPECT_EQ(iniid.size(), 8u);
  EXPECT_EQ(batfil, pad("file4", 72));
  EXPECT_EQ(runfil.size(), 72u);
}

class WorkArraySizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since a later setenv may invalidate the pointer from getenv.
    if (const char* v = std::getenv("ORVA_MEM")) saved_ = v;
  }
  void TearDown() override {
    if (saved_) {
      setenv("ORVA_MEM", saved_->c_str(), 1);
    } else {
      unsetenv("ORVA_MEM");
    }
  }
  // Without a value the variable was unset, which differs from set but empty, so TearDown removes
  // it again.
  std::optional<std::string> saved_;
};

TEST_F(WorkArraySizeTest, FromTheEnvironment) {
  unsetenv("ORVA_MEM");
  EXPECT_EQ(GETNWIWA(2), 2'000'000);
  EXPECT_EQ(GETNWIWA(3), 4'000'000);
  EXPECT_EQ(GETNWIWA(4), 4'000'000);
  struct Case {
    const char* value;
    std::int32_t words;
  };
  // 100 megabytes give 100 * 250,000 = 25,000,000 words. 800 gives exactly the upper limit and 4
  // the lower one; 801, or a number too large for 32 bits, is cut to the upper, while 0 and -5 are
  // raised to the lower. Text that is not one integer, such as "1.5", gives program 2's default.
  const std::vector<Case> cases = {
      {"100", 25'000'000},   {" 100 ", 25'000'000}, {"800", 200'000'000},
      {"801", 200'000'000},  {"3000", 200'000'000}, {"10000", 200'000'000},
      {"5", 1'250'000},      {"4", 1'000'000},      {"0", 1'000'000},
      {"-5", 1'000'000},     {"abc", 2'000'000},    {"", 2'000'000},
      {"100 MB", 2'000'000}, {"1.5", 2'000'000},    {"99999999999999", 200'000'000},
  };
  for (const Case& c : cases) {
    setenv("ORVA_MEM", c.value, 1);
    EXPECT_EQ(GETNWIWA(2), c.words) << "ORVA_MEM='" << c.value << "'";
  }
  // The fallback depends on the program: the same unusable text gives program 3 its own default.
  setenv("ORVA_MEM", "abc", 1);
  EXPECT_EQ(GETNWIWA(3), 4'000'000);
}

}  // namespace
}  // namespace orva::defaults_file_test
