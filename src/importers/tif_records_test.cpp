// The record layer of TORKA interface files on record files written from the record layouts:
// name matching, passed-over records, keys on the first and the second line, counts and index
// ranges of plain records and tables, result references, running matrix ranges, and records
// that do not fit the room they are read into.
#include "importers/tif_records.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::tif_records_test {
namespace {

constexpr std::int32_t kUnit = 50;
constexpr std::int32_t kPrint = 6;

class TifRecords : public test_support::FolderConsoleTest {
 protected:
  void TearDown() override {
    if (units().connected(kUnit)) units().close(kUnit);
    FolderConsoleTest::TearDown();
  }
  void open(const std::string& path) {
    if (units().connected(kUnit)) units().close(kUnit);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, path, options), 0) << path;
  }
  void open_fixture() { open(std::string(ORVA_TESTDATA_DIR) + "/tif_records.tif"); }
  void open_text(const std::string& text) {
    write_file("records.tif", text);
    open("records.tif");
  }
  struct Count {
    std::int32_t nrec = 0, kind = 0, ierr = 0;
    std::array<std::int32_t, 3> dim{};
  };
  Count count(const std::string& name) {
    Count c;
    GNRC(kUnit, name, c.nrec, c.dim, c.kind, kPrint, c.ierr);
    return c;
  }
  struct Fetch {
    std::int32_t nfield = 0, ierr = 0;
    std::vector<float> v = std::vector<float>(24, 0.0f);
  };
  Fetch fetch(std::int32_t rewind, const std::string& name, std::vector<std::int32_t> keys,
              std::int32_t capacity = 24) {
    Fetch f;
    f.v.assign(static_cast<std::size_t>(capacity), 0.0f);
    const std::int32_t n = static_cast<std::int32_t>(keys.size());
    keys.resize(8, 0);
    GRES(kUnit, rewind, name, f.nfield, std::span<const std::int32_t>(keys.data(), 8), n, f.v,
         kPrint, f.ierr);
    return f;
  }
};

TEST_F(TifRecords, NamesMatchOnAllEightColumns) {
  open_fixture();
  const Count c = count("WBODY   ");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.nrec, 1);
  Fetch f = fetch(1, "WBODY", {1});
  EXPECT_EQ(f.ierr, 0);
  EXPECT_FLOAT_EQ(f.v.at(4), 7.0f);  // field 5
  // "WBODYX" is another name.
  EXPECT_EQ(fetch(1, "WBODY   ", {2}).ierr, 1);
  EXPECT_EQ(fetch(1, "WBODYX  ", {2}).ierr, 0);
}

TEST_F(TifRecords, PlainRecordsCountedUpToAnotherNamePassingNegativeCounts) {
  open_fixture();
  const Count c = count("PLAIN   ");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.nrec, 5);
  EXPECT_EQ(c.dim[0], 5);
  EXPECT_EQ(c.dim[1], 0);
  EXPECT_EQ(c.kind, 1);
  // GRES never returns the records of field count -1: the first one found is field 2 = 1.
  Fetch f = fetch(1, "PLAIN   ", {});
  EXPECT_EQ(f.nfield, 5);
  EXPECT_FLOAT_EQ(f.v.at(1), 1.0f);
  f = fetch(1, "PLAIN   ", {8});
  EXPECT_EQ(f.ierr, 1);
  EXPECT_EQ(count("NOSUCH  ").ierr, 1);
}

TEST_F(TifRecords, KeysOnTheSecondLineSelectTheRecord) {
  open_fixture();
  // Fields 3 and 4 equal 2 and field 6 equals 11, whatever fields 2 and 5.
  Fetch f = fetch(1, "W1MATRIX", {0, 2, 2, 0, 11});
  ASSERT_EQ(f.ierr, 0);
  EXPECT_EQ(f.nfield, 8);
  EXPECT_FLOAT_EQ(f.v.at(1), 4.0f);
  EXPECT_FLOAT_EQ(f.v.at(4), 6.0f);
  EXPECT_FLOAT_EQ(f.v.at(7), 77.0f);
  f = fetch(0, "W1MATRIX", {0, 2, 2, 0, 11});
  ASSERT_EQ(f.ierr, 0);
  EXPECT_FLOAT_EQ(f.v.at(7), 88.0f);
  EXPECT_EQ(fetch(0, "W1MATRIX", {0, 2, 2, 0, 11}).ierr, 1);
  EXPECT_EQ(fetch(1, "W1MATRIX", {1, 2, 3, 4, 5, 6, 7, 8}).ierr, -1);
}

