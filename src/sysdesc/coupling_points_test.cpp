/*
 * Feeds short card decks to RECOPO and checks the error count, the integer record, the real words
 * and the echoed text. Most tests go through read(), which runs a counting pass, sizes the real
 * store from its result and runs the storing pass over the same cards; store() runs the storing
 * pass alone. The fixture's user table and the global name map live through a whole test, so later
 * reads in a test see what earlier ones registered. One test goes through REASYS instead, to check
 * how two points share the body's real store.
 */
#include "sysdesc/coupling_points.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/work_array.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::coupling_points_test {
namespace {

namespace kc = sysdb::kcpt;
namespace ns = ORVA_NAMESPACE;

// Input unit for the card files; input() closes and reopens it for each pass.
constexpr std::int32_t kIn = 31;

// The group's cards after its keyword card: the two description lines, the identifier card of
// point P1 of `type`, then `rest`, then the next keyword card.
std::string group(const std::string& type, const std::string& rest) {
  // `rest` must be empty or end in a newline, or its last card would run into the closing keyword
  // card. That card gives the reader something to stop at, so a group without an optional part
  // does not run into the end of the file.
  return "first line\nsecond line\nP1 " + type + " 1.0 2.0 3.0\n" + rest + "NEXT GROUP\n";
}

// Results of one or two passes. `counted` and `stored` are kept apart so that a test can see
// whether both passes reached the same number of words. `kcop` stays zero when the storing pass is
// never run, so a nonzero word in it proves that the pass took place.
struct Read {
  std::int32_t counted = 0, stored = 0, ierr = 0;
  std::vector<std::int32_t> kcop = std::vector<std::int32_t>(27, 0);
  std::vector<float> rcop;
  std::string point, control, winch;
};

class RecopoTest : public test_support::FolderConsoleTest {
 protected:
  // The map is global, so it is reset first; otherwise a co-simulation name left by an earlier
  // test would count as used twice. The namespaces can be set up only once the map exists.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    RESET_MAP();
    std::int32_t status = 0;
    INIT_MAP(32, status);
    INIT_NAMESPACE(ns::kCosimulationNames, 1, 30, 1, status);
    INIT_NAMESPACE(ns::kHeaveCompensatorLibraries, 1, 30, 0, status);
    ASSERT_EQ(status, 0);
  }
  // Rewrites the file and reopens the unit, so that every pass starts at the first description
  // line. The two unit numbers are set after FRINIT, which starts the card reader afresh.
  void input(const std::string& text) {
    write_file("in.dat", text);
    units().close(kIn);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
  }
  // One pass of the group; the store holds `room` reals.
  void pass(std::int32_t iread, const std::string& cards, Read& r, std::int32_t ifile,
            std::int32_t room) {
    input(cards);
    // The fill of -7 marks words that were never written. A test that expects 0 in an unused slot
    // thus proves that RECOPO set it, which a zero fill would hide.
    r.rcop.assign(static_cast<std::size_t>(room), -7.0f);
    std::int32_t& n = iread == 1 ? r.counted : r.stored;
    // The counting pass gets empty views, so nothing can be stored in it. The storing pass gets
    // the real store at exactly `room` words.
    RECOPO(iread, iread == 2 ? View1{r.kcop} : View1<std::int32_t>(),
           iread == 2 ? View1{r.rcop} : View1<float>(), n, r.point, r.control, r.winch, nusers_,
           iread == 2 ? View1{users_} : View1<std::int32_t>(), ifile, 6, r.ierr);
  }
  // Both passes, the store sized by the first, as the body reader does; the second pass only
  // when the first found no error.
  Read read(const std::string& cards, std::int32_t ifile = 2, std::int32_t ierr0 = 0) {
    Read r;
    r.ierr = ierr0;
    // The user count is put back before the second pass, so that a library compensator met in both
    // passes takes one place in the table, not two.
    const std::int32_t users = nusers_;
    pass(1, cards, r, ifile, 0);
    // After an error in the first pass `stored` stays 0 and the record is untouched. The
    // comparison is with `ierr0`, not 0, because the body may already have errors counted.
    if (r.ierr != ierr0) return r;
    // The counting pass has to stop with the next keyword card current, having read neither too
    // few nor too many cards.
    EXPECT_TRUE(FRKEYL());
    nusers_ = users;
    pass(2, cards, r, ifile, r.counted);
    return r;
  }
  // The storing pass alone, with room to spare.
  Read store(const std::string& cards, std::int32_t ierr0 = 0) {
    // Used for errors that end the group, where a sizing pass would stop read() before anything is
    // stored.
    Read r;
    r.ierr = ierr0;
    pass(2, cards, r, 2, 200);
    return r;
  }
  // Words are numbered from 1, as in RECOPO: word 3 is the third coordinate, while the vector
  // slices in the tests start at offset 12 for word 13.
  float real(const Read& r, std::int32_t word) { return View1{r.rcop}(word); }
  std::int32_t word(const Read& r, layout::word_t<kc::kLayout> w) {
    return layout::record_view(kc::kLayout, View1{r.kcop})(w);
  }

