/*
 * These tests check the transfer-function plots at two levels. The first group hands small
 * hand-built tables straight to DATRAN and compares curves, texts and titles with values worked
 * out by hand. The second group types answers into the PLTRAN dialogue and looks at the console
 * output and at the curves that reach a recording graphics device. In both, a table is one float
 * array of frequencies, directions and values, and starts are positions in it counted from 1. The
 * dialogue tests also check that the work storage is left as it was found.
 */
#include "inputprog/transfer_plots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "inputprog/presentation.h"
#include "runadmin/unit_texts.h"
#include "plotting/graphics_package.h"
#include "plotting/testing/graphics_recorder.h"
#include "store/dms.h"
#include "syswriter/body_storage.h"
#include "syswriter/body_storage_test_fixture.h"

namespace orva::transfer_plots {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
const double kPi = std::acos(-1.0);

float rad(double degrees) { return static_cast<float>(degrees * kPi / 180.0); }

// The outputs of one DATRAN call.
struct Plot {
  // Three integers per curve, then the points of curve after curve in x and y.
  std::vector<I32> icurve;
  std::vector<float> x, y;
  std::string title;
  std::vector<std::string> xtext, ytext;
  // Points per curve; it has to be set before xv and yv, which use it to find a curve's column.
  I32 nf = 0;
  I32 ierr = 0;
  float xv(I32 curve, I32 point) const { return column(x, curve)(point); }
  float yv(I32 curve, I32 point) const { return column(y, curve)(point); }
  View1<const float> column(const std::vector<float>& v, I32 curve) const {
    // Curves and points count from 1. With nf = 3, curve 2 starts at (2 - 1) 3 + 1 = 4 and covers
    // elements 4 to 6.
    return View1<const float>(v).part((curve - 1) * nf + 1, nf);
  }
  std::string text(I32 curve) const {
    std::string t = View1<const std::string>(ytext)(curve);
    // For a text of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
    // text is erased.
    return t.erase(t.find_last_not_of(' ') + 1);
  }
};

// The outputs are sized from ncurv and not from the table, so a test can ask for a curve count
// that does not belong to the table.
Plot datran(const TransferTable& t, const TransferChoice& c, I32 ncurv,
            std::vector<std::array<I32, 2>> pairs = {}) {
  Plot p;
  p.nf = t.nfreq;
  // The -1 filling makes entries that DATRAN leaves alone stand out in a comparison.
  p.icurve.assign(static_cast<std::size_t>(3 * ncurv), -1);
  p.x.assign(static_cast<std::size_t>(t.nfreq * ncurv), -1.0f);
  p.y = p.x;
  p.xtext.resize(static_cast<std::size_t>(ncurv));
  p.ytext.resize(static_cast<std::size_t>(ncurv));
  DATRAN(t, pairs, c, ncurv, p.icurve, p.x, p.y, p.title, p.xtext, p.ytext, p.ierr);
  return p;
}

// A table of NF frequencies and ND directions with the values from word nf + nd + 1.
TransferTable table(I32 kind, std::vector<float> freq, std::vector<float> dirs,
                    const std::vector<float>& values, std::vector<float>& storage) {
  // The caller owns the storage because the table holds only a span of it. It must outlive the
  // table and may not be filled again while the table is in use, hence s1 to s5 in the test below.
  storage = freq;
  storage.insert(storage.end(), dirs.begin(), dirs.end());
  storage.insert(storage.end(), values.begin(), values.end());
  TransferTable t;
  t.kind = kind;
  t.nfreq = static_cast<I32>(freq.size());
  t.ndir = static_cast<I32>(dirs.size());
  // The span is taken after the last insert, since an insert may move the elements.
  t.data = storage;
  return t;
}

class TransferPlots : public test_support::FolderConsoleTest {};

TEST_F(TransferPlots, CurvesOfOneDegreeOfFreedom) {
  // The expected unit texts depend on these names: Mg m/s^2 is kN, which gives the (kN/m) of kind
  // 1 further down.
  set_unit_names("m", "s", "Mg");
  std::vector<float> s1, s2, s3, s4, s5;
  const float g = 9.81f;
  // Period axis: the values go with their periods in reverse order.
  {
    const TransferTable t = table(3, {0.2f, 0.4f, 0.8f}, {0.0f}, {1.0f, 2.0f, 3.0f}, s1);
    TransferChoice c;
    c.x_axis = 3;
    // Three frequencies and one direction fill words 1 to 4, so the values start at word 5.
    c.start = 5;
    const Plot p = datran(t, c, 1);
    ASSERT_EQ(p.ierr, 0);
    // The periods are 2 pi / w: 0.8 rad/s gives 7.854 s, 0.4 gives 15.708 s and 0.2 gives 31.416
    // s, so x still rises along the curve.
    EXPECT_NEAR(p.xv(1, 1), 7.854f, 1e-3);
    EXPECT_NEAR(p.xv(1, 2), 15.708f, 1e-3);
    EXPECT_NEAR(p.xv(1, 3), 31.416f, 1e-3);
    EXPECT_EQ(p.y, (std::vector<float>{3.0f, 2.0f, 1.0f}));
    // The first integer of a curve's three is its number of points.
    EXPECT_EQ(p.icurve, (std::vector<I32>{3, 0, 0}));
    EXPECT_EQ(p.title.substr(0, 20), "Wave drift, X-force ");
    EXPECT_EQ(p.text(1), "Drift coefficients,    0.0 deg");
    EXPECT_EQ(p.xtext.at(0).substr(0, 11), "Period (s) ");
  }
  // Phases 170, -175, -160 degrees are unwrapped to 170, 185, 200; amplitude 2 throughout.
  {
    std::vector<float> v;
    for (const double d : {170.0, -175.0, -160.0}) {
      // Complex values lie as real part, then imaginary part, so each frequency takes two words.
      v.push_back(static_cast<float>(2.0 * std::cos(d * kPi / 180.0)));
      v.push_back(static_cast<float>(2.0 * std::sin(d * kPi / 180.0)));
    }
    const TransferTable t = table(2, {0.5f, 1.0f, 1.5f}, {0.0f}, v, s2);
    TransferChoice c;
    c.x_axis = 2;
    c.start = 5;
    const Plot p = datran(t, c, 2);
    ASSERT_EQ(p.ierr, 0);
    for (I32 i = 1; i <= 3; ++i) EXPECT_NEAR(p.yv(1, i), 2.0f, 1e-5);
    EXPECT_NEAR(p.yv(2, 1), 170.0f, 1e-3);
    // The angle itself is -175. Adding 360 makes a step of 15 degrees from 170 instead of a drop
    // of 345.
    EXPECT_NEAR(p.yv(2, 2), 185.0f, 1e-3);
    EXPECT_NEAR(p.yv(2, 3), 200.0f, 1e-3);
    // On the Hz axis 1 rad/s becomes 1 / (2 pi), about 0.159.
    EXPECT_NEAR(p.xv(1, 2), 1.0 / (2.0 * kPi), 1e-6);
    EXPECT_EQ(p.text(1), "Ampl. ratio (m/m),    0.0 deg");
    EXPECT_EQ(p.text(2), "Phase angle,    0.0 deg");
  }
  // Non-dimensional roll at w = 1 rad/s: the stored value times g.
  {
    const TransferTable t = table(2, {1.0f}, {0.0f}, {0.5f, -0.25f}, s3);
    TransferChoice c;
    c.amplitude_phase = false;
    c.non_dimensional = true;
    // Degree of freedom 4 is a rotation, and only rotations are scaled by w^2 / g.
    c.dof = 4;
    c.start = 3;
    c.gravity = g;
    const Plot p = datran(t, c, 2);
    ASSERT_EQ(p.ierr, 0);
    // The divisor w^2 / g is 1 / 9.81 here, so 0.5 becomes 4.905.
    EXPECT_NEAR(p.yv(1, 1), 0.5f * 9.81f, 1e-5);
    EXPECT_NEAR(p.yv(2, 1), -0.25f * 9.81f, 1e-5);
    EXPECT_EQ(p.title.substr(0, 38), "Motion transfer function (RAO), X-rot ");
    EXPECT_EQ(p.text(1), "Real value,    0.0 deg");
    EXPECT_EQ(p.text(2), "Imaginary value,    0.0 deg");
  }
  // Three directions give six curves; real and imaginary parts: curves 1 and 2 are the first
  // direction's, the direction varying fastest in the stored values.
  {
    std::vector<float> v;
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= 3; ++j) {
        // The value names its own place: 21 belongs to frequency 2 and direction 1. The imaginary
        // part is its negative, so a mix-up of parts, directions or frequencies shows at once.
        v.push_back(static_cast<float>(10 * i + j));
        v.push_back(static_cast<float>(-(10 * i + j)));
      }
    }
    const TransferTable t = table(2, {0.5f, 1.0f}, {0.0f, rad(30), rad(60)}, v, s4);
    TransferChoice c;
    c.amplitude_phase = false;
    c.start = 6;
    const Plot p = datran(t, c, 6);
    ASSERT_EQ(p.ierr, 0);
    EXPECT_EQ(p.yv(1, 1), 11.0f);
    EXPECT_EQ(p.yv(1, 2), 21.0f);
    EXPECT_EQ(p.yv(2, 1), -11.0f);
    EXPECT_EQ(p.yv(2, 2), -21.0f);
    EXPECT_EQ(p.yv(3, 1), 12.0f);
    // Curve 6 is the imaginary part of the third direction, and its second point belongs to
    // frequency 2: -(10 x 2 + 3).
    EXPECT_EQ(p.yv(6, 2), -23.0f);
    EXPECT_EQ(p.text(3), "Real value,   30.0 deg");
    // Element 3k - 3, counted from 0, is the point count at the head of curve k's three integers.
    for (I32 k = 1; k <= 6; ++k) EXPECT_EQ(p.icurve.at(static_cast<std::size_t>(3 * k - 3)), 2);
  }
  // Kind 1 at 30 degrees, degree of freedom 1: the unit of the run in a squeezed text.
  {
    const TransferTable t = table(1, {0.5f}, {rad(30)}, {3.0f, 4.0f}, s5);
    TransferChoice c;
    c.start = 3;
    const Plot p = datran(t, c, 2);
    ASSERT_EQ(p.ierr, 0);
    EXPECT_EQ(p.text(1), "Ampl. ratio (kN/m) 30.0 deg");
    EXPECT_EQ(p.text(2), "Phase angle,   30.0 deg");
    // The value 3 + 4i has amplitude 5 and a phase of about 53.13 degrees.
    EXPECT_NEAR(p.yv(1, 1), 5.0f, 1e-6);
    EXPECT_NEAR(p.yv(2, 1), std::atan2(4.0, 3.0) * 180.0 / kPi, 1e-4);
    EXPECT_EQ(p.title.substr(0, 34), "1. order wave excitation, X-force ");
  }
}

