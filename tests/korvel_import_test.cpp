// The body of the moored-vessel example: korvel imports it in batch from the example's listing in
// the WAMIT layout, computes its retardation functions and writes it over a stand-in body of a
// system description file; the written numbers against the box barge's closed forms, and baldix
// reading the file and finding the barge floating at its draught. Then the example's awk script
// for the heave in the frequency domain against a computation of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "inputprog/closed_form_body_test_support.h"

namespace orva::korvel_import_test {
namespace {

using e2e::count_of;
using e2e::lines_of;
using e2e::numbers;
using e2e::rows_after;

namespace fs = std::filesystem;

const fs::path kExample = fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel";
const fs::path kImport = kExample / "import";

// The barge of the listing: 100 x 30 m, draught 5 m, centre of gravity 1 m above the water line,
// radius of gyration 10.5 m in roll; sea water and gravity of the system; the listing's length
// scale.
constexpr double kRho = 1.025, kG = 9.81, kLength = 100.0, kBreadth = 30.0, kDraught = 5.0;
constexpr double kZg = 1.0, kRxx = 10.5, kUlen = 10.0;
constexpr double kPi = 3.14159265358979;
constexpr double kVolume = kLength * kBreadth * kDraught;

// Froude-Krylov forces of the box per metre of wave amplitude in deep water, at frequency w and
// heading b (radians, the direction the waves travel in): the incident pressure
// rho g exp(kz) exp(-ik(x cos b + y sin b)) integrated over the bottom and the walls by hand.
double sinc_integral(double q, double a) {  // int_-a^a exp(-iqx) dx
  return std::fabs(q * a) < 1e-9 ? 2 * a : 2 * std::sin(q * a) / q;
}
double moment_integral(double q, double a) {  // int_-a^a x exp(-iqx) dx / i
  const double u = q * a;
  return std::fabs(u) < 1e-3 ? -2 * a * a * u / 3
                             : -2 * a * a * (std::sin(u) - u * std::cos(u)) / (u * u);
}
double heave_force(double w, double b) {  // real
  const double k = w * w / kG;
  return kRho * kG * std::exp(-k * kDraught) * sinc_integral(k * std::cos(b), kLength / 2) *
         sinc_integral(k * std::sin(b), kBreadth / 2);
}
double pitch_moment(double w, double b) {  // imaginary part (the real part is 0)
  const double k = w * w / kG, q = k * std::cos(b), e = std::exp(-k * kDraught);
  const double z1 = -1 / (k * k) + e * (kDraught / k + 1 / (k * k));
  return kRho * kG * sinc_integral(k * std::sin(b), kBreadth / 2) *
         (-e * moment_integral(q, kLength / 2) + 2 * z1 * std::sin(q * kLength / 2));
}

// The value row (direction, frequency, values) of a transfer-function block.
std::vector<double> table_row(const std::vector<std::string>& lines, const std::string& key,
                              int direction, int frequency) {
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != key) ++i;
  for (++i; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] != ' ' && lines[i][0] != '\'') break;
    const std::vector<double> v = numbers(lines[i]);
    if (v.size() >= 3 && v[0] == direction && v[1] == frequency) return v;
  }
  return {};
}

class KorvelImport : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("korvel-import");
    run_ = top_ / "run";
    for (const char* f : {"ORVA_DEF.DAT", "box-barge.out"}) fs::copy_file(kImport / f, run_ / f);
    fs::copy_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "vessel-standin.dat",
                  run_ / "sys-VESSEL.dat");
  }
  void TearDown() override { fs::remove_all(top_); }
  int run_korvel() {
    // korvel reads its answers on standard input: the example's answer file.
    const std::string answers = e2e::read_file(kImport / "answers-korvel.txt");
    const int status = e2e::run_program(ORVA_KORVEL, {}, run_, top_ / "answers.txt", answers,
                                        top_ / "screen.txt");
    screen_ = e2e::read_file(top_ / "screen.txt");
    return status;
  }

  fs::path top_, run_;
  std::string screen_;
};

