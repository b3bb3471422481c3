#include "sysdesc/catenary_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <utility>

#include "lines/catenary_record.h"
#include "lines/catenary_test_line.h"
#include "records/print_helpers.h"
#include "runadmin/array_util.h"
#include "sysdesc/positioning_test_fixture.h"

namespace orva::catenary_system_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
using positioning_test::moored;
using namespace ARRAY_UTIL_CATENARY_LINES;

// A line: number, characteristic, method, winch option, profile saving, then its three cards.
std::string line(const std::string& first, const std::string& cards) {
  return "LINE DATA\n" + first + "\n" + cards;
}
const std::string kLine1 = line("1 1 1 0 1", "10 5 -2\n90 1000 3\n0 0 0\n");
const std::string kLine2 = line("2 1 3 1 0", "-10 5 -2\n500 600 4\n1 100 5000\n");

// A shooting-method characteristic of NPTH 20, NPTV `nptv`, one 20-element segment.
std::string characteristic(const std::string& number = "1", const std::string& nptv = "1 40",
                           const std::string& segment = "1 0 20 0 800 0.5 0",
                           const std::string& properties = "1 0.1 2e11 1 700 0.87 1 0.2\n") {
  return "LINE CHAR DATA\n" + number + " 2 20 " + nptv + "\n1 0 0 -200 3000 10\n" + segment +
         "\n" + properties;
}

class CatenarySystemTest : public positioning_test::PositioningReaderTest {
 protected:
  // The accessors of the element arrays, on the data base just read.
  void set_up_accessors() {
    ARRAY_UTIL_ORVA::INITIALIZE_ORVA_ARRAY_UTIL(isys()(sy::NIKBDY), isys()(sy::NFIXBD),
                                                isys()(sy::MAXELM));
  }
  std::span<const std::int32_t> all_kbdy() {
    return dms::array_view<std::int32_t>(wa_->all(), ip::KBDY).all();
  }
  std::span<const std::int32_t> all_kelm() {
    return dms::array_view<std::int32_t>(wa_->all(), ip::KELM).all();
  }
  std::span<const float> all_relm() { return dms::array_view<float>(wa_->all(), ip::RELM).all(); }
};

