// Slender elements, small bodies, diffracted waves and soil penetration, read through REASYS.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/work_array.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"
#include "store/dms.h"
#include "sysdesc/system_reader.h"

namespace orva::body_hydro_readers_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;
namespace rb = sysdb::irbdy;

const std::string kLocation = "BODY LOCA DATA\n0 0 0\n";

// `groups` has to end with a newline, because the next body's text or the closing END is appended
// directly after it. The type is passed as text, so one builder serves the tests that run the same
// groups on different body types.
std::string body(const std::string& name, const std::string& type, const std::string& groups) {
  return "BODY DATA SPEC\n" + name + "\nfirst\nsecond\nthird\n" + type + "\n" + kLocation +
         groups;
}

// A slender element from (0,0,-10) to (0,0,0) with the given first card.
std::string slender(const std::string& card1 = "0.5",
                    const std::string& card2 = "0 0 -10  0 0 0  1 0 0") {
  // The second card holds the two end points and then the point that orients the element's axes.
  // The nine coefficients are all different, so a value stored in the wrong word shows up in a
  // comparison.
  return "SLEN ELEM\n" + card1 + "\n" + card2 + "\n1 2 3 4 5 6 7 8 9\n";
}
std::string elements(const std::string& subgroups) {
  return "DIST ELEM FORC\nelements\nsecond line\n" + subgroups;
}

// Fixture that turns a few input cards into a complete system file, runs REASYS on it and then
// looks directly into the store. A test composes its text with the builders above, calls read(),
// and checks the returned status, the console through shown(), and the stored words through the
// record helpers below. Those helpers depend on the last read(), so they have no meaning before
// it.
class BodyHydroReadersTest : public test_support::FolderConsoleTest {
 protected:
  // Runs one complete reading and returns the status from REASYS. The shared barge file supplies
  // the text before its environment group; `bodies` and END replace the rest, so the first body in
  // `bodies` is body 1 in the checks.
  std::int32_t read(const std::string& bodies, std::int32_t ifile = 2) {
    const std::string fixture = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    write_file("sys.dat", fixture.substr(0, fixture.find("ENVI DATA SPEC")) + bodies + "END\n");
    // A new store and a zeroed ipdms_ keep one reading from seeing the arrays of the previous one.
    // The old store is destroyed here, so a view taken before a second read() must not be used
    // after it; tests that need values across readings copy them into vectors with words().
    wa_ = std::make_unique<WorkArray>(400000);
    ipdms_.assign(200, 0);
    SystemFileRequest file{"", "", 0, "sys.dat"};
    std::int32_t iprog = 0, iresu = 0, ierr = 0;
    std::string filnam;
    const std::array<std::int32_t, 6> date{2026, 12, 17, 6, 0, 0};
    REASYS(wa_->all(), wa_->nwords(), 1000, ipdms_, date, file, iprog, filnam, ifile, iresu, 1, 6,
           0, {}, {}, 6, ierr);
    return ierr;
  }
  View1<std::int32_t> ints(std::int32_t a) { return dms::array_view<std::int32_t>(wa_->all(), a); }
  View1<float> reals(std::int32_t a) { return dms::array_view<float>(wa_->all(), a); }
  std::int32_t isys(layout::word_t<sy::kLayout> w) {
    // ISYS supplies the record lengths that kbdy() and rbdy() use, so those two follow the layout
    // the reader reports.
    return layout::record_view(sy::kLayout, ints(ip::ISYS))(w);
  }
  std::int32_t kbdy(std::int32_t i, kb::Word w) {
    return sysdb::record(kb::kLayout, ints(ip::KBDY), i, isys(sy::NIKBDY))(w);
  }
  std::int32_t rbdy(std::int32_t i, rb::Word w) {
    return sysdb::record(rb::kLayout, ints(ip::IRBDY), i, isys(sy::NIRBDY))(w);
  }
  // Element e (from 1) of all bodies.
  layout::RecordOf<sysdb::kdhf::kLayout, std::int32_t> kdhf(std::int32_t e) {
    // The record length is written out here as 10, and as 23 for the real record below. If a
    // layout grows, both helpers need the new length; the first test compares these numbers with
    // NIKDHF and NIRDHF.
    return sysdb::record(sysdb::kdhf::kLayout, ints(ip::KDHF), e, 10);
  }
  layout::RecordOf<sysdb::rdhf::kLayout, float> rdhf(std::int32_t e) {
    return sysdb::record(sysdb::rdhf::kLayout, reals(ip::RDHF), e, 23);
  }
  std::vector<std::int32_t> words(View1<std::int32_t> v, std::int32_t first, std::int32_t n) {
    // Copies the words out of the store, so the result survives a later read() and can be compared
    // with a literal vector in one expectation.
    const auto s = v.span(first, n);
    return {s.begin(), s.end()};
  }
  std::vector<float> words(View1<float> v, std::int32_t first, std::int32_t n) {
    const auto s = v.span(first, n);
    return {s.begin(), s.end()};
  }
  // Packed text of the system text array from word `first`.
  std::string text(std::int32_t first, std::int32_t nwords) {
    std::string s;
    // Each word unpacks to four characters including trailing blanks, so a text of nine characters
    // in three words comes back with three blanks at its end.
    for (std::int32_t k = 0; k < nwords; ++k) s += unpack4(ints(ip::kTexts)(first + k));
    return s;
  }

