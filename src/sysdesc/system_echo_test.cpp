/*
 * Runs the echo printers on small hand-filled records and compares the captured console text
 * character by character, blanks included. A test first registers the names the output will show,
 * fills flat arrays in which the record of number n starts at (n - 1) times the record width, then
 * calls one printer on unit 6. The index map and the captured output are shared state, so a second
 * call in one test follows clear_output().
 */
#include "sysdesc/system_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "runadmin/id_map.h"

namespace orva::system_echo_test {
namespace {

class SystemEchoTest : public test_support::FolderConsoleTest {
 protected:
  // Namespace `ins` holding `names`, numbered from 1.
  static void names(std::int32_t ins, const std::vector<std::string>& list) {
    // The map is made by the call for namespace 1 when it holds no id yet. The coupling test's
    // later call for namespace 10 adds to that same map.
    std::int32_t status = 0, id = 0;
    if (!ID_EXISTS(1, 1) && ins == 1) INIT_MAP(32, status);
    INIT_NAMESPACE(ins, 1, 2, 0, status);
    for (const std::string& n : list) ADD_ID(n, id, ins, status);
    ASSERT_EQ(status, 0);
  }
  std::int32_t lines_starting(std::string_view text) const {
    std::int32_t n = 0;
    // rfind with start 0 can match only at the first character, so this counts lines that begin
    // with the text.
    for (const std::string& l : output_lines()) n += l.rfind(text, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(SystemEchoTest, SixBodiesGiveTwoGroupsOfModelRows) {
  names(1, {"B1", "B2", "B3", "B4", "B5", "B6"});
  const std::int32_t nik = 200, nir = 70;
  std::vector<std::int32_t> kbdy(6 * nik), rbdy(6 * nir), khcmat(36);
  rbdy[0 * nir + 3] = 1;   // body 1: added mass
  rbdy[1 * nir + 43] = 2;  // body 2: the newer drift damping
  kbdy[2 * nik + 84] = 1;  // body 3: the simplified one
  rbdy[2 * nir + 43] = 1;
  rbdy[5 * nir + 40] = 1;  // body 6: external forces
  // Column by column, zero-based: (5 - 1) * 6 + (2 - 1) = 25.
  khcmat[4 * 6 + 1] = 1;   // column 5 (body 5) coupled to body 2
  std::int32_t ierr = 0;
  PRTMOD(6, nik, khcmat, kbdy, nir, rbdy, 6, ierr);
  EXPECT_EQ(ierr, 0);
  // Five bodies fit side by side, so the sixth opens a second group that repeats the row labels.
  // The external-forces row shows up once, for the group whose body uses it.
  EXPECT_EQ(lines_starting("     ADDED MASS"), 2);
  EXPECT_EQ(lines_starting("     SPECIFIED FORCES"), 2);
  EXPECT_EQ(lines_starting("     EXTERNAL FORCES"), 1);
  const std::string blank30(30, ' ');
  EXPECT_TRUE(shown("\n     " + blank30 + "B1       B2       B3       B4       B5       \n"));
  EXPECT_TRUE(shown("\n     " + blank30 + "B6      " + std::string(37, ' ') + "\n"));
  EXPECT_TRUE(shown("\n     ADDED MASS                      YES   " + std::string(36, ' ')));
  EXPECT_TRUE(shown("\n     WAVE DRIFT DAMPING                      Newman   Simpl.    "));
  // The blanks pass over four 9-wide columns, which puts YES under B5.
  EXPECT_TRUE(shown("\n     HYDRODYNAMIC COUPLING" + std::string(9 + 4 * 9, ' ') + "  YES   "));
  EXPECT_TRUE(shown("\n     EXTERNAL FORCES                 YES" + std::string(40, ' ') + "\n"));
}

TEST_F(SystemEchoTest, AnElementFarOutSwitchesToExponentFieldsButABumperStaysFixed) {
  names(1, {"BARGE1"});
  const std::int32_t nik = 204;
  std::vector<std::int32_t> kbdy(nik), kelm(20);
  std::vector<float> relm(40);
  kbdy[70] = 2;
  // After the 200 fixed words come two one-based starts in kelm (1 and 11), then two in relm (1
  // and 21). Element 2 therefore reads from kelm[10] and relm[20].
  kbdy[200] = 1, kbdy[201] = 11, kbdy[202] = 1, kbdy[203] = 21;
  kelm[0] = 3, kelm[10] = 7;
  relm[8] = 123456.0f, relm[11] = 1.0f, relm[12] = 2.0f, relm[13] = 3.0f;
  relm[23] = 123456.0f, relm[30] = 5.0f;
  std::int32_t ierr = 0;
  PRTELM(1, nik, kbdy, 200, 2, kelm, relm, 6, ierr);
  EXPECT_TRUE(shown("     Positioning element locations for BARGE1\n     " + std::string(42, '-')));
  EXPECT_TRUE(
      shown("\n       1   Catenary line 0.123E+060.000E+000.000E+00 0.100E+01 0.200E+01"
            " 0.300E+01\n"));
  // 123456.000 needs ten characters, so the 9-wide fixed field fills with asterisks.
  EXPECT_TRUE(
      shown("\n       2   Bumper        *********    0.000    0.000     5.000     0.000"
            "     0.000\n"));
  clear_output();
  PRTELM(1, nik, kbdy, 200, 0, kelm, relm, 6, ierr);
  EXPECT_EQ(output(), "");
}

TEST_F(SystemEchoTest, CouplingTypesPlaceTheirBodies) {
  names(1, {"B1", "B2"});
  names(10, {"FEND1", "WIRE1", "ODD"});
  const std::int32_t nik = 40;
  std::vector<std::int32_t> kcpl(3 * nik);
  std::vector<double> rcpl(20);
  kcpl[4] = 5, kcpl[5] = 1, kcpl[14] = 1, kcpl[15] = 2;
  // Bodies 2 and 0: the name B2 lands in the second body column and the first stays blank.
  kcpl[nik + 4] = 2, kcpl[nik + 5] = 1, kcpl[nik + 14] = 2, kcpl[nik + 15] = 0;
  kcpl[2 * nik + 4] = 12;
  rcpl[3] = 1.0, rcpl[4] = 2.0, rcpl[5] = 3.0;
  std::int32_t ierr = 0;
  PRTCPL(3, nik, kcpl, rcpl, 6, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(
      shown("\n     FEND1    FENDER         B1       B2         1.000       2.000       "
            "3.000    \n"));
  EXPECT_TRUE(shown("\n     WIRE1    SIMPLE WIRE             B2       "));
  EXPECT_TRUE(shown("\n     ODD      *** ERROR     \n"));
}

TEST_F(SystemEchoTest, ThrustersAndTheOneLinePrinter) {
  names(1, {"BARGE1"});
  const std::int32_t nik = 202;
  std::vector<std::int32_t> kbdy(nik), kthr(5);
  std::vector<float> rthr(10);
  kbdy[79] = 1, kbdy[200] = 1, kbdy[201] = 1;
  kthr[0] = 4;
  // 1.5707964 radians is echoed as 90.0 degrees.
  rthr[1] = 1.0f, rthr[4] = 1.5707964f, rthr[5] = 100.0f;
  std::int32_t ierr = 0;
  PRTTHR(1, nik, kbdy, 200, 0, 1, kthr, rthr, 6, ierr);
  EXPECT_TRUE(shown("INITIAL THRUSTER CONFIGURATION FOR BARGE1\n     " + std::string(43, '-')));
  EXPECT_TRUE(
      shown("\n       1   ROTATABLE       90.0      100.      1.00      0.00      0.00    \n"));
  clear_output();
  VARD1("TIME", 1.5, 6);
  EXPECT_EQ(output(), "       TIME   :    1.5000000000E+00\n");
}

}  // namespace
}  // namespace orva::system_echo_test
