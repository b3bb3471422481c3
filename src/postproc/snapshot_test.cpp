/*
 * Runs the snapshot dialog and its channel lookup on a small store and checks the selected
 * channels, the status and the printed messages. SetUp opens the store and the print file and
 * pipes the console input; a test then calls system() to build bodies, curves and channel tables,
 * types its answers and calls the routine. The dialog leaves its selection in arrays 900 and 901,
 * which ridsns() defines beforehand. print_file() comes after the last call that prints, because
 * it closes the print unit.
 */
#include "postproc/snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "postproc/body_geometry.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace orva::snapshot_test {
namespace {

using I32 = std::int32_t;
namespace ns = ORVA_NAMESPACE;
namespace sy = sysdb::isys;
constexpr I32 kGroups = dynarr::kChannelGroups;

// Channel tables of NBDY bodies (and the origin) with the stored groups given, and one body
// curve each, in a store of the test's own; the dialog answered by the test.
class SnapshotTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    store_.open(ierr);
    ASSERT_EQ(ierr, 0);
    FILOPN("print.lis", lpu_, 1, 10, 1, 0, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    input_from_pipe();
  }
  // Bodies of the given types; body b stores group `group` with the component codes given.
  void system(const std::vector<I32>& types, I32 group, const std::vector<I32>& codes) {
    I32 ierr = 0;
    const I32 nbdy = static_cast<I32>(types.size());
    store_.bodies(nbdy, 180, 10, ierr);
    RESET_MAP();
    INIT_MAP(ns::kNamespaceCount, ierr);
    const auto shape = View1{ns::kShapes}(ns::kBodies);
    INIT_NAMESPACE(ns::kBodies, nbdy, shape.nwchid, shape.nint, ierr);
    for (I32 b = 1; b <= nbdy; ++b) {
      I32 id = 0;
      ADD_ID("B" + std::to_string(b), id, ns::kBodies, ierr);
      sysdb::record(sysdb::kbdy::kLayout, store_.array<I32>(sysdb::ipdms::KBDY), b, 180)(
          sysdb::kbdy::IBDTYP) = View1<const I32>(types)(b);
    }
    const View1<I32> idcurv = store_.define<I32>(bodygeom::kCurvePointers, nbdy + 1, ierr);
    const View1<I32> idpnt = store_.define<I32>(bodygeom::kPointPointers, nbdy + 1, ierr);
    store_.define<float>(bodygeom::kPoints, 6 * nbdy, ierr);
    // One curve per body and two points per curve: body b owns curve b with points 2b - 1 and 2b,
    // hence the six coordinates per body.
    for (I32 k = 1; k <= nbdy + 1; ++k) {
      idcurv(k) = k;
      idpnt(k) = 2 * k - 1;
    }
    // Each group of a body has two words, the number of its codes and the 1-based place of the
    // first one in ichst. With six codes per body, body 2 gets the pair (6, 7).
    const View1<I32> table = store_.define<I32>(dynarr::kChannelTable, 2 * kGroups * (nbdy + 1),
                                                ierr);
    const I32 n = static_cast<I32>(codes.size());
    const View1<I32> ichst = store_.define<I32>(dynarr::kComponentCodes, n * nbdy, ierr);
    for (I32 b = 1; b <= nbdy; ++b) {
      table(2 * ((b - 1) * kGroups + group) - 1) = n;
      table(2 * ((b - 1) * kGroups + group)) = (b - 1) * n + 1;
      for (I32 j = 1; j <= n; ++j) ichst((b - 1) * n + j) = View1<const I32>(codes)(j);
    }
    ASSERT_EQ(ierr, 0);
  }
  SnapshotRun run() { return {store_.iwa(), ipdms_, key_, kGroups, true, "SYS", "INI"}; }
  I32 ridsns(const std::string& answers, SnapshotChoice& c) {
    type(answers);
    I32 ifile = 1, iresu = 0, ierr = 7;
    // Room for all six components of every body, however few the dialog selects; only the first
    // nchan words of array 900 are then compared.
    for (const I32 a : {900, 901}) {
      I32 st = 0;
      store_.define<I32>(a, 6 * store_.nbdy(), st);
    }
    RIDSNS(run(), c, ifile, iresu, 1, kConsole, lpu_, ierr);
    return ierr;
  }
  std::vector<I32> ints(I32 a, I32 n) {
    const View1<I32> v = store_.array<I32>(a);
    return {v.begin(), v.begin() + n};
  }
  std::string print_file() {
    // Closing the unit brings the printed text to the file before it is read.
    units().close(lpu_);
    return read_file("print.lis");
  }

  static constexpr I32 kConsole = 6;
  test_store::TestStore store_{400000};
  std::vector<I32> ipdms_ = std::vector<I32>(1000, 0);
  std::array<I32, keyed::kKeyWords> key_{};
  I32 lpu_ = ISETMC(mc::kPrintUnit);
};

