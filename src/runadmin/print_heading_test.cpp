#include "runadmin/print_heading.h"

#include <algorithm>
#include <array>

#include "base/machine_constants.h"
#include "base/views.h"
#include "runadmin/program_end.h"
#include "runadmin/runadmin_test_support.h"

namespace orva::print_heading_test {
namespace {

TEST(CredatTest, DateTexts) {
  struct Case {
    std::array<std::int32_t, 5> record;
    std::string text;
    std::int32_t year;
  };
  const std::vector<Case> cases = {
      {{24, 3, 7, 14, 5}, " 7-MAR-2024 14:05", 2024},
      {{99, 12, 31, 23, 59}, "31-DEC-1999 23:59", 1999},
      {{2024, 1, 15, 8, 0}, "15-JAN-2024  8:00", 2024},
      {{2024, 1, 5, 9, 5}, " 5-JAN-2024  9:05", 2024},
      {{0, 6, 1, 0, 0}, " 1-JUN-2000  0:00", 2000},
      {{49, 6, 1, 0, 0}, " 1-JUN-2049  0:00", 2049},
      {{50, 6, 1, 0, 0}, " 1-JUN-1950  0:00", 1950},
      {{1987, 11, 30, 12, 30}, "30-NOV-1987 12:30", 1987},
      // A stored record with no valid month still gives a text.
      {{2024, 0, 7, 14, 5}, " 7-***-2024 14:05", 2024},
      {{2024, 13, 7, 14, 5}, " 7-***-2024 14:05", 2024},
  };
  for (const Case& c : cases) {
    std::array<std::int32_t, 5> record = c.record;
    std::string text;
    CREDAT(record, text);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 17u);
    EXPECT_EQ(record[0], c.year);
  }
}

class HeadfiTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    unit_ = ISETMC(mc::kPrintUnit);
    ASSERT_EQ(units().open(unit_, "print.lis", OpenOptions{}), 0);
    std::array<std::int32_t, 6> date{};
    std::string text;
    std::int32_t ierr = 0;
    INIPAG(2, date, text, unit_, ierr);
  }
  std::vector<std::string> heading(std::int32_t iprog, std::int32_t ifile, std::int32_t minor,
                                   std::int32_t& ierr) {
    const std::array<std::int32_t, 3> version = {2, minor, 1};
    HEADFI(iprog, ifile, " 7-MAR-2024 14:05", version, "2.4.1   ", unit_, ierr);
    return unit_lines(unit_);
  }
  std::int32_t unit_ = 0;
};

const std::vector<std::string> kVersionLines = {
    "                  Version 2.4.1",
    "",
    "                  MODULE LINKED AT  7-MAR-2024 14:05",
    "",
};

TEST_F(HeadfiTest, OnlyTheVersionLinesBelowPrintAmountTwo) {
  std::int32_t ierr = 0;
  EXPECT_EQ(heading(2, 0, 4, ierr), kVersionLines);
  EXPECT_EQ(page_state().page_count, 0);  // no page asked for

  std::vector<std::string> expected = kVersionLines;
  for (const char* line :
       {"     ORVA-BALDIX               07-MAR-2024 09:05             PAGE :     1", "", ""}) {
    expected.emplace_back(line);
  }
  expected.insert(expected.end(), kVersionLines.begin(), kVersionLines.end());
  EXPECT_EQ(heading(2, 1, 4, ierr), expected);
  EXPECT_EQ(page_state().line_count, 8);  // 5 lines kept on the page
  EXPECT_EQ(ierr, 0);
}

TEST_F(HeadfiTest, DevelopmentWarningForOddMinorVersions) {
  for (const std::int32_t minor : {3, -3, 9}) {
    std::int32_t ierr = 0;
    EXPECT_TRUE(
        contains(heading(2, 0, minor, ierr), "                  WARNING: DEVELOPMENT VERSION"))
        << minor;
  }
  units().close(unit_, true);
  ASSERT_EQ(units().open(unit_, "print2.lis", OpenOptions{}), 0);
  for (const std::int32_t minor : {0, 2, 8, -2}) {
    std::int32_t ierr = 0;
    EXPECT_FALSE(contains(heading(2, 0, minor, ierr), "DEVELOPMENT")) << minor;
  }
}

