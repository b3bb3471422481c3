// The visualisation log: a log-file federation "vis-orva" in which every body, force, slender
// system and wave of the system appears as an object with its first values. The static program
// writes it once per request; the dynamic program writes it before the first step, and the
// per-step senders then add to it at every step.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The log's file name: "vis-" SYSID "-" INIID ".ldat" with both identifiers, "vis-" SYSID
// ".ldat" with a blank INIID, "vis.ldat" with a blank SYSID (identifiers trimmed at both ends).
std::string vis_log_name(std::string_view SYSID, std::string_view INIID);

// IWA holds the system data base and the caller's arrays (body states, rotation matrices and,
// in the dynamic program, the simulation parameters and wave arrays). TIME is the time of the
// forces' first values, DT the time step the log is joined with; SYSID and INIID name the log;
// ISTAGE the entry stage (1, the only one built: any other gives -1); IPROG 2 the static
// program (no wave objects; the object tables released before return), 3 the dynamic one;
// IRUNMODE 0 interactive (the success box also on LSCR). ierr: 0, or -1 after a printed
// failure (an identifier refused as a file name, an unknown mass unit, a refused federation
// call with the bridge's texts, a failed allocation, a failed force library). Nothing done in
// the federation is undone.
void INIT_VIS_COM(std::span<std::int32_t> IWA, float TIME, float DT, std::string_view SYSID,
                  std::string_view INIID, std::int32_t ISTAGE, std::int32_t IPROG,
                  std::int32_t IRUNMODE, std::int32_t LPU, std::int32_t LSCR, std::int32_t& ierr);

}  // namespace orva
