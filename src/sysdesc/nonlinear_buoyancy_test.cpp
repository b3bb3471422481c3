/*
 * Tests RERESW alone on card text, then as part of a whole system reading. In the fixture,
 * groups() feeds several sub-groups of body 1 through one running count and keeps what each call
 * left: the record, the statuses and the card it stopped at. The last test uses a simple stiffness
 * reader and a replaced initialisation, so that the order of the records, the restart of the count
 * and the limit of one corrected body can be checked without real panel files.
 */
#include "sysdesc/nonlinear_buoyancy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sysdesc/body_groups_test_fixture.h"

namespace orva::nonlinear_buoyancy_test {
namespace {

namespace nb = sysdb::nbc_block;
namespace ns = ORVA_NAMESPACE;
using body_groups_test::body;
using body_groups_test::name_of;

struct Group {
  // Filled with -7 so that a word RERESW does not write can be told from one it sets to 0.
  std::vector<float> record = std::vector<float>(nb::kWords, -7.0f);
  std::int32_t ierr = 0, iprt = -1;
  // The card that is current on return; after a good group it must be the next keyword card.
  std::string after;
};

class ReresWTest : public body_groups_test::BodyGroupsTest {
 protected:
  void SetUp() override {
    BodyGroupsTest::SetUp();
    // RERESW tests that the file exists but does not read it, so any content will do.
    write_file("hull.gdf", "panels\n");
    write_file("barge.gdf", "panels\n");
  }
  // Groups (each after its keyword card, the next keyword card after it) of body 1, read one
  // after another with one map and running count.
  std::vector<Group> groups(const std::vector<std::string>& cards) {
    std::string text;
    for (const std::string& c : cards) text += "first line\nsecond line\n" + c + "NEXT GROUP\n";
    input(text, {"HULL1"});
    std::vector<Group> out;
    for (std::size_t k = 0; k < cards.size(); ++k) {
      Group g;
      // running_ and count_ are members and carry on from group to group; the 2 for IFILE switches
      // the echo on.
      RERESW(g.record, 1, running_, count_, g.iprt, 2, 0, {}, {}, 6, g.ierr);
      g.after = current_card();
      out.push_back(g);
    }
    return out;
  }
  std::vector<std::int32_t> running_ = std::vector<std::int32_t>(2, 0);
  std::int32_t count_ = 0;
};

TEST_F(ReresWTest, GeometryFileOriginBandAndWaterLevel) {
  // The first name has leading blanks and its level word is in lower case; the second card leaves
  // out four of its five numbers.
  const std::vector<Group> g = groups({"   hull.gdf\n1 2 3 -10 5 mwl\n", "barge.gdf\n/ / 7 / / MWL\n"});
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].ierr, 0);
  EXPECT_EQ(g[0].iprt, 0);
  EXPECT_EQ(g[0].after, "NEXT");
  // Registered left-adjusted, so the file is found and named once.
  EXPECT_EQ(name_of(static_cast<std::int32_t>(g[0].record[0]), ns::kFileNames), "hull.gdf");
  // The last -7 is the word after the seven written ones and must be untouched.
  const std::vector<float> words = {1, 2, 3, -10, 5, 0, -7};
  for (std::size_t k = 0; k < words.size(); ++k) {
    EXPECT_FLOAT_EQ(g[0].record[k + 1], words[k]) << k;
  }
  // Items left out keep the values read last; every group gets the next running number.
  const std::vector<float> second = {1, 2, 7, -10, 5, 0};
  for (std::size_t k = 0; k < second.size(); ++k) {
    EXPECT_FLOAT_EQ(g[1].record[k + 1], second[k]) << k;
  }
  EXPECT_EQ(count_, 2);
  // Both groups belong to body 1, so the second number has replaced the first.
  EXPECT_EQ(running_[0], 2);
  EXPECT_TRUE(shown("          Geometry file: hull.gdf"));
  EXPECT_TRUE(shown("     Still water level will be used"));
}

