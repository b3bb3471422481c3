/*
 * Checks the initial-condition writer, the work arrays of the static force evaluation and the
 * clearing of the mass records against a small store filled with known values. StaticStore lays
 * out the data base and the identifier map; the two fixtures keep the print file open on unit 4,
 * so that reports and echoes can be searched as text. The write tests go through one helper that
 * passes the flag and the identifier by reference, which shows what WRIINI left in them. A test
 * selects batch or interactive running before it calls the helper. One test reads the file back
 * with REAINI and compares the arrays word for word.
 */
#include "staticprog/initial_condition_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "records/keyed_records.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"
#include "sysdesc/initial_condition_reader.h"

namespace orva::initial_condition_writer_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrintUnit = 4;
constexpr I32 kTerm = kConsoleOutput;
constexpr I32 kFileUnit = 16;
constexpr I32 kArrays = 1000;
constexpr I32 kKbdyWords = 170;
constexpr I32 kIrbdyWords = 70;

// A store of 1000 arrays with secondary storage, holding the system data base of NBDY bodies
// as the system reader leaves it (arrays 11-15, 20-22, and some further ones).
class StaticStore : public test_store::TestStore {
 public:
  // Secondary storage is a choice of the caller because the image is written through it: a store
  // opened with 0 here is the failing case of one test below.
  explicit StaticStore(I32 nbdy, bool secondary = true) : TestStore(120000), nbdy_(nbdy) {
    I32 ierr = 0;
    open(ierr, kArrays, kIsysWords, secondary ? 1 : 0, kPrintUnit);
    const View1<I32> isys = this->isys();
    isys(45) = 2;  // MAXELM
    isys(74) = 1;  // MAXTHR
    // Run and link dates as the frame stamps them (full years: the reader leaves them alone).
    for (I32 k = 0; k < 5; ++k) isys(106 + k) = isys(165 + k) = 2024 + k;
    place(12, 8);
    place(13, 90);
    place(14, 210);
    // The identifier map is shared by the whole process, so the names of an earlier test's store
    // must go before this store adds its own.
    RESET_MAP();
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2, 2, 0, ierr);
    for (I32 b = 1; b <= nbdy; ++b) {
      I32 id = 0;
      ADD_ID("BODY" + std::to_string(b), id, ORVA_NAMESPACE::kBodies, ierr);
    }
    I32 nword = 0;
    // The size is asked for after the last ADD_ID, since array 15 has to hold the map with all the
    // body names in it.
    GET_NWORD_STORAGE(nword, ierr);
    STORE_MAP(place(15, nword).all(), ierr);
    bodies(nbdy, kKbdyWords, kIrbdyWords, ierr);
    // With no bodies the array still gets six words, so it is never empty.
    const View1<I32> pos = place(22, std::max(nbdy, 1) * 6);
    // The positions are reals kept in an integer view: the bit pattern is stored, not a converted
    // number, so word 3 holds the bits of 1.5. A read-back can then be compared as plain integers.
    for (I32 k = 1; k <= pos.size(); ++k) pos(k) = std::bit_cast<I32>(0.5f * static_cast<float>(k));
    DMSDEF(iwa(), 30, 0, 1, 0, ierr);  // defined, no elements: skipped
    const View1<I32> a160 = place(160, 300);
    for (I32 k = 1; k <= 300; ++k) a160(k) = 7 * k;
    place(700, 10);  // outside both ranges: never written
    EXPECT_EQ(ierr, 0);
  }

  // Defines an array of N integers and expects success at once, so that a wrong set-up shows here
  // and not as a puzzling failure later on.
  View1<I32> place(I32 array, I32 n) {
    I32 ierr = 0;
    const View1<I32> v = define<I32>(array, n, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  View1<I32> array(I32 number) { return TestStore::array<I32>(number); }

 private:
  I32 nbdy_;
};

class WriiniTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
  }

  // Runs WRIINI with fixed arguments for the system BARGE. The run mode follows DEFAULTS_BATCH at
  // the time of the call, so a test must set that flag first. An empty batch_id leaves iniid as it
  // was given in a batch run.
  I32 write(StaticStore& s, bool& flag, std::string& iniid, std::string_view batch_id = "",
            const CompanionFile* companion = nullptr) {
    I32 ifile = 0, iresu = 0, ierr = 0;
    const std::array<std::string, 1> names = {"      "};
    const std::array<I32, 1> amounts = {0};
    WRIINI("BARGE", iniid, s.iwa(), flag, s.array(13).all(), s.array(14).all(), "prb-BARGE.lis",
           2, ifile, iresu, run_flags().DEFAULTS_BATCH ? 1 : 0, kTerm, 0, names, amounts,
           kPrintUnit, ierr, batch_id, companion);
    return ierr;
  }
  std::string print_file() {
    // Lines still held in the unit's buffer would be missing from the file that is read next, so
    // the unit is flushed first.
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
};

