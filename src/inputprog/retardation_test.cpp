/*
 * Checks the path from damping to retardation functions and back against a body whose added mass,
 * damping and kernel have closed forms. Some tests call the transforms directly: FORW turns
 * damping into a time function, CUTRET shortens it and BACK returns to frequencies. The others
 * fill arrays 73 and 74 of a body storage, type the answers to RETARD's questions and read the
 * result from stored arrays, console output or "mada.txt". CMADAM works on what RETARD has stored,
 * so its test runs RETARD first.
 */
#include "inputprog/retardation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "inputprog/closed_form_body_test_support.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::retardation {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
using closed_form_body::added_mass;
using closed_form_body::damping;
using closed_form_body::kernel;
using closed_form_body::kPi;

// Scale of the kernel tolerances. They are fractions of this peak, not of the local value, because
// the kernel passes through zero.
const double kK0 = kernel(0.0);     // 282.09
// Scale of the damping tolerances: 0.005 * 367.88 is about 1.84.
const double kPeak = damping(1.0);  // 367.88

// Parallel columns of frequency in rad/s, added mass and damping; entry i of all three belongs to
// one frequency, so the lengths must agree.
struct Table {
  std::vector<float> w, a, b;
};
// Frequencies run from dw to n * dw without zero: 80 steps of 0.05 end at 4.0. Values are computed
// in double and narrowed when stored.
Table closed_form_table(int n, double dw) {
  Table t;
  for (int k = 1; k <= n; ++k) {
    const double w = dw * k;
    t.w.push_back(static_cast<float>(w));
    t.a.push_back(static_cast<float>(added_mass(w)));
    t.b.push_back(static_cast<float>(damping(w)));
  }
  return t;
}

// The frequency table of the body storage, filled with `t` for `nterm` terms (below).
void fill_table(body_store_test::BodyStorage& s, const Table& t, I32 nterm);

class Retardation : public test_support::FolderConsoleTest {
 protected:
  // RETARD on one closed-form term of 80 frequencies (step 0.05), with the answers typed; the
  // count of retardation terms comes back in `nret`, the status.
  I32 retard_closed_form(body_store_test::BodyStorage& s, const char* answers, I32& nret) {
    // RETARD finds the table in the storage, so it must be filled first, and its 80 frequencies
    // must match the count passed below.
    fill_table(s, closed_form_table(80, 0.05), 1);
    type(answers);
    I32 ifile = 0, iresu = 0, ierr = 0;
    RETARD(s.iwa(), 80, 1, status_words(s), nret, ifile, iresu, 6, 6, ierr);
    return ierr;
  }
  // Shares the fixture's words and does not copy them, so what RETARD leaves there can be handed
  // on to CMADAM.
  static std::span<I32> status_words(body_store_test::BodyStorage& s) {
    return {s.stat().data(), static_cast<std::size_t>(s.stat().size())};
  }
};

TEST_F(Retardation, ForwardTransformGivesTheClosedFormKernel) {
  const Table t = closed_form_table(80, 0.05);
  for (const float dt : {0.5f, 0.1f}) {
    std::vector<float> r(kRetardationFftLength + 2);
    I32 ierr = 0;
    FORW(80, t.w, t.b, 1, 1, dt, kRetardationFftLength, r, 6, ierr);
    ASSERT_EQ(ierr, 0);
    const View1<const float> rv{std::span<const float>(r)};
    // The value at time zero is stored halved, 141.05 for a kernel of 282.09, like the end weight
    // of the trapezoidal rule; later values are stored whole.
    EXPECT_NEAR(rv(1), kK0 / 2.0, 0.005 * kK0) << dt;
    // Value m + 1 belongs to time m * dt: at dt 0.5, value 31 is the kernel at 15 s.
    for (I32 m = 1; m * dt <= 15.0f; ++m) {
      EXPECT_NEAR(rv(m + 1), kernel(m * dt), 0.005 * kK0) << "dt " << dt << " m " << m;
    }
  }
}

