// The static condition of the system after the static force calculation: the print of body
// positions, element forces and static force components (PRTSTACON), and the result file for
// tools outside the suite (PRT_PSCFILE, "psc-<sysid>-<iniid>.lis").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// The static result file's name: "psc", then "-" and each identifier that is not blank (trailing
// blanks trimmed), then ".lis".
std::string psc_file_name(std::string_view SYSID, std::string_view INIID);

// Writes the static result file: header, then per body its identifier, position (angles in
// degrees), element counts, the NCOMP force components of FORCES (array 150, body axes) and its
// element-force records of ELFOR (array 152, found through IELIDX, array 151). The file is
// written whole under a temporary name and then replaces the old one. ierr: -1 after ERRMES
// "PRT_PSCFILE" when the file cannot be made (label 100, the error lines on the print file and,
// outside a batch-command run, the terminal) or a body has no identifier (label 200; the lines
// written so far are kept).
void PRT_PSCFILE(std::span<const std::int32_t> KBDY, std::int32_t NIKBDY,
                 std::span<const std::int32_t> IKEY, std::span<const float> POSINI,
                 std::int32_t NCOMP, std::span<const double> FORCES,
                 std::span<const std::int32_t> IELIDX, std::span<const float> ELFOR,
                 std::string_view SYSID, std::string_view INIID, std::string_view DATE,
                 std::int32_t LPU, std::int32_t ITERM, std::int32_t& ierr);

// What the static condition print says of the bodies with a DP system: whether their DP took
// part in the static calculation (IACTDP, one word per body, 1: it did; array 153) and, when it
// did, which of their thrusters are demanded more than their thrust limits allow (KTHR, RTHR,
// all thruster records). Empty spans: nothing is said.
struct StaticDpState {
  std::span<const std::int32_t> IACTDP, KTHR;
  std::span<const float> RTHR;
};

// Prints the static condition on the terminal (interactive runs) and, when asked (always in a
// batch-command run), on the print file, then writes the static result file. NIKBDY, NIRBDY,
// NBDY and N209 receive IKEY words 27, 28, 26 and 209. The force table is in global axes when
// the user answers so (a batch-command run: BATCH_PRINT_SWITCH 1); FORCES itself is never
// changed. ierr: -1 after ERRMES "PRTSTACON" with label 500 (print-file question), 700 (a body,
// line-system or line identifier), 1000 (a coupling section identifier) or 2000 (the file).
// After a body's thrusters: for a body whose DP system was left out of the static calculation,
// that it was; else one line per thruster at its thrust limit, with the thrust demanded of it.
void PRTSTACON(std::span<const std::int32_t> KBDY, std::int32_t& NIKBDY,
               std::span<const std::int32_t> IKEY, std::span<const std::int32_t> RBDY,
               std::int32_t& NIRBDY, std::span<const float> POSINI, std::span<const double> TRANS,
               std::string_view SYSID, std::string_view INIID, std::span<const double> FORCES,
               std::span<const std::int32_t> IELIDX, std::span<const float> ELFOR,
               std::span<const float> GLFOR, std::int32_t& N209, std::int32_t NCOMP,
               std::span<const std::int32_t> GLREC, std::span<const std::int32_t> KCPL,
               std::int32_t& NBDY, std::string_view DATE, std::int32_t& IFILE,
               std::int32_t& IRESU, std::int32_t LPU, std::int32_t ITERM, std::int32_t& ierr,
               std::int32_t BATCH_PRINT_SWITCH = 0, const StaticDpState& DP = {});

}  // namespace orva
