#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "base/units.h"
#include "fields/lutrava.h"
#include "fields/lutrava_support.h"
#include "fields/wind_test_files.h"

namespace orva::full_field_wind_test {
namespace {

using wind_test::Bytes;

// A full-field file with the 2-byte header: grid, spacings in mm, mean speed in 0.1 m/s, and
// the stored integer of (plane, level, stored point, component).
struct FullFieldFile {
  int ncomp = 3;
  int ny = 3;
  int nz = 2;
  int steps = 2;  // planes: twice this
  int dz_mm = 1000, dy_mm = 1000, dx_mm = 1000;
  int ubar = 100;
  int nz_code = -1, ny_code = -1;  // stored nz, ny x 1000 when not -1
  int short_by = 0;                // planes left out at the end
  std::function<int(int, int, int, int)> value = [](int, int, int, int) { return 0; };

  Bytes header() const {
    Bytes b;
    b.i16({-ncomp, dz_mm, dy_mm, dx_mm, steps, ubar, 0, 0, 0, 0, 0});
    b.i16({nz_code >= 0 ? nz_code : nz * 1000, ny_code >= 0 ? ny_code : ny * 1000});
    if (ncomp == 3) b.i16({0, 0, 0, 0, 0, 0});
    return b;
  }
  void write(const std::string& name) const {
    Bytes b = header();
    for (int p = 1; p <= 2 * steps - short_by; ++p) {
      for (int k = 1; k <= nz; ++k) {
        for (int j = 1; j <= ny; ++j) {
          for (int c = 1; c <= ncomp; ++c) b.i16(value(p, k, j, c));
        }
      }
    }
    b.write(name);
  }
};

std::string summary(const std::string& clockwise = "  F   Clockwise rotation looking downwind",
                    double ubar = 10.0, const std::string& end = "PERIODIC\n") {
  return "Summary of the generator's run\n" + clockwise +
         "\n"
         "  90.000   Hub height [m]\n"
         "  UBar = " +
         std::to_string(ubar) +
         " m/s\n"
         "  TI(u) = 10.0 %\n"
         "  TI(v) =  8.0 %\n"
         "  TI(w) =  5.0 %\n"
         "  Height offset = 0.0\n" +
         end;
}

class FullFieldTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::int32_t st = 0;
    LUTRAVA_SET_FILEUNITS(6, 58, 59, 0, st);
    clear_output();
  }

  static void open_stream(const std::string& name) {
    ASSERT_EQ(lutrava_support::open_stream(58, name), 0);
  }

  static std::int32_t init(std::int32_t nwin, const std::string& wnd = "f.wnd",
                           const std::string& sum = "f.sum") {
    std::int32_t st = 0;
    LUTRAVA_INIT_WIND_M11(0.0f, wnd, sum, nwin, st);
    return st;
  }
};

TEST_F(FullFieldTest, TwoByteHeaderGivesTheGrid) {
  FullFieldFile f;
  f.dz_mm = 500;
  f.steps = 2048;
  f.ubar = 115;
  f.nz = 21;
  f.ny = 31;
  f.header().write("a.wnd");
  open_stream("a.wnd");
  std::int32_t st = 5;
  double dx = 0, dy = 0, dz = 0;
  std::int64_t ipos = 0;
  READ_BLADED_FF_HEADER0(58, 6, st, dx, dy, dz, ipos);
  EXPECT_EQ(st, 0);
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.FF_NCOMP, 3);
  EXPECT_EQ(dz, 0.5);
  EXPECT_EQ(dy, 1.0);
  EXPECT_EQ(dx, 1.0);
  EXPECT_EQ(s.FF_NT, 4096);
  EXPECT_EQ(s.FF_UBAR, 11.5);
  EXPECT_DOUBLE_EQ(s.FF_DT, 1.0 / 11.5);
  EXPECT_EQ(s.FF_NZ, 21);
  EXPECT_EQ(s.FF_NY, 31);
  EXPECT_EQ(s.FF_HALF_HEIGHT, 5.0);
  EXPECT_EQ(s.FF_HALF_WIDTH, 15.0);
  EXPECT_EQ(ipos, 39);
  EXPECT_EQ(output(),
            " Grid X spacing (m):   1.000\n Grid Y spacing (m):   1.000\n"
            " Grid Z spacing (m):   0.500\n");
  units().close(58);

  // One component: no length scales; nz truncated, not rounded.
  f.ncomp = 1;
  f.nz_code = 20999;
  f.header().write("b.wnd");
  open_stream("b.wnd");
  READ_BLADED_FF_HEADER0(58, 6, st, dx, dy, dz, ipos);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ipos, 27);
  EXPECT_EQ(s.FF_NCOMP, 1);
  EXPECT_EQ(s.FF_NZ, 20);
  units().close(58);

  // A file that ends inside the header.
  Bytes().i16({-3, 500, 1000}).write("c.wnd");
  open_stream("c.wnd");
  clear_output();
  ipos = 77;
  READ_BLADED_FF_HEADER0(58, 6, st, dx, dy, dz, ipos);
  EXPECT_LT(st, 0);
  EXPECT_EQ(ipos, 77);
  EXPECT_EQ(output(), " Error reading dx from binary FF file.\n");
}

