/*
 * Provides tolerant comparison, interpolation and fixed-column text handling, built in short
 * chains. LO_LIN picks a table interval and leaves the arithmetic to RLINT, which uses EQU4 to
 * avoid dividing by a vanishing interval; FPTLIN is FPTLIN3 with z held at zero. CHREAL tests one
 * character at a time through TXTEQU, and TXTEQU works on copies held in the tank model, so both
 * text readers overwrite txt1 and txt2. The numeric routines keep no state.
 */
#include "tanks/tank_helpers.h"

#include <array>
#include <cmath>

#include "base/format.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"
#include "tanks/tank_model.h"

namespace orva {

// The tolerance does not scale with the operands. Above 16, neighbouring floats lie more than 1e-6
// apart, so there only identical values compare equal.
bool EQU4(float a, float b) {
  if (std::fabs(a) < 1.0e-10f) return std::fabs(b) < 1.0e-6f;
  if (std::fabs(b) < 1.0e-10f) return std::fabs(a) < 1.0e-6f;
  return std::fabs(a - b) < 1.0e-6f;
}

bool EQU8(double a, double b) {
  const double tol = static_cast<double>(1.0e-10f);
  if (std::fabs(a) < tol) return std::fabs(b) < tol;
  if (std::fabs(b) < tol) return false;
  return std::fabs(a - b) < tol;
}

// Also extrapolates, since x is not limited to x1..x2. The EQU4 tests come first because they keep
// x2 - x1 from being zero in the division.
float RLINT(float x1, float x, float x2, float y1, float y2) {
  if (EQU4(x1, x2) || EQU4(x1, x)) return y1;
  if (EQU4(x2, x)) return y2;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// t1 lies on the line through points 1 and 2, t2 on the line through points 2 and 3, and the last
// step blends them by x between x1 and x3. Each divisor is tested for exact zero, not with EQU4.
float AKIP(float x1, float x2, float x3, float y1, float y2, float y3, float x) {
  const float t1 = x2 == x1 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1);
  const float t2 = x3 == x2 ? y2 : y2 + (y3 - y2) * (x - x2) / (x3 - x2);
  return x3 == x1 ? y1 : t1 + (t2 - t1) * (x - x1) / (x3 - x1);
}

void LO_LIN(std::int32_t n, std::span<const float> X, std::span<const float> Y, float x, float& y) {
  const View1<const float> xs(X);
  const View1<const float> ys(Y);
  // An empty table leaves y as the caller set it.
  if (n < 1) return;
  if (x < xs(1)) {
    y = ys(1);
    return;
  }
  if (x > xs(n)) {
    y = ys(n);
    return;
  }
  for (std::int32_t i = 2; i <= n; ++i) {
    if (x <= xs(i)) {
      y = RLINT(xs(i - 1), x, xs(i), ys(i - 1), ys(i));
      return;
    }
  }
  y = ys(n);  // n = 1 and x = X(1)
}

void FPTLIN(float x1, float y1, float x2, float y2, double t, float& x, float& y) {
  float z = 0.0f;
  FPTLIN3(x1, y1, 0.0f, x2, y2, 0.0f, t, x, y, z);
}

void FPTLIN3(float x1, float y1, float z1, float x2, float y2, float z2, double t, float& x,
             float& y, float& z) {
  // The ends are assigned, not computed, so they come back without rounding.
  if (t <= 0.0) {
    x = x1, y = y1, z = z1;
  } else if (t >= 1.0) {
    x = x2, y = y2, z = z2;
  } else {
    x = static_cast<float>(x1 + t * (x2 - x1));
    y = static_cast<float>(y1 + t * (y2 - y1));
    z = static_cast<float>(z1 + t * (z2 - z1));
  }
}

namespace {

// text(position .. position + n - 1) into the blank buffer `buf` of 80 characters.
void copy_part(std::string_view text, std::int32_t position, std::int32_t n, std::string& buf) {
  // Positions outside the text, below 1 as well as past its end, keep this blank. The caller must
  // hold n to 80, the size of the buffer.
  buf.assign(80, ' ');
  const View1<char> out(buf);
  const View1<const char> in(text.data(), static_cast<std::int32_t>(text.size()));
  for (std::int32_t k = 1; k <= n; ++k) {
    // Summed in 64 bits so that a position near the int32 limit cannot overflow.
    const std::int64_t src = static_cast<std::int64_t>(position) + k - 1;
    if (src >= 1 && src <= in.size()) out(k) = in(static_cast<std::int32_t>(src));
  }
}

}  // namespace

bool TXTEQU(std::string_view text1, std::int32_t position1, std::string_view text2,
            std::int32_t position2, std::int32_t n) {
  if (n <= 0) return false;
  if (n > 80) n = 80;
  TankModel& m = tank_model();
  copy_part(text1, position1, n, m.txt1);
  copy_part(text2, position2, n, m.txt2);
  BIGCHR(m.txt1);
  BIGCHR(m.txt2);
  return m.txt1.compare(0, static_cast<std::size_t>(n), m.txt2, 0, static_cast<std::size_t>(n)) ==
         0;
}

void CHREAL(std::string_view text, float& value) {
  static constexpr std::string_view kDigits = "0123456789";
  bool negative = false;
  bool point = false;
  std::int32_t before = -1;  // digits before the point, -1 while no point was seen
  std::array<std::int32_t, 26> digits{};
  std::int32_t nd = 0;
  const View1<std::int32_t> dig(digits);
  for (std::int32_t i = 1; i <= 25; ++i) {
    // A minus counts wherever it stands, so "12-" reads -12; a second one falls through and
    // matches nothing.
    if (!negative && TXTEQU(text, i, "-", 1, 1)) {
      negative = true;
      continue;
    }
    if (TXTEQU(text, i, ".", 1, 1)) {
      if (!point) {
        point = true;
        // A leading point gets a zero digit before it: ".5" stores 0 and 5 with before = 1, giving
        // 0 * 1 + 5 * 0.1.
        if (nd == 0) dig(++nd) = 0;
        before = nd;
      }
      continue;
    }
    for (std::int32_t d = 0; d <= 9; ++d) {
      if (TXTEQU(text, i, kDigits, d + 1, 1)) {
        if (nd < 26) dig(++nd) = d;
        break;
      }
    }
  }
  // Without a point, all the digits are whole ones. For "2.50", c is 1 and the digits 2, 5, 0 get
  // the exponents 0, -1, -2.
  const std::int32_t c = before >= 0 ? before : nd;
  float sum = 0.0f;
  for (std::int32_t k = 0; k < nd; ++k) {
    // 10 ** (c - 1 - k) as an integer power.
    const std::int32_t e = c - 1 - k;
    float p = 1.0f;
    for (std::int32_t j = 0; j < (e < 0 ? -e : e); ++j) p *= 10.0f;
    if (e < 0) p = 1.0f / p;
    sum += static_cast<float>(dig(k + 1)) * p;
  }
  value = negative ? -sum : sum;
}

void INTPUT(std::int32_t value, std::string& text, std::int32_t position, std::int32_t n) {
  if (n < 1) return;
  const std::string field = fmt_i(value, n);
  const View1<char> out(text);
  const View1<const char> in(field);
  // Overwrites characters in place and never lengthens the text; those outside the field keep
  // their value.
  for (std::int32_t k = 1; k <= n && k <= in.size(); ++k) {
    const std::int64_t dst = static_cast<std::int64_t>(position) + k - 1;
    if (dst >= 1 && dst <= out.size()) out(static_cast<std::int32_t>(dst)) = in(k);
  }
}

std::int32_t nearest_code(float v) { return static_cast<std::int32_t>(std::lround(v)); }

}  // namespace orva
