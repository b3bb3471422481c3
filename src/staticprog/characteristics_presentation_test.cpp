#include "staticprog/characteristics_presentation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/units.h"
#include "base/views.h"
#include "base/work_array.h"
#include "dialogue/dialogue_test_support.h"
#include "plotting/testing/graphics_recorder.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/test_store_fixture.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"

namespace orva::characteristics_presentation_test {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
constexpr I32 kPrintUnit = 4;
constexpr I32 kNikbdy = 220;
constexpr I32 kRecordWords = 40;

// BARGE holds three elements: a force-elongation element (distances 0, 10, 20, forces 0,
// 1000, 2000, end point at z = -5), a fender of two points and a computed catenary line of
// three distances (the first 0.005) at the vertical distances 40 and 60. BUOY holds none.
class CharacteristicsTest : public testing::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    ASSERT_EQ(units().open(kPrintUnit, "print.lis", {}), 0);
    I32 ierr = 0;
    store_.open(ierr, 200, test_store::TestStore::kIsysWords, 0, kPrintUnit);
    key_ = layout::record_view(sy::kLayout, store_.array<I32>(sysdb::ipdms::ISYS));
    key_(sy::NFIXBD) = 200;
    key_(sy::NBDY) = 2;
    key_(sy::NIKBDY) = kNikbdy;
    key_(sy::MAXELM) = 3;
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    I32 n = 0;
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2,
                   ORVA_NAMESPACE::kShapes.at(ORVA_NAMESPACE::kBodies - 1).nwchid, 0, ierr);
    ADD_ID("BARGE", n, ORVA_NAMESPACE::kBodies, ierr);
    ADD_ID("BUOY", n, ORVA_NAMESPACE::kBodies, ierr);
    const View1<I32> kbdy = place(ip::KBDY, 2 * kNikbdy);
    layout::record_view(sysdb::kbdy::kLayout, kbdy)(sysdb::kbdy::NELM) = 3;
    for (I32 e = 1; e <= 3; ++e) {
      kbdy(200 + e) = (e - 1) * kRecordWords + 1;
      kbdy(203 + e) = (e - 1) * kRecordWords + 1;
    }
    const View1<I32> k = place(ip::KELM, 3 * kRecordWords);
    place(ip::RELM, 3 * kRecordWords);
    const View1<float> r = relm();
    k(1) = 1;
    k(4) = 3;
    k(5) = 1;
    r(14) = -5.0f;
    for (I32 j = 1; j <= 3; ++j) {
      r(15 + j) = 10.0f * static_cast<float>(j - 1);
      r(19 + j) = 1000.0f * static_cast<float>(j - 1);
    }
    k(kRecordWords + 1) = 2;
    k(kRecordWords + 4) = 2;
    r(kRecordWords + 39) = 0.0f;
    r(kRecordWords + 40) = 0.5f;
    r(kRecordWords + 41) = 0.0f;
    r(kRecordWords + 42) = 300.0f;
    const I32 c = 2 * kRecordWords;
    k(c + 1) = 4;
    k(c + 4) = 3;
    k(c + 5) = 2;
    r(c + 14) = -100.0f;
    const std::vector<float> d = {0.005f, 50.0f, 100.0f}, v = {40.0f, 60.0f},
                             t = {10.0f, 500.0f, 1000.0f, 20.0f, 600.0f, 2000.0f};
    for (I32 j = 1; j <= 3; ++j) r(c + 14 + j) = View1{d}(j);
    for (I32 j = 1; j <= 2; ++j) r(c + 17 + j) = View1{v}(j);
    for (I32 j = 1; j <= 6; ++j) r(c + 19 + j) = View1{t}(j);
    // Angles: 0 but for the last point of the first curve (tan = 3/4).
    r(c + 31 + 3) = 0.6435011f;
    ASSERT_EQ(ierr, 0);
    free_ = DMSGET(iwa(), dms::kPointers, dms::kFreePointer.position());
  }

  View1<I32> place(I32 array, I32 n) {
    I32 ierr = 0;
    const View1<I32> v = store_.define<I32>(array, n, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  }
  std::span<I32> iwa() { return store_.iwa(); }
  View1<float> relm() { return dms::array_view<float>(iwa(), ip::RELM); }
  std::string print() {
    units().flush(kPrintUnit);
    return read_file("print.lis");
  }
  I32 chaplt(const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    CHAPLT(iwa(), plot_, ifile_, iresu_, kConsoleOutput, kPrintUnit, ierr);
    return ierr;
  }
  // The element's arrays are released and every word from the free pointer on is zero.
  void expect_released() {
    for (I32 a = 111; a <= 115; ++a) EXPECT_EQ(DMSINF(iwa(), a, 3), 0) << a;
    EXPECT_EQ(DMSGET(iwa(), dms::kPointers, dms::kFreePointer.position()), free_);
    const View1<I32> words{iwa()};
    for (I32 w = free_; w <= words.size(); ++w) ASSERT_EQ(words(w), 0) << w;
  }

  test_store::TestStore store_{20000};
  layout::RecordOf<sy::kLayout, I32> key_;
  I32 free_ = 0;
  PlotDevices plot_;
  I32 ifile_ = 0, iresu_ = 0;
};