  std::unique_ptr<WorkArray> wa_;
  std::vector<std::int32_t> ipdms_;
};

TEST_F(BodyHydroReadersTest, ASlenderElementIsStoredWithItsFrame) {
  ASSERT_EQ(read(body("SPAR", "1", elements(slender()))), 0);
  // The first card gives nothing beyond 0.5, so these integers show the defaults, among them the
  // 10 strips in NSTRIP.
  EXPECT_EQ(words(kdhf(1).words(), 1, 10),
            (std::vector<std::int32_t>{10, 1, 0, 0, 1, 2, 1, 0, 0, 0}));
  EXPECT_EQ(words(rdhf(1).words(), 1, 11),
            (std::vector<float>{0.5f, 0.0f, 0, 0, -10, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(words(rdhf(1).words(), 12, 9), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(kbdy(1, kb::kWaveParticleModel), 1);
  EXPECT_EQ(kbdy(1, kb::kSlenderCount), 1);
  EXPECT_EQ(kbdy(1, kb::kSlenderGroups), 1);
  EXPECT_EQ(rbdy(1, rb::kSlenderElements), 1);
  EXPECT_EQ(isys(sy::NIKDHF), 10);
  EXPECT_EQ(isys(sy::NIRDHF), 23);
  // Stored column by column: its rows are the element's x, y and z axes in body axes.
  const View1<float> t = reals(ip::kElementFrames).part(kbdy(1, kb::kElementMatrixStart), 9);
  // The first values of the three columns, 0, 0, 1, form the x axis: the direction from (0,0,-10)
  // to (0,0,0) divided by its length 10. The y axis is (1,0,0), towards the orienting point, and z
  // is (0,1,0), which completes a right-handed set.
  EXPECT_EQ(words(t, 1, 9), (std::vector<float>{0, 1, 0, 0, 0, 1, 1, 0, 0}));
  EXPECT_TRUE(shown("== DISTRIBUTED ELEMENT FORCES    1 =="));
  EXPECT_TRUE(shown("Wave force is calc. to surf. el."));
}

TEST_F(BodyHydroReadersTest, TheFirstCardOfASlenderElementIsChecked) {
  struct Case {
    std::string card1;
    std::int32_t ierr;
    std::int32_t ifoadd, iwdhf;
    std::vector<std::string> lines;
  };
  // The third value on the card ends up in IFOADD, the fifth in IWDHF, and the sixth is the number
  // of strips. An out-of-range third value is brought to the nearest of 0 and 1 without an error:
  // 7 gives 1 and -3 gives 0. IWDHF 3 with one strip is refused, while 4 with two strips passes.
  const std::vector<Case> cases = {
      {"0.5 0 1 1 3 1", -1, 1, 3, {"Illegal value", " *** ERROR", " Reason : "}},
      {"0.5 0 1 1 -1", -1, 1, -1, {"Illegal value"}},
      {"0.5 0 1 1 4 2", 0, 1, 4, {}},
      {"0.5 0 1 1 0", 0, 0, 0,
       {" *** WARNING *** Distributed element force",
        "               ELEMENT  1 IFOADD is set to ZERO because IWDHF = 0"}},
      {"0.5 0 7", 0, 1, 2, {}},
      {"0.5 0 -3", 0, 0, 2, {"Wave force is calc. to z=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card1);
    clear_output();
    EXPECT_EQ(read(body("SPAR", "1", elements(slender(c.card1)))), c.ierr);
    for (const std::string& l : c.lines) EXPECT_TRUE(shown(l)) << l;
    // For a refused card the two expected words in the table are not compared; the status and the
    // printed lines decide those cases.
    if (c.ierr == 0) {
      EXPECT_EQ(kdhf(1)(sysdb::kdhf::IFOADD), c.ifoadd);
      EXPECT_EQ(kdhf(1)(sysdb::kdhf::IWDHF), c.iwdhf);
    }
  }
  // No strip: refused in the counting scan already.
  clear_output();
  EXPECT_EQ(read(body("SPAR", "1", elements(slender("0.5 0 1 1 2 0")))), -1);
  EXPECT_TRUE(shown("NUMBER OF STRIPS"));
  // The heading of the element print is missing, which shows that reading stopped before the pass
  // that stores and prints the elements.
  EXPECT_FALSE(shown("DISTRIBUTED ELEMENT FORCES"));
}

TEST_F(BodyHydroReadersTest, CoincidingEndPointsAreStoredButGiveNoFrame) {
  // Status -2 sets this failure apart from the -1 of an illegal card. The cards themselves are
  // legal, so the element's words are in the store when the axes turn out to be impossible to
  // form, and the nine frame words stay zero.
  EXPECT_EQ(read(body("SPAR", "1", elements(slender("0.5", "1 1 1  1 1 1  0 0 0")))), -2);
  EXPECT_TRUE(shown("*** ERROR - WRONG INPUT ***\n     Element end points are identical"));
  EXPECT_TRUE(shown("Zero length of slender element"));
  EXPECT_EQ(kdhf(1)(sysdb::kdhf::NSTRIP), 10);
  EXPECT_FLOAT_EQ(rdhf(1)(sysdb::rdhf::XEL1), 1.0f);
  for (const float v : words(reals(ip::kElementFrames), 1, 9)) EXPECT_EQ(v, 0.0f);
  clear_output();
  // A fixed body element fails in the same way when its two points coincide, here both at (5,5,5),
  // but with its own message.
  EXPECT_EQ(read(body("SPAR", "1", elements("FIXE BODY ELEM\n1 2\n5 5 5  5 5 5\n0\n"))), -2);
  EXPECT_TRUE(shown("Point defining x-axis is in origo"));
}

TEST_F(BodyHydroReadersTest, AbsentValuesComeFromTheLastElementOfTheSameReading) {
  // A slash stands for an absent value. Element 2 takes 0.5 from element 1 and sets its own 2.0;
  // element 3 gives neither and inherits both, although it is of the other kind. Inheritance
  // therefore follows the order of the elements and crosses from slender to fixed body elements.
  const std::string two =
      elements(slender("0.5 3.0") + slender("/ 2.0") + "FIXE BODY ELEM\n/ /\n0 0 0 1 0 0\n0\n");
  ASSERT_EQ(read(body("SPAR", "1", two)), 0);
  EXPECT_EQ(words(rdhf(2).words(), 1, 2), (std::vector<float>{0.5f, 2.0f}));
  EXPECT_EQ(words(rdhf(3).words(), 1, 2), (std::vector<float>{0.5f, 2.0f}));
  EXPECT_EQ(kdhf(3)(sysdb::kdhf::NSTRIP), 0);
  // The next file starts afresh.
  ASSERT_EQ(read(body("SPAR", "1", elements(slender("/ 2.0")))), 0);
  // With no earlier element in this reading the absent value becomes 0.0. A 0.5 here would mean
  // that state had leaked from the previous call.
  EXPECT_EQ(words(rdhf(1).words(), 1, 2), (std::vector<float>{0.0f, 2.0f}));
}

TEST_F(BodyHydroReadersTest, DepthTablesAreStoredIncreasing) {
  // Each depth takes two cards: the depth with four coefficients, then six more, which makes 11
  // columns. The coefficients run from 1 to 30, so both the row and the column of a stored value
  // can be told from its number.
  const auto table = [](const std::string& a, const std::string& b, const std::string& c) {
    return "DEPT HYDR COEF\n3 -2.5\n" + a + " 1 2 3 4\n5 6 7 8 9 10\n" + b +
           " 11 12 13 14\n15 16 17 18 19 20\n" + c + " 21 22 23 24\n25 26 27 28 29 30\n";
  };
  ASSERT_EQ(read(body("SPAR", "1", elements(slender("0.5 0 0") + table("0", "-5", "-10")))), 0);
  const std::int32_t h = kdhf(1)(sysdb::kdhf::kDepthTable);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(words(ints(ip::KDDC), h, 3), (std::vector<std::int32_t>{3, 0, 1}));
  EXPECT_EQ(isys(sy::kDepthTableWords), 11 * 3 + 1 + 1);
  const std::vector<float> stored = words(reals(ip::RDDC), 1, 34);
  // The stored block opens with the -2.5 of the first card, followed by the depths in increasing
  // order. The input goes downwards from 0 to -10, so the rows are reversed.
  std::vector<float> expected = {-2.5f, -10, -5, 0};
  for (std::int32_t c = 2; c <= 11; ++c) {
    // The reversal has to move the coefficients along with their depths. The column after the
    // depths is 21, 11, 1, where 21 comes from the card at -10; the last column is 30, 20, 10.
    for (std::int32_t row = 3; row >= 1; --row) {
      const std::int32_t first = c <= 5 ? c - 1 : c - 1;  // card A: 1..4, card B: 5..10
      expected.push_back(static_cast<float>(10 * (row - 1) + first));
    }
  }
  EXPECT_EQ(stored, expected);
  // A second body's tables lie in its own parts, counted from 1.
  ASSERT_EQ(read(body("SPAR", "1", elements(slender() + table("0", "-5", "-10"))) +
                 body("SPAR2", "1", elements(slender() + table("0", "5", "10")))),
            0);
  // Element 2 is the first element of body 2, and its table position is again 1 because it counts
  // from the start of that body's part. The body record supplies the offset: the three header
  // words of body 1 put the start of body 2 at 4.
  EXPECT_EQ(kdhf(2)(sysdb::kdhf::kDepthTable), 1);
  EXPECT_EQ(kbdy(2, kb::kDepthHeaderStart), 4);
  EXPECT_EQ(words(ints(ip::KDDC), 4, 3), (std::vector<std::int32_t>{3, 1, 1}));
  // The word at the table start is the real from the sub-group's first card, so the first depth
  // lies one further. The input 0, 5, 10 is increasing already and keeps its order.
  EXPECT_EQ(reals(ip::RDDC)(kbdy(2, kb::kDepthTableStart) + 1), 0.0f);
  // Two equal depths are accepted at the start of the table in 0, 0, -1 but refused at its end in
  // 0, 1, 1. The console is cleared on each pass, so the check after the loop sees the output of
  // the refused table.
  for (const auto& [rows, ierr] : std::vector<std::pair<std::array<std::string, 3>, int>>{
           {{"0", "0", "-1"}, 0}, {{"0", "1", "1"}, -1}}) {
    clear_output();
    EXPECT_EQ(read(body("SPAR", "1", elements(slender() + table(rows[0], rows[1], rows[2])))),
              ierr);
  }
  EXPECT_TRUE(shown(" *** ERROR, Vert. pos. must be increasing or decreasing"));
}

TEST_F(BodyHydroReadersTest, DepthSubGroupsBelongToOneElementEach) {
  const std::string one = "DEPT HYDR COEF\n1 0\n0 1 1 1 1\n1 1 1 1 1 1\n";
  // An element's table needs more than one depth, unlike a small body's, and the missing element
  // heading shows that the count is refused before the elements are read.
  EXPECT_EQ(read(body("SPAR", "1", elements(slender() + one))), -1);
  EXPECT_TRUE(shown("NUMBER OF DEPTHS"));
  EXPECT_FALSE(shown("DISTRIBUTED ELEMENT FORCES"));
  clear_output();
  const std::string two = "DEPT HYDR COEF\n2 0\n0 1 1 1 1\n1 1 1 1 1 1\n-1 1 1 1 1\n1 1 1 1 1 1\n";
  // The first table is valid, so the failure comes from the second one naming the same element.
  EXPECT_LT(read(body("SPAR", "1", elements(slender() + two + two))), 0);
  EXPECT_TRUE(shown(" *** ERROR *** Depth dependent hydr. coef."));
  EXPECT_TRUE(shown("8400"));
  // After the wind drag only an element goes on: the depth table ends the group.
  clear_output();
  EXPECT_LT(read(body("SPAR", "1",
                      elements(slender() + "AERO DESC\nDRAG\n1 2 3\n" + two))),
            0);
  EXPECT_TRUE(shown("ILLEGAL MAIN DATA GROUP IDENTIFIER : DEPT HYDR COEF"));
}

TEST_F(BodyHydroReadersTest, ExportFlagWindDragAndTexts) {
  // The two sub-groups attach in opposite directions. The export card stands before the element it
  // marks, element 2, while the wind drag belongs to the element just read, also element 2.
  // Elements 1 and 3 show that neither spills over to a neighbour.
  const std::string group =
      elements(slender() + "HLA EXPO\nspar forces\n" + slender() + "AERO DESC\nDRAG\n1 2 3\n" +
               slender());
  ASSERT_EQ(read(body("SPAR", "1", group)), 0);
  EXPECT_EQ(kdhf(1)(sysdb::kdhf::kCosimExport), 0);
  EXPECT_EQ(kdhf(2)(sysdb::kdhf::kCosimExport), 1);
  EXPECT_EQ(kdhf(2)(sysdb::kdhf::kWindDrag), 1);
  EXPECT_EQ(kdhf(3)(sysdb::kdhf::kWindDrag), 0);
  EXPECT_EQ(words(rdhf(2).words(), 21, 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(kbdy(1, kb::kAerodynamicCounter), 2);
  const View1<std::int32_t> groups = ints(ip::kSlenderGroups);
  EXPECT_EQ(words(groups, 1, 2), (std::vector<std::int32_t>{3, 1}));
  EXPECT_TRUE(shown("HLA DiElForce NAME - CHDHLA:\n     spar forces"));
  EXPECT_TRUE(shown("WIND DRAG DATA"));
  // A wind drag before any element has nothing to belong to.
  clear_output();
  EXPECT_EQ(read(body("SPAR", "1", elements("AERO DESC\nDRAG\n1 2 3\n" + slender()))), -1);
  EXPECT_TRUE(shown(" *** ERROR *** AERO DRAG data"));
}

// A small body: its data cards, then the sub-groups given.
std::string small(const std::string& subgroups, const std::string& sam = "10 20 30") {
  // The body's own cards fill the first ten real words in the order written: 5, then three
  // triples. The middle argument lets a test spoil the first triple alone.
  return "SMAL BODY HYDR\nsmall\nsecond\n5\n" + sam + "\n1 1 1\n2 2 2\n" + subgroups;
}
const std::string kDepths =
    "DEPT HYDR COEF\n3 -1.0 2\n-1 1 1 1 1\n1 1 1 1 1 1\n-5 2 2 2 2\n2 2 2 2 2 2\n"
    "-10 3 3 3 3\n3 3 3 3 3 3\n";
// The first card asks for two force depths and three capacity depths, yet no capacity rows follow.
// They are read when the card starts with 2, as in the closed cell case further down.
const std::string kSoil = "SOIL PENE\n1 2 3\n-1 -2 1 2.0 0 7\n0 1 -1 1 1\n-2 2 -2 2 2\n";

TEST_F(BodyHydroReadersTest, ASmallBodyWithItsDepthTable) {
  ASSERT_EQ(read(body("BUOY", "3", small(kDepths))), 0);
  // The fixed part of the small body data takes 22 words. The depth table follows from word 23
  // with 3 depths times 11 columns, 33 words, again stored with increasing depth.
  EXPECT_EQ(isys(sy::NIRSML), 22 + 33);
  EXPECT_EQ(kbdy(1, kb::NDEPTH), 3);
  EXPECT_EQ(kbdy(1, kb::IDREF), 2);
  EXPECT_EQ(rbdy(1, rb::kSmallBody), 1);
  const View1<float> rsml = reals(ip::RSML);
  EXPECT_EQ(words(rsml, 1, 11), (std::vector<float>{5, 10, 20, 30, 1, 1, 1, 2, 2, 2, -1}));
  EXPECT_EQ(words(rsml, 23, 6), (std::vector<float>{-10, -5, -1, 3, 2, 1}));
  EXPECT_EQ(words(rsml, 23 + 30, 3), (std::vector<float>{3, 2, 1}));
  // One depth is a table; the reference defaults to the wave elevation and is 1 or 2.
  ASSERT_EQ(read(body("BUOY", "3", small("DEPT HYDR COEF\n1 0\n0 1 1 1 1\n1 1 1 1 1 1\n"))), 0);
  EXPECT_EQ(kbdy(1, kb::IDREF), 1);
  EXPECT_EQ(isys(sy::NIRSML), 22 + 11);
  clear_output();
  EXPECT_EQ(read(body("BUOY", "3", small("DEPT HYDR COEF\n1 0 3\n0 1 1 1 1\n1 1 1 1 1 1\n"))),
            -1);
  EXPECT_TRUE(shown("REFERENCE FOR DEPTH DEPENDENCY. . . - IDREF  =   3 *** ERROR"));
  // A negative added mass is stored, but the body's data are not marked read.
  clear_output();
  // The values are stored before the failed check takes effect, so the store alone does not tell
  // whether they are usable. The -1 in the body's flag word does.
  EXPECT_EQ(read(body("BUOY", "3", small("", "10 -20 30"))), -1);
  EXPECT_TRUE(shown("ADDED MASS DOF 2, SUBMERGED"));
  EXPECT_FLOAT_EQ(reals(ip::RSML)(3), -20.0f);
  EXPECT_EQ(rbdy(1, rb::kSmallBody), -1);
  // Given twice.
  clear_output();
  EXPECT_LT(read(body("BUOY", "3", small(kDepths + kDepths))), 0);
  EXPECT_TRUE(
      shown(" *** ERROR, SMALL VOLUME HYDRODYNAMIC DATA HAS BEEN READ PREVIOUSLY FOR THIS BODY"));
  EXPECT_TRUE(shown("8200"));
}

TEST_F(BodyHydroReadersTest, SoilTablesFollowTheDepthTableInEitherOrder) {
  ASSERT_EQ(read(body("BUOY", "3", small(kDepths + kSoil))), 0);
  // Behind the depth table come the force table, 2 depths times 5 columns, and room for the
  // capacity table, 3 depths times 4 columns. The force table therefore starts at word 22 + 33 + 1
  // = 56.
  EXPECT_EQ(isys(sy::NIRSML), 22 + 33 + 10 + 12);  // the capacity depths are counted unread
  const std::vector<float> after = words(reals(ip::RSML), 1, 77);
  EXPECT_EQ(words(reals(ip::RSML), 12, 4), (std::vector<float>{-1, -2, 1, 2}));
  EXPECT_EQ(words(reals(ip::RSML), 56, 10),
            (std::vector<float>{-2, 0, 2, 1, -2, -1, 2, 1, 2, 1}));
  EXPECT_EQ(kbdy(1, kb::ISOIL), 1);
  EXPECT_EQ(kbdy(1, kb::kSoilWord), 7);
  ASSERT_EQ(read(body("BUOY", "3", small(kSoil + kDepths))), 0);
  // Giving the soil data first leads to the same 77 words, so the place of a table depends on its
  // kind and size and not on the order of the input.
  EXPECT_EQ(words(reals(ip::RSML), 1, 77), after);
}

TEST_F(BodyHydroReadersTest, SoilPenetrationChecks) {
  struct Case {
    std::string soil;
    std::string line;
  };
  // The cases fail at different stages: the count of capacity depths on the first card, the
  // density on the second, then a force of the wrong sign or a depth above zero in the table rows.
  // The last one repeats a valid group.
  const std::vector<Case> cases = {
      {"SOIL PENE\n2 1 0\n", "NUMBER OF SOIL CAPACITY DEPTHS"},
      {"SOIL PENE\n1 1 0\n-1 -2 1 2.0\n0 1 100 1 1\n", "SOIL FORCE UPWARDS"},
      {"SOIL PENE\n1 1 0\n-1 -2 1 1.0\n0 1 -1 1 1\n",
       " *** ERROR, Soil density cannot be less than density of water."},
      {"SOIL PENE\n1 1 0\n-1 -2 1 2.0\n1.5 1 -1 1 1\n", " *** ERROR *** DEPTHS SHOULD BE NEGATIVE"},
      {kSoil + kSoil, " *** ERROR, SOIL PENETRATIUON DATA HAS BEEN READ PREVIOUSLY FOR THIS BODY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clear_output();
    EXPECT_LT(read(body("BUOY", "3", small(c.soil))), 0);
    EXPECT_TRUE(shown(c.line));
  }
  // This label belongs to the last case, the repeated group, since the console is cleared before
  // each one.
  EXPECT_TRUE(shown("8300"));
  // A closed cell: capacity table and water plug; its decreasing tables are stored increasing.
  clear_output();
  ASSERT_EQ(read(body("BUOY", "3",
                      small("SOIL PENE\n2 2 2\n-1 -2 1 2.0 3\n0 1 -1 1 1\n-2 2 -2 2 2\n"
                            "0 5 6 7\n-3 8 9 10\n100 1.5 0.2\n"))),
            0);
  EXPECT_EQ(words(reals(ip::RSML), 16, 7), (std::vector<float>{3, 100, 1.5f, 0.2f, 0, 0, 0}));
  // Without a depth table the force table fills words 23 to 32 and the capacity table starts at
  // 33. Its rows 0 and -3 are swapped, and their coefficients go with them: 8, 5 then 9, 6 then
  // 10, 7.
  EXPECT_EQ(words(reals(ip::RSML), 33, 8), (std::vector<float>{-3, 0, 8, 5, 9, 6, 10, 7}));
}

TEST_F(BodyHydroReadersTest, DiffractedWaveApplications) {
  // A small body refers to one point, a slender element to two, a fixed body element to one.
  const std::string appl = "DIFF WAVE APPL\nSPAR\n5\n";
  // BUOY refers to SPAR, which comes later in the file, and SPAR refers back to BUOY. Both names
  // are stored, and both references then fail for lack of transfer functions, so the stored
  // records can still be inspected.
  EXPECT_LT(read(body("BUOY", "3", small(appl)) +
                     body("SPAR", "1",
                          elements(slender() + "DIFF WAVE APPL\nBUOY\n1\n2\n" +
                                   "FIXE BODY ELEM\n1 2\n0 0 0 1 0 0\n0\n" + appl))),
            0);  // the referenced body has no diffracted-wave transfer functions
  EXPECT_TRUE(shown("ERROR: No diffr. wave trf. found for body: SPAR"));
  EXPECT_TRUE(shown("ERROR: No diffr. wave trf. found for body: BUOY"));
  // A record takes six words plus one for each point: 7 for one point and 8 for two. The three
  // records therefore start at 1, 8 and 16, and the elements hold these positions directly, not
  // relative to their body.
  EXPECT_EQ(isys(sy::kKdwaCount), 7 + 8 + 7);
  EXPECT_EQ(kbdy(1, kb::kDiffractedApplication), 1);
  EXPECT_EQ(kbdy(2, kb::kDiffractedApplication), 8);
  EXPECT_EQ(kdhf(1)(sysdb::kdhf::kDiffractedApplication), 8);
  EXPECT_EQ(kdhf(2)(sysdb::kdhf::kDiffractedApplication), 16);
  const View1<std::int32_t> kdwa = ints(ip::KDWA);
  EXPECT_EQ(kdwa(1), 1);
  EXPECT_EQ(unpack4(kdwa(2)) + unpack4(kdwa(3)), "SPAR    ");
  EXPECT_EQ(kdwa(7), 5);
  EXPECT_EQ(words(kdwa, 8, 1), (std::vector<std::int32_t>{2}));
  // The points start at the seventh word of a record, so those of the record at 8 lie at words 14
  // and 15.
  EXPECT_EQ(words(kdwa, 14, 2), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(kdwa(16), 1);
  // Not for a large body's small-body data, and once per element.
  for (const char* type : {"1", "4"}) {
    clear_output();
    EXPECT_LT(read(body("BIG", type, small(appl))), 0);
    EXPECT_TRUE(shown(" *** ERROR, Diffracted wave application data NOT allowed for body type 1"));
    EXPECT_TRUE(shown("3000"));
  }
  clear_output();
  EXPECT_LT(read(body("SPAR", "1", elements(slender() + appl + appl))), 0);
  EXPECT_TRUE(shown(" *** ERROR *** DIFFRACTED WAVE APPLICATION data"));
  EXPECT_TRUE(shown("8450"));
}

TEST_F(BodyHydroReadersTest, DiffractedWaveExport) {
  const std::string expo = "DIFF WAVE EXPO\npatch one\n";
  ASSERT_EQ(read(body("BARGE2", "1", expo + "DIFF WAVE WORK\n11 4\n")), 0);
  const View1<std::int32_t> kdwe = sysdb::record(ints(ip::KDWE), 1, 7);
  // With worker data alone the master's words stay zero. The worker fills the last three: a mark
  // 1, then 11 and 4 from its card.
  EXPECT_EQ(words(kdwe, 1, 7), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 11, 4}));
  const std::int64_t block =
      sysdb::body_texts::start(isys(sysdb::isys_reader::kSystemTextWordCount), isys(sy::NTXBDY), 1);
  EXPECT_EQ(text(static_cast<std::int32_t>(
                     layout::word_index(block, sysdb::body_texts::kDiffractedExportText)),
                 3),
            "patch one   ");
  // Master and worker data may be given together for one export. The yaw angle is entered in
  // degrees and stored in radians, so 90 becomes 1.5707964.
  ASSERT_EQ(read(body("BARGE2", "1",
                      expo + "DIFF WAVE MAST\n2 3 4\n1.5 2.5 7 8 90\nDIFF WAVE WORK\n1 1\n")),
            0);
  EXPECT_EQ(words(sysdb::record(ints(ip::KDWE), 1, 7), 1, 4),
            (std::vector<std::int32_t>{1, 2, 3, 4}));
  const View1<float> rdwe = sysdb::record(reals(ip::RDWE), 1, 5);
  EXPECT_EQ(words(rdwe, 1, 4), (std::vector<float>{1.5f, 2.5f, 7, 8}));
  EXPECT_FLOAT_EQ(rdwe(5), 1.5707964f);
  struct Case {
    std::string groups;
    std::int32_t ierr;
    std::string line;
  };
  // Worker number 11 passed above, so 12 and 0 test both sides of the range. A yaw of -360 is
  // accepted and 361 refused. An export also needs at least one of the two sub-groups, and a
  // worker may be given once.
  const std::vector<Case> cases = {
      {"DIFF WAVE WORK\n12 4\n", -1, "WORKER NUMBER"},
      {"DIFF WAVE WORK\n0 4\n", -1, "WORKER NUMBER"},
      {"DIFF WAVE MAST\n1 1 1\n1 1 0 0 -360\n", 0, ""},
      {"DIFF WAVE MAST\n1 1 1\n1 1 0 0 361\n", -1, "YAW ANGLE OF WAVE PATCH"},
      {"", -1, " *** ERROR *** Mandatory options for DIFFRACTED WAVE EXPORT missing"},
      {"DIFF WAVE WORK\n1 1\nDIFF WAVE WORK\n1 1\n", -1,
       " *** ERROR *** Attempt to read DIFFRACTED WAVE WORKER twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    clear_output();
    EXPECT_EQ(read(body("BARGE2", "1", expo + c.groups)), c.ierr);
    EXPECT_TRUE(shown(c.line));
  }
}

}  // namespace
}  // namespace orva::body_hydro_readers_test
