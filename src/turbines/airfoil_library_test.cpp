/*
 * Checks the airfoil library's two passes: a scan that reports how large the tables must be, and a
 * read that fills the rotor state's tables. The fixture's helpers chain them as scan, state
 * creation with the scanned sizes, then read, and the tests inspect the results through
 * hawt_bem_state(), the error log and the console text. Small airfoil files are written by the
 * tests themselves where the shared data file has no fitting case. The last test checks the
 * deep-stall formula directly against hand-calculated numbers.
 */
#include "turbines/airfoil_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/process.h"
#include "base/test_support.h"
#include "cards/card_reader.h"
#include "turbines/hawt_bem_state.h"
#include "turbines/turbine_results.h"

namespace orva::airfoil_library_test {
namespace {

using I32 = std::int32_t;

const std::string kFixture = std::string(ORVA_TESTDATA_DIR) + "/airfoils.dat";

// Pads each name into the fixed-length text that the scan and the read take.
std::vector<FixedText> names(std::initializer_list<std::string_view> list) {
  std::vector<FixedText> v;
  for (const std::string_view n : list) v.emplace_back(kAirfoilNameLength, n);
  return v;
}

class Library : public test_support::FolderConsoleTest {
 protected:
  struct Sizes {
    // The sizes start at -7, which no test expects, so a size the scan leaves unset shows up as a
    // failed comparison.
    I32 nremax = -7, naoamax = -7, nprofile = -7, status = 0;
  };
  Sizes scan(const std::string& file, const std::vector<FixedText>& elements) {
    Sizes s;
    SCANCOEFFICIENTLIBRARY(hawt_error_log(), file, elements, static_cast<I32>(elements.size()),
                           s.nremax, s.naoamax, s.nprofile, s.status);
    return s;
  }
  // Scans, creates the state and reads; the read's status.
  I32 scan_and_read(const std::string& file, const std::vector<FixedText>& elements,
                    I32 echo = 0, I32 profile = 0) {
    // The scan's status is not looked at here. Sizes below 1, such as the -7 of a failed scan, are
    // raised to 1 before they are used as extents, and the status returned is the one left by
    // state creation and the read.
    const Sizes s = scan(file, elements);
    I32 status = 0;
    const I32 n = static_cast<I32>(elements.size());
    BEMBEMVARIABLES_INIT(n, n, std::max(s.nremax, 1), std::max(s.naoamax, 1), 6, status);
    READCOEFFICIENTLIBRARY(hawt_error_log(), file, elements, n, std::max(s.nremax, 1),
                           std::max(s.naoamax, 1), 10.0, hawt_bem_state().tables(), profile, 6,
                           echo, status);
    return status;
  }
  // One airfoil "ONE" of option `option` with the given blocks (Reynolds number, angles).
  static std::string one_airfoil(I32 option,
                                 const std::vector<std::pair<double, std::vector<double>>>& blocks,
                                 const std::string& parameters = "") {
    // With option 0 and one block {1e6, {-10, 0, 10}} the text is "ONE", "0 15 15 15 15 0.2", "1 0
    // 0", "1000000.000000 3" and then three rows such as "-10.000000 0.5 0.02 -0.01". The last
    // flag of the third line turns to 1 when each block carries a stall parameter line ahead of
    // its rows.
    std::string text = "ONE\n" + std::to_string(option) + " 15 15 15 15 0.2\n" +
                       std::to_string(blocks.size()) + " 0 " + (parameters.empty() ? "0" : "1") +
                       "\n";
    for (const auto& [re, angles] : blocks) {
      text += std::to_string(re) + " " + std::to_string(angles.size()) + "\n";
      if (!parameters.empty()) text += parameters + "\n";
      for (const double a : angles) text += std::to_string(a) + " 0.5 0.02 -0.01\n";
    }
    return text;
  }
  AirfoilTables tables() { return hawt_bem_state().tables(); }
};

TEST_F(Library, ScanSizesTheReadAndElementsOfOneAirfoilGetTheSameTables) {
  const auto elements = names({"FOIL_A", "FOIL_B", "FOIL_A"});
  const Sizes s = scan(kFixture, elements);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.nremax, 2);
  // The scan has to count rows after the extension: the 9 rows of FOIL_B grow by 31 below and 32
  // above to 72. FOIL_A has fewer rows, so the larger airfoil sets the extent for all elements.
  EXPECT_EQ(s.naoamax, 9 + 63);
  EXPECT_EQ(s.nprofile, 2);
  ASSERT_EQ(scan_and_read(kFixture, elements), 0);
  const AirfoilTables t = tables();
  const HawtBemState& st = hawt_bem_state();
  EXPECT_EQ(st.NREBLOCKS, (std::vector<I32>{2, 1, 2}));
  EXPECT_EQ(st.STALLPARAMFLAG, (std::vector<I32>{1, 0, 1}));
  // Elements 1 and 3 name the same airfoil, so both must hold the full set of FOIL_A values
  // although the file has them once.
  for (const I32 k : {1, 3}) {
    EXPECT_EQ(t.block_counts(k)(1), 3);
    EXPECT_EQ(t.block_counts(k)(2), 4);
    EXPECT_EQ(t.blocks(t.RENUMBERS, k)(2), 3.0e6);
    EXPECT_EQ(t.rows(t.AOATABLE, k)(4, 2), 18.0);
    EXPECT_EQ(t.rows(t.CLTABLE, k)(4, 2), 1.6);
    EXPECT_EQ(t.rows(t.CMTABLE, k)(1, 1), -0.05);
    EXPECT_EQ(t.blocks(t.ALPHA0TABLE, k)(2), -1.5);
    EXPECT_EQ(t.blocks(t.SLOPETABLE, k, 2)(1), 0.12);
    EXPECT_EQ(t.blocks(t.STALLLIMITTABLE, k, 1)(2), 14.0);
    EXPECT_EQ(t.blocks(t.STALLLIMITTABLE, k, 2)(1), -12.0);
  }
  // FOIL_B: 31 rows -180 .. -30, its 9 rows, 32 rows 25 .. 180.
  EXPECT_EQ(t.block_counts(2)(1), 72);
  const Matrix1<double> aoa = t.rows(t.AOATABLE, 2), cl = t.rows(t.CLTABLE, 2);
  for (I32 m = 1; m <= 31; ++m) EXPECT_EQ(aoa(m, 1), -180.0 + 5 * (m - 1));
  for (I32 m = 32; m <= 40; ++m) {
    // Row 32 is the file's first row: -20 degrees with a lift of 0.04 * -20 = -0.8. The file's own
    // rows must come through the extension unchanged.
    EXPECT_NEAR(aoa(m, 1), -20.0 + 5 * (m - 32), 1e-12);
    EXPECT_NEAR(cl(m, 1), 0.04 * aoa(m, 1), 1e-12);
  }
  for (I32 m = 41; m <= 72; ++m) EXPECT_EQ(aoa(m, 1), 25.0 + 5 * (m - 41));
}

TEST_F(Library, NameNotFoundFailsAndGivesTheCardReaderBack) {
  // The name in this file has a leading blank and the other cases ask for FOIL_A in lower case, so
  // both show that names must match exactly.
  write_file("leading.dat", " FOIL_B\n0 0 0 0 0 0\n1\n1.0E6 2\n0 0 0 0\n1 0 0 0\n");
  write_file("sys.dat", "CARD ONE\nCARD TWO\n");
  struct Case {
    std::string file, name;
    bool read;
  };
  for (const Case& c : {Case{kFixture, "foil_a", false}, Case{kFixture, "foil_a", true},
                        Case{"leading.dat", "FOIL_B", false}, Case{"leading.dat", "FOIL_B", true}}) {
    restart();
    OpenOptions o;
    o.status = FileStatus::Old;
    ASSERT_EQ(units().open(42, "sys.dat", o), 0);
    // The card reader is moved away from the console defaults, with its own unit, end-of-file
    // limit and modes, and one card is consumed. This gives the checks below something to lose if
    // the library does not put the reader back.
    FRSETW(frctrl::kInputUnit, 42);
    FREOFN(3);
    FRMODE("ON", "OFF", "OFF", "ENG");
    FRCARD();
    I32 status = 0;
    if (c.read) {
      const auto elements = names({c.name});
      // No scan precedes this read, so the extents are given by hand: 2 blocks and 72 rows, the
      // sizes the scan reports for the fixture file.
      BEMBEMVARIABLES_INIT(1, 1, 2, 72, 6, status);
      READCOEFFICIENTLIBRARY(hawt_error_log(), c.file, elements, 1, 2, 72, 10.0, tables(), 0, 6,
                             0, status);
      EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - readCoefficientLibrary - ***"));
      EXPECT_EQ(hawt_error_log().count(11), 1);
    } else {
      status = scan(c.file, names({c.name})).status;
      EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - scanCoefficientLibrary - ***"));
    }
    EXPECT_EQ(status, -1) << c.file << c.name;
    EXPECT_TRUE(shown("*** AT OR NEAR LABEL 7010"));
    // A search that runs through the whole file must not leave the reader's own end-of-file
    // message on the console.
    EXPECT_FALSE(shown("END OF FILE"));
    EXPECT_EQ(units().unit_of(c.file), 0) << "the airfoil file is closed";
    I32 w = 0;
    FRGETW(frctrl::kInputUnit, w);
    EXPECT_EQ(w, 42);
    FRGETW(frctrl::kMessageUnit, w);
    EXPECT_EQ(w, 6);
    FRCARD();
    // Getting the second card shows that the position in sys.dat survived as well as the unit
    // number.
    EXPECT_EQ(std::string(rtrim(card_image())), "CARD TWO");
    // The earlier end-of-file limit holds again: four ends stop the program.
    FRCARD();
    FRCARD();
    FRCARD();
    EXPECT_THROW(FRCARD(), ProgramStop);
  }
}

TEST_F(Library, TheExtensionAddsRowsUpToTheCircle) {
  auto range = [](double first, double last, double step = 1.0) {
    std::vector<double> a;
    // The small margin keeps the last angle in the list when repeated adding of the step rounds
    // slightly past it.
    for (double x = first; x <= last + 1e-9; x += step) a.push_back(x);
    return a;
  };
  struct Case {
    std::vector<double> angles;
    I32 rows;  // after the extension
  };
  // Each sum is the file's rows, the rows added below and the rows added above. For -22 to 8 in
  // steps of 1 the file has 31 rows and gains 30 and 34, giving 95. An end at 176 or -178 gains
  // none on that side.
  for (const Case& c : {Case{range(-22, 8), 31 + 30 + 34}, Case{range(-10, 176, 2), 94 + 33 + 0},
                        Case{range(-178, 0), 179 + 0 + 36}}) {
    restart();
    // Both blocks get the same angles and the checks look at block 2, which shows that the
    // extension reaches blocks after the first.
    write_file("one.dat", one_airfoil(1, {{0, c.angles}, {1e8, c.angles}}));
    const Sizes s = scan("one.dat", names({"ONE"}));
    EXPECT_EQ(s.naoamax, c.rows) << c.angles.front();
    ASSERT_EQ(scan_and_read("one.dat", names({"ONE"})), 0);
    const AirfoilTables t = tables();
    EXPECT_EQ(t.block_counts(1)(2), c.rows);
    const Matrix1<double> aoa = t.rows(t.AOATABLE, 1);
    EXPECT_EQ(aoa(c.rows, 2), c.angles.back() > 175 ? c.angles.back() : 180.0);
    EXPECT_EQ(aoa(1, 2), c.angles.front() < -175 ? c.angles.front() : -180.0);
    // The coefficient look-up finds its row by bisection, so the joined table must rise strictly,
    // with no angle repeated where old and new rows meet.
    for (I32 m = 2; m <= c.rows; ++m) EXPECT_GT(aoa(m, 2), aoa(m - 1, 2));
  }
}

TEST_F(Library, BadTablesFailWithTheirErrorNumbers) {
  const std::string stall = "5 0.1 0.1 -15 15";  // lower limit above the upper one
  struct Case {
    std::string text;
    I32 error;      // counted by the pass that fails
    bool in_scan;   // the scan fails already
  };
  const std::vector<double> a = {-10, 0, 10};
  // Angle and stall-limit errors already stop the scan, while a repeated or negative Reynolds
  // number passes it and is caught by the read. The stall case has error 0 because it is
  // recognised by its printed message, checked after the loop.
  for (const Case& c : {Case{one_airfoil(0, {{1e6, a}, {1e6, a}}), 16, false},
                        Case{one_airfoil(0, {{1e6, {-10, 0, 0}}, {2e6, a}}), 17, true},
                        Case{one_airfoil(1, {{1e6, {10, 20}}, {2e6, {10, 20}}}), 8, true},
                        Case{one_airfoil(1, {{1e6, {-20, 190}}, {2e6, a}}), 8, true},
                        Case{one_airfoil(0, {{-1, a}, {2e6, a}}), 14, false},
                        Case{one_airfoil(0, {{1e6, a}, {2e6, a}}, stall), 0, true}}) {
    restart();
    write_file("bad.dat", c.text);
    const Sizes s = scan("bad.dat", names({"ONE"}));
    EXPECT_EQ(s.status, c.in_scan ? -1 : 0) << c.text;
    if (!c.in_scan) {
      EXPECT_EQ(scan_and_read("bad.dat", names({"ONE"})), -1);
      EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - readCoefficientLibrary - ***"));
      EXPECT_EQ(hawt_error_log().count(11), 1) << "counted by the read, with every failure";
    }
    if (c.error != 0) {
      EXPECT_GE(hawt_error_log().count(c.error), 1) << c.text;
    }
  }
  EXPECT_TRUE(shown("\n     *** ERROR *** in airfoil data for ONE\n"
                    "     aoafs(1) must be greater than aoafs(2)\n"));
}

TEST_F(Library, EchoPrintsTheTablesInABox) {
  ASSERT_EQ(scan_and_read(kFixture, names({"FOIL_B"}), 1), 0);
  const std::string dashes(48, '-');
  EXPECT_TRUE(shown(dashes + "\n| Airfoil Element     1                        |\n" + dashes +
                    "\n|   Re     |  AOA   |   Cl   |   Cd   |   Cm   |\n" + dashes + "\n"));
  // The first file row of FOIL_B, with its lift of -0.8, fixes the number formats of the echo.
  EXPECT_TRUE(shown("\n| 1.00E+06 |  -20.0 | -0.800 |  0.020 | -0.010 |\n"));
}

TEST_F(Library, TheUnitOfTheResultFileMayHoldAnotherFile) {
  OpenOptions o;
  // A result file is held open on this unit while the library scans and reads. The second row must
  // then land in the same file right after the first, so the library may neither close the unit
  // nor redirect it.
  ASSERT_EQ(units().open(ISETMC(74), "results.txt", o), 0);
  ASSERT_EQ(units().write_line(ISETMC(74), "row 1"), 0);
  ASSERT_EQ(scan_and_read(kFixture, names({"FOIL_A"})), 0);
  EXPECT_EQ(units().write_line(ISETMC(74), "row 2"), 0);
  units().close(ISETMC(74));
  EXPECT_EQ(read_file("results.txt"), "row 1\nrow 2\n");
}

TEST_F(Library, ProfileLinesAreStoredOnlyWhenStorageWasPrepared) {
  const auto elements = names({"FOIL_A", "FOIL_B", "FOIL_A"});
  ASSERT_EQ(scan_and_read(kFixture, elements, 0, 1), 0);  // nothing prepared: discarded
  EXPECT_EQ(ORVA_FOIL_PROFILE().stored, 0);
  I32 status = 0;
  // Repeating the same read after the storage is prepared must now keep the points, 0.25 and 0.05
  // twice.
  INIT_ORVA_FOIL_PROFILE(3, 2, 6, status);
  ASSERT_EQ(scan_and_read(kFixture, elements, 0, 1), 0);
  const FoilProfile& p = ORVA_FOIL_PROFILE();
  EXPECT_EQ(p.index, (std::vector<I32>{0, 1, 0, 0, 1, 1}));
  EXPECT_EQ(p.points, (std::vector<double>{0.25, 0.05, 0.25, 0.05}));
}

TEST_F(Library, DeepStallJoinsTheTableAndTendsToAFlatPlate) {
  double cl = 0, cd = 0, cm = 0;
  // At the joining angle of 20 degrees the formula must return the table's own lift and drag, or
  // the extended curve would jump there.
  DEEPSTALL(20, 20, 1.0, 0.05, 10, 15, 15, 0.2, cl, cd, cm);
  EXPECT_NEAR(cl, 1.0, 1e-12);
  EXPECT_NEAR(cd, 0.05, 1e-12);
  DEEPSTALL(135, 20, 1.0, 0.05, 17, 15, 15, 0.2, cl, cd, cm);
  // This is 2 - 0.82 * 0.632121 = 1.481661. At 135 degrees sin(270) is -1 and sin(135) squared is
  // 0.5, so flat-plate lift and drag are both half of it in size: -0.74083 and 0.74083.
  const double cdmax = 2 - 0.82 * (1 - std::exp(-1.0));
  EXPECT_NEAR(cdmax, 1.481661, 1e-6);
  EXPECT_NEAR(cl, -0.74083, 1e-5);
  EXPECT_NEAR(cd, 0.74083, 1e-5);
  EXPECT_NEAR(cm, -0.41722, 1e-5);
}

}  // namespace
}  // namespace orva::airfoil_library_test
