/*
 * Checks the transfer-function readers by feeding them card text built here and comparing the
 * returned counts, record words, flags and messages. Text made by cards() or qtf_cards() goes
 * through input() to a file on unit kIn. The fixture's retran() and rewad2() then run the reader
 * twice: pass 1 with empty storage to count, pass 2 with storage of exactly the counted size.
 * Values come from load(), a closed formula in the wave direction, so words that the reader adds
 * by mirroring can be checked as well as those it was given.
 */
#include "sysdesc/transfer_functions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"

namespace orva::transfer_functions_test {
namespace {

constexpr std::int32_t kIn = 31;
constexpr double kPi = 3.14159265358979323846;

// Loads whose port-starboard and fore-aft mirrors follow a body symmetric about both axes:
// surge, sway, heave, roll, pitch and yaw at wave direction b.
double load(std::int32_t dof, double b) {
  // The signs under the two mirrors are what matters. For b to -b, surge, heave and pitch keep
  // their value while sway, roll and yaw change sign; for b to pi - b, surge, pitch and yaw change
  // sign. A replacement formula must keep these parities, or the symmetry test compares against
  // wrong loads.
  switch (dof) {
    case 1:
      return std::cos(b);
    case 2:
      return std::sin(b);
    case 3:
      return std::cos(2 * b);
    case 4:
      return std::sin(b);
    case 5:
      return std::cos(b);
    default:
      return std::sin(2 * b);
  }
}

const std::array<const char*, 6> kDofWords = {"SURG", "SWAY", "HEAV", "ROLL", "PITC", "YAW"};

// The keywords of kind 1, 2 and 3.
std::string keyword(std::int32_t kind, std::int32_t entry) {
  // Entry 1 is the direction heading, entry 2 the frequency heading, and entry n + 2 the heading
  // of degree of freedom, coefficient or component n.
  const char* direction[] = {"WAVE DIRE FORC", "WAVE DIRE MOTI", "WAVE DIRE DRIF", "WAVE DIRE QTF",
                             "WAVE DIRE DAMP", "WAVE DIRE DIFF"};
  const char* frequency[] = {"WAVE FREQ FORC", "WAVE FREQ MOTI", "WAVE FREQ DRIF", "WAVE FREQ QTF",
                             "WAVE FREQ DAMP", "WAVE FREQ DIFF"};
  const char* tail[] = {"FORC TRAN", "MOTI TRAN", "WAVE DRIF", "QUAD TRAN"};
  const std::size_t k = static_cast<std::size_t>(kind - 1);
  if (entry == 1) return direction[k];
  if (entry == 2) return frequency[k];
  // Kinds 5 and 6 must return before the last line, because tail has four entries and k would be 4
  // or 5. The coefficients run down the columns: number 5 arrives as entry 7 and gives b[4], B22.
  if (kind == 5) {
    static const char* b[] = {"B11", "B21", "B61", "B12", "B22", "B62", "B16", "B26", "B66"};
    return std::string(b[entry - 3]) + " DRIF DAMP";
  }
  if (kind == 6) {
    static const char* d[] = {"XVEL DIFF WAVE", "YVEL DIFF WAVE", "ZVEL DIFF WAVE",
                              "WAVE ELEV DIFF"};
    return d[entry - 3];
  }
  // View1 counts from 1, so kind 3 with entry 4 takes word 2 and gives "SWAY WAVE DRIF".
  return std::string(View1{kDofWords}(entry - 2)) + " " + tail[k];
}

// A group of kind 1, 2, 3, 5 or 6 after its keyword card: the counts card as given, the
// directions and frequencies, and the values `value(dof, frequency, direction in radians)` of
// the degrees of freedom listed, then the next keyword card.
struct Group {
  std::int32_t kind = 1;
  // Text of the counts card without its line end. The first number must equal the size of degrees,
  // since cards() does not compare them.
  std::string counts;
  std::vector<double> degrees;
  // Several tests write the frequency count as the literal 2 in their counts cards and expected
  // sizes, so a change of this default has to be carried into them.
  std::vector<double> frequencies = {0.5, 1.0};
  std::vector<std::int32_t> dofs = {1, 2, 3, 4, 5, 6};
  std::string lead;  // kind 6: the two point cards
};

std::string cards(const Group& g, bool descriptions = true) {
  std::ostringstream s;
  // Nine significant digits carry a float through text without loss. GroupErrors also searches
  // this output for the start of 0.707106781.
  s.precision(9);
  if (descriptions) s << "first description line\nsecond description line\n";
  s << g.lead << g.counts << "\n";
  s << keyword(g.kind, 1) << "\n";
  for (std::size_t j = 0; j < g.degrees.size(); ++j) s << j + 1 << " " << g.degrees[j] << "\n";
  s << keyword(g.kind, 2) << "\n";
  for (std::size_t i = 0; i < g.frequencies.size(); ++i) {
    s << i + 1 << " " << g.frequencies[i] << "\n";
  }
  for (const std::int32_t dof : g.dofs) {
    s << keyword(g.kind, dof + 2) << "\n";
    for (std::size_t i = 0; i < g.frequencies.size(); ++i) {
      for (std::size_t j = 0; j < g.degrees.size(); ++j) {
        // The value is proportional to the frequency, so two frequencies mixed up in the record
        // show as a factor of two. The second number on the card is 0.0 throughout.
        const double v = g.frequencies[i] * load(dof, g.degrees[j] * kPi / 180.0);
        s << j + 1 << " " << i + 1 << " " << v << " 0.0\n";
      }
    }
  }
  // The reader stops with this keyword card current, which is how retran() can tell that pass 1
  // consumed exactly one group.
  s << "NEXT GROUP\n";
  return s.str();
}

std::vector<double> range(double from, double to, double step) {
  std::vector<double> v;
  // The small margin keeps the end value when the additions round slightly above it; range(0, 180,
  // 45) gives five directions, 180 included.
  for (double d = from; d <= to + 1e-9; d += step) v.push_back(d);
  return v;
}

// What one group returns, both passes.
struct Read {
  std::int32_t ndir = 0, ndir2 = 0, nfre = 0, nfre2 = 0, modqtf = 0, intdif = 0, nwords = 0;
  std::int32_t npairs = 0, ndirs = 0, ncol = 0, isym = 0, ierr = 0;
  // Copies of the pass 1 counts, taken because pass 2 writes its own into nwords, npairs and
  // ndirs. Equal pairs show that both passes agree on the size.
  std::int32_t sized_words = 0, sized_pairs = 0, sized_dirs = 0;
  // Nine positions serve the damping coefficients; RETRAN is handed the first six, one per degree
  // of freedom.
  std::array<std::int32_t, 9> istart{};
  // RETRAN uses the first seven: the group's count of degrees of freedom, then a flag for each of
  // the six. So iflag[1] belongs to surge.
  std::array<std::int32_t, 10> iflag{};
  std::vector<float> rec;
  std::vector<std::int32_t> text = std::vector<std::int32_t>(30, 0);
  std::vector<float> cols = std::vector<float>(40, 0.0f);

