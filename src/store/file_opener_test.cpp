#include "store/file_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/process.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::file_opener_test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kMsg = kConsoleOutput;

class FileOpenerTest : public test_support::FolderConsoleTest {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Unit 42 reads the one-line system file and refuses to write it; closed afterwards.
  static void expect_system_file_read_only() {
    EXPECT_EQ(units().inquire(42).action, FileAction::Read);
    std::string line;
    EXPECT_EQ(units().read_line(42, line), 0);
    EXPECT_EQ(line, "SYSTEM DESCRIPTION");
    EXPECT_EQ(units().write_line(42, "NOT ALLOWED"), kIoErrReadOnly);
    EXPECT_EQ(units().close(42), 0);
  }
};

TEST_F(FileOpenerTest, IllegalUnitsAndRecordLength) {
  std::int32_t ierr = 0;
  for (std::int32_t unit : {0, 100, -3}) {
    FILOPN(path("x"), unit, 0, 0, 0, 0, 0, 0, kMsg, ierr);
    EXPECT_EQ(ierr, -901);
    EXPECT_EQ(take_output(), "\n\n\n *** ERROR DURING OPENING OF FILE UNIT" +
                                 std::string(unit == 100 ? "  100"
                                             : unit == 0 ? "    0"
                                                         : "   -3") +
                                 "\n     ILLEGAL FILE UNIT\n");
    EXPECT_FALSE(fs::exists(path("x")));
  }
  for (std::int32_t lrec : {0, -7}) {
    FILOPN(path("x"), 20, 0, 20, 0, 0, lrec, 1, kMsg, ierr);
    EXPECT_EQ(ierr, -902);
    EXPECT_EQ(take_output(),
              "\n\n\n *** ERROR DURING OPENING OF FILE UNIT   20\n"
              "     ILLEGAL RECORD LENGTH =" +
                  std::string(lrec == 0 ? "    0" : "   -7") + "\n");
    EXPECT_FALSE(units().inquire(20).connected);
  }
  // No message unit, no message.
  FILOPN(path("x"), 100, 0, 0, 0, 0, 0, 1, 0, ierr);
  EXPECT_EQ(ierr, -901);
  EXPECT_EQ(take_output(), "");
  // Access code 30 ignores the record length argument.
  FILOPN(path("y"), 21, 0, 30, 0, 0, 0, 0, kMsg, ierr);
  EXPECT_EQ(ierr, 0);
}

TEST_F(FileOpenerTest, FailuresReadAsTheirReasons) {
  std::int32_t ierr = 0;
  FILOPN(path("missing"), 22, 2, 0, 0, 0, 0, 0, kMsg, ierr);
  EXPECT_EQ(filopn_error_text(ierr), "No such file or directory");
  FILOPN(path("a\001b"), 22, 0, 0, 0, 0, 0, 0, kMsg, ierr);
  EXPECT_EQ(filopn_error_text(ierr), "control character in the file name");
  EXPECT_EQ(filopn_error_text(-901), "unit outside 1..99");
  EXPECT_EQ(filopn_error_text(-902), "record length not positive");
}

TEST_F(FileOpenerTest, CodesGiveTheConnection) {
  struct Case {
    std::int32_t iacc, iform, iblank, lrec;
    FileAccess access;
    FileForm form;
    std::int32_t record_length;  // as the file layer counts it
    bool blank_zero;
  };
  const Case cases[] = {
      {0, 0, 1, 0, FileAccess::Sequential, FileForm::Formatted, 0, true},
      {0, 2, 1, 0, FileAccess::Sequential, FileForm::Unformatted, 0, false},
      {30, 0, 1, 99, FileAccess::Direct, FileForm::Unformatted, 512, false},
      {30, 1, 1, 0, FileAccess::Direct, FileForm::Formatted, 128, true},
      {20, 0, 0, 10, FileAccess::Direct, FileForm::Unformatted, 40, false},
      {20, 1, 0, 80, FileAccess::Direct, FileForm::Formatted, 80, false},
      {7, 9, 0, 5, FileAccess::Sequential, FileForm::Formatted, 0, false},
  };
  std::int32_t unit = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(unit);
    std::int32_t ierr = 1;
    FILOPN(path("f" + std::to_string(unit)), unit, 0, c.iacc, c.iform, c.iblank, c.lrec, 0, kMsg,
           ierr);
    ASSERT_EQ(ierr, 0);
    const UnitInquiry q = units().inquire(unit);
    EXPECT_EQ(q.access, c.access);
    EXPECT_EQ(q.form, c.form);
    EXPECT_EQ(q.record_length, c.record_length);
    EXPECT_EQ(q.blank_zero, c.blank_zero);
    EXPECT_EQ(q.action, FileAction::ReadWrite);
    ++unit;
  }
  EXPECT_EQ(take_output(), "");
}

