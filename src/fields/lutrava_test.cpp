#include "fields/lutrava.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "fields/lutrava_support.h"
#include "fields/wind_test_files.h"

namespace orva::lutrava_test {
namespace {

using wind_test::Bytes;

class WindFieldTest : public test_support::FolderConsoleTest {
 protected:
  static void set_units(std::int32_t lpu = 6, std::int32_t lfu1 = 58, std::int32_t lfu2 = 59,
                        std::int32_t lfu3 = 60) {
    std::int32_t st = 0;
    LUTRAVA_SET_FILEUNITS(lpu, lfu1, lfu2, lfu3, st);
    ASSERT_EQ(st, 0);
  }

  static std::array<float, 3> wind(double t, double x, double y = 0.0, double z = 0.0,
                                   std::int32_t* status = nullptr) {
    std::array<float, 3> vel = {-99.0f, -99.0f, -99.0f};
    std::int32_t st = 0;
    LUTRAVA_GET_WIND(t, std::array<double, 3>{x, y, z}, vel, st);
    if (status != nullptr) {
      *status = st;
    } else {
      EXPECT_EQ(st, 0);
    }
    return vel;
  }

  // A field held whole, set up directly: NY columns, one level, NT planes; values(iy, p).
  static void held_field(std::int32_t model, std::int32_t ny, std::int32_t nt,
                         const std::function<std::array<float, 3>(int, int)>& values) {
    LUTRAVA& s = lutrava_state();
    s.MODEL = model;
    s.DOMAIN = {ny, 1, nt};
    s.L0 = {0.0f, 0.0f, 0.0f};
    s.DL = {1.0f, 1.0f, 1.0f};
    std::int32_t st = 0;
    ASSERT_TRUE(lutrava_support::allocate_planes(ny, 1, nt, st));
    for (int p = 1; p <= nt; ++p) {
      for (int iy = 1; iy <= ny; ++iy) {
        const auto v = values(iy, p);
        s.WF_U(iy, 1, p) = v[0];
        s.WF_V(iy, 1, p) = v[1];
        s.WF_W(iy, 1, p) = v[2];
      }
    }
    ASSERT_TRUE(lutrava_support::allocate_averages(st));
  }

  // Three box files of nt planes of (ny, nz) points; u' = value(p, iy, iz), v' = u' + 100,
  // w' = u' + 200.
  static void box_files(int nt, int ny, int nz, const std::function<float(int, int, int)>& value,
                        int short_by = 0) {
    for (int c = 0; c < 3; ++c) {
      Bytes b;
      for (int p = 1; p <= nt - short_by; ++p) {
        for (int iy = 1; iy <= ny; ++iy) {
          for (int iz = 1; iz <= nz; ++iz) b.f32(value(p, iy, iz) + 100.0f * static_cast<float>(c));
        }
      }
      b.write(std::string("box") + "uvw"[c] + ".bin");
    }
  }

  static void init_box(int nt, int ny, int nz, int nwin, const std::vector<float>& profile,
                       std::int32_t& st, std::array<float, 3> spacings = {5.0f, 1.0f, 1.0f},
                       std::array<float, 3> border = {0.0f, 0.0f, 0.0f}, float umean = 10.0f) {
    LUTRAVA_INIT_WIND_M10(0.0f, std::array<float, 3>{umean, -999.0f, -999.0f}, border, spacings,
                          std::array<std::int32_t, 3>{nt, ny, nz}, "boxu.bin", "boxv.bin",
                          "boxw.bin", profile, static_cast<std::int32_t>(profile.size() / 5), nwin,
                          st);
  }

