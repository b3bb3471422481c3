/*
 * Drives REGEOM on small system description files written into the test folder and compares the
 * pointer and point arrays, the error labels and the printed messages with expected values. The
 * fixture owns the store, the IPDMS index and the print file, and starts them afresh through
 * fresh(). A test normally goes through regeom(), which writes the file and then runs call();
 * afterwards it reads the arrays from the store or the text from the print file. Reading the print
 * file closes its unit, so it comes last, and fresh() is needed before another run.
 */
#include "postproc/body_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/id_map.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::body_geometry_test {
namespace {

using I32 = std::int32_t;
namespace ns = ORVA_NAMESPACE;

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shared barge system with two outline curves of its deck added to its description.
std::string barge_with_geometry() {
  std::string text = read_text(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
  const std::string geometry =
      "BODY GEOM DATA\n"
      "CURV DATA\n"
      "  -50.0  -15.0  0.0\n"
      "   50.0  -15.0  0.0\n"
      "   50.0   15.0  0.0\n"
      "' the deck edge\n"
      "CURV DATA\n"
      "  -50.0  -15.0  -5.0\n"
      "   50.0  -15.0  -5.0\n"
      "   50.0   15.0  -5.0\n"
      "  -50.0   15.0  -5.0\n";
  // The curves go in front of the first mass group, so they fall inside the body's own
  // description. A description without that group would make insert throw.
  const std::size_t at = text.find("BODY MASS DATA");
  text.insert(at, geometry);
  return text;
}

// A store, a print file, and the bodies named in namespace 1; REGEOM in batch mode on the
// default name "sys-BARGE.dat".
class BodyGeometryTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    fresh();
  }
  // A new program in the same folder: store, print file and body names afresh.
  void fresh() {
    restart();
    std::filesystem::remove("print.lis");
    // The start indexes of the previous run are cleared, so that an index found later was set by
    // the run under test.
    std::fill(ipdms_.begin(), ipdms_.end(), 0);
    I32 ierr = 0;
    store_.open(ierr, 1000, 0, 0);
    ASSERT_EQ(ierr, 0);
    FILOPN("print.lis", lpu_, 1, 10, 1, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    name_bodies({"BARGE1"});
  }
  static void name_bodies(const std::vector<std::string>& names) {
    I32 ierr = 0;
    // The map is emptied first, so a test can call this again after SetUp and replace BARGE1 by
    // its own names. The order of the names matters: the n-th name has to match the n-th body
    // group of the file.
    RESET_MAP();
    INIT_MAP(ns::kNamespaceCount, ierr);
    const auto shape = View1{ns::kShapes}(ns::kBodies);
    INIT_NAMESPACE(ns::kBodies, 4, shape.nwchid, shape.nint, ierr);
    for (const std::string& n : names) {
      I32 id = 0;
      ADD_ID(n, id, ns::kBodies, ierr);
    }
    ASSERT_EQ(ierr, 0);
  }
  I32 regeom(const std::string& file, I32 nbdy) {
    write_file("sys-BARGE.dat", file);
    return call(nbdy);
  }
  // The default name is kept ("Change default file name ?" answered no).
  I32 call(I32 nbdy) {
    type("N\n");
    input_from_pipe();
    // ierr starts at 7, a value no test accepts, so a call that left it unset could not pass for
    // success or failure.
    I32 ifile = 2, iresu = 1, ierr = 7;
    REGEOM(store_.work().iv(), store_.work().rv(), ipdms_, "BARGE", "RUN1", nbdy, ifile, iresu, 1, kConsoleOutput, {}, lpu_, ierr);
    return ierr;
  }
  std::vector<I32> ints(I32 number) {
    const View1<I32> v = store_.array<I32>(number);
    return {v.begin(), v.end()};
  }
  std::vector<float> reals(I32 number) {
    const View1<float> v = store_.array<float>(number);
    return {v.begin(), v.end()};
  }
  std::string print_file() {
    // The unit is closed before the file is read, so that all printed text is in it. In the
    // assertions this call stands behind <<, which is evaluated only when the assertion fails.
    units().close(lpu_);
    return read_file("print.lis");
  }
  bool printed(const std::string& text) { return print_file().find(text) != std::string::npos; }
  // The system description unit is closed again after every call.
  static bool description_closed() { return !units().connected(ISETMC(mc::kSystemDescriptionUnit)); }

  static constexpr I32 kConsoleOutput = 6;
  test_store::TestStore store_{200000};
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
  I32 lpu_ = ISETMC(mc::kPrintUnit);
};

// Pointers are 1-based and carry one closing entry. Curve pointers 1, 3 give body 1 the curves 1
// to 2; point pointers 1, 4, 8 give curve 1 the points 1 to 3 and curve 2 the points 4 to 7, hence
// 21 coordinates. The card starting with an apostrophe adds no point.
TEST_F(BodyGeometryTest, TwoCurvesOfTheBargeInFileOrder) {
  ASSERT_EQ(regeom(barge_with_geometry(), 1), 0) << print_file();
  EXPECT_EQ(ints(bodygeom::kCurvePointers), (std::vector<I32>{1, 3}));
  EXPECT_EQ(ints(bodygeom::kPointPointers), (std::vector<I32>{1, 4, 8}));
  EXPECT_EQ(reals(bodygeom::kPoints),
            (std::vector<float>{-50, -15, 0, 50, -15, 0, 50, 15, 0, -50, -15, -5, 50, -15, -5,
                                50, 15, -5, -50, 15, -5}));
  EXPECT_EQ(View1<I32>(ipdms_)(bodygeom::kPoints), dms::array_extent(store_.iwa(), 23).first);
  EXPECT_TRUE(description_closed());
}

TEST_F(BodyGeometryTest, FailuresAtTheirLabels) {
  const std::string barge = barge_with_geometry();
  std::string one_point = barge;
  // Each point card is 20 characters with its line end, so 40 characters take out the second and
  // third points and leave the first curve with one.
  one_point.replace(one_point.find("   50.0  -15.0  0.0\n"), 40, "");
  std::string other_order = barge;
  other_order.replace(other_order.find("BARGE1\n"), 7, "TUG\n");
  struct Case {
    std::string name, file;
    I32 label;
    std::vector<std::string> messages;
  };
  // Cases with an empty message list are checked only for the return code, the routine's name, the
  // label and the closed unit.
  const std::vector<Case> cases = {
      {"first card END", "END\n", 8040,
       {"\n\n *** ERROR ***  FIRST INPUT CARD SHOULD BE : SYST DESC ORVA\n"}},
      {"first card unknown", "BODY MASS DATA\nEND\n", 8040, {}},
      {"a curve of one point", one_point, 440,
       {"\n\n *** ERROR, CURVE NO.   1 CONTAINS ONLY  1 POINTS\n",
        "\n\n *** ERROR,   1 ERRORS DETECTED DURING READING OF SYSTEM DESCRIPTION FILE\n"}},
      {"another body first", other_order, 2100,
       {"\n\n *** ERROR, BODY <TUG     > HAS BEEN FOUND ON SYSFIL\n"
        "            EXPECTED BODY IS <BARGE1  >\n"}},
      {"curves at file level", "SYST DESC ORVA\nCURV DATA\n1 2 3\n4 5 6\nEND\n", 3000,
       {"\n\n *** ERROR, GEOMETRY DATA SHOULD BE READ WITHIN A BODY DESCRIPTION\n"}},
      {"no END", "SYST DESC ORVA\nA title\n", 500, {}},
      {"a curve up to the end of the file", barge.substr(0, barge.find("BODY MASS DATA")), 2600,
       {}},
  };
  for (const Case& c : cases) {
    // Each case needs its own print file, otherwise a label printed by an earlier case would
    // satisfy a later one.
    fresh();
    EXPECT_EQ(regeom(c.file, 1), -1) << c.name;
    const std::string print = print_file();
    for (const std::string& m : c.messages) EXPECT_NE(print.find(m), std::string::npos) << c.name << print;
    EXPECT_NE(print.find("REGEOM"), std::string::npos) << c.name;
    EXPECT_NE(print.find(std::to_string(c.label)), std::string::npos) << c.name << print;
    EXPECT_TRUE(description_closed()) << c.name;
  }
}

TEST_F(BodyGeometryTest, BodiesWithoutGeometryAndGroupsBeyondTheSystem) {
  // Three body groups, the first without geometry, the third beyond a system of two bodies.
  const std::string file =
      "SYST DESC ORVA\nA title\n"
      "BODY DATA SPEC\nA\nBODY MASS DATA\n1 2 3\n"
      "BODY DATA SPEC\nB\nBODY GEOM DATA\nCURV DATA\n0 0 0\n1 0 0\nCURV DATA\n0 1 0\n0 2 0\n"
      "BODY MASS DATA\n1 2 3\n"
      "BODY DATA SPEC\nC\nBODY GEOM DATA\nCURV DATA\n5 5 5\n6 6 6\n"
      "END\n";
  name_bodies({"A", "B"});
  ASSERT_EQ(regeom(file, 2), 0) << print_file();
  // Equal neighbours mean a body without curves: body 1 runs from 1 up to but not including 1,
  // body 2 has curves 1 and 2. The curve of C would have added a further point pointer after 5.
  EXPECT_EQ(ints(bodygeom::kCurvePointers), (std::vector<I32>{1, 1, 3}));
  EXPECT_EQ(ints(bodygeom::kPointPointers), (std::vector<I32>{1, 3, 5}));
  // A system of three bodies whose third is not described: it has no curves either.
  fresh();
  name_bodies({"A", "B", "C"});
  // The text is cut where the group of C begins, and END is put back because a file without it
  // fails.
  const std::string two = file.substr(0, file.find("BODY DATA SPEC\nC")) + "END\n";
  ASSERT_EQ(regeom(two, 3), 0) << print_file();
  EXPECT_EQ(ints(bodygeom::kCurvePointers), (std::vector<I32>{1, 1, 3, 3}));
}

TEST_F(BodyGeometryTest, ACurveInsideABodyButOutsideItsGeometryIsPassedOver) {
  const std::string file =
      "SYST DESC ORVA\nBODY DATA SPEC\nBARGE1\nCURV DATA\n1 2 3\n4 5 6\nEND\n";
  // The curve has two good points, so only its place outside a geometry group can keep it out of
  // the arrays; the call still succeeds.
  ASSERT_EQ(regeom(file, 1), 0) << print_file();
  EXPECT_EQ(ints(bodygeom::kCurvePointers), (std::vector<I32>{1, 1}));
}

TEST_F(BodyGeometryTest, ABadPointCardEndsItsCurveAndFails) {
  std::string file = barge_with_geometry();
  // The replacement is as long as the 19 characters it covers, so only the number itself becomes
  // unreadable and the card layout stays.
  file.replace(file.find("   50.0   15.0  0.0"), 19, "   50.0   x5.0  0.0");
  EXPECT_EQ(regeom(file, 1), -1);
  EXPECT_TRUE(printed("ERRORS DETECTED DURING READING OF SYSTEM DESCRIPTION FILE"));
}

TEST_F(BodyGeometryTest, AMissingFileFailsAtTheOpening) {
  // call() is used directly because regeom() would first write the description file.
  EXPECT_EQ(call(1), -1);
  EXPECT_TRUE(printed("REGEOM"));
}

}  // namespace
}  // namespace orva::body_geometry_test