  std::int32_t nusers_ = 0;
  // Running totals, with entry 1 as the zero start; five entries leave room for four users.
  std::vector<std::int32_t> users_ = std::vector<std::int32_t>(5, -1);
};

TEST_F(RecopoTest, RealWordsCountedAlikeInBothPasses) {
  const std::string tensioner = "TENSIONER\n100.0 10.0 5.0 4.0\n";
  const std::string built_in = "MOTI COMP\nHC_S\n1\n1 0.5 2.0 0\n2 4 3.0 0.1\n1 2 3 4 5 6 7\n";
  // A bare fixed point takes 11 words. An external winch or a tensioner brings it to 20, and each
  // run interval adds three: two intervals give 20 + 2*3 = 26, one gives 23. A tensioner beside a
  // winch adds nothing more, and neither a library compensator nor a connectable point needs reals
  // of its own.
  const struct {
    std::string type, rest;
    std::int32_t words;
  } cases[] = {
      {"FIXED", "", 11},
      {"FIXED", tensioner, 20},
      {"GUIDE", "2.0 0 0 1\n", 19},
      {"FIXED", "COUP WINC\nW1 NRUN\n0.1 1.0 50 20 2\n0 10 1\n10 20 -1\n", 26},
      {"FIXED", "COUP WINC\nW1 EXT\n0.1 1.0 50 20\n", 20},
      {"FIXED", built_in, 50},
      {"FIXED", "MOTI COMP\nHC_D\nlibhc.so\n4\n" + tensioner, 20},
      {"FIXED", "COUP WINC\nW1 NRUN\n0.1 1.0 50 20 1\n0 10 1\n" + tensioner + "HLA CONN\nCP1\n", 23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + ": " + c.rest);
    const Read r = read(group(c.type, c.rest));
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.counted, c.words);
    EXPECT_EQ(r.stored, c.words);
    EXPECT_EQ(r.point, "P1");
    EXPECT_TRUE(FRKEYL());  // the next keyword card is current
    EXPECT_FLOAT_EQ(real(r, 3), 3.0f);
  }
}

