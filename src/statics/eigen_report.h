// The report of the eigenvalue analysis: natural periods and normalised mode shapes in blocks of
// six modes on the screen and the print file (EIPRT), and in a batch-command run the result file
// ORVA_EIG_FILE, "eig-<sysid>-<iniid>.lis" (PRT_PSCFILE2), a text file for tools outside the
// suite.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "statics/static_solver.h"

namespace orva {

// "eig", "-" and each identifier that is not blank (without its trailing blanks), ".lis".
std::string eig_file_name(std::string_view SYSID, std::string_view INIID);
// True when NAME stays in the current folder and fits the file-name field of 50 characters.
bool eig_file_name_safe(std::string_view NAME);

// Flags of the NDOF freedoms of the mass matrix EIMA (before it is factorised): 1 where the
// diagonal mass is more than a millionth of the largest one, 0 where single precision takes it as
// no mass at all.
std::vector<std::int32_t> freedoms_with_mass(std::span<const float> EIMA, std::int32_t NDOF);

// OWNMODE (when given, one word per mode): the row of the freedom without mass and stiffness
// whose mode it is, 0 for every other mode. Such a mode is neither printed nor written, and the
// result file ends with a comment line for each such freedom: it has no natural period. Every
// value is written in its field, with fewer decimals or in scientific form where it must.
// Turns the NDOF eigenvalues EIGV into natural periods (a mode without restoring stiffness,
// eigenvalue 0 or above, gets period 0 and a warning line naming it on the screen and the print
// file) and the eigenvectors EIVEC into mode shapes (rotations in degrees, each column divided by
// its largest magnitude over the freedoms MASSED flags, over all when none is flagged), prints
// the tables (screen in an interactive run, print file on request and always in batch) and in a
// batch-command run writes the result file. ierr 0, or -1 after
// ERRMES "EIPRT" (1000 a question or identifier, 4000 the result file).
void EIPRT(std::span<const std::int32_t> KBDY, std::int32_t NIKBDY, std::int32_t NBDY,
           std::int32_t NDOF, std::span<const std::int32_t> ICAL, std::span<float> EIGV,
           std::span<float> EIVEC, std::span<const std::int32_t> MASSED,
           std::span<const float> EXCUR, std::string_view SYSID, std::string_view INIID,
           std::string_view RUNDAT, const StaticDialogue& DIA, const TestPrint& TP,
           std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr,
           std::span<const std::int32_t> OWNMODE = {});

// Writes the result file of the periods PERIOD and the mode shapes EIVEC through a temporary file
// renamed over it, on the unit kEigenFileUnit. A name that would leave the current folder, or a
// file that cannot be made: the error lines on the print file, ierr -1 and ERRMES "PRT_PSCFILE2"
// (label 100); a missing body identifier: ierr -1, ERRMES label 8000, and the old file stays.
void PRT_PSCFILE2(std::span<const std::int32_t> KBDY, std::int32_t NIKBDY, std::int32_t NBDY,
                  std::int32_t NDOF, std::span<const std::int32_t> ICAL,
                  std::span<const float> PERIOD, std::span<const float> EIVEC,
                  std::span<const float> EXCUR, std::string_view SYSID, std::string_view INIID,
                  std::string_view RUNDAT, std::int32_t LPU, std::int32_t ITERM, std::int32_t& ierr,
                  std::span<const std::int32_t> OWNMODE = {});

}  // namespace orva
