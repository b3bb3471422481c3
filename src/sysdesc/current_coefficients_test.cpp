#include "sysdesc/current_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "cards/card_reader.h"

namespace orva::current_coefficients_test {
namespace {

constexpr std::int32_t kIn = 31;
constexpr double kPi = 3.14159265358979323846;

// A current load with the mirror symmetry of a body symmetric about both its axes.
std::vector<double> coefficients(double b) {
  return {std::cos(b), std::sin(b), 1.0 + 0.5 * std::cos(2 * b), 0.5 * std::sin(b),
          0.5 * std::cos(b), std::sin(2 * b)};
}

struct Table {
  std::int32_t kind = 2;
  std::int32_t icusym = 1;
  std::vector<double> degrees;
  std::string header_tail = " 1 100.0 50.0";
};

// The sub-group after its keyword card, followed by the next keyword card.
std::string cards(const Table& t) {
  std::ostringstream s;
  s << "first description line\nsecond description line\n";
  s << t.degrees.size() << " " << t.icusym << (t.kind == 2 ? t.header_tail : "") << "\n";
  s.precision(9);
  for (const double d : t.degrees) {
    s << d;
    for (const double c : coefficients(d * kPi / 180.0)) s << " " << c;
    s << "\n";
  }
  s << "NEXT GROUP\n";
  return s.str();
}

struct Result {
  std::int32_t ndir = 0, nwords = 0, icusym = 0, istrip = 0, ierr = 0;
  std::int32_t flag = 0;
  std::vector<float> cco;
  std::vector<std::int32_t> text = std::vector<std::int32_t>(30, 0);
};

class RecucoTest : public test_support::FolderConsoleTest {
 protected:
  void input(const std::string& text) {
    write_file("in.dat", text);
    units().close(kIn);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
  }
  // Both scans of one sub-group, the store sized by the first, as the body reader does.
  Result read(const Table& t, std::int32_t iprog = 2, std::int32_t ifile = 0,
              std::int32_t ierr0 = 0) {
    Result r;
    r.ierr = ierr0;
    input(cards(t));
    RECUCO(r.cco, r.text, r.ndir, r.nwords, r.flag, t.kind, iprog, r.icusym, r.istrip, 1, ifile,
           6, r.ierr);
    if (r.ierr != ierr0) return r;
    EXPECT_TRUE(FRKEYL());
    const std::int32_t scan1 = r.nwords;
    r.cco.assign(static_cast<std::size_t>(scan1), 0.0f);
    input(cards(t));
    RECUCO(r.cco, r.text, r.ndir, r.nwords, r.flag, t.kind, iprog, r.icusym, r.istrip, 2, ifile,
           6, r.ierr);
    EXPECT_EQ(r.nwords, scan1);
    return r;
  }
};

std::vector<double> range(double from, double to, double step) {
  std::vector<double> v;
  for (double d = from; d <= to + 1e-9; d += step) v.push_back(d);
  return v;
}

TEST_F(RecucoTest, SymmetricTablesCompleteToTheSameLoadAroundTheCircle) {
  struct Case {
    std::int32_t kind, icusym;
    std::vector<double> degrees;
    std::int32_t m;
  };
  const std::vector<Case> cases = {{2, 1, range(0, 180, 45), 9},
                                   {2, 2, range(0, 90, 30), 13},
                                   {1, 2, range(15, 75, 30), 14},
                                   {1, 1, range(15, 165, 30), 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.icusym << " from "
                                    << c.degrees.front());
    Table t;
    t.kind = c.kind;
    t.icusym = c.icusym;
    t.degrees = c.degrees;
    const Result r = read(t);
    ASSERT_EQ(r.ierr, 0) << output();
    EXPECT_EQ(r.ndir, c.m);
    EXPECT_EQ(r.nwords, 7 * c.m + (c.kind == 2 ? 3 : 0));
    EXPECT_EQ(r.flag, 1);
    const std::size_t lead = c.kind == 2 ? 3 : 0;
    const auto at = [&](std::int32_t k, std::int32_t n) {
      return r.cco[lead + static_cast<std::size_t>((k - 1) * c.m + n - 1)];
    };
    for (std::int32_t n = 1; n <= c.m; ++n) {
      if (n > 1) {
        EXPECT_GT(at(1, n), at(1, n - 1));
      }
      const std::vector<double> expected = coefficients(at(1, n));
      for (std::int32_t k = 2; k <= 7; ++k) {
        EXPECT_NEAR(at(k, n), expected[static_cast<std::size_t>(k - 2)], 1e-5)
            << "direction " << at(1, n) * 180 / kPi << " coefficient " << k - 1;
      }
      EXPECT_GT(at(4, n), 0.0f);
    }
    EXPECT_LE(at(1, 1), 0.0f);
    EXPECT_GE(at(1, c.m), 2 * kPi - 1e-5);
  }
}

TEST_F(RecucoTest, QuadraticLeadWordsAndTheEcho) {
  Table t;
  t.degrees = {0, 90, 180};
  t.header_tail = " 2 120.5 60.25";
  const Result r = read(t, 2, 2);
  ASSERT_EQ(r.ierr, 0);
  EXPECT_EQ(r.cco[0], 2.0f);
  EXPECT_EQ(r.cco[1], 120.5f);
  EXPECT_EQ(r.cco[2], 60.25f);
  EXPECT_EQ(r.istrip, 2);
  EXPECT_EQ(r.icusym, 1);
  for (const char* line :
       {"     ==========================================\n"
        "     == QUADRATIC CURRENT FORCE COEFFICIENTS ==\n",
        "     QUADRATIC CURRENT FORCE COEFFICIENT DESCRIPTION - TXC1CO\n"
        "     --------------------------------------------------------\n \n"
        "     first description line\n",
        "SINGLE SYMMETRY", "Model 2",
        "     DIR     C21         C22         C23          C24         C25         C26\n"
        "     (DEG)   (F(TT/LL)   (FTT/LL)    (FTT/LL)     (FTT/L)     (FTT/L)     (FTT/L)\n",
        "\n      90.0    0.6123E-16  0.1000E+01  0.5000E+00  0.5000E+00  0.3062E-16  0.1225E-15\n"})
    EXPECT_TRUE(shown(line)) << line << "\n---\n" << output();
}

TEST_F(RecucoTest, TheInputProgramKeepsTheTableAsGiven) {
  Table t;
  t.kind = 1;
  t.degrees = range(0, 180, 45);
  const Result r = read(t, 1);
  ASSERT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ndir, 5);
  EXPECT_EQ(r.nwords, 35);
  EXPECT_FLOAT_EQ(r.cco[4], static_cast<float>(kPi));  // block 1 ends at 180 degrees
}

TEST_F(RecucoTest, DirectionErrors) {
  Table t;
  t.kind = 1;
  t.icusym = 0;
  t.degrees = {0, 90, 90};
  Result r = read(t);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(r.flag, 1);  // stored all the same
  EXPECT_EQ(r.ndir, 3);
  const std::string out = output();
  EXPECT_EQ(out.find("DIRECTIONS SHOULD BE INCREASING"),
            out.rfind("DIRECTIONS SHOULD BE INCREASING"));
  EXPECT_TRUE(shown("\n \n *** ERROR *** DIRECTIONS SHOULD BE INCREASING\n"));

  // A failed completion lowers the count by one and keeps earlier errors.
  clear_output();
  t.icusym = 1;
  t.degrees = {0, 100, 200};
  r = read(t, 2, 0, -2);
  EXPECT_EQ(r.ierr, -3);
  EXPECT_TRUE(shown("*** ERROR, LARGEST DIRECTION IS 180 DEG FOR SINGLE SYMMETRY"));
}

TEST_F(RecucoTest, HeaderErrorsAndARepeatedGroup) {
  Table t;
  t.kind = 1;
  t.icusym = 3;
  t.degrees = {0, 90};
  Result r = read(t);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("ICUSYM") && shown("*** ERROR"));
  EXPECT_TRUE(FRKEYL());