TEST_F(RecopoTest, GuidePoints) {
  // The normal (0, 0, 2) is scaled to unit length, so word 7 holds 1. The leading -2.0 is accepted
  // without an error and leaves no negative value in word 4.
  Read r = read(group("GUIDE", "-2.0 0 0 2\n"));
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(word(r, kc::kPointType), kc::kGuide);
  EXPECT_FLOAT_EQ(real(r, 4), 0.0f);
  EXPECT_FLOAT_EQ(real(r, 5), 0.0f);
  EXPECT_FLOAT_EQ(real(r, 7), 1.0f);
  EXPECT_TRUE(shown("Type of Coupling Point   : GUIDE"));
  // A point control other than "HLA" is echoed only; a guide point leaves winch cards after it
  // to the body reader.
  r = read(group("GUIDE", "2.0 0 0 1\nPOIN CONT\nPC2 OTHER\nCOUP WINC\nW1 EXT\n"));
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.stored, 19);
  EXPECT_EQ(word(r, kc::kPointControl), 0);
  EXPECT_TRUE(shown("     Point Control type   : OTHER\n     Name of point control: PC2\n"));
  EXPECT_EQ(card_image().substr(0, 9), "COUP WINC");
  clear_output();
  // Three numbers where four are needed: the hole's diameter and the three components of its
  // normal.
  r = read(group("GUIDE", "4.0 3 4\n"));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown(
      "\n *** ERROR, Diameter of guide hole and vector normal to hole must be given\n"));
  EXPECT_TRUE(shown("LABEL 8210"));
  clear_output();
  r = read(group("GUIDE", "4.0 0 0 0\n"));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR, Vector normal to hole has \"length\" = 0."));
  clear_output();
  r = read(group("CORNER", ""));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR, Coupling type FIXEd or GUIDe has to be given"));
}

TEST_F(RecopoTest, WinchesAndTheirRunIntervals) {
  Read r = read(group("FIXED", "POIN CONT\nPC1 HLA\nCOUP WINC\nW1 NRUN\n0.1 1.0 50 20 2\n"
                               "0 10 1.5\n10 20 -1.5\n"));
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(word(r, kc::kWinch), kc::kWinchRunning);
  // With a running winch this word holds the number of run intervals, here 2.
  EXPECT_EQ(word(r, kc::kTensionerPlace), 2);
  EXPECT_EQ(word(r, kc::kPointControl), 1);
  EXPECT_EQ(r.control, "PC1");
  EXPECT_EQ(r.winch, "W1");
  // Words 4 to 18. The four winch values come first, then five zeros, then the intervals by column
  // and not by card: starts 0 and 10, stops 10 and 20, velocities 1.5 and -1.5. The first interval
  // ends at 10 just where the second begins, which is not an overlap.
  const std::vector<float> block(r.rcop.begin() + 3, r.rcop.begin() + 18);
  EXPECT_EQ(block, (std::vector<float>{0.1f, 1.0f, 50, 20, 0, 0, 0, 0, 0, 0, 10, 10, 20, 1.5f,
                                       -1.5f}));
  EXPECT_TRUE(shown("Type of Winch control    : Predefined running"));
  EXPECT_TRUE(shown("\n     0.0000E+00    0.1000E+02    0.1500E+01\n"));
  for (const auto& [control, code] :
       {std::pair{"EXT", kc::kWinchExternal}, std::pair{"HLA", kc::kWinchCosimulation}}) {
    // The trailing 3 is ignored for these controls. If it were taken as an interval count, RECOPO
    // would try to read the next keyword card as an interval.
    r = read(group("FIXED", "COUP WINC\nW2 " + std::string(control) + "\n0.1 1.0 50 20 3\n"));
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(word(r, kc::kWinch), code);
    EXPECT_EQ(word(r, kc::kTensionerPlace), 0);  // no NRUN read
  }
}

