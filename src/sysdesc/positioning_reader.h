// The positioning system group of a body: its sub-groups (elements, catenary systems,
// thrusters, dynamic positioning, lift-and-drag surfaces) dispatched to their readers, with the
// book-keeping that places their records in KELM/RELM and KTHR/RTHR and the body's pointer
// tables, and the checks of thrusters against dynamic positioning at the end of the group.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/views.h"
#include "runadmin/dp_records.h"
#include "sysdesc/body_reader.h"

namespace orva {

// Entries of the positioning sub-group table, in search order.
namespace posi_entry {
enum : std::int32_t {
  kForceElongation = 1,
  kFender,
  kCatenary,
  kThruster,
  kDpSystem,
  kBumper,
  kDockingCone,
  kLiftSurface,
  kThrusterSystem,
  kDpControl,
  kCount = kDpControl
};
}  // namespace posi_entry

// The 12-character keyword of entry `entry` (1..10), as the user writes it.
std::string_view positioning_keyword(std::int32_t entry);

// What a sub-reader of the group gets and reports. In the sizing pass the record, text and
// DP views are empty.
struct PositioningCall {
  PositioningCall(BodyGroupCall& b, std::int32_t e, std::int32_t& dofs)
      : body(b), entry(e), thruster_dofs(dofs) {}
  BodyGroupCall& body;
  std::int32_t entry;
  // The sub-group's records from the running positions of KELM/RELM (elements, catenary
  // systems) or KTHR/RTHR (thrusters).
  View1<std::int32_t> ints;
  View1<float> reals;
  // The sub-group's 30-word text slot.
  View1<std::int32_t> text;
  // Catenary systems: the body's element number of the system's first line (NELM + 1) and its
  // number among all lines of the system data base.
  std::int32_t first_element = 0;
  std::int32_t first_line = 0;
  // Thrusters: the body's force degrees of freedom provided so far (in/out).
  std::int32_t& thruster_dofs;
  // Dynamic positioning: the body's KDYN and RDYN records.
  sysdb::kdyn::Record<std::int32_t> kdyn;
  sysdb::rdyn::Record<float> rdyn;
  // Lifting surfaces: the fixed real words of a record (the records are `ints` and `reals`,
  // the real record with room for the table the sizing pass reported).
  std::int32_t nirlsu = 0;

  // Reported: the record's integer and real words, -1 when the element or thruster failed.
  std::int64_t nik = 0, nir = 0;
  std::int32_t status = 0;
  // Catenary systems: the lines' record lengths (both passes) and, in the reading pass, their
  // record starts relative to the system's first word.
  std::vector<std::int64_t> line_ints, line_reals;
  std::vector<std::int32_t> line_int_starts, line_real_starts;
  // Catenary systems, sizing pass: the two work-space sizes of the characteristic computation,
  // the profile-store words and the points of the longest buoy table.
  std::int64_t work1 = 0, work2 = 0, profile_words = 0;
  std::int32_t largest_nfz = 0;
  // Lifting surfaces: the number of table directions D, the surface identifier and its HLA
  // name (32 characters each).
  std::int32_t directions = 0;
  std::string surface_name, surface_hla;
  // Dynamic positioning: the waypoints of its guidance (both passes).
  std::int32_t waypoints = 0;
};

using PositioningReader = std::function<void(PositioningCall& call)>;
// One reader per entry (index entry - 1); an empty one hands the sub-group to the not-yet
// reader.
struct PositioningReaders {
  std::array<PositioningReader, posi_entry::kCount> entry;
};
PositioningReaders default_positioning_readers();

// Reads one POSI SYST DATA group (its keyword card current) for the body of `call`; the
// result's positioning items are filled for the body reader. Leaves the card that ended the
// group current.
void REPOSI(BodyGroupCall& call, BodyGroupResult& result,
            const PositioningReaders& readers = default_positioning_readers());

}  // namespace orva
