/*
 * Runs the three checks on small hand-filled arrays and compares ierr, the printed text and the
 * source number stored in the application record. The fixture registers three body names in the
 * identifier map, gives B2 two transfer-function records, and offers helpers that write single
 * words or whole records by position. Each test then sets the body words that lead into the branch
 * it wants. The print output gathers in the base fixture, so it is cleared between cases within
 * one test.
 */
#include "sysdesc/wave_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/format.h"
#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva::wave_checks_test {
namespace {

namespace ns = ORVA_NAMESPACE;
constexpr std::int32_t kLpu = 6;
// The record length has to exceed the highest body word the tests set, which is 143.
constexpr std::int32_t kNikbdy = 200;
constexpr std::int32_t kNikdwt = sysdb::kdwt::kWords;
constexpr std::int32_t kNikdhf = 4;

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search restarts one character after each hit, so overlapping occurrences would count too.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Bodies B1 (under test) and B2 (the source, with transfer functions at wave points 7 and 8;
// point 7 lacks "Y_vel" and "Elev.").
class WaveChecksTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t ierr = 0, id = 0;
    INIT_MAP(ns::kNamespaceCount, ierr);
    INIT_NAMESPACE(ns::kBodies, 4, 2, 0, ierr);
    // The order of registration gives the body numbers: B2 becomes 2, the number later expected in
    // the application record. B3 keeps zero words and so stands for a body without transfer
    // functions.
    for (const char* b : {"B1", "B2", "B3"}) ADD_ID(b, id, ns::kBodies, ierr);
    ASSERT_EQ(ierr, 0);
    // Word 130 is the number of transfer-function records of B2 and word 131 the position of the
    // first one, counted from 1.
    kbdy(2, 130) = 2;
    kbdy(2, 131) = 1;
    trf(1, 7, {1, 0, 1, 0});
    trf(2, 8, {1, 1, 1, 1});
  }
  std::int32_t& kbdy(std::int32_t b, std::int32_t w) {
    // Bodies and words both count from 1: word 130 of body 2 is element 200 + 129 = 329.
    return ikbdy_.at(static_cast<std::size_t>((b - 1) * kNikbdy + w - 1));
  }
  void trf(std::int32_t r, std::int32_t point, std::vector<std::int32_t> components) {
    namespace kt = sysdb::kdwt;
    const auto base = static_cast<std::size_t>((r - 1) * kNikdwt);
    const auto rec = layout::record_view(
        kt::kLayout, View1<std::int32_t>(std::span<std::int32_t>(kdwt_).subspan(base, kNikdwt)));
    rec(kt::kPoint) = point;
    for (std::size_t k = 0; k < 4; ++k) {
      // The flags follow the order of kComponents, so {1, 0, 1, 0} leaves out the second, Y_vel,
      // and the fourth, Elev.
      rec.at(kt::kVelocityXGiven, static_cast<std::int32_t>(k)) = components.at(k);
    }
  }
  // An application record at kdwa_ position q naming `source` with the given points.
  void application(std::int32_t q, const std::string& source, std::vector<std::int32_t> points) {
    const std::size_t at = static_cast<std::size_t>(q - 1);
    // Word 1 holds the number of points, words 2 and 3 the name, word 6 the source number the
    // check fills in, and the points start at word 7. For q = 11 the first point is element 16.
    kdwa_.at(at) = static_cast<std::int32_t>(points.size());
    pack_text(source, std::span<std::int32_t>(kdwa_).subspan(at + 1, 2));
    for (std::size_t t = 0; t < points.size(); ++t) kdwa_.at(at + 6 + t) = points[t];
  }
  std::int32_t ckdwaa() {
    std::int32_t ierr = 0;
    CKDWAA(1, 3, kNikbdy, ikbdy_, kdwa_, kNikdwt, kdwt_, kLpu, ierr);
    return ierr;
  }

  std::vector<std::int32_t> ikbdy_ = std::vector<std::int32_t>(3 * kNikbdy, 0);
  std::vector<std::int32_t> kdwa_ = std::vector<std::int32_t>(40, 0);
  std::vector<std::int32_t> kdwt_ = std::vector<std::int32_t>(2 * kNikdwt, 0);
};

