/*
 * Runs the modify menu and its dialogs against a small system data base built in memory, then
 * checks the store words, the screen text and the print file. The fixture lays out three bodies
 * with their waves, winds and couplings, and each test adds the records its dialog needs.
 * Interactive cases queue their answers with type() before the call, in the order in which the
 * questions come. Batch cases set the run flag and the global batch arguments instead. Many tests
 * also compare whole arrays before and after, to show that a refused or kept input leaves the data
 * alone.
 */
#include "staticprog/modify_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "bodysystem/body_system.h"
#include "bodysystem/test_bodies.h"
#include "dialogue/switch_table.h"
#include "fields/lutrava.h"
#include "records/print_helpers.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/static_batch_arguments.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "staticprog/baldix_driver.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"

namespace orva::modify_system_test {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
constexpr I32 kPrintUnit = 4;
constexpr I32 kWindUnit = 8;
// These lengths are the strides between records in the store. Word 5 of the second coupling, for
// example, is KCPL word 40 + 5 = 45.
constexpr I32 kNikbdy = 220;
constexpr I32 kNirbdy = 70;
constexpr I32 kNikcpl = 40;
constexpr I32 kNikdyn = 60;
constexpr I32 kNirdyn = 120;

// Three bodies: BARGE (type 1, two couplings, a DP system), BUOY (type 3), TUG (type 4, with
// a DP system whose reference follows another body). Two regular waves, one sea state (the
// selected wave), two wind conditions (the first, a wind field, selected), no current.
class ModifyTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
    I32 ierr = 0;
    store_.open(ierr, 1000, test_store::TestStore::kIsysWords, 0, kPrintUnit);
    // The view lies on the store itself, so later assignments through key_ are seen at once by the
    // code under test.
    key_ = layout::record_view(sy::kLayout, store_.array<I32>(sysdb::ipdms::ISYS));
    key_(sy::NFIXBD) = 200;
    key_(sy::NBDY) = 3;
    key_(sy::NIKBDY) = kNikbdy;
    key_(sy::NIRBDY) = kNirbdy;
    key_(sy::MAXELM) = 2;
    key_(sy::MAXSPF) = 1;
    key_(sy::MAXTHR) = 1;
    key_(sy::NIKCPL) = kNikcpl;
    key_(sy::NIRW) = 1;
    key_(sy::NREW) = 2;
    key_(sy::NWISTA) = 2;
    key_(sy::IIRW) = 1;
    key_(sy::IWISTA) = 1;
    key_(sy::NDIRWA) = 7;
    // The map must exist before names() can add a namespace to it.
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    // The order of the names gives the numbers used everywhere below: BARGE is body 1, BUOY 2 and
    // TUG 3.
    names(ORVA_NAMESPACE::kBodies, {"BARGE", "BUOY", "TUG"});
    names(ORVA_NAMESPACE::kRegularWaves, {"REG1", "REG2"});
    names(ORVA_NAMESPACE::kIrregularWaves, {"SEA1"});
    names(ORVA_NAMESPACE::kWinds, {"WIND1", "WIND2"});
    names(ORVA_NAMESPACE::kCurrents, {"CUR1"});
    names(ORVA_NAMESPACE::kCouplings, {"MOMENT", "WIRE"});

