#include "base/units.h"
#include "base/byte_order.h"
#include "base/test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orva::units_test {
namespace {

namespace fs = std::filesystem;

class UnitsTest : public test_support::FolderConsoleTest {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void spit(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
  }

  static std::vector<std::string> read_all_lines(std::int32_t unit) {
    std::vector<std::string> lines;
    std::string line;
    int s = 0;
    while ((s = units().read_line(unit, line)) == 0) lines.push_back(line);
    EXPECT_EQ(s, kIoEnd);
    return lines;
  }
};

TEST_F(UnitsTest, FormattedLinesRoundTripAndEndOfFile) {
  const std::string f = path("a.txt");
  ASSERT_EQ(units().open(20, f, OpenOptions{.status = FileStatus::New}), 0);
  EXPECT_EQ(units().write_line(20, "FIRST"), 0);
  EXPECT_EQ(units().write_line(20, ""), 0);
  EXPECT_EQ(units().write_line(20, "  THIRD  "), 0);
  EXPECT_EQ(units().rewind(20), 0);
  EXPECT_EQ(read_all_lines(20), (std::vector<std::string>{"FIRST", "", "  THIRD  "}));
  // The end stays the end.
  std::string line = "x";
  EXPECT_EQ(units().read_line(20, line), kIoEnd);
  EXPECT_EQ(units().close(20), 0);
  EXPECT_EQ(slurp(f), "FIRST\n\n  THIRD  \n");
}

// What a print file holds since a mark can be read back while the file is written, and the
// console tells whether it showed a line: a failed run says its cause on the screen once.
TEST_F(UnitsTest, WrittenTextSinceAMarkAndWhatTheConsoleShowed) {
  ASSERT_EQ(units().open(21, path("p.lis"), OpenOptions{.status = FileStatus::New}), 0);
  EXPECT_EQ(units().write_line(21, "HEAD"), 0);
  std::string text = "x";
  std::int64_t size = -1;
  EXPECT_EQ(units().written_text(21, -1, 0, text, size), 0);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(text, "");
  EXPECT_EQ(units().write_line(21, " *** ERROR CAUSE"), 0);
  EXPECT_EQ(units().written_text(21, size, 1000, text, size), 0);
  EXPECT_EQ(text, " *** ERROR CAUSE\n");
  EXPECT_EQ(size, 22);
  EXPECT_EQ(units().written_text(21, 0, 3, text, size), 0);
  EXPECT_EQ(text, "HEA");
  EXPECT_EQ(units().written_text(21, 22, 10, text, size), 0);
  EXPECT_EQ(text, "");
  EXPECT_NE(units().written_text(22, 0, 10, text, size), 0);  // no file on the unit
  EXPECT_EQ(units().close(21), 0);

  EXPECT_EQ(units().write_text(kConsoleOutput, " *** SAID "), 0);
  EXPECT_EQ(units().write_line(kConsoleOutput, "ONCE  "), 0);
  EXPECT_TRUE(units().console_showed(" *** SAID ONCE"));
  EXPECT_FALSE(units().console_showed(" *** SAID"));
  for (int k = 0; k < 64; ++k) units().write_line(kConsoleOutput, "later");
  EXPECT_FALSE(units().console_showed(" *** SAID ONCE"));  // only the last 64 lines
}

TEST_F(UnitsTest, ReadDropsCarriageReturnsAndKeepsLastLineWithoutLineEnd) {
  const std::string f = path("dos.txt");
  spit(f, "ONE\r\nTWO\r\n\r\nLAST");
  ASSERT_EQ(units().open(21, f, OpenOptions{.status = FileStatus::Old}), 0);
  EXPECT_EQ(read_all_lines(21), (std::vector<std::string>{"ONE", "TWO", "", "LAST"}));
}

TEST_F(UnitsTest, BackspaceStepsBackOneLine) {
  const std::string f = path("b.txt");
  spit(f, "L1\nL2\nL3\n");
  ASSERT_EQ(units().open(22, f, OpenOptions{.status = FileStatus::Old}), 0);
  std::string line;
  EXPECT_EQ(units().backspace(22), 0);  // at the start: nothing happens
  ASSERT_EQ(units().read_line(22, line), 0);
  ASSERT_EQ(units().read_line(22, line), 0);
  EXPECT_EQ(line, "L2");
  EXPECT_EQ(units().backspace(22), 0);
  ASSERT_EQ(units().read_line(22, line), 0);
  EXPECT_EQ(line, "L2");
  EXPECT_EQ(units().backspace(22), 0);
  EXPECT_EQ(units().backspace(22), 0);
  ASSERT_EQ(units().read_line(22, line), 0);
  EXPECT_EQ(line, "L1");
}

TEST_F(UnitsTest, BackspaceOverEndOfFileThenWriteAppends) {
  const std::string f = path("c.txt");
  spit(f, "L1\nL2");  // last line without its line end
  ASSERT_EQ(units().open(23, f, OpenOptions{.status = FileStatus::Old}), 0);
  EXPECT_EQ(read_all_lines(23).size(), 2u);
  EXPECT_EQ(units().backspace(23), 0);
  EXPECT_EQ(units().write_line(23, "L3"), 0);
  EXPECT_EQ(units().flush(23), 0);
  EXPECT_EQ(slurp(f), "L1\nL2\nL3\n");
}

TEST_F(UnitsTest, SequentialWriteMakesTheRecordTheLastOne) {
  const std::string f = path("d.txt");
  spit(f, "OLD1\nOLD2\nOLD3\n");
  ASSERT_EQ(units().open(24, f, OpenOptions{}), 0);
  std::string line;
  ASSERT_EQ(units().read_line(24, line), 0);
  EXPECT_EQ(units().write_line(24, "NEW2"), 0);
  EXPECT_EQ(units().read_line(24, line), kIoEnd);
  // The first backspace steps back over the end of the file, the second to the start of the
  // record written; a write there replaces it.
  EXPECT_EQ(units().backspace(24), 0);
  EXPECT_EQ(units().backspace(24), 0);
  ASSERT_EQ(units().read_line(24, line), 0);
  EXPECT_EQ(line, "NEW2");
  EXPECT_EQ(units().backspace(24), 0);
  EXPECT_EQ(units().write_line(24, "LAST"), 0);
  EXPECT_EQ(units().close(24), 0);
  EXPECT_EQ(slurp(f), "OLD1\nLAST\n");

  // A file opened with status unknown and written from the start is replaced.
  ASSERT_EQ(units().open(24, f, OpenOptions{}), 0);
  EXPECT_EQ(units().write_line(24, "X"), 0);
  EXPECT_EQ(units().close(24), 0);
  EXPECT_EQ(slurp(f), "X\n");
}

TEST_F(UnitsTest, StatusAndActionOnOpen) {
  const std::string existing = path("exists.txt");
  spit(existing, "DATA\n");
  const std::string missing = path("missing.txt");
  struct Case {
    FileStatus status;
    FileAction action;
    bool file_exists;
    int expected;
  };
  const Case cases[] = {
      {FileStatus::Old, FileAction::ReadWrite, false, ENOENT},
      {FileStatus::Old, FileAction::Read, false, ENOENT},
      {FileStatus::Old, FileAction::ReadWrite, true, 0},
      {FileStatus::New, FileAction::ReadWrite, true, EEXIST},
      {FileStatus::Unknown, FileAction::ReadWrite, true, 0},
      {FileStatus::Unknown, FileAction::Read, false, ENOENT},  // reading never creates
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status) * 10 + static_cast<int>(c.action));
    const std::string& f = c.file_exists ? existing : missing;
    EXPECT_EQ(units().open(30, f, OpenOptions{.status = c.status, .action = c.action}), c.expected);
    EXPECT_EQ(units().connected(30), c.expected == 0);
    EXPECT_EQ(units().close(30), 0);
    EXPECT_EQ(fs::exists(missing), false);
  }
  // New and unknown create a missing file.
  for (FileStatus st : {FileStatus::New, FileStatus::Unknown}) {
    ASSERT_EQ(units().open(31, missing, OpenOptions{.status = st}), 0);
    EXPECT_TRUE(fs::exists(missing));
    EXPECT_EQ(units().close(31, true), 0);
    EXPECT_FALSE(fs::exists(missing));
  }
  EXPECT_EQ(units().open(32, "", OpenOptions{}), kIoErrNoName);
  EXPECT_EQ(units().open(0, existing, OpenOptions{}), kIoErrBadUnit);
  EXPECT_EQ(units().open(33, dir_.string(), OpenOptions{.status = FileStatus::Old}), EISDIR);
  // A control character would make a file other than the one named (a NUL cuts the name).
  using namespace std::string_literals;
  for (const std::string& bad : {path("AB\001CD.lis"), path("AB\0CD.lis"s), path("x\x1B[2J")}) {
    EXPECT_EQ(units().open(34, bad, OpenOptions{}), kIoErrBadName);
    EXPECT_FALSE(units().connected(34));
  }
  EXPECT_FALSE(fs::exists(path("AB")));
  EXPECT_EQ(units().open(34, path("B\xC3\xA5T.lis"), OpenOptions{}), 0);  // not ASCII, no control
  EXPECT_EQ(units().open(35, "", OpenOptions{.status = FileStatus::Scratch}), 0);
}

