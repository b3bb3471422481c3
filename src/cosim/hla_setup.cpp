/*
 * Brings the program into the federation before the first step and holds the helpers shared with
 * the class blocks. INIT_HLA_COM runs the whole sequence: checks, join, handles, declarations,
 * table sizing, then two passes over a table of object kinds, and last the discovery of what other
 * federates own. The handles and object numbers gathered on the way live in the one record given
 * by hla_objects(), which later steps read, so the steps cannot be reordered freely. The first
 * failure ends the sequence with ierr nonzero and leaves earlier steps in place.
 */
#include "cosim/hla_setup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/machine_constants.h"
#include "base/views.h"
#include "cosim/hla_bodies.h"
#include "cosim/hla_connections.h"
#include "cosim/hla_devices.h"
#include "cosim/hla_forces.h"
#include "cosim/hla_pipe_route.h"
#include "cosim/hla_records.h"
#include "cosim/hla_waves.h"
#include "cosim/hla_slender.h"
#include "extlink/ext_states.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "extlink/inijvm.h"
#include "runadmin/dynamic_arrays.h"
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

// First words of three texts that lie one after another, each kTextWords long: 181 + 30 = 211 and
// 211 + 30 = 241.
constexpr I32 kHostText = 181;
constexpr I32 kFederationText = 211;
constexpr I32 kFederateText = 241;
constexpr I32 kTextWords = 30;

// Everything a block may use, passed by reference through both passes and discovery. The views in
// `bodies` lie over the same array as `iwa`, so a block that writes through one is seen through
// the other.
struct SetupContext {
  std::span<I32> iwa;
  HlaBodySystem bodies;
  I32 lpu;
  float tstart = 0.0f;  // the time of the forces' first values
};

using Block = void (*)(SetupContext&, I32&);

// A kind of object of the set-up: its registration and first-value blocks.
struct Kind {
  // Blocks are plain function pointers. The lambdas in kKinds convert to them only because they
  // capture nothing, so any further input for a block has to travel in SetupContext.
  Block registration;
  Block first_values;
};