    kbdy_ = place(ip::KBDY, 3 * kNikbdy);
    for (I32 b = 1; b <= 3; ++b) kbody(b)(sysdb::kbdy::IBDTYP) = b == 1 ? 1 : b == 2 ? 3 : 4;
    kbody(1)(sysdb::kbdy::kCouplingEnds) = 2;
    body(1)(209) = 1;  // the coupling list after 200 + 2 (2 + 1 + 1) words
    body(1)(210) = 2;
    rbdy_ = place(ip::IRBDY, 3 * kNirbdy);
    const View1<I32> pos = place(ip::POSINI, 18);
    // The store array is defined as integers, so the float bits are written into the words and
    // read back through pos(). Each coordinate gets a value of its own: word 12, the sixth of
    // BUOY, holds 1.2.
    for (I32 k = 1; k <= 18; ++k) pos(k) = std::bit_cast<I32>(0.1f * static_cast<float>(k));
    const View1<I32> kcpl = place(ip::KCPL, 2 * kNikcpl);
    kcpl(5) = sysdb::kcpl::kMoment;
    // Word 6 gives the start of the coupling's reals in RCPL, 1 for MOMENT and 20 for WIRE. The
    // wire length at RCPL 34 is thus 14 words after the start of its record.
    kcpl(6) = 1;
    kcpl(kNikcpl + 5) = sysdb::kcpl::kSimpleWire;
    kcpl(kNikcpl + 6) = 20;
    sysdb::record(sysdb::kcpl::kLayout, kcpl, 2, kNikcpl)(sysdb::kcpl::kRestoring) = 1;
    store_.define<double>(ip::RCPL, 40, ierr);
    // A uniform 7.0 makes any word that a dialog writes stand out.
    for (double& v : rcpl().all()) v = 7.0;
    const View1<I32> sea = place(ip::IIRWAV, 14);
    sea(13) = 3;
    sea(14) = 4;
    const View1<I32> rew = place(ip::IREWAV, 14);
    // Each regular wave takes 7 words, and word 5 holds the component count that SELENV copies to
    // NDIRWA: 5 for REG1 and 9 for REG2.
    rew(5) = 5;
    rew(7 + 5) = 9;
    const View1<I32> wind = place(ip::IWINPA, 32);
    wind(5) = 10;
    wind(16 + 5) = 1;
    const View1<I32> moelim = place(ip::MOELIM, 21);
    // Word 1 of each seven-word record is the count, followed by the eliminated freedoms. BUOY
    // starts with 4, 5 and 6, and TUG with all six.
    for (I32 k = 1; k <= 7; ++k) {
      moelim(7 + k) = std::vector<I32>{3, 4, 5, 6, 0, 0, 0}.at(k - 1);
      moelim(14 + k) = std::vector<I32>{6, 1, 2, 3, 4, 5, 6}.at(k - 1);
    }
    // One word per body for the static DP switch, which the DP tests read through active().
    place(153, 3);
    ASSERT_EQ(ierr, 0);
    // The wind field reports on a file of its own.
    ASSERT_EQ(units().open(kWindUnit, "wind.lis", {}), 0);
    LUTRAVA_SET_FILEUNITS(kWindUnit, 31, 32, 33, ierr);
    // Started as active, so that a test can tell a stopped wind field from one that was kept.
    baldix_state().WIND_FIELD_ACTIVE = true;
  }

  // Adds the names in list order, so the position in the list becomes the number. Namespaces count
  // from 1 while kShapes counts from 0, hence ns - 1.
  void names(I32 ns, const std::vector<std::string>& ids) {
    I32 ierr = 0, n = 0;
    INIT_NAMESPACE(ns, static_cast<I32>(ids.size()), ORVA_NAMESPACE::kShapes.at(ns - 1).nwchid, 0,
                   ierr);
    for (const std::string& id : ids) ADD_ID(id, n, ns, ierr);
  }
  // Defines a store array and checks the status on the spot, so a setup mistake shows up here and
  // not later in a dialog.
  View1<I32> place(I32 array, I32 n) {
    I32 ierr = 0;
    const View1<I32> v = store_.define<I32>(array, n, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  std::span<I32> iwa() { return store_.iwa(); }
  // Reaches words by plain number, as the element and coupling lists need; kbody() gives the same
  // record by field name.
  View1<I32> body(I32 b) { return sysdb::record(kbdy_, b, kNikbdy); }
  sysdb::kbdy::Record<I32> kbody(I32 b) {
    return sysdb::record(sysdb::kbdy::kLayout, kbdy_, b, kNikbdy);
  }
  View1<float> pos() { return dms::array_view<float>(iwa(), ip::POSINI); }
  View1<double> rcpl() { return dms::array_view<double>(iwa(), ip::RCPL); }
  View1<I32> moelim(I32 b) { return sysdb::record(dms::array_view<I32>(iwa(), ip::MOELIM), b, 7); }
  // The order is regular wave, irregular wave, current, wind, component count. The fixture starts
  // as {0, 1, 0, 1, 7}.
  std::vector<I32> env() const {
    return {key_(sy::IREW), key_(sy::IIRW), key_(sy::ICUSTA), key_(sy::IWISTA), key_(sy::NDIRWA)};
  }
  // Flushes first, since buffered lines would be missing from the file. The text holds everything
  // printed since SetUp, so a check that something is absent must come before a later step prints
  // it.
  std::string print() {
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  // Both settings are global and not part of the store. A test may call this first and then change
  // single arguments.
  static void batch(I32 kind) {
    run_flags().DEFAULTS_BATCH = true;
    STATIC_BATCH_ARGUMENTS().BATCH_MODIFY_KIND = kind;
  }

  // Passes 0 for IBATCH even in batch tests, because MODSYS itself takes its batch mode from the
  // run flags.
  I32 modsys() {
    I32 ierr = 0;
    MODSYS(iwa(), plot_, ifile_, iresu_, 0, kConsoleOutput, TestPrint{}, kPrintUnit, ierr);
    return ierr;
  }
  I32 selenv() {
    I32 ierr = 0;
    SELENV(iwa(), ifile_, iresu_, TestPrint{}, kPrintUnit, ierr);
    return ierr;
  }
  I32 inipos() {
    I32 ierr = 0;
    INIPOS(iwa(), ifile_, iresu_, TestPrint{}, kPrintUnit, ierr);
    return ierr;
  }
  I32 elidof() {
    I32 ierr = 0;
    ELIDOF(iwa(), ifile_, iresu_, kConsoleOutput, TestPrint{}, kPrintUnit, ierr);
    return ierr;
  }

  // Declared ahead of the views, which point into it, so it is destroyed after them.
  test_store::TestStore store_{60000};
  layout::RecordOf<sy::kLayout, I32> key_;
  View1<I32> kbdy_, rbdy_;
  PlotDevices plot_;
  I32 ifile_ = 0, iresu_ = 0;
};

// --- The menu -----------------------------------------------------------------------------

TEST_F(ModifyTest, ReturnAtTheFirstMenuChangesNothing) {
  // Copies the whole store, so a stray write to any array would be noticed.
  const std::vector<I32> before(iwa().begin(), iwa().end());
  type("0\n");
  EXPECT_EQ(modsys(), 0);
  EXPECT_TRUE(shown("BALDIX modify/present system")) << output();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), iwa().begin()));
}

