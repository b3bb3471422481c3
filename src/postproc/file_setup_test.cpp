#include "postproc/file_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "dialogue/switch_table.h"
#include "runadmin/id_map.h"
#include "small_run.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::file_setup_test {
namespace {

using I32 = std::int32_t;

// A small run of the barge, its files under their default names, read by a batch set-up that
// prints to "print.lis".
class InioutTest : public test_support::FolderConsoleTest {
 protected:
  void write_run(e2e::SmallRunPlan plan = {}) {
    std::string error;
    ASSERT_TRUE(e2e::write_small_run(plan, files_, error)) << error;
    clear_output();
  }
  I32 setup(const std::string& answers, I32 ifile) {
    I32 ierr = 0;
    FILOPN("print.lis", lpu_, 1, 10, 1, 0, 0, 0, 0, ierr);
    EXPECT_EQ(ierr, 0);
    type(answers);
    input_from_pipe();
    // The questions hand back the dialogue's print amount.
    SETVOK(vsw::IFILE, ifile);
    I32 iresu = 0;
    INIOUT("BARGE", "RUN1", ldyn_, date_, wa_.iv(), wa_.rv(), wa_.dv(), ipdms_, wa_.nwords(), key_,
           2, tsfnam_, ifile, iresu, 1, 6, {}, lpu_, ierr);
    units().close(lpu_);
    return ierr;
  }
  std::string print_file() const { return read_file("print.lis"); }
  I32 ipdms(I32 k) const { return ipdms_.at(static_cast<std::size_t>(k - 1)); }