// Answers that keep the plot editor's three titles and leave it.
const std::string kLeaveEditor = "\n\n\n0\n";

TEST_F(CharacteristicsTest, DefaultElementRunsThroughTheBodyThenLeavesIt) {
  const std::vector<I32> before(iwa().begin(), iwa().end());
  EXPECT_EQ(
      chaplt("Y\n\n" + kLeaveEditor + "N\n\n" + kLeaveEditor + "N\n\n1\n" + kLeaveEditor + "N\n\n"),
      0)
      << output();
  EXPECT_TRUE(shown("Plot characteristics of BARGE"));
  EXPECT_FALSE(shown("Plot characteristics of BUOY"));
  EXPECT_TRUE(shown("Char. of elem.  1. (Force-elong.)"));
  EXPECT_TRUE(shown("Char. of elem.  2. (Fender)"));
  EXPECT_TRUE(shown("Char. of elem.  3. (Catenary line)"));
  EXPECT_TRUE(shown("Print characteristics ? (N)"));
  EXPECT_EQ(print(), "");
  expect_released();
  // The system data base is as it was.
  for (const I32 a : {ip::KELM, ip::RELM}) {
    const dms::Extent x = dms::array_extent(iwa(), a);
    for (std::int64_t w = x.first; w < x.first + x.nwords; ++w) {
      ASSERT_EQ(View1{iwa()}(static_cast<I32>(w)), View1{before}(static_cast<I32>(w)));
    }
  }

  // Without elements in the system nothing is asked.
  key_(sy::MAXELM) = 0;
  clear_output();
  EXPECT_EQ(chaplt(""), 0);
  EXPECT_EQ(output(), "");
}

TEST_F(CharacteristicsTest, ForceElongationAndFenderPrintTwoColumnsUnderTheFullHeading) {
  EXPECT_EQ(chaplt("Y\n\n" + kLeaveEditor + "Y\n\n" + kLeaveEditor + "Y\n0\n"), 0) << output();
  const std::string frame = "     " + std::string(53, '=') + "\n";
  const std::string heading =
      " \n"
      "     Distance   Tot.Force   Hor.Force   Ver.Force   Angle\n"
      "       (L)         (F)         (F)         (F)      (DEG)\n"
      "     --------- ----------- ----------- ----------- ------\n"
      " \n";
  const std::string head = " \n \n" + frame + "       Characteristics for BARGE\n";
  const std::string element1 = head + "       Element no.  1. (Force-elong.)\n" + frame + " \n" +
                               "     Vertical position Z =   -5.00\n" + heading +
                               "        0.00         0.0\n"
                               "       10.00      1000.0\n"
                               "       20.00      2000.0\n";
  const std::string element2 = head + "       Element no.  2. (Fender)\n" + frame + " \n" + frame +
                               heading +
                               "        0.00         0.0\n"
                               "        0.50       300.0\n";
  EXPECT_EQ(print(), element1 + element2);
  // The same tables on the screen, each followed by its note.
  EXPECT_TRUE(shown(element2 + "\n  Element no.  2 written to file.\n")) << output();
  expect_released();
}

