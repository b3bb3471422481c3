#include "geometry/geometry_model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "geometry/exception_list.h"
#include "geometry/panelmethod_wrapper.h"
#include "geometry/test_meshes.h"
#include "geometry/test_panels.h"

namespace orva::geometry_model_test {
namespace {

namespace tm = testing_meshes;
namespace tp = testing_panels;
using Force = std::array<double, 6>;

constexpr std::string_view kMeshOnly = "this routine only supports triangularMesh mesh format";

class GeometryModel : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    // The unit cube 0 <= x, y <= 1, -0.5 <= z <= 0.5 as a mesh; its bottom face as a panel.
    write_file("cube.stl", tm::stl_bytes(tm::box(0, 1, 0, 1, -0.5, 0.5)));
    write_file("cube.gdf", tp::panel_file_text(tp::box(0, 1, 0, 1, -0.5, 0.5, 1, 1, 1), 0, 0));
  }
  static KVORLIN_GEOMETRY_MODEL init(std::string_view type, std::string_view file,
                                     std::int32_t expected_ierr = 0) {
    KVORLIN_GEOMETRY_MODEL model;
    model.DEFAULT_INITFROMSINGLEWINAME("hull");
    std::int32_t ierr = 99;
    model.INIT_CHAR(type, file, {}, ierr);
    EXPECT_EQ(ierr, expected_ierr) << type;
    return model;
  }
  static std::string line(std::string_view routine, std::string_view text) {
    return " Error in " + std::string(routine) +
           " (class kvorlin_geometry_model) : " + std::string(text) + "\n";
  }
};

TEST_F(GeometryModel, PaddedMeshKindReadsTheMesh) {
  const KVORLIN_GEOMETRY_MODEL model = init(pad("triangularMesh", 256), pad("cube.stl", 256));
  EXPECT_EQ(model.geometryFileType().LENGTH(), 256);
  EXPECT_EQ(model.geometryFileName().LENGTH(), 256);
  EXPECT_EQ(model.mesh().nTriangles(), 12);
  EXPECT_EQ(model.panelIndex(), 0);
  // DEFAULT_INITFROMSINGLE of INIT named it "model".
  EXPECT_EQ(model.name().TOCHARS(), "model");
  EXPECT_EQ(model.mesh().name().TOCHARS(), "trimesh");
  double volume = 0;
  model.GETSUBMERGEDVOLUME({}, volume);
  EXPECT_NEAR(volume, 0.5, 1e-12);
  Force f{};
  model.GETHYDROSTATICFORCE({}, f);
  EXPECT_NEAR(f[2], 0.5, 1e-12);
  double zmin = 0;
  double zmax = 0;
  model.FINDZRANGE({}, zmin, zmax);
  EXPECT_DOUBLE_EQ(zmin, -0.5);
  EXPECT_EQ(output(), "");
}

TEST_F(GeometryModel, UnknownKindAnswersZero) {
  KVORLIN_GEOMETRY_MODEL model = init("TriangularMesh", "cube.stl", kGeometryTypeNotValid);
  EXPECT_EQ(take_output(),
            " Error in init_kvorlin_geometry_model : the given type is not a valid option\n");
  EXPECT_TRUE(model.geometryFileType().ISEMPTY());
  EXPECT_EQ(model.mesh().nTriangles(), 0);
  EXPECT_EQ(model.geometryFileName().TOCHARS(), "cube.stl");

  // The INIT line was the model's report: its queries answer zero and write nothing more.
  double volume = 7.0;
  model.GETSUBMERGEDVOLUME({}, volume);
  EXPECT_EQ(volume, 0.0);
  Force f;
  f.fill(7.0);
  model.GETHYDROSTATICFORCE({}, f);
  EXPECT_EQ(f, Force{});
  double zmin = 7;
  double zmax = 7;
  model.FINDZRANGE({}, zmin, zmax);
  EXPECT_EQ(zmin, 0.0);
  EXPECT_EQ(zmax, 0.0);
  double area = 7;
  volume = 7;
  model.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({}, volume, area);
  EXPECT_EQ(area, 0.0);
  Vec3 centre{7, 7, 7};
  Mat3 inertia;
  inertia.fill(7);
  model.GETVOLUMEMOMENTS({}, volume, centre, inertia);
  EXPECT_EQ(centre, Vec3{});
  EXPECT_EQ(inertia, Mat3{});
  EXPECT_EQ(take_output(), "");
  // The "Error in" line is one record of the global exception list.
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
}