TEST_F(WaveChecksTest, SmallBodyWithOneCompletePointGetsItsSource) {
  kbdy(1, 5) = 3;
  kbdy(1, 143) = 1;
  application(1, "B2", {8});
  EXPECT_EQ(ckdwaa(), 0);
  // Element 5 is word 6 of the record at position 1, and 2 is the number of B2.
  EXPECT_EQ(kdwa_[5], 2);
  EXPECT_EQ(output(), "");
  // A body of type 1 without slender elements needs nothing, whatever its gate.
  kbdy(1, 5) = 1;
  std::int32_t ierr = 0;
  // An empty element array will do because body 1 has a slender count of 0 and the loop does not
  // run.
  CKEWAA(1, 3, kNikbdy, ikbdy_, kdwa_, kNikdwt, kdwt_, kNikdhf, {}, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
}

TEST_F(WaveChecksTest, SmallBodyFaultsStopTheCheck) {
  struct Case {
    const char* source;
    std::vector<std::int32_t> points;
    std::string text;
    std::int32_t label;
  };
  const Case cases[] = {
      {"B2", {8, 8}, "ERROR: Diff. wave appl. Max. numb. of ref. points is 1", 5},
      {"B1", {8}, "ERROR: Specified body: B1       does not exist", 1},
      {"B3", {8}, "ERROR: No diffr. wave trf. found for body: B3      ", 2},
      {"B2", {9}, "ERROR: Referenced diff. wave point   9 not found", 3},
      {"B2", {7}, "ERROR: TRF. for Y_vel, diff.wave point   7 not found", 4},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.text);
    clear_output();
    kbdy(1, 5) = 3;
    // Position 3 instead of 1 makes an error in the step between positions and offsets show up.
    kbdy(1, 143) = 3;
    // Clears the source number that an earlier case may have stored.
    std::fill(kdwa_.begin(), kdwa_.end(), 0);
    application(3, t.source, t.points);
    EXPECT_EQ(ckdwaa(), -1);
    // The whole output is compared, so a second message would fail the case: point 7 also lacks
    // Elev., but only Y_vel may appear.
    EXPECT_EQ(output(), "\n " + pad(t.text, 70) +
                            "\n\n *** ERROR RETURN FROM ROUTINE - CKDWAA\n *** AT OR NEAR LABEL" +
                            fmt_i(t.label, 5) + ", IERR =   -1   ***\n\n");
  }
}

TEST_F(WaveChecksTest, SlenderElementsReportEveryFaultAndGoOn) {
  kbdy(1, 5) = 1;
  kbdy(1, 143) = 1;
  kbdy(1, 82) = 3;
  kbdy(1, 83) = 1;
  // Element 1: point 7 lacks two components; element 2: two complete points; element 3: a
  // point the source does not have. The records fill the array exactly, the application
  // position in word 4 of each.
  std::vector<std::int32_t> kdhf(3 * kNikdhf, 0);
  kdhf[3] = 1;
  // Application records lie ten words apart, at 1, 11 and 21, which leaves room for the eight
  // words of the longest one.
  kdhf[kNikdhf + 3] = 11;
  kdhf[2 * kNikdhf + 3] = 21;
  application(1, "B2", {7});
  application(11, "B2", {8, 8});
  application(21, "B2", {9});
  std::int32_t ierr = 0;
  CKEWAA(1, 3, kNikbdy, ikbdy_, kdwa_, kNikdwt, kdwt_, kNikdhf, kdhf, kLpu, ierr);
  // Two missing components of point 7 and one absent point 9 make three faults; element 2 adds
  // none.
  EXPECT_EQ(ierr, -3);
  const std::string out = output();
  EXPECT_EQ(count_of(out, "ERROR: TRF. for Y_vel, diff.wave point   7 not found"), 1u);
  EXPECT_EQ(count_of(out, "ERROR: TRF. for Elev., diff.wave point   7 not found"), 1u);
  EXPECT_EQ(count_of(out, "ERROR: Referenced diff. wave point   9 not found"), 1u);
  EXPECT_EQ(count_of(out, "ERROR: TRF."), 2u);
  // Label 3 belongs to the absent point of element 3, the last fault found.
  EXPECT_NE(out.find(" *** AT OR NEAR LABEL    3, IERR =   -3   ***"), std::string::npos) << out;
  EXPECT_EQ(kdwa_[10 + 5], 2);
}

TEST_F(WaveChecksTest, NewmanDampingNeedsDriftForces) {
  const std::int32_t nirbdy = 70;
  std::vector<std::int32_t> irbdy(3 * nirbdy, 0);
  // Element 43 is word 44, the damping method; 2 selects Newman's. The drift-force word stays 0,
  // so all three bodies are at fault.
  for (std::int32_t b = 0; b < 3; ++b) irbdy[static_cast<std::size_t>(b * nirbdy + 43)] = 2;
  std::int32_t ierr = 0;
  CKDRDA(3, nirbdy, irbdy, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string out = output();
  EXPECT_EQ(count_of(out, "*** ERROR, Body <"), 3u);
  EXPECT_NE(out.find("\n " + pad("*** ERROR, Body <B2      >", 70) +
                     "\n     WAVE DRIFT DAMPING data (Newman's method)\n"
                     "     are NOT allowed at input file because\n"
                     "     WAVE DRIFT FORCE coefficients have NOT been read\n"),
            std::string::npos)
      << out;
  // With drift forces read, or another damping method, nothing is reported.
  clear_output();
  // Element 26 is word 27, the drift-force word. A nonzero value there is enough to pass, with the
  // damping method unchanged.
  for (std::int32_t b = 0; b < 3; ++b) irbdy[static_cast<std::size_t>(b * nirbdy + 26)] = 1;
  ierr = 0;
  CKDRDA(3, nirbdy, irbdy, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::wave_checks_test