TEST_F(HeadfiTest, BannersOfTheStaticProgram) {
  std::int32_t ierr = 0;
  const auto lines = heading(2, 3, 4, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(page_state().line_count, 50);  // 47 lines kept on the first page
  std::vector<std::string> expected = {
      "     ORVA-BALDIX               07-MAR-2024 09:05             PAGE :     1",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "         OOOOOOOO     RRRRRRRRRR    VVV       VVV      AAAA",
      "        OOOOOOOOOO    RRRRRRRRRRR   VVV       VVV     AAAAAA",
      "       OOO      OOO   RRR     RRR    VVV     VVV     AAA  AAA",
      "       OOO      OOO   RRR     RRR    VVV     VVV    AAA    AAA",
      "       OOO      OOO   RRRRRRRRRR      VVV   VVV     AAA    AAA",
      "       OOO      OOO   RRRRRRRRR       VVV   VVV     AAAAAAAAAA",
      "       OOO      OOO   RRR   RRR        VVV VVV      AAAAAAAAAA",
      "       OOO      OOO   RRR    RRR       VVV VVV      AAA    AAA",
      "        OOOOOOOOOO    RRR     RRR       VVVVV       AAA    AAA",
      "         OOOOOOOO     RRR      RRR       VVV        AAA    AAA",
      "",
      "",
      "                TIME DOMAIN SIMULATION OF MARINE OPERATIONS",
      "",
      "",
      "",
      "",
      "                               K O R V E L",
      "",
      "     RUN OF   BBBBBB     AAA    LL       DDDDD    II  XX    XX",
      "              BB   BB   AA AA   LL       DD   DD  II   XX  XX",
      "              BB   BB  AA   AA  LL       DD   DD  II    XXXX     STATIC",
      "              BBBBBB   AA   AA  LL       DD   DD  II     XX      ANALYSIS",
      "              BB   BB  AAAAAAA  LL       DD   DD  II    XXXX     MODULE",
      "              BB   BB  AA   AA  LL       DD   DD  II   XX  XX",
      "              BBBBBB   AA   AA  LLLLLLL  DDDDD    II  XX    XX",
      "",
      "                               F E N T A R",
      "",
      "                               G R I M S O",
      "",
      ""};
  expected.insert(expected.end(), kVersionLines.begin(), kVersionLines.end());
  expected.push_back(" ");
  EXPECT_EQ(lines, expected);
  EXPECT_LE(static_cast<std::int32_t>(lines.size()) - 3, 47);
}

TEST_F(HeadfiTest, BannersOfTheOtherPrograms) {
  struct Case {
    std::int32_t iprog;
    std::vector<std::string> around;  // lines that must appear, in this order
  };
  const std::vector<Case> cases = {
      {1,
       {"              KK   KK   OOOO   RRRRR    VV    VV  EEEEEEE  LL",
        "     RUN OF   KK  KK   OO  OO  RR   RR  VV    VV  EE       LL",
        "              KK KK    OO  OO  RR   RR  VV    VV  EE       LL          INPUT"}},
      {1,
       {"              KK   KK   OOOO   RR   RR     VV     EEEEEEE  LLLLLLL", "",
        "                               B A L D I X"}},
      {3,
       {"                               B A L D I X", "",
        "              FFFFFFF  EEEEEEE  NN    NN  TTTTTTTT    AAA    RRRRR"}},
      {4,
       {"                               F E N T A R", "",
        "     RUN OF    GGGGG   RRRRR    II  MM    MM   SSSSS    OOOO"}},
      {5,
       {"                               F E N T A R", "", "", "     Run of   HULVET", "",
        "                  Version 2.4.1"}},
  };
  for (const Case& c : cases) {
    units().close(unit_, true);
    ASSERT_EQ(units().open(unit_, "print.lis", OpenOptions{}), 0);
    std::int32_t ierr = 0;
    const auto lines = heading(c.iprog, 2, 4, ierr);
    EXPECT_EQ(ierr, 0);
    const auto at = std::search(lines.begin(), lines.end(), c.around.begin(), c.around.end());
    EXPECT_NE(at, lines.end()) << "program " << c.iprog;
  }
}

TEST_F(HeadfiTest, UnknownProgramStopsAfterTheProductBanner) {
  std::int32_t ierr = 0;
  const auto lines = heading(6, 2, 4, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(contains(lines, " *** ERROR RETURN FROM ROUTINE - HEADFI"));
  EXPECT_TRUE(contains(lines, " *** AT OR NEAR LABEL  500, IERR =   -1   ***"));
  EXPECT_FALSE(contains(lines, "Version"));
  // Below print amount 2 the program number is not looked at.
  ierr = 0;
  EXPECT_TRUE(contains(heading(6, 0, 4, ierr), "Version 2.4.1"));
  EXPECT_EQ(ierr, 0);
}

class EndmodTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    unit_ = ISETMC(mc::kPrintUnit);
    ASSERT_EQ(units().open(unit_, "print.lis", OpenOptions{}), 0);
  }
  std::int32_t unit_ = 0;
};