TEST_F(TransferPlots, CurvesThatDoNotFitOrValuesOutsideTheDataAreRefused) {
  std::vector<float> s;
  const TransferTable t = table(3, {0.5f, 1.0f}, {0.0f}, {1.0f, 2.0f}, s);
  TransferChoice c;
  c.start = 5;  // the last value would lie one word beyond the data
  Plot p = datran(t, c, 1);
  EXPECT_EQ(p.ierr, -1);
  c.start = 3;
  // Words 3 and 4 both lie inside the five words of data, so only the count can cause this
  // refusal: one direction of real values makes one curve, not two.
  p = datran(t, c, 2);  // a curve count that is not the table's
  EXPECT_EQ(p.ierr, -1);
}

// The plot editor's answers that draw the curves `params` on the screen and leave.
std::string view(const std::string& params) { return params + "\n\n\n\n1\n0\n"; }

class TransferDialogue : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    install_graphics_device(&rec_);
    // The free pointer is read once the base fixture is ready and before any dialogue runs;
    // expect_released compares against it.
    free_ = DMSGET(s_.iwa(), dms::kPointers, dms::kFreePointer.position());
  }
  void TearDown() override {
    // The recorder is a member of this fixture, so it has to be taken out before it is destroyed,
    // or the graphics package would keep a pointer to a dead object.
    install_graphics_device(nullptr);
    FolderConsoleTest::TearDown();
  }
  I32 pltran(const TransferTable& t, std::span<const I32> starts, std::span<const I32> flags,
             const std::string& answers) {
    // The answers must be waiting before PLTRAN starts, since it runs through its whole dialogue
    // in one call.
    type(answers);
    I32 ifile = 0, iresu = 0, ierr = 0;
    PLTRAN(s_.iwa(), t, starts, flags, plot_, ifile, iresu, 6, 6, ierr);
    return ierr;
  }
  void expect_released() {
    for (I32 a = 101; a <= 105; ++a) EXPECT_EQ(DMSINF(s_.iwa(), a, 3), 0) << a;
    // A pointer back at its old place shows that the dialogue gave back the space it took, also
    // after a refusal or an early end.
    EXPECT_EQ(DMSGET(s_.iwa(), dms::kPointers, dms::kFreePointer.position()), free_);
  }
  // The y values of each recorded PLOTAB call, in drawing order, so that y[0] is the first curve
  // drawn.
  std::vector<std::vector<float>> drawn_y() const {
    std::vector<std::vector<float>> y;
    for (const GraphicsCall& c : rec_.calls_of(GraphicsEntry::PLOTAB)) y.push_back(c.y);
    return y;
  }

  body_store_test::BodyStorage s_;
  RecordingGraphicsDevice rec_;
  PlotDevices plot_;
  I32 free_ = 0;
};

