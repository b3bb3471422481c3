#include "waves/imported_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/switch_table.h"
#include "dialogue/text_helpers.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "lines/interpolation.h"
#include "numerics/array_numerics.h"
#include "numerics/complex_interpolation.h"
#include "records/keyed_records.h"
#include "runadmin/result_buffers.h"
#include "runadmin/runtime_parameters.h"
#include "signal/fft.h"
#include "signal/interpolation.h"
#include "signal/wave_spectra.h"
#include "waves/series_files.h"

namespace orva {
namespace {

using I32 = std::int32_t;

constexpr std::size_t kWaveNameField = 256;
constexpr std::size_t kWindNameField = 120;
constexpr I32 kNameWidth = 40;  // the part of the name field the question edits

// Words of the sea state's integer record that an import sets.
constexpr I32 kFileWord = 1, kWindSpreading = 6, kSwell = 7, kComponents = 9, kDirections = 13;

void show(std::initializer_list<std::string> lines) {
  const std::vector<std::string> v(lines);
  DISTEX(1, 0, static_cast<I32>(v.size()), v);
}

// One real asked with INPUT: title, prompt, limits and default; false when the dialogue failed.
bool ask_real(I32& ifile, I32& iresu, std::span<I32, 2> idword, std::string_view title,
              const std::string& prompt, float lower, float upper, float& value) {
  const std::array<std::string, 1> prompts = {prompt};
  const std::array<float, 2> limits = {lower, upper};
  std::array<float, 1> r = {value};
  std::array<I32, 1> i = {0};
  std::array<std::string, 1> c = {std::string(16, ' ')};
  I32 status = 0;
  INPUT(ifile, iresu, idword, title, 1, "R", prompts, limits, r, i, c, status);
  if (status < 0) return false;
  value = View1<float>{r}(1);
  return true;
}

// The name a question answered: the field without leading blanks, blank padded to its size.
void drop_leading_blanks(std::string& field) {
  const std::size_t size = field.size();
  const std::size_t first = field.find_first_not_of(' ');
  field = first == std::string::npos ? std::string() : field.substr(first);
  field.resize(size, ' ');
}

bool is_drop(std::string_view name) { return name.substr(0, 4) == "DROP"; }

// Room for the samples of a file; false (reported) when it cannot be had.
bool make_room(std::vector<float>& xti, std::size_t n, I32 lpu) {
  try {
    xti.assign(n, 0.0f);
    return true;
  } catch (const std::bad_alloc&) {
    write_line(lpu, "");
    write_line(lpu, " *** ERROR in creating dynamic array XTI");
    return false;
  }
}

// The NT values of OUT from the NDAT samples of IN at interval dts: resampled to dt when the
// intervals differ by more than `tolerance` relative to dt, else copied; the rest of OUT
// cleared. Returns the steps covered.
I32 to_time_step(std::span<const float> in, I32 ndat, float dts, float dt, float tolerance, I32 nt,
                 std::span<float> out) {
  const std::span<float> target = out.first(static_cast<std::size_t>(std::max(nt, 0)));
  if (std::fabs(dts - dt) / dt > tolerance) {
    I32 nout = 0;
    INTPOA(in, dts, ndat, dt, nt, target, nout);
    return nout;
  }
  const I32 n = std::min(nt, ndat);
  std::fill(target.begin(), target.end(), 0.0f);
  std::copy_n(in.begin(), n, target.begin());
  return n;
}

std::string cover_line(I32 ndat, float dts) {
  const float tend = static_cast<float>(ndat - 1) * dts;
  return Line().a("  range ( 0. : ").g(tend, 13, 5).a(" ) seconds").str();
}

}  // namespace

void MTRAN(float G, std::span<float> FOURIER, I32 NT, float DT, float X, float DEPTH, I32 LPU,
           I32& ierr) {
  const float dw = 2.0f * kPiF / (static_cast<float>(NT) * DT);
  const View1<float> f(FOURIER);
  for (I32 k = 1; k <= NT / 2 - 1; ++k) {
    const float w = static_cast<float>(k) * dw;
    I32 status = 0;
    const float kappa = WAVNUM(kPiF, w, G, DEPTH, LPU, status);
    if (status != 0) {
      ierr = -1;
      return;
    }
    const float phi = kappa * X;
    const std::complex<float> bin(f(2 * k + 1), f(2 * k + 2));
    const std::complex<float> moved = bin * std::complex<float>(std::cos(phi), -std::sin(phi));
    f(2 * k + 1) = moved.real();
    f(2 * k + 2) = moved.imag();
  }
}

void IMPWAV(float G, float DEPTH, std::span<const float> DIRPAIR, std::span<I32> IIRWAV,
            I32& IFLAG, std::span<float> FOURIER, I32 NT, float DT, I32& NCOMP, I32& NFIRST,
            std::span<float> FREQ, I32& NSTEPS, I32& IFILE, I32& IRESU, std::span<I32, 2> IDWORD,
            I32 LPU, I32& ierr) {
  const RuntimeParameters& rp = RUNTIMEPARAMETERS();
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("IMPWAV", label, LPU, ierr);
  };
  {
    I32 idef = rp.wave_file_name.given ? 1 : IFLAG, yes = 0, status = 0;
    YESNO(IFILE, IRESU, IDWORD, "Should wave time series be read from file ?", idef, yes, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    IFLAG = yes == 1 ? 1 : 0;
    if (IFLAG == 0) return;
  }
  if (NT < 2 || FOURIER.size() < static_cast<std::size_t>(NT) + 2) return fail(2000);
  show({"Name of wave-file", "If file name DROP is given, then reading",
        "   of series from file is skipped."});
  std::string name = pad("wave.asc", kWaveNameField);
  const I32 lscr = VOKAPA(vsw::ITOUT);
  bool key_name = rp.wave_file_name.given;
  I32 ndat = 0;
  float samp = 0.0f;
  I32 status = 0;
  for (;;) {
    std::string question = "File name";
    INPTEX(IFILE, IRESU, IDWORD, question, 1, kNameWidth, name, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    // The run-parameter file's name stands for the first answer only, so that a name it gives
    // that cannot be read leads to the question again instead of for ever to the same file.
    if (key_name) name = pad(rp.wave_file_name.value, kWaveNameField);
    key_name = false;
    drop_leading_blanks(name);
    if (is_drop(name)) {
      // Nothing is read: the sea is generated from its spectrum.
      IFLAG = 0;
      return;
    }
    const I32 length = static_cast<I32>(rtrim(name).size());
    RASCII(1, name, {}, samp, ndat, LPU, lscr, status, length);
    if (status == 0) break;
    if (VOKAPA(vsw::IBATCH) != 0) return fail(1000);
    write_line(lscr, "");
    write_line(lscr, " *** ERROR *** File " + name + " not found");
    write_line(lscr, "");
    status = 0;
    name = pad("DROP", kWaveNameField);
  }
  const std::string trimmed(rtrim(name));
  std::vector<float> xti;
  if (!make_room(xti, static_cast<std::size_t>(ndat), LPU)) {
    ierr = -1;
    return;
  }
  RASCII(2, name, xti, samp, ndat, LPU, lscr, status, static_cast<I32>(trimmed.size()));
  if (status != 0) {
    ierr = -1;
    return;
  }
  write_line(LPU, "");
  write_line(LPU, "     Wave have been read from file: " + trimmed);

  show({"Wave time series may be given in MODEL SCALE.", " Series will then be scaled to FULL SCALE.",
        " TIME STEP      : DT => DT * sqrt(scale)", " Wave elevation :  H =>  H * scale"});
  float scale = rp.wave_scale_factor.given ? rp.wave_scale_factor.value : 1.0f;
  if (!ask_real(IFILE, IRESU, IDWORD, "Scale factor", "Scale factor", 0.5f, 1000.0f, scale)) {
    ierr = -1;
    return;
  }
  const float dts = std::sqrt(scale) * samp;
  show({Line().a("Time step read from time series file is").f(samp, 8, 4).a(" sec.").str(),
        "The given time series will cover simulation", cover_line(ndat, dts)});
  NSTEPS = to_time_step(xti, ndat, dts, DT, 1e-4f, NT, FOURIER);
  xti = {};

  const std::span<float> values = FOURIER.first(static_cast<std::size_t>(NT) + 2);
  CONMUL(values, NT, scale, LPU, status);
  if (status < 0) return fail(2000);
  const std::array<I32, 1> n = {NT};
  FOUR2(values, n, 1, -1, 0, LPU, status);
  if (status != 0) return fail(2000);

  show({"The wave is transformed to ORIGO according to wave direction",
        "and coord. of the point where the wave is given.", "Transf. dist. is in FULL scale.",
        "Deep water is NOT assumed : w*w = g*k*tanh(k*d)", "The wave read from file replaces the wave",
        "specified on the system input file.", "The wave must be long-crested.",
        "Wave dir. is taken from the system input file."});
  const std::string title = "X and Y coord. where wave is given (full scale).";
  {
    const std::array<std::string, 2> prompts = {"X-coord. (wave)", "Y-coord. (wave)"};
    const std::array<float, 4> limits = {-10000.0f, 10000.0f, -10000.0f, 10000.0f};
    std::array<float, 2> r = {rp.wave_reference_point_x.given ? rp.wave_reference_point_x.value : 0.0f,
                              rp.wave_reference_point_y.given ? rp.wave_reference_point_y.value : 0.0f};
    std::array<I32, 2> iv = {0, 0};
    std::array<std::string, 2> cv = {std::string(16, ' '), std::string(16, ' ')};
    INPUT(IFILE, IRESU, IDWORD, title, 2, "RR", prompts, limits, r, iv, cv, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    const float beta = View1<const float>(DIRPAIR)(1);
    const float x = View1<float>{r}(1), y = View1<float>{r}(2);
    // Plus zero: a wave given at the origin is moved by 0, not -0.
    const float distance = -(x * std::cos(beta) + y * std::sin(beta)) + 0.0f;
    show({Line().a("Wave direction ").f(beta * kNearestDegreesPerRadianF, 7, 2)
              .a(" deg. results in a").str(),
          Line().a("transformation distance of").f(distance, 7, 2).a(" m").str()});
    float depth = rp.wave_read_water_depth.given ? rp.wave_read_water_depth.value : DEPTH;
    if (!ask_real(IFILE, IRESU, IDWORD, title, "Water depth in FULL scale", 1.0f, 10000.0f, depth)) {
      ierr = -1;
      return;
    }
    status = 0;
    MTRAN(G, values, NT, DT, distance, depth, LPU, status);
    if (status < 0) return fail(2000);
  }

  // High-pass cut: the bins below S are dropped and the rest moved down to bin 0.
  const float dw = 2.0f * kPiF / (static_cast<float>(NT) * DT);
  const bool dummy = IRESU == 5;
  const std::string cut = dummy ? "Cut-off period for HP filter (DUMMY)"
                                : "Cut-off period for HP filter of wave signal";
  float tc = rp.wave_hp_cut_of_period.given ? rp.wave_hp_cut_of_period.value : 40.0f;
  if (!ask_real(IFILE, IRESU, IDWORD, cut, cut, 5.0f * DT, 0.5f * static_cast<float>(NT) * DT, tc)) {
    ierr = -1;
    return;
  }
  I32 s = 1;
  if (!dummy) {
    s = static_cast<I32>(2.0f * kPiF / (tc * dw));
    if (s < 2) s = 1;
  }
  const I32 half = NT / 2;
  const View1<float> f(values);
  I32 strongest = s;
  float largest = -1.0f;
  for (I32 m = 0; m <= half - s - 1; ++m) {
    const I32 from = s + m;
    const float modulus = std::hypot(f(2 * from + 1), f(2 * from + 2));
    if (modulus > largest) {
      largest = modulus;
      strongest = from;
    }
    f(2 * m + 1) = f(2 * from + 1);
    f(2 * m + 2) = f(2 * from + 2);
  }
  // Everything above the moved bins is cleared, the top bin as well.
  const I32 kept = std::max(2 * (half - s), 0);
  std::fill(values.begin() + kept, values.end(), 0.0f);

  NFIRST = s;
  NCOMP = !dummy && 5 * strongest <= half ? 5 * strongest - s : half - s;
  const View1<float> freq(FREQ);
  freq(1) = dw;
  freq(2) = static_cast<float>(s) * dw;
  freq(3) = static_cast<float>(NCOMP + s - 1) * dw;
  const View1<I32> rec(IIRWAV);
  CHAHOL(trimmed.substr(0, std::min<std::size_t>(trimmed.size(), 4)), rec.span(kFileWord, 1), 4);
  rec(kWindSpreading) = 0;
  rec(kSwell) = 0;
  rec(kComponents) = NCOMP;
  rec(kDirections) = 1;
}

void IMPWIN(std::string_view BODY, I32 IDIM, std::span<const float> RWIN, std::span<float> LONG,
            std::span<float> TRANS, I32 NT, float DT, I32& NCOVER, I32& IFLAG, I32& IFILE,
            I32& IRESU, std::span<I32, 2> IDWORD, I32 LPU, I32& ierr) {
  IFLAG = 0;
  show({"Name of wind-file", "If file name DROP is given, then reading",
        "   of series from file is skipped.", "Note that WIND DIRECTION at time series file is",
        "assumed to be RELATIVE to wind dir. at \"sys-file\""});
  std::string name = pad("wind.asc", kWindNameField);
  const I32 lscr = VOKAPA(vsw::ITOUT);
  const bool pairs = IDIM != 1;
  I32 ndat = 0, length = 0, status = 0;
  float samp = 0.0f;
  for (;;) {
    std::string question = "File name";
    INPTEX(IFILE, IRESU, IDWORD, question, 1, kNameWidth, name, status);
    if (status < 0) {
      ierr = -1;
      return;
    }
    if (is_drop(name)) return;  // the wind is generated as usual
    I32 nchar = static_cast<I32>(name.size());
    KRYMP(name, nchar, length);
    if (pairs) {
      REWITI(1, name, RWIN, {}, {}, samp, ndat, LPU, lscr, status, length);
    } else {
      RASCII(1, name, {}, samp, ndat, LPU, lscr, status, length);
    }
    if (status == 0) break;
    if (VOKAPA(vsw::IBATCH) != 0) {
      ierr = -1;
      ERRMES("IMPWIN", 1000, LPU, ierr);
      return;
    }
    write_line(lscr, "");
    write_line(lscr, " *** ERROR *** File " + name + " not found.");
    write_line(lscr, "");
    status = 0;
    name = pad("DROP", kWindNameField);
  }
  std::vector<float> xti;
  const std::size_t n = static_cast<std::size_t>(ndat);
  if (!make_room(xti, pairs ? 2 * n : n, LPU)) {
    ierr = -1;
    return;
  }
  const std::span<float> first = std::span(xti).first(n);
  const std::span<float> second = std::span(xti).subspan(pairs ? n : 0, pairs ? n : 0);
  if (pairs) {
    REWITI(2, name, RWIN, first, second, samp, ndat, LPU, lscr, status, length);
  } else {
    RASCII(2, name, first, samp, ndat, LPU, lscr, status, length);
  }
  if (status != 0) {
    ierr = -1;
    return;
  }
  const std::string used = name.substr(0, static_cast<std::size_t>(std::max(length, 0)));
  write_line(LPU, "");
  write_line(LPU, "     Wind series acting on body " + std::string(BODY));
  write_line(LPU, "      have have been read from file: " + used);

  show({"Wind time series may be given in MODEL SCALE.", "If for instance SCALE FACTOR 50 is specified",
        " both the TIME STEP and the VELOCITY read from the",
        " time series file, will be multiplied with sqrt(50)"});
  float scale = 1.0f;
  if (!ask_real(IFILE, IRESU, IDWORD, "Scale factor", "Scale factor", 0.5f, 1000.0f, scale)) {
    ierr = -1;
    return;
  }
  const float dts = std::sqrt(scale) * samp;
  show({Line().a("Time step read from file is").f(samp, 7, 4).a(" sec.").str(),
        "The given time series will cover simulation", cover_line(ndat, dts)});
  NCOVER = to_time_step(first, ndat, dts, DT, 1e-8f, NT, LONG);
  if (pairs) to_time_step(second, ndat, dts, DT, 1e-8f, NT, TRANS);
  xti = {};
  const float factor = std::sqrt(scale);
  CONMUL(LONG, NT, factor, LPU, status);
  if (pairs) CONMUL(TRANS, NT, factor, LPU, status);
  if (status < 0) {
    ierr = -1;
    return;
  }
  IFLAG = 1;
}

void CURVEL(std::span<const float> Z, std::span<const float> A, std::span<const float> B,
            std::span<const float> C, I32 N, float ZZ, float& AOUT, float& BOUT, float& COUT,
            I32 LPU, I32& ierr) {
  AOUT = BOUT = COUT = 0.0f;
  if (N <= 0 || ZZ > 0.0f) return;
  const View1<const float> z(Z), a(A), b(B), c(C);
  if (N == 1 || ZZ < z(1)) {
    AOUT = a(1), BOUT = b(1), COUT = c(1);
    return;
  }
  if (ZZ > z(N)) {
    AOUT = a(N), BOUT = b(N), COUT = c(N);
    return;
  }
  I32 j = 0;
  LOCATE(Z, N, ZZ, j);
  j = std::clamp(j, 1, N - 1);
  float speed = 0.0f;
  INTXYM(z(j), a(j), b(j), z(j + 1), a(j + 1), b(j + 1), ZZ, AOUT, BOUT, speed);
  std::array<float, 1> at = {ZZ}, out = {0.0f};
  I32 ichk = 0, status = 0;
  LININT(C, out, Z, at, N, 1, ichk, LPU, status);
  if (status < 0) {
    AOUT = BOUT = 0.0f;
    ierr = -1;
    ERRMES("CURVEL", 500, LPU, ierr);
    return;
  }
  COUT = View1<float>{out}(1);
}

}  // namespace orva
