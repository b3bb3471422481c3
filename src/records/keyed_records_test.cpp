/*
 * Checks the keyed record store against real files in the fixture's folder, by comparing byte
 * images, entry tables, status codes and message texts. The tests write KEY and the entry table
 * with PUTKAR, add or rewrite arrays through PUTIAR and PUTRAR, and read back through GETKAR,
 * GETIAR and GETRAR. KEY and the table live in the caller's arrays and the store calls change
 * them, so the order of calls within a test matters: each step builds on records placed before it.
 * Array transfers report on the console unit, PUTKAR and GETKAR on a print file, and both channels
 * are checked. The last tests cover conversion between text and packed four-character words.
 */
#include "records/keyed_records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "store/direct_records.h"

namespace orva::keyed_records_test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kLun = kConsoleOutput;  // LUNPRI of the entry routines
constexpr std::int32_t kUnit = 18;
// A record is 128 words of four bytes, so an array of 100 words takes one record and one of 200
// takes two.
constexpr std::size_t kRecordBytes = 512;

using Key = std::array<std::int32_t, keyed::kKeyWords>;

class KeyedTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because path() builds file names on the folder it provides.
    FolderConsoleTest::SetUp();
    // PUTKAR and GETKAR report on the print unit of the machine-constant table.
    OpenOptions print;
    print.status = FileStatus::Unknown;
    ASSERT_EQ(units().open(ISETMC(mc::kPrintUnit), path("print.txt"), print), 0);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A failed ASSERT leaves only this helper, not the calling test, so a failed open also shows up
  // in the statuses checked afterwards.
  void open_file(std::int32_t unit, const std::string& name) {
    OpenOptions o;
    // With this status an existing file is opened with its contents kept, which the test that
    // reopens series.bin on another unit depends on.
    o.status = FileStatus::Unknown;
    o.access = FileAccess::Direct;
    o.form = FileForm::Unformatted;
    o.record_length = static_cast<std::int32_t>(kRecordBytes);
    ASSERT_EQ(units().open(unit, path(name), o), 0);
  }
  // Returns the whole file as bytes. The units are flushed first, since records still held in a
  // buffer would be absent from the image.
  std::string file(const std::string& name) {
    units().flush_all();
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The print file is not emptied between calls: the text grows through a test, so only the first
  // message can be compared as a whole and later ones are searched for.
  std::string printed() { return file("print.txt"); }
};

// Little-endian words, built byte by byte.
void put_word(std::string& image, std::size_t record, std::size_t word, std::uint32_t v) {
  // Records and words both count from 1. Record 5, word 3 starts at byte 4 * 512 + 2 * 4 = 2056.
  const std::size_t at = (record - 1) * kRecordBytes + (word - 1) * 4;
  // Shifting the value out a byte at a time gives the same image on a host of either byte order.
  for (std::size_t b = 0; b < 4; ++b) image[at + b] = static_cast<char>((v >> (8 * b)) & 0xFFu);
}
void put_text(std::string& image, std::size_t record, std::size_t word, std::string_view four) {
  for (std::size_t b = 0; b < 4; ++b)
    image[(record - 1) * kRecordBytes + (word - 1) * 4 + b] = four[b];
}

