/*
 * Builds a random sea as a list of wave components for visualisation. INIWAV reads the chosen sea
 * state and grid sizes from the store and has WAPIRR fill a square wave-number grid with
 * random-phase amplitudes. It then keeps the strongest components, orders them by frequency and
 * writes them to store tables. The grid joins two patches, large and small, whose wave numbers
 * share one list; only the two diagonal blocks of the grid carry waves. WAPIRR relies on INIWAV
 * handing it a zeroed amplitude grid.
 */
#include "waves/visualisation_waves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/array_numerics.h"
#include "records/store_shorthands.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_slender_waves.h"
#include "signal/random.h"
#include "store/dms.h"
#include "waves/sea_spectra.h"
#include "waves/spreading.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;

// Stands in for the exact zero at the middle of each patch's list. Where kx and ky both hold it
// the modulus is about 1.4e-6, which passes the skip test in WAPIRR, so the divisions by the wave
// number stay defined.
constexpr float kZeroWaveNumber = 0.000001f;

// Words of the simulation parameters (integers, then reals).
constexpr auto kSeedWord = dynarr::simpar::IRNDWA, kCutWord = dynarr::simpar::NWT1,
               kComponentsWord = dynarr::simpar::kActiveComponents,
               kLargePointsWord = dynarr::simpar::kPatchPointsLarge,
               kSmallPointsWord = dynarr::simpar::kPatchPointsSmall;
constexpr auto kLargeLengthWord = dynarr::intreal::kLargePatchLength,
               kSmallLengthWord = dynarr::intreal::kSmallPatchLength,
               kPeriodWord = dynarr::intreal::kCharacteristicPeriod;

// One sea's spectrum and spreading.
struct Sea {
  // Stays false until set_up succeeds; WAPIRR reads it to decide whether a swell is added. dir
  // below is a view of the caller's directions, not a copy, so these must outlive the Sea.
  bool present = false;
  I32 ispec = 0;
  std::array<float, kSpectrumParameters> par{};
  std::span<const float> dir;
  float cn = 0.0f;
  I32 m = 0;
  std::array<float, 2 * kSectorIntervals> lim{};

  float energy(float w, float theta, float g, I32 lunit) const {
    float s = 0.0f;
    I32 st = 0;
    SPECVI(s, w, par, g, ispec, 0, lunit, st);
    // atan2 gives angles from -pi to pi, and the weight is asked for on 0 to 2 pi: -pi/2 becomes 3
    // pi/2.
    const float thetaw = theta >= 0.0f ? theta : theta + kTwoPiF;
    return s * spreading_weight(thetaw, dir, cn, m, lim);
  }
};

// Resolves code and par into the spectrum number and parameters that energy() uses, then derives
// the spreading constant and sector limits from dir. The frequency step and range that WAMSPC also
// returns are dropped, because the grid sets its own frequencies. dir needs at least two values.
bool set_up(Sea& sea, I32 code, std::span<const float> par, std::span<const float> dir, float g,
            I32 lunit) {
  I32 n = 0, ierr = 0;
  float dw = 0.0f, wmin = 0.0f, wmax = 0.0f;
  WAMSPC(code, n, par, 0, sea.ispec, g, {}, dw, wmin, wmax, sea.par, lunit, ierr);
  if (ierr < 0) return false;
  sea.present = true;
  sea.dir = dir;
  const View1<const float> d(dir);
  sea.cn = spreading_constant(d(2));
  DIR_ZOZ_LIMITS(sea.m, dir, kPiF / 2.0f, sea.lim);
  return true;
}

}  // namespace

