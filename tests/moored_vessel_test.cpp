// The whole chain on the moored vessel of examples/moored-vessel, as examples/run.sh runs it:
// korvel imports the box barge from the WAMIT listing import/box-barge.out into sys-VESSEL.dat,
// baldix finds the static equilibrium and the natural periods and writes the initial-condition
// file, fentar runs the vessel in its sea state, grimso lists the stored channels and gives the
// statistics of surge, heave, pitch and the most loaded line's tension, hulvet exports those
// series to a MATLAB script. Each program must end with exit status 0; the figures are checked
// against values found outside the programs: the series read from the time-series file, the
// heave in the frequency domain from the listing, the static equilibrium, hand formulas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::moored_vessel_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;

constexpr int kLead = 500;       // steps before the analysed window (the waves fade in over 250)
constexpr int kAnalysed = 8192;  // steps after them, as run-VESSEL.par and the answers have it
constexpr int kSteps = kLead + kAnalysed;

// What grimso printed for one analysed channel.
struct Figures {
  double mean = NAN, sd = NAN, largest = NAN, smallest = NAN, tz = NAN;
};

struct Chain {
  fs::path dir;
  std::map<std::string, int> status;  // exit status by program
  std::string imported;                // sys-VESSEL.dat as korvel wrote it
  std::string baldix_screen, grimso_screen;
  std::array<double, 6> position{};   // static equilibrium
  std::vector<double> tensions;       // static line tensions
  std::vector<double> periods;        // natural periods, ascending
  int line = 0;                       // most loaded line
  std::array<Figures, 4> figures;     // surge, heave, pitch, line tension
  int nnchan = 0;                     // channels stored per block
  std::array<int, 4> series{};        // their series numbers on the time-series file
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::vector<double> numbers(const std::string& line) {
  std::istringstream s(line);
  std::vector<double> v;
  for (double x; s >> x;) v.push_back(x);
  return v;
}

// The number after "- <name> =" in `text` from `from` on; NAN when it is not there.
double mean_of(const std::vector<double>& w) {
  double sum = 0.0;
  for (double x : w) sum += x;
  return sum / static_cast<double>(w.size());
}

double printed(const std::string& text, const std::string& name, std::size_t& from) {
  const std::string tag = "- " + name + " =";
  const std::size_t at = text.find(tag, from);
  if (at == std::string::npos) return NAN;
  from = at + tag.size();
  return std::strtod(text.c_str() + from, nullptr);
}

Chain run_chain() {
  Chain c;
  const char* base = std::getenv("ORVA_TEST_TMP");
  const fs::path root = base != nullptr ? fs::path(base) : fs::temp_directory_path();
  c.dir = root / ("moored-vessel-" + std::to_string(::getpid()));
  fs::remove_all(c.dir);
  fs::create_directories(c.dir);
  const fs::path example = fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel";
  const fs::path import = c.dir / "import";
  fs::create_directories(import);
  for (const char* name : {"ORVA_DEF.DAT", "box-barge.out"}) {
    fs::copy_file(example / "import" / name, import / name);
  }
  fs::copy_file(example / "sys-VESSEL.dat", import / "sys-VESSEL.dat");
  const auto run = [&](const char* name, const char* path, const fs::path& dir,
                       const std::string& input) {
    const fs::path screen = c.dir / (std::string(name) + ".screen");
    c.status[name] = e2e::run_program(
        path, {}, dir, input.empty() ? fs::path() : c.dir / (std::string(name) + ".answers"),
        input, screen);
    return read_file(screen);
  };
  run("korvel", ORVA_KORVEL, import, read_file(example / "import" / "answers-korvel.txt"));
  c.imported = read_file(import / "sys-VESSEL.dat");
  for (const char* name : {"ORVA_DEF.DAT", "static.cmd", "run-VESSEL.par"}) {
    fs::copy_file(example / name, c.dir / name);
  }
  fs::copy_file(import / "sys-VESSEL.dat", c.dir / "sys-VESSEL.dat");
  c.baldix_screen = run("baldix", ORVA_BALDIX, c.dir, "");
  const std::string psc = read_file(c.dir / "psc-VESSEL-OPER.lis");
  const std::vector<std::string> pl = lines_of(psc);
  for (std::size_t i = 0; i < pl.size(); ++i) {
    if (pl[i].rfind("'IBDY", 0) == 0 && i + 5 < pl.size()) {
      const std::vector<double> v = numbers(pl[i + 5]);
      if (v.size() == 6) std::copy(v.begin(), v.end(), c.position.begin());
    }
    if (pl[i].rfind("'Element forces", 0) == 0) {
      for (std::size_t j = i + 1; j < pl.size(); ++j) {
        const std::vector<double> v = numbers(pl[j]);
        if (v.size() != 7) break;
        c.tensions.push_back(v[0]);
      }
    }
  }
  if (!c.tensions.empty()) {
    c.line = static_cast<int>(std::max_element(c.tensions.begin(), c.tensions.end()) -
                              c.tensions.begin()) + 1;
  }
  for (const std::string& l : lines_of(read_file(c.dir / "eig-VESSEL-OPER.lis"))) {
    if (l.rfind("Body    Mode  Excursion", 0) == 0) c.periods = numbers(l.substr(23));
  }
  run("fentar", ORVA_FENTAR, c.dir, "");
  // The example's answers: the listing, then the window after the lead-in of surge, heave,
  // pitch and line 1 (the most loaded), each with its statistics and its spectrum.
  c.grimso_screen = run("grimso", ORVA_GRIMSO, c.dir, read_file(example / "answers-grimso.txt"));
  const std::string prg = read_file(c.dir / "prg-VESSEL-OPER.lis");
  std::size_t at = 0;
  for (Figures& f : c.figures) {
    at = prg.find("Statistics of samplings points :", at);
    if (at == std::string::npos) break;
    f.mean = printed(prg, "AVERAG", at);
    f.sd = printed(prg, "STADEV", at);
    f.largest = printed(prg, "RMAX  ", at);
    f.smallest = printed(prg, "RMIN  ", at);
    f.tz = printed(prg, "TZ    ", at);
  }
  // The series numbers of the listing: "<body> <name> <response> <text> <count> <first> : <last>".
  for (const std::string& l : lines_of(c.grimso_screen)) {
    std::istringstream s(l);
    std::vector<std::string> w;
    for (std::string word; s >> word;) w.push_back(word);
    const auto colon = std::find(w.begin(), w.end(), ":");
    if (w.size() < 6 || colon == w.end() || colon == w.begin() || colon + 1 == w.end()) continue;
    const int response = std::atoi(w[2].c_str());
    const int first = std::atoi((colon - 1)->c_str()), last = std::atoi((colon + 1)->c_str());
    c.nnchan = std::max(c.nnchan, last);  // every body's rows: the series of one block
    if (w[1] != "VESSEL") continue;
    if (response == 29) c.series = {first, first + 2, first + 4, c.series[3]};
    if (response == 20) c.series[3] = first;  // line 1
  }
  run("hulvet", ORVA_HULVET, c.dir, read_file(example / "answers-hulvet.txt"));
  return c;
}

class MooredVesselChain : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { chain_ = new Chain(run_chain()); }
  static void TearDownTestSuite() {
    fs::remove_all(chain_->dir);
    delete chain_;
    chain_ = nullptr;
  }
  static const Chain& chain() { return *chain_; }
  // The analysed window of series `k` (0 surge, 1 heave, 2 pitch in degrees, 3 tension).
  static std::vector<double> window(int k) {
    const std::vector<float> s = e2e::time_series_channel(
        chain().dir / "tsf-VESSEL-OPER.ffi", chain().series.at(k), chain().nnchan, kSteps);
    std::vector<double> w;
    const double scale = k == 2 ? 57.29578 : 1.0;
    for (std::size_t i = kLead; i < s.size(); ++i) w.push_back(scale * s[i]);
    return w;
  }
  static Chain* chain_;
};
Chain* MooredVesselChain::chain_ = nullptr;