TEST_F(KorvelImport, WritesTheListingsBodyAndBaldixFindsItFloatingAtItsDraught) {
  ASSERT_EQ(run_korvel(), 0) << screen_;
  EXPECT_NE(e2e::read_file(run_ / "prk-VESSEL.lis").find("MODULE SUCCESSFULLY TERMINATED"),
            std::string::npos);
  const std::string sys = e2e::read_file(run_ / "sys-VESSEL.dat");
  const std::vector<std::string> lines = lines_of(sys);

  // Mass from the volumes, rho V = 15375 t; inertia m rxx^2 about the origin; the centre of
  // gravity as listed. The mass group is written with four significant digits.
  const auto cog = rows_after(lines, "'xcog", 1);
  ASSERT_EQ(cog.size(), 1u);
  EXPECT_EQ(cog[0], (std::vector<double>{0.0, 0.0, kZg}));
  const auto mass = rows_after(lines, " MASS COEFFICIENTS", 1);
  ASSERT_EQ(mass.size(), 1u);
  ASSERT_EQ(mass[0].size(), 7u);
  EXPECT_NEAR(mass[0][0], kRho * kVolume, 5e-4 * kRho * kVolume);
  EXPECT_NEAR(mass[0][1], kRho * kVolume * kRxx * kRxx, 5e-4 * kRho * kVolume * kRxx * kRxx);
  EXPECT_EQ(sys.find("GRAVITY FORCE INCLUDED"), std::string::npos);

  // Added mass at infinite frequency from the retardation functions: the listing gives it in its
  // infinite-frequency block, A33 = 30000 t and A55 = 2.2E7 t m2 (29.26829 rho ULEN^3 and
  // 214.6341 rho ULEN^5); the transform pair of the listed A(w) and B(w) gives it back.
  const auto added = rows_after(lines, " ADDED MASS INFINITE", 6);
  ASSERT_EQ(added.size(), 6u);
  EXPECT_NEAR(added[2][2], 29.26829 * kRho * std::pow(kUlen, 3), 0.01 * 30000.0);
  EXPECT_NEAR(added[4][4], 214.6341 * kRho * std::pow(kUlen, 5), 0.02 * 2.2e7);
  EXPECT_EQ(added[0][2], 0.0);

  // Hydrostatics about the floating position: C33 = rho g Awp, C44 and C55 = rho g V GM with
  // GMt = -T/2 + B^2/(12 T) - zg = 11.5 m and GMl = -T/2 + L^2/(12 T) - zg = 163.17 m.
  const auto reference = rows_after(lines, " STIFFNESS REFERENCE", 1);
  ASSERT_EQ(reference.size(), 1u);
  EXPECT_EQ(reference[0], std::vector<double>(6, 0.0));
  const auto stiffness = rows_after(lines, " LINEAR STIFFNESS MATRIX", 6);
  ASSERT_EQ(stiffness.size(), 6u);
  const double rg = kRho * kG;
  const double gmt = -kDraught / 2 + kBreadth * kBreadth / (12 * kDraught) - kZg;
  const double gml = -kDraught / 2 + kLength * kLength / (12 * kDraught) - kZg;
  EXPECT_NEAR(stiffness[2][2], rg * kLength * kBreadth, 5e-4 * rg * kLength * kBreadth);
  EXPECT_NEAR(stiffness[3][3], rg * kVolume * gmt, 5e-4 * rg * kVolume * gmt);
  EXPECT_NEAR(stiffness[4][4], rg * kVolume * gml, 5e-4 * rg * kVolume * gml);

  // Exciting forces: frequency 8 is 0.5 rad/s; direction 1 is 0 degrees, direction 7 180.
  const std::vector<double> heave = table_row(lines, "HEAVE FORCE TRANSFER FUNCTION", 1, 8);
  ASSERT_EQ(heave.size(), 4u) << sys;
  EXPECT_NEAR(heave[2], heave_force(0.5, 0.0), 5e-4 * heave_force(0.5, 0.0));
  EXPECT_EQ(heave[3], 0.0);
  const std::vector<double> pitch = table_row(lines, "PITCH FORCE TRANSFER FUNCTION", 7, 8);
  ASSERT_EQ(pitch.size(), 4u);
  const double m5 = pitch_moment(0.5, kPi);
  EXPECT_NEAR(pitch[2], std::fabs(m5), 5e-4 * std::fabs(m5));
  EXPECT_EQ(pitch[3], m5 < 0 ? -90.0 : 90.0);
  // Mean surge drift in head-on waves from 0 degrees: rho g / 2 (1 - exp(-2kT))^2 B.
  const std::vector<double> drift = table_row(lines, "SURGE WAVE DRIFT COEFFICIENTS", 1, 8);
  ASSERT_EQ(drift.size(), 3u);
  const double r = 1 - std::exp(-2 * 0.25 / kG * kDraught);
  EXPECT_NEAR(drift[2], rg / 2 * r * r * kBreadth, 5e-4 * rg / 2 * r * r * kBreadth);

  // The ten retardation elements at the time step asked for; what the listing does not hold
  // stays as the stand-in had it.
  EXPECT_EQ(count_of(sys, " RETARDATION ELEMENT DATA"), 10u);
  const auto timdel = rows_after(lines, "'timdel", 1);
  ASSERT_EQ(timdel.size(), 1u);
  EXPECT_EQ(timdel[0], std::vector<double>{0.2});
  EXPECT_NE(sys.find("Linear damping of the stand-in"), std::string::npos);
  EXPECT_EQ(count_of(sys, "FIXE FORC ELON"), 4u);

  // baldix reads the file without a warning and finds the equilibrium where the barge floats at
  // its draught: the four elements balance at the origin and the restoring is zero at heave 0.
  std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nVESSEL\nOPER\nstatic.cmd\n";
  std::ofstream(run_ / "static.cmd", std::ios::binary)
      << "READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nPRINT_RES 1\nSTA_EXIT\n";
  ASSERT_EQ(e2e::run_program(ORVA_BALDIX, {}, run_, "", "", top_ / "baldix.txt"), 0)
      << e2e::read_file(top_ / "baldix.txt");
  EXPECT_EQ(numbers(e2e::read_file(top_ / "baldix.txt")), (std::vector<double>{0, 0, 0}));
  EXPECT_NE(e2e::read_file(run_ / "prb-VESSEL.lis").find("WITH   0 WARNINGS AND   0 ERRORS"),
            std::string::npos);
  const std::vector<std::string> result = lines_of(e2e::read_file(run_ / "psc-VESSEL-OPER.lis"));
  const auto position = rows_after(result, "'  XGLOB", 1);
  ASSERT_EQ(position.size(), 1u);
  ASSERT_EQ(position[0].size(), 6u);
  for (const double x : position[0]) EXPECT_NEAR(x, 0.0, 1e-6);
}

