#include "runadmin/ascii_time_series.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::ascii_time_series_test {
namespace {

constexpr std::int32_t kUnit = 44;
constexpr std::int32_t kScreen = kConsoleOutput;

// What a call returns.
struct Result {
  std::int32_t ierr = -7;
  std::int32_t nser = 0, nsamp = 0, nhead = -7, ncol = -7, nrow = -7;
  float samp = -7.0f;
  std::vector<float> table;
};

class AsciiSeriesTest : public test_support::FolderConsoleTest {
 protected:
  // Reads "series.asc" (opened and closed by the reader) into a table of nd1 x nd2; messages
  // on the screen only.
  Result read(std::int32_t mode, std::int32_t nser, std::int32_t nsamp, std::int32_t nd1 = 100,
              std::int32_t nd2 = 4, const std::string& file = "series.asc") {
    Result r;
    r.nser = nser;
    r.nsamp = nsamp;
    r.table.assign(static_cast<std::size_t>(nd1 * nd2), -1.0f);
    RASCIIN(mode, 1, kUnit, "  " + file, nd1, nd2, r.nser, r.nsamp, r.nhead, r.table, r.ncol,
            r.nrow, r.samp, 0, 2, 0, kScreen, r.ierr);
    EXPECT_FALSE(units().connected(kUnit)) << "the file stays open";
    return r;
  }
  static std::string rows(std::int32_t n, std::int32_t ncol) {
    std::string s;
    for (std::int32_t i = 1; i <= n; ++i) {
      for (std::int32_t j = 1; j <= ncol; ++j) s += " " + std::to_string(i * 10 + j);
      s += "\n";
    }
    return s;
  }
};

constexpr const char* kHead =
    "Motion of the barge\n"
    "3 columns\n"
    "\n"
    "1000 rows, each a time step\n"
    "' a remark\n"
    "0.1 seconds between samples\n"
    "Samples follow\n";

TEST_F(AsciiSeriesTest, HeadWithWordsAndCommentsBetween) {
  write_file("series.asc", std::string(kHead) + "1.5, 2.5 3.5\n 4.5 5.5\n 6.5\n7 8 9\n");
  Result r = read(1, 3, 2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ncol, 3);
  EXPECT_EQ(r.nrow, 1000);
  EXPECT_EQ(r.samp, 0.1f);
  EXPECT_EQ(r.nhead, 5);
  // Column by column: a row may go on over lines.
  EXPECT_EQ((std::vector<float>(r.table.begin(), r.table.begin() + 2)),
            (std::vector<float>{1.5f, 4.5f}));
  EXPECT_EQ(r.table[100], 2.5f);
  EXPECT_EQ(r.table[201], 6.5f);
  EXPECT_EQ(output(), "");

  r = read(-1, 3, 2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ncol, 3);
  EXPECT_EQ(r.nrow, 1000);
  EXPECT_EQ(r.samp, 0.1f);
  EXPECT_EQ(r.nhead, 7);
}

TEST_F(AsciiSeriesTest, AFirstLineOfNumbersEndsTheInquiry) {
  write_file("series.asc", "3 1000 0.1\n50\n0.5\n" + rows(2, 3));
  Result r = read(-1, 3, 2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ncol, 3);
  EXPECT_EQ(r.nrow, -7);
  EXPECT_EQ(r.samp, -7.0f);
  EXPECT_EQ(r.nhead, 0);

  r = read(1, 3, 2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ncol, 3);
  EXPECT_EQ(r.nrow, 50);
  EXPECT_EQ(r.samp, 0.5f);
  EXPECT_EQ(r.table[0], 11.0f);
}

TEST_F(AsciiSeriesTest, AtMostAHundredNumbersToARow) {
  write_file("series.asc", "101\n2\n0.1\n" + rows(2, 101));
  Result r = read(1, 3, 2);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(output(),
            "\n"
            " *** ERROR in routine RASCIIN\n"
            "\n"
            "      Parameter NCMAX  = 100\n"
            "      Parameter NSREAD = 101 NOT allowed\n"
            "\n");
  write_file("series.asc", "100\n2\n0.1\n" + rows(2, 100));
  r = read(1, 3, 2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.table[201], 23.0f);
}

TEST_F(AsciiSeriesTest, FewerRowsOrColumnsLowerTheRequest) {
  write_file("series.asc", "2\n50\n0.1\n" + rows(50, 2));
  Result r = read(1, 3, 60);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.nsamp, 50);
  EXPECT_EQ(r.nser, 2);
  EXPECT_EQ(r.table[49], 501.0f);
  EXPECT_EQ(output(),
            "\n"
            " *** WARNING from routine RASCIIN\n"
            "\n"
            "      Parameter NROW   =  50\n"
            "      Parameter NSAMP  =  60 is changed to  50\n"
            "\n"
            "\n"
            " *** WARNING from routine RASCIIN\n"
            "\n"
            "      Parameter NCOL   =   2\n"
            "      Parameter NSER   =   3 is changed to   2\n"
            "\n");
}

TEST_F(AsciiSeriesTest, AShortFileKeepsTheRowsRead) {
  write_file("series.asc", "2\n50\n0.1\n" + rows(3, 2) + "41\n");
  Result r = read(1, 2, 10);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.nsamp, 3);
  EXPECT_EQ(r.table[2], 31.0f);
  EXPECT_NE(output().find("     Not possible to decode line       8\n\n"
                          "     First number read from previous line=   31.0000    \n"),
            std::string::npos)
      << output();
}