TEST_F(KeyedTest, GoldenFileLayoutAndReadBack) {
  open_file(kUnit, "series.bin");
  Key key{};
  key[1] = 3;  // KEY(2): three entries
  key[3] = 1;  // KEY(4): the application's
  key[4] = 1;  // KEY(5): one character key
  // Two words per entry, the first record and the length, so three entries need six words.
  std::vector<std::int32_t> mfp(6, 0);
  const std::vector<std::string> ckey = {"WAVE1"};
  std::int32_t ierr = -9;
  PUTKAR(kUnit, key, ckey, mfp, 4, ierr);
  ASSERT_EQ(ierr, 0);
  // Mode 4 places everything: KEY in record 1, the table in record 2 (KEY(3)), the character keys
  // in record 3 (KEY(6)), which leaves record 4 as the next free one (KEY(7)). KEY(10) receives
  // the writing unit.
  EXPECT_EQ(key, (Key{0, 3, 2, 1, 1, 3, 4, 0, 0, kUnit}));

  const std::vector<std::int32_t> ints = {10, 20, 30, 40, 50};
  // Five words fill only the start of record 4, yet the next array begins at record 5: arrays do
  // not share records.
  PUTIAR(key, mfp, ints, 1, 5, kLun, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<double> dbl = {0.1, -7.0};
  // A double is one element of two words, so N = 2 with two words each moves four words.
  PUTRAR(key, mfp, std::span<const double>(dbl), 3, 2, 2, kLun, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(mfp, (std::vector<std::int32_t>{4, 5, 0, 0, 5, 2}));  // elements, not words
  EXPECT_EQ(key[6], 6);
  // KEY(7) and the table have changed since the first PUTKAR, and the file must carry the final
  // values. Both already have their records, so nothing new is allotted and KEY(7) stays 6.
  PUTKAR(kUnit, key, ckey, mfp, 3, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(key[6], 6);

  // The image starts as zeros because the unused tail of each record must be zero on the file too.
  std::string e(5 * kRecordBytes, '\0');
  const std::uint32_t k[10] = {0, 3, 2, 1, 1, 3, 6, 0, 0, kUnit};
  for (std::size_t w = 0; w < 10; ++w) put_word(e, 1, w + 1, k[w]);
  const std::uint32_t table[6] = {4, 5, 0, 0, 5, 2};
  for (std::size_t w = 0; w < 6; ++w) put_word(e, 2, w + 1, table[w]);
  // A character key takes two words and is filled out with blanks.
  put_text(e, 3, 1, "WAVE");
  put_text(e, 3, 2, "1   ");
  for (std::size_t w = 0; w < 5; ++w)
    put_word(e, 4, w + 1, static_cast<std::uint32_t>(10 * (w + 1)));
  for (std::size_t d = 0; d < 2; ++d) {
    const auto bits = std::bit_cast<std::uint64_t>(dbl[d]);
    // The low half of a double comes first, then the high half.
    put_word(e, 5, 2 * d + 1, static_cast<std::uint32_t>(bits));
    put_word(e, 5, 2 * d + 2, static_cast<std::uint32_t>(bits >> 32));
  }
  EXPECT_EQ(file("series.bin"), e);

  Key back{};
  std::vector<std::string> keys(1);
  // Starting from -1 makes the zeros of the unstored entry 2 prove that they were read from the
  // file.
  std::vector<std::int32_t> table_back(6, -1);
  GETKAR(kUnit, back, keys, table_back, 4, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(back, key);
  // Six characters come back for a five-character key: the trailing blank belongs to the stored
  // form.
  EXPECT_EQ(keys[0], "WAVE1 ");
  EXPECT_EQ(table_back, mfp);
  std::vector<std::int32_t> ia(5, 0);
  GETIAR(kUnit, table_back, ia, 1, kLun, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ia, ints);
  std::vector<double> da(2, 0.0);
  GETRAR(kUnit, table_back, std::span<double>(da), 3, 2, kLun, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(da, dbl);
  EXPECT_EQ(take_output(), "");
  EXPECT_EQ(printed(), "");
}

TEST_F(KeyedTest, LargeTableAppendsAndRewrites) {
  open_file(kUnit, "big.bin");
  Key key{};
  key[1] = 902;
  std::vector<std::int32_t> mfp(2 * 902, 0);
  const std::vector<std::string> none(1, " ");
  std::int32_t ierr = 0;
  PUTKAR(kUnit, key, none, mfp, 3, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(key[2], 2);   // the table at record 2
  EXPECT_EQ(key[6], 17);  // 1804 words in 15 records
  EXPECT_EQ(key[9], kUnit);

  std::vector<std::int32_t> a(100), b(800);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  for (auto& v : b) v = -v;
  // The table fills records 2 to 16, so these 100 words take record 17 and KEY(7) moves to 18.
  PUTIAR(key, mfp, a, 1, 100, kLun, ierr);
  EXPECT_EQ(key[6], 18);
  // 800 words need seven records (6 * 128 = 768 is too few), 18 to 24, and 25 becomes the next
  // free record.
  PUTIAR(key, mfp, b, 2, 800, kLun, ierr);
  EXPECT_EQ(key[6], 25);
  PUTKAR(kUnit, key, none, mfp, 3, ierr);  // rewritten in place
  EXPECT_EQ(key[2], 2);
  EXPECT_EQ(key[6], 25);

  // A rewrite writes the stored length at the stored place, whatever N says.
  std::vector<std::int32_t> a2(100, 77);
  PUTIAR(key, mfp, a2, 1, 0, kLun, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(mfp[0], 17);
  EXPECT_EQ(mfp[1], 100);
  EXPECT_EQ(key[6], 25);
  std::vector<std::int32_t> got(800);
  // The array may be longer than the entry: entry 1 fills the first 100 places, and got[99] is its
  // last value.
  GETIAR(kUnit, mfp, got, 1, kLun, ierr);
  EXPECT_EQ(got[99], 77);
  GETIAR(kUnit, mfp, got, 2, kLun, ierr);
  EXPECT_EQ(got, b);
  // The next free record is 25, so the file ends with record 24; the rewrites above did not
  // lengthen it.
  EXPECT_EQ(file("big.bin").size(), 24 * kRecordBytes);

  // Reals of two words per element.
  std::vector<float> r = {1.0F, 2.0F, 3.0F, 4.0F};
  // Two elements of two words are four words in record 25. The table keeps the 2, not the 4.
  PUTRAR(key, mfp, std::span<const float>(r), 3, 2, 2, kLun, ierr);
  EXPECT_EQ(mfp[5], 2);
  EXPECT_EQ(key[6], 26);
  std::vector<float> rb(4, 0.0F);
  GETRAR(kUnit, mfp, std::span<float>(rb), 3, 2, kLun, ierr);
  EXPECT_EQ(rb, r);
  EXPECT_EQ(take_output(), "");
}

TEST_F(KeyedTest, ReadingOnAnotherUnitIsReportedSilently) {
  open_file(kUnit, "series.bin");
  Key key{};
  key[1] = 2;
  std::vector<std::int32_t> mfp(4, 0);
  const std::vector<std::string> none(1, " ");
  std::int32_t ierr = 0;
  PUTKAR(kUnit, key, none, mfp, 3, ierr);
  units().close(kUnit);
  open_file(14, "series.bin");
  Key back{};
  // Status 1 is a notice, not a failure: KEY is still delivered, with the writer's unit 18 in
  // KEY(10). The empty key span is accepted because KEY(5) is 0.
  GETKAR(14, back, std::span<std::string>(), mfp, 1, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(back[9], kUnit);
  GETKAR(14, back, std::span<std::string>(), mfp, 4, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(take_output(), "");
}

TEST_F(KeyedTest, WriteErrors) {
  open_file(kUnit, "series.bin");
  // KEY is filled in by hand as for a file with three entries, its table in record 2 and record 3
  // free.
  Key key{0, 3, 2, 0, 0, 0, 3, 0, 0, kUnit};
  std::vector<std::int32_t> mfp(6, 0);
  const std::vector<std::int32_t> ints = {1, 2, 3, 4, 5};
  std::int32_t ierr = 0;

  // Entry numbers run from 1 to KEY(2), here 3, so 4 is refused above the range and 0 further down
  // below it.
  PUTIAR(key, mfp, ints, 4, 5, kLun, ierr);
  EXPECT_EQ(ierr, -4);
  std::string text = take_output();
  // The exact comparison stops where the dump of KEY begins.
  EXPECT_EQ(text.substr(0, text.find("       ARRAY KEY")),
            "\n"
            "   *** ERROR RETURN FROM ROUTINE - PUTIAR - ***\n"
            "   *** AT OR NEAR LABEL  900, IERR =   -4   ***\n"
            "\n"
            "       FILE TRANSFER ERROR\n"
            "       Aarray number outside legal range \n"
            "\n"
            "       DEBUG - INFORMATION \n"
            "\n"
            "       Logical file unit...................: LFU    =      18\n"
            "       Array number........................: NUMBER =       4\n"
            "       Maximum array number................: MAXARR =       3\n"
            "       Number of elements..................: NE     =       5\n"
            "\n");
  EXPECT_NE(text.find("       ARRAY KEY   (1:     10)  \n"), std::string::npos);

  std::vector<float> reals(4, 0.0F);
  PUTRAR(key, mfp, std::span<const float>(reals), 0, 2, 2, kLun, ierr);
  EXPECT_EQ(ierr, -4);
  text = take_output();
  EXPECT_NE(text.find("       Logical file unit................: LFU    =      18\n"
                      "       Array number.....................: NUMBER =       0\n"
                      "       Maximum array number.............: MAXARR =       3\n"
                      "       Number of elements...............: NE     =       2\n"
                      "       Number of words per real element.: NWE    =       2\n"),
            std::string::npos)
      << text;

  // N = 0 asks for a rewrite at the stored length, which needs an entry that already has a record;
  // entry 2 has none.
  PUTIAR(key, mfp, ints, 2, 0, kLun, ierr);  // rewrite of an entry never stored
  EXPECT_EQ(ierr, -2);
  text = take_output();
  EXPECT_NE(text.find("   *** AT OR NEAR LABEL  920, IERR =   -2   ***\n\n"
                      "       ARRAY -MFP- INCORRECT FOR ARRAY NO.        2\n"
                      "       NE =    0\n\n"
                      "       ARRAY MFP(I)(1:      2)  \n"),
            std::string::npos)
      << text;

  // The span holds four words and N asks for five. The refusal comes before a record is allotted,
  // so the table and KEY(7) stay as they were.
  PUTIAR(key, mfp, std::span<const std::int32_t>(ints).first(4), 1, 5, kLun, ierr);
  EXPECT_EQ(ierr, -5);
  EXPECT_NE(take_output().find("       ARRAY HOLDS         4 WORDS, ENTRY NEEDS         5 WORDS\n"),
            std::string::npos);
  EXPECT_EQ(mfp[0], 0);
  EXPECT_EQ(key[6], 3);

  key[9] = 0;
  PUTIAR(key, mfp, ints, 1, 5, kLun, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find(
                "  910, IERR =   -1   ***\n\n       FILE UNIT (KEY(10)) INCORRECT (LT.1) \n"),
            std::string::npos);

  key[9] = 19;  // a unit with no file
  PUTIAR(key, mfp, ints, 1, 5, kLun, ierr);
  // The status is a fixed -3; the code of the failed transfer itself appears only in the message.
  EXPECT_EQ(ierr, -3);
  EXPECT_NE(take_output().find("       FILE TRANSFER ERROR\n"
                               "       Computer dependant error code (absolute value): " +
                               fmt_i(kIoErrNotConnected, 5) +
                               "\n"
                               "       Cfr computer manuals for a description\n"),
            std::string::npos);
}

TEST_F(KeyedTest, ReadErrors) {
  open_file(kUnit, "series.bin");
  Key key{0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<std::int32_t> mfp(6, 0);
  const std::vector<std::string> none(1, " ");
  std::int32_t ierr = 0;
  // PUTKAR fills in KEY(3), KEY(7) and KEY(10), so entry 1 goes to record 3, right after KEY and
  // the table.
  PUTKAR(kUnit, key, none, mfp, 3, ierr);
  const std::vector<std::int32_t> ints = {1, 2, 3, 4, 5};
  PUTIAR(key, mfp, ints, 1, 5, kLun, ierr);
  ASSERT_EQ(ierr, 0);

  std::vector<std::int32_t> ia(5, -1);
  GETIAR(kUnit, mfp, ia, 2, kLun, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(take_output(),
            "\n"
            "   *** ERROR RETURN FROM ROUTINE - GETIAR - ***\n"
            "   *** AT OR NEAR LABEL   95, IERR =   -2   ***\n"
            "\n"
            "       FILE TRANSFER ERROR\n"
            "       FILE NO.   18     ARRAY NO.        2\n"
            "       IS NOT STORED ON FILE\n");

  GETIAR(kUnit, mfp, ia, 4, kLun, ierr);  // beyond the table of three
  EXPECT_EQ(ierr, -4);
  EXPECT_NE(take_output().find("       IS OUTSIDE THE ENTRY TABLE\n"), std::string::npos);

  std::vector<std::int32_t> small(4, -1);
  // The stored count of 5 is compared with the array's four places before anything is read, so the
  // array keeps its -1 values.
  GETIAR(kUnit, mfp, small, 1, kLun, ierr);  // the stored count does not fit
  EXPECT_EQ(ierr, -5);
  EXPECT_EQ(small, std::vector<std::int32_t>(4, -1));
  EXPECT_NE(take_output().find("IS LONGER (         5 WORDS) THAN THE ARRAY (         4 WORDS)"),
            std::string::npos);

  // Entry 2 now has a record number and a length of 0. A nonzero record number is what makes an
  // entry count as stored, so this succeeds.
  mfp[2] = 4;  // a stored entry of length 0: reads nothing
  GETIAR(kUnit, mfp, small, 2, kLun, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(small, std::vector<std::int32_t>(4, -1));

  // Here the status is the negated transfer code, unlike PUTIAR's fixed -3.
  GETIAR(21, mfp, ia, 1, kLun, ierr);  // no file on the unit
  EXPECT_EQ(ierr, -kIoErrNotConnected);
  EXPECT_NE(take_output().find("   *** AT OR NEAR LABEL   90, IERR =-5001   ***\n\n"
                               "       FILE TRANSFER ERROR, ERROR CODE =  5001\n"
                               "       FILE NO.   21     ARRAY NO.        1\n"),
            std::string::npos);
  GETIAR(kUnit, mfp, ia, 1, 0, ierr);  // no message unit: silent
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ia, ints);
  EXPECT_EQ(take_output(), "");
}

TEST_F(KeyedTest, TableErrors) {
  open_file(kUnit, "series.bin");
  Key key{};
  std::vector<std::int32_t> mfp(4, 0);
  std::vector<std::string> keys = {"A"};
  std::int32_t ierr = 0;
  PUTKAR(kUnit, key, keys, mfp, 3, ierr);  // KEY(2) = 0
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(printed(),
            "\n"
            "   *** ERROR RETURN FROM ROUTINE - PUTKAR - ***\n"
            "   *** AT OR NEAR LABEL  910, IERR =   -2   ***\n"
            "\n"
            "       KEY(   2 ) HAS ILLEGAL VALUE \n");
  // mfp has four words, room for two entries, while KEY(2) now claims three.
  key[1] = 3;  // a table larger than the caller's
  PUTKAR(kUnit, key, keys, mfp, 4, ierr);
  EXPECT_EQ(ierr, -2);
  key[1] = 2;
  // Mode 2 writes the character keys, and KEY(5), their number, is still 0.
  PUTKAR(kUnit, key, keys, mfp, 2, ierr);  // no key count
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(printed().find("LABEL  990, IERR =   -1   ***\n\n"), std::string::npos);
  key[4] = 21;  // more keys than the library holds
  PUTKAR(kUnit, key, std::vector<std::string>(21, "K"), mfp, 2, ierr);
  EXPECT_EQ(ierr, -1);

  key[4] = 1;
  // Mode 1 writes KEY as it stands, so KEY(3) and KEY(6) reach the file as 0.
  PUTKAR(kUnit, key, keys, mfp, 1, ierr);  // KEY only: no tables placed
  EXPECT_EQ(ierr, 0);
  Key back{};
  GETKAR(kUnit, back, keys, mfp, 2, ierr);  // keys from a KEY with KEY(6) = 0
  EXPECT_EQ(ierr, -6);
  // The dump shows zeros although KEY on the file has KEY(2) = 2: mode 2 works from the KEY passed
  // in and does not read it first.
  const std::string text = printed();
  EXPECT_NE(text.find("   *** AT OR NEAR LABEL  910, IERR =   -6   ***\n\n"
                      "       KEY(   6 ) HAS ILLEGAL VALUE \n"
                      "\n"
                      "          KEY(1)  :     0\n"
                      "          KEY(2)  :     0\n"
                      "          KEY(3)  :     0\n"
                      "          KEY(4)  :     0\n"
                      "          KEY(5)  :     0\n"
                      "          KEY(6)  :     0\n"
                      "          KEY(7)  :     0\n"
                      "          KEY(8)  :     0\n"
                      "          KEY(9)  :     0\n"
                      "          KEY(10) :     0\n"
                      "\n\n"),
            std::string::npos)
      << text;
  GETKAR(kUnit, back, keys, mfp, 4, ierr);  // KEY read; then KEY(6) = 0
  EXPECT_EQ(ierr, -6);
  // Mode 4 reads KEY before it looks for the keys, so the caller's KEY is filled even though the
  // call fails.
  EXPECT_EQ(back[9], kUnit);
  back[5] = 2;
  // KEY(5) = 1 came from the file, so one string is needed and the empty span cannot take it.
  GETKAR(kUnit, back, std::span<std::string>(), mfp, 2, ierr);  // no room for the key
  EXPECT_EQ(ierr, -5);
  back[2] = 2;
  back[1] = 3;
  GETKAR(kUnit, back, keys, mfp, 3, ierr);  // a table larger than the caller's
  EXPECT_EQ(ierr, -2);
  back[2] = 0;
  // KEY(2) is still 3, too large for mfp, yet the status is -3: the missing table record is
  // noticed before the size.
  GETKAR(kUnit, back, keys, mfp, 3, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_NE(printed().find("  940, IERR =   -2   ***\n\n       KEY(   2 ) HAS ILLEGAL VALUE \n"),
            std::string::npos);

  units().close(kUnit);
  GETKAR(kUnit, back, keys, mfp, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(printed().find("       FILE  18 TRANSFER IN ERROR, ERROR CODE =  5001\n"),
            std::string::npos);
  EXPECT_EQ(take_output(), "");
}

// Entries rewritten together: the runs of consecutive records in the order given, each entry
// followed by zeros to its record's end (the stale words there are overwritten), extra values
// left out, KEY and the entry table untouched.
TEST_F(KeyedTest, EntriesRewrittenTogetherLandWhereTheTableSays) {
  open_file(kUnit, "runs.bin");
  Key key{};
  // Ten table words fit in record 2, so the first entry goes to record 3.
  key[1] = 5;
  std::vector<std::int32_t> mfp(10, 0);
  const std::vector<std::string> none(1, " ");
  std::int32_t ierr = 0;
  PUTKAR(kUnit, key, none, mfp, 3, ierr);
  ASSERT_EQ(ierr, 0);
  // Entries 1..4 of 128, 100, 200 and 10 values at records 3, 4, 5-6 and 7; entry 5 not stored.
  const std::vector<std::int32_t> lengths = {128, 100, 200, 10};
  for (std::int32_t e = 1; e <= 4; ++e) {
    const std::vector<float> old(static_cast<std::size_t>(lengths[e - 1]), 7.0F);
    PUTRAR(key, mfp, std::span<const float>(old), e, lengths[e - 1], 1, kLun, ierr);
    ASSERT_EQ(ierr, 0);
  }
  EXPECT_EQ(mfp, (std::vector<std::int32_t>{3, 128, 4, 100, 5, 200, 7, 10, 0, 0}));
  // Stale words after entry 2 in its record.
  const std::vector<std::int32_t> stale(kRecordWords, 0x55555555);
  std::int32_t adr = 4;
  // This writes record 4 directly, past the entry table. Entry 2 uses 100 of its 128 words, so 28
  // stale words remain for the rewrite to clear.
  PUTREC(kUnit, adr, stale.data(), kRecordWords, ierr);
  ASSERT_EQ(ierr, 0);
  // Records 1 and 2 hold KEY and the table; the joint rewrite must leave their bytes alone.
  const std::string head = file("runs.bin").substr(0, 2 * kRecordBytes);
  const Key key_before = key;

  std::vector<std::vector<float>> values(5);
  for (std::int32_t e = 1; e <= 4; ++e) {
    // Each list is 20 values longer than its entry, and these must not reach the file.
    values[e].resize(static_cast<std::size_t>(lengths[e - 1]) + 20);
    // Value k of entry e is 100 * e + k, so the last stored value of entry 3 is 500.
    std::iota(values[e].begin(), values[e].end(), static_cast<float>(100 * e + 1));
  }
  // In this order the records are 7, then 3, 4 and 5 to 6: one run of a single record and one run
  // of four.
  const std::vector<RealEntry> list = {
      {4, values[4]}, {1, values[1]}, {2, values[2]}, {3, values[3]}};
  EXPECT_TRUE(rewrite_real_entries(key, mfp, list));

  std::string e(7 * kRecordBytes, '\0');
  // Lays out n values from the start of a record and carries on into the next. For entry 3, k =
  // 129 gives record 6, word 1, value 429.
  const auto put = [&](std::size_t record, std::int32_t entry, std::int32_t n) {
    for (std::int32_t k = 1; k <= n; ++k) {
      put_word(e, record + static_cast<std::size_t>(k - 1) / kRecordWords,
               static_cast<std::size_t>(k - 1) % kRecordWords + 1,
               std::bit_cast<std::uint32_t>(static_cast<float>(100 * entry + k)));
    }
  };
  put(3, 1, 128);
  put(4, 2, 100);
  put(5, 3, 200);
  put(7, 4, 10);
  const std::string got = file("runs.bin");
  EXPECT_EQ(got.substr(0, 2 * kRecordBytes), head);
  EXPECT_EQ(got.substr(2 * kRecordBytes), e.substr(2 * kRecordBytes));
  EXPECT_EQ(key, key_before);
  EXPECT_EQ(mfp, (std::vector<std::int32_t>{3, 128, 4, 100, 5, 200, 7, 10, 0, 0}));

  // What PUTRAR would refuse is refused before anything is written, silently; so is a transfer
  // on a unit that is not connected.
  EXPECT_TRUE(entry_rewritable(key, mfp, 2, 100));
  // Entry 2 has 100 values; offering 99 would leave its last one without a new value.
  EXPECT_FALSE(entry_rewritable(key, mfp, 2, 99));
  const std::vector<float> short_values(150, 1.0F);
  struct Refusal {
    const char* what;
    std::int32_t entry;
    std::span<const float> values;
    std::int32_t unit;
  };
  const Refusal refusals[] = {
      {"entry 0", 0, values[1], kUnit},
      {"entry past KEY(2)", 6, values[1], kUnit},
      {"entry not stored", 5, values[1], kUnit},
      {"values shorter than the entry", 3, short_values, kUnit},
      {"writer unit 0", 1, values[1], 0},
      {"writer unit past 99", 1, values[1], 100},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    key[9] = r.unit;
    const std::vector<RealEntry> one = {{r.entry, r.values}, {1, values[2]}};
    EXPECT_FALSE(rewrite_real_entries(key, mfp, one));
  }
  // KEY(10) returns to the real unit first, so the refusal below comes from the closed file and
  // not from KEY.
  key[9] = kUnit;
  units().close(kUnit);
  EXPECT_FALSE(rewrite_real_entries(key, mfp, list));
  EXPECT_EQ(file("runs.bin"), got);
  EXPECT_EQ(take_output(), "");
  EXPECT_EQ(printed(), "");
}

TEST_F(KeyedTest, KeyConversion) {
  std::vector<std::string> keys = {"ABCDE ", "XY", "LONGKEY9"};
  std::vector<std::int32_t> w(6, 0);
  std::int32_t ierr = 5;
  // Each key becomes two words holding six characters: short keys are filled with blanks and
  // LONGKEY9 loses its last two characters.
  CONVID(keys, w, 3, 1, kLun, ierr);
  EXPECT_EQ(ierr, 5);  // success leaves the status
  const char* words[] = {"ABCD", "E   ", "XY  ", "    ", "LONG", "KE  "};
  for (std::size_t j = 0; j < 6; ++j) EXPECT_EQ(unpack4(w[j]), words[j]) << j;

  std::vector<std::string> back = {std::string(8, '*'), std::string(3, '*'), ""};
  // A target string keeps its length when it has more than six characters and grows to six
  // otherwise, hence lengths of 8, 6 and 6.
  CONVID(back, w, 3, 2, kLun, ierr);
  EXPECT_EQ(back[0], "ABCDE   ");
  EXPECT_EQ(back[1], "XY    ");
  EXPECT_EQ(back[2], "LONGKE");
  EXPECT_EQ(take_output(), "");

  CONVID(keys, w, 1, 3, kLun, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(take_output(), "       ** WRONG IOP :   3 LEGAL VALUES - 1 AND 2 \n\n");
  ierr = 0;
  // Three strings and six words hold three keys each, so a count of 4 is refused.
  CONVID(keys, w, 4, 1, kLun, ierr);  // more keys than either array holds
  EXPECT_EQ(ierr, -1);
  clear_output();
}

TEST_F(KeyedTest, TextPacking) {
  std::vector<std::int32_t> w(3, pack4("????"));
  // The character count is rounded up to whole words: 6 characters give two words and the third
  // stays untouched.
  CHAHOL("ABCDEFGH", w, 6);
  EXPECT_EQ(unpack4(w[0]), "ABCD");
  EXPECT_EQ(unpack4(w[1]), "EFGH");  // the last word takes four characters
  EXPECT_EQ(unpack4(w[2]), "????");
  // A count of 0 changes nothing, not even the first word.
  CHAHOL("Z", w, 0);
  EXPECT_EQ(unpack4(w[0]), "ABCD");
  // Nine characters need three words, and those beyond the given text become blanks.
  CHAHOL("AB", w, 9);
  EXPECT_EQ(unpack4(w[0]), "AB  ");
  EXPECT_EQ(unpack4(w[1]), "    ");
  EXPECT_EQ(unpack4(w[2]), "    ");

  std::vector<std::int32_t> many(70, pack4("----"));
  // 300 characters would need 75 words, more than the array's 70; the limit of 64 words ends the
  // copy before that.
  CHAHOL(std::string(300, 'Q'), many, 300);
  EXPECT_EQ(unpack4(many[63]), "QQQQ");
  EXPECT_EQ(unpack4(many[64]), "----");  // at most 64 words

  std::vector<std::int32_t> sixteen(16);
  pack_text("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.!", sixteen);
  std::string ch(60, '#');
  // A string that already has a length keeps it: 64 packed characters are cut to 60 here, and 8
  // are filled out with blanks to 70 below.
  HOLCHA(ch, sixteen, 16);
  EXPECT_EQ(ch, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
  std::string longer(70, '#');
  HOLCHA(longer, std::span<const std::int32_t>(sixteen).first(2), 2);
  EXPECT_EQ(longer, "01234567" + std::string(62, ' '));
  // An empty string instead takes its length from the words: 64 words of four characters are 256.
  std::string fresh;
  HOLCHA(fresh, many, 100);  // at most 64 words
  EXPECT_EQ(fresh, std::string(256, 'Q'));
}

}  // namespace
}  // namespace orva::keyed_records_test
