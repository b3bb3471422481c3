// The co-simulation objects that the force, coupling and positioning models publish to: the
// force factor, the object handle tables, the attribute handles the models write and the shared
// value buffers of the slender systems. The co-simulation set-up fills them once before the
// first step; the models only read them (and write the buffers) at every storing evaluation.
//
// A table entry is -1 where no object was registered. A model that is asked to publish an
// object the table does not hold fails (it has nothing to send to).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/views.h"
#include "extlink/hla_object_model.h"

namespace orva {

// Object handles indexed by (row, column), both from 1, -1 where no object exists.
class HlaObjectTable {
 public:
  // rows x columns entries, every one -1; at least one entry even for a zero count.
  void size(std::int32_t rows, std::int32_t columns = 1);
  // The handle at (row, column); -1 outside the table.
  std::int32_t at(std::int32_t row, std::int32_t column = 1) const;
  // Sets an entry inside the table; false (nothing set) outside it.
  bool set(std::int32_t row, std::int32_t column, std::int32_t handle);
  std::int32_t rows() const { return rows_; }
  std::int32_t columns() const { return columns_; }

 private:
  std::vector<std::int32_t> handles_{-1};
  std::int32_t rows_ = 1;
  std::int32_t columns_ = 1;
};

// The attribute handles the models write: of QAV.SlenderSystem ("nodeCoordinates", three
// doubles per node; "elementResults", one double per element) and of QAV.ExternalForce
// ("attackPoint", three doubles; "force", six doubles in global axes).
struct HlaAttributeHandles {
  std::int32_t node_coordinates = -1;
  std::int32_t element_results = -1;
  std::int32_t attack_point = -1;
  std::int32_t force = -1;
  // Of a winch object (QAV.OneAxisControllable): "value", the commanded run velocity read, and
  // "feedback", the run velocity and length written and sent.
  std::int32_t winch_value = -1;
  std::int32_t winch_feedback = -1;
  // QAV.ReferencePoint ("position" and "velocity", six doubles each), read by the DP reference.
  std::int32_t reference_position = -1;
  std::int32_t reference_velocity = -1;
};

// The two sending calls the models make: empty, the federate's own UPDATE_DP_ATTRIBUTE and
// SEND_OBJECT_UPDATES (HLA_GM); a test may put recorders in their place.
struct HlaSenders {
  void (*update_dp)(std::int32_t object, std::int32_t attribute, std::span<const double> values,
                    std::int32_t& ierr) = nullptr;
  void (*send)(std::int32_t object, std::int32_t& ierr) = nullptr;
  // The reading call of the winches and the DP reference: empty, the federate's
  // GET_DP_ATTRIBUTE.
  void (*get_dp)(std::int32_t object, std::int32_t attribute, std::span<double> values,
                 std::int32_t& ierr) = nullptr;
};

// The six buffers of the body exchange, reused at every step.
struct HlaBodyBuffers {
  std::array<double, 6> position{};
  std::array<double, 6> velocity{};
  std::array<double, 6> acceleration{};
  std::array<double, 6> est_position{};
  std::array<double, 6> est_velocity{};
  std::array<double, 6> body_velocity{};
};

struct HlaObjects {
  // The join data: host (left-adjusted; the log-file path in log-file mode), port, federation
  // and federate names. The log-file flag itself is hla_com_link()'s.
  std::string host;
  std::int32_t port = 0;
  std::string federation;
  std::string federate;
  // Reference modulus of the slender diameter rules: 7.0e7 for megagram, 7.0e10 for kilogram
  // systems; 0 until the set-up has run.
  float reference_modulus = 0.0f;
  // Class handles, by HlaClass, and every attribute handle in the object model's table order;
  // -1 until looked up.
  std::array<std::int32_t, kHlaClassCount> class_handles = minus_ones<kHlaClassCount>();
  std::array<std::int32_t, kHlaAttributeCount> attribute_handles =
      minus_ones<kHlaAttributeCount>();
  // Forces sent are multiplied by it, forces received divided: 1000.0 for a megagram system,
  // 1.0 for a kilogram system; 0 until the set-up has run.
  float HLA_FORCE_FACTOR = 0.0f;
  HlaAttributeHandles attributes;
  // QAV.SlenderSystem objects of the couplings, by coupling number.
  HlaObjectTable couplings;
  // QAV.SlenderSystem objects of the positioning elements, by (body, element object number):
  // every element has its own object, all catenary lines of a body share one.
  HlaObjectTable positioning;
  // QAV.ExternalForce objects of the thrusters, by (body, thruster number).
  HlaObjectTable thrusters;
  // QAV.SlenderSystem objects of the slender-element groups, by (body, group number).
  HlaObjectTable slender_groups;
  // QAV.ExternalForce objects of the specified forces, by (body, force number).
  HlaObjectTable specified_forces;
  // QAV.ExternalForce objects of the external forces, by (body, force number): this federate's
  // own for kinds 1 and 2, those other federates compute for kinds 3 and 4.
  HlaObjectTable external_forces;
  // The objects of the co-simulation controlled winches, by coupling-point number.
  HlaObjectTable winches;
  // QAV.ReferencePoint objects of the bodies whose DP reference is "HLAREF", by body.
  HlaObjectTable reference_points;
  // The manual-DP objects (QAV.ExternalForce) of the bodies whose DP may be run by hand, by
  // body: "attackPoint" element 1 the DP mode, "force" the commanded force in global axes.
  HlaObjectTable manual_dp;
  // Shared scratch of the slender systems: three doubles per point, one double per element
  // value; sized by the set-up so that the models allocate nothing while they publish.
  std::vector<double> points;
  std::vector<double> values;
  // QAV.SlenderSystem objects of the general line systems, by line-system number, and their
  // two attribute buffers (three doubles per node, one per element), sized by the set-up.
  HlaObjectTable line_systems;
  std::vector<double> line_nodes;
  std::vector<double> line_results;
  // The slender systems' largest counts over their registered objects (lines, segments,
  // elements, nodes), and the set-up's scratch of their once-sent attributes: systemInfo, the
  // segment diameters and capacities, and the node-element, element-segment and element-line
  // maps (two integers an element, segment, line).
  std::array<std::int32_t, 4> slender_maxima{};
  std::array<std::int32_t, 5> system_info{};
  std::vector<double> segment_diameters;
  std::vector<double> segment_capacities;
  std::vector<std::int32_t> node_element_map;
  std::vector<std::int32_t> element_segment_map;
  std::vector<std::int32_t> element_line_map;
  // The work vectors of the saved catenary profiles the set-up draws (one float a node each).
  std::array<std::vector<float>, 3> profile_work;
  HlaSenders senders;
  // QAV.Body objects: the exported bodies' own, and the other federates' ones that drive a body
  // (looked up again at every step), by body.
  HlaObjectTable exported_bodies;
  HlaObjectTable driven_bodies;
  // QAV.DiffractedWave objects, by body.
  HlaObjectTable diffracted_waves;
  // QAV.OneAxisControllable objects of the pipe tensioners (by coupling point) and the ballast
  // systems (by running number over the bodies' time-dependent masses, body by body).
  HlaObjectTable pipe_tensioners;
  HlaObjectTable ballast;
  // QAV.ControllableConnection and QAV.ConnectionPoint objects, by coupling point.
  HlaObjectTable controllable_connections;
  HlaObjectTable connection_points;
  // QAV.ConnectableLineEnd objects, by (end, coupling).
  HlaObjectTable line_ends;
  // The single objects: the incident-wave patches, the long-crested wave, the active pipe route
  // and the other federate's simulation manager.
  std::int32_t incident_large = -1;
  std::int32_t incident_small = -1;
  std::int32_t long_crested = -1;
  std::int32_t pipe_route = -1;
  std::int32_t sim_manager = -1;
  // Federation time of the last after-step exchange.
  double federation_time = 0.0;
  HlaBodyBuffers body;