TEST_F(AsciiSeriesTest, OneSeriesIsReadFromTheRestOfTheFile) {
  write_file("series.asc", "1\n5\n0.2\n1 2 -99999.0\n4\n5 6\n");
  Result r = read(1, 1, 5);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ((std::vector<float>(r.table.begin(), r.table.begin() + 6)),
            (std::vector<float>{1, 2, -99999.0f, 4, 5, -1}));

  write_file("series.asc", "1\n5\n0.2\n1 2\n3\n");
  r = read(1, 1, 5);
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.nsamp, 3);
  EXPECT_EQ((std::vector<float>(r.table.begin(), r.table.begin() + 5)),
            (std::vector<float>{1, 2, 3, 0, 0}));
  EXPECT_NE(output().find("     Number of samples read without error=      3\n"
                          "     Last sample read =   3.0000000    \n"
                          "      Parameter NSAMP  =   5 is changed to   3\n"),
            std::string::npos)
      << output();
}

TEST_F(AsciiSeriesTest, OneColumnOfSeveral) {
  write_file("series.asc", "3\n2\n0.1\n" + rows(2, 3));
  Result r = read(1, -2, 2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ((std::vector<float>(r.table.begin(), r.table.begin() + 3)),
            (std::vector<float>{12, 22, -1}));
  r = read(1, -4, 2);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_NE(output().find("      Parameter NSREAD =   3\n"
                          "      Parameter NSER   =  -4 NOT allowed\n"),
            std::string::npos);
}

TEST_F(AsciiSeriesTest, IllegalTimeStepShowsTheFileFormat) {
  write_file("series.asc", "2\n5\n0.0\n" + rows(5, 2));
  const Result r = read(1, 2, 5);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(output(),
            "\n"
            " *** ERROR in routine RASCIIN\n"
            "\n"
            " *** ERROR in reading from file: series.asc\n"
            " *** ERROR. Illegal input\n"
            "\n"
            "       Time step         =     0.00\n"
            "\n"
            "\n"
            "     File format :\n"
            "\n"
            "       NCOL    Number of columns (series) at file\n"
            "       NROW    Number of rows (number of samples in each series)\n"
            "       SAMP    Time step\n"
            "      Arbitrary number of comment lines\n"
            "      (First significant character must be non-numeric)\n"
            "      ----- Last line in file head ----------\n"
            "           Arr(1,1)     Arr(1,2)     .    .   Arr(1,NCOL)\n"
            "           Arr(2,1)     Arr(2,3)     .    .   Arr(2,NCOL)\n"
            "             .            .          .    .     .     \n"
            "           Arr(NROW,1) Arr(NROW,3)   .    .  Arr(NROW,NCOL)\n"
            "\n");
}

TEST_F(AsciiSeriesTest, RefusedArgumentsAndFiles) {
  struct Case {
    std::int32_t mode, nser, nsamp, nd1, nd2;
    std::string lines;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, 0, 1, "      Parameter ND1    =   0 NOT allowed\n"},
      {1, 1, 9, 8, 1, "      Parameter ND1    =   8\n      Parameter NSAMP  =   9 NOT allowed\n"},
      {1, 1, 1, 8, 0, "      Parameter ND2    =   0 NOT allowed\n"},
      {1, 3, 1, 8, 2, "      Parameter ND2    =   2\n      Parameter NSER   =   3 NOT allowed\n"},
      {1, 1, 0, 8, 1, "      Parameter NSAMP  =   0 NOT allowed\n"},
      {-1, 0, 1, 8, 1, "      Parameter NSER   =   0 NOT allowed\n"},
      {1, 1, 1, 8, 1, " *** ERROR ** CANNOT OPEN FILE series.asc\n"},
  };
  for (const Case& c : cases) {
    clear_output();
    const Result r = read(c.mode, c.nser, c.nsamp, c.nd1, c.nd2);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(output(), "\n *** ERROR in routine RASCIIN\n\n" + c.lines + (c.lines[1] == ' ' ? "\n" : ""))
        << c.lines;
  }
  // The end of the file in the head.
  write_file("series.asc", "2\nonly a remark\n");
  clear_output();
  EXPECT_EQ(read(1, 1, 1).ierr, -1);
  EXPECT_NE(output().find(" *** ERROR reading line     3 from file\n only a remark\n"),
            std::string::npos);
}

TEST_F(AsciiSeriesTest, ReadLineSkipsCommentsAndBlankLines) {
  write_file("commands.txt", "# heading\n\n  SET X 1 ! c\n   ' quoted\nRUN#now\n");
  ASSERT_EQ(units().open(kUnit, "commands.txt", {}), 0);
  std::string line;
  std::int32_t nline = 0;
  std::int32_t ierr = 5;
  EXPECT_EQ(READLINE(line, nline, kUnit, kScreen, ierr), 7);
  EXPECT_EQ(line, pad("SET X 1", 500));
  EXPECT_EQ(nline, 3);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(READLINE(line, nline, kUnit, kScreen, ierr), 3);
  EXPECT_EQ(rtrim(line), "RUN");
  EXPECT_EQ(nline, 5);
  EXPECT_EQ(READLINE(line, nline, kUnit, kScreen, ierr), 0);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(line, std::string(500, ' '));
  EXPECT_EQ(output(),
            "\n\n *** ERROR ***, Unexpected end of file\n"
            "\n"
            " *** ERROR RETURN FROM ROUTINE - READLINE\n"
            " *** AT OR NEAR LABEL  100, IERR =   -2   ***\n"
            "\n");
}

}  // namespace
}  // namespace orva::ascii_time_series_test
