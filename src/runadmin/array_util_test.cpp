#include "runadmin/array_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::array_util_test {
namespace {

namespace PE = ARRAY_UTIL_POSITIONING_ELEMENTS;
namespace CL = ARRAY_UTIL_CATENARY_LINES;

TEST(PointerGuards, NonPositiveBecomesOne) {
  using INTEL_COMPATIBILITY_MOD::VALIDATE_POINTER;
  EXPECT_EQ(VALIDATE_POINTER(0), 1);
  EXPECT_EQ(VALIDATE_POINTER(-5), 1);
  EXPECT_EQ(VALIDATE_POINTER(7), 7);

  std::vector<std::int32_t> table(1000, 0);
  const View1 at(table);
  at(5) = -3;  // outside the range below
  at(500) = 42;
  INTEL_COMPATIBILITY_MOD::SET_VALID_POINTER_RANGE(table, 11, 1000);
  for (std::int32_t j = 1; j <= 10; ++j) EXPECT_EQ(at(j), j == 5 ? -3 : 0) << j;
  for (std::int32_t j = 11; j <= 1000; ++j) EXPECT_EQ(at(j), j == 500 ? 42 : 1) << j;

  const auto before = table;
  INTEL_COMPATIBILITY_MOD::SET_VALID_POINTER_RANGE(table, 11, 10);
  EXPECT_EQ(table, before);
  INTEL_COMPATIBILITY_MOD::SET_VALID_POINTER(table, 5);
  EXPECT_EQ(at(5), 1);
}

// Two bodies of 120 words, element lists from word 101, ten elements at most. Body 2 has a
// force-elongation element, a catenary line with a characteristic and a catenary line with
// NPTH 5, NPTV 3, 2 segments and 1 buoy as its elements 1 to 3.
class DataBaseAccess : public test_support::FolderConsoleTest {
 protected:
  static constexpr std::int32_t kNikbdy = 120, kNfixbd = 100, kMaxelm = 10;

  void SetUp() override {
    FolderConsoleTest::SetUp();
    ARRAY_UTIL_ORVA::INITIALIZE_ORVA_ARRAY_UTIL(kNikbdy, kNfixbd, kMaxelm);
    kbdy_.assign(2 * kNikbdy, 0);
    kbdy(kNikbdy + 71) = 3;
    // Element k of body 2: integer record at 20 (k - 1) + 1, real record at 100 (k - 1) + 1.
    for (std::int32_t k = 1; k <= 3; ++k) {
      kbdy(kNikbdy + kNfixbd + k) = 20 * (k - 1) + 1;
      kbdy(kNikbdy + kNfixbd + kMaxelm + k) = 100 * (k - 1) + 1;
    }
    kelm_.assign(80, 0);
    kelm(1) = 1;
    kelm(21) = 3;
    // Word w of element 3's integer record, which starts at 41.
    const auto line = [&](std::int32_t w) -> std::int32_t& { return kelm(41 + w - 1); };
    line(1) = 5;
    line(4) = 5;                // NPTH
    line(5) = 3;                // NPTV
    line(10) = 2;               // segments
    line(12) = 1;               // buoys
    line(4 * 2 + 1 + 15) = 77;  // total elements
    line(4 * 2 + 1 + 16) = 4;   // profile code
    // Real records hold their own word numbers: word w of element k's record is 1000 k + w.
    relm_.resize(300);
    for (std::size_t n = 0; n < relm_.size(); ++n)
      relm_[n] = static_cast<float>(1000 * (n / 100 + 1) + n % 100 + 1);
  }
  std::int32_t& kbdy(std::int32_t w) { return View1(kbdy_)(w); }
  std::int32_t& kelm(std::int32_t w) { return View1(kelm_)(w); }