TEST_F(ModifyTest, BallastEntryIsANoteOnThePrintFileOnly) {
  // The second answer is needed because the ballast entry succeeds and the menu comes up again.
  type("8\n0\n");
  EXPECT_EQ(modsys(), 0);
  EXPECT_EQ(print(), "     This option is only available in gbatch mode.\n");
}

// The barge holds a fender and a force-elongation element; the other bodies hold none.
TEST_F(ModifyTest, PositioningEntryOffersBodiesWithElementsAndSkipsFenders) {
  key_(sy::NIKELM) = 30;
  key_(sy::NIRELM) = 30;
  const View1<I32> kelm = place(ip::KELM, 60);
  place(ip::RELM, 60);
  const View1<float> relm = dms::array_view<float>(iwa(), ip::RELM);
  kbody(1)(sysdb::kbdy::NELM) = 2;
  // Records are 30 words long in both KELM and RELM, so the two elements start at words 1 and 31
  // of each array.
  body(1)(201) = 1;
  body(1)(202) = 31;
  body(1)(203) = 1;
  body(1)(204) = 31;
  kelm(1) = sysdb::kelm::kBerthingFender;
  kelm(30 + 1) = sysdb::kelm::kForceElongation;
  kelm(30 + 4) = 3;
  kelm(30 + 5) = 1;
  // Builds a straight line of three points: 0, 10 and 20 against 0, 1000 and 2000, which is a
  // force of 100 per unit of length.
  for (I32 j = 1; j <= 3; ++j) {
    relm(30 + 15 + j) = 10.0f * static_cast<float>(j - 1);
    relm(30 + 19 + j) = 1000.0f * static_cast<float>(j - 1);
  }
  // At rest at the origin; the end point 50 beyond the fairlead along x.
  for (float& v : pos().all()) v = 0.0f;
  relm(30 + 9) = 10.0f;
  relm(30 + 12) = 60.0f;
  // The fender is the first element; its 30 reals are kept to show that it was passed over.
  const std::vector<float> fender(relm.begin(), relm.begin() + 30);
  type("4\n2\nN\n1\nY\n3\n3000\n0\n0\n");
  EXPECT_EQ(modsys(), 0) << output();
  EXPECT_TRUE(shown("Write positioning element locations to print file?"));
  EXPECT_TRUE(shown("Modify positioning system for BARGE"));
  EXPECT_FALSE(shown("Modify positioning system for BUOY"));
  EXPECT_FALSE(shown("Modification of line 1"));
  EXPECT_TRUE(shown("Modification of line 2"));
  EXPECT_EQ(std::vector<float>(relm.begin(), relm.begin() + 30), fender);
  EXPECT_EQ(relm(30 + 4), 3000.0f);
  // A force of 3000 at 100 per unit needs a length of 30. The fairlead is at 10, so the end point
  // moves from 60 to 40. The force lies above the last table point of 2000, so the line is
  // continued beyond it.
  EXPECT_FLOAT_EQ(relm(30 + 12), 40.0f);
  const std::string p = print();
  // The underline covers the name at its full width of 8: 39 characters of text plus 8 make 47,
  // although BARGE has only five.
  EXPECT_NE(p.find("Modification of positioning system for BARGE\n     " + std::string(47, '-')),
            std::string::npos)
      << p;
}