TEST_F(CatenarySystemTest, TwoLinesShareOneCharacteristic) {
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + kLine2 + characteristic())), 0)
      << output();
  EXPECT_EQ(kbdy(1, sysdb::kbdy::NELM), 2);
  EXPECT_EQ(isys()(sy::NIKELM), 2 * 36);
  EXPECT_EQ(isys()(sy::NIRELM), 2 * 130);
  EXPECT_EQ(element_start(1, 2), (std::array<std::int32_t, 2>{37, 131}));
  // Line 2 has the characteristic's words and keeps its own.
  for (const std::int32_t w : {1, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(kelm(1, 2, w), kelm(1, 1, w));
  }
  EXPECT_EQ(kelm(1, 1, 1), 4);
  EXPECT_EQ(kelm(1, 1, 10), 1);
  EXPECT_EQ(kelm(1, 1, 14), 20);  // NEL
  EXPECT_EQ(kelm(1, 1, 6), 1);
  EXPECT_EQ(kelm(1, 2, 6), 3);
  EXPECT_EQ(kelm(1, 2, 2), 1);
  EXPECT_EQ(kelm(1, 2, 7), 1);  // the winch option, the profile flag split off
  for (std::int32_t w = 14; w <= 130; ++w) EXPECT_EQ(relm(1, 2, w), relm(1, 1, w)) << w;
  EXPECT_FLOAT_EQ(relm(1, 1, 5), 1.5707964f);
  EXPECT_FLOAT_EQ(relm(1, 1, 4), 1000.0f);
  EXPECT_FLOAT_EQ(relm(1, 2, 5), 0.0f);
  EXPECT_FLOAT_EQ(relm(1, 2, 12), 500.0f);
  EXPECT_FLOAT_EQ(relm(1, 2, 2), 5000.0f);
  EXPECT_FLOAT_EQ(relm(1, 1, 15 + 20), 0.0f);  // NPTV 1: no VMIN
  // Only line 1 saves profiles: its start and node count.
  CatenaryRecord rec{20, 1, 1, 0};
  EXPECT_EQ(kelm(1, 1, rec.profile_flag()), 1);
  EXPECT_EQ(kelm(1, 1, rec.profile_start()), 1);
  EXPECT_EQ(kelm(1, 1, rec.element_count()), 20);
  EXPECT_EQ(kelm(1, 2, rec.profile_flag()), 0);
  set_up_accessors();
  for (const std::int32_t k : {1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(GET_NSEGM(all_kbdy(), all_kelm(), 1, k), 1);
    EXPECT_FLOAT_EQ(GET_THMIN(all_kbdy(), all_kelm(), all_relm(), 1, k), 10.0f);
  }
  EXPECT_EQ(GET_ICPRO(all_kbdy(), all_kelm(), 1, 1), 1);
  EXPECT_EQ(GET_ICPRO(all_kbdy(), all_kelm(), 1, 2), 0);
  EXPECT_EQ(GET_FAIRLEAD_COORDINATE(all_kbdy(), all_kelm(), all_relm(), 1, 2),
            (std::array<float, 3>{-10, 5, -2}));
}

TEST_F(CatenarySystemTest, CharacteristicValues) {
  // A single vertical range is centred; a stress curve becomes tensions.
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 +
                                  characteristic("1", "2 40", "1 0 20 0 800 0.5 2 1",
                                                 "1 0.1 0 1 700 0.87 1 0.2\n0 0\n1000 0.01\n"))),
            0)
      << output();
  CatenaryRecord rec{20, 2, 1, 0};
  EXPECT_FLOAT_EQ(relm(1, 1, rec.vmin()), -20.0f);
  EXPECT_FLOAT_EQ(relm(1, 1, rec.vmax()), 20.0f);
  rec.curve_words = 4;
  EXPECT_EQ(kelm(1, 1, 11), 4);
  EXPECT_NEAR(relm(1, 1, rec.curves() + 1), 1000 * std::numbers::pi / 4 * 0.01, 1e-5);
  EXPECT_FLOAT_EQ(relm(1, 1, rec.curves() + 3), 0.01f);
}

TEST_F(CatenarySystemTest, BuoysFollowTheCurves) {
  const std::string buoys =
      "BUOY DATA\n1 3\n5 100\n0 200\n-5 300\nBUOY DATA\n2 5\n4 1\n3 2\n2 3\n1 4\n0 5\n";
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 +
                                  line("2 1 1 0 0", "0 0 0\n0 100 0\n0 0 0\n") +
                                  characteristic("1", "1 40", "1 0 20 2 800 0.5 0") + buoys)),
            0)
      << output();
  EXPECT_EQ(isys()(sy::NIKELM), 2 * 38);
  EXPECT_EQ(isys()(sy::NIRELM), 2 * 146);
  const std::int32_t p = 101, s2 = 0, n = 1;
  for (const std::int32_t k : {1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(kelm(1, k, 12), 2);
    EXPECT_EQ(kelm(1, k, 12 + 4 * n + 1), 3);
    EXPECT_EQ(kelm(1, k, 12 + 4 * n + 2), 5);
    EXPECT_FLOAT_EQ(relm(1, k, p + 21 + 9 * n + s2), 5.0f);
    EXPECT_FLOAT_EQ(relm(1, k, p + 24 + 9 * n + s2), 100.0f);
    EXPECT_FLOAT_EQ(relm(1, k, p + 27 + 9 * n + s2), 4.0f);
    EXPECT_FLOAT_EQ(relm(1, k, p + 32 + 9 * n + s2), 1.0f);
  }
  // The profile words follow the buoy words.
  EXPECT_EQ(kelm(1, 1, 4 * n + 2 + 16), 1);
}