  e2e::SmallRunFiles files_;
  WorkArray wa_{1000000};
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
  std::array<I32, 10> key_{};
  std::array<I32, 6> date_ = {2026, 12, 18, 10, 5, 0};
  bool ldyn_ = false;
  std::string tsfnam_ = "x";
  I32 lpu_ = ISETMC(mc::kPrintUnit);
};

TEST_F(InioutTest, ADynamicRunIsLoadedWithItsChannelTablesMapAndFiles) {
  write_run();
  ASSERT_EQ(setup("N\nN\nN\n", 2), 0) << print_file() << output();
  EXPECT_TRUE(ldyn_);
  EXPECT_EQ(tsfnam_, pad(files_.time_series, 23));
  const std::string print = print_file();
  EXPECT_NE(print.find("\n     " + pad("!   VOVIZA is successfully read from :", 72) + "!\n"),
            std::string::npos)
      << print;
  EXPECT_NE(
      print.find("\n     " + pad("!   Initial condition is successfully read from : ", 72) + "!\n"),
      std::string::npos);
  EXPECT_NE(print.find("\n     !   " + pad(files_.initial_condition, 60) + "        !\n"),
            std::string::npos);
  EXPECT_NE(print.find("  by FENTAR V0.1.0    linked  1-DEC-2026  8:15 !"), std::string::npos);
  // The channel tables, the entry table of the time-series file and this run's date.
  for (const I32 a :
       {11, 12, 13, 14, 15, 20, 22, 42, 53, 655, 656, 657, 659, 685, 686, 18, 19, 23}) {
    EXPECT_GT(ipdms(a), 0) << a;
  }
  EXPECT_EQ(key_.at(9), 18);
  const View1<I32> isys = dms::array_view<I32>(std::span<I32>(wa_.all()), 11);
  for (I32 k = 1; k <= 6; ++k) EXPECT_EQ(isys(117 + k), View1<I32>(date_)(k));
  const View1<I32> ichst = dms::array_view<I32>(std::span<I32>(wa_.all()), 656);
  EXPECT_EQ(ichst(6), 6);
  // No body has geometry: every body's curve count is 1.
  EXPECT_EQ(dms::array_view<I32>(std::span<I32>(wa_.all()), 18)(1), 1);
  FixedText body(8);
  I32 st = 0;
  GET_CHID(1, body, 1, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(body, "BARGE1");
  // All four files stay open for the items.
  for (const I32 entry :
       {mc::kInitialConditionUnit, mc::kPregeneratedUnit, mc::kTimeSeriesUnit, mc::kPlotUnit}) {
    EXPECT_TRUE(units().connected(ISETMC(entry))) << entry;
  }
}

TEST_F(InioutTest, PrintAmountOneGivesTheOneLineReportsOnly) {
  write_run();
  ASSERT_EQ(setup("N\nN\nN\n", 1), 0);
  const std::string print = print_file();
  EXPECT_NE(print.find("\n         Run 18-DEC-2026  9:30  by FENTAR V0.1.0    linked "
                       " 1-DEC-2026  8:15\n"),
            std::string::npos)
      << print;
  EXPECT_NE(print.find("\n         Run "), print.rfind("\n         Run "));  // BALDIX's too
  EXPECT_NE(print.find("  by BALDIX V"), std::string::npos);
  EXPECT_NE(print.find("\n     +" + std::string(71, '*') + "+\n"), std::string::npos);
  EXPECT_EQ(print.find("VOVIZA is successfully"), std::string::npos);
  EXPECT_EQ(print.find("TXSYS"), std::string::npos);
}

TEST_F(InioutTest, FilesThatAreMissingOrFromAnotherUnitFailTheirStep) {
  struct Case {
    const char* what;
    I32 tsf_unit;
    bool move_ic;
    const char* label;
  };
  for (const Case& c : {Case{"initial-condition file moved away", 18, true, "LABEL  300"},
                        Case{"time-series file written on unit 17", 17, false, "LABEL  500"}}) {
    SCOPED_TRACE(c.what);
    restart();
    e2e::SmallRunPlan plan;
    plan.tsf_unit = c.tsf_unit;
    write_run(plan);
    if (c.move_ic) std::filesystem::rename(files_.initial_condition, "elsewhere.qel");
    EXPECT_EQ(setup("N\nN\nN\n", 1), -1);
    EXPECT_NE(print_file().find("ROUTINE - INIOUT"), std::string::npos);
    EXPECT_NE(print_file().find(c.label), std::string::npos) << print_file();
    // Nothing was made in place of the missing file.
    if (c.move_ic) {
      EXPECT_FALSE(std::filesystem::exists(files_.initial_condition));
    }
    std::filesystem::remove("print.lis");
  }
}

TEST_F(InioutTest, BaldixOnlyOpensTheInitialConditionAndPlotFiles) {
  write_run();
  // Results from baldix only; keep the initial-condition file's default name; no geometry; no
  // appending.
  ASSERT_EQ(setup("Y\nN\nN\nN\n", 1), 0) << print_file() << output();
  EXPECT_FALSE(ldyn_);
  EXPECT_EQ(tsfnam_, std::string(23, ' '));
  EXPECT_EQ(ipdms(655), 0);
  EXPECT_GT(ipdms(11), 0);
  EXPECT_TRUE(units().connected(ISETMC(mc::kInitialConditionUnit)));
  EXPECT_TRUE(units().connected(ISETMC(mc::kPlotUnit)));
  EXPECT_FALSE(units().connected(ISETMC(mc::kPregeneratedUnit)));
  EXPECT_FALSE(units().connected(ISETMC(mc::kTimeSeriesUnit)));
}

// The probe for a later run that did not finish, beside the finished pregenerated-data file
// open on its unit: what it finds for each state of the temporary, and the finished file open
// on the unit again after it, with the room it read in zeroed.
TEST_F(InioutTest, ALaterUnfinishedRunIsFoundBesideTheFinishedFile) {
  enum class Temporary { kNone, kCopy, kDamaged };
  struct Case {
    const char* what;
    Temporary temporary;
    bool found;
    I32 steps;
  };
  // The small run stores 35 steps; a temporary that is not a store file cannot be read (-1).
  for (const Case& c : {Case{"no temporary", Temporary::kNone, false, -1},
                        Case{"a temporary of 35 steps", Temporary::kCopy, true, 35},
                        Case{"a damaged temporary", Temporary::kDamaged, true, -1}}) {
    SCOPED_TRACE(c.what);
    restart();
    write_run();
    const std::string temporary = files_.pregenerated + ".tmp";
    std::filesystem::remove(temporary);
    if (c.temporary == Temporary::kCopy) {
      std::filesystem::copy_file(files_.pregenerated, temporary);
    } else if (c.temporary == Temporary::kDamaged) {
      write_file(temporary, std::string(700, 'x'));
    }
    const I32 unit = ISETMC(mc::kPregeneratedUnit);
    I32 ierr = 0;
    FILOPN(files_.pregenerated, unit, 2, 30, 2, 0, 0, -1, -1, ierr);
    ASSERT_EQ(ierr, 0);
    constexpr I32 kRoom = 200000;
    const std::span<I32> room = wa_.all().first(kRoom);
    std::fill(room.begin(), room.end(), 7);
    // The name as the set-up holds it: blank padded to its 60 characters.
    std::string prename = files_.pregenerated;
    prename.resize(60, ' ');
    const LaterUnfinishedRun later = later_unfinished_run(wa_.all(), kRoom, prename, unit);
    EXPECT_EQ(later.name, c.found ? temporary : std::string());
    EXPECT_EQ(later.steps, c.steps);
    const UnitInquiry open = units().inquire(unit);
    ASSERT_TRUE(open.connected);
    EXPECT_EQ(std::filesystem::path(open.name).filename(), files_.pregenerated);
    if (c.found) {
      EXPECT_TRUE(std::all_of(room.begin(), room.end(), [](I32 w) { return w == 0; }));
    }
    units().close(unit);
  }
}

TEST_F(InioutTest, BodyGeometryIsReadFromTheSystemDescriptionFile) {
  write_run();
  // The barge's description with one outline curve of three points.
  std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  text.insert(text.find("BODY MASS DATA"),
              "BODY GEOM DATA\nCURV DATA\n-50 -15 0\n50 -15 0\n50 15 0\n");
  write_file("sys-BARGE.dat", text);
  // Dynamic results; read the geometry, keeping the description's default name; no appending.
  ASSERT_EQ(setup("N\nY\nN\nN\n", 1), 0) << print_file() << output();
  const View1<const I32> idcurv = dms::array_view<const I32>(std::span<const I32>(wa_.all()), 18);
  const View1<const I32> idpnt = dms::array_view<const I32>(std::span<const I32>(wa_.all()), 19);
  ASSERT_EQ(idcurv.size(), 2);
  EXPECT_EQ(idcurv(2), 2);
  ASSERT_EQ(idpnt.size(), 2);
  EXPECT_EQ(idpnt(2), 4);
  EXPECT_FALSE(units().connected(ISETMC(mc::kSystemDescriptionUnit)));
  // Without the file the set-up fails at the geometry question's label.
  std::filesystem::remove("sys-BARGE.dat");
  std::filesystem::remove("print.lis");
  restart();
  EXPECT_EQ(setup("N\nY\nN\nN\n", 1), -1);
  EXPECT_NE(print_file().find("REGEOM"), std::string::npos);
  EXPECT_NE(print_file().find("LABEL  400"), std::string::npos);
}

}  // namespace
}  // namespace orva::file_setup_test
