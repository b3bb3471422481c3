#include "cosim/hla_updates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_test_system.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_layout.h"

namespace orva::hla_updates_test {
namespace {

using hla_test_system::BodySpec;
using hla_test_system::HlaTestSystem;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
constexpr I32 kLpu = 6;

class HlaUpdatesTest : public test_support::FolderConsoleTest {
 protected:
  static void set_up(HlaTestSystem& s, FakeFederation& f) {
    f.set_int(f.play_object("simManager", "QAV.SimManager"), "stopRequested", {0});
    I32 ierr = 0;
    INIT_HLA_COM(s.iwa(), 0.05f, 0.0f, 1, kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    f.calls.clear();
  }
};

std::vector<std::string> names(const FakeFederation& f) {
  std::vector<std::string> r;
  for (const auto& c : f.calls) r.push_back(c.name);
  return r;
}

TEST_F(HlaUpdatesTest, TheModesDispatchByTheFlagsAndAdvanceToTheEndOfEachStep) {
  const std::vector<std::string> sent{"UPDATEDPA", "UPDATEDPA", "UPDATEDPA", "UPDATEDPA",
                                      "UPDATEDPA", "SENDTSOBJUPDATES", "REQTIMEADV"};
  HlaTestSystem s({{"SHIP", true, false, 1}});
  FakeFederation f;
  set_up(s, f);
  // Co-simulation on: mode 1 has nothing to take in for this system; mode 2 sends and advances
  // to 500 n / 10000.
  for (I32 n = 1; n <= 3; ++n) {
    I32 ierr = 9;
    ORVA_HLA_UPDATES(n, 0.05, s.iwa(), n, 1, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(f.calls.empty());
    ORVA_HLA_UPDATES(n, 0.05, s.iwa(), n, 2, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(names(f), sent);
    EXPECT_EQ(f.calls[5].reals[0], static_cast<double>(500 * n) / 10000.0);
    EXPECT_EQ(f.calls[6].reals[0], static_cast<double>(500 * n) / 10000.0);
    f.calls.clear();
  }
  // HLA flag 0 with the visualisation file: mode 1 calls nothing, mode 2 all of it.
  s.sys(sysdb::isys_reader::kHlaLinked) = 0;
  s.array<I32>(dynarr::kIntegrationInts)(dynarr::intint::kVisualisationFile) = 1;
  I32 ierr = 9;
  ORVA_HLA_UPDATES(4, 0.05, s.iwa(), 4, 1, kLpu, ierr);
  EXPECT_TRUE(f.calls.empty());
  ORVA_HLA_UPDATES(4, 0.05, s.iwa(), 4, 2, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(names(f), sent);
  f.calls.clear();
  // An external-control run: only the diffracted waves (none here), no advance.
  s.sys(sysdb::isys_static::kCoupledAnalysis) = 1;
  ORVA_HLA_UPDATES(5, 0.05, s.iwa(), 5, 2, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(f.calls.empty());
  // Neither flag: nothing in either mode; a mode other than 1 and 2 returns at once.
  s.sys(sysdb::isys_static::kCoupledAnalysis) = 0;
  s.array<I32>(dynarr::kIntegrationInts)(dynarr::intint::kVisualisationFile) = 0;
  for (const I32 mode : {1, 2, 3}) {
    ORVA_HLA_UPDATES(6, 0.05, s.iwa(), 6, mode, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(output(), "");
}

TEST_F(HlaUpdatesTest, ARefusedAdvanceIsReportedWithTheFederationTimeAndTheTextsOnce) {
  HlaTestSystem s({{"SHIP", true, false, 1}});
  FakeFederation f;
  set_up(s, f);
  I32 ierr = 0;
  ORVA_HLA_UPDATES(1, 0.05, s.iwa(), 1, 2, kLpu, ierr);
  ORVA_HLA_UPDATES(2, 0.05, s.iwa(), 2, 2, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  f.refuse(f.counted + 7, -5, "the error", "the detail");  // step 3's advance
  ORVA_HLA_UPDATES(3, 0.05, s.iwa(), 3, 2, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f.calls.back().name, "REQTIMEADV");
  EXPECT_EQ(f.error_reads, 2);
  const std::string out = output();
  EXPECT_NE(out.find("ORVA_HLA_UPDATES"), std::string::npos) << out;
  EXPECT_NE(out.find("2000"), std::string::npos) << out;
  // G20.12 of 0.15: F16.12 and the four blanks of the exponent's place.
  const std::string tail =
      "\n\n     HLA_Time =   0.150000000000    \n\n     the error\n     the detail\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
}

TEST_F(HlaUpdatesTest, TheStopRequestIsTheSimulationManagersValue) {
  HlaTestSystem s({{"SHIP", true, false, 1}});
  FakeFederation f;
  set_up(s, f);
  I32 stop = 9, ierr = 9;
  hla_stop_requested(stop, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(stop, 0);
  f.set_int(hla_objects().sim_manager, "stopRequested", {1});
  hla_stop_requested(stop, ierr);
  EXPECT_EQ(stop, 1);
  f.ints.clear();
  hla_stop_requested(stop, ierr);
  EXPECT_EQ(ierr, -3);
}

}  // namespace
}  // namespace orva::hla_updates_test
