#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "store/direct_records.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::dms_file_test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kLpu = kConsoleOutput;
constexpr std::int32_t kUnit = 16;
constexpr std::int32_t kRecordBytes = 512;

class DmsFileTest : public test_support::FolderConsoleTest {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // A direct-access file of 128-word records, opened the way the writers open it.
  void open_file(std::int32_t unit, const std::string& name) {
    std::int32_t ierr = 0;
    FILOPN(path(name), unit, 1, 30, 2, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
  std::string bytes(const std::string& name) {
    units().flush_all();
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Overwrites word `word` (1-based) of record `record` on the open unit.
  static void patch(std::int32_t unit, std::int32_t record, std::int32_t word, std::int32_t value) {
    std::array<std::int32_t, kRecordWords> rec{};
    std::int32_t adr = record;
    std::int32_t ierr = 0;
    GETREC(unit, adr, rec.data(), kRecordWords, ierr);
    ASSERT_EQ(ierr, 0);
    const View1 words(rec);
    words(word) = value;
    adr = record;
    PUTREC(unit, adr, rec.data(), kRecordWords, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

// Little-endian image of words, built byte by byte.
class Image {
 public:
  explicit Image(std::int32_t records)
      : bytes_(static_cast<std::size_t>(records) * kRecordBytes, '\0') {}
  void word(std::int32_t record, std::int32_t w, std::uint32_t v) {
    const std::size_t at =
        static_cast<std::size_t>(record - 1) * kRecordBytes + static_cast<std::size_t>(w - 1) * 4;
    for (int b = 0; b < 4; ++b) bytes_[at + b] = static_cast<char>((v >> (8 * b)) & 0xFFu);
  }
  void real(std::int32_t record, std::int32_t w, float v) {
    word(record, w, std::bit_cast<std::uint32_t>(v));
  }
  void dbl(std::int32_t record, std::int32_t w, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    word(record, w, static_cast<std::uint32_t>(bits));
    word(record, w + 1, static_cast<std::uint32_t>(bits >> 32));
  }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// The writers' sequence: image, file definition, assignment, arrays, final image.
void write_dms_file(std::span<std::int32_t> iwa, std::int32_t unit, std::int32_t a0,
                    std::int32_t first, std::int32_t last, std::int32_t& data_start) {
  std::int32_t ierr = 0;
  std::int32_t adr = a0;
  DMSSAV(iwa, unit, adr, 1, ierr);
  data_start = adr;
  DMSFIL(iwa, unit, adr, 2, ierr);
  DMSASG(iwa, unit, first, -last, 0, 0, 0, 3, ierr);
  DMSOUT(iwa, first, -last, 0, 0, 0, 4, ierr);
  std::int32_t again = a0;
  DMSSAV(iwa, unit, again, 5, ierr);
  EXPECT_EQ(again, data_start);
  EXPECT_EQ(ierr, 0);
}

// A store of 30 arrays with an integer, a double and a real array in it.
struct SmallStore {
  WorkArray wa{400};
  SmallStore() {
    auto iwa = wa.all();
    std::int32_t ierr = 0;
    std::int32_t i1 = 0, i2 = 0, i3 = 0;
    DMSOPN(iwa, 400, 30, 1, kLpu, ierr);
    DMSDEF(iwa, 11, 3, 1, 0, ierr);
    DMSDEF(iwa, 12, 2, 2, 0, ierr);
    DMSDEF(iwa, 13, 150, 1, 0, ierr);
    DMSALC(iwa, 11, i1, 0, ierr);
    DMSALC(iwa, 12, i2, 0, ierr);
    DMSALC(iwa, 13, i3, 0, ierr);
    EXPECT_EQ(ierr, 0);
    for (int j = 0; j < 3; ++j) wa.iv()(i1 + j) = 101 + j;
    wa.dv()(i2) = 1.5;
    wa.dv()(i2 + 1) = -2.25;
    for (int j = 0; j < 150; ++j) wa.rv()(i3 + j) = 0.5F * static_cast<float>(j);
  }
};

TEST_F(DmsFileTest, GoldenFileLayout) {
  SmallStore s;
  open_file(kUnit, "golden.dms");
  std::int32_t data = 0;
  write_dms_file(s.wa.all(), kUnit, 1, 11, 13, data);
  EXPECT_EQ(data, 3);

  // n = 30 with secondary storage: L = 150 words in records 1 and 2, then one array per
  // record boundary: 11 at 3, 12 at 4 (allocated at word 155: 154 rounded up to odd), 13 at 5
  // and 6.
  Image e(6);
  const auto mcm = [&](std::int32_t k, std::uint32_t v) {
    e.word(1 + (k - 1) / 128, 1 + (k - 1) % 128, v);
  };
  mcm(1, 60);
  mcm(2, 150);
  mcm(4, kLpu);
  for (int i = 6; i <= 10; ++i) mcm(i, 30);  // system-array counts
  mcm(11, 3);
  mcm(12, 2);
  mcm(13, 150);
  for (int i = 36; i <= 40; ++i) mcm(i, 1);  // their words per element
  mcm(41, 1);
  mcm(42, 2);
  mcm(43, 1);
  mcm(61, 309);  // free pointer
  mcm(62, 400);  // NWIWA
  mcm(63, 308);  // high-water mark
  mcm(66, 1);
  mcm(67, 31);
  mcm(68, 61);
  mcm(69, 91);
  mcm(70, 121);
  mcm(71, 151);
  mcm(72, 155);
  mcm(73, 159);
  mcm(91, kUnit);  // file table: unit of file 1
  mcm(101, kUnit);
  mcm(102, kUnit);
  mcm(103, kUnit);
  mcm(121, 7);  // next free record of file 1
  mcm(131, 3);
  mcm(132, 4);
  mcm(133, 5);
  for (int j = 0; j < 3; ++j) e.word(3, 1 + j, static_cast<std::uint32_t>(101 + j));
  e.dbl(4, 1, 1.5);
  e.dbl(4, 3, -2.25);
  for (int j = 0; j < 150; ++j) e.real(5 + j / 128, 1 + j % 128, 0.5F * static_cast<float>(j));
  EXPECT_EQ(bytes("golden.dms"), e.str());
  EXPECT_EQ(take_output(), "");
}

TEST_F(DmsFileTest, ReloadIntoALargerWorkArrayInAnotherOrder) {
  {
    SmallStore s;
    open_file(kUnit, "state.dms");
    std::int32_t data = 0;
    write_dms_file(s.wa.all(), kUnit, 1, 11, 13, data);
  }
  WorkArray reader(800);
  auto iwa = reader.all();
  std::int32_t ierr = 0;
  DMSLOD(iwa, 800, kUnit, 1, kLpu, 9, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(DMSGET(iwa, 8, 1), 151);
  EXPECT_EQ(DMSGET(iwa, 8, 2), 800);
  EXPECT_EQ(DMSGET(iwa, 8, 3), 151);
  EXPECT_EQ(DMSINF(iwa, 12, 3), 0);  // definitions without storage
  EXPECT_EQ(DMSINF(iwa, 12, 1), 2);

  DMSIN(iwa, 13, 0, 0, 0, 0, 10, ierr);
  DMSIN(iwa, 11, -12, 0, 0, 0, 11, ierr);
  ASSERT_EQ(ierr, 0);
  std::int32_t i1 = 0, i2 = 0, i3 = 0;
  DMSPT5(iwa, 11, i1, 12, i2, 13, i3, 0, i1, 0, i1, 12, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(i3, 151);
  EXPECT_EQ(i1, 301);
  EXPECT_EQ(i2, 153);  // word 305
  EXPECT_EQ(reader.iv()(i1), 101);
  EXPECT_EQ(reader.iv()(i1 + 2), 103);
  EXPECT_EQ(reader.dv()(i2), 1.5);
  EXPECT_EQ(reader.dv()(i2 + 1), -2.25);
  for (int j = 0; j < 150; ++j) EXPECT_EQ(reader.rv()(i3 + j), 0.5F * static_cast<float>(j));
  EXPECT_EQ(take_output(), "");

  DMSPRT(iwa, 2);
  const std::string print = take_output();
  EXPECT_NE(print.find("      Total size of primary storage working space    :       800 words"),
            std::string::npos);
  // Rows carry the file unit and address.
  EXPECT_NE(print.find("        12" + std::string(22, ' ') +
                       "2        2          305     16         4\n"),
            std::string::npos)
      << print;
}

TEST_F(DmsFileTest, ThousandArrays) {
  WorkArray wa(12000);
  auto iwa = wa.all();
  std::int32_t ierr = 0;
  DMSOPN(iwa, 12000, 1000, 1, kLpu, ierr);
  std::int32_t ip = 0;
  DMSDEF(iwa, 500, 300, 1, 0, ierr);
  DMSDEF(iwa, 501, 1, 2, 0, ierr);
  DMSDEF(iwa, 502, 5, 1, 0, ierr);  // defined, never given storage: passed over
  DMSALC(iwa, 500, ip, 0, ierr);
  for (int j = 0; j < 300; ++j) wa.iv()(ip + j) = 7 * j;
  DMSALC(iwa, 501, ip, 0, ierr);
  wa.dv()(ip) = 3.0;
  open_file(kUnit, "big.dms");
  std::int32_t data = 0;
  write_dms_file(iwa, kUnit, 5, 500, 502, data);
  EXPECT_EQ(data, 45);  // 5000 words of MCM in 40 records from 5
  EXPECT_EQ(DMSINF(iwa, 500, 5), 45);
  EXPECT_EQ(DMSINF(iwa, 501, 5), 48);  // 300 words took 3 records
  EXPECT_EQ(DMSINF(iwa, 502, 4), kUnit);
  EXPECT_EQ(DMSINF(iwa, 502, 5), 0);
  EXPECT_EQ(DMSGET(iwa, 10, 1), 49);
  EXPECT_EQ(bytes("big.dms").size(), 48u * kRecordBytes);

  // Rewriting an array that has its address leaves the file's free address.
  const std::string before = bytes("big.dms");
  wa.iv()(DMSINF(iwa, 500, 3) + 299) = -1;
  DMSOUT(iwa, 500, 0, 0, 0, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(DMSGET(iwa, 10, 1), 49);
  const std::string after = bytes("big.dms");
  ASSERT_EQ(after.size(), before.size());
  std::int32_t last = 0;
  std::memcpy(&last, after.data() + 46 * kRecordBytes + 43 * 4, 4);  // word 300: record 47, word 44
  EXPECT_EQ(last, -1);
  EXPECT_EQ(after.substr(0, 46 * kRecordBytes), before.substr(0, 46 * kRecordBytes));
  EXPECT_EQ(after.substr(47 * kRecordBytes), before.substr(47 * kRecordBytes));

  WorkArray reader(24000);
  DMSLOD(reader.all(), 24000, kUnit, 5, kLpu, 0, ierr);
  DMSIN(reader.all(), 500, -502, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(DMSINF(reader.all(), 502, 3), 0);
  EXPECT_EQ(DMSINF(reader.all(), 502, 1), 5);
  DMSPNT(reader.all(), 500, ip, 0, ierr);
  EXPECT_EQ(reader.iv()(ip + 10), 70);
  DMSPNT(reader.all(), 501, ip, 0, ierr);
  EXPECT_EQ(reader.dv()(ip), 3.0);
  EXPECT_EQ(take_output(), "");
}

TEST_F(DmsFileTest, FileTable) {
  WorkArray wa(400);
  auto iwa = wa.all();
  std::int32_t ierr = 0;
  DMSOPN(iwa, 400, 30, 1, kLpu, ierr);
  for (std::int32_t u = 21; u <= 25; ++u) DMSFIL(iwa, u, 1, 0, ierr);
  EXPECT_EQ(ierr, 0);
  DMSFIL(iwa, 23, 9, 7, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(take_output(),
            "\n\n\n *** WARNING from a  Q E L  library routine\n"
            "     File unit no.  23 is already defined\n"
            "     Detected by a DMS-routine called with label     7\n");
  EXPECT_EQ(DMSGET(iwa, 10, 3), 1);
  DMSFIL(iwa, 26, 1, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("Maximum number of files (5) already defined"), std::string::npos);
  DMSFIL(iwa, 0, 1, 0, ierr);
  DMSFIL(iwa, 27, 0, 0, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(iwa[2], -3);

  // Assignment lists.
  struct Case {
    std::int32_t unit, a1, a2, a3;
    const char* line;
  };
  const Case cases[] = {
      {21, 11, -9, 0, "Implicit data array specification is incorrect"},
      {21, 5, 0, 0, "Illegal data array number ( =     5 ) specified"},
      {21, 29, -31, 0, "Illegal data array number ( =    31 ) specified"},
      {40, 11, 0, 0, "An undefined file unit ( =   40 ) is specified"},
  };
  for (const Case& c : cases) {
    ierr = 0;
    DMSASG(iwa, c.unit, c.a1, c.a2, c.a3, 0, 0, 0, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(take_output().find(c.line), std::string::npos) << c.line;
  }
  ierr = 0;
  DMSASG(iwa, 22, -12, 0, 14, -16, 0, 0, ierr);  // 12, then 14 to 16
  EXPECT_EQ(ierr, 0);
  for (std::int32_t k = 11; k <= 17; ++k) {
    EXPECT_EQ(DMSINF(iwa, k, 4), (k == 12 || (k >= 14 && k <= 16)) ? 22 : 0) << k;
  }

  // Re-pointing a file moves its arrays along and clears their addresses.
  DMSPUT(iwa, 10, 14, 8);
  DMSFLC(iwa, 22, 31, 4, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(DMSGET(iwa, 9, 2), 31);
  EXPECT_EQ(DMSGET(iwa, 10, 2), 4);
  EXPECT_EQ(DMSINF(iwa, 14, 4), 31);
  EXPECT_EQ(DMSINF(iwa, 14, 5), 0);
  DMSFLC(iwa, 31, 31, 6, 0, ierr);  // same unit: restarts the free address
  EXPECT_EQ(DMSGET(iwa, 10, 2), 6);
  DMSFLC(iwa, 31, 21, 6, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("Attempt to merge two existing files"), std::string::npos);
  DMSFLC(iwa, 77, 78, 6, 0, ierr);
  EXPECT_NE(take_output().find("An undefined file unit ( =   77 ) is specified"),
            std::string::npos);
  EXPECT_EQ(ierr, -2);
}

TEST_F(DmsFileTest, SecondaryStorageNeedsAStoreOpenedForIt) {
  WorkArray wa(400);
  std::int32_t ierr = 0;
  DMSOPN(wa.all(), 400, 30, 0, kLpu, ierr);
  DMSFIL(wa.all(), 21, 1, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("(MCM) is corrupt"), std::string::npos);
}

TEST_F(DmsFileTest, ForeignOrCorruptImagesAreRefused) {
  {
    SmallStore s;
    open_file(kUnit, "state.dms");
    std::int32_t data = 0;
    write_dms_file(s.wa.all(), kUnit, 1, 11, 13, data);
  }
  struct Case {
    std::int32_t record, word, value;
    bool head_untouched;  // refused from the header alone
    const char* line;
  };
  const Case cases[] = {
      {1, 2, 29, true, "Incorrect control data (MCM) retrieved from file"},
      {1, 2, 7 * 30 + 1, true, "Incorrect control data (MCM) retrieved from file"},
      {1, 1, 62, true, "Incorrect control data (MCM) retrieved from file"},
      {1, 6, 31, true, "Incorrect control data (MCM) retrieved from file"},
      {1, 12, -2, false, "Incorrect control data (MCM) retrieved from file"},  // a count
      {1, 43, 11, false, "Incorrect control data (MCM) retrieved from file"},  // words per element
      {1, 68, 60, false, "Incorrect control data (MCM) retrieved from file"},  // start of array 8
      {2, 131 - 128, -3, false, "Incorrect control data (MCM) retrieved from file"},  // address
  };
  for (const Case& c : cases) {
    std::int32_t original[kRecordWords] = {};
    std::int32_t adr = c.record;
    std::int32_t ierr = 0;
    GETREC(kUnit, adr, original, kRecordWords, ierr);
    patch(kUnit, c.record, c.word, c.value);
    WorkArray reader(600);
    for (auto& w : reader.all()) w = 5;
    ierr = 0;
    DMSLOD(reader.all(), 600, kUnit, 1, kLpu, 33, ierr);
    EXPECT_EQ(ierr, -1) << c.word;
    const std::string text = take_output();
    EXPECT_NE(text.find(c.line), std::string::npos) << c.word << text;
    EXPECT_NE(text.find("label    33"), std::string::npos);
    if (c.head_untouched) {
      EXPECT_EQ(reader.all()[0], 5);
      EXPECT_EQ(reader.all()[1], 5);
    }
    adr = c.record;
    PUTREC(kUnit, adr, original, kRecordWords, ierr);
  }

  // An image refused after it is read whose error counter is already the lowest value: the
  // counter stays there.
  {
    std::int32_t original[kRecordWords] = {};
    std::int32_t adr = 1;
    std::int32_t ierr = 0;
    GETREC(kUnit, adr, original, kRecordWords, ierr);
    patch(kUnit, 1, 3, std::numeric_limits<std::int32_t>::min());
    patch(kUnit, 1, 12, -2);
    WorkArray reader(600);
    DMSLOD(reader.all(), 600, kUnit, 1, kLpu, 33, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(reader.all()[2], std::numeric_limits<std::int32_t>::min());
    adr = 1;
    PUTREC(kUnit, adr, original, kRecordWords, ierr);
    clear_output();
  }

  // An image longer than the reader's work array: refused before anything is read.
  WorkArray small(150);
  std::int32_t ierr = 0;
  DMSLOD(small.all(), 150, kUnit, 1, kLpu, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("     Available primary (\"core\") storage (of       150 words)\n"
                               "     exceeded (by         1 words) for array number     6\n"),
            std::string::npos);
  EXPECT_EQ(small.all()[0], 0);
  EXPECT_EQ(small.all()[1], 0);
  EXPECT_EQ(small.all()[2], -1);                      // the error counter word alone
  DMSLOD(small.all(), 400, kUnit, 1, kLpu, 0, ierr);  // NWIWA beyond the array itself
  EXPECT_EQ(ierr, -2);
  clear_output();

  // A reader with room for the book-keeping but not for an array.
  WorkArray tight(200);
  ierr = 0;
  DMSLOD(tight.all(), 200, kUnit, 1, kLpu, 0, ierr);
  ASSERT_EQ(ierr, 0);
  DMSIN(tight.all(), 11, -13, 0, 0, 0, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("exceeded (by       108 words) for array number    13"),
            std::string::npos);
  EXPECT_EQ(DMSINF(tight.all(), 13, 3), 0);
}

TEST_F(DmsFileTest, ADamagedImageWritesNothingOverItsFile) {
  {
    SmallStore s;
    open_file(kUnit, "state.dms");
    std::int32_t data = 0;
    write_dms_file(s.wa.all(), kUnit, 1, 11, 13, data);
  }
  // The layout of GoldenFileLayout: the image in records 1 and 2, array 11 at 3, 12 at 4 and
  // 13 at 5 and 6, the file's next free record 7. MCM word 4n + k (n = 30) is the record address
  // of array k, word 4n + 1 the next free record of file 1.
  const std::string sound = bytes("state.dms");
  struct Case {
    std::int32_t word, value;
    const char* what;
  };
  const Case cases[] = {
      {131, 1, "array 11 over the image"},
      {131, 2, "array 11 over the image's second record"},
      {132, 6, "array 12 over the second record of array 13"},
      {133, 4, "array 13 over array 12"},
      {131, 0, "array 11 appended at a next free record inside the image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    patch(kUnit, 1 + (c.word - 1) / 128, 1 + (c.word - 1) % 128, c.value);
    if (c.value == 0) patch(kUnit, 1, 121, 2);
    const std::string damaged = bytes("state.dms");
    WorkArray reader(800);
    std::int32_t ierr = 0;
    DMSLOD(reader.all(), 800, kUnit, 1, kLpu, 0, ierr);
    ASSERT_EQ(ierr, 0);
    DMSIN(reader.all(), 11, -13, 0, 0, 0, 0, ierr);
    std::int32_t iptr = 0;
    if (c.value == 0) DMSALC(reader.all(), 11, iptr, 0, ierr);
    ASSERT_EQ(ierr, 0);
    clear_output();
    DMSOUT(reader.all(), 11, -13, 0, 0, 0, 41, ierr);
    EXPECT_EQ(ierr, -1);
    const std::string text = take_output();
    EXPECT_NE(text.find("would overwrite the MCM or another array: nothing transferred\n"
                        "     Detected by a DMS-routine called with label    41\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(bytes("state.dms"), damaged);
    std::int32_t adr = 1;
    PUTREC(kUnit, adr, sound.data(), 2 * kRecordWords, ierr);  // both image records back
  }
  EXPECT_EQ(bytes("state.dms"), sound);

  // The sound image reloaded rewrites every array in place: the same bytes, no message.
  WorkArray reader(800);
  std::int32_t ierr = 0;
  DMSLOD(reader.all(), 800, kUnit, 1, kLpu, 0, ierr);
  DMSIN(reader.all(), 11, -13, 0, 0, 0, 0, ierr);
  DMSOUT(reader.all(), 11, -13, 0, 0, 0, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(bytes("state.dms"), sound);
  EXPECT_EQ(take_output(), "");
}

TEST_F(DmsFileTest, TransferFailuresAreReported) {
  {
    SmallStore s;
    open_file(kUnit, "state.dms");
    std::int32_t data = 0;
    write_dms_file(s.wa.all(), kUnit, 1, 11, 13, data);
  }
  WorkArray reader(800);
  std::int32_t ierr = 0;
  DMSLOD(reader.all(), 800, kUnit, 1, kLpu, 0, ierr);
  units().close(kUnit);
  DMSIN(reader.all(), 12, 0, 0, 0, 0, 14, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string text = take_output();
  EXPECT_NE(text.find("\n\n\n *** ERROR DURING DATA TRANSFER TO/FROM :\n"
                      "     FILE UNIT   16  (AT ADDRESS     4  )\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("     Error during transfer of array number    12\n"
                      "     Detected by a DMS-routine called with label    14\n"),
            std::string::npos);

  // A load from a unit that holds no file, and a save with no address.
  DMSLOD(reader.all(), 800, kUnit, 1, kLpu, 0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_NE(take_output().find("Error during transfer of array number     6"), std::string::npos);
  std::int32_t adr = 0;
  DMSSAV(reader.all(), kUnit, adr, 0, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_NE(take_output().find("     ILLEGAL FILE ADDRESS\n"), std::string::npos);
}

// Arrays of one read that lie on consecutive records come in together; when that transfer fails
// (here the file ends inside array 13's second record) the arrays are read one by one, so the
// arrays before the failing one arrive and the failure names array 13 at its record.
TEST_F(DmsFileTest, AShortFileFailsTheReadAtTheArrayItCutsShort) {
  {
    SmallStore s;
    open_file(kUnit, "short.dms");
    std::int32_t data = 0;
    write_dms_file(s.wa.all(), kUnit, 1, 11, 13, data);
    units().close(kUnit);
  }
  // Records 1-2 the image, 3 array 11, 4 array 12, 5-6 array 13 (150 words).
  // Array 13 is 600 bytes: 512 in record 5 and 88 in record 6, which keeps only 40.
  fs::resize_file(path("short.dms"), 5 * kRecordBytes + 40);
  open_file(kUnit, "short.dms");
  WorkArray reader(800);
  std::int32_t ierr = 0;
  DMSLOD(reader.all(), 800, kUnit, 1, kLpu, 0, ierr);
  ASSERT_EQ(ierr, 0);
  DMSIN(reader.all(), 11, -13, 0, 0, 0, 14, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string text = take_output();
  EXPECT_NE(text.find("     FILE UNIT   16  (AT ADDRESS     6  )\n"), std::string::npos) << text;
  EXPECT_NE(text.find("     Error during transfer of array number    13\n"), std::string::npos)
      << text;
  const auto ints = dms::array_view<const std::int32_t>(reader.all(), 11);
  ASSERT_EQ(ints.size(), 3);
  EXPECT_EQ(ints(1), 101);
  EXPECT_EQ(ints(3), 103);
  const auto doubles = dms::array_view<const double>(reader.all(), 12);
  ASSERT_EQ(doubles.size(), 2);
  EXPECT_EQ(doubles(1), 1.5);
  EXPECT_EQ(doubles(2), -2.25);
}

}  // namespace
}  // namespace orva::dms_file_test
