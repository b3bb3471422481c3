/*
 * Runs the body data reader through the whole REASYS path and checks what ends up in the database
 * arrays, the status and the console text. Each test assembles card text for one or more bodies,
 * and the fixture puts it behind a shared system description, reads the result into a fresh work
 * array and keeps that array for inspection. Where the bookkeeping rather than a sub-group's
 * contents is the subject, a small reader double takes the table entry and reports chosen word
 * counts. Expected positions follow from those counts or from the sizes of the tables in the
 * cards. Database checks must come after the read they belong to, because the next read replaces
 * the array.
 */
#include "sysdesc/body_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/work_array.h"
#include "bodysystem/body_system.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "sysdesc/system_echo.h"
#include "sysdesc/system_reader.h"

namespace orva::body_reader_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace be = body_entry;

// A body of the given name and type card, its sub-groups after it.
std::string body(const std::string& name, const std::string& type = "1",
                 const std::string& groups = "BODY LOCA DATA\n0 0 0\n") {
  // The card order is fixed: keyword, name, three text lines, type card, then the sub-groups. The
  // type string may hold a second number, as "4 2" does for an imported body, and that body's
  // object name must then open the groups argument.
  return "BODY DATA SPEC\n" + name + "\nfirst line\nsecond line\nthird line\n" + type + "\n" +
         groups;
}

// A reader double: passes over its group's cards and reports `words` words in the first scan
// and `second` in the second, marking the group read in `flag`.
BodyGroupReader counting(std::int64_t words, std::int64_t second, sysdb::irbdy::Word flag) {
  // Captures by value, since the returned reader is stored in a table and called after this
  // function has returned.
  return [=](BodyGroupCall& call, BodyGroupResult& result) {
    // Equal counts model a well-behaved group; unequal ones, such as 42 and 36, provoke the body
    // reader's comparison of the two scans.
    result.words = call.ctx.scan == 1 ? words : second;
    // Only the second scan has a record that is kept. A word without a position is left alone, so
    // a double can be built that marks nothing.
    if (call.ctx.scan == 2 && flag.position() > 0) call.rbdy(flag) = 1;
    FRSKIP(0);
  };
}

// Owns the work array and the pointer table that the accessors look into, so the database stays
// readable after REASYS has returned. The accessors build their views anew at each call and
// therefore show the latest read.
class BodyReaderTest : public test_support::FolderConsoleTest {
 protected:
  // Returns the status of REASYS: the tests expect 0 for a good file, -1 for one counted error and
  // -999 where a name is refused as already in use. Pass a changed copy of the default readers to
  // replace single sub-group readers.
  std::int32_t read(const std::string& bodies, std::int32_t ifile = 2,
                    const BodyGroupReaders& body_readers = default_body_group_readers()) {
    // Keeps the part of the shared description before its environment data and appends the bodies
    // and the END card there, so the system-level groups ahead of the bodies are the same in each
    // test.
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) + bodies + "END\n");
    // A new array and a zeroed pointer table for each call keep positions and flags of an earlier
    // read in the same test from satisfying a later check.
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    GroupReaders readers = default_group_readers();
    // Only the body entry is exchanged; the other top-level groups go through their default
    // readers.
    readers.body = body_group_reader(body_readers);
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers);
    return ierr;
  }
  layout::RecordOf<sy::kLayout, std::int32_t> isys() {
    return layout::record_view(sy::kLayout, dms::array_view<std::int32_t>(wa_->all(), ip::ISYS));
  }
  // Word w of body i's records, word k on from it; a number for the list positions.
  std::int32_t kbdy(std::int32_t i, std::int32_t w) {
    // Takes a plain word number, for the lists behind the fixed words, whose places depend on
    // system maxima and have to be computed by the test.
    return sysdb::record(dms::array_view<std::int32_t>(wa_->all(), ip::KBDY), i,
                         isys()(sy::NIKBDY))(w);
  }
  // The record length comes from ISYS, because it varies with the system's maxima; k steps on from
  // the named word for items that take several words.
  std::int32_t kbdy(std::int32_t i, sysdb::kbdy::Word w, std::int32_t k = 0) {
    return sysdb::record(sysdb::kbdy::kLayout, dms::array_view<std::int32_t>(wa_->all(), ip::KBDY),
                         i, isys()(sy::NIKBDY))
        .at(w, k);
  }
  std::int32_t rbdy(std::int32_t i, sysdb::irbdy::Word w, std::int32_t k = 0) {
    return sysdb::record(sysdb::irbdy::kLayout,
                         dms::array_view<std::int32_t>(wa_->all(), ip::IRBDY), i,
                         isys()(sy::NIRBDY))
        .at(w, k);
  }
  // Six words a body: the three coordinates, then the three rotations, which are stored in radians
  // although the cards give degrees.
  float posini(std::int32_t i, std::int32_t w) {
    return sysdb::record(dms::array_view<float>(wa_->all(), ip::POSINI), i, 6)(w);
  }
  // Counts matches in the console text gathered since the last clear_output, so a test that reads
  // more than once must clear in between.
  std::int32_t count(std::string_view text) const {
    std::int32_t n = 0;
    for (std::size_t p = output().find(text); p != std::string::npos;
         p = output().find(text, p + 1)) {
      ++n;
    }
    return n;
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

TEST_F(BodyReaderTest, ABodyWithItsLocationLoads) {
  EXPECT_EQ(read(body("BARGE1", "1", "BODY LOCA DATA\n10.0 20.0 0.0 0.0 0.0 190.0\n")), 0);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::IBDTYP), 1);
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kLocation), 1);
  EXPECT_EQ(isys()(sy::NIKBDY), 200);
  EXPECT_FLOAT_EQ(posini(1, 1), 10.0f);
  EXPECT_FLOAT_EQ(posini(1, 2), 20.0f);
  EXPECT_FLOAT_EQ(posini(1, 4), 0.0f);
  // Angles are brought into the half turn on either side of zero: 190 degrees becomes 190 - 360 =
  // -170 degrees, which is -2.96706 radians. The second read checks the other side, where -190
  // becomes +170.
  EXPECT_NEAR(posini(1, 6), -2.96706f, 1e-5f);
  EXPECT_TRUE(shown("     BODY IDENTIFIER . . . . . . . . . . - CHBDY  = BARGE1"));
  EXPECT_TRUE(shown("     ROTATION ABOUT GLOBAL Z-AXIS"));
  EXPECT_TRUE(shown("     NUMBER OF BODIES. . . . . . . . . . - NBDY   =   1"));
  EXPECT_EQ(KVORLIN_NEWORVA_MODULE::bodySystem().body(1).name().TOCHARS(), "BARGE1");
  clear_output();
  EXPECT_EQ(read(body("BARGE1", "1", "BODY LOCA DATA\n0 0 0 0 0 -190.0\n")), 0);
  EXPECT_NEAR(posini(1, 6), 2.96706f, 1e-5f);
}

