/*
 * Runs the positioning group frame on small decks, with doubles in place of the sub-group readers,
 * so that the expected positions follow from word counts chosen here. A test builds its bodies
 * with moored(), reads them through the fixture and then checks the return value, the printed
 * output and the system data base. The doubles run in a sizing and a reading pass; they must
 * report the same lengths in both and may write to a record only when its view is not empty. Tests
 * that need different behaviour replace single entries of the table from doubles().
 */
#include "sysdesc/positioning_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms.h"
#include "sysdesc/positioning_test_fixture.h"

namespace orva::positioning_reader_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;
namespace pe = posi_entry;
using positioning_test::moored;

// Element double: passes over its cards and reports its words, or fails.
PositioningReader element(std::int64_t nik, std::int64_t nir, bool fails = false) {
  // The lengths are reported even when the element fails, so a test can tell whether the frame
  // leaves the words of a failed element out of its totals.
  return [=](PositioningCall& c) {
    c.nik = nik;
    c.nir = nir;
    c.status = fails ? -1 : 1;
    FRSKIP(0);
  };
}

// Catenary double: its one card holds the number of lines; each line takes 10 integer and 20
// real words.
void catenary(PositioningCall& c) {
  FRCARD();
  std::int32_t n = 0;
  FRINT1(n);
  for (std::int32_t i = 1; i <= n; ++i) {
    c.line_ints.push_back(10);
    c.line_reals.push_back(20);
    c.line_int_starts.push_back(10 * (i - 1) + 1);
    c.line_real_starts.push_back(20 * (i - 1) + 1);
  }
  FRSKIP(0);
}

// Thruster double of either format: one force DOF; the second format stores its identifier
// number in word 14.
void thruster(PositioningCall& c) {
  c.nik = c.entry == pe::kThruster ? 9 : 14;
  c.nir = 30;
  // Counted in both passes, as the frame hands the running total of the body in and takes it back.
  ++c.thruster_dofs;
  // Word 14 is the last of the 14 reported, and the view is empty in the sizing pass, hence the
  // test on `ints`.
  if (!c.ints.empty() && c.entry == pe::kThrusterSystem) c.ints(14) = 7;
  FRSKIP(0);
}

// DP double allocating surge, sway and yaw.
void dynamic_positioning(PositioningCall& c) {
  c.nik = 40;
  c.nir = 100;
  // The KDYN and RDYN views are empty in the sizing pass, so the flags are set in scan 2 only.
  // Three flags set means that the body's thrusters must provide three force degrees of freedom.
  if (c.body.ctx.scan == 2) {
    namespace kd = sysdb::kdyn;
    c.kdyn(kd::kAllocationFlags) = c.kdyn.at(kd::kAllocationFlags, 1) =
        c.kdyn.at(kd::kAllocationFlags, 2) = 1;
    c.body.rbdy(rb::kDpGroup) = 1;
  }
  FRSKIP(0);
}

// Lifting-surface double: its card holds D, the HLA flag and the names' suffixes.
void lift_surface(PositioningCall& c) {
  FRCARD();
  std::int32_t d = 0, ihla = 0, name = 0, hla = 0;
  FRINT4(d, ihla, name, hla);
  // D and both names are reported in either pass; the sizing pass needs D to make room for the
  // table.
  c.directions = d;
  c.surface_name = "FOIL" + std::to_string(name);
  c.surface_hla = "federate foil " + std::to_string(hla);
  if (!c.ints.empty()) {
    const auto lsu = layout::record_view(sysdb::klsu::kLayout, c.ints);
    lsu(sysdb::klsu::IHLA) = ihla;
    lsu(sysdb::klsu::kDirections) = d;
    // With 32 fixed words and D = 3 this is word 44. The write lands inside the record only if the
    // frame added the 4 * D table words to its length.
    c.reals(c.nirlsu + 4 * d) = 1.0f;  // the last word of the table
  }
  FRSKIP(0);
}

