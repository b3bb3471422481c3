#include "signal/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
#include "base/units.h"

namespace orva::fft_test {
namespace {

using cplx = std::complex<double>;

// Textbook DFT with the transform's own scale 1/sqrt(n).
std::vector<cplx> dft(const std::vector<cplx>& x, int sign) {
  const std::size_t n = x.size();
  std::vector<cplx> out(n);
  const double pi = std::acos(-1.0);
  for (std::size_t k = 0; k < n; ++k) {
    cplx s = 0;
    for (std::size_t j = 0; j < n; ++j) {
      s += x[j] * std::polar(1.0, sign * 2.0 * pi * static_cast<double>((j * k) % n) /
                                      static_cast<double>(n));
    }
    out[k] = s / std::sqrt(static_cast<double>(n));
  }
  return out;
}

std::vector<float> random_reals(std::size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> v(count);
  for (float& x : v) x = dist(gen);
  return v;
}

// Largest deviation from the reference relative to the reference's largest magnitude.
double relative_error(const std::vector<float>& data, const std::vector<cplx>& ref) {
  double err = 0, scale = 0;
  for (std::size_t k = 0; k < ref.size(); ++k) {
    err = std::max(err, std::abs(cplx(data[2 * k], data[2 * k + 1]) - ref[k]));
    scale = std::max(scale, std::abs(ref[k]));
  }
  return err / scale;
}

using Four2Test = test_support::FolderConsoleTest;

TEST_F(Four2Test, UnitImpulseOfLengthFourGivesOneHalfEverywhereForBothSigns) {
  for (int sign : {1, -1}) {
    std::vector<float> d = {1, 0, 0, 0, 0, 0, 0, 0};
    std::int32_t n[] = {4};
    std::int32_t ierr = 7;
    FOUR2(d, n, 1, sign, 1, 6, ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(d[2 * k], 0.5f) << "sign " << sign << " k " << k;
      EXPECT_EQ(d[2 * k + 1], 0.0f);
    }
  }
}

TEST_F(Four2Test, LengthOneIsReturnedUnchanged) {
  std::vector<float> d = {0.3f, -1.7f};
  std::int32_t n[] = {1};
  std::int32_t ierr = 0;
  FOUR2(d, n, 1, -1, 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(d[0], 0.3f);
  EXPECT_EQ(d[1], -1.7f);
}

// Every length from 2 to 512 (odd and even powers of two, so both the radix-2 start and the
// pure radix-4 paths) and both signs, against the textbook sum.
TEST_F(Four2Test, ComplexTransformMatchesTextbookDft) {
  for (int len = 2; len <= 512; len *= 2) {
    for (int sign : {1, -1}) {
      std::vector<float> d = random_reals(2 * len, len + 17 * (sign + 1));
      std::vector<cplx> x(len);
      for (int j = 0; j < len; ++j) x[j] = cplx(d[2 * j], d[2 * j + 1]);
      std::int32_t n[] = {len};
      std::int32_t ierr = 0;
      FOUR2(d, n, 1, sign, 1, 6, ierr);
      ASSERT_EQ(ierr, 0);
      EXPECT_LT(relative_error(d, dft(x, sign)), 1e-6) << "length " << len << " sign " << sign;
    }
  }
}

TEST_F(Four2Test, RandomLength1024MatchesTextbookDftAndRoundTrips) {
  const int len = 1024;
  std::vector<float> d = random_reals(2 * len, 99);
  const std::vector<float> original = d;
  std::vector<cplx> x(len);
  for (int j = 0; j < len; ++j) x[j] = cplx(d[2 * j], d[2 * j + 1]);
  std::int32_t n[] = {len};
  std::int32_t ierr = 0;
  FOUR2(d, n, 1, -1, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_LT(relative_error(d, dft(x, -1)), 1e-5);
  FOUR2(d, n, 1, 1, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  for (int j = 0; j < 2 * len; ++j) EXPECT_NEAR(d[j], original[j], 1e-5) << j;
}

// Large transforms stay at single-precision rounding level: the twiddle recurrence must not
// drift. Reference: a double-precision radix-2 transform.
TEST_F(Four2Test, LargeTransformKeepsSinglePrecisionAccuracy) {
  const int len = 1 << 16;
  std::vector<float> d = random_reals(2 * len, 7);
  std::vector<cplx> ref(len);
  for (int j = 0; j < len; ++j) ref[j] = cplx(d[2 * j], d[2 * j + 1]);
  for (int i = 1, j = 0; i < len; ++i) {  // bit reversal
    int bit = len >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(ref[i], ref[j]);
  }
  const double pi = std::acos(-1.0);
  for (int span = 2; span <= len; span <<= 1) {
    for (int i = 0; i < len; i += span) {
      for (int k = 0; k < span / 2; ++k) {
        const cplx w = std::polar(1.0, -2.0 * pi * k / span);
        const cplx u = ref[i + k], v = ref[i + k + span / 2] * w;
        ref[i + k] = u + v;
        ref[i + k + span / 2] = u - v;
      }
    }
  }
  for (cplx& v : ref) v /= std::sqrt(static_cast<double>(len));
  std::int32_t n[] = {len};
  std::int32_t ierr = 0;
  FOUR2(d, n, 1, -1, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  double err = 0, norm = 0;
  for (int k = 0; k < len; ++k) {
    err += std::norm(cplx(d[2 * k], d[2 * k + 1]) - ref[k]);
    norm += std::norm(ref[k]);
  }
  EXPECT_LT(std::sqrt(err / norm), 5e-7);
}

// Real data: N reals in, N/2 + 1 complex values out (frequencies 0 and N/2 with imaginary
// part 0), equal to the complex transform of the same sequence, and back again.
TEST_F(Four2Test, RealSequenceTransformsAndRoundTrips) {
  for (int len : {2, 4, 8, 16, 64, 256}) {
    for (int sign : {1, -1}) {
      std::vector<float> d = random_reals(len + 2, 3 * len + sign);
      d[len] = d[len + 1] = 12345.0f;  // room only; must be overwritten
      const std::vector<float> original(d.begin(), d.begin() + len);
      std::vector<cplx> x(len);
      for (int j = 0; j < len; ++j) x[j] = d[j];
      std::int32_t n[] = {len};
      std::int32_t ierr = 0;
      FOUR2(d, n, 1, sign, 0, 6, ierr);
      ASSERT_EQ(ierr, 0);
      const std::vector<cplx> ref = dft(x, sign);
      EXPECT_EQ(d[1], 0.0f);
      EXPECT_EQ(d[len + 1], 0.0f);
      EXPECT_LT(relative_error(d, std::vector<cplx>(ref.begin(), ref.begin() + len / 2 + 1)), 2e-6)
          << "length " << len << " sign " << sign;
      FOUR2(d, n, 1, -sign, -1, 6, ierr);
      ASSERT_EQ(ierr, 0);
      for (int j = 0; j < len; ++j) EXPECT_NEAR(d[j], original[j], 2e-6) << len << " " << j;
    }
  }
}

TEST_F(Four2Test, RealLengthEightGivesFiveValues) {
  std::vector<float> d = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
  std::int32_t n[] = {8};
  std::int32_t ierr = 0;
  FOUR2(d, n, 1, -1, 0, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const float s8 = std::sqrt(8.0f);
  EXPECT_NEAR(d[0], 36.0f / s8, 1e-5);  // the sum
  EXPECT_EQ(d[1], 0.0f);
  EXPECT_NEAR(d[8], -4.0f / s8, 1e-5);  // alternating sum
  EXPECT_EQ(d[9], 0.0f);
  FOUR2(d, n, 1, 1, -1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  for (int j = 0; j < 8; ++j) EXPECT_NEAR(d[j], j + 1.0f, 1e-5);
}

// Two dimensions 4 x 8: the same as transforming every row and then every column.
TEST_F(Four2Test, TwoDimensionsEqualRowsThenColumns) {
  const int n1 = 4, n2 = 8;
  std::vector<float> d = random_reals(2 * n1 * n2, 5);
  std::vector<cplx> ref(n1 * n2);
  for (int i = 0; i < n1 * n2; ++i) ref[i] = cplx(d[2 * i], d[2 * i + 1]);
  for (int c = 0; c < n2; ++c) {  // first index fastest: along dimension 1
    std::vector<cplx> row(ref.begin() + c * n1, ref.begin() + (c + 1) * n1);
    row = dft(row, 1);
    std::copy(row.begin(), row.end(), ref.begin() + c * n1);
  }
  for (int r = 0; r < n1; ++r) {
    std::vector<cplx> col(n2);
    for (int c = 0; c < n2; ++c) col[c] = ref[r + c * n1];
    col = dft(col, 1);
    for (int c = 0; c < n2; ++c) ref[r + c * n1] = col[c];
  }
  std::int32_t n[] = {n1, n2};
  std::int32_t ierr = 0;
  FOUR2(d, n, 2, 1, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_LT(relative_error(d, ref), 2e-6);
}

// Real data in several dimensions: rows of N(1) reals, result rows of N(1)/2 + 1 values; the
// forward transform equals the complex transform over all dimensions, and the inverse returns
// the reals. The shapes include first dimensions of 1 and 2 (no and one half-length point).
TEST_F(Four2Test, RealDataInSeveralDimensionsRoundTrips) {
  const std::vector<std::vector<std::int32_t>> shapes = {{8, 4}, {1, 4},    {2, 4},
                                                         {2, 1}, {4, 2, 2}, {16, 1, 2}};
  for (const std::vector<std::int32_t>& nn : shapes) {
    const int ndim = static_cast<int>(nn.size());
    const int n1 = nn[0], m = n1 / 2 + 1;
    const int n2 = std::accumulate(nn.begin() + 1, nn.end(), 1, std::multiplies<>());  // the rest
    SCOPED_TRACE(testing::Message() << "N(1) " << n1 << " rest " << n2 << " ndim " << ndim);
    std::vector<float> d(static_cast<std::size_t>((n1 + 2) * n2));
    const std::vector<float> x = random_reals(static_cast<std::size_t>(n1 * n2), 11);
    std::copy(x.begin(), x.end(), d.begin());
    // Complex reference over all dimensions.
    std::vector<float> full(static_cast<std::size_t>(2 * n1 * n2));
    for (std::size_t i = 0; i < x.size(); ++i) full[2 * i] = x[i];
    std::int32_t ierr = 0;
    FOUR2(full, nn, ndim, -1, 1, 6, ierr);
    ASSERT_EQ(ierr, 0);
    FOUR2(d, nn, ndim, -1, 0, 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (int c = 0; c < n2; ++c) {
      for (int k = 0; k < m; ++k) {
        const std::size_t got = 2 * static_cast<std::size_t>(k + m * c);
        const std::size_t want = 2 * static_cast<std::size_t>(k + n1 * c);
        EXPECT_NEAR(d[got], full[want], 2e-6) << c << " " << k;
        EXPECT_NEAR(d[got + 1], full[want + 1], 2e-6) << c << " " << k;
      }
    }
    FOUR2(d, nn, ndim, 1, -1, 6, ierr);
    ASSERT_EQ(ierr, 0);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(d[i], x[i], 2e-6) << i;
  }
}

TEST_F(Four2Test, LengthTwelveIsRefusedAndDataUntouched) {
  std::vector<float> d = random_reals(24, 1);
  const std::vector<float> original = d;
  std::int32_t n[] = {12};
  std::int32_t ierr = 0;
  FOUR2(d, n, 1, 1, 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(d, original);
  const std::string out = output();
  EXPECT_NE(out.find("*** AT OR NEAR LABEL  710, IERR =   -1   ***"), std::string::npos) << out;
  EXPECT_NE(out.find("       N( 1)  =         12 IS NOT A POWER OF TWO\n"), std::string::npos)
      << out;
}

TEST_F(Four2Test, IllegalSignFormOrDimensionsAreRefused) {
  struct Case {
    std::int32_t ndim, isign, iform;
  };
  for (const Case& c : {Case{1, 2, 1}, Case{1, 0, 1}, Case{1, 1, 2}, Case{1, 1, -2}, Case{0, 1, 1},
                        Case{2, 1, 1}}) {
    std::vector<float> d = {1, 2, 3, 4};
    std::int32_t n[] = {2};
    std::int32_t ierr = 0;
    FOUR2(d, n, c.ndim, c.isign, c.iform, 6, ierr);
    EXPECT_EQ(ierr, -1) << c.ndim << " " << c.isign << " " << c.iform;
    EXPECT_EQ(d, (std::vector<float>{1, 2, 3, 4}));
  }
  EXPECT_NE(output().find("IERR =    0?  ***"), std::string::npos);
}

TEST_F(Four2Test, ArrayWithoutRoomForTheRealLayoutIsRefused) {
  std::vector<float> d = random_reals(8, 2);  // 8 reals need 10 of room
  const std::vector<float> original = d;
  std::int32_t n[] = {8};
  std::int32_t ierr = 0;
  FOUR2(d, n, 1, 1, 0, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(d, original);
}

// A contiguous dimension runs vector kernels, a dimension with several values per step the
// scalar butterflies, and both do the same operations: a sequence transformed alone and as both
// halves of a dimension with two values per step gives the same bits. The lengths reach the
// tiled bit reversal and the passes longer than a cache block.
TEST_F(Four2Test, ContiguousAndStridedDimensionsGiveTheSameBits) {
  for (const int log2n : {1, 2, 3, 5, 8, 9, 13, 14}) {
    const std::int32_t len = 1 << log2n;
    for (const std::int32_t sign : {-1, 1}) {
      std::vector<float> x = random_reals(2 * static_cast<std::size_t>(len), log2n);
      std::vector<float> pair(2 * x.size());
      for (std::size_t j = 0; j < x.size(); j += 2) {
        for (const std::size_t h : {0, 2}) {
          pair[2 * j + h] = x[j];
          pair[2 * j + h + 1] = x[j + 1];
        }
      }
      std::int32_t ierr = 0;
      BITRV(x, 1, len, 1, len, 0, ierr);
      DFT2(x, 1, len, 1, sign, 0, ierr);
      BITRV(pair, 2, len, 1, len, 0, ierr);
      DFT2(pair, 2, len, 1, sign, 0, ierr);
      std::size_t differ = 0;
      for (std::size_t j = 0; j < x.size(); j += 2) {
        for (const std::size_t h : {0, 2}) {
          differ += pair[2 * j + h] != x[j] || pair[2 * j + h + 1] != x[j + 1];
        }
      }
      EXPECT_EQ(differ, 0u) << "length " << len << " sign " << sign;
    }
  }
}

TEST_F(Four2Test, TransformsAllocateNothingOnceTheirLengthIsKnown) {
  const std::int32_t len = 1 << 12;
  std::int32_t n[] = {len};
  std::int32_t ierr = 0;
  std::vector<float> c = random_reals(2 * len, 3), r = random_reals(len + 2, 4);
  // The first transform of each length makes its table.
  FOUR2(c, n, 1, -1, 1, 0, ierr);
  FOUR2(r, n, 1, -1, 0, 0, ierr);
  EXPECT_EQ(allocation_probe::count([&] {
              FOUR2(c, n, 1, 1, 1, 0, ierr);
              FOUR2(r, n, 1, 1, -1, 0, ierr);
              FOUR2(r, n, 1, -1, 0, 0, ierr);
            }),
            0);
  EXPECT_EQ(ierr, 0);
}

TEST(Czero, ClearsComplexValuesAndIgnoresNonPositiveCounts) {
  std::vector<float> c = {1, 2, 3, 4, 5, 6};
  CZERO(c, 0);
  CZERO(c, -3);
  EXPECT_EQ(c, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  CZERO(c, 2);
  EXPECT_EQ(c, (std::vector<float>{0, 0, 0, 0, 5, 6}));
}

}  // namespace
}  // namespace orva::fft_test
