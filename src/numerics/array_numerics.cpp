#include "numerics/array_numerics.h"

#include <cmath>
#include <cstring>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "records/print_helpers.h"

namespace orva {
namespace {

bool count_ok(std::string_view name, std::int32_t n, std::int32_t iunit, std::int32_t& ierr) {
  if (n >= 1) return true;
  ierr = -1;
  ERRMES(name, 500, iunit, ierr);
  return false;
}

void degrees_line(std::int32_t iunit, std::string_view label, float radians) {
  write_line(iunit, Line().x(10).a(label).f(radians * kDegreesPerRadianF, 10, 2).str());
}

}  // namespace

void CONADD(std::span<float> X, std::int32_t N, float C, std::int32_t IUNIT, std::int32_t& ierr) {
  if (!count_ok("CONADD", N, IUNIT, ierr)) return;
  for (float& x : View1(X).part(1, N)) x += C;
}

void CONMUL(std::span<float> X, std::int32_t N, float C, std::int32_t IUNIT, std::int32_t& ierr) {
  if (!count_ok("CONMUL", N, IUNIT, ierr)) return;
  for (float& x : View1(X).part(1, N)) x *= C;
}

void conset_words(void* x, std::int32_t n, std::uint32_t word, std::int32_t iunit,
                  std::int32_t& ierr) {
  if (!count_ok("CONSET", n, iunit, ierr)) return;
  auto* bytes = static_cast<unsigned char*>(x);
  for (std::int32_t i = 0; i < n; ++i) {
    std::memcpy(bytes + 4 * static_cast<std::size_t>(i), &word, 4);
  }
}

void IARIAR(std::span<const std::int32_t> IA, std::span<std::int32_t> IB, std::int32_t N,
            std::int32_t /*IUNIT*/, std::int32_t& ierr) {
  const View1 a(IA);
  const View1 b(IB);
  for (std::int32_t i = 1; i <= N; ++i) b(i) = a(i);
  ierr = 0;
}

void INDEXX(std::int32_t N, std::span<const float> ARRIN, std::span<std::int32_t> INDX) {
  if (N < 1) return;
  const View1 arr(ARRIN);
  const View1 indx(INDX);
  for (std::int32_t j = 1; j <= N; ++j) indx(j) = j;
  if (N == 1) return;
  std::int32_t l = N / 2 + 1;
  std::int32_t ir = N;
  for (;;) {
    std::int32_t t;
    float q;
    if (l > 1) {
      --l;
      t = indx(l);
      q = arr(t);
    } else {
      t = indx(ir);
      q = arr(t);
      indx(ir) = indx(1);
      --ir;
      if (ir == 1) {
        indx(1) = t;
        return;
      }
    }
    std::int32_t i = l;
    std::int32_t j = 2 * l;
    while (j <= ir) {
      if (j < ir && arr(indx(j)) < arr(indx(j + 1))) ++j;
      if (q < arr(indx(j))) {
        indx(i) = indx(j);
        i = j;
        j = 2 * j;
      } else {
        j = ir + 1;
      }
    }
    indx(i) = t;
  }
}

void CHKDIR(std::int32_t N, std::span<const float> DARR, float& DIR, float EPS, float DMAX,
            std::int32_t IUNIT, std::int32_t& ierr) {
  if (N < 1) {
    ierr = -1;
    ERRMES("CHKDIR", 0, IUNIT, ierr);
    return;
  }
  const View1 darr(DARR);
  const float first = darr(1), last = darr(N);
  const auto outside = [&] { return first > DIR + EPS || last < DIR - EPS; };
  const auto report_values = [&] {
    VARR1("DIR   ", DIR, IUNIT);
    VARR1("EPS   ", EPS, IUNIT);
    VARR1("DMAX  ", DMAX, IUNIT);
    RARCON("DARR  ", N, DARR, IUNIT);
  };

  if (first > DIR + EPS) DIR += kTwoPiF;
  if (last < DIR - EPS) DIR -= kTwoPiF;
  if (outside()) {
    bool inside = false;
    if (first < 0.0f) {
      DIR -= kTwoPiF;
      inside = !outside();
    }
    if (!inside) {
      ierr = -1;
      ERRMES("CHKDIR", 0, IUNIT, ierr);
      write_line(IUNIT, "");
      write_line(IUNIT, "");
      write_line(IUNIT, Line().x(5).a("*** ERROR, ITERPOLATION OUTSIDE DIRECTION ARRAY").str());
      degrees_line(IUNIT, "DIRECTION     ", DIR);
      degrees_line(IUNIT, "FIRST ELEMENT ", first);
      degrees_line(IUNIT, "LAST ELEMENT  ", last);
      report_values();
      return;
    }
  }

  std::int32_t i = 2;
  while (i <= N && !(darr(i) > DIR)) ++i;
  if (i > N) return;
  const float e = std::fabs(DIR - darr(i - 1));
  const float d = std::fabs(DIR - darr(i));
  if (e <= EPS || d <= EPS) return;
  if (e <= DMAX && d <= DMAX) return;

  ierr = -1;
  ERRMES("CHKDIR", 0, IUNIT, ierr);
  write_line(IUNIT, "");
  write_line(IUNIT, "");
  write_line(IUNIT, Line().x(5).a("*** ERROR, STEPS IN DIRECTION ARRAY TOO LARGE").str());
  degrees_line(IUNIT, "DIRECTION     ", DIR);
  degrees_line(IUNIT, "MAX DEVIATION ", DMAX);
  degrees_line(IUNIT, "MIN DIFERENCE ", EPS);
  write_line(IUNIT, "");
  write_line(IUNIT, Line().x(10).a("DIRECTION ARRAY :").str());
  for (std::int32_t j = 1; j <= N; ++j) degrees_line(IUNIT, "", darr(j));
  report_values();
}

float report_uncovered_direction(std::string_view TABLE, std::int32_t N,
                                 std::span<const float> DARR, float DIR, std::string_view SEA,
                                 std::int32_t I, std::int32_t NDIR, std::int32_t IUNIT) {
  const View1 darr(DARR);
  const float first = N >= 1 ? darr(1) : 0.0f, last = N >= 1 ? darr(N) : 0.0f;
  const float wanted = first + RAD2PI(DIR - first);
  write_line(IUNIT, Line().x(5).a("*** ERROR *** The ").a(TABLE).a("'s directions, ")
                        .f(first * kDegreesPerRadianF, 6, 1).a(" to ")
                        .f(last * kDegreesPerRadianF, 6, 1)
                        .a(" (deg) from the body's heading,")
                        .str());
  write_line(IUNIT, Line().x(5).a("do not cover the ").a(SEA).a(" direction").i(I, 4).a(" of")
                        .i(NDIR, 4).a(": ").f(wanted * kDegreesPerRadianF, 6, 1)
                        .a(" (deg) from the heading").str());
  return wanted;
}

}  // namespace orva
