/*
 * Builds a two-body system with one library user of each kind and runs the preparation, the
 * placing of the points and the current update on it. The fixture writes records, point table and
 * texts straight into the run's arrays, so its word positions must agree with those the code under
 * test computes. One test follows the whole sequence through slots, positions and currents; the
 * other two spoil a single entry each and check the status and the printed message.
 */
#include "dynamics/external_functions_run.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "dynamics/integration_test_run.h"
#include "extlink/ext_states.h"
#include "fields/felkor.h"
#include "records/keyed_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/id_map.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"

namespace orva::external_functions_run_test {
namespace {

using namespace test_system;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;

// The texts of the items begin after the system's 180 words and two body blocks of 860, so after
// word 180 + 2 * 860 = 1900.
constexpr I32 kBefore = 180, kNtxbdy = 860, kForceList = 151, kNikcpl = 40, kNikcpt = 30;
// Must fit in 120 characters, the length to which names are packed, or the comparison with the
// slots' names would fail.
const std::string kLibrary = ORVA_USER_LIBRARY_ALL;

// Two bodies with a library user of every kind: body 1's DP controller (user 1, one point) and
// EXTREF reference (user 2, two points) and its external force (user 3, one point), an external
// coupling between the bodies (user 4, two points), a winch with a library compensator on body 2
// (user 5, two points). All name the test library.
class ExternalFunctionsRunTest : public test_support::FolderConsoleTest {
 protected:
  std::unique_ptr<IntegrationRun> run_ = std::make_unique<IntegrationRun>(1'500'000);

  void SetUp() override {
    FolderConsoleTest::SetUp();
    BodySpec b1, b2;
    // One body starts above the surface and the other below, so the coupling's mean height, (2 -
    // 6) / 2 = -2, lies under water and is not cut to 0.
    b1.position = {10, 20, 2, 0, 0, 0};
    b2.position = {30, 40, -6, 0, 0, 0};
    RunSpec spec;
    spec.nsteps = 40;
    spec.nblk = 20;
    I32 ierr = 0;
    run_->prepare({b1, b2}, spec, ierr);
    ASSERT_EQ(ierr, 0);
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, run_->array<I32>(sysdb::ipdms::ISYS));
    isys(sr::kSystemTextWordCount) = kBefore;
    isys(sy::NTXBDY) = kNtxbdy;
    // One less than kForceList, so that the first entry of the external-force list is found at
    // word 151 of the body record.
    isys(sy::NFIXBD) = kForceList - 1;
    isys(sr::kExternalForceTotal) = 1;
    isys(sy::NCPL) = 1;
    isys(sy::NIKCPL) = kNikcpl;
    isys(sy::NCPT) = 1;
    isys(sy::NIKCPT) = kNikcpt;
    // The number of users, not the length of the array: DRLF itself has one word more, for the
    // leading 0.
    isys(sy::kDrlfWords) = 5;
    // Long enough for the last name used, the coupling's, which fills words 1991 to 2020.
    const View1<I32> texts = run_->define_array<I32>(sysdb::ipdms::kTexts, 2200, ierr);
    // The body's DP record starts at word 1 (kDpRecord below).
    const auto kdyn = layout::record_view(sysdb::kdyn::kLayout,
                                          run_->define_array<I32>(sysdb::ipdms::KDYN, 30, ierr));
    const auto kxfo = layout::record_view(sysdb::kxfo::kLayout,
                                          run_->define_array<I32>(sysdb::ipdms::KXFO, 12, ierr));
    const auto kcpl = layout::record_view(
        sysdb::kcpl::kLayout, run_->define_array<I32>(sysdb::ipdms::KCPL, kNikcpl, ierr));
    const auto kcpt = layout::record_view(
        sysdb::kcpt::kLayout, run_->define_array<I32>(sysdb::ipdms::KCPT, kNikcpt, ierr));
    const View1<I32> drlf = run_->define_array<I32>(sysdb::ipdms::DRLF, 6, ierr);
    ASSERT_EQ(ierr, 0);
    // Cumulative counts: the differences 1, 2, 1, 2, 2 are the points of users 1 to 5, and the
    // last word is the total of 8.
    const std::array<I32, 6> points = {0, 1, 3, 4, 6, 8};
    std::copy(points.begin(), points.end(), drlf.begin());