  clear_output();
  t.icusym = 0;
  t.degrees = {};
  r = read(t);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("NCUDIR"));

  // Strip model and lengths out of range are counted and reading goes on.
  t.kind = 2;
  t.degrees = {0, 180};
  t.header_tail = " 3 -1.0 -0.005";
  clear_output();
  r = read(t);
  EXPECT_EQ(r.ierr, -2);
  EXPECT_EQ(r.flag, 1);
  EXPECT_TRUE(shown("ISTRIP") && shown("RLTOT"));
  EXPECT_FALSE(shown("RLORI"));

  clear_output();
  Result again;
  again.flag = 1;
  input(cards(t));
  RECUCO(again.cco, again.text, again.ndir, again.nwords, again.flag, 2, 2, again.icusym,
         again.istrip, 2, 0, 6, again.ierr);
  EXPECT_EQ(again.ierr, -1);
  EXPECT_TRUE(shown(" \n *** ERROR, CURRENT FORCE COEFF. HAVE ALREADY BEEN READ FOR THIS BODY\n"));
  EXPECT_TRUE(FRKEYL());
}

TEST_F(RecucoTest, ADirectionCountWhoseTableNoWordCanIndexIsRefusedAtItsCard) {
  // Seven words a direction (and three lead words for the quadratic table): 306783378
  // directions are the most the linear table's 2147483646 words hold; the quadratic table's
  // 2147483649 are past 2^31 - 1 already.
  struct Case {
    std::int32_t kind;
    std::string count;
  };
  for (const Case& c : {Case{1, "2147483647"}, Case{1, "306783379"}, Case{2, "306783378"},
                        Case{2, "2147483647"}}) {
    for (const std::int32_t scan : {1, 2}) {
      SCOPED_TRACE(c.count + " directions, kind " + std::to_string(c.kind) + ", scan " +
                   std::to_string(scan));
      clear_output();
      input("first\nsecond\n" + c.count + " 0" + (c.kind == 2 ? " 1 100.0 50.0" : "") +
            "\n0 1 0 0 0 0 0\nNEXT GROUP\n");
      Result r;
      RECUCO(r.cco, r.text, r.ndir, r.nwords, r.flag, c.kind, 2, r.icusym, r.istrip, scan, 0, 6,
             r.ierr);
      EXPECT_EQ(r.ierr, -1);
      EXPECT_EQ(r.nwords, 0);
      EXPECT_TRUE(shown("NCUDIR") && shown(c.count)) << output();
      EXPECT_TRUE(FRKEYL());
    }
  }
}

TEST_F(RecucoTest, TheEndOfTheFileInTheDescription) {
  for (std::int32_t scan : {1, 2}) {
    input("only one line\n");
    Result r;
    RECUCO(r.cco, r.text, r.ndir, r.nwords, r.flag, 1, 2, r.icusym, r.istrip, scan, 0, 6, r.ierr);
    EXPECT_EQ(r.ierr, -999);
  }
}

}  // namespace
}  // namespace orva::current_coefficients_test