// Entries not set here stay empty and so go to the not-yet reader. View1 counts from 1, which lets
// the posi_entry values serve as indices directly.
PositioningReaders doubles() {
  PositioningReaders r;
  View1{r.entry}(pe::kFender) = element(5, 7);
  View1{r.entry}(pe::kBumper) = element(4, 6);
  View1{r.entry}(pe::kCatenary) = catenary;
  View1{r.entry}(pe::kThruster) = thruster;
  View1{r.entry}(pe::kThrusterSystem) = thruster;
  View1{r.entry}(pe::kDpSystem) = dynamic_positioning;
  View1{r.entry}(pe::kLiftSurface) = lift_surface;
  return r;
}

// The group frame, with reader doubles for its sub-groups.
class PositioningFrameTest : public positioning_test::PositioningReaderTest {
 protected:
  std::int32_t read(const std::string& bodies, const PositioningReaders& readers = doubles()) {
    return PositioningReaderTest::read(bodies, readers);
  }
};

TEST_F(PositioningFrameTest, AGroupWithoutSubGroupsLeavesNoElements) {
  EXPECT_EQ(read(moored("B1", "")), 0);
  EXPECT_TRUE(shown("== POSITIONING SYSTEM DATA =="));
  EXPECT_TRUE(shown("mooring of B1"));
  EXPECT_EQ(kbdy(1, kb::NELM), 0);
  EXPECT_EQ(rbdy(1, rb::kPositioningElements), 0);
  EXPECT_EQ(rbdy(1, rb::kThrusters), 0);
}

TEST_F(PositioningFrameTest, LinesAndElementsGetAbsolutePositionsInOrder) {
  const std::string groups =
      "CATE SYST DATA\n3\nCATE SYST DATA\n2\nBERT FEND DATA\n1\n";
  ASSERT_EQ(read(moored("B1", groups) + moored("B2", groups)), 0) << output();
  EXPECT_EQ(kbdy(1, kb::NELM), 6);
  EXPECT_EQ(isys()(sy::MAXELM), 6);
  // Each body takes 5 lines of 10 integer words and a fender of 5, so 55; in real words 5 * 20 + 7
  // = 107.
  EXPECT_EQ(isys()(sy::NIKELM), 2 * 55);
  EXPECT_EQ(isys()(sy::NIRELM), 2 * 107);
  for (std::int32_t k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(element_start(1, k), (std::array<std::int32_t, 2>{10 * k - 9, 20 * k - 19}));
    EXPECT_EQ(element_start(2, k), (std::array<std::int32_t, 2>{55 + 10 * k - 9, 107 + 20 * k - 19}));
  }
  EXPECT_EQ(element_start(1, 6), (std::array<std::int32_t, 2>{51, 101}));
  EXPECT_EQ(element_start(2, 6), (std::array<std::int32_t, 2>{106, 208}));
  // A state and not a count: it is 1 here with six elements in the body, and -1 when an element
  // failed.
  EXPECT_EQ(rbdy(2, rb::kPositioningElements), 1);
}

TEST_F(PositioningFrameTest, AFailedElementKeepsItsSlotButNotItsWords) {
  PositioningReaders r = doubles();
  View1{r.entry}(pe::kFender) = element(5, 7, true);
  EXPECT_EQ(read(moored("B1", "BERT FEND DATA\n1\nBUMP DATA\n1\n"), r), 0);
  EXPECT_EQ(kbdy(1, kb::NELM), 2);
  EXPECT_EQ(element_start(1, 1), (std::array<std::int32_t, 2>{0, 0}));
  // The bumper starts at word 1 because the 5 and 7 words reported by the failed fender are not
  // added to the running positions.
  EXPECT_EQ(element_start(1, 2), (std::array<std::int32_t, 2>{1, 1}));
  EXPECT_EQ(isys()(sy::NIKELM), 4);
  EXPECT_EQ(rbdy(1, rb::kPositioningElements), -1);
}

