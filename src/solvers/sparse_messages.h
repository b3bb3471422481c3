// Message reporter of the sparse solver.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Writes the heading and the text of message `kode` for routine `name` to `lpu`. Nothing is
// written when lpu <= 0 or ierr == 0. Codes 1-7 use the node and DOF wording of the assembly
// library, 21 and above are the solver's own; an unknown code gives the heading alone. The
// status and the control arrays are left as they are.
void SPRERR(std::int32_t kode, std::string_view name, std::int32_t n1, std::int32_t n2,
            std::int32_t n3, std::int32_t lpu, std::int32_t ierr);

// One line of a work-space check: `text`, the length given and the length needed, 8 columns each,
// framed by empty lines; nothing for lpu <= 0.
void report_too_small(std::int32_t lpu, std::string_view text, std::int64_t given,
                      std::int64_t needed);

}  // namespace orva
