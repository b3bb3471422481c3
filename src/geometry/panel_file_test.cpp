#include "geometry/panel_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "geometry/panel_model.h"
#include "geometry/test_panels.h"

namespace orva::panel_file_test {
namespace {

namespace tp = testing_panels;
using Force = std::array<double, 6>;
using Pose6 = std::array<double, 6>;

// Ten panels of the plane z = -1, area vectors down.
const tp::Panels kTen = tp::box(0, 10, 0, 1, -1, 0, 10, 1, 1, tp::kBottom);
// The panel of the mirror example.
const tp::Panels kOne = {{{{0, 0, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1}}}};

class PanelFile : public test_support::FolderConsoleTest {
 protected:
  // Initiates from the files `names`, every geometry at its body origin; the status.
  std::int32_t initiate(const std::vector<std::string>& names) {
    std::vector<FixedText> fields;
    for (const std::string& name : names) fields.emplace_back(256, name);
    const std::vector<double> positions(6 * names.size(), 0.0);
    std::int32_t ierr = -99;
    INITIATE_HSFOESOBICW(1025.0, 9.81, static_cast<std::int32_t>(names.size()), fields, positions,
                         ierr, msg_);
    return ierr;
  }
  std::string message() const { return std::string(nul_message(msg_)); }

  std::array<char, 256> msg_{};
};

TEST_F(PanelFile, PanelCountsFollowTheSymmetryFlags) {
  write_file("a.gdf", tp::panel_file_text(kTen, 1, 1));
  write_file("b.gdf", tp::panel_file_text(kTen, 0, 1));
  write_file("c.gdf", tp::panel_file_text(kTen, 2, 0));
  ASSERT_EQ(initiate({"a.gdf", "b.gdf", "c.gdf"}), 0) << message();
  const auto& model = NMRWF_R1_DATA::data();
  EXPECT_EQ(model.NOPC(1), 40);
  EXPECT_EQ(model.NOPC(2), 20);
  EXPECT_EQ(model.NOPC(3), 10);
  EXPECT_EQ(model.NOTPC, 70);
  EXPECT_TRUE(model.ALL_PC_SET);
  EXPECT_EQ(std::string(msg_.data(), 256), std::string(256, ' '));
  EXPECT_FALSE(units().connected(kPanelFileUnit));
}

TEST_F(PanelFile, MirrorImagesReverseTheVertexOrder) {
  write_file("one.gdf", tp::panel_file_text(kOne, 1, 1));
  PanelFileHeader header;
  ASSERT_EQ(read_panel_file_header(1, "one.gdf", header, msg_), 0);
  EXPECT_EQ(header.panel_count(), 4);
  FArray<double, 3> nodes;
  ASSERT_EQ(read_panel_file_panels(1, "one.gdf   ", header, nodes, msg_), 0);
  ASSERT_EQ(nodes.extent(1), 4);
  auto vertex = [&](int k, int j) {
    return std::array<double, 3>{nodes(k, j, 1), nodes(k, j, 2), nodes(k, j, 3)};
  };
  using P = std::array<double, 3>;
  // About x = 0.
  EXPECT_EQ(vertex(2, 1), (P{0, 1, -1}));
  EXPECT_EQ(vertex(2, 2), (P{-1, 1, -1}));
  EXPECT_EQ(vertex(2, 3), (P{-1, 0, -1}));
  EXPECT_EQ(vertex(2, 4), (P{0, 0, -1}));
  // Then both about y = 0.
  EXPECT_EQ(vertex(3, 1), (P{0, -1, -1}));
  EXPECT_EQ(vertex(3, 2), (P{1, -1, -1}));
  EXPECT_EQ(vertex(4, 2), (P{-1, 0, -1}));
  EXPECT_EQ(vertex(4, 4), (P{0, -1, -1}));
}

TEST_F(PanelFile, ListDirectedLayout) {
  // One panel over two lines, one line with extra numbers (lost), commas as separators, and a
  // scale and gravity that do not matter.
  write_file("free.gdf",
             "title\n"
             "  7.5, 1.0\n"
             "0 0\n"
             "2 extra words\n"
             "0 0 -1  0 1 -1\n"
             " 1 1 -1  1 0 -1\n"
             "0,0,-2, 0,1,-2, 1,1,-2, 1,0,-2, 99 99 99\n");
  PanelFileHeader header;
  ASSERT_EQ(read_panel_file_header(1, "free.gdf", header, msg_), 0);
  EXPECT_EQ(header.NPAN, 2);
  FArray<double, 3> nodes;
  ASSERT_EQ(read_panel_file_panels(1, "free.gdf", header, nodes, msg_), 0);
  EXPECT_EQ(nodes(1, 3, 1), 1.0);
  EXPECT_EQ(nodes(1, 4, 2), 0.0);
  EXPECT_EQ(nodes(2, 1, 3), -2.0);
  EXPECT_EQ(nodes(2, 4, 1), 1.0);

  // Scale and gravity of read 2 change nothing.
  write_file("a.gdf", tp::panel_file_text(kOne, 0, 0));
  std::string other = tp::panel_file_text(kOne, 0, 0);
  other.replace(other.find("1.0 9.80665"), 11, "3.5 1.62");
  write_file("b.gdf", other);
  ASSERT_EQ(initiate({"a.gdf", "b.gdf"}), 0) << message();
  Force fa{};
  Force fb{};
  std::array<char, 512> msg{};
  std::int32_t ierr = -1;
  GET_HYDROSTATIC_FORCE_HSFOESOBICW(1, Pose6{}, fa, ierr, msg);
  ASSERT_EQ(ierr, 0);
  GET_HYDROSTATIC_FORCE_HSFOESOBICW(2, Pose6{}, fb, ierr, msg);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(fa, fb);
  EXPECT_NEAR(fa[2], -10055.25, 1e-3);
}

TEST_F(PanelFile, FileFailures) {
  write_file("good.gdf", tp::panel_file_text(kOne, 0, 0));
  EXPECT_EQ(initiate({"good.gdf", "missing.gdf"}), 100);
  EXPECT_EQ(message(), "Can not open No.  2 NMRWF geometry file in INITIATE_HSFOESOBICW.");
  EXPECT_FALSE(NMRWF_R1_DATA::data().INITIATED);

  struct Case {
    std::string text;
    std::string line;
  };
  const tp::Panels five = tp::box(0, 5, 0, 1, -1, 0, 5, 1, 1, tp::kBottom);
  std::string three_of_five = tp::panel_file_text(five, 0, 0);
  for (int i = 0; i < 2; ++i)
    three_of_five.erase(three_of_five.rfind('\n', three_of_five.size() - 2) + 1);
  const Case cases[] = {
      {"", "     1"},
      {"title\n1.0\n", "     2"},
      {"title\n1 1\n0 x\n", "     3"},
      {"title\n1 1\n0 0\n2.5\n", "     4"},
      {"title\n1 1\n0 0\n3000000000\n", "     4"},
      {three_of_five, "     8"},
      {"title\n1 1\n0 0\n1\n0 0 0 1 0 0 1 1 0 0 1 zero\n", "     5"},
  };
  for (const Case& c : cases) {
    write_file("bad.gdf", c.text);
    EXPECT_EQ(initiate({"good.gdf", "bad.gdf"}), 200) << c.text;
    EXPECT_EQ(message(),
              "An error occurred while reading No.  2 NMRWF geometry file in "
              "INITIATE_HSFOESOBICW. LINE=" +
                  c.line);
    EXPECT_FALSE(units().connected(kPanelFileUnit));
  }
}

TEST_F(PanelFile, SecondReadingMustFindTheFirstCounts) {
  write_file("three.gdf",
             tp::panel_file_text(tp::box(0, 3, 0, 1, -1, 0, 3, 1, 1, tp::kBottom), 0, 0));
  write_file("five.gdf",
             tp::panel_file_text(tp::box(0, 5, 0, 1, -1, 0, 5, 1, 1, tp::kBottom), 0, 0));
  write_file("mirrored.gdf",
             tp::panel_file_text(tp::box(0, 3, 0, 1, -1, 0, 3, 1, 1, tp::kBottom), 1, 0));
  PanelFileHeader first;
  ASSERT_EQ(read_panel_file_header(1, "three.gdf", first, msg_), 0);
  FArray<double, 3> nodes;
  EXPECT_EQ(read_panel_file_panels(1, "five.gdf", first, nodes, msg_), 200);
  EXPECT_EQ(message(),
            "An error occurred while reading No.  1 NMRWF geometry file in INITIATE_HSFOESOBICW. "
            "LINE=     4");
  EXPECT_EQ(nodes.extent(1), 3);
  EXPECT_EQ(read_panel_file_panels(1, "mirrored.gdf", first, nodes, msg_), 200);
  EXPECT_EQ(message(),
            "An error occurred while reading No.  1 NMRWF geometry file in INITIATE_HSFOESOBICW. "
            "LINE=     3");
}

TEST_F(PanelFile, ArgumentChecksAndCountsBeyondRoom) {
  std::int32_t ierr = 0;
  INITIATE_HSFOESOBICW(0.0, 9.81, 1, {}, {}, ierr, msg_);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(message(), " RHO.LE.0.0 in subroutine INITIATE_HSFOESOBICW.");
  INITIATE_HSFOESOBICW(1025.0, 0.0, 1, {}, {}, ierr, msg_);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(message(), " AG.LE.0.0 in subroutine INITIATE_HSFOESOBICW.");
  INITIATE_HSFOESOBICW(1025.0, 9.81, 0, {}, {}, ierr, msg_);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(message(), " NOBODYI<1 in subroutine INITIATE_HSFOESOBICW.");

  // A count that doubled twice no longer fits 32 bits; one the machine cannot hold; one the
  // machine could hold but the file cannot (every panel begins a line of its own): each is
  // refused at the count's line, before it sizes anything.
  const std::string at_line_4 =
      "An error occurred while reading No.  1 NMRWF geometry file in INITIATE_HSFOESOBICW. "
      "LINE=     4";
  for (const char* count : {"2000000000", "2147483647", "99999999"}) {
    write_file("huge.gdf", std::string("title\n1 1\n1 1\n") + count + "\n");
    EXPECT_EQ(initiate({"huge.gdf"}), 200) << count;
    EXPECT_EQ(message(), at_line_4) << count;
  }
  EXPECT_FALSE(units().connected(kPanelFileUnit));
}

TEST_F(PanelFile, PanelModelFailuresCarryTheirPlace) {
  write_file("empty.gdf", tp::panel_file_text({}, 0, 0));
  EXPECT_EQ(initiate({"empty.gdf"}), 4);
  EXPECT_EQ(message(), " NOTPC<1 in function INITIATE_NMRWF_R1. (INITIATE_HSFOESOBICW)");

  write_file("good.gdf", tp::panel_file_text(kOne, 0, 0));
  write_file("bowtie.gdf",
             tp::panel_file_text({kOne[0], {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}}}, 0, 0));
  EXPECT_EQ(initiate({"good.gdf", "bowtie.gdf"}), 4);
  EXPECT_EQ(message(),
            " QUAD(    2) is ill shaped in CAL_AREA_CENTROID_VPOCA_QUAD_3D."
            "(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1) BODY_NUMBER=  2 (INITIATE_HSFOESOBICW)");

