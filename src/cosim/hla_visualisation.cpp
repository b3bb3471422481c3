/*
 * Writes the visualisation log in one pass, driven by INIT_VIS_COM. The mass unit, the stage and
 * the identifiers are checked first, so a refused request makes no federation call. write_log then
 * joins, looks up handles, publishes, sizes the object tables, registers objects and sends first
 * values, with a synchronisation point after registration and another after the values. The steps
 * share hla_objects(): handles stored by an early step are what the later ones look up, so their
 * order is fixed. Failures travel in ierr, and the first nonzero value ends the sequence.
 */
#include "cosim/hla_visualisation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "cosim/hla_forces.h"
#include "cosim/hla_records.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_slender.h"
#include "cosim/hla_waves.h"
#include "extlink/ext_states.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/file_admin.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/unit_texts.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace ip = sysdb::ipdms;
namespace bs = body_state;

// The IPROG value that both leaves out the wave objects and has the object tables released at the
// end.
constexpr I32 kStaticProgram = 2;
constexpr std::string_view kFederation = "vis-orva";

// The six classes of the log, in their handle, publication and registration order.
constexpr std::array<HlaClass, 6> kVisClasses{HlaClass::Body,           HlaClass::ExternalForce,
                                              HlaClass::SlenderSystem,  HlaClass::IncidentWave,
                                              HlaClass::DiffractedWave, HlaClass::LongCrestedWave};

// A class's attributes as the log declares them: the diffracted wave's first numbered one only
// (z1, the whole patch).
std::span<const I32> vis_attributes(HlaClass c, std::span<const I32> all) {
  // The first four are iInfo, rInfo, position and z1. write_log repeats this 4 when it fetches
  // attribute handles, so the two must change together.
  return c == HlaClass::DiffractedWave ? all.first(4) : all;
}

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  // An all-blank text has to return here, because substr(npos) would throw.
  if (first == std::string_view::npos) return {};
  return rtrim(s.substr(first));
}

// Tests for what would turn the log's name into a path: "A/B" and "../SYS" are refused, while a
// single dot as in "A.B" passes.
bool refused_in_file_name(std::string_view id) {
  return id.find('/') != std::string_view::npos || id.find('\\') != std::string_view::npos ||
         id.find("..") != std::string_view::npos;
}

// The static program keeps nothing: no sender may find an object of a log it has left.
void release_tables() {
  // Each table is replaced by an empty one, whose lookups give -1 for "no object". A table missing
  // from this list would keep its handles after a static run. The class and attribute handles are
  // not reset here; the next write_log clears them before its own lookups.
  HlaObjects& o = hla_objects();
  for (HlaObjectTable* t :
       {&o.exported_bodies, &o.driven_bodies, &o.reference_points, &o.diffracted_waves,
        &o.manual_dp, &o.ballast, &o.couplings, &o.line_ends, &o.winches, &o.pipe_tensioners,
        &o.controllable_connections, &o.connection_points, &o.specified_forces, &o.thrusters,
        &o.external_forces, &o.positioning, &o.slender_groups, &o.line_systems}) {
    *t = HlaObjectTable{};
  }
  o.incident_large = o.incident_small = o.long_crested = o.pipe_route = o.sim_manager = -1;
}

// Every body under its identifier (namespace 1, trimmed).
void register_bodies(layout::RecordOf<sy::kLayout, const I32> isys, I32 lpu, I32& ierr) {
  // Needs the object tables already sized and the Body handles already fetched. Each object handle
  // is stored under its body number, counted from 1, which is how first_values_bodies finds it
  // again.
  HlaObjects& o = hla_objects();
  const auto sizes = hla_element_counts(HlaClass::Body);
  for (I32 b = 1; b <= isys(sy::NBDY); ++b) {
    FixedText id(8);
    GET_CHID(b, id, ORVA_NAMESPACE::kBodies, ierr);
    if (ierr != 0) return hla_bridge_failure(120, lpu, ierr);
    I32 object = -1;
    hla_register(id.trimmed(), HlaClass::Body, sizes, object, lpu, ierr);
    if (ierr != 0) return;
    o.exported_bodies.set(b, 1, object);
  }
}