// Coupling 1 is a moment coupling, coupling 2 a restoring simple wire (length at RCPL 34).
TEST_F(ModifyTest, BatchWireLengthAndItsRefusals) {
  key_(sy::NCPL) = 2;
  batch(7);
  STATIC_BATCH_ARGUMENTS().BATCH_COUPLING = 2;
  // 123.5 is exact as a float, so the comparison after widening to double can be exact too.
  STATIC_BATCH_ARGUMENTS().BATCH_COUPLING_LENGTH = 123.5f;
  EXPECT_EQ(modsys(), 0);
  EXPECT_EQ(rcpl()(34), 123.5);
  EXPECT_EQ(print(), "");
  // One value on each side of the permitted range 0 to 1.0E12; the length set before must survive
  // both.
  for (const float bad : {-1.0f, 2.0e12f}) {
    STATIC_BATCH_ARGUMENTS().BATCH_COUPLING_LENGTH = bad;
    EXPECT_EQ(modsys(), -1);
    EXPECT_EQ(rcpl()(34), 123.5);
  }
  std::string p = print();
  EXPECT_NE(p.find("MOCPLL"), std::string::npos) << p;
  EXPECT_NE(p.find("1200"), std::string::npos);
  STATIC_BATCH_ARGUMENTS().BATCH_COUPLING = 1;
  // MODCPL gives -2 for a coupling that is not restoring, but MODSYS turns any negative entry
  // status into -1 and reports it with label 7000.
  EXPECT_EQ(modsys(), -1);
  p = print();
  EXPECT_NE(p.find("\n\n *** ERROR ***  THIS IS NOT A RESTORING COUPLING\n"), std::string::npos)
      << p;
  EXPECT_NE(p.find("7000"), std::string::npos);
}

TEST_F(ModifyTest, InteractiveLengthsAreAskedForRestoringCouplingsOnly) {
  key_(sy::NCPL) = 2;
  type("7\n1\n55\n0\n");
  EXPECT_EQ(modsys(), 0) << output();
  EXPECT_TRUE(shown("Unstretched length of WIRE")) << output();
  EXPECT_FALSE(shown("MOMENT"));
  EXPECT_EQ(rcpl()(34), 55.0);
  // The word before the length still holds its fill value, so only the one real was written.
  EXPECT_EQ(rcpl()(33), 7.0);
}

TEST_F(ModifyTest, ABatchKindRunsItsEntryOnceWithoutAMenu) {
  batch(2);
  STATIC_BATCH_ARGUMENTS().BATCH_BODY = 1;
  STATIC_BATCH_ARGUMENTS().BATCH_DOF = 1;
  STATIC_BATCH_ARGUMENTS().BATCH_POSITION = 1.0f;
  EXPECT_EQ(modsys(), 0);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(pos()(1), 1.0f);
  // Kind 0 names no entry; the run succeeds without doing anything.
  STATIC_BATCH_ARGUMENTS().BATCH_MODIFY_KIND = 0;
  EXPECT_EQ(modsys(), 0);
}

TEST_F(ModifyTest, BatchFailuresOfTheSelectionAndTheBallastEntry) {
  batch(1);
  key_(sy::NREW) = 51;
  // MODSYS hands back the status of a failed batch selection without a message of its own, so
  // SELENV is named in the print file and MODSYS is not.
  EXPECT_EQ(modsys(), -1);
  std::string p = print();
  EXPECT_NE(p.find("SELENV"), std::string::npos);
  EXPECT_EQ(p.find("MODSYS"), std::string::npos) << p;

  STATIC_BATCH_ARGUMENTS().BATCH_MODIFY_KIND = 8;
  STATIC_BATCH_ARGUMENTS().BATCH_BODY = 1;  // no time-dependent mass at all
  EXPECT_EQ(modsys(), -1);
  p = print();
  EXPECT_NE(p.find("MODBAL"), std::string::npos);
  EXPECT_NE(p.find("MODSYS"), std::string::npos);
  // The ballast entry has no such exception: MODBALL reports first, then MODSYS with the label of
  // entry 8.
  EXPECT_NE(p.find("7100"), std::string::npos) << p;
}

// --- SELENV ---------------------------------------------------------------------------------

TEST_F(ModifyTest, BatchSelectionOfNothingDropsEveryConditionAndStopsTheWindField) {
  batch(1);
  EXPECT_EQ(selenv(), 0);
  // The batch arguments name no condition, so all four choices become 0. The component count stays
  // at 7, as no regular wave replaces it.
  EXPECT_EQ(env(), (std::vector<I32>{0, 0, 0, 0, 7}));
  EXPECT_FALSE(baldix_state().WIND_FIELD_ACTIVE);
  EXPECT_TRUE(shown(" Lutrava terminated\n"));
  const std::string p = print();
  EXPECT_NE(p.find(" \n \n     New environmental conditions :\n     " + std::string(30, '-') +
                   "\n \n     Irregular wave condition : NONE\n \n     Wind condition : NONE\n"),
            std::string::npos)
      << p;
}

TEST_F(ModifyTest, BatchRegularWaveSetsItsComponentCount) {
  batch(1);
  STATIC_BATCH_ARGUMENTS().BATCH_REGULAR_WAVE = 2;
  STATIC_BATCH_ARGUMENTS().BATCH_WIND = 2;
  EXPECT_EQ(selenv(), 0);
  // The count 9 comes from word 5 of the second wave record, and the earlier irregular wave is
  // dropped.
  EXPECT_EQ(env(), (std::vector<I32>{2, 0, 0, 2, 9}));
  const std::string p = print();
  EXPECT_NE(p.find("     Regular waves have been selected\n \n     Regular wave condition : REG2"),
            std::string::npos)
      << p;
}

