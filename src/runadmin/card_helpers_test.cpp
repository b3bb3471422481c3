/*
 * Runs the card helpers on small input files and, in the last test, checks the table CORADA fills
 * from the array store. The fixture's input() writes the text, opens it and points the card reader
 * at it. FRCARD then makes the next line current for FINDID, READID or MORDAT, while READTX reads
 * on by itself.
 */
#include "runadmin/card_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "runadmin/stored_parameters.h"
#include "store/dms.h"

namespace orva::card_helpers_test {
namespace {

constexpr std::int32_t kIn = 31;
// An entry is three words of four characters: END is padded to 12 so that its second and third
// words are blank, as they are for a card with one item.
const std::vector<std::string> kTable = {"BODYDATASPEC", "END         "};

class CardHelpersTest : public test_support::FolderConsoleTest {
 protected:
  void input(const std::string& text) {
    write_file("in.dat", text);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
  }
  // Scan 1 with the default ifile of 0 prints no identifier; a test that wants the FOUND line
  // passes 4 or more.
  std::int32_t find(IdWords& words, std::int32_t& index, std::int32_t ifile = 0) {
    std::int32_t ierr = 0;
    FINDID(kTable, words, 2, index, 1, ifile, 0, 6, 6, ierr);
    return ierr;
  }
};

TEST_F(CardHelpersTest, FindidTakesFourCharactersOfThreeItems) {
  input("BODY DATA SPECIFICATION more\nBODY\nEND\n\n");
  IdWords words;
  std::int32_t index = 0;
  FRCARD();
  EXPECT_EQ(find(words, index, 4), 0);
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(shown("     DATA GROUP IDENTIFIER << BODY - DATA - SPEC >> HAS BEEN FOUND"));
  FRCARD();
  EXPECT_EQ(find(words, index), findid::kUnknown);  // BODY alone is not BODY DATA SPEC
  EXPECT_EQ(words[1], "    ");
  FRCARD();
  EXPECT_EQ(find(words, index), 0);
  EXPECT_EQ(index, 2);
  FRCARD();
  EXPECT_EQ(find(words, index), findid::kEmptyCard);
  EXPECT_TRUE(shown(" *** ERROR ***  EMPTY CARD \n     DETECTED ON SYSTEM DESCRIPTION FILE"));
  FRCARD();
  EXPECT_EQ(find(words, index), findid::kEndOfFile);
  EXPECT_TRUE(shown(" *** ERROR ***  END OF FILE \n     DETECTED ON SYSTEM DESCRIPTION FILE"));
}

TEST_F(CardHelpersTest, ReadidTakesAnEmptyCardForTheEnd) {
  input("\n");
  FRCARD();
  IdWords words;
  std::int32_t index = 0, ierr = 0;
  READID(kTable, words, 2, index, 6, ierr);
  EXPECT_EQ(ierr, -999);
  EXPECT_TRUE(shown("       EMPTY INPUT FILE ASSUMED"));
}

TEST_F(CardHelpersTest, ReadtxReadsTheLineAfterTheCard) {
  input("CARD\n' comment\n '" + std::string(99, 'x') + "\n");
  FRCARD();
  std::string text;
  std::int32_t ierr = 0;
  // The comment line is skipped, but a quote in column 2 starts no comment. Of the line's 101
  // characters 60 are taken: the blank, the quote and 58 x.
  READTX(text, 60, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, " '" + std::string(58, 'x'));
  READTX(text, 121, 6, ierr);
  EXPECT_EQ(ierr, -1);
  ierr = 0;
  READTX(text, 10, 6, ierr);
  EXPECT_EQ(ierr, -999);
  EXPECT_TRUE(shown("*** ERROR, END OF INPUT FILE DETECTED"));
}

TEST_F(CardHelpersTest, MordatLooksPastTheLastItem) {
  // The 3 stands in column 254, so it is found only by looking far past the two items.
  input("1 2\n1 2" + std::string(250, ' ') + "3\n");
  std::int32_t a = 0, b = 0;
  FRCARD();
  FRINT2(a, b);
  EXPECT_EQ(MORDAT(), 0);
  FRCARD();
  EXPECT_EQ(MORDAT(), -1);
  FRINT2(a, b);
  EXPECT_EQ(MORDAT(), -1);
}

TEST_F(CardHelpersTest, CoradaGivesZeroForReleasedArrays) {
  WorkArray wa(5000);
  std::int32_t ierr = 0;
  DMSOPN(wa.all(), 5000, 50, 0, 6, ierr);
  std::int32_t p = 0;
  for (const auto& [array, nwpe] : {std::pair{11, 1}, {12, 2}, {13, 1}}) {
    DMSDEF(wa.all(), array, 5, nwpe, 1, ierr);
    DMSALC(wa.all(), array, p, 1, ierr);
  }
  ASSERT_EQ(ierr, 0);
  DMSREL(wa.all(), 13);
  // Entry n - 1 belongs to array n: the released 13 gives 0, while array 5, never defined, keeps
  // the -5 filled in here.
  std::vector<std::int32_t> table(50, -5);
  CORADA(wa.all(), table, 50, 6, ierr);
  EXPECT_EQ(ierr, 0);
  std::int32_t start = 0;
  DMSPNT(wa.all(), 12, start, 1, ierr);
  EXPECT_EQ(table[11], start);  // in double words
  EXPECT_EQ(table[12], 0);
  EXPECT_EQ(table[4], -5);
}

}  // namespace
}  // namespace orva::card_helpers_test
