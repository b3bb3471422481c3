/*
 * Calls the four group writers with small hand-packed DATA arrays and reads back the card images
 * they leave in a VectorSink. DATA starts with the frequencies, then the directions in radians,
 * then the coefficient blocks, and a block's place is a position counted from 1, with 0 for a
 * degree of freedom that has none. A test finds a block by its heading and reads rows at fixed
 * offsets below it, so a change in the number of heading lines breaks these tests. Refused groups
 * must return -1 and leave the sink empty.
 */
#include "syswriter/transfer_writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/test_support.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::transfer_writers_test {
namespace {

using body_store_test::BodyStorage;

using body_store_test::numbers;
using body_store_test::rtrimmed;

// Index of the first line equal to `text` (trailing blanks ignored), or -1.
long find_line(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Leading blanks still count, which is why the direction titles searched for below begin with
    // one.
    if (rtrimmed(lines[i]) == text) return static_cast<long>(i);
  }
  return -1;
}

class TransferWriters : public test_support::FolderConsoleTest {
 protected:
  // Supplies the TXT words and, for WRQTF, the index and status tables.
  BodyStorage store;
  // Back at 0 for every test, since the framework builds a new fixture each time; tests that
  // expect a refusal pass a local status instead.
  int ierr = 0;
};

TEST_F(TransferWriters, DirectionsAreSortedAndPhasesTakenInDegrees) {
  const float pi = 3.1415927f;
  // One frequency; directions 90, 0 and 180 degrees in stored order; surge block at 5.
  const std::vector<float> data = {0.5f, pi / 2, 0.0f, pi, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
  const std::int32_t ipos[] = {5, 0, 0, 0, 0, 0};
  for (const std::int32_t mode : {1, 2}) {
    VectorSink out;
    WRTRAN(mode, store.slot(780), data, 3, 1, ipos, 0, 4, 9.81f, 100.0f, out, 6, ierr);
    ASSERT_EQ(ierr, 0);
    const std::string title = mode == 1 ? " WAVE DIRECTIONS FORCE TRANSFER FUNCTIONS"
                                        : " WAVE DIRECTIONS MOTION TRANSFER FUNCTIONS";
    const long d = find_line(out.lines, title);
    ASSERT_GE(d, 0);
    const std::string dirs[] = {"       1        0.00000", "       2        90.0000",
                                "       3        180.000"};
    for (int n = 0; n < 3; ++n) EXPECT_EQ(rtrimmed(out.lines[d + 3 + n]), dirs[n]);
    const long b = find_line(
        out.lines, mode == 1 ? "SURGE FORCE TRANSFER FUNCTION" : "SURGE MOTION TRANSFER FUNCTION");
    ASSERT_GE(b, 0);
    // Three rows at b + 3 to b + 5 end the output, so the five degrees of freedom whose position
    // is 0 must write nothing.
    ASSERT_EQ(out.lines.size(), static_cast<std::size_t>(b + 2 + 3 + 1));
    // Ordered direction 1 is the stored second (0 - 1i), then -1 + 0i, then 0 + 0i.
    const std::string phases[] = {"    -90.00", "    180.00", "      0.00"};
    const double ampl[] = {1, 1, 0};
    for (int n = 0; n < 3; ++n) {
      const std::string l = rtrimmed(out.lines[b + 3 + n]);
      // The phase is compared as text in the last ten columns, which fixes its two decimals and
      // the sign of 180 as well as its value.
      EXPECT_EQ(l.substr(l.size() - 10), phases[n]) << n;
      const std::vector<double> v = numbers(l);
      ASSERT_EQ(v.size(), 4u);
      EXPECT_EQ(v[0], n + 1);
      EXPECT_EQ(v[2], ampl[n]);
    }
  }
}

// A component too large to square in single precision has a finite modulus, written as it is;
// one whose modulus is beyond single precision refuses the group instead of writing Infinity.
TEST_F(TransferWriters, AmplitudesOfLargeComponents) {
  struct Case {
    float re, im;
    double ampl;  // the modulus, to the four digits written; 0: refused
  };
  // The square of 1.22e22 is about 1.5e44, past the single precision limit of 3.4e38, though the
  // modulus itself fits. The last case has a modulus of about 4.2e38, which does not fit.
  const Case cases[] = {{1.22e22f, 0.0f, 1.22e22}, {0.0f, -3.0e20f, 3.0e20},
                        {3.0e20f, 4.0e20f, 5.0e20}, {3.0e38f, 3.0e38f, 0}};
  // Sway starts at word 3, after one frequency and one direction.
  const std::int32_t ipos[] = {0, 3, 0, 0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.re);
    const std::vector<float> data = {0.5f, 0.0f, c.re, c.im};
    VectorSink out;
    int status = 0;
    WRTRAN(1, store.slot(780), data, 1, 1, ipos, 0, 4, 9.81f, 100.0f, out, 6, status);
    if (c.ampl == 0) {
      EXPECT_EQ(status, -1);
      EXPECT_TRUE(out.lines.empty());
      continue;
    }
    ASSERT_EQ(status, 0);
    const long b = find_line(out.lines, "SWAY FORCE TRANSFER FUNCTION");
    ASSERT_GE(b, 0);
    const std::vector<double> v = numbers(out.lines.at(static_cast<std::size_t>(b + 3)));
    ASSERT_EQ(v.size(), 4u);
    // Four written digits leave a rounding error of at most 5e-4 of the value, reached when the
    // leading digit is 1.
    EXPECT_NEAR(v[2], c.ampl, 5e-4 * c.ampl);
  }
}

