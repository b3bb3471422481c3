/*
 * Checks the static condition print and the static result file against expected text built in the
 * tests. A small two-body condition is filled by hand, its identifiers are registered in the
 * identifier map, and the routines under test then write into the test folder. The tests read
 * those files back and compare whole lines or search for fragments. The numbers in the condition
 * encode their own place, so a wrong index shows up as a wrong value. Setting up the map and the
 * print unit has to come before any print.
 */
#include "staticprog/static_condition_print.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/defaults_file.h"
#include "runadmin/id_map.h"

namespace orva::static_condition_print_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kPrintUnit = 4;
constexpr I32 kTerm = kConsoleOutput;
constexpr I32 kNikbdy = 200;
constexpr I32 kNirbdy = 70;
constexpr I32 kNcomp = 29;
constexpr I32 kNikcpl = 40;
const std::string kDate = "17-DEC-2026 15:40";

// Two bodies: BODY1 turned 90 degrees about z, with one coupling to BODY2 (kind 10 unless
// said) and one positioning element; BODY2 with nothing attached.
struct Condition {
  std::vector<I32> ikey = std::vector<I32>(250, 0);
  std::vector<I32> kbdy = std::vector<I32>(2 * kNikbdy, 0);
  std::vector<I32> rbdy = std::vector<I32>(2 * kNirbdy, 0);
  // Six values per body, with angles in radians: the pi/2 in place 6 of BODY1 must reach the
  // result file as 90 degrees.
  std::vector<float> pos = {2.0f, 0.0f, -5.0f, 0.0f, 0.0f, static_cast<float>(std::numbers::pi / 2),
                            0.0f, 0.0f, 0.0f,  0.0f, 0.0f, 0.0f};
  // Nine values per body, stored column by column. BODY1's first column (0, 1, 0) takes x to y and
  // its second (-1, 0, 0) takes y to -x, which agrees with the 90 degrees in pos; BODY2 has the
  // identity. Change the angle and the matrix together.
  std::vector<double> trans = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::vector<double> forces = std::vector<double>(2 * 6 * kNcomp, 0.0);
  // Seven words per body: where its records start in elfor, then six counts. BODY1 starts at 1
  // with two records of seven values, so BODY2 starts at 1 + 2 * 7 = 15, just past the end of
  // elfor, which is harmless because its counts are zero.
  std::vector<I32> index = {1, 1, 1, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0};
  std::vector<float> elfor = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17};
  std::vector<float> glfor = std::vector<float>(10, 0.0f);
  std::vector<I32> glrec = std::vector<I32>(6, 0);
  std::vector<I32> kcpl = std::vector<I32>(kNikcpl, 0);

  Condition() {
    View1<I32> k{ikey};
    // Words 27, 28 and 59 are the record lengths that kbdy, rbdy and kcpl were sized with above,
    // and word 26 is the number of bodies. PRTSTACON hands some of them back, which print()
    // checks.
    k(25) = 100, k(26) = 2, k(27) = kNikbdy, k(28) = kNirbdy, k(45) = 2, k(50) = 1, k(59) = kNikcpl,
    k(74) = 1, k(220) = kNcomp;
    View1<I32> b{kbdy};
    b(71) = 1, b(75) = 1, b(109) = 1;  // the coupling list starts after 100 + 2 (2 + 1 + 1)
    View1<I32>{rbdy}(38) = 1;
    View1<I32> c{kcpl};
    c(5) = 10, c(15) = 2, c(16) = 1;
    // Component c of body b holds 100 b + 10 c + q in place q.
    View1<double> f{forces};
    for (I32 bd = 1; bd <= 2; ++bd) {
      for (I32 cp = 1; cp <= kNcomp; ++cp) {
        for (I32 q = 1; q <= 6; ++q) f((bd - 1) * 6 * kNcomp + 6 * (cp - 1) + q) = 100 * bd + 10 * cp + q;
      }
    }
  }
};