TEST_F(CatenarySystemTest, RefusedSystems) {
  struct Case {
    std::string groups, text;
  };
  const std::vector<Case> cases = {
      {kLine1 + line("2 1 1 0 0", "0 0 0\n0 100 0\n0 0 0\n") +
           line("4 1 1 0 0", "0 0 0\n0 100 0\n0 0 0\n") + characteristic(),
       "*** ERROR,LINES MUST BE GIVEN IN INCREASING ORDER"},
      {kLine1 + "BUOY DATA\n1 1\n0 0\n" + characteristic(),
       " *** ERROR, CATERNARY MOORING LINE SYSTEM DATA\n"
       "            MUST BE GIVEN IN CORRECT ORDER :\n"
       "            FIRST LINE DATA\n"
       "            THEN LINE CHARACTERISTICS DATA\n"
       "            AT LAST BUOY DATA"},
      {kLine1 + line("2 3 1 0 0", "0 0 0\n0 100 0\n0 0 0\n") + characteristic() +
           characteristic("2"),
       "*** ERROR *** Line char.  3 does not exist"},
      {line("1 2 1 0 0", "0 0 0\n0 100 0\n0 0 0\n") + characteristic("2"),
       "*** ERROR, Line characterictics   1 is missing"},
      {"", "NO LINE DATA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_output();
    EXPECT_LT(read(moored("B1", "CATE SYST DATA\n" + c.groups)), 0);
    EXPECT_TRUE(shown(c.text)) << output();
  }
  // LINPTY 3 on a type-1 body counts two errors.
  clear_output();
  const std::string type3 = "LINE CHAR DATA\n1 3 20 1 40\n1 0 0 -200 3000 10\n1 0 20 0 800 0.5 0\n"
                            "1 0.1 2e11 1 700 0.87 1 0.2\n";
  EXPECT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + type3)), -2);
  EXPECT_TRUE(shown("*** ERROR, LINPTY=3 only allowed for body type 2"));
}

TEST_F(CatenarySystemTest, SizingPassRefusesWhatWouldSizeNoRecord) {
  // A negative segment count, and a line number far beyond the lists.
  EXPECT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 +
                                  "LINE CHAR DATA\n1 2 20 1 40\n-1 0 0 -200 3000 10\n")),
            -1);
  EXPECT_FALSE(shown("CATENARY MOORING LINE SYSTEM =="));  // the reading pass never began
  clear_output();
  EXPECT_EQ(read(moored("B1", "CATE SYST DATA\n" + line("5000 1 1 0 0", "0 0 0\n0 1 0\n0 0 0\n") +
                                  characteristic())),
            -1);
  EXPECT_TRUE(shown("*** ERROR,LINES MUST BE GIVEN IN INCREASING ORDER"));
  // Element counts of the segments whose sum, or a segment's two words per point, no word
  // holds: 2147483647 + 1 elements, and 2 x 1073741824 points.
  for (const auto& [segments, item] :
       {std::pair<std::string, std::string>{
            "2 0 0 -200 3000 10\n1 0 2147483647 0 800 0.5 0\n2 0 1 0 800 0.5 0\n", "NEL"},
        {"1 0 0 -200 3000 10\n1 0 20 0 800 0.5 1073741824\n", "NEA"}}) {
    SCOPED_TRACE(segments);
    clear_output();
    EXPECT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + "LINE CHAR DATA\n1 2 20 1 40\n" +
                                    segments + "1 0.1 2e11 1 700 0.87 1 0.2\n")),
              -1);
    EXPECT_TRUE(shown("- " + item)) << output();
    EXPECT_FALSE(shown("CATENARY MOORING LINE SYSTEM =="));
  }
}