TEST_F(TransferWriters, EqualDirectionsKeepTheirStoredOrder) {
  // Stored: 30, 10, 30, 10 degrees; the drift values tell the directions apart.
  const float r = 3.1415927f / 180;
  // Both 30s come from the same product, as do both 10s, so the ties are exact in single
  // precision.
  const std::vector<float> data = {1.0f, 30 * r, 10 * r, 30 * r, 10 * r, 1, 2, 3, 4};
  // The flag in idof asks for surge and ipos tells where its block starts, word 6 after one
  // frequency and four directions.
  const std::int32_t ipos[] = {6, 0, 0, 0, 0, 0}, idof[] = {1, 0, 0, 0, 0, 0};
  VectorSink out;
  WRDRFO(store.slot(1500), data, 4, 1, ipos, 0, idof, 4, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const long b = find_line(out.lines, "SURGE WAVE DRIFT COEFFICIENTS");
  ASSERT_GE(b, 0);
  // Sorting gives 10, 10, 30, 30, whose stored places are 2, 4, 1, 3; a sort that is not stable
  // could swap either pair.
  const double expected[] = {2, 4, 1, 3};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(numbers(out.lines[b + 3 + n])[2], expected[n]);
}

// Complex element M of a block holds (M, -M).
std::vector<float> qtf_data(std::int32_t nw, std::int32_t nd, std::int32_t nelem) {
  // The list values are filler, because the QTF tests check index columns and coefficients.
  std::vector<float> data(static_cast<std::size_t>(nw + nd), 0.5f);
  // Since the value equals its place in the block, a wrongly addressed element shows which one was
  // read instead.
  for (std::int32_t m = 1; m <= nelem; ++m) {
    data.push_back(static_cast<float>(m));
    data.push_back(static_cast<float>(-m));
  }
  return data;
}

TEST_F(TransferWriters, QtfLinesFollowTheUpperTriangle) {
  store.kbdy()(body_store::BodyIdx::kQtfDofs) = 8;      // surge block after 4 + 3 lists
  // Heave is offset 2 from the surge entry here, but index 3 in the status table, where surge is
  // index 1.
  store.kbdy().at(body_store::BodyIdx::kQtfDofs, 2) = 8;  // heave shares it
  store.irbdy().at(body_store::BodyStat::kQtf, 1) = 1;
  store.irbdy().at(body_store::BodyStat::kQtf, 3) = 1;
  store.kbdy()(body_store::BodyIdx::kQtfMode) = 1;
  struct Case {
    std::int32_t nd2, nw2, lines;
  };
  // Three directions give 6 upper-triangle pairs and four frequencies give 10, hence 60 lines;
  // with second counts of 1 there are 3 x 4 = 12. The data holds exactly that many elements.
  for (const Case c : {Case{3, 4, 60}, Case{1, 1, 12}}) {
    const std::vector<float> data = qtf_data(4, 3, c.lines);
    VectorSink out;
    WRQTF(store.slot(2340), data, 3, c.nd2, 4, c.nw2, {}, 0, 0, 0, store.span<std::int32_t>(20),
          store.span<std::int32_t>(21), 4, out, 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (const char* dof :
         {"SURGE QUADRATIC TRANSFER FUNCTION", "HEAVE QUADRATIC TRANSFER FUNCTION"}) {
      const long b = find_line(out.lines, dof);
      ASSERT_GE(b, 0) << dof;
      // The enumeration the packed storage follows: direction pairs, then frequency pairs, each
      // upper triangle unless its second count is 1.
      std::int32_t k = 0;
      for (std::int32_t id1 = 1; id1 <= 3; ++id1) {
        // With a second count of 1 the inner loop must start at 1, or directions 2 and 3 would
        // yield no line at all.
        for (std::int32_t id2 = c.nd2 == 1 ? 1 : id1; id2 <= c.nd2; ++id2) {
          for (std::int32_t iw1 = 1; iw1 <= 4; ++iw1) {
            for (std::int32_t iw2 = c.nw2 == 1 ? 1 : iw1; iw2 <= c.nw2; ++iw2) {
              ++k;
              // k is already counted up here, so the first row is read at b + 3.
              const std::vector<double> v = numbers(out.lines[b + 2 + k]);
              ASSERT_EQ(v.size(), 6u);
              const std::vector<double> want = {double(id1), double(id2), double(iw1),
                                                double(iw2), double(k),   double(-k)};
              EXPECT_EQ(v, want) << dof << " line " << k;
            }
          }
        }
      }
      EXPECT_EQ(k, c.lines);
      // The row after the block must be a rule, unless this block ends the output. Without this
      // check a surplus data row would go unnoticed.
      if (b + 3 + k < static_cast<long>(out.lines.size())) {
        EXPECT_EQ(out.lines[b + 3 + k].substr(0, 4), "'---");
      }
    }
  }
}

TEST_F(TransferWriters, QtfColumnCardsOnlyInTheRingingMode) {
  store.kbdy()(body_store::BodyIdx::kQtfDofs) = 4;
  store.irbdy().at(body_store::BodyStat::kQtf, 1) = 1;
  const std::vector<float> data = qtf_data(1, 2, 2);
  // Two records of five words; the 9 closing each lies beyond the four words a card takes and must
  // not appear.
  const std::vector<float> ring = {1, 2, 3, 4, 9, 5, 6, 7, 8, 9};
  // Mode 1 with columns held: no column cards.
  store.kbdy()(body_store::BodyIdx::kQtfMode) = 1;
  VectorSink m1;
  WRQTF(store.slot(2340), data, 2, 1, 1, 1, ring, 1, 2, 5, store.span<std::int32_t>(20),
        store.span<std::int32_t>(21), 4, m1, 6, ierr);
  EXPECT_EQ(find_line(m1.lines, "'  NCRING"), -1);
  EXPECT_EQ(rtrimmed(m1.lines[4]), "       2       1       1       1       1       0       1");
  // Mode 3 with columns: both records' first four words.
  store.kbdy()(body_store::BodyIdx::kQtfMode) = 3;
  VectorSink m3;
  WRQTF(store.slot(2340), data, 2, 1, 1, 1, ring, 1, 2, 5, store.span<std::int32_t>(20),
        store.span<std::int32_t>(21), 4, m3, 6, ierr);
  long c = find_line(m3.lines, "'  NCRING");
  ASSERT_GE(c, 0);
  EXPECT_EQ(numbers(m3.lines[c + 1]), std::vector<double>{2});
  EXPECT_EQ(numbers(m3.lines[c + 3]), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(numbers(m3.lines[c + 4]), (std::vector<double>{5, 6, 7, 8}));
  // Mode 3 without columns: NCOL 0 and one card of zeros, which the reader requires.
  VectorSink m0;
  WRQTF(store.slot(2340), data, 2, 1, 1, 1, {}, 0, 0, 0, store.span<std::int32_t>(20),
        store.span<std::int32_t>(21), 4, m0, 6, ierr);
  c = find_line(m0.lines, "'  NCRING");
  ASSERT_GE(c, 0);
  EXPECT_EQ(numbers(m0.lines[c + 1]), std::vector<double>{0});
  EXPECT_EQ(numbers(m0.lines[c + 3]), (std::vector<double>{0, 0, 0, 0}));
  // The rule directly after the zeros proves that a single card was written.
  EXPECT_EQ(rtrimmed(m0.lines[c + 4]), "'" + std::string(57, '-'));
  EXPECT_EQ(ierr, 0);
}

TEST_F(TransferWriters, NewmanDampingInStoredOrder) {
  // Two frequencies, directions 20 and 10 degrees (stored order kept), B22 block at 5.
  const float r = 3.1415927f / 180;
  const std::vector<float> data = {0.3f, 0.6f, 20 * r, 10 * r, 1, 2, 3, 4};
  const std::int32_t ipos[] = {0, 0, 0, 0, 5, 0, 0, 0, 0};
  VectorSink out;
  WRWAD2(store.slot(2220), data, 2, 2, 0, ipos, 1, 4, out, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const long d = find_line(out.lines, " WAVE DIRECTIONS DAMPING COEFFICIENTS");
  // The first listed direction stays 20 although 10 follows, unlike in WRTRAN and WRDRFO, which
  // sort.
  EXPECT_EQ(numbers(out.lines[d + 3])[1], 20.0);
  const long b = find_line(out.lines, "B22 DRIFT DAMPING COEFFICIENTS");
  ASSERT_GE(b, 0);
  // (e, i) -> DATA(5 + (e - 1) + 2 (i - 1)).
  const double want[][3] = {{1, 1, 1}, {1, 2, 3}, {2, 1, 2}, {2, 2, 4}};
  // Frequency 1 with direction 2 reads DATA(5 + 0 + 2) = DATA(7) = 3, so the frequency runs
  // fastest in storage.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(numbers(out.lines[b + 3 + k]), (std::vector<double>(want[k], want[k] + 3)));
  }
  // The four rows end the output, with no rule after them.
  EXPECT_EQ(out.lines.size(), static_cast<std::size_t>(b + 3 + 4));
}

TEST_F(TransferWriters, BlocksOutsideTheDataRefuseTheGroup) {
  const std::vector<float> data = {0.5f, 0.0f, 1, 0};
  const std::int32_t ipos[] = {0, 0, 3, 0, 0, 0}, idof[] = {0, 0, 1, 0, 0, 0};
  VectorSink a, b;
  int s1 = 0, s2 = 0;
  // Two frequencies and one direction make a complex block four words long, so heave at 3 would
  // run to word 6 of a DATA of 4.
  WRTRAN(1, store.slot(780), data, 1, 2, ipos, 0, 4, 9.81f, 100, a, 6, s1);
  const std::int32_t zero[] = {0, 0, 0, 0, 0, 0};
  // Here idof asks for heave, but its position is 0.
  WRDRFO(store.slot(1500), data, 1, 1, zero, 0, idof, 4, b, 6, s2);
  EXPECT_EQ(s1, -1);
  EXPECT_EQ(s2, -1);
  EXPECT_TRUE(a.lines.empty());
  EXPECT_TRUE(b.lines.empty());
  EXPECT_TRUE(shown("WRTRAN"));
  EXPECT_TRUE(shown("WRDRFO"));
}

}  // namespace
}  // namespace orva::transfer_writers_test