TEST_F(SnapshotTest, ChannelOfAComponent) {
  system({1}, 29, {1});  // body 1 named "B1"
  // Codes of one body's group 29: x, y, z, then yaw only.
  const std::vector<I32> table = [] {
    std::vector<I32> t(2 * kGroups * 2, 0);
    View1<I32> v(t);
    // Four codes from place 11 on, so that a result counted from the start of the group (1 to 4)
    // differs from the place in the whole code list (11 to 14).
    v(2 * 29 - 1) = 4;
    v(2 * 29) = 11;
    return t;
  }();
  std::vector<I32> codes(20, 0);
  View1<I32> c(codes);
  c(11) = 1;
  c(12) = 2;
  c(13) = 3;
  c(14) = 16;
  struct Case {
    I32 comp, group, result, status;
  };
  // Component 6 is found at place 14 through code 16. Status -2 means the response is not stored,
  // either because the group lacks the component (4) or because it has no codes at all (30); -1
  // means a group outside 29 to 33.
  for (const Case& k : std::vector<Case>{{1, 29, 11, 0}, {3, 29, 13, 0}, {6, 29, 14, 0},
                                         {4, 29, 0, -2}, {1, 30, 0, -2}, {1, 28, 0, -1}}) {
    // The presets of result and ierr differ from every expected value, so a call that leaves
    // either unset fails.
    I32 result = -5, ifile = 1, iresu = 0, ierr = 7;
    IDCHCK(k.comp, k.group, 1, kGroups, table, codes, result, 1, ifile, iresu, 0, lpu_, ierr);
    EXPECT_EQ(result, k.result) << k.comp << " " << k.group;
    EXPECT_EQ(ierr, k.status) << k.comp << " " << k.group;
  }
  const std::string print = print_file();
  EXPECT_NE(print.find("NO RESPONSE STORED FOR RESPONSE: \nGLOBAL POSITION TIME SERIES "
                       "X-ROTATION\n    1   B1      \n"),
            std::string::npos)
      << print;
  EXPECT_NE(print.find("29 <= IRESP <= 33, IRESP =    28"), std::string::npos);
}

TEST_F(SnapshotTest, ABodyOfThreeDegreesOfFreedomGetsOnlyTranslations) {
  // Body 1 of type 3 stores x, y, z and the rotations; body 2 (type 1) the same.
  system({3, 1}, 29, {1, 2, 3, 4, 5, 6});
  SnapshotChoice c;
  // Dynamic snapshot, projection X-Y, all bodies.
  ASSERT_EQ(ridsns("2\n3\n0\n", c), 0) << output();
  EXPECT_EQ(c.modres, 3);
  EXPECT_EQ(c.iproj, 3);
  EXPECT_EQ(c.nchan, 7);
  // Body 1: x, y; body 2: x, y and its three rotations (series 7, 8, 10, 11, 12).
  EXPECT_EQ(ints(900, 7), (std::vector<I32>{1, 2, 7, 8, 10, 11, 12}));
  // Array 901 gives, for each body and component, the place in array 900, or 0 for none; array 900
  // gives the stored series. The last rotation of body 2 has 901(12) = 7 and 900(7) = 12, the
  // sixth series after the six of body 1. z is 0 for both bodies in the X-Y projection.
  EXPECT_EQ(ints(901, 12), (std::vector<I32>{1, 2, 0, 0, 0, 0, 3, 4, 0, 5, 6, 7}));
  EXPECT_EQ(c.title, "XY  snapshot                    ");
}

TEST_F(SnapshotTest, ASingleBodyWithoutPositionChannelsFails) {
  // Body 1 stores only its accelerations (group 30); the snapshot of body 1 from the dynamic
  // run, in X-Y, fails in its dialog and gives its arrays back.
  system({1}, 30, {1, 2, 3});
  type("2\n3\n1\n");
  I32 ifile = 1, iresu = 0, ierr = 7;
  // Called directly, since ridsns() would define arrays 900 and 901 itself, and their pointers
  // must be 0 after the failure.
  SNAPSH(run(), ifile, iresu, 1, kConsole, TestPrintTable{}, lpu_, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(View1<const I32>(ipdms_)(900), 0);
  EXPECT_EQ(View1<const I32>(ipdms_)(901), 0);
  // Each level adds its own message: the reason from the dialog, then the return from RIDSNS, then
  // SNAPSH with the status it hands back.
  const std::string print = print_file();
  EXPECT_NE(print.find(" *** ERROR INPUT, NO RESPONSE STORED FOR THIS BODY\n"), std::string::npos)
      << print;
  EXPECT_NE(print.find(" *** ERROR RETURN FROM ROUTINE - RIDSNS\n"), std::string::npos);
  EXPECT_NE(print.find(" *** ERROR RETURN FROM ROUTINE - SNAPSH\n"
                       " *** AT OR NEAR LABEL  310, IERR =   -1   ***\n"),
            std::string::npos)
      << print;
}

TEST_F(SnapshotTest, ASystemWithoutGeometryHasNothingToShow) {
  system({1}, 29, {1, 2, 3});
  // The end pointer of body 1 now equals its start pointer, 1, so the only body has 1 - 1 = 0
  // curves.
  store_.array<I32>(bodygeom::kCurvePointers)(2) = 1;
  SnapshotChoice c;
  EXPECT_EQ(ridsns("1\n3\n", c), -1);
  EXPECT_NE(print_file().find("NO GEOMETRIC DATA TO GIVE ANY SNAPSHOT STORED"), std::string::npos);
}

}  // namespace
}  // namespace orva::snapshot_test
