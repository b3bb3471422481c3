#include "syswriter/body_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::body_storage_test {
namespace {

using body_store_test::BodyStorage;

// The body index and status tables are records of their own kinds: neither takes a bare
// number, the other table's word, or a word of the data base's body record or read flags (the
// positions they share do not make them one record).
using IndexRecord = decltype(body_store::body_index(View1<std::int32_t>{}));
using StatusRecord = decltype(body_store::body_status(View1<const std::int32_t>{}));
static_assert(std::is_invocable_v<IndexRecord, decltype(body_store::BodyIdx::kDriftDofs)>);
static_assert(std::is_invocable_v<IndexRecord, decltype(body_store::BodyIdx::NELM)>);
static_assert(!std::is_invocable_v<IndexRecord, decltype(sysdb::kbdy::NELM)>);
static_assert(!std::is_invocable_v<IndexRecord, std::int32_t>);
static_assert(!std::is_invocable_v<IndexRecord, decltype(body_store::BodyStat::kDriftForces)>);
static_assert(!std::is_invocable_v<IndexRecord, decltype(body_store::control::kTextStart)>);
static_assert(std::is_invocable_v<StatusRecord, decltype(body_store::BodyStat::kDriftForceDofs)>);
static_assert(!std::is_invocable_v<StatusRecord, int>);
static_assert(!std::is_invocable_v<StatusRecord, decltype(body_store::BodyIdx::kDriftDofs)>);
static_assert(!std::is_invocable_v<StatusRecord, decltype(sysdb::kdyn::kController)>);
static_assert(!std::is_invocable_v<StatusRecord, decltype(sysdb::irbdy::kDriftForces)>);

TEST(BodyStorage, SlotsLieAtTheirCharacterOffsetsInTheBodyTexts) {
  BodyStorage s;
  EXPECT_EQ(s.control_rec()(body_store::control::kTextStart), 1250);
  EXPECT_EQ(s.control_rec()(body_store::control::kBodyIdxLength), 320);
  EXPECT_EQ(s.control_rec()(body_store::control::kBodyStatLength), 70);
  EXPECT_FLOAT_EQ(s.environment_rec()(body_store::environment::kGravity), 9.81f);
  const std::span<const std::int32_t> text = s.span<std::int32_t>(body_store::array::kText);
  // Mass: 180 characters = 45 words after word 1250; motion transfer functions 900 = 225.
  struct Case {
    std::int32_t offset, first_word;
  };
  for (const Case c : {Case{180, 1295}, Case{900, 1475}, Case{2460, 1865}}) {
    const auto slot = s.slot(c.offset);
    ASSERT_EQ(slot.size(), 30u) << c.offset;
    EXPECT_EQ(slot.data() - text.data() + 1, c.first_word) << c.offset;
  }
  s.describe(900, "Motion transfer functions", "from the panel model");
  EXPECT_EQ(body_store::description_line(s.slot(900), 1, 4),
            std::string("Motion transfer functions") + std::string(35, ' '));
  EXPECT_EQ(body_store::description_line(s.slot(900), 2, 4).substr(0, 20), "from the panel model");
  // The neighbouring slots keep their blanks.
  EXPECT_EQ(body_store::description_line(s.slot(780), 2, 4), std::string(60, ' '));
  // A slot that leaves the text storage is refused, not cut.
  EXPECT_TRUE(body_store::description_slot(text, 10900 - 20, 0, 4).empty());
  EXPECT_TRUE(body_store::description_slot(text, 1250, 180, 7).empty());
}

TEST(BodyStorage, ArraysNameTheGroupTheyBelongTo) {
  EXPECT_EQ(body_store::group_of_array(body_store::array::kAddedMassValues),
            body_store::BodyStat::kMassCoefficients.position());
  EXPECT_EQ(body_store::group_of_array(33), body_store::BodyStat::kMotionTrf.position());
  EXPECT_EQ(body_store::group_of_array(58), body_store::BodyStat::kDriftDamping.position());
  EXPECT_EQ(body_store::group_of_array(87), body_store::BodyStat::kQtf.position());
  EXPECT_EQ(body_store::group_of_array(20), 0);
  EXPECT_EQ(body_store::group_of_array(37), 0);
  EXPECT_EQ(layout::name_of(body_store::slot::kLayout, 2220), "kDriftDampingText");
}

}  // namespace
}  // namespace orva::body_storage_test