TEST_F(CatenarySystemTest, AnEarlierCountedErrorDoesNotEndTheSystem) {
  // A force-elongation element that counts one error but is kept, then a valid system.
  PositioningReaders readers = default_positioning_readers();
  readers.entry[posi_entry::kForceElongation - 1] = positioning_test::erring_element;
  EXPECT_EQ(read(moored("B1", "FIXE FORC ELON\n1\nCATE SYST DATA\n" + kLine1 + characteristic()),
                 readers),
            -1);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::NELM), 2);
  EXPECT_EQ(kelm(1, 2, 1), 4);
}

TEST_F(CatenarySystemTest, AGivenCharacteristicTable) {
  // NPTH 4, NPTV 2: distances, positions, then the table rows, vertical index outer.
  std::string table = "LINE CHAR DATA\n1 1 4 2\n10\n20\n30\n40\n-1\n1\n";
  for (std::int32_t iv = 1; iv <= 2; ++iv) {
    for (std::int32_t ih = 1; ih <= 4; ++ih) {
      table += std::to_string(iv) + " " + std::to_string(ih) + " " +
               std::to_string(100 * iv + ih) + " " + std::to_string(10 * ih) + "\n";
    }
  }
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + kLine2 + table)), 0) << output();
  EXPECT_EQ(isys()(sy::NIKELM), 2 * 33);
  EXPECT_EQ(isys()(sy::NIRELM), 2 * (4 + 2 * 13 + 14));
  // No profiles for a given table, whatever the line asks.
  EXPECT_EQ(isys()(sysdb::isys_body::kPositioningProfileWords), 0);
  for (const std::int32_t k : {1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(kelm(1, k, 1), 3);
    EXPECT_EQ(kelm(1, k, 4), 4);
    EXPECT_EQ(kelm(1, k, 5), 2);
    EXPECT_FLOAT_EQ(relm(1, k, 15), 10.0f);
    EXPECT_FLOAT_EQ(relm(1, k, 18), 40.0f);
    EXPECT_FLOAT_EQ(relm(1, k, 19), -1.0f);
    EXPECT_FLOAT_EQ(relm(1, k, 20), 1.0f);
    // STATEN(ih, iv) at 20 + (iv - 1) 4 + ih; ANG 16 words further, in radians.
    EXPECT_FLOAT_EQ(relm(1, k, 21), 101.0f);
    EXPECT_FLOAT_EQ(relm(1, k, 28), 204.0f);
    EXPECT_FLOAT_EQ(relm(1, k, 21 + 16), RAD(10.0f));
    EXPECT_FLOAT_EQ(relm(1, k, 28 + 16), RAD(40.0f));
  }
  EXPECT_EQ(kelm(1, 1, 16), 1);  // ICPRO kept
  // A row out of order.
  clear_output();
  std::string swapped = table;
  swapped.replace(swapped.find("1 2 102"), 7, "1 3 102");
  EXPECT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + swapped)), -1);
  EXPECT_TRUE(shown("*** ERROR, Line characteristics not given for increasing"));
  EXPECT_TRUE(shown("horisontal distance"));
}

TEST_F(CatenarySystemTest, HlaExportAndWorkSizes) {
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\nHLA EXPO\nmooring export\n" + kLine1 + kLine2 +
                                  characteristic() + "BUOY DATA\n1 1\n0 10\n")),
            0)
      << output();
  EXPECT_TRUE(shown("CATENARY HLA NAME - CHPHLA:\n     mooring export")) << output();
  EXPECT_EQ(kelm(1, 1, 8), 1);
  EXPECT_EQ(kelm(1, 2, 8), 1);
  // 8 NSEGM + 2 per buoy; NPTH + NPTV + S2 + 14 NS + 6 NSEGM + 14; the profiles of the lines.
  EXPECT_EQ(isys()(sy::NIWORK), 10);
  EXPECT_EQ(isys()(sysdb::isys::kLineStaticsReals), 321);
  EXPECT_GE(isys()(sysdb::isys_body::kPositioningProfileWords), 1680);
  EXPECT_EQ(isys()(sysdb::isys::kLargestBuoyPoints), 1);  // the largest buoy table
  // Without HLA EXPO word 8 stays 0.
  clear_output();
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + characteristic())), 0);
  EXPECT_EQ(kelm(1, 1, 8), 0);
  // HLA EXPO after the lines is out of order.
  clear_output();
  EXPECT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + "HLA EXPO\nlate\n" + characteristic())),
            -1);
  EXPECT_TRUE(shown("MUST BE GIVEN IN CORRECT ORDER :")) << output();
}