    const auto irbdy = sysdb::record(sysdb::irbdy::kLayout, run_->array<I32>(sysdb::ipdms::IRBDY),
                                     1, IntegrationRun::kNirbdy);
    // Only body 1 is put in the DP and external-force groups, so both of body 2's slots must stay
    // blank.
    irbdy(sysdb::irbdy::kDpGroup) = 1;
    irbdy(sysdb::irbdy::kExternalForceGroup) = 1;
    const auto kb1 = sysdb::record(sysdb::kbdy::kLayout, run_->array<I32>(sysdb::ipdms::KBDY), 1,
                                   IntegrationRun::kNikbdy);
    kb1(sysdb::kbdy::kDpRecord) = 1;
    kb1(sysdb::kbdy::kExternalForceCount) = 1;
    // The first entry of the force list: the force's record starts at word 1 of KXFO.
    kb1.words()(kForceList) = 1;
    kdyn(sysdb::kdyn::kController) = sysdb::kdyn::kUserForce;
    CHAHOL("EXTREF", kdyn.span(sysdb::kdyn::kReference, 2), 8);
    kdyn(sysdb::kdyn::user_word(sysdb::kdyn::users::kControllerUser)) = 1;
    kdyn(sysdb::kdyn::user_word(sysdb::kdyn::users::kReferenceUser)) = 2;
    kxfo(sysdb::kxfo::kKind) = sysdb::kxfo::kUserLibrary;
    kxfo(sysdb::kxfo::kLibraryUser) = 3;
    kcpl(sysdb::kcpl::kType) = sysdb::kcpl::kUserCoupling;
    kcpl(sysdb::kcpl::kBody1) = 1;
    kcpl(sysdb::kcpl::kBody2) = 2;
    kcpl(sysdb::kcpl::external::kLibraryUser) = 4;
    kcpt(sysdb::kcpt::kBody) = 2;
    kcpt(sysdb::kcpt::kControl) = sysdb::kcpt::kUserControl;
    kcpt(sysdb::kcpt::kLibraryUser) = 5;