TEST_F(FullFieldTest, FourByteHeaderNamesItsModelAndHandsBackIntensities) {
  // Model 4 with intensities (12, -1, 0), three components.
  Bytes b;
  b.i16({-99, 4}).i32({3}).f32({60.0f, 0.01f, 90.0f, 12.0f, -1.0f, 0.0f});
  b.f32({0.5f, 1.0f, 2.0f}).i32({64}).f32({11.59f}).f32({1, 2, 3}).i32({0, 0}).i32({3, 4});
  b.f32({1, 2, 3, 4, 5, 6});
  b.write("a.wnd");
  open_stream("a.wnd");
  std::array<double, 3> ti{};
  std::int32_t st = 0;
  double dx = 0, dy = 0, dz = 0;
  std::int64_t ipos = 0;
  READ_BLADED_FF_HEADER1(58, 6, ti, st, dx, dy, dz, ipos);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ti, (std::array<double, 3>{12.0, -1.0, 0.0}));
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.FF_NT, 128);
  EXPECT_EQ(s.FF_UBAR, static_cast<double>(11.59f));
  EXPECT_EQ(s.FF_NZ, 3);
  EXPECT_EQ(s.FF_NY, 4);
  EXPECT_EQ(dx, 2.0);
  EXPECT_EQ(ipos, static_cast<std::int64_t>(b.size()) + 1);
  EXPECT_EQ(output_lines().front(), " Turbulence Type: improved Von Karman");
  units().close(58);

  // Model 6: unknown, the component count kept, dz read next.
  clear_output();
  Bytes u;
  u.i16({-99, 6}).f32({0.5f, 1.0f, 2.0f}).i32({64}).f32({10.0f}).f32({1, 2, 3}).i32({0, 0});
  u.i32({3, 4}).f32({1, 2, 3, 4, 5, 6});
  u.write("b.wnd");
  open_stream("b.wnd");
  READ_BLADED_FF_HEADER1(58, 6, ti, st, dx, dy, dz, ipos);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ti, (std::array<double, 3>{-1.0, -1.0, -1.0}));
  EXPECT_EQ(s.FF_NCOMP, 3);
  EXPECT_EQ(dz, 0.5);
  EXPECT_EQ(ipos, static_cast<std::int64_t>(u.size()) + 1);
  EXPECT_EQ(output_lines()[0], " Turbulence Type: unknown");
  EXPECT_EQ(output_lines()[1], " Full-field turbulence file type not recognized.");
  units().close(58);

  // Model 8: its parameter groups are read over.
  Bytes m;
  m.i16({-99, 8}).i32({0, 1}).f32({0.5f, 1.0f, 2.0f}).i32({64}).f32({10.0f}).f32({1, 2, 3});
  m.i32({0, 0}).i32({3, 4}).f32({1, 2, 1, 2, 3, 4}).i32({1, 2, 3}).f32({1, 2}).i32({1, 2, 3});
  m.f32({1, 2});
  m.write("c.wnd");
  open_stream("c.wnd");
  READ_BLADED_FF_HEADER1(58, 6, ti, st, dx, dy, dz, ipos);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(s.FF_NCOMP, 1);
  EXPECT_EQ(ipos, static_cast<std::int64_t>(m.size()) + 1);
}