// position and est_position the body's state (12 doubles a body), the rest zeros.
void first_values_bodies(layout::RecordOf<sy::kLayout, const I32> isys, View1<const double> state,
                         I32 lpu, I32& ierr) {
  const HlaObjects& o = hla_objects();
  const std::array<double, 6> zeros{};
  for (I32 b = 1; b <= isys(sy::NBDY); ++b) {
    const I32 object = o.exported_bodies.at(b);
    // A negative entry means the body has no object, so there is nothing to send for it.
    if (object < 0) continue;
    std::array<double, 6> p{};
    const View1<double> pv(p);
    for (I32 i = 1; i <= 6; ++i) {
      // The state is one run of 12 words a body and i - 1 steps through the first six: body 2
      // takes words 13 to 18.
      pv(i) = layout::word_or(state, bs::first_word(b), bs::kX, 0.0, i - 1);
    }
    using Value = std::pair<std::string_view, const std::array<double, 6>*>;
    // The five updates only set values; the single SEND_OBJECT_UPDATES after the loop sends them
    // together, giving one send per body.
    for (const auto& [name, values] :
         {Value{"position", &p}, Value{"velocity", &zeros}, Value{"acceleration", &zeros},
          Value{"est_position", &p}, Value{"est_velocity", &zeros}}) {
      UPDATE_DP_ATTRIBUTE(object, o.attribute_handle(HlaClass::Body, name), *values, ierr);
      if (ierr != 0) return hla_bridge_failure(120, lpu, ierr);
    }
    SEND_OBJECT_UPDATES(object, ierr);
    if (ierr != 0) return hla_bridge_failure(120, lpu, ierr);
  }
}

// Every framed line is 70 characters wide: 5 blanks, a corner, 63 dashes and a corner for the
// rule, or 5 + 1 + 3 + 60 + 1 for the name. The name is therefore cut or padded to exactly 60; a
// longer one loses its end in the box only, not in the name the log is joined with.
void success_box(std::string_view log_name, I32 unit) {
  const std::string rule = "     +" + std::string(63, '-') + "+";
  std::string name(log_name.substr(0, std::min<std::size_t>(log_name.size(), 60)));
  name.resize(60, ' ');
  write_line(unit, "");
  write_line(unit, "");
  write_line(unit, rule);
  write_line(unit, "     !   Visualization data is successfully written to:" + std::string(14, ' ') +
                       "!");
  write_line(unit, "     !   " + name + "!");
  write_line(unit, rule);
}

// Stage 1 after the mass unit: everything up to the box.
void write_log(std::span<I32> IWA, float TIME, float DT, const std::string& log_name, I32 IPROG,
               I32 LPU, I32 screen, I32& ierr) {
  HlaObjects& o = hla_objects();
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const bool waves = IPROG != kStaticProgram;

  // Join.
  o.host = log_name;
  o.federation = std::string(kFederation);
  JOIN_FEDERATION_DUMMY(log_name, kFederation, true, static_cast<double>(DT), ierr);
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);

  // Handles of the six classes, then their attributes class by class.
  o.class_handles.fill(-1);
  // Starting from -1 keeps handles of an earlier join from surviving. Entries the loops below
  // don't reach, such as the diffracted wave's attributes after z1, stay at -1.
  o.attribute_handles.fill(-1);
  const View1<I32> class_handles(o.class_handles);
  const View1<const HlaClassSpec> classes(kHlaClasses);
  for (const HlaClass c : kVisClasses) {
    I32 h = -1;
    GET_CLASS_HANDLE(classes(hla_class_index(c)).name, h, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    class_handles(hla_class_index(c)) = h;
  }
  for (const HlaClass c : kVisClasses) {
    const HlaAttributeRange r = hla_attribute_range(c);
    // i runs over positions in kHlaAttributes, which lists the attributes of all classes in one
    // array, and attribute_handles uses the same positions. The six classes take 5 + 5 + 8 + 3 + 4
    // + 4 = 29 lookups.
    const I32 n = c == HlaClass::DiffractedWave ? 4 : r.count;
    for (I32 i = r.first; i < r.first + n; ++i) {
      I32 h = -1;
      GET_CLASS_ATTRIBUTE_HANDLE(o.class_handle(c), kHlaAttributes[static_cast<std::size_t>(i)].name,
                                 h, ierr);
      if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
      o.attribute_handles[static_cast<std::size_t>(i)] = h;
    }
  }
  o.fill_named_attribute_handles();

  // Publication only: the log has no other federate.
  for (const HlaClass c : kVisClasses) {
    // The type codes are cut to the length of this span, so that handles, codes and count agree
    // for the shortened diffracted wave too.
    const std::span<const I32> handles = vis_attributes(c, o.class_attribute_handles(c));
    const auto n = static_cast<I32>(handles.size());
    PUBLISH_CLASS_ATTRIBUTES(o.class_handle(c), handles, hla_type_codes(c).first(handles.size()),
                             n, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  }

  try {
    // Must come before registration, which stores its handles in these tables. Running out of
    // memory becomes a printed message and ierr -1 instead of an exception reaching the caller.
    hla_size_object_tables(isys);
  } catch (const std::bad_alloc&) {
    PRITEX("ALLOCATION OF HLA ARRAY FAILED", LPU);
    ierr = -1;
    return;
  }

  // Registration: bodies, forces (with the libraries' first call), slender systems, waves.
  register_bodies(isys, LPU, ierr);
  // Each step runs only while ierr is still 0, so the first failure skips the rest and its code is
  // what the caller gets.
  if (ierr == 0) hla_register_forces(IWA, LPU, ierr, true);
  if (ierr == 0) hla_register_slender_systems(IWA, LPU, ierr, true);
  if (waves) {
    if (ierr == 0) hla_register_incident_waves(IWA, LPU, ierr);
    if (ierr == 0) hla_register_visualised_diffracted_waves(IWA, LPU, ierr);
    if (ierr == 0) hla_register_long_crested_wave(IWA, LPU, ierr);
  }
  if (ierr != 0) return;
  hla_sync("Object_Registration_Completed", LPU, ierr);
  if (ierr != 0) return;

  // First values in the same order, every kind from the state the caller holds.
  hla_take_held_state(IWA, isys(sy::NBDY));
  // Reads STATEW, the working state, which may be stale when the log is requested. The
  // hla_take_held_state call just before brings in the state the caller holds, so it has to stay
  // ahead of this line.
  first_values_bodies(isys, dms::array_view<const double>(IWA, dynarr::STATEW), LPU, ierr);
  if (ierr == 0) hla_first_values_forces(IWA, TIME, LPU, ierr, true);
  if (ierr == 0) hla_first_values_slender_systems(IWA, LPU, ierr, true, screen);
  if (waves) {
    if (ierr == 0) hla_first_values_incident_waves(IWA, LPU, ierr);
    if (ierr == 0) hla_first_values_long_crested_wave(IWA, LPU, ierr);
    if (ierr == 0) hla_first_values_visualised_diffracted_waves(IWA, LPU, ierr);
  }
  if (ierr != 0) return;
  hla_sync("Object_Initialization_Completed", LPU, ierr);
  if (ierr != 0) return;
  // Reached only after the second synchronisation point, so a log that failed earlier does not
  // change the mode here.
  EXTSTATES::UPD_EXT_IMODE(4);
}

}  // namespace