TEST_F(ModifyTest, TooManyConditionsFailBeforeAnyQuestion) {
  key_(sy::NREW) = 51;
  EXPECT_EQ(selenv(), -1);
  EXPECT_EQ(output(), "");
  EXPECT_NE(print().find("SELENV"), std::string::npos);
  EXPECT_NE(print().find("100"), std::string::npos);
}

TEST_F(ModifyTest, NoWavesKeepsTheirCountAndAReselectedWindIsReported) {
  // No waves, then wind, then the first wind condition. With no current defined there is no third
  // question.
  type("N\nY\n1\n");
  EXPECT_EQ(selenv(), 0);
  EXPECT_EQ(env(), (std::vector<I32>{0, 0, 0, 1, 7}));
  const std::string p = print();
  EXPECT_NE(p.find("Irregular wave condition : NONE"), std::string::npos) << p;
  EXPECT_NE(p.find("Wind condition : WIND1"), std::string::npos) << p;
}

TEST_F(ModifyTest, TheOnlyRegularWaveIsTakenWithoutAMenu) {
  key_(sy::NIRW) = 0;
  key_(sy::NREW) = 1;
  key_(sy::IIRW) = 0;
  type("Y\nN\n");
  EXPECT_EQ(selenv(), 0);
  // The count goes from 7 to 5, the value in REG1, which shows that the wave was really chosen
  // although no menu appeared.
  EXPECT_EQ(env(), (std::vector<I32>{1, 0, 0, 0, 5}));
  EXPECT_FALSE(shown("Select"));
}

TEST_F(ModifyTest, AFailedSelectionKeepsTheOldChoiceAndItsWindField) {
  // Input ends at the wind menu (a batch dialogue returns the end as a failure).
  input_from_pipe();
  dialogue().sw(vsw::IBATCH) = 1;
  type("Y\n2\n1\nY\n");
  const std::vector<I32> before = env();
  EXPECT_EQ(selenv(), -1);
  EXPECT_EQ(env(), before);
  EXPECT_TRUE(baldix_state().WIND_FIELD_ACTIVE);
  EXPECT_FALSE(shown("Lutrava terminated"));

  // A current whose records are missing: the current field cannot be set up.
  key_(sy::NCUSTA) = 1;
  // Waves and wind are declined and the current is accepted. Were the choice stored before the
  // current field is set up, the old wave and wind would be lost here.
  type("N\nN\nY\n");
  EXPECT_EQ(selenv(), -1);
  EXPECT_EQ(env(), before);
  EXPECT_TRUE(baldix_state().WIND_FIELD_ACTIVE);
  EXPECT_NE(print().find("5200"), std::string::npos);
}

// --- INIPOS and ELIDOF ---------------------------------------------------------------------

TEST_F(ModifyTest, BatchPositionOfAThreeFreedomBodyChangesOnlyItsHeading) {
  batch(2);
  StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  a.BATCH_BODY = 2;
  a.BATCH_DOF = 4;
  a.BATCH_POSITION = 90.0f;
  std::vector<float> before(pos().begin(), pos().end());
  EXPECT_EQ(inipos(), 0);
  // Word 12 is the sixth coordinate of body 2, as 6 + 6 = 12. Freedom 4 of this body lands there,
  // and the 90 degrees are stored in radians.
  View1{before}(12) = RAD(90.0f);
  EXPECT_EQ(std::vector<float>(pos().begin(), pos().end()), before);
  const std::string p = print();
  // The name is padded to 8 characters and followed by a space and a colon: 25 + 8 + 2 gives the
  // 35 dashes.
  EXPECT_NE(p.find("     New initial position for BUOY     :\n     " + std::string(35, '-')),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("Rotation about global Z-axis"), std::string::npos);
  EXPECT_EQ(p.find("Rotation about global X-axis"), std::string::npos);
}

TEST_F(ModifyTest, AMovedBodyClearsItsMomentCouplings) {
  batch(2);
  STATIC_BATCH_ARGUMENTS().BATCH_BODY = 1;
  STATIC_BATCH_ARGUMENTS().BATCH_DOF = 1;
  STATIC_BATCH_ARGUMENTS().BATCH_POSITION = 1.0f;
  // The heading is not part of the command. Converting it to degrees and back could change its
  // last bits, so it is compared exactly.
  const float psi = pos()(6);
  EXPECT_EQ(inipos(), 0);
  EXPECT_EQ(pos()(1), 1.0f);
  EXPECT_EQ(pos()(6), psi);  // kept bit for bit
  // Word 12 is the twelfth real of MOMENT, whose record starts at 1. Word 31 is the same place in
  // the record of WIRE, which starts at 20.
  EXPECT_EQ(rcpl()(12), 0.0);
  EXPECT_EQ(rcpl()(31), 7.0);  // a wire keeps its data
}