TEST_F(TransferDialogue, DriftDampingCoefficientsByTheirIndexes) {
  // Two frequencies, two directions, nine coefficients of four values each: coefficient c holds
  // 100 c + the value's place.
  std::vector<float> v = {0.5f, 1.0f, 0.0f, rad(90)};
  std::array<I32, 9> starts{};
  const View1<I32> start(starts);
  for (I32 c = 1; c <= 9; ++c) {
    // The size before the values are added, plus one, is the position of the coefficient's first
    // value: 5 for coefficient 1, 9 for coefficient 2, 37 for coefficient 9.
    start(c) = static_cast<I32>(v.size()) + 1;
    for (I32 k = 1; k <= 4; ++k) v.push_back(static_cast<float>(100 * c + k));
  }
  TransferTable t;
  t.kind = 9;
  t.ndir = 2;
  t.nfreq = 2;
  t.data = v;
  // 1 3 and 4 1 are asked again; 6 6 is coefficient 9, 2 1 coefficient 2.
  const I32 ierr = pltran(t, starts, starts,
                          "1\n1 3\n4 1\n6 6\n" + view("1 2") + "2 1\n" + view("1 2") + "0 0\n");
  EXPECT_EQ(ierr, 0) << output();
  // Index 6 counts as the third, and the first index runs fastest: 6 6 is 3 + 3 (3 - 1) = 9, and 2
  // 1 is 2 + 3 (1 - 1) = 2.
  EXPECT_TRUE(shown("Wave drift damping coefficient B66")) << output();
  EXPECT_TRUE(shown("Wave drift damping coefficient B21"));
  EXPECT_FALSE(shown("coefficient B13"));
  EXPECT_FALSE(shown("coefficient B41"));
  const auto y = drawn_y();
  // Two coefficients were plotted, each with one curve per direction.
  ASSERT_EQ(y.size(), 4u);
  // Direction j of frequency i at (i - 1) 2 + j.
  EXPECT_EQ(y[0], (std::vector<float>{901.0f, 903.0f}));
  EXPECT_EQ(y[1], (std::vector<float>{902.0f, 904.0f}));
  EXPECT_EQ(y[2], (std::vector<float>{201.0f, 203.0f}));
  EXPECT_EQ(y[3], (std::vector<float>{202.0f, 204.0f}));
  expect_released();
}

