/*
 * Converts between a body's added mass and damping over frequency and its retardation functions
 * over time. RETARD takes the frequency table through FORW (damping to time function), CUTRET
 * (shortening), BACK (the shortened function to frequency again) and INFMAS (added mass at
 * infinite frequency), element by element, and stores the results. CMADAM goes the other way,
 * using BACK alone on the stored functions. The steps share one set of transform buffers, so an
 * element's function must be copied to the store before the next element is transformed. Errors go
 * up as a negative status, reported under the routine and a label.
 */
#include "inputprog/retardation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/text_files.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/value_questions.h"
#include "numerics/array_numerics.h"
#include "runadmin/body_records.h"
#include "runadmin/print_pages.h"
#include "signal/fft.h"
#include "signal/interpolation.h"
#include "store/dms.h"
#include "store/dms_free.h"
#include "syswriter/body_storage.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace arr = body_store::array;
namespace st = body_store::BodyStat;

// The number of transform frequencies in use: zero up to one step below the Nyquist frequency.
constexpr I32 kNh = kRetardationFftLength / 2;
constexpr I32 kCheckFrequencies = 100;
constexpr I32 kCmadamFrequencies = 40;
constexpr I32 kMadaUnit = 22;

// The transform buffers, allocated once for the run: FORW's result and spline evaluation, BACK's
// series and its two tables.
struct TransformBuffers {
  std::vector<float> r, fout, yout, dyout, x, omega, da, b;
  void allocate() {
    // A filled r stands for the whole set. Later calls keep the old contents, so a user must clear
    // or overwrite what it reads: BACK zeroes x, FORW zeroes its R.
    if (!r.empty()) return;
    r.assign(kRetardationFftLength + 2, 0.0f);
    fout.assign(kNh, 0.0f);
    yout.assign(kNh, 0.0f);
    dyout.assign(2 * kNh, 0.0f);
    x.assign(kBackBufferWords, 0.0f);
    omega.assign(kNh, 0.0f);
    da.assign(kNh, 0.0f);
    b.assign(kNh, 0.0f);
  }
};
// Declared ahead because the two functions need each other: the accessor hands over the reset
// routine, and the reset reaches the same instance.
void reset_transform_buffers();
TransformBuffers& transform_buffers() {
  TransformBuffers& t = module_instance<TransformBuffers>(&reset_transform_buffers);
  t.allocate();
  return t;
}
void reset_transform_buffers() {
  TransformBuffers& t = module_instance<TransformBuffers>(&reset_transform_buffers);
  // Leaves the buffers empty, so that the next transform_buffers() allocates them anew, filled
  // with zeros.
  t = TransformBuffers{};
}

void lines(I32 unit, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) write_line(unit, t);
}

// The entry of largest magnitude (the first on ties).
float largest_magnitude(std::span<const float> v) {
  float m = 0.0f;
  for (float x : v) {
    if (std::fabs(x) > std::fabs(m)) m = x;
  }
  return m;
}

// 1PGw.d: the fixed form as G, the exponent form with one digit before the point.
std::string g_scaled(double v, int w, int d) {
  const double a = std::fabs(v);
  // With d = 4, 123.4 takes the G form, while 0.05 and 12000 take the exponent form. Zero is
  // picked out first, since it would fail the lower limit.
  if (v == 0.0 || (a >= 0.1 && a < std::pow(10.0, d))) return fmt_g(v, w, d);
  return fmt_pe(v, w, d, 1);
}

bool has_storage(std::span<const I32> iwa, I32 a) { return DMSINF(iwa, a, 3) > 0; }

}  // namespace