TEST_F(MooredVesselChain, EveryProgramEndsWithExitStatusZero) {
  for (const char* program : {"korvel", "baldix", "fentar", "grimso", "hulvet"}) {
    SCOPED_TRACE(program);
    ASSERT_EQ(chain().status.count(program), 1u);
    EXPECT_EQ(chain().status.at(program), 0)
        << read_file(chain().dir / (std::string(program) + ".screen"));
  }
  // One status line per command of static.cmd but the end, each 0.
  EXPECT_EQ(numbers(chain().baldix_screen), std::vector<double>(5, 0.0)) << chain().baldix_screen;
  EXPECT_TRUE(fs::exists(chain().dir / "ini-VESSEL-OPER.qel"));
  EXPECT_NE(read_file(chain().dir / "prf-VESSEL-OPER.lis").find("MODULE SUCCESSFULLY TERMINATED"),
            std::string::npos);
}

// The imported barge: mass rho V = 15375 t (V = 100 x 30 x 5 m3), C33 = rho g Awp =
// 30165.75 kN/m, pitch inertia 9.6094E6 t m2, rho g V GMl = 150828.75 x 163.17 kN m; the
// listing's added masses at infinite frequency A33 = 30000 t and A55 = 2.2E7 t m2.
TEST_F(MooredVesselChain, TheImportedVesselFloatsAtItsDraughtWithItsNaturalPeriods) {
  const Chain& c = chain();
  for (const char* group : {"\nRETARDATION FUNCTION\n", "\nFIRST ORDER WAVE EXCITATION\n",
                            "\nSECOND ORDER WAVE DRIFT\n", "\nPOSI SYST DATA\n", "\nLINE DAMP\n"}) {
    EXPECT_NE(c.imported.find(group), std::string::npos) << group;
  }
  ASSERT_EQ(c.tensions.size(), 4u);
  // Gravity and buoyancy balance at heave 0: only the lines' pull down moves it, by 4 x 300 to
  // 340 kN (their vertical tension at the fairleads) over C33.
  EXPECT_LT(c.position[2], -4 * 300.0 / 30165.75);
  EXPECT_GT(c.position[2], -4 * 340.0 / 30165.75);
  // Wind, current and drift from ahead push the vessel astern; the bow lines hold it.
  EXPECT_LT(c.position[0], -1.0);
  EXPECT_NEAR(c.position[1], 0.0, 1e-3);
  EXPECT_NEAR(c.tensions[0], c.tensions[3], 1e-3 * c.tensions[0]);
  EXPECT_NEAR(c.tensions[1], c.tensions[2], 1e-3 * c.tensions[1]);
  EXPECT_GT(c.tensions[0], c.tensions[1]);
  EXPECT_EQ(c.line, 1);
  // Heave 2 pi sqrt((m + A33) / C33) and pitch 2 pi sqrt((I55 + A55) / (rho g V GMl)) among the
  // six periods, within the lines' share and the rounding of the written data (below 1 %).
  constexpr double kPi = 3.14159265358979;
  const double heave = 2 * kPi * std::sqrt((15375.0 + 30000.0) / 30165.75);
  const double pitch = 2 * kPi * std::sqrt((9.6094E6 + 2.2E7) / (150828.75 * 163.17));
  ASSERT_EQ(c.periods.size(), 6u);
  const auto near = [&](double t) {
    return std::any_of(c.periods.begin(), c.periods.end(),
                       [&](double p) { return std::abs(p - t) < 0.01 * t; });
  };
  EXPECT_TRUE(near(heave)) << heave;
  EXPECT_TRUE(near(pitch)) << pitch;
}

