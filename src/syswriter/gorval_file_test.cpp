/*
 * Runs WRGORV on small made-up bodies with typed answers and compares the lines of gorval.rao, the
 * console text and the return value. The fixture's body() fills the storage, type() queues the
 * replies, run() makes the call and file() reads the result back, so a test has to queue its
 * replies before run(). The cases cover roll scaling at two depths, default values with block
 * order, and the exits that must leave no file.
 */
#include "syswriter/gorval_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::gorval_file_test {
namespace {

using body_store_test::BodyStorage;

using body_store_test::rtrimmed;

// k of omega^2 = g k tanh(k h), by bisection.
double wave_number(double omega, double g, double h) {
  // The left side grows with k, so halving the bracket closes in on the one root; it has to lie
  // below 10. After 200 halvings the bracket is narrower than a double can resolve.
  double lo = 0, hi = 10;
  for (int i = 0; i < 200; ++i) {
    const double k = 0.5 * (lo + hi);
    (g * k * std::tanh(k * h) < omega * omega ? lo : hi) = k;
  }
  return 0.5 * (lo + hi);
}

class Gorval : public test_support::FolderConsoleTest {
 protected:
  // A body with motion transfer functions for ndir directions and the frequencies given;
  // block positions for the degrees of freedom in `dofs` (1..6), every value `value`.
  void body(std::int32_t ndir, const std::vector<float>& freqs, const std::vector<int>& dofs,
            float re, float im) {
    const auto nf = static_cast<std::int32_t>(freqs.size());
    // Two floats, real and imaginary, per direction and frequency. With 3 directions, 2
    // frequencies and degrees of freedom 3 and 5, a block is 12 floats, the array 5 + 24 = 29, and
    // the blocks start at 6 and 18.
    const std::int32_t block = 2 * ndir * nf;
    View1<float> data = store.define<float>(
        body_store::array::kMotionTrf, nf + ndir + block * static_cast<std::int32_t>(dofs.size()));
    const View1<const float> given(freqs);
    for (std::int32_t f = 1; f <= nf; ++f) data(f) = given(f);
    for (std::int32_t d = 1; d <= ndir; ++d) data(nf + d) = 0.5f * static_cast<float>(d - 1);
    std::int32_t at = nf + ndir + 1;
    for (const int dof : dofs) {
      store.kbdy().at(body_store::BodyIdx::kMotionTrfDofs, dof - 1) = at;
      for (std::int32_t k = 0; k < block; k += 2) {
        data(at + k) = re;
        data(at + k + 1) = im;
      }
      at += block;
    }
    store.kbdy()(body_store::BodyIdx::kMotionTrfDirections) = ndir;
    store.kbdy()(body_store::BodyIdx::kMotionTrfFrequencies) = nf;
    // Without a positive status WRGORV stops before the depth question.
    store.irbdy()(body_store::BodyStat::kMotionTrf) = 1;
    store.describe(body_store::slot::kMotionText, "Barge motions", "second line");
  }
  std::int32_t run() {
    std::int32_t ifile = 0, iresu = 0, ierr = 0;
    WRGORV(store.iwa(), "SYS", "INI", "BARGE1", ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  std::vector<std::string> file() { return lines_of(read_file("gorval.rao")); }
  bool left_nothing() {
    return !std::filesystem::exists("gorval.rao") && !units().connected(ISETMC(mc::kAsciiUnit));
  }

  BodyStorage store;
};

long find_line(const std::vector<std::string>& lines, const std::string& text) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (rtrimmed(lines[i]) == text) return static_cast<long>(i);
  }
  return -1;
}

TEST_F(Gorval, RollPerWaveHeightAtTheAnsweredDepth) {
  // Differs from both answers, so a result scaled with the stored depth would show.
  store.environment_rec()(body_store::environment::kWaterDepth) = 200.0f;
  body(1, {0.5f}, {4}, 0.3f, 0.4f);
  const double k50 = wave_number(0.5, 9.81, 50);
  struct Case {
    const char* answer;
    std::string depth_line, amplitude;
  };
  // The modulus of 0.3 + 0.4i is 0.5 and its phase 53.13 degrees; roll is divided by the wave
  // number. At 1000 m tanh(kh) is practically 1, so k is 0.25 / 9.81 and the amplitude 19.62.
  const Case cases[] = {
      {"50", "' DEPTH=   50.00     GRAV =   9.810", fmt_f(0.5 / k50, 10, 2)},
      {"1000", "' DEPTH=   1000.     GRAV =   9.810", fmt_f(0.5 * 9.81 / 0.25, 10, 2)}};
  for (const Case& c : cases) {
    // The first reply goes to the file dialogue, the second to the depth question.
    type(std::string("n\n") + c.answer + "\n");
    ASSERT_EQ(run(), 0) << output();
    const std::vector<std::string> lines = file();
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(rtrimmed(lines[0]), "'" + std::string(79, '='));
    EXPECT_EQ(rtrimmed(lines[1]), "SUPPORT VESSEL IDENTIFICATION");
    EXPECT_EQ(rtrimmed(lines[4]), c.depth_line);
    EXPECT_EQ(rtrimmed(lines[5]), "'txmo1, 1 line");
    EXPECT_EQ(rtrimmed(lines[6]), "Barge motions");
    EXPECT_EQ(rtrimmed(lines[7]), "'idhftr");
    const long b = find_line(lines, "HFTRANSFER FUNCTION ROLL");
    ASSERT_GE(b, 0);
    EXPECT_EQ(rtrimmed(lines[b + 3]),
              "       1       1     " + c.amplitude + "              53.13");
    EXPECT_EQ(rtrimmed(lines.back()), "END");
    EXPECT_FALSE(units().connected(ISETMC(mc::kAsciiUnit)));
    EXPECT_TRUE(shown("Body BARGE1 will be written to GORVAL RAO file"));
  }
  // Ties the expected value to a literal, as the cases above take it from wave_number itself.
  EXPECT_EQ(fmt_f(0.5 / k50, 10, 2), "     17.49");
}

TEST_F(Gorval, DefaultsRangeControlDataAndBlockOrder) {
  // Depth 0 and gravity 0 on the system: 1000 is proposed and 9.81 used.
  store.environment_rec()(body_store::environment::kGravity) = 0.0f;
  body(3, {0.4f, 0.8f}, {3, 5}, 1.0f, 0.0f);
  // The empty second reply accepts the proposed depth.
  type("n\n\n");
  ASSERT_EQ(run(), 0) << output();
  std::vector<std::string> lines = file();
  EXPECT_EQ(rtrimmed(lines[4]), "' DEPTH=   1000.     GRAV =   9.810");
  const long c = find_line(lines, "'ndhftr  nwhftr  isymhf  itypin");
  ASSERT_GE(c, 0);
  EXPECT_EQ(rtrimmed(lines[c + 1]), "       3       2       0       2");
  std::vector<std::string> titles;
  for (const std::string& l : lines) {
    if (l.rfind("HFTRANSFER FUNCTION", 0) == 0) titles.push_back(rtrimmed(l));
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"HFTRANSFER FUNCTION HEAVE", "HFTRANSFER FUNCTION PITCH"}));
  // With the range check on, 0.05 is refused and asked again.
  clear_output();
  // 0.05 lies below the lower limit of 0.1, so a third reply is needed.
  type("n\n0.05\n50\n");
  ASSERT_EQ(run(), 0) << output();
  EXPECT_TRUE(shown("Valid range")) << output();
  lines = file();
  EXPECT_EQ(rtrimmed(lines[4]), "' DEPTH=   50.00     GRAV =   9.810");
}

TEST_F(Gorval, NothingToWriteLeavesNoFile) {
  // No motion transfer functions: a message, no error, no file.
  type("n\n");
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(shown("No RAOs of motions on selected body BARGE1")) << output();
  EXPECT_TRUE(left_nothing());
  // A frequency of 0 has no wave number: refused before any line.
  body(1, {0.0f}, {4}, 0.3f, 0.4f);
  // Drops the first run's text, so that the checks below see only the refusal.
  clear_output();
  type("n\n50\n");
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown("frequency 1")) << output();
  EXPECT_TRUE(shown("WRGORV")) << output();
  EXPECT_TRUE(left_nothing());
}

}  // namespace
}  // namespace orva::gorval_file_test
