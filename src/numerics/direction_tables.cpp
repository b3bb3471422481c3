/*
 * Rearranges tables stored by direction and frequency: it transposes them, multiplies them by i
 * times frequency, and extends directions given for a half or quarter circle to the full one.
 * SYMTRI and SYMCOF mirror first about 90 degrees and then about 180, the second mirror also
 * reading columns made by the first. EXPTRA adds no mirror images, just a wrapped neighbour at
 * either end. SYMCOD moves no data and predicts the count that SYMCOF is to reach. In the
 * extending routines the final count and the room are settled before any table data moves, so a
 * refused call leaves the tables as they were.
 */
#include "numerics/direction_tables.h"

#include <array>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "records/messages.h"
#include "records/print_helpers.h"

namespace orva {
namespace {

// In radians, about 0.57 degrees: directions closer than this to 0, 90, 180 or 360 degrees count
// as lying on them.
constexpr float kTolerance = 0.01f;

void message(std::int32_t lunpri, const std::string& text) {
  if (lunpri > 0) write_line(lunpri, text);
}

// Source column `from` times `sign` into column `to` (whole columns of `len` words).
void copy_column(View1<float, std::int64_t> t, std::int64_t len, std::int32_t from,
                 std::int32_t to, float sign) {
  // Offsets are 64-bit because column length times column number can pass the 32-bit range.
  const auto src = t.part(len * (from - 1) + 1, len);
  const auto dst = t.part(len * (to - 1) + 1, len);
  for (std::int64_t w = 1; w <= len; ++w) dst(w) = sign * src(w);
}

// Factors applied to a component when its column is mirrored about 90 degrees and about 180
// degrees.
struct MirrorSigns {
  float about_half_pi;
  float about_pi;
};

// component is one-based and must already be in range, up to 9 for kind 3 and up to 6 otherwise;
// SYMTRI checks this before calling.
MirrorSigns symtri_signs(std::int32_t kind, std::int32_t component) {
  static constexpr std::array<MirrorSigns, 6> kForce = {
      {{-1, 1}, {1, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
  static constexpr std::array<MirrorSigns, 9> kDamping = {
      {{-1, 1}, {-1, -1}, {1, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
  return kind == 3 ? View1(kDamping)(component) : View1(kForce)(component);
}

bool near(float d, float lo, float hi) { return d > lo && d < hi; }
// The band is open and reaches 0.0157 rad either side of 90 degrees; the one for 180 degrees
// reaches 0.0314 rad.
bool at_half_pi(float d) { return near(d, 1.5550884f, 1.5865043f); }
bool at_pi(float d) { return near(d, 3.1101768f, 3.1730087f); }

// One mirror step of SYMTRI: position `first + k` copies column `source[k]`.
struct Mirror {
  std::int32_t first = 0;
  // One-based columns in output order. They run backwards through the table, so that mirrored
  // directions ascend when the given ones do.
  std::vector<std::int32_t> source;
};

}  // namespace

// Turns an N x M table, stored column by column, into M x N in the same storage. With N = 2 and M
// = 3 the words 1 2 3 4 5 6 become 1 3 5 2 4 6. Works through two temporaries of N * M words,
// unlike CTRANS.
void ATRANS2(std::span<float> table, std::int32_t N, std::int32_t M) {
  if (N < 1 || M < 1) return;
  const std::int64_t n = std::int64_t{N} * M;
  const auto t = View1<float, std::int64_t>(table).span(1, n);
  const std::vector<float> copy(t.begin(), t.end());
  std::vector<float> transposed(static_cast<std::size_t>(n));
  const Matrix1<const float, std::int64_t> a(std::span<const float>(copy), N, M);
  const Matrix1<float, std::int64_t> b(std::span<float>(transposed), M, N);
  for (std::int64_t j = 1; j <= M; ++j) {
    for (std::int64_t i = 1; i <= N; ++i) b(j, i) = a(i, j);
  }
  std::copy(transposed.begin(), transposed.end(), t.begin());
}

void CTRANS(std::span<std::complex<float>> table, std::int32_t N, std::int32_t M,
            std::int32_t /*unused*/, std::int32_t& ierr) {
  ierr = 0;
  // A single row or column is stored the same way after transposing, so there is nothing to move.
  if (N <= 1 || M <= 1) return;
  const std::int64_t n = std::int64_t{N} * M;
  const auto t = View1<std::complex<float>, std::int64_t>(table).span(1, n);
  if (N == M) {
    for (std::int64_t j = 1; j < N; ++j) {
      // Just the pairs above the diagonal; visiting both halves would swap each pair back.
      for (std::int64_t i = 0; i < j; ++i) std::swap(t[i + j * N], t[j + i * N]);
    }
    return;
  }
  // The element at offset p (row p mod N, column p / N) belongs at p M mod (N M - 1); the
  // first and last stay. Each cycle of that map is rotated once, from its smallest offset.
  const std::int64_t modulus = n - 1;
  // For N = 2, M = 3 the modulus is 5 and offset 1 travels 1, 3, 4, 2, 1. N * M leaves remainder
  // 1, so the map can be inverted and each cycle returns to its start.
  const auto dest = [&](std::int64_t p) { return p * M % modulus; };
  for (std::int64_t start = 1; start < modulus; ++start) {
    // Follows the cycle until it reaches start or something smaller. A smaller offset means that
    // this cycle was already rotated from there, and rotating it again would misplace its
    // elements.
    std::int64_t q = dest(start);
    while (q > start) q = dest(q);
    if (q != start) continue;
    std::complex<float> carry = t[start];
    std::int64_t p = start;
    do {
      p = dest(p);
      // Drops the carried element at its destination and picks up the one it displaces; the last
      // swap fills the start offset.
      std::swap(carry, t[p]);
    } while (p != start);
  }
}

// Expects ascending directions in radians. A failure sets ierr to -1 and NDOUT to NDIR, and leaves
// the table untouched. Each column holds NFREQ values, or twice that many words for ITRTYP 2.
void SYMTRI(std::int32_t ICLOSE, std::int32_t IDGF, std::int32_t ISYMHF, std::int32_t ITRTYP,
            std::int32_t NDIR, std::span<const float> DIRIN, std::span<float> table,
            std::int32_t NFREQ, std::span<float> DIROUT, std::int32_t& NDOUT, std::int32_t LUNPRI,
            std::int32_t& ierr) {
  const auto fail = [&](std::int32_t label) {
    ierr = -1;
    NDOUT = NDIR;
    ERRORM("SYMTRI", label, LUNPRI, ierr);
  };
  if (ITRTYP < 1 || ITRTYP > 3) {
    fail(7002);
    message(LUNPRI, Line().x(7).a("TRANSFER FUNCTION CODE OUT OF RANGE, ITRTYP = ").i(ITRTYP, 5).str());
    message(LUNPRI, Line().x(7).a("ACCEPTED VALUES: ITRTYP  = 1 OR 2").str());
    return;
  }
  if (IDGF < 1 || IDGF > (ITRTYP == 3 ? 9 : 6)) {
    fail(7003);
    message(LUNPRI, Line().x(7).a("Illegal combination: ITRTYP = ").i(ITRTYP, 5).str());
    message(LUNPRI, Line().x(7).a("     Degree of freedom IDGF = ").i(IDGF, 5).str());
    return;
  }
  const View1<const float> given(DIRIN);
  if (NDIR < 1 || !check_input_range(1, NDIR, given.size(), Where::current(), OnFault::kRefuse)) {
    fail(7000);
    return;
  }
  const float last = given(NDIR);
  // Each limit lies 0.01 rad above 360, 180 or 90 degrees. Symmetry codes outside 0 to 2 pass this
  // test and are refused further down.
  const float highest = ISYMHF == 0 ? 6.2931857f : ISYMHF == 1 ? 3.1515927f : 1.5807964f;
  if ((ISYMHF >= 0 && ISYMHF <= 2) && last > highest) {
    message(LUNPRI, Line().x(7).a(" SYMMETRY CODE :").i(ISYMHF, 3).a("  DOES NOT CORRESPOND TO HIGEST").str());
    message(LUNPRI, Line().x(7).a(" INPUT DIRECTION :").g(last, 10, 4).a(" (RAD)").str());
    fail(7000);
    return;
  }
  std::int32_t ierr_room = 0;
  const auto out = View1(DIROUT).subview(1, NDIR, ierr_room);
  if (ierr_room != 0) {
    fail(7000);
    return;
  }
  // Done before the symmetry code is checked, so that refusal still returns the NDIR given
  // directions.
  for (std::int32_t i = 1; i <= NDIR; ++i) out(i) = given(i);
  if (ISYMHF < 0 || ISYMHF > 2) {
    fail(7001);
    message(LUNPRI, Line().x(7).a("SYMMETRY CODE OUT OF NORMAL RANGE").x(7).a("ISYMHF  = ").i(ISYMHF, 10).str());
    return;
  }

  // The directions first, so that the room is known before any column moves.
  std::vector<float> dirs(given.begin(), given.begin() + NDIR);
  Mirror half, full;
  if (ISYMHF == 2) {
    std::int32_t m = 0;
    // A direction at 90 degrees is its own mirror image and gets no copy.
    for (float d : dirs) m += at_half_pi(d) ? 0 : 1;
    const std::int32_t l = NDIR + m;
    half.first = NDIR + 1;
    half.source.assign(static_cast<std::size_t>(m), 0);
    dirs.resize(static_cast<std::size_t>(l));
    const View1<float> placed(dirs);
    const View1<std::int32_t> source(half.source);
    for (std::int32_t i = 1; i <= NDIR; ++i) {
      if (at_half_pi(given(i))) continue;
      // Fills from the far end: 0, 45, 90 gives l = 5, so 0 goes to place 5 as 180 and 45 to place
      // 4 as 135. Places NDIR + 1 to l are filled without a gap only if a direction at 90 degrees
      // comes last.
      const std::int32_t k = l - i + 1;
      placed(k) = kPiF - given(i);
      source(k - NDIR) = i;
    }
  }
  if (ISYMHF >= 1) {
    const std::int32_t l = static_cast<std::int32_t>(dirs.size());
    std::int32_t m = 0;
    for (float d : dirs) m += at_pi(d) ? 0 : 1;
    full.first = l + 1;
    for (std::int32_t i = 1; i <= m; ++i) {
      // If one direction lies at 180 degrees, m is l - 1 and the copying starts one column before
      // the last. From 0, 45, 90, 135, 180 this adds 225, 270, 315, 360.
      const std::int32_t o = m == l ? l - i + 1 : l - i;
      dirs.push_back(kTwoPiF - View1(dirs)(o));
      full.source.push_back(o);
    }
  }
  const std::int32_t count = static_cast<std::int32_t>(dirs.size());
  // Closes only a range that falls more than 0.01 rad short of a full turn. 0 to 360 degrees needs
  // no extra column, and a single given direction gets none.
  const bool close = ICLOSE != 0 && NDIR != 1 && View1(dirs)(count) - View1(dirs)(1) < 6.2731853f;
  const std::int32_t total = count + (close ? 1 : 0);
  const std::int64_t len = std::int64_t{NFREQ} * (ITRTYP == 2 ? 2 : 1);
  // The last checks that can fail; from here on the table and DIROUT are filled to the end.
  const auto room_out = View1(DIROUT).subview(1, total, ierr_room);
  const auto columns = View1<float, std::int64_t>(table).subview(1, len * total, ierr_room);
  if (ierr_room != 0) {
    fail(7000);
    return;
  }
  const MirrorSigns sign = symtri_signs(ITRTYP, IDGF);
  // Must come before the next loop, whose sources include the columns written here.
  for (std::size_t k = 0; k < half.source.size(); ++k) {
    copy_column(columns, len, half.source[k], half.first + static_cast<std::int32_t>(k),
                sign.about_half_pi);
  }
  for (std::size_t k = 0; k < full.source.size(); ++k) {
    copy_column(columns, len, full.source[k], full.first + static_cast<std::int32_t>(k),
                sign.about_pi);
  }
  for (std::int32_t i = 1; i <= count; ++i) room_out(i) = View1(dirs)(i);
  NDOUT = count;
  if (close) {
    room_out(total) = View1(dirs)(1) + kTwoPiF;
    // A full turn is the same heading, so the first column is repeated without a sign change.
    copy_column(columns, len, 1, total, 1.0f);
    NDOUT = total;
    if (LUNPRI > 0) {
      write_line(LUNPRI, "");
      write_line(LUNPRI, "");
      write_line(LUNPRI, Line().x(7).a("Copying transfer function values for direction")
                             .f(DEG(room_out(1)), 8, 2).a(" deg").str());
      write_line(LUNPRI, Line().x(7).a("to direction", 46).f(DEG(room_out(total)), 8, 2)
                             .a(" deg").str());
      write_line(LUNPRI, Line().x(7).a("to ensure correct interpolation for all directions.").str());
      write_line(LUNPRI, "");
    }
  }
  ierr = 0;
}

// Adds the last direction less 360 degrees in front unless the first is at 0, and the first plus
// 360 degrees behind unless the last reaches 360. Directions 10, 180, 350 become -10, 10, 180,
// 350, 370 and N goes from 3 to 5. Components whose IFLAG is not 1 are neither checked nor moved.
// On failure N, DIR and DATA stay as they were.
void EXPTRA(std::int32_t KIND, std::int32_t NF, std::int32_t& N, std::int32_t K,
            std::int32_t NCOMP, std::span<float> DIR, std::span<const std::int32_t> ISTART,
            std::span<const std::int32_t> IFLAG, std::span<float> DATA, std::int32_t LUNPRI,
            std::int32_t& ierr) {
  ierr = 0;
  if (N < 1) return;
  const float two_pi = RAD(360.0f);
  const View1<float> dir(DIR);
  const bool front = std::fabs(dir(1)) > kTolerance;
  const bool back = dir(N) < two_pi - kTolerance;
  const std::int32_t n_new = N + (front ? 1 : 0) + (back ? 1 : 0);
  const std::int64_t block = std::int64_t{NF} * (KIND <= 2 ? 2 : 1);
  // Capacity and the room of every present component are known before anything moves.
  bool fits = n_new <= K && check_input_range(1, n_new, dir.size(), Where::current(),
                                              OnFault::kRefuse);
  for (std::int32_t m = 1; fits && m <= NCOMP; ++m) {
    if (View1(IFLAG)(m) != 1) continue;
    fits = check_input_range(View1(ISTART)(m), block * n_new, std::int64_t(DATA.size()),
                             Where::current(), OnFault::kRefuse);
  }
  if (!fits) {
    ierr = -1;
    ERRMES("EXPTRA", 3000, LUNPRI, ierr);
    return;
  }
  const View1<float, std::int64_t> data(DATA);
  const auto move_block = [&](std::int32_t m, std::int32_t from, std::int32_t to) {
    const auto area = data.from(View1(ISTART)(m));
    for (std::int64_t w = 1; w <= block; ++w) {
      area(block * (to - 1) + w) = area(block * (from - 1) + w);
    }
  };
  if (front) {
    for (std::int32_t m = 1; m <= NCOMP; ++m) {
      if (View1(IFLAG)(m) != 1) continue;
      // From the last block down, since each block lands on its neighbour's place; upwards, the
      // first block would overwrite all the others.
      for (std::int32_t b = N; b >= 1; --b) move_block(m, b, b + 1);
      // After the shift the old last block sits at N + 1.
      move_block(m, N + 1, 1);
    }
    for (std::int32_t b = N; b >= 1; --b) dir(b + 1) = dir(b);
    ++N;
    // N has just been raised, so dir(N) is the old last direction.
    dir(1) = dir(N) - two_pi;
  }
  if (back) {
    // The original first direction has moved to place 2 if one was put in front.
    const std::int32_t first = front ? 2 : 1;
    for (std::int32_t m = 1; m <= NCOMP; ++m) {
      if (View1(IFLAG)(m) == 1) move_block(m, first, N + 1);
    }
    dir(N + 1) = dir(first) + two_pi;
    ++N;
  }
}

// The counts include the wrapped neighbours that SYMCOF adds when the first direction is not 0.
// NOUT is left alone on failure, and ierr on success.
void SYMCOD(float DFIRST, float DLAST, std::int32_t ISYM, std::int32_t N, std::int32_t& NOUT,
            std::int32_t LUNPRI, std::int32_t& ierr) {
  const float pi = RAD(180.0f);
  const auto fail = [&](std::int32_t label, std::string_view text) {
    message(LUNPRI, "");
    message(LUNPRI, Line().x(1).a(text).str());
    ierr = -1;
    ERRMES("SYMCOD", label, LUNPRI, ierr);
  };
  const std::int32_t z = std::fabs(DFIRST) < kTolerance ? 1 : 0;
  if (ISYM == 2) {
    if (DFIRST < -kTolerance) return fail(1000, "*** ERROR, LOWEST DIRECTION IS 0 DEG FOR SYMMETRY");
    if (DLAST > pi / 2 + kTolerance) {
      return fail(1000, "*** ERROR, LARGEST DIRECTION IS 90 DEG FOR DOUBLE SYMMETRY");
    }
    if (std::fabs(DLAST - pi / 2) < kTolerance) {
      // 0, 45, 90 gives 4 * 3 - 3 = 9, every 45 degrees from 0 to 360. 10, 50, 90 gives 12: ten
      // directions from 10 to 350, plus -10 and 370.
      NOUT = z == 1 ? 4 * N - 3 : 4 * N;
    } else {
      // 0, 45 gives 7: 0, 45, 135, 180, 225, 315, 360. 30, 60 gives eight directions plus two
      // neighbours, 10.
      NOUT = z == 1 ? 4 * N - 1 : 4 * N + 2;
    }
  } else if (ISYM == 1) {
    if (DFIRST < -kTolerance) return fail(2000, "*** ERROR, LOWEST DIRECTION IS 0 DEG FOR SYMMETRY");
    if (DLAST > pi + kTolerance) {
      return fail(2000, "*** ERROR, LARGEST DIRECTION IS 180 DEG FOR SINGLE SYMMETRY");
    }
    if (std::fabs(DLAST - pi) < kTolerance) {
      // 0, 90, 180 gives 5; 90, 180 also gives 5, namely -90, 90, 180, 270, 450.
      NOUT = 2 * (N - z) + 1;
    } else {
      NOUT = z == 1 ? 2 * N : 2 * N + 2;
    }
  } else {
    NOUT = N;
  }
}

// Extends D and the six arrays C1 to C6 together, in place. NEXP must equal the count worked out
// here, otherwise nothing is changed.
void SYMCOF(std::int32_t ISYM, std::int32_t N, std::int32_t NEXP, std::span<float> D,
            std::span<float> C1, std::span<float> C2, std::span<float> C3, std::span<float> C4,
            std::span<float> C5, std::span<float> C6, std::int32_t LUNPRI, std::int32_t& ierr) {
  const float pi = RAD(180.0f);
  const auto fail = [&](std::int32_t label, std::string_view text) {
    if (!text.empty()) {
      message(LUNPRI, "");
      message(LUNPRI, Line().x(1).a(text).str());
    }
    ierr = -1;
    ERRMES("SYMCOF", label, LUNPRI, ierr);
  };
  if (N < 1) return fail(4000, "");
  const View1<float> d(D);
  if (ISYM == 1 && d(N) > pi + kTolerance) {
    return fail(2000, "*** ERROR, LARGEST DIRECTION IS 180 DEG FOR SINGLE SYMMETRY");
  }
  if (ISYM == 2 && d(N) > pi / 2 + kTolerance) {
    return fail(1000, "*** ERROR, LARGEST DIRECTION IS 90 DEG FOR DOUBLE SYMMETRY");
  }
  // Without symmetry nothing is mirrored or wrapped, and NEXP is not compared.
  if (ISYM == 0) return;
  if (ISYM != 1 && ISYM != 2) return fail(3000, "");

  // The final count first: nothing moves unless it is the one expected and every array has room.
  const bool wrap = d(1) > kTolerance;
  const std::int32_t half = ISYM == 2 ? 2 * N - (std::fabs(d(N) - pi / 2) < kTolerance ? 1 : 0) : N;
  // The mirror about 90 degrees puts the image of the first direction last; if that is 180
  // degrees, the second mirror must not duplicate it.
  const float last_after_half = ISYM == 2 && half > N ? pi - d(1) : d(N);
  const std::int32_t full = 2 * half - (std::fabs(last_after_half - pi) < kTolerance ? 1 : 0);
  const std::int32_t total = full + (wrap ? 2 : 0);
  const std::array<View1<float>, 7> arrays = {View1(D), View1(C1), View1(C2), View1(C3),
                                              View1(C4), View1(C5), View1(C6)};
  bool fits = total == NEXP;
  for (const auto& a : arrays) {
    fits = fits && check_input_range(1, total, a.size(), Where::current(), OnFault::kRefuse);
  }
  if (!fits) return fail(4000, "");

  // Entry `to` := entry `from` mirrored onto direction `dir`, with the sign of each array.
  const auto mirror = [&](std::int32_t from, std::int32_t to, float dir,
                          const std::array<float, 6>& sign) {
    arrays[0](to) = dir;
    for (std::size_t c = 0; c < 6; ++c) arrays[c + 1](to) = sign[c] * arrays[c + 1](from);
  };
  // The vertical force (array 3) keeps its sign in both mirrors.
  static constexpr std::array<float, 6> kAboutHalfPi = {-1, 1, 1, 1, -1, -1};
  static constexpr std::array<float, 6> kAboutPi = {1, -1, 1, -1, 1, -1};
  std::int32_t n = N;
  if (ISYM == 2) {
    // The bound leaves out a last direction at 90 degrees. Sources lie below the places written,
    // so none is overwritten before it is read.
    for (std::int32_t i = 1; i <= half - n; ++i) mirror(i, half + 1 - i, pi - d(i), kAboutHalfPi);
    n = half;
  }
  for (std::int32_t i = 1; i <= full - n; ++i) mirror(i, full + 1 - i, 2 * pi - d(i), kAboutPi);
  n = full;
  if (wrap) {
    // Backwards, so that each entry is moved before its place is taken.
    for (std::int32_t i = n; i >= 1; --i) {
      for (const auto& a : arrays) a(i + 1) = a(i);
    }
    for (const auto& a : arrays) {
      // The shifted last entry is repeated in front and the shifted first one behind; the
      // directions copied along with them are replaced below.
      a(1) = a(n + 1);
      a(n + 2) = a(2);
    }
    // The last direction is 360 degrees less the first, so one turn earlier it is just the first
    // with its sign changed.
    d(1) = -d(2);
    d(n + 2) = d(2) + 2 * pi;
  }
}

// Multiplies each complex value by i * w, the time derivative of a harmonic: for w = 2, 3 + 4i
// becomes -8 + 6i. Real and imaginary parts alternate, with the ND directions of one frequency
// stored together.
void TRFDER(std::int32_t ND, std::int32_t NF, std::span<const float> W, std::span<const float> IN,
            std::span<float> OUT) {
  const View1<const float> w(W);
  const View1<const float, std::int64_t> in(IN);
  const View1<float, std::int64_t> out(OUT);
  for (std::int32_t i = 1; i <= NF; ++i) {
    for (std::int32_t j = 1; j <= ND; ++j) {
      const std::int64_t k = std::int64_t{i - 1} * ND + j;
      // Both parts are read before either is written, so OUT may be the same storage as IN.
      const float re = in(2 * k - 1), im = in(2 * k);
      out(2 * k - 1) = -w(i) * im;
      out(2 * k) = w(i) * re;
    }
  }
}

}  // namespace orva