TEST_F(ReresWTest, RefusedGroups) {
  std::filesystem::create_directory("dir");
  // A "$" within the name must reach the file system unchanged.
  write_file("dir/h$l.gdf", "panels\n");
  struct Case {
    std::vector<std::string> cards;
    std::vector<std::string> shown;
    // Label 0 marks a group that is accepted.
    std::int32_t ierr, label;
  };
  const std::vector<Case> cases = {
      {{"hull.gdf\n0 0 0 -1 1 WAVE\n"},
       {"\n     *** ERROR ***  The option: WAVE is temporarily removed\n"}, 0, 0},
      {{"dir/h$l.gdf\n0 0 0 -1 1 MWL\n"}, {"Geometry file: dir/h$l.gdf"}, 0, 0},
      {{"hull.gdf\n0 0 0 -1 1 XYZ\n"}, {"     *** ERROR ***  Wrong input: XYZ"}, -1, 500},
      {{"hull.gdf\n0 x 0 -1 1 MWL\n"}, {"     *** ERROR in decoding XGEO, YGEO, ZGEO, ..."}, -1, 500},
      {{"  nothere.gdf\n0 0 0 -1 1 MWL\n"},
       {" \n \n     *** ERROR ***  Specified file does not exist:\n     nothere.gdf"}, -1, 200},
      {{"hull.gdf\n0 0 0 -1 1 MWL\n", " hull.gdf\n0 0 0 -1 1 MWL\n"},
       {"     *** ERROR ***  File name is not unique\n     hull.gdf"}, -1, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards.back());
    clear_output();
    count_ = 0;
    const std::vector<Group> g = groups(c.cards);
    // Only the last group is judged: in the repeated-file case the first one is needed to register
    // the name.
    EXPECT_EQ(g.back().ierr, c.ierr);
    for (const std::string& s : c.shown) EXPECT_TRUE(shown(s)) << s;
    if (c.label != 0) {
      EXPECT_TRUE(shown("*** AT OR NEAR LABEL  " + std::to_string(c.label)));
    } else {
      EXPECT_FLOAT_EQ(layout::record_view(nb::kLayout, View1{g.back().record})(nb::kWaterLevel),
                      0.0f);
    }
  }
}

// A stiffness reader double: 42 words, the first six 10 k + body number.
void stiffness(BodyGroupCall& c, BodyGroupResult& r) {
  // The same 42 words are reported in both passes, but values are stored only in the second, when
  // the arrays exist.
  r.words = 42;
  if (c.ctx.scan == 2) {
    const View1<float> stif = c.reals_from(sysdb::ipdms::STIF, sysdb::kbdy::kStifStart);
    for (std::int32_t k = 1; k <= 6; ++k) stif(k) = static_cast<float>(10 * k + c.ibdy);
    c.rbdy(sysdb::irbdy::kStiffnessGiven) = 1;
  }
  FRSKIP(0);
}

TEST_F(ReresWTest, OneCorrectedBodyPerSystem) {
  BodyGroupReaders readers = default_body_group_readers();
  // The entry numbers count from 1 and this array from 0.
  readers.entry[body_entry::kStiffness - 1] = stiffness;
  SequenceRoutines sequence = default_sequence_routines();
  // Reports success without work, since the geometry files of this test hold no panel data.
  sequence.init_nbc = [](ReaderContext&) { return 0; };
  const auto corrected = [](const std::string& name, const std::string& file) {
    return body(name, "1",
                "BODY LOCA DATA\n0 0 0\nHYDR STIF DATA\n1\nNONL BUOY CORR\nd1\nd2\n" + file +
                    "\n0 0 0 -5 5 MWL\n");
  };
  const std::string plain = body("B1", "1", "BODY LOCA DATA\n0 0 0\nHYDR STIF DATA\n1\n");
  // If the count were carried over, body 2 would get number 2 in the second run.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(read(plain + corrected("B2", "hull.gdf"), readers, sequence), 0);
    // Restarts with every reading of a system.
    EXPECT_EQ(ints(sysdb::ipdms::kNonlinearBuoyancy)(2), 1);
    EXPECT_EQ(ints(sysdb::ipdms::kNonlinearBuoyancy)(1), 0);
  }
  EXPECT_EQ(kbdy(2, sysdb::kbdy_nbc::kNbcRecord), 1);
  // The correction record comes first and the stiffness follows from word 9: for body 2, k = 1
  // gives 12 in word 9 and k = 6 gives 62 in word 14. Word 5 is ZMIN.
  const View1<float> record = reals(168);
  for (std::int32_t k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(record(8 + k), 10.0f * k + 2) << k;
  EXPECT_FLOAT_EQ(record(5), -5.0f);
  EXPECT_EQ(isys()(sysdb::isys::kNonlinearBuoyancyBodies), 1);

  clear_output();
  // Different files, so the name check passes and the limit of one body per system is what refuses
  // the reading.
  EXPECT_EQ(read(corrected("B1", "barge.gdf") + corrected("B2", "hull.gdf"), readers, sequence),
            -1);
  EXPECT_TRUE(shown("     *** ERROR ***  Only one body can use\n"
                    "          NONLINEAR BUOYANCY CORRECTION"));

  clear_output();
  // With the same file the second body already fails inside RERESW, on the name.
  EXPECT_LT(read(corrected("B1", "hull.gdf") + corrected("B2", "hull.gdf"), readers, sequence),
            0);
  EXPECT_TRUE(shown("File name is not unique"));
  EXPECT_TRUE(shown(" *** ERROR ***  in reading RESTORING WAVE data\n      for body B2"));
}

}  // namespace
}  // namespace orva::nonlinear_buoyancy_test
