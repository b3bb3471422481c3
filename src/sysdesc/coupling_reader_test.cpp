#include "base/views.h"
#include "sysdesc/coupling_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::coupling_reader_test {
namespace {

namespace sy = sysdb::isys;

constexpr char kSystem[] =
    "SYST DESC ORVA\nCouplings\nsecond line\nthird line\n"
    "m s Mg 9.81 1.025 0.00125 1.2177E-6 2.28E-8\n100. 0. 0.\n";

// Body groups stand in for the body reader: the identifier is stored in the body's record and
// the identifier map, and the cards up to the next body, coupling or end card are passed over.
void body_names(ReaderContext& ctx, std::int32_t number, std::int32_t& size) {
  size = 0;
  FixedText id(8);
  FRCARD();
  DECC1(id, 8);
  if (ctx.scan == 2) {
    const auto record = sysdb::record(sysdb::kbdy::kLayout, ctx.ints(sysdb::ipdms::KBDY), number,
                                      layout::record_view(sy::kLayout, ctx.isys())(sy::NIKBDY));
    CHAHOL(id.view(), record.span(sysdb::kbdy::kName, 2), 8);
    std::int32_t added = 0, status = 0;
    // The name space has to exist before the first ADD_ID, so body 1 creates it.
    if (number == 1) INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 1, 2, 0, status);
    ADD_ID(id.view(), added, ORVA_NAMESPACE::kBodies, status);
    EXPECT_EQ(status, 0);
  }
  // Stops with the next group's card current, as the caller needs it. The end-of-file test keeps a
  // file without an END card from looping for ever.
  for (;;) {
    FRSKIP(0);
    const std::string_view card = card_image();
    if (FREOF() || card.starts_with("BODY DATA") || card.starts_with("COUP DATA") ||
        card.starts_with("END")) {
      return;
    }
  }
}

// The steps after reading, all quiet.
SequenceRoutines quiet_sequence() {
  // Each step returns 0, so what a test sees in the error count comes from reading and not from
  // later checks.
  const SequenceStep quiet = [](ReaderContext&) { return 0; };
  SequenceRoutines s;
  for (SequenceStep* step : {&s.cknbc, &s.chckcp, &s.sortast, &s.ini_artstr, &s.chckdp,
                             &s.wave_checks, &s.ckhcpl, &s.ckdrda, &s.inicm, &s.inielm, &s.esglin,
                             &s.glsini, &s.regec_post, &s.prtsys, &s.init_nbc}) {
    *step = quiet;
  }
  return s;
}

// Only the body reader is replaced; couplings still pass through the default reader.
GroupReaders named_bodies() {
  GroupReaders readers = default_group_readers();
  readers.body = body_names;
  return readers;
}

// The work array belongs to the fixture and outlives REASYS, so the accessors can look into it
// afterwards. Each read makes a new one, which drops the records of the read before.
class CouplingGroupTest : public test_support::FolderConsoleTest {
 protected:
  // Reads the system description, the groups and END with stand-ins for the body reader and the
  // steps after reading.
  std::int32_t read(const std::string& groups, std::int32_t ifile = 0) {
    write_file("sys.dat", std::string(kSystem) + groups + "END\n");
    return read_file_as_is(ifile, named_bodies(), quiet_sequence());
  }
  // Reads sys.dat as it stands.
  std::int32_t read_file_as_is(std::int32_t ifile, const GroupReaders& readers,
                               const SequenceRoutines& sequence) {
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr, readers, sequence);
    return ierr;
  }
  layout::RecordOf<sy::kLayout, std::int32_t> isys() const {
    return layout::record_view(sy::kLayout, dms::array_view<std::int32_t>(wa_->all(), 11));
  }
  // Word w of coupling c's KCPL record.
  std::int32_t kcpl(std::int32_t c, std::int32_t w) const {
    // Both indices count from 1: word 6 of coupling 2 is word 46 of the array. The spacing of 40
    // holds when NIKCPL is 40, which the first test checks.
    return dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::KCPL)((c - 1) * 40 + w);
  }
  double rcpl(std::int32_t w) const {
    return dms::array_view<double>(wa_->all(), sysdb::ipdms::RCPL)(w);
  }
  std::string text(std::int32_t first, std::int32_t nwords) const {
    const View1<std::int32_t> texts = dms::array_view<std::int32_t>(wa_->all(), 13);
    // Four characters come from each word, and the blanks that pad the slot are trimmed before
    // comparing.
    return std::string(rtrim(unpack_text(texts.span(first, nwords), 4u * nwords)));
  }
  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