// Retardation function of one element from its damping B at the NFREQ frequencies OMEGA (radians
// per time unit): a cosine transform of the damping, giving NT values at step DT in R. R needs NT
// + 2 words, because the transform works in place on NT / 2 + 1 complex numbers. ierr is written
// only on failure, so the caller must set it beforehand.
void FORW(I32 NFREQ, std::span<const float> OMEGA, std::span<const float> B, I32 I, I32 J,
          float DT, I32 NT, std::span<float> R, I32 IUNIT, I32& ierr) {
  if (NFREQ < 1 || DT <= 0.0f || NT < 4 || static_cast<I32>(R.size()) < NT + 2) {
    ierr = -1;
    ERRMES("FORW", 100, IUNIT, ierr);
    return;
  }
  const View1<float> r(R);
  const View1<const float> w(OMEGA), b(B);
  for (I32 k = 1; k <= NT + 2; ++k) r(k) = 0.0f;
  const float s = 2.0f / (std::sqrt(static_cast<float>(NT)) * DT);
  const float df = 1.0f / (DT * static_cast<float>(NT));
  const I32 nh = NT / 2;
  const I32 n = NFREQ;
  // The damping table in Hz, growing with the square of the frequency from zero and falling with
  // the inverse cube beyond the last frequency.
  const I32 np = n + 8;
  std::vector<float> ft(static_cast<std::size_t>(np)), bt(static_cast<std::size_t>(np));
  const View1<float> f{std::span<float>(ft)}, y{std::span<float>(bt)};
  const float f1 = w(1) / kTwoPiF, fn = w(n) / kTwoPiF;
  f(1) = 0.0f;
  y(1) = 0.0f;
  // The square law at the low end: a first frequency of 0.04 Hz with damping 8 gives the points
  // (0, 0), (0.01, 0.5) and (0.02, 2) before the table's own (0.04, 8). The points rise strictly
  // as long as OMEGA does and starts above zero.
  f(2) = f1 / 4.0f;
  y(2) = b(1) / 16.0f;
  f(3) = f1 / 2.0f;
  y(3) = b(1) / 4.0f;
  for (I32 k = 1; k <= n; ++k) {
    f(3 + k) = w(k) / kTwoPiF;
    y(3 + k) = b(k);
  }
  // Multiples of the last frequency and the cubes that divide its damping (0: none left).
  static constexpr std::array<float, 5> kTailF = {1.3f, 1.7f, 2.2f, 2.8f, 4.0f};
  static constexpr std::array<float, 5> kTailCube = {2.197f, 4.913f, 10.648f, 21.952f, 0.0f};
  for (I32 k = 1; k <= 5; ++k) {
    // The divisors are the cubes of the multiples, such as 1.3 cubed = 2.197. The last point, at
    // four times the last frequency, is set to zero and so closes the table.
    const float cube = View1{kTailCube}(k);
    f(n + 3 + k) = View1{kTailF}(k) * fn;
    y(n + 3 + k) = cube > 0.0f ? b(n) / cube : 0.0f;
  }
  if (I == J) {
    // Negative damping is cut to zero on the diagonal only; a coupling element may have either
    // sign and keeps it.
    for (I32 k = 1; k <= np; ++k) y(k) = std::max(y(k), 0.0f);
  }
  const float nyquist = 1.0f / (2.0f * DT);
  // The run goes on after the warning, but damping above the Nyquist frequency does not enter the
  // function. A step of 0.5 gives a Nyquist frequency of 1 Hz.
  if (nyquist < fn) {
    write_line(IUNIT, "");
    write_line(IUNIT, Line().x(5).a("*** WARNING *** Nyquist frequency").g(nyquist, 12, 5)
                          .a(" Hz lies below the last damping frequency").g(fn, 12, 5)
                          .a(" Hz").str());
  }
  // The damping at the transform's frequencies; zero beyond the table's last point, where the
  // spline would only extrapolate.
  TransformBuffers& tb = transform_buffers();
  const float flast = f(np);
  I32 nout = 0;
  const View1<float> fo{std::span<float>(tb.fout)}, yo{std::span<float>(tb.yout)};
  // Frequencies are k - 1 steps of df. The first is zero, so nout ends at 1 or more, and the
  // second limit keeps k inside the shared buffers when NT is longer than they are.
  for (I32 k = 1; k <= nh && k <= kNh; ++k) {
    const float fk = static_cast<float>(k - 1) * df;
    if (fk > flast) break;
    fo(k) = fk;
    nout = k;
  }
  if (nout > 0) {
    std::vector<float> work(static_cast<std::size_t>(2 * np));
    float ypp1 = 0.0f, yppn = 0.0f;
    I32 st = 0;
    SPLIN3(np, np, ft, bt, work, ypp1, yppn, 0, 0.0f, 0.0f, -1, nout, kNh, tb.fout, tb.yout,
           tb.dyout, IUNIT, st);
    if (st < 0) {
      ierr = -1;
      ERRMES("FORW", 1100, IUNIT, ierr);
      return;
    }
    // Odd words are the real parts. The imaginary parts stay at the zero set on entry, which is
    // what makes the result a pure cosine series.
    for (I32 k = 1; k <= nout; ++k) r(2 * k - 1) = yo(k);
  }
  const std::array<I32, 1> len = {NT};
  I32 st = 0;
  FOUR2(R.first(static_cast<std::size_t>(NT + 2)), len, 1, -1, -1, IUNIT, st);
  if (st < 0) {
    ierr = -1;
    ERRMES("FORW", 1200, IUNIT, ierr);
    return;
  }
  CONMUL(R, NT, s, IUNIT, st);
  // The value at time zero gets half weight, as the end point in the trapezoidal rule, so the
  // plain sum in BACK can treat the values alike.
  r(1) *= 0.5f;
}

