#include "waves/wind_fft.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <map>
#include <vector>

#include "base/test_support.h"
#include "dialogue/switch_table.h"

namespace orva::wind_fft_test {
namespace {

constexpr std::int32_t kOut = 6;
constexpr double kTwoPi = 6.283185307179586;


// Wind state record: direction, reference height, exponent, U, length, kappa, frequency parameter.
std::vector<float> state(float u) { return {0.0f, 10.0f, 0.12f, u, 1200.0f, 0.002f, 0.025f}; }

struct Recorder : WindChannelSink {
  std::map<std::int32_t, std::vector<float>> channels;
  std::int32_t refuse = 0;
  void store(std::int32_t channel, std::span<const float> series, std::int32_t& ierr) override {
    if (channel == refuse) {
      ierr = -1;
      return;
    }
    channels[channel].assign(series.begin(), series.end());
  }
};

struct Work {
  std::int32_t nt;
  std::vector<float> fft, adm, phs;
  explicit Work(std::int32_t n) : nt(n), fft(n + 2, 9.0f), adm(n / 2), phs(n) {}
};

class WindFftTest : public test_support::FolderConsoleTest {
 protected:
  std::array<std::int32_t, 2> idword{};
  std::int32_t ifile = 0, iresu = 0, ntmax = 100000;
  // One body's wind; ANSWER is typed to the import question.
  void wind(std::string_view body, std::int32_t method, std::int32_t kind, bool two_d,
            const std::vector<float>& st, float area, float dt, Work& w, std::int32_t seed,
            Recorder& sink, std::int32_t& ierr, const std::string& answer = "\n") {
    type(answer);
    WINFFT(body, method, kind, two_d, st, 17.0f, area, dt, w.nt, w.fft, w.adm, w.phs, seed,
           ntmax, sink, ifile, iresu, idword, kOut, ierr);
  }
};

TEST_F(WindFftTest, SpectraAgainstTheirClosedForms) {
  // Davenport over all frequencies: 6 kappa U^2 (midpoint rule on a log grid).
  const std::vector<float> rec = state(20.0f);
  const std::int32_t n = 200000;
  const float dw = 0.0002f;
  std::vector<float> s(n);
  std::int32_t ierr = 0;
  WINDSP(1, 20.0f, 10.0f, rec, 0, n, dw, s, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  double sum = 0.0;
  for (float v : s) sum += v * dw;
  // The tail above 40 rad/s: S ~ 4 kappa U^2 x^(-2/3) / omega, integrated in closed form.
  const double x_top = 1200.0 * n * dw / (kTwoPi * 20.0);
  sum += 4.0 * 0.002 * 400.0 * 1.5 * std::pow(x_top, -2.0 / 3.0);
  EXPECT_NEAR(sum / (6.0 * 0.002 * 400.0), 1.0, 0.01);

  // NPD: nothing above 0.5 Hz; its low end held at 1/600 Hz.
  std::vector<float> npd(4);
  WINDSP(5, 20.0f, 10.0f, rec, 0, 4, static_cast<float>(kTwoPi * 0.2), npd, kOut, ierr);
  EXPECT_GT(npd[1], 0.0f);  // 0.4 Hz
  EXPECT_EQ(npd[2], 0.0f);  // 0.6 Hz
  std::vector<float> low(2);
  WINDSP(5, 20.0f, 10.0f, rec, 0, 2, static_cast<float>(kTwoPi * 0.0005), low, kOut, ierr);
  EXPECT_EQ(low[0], low[1]);

  // Transverse spectrum at omega = 0 limit and the admittance at c omega = 1.
  std::vector<float> g(1), x(1);
  GUSTSP(20.0f, 10.0f, 0.002f, 17.0f, -1, 1, 1.0f, g);
  EXPECT_NEAR(g[0], 17.0 * 0.002 * 20.0 * 10.0 / kTwoPi, 1e-6);
  const float area = 100.0f, c = 2.0f * 10.0f / static_cast<float>(kTwoPi * 20.0);
  WINADF(20.0f, area, 0, 1, 1.0f / c, x);
  EXPECT_NEAR(x[0], 0.5f, 1e-6f);

  for (std::int32_t bad : {0, 7, 9}) {
    ierr = 0;
    WINDSP(bad, 20.0f, 10.0f, rec, 0, 1, 0.1f, g, kOut, ierr);
    EXPECT_EQ(ierr, -1);
  }
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - WINDSP"));
}

TEST_F(WindFftTest, GeneratedSeriesCarriesTheSpectrum) {
  // Every type's series: mean U and variance equal to the laid spectrum (Parseval).
  const float dt = 0.5f;
  for (std::int32_t type = 1; type <= 6; ++type) {
    SCOPED_TRACE(type);
    Work w(8192);
    Recorder rec;
    std::int32_t ierr = 0;
    const std::vector<float> st = state(15.0f);
    wind("BARGE", 2, type, true, st, 400.0f, dt, w, 3, rec, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(rec.channels.size(), 2u);
    // Expected variance from the spectrum and admittance recomputed over the band.
    const double dw = kTwoPi / (w.nt * dt);
    const double wc = kTwoPi * 0.7745967 * 15.0 / 1200.0;
    const auto nfirst = static_cast<std::int32_t>(0.01 * wc / dw);
    const auto nlast = std::min<std::int32_t>(static_cast<std::int32_t>(100.0 * wc / dw), w.nt / 2);
    ASSERT_LT(nlast, w.nt / 2);
    std::vector<float> s(nlast - nfirst), gs(nlast - nfirst), x(nlast - nfirst);
    WINDSP(type, 15.0f, 10.0f, st, nfirst, nlast - nfirst, static_cast<float>(dw), s, kOut, ierr);
    GUSTSP(15.0f, 10.0f, 0.002f, 17.0f, nfirst, nlast - nfirst, static_cast<float>(dw), gs);
    WINADF(15.0f, 400.0f, nfirst, nlast - nfirst, static_cast<float>(dw), x);
    double want = 0.0, want2 = 0.0;
    for (std::size_t k = 0; k < s.size(); ++k) {
      want += dw * s[k] * x[k] * x[k];
      want2 += dw * gs[k] * x[k] * x[k];
    }
    for (const auto& [channel, target, mean] :
         {std::tuple{1, want, 15.0}, std::tuple{2, want2, 0.0}}) {
      const std::vector<float>& v = rec.channels[channel];
      double sum = 0.0, sq = 0.0;
      for (float f : v) sum += f;
      const double avg = sum / w.nt;
      for (float f : v) sq += (f - avg) * (f - avg);
      EXPECT_NEAR(avg, mean, 1e-4 * 15.0);
      EXPECT_NEAR(sq / w.nt / target, 1.0, 1e-4);
    }
  }
}

TEST_F(WindFftTest, SeedsMethodsAndFailures) {
  // The transverse phases come from seed 2s + 3: those of a longitudinal series of seed s + 1.
  Work a(1024), b(1024);
  Recorder ra, rb;
  std::int32_t ierr = 0;
  const std::vector<float> st = state(15.0f);
  wind("A", 2, 1, true, st, 100.0f, 0.5f, a, 4, ra, ierr);
  wind("B", 2, 1, false, st, 100.0f, 0.5f, b, 5, rb, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(rb.channels.size(), 1u);
  for (std::int32_t k = 0; k < 100; ++k) EXPECT_EQ(a.phs[k], b.phs[k]);

  // Constant and absolute: U, and zeros for the transverse channel, even at U = 0.
  for (float u : {12.0f, 0.0f}) {
    Work c(64);
    Recorder rc;
    const std::vector<float> sc = state(u);
    wind("C", 1, 2, true, sc, 100.0f, 0.5f, c, 1, rc, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rc.channels[1], std::vector<float>(64, u));
    EXPECT_EQ(rc.channels[2], std::vector<float>(64, 0.0f));
  }

  // A wind-field type writes nothing.
  Work d(64);
  Recorder rd;
  wind("D", 2, 10, true, st, 100.0f, 0.5f, d, 1, rd, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(rd.channels.empty());

  struct Case {
    const char* what;
    float u;
    std::int32_t type, refuse;
    const char* text;
  };
  const Case cases[] = {
      {"no wind", 0.0f, 1, 0, "     *** ERROR, Number of frequencies for wind spectrum"},
      {"type", 15.0f, 8, 0, "WINFFT"},
      {"store", 15.0f, 1, 2, "LABEL 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    Work e(256);
    Recorder re;
    re.refuse = c.refuse;
    const std::vector<float> se = state(c.u);
    ierr = 0;
    wind("E", 2, c.type, true, se, 100.0f, 0.5f, e, 1, re, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(shown(c.text)) << output();
    EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - WINFFT"));
  }
  // The import question names the body; a failing import ends the body at label 70.
  clear_output();
  Work f(64);
  Recorder rf;
  ierr = 0;
  std::int32_t batch = 1;
  SETVOK(vsw::IBATCH, batch);
  wind("HULL", 2, 1, true, st, 100.0f, 0.5f, f, 1, rf, ierr, "y\nnone.asc\n");
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("Read wind series at HULL from file?")) << output();
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - IMPWIN"));
  EXPECT_TRUE(shown("LABEL   70"));
  EXPECT_TRUE(rf.channels.empty());
}

TEST_F(WindFftTest, ATwoDimensionalWindFileGivesBothSeriesWhole) {
  // As many pairs as the series has steps: each series fills its whole slot and neither runs
  // into the other or past the work area.
  {
    std::ofstream file("pairs.asc");
    file << "64\n0.5\n2\n";
    for (int k = 0; k < 64; ++k) file << 10 + k << " " << (k % 2 == 0 ? 0 : 90) << "\n";
  }
  Work w(64);
  Recorder r;
  std::int32_t ierr = 0, ntmax = 1000;
  const std::vector<float> st = state(15.0f);
  type("y\npairs.asc\n\n");
  std::array<std::int32_t, 2> idword{};
  std::int32_t ifile = 0, iresu = 1;
  WINFFT("HULL", 2, 1, true, st, 17.0f, 100.0f, 0.5f, w.nt, w.fft, w.adm, w.phs, 1, ntmax, r,
         ifile, iresu, idword, kOut, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(ntmax, 64);
  ASSERT_EQ(r.channels[1].size(), 64u);
  ASSERT_EQ(r.channels[2].size(), 64u);
  for (int k = 0; k < 64; ++k) {
    const bool along = k % 2 == 0;
    EXPECT_NEAR(r.channels[1].at(static_cast<std::size_t>(k)), along ? 10 + k : 0.0f, 1e-4) << k;
    EXPECT_NEAR(r.channels[2].at(static_cast<std::size_t>(k)), along ? 0.0f : 10 + k, 1e-4) << k;
  }
}

TEST_F(WindFftTest, DropGeneratesTheWindAsUsual) {
  Work w(64), g(64);
  Recorder dropped, generated;
  const std::vector<float> st = state(15.0f);
  std::int32_t ierr = 0;
  wind("HULL", 2, 1, false, st, 100.0f, 0.5f, w, 1, dropped, ierr, "y\nDROP\n");
  ASSERT_EQ(ierr, 0) << output();
  wind("HULL", 2, 1, false, st, 100.0f, 0.5f, g, 1, generated, ierr, "n\n");
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(dropped.channels[1], generated.channels[1]);
}

}  // namespace
}  // namespace orva::wind_fft_test