// The example's head (with its blocks of periods -1 and 0, zero and infinite frequency), then
// `n` periods of added mass and damping of the six freedoms, falling from 30 s in steps of
// `step`; `row` gives the non-dimensional A and B of freedom i at frequency w (rad/s).
template <typename Row>
std::string listing_of_periods(int n, Row row) {
  const std::vector<std::string> lines = lines_of(e2e::read_file(kImport / "box-barge.out"));
  std::string out;
  int periods = 0;
  for (const std::string& l : lines) {
    if (l.find("Wave period") != std::string::npos && ++periods > 2) break;
    out += l + "\n";
  }
  for (int k = 1; k <= n; ++k) {
    const double period = row.period(k);
    char line[80];
    std::snprintf(line, sizeof line, " Wave period (sec) =   %13.6E\n", period);
    out += line;
    out +=
        "\n    ADDED-MASS AND DAMPING COEFFICIENTS\n\n     I     J         A(I,J)         "
        "B(I,J)\n\n";
    for (int i = 1; i <= 6; ++i) {
      const std::pair<double, double> ab = row(i, 2 * kPi / period);
      std::snprintf(line, sizeof line, "     %d     %d   %13.6E  %13.6E\n", i, i, ab.first,
                    ab.second);
      out += line;
    }
    out += "\n\n";
  }
  return out;
}

