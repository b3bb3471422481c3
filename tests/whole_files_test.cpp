// What is on disk after a stop or a failure at an exact moment is the earlier file or the whole
// new one: korvel writing the imported body of the moored-vessel example over its stand-in,
// hulvet and grimso exporting series of the moored barge's dynamic run, baldix writing its
// initial condition. The faults are placed by a preloaded library (tests/fault_shim.cpp: a signal
// at the Nth rename, stream write or direct-access write of a file) or by a file-size limit, a
// full disk as the program sees it (writes past it fail with EFBIG, SIGXFSZ ignored).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dynamic_example_fixture.h"
#include "e2e_support.h"

namespace orva::whole_files_test {
namespace {

namespace fs = std::filesystem;
using e2e::count_of;
using e2e::lines_of;
using e2e::read_file;

struct Faults {
  std::vector<std::pair<std::string, std::string>> environment;  // the shim's settings
  rlim_t file_size = RLIM_INFINITY;                                // the largest file, bytes
};

// A fault at the Nth call `call` ("rename" or "fwrite") of a file whose name ends with `match`.
Faults fault_at(const std::string& call, const std::string& match, int n, int signal = SIGKILL) {
  return {{{"ORVA_FAULT_CALL", call},
           {"ORVA_FAULT_MATCH", match},
           {"ORVA_FAULT_AT", std::to_string(n)},
           {"ORVA_FAULT_SIGNAL", std::to_string(signal)}}};
}

// Runs `path` in `dir` with `input` on standard input and both outputs into `screen`; the exit
// status, or 128 + the signal that ended it.
int run_with(const char* path, const fs::path& dir, const std::string& input,
             const fs::path& scratch, const Faults& faults, std::string& screen) {
  const fs::path in = scratch / "input.txt", out = scratch / "screen.txt";
  std::ofstream(in, std::ios::binary) << input;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (!faults.environment.empty()) {
      setenv("LD_PRELOAD", ORVA_FAULT_SHIM, 1);
      // The sanitizers' runtime is not the first library then: it may be so.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS",
             ((asan != nullptr ? std::string(asan) + ":" : std::string()) +
              "verify_asan_link_order=0")
                 .c_str(),
             1);
      for (const auto& [name, value] : faults.environment) setenv(name.c_str(), value.c_str(), 1);
    }
    if (faults.file_size != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{faults.file_size, faults.file_size};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    const int fin = open(in.c_str(), O_RDONLY);
    const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fin < 0 || fout < 0) _exit(126);
    dup2(fin, 0);
    dup2(fout, 1);
    dup2(fout, 2);
    execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  screen = read_file(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The files of `dir` whose names end with ".tmp".
std::vector<std::string> temporaries(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().ends_with(".tmp")) found.push_back(e.path().filename());
  }
  return found;
}

// --- korvel --------------------------------------------------------------------------------

const fs::path kImport = fs::path(ORVA_EXAMPLES_DIR) / "moored-vessel" / "import";
const fs::path kStandIn = fs::path(ORVA_SHARED_TESTDATA_DIR) / "vessel-standin.dat";

class KorvelBodyWrite : public ::testing::Test {
 protected:
  void SetUp() override { top_ = e2e::fresh_run_folder("korvel-whole"); }
  void TearDown() override { fs::remove_all(top_); }

  // A folder with the import's files and the stand-in system file.
  fs::path folder(const std::string& name) {
    const fs::path dir = top_ / name;
    fs::create_directories(dir);
    for (const char* f : {"ORVA_DEF.DAT", "box-barge.out"}) fs::copy_file(kImport / f, dir / f);
    fs::copy_file(kStandIn, dir / "sys-VESSEL.dat");
    return dir;
  }
  int korvel(const fs::path& dir, const Faults& faults) {
    return run_with(ORVA_KORVEL, dir, read_file(kImport / "answers-korvel.txt"), top_, faults,
                    screen_);
  }
  // baldix's status lines on the system file of `dir`: read it, find the equilibrium, end.
  std::string baldix_statuses(const fs::path& dir) {
    std::ofstream(dir / "ORVA_DEF.DAT", std::ios::binary) << "BATCH\nVESSEL\nOPER\nstatic.cmd\n";
    std::ofstream(dir / "static.cmd", std::ios::binary)
        << "READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nSTA_EXIT\n";
    std::string screen;
    const int status = run_with(ORVA_BALDIX, dir, "", top_, {}, screen);
    return std::to_string(status) + ":" + screen;
  }