  static std::vector<std::int32_t> winrec() {
    const auto v = lutrava_state().WINREC.values();
    return {v.begin(), v.end()};
  }
};

// u' as given, v' and w' scaled away: the box velocity is u' itself.
const std::vector<float> kPlainProfile = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

TEST_F(WindFieldTest, UnitsAreCheckedAndMessagesGoWhereTheUnitsSay) {
  std::int32_t st = 0;
  wind(0.0, 0.0, 0.0, 0.0, &st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(take_output(), " ERROR in GET_WIND: value for LPU not set!\n");
  st = 0;
  LUTRAVA_TERMINATE_WIND(st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(take_output(), " ERROR in TERMINATE_WIND: value for LPU not set!\n");
  for (const std::int32_t lpu : {5, -1}) {
    st = 0;
    LUTRAVA_SET_FILEUNITS(lpu, 58, 0, 0, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(lutrava_state().LPU, -1);
  }
  EXPECT_EQ(take_output(),
            " ERROR in SET_LPU: wrong value set for LPU! (  5 )\n"
            " ERROR in SET_LPU: wrong value set for LPU! ( -1 )\n");

  // LPU 0 silences every conditional line.
  set_units(0);
  wind(1.0, 0.0, 0.0, 0.0, &st);
  EXPECT_EQ(st, -1);
  st = 0;
  LUTRAVA_TERMINATE_WIND(st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(output(), "");

  set_units(6);
  EXPECT_EQ(take_output(), " LPU value set to   6\n");
  wind(1.0, 0.0, 0.0, 0.0, &st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(take_output(),
            " ERROR in GET_WIND: attempt to set time before WF arrays being allocated!\n");
  // Releasing twice does no harm.
  for (int i = 0; i < 2; ++i) {
    st = 0;
    LUTRAVA_TERMINATE_WIND(st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(take_output(),
              " WF arrays deallocated successfully.\n"
              " Average WF arrays deallocated successfully.\n");
  }
}

TEST_F(WindFieldTest, SpeedIsInterpolatedApartFromDirection) {
  set_units();
  // Across the wind: corners (10, 0, 0) and (0, 10, 0), halfway.
  held_field(1, 2, 1, [](int iy, int) {
    return iy == 1 ? std::array<float, 3>{10, 0, 0} : std::array<float, 3>{0, 10, 0};
  });
  auto v = wind(5.0, 0.0, 0.5);
  EXPECT_NEAR(v[0], 7.0711f, 1e-4f);
  EXPECT_NEAR(v[1], 7.0711f, 1e-4f);
  EXPECT_EQ(v[2], 0.0f);
  std::int32_t st = 0;
  LUTRAVA_TERMINATE_WIND(st);

  // Between two planes of a time series, halfway in time.
  held_field(2, 1, 2, [](int, int p) {
    return p == 1 ? std::array<float, 3>{10, 0, 0} : std::array<float, 3>{0, 10, 0};
  });
  v = wind(0.5, 0.0);
  EXPECT_NEAR(v[0], 7.0711f, 1e-4f);
  EXPECT_NEAR(v[1], 7.0711f, 1e-4f);
  LUTRAVA_TERMINATE_WIND(st);

  // A field at rest gives rest, not an undefined value; outside the grid the edge holds.
  held_field(1, 2, 1, [](int, int) { return std::array<float, 3>{0, 0, 0}; });
  v = wind(0.0, 0.0, 0.5);
  EXPECT_EQ(v, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(WindFieldTest, PlaneAndTimeWeightFollowTheFrozenTurbulence) {
  set_units();
  // u = plane number; UMEAN 10, T0 0, DT 0.5, NT 100.
  held_field(2, 1, 100, [](int, int p) { return std::array<float, 3>{float(p), 0, 0}; });
  LUTRAVA& s = lutrava_state();
  s.UMEAN = 10.0f;
  s.DL[2] = 0.5f;
  // Answered from the average until a time selects a plane.
  EXPECT_NEAR(wind(-1.0, 0.0)[0], 50.5f, 1e-4f);
  EXPECT_FALSE(s.TIME_SET);
  // XR 20 m at 1 s: Q 6, plane 7, FT 0.
  EXPECT_FLOAT_EQ(wind(1.0, 20.0)[0], 7.0f);
  EXPECT_EQ(s.IPLANE, 7);
  // XR -2.5 m at 0 s: Q -0.5, plane 100 towards plane 1 at FT 0.5.
  EXPECT_FLOAT_EQ(wind(0.0, -2.5)[0], 50.5f);
  EXPECT_EQ(s.IPLANE, 100);
  // A negative time after that: the plane last chosen, no time weight, no shift.
  EXPECT_FLOAT_EQ(wind(-1.0, 400.0)[0], 100.0f);
  // A direction of 90 degrees turns the field's u into global y.
  s.WDIR = 1.5707964f;
  const auto v = wind(1.0, 0.0, 20.0);
  EXPECT_NEAR(v[0], 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(v[1], 7.0f);
}

// Grid lines 0.1 m apart from y = -1 m and levels 0.2 m apart from z = -1 m, node values far
// apart: a point placed exactly on a node (in double precision) gets that node's value, also
// where the grid coordinate rounds to just below a whole number (y = -0.8 m gives 1.99999988).
TEST_F(WindFieldTest, QueriesExactlyAtNodesGiveTheNodesValues) {
  set_units();
  constexpr int kNy = 8;
  held_field(1, kNy, 1, [](int iy, int) { return std::array<float, 3>{float(iy * iy), 0, 0}; });
  LUTRAVA& s = lutrava_state();
  s.L0[0] = -1.0f;
  s.DL[0] = 0.1f;
  for (int iy = 1; iy <= kNy; ++iy) {
    SCOPED_TRACE(iy);
    const double y = -1.0 + (iy - 1) * static_cast<double>(0.1f);
    EXPECT_NEAR(wind(0.0, 0.0, y)[0], float(iy * iy), 1e-4f * float(iy * iy));
  }
  std::int32_t st = 0;
  LUTRAVA_TERMINATE_WIND(st);
  // The same across the levels: one column, eight levels.
  LUTRAVA& t = lutrava_state();
  t.MODEL = 1;
  t.DOMAIN = {1, kNy, 1};
  t.L0 = {0.0f, -1.0f, 0.0f};
  t.DL = {1.0f, 0.2f, 1.0f};
  ASSERT_TRUE(lutrava_support::allocate_planes(1, kNy, 1, st));
  for (int iz = 1; iz <= kNy; ++iz) t.WF_U(1, iz, 1) = float(10 * iz);
  ASSERT_TRUE(lutrava_support::allocate_averages(st));
  for (int iz = 1; iz <= kNy; ++iz) {
    SCOPED_TRACE(iz);
    const double z = -1.0 + (iz - 1) * static_cast<double>(0.2f);
    EXPECT_NEAR(wind(0.0, 0.0, 0.0, z)[0], float(10 * iz), 1e-4f * float(10 * iz));
  }
}

TEST_F(WindFieldTest, OnePlaneFieldAnswersFromItsAverageAtAnyTime) {
  set_units();
  held_field(1, 1, 1, [](int, int) { return std::array<float, 3>{3, 4, 0}; });
  for (const double t : {-1.0, 0.0, 7.3, 1e6}) {
    const auto v = wind(t, 100.0);
    EXPECT_FLOAT_EQ(v[0], 3.0f);
    EXPECT_FLOAT_EQ(v[1], 4.0f);
  }
  EXPECT_FALSE(lutrava_state().TIME_SET);
}

TEST_F(WindFieldTest, WindowIsRefilledAroundTheWantedPlaneWithoutAllocating) {
  set_units();
  box_files(100, 1, 1, [](int p, int, int) { return float(p); });
  std::int32_t st = 0;
  init_box(100, 1, 1, 10, kPlainProfile, st);  // DT = 5 m / 10 m/s
  ASSERT_EQ(st, 0) << output();
  LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.MODEL, 10);
  EXPECT_EQ(winrec(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Plane 10 sits in the last slot, whose successor is not held: refilled with 6..15.
  std::array<float, 3> v{};
  EXPECT_EQ(allocation_probe::count([&] { v = wind(4.5, 0.0); }), 0);
  EXPECT_FLOAT_EQ(v[0], 10.0f);
  EXPECT_EQ(winrec(), (std::vector<std::int32_t>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(s.IPLANE, 5);
  // Within the window: no read.
  EXPECT_EQ(allocation_probe::count([&] { v = wind(6.25, 0.0); }), 0);
  EXPECT_FLOAT_EQ(v[0], 13.5f);
  EXPECT_EQ(s.IPLANE, 8);
  // Plane 98: the window wraps past the last plane (two reads per file).
  EXPECT_EQ(allocation_probe::count([&] { v = wind(48.5, 0.0); }), 0);
  EXPECT_FLOAT_EQ(v[0], 98.0f);
  EXPECT_EQ(winrec(), (std::vector<std::int32_t>{94, 95, 96, 97, 98, 99, 100, 1, 2, 3}));
  EXPECT_EQ(s.IPLANE, 5);
  EXPECT_FLOAT_EQ(wind(49.75, 0.0)[0], 50.5f);  // plane 100 towards plane 1, held in slot 8
  // A read that fails ends the query with -1 and the read's report.
  std::filesystem::resize_file("boxv.bin", 40);
  clear_output();
  wind(20.0, 0.0, 0.0, 0.0, &st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(output(),
            " *** Error *** \n Error return from LUTRAVA: readIEC\n"
            " Erroro reading file, IERR =        -1\n");
}

TEST_F(WindFieldTest, TimeSeriesFileIsReadCardByCard) {
  set_units(6, 58, 0, 0);
  write_file("series.txt", "' speeds and directions\n3\n0.5\n2\n10 0\n10 90\n10 180\n");
  std::int32_t st = 5;
  LUTRAVA_INIT_WIND_M02("series.txt", st);
  ASSERT_EQ(st, 0) << output();
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.MODEL, 2);
  EXPECT_EQ(s.DOMAIN, (std::array<std::int32_t, 3>{1, 1, 3}));
  EXPECT_EQ(s.DL[2], 0.5f);
  // 90 degrees: v = speed, u = speed times the float cosine of the float pi/2.
  EXPECT_EQ(s.WF_V(1, 1, 2), 10.0f);
  EXPECT_EQ(s.WF_U(1, 1, 2), 10.0f * std::cos(1.5707964f));
  EXPECT_NEAR(s.WF_U(1, 1, 2), -4.37e-7f, 1e-9f);
  EXPECT_FALSE(units().connected(58));
  EXPECT_EQ(output_lines()[3], " domain       =        1       1       3");
  EXPECT_EQ(output_lines()[5], " dL [m, m, s] =    1.000   1.000   0.500");
}

TEST_F(WindFieldTest, TimeSeriesFileRefusalsCloseItAndGiveTheCardReaderBack) {
  write_file("type1.txt", "2\n1.0\n1\n10 0\n10 0\n");
  write_file("short.txt", "3\n1.0\n2\n10 0\n");
  struct Case {
    std::int32_t lfu1;
    const char* file;
    const char* last_line;
  };
  const Case cases[] = {
      {58, "type1.txt", " ERROR in INIT_WIND: format type of ORVA wind input file must be 2!"},
      {58, "short.txt", " Error return from LUTRAVA: lutrava_init_wind_m02"},
      {58, "missing.txt", " Error return from LUTRAVA: lutrava_init_wind_m02"},
      // The terminal's output, which is LPU too, and no unit at all: refused before any open.
      {6, "missing.txt", " ERROR in INIT_WIND: wrong value set for LFU! (  6 )"},
      {0, "missing.txt", " ERROR in INIT_WIND: wrong value set for LFU! (  0 )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    restart();
    set_units(6, c.lfu1, 0, 0);
    FRSETW(frctrl::kInputUnit, 33);
    std::int32_t st = 0;
    LUTRAVA_INIT_WIND_M02(c.file, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(output_lines().back(), c.last_line);
    std::int32_t unit = 0;
    FRGETW(frctrl::kInputUnit, unit);
    EXPECT_EQ(unit, 33);
    EXPECT_FALSE(units().connected(58));
    EXPECT_FALSE(lutrava_state().WF_U.allocated());
    EXPECT_EQ(lutrava_state().MODEL, 0);
  }
}

TEST_F(WindFieldTest, ProfileFactorsFollowTheNearestLevelBelow) {
  // Levels 0, 10, 50 m; mean-profile factors 0.8, 1.0, 1.2.
  const std::vector<float> table = {0, 0.8f, 1, 1, 1, 10, 1.0f, 2, 2, 2, 50, 1.2f, 3, 3, 3};
  const std::pair<float, float> cases[] = {{40, 1.15f}, {30, 1.1f}, {60, 1.2f},
                                           {-5, 0.8f},  {10, 1.0f}, {50, 1.2f}};
  for (const auto& [z, factor] : cases) {
    std::array<float, 4> f{};
    lutrava_support::profile_factors(z, table, 5, 3, f);
    EXPECT_FLOAT_EQ(f[0], factor) << z;
  }
  std::array<float, 4> f{};
  lutrava_support::profile_factors(1e3f, std::span<const float>(table).first(5), 5, 1, f);
  EXPECT_EQ(f, (std::array<float, 4>{0.8f, 1, 1, 1}));
}

TEST_F(WindFieldTest, ProfileFieldScalesTheReferenceVelocityByLevel) {
  set_units();
  const std::vector<float> table = {0, 9, 1, 2, 3, 20, 9, 3, 4, 5};
  std::int32_t st = 0;
  lutrava_state().UMEAN = 7.0f;  // left by an earlier field
  LUTRAVA_INIT_WIND_M01(0.5f, std::array<float, 3>{2, 1, -1}, 0.0f, 10.0f, 3, table, 2, st);
  ASSERT_EQ(st, 0);
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.MODEL, 1);
  EXPECT_EQ(s.UMEAN, 0.0f);
  EXPECT_EQ(s.DOMAIN, (std::array<std::int32_t, 3>{1, 3, 1}));
  EXPECT_EQ(s.L0, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(s.DL, (std::array<float, 3>{1, 10, 1}));
  const float expect_u[] = {2, 4, 6};
  const float expect_w[] = {-3, -4, -5};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FLOAT_EQ(s.WF_U(1, k), expect_u[k - 1]);
    EXPECT_FLOAT_EQ(s.WF_W(1, k), expect_w[k - 1]);
    EXPECT_FLOAT_EQ(s.WFAVG_V(1, k), s.WF_V(1, k));
  }
  // A second set-up is refused and changes nothing.
  st = 3;
  LUTRAVA_INIT_WIND_M01(0.0f, std::array<float, 3>{1, 1, 1}, 5.0f, 1.0f, 1, table, 2, st);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(s.WDIR, 0.5f);
  EXPECT_EQ(s.DOMAIN[1], 3);
  EXPECT_TRUE(shown(" WARNING (INIT_WIND): attempt to repeatedly allocate WF arrays!"));
}

TEST_F(WindFieldTest, TurbulenceBoxValuesComeFromTheirByteOffsets) {
  set_units();
  // Value = its 0-based position in the file / 4.
  box_files(2, 3, 2,
            [](int p, int iy, int iz) { return float((p - 1) * 6 + (iy - 1) * 2 + iz - 1); });
  const std::vector<float> profile = {0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  std::int32_t st = 0;
  init_box(2, 3, 2, 2, profile, st, {2.0f, 1.0f, 1.0f}, {-100.0f, 0.0f, 0.0f});
  ASSERT_EQ(st, 0) << output();
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.WF_U(3, 2, 2), 11.0f);  // byte offset 44
  EXPECT_EQ(s.WF_V(3, 2, 2), 111.0f);
  EXPECT_EQ(s.WF_W(1, 2, 1), 201.0f);
  EXPECT_EQ(s.IPOS0, 1);
  EXPECT_FLOAT_EQ(s.L0[2], -10.0f);
  EXPECT_FLOAT_EQ(s.DL[2], 0.2f);
  EXPECT_EQ(s.DOMAIN, (std::array<std::int32_t, 3>{3, 2, 2}));
  EXPECT_FLOAT_EQ(s.WFAVG_U(3, 2), 8.0f);
  EXPECT_TRUE(units().connected(60));
}

TEST_F(WindFieldTest, TurbulenceBoxAddsTheMeanProfileToU) {
  set_units();
  box_files(4, 2, 2, [](int, int, int) { return 1.0f; });
  const std::vector<float> profile = {0.0f, 1.0f, 0.5f, 2.0f, 0.0f};
  std::int32_t st = 0;
  init_box(4, 2, 2, 3, profile, st);
  ASSERT_EQ(st, 0) << output();
  for (const double t : {0.0, 1.3, 2.9}) {
    const auto v = wind(t, 3.0, 0.4, 0.7);
    EXPECT_NEAR(v[0], 10.5f, 1e-4f);
    EXPECT_NEAR(v[1], 202.0f, 1e-3f);
    EXPECT_EQ(v[2], 0.0f);
  }
}

TEST_F(WindFieldTest, TurbulenceBoxRefusalsAllocateNothing) {
  struct Case {
    const char* what;
    int nwin;
    int short_by;
    bool v_missing;
    const char* line;
  };
  const Case cases[] = {
      {"window of 1", 1, 0, false,
       " ERROR in INIT_WIND: number of planes to read-in must be at least 2!"},
      {"file a plane short", 2, 1, false, " is shorter than its planes!"},
      {"v' missing", 2, 0, true, " may not be opened!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    set_units();
    box_files(
        3, 2, 2, [](int, int, int) { return 1.0f; }, c.short_by);
    if (c.v_missing) std::filesystem::remove("boxv.bin");
    std::int32_t st = 0;
    init_box(3, 2, 2, c.nwin, kPlainProfile, st);
    EXPECT_EQ(st, -1);
    EXPECT_NE(output_lines().back().find(c.line), std::string::npos) << output();
    EXPECT_EQ(lutrava_state().MODEL, 0);
    if (!c.v_missing) {
      EXPECT_FALSE(lutrava_state().SHEAR.allocated());
    }
  }
  // The missing file: u' was opened and reported first.
  EXPECT_TRUE(shown(" Input file boxu.bin" + std::string(248, ' ') + " opened successfully."));
}

TEST_F(WindFieldTest, TimeSeriesAfterTurbulenceBoxIsNotShifted) {
  set_units();
  box_files(4, 1, 1, [](int p, int, int) { return float(p); });
  std::int32_t st = 0;
  init_box(4, 1, 1, 2, kPlainProfile, st);
  ASSERT_EQ(st, 0);
  LUTRAVA_TERMINATE_WIND(st);
  ASSERT_EQ(st, 0);
  EXPECT_FALSE(units().connected(58));
  write_file("series.txt", "4\n1.0\n2\n1 0\n2 0\n3 0\n4 0\n");
  LUTRAVA_INIT_WIND_M02("series.txt", st);
  ASSERT_EQ(st, 0);
  EXPECT_FLOAT_EQ(wind(1.0, 100.0)[0], wind(1.0, 0.0)[0]);
  EXPECT_FLOAT_EQ(wind(1.0, 0.0)[0], 2.0f);
}

TEST_F(WindFieldTest, WindowLongerThanTheFieldHoldsPlanesOneAfterAnother) {
  set_units();
  box_files(3, 1, 1, [](int p, int, int) { return float(p); });
  std::int32_t st = 0;
  init_box(3, 1, 1, 5, kPlainProfile, st);
  ASSERT_EQ(st, 0) << output();
  EXPECT_EQ(winrec(), (std::vector<std::int32_t>{1, 2, 3, 1, 2}));
  EXPECT_FLOAT_EQ(lutrava_state().WFAVG_U(1, 1), 9.0f / 5.0f);
  // Plane 3 towards plane 1, half way; then plane 2 of the next period.
  EXPECT_FLOAT_EQ(wind(1.25, 0.0)[0], 2.0f);
  EXPECT_FLOAT_EQ(wind(2.0, 0.0)[0], 2.0f);
}

TEST_F(WindFieldTest, InterpolationHelpersAndUpperCasing) {
  EXPECT_FLOAT_EQ(INTERP1D(2.0f, 4.0f, 0.25f), 2.5f);
  const std::array<float, 2> w = {0.5f, 0.25f};
  // F11 1, F12 2, F21 3, F22 5: the first index follows W(1).
  EXPECT_FLOAT_EQ(INTERP2D_EFF(1, 2, 3, 5, w), 1.0f + 1.0f + 0.25f + 0.125f);
  WindArray<float> a;
  ASSERT_TRUE(a.allocate(2, 2, 2));
  a(1, 1, 1) = 1;
  a(1, 2, 1) = 2;
  a(2, 1, 1) = 3;
  a(2, 2, 1) = 5;
  for (float& x : a.values().subspan(4)) x = 10;
  const WindArray<float>& ca = a;
  EXPECT_FLOAT_EQ(INTERP2D(ca.plane(1), std::array<std::int32_t, 4>{1, 1, 2, 2}, w), 2.375f);
  EXPECT_FLOAT_EQ(
      INTERP3D(a, std::array<std::int32_t, 3>{1, 1, 1}, std::array<float, 3>{0.5f, 0.25f, 0.5f}),
      (2.375f + 10.0f) / 2.0f);
  std::string text = "ab c1 z  ";
  CONV2UC(text);
  EXPECT_EQ(text, "AB C1 Z  ");
}

TEST_F(WindFieldTest, GetlineReadsTheNextCardVerbatim) {
  write_file("lines.txt", "' comment\n  /  a $ b &\n");
  OpenOptions o;
  o.status = FileStatus::Old;
  o.action = FileAction::Read;
  ASSERT_EQ(units().open(41, "lines.txt", o), 0);
  FRSETW(frctrl::kInputUnit, 41);
  std::string line;
  GETLINE(line);
  EXPECT_EQ(line.size(), 256u);
  EXPECT_EQ(rtrim(line), "  /  a $ b &");
}

}  // namespace
}  // namespace orva::lutrava_test