TEST_F(PositioningFrameTest, RefusedGroups) {
  // A second group for the body: none of its cards is read.
  EXPECT_EQ(read(moored("B1", "BUMP DATA\n1\nPOSI SYST DATA\nagain\nagain\nBUMP DATA\n1\n")), -1);
  EXPECT_TRUE(shown(" *** ERROR, POSITIONING SYST. DATA ALREADY READ FOR THIS BODY"));
  EXPECT_TRUE(shown("8200"));
  // One element shows that the bumper inside the refused second group was not read.
  EXPECT_EQ(kbdy(1, kb::NELM), 1);
  // A sub-group whose reader is not built ends the reading.
  clear_output();
  EXPECT_LT(read(moored("B1", "BUMP DATA\n1\nDYNA POSI SYST\n1 2\nBUMP DATA\n1\n"),
                 PositioningReaders{}),
            0);
  // A count of one shows that reading stopped at the first bumper; the sub-groups after it would
  // have repeated the message.
  EXPECT_EQ(count("*** ERROR ***  DATA GROUP NOT YET IMPLEMENTED :"), 1);
  EXPECT_TRUE(shown("BUMP DATA"));
  EXPECT_TRUE(shown("7400"));
  clear_output();
  PositioningReaders without_dp = doubles();
  View1{without_dp.entry}(pe::kDpSystem) = nullptr;
  EXPECT_LT(read(moored("B1", "THRU DATA\n1\nDYNA POSI SYST\n1 2\n"), without_dp), 0);
  EXPECT_TRUE(shown("*** ERROR ***  DATA GROUP NOT YET IMPLEMENTED :\n     DYNA POSI SYST"));
}

TEST_F(PositioningFrameTest, ThrusterModelsAndDpChecks) {
  EXPECT_EQ(read(moored("B1", "THRU DATA\n1\nTHRU SYST DATA\n2\n")), -1);
  EXPECT_TRUE(shown("\n *** ERROR, 2 different thruster models cannot be used\n"));
  EXPECT_TRUE(shown("\n            on the same body  (thr. data and thr. syst. data)\n"));
  EXPECT_TRUE(shown("8410"));
  clear_output();
  EXPECT_EQ(read(moored("B1", "THRU DATA\n1\nTHRU DATA\n2\nDYNA POSI SYST\n1\n")), -1);
  // Two thrusters give 2 degrees of freedom where the DP double allocates 3. The message must
  // appear once, although the deck is passed over twice.
  EXPECT_EQ(count("** ERROR ** Too few force DOFs for thrusters"), 1);
  EXPECT_FALSE(shown("not consistent"));
  EXPECT_EQ(kbdy(1, kb::kThrusterCount), 2);
  EXPECT_EQ(kbdy(1, kb::kThrusterModel), 1);
  EXPECT_EQ(kbdy(1, kb::kDpGroupKind), 1);
  EXPECT_EQ(rbdy(1, rb::kThrusters), 1);
  const std::int32_t nfixbd = isys()(sy::NFIXBD), maxelm = isys()(sy::MAXELM);
  // The places of the pointer lists within KBDY depend on the dimensions of this run, so they are
  // taken from ISYS after the read.
  const kb::Lists l{nfixbd, maxelm, isys()(sy::MAXTHR), 0, 0, 0, 0};
  // The first thruster fills 9 integer and 30 real words, so the second starts at 10 and 31.
  EXPECT_EQ(kbdy(1, l.thruster_int(2)), 10);
  EXPECT_EQ(kbdy(1, l.thruster_real(2)), 31);
  // Three thrusters give the DOFs; a second-format thruster under a first-format DP does not
  // agree.
  clear_output();
  EXPECT_EQ(read(moored("B1", "THRU SYST DATA\n1\nTHRU SYST DATA\n2\nTHRU SYST DATA\n3\n"
                              "DYNA POSI SYST\n1\n")),
            -1);
  EXPECT_FALSE(shown("Too few"));
  EXPECT_TRUE(shown("** ERROR ** DP model and Thruster model are not consistent"));
  // DP without thrusters.
  clear_output();
  EXPECT_EQ(read(moored("B1", "BUMP DATA\n1\nDYNA POSI SYST\n1\n")), -1);
  EXPECT_TRUE(shown(" *** ERROR, NO THRUSTERS DEFINED FOR DYN. POSITIONING SYSTEM"));
}

