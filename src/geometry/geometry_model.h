// The geometry of one hull or tank of a body: which file describes it, of which kind it is and
// where it sits in the body frame. It answers the hydrostatic queries at a body pose by handing
// them on: to a triangle mesh read from a binary STL file for the kind "triangularMesh", or to
// the program's panel-method wrapper for the kind "lowOrderPanel" (force and volume only).
// Kinds compare with blank-padded equality, case-sensitive.
//
// A query the model cannot answer writes one "Error in" line on standard output (and one record
// in the global exception list), once per model: the queries of a force evaluation come by the
// thousand, and the first line says it all. A kind refused by INIT was reported there, and its
// queries write nothing. A model of neither kind sets the outputs of every query to 0; a
// "lowOrderPanel" model leaves the outputs of the mesh-only queries untouched.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "geometry/class_protocol.h"
#include "geometry/matrix_operations.h"
#include "geometry/string_class.h"
#include "geometry/trimesh.h"

namespace orva {

// INIT statuses beside those of BUILDFROMSTLFILE: a kind other than the two, and a
// "lowOrderPanel" geometry the panel-method wrapper did not take (it was already built).
inline constexpr std::int32_t kGeometryTypeNotValid = -7;
inline constexpr std::int32_t kGeometryNotRegistered = -8;

class KVORLIN_GEOMETRY_MODEL : public KvorlinClass<KVORLIN_GEOMETRY_MODEL> {
 public:
  // The field becomes the text (a copy of the string) without leading and trailing blanks. The
  // kind is not checked here.
  void SET_GEOMETRYFILENAMEFROMCHAR(std::string_view text);
  void SET_GEOMETRYFILENAMEFROMSTRING(const STRING& text);
  void SET_GEOMETRYFILETYPEFROMCHAR(std::string_view text);
  void SET_GEOMETRYFILETYPEFROMSTRING(const STRING& text);

  // Releases the file name, the kind, the mesh, the name and the description; the local
  // position and the panel index stay.
  void DESTROY() override;
  // Name "model"; the mesh named "trimesh".
  void DEFAULT_INITFROMSINGLE() override;

  // Sets the model up from scratch for the kind `type` ("triangularMesh" or "lowOrderPanel",
  // trailing blanks kept but not counted), the file `fileName` and the local pose `localPose`
  // in the body frame (angles in radians): a mesh is read, a panel file registered with the
  // panel-method wrapper. Another kind prints
  //   " Error in init_kvorlin_geometry_model : the given type is not a valid option"
  // and leaves the kind empty. ierr: 0, the mesh reader's status, kGeometryTypeNotValid or
  // kGeometryNotRegistered.
  void INIT(const STRING& type, const STRING& fileName, const Pose& localPose, std::int32_t& ierr);
  // The same with texts, every character kept.
  void INIT_CHAR(std::string_view type, std::string_view fileName, const Pose& localPose,
                 std::int32_t& ierr);
  // Registers the geometry with the panel-method wrapper, which sets panelIndex.
  void SENDTOPANELMETHOD();

  // The queries of the mesh (per unit weight density of the water, body axes, about the body
  // origin); the first two also for "lowOrderPanel".
  void GETHYDROSTATICFORCE(const Pose& pose, std::array<double, 6>& force) const;
  void GETSUBMERGEDVOLUME(const Pose& pose, double& volume) const;
  void GETSUBMERGEDVOLUMEANDWATERPLANEAREA(const Pose& pose, double& volume, double& area) const;
  void GETVOLUMECENTER(const Pose& pose, double& volume, Vec3& centre) const;
  void GETVOLUMEMOMENTS(const Pose& pose, double& volume, Vec3& centre, Mat3& inertia) const;
  void FINDZRANGE(const Pose& pose, double& zMin, double& zMax) const;

  const STRING& geometryFileName() const { return geometryFileName_; }
  const STRING& geometryFileType() const { return geometryFileType_; }
  const Pose& localPosition() const { return localPosition_; }
  std::int32_t panelIndex() const { return panelIndex_; }
  const KVORLIN_GEOMETRY_TRIMESH& mesh() const { return mesh_; }

 private:
  bool is_mesh() const { return geometryFileType_.EQUALSCHARS("triangularMesh"); }
  bool is_panel() const { return geometryFileType_.EQUALSCHARS("lowOrderPanel"); }
  // The refusal of a mesh-only query: its line, and whether the outputs are to be zeroed (a
  // model of neither kind).
  bool refuse_mesh_query(std::string_view routine) const;
  // The "Error in" line of a refused query, unless this model has written one already.
  void report_once(std::string_view routine, std::string_view text) const;

  STRING geometryFileName_;
  STRING geometryFileType_;
  Pose localPosition_{};
  std::int32_t panelIndex_ = 0;
  KVORLIN_GEOMETRY_TRIMESH mesh_;
  mutable bool queryReported_ = false;
};

}  // namespace orva