TEST_F(WriiniTest, BatchWriteIsReadBackArrayForArray) {
  run_flags().DEFAULTS_BATCH = true;
  StaticStore s(2);
  bool flag = false;
  std::string iniid = "CALM    ";
  ASSERT_EQ(write(s, flag, iniid, "STORM123456"), 0);
  EXPECT_TRUE(flag);
  // An identifier has eight characters: STORM123456 is cut to STORM123, and the file name is made
  // from the cut form.
  EXPECT_EQ(iniid, "STORM123");
  ASSERT_TRUE(std::filesystem::exists("ini-BARGE-STORM123.qel"));
  // The temporary name must be gone after success, which shows that the file was renamed and not
  // copied.
  EXPECT_FALSE(std::filesystem::exists("ini-BARGE-STORM123.qel.tmp"));
  EXPECT_TRUE(units().connected(kFileUnit));
  EXPECT_NE(print_file().find("!   Initial condition is successfully written to :"),
            std::string::npos);
  EXPECT_EQ(print_file().find("Initilal condition text"), std::string::npos);
  // A batch run reports in the print file alone; the interactive test below expects the same
  // message on the terminal.
  EXPECT_FALSE(shown("successfully written"));
  // Blank description, the names in the file-name array.
  std::string name(60, ' ');
  // A slot is 15 words of four characters, 60 in all. Slot 4 starts at word 3 x 15 + 1 = 46 and
  // slot 8 at word 7 x 15 + 1 = 106.
  HOLCHA(name, s.array(14).span(46, 15), 15);
  EXPECT_EQ(rtrim(name), "ini-BARGE-STORM123.qel");
  HOLCHA(name, s.array(14).span(106, 15), 15);
  EXPECT_EQ(rtrim(name), "prb-BARGE.lis");

  // The image records where every array lies: array 11 right after it.
  const I32 image_records = (5 * kArrays + 127) / 128;
  // Five words for each of 1000 arrays are 5000 words; rounded up to records of 128 words that is
  // 40 records. The image fills records 1 to 40, so array 11 starts at record 41.
  EXPECT_EQ(DMSINF(s.iwa(), 11, 5), 1 + image_records);
  EXPECT_EQ(DMSINF(s.iwa(), 30, 5), 0);   // no elements
  EXPECT_EQ(DMSINF(s.iwa(), 700, 4), 0);  // outside the ranges

  // The copies are taken after the write because WRIINI itself changes arrays 13 and 14; the file
  // must agree with the store as it stands now.
  std::vector<std::vector<I32>> before;
  for (const I32 a : {11, 13, 14, 15, 20, 21, 22, 160}) {
    before.emplace_back(s.array(a).begin(), s.array(a).end());
  }
  // WRIINI leaves unit 16 connected, so the file is released before REAINI opens it.
  units().close(kFileUnit);
  WorkArray back(120000);
  std::vector<I32> ipdms(kArrays, 0);
  std::string filnam;
  I32 ifile = 0, iresu = 0, ierr = 0;
  REAINI("BARGE", "STORM123", back.iv(), back.rv(), ipdms, back.nwords(), 2, 0, 0, filnam, ifile,
         iresu, 1, kTerm, kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0) << print_file();
  std::size_t k = 0;
  for (const I32 a : {11, 13, 14, 15, 20, 21, 22, 160}) {
    const View1<I32> got = dms::array_view<I32>(back.all(), a);
    const std::vector<I32> now(got.begin(), got.end());
    // The sizes must agree before the word loop runs, since it indexes the saved copy by the
    // length of the array read back.
    ASSERT_EQ(now.size(), before.at(k).size()) << "array " << a;
    for (std::size_t w = 0; w < now.size(); ++w) {
      EXPECT_EQ(now[w], before.at(k)[w]) << "array " << a << " word " << w + 1;
    }
    ++k;
  }
  // Array 700 held storage in the writing store but lies outside both written ranges, so the store
  // that was read back must not know it.
  EXPECT_EQ(DMSINF(back.all(), 700, 3), 0);
}

