#include "extlink/ext_states.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/test_support.h"
#include "extlink/user_libraries.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_test_fixture.h"

namespace orva::ext_states_test {
namespace {

namespace es = EXTSTATES;
namespace is = EXTSTATES::istate;
namespace rs = EXTSTATES::rstate;

constexpr std::int32_t kPrintUnit = 6;

class ExtStatesTest : public test_support::FolderConsoleTest {};

// Marks one element of every array of a group.
void mark_groups(float body, float slot, float element) {
  es::EXT_BODY_R108()(108, es::allocated().nb) = body;
  es::EXT_BODY_FORCES()(1, 1) = body;
  es::EXTFUNC_TABLE()(es::allocated().ns, 4) = static_cast<std::int32_t>(slot);
  es::EXTFUNC_LIBNAMES()(1) = "user.so";
  es::EXT_ELEM_CUR()(3, es::allocated().ne) = element;
}

TEST_F(ExtStatesTest, GroupsStartZeroedAndOnlyGrow) {
  std::int32_t ierr = 0;
  es::ALLOCATE_STOR(2, 29, 5, 4, 4, kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(es::allocated().nb, 2);
  EXPECT_EQ(es::allocated().ns, 5);
  EXPECT_EQ(es::allocated().ne, 4);
  EXPECT_EQ(es::allocated().name_words, 30);
  EXPECT_EQ(es::EXT_BODY_FORCES().rows(), 6 * 29);
  for (double v : es::EXT_BODY_D12B().column(2)) EXPECT_EQ(v, 0.0);
  for (std::int32_t j = 1; j <= 5; ++j) {
    EXPECT_EQ(es::EXTFUNC_HANDLES()(j), nullptr);
    EXPECT_EQ(es::EXTFUNC_TABLE()(j, 4), 0);
    EXPECT_TRUE(es::EXTFUNC_LIBNAMES()(j).blank());
  }
  EXPECT_EQ(es::EXT_ELEM_POS()(3, 4), 0.0F);
  for (std::int32_t w : es::EXT_ISTATE()) EXPECT_EQ(w, 0);
  mark_groups(1.5F, 7.0F, 2.5F);
  const float* body_storage = es::EXT_BODY_R108().data();

  // The same or smaller counts keep storage and contents.
  es::ALLOCATE_STOR(1, 29, 5, 2, 4, kPrintUnit, ierr);
  EXPECT_EQ(es::allocated().nb, 2);
  EXPECT_EQ(es::EXT_BODY_R108().data(), body_storage);
  EXPECT_EQ(es::EXT_BODY_R108()(108, 2), 1.5F);
  EXPECT_EQ(es::EXT_ELEM_CUR()(3, 4), 2.5F);

  // More bodies: only the body group is allocated again, zeroed.
  es::ALLOCATE_STOR(3, 29, 5, 4, 4, kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(es::allocated().nb, 3);
  EXPECT_EQ(es::EXT_BODY_R108()(108, 2), 0.0F);
  EXPECT_EQ(es::EXT_BODY_FORCES()(1, 1), 0.0F);
  EXPECT_EQ(es::EXTFUNC_TABLE()(5, 4), 7);
  EXPECT_EQ(es::EXTFUNC_LIBNAMES()(1), "user.so");
  EXPECT_EQ(es::EXT_ELEM_CUR()(3, 4), 2.5F);

  // Nothing is marked after an allocation: freeing the marked groups keeps everything.
  es::DEALLOCATE_STOR(kPrintUnit, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(es::EXTFUNC_TABLE()(5, 4), 7);
  EXPECT_TRUE(output().empty());
}

TEST_F(ExtStatesTest, NamesWithoutCharactersPerWordAreRefused) {
  std::int32_t ierr = 0;
  es::ALLOCATE_STOR(1, 1, 3, 1, 0, kPrintUnit, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - ALLOCATE_STOR"));
  EXPECT_TRUE(shown("*** AT OR NEAR LABEL  220, IERR =   -1"));
  EXPECT_EQ(es::allocated().ns, 0);
}

// A system data base with the source arrays of the per-body copies, each value telling its
// array and place.
class ExtStatesCopyTest : public ExtStatesTest {
 protected:
  static constexpr std::int32_t kBodies = 3;
  static constexpr std::int32_t kNikbdy = 12;

  void SetUp() override {
    ExtStatesTest::SetUp();
    layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(db_.isys()))(sysdb::isys::NBDY) =
        kBodies;
    // The copies address arrays by number through the table; where the store keeps them does
    // not matter.
    const View1 table(table_);
    table(81) = db_.place_int(81, 7 * kBodies);
    fill(db_.ints(81, 7 * kBodies), 81, 7);
    table(24) = db_.place_real(24, 3 * kBodies);
    fill(db_.reals(24, 3 * kBodies), 24, 3);
    table(662) = db_.place_real(90, 108 * kBodies);
    fill(db_.reals(90, 108 * kBodies), 662, 108);
    const std::int32_t doubles[][3] = {
        {91, 661, 12}, {92, 664, 9}, {93, 666, 6}, {94, 715, 6}, {95, 684, 12}};
    for (const auto& [entry, array, values] : doubles) {
      table(array) = db_.place_double(entry, values * kBodies);
      fill(db_.doubles(entry, values * kBodies), array, values);
    }
    for (std::int32_t i = 1; i <= kBodies; ++i) {
      const auto kbdy =
          sysdb::record(sysdb::kbdy::kLayout, View1<std::int32_t>(kbdy_), i, kNikbdy);
      kbdy(sysdb::kbdy::IBDTYP) = 100 + i;
      kbdy(sysdb::kbdy::kGravity) = 200 + i;
    }
  }

  static float value(std::int32_t array, std::int32_t k, std::int32_t i) {
    return static_cast<float>(array * 1000 + 100 * i + k);
  }

  template <class T>
  static void fill(std::span<T> v, std::int32_t array, std::int32_t values) {
    const Matrix1<T> m(v, values, kBodies);
    for (std::int32_t i = 1; i <= kBodies; ++i)
      for (std::int32_t k = 1; k <= values; ++k) m(k, i) = static_cast<T>(value(array, k, i));
  }

  void upd_sta(std::int32_t nbdy) {
    es::UPD_EXT_STA(db_.store(), db_.rv().all(), table_, kNikbdy, kbdy_, 2, nbdy, 1, 1, 1.0F,
                    1.025F, 0.00125F, 9.81F, 150.0F);
  }
  void upd_dyn(float time) {
    es::UPD_EXT_DYN(db_.store(), db_.rv().all(), table_, time, 7, 2, 3, 4);
  }

  // Whether body i's columns hold its values.
  static bool copied(std::int32_t i) {
    return es::EXT_BODY_K7()(7, i) == value(81, 7, i) &&
           es::EXT_BODY_R3()(3, i) == value(24, 3, i) &&
           es::EXT_BODY_R108()(108, i) == value(662, 108, i) &&
           es::EXT_BODY_D12A()(12, i) == value(661, 12, i) &&
           es::EXT_BODY_D9()(9, i) == value(664, 9, i) &&
           es::EXT_BODY_ACC6()(6, i) == value(666, 6, i) &&
           es::EXT_BODY_D6()(1, i) == value(715, 1, i) &&
           es::EXT_BODY_D12B()(12, i) == value(684, 12, i);
  }

  // A loaded library in slot 1: a user routine could now read the copies.
  static void load_reader() {
    std::int32_t status = 0;
    LOAD_EXTFUNC(es::EXTFUNC_HANDLES()(1), status, ORVA_USER_LIBRARY_ALL, "hcomp_");
    ASSERT_EQ(status, 0);
  }

  testing::SysDbFixture db_{20000};
  std::vector<std::int32_t> table_ = std::vector<std::int32_t>(800, 0);
  std::vector<std::int32_t> kbdy_ = std::vector<std::int32_t>(kNikbdy * kBodies, 0);
};

TEST_F(ExtStatesCopyTest, StaticRunFillsTheBlocksAndClearsTheStepWords) {
  std::int32_t ierr = 0;
  es::ALLOCATE_STOR(kBodies, 29, 4, 2, 4, kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0);
  upd_dyn(5.0F);
  const auto w = es::istate_record();
  const auto r = es::rstate_record();
  EXPECT_EQ(w(is::kStep), 7);
  EXPECT_EQ(w(is::kSubstep), 2);
  EXPECT_EQ(w(is::kFlag), 1);  // the lowest bit of 3
  EXPECT_EQ(w(is::kIterations), 4);
  EXPECT_EQ(r(rs::kTime), 5.0F);

  upd_sta(kBodies);
  EXPECT_EQ(w(is::kProgram), 2);
  EXPECT_EQ(w(is::kBodies), kBodies);
  EXPECT_EQ(w(is::kSteps), 1);
  EXPECT_EQ(w(is::kSubsteps), 1);
  for (const auto word : {is::kStep, is::kSubstep, is::kFlag, is::kIterations}) {
    EXPECT_EQ(w(word), 0) << word.position();
  }
  EXPECT_EQ(w(is::kGroupOrdinal), 0);
  EXPECT_EQ(w(is::kGroupSize), 0);
  EXPECT_EQ(r(rs::kTime), 0.0F);
  EXPECT_EQ(r(rs::kTimeStep), 1.0F);
  EXPECT_EQ(r(rs::kGrav), 9.81F);
  EXPECT_EQ(r(rs::kRhow), 1.025F);
  EXPECT_EQ(r(rs::kRhoa), 0.00125F);
  EXPECT_EQ(r(rs::kDepth), 150.0F);
  for (std::int32_t i = 1; i <= kBodies; ++i) EXPECT_TRUE(copied(i)) << i;

  es::UPD_EXT_BODY(3);
  EXPECT_EQ(w(is::kBody), 3);
  EXPECT_EQ(w(is::kBodyType), 103);
  EXPECT_EQ(w(is::kBodyGravity), 203);
  es::UPD_EXT_IMODE(4);
  EXPECT_EQ(w(is::kMode), 4);
  EXPECT_EQ(w.words()(15), 0);
  EXPECT_EQ(w.words()(16), 0);
}

TEST_F(ExtStatesCopyTest, CopiesStayWithinTheBodiesCountedAndAllocated) {
  std::int32_t ierr = 0;
  // Array 11 counts three bodies, the storage holds two: two columns are copied, no more.
  es::ALLOCATE_STOR(2, 1, 1, 1, 4, kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0);
  load_reader();
  upd_sta(kBodies);
  EXPECT_TRUE(copied(1));
  EXPECT_TRUE(copied(2));
  EXPECT_EQ(es::EXT_BODY_KW5()(2), 102);
  EXPECT_EQ(es::EXT_BODY_KW5().size(), 2);

  // No bodies in array 11: the copies keep what they hold.
  es::EXT_BODY_D6()(1, 1) = -7.0;
  layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(db_.isys()))(sysdb::isys::NBDY) = 0;
  upd_dyn(2.0F);
  EXPECT_EQ(es::EXT_BODY_D6()(1, 1), -7.0);
  EXPECT_EQ(es::rstate_record()(rs::kTime), 2.0F);

  // An array the data base does not hold leaves its copies alone.
  layout::record_view(sysdb::isys::kLayout, View1<std::int32_t>(db_.isys()))(sysdb::isys::NBDY) =
      kBodies;
  const View1 table(table_);
  table(715) = 0;
  upd_dyn(3.0F);
  EXPECT_EQ(es::EXT_BODY_D6()(1, 1), -7.0);
  EXPECT_EQ(es::EXT_BODY_D12A()(12, 1), value(661, 12, 1));
}

// The body update refreshes the copies only while a loaded library could read them; the step
// words and the time always.
TEST_F(ExtStatesCopyTest, BodyUpdateCopiesOnlyWhileALibraryIsLoaded) {
  std::int32_t ierr = 0;
  es::ALLOCATE_STOR(kBodies, 1, 2, 1, 4, kPrintUnit, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_FALSE(es::copies_read());
  // The static update copies with or without a library.
  upd_sta(kBodies);
  for (std::int32_t i = 1; i <= kBodies; ++i) EXPECT_TRUE(copied(i)) << i;

  // New values in the data base: word 12 of body 2's state, word 108 of body 3's mass record.
  const Matrix1<double> state(db_.doubles(91, 12 * kBodies), 12, kBodies);
  const Matrix1<float> masses(db_.reals(90, 108 * kBodies), 108, kBodies);
  state(12, 2) = -12.5;
  masses(108, 3) = -108.5F;
  upd_dyn(6.0F);
  EXPECT_EQ(es::istate_record()(is::kStep), 7);
  EXPECT_EQ(es::istate_record()(is::kIterations), 4);
  EXPECT_EQ(es::rstate_record()(rs::kTime), 6.0F);
  EXPECT_EQ(es::EXT_BODY_D12A()(12, 2), value(661, 12, 2));
  EXPECT_EQ(es::EXT_BODY_R108()(108, 3), value(662, 108, 3));

  load_reader();
  EXPECT_TRUE(es::copies_read());
  upd_dyn(6.2F);
  EXPECT_EQ(es::rstate_record()(rs::kTime), 6.2F);
  EXPECT_EQ(es::EXT_BODY_D12A()(12, 2), -12.5);
  EXPECT_EQ(es::EXT_BODY_R108()(108, 3), -108.5F);
  for (std::int32_t i = 1; i <= kBodies; ++i) {
    EXPECT_EQ(es::EXT_BODY_D9()(9, i), value(664, 9, i)) << i;
    EXPECT_EQ(es::EXT_BODY_K7()(7, i), value(81, 7, i)) << i;
  }

  // Released again: the copies stay as the last update left them.
  EXPECT_TRUE(d_module_free(es::EXTFUNC_HANDLES()(1)));
  EXPECT_FALSE(es::copies_read());
  state(12, 2) = 1.0;
  upd_dyn(6.4F);
  EXPECT_EQ(es::rstate_record()(rs::kTime), 6.4F);
  EXPECT_EQ(es::EXT_BODY_D12A()(12, 2), -12.5);
  EXPECT_TRUE(output().empty());
}

}  // namespace
}  // namespace orva::ext_states_test
