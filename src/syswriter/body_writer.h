// The input program's dialogue that writes the body in memory to a file: the menu of target
// files, and the system description file's body-level dialogue (open or create the file,
// choose, list or delete a body, then write, keep or delete its data groups one by one).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// iwa: the input program's work array holding the body storage; BODYID the body identifier
// (8 characters, replaced when a new body is defined); ICOF the wave-drift-damping method code
// (1 simplified, 2 Newman's); SYSID, INIID the run's identifiers; IFILE, IRESU the dialogue
// amounts; IBATCH the batch switch; ITERM the terminal; NRPRI, PRINAM, IPRAMT the test-print
// table; IUNIT the print unit. ierr -1 on failure (reported under WRIBDY, label 500).
void WRIBDY(std::span<std::int32_t> iwa, std::string& BODYID, std::int32_t ICOF,
            std::string_view SYSID, std::string_view INIID, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// The same, with the environment record (gravity, water density, -, water depth). Returns
// after the file has been closed, after a body has been deleted, or with ierr -1 (reported
// under WRSYST with the running label, 5000 when the file could not be replaced at the end).
// The visit works on a copy beside the file ("<name>.tmp": the head of a new file, every group
// and the deletion go there), which replaces the file once, when the file is closed or the body
// deleted: a failure (said on both units) or a stop on the way leaves the file as it was, or no
// file where there was none.
void WRSYST(std::span<std::int32_t> iwa, std::span<const float> ENV, std::string& BODYID,
            std::int32_t ICOF, std::string_view SYSID, std::string_view INIID, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// The data lines of a new file's head after its three description lines: the unit names, the
// program's gravity and densities in those units, and the water depth (head_depth_field), each
// under its comment.
std::vector<std::string> system_head_values(float depth);

// The water depth as the head's depth line holds it: right-justified in 9 columns with one
// decimal where that reads back as the same single-precision value, else with the fewest
// decimals that do (wider than 9 columns when it must be). Empty for a depth that is not a
// positive number or that no field reads back.
std::string head_depth_field(float depth);

// Whether the depth can head a new file: if not, the reason on the print unit and the terminal
// and false. A depth less than the draught of the body in `iwa` (as deep as its hull or its
// centre of gravity reaches) is said there too.
bool head_depth_writable(std::span<const std::int32_t> iwa, float depth, std::int32_t ITERM,
                         std::int32_t IUNIT);

}  // namespace orva
