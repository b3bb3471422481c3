#include "waves/series_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::series_files_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kOut = kConsoleOutput;
constexpr I32 kPrint = 4;

// Reports go to the screen (output()) and to the print file (printed()).
class SeriesFilesTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }
  static std::string printed() {
    units().flush(kPrint);
    std::ifstream in("print.lis");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
  }
  struct Read {
    I32 ndat = 0, ierr = 0;
    float samp = 0.0f;
    std::vector<float> samples;
  };
  // The count mode, then the read mode into an array of the counted size.
  static Read ascii(const std::string& name) {
    Read r;
    RASCII(1, name, {}, r.samp, r.ndat, kPrint, kOut, r.ierr, static_cast<I32>(name.size()));
    if (r.ierr != 0) return r;
    r.samples.assign(static_cast<std::size_t>(r.ndat), 7.0f);
    RASCII(2, name, r.samples, r.samp, r.ndat, kPrint, kOut, r.ierr, static_cast<I32>(name.size()));
    return r;
  }
};

TEST_F(SeriesFilesTest, AnAsciiFileThatEndsEarlyKeepsTheSamplesItHolds) {
  write("short.asc", "100\n0.5\nwave elevation\nmetres\n1 2 3\n4 5\n6 7 8 9 10\n");
  const Read r = ascii("short.asc");
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ndat, 10);
  EXPECT_EQ(r.samp, 0.5f);
  // The room is the ten samples there and the word after them, not the hundred claimed.
  ASSERT_EQ(r.samples.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.samples.at(i), i + 1.0f);
  EXPECT_EQ(r.samples.at(10), 0.0f);
}

TEST_F(SeriesFilesTest, AHeaderCountBeyondTheFileAsksForTheRoomOfTheSamplesThere) {
  for (const std::string count : {"2147483647", "99999999", "4"}) {
    SCOPED_TRACE(count);
    write("claims.asc", count + "\n0.25\na\nb\n1.5 -2.5\n4\n");
    const Read r = ascii("claims.asc");
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.ndat, 3);
    EXPECT_EQ(r.samples, (std::vector<float>{1.5f, -2.5f, 4.0f, 0.0f}));
  }
  // A file that ends in its header asks for one sample; the reading pass reports the line.
  write("head.asc", "2147483647\n0.25\n");
  I32 ndat = 0, ierr = 0;
  float samp = 0.0f;
  RASCII(1, "head.asc", {}, samp, ndat, kPrint, kOut, ierr, 8);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ndat, 1);
}

// A repeat item "r*c" counts r samples at once; a file of more samples than a series holds is
// refused in the count mode, before the caller makes room for them.
TEST_F(SeriesFilesTest, RepeatItemsCountAtOnceAndNoMoreSamplesThanASeriesHolds) {
  write("repeat.asc", "10\n0.5\na\nb\n3*2.5 1\n2*-1 4\n");
  Read r = ascii("repeat.asc");
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ndat, 7);
  EXPECT_EQ(r.samples, (std::vector<float>{2.5f, 2.5f, 2.5f, 1.0f, -1.0f, -1.0f, 4.0f, 0.0f}));
  // 2^24 samples are counted (not read here: that is the room of 64 MB); one more is refused.
  for (const std::string item : {"16777216*0.5", "8388608*1 8388608*2"}) {
    write("most.asc", "999999999\n1\n\n\n" + item + "\n");
    I32 ndat = 0, ierr = 0;
    float samp = 0.0f;
    RASCII(1, "most.asc", {}, samp, ndat, kPrint, kOut, ierr, 8);
    EXPECT_EQ(ierr, 0) << item;
    EXPECT_EQ(ndat, 16777217) << item;
  }
  const std::string refused =
      "\n *** ERROR ** MORE THAN 16777216 SAMPLES\n     from file : many.asc\n";
  for (const std::string item : {"20000000*0.5", "16777216*0.5 1", "999999999*0"}) {
    SCOPED_TRACE(item);
    clear_output();
    // The 27-byte file of the report: its count, three header lines and one repeat item.
    write("many.asc", "999999999\n1\n\n\n" + item + "\n");
    r = ascii("many.asc");
    EXPECT_EQ(r.ierr, 1);
    EXPECT_TRUE(r.samples.empty());
    EXPECT_TRUE(shown(refused + "     File format :\n")) << output();
    EXPECT_NE(printed().find(refused), std::string::npos);
  }
  // A repeat count past what the reader takes is a sample that does not read.
  clear_output();
  write("many.asc", "999999999\n1\n\n\n2147483647*0\n");
  r = ascii("many.asc");
  EXPECT_EQ(r.ierr, 1);
  EXPECT_EQ(r.samples.size(), 1u);
  EXPECT_TRUE(shown("\n *** ERROR reading sample      1\n     from file : many.asc\n")) << output();
}

