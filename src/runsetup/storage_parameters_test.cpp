/*
 * Checks the storage dialogs by the channel codes and console text they produce for small,
 * hand-built body tables. make() sizes the tables and sets up a fresh channel map, after which a
 * test marks the computed groups, fills in body and object records and runs FORSTO or a single
 * dialog. Results are read back through the count and first-channel pairs, which lead to the
 * codes. Where several groups share the map, a last check makes sure that the channel numbers have
 * neither gaps nor overlaps.
 */
#include "runsetup/storage_parameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runadmin/defaults_file.h"
#include "runadmin/runtime_parameters.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "runsetup/object_storage.h"
#include "runsetup/setup_test_fixture.h"
#include "runsetup/wave_storage.h"

namespace orva::storage_parameters_test {
namespace {

using I32 = std::int32_t;
using G = ChannelGroup;
namespace kb = sysdb::kbdy;
namespace sy = sysdb::isys;

class StorageTest : public testing::SetupTablesTest {
 protected:
  // Must run before arrays() or forsto(), which dereference map. The table is filled with -7 so
  // that a pair no dialog wrote can be told from a written count of 0. The map is built after the
  // tables are sized, because it keeps views of their memory.
  void make(const std::vector<std::string>& names, I32 room = 1000) {
    SetupTablesTest::make(names);
    a655.assign(static_cast<std::size_t>((nbdy + 1) * 2 * kNgrp), -7);
    a656.assign(static_cast<std::size_t>(room), 0);
    a80.assign(static_cast<std::size_t>(nbdy), 1);
    map = std::make_unique<ChannelMap>(a655, a656, kNgrp, kConsoleOutput);
    kthr.assign(50, 0);
    kdyn.assign(50, 0);
    kspf.assign(50, 0);
    kelm.assign(50, 0);
    kcpl.assign(100, 0);
    kxfo.assign(50, 0);
    // These list sizes shift the positions of the object lists within a body record, so they must
    // agree with the fours in lists() and in the coupling_word() calls.
    for (const auto w : {sy::MAXELM, sy::MAXTHR, sy::MAXSPF, sy::MAXCPL, sy::MAXJNT, sy::MAXXFO})
      layout::record_view(sy::kLayout, View1{std::span(ikey)})(w) = 4;
  }
  StorageArrays arrays(I32 ask) {
    return {kNikbdy, kbdy, kNgrp, iact, grpact, ikey, imeth, *map, a80, ask, ifile, iresu, kConsoleOutput};
  }
  kb::Lists lists() const { return {200, 4, 4, 4, 4, 4, 4}; }
  I32 forsto(I32 ask, const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    const StorageArrays s = arrays(ask);
    FORSTO(s, {kthr, kdyn, kspf, kelm, kcpl, kxfo, 10}, ierr);
    return ierr;
  }
  // The codes of record rec, group g, and the count word.
  std::vector<I32> codes(I32 rec, I32 g) {
    const I32 n = pair(rec, g, 1), first = pair(rec, g, 2);
    std::vector<I32> out;
    for (I32 c = first; c < first + n; ++c) out.push_back(View1<I32>{a656}(c));
    return out;
  }
  // Word w of a pair, 1 for the count and 2 for the first channel, with records and groups counted
  // from 1: record 1, group 29, word 1 is (0 + 28) * 2 + 1 = 57.
  I32 pair(I32 rec, I32 g, I32 w) { return View1<I32>{a655}(((rec - 1) * kNgrp + g - 1) * 2 + w); }
  // Every written pair lies in 1..NNCHAN and the pairs cover each channel once.
  void expect_dense() {
    const I32 nnchan = map->counter() - 1;
    std::multiset<I32> seen;
    for (I32 rec = 1; rec <= nbdy + 1; ++rec)
      for (I32 g = 1; g <= kNgrp; ++g) {
        if (pair(rec, g, 1) == -7) continue;
        for (I32 c = pair(rec, g, 2); c < pair(rec, g, 2) + pair(rec, g, 1); ++c) {
          EXPECT_GE(c, 1);
          EXPECT_LE(c, nnchan);
          seen.insert(c);
        }
      }
    EXPECT_EQ(static_cast<I32>(seen.size()), nnchan);
    // Both sizes are needed. Channels 1, 1 and 3 with nnchan 3 would pass the first check, since
    // three numbers were seen, but the set holds just two.
    EXPECT_EQ(static_cast<I32>(std::set<I32>(seen.begin(), seen.end()).size()), nnchan);
  }