  // The handle of a class, and of an attribute of a class (-1 for a name the class lacks).
  std::int32_t class_handle(HlaClass c) const {
    return View1<const std::int32_t>(class_handles)(hla_class_index(c));
  }
  std::int32_t attribute_handle(HlaClass c, std::string_view name) const {
    const std::int32_t i = hla_attribute_index(c, name);
    return i < 0 ? -1 : attribute_handles[static_cast<std::size_t>(i)];
  }
  // The attribute handles of a class in the model's order (its publication list).
  std::span<const std::int32_t> class_attribute_handles(HlaClass c) const {
    const HlaAttributeRange r = hla_attribute_range(c);
    return std::span<const std::int32_t>(attribute_handles)
        .subspan(static_cast<std::size_t>(r.first), static_cast<std::size_t>(r.count));
  }
  // Copies the handles the models read by name (attributes) from attribute_handles.
  void fill_named_attribute_handles();
  // Sizes the slender systems' value buffers (points and line_nodes three doubles a node,
  // values and line_results one an element), the scratch and the profile work from
  // slender_maxima, once after their registration; may throw std::bad_alloc.
  void size_slender_buffers();

 private:
  template <std::size_t N>
  static constexpr std::array<std::int32_t, N> minus_ones() {
    std::array<std::int32_t, N> a{};
    a.fill(-1);
    return a;
  }
};

// The program's one instance.
HlaObjects& hla_objects();

// Writes `values` as attribute `attribute` of `object` (UPDATE_DP_ATTRIBUTE): ierr 0 or the
// call's non-zero status.
void hla_update(std::int32_t object, std::int32_t attribute, std::span<const double> values,
                std::int32_t& ierr);
// Reads attribute `attribute` of `object` into `values` (GET_DP_ATTRIBUTE): ierr 0 or the
// call's status.
void hla_get(std::int32_t object, std::int32_t attribute, std::span<double> values,
             std::int32_t& ierr);
// Sends the object's marked attributes (SEND_OBJECT_UPDATES): ierr 0 or the call's status.
void hla_send(std::int32_t object, std::int32_t& ierr);

// Publishes a slender system: its points (three doubles each) as "nodeCoordinates" and its
// element values as "elementResults", then sends the object. ierr: 0, or the first non-zero
// status (nothing further is called then).
void hla_publish_slender(std::int32_t object, std::span<const double> points,
                         std::span<const double> values, std::int32_t& ierr);

// The node coordinates x (3 per node) into xbuf and each element's tension, the mean of the
// lengths of its two end forces in fel (6 per element) times the force factor, into the first
// row of rbuf (nres rows an element); nnod nodes, nel elements. Buffers too short for the
// counts give -1 with a line on lpu.
void UPD_GLS_RESPONSES(std::span<const double> x, std::span<const double> fel, std::int32_t nnod,
                       std::int32_t nel, std::int32_t nres, std::span<double> xbuf,
                       std::span<double> rbuf, std::int32_t lpu, std::int32_t& ierr);
// The same with the force factor given.
void gls_responses(std::span<const double> x, std::span<const double> fel, std::int32_t nnod,
                   std::int32_t nel, std::int32_t nres, float factor, std::span<double> xbuf,
                   std::span<double> rbuf, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