TEST_F(SeriesFilesTest, EveryAsciiValueReadIsASample) {
  // Millimetres below -1000 are data, not the end of the data.
  write("mm.asc", "5\n0.1\n\n\n10 20 -1500 30 40\n");
  const Read r = ascii("mm.asc");
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ndat, 5);
  EXPECT_EQ(r.samples, (std::vector<float>{10, 20, -1500, 30, 40}));
}

TEST_F(SeriesFilesTest, ANonPositiveCountReadsOneSample) {
  write("zero.asc", "0\n0.1\na\nb\n3.5 4.5\n");
  const Read r = ascii("zero.asc");
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ndat, 1);
  EXPECT_EQ(r.samples, (std::vector<float>{3.5f}));
}

TEST_F(SeriesFilesTest, AWordAmongTheAsciiSamplesIsReported) {
  write("word.asc", "5\n0.1\na\nb\n1.25 2.5 abc 4 5\n");
  const Read r = ascii("word.asc");
  EXPECT_EQ(r.ierr, 1);
  EXPECT_TRUE(shown("\n *** ERROR reading sample      3\n     from file : word.asc\n\n"
                    "      Last value read :         2.500000\n\n     File format :\n"))
      << output();
  EXPECT_TRUE(shown("           Sample_3\n")) << output();
  // The report goes to the print file as well, the format help to the screen only.
  EXPECT_NE(printed().find("\n *** ERROR reading sample      3\n     from file : word.asc\n"),
            std::string::npos);
  EXPECT_EQ(printed().find("File format"), std::string::npos);
}

TEST_F(SeriesFilesTest, AnAsciiFileThatCannotBeReadIsReported) {
  const Read missing = ascii("none.asc");
  EXPECT_EQ(missing.ierr, 1);
  EXPECT_TRUE(shown("\n *** ERROR ** CANNOT OPEN FILE none.asc\n     File format :\n")) << output();
  clear_output();
  write("head.asc", "4\n");
  const Read head = ascii("head.asc");
  EXPECT_EQ(head.ierr, 1);
  EXPECT_TRUE(shown("\n *** ERROR reading line      2\n     from file : head.asc\n")) << output();
}

struct Wind {
  I32 ndat = 0, ierr = 0;
  float samp = 0.0f;
  std::vector<float> along, across;
};

Wind wind(const std::string& name, float direction, bool read = true) {
  const std::vector<float> rwin = {direction, 10.0f, 0.12f, 15.0f};
  Wind w;
  const I32 len = static_cast<I32>(name.size());
  REWITI(1, name, rwin, {}, {}, w.samp, w.ndat, kPrint, kOut, w.ierr, len);
  if (w.ierr != 0 || !read) return w;
  w.along.assign(static_cast<std::size_t>(w.ndat), 9.0f);
  w.across = w.along;
  REWITI(2, name, rwin, w.along, w.across, w.samp, w.ndat, kPrint, kOut, w.ierr, len);
  return w;
}

