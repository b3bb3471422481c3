// The defaults file "ORVA_DEF.DAT" (run mode, run identifiers, command-file names) and the size
// of the work array from ORVA_MEM.
#pragma once

#include <cstdint>
#include <string>

namespace orva {

// Run-wide flags set by DEFLT (module state of the program).
struct RunFlags {
  // Line 4 or line 5 of the defaults file named a file: no file-name questions, no terminal
  // echo of the final status.
  bool DEFAULTS_BATCH = false;
  // Set with DEFAULTS_BATCH: the dynamic program reads the run-parameter file of line 5.
  bool RUNPAR_FILE_GIVEN = false;
  // The current folder holds a defaults file (read or not).
  bool DEFAULTS_FILE_FOUND = false;
};

RunFlags& run_flags();
void reset_run_flags();

// Reads the defaults file of the current directory. SYSID, INIID, BATFIL and RUNFIL keep their
// lengths (an empty text takes 8, 8, 72 and 72 characters). IBATCH: 1 for a batch run, else 0.
// ierr: 0, the opener's negative status when the file cannot be opened (nothing printed), -1
// after a read error (reported on IUNIT).
void DEFLT(std::string& SYSID, std::string& INIID, std::string& BATFIL, std::string& RUNFIL,
           std::int32_t& IBATCH, std::int32_t IUNIT, std::int32_t& ierr);

// Limits of the work array in 32-bit words, and the words of one megabyte of ORVA_MEM.
inline constexpr std::int64_t kMinWorkWords = 1'000'000;
inline constexpr std::int64_t kMaxWorkWords = 200'000'000;
inline constexpr std::int64_t kWorkWordsPerMegabyte = 1'000'000 / 4;
// Words of the work array of program IPROG when ORVA_MEM does not say.
std::int64_t default_work_words(std::int32_t IPROG);

// Words of the work array of program IPROG: ORVA_MEM megabytes, limited to kMinWorkWords ..
// kMaxWorkWords; the program's default when the variable is unset or not one integer.
std::int32_t GETNWIWA(std::int32_t IPROG);
// The line that tells a user what GETNWIWA made of an ORVA_MEM that is not a number or lies
// outside the limits (the size taken); empty when the variable is unset or within them.
std::string work_size_note(std::int32_t IPROG);

}  // namespace orva
