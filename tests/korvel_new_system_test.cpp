// korvel in batch on listings in the current WAMIT layout that the test writes from hand numbers:
// one body with its headings over the full circle and mean drift by momentum conservation, and
// a listing of two bodies that names them by their "Body number" lines. Each is imported into a
// system description file that did not exist; every value written is checked against the hand
// numbers, baldix reads the file as it stands and finds the equilibrium, and fentar runs 100
// steps from it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace orva::korvel_new_system_test {
namespace {

using e2e::count_of;
using e2e::lines_of;
using e2e::numbers;
using e2e::rows_after;

namespace fs = std::filesystem;
using e2e::read_file;

// The program's sea water and gravity; the listing's own density gives the factor 1/1000.
constexpr double kRho = 1.025, kG = 9.81, kPi = 3.14159265358979;

// One body of a listing, dimensional: what korvel must write.
struct Body {
  double x = 0.0;                          // XBODY
  double volume = 0.0;                     // VOLX = VOLY = VOLZ
  std::array<double, 3> radii{};           // rxx, ryy, rzz
  double zg = 0.0;                         // centre of gravity, z
  std::array<double, 3> restoring{};       // C33 (kN/m), C44, C55 (kN m/rad)
  std::array<double, 6> added{};           // A11 .. A66, every period (no radiation damping)
  double a36 = 0.0;                        // A36 = A63, listed where not zero
  double mass() const { return kRho * volume; }
};

// The listing's length scale, its periods (falling: the frequencies rise) and headings.
constexpr double kLength = 2.0;
const std::vector<double> kPeriods = {20.0, 12.5, 10.0, 8.0, 6.25};
double omega(std::size_t k) { return 2 * kPi / kPeriods.at(k); }

// Exciting force of body b, component i (1..6) at period k and heading h in degrees, per metre
// of wave amplitude: amplitude (kN or kN m) and phase (degrees, within -180..180).
double force_amplitude(int b, int i, std::size_t k, double h) {
  return 100.0 * b + 10.0 * i + 5.0 * static_cast<double>(k) + std::fabs(h) / 10.0;
}
double force_phase(int i, std::size_t k, double h) {
  return std::fmod(15.0 * i + 10.0 * static_cast<double>(k) + 7.5 + h + 540.0, 360.0) - 180.0;
}
// Response amplitude of body b, component i at period k and heading h (m/m, rad/m), as listed
// (a rotation non-dimensional by 1/L).
double response_amplitude(int b, int i, std::size_t k, double h) {
  return 0.01 * (b + i + static_cast<double>(k)) + std::fabs(h) / 1000.0;
}
// Mean drift, momentum conservation: surge, sway (kN/m2) and yaw (kN m/m2) by component.
double drift(int b, int i, std::size_t k, double h) {
  const double sign = i == 2 ? -1.0 : 1.0;
  return sign * (20.0 * b + 3.0 * i + 2.0 * static_cast<double>(k) + h / 45.0);
}

std::string e(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%15.6E", v);
  return buf;
}
std::string padded(std::string s, std::size_t n) {
  s.resize(std::max(n, s.size()), ' ');
  return s;
}

// The listing in the current layout: the body parameters under their "Body number" lines, then
// per period the added mass and damping, the diffraction exciting forces and the momentum drift,
// all non-dimensional (forces by rho g A L^2, moments by rho g A L^3, added mass by rho L^k,
// drift by rho g A^2 L and rho g A^2 L^2).
// `last_headings`, when given, are the headings of the last period, in the order it lists them.
std::string listing(const std::vector<Body>& bodies, const std::vector<double>& headings,
                    const std::string& symmetry, const std::vector<double>& last_headings = {},
                    bool rao = false) {
  const double rho = 1.025, g = kG, L = kLength;
  std::string s = " WAMIT  Version 7.4\n\n";
  s += " Length scale:        " + std::to_string(L) + "\n";
  s += " Water depth:  infinite\n";
  s += " Water density:   1025.000\n";
  s += " Gravity:     9.81\n";
  if (!symmetry.empty()) s += " Symmetry planes: " + symmetry + "\n";
  s += "\n BODY PARAMETERS:\n\n";
  for (std::size_t n = 0; n < bodies.size(); ++n) {
    const Body& b = bodies[n];
    s += " Body number: N= " + std::to_string(n + 1) + "   Total panels:   640    Waterline panels:"
         "   64\n";
    char buf[120];
    std::snprintf(buf, sizeof buf,
                  " XBODY = %9.4f YBODY =    0.0000 ZBODY =    0.0000 PHIBODY =   0.0000\n", b.x);
    s += buf;
    s += padded(" Volumes (VOLX,VOLY,VOLZ):", 28) + e(b.volume) + e(b.volume) + e(b.volume) + "\n";
    std::snprintf(buf, sizeof buf, " Center of Gravity  (Xg,Yg,Zg):  0.000000  0.000000  %.6f\n",
                  b.zg);
    s += buf;
    s += " Hydrostatic and gravitational restoring coefficients:\n";
    const double c33 = b.restoring[0] / (rho * g * L * L);
    const double c44 = b.restoring[1] / (rho * g * std::pow(L, 4));
    const double c55 = b.restoring[2] / (rho * g * std::pow(L, 4));
    s += padded(" C(3,3),C(3,4),C(3,5):", 24) + e(c33) + e(0) + e(0) + "\n";
    s += padded(" C(4,4),C(4,5),C(4,6):", 24) + e(c44) + e(0) + e(0) + "\n";
    s += padded(" C(5,5),C(5,6):", 24) + e(c55) + e(0) + "\n";
    for (int r = 0; r < 3; ++r) {
      s += padded(r == 0 ? " Radii of gyration:" : "", 22);
      for (int c = 0; c < 3; ++c) s += e(r == c ? b.radii.at(static_cast<std::size_t>(r)) : 0.0);
      s += "\n";
    }
    s += "\n";
  }
  s += " Output from  WAMIT\n\n";
  s += padded("", 40) + "Hand-numbered test listing\n\n";
  s += padded("", 16) + "bodies of the test\n";
  s += " written by the test\n\n\n\n";
  const int nb = static_cast<int>(bodies.size());
  for (std::size_t k = 0; k < kPeriods.size(); ++k) {
    const std::vector<double>& period_headings =
        k + 1 == kPeriods.size() && !last_headings.empty() ? last_headings : headings;
    s += " Wave period (sec) = " + e(kPeriods[k]) + "\n\n";
    s += "    ADDED-MASS AND DAMPING COEFFICIENTS\n\n";
    s += "     I     J         A(I,J)         B(I,J)\n\n";
    for (int b = 0; b < nb; ++b) {
      for (int i = 1; i <= 6; ++i) {
        const double scale = rho * std::pow(L, 3 + (i > 3 ? 2 : 0));
        const int I = i + 6 * b;
        s += "  " + std::to_string(I) + "  " + std::to_string(I) +
             e(bodies[static_cast<std::size_t>(b)].added.at(static_cast<std::size_t>(i - 1)) /
               scale) +
             e(0.0) + "\n";
      }
      if (const double c = bodies[static_cast<std::size_t>(b)].a36; c != 0.0) {
        const std::string I = std::to_string(3 + 6 * b), J = std::to_string(6 + 6 * b);
        s += "  " + I + "  " + J + e(c / (rho * std::pow(L, 4))) + e(0.0) + "\n";
        s += "  " + J + "  " + I + e(c / (rho * std::pow(L, 4))) + e(0.0) + "\n";
      }
    }
    s += "\n    DIFFRACTION EXCITING FORCES AND MOMENTS\n\n";
    for (const double h : period_headings) {
      s += "  Wave Heading (deg) :" + e(h) + "\n\n     I     Mod[Xh(I)]     Pha[Xh(I)]\n\n";
      for (int b = 1; b <= nb; ++b) {
        for (int i = 1; i <= 6; ++i) {
          const double scale = rho * g * std::pow(L, i > 3 ? 3 : 2);
          s += "  " + std::to_string(i + 6 * (b - 1)) + e(force_amplitude(b, i, k, h) / scale) +
               e(force_phase(i, k, h)) + "\n";
        }
      }
      s += "\n";
    }
    if (rao) {
      s += "    RESPONSE AMPLITUDE OPERATORS\n\n";
      for (const double h : period_headings) {
        s += "  Wave Heading (deg) :" + e(h) + "\n\n     I     Mod[RAO(I)]   Pha[RAO(I)]\n\n";
        for (int b = 1; b <= nb; ++b)
          for (int i = 1; i <= 6; ++i)
            s += "  " + std::to_string(i + 6 * (b - 1)) + e(response_amplitude(b, i, k, h)) +
                 e(force_phase(i, k, h)) + "\n";
        s += "\n";
      }
    }
    s += "    SURGE, SWAY & YAW DRIFT FORCES (Momentum Conservation)\n\n";
    for (const double h : period_headings) {
      s += "  Wave Heading (deg) :" + e(h) + e(h) + "\n\n     I     Mod[F(I)]   Pha[F(I)]\n\n";
      for (int b = 1; b <= nb; ++b) {
        for (const int i : {1, 2, 6}) {
          const double v = drift(b, i, k, h) / (rho * g * (i == 6 ? L * L : L));
          s += "  " + std::to_string(i + 6 * (b - 1)) + e(std::fabs(v)) +
               e(v < 0 ? 180.0 : 0.0) + "\n";
        }
      }
      s += "\n";
    }
  }
  return s;
}


// The lines of body `id`'s part of the system file (from its identifier to the next body or the
// end).
std::vector<std::string> body_part(const std::vector<std::string>& lines, const std::string& id) {
  std::size_t i = 0;
  while (i + 1 < lines.size() && !(lines[i].rfind("'CHBDY", 0) == 0 && lines[i + 1] == id)) ++i;
  std::vector<std::string> part;
  for (; i < lines.size(); ++i) {
    if (!part.empty() && lines[i].rfind("BODY DATA SPECIFICATION", 0) == 0) break;
    part.push_back(lines[i]);
  }
  return part;
}
// The rows (index numbers first) of the block that follows the line `key` exactly.
std::vector<std::vector<double>> block(const std::vector<std::string>& lines,
                                       const std::string& key) {
  std::vector<std::vector<double>> rows;
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != key) ++i;
  for (++i; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] == '\'') continue;
    const std::vector<double> v = numbers(lines[i]);
    if (v.empty()) break;
    rows.push_back(v);
  }
  return rows;
}
// Relative precision of the written fields (four significant digits), with a floor.
void expect_close(double written, double expected, const std::string& what, double floor = 1e-3) {
  EXPECT_NEAR(written, expected, 6e-4 * std::max(std::fabs(expected), floor)) << what;
}


