#include "runadmin/nonlinear_body_start.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "runadmin/id_map.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"

namespace orva::nonlinear_body_start_test {
namespace {

constexpr std::int32_t kLpu = kConsoleOutput;
constexpr std::int32_t kBodies = 5;
constexpr std::int32_t kKbdyWords = 170;
constexpr std::int32_t kIrbdyWords = 40;
constexpr std::int32_t kBlockWords = 14;

// What the panel object was asked.
struct Call {
  std::string file;
  float rho = 0;
  float ag = 0;
  std::vector<float> bte, gtb, zrange;
  std::int32_t wave = -1;
};

// A data base of five bodies in a store of 700 arrays: ISYS (11), the body records (20, 21),
// the correction blocks (168) and the dynamic run's switches (650); a recording panel object.
class InitNbcTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t ierr = 0;
    store_.open(ierr, 700, test_store::TestStore::kIsysWords, 0, kLpu);
    store_.bodies(kBodies, kKbdyWords, kIrbdyWords, ierr);
    store_.define<std::int32_t>(dynarr::kSimulationParameters, 20, ierr);
    isys(236) = kBlockWords;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(27, 4, 64, 0, ierr);
    ASSERT_EQ(ierr, 0);
    install_fake();
  }

  std::int32_t place(std::int32_t array, std::int32_t n) {
    std::int32_t ierr = 0;
    const std::int32_t start = store_.allocate(array, n, 1, ierr);
    EXPECT_EQ(ierr, 0);
    return start;
  }
  std::int32_t& isys(std::int32_t w) { return store_.sys(w); }
  std::int32_t& kbdy(std::int32_t i, std::int32_t w) { return store_.kbdy(i)(w); }
  std::int32_t& irbdy(std::int32_t i, std::int32_t w) { return store_.irbdy(i)(w); }
  std::int32_t& dynamic_switch() {
    return store_.array<std::int32_t>(dynarr::kSimulationParameters)(2);
  }

  // Body i corrected with its panel file, as the c-th block of array 168 (defined here with
  // `blocks` blocks, the log switch in word 8 of the first).
  void correct(std::int32_t i, const std::string& file) {
    std::int32_t id = 0;
    std::int32_t ierr = 0;
    ADD_ID(file, id, 27, ierr);
    kbdy(i, 159) = ++corrected_;
    files_.push_back(static_cast<float>(id));
  }
  void place_blocks(float log_switch = 0.0f) {
    const std::int32_t n = static_cast<std::int32_t>(files_.size());
    const std::int32_t start = place(168, n * kBlockWords);
    for (std::int32_t c = 1; c <= n; ++c) {
      const std::int32_t b = start + (c - 1) * kBlockWords;
      wa_.rv()(b) = View1(files_)(c);
      for (std::int32_t w = 2; w <= kBlockWords; ++w) wa_.rv()(b + w - 1) = 10.0f * c + w;
    }
    if (n > 0) wa_.rv()(start + 7) = log_switch;
  }

  void install_fake() {
    NmrwfStartRoutines& r = nmrwf_start_routines();
    r.SET_LOG_FILE_NMRWF_ORVA = [this](std::int32_t unit, std::string_view name,
                                       std::int32_t& ierr, std::string&) {
      log_units_.push_back(unit);
      EXPECT_EQ(name, "nbc.log");
      ierr = 0;
    };
    r.INITIATE_NMRWF_ORVA = [this](std::int32_t, float rho, float ag, std::span<const float> bte,
                                   std::int32_t nin, std::string_view file,
                                   std::span<const float> gtb, std::span<const float> zrange,
                                   std::int32_t wave, std::int32_t& ierr, std::string& msg) {
      EXPECT_EQ(nin, 44);
      calls_.push_back({std::string(rtrim(file)), rho, ag, {bte.begin(), bte.end()},
                        {gtb.begin(), gtb.end()}, {zrange.begin(), zrange.end()}, wave});
      ierr = calls_.size() == fail_at_ ? 3 : 0;
      if (ierr != 0) msg = pad("Panel file holds no panels (INITIATE_NMRWF_ORVA)", 256);
    };
    r.GET_NOPANEL_NMRWF_ORVA = [this](std::int32_t, std::int32_t& n, std::int32_t& ierr, std::string&) {
      n = 100 * static_cast<std::int32_t>(calls_.size());
      ierr = 0;
    };
    r.GET_NOWLE_NMRWF_ORVA = [this](std::int32_t, std::int32_t& n, std::int32_t& ierr, std::string&) {
      n = 7 - static_cast<std::int32_t>(calls_.size());
      ierr = 0;
    };
  }

  std::int32_t run(std::int32_t iprog, std::int32_t& nmax) {
    std::int32_t ierr = 5;
    const std::array<float, 6> syscon = {9.81f, 1.025f, 0.0f, 100.0f, 0.0f, 0.0f};
    const std::vector<std::int32_t> ipdms(700, 0);
    INIT_NBC(iprog, wa_.rv(), wa_.iv(), ipdms, kKbdyWords,
             store_.array<std::int32_t>(sysdb::ipdms::KBDY).all(), kBodies, syscon, nmax, kLpu,
             ierr);
    return ierr;
  }

  test_store::TestStore store_{12000};
  WorkArray& wa_ = store_.work();
  std::int32_t corrected_ = 0;
  std::vector<float> files_;
  std::vector<std::int32_t> log_units_;
  std::vector<Call> calls_;
  std::size_t fail_at_ = 0;
};