  // Takes record positions counted from 1, as ISTART gives them. The checked vector access throws
  // for position 0 or one past the end instead of reading stray memory.
  float at(std::int64_t word) const { return rec.at(static_cast<std::size_t>(word - 1)); }
};

class TransferFunctionTest : public test_support::FolderConsoleTest {
 protected:
  void input(const std::string& text) {
    write_file("in.dat", text);
    // The unit may still hold the file of the pass before. Closing and reopening it makes each
    // pass start at the first card.
    units().close(kIn);
    ASSERT_EQ(units().open(kIn, "in.dat", {}), 0);
    FRINIT();
    FRSETW(frctrl::kInputUnit, kIn);
    FRSETW(frctrl::kMessageUnit, 6);
  }

  // Both passes of RETRAN, the record, read marks and direction list sized as the first pass
  // counted them (nothing more, so that a write beyond them shows).
  Read retran(std::int32_t kind, const std::string& text, std::int32_t iprog = 2,
              std::int32_t ifile = 0) {
    Read r;
    input(text);
    // Pass 1 counts without storing, so it gets an empty record, mark list and direction list.
    std::vector<std::int32_t> no_marks;
    std::vector<float> no_dirs;
    RETRAN({}, r.text, r.ndir, r.ndir2, r.nfre, r.nfre2, r.modqtf, std::span(r.istart).first(6),
           r.intdif, r.nwords, std::span(r.iflag).first(7), kind, no_marks, r.npairs, no_dirs,
           r.ndirs, r.cols, r.ncol, 1, iprog, r.isym, false, ifile, 0, 6, 6, r.ierr);
    // A group ends at the next keyword card or at the end of the file; stopping anywhere else
    // would leave cards for the following reader.
    EXPECT_TRUE(FREOF() || FRKEYL());
    r.sized_words = r.nwords;
    r.sized_pairs = r.npairs;
    r.sized_dirs = r.ndirs;
    // The limit at which callers give up. Pass 2 is then left out, so rec stays empty and ierr is
    // that of pass 1.
    if (r.ierr <= -10) return r;
    // The lower bound of 0 matters because a negative count would turn into a huge size in the
    // cast.
    r.rec.assign(static_cast<std::size_t>(std::max(r.nwords, 0)), 0.0f);
    std::vector<std::int32_t> marks(static_cast<std::size_t>(std::max(r.npairs, 0)), 0);
    std::vector<float> dirs(static_cast<std::size_t>(std::max(r.ndirs, 0)), 0.0f);
    // Both are running totals passed in and out. Without the reset, an input error met in both
    // passes would count twice, and the words would be added to those of pass 1.
    r.ierr = 0;
    r.nwords = 0;
    input(text);
    RETRAN(r.rec, r.text, r.ndir, r.ndir2, r.nfre, r.nfre2, r.modqtf,
           std::span(r.istart).first(6), r.intdif, r.nwords, std::span(r.iflag).first(7), kind,
           marks, r.npairs, dirs, r.ndirs, r.cols, r.ncol, 2, iprog, r.isym, false, ifile, 0, 6,
           6, r.ierr);
    return r;
  }