// Shortens R to NCUT values and shifts them to sum to zero. With NT = 8 and the values 4, -1, 0,
// 0, 1 and so on, the last value of the first half above 4 / 200 is the second, and the sum there
// is 3. The two zeros do not raise it and the fifth value would, so NCUT = 4 and 3 / 4 is taken
// off each: 3.25, -1.75, -0.75, -0.75.
void CUTRET(std::span<float> R, I32 NT, I32& NCUT, I32 /*IUNIT*/, I32& /*ierr*/) {
  const View1<float> r(R);
  const I32 nh = NT / 2;
  float m = 0.0f;
  // Only the first half is searched for the peak and for the last value that counts, since the
  // second half of a transform's period mirrors the first.
  for (I32 k = 1; k <= nh; ++k) m = std::max(m, std::fabs(r(k)));
  if (m == 0.0f) {
    // Nothing to cut: one value 0.
    r(1) = 0.0f;
    NCUT = 1;
    return;
  }
  I32 k0 = NCUT;
  for (I32 k = nh; k >= 1; --k) {
    if (std::fabs(r(k)) > m / 200.0f) {
      k0 = k;
      break;
    }
  }
  k0 = std::clamp(k0, 1, NT);
  float s = 0.0f;
  for (I32 k = 1; k <= k0; ++k) s += r(k);
  // From here the cut moves on past the stretch where the running sum still grows in size, then
  // past the stretch where it does not. It ends just before the sum would grow again, where the
  // least has to be shifted.
  I32 k = k0 + 1;
  while (k <= NT && std::fabs(s + r(k)) > std::fabs(s)) s += r(k++);
  // No such place before the end: the whole length is kept, and the values are left without a
  // shift.
  if (k > NT) {
    NCUT = NT;
    return;
  }
  while (k <= NT && !(std::fabs(s + r(k)) > std::fabs(s))) s += r(k++);
  if (k > NT) {
    NCUT = NT;
    return;
  }
  NCUT = k - 1;
  // Taking off the mean makes the sum zero, and that sum is the damping BACK finds at zero
  // frequency.
  const float c = s / static_cast<float>(NCUT);
  for (I32 j = 1; j <= NCUT; ++j) r(j) -= c;
}

// Transforms NCUT values of R to frequency and interpolates to the NW frequencies OMEGA: B gets
// the damping, DA the added mass less its value at infinite frequency. R may be the shared buffer
// r, which is not touched here; x, omega, da and b of the shared set are overwritten.
void BACK(float DT, std::span<const float> R, I32 NCUT, I32 NW, std::span<const float> OMEGA,
          std::span<float> DA, std::span<float> B, I32 IUNIT, I32& ierr) {
  TransformBuffers& tb = transform_buffers();
  const View1<float> x{std::span<float>(tb.x)};
  const View1<const float> r(R);
  // The zeros behind the NCUT values extend the function to the full transform length, and with it
  // the frequency grid dw becomes fine enough to interpolate on.
  std::fill(tb.x.begin(), tb.x.end(), 0.0f);
  const I32 n = std::min({NCUT, kRetardationFftLength, static_cast<I32>(R.size())});
  for (I32 k = 1; k <= n; ++k) x(k) = r(k);
  I32 st = 0;
  CONMUL(tb.x, kRetardationFftLength, DT * 90.50967f, IUNIT, st);
  const std::array<I32, 1> len = {kRetardationFftLength};
  FOUR2(tb.x, len, 1, 1, 0, IUNIT, st);
  if (st < 0) {
    ierr = -1;
    ERRMES("BACK", 100, IUNIT, ierr);
    return;
  }
  const float dw = kTwoPiF / (static_cast<float>(kRetardationFftLength) * DT);
  const View1<float> om{std::span<float>(tb.omega)}, da{std::span<float>(tb.da)},
      bb{std::span<float>(tb.b)};
  for (I32 k = 0; k < kNh; ++k) {
    om(k + 1) = static_cast<float>(k) * dw;
    // Complex number k has its real part, the cosine sum, in word 2 k + 1 and its imaginary part,
    // the sine sum, in 2 k + 2. Damping is the cosine part; the added mass difference is the sine
    // part divided by the frequency, with its sign turned.
    bb(k + 1) = x(2 * k + 1);
    if (k >= 1) da(k + 1) = -x(2 * k + 2) / om(k + 1);
  }
  // At zero frequency the division is not possible, so the value of the next frequency stands in.
  da(1) = da(2);
  I32 ichk = 0;
  LININT(tb.da, DA, tb.omega, OMEGA, kNh, NW, ichk, IUNIT, st);
  if (st >= 0) LININT(tb.b, B, tb.omega, OMEGA, kNh, NW, ichk, IUNIT, st);
  if (st < 0) {
    ierr = -1;
    ERRMES("BACK", 200, IUNIT, ierr);
  }
}

