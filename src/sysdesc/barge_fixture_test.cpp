// The shared barge fixture read whole: every value it stores is known in advance, so any reader
// of the wave that goes astray shows here.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "records/print_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/stored_parameters.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::barge_fixture_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace ns = ORVA_NAMESPACE;

// Runs the complete system reading on an unchanged copy of the barge file and gives the test typed
// views of the arrays it filled. The views look into wa_, so they can be taken only after read().
class BargeFixtureTest : public test_support::FolderConsoleTest {
 protected:
  // Copies the shared file into the test's own folder, reads it there through REASYS and returns
  // the error status, 0 when nothing failed. Both ipdms_ and the work array are made anew, so no
  // word of an earlier reading can pass for a result.
  std::int32_t read(std::int32_t ifile) {
    write_file("sys.dat", read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat"));
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr);
    return ierr;
  }
  View1<std::int32_t> ints(std::int32_t array) {
    return dms::array_view<std::int32_t>(wa_->all(), array);
  }
  View1<float> reals(std::int32_t array) { return dms::array_view<float>(wa_->all(), array); }
  // Positions count from 1 here as in the views: first(array, 4) gives words 1 to 4 in that order.
  std::vector<float> first(std::int32_t array, std::int32_t n) {
    std::vector<float> v;
    for (std::int32_t k = 1; k <= n; ++k) v.push_back(reals(array)(k));
    return v;
  }
  // Picks single words by their 1-based positions, so a test can check the words it knows of a
  // long record and pass over the rest.
  std::vector<std::int32_t> words(std::int32_t array, std::initializer_list<std::int32_t> which) {
    std::vector<std::int32_t> v;
    for (const std::int32_t w : which) v.push_back(ints(array)(w));
    return v;
  }
  // What the card reader makes of each number when it stands on a card.
  std::vector<float> decoded(const std::vector<std::string>& items) {
    // The items go through the same decoding as the system file, which lets stored values be
    // compared exactly. A C++ literal may differ from the reader's result in the last bit. All
    // items stand on one card, because FRCARD is called once.
    constexpr std::int32_t kUnit = 33;
    std::string card;
    for (const std::string& item : items) card += item + " ";
    write_file("card.dat", card + "\n");
    units().close(kUnit);
    EXPECT_EQ(units().open(kUnit, "card.dat", {}), 0);
    std::int32_t old = 0;
    // The reader's input unit is shared state: it is saved here and put back after the last item,
    // or later card reads would go on from card.dat.
    FRGETW(frctrl::kInputUnit, old);
    FRSETW(frctrl::kInputUnit, kUnit);
    FRCARD();
    std::vector<float> v;
    for (std::size_t k = 0; k < items.size(); ++k) {
      float x = 0.0f;
      FRREA1(x);
      v.push_back(x);
    }
    FRSETW(frctrl::kInputUnit, old);
    units().close(kUnit);
    return v;
  }
  // The name comes back in a fixed field of 8 characters; trailing blanks are trimmed so that it
  // compares equal to a plain string.
  std::string identifier(std::int32_t id, std::int32_t ins) {
    FixedText name(8);
    std::int32_t status = 0;
    GET_CHID(id, name, ins, status);
    EXPECT_EQ(status, 0);
    return std::string(name.trimmed());
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

TEST_F(BargeFixtureTest, EveryStoredValue) {
  // An assertion, not an expectation: after a failed reading the arrays looked at below need not
  // hold anything.
  ASSERT_EQ(read(2), 0);
  EXPECT_TRUE(shown("!    WITH   0 WARNINGS AND   0 ERRORS"));

  // SYST DESC ORVA: the constants as decoded, the dynamic viscosities derived from them.
  const std::vector<float> c =
      decoded({"9.81", "1.025", "0.00125", "100.0", "1.188E-6", "1.824E-5"});
  EXPECT_EQ(first(ip::kEnvironment, 4), (std::vector<float>{c[0], c[1], c[2], c[3]}));
  const auto env = layout::record_view(sysdb::env::kLayout, reals(ip::kEnvironment));
  // The file gives kinematic viscosities and the record holds them times the density: 1.188E-6 *
  // 1.025 = 1.2177E-6 for water, 1.824E-5 * 0.00125 = 2.28E-8 for air. The comparison allows for
  // rounding in the product.
  EXPECT_FLOAT_EQ(env(sysdb::env::WADYVI), c[4] * c[1]);
  EXPECT_FLOAT_EQ(env(sysdb::env::AIDYVI), c[5] * c[2]);
  std::int32_t got = 0;
  EXPECT_EQ(REGET1(wa_->all(), ip::kEnvironment, sysdb::env::RHOW.position(), got), c[1]);

  // ENVI DATA SPEC and its states.
  EXPECT_EQ(words(ip::ISYS, {65, 66, 67, 68, 69, 70, 71, 72, 90, 91, 92, 93, 94, 235}),
            (std::vector<std::int32_t>{1, 1, 1, 1, 3, 0, 8, 8, 0, 1, 1, 1, 11, 16}));
  // Angles are given in degrees and stored in radians, so 90 and 30 are expected as RAD(90) and
  // RAD(30).
  EXPECT_EQ(first(ip::RREWAV, 8), (std::vector<float>{1.0f, 0.5f, 10.0f, 8.0f, 0.0f, RAD(90.0f),
                                                       0.0f, RAD(30.0f)}));
  EXPECT_EQ(words(ip::IIRWAV, {5, 6, 7, 8, 11, 13}), (std::vector<std::int32_t>{23, 1, 0, 0, 1, 11}));
  EXPECT_EQ(first(ip::WAVSP1, 3), decoded({"4.0", "10.0", "3.3"}));
  EXPECT_EQ(first(ip::WADRP1, 2), (std::vector<float>{0.0f, 2.0f}));
  EXPECT_EQ(ints(ip::IWINPA)(5), 5);
  const std::vector<float> wind = first(ip::RWINPA, 6);
  // Indices count from 0 in this copy: wind[5] is word 6 of the array. Word 5 is not compared.
  EXPECT_EQ((std::vector<float>{wind[0], wind[1], wind[2], wind[3], wind[5]}),
            (std::vector<float>{RAD(180.0f), 10.0f, decoded({"0.11"})[0], 15.0f,
                                decoded({"0.002"})[0]}));
  EXPECT_EQ(words(ip::ICURPA, {5, 6, 7}), (std::vector<std::int32_t>{2, 1, 0}));
  // Two current levels, stored quantity by quantity and not level by level: the pair -50 and 0,
  // then both x components, both y components and both directions. Speed 0.5 at 45 degrees gives
  // 0.3536 for x and y, speed 1.0 gives 0.7071.
  const float c45 = std::cos(RAD(45.0f)), s45 = std::sin(RAD(45.0f));
  const std::vector<float> expected_current = {-50.0f,     0.0f, 0.5f * c45, c45,
                                               0.5f * s45, s45,  RAD(45.0f), RAD(45.0f)};
  const std::vector<float> current = first(ip::RCURPA, 8);
  for (std::size_t k = 0; k < current.size(); ++k) {
    // A tolerance is used because the components come from sine and cosine, whose last bits may
    // depend on the order of the multiplications.
    EXPECT_NEAR(current[k], expected_current[k], 1e-6f) << k;
  }

  // BODY DATA SPEC with its location, mass and stiffness.
  const auto isys = layout::record_view(sy::kLayout, ints(ip::ISYS));
  EXPECT_EQ((std::vector<std::int32_t>{isys(sy::NBDY), isys(sy::NIKBDY), isys(sy::NTXARR),
                                       isys(sy::NIDRLF)}),
            (std::vector<std::int32_t>{1, 200, 2500, 37}));
  // The 200 is the length of one body's record, checked just above as NIKBDY; with another length
  // the words of later bodies would be looked for in the wrong place.
  const auto kbdy = sysdb::record(kb::kLayout, ints(ip::KBDY), 1, 200);
  const auto rbdy = sysdb::record(rb::kLayout, ints(ip::IRBDY), 1, isys(sy::NIRBDY));
  EXPECT_EQ(kbdy(kb::IBDTYP), 1);
  EXPECT_EQ(first(ip::POSINI, 6), std::vector<float>(6, 0.0f));
  EXPECT_EQ(rbdy(rb::kLocation), 1);
  EXPECT_EQ(first(ip::COG, 3), (std::vector<float>{0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(first(ip::RMAS, 7),
            decoded({"15375.0", "1.6951E6", "0.0", "9.6094E6", "0.0", "0.0", "1.0393E7"}));
  EXPECT_EQ(kbdy(kb::kGravity), 1);
  EXPECT_EQ(isys(sy::NIAMAS), 0);
  // The print has four significant digits, so 15375 shows as 0.1538E+05. With the centre of
  // gravity at height 1.0 the coupling term m zg has the same size as the mass: positive in the
  // surge row, negative in the sway row.
  EXPECT_TRUE(shown("     ( )  0.1538E+05  0.0000E+00  0.0000E+00  0.0000E+00  0.1538E+05"));
  EXPECT_TRUE(shown("     ( )  0.0000E+00  0.1538E+05  0.0000E+00 -0.1538E+05"));
  const View1<float> stif = reals(ip::STIF);
  // Six reference words precede the matrix, which is stored by columns, so element (i, j) is word
  // 6 + i + 6 (j - 1): (3, 3) is 21, (4, 4) is 28 and (5, 5) is 35.
  EXPECT_EQ((std::vector<float>{stif(21), stif(28), stif(35)}),
            decoded({"30165.75", "1.88536E6", "2.47611E7"}));
  // The reference: the unloaded position, one draught up.
  EXPECT_EQ(first(ip::STIF, 6), (std::vector<float>{0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(kbdy(kb::ISTMOD), 1);
  // 42 words for the one body: 6 of the reference and 36 of the matrix.
  EXPECT_EQ(isys(sy::NISTIF), 42);

  // The identifiers, and the force models the echo reports.
  EXPECT_EQ(identifier(1, ns::kBodies), "BARGE1");
  EXPECT_EQ(identifier(1, ns::kIrregularWaves), "SEA1");
  EXPECT_EQ(identifier(1, ns::kRegularWaves), "REG1");
  EXPECT_EQ(identifier(1, ns::kCurrents), "CUR1");
  EXPECT_EQ(identifier(1, ns::kWinds), "WND1");
  // Counts the lines that answer YES. The stiffness model must be the only one, so a force model
  // wrongly taken as given shows up here even if its own data are not checked.
  std::int32_t yes = 0;
  for (const std::string& line : output_lines()) {
    if (line.find(" YES") == std::string::npos) continue;
    ++yes;
    EXPECT_TRUE(line.starts_with("     STIFFNESS MODEL")) << line;
  }
  EXPECT_EQ(yes, 1);
}

}  // namespace
}  // namespace orva::barge_fixture_test