// 193 periods of constant coefficients: more than the 192 the retardation functions once took.
struct ConstantRows {
  double period(int k) const { return 30.0 - 0.14 * k; }
  std::pair<double, double> operator()(int, double) const { return {1.0, 0.1}; }
};
std::string listing_of_193_frequencies() { return listing_of_periods(193, ConstantRows{}); }

TEST_F(KorvelImport, AFailedActionKeepsTheBodyAndSaysWhy) {
  // A body imported from the listing; then an action that fails: a second import from a file
  // name mistyped, or the retardation functions of a listing of 193 frequencies at a time step
  // of 2^-9 s, which take up to 2 x 6 x 250 x 512 = 1536000 words, in a work array of 4 MB
  // (1000000 words).
  // The reason is on the screen and the print file. A batch run ends there with the error; an
  // interactive one goes on with the body it had: the first import written to a new file, the
  // status list without retardation functions or added mass.
  std::ofstream(run_ / "many.out", std::ios::binary) << listing_of_193_frequencies();
  struct Case {
    const char* name;
    const char* listing;
    std::string after_import;  // the failing action, from the body menu
    std::vector<std::string> reasons;
    std::string interactive_end;  // from the body menu after the failure
  };
  // Start, the body menu, the import (the answers as the example gives them).
  const auto import = [](const char* listing, bool batch, bool forces) {
    return std::string("Y\nY\n1\nVESSEL 1\n2\n3\nY\n") + listing + "\n" + (batch ? "" : "\n") +
           (forces ? "Y\nY\nY\n" : "Y\n") + "\nFroude-Krylov\nN\nN\n/ / /\nN\nN\n0\n";
  };
  const std::vector<Case> cases = {
      {"mistyped file name",
       "box-barge.out",
       "2\n3\nY\nbox-barg.out\n",
       {" *** ERROR ***  OPENING OF ASCII FILE", "     box-barg.out : No such file or directory",
        " *** ERROR ***  Read body data HAS FAILED"},
       "7\n1\nY\nsys-KEPT.dat\n\n2\n0\n0\nY\n99\n"},
      {"work array",
       "many.out",
       "4\n1\n0.001953125\nN\n",
       {"     No room for the retardation functions: they take up to    1536000 words\n"
        "     at this time step, and the work array holds    1000000 words\n"
        "     (ORVA_MEM gives the size of the work array in megabytes)",
        " *** ERROR ***  Manipulate body data HAS FAILED"},
       "5\n\n0\nY\n99\n"},
  };
  // The child programs take the size of their work array from here.
  ASSERT_EQ(setenv("ORVA_MEM", "4", 1), 0);
  for (const Case& c : cases) {
    for (const bool batch : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (batch ? ", batch" : ", interactive"));
      std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary)
          << (batch ? "BATCH" : "INTER") << "\nVESSEL\n";
      const std::string answers =
          import(c.listing, batch, c.listing == std::string("box-barge.out")) + c.after_import +
          (batch ? "" : c.interactive_end);
      const int status = e2e::run_program(ORVA_KORVEL, {}, run_, top_ / "answers.txt", answers,
                                          top_ / "screen.txt");
      screen_ = e2e::read_file(top_ / "screen.txt");
      const std::string print = e2e::read_file(run_ / "prk-VESSEL.lis");
      for (const std::string& r : c.reasons) {
        EXPECT_NE(screen_.find(r), std::string::npos) << r << "\n" << screen_;
        EXPECT_NE(print.find(r), std::string::npos) << r << "\n" << print;
      }
      if (batch) {
        EXPECT_NE(status, 0) << screen_;
        EXPECT_NE(print.find("MODULE TERMINATED WITH ERROR"), std::string::npos);
        continue;
      }
      ASSERT_EQ(status, 0) << screen_;
      EXPECT_NE(screen_.find("     The body is kept as it was before"), std::string::npos);
      if (c.listing == std::string("many.out")) {
        const std::size_t list = screen_.rfind("     Status BODY data");
        ASSERT_NE(list, std::string::npos) << screen_;
        const std::string shown = screen_.substr(list);
        EXPECT_NE(shown.find("     Freq. dep added mass and damping"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("     Retardation functions"), std::string::npos) << shown;
        // The listing's own infinite-frequency added mass, from the import.
        EXPECT_NE(shown.find("     Added mass at infinite frequency"), std::string::npos) << shown;
        continue;
      }
      // The first import on the new file: the mass rho V, C33 = rho g L B, the heave force in
      // waves from 0 degrees at 0.5 rad/s and the mean surge drift there.
      const std::vector<std::string> lines = lines_of(e2e::read_file(run_ / "sys-KEPT.dat"));
      const auto mass = rows_after(lines, " MASS COEFFICIENTS", 1);
      ASSERT_EQ(mass.size(), 1u);
      ASSERT_FALSE(mass[0].empty());
      EXPECT_NEAR(mass[0][0], kRho * kVolume, 5e-4 * kRho * kVolume);
      const auto stiffness = rows_after(lines, " LINEAR STIFFNESS MATRIX", 6);
      ASSERT_EQ(stiffness.size(), 6u);
      const double c33 = kRho * kG * kLength * kBreadth;
      EXPECT_NEAR(stiffness[2][2], c33, 5e-4 * c33);
      const std::vector<double> heave = table_row(lines, "HEAVE FORCE TRANSFER FUNCTION", 1, 8);
      ASSERT_EQ(heave.size(), 4u);
      EXPECT_NEAR(heave[2], heave_force(0.5, 0.0), 5e-4 * heave_force(0.5, 0.0));
      const std::vector<double> drift = table_row(lines, "SURGE WAVE DRIFT COEFFICIENTS", 1, 8);
      ASSERT_EQ(drift.size(), 3u);
      const double r = 1 - std::exp(-2 * 0.25 / kG * kDraught);
      EXPECT_NEAR(drift[2], kRho * kG / 2 * r * r * kBreadth,
                  5e-4 * kRho * kG / 2 * r * r * kBreadth);
    }
  }
  unsetenv("ORVA_MEM");
}