TEST_F(SeriesFilesTest, WindPairsBecomeComponentsAlongAndAcrossTheWindDirection) {
  write("wind.asc",
        "' measured at the platform\n\n3, header\n0.5\n'  format\n2\n"
        "10.0 30.0\n12.0,120.0\n  8.0\n 30.0\n");
  const float beta = 30.0f * 0.017453292f;
  const Wind w = wind("wind.asc", beta);
  ASSERT_EQ(w.ierr, 0) << output();
  EXPECT_EQ(w.ndat, 3);
  EXPECT_EQ(w.samp, 0.5f);
  EXPECT_FLOAT_EQ(w.along.at(0), 10.0f);
  EXPECT_EQ(w.across.at(0), 0.0f);
  EXPECT_NEAR(w.along.at(1), 0.0f, 1e-5f);
  EXPECT_NEAR(w.across.at(1), 12.0f, 1e-5f);
  EXPECT_FLOAT_EQ(w.along.at(2), 8.0f);  // a record over two lines
  EXPECT_EQ(w.across.at(2), 0.0f);
}

TEST_F(SeriesFilesTest, AWindHeaderCountBeyondTheFileAsksForTheRecordsThere) {
  // Two records of a claimed 99999999: room for them and the missing third, whose line the
  // reading pass then reports.
  write("claims.asc", "99999999\n0.5\n2\n10.0 0.0\n12.0 90.0\n");
  const std::vector<float> rwin = {0.0f, 10.0f, 0.12f, 15.0f};
  Wind w;
  REWITI(1, "claims.asc", rwin, {}, {}, w.samp, w.ndat, kPrint, kOut, w.ierr, 10);
  EXPECT_EQ(w.ierr, 0);
  EXPECT_EQ(w.ndat, 3);
  // Every record there: the header's count is what the file holds.
  write("whole.asc", "2\n0.5\n2\n10.0 0.0\n12.0 90.0\n");
  REWITI(1, "whole.asc", rwin, {}, {}, w.samp, w.ndat, kPrint, kOut, w.ierr, 9);
  EXPECT_EQ(w.ierr, 0);
  EXPECT_EQ(w.ndat, 2);
}

TEST_F(SeriesFilesTest, AWindHeaderOtherThanFormatTwoIsRefusedInCountModeToo) {
  write("one.asc", "5\n0.5\n1\n10 0\n");
  const Wind w = wind("one.asc", 0.0f, false);
  EXPECT_EQ(w.ierr, 1);
  EXPECT_TRUE(shown("\n *** ERROR. Illegal input\n\n       Number of samples =        5\n"
                    "       Time step         =     0.50\n       Format type       =   1\n\n"
                    "     File format :\n"))
      << output();
}

TEST_F(SeriesFilesTest, WindFileErrorsNameTheLine) {
  struct Case {
    std::string text, shown;
  };
  for (const Case& c : {
           // An apostrophe not in column 1 does not make a comment.
           Case{" ' comment\n2\n0.5\n2\n1 0\n2 0\n",
                "\n *** ERROR. Not possible to decode line     1\n  ' comment\n\n"},
           Case{"2\n0.5\n2\n", "\n *** ERROR reading line     3 from file\n 2\n"},
           Case{"2\n0.5\n2\n1\n2 0\n", "\n *** ERROR. Not possible to decode line     4\n 1\n\n"},
           Case{"3\n0.5\n2\n1 0\n2 90\n",
                "\n *** ERROR. Not possible to decode line       5\n     Last numbers read\n"
                "        2.000000\n       90.000000\n\n"},
       }) {
    SCOPED_TRACE(c.text);
    clear_output();
    write("bad.asc", c.text);
    const Wind w = wind("bad.asc", 0.0f);
    EXPECT_EQ(w.ierr, 1);
    EXPECT_TRUE(shown(c.shown)) << output();
    EXPECT_TRUE(shown("           Vel_3      Dir_3\n")) << output();
  }
}

}  // namespace
}  // namespace orva::series_files_test