// The hand numbers of the bodies: a semisubmersible-like body floating at its draught (weight
// rho V, the restoring about the still water line), and two buoys of a point absorber.
Body semi() {
  Body b;
  b.volume = 8000.0;
  b.radii = {10.0, 12.0, 14.0};
  b.zg = -2.0;
  b.restoring = {16000.0, 250000.0, 300000.0};
  b.added = {4000.0, 4500.0, 6000.0, 300000.0, 350000.0, 400000.0};
  return b;
}
Body buoy(int n) {
  Body b;
  b.x = n == 1 ? -20.0 : 20.0;
  b.volume = 400.0 * n;
  b.radii = {4.0 + n, 5.0 + n, 6.0 + n};
  b.zg = -1.0 * n;
  b.restoring = {2000.0 * n, 8000.0 * n, 9000.0 * n};
  b.added = {200.0 * n, 220.0 * n, 300.0 * n, 5000.0 * n, 5500.0 * n, 6000.0 * n};
  return b;
}

class KorvelNewSystem : public ::testing::Test {
 protected:
  void SetUp() override { top_ = e2e::fresh_run_folder("korvel-new-system"); }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(top_);
  }
  fs::path run() const { return top_ / "run"; }
  // korvel in batch on `answers` in the run folder, whose defaults file names the system.
  int korvel(const std::string& answers) {
    std::ofstream(run() / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nNEW\nOPER\n";
    const int status = e2e::run_program(ORVA_KORVEL, {}, run(), top_ / "korvel.answers", answers,
                                        top_ / "korvel.screen");
    korvel_screen_ = read_file(top_ / "korvel.screen");
    return status;
  }
  // baldix reads the file and finds the equilibrium, writes the initial condition; fentar runs
  // 100 steps from it.
  // `mass_unit`: the mass unit's name as the file's head gives it.
  void statics_and_dynamics(const std::map<std::string, Body>& bodies,
                            const std::string& mass_unit = "MG") {
    std::ofstream(run() / "ORVA_DEF.DAT", std::ios::binary)
        << "BATCH\nNEW\nOPER\nstatic.cmd\nrun-NEW.par\n";
    std::ofstream(run() / "static.cmd", std::ios::binary)
        << "READ_SYS\nCALC_EQ 100 0.01 0.01 1 10000 1\nPRINT_RES 1\nWRITE_INI\nSTA_EXIT\n";
    ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, run(), "", "", top_ / "baldix.screen"), 0)
        << read_file(top_ / "baldix.screen");
    EXPECT_EQ(numbers(read_file(top_ / "baldix.screen")), std::vector<double>(4, 0.0))
        << read_file(top_ / "baldix.screen");
    const std::string prb = read_file(run() / "prb-NEW.lis");
    EXPECT_NE(prb.find("WITH   0 WARNINGS AND   0 ERRORS"), std::string::npos) << prb;
    EXPECT_NE(prb.find("Name for length unit. . . . . . . . - L      = m"), std::string::npos);
    EXPECT_NE(prb.find("Name for time unit. . . . . . . . . - T      = s"), std::string::npos);
    EXPECT_NE(prb.find("Name for mass unit. . . . . . . . . - M      = " + mass_unit),
              std::string::npos);
    EXPECT_NE(prb.find("Water mass density. . . . . . . . . - RHOW   =   1.025      (tonne/m3)"),
              std::string::npos);
    // The equilibrium: each body where the listing places it, floating at its draught (weight
    // rho V, restoring zero there), nothing else acting.
    const std::vector<std::string> psc = lines_of(read_file(run() / "psc-NEW-OPER.lis"));
    std::size_t found = 0;
    for (std::size_t i = 0; i < psc.size(); ++i) {
      if (psc[i].rfind("'  XGLOB", 0) != 0 || i + 1 >= psc.size()) continue;
      const std::string id = psc.at(i - 1).substr(0, psc.at(i - 1).find(' '));
      ASSERT_EQ(bodies.count(id), 1u) << id;
      const std::vector<double> x = numbers(psc[i + 1]);
      ASSERT_EQ(x.size(), 6u) << psc[i + 1];
      EXPECT_NEAR(x[0], bodies.at(id).x, 1e-5) << psc[i + 1];
      for (std::size_t k = 1; k < 6; ++k) EXPECT_NEAR(x[k], 0.0, 1e-5) << psc[i + 1];
      ++found;
    }
    EXPECT_EQ(found, bodies.size());
    std::ofstream(run() / "run-NEW.par", std::ios::binary)
        << "time_step = 0.1\nnumber_simulation_steps = 100\n";
    ASSERT_EQ(e2e::run_program(ORVA_FENTAR, {}, run(), "", "", top_ / "fentar.screen"), 0)
        << read_file(top_ / "fentar.screen");
    const std::string prf = read_file(run() / "prf-NEW-OPER.lis");
    EXPECT_NE(prf.find("No of time steps to simulate. . . . - NTSIM  = 100"), std::string::npos);
    EXPECT_NE(prf.find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
    EXPECT_TRUE(fs::exists(run() / "tsf-NEW-OPER.ffi"));
  }

  fs::path top_;
  std::string korvel_screen_;
};

