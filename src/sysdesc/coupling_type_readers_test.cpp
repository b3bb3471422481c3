/*
 * Calls single coupling-type readers directly, in the reading scan, on a short card file, and
 * checks the words they store, the errors they count and the card they leave current. The
 * fixture's run() opens the file, makes the keyword card current, supplies plain arrays as records
 * and keeps the results for the accessors. Names entered in the identifier map survive from one
 * run() to the next within a test, and some tests use that to provoke a duplicate. The END card
 * added to each file shows whether a reader passed over all its cards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "sysdesc/coupling_reader.h"

namespace orva::coupling_type_readers_test {
namespace {

constexpr std::int32_t kIn = 31;
// Differs from the values the tests expect in real words, so an untouched word can be told from a
// stored zero.
constexpr double kUnset = -7.0;  // real words a reader did not write

// One coupling-type reader in the reading scan over a card file whose first card is the
// sub-group keyword, with the coupling records as plain arrays.
class CouplingTypeTest : public test_support::FolderConsoleTest {
 protected:
  // The map and its name spaces are set up once per test and not per run. Space 21 takes the
  // coupling and guide points, space 19 the connection control names.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t status = 0;
    INIT_MAP(32, status);
    INIT_NAMESPACE(21, 1, 8, 0, status);
    INIT_NAMESPACE(19, 1, 30, 1, status);
    ASSERT_EQ(status, 0);
  }

  // The keyword card must be current when the reader starts, hence the FRCARD after FRINIT and the
  // unit settings. The integer and real records, the HLA slot and the error count are reset for
  // each run; the library slot and the identifier map are not.
  std::int32_t run(CouplingTypeReader reader, const std::string& cards, std::int32_t ifile = 2) {
    units().close(kIn);
    write_file("cards.dat", cards + "END\n");
    EXPECT_EQ(units().open(kIn, "cards.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
    FRCARD();
    kcpl_.assign(40, 0);
    rcpl_.assign(60, kUnset);
    hla_.assign(30, 0);
    nerr_ = 0;
    read_before_ = 0;
    ReaderContext ctx{iwa_, {}, 2, ifile, 0, 0, 6, 6, 2, nerr_, nwarn_, ledger_};
    const auto record = layout::record_view(sysdb::kcpl::kLayout, View1<std::int32_t>(kcpl_));
    CouplingSubgroup group{ctx, record, rcpl_, hla_, library_, read_before_};
    reader(group);
    // The group is local to this call, so its length is saved for the test.
    nr_ = group.nr;
    return nerr_;
  }
  // The first characters of the card the reader left current.
  static std::string current_card() { return std::string(rtrim(card_image().substr(0, 16))); }
  std::string kcpl_text(std::int32_t w, std::int32_t nwords) const {
    return std::string(rtrim(unpack_text(std::span(kcpl_).subspan(w - 1, nwords), 4 * nwords)));
  }
  std::string hla_name() const { return std::string(rtrim(unpack_text(hla_, 120))); }
  // Word w of the records, 1-based.
  std::int32_t k(std::int32_t w) const { return kcpl_.at(static_cast<std::size_t>(w - 1)); }
  // at() throws on a word outside the record, so a wrong index in a test fails instead of reading
  // stray memory.
  double r(std::int32_t w) const { return rcpl_.at(static_cast<std::size_t>(w - 1)); }
  // False as well when either text is absent, so a missing line cannot pass as the right order.
  bool before(std::string_view first, std::string_view second) const {
    const std::string out = output();
    const std::size_t a = out.find(first), b = out.find(second);
    return a != std::string::npos && b != std::string::npos && a < b;
  }

  std::vector<std::int32_t> iwa_ = std::vector<std::int32_t>(64, 0);
  std::vector<std::int32_t> kcpl_, hla_, library_ = std::vector<std::int32_t>(30, 0);
  std::vector<double> rcpl_;
  std::int32_t nerr_ = 0, nwarn_ = 0, read_before_ = 0;
  std::int64_t nr_ = 0;
  SizeLedger ledger_{1000};
};

TEST_F(CouplingTypeTest, EndCardsTellBodiesFromCouplingPointsAndLooseEnds) {
  // The first card is ten characters long with its line end, so substr(10) below removes it and
  // the "/" card takes its place. That leaves NEL absent, and word 20 then holds 10.
  const std::string lines = "1 0 0 0 0\n1 1 1 1 1 10\n1 1 1 1\n0\n";
  // A body at Z = -999 stays a body end; a name alone is a coupling point.
  EXPECT_EQ(run(RECOP7, "LIFT LINE COUP\nHOOK1\nBARGE1 0 0 -999\n/\n" + lines.substr(10), 0), 0);
  EXPECT_EQ(k(5), 7);
  EXPECT_EQ(kcpl_text(7, 2), "");
  EXPECT_EQ(k(27), 2);
  // A coupling point is stored as the negative of its number in the map, while a body end leaves 0
  // there. This has to tell the two apart, because a real Z of -999 equals the value stored for a
  // coupling point.
  EXPECT_EQ(k(29), -GET_ID("HOOK1", 21));
  EXPECT_EQ(r(3), 0.0);
  EXPECT_EQ(r(4), 0.0);
  EXPECT_EQ(r(5), -999.0);
  EXPECT_EQ(kcpl_text(11, 2), "BARGE1");
  EXPECT_EQ(k(28), 2);
  EXPECT_EQ(k(30), 0);
  EXPECT_EQ(r(8), -999.0);
  EXPECT_EQ(k(20), 10);  // NEL absent
  EXPECT_EQ(nr_, 29);
  EXPECT_EQ(current_card(), "END");

  // A loose end, then the same coupling point again: fatal.
  EXPECT_EQ(run(RECOP7, "LIFT LINE COUP\n@NONE\nHOOK1\n" + lines), -999);
  EXPECT_EQ(k(27), 0);
  EXPECT_EQ(k(29), 0);
  EXPECT_TRUE(shown("Line end 1 not connected"));
  EXPECT_TRUE(shown(" \n *** ERROR ***  Multiple use of name: HOOK1\n"));
  EXPECT_TRUE(shown("RECOP7"));
}

TEST_F(CouplingTypeTest, LiftLineElementCountZeroStopsAfterItsCard) {
  // One error although three more cards follow: they are passed over without being checked, and
  // word 20 is left at 0.
  EXPECT_EQ(run(RECOP7, "LIFT LINE COUP\nA 0 0 0\nB 0 0 0\n0\n1 1 1 1 1 1\n1 1 1 1\n0\n"), -1);
  EXPECT_TRUE(shown(" *** ERROR, NEL must be >= 1"));
  EXPECT_EQ(current_card(), "END");
  EXPECT_EQ(k(20), 0);
}

TEST_F(CouplingTypeTest, ForceElongationRefusals) {
  const std::string ends = "FIXE ELON COUP\nA 0 0 0\nB 0 0 0\n";
  EXPECT_EQ(run(RECOP1, ends + "1 3\n0 0 0\n0\n", 0), -2);
  EXPECT_TRUE(shown("Number of points"));
  EXPECT_EQ(current_card(), "END");
  // Empties the captured text so that the next check cannot match a message of the previous run.
  clear_output();
  EXPECT_EQ(run(RECOP1, ends + "3 4\n0\n", 0), -1);
  EXPECT_TRUE(
      shown("\n *** ERROR, FIXED ELONGATION COUPLING with\n"
            "     IMETH = 4 (Docking cone) has been specified.\n"
            " \n"
            "     It must now be given as:\n"
            "      DOCKing CONE COUPling\n"));
  // IMETH 1 is counted but stored; a falling distance is counted and stored.
  EXPECT_EQ(run(RECOP1, ends + "2 1\n1 0 0\n0.5 1 0\n0\n", 0), -2);
  EXPECT_EQ(k(21), 1);
  EXPECT_EQ(r(16), 0.5);
  EXPECT_TRUE(shown(" *** ERROR, Distances must be INCREASING"));
}

TEST_F(CouplingTypeTest, SimpleWireGuidePointsLooseEndsAndHlaLines) {
  const std::string cards =
      "SIMP WIRE COUP\n@NONE\n@NONE\n3\nG1 -5\nG2 0\nG3\n"
      "1.0E6 50 0.1 2 0 1 1 0\nwire in the federation\nwinch one\n1 2.5 300\n";
  EXPECT_EQ(run(RECOP2, cards), 0);
  // The plain wire takes 20 real words and each guide point two more, so three points give 26.
  // Words 21, 23 and 25 hold the point numbers, words 22, 24 and 26 their state.
  EXPECT_EQ(nr_, 26);
  EXPECT_EQ(k(31), 3);
  EXPECT_EQ(r(21), GET_ID("G1", 21));
  // The entered -5 is stored as -2, 0 as -1, and a missing value as 2; the echo shows them as not
  // entered, not active and active.
  EXPECT_EQ(r(22), -2.0);
  EXPECT_EQ(r(24), -1.0);
  EXPECT_EQ(r(26), 2.0);
  EXPECT_TRUE(shown("     G1" + std::string(30, ' ') + "  NOT ENTERED\n"));
  EXPECT_TRUE(shown("     G2" + std::string(30, ' ') + "  NOT ACTIVE\n"));
  EXPECT_TRUE(shown("     G3" + std::string(30, ' ') + "    ACTIVE\n"));
  for (const std::int32_t w : {27, 28, 29, 30}) EXPECT_EQ(k(w), 0) << w;
  EXPECT_EQ(kcpl_text(7, 2), "");
  EXPECT_EQ(kcpl_text(11, 2), "");
  EXPECT_EQ(r(15), 50.0);
  EXPECT_EQ(r(16), static_cast<double>(0.1f));
  EXPECT_EQ(r(17), -1.0);
  EXPECT_EQ(k(24), 1);
  EXPECT_EQ(hla_name(), "wire in the federation");
  EXPECT_EQ(k(33), GET_ID("winch one", 19));
  EXPECT_GT(k(33), 0);
  EXPECT_TRUE(before("HLA COUPLING NAME - CHCHLA:", "HLA CONNECTION CONTROL, END 1 - CHCON1:"));
  EXPECT_EQ(k(18), 1);
  EXPECT_EQ(r(2), 300.0);
  EXPECT_EQ(read_before_, 1);
  // A connection-control name used twice is fatal.
  EXPECT_EQ(run(RECOP2, "SIMP WIRE COUP\nA 0 0 0\nB 0 0 0\n1 2 0 0 0 0 1 0\nwinch one\n0\n"), -999);
  EXPECT_TRUE(shown(" *** ERROR ***  Multiple use of name: winch one\n"));
}

TEST_F(CouplingTypeTest, MultipleWireToACouplingPoint) {
  // The name alone makes HOOK a coupling point, stored as a negative number with -999 in the real
  // word. The single error comes from the last card, whose 2 is counted and yet stored in word 18.
  EXPECT_EQ(run(RECOP3, "MULT WIRE COUP\nBR1 HOOK\n1.0E6 20 0 0 1 0\n2 1 5\n"), -1);
  EXPECT_EQ(kcpl_text(7, 2), "BR1");
  EXPECT_EQ(kcpl_text(11, 2), "");
  EXPECT_EQ(k(30), -GET_ID("HOOK", 21));
  EXPECT_EQ(r(5), -999.0);
  EXPECT_EQ(k(23), 1);
  EXPECT_EQ(k(18), 2);  // counted, stored
  EXPECT_EQ(k(19), 1);
  EXPECT_EQ(nr_, 17);
}

TEST_F(CouplingTypeTest, RatchetTypesActivationAndChecks) {
  const std::string bodies = "RATC COUP\nA 1 2 3\nB 4 5 6\n";
  // The type word is accepted in lower case and in full. In the next run "pull" is no error
  // either, but leaves 0 in word 17.
  EXPECT_EQ(run(RECOP9, bodies + "tension 1 2 0 4 5 6\n0 1 2\n"), 0);
  EXPECT_EQ(k(17), 1);
  EXPECT_EQ(k(20), 1);
  EXPECT_EQ(k(5), 9);
  EXPECT_EQ(r(8), 6.0);
  EXPECT_EQ(r(17), 0.0);
  EXPECT_TRUE(shown("Ratchet type: TENSION"));
  EXPECT_EQ(run(RECOP9, bodies + "pull 1 2 5 4 5 6\n0 1 2\n"), 0);
  EXPECT_EQ(k(17), 0);
  EXPECT_EQ(k(20), 0);
  // Both negative values are reported in one pass, hence -2. Nothing is stored after a failed
  // check: word 13 keeps its marker and the type stays 0.
  EXPECT_EQ(run(RECOP9, bodies + "COMP -1 2 0 4 -2 6\n0 1 2\n"), -2);
  EXPECT_TRUE(shown(" *** ERROR, RFMIN can NOT be negative"));
  EXPECT_TRUE(shown(" *** ERROR, REXP can NOT be negative"));
  EXPECT_EQ(r(13), kUnset);
  EXPECT_EQ(k(5), 0);
  // A malformed body coordinate fails the card.
  EXPECT_EQ(run(RECOP9, "RATC COUP\nA 1 x 3\nB 4 5 6\nTENS 1 1 1 1 1 1\n0\n", 0), -1);
  EXPECT_EQ(k(7), 0);
  EXPECT_EQ(current_card(), "END");
}

TEST_F(CouplingTypeTest, MomentAxisStiffnessAndChecks) {
  // The axis from A has length 2 and is stored as the unit vector (0, 0, 1). The stiffness of 1
  // returns multiplied by 180/pi in single precision, so the expected value differs from the
  // double constant in its later digits.
  EXPECT_EQ(run(RECO10, "MOME COUP\nA 0 0 2\nB\n10 1 2 3 4 5\n"), 0);
  EXPECT_EQ(r(3), 1.0);
  EXPECT_EQ(r(1), 0.0);
  EXPECT_EQ(r(5), 57.2957763671875);
  EXPECT_EQ(k(5), 10);
  EXPECT_EQ(kcpl_text(11, 2), "B");
  EXPECT_EQ(nr_, 20);
  // Two values are negative and two labels are printed, yet the card counts as one error.
  EXPECT_EQ(run(RECO10, "MOME COUP\nA 0 0 2\nB\n10 1 -1 3 4 -1\n"), -1);
  EXPECT_TRUE(shown("     *** ERROR, CPOS can NOT be negative\n"));
  EXPECT_TRUE(shown("AT OR NEAR LABEL  130"));
  EXPECT_TRUE(shown("AT OR NEAR LABEL  160"));
  EXPECT_EQ(r(4), kUnset);
  // An axis of zero length cannot be scaled to a unit vector, so it is refused before anything is
  // stored.
  EXPECT_EQ(run(RECO10, "MOME COUP\nA 0 0 0\nB\n10 1 2 3 4 5\n"), -1);
  EXPECT_TRUE(shown("AXIS OF ROTATION HAS ZERO LENGTH"));
  EXPECT_EQ(r(1), kUnset);
  EXPECT_EQ(k(7), 0);
  EXPECT_EQ(current_card(), "END");
}

TEST_F(CouplingTypeTest, CurrentPointsBelowOneSkipTheEndCards) {
  // The library name is read before the count, so it is stored although the coupling is refused.
  // The cards after the count, body ends included, must be passed over.
  EXPECT_EQ(run(RECOP4, "EXTE COUP FUNC\nlib.so\n0\nA 0 0 0\nB 0 0 0\n10\n1 1 1 1\n1 1 1 1\n0\n"),
            -1);
  EXPECT_TRUE(shown(" *** ERROR\n"));  // the echo of NPCUR, marked
  EXPECT_TRUE(shown("\n NPCUR must be larger than 0\n"));
  EXPECT_TRUE(shown("AT OR NEAR LABEL 1315"));
  EXPECT_EQ(current_card(), "END");
  EXPECT_EQ(unpack_text(library_, 6), "lib.so");
}

TEST_F(CouplingTypeTest, ASecondSubgroupIsRefused) {
  for (const auto reader : {RECOP1, RECOP2, RECOP3, RECOP4, RECOP7, RECOP9, RECO10}) {
    clear_output();
    units().close(kIn);
    write_file("cards.dat", "MOME COUP\n1 2 3\nEND\n");
    ASSERT_EQ(units().open(kIn, "cards.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRCARD();
    // Starting with the flag at 1 makes each reader believe a sub-group was already read. The
    // refusal comes before any card is interpreted, so the same moment-coupling cards serve all of
    // them and an empty real record is enough.
    std::int32_t nerr = 0, nwarn = 0, flag = 1;
    std::vector<std::int32_t> kcpl(40, 0), slot(30, 0);
    ReaderContext ctx{iwa_, {}, 2, 0, 0, 0, 6, 6, 2, nerr, nwarn, ledger_};
    const auto k = layout::record_view(sysdb::kcpl::kLayout, View1<std::int32_t>(kcpl));
    CouplingSubgroup group{ctx, k, {}, slot, slot, flag};
    reader(group);
    EXPECT_EQ(nerr, -1);
    EXPECT_TRUE(shown("AT OR NEAR LABEL 8200"));
    EXPECT_EQ(current_card(), "END");
  }
}

// A file cut among a simple wire's guide points ends the reading (fatal status), not at the
// card reader's end-of-file limit.
TEST_F(CouplingTypeTest, AFileCutAmongTheGuidePointsIsRefused) {
  std::int32_t ierr = 0;
  // The count asks for 20 guide points, but only G1 and the END card added by run() follow. The
  // reader has to notice the end of the file itself, since reading on would make the card reader
  // throw.
  EXPECT_NO_THROW(ierr = run(RECOP2, "SIMP WIRE COUP\nA 0 0 0\nB 0 0 0\n20\nG1\n"));
  EXPECT_EQ(ierr, -999);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - RECOP2")) << output();
}

}  // namespace
}  // namespace orva::coupling_type_readers_test
