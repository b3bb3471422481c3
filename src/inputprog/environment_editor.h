// The environment editor of the input program: the environment part of the system description
// file kept in the work file "ENV.TMP", read from the file, edited kind by kind, listed and
// merged back with every other data group of the file unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// The editor's menu until Return (ierr 0; the work file deleted) or a failure (ierr -1, reported
// under INPENV; the work file kept). It starts from the work file a failed visit kept, else from
// the environment of the system description file, and says which. SYSID gives the default system description file name;
// IRUNMO is the run mode handed to the file administrator; ITERM receives the listings and the
// condition editors' messages, IUNIT the banners and error lines.
void INPENV(std::string_view SYSID, std::string_view INIID, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// Edits the three description lines that follow the work file's environment heading.
// ierr -1 on failure (under ITXENV).
void ITXENV(std::int32_t LUNENV, std::span<const std::string> KEYS, std::int32_t NKEYS,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

// The default system description file name of a system identifier (40 characters).
std::string environment_file_name(std::string_view SYSID);

// The lines of the system description file `file` with the work file's lines `work` as its
// environment part: in place of the old part (which ends at the next top-level data group),
// else just before END, else at the end; a whole new file around them when `file` is empty: its
// system head `head` (from its SYSTEM DESCRIPTION line to its last data line) when given, else
// one with the program's units, gravity, densities and a depth.
// ierr -1 when a key lookup failed.
std::vector<std::string> merge_environment(const std::vector<std::string>& file,
                                           const std::vector<std::string>& work, std::int32_t NRPRI,
                                           std::span<const std::string> PRINAM,
                                           std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT,
                                           std::int32_t& ierr,
                                           const std::vector<std::string>& head = {});

}  // namespace orva