// Fills element (I, J) of two 6 x 6 matrices stored by columns, where (2, 3) is word 2 + 6 * 2 =
// 14. AINF gets the mean over the table's frequencies of A less the difference DA from BACK,
// brought to the frequencies W. NFREQ must be at least 1, as it divides the sum.
void INFMAS(std::span<const float> A, std::span<const float> W, I32 NFREQ,
            std::span<const float> DA, std::span<const float> OMEGA, I32 NW, I32 I, I32 J,
            std::span<float> AINF, std::span<const float> B, std::span<float> D, I32 IUNIT,
            I32& ierr) {
  std::vector<float> dan(static_cast<std::size_t>(NFREQ));
  I32 ichk = 0, st = 0;
  LININT(DA, dan, OMEGA, W, NW, NFREQ, ichk, IUNIT, st);
  if (st < 0) {
    ierr = -1;
    ERRMES("INFMAS", 100, IUNIT, ierr);
    return;
  }
  const View1<const float> a(A);
  const View1<const float> d{std::span<const float>(dan)};
  double sum = 0.0;
  for (I32 n = 1; n <= NFREQ; ++n) sum += static_cast<double>(a(n) - d(n));
  const View1<float> ainf(AINF), dd(D);
  ainf(I + 6 * (J - 1)) = static_cast<float>(sum / NFREQ);
  const std::span<const float> bw = B.first(static_cast<std::size_t>(NW));
  const float bmax = largest_magnitude(bw);
  float opposite = 0.0f;
  if (I == J) {
    // Finds the largest damping whose sign is against the dominant one. For 5, -0.2, 3 the
    // dominant value is 5, the opposite one -0.2, and D becomes 0.2: the damping to add so that
    // none is negative. Without a change of sign D is zero.
    for (float v : bw) {
      if (v * bmax < 0.0f && std::fabs(v) > std::fabs(opposite)) opposite = v;
    }
  }
  dd(I + 6 * (J - 1)) = -opposite;
}

namespace {

// "mada.txt": per element of array 73 its table of added mass and damping.
int write_mada(I32 unit, const View1<const I32>& k73, const View1<const float>& r74, I32 nfreq,
               I32 nterm) {
  for (I32 e = 1; e <= nterm; ++e) {
    // An element is a triple: row, column and start p. In array 74 the added mass lies from p and
    // the damping from p + nfreq, behind the frequencies that open the array; with two frequencies
    // the first element has p = 3.
    const I32 i = k73(3 * e - 2), j = k73(3 * e - 1), p = k73(3 * e);
    write_line(unit, "");
    write_line(unit, Line().a("  IDOF1 =").i(i, 3).a("    IDOF2 =").i(j, 3).x(9).a("Freq.(Hz)")
                         .str());
    write_line(unit, "");
    write_line(unit, Line().a(" Freq           Amass_").i(i, 1).a("_").i(j, 1).a("        Damp_")
                         .i(i, 1).a("_").i(j, 1).str());
    for (I32 n = 1; n <= nfreq; ++n) {
      write_line(unit, Line().x(1).f(r74(n) / kTwoPiF, 8, 5).x(6).g(r74(p + n - 1), 15, 7)
                           .g(r74(p + nfreq + n - 1), 15, 7).str());
    }
  }
  return 0;
}

// Gives array a fresh storage of n words. Storage it already has is freed first and its contents
// are lost. A negative st skips the steps that remain.
void define(std::span<I32> iwa, I32 a, I32 n, I32 label, I32& st) {
  I32 p = 0;
  if (has_storage(iwa, a)) DMSFRE(iwa, a, label, st);
  if (st < 0) return;
  DMSDEF(iwa, a, n, 1, label, st);
  if (st >= 0) DMSALC(iwa, a, p, label, st);
}

}  // namespace

