// The input program's body data menu: the body's identifier and type, its index and status
// tables, the reading, computing, listing, presenting and writing of its data groups, and the
// deletion of its data when the menu is left.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>


namespace orva {

// What the input program hands its body data menu for the run.
struct InputProgramRun {
  std::string_view sysid, iniid;
  std::int32_t& ifile;
  std::int32_t& iresu;
  std::int32_t ibatch = 0;
  std::int32_t iterm = 6;
  std::int32_t nrpri = 0;
  std::span<const std::string> prinam;
  std::span<const std::int32_t> ipramt;
  std::int32_t iunit = 6;
  std::string* plot_title = nullptr;  // "Body : " and the identifier before a presentation
};

// The body data menu until its data are deleted (ierr 0) or an error (ierr -1, reported under
// INPBDY; the body's arrays and tables are then released so that the menu can be entered
// again).
void INPBDY(std::span<std::int32_t> iwa, const InputProgramRun& run, std::int32_t& ierr);

// The status list of the body's data groups on ITERM.
void LSTBDY(std::span<const std::int32_t> IDX, std::span<const std::int32_t> ISTAT,
            std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t& ierr);

// The body modification menu: retardation functions, added mass and damping, motion transfer
// functions. ierr -1 on failure (under MODBDY).
void MODBDY(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
