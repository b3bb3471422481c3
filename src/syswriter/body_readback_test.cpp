// A body read back from a system description file into the body storage, and its groups taken
// over: from files, and from a reader's store laid out by hand for the take-over alone.
#include "syswriter/body_readback.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/store_shorthands.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"
#include "sysdesc/body_groups_test_fixture.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::body_readback_test {
namespace {

namespace kb = sysdb::kbdy;
namespace bs = body_store;
using body_groups_test::body;
using body_store_test::BodyStorage;
using body_store_test::rtrimmed;

// The shared fixture's SYST DESC ORVA group, with the unit card given.
std::string head(const std::string& units = "m  s  Mg  9.81  1.025  0.00125  1.188E-6  1.824E-5") {
  // Three text lines follow the keyword, then the unit card and one card of three numbers. The
  // tests append the bodies and the END line themselves, so a test can leave END out to make the
  // file stop early.
  return "SYST DESC ORVA\nline 1\nline 2\nline 3\n" + units + "\n100.0  0.0  0.0\n";
}
// The smallest body content used here: one location group whose single card holds three zeros.
const std::string kLocated = "BODY LOCA DATA\n0 0 0\n";

// Runs the read-back with its answers typed beforehand, then looks at the printed lines, the
// returned status and the store. The system identifier T leads to the file sys-T.dat.
class ReadBack : public test_support::FolderConsoleTest {
 protected:
  // The answers must be typed before the call, because RESYST asks its questions while it runs.
  // Returns the status: 0 after a completed read-back, -1 in the failing cases below. The chosen
  // body's identifier is left in bodyid.
  std::int32_t resyst(BodyStorage& s, const std::string& sysid, const std::string& answers) {
    type(answers);
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    RESYST(s.iwa(), sysid, "", bodyid, ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  // Counts whole lines: trailing blanks are dropped, but the leading indent must match.
  std::int32_t count(const std::string& line) const {
    std::int32_t n = 0;
    for (const std::string& l : output_lines()) n += rtrimmed(l) == line ? 1 : 0;
    return n;
  }
  // Index of the first output line equal to `line` (trailing blanks aside), -1 when none.
  std::int64_t find(const std::string& line) const {
    const std::vector<std::string> lines = output_lines();
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (rtrimmed(lines[k]) == line) return static_cast<std::int64_t>(k);
    }
    return -1;
  }
  // Output line k (from 0, as find counts), trailing blanks aside.
  std::string line_at(std::int64_t k) const {
    const std::vector<std::string> lines = output_lines();
    // An index outside the output gives a placeholder text, so a check of a neighbouring line
    // fails as a plain comparison. A -1 from find must be caught before adding to it: -1 + 1 is 0,
    // which is a real line.
    return k >= 0 && k < static_cast<std::int64_t>(lines.size())
               ? rtrimmed(lines.at(static_cast<std::size_t>(k)))
               : std::string("<none>");
  }
  // Item 1 is the element count, item 2 the words per element and item 3 the array's place. The
  // tests take a place of 0 to mean that the array is not defined.
  static std::int32_t info(BodyStorage& s, std::int32_t array, std::int32_t item) {
    return DMSINF(s.iwa(), array, item);
  }

  static std::string line_of(BodyStorage& s, layout::word_t<bs::slot::kLayout> offset,
                             std::int32_t line) {
    // The 4 is the packing of the text storage, four characters a word; another number would cut
    // the two lines at the wrong words.
    return rtrimmed(bs::description_line(s.slot(offset), line, 4));
  }

  // Set by RESYST to eight characters, padded with blanks.
  std::string bodyid;
};

// --- Listing and choice ---------------------------------------------------------------------

TEST_F(ReadBack, ListsBodiesAndNamesThoseBeyondTwenty) {
  std::string bodies;
  // Two digits with a leading zero, so the identifiers run from B01 to B25.
  for (int k = 1; k <= 25; ++k) bodies += body("B" + fmt_i(k, 2, 2), "1", kLocated);
  write_file("sys-T.dat", head() + bodies + "END\n");
  BodyStorage store;
  // Body 23 is chosen and its one group declined. Its number lies beyond twenty, so the identifier
  // that comes back is XXXX and not B23.
  ASSERT_EQ(resyst(store, "T", "23\nn\n"), 0) << output();
  EXPECT_EQ(bodyid, "XXXX    ");
  const std::int64_t heading = find("     The following bodies are defined on file");
  ASSERT_GE(heading, 0) << output();
  // The 40 dashes match the length of the heading without its indent.
  EXPECT_EQ(line_at(heading + 1), "     " + std::string(40, '-'));
  for (int k = 1; k <= 25; ++k) {
    const std::string line = "     Body no. " + fmt_i(k, 3) + " identifier : B" + fmt_i(k, 2, 2);
    const std::int64_t at = find(line);
    ASSERT_GE(at, 0) << line;
    if (k > 20) {
      // Each body beyond the twentieth has its own copy of the note right before it.
      EXPECT_EQ(line_at(at - 2), "     The bodies with larger body numbers than 20");
      EXPECT_EQ(line_at(at - 1), "     are given the name XXXX in KORVEL");
    }
  }
  // 25 bodies less the first twenty leaves five notes, so none was printed for bodies 1 to 20.
  EXPECT_EQ(count("     The bodies with larger body numbers than 20"), 5);
  EXPECT_GE(find("     Body no.  23 will be read"), 0);
  EXPECT_GE(find("     " + std::string(28, '-')), 0);
  EXPECT_GE(find("     !   SYSTEM DESCRIPTION FILE IS CLOSED                                   !"),
            0);
  EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
}

// The last body's identifier card is missing (the file ends): that body is counted, not listed,
// and the status it lowered ends the read-back after the question.
TEST_F(ReadBack, BodyWhoseIdentifierDoesNotDecode) {
  write_file("sys-T.dat", head() + body("B1", "1", kLocated) + "BODY DATA SPEC\n");
  BodyStorage store;
  // Answer 1 names the body that did decode, and still nothing is read: the failed status from the
  // listing decides.
  EXPECT_EQ(resyst(store, "T", "1\n"), -1);
  EXPECT_GE(find("     Body no.   1 identifier : B1"), 0) << output();
  EXPECT_FALSE(shown("Body no.   2"));
  EXPECT_TRUE(shown("Specify body number to be read"));
  EXPECT_FALSE(shown("will be read"));
  EXPECT_EQ(info(store, bs::array::kLocation, 3), 0);
  EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
}

// No answer is typed, since the read-back must return before it would ask for a body number.
TEST_F(ReadBack, FileWithoutBodyEndsBeforeTheQuestion) {
  write_file("sys-T.dat", head() + "END\n");
  BodyStorage store;
  EXPECT_EQ(resyst(store, "T", ""), -1);
  EXPECT_GE(find("     No body found on system description file"), 0) << output();
  EXPECT_FALSE(shown("Specify body number"));
  EXPECT_EQ(info(store, readback::kReaderStoreArray, 3), 0);
}

// --- End to end with the shared fixture ---------------------------------------------------------

TEST_F(ReadBack, BargeTakenOverWrittenAndReadAgain) {
  write_file("sys-T.dat", read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat"));
  BodyStorage store;
  // The 1 chooses the body; the three y accept its location, mass and stiffness groups.
  ASSERT_EQ(resyst(store, "T", "1\ny\ny\ny\n"), 0) << output();
  EXPECT_EQ(bodyid, "BARGE1  ");
  EXPECT_GE(find("     Body no.   1 will be read"), 0);
  const std::vector<float> cog = {0, 0, 1};
  // The coefficients as the card reader decodes the fixture's card.
  write_file("coef.dat", "15375.0  1.6951E6  0.0  9.6094E6  0.0  0.0  1.0393E7\n");
  // Decoding the same numbers with the card reader gives the same rounding as the read-back, which
  // lets the floats be compared exactly. A literal in the test might differ in the last bit.
  std::vector<float> rmass(7);
  {
    constexpr std::int32_t kUnit = 31;
    ASSERT_EQ(units().open(kUnit, "coef.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kUnit);
    FRCARD();
    // The calls take the card from left to right: six numbers here, the seventh in the next call.
    // The status is asked once after both.
    FRREA6(rmass[0], rmass[1], rmass[2], rmass[3], rmass[4], rmass[5]);
    FRREA1(rmass[6]);
    ASSERT_EQ(FRSTAT(), 0);
    units().close(kUnit);
  }
  // Without this check, a card that was not decoded could let zeros match zeros. Near 1.7E6
  // neighbouring floats are 0.125 apart, so a tolerance of 1.0 leaves room for rounding.
  EXPECT_NEAR(rmass[1], 1.6951E6, 1.0);
  // Six reference values come first, then the 6 x 6 matrix by columns, so element (i, j) stands at
  // word 6 + i + 6 (j - 1), counted from 1. C33 is word 6 + 3 + 12 = 21, C44 word 28 and C55 word
  // 35.
  std::vector<float> stif(42, 0.0f);
  const View1<float> sv(stif);
  sv(3) = 5.0f;                  // the reference heave
  sv(6 + 3 + 12) = 30165.75f;    // C33
  sv(6 + 4 + 18) = 1.88536E6f;   // C44
  sv(6 + 5 + 24) = 2.47611E7f;   // C55
  // A failing ASSERT leaves just the lambda. That keeps the loop from indexing past a shorter
  // span, while the test itself goes on.
  const auto same = [](std::span<const float> got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k]) << k;
  };
  same(store.span<float>(bs::array::kCog), cog);
  same(store.span<float>(bs::array::kMassCoefficients), rmass);
  same(store.span<float>(bs::array::kStiffness), stif);
  same(store.span<float>(bs::array::kLocation), std::vector<float>(6, 0.0f));
  EXPECT_EQ(store.irbdy()(bs::BodyStat::kLocation), 1);
  EXPECT_EQ(store.irbdy()(bs::BodyStat::kMassCoefficients), 1);
  EXPECT_EQ(store.irbdy()(bs::BodyStat::kStiffnessGiven), 1);
  EXPECT_EQ(store.kbdy()(bs::BodyIdx::kGravity), 1);
  EXPECT_EQ(store.kbdy()(bs::BodyIdx::ISTMOD), 1);
  const std::int64_t selected = find("     Stiffness matrix has been selected");
  ASSERT_GE(selected, 0);
  EXPECT_EQ(line_at(selected + 1),
            "     " + std::string(34, '-'));
  EXPECT_EQ(line_of(store, bs::slot::kMassText, 1),
            "Rigid-body mass of the barge");

  // Written with the group writers and read back again into a new body storage.
  int ierr = 0;
  VectorSink loc, mass, st;
  WRLOCA(store.span<float>(bs::array::kLocation), loc, 6, ierr);
  WRMASS(store.slot(bs::slot::kMassText), 1, store.span<float>(bs::array::kCog),
         store.span<float>(bs::array::kMassCoefficients), {}, 0, 0, 0, {}, {}, 0, 0, 0, {}, {},
         store.kbdy()(bs::BodyIdx::kGravity), 4, mass, 6, ierr);
  WRSTIF(store.slot(bs::slot::kStiffnessText), store.span<float>(bs::array::kStiffness),
         store.kbdy()(bs::BodyIdx::ISTMOD), 4, st, 6, ierr);
  ASSERT_EQ(ierr, 0);
  std::string groups;
  // The sinks hold the cards without their keyword lines, so the keywords are put in front here.
  // They are spelled longer than the BODY LOCA DATA used elsewhere and must be recognised as well.
  for (const auto& [key, sink] : {std::pair{"BODY LOCATION DATA", &loc}, {"BODY MASS DATA", &mass},
                                  {"HYDROSTATIC STIFFNESS DATA", &st}}) {
    groups += std::string(key) + "\n";
    for (const std::string& l : sink->lines) groups += l + "\n";
  }
  write_file("sys-W.dat", head() + body("BARGE1", "1", groups) + "END\n");
  BodyStorage again;
  restart();
  ASSERT_EQ(resyst(again, "W", "1\ny\ny\ny\n"), 0) << output();
  // Four significant digits leave a relative error of at most 5e-4: 15375 is printed as a number 5
  // away from it, inside the allowed 7.69. For a wanted value of 0 the tolerance is 0 too, so
  // zeros must come back exactly.
  const auto close = [](std::span<const float> got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_NEAR(got[k], want[k], 5e-4 * std::fabs(want[k])) << k;  // G10.4
    }
  };
  close(again.span<float>(bs::array::kCog), cog);
  close(again.span<float>(bs::array::kMassCoefficients), rmass);
  close(again.span<float>(bs::array::kStiffness), stif);
  EXPECT_EQ(again.kbdy()(bs::BodyIdx::kGravity), 1);
}

// The rotations come back in degrees, so the body is written again as it was given; the
// retardation functions keep their description.
TEST_F(ReadBack, LocationInDegreesAndRetardationDescription) {
  BodyStorage source;
  source.describe(bs::slot::kRetardationText, "Retardation from the panel run", "second line");
  std::vector<float> rret = {0.25f};
  // Word 1 is the time step; the 17 values after it belong to the two records below.
  for (int k = 1; k <= 17; ++k) rret.push_back(1.0f / float(k));
  // Each record is row, column, count and start: element (1, 1) has 6 values from word 2, element
  // (3, 5) has 11 from word 8. The parts join without a gap, 2 + 6 = 8, and end at word 18, the
  // size of rret.
  const std::int32_t iret[] = {1, 1, 6, 2, 3, 5, 11, 8};
  VectorSink reta;
  int ierr = 0;
  WRRETA(source.slot(bs::slot::kRetardationText), iret, rret, 2, 4, reta, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // Three positions, then three rotations in degrees. The 190 is expected back as -170, the same
  // angle less a full turn.
  std::string groups = "BODY LOCA DATA\n10 20 0 5 0 190\nRETA FUNC\n";
  for (const std::string& l : reta.lines) groups += l + "\n";
  write_file("sys-T.dat", head() + body("B1", "1", groups) + "END\n");
  BodyStorage store;
  // A stale description in the slot must not survive the take-over.
  store.describe(bs::slot::kRetardationText, "stale", "stale");
  ASSERT_EQ(resyst(store, "T", "1\ny\ny\n"), 0) << output();
  VectorSink loc;
  // Checked through the writer, so that the stored rotations and the unit the writer takes them in
  // are tested together.
  WRLOCA(store.span<float>(bs::array::kLocation), loc, 6, ierr);
  ASSERT_EQ(ierr, 0);
  bool found = false;
  // The place of the card among the written lines is left open; one equal line is enough.
  for (const std::string& l : loc.lines) {
    found = found ||
            rtrimmed(l) == "  10.0000      20.0000      0.00000      5.00000      0.00000     -170.000";
  }
  EXPECT_TRUE(found) << loc.lines.back();
  EXPECT_EQ(line_of(store, bs::slot::kRetardationText, 1),
            "Retardation from the panel run");
  EXPECT_EQ(line_of(store, bs::slot::kRetardationText, 2), "second line");
  EXPECT_EQ(store.kbdy()(bs::BodyIdx::NRET), 2);
  EXPECT_EQ(store.span<float>(bs::array::kRetardationValues)[0], 0.25f);  // the time step
  const std::span<const std::int32_t> records = store.span<std::int32_t>(bs::array::kRetardationRecords);
  // Two records of four words.
  ASSERT_EQ(records.size(), 8u);
}

TEST_F(ReadBack, UnitCardAndSecondReadingInOneRun) {
  write_file("sys-T.dat", head("ft  s  kips  32.2  2.0  0.0  0.0  0.0") + body("B1", "1", kLocated) + "END\n");
  BodyStorage store;
  // The unit names must be taken over even though the body's one group is declined with n. They
  // come back padded to eight characters.
  ASSERT_EQ(resyst(store, "T", "1\nn\n"), 0) << output();
  EXPECT_EQ(unit_names().length, "ft      ");
  EXPECT_EQ(unit_names().time, "s       ");
  EXPECT_EQ(unit_names().mass, "kips    ");

  write_file("sys-B.dat", read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat"));
  ASSERT_EQ(resyst(store, "B", "1\ny\ny\ny\n"), 0) << output();
  // The whole work array is copied after the first full reading. Repeating it with the same
  // answers meets groups that are already defined and must leave the array word for word as it
  // was, so nothing may be moved or left behind.
  const std::vector<std::int32_t> words(store.iwa().begin(), store.iwa().end());
  ASSERT_EQ(resyst(store, "B", "1\ny\ny\ny\n"), 0) << output();
  const std::vector<std::int32_t> again(store.iwa().begin(), store.iwa().end());
  EXPECT_TRUE(words == again);


}

// --- Failures -----------------------------------------------------------------------------------

TEST_F(ReadBack, WorkArrayTooSmallForTheReadersArrays) {
  write_file("sys-T.dat", read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat"));
  // Enough words for the input program's own arrays, but too few for the reader's arrays on top of
  // them.
  BodyStorage store(20000);
  const std::vector<std::int32_t> before(store.iwa().begin(), store.iwa().end());
  EXPECT_EQ(resyst(store, "T", "1\ny\ny\ny\n"), -1);
  const std::string out = output();
  // The two later searches begin at the first DMSBDY, so the label and RESYST must follow it in
  // the output; an earlier mention does not count.
  const std::size_t dmsbdy = out.find("DMSBDY");
  ASSERT_NE(dmsbdy, std::string::npos) << out;
  EXPECT_NE(out.find("LABEL 1100", dmsbdy), std::string::npos) << out;
  EXPECT_NE(out.find("RESYST", dmsbdy), std::string::npos) << out;
  EXPECT_FALSE(shown("Read body location data"));
  EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
  // The body storage as before: the reader's store was freed, nothing else was defined.
  const std::vector<std::int32_t> after(store.iwa().begin(), store.iwa().end());
  EXPECT_EQ(info(store, bs::array::kCog, 3), 0);
  EXPECT_EQ(info(store, readback::kReaderStoreArray, 3), 0);
  // The 70 status flags are still 0, so no group counts as taken over.
  EXPECT_TRUE(std::equal(store.span<std::int32_t>(bs::array::kBodyStat).begin(),
                         store.span<std::int32_t>(bs::array::kBodyStat).end(),
                         std::vector<std::int32_t>(70, 0).begin()));
}

// The file stops after the body, with no END line. The location group is complete in itself, yet
// it must be neither offered nor stored.
TEST_F(ReadBack, BodyRunningIntoTheEndOfTheFileFails) {
  write_file("sys-T.dat", head() + body("B1", "1", kLocated));
  BodyStorage store;
  EXPECT_EQ(resyst(store, "T", "1\n"), -1);
  EXPECT_TRUE(shown("RESYST")) << output();
  EXPECT_FALSE(shown("Read body location data"));
  EXPECT_EQ(info(store, bs::array::kLocation, 3), 0);
  EXPECT_EQ(info(store, readback::kReaderStoreArray, 3), 0);
  EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
}

// An articulated member needs the joint records, which the reader's layout does not hold: the
// reader refuses with its message instead of writing through the store's book-keeping.
TEST_F(ReadBack, ReaderArrayNotLaidOutIsRefused) {
  write_file("sys-T.dat", head() + body("M1", "4 3", "S\n0 0 0\n0 0 2\nPSI\n10 -180 180 1 1\nNONE\n") +
                              "END\n");
  BodyStorage store;
  // Copied before the call, to be compared word for word afterwards.
  const std::vector<std::int32_t> control(store.span<std::int32_t>(bs::array::kControl).begin(),
                                          store.span<std::int32_t>(bs::array::kControl).end());
  EXPECT_EQ(resyst(store, "T", "1\n"), -1);
  EXPECT_TRUE(shown("REAST")) << output();
  std::int32_t status = 0;
  // The store must still find its basic arrays. A write through the position of an absent array
  // could have damaged the book-keeping that these look-ups use.
  for (const std::int32_t a : {bs::array::kControl, bs::array::kText, bs::array::kBodyIdx,
                               bs::array::kBodyStat}) {
    std::int32_t p = 0;
    DMSPNT(store.iwa(), a, p, 1, status);
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::equal(control.begin(), control.end(),
                         store.span<std::int32_t>(bs::array::kControl).begin()));
  EXPECT_EQ(info(store, readback::kReaderStoreArray, 3), 0);
}

// The reader's arrays get the room the reader writes by: seven motion-limit words per body, ten
// words per time-dependent mass record, double-precision values; absent entries stay absent.
TEST_F(ReadBack, LayoutGivesTheReadersOwnRoom) {
  BodyStorage store;
  std::int32_t p = 0, ierr = 0;
  // The reader's store is itself one array of the outer store, here 40000 elements of two words.
  // DMSOPN then opens a second store inside it, with array numbers of its own.
  DEFAL1(store.iwa(), readback::kReaderStoreArray, 40000, 2, p, 1, ierr);
  const std::span<std::int32_t> rwa =
      dms::array_view<std::int32_t>(store.iwa(), readback::kReaderStoreArray).all();
  DMSOPN(rwa, static_cast<std::int32_t>(rwa.size()), readback::kReaderArrays, 0, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // The control record that the layout is sized by, its words counted from 1. Only the counts this
  // test needs are set; the rest stay 0.
  std::vector<std::int32_t> key(250, 0);
  const View1<std::int32_t> k(key);
  k(15) = 2000;  // text words
  k(26) = 1;     // one body
  // Lengths of the body index and status records, the same 320 and 70 that the body storage uses.
  k(27) = 320;
  k(28) = 70;
  k(143) = 2;    // time-dependent mass records
  k(144) = 30;   // their values
  readback::PositionTable pos;
  DMSBDY(rwa, key, pos, 1, std::vector<std::string>{"DMSBDY"}, std::vector<std::int32_t>{2}, 6,
         ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_TRUE(shown("IKEY:"));
  EXPECT_TRUE(shown("IPDMS:"));
  struct Room {
    std::int32_t array, count, nwpe;
  };
  // Array number, element count and words per element. One body gives 1 x 7 motion-limit words in
  // 181, two mass records give 2 x 10 words in 190, and the 30 values in 191 take two words each
  // because they are doubles.
  for (const Room r : {Room{181, 7, 1}, Room{190, 20, 1}, Room{191, 30, 2}, Room{113, 2000, 1},
                       Room{120, 320, 1}, Room{124, 3, 1}}) {
    // The numbers above are the input program's; inside the reader's store they are lower by
    // kArrayOffset.
    const std::int32_t a = r.array - readback::kArrayOffset;
    EXPECT_EQ(DMSINF(rwa, a, 1), r.count) << r.array;
    EXPECT_EQ(DMSINF(rwa, a, 2), r.nwpe) << r.array;
    EXPECT_TRUE(pos.present(r.array)) << r.array;
  }
  EXPECT_EQ(dms::array_view<std::int32_t>(rwa, 37)(1), 1);
  // Arrays the layout does not hold: the joint records and the wind turbines.
  EXPECT_FALSE(pos.present(264));
  // An absent array shows as an empty view, so its size has to be looked at before it is indexed.
  EXPECT_TRUE(dms::array_view<std::int32_t>(rwa, sysdb::ipdms::KJNT).empty());
}

// Slender elements keep their element frames in an array the reader's layout does not hold: the
// group is refused with a message, not read through the absent array.
TEST_F(ReadBack, SubGroupWithoutItsArraysIsRefused) {
  const std::string slender =
      "DIST ELEM FORC\nelements\nsecond line\nSLEN ELEM\n0.5\n0 0 -10  0 0 0  1 0 0\n"
      "1 2 3 4 5 6 7 8 9\n";
  // The valid location group comes first, yet it is not taken over either: the refusal ends the
  // read-back before anything is stored.
  write_file("sys-T.dat", head() + body("SPAR", "1", kLocated + slender) + "END\n");
  BodyStorage store;
  EXPECT_EQ(resyst(store, "T", "1\n"), -1);
  EXPECT_TRUE(shown("DATA GROUP DIST ELEM FORC CANNOT BE READ BACK INTO THE INPUT PROGRAM"))
      << output();
  EXPECT_EQ(info(store, readback::kReaderStoreArray, 3), 0);
  EXPECT_EQ(info(store, bs::array::kLocation, 3), 0);
}

// A location card that cannot be read, then a coupling point: the location is refused at its
// card, and the point after it is read or refused with its own message, never through a record
// the point has no room for.
TEST_F(ReadBack, AGroupAfterARefusedCardTrustsNoRoomItWasNotGiven) {
  write_file("sys-T.dat", head() + body("B1", "1",
                                        "BODY LOCA DATA\nNaN 0 0\nCOUP POIN\nd1\nd2\n"
                                        "P1 FIXED 1 2 3\n") +
                              "END\n");
  BodyStorage store;
  EXPECT_EQ(resyst(store, "T", "1\n" + std::string(20, 'y') + "\n"), -1);
  // Both messages must appear: the refused location card does not stop the reader from going on to
  // the coupling point, and the status returned is still -1.
  EXPECT_TRUE(shown("IN DATA GROUP : BODY LOCA DATA")) << output();
  EXPECT_TRUE(shown("NO ROOM FOR THE RECORD OF THIS COUPLING POINT")) << output();
  EXPECT_EQ(info(store, readback::kReaderStoreArray, 3), 0);
  EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
}

// --- The take-over from a reader's store laid out by hand -----------------------------------------

class TakeOver : public ReadBack {
 protected:
  // Prepares what PUTBDY works from after a reading: a store inside the body storage, its control
  // record, and the body's index and status records. The tests then add the group arrays, counts
  // and flags they need.
  void SetUp() override {
    ReadBack::SetUp();
    std::int32_t p = 0, ierr = 0;
    DEFAL1(store.iwa(), readback::kReaderStoreArray, 20000, 2, p, 1, ierr);
    ASSERT_EQ(ierr, 0);
    // Fetched after DEFAL1, because the view is made from the array just defined.
    const std::span<std::int32_t> rwa = reader_store();
    DMSOPN(rwa, static_cast<std::int32_t>(rwa.size()), readback::kReaderArrays, 0, 6, ierr);
    ASSERT_EQ(ierr, 0);
    // Array 111 is the control record. The two lengths set in it must agree with the sizes given
    // to arrays 120 and 121 below.
    key() = define<std::int32_t>(111, 250);
    const auto counters = layout::record_view(sysdb::isys::kLayout, key());
    counters(sysdb::isys::NIKBDY) = 320;
    counters(sysdb::isys::NIRBDY) = 70;
    define<std::int32_t>(120, 320);
    define<std::int32_t>(121, 70);
  }
  std::span<std::int32_t> reader_store() {
    return dms::array_view<std::int32_t>(store.iwa(), readback::kReaderStoreArray).all();
  }
  // The reader's array n (input program's numbering).
  template <class T>
  View1<T> define(std::int32_t n, std::int32_t count) {
    std::int32_t p = 0, ierr = 0;
    // sizeof(T) / 4 is the number of words per element: 1 for int32 and float, 2 for double.
    DEFAL1(reader_store(), n - readback::kArrayOffset, count, sizeof(T) / 4, p, 1, ierr);
    EXPECT_EQ(ierr, 0);
    // PUTBDY is handed this table beside the store, so an array has to be entered here as well as
    // defined.
    pos.set(n, p);
    return reader<T>(n);
  }
  template <class T>
  View1<T> reader(std::int32_t n) {
    return dms::array_view<T>(reader_store(), n - readback::kArrayOffset);
  }
  // The reader's body record and read flags.
  auto rk() { return layout::record_view(kb::kLayout, reader<std::int32_t>(120)); }
  // A flag set here marks a group as read and brings it to the take-over. With the flag left at 0
  // no question is asked, as SizesDefinedOnTakeOver checks for the location.
  auto rf() { return layout::record_view(sysdb::irbdy::kLayout, reader<std::int32_t>(121)); }
  View1<std::int32_t>& key() { return key_; }
  // The answers are used up one per question, in the order PUTBDY asks; a group turned down
  // without a question takes none.
  std::int32_t putbdy(const std::string& answers) {
    type(answers);
    std::int32_t ifile = 1, iresu = 1, ierr = 0;
    PUTBDY(store.iwa(), pos, ifile, iresu, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }

  BodyStorage store;
  readback::PositionTable pos;
  View1<std::int32_t> key_;
};

// The reader keeps the matrix as four 3 x 3 blocks, the body storage as one 6 x 6 matrix by
// columns. Each value is 10 i + j, which names its own row and column and so exposes a transposed
// or swapped block.
TEST_F(TakeOver, AddedMassBlocksBecomeSixBySixColumns) {
  rf()(sysdb::irbdy::kMassCoefficients) = 1;
  rf()(sysdb::irbdy::kAddedMass) = 1;
  rk()(kb::kAmasStart) = 1;
  define<float>(124, 3);
  define<float>(125, 7);
  const View1<float> blocks = define<float>(126, 36);
  for (std::int32_t i = 1; i <= 6; ++i) {
    for (std::int32_t j = 1; j <= 6; ++j) {
      const std::int32_t a = i > 3 ? 1 : 0, b = j > 3 ? 1 : 0;
      // The place inside the 3 x 3 block, then 9 words more for the lower rows and 18 more for the
      // right-hand columns. Element (5, 2) gives 1 + 3 + 9 + 0 + 1 = 14, element (2, 5) gives 1 +
      // 3 + 0 + 18 + 1 = 23.
      blocks((i - 1) % 3 + 3 * ((j - 1) % 3) + 9 * a + 18 * b + 1) = float(10 * i + j);
    }
  }
  EXPECT_EQ(blocks(14), 52.0f);  // element (5, 2) in the reader's layout
  EXPECT_EQ(blocks(23), 25.0f);  // element (2, 5)
  // One answer covers the mass coefficients and the added mass together.
  ASSERT_EQ(putbdy("y\n"), 0) << output();
  const View1<float> amat = store.view<float>(bs::array::kAddedMass);
  ASSERT_EQ(amat.size(), 36);
  for (std::int32_t i = 1; i <= 6; ++i) {
    for (std::int32_t j = 1; j <= 6; ++j) EXPECT_EQ(amat(i + 6 * (j - 1)), float(10 * i + j));
  }
  // By columns, element (5, 2) is word 5 + 6 x 1 = 11 and element (2, 5) is word 2 + 6 x 4 = 26.
  EXPECT_EQ(amat(11), 52.0f);
  EXPECT_EQ(amat(26), 25.0f);
  EXPECT_EQ(store.irbdy()(bs::BodyStat::kAddedMass), 1);
  EXPECT_TRUE(shown("Body mass data have been selected"));
}

TEST_F(TakeOver, SizesDefinedOnTakeOver) {
  rf()(sysdb::irbdy::kWaveTrf) = 6;
  rk()(kb::kWaveTrfDirections) = 3;
  rk()(kb::kWaveTrfFrequencies) = 4;
  rk()(kb::kF1trStart) = 1;
  rf()(sysdb::irbdy::kQtf) = 2;
  rk()(kb::kQtfDirections) = 3;
  rk()(kb::kQtfFrequencies) = 4;
  rk()(kb::kQtfDirections2) = 3;
  rk()(kb::kQtfFrequencies2) = 4;
  rk()(kb::kRqtfStart) = 1;
  rf()(sysdb::irbdy::kWindCoefficients) = 1;
  rk()(kb::kWindDirections) = 8;
  rk()(kb::kWicoStart) = 1;
  struct Case {
    std::int32_t array, words;
  };
  // Array numbers of the body storage, with the words each array must have there. The 58 goes with
  // eight wind directions and AlreadyDefinedGroups uses 9 for one; both fit 7 n + 2.
  const Case cases[] = {{32, 151}, {87, 247}, {34, 58}};
  for (const Case& c : cases) {
    const View1<float> v = define<float>(c.array + readback::kArrayOffset, c.words);
    // The values tell array and word apart, 32001 for the first and 87247 for the largest, so a
    // copy from the wrong array or shifted by a word is noticed. They are small enough to be exact
    // as floats.
    for (std::int32_t w = 1; w <= c.words; ++w) v(w) = float(c.array * 1000 + w);
  }
  ASSERT_EQ(putbdy("y\ny\ny\n"), 0) << output();
  // The location flag was not set, so its question must not appear and the three answers go to the
  // three groups.
  EXPECT_FALSE(shown("Read body location data"));
  for (const Case& c : cases) {
    const View1<float> v = store.view<float>(c.array);
    ASSERT_EQ(v.size(), c.words) << c.array;
    for (std::int32_t w = 1; w <= c.words; ++w) EXPECT_EQ(v(w), float(c.array * 1000 + w));
  }
  EXPECT_EQ(store.kbdy()(bs::BodyIdx::kWaveTrfDirections), 3);
  EXPECT_EQ(store.kbdy()(bs::BodyIdx::kQtfFrequencies2), 4);
  EXPECT_EQ(store.irbdy()(bs::BodyStat::kWaveTrf), 6);
  EXPECT_EQ(store.irbdy()(bs::BodyStat::kQtf), 2);
}

// Three outcomes side by side: held stiffness may be replaced after a question, held wind
// coefficients are turned down without one, and quadratic current is taken although linear current
// is flagged as held. Two answers are therefore enough.
TEST_F(TakeOver, AlreadyDefinedGroups) {
  // The body holds stiffness, wind coefficients and linear current coefficients.
  const View1<float> held = store.define<float>(bs::array::kStiffness, 42);
  // 7.0 differs from the new value of every word but the seventh, so old values left standing
  // would show.
  std::fill(held.begin(), held.end(), 7.0f);
  store.irbdy()(bs::BodyStat::kStiffnessGiven) = 1;
  store.define<float>(bs::array::kWindCoefficients, 9);
  store.irbdy()(bs::BodyStat::kWindCoefficients) = 1;
  store.irbdy()(bs::BodyStat::kLinearCurrent) = 1;
  // The place before the take-over, to tell overwriting from defining anew.
  const std::int32_t where = DMSINF(store.iwa(), bs::array::kStiffness, 3);
  rf()(sysdb::irbdy::kStiffnessGiven) = 1;
  rk()(kb::kStifStart) = 1;
  const View1<float> stif = define<float>(129, 42);
  for (std::int32_t w = 1; w <= 42; ++w) stif(w) = float(w);
  rf()(sysdb::irbdy::kWindCoefficients) = 1;
  rk()(kb::kWindDirections) = 1;
  define<float>(134, 9);
  rf()(sysdb::irbdy::kQuadraticCurrent) = 1;
  rk()(kb::kQuadraticCurrentDirections) = 2;
  rk()(kb::kC2coStart) = 1;
  define<float>(136, 17);
  ASSERT_EQ(putbdy("y\ny\n"), 0) << output();
  const std::int64_t at = find("     Stiffness matrix already defined");
  // The two lines before the message are looked at next, so its index must be at least 2.
  ASSERT_GE(at, 2) << output();
  EXPECT_EQ(line_at(at - 1), "");
  EXPECT_EQ(line_at(at - 2), "");
  EXPECT_TRUE(shown("Read stiffness matrix ?"));
  EXPECT_TRUE(shown("Wind force coefficients already defined"));
  EXPECT_FALSE(shown("Read wind force coefficients"));
  // Overwritten in place.
  EXPECT_EQ(DMSINF(store.iwa(), bs::array::kStiffness, 3), where);
  for (std::int32_t w = 1; w <= 42; ++w) EXPECT_EQ(store.view<float>(bs::array::kStiffness)(w), float(w));
  EXPECT_EQ(store.view<float>(bs::array::kQuadraticCurrent).size(), 17);
  EXPECT_EQ(store.irbdy()(bs::BodyStat::kQuadraticCurrent), 1);
  const std::int64_t s = find("     Stiffness matrix has been selected");
  ASSERT_GE(s, 0);
  // 34 dashes, the length of the message without its indent.
  EXPECT_EQ(line_at(s + 1), "     " + std::string(34, '-'));
}

TEST_F(TakeOver, PositioningMessageAndDashes) {
  rf()(sysdb::irbdy::kThrusters) = 1;  // the second positioning form only
  define<std::int32_t>(141, 5);
  ASSERT_EQ(putbdy("y\n"), 0) << output();
  const std::int64_t s = find("     Positioning data have been selected");
  ASSERT_GE(s, 0) << output();
  // The underline is 40 dashes although the message has 35 characters, so the number cannot be
  // worked out from the text.
  EXPECT_EQ(line_at(s + 1), "     " + std::string(40, '-'));
  EXPECT_EQ(store.stat()(42), 1);
}

// Two point masses of five points replace one of two: the arrays are defined anew at their new
// sizes, and the masses are summed from the initial mass and the filling rates.
TEST_F(TakeOver, TimeDependentMassesResizedAndConverted) {
  // The mass already held: one record of two words, and 7 values made up of three coordinates, two
  // times and two masses.
  store.define<std::int32_t>(bs::array::kTimeDependentMassRecords, 2);
  store.define<float>(bs::array::kTimeDependentMassValues, 7);
  store.irbdy()(bs::BodyStat::kTimeDependentMass) = 1;
  store.irbdy()(bs::BodyStat::kMassCoefficients) = 1;
  rf()(sysdb::irbdy::kMassCoefficients) = 1;
  rf()(sysdb::irbdy::kTimeDependentMass) = 1;
  rk()(kb::kTdmGroups) = 2;
  rk()(kb::kTdmStart) = 1;
  define<float>(124, 3);
  define<float>(125, 7);
  const View1<std::int32_t> records = define<std::int32_t>(190, 20);
  const View1<double> values = define<double>(191, 2 * 21);
  namespace kt = sysdb::ktdm;
  namespace rt = sysdb::rtdm;
  // Rate j applies from time j to time j + 1. Five times make four intervals, so the fifth rate
  // has no interval to fill.
  const std::array<double, 5> rates = {10, -5, 2.5, 0, 0};
  for (std::int32_t n = 1; n <= 2; ++n) {
    // A record takes 10 words and a mass 21 values, so for n = 2 the record follows word 10 and
    // the values start at 21 + 1 = 22.
    const std::int32_t r0 = 10 * (n - 1), o = 21 * (n - 1) + 1;
    const auto rec = layout::record_view(kt::kLayout, records.part(r0 + 1, kt::kWords));
    const auto real = layout::record_view(rt::kLayout, values.part(o, 21));
    rec(kt::kType) = kt::kPointMass;
    rec(kt::NTTDM) = 5;
    rec(kt::kRealStart) = o;
    real(rt::XTDM) = n;
    real(rt::YTDM) = -n;
    real(rt::ZTDM) = 2;
    real(rt::kInitial) = 100 * n;
    for (std::int32_t j = 1; j <= 5; ++j) {
      real(rt::time_word(j)) = j - 1;
      // The place of a rate depends on the number of points, hence the 5. The view is there to
      // count the rates from 1, like the loop.
      real(rt::rate_word(j, 5)) = View1<const double>(std::span<const double>(rates))(j);
    }
  }
  ASSERT_EQ(putbdy("y\n"), 0) << output();
  EXPECT_TRUE(shown("Body mass data already defined"));
  // The views are taken after the call because the arrays are defined anew in it; earlier views
  // would refer to the old storage.
  const View1<std::int32_t> itdm = store.view<std::int32_t>(bs::array::kTimeDependentMassRecords);
  const View1<float> rtdm = store.view<float>(bs::array::kTimeDependentMassValues);
  ASSERT_EQ(itdm.size(), 4);
  // 3 coordinates, 5 times and 5 masses make 13 values for each of the two masses.
  ASSERT_EQ(rtdm.size(), 26);
  EXPECT_EQ(itdm(1), 5);
  EXPECT_EQ(itdm(3), 5);
  for (std::int32_t n = 1; n <= 2; ++n) {
    // Record n is the pair of points and start, so the start is word 2 n.
    const std::int32_t s = itdm(2 * n);
    const float base = 100.0f * float(n);
    // The times are 1 apart, so the masses are running sums of the rates: for n = 1 they are 100,
    // 110, 105, 107.5 and, after the rate of 0, 107.5 again.
    const std::vector<float> want = {float(n), float(-n), 2, 0, 1, 2, 3, 4,
                                     base,     base + 10, base + 5, base + 7.5f, base + 7.5f};
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(rtdm(s + static_cast<std::int32_t>(k)), want[k]) << n << " " << k;
    }
  }
  EXPECT_EQ(store.kbdy()(bs::BodyIdx::kTdmGroups), 2);
}

}  // namespace
}  // namespace orva::body_readback_test