TEST_F(BodyReaderTest, LocationMissingOrGivenTwice) {
  // BODY GEOM DATA stands in for the location, so the body does have a sub-group and the missing
  // location is the one error counted.
  EXPECT_EQ(read(body("BARGE1", "1", "BODY GEOM DATA\n1 2 3\n")), -1);
  EXPECT_TRUE(shown("*** ERROR ***  LOCATION DATA NOT GIVEN FOR BODY : BARGE1"));
  EXPECT_TRUE(shown("8140"));
  // The second text has an unreadable number. A location that failed to read still counts as
  // given, so the repeated group is refused in both cases.
  for (const char* first : {"0 0 0\n", "0 x 0\n"}) {
    SCOPED_TRACE(first);
    clear_output();
    EXPECT_LT(read(body("BARGE1", "1",
                        std::string("BODY LOCA DATA\n") + first + "BODY LOCA DATA\n1 2 3\n")),
              0);
    EXPECT_EQ(count("*** ERROR, LOCATION DATA HAS BEEN PREVIOUSLY READ FOR TTIS BODY"), 1);
    EXPECT_TRUE(shown("RELOCA"));
    // The refused group holds 1 2 3, so a 2 here would mean that it had overwritten the first
    // location.
    EXPECT_FLOAT_EQ(posini(1, 2), 0.0f);
  }
}

// The cards give rotations of 10, 20 and 30 degrees. For body type 3 the first two are stored as
// zero and only the third survives, 30 degrees being 0.523599 radians.
TEST_F(BodyReaderTest, ASmallBodyKeepsNoRollOrPitch) {
  EXPECT_EQ(read(body("BUOY", "3", "BODY LOCA DATA\n1 2 3 10 20 30\n")), 0);
  EXPECT_FLOAT_EQ(posini(1, 4), 0.0f);
  EXPECT_FLOAT_EQ(posini(1, 5), 0.0f);
  EXPECT_NEAR(posini(1, 6), 0.523599f, 1e-5f);
}

TEST_F(BodyReaderTest, BodyNamesAndTypes) {
  // A repeated name ends with the status -999, whereas the illegal type further down is an
  // ordinary counted error and gives -1.
  EXPECT_EQ(read(body("BARGE1") + body("BARGE1")), -999);
  EXPECT_TRUE(shown("*** ERROR ***  MULTIPLE USE OF BODY NAME : BARGE1"));
  EXPECT_TRUE(shown("8050"));
  clear_output();
  EXPECT_EQ(read(body("BARGE1", "5")), -1);
  EXPECT_TRUE(shown("*** ERROR ***  ILLEGAL BODY TYPE CODE   5 FOR BODY : BARGE1"));
  EXPECT_FALSE(shown("BODY DATA SPECIFICATION"));  // the second scan never began
}