// Computes the retardation functions of the NTERM elements in arrays 73 and 74 into arrays 27
// (records) and 28 (values), and the infinite-frequency added mass and required damping into array
// 26. NRET receives the number of functions stored, also when the room for values runs out on the
// way.
void RETARD(std::span<I32> iwa, I32 NFREQ, I32 NTERM, std::span<I32> ISTAT, I32& NRET, I32& IFILE,
            I32& IRESU, I32 ITERM, I32 IUNIT, I32& ierr) {
  I32 label = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("RETARD", label, IUNIT, ierr);
  };
  std::array<I32, 2> idword = {0, 0};
  float dt = 0.5f;
  for (;;) {
    const std::array<std::string, 1> prompts = {"TIME STEP FOR RETARDATION FUNCION"};
    const std::array<float, 2> limits = {0.0f, 10.0f};
    std::array<float, 1> rval = {dt};
    std::array<I32, 1> ival{};
    std::array<std::string, 1> cval{};
    I32 s = 0;
    INPUT(IFILE, IRESU, idword, " ", 1, "R", prompts, limits, rval, ival, cval, s);
    if (s < 0) return fail();
    dt = rval[0];
    if (dt > 0.0f) break;
    // A time step must be positive: it divides the room of the values and the transform scale.
    write_line(ITERM, Line().x(5).a("The time step must be greater than zero").str());
    dt = 0.5f;
  }
  PGCHCK(7);
  lines(IUNIT, {"", ""});
  write_line(IUNIT, Line().x(5).a("Calculation of retardation functions").str());
  write_line(IUNIT, Line().x(5).a(std::string(36, '-')).str());
  write_line(IUNIT, "");
  PRIREA("TIME DELAY", "TIMDEL", dt, 0, "(T)", IUNIT);
  write_line(IUNIT, "");
  write_line(ITERM, "");

  const auto stat = body_store::body_status(View1<I32>(ISTAT));
  I32 s = 0;
  label = 60;
  // At least the word of the time step.
  const I32 capacity =
      std::max(static_cast<I32>(2.0f * static_cast<float>(NTERM) * 250.0f / dt), 1);
  // For 21 elements at step 0.5 the capacity is 2 * 21 * 250 / 0.5 = 21000 words, shared by the
  // elements: a long function may use what a short one leaves.
  define(iwa, arr::kRetardationRecords, 4 * NTERM, label, s);
  if (s >= 0) define(iwa, arr::kRetardationValues, capacity, label, s);
  if (s < 0) {
    // The store's own lines name its arrays; the user is told the room asked for and the room
    // there is, on the screen too.
    const auto say = [&](I32 unit) {
      write_line(unit, "");
      write_line(unit, Line().x(5).a("No room for the retardation functions: they take up to")
                           .i(capacity, 11).a(" words").str());
      write_line(unit, Line().x(5).a("at this time step, and the work array holds")
                           .i(static_cast<I32>(iwa.size()), 11).a(" words").str());
      write_line(unit, Line().x(5).a("(ORVA_MEM gives the size of the work array in megabytes)")
                           .str());
    };
    say(IUNIT);
    if (ITERM != IUNIT) say(ITERM);
  }
  // Settled before array 26 is defined and before the loop sets its status, because the report at
  // the end must still know whether the body came with an added mass. A held array is kept, so
  // entries for elements outside the frequency table retain their values.
  const bool held = stat(st::kAddedMass) != 0 && has_storage(iwa, arr::kAddedMass);
  if (s >= 0 && !held) {
    define(iwa, arr::kAddedMass, 72, label, s);
    if (s >= 0) {
      const View1<float> a26 = dms::array_view<float>(iwa, arr::kAddedMass);
      for (I32 k = 1; k <= a26.size(); ++k) a26(k) = 0.0f;
    }
  }
  I32 p = 0;
  if (s >= 0) DMSPNT(iwa, arr::kAddedMassEntries, p, label, s);
  label = 1010;
  if (s >= 0) DMSPNT(iwa, arr::kAddedMassValues, p, label, s);
  if (s < 0) return fail();
  // The views are taken after the last definition above, since the store may move arrays when
  // storage is freed or defined.
  const View1<I32> k27 = dms::array_view<I32>(iwa, arr::kRetardationRecords);
  const View1<float> r28 = dms::array_view<float>(iwa, arr::kRetardationValues);
  const View1<float> a26 = dms::array_view<float>(iwa, arr::kAddedMass);
  const View1<const I32> k73 = dms::array_view<const I32>(std::span<const I32>(iwa),
                                                          arr::kAddedMassEntries);
  const View1<const float> r74 = dms::array_view<const float>(std::span<const I32>(iwa),
                                                              arr::kAddedMassValues);
  // Word 1 carries the time step, which CMADAM reads back, so the first function starts at word 2.
  r28(1) = dt;
  I32 next = 2;
  std::array<float, kCheckFrequencies> omega{}, dacheck{}, bcheck{};
  const float wlast = r74(NFREQ);
  for (I32 k = 1; k <= kCheckFrequencies; ++k) {
    // 100 even steps up to 1.2 times the last table frequency: a last frequency of 2.0 gives 0.024
    // to 2.4. INFMAS thus has values on both sides of the upper end of the table.
    View1{std::span(omega)}(k) = static_cast<float>(k) * 1.2f * wlast / 100.0f;
  }
  {
    I32 idef = 0, yes = 0;
    YESNO(IFILE, IRESU, idword, "Write added mass and damping to file? (mada.txt)", idef, yes, s);
    if (s < 0) return fail();
    if (yes == 1) {
      write_file_replacing(kMadaUnit, "mada.txt",
                           [&] { return write_mada(kMadaUnit, k73, r74, NFREQ, NTERM); });
    }
  }
  const std::span<float> ainf = a26.all().first(36);
  const std::span<float> dreq = a26.all().subspan(36, 36);
  TransformBuffers& tb = transform_buffers();
  const std::span<const float> w = r74.all().first(static_cast<std::size_t>(NFREQ));
  I32 stored = 0;
  for (I32 e = 1; e <= NTERM; ++e) {
    const I32 i = k73(3 * e - 2), j = k73(3 * e - 1), pe = k73(3 * e);
    const I32 nt = kRetardationFftLength;
    label = 1010;
    // The offset skips the element's NFREQ added mass values: with start 3 and two frequencies it
    // is 4, so the damping begins at word 5.
    FORW(NFREQ, w, r74.all().subspan(static_cast<std::size_t>(pe - 1 + NFREQ)), i, j, dt, nt,
         tb.r, IUNIT, s);
    if (s < 0) return fail();
    label = 1020;
    I32 ncut = nt;
    CUTRET(tb.r, nt, ncut, IUNIT, s);
    if (s < 0) return fail();
    const auto say = [&](I32 unit) {
      write_line(unit, Line().x(5).a("Retardation function for element (").i(i, 1).a(",")
                           .i(j, 1).a(") has been calculated with ").i(ncut, 5).a(" values")
                           .str());
    };
    say(ITERM);
    say(IUNIT);
    label = 1030;
    // Runs on the shortened and shifted function, so the infinite-frequency added mass fits the
    // function that is stored and not the longer one from FORW.
    BACK(dt, tb.r, ncut, kCheckFrequencies, omega, dacheck, bcheck, IUNIT, s);
    if (s < 0) return fail();
    label = 1040;
    INFMAS(r74.all().subspan(static_cast<std::size_t>(pe - 1)), w, NFREQ, dacheck, omega,
           kCheckFrequencies, i, j, ainf, bcheck, dreq, IUNIT, s);
    if (s < 0) return fail();
    // The room is checked before the entry is stored, so the stored entries and their count
    // always agree.
    label = 800;
    // next - 1 words are in use. With a capacity of 1000 and one function of 400 values stored,
    // next is 402, and 600 more would need 401 + 600 = 1001 words: refused.
    if (next - 1 + ncut > capacity) {
      const auto say = [&](I32 unit) {
        write_line(unit, "");
        write_line(unit, Line().x(5).a("The retardation functions need more than the")
                             .i(capacity - 1, 9).a(" values kept for them").str());
        write_line(unit, Line().x(5).a("at this time step: a longer time step takes fewer").str());
      };
      say(IUNIT);
      if (ITERM != IUNIT) say(ITERM);
      // The functions stored so far stay usable: the count, the array length and the status are
      // brought into line with them before the error is returned.
      NRET = stored;
      I32 s2 = 0;
      DMSSHR(iwa, arr::kRetardationValues, next - 1, label, s2);
      if (stored > 0) stat(st::kRetardation) = 1;
      return fail();
    }
    View1<I32> rec = k27;
    // Four words per function: row, column, number of values and start in array 28. CMADAM reads
    // them in this order.
    rec(4 * e - 3) = i;
    rec(4 * e - 2) = j;
    rec(4 * e - 1) = ncut;
    rec(4 * e) = next;
    stat(st::kAddedMass) = 1;
    stat(st::kRetardation) = 1;
    // The copy has to come before the next pass, in which FORW overwrites the shared buffer.
    for (I32 k = 1; k <= ncut; ++k) r28(next + k - 1) = View1<float>(std::span<float>(tb.r))(k);
    next += ncut;
    stored = e;
  }
  NRET = NTERM;
  DMSSHR(iwa, arr::kRetardationValues, next - 1, label, s);
  if (s < 0) return fail();

  // The shrink moves the arrays behind array 28 down, array 26 with them when it was defined
  // here: the report reads it where it lies now.
  const View1<const float> a26now = dms::array_view<const float>(std::span<const I32>(iwa),
                                                                 arr::kAddedMass);
  PGCHCK(13);
  const View1<const float> ai{a26now.all().first(36)};
  const auto report_ainf = [&](I32 unit) {
    lines(unit, {"", ""});
    write_line(unit, Line().x(5).a("Added mass at infinite frequency").str());
    write_line(unit, Line().x(5).a(std::string(32, '-')).str());
    write_line(unit, "");
    write_line(unit, "     (M)         (M)         (M)         (ML)        (ML)        (ML)");
    write_line(unit, "");
  };
  report_ainf(IUNIT);
  report_ainf(ITERM);
  for (I32 i = 1; i <= 6; ++i) {
    Line l;
    l.x(5).a(i <= 3 ? "( )" : "(L)");
    // element() counts from zero and the view from one, hence the + 1.
    for (I32 j = 1; j <= 6; ++j) l.a(g_scaled(ai(column_matrix::element(i, j) + 1), 11, 4));
    write_line(IUNIT, l.str());
    write_line(ITERM, l.str());
  }
  // Which added mass at infinite frequency the body keeps, and why: the one just computed goes
  // with the retardation functions, whatever the body held before.
  PGCHCK(5);
  write_line(IUNIT, "");
  write_line(IUNIT, Line().x(5).a("This added mass at infinite frequency is the one written: it")
                        .a(" is computed with").str());
  write_line(IUNIT, Line().x(5).a("the retardation functions, and the two together give the")
                        .a(" listed added mass").str());
  if (held) {
    write_line(IUNIT, Line().x(5).a("and damping back; for the").i(NTERM, 4)
                          .a(" elements of the frequency table it replaces").str());
    write_line(IUNIT, Line().x(5).a("the one the body held before (a listing's period-zero block")
                          .a(" or a system file's)").str());
  } else {
    write_line(IUNIT, Line().x(5).a("and damping back").str());
  }
  PGCHCK(11);
  const View1<const float> dr{a26now.all().subspan(36, 36)};
  for (const I32 unit : {IUNIT, ITERM}) {
    lines(unit, {"", ""});
    write_line(unit,
               Line().x(5).a("Required damping on the diagonal to prevent negative damping").str());
    write_line(unit, Line().x(5).a(std::string(60, '-')).str());
    write_line(unit, "");
    for (I32 d = 1; d <= 6; ++d) {
      const std::string text = "Element (" + std::to_string(d) + "," + std::to_string(d) + ")";
      const std::string name = "C" + std::to_string(d) + std::to_string(d);
      // The diagonal of the column-stored matrix: words 1, 8, 15, 22, 29 and 36.
      PRIREA(text, name, dr(d + 6 * (d - 1)), 0, d <= 3 ? "(FT/L)" : "(FLT)", unit);
    }
  }
}