  ASSERT_EQ(initiate({"good.gdf"}), 0);
  Force f;
  f.fill(3.0);
  std::array<char, 512> msg{};
  std::int32_t ierr = 0;
  GET_HYDROSTATIC_FORCE_HSFOESOBICW(2, Pose6{}, f, ierr, msg);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(nul_message(msg),
            " BODY_NUMBER.GT.NOBODY in function SET_BTE_TRANSFORM_NMRWF_R1. BODY_NUMBER=  2 "
            "(GET_HYDROSTATIC_FORCE_HSFOESOBICW)");
  EXPECT_EQ(f[0], 3.0);

  FREE_HSFOESOBICW(ierr, msg_);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(NMRWF_R1_DATA::data().INITIATED);
  GET_HYDROSTATIC_FORCE_HSFOESOBICW(1, Pose6{}, f, ierr, msg);
  EXPECT_EQ(ierr, 1);
}

TEST_F(PanelFile, LocalPoseAndBodyPosePlaceTheGeometry) {
  // The panel of the plane z = 0 placed 2 below the body origin and turned by 90 degrees in yaw:
  // its force stays (0, 0, 2 rho g) whatever the body's yaw; lifting the body by 2 - 0.5 leaves
  // it 0.5 deep.
  const tp::Panels plate = tp::box(-0.5, 0.5, -0.5, 0.5, 0, 1, 1, 1, 1, tp::kBottom);
  write_file("plate.gdf", tp::panel_file_text(plate, 0, 0));
  const std::vector<FixedText> names = {FixedText(256, "plate.gdf")};
  const std::vector<double> local = {0, 0, -2, 0, 0, 1.5707963267948966};
  std::int32_t ierr = -1;
  INITIATE_HSFOESOBICW(1025.0, 9.81, 1, names, local, ierr, msg_);
  ASSERT_EQ(ierr, 0) << message();
  std::array<char, 512> msg{};
  Force f{};
  GET_HYDROSTATIC_FORCE_HSFOESOBICW(1, Pose6{3, 4, 0, 0, 0, 0.7}, f, ierr, msg);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(f[2], 2 * 1025.0 * 9.81, 1e-3);
  GET_HYDROSTATIC_FORCE_HSFOESOBICW(1, Pose6{0, 0, 1.5, 0, 0, 0}, f, ierr, msg);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(f[2], 0.5 * 1025.0 * 9.81, 1e-3);
}

}  // namespace
}  // namespace orva::panel_file_test