// The answers that import body `id` from `file` (body `choice` of a listing of several, 0 for
// one) and write it to the system file: its number there `number` (0: the file is new),
// everything in memory written, the body released.
// `kinds`: the kinds the listing offers, each read; `motion`: korvel computes the motion
// transfer functions after the import.
std::string import_answers(const std::string& id, const std::string& file, int choice,
                           int number, bool retardation = true, int kinds = 3,
                           bool motion = false) {
  std::string a = "1\n" + id + " 1\n2\n3\nY\n" + file + "\n";
  if (choice > 0) a += std::to_string(choice) + "\n";
  for (int k = 0; k < kinds; ++k) a += "Y\n";
  a += "\n\nN\n";                           // the identifying text, no QTF files
  a += "N\n/ / /\nN\nN\n0\n";              // the listing's mass, position and stiffness
  if (retardation) a += "4\n1\n0.2\nN\n0\n";  // retardation functions at 0.2 s
  if (motion) a += "4\n3\n0\n";               // motion transfer functions (RAO)
  a += "7\n1\n\n";                         // write to the system description file
  if (number > 0) a += std::to_string(number) + "\n";
  a += "\n2\n0\n0\nY\n";                   // its identifier, every group, release the body
  return a;
}

// What korvel wrote for `b` (body number `n` of the listing) against the hand numbers.
void expect_body(const std::vector<std::string>& lines, const Body& b, int n,
                 const std::vector<double>& headings) {
  const auto location = rows_after(lines, "BODY LOCATION DATA", 1);
  ASSERT_EQ(location.size(), 1u);
  EXPECT_EQ(location[0], (std::vector<double>{b.x, 0, 0, 0, 0, 0}));
  // Mass rho V, inertias m r^2 about the axes, the centre of gravity as listed.
  const auto cog = rows_after(lines, "'xcog", 1);
  ASSERT_EQ(cog.size(), 1u);
  EXPECT_EQ(cog[0], (std::vector<double>{0.0, 0.0, b.zg}));
  const auto mass = rows_after(lines, " MASS COEFFICIENTS", 1);
  ASSERT_EQ(mass.size(), 1u);
  ASSERT_EQ(mass[0].size(), 7u);
  const double m = b.mass();
  expect_close(mass[0][0], m, "mass");
  expect_close(mass[0][1], m * b.radii[0] * b.radii[0], "Ixx");
  expect_close(mass[0][3], m * b.radii[1] * b.radii[1], "Iyy");
  expect_close(mass[0][6], m * b.radii[2] * b.radii[2], "Izz");
  for (const std::size_t k : {2u, 4u, 5u}) EXPECT_EQ(mass[0][k], 0.0);
  // Without radiation damping the retardation functions vanish and the added mass at infinite
  // frequency is the listed one.
  const auto added = rows_after(lines, " ADDED MASS INFINITE", 6);
  ASSERT_EQ(added.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    ASSERT_EQ(added[i].size(), 6u);
    for (std::size_t j = 0; j < 6; ++j)
      expect_close(added[i][j], i == j ? b.added.at(i) : 0.0, "A" + std::to_string(i + 1) +
                                                                 std::to_string(j + 1));
  }
  // Restoring about the still water line.
  const auto stiffness = rows_after(lines, " LINEAR STIFFNESS MATRIX", 6);
  ASSERT_EQ(stiffness.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      const double c = i == j && i >= 2 && i <= 4 ? b.restoring.at(i - 2) : 0.0;
      expect_close(stiffness[i].at(j), c, "C" + std::to_string(i + 1) + std::to_string(j + 1));
    }
  }
  // Exciting forces: directions in rising order, frequencies rising (periods falling); every
  // direction, frequency and component with the listing's amplitude and phase.
  const auto directions = block(lines, " WAVE DIRECTIONS FORCE TRANSFER FUNCTIONS");
  ASSERT_EQ(directions.size(), headings.size());
  for (std::size_t d = 0; d < headings.size(); ++d)
    EXPECT_NEAR(directions[d].at(1), headings[d], 1e-3);
  const auto frequencies = block(lines, " WAVE FREQUENCIES FORCE TRANSFER FUNCTIONS");
  ASSERT_EQ(frequencies.size(), kPeriods.size());
  for (std::size_t k = 0; k < kPeriods.size(); ++k)
    expect_close(frequencies[k].at(1), omega(k), "frequency");
  static const std::array<const char*, 6> kNames = {"SURGE", "SWAY", "HEAVE",
                                                    "ROLL",  "PITCH", "YAW"};
  for (int i = 1; i <= 6; ++i) {
    const auto rows =
        block(lines, std::string(kNames.at(static_cast<std::size_t>(i - 1))) +
                         " FORCE TRANSFER FUNCTION");
    ASSERT_EQ(rows.size(), headings.size() * kPeriods.size()) << kNames.at(i - 1);
    for (const std::vector<double>& r : rows) {
      ASSERT_EQ(r.size(), 4u);
      const double h = headings.at(static_cast<std::size_t>(r[0]) - 1);
      const std::size_t k = static_cast<std::size_t>(r[1]) - 1;  // the periods fall
      expect_close(r[2], force_amplitude(n, i, k, h), "force amplitude");
      EXPECT_NEAR(r[3], force_phase(i, k, h), 0.011) << kNames.at(i - 1);
    }
  }
  // Mean drift: surge, sway and yaw each in its own block, nothing else.
  for (const int i : {1, 2, 3, 4, 5, 6}) {
    const std::string key =
        std::string(kNames.at(static_cast<std::size_t>(i - 1))) + " WAVE DRIFT COEFFICIENTS";
    const auto rows = block(lines, key);
    if (i != 1 && i != 2 && i != 6) {
      EXPECT_TRUE(rows.empty()) << key;
      continue;
    }
    ASSERT_EQ(rows.size(), headings.size() * kPeriods.size()) << key;
    const int dof = i;
    for (const std::vector<double>& r : rows) {
      ASSERT_EQ(r.size(), 3u);
      const double h = headings.at(static_cast<std::size_t>(r[0]) - 1);
      const std::size_t k = static_cast<std::size_t>(r[1]) - 1;  // the periods fall
      expect_close(r[2], drift(n, dof, k, h), key);
    }
  }
}

