/*
 * Checks the word positions of a catenary line's records from three sides. The first test compares
 * them with sums worked out by hand for a small and a larger line, the second with the positions
 * the data base layout gives for the same words, and the third damages valid records in one place
 * at a time and expects a refusal. The records come from CatTestRecords, which builds both arrays
 * from a CatTestSpec.
 */
#include "lines/catenary_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "lines/catenary_test_records.h"
#include "runadmin/sysdb_positioning.h"

namespace orva::catenary_record_test {
namespace {

using test_support::CatTestBuoy;
using test_support::CatTestRecords;
using test_support::CatTestSegment;
using test_support::CatTestSpec;

TEST(CatenaryRecord, WordsAsTheReaderLaysThemOut) {
  // NPTH 20, NPTV 1, one segment: P = 101 and 130 real words.
  CatTestRecords one(CatTestSpec{});
  CatenaryRecord rec;
  ASSERT_TRUE(catenary_record(View1<const std::int32_t>(one.k), 130, rec));
  // p is NPTH + NPTV + 4 NPTH NPTV = 20 + 1 + 80, the distances and the four ordinate blocks; the
  // words after the table are counted from it.
  const std::int32_t p = 101;
  EXPECT_EQ(rec.T0(), p + 15);
  EXPECT_EQ(rec.tmax(), p + 16);
  EXPECT_EQ(rec.thmin(), p + 17);
  EXPECT_EQ(rec.slope(), p + 20);
  EXPECT_EQ(rec.segment(CatSegmentData::SLENG, 1), p + 21);
  EXPECT_EQ(rec.segment(CatSegmentData::CDL, 1), p + 29);
  EXPECT_EQ(rec.real_words(), 130);
  EXPECT_EQ(rec.dist_v(1), 35);
  EXPECT_EQ(rec.ordinate(CatOrdinate::ANGLE, 1, 1), 35 + 2 * 20 + 1);
  // One real word fewer than the layout needs is enough for a refusal.
  EXPECT_FALSE(catenary_record(View1<const std::int32_t>(one.k), 129, rec));

  // Three segments, one with an elongation curve of 4 points, two buoys of 3 and 5 points.
  CatTestSpec spec;
  spec.nptv = 3;
  spec.segments = {CatTestSegment{.nel = 5},
                   CatTestSegment{.nel = 7, .buoy = 2, .tensions = {0, 1, 2, 3}, .strains = {0, 1, 2, 3}},
                   CatTestSegment{.nel = 9, .buoy = 1}};
  spec.buoys = {CatTestBuoy{{0, 1, 2}, {0, 1, 2}}, CatTestBuoy{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}};
  spec.save = 1;
  CatTestRecords three(spec);
  ASSERT_TRUE(catenary_record(View1<const std::int32_t>(three.k),
                              static_cast<std::int32_t>(three.r.size()), rec));
  // s2 is the single curve's 4 tensions and 4 strains. p3 = 263 puts T0 at word 278, the curves at
  // 311 and the buoy tables at 319, whose 2 * 3 + 2 * 5 = 16 words end the record at 334.
  const std::int32_t n = 3, s2 = 8, p3 = 20 + 3 + 4 * 60;
  EXPECT_EQ(rec.NNEL, 21);
  EXPECT_EQ(rec.largest_nfz, 5);
  EXPECT_EQ(rec.nfz(2), 12 + 4 * n + 2);
  EXPECT_EQ(rec.profile_start(), 2 + 4 * n + 14);
  EXPECT_EQ(rec.profile_flag(), 2 + 4 * n + 16);
  EXPECT_EQ(rec.curves(), p3 + 21 + 9 * n);
  EXPECT_EQ(rec.buoys(), p3 + 21 + 9 * n + s2);
  EXPECT_EQ(rec.real_words(), p3 + 9 * n + s2 + 20 + 2 * 3 + 2 * 5);
  // A profile holds 4 vectors of 21 + 1 values, 88 words. Level 2 starts behind the 20 points of
  // level 1, at 1760 + 1.
  EXPECT_EQ(rec.profile(2, 1), 20 * 4 * 22 + 1);
  EXPECT_EQ(rec.profile_store_words(), 3 * 20 * 4 * 22);
}

// The data base's words of a line (sysdb kelm/relm) and this layout place the same words.
TEST(CatenaryRecord, DataBaseWordsAreTheLayoutsWords) {
  namespace ke = sysdb::kelm;
  namespace re = sysdb::relm;
  struct Case {
    std::int32_t npth, nptv, nsegm, nbuoy;
    std::int32_t ip1, distv, force, ang, thmin;  // counted by hand
  };
  // In the first case the tension block starts at 14 + 20 + 3 + 1 = 38, and the angle block two
  // blocks of 60 words later, at 158.
  for (const Case c :
       {Case{20, 3, 3, 2, 28, 35, 38, 158, 280}, Case{2, 1, 1, 0, 18, 17, 18, 22, 28}}) {
    SCOPED_TRACE(c.npth * 1000 + c.nptv);
    // curve_words and buoy_words stay 0 here, which is harmless because none of the positions
    // compared below depends on them.
    const CatenaryRecord rec{.NPTH = c.npth, .NPTV = c.nptv, .NSEGM = c.nsegm, .NBUOY = c.nbuoy};
    // The hand count comes first and the layout second: a slip shared by the data base words and
    // this layout would still show against the hand count.
    EXPECT_EQ(ke::ip1_word(c.nsegm, c.nbuoy).position(), c.ip1);
    EXPECT_EQ(ke::ip1_word(c.nsegm, c.nbuoy).position(), rec.profile_start());
    EXPECT_EQ(ke::neltot_word(c.nsegm, c.nbuoy).position(), rec.element_count());
    EXPECT_EQ(ke::icpro_word(c.nsegm, c.nbuoy).position(), rec.profile_flag());
    EXPECT_EQ(re::distv_word(c.npth).position(), c.distv);
    EXPECT_EQ(re::distv_word(c.npth).position(), rec.dist_v(1));
    EXPECT_EQ(re::force_word(c.npth, c.nptv).position(), c.force);
    EXPECT_EQ(re::force_word(c.npth, c.nptv).position(), rec.ordinate(CatOrdinate::TENSION, 1, 1));
    EXPECT_EQ(re::damp_word(c.npth, c.nptv).position(), rec.ordinate(CatOrdinate::DAMPING, 1, 1));
    EXPECT_EQ(re::ang_word(c.npth, c.nptv).position(), c.ang);
    EXPECT_EQ(re::ang_word(c.npth, c.nptv).position(), rec.ordinate(CatOrdinate::ANGLE, 1, 1));
    EXPECT_EQ(re::stiffness_word(c.npth, c.nptv).position(),
              rec.ordinate(CatOrdinate::STIFFNESS, 1, 1));
    EXPECT_EQ(re::axial_stiffness_word(c.npth, c.nptv).position(), rec.T0());
    EXPECT_EQ(re::thmin_word(c.npth, c.nptv).position(), c.thmin);
    EXPECT_EQ(re::thmin_word(c.npth, c.nptv).position(), rec.thmin());
    // The last angle is the last word the characteristic's readers check for.
    EXPECT_EQ(re::kDistH.position() - 1 + re::through_angles(c.npth, c.nptv),
              rec.ordinate(CatOrdinate::ANGLE, c.nptv, c.npth));
  }
}

// A new rule in catenary_record needs an entry in this list, one that breaks that rule and leaves
// the rest of the record as built.
TEST(CatenaryRecord, CountsThatDoNotHoldAreRefused) {
  using Fault = std::function<void(CatTestRecords&)>;
  const auto word = [](CatTestRecords& t, std::int32_t w) -> std::int32_t& { return View1{t.k}(w); };
  const std::vector<Fault> faults = {
      [&](CatTestRecords& t) { word(t, 5) = 10; },                     // NPTV
      [&](CatTestRecords& t) { word(t, 4) = 1; },                      // NPTH
      [&](CatTestRecords& t) { word(t, 10) = 0; },                     // no segment
      [&](CatTestRecords& t) { word(t, t.rec.nel(1)) = 0; },           // no element
      [&](CatTestRecords& t) { word(t, t.rec.nea(1)) = 1; },           // a curve of one point
      [&](CatTestRecords& t) { word(t, 11) = 4; },                     // curve words
      [&](CatTestRecords& t) { word(t, t.rec.ibuoy(1)) = 1; },         // a buoy of none
      [&](CatTestRecords& t) { word(t, t.rec.element_count()) = 19; }, // elements, saved
      [](CatTestRecords& t) { t.k.resize(t.k.size() - 1); },           // integer record short
      [](CatTestRecords& t) { t.r.resize(t.r.size() - 1); },           // real record short
  };
  for (std::size_t i = 0; i < faults.size(); ++i) {
    CatTestSpec spec;
    // The element count is compared with the sum of NEL only when the profile flag is 1, so
    // without saved profiles that fault would go unnoticed.
    spec.save = 1;
    // Fresh records for each fault, so that one change cannot hide behind the one before it.
    CatTestRecords t(spec);
    faults[i](t);
    CatenaryRecord rec;
    EXPECT_FALSE(catenary_record(View1<const std::int32_t>(t.k), static_cast<std::int32_t>(t.r.size()), rec))
        << i;
  }
}

}  // namespace
}  // namespace orva::catenary_record_test