TEST_F(CatenarySystemTest, TensionStrainCurvesAreChecked) {
  struct Case {
    std::string curve, text;
  };
  const std::vector<Case> cases = {
      {"0.1 0\n1000 0.01\n", "*** ERROR, First point in Tension-Strain curve must be (0. , 0.)"},
      {"0 0\n1000 0.01\n900 0.02\n", "*** ERROR, Tension values must be given in increasing order"},
      {"0 0\n1000 0.01\n1100 0.01\n", "*** ERROR, Strain values must be given in increasing order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_output();
    const std::string nea = std::to_string(std::count(c.curve.begin(), c.curve.end(), '\n'));
    EXPECT_LT(read(moored("B1", "CATE SYST DATA\n" + kLine1 +
                                    characteristic("1", "1 40", "1 0 20 0 800 0.5 " + nea + " 2",
                                                   "1 0.1 0 1 700 0.87 1 0.2\n" + c.curve))),
              0);
    EXPECT_TRUE(shown(c.text)) << output();
  }
  // A tension curve is stored as given.
  clear_output();
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 +
                                  characteristic("1", "1 40", "1 0 20 0 800 0.5 3 2",
                                                 "1 0.1 0 1 700 0.87 1 0.2\n0 0\n5 0.1\n9 0.3\n"))),
            0)
      << output();
  CatenaryRecord rec{20, 1, 1, 0};
  EXPECT_EQ(kelm(1, 1, 11), 6);
  EXPECT_FLOAT_EQ(relm(1, 1, rec.curves() + 2), 9.0f);
  EXPECT_FLOAT_EQ(relm(1, 1, rec.curves() + 5), 0.3f);
}

TEST_F(CatenarySystemTest, BuoysOnLinesOfEveryKind) {
  // A given table (kind 3) has room for the buoy but gets none of its words.
  const std::string table = "LINE CHAR DATA\n1 1 4 1\n10\n20\n30\n40\n0\n1 1 1 0\n1 2 2 0\n"
                            "1 3 3 0\n1 4 4 0\n";
  ASSERT_EQ(read(moored("B1", "CATE SYST DATA\n" + kLine1 + table + "BUOY DATA\n1 2\n1 10\n0 20\n")),
            0)
      << output();
  EXPECT_EQ(isys()(sy::NIKELM), 33 + 1);
  EXPECT_EQ(isys()(sy::NIRELM), 4 + 13 + 14 + 4);
  EXPECT_EQ(kelm(1, 1, 13), 0);
  for (std::int32_t w = 32; w <= 35; ++w) EXPECT_FLOAT_EQ(relm(1, 1, w), 0.0f) << w;
  // A line-dynamics line (kind 5, on a body of type 2) gets the buoy's words and counts them.
  clear_output();
  std::string body = moored("B1", "CATE SYST DATA\n" + kLine1 +
                                      "LINE CHAR DATA\n1 3 20 1 40\n1 0 0 -200 3000 10\n"
                                      "1 0 20 0 800 0.5 0\n1 0.1 2e11 1 700 0.87 1 0.2\n" +
                                      "BUOY DATA\n1 2\n1 10\n0 20\n");
  body.replace(body.find("third\n1\n"), 8, "third\n2\n");
  ASSERT_EQ(read(body), 0) << output();
  EXPECT_EQ(kelm(1, 1, 1), 5);
  EXPECT_EQ(kelm(1, 1, 12), 1);  // the buoy tables it holds, which place its later words
  EXPECT_EQ(kelm(1, 1, 17), 2);
  EXPECT_FLOAT_EQ(relm(1, 1, 101 + 21 + 9), 1.0f);
  EXPECT_FLOAT_EQ(relm(1, 1, 101 + 24 + 9), 20.0f);
  // A kind 5 line whose segment uses a buoy is refused at the end of the system.
  clear_output();
  body.replace(body.find("1 0 20 0 800"), 12, "1 0 20 1 800");
  EXPECT_LT(read(body), 0);
  EXPECT_TRUE(shown("Catenary line with line dynamics. (LINPTY=3)")) << output();
}

