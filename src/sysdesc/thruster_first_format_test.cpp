/*
 * Runs whole decks through the positioning reader and looks at the stored thruster words, the
 * return value and the printed output. A helper builds the deck from the first card and the type's
 * own cards, with everything else fixed, so each case shows what the type changes. The fixture
 * supplies the reader, the output buffer and the system records. Within a test the output is
 * cleared between decks, so that a message found belongs to the latest one.
 */
#include "sysdesc/thruster_first_format.h"

#include <gtest/gtest.h>

#include <string>

#include "records/print_helpers.h"
#include "sysdesc/positioning_test_fixture.h"

namespace orva::thruster_first_format_test {
namespace {

namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
using positioning_test::moored;

class ThrusterTest : public positioning_test::PositioningReaderTest {
 protected:
  // Word w of the first thruster's records.
  std::int32_t kthr(std::int32_t w) {
    // Words are numbered from 1, as in the record description.
    return dms::array_view<std::int32_t>(wa_->all(), ip::KTHR)(w);
  }
  float rthr(std::int32_t w) { return dms::array_view<float>(wa_->all(), ip::RTHR)(w); }
};

// Card 1 as given, then position, limits, the type's data and the failure card.
std::string thruster(const std::string& card1, const std::string& type_data) {
  // The third line's 2 is the diameter, which only types 6 and 7 use. The closing 0 is the failure
  // flag.
  return "THRU DATA\n" + card1 + "\n1 2 3 45 10 1 0\n5 0.02\n-10 100 2\n" + type_data + "0\n";
}

TEST_F(ThrusterTest, RecordsOfEachType) {
  ASSERT_EQ(read(moored("B1", thruster("1", "0.8\n"))), 0) << output();
  EXPECT_EQ(isys()(sy::NIKTHR), 9);
  // 27 + 3, the one-row table of a fixed thruster.
  EXPECT_EQ(isys()(sy::NIRTHR), 30);
  EXPECT_EQ(kthr(1), 1);
  EXPECT_EQ(kthr(3), 1);
  EXPECT_EQ(kthr(6), 2);
  EXPECT_EQ(kthr(7), 1);
  EXPECT_EQ(kthr(8), 0);
  EXPECT_FLOAT_EQ(rthr(28), 0.8f);
  EXPECT_FLOAT_EQ(rthr(5), RAD(45.0f));
  EXPECT_FLOAT_EQ(rthr(24), 100.0f);

  clear_output();
  ASSERT_EQ(read(moored("B1", thruster("4 3 0", "0 1 0\n90 0.9 0\n180 0.8 0\n"))), 0) << output();
  EXPECT_EQ(isys()(sy::NIRTHR), 36);
  EXPECT_EQ(kthr(7), 3);
  // Second direction; with three rows the efficiencies begin at word 30.
  EXPECT_FLOAT_EQ(rthr(28), RAD(90.0f));
  EXPECT_FLOAT_EQ(rthr(31), 0.9f);
  EXPECT_FLOAT_EQ(rthr(32), 0.8f);
  EXPECT_FLOAT_EQ(rthr(35), 0.0f);

  clear_output();
  ASSERT_EQ(read(moored("B1", thruster("6", "0.01 35\n"))), 0) << output();
  EXPECT_EQ(isys()(sy::NIRTHR), 31);
  EXPECT_EQ(kthr(8), 2);
  // Words 27 and 28 are the two starts, 29 and 30 the stops.
  EXPECT_FLOAT_EQ(rthr(27), RAD(-179.9f));
  EXPECT_FLOAT_EQ(rthr(28), RAD(35.0f));
  EXPECT_FLOAT_EQ(rthr(29), RAD(-35.0f));
  EXPECT_FLOAT_EQ(rthr(30), RAD(179.9f));
  EXPECT_NEAR(rthr(31), 0.5729578f, 1e-6f);
}

TEST_F(ThrusterTest, RefusedThrusters) {
  EXPECT_LT(read(moored("B1", thruster("5 1 1", "0 1 0\n-10 10\n"))), 0);
  EXPECT_TRUE(shown("*** ERROR: Forbidden sectors is currently ***"));
  // The heading is printed by the reading pass only, so its absence shows that sizing refused the
  // deck.
  EXPECT_FALSE(shown("== THRUSTER DATA =="));
  clear_output();
  EXPECT_LT(read(moored("B1", thruster("4 3 0", "0 1 0\n90 0.9 0\n90 0.8 0\n"))), 0);
  EXPECT_TRUE(shown("*** ERROR, DIRECTIONS SHOULD  BE INCREASING"));
  clear_output();
  // The last number, 2, is the export flag.
  EXPECT_LT(read(moored("B1", "THRU DATA\n1\n0 0 0 0 0 1 2\n")), 0);
  EXPECT_TRUE(shown("*** ERROR, EHLA IS NOT VALID"));
}

TEST_F(ThrusterTest, AnEarlierCountedErrorDoesNotStopTheThruster) {
  PositioningReaders readers = default_positioning_readers();
  readers.entry[posi_entry::kForceElongation - 1] = positioning_test::erring_element;
  // The element before the thruster counts an error, so the thruster starts at -1. It must still
  // be stored, because its own cards are good.
  EXPECT_EQ(read(moored("B1", "FIXE FORC ELON\n1\n" + thruster("1", "0.8\n")), readers), -1);
  EXPECT_EQ(kbdy(1, sysdb::kbdy::kThrusterCount), 1);
  EXPECT_EQ(kthr(1), 1);
  EXPECT_FLOAT_EQ(rthr(28), 0.8f);
}

}  // namespace
}  // namespace orva::thruster_first_format_test