TEST_F(GeometryModel, AModelReportsItsRefusedQueriesOnce) {
  // Never set up: no kind. Its first refused query writes the one line; a thousand force
  // queries later there is still one line and one record.
  KVORLIN_GEOMETRY_MODEL unset;
  unset.DEFAULT_INITFROMSINGLEWINAME("hull");
  for (int k = 0; k < 1000; ++k) {
    Force f;
    f.fill(7.0);
    unset.GETHYDROSTATICFORCE({0, 0, -0.1 * k, 0, 0, 0}, f);
    ASSERT_EQ(f, Force{});
    double volume = 7.0;
    unset.GETSUBMERGEDVOLUME({}, volume);
    ASSERT_EQ(volume, 0.0);
  }
  EXPECT_EQ(take_output(), line("getHydrostaticForce", "the geometry type is not a valid option"));
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);

  // A panel model's mesh-only queries: the first line only, each model its own.
  EXCEPTION_MOD::CLEARALL();
  KVORLIN_GEOMETRY_MODEL panels[2] = {init("lowOrderPanel", "cube.gdf"),
                                      init("lowOrderPanel", "cube.gdf")};
  for (const KVORLIN_GEOMETRY_MODEL& model : panels) {
    for (int k = 0; k < 3; ++k) {
      Vec3 centre{7, 7, 7};
      double volume = 7;
      double area = 7;
      model.GETVOLUMECENTER({}, volume, centre);
      model.GETSUBMERGEDVOLUMEANDWATERPLANEAREA({}, volume, area);
      EXPECT_EQ(centre, (Vec3{7, 7, 7}));
    }
  }
  EXPECT_EQ(take_output(), line("getVolumeCenter", kMeshOnly) + line("getVolumeCenter", kMeshOnly));
  EXPECT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 2);

  // A new set-up starts a new report.
  std::int32_t ierr = 0;
  panels[0].INIT_CHAR("lowOrderPanel", "cube.gdf", {}, ierr);
  Vec3 centre{};
  double volume = 0;
  panels[0].GETVOLUMECENTER({}, volume, centre);
  EXPECT_EQ(take_output(), line("getVolumeCenter", kMeshOnly));
}

TEST_F(GeometryModel, PanelKindGoesThroughTheWrapper) {
  KVORLIN_GEOMETRY_MODEL model = init("lowOrderPanel", "cube.gdf");
  EXPECT_EQ(model.panelIndex(), 1);
  EXPECT_EQ(model.mesh().nTriangles(), 0);
  auto& wrapper = KVORLIN_PANELMETHOD_MODULE::panel_method();
  EXPECT_EQ(wrapper.geometryCount(), 1);
  std::int32_t ierr = -1;
  wrapper.BUILDME(ierr);
  ASSERT_EQ(ierr, 0);

  const Pose pose = {0, 0, -0.25, 0, 0, 0};
  Force f{};
  model.GETHYDROSTATICFORCE(pose, f);
  Force direct{};
  wrapper.GETHYDROSTATICFORCE(1, pose, direct);
  EXPECT_EQ(f, direct);
  // The panel force counts whole panels below the water: bottom at -0.75, sides half wet
  // (their one panel's centroid at -0.25 lies below).
  EXPECT_NEAR(f[2], 0.75, 1e-6);
  double volume = 0;
  model.GETSUBMERGEDVOLUME(pose, volume);
  EXPECT_NEAR(volume, 0.75, 1e-6);
  EXPECT_EQ(output(), "");

  // The mesh-only queries: their line, outputs untouched.
  Vec3 centre{7, 7, 7};
  volume = 7;
  model.GETVOLUMECENTER(pose, volume, centre);
  EXPECT_EQ(volume, 7.0);
  EXPECT_EQ(centre, (Vec3{7, 7, 7}));
  EXPECT_EQ(take_output(), line("getVolumeCenter", kMeshOnly));

  // A registration the built wrapper refuses leaves the model without a panel index.
  KVORLIN_GEOMETRY_MODEL late = init("lowOrderPanel", "cube.gdf", kGeometryNotRegistered);
  EXPECT_EQ(late.panelIndex(), 0);
}

TEST_F(GeometryModel, CopiesAreDeepAndTheKindSteersTheDispatch) {
  KVORLIN_GEOMETRY_MODEL copy;
  {
    KVORLIN_GEOMETRY_MODEL source = init("triangularMesh", "cube.stl");
    copy.SETEQUALTO(source);
    source.DESTROY();
    EXPECT_EQ(source.mesh().nTriangles(), 0);
    // DESTROY keeps the local position and the panel index.
    EXPECT_EQ(source.localPosition(), Pose{});
  }
  EXPECT_EQ(copy.mesh().nTriangles(), 12);
  EXPECT_EQ(copy.name().TOCHARS(), "model");
  double volume = 0;
  copy.GETSUBMERGEDVOLUME({}, volume);
  EXPECT_NEAR(volume, 0.5, 1e-12);

  // The kind set afterwards decides, without reading anything: the wrapper is not built.
  copy.SET_GEOMETRYFILETYPEFROMCHAR("  lowOrderPanel  ");
  EXPECT_EQ(copy.geometryFileType().TOCHARS(), "lowOrderPanel");
  copy.GETSUBMERGEDVOLUME({}, volume);
  EXPECT_EQ(volume, 0.0);
  EXPECT_EQ(take_output(),
            " Error in kvorlin_panelMethod_wrapper (getHydrostaticForce): the model has not been "
            "built!\n");
  copy.SET_GEOMETRYFILETYPEFROMSTRING(STRING::INIT(" triangularMesh "));
  copy.GETSUBMERGEDVOLUME({}, volume);
  EXPECT_NEAR(volume, 0.5, 1e-12);
  copy.SET_GEOMETRYFILENAMEFROMCHAR("  other.stl ");
  EXPECT_EQ(copy.geometryFileName().TOCHARS(), "other.stl");
  EXPECT_EQ(output(), "");
}

TEST_F(GeometryModel, MeshReadFailurePassesItsStatus) {
  std::int32_t ierr = 0;
  KVORLIN_GEOMETRY_MODEL model;
  model.INIT(STRING::INIT("triangularMesh"), STRING::INIT("missing.stl"), {}, ierr);
  EXPECT_EQ(ierr, kStlCannotOpen);
  EXPECT_NE(output().find("Error in BUILDFROMSTLFILE"), std::string::npos);
}

}  // namespace
}  // namespace orva::geometry_model_test