TEST_F(BodyReaderTest, AGroupRefusedForTheBodyTypeIsPassedOver) {
  BodyGroupReaders readers = default_body_group_readers();
  readers.entry[be::kRetardation - 1] = counting(10, 10, sysdb::irbdy::kRetardation);
  // The refused group comes before the location on purpose: the location can only be stored if the
  // reader finds its way past the refused cards to the next keyword.
  EXPECT_EQ(read(body("TYPE3BDY", "3", "RETA FUNC\n1 2\nBODY LOCA DATA\n0 0 0\n"), 2, readers), -1);
  EXPECT_TRUE(
      shown(" *** ERROR ***  DATA GROUP <RETA> <FUNC> <    >\n"
            "     IS NOT ALLOWED FOR BODY <TYPE3BDY>\n"
            "     WHICH IS DEFINED WITH IBDTYP =  3"));
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kLocation), 1);  // the body went on
  // The double sets this flag in the second scan without looking at call.keep, so a zero shows
  // that the body's kept record was not handed to it.
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kRetardation), 0);
}

TEST_F(BodyReaderTest, PositionsAccumulateOverTheBodiesThatHaveTheGroup) {
  BodyGroupReaders readers = default_body_group_readers();
  readers.entry[be::kStiffness - 1] = counting(42, 42, sysdb::irbdy::kStiffnessGiven);
  const std::string stif = "HYDR STIF DATA\n1\nBODY LOCA DATA\n0 0 0\n";
  // B2 has no stiffness group, which separates the running position from the body number. B1 takes
  // words 1 to 42, B2 is given the next free position 43 but uses nothing, and B3 therefore starts
  // at 43 too. The total is 2 * 42 = 84.
  EXPECT_EQ(read(body("B1", "1", stif) + body("B2") + body("B3", "1", stif), 2, readers), 0);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kStifStart), 1);
  EXPECT_EQ(kbdy(2, sysdb::kbdy::kStifStart), 43);
  EXPECT_EQ(kbdy(3, sysdb::kbdy::kStifStart), 43);
  EXPECT_EQ(isys()(sy::NISTIF), 84);
  // A group that counts otherwise in the second scan fails the reading.
  clear_output();
  // The arrays are sized and the later bodies placed by the first scan's count, so 36 words after
  // a count of 42 must be reported, and against B1, where the difference first arises.
  readers.entry[be::kStiffness - 1] = counting(42, 36, sysdb::irbdy::kStiffnessGiven);
  EXPECT_LT(read(body("B1", "1", stif) + body("B2", "1", stif), 2, readers), 0);
  EXPECT_TRUE(shown("INTERNAL ERROR IN DATA GROUP HYDR STIF DATA FOR BODY : B1"));
}

TEST_F(BodyReaderTest, CurrentCoefficientsCompletedAndPlacedPerBody) {
  const std::string quad =
      "QUAD CURR COEF\nfirst\nsecond\n3 1 1 100.0 50.0\n"
      "0 1 0 1 0 0 0\n90 0 1 0 0 0 0\n180 -1 0 1 0 0 0\n"
      "BODY LOCA DATA\n0 0 0\n";
  EXPECT_EQ(read(body("B1", "1", quad) + body("B2", "1", quad)), 0) << output();
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kQuadraticCurrent), 1);
  // Three directions, 0, 90 and 180, are given with symmetry 1. Mirroring adds 270 and 360, which
  // makes five.
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kQuadraticCurrentDirections), 5);  // 0..360 by 90
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kQuadraticCurrentSymmetry), 1);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kStripModel), 1);
  // A body's block is three leading words, five directions and six coefficient columns of five: 3
  // + 7 * 5 = 38 words. The second body follows directly, and two bodies make 76.
  EXPECT_EQ(kbdy(2, sysdb::kbdy::kC2coStart), kbdy(1, sysdb::kbdy::kC2coStart) + 7 * 5 + 3);
  EXPECT_EQ(isys()(sy::NIC2CO), 2 * (7 * 5 + 3));
  const View1<float> c2co = dms::array_view<float>(wa_->all(), ip::C2CO);
  const std::int32_t at = kbdy(2, sysdb::kbdy::kC2coStart);
  EXPECT_EQ(c2co(at), 1.0f);                      // strip model
  EXPECT_FLOAT_EQ(c2co(at + 3 + 4), 6.2831855f);  // last direction, 360 degrees
  // Skips the three leading words, the directions and the surge column, then three more rows to
  // the fourth direction. Sway is 1 at 90 degrees and changes sign under the mirroring.
  EXPECT_FLOAT_EQ(c2co(at + 3 + 2 * 5 + 3), -1.0f);  // sway at 270 degrees mirrors 90
}

