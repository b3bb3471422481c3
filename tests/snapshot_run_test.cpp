// grimso's snapshot of a dynamic run: baldix and fentar in batch on the shared barge in its
// irregular sea SEA1, with two outline curves of the barge added to its description, then the
// snapshot with the sea surface along a line through the origin, stored as a plot. The surface
// the snapshot rebuilds from the stored wave components must be the elevation the dynamic run
// stored at the same steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/units.h"
#include "base/views.h"
#include "e2e_support.h"
#include "records/keyed_records.h"
#include "records/plot_file.h"

namespace orva::snapshot_run_test {
namespace {

namespace fs = std::filesystem;
using e2e::read_file;
using I32 = std::int32_t;

// The abscissae and ordinates of the first plot of the plot file at `path` (empty when it
// cannot be read as such).
struct PlotPoints {
  std::vector<float> x, y;
};
PlotPoints first_plot(const fs::path& path) {
  constexpr I32 kReadUnit = 97;
  OpenOptions o;
  o.status = FileStatus::Old;
  o.access = FileAccess::Direct;
  o.form = FileForm::Unformatted;
  o.action = FileAction::Read;
  o.record_length = 512;
  PlotPoints p;
  if (units().open(kReadUnit, path.string(), o) != 0) return p;
  std::array<I32, keyed::kKeyWords> key{};
  I32 ierr = 0;
  GETKAR(kReadUnit, key, {}, {}, 1, ierr);
  if (ierr > 0) ierr = 0;  // written on the program's own unit, read here on another
  std::vector<I32> mfp(2 * static_cast<std::size_t>(plot::kMaxEntries));
  if (ierr == 0 && keyed::key_word(key, keyed::kMaxEntries) != plot::kMaxEntries) ierr = -1;
  if (ierr == 0) GETKAR(kReadUnit, key, {}, mfp, 3, ierr);
  // The directory gives each plot's control-data entry; its arrays follow.
  std::vector<I32> directory(plot::kMaxPlots);
  if (ierr == 0) GETIAR(kReadUnit, mfp, directory, plot::kDirectoryEntry, 0, ierr);
  const I32 control = ierr == 0 ? directory.front() : 0;
  std::vector<I32> ipcom(plot::kIpcomWords);
  if (control < 1) ierr = -1;
  if (ierr == 0) GETIAR(kReadUnit, mfp, ipcom, control, 0, ierr);
  const auto words = layout::record_view(plot::kIpcomLayout, View1<const I32>(ipcom));
  const I32 points = ierr == 0 ? words(plot::kXPoints) : 0;
  if (points < 1 || words(plot::kYPoints) != points) ierr = -1;
  // The entry before the plot's first.
  const I32 before = control - plot::kControlEntry.position();
  if (ierr == 0) {
    p.x.resize(static_cast<std::size_t>(points));
    p.y.resize(static_cast<std::size_t>(points));
    GETRAR(kReadUnit, mfp, p.x, plot::entry_number(before, plot::kXEntry), 1, 0, ierr);
  }
  if (ierr == 0) {
    GETRAR(kReadUnit, mfp, p.y, plot::entry_number(before, plot::kYEntry), 1, 0, ierr);
  }
  units().close(kReadUnit);
  if (ierr != 0) return {};
  return p;
}

class SnapshotRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("snapshot");
    dir_ = top_ / "run";
  }
  void TearDown() override { fs::remove_all(top_); }