// Gives every test an open print file and an identifier map with two bodies and one coupling. The
// map is made first, then its namespaces, then the identifiers; BODY1 is added before BODY2
// because the tests expect the names in the order of the body records.
class StaticPrintTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
    I32 ierr = 0;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2, 2, 0, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kCouplings, 1, 2, 0, ierr);
    I32 id = 0;
    ADD_ID("BODY1", id, ORVA_NAMESPACE::kBodies, ierr);
    ADD_ID("BODY2", id, ORVA_NAMESPACE::kBodies, ierr);
    ADD_ID("CPL1", id, ORVA_NAMESPACE::kCouplings, ierr);
    ASSERT_EQ(ierr, 0);
  }
  I32 psc(const Condition& c, std::string_view sysid = "BARGE", std::string_view iniid = "CALM") {
    I32 ierr = 0;
    PRT_PSCFILE(c.kbdy, kNikbdy, c.ikey, c.pos, kNcomp, c.forces, c.index, c.elfor, sysid, iniid,
                kDate, kPrintUnit, kTerm, ierr);
    return ierr;
  }
  // The value of global is passed as BATCH_PRINT_SWITCH, which counts only in a batch-command run,
  // so a test sets DEFAULTS_BATCH before calling this. DP keeps its empty default, so nothing is
  // said of thrusters.
  I32 print(const Condition& c, I32 global) {
    I32 nik = 0, nir = 0, n209 = 0, nbdy = 0, ifile = 0, iresu = 0, ierr = 0;
    PRTSTACON(c.kbdy, nik, c.ikey, c.rbdy, nir, c.pos, c.trans, "BARGE", "CALM", c.forces, c.index,
              c.elfor, c.glfor, n209, kNcomp, c.glrec, c.kcpl, nbdy, kDate, ifile, iresu, kPrintUnit,
              kTerm, ierr, global);
    EXPECT_EQ(nbdy, 2);
    EXPECT_EQ(nik, kNikbdy);
    return ierr;
  }
  std::string print_file() {
    // The unit is still open while the file is read, so lines held in its buffer have to be
    // written out first.
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  static std::string reals(std::initializer_list<double> v) {
    std::string s;
    for (const double x : v) s += fmt_e(x, 15, 5, 3);
    return s;
  }
};

TEST_F(StaticPrintTest, ResultFileNames) {
  EXPECT_EQ(psc_file_name("BARGE   ", "CALM    "), "psc-BARGE-CALM.lis");
  EXPECT_EQ(psc_file_name("BARGE   ", "        "), "psc-BARGE.lis");
  EXPECT_EQ(psc_file_name("        ", "        "), "psc.lis");
}