TEST_F(KorvelImport, ALongRunLogCanBeSkippedAtItsFirstPage) {
  // The example's listing with 100 lines of run log before its output: at a terminal the log
  // pages every 20 lines of the listing, and the first page asks whether to skip the rest of it
  // on the screen.
  std::string listing;
  for (const std::string& l : lines_of(e2e::read_file(kImport / "box-barge.out"))) {
    if (l == " Output from  WAMIT") {
      for (int k = 1; k <= 100; ++k) listing += " Run log line " + std::to_string(k) + "\n";
    }
    listing += l + "\n";
  }
  std::ofstream(run_ / "logged.out", std::ios::binary) << listing;
  std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary) << "INTER\nVESSEL\n";
  // The answers of the import in the test above, "Y" at the first page instead of <return>,
  // then the body written to a new file.
  const std::string answers =
      "Y\nY\n1\nVESSEL 1\n2\n3\nY\nlogged.out\nY\nY\nY\nY\n\nFroude-Krylov\nN\nN\n/ / /\n"
      "N\nN\n0\n7\n1\nY\nsys-KEPT.dat\n\n2\n0\n0\nY\n99\n";
  ASSERT_EQ(e2e::run_program(ORVA_KORVEL, {}, run_, top_ / "answers.txt", answers,
                             top_ / "screen.txt"),
            0)
      << e2e::read_file(top_ / "screen.txt");
  screen_ = e2e::read_file(top_ / "screen.txt");
  EXPECT_EQ(count_of(screen_, "Skip the rest of the log on the screen ?"), 1u) << screen_;
  EXPECT_NE(screen_.find(" Run log line 5\n"), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find(" Run log line 50\n"), std::string::npos) << screen_;
  EXPECT_NE(e2e::read_file(run_ / "prk-VESSEL.lis").find(" Run log line 50\n"),
            std::string::npos);
  // The import went on to its end: the body is written.
  const std::vector<std::string> lines = lines_of(e2e::read_file(run_ / "sys-KEPT.dat"));
  const auto mass = rows_after(lines, " MASS COEFFICIENTS", 1);
  ASSERT_EQ(mass.size(), 1u);
  ASSERT_FALSE(mass[0].empty());
  EXPECT_NEAR(mass[0][0], kRho * kVolume, 5e-4 * kRho * kVolume);
}

