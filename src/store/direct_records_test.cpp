/*
 * Exercises the direct-access record routines against a real file, checking the status code, the
 * record address left behind and the raw bytes on disk. The fixture opens a new data file on one
 * unit for each test, and the tests then write, read back and compare. The address argument is
 * both input and output, so many tests chain calls through it and check where it stops after
 * success or failure. A record is 128 words of 4 bytes, 512 bytes in all, and the expected
 * addresses and file sizes follow from that. Unit numbers go through the shared unit table, so a
 * unit must be connected before a transfer can work.
 */
#include "store/direct_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "store/file_opener.h"

namespace orva::direct_records_test {
namespace {

namespace fs = std::filesystem;

// The only unit the fixture connects. The status tables use kUnit + 1 as a legal number with
// nothing connected to it.
constexpr std::int32_t kUnit = 16;

class DirectRecordsTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    file_ = (dir_ / "data.dms").string();
    // Starts nonzero so that the assertion below proves FILOPN stored a 0. Other tests preset ierr
    // to 1 or 99 for the same reason.
    std::int32_t ierr = 1;
    FILOPN(file_, kUnit, 0, 30, 0, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
  // Flushes the unit first, because the file is then read through an independent stream while the
  // unit stays connected. Without the flush, sizes and bytes could lag behind the writes just
  // made.
  std::string bytes_on_disk() {
    EXPECT_EQ(units().flush(kUnit), 0);
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Word i holds i + 1, so a word that lands in the wrong place shows up by its value alone.
  static std::vector<std::int32_t> counting(std::int32_t n) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
  }

  std::string file_;
};

TEST_F(DirectRecordsTest, RunsFillConsecutiveRecordsOfLittleEndianWords) {
  // 129 is the smallest count that spills into a second record.
  const std::vector<std::int32_t> words = counting(129);
  std::int32_t iadr = 1;
  std::int32_t ierr = 1;
  PUTREC(kUnit, iadr, words.data(), 128, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iadr, 2);
  // Starts at record 2, where the first call left iadr. 129 words need records 2 and 3, so the
  // address ends at 4.
  PUTREC(kUnit, iadr, words.data(), 129, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iadr, 4);

  const std::string disk = bytes_on_disk();
  // The last record holds one real word yet still takes its full 512 bytes.
  ASSERT_EQ(disk.size(), 3u * 512u);
  // Word 129 of the second run is the first word of record 3; the rest of it is padding.
  const unsigned char expected[4] = {129, 0, 0, 0};
  EXPECT_EQ(std::memcmp(disk.data() + 2 * 512, expected, 4), 0);
  const unsigned char first[4] = {1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(disk.data() + 512, first, 4), 0);

  std::vector<std::int32_t> back(129, 0);
  iadr = 2;
  GETREC(kUnit, iadr, back.data(), 129, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iadr, 4);
  EXPECT_EQ(back, words);
}

TEST_F(DirectRecordsTest, DoublesComeBackBitForBit) {
  std::vector<double> values(100);
  // Exponents run from -50 to 49 with varied fractions. The first four values are then replaced by
  // cases that a conversion through text or arithmetic could lose.
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = std::ldexp(1.0 + 1.0 / (i + 3.0), int(i) - 50);
  values[0] = -0.0;
  values[1] = std::numeric_limits<double>::denorm_min();
  values[2] = std::numeric_limits<double>::quiet_NaN();
  values[3] = -std::numeric_limits<double>::infinity();
  std::int32_t iadr = 7;
  std::int32_t ierr = 1;
  // The count is in 4-byte words, so 100 doubles are 200 words. They fill records 7 and 8, which
  // leaves iadr at 9.
  PUTREC(kUnit, iadr, values.data(), 200, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iadr, 9);
  std::vector<double> back(100, 1.0);
  iadr = 7;
  GETREC(kUnit, iadr, back.data(), 200, ierr);
  EXPECT_EQ(ierr, 0);
  // Compares bytes because NaN is unequal to itself and -0.0 equals 0.0, so comparing values would
  // fail on one and miss the other.
  EXPECT_EQ(std::memcmp(back.data(), values.data(), sizeof(double) * values.size()), 0);
  // The first double's bytes open record 7, little-endian.
  double one = 1.0;
  iadr = 7;
  PUTREC(kUnit, iadr, &one, 2, ierr);
  // 1.0 is 3FF0000000000000 in hexadecimal. With the low byte first, F0 and 3F come last. Record 7
  // starts at byte 6 * 512.
  const unsigned char expected[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  EXPECT_EQ(std::memcmp(bytes_on_disk().data() + 6 * 512, expected, 8), 0);
}

TEST_F(DirectRecordsTest, PutGetStatusTable) {
  std::vector<std::int32_t> words = counting(10);
  struct Case {
    std::int32_t unit, iadr, n;
    std::int32_t ierr;
    std::int32_t iadr_after;
  };
  // The rows also pin the order of the checks: a count of zero gives status 0 even on unit 0. The
  // largest 32-bit address is refused, since the address after it could not be represented. In all
  // rows iadr comes back unchanged.
  const Case cases[] = {
      {0, 5, 0, 0, 5},  // nothing to do, whatever the unit
      {kUnit, 5, -3, 0, 5},
      {0, 1, 10, -991, 1},
      {100, 1, 10, -991, 1},
      {kUnit, 0, 10, -992, 0},
      {kUnit, -4, 10, -992, -4},
      {kUnit, std::numeric_limits<std::int32_t>::max(), 10, -992,
       std::numeric_limits<std::int32_t>::max()},
      {kUnit + 1, 1, 10, -kIoErrNotConnected, 1},
  };
  for (const Case& c : cases) {
    // Each row runs in both directions, since PUTREC and GETREC must agree on status and address.
    for (bool write : {true, false}) {
      std::int32_t iadr = c.iadr;
      std::int32_t ierr = 99;
      if (write) {
        PUTREC(c.unit, iadr, words.data(), c.n, ierr);
      } else {
        GETREC(c.unit, iadr, words.data(), c.n, ierr);
      }
      EXPECT_EQ(ierr, c.ierr) << c.unit << " " << c.iadr << " " << c.n << " " << write;
      EXPECT_EQ(iadr, c.iadr_after);
    }
  }
  // Neither the refused calls nor the empty ones may have created a record.
  EXPECT_EQ(bytes_on_disk().size(), 0u);
}

TEST_F(DirectRecordsTest, ReadPastTheEndStopsAtTheFailingRecordAndIsReported) {
  const std::vector<std::int32_t> words = counting(256);
  std::int32_t iadr = 1;
  std::int32_t ierr = 0;
  PUTREC(kUnit, iadr, words.data(), 256, ierr);
  ASSERT_EQ(ierr, 0);

  std::vector<std::int32_t> back(300, 0);
  iadr = 1;
  // 300 words need three records but the file holds two. GETREC leaves iadr at the record that
  // failed, which is what RECERR prints next.
  GETREC(kUnit, iadr, back.data(), 300, ierr);
  EXPECT_EQ(ierr, -kIoErrNoRecord);
  EXPECT_EQ(iadr, 3);  // records 1 and 2 were read, 3 failed
  // Word 256 ends record 2, so the data read before the failure has been delivered.
  EXPECT_EQ(back[255], 256);

  RECERR(kUnit, iadr, kConsoleOutput, ierr);
  EXPECT_EQ(output(),
            "\n\n\n *** ERROR DURING DATA TRANSFER TO/FROM :\n"
            "     FILE UNIT   16  (AT ADDRESS     3  )\n"
            "     ERROR CODE = 5004   (SYSTEM PARAMETER)\n");

  struct Case {
    std::int32_t ierr;
    const char* last;
  };
  // -991 and -992 have texts of their own. Any other code is shown by its magnitude, so -2 prints
  // as 2.
  const Case cases[] = {{-991, "     ILLEGAL FILE UNIT\n"},
                        {-992, "     ILLEGAL FILE ADDRESS\n"},
                        {-2, "     ERROR CODE =    2   (SYSTEM PARAMETER)\n"}};
  for (const Case& c : cases) {
    clear_output();
    RECERR(100, 0, kConsoleOutput, c.ierr);
    EXPECT_EQ(output(), std::string("\n\n\n *** ERROR DURING DATA TRANSFER TO/FROM :\n"
                                    "     FILE UNIT  100  (AT ADDRESS     0  )\n") +
                            c.last);
  }
  // Nothing is printed for status 0, nor for a real error when the print unit is 0.
  clear_output();
  RECERR(kUnit, 3, kConsoleOutput, 0);
  RECERR(kUnit, 3, 0, -991);
  EXPECT_EQ(output(), "");
}

TEST_F(DirectRecordsTest, KeyedTransferStatusTable) {
  std::vector<std::int32_t> words = counting(300);
  struct Case {
    std::int32_t unit, iop, iadr, n;
    std::int32_t ierr;
    std::int32_t iadr_after;
  };
  // Operation 0 skips, 1 writes and 2 reads. The codes differ from PUTREC's: here -992 is a bad
  // operation and -993 a bad address. Skipping 300 words from record 4 passes records 4, 5 and 6
  // and gives 7.
  const Case cases[] = {
      {kUnit, 1, 4, -1, -995, 4},
      {kUnit, 1, 4, 0, 0, 4},
      {0, 0, 4, 300, 0, 7},  // a skip only moves the address, whatever the unit
      {0, 0, 4, 128, 0, 5},
      {kUnit, 0, 0, 10, -993, 0},
      {kUnit, 3, 4, 10, -992, 4},
      {kUnit, -1, 4, 10, -992, 4},
      {0, 1, 4, 10, -991, 4},
      {100, 2, 4, 10, -991, 4},
      {kUnit, 1, 0, 10, -993, 0},
      {kUnit, 2, -1, 10, -993, -1},
      {kUnit + 1, 1, 4, 10, -kIoErrNotConnected, 5},  // the address moved past the attempt
  };
  for (const Case& c : cases) {
    std::int32_t iadr = c.iadr;
    std::int32_t ierr = 99;
    RECTRF(c.unit, c.iop, iadr, words.data(), c.n, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.unit << " " << c.iop << " " << c.iadr << " " << c.n;
    EXPECT_EQ(iadr, c.iadr_after) << c.unit << " " << c.iop << " " << c.iadr << " " << c.n;
  }
  EXPECT_EQ(bytes_on_disk().size(), 0u);
}

TEST_F(DirectRecordsTest, KeyedTransferRoundTripAndFailureAddress) {
  const std::vector<std::int32_t> words = counting(300);
  std::int32_t iadr = 2;
  std::int32_t ierr = 1;
  // RECTRF takes one non-const pointer for both directions. Operation 1 only reads through it, so
  // casting away const does not let words change.
  RECTRF(kUnit, 1, iadr, const_cast<std::int32_t*>(words.data()), 300, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iadr, 5);
  std::vector<std::int32_t> back(300, 0);
  iadr = 2;
  RECTRF(kUnit, 2, iadr, back.data(), 300, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iadr, 5);
  EXPECT_EQ(back, words);
  // Reading on from record 3 runs past the end at record 5; the address is already past it.
  iadr = 3;
  // Needs records 3, 4 and 5, so the address becomes 3 + 3 = 6 although record 5 is missing.
  // GETREC would have stopped at 5.
  RECTRF(kUnit, 2, iadr, back.data(), 300, ierr);
  EXPECT_EQ(ierr, -kIoErrNoRecord);
  EXPECT_EQ(iadr, 6);
}

TEST_F(DirectRecordsTest, RecordRunsGatherTheirPiecesOntoConsecutiveRecords) {
  // Two entries of 100 and 130 words, each padded to its last record's end: records 3, 4 and 5.
  const std::vector<std::int32_t> a = counting(100), b = counting(130);
  const std::vector<std::int32_t> pad(128, 0);
  // Piece lengths are in bytes: 400 + 112 fills record 3, and 520 + 504 fills records 4 and 5.
  const std::vector<UnitTable::ConstPiece> pieces = {
      {a.data(), 400}, {pad.data(), 28 * 4}, {b.data(), 520}, {pad.data(), 126 * 4}};
  ASSERT_TRUE(write_record_run(kUnit, 3, pieces));
  const std::string disk = bytes_on_disk();
  ASSERT_EQ(disk.size(), 5u * 512);  // records 1 and 2 are a hole of zeros
  std::vector<std::int32_t> words(5 * 128);
  std::memcpy(words.data(), disk.data(), disk.size());
  // Record 3 starts at word index 256 and record 4 at 384, which gives the offsets in these loops.
  for (std::size_t i = 0; i < 2 * 128; ++i) ASSERT_EQ(words[i], 0) << i;
  for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(words[256 + i], a[i]) << i;
  for (std::size_t i = 100; i < 128; ++i) ASSERT_EQ(words[256 + i], 0) << i;
  for (std::size_t i = 0; i < 130; ++i) ASSERT_EQ(words[384 + i], b[i]) << i;
  for (std::size_t i = 130; i < 256; ++i) ASSERT_EQ(words[384 + i], 0) << i;

  // Read back with the padding into scratch: the words of RECTRF's own reads.
  std::vector<std::int32_t> a2(100), b2(130), scratch(128);
  // The last piece ends two words into record 5, so a run may stop short of a record's end when
  // reading.
  const std::vector<UnitTable::Piece> back = {
      {a2.data(), 400}, {scratch.data(), 28 * 4}, {b2.data(), 520}};
  ASSERT_TRUE(read_record_run(kUnit, 3, back));
  EXPECT_EQ(a2, a);
  EXPECT_EQ(b2, b);
  // Past the end of the file, an illegal unit or address: refused, for RECTRF to report.
  const std::vector<UnitTable::Piece> beyond = {{b2.data(), 520}};
  // 520 bytes from record 5 would reach into record 6, which does not exist.
  EXPECT_FALSE(read_record_run(kUnit, 5, beyond));
  EXPECT_FALSE(read_record_run(0, 3, beyond));
  EXPECT_FALSE(write_record_run(kUnit, 0, pieces));
  EXPECT_EQ(bytes_on_disk().size(), 5u * 512);
}

TEST_F(DirectRecordsTest, SingleRecordWorkers) {
  std::vector<std::int32_t> words = counting(129);
  std::int32_t ierr = 1;
  RECDIR(kUnit, 1, words.data(), 128, 1, ierr);
  EXPECT_EQ(ierr, 0);
  RECDIR(kUnit, 2, words.data(), 129, 1, ierr);  // more than a record
  EXPECT_EQ(ierr, -kIoErrRecordLength);
  RECDIR(kUnit, 2, words.data(), -1, 1, ierr);
  EXPECT_EQ(ierr, -kIoErrRecordLength);
  RECDIR(kUnit, 2, words.data(), 5, 7, ierr);  // any other operation does nothing
  EXPECT_EQ(ierr, 0);
  // The operation is looked at before the length: 500 words would be too long for a write, but
  // operation 0 still returns 0.
  RECDIR(kUnit, 2, words.data(), 500, 0, ierr);
  EXPECT_EQ(ierr, 0);
  RECDIR(kUnit, 0, words.data(), 5, 1, ierr);
  EXPECT_EQ(ierr, -kIoErrBadRecord);
  EXPECT_EQ(bytes_on_disk().size(), 512u);

  std::vector<std::int32_t> back(128, 0);
  // RECIO1 takes the operation before the record number, the reverse of RECDIR. This call reads
  // three words of record 1.
  RECIO1(kUnit, 2, 1, ierr, back.data(), 3);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(back[2], 3);
  EXPECT_EQ(back[3], 0);  // only the words asked for
  RECIO1(kUnit, 2, 2, ierr, back.data(), 1);
  EXPECT_EQ(ierr, -kIoErrNoRecord);
  RECIO1(kUnit, 1, 2, ierr, words.data(), 0);  // an empty record still makes the record
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(bytes_on_disk().size(), 1024u);
}

TEST_F(DirectRecordsTest, WriteToReadOnlyFileReturnsTheLayerStatus) {
  std::int32_t ierr = 0;
  std::vector<std::int32_t> words = counting(10);
  std::int32_t iadr = 1;
  PUTREC(kUnit, iadr, words.data(), 10, ierr);
  ASSERT_EQ(units().close(kUnit), 0);
  // The unit is closed first so that its number can be connected again to the same file. The third
  // argument is 5 here instead of the fixture's 0, and the unit then refuses writes.
  FILOPN(file_, kUnit, 5, 30, 0, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  iadr = 1;
  PUTREC(kUnit, iadr, words.data(), 10, ierr);
  EXPECT_EQ(ierr, -kIoErrReadOnly);
  EXPECT_EQ(iadr, 1);
  std::vector<std::int32_t> back(10, 0);
  // Reuses iadr without resetting it, because the refused write left it at 1. Reading still works
  // on this connection.
  GETREC(kUnit, iadr, back.data(), 10, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(back, words);
}

}  // namespace
}  // namespace orva::direct_records_test