TEST_F(ModifyTest, KeptCoordinatesChangeNothingAndPrintNothing) {
  // A slash keeps the value offered. BARGE is opened and left as it is, and the other two bodies
  // are declined.
  type("Y\n/ / / / / /\nN\nN\n");
  const std::vector<float> before(pos().begin(), pos().end());
  EXPECT_EQ(inipos(), 0);
  EXPECT_EQ(std::vector<float>(pos().begin(), pos().end()), before);
  EXPECT_EQ(print(), "");
}

TEST_F(ModifyTest, FreedomsGivenTwiceAreAskedAgainAndTheMotionBodyIsSkipped) {
  // The repeated 3 is refused and the dialog goes back to the count, so 2 is typed again before
  // the valid pair 1 4. The last N answers for BUOY; TUG gets no question.
  type("Y\n2\n3 3\n2\n1 4\nN\n");
  EXPECT_EQ(elidof(), 0);
  EXPECT_TRUE(shown("*** INPUT ERROR, Multiple  specification of degree of freedom"));
  EXPECT_FALSE(shown("Modify specification for TUG"));
  EXPECT_EQ(std::vector<I32>(moelim(1).begin(), moelim(1).end()),
            (std::vector<I32>{2, 1, 4, 0, 0, 0, 0}));
  EXPECT_NE(print().find("     Degree of freedom no. 4 is eliminated"), std::string::npos);
}

TEST_F(ModifyTest, BatchFreedomToggle) {
  batch(3);
  StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  a.BATCH_BODY = 1;
  struct Case {
    I32 dof;
    bool on;
    std::vector<I32> after;
  };
  // The switch matters only for a freedom already in the list: 3 is taken out when it is off and
  // stays when it is on. Freedom 4 is not in the list, so both settings add it at the end.
  for (const Case& c :
       {Case{3, false, {2, 2, 5, 0, 0, 0, 0}}, Case{3, true, {3, 2, 3, 5, 0, 0, 0}},
        Case{4, false, {4, 2, 3, 5, 4, 0, 0}}, Case{4, true, {4, 2, 3, 5, 4, 0, 0}}}) {
    const std::vector<I32> list = {3, 2, 3, 5, 0, 0, 0};
    // Puts back the same starting list, so that no case depends on the one before.
    std::copy(list.begin(), list.end(), moelim(1).begin());
    a.BATCH_DOF = c.dof;
    a.BATCH_DOF_SWITCH = c.on;
    EXPECT_EQ(elidof(), 0);
    EXPECT_EQ(std::vector<I32>(moelim(1).begin(), moelim(1).end()), c.after)
        << c.dof << " " << c.on;
  }
  // A three-freedom body adds its own after the kept rotations.
  a.BATCH_BODY = 2;
  a.BATCH_DOF = 1;
  EXPECT_EQ(elidof(), 0);
  // The switch is still on from the last case. The count rises from 3 to 4 and freedom 1 goes
  // behind 4, 5 and 6.
  EXPECT_EQ(std::vector<I32>(moelim(2).begin(), moelim(2).end()),
            (std::vector<I32>{4, 4, 5, 6, 1, 0, 0}));
}

TEST_F(ModifyTest, AThreeFreedomBodyRefusesARotation) {
  batch(3);
  STATIC_BATCH_ARGUMENTS().BATCH_BODY = 2;
  STATIC_BATCH_ARGUMENTS().BATCH_DOF = 5;
  // The records lie one after the other, so this range covers BUOY and TUG together, 14 words.
  const std::vector<I32> before(moelim(2).begin(), moelim(3).end());
  EXPECT_EQ(elidof(), -1);
  EXPECT_EQ(std::vector<I32>(moelim(2).begin(), moelim(3).end()), before);
  EXPECT_NE(print().find("ELIDOF"), std::string::npos);
}

// --- MODBALL --------------------------------------------------------------------------------