TEST_F(BodyReaderTest, SpecifiedForcesFillTheBodysLists) {
  BodyGroupReaders readers = default_body_group_readers();
  readers.entry[be::kSpecifiedForce - 1] = [](BodyGroupCall& call, BodyGroupResult& result) {
    result.components = 2;
    // The double marks the group as read itself, and only in the second scan, when the record is
    // the body's own.
    if (call.ctx.scan == 2) call.rbdy(sysdb::irbdy::kSpecifiedForces) = 1;
    FRSKIP(0);
  };
  EXPECT_EQ(
      read(body("B1", "1", "SPEC FORC\n1\nSPEC FORC\n2\nBODY LOCA DATA\n0 0 0\n"), 2, readers), 0);
  // The force lists follow the fixed words and two lists each for elements and thrusters. From s
  // on come MAXSPF integer start positions, then as many real ones, so s has to be worked out from
  // the maxima of this very read.
  const std::int32_t s = isys()(sy::NFIXBD) + 2 * (isys()(sy::MAXELM) + isys()(sy::MAXTHR));
  EXPECT_EQ(isys()(sy::MAXSPF), 2);
  EXPECT_EQ(kbdy(1, s + 1), 1);
  // Each force takes MAXCMP + 5 integer words whatever its own number of components, so the second
  // starts that far after the first.
  EXPECT_EQ(kbdy(1, s + 2), 1 + isys()(sy::MAXCMP) + 5);
  // The second force's real data start at 17: the first force, with its two components, used words
  // 1 to 16.
  EXPECT_EQ(kbdy(1, s + isys()(sy::MAXSPF) + 2), 17);
  EXPECT_EQ(kbdy(1, 74), 2);
}

TEST_F(BodyReaderTest, GroupsTheBodyReaderHandles) {
  const std::string located = "BODY LOCA DATA\n0 0 0\n";
  EXPECT_LT(read(body("BARGE1", "1",
                      located + "HLA EXPO\nexport one\nHLA EXPO\nexport two\nBODY GEOM DATA\n")),
            0);
  EXPECT_TRUE(shown("*** ERROR, ATTEMPT TO SPECIFY HLA EXPORT TWICE"));
  clear_output();
  // The location is present, so the empty component group is the only error that can make up the
  // -1.
  EXPECT_EQ(read(body("BARGE1", "1", located + "BODY COMP\n")), -1);
  EXPECT_TRUE(
      shown(" *** ERROR ***  Data group BODY COMPonents\n"
            "     was given for body <BARGE1>\n     NO sub-group was given"));
  clear_output();
  // An unsupported tank group is a warning and not an error: its cards are passed over and the
  // status stays 0.
  EXPECT_EQ(read(body("BARGE1", "1", located + "ROLL DAMP TANK\n1 2 3\n")), 0);
  EXPECT_TRUE(
      shown(" *** WARNING ***  DATA GROUP NOT YET IMPLEMENTED :\n"
            "     REROLL - READING ROLL DAMPING TANK DATA"));
  EXPECT_TRUE(shown("WITH   1 WARNINGS AND   0 ERRORS"));
  clear_output();
  // A group whose reader the table lacks.
  BodyGroupReaders without = default_body_group_readers();
  // An empty table entry must be answered with a message and a counted error; calling an empty
  // std::function would throw instead.
  without.entry[be::kExternalForce - 1] = nullptr;
  EXPECT_EQ(read(body("BARGE1", "1", located + "EXTE FORC\n1 2\n") + body("B2"), 4, without), -1);
  EXPECT_EQ(count("*** ERROR ***  DATA GROUP NOT YET IMPLEMENTED :\n     EXTE FORC"), 1);
  EXPECT_FALSE(shown("IDENTIFIER : B2"));  // the reading ended right after the body
}