  std::vector<std::int32_t> kbdy_, kelm_;
  std::vector<float> relm_;
};

TEST_F(DataBaseAccess, ElementPositionsAndTypes) {
  EXPECT_EQ(ARRAY_UTIL_ORVA::layout().nikbdy, kNikbdy);
  EXPECT_EQ(ARRAY_UTIL_BODIES::GET_NELM(kbdy_, 2), 3);
  EXPECT_EQ(ARRAY_UTIL_BODIES::GET_NELM(kbdy_, 1), 0);

  // Body 2, element 3: KBDY words 223 and 233.
  kbdy(223) = 4711;
  kbdy(233) = 4712;
  EXPECT_EQ(PE::GET_IPKELM(kbdy_, 2, 3), 4711);
  EXPECT_EQ(PE::GET_IPRELM(kbdy_, 2, 3), 4712);

  kbdy(223) = 41;
  struct Case {
    std::int32_t type;
    bool force_elongation, fender, characteristic, line, bumper;
  };
  const Case cases[] = {
      {1, true, false, false, false, false}, {2, false, true, false, false, false},
      {3, false, false, true, false, false}, {4, false, false, false, true, false},
      {5, false, false, false, true, false}, {6, false, false, false, true, false},
      {7, false, false, false, false, true}, {8, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    kelm(41) = c.type;
    EXPECT_EQ(PE::GET_ITYELM(kbdy_, kelm_, 2, 3), c.type);
    EXPECT_EQ(PE::IS_FORCE_ELONGATION(kbdy_, kelm_, 2, 3), c.force_elongation) << c.type;
    EXPECT_EQ(PE::IS_BERTHING_FENDER(kbdy_, kelm_, 2, 3), c.fender) << c.type;
    EXPECT_EQ(PE::IS_CATENARY_CHARACTERISTIC(kbdy_, kelm_, 2, 3), c.characteristic) << c.type;
    EXPECT_EQ(PE::IS_CATENARY_LINE(kbdy_, kelm_, 2, 3), c.line) << c.type;
    EXPECT_EQ(PE::IS_BUMPER(kbdy_, kelm_, 2, 3), c.bumper) << c.type;
  }
}

TEST_F(DataBaseAccess, CatenaryLineWordsAndTables) {
  EXPECT_EQ(CL::GET_NPTH(kbdy_, kelm_, 2, 3), 5);
  EXPECT_EQ(CL::GET_NPTV(kbdy_, kelm_, 2, 3), 3);
  EXPECT_EQ(CL::GET_NSEGM(kbdy_, kelm_, 2, 3), 2);
  EXPECT_EQ(CL::GET_NBUOY(kbdy_, kelm_, 2, 3), 1);
  EXPECT_EQ(CL::GET_NELTOT(kbdy_, kelm_, 2, 3), 77);
  EXPECT_EQ(CL::GET_ICPRO(kbdy_, kelm_, 2, 3), 4);
  // Word 4 * 2 + 1 + 14 = 23 of the record that starts at 41.
  EXPECT_EQ(CL::GET_KELM_IP1(kbdy_, kelm_, 2, 3), 41 + 23 - 1);

  // The real record of element 3 holds 3000 + w in word w.
  const auto fairlead = CL::GET_FAIRLEAD_COORDINATE(kbdy_, kelm_, relm_, 2, 3);
  const auto anchor = CL::GET_ANCHOR_COORDINATE(kbdy_, kelm_, relm_, 2, 3);
  EXPECT_EQ(fairlead, (std::array<float, 3>{3009, 3010, 3011}));
  EXPECT_EQ(anchor, (std::array<float, 3>{3012, 3013, 3014}));
  EXPECT_EQ(CL::GET_THMIN(kbdy_, kelm_, relm_, 2, 3), 3085.0f);

  const auto words = [](std::int32_t first, std::int32_t last) {
    std::vector<float> v;
    for (std::int32_t w = first; w <= last; ++w) v.push_back(static_cast<float>(3000 + w));
    return v;
  };
  std::vector<float> out(15, -1.0f);
  CL::GET_DISTH(kbdy_, kelm_, relm_, 2, 3, out);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 5), words(15, 19));
  EXPECT_EQ(out[5], -1.0f);  // nothing beyond the NPTH values
  CL::GET_DISTV(kbdy_, kelm_, relm_, 2, 3, out);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 3), words(20, 22));
  CL::GET_FORCE(kbdy_, kelm_, relm_, 2, 3, out);
  EXPECT_EQ(out, words(23, 37));
  CL::GET_DAMP(kbdy_, kelm_, relm_, 2, 3, out);
  EXPECT_EQ(out, words(38, 52));
  CL::GET_ANG(kbdy_, kelm_, relm_, 2, 3, out);
  EXPECT_EQ(out, words(53, 67));
}

TEST_F(DataBaseAccess, LayoutFollowsTheLastInitialisation) {
  // A second body layout of 80 words, lists from word 60 and five elements.
  ARRAY_UTIL_ORVA::INITIALIZE_ORVA_ARRAY_UTIL(80, 60, 5);
  std::vector<std::int32_t> kbdy(160, 0);
  const View1 words(kbdy);
  words(80 + 60 + 2) = 11;
  words(80 + 60 + 5 + 2) = 12;
  words(80 + 71) = 2;
  EXPECT_EQ(PE::GET_IPKELM(kbdy, 2, 2), 11);
  EXPECT_EQ(PE::GET_IPRELM(kbdy, 2, 2), 12);
  EXPECT_EQ(ARRAY_UTIL_BODIES::GET_NELM(kbdy, 2), 2);

  std::vector<std::int32_t> isys(100, 0);
  const View1 sys(isys);
  sys(26) = 9;
  EXPECT_EQ(ARRAY_UTIL_BODIES::GET_NBDY(isys), 9);
}

}  // namespace
}  // namespace orva::array_util_test