// The grids are k by k with k = NX + NY and the first index fastest. Cells outside the two patch
// blocks, and cells belonging to the other patch's band, are not written in A, yet the cut at the
// end reads all of A. The caller must therefore pass A zeroed.
void WAPIRR(std::int32_t IWASP1, std::int32_t IWASP2, std::span<const float> PAR1,
            std::span<const float> PAR2, std::span<const float> DIR1,
            std::span<const float> DIR2, float G, float DEPTH, std::int32_t ICUT,
            std::int32_t NX, std::int32_t NY, std::int32_t& NACT, float LX, float LY,
            std::int32_t& ISEED, std::span<std::complex<float>> A, std::span<float> W,
            std::span<float> THETA, std::span<float> KX, std::span<float> KY,
            std::span<float> KAPPA, std::span<std::int32_t> INDX, std::int32_t LUNIT,
            std::int32_t& ierr) {
  ierr = 0;
  NACT = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("WAPIRR", label, LUNIT, ierr);
  };
  const I32 nx = std::max(NX, 0), ny = std::max(NY, 0), k = nx + ny, k2 = k * k;
  const View1<float> kx(KX), ky(KY);
  const Matrix1<Complex> a(A, k, k);
  const Matrix1<float> w(W, k, k), theta(THETA, k, k), kappa(KAPPA, k, k);
  const float dk1 = nx > 0 ? kTwoPiF / LX : 0.0f, dk2 = ny > 0 ? kTwoPiF / LY : 0.0f;
  // The wave-number list, shared by x and y; an odd count leaves its last place as given.
  const I32 h1 = nx / 2, h2 = ny / 2;
  // For nx = 4 the list is -2 dk1, -dk1, 0, dk1, and the 0 is then replaced by the small value.
  for (I32 i = 1; i <= 2 * h1; ++i) kx(i) = static_cast<float>(i - 1 - h1) * dk1;
  if (nx >= 1) kx(h1 + 1) = kZeroWaveNumber;
  for (I32 i = 1; i <= 2 * h2; ++i) kx(nx + i) = static_cast<float>(i - 1 - h2) * dk2;
  if (ny >= 1) kx(nx + h2 + 1) = kZeroWaveNumber;
  for (I32 i = 1; i <= k; ++i) ky(i) = kx(i);

  std::vector<float> phase1, phase2;
  try {
    phase1.resize(static_cast<std::size_t>(k2));
    // Swell code 0 also draws a second set although no swell is set up, so it makes as many RANDOM
    // calls as a real swell code.
    if (IWASP2 >= 0) phase2.resize(static_cast<std::size_t>(k2));
  } catch (const std::bad_alloc&) {
    write_line(LUNIT, Line().x(5).a("*** ERROR *** no memory for the wave phases").str());
    return fail(100);
  }
  // The wind phases are drawn first and the swell phases continue the sequence, so adding a swell
  // leaves the calls that make the wind phases unchanged. Only the first draw passes 0 as third
  // argument.
  for (I32 i = 0; i < k2; ++i) {
    phase1[static_cast<std::size_t>(i)] = RANDOM(0.0f, kTwoPiF, i == 0 ? 0 : 1, ISEED);
  }
  for (float& p : phase2) p = RANDOM(0.0f, kTwoPiF, 1, ISEED);

  Sea wind, swell;
  if (!set_up(wind, IWASP1, PAR1, DIR1, G, LUNIT)) return fail(120);
  if (IWASP2 >= 1 && !set_up(swell, IWASP2, PAR2, DIR2, G, LUNIT)) return fail(310);

  // The band split between the patches.
  const float split =
      kTwoPiF / (0.5f * std::sqrt(4.0f * kPiF * LX / (static_cast<float>(nx) * G)) +
                0.5f * std::sqrt(2.0f * kPiF * LY / (4.0f * G)));
  // Fills one square block of the grid. counter is the number of phases that lie before the
  // block's own; r then runs with c fastest, whereas the grid itself is stored with j fastest, so
  // a phase number is not a grid number.
  const auto block = [&](I32 lo, I32 hi, float dk, I32 counter, bool large) {
    I32 r = counter;
    for (I32 j = lo; j <= hi; ++j) {
      for (I32 c = lo; c <= hi; ++c) {
        ++r;
        const float kap = std::sqrt(kx(j) * kx(j) + ky(c) * ky(c));
        const float om = std::sqrt(G * kap * std::tanh(kap * DEPTH));
        const float th = std::atan2(ky(c), kx(j));
        kappa(j, c) = kap;
        w(j, c) = om;
        theta(j, c) = th;
        // The split frequency is 2 pi over the mean of two deep-water periods, those of
        // wavelengths 2 LX / nx and LY / 4. Each patch takes its own side of it, so no energy is
        // counted twice; a patch that stands alone takes the whole band.
        const bool here = large ? (om < split || ny == 0) : (om >= split || nx == 0);
        if (kap < kZeroWaveNumber) continue;
        const float x = std::tanh(kap * DEPTH), kd = kap * DEPTH;
        // Group velocity over wave number, which converts a density in frequency and direction
        // into one in kx and ky. The lower bound of 0 keeps the square roots below from a negative
        // argument.
        const float v = std::max(0.0f, G * (kd + x - kd * x * x) / (2.0f * kap * std::sqrt(kap * G * x)));
        const std::size_t p = static_cast<std::size_t>(r - 1);
        if (here) {
          // The amplitude of a cell holding energy S v dk^2 is the root of twice that energy.
          const float a1 = std::sqrt(2.0f * wind.energy(om, th, G, LUNIT) * v * dk * dk);
          a(j, c) = a1 * Complex(std::cos(phase1[p]), std::sin(phase1[p]));
          if (swell.present) {
            const float a2 = std::sqrt(2.0f * swell.energy(om, th, G, LUNIT) * v * dk * dk);
            a(j, c) += a2 * Complex(std::cos(phase2[p]), std::sin(phase2[p]));
          }
        }
      }
    }
  };
  block(1, nx, dk1, 0, true);
  // The counter makes the last cell use the last phase: nx = 2 and ny = 3 start after 4 + 12 = 16
  // and end at 25 = k2.
  block(nx + 1, k, dk2, nx * nx + 2 * nx * ny, false);

  // The active components: above the largest modulus over the cut factor.
  std::vector<float> modulus(static_cast<std::size_t>(k2));
  float largest = 0.0f;
  for (I32 g = 1; g <= k2; ++g) {
    View1{modulus}(g) = std::abs(View1<Complex>(A)(g));
    largest = std::max(largest, View1{modulus}(g));
  }
  // A largest modulus of 2 with ICUT = 100 keeps what exceeds 0.02. The comparison is strict, so a
  // grid of zeros has no active component.
  const float limit = largest / static_cast<float>(ICUT);
  for (const float m : modulus) NACT += m > limit ? 1 : 0;
  // Ranks the grid numbers by rising modulus: the active ones are the last NACT entries, where
  // INIWAV picks them up.
  INDEXX(k2, modulus, INDX);
}