TEST_F(StaticPrintTest, ResultFileLayoutPerBody) {
  Condition c;
  ASSERT_EQ(psc(c), 0);
  const std::vector<std::string> l = lines_of(read_file("psc-BARGE-CALM.lis"));
  // Six header lines, then 10 + 29 + 1 = 40 lines per body, two element records and two closing
  // blank lines: 90 in all. BODY1's block starts at l[6], so its forces start at l[16] and its
  // element heading is l[45].
  ASSERT_EQ(l.size(), 6u + 2 * (10 + kNcomp + 1) + 2 + 2);
  EXPECT_EQ(l[0], "ORVA_PSC_FILE" + std::string(67, ' '));
  EXPECT_EQ(l[1], kDate);
  EXPECT_EQ(l[3], "SFOR ");
  EXPECT_EQ(l[5], "  2");
  EXPECT_EQ(l[9], "BODY1   ");
  // The angle was stored as a float, but the rounding in pi/2 lies below the five decimals
  // written, so comparing the text exactly works.
  EXPECT_EQ(l[11], reals({2.0, 0.0, -5.0, 0.0, 0.0, 90.0}));
  EXPECT_EQ(l[13], "      1      1      0      0      0      0");
  EXPECT_EQ(l[15], " 29");
  EXPECT_EQ(l[16], reals({111, 112, 113, 114, 115, 116}));
  EXPECT_EQ(l[16 + kNcomp], pad("'Element forces", 80));
  // The element comes first in the file, though stored after the coupling.
  EXPECT_EQ(l[17 + kNcomp], reals({11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(l[18 + kNcomp], reals({1, 2, 3, 4, 5, 6, 7}));
  // BODY2 has none: its element line heads nothing.
  EXPECT_EQ(l[l.size() - 3], pad("'Element forces", 80));
  EXPECT_EQ(l[l.size() - 2], " ");
  EXPECT_EQ(l[l.size() - 1], " ");
}

TEST_F(StaticPrintTest, ResultFileWithoutBodiesAndReplacedWhole) {
  // The old file is much longer than the new one. Writing over it in place would leave some of the
  // x characters behind, and the line count below would not be 8.
  write_file("psc.lis", std::string(5000, 'x') + "\n");
  Condition c;
  View1<I32>{c.ikey}(26) = 0;
  ASSERT_EQ(psc(c, "", ""), 0);
  const std::vector<std::string> l = lines_of(read_file("psc.lis"));
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[5], "  0");
  EXPECT_EQ(l[6], " ");
}

TEST_F(StaticPrintTest, ResultFileThatCannotBeMadeIsAnError) {
  Condition c;
  // The slash in the identifier turns the name into a path through a folder "psc-..", which does
  // not exist, so the file cannot be made. This is not a batch-command run, so the error must show
  // on the terminal as well as on the print file.
  EXPECT_EQ(psc(c, "../X", "CALM"), -1);
  EXPECT_NE(print_file().find(" *** ERROR ** CANNOT OPEN FILE psc-../X-CALM.lis"), std::string::npos);
  EXPECT_TRUE(shown(" *** ERROR in routine PRT_PSCFILE"));
}

TEST_F(StaticPrintTest, BatchPrintInGlobalAxesLeavesTheForcesAlone) {
  run_flags().DEFAULTS_BATCH = true;
  Condition c;
  const std::vector<double> before = c.forces;
  ASSERT_EQ(print(c, 1), 0) << print_file();
  EXPECT_EQ(output(), "");
  const std::string p = print_file();
  EXPECT_NE(p.find("     Static forces and moments on BODY1      in GLOBAL coordinate system\n"),
            std::string::npos);
  // Total (component 29) turned by BODY1's matrix: x -> y, y -> -x.
  Line total;
  total.x(5).a("Total", 11);
  // In local axes the total of BODY1 is 391 to 396. Turned, the force (391, 392, 393) becomes
  // (-392, 391, 393) and the moment (394, 395, 396) becomes (-395, 394, 396).
  for (const double v : {-(100 + 290 + 2.0), 100 + 290 + 1.0, 100 + 290 + 3.0, -(100 + 290 + 5.0),
                         100 + 290 + 4.0, 100 + 290 + 6.0}) {
    total.g(v, 12, 4);
  }
  EXPECT_NE(p.find(total.str() + "\n"), std::string::npos) << p;
  // Current is present without current models, and zero.
  Line current;
  current.x(5).a("Current", 11);
  for (int q = 0; q < 6; ++q) current.g(0.0, 12, 4);
  EXPECT_NE(p.find(current.str() + "\n"), std::string::npos);
  EXPECT_EQ(p.find("External"), std::string::npos);
  EXPECT_EQ(p.find("GORVAL FEM"), std::string::npos);
  // The moment coupling: no forces, its moments on the second line.
  Line first, second;
  // The coupling's record holds 1 to 7. For kind 10 the first four columns must be zero although
  // the record starts with 1, 2, 3, 4, and only places 5 to 7 are printed, as moments.
  first.x(5).a("CPL1    ").x(2).a("BODY2   ").x(1);
  for (int q = 0; q < 4; ++q) first.g(0.0, 11, 3);
  second.x(36).g(5.0, 11, 3).g(6.0, 11, 3).g(7.0, 11, 3);
  EXPECT_NE(p.find(first.str() + "\n" + second.str() + "\n"), std::string::npos) << p;
  EXPECT_NE(p.find("     Positioning element forces for BODY1"), std::string::npos);
  EXPECT_EQ(c.forces, before);
  // A second print writes the same result file.
  const std::string file1 = read_file("psc-BARGE-CALM.lis");
  ASSERT_EQ(print(c, 1), 0);
  EXPECT_EQ(read_file("psc-BARGE-CALM.lis"), file1);
}

TEST_F(StaticPrintTest, LocalAxesAndABranchName) {
  run_flags().DEFAULTS_BATCH = true;
  Condition c;
  View1<I32> k{c.kcpl};
  k(5) = 3;
  // The first character sits in the lowest byte: 0x48 is H, 0x45 E, 0x41 A and 0x44 D.
  k(7) = 0x44414548;  // "HEAD" packed four to a word
  k(8) = 0x20202031;  // "1   "
  ASSERT_EQ(print(c, 0), 0);
  const std::string p = print_file();
  EXPECT_NE(p.find("in LOCAL coordinate system"), std::string::npos);
  Line total;
  total.x(5).a("Total", 11);
  for (int q = 1; q <= 6; ++q) total.g(100 + 290 + q, 12, 4);
  EXPECT_NE(p.find(total.str()), std::string::npos);
  Line first;
  // With kind 3 the name from the coupling record stands where BODY2 stood, and the record's first
  // value, 1, is printed instead of zero.
  first.x(5).a("CPL1    ").x(2).a("HEAD1   ").x(1).g(1.0, 11, 3);
  EXPECT_NE(p.find(first.str()), std::string::npos) << p;
}

}  // namespace
}  // namespace orva::static_condition_print_test