TEST_F(UnitsTest, ReadOnlyFileOnDiskCanBeOpenedForReading) {
  const std::string f = path("ro.txt");
  spit(f, "SYSTEM\n");
  fs::permissions(f, fs::perms::owner_read | fs::perms::group_read);
  const OpenOptions read{.status = FileStatus::Old, .action = FileAction::Read};
  ASSERT_EQ(units().open(40, f, read), 0);
  std::string line;
  ASSERT_EQ(units().read_line(40, line), 0);
  EXPECT_EQ(line, "SYSTEM");
  EXPECT_EQ(units().write_line(40, "NO"), kIoErrReadOnly);
  EXPECT_EQ(units().inquire(40).action, FileAction::Read);
  EXPECT_EQ(units().close(40), 0);
  // The superuser may write anything: the refusal holds for a user without privileges.
  auto refused = [] {
    EXPECT_EQ(units().open(40, "ro.txt", OpenOptions{.status = FileStatus::Old}), EACCES);
    EXPECT_FALSE(units().connected(40));
  };
  EXPECT_TRUE(test_support::run_unprivileged(refused));
  EXPECT_EQ(slurp(f), "SYSTEM\n");
}

TEST_F(UnitsTest, ScratchFileHasNoNameAndIsGoneAfterClose) {
  ASSERT_EQ(units().open(41, "ignored",
                         OpenOptions{.status = FileStatus::Scratch,
                                     .access = FileAccess::Direct,
                                     .form = FileForm::Unformatted,
                                     .record_length = 8}),
            0);
  EXPECT_FALSE(fs::exists("ignored"));
  const UnitInquiry q = units().inquire(41);
  EXPECT_TRUE(q.connected);
  EXPECT_TRUE(q.name.empty());
  EXPECT_EQ(q.record_length, 8);
  const std::int64_t v = 0x0102030405060708;
  EXPECT_EQ(units().write_record(41, 2, &v, sizeof v), 0);
  std::int64_t back = 0;
  EXPECT_EQ(units().read_record(41, 2, &back, sizeof back), 0);
  EXPECT_EQ(back, v);
  EXPECT_EQ(units().close(41), 0);
  EXPECT_FALSE(units().connected(41));
}