// The listing's mean drift by momentum conservation, surge, sway and yaw, each in its own block:
// the walls reflect R^2 = (1 - exp(-2kT))^2 of the wave's energy, so the sway drift in beam
// waves (90 degrees, direction 4) is rho g / 2 R^2 L and the yaw moment is zero; no heave drift.
TEST_F(MooredVesselChain, TheDriftComponentsAreWrittenEachInItsOwnBlock) {
  const std::vector<std::string> lines = lines_of(chain().imported);
  const auto rows = [&](const std::string& key) {
    std::vector<std::vector<double>> r;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != key) ++i;
    for (++i; i < lines.size(); ++i) {
      if (!lines[i].empty() && lines[i][0] == '\'') continue;
      const std::vector<double> v = numbers(lines[i]);
      if (v.size() != 3) break;
      r.push_back(v);
    }
    return r;
  };
  for (const char* absent : {"HEAVE", "ROLL", "PITCH"})
    EXPECT_TRUE(rows(std::string(absent) + " WAVE DRIFT COEFFICIENTS").empty()) << absent;
  const auto sway = rows("SWAY WAVE DRIFT COEFFICIENTS");
  const auto yaw = rows("YAW WAVE DRIFT COEFFICIENTS");
  ASSERT_EQ(sway.size(), 7u * 40u);
  ASSERT_EQ(yaw.size(), 7u * 40u);
  for (const auto& r : yaw) EXPECT_EQ(r[2], 0.0);
  // Frequency 8 is 0.5 rad/s: k = w^2 / g.
  const double r2 = std::pow(1 - std::exp(-2 * 0.25 / 9.81 * 5.0), 2);
  const double expected = 1.025 * 9.81 / 2 * r2 * 100.0;
  bool found = false;
  for (const auto& r : sway) {
    if (r[0] != 4 || r[1] != 8) continue;
    EXPECT_NEAR(r[2], expected, 5e-4 * expected);
    found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(MooredVesselChain, GrimsoListsTheChannelsAndItsStatisticsAreThoseOfTheStoredSeries) {
  const Chain& c = chain();
  EXPECT_NE(c.grimso_screen.find("   29   Global position time series       Total     6"),
            std::string::npos)
      << c.grimso_screen;
  EXPECT_NE(c.grimso_screen.find("   20   Positioning system force                    4"),
            std::string::npos);
  EXPECT_NE(c.grimso_screen.find("     3      30    Total force      Element   3"),
            std::string::npos);
  ASSERT_GT(c.nnchan, 0);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const std::vector<double> w = window(k);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(kAnalysed));
    const double mean = mean_of(w);
    double sq = 0.0;
    for (double x : w) sq += (x - mean) * (x - mean);
    const double sd = std::sqrt(sq / w.size());
    const auto [lo, hi] = std::minmax_element(w.begin(), w.end());
    const Figures& f = c.figures.at(k);
    // Printed to four significant digits.
    EXPECT_NEAR(f.mean, mean, 1e-3 * std::abs(mean) + 1e-6);
    EXPECT_NEAR(f.sd, sd, 1e-3 * sd);
    EXPECT_NEAR(f.largest, *hi, 1e-3 * std::abs(*hi));
    EXPECT_NEAR(f.smallest, *lo, 1e-3 * std::abs(*lo));
    EXPECT_GT(f.tz, 0.0);
  }
}

