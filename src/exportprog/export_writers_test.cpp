/*
 * Checks the export writers by producing real files in a test folder and comparing their text or
 * bytes with known output. The fixture opens the unit and cuts short series from six fixed values.
 * The tests play the caller's part: they call a writer once per series, add a trailer where the
 * result needs one, close the unit and commit the pending data files before reading them.
 */
#include "exportprog/export_writers.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/file_admin.h"

namespace orva::export_writers_test {
namespace {

// WRIDA puts its data file on the next unit, 24, which is also where WRIMAT opens its separate
// files, so 24 must be left free.
constexpr std::int32_t kUnit = 23;
constexpr std::int32_t kPrint = 31;
// 24 letters and 12 blanks make the 36 characters of a series name, so the handling of trailing
// blanks is covered too.
const std::string kName = "ZGtranslationTotalmotion" + std::string(12, ' ');

// Binary mode hands back the bytes as they stand, which the direct-access file needs.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ExportFilesTest : public test_support::FolderConsoleTest {
 protected:
  void open(const std::string& name) { ASSERT_EQ(units().open(kUnit, name, OpenOptions{}), 0); }
  // Covers a negative value, a zero and one small enough to be printed with an exponent.
  std::vector<float> values_ = {1.5f, -2.25f, 0.0f, 1000.0f, 0.001f, 7.0f};
  // At most six samples: first() past the end of the values is undefined. The channel also serves
  // as the identifier. The result refers to the fixture's values, so it must not outlive the
  // fixture.
  ExportSeries series(std::int32_t nsamp, std::int32_t channel = 3) {
    const float end = static_cast<float>(nsamp - 1) * 0.1f;
    return {1, 29, channel, channel, kName, nsamp, 0.1f, 0.0f, end,
            std::span<const float>(values_).first(static_cast<std::size_t>(nsamp))};
  }
};

TEST_F(ExportFilesTest, TheInlineMFileEqualsTheHandWrittenFiles) {
  // Five samples fill exactly one line of the array literal, and the sixth moves on to a second
  // line, so both line endings are compared.
  for (const std::int32_t nsamp : {5, 6}) {
    SCOPED_TRACE(nsamp);
    // Both rounds use the same unit; the reset drops its registration, so each round starts from
    // an empty table.
    reset_wrimam();
    const std::string name = "m" + std::to_string(nsamp) + ".m";
    open(name);
    std::int32_t newfil = 1, ierr = 0;
    WRIMAM(2, "18-DEC-2026 09:30", newfil, kUnit, name, "BARGE   ", "RUN1    ", series(nsamp),
           ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(newfil, 0);
    mfile_trailer(kUnit, 1);
    units().close(kUnit);
    EXPECT_EQ(slurp(name), slurp(std::string(ORVA_EXPORTPROG_TESTDATA_DIR) + "/nsamp" +
                                 std::to_string(nsamp) + ".m"));
  }
}

TEST_F(ExportFilesTest, SeparateFilesAndANewFileCountingAgain) {
  open("sep.m");
  std::int32_t newfil = 1, ierr = 0;
  WRIMAM(1, "18-DEC-2026 09:30", newfil, kUnit, "sep.m", "BARGE", "RUN1", series(6), ierr);
  // The first call cleared newfil, so this one appends to the script as series 2.
  WRIMAM(1, "18-DEC-2026 09:30", newfil, kUnit, "sep.m", "BARGE", "RUN1", series(6, 4), ierr);
  units().close(kUnit);
  // The data files are written as replacements: none is there before its export is committed.
  EXPECT_FALSE(std::filesystem::exists("sep_B01r29c003"));
  // The script was opened under its final name here, so only the data files need committing.
  ASSERT_TRUE(commit_replacements_of({"sep_B01r29c003", "sep_B01r29c004"}, kConsoleOutput,
                                     kConsoleOutput));
  const std::string m = slurp("sep.m");
  EXPECT_NE(m.find("\n B01r29c003 = load('sep_B01r29c003');\n"), std::string::npos) << m;
  EXPECT_NE(m.find(" array='Series number at file :     2'\n"), std::string::npos);
  EXPECT_NE(m.find("\n B01r29c004 = load('sep_B01r29c004');\n"), std::string::npos);
  // Each value takes 15 columns with eight significant digits; 0.001 changes to exponent form.
  EXPECT_EQ(slurp("sep_B01r29c003"),
            "  1.5000000    \n -2.2500000    \n  0.0000000    \n  1000.0000    \n"
            " 0.10000000E-02\n  7.0000000    \n");
  // A script in a folder: its data files beside it, loaded by their own names.
  std::filesystem::create_directory("out");
  open("out/deep.m");
  // Set back by hand because the calls above cleared it. The unit is still registered, so only its
  // count restarts.
  newfil = 1;
  WRIMAM(1, "18-DEC-2026 09:30", newfil, kUnit, "out/deep.m", "BARGE", "RUN1", series(3), ierr);
  units().close(kUnit);
  ASSERT_TRUE(commit_replacements_of({"out/deep_B01r29c003"}, kConsoleOutput, kConsoleOutput));
  EXPECT_NE(slurp("out/deep.m").find("\n B01r29c003 = load('deep_B01r29c003');\n"),
            std::string::npos);
  EXPECT_EQ(slurp("out/deep_B01r29c003"), "  1.5000000    \n -2.2500000    \n  0.0000000    \n");
  // A second file on the same unit starts its count at 1 again.
  open("again.m");
  newfil = 1;
  WRIMAM(2, "18-DEC-2026 09:30", newfil, kUnit, "again.m", "BARGE", "RUN1", series(6), ierr);
  units().close(kUnit);
  EXPECT_NE(slurp("again.m").find(" array='Series number at file :     1'\n"), std::string::npos);
}

TEST_F(ExportFilesTest, VariableNamesWidenOnlyWhenTheyMust) {
  EXPECT_EQ(matlab_variable_name(1, 29, 4), "B01r29c004");
  EXPECT_EQ(matlab_variable_name(12, 7, 123), "B12r07c123");
  // Numbers that exactly fill their field get no zeros in front.
  EXPECT_EQ(matlab_variable_name(100, 29, 4), "B100r29c004");
  EXPECT_EQ(matlab_variable_name(1, 29, 1000), "B01r29c1000");
  // The numbers are padded with blanks here, not zeros, and the blanks are then removed: body 1
  // gives B1.
  EXPECT_EQ(direct_access_variable_name(1, 29, 3, kName), "B1r29c3_ZGtranslationTotalmotion");
  EXPECT_EQ(direct_access_variable_name(100, 29, 3, kName), "B100r29c3_ZGtranslationTotalmotion");
  // The whole answer keeps its name, 30 characters too.
  const std::string answer(30, 'a');
  EXPECT_EQ(direct_access_data_name(answer + ".txt"), answer + ".tda");
  EXPECT_EQ(direct_access_data_name("s_BARGE_001.tdi"), "s_BARGE_001.tda");
}

TEST_F(ExportFilesTest, ThreeSeriesMakeFiveRecords) {
  open("da.txt");
  ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  std::int32_t newfil = 1, ierr = 0;
  // Series records start at 3, because the writer adds the info and time records itself.
  for (std::int32_t m = 3; m <= 5; ++m) {
    // The channels are 1, 2 and 4, so in the last round the channel differs from the series' place
    // among the three.
    ExportSeries s = series(6, m == 5 ? 4 : m - 2);
    WRIDA(kUnit, "da.txt", "18-DEC-2026 09:30", newfil, "BARGE", "RUN1", kPrint, 1, m, s, ierr);
    ASSERT_EQ(ierr, 0);
  }
  direct_access_trailer(kUnit, 3);
  units().close(kUnit);
  EXPECT_FALSE(std::filesystem::exists("da.tda"));
  ASSERT_TRUE(commit_replacements_of({"da.tda"}, kConsoleOutput, kConsoleOutput));
  const std::string data = slurp("da.tda");
  // Five records of six four-byte words make 120 bytes, which leaves no room for markers between
  // records.
  ASSERT_EQ(data.size(), 5u * 6u * 4u);
  // Record and word are both counted from 1: word 1 of record 2 is read at byte (1 * 6 + 0) * 4 =
  // 24.
  const auto word = [&](int record, int w) {
    std::int32_t v = 0;
    std::memcpy(&v, data.data() + ((record - 1) * 6 + (w - 1)) * 4, 4);
    return v;
  };
  const auto real = [&](int record, int w) { return std::bit_cast<float>(word(record, w)); };
  EXPECT_EQ(word(1, 1), 6);
  EXPECT_EQ(word(1, 2), 5);
  EXPECT_EQ(real(1, 3), 0.1f);
  EXPECT_EQ(real(1, 4), 0.0f);
  // The info record has four words in use; the rest of its six stay zero.
  EXPECT_EQ(word(1, 5), 0);
  EXPECT_EQ(word(1, 6), 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(real(2, i + 1), 0.1f * static_cast<float>(i));
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(real(r, i + 1), values_.at(static_cast<std::size_t>(i)));
  }
  // Little-endian words: the first byte of record 1 is NSAMP's low byte.
  EXPECT_EQ(static_cast<unsigned char>(data.at(0)), 6u);
  const std::string info = slurp("da.txt");
  EXPECT_NE(info.find("** Direct access file           : da.tda\n"), std::string::npos) << info;
  EXPECT_NE(info.find("\n** Time step  :    0.1000000    \n"), std::string::npos) << info;
  EXPECT_NE(info.find("\n** Number of samples :        6\n"), std::string::npos);
  EXPECT_NE(info.find("\n** Series number at file :     5\n** Body number           :     1\n"
                      "** Response number       :    29\n** Channel number        :     4\n"
                      "** ORVA ID number        :       4\n"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("\nB1r29c1_ZGtranslationTotalmotion\n"), std::string::npos);
  EXPECT_TRUE(info.ends_with("** ------------------------------\n** Number of series :    5\n"));
}

TEST_F(ExportFilesTest, ADataFileThatCannotBeOpenedIsReported) {
  open("bad.txt");
  ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  std::filesystem::create_directory("bad.tda");  // a directory where the data file should be
  std::int32_t newfil = 1, ierr = 0;
  WRIDA(kUnit, "bad.txt", "18-DEC-2026 09:30", newfil, "BARGE", "RUN1", kPrint, 1, 3, series(6),
        ierr);
  EXPECT_EQ(ierr, -1);
  // The flag is still set, so a caller can start over with a new file.
  EXPECT_EQ(newfil, 1);
  // The print unit is still open, so its lines must be flushed before the file is read.
  units().flush_all();
  EXPECT_NE(slurp("print.lis").find(" *** ERROR in routine WRIDA. Call to OPNFIL\n"),
            std::string::npos);
}

}  // namespace
}  // namespace orva::export_writers_test