// The closed-form body of the retardation tests, B(w) = 1000 w^2 exp(-w^2) and the added mass
// that its retardation function K(t) = (2/pi) int B cos(wt) dw gives back (A(inf) = 1000), at
// 260 periods over 0.0154 .. 4 rad/s, written non-dimensional with the head's length scale.
struct ClosedFormRows {
  double period(int k) const { return 2 * kPi / (4.0 * k / 260.0); }
  std::pair<double, double> operator()(int i, double w) const {
    const double scale = kRho * std::pow(kUlen, i > 3 ? 5 : 3);
    return {closed_form_body::added_mass(w) / scale, closed_form_body::damping(w) / (scale * w)};
  }
};

TEST_F(KorvelImport, RetardationFunctionsOfAListingOfMoreThan192Periods) {
  // Imported into a new file; the retardation functions at 0.05 s with the default work array;
  // the body written.
  std::ofstream(run_ / "long.out", std::ios::binary) << listing_of_periods(260, ClosedFormRows{});
  std::ofstream(run_ / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nLONG\n";
  const std::string answers = "Y\nY\n1\nLONG 1\n2\n3\nY\nlong.out\nY\n\nclosed form\nN\n"
                              "N\n/ / /\nN\nN\n0\n4\n1\n0.05\nN\n0\n7\n1\n\n\n2\n0\n0\nY\n99\n";
  ASSERT_EQ(e2e::run_program(ORVA_KORVEL, {}, run_, top_ / "answers.txt", answers,
                             top_ / "screen.txt"),
            0)
      << e2e::read_file(top_ / "screen.txt");
  const std::vector<std::string> lines = lines_of(e2e::read_file(run_ / "sys-LONG.dat"));
  const auto timdel = rows_after(lines, "'timdel", 1);
  ASSERT_EQ(timdel.size(), 1u);
  EXPECT_EQ(timdel[0], std::vector<double>{0.05});
  // A(inf) of each freedom is the closed form's 1000 (t, t m2).
  const auto added = rows_after(lines, " ADDED MASS INFINITE", 6);
  ASSERT_EQ(added.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    ASSERT_EQ(added[i].size(), 6u);
    EXPECT_NEAR(added[i][i], 1000.0, 2.0) << i;
  }
  // Each freedom's function: K(0) / 2 first, then K(m dt) up to where it is cut (at most 15 s),
  // less the small constant that makes the cut function sum to zero.
  const double k0 = closed_form_body::kernel(0.0);
  std::size_t functions = 0;
  for (std::size_t at = 0; at + 2 < lines.size(); ++at) {
    if (lines[at] != " RETARDATION ELEMENT DATA") continue;
    const std::vector<double> head = numbers(lines[at + 3]);
    ASSERT_EQ(head.size(), 3u) << lines[at + 3];
    EXPECT_EQ(head[1], head[2]) << lines[at + 3];
    const std::size_t n = static_cast<std::size_t>(head[0]);
    std::vector<double> r;
    for (std::size_t k = at + 4; k < lines.size() && r.size() < n; ++k) {
      const std::vector<double> v = numbers(lines[k]);
      r.insert(r.end(), v.begin(), v.end());
    }
    ASSERT_EQ(r.size(), n);
    // The function has died out to a two-hundredth of K(0) by 8 s.
    ASSERT_GT(n, 160u);
    EXPECT_NEAR(r[0], k0 / 2, 0.01 * k0);
    for (std::size_t m = 1; m < n && m <= 300; ++m) {
      EXPECT_NEAR(r[m], closed_form_body::kernel(0.05 * static_cast<double>(m)), 0.01 * k0)
          << "element " << head[1] << " m " << m;
    }
    ++functions;
  }
  EXPECT_EQ(functions, 6u);
}

// The listing's heave data at one heading, dimensional, frequencies rising.
struct Heave {
  std::vector<double> w, a, b, fr, fi;
  double c33 = 0.0, mass = 0.0;
};
Heave heave_of_listing(const fs::path& listing, double heading) {
  Heave h;
  double ulen = 0.0, volume = 0.0, c33bar = 0.0;
  std::map<double, std::vector<double>> at;  // w -> a, b, and (re, im) per listed heading
  std::map<double, std::map<double, std::pair<double, double>>> forces;
  double w = 0.0, beta = 0.0;
  std::string section;
  std::ifstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::vector<double> v = numbers(line);
    if (line.find("Length scale:") != std::string::npos) {
      ulen = numbers(line.substr(line.find(':') + 1)).at(0);
    } else if (line.find("VOLX,VOLY,VOLZ") != std::string::npos) {
      const auto vols = numbers(line.substr(line.find(':') + 1));
      volume = (vols.at(0) + vols.at(1) + vols.at(2)) / 3;
    } else if (line.find("C(3,3),C(3,4),C(3,5):") != std::string::npos) {
      c33bar = numbers(line.substr(line.find(':') + 1)).at(0);
    } else if (line.find("Wave period") != std::string::npos) {
      const double t = numbers(line.substr(line.find('=') + 1)).at(0);
      w = t > 0 ? 2 * kPi / t : 0.0;
      section.clear();
    } else if (line.find("ADDED-MASS") != std::string::npos) {
      section = "added";
    } else if (line.find("EXCITING FORCES") != std::string::npos) {
      section = "force";
    } else if (line.find("DRIFT FORCES") != std::string::npos) {
      section.clear();
    } else if (section == "force" && line.find("Wave Heading") != std::string::npos) {
      beta = numbers(line.substr(line.find(':') + 1)).at(0);
    } else if (w > 0 && section == "added" && v.size() == 4 && v[0] == 3 && v[1] == 3) {
      at[w] = {v[2] * kRho * std::pow(ulen, 3), v[3] * kRho * w * std::pow(ulen, 3)};
    } else if (w > 0 && section == "force" && v.size() == 3 && v[0] == 3) {
      const double f = v[1] * kRho * kG * ulen * ulen, p = v[2] * kPi / 180;
      forces[w][beta] = {f * std::cos(p), f * std::sin(p)};
    }
  }
  // Headings above 180 degrees mirrored about y = 0, then between the two listed around it.
  double b = std::fmod(heading, 360.0);
  if (b < 0) b += 360;
  if (b > 180) b = 360 - b;
  for (const auto& [freq, ab] : at) {
    const auto& f = forces.at(freq);
    auto hi = f.lower_bound(b);
    if (hi == f.end()) --hi;
    auto lo = hi == f.begin() ? hi : std::prev(hi);
    const double u = hi->first == lo->first ? 0.0 : (b - lo->first) / (hi->first - lo->first);
    h.w.push_back(freq);
    h.a.push_back(ab[0]);
    h.b.push_back(ab[1]);
    h.fr.push_back((1 - u) * lo->second.first + u * hi->second.first);
    h.fi.push_back((1 - u) * lo->second.second + u * hi->second.second);
  }
  h.c33 = c33bar * kRho * kG * ulen * ulen;
  h.mass = kRho * volume;
  return h;
}
double linear(const std::vector<double>& x, const std::vector<double>& y, double at) {
  if (at <= x.front()) return y.front();
  if (at >= x.back()) return y.back();
  std::size_t k = 1;
  while (x[k] < at) ++k;
  return y[k - 1] + (y[k] - y[k - 1]) * (at - x[k - 1]) / (x[k] - x[k - 1]);
}