TEST_F(TransferDialogue, QtfDiagonalOfOneDirectionPair) {
  // Three directions, each pair of them; two frequencies, the diagonal only. Pair (3, 3) is the
  // sixth direction pair, so its values of frequency 1 and 2 are entries 11 and 12.
  std::vector<float> v = {0.5f, 1.0f, 0.0f, rad(30), rad(60)};
  const I32 s = static_cast<I32>(v.size()) + 1;
  // Six direction pairs, two frequencies and two words per complex value make 24 words.
  v.resize(v.size() + 24, 0.0f);
  View1<float> w(v);
  // Entry 11 begins 2 (11 - 1) = 20 words after the start, entry 12 two words later.
  w(s + 20) = 3.0f;
  w(s + 21) = 4.0f;
  w(s + 22) = 6.0f;
  w(s + 23) = 8.0f;
  TransferTable t;
  t.kind = 4;
  t.ndir = 3;
  t.ndirx = 3;
  t.nfreq = 2;
  t.nfreq2 = 1;
  t.mode = 0;
  t.data = v;
  const std::array<I32, 6> starts = {s, s, s, s, s, s};
  // Only degree of freedom 1 is marked as present.
  const std::array<I32, 6> flags = {1, 0, 0, 0, 0, 0};
  // Real and imaginary parts; the single answer 3 is the pair (3, 3).
  EXPECT_EQ(pltran(t, starts, flags, "N\n1\n3\n\n1\n" + view("1 2") + "0\n"), 0) << output();
  EXPECT_TRUE(shown("Real value,   60.0 deg   60.0 deg")) << output();
  EXPECT_TRUE(shown("Diagonal QTF X-force"));
  const auto y = drawn_y();
  ASSERT_EQ(y.size(), 2u);
  // The real parts of entries 11 and 12 form the first curve, their imaginary parts 4 and 8 the
  // second.
  EXPECT_EQ(y[0], (std::vector<float>{3.0f, 6.0f}));
  EXPECT_EQ(y[1], (std::vector<float>{4.0f, 8.0f}));
  expect_released();
  // An empty first answer: no plot, nothing defined.
  rec_.clear();
  clear_output();
  EXPECT_EQ(pltran(t, starts, flags, "N\n1\n\n"), 0);
  EXPECT_FALSE(shown("Degree of freedom"));
  EXPECT_TRUE(rec_.calls().empty());
  expect_released();
}

