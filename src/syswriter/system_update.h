// The system description file as the input program changes it: the keys of its top-level and
// body data groups, the search for one group of one body, and the change of one body group by
// group (write, replace or delete a group, delete a body) through a rewritten copy of the file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

namespace sysfile {
inline constexpr std::int32_t kTopKeys = 6;
inline constexpr std::int32_t kBodyKeys = 24;
// Positions in the top-level key table.
inline constexpr std::int32_t kSystemHead = 1;
inline constexpr std::int32_t kBodyHead = 2;
inline constexpr std::int32_t kEnd = 6;

// The six top-level keys and the 24 body-group keys (12 characters; position = group number).
const std::array<std::string, kTopKeys>& top_level_keys();
const std::array<std::string, kBodyKeys>& body_group_keys();
// What the dialogue shows of group n (1..24): its title (empty for 13, 19, 21) and the line
// that starts it on the file.
std::string_view group_title(std::int32_t n);
std::string_view group_identifier_line(std::int32_t n);
// Whether the body index table (array 21 of the body storage, whole) holds group n.
bool group_in_memory(std::span<const std::int32_t> index_table, std::int32_t n);
// The key of group n as three 4-character words separated by two blanks.
std::string spaced_key(std::int32_t n);
}  // namespace sysfile

// The group index of LINE (its first 80 characters): the position of its three-word key among
// the N entries of TABLE, 0 when none. Test print under "EXTRDG" through the test-print table.
void EXTRDG(std::string_view LINE, std::span<const std::string> TABLE, std::int32_t& INDEX,
            std::int32_t N, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t lunpri, std::int32_t& ierr);

// Looks for group IGROUP of body IBODY from the current position of the file on LUN. IFOUND 1
// with the group's two description lines (60 characters; blank for groups 1 and 2), else 0. A
// body number past the last body before END: the message, ERRMES "FINDFO" 500 and ierr -1.
void FINDFO(std::int32_t LUN, std::int32_t IBODY, std::span<const std::string> TOPKEY,
            std::span<const std::string> BDYKEY, std::int32_t NBDKEY, std::int32_t IGROUP,
            std::int32_t& IFOUND, std::string& TXT1, std::string& TXT2, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lunpri, std::int32_t& ierr);

// One change of one body on the system description file open on LUN (named FILNAM): IWMODE 1
// write group IGROUP (not on the file), 2 delete it, 3 replace it, 4 delete body IBODY. A body
// number past NBODY is a new body (write mode 1 only): it is placed first, after the system
// head, and once it is on the file IBODY becomes 1 and NBODY the old IBODY. iwa is the input
// program's work array holding the body storage; ICOF the wave-drift-damping method code. The whole
// file is read, changed in memory and written to "<name>.tmp", which is renamed over it; LUN is
// then open on the new file after its last line. A group that cannot be written here (no writer, or
// positioning data without a card layout) is not written or replaced: a message, the file as it
// was, ierr unchanged. On failure: ierr -1, ERRMES "SYSUPB" with the step's label, the file as it
// was.
void SYSUPB(std::span<std::int32_t> iwa, std::int32_t LUN, std::string_view FILNAM,
            std::string_view BODYID, std::int32_t& IBODY, std::int32_t& NBODY, std::int32_t IGROUP,
            std::int32_t IWMODE, std::int32_t ITERM, std::int32_t ICOF, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lunpri, std::int32_t& ierr);

}  // namespace orva