// The identifier is repeated in the first description line so that a test can tell whose slot it
// reads. An empty `subgroups` gives a coupling without a type.
std::string group(std::string_view id, std::string_view subgroups) {
  return "COUP DATA\n" + std::string(id) + "\nfirst line of " + std::string(id) +
         "\nsecond line\n" + std::string(subgroups);
}

const std::string kBodies = "BODY DATA SPEC\nBARGE1\nBODY DATA SPEC\nBARGE2\n";
// Three points, (0, 0, 0), (1, 10, 5) and (3, 40, 5), which the reader extends to six. The
// sub-group is sized at 47 real words.
const std::string kElongation =
    "FIXE ELON COUP\nBARGE1 10 0 -2\nBARGE2 -10 0 -2\n3 3 1.0 1 0.0 0\n0 0 0\n1 10 5\n3 40 5\n"
    "0 0 0\n";
// Sized at 20 real words without guide points. This is the wire that raises the restoring count;
// the branch below does not.
const std::string kWire = "SIMP WIRE COUP\nBARGE1 0 0 0\nBARGE2 0 0 0\n1.0E6 50 0.1 0 1\n0\n";
const std::string kBranch = "MULT WIRE COUP\nBR1 BARGE1 0 0 0\n1.0E6 50 0 0 0 0\n0 0 0\n";

// C4 has no sub-group, so it adds no real words and its type and first real word stay 0. The other
// three start at 1, 1 + 47 = 48 and 48 + 20 = 68.
TEST_F(CouplingGroupTest, RecordsLieWhereTheSizingScanPlacedThem) {
  EXPECT_EQ(read(kBodies + group("C1", kElongation) + group("C2", kWire) + group("C3", kBranch) +
                 group("C4", "")),
            0);
  EXPECT_EQ(isys()(sy::NCPL), 4);
  EXPECT_EQ(isys()(sy::NIKCPL), 40);
  EXPECT_EQ(isys()(sy::NIRCPL), 47 + 20 + 17);
  EXPECT_EQ(isys()(sysdb::isys_reader::kCouplingCounter), 1);  // the restoring wire
  const std::array<std::int32_t, 4> types = {1, 2, 3, 0}, first = {1, 48, 68, 0};
  for (std::int32_t c = 1; c <= 4; ++c) {
    EXPECT_EQ(kcpl(c, 5), types[c - 1]) << c;
    EXPECT_EQ(kcpl(c, 6), first[c - 1]) << c;
  }
  // The table as read, then extended two points below and one above with the end slopes.
  const std::array<double, 6> distances = {-2, -1, 0, 1, 3, 4}, forces = {-20, -10, 0, 10, 40, 55},
                              damping = {0, 0, 0, 5, 5, 5};
  // Distances lie in words 24 to 29, forces in 30 to 35 and damping in 36 to 41. The first slope
  // is 10, giving -10 at -1 and -20 at -2; the last is (40 - 10) / 2 = 15, giving 55 at 4. Damping
  // keeps its end values.
  for (std::int32_t j = 1; j <= 6; ++j) {
    EXPECT_EQ(rcpl(23 + j), distances[j - 1]) << j;
    EXPECT_EQ(rcpl(29 + j), forces[j - 1]) << j;
    EXPECT_EQ(rcpl(35 + j), damping[j - 1]) << j;
  }
  // C2 starts at word 48, so this is the sixteenth word of its record. The expected value is
  // widened from float because 0.1 as a double would not compare equal.
  EXPECT_EQ(rcpl(48 + 15), static_cast<double>(0.1f));  // the wire's FLEXC, widened
  EXPECT_EQ(GET_ID("C3", 10), 3);
  // Description lines behind the system and the two body text blocks.
  const std::int32_t texts = 1250 + 2 * 1250 + 1;
  // The texts of C1 start at word 3751, so C2 has its first line at 3781 and its second at 3796.
  EXPECT_EQ(text(texts + 30, 15), "first line of C2");
  EXPECT_EQ(text(texts + 30 + 15, 15), "second line");
}