// A line-dynamics line (kind 5) of two segments, 300 m of 15 elements and 400 m of 20 of one
// chain (0.87 submerged, EA 1.5708E6), saving its profiles, in a system with two buoys that
// its segments do not use. The buoys' words come before its profile words, and the line
// statics find them there after reading: the characteristic of the uniform 700 m line on the
// elastic catenary in closed form, 98 m from the fairlead down to the bed, and every point's
// profile in the profile store from the anchor to the fairlead.
TEST_F(CatenarySystemTest, ALineDynamicsLineAmongBuoysGetsItsCharacteristicAndProfiles) {
  const std::string chars =
      "LINE CHAR DATA\n1 3 20 1 40\n2 1 0 -100 2000 50\n1 0 15 0 300 0 0\n2 0 20 0 400 0 0\n"
      "1 0.1 2e8 1 1.0 0.87 1 0.2\n2 0.1 2e8 1 1.0 0.87 1 0.2\n";
  const std::string buoys = "BUOY DATA\n1 3\n5 100\n0 200\n-5 300\nBUOY DATA\n2 2\n1 10\n0 20\n";
  std::string body = moored("B1", "CATE SYST DATA\n" + kLine1 + chars + buoys);
  body.replace(body.find("third\n1\n"), 8, "third\n2\n");
  initialise_elements_ = true;
  ASSERT_EQ(read(body), 0) << output();
  // N = 2 segments, NB = 2 buoys: NFZ in words 21 and 22, the profile words from 24.
  EXPECT_EQ(kelm(1, 1, 1), 5);
  EXPECT_EQ(kelm(1, 1, 12), 2);
  EXPECT_EQ(kelm(1, 1, 21), 3);
  EXPECT_EQ(kelm(1, 1, 22), 2);
  EXPECT_EQ(kelm(1, 1, 24), 1);   // the profile's start in the store
  EXPECT_EQ(kelm(1, 1, 25), 35);  // elements
  EXPECT_EQ(kelm(1, 1, 26), 1);   // profiles saved
  constexpr std::int32_t npth = 20, nodes = 36;
  const View1<const float> store = dms::array_view<float>(wa_->all(), ip::kLineProfiles);
  ASSERT_GE(store.size(), 4 * npth * nodes);
  EXPECT_FLOAT_EQ(relm(1, 1, 15 + npth), 98.0f);
  for (std::int32_t ih = 1; ih <= npth; ++ih) {
    SCOPED_TRACE(ih);
    const float x = relm(1, 1, 14 + ih);
    const test_support::ElasticCatenary cf =
        test_support::elastic_catenary(700.0, 0.87, 1.5708e6, 98.0, x);
    EXPECT_NEAR(relm(1, 1, 15 + npth + ih), cf.fairlead, 0.005 * cf.fairlead);
    const std::int32_t p = (ih - 1) * 4 * nodes;
    EXPECT_EQ(store(p + 1), 0.0f);
    EXPECT_NEAR(store(p + nodes), x, 0.02f);
    EXPECT_NEAR(store(p + 2 * nodes + 1), -100.0f, 0.02f);
    EXPECT_NEAR(store(p + 3 * nodes), -2.0f, 0.02f);
  }
}

}  // namespace
}  // namespace orva::catenary_system_test
