/*
 * Checks the dump as the text it writes. The fixture builds a small data base, dump() runs DMPSYS
 * on unit 6 and returns the captured lines, and the tests compare whole lines, count substrings or
 * match complete recorded files. A second, larger data base carries values derived from their
 * positions, so that a misplaced read shows up against its recording. The other tests change db_
 * first: no bodies, or start positions outside the work array; one passes in a non-zero status
 * instead.
 */
#include "runadmin/system_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/sysdb_test_fixture.h"

namespace orva::system_dump_test {
namespace {

namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;

// Matches the complete line, so trailing blanks count: the line for SHIP1 must end in the three
// blanks that fill its eight characters.
bool has_line(const std::vector<std::string>& lines, const std::string& l) {
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

// The search resumes one character after the last hit, so overlapping occurrences count
// separately: "99" is found twice in "999".
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A recorded dump from testdata: the dump's text must not change by a single byte.
std::string recorded(const std::string& name) {
  // Binary mode keeps line ends untranslated, which a comparison by bytes needs.
  std::ifstream in(std::string(ORVA_TESTDATA_DIR) + "/" + name, std::ios::binary);
  // The check names a file that cannot be opened and lets the function go on; the comparison then
  // fails as well, against an empty text.
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data base in which every word tells where it lies, set through raw word numbers (not the
// layout's names), so that a word position changed by mistake changes the dump.
void fill_every_word(testing::SysDbFixture& f) {
  // The values run from 1 to 11 and repeat after eleven words: words 1, 2, 3 get 6, 11, 5.
  // Neighbours always differ, so reading one word too far changes the output, while products of
  // two counters stay small.
  for (std::int32_t w = 1; w <= testing::SysDbFixture::kIsysWords; ++w)
    f.sys(w) = 1 + (w * 5) % 11;
  // These settings must follow the loop above, which would otherwise overwrite them.
  f.sys(26) = 3;    // bodies
  f.sys(27) = 13;   // words of a body record
  f.sys(29) = 60;   // printed as a dummy 0
  f.sys(70) = -3;   // a negative count prints with no values
  f.sys(235) = 4;   // reals of a wind-condition record
  // Twenty-four consecutive words get 10 to 33. They are all different, so a shift or a swap among
  // them is visible.
  for (std::int32_t k = 0; k < 24; ++k) f.sys(100 + k) = 10 + k;

  // The six constants run from 1.5 to 6.5 in steps of 1, which tells them apart in the print.
  const auto env = f.place_real(12, 6);
  for (std::int32_t k = 0; k < 6; ++k) f.rv()(env + k) = 1.5f + static_cast<float>(k);

  // Fills a text array with four-character words made of a tag and the word's offset, so the
  // printed text itself shows which word was read.
  const auto fill_text = [&](std::int32_t entry, std::int32_t nwords, char tag) {
    const auto start = f.place_int(entry, nwords);
    for (std::int32_t k = 0; k < nwords; ++k) {
      std::string word(1, tag);
      // Adding 1000 and dropping the first digit keeps the leading zeros: offset 7 gives "T007".
      // The numbers start again after 1000 words.
      word += std::to_string(1000 + k % 1000).substr(1);
      f.iv()(start + k) = pack4(word);
    }
  };
  // Room for 180 system words, three body blocks of 585 and 30 object texts of 30 words: 2835
  // words in all.
  fill_text(13, 180 + 3 * 585 + 30 * 30, 'T');
  // Fourteen names of 15 words each, tagged differently from the texts so that a mix-up of the two
  // arrays is seen.
  fill_text(14, 14 * 15, 'F');
  const auto kbdy = f.place_int(20, 3 * 13);
  // The numbers go in first, because the names then replace the first two words of each 13-word
  // record. In the other order the names would be lost.
  for (std::int32_t k = 0; k < 3 * 13; ++k) f.iv()(kbdy + k) = 100 + k;
  f.put_text(kbdy, 2, "HULL");
  f.put_text(kbdy + 13, 2, "BARGE");
  // Eight characters fill both name words, so a name read one word short would lose its end.
  f.put_text(kbdy + 26, 2, "TUGBOAT9");

  // Entries whose arrays hold integers. Of the others in the loop 54 is double and the rest are
  // real, apart from those in no_storage, which are skipped and get no array at all.
  const std::int32_t ints[] = {21, 27, 41, 43, 45, 47, 49, 51, 53, 55, 60, 65, 67, 69, 80, 81};
  const std::int32_t no_storage[] = {33, 50, 66};
  for (std::int32_t e = 21; e <= 87; ++e) {
    if (std::find(std::begin(no_storage), std::end(no_storage), e) != std::end(no_storage))
      continue;
    constexpr std::int32_t kHeld = 40;
    if (e == 54) {
      const auto d = f.place_double(e, kHeld);
      // Entry 54 runs upward from -54.0 in steps of 0.25, values that binary floating point holds
      // exactly.
      for (std::int32_t k = 0; k < kHeld; ++k) f.dv()(d + k) = 0.25 * k - e;
    } else if (std::find(std::begin(ints), std::end(ints), e) != std::end(ints)) {
      const auto i = f.place_int(e, kHeld);
      // The value names its entry and offset: 41003 is offset 3 of entry 41.
      for (std::int32_t k = 0; k < kHeld; ++k) f.iv()(i + k) = 1000 * e + k;
    } else {
      const auto r = f.place_real(e, kHeld);
      // The same idea in reals: offset 3 of entry 22 holds 22.375. Steps of 0.125 are exact in a
      // float.
      for (std::int32_t k = 0; k < kHeld; ++k) f.rv()(r + k) = static_cast<float>(e) + 0.125f * k;
    }
  }
  // The joint records of the articulated structures.
  const auto kjnt = f.place_int(164, 40);
  for (std::int32_t k = 0; k < 40; ++k) f.iv()(kjnt + k) = 164000 + k;
  const auto rjnt = f.place_real(165, 40);
  for (std::int32_t k = 0; k < 40; ++k) f.rv()(rjnt + k) = 165.0f + 0.125f * k;
}

// Two bodies of 12 words, one specified force, one coupling, one joint, two current
// conditions whose records the data base allocates four words each.
class SystemDumpTest : public test_support::FolderConsoleTest {
 protected:
  // GoogleTest makes a new fixture object for each test, so db_ is filled afresh and a change made
  // by one test does not reach the next. The base class is set up first.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    auto& f = db_;
    f.sys(sy::NTXBDY) = 14;
    f.sys(sy::NFIXBD) = 7;
    f.sys(sy::NBDY) = 2;
    f.sys(sy::NIKBDY) = 12;
    f.sys(sy::kFileNameLength) = 60;  // printed as IDUM = 0 all the same
    f.sys(sy::NIKELM) = 3;
    f.sys(sy::NIRCPL) = 2;
    f.sys(sy::NCPL) = 1;
    f.sys(sy::NJNT) = 1;
    f.sys(sy::NNSPF) = 1;
    f.sys(sy::NCUSTA) = 2;
    f.sys(sy::NIDRLF) = 4;
    f.sys(sy::NRQTF) = 98;
    // The rows cover one-digit and two-digit fields, zeros, and a program whose six words are all
    // 0.
    const std::int32_t dates[4][6] = {
        {24, 3, 1, 12, 30, 5}, {24, 3, 2, 8, 0, 0}, {24, 3, 3, 23, 59, 59}, {0, 0, 0, 0, 0, 0}};
    for (int p = 0; p < 4; ++p)
      for (int k = 0; k < 6; ++k) f.isys_record().at(sy::kRunDates, 6 * p + k) = dates[p][k];

    const auto env = f.place_real(ip::kEnvironment, 6);
    const float values[6] = {9.81f, 1.025f, 0.00125f, 150.0f, 0.0f, 0.0f};
    for (int k = 0; k < 6; ++k) f.rv()(env + k) = values[k];

    // 180 system words, two bodies of 585 and three object texts of 30 words make 1440, with one
    // object text each for the force, the coupling and the joint.
    const auto texts = f.place_int(ip::kTexts, 180 + 2 * 585 + 3 * 30);
    f.put_text(texts, 45, "SYSTEM TEXT");
    f.put_text(texts + 135, 45, "ENVIRONMENT TEXT");
    f.put_text(texts + 180, 45, "FIRST BODY");
    // The second body's block starts at 180 + 585 = 765, and its mass text follows 45 words later
    // at 810.
    f.put_text(texts + 180 + 585 + 45, 30, "MASS OF SECOND BODY");
    // The object texts start behind both bodies at 1350, then 1380 and 1410, in the order in which
    // text_arrays reads them.
    f.put_text(texts + 180 + 2 * 585, 30, "SPECIFIED FORCE");
    f.put_text(texts + 180 + 2 * 585 + 30, 30, "COUPLING TEXT");
    f.put_text(texts + 180 + 2 * 585 + 60, 30, "JOINT TEXT");

    const auto names = f.place_int(ip::kFileNames, 14 * 15);
    f.put_text(names, 15, "sys-ABC.dat");
    // The last of the fourteen names, at offset 195; finding it under PLOFLG shows that the name
    // positions hold to the end.
    f.put_text(names + 13 * 15, 15, "plg-ABC-X1.ffi");

    const auto kbdy = f.place_int(ip::KBDY, 24);
    f.put_text(kbdy, 2, "SHIP1");
    f.put_text(kbdy + 12, 2, "BARGE2");
    // Words count from 1 within a record, hence the - 1. Body 1 gets 5 to 12 and body 2 gets 500
    // to 1200, so their rows cannot be confused.
    for (std::int32_t w = 5; w <= 12; ++w) {
      f.iv()(kbdy + w - 1) = w;
      f.iv()(kbdy + 12 + w - 1) = 100 * w;
    }
    const auto kelm = f.place_int(ip::KELM, 3);
    for (std::int32_t k = 0; k < 3; ++k) f.iv()(kelm + k) = 7 - k;
    const auto rcpl = f.place_double(ip::RCPL, 2);
    f.dv()(rcpl) = 0.5;
    f.dv()(rcpl + 1) = -2.0;
    // Two conditions of four words take eight places, holding 11 to 18.
    const auto icurpa = f.place_int(ip::ICURPA, 8);
    for (std::int32_t k = 0; k < 8; ++k) f.iv()(icurpa + k) = 11 + k;
    f.iv()(icurpa + 8) = 999;  // the word behind ICURPA: never printed with it
  }
  // Clears earlier output so the lines belong to this call alone. The text stays available through
  // output() until the next clear, which the tests use for counting. ierr is both the status on
  // entry and the result.
  std::vector<std::string> dump(std::int32_t mode, std::int32_t& ierr) {
    clear_output();
    DMPSYS(db_.iv(), db_.rv(), db_.dv(), db_.isys(), db_.ipdms(), mode, 6, ierr);
    return lines_of(output());
  }

  testing::SysDbFixture db_;
};

TEST_F(SystemDumpTest, ShortFormHasHeadingCountersAndRunTimesOnly) {
  std::int32_t ierr = 0;
  const auto lines = dump(1, ierr);
  EXPECT_EQ(ierr, 0);
  // A fatal check, because the iterator begin() + 7 below is not valid on a shorter vector.
  ASSERT_GE(lines.size(), 7u);
  const std::vector<std::string> heading = {"",
                                            "",
                                            "     +-------------------------------------+",
                                            "     !   DUMP OF SYSTEM DESCRIPTION DATA   !",
                                            "     +-------------------------------------+",
                                            "",
                                            ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), heading);
  EXPECT_EQ(lines[7], "       NTXBDY :       14");
  EXPECT_EQ(lines[12], "       NBDY   :        2");
  EXPECT_EQ(lines[15], "       IDUM   :        0");
  const std::vector<std::string> tail = {
      "       NRQTF  :       98",
      "     RUN TIME FOR MODULES:",
      "",
      "     KORVEL DATE : 24 3 1 TIME : 1230 5",
      "     BALDIX DATE : 24 3 2 TIME :  8 0 0",
      "     FENTAR DATE : 24 3 3 TIME : 235959",
      "     GRIMSO DATE :  0 0 0 TIME :  0 0 0",
  };
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - 7, lines.end()), tail);
  // Heading, 68 counter lines, run times.
  EXPECT_EQ(lines.size(), 7u + 68u + 6u);
}

TEST_F(SystemDumpTest, FullFormNamesEveryCounterAndArray) {
  std::int32_t ierr = 0;
  const auto lines = dump(0, ierr);
  EXPECT_EQ(ierr, 0);
  const std::string text = output();
  const char* counters[] = {
      "NTXBDY", "NTXARR", "NFNAM",  "MOTYP",  "NFIXBD", "NBDY",   "NIKBDY", "NIRBDY", "IDUM",
      "NIAMAS", "NIKRET", "NIRETF", "NISTIF", "NIDMPL", "NIDMPQ", "NIF1TR", "NIR1TR", "NIWICO",
      "NIC1CO", "NIC2CO", "NIDRLF", "NIWADR", "NIROLL", "NIRSML", "MAXELM", "NIKELM", "NIRELM",
      "NIKDYN", "NIRDYN", "MAXSPF", "MAXCMP", "NIKSPF", "NIRSPF", "MAXXFO", "NIKXFO", "NIRXFO",
      "NCPL",   "MAXCPL", "NIKCPL", "NIRCPL", "NJNT",   "MAXJNT", "NIKJNT", "NIRJNT", "NIRW",
      "NREW",   "NCUSTA", "NWISTA", "NNWSP1", "NNWSP2", "NNREWA", "NNCUPA", "NNSPF",  "MAXTHR",
      "NIKTHR", "NIRTHR", "IRRET",  "NIWORK", "NIKDHF", "NIRDHF", "NIWADD", "NIXSTO", "IREW",
      "IIRW",   "ICUSTA", "IWISTA", "NDIRWA", "NRQTF"};
  // The seven blanks before and the padding behind make the match cover the whole name, so NBDY is
  // not also found inside a longer one.
  for (const char* c : counters)
    EXPECT_EQ(count_of(text, "       " + pad(c, 6) + " : "), 1u) << c;
  // IKBDY is not in this list because its heading has a different form, with two blanks after
  // ARRAY and a lower bound of 5.
  const char* arrays[] = {
      "IRBDY",  "POSINI", "COG",    "RMAS",   "AMAS",   "KRETF",  "RETF",   "STIF",   "DMPL",
      "DMPQ",   "F1TR",   "R1TR",   "WICO",   "C1CO",   "C2CO",   "DRLF",   "WADR",   "ROLL",
      "RSML",   "KELM",   "RELM",   "KDYN",   "RDYN",   "KSPF",   "RSPF",   "KXFO",   "RXFO",
      "KTHR",   "RTHR",   "KDHF",   "RDHF",   "KCPL",   "RCPL",   "KJNT",   "RJNT",   "WADD",
      "IIRWAV", "WAVSP1", "WADRP1", "WAVSP2", "WADRP2", "IREWAV", "RREWAV", "ICURPA", "RCURPA",
      "IWINPA", "RWINPA", "MOTMOD", "MOELIM", "RQTF"};
  for (const char* a : arrays)
    EXPECT_EQ(count_of(text, "       ARRAY " + pad(a, 6) + "(1:"), 1u) << a;
  const char* names[] = {"GRAV",   "RHOW",   "RHOA",   "DEPTH",  "DIRSLO", "SLOPE",
                         "TXSYS",  "TXINI",  "TXSIM",  "TXENV",  "INPFIL", "ETSFIL",
                         "SYSFIL", "INIFIL", "VOVIZA", "TSFIL",  "PRIFLK", "PRIFLB",
                         "PRIFLF", "PRIFLG", "PLOFLK", "PLOFLB", "PLOFLF", "PLOFLG"};
  // Matched without leading blanks, as constants are indented by seven and texts by five. The
  // padding separates TSFIL from ETSFIL: only the shorter name has two blanks before the colon.
  for (const char* n : names) EXPECT_EQ(count_of(text, pad(n, 6) + " : "), 1u) << n;
  const char* body_texts[] = {"TXBDY",  "TXMASS", "TXRET",  "TXSTF",  "TXDPL",
                              "TXDPQ",  "TXFO1",  "TXMO1",  "TXWICO", "TXC1CO",
                              "TXC2CO", "TXDRLF", "TXWADR", "TXROLL", "TXSML",
                              "TXPOS",  "TXDYN",  "TXDHF",  "TXWADD"};
  // Two hits each, one for each body in the fixture.
  for (const char* n : body_texts) EXPECT_EQ(count_of(text, pad(n, 6) + " : "), 2u) << n;
  EXPECT_EQ(count_of(text, "     TXSPF  : "), 1u);
  EXPECT_EQ(count_of(text, "     TXCPL  : "), 2u);  // the joint's text carries TXCPL too

  EXPECT_TRUE(has_line(lines, "       GRAV   :  9.81000E+00"));
  EXPECT_TRUE(has_line(lines, "       SLOPE  :  0.00000E+00"));
  EXPECT_TRUE(has_line(lines, "     TEXT STRINGS FOR BODY NO .   2 : "));
  EXPECT_TRUE(has_line(lines, "     TEXT STRING FOR SPECIFIED FORCE NO   1 : "));
  EXPECT_TRUE(has_line(lines, "     TEXT STRING FOR COUPLING ELEMENT NO   1 : "));
  EXPECT_TRUE(has_line(lines, "     TEXT STRING FOR JOINT NO   1 : "));
  EXPECT_TRUE(has_line(lines, "     BODY NO:     1 CHBDY: SHIP1   "));
  EXPECT_TRUE(has_line(lines, "     BODY NO:     2 CHBDY: BARGE2  "));
  EXPECT_TRUE(has_line(lines, "       ARRAY  IKBDY(5:  12) "));
  EXPECT_TRUE(has_line(lines, "              5       6       7       8       9      10      11"
                              "      12"));
  EXPECT_TRUE(has_line(lines, "            500     600     700     800     900    1000    1100"
                              "    1200"));

  // A text array: name line, rows of 60 characters, an empty line.
  const auto txsys = std::find(lines.begin(), lines.end(), "     TXSYS  : ");
  // Fatal, since the lines after it are reached through this iterator.
  ASSERT_NE(txsys, lines.end());
  // The 45 words hold 180 characters and make three rows. The text fills part of the first, and
  // the two blank rows are printed all the same.
  EXPECT_EQ(*(txsys + 1), "     " + pad("SYSTEM TEXT", 60));
  EXPECT_EQ(*(txsys + 2), "     " + std::string(60, ' '));
  EXPECT_EQ(*(txsys + 3), "     " + std::string(60, ' '));
  EXPECT_EQ(*(txsys + 4), "");
  const auto ploflg = std::find(lines.begin(), lines.end(), "     PLOFLG : ");
  ASSERT_NE(ploflg, lines.end());
  EXPECT_EQ(*(ploflg + 1), "     " + pad("plg-ABC-X1.ffi", 60));
  for (const char* t : {"FIRST BODY", "MASS OF SECOND BODY", "SPECIFIED FORCE", "COUPLING TEXT",
                        "JOINT TEXT", "ENVIRONMENT TEXT", "sys-ABC.dat"})
    EXPECT_TRUE(has_line(lines, "     " + pad(t, 60))) << t;

  // Arrays with their lengths; the current-condition records hold four words each, so no more
  // than 2 x 4 of their words are printed.
  EXPECT_TRUE(has_line(lines, "       ARRAY KELM  (1:      3)  "));
  EXPECT_TRUE(has_line(lines, "            7            6            5"));
  EXPECT_TRUE(has_line(lines, "       ARRAY RCPL  (1:      2)  "));
  EXPECT_TRUE(has_line(lines, "  0.5000E+00 -0.2000E+01"));
  EXPECT_TRUE(has_line(lines, "       ARRAY ICURPA(1:      8)  "));
  // The second row of ICURPA ends at 18, its eighth value.
  EXPECT_TRUE(has_line(lines, "           16           17           18"));
  EXPECT_EQ(count_of(text, "999"), 0u);
  // NRQTF is 98 but the array has no storage here: no values, and the length says so.
  EXPECT_TRUE(has_line(lines, "       ARRAY RQTF  (1:      0)  "));
  EXPECT_EQ(lines.back(), "");
}

TEST_F(SystemDumpTest, TextMatchesTheRecordedDumps) {
  // The short and the full form of the same data base, each against its own recording.
  for (const auto& [mode, file] :
       {std::pair{1, "system_dump_short.txt"}, std::pair{0, "system_dump_full.txt"}}) {
    std::int32_t ierr = 0;
    dump(mode, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(output(), recorded(file)) << file;
  }
  // A data base of its own, so the values from SetUp do not mix with the position-coded ones.
  // dump() works on db_, which is why DMPSYS is called directly below.
  testing::SysDbFixture every(40000, 200);
  fill_every_word(every);
  std::int32_t ierr = 0;
  clear_output();
  DMPSYS(every.iv(), every.rv(), every.dv(), every.isys(), every.ipdms(), 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(output(), recorded("system_dump_every_word.txt"));
}

TEST_F(SystemDumpTest, SystemWithoutBodies) {
  // Only the counter changes; the text store stays as laid out for two bodies. The object texts
  // are now read from offset 180, where FIRST BODY was written.
  db_.sys(sy::NBDY) = 0;
  std::int32_t ierr = 0;
  // Mode 2 also gives the full form, as only 1 selects the short one.
  const auto lines = dump(2, ierr);
  EXPECT_EQ(ierr, 0);
  const std::string text = output();
  EXPECT_EQ(count_of(text, "TEXT STRINGS FOR BODY"), 0u);
  EXPECT_EQ(count_of(text, "BODY NO:"), 0u);
  EXPECT_EQ(count_of(text, "     TXBDY  : "), 0u);
  EXPECT_TRUE(has_line(lines, "       ARRAY IKBDY (1:      0)  "));
  // The specified-force text now follows the four system texts directly.
  const auto spf = std::find(lines.begin(), lines.end(), "     TXSPF  : ");
  ASSERT_NE(spf, lines.end());
  EXPECT_EQ(*(spf + 1), "     " + pad("FIRST BODY", 60));
}

TEST_F(SystemDumpTest, StatusOnEntryIsReportedAtTheFirstCheckpoint) {
  // Both forms must end at the same place, because the checkpoint at label 100 comes before the
  // test of the mode.
  for (const std::int32_t mode : {1, 0}) {
    // Set anew for each mode, since the call leaves -1 behind.
    std::int32_t ierr = 3;
    const auto lines = dump(mode, ierr);
    EXPECT_EQ(ierr, -1);
    // Keeps the indexes counted from the end within the vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 3], " *** ERROR RETURN FROM ROUTINE - DMPSYS");
    EXPECT_EQ(lines[lines.size() - 2], " *** AT OR NEAR LABEL  100, IERR =   -1   ***");
    // The run times come after the checkpoint, so their title must be absent.
    EXPECT_EQ(count_of(output(), "RUN TIME"), 0u);
  }
}

TEST_F(SystemDumpTest, StartsOutsideTheWorkArrayPrintNoValues) {
  const View1 ipdms(db_.ipdms());
  // Positions count from 1, so a start at size - 1 leaves two of the three words inside, and the
  // heading must give 2 as the length.
  ipdms(ip::KELM) = db_.iv().size() - 1;  // three values from the last but one word
  // A start before the array must give length 0 and no values.
  ipdms(ip::RCPL) = -4;
  ipdms(ip::kTexts) = db_.iv().size() + 10;
  // The later names have positive offsets that would fall inside the work array if added to 0, so
  // this start tests the check in ints_at.
  ipdms(ip::kFileNames) = 0;  // no storage: no name is read from anywhere else
  std::int32_t ierr = 0;
  const auto lines = dump(0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(has_line(lines, "       ARRAY KELM  (1:      2)  "));
  EXPECT_TRUE(has_line(lines, "       ARRAY RCPL  (1:      0)  "));
  const auto txsys = std::find(lines.begin(), lines.end(), "     TXSYS  : ");
  ASSERT_NE(txsys, lines.end());
  // The empty line follows the name directly: the name is still printed, with no rows of text
  // under it.
  EXPECT_EQ(*(txsys + 1), "");
  const auto last_name = std::find(lines.begin(), lines.end(), "     PLOFLG : ");
  ASSERT_NE(last_name, lines.end());
  EXPECT_EQ(*(last_name + 1), "");
  EXPECT_EQ(count_of(output(), "sys-ABC"), 0u);
}

}  // namespace
}  // namespace orva::system_dump_test