// The shared fixture's system, environment and barge with its location, a second barge, and a
// wire between them, read by the readers and checks of the program.
TEST_F(CouplingGroupTest, FixtureBargesJoinedByAWire) {
  const std::string barge = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  // Cutting at BODY MASS DATA leaves out the rest of the fixture file, so the new file needs its
  // own END card. The copied body is renamed, since both bodies need different names for the wire
  // to join them.
  const std::size_t at = barge.find("BODY DATA SPEC"), located = barge.find("BODY MASS DATA");
  std::string second = barge.substr(at, located - at);
  second.replace(second.find("BARGE1"), 6, "BARGE2");
  write_file("sys.dat", barge.substr(0, located) + second + group("HAWSER", kWire) + "END\n");
  // The default steps are needed here: with the quiet ones no check would fill in the body numbers
  // expected below. Print amount 2 turns on the echo that the last two lines look for.
  EXPECT_EQ(read_file_as_is(2, default_group_readers(), default_sequence_routines()), 0);
  EXPECT_EQ(kcpl(1, 15), 1);  // the ends resolved by the coupling check
  EXPECT_EQ(kcpl(1, 16), 2);
  EXPECT_EQ(rcpl(16), static_cast<double>(0.1f));
  EXPECT_TRUE(shown("     COUPLING IDENTIFIER . . . . . . . . - CHCPL  = HAWSER"));
  EXPECT_TRUE(shown("== COUPLING ELEMENT - SIMPLE WIRE COUPLING   =="));
}

TEST_F(CouplingGroupTest, AnIdentifierUsedTwiceIsFatalWhenRead) {
  // The sizing scan accepts both groups. In the reading scan the first C1 is registered and the
  // second is then found in the map, which ends the reading with label 8050.
  EXPECT_EQ(read(kBodies + group("C1", kWire) + group("C1", kWire)), -999);
  EXPECT_TRUE(shown(" *** ERROR ***  MULTIPLE USE OF COUPLING NAME : C1"));
  EXPECT_TRUE(shown("AT OR NEAR LABEL 8050"));
}

// The refused ratchet was sized at 25 words and keeps that room, so C2 begins at 1 + 20 + 25 = 46.
// The type and first word of C1 must still be those of the wire.
TEST_F(CouplingGroupTest, ASecondTypeSubgroupIsRefusedAndTheFirstStands) {
  EXPECT_EQ(read(kBodies + group("C1", kWire + "RATC COUP\nA 0 0 0\nB 0 0 0\nT 1 1 1 1 1 1\n0\n") +
                 group("C2", kBranch)),
            -1);
  EXPECT_EQ(isys()(sy::NIRCPL), 20 + 25 + 17);
  EXPECT_TRUE(shown(" *** ERROR, This coupling has already been read"));
  EXPECT_TRUE(shown("AT OR NEAR LABEL 8200"));
  EXPECT_EQ(kcpl(1, 5), 2);
  EXPECT_EQ(kcpl(1, 6), 1);
}

// Print amount 4 is the lowest at which the box is printed. The hundredth coupling is the first
// whose number no longer fits the field.
TEST_F(CouplingGroupTest, TheSizingBoxShowsTwoDigits) {
  std::string groups;
  for (int c = 1; c <= 100; ++c) groups += group("C" + std::to_string(c), "");
  EXPECT_EQ(read(groups, 4), -1);  // no body
  EXPECT_TRUE(shown("     !    COPL 99  -  IDENTIFIER : C99            !\n"));
  EXPECT_TRUE(shown("     !    COPL **  -  IDENTIFIER : C100           !\n"));
  EXPECT_EQ(isys()(sy::NCPL), 100);
  EXPECT_EQ(isys()(sy::NIRCPL), 0);
}

TEST_F(CouplingGroupTest, ExternalCouplingsShareTheCurrentPoints) {
  const auto external = [](int npcur) {
    return "EXTE COUP FUNC\nlibcoupling.so\n" + std::to_string(npcur) +
           "\nBARGE1 0 0 0\nBARGE2 0 0 0\n/\n0.1 2E8 1 50\n0.5 1.0 1.2 0.1\n0\n";
  };
  EXPECT_EQ(read(kBodies + group("E1", external(5)) + group("E2", external(3))), 0);
  // The table has one entry more than there are users: a leading 0, then the running sums 5 and 5
  // + 3 = 8. The points of coupling 2 therefore follow the first five.
  EXPECT_EQ(isys()(sy::kDrlfWords), 2);
  const View1<std::int32_t> table = dms::array_view<std::int32_t>(wa_->all(), sysdb::ipdms::DRLF);
  ASSERT_EQ(table.size(), 3);
  EXPECT_EQ(table(1), 0);
  EXPECT_EQ(table(2), 5);
  EXPECT_EQ(table(3), 8);
  EXPECT_EQ(kcpl(1, 25), 1);  // each coupling's place among the users
  EXPECT_EQ(kcpl(2, 25), 2);
  EXPECT_EQ(kcpl(2, 20), 10);  // NEL absent
  // The second record starts at 30, so the first external coupling took 29 real words.
  EXPECT_EQ(kcpl(2, 6), 30);
  const std::int32_t texts = 1250 + 2 * 1250 + 1;
  EXPECT_EQ(text(texts + 2 * 30, 30), "libcoupling.so");  // TXXCO of coupling 1
}