  int run(const char* path, const std::string& input) {
    const fs::path out = top_ / "screen.txt";
    const int status = e2e::run_program(path, {}, dir_, input.empty() ? fs::path() : top_ / "in.txt",
                                        input, out);
    screen_ = read_file(out);
    return status;
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // baldix on the barge with its outline (two curves: the deck edge of three points and the
  // bottom of four), then fentar in SEA1 over `steps` steps of 0.2 s; each must end with
  // status 0.
  ::testing::AssertionResult dynamic_run(I32 steps) {
    std::string text = read_file(fs::path(ORVA_SHARED_TESTDATA_DIR) / "barge.dat");
    const std::size_t at = text.find("BODY MASS DATA");
    if (at == std::string::npos) return ::testing::AssertionFailure() << "barge.dat";
    text.insert(at,
                "BODY GEOM DATA\n"
                "CURV DATA\n"
                "  -50.0  -15.0  0.0\n"
                "   50.0  -15.0  0.0\n"
                "   50.0   15.0  0.0\n"
                "CURV DATA\n"
                "  -50.0  -15.0  -5.0\n"
                "   50.0  -15.0  -5.0\n"
                "   50.0   15.0  -5.0\n"
                "  -50.0   15.0  -5.0\n");
    write("sys-BARGE.dat", text);
    write("cmd.txt", "READ_SYS\nWRITE_INI\nSTA_EXIT\n");
    write("ORVA_DEF.DAT", "BATCH\nBARGE\nSEA\ncmd.txt\n\n");
    if (run(ORVA_BALDIX, "") != 0) return ::testing::AssertionFailure() << "baldix\n" << screen_;
    // The FFT of 512 steps covers the run; no load ramp.
    write("run.par", "wave_method = 2\npower_of_2_fft = 9\ntime_step = 0.2\n"
                     "number_simulation_steps = " + std::to_string(steps) +
                     "\nnumber_clutch_steps = 0\n");
    write("ORVA_DEF.DAT", "BATCH\nBARGE\nSEA\n\nrun.par\n");
    if (run(ORVA_FENTAR, "") != 0) return ::testing::AssertionFailure() << "fentar\n" << screen_;
    return ::testing::AssertionSuccess();
  }

  fs::path top_, dir_;
  std::string screen_;
};

TEST_F(SnapshotRunTest, TheSeaSurfaceAtTheOriginIsTheStoredWaveElevation) {
  constexpr I32 kSteps = 200;
  ASSERT_TRUE(dynamic_run(kSteps));
  // Default plotting parameters; item 1 with dynamic results, the body geometry, no appending.
  // Item 4: the dynamic snapshot in X-Z of all bodies with the wave elevation at 3 points along
  // direction 0 from -100 to 100 m (the middle one at the origin); 41 steps from step 100,
  // every third: 14 instants at the steps 100, 103, ..., 139; not skipped. The end.
  ASSERT_EQ(run(ORVA_GRIMSO, "Y\n1\nN\nY\nN\n4\n2\n2\n0\nY\n3 0 -100 100\n41\n100\n3\nN\n99\n"),
            0)
      << screen_ << read_file(dir_ / "prg-BARGE-SEA.lis");
  constexpr I32 kInstants = 14, kFirst = 100, kJump = 3;
  // Per instant the 7 points of the two curves, then the 3 wave points.
  constexpr I32 kCurvePoints = 7, kPerInstant = kCurvePoints + 3;
  EXPECT_NE(screen_.find("     Number of points to be plotted is : " +
                         std::string(7, ' ') + std::to_string(3 * kInstants * kPerInstant)),
            std::string::npos)
      << screen_;
  const PlotPoints plot = first_plot(dir_ / "plg-BARGE-SEA.ffi");
  ASSERT_EQ(plot.y.size(), static_cast<std::size_t>(kInstants * kPerInstant));

  // Stored: the barge's global position (six channels), then the wave elevation at the origin
  // (ORIGO, response type 2, code 0), 7 channels a block.
  const std::vector<float> stored =
      e2e::time_series_channel(dir_ / "tsf-BARGE-SEA.ffi", 7, 7, kSteps);
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(kSteps));
  const View1<const float> eta(stored), x(plot.x), z(plot.y);
  float largest = 0.0f;
  for (const float e : stored) largest = std::max(largest, std::abs(e));
  // A sea of significant height 4 m.
  ASSERT_GT(largest, 0.5f);
  for (I32 n = 1; n <= kInstants; ++n) {
    const I32 middle = (n - 1) * kPerInstant + kCurvePoints + 2;
    EXPECT_EQ(x(middle), 0.0f) << n;
    const I32 step = kFirst + (n - 1) * kJump;
    EXPECT_NEAR(z(middle), eta(step), 1e-3f * largest) << "instant " << n << ", step " << step;
  }
}

}  // namespace
}  // namespace orva::snapshot_run_test