TEST_F(FileOpenerTest, ConfirmationPrint) {
  std::int32_t ierr = 0;
  const std::string name = path("system.dat");
  const std::string field = name + "    ";  // the whole field is shown, the name is opened
  FILOPN(field, 42, 0, 0, 0, 1, 0, 1, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(units().inquire(42).name, name);
  EXPECT_EQ(take_output(),
            "\n\n\n"
            "     FILE  " +
                field +
                "\n"
                "     IS OPENED ON UNIT NO.  42\n"
                "     FILE CHARACTERISTICS :\n"
                "          STATUS =UNKNOWN\n"
                "          ACCESS =SEQUENTIAL\n"
                "          FORM   =FORMATTED  \n"
                "          LENGTH =    0 WORDS/BYTES PER RECORD (SECTOR)\n"
                "          BLANK  =ZERO\n");

  FILOPN("", 17, 4, 30, 0, 1, 0, 1, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(take_output(),
            "\n\n\n"
            "     A SCRATCH FILE IS OPENED ON UNIT NO.  17\n"
            "     FILE CHARACTERISTICS :\n"
            "          STATUS =SCRATCH\n"
            "          ACCESS =DIRECT    \n"
            "          FORM   =UNFORMATTED\n"
            "          LENGTH =  128 WORDS/BYTES PER RECORD (SECTOR)\n");

  // A confirmation flag of 0 or below prints nothing on success.
  for (std::int32_t iconf : {0, -1}) {
    FILOPN(path("quiet"), 43, 0, 0, 0, 0, 0, iconf, kMsg, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(units().close(43), 0);
  }
  EXPECT_EQ(take_output(), "");
}

TEST_F(FileOpenerTest, StatusCodes) {
  const std::string existing = path("old.dat");
  std::ofstream(existing) << "LINE\n";
  struct Case {
    const char* what;
    std::string name;
    std::int32_t istat;
    std::int32_t ierr;
  };
  const Case cases[] = {
      {"old missing", path("none.dat"), 2, -ENOENT},
      {"read-only missing", path("none.dat"), 5, -ENOENT},
      {"new existing", existing, 3, -EEXIST},
      {"old existing", existing, 2, 0},
      {"new missing", path("new.dat"), 3, 0},
  };
  for (const Case& c : cases) {
    std::int32_t ierr = 1;
    FILOPN(c.name, 50, c.istat, 0, 0, 0, 0, 0, kMsg, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.what;
    if (c.ierr != 0) {
      // A failure is printed whatever the confirmation flag.
      EXPECT_EQ(take_output(),
                "\n\n\n *** ERROR DURING OPENING OF FILE UNIT   50\n"
                "     ERROR CODE =" +
                    std::string(5 - std::to_string(-c.ierr).size(), ' ') + std::to_string(-c.ierr) +
                    "  (SYSTEM PARAMETER)\n")
          << c.what;
    }
    EXPECT_EQ(units().close(50), 0);
  }
  EXPECT_FALSE(fs::exists(path("none.dat")));
  EXPECT_TRUE(fs::exists(path("new.dat")));
}

TEST_F(FileOpenerTest, StatusFiveReadsAReadOnlyFile) {
  const std::string name = path("system.inp");
  std::ofstream(name) << "SYSTEM DESCRIPTION\n";
  fs::permissions(name, fs::perms::owner_read);
  std::int32_t ierr = 1;
  FILOPN(name, 42, 5, 0, 0, 0, 0, 1, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NE(take_output().find("          STATUS =OLD    \n"), std::string::npos);
  expect_system_file_read_only();
}

TEST_F(FileOpenerTest, ReadOnlyFileIsReadWhateverTheStatus) {
  // Permissions bind no superuser: the checks run as a user without privileges.
  auto checks = [this] {
    const std::string name = "system.inp";
    std::ofstream(name) << "SYSTEM DESCRIPTION\n";
    fs::permissions(name, fs::perms::owner_read);
    // Old and unknown ask for writing too; the file refuses it, and is opened to be read.
    for (std::int32_t istat : {2, 0}) {
      SCOPED_TRACE(istat);
      std::int32_t ierr = 1;
      FILOPN(name, 42, istat, 0, 0, 0, 0, 0, kMsg, ierr);
      ASSERT_EQ(ierr, 0);
      expect_system_file_read_only();
    }
    EXPECT_EQ(take_output(), "");

    // A file that is not there is never made up by the read-only retry.
    const fs::path locked = "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    for (std::int32_t istat : {0, 3}) {
      SCOPED_TRACE(istat);
      std::int32_t ierr = 1;
      FILOPN((locked / "new.dat").string(), 42, istat, 0, 0, 0, 0, 0, 0, ierr);
      EXPECT_EQ(ierr, -EACCES);
      EXPECT_FALSE(units().connected(42));
    }
    fs::permissions(locked, fs::perms::owner_all);
  };
  EXPECT_TRUE(test_support::run_unprivileged(checks));
}

TEST_F(FileOpenerTest, UnitOnAnotherFileIsRefused) {
  std::int32_t ierr = 0;
  FILOPN(path("defaults.dat"), 49, 0, 0, 0, 0, 0, 0, kMsg, ierr);
  ASSERT_EQ(ierr, 0);
  FILOPN(path("defaults.dat"), 49, 0, 0, 0, 0, 0, 0, kMsg, ierr);  // the same file: in place
  EXPECT_EQ(ierr, 0);
  testing::internal::CaptureStderr();
  FILOPN(path("message.dat"), 49, 0, 0, 0, 0, 0, 0, kMsg, ierr);
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  EXPECT_EQ(ierr, -kIoErrOtherFile);
  EXPECT_NE(take_output().find("     ERROR CODE = 5002  (SYSTEM PARAMETER)"), std::string::npos);
  EXPECT_EQ(INQFIL(path("defaults.dat") + "  "), 49);
  EXPECT_EQ(INQFIL(path("message.dat")), 0);
  EXPECT_EQ(INQFIL("   "), 0);
}

TEST_F(FileOpenerTest, SysCmdRunsTheWordsWithoutAShell) {
  struct Case {
    const char* line;
    std::int32_t status;
  };
  const Case cases[] = {
      {"true", 0},
      {"false", 1},
      {"  test   a  =  a  ", 0},
      {"test a;false = a;false", 0},  // one word each: no command separator
      {"test $HOME = $HOME", 0},      // no expansion
      {"no-such-command-of-orva", 127},
      {"", -1},
      {"   ", -1},
  };
  for (const Case& c : cases) {
    std::int32_t istat = 99;
    SYSCMD(c.line, istat);
    EXPECT_EQ(istat, c.status) << '"' << c.line << '"';
  }
}

TEST_F(FileOpenerTest, EnvGetPadsOrCutsTheValue) {
  setenv("ORVA_OPENER_TEST", "/opt/cosim/lib.so", 1);
  std::string value(8, 'x');
  std::int32_t length = 0;
  ENVGET("ORVA_OPENER_TEST", value, length);
  EXPECT_EQ(value, "/opt/cos");
  EXPECT_EQ(length, 17);
  value.assign(20, 'x');
  ENVGET("ORVA_OPENER_TEST  ", value, length);
  EXPECT_EQ(value, "/opt/cosim/lib.so   ");
  unsetenv("ORVA_OPENER_TEST");
  ENVGET("ORVA_OPENER_TEST", value, length);
  EXPECT_LT(length, 1);
  EXPECT_EQ(value, std::string(20, ' '));
}

TEST_F(FileOpenerTest, ClocksComeFromTheProcessServices) {
  set_clock_for_testing([] { return LocalDateTime{2031, 12, 31, 10, 0, 0, 500}; },
                        [] { return 12.5; });
  std::int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  DTIME(y, mo, d, h, mi, s);
  EXPECT_EQ(y, 2031);
  EXPECT_EQ(mo, 12);
  EXPECT_EQ(d, 31);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(mi, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(WALLTM(36000.0f), 0.5f);
  EXPECT_EQ(CPUTIM(0.0f), 12.5f);
  EXPECT_EQ(CPUTIM(2.5f), 10.0f);
}

TEST_F(FileOpenerTest, FlushoFlushesTheTerminalOutput) {
  struct CountingBuffer : std::stringbuf {
    int syncs = 0;
    int sync() override {
      ++syncs;
      return std::stringbuf::sync();
    }
  } buffer;
  std::ostream out(&buffer);
  units().set_console(&in_, &out);
  FLUSHO();
  EXPECT_GE(buffer.syncs, 1);
  units().set_console(&in_, &out_);
}

}  // namespace
}  // namespace orva::file_opener_test