TEST_F(ModifyTest, BallastVolumeByBatchCommand) {
  batch(8);
  KVORLIN_NEWORVA_MODULE::bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(3);
  testing_bodies::set_box_tank(KVORLIN_NEWORVA_MODULE::bodySystem().body(1).tdmForceModel());
  // Two group records: a ballast group at word 1 for BARGE and a plain tank group at word 11 for
  // BUOY.
  const View1<I32> ktdm = place(ip::KTDM, 20);
  ktdm(1) = sysdb::ktdm::kBallast;
  ktdm(11) = sysdb::ktdm::kTank;
  kbody(1)(sysdb::kbdy::kTdmGroups) = 1;
  kbody(1)(sysdb::kbdy::kTdmStart) = 1;
  kbody(2)(sysdb::kbdy::kTdmGroups) = 1;
  kbody(2)(sysdb::kbdy::kTdmStart) = 11;
  StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  a.BATCH_BODY = 1;
  a.BATCH_COMPARTMENT = pad("ballast 1", 256);
  const auto volume = [] {
    double v = 0.0;
    KVORLIN_NEWORVA_MODULE::bodySystem()
        .body(1)
        .tdmForceModel()
        .compartmentSystem()
        .compartmentArray()(1)
        .GETFLUIDVOLUME(v, 1);
    return v;
  };
  // Starts from status 0 for each call, because MODBALL leaves the argument alone on success.
  const auto run = [&](I32 mode, double value) {
    a.BATCH_FILL_MODE = mode;
    a.BATCH_FILL_VALUE = value;
    I32 ierr = 0;
    MODBALL(iwa(), kPrintUnit, ierr);
    return ierr;
  };
  EXPECT_EQ(run(2, 100.0), 0);
  // Mode 2 with 100 gives a volume of 1000, while mode 1 stores the number itself, as the 0 and
  // 400 below show.
  EXPECT_DOUBLE_EQ(volume(), 1000.0);
  EXPECT_EQ(run(1, 0.0), 0);
  EXPECT_EQ(volume(), 0.0);
  EXPECT_EQ(run(1, 400.0), 0);
  EXPECT_EQ(run(1, -5.0), -1);  // refused: a negative fill is no volume
  EXPECT_DOUBLE_EQ(volume(), 400.0);
  a.BATCH_COMPARTMENT = pad("no such tank", 256);
  EXPECT_EQ(run(1, 5.0), -1);
  // The group type is tested before the body system is used, so the call fails although the
  // compartment name is also unknown.
  a.BATCH_BODY = 2;  // a tank with geometry is no ballast tank system
  EXPECT_EQ(run(1, 5.0), -1);
  EXPECT_DOUBLE_EQ(volume(), 400.0);
  EXPECT_NE(print().find("MODBAL"), std::string::npos);
}

// --- INIDP ----------------------------------------------------------------------------------

// BARGE has a DP system of controller type `type` (fixed layout unless `variable`); TUG one whose
// heading reference follows another body; BUOY none.
class DpTest : public ModifyTest {
 protected:
  // Gives BARGE and TUG a DP record each. The second starts at KDYN word 61 and RDYN word 121,
  // directly behind the first.
  void dp(I32 type, bool variable) {
    place(ip::KDYN, 2 * kNikdyn);
    place(ip::RDYN, 2 * kNirdyn);
    for (I32 b : {1, 3}) {
      sysdb::record(sysdb::irbdy::kLayout, rbdy_, b, kNirbdy)(sysdb::irbdy::kDpGroup) = 1;
      kbody(b)(sysdb::kbdy::kDpGroupKind) = b == 1 && variable ? 2 : 1;
      kbody(b)(sysdb::kbdy::kDpRecord) = b == 1 ? 1 : kNikdyn + 1;
      kbody(b)(sysdb::kbdy::kDpRealRecord) = b == 1 ? 1 : kNirdyn + 1;
    }
    kdyn()(2) = type;
    kdyn()(kNikdyn + 2) = 1;
    kdyn()(kNikdyn + 14) = 2;  // TUG's heading follows another body
    if (variable) {
      // Offsets 19, 22 (one line), 25 (one hawser), 29 (two thrusters of 11 words).
      kdyn()(20) = 39;
      kdyn()(23) = 1;
      kdyn()(26) = 1;
      kdyn()(30) = 2;
      kdyn()(31) = 11;
    }
    kdyn()(5) = 1;  // wind flag: no wind
    // Multiples of 0.25 are exact as floats and differ from word to word, so a value written to
    // the wrong place shows.
    for (I32 k = 1; k <= 2 * kNirdyn; ++k) rdyn()(k) = 0.25f * static_cast<float>(k);
    rdyn()(3) = 0.3f;  // the heading reference, radians
  }
  View1<I32> kdyn() { return dms::array_view<I32>(iwa(), ip::KDYN); }
  View1<float> rdyn() { return dms::array_view<float>(iwa(), ip::RDYN); }
  View1<I32> active() { return dms::array_view<I32>(iwa(), 153); }
  I32 inidp() {
    I32 ierr = 0;
    INIDP(iwa(), ifile_, iresu_, kPrintUnit, ierr);
    return ierr;
  }
};

TEST_F(DpTest, BatchSwitchesTheNamedDpBodyOnlyAndRefusesABodyWithoutDp) {
  dp(1, false);
  batch(6);
  STATIC_BATCH_ARGUMENTS().BATCH_BODY = 1;
  STATIC_BATCH_ARGUMENTS().BATCH_DP_ACTIVE = true;
  EXPECT_EQ(inidp(), 0);
  // Only the word of body 1 is set. TUG also has a DP system but is not named by the command, so
  // it stays 0.
  EXPECT_EQ(std::vector<I32>(active().begin(), active().end()), (std::vector<I32>{1, 0, 0}));
  STATIC_BATCH_ARGUMENTS().BATCH_BODY = 2;
  EXPECT_EQ(inidp(), -1);
  EXPECT_EQ(std::vector<I32>(active().begin(), active().end()), (std::vector<I32>{1, 0, 0}));
  EXPECT_NE(print().find("Body BUOY has no dynamic positioning system"), std::string::npos);
  EXPECT_EQ(output(), "");
}

