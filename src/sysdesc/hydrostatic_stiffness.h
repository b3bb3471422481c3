// Hydrostatic stiffness data of one body: a linear restoring matrix about a reference position
// (model 1), or hulls whose wetted geometry is integrated (model 2).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads HYDR STIF DATA (its keyword card read) for body IBDY. STIF: the body's 42 words
// (reference X, Y, Z, the three reference angles in radians, not wrapped, then the 6 x 6 matrix
// column by column); TXSTIF: the 30 description words; both empty in the first scan.
// ISTFLG: the body's stiffness flag (0 not read, -1 begun or failed, 1 read). Results: ISTMOD,
// the model as read, and NSTIF, the STIF words the body needs: 42 when model 1 has any
// sub-group, in both scans alike; 0 for model 2. Model 2 installs the hulls in the hydrostatic
// model of body IBDY of the body system with the water density RHOW; every error the class
// library records ("Error in ...") counts one input error. The status is the shared error
// count.
void RESTIF(std::span<float> STIF, std::span<std::int32_t> TXSTIF, std::int32_t& ISTFLG,
            std::int32_t& ISTMOD, std::int32_t& NSTIF, std::int32_t IBDY, float RHOW,
            std::int32_t IPASS, std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr);

// The class library's errors since the exception list held `before` records: the records whose
// message begins "Error in" are counted, and all the new records are taken out.
std::int32_t class_library_errors(std::int32_t before);

}  // namespace orva