const std::vector<std::string> kFrameTop = {
    "",
    "",
    "     **********************************************",
    "     *                EXIT FROM                   *",
    "     *                                            *",
};

TEST_F(EndmodTest, ClosingFrameOfEachProgram) {
  const std::vector<std::vector<std::string>> names = {
      {"     *  K   K   OOO   RRRR   V   V  EEEEE  L      *",
       "     *  K  K   O   O  R   R  V   V  E      L      *",
       "     *  KKK    O   O  RRRR   V   V  EEEE   L      *",
       "     *  K  K   O   O  R  R    V V   E      L      *",
       "     *  K   K   OOO   R   R    V    EEEEE  LLLLL  *"},
      {"     *  BBBB     A    L      DDDD    III   X   X  *",
       "     *  B   B   A A   L      D   D    I     X X   *",
       "     *  BBBB   AAAAA  L      D   D    I      X    *",
       "     *  B   B  A   A  L      D   D    I     X X   *",
       "     *  BBBB   A   A  LLLLL  DDDD    III   X   X  *"},
      {"     *  FFFFF  EEEEE  N   N  TTTTT    A    RRRR   *",
       "     *  F      E      NN  N    T     A A   R   R  *",
       "     *  FFFF   EEEE   N N N    T    AAAAA  RRRR   *",
       "     *  F      E      N  NN    T    A   A  R  R   *",
       "     *  F      EEEEE  N   N    T    A   A  R   R  *"},
      {"     *   GGGG  RRRR    III   M   M   SSSS   OOO   *",
       "     *  G      R   R    I    MM MM  S      O   O  *",
       "     *  G  GG  RRRR     I    M M M   SSS   O   O  *",
       "     *  G   G  R  R     I    M   M      S  O   O  *",
       "     *   GGG   R   R   III   M   M  SSSS    OOO   *"},
  };
  for (std::int32_t iprog = 1; iprog <= 4; ++iprog) {
    clear_output();
    units().close(unit_, true);
    ASSERT_EQ(units().open(unit_, "print.lis", OpenOptions{}), 0);
    ENDMOD(iprog, 0, kConsoleOutput, unit_, 0);
    std::vector<std::string> expected = kFrameTop;
    const auto& rows = View1(names)(iprog);
    expected.insert(expected.end(), rows.begin(), rows.end());
    expected.push_back("     *                                            *");
    expected.push_back("     *       MODULE SUCCESSFULLY TERMINATED       *");
    expected.push_back("     **********************************************");
    expected.push_back("");
    EXPECT_EQ(unit_lines(unit_), expected) << iprog;
    EXPECT_EQ(output_lines(), expected) << iprog;
  }
}

TEST_F(EndmodTest, StatusLines) {
  struct Case {
    std::int32_t istat;
    std::string line;
  };
  const std::vector<Case> cases = {
      {0, "     *       MODULE SUCCESSFULLY TERMINATED       *"},
      {5, "     *       MODULE TERMINATED WITH WARNING       *"},
      {-1, "     *        MODULE TERMINATED WITH ERROR        *"},
  };
  for (const Case& c : cases) {
    clear_output();
    ENDMOD(7, 0, kConsoleOutput, unit_, c.istat);  // no frame for another program number
    EXPECT_EQ(output_lines(),
              (std::vector<std::string>{
                  c.line, "     **********************************************", ""}));
  }
}

TEST_F(EndmodTest, DefaultsBatchWritesOnlyToThePrintFile) {
  run_flags().DEFAULTS_BATCH = true;
  ENDMOD(2, 1, kConsoleOutput, unit_, -3);
  EXPECT_TRUE(output().empty());
  EXPECT_TRUE(contains(unit_lines(unit_), "MODULE TERMINATED WITH ERROR"));
}

std::int32_t resign_calls = 0;
void counting_resign(std::int32_t& ierr) {
  ++resign_calls;
  ierr = -2;
}

TEST_F(EndmodTest, LeavesTheFederationAndIgnoresItsStatus) {
  resign_calls = 0;
  set_resign_federate(&counting_resign);
  ENDMOD(3, 0, kConsoleOutput, unit_, 0);
  EXPECT_EQ(resign_calls, 1);
  EXPECT_TRUE(contains(unit_lines(unit_), "MODULE SUCCESSFULLY TERMINATED"));
  reset_program_end();
  ENDMOD(3, 0, kConsoleOutput, unit_, 0);  // nothing handed down: nothing to leave
  EXPECT_EQ(resign_calls, 1);
}

}  // namespace
}  // namespace orva::print_heading_test
