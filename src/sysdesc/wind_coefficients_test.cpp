/*
 * Runs two card readers, REWADD and REWICO, on small card decks and checks the stored record, the
 * flags, the error count and the printed text. A deck is written to a file and read twice: a
 * sizing pass with an empty record reports the word count, a buffer of that size is made, and the
 * same deck is opened afresh for the reading pass. Flags carry over from the first pass to the
 * second, while the error count is set anew in between. The card reader, the unit table and the
 * body system are global, so the fixtures prepare them before a reader is called.
 */
#include "base/views.h"
#include "sysdesc/wind_coefficients.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "bodysystem/body_system.h"
#include "cards/card_reader.h"
#include "geometry/exception_list.h"
#include "sysdesc/transfer_functions.h"

namespace orva::wind_coefficients_test {
namespace {

constexpr std::int32_t kIn = 31;
constexpr double kPi = 3.14159265358979323846;

class CardFileTest : public test_support::FolderConsoleTest {
 protected:
  // Closing the unit first lets a test call this repeatedly: the file is rewritten and reading
  // starts again at its first card. A failed ASSERT here leaves this helper but not the calling
  // test.
  void input(const std::string& text) {
    write_file("in.dat", text);
    units().close(kIn);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
  }
  // Tells how often a text was printed, for tests where a message must come exactly once. The
  // search resumes one character after a match, so overlapping matches count too.
  std::int32_t count(std::string_view text) const {
    std::int32_t n = 0;
    for (std::size_t p = output().find(text); p != std::string::npos;
         p = output().find(text, p + 1)) {
      ++n;
    }
    return n;
  }
};

// --- REWADD ----------------------------------------------------------------------------------

struct Wadd {
  // The outcome of both passes. The word count of the sizing pass is kept in its own field because
  // the reading pass may overwrite nwords, and the two have to agree.
  std::int32_t icof = 0, nwadd = 0, nwords = 0, flag = 0, ierr = 0, sized = 0;
  std::vector<float> wadd;
  std::vector<std::int32_t> text = std::vector<std::int32_t>(30, 0);
};

class DriftDampingTest : public CardFileTest {
 protected:
  Wadd read(const std::string& text, std::int32_t ifile = 0) {
    Wadd w;
    input(text);
    REWADD({}, w.text, w.icof, w.nwadd, w.nwords, w.flag, 1, ifile, 6, w.ierr);
    w.sized = w.nwords;
    // Filled with -1 so that a word the reader leaves unwritten shows up; the zeros expected in
    // unused columns must really have been stored.
    w.wadd.assign(static_cast<std::size_t>(w.nwords), -1.0f);
    w.ierr = 0;
    input(text);
    REWADD(w.wadd, w.text, w.icof, w.nwadd, w.nwords, w.flag, 2, ifile, 6, w.ierr);
    return w;
  }
};

TEST_F(DriftDampingTest, PeriodsIntoSevenColumns) {
  const Wadd w = read("d1\nd2\n1\n3\n5 0.1 0.2\n10 0.3 0.4\n20 0.5 0.6\nNEXT GROUP\n", 2);
  ASSERT_EQ(w.ierr, 0) << output();
  EXPECT_EQ(w.icof, 1);
  EXPECT_EQ(w.flag, 1);
  EXPECT_EQ(w.nwords, 21);
  EXPECT_EQ(w.sized, 21);
  // Stored column by column: words 1-3 the periods, 4-6 WADD1, 7-9 WADD2, and 10-21 the four
  // columns this card format does not give, 3 x 7 = 21 words.
  const std::vector<float> expected = {5, 10, 20, 0.1f, 0.3f, 0.5f, 0.2f, 0.4f, 0.6f,
                                       0, 0,  0,  0,    0,    0,    0,    0,    0,    0, 0, 0};
  EXPECT_EQ(w.wadd, expected);
  EXPECT_TRUE(FRKEYL());
  for (const char* line : {"     =====================================\n"
                           "     == WAVE DRIFT DAMPING COEFFICIENTS ==\n",
                           "     WAVE DRIFT DAMPING - TXWADD\n     ---------------------------\n \n"
                           "     d1\n     d2\n",
                           " ( WADD3, ... , WADD6 = 0. )", "     PER    WADD1      WADD2\n",
                           "      10.0   0.300E+00  0.400E+00  0.000E+00"}) {
    EXPECT_TRUE(shown(line)) << line << "\n---\n" << output();
  }
}

TEST_F(DriftDampingTest, PeriodsNotIncreasingAndARepeatedGroup) {
  Wadd w = read("d1\nd2\n1\n2\n10 1 2\n8 3 4\nNEXT GROUP\n");
  EXPECT_EQ(w.ierr, -1);
  // The output of both passes is collected here, so a count of 1 shows that just one of them
  // reports the error.
  EXPECT_EQ(count("*** ERROR *** Periods should be INCREASING"), 1);
  EXPECT_EQ(w.wadd[0], 10.0f);
  EXPECT_EQ(w.wadd[1], 8.0f);
  EXPECT_EQ(w.flag, 1);

  clear_output();
  input("d1\nd2\n1\n2\n10 1 2\n8 3 4\nNEXT GROUP\n");
  w.ierr = 0;
  // The flag is still 1 from the read above, which is what makes the reader refuse this second
  // group.
  REWADD(w.wadd, w.text, w.icof, w.nwadd, w.nwords, w.flag, 2, 0, 6, w.ierr);
  EXPECT_EQ(w.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR, WAVE DRIFT DAMPING DATA HAVE BEEN PREVIOUSLY READ FOR THIS BODY"));
  EXPECT_TRUE(shown("8200"));
  EXPECT_EQ(w.icof, 1);  // the newer format's reader is not called
  EXPECT_TRUE(FRKEYL());
}

TEST_F(DriftDampingTest, AnotherFormatCodeLeavesTheRestToTheNewerReader) {
  for (const std::int32_t icof : {0, 2}) {
    const Wadd w = read("d1\nd2\n" + std::to_string(icof) + "\n3 2 0\nWAVE DIRE DAMP\n");
    EXPECT_EQ(w.ierr, 0);
    EXPECT_EQ(w.icof, icof);
    EXPECT_EQ(w.sized, 0);
    EXPECT_EQ(w.nwords, 0);
    EXPECT_EQ(w.flag, -1);
    EXPECT_FALSE(FRKEYL());  // the counts card comes next
  }
}

// --- REWICO ----------------------------------------------------------------------------------

// Wind loads of a body symmetric about both its axes (the order of WI1 .. WI6).
std::array<double, 6> loads(double b) {
  // At -b the first, third and fifth loads keep their value and the others change sign; at 180
  // degrees - b the second, third and fourth keep theirs. A table completed by mirroring must
  // therefore agree with this function at whatever direction it adds.
  return {std::cos(b), std::sin(b), std::cos(2 * b), std::sin(b), std::cos(b), std::sin(2 * b)};
}

// The number of directions has to match the count on the card. The card text may itself hold
// several cards, such as FORM and its code. Nine digits are enough to carry a float through text
// unchanged.
std::string tabulated(const std::string& card, const std::vector<double>& degrees) {
  std::ostringstream s;
  s.precision(9);
  s << "wind one\nwind two\n" << card << "\n";
  for (const double d : degrees) {
    s << d;
    for (const double v : loads(d * kPi / 180)) s << " " << v;
    s << "\n";
  }
  s << "NEXT GROUP\n";
  return s.str();
}

struct Wico {
  std::int32_t m = 0, nwords = 0, flag = 0, iwisym = 0, iform = 0, ierr = 0, sized = 0;
  std::vector<float> wico;
  std::vector<std::int32_t> text = std::vector<std::int32_t>(30, 0);
  // Takes word numbers from 1: word 1 is the area, 2 the height, 2 + k direction k, and 2 + j * m
  // + k coefficient j at direction k. A word outside the record throws.
  float at(std::int64_t w) const { return wico.at(static_cast<std::size_t>(w - 1)); }
};

class WindCoefficientTest : public CardFileTest {
 protected:
  void SetUp() override {
    CardFileTest::SetUp();
    KVORLIN_NEWORVA_MODULE::bodySystem().INIT_KVORLIN_NEWORVA_BODYSYSTEM(1);
  }
  // Both passes; the reading pass starts from error count `ierr0`.
  Wico read(const std::string& text, std::int32_t iprog = 2, std::int32_t ifile = 0,
            std::int32_t ierr0 = 0) {
    Wico w;
    input(text);
    REWICO({}, w.text, w.m, w.nwords, w.flag, iprog, w.iwisym, 1, ifile, 1, w.iform, 6, w.ierr);
    // The sizing pass must leave the reader on the next keyword card or at the end of the file,
    // for decks with errors as well.
    EXPECT_TRUE(FRKEYL() || FREOF());
    w.sized = w.nwords;
    w.wico.assign(static_cast<std::size_t>(w.nwords), 0.0f);
    w.ierr = ierr0;
    // Overwritten so that a form seen afterwards was set by the reading pass itself.
    w.iform = -1;
    input(text);
    REWICO(w.wico, w.text, w.m, w.nwords, w.flag, iprog, w.iwisym, 2, ifile, 1, w.iform, 6,
           w.ierr);
    return w;
  }
};

TEST_F(WindCoefficientTest, TheTabulatedFormInColumns) {
  std::vector<double> degrees;
  for (std::int32_t k = 0; k < 12; ++k) degrees.push_back(30.0 * k);
  const Wico w = read(tabulated("12 0", degrees), 2, 2);
  ASSERT_EQ(w.ierr, 0) << output();
  // The card gives just the count and the symmetry code, so the area and the height here are the
  // reader's defaults.
  EXPECT_EQ(w.at(1), 2000.0f);
  EXPECT_EQ(w.at(2), 10.0f);
  EXPECT_EQ(w.m, 12);
  EXPECT_EQ(w.nwords, 86);
  EXPECT_EQ(w.sized, 86);
  EXPECT_EQ(w.flag, 1);
  EXPECT_EQ(w.iform, 0);
  for (std::int32_t k = 1; k <= 12; ++k) {
    EXPECT_NEAR(w.at(2 + k), View1{std::span(degrees)}(k) * kPi / 180, 1e-6);
    EXPECT_NEAR(w.at(2 + 12 + k), std::cos(w.at(2 + k)), 1e-6);  // WI1
  }
  for (const char* line :
       {"     =============================\n     == WIND FORCE COEFFICIENTS ==\n",
        "     WIND FORCE COEFFICIENT DESCRIPTION - TXWICO\n", "NO SYMMETRY",
        "     CHARACTERISTIC AREA FOR ADMITTANCE. - WIAREA =   2000.      (L**2)\n",
        "REFERENCE HEIHGT FOR COEFFICIENTS",
        "     DIR     WI1          WI2          WI3           WI4          WI5          WI6\n",
        "\n      30.0    0.8660E+00   0.5000E+00   0.5000E+00   0.5000E+00   0.8660E+00   0.8660E+00"}) {
    EXPECT_TRUE(shown(line)) << line << "\n---\n" << output();
  }
}

TEST_F(WindCoefficientTest, SymmetricTablesCompleteInTheStaticProgramOnly) {
  // Directions that include the symmetry axes share them: 0 to 180 in five steps gains 225, 270,
  // 315 and a closing 360, so 9. Off the axes, 15, 45, 75 mirror into 12 directions and the
  // expected 14 leaves two more; likewise 10 to 170 gives 10 + 2 = 12. Program 1 keeps its 5.
  struct Case {
    std::string card;
    std::vector<double> degrees;
    std::int32_t iprog, m;
  };
  const std::vector<Case> cases = {{"5 1 100 20", {0, 45, 90, 135, 180}, 2, 9},
                                   {"3 2 100 20", {0, 45, 90}, 2, 9},
                                   {"3 2 100 20", {15, 45, 75}, 2, 14},
                                   {"5 1 100 20", {10, 50, 90, 130, 170}, 2, 12},
                                   {"5 1 100 20", {0, 45, 90, 135, 180}, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card + " from " + std::to_string(c.degrees.front()) + " program " +
                 std::to_string(c.iprog));
    const Wico w = read(tabulated(c.card, c.degrees), c.iprog);
    ASSERT_EQ(w.ierr, 0) << output();
    EXPECT_EQ(w.m, c.m);
    EXPECT_EQ(w.nwords, 2 + 7 * c.m);
    EXPECT_EQ(w.sized, w.nwords);
    for (std::int32_t k = 1; k <= c.m; ++k) {
      const double b = w.at(2 + k);
      // Evaluated at the stored direction, so the check holds for given and added directions alike
      // without listing them.
      const std::array<double, 6> expected = loads(b);
      for (std::int32_t j = 1; j <= 6; ++j) {
        EXPECT_NEAR(w.at(2 + j * c.m + k), View1{std::span(expected)}(j), 1e-6)
            << "WI" << j << " at " << b * 180 / kPi;
      }
    }
  }
}

TEST_F(WindCoefficientTest, AnEarlierErrorLeavesTheCompletionAlone) {
  // The reading pass starts with one error already counted. The table must still grow from 3 to 9
  // directions, 2 + 7 x 9 = 65 words, because the sizing pass reserved that much.
  const Wico w = read(tabulated("3 2 100 20", {0, 45, 90}), 2, 0, -1);
  EXPECT_EQ(w.ierr, -1);
  EXPECT_EQ(w.m, 9);
  EXPECT_EQ(w.nwords, 65);
  EXPECT_EQ(w.flag, 1);
  EXPECT_NEAR(w.at(2 + 9), 2 * kPi, 1e-5);
}

TEST_F(WindCoefficientTest, InputErrors) {
  // A repeated direction counts as not increasing, just like a falling one.
  Wico w = read(tabulated("3 0", {0, 30, 30}));
  EXPECT_EQ(w.ierr, -1);
  EXPECT_EQ(count("*** ERROR *** DIRECTIONS SHOULD BE INCREASING"), 1);
  EXPECT_EQ(w.m, 3);
  EXPECT_NEAR(w.at(5), 30 * kPi / 180, 1e-6);  // the third row is stored all the same
  EXPECT_EQ(w.flag, 1);

  // No directions: one error, the two words stored.
  w = read(tabulated("0 0 50 5", {}));
  EXPECT_EQ(w.ierr, -1);
  EXPECT_EQ(w.nwords, 2);
  EXPECT_EQ(w.flag, 1);

  // FORM 2: one error, the tabulated card on the next card.
  clear_output();
  w = read(tabulated("FORM\n2\n2 0 50 5", {0, 90}));
  EXPECT_EQ(w.ierr, -1);
  EXPECT_EQ(w.sized, 16);
  EXPECT_EQ(w.nwords, 16);
  EXPECT_EQ(w.at(1), 50.0f);
  // FORM 0 is the tabulated form without error; another word is an error.
  w = read(tabulated("FORM\n0\n2 0 50 5", {0, 90}));
  EXPECT_EQ(w.ierr, 0);
  w = read(tabulated("FARM\n2 0 50 5", {0, 90}));
  EXPECT_EQ(w.ierr, -1);
  // The flag stays at begun, since the group was given up before its data were read.
  EXPECT_EQ(w.flag, -1);

  // A second group for the body stores nothing.
  clear_output();
  // Set by hand to stand for a group already read; the zeroed record then shows whether the
  // refused group writes anything.
  w.flag = 1;
  w.ierr = 0;
  w.wico.assign(16, 0.0f);
  input(tabulated("2 0 50 5", {0, 90}));
  REWICO(w.wico, w.text, w.m, w.nwords, w.flag, 2, w.iwisym, 2, 0, 1, w.iform, 6, w.ierr);
  EXPECT_EQ(w.ierr, -1);
  EXPECT_TRUE(
      shown(" \n *** ERROR, WIND COEFFICIENTS HAVE BEEN PREVIOUSLY READ FOR THIS BODY\n"));
  EXPECT_TRUE(shown("8200"));
  EXPECT_EQ(w.wico, std::vector<float>(16, 0.0f));
  EXPECT_TRUE(FRKEYL());
}

// The body-system form: axes of 2 directions, 1 height, 2 rolls and 1 pitch, one card of six
// coefficients per combination, direction outermost.
const char* kBodySystemTable =
    "w1\nw2\nFORM\n1\n300.0 25.0\n0\n2\n0\n90\n1\n10\n2\n-5\n5\n1\n0\n"
    "1 2 3 4 5 6\n11 12 13 14 15 16\n21 22 23 24 25 26\n31 32 33 34 35 36\nNEXT GROUP\n";

TEST_F(WindCoefficientTest, TheBodySystemFormFillsTheWindModel) {
  // The deck's cards after FORM and 1 are: area and height, 0 for a table that follows, then a
  // count and its values for direction, height, roll and pitch, then 2 x 1 x 2 x 1 = 4 coefficient
  // cards. The coefficients go to the body's model, so the record needs just 2 words.
  const Wico w = read(kBodySystemTable, 2, 0);
  ASSERT_EQ(w.ierr, 0) << output();
  EXPECT_EQ(w.sized, 2);
  EXPECT_EQ(w.nwords, 2);
  EXPECT_EQ(w.m, 0);
  EXPECT_EQ(w.iform, 1);
  EXPECT_EQ(w.flag, 1);
  EXPECT_EQ(w.at(1), 300.0f);
  EXPECT_EQ(w.at(2), 25.0f);
  EXPECT_TRUE(FRKEYL());
  const auto& model = KVORLIN_NEWORVA_MODULE::bodySystem().body(1).windForceModel();
  ASSERT_TRUE(model.coef().has_value());
  const auto& coef = *model.coef();
  EXPECT_EQ(coef.extent(1), 2);
  EXPECT_EQ(coef.extent(3), 2);
  // Card r (from 0) holds direction r / 2 + 1 and roll r % 2 + 1; component c is 10 r + c.
  for (std::int32_t r = 0; r < 4; ++r) {
    for (std::int32_t c = 1; c <= 6; ++c) {
      EXPECT_EQ(coef(r / 2 + 1, 1, r % 2 + 1, 1, c), 10.0 * r + c) << r << " " << c;
    }
  }
  // Angles are given in degrees on the cards and held in radians by the model.
  EXPECT_NEAR(model.head()(2), kPi / 2, 1e-9);
  EXPECT_NEAR(model.phi()(1), -5 * kPi / 180, 1e-9);
  // The model's table is echoed whatever the print amount.
  EXPECT_TRUE(shown("   |")) << output();
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 0);
}

TEST_F(WindCoefficientTest, TheBodySystemFormFromACoefficientFile) {
  // Read for its effect on the global model, which is then written out to serve as the coefficient
  // file.
  read(kBodySystemTable);
  KVORLIN_FORCEMODEL_DRAGFORCE& model = KVORLIN_NEWORVA_MODULE::bodySystem().body(1).windForceModel();
  OpenOptions options;
  options.status = FileStatus::Unknown;
  ASSERT_EQ(units().open(40, "wind coefficients.dat", options), 0);
  model.WRITETOASCIIFILE(40);
  ASSERT_EQ(units().close(40), 0);
  // A copy is taken before DESTROY, so the values found later can have come from the file alone.
  const auto table = *model.coef();
  model.DESTROY();
  clear_output();
  const Wico w = read("w1\nw2\nFORM\n1\n300.0 25.0\n1\nwind coefficients.dat\nNEXT GROUP\n");
  ASSERT_EQ(w.ierr, 0) << output();
  EXPECT_EQ(w.iform, 1);
  EXPECT_EQ(w.nwords, 2);
  ASSERT_TRUE(model.coef().has_value());
  EXPECT_EQ(model.coef()->extent(1), 2);
  // The last coefficient of the last card, 36; a tolerance is used because the value has been
  // through text.
  EXPECT_NEAR((*model.coef())(2, 1, 2, 1, 6), table(2, 1, 2, 1, 6), 1e-6);
}

TEST_F(WindCoefficientTest, BodySystemFormErrors) {
  // The read-from-file flag may be 0 or 1; a 2 is refused with one error.
  Wico w = read("w1\nw2\nFORM\n1\n300.0 25.0\n2\nNEXT GROUP\n");
  EXPECT_EQ(w.ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR, ILLEGAL VALUE OF RaedFromFile flag"));
  EXPECT_TRUE(shown("8300"));
}

}  // namespace
}  // namespace orva::wind_coefficients_test