TEST_F(BodyReaderTest, CouplingPointsUnderBodyComponents) {
  BodyGroupReaders readers = default_body_group_readers();
  std::string name = "POINT";
  // Holds name by reference, so the string must outlive each read that uses this table. The
  // running point count makes the names differ, which matters because a repeated coupling-point
  // name stops the reading.
  readers.entry[be::kCouplingPoint - 1] = [&name](BodyGroupCall& call, BodyGroupResult& result) {
    result.words2 = 3;
    result.names[0] = name + std::to_string(call.running.ncpt);
    FRSKIP(0);
  };
  const std::string located = "BODY LOCA DATA\n0 0 0\n";
  // B1's points stand under BODY COMP, while B2's stands directly in the body; both forms are
  // accepted.
  EXPECT_EQ(read(body("B1", "1", located + "BODY COMP\nCOUP POIN\n1\nCOUP POIN\n2\n") +
                     body("B2", "1", located + "COUP POIN\n3\n"),
                 2, readers),
            0);
  const View1<std::int32_t> kcpt = dms::array_view<std::int32_t>(wa_->all(), ip::KCPT);
  const std::int32_t nik = isys()(sy::NIKCPT);
  EXPECT_EQ(isys()(sy::NCPT), 3);
  EXPECT_EQ(isys()(sysdb::isys::kRcptCount), 9);
  for (std::int32_t k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    // Word 1 is the point's start in RCPT. With three words a point the starts are 1, 4 and 7, and
    // the total is 9.
    EXPECT_EQ(sysdb::record(kcpt, k, nik)(1), 1 + 3 * (k - 1));
    EXPECT_EQ(sysdb::record(kcpt, k, nik)(2), k < 3 ? 1 : 2);
    // Points are numbered through the system and not within a body: B2's only point carries the
    // number 3.
    EXPECT_EQ(sysdb::record(kcpt, k, nik)(3), k);
  }
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kCouplingPoints), 1);
  EXPECT_TRUE(shown("== BODY COMPONENTS =="));
  // Another group between BODY COMP and a coupling point refuses the point.
  clear_output();
  EXPECT_EQ(
      read(body("B1", "1", located + "BODY COMP\nCOUP POIN\n1\nBODY GEOM DATA\nCOUP POIN\n2\n"), 2,
           readers),
      -1);
  EXPECT_TRUE(
      shown(" *** ERROR ***  Data group COUPling POINt\n     for body <B1>\n"
            "     is a sub-group under data group BODY COMPonents"));
  // A name used twice.
  clear_output();
  name = "SAME";
  // Reports the same name for each point, so the second COUP POIN collides with the first within
  // one body.
  readers.entry[be::kCouplingPoint - 1] = [](BodyGroupCall&, BodyGroupResult& result) {
    result.names[0] = "SAME";
    FRSKIP(0);
  };
  EXPECT_EQ(read(body("B1", "1", located + "COUP POIN\n1\nCOUP POIN\n2\n"), 2, readers), -999);
  EXPECT_TRUE(shown("*** ERROR ***  Multiple use of name: SAME"));
  EXPECT_TRUE(shown("2702"));
}

TEST_F(BodyReaderTest, PositioningNeedsTheLocationFirst) {
  BodyGroupReaders readers = default_body_group_readers();
  readers.entry[be::kPositioning - 1] = counting(0, 0, sysdb::irbdy::kPositioningElements);
  // The location is given, only too late, so the order of the two groups is the sole cause of the
  // error.
  EXPECT_EQ(read(body("B1", "1", "POSI SYST DATA\n1\nBODY LOCA DATA\n0 0 0\n"), 2, readers), -1);
  EXPECT_TRUE(
      shown("*** ERROR ***  Body location has to be given before positioning data. Body : B1"));
  EXPECT_TRUE(shown("1800"));
}

TEST_F(BodyReaderTest, ImportedBodiesAndTheirExportName) {
  // The type card gives body type 4 and motion code 2. The imported object's name is read before
  // the sub-groups, and the name under HLA EXPO is a separate one.
  EXPECT_EQ(read(body("SHIP", "4 2",
                      "ship object\nBODY LOCA DATA\n0 0 0\n"
                      "HLA EXPO\nother object\n")),
            0);
  EXPECT_TRUE(shown("HLA BODY NAME - CHBIMP:\n     ship object"));
  EXPECT_TRUE(shown("HLA BODY NAME - CHBHLA:\n     other object"));
  EXPECT_EQ(kbdy(1, sysdb::kbdy::IMOTIN), 2);
  EXPECT_GT(kbdy(1, sysdb::kbdy::kImportName), 0);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kHlaExport), 1);
  clear_output();
  // The export name has two leading blanks here and is still found equal to the imported name, so
  // padding does not get round the check.
  EXPECT_EQ(read(body("SHIP", "4 2",
                      "ship object\nBODY LOCA DATA\n0 0 0\n"
                      "HLA EXPO\n  ship object\n")),
            -999);
  EXPECT_TRUE(
      shown("*** ERROR ***  HLA BODY OBJECT IS ALREADY IMPORTED OF THE SAME NAME: \n"
            "     ship object"));
  EXPECT_TRUE(shown("8120"));
}

