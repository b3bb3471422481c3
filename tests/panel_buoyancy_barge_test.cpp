// A barge whose whole hydrostatic force comes from the nonlinear correction on its wetted panels
// (tests/data/nbc-barge.dat with its hull nbc-barge.pnl), run as a user runs it: baldix finds
// its floating position in batch and writes the initial condition, fentar simulates it from
// there. The draught is checked against the box's hand value m / (rho L B), taken from the
// numbers of the two files, in the static result file and in every stored step of the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/units.h"
#include "base/views.h"
#include "records/keyed_records.h"

namespace orva::panel_buoyancy_barge_test {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::vector<double> numbers_of(const std::string& line) {
  std::istringstream s(line);
  std::vector<double> v;
  for (double x = 0; s >> x;) v.push_back(x);
  return v;
}

// The numbers of the card after the first card that starts with `keyword`.
std::vector<double> card_after(const std::vector<std::string>& cards, const std::string& keyword) {
  for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
    if (cards[i].rfind(keyword, 0) == 0) return numbers_of(cards[i + 1]);
  }
  return {};
}

// The box of the system file: its mass and the water density from the system description,
// its length and breadth from the hull file (one quarter, completed by its two images).
struct Box {
  double mass = 0, rho = 0, length = 0, breadth = 0;
  double draught() const { return mass / (rho * length * breadth); }
};

Box box_of(const fs::path& system, const fs::path& hull) {
  std::vector<std::string> cards;
  for (const std::string& l : lines_of(read_text(system))) {
    if (l.empty() || l.front() != '\'') cards.push_back(l);
  }
  Box b;
  const std::vector<double> mass = card_after(cards, "MASS COEF");
  if (!mass.empty()) b.mass = mass[0];
  // The unit card: length, time and mass unit, then gravity and the water density.
  std::istringstream unit_card(cards.size() > 4 ? cards[4] : "");
  std::string word;
  for (int k = 0; k < 5 && unit_card >> word; ++k) {
    if (k == 4) b.rho = std::atof(word.c_str());
  }
  const std::vector<std::string> file = lines_of(read_text(hull));
  if (file.size() < 4 || numbers_of(file[2]) != std::vector<double>{1, 1}) return b;
  std::vector<double> values;
  for (std::size_t i = 4; i < file.size(); ++i) {
    for (const double v : numbers_of(file[i])) values.push_back(v);
  }
  for (std::size_t k = 0; k + 2 < values.size(); k += 3) {
    b.length = std::max(b.length, 2 * std::abs(values[k]));
    b.breadth = std::max(b.breadth, 2 * std::abs(values[k + 1]));
  }
  return b;
}

class PanelBuoyancyBargeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("ORVA_TEST_TMP");
    const fs::path root = base != nullptr ? fs::path(base) : fs::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    run_dir_ = root / ("e2e-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(run_dir_);
    fs::create_directories(run_dir_);
    const fs::path data(ORVA_SHARED_TESTDATA_DIR);
    fs::copy_file(data / "nbc-barge.dat", run_dir_ / "sys-NBCBARGE.dat");
    fs::copy_file(data / "nbc-barge.pnl", run_dir_ / "nbc-barge.pnl");
  }
  void TearDown() override { fs::remove_all(run_dir_); }

  // Runs the program at `path` in the run folder with nothing on its standard input; the
  // screen lands in screen_. The exit status, -1 when it was killed.
  int run(const char* path) {
    const fs::path out = run_dir_ / "screen.txt";
    const pid_t pid = fork();
    if (pid == 0) {
      const int fin = open("/dev/null", O_RDONLY);
      const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (chdir(run_dir_.c_str()) != 0 || fin < 0 || fout < 0) _exit(126);
      dup2(fin, 0);
      dup2(fout, 1);
      dup2(fout, 2);
      execl(path, path, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    screen_ = read_text(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The stored series of channel CHANNEL of a time-series file that holds NCHAN channels, all
  // its blocks one after the other.
  static std::vector<float> series(const fs::path& file, std::int32_t nchan, std::int32_t channel) {
    constexpr std::int32_t kUnit = 31;
    OpenOptions o;
    o.status = FileStatus::Old;
    o.access = FileAccess::Direct;
    o.form = FileForm::Unformatted;
    o.action = FileAction::Read;
    o.record_length = 512;
    std::vector<float> all;
    if (units().open(kUnit, file.string(), o) != 0) return all;
    std::array<std::int32_t, keyed::kKeyWords> key{};
    std::int32_t ierr = 0;
    GETKAR(kUnit, key, {}, {}, 1, ierr);
    if (ierr > 0) ierr = 0;  // written on the program's own unit, read here on another
    const std::int32_t entries = keyed::key_word(key, keyed::kMaxEntries);
    std::vector<std::int32_t> mfp(2 * static_cast<std::size_t>(std::max(entries, 0)));
    if (ierr == 0) GETKAR(kUnit, key, {}, mfp, 3, ierr);
    // Block b of channel c is entry c + (b - 1) NCHAN; the table holds (record, length) pairs.
    if (entries % nchan != 0) ierr = -1;
    for (std::int32_t e = channel; ierr == 0 && e <= entries; e += nchan) {
      const std::int32_t n = View1<const std::int32_t>(mfp)(2 * e);
      std::vector<float> block(static_cast<std::size_t>(std::max(n, 0)));
      GETRAR(kUnit, mfp, block, e, 1, 0, ierr);
      all.insert(all.end(), block.begin(), block.end());
    }
    units().close(kUnit);
    if (ierr != 0) all.clear();
    return all;
  }

  fs::path run_dir_;
  std::string screen_;
};

TEST_F(PanelBuoyancyBargeTest, FloatsAtItsDraughtInTheStaticAndTheDynamicProgram) {
  const Box box = box_of(run_dir_ / "sys-NBCBARGE.dat", run_dir_ / "nbc-barge.pnl");
  ASSERT_GT(box.mass * box.rho * box.length * box.breadth, 0.0);
  const double draught = box.draught();

  // The static program: read, find the equilibrium, print it, write the initial condition.
  std::ofstream(run_dir_ / "ORVA_DEF.DAT") << "BATCH\nNBCBARGE\nCALM\nstatic.cmd\nrun.par\n";
  std::ofstream(run_dir_ / "static.cmd")
      << "READ_SYS\nCALC_EQ 100 0.01 0.01 1 10000 1\nPRINT_RES 1\nWRITE_INI\nSTA_EXIT\n";
  ASSERT_EQ(run(ORVA_BALDIX), 0) << screen_;
  std::vector<std::string> statuses;
  for (const std::string& l : lines_of(screen_)) {
    if (l.size() == 12 && l.find_first_not_of(" -0123456789") == std::string::npos &&
        l.find_first_of("0123456789") != std::string::npos) {
      statuses.push_back(l);
    }
  }
  EXPECT_EQ(statuses, std::vector<std::string>(4, "           0")) << screen_;
  const std::string print = read_text(run_dir_ / "prb-NBCBARGE.lis");
  EXPECT_EQ(print.find("*** ERROR"), std::string::npos) << print;
  EXPECT_NE(print.find("Equilibrium positions have been found"), std::string::npos);
  // The position of the body in the result file: x, y, z, then the angles in degrees.
  const std::vector<std::string> psc = lines_of(read_text(run_dir_ / "psc-NBCBARGE-CALM.lis"));
  const auto at = std::find_if(psc.begin(), psc.end(),
                               [](const std::string& l) { return l.rfind("'  XGLOB", 0) == 0; });
  ASSERT_NE(at, psc.end());
  ASSERT_NE(at + 1, psc.end());
  const std::vector<double> position = numbers_of(*(at + 1));
  ASSERT_EQ(position.size(), 6u) << *(at + 1);
  EXPECT_NEAR(-position[2], draught, 0.01 * draught);
  EXPECT_NEAR(position[3], 0.0, 0.1);  // upright within a tenth of a degree
  EXPECT_NEAR(position[4], 0.0, 0.1);
  ASSERT_TRUE(fs::exists(run_dir_ / "ini-NBCBARGE-CALM.qel"));

  // The dynamic program from there: 200 steps in calm water, the global position stored.
  std::ofstream(run_dir_ / "run.par") << "; 200 steps of 0.2 s in calm water\n"
                                         "time_step = 0.2\nnumber_simulation_steps = 200\n";
  ASSERT_EQ(run(ORVA_FENTAR), 0) << screen_;
  EXPECT_NE(screen_.find("@STATUS \"Time domain simulation\"       200        200"),
            std::string::npos)
      << screen_;
  EXPECT_NE(screen_.find("@STATUS \"FINISHED - OK\""), std::string::npos) << screen_;
  EXPECT_EQ(read_text(run_dir_ / "prf-NBCBARGE-CALM.lis").find("*** ERROR"), std::string::npos);
  // The run stores the six global position channels of its one body (x, y, z, roll, pitch,
  // yaw); the heave stays at the draught through every step.
  const std::vector<float> heave = series(run_dir_ / "tsf-NBCBARGE-CALM.ffi", 6, 3);
  ASSERT_GE(heave.size(), 200u);
  for (std::size_t k = 0; k < 200; ++k) {
    ASSERT_NEAR(-heave[k], draught, 0.01 * draught) << "step " << k + 1;
  }
}

}  // namespace
}  // namespace orva::panel_buoyancy_barge_test
