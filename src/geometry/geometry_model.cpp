#include "geometry/geometry_model.h"

#include <string>

#include "base/fixed_text.h"
#include "geometry/list_output.h"
#include "geometry/panelmethod_wrapper.h"

namespace orva {
namespace {

void report(std::string_view routine, std::string_view text) {
  write_stdout_error("Error in " + std::string(routine) +
                     " (class kvorlin_geometry_model) : " + std::string(text));
}

constexpr std::string_view kNotValid = "the geometry type is not a valid option";

}  // namespace

void KVORLIN_GEOMETRY_MODEL::SET_GEOMETRYFILENAMEFROMCHAR(std::string_view text) {
  geometryFileName_ = STRING::INIT(trim(text));
}

void KVORLIN_GEOMETRY_MODEL::SET_GEOMETRYFILENAMEFROMSTRING(const STRING& text) {
  geometryFileName_ = text.STRIPSTRING();
}

void KVORLIN_GEOMETRY_MODEL::SET_GEOMETRYFILETYPEFROMCHAR(std::string_view text) {
  geometryFileType_ = STRING::INIT(trim(text));
}

void KVORLIN_GEOMETRY_MODEL::SET_GEOMETRYFILETYPEFROMSTRING(const STRING& text) {
  geometryFileType_ = text.STRIPSTRING();
}

void KVORLIN_GEOMETRY_MODEL::DESTROY() {
  geometryFileName_.DESTROY();
  geometryFileType_.DESTROY();
  mesh_.DESTROY();
  queryReported_ = false;
  KvorlinObject::DESTROY();
}

void KVORLIN_GEOMETRY_MODEL::DEFAULT_INITFROMSINGLE() {
  SET_NAMEFROMCHAR("model");
  mesh_.DEFAULT_INITFROMSINGLEWINAME("trimesh");
}

void KVORLIN_GEOMETRY_MODEL::INIT(const STRING& type, const STRING& fileName, const Pose& localPose,
                                  std::int32_t& ierr) {
  ierr = 0;
  DESTROY();
  DEFAULT_INITFROMSINGLE();
  const bool panel = type.EQUALSCHARS("lowOrderPanel");
  const bool mesh = type.EQUALSCHARS("triangularMesh");
  if (panel || mesh) {
    geometryFileType_ = type;
  } else {
    write_stdout_error(
        "Error in init_kvorlin_geometry_model : the given type is not a valid option");
    // That line is the model's report: its queries then answer zero without another.
    queryReported_ = true;
    ierr = kGeometryTypeNotValid;
  }
  panelIndex_ = 0;
  geometryFileName_ = fileName;
  localPosition_ = localPose;
  if (panel) {
    SENDTOPANELMETHOD();
    mesh_.DESTROY();
    if (panelIndex_ == 0) ierr = kGeometryNotRegistered;
  } else if (mesh) {
    mesh_.BUILDFROMSTLFILE(fileName, localPose, ierr);
  }
}

void KVORLIN_GEOMETRY_MODEL::INIT_CHAR(std::string_view type, std::string_view fileName,
                                       const Pose& localPose, std::int32_t& ierr) {
  STRING t;
  STRING f;
  ASSIGNSTRINGFROMCHARS(t, type);
  ASSIGNSTRINGFROMCHARS(f, fileName);
  INIT(t, f, localPose, ierr);
}

void KVORLIN_GEOMETRY_MODEL::SENDTOPANELMETHOD() {
  KVORLIN_PANELMETHOD_MODULE::panel_method().ADD_GEOMETRY(geometryFileName_, localPosition_,
                                                          panelIndex_);
}

void KVORLIN_GEOMETRY_MODEL::report_once(std::string_view routine, std::string_view text) const {
  if (queryReported_) return;
  queryReported_ = true;
  report(routine, text);
}

void KVORLIN_GEOMETRY_MODEL::GETHYDROSTATICFORCE(const Pose& pose,
                                                 std::array<double, 6>& force) const {
  if (is_panel()) {
    KVORLIN_PANELMETHOD_MODULE::panel_method().GETHYDROSTATICFORCE(panelIndex_, pose, force);
  } else if (is_mesh()) {
    mesh_.GETHYDROSTATICFORCE(pose, force);
  } else {
    // No buoyancy rather than whatever the caller held.
    force.fill(0.0);
    report_once("getHydrostaticForce", kNotValid);
  }
}

void KVORLIN_GEOMETRY_MODEL::GETSUBMERGEDVOLUME(const Pose& pose, double& volume) const {
  if (is_panel()) {
    KVORLIN_PANELMETHOD_MODULE::panel_method().GETSUBMERGEDVOLUME(panelIndex_, pose, volume);
  } else if (is_mesh()) {
    mesh_.GETSUBMERGEDVOLUME(pose, volume);
  } else {
    volume = 0.0;
    report_once("getSubmergedVolume", kNotValid);
  }
}

bool KVORLIN_GEOMETRY_MODEL::refuse_mesh_query(std::string_view routine) const {
  report_once(routine, "this routine only supports triangularMesh mesh format");
  return !is_panel();
}

void KVORLIN_GEOMETRY_MODEL::GETSUBMERGEDVOLUMEANDWATERPLANEAREA(const Pose& pose, double& volume,
                                                                 double& area) const {
  if (is_mesh()) {
    mesh_.GETSUBMERGEDVOLUMEANDWATERPLANEAREA(pose, volume, area);
  } else if (refuse_mesh_query("getSubmergedVolumeAndWaterPlaneArea")) {
    volume = 0.0;
    area = 0.0;
  }
}

void KVORLIN_GEOMETRY_MODEL::GETVOLUMECENTER(const Pose& pose, double& volume, Vec3& centre) const {
  if (is_mesh()) {
    mesh_.GETVOLUMECENTER(pose, volume, centre);
  } else if (refuse_mesh_query("getVolumeCenter")) {
    volume = 0.0;
    centre.fill(0.0);
  }
}

void KVORLIN_GEOMETRY_MODEL::GETVOLUMEMOMENTS(const Pose& pose, double& volume, Vec3& centre,
                                              Mat3& inertia) const {
  if (is_mesh()) {
    mesh_.GETVOLUMEMOMENTS(pose, volume, centre, inertia);
  } else if (refuse_mesh_query("getVolumeMoments")) {
    volume = 0.0;
    centre.fill(0.0);
    inertia.fill(0.0);
  }
}

void KVORLIN_GEOMETRY_MODEL::FINDZRANGE(const Pose& pose, double& zMin, double& zMax) const {
  if (is_mesh()) {
    mesh_.FINDZRANGE(pose, zMin, zMax);
  } else if (refuse_mesh_query("findZRange")) {
    zMin = 0.0;
    zMax = 0.0;
  }
}

}  // namespace orva