TEST_F(BodyReaderTest, OneWindTurbineInTheSystem) {
  BodyGroupReaders readers = default_body_group_readers();
  readers.entry[be::kWindTurbine - 1] = [](BodyGroupCall&, BodyGroupResult& result) {
    result.words = 5;
    result.words2 = 10;
    FRSKIP(0);
  };
  const std::string turbine = "BODY LOCA DATA\n0 0 0\nWIND TURB SPEC\n1\n";
  read(body("B1", "1", turbine), 2, readers);  // the check after reading wants its coupling
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kWindTurbine), 1);
  EXPECT_EQ(isys()(sysdb::isys::kKwturbCount), 10);
  // The double leaves its call untouched, so this mark comes from the body reader and not from the
  // group's reader.
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kWindTurbineRead), 1);
  clear_output();
  EXPECT_EQ(read(body("B1", "1", turbine) + body("B2", "1", turbine), 2, readers), -1);
  EXPECT_TRUE(shown("*** ERROR ***  Only one ordinary WIND TURBINE allowed"));
}

TEST_F(BodyReaderTest, TheEchoAfterReading) {
  const std::string barge = body("BARGE1", "1", "BODY LOCA DATA\n10 20 0 0 0 190\n");
  EXPECT_EQ(read(barge, 0), 0);
  EXPECT_FALSE(shown("SYSTEM DESCRIPTION SUMMARY"));
  // The table prints degrees, but from the stored angle: the input 190 comes back as -170.0. The
  // column widths are part of the expected text.
  EXPECT_TRUE(
      shown("\n     BARGE1       10.00       20.00       0.000       0.000       0.000"
            "      -170.0    \n"));
  EXPECT_TRUE(shown("     STIFFNESS MODEL"));
  clear_output();
  EXPECT_EQ(read(barge, 1), 0);
  EXPECT_EQ(count("!    SYSTEM DESCRIPTION SUMMARY" + std::string(38, ' ') + "!"), 1);
  // A body the identifier map does not know: reported, and the later tables still print.
  clear_output();
  std::int32_t status = 0;
  // Emptying the identifier map while the work array still holds the body gives PRTSYS a body
  // without a known name. It is called directly, because another read would register the name
  // again.
  RESET_MAP();
  INIT_MAP(32, status);
  PRTSYS(wa_->all(), isys().words().all(), 1, 6, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(shown("PRTBDY"));
  EXPECT_TRUE(shown("2000"));
  EXPECT_TRUE(shown("Initial position for all bodies"));
  EXPECT_TRUE(shown("FORCE MODELS READ FOR EACH BODY"));
}

}  // namespace
}  // namespace orva::body_reader_test

namespace orva::body_reader_test {
namespace {

// A wave force transfer-function group over 0..330 degrees by 30, two frequencies, surge only.
std::string wave_force_group() {
  // The counts card announces 12 directions and 2 frequencies without symmetry. 360 degrees is
  // left out, so the reader has to close the circle itself and ends up with 13 directions.
  std::string s = "FIRS ORDE WAVE\nfirst\nsecond\n12 2 0 1\nWAVE DIRE FORC\n";
  for (int j = 1; j <= 12; ++j) s += std::to_string(j) + " " + std::to_string(30 * (j - 1)) + "\n";
  s += "WAVE FREQ FORC\n1 0.5\n2 1.0\nSURG FORC TRAN\n";
  for (int i = 1; i <= 2; ++i) {
    // Each card names its direction and frequency and then a value pair. The pair is the same on
    // each card, so one stored word is enough to check a copied value.
    for (int j = 1; j <= 12; ++j) s += std::to_string(j) + " " + std::to_string(i) + " 1.0 0.5\n";
  }
  return s;
}

TEST_F(BodyReaderTest, TransferFunctionsPlacedPerBodyAndRefusedTwice) {
  const std::string located = "BODY LOCA DATA\n0 0 0\n";
  // The group comes before the location in B1 and after it in B2; neither order disturbs the
  // placing.
  EXPECT_EQ(read(body("B1", "1", wave_force_group() + located) +
                 body("B2", "1", located + wave_force_group())),
            0)
      << output();
  // Two frequencies, 13 directions and 2 * 13 value pairs: 2 + 13 + 52 = 67 words a body.
  const std::int32_t words = 2 + 13 + 2 * 13 * 2;
  EXPECT_EQ(isys()(sy::NIF1TR), 2 * words);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kWaveTrfDirections), 13);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kWaveTrfFrequencies), 2);
  EXPECT_EQ(kbdy(2, sysdb::kbdy::kF1trStart), kbdy(1, sysdb::kbdy::kF1trStart) + words);
  // Counted from the start of the body's own block, not of the model array: 1 + 2 + 13 = 16,
  // although B2's block begins 67 words after B1's.
  EXPECT_EQ(kbdy(2, sysdb::kbdy::kWaveTrfDofs), 16);  // surge's block after the two tables
  EXPECT_EQ(rbdy(2, sysdb::irbdy::kWaveTrf), 1);
  EXPECT_EQ(rbdy(2, sysdb::irbdy::kWaveTrf, 1), 1);
  // The system word holds the largest direction count of a body and not the sum, so two bodies of
  // 13 leave it at 13.
  EXPECT_EQ(isys()(sysdb::isys_body::kTrfDirections), 13);
  const View1<float> f1tr = dms::array_view<float>(wa_->all(), ip::F1TR);
  const std::int32_t b2 = kbdy(2, sysdb::kbdy::kF1trStart);
  EXPECT_FLOAT_EQ(f1tr(b2 + 2 + 12), 6.2831855f);  // the closing direction
  EXPECT_FLOAT_EQ(f1tr(b2 + 15 + 2 * 13 - 1), 0.5f);  // its values are direction 1's

  // A second group for one body: one counted error, and the body's groups after it are read.
  clear_output();
  // Refusing the repeated group must not upset the comparison of words between the scans, hence
  // the check below that no internal error is printed.
  EXPECT_EQ(read(body("B1", "1", wave_force_group() + wave_force_group() + located)), -1)
      << output();
  EXPECT_TRUE(shown("*** ERROR, FORCE TRANSFER FUNCTION PREVIOUSLY READ FOR THIS BODY"));
  EXPECT_FALSE(shown("INTERNAL ERROR"));
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kLocation), 1);  // the body went on after the refused group
}