TEST_F(RecopoTest, RunIntervalChecksGoOnReading) {
  // The third case starts before the previous start (2 < 5). The fourth starts later (6 > 5) but
  // before the previous stop at 8, so only the overlap check catches it.
  const struct {
    std::string intervals;
    std::string message;
  } cases[] = {
      {"5 4 1\n", "*** ERROR, TSTOP must be greater than TSTART"},
      {"-1 4 1\n", "*** ERROR, Start time can NOT be negative"},
      {"5 8 1\n2 9 1\n", "*** ERROR, Winch run intervals must be given in incr. order"},
      {"5 8 1\n6 9 1\n", "*** ERROR, Winch run intervals must NOT overlap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intervals);
    clear_output();
    // Tells one card from two by length: the single cards have 6 or 7 characters with their
    // newline, the pairs 12.
    const std::int32_t n = c.intervals.size() > 8 ? 2 : 1;
    const Read r = read(group("FIXED", "COUP WINC\nW1 NRUN\n0.1 1.0 50 20 " + std::to_string(n) +
                                           "\n" + c.intervals + "TENS\n1 1 0 0\n"),
                        1);
    // Exactly one error, so the tensioner card after the intervals is accepted even with zero
    // stiffness and stroke. As the record is filled, the counting pass must have let the bad
    // interval through; these checks belong to the storing pass.
    EXPECT_EQ(r.ierr, -1);
    EXPECT_TRUE(shown("\n " + c.message + "\n"));
    EXPECT_EQ(word(r, kc::kTensioner), 1);  // the reading went on
  }
}

TEST_F(RecopoTest, NegativeWinchValuesEndTheGroup) {
  // One value is negative in each card, and each has its own label, so a message can be traced to
  // the check that gave it.
  const struct {
    std::string values;
    std::string message;
    std::int32_t label;
  } cases[] = {
      {"-0.1 1.0 50 20 0", "Max. run accel. for winch cannot be negative", 710},
      {"0.1 -1.0 50 20 0", "Max. run vel. for winch cannot be negative", 720},
      {"0.1 1.0 -50 20 0", "     Max. wire length that can be added\n     to drum cannot be", 730},
      {"0.1 1.0 50 -20 0", "Initial wire length at drum cannot be negative", 740},
      {"0.1 1.0 50 20 -1", "Number of winch run intervals cannot be negative", 750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    clear_output();
    // Two errors of the body before it stay counted.
    const Read r = store(group("FIXED", "COUP WINC\nW1 NRUN\n" + c.values + "\n"), -2);
    EXPECT_EQ(r.ierr, -3);
    EXPECT_TRUE(shown("     *** ERROR ***\n"));
    EXPECT_TRUE(shown(c.message));
    EXPECT_TRUE(shown("LABEL  " + std::to_string(c.label)));
  }
}

TEST_F(RecopoTest, BuiltInCompensator) {
  // The last number on the LIMOD card says whether a name card follows: 1 here, 0 in the decks
  // without a name.
  const std::string cards = "MOTI COMP\nHC_S\n1\n2 0.5 2.0 1\n2 4 3.0 0.1\n1 2 3 4 5 6 7\n";
  Read r = read(group("FIXED", cards + "HC name one\n"));
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(word(r, kc::kControl), kc::kBuiltInControl);
  EXPECT_EQ(word(r, kc::kLimitMode), 2);
  EXPECT_EQ(word(r, kc::kCylinderWires), 4);
  EXPECT_EQ(word(r, kc::kCompensatorName), GET_ID("HC name one", ns::kCosimulationNames));
  // FACTOR, AMPMAX, STROKE, ACYL, HCTF1, HCKP, HCTD, HCKF, HCTFD, HCKQ, HCTQ from word 13.
  const std::vector<float> block(r.rcop.begin() + 12, r.rcop.begin() + 23);
  EXPECT_EQ(block, (std::vector<float>{0.5f, 2.0f, 3.0f, 0.1f, 7, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(shown("LIMOD=2 => FACTOR is active. Amp. limit"));
  clear_output();
  r = store(group("FIXED", "MOTI COMP\nHC_S\n2\n"));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR *** ORVA Heave Comp."));
  EXPECT_TRUE(shown("LABEL 1100"));
  clear_output();
  r = store(group("FIXED", "MOTI COMP\nHC_S\n1\n4 0.5 2.0 0\n"));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR *** LIMOD must be 1, 2 or 3"));
  EXPECT_TRUE(shown("LABEL 1101"));
  clear_output();
  r = store(group("FIXED", "MOTI COMP\nHC_X\n"));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR, Wrong type, Motion compensator\n   Neither HC_S nor HC_D found"));
}

TEST_F(RecopoTest, LibraryCompensatorsShareTheCurrentVelocityTable) {
  // The first user asks for 5 points and the second for 3, so the table runs 0, 5, 8: a user's
  // points start after the total before it, and its own total is the next entry.
  Read first = read(group("FIXED", "MOTI COMP\nHC_D\nlib/hc.so\n5\n"));
  Read second = read(group("FIXED", "MOTI COMP\nHC_D\n/opt/lib/hc.so\n3\n"));
  EXPECT_EQ(first.ierr + second.ierr, 0);
  EXPECT_EQ(word(first, kc::kLibraryUser), 1);
  EXPECT_EQ(word(second, kc::kLibraryUser), 2);
  EXPECT_EQ(word(second, kc::kControl), kc::kUserControl);
  EXPECT_EQ(nusers_, 2);
  EXPECT_EQ(std::vector<std::int32_t>(users_.begin(), users_.begin() + 3),
            (std::vector<std::int32_t>{0, 5, 8}));
  EXPECT_EQ(GET_NID(ns::kHeaveCompensatorLibraries), 2);
  EXPECT_EQ(GET_ID("/opt/lib/hc.so", ns::kHeaveCompensatorLibraries),
            word(second, kc::kLibraryName));
  // With no points asked for, the error comes before a user is added, so the count stays at 2.
  const Read none = store(group("FIXED", "MOTI COMP\nHC_D\nlib/hc.so\n0\n"));
  EXPECT_EQ(none.ierr, -1);
  EXPECT_TRUE(shown("NPCUR must be larger than 0"));
  EXPECT_EQ(nusers_, 2);
}

TEST_F(RecopoTest, Tensioners) {
  // The fifth number, 1, announces the name card. The name is taken in the storing pass alone:
  // were it registered while counting too, the second pass would report it as used twice.
  Read r = read(group("FIXED", "TENS\n100.0 10.0 0.0 4.0 1\nTensioner T1\n"));
  EXPECT_EQ(r.ierr, 0);  // no stiffness is accepted
  EXPECT_EQ(word(r, kc::kTensioner), 1);
  EXPECT_EQ(word(r, kc::kTensionerHla), 1);
  EXPECT_EQ(word(r, kc::kTensionerName), GET_ID("Tensioner T1", ns::kCosimulationNames));
  // Words 13 to 20: the four card values, the pretension twice more, then two zeros.
  const std::vector<float> block(r.rcop.begin() + 12, r.rcop.begin() + 20);
  EXPECT_EQ(block, (std::vector<float>{100, 10, 0, 4, 100, 100, 0, 0}));
  // The last case differs from the accepted card 100.0 10.0 5.0 4.0 in its pretension only, so
  // that limit depends on the other values and is not just a sign check.
  const struct {
    std::string values, message;
  } cases[] = {
      {"0.0 10.0 5.0 4.0", "Pretension in tensioner must be positive"},
      {"100.0 0.0 5.0 4.0", "Rate of change, PT_FDT must be positive"},
      {"100.0 10.0 -5.0 4.0", "Tensioner stiffness, PT_K0 must be positive"},
      {"100.0 10.0 5.0 -4.0", "Tensioner stroke must be positive"},
      {"10.0 10.0 5.0 4.0", "Pretension in tensioner too low"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values);
    clear_output();
    r = read(group("FIXED", "TENS\n" + c.values + "\n"), 1);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_TRUE(shown("     *** ERROR ***\n     " + c.message));
    EXPECT_TRUE(shown("LABEL  800"));
  }
  // The same co-simulation name twice.
  clear_output();
  // The map still holds the name from the first read of this test, which is what makes this one
  // fail.
  r = read(group("FIXED", "TENS\n100.0 10.0 0.0 4.0 1\nTensioner T1\n"));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR ***  Multiple use of name: Tensioner T1"));
}

TEST_F(RecopoTest, ATensionerCannotShareAPointWithABuiltInCompensator) {
  const std::string hcs = "MOTI COMP\nHC_S\n1\n1 0.5 2.0 0\n2 4 3.0 0.1\n1 2 3 4 5 6 7\n";
  Read r = read(group("FIXED", hcs + "TENS\n100.0 10.0 5.0 4.0\n"));
  // Without a winch both blocks begin at word 13, so a tensioner stored here would put 100 and 10
  // over the compensator's 0.5 and 2.0. The stored words also show that the clash is reported in
  // the storing pass, not while counting.
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("Coupling point P1"));
  // The compensator's words are kept as read.
  EXPECT_FLOAT_EQ(real(r, 13), 0.5f);
  EXPECT_FLOAT_EQ(real(r, 14), 2.0f);
}

TEST_F(RecopoTest, WithPrintAmountOneOnlyTheHeading) {
  const Read r = read(group("FIXED", "COUP WINC\nW1 NRUN\n0.1 1.0 50 20 1\n0 10 1\n"
                                     "TENS\n100.0 10.0 5.0 4.0\nHLA CONN\nCP1\n"),
                      1);
  EXPECT_EQ(r.ierr, 0);
  // The whole output is compared, so the heading must come from one pass only, and the winch,
  // tensioner and connectable point must print nothing.
  EXPECT_EQ(output(), " \n \n     == COUPLING POINT ==\n \n");
  EXPECT_EQ(word(r, kc::kHlaConnectable), 1);
  EXPECT_EQ(word(r, kc::kConnectableName), GET_ID("CP1", ns::kCosimulationNames));
}

// Through the body reader: a point whose second pass fails on its run interval, before the
// words of its tail are counted, keeps the room the first pass gave it, so the reading ends with
// the counted error and the later point in its place.
TEST_F(RecopoTest, AFailedPointKeepsItsRoom) {
  // The shared deck is cut before its environment group, and the body with its two points is put
  // in that place.
  const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) +
                            "BODY DATA SPEC\nBARGE1\nt1\nt2\nt3\n1\nBODY LOCA DATA\n0 0 0\n"
                            "COUP POIN\nd1\nd2\nP1 FIXED 1 2 3\nCOUP WINC\nW1 NRUN\n"
                            "0.1 1.0 50 20 1\n0 ten 1\nCOUP POIN\nd1\nd2\nP2 FIXED 4 5 6\nEND\n");
  WorkArray wa(400000);
  std::vector<std::int32_t> ipdms(200, 0);
  SystemFileRequest file{"", "", 0, "sys.dat"};
  std::int32_t iprog = 0, iresu = 0, ierr = 0, ifile = 1;
  std::string filnam;
  const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
  REASYS(wa.all(), wa.nwords(), 1000, ipdms, date, file, iprog, filnam, ifile, iresu, 1, 6, 0, {},
         {}, 6, ierr);
  EXPECT_FALSE(shown("INTERNAL ERROR"));
  EXPECT_EQ(ierr, -1);
  const View1<std::int32_t> kcpt = dms::array_view<std::int32_t>(wa.all(), sysdb::ipdms::KCPT);
  const View1<float> rcpt = dms::array_view<float>(wa.all(), sysdb::ipdms::RCPT);
  // P1 has one run interval and so 20 + 3 = 23 words, which puts the first real of P2 at word 24.
  // Had the failed second pass set the room, P2 would start earlier and the two passes would
  // disagree.
  EXPECT_EQ(sysdb::record(kc::kLayout, kcpt, 2, 27)(kc::kRealStart), 1 + 23);
  EXPECT_FLOAT_EQ(rcpt(24), 4.0f);
}

// A file cut among a winch's running intervals ends the reading (fatal status) in the first
// pass, not at the card reader's end-of-file limit.
TEST_F(RecopoTest, AFileCutAmongTheRunningIntervalsIsRefused) {
  Read r;
  // The winch card promises 20 intervals and the file ends after one. The deck is written out in
  // full because group() would add a closing keyword card.
  EXPECT_NO_THROW(
      r = read("first line\nsecond line\nP1 FIXED 1.0 2.0 3.0\nCOUP WINC\nW1 NRUN\n"
               "0.1 1.0 50 20 20\n0 10 1\n"));
  // A fatal status, not one more counted error: -999 replaces the running count, and read()
  // returns before the storing pass.
  EXPECT_EQ(r.ierr, -999);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - RECOPO")) << output();
}

}  // namespace
}  // namespace orva::coupling_points_test