    // The names: body 1's two DP texts, the force's name after its description, the coupling's
    // library slot after its description slot, the winch's in the identifier map.
    const auto body1 = layout::record_at(sysdb::body_texts::kLayout, texts, kBefore);
    CHAHOL(kLibrary, body1.span(sysdb::body_texts::kPositioningText2, 30), 120);
    // The reference's name starts 30 words after the controller's, hence word 31 counted from the
    // same text.
    CHAHOL(kLibrary, body1.from(sysdb::body_texts::kPositioningText2).span(31, 30), 120);
    const I32 items = kBefore + 2 * kNtxbdy;
    // Words 1 to 30 of the items hold the force's description and 31 to 60 its name. The
    // coupling's description fills 61 to 90, so its library name starts at 91.
    CHAHOL(kLibrary, texts.subview(items + 31, 30).all(), 120);
    CHAHOL(kLibrary, texts.subview(items + 91, 30).all(), 120);
    // The map is not a member of the fixture, so it is emptied and set up again before each test.
    RESET_MAP();
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    // Must be the namespace in which fill_external_library_names looks up the winches' libraries.
    INIT_NAMESPACE(22, 2, 30, 0, ierr);
    I32 id = 0;
    ADD_ID(kLibrary, id, 22, ierr);
    ASSERT_EQ(ierr, 0);
    // The winch record gets the identifier that ADD_ID assigned, not the name.
    kcpt(sysdb::kcpt::kLibraryName) = id;
  }
};

TEST_F(ExternalFunctionsRunTest, EveryLibraryUserIsLoadedAndGetsItsStartPositionsAndCurrent) {
  I32 ierr = 0;
  prepare_external_functions(run_->iwa(), 0, kConsoleOutput, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Slots: bodies, the external force, the coupling, the winch, bodies again.
  const View1<EXTFUNC_HANDLE> handles = EXTSTATES::EXTFUNC_HANDLES();
  ASSERT_EQ(handles.size(), 7);
  // Slots 1 and 2 are the controllers of bodies 1 and 2, slots 3 to 5 the force, the coupling and
  // the winch, and slots 6 and 7 the references. Body 2 has no DP system, so slots 2 and 7 have
  // neither a name nor a handle.
  const std::array<I32, 7> loaded = {1, 0, 1, 1, 1, 1, 0};
  for (I32 s = 1; s <= 7; ++s) {
    EXPECT_EQ(handles(s) != nullptr, View1{std::span(loaded)}(s) == 1) << "slot " << s;
    EXPECT_EQ(rtrim(EXTSTATES::EXTFUNC_LIBNAMES()(s).view()) == kLibrary, View1{std::span(loaded)}(s) == 1)
        << "slot " << s;
  }
  const auto istate = layout::record_view(EXTSTATES::istate::kLayout, EXTSTATES::EXT_ISTATE());
  EXPECT_EQ(istate(EXTSTATES::istate::kProgram), 3);
  EXPECT_EQ(istate(EXTSTATES::istate::kBodies), 2);
  EXPECT_EQ(istate(EXTSTATES::istate::kSteps), 40);
  EXPECT_FLOAT_EQ(layout::record_view(EXTSTATES::rstate::kLayout,
                                      EXTSTATES::EXT_RSTATE())(EXTSTATES::rstate::kTimeStep),
                  0.1f);

  place_current_points(run_->iwa(), kConsoleOutput, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const Matrix1<float> pos = EXTSTATES::EXT_ELEM_POS();
  // The number of columns is the last word of DRLF.
  ASSERT_EQ(pos.cols(), 8);
  // Body 1's users, the coupling's points midway at the mean height, the winch's on body 2.
  const std::vector<std::array<float, 3>> expected = {
      {10, 20, 2}, {10, 20, 2}, {10, 20, 2}, {10, 20, 2},
      {20, 30, -2}, {20, 30, -2}, {30, 40, -6}, {30, 40, -6}};
  for (I32 n = 1; n <= 8; ++n) {
    for (I32 i = 1; i <= 3; ++i) {
      EXPECT_FLOAT_EQ(pos(i, n), View1{std::span(View1{std::span(expected)}(n))}(i)) << n;
    }
  }

  // Without a current state the points get none; with one, the field's velocity.
  update_point_currents(make_run_views(run_->iwa()), 0.0, kConsoleOutput, ierr);
  ASSERT_EQ(ierr, 0);
  const Matrix1<float> cur = EXTSTATES::EXT_ELEM_CUR();
  // An exact comparison is right here, because without a current the columns are assigned zero and
  // not computed.
  for (I32 n = 1; n <= 8; ++n) EXPECT_EQ(cur(1, n), 0.0f);
  // Two levels, 0 and -100, then the x velocities and the y velocities at them. Both levels have
  // the same velocity, so the expected values do not depend on how deep a point lies.
  const std::vector<float> profile = {0, -100, 1, 1, 0.5f, 0.5f};
  FELKOR::SET_CURRENT(1, 2, profile, 0, {}, {}, {}, {}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  // Defining the profile is not enough: update_point_currents queries the field only when this
  // word is at least 1.
  layout::record_view(sysdb::isys::kLayout, run_->array<I32>(sysdb::ipdms::ISYS))(sy::ICUSTA) = 1;
  update_point_currents(make_run_views(run_->iwa()), 1.0, kConsoleOutput, ierr);
  ASSERT_EQ(ierr, 0) << output();
  for (I32 n = 1; n <= 8; ++n) {
    // Leaves out columns 1 to 4, which stand at body 1's height of 2; columns 5 to 8, at -2 and
    // -6, are compared.
    if (pos(3, n) > 0) continue;  // above the surface the profile has no level
    EXPECT_FLOAT_EQ(cur(1, n), 1.0f) << n;
    EXPECT_FLOAT_EQ(cur(2, n), 0.5f) << n;
  }
}

TEST_F(ExternalFunctionsRunTest, AUserOutsideTheTableOfCurrentPointsIsRefused) {
  I32 ierr = 0;
  prepare_external_functions(run_->iwa(), 0, kConsoleOutput, ierr);
  ASSERT_EQ(ierr, 0);
  // Only users 1 to 5 exist. The winches are walked last, so the four users before this one are
  // accepted and the stage reported is 1050.
  layout::record_view(sysdb::kcpt::kLayout,
                      run_->array<I32>(sysdb::ipdms::KCPT))(sysdb::kcpt::kLibraryUser) = 6;
  place_current_points(run_->iwa(), kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  // Both numbers are printed six characters wide, which accounts for the run of blanks before
  // each.
  EXPECT_TRUE(shown("*** ERROR *** Current points of library user     6 not in the table of     5 users"));
  EXPECT_TRUE(shown("*** AT OR NEAR LABEL 1050,")) << output();
}

TEST_F(ExternalFunctionsRunTest, AMissingLibraryEndsThePreparation) {
  const View1<I32> texts = run_->array<I32>(sysdb::ipdms::kTexts);
  // Overwrites the coupling's library name. Filling the slots only copies text and still succeeds;
  // the failure comes when the loader tries to open the library.
  CHAHOL("no_such_library.so", texts.subview(kBefore + 2 * kNtxbdy + 91, 30).all(), 120);
  I32 ierr = 0;
  prepare_external_functions(run_->iwa(), 0, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR *** IN OPENING LIBRARY, LIBRARY NOT FOUND")) << output();
  EXPECT_TRUE(shown("INTPRP"));
}

}  // namespace
}  // namespace orva::external_functions_run_test