TEST_F(TransferDialogue, DefaultDegreeOfFreedomFollowsTheLastOneEntered) {
  // Motion transfer functions of one direction and frequency; degree of freedom 3 absent.
  const std::vector<float> v = {1.0f, 0.0f, 1.0f, 0.0f};
  TransferTable t;
  t.kind = 2;
  t.ndir = 1;
  t.nfreq = 1;
  t.data = v;
  // One frequency and one direction come first, so the single complex value is in words 3 and 4;
  // all six degrees of freedom share it.
  const std::array<I32, 6> starts = {3, 3, 3, 3, 3, 3};
  const std::array<I32, 6> flags = {1, 1, 0, 1, 1, 1};
  // The text must match the prompt blank for blank, and it fits one-digit defaults only. The
  // default is the number last typed plus one, even if that number was refused: 3 is absent here,
  // yet 4 is offered next.
  const auto offered = [](int d) {
    return "Degree of freedom (0: End)           (                " + std::to_string(d) + " ) :";
  };
  EXPECT_EQ(pltran(t, starts, flags, "Y\nY\n1\n3\n0\n"), 0) << output();
  EXPECT_TRUE(shown(offered(1))) << output();
  EXPECT_TRUE(shown(offered(4))) << output();
  clear_output();
  EXPECT_EQ(pltran(t, starts, flags, "Y\nY\n1\n6\n" + view("1 2") + "0\n"), 0) << output();
  EXPECT_TRUE(shown(offered(7))) << output();
  EXPECT_TRUE(shown("Motion transfer function (RAO), Z-rot"));
  expect_released();
}

TEST_F(TransferDialogue, MoreDirectionsThanThePlotTextsHoldAreRefused) {
  // 73 directions of complex values would need 146 curves.
  std::vector<float> v(1 + 73 + 2 * 73, 0.0f);
  v.at(0) = 1.0f;
  TransferTable t;
  t.kind = 2;
  t.ndir = 73;
  t.nfreq = 1;
  t.data = v;
  const std::array<I32, 6> starts = {75, 75, 75, 75, 75, 75};
  const std::array<I32, 6> flags = {1, 1, 1, 1, 1, 1};
  EXPECT_EQ(pltran(t, starts, flags, "Y\nY\n1\n1\n"), 0);
  // Complex values need two curves per direction, and 145 / 2 rounds down to 72.
  EXPECT_TRUE(shown("  73 directions, at most  72 can be plotted.")) << output();
  EXPECT_FALSE(shown("Degree of freedom"));
  EXPECT_TRUE(rec_.calls().empty());
  expect_released();
  // 72 directions fit.
  t.ndir = 72;
  clear_output();
  // The answer 0 ends the dialogue at the degree-of-freedom question; reaching that question shows
  // that the directions were accepted.
  EXPECT_EQ(pltran(t, starts, flags, "Y\nY\n1\n0\n"), 0);
  EXPECT_TRUE(shown("Degree of freedom")) << output();
  expect_released();
  // Real values: 146 directions are refused, 145 fit.
  t.kind = 3;
  t.ndir = 146;
  // Real values take one word each and one curve per direction, so the full limit of 145 applies.
  std::vector<float> r(1 + 146 + 146, 0.0f);
  r.at(0) = 1.0f;
  t.data = r;
  clear_output();
  EXPECT_EQ(pltran(t, starts, flags, "1\n1\n"), 0);
  EXPECT_TRUE(shown(" 146 directions, at most 145 can be plotted.")) << output();
  expect_released();
  t.ndir = 145;
  clear_output();
  EXPECT_EQ(pltran(t, starts, flags, "1\n0\n"), 0);
  EXPECT_TRUE(shown("Degree of freedom")) << output();
  expect_released();
  // A QTF plot takes at most 55 direction pairs.
  t.kind = 4;
  t.ndir = 2;
  t.ndirx = 2;
  std::string pairs;
  // The same pair is typed 56 times; repeats are counted one by one, and the empty line after them
  // closes the list.
  for (int k = 1; k <= 56; ++k) pairs += "1 2\n";
  clear_output();
  EXPECT_EQ(pltran(t, starts, flags, "Y\n1\n" + pairs + "\n1\n"), 0);
  EXPECT_TRUE(shown("  56 direction pairs, at most  55 can be plotted.")) << output();
  EXPECT_FALSE(shown("Degree of freedom"));
  expect_released();
}

}  // namespace
}  // namespace orva::transfer_plots
