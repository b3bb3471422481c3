// The run-parameter file of the dynamic program: key = value lines that answer the set-up and
// integration questions of an unattended run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runadmin/runtime_parameters.h"

namespace orva {

// Reads the run-parameter file FILNAM (trailing blanks ignored) into RUNTIMEPARAMETERS(), which
// INIT_RUNTIMEPARAMETERS has set up: each key read sets its value and given flag. The file is
// read on a unit of its own, so the unit IUNIT the caller hands (its terminal input) stays as it
// was. ierr: 0; -1 the file cannot be opened; -2 a line of no key = value form; -3 a value that
// is not of the key's kind or that the key's question refuses; -5 an unknown key. An error is
// reported on LPU and, when LPU is not the screen, on the screen too; a refused value gets a
// second line with the value and what the key takes (its range). Keys read before an error keep
// their values.
void READRUNPAR2(std::string_view FILNAM, std::int32_t IUNIT, std::int32_t LPU, std::int32_t& ierr);

// What the key's question takes, as a refused value's second line says it ("from 1 to 5",
// "above 0 and at most 100", "one of 64, 128, 256, 512, 1024", "any number").
std::string run_parameter_range(const RuntimeKey& key);

}  // namespace orva