TEST_F(InitNbcTest, CorrectedBodiesTakeTheBlocksInBodyOrder) {
  correct(2, "hull-two.gdf");
  correct(4, "hull-four.gdf");
  place_blocks(1.0f);
  std::int32_t nmax = -1;
  EXPECT_EQ(run(2, nmax), 0);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].file, "hull-two.gdf");
  EXPECT_EQ(calls_[1].file, "hull-four.gdf");
  EXPECT_EQ(calls_[0].rho, 1.025f);
  EXPECT_EQ(calls_[0].ag, 9.81f);
  // Block 2: words 2..4 with zero angles, 5..6, and 9..14.
  EXPECT_EQ(calls_[1].gtb, (std::vector<float>{22, 23, 24, 0, 0, 0}));
  EXPECT_EQ(calls_[1].zrange, (std::vector<float>{25, 26}));
  EXPECT_EQ(calls_[1].bte, (std::vector<float>{29, 30, 31, 32, 33, 34}));
  EXPECT_EQ(log_units_, std::vector<std::int32_t>{61});
  EXPECT_EQ(kbdy(2, 160), 100);
  EXPECT_EQ(kbdy(2, 161), 6);
  EXPECT_EQ(kbdy(4, 160), 200);
  EXPECT_EQ(kbdy(4, 161), 5);
  EXPECT_EQ(kbdy(3, 160), 0);
  EXPECT_EQ(nmax, 205);
}

TEST_F(InitNbcTest, WaveFlagFromTheOptionAndTheProgramsSwitch) {
  struct Case {
    std::int32_t iprog, option, regular_waves, dynamic_switch, wave;
  };
  const std::vector<Case> cases = {
      {2, 3, 1, 0, 1},  // an option above 1 goes on as 1
      {2, 3, 0, 1, 0},  // no waves in the system: 0
      {2, 1, 0, 0, 0},
      {3, 3, 1, 0, 0},  // the dynamic program asks its own switch
      {3, 1, 0, 2, 1},
      {3, 0, 0, 2, 0},
  };
  correct(3, "hull.gdf");
  place_blocks();
  for (const Case& c : cases) {
    calls_.clear();
    irbdy(3, 27) = c.option;
    isys(66) = c.regular_waves;
    dynamic_switch() = c.dynamic_switch;
    std::int32_t nmax = 0;
    EXPECT_EQ(run(c.iprog, nmax), 0);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].wave, c.wave) << c.iprog << " " << c.option << " " << c.regular_waves;
  }
}

TEST_F(InitNbcTest, LogSwitchAndBodiesWithoutCorrection) {
  std::int32_t nmax = -1;
  // Array 168 not even defined: no log asked for, nothing read beyond the arrays.
  EXPECT_EQ(run(2, nmax), 0);
  EXPECT_EQ(nmax, 0);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(log_units_, std::vector<std::int32_t>{0});

  correct(1, "hull.gdf");
  place_blocks(0.9f);
  kbdy(1, 159) = 0;
  EXPECT_EQ(run(2, nmax), 0);
  EXPECT_EQ(nmax, 0);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(log_units_, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(InitNbcTest, AFailingBodyStopsTheStartAndShowsTheMessage) {
  correct(2, "hull-two.gdf");
  correct(4, "hull-four.gdf");
  place_blocks();
  fail_at_ = 2;
  std::int32_t nmax = 0;
  EXPECT_EQ(run(2, nmax), -1);
  EXPECT_EQ(kbdy(2, 160), 100);
  EXPECT_EQ(kbdy(2, 161), 6);
  EXPECT_EQ(kbdy(4, 160), 0);
  EXPECT_EQ(output(),
            "\n"
            " *** ERROR RETURN FROM ROUTINE - IN_NBC\n"
            " *** AT OR NEAR LABEL    4, IERR =   -1   ***\n"
            "\n"
            "\n"
            " Panel file holds no panels (INITIATE_NMRWF_ORVA)\n");
}

TEST_F(InitNbcTest, WithoutTheObjectACorrectedBodyIsReportedAsNotBuilt) {
  correct(1, "hull.gdf");
  place_blocks(1.0f);
  reset_all_module_state();
  units().set_console(&in_, &out_);
  std::int32_t ierr = 0;
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  std::int32_t nmax = 0;
  // The print unit of the program is the console here.
  const std::array<float, 6> syscon = {9.81f, 1.025f, 0, 0, 0, 0};
  ierr = 0;
  UnitTable::instance().open(4, "print.lis", {});
  INIT_NBC(2, wa_.rv(), wa_.iv(), {}, kKbdyWords,
           store_.array<std::int32_t>(sysdb::ipdms::KBDY).all(), kBodies, syscon, nmax, 4, ierr);
  EXPECT_EQ(ierr, -1);
  units().close(4);
  const std::string print = read_file("print.lis");
  EXPECT_NE(print.find("*** ERROR ***  OPTION NOT YET IMPLEMENTED : INITIATE_NMRWF_ORVA"),
            std::string::npos);
  EXPECT_NE(print.find("ERROR RETURN FROM ROUTINE - IN_NBC"), std::string::npos);
}

}  // namespace
}  // namespace orva::nonlinear_body_start_test