TEST(HeaveFrequencyDomain, TheScriptAgreesWithAnIntegralOfItsOwn) {
  // Simpson's rule in steps of 0.001 rad/s from 0.05 to 10 rad/s over the JONSWAP spectrum and
  // the heave response |F3 / (C33 - w^2 (m + A33) + i w (B33 + blin))|^2 of the listing's
  // numbers, against the script's midpoint rule. Cases: the example's head sea, beam waves
  // given as 270 degrees (the mirror of 90), and an oblique heading between two listed ones.
  struct Case {
    double hs, tp, gamma, heading, blin;
  };
  const fs::path top = e2e::fresh_run_folder("heave-fd");
  const fs::path listing = kImport / "box-barge.out";
  for (const Case c : {Case{2.5, 9.0, 3.3, 180.0, 20000.0}, Case{2.0, 8.0, 1.0, 270.0, 0.0},
                       Case{3.0, 10.0, 2.0, 45.0, 5000.0}}) {
    const Heave h = heave_of_listing(listing, c.heading);
    ASSERT_EQ(h.w.size(), 40u);
    const double wp = 2 * kPi / c.tp;
    const auto integrand = [&](double w) {
      const double sigma = w <= wp ? 0.07 : 0.09;
      const double peak = std::exp(-std::pow(w - wp, 2) / (2 * sigma * sigma * wp * wp));
      const double s = 5.0 / 16 * c.hs * c.hs * std::pow(wp, 4) / std::pow(w, 5) *
                       std::exp(-1.25 * std::pow(wp / w, 4)) * (1 - 0.287 * std::log(c.gamma)) *
                       std::pow(c.gamma, peak);
      const double fr = linear(h.w, h.fr, w), fi = linear(h.w, h.fi, w);
      const double re = h.c33 - w * w * (h.mass + linear(h.w, h.a, w));
      const double im = w * (linear(h.w, h.b, w) + c.blin);
      return s * (fr * fr + fi * fi) / (re * re + im * im);
    };
    const int n = 9950;
    const double x0 = 0.05, dx = (10.0 - x0) / n;
    double sum = integrand(x0) + integrand(10.0);
    for (int k = 1; k < n; ++k) sum += (k % 2 == 1 ? 4 : 2) * integrand(x0 + k * dx);
    const double expected = std::sqrt(sum * dx / 3);
    char args[200];
    std::snprintf(args, sizeof args, "-v hs=%g -v tp=%g -v gamma=%g -v heading=%g -v blin=%g",
                  c.hs, c.tp, c.gamma, c.heading, c.blin);
    std::vector<std::string> argv;
    std::istringstream words(args);
    for (std::string w; words >> w;) argv.push_back(w);
    argv.push_back("-f");
    argv.push_back((kExample / "heave-frequency-domain.awk").string());
    argv.push_back(listing.string());
    ASSERT_EQ(e2e::run_program("/usr/bin/awk", argv, top / "run", "", "", top / "awk.txt"), 0);
    const std::vector<double> printed = numbers(e2e::read_file(top / "awk.txt"));
    ASSERT_EQ(printed.size(), 1u) << e2e::read_file(top / "awk.txt");
    EXPECT_NEAR(printed[0], expected, 0.002 * expected) << args;
    EXPECT_GT(expected, 0.05) << args;
  }
  fs::remove_all(top);
}

}  // namespace
}  // namespace orva::korvel_import_test