// One body, its headings over the full circle though the listing declares symmetry about y = 0,
// from a listing whose name is longer than 40 characters, into a file that did not exist.
TEST_F(KorvelNewSystem, OneBodyOverTheFullCircleWithMomentumDrift) {
  const std::vector<double> headings = {-180, -135, -90, -45, 0, 45, 90, 135, 180};
  const std::string name = "semisubmersible-full-circle-momentum-drift.out";  // 46 characters
  std::ofstream(run() / name, std::ios::binary) << listing({semi()}, headings, "Y=0");
  ASSERT_FALSE(fs::exists(run() / "sys-NEW.dat"));
  ASSERT_EQ(korvel("Y\nY\n" + import_answers("SEMI", name, 0, 0) + "99\n"), 0) << korvel_screen_;
  const std::string sys = read_file(run() / "sys-NEW.dat");
  const std::vector<std::string> lines = lines_of(sys);
  // The head: the unit names in 8 columns each (the mass name as the unit texts keep it, in
  // capitals), the program's gravity and densities, the listing's infinite depth.
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[7], "'LENUNI TIMUNI MASUNI GRAV  RHOW  RHOA");
  EXPECT_EQ(lines[8], "m       s       MG         9.81  1.025 0.00125");
  EXPECT_EQ(numbers(lines[10]), std::vector<double>{9999.0});
  EXPECT_EQ(count_of(sys, "BODY DATA SPECIFICATION"), 1u);
  // The full circle is written without symmetry (code 0), in the excitation and the drift.
  std::size_t tables = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind("'nfodir", 0) != 0) continue;
    const std::vector<double> counts = numbers(lines[i + 1]);
    ASSERT_GE(counts.size(), 3u) << lines[i + 1];
    EXPECT_EQ(counts[0], static_cast<double>(headings.size()));
    EXPECT_EQ(counts[2], 0.0) << lines[i - 6];
    ++tables;
  }
  EXPECT_EQ(tables, 2u);
  expect_body(body_part(lines, "SEMI"), semi(), 1, headings);
  statics_and_dynamics({{"SEMI", semi()}});
}

// A point absorber of two buoys in one listing that names them by "Body number: N= 1" and
// "N= 2" lines: each buoy imported by its number into its own body of a new file.
TEST_F(KorvelNewSystem, TwoBodiesOfOneListingEachWithItsOwnValues) {
  const std::vector<double> headings = {0, 45, 90, 135, 180};
  const std::string name = "point-absorber.out";
  std::ofstream(run() / name, std::ios::binary) << listing({buoy(1), buoy(2)}, headings, "");
  ASSERT_EQ(korvel("Y\nY\n" + import_answers("BUOYA", name, 1, 0) +
                   import_answers("BUOYB", name, 2, 2) + "99\n"),
            0)
      << korvel_screen_;
  EXPECT_NE(korvel_screen_.find("Select body to be read"), std::string::npos);
  const std::vector<std::string> lines = lines_of(read_file(run() / "sys-NEW.dat"));
  EXPECT_EQ(count_of(read_file(run() / "sys-NEW.dat"), "BODY DATA SPECIFICATION"), 2u);
  expect_body(body_part(lines, "BUOYA"), buoy(1), 1, headings);
  expect_body(body_part(lines, "BUOYB"), buoy(2), 2, headings);
  statics_and_dynamics({{"BUOYA", buoy(1)}, {"BUOYB", buoy(2)}});
}