  std::vector<I32> a655, a656, a80, kthr, kdyn, kspf, kelm, kcpl, kxfo;
  std::unique_ptr<ChannelMap> map;
};

TEST_F(StorageTest, DefaultStorageOfEveryGroup) {
  make({"BARGE", "HOOK"});
  k(2, kb::IBDTYP) = 2;
  for (const ChannelGroup g : {G::kTotalForce, G::kGlobalPosition, G::kGlobalAcceleration, G::kLocalVelocity})
    compute(g, 2, {1, 2});
  compute(G::kTotalPosition, 2, {2});
  compute(G::kCouplingForce, 2, {1});
  compute(G::kGeneralLineForce, 2, {1});
  compute(G::kThrusterForce, 2, {1});
  compute(G::kExternalForce, 2, {2});
  compute(G::kWindVelocity, 2, {1});
  meth(1, G::kWindVelocity, 2) = 2;
  // Body 1: two coupling elements, one general line, thrusters of kinds 1 and 5.
  k(1, kb::kCouplingEnds) = 2;
  k(1, kb::coupling_word(200, 4, 4, 4, 1)) = 1;
  k(1, kb::coupling_word(200, 4, 4, 4, 2)) = 2;
  k(1, kb::kLineEnds) = 1;
  k(1, kb::kThrusterCount) = 2;
  k(1, lists().thruster_int(1)) = 1;
  // The list entry is the place of the thruster's record in kthr, not its kind: thruster 2 starts
  // at word 5, and the kind, also 5, is written there below.
  k(1, lists().thruster_int(2)) = 5;
  View1<I32>{kthr}(1) = 1;
  View1<I32>{kthr}(5) = 5;
  // Body 2: one external force of kind 1.
  k(2, kb::kExternalForceCount) = 1;
  k(2, lists().xfo_int(1)) = 3;
  View1<I32>{kxfo}(3) = 1;
  I32 ierr = 0;
  const StorageArrays s = arrays(0);
  // Runs before FORSTO on the same map, as in DEFSTO, so the wind channels get the first numbers.
  WINSTO(s, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(forsto(0, ""), 0) << output();
  EXPECT_EQ(codes(1, 1), (std::vector<I32>{1, 2}));
  // Tens give the position in the body's list and units the component, 0 being the total: two
  // couplings give 10 and 20. Among the thrusters, kind 1 gives the one code 11, while kind 5
  // gives 21 and 22.
  EXPECT_EQ(codes(1, 21), (std::vector<I32>{10, 20}));
  EXPECT_EQ(codes(1, 6), (std::vector<I32>{10}));
  EXPECT_EQ(codes(1, 26), (std::vector<I32>{11, 21, 22}));
  EXPECT_EQ(codes(1, 29), (std::vector<I32>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(codes(2, 29), (std::vector<I32>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(codes(2, 33), (std::vector<I32>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(codes(2, 25), (std::vector<I32>{1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // Computed but not stored by default: the pair is written with count 0, unlike the -7 of a group
  // that was not computed for the body.
  EXPECT_EQ(pair(1, 7, 1), 0);
  EXPECT_EQ(pair(1, 30, 1), 0);
  EXPECT_EQ(pair(1, 33, 1), -7);  // not computed: untouched
  EXPECT_TRUE(shown("     No TOTAL FORCE is stored\n")) << output();
  EXPECT_TRUE(shown("     GLOBAL POSITION is stored for the following bodies\n      and modes:\n")) << output();
  EXPECT_TRUE(shown("        2      HOOK      XL     YL     ZL     X-ROT  Y-ROT  Z-ROT\n")) << output();
  EXPECT_TRUE(shown("        1      BARGE     Total element forces\n")) << output();
  EXPECT_TRUE(shown("        1      BARGE     Force and direction for each thruster\n")) << output();
  expect_dense();
}

TEST_F(StorageTest, TheCodesOfElementsCouplingsAndImportedMotion) {
  make({"BARGE", "SMALLBDY", "SHIP"});
  View1<I32>{a80}(2) = 2;
  k(3, kb::IBDTYP) = sysdb::body_type::kMotionAsInput;
  k(3, kb::IMOTIN) = 1;
  compute(G::kGlobalPosition, 2, {1, 2, 3});
  compute(G::kCouplingForce, 2, {1});
  compute(G::kPositioningForce, 2, {1});
  k(1, kb::kCouplingEnds) = 1;
  k(1, kb::coupling_word(200, 4, 4, 4, 1)) = 2;
  // Coupling element 2 has its record behind the 10 words of element 1, the record length that
  // forsto() passes as NIKCPL.
  layout::record_at(sysdb::kcpl::kLayout, View1<I32>{kcpl}, 10)(sysdb::kcpl::kType) =
      sysdb::kcpl::kFender;
  k(1, kb::NELM) = 1;
  k(1, kb::element_int_word(200, 1)) = 7;
  View1<I32>{kelm}(7) = sysdb::kelm::kBerthingFender;
  ASSERT_EQ(forsto(1, "N\nN\nY\n"      // elements: sum, resultant, components
                      "N\nN\nN\nY\n"  // couplings: sum, resultant, global, local
                      "Y\n1 1 1 1 1 1\n1 0 1\n0 0 0 0 0 0\n"  // global position per body
                   ),
            0)
      << output();
  EXPECT_EQ(codes(1, 20), (std::vector<I32>{11, 12, 13, 17, 18}));
  // The tens digit is the position in the body's list, not the element number: coupling element 2
  // is listed first, so its codes start at 14 and not at 24.
  EXPECT_EQ(codes(1, 21), (std::vector<I32>{14, 15, 16, 17, 18}));
  // The three-degree body takes three answers, and 1 0 1 keeps modes 1 and 3. The body with
  // imported motion gets all six codes although the last answer line holds zeros.
  EXPECT_EQ(codes(2, 29), (std::vector<I32>{1, 3}));
  EXPECT_EQ(codes(3, 29), (std::vector<I32>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(shown("Specify storage for SMALLBDY (3 DOF)")) << output();
  EXPECT_TRUE(shown("COUPLING ELEMENT FORCES are stored for the following bodies")) << output();
  expect_dense();
}

TEST_F(StorageTest, EstimatorsByTypeAndBiasOption) {
  make({"BARGE", "TUG"});
  compute(G::kDpEstimators, 2, {1, 2});
  k(1, kb::kDpRecord) = 0;
  // The value is an offset into kdyn: 0 puts the first record at word 1, 10 puts the second at
  // word 11.
  k(2, kb::kDpRecord) = 10;
  // The controller kind at record word 1 and the bias option at word 5, after the KBDY word.
  View1<I32>{kdyn}(1) = 2;
  View1<I32>{kdyn}(5) = 1;
  View1<I32>{kdyn}(11) = 4;
  I32 ierr = 0;
  const StorageArrays s = arrays(1);
  type("Y\n1 1 1 1 1 1\n0 1 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n");
  DYNSTO(s, G::kDpEstimators, "DP-ESTIMATORS", 0, kdyn, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // The first answer line keeps estimators 1 to 6. Bias option 1 adds a second line, whose second
  // answer gives 6 + 2 = 8, the sway bias force.
  EXPECT_EQ(codes(1, 23), (std::vector<I32>{1, 2, 3, 4, 5, 6, 8}));
  EXPECT_TRUE(shown("     Sway bias force\n")) << output();
  EXPECT_TRUE(shown("Specify Kalman filter estimators for BARGE")) << output();
  EXPECT_TRUE(shown("No estimators for KRIL TUG")) << output();
  EXPECT_TRUE(shown("     No estimators are stored for TUG")) << output();
  // Controller kind 4 has no estimators, yet its pair is written, with count 0.
  EXPECT_EQ(pair(2, 23, 1), 0);

  // Bias option 2 stops the dialog.
  View1<I32>{kdyn}(5) = 2;
  type("");
  DYNSTO(arrays(0), G::kDpEstimators, "DP-ESTIMATORS", 0, kdyn, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - DYNSTO\n *** AT OR NEAR LABEL 2190")) << output();
}

TEST_F(StorageTest, WaveQuantities) {
  make({"BARGE", "TUG"});
  layout::record_view(sy::kLayout, View1{std::span(ikey)})(sy::NDIRWA) = 3;
  View1{std::span(ikey)}(137) = 10;
  compute(G::kWaveElevation, 1, {1, 3});
  meth(1, G::kWaveElevation, 2) = 1;
  meth(3, G::kWaveElevation, 2) = 2;
  // A kind-4 element of five strips.
  compute(G::kElementWaveKinematics, 1, {1});
  k(1, kb::kSlenderCount) = 1;
  k(1, kb::kSlenderStart) = 1;
  std::vector<I32> a51(10, 0);
  View1<I32>{a51}(1) = 5;
  View1<I32>{a51}(6) = 4;
  // Drift damping: model 1 for body 1; second-order drift by interpolation with a swell for 2.
  meth(1, G::kWaveDriftDamping, 1) = 1;
  for (I32 i = 0; i < 9; ++i) kbody(1).at(kb::kNewerDampingWords, i) = 1;
  compute(G::kWaveDriftForce, 3, {2});
  meth(2, G::kWaveDriftForce, 2) = 4;
  std::vector<I32> a685(14, 0);
  View1<I32>{a685}(7 + 3) = 2;
  r(2, sysdb::irbdy::kDriftForces) = 2;
  r(2, sysdb::irbdy::kDriftForceDofs) = 1;
  rbody(2).at(sysdb::irbdy::kDriftForceDofs, 2) = 1;
  I32 ierr = 0;
  WAVSTO(arrays(0), 1, 14, {}, {}, {}, kNirbdy, rbdy, a51, a685, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(codes(1, 2), (std::vector<I32>{0}));
  EXPECT_EQ(codes(3, 2), (std::vector<I32>{1, 2, 3}));
  // Codes are built as 10000 * element + 10 * strip + quantity. Of the five strips the first and
  // the last are stored, with seven quantities each: 10011 to 10017 and 10051 to 10057.
  EXPECT_EQ(codes(1, 4), (std::vector<I32>{10011, 10012, 10013, 10014, 10015, 10016, 10017, 10051, 10052,
                                           10053, 10054, 10055, 10056, 10057}));
  EXPECT_EQ(codes(1, 28), (std::vector<I32>{1, 2, 6}));
  // The test does not mark this group with compute(); WAVSTO itself counts the body in.
  EXPECT_EQ(grp(G::kWaveDriftDamping), 1);
  // Modes 1 and 3 are switched on, and word 7 + 3 of a685 gives body 2 two directions. That makes
  // 1 and 3, then 11, 13, 21 and 23 by direction, and the directional codes once more plus 10000
  // for the swell.
  EXPECT_EQ(codes(2, 17), (std::vector<I32>{1, 3, 11, 13, 21, 23, 10011, 10013, 10021, 10023}));
  expect_dense();
}

TEST_F(StorageTest, AFullCodeTableIsRefused) {
  make({"BARGE"}, 4);
  compute(G::kGlobalPosition, 2, {1});
  // Global position is stored by default with six channels, but the table has room for 4. The
  // fifth is refused, the dialog fails, and the counter stays at 5.
  EXPECT_EQ(forsto(0, ""), -1);
  EXPECT_TRUE(shown(" *** ERROR *** No room in the store for channel 5 of the channel map: 4 words"))
      << output();
  EXPECT_TRUE(shown("ROUTINE - FORSTO\n *** AT OR NEAR LABEL 2900")) << output();
  EXPECT_EQ(map->counter(), 5);
}

}  // namespace
}  // namespace orva::storage_parameters_test