TEST_F(Retardation, CutFunctionSumsToZeroAndTransformsBackToTheDamping) {
  const Table t = closed_form_table(80, 0.05);
  std::vector<float> r(kRetardationFftLength + 2);
  // ncut goes in as the full length and comes back as the number of values kept.
  I32 ierr = 0, ncut = kRetardationFftLength;
  FORW(80, t.w, t.b, 1, 1, 0.1f, kRetardationFftLength, r, 6, ierr);
  CUTRET(r, kRetardationFftLength, ncut, 6, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_GT(ncut, 1);
  ASSERT_LT(ncut, kRetardationFftLength);
  // With the first value halved, the plain sum is the time integral divided by dt. It is zero
  // because the damping vanishes at zero frequency.
  double sum = 0.0;
  for (I32 k = 0; k < ncut; ++k) sum += r.at(static_cast<std::size_t>(k));
  EXPECT_NEAR(sum, 0.0, 1e-3 * kK0);
  std::vector<float> om(100), da(100), b(100);
  // From 0.048 to 4.8 rad/s, a fifth beyond the table's end at 4.0, where the damping must come
  // back close to zero.
  for (int k = 1; k <= 100; ++k) om.at(k - 1) = static_cast<float>(k * 1.2 * 4.0 / 100.0);
  BACK(0.1f, r, ncut, 100, om, da, b, 6, ierr);
  ASSERT_EQ(ierr, 0);
  for (int k = 0; k < 100; ++k) EXPECT_NEAR(b.at(k), damping(om.at(k)), 0.005 * kPeak) << k;
  // A function zero everywhere keeps one value 0.
  std::vector<float> z(kRetardationFftLength + 2, 0.0f);
  ncut = kRetardationFftLength;
  CUTRET(z, kRetardationFftLength, ncut, 6, ierr);
  EXPECT_EQ(ncut, 1);
}

TEST_F(Retardation, ALongTableGivesTheClosedFormKernel) {
  // 400 frequencies to the same last frequency as the 80 above: the table is sized from the
  // data, and the kernel is the closed form's at both time steps.
  const Table t = closed_form_table(400, 0.01);
  for (const float dt : {0.5f, 0.05f}) {
    std::vector<float> r(kRetardationFftLength + 2);
    I32 ierr = 0;
    FORW(400, t.w, t.b, 1, 1, dt, kRetardationFftLength, r, 6, ierr);
    ASSERT_EQ(ierr, 0) << dt;
    const View1<const float> rv{std::span<const float>(r)};
    EXPECT_NEAR(rv(1), kK0 / 2.0, 0.005 * kK0) << dt;
    for (I32 m = 1; m * dt <= 15.0f; ++m) {
      EXPECT_NEAR(rv(m + 1), kernel(m * dt), 0.005 * kK0) << "dt " << dt << " m " << m;
    }
  }
}

TEST_F(Retardation, NegativeDampingIsDroppedOnTheDiagonalOnly) {
  // A damping of -1 everywhere: zero on the diagonal, a negative kernel off it.
  std::vector<float> w(20), b(20, -100.0f), r(kRetardationFftLength + 2);
  for (int k = 0; k < 20; ++k) w.at(k) = 0.1f * (k + 1);
  I32 ierr = 0;
  // The two calls differ in the element indices alone, (1, 1) and then (1, 2), so these decide
  // whether negative damping is kept.
  FORW(20, w, b, 1, 1, 0.5f, kRetardationFftLength, r, 6, ierr);
  EXPECT_EQ(r.at(0), 0.0f);
  FORW(20, w, b, 1, 2, 0.5f, kRetardationFftLength, r, 6, ierr);
  EXPECT_LT(r.at(0), 0.0f);
}

TEST_F(Retardation, ShortTableGivesTheSameKernelAtBothTimeSteps) {
  // The table ends at 2.0 rad/s, where the damping is still a fifth of its peak; the Nyquist
  // frequency of DT 0.5 lies below four times that.
  const Table t = closed_form_table(40, 0.05);
  std::vector<float> r1(kRetardationFftLength + 2), r5(kRetardationFftLength + 2);
  I32 ierr = 0;
  FORW(40, t.w, t.b, 1, 1, 0.1f, kRetardationFftLength, r1, 6, ierr);
  FORW(40, t.w, t.b, 1, 1, 0.5f, kRetardationFftLength, r5, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(r1.at(0), r5.at(0), 0.01 * kK0);
  // Index 5 m at step 0.1 and index m at step 0.5 are the same time; the last pair, 150 and 30, is
  // 15 s.
  for (int m = 1; m <= 30; ++m) {
    EXPECT_NEAR(r1.at(static_cast<std::size_t>(5 * m)), r5.at(static_cast<std::size_t>(m)),
                0.01 * kK0)
        << m;
  }
}

// The fixture's body with the closed-form table as its array 73/74 element (1, 1).
void fill_table(body_store_test::BodyStorage& s, const Table& t, I32 nterm) {
  const I32 nf = static_cast<I32>(t.w.size());
  // Array 73 takes three words a term: row, column and start in array 74. Array 74 has the
  // frequencies once, then 2 * nf words a term.
  View1<I32> k73 = s.define<I32>(arr::kAddedMassEntries, 3 * nterm);
  View1<float> r74 = s.define<float>(arr::kAddedMassValues, nf + 2 * nf * nterm);
  for (I32 k = 1; k <= nf; ++k) r74(k) = t.w.at(static_cast<std::size_t>(k - 1));
  for (I32 e = 1; e <= nterm; ++e) {
    // With nf = 80, term 1 has added mass in words 81 to 160 and damping in 161 to 240; a second
    // term starts at 241.
    const I32 p = nf + 1 + 2 * nf * (e - 1);
    k73(3 * e - 2) = e;
    k73(3 * e - 1) = e;
    k73(3 * e) = p;
    for (I32 k = 1; k <= nf; ++k) {
      r74(p + k - 1) = t.a.at(static_cast<std::size_t>(k - 1));
      r74(p + nf + k - 1) = t.b.at(static_cast<std::size_t>(k - 1));
    }
  }
  s.kbdy()(body_store::BodyIdx::kAddedMassFrequencies) = nf;
  s.kbdy()(body_store::BodyIdx::kAddedMassTerms) = nterm;
  s.irbdy()(body_store::BodyStat::kFrequencyAddedMass) = 1;
}

TEST_F(Retardation, InfiniteFrequencyAddedMassAndMadaFile) {
  body_store_test::BodyStorage s;
  I32 nret = 0;
  I32 ierr = retard_closed_form(s, "0.1\ny\n", nret);
  const std::span<I32> stat = status_words(s);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(nret, 1);
  EXPECT_EQ(s.irbdy()(body_store::BodyStat::kRetardation), 1);
  const View1<float> a26 = s.view<float>(arr::kAddedMass);
  // Words 1 to 36 are the 6 x 6 added mass and the damping follows, so word 37 is damping (1, 1).
  EXPECT_NEAR(a26(1), 1000.0, 1.0);
  EXPECT_LT(std::fabs(a26(37)), 0.001 * kPeak);
  const View1<float> r28 = s.view<float>(arr::kRetardationValues);
  const View1<I32> k27 = s.view<I32>(arr::kRetardationRecords);
  // Word 1 of array 28 is the time step, so the first function starts at word 2. Its record in
  // array 27 has the number of values in word 3 and the start in word 4.
  EXPECT_EQ(r28(1), 0.1f);
  EXPECT_EQ(k27(4), 2);
  EXPECT_EQ(r28.size(), 1 + k27(3));
  std::ifstream mada("mada.txt");
  std::string l1, l2, l3, l4;
  std::getline(mada, l1);
  std::getline(mada, l2);
  std::getline(mada, l3);
  std::getline(mada, l4);
  EXPECT_EQ(l2, "  IDOF1 =  1    IDOF2 =  1         Freq.(Hz)");
  EXPECT_EQ(l3, "");
  EXPECT_EQ(l4, " Freq           Amass_1_1        Damp_1_1");
}

TEST_F(Retardation, TheReportShowsTheAddedMassComputed) {
  // Array 26 is defined here, behind arrays 27 and 28, and moves down when array 28 is shrunk
  // to the values stored: the report shows the added mass at infinite frequency of the closed
  // form (1000) and the damping that the back transform asks for, as they are stored.
  body_store_test::BodyStorage s;
  I32 nret = 0;
  I32 ierr = retard_closed_form(s, "0.1\nn\n", nret);
  const std::span<I32> stat = status_words(s);
  ASSERT_EQ(ierr, 0) << output();
  const std::string out = output();
  const std::size_t head = out.find("     Added mass at infinite frequency\n");
  ASSERT_NE(head, std::string::npos) << out;
  const std::size_t row = out.find("\n     ( )", head);
  ASSERT_NE(row, std::string::npos) << out;
  // The marker is nine characters with its leading line break, and reading starts ten past it. The
  // search for the row's end begins at row + 1 because row is itself a line break.
  std::istringstream numbers(out.substr(row + 10, out.find('\n', row + 1) - row - 10));
  std::vector<double> v;
  for (double x = 0.0; numbers >> x;) v.push_back(x);
  ASSERT_EQ(v.size(), 6u) << out;
  EXPECT_NEAR(v.at(0), 1000.0, 1.0);
  EXPECT_NEAR(v.at(0), s.view<float>(arr::kAddedMass)(1), 0.5);
  for (std::size_t j = 1; j < 6; ++j) EXPECT_EQ(v.at(j), 0.0) << j;
  const std::size_t c11 = out.find(" - C11    =", head);
  ASSERT_NE(c11, std::string::npos) << out;
  // The label is 11 characters long and the number is read from the 12 after it.
  EXPECT_NEAR(std::stod(out.substr(c11 + 11, 12)), s.view<float>(arr::kAddedMass)(37),
              0.001 * kPeak);
}

TEST_F(Retardation, MadaFileLinesOfAFrequency) {
  body_store_test::BodyStorage s;
  Table t{{0.25f, 0.5f, 1.0f}, {1000.0f, 1000.0f, 1000.0f}, {12.5f, 12.5f, 12.5f}};
  fill_table(s, t, 1);
  type("0.5\ny\n");
  I32 ifile = 0, iresu = 0, nret = 0, ierr = 0;
  std::span<I32> stat(s.stat().data(), static_cast<std::size_t>(s.stat().size()));
  RETARD(s.iwa(), 3, 1, stat, nret, ifile, iresu, 6, 6, ierr);
  ASSERT_EQ(ierr, 0);
  std::ifstream mada("mada.txt");
  std::vector<std::string> l;
  for (std::string line; std::getline(mada, line);) l.push_back(line);
  // Four heading lines and one for each of the three frequencies.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l.at(1), "  IDOF1 =  1    IDOF2 =  1         Freq.(Hz)");
  // Index 5 is the second frequency: 0.5 rad/s divided by 2 pi is 0.07958 Hz.
  EXPECT_EQ(l.at(5), "  0.07958         1000.000       12.50000    ");
}

TEST_F(Retardation, ATimeStepNotAboveZeroIsAskedAgain) {
  body_store_test::BodyStorage s;
  Table t{{0.25f, 0.5f, 1.0f}, {1000.0f, 1000.0f, 1000.0f}, {12.5f, 12.5f, 12.5f}};
  fill_table(s, t, 1);
  // 0 passes the question's range, -1 does not; then 0.25, and no "mada.txt".
  type("0\n-1\n0.25\nn\n");
  I32 ifile = 0, iresu = 0, nret = 0, ierr = 0;
  std::span<I32> stat(s.stat().data(), static_cast<std::size_t>(s.stat().size()));
  RETARD(s.iwa(), 3, 1, stat, nret, ifile, iresu, 6, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_TRUE(shown("     The time step must be greater than zero")) << output();
  // The third answer is the one stored, after both refusals.
  EXPECT_EQ(s.view<float>(arr::kRetardationValues)(1), 0.25f);
  EXPECT_EQ(nret, 1);
}

TEST_F(Retardation, FullArrayKeepsTheFunctionsStoredBefore) {
  // Time step 1: room for 2 x 2 x 250 / 1 = 1000 values. Element (1, 1) has the short closed-form
  // kernel; element (2, 2) a resonance 0.005 rad/s wide whose kernel lasts about 1000 s.
  body_store_test::BodyStorage s;
  Table t;
  std::vector<float> b2;
  const auto add = [&](double w) {
    t.w.push_back(static_cast<float>(w));
    t.a.push_back(1000.0f);
    t.b.push_back(static_cast<float>(damping(w)));
    const double g = 0.005;
    // The peak is 1000 at 1.0 rad/s and falls to half at 0.995 and 1.005. A decay of exp(-0.005 t)
    // still leaves 0.7 percent at 1000 s, more than the array can take at this time step.
    b2.push_back(static_cast<float>(1000.0 * g * g / ((w - 1.0) * (w - 1.0) + g * g)));
  };
  for (int k = 1; k <= 9; ++k) add(0.1 * k);
  // Steps of 0.002 resolve the resonance. The three loops give 9 + 41 + 10 = 60 frequencies in
  // rising order, so their sequence matters.
  for (int k = 0; k <= 40; ++k) add(0.96 + 0.002 * k);
  for (int k = 11; k <= 20; ++k) add(0.1 * k);
  fill_table(s, t, 2);
  const I32 nf = static_cast<I32>(t.w.size());
  View1<float> r74 = s.view<float>(arr::kAddedMassValues);
  // Replaces the damping that fill_table gave to term 2: with nf = 60 its block starts at word 181
  // and its damping at 241.
  for (I32 k = 1; k <= nf; ++k) r74(nf + 2 * nf + nf + k) = b2.at(static_cast<std::size_t>(k - 1));
  type("1\nn\n");
  I32 ifile = 0, iresu = 0, nret = 0, ierr = 0;
  std::span<I32> stat(s.stat().data(), static_cast<std::size_t>(s.stat().size()));
  RETARD(s.iwa(), nf, 2, stat, nret, ifile, iresu, 6, 6, ierr);
  // The failure of the second function does not undo the first: its record, values and flag
  // remain, and array 28 is still shrunk to fit it.
  EXPECT_EQ(ierr, -1);
  EXPECT_FALSE(std::filesystem::exists("mada.txt"));
  const View1<I32> k27 = s.view<I32>(arr::kRetardationRecords);
  const View1<float> r28 = s.view<float>(arr::kRetardationValues);
  EXPECT_EQ(nret, 1);
  EXPECT_EQ(k27(1), 1);
  EXPECT_EQ(k27(4), 2);
  EXPECT_EQ(r28.size(), 1 + k27(3));
  EXPECT_EQ(s.irbdy()(body_store::BodyStat::kRetardation), 1);
  // The reason and the room: the 1000 words less the word of the time step.
  EXPECT_TRUE(shown("     The retardation functions need more than the      999 values kept for"
                    " them"))
      << output();
}

TEST_F(Retardation, AddedMassAndDampingBackOnTheFixedGrid) {
  body_store_test::BodyStorage s;
  I32 nret = 0;
  I32 ierr = retard_closed_form(s, "0.1\nn\n", nret);
  const std::span<I32> stat = status_words(s);
  ASSERT_EQ(ierr, 0);
  I32 nfreq = 0, nterm = 0;
  // Replaces the 80 frequencies in array 74 by a grid of 40, from 0.03 to 2.50 rad/s, whatever
  // table was there before.
  CMADAM(s.iwa(), nfreq, nterm, stat, nret, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(nfreq, 40);
  EXPECT_EQ(nterm, 1);
  const View1<float> r74 = s.view<float>(arr::kAddedMassValues);
  EXPECT_NEAR(r74(1), 0.03f, 1e-6);
  EXPECT_NEAR(r74(40), 2.50f, 1e-5);
  // The layout is that of fill_table with nf = 40: added mass from word 41, damping from word 81.
  for (I32 k = 1; k <= 40; ++k) {
    EXPECT_NEAR(r74(40 + 40 + k), damping(r74(k)), 0.005 * kPeak) << k;
    EXPECT_NEAR(r74(40 + k), added_mass(r74(k)), 0.005 * kPeak) << k;
  }
}

}  // namespace
}  // namespace orva::retardation
