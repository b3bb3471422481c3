#include "inputprog/wind_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputprog/environment_common.h"
#include "inputprog/environment_test_fixture.h"

namespace orva::wind_conditions_test {
namespace {

using I32 = std::int32_t;

const std::string kEq = "'" + std::string(50, '=');
const std::string kColumns = "'  WIDIR       ZREF        ALPHWI      WINREF       LEN         FRIC";
const std::string kSletringenColumns =
    "'  WIDIR       ZREF        ALPHWI      WINREF      GAMMA        FRIC";
const std::string kApiColumns =
    "'  WIDIR       FREPA       ALPHWI      WINREF      THICK        FRIC";

class WindConditions : public environment_test::EnvironmentFixture {
 protected:
  I32 cycle(const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    INPWIN(envfile::work_unit(), envfile::keys(), envfile::kKeys, ifile_, iresu_, 6, 0, {}, {}, 6,
           ierr);
    return ierr;
  }
};

std::vector<std::string> group(const std::string& id, const std::string& type,
                               const std::string& columns, const std::string& values) {
  return {" WIND SPECIFICATION", kEq, "'  CHWIND", id, "'  IWITYP", type, columns, values, kEq};
}

TEST_F(WindConditions, ANewDavenportConditionAcceptedUnchanged) {
  open_work({});
  ASSERT_EQ(cycle("3\n\n\n/ / / / / /\n0\n"), 0) << output();
  EXPECT_EQ(work(), group("        ", "      1", kColumns,
                          "   0.000       10.00      0.1100       20.00       1200.      "
                          "0.2000E-02"));
  EXPECT_TRUE(shown(" I->  Wind spectrum\n"));
}

TEST_F(WindConditions, ReadBackDefaultsByType) {
  open_work({"WIND SPEC", "A1", "6", "0 0.05 / 20", "WIND SPEC", "A2", "6", "0 / / 20", "WIND SPEC",
             "N1", "5", "0 5 0.3 15 / 0.004"});
  // Each modified unchanged: the second API group takes the frequency parameter's default,
  // not the first's value; NPD keeps its reference height and exponent.
  ASSERT_EQ(cycle("2\n1\n\n\n/ / / / / /\n2\n2\n\n\n/ / / / / /\n2\n3\n\n\n/ / /\n0\n"), 0)
      << output();
  const std::vector<std::string> w = work();
  ASSERT_EQ(w.size(), 27u);
  EXPECT_EQ(w.at(6), kApiColumns);
  EXPECT_EQ(w.at(7), "   0.000      0.5000E-01  0.1250       20.00       20.00      0.2000E-02");
  EXPECT_EQ(w.at(16), "   0.000      0.2500E-01  0.1250       20.00       20.00      0.2000E-02");
  EXPECT_EQ(w.at(24), kSletringenColumns);
  EXPECT_EQ(w.at(25), "   0.000       10.00      0.1100       15.00       10.00      0.4000E-02");
}

TEST_F(WindConditions, ChangingToSletringenKeepsTheOldReferenceHeight) {
  open_work({"WIND SPEC", "D1", "1", "90 25 0.2 30 800 0.003"});
  ASSERT_EQ(cycle("2\n1\nS1\n4\n/ / / 12 /\n0\n"), 0) << output();
  EXPECT_EQ(work(), group("S1      ", "      4", kSletringenColumns,
                          "   90.00       25.00      0.2000       30.00       12.00      "
                          "0.3000E-02"));
}

}  // namespace
}  // namespace orva::wind_conditions_test
