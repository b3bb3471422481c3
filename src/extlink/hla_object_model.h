// The federation object model the dynamic program exchanges data in: thirteen classes, their
// attributes in the one order every list of a class uses (handle lookup, publication,
// subscription, object sizes), each attribute's value-type code and element count, and the
// program's roles per class. Everything else (handle, type-code and count lists, the publication
// and subscription orders) is derived from these two tables, so a list can never disagree with
// another.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "extlink/hla_federate.h"

namespace orva {

// The classes, numbered in the order the set-up looks up their handles.
enum class HlaClass : std::int32_t {
  Body = 1,
  ExternalForce,
  ReferencePoint,
  OneAxisControllable,
  SlenderSystem,
  IncidentWave,
  DiffractedWave,
  LongCrestedWave,
  ControllableConnection,
  ConnectionPoint,
  ConnectableLineEnd,
  ActivePipeRoute,
  SimManager,
};
inline constexpr std::int32_t kHlaClassCount = 13;

// Element count 0: the count follows the object and is declared when it is registered.
inline constexpr std::int32_t kHlaPerObject = 0;

struct HlaAttributeSpec {
  HlaClass owner;
  std::string_view name;
  std::int32_t type;   // kHlaInteger, kHlaReal, kHlaDouble, kHlaCharacter
  std::int32_t count;  // elements, or kHlaPerObject
  bool given_up;       // another federate computes it after the first values
};

// clang-format off
inline constexpr std::array<HlaAttributeSpec, 57> kHlaAttributes{{
  {HlaClass::Body, "position", kHlaDouble, 6, false},
  {HlaClass::Body, "velocity", kHlaDouble, 6, false},
  {HlaClass::Body, "acceleration", kHlaDouble, 6, false},
  {HlaClass::Body, "est_position", kHlaDouble, 6, false},
  {HlaClass::Body, "est_velocity", kHlaDouble, 6, false},
  // Given up only for the dynamic-positioning forces.
  {HlaClass::ExternalForce, "attackPoint", kHlaDouble, 3, true},
  {HlaClass::ExternalForce, "force", kHlaDouble, 6, true},
  {HlaClass::ExternalForce, "iInfo", kHlaInteger, 1, false},
  {HlaClass::ExternalForce, "dInfo", kHlaDouble, 2, true},
  {HlaClass::ExternalForce, "cInfo", kHlaCharacter, 120, false},
  {HlaClass::ReferencePoint, "position", kHlaDouble, 6, true},
  {HlaClass::ReferencePoint, "velocity", kHlaDouble, 6, true},
  {HlaClass::ReferencePoint, "cInfo", kHlaCharacter, 120, false},
  {HlaClass::OneAxisControllable, "value", kHlaDouble, 1, true},
  {HlaClass::OneAxisControllable, "feedback", kHlaDouble, 2, false},
  {HlaClass::OneAxisControllable, "description", kHlaCharacter, 128, false},
  {HlaClass::OneAxisControllable, "dInfo", kHlaDouble, 4, false},
  {HlaClass::OneAxisControllable, "iInfo", kHlaInteger, 2, false},
  {HlaClass::SlenderSystem, "systemInfo", kHlaInteger, 5, false},
  {HlaClass::SlenderSystem, "nodeCoordinates", kHlaDouble, kHlaPerObject, false},
  {HlaClass::SlenderSystem, "elementResults", kHlaDouble, kHlaPerObject, false},
  {HlaClass::SlenderSystem, "segmentDiameter", kHlaDouble, kHlaPerObject, false},
  {HlaClass::SlenderSystem, "segmentCapacity", kHlaDouble, kHlaPerObject, false},
  {HlaClass::SlenderSystem, "nodeElementMap", kHlaInteger, kHlaPerObject, false},
  {HlaClass::SlenderSystem, "elementSegmentMap", kHlaInteger, kHlaPerObject, false},
  {HlaClass::SlenderSystem, "elementLineMap", kHlaInteger, kHlaPerObject, false},
  {HlaClass::IncidentWave, "iInfo", kHlaInteger, 2, false},
  {HlaClass::IncidentWave, "rInfo", kHlaDouble, 6, false},
  {HlaClass::IncidentWave, "fourComp", kHlaReal, kHlaPerObject, false},
  {HlaClass::DiffractedWave, "iInfo", kHlaInteger, 3, false},
  {HlaClass::DiffractedWave, "rInfo", kHlaDouble, 2, false},
  {HlaClass::DiffractedWave, "position", kHlaDouble, 3, false},
  // The numbered attributes (GETDIFWATTR); one is acquired again after the divestiture.
  {HlaClass::DiffractedWave, "z1", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z2", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z3", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z4", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z5", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z6", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z7", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z8", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z9", kHlaReal, kHlaPerObject, true},
  {HlaClass::DiffractedWave, "z10", kHlaReal, kHlaPerObject, true},
  {HlaClass::LongCrestedWave, "iInfo", kHlaInteger, 1, false},
  {HlaClass::LongCrestedWave, "rInfo", kHlaDouble, 3, false},
  {HlaClass::LongCrestedWave, "fourInfo", kHlaReal, kHlaPerObject, false},
  {HlaClass::LongCrestedWave, "fourComp", kHlaReal, kHlaPerObject, false},
  {HlaClass::ControllableConnection, "iInfo", kHlaInteger, 2, false},
  {HlaClass::ControllableConnection, "position", kHlaDouble, 6, true},
  {HlaClass::ControllableConnection, "velocity", kHlaDouble, 6, true},
  {HlaClass::ConnectionPoint, "iStatus", kHlaInteger, 1, false},
  {HlaClass::ConnectableLineEnd, "connectedPoint", kHlaInteger, 1, true},
  {HlaClass::ConnectableLineEnd, "iStatus", kHlaInteger, 1, false},
  {HlaClass::ActivePipeRoute, "systemInfo", kHlaInteger, kHlaPerObject, false},
  {HlaClass::ActivePipeRoute, "pointXY", kHlaDouble, kHlaPerObject, false},
  {HlaClass::ActivePipeRoute, "pointZInc", kHlaDouble, kHlaPerObject, true},
  {HlaClass::ActivePipeRoute, "pointZIncInfo", kHlaInteger, kHlaPerObject, true},
  {HlaClass::SimManager, "stopRequested", kHlaInteger, 1, false},
}};
// clang-format on
inline constexpr std::int32_t kHlaAttributeCount = static_cast<std::int32_t>(kHlaAttributes.size());

struct HlaClassSpec {
  HlaClass id;
  std::string_view name;
  // Place in the publication and in the subscription order (1..), 0 when not done at all.
  std::int32_t publication;
  std::int32_t subscription;
};

// clang-format off
inline constexpr std::array<HlaClassSpec, kHlaClassCount> kHlaClasses{{
  {HlaClass::Body, "QAV.Body", 1, 8},
  {HlaClass::ExternalForce, "QAV.ExternalForce", 4, 1},
  {HlaClass::ReferencePoint, "QAV.ReferencePoint", 2, 2},
  {HlaClass::OneAxisControllable, "QAV.OneAxisControllable", 3, 3},
  {HlaClass::SlenderSystem, "QAV.SlenderSystem", 5, 0},
  {HlaClass::IncidentWave, "QAV.IncidentWave", 6, 0},
  {HlaClass::DiffractedWave, "QAV.DiffractedWave", 7, 4},
  {HlaClass::LongCrestedWave, "QAV.LongCrestedWave", 8, 0},
  {HlaClass::ControllableConnection, "QAV.ControllableConnection", 9, 5},
  {HlaClass::ConnectionPoint, "QAV.ConnectionPoint", 10, 0},
  {HlaClass::ConnectableLineEnd, "QAV.ConnectableLineEnd", 11, 7},
  {HlaClass::ActivePipeRoute, "QAV.ActivePipeRoute", 12, 6},
  {HlaClass::SimManager, "QAV.SimManager", 0, 9},
}};
// clang-format on

constexpr std::int32_t hla_class_index(HlaClass c) { return static_cast<std::int32_t>(c); }

// The class's attributes: the first (0-based, into kHlaAttributes) and how many.
struct HlaAttributeRange {
  std::int32_t first = 0;
  std::int32_t count = 0;
};
constexpr HlaAttributeRange hla_attribute_range(HlaClass c) {
  HlaAttributeRange r{-1, 0};
  for (std::int32_t i = 0; i < kHlaAttributeCount; ++i) {
    if (kHlaAttributes[static_cast<std::size_t>(i)].owner != c) continue;
    if (r.first < 0) r.first = i;
    ++r.count;
  }
  if (r.first < 0) r.first = 0;
  return r;
}

// The attribute's place (0-based) in kHlaAttributes; -1 when the class has no such attribute.
constexpr std::int32_t hla_attribute_index(HlaClass c, std::string_view name) {
  for (std::int32_t i = 0; i < kHlaAttributeCount; ++i) {
    const HlaAttributeSpec& a = kHlaAttributes[static_cast<std::size_t>(i)];
    if (a.owner == c && a.name == name) return i;
  }
  return -1;
}

// The classes in the publication (or subscription) order.
template <bool kSubscription>
constexpr auto hla_class_order() {
  std::array<HlaClass, kHlaClassCount> order{};
  std::int32_t n = 0;
  for (std::int32_t place = 1; place <= kHlaClassCount; ++place) {
    for (const HlaClassSpec& c : kHlaClasses) {
      if ((kSubscription ? c.subscription : c.publication) == place) {
        order[static_cast<std::size_t>(n++)] = c.id;
      }
    }
  }
  return std::pair{order, n};
}

// The value-type codes and element counts of all attributes, in table order; a class's lists
// are the sub-spans hla_attribute_range gives.
inline constexpr auto kHlaTypeCodes = [] {
  std::array<std::int32_t, kHlaAttributes.size()> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = kHlaAttributes[i].type;
  return t;
}();
inline constexpr auto kHlaElementCounts = [] {
  std::array<std::int32_t, kHlaAttributes.size()> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = kHlaAttributes[i].count;
  return t;
}();

std::span<const std::int32_t> hla_type_codes(HlaClass c);
std::span<const std::int32_t> hla_element_counts(HlaClass c);

// The name of the n-th numbered diffracted-wave attribute in a four-character field: "z" and n
// with one or two digits, only "z" above 99 (and for a negative n), blank padded.
constexpr std::array<char, 4> difwattr_name(std::int32_t n) {
  std::array<char, 4> s{'z', ' ', ' ', ' '};
  if (n >= 0 && n <= 9) {
    s[1] = static_cast<char>('0' + n);
  } else if (n >= 10 && n <= 99) {
    s[1] = static_cast<char>('0' + n / 10);
    s[2] = static_cast<char>('0' + n % 10);
  }
  return s;
}
void GETDIFWATTR(std::int32_t N, std::string& CHATTR);

}  // namespace orva