void INIWAV(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  ierr = 0;
  // fail captures label by reference, so it reports whatever value was set last; set it before
  // each step that can fail.
  I32 label = 100;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("INIWAV", label, LPU, ierr);
  };
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        dms::array_view<const I32>(IWA, sysdb::ipdms::ISYS));
  const I32 iirw = isys(sysdb::isys::IIRW);
  if (iirw < 1) {
    // The components come from an irregular sea state: without one there is nothing to draw.
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a("IIRW = ").i(iirw, 5).a(" no irregular sea state chosen for "
                                                          "the visualisation waves").str());
    return fail();
  }
  const auto p = layout::record_view(dynarr::simpar::kLayout,
                                     dms::array_view<I32>(IWA, dynarr::kSimulationParameters));
  const auto r = layout::record_view(dynarr::intreal::kLayout,
                                     dms::array_view<float>(IWA, dynarr::kIntegrationReals));
  const auto env = layout::record_view(
      sysdb::env::kLayout, dms::array_view<const float>(IWA, sysdb::ipdms::kEnvironment));
  namespace iw = sysdb::iirwav;
  // Gathers the outcome of the three record look-ups, tested once before any of them is read.
  I32 room = 0;
  const auto sea = sysdb::record(iw::kLayout, dms::array_view<const I32>(IWA, sysdb::ipdms::IIRWAV),
                                 iirw, iw::kRecordWords, room);
  const View1<const float> dir1 = sysdb::record(
      dms::array_view<const float>(IWA, sysdb::ipdms::WADRP1), iirw, 2, room);
  const View1<const float> dir2 = sysdb::record(
      dms::array_view<const float>(IWA, sysdb::ipdms::WADRP2), iirw, 2, room);
  if (room < 0) return fail();
  const View1<const float> sp1 = dms::array_view<const float>(IWA, sysdb::ipdms::WAVSP1);
  const View1<const float> sp2 = dms::array_view<const float>(IWA, sysdb::ipdms::WAVSP2);
  const I32 s1 = sea(iw::kWindStart) == 0 ? 1 : sea(iw::kWindStart);
  const I32 s2 = std::max(sea(iw::kSwellStart), 1);
  const I32 nx = std::max(p(kLargePointsWord), 0), ny = std::max(p(kSmallPointsWord), 0);
  const I32 k = nx + ny, k2 = k * k;
  const float g = env(sysdb::env::GRAV), depth = env(sysdb::env::DEPTH);

  label = 485;
  I32 start = 0;
  // A single-precision complex takes the room of one double. An empty grid still gets one element,
  // and amp is later cut back to k2.
  DEFAL1(IWA, dynarr::kWaveGrid, std::max(k2, 1), ISETMC(mc::kWordsPerDouble), start, label, ierr);
  if (ierr < 0) return;
  const View1<I32> grid_words = dms::array_view<I32>(IWA, dynarr::kWaveGrid);
  // WAPIRR writes only the cells that carry waves, so leftovers here would count as components.
  std::fill(grid_words.begin(), grid_words.end(), 0);
  std::vector<float> w, theta, kappa, kx, ky;
  std::vector<I32> indx;
  try {
    w.assign(static_cast<std::size_t>(k2), 0.0f);
    theta = kappa = w;
    kx.assign(static_cast<std::size_t>(k), 0.0f);
    ky = kx;
    indx.assign(static_cast<std::size_t>(k2), 0);
  } catch (const std::bad_alloc&) {
    write_line(LPU, Line().x(5).a("*** ERROR *** no memory for the wave grid").str());
    label = 400;
    return fail();
  }
  label = 500;
  // WAPIRR advances this copy; the stored seed is not changed, so another run starts from the same
  // one.
  I32 seed = p(kSeedWord), nact = 0, status = 0;
  const I32 icut = p(kCutWord);
  const std::span<Complex> amp = dms::array_view<Complex>(IWA, dynarr::kWaveGrid).all().first(
      static_cast<std::size_t>(k2));
  // A start beyond the parameter table is limited to one past its end, which hands over an empty
  // range.
  WAPIRR(sea(iw::kWindSpectrum), sea(iw::kSwellSpectrum),
         sp1.from(std::min(s1, sp1.size() + 1)).all(), sp2.from(std::min(s2, sp2.size() + 1)).all(),
         dir1.all(), dir2.all(), g, depth, icut, nx, ny, nact, r(kLargeLengthWord),
         r(kSmallLengthWord), seed, amp, w, theta, kx, ky, kappa, indx, LPU, status);
  // WAPIRR has already reported its failure, so only the status is passed on.
  if (status < 0) {
    ierr = status;
    return;
  }
  p(kComponentsWord) = nact;
  if (nact < 1) {
    // With no component the visualisation has no sea and no period range to print.
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a("*** ERROR *** no wave component above the cut: cut factor = ")
                        .i(icut, 8).str());
    label = 510;
    return fail();
  }
  // The characteristic period from the largest amplitude (the first of equal ones).
  float largest = 0.0f;
  I32 at = 0;
  for (I32 i = 1; i <= k2; ++i) {
    const float m = std::abs(View1{amp}(i));
    if (m > largest) largest = m, at = i;
  }
  // The strongest component at w = 0.5 gives 6.283 / 0.705, about 8.9.
  if (at > 0) r(kPeriodWord) = kTwoPiF / (View1{w}(at) * 1.41f);

  namespace da = dynarr;
  // The component list and the step's complex work tables, every one zeroed.
  constexpr std::array<I32, 5> kComplexTables = {da::kListAmplitudes, da::kWindRotated,
                                                 da::kResponseWork1, da::kResponseWork2,
                                                 da::kResponseWork3};
  for (const I32 a : {da::kListAmplitudes, da::kWindRotated, da::kResponseWork1,
                      da::kResponseWork2, da::kResponseWork3, da::kListFrequencies,
                      da::kListDirections, da::kListKx, da::kListKy, da::kListK,
                      da::kListRelative}) {
    // The table's own number serves as label, so an error report tells which table could not be
    // allocated.
    label = a;
    const bool cplx = std::find(kComplexTables.begin(), kComplexTables.end(), a) !=
                      kComplexTables.end();
    // The direction table holds three columns of nact: angle, cosine and sine.
    DEFAL1(IWA, a, a == da::kListDirections ? 3 * nact : nact,
           ISETMC(cplx ? mc::kWordsPerDouble : mc::kWordsPerReal), start, label, ierr);
    if (ierr < 0) return;
    const View1<I32> words = dms::array_view<I32>(IWA, a);
    std::fill(words.begin(), words.end(), 0);
  }
  // The strongest components ordered by frequency.
  const View1<const I32> order(indx);
  // Ordering takes two steps: order picks the nact strongest grid cells, then order2 ranks just
  // those by frequency. With k2 = 16 and nact = 3 the picks are entries 14 to 16 of order.
  std::vector<float> freqs(static_cast<std::size_t>(nact));
  std::vector<I32> order2(static_cast<std::size_t>(nact));
  for (I32 i = 1; i <= nact; ++i) View1{freqs}(i) = View1{w}(order(k2 - nact + i));
  INDEXX(nact, freqs, order2);
  const View1<Complex> a770 = dms::array_view<Complex>(IWA, dynarr::kListAmplitudes);
  const View1<float> a780 = dms::array_view<float>(IWA, dynarr::kListFrequencies),
                     a781 = dms::array_view<float>(IWA, dynarr::kListDirections),
                     a782 = dms::array_view<float>(IWA, dynarr::kListKx),
                     a783 = dms::array_view<float>(IWA, dynarr::kListKy),
                     a784 = dms::array_view<float>(IWA, dynarr::kListK);
  const float lx = r(kLargeLengthWord);
  for (I32 i = 1; i <= nact; ++i) {
    const I32 gi = order(k2 - nact + View1{order2}(i));
    // Splits the grid number back into its indices: with k = 4, gi = 7 gives c = 2 and j = 3.
    const I32 c = (gi - 1) / k + 1, j = gi - (c - 1) * k;
    const float th = View1{theta}(gi);
    a780(i) = View1{w}(gi);
    a781(i) = th;
    a781(nact + i) = std::cos(th);
    a781(2 * nact + i) = std::sin(th);
    a770(i) = View1{amp}(gi);
    a782(i) = View1{kx}(j);
    a783(i) = View1{ky}(c);
    a784(i) = View1{kappa}(gi);
    // Large-patch components are referred to the patch centre.
    if (j <= nx && c <= nx) {
      // Shifts by lx / 2 in both x and y. Since kx is a multiple of 2 pi / lx, each step in kx
      // adds half a turn: kx = dk1 with ky near 0 flips the sign of the amplitude.
      const float ph = -(a782(i) + a783(i)) * lx / 2.0f;
      a770(i) *= Complex(std::cos(ph), std::sin(ph));
    }
  }
  PRILFD(2, LPU);
  PRITEX("Wave Component Data:", LPU);
  PRITEX("--------------------", LPU);
  PRILFD(1, LPU);
  PRIINT("Number of wave components used", "NCA", nact, 0, "", LPU);
  // Frequencies rise along the list, so its last entry has the shortest period and its first the
  // longest.
  PRIREA("Lowest wave period used", "T_Low", kTwoPiF / a780(nact), 0, "(T)", LPU);
  PRIREA("Highest wave period used", "T_High", kTwoPiF / a780(1), 0, "(T)", LPU);
}

}  // namespace orva
