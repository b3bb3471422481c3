/*
 * Runs the readers of contact and docking elements and couplings over small card files and checks
 * the stored words, the error count, the printed report and the card left current. One fixture
 * calls the element readers with plain arrays, a second does the same for the coupling readers,
 * and a third reads several elements through the whole positioning group. Arrays are filled with a
 * marker value before a run, so a test can also show that a word was left alone. Errors count
 * downwards, so two errors are expected as -2.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/views.h"
#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "sysdesc/contact_elements.h"
#include "sysdesc/contact_tables.h"
#include "sysdesc/coupling_reader.h"
#include "sysdesc/positioning_test_fixture.h"

namespace orva::contact_readers_test {
namespace {

constexpr std::int32_t kIn = 31;
// The integer record of the element tests is filled with the same -7, so expected values must not
// use it for a word that was really written.
constexpr float kUnset = -7.0f;  // words a reader did not write

// Opens `cards` (and END) on the card reader with its first card current.
void open_cards(const std::string& cards) {
  // An earlier run in the same test leaves the unit open, so it is closed first.
  units().close(kIn);
  // The stream is a temporary that closes at the end of the statement, so the cards are on disk
  // before the unit opens the file. The added END gives a reader that skips ahead a card to stop
  // on.
  std::ofstream("cards.dat") << cards << "END\n";
  EXPECT_EQ(units().open(kIn, "cards.dat", {}), 0);
  FRINIT();
  FRSETW(frctrl::kInputUnit, kIn);
  FRSETW(frctrl::kMessageUnit, 6);
  // Makes the keyword card current, which is the state the readers expect when they are called.
  FRCARD();
}

// Tells where a reader stopped. Only the first 16 characters are compared, with trailing blanks
// removed, so cards used in these checks must differ within them.
std::string current_card() { return std::string(rtrim(card_image().substr(0, 16))); }

// One element reader over a card file whose first card is its keyword, with the records as
// plain arrays of the length given.
class ContactElementTest : public test_support::FolderConsoleTest {
 protected:
  // Scan 1 is the sizing pass and 2 the reading pass. With ifile 2 the values are echoed, with 0
  // only bad ones are printed. nreals is the room offered for the real record; the default of 80
  // is longer than the records here, which leaves marked words behind them.
  std::int32_t run(void (*reader)(PositioningCall&), const std::string& cards,
                   std::int32_t scan = 2, std::int32_t nreals = 80, std::int32_t ifile = 2) {
    open_cards(cards);
    kelm_.assign(30, -7);
    relm_.assign(static_cast<std::size_t>(nreals), kUnset);
    text_.assign(30, 0);
    nerr_ = 0;
    ReaderContext ctx{iwa_, {}, scan, ifile, 0, 0, 6, 6, 2, nerr_, nwarn_, ledger_};
    BodyRunning running;
    BodyGroupCall body{ctx,     1, 18, 1,  0, true, {}, {}, {}, View1<float>(posini_),
                       running, 2, {}, {}, {}};
    std::int32_t dofs = 0;
    PositioningCall call(body, 1, dofs);
    // The sizing pass gets no arrays at all, so the readers must work out the length without
    // touching a record.
    if (scan == 2) {
      call.ints = kelm_;
      call.reals = relm_;
      call.text = text_;
    }
    reader(call);
    nik_ = call.nik;
    nir_ = call.nir;
    status_ = call.status;
    return nerr_;
  }
  // Words are counted from 1, as in the records. at() throws on a word outside the array instead
  // of reading past it.
  std::int32_t k(std::int32_t w) const { return kelm_.at(static_cast<std::size_t>(w - 1)); }
  float r(std::int32_t w) const { return relm_.at(static_cast<std::size_t>(w - 1)); }

  std::vector<std::int32_t> iwa_ = std::vector<std::int32_t>(64, 0);
  std::vector<std::int32_t> kelm_, text_;
  std::vector<float> relm_;
  // Six different values, so a position stored in the wrong order would show.
  std::array<float, 6> posini_ = {10.0f, 20.0f, -3.0f, 0.1f, 0.2f, 0.3f};
  std::int32_t nerr_ = 0, nwarn_ = 0, status_ = 0;
  std::int64_t nik_ = 0, nir_ = 0;
  SizeLedger ledger_{1000};
};

// The cards after the count card for three points: the local and global coordinates, then three
// rows of distance, force and damping. The failure card is missing on purpose; each test adds its
// own.
const std::string kElongationRest = "1 2 3 0 0 0\n0 0 0\n1 100 5\n2 300 6\n";

TEST_F(ContactElementTest, ForceElongationDefaultsAndRecord) {
  // Only NPT and IMETH are given, so the other items of the count card have to come from the
  // reader's defaults: exponent 1, interpolation 1, velocity limit 1.0E-5. The failure card
  // selects mode 2.
  ASSERT_EQ(run(REELM1, "FIXE FORC ELON\n3 1\n" + kElongationRest + "2 90 1000\n"), 0) << output();
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(nik_, 30);
  EXPECT_EQ(nir_, 3 * 3 + 21);
  EXPECT_EQ(current_card(), "END");
  // Words 2 and 3 show the effect of mode 2: the mode is stored and the element starts inactive.
  // Words 4 and 5 are three points at one station.
  const std::array<std::int32_t, 9> kwords = {1, 2, 0, 3, 1, 1, 1, 0, 0};
  for (std::int32_t w = 1; w <= 9; ++w) EXPECT_EQ(k(w), View1{std::span(kwords)}(w)) << w;
  EXPECT_EQ(k(10), -7);
  // The distances fill words 16 to 18, the forces 20 to 22 and the dampings 23 to 25, so 300 at
  // word 22 and 6 at word 25 are the last row. Words 27 to 30 belong to the cone and must be zero.
  const std::array<std::pair<std::int32_t, float>, 16> rwords = {{{1, 90.0f},
                                                                  {2, 1000.0f},
                                                                  {3, 1.0f},
                                                                  {4, 0.0f},
                                                                  {5, 0.0f},
                                                                  {6, 0.0f},
                                                                  {7, 0.0f},
                                                                  {9, 1.0f},
                                                                  {11, 3.0f},
                                                                  {15, 1.0E-5f},
                                                                  {16, 0.0f},
                                                                  {18, 2.0f},
                                                                  {22, 300.0f},
                                                                  {25, 6.0f},
                                                                  {27, 0.0f},
                                                                  {30, 0.0f}}};
  for (const auto& [w, v] : rwords) EXPECT_EQ(r(w), v) << w;
  // The single station's axial distance and the word behind the dampings stay unwritten.
  EXPECT_EQ(r(8), kUnset);
  EXPECT_EQ(r(19), kUnset);
  EXPECT_EQ(r(26), kUnset);
  EXPECT_EQ(r(31), kUnset);
  EXPECT_TRUE(shown("Earliest time for activation"));
  EXPECT_TRUE(shown("Activation limit"));
}

TEST_F(ContactElementTest, ForceElongationChecks) {
  struct Case {
    std::string card1;
    std::int32_t nerr, intpom;
    float vemifi, dir;
    std::string_view message;
  };
  // The first card has two bad values, INTPOM 7 and VEMIFI 2, and both are replaced. The third and
  // fourth give the same angle of 120, which is an error with method 1 but not with method 3. The
  // last has an unknown method, counted but still stored, and its direction of 90 degrees becomes
  // 1.5707964 radians.
  const Case cases[] = {
      {"3 1 1 0 0 0 7 2.0", -2, 1, 0.0f, 0.0f, "*** ERROR,  VEMIFI must be in range [0. , 1.]"},
      {"3 1 1 0 0 0 7", -1, 1, 1.0E-5f, 0.0f, "     *** ERROR, INTPOM must be 1,2,3 or 4"},
      {"3 3 1 0 0 120", 0, 1, 1.0E-5f, 0.0f, ""},
      {"3 1 1 0 0 120", -1, 1, 1.0E-5f, 0.0f, "Line angle from horizontal"},
      {"3 6 1 0 90", -1, 1, 1.0E-5f, 1.5707964f, "Initialization method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card1);
    clear_output();
    // Every case must still end with status 1: these errors are counted without giving up the
    // element.
    EXPECT_EQ(run(REELM1, "FIXE FORC ELON\n" + c.card1 + "\n" + kElongationRest + "0\n"), c.nerr);
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(k(7), c.intpom);
    EXPECT_EQ(r(15), c.vemifi);
    EXPECT_FLOAT_EQ(r(5), c.dir);
    EXPECT_TRUE(shown(c.message));
  }
  EXPECT_TRUE(shown("INTPOM")) << "the reported value";
  // A distance below zero is reported and stored.
  clear_output();
  // Echoing is off in this run, so the row and its message appear only because the distance is
  // negative.
  EXPECT_EQ(run(REELM1, "FIXE FORC ELON\n2 1\n0 0 0 0 0 0\n-1 0 0\n1 5 0\n0\n", 2, 80, 0), -1);
  EXPECT_EQ(r(16), -1.0f);
  EXPECT_TRUE(
      shown("    -0.1000E+01    0.0000E+00    0.0000E+00\n"
            "     *** ERROR, DISTANCES CAN NOT BE NEGATIVE\n"));
}

TEST_F(ContactElementTest, ForceElongationRefusals) {
  // One point: refused after its echo line, nothing stored, on to the next keyword.
  EXPECT_EQ(run(REELM1, "FIXE FORC ELON\n1 1\n" + kElongationRest + "0\n", 2, 80, 0), -1);
  EXPECT_EQ(status_, -1);
  EXPECT_EQ(k(1), -7);
  EXPECT_TRUE(shown("Number of points"));
  EXPECT_TRUE(shown("*** ERROR"));
  EXPECT_EQ(current_card(), "END");
  // The docking cone has its own group now.
  clear_output();
  // The card "7" after the count card must be skipped with the rest of the sub-group, which the
  // check on END confirms.
  EXPECT_EQ(run(REELM1, "FIXE FORC ELON\n3 4\n7\n"), -1);
  EXPECT_TRUE(
      shown("\n *** ERROR, FIXED FORCE ELONGATION with\n"
            "     IMETH = 4 (Docking cone) has been specified.\n"
            " \n"
            "     It must now be given as:\n"
            "      DOCKing CONE POSItioning\n"));
  EXPECT_EQ(current_card(), "END");
  // EHLA outside 0 and 1.
  EXPECT_EQ(run(REELM1, "FIXE FORC ELON\n3 1 1 0 0 0 1 0 2\n" + kElongationRest + "0\n"), -1);
  EXPECT_TRUE(shown("     *** ERROR, EHLA IS NOT VALID"));
}

TEST_F(ContactElementTest, SizingPassesCountTooFewPointsAndStations) {
  // Sizes as the reading pass stores them; a count below two points or one station is an error
  // already here, since the records would be laid out from it.
  struct Case {
    // A pointer to the reader lets one table of cases cover all four elements, which share this
    // signature.
    void (*reader)(PositioningCall&);
    std::string cards;
    std::int32_t nerr, status;
    std::int64_t nir;
  };
  // The first case has a name card that must be passed over. The lengths follow from the counts: 3
  // * 3 + 21 = 30 for the characteristic, 3 * 4 + 38 = 50 for the fender, 3 * 2 + 17 = 23 for the
  // bumper. The cone without a station is the one case that counts an error and is sized all the
  // same.
  const Case cases[] = {
      {REELM1, "FIXE FORC ELON\n3 1 1 0 0 0 1 0 1\nthe name\n" + kElongationRest + "0\n", 0, 1, 30},
      {REELM1, "FIXE FORC ELON\n1 1\n" + kElongationRest + "0\n", -1, -1, 0},
      {REELM2, "BERT FEND DATA\n4 1 0 0 1 1 1 1\n0 0 0\n", 0, 1, 50},
      {REELM2, "BERT FEND DATA\n0 1 0 0 1 1 1 1\n0 0 0\n", -1, -1, 0},
      {REELM3, "BUMP DATA\n2 1 0 1\n0 0 0 0 0 1\n", 0, 1, 23},
      {REELM3, "BUMP DATA\n1 1 0 1\n0 0 0 0 0 1\n", -1, -1, 0},
      {REDCPO, "DOCK CONE POSI\n3\n2\n1 0.5\n", 0, 1, 2 * 11 + 19},
      {REDCPO, "DOCK CONE POSI\n3\n0\n1 0.5\n", -1, 1, 19},
      {REDCPO, "DOCK CONE POSI\n1\n2\n1 0.5\n", -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    EXPECT_EQ(run(c.reader, c.cards, 1), c.nerr);
    EXPECT_EQ(status_, c.status);
    // A refused element must leave the length at 0, the value it had before the call.
    EXPECT_EQ(nir_, c.nir);
    EXPECT_EQ(current_card(), "END");
  }
}

// Card 1 of a point fender of NPT points with the friction values given.
std::string fender(const std::string& card1, const std::string& rest) {
  return "BERT FEND DATA\n" + card1 + "\n5 6 7\n1 2 3 0 0 1\n" + rest;
}

TEST_F(ContactElementTest, BerthingFenderRecord) {
  // No plane card is given, so "0.5 0 0" is fetched where a plane card could stand and must still
  // become the first row of the table.
  ASSERT_EQ(run(REELM2, fender("3 1 0.1 0.2 100 1 1 2 0.5", "0.5 0 0\n0.0 10 1\n-0.2 20 2\n")), 0)
      << output();
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(nik_, 30);
  EXPECT_EQ(nir_, 3 * 3 + 38);
  EXPECT_EQ(current_card(), "END");
  // The -7 at word 5 is a word this element does not write: a fender has no stations. Word 10 is
  // the contact state the reader starts with.
  const std::array<std::int32_t, 10> kwords = {2, 0, 1, 3, -7, 1, 2, 1, 0, -2};
  for (std::int32_t w = 1; w <= 10; ++w) EXPECT_EQ(k(w), View1{std::span(kwords)}(w)) << w;
  // The rows came falling: stored rising with their forces and dampings.
  const std::array<float, 9> table = {-0.2f, 0.0f, 0.5f, 20, 10, 0, 2, 1, 0};
  for (std::int32_t w = 39; w <= 47; ++w) EXPECT_EQ(r(w), table[w - 39]) << w;
  // The default plane of the normal (0, 0, 1); the body's position when read.
  const std::array<float, 8> plane = {1, 0, 0, 0, 1, 0, 1.0E8f, 1.0E8f};
  for (std::int32_t w = 31; w <= 38; ++w) EXPECT_EQ(r(w), plane[w - 31]) << w;
  for (std::int32_t w = 22; w <= 27; ++w) EXPECT_EQ(r(w), posini_[w - 22]) << w;
  const std::array<std::pair<std::int32_t, float>, 9> rwords = {{{3, 1.0f},
                                                                 {4, 0.0f},
                                                                 {6, 0.1f},
                                                                 {7, 0.2f},
                                                                 {8, 100.0f},
                                                                 {9, 5.0f},
                                                                 {15, 0.5f},
                                                                 {18, 1.0f},
                                                                 {28, 0.0f}}};
  for (const auto& [w, v] : rwords) EXPECT_EQ(r(w), v) << w;
  // The roller axis starts here, and a point fender must leave it unwritten.
  EXPECT_EQ(r(19), kUnset);
  EXPECT_FALSE(shown("Unit vector defining X-axis"));
  EXPECT_TRUE(shown("FENDER COMPRESSION CHARACTERISTICS"));
}

TEST_F(ContactElementTest, BerthingFenderChecks) {
  // A negative friction velocity limit counts without a mark; stiffness 0 with friction.
  EXPECT_EQ(run(REELM2, fender("2 1 0.1 0.2 0 1 1 1 -1", "0 10 0\n1 0 0\n")), -2);
  EXPECT_EQ(r(8), 1.0f);
  EXPECT_FALSE(shown("- VEMIN  =  -1.000       *** ERROR"));
  EXPECT_TRUE(shown(" \n     *** ERROR Siffness = 0. NOT allowed when FRICTION > 0.\n \n"));
  // A plane card; a fifth value -999 makes the card the first row.
  clear_output();
  // The plane card gives an X direction of 0 1 0 and sizes 4 and 6. The record holds half of each,
  // 2 and 3.
  EXPECT_EQ(run(REELM2, fender("2 1 0 0 1 1 1 1", "0 1 0 4 6\n0 10 0\n1 0 0\n")), 0);
  EXPECT_EQ(r(37), 2.0f);
  EXPECT_EQ(r(38), 3.0f);
  EXPECT_TRUE(shown(" \n     Unit vector defining X-axis\n"));
  // The same number of values, but the -999 makes this the row with distance 0 and force 10. The
  // sizes then keep their default, and word 40, the second distance of the table, is the 1 from
  // the next card.
  EXPECT_EQ(run(REELM2, fender("2 1 0 0 1 1 1 1", "0 10 0 4 -999\n1 0 0\n")), 0);
  EXPECT_EQ(r(37), 1.0E8f);
  EXPECT_EQ(r(40), 1.0f);
  // A roller whose table ends above zero is refused; its last row stays current.
  clear_output();
  // The distances fall from 0.1 to -1, so the largest is 0.1 and the roller is refused after the
  // table has been read.
  EXPECT_EQ(run(REELM2,
                "BERT FEND DATA\n2 2 0 0 1 1 1 1\n0 0 0\n0 0 0 0 0 1 1 0 0\n0.1 0 0\n"
                "-1 10 0\n"),
            -1);
  EXPECT_EQ(status_, -1);
  EXPECT_EQ(nir_, 0);
  EXPECT_EQ(current_card(), "-1 10 0");
  EXPECT_TRUE(
      shown("     *** ERROR, FENDER ROLLER has been specified\n"
            "       => Largest dist. in char. must be zero or negative.\n"
            "     Specified value =   0.100\n"));
  EXPECT_TRUE(shown("LABEL 8250"));
  // The plane vector along the normal and plane sizes below zero.
  clear_output();
  // An X direction along the normal has no part lying in the plane, so no axis can be made from
  // it.
  EXPECT_EQ(run(REELM2, fender("2 1 0 0 1 1 1 1", "0 0 1 1 1\n")), -1);
  EXPECT_TRUE(shown("     Illegal vector :    0.000000E+00   0.000000E+00   0.100000E+01\n"));
  EXPECT_TRUE(shown("LABEL  450"));
  clear_output();
  EXPECT_EQ(run(REELM2, fender("2 1 0 0 1 1 1 1", "1 0 0 -2 1\n")), -1);
  EXPECT_TRUE(shown("     XDIM =  -2.00      YDIM =   1.00\n"));
  // A zero normal ends the fender.
  EXPECT_EQ(run(REELM2, "BERT FEND DATA\n2 1 0 0 1 1 1 1\n0 0 0\n0 0 0 0 0 0\n1 0 0\n"), -1);
  EXPECT_TRUE(shown("     *** ERROR, Zero normal vector"));
  EXPECT_EQ(current_card(), "END");
}

// Adds a body segment from 0 0 0 to 0 0 2 and an earth segment from 5 0 0 to 5 1 0, both of which
// have a length. The rows are left to the test.
std::string bumper(const std::string& card1, const std::string& rows) {
  return "BUMP DATA\n" + card1 + "\n0 0 0 0 0 2\n5 0 0 5 1 0\n" + rows;
}

TEST_F(ContactElementTest, BumperRecordAndChecks) {
  // VEMIN and EXPD are both -1, and the run must still return 0 errors.
  ASSERT_EQ(run(REELM3, bumper("3 2 -1 -1", "1.0 0 4\n0.5 10 5\n0.0 20 6\n")), 0) << output();
  EXPECT_EQ(nir_, 3 * 3 + 17);
  EXPECT_EQ(k(1), 7);
  // A bumper has no failure card, so the failure mode word keeps its marker.
  EXPECT_EQ(k(2), -7);
  EXPECT_EQ(k(4), 3);
  EXPECT_EQ(k(5), 2);
  EXPECT_EQ(k(6), 0);
  EXPECT_EQ(r(3), -1.0f);  // marked, stored, not counted
  EXPECT_EQ(r(10), -1.0f);
  // The last coordinate of the body segment, and at word 15 the Y value of the earth segment's
  // second end. Word 17 is the normal force, cleared by the reader.
  EXPECT_EQ(r(9), 2.0f);
  EXPECT_EQ(r(15), 1.0f);
  EXPECT_EQ(r(17), 0.0f);
  // The rows come falling again and are stored rising, with forces and dampings moved along:
  // distance 0 has force 20 and damping 6.
  const std::array<float, 9> table = {0.0f, 0.5f, 1.0f, 20, 10, 0, 6, 5, 4};
  for (std::int32_t w = 18; w <= 26; ++w) EXPECT_EQ(r(w), table[w - 18]) << w;
  EXPECT_TRUE(shown("- EXPD   =  -1.000       *** ERROR"));
  // A zero segment on the body ends the bumper before the earth's card.
  clear_output();
  EXPECT_EQ(run(REELM3, "BUMP DATA\n2 1 0 1\n1 1 1 1 1 1\n5 0 0 5 1 0\n"), -1);
  EXPECT_TRUE(shown(" \n *** ERROR, Zero BUMPER segment\n"));
  EXPECT_EQ(current_card(), "END");
  // A loaded last point and a change of direction.
  clear_output();
  // The distances run 0, 1, 0.5, 2, which changes direction once, and the force at the largest
  // distance is 3. That makes two errors, and even the table's heading must appear although
  // echoing is off.
  EXPECT_EQ(run(REELM3, bumper("4 1 0 1", "0 5 0\n1 1 0\n0.5 0 0\n2 3 0\n"), 2, 80, 0), -2);
  EXPECT_TRUE(shown(" *** ERROR, Distance must incr. or decrease"));
  EXPECT_TRUE(shown(" *** ERROR, FORCE at largest dist. has to be zero"));
  EXPECT_TRUE(shown("BUMPER COMPRESSION CHARACTERISTICS"));
}

// A docking cone element: N points, A stations, the direction card and the rest.
std::string cone_element(const std::string& counts, const std::string& direction,
                         const std::string& tables) {
  return "DOCK CONE POSI\n" + counts + "\n1.5 0.2\n1 2 3 4 5 6\n" + direction + "\n" + tables +
         "1 3 7\n";
}
// First a card for each station with its number and axial distance, 0 and 2. Then two rows for
// each station: the radius at zero force is 0.5 at the first and 0.3 at the second.
const std::string kTwoStations = "1 0\n2 2\n0 100 1\n0.5 0 2\n0 100 1\n0.3 0 2\n";

TEST_F(ContactElementTest, DockingConeElement) {
  // The direction card "$" holds no values, so the reader's default direction has to survive.
  ASSERT_EQ(run(REDCPO, cone_element("2 1.5 2 0.5\n2", "$", kTwoStations)), 0) << output();
  EXPECT_EQ(status_, 1);
  EXPECT_EQ(nir_, 2 * 8 + 19);
  const std::array<std::int32_t, 9> kwords = {1, 1, 1, 2, 2, 4, 2, 0, 0};
  for (std::int32_t w = 1; w <= 9; ++w) EXPECT_EQ(k(w), View1{std::span(kwords)}(w)) << w;
  // The same layout with the base word given as a number, so the test does not lean on the
  // reader's own constant.
  const sysdb::cone::Layout cone{2, 2, 15};
  EXPECT_EQ(r(3), 1.5f);
  EXPECT_EQ(r(7), 0.2f);
  EXPECT_EQ(r(14), 6.0f);
  EXPECT_EQ(r(15), 0.5f);
  EXPECT_EQ(r(1), 3.0f);
  EXPECT_EQ(r(cone.radial(2, 2)), 0.3f);
  EXPECT_EQ(r(cone.station(2)), 2.0f);
  EXPECT_EQ(r(cone.force(1, 1)), 100.0f);
  EXPECT_EQ(r(cone.damping(2, 2)), 2.0f);
  EXPECT_EQ(r(cone.radmax()), 1.5f);
  EXPECT_EQ(r(cone.direction() + 2), -1.0f);  // the empty direction card
  // The radius falls from 0.5 to 0.3 over an axial distance of 2, so the slope is -0.2 / 2 = -0.1.
  EXPECT_FLOAT_EQ(r(cone.slope(2)), -0.1f);
  EXPECT_EQ(r(static_cast<std::int32_t>(cone.s()) + 16), kUnset);

  // INTPOM 7 and VEMIFI 2 stored as 1 and 0; one station: no slope.
  clear_output();
  // The direction 0 0 2 must be scaled: word 27, the last of the record, is its Z component and
  // has to be 1.
  EXPECT_EQ(run(REDCPO, cone_element("2 1 7 2\n1", "0 0 2", "1 0\n0 1 0\n1 0 0\n")), -2);
  EXPECT_EQ(nir_, 3 * 2 + 21);
  EXPECT_EQ(k(7), 1);
  EXPECT_EQ(r(15), 0.0f);
  EXPECT_EQ(r(3 * 2 + 21), 1.0f);
  EXPECT_EQ(r(3 * 2 + 22), kUnset);

  // An exported cone: its name goes to the element's text slot.
  EXPECT_EQ(run(REDCPO, cone_element("2 1 1 0 1\ncone at the stern\n1", "$",
                                     "1 0\n0 1 0\n1 0 0\n")),
            0);
  EXPECT_EQ(k(9), 1);
  EXPECT_EQ(rtrim(unpack_text(text_, 120)), "cone at the stern");
  EXPECT_TRUE(shown("     HLA DOCKING CONE NAME - CHPHLA:\n     cone at the stern\n"));
}

TEST_F(ContactElementTest, NoStationFitsARecordOfTheSizeReported) {
  // The element is sized for no station: its fixed words end at word 19, and the direction's
  // last word has no room.
  EXPECT_EQ(run(REDCPO, cone_element("2\n-1", "0 0 1", ""), 2, 19), -1);
  EXPECT_EQ(nir_, 19);
  EXPECT_EQ(k(5), 0);
  EXPECT_EQ(r(17), 1.5f);
  EXPECT_EQ(r(19), 0.0f);
  EXPECT_TRUE(shown("     *** ERROR, Number of axial points must be POSITIVE"));
  EXPECT_EQ(current_card(), "END");
}

// --- Couplings --------------------------------------------------------------------------------

class ContactCouplingTest : public test_support::FolderConsoleTest {
 protected:
  // The element tests do without the id map; the coupling tests start each time with a new one. A
  // failed ASSERT here keeps the test body from running.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t status = 0;
    INIT_MAP(32, status);
    INIT_NAMESPACE(21, 1, 8, 0, status);
    ASSERT_EQ(status, 0);
  }
  // The optional arguments come in another order than in the element fixture: room for the reals,
  // echo, then scan.
  std::int32_t run(CouplingTypeReader reader, const std::string& cards, std::int32_t nreals = 80,
                   std::int32_t ifile = 2, std::int32_t scan = 2) {
    open_cards(cards);
    // Filled with 0 and not with a marker, so a word found to be 0 here does not prove that the
    // reader wrote it. The real record does carry the marker.
    kcpl_.assign(40, 0);
    rcpl_.assign(static_cast<std::size_t>(nreals), kUnset);
    nerr_ = 0;
    read_before_ = 0;
    ReaderContext ctx{iwa_, {}, scan, ifile, 0, 0, 6, 6, 2, nerr_, nwarn_, ledger_};
    const auto record = layout::record_view(sysdb::kcpl::kLayout, View1<std::int32_t>(kcpl_));
    CouplingSubgroup group{ctx, record, rcpl_, hla_, library_, read_before_};
    reader(group);
    nr_ = group.nr;
    return nerr_;
  }
  std::int32_t k(std::int32_t w) const { return kcpl_.at(static_cast<std::size_t>(w - 1)); }
  // The coupling's record is in double precision while the card values are single, so 0.1 or 0.3
  // must be compared as floats or widened from a float.
  double r(std::int64_t w) const { return rcpl_.at(static_cast<std::size_t>(w - 1)); }
  std::array<double, 3> vector(std::int64_t w) const { return {r(w), r(w + 1), r(w + 2)}; }

  std::vector<std::int32_t> iwa_ = std::vector<std::int32_t>(64, 0);
  std::vector<std::int32_t> kcpl_, hla_ = std::vector<std::int32_t>(30, 0),
                                   library_ = std::vector<std::int32_t>(30, 0);
  std::vector<double> rcpl_;
  std::int32_t nerr_ = 0, nwarn_ = 0, read_before_ = 0;
  std::int64_t nr_ = 0;
  SizeLedger ledger_{1000};
};

// The first body's card has its point and the second's a point in the plane with the normal behind
// it. A roller's axis follows on the same card, so tests pass it as part of the normal string.
std::string fender_coupling(const std::string& card1, const std::string& normal,
                            const std::string& rest) {
  return "FEND COUP\n" + card1 + "\nBARGE1 1 2 3\nBARGE2 4 5 6 " + normal + "\n" + rest;
}

TEST_F(ContactCouplingTest, FenderCouplingRecord) {
  // Compared with the element's card there is no IFIX, so the seventh item is the interpolation
  // and the eighth the velocity limit.
  ASSERT_EQ(run(RECOP5, fender_coupling("3 1 0.1 0.2 50 1 2 0.5", "0 0 1",
                                        "0.5 0 0\n0.0 10 1\n-0.2 20 2\n")),
            0)
      << output();
  EXPECT_EQ(nr_, 3 * 3 + 54);
  // Set to 1 by a coupling that was taken; the refused roller below must leave -1.
  EXPECT_EQ(read_before_, 1);
  EXPECT_EQ(current_card(), "END");
  const std::array<std::pair<std::int32_t, std::int32_t>, 7> kwords = {
      {{5, 5}, {17, 3}, {20, 2}, {21, 1}, {22, 0}, {24, 0}, {25, -2}}};
  for (const auto& [w, v] : kwords) EXPECT_EQ(k(w), v) << w;
  // The table lies inside this record, from word 23, so what follows it moves with the number of
  // points. With three points b is 33: the friction words are 32 and 33, the stiffness 34, and the
  // record ends with word b + 30 = 63.
  const std::int32_t b = 3 * 3 + 24;
  const std::array<double, 9> table = {-0.2, 0.0, 0.5, 20, 10, 0, 2, 1, 0};
  for (std::int32_t i = 1; i <= 9; ++i) EXPECT_FLOAT_EQ(r(22 + i), View1{std::span(table)}(i)) << i;
  EXPECT_FLOAT_EQ(r(b - 1), 0.1);
  EXPECT_FLOAT_EQ(r(b), 0.2);
  EXPECT_EQ(r(b + 1), 50.0);
  EXPECT_EQ(r(22), 0.5);
  EXPECT_EQ(r(4), 1.0);
  EXPECT_EQ(r(9), 6.0);
  EXPECT_EQ(vector(b + 2), (std::array<double, 3>{0, 0, 1}));
  EXPECT_EQ(vector(b + 23), (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(vector(b + 26), (std::array<double, 3>{0, 1, 0}));
  EXPECT_EQ(r(b + 29), 1.0E8);
  EXPECT_EQ(r(b + 30), 1.0E8);
  EXPECT_EQ(r(b + 5), kUnset);  // a point fender has no roller axis
  EXPECT_EQ(r(b + 31), kUnset);
}

TEST_F(ContactCouplingTest, FenderPlaneOfASlantedNormalIsOrthonormal) {
  // Each component of the unit vector along 1 1 1, about 0.577.
  const float c = 1.0f / std::sqrt(3.0f);
  ASSERT_EQ(run(RECOP5, fender_coupling("2 1 0 0 1 1 1", "1 1 1", "0 10 0\n1 0 0\n")), 0);
  const std::int32_t b = 2 * 3 + 24;
  // Many X axes would be right for a slanted normal, so the test checks lengths, right angles and
  // handedness instead of fixed components.
  const auto x = vector(b + 23), y = vector(b + 26), n = vector(b + 2);
  const auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& v) {
    return a[0] * v[0] + a[1] * v[1] + a[2] * v[2];
  };
  EXPECT_NEAR(n[0], c, 1e-7);
  for (const auto& v : {x, y, n}) EXPECT_NEAR(dot(v, v), 1.0, 1e-6);
  EXPECT_NEAR(dot(x, y), 0.0, 1e-6);
  EXPECT_NEAR(dot(x, n), 0.0, 1e-6);
  EXPECT_NEAR(dot(y, n), 0.0, 1e-6);
  // x cross y = n: right-handed.
  EXPECT_NEAR(x[1] * y[2] - x[2] * y[1], n[0], 1e-6);
  EXPECT_NEAR(x[2] * y[0] - x[0] * y[2], n[1], 1e-6);
  EXPECT_NEAR(x[0] * y[1] - x[1] * y[0], n[2], 1e-6);
}

TEST_F(ContactCouplingTest, FenderCouplingChecks) {
  // No stiffness with static friction: 1.0 stored and reported; without friction silently.
  EXPECT_EQ(run(RECOP5, fender_coupling("2 1 0 0.2 0 1 1", "0 0 1", "0 10 0\n1 0 0\n")), -1);
  // Word 31 holds the stiffness with two points. Both runs store 1, but only the one with friction
  // reports it.
  EXPECT_EQ(r(2 * 3 + 25), 1.0);
  EXPECT_TRUE(shown(" \n     *** ERROR Siffness = 0. NOT allowed when FRICTION > 0.\n \n"));
  clear_output();
  EXPECT_EQ(run(RECOP5, fender_coupling("2 1 0 0 0 1 1", "0 0 1", "0 10 0\n1 0 0\n")), 0);
  EXPECT_EQ(r(2 * 3 + 25), 1.0);
  EXPECT_FALSE(shown("Siffness"));
  // A roller ending at 0.1 is refused without word counts; one ending at 0.0 is taken.
  EXPECT_EQ(run(RECOP5, fender_coupling("2 2 0 0 1 1 1", "0 0 1 1 0 0", "0.1 0 0\n-1 10 0\n")), -1);
  EXPECT_EQ(nr_, 0);
  EXPECT_EQ(read_before_, -1);
  EXPECT_TRUE(
      shown(" \n *** ERROR, FENDER ROLLER has been specified\n \n"
            "   => Largest dist. in char. must be zero or negative.\n"
            "     Specified value =   0.100\n"));
  EXPECT_TRUE(shown("RECOP5"));
  EXPECT_EQ(current_card(), "-1 10 0");
  // A largest distance of exactly 0 is allowed. The axis 1 0 1 leans out of the plane; the part
  // along the normal is taken off, which leaves 1 0 0.
  EXPECT_EQ(run(RECOP5, fender_coupling("2 2 0 0 1 1 1", "0 0 1 1 0 1", "0.0 0 0\n-1 10 0\n")), 0);
  EXPECT_EQ(nr_, 2 * 3 + 54);
  EXPECT_EQ(vector(2 * 3 + 24 + 5), (std::array<double, 3>{1, 0, 0}));
  // One point: refused after its report line.
  clear_output();
  EXPECT_EQ(run(RECOP5, fender_coupling("1 1 0 0 1 1 1", "0 0 1", "0 0 0\n"), 80, 0), -1);
  EXPECT_TRUE(shown("NUMBER OF POINTS"));
  // This refusal stops on the card after the counts, where the element readers go on to the next
  // keyword card.
  EXPECT_EQ(current_card(), "BARGE1 1 2 3");
}

TEST_F(ContactCouplingTest, BumperCoupling) {
  const std::string ends = "BODY1 0 0 0 0 0 2\nBODY2 1 0 0 1 0 2\n";
  // The velocity limit of -1 is marked in the report and stored at word 28, but not counted.
  ASSERT_EQ(run(RECOP6, "BUMP ELEM COUP\n3 1 -1 1\n" + ends + "1.0 0 4\n0.5 10 5\n0.0 20 6\n"), 0)
      << output();
  EXPECT_EQ(nr_, 3 * 3 + 28);
  EXPECT_EQ(k(5), 6);
  EXPECT_EQ(k(17), 3);
  EXPECT_EQ(r(28), -1.0);
  EXPECT_EQ(r(9), 2.0);
  EXPECT_EQ(r(10), 1.0);
  const std::array<double, 9> table = {0.0, 0.5, 1.0, 20, 10, 0, 6, 5, 4};
  // The table begins at word 29, after the velocity limit, and is turned to rising distances as in
  // the element.
  for (std::int32_t i = 1; i <= 9; ++i) EXPECT_EQ(r(28 + i), View1{std::span(table)}(i)) << i;
  EXPECT_EQ(r(16), kUnset);
  EXPECT_TRUE(shown("- VEMIN  =  -1.000       *** ERROR"));
  clear_output();
  EXPECT_EQ(run(RECOP6, "BUMP ELEM COUP\n2 1 0 1\nBODY1 1 1 1 1 1 1\n"), -1);
  EXPECT_TRUE(shown(" \n *** ERROR, Zero BUMPER segment\n"));
  EXPECT_EQ(current_card(), "END");
}

// The body cards come first here, then the counts and the number of stations in card3. The
// friction is -0.3 on purpose, to see how a negative value is treated.
std::string cone_coupling(const std::string& card3, const std::string& direction,
                          const std::string& tables) {
  return "DOCK CONE COUP\nBODY1 0 0 1\nBODY2 0 0 -1\n" + card3 + "\n1.5 -0.3\n" + direction + "\n" +
         tables + "1 3 7\n";
}

TEST_F(ContactCouplingTest, DockingConeCoupling) {
  ASSERT_EQ(run(REDCCP, cone_coupling("2 1 2 0.1\n2", "0 0 2", kTwoStations)), 0) << output();
  // A coupling's layout starts one word earlier than an element's, 14 against 15, so two points at
  // two stations take 34 words instead of 35.
  const sysdb::cone::Layout cone{2, 2, 14};
  EXPECT_EQ(nr_, 2 * 8 + 18);
  EXPECT_EQ(nr_, cone.words());
  const std::array<std::pair<std::int32_t, std::int32_t>, 9> kwords = {
      {{5, 8}, {17, 2}, {18, 1}, {19, 1}, {20, 2}, {22, 2}, {23, 0}, {24, 0}, {28, 0}}};
  for (const auto& [w, v] : kwords) EXPECT_EQ(k(w), v) << w;
  EXPECT_EQ(r(1), 3.0);
  EXPECT_EQ(r(6), 1.0);
  EXPECT_EQ(r(9), -1.0);
  EXPECT_FLOAT_EQ(r(14), 0.1);
  EXPECT_EQ(r(cone.friction()), 0.0);  // a negative friction taken as 0
  EXPECT_EQ(r(cone.radmax()), 1.5);
  // Given as 0 0 2 and stored with length 1.
  EXPECT_EQ(vector(cone.direction()), (std::array<double, 3>{0, 0, 1}));
  EXPECT_FLOAT_EQ(r(cone.slope(2)), -0.1);
  EXPECT_EQ(r(cone.radial(2, 2)), static_cast<double>(0.3f));
  EXPECT_EQ(r(cone.station(1)), 0.0);
}

TEST_F(ContactCouplingTest, DockingConeTableChecks) {
  struct Case {
    std::string tables;
    std::int32_t nerr;
    float slope;
    std::string_view message;
  };
  // The first cone goes from radius 0.3 to 0.5 over a distance of 2, a slope of +0.1. In the
  // second, a last force of only 1.0E-8 is enough to count as loaded. In the third both stations
  // lie at 2, so there is no distance to divide by and the slope stays 0. The fourth spans -1 to
  // 2, which gives -0.2 / 3.
  const Case cases[] = {
      // The cone widens inward.
      {"1 0\n2 2\n0 100 1\n0.3 0 2\n0 100 1\n0.5 0 2\n", -1, 0.1f,
       " *** ERROR, Slope (dR/dZ) must be NEGATIVE"},
      // A station loaded throughout keeps the radius before it.
      {"1 0\n2 2\n0 100 1\n0.5 0 2\n0 100 1\n0.3 1.0E-8 2\n", 0, 0.0f, ""},
      {"1 2\n2 2\n0 100 1\n0.5 0 2\n0 100 1\n0.3 0 2\n", -1, 0.0f,
       "\n *** ERROR, DISTANCE NO.  1 IS GREATER THAN OR EQUAL TO NEXT DISTANCE\n"},
      {"1 -1\n2 2\n0 100 1\n0.5 0 2\n0.3 100 1\n0.3 0 2\n", -2, (0.3f - 0.5f) / 3.0f,
       " *** ERROR, Distances must be INCREASING"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tables);
    clear_output();
    EXPECT_EQ(run(REDCCP, cone_coupling("2\n2", "0 0 1", c.tables)), c.nerr);
    EXPECT_FLOAT_EQ(r(sysdb::cone::Layout{2, 2, 14}.slope(2)), c.slope);
    EXPECT_TRUE(shown(c.message));
  }
  // A short direction is reported and kept as given.
  EXPECT_EQ(run(REDCCP, cone_coupling("2\n1", "0 0 0.01", "1 0\n0 1 0\n1 0 0\n")), -1);
  EXPECT_EQ(nr_, 3 * 2 + 20);
  EXPECT_FLOAT_EQ(r(sysdb::cone::Layout{2, 1, 14}.direction() + 2), 0.01);
  EXPECT_TRUE(shown(" *** ERROR, Direction vector is too SHORT"));
}

TEST_F(ContactCouplingTest, NoStationFitsARecordOfTheSizeReported) {
  // Sized and counted while sizing, then read into a record of exactly that length.
  EXPECT_EQ(run(REDCCP, cone_coupling("2\n0", "0 0 1", ""), 80, 2, 1), -1);
  EXPECT_EQ(nr_, 18);
  EXPECT_EQ(run(REDCCP, cone_coupling("2\n0", "0 0 1", ""), 18), -1);
  EXPECT_EQ(nr_, 18);
  // The friction of -0.3 taken as 0, then the radius at word 16 and the direction's first two
  // components behind it.
  EXPECT_EQ(r(15), 0.0);
  EXPECT_EQ(r(16), 1.5);
  EXPECT_EQ(r(18), 0.0);
  EXPECT_EQ(k(22), 0);
  EXPECT_EQ(current_card(), "END");
}

// --- Through the positioning group ------------------------------------------------------------

class ContactGroupTest : public positioning_test::PositioningReaderTest {};

TEST_F(ContactGroupTest, ElementsOfEveryKindInOneBody) {
  const std::string groups =
      "FIXE FORC ELON\n3 1\n" + kElongationRest + "0\n" +
      fender("2 1 0 0 1 1 1 1", "0 10 0\n1 0 0\n") + bumper("2 1 0 1", "0 10 0\n1 0 0\n") +
      cone_element("2\n2", "$", kTwoStations) + cone_element("2\n1", "$", "1 0\n0 1 0\n1 0 0\n");
  ASSERT_EQ(read(positioning_test::moored("B1", groups)), 0) << output();
  EXPECT_EQ(kbdy(1, sysdb::kbdy::NELM), 5);
  EXPECT_EQ(isys()(sysdb::isys::NIKELM), 5 * 30);
  // The real lengths in element order: 30, then 3 * 2 + 38 = 44, 3 * 2 + 17 = 23, 2 * 8 + 19 = 35
  // and 8 + 19 = 27. The integer records are 30 words each whatever the kind.
  EXPECT_EQ(isys()(sysdb::isys::NIRELM), 30 + 44 + 23 + 35 + 27);
  // Each start is the one before plus that element's length: 1 + 30 = 31, 31 + 44 = 75, 75 + 23 =
  // 98, 98 + 35 = 133. A length that differed between the two passes would shift the elements
  // behind it.
  const std::array<std::int32_t, 5> kinds = {1, 2, 7, 1, 1}, firsts = {1, 31, 75, 98, 133};
  for (std::int32_t e = 1; e <= 5; ++e) {
    EXPECT_EQ(kelm(1, e, 1), View1{std::span(kinds)}(e)) << e;
    EXPECT_EQ(element_start(1, e)[1], View1{std::span(firsts)}(e)) << e;
  }
  // Kind 1 occurs three times, and this mode of 4 is what marks the fourth element as a cone. The
  // next line checks the single station of the fifth.
  EXPECT_EQ(kelm(1, 4, 6), 4);
  EXPECT_EQ(kelm(1, 5, 5), 1);
  // Word 27 is the last of the fifth element and holds the Z component of the default direction.
  EXPECT_EQ(relm(1, 5, 3 * 2 + 21), -1.0f);
  EXPECT_TRUE(shown("Docking cone"));
}

}  // namespace
}  // namespace orva::contact_readers_test