// The text with every occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Listings that the importer must refuse, each with the reason it gives: korvel in batch ends
// with an error and writes no system file, whose read-back and baldix would refuse it.
TEST_F(KorvelNewSystem, AListingWhoseTablesTheFileCannotHoldIsRefusedWithTheReason) {
  const std::vector<double> headings = {0, 45, 90, 135, 180};
  const std::string plain = listing({semi()}, headings, "");
  const std::string pairs = listing({semi()}, {0, 90}, "");
  // The first period's drift section given a second time: right after itself, and before the
  // exciting forces.
  const std::string drift_head = "    SURGE, SWAY & YAW DRIFT FORCES (Momentum Conservation)\n";
  const std::size_t drift_at = plain.find(drift_head), next_at = plain.find(" Wave period", drift_at);
  const std::string drift_section = plain.substr(drift_at, next_at - drift_at);
  std::string drift_first = plain;
  drift_first.insert(plain.find("    DIFFRACTION EXCITING"), drift_section);
  const std::vector<std::string> drift_twice = {
      "CHTEXT =      SURGE, SWAY & YAW DRIFT FORCES (Momentum Conservation)",
      "     Period 1 (20.0000 s): the drift forces (Momentum Conservation) are given twice"};
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> reasons;
  };
  const std::vector<Case> cases = {
      {"drift-section-repeated", std::string(plain).insert(next_at, drift_section), drift_twice},
      {"drift-section-before-the-exciting-forces", drift_first, drift_twice},
      {"periods-out-of-order", replaced(plain, "period (sec) = " + e(12.5), "period (sec) = " + e(25.0)),
       {"CHTEXT =   Wave period (sec) = " + e(10.0), "Bad sequence of wave periods"}},
      {"period-repeated", replaced(plain, "period (sec) = " + e(12.5), "period (sec) = " + e(20.0)),
       {"CHTEXT =   Wave period (sec) = " + e(20.0), "Bad sequence of wave periods"}},
      {"length-scale-99999999", replaced(plain, "Length scale:        2.000000", "Length scale:  99999999"),
       {"     Length scale 0.100000E+09 refused: it must be a positive number of moderate size"}},
      {"length-scale-0", replaced(plain, "Length scale:        2.000000", "Length scale:  0"),
       {"     Length scale ", " refused: it must be a positive number of moderate size"}},
      {"no-water-depth", replaced(plain, " Water depth:  infinite\n", ""),
       {"     The listing gives no water depth"}},
      {"water-depth-negative", replaced(plain, " Water depth:  infinite\n", " Water depth:  -50.0\n"),
       {"     Water depth -50.0000 refused: it must be positive"}},
      {"heading-repeated", listing({semi()}, {0, 45, 45, 90}, ""),
       {"     Period 1 (20.0000 s): wave heading 45.0000 is given twice"}},
      {"heading-differs-in-the-last-period", listing({semi()}, headings, "", {0, 60, 90, 135, 180}),
       {"     Period 5 (6.25000 s): wave heading 60.0000 is not one of the first period's"}},
      {"pair-table-without-90-90", replaced(pairs, e(90) + e(90), e(0) + e(90)),
       {"     Period 1 (20.0000 s): the bidirectional drift holds 2 heading pairs, not all the "
        "pairs of its headings"}},
      // A numeric output file (the added mass and damping of a ".1" file) offered as a listing.
      {"numeric-output-file",
       "  2.000000E+01     1     1  3.902439E+00  0.000000E+00\n"
       "  2.000000E+01     2     2  4.390244E+00  0.000000E+00\n",
       {"numeric-output-file.out is not a WAMIT output listing (\".out\"):\n"
        "     korvel looked for its header lines (\"WAMIT  Version\",\n"
        "     \"Length scale:\", \"Water depth: \", \"Water density: \") and the line\n"
        "     \"Output from  WAMIT\" that ends the header, and found none of them.\n"
        "     A numeric output file (.1, .3, .hst and the like) is not a listing.\n"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.name) + ".out";
    std::ofstream(run() / name, std::ios::binary) << c.text;
    EXPECT_NE(korvel("Y\nY\n" + import_answers("SEMI", name, 0, 0) + "99\n"), 0)
        << korvel_screen_;
    for (const std::string& r : c.reasons)
      EXPECT_NE(korvel_screen_.find(r), std::string::npos) << r << "\n" << korvel_screen_;
    EXPECT_NE(korvel_screen_.find(" *** ERROR ***  Read body data HAS FAILED"), std::string::npos)
        << korvel_screen_;
    EXPECT_FALSE(fs::exists(run() / "sys-NEW.dat"));
  }
}

// A listing whose last period gives its headings in another order: each value is written
// under its own heading, and baldix reads the file as it stands.
TEST_F(KorvelNewSystem, HeadingsInAnotherOrderInALaterPeriodKeepTheirValues) {
  const std::vector<double> headings = {0, 45, 90, 135, 180};
  std::ofstream(run() / "reordered.out", std::ios::binary)
      << listing({semi()}, headings, "", {180, 90, 0, 45, 135});
  ASSERT_EQ(korvel("Y\nY\n" + import_answers("SEMI", "reordered.out", 0, 0) + "99\n"), 0)
      << korvel_screen_;
  const std::vector<std::string> lines = lines_of(read_file(run() / "sys-NEW.dat"));
  expect_body(body_part(lines, "SEMI"), semi(), 1, headings);
  // korvel reads the body back from the file, every group it offers taken (location, mass,
  // retardation functions, stiffness, wave forces, drift), without an error.
  ASSERT_EQ(korvel("Y\nY\n1\nBACK 1\n2\n1\n1\nY\nY\nY\nY\nY\nY\n0\n0\nY\n99\n"), 0)
      << korvel_screen_;
  for (const char* group : {"body location data", "body mass data", "retardation functions",
                            "stiffness matrix", "first order wave forces",
                            "wave drift force coefficients"})
    EXPECT_EQ(count_of(korvel_screen_, std::string(" Read ") + group + " ? (N)"), 1u) << group;
  EXPECT_EQ(korvel_screen_.find("ERROR"), std::string::npos) << korvel_screen_;
  EXPECT_NE(korvel_screen_.find("MODULE SUCCESSFULLY TERMINATED"), std::string::npos);
  statics_and_dynamics({{"SEMI", semi()}});
}

// The environment editor first (its text only), then the body: the file the editor began has
// the whole system head, so the body goes after it and baldix reads the file.
TEST_F(KorvelNewSystem, ASystemBegunInTheEnvironmentEditorTakesABody) {
  const std::vector<double> headings = {0, 90, 180};
  const std::string name = "semi.out";
  std::ofstream(run() / name, std::ios::binary) << listing({semi()}, headings, "");
  ASSERT_EQ(korvel("Y\nY\n3\n7\nEditor first\n\n\n9\n0\n" +
                   import_answers("SEMI", name, 0, 1) + "99\n"),
            0)
      << korvel_screen_;
  EXPECT_NE(korvel_screen_.find("New environment: sys-NEW.dat does not exist yet"),
            std::string::npos);
  const std::string sys = read_file(run() / "sys-NEW.dat");
  const std::vector<std::string> lines = lines_of(sys);
  ASSERT_GT(lines.size(), 12u);
  EXPECT_EQ(lines[1], " SYSTEM DESCRIPTION ORVA");
  EXPECT_EQ(lines[7], "m       s       Mg         9.81  1.025 0.00125") << sys;
  EXPECT_EQ(numbers(lines[9]), std::vector<double>({100.0}));
  // Head, body, environment, end.
  const std::size_t body = sys.find("\nBODY DATA SPECIFICATION\n");
  const std::size_t environment = sys.find("\n ENVIRONMENT DATA SPECIFICATION\n");
  ASSERT_NE(body, std::string::npos) << sys;
  ASSERT_NE(environment, std::string::npos) << sys;
  EXPECT_LT(body, environment);
  EXPECT_NE(sys.find(" ENVIRONMENT DATA SPECIFICATION\n'" + std::string(50, '*') +
                     "\nEditor first\n"),
            std::string::npos)
      << sys;
  EXPECT_LT(environment, sys.find("\n END\n"));
  expect_body(body_part(lines, "SEMI"), semi(), 1, headings);
  // The head keeps korvel's own unit names, which the editor wrote.
  statics_and_dynamics({{"SEMI", semi()}}, "Mg");
}