TEST_F(TifRecords, ThreeIndexTableGivesTheLargestIndices) {
  open_fixture();
  const Count c = count("TABLE3  ");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.kind, 3);
  EXPECT_EQ(c.nrec, 3);
  EXPECT_EQ(c.dim, (std::array<std::int32_t, 3>{2, 3, 4}));
}

TEST_F(TifRecords, FourFieldRecordPassesOverOneLineWithFewKeysOnly) {
  open_fixture();
  // One key: the read of no values takes the next line (the second record) with it.
  ASSERT_EQ(fetch(1, "FOUR    ", {1}).ierr, 0);
  EXPECT_FLOAT_EQ(fetch(0, "FOUR    ", {0}).v.at(1), 3.0f);
  // Three keys: nothing after the first line is read.
  ASSERT_EQ(fetch(1, "FOUR    ", {1, 0, 0}).ierr, 0);
  EXPECT_FLOAT_EQ(fetch(0, "FOUR    ", {0, 0, 0}).v.at(1), 2.0f);
}

TEST_F(TifRecords, TextRecordLinesAndTheirRoom) {
  open_text("TEXT     4 1 3 0\nline one\nline two\nline three\n");
  std::vector<std::string> lines(3, std::string(80, ' '));
  std::int32_t n = 0, ierr = 0;
  GTXT(kUnit, "TEXT    ", lines, n, kPrint, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(lines.at(2).substr(0, 11), "line three ");
  EXPECT_EQ(lines.at(2).size(), 80u);
  // More lines than the room given: refused, nothing written past it.
  std::vector<std::string> two(2, std::string(80, ' '));
  GTXT(kUnit, "TEXT    ", two, n, kPrint, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR in reading from TIF-file")) << output();
}

TEST_F(TifRecords, RecordsLongerThanTheirRoomAreRefused) {
  // 120 fields: more than the 100 that GNRC passes over, and more than a value array of 24.
  std::string text = "LONG     120 1 0 0\n";
  for (int k = 5; k <= 120; ++k) text += " 1.0" + std::string(k % 10 == 0 ? "\n" : "");
  text += "\n";
  open_text(text);
  EXPECT_EQ(count("LONG    ").ierr, -1);
  EXPECT_TRUE(shown("     *** ERROR in reading from TIF-file\n     Last record read:\n")) << output();
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - gnrc")) << output();
  clear_output();
  EXPECT_EQ(fetch(1, "LONG    ", {}).ierr, -1);
  EXPECT_TRUE(shown("*** ERROR in reading from TIF-file")) << output();
  // Values that are no numbers, and a file ending inside the values.
  open_text("BAD      6 1 0 0\n 1.0 abc\n");
  EXPECT_EQ(fetch(1, "BAD     ", {}).ierr, -1);
  open_text("SHORT    9 1 0 0\n 1.0 2.0\n");
  EXPECT_EQ(fetch(1, "SHORT   ", {}).ierr, -1);
  EXPECT_EQ(count("SHORT   ").ierr, -1);
}

TEST_F(TifRecords, ReferencesGiveCountsAndWhetherFrequenciesRise) {
  struct Case {
    float second_frequency;
    std::int32_t rising;
  };
  for (const Case c : {Case{1.0f, 1}, Case{0.25f, 0}}) {
    SCOPED_TRACE(c.rising);
    const std::string w2 = std::to_string(c.second_frequency);
    open_text("WDRESREF 10 1 1 2\n 1 1 0.0 2\n 1 0.5\n"
              "WDRESREF 10 2 1 2\n 1 1 0.0 2\n 2 " + w2 + "\n"
              "WDRESREF 10 3 2 2\n 1 7 0.0 2\n 9 9.0\n"
              "WDRESREF 10 4 1 2\n 1 2 0.3 2\n 1 0.5\n"
              "WDRESREF 10 5 1 2\n 1 2 0.3 2\n 2 " + w2 + "\n");
    std::array<std::int32_t, 2> counts{}, flags{};
    std::int32_t ierr = 0;
    FNWD(kUnit, counts, flags, ierr, kPrint);
    EXPECT_EQ(ierr, 0);
    // Reference 3 is of class 2 and is not looked at.
    EXPECT_EQ(counts, (std::array<std::int32_t, 2>{2, 2}));
    EXPECT_EQ(flags.at(1), c.rising);
    // The references of frequency 2 and the direction values they name.
    std::array<std::int32_t, 4> refs{};
    std::array<float, 4> values{};
    std::int32_t found = 0;
    GWREF(kUnit, "FREQ", 2, 4, found, refs, values, ierr, kPrint);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(found, 2);
    EXPECT_EQ(refs.at(0), 2);
    EXPECT_EQ(refs.at(1), 5);
    EXPECT_FLOAT_EQ(values.at(1), 0.3f);
    GWREF(kUnit, "HEAD", 1, 1, found, refs, values, ierr, kPrint);
    EXPECT_EQ(ierr, 1);  // more than one reference for direction 1
  }
}

// A class, parameter count, kind or index field that no integer holds is refused, named with
// its record and field, by both readers of the references.
TEST_F(TifRecords, ReferenceFieldsNoIntegerHoldsAreRefused) {
  struct Case {
    std::string text, field;
  };
  const std::vector<Case> cases = {
      // The 48-byte file of a damaged export: the kind of parameter 1.
      {"WGLOBDEF 5 9 1\n0\nWDRESREF 7 1 1 1\n8888888880 6 9\n",
       "     Field   5 of record WDRESREF          1 out of range:  0.8888889E+10"},
      {"WDRESREF 10 1 3e9 2\n 1 1 0.0 2\n 1 0.5\n", "     Field   3 of record WDRESREF"},
      {"WDRESREF 10 1 1 -2147483904\n 1 1 0.0 2\n 1 0.5\n", "     Field   4 of record WDRESREF"},
      {"WDRESREF 10 1 1 2\n 1 1 0.0 2\n 1e12 0.5\n", "     Field   9 of record WDRESREF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open_text(c.text);
    clear_output();
    std::array<std::int32_t, 2> counts{}, flags{};
    std::int32_t ierr = 0;
    FNWD(kUnit, counts, flags, ierr, kPrint);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(shown("     *** ERROR in reading from TIF-file\n" + c.field)) << output();
    EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - fnwd")) << output();
    clear_output();
    std::array<std::int32_t, 4> refs{};
    std::array<float, 4> values{};
    std::int32_t found = 0;
    GWREF(kUnit, "HEAD", 1, 4, found, refs, values, ierr, kPrint);
    // The single-parameter record is passed over by its count before its kind is looked at.
    if (c.text.find("WDRESREF 7") != std::string::npos) {
      EXPECT_EQ(ierr, 0);
      continue;
    }
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(shown(c.field)) << output();
  }
  // The extremes an integer holds are taken.
  open_text("WDRESREF 10 1 1 2\n 1 1 0.0 2\n -2147483648 0.5\n");
  std::array<std::int32_t, 2> counts{}, flags{};
  std::int32_t ierr = 0;
  FNWD(kUnit, counts, flags, ierr, kPrint);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_EQ(counts.at(1), -2147483647 - 1);
}

TEST(TifMatrixRange, KeepsTheSmallestAndLargest) {
  std::array<float, 4> a{}, lo{}, hi{};
  for (const auto& [call, value] : std::vector<std::pair<int, float>>{{1, 5.0f}, {2, 2.0f}, {3, 7.0f}}) {
    a.fill(1.0f);
    a.at(3) = value;
    FMINMX(call, 2, a, lo, hi);
  }
  EXPECT_FLOAT_EQ(lo.at(3), 2.0f);
  EXPECT_FLOAT_EQ(hi.at(3), 7.0f);
  EXPECT_FLOAT_EQ(lo.at(0), 1.0f);
}

}  // namespace
}  // namespace orva::tif_records_test