  fs::path top_;
  std::string screen_;
};

TEST_F(KorvelBodyWrite, AKillAtAnyRenameLeavesTheEarlierFileOrTheWholeNewOne) {
  // The whole import once, every rename logged: the file gets the new body in one replacement.
  const fs::path whole = folder("whole");
  Faults log;
  log.environment = {{"ORVA_FAULT_LOG", (top_ / "renames.txt").string()}};
  ASSERT_EQ(korvel(whole, log), 0) << screen_;
  const std::string earlier = read_file(kStandIn);
  const std::string written = read_file(whole / "sys-VESSEL.dat");
  ASSERT_NE(written, earlier);
  EXPECT_NE(written.find("RETARDATION FUNCTION"), std::string::npos);
  EXPECT_NE(written.find(" ADDED MASS INFINITE"), std::string::npos) << written;
  const std::vector<std::string> renames = lines_of(read_file(top_ / "renames.txt"));
  int onto_file = 0, groups = 0;
  for (const std::string& r : renames) {
    if (r.ends_with("/sys-VESSEL.dat") || r.ends_with(" sys-VESSEL.dat")) ++onto_file;
    if (r.ends_with("sys-VESSEL.dat.tmp")) ++groups;
  }
  EXPECT_EQ(onto_file, 1) << read_file(top_ / "renames.txt");
  EXPECT_GE(groups, 6);
  EXPECT_TRUE(temporaries(whole).empty());

  // A kill at each of them: before the last the file is the stand-in, byte for byte.
  for (int n = 1; n <= static_cast<int>(renames.size()); ++n) {
    SCOPED_TRACE(renames.at(static_cast<std::size_t>(n - 1)));
    const fs::path dir = folder("kill-" + std::to_string(n));
    EXPECT_EQ(korvel(dir, fault_at("rename", "", n)), 128 + SIGKILL) << screen_;
    EXPECT_EQ(read_file(dir / "sys-VESSEL.dat"), earlier);
  }
  // And the next korvel in that folder writes the whole body over what the killed one left.
  const fs::path again = top_ / ("kill-" + std::to_string(renames.size()));
  ASSERT_EQ(korvel(again, {}), 0) << screen_;
  EXPECT_EQ(read_file(again / "sys-VESSEL.dat"), written);
  EXPECT_TRUE(temporaries(again).empty());
}

TEST_F(KorvelBodyWrite, AFullDiskLeavesTheEarlierFileThatBaldixReadsAsBefore) {
  const std::string earlier = read_file(kStandIn);
  const fs::path dir = folder("full");
  // Room for the stand-in (2 kB), the screen and the print file (about 11 and 9 kB), and for far
  // less than the 148 kB of the file with the body.
  Faults full;
  full.file_size = 40000;
  EXPECT_NE(korvel(dir, full), 0) << screen_;
  EXPECT_NE(screen_.find("Write body data HAS FAILED"), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("The file is left as it was: sys-VESSEL.dat"), std::string::npos)
      << screen_;
  EXPECT_EQ(read_file(dir / "sys-VESSEL.dat"), earlier);
  EXPECT_TRUE(temporaries(dir).empty());
  // baldix finds on it what it finds on the stand-in.
  const fs::path reference = folder("reference");
  EXPECT_EQ(baldix_statuses(dir), baldix_statuses(reference));
}

// --- hulvet --------------------------------------------------------------------------------

using HulvetExport = e2e::DynamicExampleTest;

TEST_F(HulvetExport, AFullDiskOrACtrlCKeepsTheEarlierExportByteForByte) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  // The earlier exports: a script with its ASCII file of the heave, a script with the heave
  // inline.
  ASSERT_EQ(run(ORVA_HULVET, dyn, "7\nsep\n1 29 3\n\n6\nheave\n1 29 3\n\n99\n"), 0) << screen_;
  const std::string sep = read_file(dyn / "sep.m"), ascii = read_file(dyn / "sep_B01r29c003");
  const std::string heave = read_file(dyn / "heave.m");
  ASSERT_FALSE(ascii.empty());
  ASSERT_FALSE(heave.empty());
  const std::string print = read_file(dyn / "prh-BARGE-CALM.lis");
  ASSERT_FALSE(print.empty());

