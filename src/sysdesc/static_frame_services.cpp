/*
 * Independent helpers that split a line into words, flush an output unit, and invert the sum of
 * two mass matrices given as 3 by 3 blocks.
 */
#include "sysdesc/static_frame_services.h"

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/small_matrices.h"
#include "records/print_helpers.h"

namespace orva {

namespace STRING_TOKENIZER_MOD {

// Stops at maxtok and drops the rest: "ab c d" with maxtok 2 gives ab and c, ntok 2. A blank line
// gives 0, and entries beyond ntok keep their old contents.
void TOKENIZE(std::string_view line, std::int32_t maxtok, std::span<FixedText> tokens,
              std::int32_t& ntok) {
  const auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  const View1<FixedText> out(tokens);
  ntok = 0;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && separator(line[i])) ++i;
    if (i >= line.size() || ntok >= maxtok) return;
    std::size_t end = i;
    while (end < line.size() && !separator(line[end])) ++end;
    ++ntok;
    out(ntok) = line.substr(i, end - i);
    i = end;
  }
}

}  // namespace STRING_TOKENIZER_MOD

void FLUSH_OUTPUT(std::int32_t unit) { units().flush(unit); }

// INV first receives the sum and is then inverted in place. Success leaves ierr as it came;
// failure sets it to -1, whatever it was, and INV then holds the sum, not an inverse.
void MASINV(std::span<const float> B11, std::span<const float> B21, std::span<const float> B12,
            std::span<const float> B22, std::span<const float> C11, std::span<const float> C21,
            std::span<const float> C12, std::span<const float> C22, std::int32_t N,
            std::span<float> INV, std::int32_t LUNPRI, std::int32_t& ierr) {
  const Matrix1<float> inv(INV, 6, 6);
  const auto sum = [&] {
    const auto block = [&](std::span<const float> b, std::span<const float> c, std::int32_t row,
                           std::int32_t col) {
      const Matrix1<const float> x(b, 3, 3), y(c, 3, 3);
      for (std::int32_t j = 1; j <= 3; ++j) {
        for (std::int32_t i = 1; i <= 3; ++i) inv(row + i, col + j) = x(i, j) + y(i, j);
      }
    };
    block(B11, C11, 0, 0);
    if (N >= 4) {
      block(B21, C21, 3, 0);
      block(B12, C12, 0, 3);
      block(B22, C22, 3, 3);
    }
  };
  sum();
  std::int32_t status = 0;
  MINPD(INV, N, 6, LUNPRI, status);
  if (status == 0) return;
  ierr = -1;
  ERRMES("MASINV", 500, LUNPRI, ierr);
  // The failed inversion worked in INV itself, so the sum is rebuilt before it is printed.
  sum();
  if (LUNPRI > 0) write_line(LUNPRI, "*** ERROR in Mass matrix");
  RARCON("MASS", N * N, INV, LUNPRI);
}

}  // namespace orva
