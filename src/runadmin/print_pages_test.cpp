#include "runadmin/print_pages.h"

#include <array>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "runadmin/runadmin_test_support.h"
#include "runadmin/unit_texts.h"

namespace orva::print_pages_test {
namespace {

class PrintPagesTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    unit_ = ISETMC(mc::kPrintUnit);
    ASSERT_EQ(units().open(unit_, "print.lis", OpenOptions{}), 0);
  }
  // The page heading of BALDIX started at the fixed clock.
  void start_pages() {
    std::array<std::int32_t, 6> date{};
    std::string text(17, ' ');
    std::int32_t ierr = 0;
    INIPAG(2, date, text, unit_, ierr);
    ASSERT_EQ(ierr, 0);
  }
  std::vector<std::string> printed() { return unit_lines(unit_); }
  std::int32_t unit_ = 0;
};

const std::string kLeader = ". . . . . . . . . . . . . . . . . .";

const std::string kHeading1 =
    "     ORVA-BALDIX               07-MAR-2024 09:05             PAGE :     1";

TEST_F(PrintPagesTest, HeadingLayoutAndRunDate) {
  std::array<std::int32_t, 6> date{};
  std::string text;
  std::int32_t ierr = 0;
  INIPAG(5, date, text, unit_, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(text, "07-MAR-2024 09:05");
  EXPECT_EQ(date, (std::array<std::int32_t, 6>{2024, 3, 7, 9, 5, 30}));
  EXPECT_EQ(page_state().line_count, 61);
  EXPECT_EQ(page_state().page_count, 0);
  PGCHCK(0);
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "     ORVA-HULVET               07-MAR-2024 09:05             PAGE :     1");
  // The page number stands in columns 70-73 of the line.
  EXPECT_EQ(lines[0].substr(69, 4), "   1");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
}

TEST_F(PrintPagesTest, UnknownProgramNumberNamesTheInputProgram) {
  std::array<std::int32_t, 6> date{};
  std::string text;
  std::int32_t ierr = 0;
  INIPAG(9, date, text, unit_, ierr);
  PGCHCK(1);
  EXPECT_EQ(printed()[0].substr(5, 11), "ORVA-KORVEL");
}

TEST_F(PrintPagesTest, StatusHandedInFailsAndKeepsTheStoredHeading) {
  start_pages();
  const auto before = page_state().heading;
  std::array<std::int32_t, 6> date{};
  std::string text;
  std::int32_t ierr = 1;
  INIPAG(3, date, text, unit_, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(page_state().heading, before);
  EXPECT_TRUE(contains(printed(), "*** ERROR RETURN FROM ROUTINE - INIPAG"));
}

TEST_F(PrintPagesTest, PageBreaks) {
  start_pages();
  PGCHCK(5);  // the first call opens page 1 without a form feed
  EXPECT_EQ(page_state().page_count, 1);
  EXPECT_EQ(page_state().line_count, 8);
  page_state().line_count = 58;
  PGCHCK(2);  // 60 lines still fit
  EXPECT_EQ(page_state().line_count, 60);
  EXPECT_EQ(printed().size(), 3u);
  page_state().line_count = 58;
  PGCHCK(3);
  EXPECT_EQ(page_state().line_count, 6);
  EXPECT_EQ(page_state().page_count, 2);
  PGCHCK(70);  // a block longer than a page still starts one page and fills it
  EXPECT_EQ(page_state().line_count, 60);
  PGCHCK(1);
  EXPECT_EQ(page_state().page_count, 4);

  const auto lines = printed();
  ASSERT_EQ(lines.size(), 3u + 3 * 4);
  EXPECT_EQ(lines[0], kHeading1);
  EXPECT_EQ(lines[3], std::string(" \f"));
  EXPECT_EQ(lines[4], kHeading1.substr(0, kHeading1.size() - 1) + "2");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "");
}

TEST_F(PrintPagesTest, ReportTextField) {
  const std::string& leader = kLeader;
  ASSERT_EQ(leader.size(), 35u);
  struct Case {
    std::string text;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"Water depth", "Water depth" + leader.substr(11)},
      {"Sixteen chars 16", "Sixteen chars 16" + leader.substr(16)},
      {std::string(35, 'x'), std::string(35, 'x')},
      {std::string(36, 'x'), "*** ERROR *** TOO LONG TEXT  " + leader.substr(29)},
      {"Trailing blanks    ", "Trailing blanks" + leader.substr(15)},
      {"", "*** ERROR *** EMPTY TEXT" + leader.substr(24)},
      {"   ", "*** ERROR *** EMPTY TEXT" + leader.substr(24)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report_text_field(c.text), c.field) << "text: '" << c.text << "'";
  }
  EXPECT_EQ(report_text_field("Sixteen chars 16").substr(16, 3), ". .");  // from position 17
}

TEST_F(PrintPagesTest, ValueLines) {
  const std::string head = "     Number of lines" + kLeader.substr(15) + " - ";
  ASSERT_EQ(head.size(), 5u + 35u + 3u);
  set_unit_names("m", "s", "kg");
  PRIINT("Number of lines", "NLINES", 999, 0, "", unit_);
  PRIINT("Number of lines", "NLIN", -99, 0, "(-)", unit_);
  PRIINT("Number of lines", "NLINESXY", 1000, 0, "", unit_);
  PRIINT("Number of lines", "NLINES", -100, 1, "(-)", unit_);
  PRIINT("Number of lines", "NLINES", 7, 0, "a unit text longer than twenty-two", unit_);
  PRIREA("Number of lines", "STIFF", 12345.0F, 0, "(F/L)", unit_);
  PRIREA("Number of lines", "STIFF", 0.0F, 0, "", unit_);
  PRIREA("Number of lines", "STIFF", 2.5F, 1, "(F/L)", unit_);
  PRICHA("Number of lines", "NAME", "ANCHOR1 ", 0, unit_);
  PRICHA("Number of lines", "NAME", "ANCHOR1", 1, unit_);
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], head + "NLINES = 999");
  EXPECT_EQ(lines[1], head + "NLIN   = -99 - (-)                   ");
  EXPECT_EQ(lines[2], head + "NLINES =       1000");
  EXPECT_EQ(lines[3], head + "NLINES =       -100 *** ERROR");
  EXPECT_EQ(lines[4], head + "NLINES =   7 - a unit text longer tha");
  EXPECT_EQ(lines[5], head + "STIFF  =  0.1235E+05  (N/m)");
  EXPECT_EQ(lines[6], head + "STIFF  =   0.000    ");
  EXPECT_EQ(lines[7], head + "STIFF  =   2.500       *** ERROR");
  EXPECT_EQ(lines[8], head + "NAME   = ANCHOR1 ");
  EXPECT_EQ(lines[9], head + "NAME   = ANCHOR1 *** ERROR");
}

TEST_F(PrintPagesTest, TextAndBlankLines) {
  PRITEX("  Indented text   ", unit_);
  PRITEX("   ", unit_);
  PRILFD(0, unit_);
  PRILFD(-3, unit_);
  PRILFD(2, unit_);
  const auto lines = printed();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "       Indented text");
  EXPECT_EQ(lines[1], "     ");
  EXPECT_EQ(lines[2], " ");
  EXPECT_EQ(lines[3], " ");
}

}  // namespace
}  // namespace orva::print_pages_test
