// AIRFOILCOEFFICIENTLIBRARY: the airfoil coefficient file. For every blade element the element's
// airfoil is found by name and its lift, drag and moment tables are read, one per Reynolds
// number, optionally extended over the whole circle of angles by the deep-stall model. Two
// passes: the scan sizes the tables, the caller creates them, the read fills them.
//
// The file is opened read-only on a unit of its own and closed on every path. The card reader
// reads it and is given back in the state it was in (units, modes, end-of-file handling); while
// it reads, an end of file means "name not found" and neither warns nor stops. Failures count
// in the error log the caller gives and end with status -1 and an ERRORM report (label 7010) on
// the card reader's message unit.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/fixed_text.h"
#include "turbines/airfoil_tables.h"
#include "turbines/bem_error_log.h"

namespace orva {

// The name length kept from a name card.
inline constexpr std::size_t kAirfoilNameLength = 50;

// Sizes the tables: the largest block count NREMAX, the largest row count NAOAMAX (after the
// extension) and the total of profile points over the elements; all three 0 after a failure.
void SCANCOEFFICIENTLIBRARY(BemErrorLog& log, std::string_view FILENAME,
                            std::span<const FixedText> AIRFOILNAME, std::int32_t NELEMENTS,
                            std::int32_t& NREMAX, std::int32_t& NAOAMAX, std::int32_t& NPROFILE,
                            std::int32_t& ierr);

// Fills the tables of every element (sized by the scan). An odd PROFILEREQUEST stores the
// profile lines in ORVA_FOIL_PROFILE when it was prepared; otherwise they are read and
// discarded. ECHO 1 prints the tables on LPU.
void READCOEFFICIENTLIBRARY(BemErrorLog& log, std::string_view FILENAME,
                            std::span<const FixedText> AIRFOILNAME, std::int32_t NELEMENTS,
                            std::int32_t NREMAX, std::int32_t NAOAMAX, double ASPECTRATIO,
                            const AirfoilTables& tables, std::int32_t PROFILEREQUEST,
                            std::int32_t LPU, std::int32_t ECHO, std::int32_t& ierr);

// Lift, drag and moment coefficients at the angle ALPHA beyond the table, joined to the table's
// values CLS and CDS at its last angle ALPHAS (degrees); AR the blade's aspect ratio, Q1 and Q2
// angle parameters (degrees) and T a thickness parameter of the centre of pressure.
void DEEPSTALL(double ALPHA, double ALPHAS, double CLS, double CDS, double AR, double Q1,
               double Q2, double T, double& CL, double& CD, double& CM);

}  // namespace orva