// A negative, an enormous and a fractional count must each cost one error and add nothing to the
// real words, so no record is laid out from them.
TEST_F(CouplingGroupTest, TheSizingScanRefusesCountsThatMakeNoRecord) {
  const std::string ends = "\nA 0 0 0\nB 0 0 0\n";
  for (const std::string& subgroup :
       {"FIXE ELON COUP" + ends + "-4 3\n", "SIMP WIRE COUP" + ends + "1E12\n",
        "SIMP WIRE COUP" + ends + "2.5\nG1\nG2\n1 2 0 0 0\n0\n"}) {
    SCOPED_TRACE(subgroup);
    EXPECT_EQ(read(kBodies + group("C1", subgroup)), -1);
    EXPECT_EQ(isys()(sy::NIRCPL), 0);
  }
}

// The wire in C2 follows so that end cards left unread would show up as an illegal main group.
// Without current points the coupling gets no entry among the users.
TEST_F(CouplingGroupTest, AnExternalCouplingWithoutCurrentPointsIsNoUser) {
  EXPECT_EQ(read(kBodies +
                 group("E1",
                       "EXTE COUP FUNC\nlibcoupling.so\n0\nBARGE1 0 0 0\n"
                       "BARGE2 0 0 0\n/\n0.1 2E8 1 50\n0.5 1 1 0\n0\n") +
                 group("C2", kWire)),
            -1);
  EXPECT_TRUE(shown("     *** ERROR *** NPCUR\n"));
  EXPECT_TRUE(shown("     EXTERNAL FORCE LIBRARY NAME\n     libcoupling.so\n"));
  EXPECT_TRUE(shown("AT OR NEAR LABEL  310"));
  EXPECT_EQ(isys()(sy::kDrlfWords), 0);
  EXPECT_FALSE(shown("ILLEGAL MAIN DATA GROUP"));  // the end cards were read past
}

// Written directly because read() would add an END card. Both description lines are present, so
// the end of the file is met in the search for a type keyword.
TEST_F(CouplingGroupTest, TheFileEndingAfterTheDescriptionIsFatal) {
  write_file("sys.dat", std::string(kSystem) + "COUP DATA\nC1\na\nb\n");
  EXPECT_EQ(read_file_as_is(0, named_bodies(), quiet_sequence()), -999);
  EXPECT_TRUE(shown("RECOPL"));
  EXPECT_TRUE(shown("AT OR NEAR LABEL  900"));
}

TEST_F(CouplingGroupTest, ContactCouplingsLieWhereTheSizingScanPlacedThem) {
  // A fender of one point is counted while sizing.
  EXPECT_EQ(read(kBodies + group("C1", "FEND COUP\n1 2 3\n")), -1);
  EXPECT_FALSE(shown("NOT YET IMPLEMENTED"));
  // A roller refused in the reading scan keeps its type and the room it was sized for; the
  // reading ends with it.
  const std::string roller =
      "FEND COUP\n2 2 0 0 1 1 1\nBARGE1 0 0 0\nBARGE2 0 0 0 0 0 1 1 0 0\n0.1 0 0\n-1 10 0\n";
  const std::string bumper =
      "BUMP ELEM COUP\n2 1 0 1\nBARGE1 0 0 0 0 0 2\nBARGE2 1 0 0 1 0 2\n0 10 0\n1 0 0\n";
  const std::string cone =
      "DOCK CONE COUP\nBARGE1 0 0 0\nBARGE2 0 0 0\n2\n1\n1 0\n$\n1 0\n0 10 0\n1 0 0\n0\n";
  // The roller comes last because its refusal ends the reading; the bumper and the cone are stored
  // by then. Lengths 34, 26 and 60 give first words 1, 35 and 61.
  EXPECT_LT(read(kBodies + group("C1", bumper) + group("C2", cone) + group("C3", roller)), 0);
  EXPECT_TRUE(shown("AT OR NEAR LABEL 8250")) << output();
  EXPECT_EQ(isys()(sy::NIRCPL), 34 + 26 + 60);
  const std::array<std::int32_t, 3> types = {6, 8, 5}, first = {1, 35, 61};
  for (std::int32_t c = 1; c <= 3; ++c) {
    EXPECT_EQ(kcpl(c, 5), View1{std::span(types)}(c)) << c;
    EXPECT_EQ(kcpl(c, 6), View1{std::span(first)}(c)) << c;
  }
}

}  // namespace
}  // namespace orva::coupling_reader_test