// The kinds in the registration order; the first-value order is kFirstValueOrder.
// clang-format off
const std::array<Kind, 13> kKinds{{
  {[](SetupContext& c, I32& e) { hla_register_bodies(c.bodies, c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_bodies(c.bodies, c.lpu, e); }},
  {[](SetupContext& c, I32& e) { hla_register_reference_points(hla_records(c.iwa), c.lpu, e); },
   [](SetupContext& c, I32& e) {
     hla_first_values_reference_points(hla_records(c.iwa), c.lpu, e);
   }},
  {[](SetupContext& c, I32& e) { hla_register_one_axis_devices(hla_records(c.iwa), c.lpu, e); },
   [](SetupContext& c, I32& e) {
     hla_first_values_one_axis_devices(hla_records(c.iwa), c.lpu, e);
   }},
  {[](SetupContext& c, I32& e) { hla_register_forces(c.iwa, c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_forces(c.iwa, c.tstart, c.lpu, e); }},
  {[](SetupContext& c, I32& e) { hla_register_slender_systems(c.iwa, c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_slender_systems(c.iwa, c.lpu, e); }},
  {[](SetupContext& c, I32& e) { hla_register_incident_waves(c.iwa, c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_incident_waves(c.iwa, c.lpu, e); }},
  {[](SetupContext& c, I32& e) { hla_register_diffracted_waves(c.iwa, c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_diffracted_waves(c.iwa, c.lpu, e); }},
  {[](SetupContext& c, I32& e) { hla_register_long_crested_wave(c.iwa, c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_long_crested_wave(c.iwa, c.lpu, e); }},
  {[](SetupContext& c, I32& e) {
     hla_register_controllable_connections(hla_records(c.iwa), c.lpu, e);
   },
   [](SetupContext& c, I32& e) {
     hla_first_values_controllable_connections(hla_records(c.iwa), c.lpu, e);
   }},
  {[](SetupContext& c, I32& e) { hla_register_connection_points(hla_records(c.iwa), c.lpu, e); },
   [](SetupContext& c, I32& e) {
     hla_first_values_connection_points(hla_records(c.iwa), c.lpu, e);
   }},
  {[](SetupContext& c, I32& e) { hla_register_line_ends(hla_records(c.iwa), c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_line_ends(hla_records(c.iwa), c.lpu, e); }},
  {[](SetupContext& c, I32& e) { hla_register_manual_dp(c.iwa, c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_manual_dp(c.iwa, c.lpu, e); }},
  {[](SetupContext& c, I32& e) { hla_register_pipe_route(hla_records(c.iwa), c.lpu, e); },
   [](SetupContext& c, I32& e) { hla_first_values_pipe_route(hla_records(c.iwa), c.lpu, e); }},
}};
// clang-format on
// First values: bodies, reference points, one-axis devices, external forces, slender systems,
// incident waves, diffracted waves, long-crested wave, controllable connections, then the DP
// forces before the connection points and line ends, and the pipe route last.
constexpr std::array<std::size_t, 13> kFirstValueOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10, 12};

void run_block(Block block, SetupContext& c, I32& ierr) {
  // Cleared before each block, so a block that writes ierr only on failure does not inherit an
  // older value.
  ierr = 0;
  block(c, ierr);
}

}  // namespace

bool hla_take_mass_unit(layout::RecordOf<sy::kLayout, const I32> isys, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  std::array<char, 8> unit{};
  // The unit name is stored as characters packed in integer words, so its eight bytes are copied
  // out rather than converted.
  std::memcpy(unit.data(), &isys(sr::kMassUnitName), unit.size());
  MassUnitScale scale;
  if (!classify_mass_unit(std::string_view(unit.data(), unit.size()), scale)) {
    PRITEX("UNIT OF MASS NOT VALID FOR HLA SIMULATION", LPU);
    ierr = -1;
    return false;
  }
  // Stored only once the unit is accepted; a rejected one leaves the previous values. "Mg" gives
  // factor 1000 and modulus 7.0e7, "kg" gives 1 and 7.0e10, so factor times modulus is the same
  // for both.
  o.HLA_FORCE_FACTOR = scale.factor;
  o.reference_modulus = scale.modulus;
  return true;
}

void hla_take_held_state(std::span<I32> IWA, I32 nbdy) {
  const View1<const double> held = dms::array_view<const double>(IWA, dynarr::STATE);
  const View1<double> working = dms::array_view<double>(IWA, dynarr::STATEW);
  // The smallest of the three bounds the copy. Two bodies ask for 24 words; a missing array has
  // size 0 and a negative count becomes 0, and in both cases nothing is copied.
  const I32 n = std::min({12 * std::max(nbdy, 0), held.size(), working.size()});
  for (I32 i = 1; i <= n; ++i) working(i) = held(i);
}

void hla_sync(std::string_view label, I32 lpu, I32& ierr) {
  // std::copy does not check the room, so a label may have at most 32 characters. The longest used
  // here, "Object_Initialization_Completed", has 31.
  std::array<char, 32> field{};
  field.fill(' ');
  std::copy(label.begin(), label.end(), field.begin());
  SYNCHRONIZATION_POINT_ACHIEVED(std::string_view(field.data(), field.size()), ierr);
  if (ierr != 0) hla_bridge_failure(120, lpu, ierr);
}

void hla_size_object_tables(layout::RecordOf<sy::kLayout, const I32> isys) {
  HlaObjects& o = hla_objects();
  const I32 nbdy = isys(sy::NBDY);
  const I32 ncpl = isys(sy::NCPL);
  const I32 npoints = isys(sy::NCPT);  // the coupling points (NJNT counts the joints)
  // These tables are indexed by body number, with one entry per body.
  for (HlaObjectTable* t : {&o.exported_bodies, &o.driven_bodies, &o.reference_points,
                            &o.diffracted_waves, &o.manual_dp, &o.ballast}) {
    t->size(nbdy);
  }
  o.couplings.size(ncpl);
  // Two ends for each coupling, indexed by end and then by coupling.
  o.line_ends.size(2, ncpl);
  for (HlaObjectTable* t : {&o.winches, &o.pipe_tensioners, &o.controllable_connections,
                            &o.connection_points}) {
    t->size(npoints);
  }
  // Indexed by body and then by the item's number within that body; the second size is the
  // system's limit per body, not the count in use.
  o.specified_forces.size(nbdy, isys(sy::MAXSPF));
  o.thrusters.size(nbdy, isys(sy::MAXTHR));
  o.external_forces.size(nbdy, isys(sy::MAXXFO));
  o.positioning.size(nbdy, isys(sy::MAXELM));
  o.slender_groups.size(nbdy, isys(sy::kSlenderGroupRoom));
  o.line_systems.size(isys(sy::NLGEN));
  // -1 means no object yet, which also clears handles left by an earlier set-up.
  o.incident_large = o.incident_small = o.long_crested = o.pipe_route = o.sim_manager = -1;
}

std::string_view hla_text(View1<const I32> texts, std::int64_t first, std::array<char, 120>& buf) {
  buf.fill(' ');
  const std::int64_t words = ISETMC(8) > 0 ? 120 / ISETMC(8) : kTextWords;
  // Both ends of the text must lie inside the array: with 30 words, first = 181 needs words 181 to
  // 210. Otherwise buf keeps its blanks and the result is an empty view.
  if (first >= 1 && first + words - 1 <= texts.size()) {
    std::memcpy(buf.data(), &texts(static_cast<I32>(first)), static_cast<std::size_t>(4 * words));
  }
  return rtrim(std::string_view(buf.data(), buf.size()));
}

HlaHost hla_host(std::string_view host_text) {
  // Only spaces are trimmed, and the tests against npos keep an all-blank text from reaching
  // substr with an invalid position.
  const auto first = host_text.find_first_not_of(' ');
  std::string_view h =
      first == std::string_view::npos ? std::string_view() : host_text.substr(first);
  const auto last = h.find_last_not_of(' ');
  h = last == std::string_view::npos ? std::string_view() : h.substr(0, last + 1);
  if (h.substr(0, 7) == "file://") return {true, std::string(h.substr(7))};
  return {false, std::string(h)};
}

std::string hla_host_text(std::span<I32> IWA) {
  std::array<char, 120> buf{};
  // Returned as a string of its own, because the view from hla_text points into the local buf.
  return std::string(hla_text(dms::array_view<const I32>(IWA, ip::kTexts), kHostText, buf));
}

// Rounds to the nearest unit: 0.05 gives 500, 0.03333 gives 333, and 0.00004 gives 0, which
// INIT_HLA_COM refuses.
std::int64_t hla_time_units(double dt) { return std::llround(dt * 10000.0); }

double hla_federation_time(std::int64_t n, double dt) {
  // Multiplying whole units before the single division keeps rounding from building up over the
  // steps. With dt 0.03333, step 3 is 3 x 333 = 999 units, or 0.0999 s.
  return static_cast<double>(hla_time_units(dt) * n) / 10000.0;
}

// error_length must lie between 0 and 1000, the size of the buffer that both texts share. The
// status of the two reads is not examined, so both lines are printed and ierr becomes -1 whatever
// they return.
void hla_bridge_failure(I32 error_length, I32 LPU, I32& ierr) {
  std::array<char, 1000> text{};
  I32 st = 0;
  text.fill(' ');
  GET_ERROR_MESSAGE(std::span<char>(text.data(), static_cast<std::size_t>(error_length)), st);
  PRITEX(std::string_view(text.data(), static_cast<std::size_t>(error_length)), LPU);
  // Blanked again so that the end of the first text cannot show behind a shorter second one.
  text.fill(' ');
  GET_DETAILED_ERROR_MESSAGE(text, st);
  PRITEX(std::string_view(text.data(), text.size()), LPU);
  ierr = -1;
}

void INIT_HLA_COM(std::span<I32> IWA, float DT, float TSTART, I32 ISTAGE, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  const auto isys = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const View1<const I32> texts = dms::array_view<const I32>(IWA, ip::kTexts);

  // 1. The mass unit: its factor and the reference modulus, or nothing is joined.
  if (!hla_take_mass_unit(isys, LPU, ierr)) return;
  // 2. Only the whole set-up is built; a partial stage would report success having done nothing.
  if (ISTAGE != 1) {
    option_not_yet_implemented("INIT_HLA_COM", LPU, ierr);
    return;
  }
  // Federation time counts 0.1 ms units: a shorter step would ask for time 0 at every step.
  if (hla_time_units(DT) <= 0) {
    PRITEX("TIME STEP TOO SHORT FOR THE HLA FEDERATION TIME (0.1 MS UNITS)", LPU);
    ierr = -1;
    return;
  }

  // 3. Join.
  std::array<char, 120> buf{};
  // One buffer serves three texts in turn. This works because hla_host and the std::string
  // conversions below copy each text before the next call overwrites it.
  const HlaHost host = hla_host(hla_text(texts, kHostText, buf));
  o.host = host.name;
  o.port = isys(sr::kHlaPort);
  o.federation = std::string(hla_text(texts, kFederationText, buf));
  o.federate = std::string(hla_text(texts, kFederateText, buf));
  hla_com_link().log_file_flag = host.log_file ? -1 : 0;
  if (host.log_file) {
    // The log-file join takes the path in place of a host and uses neither the port nor the
    // federate name.
    JOIN_FEDERATION_DUMMY(o.host, o.federation, true, DT, ierr);
  } else {
    JOIN_FEDERATION(o.host, o.port, o.federation, o.federate, DT, ierr);
  }
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);

  // 4., 5. Class and attribute handles, in the model's order.
  const View1<I32> class_handles(o.class_handles);
  for (const HlaClassSpec& c : kHlaClasses) {
    I32 h = -1;
    GET_CLASS_HANDLE(c.name, h, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    // Stored by the class's own index, not by loop position, so class_handle() finds it whatever
    // the order of kHlaClasses.
    class_handles(hla_class_index(c.id)) = h;
  }
  for (std::size_t i = 0; i < kHlaAttributes.size(); ++i) {
    I32 h = -1;
    // Needs the owner's class handle, so the loop above must have finished.
    GET_CLASS_ATTRIBUTE_HANDLE(o.class_handle(kHlaAttributes[i].owner), kHlaAttributes[i].name,
                               h, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    o.attribute_handles[i] = h;
  }
  // Runs only when every attribute handle is stored, since it works from the complete list.
  o.fill_named_attribute_handles();

  // 6., 7. Publication and subscription, each class with all its attributes.
  const auto declare = [&](auto order, bool subscribe) {
    // `order` pairs a list of classes with the number of them to use. A refused call stops the
    // loop with false, and the caller prints the bridge's texts.
    for (I32 k = 0; k < order.second; ++k) {
      const HlaClass c = order.first[static_cast<std::size_t>(k)];
      const auto handles = o.class_attribute_handles(c);
      const auto n = static_cast<I32>(handles.size());
      if (subscribe) {
        SUBSCRIBE_CLASS_ATTRIBUTES(o.class_handle(c), handles, hla_type_codes(c), n, ierr);
      } else {
        PUBLISH_CLASS_ATTRIBUTES(o.class_handle(c), handles, hla_type_codes(c), n, ierr);
      }
      if (ierr != 0) return false;
    }
    return true;
  };
  if (!declare(hla_class_order<false>(), false)) return hla_bridge_failure(120, LPU, ierr);
  if (!declare(hla_class_order<true>(), true)) return hla_bridge_failure(120, LPU, ierr);

  // 8. Object tables.
  try {
    // Must come before the registration blocks, which store their object handles in these tables.
    hla_size_object_tables(isys);
  } catch (const std::bad_alloc&) {
    PRITEX("ALLOCATION OF HLA ARRAY FAILED", LPU);
    ierr = -1;
    return;
  }

  SetupContext c{
      IWA,
      {isys, dms::array_view<const I32>(IWA, ip::KBDY), texts,
       dms::array_view<double>(IWA, dynarr::STATEW), dms::array_view<float>(IWA, ip::POSINI),
       dms::array_view<double>(IWA, dynarr::STATE)},
      LPU,
      TSTART};
  // 9.-12. Registration, the first synchronisation point, first values, the second.
  for (const Kind& k : kKinds) {
    // All kinds are registered before the first synchronisation point is reported, and no first
    // value is sent before that.
    run_block(k.registration, c, ierr);
    if (ierr != 0) return;
  }
  hla_sync("Object_Registration_Completed", LPU, ierr);
  if (ierr != 0) return;
  // The first values show the bodies where the run starts them.
  hla_take_held_state(IWA, isys(sy::NBDY));
  for (std::size_t i : kFirstValueOrder) {
    // The entries of kFirstValueOrder are positions in kKinds: 11, the manual DP forces, runs
    // before 9 and 10, the connection points and line ends. Adding or moving a kind therefore
    // means renumbering that list too.
    run_block(kKinds[i].first_values, c, ierr);
    if (ierr != 0) return;
  }
  hla_sync("Object_Initialization_Completed", LPU, ierr);
  if (ierr != 0) return;

  // 13. Discovery: forces computed elsewhere (with the external forces' blocks), the simulation
  // manager, driven bodies.
  hla_discover_forces(IWA, LPU, ierr);
  if (ierr != 0) return;
  GET_OBJECT("simManager", o.class_handle(HlaClass::SimManager), o.sim_manager, ierr);
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  std::array<I32, 1> stop{0};
  GET_INTEGER_ATTRIBUTE(o.sim_manager, o.attribute_handle(HlaClass::SimManager, "stopRequested"),
                        stop, ierr);
  // A requested stop takes the same exit as a refused call, so the bridge's texts are printed even
  // though the read itself succeeded.
  if (ierr != 0 || stop[0] != 0) return hla_bridge_failure(120, LPU, ierr);
  // Comes after the first values, because a driven body's received start position overwrites its
  // entries in POSINI and in both the held and the working state.
  hla_discover_bodies(c.bodies, LPU, ierr);
  if (ierr != 0) return;
  hla_force_library_phase(IWA, 3, LPU, ierr);
  if (ierr != 0) return;
  // 14., 15.
  hla_sync("Object_Discovery_Completed", LPU, ierr);
  if (ierr != 0) return;
  // Set only after the last synchronisation point, so no failed set-up gets as far as this mode
  // change.
  EXTSTATES::UPD_EXT_IMODE(4);
  ierr = 0;
}

}  // namespace orva
