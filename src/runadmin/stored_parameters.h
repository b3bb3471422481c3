// Access to data held by the store in the work array: one real of a numbered array, and the
// position table of every array after a store file was loaded.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Element IELEM of the real data array IARR. When the array has no storage or IELEM lies
// outside it, the failure is reported (ERRORM "REGET1", label 100, with the array and index)
// on the print unit of the machine-constant table, ierr is negative and 0 is returned; ierr is
// left alone on success.
float REGET1(std::span<std::int32_t> IWA, std::int32_t IARR, std::int32_t IELEM,
             std::int32_t& ierr);

// Rebuilds entries 6..N of the position table IPDMS from the store's book-keeping: 0 for an
// array without storage, its typed start otherwise. A failing lookup stops the loop, is reported
// on IUMSG (ERRORM "CORADA", label 7000) and leaves the later entries unchanged.
void CORADA(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t N,
            std::int32_t IUMSG, std::int32_t& ierr);

}  // namespace orva