  // The newer drift damping group after its format code card, both passes.
  Read rewad2(const std::string& text, std::int32_t iprog = 2) {
    Read r;
    input(text);
    // Pass 1 gets a flag of its own, so r.iflag[0] is still 0 when pass 2 starts and its final
    // value comes from that pass alone.
    std::int32_t flag = 0;
    REWAD2({}, r.ndir, r.nfre, r.istart, r.nwords, flag, r.isym, {}, r.npairs, {}, r.ndirs, 1,
           iprog, false, 0, 0, 6, 6, r.ierr);
    r.sized_words = r.nwords;
    r.rec.assign(static_cast<std::size_t>(std::max(r.nwords, 0)), 0.0f);
    std::vector<std::int32_t> marks(static_cast<std::size_t>(std::max(r.npairs, 0)), 0);
    std::vector<float> dirs(static_cast<std::size_t>(std::max(r.ndirs, 0)), 0.0f);
    r.ierr = 0;
    input(text);
    REWAD2(r.rec, r.ndir, r.nfre, r.istart, r.nwords, r.iflag[0], r.isym, marks, r.npairs, dirs,
           r.ndirs, 2, iprog, false, 0, 0, 6, 6, r.ierr);
    return r;
  }
};

TEST_F(TransferFunctionTest, DirectionsClosedAndCountedInBothPasses) {
  struct Case {
    std::int32_t kind;
    std::string counts;  // without NDIR
    std::vector<double> degrees;
    std::int32_t iprog, stored;
    double last;  // the last stored direction in degrees
    // True where the reader itself adds the closing direction. It stays false for a table that
    // already ends a full turn on, and for one completed by mirroring.
    bool closed;
  };
  // From 0 to 330 the span passes 315 degrees, so 360 is added and 12 become 13; a span of 300
  // stays at 11. With symmetry code 1, 0 to 180 by 45 mirrors to 9 directions, as 0 and 180 lie on
  // the axis. From 10 to 170 by 40, five become ten, and a further one at each end, -10 and 370,
  // makes 12. Program 1 skips the mirroring but still closes a full table.
  const std::vector<Case> cases = {
      {2, "2 0 1", range(0, 330, 30), 2, 13, 360, true},
      {2, "2 0 1", range(0, 360, 30), 2, 13, 360, false},
      {2, "2 0 1", range(0, 300, 30), 2, 11, 300, false},
      {1, "2 0 1", range(-180, 150, 30), 2, 13, 180, true},
      {1, "2 1 1", range(0, 180, 45), 2, 9, 360, false},
      {1, "2 1 1", range(10, 170, 40), 2, 12, 370, false},
      {3, "2 1", range(10, 170, 40), 2, 12, 370, false},
      {1, "2 1 1", range(0, 180, 45), 1, 5, 180, false},
      {2, "2 0 1", range(0, 330, 30), 1, 13, 360, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.counts << " from "
                                    << c.degrees.front() << " program " << c.iprog);
    Group g;
    g.kind = c.kind;
    g.counts = std::to_string(c.degrees.size()) + " " + c.counts;
    g.degrees = c.degrees;
    const Read r = retran(c.kind, cards(g), c.iprog);
    ASSERT_EQ(r.ierr, 0) << output();
    const std::int32_t nf = 2, nd = c.stored;
    // Kind 3 keeps one real per value, the other kinds here a real and an imaginary part.
    const std::int32_t per = c.kind == 3 ? 1 : 2;
    EXPECT_EQ(r.ndir, nd);
    EXPECT_EQ(r.ndirs, nd);
    // Frequencies, directions, then six blocks. The first case gives 2 + 13 + 6 x 2 x 13 x 2 = 327
    // words.
    EXPECT_EQ(r.nwords, nf + nd + 6 * per * nd * nf);
    EXPECT_EQ(r.sized_words, r.nwords);
    const std::int32_t ndir = static_cast<std::int32_t>(c.degrees.size());
    // Marks are counted for the directions as read, before mirroring: 5 x 2 = 10 for the table
    // that is stored with 9 directions. A closing direction adds one mark per frequency, so the
    // first case needs 24 + 2 = 26.
    EXPECT_EQ(r.npairs, ndir * nf + (c.closed ? nf : 0));
    EXPECT_EQ(r.iflag[0], 6);
    EXPECT_NEAR(r.at(nf + nd), c.last * kPi / 180.0, 1e-5);
    for (std::int32_t m = 1; m <= 6; ++m) {
      EXPECT_EQ(View1{std::span(r.istart)}(m), nf + nd + 1 + (m - 1) * per * nd * nf);
    }
    if (c.closed) {
      EXPECT_FLOAT_EQ(r.at(nf + nd), r.at(nf + 1) + 6.2831855f);
      // Direction 13 repeats direction 1 at both frequencies.
      const std::int32_t b = r.istart[0];
      for (std::int32_t i = 1; i <= nf; ++i) {
        // Value k of a two-word block starts at b + 2k - 2. At the first frequency direction 13 is
        // at b + 24 and must equal the word at b.
        const std::int32_t first = (i - 1) * nd + 1, last = i * nd;
        EXPECT_EQ(r.at(b + 2 * last - 2), r.at(b + 2 * first - 2));
      }
    }
  }
}

TEST_F(TransferFunctionTest, SymmetricTablesCompleteToTheMirroredLoads) {
  struct Case {
    std::int32_t kind, isym;
    std::vector<double> degrees;
  };
  const std::vector<Case> cases = {{1, 1, range(0, 180, 45)},  {1, 2, range(0, 90, 30)},
                                   {1, 1, range(10, 170, 40)}, {2, 2, range(15, 75, 30)},
                                   {3, 1, range(0, 180, 30)},  {3, 2, range(10, 90, 40)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.isym << " from "
                                    << c.degrees.front());
    Group g;
    g.kind = c.kind;
    g.counts = std::to_string(c.degrees.size()) + " 2 " + std::to_string(c.isym) +
               (c.kind == 3 ? "" : " 1");
    g.degrees = c.degrees;
    const Read r = retran(c.kind, cards(g));
    ASSERT_EQ(r.ierr, 0) << output();
    const std::int32_t nd = r.ndir, nf = 2;
    const std::int32_t per = c.kind == 3 ? 1 : 2;
    // The completed table has to reach at least a full turn from 0, whether it ends at 360 or,
    // like the one starting at 10 degrees, beyond it.
    EXPECT_GE(r.at(nf + nd), 2 * kPi - 1e-5);
    for (std::int32_t j = 1; j <= nd; ++j) {
      const double b = r.at(nf + j);
      if (j > 1) {
        // Strict order also catches a direction on a mirror axis, such as 180, being stored a
        // second time by the mirroring.
        EXPECT_GT(b, r.at(nf + j - 1));
      }
      for (std::int32_t m = 1; m <= 6; ++m) {
        for (std::int32_t i = 1; i <= nf; ++i) {
          const std::int32_t k = (i - 1) * nd + j;
          // Value k starts per x (k - 1) words into the block: for k = 3 that is 4 words with two
          // parts and 2 words with one.
          const std::int32_t word = View1{std::span(r.istart)}(m) + per * k - per;
          // The frequency is taken from the record and the load is evaluated at the stored angle.
          // Sway given at 50 degrees must therefore appear at 310 with its sign changed, since sin
          // 310 = -sin 50.
          EXPECT_NEAR(r.at(word), r.at(i) * load(m, b), 1e-6)
              << "dof " << m << " at " << b * 180 / kPi << " degrees";
          if (per == 2) {
            // A mirrored sign change may turn 0.0 into -0.0, which compares equal and passes.
            EXPECT_EQ(r.at(word + 1), 0.0f);
          }
        }
      }
    }
  }
}

// A quadratic transfer-function group: NDIR 2, NF 3, full second counts, difference mode.
std::string qtf_cards(const std::string& counts, const std::vector<std::string>& values) {
  // The counts card reads NDIR, NDIR2, NFRE, NFRE2, mode, symmetry code, ITYPIN. The tables below
  // are fixed at two directions and three frequencies, so the first and third numbers must be 2
  // and 3.
  std::string s = "first\nsecond\n" + counts + "\nWAVE DIRE QTF\n1 0\n2 90\n";
  s += "WAVE FREQ QTF\n1 0.5\n2 1.0\n3 1.5\nSURG QUAD TRAN\n";
  for (const std::string& v : values) s += v + "\n";
  return s + "NEXT GROUP\n";
}

// Every unordered pair once: directions (1,1), (1,2), (2,2) by frequency pairs.
std::vector<std::string> all_pairs(std::int32_t nd, std::int32_t nf) {
  std::vector<std::string> v;
  for (std::int32_t c = 1; c <= nd; ++c) {
    for (std::int32_t d = c; d <= nd; ++d) {
      for (std::int32_t a = 1; a <= nf; ++a) {
        for (std::int32_t b = a; b <= nf; ++b) {
          // Swapping this one frequency pair everywhere, and the direction pair just at (1,2),
          // gives one case with a single swap and one with both.
          const bool swap_f = a == 2 && b == 3;  // given in the other order
          const bool swap_d = c == 1 && d == 2 && swap_f;
          const std::string dirs = swap_d ? std::to_string(d) + " " + std::to_string(c)
                                          : std::to_string(c) + " " + std::to_string(d);
          const std::string freqs = swap_f ? std::to_string(b) + " " + std::to_string(a)
                                           : std::to_string(a) + " " + std::to_string(b);
          // The two numbers name the ascending pairs, whatever order the card uses: "2 1 3 2 12
          // 23" belongs to directions (1,2) and frequencies (2,3). A value stored in the wrong
          // place can thus be recognised.
          v.push_back(dirs + " " + freqs + " " + std::to_string(10 * c + d) + " " +
                      std::to_string(a * 10 + b));
        }
      }
    }
  }
  return v;
}

TEST_F(TransferFunctionTest, QuadraticTransferFunctionsPackedWithTheirSignRule) {
  Read r = retran(4, qtf_cards("2 2 3 3 1 0 1", all_pairs(2, 3)));
  ASSERT_EQ(r.ierr, 0) << output();
  EXPECT_EQ(r.ndir, 2);
  EXPECT_EQ(r.ndir2, 2);
  const std::int32_t values = 3 * 6;  // NDIR(NDIR+1)/2 x NF(NF+1)/2
  EXPECT_EQ(r.nwords, 3 + 2 + 2 * values);
  EXPECT_EQ(r.sized_words, r.nwords);
  EXPECT_EQ(r.npairs, values);
  const std::int32_t b = r.istart[0];
  EXPECT_EQ(b, 6);
  // Value q of direction pair D and frequency pair F: (D - 1) 6 + F.
  const auto value = [&](std::int32_t D, std::int32_t F) {
    // The lambda refers to r itself, so after r is assigned again it reads the new record. The
    // position b stays that of the first read, which holds as long as the counts are the same.
    const std::int32_t q = (D - 1) * 6 + F;
    return std::array<float, 2>{r.at(b + 2 * q - 2), r.at(b + 2 * q - 1)};
  };
  // Frequencies (3, 2) are stored at (2, 3), frequency pair 5, with the imaginary part negated.
  EXPECT_EQ(value(1, 5)[0], 11.0f);
  EXPECT_EQ(value(1, 5)[1], -23.0f);
  // Directions (2, 1) with frequencies (3, 2): both pairs swapped, the sign kept.
  EXPECT_EQ(value(2, 5)[0], 12.0f);
  EXPECT_EQ(value(2, 5)[1], 23.0f);
  EXPECT_EQ(value(3, 1)[1], 11.0f);

  // Sum-frequency values keep their sign.
  r = retran(4, qtf_cards("2 2 3 3 2 0 1", all_pairs(2, 3)));
  ASSERT_EQ(r.ierr, 0);
  EXPECT_EQ(value(1, 5)[1], 23.0f);

  // Amplitude and phase in degrees.
  r = retran(4, qtf_cards("2 1 3 1 1 0 2", {"1 1 1 1 2.0 90.0", "2 1 1 1 1 0", "1 1 2 1 1 0",
                                             "2 1 2 1 1 0", "1 1 3 1 1 0", "2 1 3 1 1 0"}));
  ASSERT_EQ(r.ierr, 0) << output();
  // With second counts of 1 there is no pair to fold: 2 directions x 3 frequencies give 6 values
  // of two words.
  EXPECT_EQ(r.nwords, 3 + 2 + 2 * 6);
  // Amplitude 2 at 90 degrees becomes 2 cos 90 = 0 and 2 sin 90 = 2.
  EXPECT_NEAR(r.at(r.istart[0]), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(r.at(r.istart[0] + 1), 2.0f);

  // No symmetry for quadratic transfer functions.
  clear_output();
  r = retran(4, qtf_cards("2 2 3 3 1 1 1", all_pairs(2, 3)));
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("SYMMETRY CODE")) << output();
  // The flag is still 0, not -1, because the group is given up before its surge values are
  // started.
  EXPECT_EQ(r.iflag[1], 0);
}

TEST_F(TransferFunctionTest, SecondCountsOutsideTheirValuesWriteNothing) {
  // NDIR 3 with a second direction count of 5: the pair 3, 5 would be value 36 of a block of 27.
  const std::string text =
      "first\nsecond\n3 5 2 2 1 0 1\nWAVE DIRE QTF\n1 0\n2 90\n3 180\n"
      "WAVE FREQ QTF\n1 0.5\n2 1.0\nSURG QUAD TRAN\n3 5 2 2 1.0 1.0\n1 1 1 1 1.0 1.0\n"
      "NEXT GROUP\n";
  const Read r = retran(4, text);
  EXPECT_LT(r.ierr, 0);
  // An error above the limit lets retran() go on to pass 2, which is the pass that could write
  // values.
  EXPECT_GT(r.ierr, -10);
  EXPECT_TRUE(shown("NUMBER OF DIRECTIONS")) << output();
  EXPECT_EQ(r.iflag[1], 0);  // no value sub-group was read
  // Words 1 to 5 are the two frequencies and three directions. From word 6 on the record must
  // still hold the zeros it was created with.
  for (std::size_t w = 6; w <= r.rec.size(); ++w) EXPECT_EQ(View1{std::span(r.rec)}(w), 0.0f);
}

TEST_F(TransferFunctionTest, GroupErrors) {
  Group g;
  g.kind = 1;
  g.degrees = range(0, 90, 45);
  g.counts = "3 2 0 1";
  g.dofs = {1};
  const std::string good = cards(g);

  // A second group of the kind for the body is refused.
  input(good);
  Read r;
  // A nonzero group flag on entry means that this kind was read before. The refusal must come
  // before any storing, as the record, marks and directions passed here are empty although this is
  // pass 2.
  r.iflag[0] = 1;
  RETRAN({}, r.text, r.ndir, r.ndir2, r.nfre, r.nfre2, r.modqtf, std::span(r.istart).first(6),
         r.intdif, r.nwords, std::span(r.iflag).first(7), 1, {}, r.npairs, {}, r.ndirs, {}, r.ncol,
         2, 2, r.isym, false, 0, 0, 6, 6, r.ierr);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown(" \n *** ERROR, FORCE TRANSFER FUNCTION PREVIOUSLY READ FOR THIS BODY\n"));
  EXPECT_TRUE(shown("RETRAN") && shown("8200"));
  // The refused group has been read past, so its leftover cards do not turn into further errors
  // for the next reader.
  EXPECT_TRUE(FRKEYL());

