/*
 * Checks the pipe route exchange against a fake federation that logs the calls made to it. The
 * model has five bodies, three of them soil bodies. One test carries the same state from
 * registration through the first values, several steps, a received increment and a refused call,
 * so each stage depends on the one before. The other switches the soil bodies off and expects no
 * calls at all.
 */
#include "cosim/hla_pipe_route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "cosim/hla_test_records.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"
#include "runadmin/sysdb_body.h"

namespace orva::hla_pipe_route_test {
namespace {

using hla_test_records::Records;
using hla_testing::FakeFederation;
using I32 = std::int32_t;
namespace kb = sysdb::kbdy;
constexpr I32 kLpu = 6;

using HlaPipeRouteTest = test_support::FolderConsoleTest;

// Joins each call with its first text, so comparing the whole list fixes the order and also
// catches extra or absent calls.
std::vector<std::string> names(const FakeFederation& f) {
  std::vector<std::string> r;
  for (const auto& c : f.calls) r.push_back(c.name + (c.texts.empty() ? "" : " " + c.texts[0]));
  return r;
}

// Five bodies (type, word 153): (3, 1), (3, 0), (3, 1), (1, 1), (3, 1): soil bodies 1, 3, 5.
Records soil_system() {
  Records r(5, 0, 0);
  // Bodies 2 and 4 each miss one of the two conditions. The gaps they leave make a soil body's
  // place in the list differ from its body number: place 2 is body 3.
  const std::vector<I32> type_list{3, 3, 3, 1, 3}, soil_list{1, 0, 1, 1, 1};
  const View1<const I32> types(type_list), soil(soil_list);
  for (I32 b = 1; b <= 5; ++b) {
    r.body(b)(kb::IBDTYP) = types(b);
    r.body(b)(kb::kSoilWord) = soil(b);
    r.body(b)(kb::kRsmlStart) = 30 * (b - 1) + 1;
    // 0.1 has no exact binary form, so rounding to single precision shows in x; y is exact in both
    // precisions.
    View1<double>(r.state)(12 * (b - 1) + 1) = 0.1 * b;
    View1<double>(r.state)(12 * (b - 1) + 2) = -2.0 * b;
  }
  r.text(241, "fentar");
  return r;
}

TEST_F(HlaPipeRouteTest, SoilBodiesSendTheirPositionsAndTakeTheFirstIncrement) {
  Records r = soil_system();
  FakeFederation f;
  hla_test_records::model_handles(f);
  // Starting from 9 shows that the call itself writes the 0.
  I32 ierr = 9;
  hla_register_pipe_route(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const HlaPipeRouteState& st = hla_pipe_route_state();
  EXPECT_EQ(st.count, 3);
  EXPECT_EQ(st.bodies, (std::vector<I32>{1, 3, 5}));
  ASSERT_EQ(f.named("REGISTEROBJ").size(), 1u);
  EXPECT_EQ(f.named("REGISTEROBJ")[0].texts[0], "fentar" + std::string(114, ' ') + "_soil");
  const auto init = f.named("INITIALIZEOBJA")[0].ints;
  EXPECT_EQ(std::vector<I32>(init.end() - 4, init.end()), (std::vector<I32>{3, 6, 12, 1}));
  const I32 object = hla_objects().pipe_route;

  f.calls.clear();
  hla_first_values_pipe_route(r.records(), kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(names(f), (std::vector<std::string>{"UPDATEINTA systemInfo", "UPDATEDPA pointXY",
                                                "UPDATEDPA pointZInc", "UPDATEINTA pointZIncInfo",
                                                "SENDOBJUPDATES", "DIVESTAO pointZInc",
                                                "DIVESTAO pointZIncInfo"}));
  EXPECT_EQ(f.calls[0].ints, (std::vector<I32>{object, f.calls[0].ints[1], 3, 3, 1}));
  // Positions rounded to single precision.
  const auto s = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  EXPECT_EQ(f.calls[1].reals, (std::vector<double>{s(0.1), -2.0, s(0.1 * 3), -6.0, s(0.1 * 5), -10.0}));
  EXPECT_EQ(f.calls[2].reals, std::vector<double>(12, 0.0));
  EXPECT_EQ(f.calls[3].ints.back(), 0);

  // Steps 2 to 5: nothing new arrives; the counter is 5 in the call before step 5.
  const View1<float> rsml(r.rsml);
  // Body 3's reals start at 61, so this is element 72; the 7 must survive the steps in which
  // nothing arrives.
  rsml(60 + 1 + 11) = 7.0f;  // body 3's increment word
  for (I32 n = 2; n <= 5; ++n) {
    f.calls.clear();
    UPD_HLA_SOIL(Records::kNikbdy, r.kbdy, 5, r.state, r.rsml, kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(names(f), (std::vector<std::string>{"ISAUPDATED pointZInc",
                                                  "UPDATEINTA systemInfo", "UPDATEDPA pointXY",
                                                  "SENDOBJUPDATES"}));
    EXPECT_EQ(f.calls[1].ints.back(), n);
  }
  EXPECT_EQ(rsml(60 + 1 + 11), 7.0f);
  // A new pointZInc: the first of each body's four values goes to RSML (KBDY word 70) + 11.
  View1<double>(r.state)(12 * 4 + 1) = 4.5;  // body 5 moved
  // The 9s mark values that must not be used: taking a neighbour of a body's first value would put
  // a 9 in RSML.
  f.set_dp(object, "pointZInc", {0.25, 9, 9, 9, 0.5, 9, 9, 9, 0.75, 9, 9, 9});
  f.mark_updated(object, "pointZInc");
  f.calls.clear();
  UPD_HLA_SOIL(Records::kNikbdy, r.kbdy, 5, r.state, r.rsml, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(rsml(0 + 1 + 11), 0.25f);
  EXPECT_EQ(rsml(60 + 1 + 11), 0.5f);
  EXPECT_EQ(rsml(120 + 1 + 11), 0.75f);
  EXPECT_EQ(rsml(30 + 1 + 11), 0.0f);  // body 2 is no soil body
  // Reading the new value adds a call after the update query, so systemInfo is now at index 2
  // instead of 1.
  EXPECT_EQ(f.calls[2].ints.back(), 6);
  // These are unrounded doubles. The product 0.1 * 3 is spelled out because it differs from the
  // literal 0.3.
  EXPECT_EQ(f.calls[3].reals, (std::vector<double>{0.1, -2.0, 0.1 * 3, -6.0, 4.5, -10.0}));

  // A refused call: the two texts and -1.
  f.refuse(f.counted + 1, -2, "soil refused", "soil detail");
  UPD_HLA_SOIL(Records::kNikbdy, r.kbdy, 5, r.state, r.rsml, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     soil refused\n     soil detail\n")) << output();
}

TEST_F(HlaPipeRouteTest, WithoutSoilBodiesNothingIsRegisteredOrSent) {
  Records r = soil_system();
  // The types stay 3, so the cleared word alone has to rule these bodies out; body 4 still has its
  // word set but is of type 1.
  for (I32 b : {1, 3, 5}) r.body(b)(kb::kSoilWord) = 0;
  FakeFederation f;
  hla_test_records::model_handles(f);
  I32 ierr = 9;
  hla_register_pipe_route(r.records(), kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  hla_first_values_pipe_route(r.records(), kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  // The status handed in is not handed back.
  ierr = 5;
  UPD_HLA_SOIL(Records::kNikbdy, r.kbdy, 5, r.state, r.rsml, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(f.calls.empty());
  // Registration returned before it could store an object number.
  EXPECT_EQ(hla_objects().pipe_route, -1);
}

}  // namespace
}  // namespace orva::hla_pipe_route_test