TEST_F(DpTest, KeptDefaultsPrintNothingAndAFollowingReferenceIsNotOffered) {
  dp(1, false);
  const std::vector<float> before(rdyn().begin(), rdyn().end());
  // Phase 1 for BARGE and TUG; then BARGE's reference, bias and five PID sections.
  type("Y\nN\nY\n/ / / / /\n/ / /\n/ / /\n/ / /\n/ / /\n/\n/ / /\n");
  EXPECT_EQ(inidp(), 0);
  EXPECT_EQ(std::vector<I32>(active().begin(), active().end()), (std::vector<I32>{1, 0, 0}));
  EXPECT_TRUE(shown("Active DP in static calc. of TUG"));
  EXPECT_FALSE(shown("Modify dynamic positioning system of TUG"));
  EXPECT_FALSE(shown("BUOY"));
  EXPECT_EQ(print(), "");
  // Compares the bits, which also catches a heading that was turned into degrees and back without
  // being changed.
  EXPECT_EQ(std::memcmp(before.data(), rdyn().data(), before.size() * sizeof(float)), 0);
}

TEST_F(DpTest, PidSectionsStoreAndReportWhatChanged) {
  dp(1, false);
  // The third value of the reference line is the heading. In the later section only the middle
  // gain is answered, which is RDYN word 47. Answering N to both activity questions does not
  // prevent the modification.
  type("N\nN\nY\n/ / 90 / /\n/ / /\n/ 3 /\n/ / /\n/ / /\n/\n/ / /\n");
  EXPECT_EQ(inidp(), 0);
  EXPECT_FLOAT_EQ(rdyn()(3), RAD(90.0f));
  EXPECT_EQ(rdyn()(46 + 1), 3.0f);
  const std::string p = print();
  EXPECT_NE(p.find("     New reference position for BARGE\n     " + std::string(35, '-')),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("Y-refernce at body"), std::string::npos);
  EXPECT_NE(p.find("RKPOSY"), std::string::npos);
  // A section in which nothing changed is left out of the report.
  EXPECT_EQ(p.find("RKVELX"), std::string::npos);
}

TEST_F(DpTest, KalmanGainsBehindTheThrusterTableOfTheVariableLayout) {
  dp(2, true);
  kdyn()(6) = 0;  // the current is estimated
  // The gains follow the thruster table, which starts at offset 39 and has two records of 11
  // words, so c is 61. Gain 18 is then RDYN word 1 + 61 + 18 = 80.
  const I32 c = 39 + 2 * 11;
  for (I32 j = 18; j <= 23; ++j) rdyn()(1 + c + j) = -1.0f;  // feedback gains are negative
  // Reference and bias kept; one linear gain; one LF-velocity gain; the filtered wind with a
  // new cut-off time. Too few answers on a line show the prompts one at a time.
  type(
      "N\nN\nY\n/ / / / /\n/ / /\n-5\n-5\n/\n/\n/\n/\n/\n/ / /\n0.5 / /\n1\n/\n/\n/\n"
      "/ / /\n3\n20\n");
  EXPECT_EQ(inidp(), 0);
  EXPECT_TRUE(shown("Longitudunal position gain"));
  EXPECT_TRUE(shown("XG current gain"));
  EXPECT_EQ(rdyn()(1 + c + 18), -5.0f);
  EXPECT_EQ(rdyn()(1 + c + 27), 0.5f);
  // The wind flag goes from the 1 set in dp() to 3, and the new cut-off time is stored in RDYN
  // word 12.
  EXPECT_EQ(kdyn()(5), 3);
  EXPECT_EQ(rdyn()(12), 20.0f);
  const std::string p = print();
  EXPECT_NE(p.find("Longitudinal position gain"), std::string::npos) << p;
  EXPECT_NE(p.find("GMATX1"), std::string::npos);
  for (const char* name : {"RKX1", "RKX2", "RKX3", "RKX4", "RKY1", "RKY2", "RKY3", "RKY4", "RKD1",
                           "RKD2", "RKD3", "RKD4", "IWIND", "WILPT"}) {
    EXPECT_NE(p.find(name), std::string::npos) << name;
  }
  const std::size_t at = p.find("XG current gain");
  ASSERT_NE(at, std::string::npos);
  // Cuts out the single line of this gain, since the unit text could also occur elsewhere in the
  // report.
  EXPECT_NE(p.substr(at, p.find('\n', at) - at).find("1/"), std::string::npos) << p;
}

}  // namespace
}  // namespace orva::modify_system_test