TEST_F(BodyReaderTest, WindAndDriftDampingGroupsOfABody) {
  const std::string located = "BODY LOCA DATA\n0 0 0\n";
  // The FORM variant leaves just the two reals 300.0 and 25.0 in WICO; its coefficients go to the
  // body system object, which is why that object is checked as well.
  const std::string wind_table =
      "WIND FORC COEF\nw1\nw2\nFORM\n1\n300.0 25.0\n0\n1\n0\n1\n10\n1\n0\n1\n0\n1 2 3 4 5 6\n";
  const std::string damping =
      "WAVE DRIF DAMP\nd1\nd2\n2\n2 1 0\nWAVE DIRE DAMP\n1 0\n2 90\nWAVE FREQ DAMP\n1 0.5\n"
      "B22 DRIF DAMP\n1 1 2.0\n2 1 3.0\n";
  const std::string drift =
      "SECO ORDE WAVE\na\nb\n2 1 0\nWAVE DIRE DRIF\n1 0\n2 90\nWAVE FREQ DRIF\n1 0.5\n"
      "SURG WAVE DRIF\n1 1 1.0\n2 1 2.0\n";
  EXPECT_EQ(read(body("B1", "1", located + damping + wind_table + drift)), 0) << output();
  // One frequency, two directions and two surge values make five words.
  EXPECT_EQ(isys()(sy::NIWADR), 1 + 2 + 2);
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kDriftForces), 1);
  EXPECT_EQ(isys()(sysdb::isys_saved::kBodySystem), 1);  // the save file carries the table
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kWindCoefficients), 1);
  EXPECT_EQ(isys()(sy::NIWICO), 2);
  const View1<float> wico = dms::array_view<float>(wa_->all(), ip::WICO);
  EXPECT_EQ(wico(kbdy(1, sysdb::kbdy::kWicoStart)), 300.0f);
  EXPECT_EQ(KVORLIN_NEWORVA_MODULE::bodySystem().body(1).windForceModel().coef()->extent(1), 1);
  EXPECT_EQ(rbdy(1, sysdb::irbdy::kDriftDamping), 2);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kNewerDampingDirections), 2);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kNewerDampingFrequencies), 1);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kNewerDampingWords, 4), 4);  // B22 after 1 + 2 table words
  // Only B22 was given. Zero marks a coefficient without data, so a start of zero must not be used
  // as a position.
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kNewerDampingWords), 0);

  // The tabulated form keeps the flag clear.
  clear_output();
  EXPECT_EQ(read(body("B1", "1", located + "WIND FORC COEF\nw1\nw2\n1 0\n0 1 2 3 4 5 6\n")), 0);
  EXPECT_EQ(isys()(sysdb::isys_saved::kBodySystem), 0);
  EXPECT_EQ(isys()(sy::NIWICO), 9);
}

}  // namespace
}  // namespace orva::body_reader_test