// The limit blocks ahead of the periods in the older layout: the infinite period (zero frequency)
// and the period zero (infinite frequency) as numbers, under "ADDED-MASS AND DAMPING".
std::string with_limit_blocks(const std::string& text, const Body& b, const std::string& zero,
                              const std::string& infinite) {
  const double rho = 1.025, L = kLength;
  std::string blocks;
  for (const auto& [period, factor] :
       std::vector<std::pair<std::string, double>>{{infinite, 1.5}, {zero, 0.8}}) {
    blocks += " Wave period" + period + "\n\n    ADDED-MASS AND DAMPING COEFFICIENTS\n\n"
              "     I     J         A(I,J)\n\n";
    for (int i = 1; i <= 6; ++i) {
      const double scale = rho * std::pow(L, 3 + (i > 3 ? 2 : 0));
      blocks += "  " + std::to_string(i) + "  " + std::to_string(i) +
                e(factor * b.added.at(static_cast<std::size_t>(i - 1)) / scale) + "\n";
    }
    blocks += "\n\n";
  }
  const std::size_t first = text.find(" Wave period (sec)");
  return text.substr(0, first) + blocks + text.substr(first);
}

// The limit blocks as the listings write them, ahead of the periods: period infinite (zero
// frequency, 1.5 times the periods' added mass) and period zero (infinite frequency, 0.8 times),
// each a line of 72 hyphens under its period line, no damping, I and J numbered over all the
// bodies, and rows only for the elements that are not zero.
std::string with_listing_limit_blocks(const std::string& text, const std::vector<Body>& bodies) {
  const double rho = 1.025, L = kLength;
  std::string blocks;
  for (const bool zero : {false, true}) {
    blocks += zero ? " Wave period = zero" + std::string(33, ' ') + "Wavenumber = infinite \n"
                   : " Wave period = infinite" + std::string(29, ' ') + "Wavenumber = zero \n";
    blocks += std::string(72, '-') + "\n\n\n    ADDED-MASS COEFFICIENTS\n"
              "     I     J         A(I,J)\n\n";
    const double factor = zero ? 0.8 : 1.5;
    for (std::size_t b = 0; b < bodies.size(); ++b) {
      for (int i = 1; i <= 6; ++i) {
        const double scale = rho * std::pow(L, 3 + (i > 3 ? 2 : 0));
        char row[40];
        std::snprintf(row, sizeof row, "%6d%6d", i + 6 * static_cast<int>(b),
                      i + 6 * static_cast<int>(b));
        blocks += row + e(factor * bodies[b].added.at(static_cast<std::size_t>(i - 1)) / scale) +
                  "\n";
      }
    }
    blocks += "\n\n";
  }
  const std::size_t first = text.find(" Wave period (sec)");
  return text.substr(0, first) + blocks + text.substr(first);
}

