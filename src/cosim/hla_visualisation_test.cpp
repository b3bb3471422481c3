#include "cosim/hla_visualisation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_test_system.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/id_map.h"

namespace orva::hla_visualisation_test {
namespace {

using hla_test_system::HlaTestSystem;
using hla_testing::FakeCall;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
constexpr I32 kLpu = 6;

class HlaVisualisationTest : public test_support::FolderConsoleTest {
 protected:
  // BARGE1 at (10, 20, -3, 0.1, 0.2, 0.3) and TUG1 at (50, 0, -2, 0, 0, 1.5), identified by the
  // identifier map only (neither is exported to a co-simulation).
  static HlaTestSystem two_bodies(const std::string& unit = "Mg") {
    HlaTestSystem s({{"", false, false, 1}, {"", false, false, 1}}, unit);
    const std::vector<double> p{10, 20, -3, 0.1, 0.2, 0.3, 0, 0, 0, 0, 0, 0,
                                50, 0,  -2, 0,   0,   1.5, 0, 0, 0, 0, 0, 0};
    const View1<double> st = s.state();
    for (I32 i = 1; i <= 24; ++i) st(i) = View1<const double>(p)(i);
    I32 ierr = 0, id = 0;
    INIT_MAP(32, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 10, 2, 0, ierr);
    ADD_ID("BARGE1", id, ORVA_NAMESPACE::kBodies, ierr);
    ADD_ID("TUG1", id, ORVA_NAMESPACE::kBodies, ierr);
    s.ok = s.ok && ierr == 0;
    return s;
  }
};

std::vector<std::string> first_texts(const std::vector<FakeCall>& calls) {
  std::vector<std::string> r;
  for (const FakeCall& c : calls) r.push_back(c.texts.empty() ? "" : c.texts[0]);
  return r;
}

TEST(VisLogName, BothIdentifiersOneOrNone) {
  const struct {
    std::string sys, ini, name;
  } cases[]{{"SYS1    ", "INI1    ", "vis-SYS1-INI1.ldat"},
            {"SYS1", "        ", "vis-SYS1.ldat"},
            {"        ", "INI1", "vis.ldat"},
            {"", "", "vis.ldat"},
            {"  SYS1", " INI1 ", "vis-SYS1-INI1.ldat"}};
  for (const auto& c : cases) EXPECT_EQ(vis_log_name(c.sys, c.ini), c.name) << c.sys << c.ini;
}

TEST_F(HlaVisualisationTest, StaticLogJoinsDeclaresRegistersEveryBodyAndSendsItsStaticState) {
  HlaTestSystem s = two_bodies();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  I32 ierr = 9;
  INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1    ", "INI1    ", 1, 2, 1, kLpu, kLpu, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<FakeCall>& c = f.calls;
  ASSERT_FALSE(c.empty());
  // The join: log name, federation, the log written (-1 word: true), the time step.
  EXPECT_EQ(c[0].name, "JOINDUM");
  EXPECT_EQ(c[0].texts, (std::vector<std::string>{"vis-SYS1-INI1.ldat", "vis-orva"}));
  EXPECT_NE(c[0].ints[0], 0);
  EXPECT_EQ(c[0].reals[0], 1.0);
  EXPECT_EQ(first_texts(f.named("GETCLSH")),
            (std::vector<std::string>{"QAV.Body", "QAV.ExternalForce", "QAV.SlenderSystem",
                                      "QAV.IncidentWave", "QAV.DiffractedWave",
                                      "QAV.LongCrestedWave"}));
  const std::vector<std::string> attributes = first_texts(f.named("GETCLSAH"));
  ASSERT_EQ(attributes.size(), 29u);
  EXPECT_EQ(attributes[0], "position");
  EXPECT_EQ(attributes[10], "systemInfo");
  // The diffracted wave: iInfo, rInfo, position and z1 only; then the long-crested wave.
  EXPECT_EQ(std::vector<std::string>(attributes.begin() + 21, attributes.begin() + 26),
            (std::vector<std::string>{"iInfo", "rInfo", "position", "z1", "iInfo"}));
  // Six publications, the diffracted wave's of four attributes; nothing subscribed.
  const std::vector<FakeCall> pub = f.named("PUBLISHCA");
  ASSERT_EQ(pub.size(), 6u);
  const std::vector<I32> counts{5, 5, 8, 3, 4, 4};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(pub[i].ints[1], counts[i]) << i;
  EXPECT_TRUE(f.named("SUBSCRIBECA").empty());
  EXPECT_TRUE(f.named("GETOBJ").empty());
  // Every body under its identifier; no wave object in the static program.
  EXPECT_EQ(first_texts(f.named("REGISTEROBJ")), (std::vector<std::string>{"BARGE1", "TUG1"}));
  EXPECT_EQ(first_texts(f.named("SYNC")),
            (std::vector<std::string>{"Object_Registration_Completed",
                                      "Object_Initialization_Completed"}));
  // The registration ends before the first value; the first values before the second point.
  std::vector<std::string> order;
  for (const FakeCall& k : c) {
    if (k.name == "REGISTEROBJ" || k.name == "SYNC" || k.name == "SENDOBJUPDATES") {
      order.push_back(k.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"REGISTEROBJ", "REGISTEROBJ", "SYNC",
                                             "SENDOBJUPDATES", "SENDOBJUPDATES", "SYNC"}));
  // BARGE1's position and estimate at its static place, velocities and accelerations zero.
  const std::vector<FakeCall> dp = f.named("UPDATEDPA");
  ASSERT_EQ(dp.size(), 10u);
  const std::vector<double> p1{10, 20, -3, 0.1, 0.2, 0.3}, p2{50, 0, -2, 0, 0, 1.5}, zero(6, 0.0);
  const std::vector<std::vector<double>> expected{p1, zero, zero, p1, zero,
                                                  p2, zero, zero, p2, zero};
  for (std::size_t i = 0; i < dp.size(); ++i) EXPECT_EQ(dp[i].reals, expected[i]) << i;
  // The box, after two empty lines, 70 characters a line.
  const std::string rule = "     +" + std::string(63, '-') + "+";
  const std::string box = "\n\n" + rule + "\n" +
                          "     !   Visualization data is successfully written to:" +
                          std::string(14, ' ') + "!\n" + "     !   vis-SYS1-INI1.ldat" +
                          std::string(42, ' ') + "!\n" + rule + "\n";
  EXPECT_NE(output().find(box), std::string::npos) << output();
  // The static program keeps no object for any sender.
  EXPECT_EQ(hla_objects().exported_bodies.at(1), -1);
  EXPECT_EQ(hla_objects().exported_bodies.at(2), -1);
}

TEST_F(HlaVisualisationTest, RefusedBeforeAnyFederationCall) {
  const struct {
    std::string unit, sys, ini;
    I32 stage;
    std::string message;
  } cases[]{{"tonnes", "SYS1", "INI1", 1, "UNIT OF MASS NOT VALID FOR HLA SIMULATION"},
            {"Mg", "../SYS", "INI1", 1, "IDENTIFIER NOT ALLOWED IN A FILE NAME"},
            {"kG", "SYS1", "A/B", 1, "IDENTIFIER NOT ALLOWED IN A FILE NAME"},
            {"mG", "SYS1", "INI1", 2, "OPTION NOT YET IMPLEMENTED : INIT_VIS_COM"}};
  for (const auto& k : cases) {
    restart();
    HlaTestSystem s = two_bodies(k.unit);
    ASSERT_TRUE(s.ok);
    FakeFederation f;
    I32 ierr = 0;
    INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, k.sys, k.ini, k.stage, 2, 1, kLpu, kLpu, ierr);
    EXPECT_EQ(ierr, -1) << k.unit << k.sys << k.ini;
    EXPECT_TRUE(f.calls.empty());
    EXPECT_NE(output().find(k.message), std::string::npos) << output();
  }
}

TEST_F(HlaVisualisationTest, RefusedCallEndsWithTheBridgeTextsAndNoBox) {
  HlaTestSystem s = two_bodies();
  ASSERT_TRUE(s.ok);
  FakeFederation f;
  f.refuse(9, -2, "no such class", "class not in the object model");  // an attribute handle
  I32 ierr = 0;
  INIT_VIS_COM(s.iwa(), 0.0f, 1.0f, "SYS1", "INI1", 1, 2, 1, kLpu, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("no such class"), std::string::npos);
  EXPECT_NE(output().find("class not in the object model"), std::string::npos);
  EXPECT_EQ(output().find("successfully written"), std::string::npos);
}

}  // namespace
}  // namespace orva::hla_visualisation_test