TEST_F(FullFieldTest, SummaryKeysAreFoundOneAfterAnother) {
  struct Case {
    const char* what;
    std::string text;
    std::int32_t status;
    bool clockwise;
  };
  std::string bad_offset = summary("F clockwise");
  bad_offset.replace(bad_offset.find("offset = 0.0"), 12, "offset = x");
  const Case cases[] = {
      {"all keys", summary(), 0, false},
      {"lower-case y first", summary("  y clockwise"), 0, true},
      {"T first", summary("T    Clockwise"), 0, true},
      {"key first", summary("CLOCKWISE = Y"), 1, false},
      {"no PERIODIC", summary("  .TRUE.  clockwise", 10.0, ""), 0, true},
      {"hub height before clockwise", "  90.000   Hub height [m]\n  F   Clockwise\n  UBar = 10.0\n",
       7, false},
      {"height offset not a number", bad_offset, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("f.sum", c.text);
    bool clockwise = false;
    std::array<double, 3> ti{};
    std::int32_t st = -5;
    READ_SUMMARY_FF(59, "f.sum", clockwise, ti, st);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(clockwise, c.clockwise);
    EXPECT_FALSE(units().connected(59));
    if (c.status == 0) {
      EXPECT_EQ(lutrava_state().FF_ZHUB, 90.0);
      EXPECT_EQ(lutrava_state().FF_UBAR, 10.0);
      EXPECT_EQ(ti, (std::array<double, 3>{10.0, 8.0, 5.0}));
    }
  }
  EXPECT_TRUE(shown(" Could not find all of the required parameters."));

  // An intensity line read between "=" and "%".
  write_file("f.sum",
             "F clockwise\n 90 hub height\n UBAR = 12\n TI(u) = 12.5 %\n v = 3%\n"
             " w = 4\n height offset = 1\n");
  bool clockwise = true;
  std::array<double, 3> ti{};
  std::int32_t st = 0;
  READ_SUMMARY_FF(59, "f.sum", clockwise, ti, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ti, (std::array<double, 3>{12.5, 3.0, 4.0}));

  // A summary that cannot be opened: status 0, only the hub height reset.
  lutrava_state().FF_UBAR = 7.0;
  clockwise = true;
  READ_SUMMARY_FF(59, "missing.sum", clockwise, ti, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(lutrava_state().FF_ZHUB, 0.0);
  EXPECT_EQ(lutrava_state().FF_UBAR, 7.0);
  EXPECT_TRUE(clockwise);
}

TEST_F(FullFieldTest, StoredIntegersBecomeVelocitiesAroundTheMeanSpeed) {
  FullFieldFile f;
  f.value = [](int, int k, int j, int c) { return c == 1 ? (j == 1 && k == 1 ? 1000 : 0) : 500; };
  f.write("f.wnd");
  write_file("f.sum", summary("  T   Clockwise"));
  ASSERT_EQ(init(2), 0) << output();
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.MODEL, 11);
  EXPECT_EQ(s.IPOS0, 39);
  // Clockwise: the first stored point of a level is the last column.
  EXPECT_FLOAT_EQ(s.WF_U(3, 1, 1), 11.0f);  // 1000 at 10 % of 10 m/s
  EXPECT_FLOAT_EQ(s.WF_U(1, 1, 1), 10.0f);  // 0: the mean speed
  EXPECT_FLOAT_EQ(s.WF_V(2, 2, 2), 0.4f);   // 500 at 8 %
  EXPECT_FLOAT_EQ(s.WF_W(2, 2, 2), 0.25f);  // 500 at 5 %
  // The grid: centred across the wind and on the hub, plane 1 when the wind has crossed half.
  EXPECT_EQ(s.DOMAIN, (std::array<std::int32_t, 3>{3, 2, 4}));
  EXPECT_EQ(s.L0, (std::array<float, 3>{-1.0f, 89.5f, -0.1f}));
  EXPECT_FLOAT_EQ(s.DL[0], 1.0f);
  EXPECT_FLOAT_EQ(s.DL[2], 0.1f);
  EXPECT_EQ(s.UMEAN, 10.0f);
  EXPECT_TRUE(shown(" Number of grid points in the x direction:       4 \n"));
}

TEST_F(FullFieldTest, OneComponentFileLeavesVAndWAtRest) {
  FullFieldFile f;
  f.ncomp = 1;
  f.value = [](int p, int, int, int) { return 1000 * p; };
  f.write("f.wnd");
  write_file("f.sum", summary());
  ASSERT_EQ(init(2), 0) << output();
  const LUTRAVA& s = lutrava_state();
  EXPECT_FLOAT_EQ(s.WF_U(2, 1, 2), 12.0f);
  for (const float v : s.WF_V.values()) EXPECT_EQ(v, 0.0f);
  for (const float w : s.WF_W.values()) EXPECT_EQ(w, 0.0f);
  // A point 1 m downwind sees the plane that passed the grid 0.1 s before.
  // Each query refills the window of two planes, and allocates nothing.
  std::int32_t st = 0;
  std::array<float, 3> vel{};
  EXPECT_EQ(allocation_probe::count([&] {
              LUTRAVA_GET_WIND(0.0, std::array<double, 3>{0.0, 0.0, 90.0}, vel, st);
            }),
            0);
  const std::int32_t at_zero = s.WINREC(s.IPLANE);
  EXPECT_EQ(allocation_probe::count([&] {
              LUTRAVA_GET_WIND(0.0, std::array<double, 3>{1.0, 0.0, 90.0}, vel, st);
            }),
            0);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(s.WINREC(s.IPLANE), at_zero - 1);
}

// A frozen field with a known gradient, u' = 10 + 0.5 (column - 1) + 0.1 (plane - 1) m/s along
// the wind and nothing across: five columns 1 m apart (y' from -2 m), 30 planes 0.1 s apart
// (plane 1 at T0 = -0.2 s), 10 m/s. A point at (x', y') in the wind's axes sees at time t the
// plane of t - x' / 10, so u' = 10 + 0.5 (y' + 2) + (t - x' / 10 + 0.2) and the global wind is
// u' (cos d, sin d) for the direction d. Each point is turned into global axes by hand.
TEST_F(FullFieldTest, TheFieldTurnsWithTheWindAndADownwindPointSeesAnEarlierPlane) {
  FullFieldFile f;
  f.ncomp = 1;
  f.ny = 5;
  f.steps = 15;
  // Stored integers in mm/s (10 % of 10 m/s is 1 m/s per 1000).
  f.value = [](int p, int, int j, int) { return 500 * (j - 1) + 100 * (p - 1); };
  f.write("f.wnd");
  write_file("f.sum", summary());
  struct Point {
    double x, y, t;  // in the wind's axes
  };
  const Point points[] = {{2.0, 0.5, 1.0}, {-1.5, -1.2, 0.7}, {4.0, 1.75, 1.2}, {0.0, 0.0, 0.5}};
  for (const double degrees : {0.0, 30.0, 90.0, 180.0}) {
    SCOPED_TRACE(degrees);
    restart();
    std::int32_t st = 0;
    LUTRAVA_SET_FILEUNITS(6, 58, 59, 0, st);
    const double d = degrees * 3.14159265358979 / 180.0;
    LUTRAVA_INIT_WIND_M11(static_cast<float>(d), "f.wnd", "f.sum", 8, st);
    ASSERT_EQ(st, 0) << output();
    for (const Point& pt : points) {
      SCOPED_TRACE(::testing::Message() << "x' " << pt.x << " y' " << pt.y << " t " << pt.t);
      const std::array<double, 3> global = {pt.x * std::cos(d) - pt.y * std::sin(d),
                                            pt.x * std::sin(d) + pt.y * std::cos(d), 90.0};
      const double u = 10.0 + 0.5 * (pt.y + 2.0) + (pt.t - pt.x / 10.0 + 0.2);
      std::array<float, 3> vel{};
      LUTRAVA_GET_WIND(pt.t, global, vel, st);
      ASSERT_EQ(st, 0);
      EXPECT_NEAR(vel[0], u * std::cos(d), 2e-4);
      EXPECT_NEAR(vel[1], u * std::sin(d), 2e-4);
      EXPECT_EQ(vel[2], 0.0f);
    }
    if (degrees == 90.0) {
      // A point 40 m downwind (global y 40 m) sees at 4.2 s the wind of 4 s before, the plane
      // 40 back: u' = 10 + 1 + (4.2 - 4 + 0.2) = 11.4 m/s (the field repeats every 3 s, so
      // the wind of 4 s later would be 12.4 m/s).
      std::array<float, 3> vel{};
      LUTRAVA_GET_WIND(4.2, std::array<double, 3>{0.0, 40.0, 90.0}, vel, st);
      EXPECT_NEAR(vel[0], 0.0f, 2e-4f);
      EXPECT_NEAR(vel[1], 11.4f, 2e-4f);
    }
  }
}

TEST_F(FullFieldTest, HeaderIntensitiesReplaceTheSummaryOnesWhenPositive) {
  Bytes b;
  b.i16({-99, 4}).i32({3}).f32({60.0f, 0.01f, 90.0f, 12.0f, -1.0f, 0.0f});
  b.f32({1.0f, 1.0f, 1.0f}).i32({1}).f32({10.0f}).f32({1, 2, 3}).i32({0, 0}).i32({2, 3});
  b.f32({1, 2, 3, 4, 5, 6});
  for (int i = 0; i < 2 * 2 * 3 * 3; ++i) b.i16(0);
  b.write("f.wnd");
  write_file("f.sum", summary());
  ASSERT_EQ(init(2), 0) << output();
  EXPECT_EQ(lutrava_state().FF_TI, (std::array<double, 3>{12.0, 8.0, 5.0}));
  EXPECT_TRUE(shown(" Read Bladed FF Header (1)\n"));
}

TEST_F(FullFieldTest, MeanSpeedsOfTheTwoFilesMustAgree) {
  const std::pair<double, std::int32_t> cases[] = {{11.59, 0}, {11.61, 1}};
  for (const auto& [header_speed, status] : cases) {
    restart();
    std::int32_t st = 0;
    LUTRAVA_SET_FILEUNITS(6, 58, 59, 0, st);
    Bytes b;
    b.i16({-99, 1}).f32({1.0f, 1.0f, 1.0f}).i32({1}).f32({static_cast<float>(header_speed)});
    b.f32({1, 2, 3}).i32({0, 0}).i32({2, 2});
    for (int i = 0; i < 2 * 2 * 2; ++i) b.i16(0);
    b.write("f.wnd");
    write_file("f.sum", summary("F clockwise", 11.5));
    EXPECT_EQ(init(2), status) << header_speed;
    EXPECT_EQ(lutrava_state().WF_U.allocated(), status == 0);
  }
  EXPECT_TRUE(
      shown(" Error: Incompatible mean hub-height wind speeds in FF wind files. \n"
            " (Check that the .sum and .wnd files were generated together.)\n"));
}

// A summary file without the rotation line: no field, and the print file (not only the screen)
// says what is missing in which file, instead of a mismatch of mean speeds that follows from it.
TEST_F(FullFieldTest, ASummaryWithoutTheRotationLineIsRefusedOnThePrintFile) {
  FullFieldFile f;
  f.write("f.wnd");
  std::string text = summary();
  text.erase(text.find("  F   Clockwise"), text.find('\n', text.find("  F   Clockwise")) -
                                                 text.find("  F   Clockwise") + 1);
  write_file("f.sum", text);
  constexpr std::int32_t kPrint = 21;
  ASSERT_EQ(units().open(kPrint, "print.lis", {}), 0);
  std::int32_t st = 0;
  LUTRAVA_SET_FILEUNITS(kPrint, 58, 59, 0, st);
  LUTRAVA_INIT_WIND_M11(0.0f, "f.wnd", "f.sum", 2, st);
  EXPECT_NE(st, 0);
  EXPECT_FALSE(lutrava_state().WF_U.allocated());
  EXPECT_EQ(lutrava_state().MODEL, 0);
  units().close(kPrint);
  const std::string print = read_file("print.lis");
  EXPECT_NE(print.find(" ERROR in INIT_WIND: no rotation direction (CLOCKWISE) in FF summary "
                       "file \"f.sum\"\n"),
            std::string::npos)
      << print;
  EXPECT_EQ(print.find("Incompatible"), std::string::npos) << print;
  EXPECT_TRUE(shown(" Could not find all of the required parameters.\n"));
}

TEST_F(FullFieldTest, WindowMustCoverTheCrossingOfTheGrid) {
  // W 30 m, 10 m/s, 0.05 s between planes: 60 planes.
  FullFieldFile f;
  f.ncomp = 1;
  f.ny = 31;
  f.dx_mm = 500;
  f.steps = 40;
  f.write("f.wnd");
  write_file("f.sum", summary());
  EXPECT_EQ(init(59), -1);
  EXPECT_TRUE(
      shown(" *** ERROR in LUTRAVA_INIT_WIND \n Number of planes (      59) is too small\n"
            " Number of planes must be at least  60\n"));
  EXPECT_EQ(lutrava_state().MODEL, 0);
  std::int32_t st = 0;
  LUTRAVA_TERMINATE_WIND(st);
  EXPECT_EQ(init(60), 0);
  EXPECT_EQ(lutrava_state().MODEL, 11);
}

TEST_F(FullFieldTest, HeadersTheFileCannotBackAreRefusedBeforeAllocating) {
  struct Case {
    const char* what;
    FullFieldFile file;
    const char* line;
  };
  FullFieldFile short_file;
  short_file.short_by = 1;
  FullFieldFile narrow;
  narrow.ny = 1;
  FullFieldFile no_speed;
  no_speed.ubar = 0;
  const Case cases[] = {
      {"one plane short", short_file, " is shorter than its planes!"},
      {"one column", narrow, " has a header of no usable grid!"},
      {"no mean speed", no_speed, " has a header of no usable grid!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    std::int32_t st = 0;
    LUTRAVA_SET_FILEUNITS(6, 58, 59, 0, st);
    c.file.write("f.wnd");
    write_file("f.sum", summary("F clockwise", c.file.ubar / 10.0));
    EXPECT_EQ(init(2), -1);
    EXPECT_NE(output_lines().back().find(c.line), std::string::npos) << output();
    EXPECT_FALSE(lutrava_state().WF_U.allocated());
    EXPECT_FALSE(lutrava_state().WINREC.allocated());
  }
}

TEST_F(FullFieldTest, UnitsAndWindowAreCheckedFirst) {
  std::int32_t st = 0;
  LUTRAVA_SET_FILEUNITS(6, 58, 58, 0, st);
  clear_output();
  EXPECT_EQ(init(2), -1);
  EXPECT_EQ(output(),
            " LFU1 value set to  58\n ERROR in INIT_WIND: wrong value set for LFU2 ( 58 )\n"
            " or LFU3! (  0 )\n");
  clear_output();
  EXPECT_EQ(init(1), -1);
  EXPECT_EQ(output_lines().back(),
            " ERROR in INIT_WIND: number of planes to read-in must be at least 2!");
  LUTRAVA_SET_FILEUNITS(6, 58, 59, 0, st);
  clear_output();
  EXPECT_EQ(init(2, "missing.wnd"), -1);
  EXPECT_EQ(output_lines().back(), " ERROR in INIT_WIND: WND FILE missing.wnd may not be opened!");
}

TEST_F(FullFieldTest, UnknownKindCodeIsReportedAndReadAsTheTwoByteHeader) {
  FullFieldFile f;
  f.ncomp = -7;  // kind code 7
  f.write("f.wnd");
  write_file("f.sum", summary());
  EXPECT_EQ(init(2), -1);
  EXPECT_TRUE(shown(" Header of TurbSim Bladed-Style file is        7, should be -1,-2,-3,-99.\n"));
  // Read as a 2-byte header, it gives -7 components: no grid to build.
  EXPECT_EQ(lutrava_state().FF_NCOMP, -7);
  EXPECT_NE(output_lines().back().find(" has a header of no usable grid!"), std::string::npos);
}

}  // namespace
}  // namespace orva::full_field_wind_test