std::string vis_log_name(std::string_view SYSID, std::string_view INIID) {
  const std::string_view sys = trimmed(SYSID), ini = trimmed(INIID);
  if (sys.empty()) return "vis.ldat";
  if (ini.empty()) return "vis-" + std::string(sys) + ".ldat";
  return "vis-" + std::string(sys) + "-" + std::string(ini) + ".ldat";
}

// The refusals return before write_log and before the release at the end, so they leave the object
// tables as they were.
void INIT_VIS_COM(std::span<I32> IWA, float TIME, float DT, std::string_view SYSID,
                  std::string_view INIID, I32 ISTAGE, I32 IPROG, I32 IRUNMODE, I32 LPU, I32 LSCR,
                  I32& ierr) {
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));

  // The mass unit: its factor and the reference modulus, or nothing is joined.
  if (!hla_take_mass_unit(isys, LPU, ierr)) return;
  // Only the whole log is built; another stage would report success having done nothing.
  if (ISTAGE != 1) {
    option_not_yet_implemented("INIT_VIS_COM", LPU, ierr);
    return;
  }
  // The identifiers become a file name.
  for (const std::string_view id : {SYSID, INIID}) {
    // Both identifiers are tested as passed, before trimming, and the first one refused ends the
    // request with a single message.
    if (refused_in_file_name(id)) {
      write_line(LPU, identifier_refusal(id));
      ierr = -1;
      return;
    }
  }
  const std::string log_name = vis_log_name(SYSID, INIID);
  // The caller's ierr may hold anything on entry, and the steps of write_log test it for 0.
  ierr = 0;
  // A screen unit of -1 stands for "no screen" in a run that is not interactive.
  write_log(IWA, TIME, DT, log_name, IPROG, LPU, IRUNMODE == 0 ? LSCR : -1, ierr);
  if (ierr == 0) {
    success_box(log_name, LPU);
    // An interactive run prints the box twice even when LSCR and LPU are the same unit.
    if (IRUNMODE == 0) success_box(log_name, LSCR);
  }
  // Outside the success test on purpose of order: a static log that failed halfway also drops the
  // objects it had registered. In the dynamic program the tables stay filled, since the per-step
  // senders look their objects up in them.
  if (IPROG == kStaticProgram) release_tables();
}

}  // namespace orva