TEST_F(WriiniTest, SecondWriteUsesTheSameRecordsAndLeavesNoTail) {
  run_flags().DEFAULTS_BATCH = true;
  StaticStore s(1);
  bool flag = false;
  std::string iniid = "CALM    ";
  ASSERT_EQ(write(s, flag, iniid), 0);
  EXPECT_EQ(iniid, "CALM    ");
  // The record of array 160 depends on the sizes of the arrays written before it, so it would move
  // if the second write went on behind the first instead of starting again at record 1.
  const I32 at160 = DMSINF(s.iwa(), 160, 5);
  const auto size1 = std::filesystem::file_size("ini-BARGE-CALM.qel");
  // A longer file of that name before: the rewrite replaces it whole.
  units().close(kFileUnit);
  // The old file is made 4096 bytes longer than the image. Written over in place, it would keep
  // those bytes as a tail and the size check below would fail.
  write_file("ini-BARGE-CALM.qel", std::string(size1 + 4096, 'x'));
  ASSERT_EQ(write(s, flag, iniid), 0);
  EXPECT_EQ(DMSINF(s.iwa(), 160, 5), at160);
  EXPECT_EQ(std::filesystem::file_size("ini-BARGE-CALM.qel"), size1);
}

TEST_F(WriiniTest, AFailureAfterTheImageLeavesBothOldFiles) {
  run_flags().DEFAULTS_BATCH = true;
  write_file("ini-BARGE-CALM.qel", "old image");
  write_file("KvorlinForOrva.dat", "old bodies");
  write_file("KvorlinForOrva.dat.tmp", "new bodies");
  StaticStore s(1);
  // The false flag makes the write break down after the image is begun, the stage at which a
  // temporary file already exists and has to be removed.
  bool flag = true;  // says the store defines unit 16's file, which it does not
  std::string iniid = "CALM    ";
  const CompanionFile companion{"KvorlinForOrva.dat.tmp", "KvorlinForOrva.dat"};
  EXPECT_EQ(write(s, flag, iniid, "", &companion), -1);
  // A failed write does not touch the flag; it goes to true only with success.
  EXPECT_TRUE(flag);
  EXPECT_NE(print_file().find("WRIINI"), std::string::npos);
  EXPECT_EQ(read_file("ini-BARGE-CALM.qel"), "old image");
  EXPECT_EQ(read_file("KvorlinForOrva.dat"), "old bodies");
  EXPECT_FALSE(std::filesystem::exists("ini-BARGE-CALM.qel.tmp"));
  // The companion's temporary file is removed too, although the test and not WRIINI created it:
  // handing over a companion hands over its clean-up.
  EXPECT_FALSE(std::filesystem::exists("KvorlinForOrva.dat.tmp"));

  // With a sound store the pair is replaced together.
  write_file("KvorlinForOrva.dat.tmp", "new bodies");
  // The same store is used again with a flag that now agrees with it, so the earlier failure must
  // not have left anything behind that stops a second try.
  flag = false;
  EXPECT_EQ(write(s, flag, iniid, "", &companion), 0);
  EXPECT_EQ(read_file("KvorlinForOrva.dat"), "new bodies");
  EXPECT_NE(read_file("ini-BARGE-CALM.qel"), "old image");
}

TEST_F(WriiniTest, AStoreWithoutSecondaryStorageIsRefusedAndNothingIsLeft) {
  run_flags().DEFAULTS_BATCH = true;
  StaticStore s(1, false);
  bool flag = false;
  std::string iniid = "CALM    ";
  EXPECT_EQ(write(s, flag, iniid), -1);
  // The flag stays false because the store never came to define a file for unit 16.
  EXPECT_FALSE(flag);
  EXPECT_FALSE(std::filesystem::exists("ini-BARGE-CALM.qel"));
  EXPECT_FALSE(std::filesystem::exists("ini-BARGE-CALM.qel.tmp"));
}

TEST_F(WriiniTest, IdentifiersThatLeaveTheFolderAreRefused) {
  run_flags().DEFAULTS_BATCH = true;
  StaticStore s(1);
  for (const std::string bad : {"../X", "A/B", "A\\B", ".."}) {
    // The flag and the identifier are set anew for each bad name, so one refusal cannot influence
    // the next.
    bool flag = false;
    std::string iniid = "CALM    ";
    EXPECT_EQ(write(s, flag, iniid, bad), -1) << bad;
  }
  EXPECT_NE(print_file().find("50"), std::string::npos);
  // The refusal has to come before anything is opened: even a temporary file would show up here
  // beside print.lis.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename(), "print.lis");
  }
}