TEST_F(PositioningFrameTest, LiftingSurfacesArePlacedAndNamed) {
  const std::string groups = "LIFT AND DRAG\n3 1 1 1\nBUMP DATA\n1\nLIFT AND DRAG\n5 0 2 2\n";
  EXPECT_EQ(read(moored("B0", "") + moored("B1", groups)), 0) << output();
  EXPECT_EQ(isys()(sy::kLiftSurfaces), 2);
  EXPECT_EQ(isys()(sy::kLiftSurfaceReals), 2 * 32 + 4 * (3 + 5));
  // The largest D of the surfaces, 5, and not the sum of 3 and 5.
  EXPECT_EQ(isys()(sy::kLiftSurfaceDirections), 5);
  EXPECT_EQ(kbdy(1, kb::kLiftSurfaceCount), 0);
  EXPECT_EQ(kbdy(2, kb::kLiftSurfaceCount), 2);
  // B0 has no surfaces, so the first one of body 2 is also number 1 in the system.
  EXPECT_EQ(kbdy(2, kb::kLiftSurfaceStart), 1);
  const View1<std::int32_t> klsu = dms::array_view<std::int32_t>(wa_->all(), ip::KLSU);
  const View1<float> rlsu = dms::array_view<float>(wa_->all(), ip::RLSU);
  ASSERT_EQ(klsu.size(), 20);
  ASSERT_EQ(rlsu.size(), 96);
  // Surface 2 starts behind the 32 fixed words and four columns of 3 of the first.
  EXPECT_EQ(klsu(1), 1);
  // Integer records are 10 words long, so word 11 opens the second one. It holds the real start:
  // 32 + 4 * 3 + 1 = 45.
  EXPECT_EQ(klsu(11), 45);
  EXPECT_FLOAT_EQ(rlsu(44), 1.0f);
  // The second real record runs from 45 over 32 + 4 * 5 = 52 words and ends at 96, the last word
  // of the array.
  EXPECT_FLOAT_EQ(rlsu(96), 1.0f);
  FixedText name(32);
  std::int32_t status = 0;
  GET_CHID(klsu(2), name, ORVA_NAMESPACE::kLiftSurfaces, status);
  EXPECT_EQ(name.trimmed(), "FOIL1");
  GET_CHID(klsu(12), name, ORVA_NAMESPACE::kLiftSurfaces, status);
  EXPECT_EQ(name.trimmed(), "FOIL2");
  // Only the first takes its angle from the federation.
  EXPECT_GT(klsu(9), 0);
  EXPECT_EQ(klsu(19), 0);
}

TEST_F(PositioningFrameTest, ALiftingSurfaceNameUsedTwiceStopsTheReading) {
  // The first deck repeats the surface name under two HLA names; the second repeats the HLA name
  // under two surface names. Either kind of duplicate must stop the reading.
  const std::vector<std::string> cases = {"LIFT AND DRAG\n1 0 1 1\nLIFT AND DRAG\n1 0 1 2\n",
                                          "LIFT AND DRAG\n1 1 1 1\nLIFT AND DRAG\n1 1 2 1\n"};
  for (const std::string& groups : cases) {
    SCOPED_TRACE(groups);
    clear_output();
    EXPECT_EQ(read(moored("B1", groups)), -999);
    EXPECT_TRUE(shown("\n \n *** ERROR ***  Multiple use of name: ")) << output();
  }
  // The output is cleared before each case, so this looks at the second deck, where the repeated
  // name is the HLA one.
  EXPECT_TRUE(shown("Multiple use of name: federate foil 1"));
  EXPECT_TRUE(shown("8003"));
}

TEST_F(PositioningFrameTest, TheSystemThrusterTableHoldsEachThrustersFirstWord) {
  PositioningReaders r = doubles();
  View1{r.entry}(pe::kThruster) = [](PositioningCall& c) {
    thruster(c);
    // Marks the first word with the body number, 5 for body 1 and 6 for body 2, so that the table
    // shows which body each entry came from and that the entries follow in body order.
    if (!c.ints.empty()) c.ints(1) = 4 + c.body.ibdy;
  };
  ASSERT_EQ(read(moored("B1", "THRU DATA\n1\nTHRU DATA\n1\n") + moored("B2", "THRU DATA\n1\n"), r),
            0)
      << output();
  EXPECT_EQ(isys()(sy::kThrusterCount), 3);
  const View1<std::int32_t> table = dms::array_view<std::int32_t>(wa_->all(), ip::kThrusterTable);
  ASSERT_EQ(table.size(), 3);
  EXPECT_EQ(table(1), 5);
  EXPECT_EQ(table(2), 5);
  EXPECT_EQ(table(3), 6);
}

}  // namespace
}  // namespace orva::positioning_reader_test
