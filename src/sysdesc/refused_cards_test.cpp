// Cards the readers cannot use are refused at the card that holds them: one counted error with
// the group, the card and the value in the report, and the rest of the file still read.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/work_array.h"
#include "sysdesc/system_reader.h"

namespace orva::refused_cards_test {
namespace {

class RefusedCardsTest : public test_support::FolderConsoleTest {
 protected:
  // The shared barge fixture with its card `card` replaced by `by`.
  std::int32_t read_with(const std::string& card, const std::string& by) {
    std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    const std::size_t at = text.find("\n" + card + "\n");
    EXPECT_NE(at, std::string::npos) << card;
    if (at == std::string::npos) return 0;
    text.replace(at + 1, card.size(), by);
    write_file("sys.dat", text);
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, ifile = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr);
    return ierr;
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

TEST_F(RefusedCardsTest, EachUnusableCardIsOneErrorAndTheRestIsRead) {
  struct Case {
    std::string card, by;
    std::vector<std::string> shown;
  };
  // The block names the item and the group, shows the card and marks the item's first column.
  const auto out_of_range = [](const std::string& group, const std::string& item,
                               const std::string& card) {
    return std::vector<std::string>{"\n *** ERROR IN FREAD *** NUMBER OUT OF RANGE : " + item +
                                        "\n     IN DATA GROUP : " + group + "\n " + card + " ",
                                    "\n " + std::string(card.find(item), ' ') + "* "};
  };
  const std::vector<Case> cases = {
      // Wave states without height or period.
      {"4.0  10.0  3.3",
       "0.0  10.0  3.3",
       {"== IRREGULAR WAVE SPECIFICATION ==",
        "SIGNIFICANT WAVE HEIGHT . . . . . . - SIWAHE =   0.000       *** ERROR"}},
      {"4.0  10.0  3.3",
       "4.0  -1.0  3.3",
       {"== IRREGULAR WAVE SPECIFICATION ==",
        "PEAK PERIOD . . . . . . . . . . . . - TPEAK  =  -1.000       *** ERROR"}},
      // Directions and other real items that are no finite number.
      {"0.0  2.0  11", "1E+39  2.0  11", out_of_range("WAVE DIRE PARA", "1E+39", "1E+39  2.0  11")},
      {"0.5  8.0  90.0  30.0",
       "0.5  8.0  90.0  NaN",
       {"\n *** ERROR IN FREAD *** ILLEGAL CHARACTER\n     IN DATA GROUP : REGU WAVE SPEC\n "
        "0.5  8.0  90.0  NaN "}},
      {"1.0  45.0  0.0", "1.0  -9E+99  0.0",
       out_of_range("CURR SPEC", "-9E+99", "1.0  -9E+99  0.0")},
      {"180.0  50.0  0.2  15.0  /  0.002", "1E+45  50.0  0.2  15.0  /  0.002",
       out_of_range("WIND SPEC", "1E+45", "1E+45  50.0  0.2  15.0  /  0.002")},
      {"15375.0  1.6951E6  0.0  9.6094E6  0.0  0.0  1.0393E7",
       "15375.0  1.6951E6  0.0  9.6094E6  0.0  0.0  1.0393E+70",
       out_of_range("MASS COEF", "1.0393E+70",
                    "15375.0  1.6951E6  0.0  9.6094E6  0.0  0.0  1.0393E+70")},
      // A body pose that is not finite.
      {"0.0  0.0  0.0  0.0  0.0  0.0\nBODY MASS DATA",
       "1E+39  0.0  0.0  0.0  0.0  0.0\nBODY MASS DATA",
       out_of_range("BODY LOCA DATA", "1E+39", "1E+39  0.0  0.0  0.0  0.0  0.0")},
      {"0.0  0.0  0.0  0.0  0.0  0.0\nBODY MASS DATA",
       "0.0  0.0  0.0  0.0  0.0  -1E+40\nBODY MASS DATA",
       out_of_range("BODY LOCA DATA", "-1E+40", "0.0  0.0  0.0  0.0  0.0  -1E+40")},
      {"0.0  0.0  0.0  0.0  0.0  0.0\nBODY MASS DATA",
       "0.0  NaN  0.0  0.0  0.0  0.0\nBODY MASS DATA",
       {"\n *** ERROR IN FREAD *** ILLEGAL CHARACTER\n     IN DATA GROUP : BODY LOCA DATA\n "
        "0.0  NaN  0.0  0.0  0.0  0.0 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    restart();
    const std::int32_t ierr = read_with(c.card, c.by);
    EXPECT_EQ(ierr, -1);
    for (const std::string& text : c.shown) EXPECT_TRUE(shown(text)) << text << "\n" << output();
    // The groups after the refused card were read: the body's last sub-group is reported.
    EXPECT_TRUE(shown("-- REFERENCE FOR STIFNESS MODEL --"));
  }
}

}  // namespace
}  // namespace orva::refused_cards_test
