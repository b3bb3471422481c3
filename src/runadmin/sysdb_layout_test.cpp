#include "runadmin/sysdb_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"

namespace orva::sysdb_layout_test {
namespace {

using I32 = std::int32_t;

// A record view takes its own kind's words and nothing else: a bare number, a word of another
// record, or a word of the same namespace's other record kind does not compile.
using KbdyRecord = decltype(sysdb::record(sysdb::kbdy::kLayout, View1<I32>{}, 1, 1));
using KdynRecord = decltype(layout::record_at(sysdb::kdyn::kLayout, View1<I32>{}, 0));
static_assert(std::is_invocable_v<KbdyRecord, decltype(sysdb::kbdy::NELM)>);
static_assert(std::is_invocable_v<KbdyRecord, decltype(sysdb::kbdy::kRdhfStart)>);  // its groups
static_assert(!std::is_invocable_v<KbdyRecord, int>);
static_assert(!std::is_invocable_v<KbdyRecord, I32>);
static_assert(!std::is_invocable_v<KbdyRecord, decltype(sysdb::irbdy::kDriftForces)>);
static_assert(!std::is_invocable_v<KbdyRecord, decltype(sysdb::kdyn::kController)>);
static_assert(std::is_invocable_v<KdynRecord, decltype(sysdb::kdyn::kController)>);
static_assert(!std::is_invocable_v<KdynRecord, decltype(sysdb::kbdy::kDpRecord)>);
static_assert(!std::is_invocable_v<KdynRecord, decltype(sysdb::kdyn::users::kControllerUser)>);
static_assert(!std::is_invocable_v<KdynRecord, std::int64_t>);
// A word is no number: it reads as its position only through position(), so a plain view
// refuses it too. Array numbers stay numbers.
static_assert(!std::is_convertible_v<decltype(sysdb::kdyn::kController), I32>);
static_assert(!std::is_convertible_v<decltype(sysdb::kdwa::kSourceBody), std::int64_t>);
static_assert(!std::is_invocable_v<View1<I32>, decltype(sysdb::kdyn::kController)>);
static_assert(std::is_convertible_v<decltype(sysdb::ipdms::KBDY), I32>);
// Offsets count from the record's first word: word 0 of a record at offset 4 is element 5.
static_assert([] {
  std::array<I32, 12> a{};
  a[4] = 7;
  return layout::record_at(sysdb::kdwa::kLayout, View1<I32>(a), 4)(sysdb::kdwa::kRefPoints);
}() == 7);

// Thruster, line and coupling records: both thruster formats and the first model's words read
// one record; the line record takes its system words; a coupling's words of every kind read one
// record, and the reals counted from their first word refuse the offsets from it.
using RthrRecord = decltype(sysdb::record(sysdb::rthr::kLayout, View1<float>{}, 1, 1));
static_assert(std::is_invocable_v<RthrRecord, decltype(sysdb::rthr::kRiseTime)>);
static_assert(std::is_invocable_v<RthrRecord, decltype(sysdb::rthr2::DIAM)>);
static_assert(std::is_invocable_v<RthrRecord, decltype(sysdb::rthr::max_thrust(2))>);
static_assert(!std::is_invocable_v<RthrRecord, int>);
static_assert(!std::is_invocable_v<RthrRecord, decltype(sysdb::kthr::kLimitSet)>);
using KthrRecord = decltype(layout::record_at(sysdb::kthr::kLayout, View1<I32>{}, 0));
static_assert(std::is_invocable_v<KthrRecord, decltype(sysdb::kthr2::ITMOD)>);
static_assert(!std::is_invocable_v<KthrRecord, I32>);
static_assert(!std::is_invocable_v<KthrRecord, decltype(sysdb::kelm::NSEGM)>);
using LineRecord = decltype(sysdb::record(sysdb::gline::kRecordLayout, View1<I32>{}, 1, 1));
static_assert(std::is_invocable_v<LineRecord, decltype(sysdb::gline::LRELV)>);
static_assert(std::is_invocable_v<LineRecord, decltype(sysdb::gline::NCUR)>);
static_assert(!std::is_invocable_v<LineRecord, int>);
static_assert(!std::is_invocable_v<LineRecord, decltype(sysdb::gline::kLineNodeMap)>);
using KcplRecord = decltype(sysdb::record(sysdb::kcpl::kLayout, View1<I32>{}, 1, 1));
static_assert(std::is_invocable_v<KcplRecord, decltype(sysdb::kcpl::wire::kHlaName1)>);
static_assert(std::is_invocable_v<KcplRecord, decltype(sysdb::kcpl::kFailureMode)>);
static_assert(!std::is_invocable_v<KcplRecord, int>);
static_assert(!std::is_invocable_v<KcplRecord, decltype(sysdb::kbdy::NELM)>);
using RcplRecord =
    decltype(layout::record_at(sysdb::rcpl::words::kCommonLayout, View1<double>{}, 0));
static_assert(std::is_invocable_v<RcplRecord, decltype(sysdb::rcpl::words::wire::kTension)>);
static_assert(!std::is_invocable_v<RcplRecord, decltype(sysdb::rcpl::wire::kEnd1X)>);
static_assert(!std::is_invocable_v<RcplRecord, I32>);
using KelmRecord = decltype(sysdb::record(sysdb::kelm::kLayout, View1<I32>{}, 1, 1));
static_assert(std::is_invocable_v<KelmRecord, decltype(sysdb::kelm_catenary::IBOTCO)>);
static_assert(std::is_invocable_v<KelmRecord, decltype(sysdb::kelm::fender::kContactState)>);
static_assert(!std::is_invocable_v<KelmRecord, int>);
static_assert(!std::is_invocable_v<KelmRecord, decltype(sysdb::relm::kPretension)>);
// The system counters take the words of every list that names one of them, the run parameters
// and the other run records take their own, and none takes a number or another record's word.
template <const auto& table, class T = I32>
using RecordOf = decltype(layout::record_view(table, View1<T>{}));
static_assert(std::is_same_v<RecordOf<sysdb::isys::kLayout>,
                             layout::RecordOf<sysdb::isys_reader::kLayout, I32>>);
using IsysRecord = RecordOf<sysdb::isys::kLayout>;
static_assert(std::is_invocable_v<IsysRecord, decltype(sysdb::isys::NBDY)>);
static_assert(std::is_invocable_v<IsysRecord, decltype(sysdb::isys_reader::kDpInUse)>);
static_assert(std::is_invocable_v<IsysRecord, decltype(sysdb::isys_body::kTrfDirections)>);
static_assert(std::is_invocable_v<IsysRecord, decltype(sysdb::isys_static::kCoupledAnalysis)>);
static_assert(std::is_invocable_v<IsysRecord, decltype(sysdb::isys_saved::kBodySystem)>);
static_assert(std::is_invocable_v<IsysRecord, decltype(dynarr::isys::kSolverKind)>);
static_assert(std::is_invocable_v<IsysRecord, decltype(dynarr::isys::kDpWords)>);
static_assert(std::is_invocable_v<IsysRecord, decltype(dynarr::isys::kDriftReference)>);
static_assert(!std::is_invocable_v<IsysRecord, int>);
static_assert(!std::is_invocable_v<IsysRecord, I32>);
static_assert(!std::is_invocable_v<IsysRecord, decltype(sysdb::kbdy::NELM)>);
static_assert(!std::is_invocable_v<IsysRecord, decltype(sysdb::ipdms::ISYS)>);
static_assert(!std::is_invocable_v<IsysRecord, decltype(dynarr::simpar::kWindState)>);
static_assert(!std::is_invocable_v<decltype(&IsysRecord::get_or), IsysRecord, int, I32>);
using EnvRecord = RecordOf<sysdb::env::kLayout, float>;
static_assert(std::is_invocable_v<EnvRecord, decltype(sysdb::env::GRAV)>);
static_assert(std::is_invocable_v<EnvRecord, decltype(sysdb::env::kWavePeriod)>);
static_assert(!std::is_invocable_v<EnvRecord, int>);
static_assert(!std::is_invocable_v<EnvRecord, decltype(dynarr::intreal::DT)>);
using SimparRecord = RecordOf<dynarr::simpar::kLayout>;
static_assert(std::is_invocable_v<SimparRecord, decltype(dynarr::simpar::kWindState)>);
static_assert(!std::is_invocable_v<SimparRecord, int>);
static_assert(!std::is_invocable_v<SimparRecord, decltype(dynarr::intint::NTCL)>);
static_assert(!std::is_invocable_v<SimparRecord, decltype(sysdb::isys::IWISTA)>);
using IntintRecord = RecordOf<dynarr::intint::kLayout>;
static_assert(std::is_invocable_v<IntintRecord, decltype(dynarr::intint::NTCL)>);
static_assert(std::is_invocable_v<IntintRecord, decltype(intpar::kLastBlockValues)>);
static_assert(!std::is_invocable_v<IntintRecord, int>);
static_assert(!std::is_invocable_v<IntintRecord, decltype(dynarr::intreal::DT)>);
static_assert(!std::is_invocable_v<IntintRecord, decltype(dynarr::simpar::NT)>);
using IntrealRecord = RecordOf<dynarr::intreal::kLayout, float>;
static_assert(std::is_invocable_v<IntrealRecord, decltype(dynarr::intreal::DT)>);
static_assert(!std::is_invocable_v<IntrealRecord, int>);
static_assert(!std::is_invocable_v<IntrealRecord, decltype(dynarr::intint::ISTART)>);
using DriftRecord = RecordOf<dynarr::kDriftLayout, float>;
static_assert(std::is_invocable_v<DriftRecord, decltype(dynarr::kDriftYaw)>);
static_assert(!std::is_invocable_v<DriftRecord, int>);
static_assert(!std::is_invocable_v<DriftRecord, decltype(dynarr::kDriftRecords)>);
static_assert(!std::is_invocable_v<DriftRecord, decltype(sysdb::irbdy::kDriftForces)>);
using TsfKeyRecord = RecordOf<tsf_key::kLayout>;
static_assert(std::is_invocable_v<TsfKeyRecord, decltype(tsf_key::kTsfMark)>);
static_assert(std::is_invocable_v<TsfKeyRecord, decltype(keyed::kWriterUnit)>);
static_assert(!std::is_invocable_v<TsfKeyRecord, int>);
static_assert(!std::is_invocable_v<TsfKeyRecord, decltype(intpar::kBlocks)>);
using WindStateRecord = decltype(sysdb::record(sysdb::iwinpa::kLayout, View1<I32>{}, 1, 1));
static_assert(std::is_invocable_v<WindStateRecord, decltype(sysdb::iwinpa::kType)>);
static_assert(!std::is_invocable_v<WindStateRecord, int>);
static_assert(!std::is_invocable_v<WindStateRecord, decltype(sysdb::rwinpa::kVelocity)>);

// The index check's report of a range refused or stopped on `line` of this file.
std::string report(const std::string& range, int line) {
  return " *** INDEX RANGE " + range + " OUTSIDE 1..12 AT src/runadmin/sysdb_layout_test.cpp:" +
         std::to_string(line) + "\n";
}

// Record k of n words of a 12-word array: words (k - 1) n + 1..k n when they lie in the array,
// refused otherwise, a start beyond the 32-bit range included (it must not wrap into the array).
TEST(SysdbRecordTest, RecordsInsideTheArrayAndRefusedOnes) {
  std::array<I32, 12> words{};
  const View1<I32> array(words);
  struct Case {
    std::int64_t k;
    I32 nwords;
    I32 first;  // 0: refused
  };
  constexpr std::int64_t kWrap = std::int64_t{1} << 32;  // k - 1 = 2^32 + 4: start 5 if wrapped
  const Case cases[] = {
      {1, 4, 1},     {3, 4, 9},  {1, 12, 1},  {4, 3, 10}, {2, 0, 1}, {13, 0, 1},
      {4, 4, 0},     {0, 4, 0},  {13, 1, 0},  {1, 13, 0}, {1, -1, 0},
      {kWrap + 5, 1, 0},         {std::numeric_limits<std::int32_t>::max(), 12, 0},
  };
  for (const Case& c : cases) {
    I32 ierr = 0;
    ::testing::internal::CaptureStderr();
    const View1<I32> refusing = sysdb::record(array, c.k, c.nwords, ierr);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (c.first > 0) {
      const View1<I32> stopping = sysdb::record(array, c.k, c.nwords);
      EXPECT_EQ(stopping.data(), words.data() + (c.first - 1)) << c.k << " " << c.nwords;
      EXPECT_EQ(stopping.size(), c.nwords) << c.k << " " << c.nwords;
      EXPECT_EQ(refusing.data(), stopping.data());
      EXPECT_EQ(refusing.size(), c.nwords);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_TRUE(refusing.empty()) << c.k << " " << c.nwords;
      EXPECT_EQ(ierr, -1) << c.k << " " << c.nwords;
      EXPECT_NE(printed.find(" OUTSIDE 1..12 AT src/runadmin/sysdb_layout_test.cpp:"),
                std::string::npos)
          << printed;
    }
  }
  // The report names the record's words and the caller's line.
  I32 ierr = 0;
  ::testing::internal::CaptureStderr();
  (void)sysdb::record(array, 4, 4, ierr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), report("13..16", __LINE__ - 1));
}

// The same report as a pattern for a death test.
std::string pattern(const std::string& text) {
  std::string escaped;
  for (const char ch : text) {
    if (ch == '*' || ch == '.') escaped += '\\';
    escaped += ch;
  }
  return escaped;
}

// A record reads its words where its kind counts them: KBDY by word number, KDYN by offset from
// the record's first word (offset 0 is word 1).
TEST(SysdbRecordTest, TypedRecordsReadTheirWordsInTheirBase) {
  std::array<I32, 200> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<I32>(i + 1);
  const View1<I32> array(words);
  // Body 2 of 80-word records: word NELM (71) of it is array word 80 + 71.
  const auto body = sysdb::record(sysdb::kbdy::kLayout, array, 2, 80);
  EXPECT_EQ(body(sysdb::kbdy::NELM), 151);
  EXPECT_EQ(body.at(sysdb::kbdy::kName, 1), 82);
  // A KDYN record 10 words into the array: offset p is array word 10 + p + 1.
  const auto dp = layout::record_at(sysdb::kdyn::kLayout, array, 10);
  EXPECT_EQ(dp(sysdb::kdyn::kController), 10 + sysdb::kdyn::kController.position() + 1);
}

TEST(SysdbRecordDeathTest, ARecordOutsideTheArrayStops) {
  std::array<I32, 12> words{};
  const View1<I32> array(words);
  EXPECT_DEATH((void)sysdb::record(array, 4, 4), pattern(report("13..16", __LINE__)));
}

}  // namespace
}  // namespace orva::sysdb_layout_test
