#include "runadmin/dp_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <type_traits>

#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"

namespace orva::dp_records_test {
namespace {

using I32 = std::int32_t;
namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;

// The positioning records' views take their own kind's words and nothing else: a bare number,
// a word of the other record, of another record family or of a block inside the record does
// not compile.
using KdynView = kd::Record<I32>;
using RdynView = rd::Record<float>;
using PidView = rd::pid::Record<float>;
using KalmanView = rd::kalman::Record<float>;
using ThrusterView = rd::thruster::Record<float>;
static_assert(std::is_invocable_v<KdynView, decltype(kd::kListCount)>);
static_assert(std::is_invocable_v<KdynView, decltype(kd::hawser_block(0))>);
static_assert(!std::is_invocable_v<KdynView, int>);
static_assert(!std::is_invocable_v<KdynView, std::int64_t>);
static_assert(!std::is_invocable_v<KdynView, decltype(rd::kReference)>);
static_assert(!std::is_invocable_v<KdynView, decltype(kd::users::kControllerUser)>);
static_assert(!std::is_invocable_v<KdynView, decltype(sysdb::kbdy::kDpRecord)>);
static_assert(std::is_invocable_v<RdynView, decltype(rd::kThrusterTotal)>);
static_assert(!std::is_invocable_v<RdynView, int>);
static_assert(!std::is_invocable_v<RdynView, decltype(kd::kReference)>);
static_assert(!std::is_invocable_v<RdynView, decltype(rd::pid::kWaveFilterStrength)>);
static_assert(std::is_invocable_v<PidView, decltype(rd::pid::kWaveFilterStrength)>);
static_assert(!std::is_invocable_v<PidView, int>);
static_assert(!std::is_invocable_v<PidView, decltype(rd::kControllerBlock)>);
static_assert(!std::is_invocable_v<PidView, decltype(rd::kalman::kDrag)>);
static_assert(std::is_invocable_v<KalmanView, decltype(rd::kalman::kStartPeriod)>);
static_assert(!std::is_invocable_v<KalmanView, int>);
static_assert(!std::is_invocable_v<KalmanView, decltype(rd::kalman::line::kAnchor)>);
static_assert(!std::is_invocable_v<KalmanView, decltype(rd::thruster::kDirection)>);
static_assert(std::is_invocable_v<ThrusterView, decltype(rd::thruster::kDirection)>);
static_assert(!std::is_invocable_v<ThrusterView, I32>);
static_assert(!std::is_invocable_v<ThrusterView, decltype(rd::kReference)>);

// Each view reads its words where the records hold them: a record of word numbers 1..n read
// through the views returns the record word numbers that the positioning data groups give.
TEST(DpRecordsTest, ViewsReadTheRecordWordsTheDataGroupsFill) {
  std::array<I32, 60> ints{};
  std::array<float, 200> reals{};
  for (std::size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<I32>(i + 1);
  for (std::size_t i = 0; i < reals.size(); ++i) reals[i] = static_cast<float>(i + 1);
  // The body's records start at array word 11 (KBDY words 72 and 73 hold 11).
  const auto kdyn = layout::record_at(kd::kLayout, View1<I32>(ints), 10);
  const auto rdyn = layout::record_at(rd::kLayout, View1<float>(reals), 10);
  const auto word = [](I32 w) { return 10 + w; };
  const auto real = [](I32 w) { return static_cast<float>(10 + w); };
  // KDYN: controller type word 2, the allocation flags 15-17, NNL 23, the library users 18.
  EXPECT_EQ(kdyn(kd::kController), word(2));
  EXPECT_EQ(kdyn.at(kd::kAllocationFlags, 2), word(17));
  EXPECT_EQ(kdyn(kd::kListCount), word(23));
  EXPECT_EQ(kdyn(kd::user_word(kd::users::kControllerUser)), word(18));
  // With NNL 2 and NH 1: NH at word 24 + 2 NNL, hawser 1's coupling at 23 + 2 NNL + 3, and the
  // controlled thrusters' count at 25 + 2 NNL + 3 NH.
  const auto ih = kd::hawser_block(2);
  EXPECT_EQ(kdyn(ih), word(28));
  EXPECT_EQ(kdyn.at(ih, kd::hawser_coupling(1)), word(30));
  EXPECT_EQ(kdyn.at(ih, kd::thruster_count(1)), word(32));
  EXPECT_EQ(layout::get_or(kdyn, kd::kListCount, kd::hawser_count_from_list(2), -1), word(28));
  EXPECT_EQ(layout::get_or(kdyn, kd::kListCount, 1000, -1), -1);
  EXPECT_EQ(layout::word_or(View1<I32>(ints), 11, kd::kController, -1), 12);
  // RDYN: the set-point words 1-3, the positioned point 4-5, the initial forces 13-15.
  EXPECT_EQ(rdyn(rd::kReference), real(1));
  EXPECT_EQ(rdyn.at(rd::kReferencePoint, 1), real(5));
  EXPECT_EQ(rdyn.at(rd::kIntegralStart, 2), real(15));
  // The first format's PID block: block word k at RDYN word 45 + k.
  const auto pid =
      layout::record_at(rd::pid::kLayout, rdyn.words(), rd::kControllerBlock.position());
  EXPECT_EQ(pid(rd::pid::kPositionGain), real(46));
  EXPECT_EQ(pid(rd::pid::kWaveFilterFrequency), real(55));
  EXPECT_EQ(pid.at(rd::pid::kFilterFrequency, 2), real(58));
  EXPECT_EQ(pid(rd::pid::kWaveFilterStrength), real(59));
  // The first format's Kalman filter from IP = 46: TSTA at IP + 4, AMX at IP + 15, RKX1 at
  // IP + 24, the first line at IP + 42.
  const auto kalman =
      layout::record_at(rd::kalman::kLayout, rdyn.words(), rd::kControllerBlock.position());
  EXPECT_EQ(kalman(rd::kalman::kStartPeriod), real(50));
  EXPECT_EQ(kalman(rd::kalman::kMasses), real(61));
  EXPECT_EQ(kalman(rd::kalman::kFilterGains), real(70));
  EXPECT_EQ(kalman(rd::kalman::kLines), real(88));
  // Line data from P(1) = 88: X0, Y0, X1, Y1, then the lengths.
  const auto line = layout::record_at(rd::kalman::line::kLayout, rdyn.words(), 88 - 1);
  EXPECT_EQ(line.at(rd::kalman::line::kAttachment, 1), real(91));
  EXPECT_EQ(line(rd::kalman::line::kTable), real(92));
  // The second format's thruster l block from RDYN word 40 + 11 (l - 1): DIR at j = 3, the
  // largest force at j = 5.
  const auto second = layout::record_view(
      rd::thruster::kLayout, rdyn.from(rd::kThrusterBlocks, rd::kThrusterBlockWords));
  EXPECT_EQ(second(rd::thruster::kDirection), real(54));
  EXPECT_EQ(second.at(rd::thruster::kForceRange, 1), real(56));
  EXPECT_EQ(second(rd::thruster::kWeightFactor), real(61));
}

}  // namespace
}  // namespace orva::dp_records_test