TEST_F(WriiniTest, InteractiveRunAsksIdentifierAndDescriptionAndEchoesThem) {
  StaticStore s(1);
  // Identifier, then the three lines of description.
  type("QUAY\nFirst line\nsecond\nthird\n");
  bool flag = false;
  std::string iniid = "CALM    ";
  ASSERT_EQ(write(s, flag, iniid), 0) << output();
  // The typed answer replaces CALM and is padded with blanks to eight characters.
  EXPECT_EQ(iniid, "QUAY    ");
  EXPECT_TRUE(std::filesystem::exists("ini-BARGE-QUAY.qel"));
  const std::string print = print_file();
  EXPECT_NE(print.find("     Initilal condition text - TXINI\n     " + std::string(31, '-')),
            std::string::npos);
  EXPECT_NE(print.find("     First line\n     second\n     third\n"), std::string::npos);
  EXPECT_TRUE(shown("!   Initial condition is successfully written to :              !"));
  std::string line(60, ' ');
  // The first description line goes into slot 4 of the text array, which starts at word 46 just as
  // in the file-name array.
  HOLCHA(line, s.array(13).span(46, 15), 15);
  EXPECT_EQ(rtrim(line), "First line");
}

// --- DMSDYNSTA ---------------------------------------------------------------------------

class DmsdynstaTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
  }
  // Calls DMSDYNSTA with the store's own arrays, so words that a test sets in array 11, 20 or 21
  // beforehand steer the sizes. The body reals of array 21 are passed as integers.
  I32 define(StaticStore& s, std::vector<I32>& ipdms) {
    const std::array<std::string, 1> names = {"      "};
    const std::array<I32, 1> amounts = {0};
    I32 ierr = 0;
    DMSDYNSTA(s.iwa(), ipdms, 0, names, amounts, s.array(11).all(), kKbdyWords,
              s.array(20).all(), kIrbdyWords, s.array(21).all(), iirwav_, kPrintUnit, ierr);
    return ierr;
  }
  std::string print_file() {
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  // Two sea states of 14 words each; a test fills the second one and selects it with word 91.
  std::vector<I32> iirwav_ = std::vector<I32>(28, 0);
};

TEST_F(DmsdynstaTest, WorkLengthsFollowTheSelectedSea) {
  struct Case {
    const char* what;
    // The kbdy52 column is put into word 54 of body 1. The last column is the expected word 133,
    // before the lower limits of array 672 are applied.
    I32 irew, iirw, drift_body, kbdy52, ikey228, spectrum, expected;
  };
  // Body 2's drift words: 59 = 6 directions, 60 = 40 frequencies; sea state 2 has 9 directions.
  const std::array<Case, 7> cases = {{
      {"nothing selected, nothing to size", 0, 0, 0, 0, 0, 1, 1},
      {"twice word 228", 0, 0, 0, 0, 7, 1, 14},
      {"twice the bodies' work words", 0, 0, 0, 40, 7, 1, 80},
      {"regular wave", 1, 2, 1, 40, 7, 1, 2000},
      {"irregular sea without drift", 0, 2, 0, 40, 7, 1, 2000},
      {"irregular sea with drift", 0, 2, 1, 0, 0, 1, 2000 + 5 * 9 + 40},
      {"numerical spectrum adds no frequencies", 0, 2, 1, 0, 0, 100, 2000 + 5 * 9},
  }};
  for (const Case& c : cases) {
    restart();
    StaticStore s(2);
    const View1<I32> ikey = s.array(11);
    ikey(90) = c.irew;
    ikey(91) = c.iirw;
    ikey(228) = c.ikey228;
    ikey(80) = 3;  // NIXSTO
    ikey(57) = 0;  // no couplings: array 683 still defined, empty
    sysdb::record(s.array(20), 1, kKbdyWords)(54) = c.kbdy52;
    sysdb::record(s.array(20), 2, kKbdyWords)(59) = 6;
    sysdb::record(s.array(20), 2, kKbdyWords)(60) = 40;
    // The drift mark is set on the second body, so a search that stopped at the first would leave
    // word 87 at zero.
    sysdb::record(s.array(21), 2, kIrbdyWords)(27) = c.drift_body;
    sysdb::record(View1<I32>{iirwav_}, 2, 14)(5) = c.spectrum;
    sysdb::record(View1<I32>{iirwav_}, 2, 14)(13) = 9;
    std::vector<I32> ipdms(kArrays, 0);
    ASSERT_EQ(define(s, ipdms), 0) << c.what;
    // With drift in an irregular sea the length is 2000 + 5 x 9 + 40 = 2085, using the 9
    // directions of the sea state and not the body's 6. Spectrum 100 drops the 40 frequencies and
    // gives 2045.
    EXPECT_EQ(ikey(133), c.expected) << c.what;
    EXPECT_EQ(ikey(87), c.drift_body) << c.what;
    // Array 672 has at least 30 words here, from 15 x MAXELM = 30 and 30 x MAXTHR = 30. An
    // expected length of 14 therefore still gives 30 words, while 80 is taken as it is.
    EXPECT_EQ(DMSINF(s.iwa(), 672, 1), std::max(c.expected, 30)) << c.what;
    EXPECT_EQ(DMSINF(s.iwa(), 677, 1), c.drift_body == 1 ? 36 : 18) << c.what;
  }
}