TEST_F(UnitsTest, DirectRecordsLieAtFixedOffsets) {
  const std::string f = path("direct.bin");
  const OpenOptions direct{
      .access = FileAccess::Direct, .form = FileForm::Unformatted, .record_length = 16};
  ASSERT_EQ(units().open(42, f, direct), 0);
  const std::string r3 = "CCCCCCCCCCCCCCCC";
  ASSERT_EQ(units().write_record(42, 3, r3.data(), 16), 0);
  ASSERT_EQ(units().write_record(42, 1, "AAAA", 4), 0);  // short write of a new record
  EXPECT_EQ(units().flush(42), 0);
  std::string expected(48, '\0');
  expected.replace(0, 4, "AAAA");
  expected.replace(32, 16, r3);
  EXPECT_EQ(slurp(f), expected);

  // A short write into an existing record keeps the rest of it.
  ASSERT_EQ(units().write_record(42, 3, "dd", 2), 0);
  char buf[16] = {};
  ASSERT_EQ(units().read_record(42, 3, buf, 16), 0);
  EXPECT_EQ(std::string(buf, 16), "ddCCCCCCCCCCCCCC");
  ASSERT_EQ(units().read_record(42, 2, buf, 16), 0);  // between records: zeros
  EXPECT_EQ(std::string(buf, 16), std::string(16, '\0'));

  struct Case {
    std::int32_t record;
    std::size_t nbytes;
    int read_status;
  };
  const Case cases[] = {
      {4, 16, kIoErrNoRecord},  {4, 1, kIoErrNoRecord},      {0, 4, kIoErrBadRecord},
      {-1, 4, kIoErrBadRecord}, {1, 17, kIoErrRecordLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    char big[32] = {};
    EXPECT_EQ(units().read_record(42, c.record, big, c.nbytes), c.read_status);
  }
  EXPECT_EQ(units().write_record(42, 0, buf, 4), kIoErrBadRecord);
  EXPECT_EQ(units().write_record(42, 1, buf, 17), kIoErrRecordLength);
  // The records survive a close and a new connection.
  EXPECT_EQ(units().close(42), 0);
  ASSERT_EQ(units().open(43, f, direct), 0);
  ASSERT_EQ(units().read_record(43, 1, buf, 4), 0);
  EXPECT_EQ(std::string(buf, 4), "AAAA");
  EXPECT_EQ(units().open(44, path("x.bin"), OpenOptions{.access = FileAccess::Direct}),
            kIoErrRecordLength);
}

// A write that makes a record new completes it with zeros; one inside a record the file already
// has keeps what follows it there (a file of another program may end inside a record).
TEST_F(UnitsTest, ANewLastRecordIsCompletedWithZeros) {
  const std::string f = path("tail.bin");
  {
    std::ofstream out(f, std::ios::binary);
    out << std::string(20, 'X');
  }
  const OpenOptions direct{
      .access = FileAccess::Direct, .form = FileForm::Unformatted, .record_length = 16};
  ASSERT_EQ(units().open(45, f, direct), 0);
  ASSERT_EQ(units().write_record(45, 1, "ab", 2), 0);
  ASSERT_EQ(units().write_record(45, 2, "cd", 2), 0);
  ASSERT_EQ(units().write_record(45, 4, "ef", 2), 0);
  const std::array<UnitTable::ConstPiece, 2> pieces = {{{"gh", 2}, {"ijk", 3}}};
  ASSERT_EQ(units().write_run(45, 5, 16, pieces), 0);
  ASSERT_EQ(units().write_record(45, 6, "", 0), 0);
  EXPECT_EQ(units().flush(45), 0);
  std::string expected(96, '\0');
  expected.replace(0, 16, "abXXXXXXXXXXXXXX");
  expected.replace(16, 4, "cdXX");
  expected.replace(48, 2, "ef");
  expected.replace(64, 5, "ghijk");
  EXPECT_EQ(slurp(f), expected);
  char buf[16] = {};
  EXPECT_EQ(units().read_record(45, 6, buf, 16), 0);
  EXPECT_EQ(units().close(45), 0);
}

TEST_F(UnitsTest, TransfersThatDoNotFitTheConnectionAreRefused) {
  ASSERT_EQ(units().open(50, path("seq.txt"), OpenOptions{}), 0);
  ASSERT_EQ(units().open(51, path("dir.bin"),
                         OpenOptions{.access = FileAccess::Direct, .record_length = 4}),
            0);
  char buf[4] = {};
  std::string line;
  EXPECT_EQ(units().write_record(50, 1, buf, 4), kIoErrWrongAccess);
  EXPECT_EQ(units().write_bytes(50, buf, 4), kIoErrWrongAccess);
  EXPECT_EQ(units().write_line(51, "X"), kIoErrWrongAccess);
  EXPECT_EQ(units().read_line(51, line), kIoErrWrongAccess);
  EXPECT_EQ(units().backspace(51), kIoErrWrongAccess);
  EXPECT_EQ(units().read_line(52, line), kIoErrNotConnected);
  EXPECT_EQ(units().read_record(52, 1, buf, 4), kIoErrNotConnected);
  EXPECT_EQ(units().write_bytes(52, buf, 4), kIoErrNotConnected);
  EXPECT_EQ(units().write_line(0, "X"), kIoErrBadUnit);
  EXPECT_EQ(units().close(52), 0);
  for (int s : {kIoEnd, kIoErrNotConnected, kIoErrOtherFile, kIoErrWrongAccess, kIoErrNoRecord,
                kIoErrRecordLength, kIoErrBadRecord, kIoErrReadOnly, kIoErrBadUnit, kIoErrNoName,
                kIoErrFileInUse, ENOENT}) {
    EXPECT_FALSE(io_error_text(s).empty()) << s;
  }
}

TEST_F(UnitsTest, ReopenOnSameFileKeepsPositionAndOtherFileIsRefused) {
  const std::string f = path("same.txt");
  const std::string g = path("other.txt");
  spit(f, "A\nB\nC\n");
  ASSERT_EQ(units().open(49, f, OpenOptions{.status = FileStatus::Old, .action = FileAction::Read}),
            0);
  std::string line;
  ASSERT_EQ(units().read_line(49, line), 0);
  // Same file by another spelling of its name; the new settings allow writing.
  ASSERT_EQ(units().open(49, dir_.string() + "/./same.txt", OpenOptions{.blank_zero = true}), 0);
  EXPECT_TRUE(units().inquire(49).blank_zero);
  EXPECT_EQ(units().inquire(49).action, FileAction::ReadWrite);
  ASSERT_EQ(units().read_line(49, line), 0);
  EXPECT_EQ(line, "B");
  EXPECT_EQ(units().write_line(49, "W"), 0);

  testing::internal::CaptureStderr();
  EXPECT_EQ(units().open(49, g, OpenOptions{}), kIoErrOtherFile);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("UNIT 49"), std::string::npos) << err;
  EXPECT_NE(err.find("other.txt"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(g));
  EXPECT_EQ(units().inquire(49).name, f);  // the first file stays connected
  EXPECT_EQ(units().write_line(49, "X"), 0);

  // The same file on a second unit is refused too.
  testing::internal::CaptureStderr();
  EXPECT_EQ(units().open(48, f, OpenOptions{}), kIoErrFileInUse);
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  EXPECT_FALSE(units().connected(48));
  EXPECT_EQ(units().close(49), 0);
  EXPECT_EQ(slurp(f), "A\nB\nW\nX\n");
}

TEST_F(UnitsTest, InquireByUnitAndByName) {
  const std::string f = path("inq.dat");
  ASSERT_EQ(units().open(77, f,
                         OpenOptions{.access = FileAccess::Direct,
                                     .form = FileForm::Unformatted,
                                     .record_length = 512}),
            0);
  const UnitInquiry q = units().inquire(77);
  EXPECT_TRUE(q.connected);
  EXPECT_EQ(q.name, f);
  EXPECT_EQ(q.access, FileAccess::Direct);
  EXPECT_EQ(q.form, FileForm::Unformatted);
  EXPECT_EQ(q.record_length, 512);
  EXPECT_FALSE(units().inquire(78).connected);
  EXPECT_EQ(units().unit_of(f), 77);
  EXPECT_EQ(units().unit_of(dir_.string() + "/sub/../inq.dat"), 77);
  EXPECT_EQ(units().unit_of(path("nothing.dat")), 0);
  EXPECT_EQ(units().unit_of(""), 0);
  // Relative names are taken from the current directory.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(units().unit_of("inq.dat"), 77);
  fs::current_path(cwd);
  EXPECT_EQ(units().close(77, true), 0);
  EXPECT_FALSE(fs::exists(f));
  EXPECT_EQ(units().unit_of(f), 0);
}

TEST_F(UnitsTest, WriteToUnconnectedUnitConnectsFortFile) {
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(write_line(123, "AUTO"), 0);
  EXPECT_EQ(units().inquire(123).name, (dir_ / "fort.123").string());
  EXPECT_EQ(units().close(123), 0);
  fs::current_path(cwd);
  EXPECT_EQ(slurp(path("fort.123")), "AUTO\n");
}

TEST_F(UnitsTest, ConsoleUnits) {
  type("answer one\r\nsecond\n");
  EXPECT_TRUE(units().connected(kConsoleInput));
  EXPECT_TRUE(units().connected(kConsoleOutput));
  EXPECT_TRUE(units().inquire(kConsoleOutput).name.empty());
  EXPECT_EQ(units().write_text(kConsoleOutput, " GIVE VALUE "), 0);
  EXPECT_EQ(output(), " GIVE VALUE ");
  std::string line;
  ASSERT_EQ(units().read_line(kConsoleInput, line), 0);
  EXPECT_EQ(line, "answer one");
  ASSERT_EQ(units().read_line(kConsoleInput, line), 0);
  EXPECT_EQ(line, "second");
  EXPECT_EQ(units().read_line(kConsoleInput, line), kIoEnd);
  EXPECT_EQ(units().write_line(kConsoleOutput, "DONE"), 0);
  EXPECT_EQ(output(), " GIVE VALUE DONE\n");

  // Unit 5 connected to a file reads the file; closing it gives the console back.
  const std::string f = path("answers.txt");
  spit(f, "FROM FILE\n");
  ASSERT_EQ(units().open(kConsoleInput, f,
                         OpenOptions{.status = FileStatus::Old, .action = FileAction::Read}),
            0);
  ASSERT_EQ(units().read_line(kConsoleInput, line), 0);
  EXPECT_EQ(line, "FROM FILE");
  EXPECT_EQ(units().close(kConsoleInput), 0);
  EXPECT_TRUE(units().connected(kConsoleInput));
  EXPECT_EQ(units().read_line(kConsoleInput, line), kIoEnd);  // the console again
}

TEST_F(UnitsTest, OnlyTheConsoleInputCanBeATerminal) {
  std::istringstream in;
  std::ostringstream out;
  units().set_console(&in, &out);
  EXPECT_TRUE(units().reads_terminal(kConsoleInput));
  EXPECT_FALSE(units().reads_terminal(kConsoleOutput));
  EXPECT_FALSE(units().reads_terminal(30));
  units().set_console(&in, &out, false);  // a pipe
  EXPECT_FALSE(units().reads_terminal(kConsoleInput));
  units().set_console(&in, &out, true);
  const std::string f = path("answers.txt");
  spit(f, "FROM FILE\n");
  ASSERT_EQ(units().open(kConsoleInput, f, OpenOptions{.status = FileStatus::Old}), 0);
  EXPECT_FALSE(units().reads_terminal(kConsoleInput));
  units().close(kConsoleInput);
  EXPECT_TRUE(units().reads_terminal(kConsoleInput));
  units().set_console(nullptr, nullptr);
  EXPECT_EQ(units().reads_terminal(kConsoleInput), isatty(STDIN_FILENO) == 1);
}

TEST_F(UnitsTest, UnformattedSequentialByteStream) {
  const std::string f = path("stream.bin");
  const OpenOptions stream{.form = FileForm::Unformatted};
  ASSERT_EQ(units().open(60, f, stream), 0);
  const std::int32_t a[3] = {1, -2, 3};
  const double d = 2.5;
  ASSERT_EQ(units().write_bytes(60, a, sizeof a), 0);
  ASSERT_EQ(units().write_bytes(60, &d, sizeof d), 0);
  ASSERT_EQ(units().rewind(60), 0);
  std::int32_t b[3] = {};
  double e = 0;
  ASSERT_EQ(units().read_bytes(60, b, sizeof b), 0);
  EXPECT_EQ(b[2], 3);
  ASSERT_EQ(units().read_bytes(60, &e, sizeof e), 0);
  EXPECT_EQ(e, 2.5);
  EXPECT_EQ(units().backspace(60), 0);  // back over the double
  ASSERT_EQ(units().read_bytes(60, &e, sizeof e), 0);
  EXPECT_EQ(e, 2.5);
  EXPECT_EQ(units().read_bytes(60, &e, 1), kIoEnd);
  EXPECT_EQ(units().close(60), 0);
  EXPECT_EQ(fs::file_size(f), sizeof a + sizeof d);
  // A record cut short by the end of the file is an end of file.
  ASSERT_EQ(units().open(60, f, stream), 0);
  char big[32];
  EXPECT_EQ(units().read_bytes(60, big, sizeof big), kIoEnd);
}

TEST_F(UnitsTest, ResetClosesEverythingAndKeepsFiles) {
  const std::string f = path("kept.txt");
  ASSERT_EQ(units().open(90, f, OpenOptions{}), 0);
  EXPECT_EQ(units().write_line(90, "BUFFERED"), 0);
  units().reset();
  EXPECT_FALSE(units().connected(90));
  EXPECT_EQ(slurp(f), "BUFFERED\n");
}

TEST_F(UnitsTest, StreamFilesReadAtBytePositionsAndKeepTheirPlace) {
  const std::string f = path("s.bin");
  // 1, -2 (int16), 1.5f (float32), little-endian.
  spit(f, std::string("\x01\x00\xfe\xff\x00\x00\xc0\x3f", 8));
  OpenOptions o{.status = FileStatus::Old, .access = FileAccess::Stream,
                .form = FileForm::Unformatted, .action = FileAction::Read};
  ASSERT_EQ(units().open(58, f, o), 0);
  std::int64_t pos = 0;
  EXPECT_EQ(units().stream_position(58, pos), 0);
  EXPECT_EQ(pos, 1);
  std::array<std::byte, 4> b{};
  ASSERT_EQ(units().read_stream(58, b.data(), 2), 0);
  EXPECT_EQ(le_int16(b.data()), 1);
  ASSERT_EQ(units().read_stream(58, b.data(), 2), 0);
  EXPECT_EQ(le_int16(b.data()), -2);
  ASSERT_EQ(units().stream_position(58, pos), 0);
  EXPECT_EQ(pos, 5);
  ASSERT_EQ(units().read_stream(58, 5, b.data(), 4), 0);
  EXPECT_EQ(le_float32(b.data()), 1.5f);
  ASSERT_EQ(units().read_stream(58, 3, b.data(), 2), 0);
  EXPECT_EQ(le_int16(b.data()), -2);
  // Past the end: end of file, position kept; position 0 is no position.
  EXPECT_EQ(units().read_stream(58, 6, b.data(), 4), kIoEnd);
  ASSERT_EQ(units().stream_position(58, pos), 0);
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(units().read_stream(58, 0, b.data(), 1), kIoErrBadRecord);
  std::int64_t size = 0;
  EXPECT_EQ(units().stream_size(58, size), 0);
  EXPECT_EQ(size, 8);
  EXPECT_TRUE(units().inquire(58).connected);
  EXPECT_EQ(units().inquire(58).access, FileAccess::Stream);
  // A sequential transfer on a stream is the wrong access, and a stream is only read.
  std::string line;
  EXPECT_EQ(units().read_line(58, line), kIoErrWrongAccess);
  EXPECT_EQ(units().close(58), 0);
  o.action = FileAction::ReadWrite;
  EXPECT_EQ(units().open(58, f, o), kIoErrWrongAccess);
  EXPECT_FALSE(units().connected(58));
}

// A file on a full device (here a link to /dev/full, which refuses every byte with ENOSPC): the
// failure is kept with the file's name whether its caller looks at the status or not, once per
// file, and handed out once for the screen; closing the file reports it again in its status.
TEST_F(UnitsTest, AWriteTheSystemRefusesIsKeptWithTheFilesName) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/full", dir_ / "full.lis");
  const std::string full = path("full.lis");
  EXPECT_FALSE(units().write_failed());
  struct Case {
    const char* what;
    OpenOptions options;
    std::function<int()> write;
  };
  const std::array<char, 512> record{};
  const std::vector<Case> cases = {
      {"line and flush", OpenOptions{}, [] {
         (void)units().write_line(20, "a line the disk never takes");
         return units().flush(20);
       }},
      {"line and close", OpenOptions{}, [] {
         (void)units().write_line(20, "a line the disk never takes");
         return units().close(20);
       }},
      {"record", OpenOptions{.access = FileAccess::Direct, .form = FileForm::Unformatted,
                             .record_length = 512},
       [&] { return units().write_record(20, 1, record.data(), record.size()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(units().open(20, full, c.options), 0);
    EXPECT_EQ(c.write(), ENOSPC);
    (void)units().close(20);
    EXPECT_TRUE(units().write_failed());
  }
  // One failure for the file, however often it failed.
  const auto failures = units().write_failures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].name, fs::absolute(full).lexically_normal().string());
  EXPECT_EQ(failures[0].status, ENOSPC);
  EXPECT_EQ(report_write_failures(kConsoleOutput), 1);
  EXPECT_EQ(output(), " *** ERROR ***  WRITING OF FILE " + failures[0].name +
                          " FAILED : No space left on device\n");
  EXPECT_EQ(report_write_failures(kConsoleOutput), 0);
  // A file removed on closing is not the run's loss; a file that took its lines is no failure.
  ASSERT_EQ(units().open(21, path("kept.lis"), OpenOptions{}), 0);
  EXPECT_EQ(units().write_line(21, "fine"), 0);
  EXPECT_EQ(units().close_files(), 0);
  EXPECT_EQ(units().write_failures().size(), 1u);
}

}  // namespace
}  // namespace orva::units_test

