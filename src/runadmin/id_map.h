// The identifier map (module ID_MAP): users' names turned into numbers and back, one numbered
// namespace per kind of object. Within a namespace a name gets the number of its position in
// insertion order; each entry may carry a fixed number of integer attributes. Names are held
// packed four characters to a word (pack4 layout), blank padded to the namespace's width, and
// compared word by word: exact, case-sensitive, trailing blanks not counting.
//
// The whole map is stored into and loaded from an integer array in the ID_MAP_STORAGE layout
// (see id_map_storage below), the form in which it travels inside the initial-condition file.
// One map exists per program (module state); tests call RESET_MAP.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/fixed_text.h"
#include "base/record_layout.h"

namespace orva {

// Status values of the module (0 is success).
namespace id_map_status {
inline constexpr std::int32_t kIllegalModuleState = -1;     // not initialised (or already so)
inline constexpr std::int32_t kMemoryAllocationError = -2;
inline constexpr std::int32_t kIllegalNsIndex = -10;        // namespace outside 1..N
inline constexpr std::int32_t kIllegalNsState = -11;        // namespace not created (or exists)
inline constexpr std::int32_t kIllegalChidSize = -12;       // nwchid outside 1..64 or nint < 0
inline constexpr std::int32_t kIllegalCapacity = -13;       // initial capacity below 1
inline constexpr std::int32_t kIllegalIndex = -20;          // identifier or attribute index
inline constexpr std::int32_t kStoredDataCorrupt = -30;     // storage array not in the layout
inline constexpr std::int32_t kWriteError = -40;            // ID_MAP_TOFILE could not write
}  // namespace id_map_status

// Word positions (from 1) of the ID_MAP_STORAGE array of a map of N namespaces holding S entry
// words: 1 sentinel, 2 N, four header words per namespace, the entry words namespace after
// namespace, then L = 4N+3+S holding its own position and L+1 the sentinel again.
namespace id_map_storage {
inline constexpr std::int32_t kSentinel = 123456789;
#define ORVA_ID_MAP_STORAGE(X) X(kFirstSentinelWord, 1) X(kNamespaceCountWord, 2)
ORVA_RECORD_LAYOUT(kStorageLayout, ORVA_ID_MAP_STORAGE)
// The header words of one namespace.
#define ORVA_ID_MAP_HEADER(X) X(kCapacity, 1) X(kNwchid, 2) X(kCount, 3) X(kNint, 4)
ORVA_RECORD_LAYOUT(kHeaderLayout, ORVA_ID_MAP_HEADER)
inline constexpr std::int32_t kHeaderWords = static_cast<std::int32_t>(kHeaderLayout.size());
// Where header word `w` of namespace n lies in the stored array.
constexpr std::int64_t header_word(std::int64_t n, layout::word_t<kHeaderLayout> w) {
  return kNamespaceCountWord.position() + kHeaderWords * (n - 1) + w.position();
}
constexpr std::int64_t first_data_word(std::int64_t nspaces) {
  return kNamespaceCountWord.position() + kHeaderWords * nspaces + 1;
}
// The length word L; the array holds L + 1 words.
constexpr std::int64_t length_word(std::int64_t nspaces, std::int64_t data_words) {
  return first_data_word(nspaces) + data_words;
}
}  // namespace id_map_storage

// Longest name of any namespace: 64 words of four characters.
inline constexpr std::int32_t kIdMapMaxWords = 64;

// Namespace numbers of the suite (module ORVA_NAMESPACE); 16 and 17 are never created.
namespace ORVA_NAMESPACE {
inline constexpr std::int32_t kBodies = 1;
inline constexpr std::int32_t kLineSystems = 2;
inline constexpr std::int32_t kLines = 3;
inline constexpr std::int32_t kLineNodes = 4;
inline constexpr std::int32_t kLineTypes = 5;
inline constexpr std::int32_t kCrossSections = 6;
inline constexpr std::int32_t kNodalComponents = 7;
inline constexpr std::int32_t kLineReferences = 8;        // emptied after the line checks
inline constexpr std::int32_t kExternalForceInputs = 9;
inline constexpr std::int32_t kCouplings = 10;
inline constexpr std::int32_t kIrregularWaves = 11;
inline constexpr std::int32_t kRegularWaves = 12;
inline constexpr std::int32_t kCurrents = 13;
inline constexpr std::int32_t kWinds = 14;
inline constexpr std::int32_t kHydrodynamicCouplings = 15;
inline constexpr std::int32_t kThrusters = 18;
inline constexpr std::int32_t kCosimulationNames = 19;     // attribute 1: 1 for bodies
inline constexpr std::int32_t kCouplingPoints = 20;
inline constexpr std::int32_t kCouplingPointReferences = 21;  // emptied after the checks
inline constexpr std::int32_t kHeaveCompensatorLibraries = 22;
inline constexpr std::int32_t kLiftSurfaces = 23;
inline constexpr std::int32_t kControlReferences = 24;
inline constexpr std::int32_t kArticulatedTexts = 25;
inline constexpr std::int32_t kArticulatedMasters = 26;
inline constexpr std::int32_t kFileNames = 27;
inline constexpr std::int32_t kWindTurbines = 28;
inline constexpr std::int32_t kBladeElements = 29;
inline constexpr std::int32_t kExternalControls = 30;
inline constexpr std::int32_t kExternalControlTexts = 31;
inline constexpr std::int32_t kTankNames = 32;
// INIT_MAP is called with this many namespaces.
inline constexpr std::int32_t kNamespaceCount = 32;

struct Shape {
  std::int32_t nwchid;  // words per name
  std::int32_t nint;    // integer attributes per name
};
// Shape of namespace n (index n - 1); {0, 0} for 16 and 17.
inline constexpr std::array<Shape, kNamespaceCount> kShapes = {{
    {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0},      // 1..8
    {30, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {8, 0}, {0, 0},     // 9..16
    {0, 0}, {2, 0}, {30, 1}, {8, 0}, {8, 0}, {30, 0}, {8, 0}, {2, 0},    // 17..24
    {2, 0}, {2, 0}, {64, 0}, {2, 0}, {2, 0}, {2, 0}, {64, 0}, {64, 0},   // 25..32
}};
}  // namespace ORVA_NAMESPACE

// Creates an empty map of `nspaces` namespaces, none created.
void INIT_MAP(std::int32_t nspaces, std::int32_t& ierr);
// Creates namespace `ins` with room for `capacity` names of `nwchid` words and `nint`
// attributes each.
void INIT_NAMESPACE(std::int32_t ins, std::int32_t capacity, std::int32_t nwchid,
                    std::int32_t nint, std::int32_t& ierr);
// Appends `name` (no duplicate check) and returns its number in `id`.
void ADD_ID(std::string_view name, std::int32_t& id, std::int32_t ins, std::int32_t& ierr);
// Attribute j of identifier `id`.
void SET_INT(std::int32_t value, std::int32_t j, std::int32_t id, std::int32_t ins,
             std::int32_t& ierr);
void GET_INT(std::int32_t& value, std::int32_t j, std::int32_t id, std::int32_t ins,
             std::int32_t& ierr);
// Number of names in namespace `ins`; 0 when there is no such namespace.
std::int32_t GET_NID(std::int32_t ins);
// Number of the first entry equal to `name`; 0 none, -1 / -10 / -11 as the status values.
std::int32_t GET_ID(std::string_view name, std::int32_t ins);
// The name of identifier `id`, blank padded or cut to the output's length.
void GET_CHID(std::int32_t id, std::span<char> name, std::int32_t ins, std::int32_t& ierr);
void GET_CHID(std::int32_t id, FixedText& name, std::int32_t ins, std::int32_t& ierr);
bool CHID_EXISTS(std::string_view name, std::int32_t ins);
bool ID_EXISTS(std::int32_t id, std::int32_t ins);
// Size in words of the ID_MAP_STORAGE array of the map.
void GET_NWORD_STORAGE(std::int32_t& nword, std::int32_t& ierr);
// Writes the map in the ID_MAP_STORAGE layout; an array shorter than GET_NWORD_STORAGE is
// refused with -30 and not written.
void STORE_MAP(std::span<std::int32_t> iarr, std::int32_t& ierr);
// Rebuilds the map from an ID_MAP_STORAGE array; the map must be uninitialised. Every stored
// count is checked against the array's length before it is used.
void LOAD_MAP(std::span<const std::int32_t> iarr, std::int32_t& ierr);
// Frees everything; the map is uninitialised afterwards.
void RESET_MAP();
// Returns namespace `ins` to "not created".
void RESET_NAMESPACE(std::int32_t ins, std::int32_t& ierr);
// Readable dump of the map on the text file open on unit `iunit`.
void ID_MAP_TOFILE(std::int32_t iunit, std::int32_t& ierr);

// Conversions and the growth step behind the routines above. The conversions check neither the
// map nor the namespace; word positions are from 1 in `iarr`; at most 64 words (256 characters),
// and never beyond the array.
void CHAR2INT(std::span<std::int32_t> iarr, std::string_view name, std::int32_t ifirst,
              std::int32_t nword);
void INT2CHAR(std::span<char> name, std::span<const std::int32_t> iarr, std::int32_t ifirst,
              std::int32_t nword);
// Grows namespace `ins` to hold at least `required` names: the new capacity is the larger of
// `required` and capacity + capacity / 2 + 1. A namespace that is not created is refused (-11),
// as are the other states the routines refuse (-1, -10).
void ENSURE_CAPACITY(std::int32_t required, std::int32_t ins, std::int32_t& ierr);

}  // namespace orva