// Rebuilds arrays 73 and 74 from the NRET stored retardation functions, on a frequency grid of its
// own. An earlier frequency table in these arrays is discarded at the start.
void CMADAM(std::span<I32> iwa, I32& NFREQ, I32& NTERM, std::span<I32> ISTAT, I32 NRET,
            I32 IUNIT, I32& ierr) {
  I32 label = 0;  // the store steps before the look-up of the values report label 0
  const auto fail = [&] {
    ierr = -1;
    ERRMES("CMADAM", label, IUNIT, ierr);
  };
  PGCHCK(4);
  lines(IUNIT, {"", ""});
  write_line(IUNIT, Line().x(5).a("Calculation of added mass and damping").str());
  write_line(IUNIT, Line().x(5).a(std::string(36, '-')).str());
  write_line(IUNIT, "");
  const auto stat = body_store::body_status(View1<I32>(ISTAT));
  I32 s = 0;
  define(iwa, arr::kAddedMassEntries, 3 * NRET, label, s);
  // 40 frequencies, then 40 added mass and 40 damping values per function: two functions take 200
  // words and start at words 41 and 121.
  if (s >= 0) define(iwa, arr::kAddedMassValues, 80 * NRET + kCmadamFrequencies, label, s);
  I32 p = 0;
  const bool with_ainf = stat(st::kAddedMass) >= 1;
  if (s >= 0 && with_ainf) DMSPNT(iwa, arr::kAddedMass, p, label, s);
  if (s >= 0) DMSPNT(iwa, arr::kRetardationRecords, p, label, s);
  label = 1010;
  if (s >= 0) DMSPNT(iwa, arr::kRetardationValues, p, label, s);
  if (s < 0) return fail();
  const View1<const I32> k27 = dms::array_view<const I32>(std::span<const I32>(iwa),
                                                          arr::kRetardationRecords);
  const View1<const float> r28 = dms::array_view<const float>(std::span<const I32>(iwa),
                                                              arr::kRetardationValues);
  const View1<I32> k73 = dms::array_view<I32>(iwa, arr::kAddedMassEntries);
  const View1<float> r74 = dms::array_view<float>(iwa, arr::kAddedMassValues);
  const float dt = r28(1);
  std::array<float, kCmadamFrequencies> om{}, da{}, b{};
  for (I32 k = 1; k <= kCmadamFrequencies; ++k) {
    // 40 even steps from 0.03 to 2.50 radians per time unit, the unit BACK expects.
    View1{std::span(om)}(k) = 0.03f + static_cast<float>(k - 1) * 2.47f / 39.0f;
  }
  I32 next = kCmadamFrequencies + 1;
  for (I32 r = 1; r <= NRET; ++r) {
    const I32 i = k27(4 * r - 3), j = k27(4 * r - 2), ncut = k27(4 * r - 1), start = k27(4 * r);
    label = 1030;
    BACK(dt, r28.all().subspan(static_cast<std::size_t>(start - 1)), ncut, kCmadamFrequencies, om,
         da, b, IUNIT, s);
    if (s < 0) return fail();
    k73(3 * r - 2) = i;
    k73(3 * r - 1) = j;
    k73(3 * r) = next;
    // BACK gives only the difference from infinite frequency. Without a stored added mass nothing
    // is added, and the table then holds that difference alone.
    const float ainf =
        with_ainf ? dms::array_view<const float>(std::span<const I32>(iwa), arr::kAddedMass)(
                        column_matrix::element(i, j) + 1)
                  : 0.0f;
    for (I32 k = 1; k <= kCmadamFrequencies; ++k) {
      // Every pass writes the same frequencies; they are shared by the elements.
      r74(k) = View1{std::span(om)}(k);
      r74(next + k - 1) = View1{std::span(da)}(k) + ainf;
      r74(next + kCmadamFrequencies + k - 1) = View1{std::span(b)}(k);
    }
    next += 2 * kCmadamFrequencies;
  }
  // Status and counts change only after the last function is done; NFREQ and NTERM then describe
  // the new table and no longer the one replaced.
  stat(st::kFrequencyAddedMass) = 1;
  NFREQ = kCmadamFrequencies;
  NTERM = NRET;
}

}  // namespace orva