// The heave in the frequency domain: the sea state's JONSWAP spectrum (Hs 2.5 m, Tp 9 s,
// gamma 3.3) through the heave transfer function of the listing korvel imported, with the
// linear heave damping of 20000 kN s/m that sys-VESSEL.dat adds (heave-frequency-domain.awk,
// outside the programs). One realisation of 27 minutes comes within a few per cent of it.
TEST_F(MooredVesselChain, TheHeaveAgreesWithTheFrequencyDomain) {
  const fs::path example = fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel";
  const std::string command =
      "awk -v hs=2.5 -v tp=9 -v gamma=3.3 -v heading=180 -v blin=20000 -f '" +
      (example / "heave-frequency-domain.awk").string() + "' '" +
      (example / "import" / "box-barge.out").string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  double expected = NAN;
  const int read = std::fscanf(pipe, "%lf", &expected);
  ASSERT_EQ(pclose(pipe), 0) << command;
  ASSERT_EQ(read, 1) << command;
  const Figures& heave = chain().figures[1];
  EXPECT_NEAR(heave.sd, expected, 0.10 * expected);
}

// The zero-crossing periods of heave and pitch, from their spectra, against the mean time
// between up-crossings of the mean in the stored series (the two agree for these narrow-band
// responses): the record holds some 170 of them.
TEST_F(MooredVesselChain, TheZeroCrossingPeriodsAreThoseOfTheStoredSeries) {
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const std::vector<double> w = window(k);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(kAnalysed));
    const double mean = mean_of(w);
    int up = 0;
    for (std::size_t i = 1; i < w.size(); ++i) up += w[i - 1] < mean && w[i] >= mean ? 1 : 0;
    ASSERT_GT(up, 0);
    const double counted = 0.2 * kAnalysed / up;
    EXPECT_NEAR(chain().figures.at(k).tz, counted, 0.10 * counted);
  }
}