TEST_F(CharacteristicsTest, LineFromAlmostZeroDistanceIsPlottedFromItsSecondPoint) {
  RecordingGraphicsDevice rec;
  install_graphics_device(&rec);
  sw(vsw::IWAIT) = 1;
  set_unit_names("m", "s", "Mg");
  // All eight curves in view; the table printed with one pause on the screen.
  EXPECT_EQ(chaplt("Y\n3\n1 2 3 4 5 6 7 8\n\n\n\n1\n0\nY\n\n0\n"), 0) << output();
  const std::vector<GraphicsCall> curves = rec.calls_of(GraphicsEntry::PLOTAB);
  ASSERT_EQ(curves.size(), 8u);
  for (const GraphicsCall& c : curves) EXPECT_EQ(c.x, (std::vector<float>{50.0f, 100.0f}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{500.0f, 1000.0f}));  // total, Z = -60
  EXPECT_EQ(curves[1].y, (std::vector<float>{600.0f, 2000.0f}));  // total, Z = -40
  EXPECT_FLOAT_EQ(curves[2].y[1], 800.0f);                        // horizontal
  EXPECT_FLOAT_EQ(curves[4].y[1], 600.0f);                        // vertical
  EXPECT_NEAR(curves[6].y[1], 36.87f, 0.01f);                     // angle in degrees
  // The curves' names, listed for the choice, are the Y-axis titles of curves plotted alone:
  // each says its unit in the system's units (kN with the megagram), the angle's too.
  for (const char* name : {"Total force (kN), Z =  -60.00", "Horizontal force (kN), Z =  -40.00",
                           "Vertical force (kN), Z =  -60.00", "Line angle (deg), Z =  -40.00"}) {
    EXPECT_TRUE(shown(name)) << name << "\n" << output();
  }
  // Every point is printed, the first included.
  const std::string p = print();
  EXPECT_NE(p.find("     Vertical position Z =  -60.00\n"), std::string::npos) << p;
  EXPECT_NE(p.find("\n        0.00        10.0        10.0         0.0       0.0\n"),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("\n      100.00      1000.0       800.0       600.0      36.9\n"),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("     Vertical position Z =  -40.00\n"), std::string::npos);
  const std::string screen = output();
  const std::size_t pause = screen.find("Press <return> to continue");
  EXPECT_NE(pause, std::string::npos) << screen;
  EXPECT_EQ(screen.find("Press <return> to continue", pause + 1), std::string::npos);
  expect_released();
}

TEST_F(CharacteristicsTest, ElementsOutsideTheBodyOrItsRecordAreRefused) {
  // With the range check off an element number beyond the body's would read another record.
  sw(vsw::IRCK) = 0;
  EXPECT_EQ(chaplt("Y\n4\n"), -1);
  EXPECT_NE(print().find("CHAPLT"), std::string::npos);
  EXPECT_NE(print().find("LABEL 4000"), std::string::npos);
  expect_released();
  // A characteristic longer than the element's record.
  View1<I32>(dms::array_view<I32>(iwa(), ip::KELM))(2 * kRecordWords + 4) = 30;
  EXPECT_EQ(chaplt("Y\n3\n"), -1);
  expect_released();
}

TEST_F(CharacteristicsTest, AStoreTooFullForTheCurvesReleasesWhatItTook) {
  // Room for the curve table of element 1 (3 words) but not for its X values (4 words).
  const I32 room = DMSGET(iwa(), dms::kPointers, dms::kWorkSize.position()) - free_ + 1;
  I32 start = 0, ierr = 0;
  DMSDEF(iwa(), 120, room - 5, 1, 0, ierr);
  DMSALC(iwa(), 120, start, 0, ierr);
  ASSERT_EQ(ierr, 0);
  const I32 full = DMSGET(iwa(), dms::kPointers, dms::kFreePointer.position());
  EXPECT_EQ(chaplt("Y\n1\n"), -1);
  const std::string p = print();
  EXPECT_NE(p.find("REQUESTED STORAGE FOR ARRAY   112"), std::string::npos) << p;
  EXPECT_NE(p.find("LABEL  200"), std::string::npos) << p;
  EXPECT_EQ(DMSINF(iwa(), 111, 3), 0);
  EXPECT_EQ(DMSGET(iwa(), dms::kPointers, dms::kFreePointer.position()), full);
  // With the room back the element is shown again.
  DMSREL(iwa(), 120);
  EXPECT_EQ(chaplt("Y\n1\n" + kLeaveEditor + "N\n0\n"), 0);
  expect_released();
}

}  // namespace
}  // namespace orva::characteristics_presentation_test
