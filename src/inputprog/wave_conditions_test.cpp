#include "inputprog/wave_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputprog/environment_common.h"
#include "inputprog/environment_test_fixture.h"

namespace orva::wave_conditions_test {
namespace {

using I32 = std::int32_t;

const std::string kEq = "'" + std::string(50, '=');
const std::string kDash = "'" + std::string(50, '-');

class IrregularWaves : public environment_test::EnvironmentFixture {
 protected:
  I32 cycle(const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    INPIRW(envfile::work_unit(), envfile::keys(), envfile::kKeys, ifile_, iresu_, 6, 0, {}, {}, 6,
           ierr);
    return ierr;
  }
  // MODIRW on the condition `c` with the answers typed.
  I32 modify(IrregularWaveCondition& c, const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    MODIRW(c.CHIRWA, c.IWASP1, c.IWADR1, c.IWASP2, c.IWADR2, c.WAVSP1, c.WAVSP2, c.WADIR1, c.EXPO1,
           c.NDIR1, c.EXPO2, c.NDIR2, ifile_, iresu_, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  std::size_t count(std::string_view text) const {
    std::size_t n = 0;
    const std::string out = output();
    for (std::size_t p = out.find(text); p != std::string::npos; p = out.find(text, p + 1)) ++n;
    return n;
  }
};

TEST_F(IrregularWaves, NumberOfDirectionsIsMadeOdd) {
  for (const auto& [answer, stored] :
       std::vector<std::pair<int, int>>{{10, 9}, {11, 11}, {3, 3}, {40, 39}}) {
    IrregularWaveCondition c;
    ASSERT_EQ(modify(c, "S1\n11\nY\n0\n4\n0\n3\n" + std::to_string(answer) + "\n"), 0) << answer;
    EXPECT_EQ(c.NDIR1, stored) << answer;
    EXPECT_EQ(c.EXPO1, 3.0f);
    EXPECT_EQ(c.IWADR1, 1);
  }
}

TEST_F(IrregularWaves, AWrongSpectrumTypeIsAskedAgain) {
  IrregularWaveCondition c;
  ASSERT_EQ(modify(c, "S1\n14\n12\nN\n5\n22\nN\n3 7\n0\n2 9\n"), 0) << output();
  const std::string list =
      "     11 - PM spectrum, 1 parameter     12 - PM spectrum, Hs, T1     13 - PM spectrum, Hs, "
      "Tz\n     21 - JONSWAP, 6 parameters     22 - JONSWAP, Hs, Tp     23 - JONSWAP, Hs, Tp, "
      "Gamma\n";
  EXPECT_TRUE(shown("\n     Allowable spectrum types are:\n" + list)) << output();
  EXPECT_TRUE(shown("\n     Allowable spectrum types are:\n      0 - No swell\n" + list));
  EXPECT_EQ(count("*** ERROR, wrong spectrum type"), 2u);
  EXPECT_EQ(c.IWASP1, 12);
  EXPECT_EQ(c.IWASP2, 22);
  EXPECT_EQ(c.WAVSP1[0], 3.0f);
  EXPECT_EQ(c.WAVSP1[1], 7.0f);
  EXPECT_EQ(c.WAVSP2[0], 2.0f);
  EXPECT_EQ(c.WAVSP2[1], 9.0f);
  // The swell's crest question keeps the wind-sea text; its direction is never asked.
  EXPECT_EQ(count("Short crested waves for wind sea ?"), 2u);
  EXPECT_EQ(count("Wave direction"), 1u);
}

TEST_F(IrregularWaves, ANewLongCrestedSeaWithoutSwell) {
  open_work({});
  ASSERT_EQ(cycle("3\nS1\n22\nN\n0\n3 8\n45\n0\n"), 0) << output();
  EXPECT_FALSE(shown("Exponent in cos spreading"));
  EXPECT_EQ(work(),
            (std::vector<std::string>{
                " IRREGULAR WAVE SPECIFICATION", kEq, "'  CHIRWA", "S1      ",
                "'  IWASP1    IWADR1    IWASP2   IWADR2", "      22       0       0       0", kDash,
                " WAVE SPECTRUM WIND", kDash, "'  SIWAHE   TPEAK", "   3.000       8.000    ",
                kDash, " WAVE DIRECTION PARAMETERS", kDash, "'  WADIR1   EXPO1   NDIR1",
                "   45.0       2.0     11", kEq}));
}

TEST_F(IrregularWaves, ModifyAndDeleteKeepTheNextGroup) {
  const std::vector<std::string> wind = {"WIND SPEC", "W1", "1", "0"};
  std::vector<std::string> start = {"IRRE WAVE SPEC",
                                    "S1",
                                    "11 0 21 0",
                                    "WAVE SPEC WIND",
                                    "4",
                                    "WAVE SPEC SWEL",
                                    "0.6 0.0081 1.25 3.3 0.07 0.09",
                                    "WAVE DIRE PARA",
                                    "10 2 11",
                                    "20 2 11"};
  start.insert(start.end(), wind.begin(), wind.end());
  open_work(start);
  // Every answer keeps what was read.
  ASSERT_EQ(cycle("2\n1\n\n\n\n\n\n\n\n/ / / / / /\n0\n"), 0) << output();
  std::vector<std::string> expected = {
      " IRREGULAR WAVE SPECIFICATION",
      kEq,
      "'  CHIRWA",
      "S1      ",
      "'  IWASP1    IWADR1    IWASP2   IWADR2",
      "      11       0      21       0",
      kDash,
      " WAVE SPECTRUM WIND",
      kDash,
      "'  SIWAHE",
      "   4.000    ",
      kDash,
      " WAVE SPECTRUM SWELL",
      kDash,
      "'  OMEGA  ALPHA  BETA  GAMMA SIGA SIGB",
      "  0.6000      0.8100E-02   1.250       3.300      0.7000E-01  0.9000E-01",
      kDash,
      " WAVE DIRECTION PARAMETERS",
      kDash,
      "'  WADIR1   EXPO1   NDIR1",
      "   10.0       2.0     11",
      "'  WADIR2   EXPO2   NDIR2",
      "   20.0       2.0     11",
      kEq};
  expected.insert(expected.end(), wind.begin(), wind.end());
  EXPECT_EQ(work(), expected);
  // Deleting it leaves the wind group in its place.
  ASSERT_EQ(cycle("4\n1\n0\n"), 0);
  EXPECT_EQ(work(), wind);
  // Modify of a group that ends the work file writes nothing after the new group.
  open_work(
      {"IRRE WAVE SPEC", "S2", "11 0 0 0", "WAVE SPEC WIND", "2", "WAVE DIRE PARA", "0 2 11", kEq});
  ASSERT_EQ(cycle("2\n1\n\n\n\n\n\n\n0\n"), 0) << output();
  EXPECT_EQ(work().back(), kEq);
  EXPECT_EQ(work().size(), 17u);
}

}  // namespace
}  // namespace orva::wave_conditions_test
