#include "geometry/panelmethod_wrapper.h"

// This test program's allocation functions count and fail allocations.
#include "base/allocation_probe_new.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "base/test_support.h"
#include "geometry/exception_list.h"
#include "geometry/panel_model.h"
#include "geometry/test_panels.h"

namespace orva::panelmethod_wrapper_test {
namespace {

namespace tp = testing_panels;
using Force = std::array<double, 6>;

class PanelMethodWrapper : public test_support::FolderConsoleTest {
 protected:
  static KVORLIN_PANELMETHOD_WRAPPER& wrapper() {
    return KVORLIN_PANELMETHOD_MODULE::panel_method();
  }
  static std::int32_t add(const std::string& name, const Pose& local = {}) {
    std::int32_t index = -1;
    wrapper().ADD_GEOMETRY(STRING::INIT(name), local, index);
    return index;
  }
  static std::int32_t build() {
    std::int32_t ierr = -1;
    wrapper().BUILDME(ierr);
    return ierr;
  }
};

// A plate of area 2 centred under the body origin at depth 0 of its geometry, area vector down:
// at body z = -1 the panel hydrostatics give exactly (0, 0, 20110.5) newtons and no moment.
const tp::Panels kPlate = tp::box(-0.5, 0.5, -1, 1, 0, 1, 1, 1, 1, tp::kBottom);

TEST_F(PanelMethodWrapper, Registration) {
  EXPECT_FALSE(wrapper().isInitialized());
  EXPECT_EQ(add("first.gdf", {1, 2, 3, 4, 5, 6}), 1);
  EXPECT_TRUE(wrapper().isInitialized());
  EXPECT_TRUE(wrapper().isUsed());
  EXPECT_EQ(add("second.gdf", {7, 8, 9, 10, 11, 12}), 2);
  EXPECT_EQ(add("third.gdf"), 3);
  ASSERT_EQ(wrapper().geometryFileNames().size(), 3u);
  EXPECT_EQ(wrapper().geometryFileNames()[0], "first.gdf");
  EXPECT_EQ(wrapper().geometryFileNames()[0].length(), kPanelFileNameLength);
  EXPECT_EQ(wrapper().geometryFileNames()[1], "second.gdf");
  EXPECT_EQ(wrapper().localPositions()(6, 1), 6.0);
  EXPECT_EQ(wrapper().localPositions()(1, 2), 7.0);
  EXPECT_EQ(wrapper().localPositions()(6, 3), 0.0);

  // After DESTROYME it starts again at 1; isUsed stays.
  wrapper().DESTROYME();
  EXPECT_TRUE(wrapper().isUsed());
  EXPECT_FALSE(wrapper().isInitialized());
  EXPECT_EQ(wrapper().geometryCount(), 0);
  EXPECT_EQ(add("again.gdf"), 1);
}

TEST_F(PanelMethodWrapper, BuildWithoutGeometryReadsNothing) {
  EXPECT_EQ(build(), 0);
  EXPECT_TRUE(wrapper().isBuilt());
  EXPECT_FALSE(NMRWF_R1_DATA::data().INITIATED);
  EXPECT_EQ(output(), "");
  // A late registration is refused.
  EXPECT_EQ(add("late.gdf"), -1);
  EXPECT_EQ(wrapper().geometryCount(), 0);
  EXPECT_EQ(take_output(),
            " Error in kvorlin_panelMethod_wrapper (add_geometry) : it is not allowed to add a "
            "geometry after building the calculation module!\n");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
}

TEST_F(PanelMethodWrapper, ForcePerUnitWeightAndVolume) {
  write_file("plate.gdf", tp::panel_file_text(kPlate, 0, 0));
  ASSERT_EQ(add("plate.gdf"), 1);

  // Before building: a line, and the force as it was.
  Force f;
  f.fill(5.0);
  wrapper().GETHYDROSTATICFORCE(1, {0, 0, -1, 0, 0, 0}, f);
  EXPECT_EQ(f, (Force{5, 5, 5, 5, 5, 5}));
  double volume = -1;
  wrapper().GETSUBMERGEDVOLUME(1, {0, 0, -1, 0, 0, 0}, volume);
  EXPECT_EQ(volume, 0.0);
  EXPECT_EQ(take_output(),
            " Error in kvorlin_panelMethod_wrapper (getHydrostaticForce): the model has not been "
            "built!\n"
            " Error in kvorlin_panelMethod_wrapper (getHydrostaticForce): the model has not been "
            "built!\n");

  ASSERT_EQ(build(), 0);
  Force raw{};
  std::int32_t ierr = -1;
  std::array<char, 512> msg{};
  GET_HYDROSTATIC_FORCE_HSFOESOBICW(1, Pose{0, 0, -1, 0, 0, 0}, raw, ierr, msg);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(raw, (Force{0, 0, 20110.5, 0, 0, 0}));
  wrapper().GETHYDROSTATICFORCE(1, {0, 0, -1, 0, 0, 0}, f);
  EXPECT_EQ(f[0], 0.0);
  EXPECT_DOUBLE_EQ(f[2], 2.0);
  EXPECT_EQ(f[3], 0.0);
  EXPECT_EQ(f[5], 0.0);
  wrapper().GETSUBMERGEDVOLUME(1, {0, 0, -1, 0, 0, 0}, volume);
  EXPECT_DOUBLE_EQ(volume, 2.0);
  EXPECT_EQ(output(), "");

  // A request the panel hydrostatics refuse: zeros, never the caller's values divided.
  f.fill(20110.5);
  wrapper().GETHYDROSTATICFORCE(2, {0, 0, -1, 0, 0, 0}, f);
  EXPECT_EQ(f, Force{});
  volume = 9.0;
  wrapper().GETSUBMERGEDVOLUME(0, {0, 0, -1, 0, 0, 0}, volume);
  EXPECT_EQ(volume, 0.0);
}

TEST_F(PanelMethodWrapper, FailedBuildIsReported) {
  write_file("plate.gdf", tp::panel_file_text(kPlate, 0, 0));
  add("missing.gdf   ");
  add("plate.gdf");
  EXPECT_EQ(build(), 100);
  EXPECT_TRUE(wrapper().isBuilt());
  EXPECT_EQ(take_output(),
            " Error in kvorlin_panelMethod_wrapper (buildMe) : Can not open No.  1 NMRWF geometry "
            "file in INITIATE_HSFOESOBICW.\n");
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
  // No geometry answers with the caller's values.
  Force f;
  f.fill(20110.5);
  wrapper().GETHYDROSTATICFORCE(2, {0, 0, -1, 0, 0, 0}, f);
  EXPECT_EQ(f, Force{});
  wrapper().DESTROYME();
  EXPECT_FALSE(wrapper().isBuilt());
}

// A box 100 x 20 x 10 m centred on the body origin in x and y, bottom at the origin, panel rows
// every metre up its sides; given whole and as the quarter x, y >= 0 with both symmetry flags.
TEST_F(PanelMethodWrapper, BoxAgreesWithItsClosedForm) {
  write_file("whole.gdf", tp::panel_file_text(tp::box(-50, 50, -10, 10, 0, 10, 10, 4, 10), 0, 0));
  write_file("quarter.gdf",
             tp::panel_file_text(tp::box(0, 50, 0, 10, 0, 10, 5, 2, 10,
                                         tp::kBottom | tp::kTop | tp::kPlusX | tp::kPlusY),
                                 1, 1));
  ASSERT_EQ(add("whole.gdf"), 1);
  ASSERT_EQ(add("quarter.gdf"), 2);
  ASSERT_EQ(build(), 0) << output();
  for (const double draught : {4.0, 5.0, 6.0}) {
    for (const double yaw : {0.0, 0.3, 2.5, -1.2}) {
      const Pose pose = {12.0, -7.0, -draught, 0.0, 0.0, yaw};
      const double v = 2000.0 * draught;
      Force geometry[2];
      for (std::int32_t index = 1; index <= 2; ++index) {
        Force& f = geometry[index - 1];
        wrapper().GETHYDROSTATICFORCE(index, pose, f);
        EXPECT_NEAR(f[0], 0.0, 1e-7 * v);
        EXPECT_NEAR(f[1], 0.0, 1e-7 * v);
        EXPECT_NEAR(f[2], v, 1e-7 * v) << "draught " << draught << " yaw " << yaw;
        for (int k = 3; k < 6; ++k) EXPECT_NEAR(f[k], 0.0, 1e-7 * v * 100.0);
        double volume = 0;
        wrapper().GETSUBMERGEDVOLUME(index, pose, volume);
        EXPECT_NEAR(volume, v, 1e-7 * v);
      }
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(geometry[0][k], geometry[1][k], 1e-7 * v * 100.0);
    }
  }
  EXPECT_EQ(NMRWF_R1_DATA::data().NOPC(2), 4 * (10 + 10 + 50 + 20));

  // Force requests allocate nothing.
  Force f{};
  double volume = 0;
  EXPECT_EQ(allocation_probe::count([&] {
              for (int step = 0; step < 10; ++step) {
                const Pose pose = {0.0, 0.0, -5.0 + 0.1 * step, 0.05 * step, 0.01, 0.1 * step};
                wrapper().GETHYDROSTATICFORCE(1, pose, f);
                wrapper().GETSUBMERGEDVOLUME(2, pose, volume);
              }
            }),
            0);
  EXPECT_GT(volume, 0.0);
}

}  // namespace
}  // namespace orva::panelmethod_wrapper_test
