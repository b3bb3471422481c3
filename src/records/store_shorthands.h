// Define-and-allocate shorthands for data-management arrays, with the standard overflow report.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Defines array iarr (n elements of nwpe words) in the store held by ia and allocates it;
// iptr is its typed start index. Failures are reported on the print unit; ierr is the store's.
void DEFAL1(std::span<std::int32_t> ia, std::int32_t iarr, std::int32_t n, std::int32_t nwpe,
            std::int32_t& iptr, std::int32_t label, std::int32_t& ierr);
// The same for up to five arrays of one element size. An array number of zero or less ends the
// allocation there. label comes back as the label of the last step reached.
void DEFAL5(std::span<std::int32_t> ia, std::int32_t nwpe, std::int32_t iarr1, std::int32_t n1,
            std::int32_t iarr2, std::int32_t n2, std::int32_t iarr3, std::int32_t n3,
            std::int32_t iarr4, std::int32_t n4, std::int32_t iarr5, std::int32_t n5,
            std::int32_t& iptr1, std::int32_t& iptr2, std::int32_t& iptr3, std::int32_t& iptr4,
            std::int32_t& iptr5, std::int32_t& label, std::int32_t& ierr);

}  // namespace orva
