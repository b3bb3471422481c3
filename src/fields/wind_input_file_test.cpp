/*
 * Runs the card-driven wind initialisation on small files written to a test folder and checks the
 * shared wind state, the printed messages and the units left open. Each model has a case with
 * hand-computed velocities or averages, and refused input is covered for several of them. The
 * state outlives a single call, so a test that initialises twice terminates or restarts in
 * between. Two things are checked repeatedly: whether unit 58 is still connected, and whether the
 * card reader's special characters are back on.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/test_support.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "fields/lutrava.h"
#include "fields/wind_test_files.h"

namespace orva::wind_input_file_test {
namespace {

using wind_test::Bytes;

class WindInputFileTest : public test_support::FolderConsoleTest {
 protected:
  // The base fixture is set up first; the file units are then assigned, because initialisation
  // checks them before it opens anything.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    set_units(6);
  }
  static void set_units(std::int32_t lpu) {
    std::int32_t st = 0;
    // 58 becomes LFU1, the unit shared by the input file, the series file and the first component
    // file, which is why the tests ask about it.
    LUTRAVA_SET_FILEUNITS(lpu, 58, 59, 60, st);
  }
  static std::int32_t init(const std::string& text) {
    write_file("wind.inp", text);
    // Starts at 99, so an expected 0 or -1 must have been written by the call itself.
    std::int32_t st = 99;
    LUTRAVA_INIT_WIND("wind.inp", st);
    return st;
  }
  // The card reader reads "/" as an absent item again (its special characters are on).
  static bool slash_is_absent() {
    write_file("probe.txt", "1 / 3\n");
    OpenOptions o;
    o.status = FileStatus::Old;
    o.action = FileAction::Read;
    if (units().open(40, "probe.txt", o) != 0) return false;
    FRSETW(frctrl::kInputUnit, 40);
    FRSETW(frctrl::kMessageUnit, 0);
    FRCARD();
    // b starts at 7 and must keep it, because an absent item leaves its variable alone. With the
    // special characters off, "/" would not be skipped this way.
    std::int32_t a = 0, b = 7, c = 0;
    FRINT3(a, b, c);
    units().close(40);
    return FRSTAT() == 0 && a == 1 && b == 7 && c == 3;
  }
};

TEST_F(WindInputFileTest, UnknownIdentifierCardIsRefused) {
  // Message unit 0 silences the report but must not change the refusal, so the text is expected
  // only for unit 6.
  for (const std::int32_t lpu : {6, 0}) {
    SCOPED_TRACE(lpu);
    restart();
    set_units(lpu);
    // Valid words in the wrong order.
    EXPECT_EQ(init("WIND UNIF STAT\n0.0\n"), -1);
    EXPECT_EQ(
        output().find(" ERROR in INIT_WIND: model  ??? not recognized!\n") != std::string::npos,
        lpu == 6);
    EXPECT_FALSE(units().connected(58));
    EXPECT_FALSE(lutrava_state().WF_U.allocated());
  }
}

TEST_F(WindInputFileTest, ProfileFromTheCards) {
  const std::int32_t st = init(
      "STAT UNIF WIND\n"
      "90.0\n"
      "10.0 1.0 0.0\n"
      "2\n"
      "0.0 1.0 1.0 1.0\n"
      "20.0 2.0 3.0 1.0\n"
      "5.0\n"
      "3\n"
      "5.0\n");
  ASSERT_EQ(st, 0) << output();
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.MODEL, 1);
  EXPECT_EQ(s.NWIN, 0);
  EXPECT_FLOAT_EQ(s.WDIR, 1.5707964f);
  EXPECT_EQ(s.DOMAIN, (std::array<std::int32_t, 3>{1, 3, 1}));
  EXPECT_EQ(s.L0, (std::array<float, 3>{0, 5, 0}));
  EXPECT_FLOAT_EQ(s.WF_U(1, 1), 12.5f);  // z 5: a quarter of the way up
  EXPECT_FLOAT_EQ(s.WF_V(1, 2), 2.0f);   // z 10: halfway
  // At 15 m the u factor is 1.75, times 10 m/s.
  EXPECT_FLOAT_EQ(s.WF_U(1, 3), 17.5f);
  EXPECT_TRUE(shown(" Model STATIONARY UNIFORM WIND WITH SHEAR chosen.\n"));
  EXPECT_TRUE(shown(" 2th line: z, sc_u, sc_v, sc_w =   20.000   2.000   3.000   1.000\n"));
  EXPECT_TRUE(shown(" No of pts    =   2\n"));
  EXPECT_FALSE(units().connected(58));
}

TEST_F(WindInputFileTest, TimeSeriesFromTheFileTheInputNames) {
  write_file("series.txt", "2\n0.5\n2\n10 0\n10 90\n");
  ASSERT_EQ(init("FLUC UNIF 2-CO\n45.0\n  series.txt\n"), 0) << output();
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.MODEL, 2);
  EXPECT_EQ(s.DOMAIN, (std::array<std::int32_t, 3>{1, 1, 2}));
  EXPECT_EQ(s.WF_V(1, 1, 2), 10.0f);
  // The records are speed and direction: 10 at 0 degrees gives u = 10 and 10 at 90 degrees gives u
  // = 0, so the mean is 5.
  EXPECT_FLOAT_EQ(s.WFAVG_U(1, 1), 5.0f);
  EXPECT_FALSE(units().connected(58));

  std::int32_t st = 0;
  // The first field has to be released, since initialisation returns early while one is held.
  LUTRAVA_TERMINATE_WIND(st);
  write_file("series.txt", "2\n0.5\n1\n10 0\n10 90\n");
  EXPECT_EQ(init("FLUC UNIF 2-CO\n45.0\nseries.txt\n"), -1);
  EXPECT_EQ(output_lines().back(),
            " ERROR in INIT_WIND: format type of ORVA wind input file must be 2!");
  EXPECT_FALSE(units().connected(58));
  EXPECT_FALSE(lutrava_state().WF_U.allocated());
}

TEST_F(WindInputFileTest, TurbulenceBoxFromTheCards) {
  for (const char* name : {"u.bin", "v.bin", "w.bin"}) {
    Bytes b;
    // 16 values of 4 bytes, exactly the 64 bytes the length check asks for.
    for (int i = 0; i < 4 * 2 * 2; ++i) b.f32(1.0f);
    b.write(name);
  }
  // The lengths over the counts give the spacings; "/" in a file name is a plain character.
  const std::int32_t st = init(
      "FLUC UNCO WIND\n"
      "0.0\n"
      "10.0\n"
      "1\n"
      "0.0 1.0 0.5 1.0 1.0\n"
      "./u.bin\n"
      "v.bin\n"
      "w.bin\n"
      "-20.0 0.0 0.0\n"
      "4 2 2\n"
      "40.0 4.0 2.0\n"
      "3\n");
  ASSERT_EQ(st, 0) << output();
  const LUTRAVA& s = lutrava_state();
  EXPECT_EQ(s.MODEL, 10);
  EXPECT_EQ(s.NWIN, 3);
  EXPECT_EQ(s.DOMAIN, (std::array<std::int32_t, 3>{2, 2, 4}));
  EXPECT_EQ(s.L0, (std::array<float, 3>{0.0f, 0.0f, -2.0f}));
  EXPECT_EQ(s.DL, (std::array<float, 3>{2.0f, 1.0f, 1.0f}));
  // Mean speed 10 times its factor 1.0, plus the fluctuation 1.0 times its factor 0.5.
  EXPECT_FLOAT_EQ(s.WF_U(2, 2, 3), 10.5f);
  EXPECT_TRUE(shown(" field  [m, m, m] =      4.000     2.000    40.000\n"));
  // The input file is closed by now; what unit 58 holds is u.bin, which the guard must leave open.
  EXPECT_TRUE(units().connected(58));
  EXPECT_TRUE(slash_is_absent());
}

TEST_F(WindInputFileTest, RefusedCardLeavesTheCardReaderAsItWas) {
  // The bad card is the origin, read while the special characters are off, so only the guard's
  // destructor can bring them back on this path.
  EXPECT_EQ(init("FLUC UNCO WIND\n0.0\n10.0\n1\n0.0 1.0 0.5 1.0 1.0\n"
                 "u.bin\nv.bin\nw.bin\nx y z\n"),
            -1);
  EXPECT_TRUE(shown(" *** Error *** \n Error return from LUTRAVA: lutrava_init_wind\n"));
  EXPECT_FALSE(units().connected(58));
  EXPECT_TRUE(slash_is_absent());
}

TEST_F(WindInputFileTest, FullFieldBranchAsksForTheCrossingOfHalfTheGrid) {
  // Half width 50 m, 10 m/s, 0.5 s between planes: 10 planes.
  Bytes b;
  b.i16({-1, 1000, 10000, 5000, 5, 100, 0, 0, 0, 0, 0, 2000, 11000});
  for (int i = 0; i < 10 * 2 * 11; ++i) b.i16(0);
  b.write("f.wnd");
  write_file("f.sum",
             "F clockwise\n90 hub height\nUBar = 10\nTI(u) = 10 %\nTI(v) = 8 %\nTI(w) = 5 %\n"
             "height offset = 0\n");
  // The model is forced, so the file starts with the direction card.
  write_file("ff.inp", "0.0\nf.wnd\nf.sum\n5\n");
  std::int32_t st = 0;
  init_wind_from_input_as(11, "ff.inp", st);
  EXPECT_EQ(st, -1);
  // 50 m at 10 m/s takes 5 s, or 10 steps of 0.5 s, so 5 planes are refused and 10 are accepted
  // below.
  EXPECT_TRUE(
      shown(" *** ERROR in LUTRAVA_INIT_WIND \n Number of planes (  5) is too small\n"
            " Number of planes must be at least 10\n"));
  EXPECT_TRUE(shown(" Number of grid points in the y direction: 11 \n"));
  EXPECT_TRUE(shown(" TI:   10.000   8.000   5.000\n"));
  // The refusal came after the window had been read, so the field is released before the second
  // attempt.
  LUTRAVA_TERMINATE_WIND(st);
  write_file("ff.inp", "0.0\nf.wnd\nf.sum\n10\n");
  init_wind_from_input_as(11, "ff.inp", st);
  EXPECT_EQ(st, 0) << output();
  EXPECT_EQ(lutrava_state().MODEL, 11);
  // All samples are zero, which leaves the mean speed of 10 as the average.
  EXPECT_FLOAT_EQ(lutrava_state().WFAVG_U(5, 2), 10.0f);
}

}  // namespace
}  // namespace orva::wind_input_file_test