// Written without retardation functions, ADDED MASS INFINITE is the listing's period-zero block
// (0.8 times the periods' added mass here), not the shortest period's; without that block the
// screen says which period's added mass is written.
TEST_F(KorvelNewSystem, AddedMassAtInfiniteFrequencyIsTheListingsPeriodZeroBlock) {
  const std::vector<double> headings = {0, 90, 180};
  struct Case {
    const char* name;
    std::string zero, infinite;  // the period lines after "Wave period"
    double factor;               // of the periods' added mass
  };
  const Case cases[] = {
      {"listing layout", "listing", "", 0.8},
      {"numbers", " (sec) =    0.000000E+00", " (sec) =   -1.000000E+00", 0.8},
      {"no limit blocks", "", "", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(run() / "sys-NEW.dat");
    const std::string name = "semi.out";
    const std::string plain = listing({semi()}, headings, "");
    std::ofstream(run() / name, std::ios::binary)
        << (c.zero.empty()         ? plain
            : c.zero == "listing" ? with_listing_limit_blocks(plain, {semi()})
                                  : with_limit_blocks(plain, semi(), c.zero, c.infinite));
    ASSERT_EQ(korvel("Y\nY\n" + import_answers("SEMI", name, 0, 0, false) + "99\n"), 0)
        << korvel_screen_;
    const std::vector<std::string> lines = lines_of(read_file(run() / "sys-NEW.dat"));
    const auto added = rows_after(lines, " ADDED MASS INFINITE", 6);
    ASSERT_EQ(added.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      ASSERT_EQ(added[i].size(), 6u);
      for (std::size_t j = 0; j < 6; ++j) {
        expect_close(added[i][j], i == j ? c.factor * semi().added.at(i) : 0.0,
                     "A" + std::to_string(i + 1) + std::to_string(j + 1));
      }
    }
    const bool from_block =
        korvel_screen_.find("Added mass at infinite frequency from the period-zero block") !=
        std::string::npos;
    const bool said_period =
        korvel_screen_.find("ADDED MASS INFINITE is that of the shortest period, T =     6.250") !=
        std::string::npos;
    EXPECT_EQ(from_block, !c.zero.empty()) << korvel_screen_;
    EXPECT_EQ(said_period, c.zero.empty()) << korvel_screen_;
    statics_and_dynamics({{"SEMI", semi()}});
  }
}

// The second buoy of a two-body listing in the listings' own layout, which prints no water
// density: without retardation functions ADDED MASS INFINITE is body 2's period-zero block
// (0.8 times its periods' added mass, scaled as they are), not the period-infinite block; with
// them the print file says that the one written is the retardation step's (the listed added
// mass: without radiation damping the functions vanish); without the block the screen says
// which period's added mass is written. Each time korvel says the water density it took.
TEST_F(KorvelNewSystem, TwoBodyListingsPeriodZeroBlockInTheListingsLayout) {
  const std::vector<double> headings = {0, 90, 180};
  const std::string plain = replaced(listing({buoy(1), buoy(2)}, headings, ""),
                                     " Water density:   1025.000\n", "");
  struct Case {
    const char* name;
    bool block, retardation;
    double factor;  // of the periods' added mass
  };
  const Case cases[] = {{"block", true, false, 0.8},
                        {"block and retardation functions", true, true, 1.0},
                        {"no block", false, false, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(run() / "sys-NEW.dat");
    fs::remove(run() / "prk-NEW.lis");
    std::ofstream(run() / "buoys.out", std::ios::binary)
        << (c.block ? with_listing_limit_blocks(plain, {buoy(1), buoy(2)}) : plain);
    ASSERT_EQ(korvel("Y\nY\n" + import_answers("BUOYB", "buoys.out", 2, 0, c.retardation) +
                     "99\n"),
              0)
        << korvel_screen_;
    const std::string prk = read_file(run() / "prk-NEW.lis");
    const std::vector<std::string> lines = lines_of(read_file(run() / "sys-NEW.dat"));
    const auto added = rows_after(body_part(lines, "BUOYB"), " ADDED MASS INFINITE", 6);
    ASSERT_EQ(added.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      ASSERT_EQ(added[i].size(), 6u);
      for (std::size_t j = 0; j < 6; ++j)
        expect_close(added[i][j], i == j ? c.factor * buoy(2).added.at(i) : 0.0,
                     "A" + std::to_string(i + 1) + std::to_string(j + 1));
    }
    EXPECT_EQ(prk.find("Added mass at infinite frequency from the period-zero block") !=
                  std::string::npos,
              c.block)
        << prk;
    EXPECT_EQ(prk.find("     This added mass at infinite frequency is the one written: it is "
                       "computed with\n     the retardation functions, and the two together "
                       "give the listed added mass\n     and damping back; for the   6 "
                       "elements of the frequency table it replaces\n     the one the body held "
                       "before (a listing's period-zero block or a system file's)\n") !=
                  std::string::npos,
              c.retardation)
        << prk;
    EXPECT_EQ(korvel_screen_.find("ADDED MASS INFINITE is that of the shortest period, T =     "
                                  "6.250") != std::string::npos,
              !c.block)
        << korvel_screen_;
    const std::string density =
        "     The WAMIT file gives no water density (no \"Water density: \" line)\n"
        "     Density of water assumed by ORVA    :       1.025 tons/m3\n"
        "     (korvel's own water density, not the listing's; FAC stays 1.000)\n";
    EXPECT_NE(korvel_screen_.find(density), std::string::npos) << korvel_screen_;
    EXPECT_NE(prk.find(density), std::string::npos) << prk;
    if (!c.retardation && c.block) statics_and_dynamics({{"BUOYB", buoy(2)}});
  }
}

// An exciting-force or RAO row that does not read, in overflow asterisks or NaN, is refused at
// its line with its period, heading and freedom, whether or not korvel is then asked for its
// own motion transfer functions; nothing is written.
TEST_F(KorvelNewSystem, AnExcitingForceOrRaoRowThatDoesNotReadIsRefused) {
  const std::vector<double> headings = {0, 30, 60};
  const std::string text = listing({semi()}, headings, "", {}, true);
  // Heave (freedom 3) of heading 30 at the first period, 20 s.
  const std::size_t first = text.find(" Wave period (sec)");
  const std::size_t second = text.find(" Wave period (sec)", first + 1);
  struct Table {
    const char* name;
    std::string title, row, what;
  };
  const Table tables[] = {
      {"exciting force", "    DIFFRACTION EXCITING FORCES AND MOMENTS",
       "  3" + e(force_amplitude(1, 3, 0, 30.0) / (1.025 * kG * kLength * kLength)) +
           e(force_phase(3, 0, 30.0)),
       "exciting force"},
      {"RAO", "    RESPONSE AMPLITUDE OPERATORS",
       "  3" + e(response_amplitude(1, 3, 0, 30.0)) + e(force_phase(3, 0, 30.0)),
       "response amplitude"}};
  for (const Table& t : tables) {
    for (const std::string bad :
         {"  3   ************   6.000000E+01", "  3   NaN   6.000000E+01"}) {
      for (const bool motion : {false, true}) {
        SCOPED_TRACE(std::string(t.name) + " / " + bad + (motion ? " / with" : " / without") +
                     " motion transfer functions");
        fs::remove(run() / "sys-NEW.dat");
        std::string listed = text;
        const std::size_t section = listed.find(t.title, first);
        const std::size_t at =
            listed.find(t.row, listed.find("Wave Heading (deg) :" + e(30.0), section));
        ASSERT_LT(at, second);
        listed.replace(at, t.row.size(), bad);
        std::ofstream(run() / "bad-row.out", std::ios::binary) << listed;
        EXPECT_NE(korvel("Y\nY\n" + import_answers("SEMI", "bad-row.out", 0, 0, false, 4, motion) +
                         "99\n"),
                  0)
            << korvel_screen_;
        EXPECT_NE(korvel_screen_.find("     CHTEXT =  " + bad + "\n     Period 1 (20.0000 s), wave "
                                      "heading 30.0000, freedom 3: the " + t.what +
                                      " row does not read as three numbers\n"),
                  std::string::npos)
            << korvel_screen_;
        EXPECT_NE(korvel_screen_.find(" *** ERROR ***  Read body data HAS FAILED"),
                  std::string::npos);
        EXPECT_EQ(korvel_screen_.find("OUTSIDE"), std::string::npos) << korvel_screen_;
        EXPECT_FALSE(fs::exists(run() / "sys-NEW.dat"));
      }
    }
  }
}

// A listing whose exciting forces give surge, heave and pitch only: korvel's motion transfer
// functions stay in their array and are written. Heave is coupled to nothing here (centre of
// gravity on the z axis, diagonal added mass, no damping), so its RAO is
// F3 / (C33 - w^2 (m + A33)) with the listed F3; sway, with no force and coupled to roll only,
// which has none either, stays 0.
TEST_F(KorvelNewSystem, MotionTransferFunctionsOfAListingWithoutSomeFreedoms) {
  const std::vector<double> headings = {0, 90, 180};
  std::string text = listing({semi()}, headings, "");
  for (std::size_t k = 0; k < kPeriods.size(); ++k) {
    for (const double h : headings) {
      for (const int i : {2, 4, 6}) {
        const double scale = 1.025 * kG * std::pow(kLength, i > 3 ? 3 : 2);
        const std::string row = "  " + std::to_string(i) + e(force_amplitude(1, i, k, h) / scale) +
                                e(force_phase(i, k, h)) + "\n";
        ASSERT_EQ(count_of(text, row), 1u) << row;
        text.erase(text.find(row), row.size());
      }
    }
  }
  std::ofstream(run() / "three.out", std::ios::binary) << text;
  ASSERT_EQ(korvel("Y\nY\n" + import_answers("SEMI", "three.out", 0, 0, false, 3, true) + "99\n"),
            0)
      << korvel_screen_;
  EXPECT_NE(korvel_screen_.find("Motion transfer functions (RAO) have been calculated"),
            std::string::npos)
      << korvel_screen_;
  const std::vector<std::string> lines = lines_of(read_file(run() / "sys-NEW.dat"));
  const Body b = semi();
  const auto heave = block(lines, "HEAVE MOTION TRANSFER FUNCTION");
  ASSERT_EQ(heave.size(), headings.size() * kPeriods.size());
  for (const std::vector<double>& r : heave) {
    ASSERT_EQ(r.size(), 4u);
    const double h = headings.at(static_cast<std::size_t>(r[0]) - 1);
    const std::size_t k = static_cast<std::size_t>(r[1]) - 1;
    const double w = omega(k);
    const double z = b.restoring[0] - w * w * (b.mass() + b.added[2]);
    ASSERT_GT(z, 0.0);
    expect_close(r[2], force_amplitude(1, 3, k, h) / z, "heave RAO");
    EXPECT_NEAR(r[3], force_phase(3, k, h), 0.011);
  }
  const auto sway = block(lines, "SWAY MOTION TRANSFER FUNCTION");
  ASSERT_EQ(sway.size(), headings.size() * kPeriods.size());
  for (const std::vector<double>& r : sway) EXPECT_EQ(r.at(2), 0.0);
}

// A listing whose sway exciting force at 20 s and heading 0 is too large to square in single
// precision (1.22E+21 non-dimensional): korvel writes its amplitude, not Infinity, reads the
// file back without an error, and baldix reads it as it stands.
TEST_F(KorvelNewSystem, AnExcitingForceTooLargeToSquareIsWrittenAndReadBack) {
  const std::vector<double> headings = {0, 45, 90, 135, 180};
  const double scale = 1.025 * kG * kLength * kLength;
  const std::string phase = e(force_phase(2, 0, 0.0));
  const std::string line = "  2" + e(force_amplitude(1, 2, 0, 0.0) / scale) + phase + "\n";
  const std::string text = listing({semi()}, headings, "");
  ASSERT_EQ(count_of(text, line), 1u);
  std::ofstream(run() / "large.out", std::ios::binary)
      << replaced(text, line, "  2" + e(1.22E+21) + phase + "\n");
  ASSERT_EQ(korvel("Y\nY\n" + import_answers("SEMI", "large.out", 0, 0) + "99\n"), 0)
      << korvel_screen_;
  const std::string file = read_file(run() / "sys-NEW.dat");
  EXPECT_EQ(file.find("Infinity"), std::string::npos);
  bool found = false;
  for (const std::vector<double>& r : block(lines_of(file), "SWAY FORCE TRANSFER FUNCTION")) {
    if (r.at(0) != 1 || r.at(1) != 1) continue;  // heading 0, the lowest frequency (20 s)
    found = true;
    expect_close(r.at(2), 1.22E+21 * 1.025 * 9.81 * 4.0, "amplitude");  // rho g L^2
  }
  EXPECT_TRUE(found);
  ASSERT_EQ(korvel("Y\nY\n1\nBACK 1\n2\n1\n1\nY\nY\nY\nY\nY\nY\n0\n0\nY\n99\n"), 0)
      << korvel_screen_;
  EXPECT_EQ(count_of(korvel_screen_, " Read first order wave forces ? (N)"), 1u);
  EXPECT_EQ(korvel_screen_.find("ERROR"), std::string::npos) << korvel_screen_;
  statics_and_dynamics({{"SEMI", semi()}});
}

// Radii of gyration of 0, as a listing gives them when the body's inertia is left to the user,
// and inertias typed as 0: korvel says so. The yaw freedom keeps only a trace of added mass,
// mu = A66 = 1e-4 t m2, coupled to heave by c = A36 = 0.01 t m, and no stiffness. baldix says
// that it has neither, and its heave mode reads heave: in K x = lambda M x the yaw row gives
// x6 = -(c / mu) x3 = -100 rad per metre of heave (-5729.58 degrees), so the heave row has the
// mass m + A33 - c^2 / mu = 410 + 390 - 1 = 799 t against C33 = 799 kN/m: period 2 pi s.
TEST_F(KorvelNewSystem, ZeroInertiasAreSaidAndTheHeaveModeReadsHeave) {
  Body b;
  b.volume = 400.0;
  b.radii = {0.0, 0.0, 0.0};
  b.restoring = {799.0, 8000.0, 9000.0};
  b.added = {200.0, 220.0, 390.0, 5000.0, 5500.0, 1.0e-4};
  b.a36 = 0.01;
  std::ofstream(run() / "zero.out", std::ios::binary) << listing({b}, {0, 90, 180}, "");
  // The import with the mass typed: 410 t and every inertia 0.
  const std::string answers = "Y\nY\n1\nZERO 1\n2\n3\nY\nzero.out\nY\nY\nY\n\n\nN\n"
                              "Y\n410 0 0 0 0 0 0\n/ / /\nN\nN\n0\n7\n1\n\n\n2\n0\n0\nY\n99\n";
  ASSERT_EQ(korvel(answers), 0) << korvel_screen_;
  EXPECT_NE(korvel_screen_.find(" Seven values in this order: the body mass (tonne), then the"
                                " inertias\n"
                                " about the body fixed origin (tonne m2), products with a minus"
                                " sign:\n"
                                " RIXX, -RIYX, RIYY, -RIZX, -RIZY, RIZZ\n"),
            std::string::npos)
      << korvel_screen_;
  const std::string warning = " *** WARNING *** Zero body mass or inertia: RIXX, RIYY, RIZZ\n"
                              "     A freedom without mass has no natural period\n";
  EXPECT_NE(korvel_screen_.find(warning), std::string::npos) << korvel_screen_;
  EXPECT_NE(read_file(run() / "prk-NEW.lis").find(warning), std::string::npos);

  std::ofstream(run() / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nNEW\nOPER\nstatic.cmd\n";
  std::ofstream(run() / "static.cmd", std::ios::binary)
      << "READ_SYS\nCALC_EQ 100 0.01 0.01 1 10000 1\nCALC_EIG\nZERO 0 0 1 0 0 1 1 1 0.1 1 1 1\n"
         "STA_EXIT\n";
  ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, run(), "", "", top_ / "baldix.screen"), 0)
      << read_file(top_ / "baldix.screen");
  const std::string prb = read_file(run() / "prb-NEW.lis");
  EXPECT_NE(prb.find("AND   0 ERRORS"), std::string::npos) << prb;
  EXPECT_NE(prb.find("     ***** WARNING ***** ZERO    YAW   has neither mass nor stiffness;\n"
                     "                         it has no natural period, and no mode is printed"
                     " for it;\n"
                     "                         the mode shapes are scaled over the freedoms"
                     " with mass"),
            std::string::npos)
      << prb;
  // The result file: heave and yaw chosen, yaw's own mode left out, each value in its field;
  // the period, then the heave and the yaw row (the mode's column is F8.2 after the 23
  // characters of the row head); last, the line that says yaw has no natural period.
  const std::string eig_file = read_file(run() / "eig-NEW-OPER.lis");
  EXPECT_EQ(eig_file.find('*'), std::string::npos) << eig_file;
  const std::vector<std::string> eig = lines_of(eig_file);
  ASSERT_EQ(eig.size(), 11u) << eig_file;
  const std::string heading = "Body    Mode  Excursion";
  ASSERT_EQ(eig.at(6).rfind(heading, 0), 0u) << eig.at(6);
  const std::vector<double> periods = numbers(eig.at(6).substr(heading.size()));
  ASSERT_EQ(periods.size(), 1u) << eig.at(6);
  EXPECT_NEAR(periods[0], 2 * kPi, 0.006) << eig.at(6);
  EXPECT_EQ(eig.at(10),
            padded("'No natural period: ZERO    YAW   has neither mass nor stiffness", 81));
  ASSERT_EQ(eig.at(8).substr(0, 13), "ZERO    HEAVE");
  ASSERT_EQ(eig.at(9).substr(0, 13), "ZERO    YAW  ");
  const double heave = std::stod(eig.at(8).substr(23, 8));
  EXPECT_EQ(std::fabs(heave), 1.0) << eig.at(8);
  EXPECT_NEAR(std::stod(eig.at(9).substr(23, 8)) * heave, -5729.58, 1.0) << eig.at(9);
}

}  // namespace
}  // namespace orva::korvel_new_system_test