namespace orva::body_reader_test {
namespace {

// A diffracted-wave group of point `point` with only the wave elevation, two directions and one
// frequency.
std::string elevation_point(int point) {
  // Two directions and one frequency with one value pair each, so a point has four value words.
  // Only the point number varies, which keeps the blocks of different points equal in size.
  return "FIRS ORDE DIFF\nd1\nd2\n" + std::to_string(point) +
         "\n10.0 0.0 0.0\n2 1 1\nWAVE DIRE DIFF\n1 0\n2 90\nWAVE FREQ DIFF\n1 0.5\n"
         "WAVE ELEV DIFF\n1 1 1.0 0.0\n2 1 2.0 0.0\n";
}

TEST_F(BodyReaderTest, EachDiffractedWavePointGetsItsRecord) {
  EXPECT_EQ(read(body("B1", "1", "BODY LOCA DATA\n0 0 0\n" + elevation_point(3) +
                                     elevation_point(4))),
            0)
      << output();
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kDiffractedTrfCount), 2);
  const std::int32_t nrec = isys()(sysdb::isys_reader::kDiffractionRecord);
  const View1<std::int32_t> kdwt = dms::array_view<std::int32_t>(wa_->all(), ip::KDWT);
  for (std::int32_t k = 1; k <= 2; ++k) {
    const View1<std::int32_t> rec = sysdb::record(kdwt, k, nrec);
    // The point number and the elevation mark are found from the end of the record, so the record
    // length must be read from ISYS first. The cards number the points 3 and 4, which is 2 + k.
    EXPECT_EQ(rec(nrec - 1), 2 + k);  // the wave point number
    EXPECT_EQ(rec(nrec - 2), 1);      // the elevation is given
    EXPECT_EQ(rec(2), 2);             // directions
  }
  const View1<std::int32_t> second = sysdb::record(kdwt, 2, nrec);
  // The first point takes three coordinates, one frequency, two directions and two value pairs, 3
  // + 1 + 2 + 4 = 10 words, so the second starts at 11.
  EXPECT_EQ(second(1), 1 + 3 + 1 + 2 + 4);  // after the first point's values
}

// A point with the three velocities and the elevation at two frequencies: its record names each
// block, and each acceleration block is the time derivative i w H of its velocity's, at the
// table's own frequencies.
TEST_F(BodyReaderTest, ADiffractedWavePointKeepsItsAccelerationsApart) {
  // The values run from 1 to 16 in card order, so a word read from the wrong block or frequency
  // shows up as a wrong number.
  const std::string point =
      "FIRS ORDE DIFF\nd1\nd2\n5\n10.0 20.0 -1.0\n1 2 1\nWAVE DIRE DIFF\n1 0\n"
      "WAVE FREQ DIFF\n1 0.5\n2 1.5\nXVEL DIFF WAVE\n1 1 1.0 2.0\n1 2 3.0 4.0\n"
      "YVEL DIFF WAVE\n1 1 5.0 6.0\n1 2 7.0 8.0\nZVEL DIFF WAVE\n1 1 9.0 10.0\n1 2 11.0 12.0\n"
      "WAVE ELEV DIFF\n1 1 13.0 14.0\n1 2 15.0 16.0\n";
  // Stops here if the reading failed, since the record and values looked up below would not be
  // there.
  ASSERT_EQ(read(body("B1", "1", "BODY LOCA DATA\n0 0 0\n" + point)), 0) << output();
  namespace kt = sysdb::kdwt;
  const std::int32_t nrec = isys()(sysdb::isys_reader::kDiffractionRecord);
  const auto rec =
      sysdb::record(kt::kLayout, dms::array_view<std::int32_t>(wa_->all(), ip::KDWT), 1, nrec);
  const View1<float> values = dms::array_view<float>(wa_->all(), 89);
  EXPECT_EQ(rec(kt::kPoint), 5);
  EXPECT_EQ(rec(kt::kFrequencies), 2);
  EXPECT_EQ(rec(kt::kDirections), 1);
  const std::array<float, 2> w{0.5f, 1.5f};
  for (std::int32_t c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    const std::int32_t v = rec.at(kt::kVelocityX, c), a = rec.at(kt::kAccelerationX, c);
    // Positions count from 1 and zero means no block, so both must be checked before they are used
    // as subscripts.
    ASSERT_GT(v, 0);
    ASSERT_GT(a, 0);
    for (std::int32_t f = 0; f < 2; ++f) {
      // The input's value pair (re, im) of velocity c at frequency f.
      const float re = static_cast<float>(4 * c + 2 * f + 1), im = re + 1.0f;
      EXPECT_EQ(values(v + 2 * f), re);
      EXPECT_EQ(values(v + 2 * f + 1), im);
      // Multiplying by i w turns (re, im) into (-w im, w re). For the second velocity at the
      // second frequency the pair is (7, 8) and w is 1.5, which gives (-12, 10.5).
      EXPECT_FLOAT_EQ(values(a + 2 * f), -w[static_cast<std::size_t>(f)] * im);
      EXPECT_FLOAT_EQ(values(a + 2 * f + 1), w[static_cast<std::size_t>(f)] * re);
    }
  }
  // The elevation was the last group read; its first value still being 13 shows that the derived
  // acceleration blocks did not run over it.
  EXPECT_EQ(values(rec(kt::kElevation)), 13.0f);
}

}  // namespace
}  // namespace orva::body_reader_test
