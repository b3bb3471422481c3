/*
 * Checks the graphics package's free functions in two states: without a device, where the answers
 * come from the package itself, and with a device installed, which receives the calls and may
 * replace the answers. The installed device is shared module state, so a test that installs a
 * local device detaches it, or resets that state, before the device goes out of scope. One helper
 * calls the whole entry table in order, and a recorder then lets position be compared with entry
 * number. The last test follows recorded calls into a file.
 */
#include "plotting/graphics_package.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/module_state.h"
#include "base/test_support.h"
#include "base/units.h"
#include "plotting/testing/graphics_recorder.h"

namespace orva::graphics_package_test {
namespace {

using GraphicsPackageTest = test_support::FolderConsoleTest;

// Calls every entry once, in the order of the package's table.
void call_every_entry() {
  // Longer than some of the counts passed below, which lets the tests see that an entry hands on
  // just the counted values: PLOMAR gets three values with a count of 2, NITOPT three words with a
  // count of 2.
  const std::array<float, 3> t = {3.0F, 1.0F, 2.0F};
  const std::array<std::int32_t, 3> w = {80, 71, 59};
  float a = 0.0F, b = 0.0F, c = 0.0F;
  VANT();
  NITTTY(90, "p.plt");
  NITOPT(w, 2);
  NITDEV(90);
  CLRDEV(90, 0);
  SELDEV(90);
  RLSDEV(90);
  VPORT(0.0F, 1.0F, 0.0F, 1.41F);
  WINDW(0.0F, 20.9F, 0.0F, 29.6F);
  BGNPIC(1);
  ENDPIC();
  SOFCHA(0);
  ROTAD(-90.0F, 3);
  LINE(1.0F, 2.0F, 0);
  PLOLIN(1.0F, 2.0F, 1);
  PAGPLO(1.0F, 2.0F, a, b);
  PLOTAB(t, t, 3, 1);
  PLOSMO(t, t, 3, 20, 4);
  PLOMAR(t, t, 2, 7);
  MSIZE(0.01F);
  COTIND(2);
  CSIZES(0.2F, 0.58F);
  CSIZEL(0.7F, 0.5F);
  CSHEA(0.0F);
  CFONT(4);
  CROTAD(-90.0F);
  CHARC("title", 5);
  DEFPAG(4.3F, 18.13F, 1);
  MIMATB(t, 3, 1, a, b);
  NICLAB(0.0F, 10.0F, 5, a, b, c);
  DEFAX(0.0F, 10.0F, 2.0F, 1);
  DEFAXA(t, 2, 1);
  DEFAXX(t, 2, 2);
  AXIS(1, 1);
  AXTIC(2);
  AXGTIC(9);
  AXALAB();
  AXTIT("Time (s)", 8);
  AXGRD(1, 1);
  AXLAB(1, 5, 0);
  WRITOL(920, w, 3, 0, 0);
  XLAT(-1.0F, -1.0F);
  DATDEV(0, 0, w, 3);
  CLICTL(1);
  AUTINC(0.5F, 1);
  HISCHA();
  CLSTTY();
}

TEST_F(GraphicsPackageTest, EmptyPackageAnswersWhatCallersReadBack) {
  EXPECT_EQ(NITTTY(90, "orva.plt"), 1);
  const std::array<float, 5> table = {4.0F, -1.0F, 9.0F, 2.0F, -7.0F};
  float least = 0.0F, greatest = 0.0F;
  MIMATB(table, 5, 1, least, greatest);
  EXPECT_EQ(least, -7.0F);
  EXPECT_EQ(greatest, 9.0F);
  MIMATB(table, 3, 2, least, greatest);  // 4, 9, -7
  EXPECT_EQ(least, -7.0F);
  // Nine values at stride 2 would reach index 16 of a table of five, so the scan has to end at
  // index 4.
  MIMATB(table, 9, 2, least, greatest);  // never beyond the table
  EXPECT_EQ(greatest, 9.0F);
  float ax = 0.0F, ay = 0.0F;
  PAGPLO(3.5F, -2.0F, ax, ay);
  EXPECT_EQ(ax, 3.5F);
  EXPECT_EQ(ay, -2.0F);
}

TEST_F(GraphicsPackageTest, RoundedRangeHasTheIntervalsAskedForAndCoversTheData) {
  struct Case {
    float least, greatest;
  };
  // Among these are zero width (5 to 5, 0 to 0), reversed ends (10 to 1) and 1.0E6 + 1.0E-5, which
  // rounds to 1.0E6 in single precision and so has zero width as well.
  for (const Case c : {Case{0.0F, 10.0F}, Case{0.3F, 9.7F}, Case{-3.0F, 47.0F}, Case{5.0F, 5.0F},
                       Case{0.0F, 0.0F}, Case{-2.0E-3F, -1.0E-3F}, Case{1.0E6F, 1.0E6F + 1.0E-5F},
                       Case{10.0F, 1.0F}, Case{0.0F, 1.0E-5F}}) {
    SCOPED_TRACE(std::to_string(c.least) + " .. " + std::to_string(c.greatest));
    float low = 0.0F, high = 0.0F, step = 0.0F;
    NICLAB(c.least, c.greatest, 5, low, high, step);
    EXPECT_GT(step, 0.0F);
    // The min and max serve the reversed case: 10 to 1 must still give a low of at most 1 and a
    // high of at least 10.
    EXPECT_LE(low, std::min(c.least, c.greatest));
    EXPECT_GE(high, std::max(c.least, c.greatest));
    EXPECT_NEAR((high - low) / step, 5.0F, 1.0E-3F);
  }
  float low = 0.0F, high = 0.0F, step = 0.0F;
  NICLAB(0.0F, 10.0F, 5, low, high, step);
  EXPECT_EQ(low, 0.0F);
  EXPECT_EQ(high, 10.0F);
  EXPECT_EQ(step, 2.0F);
  // With a NaN end no range can be checked, but the step must stay positive because the grid count
  // divides by it.
  NICLAB(std::nanf(""), 1.0F, 5, low, high, step);
  EXPECT_GT(step, 0.0F);
}

// A range that passes a round number by a rounding error in its last digits ends there (0.05
// to 5.0000005 rad/s is 2 pi / T of the periods 125.6637 to 1.256637 s in single precision);
// one that passes it by more takes the next step, as does a range that needs it.
TEST_F(GraphicsPackageTest, RoundedRangeEndsOnARoundNumberTheDataPassByAHair) {
  struct Case {
    float least, greatest, low, high, step;
  };
  // Five intervals are kept throughout. 5.01 passes 5 by more than rounding, so 0 to 10 by 2
  // results. For -25 to 25 a step of 10 from -30 ends at 20, short of 25, hence step 20 from -40
  // to 60.
  for (const Case c : {Case{0.05F, 5.0000005F, 0.0F, 5.0F, 1.0F},
                       Case{-5.0000005F, -0.05F, -5.0F, 0.0F, 1.0F},
                       Case{1.9999995F, 7.0F, 2.0F, 7.0F, 1.0F},
                       Case{0.0F, 1000.0001F, 0.0F, 1000.0F, 200.0F},
                       Case{0.05F, 5.01F, 0.0F, 10.0F, 2.0F},
                       Case{-25.0F, 25.0F, -40.0F, 60.0F, 20.0F}}) {
    SCOPED_TRACE(std::to_string(c.least) + " .. " + std::to_string(c.greatest));
    float low = 0.0F, high = 0.0F, step = 0.0F;
    NICLAB(c.least, c.greatest, 5, low, high, step);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(step, c.step);
  }
}

TEST_F(GraphicsPackageTest, EveryEntryReachesTheInstalledDevice) {
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  call_every_entry();
  ASSERT_EQ(rec.calls().size(), static_cast<std::size_t>(kGraphicsEntryCount));
  // Entry k must be recorded at position k, so a new entry needs its call at the same place in
  // call_every_entry as in the enumeration.
  for (int k = 0; k < kGraphicsEntryCount; ++k) {
    EXPECT_EQ(static_cast<int>(rec.calls()[static_cast<std::size_t>(k)].entry), k);
  }
  const std::vector<std::string> texts = rec.texts();
  EXPECT_EQ(texts[1], "NITTTY(90, 'p.plt')");
  EXPECT_EQ(texts[2], "NITOPT(80, 71, 2)");
  EXPECT_EQ(texts[7], "VPORT(0, 1, 0, 1.41)");
  EXPECT_EQ(texts[16], "PLOTAB(3, 1)");
  EXPECT_EQ(rec.calls()[16].y, (std::vector<float>{3.0F, 1.0F, 2.0F}));
  EXPECT_EQ(rec.calls()[18].x.size(), 2u);
  EXPECT_EQ(texts[26], "CHARC('title', 5)");
  EXPECT_EQ(texts[37], "AXTIT('Time (s)', 8)");
  EXPECT_EQ(texts[40], "WRITOL(920, 80, 71, 59, 3, 0, 0)");
  EXPECT_EQ(rec.calls()[28].out, (std::vector<float>{1.0F, 3.0F}));  // MIMATB's answers

  // Gone again after a reset of the program's state: nothing more is recorded.
  reset_all_module_state();
  call_every_entry();
  EXPECT_EQ(rec.calls().size(), static_cast<std::size_t>(kGraphicsEntryCount));
}

TEST_F(GraphicsPackageTest, DeviceMayReplaceTheAnswers) {
  struct Device : GraphicsDevice {
    void receive(GraphicsCall& call) override {
      if (call.entry == GraphicsEntry::NITTTY) call.out = {7.0F};
      // One answer of two is given: 1.5 doubles to 3, while ay keeps the package's own 4.
      if (call.entry == GraphicsEntry::PAGPLO) call.out = {call.args[0] * 2.0F};  // y left out
    }
  } device;
  install_graphics_device(&device);
  EXPECT_EQ(NITTTY(80, ""), 7);
  float ax = 0.0F, ay = 0.0F;
  PAGPLO(1.5F, 4.0F, ax, ay);
  EXPECT_EQ(ax, 3.0F);
  EXPECT_EQ(ay, 4.0F);
  install_graphics_device(nullptr);
  EXPECT_EQ(NITTTY(80, ""), 1);
}

TEST_F(GraphicsPackageTest, RecorderWritesTheDrawingOfTheFileDeviceIntoTheFile) {
  {
    RecordingGraphicsDevice rec(30);
    install_graphics_device(&rec);
    const std::array<float, 2> x = {1.0F, 2.0F};
    const std::array<float, 2> y = {0.5F, -1.0F};
    NITTTY(90, "pic.plt  ");
    NITDEV(90);
    BGNPIC(1);
    // From here until SELDEV(90) the calls belong to the screen, so this call is missing from the
    // expected text too.
    NITDEV(72);
    LINE(9.0F, 9.0F, 1);  // the screen's: not in the file
    SELDEV(90);
    PLOTAB(x, y, 2, 1);
    ENDPIC();
    RLSDEV(90);
    EXPECT_FALSE(units().connected(30));
    LINE(1.0F, 1.0F, 0);  // after the release: not in the file
    // Memory holds all ten calls; the file holds the seven made for device 90 up to its release.
    EXPECT_EQ(rec.calls().size(), 10u);
    // The recorder dies at the end of this scope, so the package must let go of it first.
    install_graphics_device(nullptr);
  }
  // The blanks after the name stay in the recorded text but are not part of the name on disk.
  EXPECT_EQ(read_file("pic.plt"),
            "NITTTY(90, 'pic.plt  ')\nNITDEV(90)\nBGNPIC(1)\nSELDEV(90)\n"
            "PLOTAB(2, 1) x: 1 2 y: 0.5 -1\nENDPIC()\nRLSDEV(90)\n");
}

}  // namespace
}  // namespace orva::graphics_package_test