// The means stay where the static equilibrium put the vessel. Heave and pitch answer the waves
// alone, with no energy at zero frequency: their means within a tenth of their standard
// deviation of the static values. Surge and the line tension oscillate slowly about their mean
// at the surge period with little damping (damping ratio zeta of some 0.1): the mean of such a
// record of length T has the standard error sigma sqrt(4 zeta / (wn T)), 0.05 sigma here; and
// they take the second-order forces of the moving hull and the wind's gusts that the static
// search leaves out: their means within a fifth of their standard deviation.
TEST_F(MooredVesselChain, TheMeansStayAtTheStaticEquilibrium) {
  const Chain& c = chain();
  ASSERT_FALSE(c.tensions.empty());
  EXPECT_NEAR(c.figures[1].mean, c.position[2], 0.1 * c.figures[1].sd);
  EXPECT_NEAR(c.figures[2].mean, c.position[4], 0.1 * c.figures[2].sd);
  EXPECT_NEAR(c.figures[0].mean, c.position[0], 0.2 * c.figures[0].sd);
  EXPECT_NEAR(c.figures[3].mean, c.tensions.front(), 0.2 * c.figures[3].sd);
}

TEST_F(MooredVesselChain, HulvetExportsTheFourSeriesToAMatlabScript) {
  const Chain& c = chain();
  const std::string m = read_file(c.dir / "vessel.m");
  ASSERT_NE(m.find("% Number of series :    4"), std::string::npos) << m.substr(0, 2000);
  EXPECT_NE(m.find("nsamp      =            " + std::to_string(kSteps) + " ;"),
            std::string::npos);
  // Each array holds the stored series sample by sample (angles in degrees), to the eight
  // significant digits written.
  const std::array<std::string, 4> names = {"B01r29c001", "B01r29c003", "B01r29c005",
                                             "B01r20c001"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(names.at(k));
    const std::size_t start = m.find(" " + names.at(k) + " = [ ...\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = m.find("];", start);
    ASSERT_NE(end, std::string::npos);
    std::string body = m.substr(start, end - start);
    body = body.substr(body.find('\n'));
    for (std::size_t dots; (dots = body.find("...")) != std::string::npos;) {
      body.replace(dots, 3, " ");
    }
    std::vector<double> values;
    std::istringstream s(body);
    for (std::string word; s >> word;) {
      if (word.find_first_of("0123456789") != std::string::npos) values.push_back(std::stod(word));
    }
    const std::vector<float> stored = e2e::time_series_channel(
        c.dir / "tsf-VESSEL-OPER.ffi", c.series.at(k), c.nnchan, kSteps);
    ASSERT_EQ(values.size(), stored.size());
    const double scale = k == 2 ? 57.29578 : 1.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      ASSERT_NEAR(values[i], scale * stored[i], 1e-6 * std::abs(scale * stored[i]) + 1e-6)
          << "sample " << i + 1;
    }
  }
}

}  // namespace
}  // namespace orva::moored_vessel_test