TEST_F(DmsdynstaTest, TwentyArraysOfTheirSizesZeroedWithTheirPointers) {
  StaticStore s(3);
  const View1<I32> ikey = s.array(11);
  ikey(45) = 4;  // MAXELM: 15 x 4 = 60 beats 30 x MAXTHR
  ikey(57) = 2;
  ikey(80) = 5;
  std::vector<I32> ipdms(kArrays, 0);
  ASSERT_EQ(define(s, ipdms), 0);
  struct Size { I32 array, count, words; };
  // Two words per element mark the double precision arrays. Array 100 comes to 3 x (324 + 18) =
  // 1026 words for the three bodies.
  const std::array<Size, 20> sizes = {{{661, 36, 2}, {662, 324, 1}, {664, 27, 2}, {666, 18, 2},
                                       {667, 18, 2}, {715, 18, 2}, {672, 60, 1}, {673, 36, 1},
                                       {677, 18, 1}, {86, 18, 1}, {682, 5, 1}, {683, 22, 1},
                                       {684, 36, 2}, {650, 25, 1}, {657, 20, 1}, {721, 36, 2},
                                       {722, 27, 2}, {724, 3, 1}, {785, 1, 1},
                                       {100, 3 * (108 * 3 + 18), 1}}};
  for (const Size& z : sizes) {
    EXPECT_EQ(DMSINF(s.iwa(), z.array, 1), z.count) << z.array;
    EXPECT_EQ(DMSINF(s.iwa(), z.array, 2), z.words) << z.array;
    const View1<I32> a = s.array(z.array);
    // An integer view serves the double precision arrays as well, because a double zero consists
    // of zero words.
    EXPECT_EQ(std::count(a.begin(), a.end(), 0), a.size()) << z.array;
    I32 start = 0, st = 0;
    DMSPNT(s.iwa(), z.array, start, 0, st);
    // The start index in IPDMS must be the one the store itself reports, since the force routines
    // find the arrays through it.
    EXPECT_EQ(View1<I32>{ipdms}(z.array), start) << z.array;
  }
}

TEST_F(DmsdynstaTest, AFailureNamesItsArrayAndKeepsTheOnesBefore) {
  StaticStore s(1);
  std::vector<I32> ipdms(kArrays, 0);
  // Array 86 already holds storage: the tenth definition fails.
  s.place(86, 6);
  EXPECT_EQ(define(s, ipdms), -1);
  EXPECT_NE(print_file().find("DMSDYNSTA"), std::string::npos);
  EXPECT_NE(print_file().find("86"), std::string::npos);
  // Array 677 is the ninth definition and keeps its storage; 682 would be the eleventh and is
  // never reached.
  EXPECT_GT(DMSINF(s.iwa(), 677, 3), 0);
  EXPECT_EQ(DMSINF(s.iwa(), 682, 3), 0);
}

TEST(Zktdm9Test, ClearsTheWorkWordOfEveryBodysRecords) {
  std::vector<I32> kbdy(2 * kKbdyWords, 0);
  std::vector<I32> ktdm(40, 5);
  sysdb::record(View1<I32>{kbdy}, 1, kKbdyWords)(132) = 1;
  sysdb::record(View1<I32>{kbdy}, 1, kKbdyWords)(133) = 1;
  // Body 1 has one record from word 1 and body 2 has two from word 11, each ten words long. Their
  // work words are 9, 19 and 29.
  sysdb::record(View1<I32>{kbdy}, 2, kKbdyWords)(132) = 11;
  sysdb::record(View1<I32>{kbdy}, 2, kKbdyWords)(133) = 2;
  ZKTDM9(2, kKbdyWords, kbdy, ktdm);
  for (I32 k = 1; k <= 40; ++k) {
    // Word 39 keeps its 5 because the fourth record belongs to neither body, which catches a loop
    // that clears the whole array.
    EXPECT_EQ(View1<I32>{ktdm}(k), (k % 10 == 9 && k < 30) ? 0 : 5) << k;
  }
}

}  // namespace
}  // namespace orva::initial_condition_writer_test
