// Small services of the static program: splitting a batch command line into tokens, forcing a
// unit's output out after each batch answer, and inverting the sum of two block mass matrices.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/fixed_text.h"

namespace orva {

namespace STRING_TOKENIZER_MOD {
// Splits `line` at blanks, tabs and carriage returns into at most `maxtok` tokens, each cut or
// blank padded to its text's length; the rest of the line is ignored. `ntok` is the number found.
void TOKENIZE(std::string_view line, std::int32_t maxtok, std::span<FixedText> tokens,
              std::int32_t& ntok);
}  // namespace STRING_TOKENIZER_MOD

// Everything written on `unit` so far reaches its file or pipe before the call returns.
void FLUSH_OUTPUT(std::int32_t unit);

// INV := inverse of B + C for two 6 x 6 single-precision mass matrices given as 3 x 3 blocks
// (11 upper left, 21 lower left, 12 upper right, 22 lower right, each column by column) into the
// 6 x 6 array INV (column by column). N = 3 inverts the upper-left block alone and leaves the
// rest of INV untouched. A sum that is not positive definite gives ierr = -1, the sum left in
// INV and a print of it.
void MASINV(std::span<const float> B11, std::span<const float> B21, std::span<const float> B12,
            std::span<const float> B22, std::span<const float> C11, std::span<const float> C21,
            std::span<const float> C12, std::span<const float> C22, std::int32_t N,
            std::span<float> INV, std::int32_t LUNPRI, std::int32_t& ierr);

}  // namespace orva