  // Values before the directions.
  clear_output();
  r = retran(1, "a\nb\n3 2 0 1\nSURG FORC TRAN\n1 1 1 0\nWAVE DIRE FORC\n1 0\nNEXT\n");
  // The frequency table is absent too, yet only the misplaced surge card is charged.
  EXPECT_EQ(r.ierr, -1);
  EXPECT_EQ(r.iflag[0], -1);
  EXPECT_TRUE(shown("*** ERROR, DIRECTIONS MUST BE READ BEFORE TRANSFER FUNCTIONS"));

  // A degree of freedom twice costs two.
  clear_output();
  std::string twice = good;
  const std::string surge = good.substr(good.find("SURG FORC TRAN"));
  // The tail copied from good carries its own closing keyword, so replacing the old one leaves two
  // surge sub-groups and a single end card.
  twice.replace(twice.find("NEXT GROUP"), std::string::npos, surge);
  r = retran(1, twice);
  EXPECT_EQ(r.ierr, -2);
  EXPECT_TRUE(shown("*** ERROR, ATTEMPT TO READ DEGREE OF FREEDOM TWICE"));
  EXPECT_TRUE(shown("8300"));

  // A value missing, a number out of range and the leftover cards after it.
  clear_output();
  std::string gap = good;
  // Finds the value card of direction 2 (45 degrees) at frequency 2: 1.0 x cos 45 = 0.707. Adding
  // 1 steps over the line end in the search text, so the previous card stays whole.
  const std::size_t at = gap.find("\n2 2 0.70") + 1;
  gap.erase(at, gap.find('\n', at) - at + 1);
  r = retran(1, gap);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR, DIRECTION NO.   2 FREQUENCY NO.   2 HAS NOT BEEN READ"));
  // The incomplete sub-group is marked as failed but still counts as one degree of freedom in
  // iflag[0].
  EXPECT_EQ(r.iflag[1], -1);
  EXPECT_EQ(r.iflag[0], 1);
  clear_output();
  std::string wide = good;
  // Changes the direction number of the first surge value from 1 to 4, one above the three
  // directions of the group.
  wide.replace(wide.find("1 1 0.5"), 1, "4");
  r = retran(1, wide);
  EXPECT_TRUE(shown("*** ERROR, DIRECTION NO.          4 IS OUTSIDE ALLOWABLE RANGE"));
  EXPECT_EQ(r.ierr, -1 - 6);  // the failing card and the five after it are met as leftovers
  // Directions twice equal, and frequencies missing at the end.
  clear_output();
  // Each direction card carries its own number, so giving 2 before 1 is accepted; the error comes
  // from both being 30 degrees.
  r = retran(1, "a\nb\n2 1 0 1\nWAVE DIRE FORC\n2 30\n1 30\nSURG FORC TRAN\n1 1 1 0\n2 1 1 0\n"
                "NEXT\n");
  EXPECT_TRUE(shown(" *** ERROR, DIRECTION NO.  1 IS GREATER THAN \n OR EQUAL TO NEXT DIRECTION"))
      << output();
  EXPECT_TRUE(shown("*** ERROR , NO FREQUENCIES HAVE BEEN READ"));
  EXPECT_EQ(r.ierr, -2);
}

TEST_F(TransferFunctionTest, DiffractedWaveRoomForTheAccelerations) {
  for (const bool velocities : {false, true}) {
    SCOPED_TRACE(velocities);
    Group g;
    g.kind = 6;
    g.lead = "7\n10.0 20.0 -5.0\n";
    g.degrees = range(0, 90, 90);
    g.counts = "2 2 1";
    g.dofs = velocities ? std::vector<std::int32_t>{1, 2, 3, 4} : std::vector<std::int32_t>{4};
    const Read r = retran(6, cards(g));
    ASSERT_EQ(r.ierr, 0) << output();
    const std::int32_t block = 2 * 2 * 2;
    const std::int32_t n = static_cast<std::int32_t>(g.dofs.size());
    // The point's three coordinates come before the two tables. With the three velocities present,
    // three more blocks are reserved: 7 + 4 x 8 + 3 x 8 = 63 words, against 7 + 8 = 15 for the
    // elevation alone.
    EXPECT_EQ(r.nwords, 3 + 2 + 2 + n * block + (velocities ? 3 * block : 0));
    EXPECT_EQ(r.sized_words, r.nwords);
    EXPECT_EQ(r.iflag[0], n);
    EXPECT_EQ(r.intdif, 7);
    EXPECT_EQ(r.at(3), -5.0f);
  }
}

TEST_F(TransferFunctionTest, TheEcho) {
  Group g;
  g.kind = 1;
  g.degrees = range(0, 90, 90);
  g.counts = "2 2 1 2";
  // Yaw at 90 degrees is sin(2b) with b the rounded pi / 2, which leaves about 1.2E-16 instead of
  // zero. The last expected line below contains that residue.
  g.dofs = {6};
  // The last argument, IFILE 2, asks for the printout; the other tests leave it at 0.
  const Read r = retran(1, cards(g), 2, 2);
  ASSERT_EQ(r.ierr, 0) << output();
  for (const std::string& text :
       {std::string("     ===================================\n     == Wave force transfer functions ==\n"),
        std::string("     Wave force transfer function description - TXFO1\n     ") +
            std::string(48, '-'),
        std::string("- ISYM   =   1 - SINGLE SYMMETRY"),
        std::string("NUMBER OF DIRECTIONS ON SYSFIL. . . - NDIR   =   2"),
        std::string("- ITYPIN =   2 - AMPL PHASE(DEG)"),
        std::string("     force transfer functions are given\n"),
        std::string("        2                  90.000\n"), std::string("        2                   1.000\n"),
        std::string("     Force transfer function YAW\n     --------------------------\n"),
        std::string("     IDIR  IFRE         Ampl.       Phase in degrees\n"),
        std::string("        2     2          0.1225E-15 0.0000E+00\n")}) {
    EXPECT_TRUE(shown(text)) << text << "\n---\n" << output();
  }
}

TEST_F(TransferFunctionTest, NewerDriftDamping) {
  // Only B22, over 10 to 170 degrees by 40 with single symmetry.
  Group g;
  g.kind = 5;
  g.degrees = range(10, 170, 40);
  g.counts = "5 2 1";
  g.dofs = {5};
  Read r = rewad2(cards(g, false));
  ASSERT_EQ(r.ierr, 0) << output();
  EXPECT_EQ(r.ndir, 12);
  EXPECT_EQ(r.iflag[0], 1);
  // The one coefficient given starts right after the 2 frequencies and 12 directions, at word 15.
  // Those not given keep position 0 and take no room in the record.
  EXPECT_EQ(r.istart[4], 2 + 12 + 1);
  for (std::size_t m : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u}) EXPECT_EQ(r.istart[m], 0);
  // Damping stores one real per value, hence 24 words for 12 directions and 2 frequencies.
  EXPECT_EQ(r.nwords, 2 + 12 + 12 * 2);
  EXPECT_EQ(r.sized_words, r.nwords);
  // Word 3 is the first direction. The mirror image of 10 degrees is placed in front as -10, and
  // word 14 repeats 10 one turn later as 370.
  EXPECT_NEAR(r.at(3), -10 * kPi / 180, 1e-6);
  EXPECT_NEAR(r.at(14), 370 * kPi / 180, 1e-5);
  // The input program keeps the table as given.
  r = rewad2(cards(g, false), 1);
  EXPECT_EQ(r.ndir, 5);
  EXPECT_EQ(r.nwords, 2 + 5 + 5 * 2);

  // Without frequencies.
  clear_output();
  // This format has no description lines, so the text starts with the counts card, and each value
  // card needs just one number after its two indices.
  r = rewad2("3 2 0\nWAVE DIRE DAMP\n1 0\n2 90\n3 180\nB11 DRIF DAMP\n1 1 1\n"
             "NEXT\n");
  EXPECT_TRUE(shown("*** ERROR , NO FREQUENCIES HAVE BEEN READ"));
  EXPECT_EQ(r.iflag[0], -1);
}

}  // namespace
}  // namespace orva::transfer_functions_test