  // The same names again with three series, on a disk with room for little more than the
  // earlier inline script: the export fails, is said, and the earlier files stay.
  Faults full;
  full.file_size = heave.size() + 512;
  std::string screen;
  EXPECT_NE(run_with(ORVA_HULVET, dyn, "6\nheave\n1 29 1\n1 29 3\n1 29 5\n\n99\n", top_, full,
                     screen),
            0)
      << screen;
  EXPECT_NE(screen.find("WRITING OF FILE"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" *** The export is not written; the earlier files of its names are "
                        "kept:\n     heave.m\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(read_file(dyn / "heave.m"), heave);
  EXPECT_TRUE(temporaries(dyn).empty());

  // A Ctrl-C in the middle of the ASCII file of the second series of an export to "sep".
  EXPECT_NE(run_with(ORVA_HULVET, dyn, "7\nsep\n1 29 3\n1 29 5\n\n99\n", top_,
                     fault_at("fwrite", "sep_B01r29c005.tmp", 50, SIGINT), screen),
            0)
      << screen;
  EXPECT_NE(screen.find(" *** EXPORT STOPPED BY SIGINT"), std::string::npos) << screen;
  EXPECT_NE(screen.find("kept:\n     sep.m\n     sep_B01r29c003\n     sep_B01r29c005\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(read_file(dyn / "sep.m"), sep);
  EXPECT_EQ(read_file(dyn / "sep_B01r29c003"), ascii);
  EXPECT_FALSE(fs::exists(dyn / "sep_B01r29c005"));
  EXPECT_TRUE(temporaries(dyn).empty());
  // The print file is that of the stopped run, whole: the run's end is on it.
  const std::string stopped = read_file(dyn / "prh-BARGE-CALM.lis");
  EXPECT_NE(stopped, print);
  EXPECT_NE(stopped.find("kept:"), std::string::npos) << stopped;

  // A kill (a second Ctrl-C, a closed terminal) during the print file's own write: the earlier
  // one stays whole.
  EXPECT_EQ(run_with(ORVA_HULVET, dyn, "3\n1 29 3\n\n99\n", top_,
                     fault_at("fwrite", "prh-BARGE-CALM.lis.tmp", 3), screen),
            128 + SIGKILL);
  EXPECT_EQ(read_file(dyn / "prh-BARGE-CALM.lis"), stopped);
}

TEST_F(HulvetExport, ANameLongerThanItsFieldIsAskedAgain) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  // Two names of 36 characters that share their first 30, at the m-file question of items 6
  // and 7 and the direct-access question: each is refused and a short name taken.
  const std::string surge = "abcdefghijklmnopqrstuvwxyz0123_surge";
  const std::string heave = "abcdefghijklmnopqrstuvwxyz0123_heave";
  ASSERT_EQ(run(ORVA_HULVET, dyn,
                "6\n" + surge + "\nsurge\n1 29 1\n\n7\n" + heave + "\nheave\n1 29 3\n\n8\n" +
                    heave + "\nda\n1 29 3\n\n99\n"),
            0)
      << screen_;
  EXPECT_EQ(count_of(screen_, " *** The name is refused: a file name takes at most 30 characters"),
            3u)
      << screen_;
  EXPECT_TRUE(fs::exists(dyn / "surge.m"));
  EXPECT_TRUE(fs::exists(dyn / "heave.m"));
  EXPECT_TRUE(fs::exists(dyn / "heave_B01r29c003"));
  EXPECT_TRUE(fs::exists(dyn / "da.txt"));
  EXPECT_TRUE(fs::exists(dyn / "da.tda"));
  for (const auto& e : fs::directory_iterator(dyn)) {
    EXPECT_FALSE(e.path().filename().string().starts_with("abcdefghij")) << e.path();
  }
}

// --- grimso --------------------------------------------------------------------------------

using GrimsoExport = e2e::DynamicExampleTest;

// grimso on the barge's run: print amount 0 (no plot stored, so that the plot file stays small),
// the default plotting parameters, the dynamic results without geometry or appending; item 3
// with the wave elevation at the origin (object 2, its last response type, channel 1) and output
// type 1, analysed: its 8192 values (1638.4 s at 0.2 s) go to the export menu.
const std::string kAnalyse = "@ FILE 0\nY\n1\nN\nN\nN\n3\n1\n2\n\n1\n2\n1\n6\n";
// No plot, Return, the end.
const std::string kEnd = "N\n0\n99\n";

TEST_F(GrimsoExport, AnAppendThatFailsOrIsStoppedKeepsTheEarlierFileByteForByte) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  // The earlier file: a new GULMORANT file with the series as number 1.
  ASSERT_EQ(run(ORVA_GRIMSO, dyn, kAnalyse + "3\nexp.tsf\nfirst export\n" + kEnd), 0) << screen_;
  ASSERT_NE(screen_.find(" Identification number :    1\n"), std::string::npos) << screen_;
  const std::string earlier = read_file(dyn / "exp.tsf");
  // Its 8192 values of 4 bytes, beside the directory and the keys.
  ASSERT_GT(earlier.size(), 8192u * 4);
  const std::string append = kAnalyse + "4\nexp.tsf\n" + kEnd;
  const std::string kept =
      " *** The export is not written; the earlier files of its names are kept:\n     exp.tsf\n";

  // A disk with room for the earlier file and little more: the append fails, is said, and the
  // earlier file stays.
  Faults full;
  full.file_size = earlier.size() + 512;
  std::string screen;
  EXPECT_NE(run_with(ORVA_GRIMSO, dyn, append, top_, full, screen), 0) << screen;
  EXPECT_NE(screen.find(" *Error in WTS when writing TS file, IERR ="), std::string::npos)
      << screen;
  EXPECT_NE(screen.find(kept), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Identification number :    2"), std::string::npos) << screen;
  EXPECT_EQ(read_file(dyn / "exp.tsf"), earlier);
  EXPECT_TRUE(temporaries(dyn).empty());

  // A Ctrl-C while the series' records are written stops the export and then grimso, as a Ctrl-C
  // does.
  EXPECT_EQ(run_with(ORVA_GRIMSO, dyn, append, top_,
                     fault_at("pwritev", "exp.tsf.tmp", 3, SIGINT), screen),
            128 + SIGINT)
      << screen;
  EXPECT_NE(screen.find(" *** EXPORT STOPPED BY SIGINT\n" + kept), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Identification number :    2"), std::string::npos) << screen;
  EXPECT_EQ(read_file(dyn / "exp.tsf"), earlier);
  EXPECT_TRUE(temporaries(dyn).empty());

  // A kill just before the whole file is put in place leaves the earlier one too.
  EXPECT_EQ(run_with(ORVA_GRIMSO, dyn, append, top_, fault_at("rename", "exp.tsf", 1), screen),
            128 + SIGKILL);
  EXPECT_EQ(read_file(dyn / "exp.tsf"), earlier);

  // The next append writes series 2 beside series 1, over what the killed one left.
  ASSERT_EQ(run(ORVA_GRIMSO, dyn, append), 0) << screen_;
  EXPECT_NE(screen_.find(" Identification number :    2\n"), std::string::npos) << screen_;
  EXPECT_GT(read_file(dyn / "exp.tsf").size(), earlier.size() + 8192 * 4);
  EXPECT_TRUE(temporaries(dyn).empty());
}

TEST_F(GrimsoExport, ANewFormattedExportThatIsStoppedOrFailsLeavesNoFile) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  const std::string ascii = kAnalyse + "2\nexp.txt\nformatted\n" + kEnd;
  std::string screen;
  // A Ctrl-C at the 100th line of the file.
  EXPECT_EQ(run_with(ORVA_GRIMSO, dyn, ascii, top_,
                     fault_at("fwrite", "exp.txt.tmp", 100, SIGINT), screen),
            128 + SIGINT)
      << screen;
  EXPECT_NE(screen.find(" *** EXPORT STOPPED BY SIGINT\n"
                        " *** The export is not written; the earlier files of its names are "
                        "kept:\n     exp.txt\n"),
            std::string::npos)
      << screen;
  EXPECT_FALSE(fs::exists(dyn / "exp.txt"));
  EXPECT_TRUE(temporaries(dyn).empty());
  // A disk with room for 20 kB: the file of 8196 lines (139 kB) is not written, and the
  // analysis ends with its error.
  Faults full;
  full.file_size = 20000;
  EXPECT_NE(run_with(ORVA_GRIMSO, dyn, ascii, top_, full, screen), 0) << screen;
  EXPECT_NE(screen.find("WRITING OF FILE"), std::string::npos) << screen;
  EXPECT_NE(read_file(dyn / "prg-BARGE-CALM.lis")
                .find("ROUTINE - TSPRI1\n *** AT OR NEAR LABEL  320"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dyn / "exp.txt"));
  EXPECT_TRUE(temporaries(dyn).empty());
  // Whole: the head of four lines and one line per value.
  ASSERT_EQ(run(ORVA_GRIMSO, dyn, ascii), 0) << screen_;
  const std::vector<std::string> lines = lines_of(read_file(dyn / "exp.txt"));
  ASSERT_EQ(lines.size(), 4u + 8192u);
  EXPECT_EQ(lines[0], "ORVA EXPORT FILE                                  ");
  EXPECT_EQ(lines[3], "     8192     0.000         0.2000    ");
}

TEST_F(GrimsoExport, ANameLongerThanItsFieldIsAskedAgain) {
  ASSERT_TRUE(make_dynamic_run(ORVA_BALDIX, ORVA_FENTAR));
  const fs::path dyn = dynamic_dir();
  // A name of 50 characters fills the field; one character more, once cut, would be that name.
  const std::string fifty = std::string(46, 'n') + ".tsf";
  const std::string longer = fifty + "x";
  // A new GULMORANT file and a formatted file, each offered the long name first.
  ASSERT_EQ(run(ORVA_GRIMSO, dyn,
                kAnalyse + "3\n" + longer + "\n" + fifty + "\nseries\nN\n6\n2\n" + longer +
                    "\nshort.txt\nformatted\n" + kEnd),
            0)
      << screen_;
  EXPECT_EQ(
      count_of(screen_, " *** The name is refused: a file name takes at most 50 characters\n"),
      2u)
      << screen_;
  EXPECT_NE(screen_.find(" Time series has been written at file :" + fifty + "\n"),
            std::string::npos)
      << screen_;
  EXPECT_TRUE(fs::exists(dyn / fifty));
  EXPECT_TRUE(fs::exists(dyn / "short.txt"));
  EXPECT_EQ(lines_of(read_file(dyn / "short.txt")).at(1),
            "formatted                                         ");
  EXPECT_FALSE(fs::exists(dyn / longer));
}

// --- baldix --------------------------------------------------------------------------------

class BaldixFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = e2e::fresh_run_folder("baldix-whole");
    dir_ = top_ / "run";
    const fs::path barge = fs::path(ORVA_EXAMPLES_DIR) / "moored-barge";
    for (const char* f : {"ORVA_DEF.DAT", "sys-BARGE.dat"}) fs::copy_file(barge / f, dir_ / f);
  }
  void TearDown() override { fs::remove_all(top_); }
  int baldix(const std::string& commands, const Faults& faults = {}) {
    std::ofstream(dir_ / "static.cmd", std::ios::binary) << commands;
    return run_with(ORVA_BALDIX, dir_, "", top_, faults, screen_);
  }
  fs::path top_, dir_;
  std::string screen_;
};

constexpr const char* kFound = "READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nWRITE_INI\nSTA_EXIT\n";
// Two steps of the search do not reach the equilibrium 2 m away.
constexpr const char* kNotFound = "READ_SYS\nCALC_EQ 100 0.1 0.1 1 2 1\nWRITE_INI\nSTA_EXIT\n";

TEST_F(BaldixFiles, ABatchRunWhoseEquilibriumWasNotFoundEndsWithAnErrorAndSaysSoAtWriteIni) {
  ASSERT_EQ(baldix(kFound), 0) << screen_;
  EXPECT_EQ(screen_.find("NOT AN EQUILIBRIUM"), std::string::npos);
  EXPECT_EQ(e2e::numbers(screen_), (std::vector<double>{0, 0, 0}));

  EXPECT_NE(baldix(kNotFound), 0) << screen_;
  // The status lines: READ_SYS 0, CALC_EQ 1, WRITE_INI 0.
  EXPECT_NE(screen_.find("           0\n           1\n"), std::string::npos) << screen_;
  const std::string warning =
      " *** WARNING ***  EQUILIBRIUM POSITIONS HAVE NOT BEEN FOUND BY THE LAST CALC_EQ:\n"
      "     THE STATE WRITTEN TO THE INITIAL CONDITION FILE IS NOT AN EQUILIBRIUM\n";
  EXPECT_NE(screen_.find(warning), std::string::npos) << screen_;
  EXPECT_NE(read_file(dir_ / "prb-BARGE.lis").find(warning), std::string::npos);
}

TEST_F(BaldixFiles, AKillBeforeTheFirstInitialConditionIsInPlaceLeavesNoIniFile) {
  EXPECT_EQ(baldix(kFound, fault_at("rename", "ini-BARGE-CALM.qel", 1)), 128 + SIGKILL)
      << screen_;
  EXPECT_FALSE(fs::exists(dir_ / "ini-BARGE-CALM.qel"));
}

TEST_F(BaldixFiles, WritingTheInitialConditionOfAPairThatARunHoldsIsRefused) {
  ASSERT_EQ(baldix(kFound), 0) << screen_;
  const std::string earlier = read_file(dir_ / "ini-BARGE-CALM.qel");
  ASSERT_FALSE(earlier.empty());
  // The lock of a fentar run of the pair, as fentar writes it: this process stands for it.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  const std::string lock =
      std::to_string(::getpid()) + " " + host + " 2026-12-30 12:00:00\n";
  std::ofstream(dir_ / "fentar-BARGE-CALM.lock", std::ios::binary) << lock;
  EXPECT_NE(baldix(kFound), 0) << screen_;
  const std::string named = "process " + std::to_string(::getpid()) + " on " + host;
  EXPECT_NE(screen_.find(named), std::string::npos) << screen_;
  EXPECT_NE(read_file(dir_ / "prb-BARGE.lis").find(named), std::string::npos);
  EXPECT_EQ(read_file(dir_ / "ini-BARGE-CALM.qel"), earlier);
  EXPECT_EQ(read_file(dir_ / "fentar-BARGE-CALM.lock"), lock);
  EXPECT_TRUE(temporaries(dir_).empty());
  // Once the run has ended, the write goes through and leaves no lock behind.
  fs::remove(dir_ / "fentar-BARGE-CALM.lock");
  EXPECT_EQ(baldix(kFound), 0) << screen_;
  EXPECT_FALSE(fs::exists(dir_ / "fentar-BARGE-CALM.lock"));
}

}  // namespace
}  // namespace orva::whole_files_test
